/*
 * Checks how the default plot axes of the run types are stored and found again, and how picture
 * file names are made. KeysFor turns a run type into a pair of keys; Save writes twelve values
 * under such keys, and Read fetches the pair for one run type. Names draws its list from the
 * global flag and name tables, which the fixture prepares.
 */
#include <gtest/gtest.h>

#include "util/INI.h"
#include "app/SdfTables.h"
#include "app/modVariables.h"
#include "results/PlotDefaults.h"
#include "results/PlotExport.h"
#include "tests/support/TempFolder.h"

namespace {

// The definition tables are built once for the whole suite. The flags are global, so they are
// cleared before a test and again after it, and one test's selection cannot reach the next.
class PlotDefaultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildSdfDefinitionTables(); }
    void SetUp() override {
        for (int g = 1; g <= kSdfRunTypeGroups; ++g) SdfRunTypeFlags[g].Fill(0);
    }
    void TearDown() override {
        for (int g = 1; g <= kSdfRunTypeGroups; ++g) SdfRunTypeFlags[g].Fill(0);
    }
    TempFolder dir;
};

TEST_F(PlotDefaultsTest, RunTypesReadTheirGroupsKeys) {
    struct Case {
        const char* runType;
        const char* x;  // nullptr: no keys
        const char* y;
    } cases[] = {
        {"Ride", "RideX", "RideY"},
        {"Roll", "RollX", "RollY"},
        {"Steering", "SteeringX", "SteeringY"},
        {"Longitudinal", "LongitudinalX", "LongitudinalY"},
        {"LatForcePar", "LateralX", "LateralY"},
        {"LatForceOpp", "LateralX", "LateralY"},
        {"AlignTorquePar", "TorqueX", "TorqueY"},
        {"AlignTorqueOpp", "TorqueX", "TorqueY"},
        {"Custom", nullptr, nullptr},
        {"UserDefined", nullptr, nullptr},
        {"ride", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        auto keys = PlotDefaults::KeysFor(c.runType);
        // This has to be an ASSERT on presence: for rows without keys c.x is null and must not be
        // compared as text. "ride" shows that the names match in exact case.
        ASSERT_EQ(keys.has_value(), c.x != nullptr) << c.runType;
        if (keys) {
            EXPECT_EQ(keys->first, c.x);
            EXPECT_EQ(keys->second, c.y);
        }
    }
    // Each key the window reads is one the dialog writes.
    for (const auto& g : PlotDefaults::kGroups) {
        // Both keys have to match within one row, so a group pairing the X key of one run type
        // with the Y key of another is not found.
        bool found = false;
        for (const Case& c : cases)
            if (c.x && std::string(c.x) == g.XKey && std::string(c.y) == g.YKey) found = true;
        EXPECT_TRUE(found) << g.XKey;
    }
}

TEST_F(PlotDefaultsTest, StoredNamesComeBackAndMissingKeysReadAsZero) {
    EXPECT_EQ(PlotDefaults::Read("Roll"), std::make_pair(std::string("0"), std::string("0")));
    std::array<std::string, 12> values;
    // Values lie in X, Y pairs, so RollX is index 2, RollY index 3 and TorqueX index 8.
    for (size_t i = 0; i < values.size(); ++i) values[i] = "Name " + std::to_string(i);
    values[3] = "";  // RollY stored empty
    PlotDefaults::Save(values);
    EXPECT_EQ(PlotDefaults::Load(), values);
    // A key stored empty reads back as empty, unlike a missing key, which reads as "0".
    EXPECT_EQ(PlotDefaults::Read("Roll"), std::make_pair(std::string("Name 2"), std::string("")));
    EXPECT_EQ(PlotDefaults::Read("AlignTorqueOpp").first, "Name 8");
    EXPECT_EQ(PlotDefaults::Read("Custom"), std::make_pair(std::string("0"), std::string("0")));

    // The section holds the twelve keys in the dialog's order.
    INI ini;
    std::vector<std::string> lines = ini.SectionGet("PlotDefaults");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "RideX=Name 0");
    EXPECT_EQ(lines[11], "SteeringY=Name 11");
}

TEST_F(PlotDefaultsTest, ListsHoldTheFlaggedRowsNamesInDisplayOrder) {
    // Row 2 is flagged before row 1, so the result shows that the list follows the rows and not
    // the order of flagging. A row number is looked up in SdfDisplayOrder first, and that gives
    // the index of the name.
    SdfRunTypeFlags[kGroupRoll][2] = 1;
    SdfRunTypeFlags[kGroupRoll][1] = 1;
    SdfRunTypeFlags[kGroupRoll][3] = 2;  // only exactly 1 selects
    std::vector<std::string> names = PlotDefaults::Names(kGroupRoll);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], SdfNames[SdfDisplayOrder[1]]);
    EXPECT_EQ(names[1], SdfNames[SdfDisplayOrder[2]]);
    EXPECT_TRUE(PlotDefaults::Names(kGroupRide).empty());
}

TEST(PlotExportTest, PicturePathsStayInTheFolder) {
    struct Case {
        const char *folder, *answer, *ext, *path;
    } cases[] = {
        {"/pics", "Camber", ".wmf", "/pics/Camber.wmf"},
        {"/pics/", "Camber", ".wmf", "/pics/Camber.wmf"},        // no second separator
        {"/pics\\", "Camber", ".wmf", "/pics\\Camber.wmf"},
        {"/pics", "Camber.wmf", ".wmf", "/pics/Camber.wmf"},     // used as typed
        {"/pics", "Camber.WMF", ".wmf", "/pics/Camber.WMF.wmf"}, // exact case
        {"/pics", "a.wmf.old", ".wmf", "/pics/a.wmf.old"},       // anywhere in the answer
        {"/pics", "Toe", ".gif", "/pics/Toe.gif"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlotExport::PicturePath(c.folder, c.answer, c.ext), c.path) << c.answer;

    for (const char* ok : {"Camber", "Camber.wmf", "Anti-Dive-Squat", "a.b"}) EXPECT_TRUE(PlotExport::IsPlainName(ok)) << ok;
    // Separators of either kind are refused, and so are two dots in a row even inside a name such
    // as "a..b"; single dots pass.
    for (const char* bad : {"", "   ", "../Camber", "sub/Camber", "sub\\Camber", "..", "a..b", "/etc/passwd"})
        EXPECT_FALSE(PlotExport::IsPlainName(bad)) << bad;
    // Slashes in a plot name become hyphens, which gives a name that IsPlainName accepts.
    EXPECT_EQ(PlotExport::DefaultName("Anti-Dive/Squat"), "Anti-Dive-Squat");
    EXPECT_EQ(PlotExport::DefaultName("a/b/c"), "a-b-c");
}

}  // namespace
