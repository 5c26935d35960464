#pragma once
// The small dialog that writes one dated comment into the project information window's log
// grid; the entry reaches the log book with that window's next Apply.
#include <QDialog>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace Ui {
class frmAddComment;
}

class frmAddComment : public QDialog {
    Q_OBJECT
public:
    explicit frmAddComment(QWidget* parent = nullptr);
    ~frmAddComment() override;
    void cmdOK_Click();
    void cmdCancel_Click() { reject(); }

    QLineEdit *txtDate, *txtEngineerName;
    QPlainTextEdit* txtComment;
    QPushButton *cmdOk, *cmdCancel;

private:
    std::unique_ptr<Ui::frmAddComment> ui_;
};
