// The modified-Newton equilibrium iteration of one load case, and what is done when it does not
// end in the equilibrium the case's load leads to from its start: full Newton steps (a fresh
// Jacobian at every step), and the load applied in increments, which also tell an equilibrium the
// load reaches from one the suspension would snap through to.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/modMCSLookups.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "solver/Elements.h"
#include "solver/Module2Iteration.h"
#include "solver/ResultTables.h"

namespace Module2 {

namespace {

ConvergenceChartSink Chart = nullptr;

constexpr double kStartError = 1e33;
constexpr double kRestartError = 1e20;
constexpr double kConverged = 0.001;
constexpr int kRefreshLimit = 25;
// The share of a level's load change the first increment applies, and the smallest increment.
constexpr double kFirstIncrement = 0.25;
constexpr double kSmallestIncrement = 1.0 / 4096;
// Two solutions whose bodies differ by less than this share of the step limits are one
// equilibrium.
constexpr double kSameEquilibrium = 0.01;
// A solution lies where a Newton step leads when it is off the step's linear prediction by at
// most the step limits, and by at most this share of the step itself (or, whatever the step, by
// a hundredth of the limits).
constexpr double kNearShare = 0.5;
constexpr double kNearAlways = 0.01;
// Budgets, in Jacobians: the full Newton steps from the start (and from where the increments
// stopped), those of one increment, and all the increments of a case together.
constexpr int kFullNewtonSteps = 25;
constexpr int kIncrementSteps = 8;
constexpr int kIncrementJacobians = 200;
// All attempts at one case evaluate at most this many times SolverSettings.MaxIterations.
constexpr int kCaseBudget = 5;

enum class Attempt {
    Converged,
    Failed,  // no equilibrium reached this way; another way may reach one
    Ended,   // stopped by the user, or a fault that every way meets (SolveAbortCode says which)
};

int JacobianCount = 0;  // Jacobians taken in the case

// The unknowns of the case: the bodies' positions, the assemblies' loads (their unknowns among
// them) and the case's load values (its reactions among them).
struct UnknownState {
    std::vector<Values6> bodies;
    std::vector<AssemblyLoads> assemblies;
    std::vector<double> forces;

    // Sized for the case (storage kept from case to case, so a run allocates it once).
    void Size() {
        bodies.resize(static_cast<size_t>(Bodies.Count()));
        assemblies.resize(static_cast<size_t>(Assemblies.Count()));
        forces.resize(static_cast<size_t>(CaseLoads.Count));
    }
    void Take() {
        Size();
        const int nb = Bodies.Count(), na = Assemblies.Count();
        for (int b = 1; b <= nb; ++b) bodies[static_cast<size_t>(b - 1)] = BodyPositions[b];
        for (int a = 1; a <= na; ++a) assemblies[static_cast<size_t>(a - 1)] = AssemblyForcesLocal[a];
        for (int i = 1; i <= CaseLoads.Count; ++i) forces[static_cast<size_t>(i - 1)] = CaseLoads.Forces[i];
    }
    void Put() const {
        for (size_t b = 0; b < bodies.size(); ++b) BodyPositions[static_cast<int>(b) + 1] = bodies[b];
        for (size_t a = 0; a < assemblies.size(); ++a) AssemblyForcesLocal[static_cast<int>(a) + 1] = assemblies[a];
        for (size_t i = 0; i < forces.size(); ++i) CaseLoads.Forces[static_cast<int>(i) + 1] = forces[i];
    }
    double Body(int n) const {
        const IndexTriple& m = UnknownMap[n];
        return bodies.at(static_cast<size_t>(m[1] - 1))[m[2]];
    }
};

double StepLimit(int n) {
    return UnknownMap[n][2] <= 3 ? SolverSettings.MaxTranslationStep : SolverSettings.MaxRotationStep;
}

// How far the bodies are now from those of state s moved by step (body unknowns of NewtonStep's
// numbering; none when empty), in step limits.
double DistanceFrom(const UnknownState& s, const std::vector<double>& step = {}) {
    double worst = 0;
    for (int n = 1; n <= AssemblyUnknownBase; ++n) {
        const double moved = BodyPositions[UnknownMap[n][1]][UnknownMap[n][2]] - s.Body(n);
        const double predicted = step.empty() ? 0.0 : step[static_cast<size_t>(n)];
        worst = std::max(worst, std::fabs(moved - predicted) / StepLimit(n));
    }
    return worst;
}

void CopyStep(std::vector<double>& to) {
    to.resize(static_cast<size_t>(UnknownCount) + 1);
    for (int n = 1; n <= UnknownCount; ++n) to[static_cast<size_t>(n)] = NewtonStep[n];
}

// Where an attempt started and its first Newton step from there (a fresh Jacobian's full step,
// before the step limits): the linear prediction of where the load change leads. The residuals
// there are the load change itself, seen from the start.
struct Prediction {
    UnknownState start;
    std::vector<double> step, residuals;
    bool taken = false;
    int sign = 0;  // of the determinant of the Jacobian the first step was taken with

