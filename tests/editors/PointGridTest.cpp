// The points editor's working copy: loading, the row operations and the grid readers.
#include <gtest/gtest.h>

#include "util/GridText.h"
#include "editors/geometry/PointGrid.h"
#include "tests/editors/EditorsFixture.h"

namespace {

using C = PointGrid;

// Each test gets a fresh grid and the fixture's starting model: LBJ (301) and its hidden mirror
// LBJ(SYM) (4301), plus four relationships. Load copies the global tables into the grid, so a test
// adds its points and relationships first and calls Load afterwards; from then on it reads and
// edits the grid's copy.
class PointGridTest : public EditorsTest {
protected:
    std::string cell(int row, int col) const { return grid.Cell(row, col); }
    // Row 0 holds the column headings, so the names start at row 1 and a grid cut down to its
    // headings gives an empty list.
    std::vector<std::string> rowNames() const {
        std::vector<std::string> v;
        for (int r = 1; r < grid.Grid().Rows(); ++r) v.push_back(cell(r, C::kColName));
        return v;
    }
    PointGrid grid;
};

TEST_F(PointGridTest, LoadingWritesEveryPointInTableOrder) {
    // Without the trailing arguments a point has no control point and is shown, as row 3 proves
    // below.
    AddPoint(-101, "GP", 0, 0.5, -0.25);
    AddPoint(303, "BIG", 1234.5, 0, 0, 301, 3, 1);  // shown: its control point is not carried
    AddPoint(304, "REL", 0, 0, 0, 301, 6, 2);
    AddPoint(305, "HID", 0, 0, 0, 0, 0, 3);
    grid.Load();

    // One heading row, the fixture's two points and the four added here. This is an ASSERT because
    // the checks below index fixed rows.
    ASSERT_EQ(grid.Grid().Rows(), 7);
    EXPECT_EQ(cell(0, C::kColName), "Point Name");
    EXPECT_EQ(cell(0, C::kColX), "X (mm)");
    EXPECT_EQ(cell(0, C::kColZ), "Z (mm)");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"LBJ", "LBJ(SYM)", "GP", "BIG", "REL", "HID"}));

    // Ground point -101: body -1, sub-point 1; small coordinates without a leading zero.
    EXPECT_EQ(cell(3, C::kColBody), "-1");
    EXPECT_EQ(cell(3, C::kColSub), "1");
    EXPECT_EQ(cell(3, C::kColNumber), "-101");
    EXPECT_EQ(cell(3, C::kColX), ".00");
    EXPECT_EQ(cell(3, C::kColY), ".50");
    EXPECT_EQ(cell(3, C::kColZ), "-.25");
    EXPECT_EQ(cell(4, C::kColX), "1,234.50");
    EXPECT_EQ(cell(1, C::kColLetter), "A");

    // Only hidden rows carry their control point and relationship.
    EXPECT_EQ(cell(4, C::kColControl), "");
    EXPECT_EQ(cell(4, C::kColRelation), "");
    EXPECT_EQ(cell(2, C::kColControl), "301");
    EXPECT_EQ(cell(2, C::kColRelation), "3");
    EXPECT_EQ(cell(5, C::kColControl), "301");
    EXPECT_EQ(cell(5, C::kColShow), "2");

    // Show 1 shows a row; any other code hides it.
    for (int r : {1, 3, 4}) EXPECT_TRUE(grid.Shown(r)) << r;
    for (int r : {2, 5, 6}) EXPECT_FALSE(grid.Shown(r)) << r;

    // LBJ controls REL through relationship 6: marked.
    EXPECT_EQ(cell(1, C::kColRelative), "X");
    EXPECT_EQ(cell(3, C::kColRelative), "");
    // Filling the grid is not an edit, so a load must not mark the model as changed.
    EXPECT_FALSE(grid.ChangeFlag());
}

