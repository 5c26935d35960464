// The item form of model files: how items are split, which number items read into which
// fields, and what the record writer refuses to write.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "util/KvError.h"
#include "app/ModelFileText.h"
#include "tests/support/RaisedError.h"

using ModelFileText::Item;
using ModelFileText::ItemReader;
using ModelFileText::RecordWriter;

namespace {

// Reads until AtEnd reports the end, so it relies on AtEnd looking past closing line breaks: for
// "1\r\n" it must turn true right after the 1, or Next would be asked for an item that is not
// there.
std::vector<Item> AllItems(const std::string& text) {
    ItemReader r(text);
    std::vector<Item> out;
    while (!r.AtEnd()) out.push_back(r.Next());
    return out;
}

}  // namespace

TEST(ItemReader, SplitsAtCommasAndLineEndsAlike) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, bool>> items;
    } cases[] = {
        {"1,2\r\n3\r\n", {{"1", false}, {"2", false}, {"3", false}}},
        {"1,2\n3", {{"1", false}, {"2", false}, {"3", false}}},          // LF only, no final break
        {"\"a, b\",\"\"\r\n", {{"a, b", true}, {"", true}}},             // commas inside quotes
        {"\"two\r\nlines\",x", {{"two\r\nlines", true}, {"x", false}}},  // a text runs to its quote
        {"  12.5  , \"x\"  \r\n", {{"12.5", false}, {"x", true}}},       // blanks around items dropped
        {"\" padded \"", {{" padded ", true}}},                         // blanks inside a text kept
        {"1,,2", {{"1", false}, {"", false}, {"2", false}}},
        {"1\r\n\r\n\r\n2\r\n\r\n", {{"1", false}, {"2", false}}},        // blank lines are no items
        {"\"a\"junk,2", {{"a", true}, {"2", false}}},                    // after the quote: to the comma
        {"\"unclosed, text", {{"unclosed, text", true}}},
    };
    for (const auto& c : cases) {
        std::vector<Item> got = AllItems(c.text);
        // Stops the test on a different count, since the loop below runs over got and uses the
        // same index into c.items.
        ASSERT_EQ(got.size(), c.items.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.items[i].first) << c.text;
            // An empty quoted text and a gap between two commas both read as an empty text; this
            // flag alone tells the "" after "a, b" from the gap in 1,,2.
            EXPECT_EQ(got[i].quoted, c.items[i].second) << c.text;
        }
    }
}

// One reader serves the first checks, so their order matters: Peek and Text must both give a,
// Integer then takes 7, and the line break behind it is no further item.
TEST(ItemReader, PeekLeavesTheItemAndReadingPastTheEndFails) {
    ItemReader r("\"a\",7\r\n");
    EXPECT_EQ(r.Peek().text, "a");
    EXPECT_EQ(r.Text(), "a");
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(r.Integer(), 7);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(RaisedError([&] { r.Next(); }), ModelFileText::kErrPastEnd);
    EXPECT_EQ(RaisedError([] { ItemReader("").Text(); }), ModelFileText::kErrPastEnd);
    // A lost opening quote leaves a bare item with a quote in it: damage, not a name.
    EXPECT_EQ(RaisedError([] { ItemReader("R. Miller\",1").Text(); }), ModelFileText::kErrTypeMismatch);
}

// Puts each item through the three number readers. 40000 is beyond Integer's 32767 but fits the
// other two; 1E+39 is beyond a float's limit of about 3.4E+38 but fits a double; 1E+400 is beyond
// a double too. A lone comma gives an empty item, which is a type mismatch and not a zero.
TEST(ItemReader, NumberFieldsReadTheirRangeAndRefuseTheRest) {
    struct Case {
        const char* item;
        int integerError;  // 0 = reads
        int singleError;
        int doubleError;
    } cases[] = {
        {"12", 0, 0, 0},
        {".5", 0, 0, 0},
        {"-1E-05", 0, 0, 0},
        {"32767", 0, 0, 0},
        {"40000", ModelFileText::kErrOverflow, 0, 0},
        {"-32769", ModelFileText::kErrOverflow, 0, 0},
        {"1E+39", ModelFileText::kErrOverflow, ModelFileText::kErrOverflow, 0},
        {"1E+400", ModelFileText::kErrOverflow, ModelFileText::kErrOverflow, ModelFileText::kErrOverflow},
        {"abc", ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch},
        {"12abc", ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch},
        {",", ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch},
        {"\"12\"", ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch, ModelFileText::kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        // Each call gets a new ItemReader, because a read uses up the item and the next one would
        // fail with kErrPastEnd instead.
        EXPECT_EQ(RaisedError([&] { ItemReader(c.item).Integer(); }), c.integerError) << c.item;
        EXPECT_EQ(RaisedError([&] { ItemReader(c.item).Single(); }), c.singleError) << c.item;
        EXPECT_EQ(RaisedError([&] { ItemReader(c.item).Double(); }), c.doubleError) << c.item;
    }
    EXPECT_EQ(ItemReader("2.5").Integer(), 2);  // halves to even, as every Integer store
    // Truncation would give -3 here, and rounding halves away from zero would give 3 for the 2.5
    // above, so the two checks together rule out both.
    EXPECT_EQ(ItemReader("-3.5").Integer(), -4);
    EXPECT_FLOAT_EQ(ItemReader(".5").Single(), 0.5f);
}

TEST(ItemReader, BareNumbersAreToldFromQuotedTexts) {
    double v = 0;
    EXPECT_TRUE(ModelFileText::IsBareNumber({"-101", false}, &v));
    EXPECT_EQ(v, -101);
    EXPECT_TRUE(ModelFileText::IsBareNumber({"0", false}));
    EXPECT_FALSE(ModelFileText::IsBareNumber({"3", true}));        // a quoted name "3"
    EXPECT_FALSE(ModelFileText::IsBareNumber({"3D box", true}));
    EXPECT_FALSE(ModelFileText::IsBareNumber({"Ride", false}));
}

TEST(RecordWriter, WritesRecordsInTheShortestFormOfEachType) {
    RecordWriter w;
    w.Text("a, b").Integer(-101).Single(0.1f).Single(1e-05f).Double(0.1).Double(2e+20).End();
    w.Text("").End();
    // A comma stands between items but not before the line end. The 0.1f must come out as 0.1,
    // without the extra digits it shows when widened to a double. The empty text still writes its
    // two quotes, since a blank line would be skipped on reading.
    EXPECT_EQ(w.str(), "\"a, b\",-101,0.1,1E-05,0.1,2E+20\r\n\"\"\r\n");
}

TEST(RecordWriter, RefusesWhatCouldNotBeReadBack) {
    RecordWriter w;
    try {
        w.Text("12\" wheel");
        FAIL() << "a double quote was written";
    } catch (const ModelFileText::QuoteInText& e) {
        EXPECT_EQ(e.Text(), "12\" wheel");
    }
    EXPECT_EQ(RaisedError([&] { w.Double(std::numeric_limits<double>::quiet_NaN()); }), ModelFileText::kErrOverflow);
    EXPECT_EQ(RaisedError([&] { w.Single(std::numeric_limits<float>::infinity()); }), ModelFileText::kErrOverflow);
    // The same writer took all three refusals, so this shows that a refused value leaves nothing
    // behind, not even an opening quote.
    EXPECT_EQ(w.str(), "");
}
