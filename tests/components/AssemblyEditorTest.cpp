// The assembly editor's working state: the point boxes, writing assemblies with their mirrored
// twins, deleting, the bump-stop plate, the rack and component-type rules and the dormant
// coordinate page.
#include <cmath>
#include <functional>

#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "editors/components/AssemblyEditor.h"
#include "tests/support/LookupFixture.h"

namespace {

using Box = AssemblyEditor::BoxIndex;

// Drives the assembly editor's handlers directly and checks both the editor's own state and the
// shared model tables they write. SetUp fills the bodies, points and components; a test adds its
// assembly records before Form_Load, or before the list click that shows them. Choose and Enter
// then play the user, cmdApply_Click and cmdDeleteAssembly_Click change the records, and Row and
// AllRows turn those into text to compare. Messages land in prompt, which is given its answer
// before a deletion asks for one. List positions start at 0, while Points and Assemblies are
// numbered from 1.
class AssemblyEditorTest : public ModelTest {
protected:
    // Bodies Ground (-1, twin -6), ARM (1, twin 41), KNUCKLE (2, twin 42); points on them with
    // their mirror twins; a bushing, a spring, a bump stop (P1 + P6 = 30) and a rack.
    void SetUp() override {
        ModelTest::SetUp();
        SymmetryRelationship = 3;
        AddBody(-1, "Ground", -6);
        AddBody(-6, "Ground(SYM)", -1, 0);
        AddBody(1, "ARM", 41);
        AddBody(41, "ARM(SYM)", 1, 0);
        AddBody(2, "KNUCKLE", 42);
        AddBody(42, "KNUCKLE(SYM)", 2, 0);
        // A point's number is its body's number times 100 plus a counter, with the body's sign:
        // -101 is on Ground (-1), 4101 on ARM(SYM) (41). Mirroring swaps the body and keeps the
        // counter, so -101 pairs with -601 and 101 with 4101.
        AddPointAt(-101, "FRAME MOUNT", "FM", 0, 300, 200);
        AddPointAt(-601, "FRAME MOUNT(SYM)", "FM", 0, -300, 200, -101, 3, 0);
        AddPointAt(-102, "STOP TOP", "ST", 0, 0, 100);
        AddPointAt(-103, "STOP BASE", "SB", 0, 0, 0);
        AddPointAt(101, "ARM PIVOT", "AP", 0, 350, 180);
        AddPointAt(4101, "ARM PIVOT(SYM)", "AP", 0, -350, 180, 101, 3, 0);
        AddPointAt(201, "BALL JOINT", "BJ", 0, 700, 150);
        AddPointAt(4201, "BALL JOINT(SYM)", "BJ", 0, -700, 150, 201, 3, 0);
        // This point gets no twin 4202, unlike the other points here. The rack test's message
        // about missing mirrors and the list sizes of 10 and 18 entries depend on that.
        AddPointAt(202, "INNER TIE ROD END", "IT", 150, 350, 200);
        // The stop points lie on the centre plane (Y = 0), so their twins have the same
        // coordinates and differ only in number and name. They are stored hidden (Show 0), which
        // keeps them out of the restricted list.
        AddPointAt(-602, "STOP TOP(SYM)", "ST", 0, 0, 100, -102, 3, 0);
        AddPointAt(-603, "STOP BASE(SYM)", "SB", 0, 0, 0, -103, 3, 0);
        // Comes after the points are in place, so that the numbers marked are those of the
        // finished model. A test that adds points later makes the call again.
        modMCS::MarkUsedNumbers();
        AddComponent(1, kCompBushing, "BUSH", {1000, 1000, 1000, 100, 100, 100});
        AddComponent(2, kCompSpringDamper, "SPRING", {300, 30});
        AddComponent(3, kCompBumpStop, "STOP", {10, 500, 15, 0, 9999, 20});
        AddComponent(4, kCompRack, "RACK", {0, 1e5, 1e6, 1e8, 1e8, 1});
        AddRemoveEnabled = true;
        // Cleared at the end of the set-up, so a test that finds it true knows the editor's own
        // action set it.
        ModelChanged = false;
    }
    void TearDown() override {
        // These are globals that outlive the fixture object, so they are put back here to keep one
        // test's settings from reaching the next.
        AddRemoveEnabled = false;
        ModelChanged = false;
        SymmetryRelationship = 0;
        ModelTest::TearDown();
    }
    static void AddPointAt(int number, const std::string& name, const std::string& letter, double x, double y,
                           double z, int relativePoint = 0, int relativeType = 0, int show = 1) {
        AddPoint(number, name, letter, relativePoint, relativeType, show);
        // AddPoint appends, so the new record is the one at Points.Count(), the table being
        // numbered from 1. The coordinates are filled in afterwards because AddPoint is not given
        // them.
        Points[Points.Count()].X = x;
        Points[Points.Count()].Y = y;
        Points[Points.Count()].Z = z;
    }
    static void AddAssembly(const std::string& name, int comp, int pos, int con, int r1 = 0, int r2 = 0, int show = 1,
                            const std::string& letter = "") {
        // The arguments are narrowed to the record's 16-bit fields. Nothing is checked, which lets
        // tests store records on points or components that do not exist.
        AssemblyRecord a;
        a.Name = name;
        a.Component = static_cast<int16_t>(comp);
        a.Position = static_cast<int16_t>(pos);
        a.Connection = static_cast<int16_t>(con);
        a.Reference1 = static_cast<int16_t>(r1);
        a.Reference2 = static_cast<int16_t>(r2);
        a.Show = static_cast<int16_t>(show);
        a.Letter = letter;
        Assemblies.Append(a);
    }
    static void AddPair(const std::string& name, int comp, int pos, int con, int r1 = 0, int r2 = 0) {
        // Writes the primary and then its twin directly behind it, the order TwinFollows looks
        // for. The twin is hidden and carries the primary's name plus "(SYM)"; for example, -101
        // and 101 become -601 and 4101.
        AddAssembly(name, comp, pos, con, r1, r2, 1);
        AddAssembly(name + "(SYM)", comp, modPoints::SymmetricNumber(pos), modPoints::SymmetricNumber(con),
                    modPoints::SymmetricNumber(r1), modPoints::SymmetricNumber(r2), 0);
    }
    // Picks the first entry whose text matches exactly, so a point needs its three leading spaces
    // and its letter, as in "   (AP) ARM PIVOT". The search uses the list as it is now: a mirror
    // twin is found only while the box holds the full list.
    void Choose(int box, const std::string& text) {
        auto& l = ed.boxes[static_cast<size_t>(box)].list;
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.ItemText(i) == text) {
                ed.ChooseEntry(box, i);
                return;
            }
        // This marks the test as failed but does not stop it; the box keeps its former entry, so
        // later failures in the same test may just follow from this one.
        ADD_FAILURE() << "no entry [" << text << "] in box " << box;
    }
    // Add, then the entries of a new assembly.
    void Enter(const std::string& name, const std::string& component, const std::string& first,
               const std::string& second, const std::string& third = "", const std::string& fourth = "") {
        // The component is chosen before the points because choosing it can enable or disable the
        // third and fourth boxes and, for a rack, fill the third. An empty third or fourth
        // argument leaves that box untouched, whereas " " picks the blank entry, whose data is 0.
        ed.cmdAddAssembly_Click();
        ed.EditName(name);
        Choose(Box::kComponent, component);
        Choose(Box::kFirst, first);
        Choose(Box::kSecond, second);
        if (!third.empty()) Choose(Box::kThird, third);
        if (!fourth.empty()) Choose(Box::kFourth, fourth);
    }
    // Joins each entry's text with its data, as in "ARM|1", so one comparison covers the wording,
    // the stored number and the order.
    static std::vector<std::string> Texts(const MemoryList& l) {
        std::vector<std::string> v;
        for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.ItemText(i) + "|" + std::to_string(l.ItemData(i)));
        return v;
    }
    static std::string Row(int i) {
        // Gives name, component, first, second, third and fourth point, then Show and the letter
        // in brackets. "NEW 1 -101 101 -103 0 show 1 []" is a visible bushing with a third point,
        // no fourth point and no letter.
        const AssemblyRecord& a = Assemblies[i];
        return a.Name + " " + std::to_string(a.Component) + " " + std::to_string(a.Position) + " " +
               std::to_string(a.Connection) + " " + std::to_string(a.Reference1) + " " + std::to_string(a.Reference2) +
               " show " + std::to_string(a.Show) + " [" + a.Letter + "]";
    }
    static std::vector<std::string> AllRows() {
        std::vector<std::string> v;
        for (int i = 1; i <= Assemblies.Count(); ++i) v.push_back(Row(i));
        return v;
    }

    AssemblyEditor ed;
};

