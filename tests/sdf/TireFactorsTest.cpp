// Compliance and tire design factors (Module2::WTIRES): swing arms from a compliance built
// around known instant centres, anti-dive from them, Ackermann, the rear sign rules and the
// averaging rules.
#include <cmath>

#include "tests/sdf/SdfFixture.h"

namespace {

class TireFactorsTest : public SdfTest {
protected:
    void SetUp() override {
        SdfTest::SetUp();
        for (int r = 1; r <= 12; ++r) ComplianceWithTires(r, r) = 0.01;
        SetCarValues();
        VehicleValues[9] = 1500;
        SavedCgHeight = 550;
        SavedFrontAxleWeight = 8400;
        SavedRearAxleWeight = 6300;
        TireLoadedRadius = 300;
        DiveSquatLever = BrakeForceLever = 300;
        AntiLiftLever = 0;
        SdfWorkSides[1][40] = SdfWorkSides[2][40] = 30;  // ride rates from GETSD2
    }

    // The responses of the wheel with row offset o (0 left, 6 right) to a unit vertical force at
    // its centre: it rises by 1 / rate, turning in the side view about an instant centre at
    // (sideFa, sideVert) and in the front view about one at (frontLat, frontVert), each relative
    // to the wheel centre.
    static void Wheel(int o, double rate, double sideFa, double sideVert, double frontLat, double frontVert) {
        ComplianceTable& T = ComplianceWithTires;
        const int col = 3 + o;
        const double z = 1 / rate;
        const double pitch = -z / sideFa;  // rotation about lateral: rise = pitch * (0 - sideFa)
        const double roll = z / frontLat;  // rotation about fore-aft: rise = -roll * (0 - frontLat)
        T(2 + o, col) = pitch * sideVert;
        T(3 + o, col) = z;
        T(4 + o, col) = pitch;
        T(1 + o, col) = roll * (0 - frontVert);
        T(5 + o, col) = roll;
    }
};

TEST_F(TireFactorsTest, SwingArmsPointToTheInstantCentres) {
    struct Case {
        double sideFa, sideVert, frontLat, frontVert;
    };
    const Case cases[] = {{2500, 150, -2800, 60}, {-1800, -40, -1500, -80}, {900, 300, -4000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sideFa);
        Wheel(0, 25, c.sideFa, c.sideVert, c.frontLat, c.frontVert);
        Module2::WTIRES();
        EXPECT_NEAR(S(1, 26), c.sideFa, 1e-6);
        EXPECT_NEAR(S(1, 27), c.sideVert, 1e-6);
        EXPECT_NEAR(S(1, 28), std::hypot(c.sideFa, c.sideVert), 1e-6);
        EXPECT_NEAR(S(1, 30), c.frontLat, 1e-6);
        EXPECT_NEAR(S(1, 31), c.frontVert, 1e-6);
        EXPECT_NEAR(S(1, 32), std::hypot(c.frontLat, c.frontVert), 1e-6);
        EXPECT_NEAR(S(1, 41), 25, 1e-9);  // hop rate
    }
}

TEST_F(TireFactorsTest, AntiDiveIsTheAngleFromThePatchToTheSideViewCentre) {
    // Instant centre 2500 behind the front wheel centre and 150 above it: the line from the
    // contact patch (300 below the centre) rises by 450 over 2500.
    Wheel(0, 25, 2500, 150, -2800, 60);
    Wheel(6, 25, 2500, 150, 2800, 60);
    Module2::WTIRES();
    const double tangent = (150.0 + 300) / 2500;
    EXPECT_NEAR(S(1, 56), tangent * 2700 / 550 * 0.7 * 100, 1e-5);
    EXPECT_NEAR(A(56), S(1, 56), 1e-9);
    // The same geometry at the rear as anti-squat, from the drive lever at the wheel centre.
    SuspensionEnd = 2;
    DiveSquatLever = 0;
    AntiLiftLever = 300;
    Wheel(0, 25, -2500, 150, -2800, 60);
    Wheel(6, 25, -2500, 150, 2800, 60);
    Module2::WTIRES();
    EXPECT_NEAR(S(1, 56), 150.0 / 2500 * (1 - 0) * 2700 / 550 * 100, 1e-6);
    EXPECT_NEAR(S(1, 60), tangent * (1 - 0.7) * 2700 / 550 * 100, 1e-5);
}

TEST_F(TireFactorsTest, SwingArmsBeyondAnySuspensionAreNotDefined) {
    // No rotation at all, one that rounding alone leaves (an arm of some 1e13), and an arm just
    // inside the farthest instant centre, in each view; the other view stays defined.
    struct Case {
        bool frontView;
        double arm;  // the instant centre's distance; 0 for no rotation at all
    };
    const Case cases[] = {{true, 0}, {true, 9.13e13}, {true, 9e6}, {false, 0}, {false, 9.13e13}, {false, 9e6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frontView ? "front" : "side") + " view, arm " + std::to_string(c.arm));
        SetUp();
        const double arm = c.arm == 0 ? 1000 : c.arm;
        for (int o : {0, 6}) {
            Wheel(o, 25, c.frontView ? 2500 : arm, c.frontView ? 150 : 0, c.frontView ? -arm : -2800, c.frontView ? 0 : 60);
            if (c.arm == 0) ComplianceWithTires(c.frontView ? 5 + o : 4 + o, 3 + o) = 0;
        }
        Module2::WTIRES();
        const bool defined = c.arm != 0 && c.arm < 1e7;
        const int first = c.frontView ? 30 : 26, other = c.frontView ? 26 : 30;
        for (int i = 0; i < 3; ++i) {
            const int n = first + i;
            SCOPED_TRACE(n);
            EXPECT_EQ(SdfComments(1, n), defined ? "" : "Not defined");
            EXPECT_EQ(SdfComments(1, other + i), "");
            EXPECT_NE(S(1, other + i), 0);
            if (!defined) {
                EXPECT_EQ(S(1, n), 0);
                EXPECT_EQ(S(2, n), 0);
                EXPECT_EQ(SdfWorkAverage[n], 0);
            }
        }
        if (defined) {
            EXPECT_NEAR(S(1, first + 2), c.arm, 1e-6 * c.arm);
        }
        ExpectAllFinite();
    }
}

