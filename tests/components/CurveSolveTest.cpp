// A non-linear axis curve in a solved model: a polynomial curve whose only coefficient is a
// bushing's rate solves exactly as the linear rate does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ModelTables.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"

namespace {

struct Solution {
    std::vector<double> positions, factors, compliance;
};

class CurveSolveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        ExampleModels::PrepareProgramState();
    }
    void TearDown() override { CurrentModel = clsModel(); }

    // Solves the example's ride cases; with a curve, the upper arm bushing's rate of `axis` is
    // moved into a polynomial curve of that axis.
    Solution Solve(int axis, bool asCurve) {
        OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
        const int bush = modMCS::FindComponent(std::string("Upper Arm Bushing"));
        EXPECT_GT(bush, 0);
        if (asCurve) {
            const double rate = Components[bush].Param(axis);
            Components[bush].Param(axis) = 0;
            modCreateDelete::CreateCompStatement("Upper Arm Bushing" + std::to_string(axis), rate, 0, 0, 0, 0, 999,
                                                 kKeep, kCompAxisCurve, 0, kKeep);
        }
        ModelSolved = false;
        StopSolution = false;
        modRun::RunHooks window;
        EXPECT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
        Solution s;
        for (int c = 1; c <= CasePointPositions.Upper(1); ++c)
            for (int i = 1; i <= CasePointPositions.Upper(2); ++i)
                for (int k = 1; k <= 3; ++k) s.positions.push_back(CasePointPositions(c, i, k));
        for (int c = 1; c <= SdfValues.Upper(1); ++c)
            for (int f = 1; f <= SdfValues.Upper(2); ++f)
                for (int k = 1; k <= SdfValues.Upper(3); ++k) s.factors.push_back(SdfValues(c, f, k));
        for (int r = 1; r <= 13; ++r)
            for (int c = 1; c <= 13; ++c) s.compliance.push_back(ComplianceMatrix(r, c));
        return s;
    }
    static void ExpectSame(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
        ASSERT_EQ(a.size(), b.size()) << what;
        ASSERT_FALSE(a.empty()) << what;
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9 * (1 + std::fabs(a[i]))) << what << " " << i;
    }

    TempFolder dir;
    ScriptedPrompt prompt;
};

TEST_F(CurveSolveTest, APolynomialOfTheRateSolvesAsTheLinearRate) {
    for (int axis : {1, 5}) {  // a translation, and a rotation scaled per degree like its rate
        SCOPED_TRACE("axis " + std::to_string(axis));
        const Solution linear = Solve(axis, false);
        const Solution curve = Solve(axis, true);
        ExpectSame(linear.positions, curve.positions, "point positions");
        ExpectSame(linear.factors, curve.factors, "design factors");
        ExpectSame(linear.compliance, curve.compliance, "compliance");
    }
}

}  // namespace
