// The point dialog's rules: what its OK writes into the points editor's grids, how it opens an
// existing point, its lists and its checks.
#include <gtest/gtest.h>

#include "editors/geometry/PointEntry.h"
#include "editors/geometry/PointGrid.h"
#include "tests/editors/EditorsFixture.h"

namespace {

using C = PointGrid;
using PointDialog::WriteEntry;

// The cells of one points-grid row that the twin rules decide.
struct RowCells {
    std::string name, x, y, z, body, sub, number, control, relation, show;
    bool operator==(const RowCells&) const = default;
};
std::ostream& operator<<(std::ostream& os, const RowCells& r) {
    return os << r.name << " (" << r.x << ", " << r.y << ", " << r.z << ") body " << r.body << " sub " << r.sub
              << " # " << r.number << " ctrl " << r.control << " rel " << r.relation << " show " << r.show;
}

class PointEntryTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        grid.Load();
    }
    RowCells row(int r) const {
        auto c = [&](int col) { return grid.Cell(r, col); };
        return {c(C::kColName),    c(C::kColX),      c(C::kColY),       c(C::kColZ),        c(C::kColBody),
                c(C::kColSub),     c(C::kColNumber), c(C::kColControl), c(C::kColRelation), c(C::kColShow)};
    }
    int rows() const { return grid.Grid().Rows(); }
    static PointEntry entry(const std::string& body, const std::string& name, const std::string& x = "10",
                            const std::string& y = "20", const std::string& z = "30") {
        PointEntry e;
        e.mainBody = body;
        e.name = name;
        e.letter = "S";
        e.x = x;
        e.y = y;
        e.z = z;
        return e;
    }
    static void TakeSubPoints(int body, int upTo) {
        for (int s = 1; s <= upTo; ++s) UsedSubPointNumbers[body][s] = 1;
    }
    PointGrid grid;
};

