// Every graphic element of the shipped examples opens in the editor with nothing marked missing,
// and OK on it writes the table back unchanged.
#include <gtest/gtest.h>

#include <cctype>
#include <tuple>

#include "app/ModelTables.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"
#include "view3d/viewer/GraphicsEditor.h"

namespace {

// Opens an example model in a temporary folder, loads the editor on it, then clicks each list row
// and presses OK there. The Graphics table is copied before the editor loads and compared after
// each OK, record by record through the tuples built here, so a difference is reported under the
// row that caused it. Twin records have no row of their own but are compared too. ModelChanged
// must be cleared after opening, because the test finally expects OK to have set it.
auto Fields(const GraphicRecord& g) {
    return std::tuple(g.Name, g.Point1, g.Point2, g.Param1, g.Param2, g.Param3, g.GraphicType, g.Color, g.Alpha);
}

class ExampleElementsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        OpenExampleInProgramFolder(dir, GetParam());
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        ModelChanged = false;
    }
    void TearDown() override {
        CurrentModel = clsModel();
        ModelChanged = false;
    }
    TempFolder dir;
    ScriptedPrompt prompt;
};

TEST_P(ExampleElementsTest, EveryElementOpensCompleteAndSurvivesOk) {
    std::vector<GraphicRecord> stored(Graphics.begin(), Graphics.end());
    GraphicsEditor ed;
    ed.Form_Load();
    ASSERT_FALSE(ed.Rows.empty());  // every example carries graphic elements
    for (int row = 1; row <= static_cast<int>(ed.Rows.size()); ++row) {
        ed.lvwGraphics_ItemClick(row);
        const std::string name = ed.Panel.Text(GraphicsPanel::kComment);
        for (int c = 0; c < GraphicsPanel::kControls; ++c)
            EXPECT_NE(ed.Panel.Paints[c], Paint::Missing) << name << ": control " << c;
        ASSERT_TRUE(ed.cmdOK_Click()) << name << "\n" << prompt.All();
        ASSERT_EQ(Graphics.Count(), static_cast<int>(stored.size())) << name;
        // Graphics counts from 1 and the copy from 0, so record 1 is compared with stored[0].
        for (int i = 1; i <= Graphics.Count(); ++i)
            EXPECT_EQ(Fields(Graphics[i]), Fields(stored[static_cast<size_t>(i - 1)])) << name << ", record " << i;
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(ModelChanged);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleElementsTest, ::testing::ValuesIn(ExampleModels::kAll),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in this name,
                             // so a parameter "a-1.x" becomes "a1x". Parameters that differ only
                             // in dropped characters would clash.
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
