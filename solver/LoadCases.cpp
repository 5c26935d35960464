/*
 * Turns a run type and the texts of the loads dialog into the load cases and load statements of a
 * run. OpenLoads chooses the starting run type, LoadRunTypeInputs fills the boxes from the
 * settings file, and Apply reads them back, checks them, sizes the run and only then replaces the
 * tables. The writers number their cases through CaseWriter, mostly by way of RunSteps.
 * VehicleKeyPoints must be found, as OpenLoads does, before the inputs are loaded or a ride or
 * roll run is written. Force runs need the wheel constraint in place before their writer looks up
 * the contact patch.
 */
#include "solver/LoadCases.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "util/INI.h"
#include "util/KvError.h"
#include "app/ModelTables.h"
#include "util/BoxEntry.h"
#include "util/modSafeFunctions.h"
#include "util/UserPrompt.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSLists.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "util/NumberFormat.h"
#include "app/modPointsDerived.h"
#include "app/modVehicle.h"

// Set by Apply for a Custom run to the number of non-zero load components, whether or not their
// fix box is ticked.
int16_t CustomFixedCount = 0;

namespace modLoadCases {
namespace {

// Used both to turn a roll angle into wheel travel and to turn the travel back into the angle of
// the case name. Both directions need the same constant, or the names drift from the typed angle.
constexpr double kDegPerRad = 57.3;  // the dialog's constant, not 57.29578
constexpr const char* kCaseFormat = "#,##0.00";
// A case with this blank name is a step on the way to the first main case.
constexpr const char* kIntermediate = " ";
constexpr const char* kSymSuffix = "(SYM)";
constexpr const char* kTcpGround = "TIRE CONTACT PATCH(GND)";

std::string Fmt(double v) { return FormatNumber(v, kCaseFormat); }

// One case: its statements first, then its name, so case k is always position k.
class CaseWriter {
public:
    // Numbering continues after the cases already in the table; Apply empties it first, so its
    // runs start at case 1.
    CaseWriter() : caseNumber_(LoadCases.Count() + 1) {}
    int Case() const { return caseNumber_; }
    // The statement belongs to the case still being built, which gets its name and its place in
    // the table at Close.
    void Statement(int element, int axis, double value, int kind) {
        int index = kKeep;
        modCreateDelete::CreateLoadStatement(caseNumber_, element, axis, value, kind, index);
    }
    void Close(const std::string& name) {
        modCreateDelete::CreateCaseStatement(name, kKeep);
        // The number moves on only after the case exists, so statements written next belong to the
        // following case.
        ++caseNumber_;
    }

private:
    int caseNumber_;
};

// Intermediate steps i = first, first - 1, ..., -(n - 1), then the main steps i = -n .. n.
void RunSteps(int n, int firstIntermediate, bool intermediate,
              const std::function<void(CaseWriter&, int)>& statements,
              const std::function<std::string(int)>& mainName) {
    // The intermediate steps lead down to the lower end, so that the main sweep does not begin
    // with a jump. With n = 3 and a first step of 0 they are 0, -1, -2, followed by -3 to 3, ten
    // cases in all; with a first step of -1 there are nine. SizeOfRun counts the same way and must
    // follow any change here.
    CaseWriter w;
    if (intermediate) {
        for (int i = firstIntermediate; i >= -(n - 1); --i) {
            statements(w, i);
            w.Close(kIntermediate);
        }
    }
    for (int i = -n; i <= n; ++i) {
        statements(w, i);
        w.Close(mainName(i));
    }
}

// A pair of statements at the tire contact patch and its mirror twin, the twin's value times
// mirrorSign; the force types run their intermediate steps from i = -1.
void WriteContactPatchPair(double upperStep, int n, int axis, double mirrorSign,
                           const std::string& label, const std::string& unit) {
    // The contact patch must already exist as a point; Apply sees to that by calling
    // SetWheelConstraint(true) before the force writers.
    const int tcp = modPoints::TireContactPatchNumber();
    const int tcpMirror = modPoints::TwinPointNumber(tcp);
    RunSteps(
        n, -1, true,
        [&](CaseWriter& w, int i) {
            // The name is built from the same i * upperStep as the statements and shows the value
            // of the unmirrored side, even when the twin gets the opposite sign.
            const double v = i * upperStep;
            w.Statement(tcp, axis, v, kLoadForce);
            w.Statement(tcpMirror, axis, mirrorSign * v, kLoadForce);
        },
        [&](int i) { return label + " " + Fmt(i * upperStep) + " " + unit; });
}

// Axes 1 to 3 are translations and 4 to 6 the rotations about them, shown by the doubled letter:
// if label 1 is X, axis 4 reads XX.
std::string AxisLetters(int axis) {
    if (axis <= 3) return AxisLabels[axis];
    return AxisLabels[axis - 3] + AxisLabels[axis - 3];
}

void Refuse(const std::string& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation); }

// A box of the dialog. A shown box (one with a caption) is read as typed and refused by its
// caption, an empty one too (no window of the dialog says what an empty box would mean); a
// hidden one keeps what the settings file left in it, read by its leading number.
bool ReadInput(const std::string& text, const std::string& caption, double& value) {
    // The caption becomes the field name in a refusal: line breaks turn into blanks and the
    // trailing colon goes, so "Wheel Center Initial", a line break and "Z Displacement:" become
    // "Wheel Center Initial Z Displacement".
    std::string box = caption;
    for (size_t at = box.find("\r\n"); at != std::string::npos; at = box.find("\r\n")) box.replace(at, 2, " ");
    while (!box.empty() && (box.back() == ':' || box.back() == ' ')) box.pop_back();
    // An empty caption means the box is hidden. The user cannot correct it there, so the refusal
    // points to the settings file instead of a field.
    if (box.empty()) {
        try {
            value = Val(text);
            // Apply narrows the peaks and the wheel centre to float, so a number outside that
            // range has to be stopped here.
            if (FitsSingle(value)) return true;
        } catch (const KvError&) {
        }
        Refuse("The value " + modSafeFunctions::QuoteItem(text) + " kept in the settings file for this run is too large.");
        return false;
    }
    const BoxNumber typed = ReadBoxNumber(text, box, BoxField::Single, EmptyBox::Required);
    if (!typed.ok) Refuse(typed.message);
    // The value is assigned even when the text is refused; callers may use it only when the result
    // is true.
    value = typed.value;
    return typed.ok;
}

constexpr const char* kStepsMessage = "Number of Steps must be a whole number from 1 to 32767.";

// Cases and statements one Apply writes, to refuse a run that cannot fit the tables.
struct RunSize {
    long cases = 0;
    long statements = 0;
};

// Predicts what the writers will produce, so that Apply can refuse before it empties the tables.
// The statement count is cases times perCase, which is an upper bound for Custom: with several
// steps the intermediate cases carry the fixed components only.
RunSize SizeOfRun(const std::string& runType, int n, bool increment, int perCase, bool anyFix) {
    RunSize s;
    const long main = 2L * n + 1;
    if (runType == kRunCustom) {
        // A single-step Custom run is ramped in tenths, so one fixed load with increments gives 1
        // + 9 = 10 cases; with n = 4 it is 4 + 3 = 7. WriteCustomStatements uses the same rule.
        const long steps = n == 1 ? 10 : n;
        s.cases = n + ((increment && anyFix) ? steps - 1 : 0);
        s.statements = s.cases * perCase;
        return s;
    }
    long inter = 0;
    // Force runs have their intermediate steps whatever the increment setting, starting at -1,
    // hence n - 1. The displacement runs start at 0, hence n, and only when increments are wanted.
    if (IsForceRun(runType)) inter = n - 1;
    else if (increment) inter = n;
    s.cases = main + inter;
    s.statements = s.cases * perCase;
    return s;
}

// OpenLoads offers a point in this form and ApplyPointIndex turns the chosen entry back into a
// name, so the layout has to stay readable for PointNameFromCombo.
std::string PointComboEntry(int index) {
    const PointRecord& p = Points[index];
    return "   (" + p.Letter + ") " + p.Name;
}

float AxleWeight() {
    // Only the exact text "Front Suspension" selects value 7; any other position text takes value
    // 8.
    return ProjectHeader.PositionText == "Front Suspension" ? VehicleValues[7] : VehicleValues[8];
}

bool ReadBox(INI& ini, const std::string& section, const std::string& key) {
    // A missing key counts as unticked, and so does any number other than 1.
    return Val(ini.KeyGet(section, key, "0")) == 1;
}

// Entry j belongs to axis j + 1 in both lists, the order in which the writers number the axes.
// Loading and saving share the lists, so the keys cannot differ between them.
const std::array<const char*, 6> kCustomValueKeys{"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
const std::array<const char*, 6> kCustomFixKeys{"XFix", "YFix", "ZFix", "XXFix", "YYFix", "ZZFix"};

}  // namespace

// The aligning torque runs count as force runs too. Code that treats them differently, as
// InputCaptions does, has to test for them first.
bool IsForceRun(const std::string& runType) {
    return runType == kRunLatForcePar || runType == kRunLatForceOpp ||
           runType == kRunLongitudinal || runType == kRunAlignTorquePar ||
           runType == kRunAlignTorqueOpp;
}

// ---------------------------------------------------------------- statement writers

void WriteRideStatements(double initial, double upperStep, double lowerStep, int n,
                         bool increment) {
    const int left = VehicleKeyPoints[1], right = VehicleKeyPoints[3];
    const int vertical = modMCS::VerticalAxis(false);
    // Both steps are magnitudes, and the sign of i gives the direction. From 300 with a jounce
    // peak of 90, a rebound peak of 60 and n = 3, step -3 is 300 - 3 x 20 = 240 and step 3 is 300
    // + 3 x 30 = 390.
    auto value = [&](int i) { return initial + i * (i < 0 ? lowerStep : upperStep); };
    RunSteps(
        n, 0, increment,
        [&](CaseWriter& w, int i) {
            w.Statement(left, vertical, value(i), kLoadDisplacement);
            w.Statement(right, vertical, value(i), kLoadDisplacement);
        },
        [&](int i) { return AxisLabels[3] + " " + Fmt(value(i)); });
}

// Here upperStep is wheel travel, already converted from the angle by Apply, and lateral must not
// be zero. The two wheels move by equal amounts in opposite directions around the initial height.
void WriteRollStatements(double initial, double upperStep, double /*lowerStep*/, int n,
                         double lateral, bool increment) {
    const int left = VehicleKeyPoints[1], right = VehicleKeyPoints[3];
    const int vertical = modMCS::VerticalAxis(false);
    const bool degrees = modMCS::UpperCase(ModelUnits.AngleLabel) == "DEG";
    RunSteps(
        n, 0, increment,
        [&](CaseWriter& w, int i) {
            w.Statement(left, vertical, initial - i * upperStep, kLoadDisplacement);
            w.Statement(right, vertical, initial + i * upperStep, kLoadDisplacement);
        },
        [&](int i) {
            // Undoes the conversion in Apply. A 6 degree peak in 3 steps with a lateral distance
            // of 30 gives a travel of 2 / 57.3 x 30 = 1.047 for each step, which comes back here
            // as 2 degrees. The sign of lateral cancels out.
            const double a = degrees ? i * upperStep * kDegPerRad / lateral : i * upperStep / lateral;
            return Fmt(a) + " " + ModelUnits.AngleLabel;
        });
}

void WriteSteeringStatements(double initial, double upperStep, double /*lowerStep*/, int n,
                             bool recirculatingBall, bool increment) {
    // Below 1 when the model has no such component; Apply refuses that case beforehand, but the
    // writer copes with it for other callers.
    const int gear = modMCS::FindComponent(std::string(recirculatingBall ? "GEAR" : "RACK"));
    // Each step reports its own failure and the writer goes on; a missing gear component thus
    // leaves out only its own statements.
    auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const KvError& e) {
            ReportError(e.what(), "frmLoads", "WriteSteeringStatements", 0);
        }
    };
    step([&] {
        if (gear >= 1) Components[gear].Param(1) = 0;
    });
    const int wheel = modPoints::FindPointNumber("Wheel Center", kKeepText);
    const int wheelMirror = modPoints::TwinPointNumber(wheel);
    const int vertical = modMCS::VerticalAxis(false);
    const std::string unit = recirculatingBall ? ModelUnits.AngleLabel : ModelUnits.DistanceLabel;
    const std::string label = modMCS::LateralAxisLabel();
    RunSteps(
        n, 0, increment,
        [&](CaseWriter& w, int i) {
            const double v = i * upperStep;
            // The component's statement is guarded apart from the wheel centre statements, so a
            // failure here still leaves the two wheels held at their initial height in this case.
            step([&] {
                const ComponentRecord& c = Components[gear];
                // The statement addresses the component by its number, with its parameter 6 as the
                // axis. A recirculating ball angle is divided by 57.3, so 25 goes in as 0.436,
                // while the case name keeps 25; a rack displacement goes in unchanged.
                w.Statement(c.Number, CInt(c.Param(6)), recirculatingBall ? v / kDegPerRad : v,
                            kLoadComponentInput);
            });
            w.Statement(wheel, vertical, initial, kLoadDisplacement);
            w.Statement(wheelMirror, vertical, initial, kLoadDisplacement);
        },
        [&](int i) { return label + " " + Fmt(i * upperStep) + " " + unit; });
}