    void Size() {
        start.Size();
        step.resize(static_cast<size_t>(UnknownCount) + 1);
        residuals.resize(static_cast<size_t>(UnknownCount) + 1);
    }
    void Begin() {
        start.Take();
        taken = false;
    }
    void Record() {
        if (taken) return;
        taken = true;
        sign = InvertedSign;
        CopyStep(step);
        for (int n = 1; n <= UnknownCount; ++n) residuals[static_cast<size_t>(n)] = Residuals[n];
    }
    // How far the bodies are now from the prediction, in step limits: above 1, the solution
    // has left the neighbourhood of the start that the load change accounts for.
    double Departure() const {
        if (!taken) return DistanceFrom(start);
        return DistanceFrom(start, step);
    }
};

// The working copies of the attempts at one case.
struct Scratch {
    Prediction first, retry, level;
    UnknownState ended, found, checked, reached, before;
    std::vector<double> pathPoints, pointsBefore, foundPoints, here, mean, forces;
    void Size() {
        first.Size();
        retry.Size();
        level.Size();
        for (UnknownState* s : {&ended, &found, &checked, &reached, &before}) s->Size();
        for (std::vector<double>* v : {&here, &mean}) v->resize(static_cast<size_t>(UnknownCount) + 1);
        forces.resize(static_cast<size_t>(CaseLoads.Count) + 1);
    }
};
Scratch Work;

// An intermediate load level: the residuals less LevelOffset (see SetLevel). The Jacobian is
// the same.
std::vector<double> LevelOffset;
bool AtLevel = false;

void OffsetResiduals() {
    if (!AtLevel) return;
    for (int n = 1; n <= UnknownCount; ++n) Residuals[n] -= LevelOffset[static_cast<size_t>(n)];
}

// The messages the case's routines hold while its attempts run, and how many of them the
// attempts have already taken into account.
HeldSolverMessage Held;
int HeldSeen = 0;

// A called routine ended the evaluation: with a message held, this attempt failed and another
// way may still succeed; anything else (a stop, a message shown) ends the case.
Attempt AfterAbort() {
    if (SolveAbortCode == 1 && Held.count != HeldSeen) {
        HeldSeen = Held.count;
        SolveAbortCode = 0;
        return Attempt::Failed;
    }
    return Attempt::Ended;
}

void KeepBest() {
    const int nb = Bodies.Count();
    for (int b = 1; b <= nb; ++b) BestBodyUnknowns[b] = BodyPositions[b];
    for (int i = 1; i <= CaseLoads.Count; ++i) BestLoadForces[i] = CaseLoads.Forces[i];
    const int na = Assemblies.Count();
    for (int a = 1; a <= na; ++a) BestAssemblyForces[a] = AssemblyForcesLocal[a];
}

void RestoreBest() {
    const int nb = Bodies.Count();
    for (int b = 1; b <= nb; ++b) BodyPositions[b] = BestBodyUnknowns[b];
    for (int i = 1; i <= CaseLoads.Count; ++i) CaseLoads.Forces[i] = BestLoadForces[i];
    const int na = Assemblies.Count();
    for (int a = 1; a <= na; ++a) AssemblyForcesLocal[a] = BestAssemblyForces[a];
}

// Lets the window run; true when the user asked to stop.
bool YieldStopRequested() {
    Prompt().DoEvents();
    return StopSolution;
}

// One evaluation of the current unknowns: MaxResidual, the chart point, the offset of the load
// level. False when a called routine ended it, or a residual is no number.
bool Evaluate(bool& finite) {
    ++IterationCount;
    POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
    if (SolveAbortCode != 0) return false;
    ERRS(-1, BodyBalanceCurrent);
    if (SolveAbortCode != 0) return false;
    OffsetResiduals();
    MaxResidual = 0;
    finite = true;
    for (int n = 1; n <= UnknownCount; ++n) {
        const double r = std::fabs(Residuals[n]);
        if (!std::isfinite(r)) finite = false;
        if (r > MaxResidual) MaxResidual = r;
    }
    if (ShowConvergence) AddChart(MaxResidual);
    return true;
}

bool OverBudget() {
    return IterationCount >= static_cast<int64_t>(kCaseBudget) * SolverSettings.MaxIterations;
}

bool FreshJacobianHere() {
    ++JacobianCount;
    GETJAC();
    if (SolveAbortCode != 0) return false;
    OffsetResiduals();  // the Jacobian leaves the residuals of the current unknowns as they were
    return true;
}

// The modified Newton iteration: a Jacobian reused while the largest residual falls to half of
// that of the iterate the last step was taken from; refreshed on the sixth failing iteration;
// after more than 25 refreshes a restart from the best iterate, and a failure when the best did
// not improve since; at most SolverSettings.MaxIterations iterations. JacobianFlag 0 forces a
// fresh Jacobian at the first iteration.
Attempt Newton(int16_t& JacobianFlag, Prediction& prediction) {
    PrevError = BestError = PrevBestError = kStartError;
    FailCount = 0;
    RefreshCount = 0;
    int32_t iterations = 0;
    if (JacobianFlag == 0) {
        PrevError = 0;
        FailCount = 100;
    }
    for (;;) {
        // Without a cap a model that oscillates at or below its best error never fails.
        if (iterations >= SolverSettings.MaxIterations) return Attempt::Failed;
        ++iterations;
        bool finite = true;
        if (!Evaluate(finite)) return AfterAbort();
        // A residual that is no longer a number can never converge.
        if (!finite) return Attempt::Failed;
        if (MaxResidual < BestError) {
            BestError = MaxResidual;
            KeepBest();
        }
        if (MaxResidual < kConverged) return Attempt::Converged;

        if (MaxResidual > SolverSettings.ErrorDecreaseFactor * PrevError) {
            ++FailCount;
            if (YieldStopRequested()) return Attempt::Ended;
            if (FailCount > SolverSettings.MaxFailingIterations) {
                FailCount = 0;
                JacobianFlag = 1;
                ++RefreshCount;
                if (YieldStopRequested()) return Attempt::Ended;
                if (MaxResidual > BestError && RefreshCount > kRefreshLimit) {
                    if (BestError >= PrevBestError) return Attempt::Failed;
                    // Restart from the best iterate, with a fresh Jacobian there.
                    RefreshCount = 0;
                    RestoreBest();
                    PrevBestError = BestError;
                    BestError = kRestartError;
                    FailCount = 100;
                    PrevError = 0;
                    continue;
                }
                if (!FreshJacobianHere()) return AfterAbort();
            }
        }
        PrevError = MaxResidual;
        SOLVE(1);
        if (SolveAbortCode != 0) return AfterAbort();
        prediction.Record();
        Unpack();
        if (SolveAbortCode != 0) return Attempt::Ended;
    }
}

// Full Newton steps: a fresh Jacobian at every step (the one in hand serves the first when
// inverseInHand), each step kept within the step limits. More than maxSteps steps, or residuals
// that stop being numbers, end the attempt as failed.
Attempt FullNewton(Prediction& prediction, int maxSteps, bool inverseInHand = false) {
    bool finite = true;
    if (!Evaluate(finite)) return AfterAbort();
    for (int steps = 0;; ++steps) {
        if (!finite) return Attempt::Failed;
        if (MaxResidual < kConverged) return Attempt::Converged;
        if (steps >= std::min(maxSteps, SolverSettings.MaxIterations) || OverBudget()) return Attempt::Failed;
        if (YieldStopRequested()) return Attempt::Ended;
        if ((steps > 0 || !inverseInHand) && !FreshJacobianHere()) return AfterAbort();
        SOLVE(1);
        if (SolveAbortCode != 0) return AfterAbort();
        prediction.Record();
        Unpack();
        if (SolveAbortCode != 0) return Attempt::Ended;
        if (!Evaluate(finite)) return AfterAbort();
    }
}

// Whether a solution off the linear prediction of a step by departure, both in step limits, lies
// where the step leads.
bool Near(double departure, double stepSize) {
    return departure <= kNearAlways || (departure <= 1 && departure <= kNearShare * stepSize);
}

// The largest body unknown of a step, in step limits.
double SizeOf(const std::vector<double>& step) {
    double size = 0;
    for (int n = 1; n <= AssemblyUnknownBase; ++n)
        size = std::max(size, std::fabs(step[static_cast<size_t>(n)]) / StepLimit(n));
    return size;
}

// Whether the equilibrium the current state holds is where the load change from the start of p
// leads. The sign of a Jacobian's determinant changes along a path of equilibria only where the
// Jacobian is singular: at a fold, where the suspension snaps through, or a branch point. So an
// equilibrium near the linear prediction of p's first step is where the load leads when the last
// Jacobian the attempt inverted has the start's sign. Otherwise a fresh Jacobian here must have
// it, and the state must lie near that prediction, or else near the mean of the steps the load
// change takes at the start (the first step) and here (minus the fresh Jacobian's inverse times
// the residuals at the start): a prediction of the second order, which a path that bends still
// meets. The state is left as it was.
bool ReachedFromStart(const Prediction& p) {
    if (!p.taken) return true;
    const bool near = Near(p.Departure(), SizeOf(p.step));
    if (near && InvertedSign == p.sign) return true;
    UnknownState& here = Work.checked;
    here.Take();
    bool tangent = FreshJacobianHere();
    if (tangent) {
        for (int n = 1; n <= UnknownCount; ++n) Residuals[n] = p.residuals[static_cast<size_t>(n)];
        SOLVE(1);
        tangent = SolveAbortCode == 0;
    }
    bool reached;
    if (!tangent || InvertedSign != p.sign) {
        reached = false;
    } else if (near) {
        reached = true;
    } else {
        std::vector<double>& mean = Work.mean;
        for (int n = 1; n <= UnknownCount; ++n)
            mean[static_cast<size_t>(n)] = 0.5 * (p.step[static_cast<size_t>(n)] + NewtonStep[n]);
        reached = Near(DistanceFrom(p.start, mean), SizeOf(mean));
    }
    // A fault met here fails the check only.
    SolveAbortCode = 0;
    HeldSeen = Held.count;
    here.Put();
    bool finite = true;
    Evaluate(finite);
    return reached;
}

// The points' coordinates now.
void TakePoints(std::vector<double>& to) {
    to.clear();
    for (const PointRecord& p : Points) {
        to.push_back(p.X);
        to.push_back(p.Y);
        to.push_back(p.Z);
    }
}

// The levels of the path from the start: s from 0 to 1 brings the start to rest under the loads
// it had (the first case's start, the design position, under none), s from 1 to 2 applies the
// case's load change. The residuals at the start split into the part of the case's loads, D (its
// forces and its prescribed displacements), and the rest, I; at level s the residuals solved are
// H(x) = F(x) - (1 - lambda) D - (1 - mu) I, mu = min(s, 1), lambda = max(s - 1, 0). A later
// case starts from the equilibrium of the one before, so all of F(start) is its load change.
std::vector<double> LoadPart, RestPart;

void SetLevel(double s) {
    const double mu = std::min(s, 1.0), lambda = std::max(s - 1.0, 0.0);
    for (size_t n = 1; n < LevelOffset.size(); ++n) LevelOffset[n] = (1 - lambda) * LoadPart[n] + (1 - mu) * RestPart[n];
    AtLevel = s < 2;
}

// LoadPart and RestPart at the current state, the start.
Attempt SplitStartResiduals() {
    const size_t size = static_cast<size_t>(UnknownCount) + 1;
    LoadPart.resize(size);
    RestPart.assign(size, 0.0);
    AtLevel = false;
    bool finite = true;
    if (!Evaluate(finite)) return AfterAbort();
    if (!finite) return Attempt::Failed;
    for (int n = 1; n <= UnknownCount; ++n) LoadPart[static_cast<size_t>(n)] = Residuals[n];
    if (CurrentLoadCase > 1) return Attempt::Converged;
    // The residuals without the case's forces; its prescribed displacements are load only.
    std::vector<double>& forces = Work.forces;
    for (int i = 1; i <= CaseLoads.Count; ++i) {
        forces[static_cast<size_t>(i)] = CaseLoads.Forces[i];
        if (CaseLoads.Map[i][1] == 0) CaseLoads.Forces[i] = 0;
    }
    const bool evaluated = Evaluate(finite);
    for (int i = 1; i <= CaseLoads.Count; ++i) CaseLoads.Forces[i] = forces[static_cast<size_t>(i)];
    if (!evaluated) return AfterAbort();
    if (!finite) return Attempt::Failed;
    for (int n = 1; n <= LoadUnknownBase; ++n) {
        RestPart[static_cast<size_t>(n)] = Residuals[n];
        LoadPart[static_cast<size_t>(n)] -= Residuals[n];
    }
    return Attempt::Converged;
}

// The case solved along the path of levels above, in increments, each solved from the one
// before by full Newton steps (at most kIncrementSteps). An increment whose solution is off its
// first step's linear prediction by more than the step limits, or that finds none, is halved, as
// is one whose equilibrium's Jacobian has a determinant of another sign than the path's start
// (the increment went past a fold: seen at the next level's start, whose Jacobian is taken
// anyway, and at the end); one below the smallest fails the attempt, as does the budget of
// Jacobians running out.
// share: the share of the case's load change the path reached.
Attempt InIncrements(const UnknownState& start, double& share) {
    UnknownState& reached = Work.reached;
    Prediction& step = Work.level;
    share = 0;
    start.Put();
    const Attempt split = SplitStartResiduals();
    if (split != Attempt::Converged) return split;
    reached.Take();
    TakePoints(Work.pathPoints);
    // A start at rest under the loads it had needs no first stage.
    double rest = 0;
    for (size_t n = 1; n < RestPart.size(); ++n) rest = std::max(rest, std::fabs(RestPart[n]));
    double level = rest < kConverged ? 1 : 0, increment = kFirstIncrement, levelBefore = level;
    const int budget = JacobianCount + kIncrementJacobians;
    int pathSign = 0;
    bool finite = true;
    for (;;) {
        // The level's start and its Jacobian.
        AtLevel = false;
        reached.Put();
        if (!Evaluate(finite)) return AfterAbort();
        if (!finite) return Attempt::Failed;
        if (!FreshJacobianHere()) return AfterAbort();
        std::vector<double>& here = Work.here;
        for (int n = 1; n <= UnknownCount; ++n) here[static_cast<size_t>(n)] = Residuals[n];
        SOLVE(1);
        if (SolveAbortCode != 0) return AfterAbort();
        if (pathSign == 0) pathSign = InvertedSign;
        if (InvertedSign != pathSign) {
            // The last increment went past a fold: back to where it started, with half of it.
            increment = 0.5 * (level - levelBefore);
            level = levelBefore;
            reached = Work.before;
            Work.pathPoints = Work.pointsBefore;
            share = std::max(level - 1, 0.0);
            if (increment < kSmallestIncrement) return Attempt::Failed;
            continue;
        }
        share = std::max(level - 1, 0.0);
        if (level >= 2) break;
        if (JacobianCount >= budget || OverBudget()) return Attempt::Failed;
        if (YieldStopRequested()) return Attempt::Ended;
        const double target = std::min(level + increment, level < 1 ? 1.0 : 2.0);
        SetLevel(target);
        for (int n = 1; n <= UnknownCount; ++n)
            Residuals[n] = here[static_cast<size_t>(n)] - (AtLevel ? LevelOffset[static_cast<size_t>(n)] : 0.0);
        step.Begin();
        SOLVE(1);
        if (SolveAbortCode != 0) return AfterAbort();
        step.Record();
        const Attempt r = FullNewton(step, kIncrementSteps, true);
        if (r == Attempt::Ended) return r;
        const bool taken = r == Attempt::Converged && step.Departure() <= 1;
        if (taken) {
            Work.before = reached;
            Work.pointsBefore = Work.pathPoints;
            levelBefore = level;
            level = target;
            reached.Take();
            TakePoints(Work.pathPoints);
            increment = std::min(kFirstIncrement, 2 * increment);
        } else {
            // Half of what was tried: a target held at the level's end is not tried again.
            increment = 0.5 * (target - level);
            if (increment < kSmallestIncrement) return Attempt::Failed;
        }
    }
    AtLevel = false;
    share = 1;
    return Attempt::Converged;
}

// "Load case <n> (<name>): ", the name as the result windows list it; an intermediate step,
// which they do not list, by the case it leads to.
std::string CaseText() {
    const int c = CurrentLoadCase;
    if (c < 1 || c > LoadCases.Count()) return "";
    std::string name = modMCS::TrimBlanks(LoadCases[c]);
    if (name.empty()) {
        for (int next = c + 1; next <= LoadCases.Count() && name.empty(); ++next) {
            name = modMCS::TrimBlanks(LoadCases[next]);
            if (!name.empty()) name = "a step on the way to " + name;
        }
    }
    return "Load case " + std::to_string(c) + (name.empty() ? std::string() : " (" + name + ")") + ": ";
}

// A share below 1 as whole percent, never rounded up to 100.
std::string PercentText(double share) { return std::to_string(static_cast<int>(std::floor(100 * share))) + " %"; }

// "Solution Failed", the case, how far its load could be followed when part of the way, and
// where the largest residual of the current state remains.
std::string FailureText(double followed) {
    int worst = 0;
    double largest = -1;
    for (int n = 1; n <= UnknownCount; ++n) {
        const double r = std::fabs(Residuals[n]);
        if (r > largest) {
            largest = r;
            worst = n;
        }
    }
    std::string said;
    if (followed > 0)
        said = "the load could be followed from the previous state to " + PercentText(followed) +
               " of its change only, and no equilibrium was found beyond";
    const std::string subject = UnknownSubject(worst);
    if (!subject.empty()) {
        said += (said.empty() ? "" : "; ") + std::string("the largest remaining residual is that of ") + subject;
        if (worst <= AssemblyUnknownBase) {
            const IndexTriple& m = UnknownMap[worst];
            std::string unit = ModelUnits.ForceLabel;
            if (m[2] > 3 && !ModelUnits.DistanceLabel.empty()) unit += (unit.empty() ? "" : " ") + ModelUnits.DistanceLabel;
            said += " (" + FormatNumber(largest, "0.00E+00") + (unit.empty() ? "" : " " + unit) + " out of balance)";
            const int a = LargestLoadOn(m[1], m[2]);
            if (a > 0) said += ", where assembly " + Assemblies[a].Name + " carries the largest load";
        }
    }
    if (said.empty()) return "Solution Failed";
    return "Solution Failed\r\n" + CaseText() + said + ".";
}

// The case's load followed to a share of it only, while an equilibrium of the whole load lies
// elsewhere: how far that is from the state reached, at the point that moves most.
std::string SnapThroughText(double share) {
    const std::vector<double>& a = Work.pathPoints;
    const std::vector<double>& b = Work.foundPoints;
    double far = 0;
    int where = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        const double d = std::hypot(a[i] - b[i], a[i + 1] - b[i + 1], a[i + 2] - b[i + 2]);
        if (d > far) {
            far = d;
            where = static_cast<int>(i / 3) + 1;
        }
    }
    std::string text = "Solution Failed\r\n" + CaseText() +
                       "the load could not be followed from the previous state: the suspension snaps through";
    text += share > 0 ? " once " + PercentText(share) + " of the load change is applied" : " at once";
    text += ", to an equilibrium " + FormatNumber(far, "0.0") +
            (ModelUnits.DistanceLabel.empty() ? "" : " " + ModelUnits.DistanceLabel) + " from where the load leads";
    if (where > 0) text += " (at point " + Points[where].Name + ")";
    return text + ". Apply the load in more steps, apply a smaller load, or limit the travel with a bump stop.";
}

// The equilibrium of the current state as the one found, which the path from the start must
// reach to be filed.
void KeepFound(bool& haveFound) {
    Work.found.Take();
    TakePoints(Work.foundPoints);
    haveFound = true;
}

// Full Newton steps from state s under the whole load. Converged: the equilibrium they reach lies
// where the load leads from s, and stands. Failed: none was reached, or (haveFound set) one that
// lies elsewhere, kept as the one found. Ended: the case ends.
Attempt FullNewtonFrom(const UnknownState& s, bool& haveFound) {
    AtLevel = false;
    s.Put();
    Prediction& p = Work.retry;
    p.Begin();
    const Attempt r = FullNewton(p, kFullNewtonSteps);
    if (r != Attempt::Converged) return r;
    if (ReachedFromStart(p)) return Attempt::Converged;
    KeepFound(haveFound);
    return Attempt::Failed;
}

// Holds the case's messages while its attempts run, and ends any load level.
class HoldMessages {
public:
    HoldMessages() {
        Held = HeldSolverMessage();
        HeldSeen = 0;
        SolverMessageHeld = &Held;
    }
    ~HoldMessages() {
        SolverMessageHeld = nullptr;
        AtLevel = false;
    }
    HoldMessages(const HoldMessages&) = delete;
    HoldMessages& operator=(const HoldMessages&) = delete;
    // Shows what was held, as the routine that held it would have; the hold ends.
    static void Show(const HeldSolverMessage& m) {
        SolverMessageHeld = nullptr;
        MsgBox(m.text + OutOfScaleRates(), MsgButtons::OK, m.icon);
    }
};

// The state s again, evaluated, so that the points and loads filed are its own.
void Restore(const UnknownState& s) {
    AtLevel = false;
    s.Put();
    bool finite = true;
    Evaluate(finite);
}

}  // namespace

