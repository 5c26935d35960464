#include "util/NumberFormat.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "util/KvError.h"

namespace {

// A non-negative finite value as significant decimal digits: value = d1.d2d3... x 10^exp.
// to_chars is exact and ignores the C locale (which the windows layer may change).
struct Digits {
    std::string d;  // exactly n digits
    int exp = 0;
};

Digits Scientific(double v, int n) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, n - 1);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    Digits out;
    size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') out.d += s[i];
    int x = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), x);
    out.exp = x;
    return out;
}

// Adds one to a digit string; answers true when it grew by a digit (999 -> 1000).
bool Increment(std::string& s) {
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return false;
        }
        s[i] = '0';
    }
    s.insert(s.begin(), '1');
    return true;
}

bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

// value (>= 0, as its 15-digit decimal) times 10^frac, rounded half away from zero to a whole
// number, as decimal digits.
std::string ScaledRound(double value, int frac) {
    Digits g = Scientific(value, 15);
    long shift = static_cast<long>(g.exp) - 14 + frac;
    if (shift >= 0) return g.d + std::string(static_cast<size_t>(shift), '0');
    long cut = -shift;
    if (cut > 15) return "0";
    std::string kept = g.d.substr(0, static_cast<size_t>(15 - cut));
    bool up = g.d[static_cast<size_t>(15 - cut)] >= '5';
    if (kept.empty()) kept = "0";
    if (up) Increment(kept);
    return kept;
}

// Mantissa of n significant digits, rounded half away from zero from the 15-digit decimal.
Digits SignificantRound(double value, int n) {
    Digits g = Scientific(value, 15);
    if (value == 0) return {std::string(static_cast<size_t>(n), '0'), 0};
    if (n >= 15) return {g.d + std::string(static_cast<size_t>(n - 15), '0'), g.exp};
    std::string kept = g.d.substr(0, static_cast<size_t>(n));
    if (g.d[static_cast<size_t>(n)] >= '5' && Increment(kept)) {
        kept.pop_back();
        ++g.exp;
    }
    return {kept, g.exp};
}

std::string Group(const std::string& digits) {
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        size_t rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += ',';
    }
    return out;
}

// One section of a picture, taken apart.
struct Picture {
    std::string prefix, suffix;  // literal text before and after the number
    int intZeros = 0;            // "0" places before the point
    int intPlaces = 0;           // "0" and "#" places before the point
    bool grouping = false;
    bool point = false;
    std::string frac;  // the "0"/"#" places after the point
    bool exponent = false;
    bool expPlus = false;  // "E+": sign always shown
    char expLetter = 'E';
    int expDigits = 0;
    bool percent = false;
    bool hasDigits = false;
};

Picture Parse(const std::string& p) {
    Picture pic;
    bool seenDigit = false, inFrac = false, done = false;
    int pendingComma = 0;
    auto literal = [&](const std::string& s) {
        if (seenDigit || done) pic.suffix += s;
        else pic.prefix += s;
    };
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '"') {
            size_t j = p.find('"', i + 1);
            if (j == std::string::npos) j = p.size();
            literal(p.substr(i + 1, j - i - 1));
            i = j;
        } else if (c == '\\' && i + 1 < p.size()) {
            literal(std::string(1, p[++i]));
        } else if (done) {
            literal(std::string(1, c));
        } else if (c == '0' || c == '#') {
            seenDigit = true;
            pic.hasDigits = true;
            if (inFrac) {
                pic.frac += c;
            } else {
                if (pendingComma && pic.intPlaces > 0) pic.grouping = true;
                pendingComma = 0;
                ++pic.intPlaces;
                if (c == '0') ++pic.intZeros;
            }
        } else if (c == '.' && !inFrac) {
            inFrac = true;
            pic.point = true;
            seenDigit = true;
        } else if (c == ',' && !inFrac) {
            ++pendingComma;
        } else if ((c == 'E' || c == 'e') && i + 1 < p.size() && (p[i + 1] == '+' || p[i + 1] == '-') &&
                   seenDigit) {
            pic.exponent = true;
            pic.expLetter = c;
            pic.expPlus = p[i + 1] == '+';
            i += 2;
            while (i < p.size() && (p[i] == '0' || p[i] == '#')) {
                if (p[i] == '0') ++pic.expDigits;
                ++i;
            }
            --i;
            done = true;
        } else {
            if (c == '%') pic.percent = true;
            literal(std::string(1, c));
        }
    }
    return pic;
}

