// Storing the components editor's panel into the model, showing a stored component again, the
// axis curves that go with bushings and racks, deleting, and the edit state.
#include <cmath>
#include <functional>

#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "tests/components/ComponentsFixture.h"
#include "util/NumberFormat.h"

namespace {

class ComponentApplyTest : public ComponentsTest {
protected:
    void Load() { ed.Form_Load(); }
    static std::vector<std::string> Names() {
        std::vector<std::string> v;
        for (const ComponentRecord& c : Components) v.push_back(c.Name);
        return v;
    }
    static std::vector<double> P(const ComponentRecord* c) {
        if (!c) return {};
        return std::vector<double>(std::begin(c->P), std::end(c->P));
    }
};

TEST_F(ComponentApplyTest, ANewBushingStoresItsCurvesBeforeItself) {
    Load();
    BeginNew("B", 0);
    for (int i = 1; i <= 6; ++i) ed.EditParam(i, std::to_string(i * 100));
    ed.ClickDOF(2, true);
    ChooseMethod(2, AxisCurve::kPolynomial);
    Coefficients(2, {"1000", "0", "0", "0", "0", "55"});
    ed.ClickDOF(5, true);  // the preselected exponential
    Coefficients(5, {"100", "10", "5", "4", "3", "2"});
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();

    EXPECT_EQ(Names(), (std::vector<std::string>{"B2", "B5", "B"}));
    const ComponentRecord& b2 = Components[1];
    EXPECT_EQ(b2.ComponentType, kCompAxisCurve);
    EXPECT_EQ(b2.Show, 0);
    EXPECT_EQ(P(&b2), (std::vector<double>{1000, 0, 0, 0, 0, 999}));
    EXPECT_EQ(P(&Components[2]), (std::vector<double>{100, 10, 5, 4, 3, 2}));
    const ComponentRecord& b = Components[3];
    EXPECT_EQ(b.ComponentType, kCompBushing);
    EXPECT_EQ(b.Show, 1);
    EXPECT_EQ(P(&b), (std::vector<double>{100, 0, 300, 400, 0, 600}));
    EXPECT_EQ((std::vector<int>{Components[1].Number, Components[2].Number, b.Number}), (std::vector<int>{1, 2, 3}));

    ASSERT_EQ(ed.entries.size(), 1u) << "curves are not listed";
    EXPECT_EQ(ed.entries[0].key, "K3");
    EXPECT_EQ(ed.selectedEntry, 0);
    EXPECT_TRUE(ModelChanged);
    EXPECT_FALSE(ed.ChangeFlag() || ed.applyEnabled || ed.NewComponent());
    EXPECT_TRUE(ed.addEnabled && ed.deleteEnabled);

    // Shown again: the curve axes are ticked with their pages loaded, the others linear.
    for (int i = 1; i <= 6; ++i) {
        const bool curve = i == 2 || i == 5;
        EXPECT_EQ(ed.dof[static_cast<size_t>(i)].ticked, curve) << i;
        EXPECT_EQ(ed.tabs[static_cast<size_t>(i)].enabled, curve) << i;
        EXPECT_EQ(ed.rows[static_cast<size_t>(i)].boxEnabled, !curve) << i;
    }
    EXPECT_EQ(ed.pages[2].methods.ItemData(ed.pages[2].methods.ListIndex()), AxisCurve::kPolynomial);
    EXPECT_EQ(ed.pages[2].coef[0], "1000");
    EXPECT_EQ(ed.pages[2].coef[5], "999");
    EXPECT_FALSE(ed.pages[5].symmetric.ticked);

    // A second Apply changes the curves in place, keeping their numbers and places.
    Coefficients(2, {"2000"});
    ed.ClickDOF(5, false);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B2", "B"}));
    EXPECT_EQ(Components[1].Number, 1);
    EXPECT_EQ(Components[1].P[0], 2000);
}

TEST_F(ComponentApplyTest, RenamingAnOwnerMovesItsCurvesAndLeavesNoneBehind) {
    Store("A", kCompBushing, {100, 0, 300, 0, 500, 600});
    Store("A2", kCompAxisCurve, {1000, 0, 0, 0, 0, 999}, 0);
    Store("A4", kCompAxisCurve, {7, 0, 0, 0, 0, 999}, 0);
    Load();
    ASSERT_TRUE(ed.dof[2].ticked && ed.dof[4].ticked);
    ed.ClickDOF(4, false);
    ed.EditName("B");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "B2"}));
    const ComponentRecord* b2 = Find("B2");
    ASSERT_TRUE(b2);
    EXPECT_EQ(P(b2), (std::vector<double>{1000, 0, 0, 0, 0, 999}));
    EXPECT_EQ(Components[1].Number, 1) << "the owner keeps its number, so its assemblies stay";
    EXPECT_EQ(ed.entries[0].text, "B");

    // A second rename goes from the name now stored.
    ed.EditName("C");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "C2"}));

    // Changing only the letter case keeps the curve.
    ed.EditName("c");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(modMCS::FindAxisCurve("c", 2), 2);
}

