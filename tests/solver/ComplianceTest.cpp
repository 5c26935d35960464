// The wheel compliance matrix by unit loads on solved cases.
#include <cmath>

#include "tests/solver/SolverFixture.h"

namespace {

class ComplianceTest : public SolverFixture {
protected:
    // Solves the case bound before and takes the compliance matrix, as the case driver does.
    int SolveWithCompliance() {
        if (SolveCase() != 0) return SolveAbortCode;
        Module2::Sdf();
        return SolveAbortCode;
    }
    static void MarkComplianceMatrix(double value) {
        for (int r = 1; r <= 13; ++r)
            for (int c = 1; c <= 13; ++c) ComplianceMatrix(r, c) = value;
    }
    static void FlipForeAft() {
        AxisMatrix(2, 2) = -1;
        const int16_t map[6] = {1, -2, 3, 4, -5, 6};
        for (int i = 1; i <= 6; ++i) VehicleToModelAxis[i] = ModelToVehicleAxis[i] = map[i - 1];
    }
};

constexpr double kRates[6] = {1000, 2000, 4000, 3e5, 5e5, 7e5};

TEST_F(ComplianceTest, DiagonalIsOneOverRate) {
    struct Case {
        const char* angleUnit;
        bool flipped;
        double angleFactor;  // rotational compliance times this is 1 / rate
    };
    const Case cases[] = {{"RAD", false, 1.0}, {"deg", false, 57.29578}, {"RAD", true, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.angleUnit) + (c.flipped ? " flipped" : ""));
        Clear();
        ModelUnits.AngleLabel = c.angleUnit;
        SuspensionEnd = 2;
        if (c.flipped) FlipForeAft();
        BuildBushingModel({kRates[0], kRates[1], kRates[2], kRates[3], kRates[4], kRates[5]});
        ASSERT_TRUE(Prepare()) << prompt.All();
        BindLoads({{0, 101, 3, 100.0}});
        MarkComplianceMatrix(-7);
        ASSERT_EQ(SolveWithCompliance(), 0) << prompt.All();
        for (int r = 1; r <= 12; ++r) {
            for (int col = 1; col <= 12; ++col) {
                // Both wheel centres are the one body: each block is the same diagonal.
                const int axis = (r - 1) % 6 + 1;
                double expected = (r - 1) % 6 == (col - 1) % 6 ? 1.0 / kRates[axis - 1] : 0.0;
                if (axis > 3) expected /= c.angleFactor;
                EXPECT_NEAR(ComplianceMatrix(r, col), expected, 1e-6 * std::fabs(expected) + 1e-15)
                    << r << "," << col;
            }
        }
        EXPECT_EQ(ComplianceMatrix(13, 1), -7);   // row 13 is never written
        EXPECT_EQ(ComplianceMatrix(1, 13), -7);   // a rear suspension has no steering column
        EXPECT_EQ(UnknownCount, FullUnknownCount);
        EXPECT_EQ(IncrementalRotations, 0);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(ComplianceTest, StepLeavesTheSolvedCaseAsItWas) {
    SuspensionEnd = 2;
    BuildBushingModel({kRates[0], kRates[1], kRates[2], kRates[3], kRates[4], kRates[5]});
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 100.0}, {0, 101, 5, 2000.0}});
    ASSERT_EQ(SolveCase(), 0);
    const Values6 before = BodyPositions[3];
    const AssemblyLoads loads = AssemblyForcesGlobal[1];
    Module2::Sdf();
    ASSERT_EQ(SolveAbortCode, 0);
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(BodyPositions[3][d], before[d]);
    for (int j = 1; j <= 12; ++j) EXPECT_NEAR(AssemblyForcesGlobal[1][j], loads[j], 1e-9);
    // The compliance about the turned orientation is still that of the rates.
    EXPECT_NEAR(ComplianceMatrix(5, 5), 1 / kRates[4], 1e-6 / kRates[4]);
}

TEST_F(ComplianceTest, PrescribedDisplacementIsLeftOut) {
    // A ride case holds the wheel centre vertically; its compliance is still the free one.
    SuspensionEnd = 2;
    BuildBushingModel({kRates[0], kRates[1], kRates[2], kRates[3], kRates[4], kRates[5]});
    ASSERT_TRUE(Prepare());
    BindLoads({{1, 101, 3, 31.0}});
    ASSERT_EQ(SolveWithCompliance(), 0) << prompt.All();
    EXPECT_NEAR(ComplianceMatrix(3, 3), 1 / kRates[2], 1e-9);
    EXPECT_EQ(UnknownCount, 7);
}