// The restricted list leaves out the hidden bodies and points, which here are the mirror twins.
// Both lists group each body's points under the body and end with a blank entry, giving 10 entries
// restricted and 18 full.
TEST_F(AssemblyEditorTest, PointBoxesHoldTheRestrictedOrTheFullList) {
    ed.Form_Load();
    const std::vector<std::string> restricted = {
        "Ground|-1", "   (FM) FRAME MOUNT|-101", "   (ST) STOP TOP|-102", "   (SB) STOP BASE|-103",
        "ARM|1",     "   (AP) ARM PIVOT|101",    "KNUCKLE|2",             "   (BJ) BALL JOINT|201",
        "   (IT) INNER TIE ROD END|202",         " |0"};
    for (int k = Box::kFirst; k <= Box::kFourth; ++k) EXPECT_EQ(Texts(ed.boxes[static_cast<size_t>(k)].list), restricted);
    ed.ClickShowAllPoints(true);
    const std::vector<std::string> full = {
        "Ground|-1",       "   (FM) FRAME MOUNT|-101", "   (ST) STOP TOP|-102",        "   (SB) STOP BASE|-103",
        "Ground(SYM)|-6",  "   (FM) FRAME MOUNT(SYM)|-601", "   (ST) STOP TOP(SYM)|-602",
        "   (SB) STOP BASE(SYM)|-603",                      "ARM|1",                   "   (AP) ARM PIVOT|101",
        "ARM(SYM)|41",     "   (AP) ARM PIVOT(SYM)|4101",   "KNUCKLE|2",               "   (BJ) BALL JOINT|201",
        "   (IT) INNER TIE ROD END|202", "KNUCKLE(SYM)|42", "   (BJ) BALL JOINT(SYM)|4201", " |0"};
    EXPECT_EQ(Texts(ed.boxes[Box::kFirst].list), full);
    // Component box: every component, data its Number.
    EXPECT_EQ(Texts(ed.boxes[Box::kComponent].list),
              (std::vector<std::string>{"BUSH|1", "SPRING|2", "STOP|3", "RACK|4"}));
}