// Places of "0" at the end of the fraction that are always shown.
size_t MinFraction(const std::string& frac) {
    size_t last = frac.find_last_of('0');
    return last == std::string::npos ? 0 : last + 1;
}

std::string FormatSection(double a, const Picture& pic, bool& allZero) {
    if (pic.percent) a *= 100;
    int fracPlaces = static_cast<int>(pic.frac.size());
    size_t minFrac = MinFraction(pic.frac);
    std::string intPart, fracPart, expText;
    if (pic.exponent) {
        int nInt = pic.intPlaces > 0 ? pic.intPlaces : 1;
        Digits m = SignificantRound(a, nInt + fracPlaces);
        intPart = m.d.substr(0, static_cast<size_t>(nInt));
        fracPart = m.d.substr(static_cast<size_t>(nInt));
        allZero = AllZero(m.d);
        int e = allZero ? 0 : m.exp - (nInt - 1);
        std::string ed = std::to_string(e < 0 ? -e : e);
        if (static_cast<int>(ed.size()) < pic.expDigits)
            ed.insert(0, static_cast<size_t>(pic.expDigits) - ed.size(), '0');
        expText = std::string(1, pic.expLetter) + (e < 0 ? "-" : (pic.expPlus ? "+" : "")) + ed;
        // Leading zeros of the mantissa only where "0" places ask for them.
        size_t lead = intPart.find_first_not_of('0');
        if (lead == std::string::npos) lead = intPart.size();
        size_t keepFrom = std::min(lead, intPart.size() - std::min<size_t>(intPart.size(), pic.intZeros));
        intPart = intPart.substr(keepFrom);
    } else {
        std::string n = ScaledRound(a, fracPlaces);
        allZero = AllZero(n);
        if (static_cast<int>(n.size()) <= fracPlaces) n.insert(0, static_cast<size_t>(fracPlaces) + 1 - n.size(), '0');
        intPart = n.substr(0, n.size() - static_cast<size_t>(fracPlaces));
        fracPart = n.substr(n.size() - static_cast<size_t>(fracPlaces));
        size_t lead = intPart.find_first_not_of('0');
        intPart = lead == std::string::npos ? std::string() : intPart.substr(lead);
        if (static_cast<int>(intPart.size()) < pic.intZeros)
            intPart.insert(0, static_cast<size_t>(pic.intZeros) - intPart.size(), '0');
    }
    while (fracPart.size() > minFrac && fracPart.back() == '0') fracPart.pop_back();
    if (pic.grouping) intPart = Group(intPart);
    std::string out = intPart;
    if (pic.point) out += "." + fracPart;
    return out + expText;
}

std::vector<std::string> Sections(const std::string& pattern) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (c == '\\' && i + 1 < pattern.size()) {
            out.back() += c;
            out.back() += pattern[++i];
            continue;
        }
        if (c == ';' && !quoted) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Shortest general text; E form below 1E-04 and from 10^digits on.
std::string Shortest(double v, int digits, bool leadingZero) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0) return "0";
    bool neg = v < 0;
    Digits g = Scientific(std::fabs(v), digits);
    std::string d = g.d;
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    std::string out;
    if (g.exp < -4 || g.exp >= digits) {
        out = d.substr(0, 1);
        if (d.size() > 1) out += "." + d.substr(1);
        std::string ed = std::to_string(g.exp < 0 ? -g.exp : g.exp);
        if (ed.size() < 2) ed.insert(0, 1, '0');
        out += std::string("E") + (g.exp < 0 ? "-" : "+") + ed;
    } else if (g.exp >= 0) {
        size_t n = static_cast<size_t>(g.exp) + 1;
        if (d.size() <= n) {
            out = d + std::string(n - d.size(), '0');
        } else {
            out = d.substr(0, n) + "." + d.substr(n);
        }
    } else {
        out = std::string(leadingZero ? "0." : ".") + std::string(static_cast<size_t>(-g.exp - 1), '0') + d;
    }
    return (neg ? "-" : "") + out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the number at the start of s (sign, digits, point, exponent); 0 when none.