void WriteLatForceParStatements(double, double upperStep, double, int n) {
    WriteContactPatchPair(upperStep, n, modMCS::LateralAxis(false), 1.0,
                          modMCS::LateralAxisLabel(), ModelUnits.ForceLabel);
}

// Opposite means that the mirrored patch gets the negative value: 500 on one side is -500 on the
// other.
void WriteLatForceOppStatements(double, double upperStep, double, int n) {
    WriteContactPatchPair(upperStep, n, modMCS::LateralAxis(false), -1.0,
                          modMCS::LateralAxisLabel(), ModelUnits.ForceLabel);
}

void WriteLongitudinalStatements(double, double upperStep, double, int n) {
    WriteContactPatchPair(upperStep, n, modMCS::LongitudinalAxis(false), 1.0,
                          modMCS::LongitudinalAxisLabel(), ModelUnits.ForceLabel);
}

// Adding 3 to the vertical axis selects the moment about it, and the doubled axis label and the
// force-distance unit in the name match that.
void WriteAlignTorqueParStatements(double, double upperStep, double, int n) {
    WriteContactPatchPair(upperStep, n, modMCS::VerticalAxis(false) + 3, 1.0,
                          modMCS::VerticalAxisLabel() + modMCS::VerticalAxisLabel(),
                          ModelUnits.ForceLabel + ModelUnits.DistanceLabel);
}

