// Wheel compliance matrix of a solved case by unit loads at the wheel centres.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "solver/Module2Iteration.h"
#include "solver/Vec3.h"

namespace Module2 {

namespace {

constexpr int kKeys = 3;

// Point indexes of the left wheel centre, the right wheel centre and the steering key point;
// 0 for one that is not in the point table.
void FindKeyPoints(FixedArray<int, 1, kKeys>& key) {
    key.Fill(0);
    const int np = Points.Count();
    for (int p = 1; p <= np; ++p) {
        const int number = Points[p].PointNumber;
        if (number == VehicleKeyPoints[1]) key[1] = p;
        if (number == VehicleKeyPoints[3]) key[2] = p;
        if (number == VehicleKeyPoints[8]) key[3] = p;
    }
}

// The first body unknown of body b (a free body, table row 3 on).
int FirstUnknownOfBody(int b) { return (b - 3) * 6; }

// Lever arm of point p from the reference point of its body, in model axes. Zero for a key
// point that is its body's reference point; a second wheel centre on the same body (a beam
// axle modelled as one body) has the track as its lever.
Values3 LeverOf(int p) {
    const Values6& body = BodyPositions[PointBodyIndexes[p]];
    const PointRecord& pt = Points[p];
    return MakeValues3(pt.X - body[1], pt.Y - body[2], pt.Z - body[3]);
}

// Whether name, without its leading and trailing blanks and in any case, is key (upper case).
// Compared in place: the compliance step allocates nothing after a run's first case.
bool NameIs(const std::string& name, const char* key) {
    size_t b = 0, e = name.size();
    while (b < e && name[b] == ' ') ++b;
    while (e > b && name[e - 1] == ' ') --e;
    const size_t n = std::strlen(key);
    if (e - b != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(name[b + i])) != key[i]) return false;
    return true;
}

// Index of the first assembly named key (as modMCS::FindAssembly finds it); -1 when none.
int FirstAssemblyNamed(const char* key) {
    for (int a = 1; a <= Assemblies.Count(); ++a)
        if (NameIs(Assemblies[a].Name, key)) return a;
    return -1;
}

// The wheel-constraint assemblies that hold the contact patches in the force runs. The
// compliance is the suspension's own, as in a wheel-travel run: the constraints are taken out of
// the compliance step, as the prescribed displacements are. Their reactions stay as loads held
// fixed, moved to the wheel centre where a wheel-travel run holds the wheel (the force there and
// its moment about it), so that a force run and a wheel-travel run in the same position see the
// same suspension. Afterwards the case is evaluated again with the constraints as they were, so
// the design factors read the equilibrium.
class WheelConstraintsHeldBack {
public:
    WheelConstraintsHeldBack(int leftCentre, int rightCentre) {
        ComplianceHeldLoads.clear();
        for (const char* name : {"WHEEL CONSTRAINT", "WHEEL CONSTRAINT(SYM)"}) {
            const int a = FirstAssemblyNamed(name);
            if (a < 1 || !AssemblyForcesLocal.Valid(a) || Holds(a)) continue;
            held_[count_++] = {a, AssemblyForcesLocal[a]};
            MoveReactionToWheelCentre(a, leftCentre, rightCentre);
            AssemblyForcesLocal[a].Fill(0.0);
        }
    }
    ~WheelConstraintsHeldBack() {
        ComplianceHeldLoads.clear();
        if (count_ == 0) return;
        for (int i = 0; i < count_; ++i) AssemblyForcesLocal[held_[i].assembly] = held_[i].loads;
        if (SolveAbortCode != 0) return;
        POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
        if (SolveAbortCode == 0) ERRS(-1, BodyBalanceCurrent);
    }
    WheelConstraintsHeldBack(const WheelConstraintsHeldBack&) = delete;
    WheelConstraintsHeldBack& operator=(const WheelConstraintsHeldBack&) = delete;

    bool Holds(int assembly) const {
        for (int i = 0; i < count_; ++i)
            if (held_[i].assembly == assembly) return true;
        return false;
    }

private:
    struct Held {
        int assembly = 0;
        AssemblyLoads loads;
    };

    // The load of each end of joint a on a free body acts at its end-2 point; it is held at the
    // wheel centre on that body nearest to that point (or at the point itself when the body has
    // none).
    static void MoveReactionToWheelCentre(int a, int leftCentre, int rightCentre) {
        const AssemblyIndexSet& links = AssemblyPointIndexes[a];
        const int at = links[3];
        const AssemblyLoads& g = AssemblyForcesGlobal[a];
        for (int end = 0; end < 2; ++end) {
            const int b = PointBodyIndexes[links[2 + end]];
            if (b < 3) continue;
            int centre = at;
            double best = -1;
            for (int wc : {leftCentre, rightCentre}) {
                if (wc < 1 || PointBodyIndexes[wc] != b) continue;
                const double d = Distance2(wc, at);
                if (best < 0 || d < best) {
                    best = d;
                    centre = wc;
                }
            }
            const int s = end == 0 ? 1 : 7;
            HeldLoad h;
            h.Point = static_cast<int16_t>(centre);
            h.Force = MakeValues3(g[s], g[s + 1], g[s + 2]);
            const Values3 arm = Difference(at, centre);
            const Values3 shifted = Cross(arm, h.Force);
            h.Moment = MakeValues3(g[s + 3] + shifted[1], g[s + 4] + shifted[2], g[s + 5] + shifted[3]);
            ComplianceHeldLoads.push_back(h);
        }
    }
    // Position of point p minus that of point q.
    static Values3 Difference(int p, int q) {
        return MakeValues3(Points[p].X - Points[q].X, Points[p].Y - Points[q].Y, Points[p].Z - Points[q].Z);
    }
    static double Distance2(int p, int q) {
        const Values3 d = Difference(p, q);
        return d[1] * d[1] + d[2] * d[2] + d[3] * d[3];
    }

