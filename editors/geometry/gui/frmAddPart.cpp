/*
 * Lets the user enter one body and hands it to the BodyGrid it was given, as a new row or over an
 * existing one. The row number passed in picks the mode: Form_Load fills the boxes from that row,
 * and cmdOK_Click calls EditBody or AddBody accordingly. The grid judges the entry, and the dialog
 * closes only when the grid takes it.
 */
#include "editors/geometry/gui/frmAddPart.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include "util/gui/QtUserPrompt.h"
#include "app/modMCSLookups.h"
#include "editors/geometry/BodyGrid.h"
#include "ui_frmAddPart.h"
#include "util/gui/SelectAllText.h"

frmAddPart::frmAddPart(BodyGrid& bodies, int editPartRow, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::frmAddPart>()),
      bodies_(bodies),
      editPartRow_(editPartRow),
      numberOfRows_(bodies.Grid().Rows() - 1) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Integer division gives a fixed size of 300 by 149 pixels.
    setFixedSize(4500 / 15, 2235 / 15);
    connect(ui_->cmbPart, &QComboBox::editTextChanged, this, [this] { cmbPart_Change(); });
    connect(ui_->cmbPart, &QComboBox::activated, this, [this] { cmbPart_Change(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui_->cmbPart->lineEdit()->installEventFilter(this);
    ui_->txtPartLetter->installEventFilter(this);
    Form_Load();
}

frmAddPart::~frmAddPart() = default;

void frmAddPart::Form_Load() {
    ui_->lblPartName->setText("Body Name:");
    ui_->lblPartLetter->setText("Body Letter:");
    if (editPartRow_ != 0) {
        setWindowTitle("Edit Existing Body:");
        ui_->cmbPart->setEditText(ToQt(bodies_.Cell(editPartRow_, BodyGrid::kColName)));
        ui_->txtPartLetter->setText(ToQt(bodies_.Cell(editPartRow_, BodyGrid::kColLetters)));
        ui_->chkSymmetry->setChecked(bodies_.Cell(editPartRow_, BodyGrid::kColSymmetry) == "X");
    } else {
        setWindowTitle("Add New Body");
        if (!bodies_.HasRack()) ui_->cmbPart->addItem("RACK");
        // Adding the first item to an empty combo box selects it, so without this a new body would
        // open with RACK already chosen.
        ui_->cmbPart->setCurrentIndex(-1);
        ui_->cmbPart->setEditText("");
    }
    // Called directly because setting a text equal to the present one raises no signal, and the
    // symmetry box must match the name from the start.
    cmbPart_Change();
}

void frmAddPart::cmbPart_Change() {
    // The rack is its own twin: it has no symmetry to choose.
    const bool rack = modMCS::UpperCase(FromQt(ui_->cmbPart->currentText())) == "RACK";
    // Cleared before it is disabled, so that OK cannot pass on a tick the user can no longer
    // remove. "Rack" counts as the rack, "Rack 2" does not.
    if (rack) ui_->chkSymmetry->setChecked(false);
    ui_->chkSymmetry->setEnabled(!rack);
}

void frmAddPart::cmdOK_Click() {
    const BodyGrid::Entry e{FromQt(ui_->cmbPart->currentText()), FromQt(ui_->txtPartLetter->text()),
                            ui_->chkSymmetry->isChecked()};
    const BodyGrid::EntryResult r = editPartRow_ != 0 ? bodies_.EditBody(editPartRow_, e) : bodies_.AddBody(e);
    // Only a refused name turns the box red. The other refusal restores white and leaves the
    // dialog open with its entries.
    if (r == BodyGrid::EntryResult::NameRefused) {
        ui_->cmbPart->setStyleSheet("background-color: rgb(255, 0, 0);");
        ui_->cmbPart->setFocus();
        return;
    }
    ui_->cmbPart->setStyleSheet("background-color: rgb(255, 255, 255);");
    if (r == BodyGrid::EntryResult::Refused) return;
    // Changed only after EditBody has used the row number.
    if (editPartRow_ != 0) editPartRow_ = -1;
    ++numberOfRows_;
    accept();
}

void frmAddPart::cmdCancel_Click() { reject(); }

bool frmAddPart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { modSafeFunctions::SelectAllText(box); });
    return QDialog::eventFilter(watched, event);
}