TEST_F(ComponentApplyTest, AddingWhileAnotherBushingIsShownLeavesItsCurves) {
    Store("A", kCompBushing, {100, 0, 300, 400, 500, 600});
    Store("A2", kCompAxisCurve, {1000, 0, 0, 0, 0, 999}, 0);
    Load();
    BeginNew("N", 0);
    ed.ClickDOF(2, true);
    ZeroEmptyBoxes();
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_TRUE(Find("A2"));
    EXPECT_TRUE(Find("N2"));
}

TEST_F(ComponentApplyTest, ShowingAndPressingOKStoresWhatIsStored) {
    // Values below the display's three decimals survive a look at them; what the user types is
    // stored as typed.
    Store("BUSH", kCompBushing, {1.23456, 0.0004, 3, 4, 5, 6.0001});
    Store("TUBE", kCompTubeBeam, {-25, -20, 0, 0, 210000, 0.3});
    Store("COIL", kCompSpringDamper, {250, 30, 0.5, 0.02, 0.001, -1});  // a polynomial spring
    Load();
    EXPECT_EQ(ed.rows[1].text, "1.235");
    EXPECT_EQ(ed.rows[2].text, "0.000");
    ASSERT_TRUE(ed.cmdOK_Click()) << prompt.All();
    EXPECT_EQ(P(Find("BUSH")), (std::vector<double>{1.23456, 0.0004, 3, 4, 5, 6.0001}));
    EXPECT_FALSE(ModelChanged) << "nothing changed";

    Show("TUBE");
    EXPECT_EQ(ed.ChosenEntryText(), "Tube Beam");
    EXPECT_EQ(ed.rows[1].text, "25.000");
    EXPECT_EQ(ed.rows[2].text, "20.000");
    ASSERT_TRUE(ed.cmdOK_Click()) << prompt.All();
    EXPECT_EQ(P(Find("TUBE")), (std::vector<double>{-25, -20, 0, 0, 210000, 0.3}));

    Show("COIL");
    EXPECT_EQ(ed.ChosenEntryText(), "Spring");
    EXPECT_FALSE(ed.nonLinear.ticked) << "only 9999 in P5 is the Marrisk law";
    EXPECT_EQ(ed.chosenOption, 1) << "\"Compression\"";
    ASSERT_TRUE(ed.cmdOK_Click()) << prompt.All();
    EXPECT_EQ(P(Find("COIL")), (std::vector<double>{250, 30, 0.5, 0.02, 0.001, -1}));
    EXPECT_FALSE(ModelChanged);

    Show("BUSH");
    ed.EditParam(2, "12.5");
    ed.EditParam(3, "1 000");
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(P(Find("BUSH")), (std::vector<double>{1.23456, 12.5, 1000, 4, 5, 6.0001}));
    EXPECT_TRUE(ModelChanged);
}

