#pragma once
// The distance calculator: two points of the applied model and the distance between them. From
// the Tools menu it only shows the answer; the components editor makes it a picker whose OK
// copies the answer into one of its boxes.
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace Ui {
class frmDistance;
}

class frmDistance : public QDialog {
    Q_OBJECT
public:
    explicit frmDistance(QWidget* parent = nullptr);
    ~frmDistance() override;
    Ui::frmDistance* ui() { return ui_.get(); }

    void SetUseControl(bool Value) { useControl_ = Value; }
    // The box that OK fills; the window holding it may close while the calculator stays open.
    void SetControlToChange(QLineEdit* Value) { controlToChange_ = Value; }

    void Form_Load();
    void cmbPoint1_Click();
    void cmbPoint2_Click() { cmbPoint1_Click(); }
    void mnuEditCopyAnswer_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmDistance> ui_;
    bool useControl_ = false;
    QPointer<QLineEdit> controlToChange_;
};
