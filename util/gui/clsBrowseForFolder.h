#pragma once
// Lets the user pick a folder with the desktop's folder dialog. One object per request: Init or
// the properties, Browse, then SelectedPath (with a trailing separator) when Browse answers
// true.
//
// Errors carry the source "Kinevra.CBrowseForFolder": kBrowseInvalidWindow for an owner
// handle that names no window of the program, kBrowseNoPath for a choice that is no folder of
// the file system, kBrowseFailure for anything else.
#include <functional>
#include <optional>
#include <string>

class QWidget;

inline constexpr int kBrowseNoPath = static_cast<int>(0x800442A5u);
inline constexpr int kBrowseInvalidWindow = static_cast<int>(0x800442A6u);
inline constexpr int kBrowseFailure = static_cast<int>(0x800442A7u);

class clsBrowseForFolder {
public:
    // Flags keep the platform's bits; the initial 0x45 asks for file-system folders only.
    static constexpr long kReturnOnlyFsDirs = 0x1;

    void Init(const std::string& InitialPath = "", long HWndOwner = 0, const std::string& DialogTitle = "",
              long Flags = 0);
    // True with SelectedPath set when a folder was chosen; false when cancelled.
    bool Browse();

    long Flags() const { return flags_; }
    void SetFlags(long Value) { flags_ = Value; }
    std::string DialogTitle() const { return title_; }
    void SetDialogTitle(const std::string& Value) { title_ = Value; }
    std::string InitialPath() const { return initialPath_; }
    void SetInitialPath(const std::string& Value) { initialPath_ = Value; }
    std::string SelectedPath() const { return selectedPath_; }
    // The owner's window id (QWidget::winId); 0 for none.
    long HWndOwner() const { return owner_; }
    void SetHWndOwner(long Value);

    // Replaces the desktop dialog (tests): the chosen path, "" for a choice without a
    // file-system path, nothing for Cancel.
    using Answer = std::function<std::optional<std::string>(const clsBrowseForFolder&)>;
    static Answer testAnswer;

private:
    std::string title_;
    long flags_ = 0x45;
    long owner_ = 0;
    std::string initialPath_;
    std::string selectedPath_;
};