TEST_F(ComponentApplyTest, TheStoredEntryAndOptionOfEachKind) {
    Store("R", kCompRack, {0, 1e5, 1e6, 1e8, 1e8, 4});
    Store("tie rod", kCompFixedLink, {350, 0, 0, 0, 0, 0});
    Store("LINK", kCompFixedLink, {120, 0, 0, 0, 0, 0});
    Store("BJ", 13, {100, 100, 100, 0, 0, 0});
    Store("THREE", 13, {100, 0, 100, 0, 100, 0});
    Store("STOP", kCompBumpStop, {10, 500, 15, 0, 9999, 5});
    Load();
    EXPECT_EQ(ed.ChosenEntryText(), "Rack");
    EXPECT_EQ(ed.chosenOption, 2) << "\"Gear\"";
    const struct {
        const char *name, *entry;
    } cases[] = {{"tie rod", "Tie Rod"}, {"LINK", "Link"}, {"BJ", "Ball Joint"}, {"THREE", "Constraint"},
                 {"STOP", "Bump Stop"}};
    for (const auto& c : cases) {
        Show(c.name);
        EXPECT_EQ(ed.ChosenEntryText(), c.entry) << c.name;
        EXPECT_FALSE(ed.ChangeFlag() || ed.applyEnabled) << c.name << ": showing is no edit";
    }
    Show("THREE");
    for (int i : {1, 3, 5}) EXPECT_TRUE(ed.dof[static_cast<size_t>(i)].ticked);
}

TEST_F(ComponentApplyTest, RackOptionAndJointCodes) {
    Load();
    BeginNew("STEER", 4);
    ed.ChooseOption(2);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Find("STEER")->P[5], 4);
    ed.ChooseOption(1);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Find("STEER")->P[5], 1);

    BeginNew("J", 7);
    ed.ClickDOF(1, true);
    ed.ClickDOF(3, true);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Find("J")->ComponentType, 12) << "the second Constraint entry: two axes";
    EXPECT_EQ(P(Find("J")), (std::vector<double>{100, 0, 100, 0, 0, 0}));
}

TEST_F(ComponentApplyTest, EveryOfferedEntryComesBackAsStored) {
    Load();
    const int entries = ed.typeList.ListCount();
    ASSERT_EQ(entries, 13);
    for (int pos = 0; pos < entries; ++pos) {
        const std::string entry = ed.typeList.ItemText(pos);
        const int index = ed.typeList.ItemData(pos);
        SCOPED_TRACE(entry);
        const std::string name = entry == "Tie Rod" ? "Tie Rod" : "C" + std::to_string(index);
        BeginNew(name, index);
        for (int i = 1; i <= 6; ++i)
            if (ed.rows[static_cast<size_t>(i)].boxVisible && ed.rows[static_cast<size_t>(i)].boxEnabled)
                ed.EditParam(i, FormatNumber(i + 0.25, "0.000"));
        if (index == 7) {
            ed.ClickDOF(2, true);
            ed.ClickDOF(6, true);
        }
        if (index == 1) ed.ChooseOption(2);
        std::vector<std::string> typed;
        for (int i = 1; i <= 6; ++i) typed.push_back(ed.rows[static_cast<size_t>(i)].text);
        ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
        const ComponentRecord* c = Find(name);
        ASSERT_TRUE(c);
        if (c->ComponentType > 10) {
            int fixed = 0;
            for (double p : c->P) fixed += p >= 1;
            EXPECT_EQ(c->ComponentType, 10 + fixed);
        }

        Show(name);
        EXPECT_EQ(ed.ChosenEntryText(), entry);
        for (int i = 1; i <= 6; ++i) {
            const auto& r = ed.rows[static_cast<size_t>(i)];
            if (!r.boxVisible) continue;
            EXPECT_EQ(ValIgnoringBlanks(r.text), ValIgnoringBlanks(typed[static_cast<size_t>(i - 1)])) << "row " << i;
        }
        EXPECT_FALSE(ed.ChangeFlag());
    }
}

