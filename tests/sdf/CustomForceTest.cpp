// The custom-force design factors (SDFs 85 to 90) over the statements the load-case dialog
// writes for a "Custom" run, symmetric or not, with and without intermediate steps.
#include <array>

#include "solver/LoadCases.h"
#include "tests/sdf/SdfFixture.h"

namespace {

constexpr int kApplyPoint = 102, kTwin = 4102;

class CustomForceTest : public SdfTest {
protected:
    void SetUp() override {
        SdfTest::SetUp();
        LoadCases.Reset();
        AxisLabels = {"", "X", "Y", "Z"};
        ModelUnits.ForceLabel = "N";
        CurrentRunType = "Custom";
    }
    // The dialog's statements: X = 100 and ZZ = 50 at the apply point, ramped over n cases.
    static void Write(bool symmetric, bool inPhase, int n, bool fixX = false, bool increment = false) {
        std::array<double, 6> values{100, 0, 0, 0, 0, 50};
        std::array<bool, 6> fix{fixX, false, false, false, false, false};
        modLoadCases::WriteCustomStatements(values, fix, symmetric, inPhase, increment, 0, kApplyPoint, n);
        SizeResultTables(LoadCases.Count());
    }
    static void Evaluate(int k) {
        CurrentLoadCase = static_cast<int16_t>(k);
        modNewSdfs::CustomForce();
    }
    static void ExpectUnloaded(int n) {
        EXPECT_EQ(A(n), 0) << n;
        EXPECT_EQ(S(1, n), 0) << n;
        EXPECT_EQ(S(2, n), 0) << n;
    }
};

TEST_F(CustomForceTest, SymmetricRunReadsTheApplyPointAndItsTwin) {
    Write(true, false, 2);  // out of phase: the mirror statements carry -100 and -50
    ASSERT_EQ(LoadStatements.Count(), 8);
    ASSERT_EQ(LoadStatements[2].ElementNumber, kTwin);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        Evaluate(k);
        EXPECT_EQ(S(1, 85), 50.0 * k);
        EXPECT_EQ(A(85), 50.0 * k);
        EXPECT_EQ(S(2, 85), -50.0 * k);
        EXPECT_EQ(S(1, 90), 25.0 * k);
        EXPECT_EQ(A(90), 25.0 * k);
        EXPECT_EQ(S(2, 90), -25.0 * k);
        for (int n = 86; n <= 89; ++n) ExpectUnloaded(n);
    }
}

TEST_F(CustomForceTest, OneSidedRunReadsEachCasesOwnStatements) {
    Write(false, true, 3);
    ASSERT_EQ(LoadStatements.Count(), 6);  // two per case, none at the twin
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Evaluate(k);
        EXPECT_NEAR(A(85), 100.0 * k / 3, 1e-12);
        EXPECT_NEAR(S(1, 85), 100.0 * k / 3, 1e-12);
        EXPECT_EQ(S(2, 85), 0);
        EXPECT_NEAR(A(90), 50.0 * k / 3, 1e-12);
        EXPECT_EQ(S(2, 90), 0);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CustomForceTest, IntermediateStepsCarryOnlyTheFixedForce) {
    Write(true, true, 2, /*fixX*/ true, /*increment*/ true);
    // Case 1 is the intermediate step with X at half; cases 2 and 3 hold X and ramp ZZ.
    ASSERT_EQ(LoadCases.Count(), 3);
    Evaluate(1);
    EXPECT_EQ(A(85), 50);
    EXPECT_EQ(S(2, 85), 50);
    ExpectUnloaded(90);
    Evaluate(3);
    EXPECT_EQ(A(85), 100);
    EXPECT_EQ(S(2, 85), 100);
    EXPECT_EQ(A(90), 50);
    EXPECT_EQ(S(2, 90), 50);
}

TEST_F(CustomForceTest, OtherRunTypesAndOtherAxesGiveNoCustomForce) {
    Write(true, true, 1);
    Evaluate(1);
    ASSERT_EQ(A(85), 100);
    CurrentRunType = "Ride";
    Evaluate(1);
    for (int n = 85; n <= 90; ++n) ExpectUnloaded(n);

    // A statement on an axis outside 1..6 and one at another point change nothing.
    CurrentRunType = "Custom";
    LoadStatements.Reset();
    LoadStatementRecord s;
    s.CaseNumber = 1;
    s.ElementNumber = kApplyPoint;
    s.Axis = 7;
    s.Value = 5;
    LoadStatements.Append(s);
    s.Axis = 2;
    s.ElementNumber = 303;
    LoadStatements.Append(s);
    Evaluate(1);
    for (int n = 85; n <= 90; ++n) ExpectUnloaded(n);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CustomForceTest, RunWithoutStatementsIsUnloaded) {
    LoadCases.Append("C1");
    Evaluate(1);
    for (int n = 85; n <= 90; ++n) ExpectUnloaded(n);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

}  // namespace
