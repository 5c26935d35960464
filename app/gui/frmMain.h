#pragma once
// The MDI main window: menus, toolbar, side bar, status line and the model-file commands.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <string>

class QMdiArea;
class QToolButton;
class QTimer;
class QLabel;
class QAction;
class QPrinter;

namespace Ui {
class frmMain;
}

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const;
    Ui::frmMain* ui() { return ui_.get(); }

    // Window events and public operations.
    void MDIForm_Load();
    bool MDIForm_QueryUnload();  // false cancels the closing
    void MDIForm_Unload();
    void MDIForm_Resize();
    void RecentFileAddToMenu(const std::string& strFileName);
    std::array<std::string, 5> RecentFileBuildArray() const;
    void RecentFilesGetFromIniFile();
    // The Close command; false when the model stayed (Cancel, or a Yes that saved nothing).
    bool Ask();
    void RecentFileOpen(const std::string& strFileName);
    void UpdateStatusMessage(const std::string& strMessage);
    void SetUpToolbar();
    void DrawModel();

    // Menu and button handlers.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileConvertOstrelFile_Click();
    void mnuFileClose_Click() { Ask(); }
    // True when the model was written.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuFilePrint_Click();
    void mnuRecentFile_Click(int index);
    void mnuHelpContents_Click();
    void mnuViewSuspensionPicture_Click();
    void tbToolBar_ButtonClick(const std::string& key);
    void VelkBut_Click(int index);
    void timStatus_Timer();

    QAction* toolbarButton(const std::string& key) const;
    QToolButton* VelkBut(int i) const { return velkBut_[static_cast<size_t>(i)]; }
    int LastSideBarButton() const { return lastSideBarButton_; }
    // The hidden "Design Tuner" entry is enabled after the first Execute that applied loads (a
    // hidden action always reports itself disabled, so the state is kept here).
    bool DesignTunerEnabled() const { return designTunerEnabled_; }
    QString statusText() const;

    // The printer dialog on the printer that Print Screen prints on, replaceable by tests: true
    // when the user chose to print.
    std::function<bool(QPrinter&)> printDialog;

    // Draw's answer for a model without graphic elements: what is missing and where it is entered.
    static constexpr const char* kNoGraphicsMessage =
        "This model has no graphic elements, so there is nothing to draw.\r\n"
        "Graphic elements are entered in the Graphics window (the side bar's \"Graphics\" button).";
    static constexpr const char* kSideBarForms[9] = {"frmCover2", "frmPart",    "frmPoint",
                                                    "frmComponents3", "frmAssembly3", "frmVehicle",
                                                    "frmGraphics", "frmLeafSpring", "frmStaBar"};

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class CloseOutcome { Closed, Kept, NotSaved };
    CloseOutcome closeModel();
    // The save question of a close, when the model has changed; the model stays loaded.
    CloseOutcome saveQuestion();
    void openForm(const std::string& name);
    void buildToolbar();
    void buildSideBar();
    void connectMenus();
    void loadDefaultTemplate();
    void setRecentMenu(const std::array<std::string, 5>& files);
    QAction* recentAction(int n) const;

    std::unique_ptr<Ui::frmMain> ui_;
    std::array<QToolButton*, 9> velkBut_{};
    std::vector<std::pair<std::string, QAction*>> buttons_;
    QTimer* timStatus_ = nullptr;
    QLabel* panelText_ = nullptr;
    QLabel* panelDate_ = nullptr;
    QLabel* panelTime_ = nullptr;
    int statusTicks_ = 0;
    int lastSideBarButton_ = -1;
    bool unloaded_ = false;
    bool designTunerEnabled_ = false;
};

// The one main window (created by start-up).
extern QPointer<frmMain> MainWindow;
