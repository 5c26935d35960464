#pragma once
// The one place where numbers become text and text becomes numbers: the picture formats shown
// on screen and in print ("0.000", "#,##0.00", "0.000E+00", ...), the shortest general form the
// files carry, the leading-number rule and the strict reading of number items.
#include <cstdint>
#include <string>

// Formats value with a numeric picture: "0" a digit always shown, "#" a digit shown when
// significant, "," (between digit places of the integer part) groups thousands with commas,
// "." the decimal point, "E+00"/"E-00" (or "e+00") an exponent with at least as many digits as
// zeros; other characters are copied; up to three sections "positive;negative;zero".
// Rounds half away from zero on the decimal value (2.675 in "0.00" gives 2.68). The decimal
// point is always "." and the separator ",", whatever the locale.
std::string FormatNumber(double value, const std::string& pattern);

// The leading numeric value: blanks before the number skipped, then an optional sign, digits
// with an optional "." and an optional exponent; anything after the number is ignored; 0 when
// the text does not begin with a number ("25.4abc" gives 25.4, ".5" gives 0.5, "abc" gives 0).
// A number beyond the range of a Double raises KvError "Overflow".
double Val(const std::string& text);
// The same reading with the blanks, tabs and line feeds inside the text dropped first ("1 000"
// gives 1000, "12,5" gives 12). Not for typed entries: those go through ReadBoxNumber.
double ValIgnoringBlanks(const std::string& text);

// Strict reading of a whole number item: blanks around it are allowed, nothing else. False for
// an empty text, trailing characters, or a value beyond the range of a Double ("1.5", ".5",
// "-2E-05" read; "1,5", "1.5x", "" do not). value is set only on success.
bool ParseNumber(const std::string& text, double& value);

// Shortest general text of a number as the files carry it: rounded to at most 7 (Single) or 15
// (Double) significant digits, trailing zeros dropped, a zero before the point of magnitudes
// below 1 ("0.5"), a leading "-" and no leading blank; E notation with a sign and at least two
// exponent digits when the decimal exponent is below -4 or not below the digit count
// (0.0001 but 1E-05; 1234567 but 1E+07 for a Single; 1.5E+16 for a Double).
std::string ShortestSingle(float value);
std::string ShortestDouble(double value);
std::string IntText(long value);

// The platform's print form of a number: the shortest text as above but without the zero
// before the point (".25", "-.25") and with one blank in front of a value that is not
// negative (" 12.5"). No blank is added after it.
std::string PrintSingle(float value);
std::string PrintDouble(double value);

// Whether a number may be stored in a Single field: within +-FLT_MAX as it stands, so that a
// value which only rounds to the largest Single (3.4028235E+38) does not fit. Every box and the
// model file share this bound. NaN does not fit.
bool FitsSingle(double value);

// Storing a number into a 16-bit Integer or a 32-bit Long: rounded to the nearest whole number,
// halves to the even neighbour; outside the type's range raises KvError "Overflow".
int16_t CInt(double value);
int32_t CLng(double value);