TEST_F(ComponentApplyTest, RefusalsStoreNothingAndKeepTheEdits) {
    Store("SPRING", kCompSpringDamper, {250, 30, 0, 0, 0, 0});
    Store("BUSH", kCompBushing, {1, 2, 3, 4, 5, 6});
    Store("BUSH1", kCompSpringDamper, {1, 2, 0, 0, 0, 0});  // an ordinary component, no curve
    Store("LCA", kCompBushing, {1, 2, 3, 4, 5, 6});
    Load();
    struct Case {
        const char* what;
        std::function<void()> enter;
        const char* message;
    };
    const Case cases[] = {
        // first, while no new component is pending
        {"a bushing whose curve name is taken",
         [&] {
             Show("BUSH");
             ed.EditParam(1, "9");
         },
         "BUSH1 would be taken"},
        {"a name in use",
         [&] {
             BeginNew("spring", 2);
             ZeroEmptyBoxes();
         },
         "Component Name has been Used already"},
        {"an empty box the panel shows", [&] { BeginNew("S2", 1); }, "A number is required in Free Length."},
        {"no type", [&] { ed.cmdAddComponent_Click(); ed.EditName("NEW"); }, "Choose the type"},
        {"a constraint fixing nothing", [&] { BeginNew("J", 7); }, "at least one axis"},
        {"the name of another bushing's curve",
         [&] {
             BeginNew("LCA3", 1);
             ZeroEmptyBoxes();
         },
         "curve of axis 3 of LCA"},
    };
    const std::vector<ComponentRecord> before(Components.begin(), Components.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        prompt.Clear();
        EXPECT_FALSE(ed.cmdApply_Click());
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_TRUE(prompt.Saw(c.message)) << prompt.All();
        EXPECT_TRUE(ed.ChangeFlag()) << "closing still asks about the edits";
        EXPECT_FALSE(ed.cmdOK_Click()) << "OK keeps the window open";
        ASSERT_EQ(Components.Count(), static_cast<int>(before.size()));
        for (int k = 1; k <= Components.Count(); ++k) EXPECT_EQ(Components[k].Name, before[k - 1].Name);
        EXPECT_FALSE(ModelChanged);
        ed.DropEdits();
    }
}

TEST_F(ComponentApplyTest, ACurveWithoutAMethodIsRefusedOnce) {
    // A bushing whose stored curve has the rack's law: the bushing's list has no such entry.
    Store("B", kCompBushing, {1, 0, 3, 4, 5, 6});
    Store("B2", kCompAxisCurve, {1000, 50000, 0, 0, 0, 99999}, 0);
    Load();
    ASSERT_TRUE(ed.dof[2].ticked);
    EXPECT_EQ(ed.pages[2].methods.ListIndex(), -1);
    ed.EditParam(1, "2");
    EXPECT_FALSE(ed.cmdApply_Click());
    EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(Find("B")->P[0], 1);
    EXPECT_EQ(Find("B2")->P[5], 99999);
}

TEST_F(ComponentApplyTest, TheNumbersOfANewComponentAndItsCurvesAreReservedFirst) {
    for (int n = 1; n <= 97; ++n) UsedComponentNumbers[n] = 1;  // two numbers left
    Load();
    BeginNew("B", 0);
    ed.ClickDOF(1, true);
    ed.ClickDOF(2, true);
    ZeroEmptyBoxes();
    EXPECT_FALSE(ed.cmdApply_Click());
    EXPECT_TRUE(prompt.Saw("needs 3, and 2 are free")) << prompt.All();
    EXPECT_EQ(Components.Count(), 0);
    ed.ClickDOF(2, false);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Find("B1")->Number, 98);
    EXPECT_EQ(Find("B")->Number, 99);
}

