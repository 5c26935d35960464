// The modified-Newton equilibrium iteration of one load case.
#include <cmath>
#include <cstdint>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "solver/Module2Iteration.h"

namespace Module2 {

namespace {

ConvergenceChartSink Chart = nullptr;

constexpr double kStartError = 1e33;
constexpr double kRestartError = 1e20;
constexpr double kConverged = 0.001;
constexpr int kRefreshLimit = 25;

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

void Failed() {
    SolveAbortCode = 1;
    MsgBox("Solution Failed");
}

// Lets the window run; true when the user asked to stop.
bool YieldStopRequested() {
    Prompt().DoEvents();
    return StopSolution;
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
        PACK();
        if (SolveAbortCode != 0) return;
        PrevError = BestError = PrevBestError = kStartError;
        FailCount = 0;
        RefreshCount = 0;
        IterationCount = 0;
        if (JacobianFlag == 0) {
            PrevError = 0;
            FailCount = 100;
        }
        for (;;) {
            // Without a cap a model that oscillates at or below its best error never fails.
            if (IterationCount >= SolverSettings.MaxIterations) {
                Failed();
                return;
            }
            ++IterationCount;
            POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
            if (SolveAbortCode != 0) return;
            ERRS(-1, BodyBalanceCurrent);
            if (SolveAbortCode != 0) return;

            MaxResidual = 0;
            bool finite = true;
            for (int n = 1; n <= UnknownCount; ++n) {
                const double r = std::fabs(Residuals[n]);
                if (!std::isfinite(r)) finite = false;
                if (r > MaxResidual) MaxResidual = r;
            }
            if (ShowConvergence) AddChart(MaxResidual);
            // A residual that is no longer a number can never converge.
            if (!finite) {
                Failed();
                return;
            }
            if (MaxResidual < BestError) {
                BestError = MaxResidual;
                KeepBest();
            }
            if (MaxResidual < kConverged) return;

            if (MaxResidual > SolverSettings.ErrorDecreaseFactor * PrevError) {
                ++FailCount;
                if (YieldStopRequested()) return;
                if (FailCount > SolverSettings.MaxFailingIterations) {
                    FailCount = 0;
                    JacobianFlag = 1;
                    ++RefreshCount;
                    if (YieldStopRequested()) return;
                    if (MaxResidual > BestError && RefreshCount > kRefreshLimit) {
                        if (BestError >= PrevBestError) {
                            Failed();
                            return;
                        }
                        // Restart from the best iterate, with a fresh Jacobian there.
                        RefreshCount = 0;
                        RestoreBest();
                        PrevBestError = BestError;
                        BestError = kRestartError;
                        FailCount = 100;
                        PrevError = 0;
                        continue;
                    }
                    GETJAC();
                    if (SolveAbortCode != 0) return;
                }
            }
            PrevError = MaxResidual;
            SOLVE(1);
            if (SolveAbortCode != 0) return;
            Unpack();
            if (SolveAbortCode != 0) return;
        }
    } catch (const KvError&) {
        throw KvError("Module2 component failure", static_cast<int>(0x80040064u), "Kinevra.Module2.GETIT");
    }
}

}  // namespace Module2
