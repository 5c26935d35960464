// The equilibrium iteration of one case on small models built through the model tables.
#include <cmath>
#include <cstdlib>
#include <new>

#include "solver/ResultTables.h"
#include "tests/solver/SolverFixture.h"

// Counts the allocations of this test program, to show that a case after the first allocates
// nothing in its iteration.
#include "tests/support/CountingAllocator.h"

namespace {

class IterationTest : public SolverFixture {};

TEST_F(IterationTest, BodyOnBushingMovesForceOverRate) {
    // Each axis alone: a force moves the body F/k along it, a moment turns it M/k about it.
    const double k[6] = {1000, 2000, 4000, 3e5, 5e5, 7e5};
    for (int axis = 1; axis <= 6; ++axis) {
        SCOPED_TRACE(axis);
        Clear();
        BuildBushingModel({k[0], k[1], k[2], k[3], k[4], k[5]});
        ASSERT_TRUE(Prepare()) << prompt.All();
        BindLoads({{0, 101, axis, 50.0}});
        ASSERT_EQ(SolveCase(), 0) << prompt.All();
        for (int d = 1; d <= 6; ++d) {
            const double design = d == 1 ? 10 : d == 2 ? 20 : d == 3 ? 30 : 0;
            const double expected = design + (d == axis ? 50.0 / k[axis - 1] : 0.0);
            EXPECT_NEAR(BodyPositions[3][d], expected, 1e-9 * std::max(1.0, std::fabs(expected))) << d;
        }
        EXPECT_LT(MaxResidual, 0.001);
        // The bushing holds the body: the load on the body end equals minus the applied load.
        EXPECT_NEAR(AssemblyForcesGlobal[1][axis + 6], -50.0, 1e-6);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(IterationTest, PointsFollowTheSolvedBody) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    AddPoint(102, 20, 20, 30, "ARM TIP");
    ASSERT_TRUE(Prepare()) << prompt.All();
    BindLoads({{0, 101, 6, 1000.0}});  // a moment about Z turns the tip about the reference point
    ASSERT_EQ(SolveCase(), 0) << prompt.All();
    const double angle = 1000.0 / 1e5;
    EXPECT_NEAR(BodyPositions[3][6], angle, 1e-12);
    EXPECT_NEAR(Points[3].X, 10 + 10 * std::cos(angle), 1e-9);
    EXPECT_NEAR(Points[3].Y, 20 + 10 * std::sin(angle), 1e-9);
    EXPECT_DOUBLE_EQ(Points[1].X, 10);  // ground points never move
}

TEST_F(IterationTest, PrescribedDisplacementFindsItsReaction) {
    BuildBushingModel({1000, 2000, 4000, 3e5, 5e5, 7e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{1, 101, 3, 30.5}});  // hold the point at Z = 30.5
    ASSERT_EQ(SolveCase(), 0) << prompt.All();
    EXPECT_NEAR(Points[2].Z, 30.5, 1e-5);
    // The reaction that holds it is the bushing's load over the half unit of travel.
    EXPECT_NEAR(CaseLoads.Forces[1], 4000 * 0.5, 1e-3);
}

TEST_F(IterationTest, CaseInEquilibriumReturnsAfterOneEvaluation) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 0.0}});
    ShowConvergence = true;
    ConvergencePointCount = 0;
    int16_t flag = 0;
    Module2::GETIT(flag);
    EXPECT_EQ(SolveAbortCode, 0);
    EXPECT_EQ(flag, 0);  // no Jacobian was taken
    EXPECT_EQ(IterationCount, 1);
    EXPECT_EQ(ConvergencePointCount, 1);
    EXPECT_EQ(prompt.doEventsCalls, 0);
}

// The chart receives one point per evaluation, with the largest residual of that evaluation.
std::vector<double> ChartValues;
void RecordChart(int row, double value) {
    EXPECT_EQ(row, static_cast<int>(ChartValues.size()) + 1);
    ChartValues.push_back(value);
}

TEST_F(IterationTest, FirstIterationRefreshesTheJacobianAndChartsEveryEvaluation) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 2, 10.0}});
    ShowConvergence = true;
    ConvergencePointCount = 0;
    ChartValues.clear();
    const auto previous = Module2::InstallConvergenceChart(RecordChart);
    int16_t flag = 0;
    Module2::GETIT(flag);
    Module2::InstallConvergenceChart(previous);
    EXPECT_EQ(SolveAbortCode, 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(RefreshCount, 1);
    EXPECT_EQ(prompt.doEventsCalls, 2);  // the failing first iteration and its refresh decision
    ASSERT_EQ(static_cast<int>(ChartValues.size()), IterationCount);
    EXPECT_DOUBLE_EQ(ChartValues.front(), 10.0);  // the unbalanced force
    EXPECT_LT(ChartValues.back(), 0.001);
}