void WriteAlignTorqueOppStatements(double, double upperStep, double, int n) {
    WriteContactPatchPair(upperStep, n, modMCS::VerticalAxis(false) + 3, -1.0,
                          modMCS::VerticalAxisLabel() + modMCS::VerticalAxisLabel(),
                          ModelUnits.ForceLabel + ModelUnits.DistanceLabel);
}

// Fixed components stay at full value through all main cases, while the others grow by equal
// parts. Example: Fz 1000 fixed, Fx 400 free, n = 4 and increments on. Three intermediate cases
// bring Fz to 250, 500 and 750, then four cases hold Fz at 1000 while Fx runs 100, 200, 300, 400.
void WriteCustomStatements(const std::array<double, 6>& values, const std::array<bool, 6>& fix,
                           bool symmetric, bool inPhase, bool increment, double /*upperStep*/,
                           int point, int n) {
    const double s = inPhase ? 1.0 : -1.0;
    const int steps = n == 1 ? 10 : n;
    bool anyFix = false;
    // The flags are looked at without their values, so a caller should clear the flag of a zero
    // component, as Apply does. Otherwise intermediate cases without any statement could be
    // written, which SizeOfRun has not counted.
    for (bool f : fix) anyFix = anyFix || f;
    const int mirror = modPoints::TwinPointNumber(point);

    CaseWriter w;
    auto pair = [&](int j, double value) {
        w.Statement(point, j, value, kLoadForce);
        // A fixed component acts with the same sign on both sides; the phase applies to the free
        // ones only.
        if (symmetric) w.Statement(mirror, j, fix[j - 1] ? value : value * s, kLoadForce);
    };
    if (increment && anyFix) {
        for (int k = 1; k <= steps - 1; ++k) {
            for (int j = 1; j <= 6; ++j) {
                const double v = values[j - 1];
                // With a single step the free components are ramped along with the fixed ones,
                // because no later main case would build them up.
                if (v != 0 && (fix[j - 1] || n == 1)) pair(j, v * k / steps);
            }
            w.Close(kIntermediate);
        }
    }
    for (int k = 1; k <= n; ++k) {
        std::string name;
        for (int j = 1; j <= 6; ++j) {
            const double v = values[j - 1];
            // A zero component gets neither a statement nor a part of the name, which is also how
            // Apply counts the statements of a case.
            if (v == 0) continue;
            const double value = fix[j - 1] ? v : k * (v / n);
            pair(j, value);
            name += AxisLetters(j) + " " + Fmt(value) + " " + ModelUnits.ForceLabel + " ";
        }
        w.Close(name);
    }
}

