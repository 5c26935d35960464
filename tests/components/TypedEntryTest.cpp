// What the user types into the components editor's boxes: a number of the program's format is
// stored and comes back from the file as typed; anything else is refused by the box's name with
// nothing stored.
#include <cmath>
#include <functional>

#include "tests/components/ComponentsFixture.h"
#include "tests/support/ModelRoundTrip.h"
#include "util/NumberFormat.h"

namespace {

// Plays a user's edits on the editor object, presses Apply, and checks the result, the prompt
// text, the red flag of the box and the global Components table together. Snapshot copies the
// table before Apply and Same compares it afterwards, which shows that a refusal left the stored
// records alone. Both tests then save and reopen the model, so a value is also judged by what the
// file gives back. The prompt and ModelChanged are global to a step, so they have to be cleared
// before the Apply whose effect is being checked.
class ComponentTypedEntryTest : public ComponentsTest {
protected:
    // Returns a copy by value, so a later change to Components cannot reach the snapshot it is
    // compared with.
    static std::vector<ComponentRecord> Snapshot() { return {Components.begin(), Components.end()}; }
    static bool Same(const std::vector<ComponentRecord>& before) {
        // The counts must match first: the loop reads before[k - 1] for each k up to
        // Components.Count() and would run past a shorter snapshot.
        if (static_cast<int>(before.size()) != Components.Count()) return false;
        for (int k = 1; k <= Components.Count(); ++k) {
            // Components counts from 1 and the vector from 0, so record k is compared with element
            // k - 1.
            const ComponentRecord &a = before[static_cast<size_t>(k - 1)], &b = Components[k];
            if (a.Name != b.Name || a.ComponentType != b.ComponentType || !std::equal(a.P, a.P + 6, b.P)) return false;
        }
        return true;
    }
};

TEST_F(ComponentTypedEntryTest, SpringRateAsTypedIsStoredOrRefusedByName) {
    // Far more digits than a Double can reach. The refusal quotes just the first 40 characters and
    // adds three dots, which keeps the message readable.
    const std::string nines(65536, '9');
    struct Case {
        std::string text;
        bool stored;
        double value;
        std::string message;
    } cases[] = {
        {"45.5", true, 45.5, ""},
        {" 1 200 ", true, 1200, ""},
        {"", false, 0, "A number is required in Spring Rate."},
        {"   ", false, 0, "A number is required in Spring Rate."},
        {"-0", true, 0, ""},
        {"1e308", true, 1e308, ""},  // the parameters are Doubles in the file
        {"abc", false, 0, "The entry \"abc\" in Spring Rate is not a number."},
        {"12,5", false, 0, "The entry \"12,5\" in Spring Rate is not a number."},
        {"NaN", false, 0, "The entry \"NaN\" in Spring Rate is not a number."},
        {"30abc", false, 0, "The entry \"30abc\" in Spring Rate is not a number."},
        {"1e309", false, 0,
         "The entry \"1e309\" in Spring Rate is beyond the range of the value it is stored in "
         "(-1.797693E+308 to 1.797693E+308)."},
        {nines, false, 0,
         "The entry \"" + std::string(40, '9') + "...\" in Spring Rate is beyond the range of the value it is "
         "stored in (-1.797693E+308 to 1.797693E+308)."},
    };
    for (const Case& c : cases) {
        // Cut to 20 characters so that a failure in the row of nines does not print all 65536 of
        // them.
        SCOPED_TRACE(c.text.substr(0, 20));
        // The previous pass left the reopened file in the tables; without this reset its SPRING
        // would still be there.
        ResetModelForTest();
        Store("SPRING", kCompSpringDamper, {250, 30, 0, 0, 0, 0});
        ed.Form_Load();
        Show("SPRING");
        // Row 2 of the boxes is P[1], since rows count from 1 and P from 0. It holds 30 before the
        // edit.
        ed.EditParam(2, c.text);
        // Taken after the typing and before Apply, so Same judges what Apply alone did.
        const std::vector<ComponentRecord> before = Snapshot();
        prompt.Clear();
        ModelChanged = false;
        const bool applied = ed.cmdApply_Click();
        EXPECT_EQ(applied, c.stored) << prompt.All();
        EXPECT_EQ(ed.rows[2].red, !c.stored);
        if (!c.stored) {
            // All() ends each message with a line break, so equality also proves that one message
            // was shown and no second one.
            EXPECT_EQ(prompt.All(), c.message + "\n");
            EXPECT_TRUE(Same(before));
            EXPECT_FALSE(ModelChanged);
            EXPECT_TRUE(ed.ChangeFlag()) << "the edit is still pending";
            EXPECT_FALSE(ed.cmdOK_Click()) << "OK keeps the window open";
        } else {
            // For "-0" this passes with either sign of zero, because -0.0 and 0 compare equal.
            EXPECT_EQ(Find("SPRING")->P[1], c.value);
        }
        // Whatever Apply did, the model saves, and the stored value comes back as it was.
        prompt.Clear();
        ASSERT_TRUE(SaveAndReopen(dir.Path("typed.kvx"))) << prompt.All();
        EXPECT_EQ(prompt.messages.size(), 0u) << prompt.All();
        // An ASSERT, because the next lines dereference the result.
        ASSERT_NE(Find("SPRING"), nullptr);
        // A refused row must come back as the 30 given to Store, not as the 0 in its table entry.
        EXPECT_EQ(Find("SPRING")->P[1], c.stored ? c.value : 30);
        EXPECT_EQ(Find("SPRING")->P[0], 250);
    }
}

TEST_F(ComponentTypedEntryTest, NameWithADoubleQuoteAndBadCurveBoxesAreRefusedByName) {
    Store("SPRING", kCompSpringDamper, {250, 30, 0, 0, 0, 0});
    Store("BUSH", kCompBushing, {1, 2, 3, 4, 5, 6});
    struct Case {
        const char* what;
        // The steps are kept as closures and run inside the loop, so each case acts on the editor
        // as the previous one left it.
        std::function<void()> enter;
        std::string message;
        std::function<bool()> red;
    };
    const Case cases[] = {
        {"a double quote in the name of a stored component",
         [&] {
             Show("SPRING");
             ed.EditName("12\" coil");
         },
         "The entry \"12\" coil\" in Component Name holds a double quote, which the model file cannot carry.",
         [&] { return ed.nameRed; }},
        {"letters in a curve box",
         [&] {
             Show("BUSH");
             ed.ClickDOF(2, true);
             ChooseMethod(2, AxisCurve::kPolynomial);
             // The first box is valid and the second is not, so the flag expected is coefRed[1],
             // counted from 0.
             Coefficients(2, {"1000", "abc"});
         },
         " on page Y is not a number.", [&] { return ed.pages[2].coefRed[1]; }},
        {"a curve box beyond a Double",
         [&] {
             Show("BUSH");
             ed.ClickDOF(3, true);
             ChooseMethod(3, AxisCurve::kPolynomial);
             Coefficients(3, {"1e309"});
         },
         " on page Z is beyond the range of the value it is stored in", [&] { return ed.pages[3].coefRed[0]; }},
        {"a comma in a bushing rate",
         [&] {
             Show("BUSH");
             ed.EditParam(3, "3,5");
         },
         "The entry \"3,5\" in Z is not a number.", [&] { return ed.rows[3].red; }},
        // last: a new component stays pending after the refusal
        {"a double quote in the name of a new one", [&] { BeginNew("A\"B", 1); },
         "The entry \"A\"B\" in Component Name holds a double quote, which the model file cannot carry.",
         [&] { return ed.nameRed; }},
    };
    ed.Form_Load();
    // One snapshot serves all the cases, as none of them may change the table.
    const std::vector<ComponentRecord> before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        prompt.Clear();
        EXPECT_FALSE(ed.cmdApply_Click());
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_TRUE(prompt.Saw(c.message)) << prompt.All();
        // Read before DropEdits, while the refused entry is still in its box.
        EXPECT_TRUE(c.red());
        EXPECT_TRUE(Same(before));
        EXPECT_FALSE(ModelChanged);
        // Discards the refused entry, so the next case meets no leftover edit and gets exactly one
        // message of its own.
        ed.DropEdits();
    }
    // None of it reached the model, which saves.
    EXPECT_TRUE(SaveAndReopen(dir.Path("typed.kvx"))) << prompt.All();
    // Same compares by position, so the reopened file must also keep the order of the components.
    EXPECT_TRUE(Same(before));
}

}  // namespace