TEST_F(PointGridTest, RelationshipsAreCopiedAsPlainNumbers) {
    AddRelationship(5, "OFFSET", 25.4f, -1.5f, 0);
    grid.Load();
    const MemoryGrid& rel = grid.Relations();
    // Four relationships from the fixture and the one added here. This grid has no heading row:
    // relationship 1 stands in row 0 and number 5 in row 4.
    ASSERT_EQ(rel.Rows(), 5);
    EXPECT_EQ(rel.TextMatrix(0, 0), "1");
    EXPECT_EQ(rel.TextMatrix(0, 1), "Equal");
    EXPECT_EQ(rel.TextMatrix(2, 1), "Symmetric-2");
    EXPECT_EQ(rel.TextMatrix(2, 7), "-1");  // M(2,2) of "Symmetric-2" negates Y
    EXPECT_EQ(rel.TextMatrix(4, 0), "5");
    EXPECT_EQ(rel.TextMatrix(4, 2), "1");
    EXPECT_EQ(rel.TextMatrix(4, 3), "0");
    // The offset keeps the short form of the stored float, 25.4, with neither the two fixed
    // decimals of the point coordinates nor the digits a widened 25.4f would show.
    EXPECT_EQ(rel.TextMatrix(4, PointGrid::OffsetColumn(1)), "25.4");
    EXPECT_EQ(rel.TextMatrix(4, PointGrid::OffsetColumn(2)), "-1.5");
    EXPECT_EQ(rel.TextMatrix(4, PointGrid::OffsetColumn(3)), "0");
}

TEST_F(PointGridTest, ModelWithoutPointsHasOnePlaceholderRowThatTheFirstPointFills) {
    Points.Reset();
    grid.Load();
    // An empty table still gives a blank row under the headings. It reads as shown, and a new
    // point must reuse it instead of landing in row 2.
    ASSERT_EQ(grid.Grid().Rows(), 2);
    EXPECT_TRUE(grid.Shown(1));
    EXPECT_EQ(cell(1, C::kColName), "");

    // The row argument works both ways: 0 asks for a new row, and the call writes back the row it
    // used.
    int row = 0;
    grid.AddPointRow(row, "1", "2", "3", "L", "FIRST", C::kKeepCell, 12, 3, 1, C::kKeepCell, C::kKeepCell);
    EXPECT_EQ(row, 1);
    // Body and sub-point make the number as body * 100 + sub-point: 12 and 3 give 1203. For a
    // negative body the sub-point counts away from zero, so -1 and 3 give -103 and not -97.
    EXPECT_EQ(cell(1, C::kColNumber), "1203");
    row = 0;
    grid.AddPointRow(row, "0", "0", "0", "", "SECOND", 1, -1, 3, 0, 1203, C::kKeepCell);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(cell(2, C::kColNumber), "-103");
    EXPECT_EQ(cell(2, C::kColBody), "-1");
    EXPECT_EQ(cell(2, C::kColSub), "3");
    EXPECT_EQ(cell(2, C::kColControl), "1203");
    EXPECT_EQ(cell(2, C::kColRelation), "1");
    EXPECT_FALSE(grid.Shown(2));
}

