/*
 * Runs the vehicle parameter window, from loading the stored values to applying the edited ones.
 * The constructor ties each parameter to its caption, box and unit label, and Form_Load fills them
 * with text suited to the current suspension position. Three check boxes have handlers that enable
 * or disable dependent boxes and replace their text. Apply collects the texts together with a
 * per-field flag for typed input and passes them to VehicleParameters; OK does the same and closes
 * on success.
 */
#include "editors/vehicle/gui/frmVehicle.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <iterator>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/modMCS.h"
#include "ui_frmVehicle.h"
#include "util/gui/QtUserPrompt.h"

using namespace VehicleParameters;

namespace {
FormFactory::AutoRegister reg("frmVehicle", FormFactory::Kind::MdiChild, [] { return new frmVehicle(); });
}  // namespace

frmVehicle::frmVehicle(QWidget* parent) : VehicleWindow(parent), ui_(std::make_unique<Ui::frmVehicle>()) {
    ui_->setupUi(this);
    struct Row {
        VehicleParameters::Field field;
        QLabel* caption;
        QLineEdit* box;
        QLabel* unit;
    };
    const Row rows[] = {
        {kCGHeight, ui_->lblCGHeight, ui_->txtCGHeight, ui_->lblUnitsCG},
        {kWheelbase, ui_->lblWheelbase, ui_->txtWheelbase, ui_->lblUnitsWheelbase},
        {kTireSLR, ui_->lblTireSLR, ui_->txtTireSLR, ui_->lblUnitsTireSLR},
        {kTireRate, ui_->lblTireRate, ui_->txtTireRate, ui_->lblUnitsTireRate},
        {kFrontBraking, ui_->lblFrontBraking, ui_->txtFrontBraking, ui_->lblUnitsFrontBraking},
        {kFrontDrivingTorque, ui_->lblFrontDrivingTorque, ui_->txtFrontDrivingTorque, ui_->lblUnitsFrontDrivingTorque},
        {kFrontAxleMass, ui_->lblFrontAxleMass, ui_->txtFrontAxleMass, ui_->lblUnitsFrontAxleMass},
        {kRearAxleMass, ui_->lblRearAxleMass, ui_->txtRearAxleMass, ui_->lblUnitsRearAxleMass},
        {kCFactor, ui_->lblCFactor, ui_->txtCFactor, ui_->lblCFactorUnits},
        {kAxleRatio, ui_->lblAxleRatio, ui_->txtAxleRatio, ui_->lblUnitsAxleRatio},
        {kGearRatio, ui_->lblGearRatio, ui_->txtGearRatio, ui_->lblUnitsGearRatio},
        {kInitialCamber, ui_->lblInitialCamber, ui_->txtInitialCamber, ui_->lblUnitsInitialCamber},
        {kInitialToe, ui_->lblInitialToe, ui_->txtInitialToe, ui_->lblUnitsInitialToe},
    };
    // This checks the number of rows, not that each field occurs once: a field listed twice in
    // place of another would compile and leave the other's pointers unset.
    static_assert(std::size(rows) == kFieldCount, "every field has its row in the form");
    for (const Row& row : rows) {
        // The field's own value is the index, so the order of the rows above does not matter.
        const auto f = static_cast<size_t>(row.field);
        captions_[f] = row.caption;
        fields_[f] = row.box;
        units_[f] = row.unit;
    }
    chkVirtualKingpin = ui_->chkVirtualKingpin;
    chkAxle = ui_->chkAxle;
    chkBrakes = ui_->chkBrakes;
    chkLiveAxle = ui_->chkLiveAxle;
    chkTireRateInModel = ui_->chkTireRateInModel;
    chkSubFrame = ui_->chkSubFrame;
    txtSindex = {ui_->txtSindex_0, ui_->txtSindex_1, ui_->txtSindex_2, ui_->txtSindex_3, ui_->txtSindex_4,
                 ui_->txtSindex_5, ui_->txtSindex_6, ui_->txtSindex_7, ui_->txtSindex_8};
    cmdOK = ui_->cmdOK;
    cmdApply = ui_->cmdApply;
    cmdCancel = ui_->cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    for (int f = 0; f < kFieldCount; ++f) {
        QLineEdit* box = fields_[static_cast<size_t>(f)];
        // textChanged fires for typing and for setText alike, so either turns Apply on. textEdited
        // fires for typing alone, which keeps edited_ a record of what the user entered.
        connect(box, &QLineEdit::textChanged, this, [this] { cmdApply->setEnabled(true); });
        connect(box, &QLineEdit::textEdited, this, [this, f] { edited_[static_cast<size_t>(f)] = true; });
    }
    // clicked is not emitted by setChecked, which is why Form_Load calls these handlers itself
    // after setting the boxes.
    connect(chkVirtualKingpin, &QCheckBox::clicked, this, [this] { chkVirtualKingpin_Click(); });
    connect(chkBrakes, &QCheckBox::clicked, this, [this] { chkBrakes_Click(); });
    connect(chkLiveAxle, &QCheckBox::clicked, this, [this] { chkLiveAxle_Click(); });
    for (QCheckBox* b : {chkAxle, chkSubFrame}) connect(b, &QCheckBox::clicked, this, [this] { cmdApply->setEnabled(true); });
    Form_Load();
    // Called after Form_Load so that the initial filling is finished first.
    TrackEdits();
}

