// The graphic-element editor: listing, showing, Apply's append and update roads with the
// mirror twins, Add, Delete and OK.
#include <gtest/gtest.h>

#include "app/modCreateDelete.h"
#include "tests/graphics/GraphicsFixture.h"

namespace {

// Works the editor as a user would, by filling its panel and calling its button handlers, and then
// reads the global Graphics table and the list rows. A symmetric element is two neighbouring
// records, the second named with "(SYM)" and tied to the mirrored points, while the list shows one
// row for the pair. Row numbers and table indices therefore drift apart, and a row's key carries
// the table index. A typical test puts records into the table, loads the editor, applies or
// deletes, and compares the records that result.
class EditorTest : public GraphicsTest {
protected:
    // Writes to the table behind the editor's back: no twin is made and the rows are not rebuilt.
    // Call it before Form_Load, or follow it with FillListView, and put the "(SYM)" record
    // yourself where one is wanted.
    static void Put(const GraphicRecord& g) {
        modCreateDelete::CreateGraphicsStatement(g.Point1, g.Point2, g.Param1, g.Param2, g.Param3, g.GraphicType,
                                                 g.Color, g.Alpha, g.Name, kKeep);
    }
    // Joins key and text, as in "K3 Bush", so one comparison covers the order of the rows, the
    // table index behind each and the twins left out.
    std::vector<std::string> rowKeys() const {
        std::vector<std::string> v;
        for (const auto& r : ed.Rows) v.push_back(r.key + " " + r.text);
        return v;
    }
    GraphicsEditor ed;
    P& p = ed.Panel;
};

// Uses EXPECT throughout, so one run reports each field that differs. The wanted name is added to
// the messages because several records are compared in a test.
void ExpectRecord(const GraphicRecord& got, const GraphicRecord& want) {
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_EQ(got.Point1, want.Point1) << want.Name;
    EXPECT_EQ(got.Point2, want.Point2) << want.Name;
    EXPECT_EQ(got.Param1, want.Param1) << want.Name;
    EXPECT_EQ(got.Param2, want.Param2) << want.Name;
    EXPECT_EQ(got.Param3, want.Param3) << want.Name;
    EXPECT_EQ(got.GraphicType, want.GraphicType) << want.Name;
    EXPECT_EQ(got.Color, want.Color) << want.Name;
    EXPECT_EQ(got.Alpha, want.Alpha) << want.Name;
}

// Param3 has two meanings. For kinds 1 and 2 it is a size and the twin repeats it; for kinds with
// an orientation point it is that point's number and must be mirrored, so PIVOT gives -101 in the
// element and -601 in the twin.
TEST_F(EditorTest, AppendWritesTheElementAndItsMirroredTwin) {
    struct Case {
        int kind;
        std::array<std::string, 3> params;
        std::string orientation;
        float param3, twinParam3, alpha;
    } cases[] = {
        {1, {"640", "406", "215"}, "", 215, 215, 0.5f},  // the kind named "Tire" is half transparent
        {2, {"110", "13", "6"}, "", 6, 6, 1.0f},
        {4, {"20", "60", ""}, "PIVOT", -101, -601, 1.0f},
        {10, {"", "", ""}, "LBJ", 101, 4101, 1.0f},
        {13, {"20", "60", ""}, "UBJ", 102, 4102, 1.0f},
        {13, {"20", "60", ""}, "", 0, 0, 1.0f},  // no orientation point: 0
        {18, {"50", "30", ""}, "PIVOT", -101, -601, 1.0f},
    };
    ed.Form_Load();
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        ModelChanged = false;
        // Add and Delete stay disabled from here until Apply has stored the new element.
        ed.cmdAddGraphicElement_Click();
        EXPECT_FALSE(ed.AddEnabled || ed.DeleteEnabled);
        Fields f;
        f.comment = "Element " + std::to_string(c.kind);
        f.kind = c.kind;
        f.params = c.params;
        f.orientation = c.orientation;
        Enter(ed, f);
        const int rows = static_cast<int>(ed.Rows.size());
        ed.cmdApply_Click();
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        // The append adds two records, the element and then its twin, so the element is the last
        // but one. The first case leaves two records and m is 1; the second leaves four and m is
        // 3.
        const int m = Graphics.Count() - 1;
        // A box left empty is stored as 0, which is what kind 10 does with both sizes.
        const float v1 = f.params[0].empty() ? 0 : std::stof(f.params[0]);
        const float v2 = f.params[1].empty() ? 0 : std::stof(f.params[1]);
        ExpectRecord(Graphics[m], MakeGraphic(101, 102, v1, v2, c.param3, c.kind, 2, c.alpha, f.comment));
        ExpectRecord(Graphics[m + 1], MakeGraphic(4101, 4102, v1, v2, c.twinParam3, c.kind, 2, c.alpha, f.comment + "(SYM)"));
        // Two records give one new row. In the second case the key is "K3", the table index, while
        // the selected row is 2.
        ASSERT_EQ(static_cast<int>(ed.Rows.size()), rows + 1);
        EXPECT_EQ(ed.Rows.back().key, "K" + std::to_string(m));
        EXPECT_EQ(ed.SelectedRow, rows + 1);
        EXPECT_EQ(ed.CurrentGraphic, m);
        EXPECT_FALSE(ed.AddingGraphic);
        EXPECT_FALSE(ed.ApplyEnabled);
        EXPECT_TRUE(ed.AddEnabled && ed.DeleteEnabled);
        EXPECT_TRUE(ModelChanged);
    }
}

