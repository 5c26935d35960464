// Body positions, element evaluation and the load balance of the bodies.
#include <cmath>

#include "tests/solver/SolverFixture.h"

namespace {

class PosiTest : public SolverFixture {
protected:
    void EvaluateAll() {
        Module2::POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
        ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
        Module2::ERRS(-1, BodyBalanceCurrent);
        ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
    }
    static void SetFlags(bool value) {
        for (int b = 1; b <= Bodies.Count(); ++b) BodyRotationCurrent[b] = BodyBalanceCurrent[b] = value;
    }
};

TEST_F(PosiTest, DesignPositionAtZeroRotation) {
    BuildArmAndKnuckle();
    ASSERT_TRUE(Prepare()) << prompt.All();
    BindLoads({});
    Module2::PACK();
    EvaluateAll();
    EXPECT_DOUBLE_EQ(Points[Module1::FindPnt(203)].Y, -10);
    EXPECT_DOUBLE_EQ(Points[Module1::FindPnt(202)].Z, 40);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(BodyRotationMatrices[4](i, j), i == j ? 1.0 : 0.0);
    // Nothing is stretched: every joint, link and bushing equation and load is 0, and the
    // compressed spring pushes the arm down with 50 x 5.
    for (int k = AssemblyUnknownBase + 1; k <= LoadUnknownBase; ++k) EXPECT_NEAR(Residuals[k], 0, 1e-12);
    EXPECT_NEAR(AssemblyForcesGlobal[5][9], -250, 1e-9);
    EXPECT_NEAR(Residuals[3], -250, 1e-9);  // the arm's Z force row
}

TEST_F(PosiTest, PartialSelectorsTouchOnlyTheirScope) {
    BuildArmAndKnuckle();
    ASSERT_TRUE(Prepare());
    BindLoads({});
    Module2::PACK();
    EvaluateAll();
    SetFlags(true);
    for (int a = 1; a <= Assemblies.Count(); ++a) AssemblyForcesGlobal[a][1] = 777;
    BodyPositions[4][3] += 1.0;  // the knuckle moves, but its flag says it is current

    Module2::POSI(0, BodyRotationCurrent, BodyBalanceCurrent);
    EXPECT_DOUBLE_EQ(Points[Module1::FindPnt(202)].Z, 40);
    for (int a = 1; a <= Assemblies.Count(); ++a) EXPECT_EQ(AssemblyForcesGlobal[a][1], 777);
    for (int b = 1; b <= Bodies.Count(); ++b) EXPECT_TRUE(BodyBalanceCurrent[b]);

    // One assembly alone, without moving any point.
    Module2::POSI(6, BodyRotationCurrent, BodyBalanceCurrent);
    EXPECT_NE(AssemblyForcesGlobal[6][1], 777);
    EXPECT_EQ(AssemblyForcesGlobal[5][1], 777);
    EXPECT_DOUBLE_EQ(Points[Module1::FindPnt(202)].Z, 40);
    EXPECT_FALSE(BodyBalanceCurrent[4]);
    EXPECT_FALSE(BodyBalanceCurrent[1]);
    EXPECT_TRUE(BodyBalanceCurrent[3]);

    // Selector 0 with the knuckle flagged: the knuckle moves and only its assemblies are evaluated.
    SetFlags(true);
    BodyRotationCurrent[4] = false;
    Module2::POSI(0, BodyRotationCurrent, BodyBalanceCurrent);
    EXPECT_DOUBLE_EQ(Points[Module1::FindPnt(202)].Z, 41);
    EXPECT_DOUBLE_EQ(Points[Module1::FindPnt(-105)].Z, 45);  // ground points never move
    EXPECT_EQ(AssemblyForcesGlobal[1][1], 777);  // the arm's bushings
    EXPECT_NE(AssemblyForcesGlobal[4][1], 777);  // the tie rod on the knuckle
    EXPECT_FALSE(BodyBalanceCurrent[3]);         // the ball joint's arm end
}

TEST_F(PosiTest, ElementParametersAsPrepared) {
    // A front tie rod gets P1 + InitialToe; sub-frame bushings (Show 4) are scaled.
    struct Case {
        const char* name;
        int16_t position;
        double expectedLength;
    };
    const Case cases[] = {{"tie rod", kFront, 5.5}, {"TIE ROD ", kFront, 5.0}, {"Tie Rod", kRear, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        BuildArmAndKnuckle();
        Components[Components.Count() - 2].Name = c.name;  // the link component
        ASSERT_EQ(Components[Components.Count() - 2].ComponentType, kCompFixedLink);
        SuspensionPosition = c.position;
        InitialToe = 0.5;
        ASSERT_TRUE(Prepare());
        BindLoads({});
        Module2::PACK();
        EvaluateAll();
        EXPECT_NEAR(Residuals[AssemblyFirstUnknown[4]], (5.0 - c.expectedLength) * 100, 1e-9);
    }

    Clear();
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    Components[1].Show = 4;
    SubFrameBushingScale = 10000.0;
    ASSERT_TRUE(Prepare());
    BindLoads({});
    Module2::PACK();
    BodyPositions[3][1] += 0.001;
    EvaluateAll();
    EXPECT_NEAR(AssemblyForcesLocal[1][1], 1000 * 10000.0 * 0.001, 1e-6);
}

TEST_F(PosiTest, LinkForceAlongItsLine) {
    BuildArmAndKnuckle();
    ASSERT_TRUE(Prepare());
    BindLoads({});
    Module2::PACK();
    BodyPositions[4][1] += 3.0;  // the tie rod leans: from (60,-10,25) to (63,-10,20)
    AssemblyForcesLocal[4][1] = 10;
    AssemblyForcesLocal[4][7] = -10;
    EvaluateAll();
    const AssemblyLoads& local = AssemblyForcesLocal[4];
    for (int j = 1; j <= 12; ++j) EXPECT_EQ(local[j], j == 1 ? 10.0 : j == 7 ? -10.0 : 0.0) << j;
    const double L = std::sqrt(9.0 + 25.0);
    const AssemblyLoads& global = AssemblyForcesGlobal[4];
    EXPECT_NEAR(global[1], 10 * 3 / L, 1e-12);
    EXPECT_NEAR(global[3], 10 * -5 / L, 1e-12);
    EXPECT_NEAR(global[7], -10 * 3 / L, 1e-12);
    for (int j = 4; j <= 6; ++j) EXPECT_EQ(global[j], 0.0);
}

TEST_F(PosiTest, CoincidentLinkEndsFailOnceNamingTheAssembly) {
    BuildArmAndKnuckle();
    ASSERT_TRUE(Prepare());
    BindLoads({});
    Module2::PACK();
    BodyPositions[4][3] += 5.0;  // the outer tie-rod point reaches the inner one
    Module2::POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
    EXPECT_EQ(SolveAbortCode, 1);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.Last().find("TIE ROD"), std::string::npos);
    EXPECT_NE(prompt.Last().find("Tie Rod"), std::string::npos);
}

TEST_F(PosiTest, BalanceOfCaseLoadsAndJointReactions) {
    // Ground and one body whose reference point is 101 at the origin; point 102 at (2, 0, 0).
    AddGround();
    AddBody(1, "ARM");
    AddPoint(101, 0, 0, 0);
    AddPoint(102, 2, 0, 0);
    AddPoint(103, 1, 0, 0);
    AddPoint(-101, 1, 0, 0);
    AddComponent(1, 13, {100, 100, 100, 0, 0, 0}, "BALL");
    ASSERT_TRUE(Prepare());

    struct Case {
        int kind, point, axis;
        double value;
    };
    const Case cases[] = {
        {0, 102, 2, 10.0},  // a force of 10 along Y at (2, 0, 0): Y 10, Z moment 20
        {0, 101, 2, 10.0},  // at the reference point: no moment
        {0, 102, 5, 5.0},   // a moment about Y: no lever arm
    };
    Values6 e1, e2, e3;
    e1[2] = 10;
    e1[6] = 20;
    e2[2] = 10;
    e3[5] = 5;
    const Values6 expected[] = {e1, e2, e3};
    for (int n = 0; n < 3; ++n) {
        const Case& c = cases[n];
        BindLoads({{c.kind, c.point, c.axis, c.value}});
        Module2::PACK();
        EvaluateAll();
        for (int d = 1; d <= 6; ++d) EXPECT_DOUBLE_EQ(Residuals[d], expected[n][d]) << n << "," << d;
    }

    // A joint's end-1 reaction acts at its end-2 point: end 2 at (1, 0, 0) from the end-1
    // body's reference, end 1 anywhere.
    AddAssembly(1, 102, -101, "BALL");
    ASSERT_TRUE(Prepare());
    BindLoads({});
    Module2::PACK();
    AssemblyForcesLocal[1][3] = 3;
    AssemblyForcesLocal[1][9] = -3;
    EvaluateAll();
    EXPECT_DOUBLE_EQ(Residuals[3], 3);
    EXPECT_DOUBLE_EQ(Residuals[5], -3);
}

TEST_F(PosiTest, PrescribedDisplacementRows) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{1, 101, 3, 29.5}, {1, 101, 4, -0.002}});
    Module2::PACK();
    EvaluateAll();
    EXPECT_NEAR(Residuals[7], 50, 1e-9);  // 0.5 above its target, times 100
    EXPECT_NEAR(Residuals[8], 2, 1e-12);  // 0.002 rad beyond, times 1000

    // Partial balance with every flag current recomputes only these rows.
    SetFlags(true);
    Residuals[1] = 123;
    BodyPositions[3][4] = 0.001;
    Module2::ERRS(0, BodyBalanceCurrent);
    EXPECT_EQ(Residuals[1], 0);  // copied from the stored sums
    EXPECT_NEAR(Residuals[8], 3, 1e-12);
}

}  // namespace
