#include <gtest/gtest.h>

#include "util/BoxEntry.h"

namespace {

struct BoxCase {
    const char* text;
    BoxField field;
    bool ok;
    double value;
    const char* message;
};

TEST(BoxEntryTest, EntriesReadOrRefusedByName) {
    const BoxCase cases[] = {
        {"12.5", BoxField::Single, true, 12.5, ""},
        {" 1 000 ", BoxField::Double, true, 1000, ""},
        {"-2E-05", BoxField::Double, true, -2e-5, ""},
        {"", BoxField::Single, true, 0, ""},
        {"-0", BoxField::Single, true, 0, ""},
        {"abc", BoxField::Single, false, 0, "The entry \"abc\" in O.D. is not a number."},
        {"12,5", BoxField::Double, false, 0, "The entry \"12,5\" in O.D. is not a number."},
        {"25.4abc", BoxField::Double, false, 0, "The entry \"25.4abc\" in O.D. is not a number."},
        {"1.2.3", BoxField::Double, false, 0, "The entry \"1.2.3\" in O.D. is not a number."},
        {"NaN", BoxField::Double, false, 0, "The entry \"NaN\" in O.D. is not a number."},
        {"inf", BoxField::Double, false, 0, "The entry \"inf\" in O.D. is not a number."},
        {"\"", BoxField::Double, false, 0, "The entry \"\"\" in O.D. is not a number."},
        {"1e309", BoxField::Double, false, 0,
         "The entry \"1e309\" in O.D. is beyond the range of the value it is stored in (-1.797693E+308 to 1.797693E+308)."},
        {"-1e309", BoxField::Single, false, 0,
         "The entry \"-1e309\" in O.D. is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38)."},
        {"1e308", BoxField::Double, true, 1e308, ""},
        {"1e308", BoxField::Single, false, 0,
         "The entry \"1e308\" in O.D. is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38)."},
        {"-3.5e38", BoxField::Single, false, 0,
         "The entry \"-3.5e38\" in O.D. is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38)."},
        {"3.4e38", BoxField::Single, true, 3.4e38, ""},
        {"1e-50", BoxField::Single, true, 1e-50, ""},
        {"32767.4", BoxField::Integer, true, 32767.4, ""},
        {"32768", BoxField::Integer, false, 0,
         "The entry \"32768\" in O.D. is beyond the range of the value it is stored in (-32768 to 32767)."},
        {"2147483648", BoxField::Long, false, 0,
         "The entry \"2147483648\" in O.D. is beyond the range of the value it is stored in (-2147483648 to 2147483647)."},
    };
    for (const BoxCase& c : cases) {
        BoxNumber r = ReadBoxNumber(c.text, "O.D.", c.field);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
        }
        EXPECT_EQ(r.message, c.message) << c.text;
    }
}

TEST(BoxEntryTest, LongEntryIsQuotedShortAndEmptyCanBeRequired) {
    std::string digits(65536, '9');
    BoxNumber r = ReadBoxNumber(digits, GridCellName(3, "Z"), BoxField::Double);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The entry \"" + std::string(40, '9') + "...\" in row 3, column \"Z\" is beyond the range of "
                         "the value it is stored in (-1.797693E+308 to 1.797693E+308).");
    BoxNumber e = ReadBoxNumber("  ", "Jounce", BoxField::Single, EmptyBox::Required);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.message, "A number is required in Jounce.");
}

TEST(BoxEntryTest, ThousandsSeparatorsOnlyWhereTheyGroup) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1,500", true, 1500},         {"-2,500.50", true, -2500.5}, {"+1,234,567.5", true, 1234567.5},
        {"1,234e3", true, 1234e3},     {"12,5", false, 0},           {"1,5000", false, 0},
        {",500", false, 0},            {"1234,567", false, 0},       {"1,23,456", false, 0},
        {"1.5,000", false, 0},         {"a,123", false, 0},          {"1 , 500", true, 1500},
    };
    for (const auto& c : cases) {
        BoxNumber r = ReadBoxNumber(c.text, "Width", BoxField::Double, EmptyBox::Zero, Grouping::Thousands);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
        } else {
            EXPECT_EQ(r.message, std::string("The entry \"") + c.text + "\" in Width is not a number.");
        }
    }
    // Without the grouping a comma is never taken.
    EXPECT_FALSE(ReadBoxNumber("1,500", "Width", BoxField::Double).ok);
}

TEST(BoxEntryTest, TextWithDoubleQuoteRefusedByName) {
    EXPECT_EQ(BoxTextRefusal("LOWER ARM", "Name"), "");
    EXPECT_EQ(BoxTextRefusal("12\" arm", "Name"),
              "The entry \"12\" arm\" in Name holds a double quote, which the model file cannot carry.");
}

}  // namespace
