// Custom-force runs: ramps, fixed values, mirror statements and case names.
#include "tests/loads/LoadsFixture.h"

using namespace modLoadCases;

namespace {

class CustomRunTest : public LoadsTest {
protected:
    void SetUp() override {
        LoadsTest::SetUp();
        BuildCorner();
    }
    // Apply point 105 (mirror 4105).
    static void Write(std::array<double, 6> v, std::array<bool, 6> fix, int n, bool increment,
                      bool inPhase = true) {
        // The phase, the ticks, the step count and the intermediate steps vary between tests; the
        // other arguments stay fixed.
        WriteCustomStatements(v, fix, true, inPhase, increment, 0, 105, n);
    }
};

TEST_F(CustomRunTest, FixedForceIsRampedInFirstAndThenHeldWhileTheFreeMomentRises) {
    for (bool inPhase : {true, false}) {
        // Without the reset the second pass would append to the first one's cases and its numbers
        // would not start at 1.
        LoadCases.Reset();
        LoadStatements.Reset();
        Write({100, 0, 0, 0, 40, 0}, {true, false, false, false, false, false}, 2, true, inPhase);
        EXPECT_EQ(CaseNames(),
                  (std::vector<std::string>{" ", "X 100.00 N YY 20.00 N ", "X 100.00 N YY 40.00 N "}));
        const double s = inPhase ? 1 : -1;  // only the free axes' mirror values change sign
        // With two steps there is one intermediate case, holding X alone at 100 / 2 = 50. X is
        // then held at 100 on both sides while YY goes through 20 and 40.
        const std::vector<Statement> expected{
            {1, 105, 1, 50, 0},  {1, 4105, 1, 50, 0},
            {2, 105, 1, 100, 0}, {2, 4105, 1, 100, 0}, {2, 105, 5, 20, 0}, {2, 4105, 5, 20 * s, 0},
            {3, 105, 1, 100, 0}, {3, 4105, 1, 100, 0}, {3, 105, 5, 40, 0}, {3, 4105, 5, 40 * s, 0},
        };
        EXPECT_EQ(Statements(), expected) << (inPhase ? "in phase" : "out of phase");
    }
}

TEST_F(CustomRunTest, OneStepRampsEveryValueInTenthsWhenSomethingIsFixed) {
    // A single step would leave no room for a ramp, so nine intermediate cases lead up to the full
    // load: 3, 6 and so on to 27, then 30. The run is out of phase, yet the mirror value keeps its
    // sign because Z is fixed.
    Write({0, 0, 30, 0, 0, 0}, {false, false, true, false, false, false}, 1, true, false);
    ASSERT_EQ(LoadCases.Count(), 10);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(LoadCases[k], " ");
        // Each case has two statements, the apply point's before the mirror's, so case k starts at
        // index 2 * (k - 1).
        EXPECT_EQ(Statements()[2 * (k - 1)], (Statement{k, 105, 3, 3.0 * k, 0}));
        EXPECT_EQ(Statements()[2 * (k - 1) + 1], (Statement{k, 4105, 3, 3.0 * k, 0}));  // fixed
    }
    EXPECT_EQ(LoadCases[10], "Z 30.00 N ");
}

TEST_F(CustomRunTest, OneStepScalesTheFreeMirrorValuesOfItsIntermediateSteps) {
    Write({10, 0, 0, 0, 0, 20}, {true, false, false, false, false, false}, 1, true, false);
    ASSERT_EQ(LoadCases.Count(), 10);
    // Step 1: X fixed keeps its sign, ZZ free is mirrored with the opposite sign.
    EXPECT_EQ(Statements()[2], (Statement{1, 105, 6, 2, 0}));
    // Unlike a run of several steps, the tenths include the free axis: 20 / 10 = 2, negated for
    // the mirror.
    EXPECT_EQ(Statements()[3], (Statement{1, 4105, 6, -2, 0}));
    EXPECT_EQ(LoadCases[10], "X 10.00 N ZZ 20.00 N ");
}

TEST_F(CustomRunTest, WithoutAFixedValueThereAreNoIntermediateSteps) {
    Write({0, 90, 0, 0, 0, 0}, {}, 3, true);
    // Intermediate steps are asked for, but with nothing to bring up first the load simply rises
    // by 90 / 3 = 30.
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"Y 30.00 N ", "Y 60.00 N ", "Y 90.00 N "}));
}

TEST_F(CustomRunTest, AllValuesZeroWriteEmptyCasesOnly) {
    Write({}, {}, 2, true);
    // These names are empty, unlike the single space that names an intermediate case.
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(LoadStatements.Count(), 0);
}

}  // namespace
