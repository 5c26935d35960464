// The direct parameter-file export from the solved example model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "solver/LoadCases.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TranslatorFixture.h"
#include "tools/ExampleModels.h"
#include "translator/clsVantiroExport.h"

namespace {

// Takes the front double wishbone example from an unsolved model to an exported parameter file and
// compares the text with a golden file. Model, run type and solved flag are globals, so SetUp
// resets them before it opens the example in the temporary folder. The export needs the solve
// first: before it, the export is refused with a message and no file appears. The second test
// skips the export and sets load cases and results by hand to check how the design case is chosen.
class DirectExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentModel = clsModel();
        CurrentRunType = "Ride";
        ModelSolved = false;
        OpenExampleInProgramFolder(folder, ExampleModels::kFrontDoubleWishbone);
    }
    // The flag outlives the fixture, so a solved model must not be left behind for the next test
    // in the process.
    void TearDown() override { ModelSolved = false; }
    TempFolder folder;
    ScriptedPrompt prompt;
};

TEST_F(DirectExportTest, TheSolvedExampleInItsRideCases) {
    EXPECT_FALSE(modVantiroExport::ExportTo(folder.Path("unsolved.par")));
    EXPECT_EQ(prompt.Last(), modVantiroExport::kNotSolved);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("unsolved.par")));

    // Eleven ride cases: five steps either side of the design position.
    const modLoadCases::OpeningState open = modLoadCases::OpenLoads();
    modLoadCases::LoadInputs in;
    in.RecirculatingBall = open.RecirculatingBall;
    in.ApplyPoint = open.ApplyPoint;
    ASSERT_TRUE(modLoadCases::LoadRunTypeInputs(in));
    in.NumSteps = "5";
    ASSERT_TRUE(modLoadCases::Apply(in)) << prompt.All();
    ASSERT_EQ(LoadCases.Count(), 11);
    modRun::RunHooks window;
    ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    // Five steps below the design position are cases 1 to 5, so the design position itself is case
    // 6 of 11.
    EXPECT_EQ(modVantiroExport::DesignCase(), 6);
    prompt.Clear();
    ASSERT_TRUE(modVantiroExport::ExportTo(folder.Path("front.par"))) << prompt.All();
    const std::string text = folder.Read("front.par");
    // Solver results may differ in their last digits between builds: numbers within 1e-9.
    // KINEVRA_REGENERATE_FIXTURES=1 writes the golden file anew after a deliberate change.
    const std::string goldenPath = std::string(KINEVRA_TEST_DATA_DIR) + "/translator/DirectExport_front.par";
    if (std::getenv("KINEVRA_REGENERATE_FIXTURES")) modSafeFunctions::SafeWriteFile(goldenPath, text);
    std::string golden;
    ASSERT_TRUE(modSafeFunctions::ReadWholeFile(goldenPath, golden));
    ASSERT_EQ(text.size() > 0, true);
    const auto a = modSafeFunctions::SplitLines(text), g = modSafeFunctions::SplitLines(golden);
    ASSERT_EQ(a.size(), g.size());
    // Only lines that differ as text are looked at further. Everything up to and including the
    // first blank must still be identical; what follows is compared as a number. The tolerance is
    // absolute up to a magnitude of 1 and relative above it: 2000 may be off by 2e-6.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == g[i]) continue;
        const size_t blank = g[i].find(' ');
        ASSERT_NE(blank, std::string::npos) << a[i] << " vs " << g[i];
        EXPECT_EQ(a[i].substr(0, blank + 1), g[i].substr(0, blank + 1));
        const double va = std::stod(a[i].substr(blank + 1)), vg = std::stod(g[i].substr(blank + 1));
        EXPECT_NEAR(va, vg, 1e-9 * std::max(1.0, std::fabs(vg))) << a[i] << " vs " << g[i];
    }
    EXPECT_EQ(text.substr(text.size() - 5), "END\r\n");
    const auto lines = modSafeFunctions::SplitLines(text);
    ASSERT_GE(lines.size(), 40u);
    EXPECT_EQ(lines[0], "PARSFILE");
    EXPECT_EQ(lines[3].rfind("A_CASTER(1,1) ", 0), 0u);
    EXPECT_EQ(lines[10], "I_AXLE 1");
    EXPECT_EQ(lines[12], "TOE_TABLE");
    EXPECT_EQ(lines[24], "ENDTABLE");  // 11 rows
    // Six decimals: with the point at position p the digits fill p+1 to p+6, and the comma comes
    // at p+7.
    EXPECT_EQ(lines[13].find(", "), lines[13].find('.') + 7);
    EXPECT_EQ(lines.back(), "END");

    // An empty name (a cancelled dialog) writes nothing.
    EXPECT_FALSE(modVantiroExport::ExportTo(""));
    EXPECT_EQ(folder.Entries(), 4);
}

TEST_F(DirectExportTest, AnUnreportedFirstCaseTakesTheSmallestTravel) {
    modRun::RunHooks window;
    ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
    LoadCases[1] = " ";
    // Cases 9 and 3 tie at a magnitude of 0.5 while the others lie at 11 or more. The earlier case
    // wins, so the answer is 3 although -0.5 is the lower signed value.
    for (int c = 1; c <= LoadCases.Count(); ++c) SdfValues(c, 1, 1) = c == 9 ? -0.5 : c == 3 ? 0.5 : 10.0 + c;
    EXPECT_EQ(modVantiroExport::DesignCase(), 3);
}

}  // namespace