TEST_F(ComponentApplyTest, AnExponentialCurveReadsBackAsStored) {
    Store("B", kCompBushing, {0, 0, 3, 4, 5, 6});
    Store("B1", kCompAxisCurve, {100, 10, 5, 0, 0, 3}, 0);  // own negative side: F only
    Store("B2", kCompAxisCurve, {100, 10, 5, 0, 0, 0}, 0);  // mirrored
    Load();
    EXPECT_FALSE(ed.pages[1].symmetric.ticked);
    EXPECT_EQ(ed.pages[1].coef[5], "3");
    EXPECT_TRUE(ed.pages[2].symmetric.ticked);
    EXPECT_FALSE(ed.pages[2].coefEnabled[3]);
    ASSERT_TRUE(ed.cmdOK_Click()) << prompt.All();
    EXPECT_EQ(P(Find("B1")), (std::vector<double>{100, 10, 5, 0, 0, 3}));
    EXPECT_EQ(P(Find("B2")), (std::vector<double>{100, 10, 5, 0, 0, 0}));
}

TEST_F(ComponentApplyTest, ShowingAnotherComponentEmptiesEveryAxisPage) {
    Store("B", kCompBushing, {});
    for (int axis = 1; axis <= 6; ++axis)
        Store("B" + std::to_string(axis), kCompAxisCurve, {static_cast<double>(axis), 0, 0, 0, 0, 999}, 0);
    Store("S", kCompSpringDamper, {250, 30, 0, 0, 0, 0});
    Load();
    for (int axis = 1; axis <= 6; ++axis) EXPECT_EQ(ed.pages[static_cast<size_t>(axis)].coef[0], std::to_string(axis));
    Show("S");
    for (int axis = 1; axis <= 6; ++axis)
        for (const std::string& t : ed.pages[static_cast<size_t>(axis)].coef) EXPECT_EQ(t, "") << axis;
    // Ticking an axis of a new bushing then starts from an empty page.
    BeginNew("N", 0);
    ed.ClickDOF(3, true);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(ed.pages[3].coef[static_cast<size_t>(j)], "") << j;
    ZeroEmptyBoxes();
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(P(Find("N3")), (std::vector<double>{0, 0, 0, 0, 0, 0}));
}

TEST_F(ComponentApplyTest, DeletingOrRetypingAnOwnerTakesItsCurves) {
    Store("A", kCompBushing, {0, 2, 3, 4, 5, 6});
    Store("A1", kCompAxisCurve, {1000, 0, 0, 0, 0, 999}, 0);
    Store("B", kCompBushing, {0, 2, 3, 4, 5, 6});
    Store("B1", kCompAxisCurve, {1000, 0, 0, 0, 0, 999}, 0);
    Store("USED", kCompSpringDamper, {1, 2, 0, 0, 0, 0});
    for (const char* name : {"SPRING", "SPRING(SYM)", "HELPER"}) {
        AssemblyRecord a;
        a.Component = Find("USED")->Number;
        a.Name = name;
        a.Show = name[6] == '(' ? 0 : 1;
        Assemblies.Append(a);
    }
    Load();
    EXPECT_EQ(ed.entries[2].used, "X");
    Show("USED");
    ed.cmdDeleteComponent_Click();
    // The assemblies to change first, a twin with its primary.
    EXPECT_EQ(prompt.Last(), "Component can't be delete, because\r\nit is assigned to an Assembly: SPRING, HELPER.");
    EXPECT_TRUE(Find("USED"));

    Show("A");
    prompt.Answer(MsgResult::Yes);
    ed.cmdDeleteComponent_Click();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "B1", "USED"}));
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(ed.selectedEntry, 0);
    EXPECT_EQ(ed.name, "B");

    ed.ChooseType(TypePosition(2));  // B becomes a beam
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "USED"}));
    EXPECT_EQ(Find("B")->ComponentType, kCompTubeBeam);
}

