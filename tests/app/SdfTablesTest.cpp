/*
 * Checks the lookup tables for the numbered SDFs: display order, names, unit texts and the lists
 * used in evaluation. The tables are built once for the whole suite and only read afterwards,
 * while the unit labels in ModelUnits are set for each test and put back. Display rows and SDF
 * numbers are two different numberings, both starting at 1, and SdfDisplayOrder and SdfDisplayRow
 * convert between them in opposite directions.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/ModelTables.h"
#include "app/SdfTables.h"

namespace {

class SdfTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BuildSdfDefinitionTables();
        BuildSdfUnitTables();
    }
    void SetUp() override {
        // ModelUnits is global, so its former value is kept and restored in TearDown; otherwise
        // the labels below would leak into other tests.
        saved_ = ModelUnits;
        ModelUnits.DistanceLabel = "mm";
        ModelUnits.ForceLabel = "N";
        ModelUnits.AngleLabel = "DEG";
    }
    void TearDown() override { ModelUnits = saved_; }
    ModelUnitsRecord saved_;
};

// The display row of every SDF, 0 for the ones no view shows, written from the SDF side so it
// checks the row list, which is written from the row side.
constexpr int kRowOfSdf[kSdfCount + 1] = {
    0,
    82, 0,  11, 56, 19, 16, 60, 34, 32, 47,  // 1-10
    66, 2,  63, 36, 38, 37, 6,  7,  4,  74,  // 11-20
    76, 80, 78, 71, 81, 0,  0,  70, 69, 0,   // 21-30
    0,  68, 67, 21, 18, 61, 10, 85, 83, 48,  // 31-40
    72, 59, 62, 20, 17, 52, 51, 79, 64, 57,  // 41-50
    65, 44, 13, 12, 1,  9,  30, 41, 46, 8,   // 51-60
    49, 50, 14, 28, 29, 31, 33, 35, 0,  0,   // 61-70
    0,  53, 54, 58, 73, 75, 84, 3,  15, 40,  // 71-80
    42, 43, 45, 55, 22, 24, 26, 23, 25, 27,  // 81-90
    39, 5,  77,                              // 91-93
};

// Walks the rows first, where a repeated SDF fails the insert, then the SDF numbers. Leaving out
// eight of the 93 gives 85 rows. SDF 1 stands in row 82, for example, so SdfDisplayRow(1) is 82
// and SdfDisplayOrder[82] is 1.
TEST_F(SdfTablesTest, DisplayOrderShowsEverySdfOnceExceptTheHiddenEight) {
    std::set<int> shown;
    for (int r = 1; r <= kSdfDisplayRowCount; ++r) {
        const int n = SdfDisplayOrder[r];
        ASSERT_GE(n, 1) << "row " << r;
        ASSERT_LE(n, kSdfCount) << "row " << r;
        EXPECT_TRUE(shown.insert(n).second) << "SDF " << n << " shown twice";
    }
    for (int n = 1; n <= kSdfCount; ++n) EXPECT_EQ(SdfDisplayRow(n), kRowOfSdf[n]) << "SDF " << n;
    for (int n : {2, 26, 27, 30, 31, 69, 70, 71}) EXPECT_EQ(shown.count(n), 0u) << n;
    // Numbers just outside 1 to 93 return 0, the same answer as for a hidden SDF, and do not
    // throw.
    EXPECT_EQ(SdfDisplayRow(0), 0);
    EXPECT_EQ(SdfDisplayRow(94), 0);
}

TEST_F(SdfTablesTest, RowsShowTheirNamesAndUnits) {
    const struct {
        int row;
        const char* name;
        const char* unit;
    } cases[] = {
        {1, "Ackermann", "%"},
        {85, "Wheel Vertical Load", "N"},
        {5, "Aligning Torgue Opp. - Defl.", "DEG/(N*mm)"},  // the letter g stays; a steer angle
        {32, "KP FV Offset @Grd(Scrub Radius)", "mm"},
        {33, "Kingpin FV Offset @ W/C", "mm"},
        {35, "Kingpin SV Offset @ W/C", "mm"},
        {47, "Rack Displacement", "mm or DEG"},
        {29, "Damper Lever Ratio", ""},
        {54, "Spring Lever Ratio", ""},
        {58, "Steering Ratio", ""},
        {36, "Lat W/C Compliance", "mm/N"},
        {38, "Lateral Force - Steer", "DEG/N"},
        {7, "Aligning Torque Compliance", "DEG/(N*mm)"},
        {74, "W/C Lateral Stiffness", "N/mm"},
        {78, "W/C Pitch Rate", "N*mm/DEG"},
        {21, "Caster Rate", "DEG/mm"},
        {64, "Tractive Force Toe", "DEG/g"},
        {30, "Dive/Squat", "mm/g"},
        {3, "Align. Torque @ CP", "N*mm"},
        {45, "Long. W/C Compliance", "mm/kN"},
        {39, "Lateral Force Opp. - Steer", "DEG/kN"},
        {26, "Custom Z Force", "N"},
        {77, "Long. Stiffness 2", "N/mm"},
        {82, "Wheel Bounce Travel", "mm"},
    };
    for (const auto& c : cases) {
        // Going through the display order ties row, name and unit together: row 85 leads to SDF
        // 38, whose unit is the force label N. A wrong entry in any of the tables fails here.
        const int n = SdfDisplayOrder[c.row];
        EXPECT_EQ(SdfNames[n], c.name) << "row " << c.row;
        EXPECT_EQ(SdfUnitText(n), c.unit) << "row " << c.row;
    }
    EXPECT_EQ(SdfNames[1], "Wheel Bounce Travel");
    EXPECT_EQ(SdfNames[93], "Long. Stiffness 2");
    EXPECT_EQ(SdfUnitTemplates[0], "");
    EXPECT_EQ(SdfUnitTemplates[17], "~/k#");
    // An unknown number throws instead of returning an empty text, because an empty text is a
    // valid result for ratios, which have no unit.
    EXPECT_THROW(SdfUnitText(94), KvError);
}

TEST_F(SdfTablesTest, EveryNameIsSetAndDistinct) {
    std::set<std::string> names;
    for (int n = 1; n <= kSdfCount; ++n) {
        EXPECT_FALSE(SdfNames[n].empty()) << n;
        EXPECT_TRUE(names.insert(SdfNames[n]).second) << SdfNames[n];
        // Index 0 is allowed and selects the empty template; 17 is the last one.
        EXPECT_GE(SdfUnitTemplateIndex[n], 0);
        EXPECT_LE(SdfUnitTemplateIndex[n], 17);
    }
}

TEST_F(SdfTablesTest, EvaluationLists) {
    // 37 appears twice and both entries are expected, so the list must not be treated as a set.
    // The tables count from 1 and these arrays from 0, hence the i - 1.
    const int axle[] = {3, 10, 11, 12, 13, 37, 37, 42, 43, 46, 47, 48, 53, 54, 55, 61, 62};
    for (int i = 1; i <= 17; ++i) EXPECT_EQ(AxleSdfNumbers[i], axle[i - 1]) << i;
    // First and Last may be equal, as in 34 to 34, which covers a single number.
    const int ranges[7][2] = {{1, 2}, {5, 9}, {20, 29}, {31, 32}, {34, 34}, {39, 41}, {49, 51}};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(AveragedSdfRanges[i].First, ranges[i - 1][0]) << i;
        EXPECT_EQ(AveragedSdfRanges[i].Last, ranges[i - 1][1]) << i;
    }
    const int difference[] = {30, 33, 35, 36, 38, 44};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(DifferenceSdfNumbers[i], difference[i - 1]) << i;
    const int negated[] = {35, 36, 45, 46};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(RearNegatedSdfNumbers[i], negated[i - 1]) << i;
    // The list ends at 17, and reading past it raises an error.
    EXPECT_THROW(AxleSdfNumbers[18], KvError);
}

}  // namespace
