#pragma once
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

namespace Ui {
class frmAbout;
}

// Title, version and the desktop's system-information tool.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;
    Ui::frmAbout* ui() { return ui_.get(); }

    void StartSysInfo();
    // The system-information tool of this desktop: its full path, or "" when it has none.
    static std::string FindSysInfoTool();
    // Starts a program without a shell; replaceable by tests.
    std::function<bool(const std::string& program)> startDetached;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    std::unique_ptr<Ui::frmAbout> ui_;
};
