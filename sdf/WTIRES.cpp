// Design factors from the compliance with the tires: lateral-force and aligning-torque
// compliances, swing arms, wheel-centre stiffnesses, steer centre, hop rate, toe, camber and
// caster rates, axle steer, tramp rate, brake bias, Ackermann and turn diameter; then the
// vehicle values of the case written back, anti-lift, lift, anti-dive/squat and dive/squat, and
// the averaging rules of the SDF tables.
#include <cmath>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "sdf/Module2Sdf.h"
#include "sdf/SdfState.h"
#include "sdf/SdfStatements.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"

namespace Module2 {

using SdfMath::Div;
using SdfMath::Finite;
using SdfMath::Single;
using SdfMath::Sqrt;

namespace {

using namespace SdfAccess;

// WTIRES has no numbered lines: its messages name line 0; key tells its statements apart.
const SdfStatements run("Module2", "WTIRES");
void Do(int key, auto&& statement) { run.Shown(0, key, statement); }
void Do(int key, int sdf, auto&& statement) { run.Shown(0, key, sdf, statement); }

double T(int r, int l) { return ComplianceWithTires(r, l); }

// Below this mean steer angle (degrees) the wheels run straight ahead.
constexpr double kStraightAheadSteer = 1e-6;

// Response of row r to a unit lateral force at both contact patches in the same direction (P),
// in opposite directions (Q), and to a unit vertical force at both wheel centres (Z).
double P(int r, double R) { return T(r, 1) - R * T(r, 5) + T(r, 7) - R * T(r, 11); }
double Q(int r, double R) { return T(r, 1) - R * T(r, 5) - T(r, 7) + R * T(r, 11); }
double Z(int r) { return T(r, 3) + T(r, 9); }

void SetComment(int n, bool under) {
    Do(__LINE__, [&] { SdfComments(CurrentLoadCase, n) = under ? "Under" : "Over"; });
}

}  // namespace

void WTIRES() {
    const bool front = SuspensionEnd == 1;
    const double R = TireLoadedRadius;
    const double rearSign = front ? 1.0 : -1.0;

    // Lateral-force and aligning-torque compliances. o is the row offset of the side.
    for (int side = 1; side <= 2; ++side) {
        const int o = side == 1 ? 0 : 6;
        Do(__LINE__, 14, [&] { S(side, 14) = Finite(P(1 + o, R)); });
        Do(__LINE__, 15, [&] { S(side, 15) = Finite(-P(6 + o, R) * kDegCompliance * rearSign); });
        Do(__LINE__, 91, [&] { S(side, 91) = Finite(-Q(6 + o, R) * kDegCompliance * 1000 * rearSign); });
        Do(__LINE__, 16, [&] { S(side, 16) = Finite(-P(5 + o, R) * kDegCompliance * rearSign); });
        Do(__LINE__, 17, [&] { S(side, 17) = Finite(T(1 + o, 6) + T(1 + o, 12)); });
        Do(__LINE__, 18, [&] { S(side, 18) = Finite((T(6 + o, 6) + T(6 + o, 12)) * kDegCompliance * rearSign); });
        Do(__LINE__, 92, [&] { S(side, 92) = Finite((T(6 + o, 6) - T(6 + o, 12)) * kDegCompliance * rearSign); });
        Do(__LINE__, 19, [&] { S(side, 19) = Finite((T(5 + o, 6) + T(5 + o, 12)) * kDegCompliance * rearSign); });
    }
    for (int n : {14, 15, 91, 16, 17, 18, 92, 19}) A(n) = (S(1, n) + S(2, n)) * 0.5;
    for (int n : {15, 16, 18, 19, 92}) SetComment(n, A(n) > 0);
    SetComment(91, S(2, 91) > 0);

    // Swing arms: the wheel centre's path under a vertical load over the rotation it brings.
    // An arm whose instant centre lies farther than any suspension's (a rotation that rounding
    // alone makes, as on an axle that does not tilt when both wheels travel) is not defined.
    // The anti-dive and anti-lift factors below take the side-view arm's ratio as it is: that
    // stays finite when the arm grows without bound.
    double sideView[3][2] = {};  // per side: fore-aft and vertical length, as formed
    bool sideViewDefined = true, frontViewDefined = true;
    const auto defined = [](double length) { return std::fabs(length) <= SdfMath::kFarthestCentre; };
    for (int side = 1; side <= 2; ++side) {
        const int o = side == 1 ? 0 : 6;
        Do(__LINE__, 26, [&] {
            const double p = SdfMath::NonZeroOr(Z(4 + o), 1e-10);
            const double d = Div(-Sqrt(Z(3 + o) * Z(3 + o) + Z(2 + o) * Z(2 + o)), p);
            const double g = -std::atan(Div(Z(2 + o), Z(3 + o)));
            sideView[side][0] = Finite(std::fabs(std::cos(g)) * d);
            sideView[side][1] = Finite(d * std::sin(g));
            S(side, 26) = S(side, 27) = S(side, 28) = 0;
            if (Z(4 + o) != 0 && defined(d)) {
                S(side, 26) = sideView[side][0];
                S(side, 27) = sideView[side][1];
                S(side, 28) = std::fabs(d);
            } else {
                sideViewDefined = false;
            }
            S(side, 29) = g * kDeg * rearSign;
        });
        Do(__LINE__, 30, [&] {
            const double g = std::atan(Div(Z(1 + o), Z(3 + o)));
            const double c = Z(5 + o);
            S(side, 30) = S(side, 31) = S(side, 32) = 0;
            const double d = c == 0 ? 0.0 : Div(Sqrt(Z(3 + o) * Z(3 + o) + Z(1 + o) * Z(1 + o)), c);
            if (c != 0 && defined(d)) {
                S(side, 30) = Finite(std::fabs(std::cos(g)) * d);
                S(side, 31) = Finite(-d * std::sin(g));
                S(side, 32) = std::fabs(d);
            } else {
                frontViewDefined = false;
            }
            S(side, 33) = g * kDegCompliance;
        });
    }
    for (int n : {26, 27, 28})
        Do(__LINE__, [&] { SdfComments(CurrentLoadCase, n) = sideViewDefined ? "" : SdfMath::kNotDefined; });
    for (int n : {30, 31, 32})
        Do(__LINE__, [&] { SdfComments(CurrentLoadCase, n) = frontViewDefined ? "" : SdfMath::kNotDefined; });

    // Stiffnesses, steer centre, hop rate, toe, camber and caster rates.
    for (int side = 1; side <= 2; ++side) {
        const int o = side == 1 ? 0 : 6;
        Do(__LINE__, 20, [&] { S(side, 20) = Div(1.0, T(1 + o, 1 + o)); });
        Do(__LINE__, 21, [&] { S(side, 21) = Div(1.0, T(2 + o, 2 + o)); });
        Do(__LINE__, 93, [&] { S(side, 93) = Div(1.0, T(2 + o, 2) - T(2 + o, 4) + T(2 + o, 8) - T(2 + o, 10)); });
        Do(__LINE__, 22, [&] { S(side, 22) = Div(1.0, T(3 + o, 3 + o)); });
        Do(__LINE__, 23, [&] { S(side, 23) = Div(Div(1.0, T(4 + o, 4 + o)), kDegCompliance); });
        Do(__LINE__, 24, [&] { S(side, 24) = Div(Div(1.0, T(5 + o, 5 + o)), kDegCompliance); });
        Do(__LINE__, 25, [&] { S(side, 25) = Div(Div(1.0, T(6 + o, 6 + o)), kDegCompliance); });
        Do(__LINE__, 50, [&] { S(side, 50) = Div(P(6 + o, R), T(6 + o, 6) + T(6 + o, 12)); });
        Do(__LINE__, 41, [&] { S(side, 41) = Div(1.0, Z(3 + o)); });
        Do(__LINE__, 36, [&] { S(side, 36) = Finite(Z(6 + o) * S(side, 41) * kDegCompliance); });
        Do(__LINE__, 35, [&] { S(side, 35) = Finite(Z(5 + o) * S(side, 41) * kDegCompliance); });
        Do(__LINE__, 34, [&] { S(side, 34) = Div(-Z(4 + o) * kDegCompliance, Z(3 + o)); });
    }
    // The rates are rotations about the vehicle's fore-aft and vertical axes per wheel travel,
    // so one side of each runs against the angle it goes with; the stored values keep that.
    Do(__LINE__, [&] { SdfComments(CurrentLoadCase, 35) = "Right: sign opposite to camber"; });
    Do(__LINE__, [&] { SdfComments(CurrentLoadCase, 36) = "Left: sign opposite to toe"; });
    A(93) = (S(1, 93) + S(2, 93)) / 2;
    A(37) = (S(1, 36) + S(2, 36)) * 0.5;
    Do(__LINE__, 48, [&] { A(48) = Div(V(9) * V(9), (T(3, 3) - T(3, 9) - T(9, 3) + T(9, 9)) * kDegCompliance); });
    Do(__LINE__, 54, [&] {
        A(54) = Finite(((T(6, 2) + T(12, 2)) + (T(6, 4) + T(12, 4)) * BrakeForceLever) * kDeg * 500);
    });

    // Ackermann, from the wheel that steers more as the reference.
    if (front) {
        int i = 1, o = 2;
        double g = 1;
        if (S(1, 4) < -S(2, 4)) {
            i = 2;
            o = 1;
            g = -1;
        }
        double e = 0;
        Do(__LINE__, 12, [&] {
            const double t = std::tan(g * S(i, 4) / kDeg);
            const double q = Div(V(2) * t, V(2) + V(9) * t);  // tangent of the exact Ackermann angle
            e = kDeg * std::atan(q);
            A(12) = e - g * S(o, 4);
        });
        A(55) = 0;
        if (S(i, 4) * S(o, 4) > 0) Do(__LINE__, 55, [&] { A(55) = Div(100 * g * (S(i, 4) - S(o, 4)), g * S(i, 4) - e); });
        // Straight ahead the turn diameter is not defined; rounding never gives a mean steer
        // angle of exactly 0, and the formula would turn its remainder into a huge diameter.
        const double meanSteer = (S(i, 4) + S(o, 4)) * g / 2;
        const double u = std::tan(meanSteer / kDeg);
        A(11) = 0;
        if (std::fabs(meanSteer) < kStraightAheadSteer)
            Do(__LINE__, [&] { SdfComments(CurrentLoadCase, 11) = "Not defined"; });
        else
            Do(__LINE__, 11, [&] { A(11) = 2 * Sqrt(std::pow(Div(V(2), u) + V(9) * 0.5, 2) + V(2) * V(2)); });
    } else {
        A(11) = 0;
    }

    // The vehicle values of the case are written back; what follows uses the model's values.
    Do(__LINE__, [&] { VehicleValues[1] = Single(SavedCgHeight); });
    Do(__LINE__, [&] { VehicleValues[7] = Single(SavedFrontAxleWeight); });
    Do(__LINE__, [&] { VehicleValues[8] = Single(SavedRearAxleWeight); });

    // Anti lift and lift. The lever ratio (height of the side-view instant centre above the
    // force's line of action over its distance fore-aft) is already the tangent of the force
    // line's angle; it enters as it is.
    for (int side = 1; side <= 2; ++side) {
        Do(__LINE__, 60, [&] {
            if (front) {
                const double x = Div(AntiLiftLever + sideView[side][1], sideView[side][0]);
                S(side, 60) = Div(V(2) * 100 * V(10) * x, V(1));
            } else {
                const double x = Div(-(AntiLiftLever + sideView[side][1]), sideView[side][0]);
                S(side, 60) = Div(V(2) * 100 * (1 - double(V(5))) * x, V(1));
            }
        });
    }
    A(60) = (S(1, 60) + S(2, 60)) * 0.5;
    for (int side = 1; side <= 2; ++side) {
        Do(__LINE__, 58, [&] {
            const double W = double(V(7)) + V(8);
            S(side, 58) = Div(V(1) * W * (1 - S(side, 60) * 0.01), (double(V(2)) + V(2)) * S(side, 40));
        });
    }
    A(58) = (S(1, 58) + S(2, 58)) * 0.5;

    // Anti-dive/squat and dive/squat, with the lever ratio as above.
    for (int side = 1; side <= 2; ++side) {
        Do(__LINE__, 56, [&] {
            if (front) {
                const double x = Div(DiveSquatLever + sideView[side][1], sideView[side][0]);
                S(side, 56) = Div(V(2) * 100 * V(5) * x, V(1));
            } else {
                const double x = Div(-(DiveSquatLever + sideView[side][1]), sideView[side][0]);
                S(side, 56) = Div((1 - double(V(10))) * 100 * x * V(2), V(1));
            }
        });
    }
    A(56) = (S(1, 56) + S(2, 56)) * 0.5;
    for (int side = 1; side <= 2; ++side) {
        Do(__LINE__, 57, [&] {
            const double W = double(V(7)) + V(8);
            S(side, 57) = Div(V(1) * W * (1 - S(side, 56) * 0.01), 2 * S(side, 40) * V(2));
        });
    }
    A(57) = (S(1, 57) + S(2, 57)) * 0.5;

    // A reduction gear at the hub: SDF 12 holds the steering column's overall ratio instead.
    if (front && V(11) != 0)
        Do(__LINE__, 12, [&] { A(12) = std::fabs(Div(2.0, V(11) * (T(6, 13) + T(12, 13)))); });

    // Averaging rules.
    for (int r = AveragedSdfRanges.Lower(); r <= AveragedSdfRanges.Upper(); ++r)
        for (int n = AveragedSdfRanges[r].First; n <= AveragedSdfRanges[r].Last; ++n)
            A(n) = (S(1, n) + S(2, n)) * 0.5;
    for (int e = DifferenceSdfNumbers.Lower(); e <= DifferenceSdfNumbers.Upper(); ++e) {
        const int n = DifferenceSdfNumbers[e];
        A(n) = (S(1, n) - S(2, n)) * 0.5;
    }
    if (!front) {
        for (int e = RearNegatedSdfNumbers.Lower(); e <= RearNegatedSdfNumbers.Upper(); ++e) {
            const int n = RearNegatedSdfNumbers[e];
            A(n) = -A(n);
        }
        A(53) = -A(53);
    }
}

}  // namespace Module2
