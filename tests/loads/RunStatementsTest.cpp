// Load cases and statements of the standard run types.
#include <functional>

#include "tests/loads/LoadsFixture.h"

using namespace modLoadCases;

namespace {

// Each test calls one or more of the writers and compares the case names and load statements they
// append to two global lists. A statement refers to its case by position in the name list, so the
// two lists have to grow together. Intermediate cases carry a single blank as name and come first,
// followed by the named cases from the most negative step to the most positive.
class RunStatementsTest : public LoadsTest {
protected:
    void SetUp() override {
        LoadsTest::SetUp();
        BuildCorner();
    }
};

// One blank, not an empty string, is the name of an intermediate case.
std::vector<std::string> Blanks(int n) { return std::vector<std::string>(n, " "); }
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Arguments are the design height, the jounce step, the rebound step, the step count N and whether
// to write intermediate cases. With N = 3 these are 300, 280 and 260, which lead towards 240 = 300
// - 3 x 20. Then 2N + 1 = 7 named cases climb to 390 = 300 + 3 x 30, giving 10 in all.
TEST_F(RunStatementsTest, RideWalksFromTheDesignPositionToReboundAndThenToJounce) {
    WriteRideStatements(300, 30, 20, 3, true);
    EXPECT_EQ(CaseNames(), Join(Blanks(3), {"Z 240.00", "Z 260.00", "Z 280.00", "Z 300.00",
                                            "Z 330.00", "Z 360.00", "Z 390.00"}));
    const double v[] = {300, 280, 260, 240, 260, 280, 300, 330, 360, 390};
    std::vector<Statement> expected;
    // Every case holds both wheel centres at the same height, the left one first.
    for (int c = 1; c <= 10; ++c) {
        expected.push_back({c, 101, 3, v[c - 1], kLoadDisplacement});
        expected.push_back({c, 4101, 3, v[c - 1], kLoadDisplacement});
    }
    EXPECT_EQ(Statements(), expected);
}

TEST_F(RunStatementsTest, RideWithoutIntermediateStepsAndOneStep) {
    WriteRideStatements(300, 30, 20, 1, false);
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"Z 280.00", "Z 300.00", "Z 330.00"}));
    // The writers append, so both lists are emptied before the second run is compared.
    LoadCases.Reset();
    LoadStatements.Reset();
    WriteRideStatements(300, 30, 20, 1, true);  // one intermediate case at the design position
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{" ", "Z 280.00", "Z 300.00", "Z 330.00"}));
    EXPECT_EQ(Statements().front(), (Statement{1, 101, 3, 300, kLoadDisplacement}));
}

TEST_F(RunStatementsTest, CaseNamesCarryAThousandsSeparator) {
    WriteRideStatements(1000, 20, 20, 1, false);
    EXPECT_EQ(CaseNames().back(), "Z 1,020.00");
}

// The name comes from the step divided by the lateral distance: 14 / 700 = 0.02 per step, so step
// -2 is -0.04 RAD. The value 999 is far from the others and would stand out if it entered a height
// or a name.
TEST_F(RunStatementsTest, RollMovesTheWheelsOppositeAndNamesTheAngle) {
    ModelUnits.AngleLabel = "RAD";  // names are then i x step / lateral
    WriteRollStatements(300, 14, 999, 2, 700, false);
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"-0.04 RAD", "-0.02 RAD", "0.00 RAD",
                                                     "0.02 RAD", "0.04 RAD"}));
    const std::vector<Statement> s = Statements();
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0], (Statement{1, 101, 3, 328, kLoadDisplacement}));   // 300 - (-2) x 14
    EXPECT_EQ(s[1], (Statement{1, 4101, 3, 272, kLoadDisplacement}));  // 300 + (-2) x 14
    EXPECT_EQ(s[9], (Statement{5, 4101, 3, 328, kLoadDisplacement}));
}