// Showing a record has to find its points in the lists. When the restricted list lacks one, the
// editor ticks the show-all box itself instead of leaving the entry empty, and the tick lasts
// until a click can remove it without losing an entry.
TEST_F(AssemblyEditorTest, RefillKeepsEachBoxsEntryOrWidensItsList) {
    // The pair takes records 1 and 2, ONE SIDED takes 3 and PLAIN takes 4 and 5. Hidden twins are
    // not listed, so the list positions are 0, 1 and 2.
    AddPair("MIRRORED", 1, 4101, -101);        // a pair whose first point is a mirror twin
    AddAssembly("ONE SIDED", 2, 4101, 4201);  // no twin
    AddPair("PLAIN", 1, -101, 101);
    ed.Form_Load();
    EXPECT_FALSE(ed.nonSymmetric) << "its twin follows";
    EXPECT_TRUE(ed.showAllPoints) << "the restricted list lacks the mirror twin";
    EXPECT_EQ(ed.boxes[Box::kFirst].list.Text(), "   (AP) ARM PIVOT(SYM)");
    EXPECT_EQ(ed.boxes[Box::kSecond].list.Text(), "   (FM) FRAME MOUNT");
    EXPECT_EQ(ed.boxes[Box::kThird].list.ListIndex(), -1);
    EXPECT_EQ(ed.boxes[Box::kComponent].list.Text(), "BUSH");
    EXPECT_FALSE(ed.applyEnabled);

    ed.lvwAssemblies_ItemClick(1);
    EXPECT_TRUE(ed.nonSymmetric) << "no twin follows";
    EXPECT_TRUE(ed.showAllPoints) << "stays ticked for the assemblies shown after";
    EXPECT_EQ(ed.boxes[Box::kSecond].list.Text(), "   (BJ) BALL JOINT(SYM)");

    // Unticking it while First Point holds a mirror twin, which the restricted list lacks: the box
    // stays ticked and every box keeps the full list, the empty ones too.
    ed.lvwAssemblies_ItemClick(0);
    // Refused because the first box holds 4101, which exists only in the full list; narrowing
    // would drop the stored point.
    ed.ClickShowAllPoints(false);
    EXPECT_TRUE(ed.showAllPoints);
    EXPECT_EQ(ed.boxes[Box::kFirst].list.Text(), "   (AP) ARM PIVOT(SYM)");
    for (int k = Box::kFirst; k <= Box::kFourth; ++k) EXPECT_EQ(ed.boxes[static_cast<size_t>(k)].list.ListCount(), 18) << k;

    // An assembly whose points the restricted list holds: unticking gives every box that list.
    ed.lvwAssemblies_ItemClick(2);
    EXPECT_EQ(ed.boxes[Box::kThird].list.ListCount(), 18) << "still ticked";
    ed.ClickShowAllPoints(false);
    EXPECT_FALSE(ed.showAllPoints);
    EXPECT_EQ(ed.boxes[Box::kFirst].list.Text(), "   (FM) FRAME MOUNT");
    for (int k = Box::kFirst; k <= Box::kFourth; ++k) EXPECT_EQ(ed.boxes[static_cast<size_t>(k)].list.ListCount(), 10) << k;
    EXPECT_TRUE(ed.applyEnabled);
}

// Picking by position needs the same list in the same kind of box every time: the restricted
// list in all four boxes of a symmetric assembly, the full list in all four of a non-symmetric
// one, before and after every Add, Apply and list click.
TEST_F(AssemblyEditorTest, EveryPointBoxHoldsTheSameListEveryTime) {
    // Uses the third point but not the fourth, so the comparison covers filled and empty boxes at
    // once.
    AddPair("LOWER", 1, -101, 101, 201);
    ed.Form_Load();
    const auto counts = [&] {
        std::vector<int> n;
        for (int k = Box::kFirst; k <= Box::kFourth; ++k) n.push_back(ed.boxes[static_cast<size_t>(k)].list.ListCount());
        return n;
    };
    // The parentheses matter: they make four elements of 10 and of 18, one per point box. Braces
    // would make a vector of the two numbers.
    const std::vector<int> restricted(4, 10), full(4, 18);
    EXPECT_EQ(counts(), restricted);
    Enter("UPPER", "BUSH", "   (FM) FRAME MOUNT", "   (BJ) BALL JOINT");
    EXPECT_EQ(counts(), restricted);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(counts(), restricted);
    ed.cmdAddAssembly_Click();
    EXPECT_EQ(counts(), restricted) << "the boxes that were empty too";
    // Ticking non-symmetric widens all four lists, since an assembly without a twin may use points
    // of either side. Clicking the stored pair afterwards narrows them again.
    ed.ClickNonSymmetric(true);
    EXPECT_EQ(counts(), full);
    ed.lvwAssemblies_ItemClick(0);
    EXPECT_EQ(counts(), restricted);
}

