/*
 * Checks the rows, captions and case numbers behind the SDF table. Flags choose display rows,
 * SdfDisplayOrder turns a display row into an SDF number, and the name, values, comment and unit
 * of that SDF fill the cells. The tests recompute expected values with the fixture's formula or
 * read them from the definition tables. They also cover the gate that empties the table when model
 * and results do not match.
 */
#include <gtest/gtest.h>

#include "app/modMCS.h"
#include "results/ReportedCases.h"
#include "results/SdfSelection.h"
#include "results/SdfTable.h"
#include "tests/results/ResultsFixture.h"

namespace {

using ResultsFixtureData::SdfValueOf;

class SdfTableTest : public ResultsTest {};

TEST_F(SdfTableTest, ReportedCasesFollowTheIntermediateSteps) {
    EXPECT_EQ(ReportedCases::UnreportedCount(), 2);
    EXPECT_EQ(ReportedCases::List(), (std::vector<int>{3, 4, 5}));
    // Positions count from 0 and cases from 1, so position 0 after two unreported cases is 0 + 2 +
    // 1 = 3.
    EXPECT_EQ(ReportedCases::CaseOfPosition(0, 2), 3);
    EXPECT_EQ(ReportedCases::CaseOfPosition(2, 2), 5);
}

TEST_F(SdfTableTest, RowsAreTheSelectedDisplayRowsOfTheRunsGroupInDisplayOrder) {
    const struct {
        const char* runType;
        std::vector<int> rows;
    } cases[] = {
        {"Ride", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Roll", {20, 21, 22, 23, 24}},  // row 25 holds 2, which does not select
        {"Custom", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // shown with the Ride selection
        {"UserDefined", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Steering", {}},
    };
    for (const auto& c : cases) {
        CurrentRunType = c.runType;
        const auto rows = SdfTable::Rows(4, SdfSelection::DisplayGroup(CurrentRunType));
        ASSERT_EQ(rows.size(), c.rows.size()) << c.runType;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].cells[0], SdfNames[SdfDisplayOrder[c.rows[i]]]) << c.runType << " line " << i;
    }
}

TEST_F(SdfTableTest, ALineHoldsLeftRightAverageCommentAndUnit) {
    // Display row 1 is SDF 55 "Ackermann", row 2 SDF 12 "Ackermann Error".
    const auto rows = SdfTable::Rows(3, kGroupRide);
    ASSERT_GE(rows.size(), 2u);
    const SdfTable::Row& a = rows[0];
    EXPECT_EQ(a.cells[0], SdfNames[55]);
    // The cells run left, right, average, but the slots behind them are 1, 3, 2. Case 3 of SDF 55
    // has 0.054037, 0.056926 and 0.055963 before formatting.
    EXPECT_EQ(a.cells[1], modMCS::FormatValue(SdfValueOf(3, 55, 1)));
    EXPECT_EQ(a.cells[2], modMCS::FormatValue(SdfValueOf(3, 55, 3)));
    EXPECT_EQ(a.cells[3], modMCS::FormatValue(SdfValueOf(3, 55, 2)));
    EXPECT_EQ(a.cells[4], "Over");
    EXPECT_FALSE(a.noComment);
    EXPECT_EQ(a.cells[5], SdfUnitText(55));
    // The fixture gives comments to SDFs 7 and 55 alone, so SDF 12 has none.
    EXPECT_TRUE(rows[1].noComment);
    EXPECT_EQ(rows[1].cells[4], "");
    EXPECT_EQ(rows[1].cells[5], "deg");
}

TEST_F(SdfTableTest, ResultsThatDoNotBelongToTheOpenModelShowNothing) {
    const struct {
        const char* what;
        void (*change)();
    } cases[] = {
        {"model not solved", [] { ModelSolved = false; }},
        {"a case added after the run", [] { LoadCases.Append("Extra"); }},
        {"tables of a shorter run", [] { SizeResultTables(3); }},
    };
    for (const auto& c : cases) {
        // Each change spoils global state, so the model is rebuilt before the next one.
        ResultsFixtureData::BuildModel();
        c.change();
        EXPECT_TRUE(SdfTable::Rows(3, kGroupRide).empty()) << c.what;
        EXPECT_TRUE(SdfTable::RowsByNumber(3).empty()) << c.what;
        EXPECT_FALSE(ReportedCases::SdfResultsCurrent()) << c.what;
    }
    ResultsFixtureData::BuildModel();
    // The cases run from 1 to 5; 0 and 6 lie just outside and give no rows.
    EXPECT_TRUE(SdfTable::Rows(0, kGroupRide).empty());
    EXPECT_TRUE(SdfTable::Rows(6, kGroupRide).empty());
    EXPECT_EQ(SdfTable::RowsByNumber(5).size(), 85u);
    EXPECT_EQ(SdfTable::RowsByNumber(5)[84].cells[0], SdfNames[85]);
}

TEST_F(SdfTableTest, PositionCaptionsComeFromTheFirstCase) {
    const std::array<std::string, 3> designed = {"Rebound", "Design", "Jounce"};
    const struct {
        double sdf1, sdf2, sdf3;
        std::array<std::string, 3> captions;
    } cases[] = {
        {1, 1, 1, {"Rebound", "Design", "Jounce"}},
        {0, -2, 1, {"Roll +", "0", "Roll -"}},
        {0, 0, 3, {"Steer +", "Center", "Steer -"}},
        {0, 0, 0, {"Rebound", "Design", "Jounce"}},
    };
    // The first nonzero value among SDFs 1, 2 and 3 of case 1 decides: with 0, -2, 1 it is SDF 2,
    // which gives the Roll captions. With three zeros the designed captions stay.
    for (const auto& c : cases) {
        SdfValues(1, 1, 1) = c.sdf1;
        SdfValues(1, 2, 1) = c.sdf2;
        SdfValues(1, 3, 1) = c.sdf3;
        EXPECT_EQ(SdfTable::PositionCaptions(designed), c.captions);
    }
    ModelSolved = false;
    EXPECT_EQ(SdfTable::PositionCaptions({"a", "b", "c"}), (std::array<std::string, 3>{"a", "b", "c"}));
}

TEST_F(SdfTableTest, PositionButtonsCountEveryCase) {
    // Unlike in CaseOfPosition, the two intermediate steps count here, so position 0 is case 1 and
    // not case 3.
    EXPECT_EQ(SdfTable::PositionCase(0), 1);
    EXPECT_EQ(SdfTable::PositionCase(1), 2);  // 5 / 2 = 2.5, halves to the even neighbour
    EXPECT_EQ(SdfTable::PositionCase(2), 5);
    LoadCases.Append("x");
    EXPECT_EQ(SdfTable::PositionCase(1), 3);
    LoadCases.Append("y");
    EXPECT_EQ(SdfTable::PositionCase(1), 4);  // 3.5 -> 4
}

}  // namespace