TEST_F(EditorTest, NonSymmetricElementsAndSpheresHaveNoTwinOrSecondPoint) {
    AddRemoveEnabled = false;  // an empty list takes the first element even without Add
    ed.Form_Load();
    EXPECT_FALSE(ed.AddEnabled);
    Fields f;
    f.comment = "Rack";
    f.nonSymmetric = true;
    Enter(ed, f);
    ed.cmdApply_Click();
    ASSERT_EQ(Graphics.Count(), 1) << Table();
    EXPECT_EQ(ed.Rows.size(), 1u);
    EXPECT_FALSE(ed.AddEnabled);
    EXPECT_TRUE(p.NonSymmetric);  // the last record of the table shows ticked

    ed.cmdAddGraphicElement_Click();
    f = Fields();
    f.comment = "Ball";
    f.kind = 6;
    f.params = {"40", "", ""};
    Enter(ed, f);
    ed.cmdApply_Click();
    // The rack is record 1 without a twin; the ball and its twin are records 2 and 3. A sphere
    // stores 0 as its second point, and the twin keeps that 0 instead of a mirrored number.
    ASSERT_EQ(Graphics.Count(), 3) << Table();
    ExpectRecord(Graphics[2], MakeGraphic(101, 0, 40, 0, 0, 6, 2, 1.0f, "Ball"));
    ExpectRecord(Graphics[3], MakeGraphic(4101, 0, 40, 0, 0, 6, 2, 1.0f, "Ball(SYM)"));

    // Shown again, the rack (followed by another element, not by a twin) is ticked.
    ed.lvwGraphics_ItemClick(1);
    EXPECT_TRUE(p.NonSymmetric);
    ed.lvwGraphics_ItemClick(2);
    EXPECT_FALSE(p.NonSymmetric);
    EXPECT_FALSE(p.Point2Enabled);
}

// For these kinds box 2 is not used, yet the record still carries a second diameter, which has to
// equal the first.
TEST_F(EditorTest, OneDiameterKindsCopyTheFirstBoxIntoTheSecond) {
    ed.Form_Load();
    for (int kind : {12, 14, 15, 16}) {
        SCOPED_TRACE(kind);
        ed.cmdAddGraphicElement_Click();
        Fields f;
        f.kind = kind;
        f.params = {"40", "25", "70"};
        Enter(ed, f);
        // Enter skips disabled boxes, so the stray text is set directly, and after the kind was
        // chosen, because choosing a kind empties the boxes it does not use.
        p.SetText(P::kParam2, "25");  // whatever the unused box held
        ed.cmdApply_Click();
        const GraphicRecord& g = Graphics[Graphics.Count() - 1];
        EXPECT_EQ(g.Param1, 40.0f);
        EXPECT_EQ(g.Param2, 40.0f);
    }
    // A millimetre box as the format left it is stored as its number.
    ed.cmdAddGraphicElement_Click();
    Enter(ed, Fields());
    p.SetText(P::kParam1, "1500");
    // Leaving the box inserts the thousands separator. Apply has to read the number through it: a
    // plain std::stof would stop at the comma and store 1.
    p.LeaveParameter(1);
    EXPECT_EQ(p.Text(P::kParam1), "1,500");
    ed.cmdApply_Click();
    EXPECT_EQ(Graphics[Graphics.Count() - 1].Param1, 1500.0f);
}