TEST_F(PointEntryTest, ANewPointOnASymmetricBodyGetsItsMirrorOnTheTwinBody) {
    TakeSubPoints(3, 4);
    ASSERT_TRUE(WriteEntry(grid, 0, entry("ARM", "SPRING TOP")));
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(row(3), (RowCells{"SPRING TOP", "10.00", "20.00", "30.00", "3", "5", "305", "", "", "1"}));
    EXPECT_EQ(row(4), (RowCells{"SPRING TOP(SYM)", "10.00", "-20.00", "30.00", "43", "5", "4305", "305", "3", "0"}));
    EXPECT_TRUE(grid.Shown(3));
    EXPECT_FALSE(grid.Shown(4));
    EXPECT_EQ(grid.Cell(4, C::kColLetter), "S");
    EXPECT_TRUE(grid.ChangeFlag());
    EXPECT_EQ(UsedSubPointNumbers[3][5], 1);
    EXPECT_EQ(UsedSubPointNumbers[43][5], 1);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(PointEntryTest, GroundAndRackPointsFollowTheirOwnMirrorRules) {
    TakeSubPoints(-1, 1);
    ASSERT_TRUE(WriteEntry(grid, 0, entry("Ground", "FRAME MOUNT", "1,234.5", "0", "0")));
    EXPECT_EQ(row(3), (RowCells{"FRAME MOUNT", "1,234.50", ".00", ".00", "-1", "2", "-102", "", "", "1"}));
    EXPECT_EQ(row(4), (RowCells{"FRAME MOUNT(SYM)", "1,234.50", ".00", ".00", "-6", "2", "-602", "-102", "3", "0"}));

    // The rack is its own twin: sub-points 1..40 mirror to 41..80 on body 81.
    TakeSubPoints(81, 4);
    PointEntry rack = entry("RACK", "INNER");
    rack.relatives.push_back({"RACK OFFSET", "0", "5", "0", ""});
    ASSERT_TRUE(WriteEntry(grid, 0, rack));
    EXPECT_EQ(row(5).number, "8105");
    EXPECT_EQ(row(6).number, "8145");
    EXPECT_EQ(row(6).control, "8105");
    EXPECT_EQ(row(7).number, "8106");
    EXPECT_EQ(row(8).number, "8146");
    EXPECT_EQ(row(8).control, "8106");
}

TEST_F(PointEntryTest, RackPointsNeverSpillOverIntoAnotherBody) {
    // Sub-points 1..40 with their mirrors taken, as in a full rack: no number is left for a pair.
    TakeSubPoints(81, 80);
    const int before = rows();
    EXPECT_FALSE(WriteEntry(grid, 0, entry("RACK", "ONE TOO MANY")));
    EXPECT_TRUE(prompt.Saw("No point number is free on the RACK body")) << prompt.All();
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(grid.ChangeFlag());
    // Only pairs count: with sub-point 1 free but its mirror 41 taken, pair 2/42 is used.
    modPoints::ClearSubPointNumbers();
    UsedSubPointNumbers[81][41] = 1;
    ASSERT_TRUE(WriteEntry(grid, 0, entry("RACK", "PAIRED")));
    EXPECT_EQ(row(before).number, "8102");
    EXPECT_EQ(row(before + 1).number, "8142");
}

TEST_F(PointEntryTest, ASecondaryBodyGetsACoincidentTwinAndTheTwinItsMirror) {
    TakeSubPoints(3, 4);
    PointEntry e = entry("ARM", "SPRING TOP");
    e.secondary = true;
    e.secondaryBody = -1;
    ASSERT_TRUE(WriteEntry(grid, 0, e));
    ASSERT_EQ(rows(), 7);
    EXPECT_EQ(row(5), (RowCells{"SPRING TOP(GND)", "10.00", "20.00", "30.00", "-1", "1", "-101", "305", "1", "0"}));
    EXPECT_EQ(row(6),
              (RowCells{"SPRING TOP(GND)(SYM)", "10.00", "-20.00", "30.00", "-6", "1", "-601", "305", "3", "0"}));

    PointEntry onFrame = entry("KNUCKLE", "TIE");
    onFrame.secondary = true;
    onFrame.secondaryBody = 5;
    ASSERT_TRUE(WriteEntry(grid, 0, onFrame));
    EXPECT_EQ(grid.Cell(9, C::kColName), "TIE(SUBFRAME)");
    EXPECT_EQ(grid.Cell(9, C::kColBody), "5");
}

TEST_F(PointEntryTest, ATickedSecondaryBoxNeedsABody) {
    PointEntry e = entry("ARM", "SPRING TOP");
    e.secondary = true;
    EXPECT_FALSE(PointDialog::ValidateEntries(e).secondaryList);
    EXPECT_FALSE(PointDialog::ValidateEntries(e).Valid());
    EXPECT_TRUE(PointDialog::ValidateEntries(e, false).Valid()) << "editing makes no twin";
    // Even when asked to write, nothing lands on the ground body.
    EXPECT_FALSE(WriteEntry(grid, 0, e));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(UsedSubPointNumbers[3][2], 0) << "the point's own number is given back";
}

TEST_F(PointEntryTest, RelativeRowsAreTakenOneByOneAndEmptyOnesSkipped) {
    PointEntry e = entry("ARM", "STRUT");
    e.relatives.push_back({});  // the empty row the dialog opens with
    e.relatives.push_back({"TOP", "1234.50", "0", "-2", ""});
    e.relatives.push_back({"", "", "", "", ""});
    ASSERT_TRUE(WriteEntry(grid, 0, e));
    // STRUT 302, STRUT(SYM) 4302, TOP 303 relative to 302, TOP(SYM) 4303 mirroring 303.
    ASSERT_EQ(rows(), 7);
    EXPECT_EQ(grid.Cell(3, C::kColRelative), "X");
    EXPECT_EQ(row(5), (RowCells{"TOP", "10.00", "20.00", "30.00", "3", "3", "303", "302", "5", "2"}));
    EXPECT_EQ(row(6), (RowCells{"TOP(SYM)", "10.00", "-20.00", "30.00", "43", "3", "4303", "303", "3", "0"}));
    const MemoryGrid& rel = grid.Relations();
    ASSERT_EQ(rel.Rows(), 5);
    const std::vector<std::string> expected = {"5", "TOP", "1", "0", "0", "1234.5", "0", "1", "0", "0", "0", "0", "1", "-2"};
    for (int c = 0; c < PointGrid::kRelationCols; ++c) EXPECT_EQ(rel.TextMatrix(4, c), expected[c]) << c;
}

TEST_F(PointEntryTest, RefusedEntriesWriteNothingAndGiveTheirNumbersBack) {
    struct Case {
        const char* what;
        RelativeEntry relative;
        const char* message;
    } cases[] = {
        {"offsets without a name", {"", "5", "", "", ""}, "A relative point needs a name."},
        {"an offset that is no number", {"TOP", "abc", "0", "0", ""},
         "The entry \"abc\" in Relative Points, row 2, column \"X\" is not a number."},
        {"a decimal comma", {"TOP", "0", "12,5", "0", ""},
         "The entry \"12,5\" in Relative Points, row 2, column \"Y\" is not a number."},
        // The rule of the dialog's coordinate boxes: no thousands separators either.
        {"a thousands separator", {"TOP", "1,500", "0", "0", ""},
         "The entry \"1,500\" in Relative Points, row 2, column \"X\" is not a number."},
        {"a name without its offsets", {"TOP", "", " ", "", ""},
         "A number is required in Relative Points, row 2, column \"X\"."},
        {"an offset left empty", {"TOP", "5", "0", "", ""},
         "A number is required in Relative Points, row 2, column \"Z\"."},
        {"an offset beyond the relationship's Single", {"TOP", "0", "0", "1e308", ""},
         "The entry \"1e308\" in Relative Points, row 2, column \"Z\" is beyond the range"},
        {"a quoted name", {"TOP\"", "1", "0", "0", ""}, "\""},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        PointEntry e = entry("ARM", "STRUT");
        e.relatives.push_back({"GOOD", "1", "1", "1", ""});
        e.relatives.push_back(c.relative);
        EXPECT_FALSE(WriteEntry(grid, 0, e)) << c.what;
        EXPECT_TRUE(prompt.Saw(c.message)) << c.what << ": " << prompt.All();
        EXPECT_EQ(rows(), 3) << c.what;
        EXPECT_EQ(grid.Relations().Rows(), 4) << c.what;
        EXPECT_FALSE(grid.ChangeFlag()) << c.what;
    }
    // Every number is free again: the next point gets sub-point 2 and relationship 5.
    EXPECT_EQ(UsedSubPointNumbers[3][2], 0);
    EXPECT_EQ(UsedRelationshipNumbers[5], 0);

    // Exhausted numbers are refused the same way.
    UsedRelationshipNumbers.Fill(1);
    PointEntry e = entry("ARM", "STRUT");
    e.relatives.push_back({"TOP", "1", "0", "0", ""});
    prompt.Clear();
    EXPECT_FALSE(WriteEntry(grid, 0, e));
    EXPECT_TRUE(prompt.Saw("No relationship number is free")) << prompt.All();
    EXPECT_EQ(UsedSubPointNumbers[3][2], 0);
    TakeSubPoints(3, 99);
    prompt.Clear();
    EXPECT_FALSE(WriteEntry(grid, 0, entry("ARM", "STRUT")));
    EXPECT_TRUE(prompt.Saw("No point number is free on body 3")) << prompt.All();
    EXPECT_EQ(rows(), 3);
}

TEST_F(PointEntryTest, EditingRewritesEveryTiedRowByItsRelationshipNotItsPlace) {
    // LBJ's twin on ground stands right after it, before LBJ's own mirror: the row order must
    // not turn the "Equal" twin into a mirror.
    Points.Reset();
    AddPoint(301, "LBJ", 10, 700, -150);
    AddPoint(-101, "LBJ(GND)", 10, 700, -150, 301, 1, 0);
    AddPoint(-601, "LBJ(GND)(SYM)", 10, -700, -150, 301, 3, 0);
    AddPoint(4301, "LBJ(SYM)", 10, -700, -150, 301, 3, 0);
    MarkLoaded();
    grid.Load();
    PointDialog::EditState st = PointDialog::LoadEntry(grid, 1);
    EXPECT_TRUE(st.entry.secondary);
    EXPECT_EQ(st.entry.secondaryBody, -1);
    st.entry.name = "BJ";
    st.entry.x = "11";
    ASSERT_TRUE(WriteEntry(grid, 1, st.entry));
    EXPECT_EQ(row(1), (RowCells{"BJ", "11.00", "700.00", "-150.00", "3", "1", "301", "", "", "1"}));
    EXPECT_EQ(row(2), (RowCells{"BJ(GND)", "11.00", "700.00", "-150.00", "-1", "1", "-101", "301", "1", "0"}));
    EXPECT_EQ(row(3), (RowCells{"BJ(GND)(SYM)", "11.00", "-700.00", "-150.00", "-6", "1", "-601", "301", "3", "0"}));
    EXPECT_EQ(row(4), (RowCells{"BJ(SYM)", "11.00", "-700.00", "-150.00", "43", "1", "4301", "301", "3", "0"}));
    EXPECT_EQ(rows(), 5);
}

TEST_F(PointEntryTest, EditingAPointOfASymmetricBodyWithoutMirrorMakesAWholeOne) {
    AddPoint(401, "KP", 5, 600, 0);
    MarkLoaded();
    grid.Load();
    PointDialog::EditState st = PointDialog::LoadEntry(grid, 3);
    ASSERT_TRUE(WriteEntry(grid, 3, st.entry));
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(row(4), (RowCells{"KP(SYM)", "5.00", "-600.00", ".00", "44", "1", "4401", "401", "3", "0"}));
    EXPECT_FALSE(grid.Shown(4));
}

TEST_F(PointEntryTest, ExistingRelativePointsAreListedUpdatedAndDeletedOnlyAtOK) {
    AddPoint(302, "OFF", 0, 0, 0, 301, 6, 2);
    AddPoint(4302, "OFF(SYM)", 0, 0, 0, 302, 3, 0);
    AddPoint(303, "TWO", 0, 0, 0, 301, 7, 2);
    AddRelationship(6, "OFF", 25.4f, 0, -3);
    AddRelationship(7, "TWO", 0, 0, 1);
    MarkLoaded();
    grid.Load();

    PointDialog::EditState st = PointDialog::LoadEntry(grid, 1);
    ASSERT_EQ(st.entry.relatives.size(), 2u);
    EXPECT_EQ(st.entry.relatives[0].name, "OFF");
    EXPECT_EQ(st.entry.relatives[0].dx, "25.40");
    EXPECT_EQ(st.entry.relatives[0].dz, "-3.00");
    EXPECT_EQ(st.entry.relatives[0].relationship, "6");

    // Rename and move OFF; delete TWO.
    st.entry.relatives[0].name = "OFF2";
    st.entry.relatives[0].dz = "25";
    st.entry.relatives.erase(st.entry.relatives.begin() + 1);
    st.entry.deletedRelatives.push_back(7);
    ASSERT_TRUE(WriteEntry(grid, 1, st.entry));
    EXPECT_EQ(grid.Cell(3, C::kColName), "OFF2");
    EXPECT_EQ(grid.Cell(3, C::kColShow), "2");
    EXPECT_EQ(grid.Cell(4, C::kColName), "OFF2(SYM)");
    EXPECT_EQ(rows(), 5) << "TWO is gone";
    EXPECT_EQ(grid.Cell(1, C::kColRelative), "X");
    const MemoryGrid& rel = grid.Relations();
    ASSERT_EQ(rel.Rows(), 5);
    EXPECT_EQ(rel.TextMatrix(4, 1), "OFF2");
    EXPECT_EQ(rel.TextMatrix(4, PointGrid::OffsetColumn(1)), "25.4");
    EXPECT_EQ(rel.TextMatrix(4, PointGrid::OffsetColumn(3)), "25");
    EXPECT_EQ(rel.TextMatrix(4, 2), "1") << "the matrix stays";
}

TEST_F(PointEntryTest, OpeningAnExistingPoint) {
    grid.Grid().SetTextMatrix(1, C::kColX, "1,234.50");
    PointDialog::EditState st = PointDialog::LoadEntry(grid, 1);
    EXPECT_EQ(st.entry.mainBody, "ARM");
    EXPECT_EQ(st.entry.name, "LBJ");
    EXPECT_EQ(st.entry.letter, "A");
    EXPECT_EQ(st.entry.x, "1234.5");
    EXPECT_EQ(st.entry.y, "700");
    EXPECT_FLOAT_EQ(st.loadedX, 1234.5f);
    EXPECT_FALSE(st.entry.secondary);
    EXPECT_FALSE(st.secondaryBoxEnabled);
    EXPECT_FALSE(st.secondaryListEnabled);

    // A twin on a body the list does not offer: the box stays open, nothing chosen.
    int r = 0;
    grid.AddPointRow(r, "0", "0", "0", "", "LBJ(KNUCKLE(SYM))", 1, 44, 1, 0, 301, C::kKeepCell);
    st = PointDialog::LoadEntry(grid, 1);
    EXPECT_TRUE(st.entry.secondary);
    EXPECT_FALSE(st.entry.secondaryBody.has_value());
    EXPECT_TRUE(st.secondaryBoxEnabled);
    EXPECT_TRUE(st.secondaryListEnabled);
}

TEST_F(PointEntryTest, AMissingRelationshipStopsTheListing) {
    AddPoint(302, "A5", 0, 0, 0, 301, 5, 2);
    AddPoint(303, "A9", 0, 0, 0, 301, 9, 2);
    AddPoint(304, "A7", 0, 0, 0, 301, 7, 2);
    AddRelationship(5, "A5", 0, 0, 1);
    AddRelationship(7, "A7", 0, 0, 1);
    grid.Load();
    PointDialog::EditState st = PointDialog::LoadEntry(grid, 1);
    ASSERT_EQ(st.entry.relatives.size(), 1u);
    EXPECT_EQ(st.entry.relatives[0].name, "A5");
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), "Missing Relative Statement");
}