// The same entries are applied with and without a twin. With one, -101, 101 and -103 become -601,
// 4101 and -603 in a hidden second record, while the unused fourth point stays 0.
TEST_F(AssemblyEditorTest, NewAssembliesWithAndWithoutTheirTwin) {
    AddAssembly("EXISTING", 2, -101, 201);
    ed.Form_Load();
    const struct {
        bool nonSymmetric;
        std::vector<std::string> rows;
    } cases[] = {
        {false,
         {"NEW 1 -101 101 -103 0 show 1 []", "NEW(SYM) 1 -601 4101 -603 0 show 0 []"}},
        {true, {"NEW 1 -101 101 -103 0 show 1 []"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nonSymmetric ? "non-symmetric" : "with twin");
        Enter("NEW", "BUSH", "   (FM) FRAME MOUNT", "   (AP) ARM PIVOT", "   (SB) STOP BASE", " ");
        ed.ClickNonSymmetric(c.nonSymmetric);
        ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
        std::vector<std::string> rows = AllRows();
        // Drops EXISTING, which is record 1, so only what Apply wrote is compared.
        rows.erase(rows.begin());
        EXPECT_EQ(rows, c.rows);
        ASSERT_EQ(ed.entries.size(), 2u) << "only the primary is listed";
        // The key is "K" plus the record number, not the list position: EXISTING is record 1, so
        // the new assembly is record 2 at list position 1.
        EXPECT_EQ(ed.entries[1].key, "K2");
        EXPECT_EQ(ed.selectedEntry, 1);
        EXPECT_FALSE(ed.applyEnabled);
        EXPECT_TRUE(ed.addEnabled && ed.deleteEnabled && !ed.AddingAssembly());
        EXPECT_TRUE(ModelChanged);

        // The answer is queued first because the deletion asks for confirmation. Deleting the
        // primary takes its twin along, which leaves the model as it was for the next case.
        prompt.Answer(MsgResult::Yes);
        ed.cmdDeleteAssembly_Click();
        EXPECT_EQ(AllRows(), (std::vector<std::string>{"EXISTING 2 -101 201 0 0 show 1 []"}));
        EXPECT_EQ(ed.selectedEntry, 0);
    }
}

// A rack on the centre line (the rack rule chooses its third point): its mirror points do not
// exist, so no twin is written, the assembly is kept non-symmetric and the window says why; a
// twin such a rack was once given is removed when it is applied again.
TEST_F(AssemblyEditorTest, AnAssemblyWhosePointsHaveNoMirrorKeepsNoTwin) {
    // The rack body is its own twin (81 and 81), as fits a part on the centre line.
    AddBody(81, "RACK", 81);
    AddPointAt(-104, "RACK CENTER(GND)", "RC", 150, 0, 200);
    AddPointAt(8102, "RACK CENTER", "RC", 150, 0, 200);
    // Repeated because SetUp made this call before the two rack points were added.
    modMCS::MarkUsedNumbers();
    ed.Form_Load();
    Enter("RACK", "RACK", "   (RC) RACK CENTER(GND)", "   (RC) RACK CENTER");
    ASSERT_FALSE(ed.nonSymmetric);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    // The third point 202 was not entered by the test; the rack rule put it there when the
    // component was chosen.
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"RACK 4 -104 8102 202 0 show 1 []"}));
    EXPECT_TRUE(ed.nonSymmetric);
    // One message gathers the three missing mirrors, so the user is not prompted once per point.
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(),
              "The assembly RACK is kept non-symmetric, without a \"(SYM)\" twin:\r\n"
              "- the mirror of its First Point RACK CENTER(GND) does not exist\r\n"
              "- the mirror of its Second Point RACK CENTER does not exist\r\n"
              "- the mirror of its Third Point INNER TIE ROD END does not exist\r\n"
              "A twin on points that do not exist could not be solved. An assembly on the centre line acts on both "
              "sides alone; for one on each side, give its points their mirror twins first.");

    // The twin an earlier version wrote: shown as symmetric, removed at Apply.
    AddAssembly("RACK(SYM)", 4, -604, 8142, 4202, 0, 0);
    // The record was added behind the editor's back, so the list click is needed to look at the
    // table again and find the twin.
    ed.lvwAssemblies_ItemClick(0);
    EXPECT_FALSE(ed.nonSymmetric);
    // The first Apply already left a "kept non-symmetric" message; without clearing it the last
    // check would pass on the old text.
    prompt.Clear();
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"RACK 4 -104 8102 202 0 show 1 []"}));
    EXPECT_TRUE(prompt.Saw("kept non-symmetric")) << prompt.All();
}