TEST_F(IterationTest, StopRequestEndsTheCaseWithoutAFailure) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 2, 10.0}});
    StopSolution = true;
    EXPECT_EQ(SolveCase(), 0);
    EXPECT_EQ(IterationCount, 1);
    EXPECT_EQ(prompt.doEventsCalls, 1);
    EXPECT_DOUBLE_EQ(BodyPositions[3][2], 20.0);  // no step was taken
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(IterationTest, IterationCapEndsTheCaseAsFailed) {
    // A softening curve: the first Newton steps overshoot, so the case needs several iterations;
    // a cap of 2 ends it first, the shortened steps and the load increments tried after it
    // included, each of them held to the cap too.
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    AddComponent(2, kCompAxisCurve, {1000, 0, -5000, 0, 0, 999}, "BUSH1");
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 60.0}});
    ResetSolverSettings();
    SolverSettings.MaxIterations = 2;
    SolveAbortCode = 0;
    int16_t flag = 0;
    Module2::GETIT(flag);
    EXPECT_EQ(SolveAbortCode, 1);
    EXPECT_LE(IterationCount, 20);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    // The direction that stays out of balance and the assembly that carries the load there.
    EXPECT_EQ(prompt.Last().rfind("Solution Failed\r\nthe largest remaining residual is that of the translation "
                                  "along X of body ARM (",
                                  0),
              0u)
        << prompt.Last();
    EXPECT_NE(prompt.Last().find("out of balance), where assembly BUSH carries the largest load."), std::string::npos)
        << prompt.Last();

    // Without the cap the same case converges.
    prompt.Clear();
    Clear();
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    AddComponent(2, kCompAxisCurve, {1000, 0, -5000, 0, 0, 999}, "BUSH1");
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 60.0}});
    EXPECT_EQ(SolveCase(), 0) << prompt.All();
    EXPECT_GT(IterationCount, 2);
    const double x = BodyPositions[3][1] - 10;
    EXPECT_NEAR(1000 * x - 5000 * x * x * x, 60.0, 0.001);
}

// A bushing along X whose law softens and stiffens again, 1000 x - x^3 / 6 + 8e-6 x^5: it carries
// at most 31667 N, at x = 50, and beyond its softest point, x = 100, it carries more again.
class SnapThroughTest : public IterationTest {
protected:
    void SetUp() override {
        IterationTest::SetUp();
        BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
        AddComponent(2, kCompAxisCurve, {1000, 0, -1.0 / 6, 0, 8e-6, 999}, "BUSH1");
        ASSERT_TRUE(Prepare()) << prompt.All();
        CurrentLoadCase = 1;
    }
    static double Travel() { return BodyPositions[3][1] - 10; }
    static double Law(double x) { return 1000 * x - x * x * x / 6 + 8e-6 * std::pow(x, 5); }
};

