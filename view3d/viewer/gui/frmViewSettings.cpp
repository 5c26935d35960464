/*
 * Two small dialogs move four texts at a time between line edits and ViewSettingsDialogs, which
 * supplies the starting texts and takes the edited ones. Building a dialog fills its boxes; Apply
 * reads them back in the same order and hides the dialog once the values are accepted. Both set
 * the shared ModelChanged flag on key presses, but by different routes.
 */
#include "view3d/viewer/gui/frmViewSettings.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "ui_frmAmbient.h"
#include "ui_frmSens.h"
#include "util/gui/QtUserPrompt.h"
#include "view3d/viewer/ViewSettingsDialogs.h"

namespace {
FormFactory::AutoRegister regAmbient("frmAmbient", FormFactory::Kind::TopLevel, [] { return new frmAmbient(); });
FormFactory::AutoRegister regSens("frmSens", FormFactory::Kind::TopLevel, [] { return new frmSens(); });

constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

std::array<std::string, 4> Texts(const std::array<QLineEdit*, 4>& boxes) {
    std::array<std::string, 4> t;
    for (size_t k = 0; k < boxes.size(); ++k) t[k] = FromQt(boxes[k]->text());
    return t;
}
void Show(const std::array<QLineEdit*, 4>& boxes, const std::array<std::string, 4>& texts) {
    for (size_t k = 0; k < boxes.size(); ++k) boxes[k]->setText(ToQt(texts[k]));
}
}  // namespace

frmAmbient::frmAmbient(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmAmbient>()) {
    ui_->setupUi(this);
    setWindowFlags(kFixedDialog);
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    // The dialog sees every key before its controls do.
    installEventFilter(this);
    // A filter on the dialog alone would miss keys sent to a focused box, so each child gets it
    // too; setupUi must have created them first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    Form_Load();
    setFixedSize(sizeHint());
}

frmAmbient::~frmAmbient() = default;

// This order is the one AmbientTexts and ApplyAmbient work in, so reordering the boxes would swap
// the values.
std::array<QLineEdit*, 4> frmAmbient::boxes() const { return {ui_->Text1_0, ui_->Text1_1, ui_->Text1_2, ui_->Text1_3}; }

void frmAmbient::Form_Load() { Show(boxes(), ViewSettingsDialogs::AmbientTexts()); }

void frmAmbient::cmdApply_Click() {
    // A refused Apply leaves the dialog open with the typed texts still in the boxes.
    if (ViewSettingsDialogs::ApplyAmbient(Texts(boxes()))) hide();
}

bool frmAmbient::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) ModelChanged = true;  // the key still reaches its box
    return QDialog::eventFilter(watched, event);
}

frmSens::frmSens(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmSens>()) {
    ui_->setupUi(this);
    setWindowFlags(kFixedDialog);
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    Form_Load();
    setFixedSize(sizeHint());
}

frmSens::~frmSens() = default;

std::array<QLineEdit*, 4> frmSens::boxes() const { return {ui_->Text1, ui_->Text2, ui_->Text3, ui_->Text4}; }

void frmSens::Form_Load() { Show(boxes(), ViewSettingsDialogs::SensitivityTexts()); }

void frmSens::cmdApply_Click() {
    if (ViewSettingsDialogs::ApplySensitivities(Texts(boxes()))) hide();
}

void frmSens::keyPressEvent(QKeyEvent* e) {
    // A line edit consumes the characters typed into it, so digits entered there do not arrive
    // here; Escape does, and the base class then closes the dialog.
    ModelChanged = true;
    QDialog::keyPressEvent(e);
}