ConvergenceChartSink InstallConvergenceChart(ConvergenceChartSink sink) {
    const ConvergenceChartSink previous = Chart;
    Chart = sink;
    return previous;
}

void AddChart(double value) {
    if (ConvergencePointCount < kMaxTableCount) ++ConvergencePointCount;
    if (Chart) Chart(ConvergencePointCount, value);
}

void GETIT(int16_t& JacobianFlag) {
    try {
        HoldMessages hold;
        PACK();
        if (SolveAbortCode != 0) return;
        IterationCount = 0;
        JacobianCount = 0;
        Work.Size();
        LevelOffset.resize(static_cast<size_t>(UnknownCount) + 1);
        Prediction& first = Work.first;
        UnknownState &ended = Work.ended, &found = Work.found, &reached = Work.reached;
        first.Begin();
        Attempt r = Newton(JacobianFlag, first);
        if (r == Attempt::Ended) return;
        bool haveFound = false;
        if (r == Attempt::Converged) {
            if (ReachedFromStart(first)) return;
            KeepFound(haveFound);
        } else {
            // A fault the start state itself meets (the first evaluation, the first Jacobian)
            // ends the case on its own message, whatever way it were solved.
            if (Held.count > 0 && IterationCount == 1) {
                HoldMessages::Show(Held);
                SolveAbortCode = 1;
                return;
            }
            ended.Take();
            if (FullNewtonFrom(first.start, haveFound) != Attempt::Failed) return;
        }
        double share = 0;
        r = InIncrements(first.start, share);
        if (r == Attempt::Ended) {
            if (SolveAbortCode == 0 && haveFound) Restore(found);
            return;
        }
        if (r == Attempt::Converged) {
            // Where the load leads; the solution found first when it is that one.
            if (haveFound && DistanceFrom(found) < kSameEquilibrium) Restore(found);
            AtLevel = false;
            return;
        }
        // The load was followed part of the way: where the rest of it takes the bodies from there
        // is where the suspension goes, when that is an equilibrium.
        if (!haveFound && share > 0 && FullNewtonFrom(reached, haveFound) != Attempt::Failed) return;
        // Every way failed: the case ends where the load could be followed to, or, when it could
        // not be followed at all, where the iteration ended, as it always did.
        const HeldSolverMessage fault = Held;
        SolverMessageHeld = nullptr;
        if (haveFound) {
            const std::string text = SnapThroughText(share);
            Restore(reached);
            MsgBox(text + OutOfScaleRates());
        } else if (share > 0) {
            Restore(reached);
            MsgBox(FailureText(share) + OutOfScaleRates());
        } else {
            Restore(ended);
            if (fault.count > 0) HoldMessages::Show(fault);
            else MsgBox(FailureText(0) + OutOfScaleRates());
        }
        SolveAbortCode = 1;
    } catch (const KvError&) {
        SolverMessageHeld = nullptr;
        AtLevel = false;
        throw KvError("Module2 component failure", static_cast<int>(0x80040064u), "Kinevra.Module2.GETIT");
    }
}

}  // namespace Module2