// Both ways of entering a name are covered, a new assembly and a rename. A refused Apply must
// leave the records and ModelChanged as they were, and OK must not close the window over the bad
// name.
TEST_F(AssemblyEditorTest, ANameWithADoubleQuoteIsRefusedByTheNameBox) {
    AddPair("PAIR", 1, -101, 101);
    ed.Form_Load();
    const std::vector<std::string> before = AllRows();
    const struct {
        const char* what;
        std::function<void()> enter;
        const char* name;
    } cases[] = {
        {"a new assembly", [&] { Enter("NEW \"A\"", "BUSH", "   (FM) FRAME MOUNT", "   (AP) ARM PIVOT"); }, "NEW \"A\""},
        {"the shown one renamed", [&] { ed.EditName("PAIR\""); }, "PAIR\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        // Cleared after the entry steps, so the exact comparison sees just the message from Apply.
        prompt.Clear();
        EXPECT_FALSE(ed.cmdApply_Click());
        EXPECT_EQ(prompt.All(), std::string("The entry \"") + c.name +
                                    "\" in Assembly Name holds a double quote, which the model file cannot carry.\n");
        EXPECT_TRUE(ed.nameRed);
        EXPECT_EQ(AllRows(), before);
        EXPECT_FALSE(ModelChanged);
        EXPECT_FALSE(ed.cmdOK_Click()) << "OK keeps the window open";
        // Discards the refused edit and shows the stored pair again. The rename case edits
        // whatever is shown, so it needs this clean start.
        ed.DropEdits();
        ed.Form_Load();
    }
}

// TwinFollows compares a record with the one right behind it. Record 4 sits at the mirror of
// record 3's first point (201 and 4201) but has another component; record 6 shares record 5's
// component but starts at 201, not 4201.
TEST_F(AssemblyEditorTest, MarkSymmetricRecognisesATwinByItsComponentAndFirstPoint) {
    AddPair("PAIR", 1, -101, 101);                  // 1, 2
    AddAssembly("OTHER COMPONENT", 1, 201, 101);    // 3
    AddAssembly("NOT ITS TWIN", 2, 4201, 4101, 0, 0, 0);  // 4: the mirror point, another component
    AddAssembly("SHIFTED", 2, 201, 101);            // 5
    AddAssembly("NOT MIRRORED", 2, 201, 4101, 0, 0, 0);   // 6: same component, first point not mirrored
    AddAssembly("LAST", 2, 101, 201);               // 7
    const struct {
        // Index 7 is the last record and index 8 is past the end. Both must give false without
        // reading a following record.
        int index;
        bool twin;
    } cases[] = {{1, true}, {3, false}, {5, false}, {7, false}, {8, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AssemblyEditor::TwinFollows(c.index), c.twin) << c.index;
        ed.MarkSymmetric(c.index);
        EXPECT_EQ(ed.nonSymmetric, !c.twin) << c.index;
    }
}

// Follows one table through rename, twin insertion, twin removal and deletion, so each step starts
// from the records the previous one left. The letters P and Q differ to show that Apply keeps the
// twin's own letter and does not copy the primary's.
TEST_F(AssemblyEditorTest, ChangingAPairKeepsShowAndLetterAndTouchesOnlyItsTwin) {
    AddAssembly("PAIR", 1, -101, 101, 0, 0, 1, "P");
    AddAssembly("PAIR(SYM)", 1, -601, 4101, 0, 0, 0, "Q");
    AddAssembly("SINGLE", 2, 201, 101);
    AddAssembly("NEXT", 2, 201, 4101, 0, 0, 1);  // follows SINGLE but is not its twin
    ed.Form_Load();
    ed.EditName("RENAMED");
    Choose(Box::kSecond, "   (BJ) BALL JOINT");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Row(1), "RENAMED 1 -101 201 0 0 show 1 [P]");
    EXPECT_EQ(Row(2), "RENAMED(SYM) 1 -601 4201 0 0 show 0 [Q]");

    // Unticked with no twin after it: the twin goes right after it, the neighbour untouched.
    ed.lvwAssemblies_ItemClick(1);
    ASSERT_TRUE(ed.nonSymmetric);
    ed.ClickNonSymmetric(false);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"RENAMED 1 -101 201 0 0 show 1 [P]",
                                                    "RENAMED(SYM) 1 -601 4201 0 0 show 0 [Q]",
                                                    "SINGLE 2 201 101 0 0 show 1 []",
                                                    "SINGLE(SYM) 2 4201 4101 0 0 show 0 []",
                                                    "NEXT 2 201 4101 0 0 show 1 []"}));
    ASSERT_EQ(ed.entries.size(), 3u);
    // Inserting SINGLE(SYM) as record 4 pushed NEXT from record 4 to 5. A key left at K4 would
    // make a click on NEXT open the twin.
    EXPECT_EQ(ed.entries[2].key, "K5") << "the list follows the records that moved";
    EXPECT_EQ(ed.entries[ed.selectedEntry].text, "SINGLE");

    // Ticked on a stored pair: Apply removes the twin.
    ed.lvwAssemblies_ItemClick(0);
    ed.ClickNonSymmetric(true);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    // Five records become four, and SINGLE moves up from record 3 to record 2.
    EXPECT_EQ(Assemblies.Count(), 4);
    EXPECT_EQ(Row(2), "SINGLE 2 201 101 0 0 show 1 []");

    // Delete removes the twin whatever the box shows, and never a neighbour that is none.
    ed.lvwAssemblies_ItemClick(1);
    // The tick is set but not applied, so the stored twin still exists. Delete goes by the
    // records, not by the box, and removes both.
    ed.ClickNonSymmetric(true);
    prompt.Answer(MsgResult::Yes);
    ed.cmdDeleteAssembly_Click();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"RENAMED 1 -101 201 0 0 show 1 [P]",
                                                    "NEXT 2 201 4101 0 0 show 1 []"}));
    prompt.Answer(MsgResult::Yes);
    ed.lvwAssemblies_ItemClick(0);
    // The opposite case: the box claims a twin, but the record behind RENAMED is NEXT, which must
    // survive.
    ed.ClickNonSymmetric(false);
    ed.cmdDeleteAssembly_Click();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"NEXT 2 201 4101 0 0 show 1 []"}));
}

