/*
 * Checks how run types map to selection groups and how the ticked rows are stored as user
 * defaults. The store tests use the model and temporary folder of ResultsTest and compare three
 * things: the working flags in SdfRunTypeFlags, the defaults in UserSdfDefaults, and the file on
 * disk. A successful store must bring them into step; a failed one must leave the file and the
 * defaults as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "results/SdfSelection.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// The two maps differ only for Custom, which is displayed with group 1 but has plot list group 7.
// Unknown, empty and differently cased names such as "roll" fall back to group 1.
TEST(SdfSelectionGroupsTest, EveryRunTypeMapsToItsGroup) {
    const struct {
        const char* runType;
        int display;
        int plotList;
    } cases[] = {
        {"Ride", 1, 1},         {"Roll", 2, 2},           {"LatForcePar", 3, 3},   {"LatForceOpp", 3, 3},
        {"Longitudinal", 4, 4}, {"AlignTorquePar", 5, 5}, {"AlignTorqueOpp", 5, 5}, {"Steering", 6, 6},
        {"Custom", 1, 7},       {"UserDefined", 1, 1},    {"roll", 1, 1},           {"", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdfSelection::DisplayGroup(c.runType), c.display) << c.runType;
        EXPECT_EQ(SdfSelection::PlotListGroup(c.runType), c.plotList) << c.runType;
    }
}

class StoreDefaultsTest : public ResultsTest {};

TEST_F(StoreDefaultsTest, OnlyAFlagOfExactlyOneSelectsARow) {
    EXPECT_EQ(SdfSelection::SelectedRows(kGroupRoll), (std::vector<int>{20, 21, 22, 23, 24}));
    EXPECT_TRUE(SdfSelection::SelectedRows(kGroupSteering).empty());
}

TEST_F(StoreDefaultsTest, StoringTheFactorySelectionWritesTheShippedFileBackByteForByte) {
    folder.ProvideResources({kSdfDefaultsFileName});
    modVariables::ReadSDFDefaults();
    // Replaces the rows ticked by the fixture, so that the store writes the factory flags just
    // read.
    SdfRunTypeFlags = FactorySdfDefaults;
    ASSERT_TRUE(SdfSelection::StoreUserDefaults());
    EXPECT_EQ(folder.Read(kUserSdfDefaultsFileName), folder.Read(kSdfDefaultsFileName));
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(StoreDefaultsTest, StoredSelectionMatchesTheGoldenFileAndBecomesTheUserDefaults) {
    // Clearing the defaults first shows that the store itself fills them.
    for (int g = 1; g <= kSdfRunTypeGroups; ++g) UserSdfDefaults[g].Fill(0);
    ASSERT_TRUE(SdfSelection::StoreUserDefaults());
    const std::string golden = Golden("UserSDFDefaults.dat");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(folder.Read(kUserSdfDefaultsFileName), golden);
    EXPECT_EQ(folder.Entries(), 1);  // no temporary file left behind
    for (int g = 1; g <= kSdfRunTypeGroups; ++g)
        for (int r = 1; r <= kSdfDisplayRows; ++r) ASSERT_EQ(UserSdfDefaults[g][r], SdfRunTypeFlags[g][r]);
    // A second program start reads the same selection.
    SdfRunTypeFlags[kGroupRide].Fill(0);
    // The Ride rows were just cleared, so the twelve found below must come back through the stored
    // defaults.
    modVariables::ReadUserSDFDefaults();
    modVariables::ApplyUserSDFDefaults();
    EXPECT_EQ(SdfSelection::SelectedRows(kGroupRide).size(), 12u);
    // The store keeps raw flags: the 2 that selects nothing comes back as 2.
    EXPECT_EQ(SdfRunTypeFlags[kGroupRoll][25], 2);
}

TEST_F(StoreDefaultsTest, AFailedStoreIsReportedAndLeavesTheUserDefaultsAsTheyWere) {
    // All ones differ from the fixture's ticks, so a partly updated set of defaults would show.
    for (int g = 1; g <= kSdfRunTypeGroups; ++g) UserSdfDefaults[g].Fill(1);
    // A folder in the file's place cannot be replaced.
    std::filesystem::create_directories(folder.Path(kUserSdfDefaultsFileName) + "/inside");
    EXPECT_FALSE(SdfSelection::StoreUserDefaults());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last().rfind("The user defaults were not stored.\r\n", 0), 0u) << prompt.Last();
    EXPECT_NE(prompt.Last().find(folder.Path(kUserSdfDefaultsFileName)), std::string::npos) << prompt.Last();
    EXPECT_EQ(folder.Entries(), 1);
    for (int g = 1; g <= kSdfRunTypeGroups; ++g)
        for (int r = 1; r <= kSdfDisplayRows; ++r) ASSERT_EQ(UserSdfDefaults[g][r], 1);
    // The working selection is the one the user ticked, stored or not.
    EXPECT_EQ(SdfSelection::SelectedRows(kGroupRide).size(), 12u);
}

TEST_F(StoreDefaultsTest, AStoreThatCannotBeWrittenKeepsTheStoredFile) {
    // This file is 15 bytes long, under the limit of 32 set below; 85 lines of that form need
    // 1275.
    folder.Write(kUserSdfDefaultsFileName, "1,1,1,1,1,1,1\r\n");
    bool stored = true;
    {
        const FileSizeLimit limit(32);  // the 85 rows cannot be written out, for root too
        stored = SdfSelection::StoreUserDefaults();
    }
    EXPECT_FALSE(stored);
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(folder.Read(kUserSdfDefaultsFileName), "1,1,1,1,1,1,1\r\n");
    EXPECT_EQ(folder.Entries(), 1);  // no temporary file left behind
}

}  // namespace
