#pragma once
// The suspension picture window: the project picture from the model's folder (or the program
// folder's "Template.jpg"), sized to the picture, stretched when resized, and pinned above
// every other window while its push-pin is pressed.
#include <QWidget>

class QLabel;
class QToolButton;

class frmSuspensionPic : public QWidget {
    Q_OBJECT
public:
    explicit frmSuspensionPic(QWidget* parent = nullptr);
    void chkPushPin_Click();
    // True once the window has been sized to its picture.
    bool PictureLoaded() const { return !loading_; }

    QToolButton* chkPushPin;
    QLabel* imgSuspension;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Load();
    bool loading_ = true;
};
