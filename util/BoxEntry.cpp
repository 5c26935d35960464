/*
 * Turns typed text into a number, or into a message that names the box. ReadBoxNumber packs the
 * text, settles an empty box, parses, and tests the range last, so that a refusal can say which
 * step failed. ReadEntryNumber shares the packing but answers only true or false.
 */
#include "util/BoxEntry.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string_view>

#include "util/NumberFormat.h"
#include "util/modSafeFunctions.h"

namespace {

std::string Entry(const std::string& text, const std::string& box) {
    return "The entry " + modSafeFunctions::QuoteItem(text) + " in " + box;
}

// Sets range before testing, so the text is there whether or not v fits; a caller may pass 0 just
// to get it.
bool FitsField(double v, BoxField field, std::string& range) {
    switch (field) {
    case BoxField::Single:
        range = "-3.402823E+38 to 3.402823E+38";
        return FitsSingle(v);
    case BoxField::Double:
        range = "-1.797693E+308 to 1.797693E+308";
        return std::isfinite(v);
    case BoxField::Integer: {
        range = "-32768 to 32767";
        // The rounded value is what must fit: 32767.4 rounds to 32767 and passes, 32768.2 rounds
        // to 32768 and is refused.
        double r = std::nearbyint(v);
        return r >= -32768.0 && r <= 32767.0;
    }
    case BoxField::Long: {
        range = "-2147483648 to 2147483647";
        double r = std::nearbyint(v);
        return r >= -2147483648.0 && r <= 2147483647.0;
    }
    }
    return false;
}

// The packed text without the commas that group its integer part in thousands; unchanged when
// a comma stands anywhere else, so that the reading refuses it.
std::string WithoutGrouping(const std::string& s) {
    const size_t begin = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    const size_t end = std::min(s.find_first_of(".eE", begin), s.size());
    const std::string whole = s.substr(begin, end - begin);
    const size_t group = whole.find(',');
    if (group == std::string::npos) return s;
    // The first group has one to three digits, and nothing but digits and commas may stand before
    // the point or exponent.
    if (group == 0 || group > 3 || whole.find_first_not_of("0123456789,") != std::string::npos) return s;
    // From the first comma on, each step of four must find a comma and three digits. "1,234,567"
    // passes at 1 and 5; "1,5000" fails at 5, where a 0 stands; "12,5" is too short after its
    // comma.
    for (size_t at = group; at < whole.size(); at += 4)
        if (whole[at] != ',' || whole.size() < at + 4 ||
            whole.substr(at + 1, 3).find_first_not_of("0123456789") != std::string::npos)
            return s;
    std::string digits;
    for (char ch : whole)
        if (ch != ',') digits += ch;
    return s.substr(0, begin) + digits + s.substr(end);
}

}  // namespace

std::string PackedEntry(const std::string& text, Grouping grouping) {
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
    return grouping == Grouping::Thousands ? WithoutGrouping(packed) : packed;
}

bool ReadEntryNumber(const std::string& text, Grouping grouping, double& value) {
    return ParseNumber(PackedEntry(text, grouping), value);
}

BoxNumber ReadBoxNumber(const std::string& text, const std::string& box, BoxField field, EmptyBox empty,
                        Grouping grouping) {
    BoxNumber r;
    const std::string packed = PackedEntry(text, grouping);
    if (packed.empty()) {
        if (empty == EmptyBox::Zero) {
            r.ok = true;
            return r;
        }
        r.message = NumberRequired(box);
        return r;
    }
    double v = 0;
    if (!ParseNumber(packed, v)) {
        // ParseNumber also refuses a number beyond a Double; say which it is.
        std::string_view s(packed);
        // from_chars takes no leading plus, so the sign is dropped; only the kind of failure
        // matters here, not the value.
        if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
        double x = 0;
        auto fc = std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::general);
        // The whole text must have been used: "1E999" is a number out of range, while "1E999x" is
        // no number.
        bool numeric = fc.ec == std::errc::result_out_of_range && fc.ptr == s.data() + s.size();
        std::string range;
        FitsField(0, field, range);
        r.message = Entry(text, box) + (numeric ? " is beyond the range of the value it is stored in (" + range + ")."
                                                : " is not a number.");
        return r;
    }
    std::string range;
    if (!FitsField(v, field, range)) {
        r.message = Entry(text, box) + " is beyond the range of the value it is stored in (" + range + ").";
        return r;
    }
    r.ok = true;
    // The value is returned unrounded even for whole-number fields: 2.6 in an Integer box passes
    // as 3 but comes back as 2.6.
    r.value = v;
    return r;
}

std::string NumberRequired(const std::string& box) {
    // The emptiness test must come first, since back() needs at least one character.
    return "A number is required in " + box + (!box.empty() && box.back() == '.' ? "" : ".");
}

std::string EntryRefusal(const std::string& text, const std::string& box, const std::string& why) {
    return Entry(text, box) + " " + why;
}

std::string BeyondPointRange(const std::string& text, const std::string& box, const std::string& what) {
    return EntryRefusal(text, box, "puts " + what + " beyond the range of a point coordinate (-3.402823E+38 to 3.402823E+38)");
}

std::string GridCellName(long row, const std::string& column) {
    return "row " + std::to_string(row) + ", column \"" + column + "\"";
}

std::string BoxTextRefusal(const std::string& text, const std::string& box) {
    if (text.find('"') == std::string::npos) return "";
    return Entry(text, box) + " holds a double quote, which the model file cannot carry.";
}
