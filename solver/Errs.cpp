// Equilibrium residuals: the load balance of every body and the prescribed displacements.
#include <cmath>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "solver/Module2Iteration.h"
#include "solver/Vec3.h"

namespace Module2 {

namespace {

// Adds force F at point p (lever arm from body b's reference point) and moment M to body b.
void AddLoad(Values6& sums, const Values6& body, int p, const Values3& F, const Values3& M) {
    // The arm comes from the current Points and BodyPositions, so both must already match the
    // iterate being evaluated; Iteration.cpp calls POSI before ERRS for this.
    const PointRecord& pt = Points[p];
    const Values3 r = MakeValues3(pt.X - body[1], pt.Y - body[2], pt.Z - body[3]);
    const Values3 rxF = Cross(r, F);
    for (int i = 1; i <= 3; ++i) {
        sums[i] += F[i];
        sums[i + 3] += M[i];
    }
    for (int i = 1; i <= 3; ++i) sums[i + 3] += rxF[i];
}

}  // namespace

// Returns the assembly whose load on body b is largest in magnitude in the given slot (1 to 3
// force, 4 to 6 moment about the body's reference point), or 0 when none has a load there. On a
// tie the lower index stays.
int LargestLoadOn(int b, int slot) {
    int found = 0;
    double largest = 0;
    for (int a = 1; a <= Assemblies.Count(); ++a) {
        const AssemblyIndexSet& links = AssemblyPointIndexes[a];
        const bool joint = Components[links[1]].ComponentType > 10;
        const AssemblyLoads& g = AssemblyForcesGlobal[a];
        Values6 share;
        for (int end = 0; end < 2; ++end) {
            const int s = end == 0 ? 1 : 7;
            // An assembly with both ends on b has the two loads summed before the comparison, so
            // opposing ends cancel.
            if (PointBodyIndexes[links[2 + end]] != b) continue;
            AddLoad(share, BodyPositions[b], joint ? links[3] : links[2 + end], MakeValues3(g[s], g[s + 1], g[s + 2]),
                    MakeValues3(g[s + 3], g[s + 4], g[s + 5]));
        }
        if (std::fabs(share[slot]) > largest) {
            largest = std::fabs(share[slot]);
            found = a;
        }
    }
    return found;
}

// A negative Selector rebuilds the sums of every body; otherwise bodies flagged in
// BodyBalanceCurrent keep theirs. Each loop that adds load repeats the test used for clearing,
// since adding to a kept sum would count the load twice.
void ERRS(int Selector, const RunArray<bool>& BodyBalanceCurrent) {
    try {
        const bool all = Selector < 0;
        const int nb = Bodies.Count();
        for (int b = 1; b <= nb; ++b)
            if (all || !BodyBalanceCurrent[b]) BodyLoadSums[b].Fill(0.0);

        // Assembly end loads, in table order, end 1 before end 2.
        const int na = Assemblies.Count();
        for (int a = 1; a <= na; ++a) {
            const AssemblyIndexSet& links = AssemblyPointIndexes[a];
            const bool joint = Components[links[1]].ComponentType > 10;
            const AssemblyLoads& g = AssemblyForcesGlobal[a];
            for (int end = 0; end < 2; ++end) {
                const int s = end == 0 ? 1 : 7;
                int p = links[2 + end];
                // The body is looked up from the end's own point before a joint replaces p, so end
                // 1's reaction still goes to end 1's body and only its lever arm changes.
                const int b = PointBodyIndexes[p];
                if (!all && BodyBalanceCurrent[b]) continue;
                // Both reactions of a joint act at its end-2 point.
                if (joint) p = links[3];
                AddLoad(BodyLoadSums[b], BodyPositions[b], p, MakeValues3(g[s], g[s + 1], g[s + 2]),
                        MakeValues3(g[s + 3], g[s + 4], g[s + 5]));
            }
        }

        // Case loads: forces with their lever arm, moments as they are.
        for (int l = 1; l <= CaseLoads.Count; ++l) {
            const IndexTriple& m = CaseLoads.Map[l];
            const int p = m[2];
            const int b = PointBodyIndexes[p];
            if (!all && BodyBalanceCurrent[b]) continue;
            const int x = m[3];
            const double v = CaseLoads.Forces[l];
            Values6& sums = BodyLoadSums[b];
            // For example, a force of 10 in direction 2 with arm (1, 0, 0) adds 10 to slot 2 and,
            // through the cross product, 10 to slot 6.
            sums[x] += v;
            if (x <= 3) {
                Values3 F;
                F[x] = v;
                const PointRecord& pt = Points[p];
                const Values6& body = BodyPositions[b];
                const Values3 rxF = Cross(MakeValues3(pt.X - body[1], pt.Y - body[2], pt.Z - body[3]), F);
                for (int i = 1; i <= 3; ++i) sums[i + 3] += rxF[i];
            }
        }

        for (const HeldLoad& h : ComplianceHeldLoads) {
            const int b = PointBodyIndexes[h.Point];
            if (!all && BodyBalanceCurrent[b]) continue;
            AddLoad(BodyLoadSums[b], BodyPositions[b], h.Point, h.Force, h.Moment);
        }

        // A body unknown's residual is the load sum in its own slot, zero at equilibrium.
        for (int k = 1; k <= AssemblyUnknownBase; ++k) {
            const IndexTriple& m = UnknownMap[k];
            Residuals[k] = BodyLoadSums[m[1]][m[2]];
        }
        for (int k = LoadUnknownBase + 1; k <= UnknownCount; ++k) {
            const IndexTriple& m = UnknownMap[k];
            const int x = m[2];
            // The factors set how closely targets are met: under the iteration's 0.001 limit, a
            // coordinate must be within 0.00001 of its target and a rotation within 0.000001.
            const double target = CaseLoads.Targets[m[3]];
            if (x <= 3)
                Residuals[k] = (Points[m[1]].Coord(x) - target) * 100;
            else
                Residuals[k] = (BodyPositions[PointBodyIndexes[m[1]]][x] - target) * 1000;
        }
    } catch (const KvError& e) {
        // Sums and residuals may be half updated here, so callers must test SolveAbortCode before
        // using them.
        ReportError(e.what(), "Module2", "ERRS", 0);
        SolveAbortCode = 1;
    }
}

}  // namespace Module2
