#pragma once
// The two view-settings dialogs. frmAmbient edits the ambient light and marks the model
// changed at every key typed into it; frmSens edits the view and clipping scales and marks it
// changed only for a key that reaches the dialog itself. "Apply" stores the boxes and hides the
// dialog, which keeps its boxes until it is unloaded. No command of the program opens them.
#include <QDialog>
#include <array>
#include <memory>

class QLineEdit;
namespace Ui {
class frmAmbient;
class frmSens;
}  // namespace Ui

class frmAmbient : public QDialog {
    Q_OBJECT
public:
    explicit frmAmbient(QWidget* parent = nullptr);
    ~frmAmbient() override;
    Ui::frmAmbient* ui() { return ui_.get(); }
    void Form_Load();
    void cmdApply_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 4> boxes() const;
    std::unique_ptr<Ui::frmAmbient> ui_;
};

class frmSens : public QDialog {
    Q_OBJECT
public:
    explicit frmSens(QWidget* parent = nullptr);
    ~frmSens() override;
    Ui::frmSens* ui() { return ui_.get(); }
    void Form_Load();
    void cmdApply_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::array<QLineEdit*, 4> boxes() const;
    std::unique_ptr<Ui::frmSens> ui_;
};
