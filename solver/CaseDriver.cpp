// The load-case driver: one case of a run, from the preparation on case 1 to the filed results.
#include "solver/CaseDriver.h"

#include <exception>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "sdf/Module2Sdf.h"
#include "sdf/SdfState.h"
#include "solver/ModelPrep.h"
#include "solver/Module2Iteration.h"
#include "solver/Orient.h"
#include "solver/PrepState.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"

namespace Module2 {

namespace {

ConvergenceChartReset ChartReset = nullptr;

// Runs one step of the driver. An error is reported with the step's line and ends the case as
// failed: going on as if it had converged would file a wrong state as a solution.
template <class F>
bool Step(int line, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Module2", "cansgo", line);
        if (SolveAbortCode == 0) SolveAbortCode = 1;
        return false;
    }
}

void TakeDesignPointPositions() {
    const int np = Points.Count();
    DesignPointPositions.Size(np);
    for (int p = 1; p <= np; ++p)
        for (int k = 1; k <= 3; ++k) DesignPointPositions[p][k] = Points[p].Coord(k);
}

void FilePointPositions(int c) {
    const int np = Points.Count();
    for (int p = 1; p <= np; ++p)
        for (int k = 1; k <= 3; ++k) CasePointPositions(c, p, k) = Points[p].Coord(k);
}

// Positions (columns 7-9) and orientation values (columns 20-22) of the stations as the leaf
// beam left them; the preparation has refused station counts the table cannot hold.
void FileLeafStations(int c) {
    const int springs = LeafSpringTables.Count();
    for (int s = 1; s <= springs; ++s) {
        LeafSpringTable& t = LeafSpringTables[s];
        for (int r = 1; r <= t.LeafCount; ++r) {
            for (int k = 1; k <= 3; ++k) {
                CaseLeafStations(c, s, r, k) = static_cast<float>(t.At(r, 6 + k));
                CaseLeafStations(c, s, r, 3 + k) = static_cast<float>(t.At(r, 19 + k));
            }
        }
    }
}

void FileLoadsAndBodies(int c) {
    const int na = Assemblies.Count();
    for (int a = 1; a <= na; ++a) {
        for (int l = 1; l <= 12; ++l) {
            CaseAssemblyForces(c, a, 1, l) = AssemblyForcesLocal[a][l];
            CaseAssemblyForces(c, a, 2, l) = AssemblyForcesGlobal[a][l];
        }
    }
    const int nb = Bodies.Count();
    for (int b = 1; b <= nb; ++b)
        for (int d = 1; d <= 6; ++d) CaseBodyPositions(c, b, d) = BodyPositions[b][d];
}

// The design factors of the solved case, filed into SdfValues (left, average, right) and, for
// SDFs 91 and 92, SdfExtraValues (average, left, right), whose case bound becomes this case.
void EvaluateDesignFactors(int c) {
    GETSDF();
    for (int n = 1; n <= kSdfCount; ++n) {
        SdfValues(c, n, 1) = SdfWorkSides[1][n];
        SdfValues(c, n, 2) = SdfWorkAverage[n];
        SdfValues(c, n, 3) = SdfWorkSides[2][n];
    }
    if (SdfExtraValues.Upper(2) != 3 || SdfExtraValues.Upper(3) != 2)
        SdfExtraValues.Size({c, 3, 2});
    else
        SdfExtraValues.ResizeFirst(c);
    for (int extra = 1; extra <= 2; ++extra) {
        const int n = 90 + extra;
        SdfExtraValues(c, 1, extra) = static_cast<float>(SdfWorkAverage[n]);
        SdfExtraValues(c, 2, extra) = static_cast<float>(SdfWorkSides[1][n]);
        SdfExtraValues(c, 3, extra) = static_cast<float>(SdfWorkSides[2][n]);
    }
}

}  // namespace

ConvergenceChartReset InstallConvergenceChartReset(ConvergenceChartReset reset) {
    const ConvergenceChartReset previous = ChartReset;
    ChartReset = reset;
    return previous;
}

bool cansgo() {
    const int c = CurrentLoadCase;
    ResetSolverSettings();
    SolveAbortCode = 0;
    ConvergencePointCount = 0;
    if (ShowConvergence && ChartReset) ChartReset();
    int16_t JacobianValid = 0;  // a fresh Jacobian at the start of every case

    if (c == 1) {
        const bool sized = Step(104, [] {
            SizeBodyWorkArrays(Bodies.Count());
            TakeDesignPointPositions();
            ChooseBodyReferencePoints(SuspensionEnd);
        });
        if (!sized) return false;
        if (!PRERUN()) return false;
        if (!OREINT()) return false;
    }

    // The state reached is filed also when the iteration failed or was stopped.
    Step(110, [&] { GETIT(JacobianValid); });
    Step(112, [&] { FilePointPositions(c); });
    Step(114, [&] { FileLeafStations(c); });
    Step(116, [&] { FileLoadsAndBodies(c); });

    if (SuspensionEnd < 3 && SdfWanted == 1) {
        Step(118, [] { Sdf(); });
        if (SolveAbortCode != 0) return false;
        if (!Step(120, [&] { EvaluateDesignFactors(c); })) return false;
    }
    return true;
}

}  // namespace Module2
