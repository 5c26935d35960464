#pragma once
// Asks the user for a file name with the desktop's open and save dialogs. One object per
// request: set the properties, Show(0) to open or Show(1) to save, read FileName when Show
// answers true.
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

class clsFileOpenSaveDialog {
public:
    // Flag bits of the dialog word that this class reads.
    static constexpr long kOverwritePrompt = 0x2;
    static constexpr long kHideReadOnly = 0x4;
    static constexpr long kEnableHook = 0x20;
    static constexpr long kAllowMultiSelect = 0x200;
    static constexpr long kFileMustExist = 0x1000;
    static constexpr long kNoReadOnlyReturn = 0x8000;
    static constexpr long kExplorer = 0x80000;

    void Init(const std::string& filter, int defaultFilter = 1, const std::string& initialDir = "",
              const std::string& fileName = "", const std::string& dialogTitle = "", QWidget* owner = nullptr,
              long flags = 0x280000);

    bool CenterDialog() const { return centerDialog_; }
    void SetCenterDialog(bool v) { centerDialog_ = v; }
    std::string DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& s) { defaultExt_ = s; }
    int DefaultFilter() const { return defaultFilter_; }
    void SetDefaultFilter(int v) { defaultFilter_ = v; }
    std::string DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const std::string& s) { dialogTitle_ = s; }
    int FileCount() const { return fileCount_; }
    std::string FileName() const { return fileName_; }
    void SetFileName(const std::string& s) { fileName_ = s; }
    std::string FileTitle() const { return fileTitle_; }
    void SetFileTitle(const std::string& s) { fileTitle_ = s; }
    std::string Filter() const { return filter_; }
    void SetFilter(const std::string& s) { filter_ = s; }
    long Flags() const { return flags_; }
    void SetFlags(long f) { flags_ = f; }
    QWidget* HWndOwner() const { return owner_; }
    void SetHWndOwner(QWidget* w) { owner_ = w; }
    std::string InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& s) { initialDir_ = s; }
    int MaxFileSize() const { return maxFileSize_; }
    void SetMaxFileSize(int v) { maxFileSize_ = v; }
    std::string SelectedPath() const { return selectedPath_; }

    // The index-th file of a multiple choice as a full path; FileName for anything else.
    std::string GetNextFileName(int index = 1) const;
    // Runs the dialog: 0 open, 1 save, anything else answers false at once.
    bool Show(long dialogType);

    // The Qt name filters of a filter text "Description|pattern|Description|pattern".
    static QStringList QtFilters(const std::string& filter);

    // Replaces the desktop dialog (tests): answers the chosen paths, or nothing for Cancel.
    using Answer = std::function<std::optional<std::vector<std::string>>(const clsFileOpenSaveDialog&, long type)>;
    static Answer testAnswer;

private:
    void take(const std::vector<std::string>& chosen);

    bool centerDialog_ = false;
    std::string defaultExt_;
    int defaultFilter_ = 1;
    std::string dialogTitle_;
    int fileCount_ = 0;
    std::string fileName_;
    std::string fileTitle_;
    std::string filter_;
    long flags_ = 0x280000;
    QWidget* owner_ = nullptr;
    std::string initialDir_;
    int maxFileSize_ = 1024;
    std::string selectedPath_;
    std::vector<std::string> fileNames_{""};
};