// Twins are told apart by name, not by position alone: the record after Bush is Link, a different
// element, and must survive whatever is applied to Bush.
TEST_F(EditorTest, UpdateOverwritesOnlyTheElementsOwnTwin) {
    Put(MakeGraphic(101, 102, 40, 40, 0, 3, 1, 1, "Arm"));
    Put(MakeGraphic(4101, 4102, 40, 40, 0, 3, 1, 1, "Arm(SYM)"));
    Put(MakeGraphic(-101, 0, 50, 0, 0, 6, 1, 1, "Bush"));  // no twin
    Put(MakeGraphic(102, 101, 20, 20, 0, 3, 3, 1, "Link"));
    Put(MakeGraphic(4102, 4101, 20, 20, 0, 3, 3, 1, "Link(SYM)"));
    ed.Form_Load();
    ASSERT_EQ(rowKeys(), (std::vector<std::string>{"K1 Arm", "K3 Bush", "K4 Link"}));

    // Renamed and made a tire: the twin follows by the stored name.
    EXPECT_FALSE(p.NonSymmetric);
    p.SetText(P::kComment, "Wheel");
    // List positions count from 0 and kinds from 1, so position 0 is kind 1, "Tire", and position
    // 2 further down is kind 3. Box 3 comes into use with the tire, so its value is entered after
    // this choice.
    p.Kinds.SetListIndex(0);
    p.SetText(P::kParam3, "215");
    ModelChanged = false;
    ed.cmdApply_Click();
    ASSERT_EQ(Graphics.Count(), 5) << Table();
    ExpectRecord(Graphics[1], MakeGraphic(101, 102, 40, 40, 215, 1, 1, 0.5f, "Wheel"));
    ExpectRecord(Graphics[2], MakeGraphic(4101, 4102, 40, 40, 215, 1, 1, 0.5f, "Wheel(SYM)"));
    EXPECT_EQ(ed.Rows[0].text, "Wheel");
    EXPECT_TRUE(ModelChanged);
    // Away from "Tire" again: opaque.
    p.Kinds.SetListIndex(2);
    ed.cmdApply_Click();
    EXPECT_EQ(Graphics[1].Alpha, 1.0f);
    EXPECT_EQ(Graphics[2].Alpha, 1.0f);

    // An element shown ticked, because the next record is another element, gets its twin
    // inserted when the box is cleared; the other element is kept.
    ed.lvwGraphics_ItemClick(2);
    EXPECT_TRUE(p.NonSymmetric);
    // Clearing the tick makes Apply insert the twin directly behind its element. Bush stays at 3,
    // its twin becomes 4, and Link moves from 4 to 5.
    p.NonSymmetric = false;
    ed.cmdApply_Click();
    ASSERT_EQ(Graphics.Count(), 6) << Table();
    ExpectRecord(Graphics[3], MakeGraphic(-101, 0, 50, 0, 0, 6, 1, 1, "Bush"));
    ExpectRecord(Graphics[4], MakeGraphic(-601, 0, 50, 0, 0, 6, 1, 1, "Bush(SYM)"));
    ExpectRecord(Graphics[5], MakeGraphic(102, 101, 20, 20, 0, 3, 3, 1, "Link"));
    EXPECT_EQ(rowKeys(), (std::vector<std::string>{"K1 Wheel", "K3 Bush", "K5 Link"}));
    EXPECT_EQ(ed.SelectedRow, 2);
    // Row 3 has to lead to record 5 now. With the key from before the insertion it would open
    // record 4, the twin of Bush.
    ed.lvwGraphics_ItemClick(3);
    EXPECT_EQ(ed.CurrentGraphic, 5);
    EXPECT_EQ(p.Text(P::kComment), "Link");

    // The last record of the table: its twin is appended.
    Put(MakeGraphic(-101, -101, 1, 1, 0, 3, 1, 1, "Last"));
    // The new record is number 7 but row 4, since Wheel, Bush and Link each take one row together
    // with their twins.
    ed.FillListView();
    ed.lvwGraphics_ItemClick(4);
    EXPECT_TRUE(p.NonSymmetric);
    p.NonSymmetric = false;
    ed.cmdApply_Click();
    ASSERT_EQ(Graphics.Count(), 8) << Table();
    EXPECT_EQ(Graphics[8].Name, "Last(SYM)");
    EXPECT_EQ(Graphics[8].Point2, -601);
}

