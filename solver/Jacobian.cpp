// Finite-difference Jacobian of the equilibrium residuals, through partial evaluations.
#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "solver/Module2Iteration.h"

namespace Module2 {

namespace {

// A true flag says the body's stored rotation or force balance still matches the present unknowns.
// Each column clears just the flags its unknown affects, so the partial evaluations rely on the
// rest being true.
void SetAllFlags() {
    const int nb = Bodies.Count();
    for (int b = 1; b <= nb; ++b) {
        BodyRotationCurrent[b] = true;
        BodyBalanceCurrent[b] = true;
    }
}

// Column i of the Jacobian from the residuals after the forward step and ResidualsMinus.
void FillColumn(int i, double h) {
    // Central difference over the full distance 2h: with h = 0.001 the factor 0.5 / h is 500.
    for (int j = 1; j <= UnknownCount; ++j) Jacobian(j, i) = (Residuals[j] - ResidualsMinus[j]) * 0.5 / h;
}

// The factor 0.05 is 1 / (2 x 10), for the fixed load step of 10 in GETJAC; the two must change
// together.
void FillLoadColumn(int i) {
    for (int j = 1; j <= UnknownCount; ++j) Jacobian(j, i) = (Residuals[j] - ResidualsMinus[j]) * 0.05;
}

// The forward evaluation overwrites Residuals, so the backward result has to be copied out before
// it.
void KeepMinus() {
    for (int j = 1; j <= UnknownCount; ++j) ResidualsMinus[j] = Residuals[j];
}

// Evaluates with the given selector; false when the case must stop.
bool Evaluate(int selector) {
    // The selector is 0 for a body unknown and the assembly's number for an assembly unknown.
    // Positions come before residuals, and an abort in POSI skips ERRS.
    POSI(selector, BodyRotationCurrent, BodyBalanceCurrent);
    if (SolveAbortCode != 0) return false;
    ERRS(0, BodyBalanceCurrent);
    return SolveAbortCode == 0;
}

}  // namespace

// Fills the Jacobian column by column around the present unknowns. Every unknown is stepped back,
// stepped forward, then restored and evaluated once more, so that the next column starts from the
// base state. A caller must check SolveAbortCode, because a stop part way leaves later columns
// unfilled.
void GETJAC() {
    try {
        SetAllFlags();
        const int nb = Bodies.Count();
        for (int b = 1; b <= nb; ++b) BodyPositionsBase[b] = BodyPositions[b];
        // A negative value makes SOLVE invert the matrix in place before its next use, after which
        // Jacobian holds the inverse.
        FreshJacobian = -1;

        POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
        if (SolveAbortCode != 0) return;
        ERRS(-1, BodyBalanceCurrent);
        if (SolveAbortCode != 0) return;

        // Body unknowns: re-position that body only.
        for (int i = 1; i <= AssemblyUnknownBase; ++i) {
            const int b = UnknownMap[i][1];
            const int d = UnknownMap[i][2];
            const double h =
                d > 3 ? SolverSettings.JacobianRotationStep : SolverSettings.JacobianTranslationStep;
            double& x = BodyPositions[b][d];
            const double x0 = x;
            BodyRotationCurrent[b] = false;
            x = x0 - h;
            if (!Evaluate(0)) return;
            KeepMinus();
            x = x0 + h;
            if (!Evaluate(0)) return;
            FillColumn(i, h);
            x = x0;
            // The restoring evaluation has to run while the body's flag is still false; with the
            // flags set first, the results of the forward step would stay.
            if (!Evaluate(0)) return;
            SetAllFlags();
        }

        // Assembly unknowns: re-evaluate that assembly only.
        double forceStep = SolverSettings.JacobianTranslationStep / 0.00001;
        // A translation step of 0.001 gives a force step of 100; from 0.01 upwards the cap of 1000
        // holds. Moments use 100 times the force step.
        if (forceStep > 1000) forceStep = 1000;
        // The loop body advances i itself: by one for a joint or link reaction, by six for a leaf
        // beam.
        int i = AssemblyUnknownBase + 1;
        while (i <= LoadUnknownBase) {
            const int a = UnknownMap[i][1];
            const int s = UnknownMap[i][2];
            const int e1 = PointBodyIndexes[AssemblyPointIndexes[a][2]];
            const int e2 = PointBodyIndexes[AssemblyPointIndexes[a][3]];
            BodyBalanceCurrent[e1] = false;
            BodyBalanceCurrent[e2] = false;
            AssemblyLoads& loads = AssemblyForcesLocal[a];
            if (UnknownMap[i][3] < 0) {
                // A joint or link reaction; end 2 stays equal and opposite.
                const double h = s > 3 ? 100 * forceStep : forceStep;
                const double x0 = loads[s];
                loads[s] = x0 - h;
                loads[s + 6] = -loads[s];
                if (!Evaluate(a)) return;
                KeepMinus();
                loads[s] = x0 + h;
                loads[s + 6] = -loads[s];
                if (!Evaluate(a)) return;
                FillColumn(i, h);
                ++i;
                loads[s] = x0;
                loads[s + 6] = -x0;
                if (!Evaluate(a)) return;
            } else {
                // A leaf beam's six end-2 loads.
                for (int m = 7; m <= 12; ++m) {
                    const double h = m > 9 ? 100 * forceStep : forceStep;
                    const double x0 = loads[m];
                    loads[m] = x0 - h;
                    if (!Evaluate(a)) return;
                    KeepMinus();
                    loads[m] = x0 + h;
                    if (!Evaluate(a)) return;
                    FillColumn(i, h);
                    ++i;
                    loads[m] = x0;
                    if (!Evaluate(a)) return;
                }
            }
            BodyBalanceCurrent[e1] = true;
            BodyBalanceCurrent[e2] = true;
        }

        // Load unknowns: a load magnitude moves nothing, only its body's sums change.
        for (i = LoadUnknownBase + 1; i <= UnknownCount; ++i) {
            const int c = UnknownMap[i][3];
            double& f = CaseLoads.Forces[c];
            const double x0 = f;
            const int e = PointBodyIndexes[CaseLoads.Map[c][2]];
            BodyBalanceCurrent[e] = false;
            f = x0 - 10;
            ERRS(0, BodyBalanceCurrent);
            if (SolveAbortCode != 0) return;
            KeepMinus();
            f = x0 + 10;
            ERRS(0, BodyBalanceCurrent);
            if (SolveAbortCode != 0) return;
            FillLoadColumn(i);
            f = x0;
            ERRS(0, BodyBalanceCurrent);
            if (SolveAbortCode != 0) return;
            BodyBalanceCurrent[e] = true;
        }
    } catch (const KvError& e) {
        // An exception ends in the same abort code as a failed evaluation, so callers need one
        // test.
        ReportError(e.what(), "Module2", "GETJAC", 0);
        SolveAbortCode = 1;
    }
}

}  // namespace Module2
