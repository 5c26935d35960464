// The entry panel of the graphic-element editor: configuration by kind, display formats and
// the entry check.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/graphics/GraphicsFixture.h"

namespace {

// Tests the entry panel through a loaded editor whose element table is empty, so the lists are
// filled but nothing is chosen. Choosing a kind decides which boxes, units and point lists are in
// use; leaving a parameter box formats its text; and CheckEntries then tests the entries, paints
// what is missing and prompts. The tests follow that order, because what a kind switches off is
// skipped by the fixture's Enter. The paints persist between steps, so a test that looks for new
// marks resets them first.
class PanelTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ed.Form_Load();
    }
    GraphicsEditor ed;
    P& p = ed.Panel;
};

// The cases share one panel, so each also checks that the settings of the kind before are undone:
// kind 10 switches the three boxes off, and kind 12 has to bring the first one back.
TEST_F(PanelTest, KindConfigurationFollowsTheCatalogue) {
    struct Case {
        int kind;
        std::array<bool, 3> used;
        std::array<bool, 3> unitShown;
        bool point2;
        const char* orientation;  // nullptr: the orientation choice is disabled
    } cases[] = {
        {1, {1, 1, 1}, {1, 1, 1}, true, nullptr},  {2, {1, 1, 1}, {1, 1, 0}, true, nullptr},
        {3, {1, 1, 0}, {1, 1, 0}, true, nullptr},  {4, {1, 1, 0}, {1, 1, 0}, true, "Orientation Point"},
        {6, {1, 0, 0}, {1, 0, 0}, false, nullptr}, {10, {0, 0, 0}, {0, 0, 0}, true, "Point 3"},
        {12, {1, 0, 0}, {1, 0, 0}, true, nullptr}, {13, {1, 1, 0}, {1, 1, 0}, true, "Orientation Point"},
        {15, {1, 0, 1}, {1, 0, 1}, true, nullptr}, {18, {1, 1, 0}, {1, 1, 0}, true, "Orientation Point"},
        {19, {1, 1, 1}, {1, 1, 1}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // The text goes into boxes in use or not, so that after the change a "7" that was kept can
        // be told from one that was emptied.
        for (int k = 0; k < 3; ++k) p.SetText(static_cast<P::Control>(P::kParam1 + k), "7");
        // Cleared so that finding it set proves that choosing the kind raised it.
        ed.ApplyEnabled = false;
        p.Kinds.SetListIndex(c.kind - 1);
        EXPECT_TRUE(ed.ApplyEnabled);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p.ParamEnabled[k], c.used[k]) << "box " << k + 1;
            EXPECT_EQ(!p.ParamCaption[k].empty(), c.used[k]) << "caption " << k + 1;
            EXPECT_EQ(p.UnitVisible[k], c.unitShown[k]) << "unit " << k + 1;
            EXPECT_EQ(p.Paints[P::kParam1 + k], c.used[k] ? Paint::Normal : Paint::Unused);
            // A used box keeps what it held; an unused one is emptied.
            EXPECT_EQ(p.Text(static_cast<P::Control>(P::kParam1 + k)), c.used[k] ? "7" : "");
        }
        EXPECT_EQ(p.Point2Enabled, c.point2);
        EXPECT_EQ(p.OrientationEnabled, c.orientation != nullptr);
        EXPECT_EQ(p.OrientationCaption, c.orientation ? c.orientation : "");
    }
    p.Kinds.SetListIndex(2);
    EXPECT_EQ(p.ParamCaption[0], "Diameter 1");
    // Kind 2 hides the third unit label but leaves its enabled state alone.
    p.Kinds.SetListIndex(1);
    EXPECT_TRUE(p.ParamEnabled[2]);
    EXPECT_FALSE(p.UnitVisible[2]);
    EXPECT_EQ(p.UnitLabel, "mm");
}