// ---------------------------------------------------------------- wheel constraint

void SetWheelConstraint(bool mode) {
    // Switches the constraint between tire contact patch and ground on or off, on both sides.
    // Switching it off removes the two assemblies but leaves the component in the model, ready to
    // be found again. Calling it twice with the same mode is harmless: existing assemblies are
    // overwritten and missing ones skipped.
    const std::string symName = std::string(kWheelConstraint) + kSymSuffix;
    if (!mode) {
        for (const std::string& name : {std::string(kWheelConstraint), symName}) {
            // Each name is looked up just before its own deletion, since removing the first
            // assembly can shift the index of the second.
            const int a = modMCS::FindAssembly(name);
            if (a >= 1) modCreateDelete::DeleteAssmStatement(a);
        }
        return;
    }
    int comp = modMCS::FindComponent(std::string(kWheelConstraint));
    if (comp < 1) {
        modCreateDelete::CreateCompStatement(kWheelConstraint, 0, 0, 100, 0, 0, 0,
                                             modMCS::NextComponentNumber(), 11, 0, kKeep);
        // The component is searched for again because its index is needed below; failing here is
        // better than building assemblies on a component that does not exist.
        comp = modMCS::FindComponent(std::string(kWheelConstraint));
        if (comp < 1) throw KvError("The component \"WHEEL CONSTRAINT\" could not be created.");
    }
    const int compNumber = Components[comp].Number;
    // The derived points include those looked up next, so they have to be created before the
    // numbers are fetched.
    modPoints::CreateDerivedPoints();
    const int tcp = modPoints::TireContactPatchNumber();
    const int tcpGround = modPoints::FindPointNumber(kTcpGround, kKeepText);
    auto write = [&](const std::string& name, int position, int connection) {
        const int a = modMCS::FindAssembly(name);
        // An existing assembly is replaced at its own index, so repeated force runs do not pile up
        // copies.
        modCreateDelete::CreateAssmStatement(name, compNumber, position, connection, kKeep, kKeep,
                                             0, "TP", a >= 1 ? a : kKeep);
    };
    write(kWheelConstraint, tcp, tcpGround);
    write(symName, modPoints::TwinPointNumber(tcp), modPoints::TwinPointNumber(tcpGround));
}