TEST_F(PointGridTest, AddPointRowFormatsCoordinatesAndKeepsWhatItIsToldToKeep) {
    grid.Load();
    int row = 0;
    // Body 5 with sub-point 99, the last that fits two digits, gives 599. The final 1 sets the
    // relative mark, which the grid shows as "X".
    grid.AddPointRow(row, "1234.5", ".5", "-0.25", "Q", "NEW", C::kKeepCell, 5, 99, C::kKeepCell, C::kKeepCell, 1);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(cell(3, C::kColX), "1,234.50");
    EXPECT_EQ(cell(3, C::kColY), ".50");
    EXPECT_EQ(cell(3, C::kColZ), "-.25");
    EXPECT_EQ(cell(3, C::kColNumber), "599");
    EXPECT_EQ(cell(3, C::kColRelative), "X");
    EXPECT_FALSE(grid.Shown(3));  // a new row is shown only with Show 1

    // An existing row with every number kept: only name, letter and coordinates change.
    int existing = 2;
    grid.AddPointRow(existing, "1", "2", "3", "Z", "RENAMED", C::kKeepCell, C::kKeepCell, C::kKeepCell,
                     C::kKeepCell, C::kKeepCell, C::kKeepCell);
    EXPECT_EQ(existing, 2);
    EXPECT_EQ(cell(2, C::kColName), "RENAMED");
    EXPECT_EQ(cell(2, C::kColX), "1.00");
    // Keeping body and sub-point keeps the number too; it is not rebuilt from the keep value.
    EXPECT_EQ(cell(2, C::kColNumber), "4301");
    EXPECT_EQ(cell(2, C::kColControl), "301");
    EXPECT_EQ(cell(2, C::kColRelation), "3");
    EXPECT_FALSE(grid.Shown(2));

    // Every point deleted: the next new point becomes row 1.
    grid.Grid().SetRows(1);
    // Here only the headings remain, without the blank row that a load of an empty table leaves.
    // Adding must cope with both states and end at row 1 each time.
    row = 0;
    grid.AddPointRow(row, "0", "0", "0", "", "AGAIN", C::kKeepCell, 3, 7, 1, C::kKeepCell, C::kKeepCell);
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(grid.Shown(1));
}

// A partner is a row whose control point is the given number through an equal or mirror
// relationship. The result is its row, or 0 if there is none; an empty number is filled in from
// the start row.
TEST_F(PointGridTest, FindSymRowFindsEqualAndMirrorPartnersOnly) {
    AddPoint(302, "REL", 0, 0, 0, 301, 5, 2);      // row 3: offset relative, not a partner
    AddPoint(-101, "LBJ(GND)", 0, 0, 0, 301, 1, 0);  // row 4
    grid.Load();

    std::string number;
    EXPECT_EQ(grid.FindSymRow(number, 1), 2);  // empty text: from the start, the number taken from row 1
    EXPECT_EQ(number, "301");
    number = "301";
    // Starting at row 3 skips the mirror in row 2 and passes over the offset relative, so the
    // ground twin in row 4 is found. A negative start searches from the top.
    EXPECT_EQ(grid.FindSymRow(number, 3), 4);
    EXPECT_EQ(grid.FindSymRow(number, -99), 2);
    number = "302";
    EXPECT_EQ(grid.FindSymRow(number, 1), 0);
    number = "";
    EXPECT_EQ(grid.FindSymRow(number, 2), 0) << "LBJ(SYM) controls nothing";
}

// Deleting 301 takes OFF, which hangs on it, then OFF(SYM), which hangs only on OFF, as well as
// its own mirror and ground twin. Two of these rows stand above the deleted one, so row indices
// shift while the deletion runs.
TEST_F(PointGridTest, DeletingAPointTakesItsDependentsWhereverTheyStand) {
    // A relative point of LBJ above it, with its mirror; LBJ's twin on ground; an unrelated point.
    Points.Reset();
    AddPoint(302, "OFF", 0, 0, 0, 301, 6, 2);
    AddPoint(4302, "OFF(SYM)", 0, 0, 0, 302, 3, 0);
    AddPoint(401, "KEEP", 1, 1, 1);
    AddPoint(301, "LBJ", 10, 700, -150);
    AddPoint(4301, "LBJ(SYM)", 10, -700, -150, 301, 3, 0);
    AddPoint(-101, "LBJ(GND)", 10, 700, -150, 301, 1, 0);
    AddRelationship(6, "OFF", 0, 0, 10);
    AddRelationship(7, "OTHER", 0, 0, 5);
    grid.Load();
    ASSERT_EQ(grid.Relations().Rows(), 6);

    // DeletePoint takes no argument: it works on the grid's current row, here LBJ.
    grid.Grid().SetRow(4);
    grid.DeletePoint();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"KEEP"}));
    // Relationship 6 goes with OFF, the point that used it. OTHER stays although no point uses it,
    // so deletion is no general clean-up of unused relationships.
    ASSERT_EQ(grid.Relations().Rows(), 5);
    EXPECT_EQ(grid.Relations().TextMatrix(4, 1), "OTHER");
    EXPECT_FALSE(grid.ChangeFlag()) << "the row operation itself leaves the flag to its caller";
}