TEST_F(EditorTest, DeleteRemovesTheElementAndItsTwinByTheStoredName) {
    Put(MakeGraphic(101, 102, 40, 40, 0, 3, 1, 1, "Arm"));
    Put(MakeGraphic(4101, 4102, 40, 40, 0, 3, 1, 1, "Arm(SYM)"));
    Put(MakeGraphic(102, 101, 20, 20, 0, 3, 3, 1, "Link"));
    Put(MakeGraphic(4102, 4101, 20, 20, 0, 3, 3, 1, "Link(SYM)"));
    ed.Form_Load();
    // The comment edited but not applied: the twin goes all the same.
    p.SetText(P::kComment, "Renamed");
    ed.cmdDeleteGraphicElement_Click();
    ASSERT_EQ(Graphics.Count(), 2) << Table();
    EXPECT_EQ(Graphics[1].Name, "Link");
    EXPECT_EQ(Graphics[2].Name, "Link(SYM)");
    // Link was record 3 and becomes record 1, so the row is keyed afresh and its element is shown
    // in place of the deleted one.
    EXPECT_EQ(rowKeys(), std::vector<std::string>{"K1 Link"});
    EXPECT_EQ(p.Text(P::kComment), "Link");
    EXPECT_TRUE(ModelChanged);  // a deletion is a change to save

    ed.cmdDeleteGraphicElement_Click();
    EXPECT_EQ(Graphics.Count(), 0);
    EXPECT_TRUE(ed.Rows.empty());
    EXPECT_EQ(p.Text(P::kComment), "");
    EXPECT_EQ(p.Kinds.ListIndex(), -1);
    EXPECT_EQ(p.Point1.ListIndex(), -1);
    ed.cmdDeleteGraphicElement_Click();  // nothing left: nothing happens
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

// None of the records has a twin, so row r + 1 shows case r. The faults lie just outside the
// model: kind 22 where the list has 21, colour 4 where there are three materials, and 1, which is
// a body's number and not a point's. A colour of 0 means none and is not marked.
TEST_F(EditorTest, ShowingAStoredElementMarksWhatItNamesThatDoesNotExist) {
    struct Case {
        const char* what;
        GraphicRecord g;
        std::vector<P::Control> red;
    } cases[] = {
        {"complete", MakeGraphic(101, 102, 12.5f, 1500, 0, 3, 2, 1, "A"), {}},
        {"point 1 missing", MakeGraphic(150, 102, 1, 1, 0, 3, 2, 1, "B"), {P::kPoint1}},
        {"body number as point", MakeGraphic(1, 102, 1, 1, 0, 3, 2, 1, "C"), {P::kPoint1}},
        {"point 2 missing", MakeGraphic(101, 199, 1, 1, 0, 3, 2, 1, "D"), {P::kPoint2}},
        {"no point 2 for a rod", MakeGraphic(101, 0, 1, 1, 0, 3, 2, 1, "E"), {P::kPoint2}},
        {"sphere", MakeGraphic(101, 0, 40, 0, 0, 6, 2, 1, "F"), {}},
        {"orientation missing", MakeGraphic(101, 102, 1, 1, 555, 4, 2, 1, "G"), {P::kOrientation}},
        {"optional orientation", MakeGraphic(101, 102, 1, 1, 0, 13, 2, 1, "H"), {}},
        {"kind beyond the list", MakeGraphic(101, 102, 1, 1, 0, 22, 2, 1, "I"), {P::kKind}},
        {"colour beyond the library", MakeGraphic(101, 102, 1, 1, 0, 3, 4, 1, "J"), {P::kColor}},
        {"no colour", MakeGraphic(101, 102, 1, 1, 0, 3, 0, 1, "K"), {}},
    };
    for (const Case& c : cases) Put(c.g);
    ed.Form_Load();
    ASSERT_EQ(ed.Rows.size(), std::size(cases));
    for (size_t r = 0; r < std::size(cases); ++r) {
        const Case& c = cases[r];
        SCOPED_TRACE(c.what);
        // Wipes the marks of the row before, so that a red control can only come from this click.
        p.Paints.fill(Paint::Normal);
        ed.lvwGraphics_ItemClick(static_cast<int>(r) + 1);
        // Choosing a kind enables Apply, and showing a record must not leave it enabled, because
        // nothing has been edited yet.
        EXPECT_FALSE(ed.ApplyEnabled);
        for (int k = 0; k < P::kControls; ++k) {
            const bool red = std::find(c.red.begin(), c.red.end(), k) != c.red.end();
            EXPECT_EQ(p.Paints[k] == Paint::Missing, red) << "control " << k;
            if (red && k != P::kComment) {
                // Indexed by control number, so the order has to follow P::Control. There are no
                // entries for the parameter boxes; a case that marks one of those red needs a
                // change here first.
                const PanelList* lists[] = {nullptr, &p.Kinds, &p.Point1, &p.Point2, &p.Orientation, &p.Colors};
                EXPECT_EQ(lists[k]->ListIndex(), -1) << "a red list shows no choice";
            }
        }
        EXPECT_EQ(p.Text(P::kComment), c.g.Name);
    }
    ed.lvwGraphics_ItemClick(1);
    EXPECT_EQ(p.Text(P::kParam1), "12.5");
    // Showing a record writes the plain number. The separator, as in "1,500", appears when the box
    // is left.
    EXPECT_EQ(p.Text(P::kParam2), "1500");
    EXPECT_EQ(p.Point2.ItemData(p.Point2.ListIndex()), 102);
    ed.lvwGraphics_ItemClick(7);
    EXPECT_EQ(p.Orientation.ListIndex(), -1);
    EXPECT_EQ(p.OrientationCaption, "Orientation Point");
}

// The result of cmdOK_Click says whether the window may close. OK applies the shown element first,
// so a failed entry check returns false and leaves ModelChanged as it was.
TEST_F(EditorTest, OkAppliesTheShownElementAndAnEmptyListClosesAtOnce) {
    ed.Form_Load();
    EXPECT_TRUE(ed.cmdOK_Click());
    EXPECT_EQ(Graphics.Count(), 0);
    EXPECT_FALSE(ModelChanged);

    Put(MakeGraphic(101, 102, 40, 40, 0, 3, 1, 1, "Arm"));
    ed.Form_Load();
    p.Colors.SetListIndex(-1);
    EXPECT_FALSE(ed.cmdOK_Click());  // the check failed: the window stays
    EXPECT_EQ(prompt.Last(), std::string(P::kRequiredMessage) + "\r\n\r\nA colour is required in Color.");
    EXPECT_FALSE(ModelChanged);
    p.Colors.SetListIndex(0);
    EXPECT_TRUE(ed.cmdOK_Click());
    EXPECT_TRUE(ModelChanged);  // also when nothing was edited
    ASSERT_EQ(Graphics.Count(), 1);  // the last record shows ticked: no twin is made
    ExpectRecord(Graphics[1], MakeGraphic(101, 102, 40, 40, 0, 3, 1, 1, "Arm"));
}

// 18 rows fit and 19 do not. The column is 3255 - 335 = 2920 wide with 19 rows and 3255 - 90 =
// 3165 with 18.
TEST_F(EditorTest, TheColumnLeavesRoomForAScrollBarOnceTheRowsDoNotFit) {
    for (int i = 1; i <= 19; ++i) Put(MakeGraphic(101, 102, 1, 1, 0, 3, 1, 1, "E" + std::to_string(i)));
    ed.Form_Load();
    ed.SetListWidth(GraphicsEditor::kDesignListWidth);
    EXPECT_EQ(ed.ColumnWidth(), 3255 - 335);
    modCreateDelete::DeleteGraphicsStatement(19);
    // The list width is not set again, so rebuilding the rows must itself work out the column
    // anew.
    ed.FillListView();
    EXPECT_EQ(ed.Rows.size(), 18u);
    EXPECT_EQ(ed.ColumnWidth(), 3255 - 90);
}

// A click during adding fills the panel from the chosen element, which then serves as a pattern.
// Apply still appends, so Arm keeps its record and name.
TEST_F(EditorTest, ChoosingARowWhileAddingKeepsAdding) {
    Put(MakeGraphic(101, 102, 40, 40, 0, 3, 1, 1, "Arm"));
    ed.Form_Load();
    ed.cmdAddGraphicElement_Click();
    EXPECT_EQ(p.Text(P::kParam1), "0");
    EXPECT_TRUE(ed.FocusComment);
    ed.lvwGraphics_ItemClick(1);
    EXPECT_TRUE(ed.AddingGraphic);
    p.SetText(P::kComment, "Copy");
    // Arm is the last record and has no twin, so showing it ticked this box. Unless it is cleared,
    // the copy would get no twin either.
    p.NonSymmetric = false;
    ed.cmdApply_Click();
    ASSERT_EQ(Graphics.Count(), 3) << Table();
    EXPECT_EQ(Graphics[1].Name, "Arm");
    EXPECT_EQ(Graphics[2].Name, "Copy");
    EXPECT_EQ(Graphics[3].Name, "Copy(SYM)");
    // A comment ending in "(SYM)" hides the element at the next rebuild of the list.
    p.SetText(P::kComment, "Odd(SYM)");
    // Adding has ended, so this renames record 2. Both it and its twin now end in "(SYM)", and the
    // rebuilt list keeps Arm alone.
    ed.cmdApply_Click();
    ed.FillListView();
    EXPECT_EQ(ed.Rows.size(), 1u);
}

}  // namespace
