// Load cases whose equilibrium the plain Newton iteration does not reach, or reaches far from
// where the load leads, on the shipped examples, built as a user builds them: the custom run's
// stored inputs, or cases of forces equal to the wheel loads of a wheel-travel state (the
// "Wheel Vertical Load" of its results) written into a model file and opened again. Each must
// end in the equilibrium near its start, the one the same load reaches along another path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "editors/vehicle/VehicleParameters.h"
#include "solver/LoadCases.h"
#include "solver/ResultTables.h"
#include "solver/RunCsv.h"
#include "tests/run/ExampleModelRun.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ModelRoundTrip.h"
#include "util/INI.h"

namespace {

constexpr int kWheelVerticalLoad = 38;
constexpr int kAxleRollAngle = 3;

// A load statement of a force case: point number, axis (1-3 along, 4-6 about X, Y, Z), value.
struct Load {
    int point, axis;
    double value;
};

class EquilibriumPathTest : public ExampleModelRun {
protected:
    // The custom run's stored inputs, as the load-case dialog keeps them (one load along key, the
    // others 0), then its cases.
    void CustomRun(const std::string& steps, const std::string& value, const char* key = "Fz") {
        INI ini;
        ini.KeySave(steps, "Custom", "NumSteps");
        for (const char* k : {"Fx", "Fy", "Fz"}) ini.KeySave(k == std::string(key) ? value : "0", "Custom", k);
        ASSERT_TRUE(modRun::WriteStandardLoadCases("Custom")) << prompt.All();
    }
    // The points of the last case of a custom run of the example.
    std::vector<double> CustomRunPoints(const char* file, const std::string& steps, const std::string& value,
                                        const char* key) {
        Open(file);
        CustomRun(steps, value, key);
        EXPECT_EQ(Solve(), modRun::RunOutcome::Completed) << file << " " << steps << " " << key << "=" << value << "\n"
                                                          << prompt.All();
        return PointsOf(LoadCases.Count());
    }

    modRun::RunOutcome Solve() {
        prompt.Clear();
        modRun::RunHooks hooks;
        return modRun::SolveModel(hooks);
    }

    // Solves the case of the example's run (its own cases for "") named state alone, and gives
    // the two wheel loads that hold it there: the left and the right wheel centre's "Wheel
    // Vertical Load", along the vertical axis Z.
    std::vector<Load> WheelLoadsOf(const char* file, const std::string& run, const std::string& state) {
        Open(file);
        if (!run.empty()) {
            EXPECT_TRUE(modRun::WriteStandardLoadCases(run)) << prompt.All();
        }
        int keep = 0;
        for (int c = 1; c <= LoadCases.Count(); ++c)
            if (LoadCases[c] == state) keep = c;
        EXPECT_GT(keep, 0) << state;
        std::vector<LoadStatementRecord> kept;
        for (const LoadStatementRecord& s : LoadStatements)
            if (s.CaseNumber == keep) kept.push_back(s);
        LoadCases.Reset();
        LoadStatements.Reset();
        LoadCases.Append(state);
        for (LoadStatementRecord s : kept) {
            s.CaseNumber = 1;
            LoadStatements.Append(s);
        }
        EXPECT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        statePoints = PointsOf(1);
        return {{VehicleKeyPoints[1], 3, SdfValues(1, kWheelVerticalLoad, 1)},
                {VehicleKeyPoints[3], 3, SdfValues(1, kWheelVerticalLoad, 3)}};
    }

    // Replaces the load cases by cases of forces, as a model file carries them, and opens it.
    void WriteForceCases(const std::vector<std::vector<Load>>& cases) {
        LoadCases.Reset();
        LoadStatements.Reset();
        for (const std::vector<Load>& loads : cases) {
            const int n = LoadCases.Append("Case " + std::to_string(LoadCases.Count() + 1));
            for (const Load& l : loads) {
                LoadStatementRecord s;
                s.CaseNumber = static_cast<int16_t>(n);
                s.ElementNumber = static_cast<int16_t>(l.point);
                s.Axis = static_cast<int16_t>(l.axis);
                s.Value = l.value;
                s.Kind = kLoadForce;
                LoadStatements.Append(s);
            }
        }
        CurrentRunType = modLoadCases::kRunUserDefined;
        ASSERT_TRUE(SaveAndReopen(dir.Path("cases.kvm"))) << prompt.All();
    }

    // The held loads, then the change to load in n equal steps: n + 1 cases.
    static std::vector<std::vector<Load>> InSteps(const std::vector<Load>& held, const std::vector<Load>& load, int n) {
        std::vector<std::vector<Load>> cases = {held};
        for (int k = 1; k <= n; ++k) {
            std::vector<Load> step(load.size());
            for (size_t i = 0; i < load.size(); ++i) {
                const double from = i < held.size() ? held[i].value : 0.0;
                step[i] = {load[i].point, load[i].axis, from + (load[i].value - from) * k / n};
            }
            cases.push_back(step);
        }
        return cases;
    }