TEST_F(TireFactorsTest, AntiDiveOfAnEndlessSideViewArmIsTheSlopeOfItsLine) {
    // The instant centre ever farther along a line of slope 0.1 from the wheel centre: the arm
    // is not defined, the anti-dive tends to the line's slope (the patch's 300 below no longer
    // counts).
    for (int o : {0, 6}) Wheel(o, 25, 1e12, 1e11, o == 0 ? -2800 : 2800, 60);
    Module2::WTIRES();
    EXPECT_EQ(S(1, 26), 0);
    EXPECT_EQ(SdfComments(1, 26), "Not defined");
    EXPECT_NEAR(S(1, 56), 0.1 * 2700 / 550 * 0.7 * 100, 1e-4);
    EXPECT_NEAR(S(2, 56), S(1, 56), 1e-9);
}

TEST_F(TireFactorsTest, AckermannFromTheWheelThatSteersMore) {
    const double L = 2700, T = 1500;
    auto deg = [](double r) { return r * 57.29578; };
    // The outer wheel exactly where Ackermann geometry puts it.
    const double inner = 20;
    const double outer = deg(std::atan(1 / (1 / std::tan(inner / 57.29578) + T / L)));
    struct Case {
        double left, right;
        double error;        // SDF 12
        double percent;      // SDF 55
        bool diameterZero;   // SDF 11
    };
    const double e12 = deg(std::atan(L * std::tan(12 / 57.29578) / (L + T * std::tan(12 / 57.29578))));
    const Case cases[] = {
        {inner, outer, 0, 100, false},
        {10, -12, e12 + 10, 0, false},  // the right wheel steers more: it is the reference, sign -1
        {0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        SdfWorkSides[1][4] = c.left;
        SdfWorkSides[2][4] = c.right;
        Module2::WTIRES();
        EXPECT_NEAR(A(12), c.error, 1e-9);
        EXPECT_NEAR(A(55), c.percent, 1e-6);
        if (c.diameterZero)
            EXPECT_EQ(A(11), 0);
        else
            EXPECT_GT(A(11), 2 * L);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(TireFactorsTest, HubReductionReplacesTheAckermannError) {
    VehicleValues[11] = 2;
    ComplianceWithTires(6, 13) = 0.25;
    ComplianceWithTires(12, 13) = -1;
    SdfWorkSides[1][4] = 5;
    SdfWorkSides[2][4] = 4;
    Module2::WTIRES();
    EXPECT_NEAR(A(12), std::fabs(2 / (2 * (0.25 - 1))), 1e-12);
}

TEST_F(TireFactorsTest, RearTurnsTheSignsOfTheSteerAndCamberCompliances) {
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 12; ++c)
            if (r != c) ComplianceWithTires(r, c) = 0.0002 * std::cos(3.0 * r + c);
    Module2::WTIRES();
    const int flipped[] = {15, 91, 16, 18, 92, 19};
    double front[2][94];
    std::string frontComment[94];
    for (int n : flipped) {
        front[0][n] = S(1, n);
        front[1][n] = S(2, n);
        frontComment[n] = Comment(n);
    }
    SuspensionEnd = 2;
    Module2::WTIRES();
    for (int n : flipped) {
        EXPECT_NEAR(S(1, n), -front[0][n], 1e-12) << n;
        EXPECT_NEAR(S(2, n), -front[1][n], 1e-12) << n;
        const bool under = n == 91 ? S(2, n) > 0 : A(n) > 0;
        EXPECT_EQ(Comment(n), under ? "Under" : "Over") << n;
        if (n != 91 && A(n) != 0) {
            EXPECT_NE(Comment(n), frontComment[n]) << n;
        }
    }
}

TEST_F(TireFactorsTest, SymmetricSuspensionCancelsTheOppositePhaseSteer) {
    // A mirror-symmetric pair: the right wheel's steer under its own lateral force equals the
    // left one's, as both the force and the steer change sign in the mirror.
    ComplianceWithTires(6, 1) = 0.003;
    ComplianceWithTires(12, 7) = 0.003;
    Module2::WTIRES();
    EXPECT_NEAR(S(2, 91), -S(1, 91), 1e-12);
    EXPECT_NEAR(A(91), 0, 1e-12);
    EXPECT_EQ(Comment(91), S(2, 91) > 0 ? "Under" : "Over");
}

TEST_F(TireFactorsTest, AveragingRulesAndTheRearNegation) {
    for (int n = 1; n <= kSdfCount; ++n) {
        SdfWorkSides[1][n] = n;
        SdfWorkSides[2][n] = 0.5 * n;
    }
    SdfWorkSides[1][4] = SdfWorkSides[2][4] = 0;  // no steer
    // WTIRES writes most of these itself; check those it only averages.
    Module2::WTIRES();
    for (int n : {1, 2, 6, 7, 8, 39, 40, 49, 51, 5, 9}) EXPECT_DOUBLE_EQ(A(n), 0.75 * n) << n;
    EXPECT_DOUBLE_EQ(A(44), 0.25 * 44);  // half the difference
    EXPECT_EQ(A(55), 0);                 // not averaged: Ackermann's own value (0 at zero steer)

    for (int n = 1; n <= kSdfCount; ++n) {
        SdfWorkSides[1][n] = n;
        SdfWorkSides[2][n] = 0.5 * n;
    }
    SdfWorkSides[1][4] = SdfWorkSides[2][4] = 0;
    SuspensionEnd = 2;
    SdfWorkAverage[53] = 4;
    SdfWorkAverage[45] = 3;
    SdfWorkAverage[46] = 2;
    SdfWorkAverage[55] = 77;
    SdfWorkAverage[12] = 66;
    Module2::WTIRES();
    EXPECT_EQ(A(53), -4);
    EXPECT_EQ(A(45), -3);
    EXPECT_EQ(A(46), -2);
    EXPECT_EQ(A(55), 77);  // no Ackermann at the rear
    EXPECT_EQ(A(12), 66);
    EXPECT_EQ(A(11), 0);
}

}  // namespace
