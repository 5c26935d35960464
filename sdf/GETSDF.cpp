// The design-factor evaluation of one solved case: key points, tire and lever values, the
// kingpin ground geometry, the SDF routines in their fixed order, and the final values.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "sdf/Module2Sdf.h"
#include "sdf/SdfState.h"
#include "sdf/SdfStatements.h"
#include "sdf/modNewSdfs.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"

namespace Module2 {

using SdfMath::Div;
using SdfMath::Finite;
using SdfMath::Single;

namespace {

using namespace SdfAccess;

const SdfStatements run("Module2", "GETSDF");

// Row r of VehicleKeyPointCoords from model coordinates.
void PutKeyPoint(int r, double x, double y, double z) {
    double lat = 0, fa = 0, vert = 0;
    GetZpnt(x, y, z, lat, fa, vert);
    K(1, r) = lat;
    K(2, r) = fa;
    K(3, r) = vert;
}

// The magnitude of the force at the first end of assembly a, in model axes.
double EndForceMagnitude(int a) {
    const AssemblyLoads& f = AssemblyForcesGlobal[a];
    return Finite(std::sqrt(f[1] * f[1] + f[2] * f[2] + f[3] * f[3]));
}

// The vertical load on the wheel of this side (1 left, 2 right): the loads of the case at its
// wheel centre along the vertical axis (the wheel-travel runs prescribe its height there, and
// the reaction is the load); a case without one holds the wheel by a wheel constraint at its
// contact patch, and the load is the magnitude of the force in the constraint whose patch
// belongs to this wheel; without either, 0.
double WheelVerticalLoad(int side) {
    const int wc = KeyPointIndexes[side == 1 ? 1 : 3];
    const int vertical = modMCS::VerticalAxis(false);
    bool loaded = false;
    double load = 0;
    for (int l = 1; l <= CaseLoads.Count; ++l) {
        const IndexTriple& m = CaseLoads.Map[l];
        if (m[2] != wc || m[3] != vertical) continue;
        loaded = true;
        load += CaseLoads.Forces[l];
    }
    if (loaded) return Finite(load);

    for (const char* name : {"WHEEL CONSTRAINT", "WHEEL CONSTRAINT(SYM)"}) {
        const int a = modMCS::FindAssembly(std::string(name));
        if (a < 1) continue;
        const int p = FindPointByNumber(Assemblies[a].Position);
        if (p < 1) continue;
        if (WheelSideOfPoint(p) == side) return EndForceMagnitude(a);
    }
    return 0;
}

}  // namespace

void SdfKeyPointsAndLevers() {
    // Design position of the spindle references and wheel centres.
    for (int s = 0; s <= 3; ++s) {
        KeyPointIndexes[s] = FindPointByNumber(VehicleKeyPoints[s]);
        run(__LINE__, [&] {
            const Values3& d = DesignPointPositions[KeyPointIndexes[s]];
            PutKeyPoint(s + 1, d[1], d[2], d[3]);
        });
    }

    // Design track at the ground: each contact patch lies R below its wheel centre in the wheel
    // plane, inclined by the spindle's design inclination.
    double dzL = 0, dyL = 0, dzR = 0, dyR = 0, aL = 0, aR = 0, R = 0;
    dzL = K(3, 1) - K(3, 2);
    dyL = K(1, 1) - K(1, 2);
    dzR = K(3, 3) - K(3, 4);
    dyR = K(1, 3) - K(1, 4);
    run(__LINE__, [&] { aL = -std::atan(Div(dzL, dyL)); });
    run(__LINE__, [&] { aR = -std::atan(Div(dzR, dyR)); });
    R = std::fabs(double(VehicleValues[3]));
    run(__LINE__, [&] { DesignGroundTrack = Finite(K(1, 2) - R * std::sin(aL) - K(1, 4) + R * std::sin(aR)); });
    run(__LINE__, [&] { DesignTrackWidth = Single(K(1, 2) - K(1, 4)); });

    // The solved case.
    for (int s = 0; s <= 3; ++s) {
        run(__LINE__, [&] {
            const PointRecord& p = Points[KeyPointIndexes[s]];
            PutKeyPoint(s + 1, p.X, p.Y, p.Z);
        });
    }
    for (int s = 4; s <= 7; ++s) {
        if (VehicleKeyPoints[s] <= 0) continue;
        KeyPointIndexes[s] = FindPointByNumber(VehicleKeyPoints[s]);
        run(__LINE__, [&] {
            const PointRecord& p = Points[KeyPointIndexes[s]];
            PutKeyPoint(s + 1, p.X, p.Y, p.Z);
        });
    }
    run(__LINE__, [&] { VehicleValues[9] = std::fabs(Single(K(1, 2) - K(1, 4))); });

    // Tire radius and force levers. A drive lever below 0 means this end has no live axle: the
    // evaluation then works without an axle ratio, and the model's own ratio stays as it is.
    TireLoadedRadius = std::fabs(double(VehicleValues[3]));
    DriveForceLever = SuspensionEnd == 1 ? -double(VehicleValues[3]) : double(VehicleValues[3]);
    EffectiveAxleRatio = VehicleValues[6];
    if (DriveForceLever < 0) {
        EffectiveAxleRatio = 0;
        DriveForceLever = 0;
    }
    if (SuspensionEnd == 1) {
        DiveSquatLever = TireLoadedRadius;
        AntiLiftLever = DriveForceLever;
    } else {
        DiveSquatLever = DriveForceLever;
        AntiLiftLever = TireLoadedRadius;
    }
    BrakeForceLever = TireLoadedRadius;
    if (VehicleValues[11] != 0) {
        // A reduction gear at the hub: the drive and brake torques act through the gear.
        run(__LINE__, [&] {
            DriveForceLever = Finite((1.0 - Div(1.0, VehicleValues[11])) * TireLoadedRadius);
            BrakeForceLever = DiveSquatLever = AntiLiftLever = DriveForceLever;
        });
    }
    TireRadialRate = VehicleValues[4];
}

void KingpinGroundGeometry() {
    const double R = TireLoadedRadius;
    // Shared by both wheels: a statement that fails for the right wheel works on with the value
    // the left wheel left.
    double c1 = 0, c2 = 0, L = 0, t = 0, k1 = 0, k2 = 0, h = 0;

    // side 1: rows 1 (spindle reference), 2 (wheel centre), 5 (upper), 6 (lower kingpin point).
    auto wheel = [&](int side, int ref, int wc, int upper, int lower) {
        const double a1 = K(1, wc) - K(1, ref), a2 = K(2, wc) - K(2, ref), a3 = K(3, wc) - K(3, ref);
        const double horizontal = a1 * a1 + a2 * a2;
        L = std::sqrt((a1 * a3) * (a1 * a3) + (a2 * a3) * (a2 * a3) + horizontal * horizontal);
        // The contact patch: the lowest point of a wheel of radius R whose axle lies along a.
        run(__LINE__, [&] { c1 = Finite(Div(a1 * a3 * R, L) + K(1, wc)); });
        run(__LINE__, [&] { c2 = Finite(Div(a2 * a3 * R, L) + K(2, wc)); });
        run(__LINE__, [&] {
            const double patchHeight = K(3, wc) - Div(horizontal * R, L);
            t = Div(patchHeight - K(3, lower), K(3, upper) - K(3, lower));
        });
        // Where the kingpin line reaches the contact patch's height.
        run(__LINE__, [&] { k1 = Finite((K(1, upper) - K(1, lower)) * t + K(1, lower)); });
        run(__LINE__, [&] { k2 = Finite((K(2, upper) - K(2, lower)) * t + K(2, lower)); });
        h = std::sqrt(a2 * a2 + a1 * a1);
        run(__LINE__, 9, [&] { S(side, 9) = Div((c1 - k1) * a1 + (c2 - k2) * a2, h); });
        run(__LINE__, 59, [&] {
            const double trail = Div((c1 - k1) * (-a2) + (c2 - k2) * a1, h);
            // The right trail is negated so that both sides measure along one fore-aft sense.
            S(side, 59) = side == 1 ? trail : -trail;
        });
    };
    wheel(1, 1, 2, 5, 6);
    wheel(2, 3, 4, 7, 8);

    A(59) = (S(1, 59) + S(2, 59)) * 0.5;
    run(__LINE__, [&] { SdfComments(CurrentLoadCase, 59) = A(59) > 0 ? "Rear" : "Front"; });
    A(59) = std::fabs(A(59));

    run(__LINE__, 5, [&] { S(1, 5) = std::atan(Div(K(2, 5) - K(2, 6), K(3, 5) - K(3, 6))) * kDeg; });
    run(__LINE__, 5, [&] { S(2, 5) = std::atan(Div(K(2, 7) - K(2, 8), K(3, 7) - K(3, 8))) * kDeg; });
}

void GETSDF() {
    // Every case starts from no values: a factor whose statement fails in this case is 0 here,
    // not the value an earlier case left.
    SdfWorkSides[1].Fill(0.0);
    SdfWorkSides[2].Fill(0.0);
    SdfWorkAverage.Fill(0.0);
    SdfKeyPointsAndLevers();

    ComplianceLoadCount = SuspensionEnd == 1 ? 13 : 12;
    PrepareCompliance();

    if (SuspensionEnd == 1) {
        KingpinGroundGeometry();
    } else {
        S(1, 9) = S(1, 59) = S(2, 9) = S(2, 59) = 0;
        A(59) = 0;
        S(1, 5) = S(2, 5) = 0;
    }

    GETSD2();
    WTIRES();
    modNewSdfs::GetNewCorbaneSDFs();
    modNewSdfs::CustomForce();

    // Rack displacement: the case's component input.
    A(10) = ComponentInputValue;

    // The SDFs with one value for the whole axle show it on both sides.
    for (int e = AxleSdfNumbers.Lower(); e <= AxleSdfNumbers.Upper(); ++e) {
        const int n = AxleSdfNumbers[e];
        S(1, n) = A(n);
        S(2, n) = A(n);
    }

    // Wheel vertical load, each wheel's by its own wheel centre whatever the order of the
    // statements.
    for (int side = 1; side <= 2; ++side) run(__LINE__, 38, [&] { S(side, 38) = WheelVerticalLoad(side); });
    A(38) = (S(1, 38) + S(2, 38)) / 2;
}

}  // namespace Module2