frmVehicle::~frmVehicle() = default;

// Puts text in a field by program and marks it as not edited, even if the user had typed there
// before. Use it instead of a bare setText, which would leave an earlier flag standing.
void frmVehicle::setFieldText(VehicleParameters::Field f, const std::string& text) {
    FieldBox(f)->setText(ToQt(text));
    edited_[static_cast<size_t>(f)] = false;
}

void frmVehicle::Form_Load() {
    const Entries e = Load();
    const Captions c = CaptionsFor(SuspensionPosition);
    setWindowTitle(ToQt(c.Window));
    chkAxle->setText(ToQt(c.AxleBox));
    chkVirtualKingpin->setEnabled(!c.Rear);
    for (QWidget* w : std::initializer_list<QWidget*>{Caption(kCFactor), UnitLabel(kCFactor), FieldBox(kCFactor)})
        w->setEnabled(!c.Rear);
    for (int i = 0; i < 9; ++i) storedKeyPoints_[static_cast<size_t>(i)] = e.KeyPoints[static_cast<size_t>(i)];
    {
        const QSignalBlocker block(chkVirtualKingpin);
        chkVirtualKingpin->setChecked(c.Front && VirtualKingpin);
    }
    // The handler's lasting effect here is to disable key point boxes 4 to 7; the zeros it writes
    // are replaced when all nine texts are filled further down.
    if (c.Front && VirtualKingpin) chkVirtualKingpin_Click();
    chkAxle->setChecked(e.Axle);
    chkBrakes->setChecked(e.Brakes);
    chkBrakes_Click();
    chkLiveAxle->setChecked(e.LiveAxle);
    chkLiveAxle_Click();
    // The two ratios are skipped because the brake and live axle handlers have just filled them,
    // with the shown value or "0". Writing them here would undo that choice.
    for (int f = 0; f < kFieldCount; ++f)
        if (f != kGearRatio && f != kAxleRatio) setFieldText(static_cast<VehicleParameters::Field>(f), e.Text[static_cast<size_t>(f)]);
    const std::pair<VehicleParameters::Field, const char*> unitTemplates[] = {
        {kCGHeight, "$"},      {kWheelbase, "$"},       {kTireSLR, "$"},        {kTireRate, "#/$"},
        {kFrontBraking, "%"},  {kAxleRatio, ""},        {kFrontAxleMass, "#"},  {kRearAxleMass, "#"},
        {kCFactor, "$/Rev"},   {kFrontDrivingTorque, "%"}, {kGearRatio, ""}};
    // Eleven of the thirteen unit labels come from the templates. Toe takes its unit from the
    // captions below, and camber keeps the label designed in the form.
    for (const auto& [f, t] : unitTemplates) UnitLabel(f)->setText(ToQt(modMCS::UnitText(t)));
    for (int i = 0; i < 9; ++i) txtSindex[static_cast<size_t>(i)]->setText(ToQt(e.KeyPoints[static_cast<size_t>(i)]));
    Caption(kInitialToe)->setText(ToQt(c.ToeCaption));
    UnitLabel(kInitialToe)->setText(ToQt(c.ToeUnits));
    // Has to come last: the texts set above and the handlers have turned Apply on, though the user
    // has changed nothing yet.
    cmdApply->setEnabled(false);
}