TEST_F(PointGridTest, DeletingFromTheButtonAsksAndLeavesAPendingEdit) {
    grid.Load();
    grid.Grid().SetRow(1);
    prompt.Answer(MsgResult::No);
    // A refusal returns false and leaves rows and flag untouched. Only the confirmed deletion sets
    // the flag, which DeletePoint alone does not.
    EXPECT_FALSE(grid.AskDeletePoint());
    EXPECT_EQ(grid.Grid().Rows(), 3);
    EXPECT_FALSE(grid.ChangeFlag());

    prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(grid.AskDeletePoint());
    EXPECT_EQ(prompt.messages.back().text, "Are you sure you want to delete - LBJ");
    EXPECT_EQ(prompt.messages.back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(grid.Grid().Rows(), 1) << "the point and its mirror";
    EXPECT_TRUE(grid.ChangeFlag());
}

TEST_F(PointGridTest, ADependentWithoutARelationshipIsReportedAndStillDeleted) {
    AddPoint(302, "ODD", 0, 0, 0, 301, 0, 0);
    grid.Load();
    // The cell is blanked after loading so that the deletion meets a dependent whose relationship
    // cannot be read as a number. The error is reported, yet the loop must go on and leave no
    // orphaned row.
    grid.Grid().SetTextMatrix(3, C::kColRelation, "");
    grid.Grid().SetRow(1);
    grid.DeletePoint();
    EXPECT_EQ(grid.Grid().Rows(), 1);
    EXPECT_TRUE(prompt.Saw("in Kinevra.frmPoint.DeletePoint ")) << prompt.All();
}

TEST_F(PointGridTest, DeleteByRelationshipAndDeleteRelative) {
    AddPoint(302, "OFF", 0, 0, 0, 301, 6, 2);
    AddRelationship(6, "OFF", 0, 0, 10);
    grid.Load();
    // The second argument selects rows by relationship number; one that matches nothing deletes
    // nothing.
    grid.DeletePointRow(0, 9);  // no row carries 9
    EXPECT_EQ(grid.Grid().Rows(), 4);
    grid.DeletePointRow(0, 6);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"LBJ", "LBJ(SYM)"}));
    grid.DeleteRelative(9);
    // Still five: deleting the rows that used relationship 6 left its entry in place, and 9
    // matches none. The entry goes only when DeleteRelative is called with its own number.
    EXPECT_EQ(grid.Relations().Rows(), 5);
    grid.DeleteRelative(6);
    EXPECT_EQ(grid.Relations().Rows(), 4);
}

// A shown point is marked when a later row depends on it through relationship 4 or an offset such
// as 6. Relationship 3 does not count, and neither does a dependent standing higher up, as with
// ONLYABOVE in row 6 and its dependent in row 1.
TEST_F(PointGridTest, RelativeMarksNeedAHiddenDependentBelowWithAnOffsetOrThirdMirror) {
    Points.Reset();
    AddPoint(310, "ABOVE", 0, 0, 0, 303, 6, 2);  // depends on ONLYABOVE, which comes later
    AddPoint(301, "FOUR", 0, 0, 0);
    AddPoint(4301, "FOUR(SYM)", 0, 0, 0, 301, 4, 0);
    AddPoint(302, "MIRRORED", 0, 0, 0);
    AddPoint(4302, "MIRRORED(SYM)", 0, 0, 0, 302, 3, 0);
    AddPoint(303, "ONLYABOVE", 0, 0, 0);
    AddPoint(304, "SIX", 0, 0, 0);
    AddPoint(305, "SIXREL", 0, 0, 0, 304, 6, 2);
    grid.Load();
    EXPECT_EQ(cell(2, C::kColRelative), "X");  // FOUR
    EXPECT_EQ(cell(4, C::kColRelative), "");   // MIRRORED
    EXPECT_EQ(cell(6, C::kColRelative), "");   // ONLYABOVE
    EXPECT_EQ(cell(7, C::kColRelative), "X");  // SIX
    EXPECT_EQ(cell(1, C::kColRelative), "");   // hidden rows get none
}