// The conversion divides by 57.3 exactly. 57.3 x pi / 180 would be about 1.00007 and fail the 1e-9
// tolerance of the row comparison. Names keep the degrees as entered.
TEST_F(RunStatementsTest, SteeringWithARecirculatingBallGearTurnsDegreesIntoRadians) {
    AddComponent(7, 6, "GEAR", {12, 0, 0, 0, 0, 3});  // P6: the input axis
    WriteSteeringStatements(300, 57.3, 0, 1, true, false);
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"X -57.30 DEG", "X 0.00 DEG", "X 57.30 DEG"}));
    std::vector<Statement> expected;
    for (int c = 1; c <= 3; ++c) {
        expected.push_back({c, 7, 3, c - 2.0, kLoadComponentInput});
        expected.push_back({c, 101, 3, 300, kLoadDisplacement});
        expected.push_back({c, 4101, 3, 300, kLoadDisplacement});
    }
    EXPECT_EQ(Statements(), expected);
    // The gear starts with 12 in its first parameter, and writing the steering cases sets it to 0.
    EXPECT_EQ(Components[modMCS::FindComponent(std::string("GEAR"))].Param(1), 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(RunStatementsTest, SteeringWithARackUsesTheDisplacementAndTheDistanceUnit) {
    AddComponent(8, kCompRack, "RACK", {5, 0, 0, 0, 0, 1.5});  // axis 1.5 rounds to 2
    WriteSteeringStatements(300, 25, 0, 2, false, true);
    EXPECT_EQ(CaseNames(), Join(Blanks(2), {"X -50.00 mm", "X -25.00 mm", "X 0.00 mm",
                                            "X 25.00 mm", "X 50.00 mm"}));
    EXPECT_EQ(Statements()[0], (Statement{1, 8, 2, 0, kLoadComponentInput}));
    // There are three statements per case, so index 3 is the steering input of case 2. The two
    // intermediate cases go 0, then -25, on the way to -50.
    EXPECT_EQ(Statements()[3], (Statement{2, 8, 2, -25, kLoadComponentInput}));
}

// The error is caught inside the step loop, so a failed step loses only its steering statement.
// Three cases with two wheel statements each make 6.
TEST_F(RunStatementsTest, SteeringWithoutItsGearReportsEachStepAndWritesTheRest) {
    WriteSteeringStatements(300, 10, 0, 1, true, false);
    EXPECT_EQ(LoadCases.Count(), 3);
    EXPECT_EQ(LoadStatements.Count(), 6);  // only the wheel-centre statements
    ASSERT_EQ(prompt.messages.size(), 3u) << prompt.All();  // one per case
    EXPECT_EQ(prompt.Last(),
              "Subscript out of range\r\nin Kinevra.frmLoads.WriteSteeringStatements at line 0");
}

TEST_F(RunStatementsTest, ForceRunsLoadTheContactPatchesInAndOutOfPhase) {
    struct Row {
        std::function<void(double, double, double, int)> write;
        int axis;
        double mirror;
        std::string label;
    };
    // The mirror factor multiplies the load on the right-hand patch 4102: 1 in phase, -1 opposed.
    // The torque unit in the names is the force label joined to the distance label.
    const Row rows[] = {
        {WriteLatForceParStatements, 1, 1, "X -200.00 N"},
        {WriteLatForceOppStatements, 1, -1, "X -200.00 N"},
        {WriteLongitudinalStatements, 2, 1, "Y -200.00 N"},
        {WriteAlignTorqueParStatements, 6, 1, "ZZ -200.00 Nmm"},
        {WriteAlignTorqueOppStatements, 6, -1, "ZZ -200.00 Nmm"},
    };
    for (const Row& r : rows) {
        LoadCases.Reset();
        LoadStatements.Reset();
        // With step 100 and N = 2 there is one blank case at -100, then -200 to 200: 6 cases and
        // 12 statements. Neither 300 nor 55 appears in the expected loads.
        r.write(300, 100, 55, 2);
        // N - 1 intermediate steps, always, then -N .. N.
        ASSERT_EQ(CaseNames().size(), 6u) << r.label;
        EXPECT_EQ(CaseNames()[0], " ");
        EXPECT_EQ(CaseNames()[1], r.label);
        const std::vector<Statement> s = Statements();
        ASSERT_EQ(s.size(), 12u);
        EXPECT_EQ(s[0], (Statement{1, 102, r.axis, -100, kLoadForce})) << r.label;
        EXPECT_EQ(s[1], (Statement{1, 4102, r.axis, -100 * r.mirror, kLoadForce})) << r.label;
        EXPECT_EQ(s[10], (Statement{6, 102, r.axis, 200, kLoadForce})) << r.label;
        EXPECT_EQ(s[11], (Statement{6, 4102, r.axis, 200 * r.mirror, kLoadForce})) << r.label;
    }
}

// Force runs have N - 1 intermediate cases where ride has N, so a single step leaves none.
TEST_F(RunStatementsTest, OneStepForceRunHasNoIntermediateCase) {
    WriteLatForceParStatements(0, 50, 0, 1);
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"X -50.00 N", "X 0.00 N", "X 50.00 N"}));
}

TEST_F(RunStatementsTest, NegativeStepCountWritesNothing) {
    AddComponent(8, kCompRack, "RACK");
    // The lists are not reset between the two counts, so a case written by any of these calls
    // would still be there to fail the later checks.
    for (int n : {-1, -3}) {
        WriteRideStatements(300, 30, 20, n, true);
        WriteRollStatements(300, 30, 20, n, 700, true);
        WriteSteeringStatements(300, 30, 20, n, false, true);
        WriteLatForceOppStatements(0, 30, 0, n);
        WriteAlignTorqueParStatements(0, 30, 0, n);
        EXPECT_EQ(LoadCases.Count(), 0) << n;
        EXPECT_EQ(LoadStatements.Count(), 0) << n;
    }
}

// The second writer has to number its cases on from the three already present. Starting again at 1
// would attach ride heights to the force cases.
TEST_F(RunStatementsTest, WritersAppendAfterCasesAlreadyThere) {
    WriteLatForceParStatements(0, 50, 0, 1);
    WriteRideStatements(300, 30, 20, 1, false);
    EXPECT_EQ(LoadCases.Count(), 6);
    EXPECT_EQ(Statements().back().c, 6);  // case k stays position k
}

}  // namespace
