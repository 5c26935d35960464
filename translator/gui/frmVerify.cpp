/*
 * Shows the proposed axle type, front or rear and stabilizer bar, and stores what the user leaves
 * selected. The proposal is read once, while the dialog is built; the choices go back to
 * ExportKind only in the button's handler, before it accepts.
 */
#include "translator/gui/frmVerify.h"

#include "translator/ExportCodes.h"
#include "ui_frmVerify.h"

namespace {
constexpr int kTwipsPerPixel = 15;
}

frmVerify::frmVerify(QWidget* anchor, QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmVerify>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Form_Load(anchor);
}

frmVerify::~frmVerify() = default;

void frmVerify::Form_Load(QWidget* anchor) {
    if (anchor) {
        const QPoint corner = anchor->mapToGlobal(QPoint(0, anchor->height()));
        // Whole-number division drops the fraction: 50 twips become 3 pixels and 200 become 13.
        move(corner.x() + 50 / kTwipsPerPixel, corner.y() + 200 / kTwipsPerPixel);
    }
    const ExportKind::Proposal p = ExportKind::Propose();
    ui_->aStaBar->setChecked(p.StabilizerBar);
    (p.Front ? ui_->aFR_0 : ui_->aFR_1)->setChecked(true);
    (p.AxleType == kAxleSolid ? ui_->aType_1 : p.AxleType == kAxleTwist ? ui_->aType_2 : ui_->aType_0)->setChecked(true);
}

void frmVerify::Command1_Click() {
    const int axle = ui_->aType_1->isChecked() ? kAxleSolid : ui_->aType_2->isChecked() ? kAxleTwist : kAxleIndependent;
    ExportKind::Store(ui_->aStaBar->isChecked(), ui_->aFR_0->isChecked(), axle);
    accept();
}
