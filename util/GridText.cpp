/*
 * Converts between the numbers and the text of grid cells. The lenient readings go through Val and
 * take what they can; the strict ones go through ReadNumber and either fail or throw.
 * FormatIfNumber joins both directions, reading a cell strictly and writing it again in the given
 * picture.
 */
#include "util/GridText.h"

#include "util/BoxEntry.h"
#include "util/KvError.h"
#include "util/UserPrompt.h"
#include "util/NumberFormat.h"

namespace GridText {

namespace {
KvError TypeMismatch() { return KvError("Type mismatch", 13); }
}  // namespace

int LenientInt(const std::string& text) { return CInt(Val(text)); }

int LenientInt(const std::string& text, const char* object, const char* procedure, int line) {
    try {
        return LenientInt(text);
    } catch (const KvError& e) {
        ReportError(e.what(), object, procedure, line);
        return 0;
    }
}

bool ReadNumber(const std::string& text, double& value) {
    // The grids show their numbers grouped in thousands: only such commas are taken.
    return ReadEntryNumber(text, Grouping::Thousands, value);
}

double StrictNumber(const std::string& text) {
    double v = 0;
    if (!ReadNumber(text, v)) throw TypeMismatch();
    return v;
}

int StrictInt(const std::string& text) { return CInt(StrictNumber(text)); }

std::string CoordText(double value) {
    std::string s = FormatNumber(value, kCoordPattern);
    // The sign goes only when no digit from 1 to 9 is left: -0.001 gives "-.00" and becomes ".00",
    // while "-.25" keeps its sign.
    if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string FormatIfNumber(const std::string& text, const std::string& pattern) {
    double v = 0;
    if (!ReadNumber(text, v)) return text;
    if (pattern == kCoordPattern) return CoordText(v);
    return FormatNumber(v, pattern);
}

}  // namespace GridText
