// The solve run over whole models: the case loop, the result tables, binding of the statements,
// the refusals, the stop and the failures, and what a run leaves of the model.
#include <cmath>

#include "solver/Module2Iteration.h"
#include "tests/run/RunFixture.h"

using modRun::RunOutcome;

namespace {

TEST_F(RunTest, BushingCornersMoveForceOverRateInEveryCase) {
    BuildBushingCorners(1000, 2000, 4000);
    for (double F : {100.0, 200.0, -300.0}) AddVerticalForceCase(F);
    const std::vector<double> design = PointCoordinates();

    ASSERT_EQ(Solve(), RunOutcome::Completed) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(ModelSolved);
    EXPECT_EQ(PointCoordinates(), design);  // the point table is back at the design position

    const int wc = PointIndex(101), twin = PointIndex(4101);
    const int knuckle = Module1::BodyIndex(1);
    const double F[] = {100.0, 200.0, -300.0};
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        // Converged means every residual below 0.001, so positions hold to 0.001 / k.
        const double z = 300 + F[c - 1] / 4000;
        EXPECT_NEAR(CasePointPositions(c, wc, 3), z, 1e-6);
        EXPECT_NEAR(CasePointPositions(c, twin, 3), z, 1e-6);
        EXPECT_NEAR(CasePointPositions(c, wc, 2), 775, 1e-6);
        EXPECT_NEAR(CaseBodyPositions(c, knuckle, 3), z, 1e-6);
        EXPECT_NEAR(CaseBodyPositions(c, knuckle, 4), 0, 1e-12);
        // The bushing holds the knuckle against the load: its load on the knuckle end is -F.
        EXPECT_NEAR(CaseAssemblyForces(c, 1, 2, 9), -F[c - 1], 1e-3);
        EXPECT_NEAR(CaseAssemblyForces(c, 1, 1, 9), -F[c - 1], 1e-3);  // its frame is the model's
    }
    // Design factors filed left, average, right; SDFs 91 and 92 also as average, left, right.
    ASSERT_EQ(SdfExtraValues.Upper(1), 3);
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_NEAR(SdfValues(c, 1, slot), F[c - 1] / 4000, 1e-6);  // "Wheel Bounce Travel"
        for (int extra = 1; extra <= 2; ++extra) {
            const int n = 90 + extra;
            EXPECT_EQ(SdfExtraValues(c, 1, extra), static_cast<float>(SdfValues(c, n, 2)));
            EXPECT_EQ(SdfExtraValues(c, 2, extra), static_cast<float>(SdfValues(c, n, 1)));
            EXPECT_EQ(SdfExtraValues(c, 3, extra), static_cast<float>(SdfValues(c, n, 3)));
        }
    }
    EXPECT_NE(SdfValues(1, 92, 1), SdfValues(1, 92, 3));  // the sides differ: the order shows
    EXPECT_EQ(CurrentLoadCase, 3);

    // A shorter run leaves exactly its own cases of SDFs 91 and 92.
    LoadCases.Delete(3);
    LoadStatements.Delete(6);
    LoadStatements.Delete(5);
    hooks = RecordingHooks();  // a new solve window
    ASSERT_EQ(Solve(), RunOutcome::Completed) << prompt.All();
    EXPECT_EQ(SdfExtraValues.Upper(1), 2);
    EXPECT_EQ(CasePointPositions.Upper(1), 2);
}


