// The Design Tuner on the example double wishbone: the variable and goal rows and their lines,
// the Add/Edit panel and its suggestions, and Solve with real model solves.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "app/ModelTables.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "design/DesignTuner.h"
#include "solver/ResultTables.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"
#include "util/NumberFormat.h"

namespace {

using namespace DesignTuning;

// Drives a DesignTuner by its click handlers, as a user would: pick a list, open the panel, choose
// entries, accept. Accepted entries land in the global DesignVariables and DesignGoals, and
// Command2_Click solves for them, calling the replaceable RunMeAgain for each model run. The tests
// count or stop those runs by wrapping that function, and read the outcome from Points and from
// the results behind SdfValues. Because the model, the lists and the flags are global, SetUp opens
// the example again for each test and TearDown clears what it left.
constexpr int kCamber = 6;
constexpr int kAverage = 2;
constexpr int kDesignCase = 4;  // "Z 310.00": the wheel centre at its design height
// "Z 400.00", 90 mm of bump. At the design height the camber is the model's initial camber,
// which the spindle reference fixes; where the upper ball joint sits shows in bump.
constexpr int kBumpCase = 7;

class DesignTunerTest : public ::testing::Test {
protected:
    // Opening the example must come first: the load case names are checked against it, and the
    // flags are cleared last so that nothing done while opening remains in them.
    void SetUp() override {
        OpenExampleInProgramFolder(dir, ExampleModels::kFrontDoubleWishbone);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        // The case constants are plain positions in the example's list. If that list changed,
        // these checks would stop each test here instead of letting it read the camber of another
        // wheel height.
        ASSERT_EQ(LoadCases[kDesignCase], "Z 310.00");
        ASSERT_EQ(LoadCases[kBumpCase], "Z 400.00");
        ModelChanged = false;
        DesignStopRequested = false;
    }
    void TearDown() override {
        // The model, its settings and the flags outlive the fixture, so without this a later test
        // in the same program would start with them.
        modMCS::ClearModel();
        CurrentModel = clsModel();
        ModelChanged = ModelSolved = DesignStopRequested = false;
    }
    static int PointAt(const std::string& name) { return modPoints::FindPointIndex(name); }
    // Chooses entry `text` of choice box k as a click does.
    void choose(int k, const std::string& text) {
        // The text must match in full and the first match wins, so "WHEEL CENTER" cannot pick
        // "WHEEL CENTER(SYM)".
        for (int e = 0; e < tuner.Lis[k].ListCount(); ++e) {
            if (tuner.Lis[k].ItemText(e) != text) continue;
            // The index is set before the handler runs, because Lis_Click is told the box but not
            // the entry.
            tuner.Lis[k].SetListIndex(e);
            tuner.Lis_Click(k);
            return;
        }
        // Records a failure without ending the test, so the caller goes on with its former choice
        // in that box.
        ADD_FAILURE() << "no entry " << text << " in box " << k;
    }
    void addPointVariable(const std::string& point, const std::string& axis) {
        // List 0 holds the variables and list 1 the goals; -1 means that no row is chosen, so
        // Command4_Click opens the panel for a new entry.
        tuner.Label1_Click(0, -1);
        tuner.Command4_Click();
        choose(0, axis);
        choose(2, point);
        tuner.Command5_Click();
    }
    // sdf and loadCase count from 1 and the list boxes from 0, hence the subtraction: kCamber, 6,
    // selects index 5. The value is passed as text so that tests can also type entries that must
    // be refused.
    void addGoal(const std::string& side, int sdf, int loadCase, const std::string& value) {
        tuner.Label1_Click(1, -1);
        tuner.Command4_Click();
        choose(0, side);
        tuner.Lis[1].SetListIndex(sdf - 1);
        tuner.Lis_Click(1);
        tuner.Lis[2].SetListIndex(loadCase - 1);
        tuner.Lis_Click(2);
        tuner.Text1 = value;
        tuner.Command5_Click();
    }
    // Reads the results of the last model run, so it means nothing until RunMeAgain has completed
    // once.
    static double Camber(int loadCase = kBumpCase) { return SdfValues(loadCase, kCamber, kAverage); }