// Body headings share the lists with the points, so they can be picked, but their data is a body
// number (ARM is 1) and not a point number (101). A blank entry has data 0 and counts as missing
// in the first two boxes.
TEST_F(AssemblyEditorTest, EntriesThatAreNoPointsAreRefused) {
    AddAssembly("EXISTING", 2, -101, 201);
    ed.Form_Load();
    const struct {
        const char* what;
        const char *first, *second, *third, *fourth;
        int red;
        const char* message;
    } cases[] = {
        {"a body as the first point", "ARM", "   (AP) ARM PIVOT", "", "", Box::kFirst, "the First Point"},
        {"a ground body as the first point", "Ground", "   (AP) ARM PIVOT", "", "", Box::kFirst, "the First Point"},
        {"a body as the second point", "   (FM) FRAME MOUNT", "KNUCKLE", "", "", Box::kSecond, "the Second Point"},
        {"a body as the third point", "   (FM) FRAME MOUNT", "   (AP) ARM PIVOT", "ARM", "", Box::kThird,
         "the Third Point"},
        {"a body as the fourth point", "   (FM) FRAME MOUNT", "   (AP) ARM PIVOT", "", "ARM", Box::kFourth,
         "the Fourth Point"},
        {"the blank entry as the first point", " ", "   (AP) ARM PIVOT", "", "", Box::kFirst, "Entry(s) in red"},
        {"the blank entry as the second point", "   (FM) FRAME MOUNT", " ", "", "", Box::kSecond, "Entry(s) in red"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.Clear();
        // A spring is used because it leaves the third and fourth boxes enabled, so a body can be
        // tried in all four.
        Enter("NEW", "SPRING", c.first, c.second, c.third, c.fourth);
        EXPECT_FALSE(ed.cmdApply_Click());
        EXPECT_TRUE(prompt.Saw(c.message)) << prompt.All();
        EXPECT_TRUE(ed.boxes[static_cast<size_t>(c.red)].red);
        EXPECT_EQ(Assemblies.Count(), 1);
        EXPECT_FALSE(ModelChanged);
    }
    // A missing name and component: the entry check's message and marks, the focus on the first.
    prompt.Clear();
    ed.cmdAddAssembly_Click();
    Choose(Box::kFirst, "   (FM) FRAME MOUNT");
    EXPECT_FALSE(ed.cmdOK_Click());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Entry(s) in red are required");
    EXPECT_EQ(prompt.messages[0].title, "Error");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(ed.nameRed && ed.boxes[Box::kComponent].red && ed.boxes[Box::kSecond].red);
    EXPECT_FALSE(ed.boxes[Box::kFirst].red);
    // The name, the component and the second point are all missing; the focus goes to the name,
    // the first of them.
    EXPECT_EQ(ed.focusRequest, "txtAssemblyName");
}

// Choosing a body as the second point asks the editor to place a plate on it. The plate is a point
// on the line from the first point towards the third, at the distance P1 + P6 = 10 + 20 = 30, and
// its number then replaces the body as the stored second point.
TEST_F(AssemblyEditorTest, ABumpStopOnABodyPlacesItsPlate) {
    ed.Form_Load();
    Enter("STOP", "STOP", "   (ST) STOP TOP", "ARM", "   (SB) STOP BASE");
    EXPECT_FALSE(ed.boxes[Box::kFourth].enabled) << "a bump stop has no fourth point";
    EXPECT_TRUE(ed.boxes[Box::kThird].enabled);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    // The search by name gives the record index, or -1 when there is no such point, hence the
    // check before the index is used.
    const int plate = modPoints::FindPointIndex(std::string("Bump Stop Plate"));
    ASSERT_GT(plate, 0);
    const PointRecord& p = Points[plate];
    EXPECT_EQ(p.PointNumber / 100, 1) << "on the body chosen as second point";
    EXPECT_DOUBLE_EQ(p.X, 0);
    EXPECT_DOUBLE_EQ(p.Y, 0);
    // From STOP TOP at Z = 100 towards STOP BASE at Z = 0, 30 along the line gives 70.
    EXPECT_DOUBLE_EQ(p.Z, 70);
    EXPECT_EQ(p.Letter, "BS");
    EXPECT_EQ(p.Show, 1);
    const int twin = modPoints::FindPointIndex(std::string("Bump Stop Plate(SYM)"));
    ASSERT_GT(twin, 0);
    EXPECT_EQ(Points[twin].PointNumber, modPoints::SymmetricNumber(p.PointNumber));
    EXPECT_EQ(Points[twin].RelativePoint, p.PointNumber);
    EXPECT_EQ(Points[twin].RelativeType, 3);
    EXPECT_EQ(Assemblies[1].Connection, p.PointNumber);
    EXPECT_EQ(Assemblies[2].Connection, Points[twin].PointNumber);

    // Applying it again with a body moves its own plate.
    const int points = Points.Count();
    ed.lvwAssemblies_ItemClick(0);
    EXPECT_EQ(ed.boxes[Box::kSecond].list.Text(), "   (BS) Bump Stop Plate");
    // The record now holds the plate's number, so the body has to be chosen again to request a new
    // placement.
    Choose(Box::kSecond, "ARM");
    Choose(Box::kThird, "   (FM) FRAME MOUNT");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    // The existing plate was moved; an unchanged count shows no second plate or twin was added.
    EXPECT_EQ(Points.Count(), points);
    // The direction from (0, 0, 100) to (0, 300, 200) is (0, 300, 100), about 316.23 long, so the
    // plate's Y is 300 * 30 / 316.23, about 28.46.
    const double y = 300 * 30 / std::sqrt(300.0 * 300 + 100 * 100);
    EXPECT_NEAR(Points[plate].Y, y, 1e-9);

    // A second bump stop on a body would move the plate the first one uses.
    prompt.Clear();
    Enter("STOP 2", "STOP", "   (FM) FRAME MOUNT", "KNUCKLE", "   (SB) STOP BASE");
    EXPECT_FALSE(ed.cmdApply_Click());
    EXPECT_TRUE(prompt.Saw("second point of the assembly STOP")) << prompt.All();
    // The refusal must come before anything is placed: the point count, the first plate's position
    // and the assembly count all stay the same.
    EXPECT_EQ(Points.Count(), points);
    EXPECT_NEAR(Points[plate].Y, y, 1e-9);
    EXPECT_EQ(Assemblies.Count(), 2);
}

// Without a third point there is no direction, and a third point equal to the first gives one of
// zero length, which cannot be scaled to 30. The first two cases differ: "" leaves the box
// untouched, " " picks the blank entry.
TEST_F(AssemblyEditorTest, TheBumpStopPlateNeedsADirection) {
    ed.Form_Load();
    const struct {
        const char* third;
        const char* message;
    } cases[] = {{"", "choose a third point"}, {" ", "choose a third point"}, {"   (ST) STOP TOP", "lies on the first"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.third);
        prompt.Clear();
        Enter("STOP", "STOP", "   (ST) STOP TOP", "ARM", c.third);
        EXPECT_FALSE(ed.cmdApply_Click());
        EXPECT_TRUE(prompt.Saw(c.message)) << prompt.All();
        // No plate may be left behind by a refused Apply; that also lets each case start without
        // one.
        EXPECT_EQ(modPoints::FindPointIndex(std::string("Bump Stop Plate")), -1);
        EXPECT_EQ(Assemblies.Count(), 0);
    }
}

TEST_F(AssemblyEditorTest, APlateWithoutATwinGetsOneForASymmetricBumpStop) {
    // Point 150 is on ARM, and its mirror 4150 is absent. The symmetric assembly needs that mirror
    // for its twin's second point, so Apply has to create it.
    AddPointAt(150, "Bump Stop Plate", "BS", 0, 0, 50);
    modMCS::MarkUsedNumbers();
    ed.Form_Load();
    Enter("STOP", "STOP", "   (ST) STOP TOP", "ARM", "   (SB) STOP BASE");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    const int twin = modPoints::FindPointIndex(std::string("Bump Stop Plate(SYM)"));
    ASSERT_GT(twin, 0);
    EXPECT_EQ(Points[twin].PointNumber, 4150);
    EXPECT_EQ(Assemblies[2].Connection, 4150);
    EXPECT_EQ(Points[modPoints::FindPointIndex(150)].PointNumber, 150) << "the plate keeps its number";
}

// Choosing a component reruns the rule for the third and fourth boxes. Disabling a box does not
// empty it, so the spring's fourth point is still there after passing through the bump stop.
TEST_F(AssemblyEditorTest, TheRackRuleAndTheComponentTypeRule) {
    ed.Form_Load();
    ed.cmdAddAssembly_Click();
    Choose(Box::kComponent, "RACK");
    EXPECT_EQ(ed.boxes[Box::kThird].list.Text(), "   (IT) INNER TIE ROD END");
    EXPECT_FALSE(ed.boxes[Box::kThird].enabled || ed.boxes[Box::kFourth].enabled)
        << "the rack's third point is the rule's and its fourth unused: the component-type rule keeps both off";
    Choose(Box::kComponent, "SPRING");
    EXPECT_TRUE(ed.boxes[Box::kThird].enabled && ed.boxes[Box::kFourth].enabled);
    Choose(Box::kFourth, "   (BJ) BALL JOINT");
    Choose(Box::kComponent, "STOP");
    EXPECT_FALSE(ed.boxes[Box::kFourth].enabled);
    EXPECT_EQ(ed.boxes[Box::kFourth].list.Text(), "   (BJ) BALL JOINT") << "a disabled box keeps its entry";
    Choose(Box::kComponent, "SPRING");
    EXPECT_TRUE(ed.boxes[Box::kFourth].enabled);
}

TEST_F(AssemblyEditorTest, ShowingAnAssemblyWithMissingPointsAndComponent) {
    // Neither component 9 nor point 999 exists. Such boxes show no entry and turn red, while the
    // unused third point, stored as 0, does not.
    AddAssembly("BROKEN", 9, 999, 101, 0, 0);
    AddAssembly("OFF BODY", 2, 7701, 101, 0, 0);  // a point of no body
    // Point 7701 does exist, but the model has no body 77. The lists are built body by body, so it
    // appears in none of them and is shown as missing.
    AddPoint(7701, "STRAY", "SR");
    ed.Form_Load();
    EXPECT_EQ(ed.boxes[Box::kFirst].list.ListIndex(), -1);
    EXPECT_TRUE(ed.boxes[Box::kFirst].red);
    EXPECT_EQ(ed.boxes[Box::kSecond].list.Text(), "   (AP) ARM PIVOT");
    EXPECT_FALSE(ed.boxes[Box::kThird].red);
    EXPECT_TRUE(ed.boxes[Box::kComponent].red);
    EXPECT_FALSE(ed.applyEnabled);
    ed.lvwAssemblies_ItemClick(1);
    EXPECT_EQ(ed.boxes[Box::kFirst].list.ListIndex(), -1);
    EXPECT_TRUE(ed.boxes[Box::kFirst].red);
    EXPECT_FALSE(ed.boxes[Box::kComponent].red);
}

// LocalOrGlobal takes 1 or 2 and stores 0 or 1. The test goes to local first so that the return to
// global has something to clear.
TEST_F(AssemblyEditorTest, TheCoordinatePageHandlers) {
    AddAssembly("GLOBAL", 1, -101, 101);
    AddAssembly("LOCAL", 1, -101, 101, 201, 0);
    ed.Form_Load();
    EXPECT_FALSE(ed.coordinates.visible);

    ed.LocalOrGlobal(2);
    EXPECT_EQ(ed.coordinates.localGlobal, 1);
    EXPECT_EQ(ed.coordinates.absRel[0], 1) << "nothing fills the point boxes: the relative branch";
    // Puts text in the second row, so the check for empty cells below proves that LocalOrGlobal(1)
    // clears them.
    ed.coordinates.grid.SetTextMatrix(1, 0, "5.00");

    ed.LocalOrGlobal(1);
    EXPECT_EQ(ed.coordinates.localGlobal, 0);
    EXPECT_FALSE(ed.coordinates.enabled || ed.coordinates.axisPointEnabled[0]);
    EXPECT_EQ(ed.coordinates.absRel, (std::array<int, 2>{-1, -1}));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(ed.coordinates.grid.TextMatrix(1, c), "");
        EXPECT_EQ(ed.coordinates.grid.TextMatrix(2, c), "");
    }
    // The top row is not cleared: it shows the first point's coordinates, here Y = 300 of FRAME
    // MOUNT.
    EXPECT_EQ(ed.coordinates.grid.TextMatrix(0, 1), "300.00");

    ed.coordinates.grid.SetRow(2);
    ed.coordinates.gridCol = 1;
    // Key code 46 sets the current cell to "0". The typed characters are then appended to it,
    // which gives "012.5"; the letter is dropped.
    ed.grdLocalCoord_KeyDown(46, 0);
    EXPECT_EQ(ed.coordinates.grid.TextMatrix(2, 1), "0");
    for (char ch : {'1', '2', '.', '5', 'a'}) ed.grdLocalCoord_KeyPress(ch);
    EXPECT_EQ(ed.coordinates.grid.TextMatrix(2, 1), "012.5");
}

}  // namespace