TEST_F(PointGridTest, RowPropertiesReadLenientlyOrStrictly) {
    AddPoint(302, "OFF", 0, 0, 0, 301, 6, 2);
    grid.Load();
    // The point number 302 splits into body 3 and sub-point 2.
    EXPECT_EQ(grid.BodyNumber(3), 3);
    EXPECT_EQ(grid.SubPointNumber(3), 2);
    EXPECT_EQ(grid.PointNumber(3), 302);
    EXPECT_EQ(grid.RelationNumber(3), 6);
    EXPECT_EQ(grid.ControlPoint(3), 301);
    EXPECT_EQ(grid.ShowPoint(3), 2);
    EXPECT_TRUE(prompt.messages.empty());

    // Row 1 is shown: no control point. The lenient reading is silent, the strict one reports.
    EXPECT_EQ(grid.RelationNumber(1), 0);
    EXPECT_TRUE(prompt.messages.empty());
    // The strict reader also returns 0 for the blank cell, so a caller cannot tell failure from
    // the value alone; the message is the difference.
    EXPECT_EQ(grid.ControlPoint(1), 0);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.Last().find("in Kinevra.frmPoint.ControlPoint "), std::string::npos) << prompt.Last();
}

// The new row exists only in the grid and never reaches the point table, so finding it proves
// which of the two is searched. The fixture's mirror also depends on 301, but through relationship
// 3, which is not equality.
TEST_F(PointGridTest, EqualControlPointReadsTheGridNotTheTable) {
    grid.Load();
    EXPECT_FALSE(grid.IsEqualControlPoint(301));
    // Two different misses: -1 when rows were searched without a match, 0 when the grid has only
    // its headings. Test for a row above 0, not for a nonzero result.
    EXPECT_EQ(grid.EqualControlPointRow(301), -1);
    int row = 0;
    grid.AddPointRow(row, "0", "0", "0", "", "LBJ(GND)", 1, -1, 1, 0, 301, C::kKeepCell);
    EXPECT_TRUE(grid.IsEqualControlPoint(301));
    EXPECT_EQ(grid.EqualControlPointRow(301), 3);
    EXPECT_FALSE(grid.IsEqualControlPoint(0)) << "shown rows carry no relationship 1";

    grid.Grid().SetRows(1);
    EXPECT_EQ(grid.EqualControlPointRow(301), 0);
}

// Commas are accepted as grouping only after a digit and before the decimal point, so ",5" and
// "1.5,0" fail while "1,000,000" reads as 1e6. Trailing letters fail the whole text.
TEST(GridTextTest, ReadsNumbersAsTheGridsShowThem) {
    struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1,234.50", true, 1234.5}, {".50", true, 0.5},  {"-.25", true, -0.25}, {" 12 ", true, 12},
                 {"1,000,000", true, 1e6},   {"1E3", true, 1000}, {"", false, 0},       {"abc", false, 0},
                 {"12abc", false, 0},        {",5", false, 0},    {"1.5,0", false, 0}};
    for (const auto& c : cases) {
        // No case expects -1, so a reader that reports success without storing a value is caught.
        double v = -1;
        EXPECT_EQ(GridText::ReadNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_EQ(GridText::CoordText(-0.0), ".00");
    // -0.001 rounds to zero at two decimals, and the sign must go with it: no cell may read
    // "-.00".
    EXPECT_EQ(GridText::CoordText(-0.001), ".00");
    EXPECT_EQ(GridText::CoordText(-1234.5), "-1,234.50");
    // The lenient reader keeps the leading digits and takes empty text as 0, where the strict one
    // throws.
    EXPECT_EQ(GridText::LenientInt("12abc"), 12);
    EXPECT_EQ(GridText::LenientInt(""), 0);
    EXPECT_THROW(GridText::StrictInt(""), KvError);
}

}  // namespace