TEST_F(PanelTest, ChangingTheKindKeepsOrClearsTheChoicesItNoLongerUses) {
    Choose(p.Point1, "LBJ");
    Choose(p.Point2, "UBJ");
    p.Kinds.SetListIndex(5);  // the sphere has no second point
    EXPECT_EQ(p.Point2.ListIndex(), -1);
    EXPECT_FALSE(p.Point2Enabled);
    p.Kinds.SetListIndex(2);  // re-enabled without a choice
    EXPECT_TRUE(p.Point2Enabled);
    EXPECT_EQ(p.Point2.ListIndex(), -1);
    EXPECT_EQ(p.Point1.ItemData(p.Point1.ListIndex()), 101);

    // Position 9 is kind 10 and position 3 is kind 4. Both use the orientation list, so the chosen
    // PIVOT carries over and just the caption changes; kind 3 does not use the list and drops the
    // choice.
    p.Kinds.SetListIndex(9);
    Choose(p.Orientation, "PIVOT");
    EXPECT_EQ(p.OrientationCaption, "Point 3");
    p.Kinds.SetListIndex(3);
    EXPECT_EQ(p.OrientationCaption, "Orientation Point");
    EXPECT_EQ(p.Orientation.ItemData(p.Orientation.ListIndex()), -101);  // the choice stays
    p.Kinds.SetListIndex(2);
    EXPECT_EQ(p.OrientationCaption, "");
    EXPECT_EQ(p.Orientation.ListIndex(), -1);

    // A kind with only "Param1" leaves boxes 2 and 3 off and empty; a kind that uses them
    // enables them empty.
    p.SetText(P::kParam2, "25");
    // The "25" must not come back later: the sphere empties box 2, and the tire chosen next finds
    // it enabled but blank.
    p.Kinds.SetListIndex(5);
    EXPECT_EQ(p.Text(P::kParam2), "");
    EXPECT_FALSE(p.UnitVisible[1] || p.UnitVisible[2]);
    p.Kinds.SetListIndex(0);
    EXPECT_TRUE(p.ParamEnabled[1] && p.ParamEnabled[2]);
    EXPECT_EQ(p.Text(P::kParam2) + p.Text(P::kParam3), "");

    // No kind: the captions go, the boxes stay as they were.
    p.Kinds.SetListIndex(-1);
    EXPECT_EQ(p.ParamCaption[0] + p.ParamCaption[1] + p.ParamCaption[2], "");
    EXPECT_TRUE(p.ParamEnabled[2]);
}

TEST_F(PanelTest, LeavingAParameterBoxFormatsItInTheModelsUnit) {
    struct Case {
        const char* unit;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"mm", "1500.4", "1,500"}, {"MM", "1234.6", "1,235"},   {"cm", "0", "0"},
        {"m", "0.4", "0"},         {"mm", "-0.4", "0"},         {"mm", "-0", "0"},
        {"mm", "1,500", "1,500"},  {"mm", "-2500", "-2,500"},   {"in", "-0.001", ".00"},
        {"in", "2", "2.00"},       {"ft", "1234.5", "1,234.50"}, {"IN", "0.5", ".50"},
        {"mm", "12abc", "12abc"},  {"deg", "1500.4", "1500.4"},
    };
    // Kind 1 uses box 2, the one the cases type into.
    p.Kinds.SetListIndex(0);
    for (const Case& c : cases) {
        p.UnitLabel = c.unit;
        p.SetText(P::kParam2, c.typed);
        p.LeaveParameter(2);
        EXPECT_EQ(p.Text(P::kParam2), c.shown) << c.unit << " " << c.typed;
    }
}