// ---------------------------------------------------------------- dialog inputs

std::array<std::string, 5> InputCaptions(const std::string& runType, bool recirculatingBall) {
    // The five captions belong, in order, to the upper peak, the lower peak, the wheel centre
    // height, a box that Apply does not read, and the number of steps. An empty caption marks a
    // hidden box, which changes how ReadInput treats its text.
    const std::string wheel = "Wheel Center Initial\r\n" + AxisLabels[3] + " Displacement:";
    const std::string halfCycle = "Number of Steps in Half Cycle:";
    if (runType == kRunRide)
        return {"Peak Displacement in Jounce:", "Peak Displacement in Rebound:", wheel, "", halfCycle};
    if (runType == kRunRoll) return {"Peak Roll Angle:", "", wheel, "", halfCycle};
    if (runType == kRunSteering)
        return {recirculatingBall ? "+ Peak Angle:" : "+ Peak Displacement:", "", wheel, "Initial Displacement",
                halfCycle};
    if (runType == kRunAlignTorquePar || runType == kRunAlignTorqueOpp)
        return {"Peak Align. Torque Applied:", "", "", "", halfCycle};
    if (IsForceRun(runType)) return {"Peak Force Applied:", "", "", "", halfCycle};
    if (runType == kRunCustom) return {"", "", "", "", "Number of Steps in Cycle:"};
    return {};
}

OpeningState OpenLoads() {
    // Must come first: LoadRunTypeInputs and the ride and roll writers take their points from
    // VehicleKeyPoints.
    modVehicle::FindVehicleKeyPoints();
    OpeningState s;
    const bool rack = modMCS::FindComponent(std::string("RACK")) >= 1;
    const bool gear = modMCS::FindComponent(std::string("GEAR")) >= 1;
    s.SteeringEnabled = rack || gear;
    // A rack takes precedence when the model has both components.
    s.RecirculatingBall = !rack && gear;
    const std::string& rt = CurrentRunType;
    // Steering is kept only if the model can steer; run types not named here, the force runs among
    // them, open as Ride.
    if (rt == kRunRoll || rt == kRunCustom || rt == kRunUserDefined) s.RunType = rt;
    else if (rt == kRunSteering && s.SteeringEnabled) s.RunType = kRunSteering;
    else s.RunType = kRunRide;
    // The element of the first statement is looked up as a point number, and without a match the
    // entry stays empty.
    if (LoadStatements.Count() >= 2) {
        const int p = modPoints::FindPointIndex(static_cast<int>(LoadStatements[1].ElementNumber));
        if (p >= 1) s.ApplyPoint = PointComboEntry(p);
    }
    s.TCPVerticalConstraint = modMCS::FindAssembly(std::string(kWheelConstraint)) >= 1;
    return s;
}

