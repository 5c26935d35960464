// The exports of a solved example model: the shipped double wishbone's own ride run solved
// through the solve run, then written by the export writers and compared with golden files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "results/PlotDataStore.h"
#include "results/ResultExports.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "tests/results/TranslatorReading.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"
#include "translator/ExportCodes.h"
#include "util/modSafeFunctions.h"

namespace {

// The result of the read is dropped here, so a caller has to check the text for being empty before
// it compares anything with it.
std::string Golden(const std::string& name) {
    std::string text;
    modSafeFunctions::ReadWholeFile(std::string(KINEVRA_TEST_DATA_DIR) + "/results/example/" + name, text);
    return text;
}

// The items of a comma-separated text, line by line; numbers compared within a relative 1e-9
// (solver results may differ in their last digits between builds), everything else exactly.
void ExpectSameExport(const std::string& actual, const std::string& golden, const std::string& name) {
    const auto a = modSafeFunctions::SplitLines(actual), g = modSafeFunctions::SplitLines(golden);
    // A fatal assertion in a helper leaves the helper alone, so the calling test still goes on to
    // its next file. Equal line counts also keep the indexing of g below in range.
    ASSERT_EQ(a.size(), g.size()) << name;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == g[i]) continue;
        const auto fa = TranslatorItems(a[i]), fg = TranslatorItems(g[i]);
        ASSERT_EQ(fa.size(), fg.size()) << name << " line " << i + 1;
        for (size_t k = 0; k < fa.size(); ++k) {
            char* ea = nullptr;
            char* eg = nullptr;
            const double va = std::strtod(fa[k].c_str(), &ea), vg = std::strtod(fg[k].c_str(), &eg);
            // An item counts as a number when strtod stops at its end. An empty item would pass
            // that test too, as 0, so it is caught separately; otherwise an empty item would equal
            // a "0".
            if (fa[k].empty() || fg[k].empty() || *ea || *eg) {
                EXPECT_EQ(fa[k], fg[k]) << name << " line " << i + 1;
                continue;
            }
            // The bound is relative above 1 and absolute below it: values near 2000 may differ by
            // 2e-6, values near 0.001 still by 1e-9. That keeps tiny values around zero from
            // failing on rounding.
            EXPECT_LE(std::fabs(va - vg), 1e-9 * std::max({1.0, std::fabs(va), std::fabs(vg)}))
                << name << " line " << i + 1 << " item " << k + 1 << ": " << fa[k] << " vs " << fg[k];
        }
    }
}

class ExampleExportsTest : public ::testing::Test {
protected:
    // The model, run type and solved flag are program-wide, so they are reset before the example
    // is opened. Solving needs the opened model, and the export kind is proposed from that model,
    // so this order matters.
    void SetUp() override {
        CurrentModel = clsModel();
        CurrentRunType = "Ride";
        ModelSolved = false;
        const std::string file = OpenExampleInProgramFolder(folder, ExampleModels::kFrontDoubleWishbone);
        ASSERT_EQ(CurrentModel.ModelFile(), file);
        modRun::RunHooks window;
        ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
        const ExportKind::Proposal kind = ExportKind::Propose();
        ExportKind::Store(kind.StabilizerBar, kind.Front, kind.AxleType);
        saved = modFileIO::ExportClock;
        // The export stamps the current time into its text. A fixed clock makes that item the same
        // on each run, which the golden comparison needs.
        modFileIO::ExportClock = [] { return std::time_t(1718000000); };
    }
    void TearDown() override {
        modFileIO::ExportClock = saved;
        ModelSolved = false;
        PlotDataStore = PlotDataStoreType();
    }
    static std::vector<int> AllSdfs() {
        std::vector<int> s;
        for (int i = 1; i <= 85; ++i) s.push_back(i);
        return s;
    }

    TempFolder folder;
    ScriptedPrompt prompt;
    std::function<std::time_t()> saved;
};

