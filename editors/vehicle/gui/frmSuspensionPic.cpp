/*
 * Shows the project's suspension picture in a window of its own and lets the model-file reader
 * control that window through a small hook. Form_Load finds the file, sizes the window to the
 * picture and clears loading_; from then on resizeEvent stretches the picture with the window.
 * While loading_ is set, resizing leaves the label alone.
 */
#include "editors/vehicle/gui/frmSuspensionPic.h"

#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/modFileIO.h"
#include "editors/vehicle/SuspensionPicture.h"
#include "editors/vehicle/gui/VehiclePictures.h"
#include "util/gui/QtUserPrompt.h"
#include "util/modSafeFunctions.h"

namespace {
// PictureHook asks FormFactory and WindowRegistry for the window by this same name, so the strings
// must stay equal.
FormFactory::AutoRegister reg("frmSuspensionPic", FormFactory::Kind::TopLevel, [] { return new frmSuspensionPic(); });

constexpr int kUnitsPerPixel = 15;
// Integer division drops the remainder: 6405 gives 427 pixels, 425 gives 28.
constexpr int Px(int twips) { return twips / kUnitsPerPixel; }

// The model-file reader's view of the window.
class PictureHook : public modFileIO::SuspensionPictureWindow {
public:
    bool Visible() override {
        QWidget* w = WindowRegistry::Find("frmSuspensionPic");
        return w && w->isVisible();
    }
    void Unload() override { FormFactory::Unload("frmSuspensionPic"); }
    void ShowBehind() override {
        if (QWidget* w = FormFactory::Show("frmSuspensionPic")) w->lower();
    }
};
// The reader is given this object's address, so the hook has static lifetime. It stands before the
// initialiser that installs it because objects in one source file are constructed in order of
// declaration.
PictureHook hook;
[[maybe_unused]] const bool installed = [] {
    modFileIO::InstallSuspensionPictureWindow(&hook);
    return true;
}();
}  // namespace

frmSuspensionPic::frmSuspensionPic(QWidget* parent) : QWidget(parent) {
    setWindowTitle("Suspension Picture");
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(Px(6405), Px(5730));
    // A button that stays pressed: its whole face shows the pin and takes the click.
    chkPushPin = new QToolButton(this);
    chkPushPin->setCheckable(true);
    chkPushPin->setAutoRaise(true);
    chkPushPin->setGeometry(0, 0, Px(425), Px(425));
    chkPushPin->setIconSize(QSize(24, 24));
    imgSuspension = new QLabel(this);
    imgSuspension->setGeometry(Px(120), Px(120), Px(6015), Px(4815));
    // The picture overlaps the pin's corner: the pin stays above it.
    chkPushPin->raise();
    connect(chkPushPin, &QToolButton::clicked, this, [this] { chkPushPin_Click(); });
    Form_Load();
}

void frmSuspensionPic::Form_Load() {
    loading_ = true;
    const std::string path = SuspensionPicture::PicturePath(CurrentModel.ModelDirectory(), ProjectHeader.PictureFile,
                                                            modSafeFunctions::AppDirectory());
    QPixmap picture;
    // A file that is no picture leaves the window at its designed size, without a picture.
    if (!picture.load(ToQt(path))) return;
    imgSuspension->setScaledContents(false);
    imgSuspension->setPixmap(picture);
    imgSuspension->setGeometry(Px(120), Px(120), picture.width(), picture.height());
    // The size comes back in the same units as the designed sizes, so it passes through Px before
    // resize.
    const SuspensionPicture::Size s = SuspensionPicture::WindowSize(picture.width(), picture.height(), kUnitsPerPixel);
    resize(Px(s.Width), Px(s.Height));
    loading_ = false;
    chkPushPin->setIcon(QIcon(VehiclePictures::PushPin(false)));
    move(0, 0);
    // The window is still hidden during construction, so no show() has to follow as it does in
    // chkPushPin_Click.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

void frmSuspensionPic::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (loading_ || isMinimized()) return;
    // With the label's corner at 8, 8, a window of 800 by 600 gives a label of 776 by 584, leaving
    // 16 pixels on the right and 8 below. Width and height scale separately, so proportions follow
    // the window.
    imgSuspension->resize(width() - Px(360), height() - Px(240));
    imgSuspension->setScaledContents(true);
}

void frmSuspensionPic::chkPushPin_Click() {
    const bool pinned = chkPushPin->isChecked();
    chkPushPin->setIcon(QIcon(VehiclePictures::PushPin(pinned)));
    // Changing a window flag hides the window and may move it, so the geometry is saved first,
    // then restored, and the window is shown again.
    const QRect keep = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, pinned);
    setGeometry(keep);
    show();
}