// Fills the boxes for in.RunType, with defaults for keys the settings file lacks. False means that
// the wheel centre is missing; by then the settings have already been copied into the inputs.
bool LoadRunTypeInputs(LoadInputs& in) {
    const std::string& rt = in.RunType;
    INI ini;
    if (rt == kRunRide || rt == kRunRoll || rt == kRunSteering) {
        in.Increment = ReadBox(ini, "Solution", "Increment");
        const char* upperKey = rt == kRunRide ? "Jounce" : rt == kRunRoll ? "PeakUpper" : "Left";
        const char* lowerKey = rt == kRunRide ? "Rebound" : rt == kRunRoll ? "PeakLower" : "Right";
        const char* upperDef = rt == kRunRide ? "90" : rt == kRunRoll ? "6" : "75";
        // The negative roll default does no harm, because Apply takes the magnitude of the lower
        // peak.
        const char* lowerDef = rt == kRunRide ? "90" : rt == kRunRoll ? "-6" : "75";
        in.PeakUpper = ini.KeyGet(rt, upperKey, upperDef);
        in.PeakLower = ini.KeyGet(rt, lowerKey, lowerDef);
        in.NumSteps = ini.KeyGet(rt, "NumSteps", "3");
    } else if (rt == kRunLatForcePar || rt == kRunLatForceOpp || rt == kRunLongitudinal) {
        in.Increment = false;
        in.NumSteps = ini.KeyGet(rt, "NumSteps", "3");
    } else if (rt == kRunAlignTorquePar || rt == kRunAlignTorqueOpp) {
        in.Increment = false;
        in.PeakUpper = ini.KeyGet(rt, "Peak Torque", "25");
        in.NumSteps = ini.KeyGet(rt, "NumSteps", "3");
    } else if (rt == kRunCustom) {
        in.Increment = ReadBox(ini, "Solution", "Increment");
        in.NumSteps = ini.KeyGet(rt, "NumSteps", "1");
        for (int j = 0; j < 6; ++j) in.Values[j] = ini.KeyGet(rt, kCustomValueKeys[j], "0");
        for (int j = 0; j < 6; ++j) in.Fix[j] = ReadBox(ini, rt, kCustomFixKeys[j]);
    } else {  // UserDefined: nothing is read and the wheel centre is not needed
        in.Increment = false;
        return true;
    }

    const int wc = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
    if (wc == -1) {
        MsgBox("Model not Complete.\r\nMissing Wheel Center", MsgButtons::OK);
        return false;
    }
    if (IsForceRun(rt)) {
        // The peak is proposed from the vehicle data and not read from the settings file: an axle
        // weight of 800 gives 800 x 3 / 8 = 300.
        if (rt == kRunLatForcePar || rt == kRunLatForceOpp || rt == kRunLongitudinal)
            in.PeakUpper = ShortestSingle(AxleWeight() * 3 / 8);
    } else {
        const int vertical = modMCS::VerticalAxis(false);
        // Apply reads the height back from this text, so a run starts from the coordinate rounded
        // to two decimals, unless the user types another one.
        in.WheelCenter = vertical >= 1 ? FormatNumber(Points[wc].Coord(vertical), "0.00") : "";
    }
    return true;
}

void SaveLoadSettings(const LoadInputs& in) {
    INI ini;
    const std::string& rt = in.RunType;
    // One increment setting is shared by all run types, while the other keys sit in a section
    // named after the run type. KeySave takes the value first and then section and key, unlike
    // KeyGet.
    ini.KeySave(in.Increment ? "1" : "0", "Solution", "Increment");
    if (rt == kRunRide) {
        ini.KeySave(in.PeakUpper, rt, "Jounce");
        ini.KeySave(in.PeakLower, rt, "Rebound");
        ini.KeySave(in.NumSteps, rt, "NumSteps");
    } else if (rt == kRunRoll) {
        ini.KeySave(in.PeakUpper, rt, "PeakUpper");
        ini.KeySave(in.PeakLower, rt, "PeakLower");
        ini.KeySave(in.NumSteps, rt, "NumSteps");
    } else if (rt == kRunSteering) {
        ini.KeySave(in.PeakUpper, rt, "Left");
        ini.KeySave(in.PeakLower, rt, "Right");
        ini.KeySave(in.NumSteps, rt, "NumSteps");
    } else if (rt == kRunCustom) {
        ini.KeySave(in.NumSteps, rt, "NumSteps");
        for (int j = 0; j < 6; ++j) {
            ini.KeySave(in.Values[j], rt, kCustomValueKeys[j]);
            ini.KeySave(in.Fix[j] ? "1" : "0", rt, kCustomFixKeys[j]);
        }
    } else if (IsForceRun(rt)) {
        ini.KeySave(in.NumSteps, rt, "NumSteps");
    }
}

