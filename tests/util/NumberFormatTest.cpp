/*
 * Pins the conversions between numbers and text in both directions, and the rounding to integers.
 * The readers differ in strictness: Val takes a leading number and ignores what follows,
 * ValIgnoringBlanks drops the blanks first, and ParseNumber accepts an item only as a whole. The
 * shortest forms are fed back through ParseNumber, so that writing and reading are held to each
 * other.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "util/KvError.h"
#include "util/NumberFormat.h"

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(FormatNumberTest, PicturesTheProgramUses) {
    // 1.005 is held in binary as slightly less than that, so rounding the stored value would give
    // 1.00; the expected 1.01 needs its decimal digits. Rounding can carry into a new group or a
    // new exponent: 999.9996 becomes 1,000.000 and 9.9996 becomes 1.000E+01. A second section
    // replaces the minus sign with its own text, so -3 shows as (3.0).
    const FormatCase cases[] = {
        // fixed decimals, half away from zero on the decimal value
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {-2.5, "0", "-3"},
        {2.5, "0", "3"},
        {0.5, "0.0", "0.5"},
        {1.0 / 3, "0.000000", "0.333333"},
        {12.34567, "0.0000", "12.3457"},
        {0.5, "0.00000", "0.50000"},
        {1e20, "0.00", "100000000000000000000.00"},
        // a value that rounds to zero shows no sign
        {-1e-12, "0.000", "0.000"},
        {-0.004, "0.00", "0.00"},
        // grouping
        {0, "#,##0.000", "0.000"},
        {1, "#,##0.000", "1.000"},
        {100000, "#,##0.000", "100,000.000"},
        {999.9996, "#,##0.000", "1,000.000"},
        {2500.25, "#,##0.0", "2,500.3"},
        {-1234567.5, "#,##0.00", "-1,234,567.50"},
        {1234567.5, "#,##0", "1,234,568"},
        {999, "#,##0.00", "999.00"},
        // optional digits
        {0, "#,###.00", ".00"},
        {0.5, "#,###.00", ".50"},
        {-0.5, "#,###.00", "-.50"},
        {1234.5, "#,###.00", "1,234.50"},
        {0, "#,###", ""},
        {0.3, "0.00#", "0.30"},
        {0.285, "0.00#", "0.285"},
        {0.2856, "0.00#", "0.286"},
        {0, "##0.00", "0.00"},
        {1234.567, "##0.00", "1234.57"},
        // exponent forms
        {-0.0005, "0.000E+00", "-5.000E-04"},
        {200000, "0.000E+00", "2.000E+05"},
        {0, "0.000E+00", "0.000E+00"},
        {9.9996, "0.000E+00", "1.000E+01"},
        {1e100, "0.000E+00", "1.000E+100"},
        {0.0002, "0.00E+00", "2.00E-04"},
        {1e-10, "0.0E+00", "1.0E-10"},
        {123456789, "0.0E+00", "1.2E+08"},
        {1e-100, "0.0E+00", "1.0E-100"},
        {2.675, "0.00E+00", "2.68E+00"},
        {1234, "0.0E-00", "1.2E03"},
        // literals, percent and sections
        {0.5, "0%", "50%"},
        {12.5, "0.0 \"mm\"", "12.5 mm"},
        {-3, "0.0;(0.0)", "(3.0)"},
        {0, "0.0;(0.0);\"zero\"", "zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(FormatNumberTest, NonFiniteValuesDoNotBreakTheFormatter) {
    // Values that are not finite ignore the picture and come out as words, the infinity with its
    // sign.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0.00"), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "#,##0.0"), "-Infinity");
}

TEST(ValTest, LeadingNumericValue) {
    // An exponent without digits is dropped, so 1e+ is 1. Blanks are skipped only in front: in "-
    // 5" the blank follows the sign, no number has begun, and the result is 0. 0x10 stops at the x
    // and is not read as hexadecimal.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"25.4abc", 25.4}, {"  25.4abc", 25.4}, {"\t12", 12},   {".5", 0.5},     {"0.5", 0.5},
        {"-1.5e3x", -1500}, {"+7", 7},          {"1e", 1},      {"1e+", 1},      {"2E-3,", 0.002},
        {"3D box", 3},      {"1.2.3", 1.2},     {"abc", 0},     {"", 0},         {"- 5", 0},
        {".", 0},           {"0x10", 0},        {"  -.25 ", -0.25}, {"1e-400", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << "[" << c.text << "]";
}

TEST(ValTest, EntryBoxesIgnoreBlanksInsideTheNumber) {
    // "1 2 . 5 e 1" closes up to 12.5e1, which is 125. A comma still ends the number, so 12,5
    // gives 12.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1 000", 1000}, {"12,5", 12}, {" - 5", -5}, {"1 2 . 5 e 1", 125}, {"\t3\t4", 34},
        {"", 0},         {"abc", 0},   {"7 mm", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ValIgnoringBlanks(c.text), c.expected) << "[" << c.text << "]";
    EXPECT_DOUBLE_EQ(Val("1 000"), 1) << "Val itself still stops at a blank";
    // Closed up, this is 1e999 and overflows; Val would stop at the first blank and return 1.
    EXPECT_THROW(ValIgnoringBlanks("1 e 999"), KvError);
}

TEST(ValTest, NumberBeyondADoubleIsAnOverflow) {
    // Too large throws, whereas too small, such as 1e-400, quietly gives 0.
    EXPECT_THROW(Val("1e999"), KvError);
    try {
        Val("-9e400");
    } catch (const KvError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

TEST(ParseNumberTest, WholeItemMustBeANumber) {
    // 1e999 is refused through the result here, where Val throws. The words nan and inf are
    // refused too, although the C library's strtod accepts them.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},    {" .5 ", true, 0.5},   {"-2E-05", true, -2e-5}, {"5.", true, 5},
        {"+3", true, 3},       {"0", true, 0},        {"", false, 0},          {"  ", false, 0},
        {"1,5", false, 0},     {"1.5x", false, 0},    {"1 5", false, 0},       {"abc", false, 0},
        {"1e", false, 0},      {"-", false, 0},       {"1e999", false, 0},     {"nan", false, 0},
        {"inf", false, 0},
    };
    for (const auto& c : cases) {
        // 42 is a marker: a refused item must leave the caller's variable as it was.
        double v = 42;
        EXPECT_EQ(ParseNumber(c.text, v), c.ok) << "[" << c.text << "]";
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : 42) << "[" << c.text << "]";
    }
}

TEST(ShortestTextTest, SinglesAsTheFilesCarryThem) {
    // At most seven significant digits are written, so 12345678 becomes 1.234568E+07. The exponent
    // form starts at 1E+07 and below 0.0001, and negative zero loses its sign.
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.5f, "0.5"},          {0.1f, "0.1"},          {-0.25f, "-0.25"},     {0, "0"},
        {-0.0f, "0"},           {100, "100"},           {1234.57f, "1234.57"}, {1e-4f, "0.0001"},
        {1e-5f, "1E-05"},       {1.5e-5f, "1.5E-05"},   {1234567, "1234567"},  {12345678, "1.234568E+07"},
        {1e7f, "1E+07"},        {3.4e38f, "3.4E+38"},   {123456.78f, "123456.8"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestSingle(c.value), c.expected) << c.value;
}

TEST(ShortestTextTest, DoublesAsTheFilesCarryThem) {
    // Fifteen digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and written
    // 0.3. The exponent form starts at 1E+15.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {1.5e16, "1.5E+16"},   {0.1 + 0.2, "0.3"},    {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},       {-1e-5, "-1E-05"},     {2.0 / 3, "0.666666666666667"},
        {1e100, "1E+100"},     {1.23e-300, "1.23E-300"}, {-42, "-42"},
        // Fifteen digits of the largest Doubles round past the range: they get the round-trip
        // digits, so the text reads back.
        {DBL_MAX, "1.7976931348623157E+308"}, {-DBL_MAX, "-1.7976931348623157E+308"},
        {1.79769313486231e308, "1.79769313486231E+308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestDouble(c.value), c.expected) << c.value;
        // Checks that the text can be read, not that it gives the same value: 0.3 is a different
        // Double from 0.1 + 0.2.
        double back = 0;
        EXPECT_TRUE(ParseNumber(ShortestDouble(c.value), back)) << c.value;
    }
    EXPECT_EQ(IntText(-32768), "-32768");
}

TEST(ShortestTextTest, RoundedCoordinatesReadBackAsTheSameSingle) {
    // Coordinates are rounded to two decimals and stored as Singles: up to five digits before
    // the point the text brings back the same Single; beyond that only seven digits survive.
    for (double x : {0.0, 12.345, -1234.565, 99999.994, -0.01, 1e-3}) {
        // 99999.994 becomes 99999.99, which uses all seven digits that ShortestSingle writes.
        float f = static_cast<float>(std::round(x * 100) / 100);
        double back = 0;
        ASSERT_TRUE(ParseNumber(ShortestSingle(f), back)) << ShortestSingle(f);
        // Compared after narrowing, because 99999.99 read as a Double differs from the Single
        // widened to a Double.
        EXPECT_EQ(static_cast<float>(back), f) << ShortestSingle(f);
    }
    EXPECT_EQ(ShortestSingle(static_cast<float>(123456.78)), "123456.8");
    EXPECT_EQ(ShortestSingle(static_cast<float>(1234567.89)), "1234568");
}

TEST(PrintFormTest, BlankBeforeNonNegativeAndNoLeadingZero) {
    // The blank stands where a minus would. The zero before the point is dropped, but 0 itself
    // keeps its digit.
    EXPECT_EQ(PrintSingle(12.5f), " 12.5");
    EXPECT_EQ(PrintSingle(-0.25f), "-.25");
    EXPECT_EQ(PrintSingle(0.5f), " .5");
    EXPECT_EQ(PrintSingle(0), " 0");
    EXPECT_EQ(PrintSingle(1.5e-5f), " 1.5E-05");
    EXPECT_EQ(PrintDouble(300), " 300");
}

TEST(IntegerStoreTest, RoundsHalvesToEvenAndRefusesOverflow) {
    // The range is tested after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5
    // goes to 32768 and is refused.
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {1.4999, 1}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    EXPECT_THROW(CInt(32767.5), KvError);
    EXPECT_THROW(CInt(-32769), KvError);
    // Comparisons with NaN are false, so a check for "below the least or above the greatest" alone
    // would let it through.
    EXPECT_THROW(CInt(std::numeric_limits<double>::quiet_NaN()), KvError);
    EXPECT_EQ(CLng(-2147483648.0), INT32_MIN);
    // The half goes to the even 2147483648, one past the largest Long.
    EXPECT_THROW(CLng(2147483647.5), KvError);
}

}  // namespace
