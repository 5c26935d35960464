#pragma once
// How the editors' grids carry numbers as text and read them back. Cells hold what the user
// sees: coordinates as "#,###.00" (".00", "-.25", "1,234.50"), numbers of bodies, points and
// relationships as plain decimal integers.
#include <string>

namespace GridText {

// The leading number of the text (blanks before it skipped), rounded to a 16-bit integer:
// "" and "abc" give 0, "12abc" gives 12. Beyond the 16-bit range raises KvError "Overflow".
int LenientInt(const std::string& text);
// The same for a procedure that reports its own errors: a failure is shown as the standard
// message naming "Kinevra.<object>.<procedure>" and the line, and reads as 0.
int LenientInt(const std::string& text, const char* object, const char* procedure, int line);

// Strict reading of a whole text as a number the way the grids show numbers: the shared entry
// reading (ReadEntryNumber) with commas taken only where they group thousands ("1,234.50";
// "12,5" is no number). False for an empty text, a text that is no number, or one with
// anything after the number.
bool ReadNumber(const std::string& text, double& value);
// The same, raising KvError "Type mismatch" when the text is no number.
double StrictNumber(const std::string& text);
// The strict number rounded to a 16-bit integer (KvError "Type mismatch" or "Overflow").
int StrictInt(const std::string& text);

// A value in "#,###.00", never with a sign on a value that rounds to zero (so a mirrored 0
// reads .00, not -.00).
std::string CoordText(double value);
// The text in the picture when it reads as a number (ReadNumber), otherwise the text unchanged.
std::string FormatIfNumber(const std::string& text, const std::string& pattern);

inline constexpr const char* kCoordPattern = "#,###.00";

}  // namespace GridText
