// The compliance without and with the tire, the scaled steering column, the virtual kingpin
// and the spin-free rotation rows.
#include <cmath>

#include "tests/sdf/SdfFixture.h"

namespace {

class CompliancePrepTest : public SdfTest {
protected:
    void SetUp() override {
        SdfTest::SetUp();
        // A symmetric, diagonally dominant compliance with a steering column.
        for (int r = 1; r <= 13; ++r)
            for (int c = r; c <= 13; ++c)
                ComplianceMatrix(r, c) = ComplianceMatrix(c, r) = r == c ? 0.02 + 0.001 * r : 0.0003 * std::sin(r * 7.0 + c);
        original = ComplianceMatrix;
        // Lateral spin axes and vertical kingpins: the rotation rows stay as they are.
        SetKey(1, 850, 0, 300);
        SetKey(2, 750, 0, 300);
        SetKey(3, -850, 0, 300);
        SetKey(4, -750, 0, 300);
        SetKey(5, 700, 0, 450);
        SetKey(6, 700, 0, 150);
        SetKey(7, -700, 0, 450);
        SetKey(8, -700, 0, 150);
        VehicleKeyPoints[4] = 104;  // ball joints: no virtual kingpin
        SuspensionEnd = 2;
        ComplianceLoadCount = 12;
    }

    // W + k W(:, S) (I - k W(S, S))^-1 W(S, :), S = {3, 9}, computed directly.
    static double Lowered(const ComplianceTable& W, double k, int i, int j) {
        const double a = 1 - k * W(3, 3), b = -k * W(3, 9), c = -k * W(9, 3), d = 1 - k * W(9, 9);
        const double det = a * d - b * c;
        const double inv[2][2] = {{d / det, -b / det}, {-c / det, a / det}};
        const int s[2] = {3, 9};
        double sum = W(i, j);
        for (int p = 0; p < 2; ++p)
            for (int q = 0; q < 2; ++q) sum += k * W(i, s[p]) * inv[p][q] * W(s[q], j);
        return sum;
    }

    ComplianceTable original;
};

TEST_F(CompliancePrepTest, PositiveTireRateIsTakenOutOfTheSolvedCompliance) {
    TireRadialRate = 20;
    Module2::PrepareCompliance();
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= 12; ++j) {
            EXPECT_NEAR(ComplianceMatrix(i, j), Lowered(original, 20, i, j), 1e-12) << i << "," << j;
            EXPECT_EQ(ComplianceWithTires(i, j), original(i, j)) << i << "," << j;
        }
    }
    EXPECT_GT(ComplianceMatrix(3, 3), original(3, 3));
    EXPECT_GT(ComplianceMatrix(9, 9), original(9, 9));
    EXPECT_EQ(TireRadialRate, 20);
}

TEST_F(CompliancePrepTest, NegativeTireRateIsAddedToTheCompliance) {
    TireRadialRate = -20;
    Module2::PrepareCompliance();
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= 12; ++j) {
            EXPECT_EQ(ComplianceMatrix(i, j), original(i, j)) << i << "," << j;
            EXPECT_NEAR(ComplianceWithTires(i, j), Lowered(original, -20, i, j), 1e-12) << i << "," << j;
        }
    }
    EXPECT_LT(ComplianceWithTires(3, 3), ComplianceMatrix(3, 3));
    EXPECT_EQ(TireRadialRate, 20);
}

TEST_F(CompliancePrepTest, ZeroTireRateGivesTwoEqualMatrices) {
    TireRadialRate = 0;
    Module2::PrepareCompliance();
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= 12; ++j) {
            EXPECT_EQ(ComplianceMatrix(i, j), original(i, j));
            EXPECT_EQ(ComplianceWithTires(i, j), original(i, j));
        }
    }
}

TEST_F(CompliancePrepTest, SingularTireUpdateKeepsTheSolvedMatrixWithOneMessage) {
    ComplianceMatrix(3, 9) = ComplianceMatrix(9, 3) = 0;
    original = ComplianceMatrix;
    TireRadialRate = 1 / ComplianceMatrix(3, 3);  // D1 = 0
    Module2::PrepareCompliance();
    EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Division by zero\r\nin Kinevra.Module2.GETSDF at line "));
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) EXPECT_EQ(ComplianceMatrix(i, j), original(i, j));
}

TEST_F(CompliancePrepTest, RearKeepsTheSteeringColumnAndTheLateralRotation) {
    // A tilted spin axis, so that the rotation rows do change.
    SetKey(1, 850, 10, 290);
    SetKey(3, -850, 10, 290);
    VehicleKeyPointCoords(1, 5) = 123;
    TireRadialRate = 0;
    Module2::PrepareCompliance();
    for (int j = 1; j <= 13; ++j) {
        EXPECT_EQ(ComplianceMatrix(4, j), original(4, j));
        EXPECT_EQ(ComplianceMatrix(10, j), original(10, j));
    }
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(ComplianceMatrix(i, 13), original(i, 13));
    EXPECT_NE(ComplianceMatrix(5, 1), original(5, 1));
    EXPECT_EQ(VehicleKeyPointCoords(1, 5), 123);  // no virtual kingpin at the rear
}

