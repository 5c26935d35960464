// The additional design factors by run type, their design reference values and the custom
// forces.
#include "sdf/modNewSdfs.h"

#include <cmath>
#include <string>

#include "app/ModelTables.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "sdf/SdfState.h"
#include "sdf/SdfStatements.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"
#include "app/modMath.h"
#include "sdf/Module2Sdf.h"

namespace modNewSdfs {

SdfInitialValuesType SdfInitialValues;

using SdfMath::Div;
using SdfMath::Finite;

namespace {

using namespace SdfAccess;

double PD(int p1, int p2) { return modMath::PointDistance(p1, p2); }

constexpr const char* kLeftNotDefined = "Left: not defined";
constexpr const char* kRightNotDefined = "Right: not defined";
void Average(int n) { A(n) = (S(1, n) + S(2, n)) / 2; }


// Magnitude of the force at the first end of assembly a, in model axes.
double EndForceMagnitude(int a) {
    const AssemblyLoads& f = AssemblyForcesGlobal[a];
    return Finite(std::pow(std::pow(f[1], 2) + std::pow(f[2], 2) + std::pow(f[3], 2), 0.5));
}

// The twin assembly of a, or an error naming it.
int RequireTwinAssembly(int a) {
    const int b = TwinAssemblyIndex(a);
    if (b < 1) throw KvError("The assembly " + Assemblies[a].Name + " has no mirror twin (" + Assemblies[a].Name + "(SYM))");
    return b;
}

// The current coordinate k (1..3) of the point at index p.
double Coord(int p, int k) { return Points[p].Coord(k); }

// Back-fill of ratio SDF r of the previous case from the change of numerator SDF n and
// denominator SDF d between the case before it and this one. A case is first "Not defined":
// the first and the last case of a run (and the one case of a one-case run) have no neighbours
// to form the ratio over. Nor is it where d or n changed by less than the resolution of each,
// as in a force run whose contact patches hold the wheels: the quotient would be one of
// rounding remainders. Each side is judged by itself: the average is that of the sides that are
// defined, and the comment names a side that is not.
void BackFill(const SdfStatements& run, int line, int r, int n, double nResolution, int d, double dResolution) {
    const int k = CurrentLoadCase;
    run(line, [&] { SdfComments(k, r) = SdfMath::kNotDefined; });
    if (SdfInitialValues.ReportedCaseCount < 3) return;
    run(line, r, [&] {
        double slot[4] = {};
        bool defined[4] = {};
        for (int side = 1; side <= 2; ++side) {
            const int s = side == 1 ? 1 : 3;
            const double dN = SdfValues(k - 2, n, s) - S(side, n);
            const double dD = SdfValues(k - 2, d, s) - S(side, d);
            if (std::fabs(dN) < nResolution || std::fabs(dD) < dResolution) continue;
            slot[s] = std::fabs(Div(dN, dD));
            defined[s] = true;
        }
        SdfValues(k - 1, r, 1) = slot[1];
        SdfValues(k - 1, r, 3) = slot[3];
        const int count = defined[1] + defined[3];
        SdfValues(k - 1, r, 2) = count == 0 ? 0.0 : (slot[1] + slot[3]) / count;
        SdfComments(k - 1, r) = count == 2 ? ""
                                : count == 0 ? SdfMath::kNotDefined
                                : defined[1] ? kRightNotDefined
                                             : kLeftNotDefined;
    });
}

// A ratio whose travels the model has no points for: not defined in any case.
void NotDefined(int travel, int ratio) {
    for (int n : {travel, ratio}) {
        S(1, n) = S(2, n) = A(n) = 0;
        SdfComments(CurrentLoadCase, n) = SdfMath::kNotDefined;
    }
}

// The case's loads at the points of this side's wheel (1 left, 2 right).
double WheelSideLoad(int side) {
    double load = 0;
    for (int l = 1; l <= CaseLoads.Count; ++l)
        if (Module2::WheelSideOfPoint(CaseLoads.Map[l][2]) == side) load += CaseLoads.Forces[l];
    return Finite(load);
}

// Fills the three slots of SDF n from the contact-patch loads of a run of one of the given
// types, each side the load at its own wheel's patch whatever the order of the statements and
// the side the model names; else 0.
void ContactPatchLoad(const SdfStatements& run, int line, int n, bool runMatches) {
    if (runMatches) {
        run(line, n, [&] { S(1, n) = WheelSideLoad(1); });
        run(line, n, [&] { S(2, n) = WheelSideLoad(2); });
        Average(n);
    } else {
        S(1, n) = S(2, n) = A(n) = 0;
    }
}

// Fills SDF n from the end-force magnitudes of the assembly named name and of its twin, else 0.
void AssemblyLoad(const SdfStatements& run, int line, int n, const std::string& name) {
    const int a = modMCS::FindAssembly(name);
    if (a < 1) {
        S(1, n) = S(2, n) = A(n) = 0;
        return;
    }
    run(line, n, [&] { S(1, n) = EndForceMagnitude(RequireTwinAssembly(a)); });
    run(line, n, [&] { S(2, n) = EndForceMagnitude(a); });
    Average(n);
}

}  // namespace

int TwinPointIndex(int i) {
    if (!Points.Valid(i)) return 0;
    const int twinNumber = modPoints::TwinPointNumber(Points[i].PointNumber);
    const int t = twinNumber != 0 ? modPoints::FindPointIndex(twinNumber) : -1;
    return t >= 1 && t != i ? t : 0;
}

int TwinAssemblyIndex(int a) {
    if (!Assemblies.Valid(a)) return -1;
    const int b = modMCS::FindAssembly(modMCS::TrimBlanks(Assemblies[a].Name) + "(SYM)");
    return b == a ? -1 : b;
}

void CalculateInitialValues() {
    const SdfStatements run("modNewSdfs", "CalculateInitialValues");
    ClearSdfWork();
    SdfInitialValuesType& v = SdfInitialValues;
    const SpringDamperPointsType& sd = SpringDamperPoints;
    v.ReportedCaseCount = 0;
    if (sd.DamperTop != 0 && sd.DamperBottom != 0) {
        v.DamperLength2 = PD(sd.DamperTop, sd.DamperBottom);
        v.DamperLength1 = PD(TwinPointIndex(sd.DamperTop), TwinPointIndex(sd.DamperBottom));
    }
    if (sd.SpringTop != 0 && sd.SpringBottom != 0) {
        v.SpringLength2 = PD(sd.SpringTop, sd.SpringBottom);
        v.SpringLength1 = PD(TwinPointIndex(sd.SpringTop), TwinPointIndex(sd.SpringBottom));
    }
    const int wc = sd.WheelCenter;
    run(__LINE__, [&] { v.WheelCenterX2 = Coord(wc, 1); });
    run(__LINE__, [&] { v.WheelCenterX1 = Coord(TwinPointIndex(wc), 1); });
    run(__LINE__, [&] { v.WheelCenterY2 = Coord(wc, 2); });
    run(__LINE__, [&] { v.WheelCenterY1 = Coord(TwinPointIndex(wc), 2); });
    run(__LINE__, [&] { v.RecessionX2 = Coord(wc, 1); });
    run(__LINE__, [&] { v.RecessionX1 = Coord(TwinPointIndex(wc), 1); });
}

void GetNewCorbaneSDFs() {
    const SdfStatements run("modNewSdfs", "GetNewCorbaneSDFs");
    const SpringDamperPointsType& sd = SpringDamperPoints;
    SdfInitialValuesType& v = SdfInitialValues;
    const int k = CurrentLoadCase;
    const std::string& rt = CurrentRunType;

    run(__LINE__, [&] {
        if (LoadCases[k].size() != 1) ++v.ReportedCaseCount;
    });

    // Bump stop travel: 0 on both sides while the named bump stop is open.
    {
        const int c = modMCS::FindComponent(std::string("Bump Stop"));
        const int a = modMCS::FindAssembly(std::string("Bump Stop"));
        if (c >= 1 && a >= 1) {
            run(__LINE__, 63, [&] {
                const double gap = Components[c].Param(1);
                const int i1 = modPoints::FindPointIndex(int(Assemblies[a].Position));
                const int i2 = modPoints::FindPointIndex(int(Assemblies[a].Connection));
                if (PD(i1, i2) < gap) {
                    S(1, 63) = gap - PD(TwinPointIndex(i1), TwinPointIndex(i2));
                    S(2, 63) = gap - PD(i1, i2);
                } else {
                    S(1, 63) = S(2, 63) = 0;
                }
                Average(63);
            });
        }
    }

    // Damper travel and its motion ratio.
    if (sd.DamperTop != 0 && sd.DamperBottom != 0) {
        S(1, 64) = v.DamperLength1 - PD(TwinPointIndex(sd.DamperTop), TwinPointIndex(sd.DamperBottom));
        S(2, 64) = v.DamperLength2 - PD(sd.DamperTop, sd.DamperBottom);
        Average(64);
        BackFill(run, __LINE__, 65, 1, SdfMath::kTravelResolution, 64, SdfMath::kTravelResolution);
    } else {
        run(__LINE__, [&] { NotDefined(64, 65); });
    }

    // The reference point's current coordinates (side 1 the named point here).
    if (sd.ReferencePoint != 0) {
        for (int axis = 1; axis <= 3; ++axis) {
            const int n = 68 + axis;
            run(__LINE__, n, [&] { S(2, n) = Coord(TwinPointIndex(sd.ReferencePoint), axis); });
            run(__LINE__, n, [&] { S(1, n) = Coord(sd.ReferencePoint, axis); });
            Average(n);
        }
    }

    // Spring travel and its motion ratio.
    if (sd.SpringTop != 0 && sd.SpringBottom != 0) {
        S(1, 72) = v.SpringLength1 - PD(TwinPointIndex(sd.SpringTop), TwinPointIndex(sd.SpringBottom));
        S(2, 72) = v.SpringLength2 - PD(sd.SpringTop, sd.SpringBottom);
        Average(72);
        BackFill(run, __LINE__, 73, 1, SdfMath::kTravelResolution, 72, SdfMath::kTravelResolution);
    } else {
        run(__LINE__, [&] { NotDefined(72, 73); });
    }

    // Handwheel angle and steering ratio.
    if (rt == "Steering") {
        // Without the rack travel per handwheel turn there is no handwheel angle to give.
        run(__LINE__, 66, [&] { A(66) = CFactor == 0 ? 0.0 : Div(360 * double(ComponentInputValue), CFactor); });
        S(1, 66) = S(2, 66) = A(66);
        // SDFs 66 and 4 are in degrees.
        BackFill(run, __LINE__, 74, 66, SdfMath::kAngleResolution * kDeg, 4, SdfMath::kAngleResolution * kDeg);
    } else {
        A(66) = S(1, 66) = S(2, 66) = 0;
        S(1, 74) = S(2, 74) = A(74) = 0;
    }

    // Kingpin offsets at the wheel centre, front view and side view.
    if (SuspensionEnd == 1) {
        constexpr int lat = 1, fa = 2, vert = 3;
        for (int side = 1; side <= 2; ++side) {
            const int U = side == 1 ? 5 : 7, L = U + 1, Sp = side == 1 ? 1 : 3, W = Sp + 1;
            run(__LINE__, 67, [&] {
                if (K(lat, U) - K(lat, L) == 0) {
                    S(side, 67) = 0;
                    return;
                }
                const double mk = Div(K(vert, U) - K(vert, L), K(lat, U) - K(lat, L));
                const double bk = (0 - K(lat, U)) * mk + K(vert, U);
                const double mw = Div(K(vert, Sp) - K(vert, W), K(lat, Sp) - K(lat, W));
                const double bw = (0 - K(lat, Sp)) * mw + K(vert, Sp);
                const double offset = Finite(K(lat, W) - Div(bw - bk, mk - mw));
                S(side, 67) = side == 1 ? offset : std::fabs(offset);
            });
        }
        Average(67);
        for (int side = 1; side <= 2; ++side) {
            const int U = side == 1 ? 5 : 7, L = U + 1, W = side == 1 ? 2 : 4;
            run(__LINE__, 68, [&] {
                const double mk = Div(K(vert, U) - K(vert, L), K(fa, U) - K(fa, L));
                const double bk = (0 - K(fa, U)) * mk + K(vert, U);
                S(side, 68) = Finite(K(fa, W) - Div(K(vert, W) - bk, mk));
            });
        }
        Average(68);
    }

    // Wheel-centre displacements from the design position.
    const int wc = sd.WheelCenter;
    run(__LINE__, 75, [&] { S(1, 75) = Coord(TwinPointIndex(wc), 2) - v.WheelCenterY1; });
    run(__LINE__, 75, [&] { S(2, 75) = Coord(wc, 2) - v.WheelCenterY2; });
    Average(75);
    run(__LINE__, 76, [&] { S(1, 76) = Coord(TwinPointIndex(wc), 1) - v.RecessionX1; });
    run(__LINE__, 76, [&] { S(2, 76) = Coord(wc, 1) - v.RecessionX2; });
    Average(76);
    run(__LINE__, 77, [&] { S(1, 77) = Coord(TwinPointIndex(wc), 1) - v.WheelCenterX1; });
    run(__LINE__, 77, [&] { S(2, 77) = Coord(wc, 1) - v.WheelCenterX2; });
    Average(77);

    ContactPatchLoad(run, __LINE__, 78, rt == "AlignTorqueOpp" || rt == "AlignTorquePar");
    AssemblyLoad(run, __LINE__, 79, "Bump Stop");
    ContactPatchLoad(run, __LINE__, 80, rt == "LatForceOpp" || rt == "LatForcePar");
    ContactPatchLoad(run, __LINE__, 82, rt == "Longitudinal");

    // Longitudinal compliance per 1000 force units; the average from the averaged stiffness.
    run(__LINE__, 83, [&] { S(1, 83) = Div(1.0, S(1, 21)) * 1000; });
    run(__LINE__, 83, [&] { S(2, 83) = Div(1.0, S(2, 21)) * 1000; });
    run(__LINE__, 83, [&] { A(83) = Div(1.0, A(21)) * 1000; });

    AssemblyLoad(run, __LINE__, 84, "RIDE SPRING");
}

void CustomForce() {
    // Every case starts from no custom load: an axis the case does not load has none.
    for (int m = 85; m <= 90; ++m) A(m) = S(1, m) = S(2, m) = 0;
    if (CurrentRunType != "Custom" || LoadStatements.Count() < 1) return;

    // The load-case dialog writes the apply point's statement first, then, when the run is
    // symmetric, its mirror statement at the twin; the statements are taken by case and point.
    const int k = CurrentLoadCase;
    const int applyPoint = LoadStatements[1].ElementNumber;
    const int twin = modPoints::TwinPointNumber(applyPoint);
    for (const LoadStatementRecord& s : LoadStatements) {
        if (s.CaseNumber != k || s.Kind != kLoadForce || s.Axis < 1 || s.Axis > 6) continue;
        const int m = 84 + s.Axis;
        if (s.ElementNumber == applyPoint) {
            A(m) = s.Value;
            S(1, m) = s.Value;
        } else if (twin != 0 && s.ElementNumber == twin) {
            S(2, m) = s.Value;
        }
    }
}

}  // namespace modNewSdfs