TEST_F(ComplianceTest, AxisAgainstModelAxisNegatesTheCrossTerms) {
    // The bushing 10 above the wheel centre couples the lateral force with the rotation about
    // the fore-aft axis; with fore-aft running against model Y that term changes sign.
    double aligned = 0;
    for (const bool flip : {false, true}) {
        Clear();
        SuspensionEnd = 2;
        if (flip) FlipForeAft();
        AddGround();
        AddBody(1, "KNUCKLE");
        AddPoint(101, 10, 20, 30, "WHEEL CENTER");
        AddPoint(-101, 10, 20, 40, "BUSH(GND)");
        AddPoint(102, 10, 20, 40, "BUSH");
        AddComponent(1, kCompBushing, {1000, 1000, 1000, 1e5, 1e5, 1e5}, "BUSH");
        AddAssembly(1, -101, 102, "BUSH");
        VehicleKeyPoints[1] = VehicleKeyPoints[3] = 101;
        ASSERT_TRUE(Prepare()) << prompt.All();
        BindLoads({{0, 101, 1, 0.0}});
        ASSERT_EQ(SolveWithCompliance(), 0) << prompt.All();
        const double rotationPerLateral = ComplianceMatrix(5, 1);
        EXPECT_NE(rotationPerLateral, 0.0);
        if (!flip) {
            aligned = rotationPerLateral;
        } else {
            EXPECT_NEAR(rotationPerLateral, -aligned, 1e-9 * std::fabs(aligned));
        }
        EXPECT_NEAR(ComplianceMatrix(1, 1), 1 / 1000.0 + 100 / 1e5, 1e-9);  // shear plus tilt
    }
}

TEST_F(ComplianceTest, FrontSuspensionAddsTheSteeringColumn) {
    // ground -k1- knuckle -k2- steering body: a lateral load at the steering key point moves
    // the wheel by 1/k1.
    for (const int end : {1, 2}) {
        SCOPED_TRACE(end);
        Clear();
        SuspensionEnd = static_cast<int16_t>(end);
        BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
        AddBody(2, "STEERING");
        AddPoint(201, 10, 20, 30, "RACK CENTER");
        AddComponent(2, kCompBushing, {500, 500, 500, 1e5, 1e5, 1e5}, "LINK BUSH");
        AddAssembly(2, 101, 201, "LINK BUSH");
        VehicleKeyPoints[8] = 201;
        ASSERT_TRUE(Prepare()) << prompt.All();
        BindLoads({{0, 101, 1, 0.0}});
        MarkComplianceMatrix(-7);
        ASSERT_EQ(SolveWithCompliance(), 0) << prompt.All();
        if (end == 1) {
            EXPECT_NEAR(ComplianceMatrix(1, 13), 1 / 1000.0, 1e-9);
            EXPECT_NEAR(ComplianceMatrix(2, 13), 0.0, 1e-12);
        } else {
            EXPECT_EQ(ComplianceMatrix(1, 13), -7);
        }
        EXPECT_NEAR(ComplianceMatrix(1, 1), 1 / 1000.0, 1e-9);
    }
}

TEST_F(ComplianceTest, SingularReducedBlockLeavesTheMatrixUnwritten) {
    // Only the prescribed displacement holds the body vertically: without it the block is
    // singular.
    SuspensionEnd = 2;
    BuildBushingModel({1000, 1000, 0, 1e5, 1e5, 1e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{1, 101, 3, 30.0}});
    ASSERT_EQ(SolveCase(), 0) << prompt.All();
    MarkComplianceMatrix(-7);
    Module2::Sdf();
    EXPECT_EQ(SolveAbortCode, 1);
    EXPECT_EQ(prompt.Last(), ":ZERO PIVOT IN MATINV\r\nNo equation is left for the translation along Z of body ARM: "
                             "nothing in the model holds the body in that direction.");
    EXPECT_EQ(ComplianceMatrix(1, 1), -7);
    EXPECT_EQ(UnknownCount, FullUnknownCount);
    EXPECT_EQ(UnknownCount, 7);
}

TEST_F(ComplianceTest, FailedCaseIsNotEvaluatedAgain) {
    // The element fault of the iteration is the case's only message.
    SuspensionEnd = 2;
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    AddPoint(-102, 10, 20, 40, "STOP(GND)");
    AddComponent(3, kCompBumpStop, {20, 100, 5, 0, 0, 0}, "JOUNCE STOP");
    AddAssembly(3, -102, 101, "JOUNCE");
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 3, 10.0}});
    MarkComplianceMatrix(-7);
    EXPECT_EQ(SolveCase(), 1);
    Module2::Sdf();
    EXPECT_EQ(SolveAbortCode, 1);
    EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(ComplianceMatrix(1, 1), -7);
}

TEST_F(ComplianceTest, KeyPointOnFixedBodyFailsOnceNamingIt) {
    SuspensionEnd = 2;
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    VehicleKeyPoints[3] = -101;  // the right wheel centre on the ground
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 0.0}});
    MarkComplianceMatrix(-7);
    EXPECT_EQ(SolveWithCompliance(), 1);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_NE(prompt.Last().find("BUSH(GND)"), std::string::npos);
    EXPECT_EQ(ComplianceMatrix(1, 1), -7);
    EXPECT_EQ(UnknownCount, FullUnknownCount);
}

}  // namespace