    // Every point's solved position in case c.
    static std::vector<double> PointsOf(int c) {
        std::vector<double> v;
        for (int p = 1; p <= Points.Count(); ++p)
            for (int k = 1; k <= 3; ++k) v.push_back(CasePointPositions(c, p, k));
        return v;
    }
    static double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
        if (a.size() != b.size()) return 1e30;
        double d = 0;
        for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
        return d;
    }

    std::vector<double> statePoints;
};

TEST_F(EquilibriumPathTest, CoilSpringNearItsFreeLengthSolvesInThreeStepsAsInOne) {
    // Near -400 N the rear coil springs come off their seats: the first step of the third case
    // overshot to residuals of 1e6 and the iteration swung between two states until it failed.
    for (const char* load : {"-395", "-400", "-420"}) {
        SCOPED_TRACE(load);
        Open(ExampleModels::kRearSolidAxle);
        CustomRun("3", load);
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        const std::vector<double> threeSteps = PointsOf(3);
        Open(ExampleModels::kRearSolidAxle);
        CustomRun("1", load);
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        EXPECT_LT(LargestDifference(threeSteps, PointsOf(1)), 1e-6);
    }
}

// A wheel-travel state held by its wheel loads with a little more or less at one wheel centre,
// solved from the design position and, as the second case, from the held state: both the same
// equilibrium, next to the state.
struct HeldState {
    const char* file;
    const char* run;
    const char* state;
    Load extra;  // point 0: the right wheel centre
    double near; // the solution lies within this of the state held (model distance units)
};

TEST_F(EquilibriumPathTest, HeldStatePlusALittleSolvesNextToTheState) {
    const HeldState all[] = {
        // The second case failed after the held state: its spring carries nothing at Z 220.
        {ExampleModels::kRearSolidAxle, "", "Z 220.00", {0, 3, 10}, 2},
        // Failed from the design position; -2000 and -4800 N mm solved.
        {ExampleModels::kRearBeamAxle, "Roll", "-6.00 DEG", {0, 4, -2400}, 1},
        {ExampleModels::kRearBeamAxle, "", "Z 400.00", {0, 3, -1}, 1},
        // Ended 500 mm away, on an equilibrium with the axle turned over.
        {ExampleModels::kRearBeamAxle, "", "Z 250.00", {0, 2, -100}, 5},
    };
    for (const HeldState& h : all) {
        SCOPED_TRACE(std::string(h.file) + " " + h.state);
        const std::vector<Load> held = WheelLoadsOf(h.file, h.run, h.state);
        std::vector<Load> more = held;
        Load extra = h.extra;
        extra.point = VehicleKeyPoints[3];
        more.push_back(extra);

        WriteForceCases({more});
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        const std::vector<double> alone = PointsOf(1);
        EXPECT_LT(LargestDifference(alone, statePoints), h.near);

        WriteForceCases({held, more});
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        EXPECT_LT(LargestDifference(PointsOf(1), statePoints), 1e-3);  // the loads hold the state
        EXPECT_LT(LargestDifference(PointsOf(2), alone), 1e-6);
    }
}

TEST_F(EquilibriumPathTest, CustomLoadInOneStepEndsWhereManyStepsLead) {
    // In one or three steps the beam axle ended rolled by 21 degrees, one wheel 430 mm up and
    // the other 130 mm down, under the same pull on both wheels.
    Open(ExampleModels::kRearBeamAxle);
    CustomRun("10", "-400");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    const std::vector<double> tenSteps = PointsOf(10);
    for (const char* steps : {"1", "3"}) {
        SCOPED_TRACE(steps);
        Open(ExampleModels::kRearBeamAxle);
        CustomRun(steps, "-400");
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        const int last = LoadCases.Count();
        EXPECT_LT(LargestDifference(PointsOf(last), tenSteps), 1e-6);
        EXPECT_LT(std::fabs(SdfValues(last, kAxleRollAngle, 2)), 2.0);
    }
}

