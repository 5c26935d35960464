// The solve run of the solve window, without the window.
#include "solver/Run.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "app/modMCSLookups.h"
#include "app/modMath.h"
#include "app/modMCSPending.h"
#include "app/modPointsDerived.h"
#include "app/modVehicle.h"
#include "sdf/modNewSdfs.h"
#include "solver/BodyLinks.h"
#include "solver/CaseDriver.h"
#include "solver/Elements.h"
#include "solver/LoadCases.h"
#include "solver/Module2Iteration.h"
#include "solver/PrepState.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"

namespace modRun {

namespace {

constexpr const char* kCrLf = "\r\n";

// The hooks of the run under way, for the chart callbacks of the iteration and the case driver.
RunHooks* ActiveHooks = nullptr;

void ChartPoint(int row, double value) {
    if (ActiveHooks) ActiveHooks->AddChartPoint(row, value);
}
void ChartReset() {
    if (ActiveHooks) ActiveHooks->ResetChart();
}

// A number as the standard number-to-text conversion gives it: a blank for the sign of a
// number that is not negative.
std::string NumberText(int n) {
    std::string text(n < 0 ? "" : " ");
    text += std::to_string(n);
    return text;
}

// Puts the model back on every way out of a run: the design point coordinates (once the first
// case has taken them) and every first parameter a case input changed. Also connects the
// window's chart for the duration of the run.
class RunGuard {
public:
    explicit RunGuard(RunHooks& hooks) : previousHooks_(ActiveHooks) {
        ActiveHooks = &hooks;
        previousPoint_ = Module2::InstallConvergenceChart(ChartPoint);
        previousReset_ = Module2::InstallConvergenceChartReset(ChartReset);
        DesignPointPositions.Size(0);  // not yet taken by this run
    }
    ~RunGuard() {
        try {
            Restore();
        } catch (...) {
        }
        Module2::InstallConvergenceChart(previousPoint_);
        Module2::InstallConvergenceChartReset(previousReset_);
        ActiveHooks = previousHooks_;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    // Keeps P1 of component c as it is now, the first time the run touches it.
    void SaveP1(int c) {
        for (const auto& s : savedP1_)
            if (s.first == c) return;
        savedP1_.emplace_back(c, Components[c].Param(1));
    }
    void Restore() {
        const int np = Points.Count();
        if (DesignPointPositions.Count() == np) {
            for (int p = 1; p <= np; ++p)
                for (int k = 1; k <= 3; ++k) Points[p].Coord(k) = DesignPointPositions[p][k];
        }
        for (const auto& s : savedP1_)
            if (Components.Valid(s.first)) Components[s.first].Param(1) = s.second;
    }

private:
    RunHooks* previousHooks_;
    Module2::ConvergenceChartSink previousPoint_ = nullptr;
    Module2::ConvergenceChartReset previousReset_ = nullptr;
    std::vector<std::pair<int, double>> savedP1_;
};

RunOutcome Refuse(RunHooks& hooks) {
    hooks.Unload();
    StopSolution = true;
    return RunOutcome::Refused;
}

// Binds the statements of case j, in table order, into CaseLoads (sized for them). A component
// input writes its value into the component's P1 (kept by the guard) and ComponentInputValue,
// and takes no CaseLoads entry.
void BindCase(int j, RunHooks& hooks, RunGuard& guard) {
    int k = 0;
    for (const LoadStatementRecord& s : LoadStatements) {
        if (s.CaseNumber != j) continue;
        if (s.Kind == kLoadComponentInput) {
            --CaseLoads.Count;
            const int c = modMCS::FindComponent(static_cast<int>(s.ElementNumber));
            if (c == -1) {
                MsgBox("No Element match for load element# " + NumberText(s.ElementNumber));
                hooks.Unload();
                StopSolution = true;  // the run ends after this case, as stopped
                continue;
            }
            guard.SaveP1(c);
            ComponentRecord& comp = Components[c];
            comp.Param(1) = s.Value;
            ComponentInputValue = static_cast<float>(s.Value);
            if (comp.Param(6) > 3.0) ComponentInputValue = static_cast<float>(ComponentInputValue * 57.29578);
            continue;
        }
        // ValidateRunData has checked the point and the axis of every such statement.
        ++k;
        IndexTriple& m = CaseLoads.Map[k];
        m[1] = s.Kind == kLoadDisplacement ? 1 : 0;
        m[2] = static_cast<int16_t>(Module1::FindPnt(s.ElementNumber));
        m[3] = s.Axis;
        if (s.Kind == kLoadDisplacement)
            CaseLoads.Targets[k] = s.Value;
        else
            CaseLoads.Forces[k] = s.Value;
    }
}

// One line per assembly point that is not in the model, and per fixed-length link whose length
// is 0 while its points are apart (the link would pull its ends together), or tube beam whose
// ends coincide (it has no length): "<assembly> (component <name>): ...".
std::string AssemblyPointFaults() {
    static const char* const kBox[4] = {"First Point", "Second Point", "Third Point", "Fourth Point"};
    std::string lines;
    for (const AssemblyRecord& a : Assemblies) {
        const int c = modMCS::FindComponent(static_cast<int>(a.Component));
        const int type = c >= 1 ? Components[c].ComponentType : 0;
        const std::string head =
            std::string(kCrLf) + a.Name + (c >= 1 ? " (component " + Components[c].Name + ")" : std::string()) + ": ";
        const int numbers[4] = {a.Position, a.Connection, a.Reference1, a.Reference2};
        // A line or beam takes its plane from Reference1 only, so a twin's Reference2 is not read.
        const bool secondUnused = (type == kCompSpringDamper || type == kCompTubeBeam) &&
                                  a.Name.find("(SYM)") != std::string::npos;
        int index[2] = {0, 0};
        for (int k = 0; k < 4; ++k) {
            if (k >= 2 && (numbers[k] == 0 || (k == 3 && secondUnused))) continue;
            const int p = Module1::FindPnt(numbers[k]);
            if (k < 2) index[k] = p;
            if (p < 1)
                lines += head + "its " + kBox[k] + " " + std::to_string(numbers[k]) + " is not in the model";
        }
        if (index[0] < 1 || index[1] < 1) continue;
        const double apart = modMath::PointDistance(index[0], index[1]);
        if (type == kCompFixedLink && Components[c].Param(1) == 0.0 && apart > 0.0)
            lines += head + "the link's Length (P1) is 0, but its points " + Points[index[0]].Name + " and " +
                     Points[index[1]].Name + " are " + FormatNumber(apart, "0.000") +
                     " apart: enter the length the link holds them at";
        if (type == kCompTubeBeam && apart == 0.0)
            lines += head + "its points " + Points[index[0]].Name + " and " + Points[index[1]].Name +
                     " coincide, so the beam has no length";
    }
    return lines;
}

}  // namespace

void RunHooks::DoEvents() { Prompt().DoEvents(); }

void RequestStop() {
    StopSolution = true;
    LoadsApplied = false;
}

std::string CaseListLine(int j) { return "  " + LoadCases[j]; }

int SuspensionEndOf(const std::string& positionText) {
    const std::string head = positionText.substr(0, 4);
    if (head == "Fron") return 1;
    if (head == "Rear") return 2;
    return 3;
}

void BuildAxisMaps() {
    for (int i = 1; i <= 6; ++i) VehicleToModelAxis[i] = ModelToVehicleAxis[i] = 0;
    for (int j = 1; j <= 3; ++j) {
        for (int k = 1; k <= 3; ++k) {
            const auto set = [&](FixedArray<int16_t, 1, 6>& map, float entry) {
                if (entry > 0) {
                    map[j] = static_cast<int16_t>(k);
                    map[j + 3] = static_cast<int16_t>(k + 3);
                } else if (entry < 0) {
                    map[j] = static_cast<int16_t>(-k);
                    map[j + 3] = static_cast<int16_t>(-k - 3);
                }
            };
            set(VehicleToModelAxis, AxisMatrix(j, k));
            set(ModelToVehicleAxis, AxisMatrix(k, j));
        }
    }
}

void FindSpringDamperPoints() {
    SpringDamperPointsType& s = SpringDamperPoints;
    s.SpringTop = s.SpringBottom = s.DamperTop = s.DamperBottom = s.ReferencePoint = 0;
    const int np = Points.Count();
    for (int i = 1; i <= np; ++i) {
        const std::string name = modMCS::UpperCase(modMCS::TrimBlanks(Points[i].Name));
        const auto index = static_cast<int16_t>(i);
        if (name == "SPRING TOP(GND)" || name == "SPRING TOP")
            s.SpringTop = index;
        else if (name == "SPRING BOTTOM")
            s.SpringBottom = index;
        else if (name == "DAMPER TOP" || name == "DAMPER TOP(GND)" || name == "UPPER STRUT MOUNT" ||
                 name == "UPPER STRUT MOUNT(GND)")
            s.DamperTop = index;
        else if (name == "DAMPER BOTTOM")
            s.DamperBottom = index;
        else if (name == "REFERENCE POINT")
            s.ReferencePoint = index;
        else if (name == "WHEEL CENTER")
            s.WheelCenter = index;
    }
}

bool CheckKeyPoints() {
    bool ok = true;
    if (SdfWanted == 1) {
        static const char* const kSlotNames[9] = {
            "SPINDLE REFERENCE", "WHEEL CENTER", "SPINDLE REFERENCE", "WHEEL CENTER",
            "UPPER BALL JOINT or UPPER STRUT MOUNT", "LOWER BALL JOINT",
            "UPPER BALL JOINT or UPPER STRUT MOUNT", "LOWER BALL JOINT", "RACK CENTER"};
        std::string missing;
        for (int s = 0; s <= 8; ++s)
            if (VehicleKeyPoints[static_cast<size_t>(s)] == -1) missing += std::string(kCrLf) + kSlotNames[s];
        if (!missing.empty()) {
            MsgBox("Key Vehicle Point Not Found." + missing + kCrLf + "Check the Point Names");
            ok = false;
        }
    }
    SizeRunArrays();
    FindSpringDamperPoints();
    return ok;
}

std::string ValidateRunData() {
    std::string message = Module2::ValidateElementData();
    // An assembly's missing point would be read as a row of the point table.
    const std::string points = AssemblyPointFaults();
    if (!points.empty()) message += (message.empty() ? "Check the following Assembly(s)" : "") + points;
    std::string lines;
    const int cases = LoadCases.Count();
    for (const LoadStatementRecord& s : LoadStatements) {
        if (s.CaseNumber < 1 || s.CaseNumber > cases || s.Kind == kLoadComponentInput) continue;
        const std::string head = std::string(kCrLf) + "Load case " + std::to_string(s.CaseNumber) + " (" +
                                 modMCS::TrimBlanks(LoadCases[s.CaseNumber]) + "): ";
        if (s.Kind != kLoadForce && s.Kind != kLoadDisplacement)
            lines += head + "kind " + std::to_string(s.Kind) + " is not a force (0), a displacement (1) or a component input (2)";
        if (Module1::FindPnt(s.ElementNumber) < 1)
            lines += head + "point " + std::to_string(s.ElementNumber) + " is not in the model";
        if (s.Axis < 1 || s.Axis > 6) lines += head + "axis " + std::to_string(s.Axis) + " is not 1 to 6";
    }
    if (!lines.empty()) {
        if (!message.empty()) message += kCrLf;
        message += "Check the following Load Statement(s)" + lines;
    }
    // A body that nothing holds gives the iteration no solution: say which, before it starts.
    const std::string loose = UnjoinedBodies();
    if (!loose.empty()) {
        if (!message.empty()) message += kCrLf;
        message += loose;
    }
    return message;
}

RunOutcome SolveModel(RunHooks& hooks) {
    StopSolution = false;
    return cmdRun_Click(hooks);
}

RunOutcome SolveModelReporting(RunHooks& hooks, const std::string& object) {
    try {
        return SolveModel(hooks);
    } catch (const std::bad_alloc&) {
        ReportError("Out of memory", object, "SolveModel", 0);
    } catch (const std::exception& e) {
        ReportError(e.what(), object, "SolveModel", 0);
    }
    ModelSolved = false;
    return RunOutcome::Failed;
}

RunOutcome cmdRun_Click(RunHooks& hooks) {
    modVehicle::FindVehicleKeyPoints();
    if (modMCS::UpperCase(hooks.RunCaption()) != "RUN") {
        RequestStop();
        return RunOutcome::StopRequested;
    }
    hooks.SetRunCaption("Stop");
    StopSolution = false;
    RunGuard guard(hooks);
    modMCS::UpdateTieRodLength();

    if (CurrentRunType == modLoadCases::kRunSteering) {
        int rack = modMCS::FindComponent(std::string("RACK"));
        if (rack == -1) rack = modMCS::FindComponent(std::string("GEAR"));
        if (rack == -1) {
            MsgBox("No Rack/Gear defined in the model");
            return Refuse(hooks);
        }
        guard.SaveP1(rack);
    }

    modPoints::CreateDerivedPoints();
    modVehicle::PlaceSpindleReference();
    if (!Module1::Cleanoffs()) return Refuse(hooks);
    // The derived points may have just been created: locate the key points among them.
    modVehicle::FindVehicleKeyPoints();

    if (Points.Count() < 2) {
        MsgBox("No Points defined in the model");
        return Refuse(hooks);
    }
    if (Assemblies.Count() < 2) {
        MsgBox("No Assemblies defined in the model");
        return Refuse(hooks);
    }
    SizeSolverRunArrays(Bodies.Count(), Assemblies.Count());
    const int cases = LoadCases.Count();
    // One case solves: the factors formed between neighbouring cases are then not defined.
    if (cases < 1) {
        MsgBox("No Load case statements have been defined");
        return Refuse(hooks);
    }
    SizeResultTables(cases);
    ModelSolved = false;  // the results of an earlier run are gone

    SdfWanted = hooks.SdfsChecked() ? 1 : 0;
    ShowConvergence = hooks.StatusChecked();
    SuspensionEnd = static_cast<int16_t>(SuspensionEndOf(ProjectHeader.PositionText));
    BuildAxisMaps();
    if (!CheckKeyPoints()) return Refuse(hooks);

    // Indexes from the model file are checked here, so no case starts on data that would make
    // the solve read outside a table.
    const std::string faults = ValidateRunData();
    if (!faults.empty()) {
        MsgBox(faults, MsgButtons::OK, MsgIcon::Exclamation, "Model Errors");
        return Refuse(hooks);
    }
    modNewSdfs::CalculateInitialValues();  // design reference values of the additional SDFs

    bool completed = true;
    bool failed = false;  // a case ended without a solution, not by a stop
    for (int j = 1; j <= cases; ++j) {
        CurrentLoadCase = static_cast<int16_t>(j);
        ComponentInputValue = 0.0f;
        int n = 0;
        for (const LoadStatementRecord& s : LoadStatements)
            if (s.CaseNumber == j) ++n;
        SizeCaseLoads(n);
        hooks.MarkCase(j, "->" + LoadCases[j]);
        hooks.DoEvents();
        BindCase(j, hooks, guard);

        const bool wentThrough = Module2::cansgo();
        if (SolveAbortCode > 0 || (!wentThrough && !StopSolution)) failed = true;
        if (!wentThrough || (SolveAbortCode == 0 && StopSolution)) {
            SolveAbortCode = -99;
            completed = false;
            break;
        }
        if (SolveAbortCode != 0) {
            completed = false;
            break;
        }
    }

    if (completed) ModelSolved = true;
    if (SolveAbortCode == -99) {
        MsgBox("Solution Stopped");
        DesignStopRequested = true;
    }
    guard.Restore();
    if (completed) return RunOutcome::Completed;
    return failed ? RunOutcome::Failed : RunOutcome::Stopped;
}

}  // namespace modRun