// Each refusal shows one message, unloads the window and solves nothing; the point table and the
// component parameters stay as they were. Once the result tables have been sized (from the
// key-point check on) the results of the earlier run are gone, and ModelSolved says so.
TEST_F(RunTest, EveryRefusalSaysWhyAndLeavesTheModelAsItWas) {
    struct Refusal {
        const char* what;
        std::function<void()> setup;
        const char* message;  // a part of the one message shown
        const char* title;
        bool tablesSized;
    };
    const Refusal refusals[] = {
        {"steering without rack", [] { CurrentRunType = "Steering"; }, "No Rack/Gear defined in the model",
         kAppTitle, false},
        {"one point",
         [] {
             Points.Reset();
             Point(101, "LONE POINT", 0, 0, 0);
         },
         "No Points defined in the model", kAppTitle, false},
        {"one assembly", [] { Assemblies.Delete(2); }, "No Assemblies defined in the model", kAppTitle, false},
        {"no load case",
         [] {
             LoadCases.Reset();
             LoadStatements.Reset();
         },
         "No Load case statements have been defined", kAppTitle, false},
        {"relative point without control point",
         [] { Point(102, "LOST", 0, 0, 0, 199, 1); },
         "", kAppTitle, false},
        {"key point missing",
         [] { Points[modPoints::FindPointIndex(std::string("SPINDLE REFERENCE(SYM)"))].Name = "SPINDLE"; },
         "Key Vehicle Point Not Found.\r\nSPINDLE REFERENCE", kAppTitle, true},
        {"statement on a missing point", [] { AddCase("BAD", {{kLoadForce, 199, 3, 10.0}}); },
         "Check the following Load Statement(s)\r\nLoad case 3 (BAD): point 199 is not in the model", "Model Errors",
         true},
        {"statement on axis 7", [] { AddCase("BAD", {{kLoadDisplacement, 101, 7, 10.0}}); },
         "Load case 3 (BAD): axis 7 is not 1 to 6", "Model Errors", true},
        {"generated leaf spring",
         [] {
             AddComponent(5, kCompLeafBeam, "LEAF SPRING FRONT", {2e5, 8e4, 8e4, 8e4, 101, 4101});
             Assembly("LEAF SPRING FRONT", 5, -101, 101);
             LeafSpringTables.Resize(1);
             LeafSpringTables[1].LeafCount = 3;  // the generator leaves the beam number at 0
         },
         "LEAF SPRING FRONT (component LEAF SPRING FRONT): Beam 5 not found", "Model Errors", true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        Restart();
        BuildBushingCorners();
        AddVerticalForceCase(100);
        AddVerticalForceCase(200);
        r.setup();
        const std::vector<double> points = PointCoordinates();
        const std::vector<double> params = FirstParameters();
        ModelSolved = true;

        EXPECT_EQ(Solve(), RunOutcome::Refused);
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_NE(prompt.messages[0].text.find(r.message), std::string::npos) << prompt.All();
        EXPECT_EQ(prompt.messages[0].title, r.title);
        EXPECT_EQ(hooks.unloads, 1);
        EXPECT_TRUE(StopSolution);
        EXPECT_TRUE(hooks.marks.empty());  // no case was started
        EXPECT_EQ(PointCoordinates(), points);
        EXPECT_EQ(FirstParameters(), params);
        EXPECT_EQ(ModelSolved, !r.tablesSized);
        EXPECT_FALSE(DesignStopRequested);
    }
}

TEST_F(RunTest, StopDuringCaseThreeKeepsTheCasesBeforeAndItsLastIterate) {
    BuildBushingCorners(1000, 2000, 4000);
    for (int c = 1; c <= 5; ++c) AddVerticalForceCase(100.0 * c);
    const std::vector<double> design = PointCoordinates();
    ModelSolved = true;
    LoadsApplied = true;
    hooks.onCase = [](int c) {
        if (c == 3) modRun::RequestStop();  // the stop button, pressed while the run yields
    };

    EXPECT_EQ(Solve(), RunOutcome::Stopped);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(), "Solution Stopped");
    EXPECT_TRUE(DesignStopRequested);
    EXPECT_FALSE(LoadsApplied);
    EXPECT_FALSE(ModelSolved);  // the earlier results were emptied with the tables
    EXPECT_EQ(PointCoordinates(), design);
    EXPECT_EQ(hooks.marks.size(), 3u);

    const int wc = PointIndex(101);
    EXPECT_NEAR(CasePointPositions(1, wc, 3), 300 + 100.0 / 4000, 1e-6);
    EXPECT_NEAR(CasePointPositions(2, wc, 3), 300 + 200.0 / 4000, 1e-6);
    // Case 3 stopped at its first yield, before any step: the state case 2 left.
    EXPECT_NEAR(CasePointPositions(3, wc, 3), 300 + 200.0 / 4000, 1e-6);
    for (int c = 4; c <= 5; ++c) {
        EXPECT_EQ(CasePointPositions(c, wc, 3), 0.0) << c;
        EXPECT_EQ(CaseBodyPositions(c, 3, 3), 0.0) << c;
        EXPECT_EQ(CaseAssemblyForces(c, 1, 2, 9), 0.0) << c;
    }
}

