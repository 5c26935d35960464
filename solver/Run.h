#pragma once
// The solve run: checks and prepares the model, sizes the result tables, binds the statements
// of every load case into CaseLoads and hands the cases one by one to the case driver
// (Module2::cansgo). The solve window runs it through SolveModel; so do the headless driver and
// the design-goal solver. The window takes part through RunHooks; messages go through MsgBox.
//
// Whatever way a run that got past its checks ends (every case solved, a failure, a stop, an
// error raised inside it), the point table is back at the design position and every component
// parameter a case input changed is back at its design value; the result tables keep what the
// cases filed. ModelSolved is cleared when the result tables are sized and set only when every
// case completed.
#include <string>

namespace modRun {

// What the run needs of the solve window. The defaults are those of a window nobody looks at:
// "SDFs" checked, "Status" clear, the caption "Run", and nothing drawn.
class RunHooks {
public:
    virtual ~RunHooks() = default;
    // chkSDFs and chkStatus as the run starts. During the run chkStatus_Click sets
    // ShowConvergence (solver/SolverState.h) itself.
    virtual bool SdfsChecked() { return true; }
    virtual bool StatusChecked() { return false; }
    // cmdRun's caption: cmdRun_Click reads it, and the run sets it to "Stop" once under way.
    virtual std::string RunCaption() { return "Run"; }
    virtual void SetRunCaption(const std::string& /*caption*/) {}
    // Line `line` (1 = the first load case) of lstRunCases becomes text and is selected.
    virtual void MarkCase(int /*line*/, const std::string& /*text*/) {}
    // Lets the window's events run; the run calls it once per case (the iteration yields
    // through Prompt().DoEvents()). A stop pressed meanwhile comes back through RequestStop.
    virtual void DoEvents();
    // The convergence chart, while ShowConvergence is on: emptied to one row at the start of
    // every case, then one point per iteration with the iteration's largest residual (the chart
    // plots its base-10 logarithm; a residual of 0 adds the row without a value).
    virtual void ResetChart() {}
    virtual void AddChartPoint(int /*row*/, double /*residual*/) {}
    // Unloads the window: after a refused run, and for a component-input statement that names no
    // component. The run sets StopSolution itself, as unloading the window does.
    virtual void Unload() {}
};

enum class RunOutcome {
    StopRequested,  // cmdRun_Click while a run is under way: the stop request only
    Refused,        // a check refused the model; nothing was solved
    Completed,      // every case was solved; ModelSolved is set
    Stopped,        // ended with "Solution Stopped" (a stop, or a case that ended without a solution)
    Failed,         // a case failed ("Solution Failed", a fault or an error) and the run ended
};

// The solve window's SolveModel: StopSolution = false, then cmdRun_Click. An error raised
// during the run (outside the case driver, which reports its own) propagates to the caller,
// after the model has been put back.
RunOutcome SolveModel(RunHooks& hooks);

// SolveModel for a command of the user's: an error the run raises does not reach the caller
// (the window's event loop) but is shown through the prompt, naming object as the procedure's
// owner, and the outcome is Failed. The model is put back as on every way out of a run.
RunOutcome SolveModelReporting(RunHooks& hooks, const std::string& object);

// The run command. Locates the vehicle key points first, at every click; then, when the
// caption upper-cased is not "RUN", only the stop request (RequestStop); otherwise the run.
RunOutcome cmdRun_Click(RunHooks& hooks);

// The stop request: StopSolution = true and LoadsApplied = false. The run ends at the
// iteration's next poll or after the current case, with "Solution Stopped".
void RequestStop();

// The line the window lists for load case j when it loads: two blanks and the case name.
std::string CaseListLine(int j);

// ---- Steps of the run, public for the window and the tests ----

// 1 when the first four characters of the position text are "Fron", 2 for "Rear", else 3
// (letter case counts).
int SuspensionEndOf(const std::string& positionText);

// VehicleToModelAxis and ModelToVehicleAxis from AxisMatrix.
void BuildAxisMaps();

// The key-point check (only when SdfWanted is 1): false after the message "Key Vehicle Point
// Not Found." naming every missing key point and "Check the Point Names". Either way it then
// fills the run arrays of the points and assemblies (SizeRunArrays) and SpringDamperPoints.
bool CheckKeyPoints();

// SpringDamperPoints found by point name; WheelCenter keeps its value when no point is named so.
void FindSpringDamperPoints();

// Everything taken from the model file that the solve would use as an index, checked before the
// first case: the element data of the assemblies (Module2::ValidateElementData), every point an
// assembly names (and a link of Length 0 between points apart, a tube beam without length), the kind,
// point and axis of every statement of the run's cases but the component inputs, and every
// moving body that nothing holds (UnjoinedBodies, solver/BodyLinks.h). "" when all is well,
// else one message listing every fault (shown with the title "Model Errors").
std::string ValidateRunData();

}  // namespace modRun
