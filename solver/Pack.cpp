// Numbering of the unknowns of a case and the limited Newton update.
#include <cmath>
#include <string>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/modPoints.h"
#include "util/UserPrompt.h"
#include "solver/Elements.h"
#include "solver/Module2Iteration.h"

namespace Module2 {

namespace {

// The unknown counts are kept as 16-bit numbers, so a count above the table limit raises an error
// here before it is narrowed.
int16_t CheckedCount(int n) {
    if (n > kMaxTableCount) throw Overflow();
    return static_cast<int16_t>(n);
}

// The axes whose reaction loads are unknowns of assembly a, in order; the count is returned.
int AssemblyAxes(int a, FixedArray<int16_t, 1, 6>& axes) {
    // Only the first n entries of axes are meaningful after the call, because the array is reused
    // from one assembly to the next. A joint of type 13 with axes 1, 2 and 3 constrained returns
    // 3; one with only two constrained raises an error.
    const ComponentRecord& comp = Components[AssemblyPointIndexes[a][1]];
    const int t = comp.ComponentType;
    if (t > 10) {
        int n = 0;
        for (int k = 1; k <= 6; ++k)
            if (JointAxisConstrained(comp.Param(k))) axes[++n] = static_cast<int16_t>(k);
        // The equations the joint writes and its unknowns must pair one to one.
        if (n != t - 10)
            throw KvError("The joint of assembly " + Assemblies[a].Name + " (component " + comp.Name +
                          ") constrains " + std::to_string(n) + " axes, but its type " +
                          std::to_string(t) + " needs " + std::to_string(t - 10));
        return n;
    }
    // A fixed-length link has a single scalar unknown, the force along its line, kept in slot 1.
    if (t == kCompFixedLink) {
        axes[1] = 1;
        return 1;
    }
    if (t == kCompLeafBeam) {
        for (int k = 1; k <= 6; ++k) axes[k] = static_cast<int16_t>(k);
        return 6;
    }
    return 0;
}

}  // namespace

// Counts first, because the arrays must be sized before they are numbered; both passes must apply
// the same conditions or the numbering would outrun the arrays. With four bodies, one joint of
// type 13 and one prescribed displacement, the body unknowns are 1-12, the joint's 13-15 and the
// displacement's 16, so the two bases are 12 and 15 and UnknownCount is 16.
void PACK() {
    try {
        const int nb = Bodies.Count();
        const int na = Assemblies.Count();
        FixedArray<int16_t, 1, 6> axes;

        // Counting pass.
        FirstBodyDof = 1;
        LastBodyDof = 6;
        int n = 0;
        // Table rows 1 and 2 get no unknowns, so the solver never moves those bodies.
        for (int b = 3; b <= nb; ++b) n += LastBodyDof - FirstBodyDof + 1;
        AssemblyUnknownBase = CheckedCount(n);
        for (int a = 1; a <= na; ++a) n += AssemblyAxes(a, axes);
        LoadUnknownBase = CheckedCount(n);
        // A zero in the first map column marks a case load without a prescribed displacement,
        // which adds no unknown.
        for (int i = 1; i <= CaseLoads.Count; ++i)
            if (CaseLoads.Map[i][1] != 0) ++n;
        UnknownCount = CheckedCount(n);

        // Allocation (the storage of an earlier case is kept).
        Residuals.Size(UnknownCount);
        NewtonStep.Size(UnknownCount);
        ResidualsMinus.Size(UnknownCount);
        UnknownMap.Size(UnknownCount);
        Jacobian.Size(UnknownCount, UnknownCount);
        AssemblyFirstUnknown.Size(na);

        // Numbering pass.
        int k = 0;
        for (int b = 3; b <= nb; ++b) {
            for (int d = FirstBodyDof; d <= LastBodyDof; ++d) {
                IndexTriple& m = UnknownMap[++k];
                m[1] = static_cast<int16_t>(b);
                m[2] = static_cast<int16_t>(d);
                m[3] = 0;
            }
        }
        AssemblyUnknownBase = static_cast<int16_t>(k);
        for (int a = 1; a <= na; ++a) {
            const int count = AssemblyAxes(a, axes);
            if (count == 0) continue;
            // POSI writes the assembly's equations into Residuals from this row on, so equations
            // and unknowns share their numbers. Assemblies without unknowns keep the 0 from
            // sizing.
            AssemblyFirstUnknown[a] = static_cast<int16_t>(k + 1);
            const bool leaf = Components[AssemblyPointIndexes[a][1]].ComponentType == kCompLeafBeam;
            for (int j = 1; j <= count; ++j) {
                IndexTriple& m = UnknownMap[++k];
                m[1] = static_cast<int16_t>(a);
                m[2] = axes[j];
                // The sign of the third entry tells ApplyStep how to treat the unknown: -1 for a
                // joint or link, a point index at the first unknown of a leaf beam.
                m[3] = -1;
                // A leaf beam carries its end points in its first two unknowns.
                if (leaf && j <= 2) m[3] = AssemblyPointIndexes[a][j + 1];
            }
        }
        LoadUnknownBase = static_cast<int16_t>(k);
        for (int i = 1; i <= CaseLoads.Count; ++i) {
            if (CaseLoads.Map[i][1] == 0) continue;
            IndexTriple& m = UnknownMap[++k];
            // Here the triple holds the point index, the direction and the row of CaseLoads whose
            // force is the unknown.
            m[1] = CaseLoads.Map[i][2];
            m[2] = CaseLoads.Map[i][3];
            m[3] = static_cast<int16_t>(i);
        }
    } catch (const KvError& e) {
        // The tables may be only partly numbered at this point, so callers must stop on the abort
        // code.
        ReportError(e.what(), "Module2", "PACK", 0);
        SolveAbortCode = 1;
    }
}

namespace {
// Valid for k from 1 to 3; an empty label falls back to the plain axis letter.
std::string AxisName(int k) {
    static const char* const kFallback[4] = {"", "X", "Y", "Z"};
    const std::string& label = AxisLabels[static_cast<size_t>(k)];
    return label.empty() ? kFallback[k] : label;
}
// "translation along X" for slots 1..3, "rotation about X" for 4..6.
std::string Direction(int slot, const char* along, const char* about) {
    if (slot >= 1 && slot <= 3) return std::string(along) + AxisName(slot);
    if (slot >= 4 && slot <= 6) return std::string(about) + AxisName(slot - 3);
    return "axis " + std::to_string(slot);
}
}  // namespace

std::string UnknownSubject(int n) {
    if (n < 1 || n > UnknownCount || !UnknownMap.Valid(n)) return "";
    const IndexTriple& m = UnknownMap[n];
    // The three kinds of unknown lie in consecutive ranges, so testing the upper bounds in
    // ascending order is enough to tell them apart. The kind decides which table the first entry
    // of the triple indexes.
    if (n <= AssemblyUnknownBase) {
        if (!Bodies.Valid(m[1])) return "";
        return "the " + Direction(m[2], "translation along ", "rotation about ") + " of body " + Bodies[m[1]].Name;
    }
    if (n <= LoadUnknownBase) {
        if (!Assemblies.Valid(m[1])) return "";
        const std::string axis = m[2] <= 3 ? "force along its local axis " + std::to_string(m[2])
                                           : "moment about its local axis " + std::to_string(m[2] - 3);
        return "the " + axis + " of assembly " + Assemblies[m[1]].Name;
    }
    if (!Points.Valid(m[1])) return "";
    const int body = Module1::BodyIndex(modPoints::PointBody(Points[m[1]].PointNumber));
    return "the force that holds point " + Points[m[1]].Name + " at its prescribed " +
           Direction(m[2], "displacement along ", "rotation about ") +
           (Bodies.Valid(body) ? " on body " + Bodies[body].Name : std::string());
}

std::string UnknownText(int n) {
    const std::string subject = UnknownSubject(n);
    if (subject.empty()) return "";
    const std::string why = n <= AssemblyUnknownBase ? ": nothing in the model holds the body in that direction."
                            : n <= LoadUnknownBase   ? ": the bodies it joins are not held in that direction."
                                                     : ".";
    return "No equation is left for " + subject + why;
}

// Starting from 1 means a step is shortened but never lengthened. With a translation limit of 10,
// an increment of 25 gives a ratio of 2.5 and a scale of 0.4, which then applies to reactions and
// prescribed forces as well, so the step keeps its direction. Both limits must be non-zero, as
// they are divisors.
double StepLimitScale() {
    const double maxT = SolverSettings.MaxTranslationStep;
    const double maxR = SolverSettings.MaxRotationStep;
    // One scale for the whole step, set by the body increment furthest beyond its limit.
    double s = 1.0;
    for (int n = 1; n <= AssemblyUnknownBase; ++n) {
        const int d = UnknownMap[n][2];
        const double r = NewtonStep[n] / (d <= 3 ? maxT : maxR);
        if (std::fabs(r) > s) s = std::fabs(r);
    }
    return 1.0 / s;
}

// The step is added as it stands, because SOLVE has already put the minus sign into NewtonStep.
// The numbering must be the one PACK built for this case.
void ApplyStep(double s) {
    for (int n = 1; n <= AssemblyUnknownBase; ++n) {
        const IndexTriple& m = UnknownMap[n];
        BodyPositions[m[1]][m[2]] += s * NewtonStep[n];
    }
    int k = AssemblyUnknownBase + 1;
    while (k <= LoadUnknownBase) {
        const IndexTriple& m = UnknownMap[k];
        AssemblyLoads& loads = AssemblyForcesLocal[m[1]];
        // Only the first unknown of each group is tested here, since the leaf branch consumes all
        // six at once; its later entries hold -1 and would otherwise be taken for joint reactions.
        if (m[3] < 0) {
            // A joint or link reaction: end 2 carries the opposite load.
            loads[m[2]] += s * NewtonStep[k];
            // Copied from the updated value instead of being incremented, so the two ends cannot
            // drift apart. A moment about axis 2 sits in slot 5 and its opposite in slot 11.
            loads[m[2] + 6] = -loads[m[2]];
            ++k;
        } else {
            // A leaf beam's six end-2 loads.
            for (int j = 0; j < 6; ++j) loads[7 + j] += s * NewtonStep[k + j];
            // Skips the whole beam, which keeps k on the first unknown of the next assembly.
            k += 6;
        }
    }
    // These unknowns are the forces that hold the prescribed points, added to the case load row
    // stored in the third entry.
    for (k = LoadUnknownBase + 1; k <= UnknownCount; ++k)
        CaseLoads.Forces[UnknownMap[k][3]] += s * NewtonStep[k];
}

void Unpack() {
    try {
        ApplyStep(StepLimitScale());
    } catch (const KvError& e) {
        // Unknowns ahead of the failing one have already been increased and are not restored.
        ReportError(e.what(), "Module2", "Unpack", 0);
        SolveAbortCode = 1;
    }
}

}  // namespace Module2