    TempFolder dir;
    ScriptedPrompt prompt;
    DesignTuner tuner;
};

TEST_F(DesignTunerTest, RowsShowTheirCurrentValuesRounded) {
    struct Case {
        double v;
        float shown;
    } cases[] = {{-12.3456, -12.35f}, {0.1234567, 0.123457f}, {1234.5, 1234}, {1235.5, 1236},
                 {-0.0000005, -0.0f}, {10.125, 10.12f}};
    // Large values lose their decimals and small ones keep more. Ties go to the even digit: 1234.5
    // gives 1234 but 1235.5 gives 1236, and 10.125 gives 10.12. The -0.0 row would also accept 0,
    // since the two compare equal.
    for (const Case& c : cases) EXPECT_EQ(aRound(c.v), c.shown) << c.v;

    addPointVariable("UPPER BALL JOINT", "Y");
    // The panel remains usable after an entry is accepted, so the next two variables just switch
    // the kind and do not open it again.
    tuner.Option1_Click(DesignTuner::kOptComponent);
    // The component comes before its property, because the property box is filled from the chosen
    // component.
    choose(2, "Front Coil Spring");
    choose(0, "Spring Rate");
    tuner.Command5_Click();
    tuner.Option1_Click(DesignTuner::kOptPointRelationship);
    choose(0, "Z");
    choose(1, "Constraint");
    choose(2, "TIRE CONTACT PATCH");
    tuner.Command5_Click();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_EQ(DesignVariables.Count(), 3);
    EXPECT_EQ(tuner.VariableLines, (std::vector<std::string>{"UPPER BALL JOINT - Y   (655)",
                                                             "Front Coil Spring - Spring Rate   (80)",
                                                             "TIRE CONTACT PATCH - Z   (4: -310)"}));
    const DesignVariableRecord& rel = DesignVariables[3];
    EXPECT_EQ(std::tuple(rel.Index1, rel.Index2, rel.Kind), std::tuple(int16_t{3}, int16_t{4}, int16_t{5}));

    addGoal("Average", kCamber, kDesignCase, "-0.25");
    ASSERT_EQ(DesignGoals.Count(), 1);
    EXPECT_EQ(tuner.GoalLines[0], "Average:Camber @ Z 310.00   ( --> -0.25)");  // not solved yet
    // A goal line can show a current value only when there are results; Form_Load then writes the
    // lines again with it.
    ASSERT_EQ(tuner.RunMeAgain(), modRun::RunOutcome::Completed);
    tuner.Form_Load();
    EXPECT_EQ(tuner.GoalLines[0],
              "Average:Camber @ Z 310.00   (" + ShortestSingle(aRound(Camber(kDesignCase))) + " --> -0.25)");

    // Removing the first row moves the later ones up; with no row chosen nothing goes.
    tuner.Label1_Click(0, -1);
    tuner.Command1_Click();
    // Still 3, because the click on row -1 left nothing chosen for the removal.
    EXPECT_EQ(DesignVariables.Count(), 3);
    // Rows count from 0 and records from 1, so row 0 is DesignVariables[1].
    tuner.Label1_Click(0, 0);
    tuner.Command1_Click();
    ASSERT_EQ(DesignVariables.Count(), 2);
    EXPECT_EQ(DesignVariables[1].Text, "Spring Rate");

    // A model load empties both lists: their positions would name other records.
    OpenExampleModel(ExampleModels::kRearSolidAxle);
    // Neither count can be negative, so a sum of 0 shows that both lists are empty.
    EXPECT_EQ(DesignVariables.Count() + DesignGoals.Count(), 0);
}

TEST_F(DesignTunerTest, SuggestionsAndComponentProperties) {
    tuner.Label1_Click(0, -1);
    tuner.Command4_Click();
    tuner.Option1_Click(DesignTuner::kOptComponent);
    // The property box stays disabled until a component is chosen, as the properties depend on its
    // type.
    EXPECT_FALSE(tuner.LisEnabled[0]);
    EXPECT_EQ(tuner.LabCaption[0], "Element Property");
    // Only bushings, springs and dampers, beams and links are offered.
    std::vector<std::string> offered;
    for (const auto& item : tuner.Lis[2].items) offered.push_back(item.text);
    EXPECT_EQ(offered, (std::vector<std::string>{"Upper Arm Bushing", "Lower Arm Bushing", "Tie Rod",
                                                 "Front Coil Spring", "Front Damper"}));
    choose(2, "Upper Arm Bushing");
    EXPECT_TRUE(tuner.LisEnabled[0]);
    EXPECT_EQ(tuner.Lis[0].ListCount(), 6);
    // Typing is matched without regard to case against the start of the entries, so "k-x" fits
    // both K-x and K-xx.
    tuner.Lis_Change(0, "k-x");
    ASSERT_EQ(tuner.Sugg.ListCount(), 2);
    EXPECT_EQ(tuner.Sugg.ItemText(0), "K-x");
    EXPECT_EQ(tuner.Sugg.ItemText(1), "K-xx");
    // With two matches nothing is chosen, even though K-x fits the typed text completely; the user
    // has to pick from the suggestions.
    EXPECT_EQ(tuner.Lis[0].ListIndex(), -1);
    EXPECT_TRUE(tuner.SuggVisible);
    tuner.Sugg_Click(1);
    EXPECT_EQ(tuner.ChosenText, "K-xx");
    EXPECT_FALSE(tuner.SuggVisible);

    choose(2, "Front Coil Spring");
    tuner.Lis_Change(0, "spring r");
    // One match is taken at once, without a suggestion. ListIndex counts from 0 and ChosenEntry
    // from 1, so the same entry is 1 here and 2 below.
    EXPECT_EQ(tuner.Lis[0].ListIndex(), 1);
    EXPECT_EQ(tuner.ChosenText, "Spring Rate");
    EXPECT_EQ(tuner.ChosenEntry[0], 2);

    // A beam whose P1 is 0 is described by its diameters.
    ComponentRecord beam;
    beam.Number = 20;
    beam.ComponentType = kCompTubeBeam;
    beam.Name = "Tube";
    // Appended last, so Components.Count() is its position for PropertyNames, whatever its Number
    // says.
    Components.Append(beam);
    EXPECT_EQ(PropertyNames(Components.Count()), (std::vector<std::string>{"OD", "ID"}));
    // Only P1 changes and the names change with it: they are worked out from the record at each
    // call, not fixed when the beam is added.
    Components[Components.Count()].Param(1) = 120;
    EXPECT_EQ(PropertyNames(Components.Count()), (std::vector<std::string>{"Area", "J", "I-y", "I-z"}));
}

TEST_F(DesignTunerTest, EditChoosesTheStoredEntriesByPosition) {
    // Two goals, so that the edit of the first can be told from an append or from a change to the
    // wrong row.
    addGoal("Right", kCamber, 2, "1.5");
    addGoal("Left", 7, 3, "0");
    tuner.Label1_Click(1, 0);
    // The double click fills the panel from the chosen row; Command5_Click then writes back to
    // that row instead of adding one.
    tuner.Variables_DblClick();
    EXPECT_EQ(tuner.AddsCaption, "Edit");
    EXPECT_EQ(tuner.Lis[0].ListIndex(), 2);  // "Right", which typing "r" would not have told from "Average"
    EXPECT_EQ(tuner.Text1, "1.5");
    tuner.Text1 = "2";
    tuner.Command5_Click();
    ASSERT_EQ(DesignGoals.Count(), 2);
    const DesignGoalRecord& g = DesignGoals[1];
    // The stored side is the list position plus 1: "Right" is at index 2 and is kept as 3. The
    // side, camber and case were not touched in the panel and must survive the edit.
    EXPECT_EQ(std::tuple(g.Side, g.SdfNumber, g.CaseNumber, g.GoalValue),
              std::tuple(int16_t{3}, int16_t{kCamber}, int16_t{2}, 2.0f));

    addPointVariable("UPPER BALL JOINT", "Y");
    addPointVariable("WHEEL CENTER", "Z");
    tuner.Label1_Click(0, 1);
    tuner.Variables_DblClick();
    EXPECT_EQ(tuner.LisText[2], "WHEEL CENTER");  // not "WHEEL CENTER(SYM)"
    // Only the axis is chosen again. The point has to come from what the panel was filled with,
    // which the check of Index2 confirms.
    choose(0, "X");
    tuner.Command5_Click();
    EXPECT_EQ(DesignVariables[2].Index1, 1);
    EXPECT_EQ(DesignVariables[2].Index2, PointAt("WHEEL CENTER"));

    tuner.Label1_Click(0, -1);  // no row: nothing to edit
    // Hidden by hand first, since the earlier edits may have left the panel open and the check
    // below would then prove nothing.
    tuner.AddsVisible = false;
    tuner.Variables_DblClick();
    EXPECT_FALSE(tuner.AddsVisible);
}

TEST_F(DesignTunerTest, AcceptAndSolveRefusals) {
    addGoal("Average", kCamber, kDesignCase, "abc");
    // Two parts joined by a line break: the general refusal, then the reason that names the box
    // and quotes the entry.
    EXPECT_EQ(prompt.Last(), std::string(kGoalNotNumeric) + "\r\nThe entry \"abc\" in Goal Value is not a number.");
    EXPECT_TRUE(tuner.AddsVisible);
    EXPECT_EQ(DesignGoals.Count(), 0);
    prompt.Clear();

    addPointVariable("UPPER BALL JOINT", "Y");
    addPointVariable("LOWER BALL JOINT", "Y");
    // Two variables now stand against one goal, and the solve needs as many goals as variables.
    addGoal("Average", kCamber, kDesignCase, "0");
    tuner.Command2_Click();
    EXPECT_EQ(prompt.All(), std::string(kCountsDiffer) + "\n");
    // Still null, so the refusal came before a solver was created.
    EXPECT_EQ(tuner.Solver, nullptr);

    // Nothing at all: nothing happens.
    modMCS::ClearModel();
    prompt.Clear();
    tuner.Command2_Click();
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(tuner.Solver, nullptr);
}

TEST_F(DesignTunerTest, TypedGoalValueAndStepLimitAreTakenOrRefusedByName) {
    // Goals are stored as Singles. "1e308" reads as a number and fails on the Single range alone,
    // while "1e309" is too large even for a Double and so also gets the not-numeric heading.
    const std::string single = "is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38).";
    const std::string notNumeric = std::string(kGoalNotNumeric) + "\r\n";
    struct Case {
        std::string text;
        float stored;
        std::string refusal;  // "" when the goal is stored
    } goals[] = {
        {"-0.25", -0.25f, ""},
        {" 1 000 ", 1000, ""},
        {"-0", 0, ""},
        {"abc", 0, notNumeric + "The entry \"abc\" in Goal Value is not a number."},
        {"12,5", 0, notNumeric + "The entry \"12,5\" in Goal Value is not a number."},
        {"", 0, notNumeric + "A number is required in Goal Value."},
        {"1e309", 0, notNumeric + "The entry \"1e309\" in Goal Value " + single},
        {"1e308", 0, "The entry \"1e308\" in Goal Value " + single},
    };
    for (const Case& c : goals) {
        SCOPED_TRACE(c.text);
        // Emptied for each row, so a count of 1 or 0 speaks for this entry alone.
        DesignGoals.Reset();
        prompt.Clear();
        addGoal("Average", kCamber, kDesignCase, c.text);
        if (c.refusal.empty()) {
            ASSERT_EQ(DesignGoals.Count(), 1) << prompt.All();
            EXPECT_EQ(DesignGoals[1].GoalValue, c.stored);
            EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
        } else {
            EXPECT_EQ(prompt.All(), c.refusal + "\n");
            EXPECT_EQ(DesignGoals.Count(), 0);
            EXPECT_TRUE(tuner.AddsVisible) << "the panel stays for a correction";
        }
    }

    // The step limit is read at Solve: a refusal comes before any run or change of the model.
    addGoal("Average", kCamber, kDesignCase, "0");
    addPointVariable("UPPER BALL JOINT", "Y");
    const double y0 = Points[PointAt("UPPER BALL JOINT")].Y;
    // Cleared after the goal and the variable are added, so that only Command2_Click could set it
    // again.
    ModelChanged = false;
    int runs = 0;
    // Stands in for the real run, so a solve that started in spite of the bad step limit would be
    // counted.
    tuner.RunMeAgain = [&] {
        ++runs;
        return modRun::RunOutcome::Completed;
    };
    for (const char* step : {"abc", "2,5", "1e308"}) {
        SCOPED_TRACE(step);
        tuner.Text2 = step;
        prompt.Clear();
        tuner.Command2_Click();
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_NE(prompt.Last().find(std::string("The entry \"") + step + "\" in Max. Step "), std::string::npos)
            << prompt.Last();
        EXPECT_EQ(tuner.LastOutcome, DesignTuner::Outcome::Refused);
        EXPECT_EQ(tuner.Solver, nullptr);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(Points[PointAt("UPPER BALL JOINT")].Y, y0);
        EXPECT_FALSE(ModelChanged);
    }
}

TEST_F(DesignTunerTest, SolveMovesTheBallJointUntilTheCamberGoalIsMet) {
    // The camber has to exist before a target can be set relative to it, so the model is run once
    // first.
    ASSERT_EQ(tuner.RunMeAgain(), modRun::RunOutcome::Completed);
    const double target = Camber() + 0.5;
    const int ubj = PointAt("UPPER BALL JOINT");
    const double y0 = Points[ubj].Y;
    addPointVariable("UPPER BALL JOINT", "Y");
    // The target is typed as text and kept as a Single, which is one reason the camber is compared
    // within 0.01 and not exactly.
    addGoal("Average", kCamber, kBumpCase, ShortestDouble(target));
    int runs = 0;
    // A copy of the original function. A wrapper that called tuner.RunMeAgain itself would call
    // itself without end.
    auto solve = tuner.RunMeAgain;
    tuner.RunMeAgain = [&] {
        ++runs;
        return solve();
    };
    tuner.Text2 = "0";  // the solver's own step limit
    tuner.Command2_Click();

    ASSERT_NE(tuner.Solver, nullptr);
    // Zero in the step box is not a limit of zero: the solver puts its default of 10000 in its
    // place.
    EXPECT_EQ(tuner.Solver->StepLimit(), 10000);
    ASSERT_EQ(tuner.LastOutcome, DesignTuner::Outcome::Met) << prompt.All();
    EXPECT_EQ(tuner.Label2, kGoalsMet);
    EXPECT_TRUE(ModelChanged);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    // Two runs for the Jacobian of one variable, one for the first error and one for each
    // iteration. Three iterations would therefore make 6 runs.
    EXPECT_EQ(runs, 2 + 1 + tuner.Solver->IterCount());  // no Jacobian refresh was needed
    const double y1 = Points[ubj].Y;
    // Makes sure the goal was met by moving the joint, not because the start already met it.
    EXPECT_GT(std::fabs(y1 - y0), 0.1);
    // The relative copies of the point follow it.
    EXPECT_EQ(Points[PointAt("UPPER BALL JOINT(UPPER ARM)")].Y, y1);
    EXPECT_NEAR(Camber(), target, 0.01);
    // Solving the model again reproduces the goal.
    ASSERT_EQ(solve(), modRun::RunOutcome::Completed);
    EXPECT_NEAR(Camber(), target, 0.01);
    EXPECT_EQ(Points[ubj].Y, y1);
}

TEST_F(DesignTunerTest, StoppingTheSolveLeavesTheModelAsItWas) {
    ASSERT_EQ(tuner.RunMeAgain(), modRun::RunOutcome::Completed);
    const double camber = Camber();
    const int ubj = PointAt("UPPER BALL JOINT");
    const double y0 = Points[ubj].Y;
    addPointVariable("UPPER BALL JOINT", "Y");
    // Two units away from the present camber, so the start cannot meet the goal and the solve must
    // iterate.
    addGoal("Average", kCamber, kBumpCase, ShortestDouble(camber + 2));
    // The solve window's stop button pressed during the third evaluation.
    struct StopHooks : modRun::RunHooks {
        bool stop = false;
        // The running solve calls this hook to let events through, which is where a press of the
        // stop button would arrive.
        void DoEvents() override {
            if (stop) modRun::RequestStop();
        }
    };
    int runs = 0;
    tuner.RunMeAgain = [&] {
        StopHooks hooks;
        // Counts the run and compares in one step, so stop is true in the third run only. That is
        // the first error evaluation, after the two runs for the Jacobian.
        hooks.stop = ++runs == 3;
        return modRun::SolveModel(hooks);
    };
    tuner.Command2_Click();
    EXPECT_EQ(tuner.LastOutcome, DesignTuner::Outcome::NotMet);
    EXPECT_EQ(runs, 4);  // the third stopped; one more solve at the starting values
    EXPECT_EQ(Points[ubj].Y, y0);
    // The relative copy must go back with its point, or the model would hold two places for one
    // joint.
    EXPECT_EQ(Points[PointAt("UPPER BALL JOINT(UPPER ARM)")].Y, y0);
    EXPECT_FALSE(ModelChanged);
    // The stopped run leaves no complete results; the extra run at the starting values is what
    // makes the model solved again.
    EXPECT_TRUE(ModelSolved);
    // Much tighter than the goal tolerance, because the same starting values are simply solved
    // again.
    EXPECT_NEAR(Camber(), camber, 1e-9);
    EXPECT_TRUE(prompt.Saw(kGoalsNotMet)) << prompt.All();
    EXPECT_EQ(tuner.Label2, kGoalsNotMet);
}

}  // namespace