size_t ScanNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t k = j;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
        if (k > j) i = k;
    }
    return i;
}

// Whether a scanned number without its sign lies above 1 in magnitude: the power of ten of its
// first significant digit plus its exponent. Told from the digits, not from the exponent's sign:
// "1" and 400 zeros with "e-5" is 1E+395.
bool AboveOne(std::string_view s) {
    const size_t e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        size_t i = e + 1;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // Any exponent beyond a billion decides alone; more digits cannot change the side.
        for (; i < s.size() && exponent < 1000000000LL; ++i) exponent = exponent * 10 + (s[i] - '0');
        if (negative) exponent = -exponent;
    }
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    const long long power = first < point ? static_cast<long long>(point - first) - 1
                                          : -static_cast<long long>(first - point);
    return power + exponent > 0;
}

// Converts a scanned number; false when it lies beyond a Double.
bool Convert(std::string_view s, double& v) {
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    double x = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow is a value of 0, overflow is an error.
        if (AboveOne(s)) return false;
        x = 0;
    } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return false;
    }
    v = neg ? -x : x;
    return true;
}

}  // namespace

std::string FormatNumber(double value, const std::string& pattern) {
    if (std::isnan(value) || std::isinf(value)) return Shortest(value, 15, true);
    std::vector<std::string> sec = Sections(pattern);
    Picture pos = Parse(sec[0]);
    if (!pos.hasDigits && sec.size() == 1 && sec[0].empty()) return Shortest(value, 15, true);

    bool allZero = false;
    if (value == 0 && sec.size() >= 3 && !sec[2].empty()) {
        Picture z = Parse(sec[2]);
        return z.prefix + (z.hasDigits ? FormatSection(0, z, allZero) : "") + z.suffix;
    }
    if (value < 0 && sec.size() >= 2 && !sec[1].empty()) {
        Picture n = Parse(sec[1]);
        return n.prefix + (n.hasDigits ? FormatSection(-value, n, allZero) : "") + n.suffix;
    }
    std::string body = pos.hasDigits ? FormatSection(std::fabs(value), pos, allZero) : "";
    // A value that rounds to zero is shown without a sign.
    bool minus = value < 0 && !allZero;
    return (minus ? "-" : "") + pos.prefix + body + pos.suffix;
}

double Val(const std::string& text) {
    std::string_view s(text);
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    s.remove_prefix(i);
    size_t n = ScanNumber(s);
    if (n == 0) return 0;
    double v = 0;
    if (!Convert(s.substr(0, n), v)) throw Overflow();
    return v;
}

double ValIgnoringBlanks(const std::string& text) {
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
    return Val(packed);
}

bool ParseNumber(const std::string& text, double& value) {
    std::string_view s(text);
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    size_t n = ScanNumber(s);
    if (n == 0 || n != s.size()) return false;
    double v = 0;
    if (!Convert(s, v)) return false;
    value = v;
    return true;
}

std::string ShortestSingle(float value) { return Shortest(value, 7, true); }
std::string ShortestDouble(double value) {
    std::string text = Shortest(value, 15, true);
    // Next to the largest Double the 15-digit form can round past it and would not read back:
    // there the round-trip digits are written.
    double back = 0;
    if (std::isfinite(value) && std::fabs(value) > 1e308 && !ParseNumber(text, back)) text = Shortest(value, 17, true);
    return text;
}
std::string IntText(long value) { return std::to_string(value); }

std::string PrintSingle(float value) {
    std::string s = Shortest(value, 7, false);
    return s[0] == '-' ? s : " " + s;
}
std::string PrintDouble(double value) {
    std::string s = Shortest(value, 15, false);
    return s[0] == '-' ? s : " " + s;
}

bool FitsSingle(double value) { return std::fabs(value) <= FLT_MAX; }

int16_t CInt(double value) {
    double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0)) throw Overflow();
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Overflow();
    return static_cast<int32_t>(r);
}