void frmVehicle::chkVirtualKingpin_Click() {
    const bool on = chkVirtualKingpin->isChecked();
    for (int i = 4; i <= 7; ++i) {
        txtSindex[static_cast<size_t>(i)]->setEnabled(!on);
        // Switching off brings back the values in VehicleKeyPoints, not what stood in the boxes
        // before, so typing not yet applied is lost when the box is ticked and cleared again.
        txtSindex[static_cast<size_t>(i)]->setText(on ? "0" : ToQt(std::to_string(VehicleKeyPoints[static_cast<size_t>(i)])));
    }
    VirtualKingpin = on;  // written at once, not by Apply
    cmdApply->setEnabled(true);
}

void frmVehicle::chkBrakes_Click() {
    const bool on = chkBrakes->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Caption(kGearRatio), FieldBox(kGearRatio), UnitLabel(kGearRatio)})
        w->setEnabled(on);
    // The box is refilled from ShownText each time the brakes are switched on, so a ratio typed
    // earlier does not survive switching off and on. In both cases the field counts as not edited.
    setFieldText(kGearRatio, on ? ShownText(kGearRatio) : "0");
    // Needed besides the textChanged connection: setting "0" over "0" emits no signal, yet the
    // check box itself has changed.
    cmdApply->setEnabled(true);
}

// Works on the axle ratio as chkBrakes_Click does on the gear ratio: off shows "0" in a disabled
// box, on fetches the shown text afresh.
void frmVehicle::chkLiveAxle_Click() {
    const bool on = chkLiveAxle->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Caption(kAxleRatio), FieldBox(kAxleRatio), UnitLabel(kAxleRatio)})
        w->setEnabled(on);
    setFieldText(kAxleRatio, on ? ShownText(kAxleRatio) : "0");
    cmdApply->setEnabled(true);
}

bool frmVehicle::cmdApply_Click() {
    Entries e;
    for (int f = 0; f < kFieldCount; ++f) {
        e.Text[static_cast<size_t>(f)] = FromQt(fields_[static_cast<size_t>(f)]->text());
        // The flag travels with the text, so Apply can tell a typed value from one put there by
        // program.
        e.Edited[static_cast<size_t>(f)] = edited_[static_cast<size_t>(f)];
    }
    e.Axle = chkAxle->isChecked();
    e.Brakes = chkBrakes->isChecked();
    e.LiveAxle = chkLiveAxle->isChecked();
    e.TireRateInModel = chkTireRateInModel->isChecked();
    for (int i = 0; i < 9; ++i) e.KeyPoints[static_cast<size_t>(i)] = FromQt(txtSindex[static_cast<size_t>(i)]->text());
    // A refusal returns before the button is disabled and before EditsApplied, so the changes
    // still count as pending and can be corrected and applied again.
    if (!Apply(e)) return false;
    cmdApply->setEnabled(false);
    EditsApplied();
    return true;
}

void frmVehicle::cmdOK_Click() {
    // A refused entry keeps the window open on it.
    if (cmdApply_Click()) close();
}

void frmVehicle::keyPressEvent(QKeyEvent* e) {
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // tested.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) cmdOK_Click();
    else VehicleWindow::keyPressEvent(e);
}

