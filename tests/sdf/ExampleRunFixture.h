#pragma once
// A shipped example model opened and solved by the program's own run, for the tests of the
// design factors and the compliance on real suspensions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Module1.h"
#include "app/clsModel.h"
#include "app/modMCSLookups.h"
#include "solver/LoadCases.h"
#include "solver/Run.h"
#include "tests/sdf/SdfFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"

namespace sdftest {

class ExampleRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        ExampleModels::PrepareProgramState();
        BuildSdfDefinitionTables();
        BuildSdfUnitTables();
        CurrentModel = clsModel();
        StopSolution = false;
    }
    void TearDown() override { CurrentModel = clsModel(); }

    void Open(const char* file) {
        OpenExampleModel(file);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        // The tire's rate as the vehicle editor stores it: the model has no tire element.
        VehicleValues[4] = -std::fabs(VehicleValues[4]);
    }

    // The load-case dialog's Apply for a run type, with its stored inputs (and the given steps
    // for a wheel-travel run).
    void Apply(const std::string& runType, const char* upper = nullptr, const char* lower = nullptr,
               const char* steps = nullptr, const std::string& wheelCentre = "") {
        modLoadCases::LoadInputs in;
        in.RunType = runType;
        in.RecirculatingBall = modLoadCases::OpenLoads().RecirculatingBall;
        ASSERT_TRUE(modLoadCases::LoadRunTypeInputs(in)) << prompt.All();
        if (upper) in.PeakUpper = upper;
        if (lower) in.PeakLower = lower;
        if (steps) in.NumSteps = steps;
        if (!wheelCentre.empty()) in.WheelCenter = wheelCentre;
        const int wc = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
        in.ApplyPoint = "   (" + Points[wc].Letter + ") " + Points[wc].Name;
        if (runType == "Custom") {
            in.Values = {"100", "0", "200", "0", "0", "5000"};
            if (!steps) in.NumSteps = "3";
        }
        ASSERT_TRUE(modLoadCases::Apply(in)) << runType << "\n" << prompt.All();
    }

    modRun::RunOutcome Solve() { return modRun::SolveModel(hooks); }

    // A point's solved position in case c, in vehicle axes.
    static Vec At(int c, int pointNumber) {
        const int p = modPoints::FindPointIndex(pointNumber);
        Vec v{0, 0, 0};
        for (int r = 1; r <= 3; ++r)
            for (int j = 1; j <= 3; ++j) v[r - 1] += AxisMatrix(r, j) * CasePointPositions(c, p, j);
        return v;
    }
    static double Sdf(int c, int n, int slot) { return SdfValues(c, n, slot); }

    TempFolder dir;
    ScriptedPrompt prompt;
    modRun::RunHooks hooks;
};

// Index of the load case named name; 0 when none.
inline int CaseNamed(const std::string& name) {
    for (int c = 1; c <= LoadCases.Count(); ++c)
        if (LoadCases[c] == name) return c;
    return 0;
}

}  // namespace sdftest
