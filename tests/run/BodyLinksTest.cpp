// The check before a run that every moving body is held, and what the iteration says when an
// unknown has no equation left.
#include "solver/BodyLinks.h"
#include "solver/Module2Iteration.h"
#include "tests/run/RunFixture.h"

using modRun::RunOutcome;

namespace {

// A chain ground - ARM - KNUCKLE, a pair LINK A - LINK B joined to each other only, a body held
// by a case's prescribed displacement, one joined to it, and a body without points.
TEST_F(RunTest, EveryBodyThatNothingHoldsIsNamed) {
    AddBody(-1, "Ground", -6);
    AddBody(-6, "Ground(SYM)", -1);
    const char* names[] = {"ARM", "KNUCKLE", "LINK A", "LINK B", "HELD", "ON HELD", "EMPTY"};
    for (int b = 1; b <= 7; ++b) AddBody(b, names[b - 1]);
    Point(-101, "FRAME", 0, 0, 0);
    for (int b = 1; b <= 6; ++b) {
        Point(b * 100 + 1, std::string(names[b - 1]) + " 1", b, 0, 0);
        Point(b * 100 + 2, std::string(names[b - 1]) + " 2", b, 1, 0);
    }
    AddComponent(1, kCompBushing, "BUSH", {1000, 1000, 1000, 1e5, 1e5, 1e5});
    Assembly("FRAME TO ARM", 1, -101, 101);
    Assembly("ARM TO KNUCKLE", 1, 102, 201);  // held through ARM
    Assembly("A TO B", 1, 301, 401);
    Assembly("ON HELD", 1, 502, 601);
    Assembly("NO COMPONENT", 9, -101, 301);  // a component that is not in the model joins nothing
    AddCase("HOLD", {{kLoadDisplacement, 501, 3, 0.0}});
    modMCS::MarkUsedNumbers();

    EXPECT_EQ(modRun::UnjoinedBodies(),
              "Body LINK A is not joined to the ground or to a body that is\r\n"
              "Body LINK B is not joined to the ground or to a body that is");

    // The same statement in no case of the run holds nothing.
    LoadStatements[1].CaseNumber = 2;
    EXPECT_NE(modRun::UnjoinedBodies().find("Body HELD is not"), std::string::npos);
    EXPECT_NE(modRun::UnjoinedBodies().find("Body ON HELD is not"), std::string::npos);

    // Joined, every body is held.
    LoadStatements[1].CaseNumber = 1;
    Assembly("FRAME TO B", 1, -101, 402);
    EXPECT_EQ(modRun::UnjoinedBodies(), "");
}

// The run does not start on a model with a loose body, and says which.
TEST_F(RunTest, ALooseBodyStopsTheRunBeforeItStarts) {
    BuildBushingCorners();
    AddBody(2, "LEAF SPRING FRONT", 42);
    AddBody(42, "LEAF SPRING FRONT(SYM)", 2);
    MirrorPair(201, "FRONT EYE", -500, 500, 400);
    MirrorPair(202, "FRONT CLAMP", -60, 500, 300);
    AddVerticalForceCase(100);
    AddVerticalForceCase(200);
    FinishModel();
    EXPECT_EQ(Solve(), RunOutcome::Refused);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].title, "Model Errors");
    EXPECT_EQ(prompt.messages[0].text,
              "Body LEAF SPRING FRONT is not joined to the ground or to a body that is\r\n"
              "Body LEAF SPRING FRONT(SYM) is not joined to the ground or to a body that is");
    EXPECT_TRUE(hooks.marks.empty()) << "no case was started";
}

// A bushing without a rate in one direction holds its knuckle in every other: the zero pivot
// says which body and which direction nothing holds.
TEST_F(RunTest, AZeroPivotNamesTheBodyAndTheDirection) {
    const struct {
        double kx, ky, kz, kr;
        const char* direction;
    } cases[] = {
        {0, 2000, 4000, 5e5, "translation along X"},
        {1000, 0, 4000, 5e5, "translation along Y"},
        {1000, 2000, 0, 5e5, "translation along Z"},
        {1000, 2000, 4000, 0, "rotation about X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        Restart();
        AxisLabels = {"", "X", "Y", "Z"};
        BuildBushingCorners(c.kx, c.ky, c.kz, c.kr);
        AddVerticalForceCase(100);
        AddVerticalForceCase(200);
        EXPECT_EQ(Solve(), RunOutcome::Failed);
        const std::string expected = std::string(":ZERO PIVOT IN MATINV\r\nNo equation is left for the ") +
                                     c.direction +
                                     " of body KNUCKLE: nothing in the model holds the body in that direction.";
        EXPECT_TRUE(prompt.Saw(expected)) << prompt.All();
    }
}

// Every kind of unknown is named: a body's, a joint's reaction, a prescribed displacement's force.
TEST_F(RunTest, EachUnknownIsNamedForTheUser) {
    AxisLabels = {"", "X", "Y", "Z"};
    BuildBushingCorners();
    AddComponent(2, 12, "PIN", {1, 0, 1, 0, 0, 0});
    Assembly("KNUCKLE PIN", 2, -101, 101);
    AddCase("HOLD", {{kLoadDisplacement, 101, 3, 5.0}, {kLoadForce, 101, 1, 5.0}});
    SizeCaseLoads(2);
    CaseLoads.Map[1][1] = 1;
    CaseLoads.Map[1][2] = static_cast<int16_t>(PointIndex(101));
    CaseLoads.Map[1][3] = 3;
    CaseLoads.Map[2][1] = 0;
    SizeSolverRunArrays(Bodies.Count(), Assemblies.Count());
    SizeRunArrays();
    Module2::PACK();
    ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
    ASSERT_EQ(UnknownCount, 12 + 2 + 1);
    EXPECT_EQ(Module2::UnknownText(5),
              "No equation is left for the rotation about Y of body KNUCKLE: nothing in the model holds the body "
              "in that direction.");
    EXPECT_EQ(Module2::UnknownText(8), "No equation is left for the translation along Y of body KNUCKLE(SYM): "
                                        "nothing in the model holds the body in that direction.");
    EXPECT_EQ(Module2::UnknownText(14), "No equation is left for the force along its local axis 3 of assembly "
                                         "KNUCKLE PIN: the bodies it joins are not held in that direction.");
    EXPECT_EQ(Module2::UnknownText(15), "No equation is left for the force that holds point WHEEL CENTER at its "
                                         "prescribed displacement along Z on body KNUCKLE.");
    for (int n : {0, 16}) EXPECT_EQ(Module2::UnknownText(n), "") << n;
}

}  // namespace