// Case 2 turns the bushing's X rate to 0 by a component input: the Jacobian has a zero pivot and
// the case fails. A front or rear suspension then ends as stopped; one that is neither ends on
// the failure alone. Either way the cases after it stay empty and the model is put back.
TEST_F(RunTest, FailedCaseEndsTheRunAndPutsTheModelBack) {
    for (const char* position : {"Rear Suspension", "Trailer"}) {
        SCOPED_TRACE(position);
        Restart();
        BuildBushingCorners(1000, 2000, 4000);
        ProjectHeader.PositionText = position;
        AddVerticalForceCase(100);
        AddCase("X RATE 0", {{kLoadComponentInput, 1, 0, 0.0}, {kLoadForce, 101, 3, 200.0}});
        AddVerticalForceCase(300);
        const std::vector<double> design = PointCoordinates();
        ModelSolved = true;

        EXPECT_EQ(Solve(), RunOutcome::Failed);
        EXPECT_TRUE(prompt.Saw("ZERO PIVOT")) << prompt.All();
        const bool framed = position[0] == 'R';
        EXPECT_EQ(prompt.Saw("Solution Stopped"), framed) << prompt.All();
        EXPECT_EQ(DesignStopRequested, framed);
        EXPECT_FALSE(ModelSolved);
        EXPECT_EQ(PointCoordinates(), design);
        EXPECT_DOUBLE_EQ(Components[1].Param(1), 1000);  // the component input is undone

        const int wc = PointIndex(101);
        EXPECT_NEAR(CasePointPositions(1, wc, 3), 300 + 100.0 / 4000, 1e-6);
        EXPECT_NEAR(CasePointPositions(2, wc, 3), 300 + 100.0 / 4000, 1e-6);  // where it failed
        EXPECT_EQ(CasePointPositions(3, wc, 3), 0.0);
    }
}

// A vertical load beyond the most the softening law of the hub bushings can carry (4000 x -
// 8000 x^2 peaks at 500 N): no equilibrium exists, and the failure says where the loads stay
// out of balance.
TEST_F(RunTest, CaseBeyondWhatTheBushingsCarryFailsNamingWhereItStaysOutOfBalance) {
    BuildBushingCorners(1000, 2000, 4000);
    AddComponent(2, kCompAxisCurve, "HUB BUSH3", {4000, -8000, 0, 0, 0, 999});
    AddVerticalForceCase(300);
    AddCase("PUSH 1000 N", {{kLoadForce, 101, 3, 1000.0}, {kLoadForce, 4101, 3, 1000.0}});

    EXPECT_EQ(Solve(), RunOutcome::Failed);
    ASSERT_GE(prompt.messages.size(), 1u) << prompt.All();
    const std::string& failed = prompt.messages.front().text;
    // The load is followed until the bushings carry their most, and no equilibrium lies beyond.
    EXPECT_EQ(failed.rfind("Solution Failed\r\nLoad case 2 (PUSH 1000 N): the load could be followed from the previous "
                           "state to ",
                           0),
              0u)
        << failed;
    EXPECT_NE(failed.find(" % of its change only, and no equilibrium was found beyond; the largest remaining residual "
                          "is that of the translation along Z of body KNUCKLE"),
              std::string::npos)
        << failed;
    EXPECT_NE(failed.find(" N out of balance), where assembly HUB BUSH"), std::string::npos) << failed;
    const int wc = PointIndex(101);
    EXPECT_GT(CasePointPositions(1, wc, 3), 300.0);  // the first case solved
}

// Steering: a rack turned by the case's component input about its X axis (input axis P6 = 4, so
// the input value is also taken in degrees for the design factors).
class SteeringRunTest : public RunTest {
protected:
    void BuildRack(double designOffset) {
        BuildBushingCorners();
        AddBody(81, "RACK", 81);
        MirrorPair(8101, "INNER TIE ROD END", 250, 350, 200);
        Point(-102, "RACK MOUNT", 250, 0, 200);
        Point(8102, "RACK BAR", 250, 0, 200);
        AddComponent(5, kCompRack, "RACK", {designOffset, 1e5, 1e5, 2e5, 1e5, 4});
        Assembly("RACK", 5, -102, 8102);
        FinishModel();
        CurrentRunType = "Steering";
    }
    // As the load-case dialog writes a steering step: the rack input, then both wheel centres
    // held at their design height.
    static void AddSteeringCase(double input, int component = 5) {
        AddCase(std::to_string(input), {{kLoadComponentInput, component, 4, input},
                                        {kLoadDisplacement, 101, 3, 300.0},
                                        {kLoadDisplacement, 4101, 3, 300.0}});
    }
};