TEST_F(ExampleExportsTest, ExportsAndPlotDataMatchTheGoldenFiles) {
    ASSERT_TRUE(modFileIO::WriteSDFData(folder.Path("SDF.csv"), AllSdfs()));
    ASSERT_TRUE(modFileIO::WriteDisplacement(folder.Path("Displacement.csv")));
    ASSERT_TRUE(modFileIO::WriteLoadData(folder.Path("Load.csv")));
    // Slot 1 has to hold the solved run before SavePlotData writes the plot file from the store.
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));
    ASSERT_TRUE(modSDFIO::SavePlotData(folder.Path("ride.plt")));
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    for (const char* name : {"SDF.csv", "Displacement.csv", "Load.csv", "ride.plt"}) {
        // KINEVRA_REGENERATE_FIXTURES=1 writes the golden files anew after a deliberate change.
        if (std::getenv("KINEVRA_REGENERATE_FIXTURES"))
            modSafeFunctions::SafeWriteFile(std::string(KINEVRA_TEST_DATA_DIR) + "/results/example/" + name,
                                            folder.Read(name));
        const std::string golden = Golden(name);
        ASSERT_FALSE(golden.empty()) << name;
        ExpectSameExport(folder.Read(name), golden, name);
    }
    // The date item carries the date and the time of the export.
    EXPECT_EQ(modSafeFunctions::SplitLines(folder.Read("SDF.csv"))[1], modFileIO::ExportTimeStamp());
}

TEST_F(ExampleExportsTest, TheTranslatorReadsTheSolvedValuesBack) {
    ASSERT_TRUE(modFileIO::WriteSDFData(folder.Path("SDF.csv"), AllSdfs()));
    const TranslatorView v = ReadAsTranslator(folder.Read("SDF.csv"));
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.modelName, "Front Double Wishbone.kvm");
    EXPECT_EQ(v.averageData.substr(12, 1), "1");  // a front suspension
    EXPECT_FLOAT_EQ(v.trackWidth, DesignTrackWidth);
    EXPECT_EQ(v.dateStamp.size(), 14u);
    int reported = 0;
    for (const std::string& name : LoadCases) reported += name != " ";
    ASSERT_EQ(v.caseCount, reported);
    ASSERT_GE(v.caseCount, 3);
    // Unreported cases carry a single blank as name and are taken to come first. With 5 cases of
    // which 3 are reported, the first reported one is 5 - 3 + 1 = 3.
    const int first = LoadCases.Count() - reported + 1;
    // The file's blocks run average, left, right, while the value slots are 1 left, 2 average and
    // 3 right.
    const int slots[3] = {2, 1, 3};
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < v.caseCount; ++c) {
            // SDF j sits in column j - 1, so the 85 values fill columns 0 to 84 and the two extra
            // ones follow in 85 and 86.
            for (int j = 1; j <= 85; ++j)
                ASSERT_FLOAT_EQ(v.table[b][c][j - 1], static_cast<float>(SdfValues(first + c, j, slots[b])))
                    << "block " << b << " case " << c << " SDF " << j;
            // The export writes these Singles with seven significant digits.
            for (int extra = 1; extra <= 2; ++extra) {
                // The extra values are indexed by the block number itself, not through slots.
                const float x = SdfExtraValues(first + c, b + 1, extra);
                // Seven significant digits round within 5e-7 of the value, so 1e-6 leaves room.
                // For a value of 0 the tolerance is 0 as well.
                EXPECT_NEAR(v.table[b][c][84 + extra], x, 1e-6 * std::fabs(x)) << "SDF " << 90 + extra;
            }
        }
    // The design case has no wheel travel.
    const int design = (v.caseCount + 1) / 2 - 1;
    // The design case is the middle one: of 3 cases, (3 + 1) / 2 - 1 gives index 1, counted from
    // 0.
    EXPECT_NEAR(v.table[1][design][0], 0.0f, 1e-3);
}

}  // namespace
