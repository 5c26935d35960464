// The modified-Newton equilibrium iteration of one load case, and what is done when it does not
// end in the equilibrium near the case's start: the step shortened where the largest residual
// grows, and the case's load change applied in smaller increments.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/modMCSLookups.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "solver/Module2Iteration.h"
#include "solver/ResultTables.h"

namespace Module2 {

namespace {

ConvergenceChartSink Chart = nullptr;

constexpr double kStartError = 1e33;
constexpr double kRestartError = 1e20;
constexpr double kConverged = 0.001;
constexpr int kRefreshLimit = 25;
// A shortened step is halved at most this often (to 1/1024 of the Newton step) before the
// Jacobian is taken afresh or, when it is fresh, the attempt fails.
constexpr int kMaxHalvings = 10;
// The share of the case's load change the first increment applies, and the smallest increment.
constexpr double kFirstIncrement = 0.25;
constexpr double kSmallestIncrement = 1.0 / 256;
// Two solutions whose bodies differ by less than this share of the step limits are one
// equilibrium.
constexpr double kSameEquilibrium = 0.01;
// All attempts at one case evaluate at most this many times SolverSettings.MaxIterations.
constexpr int kCaseBudget = 5;

enum class Attempt {
    Converged,
    Failed,  // no equilibrium reached this way; another way may reach one
    Ended,   // stopped by the user, or a fault that every way meets (SolveAbortCode says which)
};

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

// Where an attempt started and its first Newton step from there (a fresh Jacobian's full step,
// before the step limits): the linear prediction of where the load change leads.
struct Prediction {
    UnknownState start;
    std::vector<double> step;
    bool taken = false;

