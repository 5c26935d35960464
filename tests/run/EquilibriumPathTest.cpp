// Load cases whose equilibrium the plain Newton iteration does not reach, or reaches far from
// where the load leads, on the shipped examples, built as a user builds them: the custom run's
// stored inputs, or cases of forces equal to the wheel loads of a wheel-travel state (the
// "Wheel Vertical Load" of its results) written into a model file and opened again. Each must
// end in the equilibrium near its start, the one the same load reaches along another path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "solver/LoadCases.h"
#include "solver/ResultTables.h"
#include "solver/RunCsv.h"
#include "tests/run/ExampleModelRun.h"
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
    // The custom run's stored inputs, as the load-case dialog keeps them, then its cases.
    void CustomRun(const std::string& steps, const std::string& fz) {
        INI ini;
        ini.KeySave(steps, "Custom", "NumSteps");
        ini.KeySave(fz, "Custom", "Fz");
        ASSERT_TRUE(modRun::WriteStandardLoadCases("Custom")) << prompt.All();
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

}  // namespace