// The rack rule's choice of the inner tie-rod end lasts only while the component box holds the
// rack: moving on gives the third box back what it held (nothing for a new assembly, the stored
// point for a stored one), and a point the user chose after the rack stays.
TEST_F(AssemblyEditorTest, LeavingTheRackUndoesItsThirdPoint) {
    AddAssembly("LINK", 2, 201, 101, 4201);  // the third point is BALL JOINT(SYM)
    ed.Form_Load();
    // The stored third point 4201 is a mirror twin, so it can be shown only from the full list.
    ed.ClickShowAllPoints(true);
    const std::string stored = ed.boxes[Box::kThird].list.Text();
    ASSERT_EQ(stored, "   (BJ) BALL JOINT(SYM)");

    // The component list walked through with the keyboard: each step is a click.
    for (const char* c : {"BUSH", "RACK", "STOP", "SPRING"}) Choose(Box::kComponent, c);
    // The RACK step put INNER TIE ROD END over the stored point, and the step to STOP gave it
    // back. Without that, merely browsing the components would change the record at the next
    // Apply.
    EXPECT_EQ(ed.boxes[Box::kThird].list.Text(), stored);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Assemblies[1].Reference1, 4201);

    ed.cmdAddAssembly_Click();
    ed.EditName("NEW");
    Choose(Box::kComponent, "RACK");
    ASSERT_EQ(ed.boxes[Box::kThird].list.Text(), "   (IT) INNER TIE ROD END");
    Choose(Box::kComponent, "BUSH");
    EXPECT_EQ(ed.boxes[Box::kThird].list.ListIndex(), -1);
    Choose(Box::kFirst, "   (FM) FRAME MOUNT");
    Choose(Box::kSecond, "   (AP) ARM PIVOT");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    // NEW was written with its twin behind it, so the primary is the last record but one. Its
    // third point must be 0, not the 202 the rack rule had filled in.
    EXPECT_EQ(Assemblies[Assemblies.Count() - 1].Reference1, 0) << Row(Assemblies.Count() - 1);

    // Chosen by the user while the rack is shown: kept when the component changes.
    ed.cmdAddAssembly_Click();
    Choose(Box::kComponent, "RACK");
    Choose(Box::kThird, "   (BJ) BALL JOINT");
    Choose(Box::kComponent, "SPRING");
    EXPECT_EQ(ed.boxes[Box::kThird].list.Text(), "   (BJ) BALL JOINT");
    // A stored rack assembly shown, then another: the other shows its own third point.
    ed.cmdAddAssembly_Click();
    ed.EditName("STEER");
    Choose(Box::kComponent, "RACK");
    Choose(Box::kFirst, "   (IT) INNER TIE ROD END");
    Choose(Box::kSecond, "   (FM) FRAME MOUNT");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    ed.lvwAssemblies_ItemClick(0);
    // What the rack had replaced belongs to the assembly shown at the time; it must not carry over
    // into the next one shown.
    EXPECT_EQ(ed.boxes[Box::kThird].list.Text(), stored);
}