    void Size() {
        start.Size();
        step.resize(static_cast<size_t>(AssemblyUnknownBase) + 1);
    }
    void Begin() {
        start.Take();
        taken = false;
    }
    void Record() {
        if (taken) return;
        taken = true;
        step.resize(static_cast<size_t>(AssemblyUnknownBase) + 1);
        for (int n = 1; n <= AssemblyUnknownBase; ++n) step[static_cast<size_t>(n)] = NewtonStep[n];
    }
    // How far the bodies are now from the prediction, in step limits: above 1, the solution
    // has left the neighbourhood of the start that the load change accounts for.
    double Departure() const {
        double worst = 0;
        for (int n = 1; n <= AssemblyUnknownBase; ++n) {
            const int d = UnknownMap[n][2];
            const double moved = BodyPositions[UnknownMap[n][1]][d] - start.Body(n);
            const double predicted = taken ? step[static_cast<size_t>(n)] : 0.0;
            const double limit = d <= 3 ? SolverSettings.MaxTranslationStep : SolverSettings.MaxRotationStep;
            worst = std::max(worst, std::fabs(moved - predicted) / limit);
        }
        return worst;
    }
};

// The distance of the bodies now from those of a state, in step limits.
double DistanceFrom(const UnknownState& s) {
    double worst = 0;
    for (int n = 1; n <= AssemblyUnknownBase; ++n) {
        const int d = UnknownMap[n][2];
        const double limit = d <= 3 ? SolverSettings.MaxTranslationStep : SolverSettings.MaxRotationStep;
        worst = std::max(worst, std::fabs(BodyPositions[UnknownMap[n][1]][d] - s.Body(n)) / limit);
    }
    return worst;
}

// The working copies of the attempts at one case.
struct Scratch {
    Prediction first, retry, level;
    UnknownState ended, found, from, reached;
    std::vector<double> startResiduals;
    void Size() {
        first.Size();
        retry.Size();
        level.Size();
        for (UnknownState* s : {&ended, &found, &from, &reached}) s->Size();
        startResiduals.resize(static_cast<size_t>(UnknownCount) + 1);
    }
};
Scratch Work;

// An intermediate load level: the residuals H(x) = F(x) - (1 - level) F(start), whose root at
// level 0 is the start state and at level 1 the case's equilibrium. The Jacobian is the same.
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

bool OverBudget() {
    return IterationCount >= static_cast<int64_t>(kCaseBudget) * SolverSettings.MaxIterations;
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

bool FreshJacobianHere() {
    GETJAC();
    if (SolveAbortCode != 0) return false;
    OffsetResiduals();  // the Jacobian leaves the residuals of the current unknowns as they were
    return true;
}

// The modified Newton iteration: a Jacobian reused while the largest residual falls to half of
// that of the iterate the last step was taken from; refreshed on the sixth failing iteration;
// after more than 25 refreshes a restart from the best iterate, and a failure when the best did
// not improve since. JacobianFlag 0 forces a fresh Jacobian at the first iteration.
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

// Newton steps, each shortened by halving until the largest residual falls below that of the
// iterate it starts from. The inverse of a Jacobian serves as long as every step halves the
// largest residual; a step that does not, or that finds no fall, takes a fresh Jacobian, and a
// fresh Jacobian's step that finds no fall ends the attempt as failed.
Attempt Shortened(Prediction& prediction) {
    UnknownState& from = Work.from;
    bool finite = true;
    if (!Evaluate(finite)) return AfterAbort();
    if (!finite) return Attempt::Failed;
    bool inverse = false;  // an inverse is in hand
    bool fresh = false;    // taken at the current iterate
    for (int32_t steps = 0;; ++steps) {
        if (MaxResidual < kConverged) return Attempt::Converged;
        if (steps >= SolverSettings.MaxIterations || OverBudget()) return Attempt::Failed;
        if (YieldStopRequested()) return Attempt::Ended;
        if (!inverse) {
            if (!FreshJacobianHere()) return AfterAbort();
            inverse = fresh = true;
        }
        SOLVE(1);
        if (SolveAbortCode != 0) return AfterAbort();
        prediction.Record();
        const double before = MaxResidual;
        const double limit = StepLimitScale();
        from.Take();
        bool fell = false;
        double share = 1.0;
        for (int h = 0; h <= kMaxHalvings && !fell; ++h, share *= 0.5) {
            from.Put();
            ApplyStep(limit * share);
            const bool evaluated = Evaluate(finite);
            if (!evaluated && AfterAbort() == Attempt::Ended) return Attempt::Ended;
            fell = evaluated && finite && MaxResidual < before;
        }
        if (!fell) {
            from.Put();
            inverse = false;
            MaxResidual = before;
            if (fresh) {
                Evaluate(finite);  // the state the attempt ends in
                return Attempt::Failed;
            }
            continue;  // from here again, with a fresh Jacobian
        }
        fresh = false;
        if (MaxResidual > SolverSettings.ErrorDecreaseFactor * before) inverse = false;
    }
}

// The case's load change applied in increments: the residuals at the start state are taken
// off in shares (H(x) = F(x) - (1 - level) F(start)), each level solved from the one before.
// An increment whose solution leaves the neighbourhood its own first step predicts, or that
// finds none, is halved; one below the smallest fails the attempt.
Attempt InIncrements(const UnknownState& start) {
    UnknownState& reached = Work.reached;
    Prediction& step = Work.level;
    std::vector<double>& startResiduals = Work.startResiduals;
    AtLevel = false;
    start.Put();
    bool finite = true;
    if (!Evaluate(finite)) return AfterAbort();
    if (!finite) return Attempt::Failed;
    for (int n = 1; n <= UnknownCount; ++n) startResiduals[static_cast<size_t>(n)] = Residuals[n];
    reached.Take();
    double level = 0, increment = kFirstIncrement;
    while (level < 1) {
        if (OverBudget()) return Attempt::Failed;
        const double target = std::min(1.0, level + increment);
        for (size_t n = 1; n < LevelOffset.size(); ++n) LevelOffset[n] = (1.0 - target) * startResiduals[n];
        AtLevel = target < 1;
        step.Begin();
        int16_t flag = 0;
        Attempt r = Newton(flag, step);
        if (r == Attempt::Failed) {
            reached.Put();
            r = Shortened(step);
        }
        if (r == Attempt::Ended) return r;
        if (r == Attempt::Converged && step.Departure() <= 1) {
            level = target;
            reached.Take();
            increment = std::min(kFirstIncrement, 2 * increment);
        } else {
            reached.Put();
            increment *= 0.5;
            if (increment < kSmallestIncrement) return Attempt::Failed;
        }
    }
    return Attempt::Converged;
}

// "Solution Failed", the case, and where the largest residual of the current state remains.
std::string FailureText() {
    int worst = 0;
    double largest = -1;
    for (int n = 1; n <= UnknownCount; ++n) {
        const double r = std::fabs(Residuals[n]);
        if (r > largest) {
            largest = r;
            worst = n;
        }
    }
    std::string text = "Solution Failed";
    const int c = CurrentLoadCase;
    const std::string subject = UnknownSubject(worst);
    if (subject.empty()) return text;
    text += "\r\n";
    if (c >= 1 && c <= LoadCases.Count()) {
        const std::string name = modMCS::TrimBlanks(LoadCases[c]);
        text += "Load case " + std::to_string(c) + (name.empty() ? std::string() : " (" + name + ")") + ": ";
    }
    text += "the largest remaining residual is that of " + subject;
    if (worst <= AssemblyUnknownBase) {
        const IndexTriple& m = UnknownMap[worst];
        std::string unit = ModelUnits.ForceLabel;
        if (m[2] > 3 && !ModelUnits.DistanceLabel.empty()) unit += (unit.empty() ? "" : " ") + ModelUnits.DistanceLabel;
        text += " (" + FormatNumber(largest, "0.00E+00") + (unit.empty() ? "" : " " + unit) + " out of balance)";
        const int a = LargestLoadOn(m[1], m[2]);
        if (a > 0) text += ", where assembly " + Assemblies[a].Name + " carries the largest load";
    }
    return text + ".";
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
        MsgBox(m.text, MsgButtons::OK, m.icon);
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
        Work.Size();
        LevelOffset.resize(static_cast<size_t>(UnknownCount) + 1);
        Prediction& first = Work.first;
        UnknownState &ended = Work.ended, &found = Work.found;
        first.Begin();
        Attempt r = Newton(JacobianFlag, first);
        if (r == Attempt::Ended) return;
        if (r == Attempt::Converged) {
            if (first.Departure() <= 1) return;
            // Far from where the load change leads: the equilibrium reached along the load path
            // is the one, when it is another.
            found.Take();
            r = InIncrements(first.start);
            if (r == Attempt::Converged && DistanceFrom(found) >= kSameEquilibrium) return;
            if (r == Attempt::Ended && SolveAbortCode != 0) return;
            Restore(found);
            return;
        }

        // A fault the start state itself meets (the first evaluation, the first Jacobian) ends
        // the case on its own message, whatever way it were solved.
        const HeldSolverMessage plainFault = Held;
        if (Held.count > 0 && IterationCount == 1) {
            HoldMessages::Show(plainFault);
            SolveAbortCode = 1;
            return;
        }
        ended.Take();
        Prediction& retry = Work.retry;
        first.start.Put();
        retry.Begin();
        r = Shortened(retry);
        if (r == Attempt::Ended) return;
        const bool reached = r == Attempt::Converged;
        if (reached && retry.Departure() <= 1) return;
        if (reached) found.Take();
        r = InIncrements(first.start);
        if (r == Attempt::Converged) return;
        if (r == Attempt::Ended && (SolveAbortCode != 0 || !reached)) return;
        if (reached) {
            Restore(found);
            return;
        }

        // Every way failed: the case ends where the iteration ended, as it always did.
        Restore(ended);
        if (plainFault.count > 0) {
            HoldMessages::Show(plainFault);
        } else {
            SolverMessageHeld = nullptr;
            MsgBox(FailureText());
        }
        SolveAbortCode = 1;
    } catch (const KvError&) {
        SolverMessageHeld = nullptr;
        AtLevel = false;
        throw KvError("Module2 component failure", static_cast<int>(0x80040064u), "Kinevra.Module2.GETIT");
    }
}

}  // namespace Module2