TEST_F(ComponentApplyTest, PendingEditsAndTheListsQuestion) {
    Store("A", kCompBushing, {1, 2, 3, 4, 5, 6});
    Store("B", kCompBushing, {0, 2, 3, 4, 5, 6});
    Store("B1", kCompAxisCurve, {1000, 0, 0, 0, 0, 999}, 0);
    Load();
    EXPECT_FALSE(ed.ChangeFlag() || ed.applyEnabled);

    // Axis-page edits are edits; showing a component is not.
    Show("B");
    EXPECT_FALSE(ed.ChangeFlag());
    Coefficients(1, {"1500"});
    EXPECT_TRUE(ed.ChangeFlag() && ed.applyEnabled);

    // Cancel drops them; the entry under the pointer is shown.
    prompt.Answer(MsgResult::Cancel);
    Show("A");
    EXPECT_EQ(prompt.messages.back().title, "Save Component Change");
    EXPECT_EQ(ed.name, "A");
    EXPECT_EQ(Find("B1")->P[0], 1000);
    EXPECT_FALSE(ed.ChangeFlag());

    // OK applies them first.
    Show("B");
    Coefficients(1, {"1500"});
    prompt.Answer(MsgResult::OK);
    Show("A");
    EXPECT_EQ(Find("B1")->P[0], 1500);

    // An Apply that refuses keeps the component and its edits on display.
    ed.EditName("B");
    prompt.Answer(MsgResult::OK);
    Show("B");
    EXPECT_EQ(ed.name, "B");
    EXPECT_EQ(ed.selectedEntry, EntryOf("A"));
    EXPECT_TRUE(ed.ChangeFlag());
}

}  // namespace

// The rack centre follows the rack as soon as its Apply stores it: a new "RACK" gets its
// "RACK CENTER" points (on the rack and on ground) at once, and without the inner tie-rod end
// the user is told what the rack needs.
TEST_F(ComponentApplyTest, ANewRackHasItsCentrePointsAtOnce) {
    AddBody(-1, "Ground", -6);
    AddBody(2, "KNUCKLE", 42);
    AddBody(81, "RACK", 81);
    AddPoint(201, "INNER TIE ROD END", "IT");
    Points[Points.Count()].X = 150;
    Points[Points.Count()].Z = 210;
    modMCS::MarkUsedNumbers();
    Load();
    BeginNew("RACK", 4);
    ASSERT_TRUE(ed.cmdApply_Click()) << prompt.All();
    const int centre = modPoints::FindPointIndex(std::string("RACK CENTER"));
    ASSERT_GT(centre, 0) << "no rack centre after the rack's first Apply";
    EXPECT_EQ(Points[centre].PointNumber / 100, 81);
    EXPECT_EQ(Points[centre].X, 150);
    EXPECT_EQ(Points[centre].Y, 0);
    EXPECT_EQ(Points[centre].Z, 210);
    EXPECT_GT(modPoints::FindPointIndex(std::string("RACK CENTER(GND)")), 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // Without the inner tie-rod end there is no centre, and the Apply says why.
    ResetModelForTest();
    AddBody(-1, "Ground", -6);
    AddBody(81, "RACK", 81);
    modMCS::MarkUsedNumbers();
    ComponentEditor other;
    other.Form_Load();
    other.cmdAddComponent_Click();
    other.EditName("RACK");
    for (int pos = 0; pos < other.typeList.ListCount(); ++pos)
        if (other.typeList.ItemData(pos) == 4) other.ChooseType(pos);
    ASSERT_TRUE(other.cmdApply_Click()) << prompt.All();
    EXPECT_LT(modPoints::FindPointIndex(std::string("RACK CENTER")), 1);
    EXPECT_NE(prompt.All().find("can't find Inner Tie Rod End"), std::string::npos) << prompt.All();
}