// A twin is a record as the editor writes twins: hidden and named after its primary with
// "(SYM)". Two listed assemblies that happen to mirror each other are two assemblies: applying
// or deleting the first never changes or removes the second.
TEST_F(AssemblyEditorTest, AHandMadeMirrorIsNoTwin) {
    // Records 1 and 2 mirror each other exactly but are both listed. Records 3 and 4 mirror too,
    // and 4 is hidden, but its name is not "HIDDEN MIRROR(SYM)". Only PAIR, record 5, meets every
    // condition.
    AddAssembly("LEFT EXTRA DAMPER", 2, 201, 101);
    AddAssembly("RIGHT EXTRA DAMPER", 2, 4201, 4101);
    AddAssembly("HIDDEN MIRROR", 2, 201, 101);
    AddAssembly("OTHER NAME(SYM)", 2, 4201, 4101, 0, 0, 0);  // hidden, but named after another
    AddPair("PAIR", 1, -101, 101);
    const struct {
        int index;
        bool twin;
    } cases[] = {{1, false}, {3, false}, {5, true}};
    for (const auto& c : cases) EXPECT_EQ(AssemblyEditor::TwinFollows(c.index), c.twin) << Row(c.index);
    const std::vector<std::string> all = AllRows();

    ed.Form_Load();
    ASSERT_EQ(ed.entries[0].text, "LEFT EXTRA DAMPER");
    EXPECT_TRUE(ed.nonSymmetric);
    // Enters the values already stored, so Apply runs on an edited assembly and yet must leave the
    // whole table identical, with no twin added and RIGHT EXTRA DAMPER unchanged.
    ed.EditName("LEFT EXTRA DAMPER");
    Choose(Box::kSecond, "   (AP) ARM PIVOT");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(AllRows(), all);

    prompt.Answer(MsgResult::Yes);
    ed.lvwAssemblies_ItemClick(0);
    ed.cmdDeleteAssembly_Click();
    std::vector<std::string> rest(all.begin() + 1, all.end());
    EXPECT_EQ(AllRows(), rest);
    ASSERT_EQ(ed.entries[0].text, "RIGHT EXTRA DAMPER");
    // The record behind it is now HIDDEN MIRROR, which starts at 201, the mirror of 4201. It is a
    // listed assembly, so it does not count as a twin either.
    EXPECT_TRUE(ed.nonSymmetric);
}
