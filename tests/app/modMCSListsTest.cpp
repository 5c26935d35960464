/*
 * Tests the routines that fill list boxes from Kinevra.ini and from the model's tables, and those
 * that translate a list entry back into a name, code or selection. The catalogue tests put their
 * own settings in place with SettingsDir and expect faults as problem texts, not errors. The other
 * list tests fill the tables with the Add helpers and compare the resulting entries. Each entry is
 * a text plus a number, and that number is what leads back to the catalogue entry, body, point or
 * component.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/LookupFixture.h"
#include "app/modMCSLists.h"

using namespace modMCS;

namespace {
// Names and codes repeat here so that the lookups have something to decide: three entries are
// called Constraint, 13 belongs to two names and 3 to both beams. Element3 is absent on purpose.
const char* kCatalogue =
    "[Components]\n"
    "Count=8\n"
    "Comp0=Spring\nCompType0=2\n"
    "Comp1=Constraint\nCompType1=11\n"
    "Comp2=Constraint\nCompType2=12\n"
    "Comp3=Ball Joint\nCompType3=13\n"
    "Comp4=Constraint\nCompType4=13\n"
    "Comp5=Beam\nCompType5=3\n"
    "Comp6=Tube Beam\nCompType6=3\n"
    "Comp7=Tie Rod\nCompType7=5\n"
    "\n"
    "[GraphicElements]\n"
    "Element1=Tire\n"
    "Element2=Coil Spring\n"
    "Element4=Pin\n";

// Writes the list as "text=data;" for each entry, so one comparison covers the texts, their
// numbers and their order.
std::string Texts(const MemoryList& list) {
    std::string s;
    for (const auto& item : list.items) s += item.text + "=" + std::to_string(item.data) + ";";
    return s;
}
}  // namespace

class ListTest : public ModelTest {};

TEST_F(ListTest, ComponentCatalogueComboAndLookups) {
    SettingsDir settings(kCatalogue);
    MemoryList list;
    list.AddItem("kept", 99);  // the filler does not clear
    FillComponentTypeCombo(list);
    // The number of an entry is its index in the catalogue. A repeated name is listed once, under
    // its first index, which is why 2 and 4 are skipped.
    EXPECT_EQ(Texts(list), "kept=99;Spring=0;Constraint=1;Ball Joint=3;Beam=5;Tube Beam=6;Tie Rod=7;");

    AddComponent(1, 13, "BJ", {100, 100, 100, 0, 0, 0});
    AddComponent(2, 13, "Other", {100, 0, 100, 0, 0, 0});
    AddComponent(3, 3, "Bar", {-1});
    AddComponent(4, 3, "Bar", {0});
    AddComponent(5, 5, "tie rod");
    AddComponent(6, 5, "Link");
    AddComponent(7, 12, "Two axes", {100, 100, 0, 0, 0, 0});
    struct Case {
        int index;
        std::optional<std::string> name;
    } mode1[] = {{1, "Ball Joint"}, {2, "Constraint"}, {3, "Tube Beam"}, {4, "Beam"},
                 {5, "Tie Rod"},    {6, std::nullopt}, {7, "Constraint"}};
    // Mode 1 turns a code into a catalogue name, and the component's data settles the doubtful
    // codes. 13 is Ball Joint when the first three parameters are set and Constraint when one of
    // them is 0; 3 is Tube Beam with a first parameter of -1 and Beam with 0. 5 needs the
    // component's own name to match, in whatever case, so Link gets nothing.
    for (const Case& c : mode1) {
        const ComponentRecord& comp = Components[c.index];
        EXPECT_EQ(LookupComponentType(1, comp.ComponentType, comp.Name, c.index), c.name) << c.index;
    }
    // Mode 2 goes from name to code. Among equal names the number of parameters that are not 0
    // decides: component 1 has three and gets 13, component 7 has two and gets 12, and component 6
    // has none and gets the first, 11. Here the case of the name must match.
    EXPECT_EQ(LookupComponentType(2, 0, "Constraint", 1), "13");
    EXPECT_EQ(LookupComponentType(2, 0, "Constraint", 7), "12");
    EXPECT_EQ(LookupComponentType(2, 0, "Constraint", 6), "11");
    EXPECT_EQ(LookupComponentType(2, 0, "Tube Beam", 6), "3");
    EXPECT_EQ(LookupComponentType(2, 0, "tube beam", 6), std::nullopt);
    EXPECT_EQ(LookupComponentType(3, 13, "BJ", 1), std::nullopt);
}

// A catalogue that cannot be read is named by file, section and key; its usable entries stay
// and its lookups find only those, never raising an error per component.
TEST_F(ListTest, ACatalogueThatCannotBeReadIsNamedByItsKey) {
    // Each text breaks one key of the section, so one problem is expected. A bad Count costs the
    // whole list, while a bad entry costs only itself: Beam keeps its index 1 after entry 0 is
    // dropped.
    const struct {
        const char* what;
        std::string ini;
        const char* named;      // in the one problem
        const char* listed;     // the type list
    } cases[] = {
        {"a count in words", "[Components]\nCount=eighteen\nComp0=Spring\nCompType0=2\n",
         "Kinevra.ini, section [Components], key Count: \"eighteen\" is not a number of entries; the catalogue lists no "
         "component type.",
         ""},
        {"the section cut away", "[Force]\nCount=1\n", "Kinevra.ini, section [Components], key Count: missing or empty", ""},
        {"a count with a fraction", "[Components]\nCount=1.5\nComp0=Spring\nCompType0=2\n", "key Count: \"1.5\"", ""},
        {"a negative count", "[Components]\nCount=-1\n", "key Count: \"-1\"", ""},
        {"a code in words", "[Components]\nCount=2\nComp0=Spring\nCompType0=two\nComp1=Beam\nCompType1=3\n",
         "Kinevra.ini, section [Components], key CompType0: \"two\" is not a component type code; entry 0 (Spring) is "
         "left out.",
         "Beam=1;"},
        {"a missing code", "[Components]\nCount=2\nComp0=Spring\nComp1=Beam\nCompType1=3\n",
         "key CompType0: missing or empty; entry 0 (Spring) is left out.", "Beam=1;"},
        {"an entry without a name", "[Components]\nCount=2\nCompType0=2\nComp1=Beam\nCompType1=3\n",
         "key Comp0: the entry has no name; entry 0 is left out.", "Beam=1;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsDir settings(c.ini);
        const ComponentCatalogue cat = ReadComponentCatalogue();
        ASSERT_EQ(cat.problems.size(), 1u);
        EXPECT_NE(cat.problems[0].find(c.named), std::string::npos) << cat.problems[0];
        MemoryList list;
        FillComponentTypeCombo(list);
        EXPECT_EQ(Texts(list), c.listed);
        Components.Reset();
        AddComponent(1, 2, "S");
        // Spring is unusable in every one of these catalogues, so both directions of the lookup
        // must come back empty.
        EXPECT_EQ(LookupComponentType(1, 2, "S", 1), std::nullopt);
        EXPECT_EQ(LookupComponentType(2, 0, "Spring", 1), std::nullopt);
        // The start-up's message names it among the catalogues.
        const std::string text = CatalogueProblemsText(CatalogueProblems());
        // Searching backwards from position 0 can match only at the very start, so this tests how
        // the text begins.
        EXPECT_EQ(text.rfind("The catalogues of Kinevra.ini cannot all be read:\r\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }

    // The shipped catalogue has no problem; one without graphic elements has one.
    std::ifstream in(std::string(KINEVRA_RESOURCE_DIR) + "/Kinevra.ini", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::erase(text, '\r');  // SettingsDir writes the line ends
    SettingsDir shipped(text);
    EXPECT_TRUE(CatalogueProblems().empty());
    EXPECT_EQ(CatalogueProblemsText({}), "");
    SettingsDir noElements("[Components]\nCount=1\nComp0=Spring\nCompType0=2\n\n[GraphicElements]\n");
    const std::vector<std::string> problems = CatalogueProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "Kinevra.ini, section [GraphicElements], key Element1: missing or empty; the Graphics window lists no kind of "
              "graphic element.");
}

TEST_F(ListTest, GraphicElementsStopAtTheFirstGap) {
    SettingsDir settings(kCatalogue);
    MemoryList list;
    // The elements have no Count; the filler reads Element1, Element2 and so on until a key is
    // missing. Pin, as Element4, lies behind the gap and is not reached.
    FillGraphicElementCombo(list);
    EXPECT_EQ(Texts(list), "Tire=1;Coil Spring=2;");
}

TEST_F(ListTest, PointComboShortAndFullLists) {
    AddBody(-1, "Ground");
    AddBody(1, "Knuckle");
    AddBody(41, "Knuckle(SYM)");
    AddBody(81, "RACK");
    AddPoint(101, "WHEEL CENTER", "WC");
    AddPoint(102, "Tire Contact Patch", "XX", 101, 1);
    AddPoint(103, "Offset", "OF", 101, 5);
    AddPoint(104, "Shown offset", "SO", 101, 5, 2);
    AddPoint(4101, "WHEEL CENTER(SYM)", "WC", 101, 3, 0);
    AddPoint(-101, "Pivot(GND)", "PG");
    AddPoint(8101, "RACK CENTER", "RC");

    MemoryList list;
    list.AddItem("old", 5);
    // This filler clears the list first, so "old" is gone. Bodies serve as headings with their
    // points indented below. The short list omits the symmetric body and its point, and also point
    // 103, while 104 of the same relative type stays because its show value is 2. Point 102
    // appears with the letter TP instead of its own XX. A blank entry with number 0 ends the list.
    modPoints::FillPointCombo(list, false);
    EXPECT_EQ(Texts(list),
              "Ground=-1;   (PG) Pivot(GND)=-101;Knuckle=1;   (WC) WHEEL CENTER=101;"
              "   (TP) TIRE CONTACT PATCH=102;   (SO) Shown offset=104;RACK=81;   (RC) RACK CENTER=8101; =0;");
    modPoints::FillPointCombo(list, true);
    // The full list holds all 4 bodies, all 7 points and the blank entry. Ground and Knuckle with
    // their points fill indexes 0 to 6, so Knuckle(SYM) is at 7.
    EXPECT_EQ(list.ListCount(), 4 + 7 + 1);
    EXPECT_EQ(list.items[7].text, "Knuckle(SYM)");
    EXPECT_EQ(list.items[8].text, "   (WC) WHEEL CENTER(SYM)");
    EXPECT_EQ(list.items.back().text, " ");
}

TEST_F(ListTest, BodyAndComponentCombos) {
    AddBody(-6, "Ground(SYM)");
    AddBody(-5, "Ground 5");
    AddBody(1, "Arm");
    AddBody(40, "Last");
    AddBody(41, "Arm(SYM)");
    AddBody(81, "RACK");
    MemoryList list;
    // Bodies -5 and 40 are listed, whereas -6, 41 and 81 are not. The component list has no such
    // limit, and in both the number stored is the record's own, not its position.
    FillBodyCombo(list);
    EXPECT_EQ(Texts(list), "Ground 5=-5;Arm=1;Last=40;");
    AddComponent(7, 1, "Bushing");
    AddComponent(2, 4, "RACK");
    list.Clear();
    FillComponentCombo(list);
    EXPECT_EQ(Texts(list), "Bushing=7;RACK=2;");
}

TEST_F(ListTest, SelectingItems) {
    MemoryList list;
    list.AddItem("Spring", 4);
    list.AddItem("Bushing", 9);
    list.AddItem("Bushing", 10);
    EXPECT_FALSE(SelectListItem(list, "bushing"));
    EXPECT_EQ(list.ListIndex(), -1);
    // Selecting by text stops at the first match, index 1. The second Bushing can be reached only
    // through its number, and a number that is not in the list leaves the selection where it was.
    EXPECT_TRUE(SelectListItem(list, "Bushing"));
    EXPECT_EQ(list.ListIndex(), 1);
    SelectListItemByData(list, 10);
    EXPECT_EQ(list.ListIndex(), 2);
    SelectListItemByData(list, 55);
    EXPECT_EQ(list.ListIndex(), 2);
}

TEST(PointNameFromComboTest, Entries) {
    // The first entry has the form in which the point list shows a point: blanks, the letter in
    // brackets, then the name. The blank closing entry gives an empty name, so it can stand for
    // "no point".
    struct Case {
        std::string entry, name;
    } cases[] = {{"   (TP) TIRE CONTACT PATCH", "TIRE CONTACT PATCH"},
                 {" ", ""},
                 {"", ""},
                 {"   (A) Arm (front) pivot", "pivot"},  // after the last ") "
                 {"Knuckle", "nuckle"},                   // no ") ": the first character goes
                 {"   () Unlettered", "Unlettered"}};
    for (const Case& c : cases) EXPECT_EQ(modMCS::PointNameFromCombo(c.entry), c.name) << c.entry;
}