// Loads whose path from the start folds: the suspension snaps through to an equilibrium the load
// does not lead to. The case ends as failed, saying so, in one step or many; it is never filed as
// solved there.
TEST_F(EquilibriumPathTest, ALoadThePathSnapsThroughEndsTheCaseSayingSo) {
    struct Snap {
        const char* file;
        const char* steps;
        const char* fy;
        const char* head;  // how the message begins after "Solution Failed"
    };
    const Snap all[] = {
        {ExampleModels::kFrontStabilizerBar, "1", "3000", "Load case 1 (Y 3,000.00 N): "},
        {ExampleModels::kFrontStabilizerBar, "10", "3000", "Load case 10 (Y 3,000.00 N): "},
        {ExampleModels::kFrontStabilizerBar, "1", "-4000", "Load case 1 (Y -4,000.00 N): "},
        {ExampleModels::kFrontStabilizerBar, "1", "6000", "Load case 1 (Y 6,000.00 N): "},
        {ExampleModels::kFrontDoubleWishbone, "1", "4000", "Load case 1 (Y 4,000.00 N): "},
        {ExampleModels::kFrontDoubleWishbone, "1", "-6000", "Load case 1 (Y -6,000.00 N): "},
    };
    for (const Snap& c : all) {
        SCOPED_TRACE(std::string(c.file) + " " + c.steps + " steps, Fy " + c.fy);
        Open(c.file);
        CustomRun(c.steps, c.fy, "Fy");
        ModelSolved = true;
        EXPECT_EQ(Solve(), modRun::RunOutcome::Failed);
        EXPECT_FALSE(ModelSolved);
        ASSERT_GE(prompt.messages.size(), 1u);
        const std::string& m = prompt.messages.front().text;
        EXPECT_EQ(m.rfind(std::string("Solution Failed\r\n") + c.head +
                              "the load could not be followed from the previous state: the suspension snaps through "
                              "once ",
                          0),
                  0u)
            << m;
        EXPECT_NE(m.find(" % of the load change is applied, to an equilibrium "), std::string::npos) << m;
        EXPECT_NE(m.find(" mm from where the load leads (at point "), std::string::npos) << m;
        EXPECT_NE(m.find("). Apply the load in more steps, apply a smaller load, or limit the travel with a bump stop."),
                  std::string::npos)
            << m;
    }
}

// In 40 steps the same kind of load is followed to the fold, where no equilibrium is found nearby:
// the case says how far its load could be followed (it once jumped, without a word, to an
// equilibrium 170 mm away and went on from there).
TEST_F(EquilibriumPathTest, ALoadFollowedToAFoldSaysHowFar) {
    Open(ExampleModels::kFrontStabilizerBar);
    CustomRun("40", "3552.47", "Fy");
    EXPECT_EQ(Solve(), modRun::RunOutcome::Failed);
    ASSERT_GE(prompt.messages.size(), 1u);
    const std::string& m = prompt.messages.front().text;
    EXPECT_EQ(m.rfind("Solution Failed\r\nLoad case 33 (Y 2,930.79 N): the load could be followed from the previous "
                      "state to ",
                      0),
              0u)
        << m;
    EXPECT_NE(m.find(" % of its change only, and no equilibrium was found beyond; the largest remaining residual is "
                     "that of "),
              std::string::npos)
        << m;
}

// Loads the direct iteration took far, or did not bring to balance, end where their path leads:
// where the same load in many steps ends.
TEST_F(EquilibriumPathTest, OneStepEndsWhereManyStepsOfTheSameLoadEnd) {
    struct Same {
        const char* file;
        const char* key;
        const char* value;
        std::vector<const char*> steps;  // the first is compared with each of the others
    };
    const Same all[] = {
        // In one step the axle ended hundreds of millimetres away, with -3884.00 N next to the rest.
        {ExampleModels::kRearBeamAxle, "Fx", "-3884.01", {"1", "3", "40"}},
        {ExampleModels::kRearBeamAxle, "Fx", "-3884.00", {"1", "40"}},
        // From a held state taking most of a wheel's load off: case 2 of 3 failed.
        {ExampleModels::kFrontDoubleWishbone, "Fz", "7465.66", {"3", "1", "40"}},
    };
    for (const Same& c : all) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key + " " + c.value);
        const std::vector<double> first = CustomRunPoints(c.file, c.steps.front(), c.value, c.key);
        for (size_t k = 1; k < c.steps.size(); ++k)
            EXPECT_LT(LargestDifference(first, CustomRunPoints(c.file, c.steps[k], c.value, c.key)), 1e-6) << c.steps[k];
    }
}