TEST_F(PointEntryTest, StandardNamesInUseAreNotOffered) {
    int r = 0;
    for (const char* n : {"upper strut mount", "SPRING TOP(GND)", "SPRING BOTTOM(GND)", "Inner Tie Rod End"}) {
        r = 0;
        grid.AddPointRow(r, "0", "0", "0", "", n, C::kKeepCell, 3, 9, 1, C::kKeepCell, C::kKeepCell);
    }
    EXPECT_EQ(PointDialog::PointNameKeywords(grid, false),
              (std::vector<std::string>{"Wheel Center", "Spring Bottom", "Damper Top", "Damper Bottom",
                                        "Reference Point", "Lower Ball Joint"}));
    grid.Load();
    const auto relative = PointDialog::PointNameKeywords(grid, true);
    ASSERT_EQ(relative.size(), 10u);
    EXPECT_EQ(relative[1], "Upper Ball Joint");
    EXPECT_EQ(relative.back(), "Inner Tierod End");
    EXPECT_EQ(PointDialog::PointNameKeywords(grid, false).back(), "Inner Tie Rod End");
}

TEST_F(PointEntryTest, BodyListsOfferNeitherMirrorTwinsNorTheGroundTwin) {
    std::vector<std::string> names;
    for (const auto& b : PointDialog::BodyChoices()) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "ARM", "KNUCKLE", "SUBFRAME", "RACK"}));
}