// Returns -1 for an empty choice; Apply treats any result below 1 as no point.
int ApplyPointIndex(const LoadInputs& in) {
    const std::string name = modMCS::PointNameFromCombo(in.ApplyPoint);
    if (name.empty()) return -1;
    return modPoints::FindPointIndex(name);
}

// ---------------------------------------------------------------- Apply

bool Apply(LoadInputs& in) {
    // Returns true only when the run has been applied. A refusal before the tables are reset
    // leaves the previous load cases as they were.
    const std::string rt = in.RunType;
    try {
        // A user-defined run keeps the cases already in the tables; only the run type, the
        // settings and the applied flag change.
        if (rt == kRunUserDefined) {
            CurrentRunType = kRunUserDefined;
            SaveLoadSettings(in);
            LoadsApplied = true;
            return true;
        }
        const bool known = rt == kRunRide || rt == kRunRoll || rt == kRunSteering ||
                           rt == kRunCustom || IsForceRun(rt);
        if (!known) {
            Refuse("Unknown run type: " + rt);
            return false;
        }

        // Everything is read and checked before the user's load cases are touched.
        const std::array<std::string, 5> caption = InputCaptions(rt, in.RecirculatingBall);
        double upper = 0, lower = 0, steps = 0;
        if (!ReadInput(in.PeakUpper, caption[0], upper) || !ReadInput(in.PeakLower, caption[1], lower) ||
            !ReadInput(in.NumSteps, caption[4], steps))
            return false;
        // The range is tested before CInt so that the conversion cannot overflow. Written as a
        // negated comparison, the test also rejects a value that is not a number.
        if (!(std::fabs(steps) < 32767.5)) {
            Refuse(kStepsMessage);
            return false;
        }
        const int n = CInt(steps);
        if (n < 1) {
            Refuse(kStepsMessage);
            return false;
        }
        const float upperS = static_cast<float>(upper);
        const float lowerS = std::fabs(static_cast<float>(lower));
        // Peaks are divided by the steps of half a cycle: a peak of 90 with n = 3 gives steps of
        // 30. The test above keeps n from being zero.
        double upperStep = static_cast<double>(upperS) / n;
        double lowerStep = static_cast<double>(lowerS) / n;

        const bool wheelRun = rt == kRunRide || rt == kRunRoll || rt == kRunSteering;
        float initial = 0;
        if (wheelRun) {
            double v = 0;
            if (!ReadInput(in.WheelCenter, caption[2], v)) return false;
            initial = static_cast<float>(v);
        }

        float lateral = 0;
        if (rt == kRunRoll) {
            const int wc = modPoints::FindPointIndex(std::string("WHEEL CENTER"));
            const int axis = modMCS::LateralAxis(false);
            // Stays zero when the point or the axis is not found, so the refusal below covers
            // those cases as well as a wheel centre on the centre plane. WriteRollStatements
            // divides by this value.
            if (wc >= 1 && axis >= 1) lateral = static_cast<float>(Points[wc].Coord(axis));
            if (lateral == 0) {
                Refuse("A Roll run needs the point \"WHEEL CENTER\" off the vehicle centre "
                       "plane, to turn the roll angle into wheel travel.");
                return false;
            }
        }

        if (rt == kRunSteering) {
            const char* gear = in.RecirculatingBall ? "GEAR" : "RACK";
            if (modMCS::FindComponent(std::string(gear)) < 1) {
                Refuse(std::string("No ") + gear + " component defined in the model for " +
                       (in.RecirculatingBall ? "a Recirculating Ball" : "a Rack and Pinion") +
                       " steering run.");
                return false;
            }
        }

        std::array<double, 6> values{};
        int applyPoint = 0;
        if (rt == kRunCustom) {
            for (int j = 0; j < 6; ++j)
                if (!ReadInput(in.Values[j], AxisLetters(j + 1), values[j])) return false;
            const int p = ApplyPointIndex(in);
            if (p < 1) {
                Refuse("Apply Point Required.");
                return false;
            }
            // Nothing to apply would write no case at all.
            if (std::all_of(values.begin(), values.end(), [](double v) { return v == 0; })) {
                Refuse("All six custom loads are zero: enter at least one force or moment to apply.");
                return false;
            }
            applyPoint = Points[p].PointNumber;
        }

        bool anyFix = false;
        // Two statements stand for the left and right side, and steering adds one for the
        // component input. A Custom case needs one for each non-zero component, or two when
        // symmetrical, so Fx and Fz on both sides make four.
        int perCase = 2;
        if (rt == kRunSteering) perCase = 3;
        if (rt == kRunCustom) {
            perCase = 0;
            for (int j = 0; j < 6; ++j) {
                if (values[j] != 0) perCase += in.Symmetrical ? 2 : 1;
                if (values[j] != 0 && in.Fix[j]) anyFix = true;
            }
        }
        const RunSize size = SizeOfRun(rt, n, in.Increment, perCase, anyFix);
        // Statements usually hit the limit first. A ride without increments fits with 8191 steps,
        // giving 16383 cases and 32766 statements, but not with 8192, which needs 32770
        // statements.
        if (size.cases > kMaxTableCount || size.statements > kMaxTableCount) {
            Refuse("Too many steps: this run would need " + std::to_string(size.cases) +
                   " load cases and " + std::to_string(size.statements) +
                   " load statements; at most 32767 of each are possible.");
            return false;
        }

        // Validated: replace the cases.
        LoadCases.Reset();
        // The previous run is gone from here on, so any new check that can refuse the input
        // belongs above this point.
        LoadStatements.Reset();
        if (rt == kRunRide) {
            WriteRideStatements(initial, upperStep, lowerStep, n, in.Increment);
            CurrentRunType = kRunRide;
            SetWheelConstraint(false);
        } else if (rt == kRunRoll) {
            const bool degrees = modMCS::UpperCase(ModelUnits.AngleLabel) == "DEG";
            // Angle to wheel travel, using the small-angle form angle x lateral distance; a label
            // other than DEG is taken as radians.
            upperStep = (degrees ? upperStep / kDegPerRad : upperStep) * lateral;
            lowerStep = (degrees ? lowerStep / kDegPerRad : lowerStep) * lateral;
            WriteRollStatements(initial, upperStep, lowerStep, n, lateral, in.Increment);
            CurrentRunType = kRunRoll;
            SetWheelConstraint(false);
        } else if (rt == kRunSteering) {
            WriteSteeringStatements(initial, upperStep, lowerStep, n, in.RecirculatingBall,
                                    in.Increment);
            CurrentRunType = kRunSteering;
            SetWheelConstraint(false);
        } else if (IsForceRun(rt)) {
            SetWheelConstraint(true);  // also creates the contact patch points the writers need
            if (rt == kRunLatForcePar) WriteLatForceParStatements(initial, upperStep, lowerStep, n);
            else if (rt == kRunLatForceOpp) WriteLatForceOppStatements(initial, upperStep, lowerStep, n);
            else if (rt == kRunLongitudinal) WriteLongitudinalStatements(initial, upperStep, lowerStep, n);
            else if (rt == kRunAlignTorquePar) WriteAlignTorqueParStatements(initial, upperStep, lowerStep, n);
            else WriteAlignTorqueOppStatements(initial, upperStep, lowerStep, n);
            CurrentRunType = rt;
        } else {  // Custom
            CustomFixedCount = 0;
            for (int j = 0; j < 6; ++j) {
                // Clearing the flag of a zero component keeps the writer's view of the fixed loads
                // equal to the one the size check used.
                if (values[j] == 0) in.Fix[j] = false;
                else ++CustomFixedCount;
            }
            WriteCustomStatements(values, in.Fix, in.Symmetrical, in.InPhase, in.Increment,
                                  upperStep, applyPoint, n);
            CurrentRunType = kRunCustom;
            SetWheelConstraint(in.TCPVerticalConstraint);
        }
        // Saving follows the writers, so a run that failed with an exception does not reach the
        // settings file, and the flags cleared above are stored as cleared.
        SaveLoadSettings(in);
        LoadsApplied = true;
        return true;
    } catch (const KvError& e) {
        ReportError(e.what(), "frmLoads", "cmdApply_Click", 0);
        return false;
    }
}

}  // namespace modLoadCases