    Held held_[2] = {};
    int count_ = 0;
};

// Moves the rows and columns of the unknowns to keep into the leading block of the Jacobian, in
// their order, and returns the size of that block: the body unknowns and the assembly unknowns
// but those of the wheel constraints. The body unknowns come first and all stay, so their
// indexes do not change. Each entry moves up and to the left only, over entries already moved,
// so the compaction works in place.
int KeepInJacobian(const WheelConstraintsHeldBack& constraints) {
    static std::vector<int> keep;  // kept from case to case, so a run allocates it once
    keep.clear();
    for (int i = 1; i <= LoadUnknownBase; ++i)
        if (i <= AssemblyUnknownBase || !constraints.Holds(UnknownMap[i][1])) keep.push_back(i);
    const int n = static_cast<int>(keep.size());
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) Jacobian(r, c) = Jacobian(keep[static_cast<size_t>(r - 1)], keep[static_cast<size_t>(c - 1)]);
    return n;
}

}  // namespace

void Sdf() {
    // A failed or aborted case has shown its one message; evaluating it again would repeat it.
    if (SolveAbortCode != 0) return;
    FullUnknownCount = UnknownCount;
    try {
        UnitLoadMatrix.Size(UnknownCount, 13);
        FixedArray<int, 1, kKeys> key;
        FindKeyPoints(key);
        const WheelConstraintsHeldBack constraints(key[1], key[2]);
        IncrementalRotations = 1;
        GETJAC();
        IncrementalRotations = 0;
        if (SolveAbortCode != 0) return;

        const int keyCount = SuspensionEnd == 1 ? 3 : 2;
        const int columnCount = SuspensionEnd == 1 ? 13 : 12;

        // A key point on a fixed body has no equations: the compliance cannot be formed.
        for (int k = 1; k <= keyCount; ++k) {
            if (key[k] == 0) continue;
            const int b = PointBodyIndexes[key[k]];
            if (b < 3) {
                MsgBox("The key point " + Points[key[k]].Name + " is on the fixed body " + Bodies[b].Name +
                           ": the wheel compliance cannot be computed",
                       MsgButtons::OK, MsgIcon::Exclamation);
                SolveAbortCode = 1;
                return;
            }
        }
        for (int m = 1; m <= 2; ++m)
            if (key[m] == 0) throw KvError("A wheel centre key point is missing");

        // The prescribed displacements (the last block of unknowns) and the wheel constraints are
        // left out, so the wheels respond freely, held by the suspension's own elements.
        UnitLoadMatrix.Zero();
        UnknownCount = static_cast<int16_t>(KeepInJacobian(constraints));

        // Each unit load acts at its own key point: a force there is that force on the body and
        // its moment about the body's reference point.
        int column = 0;
        for (int k = 1; k <= keyCount; ++k) {
            if (key[k] == 0) continue;
            const int first = FirstUnknownOfBody(PointBodyIndexes[key[k]]);
            const Values3 lever = LeverOf(key[k]);
            const int axes = k == 3 ? 1 : 6;
            for (int i = 1; i <= axes; ++i) {
                ++column;
                const int v = VehicleToModelAxis[i];
                const double sign = v > 0 ? 1.0 : -1.0;
                // The residual is the net load on the body, so a load enters with its sign turned.
                UnitLoadMatrix(first + std::abs(v), column) = -sign;
                if (std::abs(v) <= 3) {
                    Values3 force;
                    force[std::abs(v)] = sign;
                    const Values3 moment = Cross(lever, force);
                    for (int j = 1; j <= 3; ++j) UnitLoadMatrix(first + 3 + j, column) -= moment[j];
                }
            }
        }

        SOLVE(columnCount);
        if (SolveAbortCode == 0) {
            column = 0;
            for (int k = 1; k <= keyCount; ++k) {
                if (key[k] == 0) continue;
                const int axes = k == 3 ? 1 : 6;
                for (int i = 1; i <= axes; ++i) {
                    ++column;
                    const int c = (k - 1) * 6 + i;
                    for (int m = 1; m <= 2; ++m) {
                        // The wheel centre moves with its body: the translation of the reference
                        // point plus the rotation times the lever arm.
                        const int first = FirstUnknownOfBody(PointBodyIndexes[key[m]]);
                        Values3 turn;
                        for (int j = 1; j <= 3; ++j) turn[j] = UnitLoadMatrix(first + 3 + j, column);
                        const Values3 swing = Cross(turn, LeverOf(key[m]));
                        for (int j = 1; j <= 6; ++j) {
                            const int w = ModelToVehicleAxis[j];
                            double x = UnitLoadMatrix(first + j, column);
                            if (j <= 3) x += swing[j];
                            ComplianceMatrix((m - 1) * 6 + std::abs(w), c) = w < 0 ? -x : x;
                        }
                    }
                }
            }
        }
        // Back to the full count before the constraints' loads are evaluated again.
        UnknownCount = FullUnknownCount;
    } catch (const KvError& e) {
        UnknownCount = FullUnknownCount;
        ReportError(e.what(), "Module2", "Sdf", 0);
        SolveAbortCode = 1;
    }
    UnknownCount = FullUnknownCount;
    IncrementalRotations = 0;
}

}  // namespace Module2