TEST_F(CompliancePrepTest, SpinAboutTheWheelAxisAndTurnAboutTheKingpinAreTakenOut) {
    SuspensionEnd = 1;
    ComplianceLoadCount = 13;
    // Tilted spin axis s (spindle reference to wheel centre) and a leaning kingpin g.
    SetKey(1, 850, 8, 295);
    SetKey(2, 750, 0, 300);
    SetKey(5, 690, 20, 470);
    SetKey(6, 735, -5, 140);
    const double s[3] = {-100, -8, 5}, g[3] = {-45, 25, 330};
    // Column 1: the left wheel spins about s; column 2: it turns about g.
    for (int c = 1; c <= 3; ++c) {
        ComplianceMatrix(3 + c, 1) = 0.001 * s[c - 1];
        ComplianceMatrix(3 + c, 2) = 0.001 * g[c - 1];
    }
    TireRadialRate = 0;
    Module2::PrepareCompliance();
    EXPECT_NEAR(ComplianceMatrix(5, 1), 0, 1e-15);  // rotation about fore-aft, spin removed
    EXPECT_NEAR(ComplianceMatrix(6, 1), 0, 1e-15);  // rotation about the vertical
    EXPECT_NEAR(ComplianceMatrix(4, 2), 0, 1e-15);  // front: rotation about lateral, kingpin removed
    EXPECT_NEAR(ComplianceWithTires(5, 1), 0, 1e-15);
    EXPECT_NEAR(ComplianceWithTires(4, 2), 0, 1e-15);
}

TEST_F(CompliancePrepTest, FrontScalesTheSteeringColumnAndBuildsTheVirtualKingpin) {
    SuspensionEnd = 1;
    ComplianceLoadCount = 13;
    VehicleKeyPoints[4] = 0;  // no upper ball joint
    for (int i = 1; i <= 12; ++i) ComplianceMatrix(i, 13) = 0;
    // Steering responses whose steering axes stand beside the wheel centres.
    ComplianceMatrix(1, 13) = 0.2;   // left lateral
    ComplianceMatrix(2, 13) = -0.3;  // left fore-aft
    ComplianceMatrix(6, 13) = 0.01;  // left steer
    ComplianceMatrix(7, 13) = 0.2;
    ComplianceMatrix(8, 13) = 0.3;
    ComplianceMatrix(12, 13) = -0.01;
    original = ComplianceMatrix;
    TireRadialRate = 0;
    Module2::PrepareCompliance();

    EXPECT_NEAR(ComplianceWithTires(12, 13), -1, 1e-12);
    EXPECT_NEAR(ComplianceWithTires(6, 13), 1, 1e-12);
    EXPECT_NEAR(ComplianceWithTires(1, 13), 20, 1e-12);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(ComplianceMatrix(i, 13), original(i, 13)) << i;
    // Lower points at wheel-centre height on the steering axes, upper ones above them.
    const double K[4][3] = {{750 + 30, 20, 300}, {-750 + 30, -20, 300}, {0, 0, 0}, {0, 0, 0}};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_NEAR(VehicleKeyPointCoords(c, 6), K[0][c - 1], 1e-9) << c;
        EXPECT_NEAR(VehicleKeyPointCoords(c, 8), K[1][c - 1], 1e-9) << c;
    }
    EXPECT_NEAR(VehicleKeyPointCoords(3, 5), 300 - 100, 1e-9);
    EXPECT_NEAR(VehicleKeyPointCoords(3, 7), 300 + 100, 1e-9);
    EXPECT_NEAR(VehicleKeyPointCoords(1, 5), VehicleKeyPointCoords(1, 6), 1e-9);
}

TEST_F(CompliancePrepTest, UnscaledColumnPutsTheRightKingpinAtTheWheelCentre) {
    SuspensionEnd = 1;
    ComplianceLoadCount = 13;
    VehicleKeyPoints[4] = 0;
    ComplianceMatrix(12, 13) = 0;
    ComplianceMatrix(11, 13) = 0.004;
    original = ComplianceMatrix;
    TireRadialRate = 0;
    Module2::PrepareCompliance();
    EXPECT_EQ(ComplianceWithTires(1, 13), original(1, 13));
    EXPECT_EQ(VehicleKeyPointCoords(1, 8), -750);
    EXPECT_EQ(VehicleKeyPointCoords(2, 8), 0);
    EXPECT_NEAR(VehicleKeyPointCoords(2, 7), 0 - 100 * 0.004, 1e-12);
}

}  // namespace
