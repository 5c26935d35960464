/*
 * Pins how typed text becomes a number, or a refusal that names the place it was typed in, by
 * comparing whole message texts. ReadBoxNumber is run through tables that vary the storage type,
 * the treatment of an empty entry and the taking of thousands separators. The overflow test then
 * puts the same spellings through the looser and stricter readers beneath it and through the grid
 * reader, so that they cannot drift apart on what is out of range. The tests share no state and
 * may run in any order.
 */
#include <gtest/gtest.h>

#include "util/BoxEntry.h"

#include <string>

#include "util/GridText.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"

namespace {

// One row of the table below. The value is compared only when ok is true, while the message is
// compared in every row, so an accepted entry must also leave the message empty.
struct BoxCase {
    const char* text;
    BoxField field;
    bool ok;
    double value;
    const char* message;
};

TEST(BoxEntryTest, EntriesReadOrRefusedByName) {
    // The field sets the range but does not change the value handed back: 1e308 passes as a Double
    // and is refused as a Single, while 1e-50 passes as a Single and still returns 1e-50, which a
    // float cannot hold. 32767.4 passes as an Integer because it rounds to 32767, and it too comes
    // back unrounded.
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
        // The largest Single as most tools print it lies above FLT_MAX, which the file refuses.
        {"3.4028235e38", BoxField::Single, false, 0,
         "The entry \"3.4028235e38\" in O.D. is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38)."},
        {"-3.4028234e38", BoxField::Single, true, -3.4028234e38, ""},
        {"1e-50", BoxField::Single, true, 1e-50, ""},
        {"32767.4", BoxField::Integer, true, 32767.4, ""},
        {"32768", BoxField::Integer, false, 0,
         "The entry \"32768\" in O.D. is beyond the range of the value it is stored in (-32768 to 32767)."},
        {"2147483648", BoxField::Long, false, 0,
         "The entry \"2147483648\" in O.D. is beyond the range of the value it is stored in (-2147483648 to 2147483647)."},
    };
    for (const BoxCase& c : cases) {
        // The last two arguments stay at their defaults, under which an empty entry reads as 0 and
        // a comma makes the entry no number.
        BoxNumber r = ReadBoxNumber(c.text, "O.D.", c.field);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
        }
        EXPECT_EQ(r.message, c.message) << c.text;
    }
}

TEST(BoxEntryTest, LongEntryIsQuotedShortAndEmptyCanBeRequired) {
    // 65536 nines are far beyond a Double, so this entry reaches the range message, which quotes
    // the first 40 characters and three dots instead of the whole text.
    std::string digits(65536, '9');
    BoxNumber r = ReadBoxNumber(digits, GridCellName(3, "Z"), BoxField::Double);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The entry \"" + std::string(40, '9') + "...\" in row 3, column \"Z\" is beyond the range of "
                         "the value it is stored in (-1.797693E+308 to 1.797693E+308).");
    // An entry of blanks counts as empty. Under EmptyBox::Required that is refused with a message
    // of its own.
    BoxNumber e = ReadBoxNumber("  ", "Jounce", BoxField::Single, EmptyBox::Required);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.message, "A number is required in Jounce.");
}

TEST(BoxEntryTest, ThousandsSeparatorsOnlyWhereTheyGroup) {
    // The first group may have one to three digits and each later one exactly three, all before
    // the point. So 1234,567 fails on its first group, 1,23,456 on its middle one and 1.5,000 on a
    // comma after the point. Blanks do not count: "1 , 500" is 1500.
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
            // A misplaced comma refuses the whole entry, quoted as typed; the number is not cut
            // off at the comma.
            EXPECT_EQ(r.message, std::string("The entry \"") + c.text + "\" in Width is not a number.");
        }
    }
    // Without the grouping a comma is never taken.
    EXPECT_FALSE(ReadBoxNumber("1,500", "Width", BoxField::Double).ok);
}