TEST_F(PointEntryTest, EntryCheckMarksEveryFaultyField) {
    PointDialog::EntryCheck c = PointDialog::ValidateEntries(entry("", " ", "", "", ""));
    EXPECT_FALSE(c.mainBody || c.name || c.x || c.y || c.z);
    EXPECT_TRUE(c.secondaryBox && c.secondaryList);

    EXPECT_EQ(c.Message(), "Invalid entry or blank\r\n\r\nA body is required in Body.\r\nA name is required in "
                           "Point Name.\r\nA number is required in X.\r\nA number is required in Y.\r\nA number is "
                           "required in Z.");

    // The boxes show no thousands separators: a comma is never taken, and a coordinate must be
    // a Single, which is how the file keeps it.
    c = PointDialog::ValidateEntries(entry("ARM", "P", "abc", "1,234.5", "-.5"));
    EXPECT_FALSE(c.x || c.y);
    EXPECT_TRUE(c.z && c.name && c.mainBody);
    EXPECT_EQ(c.reasons, (std::vector<std::string>{"The entry \"abc\" in X is not a number.",
                                                    "The entry \"1,234.5\" in Y is not a number."}));
    c = PointDialog::ValidateEntries(entry("ARM", "P", "1e308", "3.4028235e38", "-3.4028234e38"));
    EXPECT_FALSE(c.x || c.y);
    EXPECT_TRUE(c.z);

    PointEntry ground = entry("Ground", "P");
    ground.secondary = true;
    ground.secondaryBody = 3;
    c = PointDialog::ValidateEntries(ground);
    EXPECT_FALSE(c.secondaryBox);
    EXPECT_TRUE(c.secondaryList);
    EXPECT_TRUE(PointDialog::ValidateEntries(entry("ARM", "P")).Valid());
}

TEST_F(PointEntryTest, ChangeTestComparesCoordinatesAsShown) {
    struct {
        const char* x;
        bool changed;
    } cases[] = {{"10", false}, {"10.004", false}, {"10.01", true}, {"abc", true}, {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(PointDialog::CoordinatesChanged(entry("ARM", "P", c.x, "20", "30"), 10, 20, 30), c.changed) << c.x;
}

}  // namespace