// From a held state, most of a wheel's load taken off with a side pull: near the end of the load
// the wheel's support gives way and the suspension moves many times faster under the rest of it,
// without a fold. One step followed the path to 95 % and said that it snaps through, 142 mm; in
// twenty steps the same load solves.
TEST_F(EquilibriumPathTest, ALoadWhoseSupportGivesWayNearItsEndSolvesInOneStepAsInTwenty) {
    // The wheel loads that hold the ride state Z 382.00 of five steps; the left wheel keeps 19 %.
    Open(ExampleModels::kRearBeamAxle);
    const std::vector<Load> held = {{102, 3, 4985.29101768171}, {101, 3, 4968.03470420142}};
    const std::vector<Load> load = {
        {102, 3, 4985.29101768171}, {101, 3, 954.873206527764}, {101, 1, -1157.2038704348}, {101, 2, -4950.17505526956}};

    WriteForceCases({held, load});
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    const std::vector<double> oneStep = PointsOf(2);

    WriteForceCases(InSteps(held, load, 20));
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    EXPECT_LT(LargestDifference(oneStep, PointsOf(21)), 1e-6);
}

// From a held state of the leaf example, most of a wheel's load taken off with a side pull, in
// twenty steps: the step from 85 to 90 % of the load passes a fold. The iteration ended there on
// an equilibrium past it (its Jacobian's determinant of the other sign: the branch the suspension
// could only reach by snapping through, and not stable) and went on from it as if solved.
TEST_F(EquilibriumPathTest, AStepPastAFoldEndsTheRunSayingSoNotOnTheBranchBeyond) {
    Open(ExampleModels::kRearLeafSpringAxle);
    const std::vector<Load> held = {{4101, 3, 4830.23980222426}, {101, 3, 4830.23980222426}};
    const std::vector<Load> load = {
        {4101, 3, 4830.23980222426}, {101, 3, 1859.327039655}, {101, 1, -2011.01098964878}, {101, 2, 3035.47346295074}};
    WriteForceCases(InSteps(held, load, 20));
    ModelSolved = true;
    EXPECT_EQ(Solve(), modRun::RunOutcome::Failed);
    EXPECT_FALSE(ModelSolved);
    ASSERT_GE(prompt.messages.size(), 1u);
    const std::string& m = prompt.messages.front().text;
    EXPECT_EQ(m.rfind("Solution Failed\r\nLoad case 19 (Case 19): the load could not be followed from the previous "
                      "state: the suspension snaps through once ",
                      0),
              0u)
        << m;
}

// A force run whose load the suspension cannot carry: the failing case is named by its number and
// by the name the result windows list; an intermediate step, which they do not list, by the case
// it leads to.
TEST_F(EquilibriumPathTest, AFailedForceRunNamesTheCaseAsTheResultsListIt) {
    Open(ExampleModels::kFrontDoubleWishbone);
    // The front axle weight typed a hundred times too large: the longitudinal peak is 3/8 of it.
    VehicleParameters::Entries e = VehicleParameters::Load();
    e.Text[VehicleParameters::kFrontAxleMass] = "840000";
    e.Edited[VehicleParameters::kFrontAxleMass] = true;
    ASSERT_TRUE(VehicleParameters::Apply(e)) << prompt.All();
    ASSERT_TRUE(modRun::WriteStandardLoadCases("Longitudinal")) << prompt.All();
    EXPECT_EQ(Solve(), modRun::RunOutcome::Failed);
    ASSERT_GE(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages.front().text.rfind("Solution Failed\r\nLoad case 2 (a step on the way to X -315,000.00 N): ", 0),
              0u)
        << prompt.All();
    EXPECT_EQ(LoadCases[2], " ");
    EXPECT_EQ(LoadCases[3], "X -315,000.00 N");
}

// A spring rate typed far beyond what the iteration can balance: the failure names the element.
TEST_F(EquilibriumPathTest, ASpringRateOutOfScaleIsNamedWhenTheRunFails) {
    // The model file as an editor leaves it, the coil spring's rate at the largest a Single holds.
    std::ifstream in(ExampleModelPath(ExampleModels::kFrontDoubleWishbone), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string rate = "5,2,395.317300508551,80,";
    const size_t at = text.find(rate);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, rate.size(), "5,2,395.317300508551,3.4e38,");
    const std::string file = dir.Write("stiff spring.kvm", text);
    prompt.Clear();
    CurrentModel.SetModelFile(file);
    modFileIO::OpenModelFile();
    ASSERT_EQ(CurrentModel.ModelFile(), file) << prompt.All();
    ASSERT_TRUE(modRun::WriteStandardLoadCases("Ride")) << prompt.All();
    EXPECT_EQ(Solve(), modRun::RunOutcome::Failed);
    ASSERT_GE(prompt.messages.size(), 1u);
    const std::string& m = prompt.messages.front().text;
    EXPECT_NE(m.find("\r\nComponent Front Coil Spring (assembly RIDE SPRING, RIDE SPRING(SYM)): its rate P2 of "
                     "3.4E+38 N/mm is beyond the 5.8E+08 N/mm the solver can balance in this model; a connection that "
                     "does not give is a Link or a Joint."),
              std::string::npos)
        << m;
}

}  // namespace