TEST_F(PanelTest, EntryCheckPaintsWhatIsMissing) {
    struct Case {
        const char* what;
        Fields fields;
        std::vector<P::Control> red;
        const char* named;  // the line that names the missing entry's box
    };
    // Starts from a complete set of entries and changes what the case is about, so each case shows
    // just its departure from a valid panel and new fields need no edits here.
    auto with = [](auto change) {
        Fields f;
        change(f);
        return f;
    };
    // Blanks are judged differently by control: a comment of blanks is missing, while a blank in a
    // parameter box passes as text. A body heading or the closing blank entry is a choice in the
    // list but not a point. Kinds 4 and 10 demand the orientation point; kinds 13 and 18 accept
    // none.
    const Case cases[] = {
        {"complete", Fields(), {}, ""},
        {"comment of blanks", with([](Fields& f) { f.comment = "   "; }), {P::kComment}, "A comment is required in Graphic Comment."},
        {"no colour", with([](Fields& f) { f.color = 0; }), {P::kColor}, "A colour is required in Color."},
        {"no kind", with([](Fields& f) { f.kind = 0; }), {P::kKind}, "A kind is required in Graphic Element Type."},
        {"no point 2", with([](Fields& f) { f.point2 = ""; }), {P::kPoint2}, "A point is required in Point 2."},
        {"blank point 2", with([](Fields& f) { f.point2 = "(blank)"; }), {P::kPoint2}, "A point is required in Point 2."},
        {"body heading as point 1", with([](Fields& f) { f.point1 = "ARM"; }), {P::kPoint1},
         "A point is required in Point 1."},
        {"body heading as point 2", with([](Fields& f) { f.point2 = "Ground"; }), {P::kPoint2},
         "A point is required in Point 2."},
        {"empty parameter", with([](Fields& f) { f.params[1] = ""; }), {P::kParam2}, "A number is required in Diameter 2."},
        {"blanks count as text", with([](Fields& f) { f.params[1] = " "; }), {}, ""},
        {"unused box not tested", with([](Fields& f) { f.kind = 6; f.params = {"40", "", ""}; }), {}, ""},
        {"pin without orientation", with([](Fields& f) { f.kind = 4; }), {P::kOrientation},
         "A point is required in Orientation Point."},
        {"kind 10 without point 3", with([](Fields& f) { f.kind = 10; }), {P::kOrientation}, "A point is required in Point 3."},
        {"pin oriented by a heading", with([](Fields& f) { f.kind = 4; f.orientation = "ARM"; }),
         {P::kOrientation}, "A point is required in Orientation Point."},
        {"pin with orientation", with([](Fields& f) { f.kind = 4; f.orientation = "PIVOT"; }), {}, ""},
        {"kind 13 without orientation", with([](Fields& f) { f.kind = 13; }), {}, ""},
        {"kind 18 without orientation", with([](Fields& f) { f.kind = 18; }), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.Clear();
        // Enter leaves disabled controls alone, so without this an entry from the case before
        // could stay and hide a missing one.
        p.ClearEntries();
        p.Paints.fill(Paint::Normal);
        Enter(ed, c.fields);
        EXPECT_EQ(p.CheckEntries(), c.red.empty());
        for (int k = 0; k < P::kControls; ++k) {
            const bool red = std::find(c.red.begin(), c.red.end(), k) != c.red.end();
            EXPECT_EQ(p.Paints[k] == Paint::Missing, red) << "control " << k;
        }
        // The prompt must hold exactly one message: the general text, an empty line and the line
        // naming the box. The closing line break is added by prompt.All.
        if (c.red.empty()) EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
        else EXPECT_EQ(prompt.All(), std::string(P::kRequiredMessage) + "\r\n\r\n" + c.named + "\n");
    }
}

TEST_F(PanelTest, OnlyTheKindNamedSphereExemptsPoint2) {
    Fields f;
    f.kind = 6;
    f.params = {"40", "", ""};
    Enter(ed, f);
    EXPECT_TRUE(p.CheckEntries());
    // The exemption hangs on the exact catalogue text, not on kind number 6. The text is swapped
    // after the choice, so no kind change runs and Point 2 stays disabled and empty; the check
    // nevertheless asks for it now.
    p.Kinds.items[5].text = "sphere";  // a catalogue with the name in lower case
    EXPECT_FALSE(p.CheckEntries());
    EXPECT_EQ(p.Paints[P::kPoint2], Paint::Missing);
}

TEST_F(PanelTest, AChoiceRepaintsItsListAtOnceATypedTextWaitsForTheNextCheck) {
    Fields f;
    f.comment = " ";
    f.point1 = "";
    Enter(ed, f);
    EXPECT_FALSE(p.CheckEntries());
    // Choosing a point clears the mark on that list alone, without a new check. The comment below
    // stays red after typing until CheckEntries runs again.
    Choose(p.Point1, "LBJ");
    EXPECT_EQ(p.Paints[P::kPoint1], Paint::Normal);
    p.SetText(P::kComment, "Rod");
    EXPECT_EQ(p.Paints[P::kComment], Paint::Missing);
    EXPECT_TRUE(p.CheckEntries());
    EXPECT_EQ(p.Paints[P::kComment], Paint::Normal);

    // Typing 0 in a millimetre model keeps the 0 the check then takes; emptying the box does not.
    p.SetText(P::kParam1, "0");
    p.LeaveParameter(1);
    EXPECT_EQ(p.Text(P::kParam1), "0");
    EXPECT_TRUE(p.CheckEntries());
    p.SetText(P::kParam1, "");
    // Leaving an empty box must not turn it into "0", or the check would take a value nobody
    // entered.
    p.LeaveParameter(1);
    EXPECT_FALSE(p.CheckEntries());
    EXPECT_EQ(p.Paints[P::kParam1], Paint::Missing);
}

TEST_F(PanelTest, ListsComeFromTheCatalogueTheModelAndTheMaterials) {
    ASSERT_EQ(p.Kinds.ListCount(), 21);
    EXPECT_EQ(p.Kinds.ItemText(0), "Tire");
    // ItemData carries the kind number, one more than the list position, and that number is what a
    // record stores.
    EXPECT_EQ(p.Kinds.ItemData(20), 21);
    ASSERT_EQ(p.Point1.ListCount(), 11);  // 4 headings, 6 points, the blank
    EXPECT_EQ(p.Point1.ItemText(0), "Ground");
    EXPECT_EQ(p.Point1.ItemText(1), "   (PV) PIVOT");
    EXPECT_EQ(p.Orientation.ItemText(10), " ");
    EXPECT_EQ(p.Colors.ListCount(), 3);
    EXPECT_EQ(p.Colors.ItemText(2), "Red");
    // With no element to show, loading chooses nothing, which EntryOf reports as None.
    EXPECT_EQ(GraphicsPanel::EntryOf(p.Point1), GraphicsPanel::Entry::None);
}

}  // namespace