TEST_F(SteeringRunTest, ComponentInputTurnsTheRackForItsCaseOnly) {
    BuildRack(0.01);
    AddSteeringCase(0.05);
    AddSteeringCase(0.1);
    const std::vector<double> design = PointCoordinates();

    ASSERT_EQ(Solve(), RunOutcome::Completed) << prompt.All();
    const int rack = Module1::BodyIndex(81);
    EXPECT_NEAR(CaseBodyPositions(1, rack, 4), 0.05, 1e-8);
    EXPECT_NEAR(CaseBodyPositions(2, rack, 4), 0.1, 1e-8);
    EXPECT_NEAR(CaseBodyPositions(2, rack, 5), 0.0, 1e-8);
    // The wheel-centre statements are the CaseLoads entries; the component input takes none.
    EXPECT_EQ(CaseLoads.Count, 2);
    EXPECT_EQ(CaseLoads.Map[1][1], 1);
    EXPECT_EQ(CaseLoads.Map[1][2], PointIndex(101));
    EXPECT_EQ(CaseLoads.Map[1][3], 3);
    EXPECT_DOUBLE_EQ(CaseLoads.Targets[1], 300.0);
    EXPECT_EQ(CaseLoads.Map[2][2], PointIndex(4101));
    EXPECT_FLOAT_EQ(ComponentInputValue, static_cast<float>(0.1f * 57.29578));
    EXPECT_DOUBLE_EQ(Components[modMCS::FindComponent(5)].Param(1), 0.01);
    EXPECT_EQ(PointCoordinates(), design);
}

TEST_F(SteeringRunTest, ComponentInputWithoutComponentStopsAfterItsCase) {
    BuildRack(0.0);
    AddSteeringCase(0.05);
    AddSteeringCase(0.1, 12);
    AddSteeringCase(0.1);

    EXPECT_EQ(Solve(), RunOutcome::Stopped);
    ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, "No Element match for load element#  12");
    EXPECT_EQ(prompt.messages[1].text, "Solution Stopped");
    EXPECT_EQ(hooks.unloads, 1);
    EXPECT_EQ(hooks.marks.size(), 2u);  // case 2 is solved, case 3 never starts
    EXPECT_DOUBLE_EQ(Components[modMCS::FindComponent(5)].Param(1), 0.0);
}

TEST_F(SteeringRunTest, ErrorRaisedDuringTheRunStillPutsTheModelBack) {
    BuildRack(0.01);
    AddSteeringCase(0.05);
    AddSteeringCase(0.1);
    const std::vector<double> design = PointCoordinates();
    hooks.onCase = [](int c) {
        if (c == 2) throw KvError("Window gone");
    };
    EXPECT_THROW(Solve(), KvError);
    EXPECT_EQ(PointCoordinates(), design);
    EXPECT_DOUBLE_EQ(Components[modMCS::FindComponent(5)].Param(1), 0.01);
    EXPECT_FALSE(ModelSolved);
    // The window's chart is no longer connected.
    EXPECT_EQ(Module2::InstallConvergenceChart(nullptr), nullptr);
}

TEST_F(RunTest, WindowSeesCaseMarksCaptionAndChart) {
    BuildBushingCorners();
    AddVerticalForceCase(100);
    AddVerticalForceCase(200);
    AddVerticalForceCase(300);
    // "Status" ticked while the run yields before case 2: the chart starts with that case.
    hooks.onCase = [](int c) {
        if (c == 2) ShowConvergence = true;
    };
    ASSERT_EQ(Solve(), RunOutcome::Completed) << prompt.All();
    EXPECT_EQ(hooks.caption, "Stop");
    ASSERT_EQ(hooks.marks.size(), 3u);
    EXPECT_EQ(hooks.marks[1].first, 2);
    EXPECT_EQ(hooks.marks[1].second, "->" + LoadCases[2]);
    EXPECT_EQ(modRun::CaseListLine(2), "  " + LoadCases[2]);
    EXPECT_EQ(hooks.doEvents, 3);

    // Cases 2 and 3: a reset, then rows 1, 2, ... of that case, the last one converged.
    ASSERT_FALSE(hooks.chart.empty());
    EXPECT_EQ(hooks.chart.front(), std::make_pair(0, 0.0));
    int resets = 0, expectedRow = 0;
    for (const auto& [row, value] : hooks.chart) {
        if (row == 0) {
            ++resets;
            expectedRow = 1;
            continue;
        }
        EXPECT_EQ(row, expectedRow++);
    }
    EXPECT_EQ(resets, 2);
    EXPECT_LT(hooks.chart.back().second, 0.001);

    // The run button while a run is under way only asks for the stop.
    LoadsApplied = true;
    prompt.Clear();
    EXPECT_EQ(modRun::cmdRun_Click(hooks), RunOutcome::StopRequested);
    EXPECT_TRUE(StopSolution);
    EXPECT_FALSE(LoadsApplied);
    EXPECT_TRUE(prompt.messages.empty());
}

}  // namespace
