/*
 * Tests the list of units that is loaded from one section of Kinevra.ini and converts between
 * labels. The loading tests put a Kinevra.ini into the temporary folder first and then call
 * UnitType; two others build the list by hand through Add. Faulty settings are expected as one
 * message caught by ScriptedPrompt, while a wrong call on the list is expected to raise a KvError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "util/KvError.h"
#include "util/ListTarget.h"
#include "app/clsUnitConvertion.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"

namespace {

class clsUnitConvertionTest : public ::testing::Test {
protected:
    TempFolder folder;
    void Settings(const std::string& text) { folder.Write("Kinevra.ini", text); }
    // Turns a raised KvError into its text, with "" for a call that returns normally. An exception
    // of another type passes through and fails the test.
    static std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const KvError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(clsUnitConvertionTest, LoadsTheKindAndConvertsBetweenAnyTwoUnits) {
    // The key names are written in mixed case on purpose, since the loader has to find them
    // whatever their case. Keys count from 0 and Item counts from 1, so Unit1 is Item(2).
    Settings("[Distance]\r\nCount=3\r\nconv0=1\r\nUNIT0=mm\r\nConv1=0.1\r\nUnit1=cm\r\nCONV2=25.4abc\r\nUnit2=x\r\n");
    clsUnitConvertion d;
    d.UnitType("Distance");
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Item(2).Unit(), "cm");
    EXPECT_DOUBLE_EQ(d.Item(3).Convertion(), 25.4);  // leading number of the text
    const struct {
        const char* from;
        const char* to;
        double factor;
    } cases[] = {{"mm", "cm", 0.1}, {"cm", "mm", 10}, {"mm", "mm", 1}, {"x", "mm", 1 / 25.4}};
    // The factor is the target's Conv divided by the source's: cm to mm is 1 / 0.1 = 10, and x to
    // mm is 1 / 25.4.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(d.ConvertFactor(c.from, c.to), c.factor) << c.from << "->" << c.to;
}

// A "Count" that is not a whole number of units leaves the kind without units, and one message
// names the file, the section and the key; nothing is raised, so start-up goes on.
TEST_F(clsUnitConvertionTest, BadCountLeavesTheKindEmptyAndNamesTheKey) {
    // A has no Count and B an empty one. F would round to 3 and has a usable unit, yet loads
    // nothing. E is the contrast: 0 is a valid count, so its list is empty without a message.
    Settings("[A]\r\nUnit0=N\r\n[B]\r\nCount=\r\n[C]\r\nCount=two\r\n[D]\r\nCount=70000\r\n"
             "[F]\r\nCount=2.6\r\nUnit0=N\r\nConv0=1\r\n[E]\r\nCount=0\r\n");
    const struct {
        const char* kind;
        bool reported;
    } cases[] = {{"A", true}, {"B", true}, {"C", true}, {"D", true}, {"F", true}, {"Missing", true}, {"E", false}};
    for (const auto& c : cases) {
        ScriptedPrompt prompt;
        clsUnitConvertion u;
        EXPECT_EQ(ErrorOf([&] { u.UnitType(c.kind); }), "") << c.kind;
        EXPECT_EQ(u.Count(), 0) << c.kind;
        if (!c.reported) {
            EXPECT_TRUE(prompt.messages.empty()) << c.kind << ": " << prompt.All();
            continue;
        }
        ASSERT_EQ(prompt.messages.size(), 1u) << c.kind << ": " << prompt.All();
        EXPECT_TRUE(prompt.Saw("Kinevra.ini, section [" + std::string(c.kind) + "], key Count")) << prompt.All();
    }
}

// A unit whose factor is no usable Single (not a number, 0, beyond the Single or the Double
// range) or that has no label is left out; the others keep their order, and one message names
// every key that is wrong.
TEST_F(clsUnitConvertionTest, UnusableUnitsAreLeftOutWithOneMessage) {
    // 1E+39 still fits a Double but not a Single, whose limit is about 3.4E+38; 1E+999 fits
    // neither. Entry 5 has a good factor and no label, so the message names UNIT5. Entries 0 and 6
    // remain and become Items 1 and 2.
    Settings("[Force]\r\nCount=7\r\nUnit0=N\r\nConv0=1\r\nUnit1=none\r\nConv1=abc\r\nUnit2=zero\r\nConv2=0\r\n"
             "Unit3=big\r\nConv3=1E+39\r\nUnit4=huge\r\nConv4=1E+999\r\nConv5=2\r\nUnit6=kN\r\nConv6=0.001\r\n");
    ScriptedPrompt prompt;
    clsUnitConvertion f;
    f.UnitType("Force");
    ASSERT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Item(1).Unit(), "N");
    EXPECT_EQ(f.Item(2).Unit(), "kN");
    EXPECT_DOUBLE_EQ(f.ConvertFactor("N", "kN"), 0.001);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    for (const char* key : {"key CONV1", "key CONV2", "key CONV3", "key CONV4", "key UNIT5"})
        EXPECT_TRUE(prompt.Saw(key)) << key << ": " << prompt.All();
    EXPECT_FALSE(prompt.Saw("key CONV6")) << prompt.All();

    // What the settings reader reports is the same list the model reader asks.
    const UnitSettings read = ReadUnitSettings("Force");
    // Find goes by the number in the key, not by the place among the usable units: kN is Find(6)
    // here and Item(2) above. An entry that was left out gives a null pointer.
    EXPECT_NE(read.Find(0), nullptr);
    EXPECT_EQ(read.Find(1), nullptr);
    EXPECT_EQ(read.Find(5), nullptr);
    ASSERT_NE(read.Find(6), nullptr);
    EXPECT_EQ(read.Find(6)->label, "kN");
    EXPECT_EQ(read.problems.size(), 5u);
}

TEST_F(clsUnitConvertionTest, UnknownLabelOrZeroFactorRaise) {
    clsUnitConvertion f;
    clsUnit n, none;
    n.SetUnit("N");
    n.SetConvertion(1);
    none.SetUnit("none");
    f.Add(n);
    f.Add(none);
    EXPECT_EQ(ErrorOf([&] { f.ConvertFactor("N", "lbf"); }), "Invalid procedure call or argument");
    EXPECT_EQ(ErrorOf([&] { f.ConvertFactor("lbf", "N"); }), "Invalid procedure call or argument");
    // The source's factor is the divisor, so a unit without one fails only as the source; as the
    // target it gives 0 / 1 = 0.
    EXPECT_EQ(ErrorOf([&] { f.ConvertFactor("none", "N"); }), "Division by zero");
    EXPECT_DOUBLE_EQ(f.ConvertFactor("N", "none"), 0);
}

TEST_F(clsUnitConvertionTest, SecondLoadAppendsAndFillsListsInOrder) {
    Settings("[Force]\r\nCount=2\r\nUnit0=N\r\nConv0=1\r\nUnit1=kN\r\nConv1=0.001\r\n");
    clsUnitConvertion f;
    f.UnitType("Force");
    // UnitType does not empty the list first, so 2 + 2 units remain.
    f.UnitType("Force");
    EXPECT_EQ(f.Count(), 4);
    MemoryList box;
    box.AddItem("kept");
    f.PopulateComboBox(box);
    ASSERT_EQ(box.ListCount(), 5);
    EXPECT_EQ(box.ItemText(0), "kept");
    EXPECT_EQ(box.ItemText(1), "N");
    EXPECT_EQ(box.ItemText(4), "kN");
    EXPECT_EQ(f.Position("kN"), 2);  // the first unit with that label
    // A label that is not found gives Count() + 1, here 4 + 1 = 5, and no error.
    EXPECT_EQ(f.Position("kn"), 5);  // labels match exactly
}

TEST_F(clsUnitConvertionTest, ListByPositionAndKey) {
    clsUnitConvertion u;
    clsUnit a, b;
    a.SetUnit("mm");
    a.SetConvertion(1);
    b.SetUnit("in");
    b.SetConvertion(0.03937);
    u.Add(a, "first");
    u.Add(b);
    EXPECT_EQ(u.Item("first").Unit(), "mm");
    EXPECT_THROW(u.Item("second"), KvError);
    EXPECT_THROW(u.Add(b, "first"), KvError);
    EXPECT_THROW(u.Item(0), KvError);
    EXPECT_THROW(u.Item(3), KvError);
    // Removal closes the gap: "in" moves from position 2 to 1, which puts 2 beyond the end.
    u.Remove(1);
    EXPECT_EQ(u.Item(1).Unit(), "in");
    EXPECT_THROW(u.Remove(2), KvError);
    u.Clear();
    EXPECT_EQ(u.Count(), 0);
}

TEST_F(clsUnitConvertionTest, ShippedSettingsHoldAMillimetreUnit) {
    folder.ProvideResources({"Kinevra.ini"});
    clsUnitConvertion d, f;
    d.UnitType("Distance");
    f.UnitType("Force");
    // Being at most Count() is the test for "found", because a missing label gives Count() + 1.
    ASSERT_LE(d.Position("mm"), d.Count());
    EXPECT_DOUBLE_EQ(d.ConvertFactor("mm", "mm"), 1);
    EXPECT_GT(f.Count(), 0);
}

}  // namespace
