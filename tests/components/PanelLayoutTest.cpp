// Page 0 of the components editor laid out for each catalogue entry, and the axis pages and
// their method lists.
#include "tests/components/ComponentsFixture.h"

namespace {

class PanelLayoutTest : public ComponentsTest {
protected:
    void SetUp() override {
        ComponentsTest::SetUp();
        ed.Form_Load();
    }
    std::string Dofs() const {
        std::string s;
        for (int i = 1; i <= 6; ++i) s += ed.dof[static_cast<size_t>(i)].visible ? '1' : '0';
        return s;
    }
    std::string Tabs() const {
        std::string s;
        for (int i = 1; i <= 6; ++i) s += ed.tabs[static_cast<size_t>(i)].visible ? '1' : '0';
        return s;
    }
    std::string Options() const {
        std::string s;
        for (const auto& o : ed.options) s += o.visible ? '1' : '0';
        return s;
    }
};

TEST_F(PanelLayoutTest, EachCatalogueEntryShowsItsRows) {
    // labels and boxes: '1' visible; options: Both, Compression/Rack, Tension/Gear
    const struct {
        int index;
        const char *labels, *boxes, *dofs, *options;
        bool marrisk;
        const char* tabs;
    } cases[] = {
        {0, "111111", "111111", "111111", "000", false, "111111"},
        {1, "110000", "110000", "000000", "111", true, "000000"},
        {2, "111111", "111111", "000000", "000", false, "000000"},
        {3, "110011", "110011", "000000", "000", false, "000000"},
        {4, "111110", "111110", "010000", "011", false, "010000"},
        {5, "100000", "100000", "000000", "000", false, "000000"},
        {6, "111001", "111001", "000000", "000", false, "000000"},
        {7, "111111", "000000", "111111", "000", false, "000000"},
        {8, "111111", "000000", "111111", "000", false, "000000"},
        {9, "111111", "000000", "111111", "000", false, "000000"},
        {10, "111111", "000000", "111111", "000", false, "000000"},
        {16, "100000", "100000", "000000", "000", false, "000000"},
        {17, "111111", "111111", "000000", "000", false, "000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("catalogue index " + std::to_string(c.index));
        ASSERT_GE(TypePosition(c.index), 0);
        Choose(c.index);
        EXPECT_EQ(Rows([](const ComponentEditor::ParamRow& r) { return r.labelVisible; }), c.labels);
        EXPECT_EQ(Rows([](const ComponentEditor::ParamRow& r) { return r.boxVisible; }), c.boxes);
        EXPECT_EQ(Dofs(), c.dofs);
        EXPECT_EQ(Options(), c.options);
        EXPECT_EQ(ed.nonLinear.visible, c.marrisk);
        EXPECT_EQ(Tabs(), c.tabs);
        EXPECT_TRUE(ed.tabs[0].visible);
        EXPECT_EQ(ed.rows[1].boxEnabled, c.index != 5) << "the tie rod's length is set by the program";
    }
    for (int hidden = 11; hidden <= 15; ++hidden) EXPECT_EQ(TypePosition(hidden), -1) << "one Constraint entry";
}

TEST_F(PanelLayoutTest, CaptionsAndUnitsComeFromTheCatalogueWithTheModelsLetters) {
    AxisLabels = {"", "U", "V", "W"};
    Choose(0);
    const char* captions[] = {"U", "V", "W", "UU", "VV", "WW"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(ed.rows[static_cast<size_t>(i)].caption, captions[i - 1]);
        EXPECT_EQ(ed.tabs[static_cast<size_t>(i)].caption, captions[i - 1]);
        EXPECT_EQ(ed.dof[static_cast<size_t>(i)].caption, "Non-Linear");
    }
    EXPECT_EQ(ed.rows[1].units, "N/mm");
    EXPECT_EQ(ed.rows[4].units, "N*mm/DEG");
    EXPECT_EQ(ed.tabsPerRow, 7);

    Choose(4);
    EXPECT_EQ(ed.tabs[2].caption, "Axial");
    EXPECT_EQ(ed.tabsPerRow, 5);
    EXPECT_EQ(ed.options[1].caption, "Rack");
    EXPECT_EQ(ed.options[2].caption, "Gear");
    Choose(0);
    EXPECT_EQ(ed.tabs[2].caption, "V") << "back to the bushing: the model's letters again";
}

TEST_F(PanelLayoutTest, NoTypeChosenEmptiesEveryRow) {
    Choose(2);
    for (int i = 1; i <= 6; ++i) ed.EditParam(i, "7");
    ed.cmdAddComponent_Click();
    EXPECT_EQ(ed.ChosenCatalogueIndex(), -1);
    for (int i = 1; i <= 6; ++i) {
        const auto& r = ed.rows[static_cast<size_t>(i)];
        EXPECT_FALSE(r.labelVisible || r.boxVisible) << i;
        EXPECT_EQ(r.text + r.caption + r.units, "") << i;
        EXPECT_FALSE(ed.dof[static_cast<size_t>(i)].visible || ed.dof[static_cast<size_t>(i)].ticked ||
                     ed.dof[static_cast<size_t>(i)].enabled);
        EXPECT_FALSE(ed.tabs[static_cast<size_t>(i)].visible);
    }
    EXPECT_EQ(ed.focusRequest, "txtComponentName");
    EXPECT_FALSE(ed.addEnabled || ed.deleteEnabled);
    EXPECT_TRUE(ed.applyEnabled && ed.ChangeFlag() && ed.NewComponent());

    // Ticking a box with no type chosen only marks the edit.
    ed.ClickDOF(3, true);
    EXPECT_EQ(ed.rows[3].text, "");
}

TEST_F(PanelLayoutTest, SpringMarriskBoxAndDirectionOptions) {
    ed.cmdAddComponent_Click();
    Choose(1);
    EXPECT_EQ(ed.chosenOption, 0);
    EXPECT_EQ(ed.rows[6].text, "0") << "\"Both\"";
    ed.ChooseOption(1);
    EXPECT_EQ(ed.rows[6].text, "-1") << "\"Compression\"";
    ed.ChooseOption(2);
    EXPECT_EQ(ed.rows[6].text, "1") << "\"Tension\"";

    ed.ClickNonLinear(true);
    EXPECT_EQ(Rows([](const ComponentEditor::ParamRow& r) { return r.boxVisible; }), "111000");
    EXPECT_EQ(ed.rows[4].text, "9999");
    EXPECT_EQ(ed.rows[5].text, "9999");
    EXPECT_EQ(ed.rows[2].caption, "A");
    EXPECT_EQ(ed.rows[2].units, "");
    ed.ClickNonLinear(false);
    EXPECT_EQ(ed.rows[3].text, "0");
    EXPECT_EQ(ed.rows[4].text, "0");
    EXPECT_EQ(ed.rows[2].caption, "Spring Rate");
    EXPECT_EQ(ed.rows[2].units, "N/mm");

    // A direction value that is none of the three selects "Both" and is rewritten as 0.
    ed.EditParam(6, "0.5");
    Choose(1);
    EXPECT_EQ(ed.chosenOption, 0);
    EXPECT_EQ(ed.rows[6].text, "0");
}

TEST_F(PanelLayoutTest, NewRackProposesItsRatesOnce) {
    ed.cmdAddComponent_Click();
    ed.EditParam(2, "5");
    Choose(4);
    EXPECT_EQ(ed.rows[1].text, "0");
    EXPECT_EQ(ed.rows[2].text, "5") << "a box that reads a number keeps it";
    EXPECT_EQ(ed.rows[3].text, "1000000");
    EXPECT_EQ(ed.rows[4].text, "100000000");
    EXPECT_EQ(ed.rows[5].text, "100000000");
    EXPECT_EQ(ed.chosenOption, 1) << "\"Rack\"";
}

TEST_F(PanelLayoutTest, JointEntriesWriteEveryAxisAsFixedOrFree) {
    ed.cmdAddComponent_Click();
    Choose(2);
    const char* texts[] = {"250", "0.5", "0", "0", "0", "0"};
    for (int i = 1; i <= 6; ++i) ed.EditParam(i, texts[i - 1]);
    ed.ClickDOF(2, true);  // a box ticked under another kind keeps its tick
    Choose(7);
    // 250 is fixed; 0.5 frees its axis as the solver reads it, though the box stayed ticked
    const char* free[] = {"100", "0", "0", "0", "0", "0"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(ed.rows[static_cast<size_t>(i)].text, free[i - 1]) << i;
        EXPECT_EQ(ed.dof[static_cast<size_t>(i)].ticked, i == 1) << i;
        EXPECT_TRUE(ed.dof[static_cast<size_t>(i)].enabled);
    }
    ed.ClickDOF(4, true);
    EXPECT_EQ(ed.rows[4].text, "100");
    EXPECT_FALSE(ed.tabs[4].enabled) << "a joint axis has no curve";

    const struct {
        int index;
        const char* fixed;
    } joints[] = {{8, "111000"}, {9, "011011"}, {10, "111111"}};
    for (const auto& j : joints) {
        Choose(j.index);
        for (int i = 1; i <= 6; ++i) {
            const bool fixed = j.fixed[i - 1] == '1';
            EXPECT_EQ(ed.rows[static_cast<size_t>(i)].text, fixed ? "100" : "0") << j.index << " axis " << i;
            EXPECT_EQ(ed.dof[static_cast<size_t>(i)].ticked, fixed);
            EXPECT_FALSE(ed.dof[static_cast<size_t>(i)].enabled);
        }
    }
}

TEST_F(PanelLayoutTest, TickingABushingAxisSwitchesItToACurve) {
    ed.cmdAddComponent_Click();
    Choose(0);
    ed.EditParam(2, "5000");
    ChooseMethod(2, AxisCurve::kMarrisk);  // a method chosen before is replaced
    ed.ClickDOF(2, true);
    const auto& page = ed.pages[2];
    ASSERT_EQ(page.methods.ListCount(), 3);
    EXPECT_EQ(page.methods.ItemData(page.methods.ListIndex()), AxisCurve::kExponential);
    EXPECT_EQ(page.captions, (std::array<std::string, 6>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_TRUE(page.symmetric.visible);
    EXPECT_EQ(ed.rows[2].text, "0");
    EXPECT_FALSE(ed.rows[2].boxEnabled);
    EXPECT_TRUE(ed.tabs[2].enabled);

    ChooseMethod(2, AxisCurve::kPolynomial);
    EXPECT_EQ(page.captions, (std::array<std::string, 6>{"X^1", "X^2", "X^3", "X^4", "X^5", ""}));
    EXPECT_EQ(page.coefVisible, (std::array<bool, 6>{true, true, true, true, true, false}));
    EXPECT_FALSE(page.symmetric.visible);

    ChooseMethod(2, AxisCurve::kExponential);
    ed.ClickSymmetric(2, true);
    for (size_t j = 3; j <= 5; ++j) {
        EXPECT_EQ(page.coef[j], "0");
        EXPECT_FALSE(page.coefEnabled[j]);
    }
    // Another method hides and unticks the box, so D, E and F are not left locked.
    ChooseMethod(2, AxisCurve::kMarrisk);
    EXPECT_FALSE(page.symmetric.ticked);
    EXPECT_TRUE(page.coefEnabled[3]);

    ed.ClickDOF(2, false);
    EXPECT_FALSE(ed.tabs[2].enabled);
    EXPECT_EQ(ed.rows[2].text, "0");
    EXPECT_TRUE(ed.rows[2].boxEnabled);

    // The rack: only the axial axis, with the rack's own method, also after a bushing.
    Choose(4);
    ed.ClickDOF(2, true);
    ASSERT_EQ(page.methods.ListCount(), 1);
    EXPECT_EQ(page.methods.ItemData(page.methods.ListIndex()), AxisCurve::kExponentialRack);
    EXPECT_EQ(page.captions[1], "SL");
}

TEST_F(PanelLayoutTest, ALinkIsMeasuredWithTheDistanceCalculator) {
    Choose(16);
    EXPECT_TRUE(ed.ParamDoubleClick(1));
    EXPECT_FALSE(ed.ParamDoubleClick(2));
    Choose(5);
    EXPECT_FALSE(ed.ParamDoubleClick(1));
}

}  // namespace
