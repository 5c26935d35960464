/*
 * Lets the user pick a run type and enter its loads, then stores them and starts the solve.
 * Form_Load reads the saved state and ends in RunType_Click, which the run-type buttons also
 * trigger; it lays out the input rows for the type, then has the type's inputs loaded and shown.
 * Inputs() goes the other way and collects the controls into one LoadInputs record for Apply,
 * SaveLoadSettings and the apply point check. Solve keeps a fixed order: pending point edits,
 * apply point, Apply, close, then solveHandler. A failure in the first three leaves the dialog
 * open.
 */
#include "solver/gui/frmLoads.h"

#include <QRadioButton>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/frmMain.h"
#include "app/modMCS.h"
#include "app/modMCSLists.h"
#include "app/modMCSPending.h"
#include "app/modPoints.h"
#include "solver/SolverState.h"
#include "ui_frmLoads.h"
#include "util/gui/QtListTarget.h"

namespace {
// MainWindow is read when the form is made, not when this registration runs, so the dialog gets
// the parent that exists at that moment.
FormFactory::AutoRegister reg("frmLoads", FormFactory::Kind::Modal, [] { return new frmLoads(MainWindow.data()); });

constexpr const char* kForceNote =
    "Wheel is held Fixed vertically, but unconstrained in all other degrees of freedom";

// Pairs a run type with a pointer to a member of the form class rather than with a button, so one
// constant table serves each dialog instance through its own ui_.
struct RunButton {
    const char* runType;
    QRadioButton* Ui::frmLoads::*button;
};
// The constructor, runButton and selectedRunType all walk this table. A new run type needs a row
// here; otherwise its button gets no click handler and selectedRunType reports Ride while that
// button is checked.
const RunButton kRunButtons[] = {
    {modLoadCases::kRunRide, &Ui::frmLoads::optRide},
    {modLoadCases::kRunRoll, &Ui::frmLoads::optRoll},
    {modLoadCases::kRunSteering, &Ui::frmLoads::optSteering},
    {modLoadCases::kRunLatForcePar, &Ui::frmLoads::optLatForceParallel},
    {modLoadCases::kRunLatForceOpp, &Ui::frmLoads::optLatForceOpposed},
    {modLoadCases::kRunLongitudinal, &Ui::frmLoads::optLongitudinal},
    {modLoadCases::kRunAlignTorquePar, &Ui::frmLoads::optAligningTorqueParallel},
    {modLoadCases::kRunAlignTorqueOpp, &Ui::frmLoads::optAligningTorqueOpposed},
    {modLoadCases::kRunCustom, &Ui::frmLoads::optCustom},
    {modLoadCases::kRunUserDefined, &Ui::frmLoads::optUserDefined},
};
}  // namespace

// Shared by all instances of the dialog. It may be empty, so cmdSolve_Click tests it first:
// calling an empty std::function throws.
std::function<void()> frmLoads::solveHandler;

