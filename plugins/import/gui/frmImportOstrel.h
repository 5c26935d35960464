#pragma once
// The import dialog: the older file, the Kinevra file to write, the status lines and progress of
// one conversion per press of "Convert File".
#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class frmImportOstrel;
}

class frmImportOstrel : public QDialog {
    Q_OBJECT
public:
    explicit frmImportOstrel(QWidget* parent = nullptr);
    ~frmImportOstrel() override;

    // The written model's path when "Open File In Kinevra" was ticked; "" otherwise.
    std::string KinevraFileName() const { return kinevraFileName_; }

    void Form_Load();
    void cmdFileSelection_Click();
    void cmdNewFileLocation_Click();
    void cmdConverter_Click();
    void cmdExit_Click();
    void cmdTest_Click();

    Ui::frmImportOstrel* ui() const { return ui_.get(); }

private:
    void AddStatus(const std::string& text, bool first, bool lineBreak = true);
    std::unique_ptr<Ui::frmImportOstrel> ui_;
    std::string kinevraFileName_;
    std::string status_;
};