// 1E+395 written so that its exponent is negative, or its digits spread over lines, is still
// beyond a Double for every reader of typed and stored numbers; a truly small number is 0.
TEST(BoxEntryTest, ANumberBeyondADoubleIsRefusedInEverySpelling) {
    // A 1 with these 400 zeros is 1E+400, and e-5 brings it only down to 1E+395. A reader that
    // judged by the sign of the exponent would take it for a tiny number and return 0.
    const std::string zeros(400, '0');
    // The same 400 zeros in four runs of 100, ended by CRLF and LF in turn.
    std::string lines = "1";
    for (int k = 0; k < 4; ++k) lines += std::string(100, '0') + (k % 2 ? "\n" : "\r\n");
    // Again 400 zeros, in 100 groups of four with a blank before each.
    std::string blanks = "1";
    for (int k = 0; k < 100; ++k) blanks += " 0000";
    // The 10 followed by 133 groups of three zeros is 1E+400 with its commas correctly placed.
    std::string grouped = "10";
    for (int k = 0; k < 133; ++k) grouped += ",000";
    // Leading zeros, a leading point and a positive exponent must not hide the size either:
    // .000001e401 is also 1E+395. The row with the very long exponent checks that an exponent too
    // large for a signed 64-bit integer does not wrap round to a small one.
    const struct {
        std::string text;
        bool plain;    // no blanks or commas inside: every reader sees the whole number
        bool grouped;  // only the readers that take thousands separators see a number
    } spellings[] = {
        {"1" + zeros + "e-5", true, false},
        {"+1" + zeros + "e-5", true, false},
        {"-1" + zeros + "e-5", true, false},
        {"1" + zeros + "E-05", true, false},
        {"1" + zeros + ".000e-0000005", true, false},
        {"0001" + zeros + "e-5", true, false},
        {"0.1e396", true, false},
        {"." + std::string(5, '0') + "1e401", true, false},
        {"1e99999999999999999999", true, false},
        {"1" + std::string(398, '0') + "\r\ne-3", false, false},
        {lines + "e-5", false, false},
        {blanks + " e-5", false, false},
        {grouped + "e-5", false, true},
    };
    for (const auto& c : spellings) {
        // Twelve characters keep a failure message readable when the entry runs to hundreds.
        const std::string shown = c.text.substr(0, 12);
        double v = 0;
        // Val stops at a blank, so it would read the blank-separated spelling as 1 and not
        // overflow. ParseNumber refuses inner blanks and commas anyway, which would prove nothing
        // about the range.
        if (c.plain) {
            EXPECT_FALSE(ParseNumber(c.text, v)) << shown;
            EXPECT_THROW(Val(c.text), KvError) << shown;
        }
        // ValIgnoringBlanks ends at a comma, so it would read the grouped spelling as 10.
        if (!c.grouped) {
            EXPECT_THROW(ValIgnoringBlanks(c.text), KvError) << shown;
            EXPECT_FALSE(ReadEntryNumber(c.text, Grouping::None, v)) << shown;
        }
        EXPECT_FALSE(ReadEntryNumber(c.text, Grouping::Thousands, v)) << shown;
        EXPECT_FALSE(GridText::ReadNumber(c.text, v)) << shown;
        const BoxNumber r = ReadBoxNumber(c.text, "X", BoxField::Double, EmptyBox::Zero, Grouping::Thousands);
        EXPECT_FALSE(r.ok) << shown;
        // A plain false could also mean "not a number"; only this message shows that the entry was
        // understood and found too large.
        EXPECT_NE(r.message.find("is beyond the range of the value it is stored in"), std::string::npos)
            << shown << ": " << r.message;
    }
    // Too small to hold is 0, whichever way it is written.
    for (const std::string& tiny : {"0." + zeros + "1e5", std::string("1e-400"), std::string("1e-99999999999999999999"),
                                    "-0.000" + zeros + "7"}) {
        // Starting at 1 exposes a reader that reports success without storing the 0. The
        // comparison treats -0 and 0 as equal, so the negative spelling may give either.
        double v = 1;
        EXPECT_TRUE(ParseNumber(tiny, v)) << tiny.substr(0, 12);
        EXPECT_EQ(v, 0.0);
        EXPECT_EQ(Val(tiny), 0.0);
        EXPECT_TRUE(ReadBoxNumber(tiny, "X", BoxField::Single).ok);
    }
    // Many digits whose exponent brings them back into range read as they stand.
    double v = 0;
    // 1E+400 scaled by e-400 is exactly 1, so the digits must not be held against the range before
    // the exponent is applied.
    EXPECT_TRUE(ParseNumber("1" + zeros + "e-400", v));
    EXPECT_EQ(v, 1.0);
}

// The grids' reading and the boxes' share the rule for commas.
TEST(BoxEntryTest, GridCellsTakeCommasOnlyWhereTheyGroupThousands) {
    double v = 0;
    EXPECT_TRUE(GridText::ReadNumber("-1,234.50", v));
    EXPECT_EQ(v, -1234.5);
    // Zero formatted with #,###.00 has no digit before the point, so that form must read back.
    EXPECT_TRUE(GridText::ReadNumber(".00", v));
    EXPECT_EQ(v, 0);
    for (const char* text : {"12,5", "1,5000", ",500", "12,5.00"}) EXPECT_FALSE(GridText::ReadNumber(text, v)) << text;
    // Text refused as a number comes back exactly as typed, so the user's entry is not lost; a
    // number is rewritten in the pattern.
    EXPECT_EQ(GridText::FormatIfNumber("12,5", GridText::kCoordPattern), "12,5") << "left for the check to refuse";
    EXPECT_EQ(GridText::FormatIfNumber("1234.5", GridText::kCoordPattern), "1,234.50");
}

TEST(BoxEntryTest, TextWithDoubleQuoteRefusedByName) {
    // An empty result means the text is accepted; there is no separate flag as in BoxNumber.
    EXPECT_EQ(BoxTextRefusal("LOWER ARM", "Name"), "");
    EXPECT_EQ(BoxTextRefusal("12\" arm", "Name"),
              "The entry \"12\" arm\" in Name holds a double quote, which the model file cannot carry.");
}

}  // namespace
