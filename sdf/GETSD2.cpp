// Angle design factors of the case (axle roll, steer, camber, toe, kingpin inclination), wheel
// travel, Z/D height, track change, and from the compliance without the tire the wheel and ride
// rates, roll rates, roll-centre height, roll coefficients, roll steer, braking toe, tractive
// toe and windup and the roll centre; with the comments of SDFs 4, 46 and 52.
#include <cmath>
#include <utility>

#include "app/ModelTables.h"
#include "sdf/Module2Sdf.h"
#include "sdf/SdfState.h"
#include "sdf/SdfStatements.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"
#include "solver/Vec3.h"

namespace Module2 {

using SdfMath::Div;
using SdfMath::Finite;
using SdfMath::Single;

namespace {

using namespace SdfAccess;

const SdfStatements run("Module2", "GETSD2");

double C(int r, int l) { return ComplianceMatrix(r, l); }

// Vertical coordinate (vehicle axes) of point index i at the design position.
double DesignVertical(int i) {
    const Values3& d = DesignPointPositions[i];
    double lat = 0, fa = 0, vert = 0;
    GetZpnt(d[1], d[2], d[3], lat, fa, vert);
    return vert;
}

Values3 KeyPoint(int r) { return MakeValues3(K(1, r), K(2, r), K(3, r)); }

void SetComment(int n, const char* text) {
    run(__LINE__, [&] { SdfComments(CurrentLoadCase, n) = text; });
}

}  // namespace

void GETSD2() {
    const bool front = SuspensionEnd == 1;
    const double R = TireLoadedRadius;

    // Axle roll, with slot 9 still the wheel-centre track.
    run(__LINE__, 3, [&] { A(3) = std::atan(Div(K(3, 4) - K(3, 2), V(9))) * kDeg; });

    // Wheel travel (the wheel centres' vertical movement from the design position).
    run(__LINE__, 1, [&] { S(1, 1) = K(3, 2) - DesignVertical(KeyPointIndexes[1]); });
    run(__LINE__, 1, [&] { S(2, 1) = K(3, 4) - DesignVertical(KeyPointIndexes[3]); });

    // Z/D height.
    if (front) {
        if (KeyPointIndexes[5] > 0) run(__LINE__, 2, [&] { S(1, 2) = V(0) - K(3, 6) + DesignVertical(KeyPointIndexes[5]); });
        if (KeyPointIndexes[7] > 0) run(__LINE__, 2, [&] { S(2, 2) = V(0) - K(3, 8) + DesignVertical(KeyPointIndexes[7]); });
    } else {
        S(1, 2) = V(0) - S(1, 1);
        S(2, 2) = V(0) - S(2, 1);
    }

    // Kingpin inclination.
    if (front) {
        run(__LINE__, 8, [&] { S(1, 8) = std::atan(Div(K(1, 6) - K(1, 5), K(3, 5) - K(3, 6))) * kDeg; });
        run(__LINE__, 8, [&] { S(2, 8) = std::atan(Div(K(1, 7) - K(1, 8), K(3, 7) - K(3, 8))) * kDeg; });
    } else {
        S(1, 8) = S(2, 8) = 0;
    }

    // Steer angle.
    run(__LINE__, 4, [&] { S(1, 4) = std::atan(Div(K(2, 1) - K(2, 2), K(1, 1) - K(1, 2))) * kDeg; });
    run(__LINE__, 4, [&] { S(2, 4) = std::atan(Div(K(2, 3) - K(2, 4), K(1, 3) - K(1, 4))) * kDeg; });
    A(4) = (S(1, 4) + S(2, 4)) / 2;
    SetComment(4, A(4) > 0 ? "Left" : "Right");

    // Track change at the ground.
    double gL = 0, gR = 0;
    run(__LINE__, [&] { gL = -std::atan(Div(K(3, 1) - K(3, 2), K(1, 1) - K(1, 2))); });
    run(__LINE__, [&] { gR = -std::atan(Div(K(3, 3) - K(3, 4), K(1, 3) - K(1, 4))); });
    A(13) = K(1, 2) - R * std::sin(gL) - K(1, 4) + R * std::sin(gR) - DesignGroundTrack;

    // Camber (relative to the axle) and toe.
    S(1, 6) = S(1, 7) = 0;
    if (!(K(1, 1) == 0 && K(1, 2) == 0)) {
        run(__LINE__, 6, [&] { S(1, 6) = std::atan(Div(K(3, 1) - K(3, 2), K(1, 2) - K(1, 1))) * kDeg - A(3); });
        run(__LINE__, 7, [&] { S(1, 7) = std::atan(Div(K(2, 1) - K(2, 2), K(1, 2) - K(1, 1))) * kDeg; });
    }
    S(2, 6) = S(2, 7) = 0;
    if (!(K(1, 3) == 0 && K(1, 4) == 0)) {
        run(__LINE__, 6, [&] { S(2, 6) = std::atan(Div(K(3, 4) - K(3, 3), K(1, 4) - K(1, 3))) * kDeg + A(3); });
        run(__LINE__, 7, [&] { S(2, 7) = std::atan(Div(K(2, 4) - K(2, 3), K(1, 4) - K(1, 3))) * kDeg; });
    }

    // From here on slot 9 is the track at the ground.
    run(__LINE__, [&] {
        VehicleValues[9] = Single(V(9) - (std::sin(S(1, 6) / kDeg) + std::sin(S(2, 6) / kDeg)) * R);
    });

    // C.G. height lowered by the mean wheel travel, for this case only.
    SavedCgHeight = V(1);
    run(__LINE__, [&] { VehicleValues[1] = Single(V(1) - (S(1, 1) + S(2, 1)) * 0.5); });

    // Toe compliance under braking: a unit brake force at each contact patch with the vertical
    // load transfer it brings, as loads at the wheel centre.
    double B[13] = {};
    for (int side = 1; side <= 2; ++side) {
        const int b = side == 1 ? 1 : 7;
        double px = 0, py = 0;
        PATCH(KeyPoint(side == 1 ? 1 : 3), KeyPoint(side == 1 ? 2 : 4), px, py, R);
        B[b] = 0;
        B[b + 1] = 1;
        run(__LINE__, [&] {
            if (front)
                B[b + 2] = V(5) == 0 ? 0.0 : Div(Div(V(1), V(5)), V(2));
            else
                B[b + 2] = Div(Div(-V(1), 1 - V(5)), V(2));
        });
        run(__LINE__, [&] { B[b + 3] = Finite(BrakeForceLever + py * B[b + 2]); });
        run(__LINE__, [&] { B[b + 4] = Finite(-B[b + 2] * px); });
        B[b + 5] = px;
    }
    run(__LINE__, 52, [&] {
        double sum = 0;
        for (int l = 1; l <= 12; ++l) sum += B[l] * C(6, l);
        S(1, 52) = Finite(-sum * kDeg);
    });
    run(__LINE__, 52, [&] {
        double sum = 0;
        for (int l = 1; l <= 12; ++l) sum += B[l] * C(12, l);
        S(2, 52) = Finite(sum * kDeg);
    });
    A(52) = (S(1, 52) + S(2, 52)) / 2;
    SetComment(52, A(52) > 0 ? "Toe In" : "Toe Out");
    A(53) = (S(2, 52) - S(1, 52)) * 0.5;

    // Wheel rate, and the ride rate with the tire in series.
    run(__LINE__, 39, [&] { S(1, 39) = Div(1.0, C(3, 3) + C(3, 9)); });
    run(__LINE__, 39, [&] { S(2, 39) = Div(1.0, C(9, 3) + C(9, 9)); });
    for (int side = 1; side <= 2; ++side)
        run(__LINE__, 40, [&] { S(side, 40) = Div(TireRadialRate * S(side, 39), TireRadialRate + S(side, 39)); });

    // Axle loads after the wheel travel, for this case only: slot 7 this end, slot 8 the other.
    SavedFrontAxleWeight = V(7);
    SavedRearAxleWeight = V(8);
    if (!front) std::swap(VehicleValues[7], VehicleValues[8]);
    run(__LINE__, [&] {
        const double wL = V(7) / 2 + S(1, 1) * S(1, 39);
        const double wR = V(7) / 2 + S(2, 1) * S(2, 39);
        VehicleValues[7] = Single(wL + wR);
    });
    run(__LINE__, [&] {
        const double saved = front ? SavedFrontAxleWeight : SavedRearAxleWeight;
        VehicleValues[8] = Single(V(8) + (V(7) - saved));
    });

    // Roll compliances and rates, under opposite vertical wheel-centre loads.
    SuspensionRollCompliance = SdfMath::NonZeroOr(C(3, 3) - C(3, 9) - C(9, 3) + C(9, 9), 1e-20);
    run(__LINE__, 42, [&] { A(42) = Div(V(9) * V(9), SuspensionRollCompliance * kDeg); });
    run(__LINE__, [&] { TotalRollCompliance = Finite(Div(2.0, TireRadialRate) + SuspensionRollCompliance); });
    run(__LINE__, 43, [&] { A(43) = Div(Div(V(9) * V(9), TotalRollCompliance), kDeg); });

    // Roll-centre height.
    run(__LINE__, 47, [&] {
        const double lateral = C(1, 3) - C(1, 9) + C(7, 3) - C(7, 9);
        const double camber = C(5, 3) - C(5, 9) + C(11, 3) - C(11, 9);
        A(47) = Div(V(9) * (lateral - camber * R), 2 * TotalRollCompliance);
    });

    // Roll steer; the comment is chosen before the rear sign change of WTIRES.
    run(__LINE__, 46, [&] {
        A(46) = Div((C(6, 3) - C(6, 9) + C(12, 3) - C(12, 9)) * V(9) * 100, 2 * TotalRollCompliance);
    });
    if (front)
        SetComment(46, A(46) > 0 ? "Under" : "Over");
    else
        SetComment(46, A(46) > 0 ? "Over" : "Under");

    // Roll coefficients.
    run(__LINE__, 45, [&] { S(1, 45) = Finite((Div((C(5, 3) - C(5, 9)) * V(9), TotalRollCompliance) + 1) * 100); });
    run(__LINE__, 45, [&] { S(2, 45) = Finite((Div((C(11, 3) - C(11, 9)) * V(9), TotalRollCompliance) + 1) * 100); });
    A(45) = (S(1, 45) + S(2, 45)) * 0.5;
    run(__LINE__, 44, [&] { S(1, 44) = Div(-100 * V(9) * (C(4, 3) - C(4, 9)), TotalRollCompliance); });
    run(__LINE__, 44, [&] { S(2, 44) = Div(-100 * V(9) * (C(10, 3) - C(10, 9)), TotalRollCompliance); });

    // Tractive-force toe and windup: the vertical load transfer of a unit tractive force and the
    // drive force at the drive lever below each wheel centre.
    const double M = (V(7) + V(8)) * 0.5;
    double h = 0, w = 0;
    run(__LINE__, [&] { h = Div(V(1), V(2)); });
    if (EffectiveAxleRatio != 0) run(__LINE__, [&] { w = Div(Div(2 * R, V(9)), EffectiveAxleRatio); });
    const double aL = front ? -h + w : h + w;
    const double aR = front ? -h - w : h - w;
    const double f = front ? -double(V(10)) : -(1 - double(V(10)));
    auto X = [&](int r) {
        return aL * C(r, 3) + aR * C(r, 9) + (DriveForceLever * C(r, 4) + C(r, 2)) * f +
               (DriveForceLever * C(r, 10) + C(r, 8)) * f;
    };
    run(__LINE__, 49, [&] { S(1, 49) = Finite(-X(6) * M * kDeg); });
    run(__LINE__, 49, [&] { S(2, 49) = Finite(X(12) * M * kDeg); });
    run(__LINE__, 51, [&] { S(1, 51) = Finite(X(4) * M * kDeg); });
    run(__LINE__, 51, [&] { S(2, 51) = Finite(X(10) * M * kDeg); });

    // Roll centre: where the lines through the two contact patches, each perpendicular to the
    // patch's motion under opposite vertical loads, meet; in the frame of the line joining the
    // patches, from their midpoint. Paths that rounding alone tells from parallel, or lines that
    // meet farther than any suspension's roll centre, leave it not defined.
    bool rollCentreDefined = false;
    A(61) = A(62) = 0;
    run(__LINE__, 62, [&] {
        const double dyL = (C(1, 3) - C(1, 9)) - R * (C(5, 3) - C(5, 9));
        const double dzL = (C(3, 3) - C(3, 9)) + Div(1.0, TireRadialRate);
        const double dyR = (C(7, 3) - C(7, 9)) - R * (C(11, 3) - C(11, 9));
        const double dzR = (C(9, 3) - C(9, 9)) - Div(1.0, TireRadialRate);
        const double yL = K(1, 2), zL = K(3, 2) - R, yR = K(1, 4), zR = K(3, 4) - R;
        const double cross = dyL * dzR - dyR * dzL;
        if (std::fabs(cross) <= SdfMath::kAngleResolution * std::hypot(dyL, dzL) * std::hypot(dyR, dzR)) return;
        const double y0 = Div((zL - zR) * dzL * dzR + dyL * yL * dzR - dyR * yR * dzL, cross);
        const double z0 = zL - Div((y0 - yL) * dyL, dzL);
        const double ym = (yL + yR) * 0.5, zm = (zL + zR) * 0.5;
        const double a = ATAN2(zL - zR, yL - yR);
        const double lateral = Finite(std::cos(a) * (y0 - ym) + std::sin(a) * (z0 - zm));
        const double vertical = Finite(-std::sin(a) * (y0 - ym) + std::cos(a) * (z0 - zm));
        if (std::hypot(lateral, vertical) > SdfMath::kFarthestCentre) return;
        A(61) = lateral;
        A(62) = vertical;
        rollCentreDefined = true;
    });
    for (int n : {61, 62}) SetComment(n, rollCentreDefined ? "" : SdfMath::kNotDefined);
}

}  // namespace Module2