TEST_F(SnapThroughTest, ALoadBelowThePeakEndsOnItsOwnBranch) {
    // 30000 N is carried at x = 39.8 and again at x = 121, beyond the softest point.
    BindLoads({{0, 101, 1, 30000.0}});
    ASSERT_EQ(SolveCase(), 0) << prompt.All();
    EXPECT_LT(Travel(), 50);
    EXPECT_NEAR(Law(Travel()), 30000, 0.01);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(SnapThroughTest, ALoadPastThePeakIsNotFiledAtTheFarEquilibrium) {
    // Only the stiffened branch carries 40000 N (x = 123.6); the load cannot be followed there
    // from the start, and the case ends at the most of it the bushing carries.
    BindLoads({{0, 101, 1, 40000.0}});
    EXPECT_EQ(SolveCase(), 1);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    const std::string& m = prompt.Last();
    // The peak is 79 % of the load; the path ends just short of it.
    EXPECT_EQ(m.rfind("Solution Failed\r\nthe load could not be followed from the previous state: the suspension "
                      "snaps through once 7",
                      0),
              0u)
        << m;
    EXPECT_NE(m.find(" % of the load change is applied, to an equilibrium 7"), std::string::npos) << m;
    EXPECT_NE(m.find(" from where the load leads (at point WHEEL CENTER). Apply the load in more steps, apply a smaller "
                     "load, or limit the travel with a bump stop."),
              std::string::npos)
        << m;
    EXPECT_GT(Travel(), 45);  // near the peak, not beyond it
    EXPECT_LT(Travel(), 55);
}

TEST_F(IterationTest, ElementFaultEndsTheCaseWithOneMessage) {
    // A bump stop closed beyond its travel limit at the design position cannot give a load.
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    AddPoint(-102, 10, 20, 40, "STOP(GND)");
    AddComponent(3, kCompBumpStop, {20, 100, 5, 0, 0, 0}, "JOUNCE STOP");
    AddAssembly(3, -102, 101, "JOUNCE");
    ASSERT_TRUE(Prepare()) << prompt.All();
    BindLoads({{0, 101, 3, 10.0}});
    EXPECT_EQ(SolveCase(), 1);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_NE(prompt.Last().find("JOUNCE"), std::string::npos);
    EXPECT_NE(prompt.Last().find("JOUNCE STOP"), std::string::npos);
}

TEST_F(IterationTest, StepIntoABumpStopsTravelLimitIsShortened) {
    // The Newton step of the soft bushing alone closes the bump stop beyond its travel limit,
    // where it has no load to give: the load is applied in increments that stay short of the
    // limit, and the case ends on the stop, without a message.
    BuildBushingModel({10, 1000, 1000, 1e5, 1e5, 1e5});
    AddPoint(-102, -10, 20, 30, "STOP(GND)");
    AddComponent(3, kCompBumpStop, {15, 100, 5, 0, 0, 0}, "REBOUND STOP");
    AddAssembly(3, -102, 101, "REBOUND");
    ASSERT_TRUE(Prepare()) << prompt.All();
    BindLoads({{0, 101, 1, -200.0}});
    ASSERT_EQ(SolveCase(), 0) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    const double x = BodyPositions[3][1] - 10;         // the body's travel
    const double a = 15 - (20 + x);                    // the stop's closure, below its limit 5
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 5);
    EXPECT_NEAR(-10 * x, 200 - 100 * a / (25 - a * a), 0.002);
}

TEST_F(IterationTest, MissingEndPointNamesTheAssembly) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    AddComponent(4, kCompBushing, {1, 1, 1, 1, 1, 1}, "LOOSE");
    AddAssembly(4, -101, 999, "LOOSE BUSH");
    AddAssembly(1, -101, 101, "NEVER REACHED");
    ASSERT_TRUE(Prepare()) << prompt.All();
    BindLoads({{0, 101, 3, 10.0}});
    EXPECT_EQ(SolveCase(), 100);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(), "Problem with Assembly: LOOSE BUSH");
    EXPECT_DOUBLE_EQ(AssemblyForcesGlobal[3][1], 0.0);  // later assemblies are not evaluated
}

TEST_F(IterationTest, TwoCasesCarryTheSolvedStateOver) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 20.0}});
    ASSERT_EQ(SolveCase(), 0);
    const double first = BodyPositions[3][1];
    // The same load again: the second case starts in equilibrium.
    BindLoads({{0, 101, 1, 20.0}});
    ASSERT_EQ(SolveCase(), 0);
    EXPECT_EQ(IterationCount, 1);
    EXPECT_DOUBLE_EQ(BodyPositions[3][1], first);
}

TEST_F(IterationTest, CaseAfterTheFirstAllocatesNothing) {
    BuildArmAndKnuckle();
    SuspensionEnd = 2;
    ASSERT_TRUE(Prepare()) << prompt.All();
    const double targets[] = {1.0, 3.0, -2.0};
    long allocations = 0, first = 0;
    for (int c = 0; c < 3; ++c) {
        BindLoads({{1, 201, 3, targets[c]}, {0, 202, 1, 50.0 * c}});
        const long before = AllocationCount;
        ResetSolverSettings();
        SolveAbortCode = 0;
        int16_t flag = 0;
        Module2::GETIT(flag);
        ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
        Module2::Sdf();
        ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
        EXPECT_NEAR(Points[Module1::FindPnt(201)].Z, targets[c], 1e-5);
        (c == 0 ? first : allocations) += AllocationCount - before;
    }
    EXPECT_GT(first, 0);  // the first case sizes the working arrays
    EXPECT_EQ(allocations, 0);
}

TEST_F(IterationTest, OwnErrorIsRaisedAsComponentFailure) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 20.0}});
    BestBodyUnknowns.Size(1);  // too small for the best-iterate copy
    ResetSolverSettings();
    SolveAbortCode = 0;
    int16_t flag = 0;
    try {
        Module2::GETIT(flag);
        FAIL() << "no error raised";
    } catch (const KvError& e) {
        EXPECT_STREQ(e.what(), "Module2 component failure");
        EXPECT_EQ(e.Source(), "Kinevra.Module2.GETIT");
        EXPECT_EQ(static_cast<unsigned>(e.Number()), 0x80040064u);
    }
}

}  // namespace
