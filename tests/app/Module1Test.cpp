/*
 * Runs the routines of Module1 against the global tables Points, Relationships and Bodies, and
 * against grids held in memory. The Cleanoffs tests fill Points in a chosen order, call the
 * routine, then compare the coordinates and the messages caught by a scripted prompt. Table order
 * is part of the input, because points are placed in the order they are stored and looked up by
 * first match. The tables outlive a single test, so each test that uses them has to start from
 * cleared ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "util/GridTarget.h"
#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ViewDefaults.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

// Compared as a whole, word order and CR LF included, so a change to the message has to be made
// here too.
constexpr const char* kControlPointMessage = "Problem the in Cleanoffs Function\r\nMaybe related to control points";

// Gives each Cleanoffs test an empty Points table and the four built-in relationships.
// CreateBuiltInRelationships replaces what the table held, so SetUp needs no Reset of
// Relationships before it.
class CleanoffsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Points.Reset();
        CreateBuiltInRelationships();
    }
    void TearDown() override {
        Points.Reset();
        Relationships.Reset();
    }
    // Positions in the table follow the order of the calls, counted from 1. Leaving control and
    // relationship at 0 makes an independent point, which Cleanoffs does not move.
    static void AddPoint(int number, double x, double y, double z, int control = 0, int relationship = 0) {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(number);
        p.X = x;
        p.Y = y;
        p.Z = z;
        p.RelativePoint = static_cast<int16_t>(control);
        p.RelativeType = static_cast<int16_t>(relationship);
        Points.Append(p);
    }
    // Flattens the table to X, Y, Z per point in table order, so one comparison of two vectors
    // shows a move of any point on any axis.
    static std::vector<double> Coordinates() {
        std::vector<double> v;
        for (const PointRecord& p : Points) v.insert(v.end(), {p.X, p.Y, p.Z});
        return v;
    }
    // Takes the position in the table, not the point number. The comparison is exact, so the
    // expected values must be ones that binary floating point holds without rounding, such as 10.5
    // and 20.25.
    static void ExpectAt(int pos, double x, double y, double z) {
        EXPECT_EQ(Points[pos].X, x) << "point " << pos;
        EXPECT_EQ(Points[pos].Y, y) << "point " << pos;
        EXPECT_EQ(Points[pos].Z, z) << "point " << pos;
    }
    // Cleanoffs is not handed this object, yet its messages arrive here, so it has to exist before
    // the call.
    ScriptedPrompt prompt;
};

TEST_F(CleanoffsTest, IndependentPointsStayAsTheyAre) {
    AddPoint(101, 1, 2, 3);
    AddPoint(102, 4, 5, 6);
    const auto before = Coordinates();
    EXPECT_TRUE(Module1::Cleanoffs());
    EXPECT_EQ(Coordinates(), before);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CleanoffsTest, MirrorsAndGeneralRelationships) {
    RelationshipRecord r;  // offset (1, 2, 3) plus a matrix with off-diagonal terms
    r.Name = "Skew";
    r.Number = 7;
    // Each row yields one new coordinate: three factors for the control point's X, Y and Z, then
    // the offset. With control point (10.5, 20.25, -3) the second row gives 2 * 10.5 + 2 = 23 and
    // the third 0.5 * 10.5 + 3 + 3 = 11.25.
    const float m[3][4] = {{0, 1, 0, 1}, {2, 0, 0, 2}, {0.5f, 0, -1, 3}};
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 4; ++l) r.M[k][l] = m[k][l];
    Relationships.Append(r);

    AddPoint(101, 10.5, 20.25, -3);
    AddPoint(102, 0, 0, 0, 101, kRelationshipSymmetric2);
    // The starting 99s must leave no trace, since the result depends on the control point and the
    // matrix alone.
    AddPoint(103, 99, 99, 99, 101, 7);
    AddPoint(104, 5, 5, 5, 101, kRelationshipEqual);
    EXPECT_TRUE(Module1::Cleanoffs());
    ExpectAt(1, 10.5, 20.25, -3);
    ExpectAt(2, 10.5, -20.25, -3);
    ExpectAt(3, 1 + 20.25, 2 + 2 * 10.5, 3 + 0.5 * 10.5 + 3);
    ExpectAt(4, 10.5, 20.25, -3);
}

// A before B, B relative to independent C: one pass computes A from B's old place.
TEST_F(CleanoffsTest, ChainsFollowTableOrderInOnePass) {
    AddPoint(201, 0, 0, 0, 202, kRelationshipSymmetric1);  // A
    AddPoint(202, 1, 1, 1, 203, kRelationshipSymmetric3);  // B
    AddPoint(203, 4, 5, 6);                                // C
    EXPECT_TRUE(Module1::Cleanoffs());
    ExpectAt(1, -1, 1, 1);  // from B as it was
    ExpectAt(2, 4, 5, -6);
    // B already stands at (4, 5, -6), its final place, so this second pass moves A only.
    EXPECT_TRUE(Module1::Cleanoffs());
    ExpectAt(1, -4, 5, -6);  // now from B's new place

    // Stored the other way round, one pass is enough.
    Points.Reset();
    AddPoint(203, 4, 5, 6);
    AddPoint(202, 1, 1, 1, 203, kRelationshipSymmetric3);
    AddPoint(201, 0, 0, 0, 202, kRelationshipSymmetric1);
    EXPECT_TRUE(Module1::Cleanoffs());
    ExpectAt(3, -4, 5, -6);
}

TEST_F(CleanoffsTest, PointWithNeitherControlPointNorRelationshipIsLeftAlone) {
    AddPoint(101, 1, 2, 3);
    // Neither point 999 nor relationship 55 exists. Such a point is passed over without a message,
    // and the point after it is still placed.
    AddPoint(102, 7, 8, 9, 999, 55);
    AddPoint(103, 0, 0, 0, 101, kRelationshipSymmetric1);
    EXPECT_TRUE(Module1::Cleanoffs());
    ExpectAt(2, 7, 8, 9);
    ExpectAt(3, -1, 2, 3);
    EXPECT_TRUE(prompt.messages.empty());
}

// Only one of the two exists: the message, false, and no point of the table moves, neither the
// bad one nor a good one before or after it.
TEST_F(CleanoffsTest, BadControlPointOrRelationshipChangesNothing) {
    const struct {
        const char* what;
        int control;
        int relationship;
    } cases[] = {
        {"missing relationship", 101, 55},
        {"missing control point", 999, kRelationshipSymmetric2},
    };
    for (const auto& c : cases) {
        // SetUp runs once per test, not per case, so the table and the messages are cleared here.
        // Without that the position of the bad point and the message count would be wrong from the
        // second case on.
        Points.Reset();
        prompt.Clear();
        AddPoint(101, 1, 2, 3);
        // Would land on (-1, 2, 3) if results were stored as they are computed. Staying at 50
        // shows that nothing is written until the whole table has proved good.
        AddPoint(102, 50, 50, 50, 101, kRelationshipSymmetric1);  // good, before the bad one
        AddPoint(103, 7, 8, 9, c.control, c.relationship);
        AddPoint(104, 60, 60, 60, 101, kRelationshipEqual);  // good, after it
        const auto before = Coordinates();
        EXPECT_FALSE(Module1::Cleanoffs()) << c.what;
        EXPECT_EQ(Coordinates(), before) << c.what;
        ASSERT_EQ(prompt.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompt.messages[0].text, kControlPointMessage);
        EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OK);
    }
}

// Points placed, through their control points, from themselves would move at every pass: the
// loop is named from the point that stands first in the table, and nothing moves.
TEST_F(CleanoffsTest, PointsThatPlaceOneAnotherInALoopAreNamedAndChangeNothing) {
    struct P {
        int number, control;
    };
    // The expected loop starts at its member that stands first in the table and then follows the
    // control points. In the third case 401 is placed from 403, 403 from 402 and 402 from 401,
    // which gives positions 1, 3, 2. Points 404 and 405 depend on the loop but are not in it, just
    // as 501 and 502 only lead to the loop in the fourth case. A long loop has its first six
    // points named and the rest given as a count.
    const struct {
        const char* what;
        std::vector<P> points;
        std::vector<int> loop;  // positions, as RelativeLoop gives them
        const char* text;       // "" for no loop
    } cases[] = {
        {"two points", {{101, 0}, {301, 306}, {306, 301}}, {2, 3},
         "Point 301 (P301) is placed from point 306 (P306), which is placed from point 301 (P301); relative points "
         "cannot place one another in a loop."},
        {"one point from itself", {{302, 302}}, {1}, "Point 302 (P302) is placed from point 302 (P302); relative"},
        {"three, entered from a tail", {{401, 403}, {402, 401}, {403, 402}, {404, 401}, {405, 404}}, {1, 3, 2},
         "Point 401 (P401) is placed from point 403 (P403), which is placed from point 402 (P402), which is placed "
         "from point 401 (P401);"},
        {"the loop behind a chain", {{501, 502}, {502, 503}, {503, 504}, {504, 503}}, {3, 4},
         "Point 503 (P503) is placed from point 504 (P504), which is placed from point 503 (P503);"},
        {"a long loop shortened",
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 1}},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         "Point 1 (P1) is placed from point 2 (P2), which is placed from point 3 (P3), which is placed from point 4 "
         "(P4), which is placed from point 5 (P5), which is placed from point 6 (P6), and so on through the 10 points "
         "of the loop back to point 1 (P1); relative points cannot place one another in a loop."},
        {"chains without a loop", {{601, 0}, {602, 601}, {603, 602}, {604, 999}, {605, 604}}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Points.Reset();
        prompt.Clear();
        for (const P& p : c.points) {
            // Control point 999 does not exist, nor does relationship 55: that chain just ends.
            AddPoint(p.number, p.number, 1, 2, p.control, p.control == 999 ? 55 : p.control ? kRelationshipEqual : 0);
            // The table counts from 1, so Count() is the position of the record just appended.
            Points[Points.Count()].Name = "P" + std::to_string(p.number);
        }
        EXPECT_EQ(Module1::RelativeLoop(Points), c.loop);
        const auto before = Coordinates();
        // Placing is tried on a separate table, which leaves Points for the Cleanoffs calls
        // further down.
        Table<PointRecord> copy = Points;
        int failed = 0;
        const Module1::Placing placing = Module1::PlaceRelativePoints(copy, Relationships, &failed);
        if (c.loop.empty()) {
            EXPECT_EQ(placing, Module1::Placing::Placed);
            EXPECT_TRUE(Module1::Cleanoffs());
            EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
            continue;
        }
        EXPECT_EQ(placing, Module1::Placing::Loop);
        // The failing point is reported by position: 2 in the first case, not 301.
        EXPECT_EQ(failed, c.loop.front());
        // rfind with start 0 can match only at the beginning, so the expected text may stop early,
        // as several cases do.
        EXPECT_EQ(Module1::RelativeLoopText(Points, c.loop).rfind(c.text, 0), 0u) << Module1::RelativeLoopText(Points, c.loop);
        EXPECT_FALSE(Module1::Cleanoffs());
        EXPECT_EQ(Coordinates(), before);
        ASSERT_EQ(prompt.messages.size(), 1u);
        // Cleanoffs puts its own heading before the very text that RelativeLoopText returns.
        EXPECT_EQ(prompt.Last(), "Problem the in Cleanoffs Function\r\n" + Module1::RelativeLoopText(Points, c.loop));
    }
}

TEST_F(CleanoffsTest, CoordinateOverflowIsReportedAndChangesNothing) {
    RelationshipRecord big;
    big.Name = "Scale";
    big.Number = 9;
    big.At(1, 1) = 1e30f;
    big.At(2, 2) = 1;
    big.At(3, 3) = 1;
    Relationships.Append(big);
    // 1e300 fits in a double, but multiplied by 1e30 it gives about 1e330, beyond the limit near
    // 1.8e308.
    AddPoint(101, 1e300, 2, 3);
    // Can be placed without trouble and stands before the overflowing point, so it shows that
    // earlier results are dropped as well.
    AddPoint(102, 0, 0, 0, 101, kRelationshipEqual);
    AddPoint(103, 5, 5, 5, 101, 9);
    const auto before = Coordinates();
    EXPECT_FALSE(Module1::Cleanoffs());
    EXPECT_EQ(Coordinates(), before);
    EXPECT_EQ(prompt.Last(), "Error occurred in the Cleanoffs function.\r\nError Number: 6\r\nOverflow");
}

// The two lookups differ in their value for "not found": FindPnt returns -1, BodyIndex returns 0.
// Found positions count from 1, so neither value can be mistaken for a hit.
TEST(Module1Lookups, FirstMatchOrTheNotFoundValue) {
    Points.Reset();
    Bodies.Reset();
    EXPECT_EQ(Module1::FindPnt(101), -1);
    EXPECT_EQ(Module1::BodyIndex(1), 0);
    // 101 is stored at positions 1 and 4 and must be found at 1. The sign counts, so -101 is a
    // number of its own.
    for (int n : {101, -101, 205, 101}) {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(n);
        Points.Append(p);
    }
    for (int n : {-1, 1, 41, 1}) {
        BodyRecord b;
        b.Number = static_cast<int16_t>(n);
        Bodies.Append(b);
    }
    const struct {
        int number, point, body;
    } cases[] = {{101, 1, 0}, {-101, 2, 0}, {205, 3, 0}, {-1, -1, 1}, {1, -1, 2}, {41, -1, 3}, {0, -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Module1::FindPnt(c.number), c.point) << c.number;
        EXPECT_EQ(Module1::BodyIndex(c.number), c.body) << c.number;
    }
    // There is no fixture here to empty the global tables afterwards.
    Points.Reset();
    Bodies.Reset();
}

TEST(Module1CrossProduct, ProductAndRescaling) {
    // A length of 0 leaves the product as it is; any other value rescales it, and a negative one
    // also turns it round. In the last case the product is (12, 0, 0), which length 2 brings down
    // to (2, 0, 0).
    const struct {
        float a[3], b[3], length, c[3];
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0, {0, 0, 1}},
        {{1, 0, 0}, {0, 1, 0}, -2, {0, 0, -2}},
        {{1, 2, 3}, {2, 4, 6}, 5, {0, 0, 0}},  // parallel: no direction to scale
        {{1, 2, 3}, {4, 5, 6}, 0, {-3, 6, -3}},
        {{0, 3, 0}, {0, 0, 4}, 2, {2, 0, 0}},
    };
    for (const auto& t : cases) {
        // Starting from 9 shows up a component that was never written, which a start of 0 would
        // hide in most cases.
        float c[3] = {9, 9, 9};
        Module1::CrossProduct(t.a[0], t.a[1], t.a[2], t.b[0], t.b[1], t.b[2], c[0], c[1], c[2], t.length);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(c[k], t.c[k]) << "length " << t.length << " k " << k;
    }
    // An overflow stops where it happens: cx is written, cy would overflow, cz keeps its value.
    float cx = 7, cy = 7, cz = 7;
    // cy needs 1e30 * 1e30 = 1e60, while a float ends near 3.4e38.
    Module1::CrossProduct(0, 0, 1e30f, 1e30f, 0, 0, cx, cy, cz, 0);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 7);
    EXPECT_EQ(cz, 7);
}

// A grid of rows 0..n-1 whose cells read "r<row>c<col>".
MemoryGrid NumberedGrid(int rows, int cols, int current) {
    MemoryGrid g(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.SetTextMatrix(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
    // InsertGridRow and DeleteGridRow take no row argument; deletion works on the current row set
    // here, counted from 0.
    g.SetRow(current);
    return g;
}
// Reads from row 0 to the last, so comparing the result checks the number of rows as well as their
// order.
std::vector<std::string> Column(const GridTarget& g, int col) {
    std::vector<std::string> v;
    for (int r = 0; r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, col));
    return v;
}

TEST(Module1Grid, InsertAppendsAnEmptyCurrentRow) {
    MemoryGrid g = NumberedGrid(5, 3, 2);
    // The current row is 2, yet the new row goes to the end and becomes current.
    Module1::InsertGridRow(g);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.Row(), 5);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.TextMatrix(5, c), "");
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"r0c1", "r1c1", "r2c1", "r3c1", "r4c1", ""}));
}

TEST(Module1Grid, DeleteAsksWhenToldAndMovesRowsUp) {
    ScriptedPrompt prompt;
    {  // ask 0: no question
        MemoryGrid g = NumberedGrid(4, 2, 1);
        std::string text;
        EXPECT_TRUE(Module1::DeleteGridRow(g, 0, text, 0, false));
        EXPECT_TRUE(prompt.messages.empty());
        EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"r0c0", "r2c0", "r3c0"}));
        EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"r0c1", "r2c1", "r3c1"}));
    }
    {  // ask 1, answer No: the text comes from the given column, nothing changes
        prompt.Answer(MsgResult::No);
        MemoryGrid g = NumberedGrid(4, 2, 2);
        std::string text;
        // The text is empty on entry, so it is filled from column 1 of current row 2, and it stays
        // filled after the answer No.
        EXPECT_FALSE(Module1::DeleteGridRow(g, 1, text, 1, true));
        EXPECT_EQ(text, "r2c1");
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Are you sure you want to delete - r2c1");
        EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(g.Rows(), 4);
        EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"r0c0", "r1c0", "r2c0", "r3c0"}));
    }
    {  // ask -9999 counts as 1; a given text is used as it is
        prompt.Clear();
        prompt.Answer(MsgResult::Yes);
        MemoryGrid g = NumberedGrid(3, 1, 0);
        std::string text = "FRONT ARM";
        EXPECT_TRUE(Module1::DeleteGridRow(g, 0, text, kKeep, false));
        EXPECT_EQ(prompt.Last(), "Are you sure you want to delete - FRONT ARM");
        EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"r1c0", "r2c0"}));
    }
}

TEST(Module1Grid, DeleteWithTwinTakesTheFollowingRowAndKeepsHiddenRowsHidden) {
    MemoryGrid g = NumberedGrid(10, 1, 4);
    // Height 0 is what hides a row, so the height has to travel with the row's text.
    g.SetRowHeight(7, 0);
    std::string text;
    // Rows 4 and 5 go together, leaving 8 of 10 rows.
    EXPECT_TRUE(Module1::DeleteGridRow(g, 0, text, 0, true));
    EXPECT_EQ(g.Rows(), 8);
    EXPECT_EQ(Column(g, 0),
              (std::vector<std::string>{"r0c0", "r1c0", "r2c0", "r3c0", "r6c0", "r7c0", "r8c0", "r9c0"}));
    EXPECT_EQ(g.RowHeight(5), 0);  // "r7" moved up two rows with its height
    // Position 7 now holds "r9", which must not inherit the height 0 that stood there before.
    EXPECT_NE(g.RowHeight(7), 0);

    // On the last row there is no twin: only that row goes, not the one above it.
    MemoryGrid last = NumberedGrid(3, 1, 2);
    EXPECT_TRUE(Module1::DeleteGridRow(last, 0, text, 0, true));
    EXPECT_EQ(Column(last, 0), (std::vector<std::string>{"r0c0", "r1c0"}));
}

TEST(Module1Grid, DeleteFailuresChangeNothing) {
    ScriptedPrompt prompt;
    MemoryGrid g = NumberedGrid(3, 2, 1);
    std::string text;
    // The grid has columns 0 and 1 only. The throw comes before the question is asked and before
    // any row is removed.
    EXPECT_THROW(Module1::DeleteGridRow(g, 5, text, 1, false), KvError);  // column outside the grid
    EXPECT_EQ(g.Rows(), 3);
    MemoryGrid empty(0, 2);
    EXPECT_THROW(Module1::DeleteGridRow(empty, 0, text, 0, false), KvError);
    EXPECT_EQ(empty.Rows(), 0);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST(Module1Pause, WaitsAtLeastTheGivenSeconds) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    // Zero and negative times return at once instead of waiting.
    Module1::Pause(0);
    Module1::Pause(-3);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    ScriptedPrompt prompt;
    start = Clock::now();
    Module1::Pause(1);
    EXPECT_GE(Clock::now() - start, std::chrono::seconds(1));
    // The windows are let through all along (the splash window paints meanwhile).
    EXPECT_GE(prompt.doEventsCalls, 10);
}

}  // namespace