frmLoads::frmLoads(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmLoads>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The button is hidden but its handler stays in use, since cmdSolve_Click calls it directly.
    ui_->cmdApply->setVisible(false);
    ui_->chkStatus->setVisible(false);
    ui_->chkSymmetrical->setVisible(false);
    for (const RunButton& b : kRunButtons) {
        std::string type = b.runType;
        connect(ui_.get()->*b.button, &QRadioButton::clicked, this, [this, type] { RunType_Click(type); });
    }
    connect(ui_->optRackPinion, &QRadioButton::clicked, this, [this] { optRackPinion_Click(); });
    connect(ui_->optRecircBall, &QRadioButton::clicked, this, [this] { optRecircBall_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdSolve, &QPushButton::clicked, this, [this] { cmdSolve_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // toggled also fires when Form_Load sets the box from ShowConvergence, which only writes the
    // same value back. The radio buttons use clicked, which setChecked does not emit.
    connect(ui_->chkStatus, &QCheckBox::toggled, this, [](bool on) { ShowConvergence = on; });
    Form_Load();
}

// Defined here because the header only forward-declares Ui::frmLoads, and unique_ptr needs the
// complete type to delete it.
frmLoads::~frmLoads() = default;

// A run type that is not in the table gets the Ride button, so the result is never null.
QRadioButton* frmLoads::runButton(const std::string& runType) const {
    for (const RunButton& b : kRunButtons)
        if (runType == b.runType) return ui_.get()->*b.button;
    return ui_->optRide;
}

// Returns the first checked button's type in table order, or Ride when none is checked.
std::string frmLoads::selectedRunType() const {
    for (const RunButton& b : kRunButtons)
        if ((ui_.get()->*b.button)->isChecked()) return b.runType;
    return modLoadCases::kRunRide;
}

void frmLoads::Form_Load() {
    modLoadCases::OpeningState st = modLoadCases::OpenLoads();
    ui_->optSteering->setEnabled(st.SteeringEnabled);
    EnableGearType(st.SteeringEnabled);
    if (st.SteeringEnabled) {
        if (st.RecirculatingBall) {
            ui_->optRecircBall->setChecked(true);
            // setChecked emits no clicked signal, so the handler is called by hand. Whatever it
            // puts in the rows is laid out again by RunType_Click at the end.
            optRecircBall_Click();
        } else {
            ui_->optRackPinion->setChecked(true);
        }
    }
    ComboListTarget combo(ui_->cmbApplyPoint);
    modPoints::FillPointCombo(combo, true);
    // Filling a combo can leave its first entry selected. Clearing the selection keeps the point
    // blank when none is stored, so that a Custom solve asks for one instead of taking the first.
    ui_->cmbApplyPoint->setCurrentIndex(-1);
    if (!st.ApplyPoint.empty()) modMCS::SelectListItem(combo, st.ApplyPoint);
    ui_->lblX->setText(ToQt(AxisLabels[1]));
    ui_->lblY->setText(ToQt(AxisLabels[2]));
    ui_->lblZ->setText(ToQt(AxisLabels[3]));
    ui_->chkStatus->setChecked(ShowConvergence);
    ui_->chkTCPVerticalConstraint->setChecked(st.TCPVerticalConstraint);
    QRadioButton* b = runButton(st.RunType);
    b->setChecked(true);
    // Has to come last: it reads the gear-type button for the captions and the enabled state of
    // optSteering, both set above. Checking the button alone would not lay out the rows.
    RunType_Click(st.RunType);
}

void frmLoads::Note(const std::string& strNote) {
    ui_->lblNote->setText(ToQt(strNote));
    ui_->fraNotes->setVisible(!strNote.empty());
}

// Row 0 to 4 picks the label, box and unit at the same index in the three arrays, and matches the
// index into InputCaptions. An empty caption hides the whole row, but the text in its box stays
// and Inputs() still reads it.
void frmLoads::ShowRow(int row, const std::string& caption, const std::string& unit, bool enabled) {
    QLabel* labels[] = {ui_->lblPeakUpper, ui_->lblPeakLower, ui_->lblWheelCenter, ui_->lblInitialDisplacement,
                        ui_->lblNumSteps};
    QLineEdit* boxes[] = {ui_->txtPeakUpper, ui_->txtPeakLower, ui_->txtWheelCenter, ui_->txtInitialDisplacement,
                          ui_->txtNumSteps};
    QLabel* units[] = {ui_->lblUpperUnits, ui_->lblLowerUnits, ui_->lblWheelCenterUnits, ui_->lblInitialDisUnits,
                       ui_->lblSteps};
    bool visible = !caption.empty();
    for (QWidget* w : {static_cast<QWidget*>(labels[row]), static_cast<QWidget*>(boxes[row]),
                       static_cast<QWidget*>(units[row])}) {
        w->setVisible(visible);
        w->setEnabled(enabled);
    }
    labels[row]->setText(ToQt(caption));
    units[row]->setText(ToQt(unit));
}

void frmLoads::SetIncrementOption(bool enabled, const std::string& caption) {
    // Cleared before it is disabled, so a tick left from another run type does not reach the next
    // Inputs() as Increment.
    if (!enabled) ui_->chkIncrementToRebound->setChecked(false);
    ui_->chkIncrementToRebound->setText(ToQt(caption));
    ui_->fraSolutionOptions->setEnabled(enabled);
    ui_->chkIncrementToRebound->setEnabled(enabled);
}

void frmLoads::ShowApplyForces(bool visible) {
    ui_->optPhase_0->setVisible(visible);
    ui_->optPhase_1->setVisible(visible);
    ui_->chkTCPVerticalConstraint->setVisible(visible);
    ui_->fraApplyForces->setVisible(visible);
    // Hidden whatever the argument says, so showing the Custom controls does not bring this box
    // back.
    ui_->chkSymmetrical->setVisible(false);
}

void frmLoads::EnableGearType(bool enabled) {
    ui_->fraGearType->setEnabled(enabled);
    ui_->optRackPinion->setEnabled(enabled);
    ui_->optRecircBall->setEnabled(enabled);
}

// Fills rows 0 and 1 for steering by a rack: one peak in distance units and no second peak. It
// serves both a click on the gear type and RunType_Click; optRecircBall_Click is its counterpart
// with angle units.
void frmLoads::optRackPinion_Click() {
    ShowRow(0, modLoadCases::InputCaptions(modLoadCases::kRunSteering, false)[0], ModelUnits.DistanceLabel, true);
    ShowRow(1, "", "", true);
    ui_->lblInitialDisUnits->setText(ToQt(ModelUnits.DistanceLabel));
}

void frmLoads::optRecircBall_Click() {
    ShowRow(0, modLoadCases::InputCaptions(modLoadCases::kRunSteering, true)[0], ModelUnits.AngleLabel, true);
    ShowRow(1, "", "", true);
    ui_->lblInitialDisUnits->setText(ToQt(ModelUnits.AngleLabel));
}

// Works in two stages: the branch for the type sets captions, units and frames, then the type's
// inputs are loaded into the boxes. Each branch sets all five rows, because the rows still show
// what the previous type left there. Ride, for example, shows rows 0, 1, 2 and 4 and hides row 3.
void frmLoads::RunType_Click(const std::string& runType) {
    using namespace modLoadCases;
    const std::string& dist = ModelUnits.DistanceLabel;
    // The same captions name the boxes in Apply's refusals.
    const std::array<std::string, 5> caption = InputCaptions(runType, ui_->optRecircBall->isChecked());
    // Hidden up front so that only the Custom branch has to deal with this frame.
    ui_->fraCustom->setVisible(false);
    if (runType == kRunRide) {
        ShowRow(0, caption[0], dist, true);
        ShowRow(1, caption[1], dist, true);
        ShowRow(2, caption[2], dist, true);
        ShowRow(3, "", "", true);
        ShowRow(4, caption[4], "Steps", true);
        EnableGearType(false);
        SetIncrementOption(true, "Increment to Rebound");
        ShowApplyForces(false);
        Note("");
    } else if (runType == kRunRoll) {
        ShowRow(0, caption[0], ModelUnits.AngleLabel, true);
        ShowRow(1, "", "", true);
        ShowRow(2, caption[2], dist, true);
        ShowRow(3, "", "", true);
        ShowRow(4, caption[4], "Steps", true);
        EnableGearType(false);
        SetIncrementOption(true, "Increment from Design");
        ShowApplyForces(false);
        Note("");
    } else if (runType == kRunSteering) {
        // The gear handlers lay out rows 0 and 1, so this branch adds only rows 2 to 4.
        if (ui_->optRecircBall->isChecked()) optRecircBall_Click();
        else optRackPinion_Click();
        ShowRow(2, caption[2], dist, true);
        ShowRow(3, caption[3], dist, true);
        ShowRow(4, caption[4], "Steps", true);
        EnableGearType(true);
        SetIncrementOption(true, "Increment to - Steer");
        ShowApplyForces(false);
        Note("");
    } else if (IsForceRun(runType)) {
        bool torque = runType == kRunAlignTorquePar || runType == kRunAlignTorqueOpp;
        // An aligning torque is a moment, so its unit joins both labels: N and mm give Nmm. The
        // lateral and longitudinal runs show the force label alone.
        ShowRow(0, caption[0], torque ? ModelUnits.ForceLabel + ModelUnits.DistanceLabel : ModelUnits.ForceLabel, true);
        for (int r : {1, 2, 3}) ShowRow(r, "", "", true);
        ShowRow(4, caption[4], "Steps", true);
        EnableGearType(false);
        SetIncrementOption(false, "Increment to Rebound");
        ShowApplyForces(false);
        Note(kForceNote);
    } else if (runType == kRunCustom) {
        for (int r : {0, 1, 2, 3}) ShowRow(r, "", "", true);
        ShowRow(4, caption[4], "Steps", true);
        EnableGearType(false);
        SetIncrementOption(true, "Increment Fixed Forces");
        ShowApplyForces(true);
        ui_->fraCustom->setVisible(true);
        const std::string& f = ModelUnits.ForceLabel;
        // With N and mm as labels the three moment boxes read N-mm, while the three force boxes
        // read N.
        const std::string m = ModelUnits.ForceLabel + "-" + ModelUnits.DistanceLabel;
        for (QLabel* l : {ui_->lblXUnits, ui_->lblYUnits, ui_->lblZUnits}) l->setText(ToQt(f));
        for (QLabel* l : {ui_->lblXXUnits, ui_->lblYYUnits, ui_->lblZZUnits}) l->setText(ToQt(m));
        // The moments are named after the model's axes, each letter doubled.
        ui_->lblX->setText(ToQt(AxisLabels[1]));
        ui_->lblY->setText(ToQt(AxisLabels[2]));
        ui_->lblZ->setText(ToQt(AxisLabels[3]));
        ui_->lblXX->setText(ToQt(AxisLabels[1] + AxisLabels[1]));
        ui_->lblYY->setText(ToQt(AxisLabels[2] + AxisLabels[2]));
        ui_->lblZZ->setText(ToQt(AxisLabels[3] + AxisLabels[3]));
        Note("");
    } else {  // UserDefined
        for (int r : {0, 1, 2, 3, 4}) ShowRow(r, "", "", true);
        EnableGearType(false);
        SetIncrementOption(false, "Increment to Rebound");
        ShowApplyForces(false);
        Note("");
    }
    // The gear-type frame stays usable only where the model has a rack or a gear.
    if (runType == kRunSteering && !ui_->optSteering->isEnabled()) EnableGearType(false);
    // User-defined runs show no input rows, so nothing is loaded and the Solve button keeps the
    // state it had.
    if (runType == kRunUserDefined) return;
    // Starting from the current controls means that a field the load leaves alone is shown again
    // unchanged. RunType is then set from the argument, since a direct caller may pass a type
    // whose button is not checked.
    LoadInputs in = Inputs();
    in.RunType = runType;
    if (!LoadRunTypeInputs(in)) {
        // Set here and not cleared again, so after one failed load Solve stays disabled for this
        // dialog even when another run type is chosen.
        solveDisabled_ = true;
    }
    showInputs(in);
    ui_->cmdSolve->setEnabled(!solveDisabled_);
}

void frmLoads::showInputs(const modLoadCases::LoadInputs& in) {
    ui_->txtPeakUpper->setText(ToQt(in.PeakUpper));
    ui_->txtPeakLower->setText(ToQt(in.PeakLower));
    ui_->txtWheelCenter->setText(ToQt(in.WheelCenter));
    ui_->txtNumSteps->setText(ToQt(in.NumSteps));
    ui_->chkIncrementToRebound->setChecked(in.Increment);
    QLineEdit* values[] = {ui_->txtX, ui_->txtY, ui_->txtZ, ui_->txtXX, ui_->txtYY, ui_->txtZZ};
    QCheckBox* fix[] = {ui_->chkXFix, ui_->chkYFix, ui_->chkZFix, ui_->chkXXFix, ui_->chkYYFix, ui_->chkZZFix};
    // The six values and their fix boxes belong to Custom. For other types they are left as they
    // are, so switching away and back does not blank them here.
    if (in.RunType == modLoadCases::kRunCustom)
        for (int i = 0; i < 6; ++i) {
            values[i]->setText(ToQt(in.Values[static_cast<size_t>(i)]));
            fix[i]->setChecked(in.Fix[static_cast<size_t>(i)]);
        }
}

// Copies the texts as typed, without parsing or checking them. Entries 0 to 5 of Values and Fix
// follow the order X, Y, Z, XX, YY, ZZ, which showInputs must keep as well.
modLoadCases::LoadInputs frmLoads::Inputs() const {
    modLoadCases::LoadInputs in;
    in.RunType = selectedRunType();
    in.RecirculatingBall = ui_->optRecircBall->isChecked();
    in.PeakUpper = FromQt(ui_->txtPeakUpper->text());
    in.PeakLower = FromQt(ui_->txtPeakLower->text());
    in.WheelCenter = FromQt(ui_->txtWheelCenter->text());
    in.InitialDisplacement = FromQt(ui_->txtInitialDisplacement->text());
    in.NumSteps = FromQt(ui_->txtNumSteps->text());
    in.Increment = ui_->chkIncrementToRebound->isChecked();
    in.ApplyPoint = FromQt(ui_->cmbApplyPoint->currentText());
    QLineEdit* values[] = {ui_->txtX, ui_->txtY, ui_->txtZ, ui_->txtXX, ui_->txtYY, ui_->txtZZ};
    QCheckBox* fix[] = {ui_->chkXFix, ui_->chkYFix, ui_->chkZFix, ui_->chkXXFix, ui_->chkYYFix, ui_->chkZZFix};
    for (size_t i = 0; i < 6; ++i) {
        in.Values[i] = FromQt(values[i]->text());
        in.Fix[i] = fix[i]->isChecked();
    }
    // Only the first phase button is read; when it is not checked, the run counts as out of phase.
    in.InPhase = ui_->optPhase_0->isChecked();
    in.Symmetrical = ui_->chkSymmetrical->isChecked();
    in.TCPVerticalConstraint = ui_->chkTCPVerticalConstraint->isChecked();
    return in;
}

void frmLoads::SaveLoadSettings() { modLoadCases::SaveLoadSettings(Inputs()); }

void frmLoads::cmdApply_Click() {
    modLoadCases::LoadInputs in = Inputs();
    // Overwritten on each attempt, so applied() tells how the latest one ended.
    applied_ = modLoadCases::Apply(in);
}

void frmLoads::cmdSolve_Click() {
    // Point edits still pending are settled before anything is read or written. If they are
    // cancelled or refused, the solve is dropped and the dialog stays open.
    if (const int pending = modMCS::ApplyPendingPointEdits();
        pending == modMCS::kPendingCancelled || pending == modMCS::kPendingRefused)
        return;
    if (selectedRunType() == modLoadCases::kRunCustom) {
        // An index below 1 means that no point matches. The style is set in both cases, so the red
        // from a failed attempt turns white once a point is found.
        bool found = modLoadCases::ApplyPointIndex(Inputs()) >= 1;
        ui_->cmbApplyPoint->setStyleSheet(found ? "QComboBox { background: white; }"
                                                : "QComboBox { background: rgb(255, 0, 0); }");
        if (!found) {
            MsgBox("Apply Point Required.", MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
    }
    cmdApply_Click();
    if (!applied_) return;  // the refused input was named; the dialog stays open
    // Closes the dialog before the handler runs, because the handler opens the solve window and
    // returns only after the run.
    accept();
    if (solveHandler) solveHandler();
}
