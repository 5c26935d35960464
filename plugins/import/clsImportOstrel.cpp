/*
 * Turns an older text model file into a model file for the program. The readers scan the file at
 * path_ separately, each for its own section, and fill 1-based input arrays under the old numbers.
 * The conversion methods then renumber bodies before points and points before whatever refers to
 * them, and build the converted tables. SaveModel finally loads the template tables, places the
 * relative points, composes the text and writes it once it has passed the program's check.
 * ConversionSteps fixes the order of everything before SaveModel, and that order must hold because
 * each step reads what earlier ones stored.
 */
#include "plugins/import/clsImportOstrel.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <vector>

#include "app/ModelFileText.h"
#include "app/Module1.h"
#include "app/modFileIO.h"
#include "plugins/import/TemplateModel.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace OstrelImport {

namespace {

const char* const kClass = "clsImportOstrel";

// Number 13 is what the text parsers here throw for a malformed entry. Self-reporting readers
// catch it per step, while the others leave their whole loop.
KvError TypeMismatch() { return KvError("Type mismatch", 13); }

std::string Trim(const std::string& s) {
    // Only blanks count, so a tab stays part of the text. Readers therefore pass lines through
    // ReplaceTabs before splitting them into words.
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A whole text as a plain number; a type mismatch when it is empty or not a number.
double PlainNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) throw TypeMismatch();
    char* end = nullptr;
    // strtod reports a value out of range through errno and never clears it, so a leftover ERANGE
    // from an earlier call would otherwise reject a good number.
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12abc" leaves end short of the text
    // and is refused. It also accepts hexadecimal, infinity and NaN spellings; the search for x
    // and n turns those away. A form such as "1e3" passes.
    if (end != t.c_str() + t.size() || t.find_first_of("xXnN") != std::string::npos) throw TypeMismatch();
    if (errno == ERANGE || !std::isfinite(v)) throw Overflow();
    return v;
}

// A whole text as a 16-bit Integer (a fraction rounds to the even neighbour).
int16_t IntegerNumber(const std::string& text) { return CInt(PlainNumber(text)); }

float ToSingle(double v) {
    // The limit is the largest finite Single. It is tested before the cast because converting a
    // double outside the range of float is undefined.
    if (std::fabs(v) > 3.4028234663852886e38) throw Overflow();
    return static_cast<float>(v);
}

// A point coordinate as the program's model writer writes it.
float FileSingle(double v) {
    float stored = 0;
    if (!::modFileIO::FileCoordinate(v, stored)) throw Overflow();
    return stored;
}

// Takes the first word of rest (words are separated by blanks) and leaves the remainder,
// left-trimmed, in rest.
std::string TakeWord(std::string& rest) {
    // "12  3 4" gives "12" and leaves "3 4". An empty rest gives an empty word without failing, so
    // a missing column only shows up when the caller parses that word as a number.
    rest = Trim(rest);
    const size_t blank = rest.find(' ');
    std::string word = rest.substr(0, blank);
    rest = blank == std::string::npos ? "" : Trim(rest.substr(blank + 1));
    return word;
}

std::vector<std::string> Lines(const std::string& path) {
    std::string bytes;
    // Each reader calls this for itself, so the file is read again for every section and no reader
    // depends on where another one stopped.
    if (!modSafeFunctions::ReadWholeFile(path, bytes)) throw KvError("File not found", 53);
    return modSafeFunctions::SplitLines(bytes);
}

void Message(const std::string& text) { MsgBox(text, MsgButtons::OK, MsgIcon::None, "OstrelImport"); }

// The message of a procedure that reports its own failing steps.
void ReportStep(const std::exception& e, const std::string& procedure, int line) {
    // The number in the message is a fixed label handed in by the caller for the step that failed;
    // it is not worked out here.
    Message(std::string(e.what()) + "\r\nin OstrelImport.clsImportOstrel." + procedure + " at line " + std::to_string(line));
}

// Runs one step of a self-reporting reader; a failure is shown and the reader goes on.
bool Step(const char* procedure, int line, const std::function<void()>& f) {
    // Anything the step did before it threw stays done. In a step of the form "target =
    // parse(word)" the parse throws before the assignment, so the target keeps its earlier value.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportStep(e, procedure, line);
        return false;
    }
}

}  // namespace

clsImportOstrel::clsImportOstrel() {
    // A settings file that cannot give the units is said as it is: the conversion stops there.
    try {
        Vehicle = std::make_unique<clsVehicle>();
    } catch (const SettingsFault&) {
        // This handler has to stand before the catch-all, which would otherwise send the settings
        // fault through Fail like any other error.
        throw;
    } catch (...) {
        Fail(kClass, "Class_Initialize");
    }
    Guard(kClass, "Class_Initialize", [&] {
        ConvertedBodies = std::make_shared<clsBodies>();
        ConvertedRelationships = std::make_shared<clsRelationships>();
        ConvertedRelationships->Clear();
        // Every conversion starts from its own units: what an earlier file set is not kept.
        Template.ModelUnits.ForceLabel.clear();
        // An empty distance label is also the sign that no units were read: ConvertVehiclePoints
        // tests exactly this field and raises an error when it is still empty.
        Template.ModelUnits.DistanceLabel.clear();
        Template.ModelUnits.AngleLabel.clear();
    });
}

std::string clsImportOstrel::ReplaceTabs(const std::string& text) {
    // TakeWord and the searches for a separator look for blanks only, so a tab-separated line
    // would otherwise count as one word.
    std::string s = text;
    std::replace(s.begin(), s.end(), '\t', ' ');
    return s;
}

std::string clsImportOstrel::RemoveDigits(std::string& text) {
    // The caller's text is changed as well as returned: "B12a" becomes "Ba" in both places.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }), text.end());
    return text;
}

double clsImportOstrel::ConvertScientificNotation(std::string& text) {
    return Guard(kClass, "ConvertScientificNotation", [&] {
        // The caller's text is left trimmed and in upper case, so that one search finds both "e"
        // and "E". For "1.5e-3" the mantissa is 1.5 and the exponent -3, giving 0.0015. Both sides
        // must be numbers, so "E5" is a type mismatch because its mantissa is empty.
        text = Upper(Trim(text));
        const size_t e = text.find('E');
        if (e == std::string::npos) return PlainNumber(text);
        const double mantissa = PlainNumber(text.substr(0, e));
        const double exponent = PlainNumber(text.substr(e + 1));
        const double v = mantissa * std::pow(10.0, exponent);
        // Both parts can be in range while their product is not: "1E400" has an ordinary mantissa
        // and exponent but gives infinity.
        if (!std::isfinite(v)) throw Overflow();
        return v;
    });
}

int clsImportOstrel::FindPointSlot(int16_t number) const {
    // The search goes by old number, even after the points have been renumbered, and the first
    // match wins. Slots not in use carry old number 0, so a search for 0 finds the first free slot
    // instead of failing; ConvertVehiclePoints meets this case for key points that are not given.
    for (int i = 1; i <= kPoints; ++i)
        if (InputPoints[i].OldNumber == number) return i;
    return -1;
}

double clsImportOstrel::DistanceBetweenPoints(int16_t intPoint1, int16_t intPoint2) const {
    // Both arguments are old point numbers, and only points already read can be found. Points at
    // (0, 0, 0) and (3, 4, 0) give 5; a number without a slot is an error, not a distance of 0.
    const int a = FindPointSlot(intPoint1), b = FindPointSlot(intPoint2);
    if (a < 0 || b < 0) throw SubscriptOutOfRange();
    const double* p = InputPointValues[a];
    const double* q = InputPointValues[b];
    return std::pow(std::pow(p[2] - q[2], 2) + (std::pow(p[0] - q[0], 2) + std::pow(p[1] - q[1], 2)), 0.5);
}

std::string clsImportOstrel::ParseSpreadSheetEntry(std::string& text, float& value) const {
    return Guard(kClass, "ParseSpreadSheetEntry", [&] {
        // A reference stands between two bars and has one of two forms: "l" with two old point
        // numbers for a distance, or a cell number between two "#" followed by "*" and a factor.
        // With cell 12 holding 40, "|#12#*0.5| 7" sets value to 20 and returns "7". The argument
        // itself is not changed; callers assign the returned remainder.
        const size_t p = text.find('|');
        if (p == std::string::npos) throw TypeMismatch();
        const size_t q = text.find('|', p + 1);
        if (q == std::string::npos) {
            // No closing bar: the reference has no value, and nothing of it is left.
            value = 0;
            return std::string();
        }
        // The marker is a lower-case "l" before the closing bar, so text must reach this method in
        // its original case. An "l" further along, for example in a name, does not count because
        // of the comparison with q.
        const size_t l = text.find('l', p + 1);
        if (l != std::string::npos && l < q) {
            const std::string points = Trim(text.substr(l + 1, q - l - 1));
            const size_t blank = points.find(' ');
            if (blank == std::string::npos) throw TypeMismatch();
            const int16_t p1 = IntegerNumber(points.substr(0, blank));
            const int16_t p2 = IntegerNumber(points.substr(blank + 1));
            value = ToSingle(DistanceBetweenPoints(p1, p2));
        } else {
            const size_t h1 = text.find('#', p + 1);
            // When there is no first "#", npos is passed on as it is. Searching from npos + 1
            // would wrap round to 0 and start again at the beginning of the text.
            const size_t h2 = h1 == std::string::npos ? h1 : text.find('#', h1 + 1);
            if (h2 == std::string::npos) throw TypeMismatch();
            const size_t star = text.find('*', h2 + 1);
            // The star must lie between the second "#" and the closing bar. As h2 comes before
            // star, this also rejects a second "#" found beyond the closing bar.
            if (star == std::string::npos || star > q) throw TypeMismatch();
            const int16_t n = IntegerNumber(text.substr(h1 + 1, h2 - h1 - 1));
            // Cell numbers count from 1 and index the array directly, so the range is tested
            // before the read.
            if (n < 1 || n > kCells) throw SubscriptOutOfRange();
            const double f = PlainNumber(text.substr(star + 1, q - star - 1));
            value = ToSingle(SpreadSheetCells[n] * f);
        }
        return q + 1 >= text.size() ? std::string() : Trim(text.substr(q + 1));
    });
}

// ---- readers

void clsImportOstrel::ReadSpreadSheetData() {
    Guard(kClass, "ReadSpreadSheetData", [&] {
        for (const std::string& raw : Lines(path_)) {
            const std::string line = ReplaceTabs(raw);
            // The cells stand before the title. The line holding the word ends the scan and is not
            // itself searched for cells.
            if (line.find("TITLE") != std::string::npos) break;
            size_t from = 0;
            for (;;) {
                const size_t open = line.find('<', from);
                if (open == std::string::npos) break;
                const size_t close = line.find('>', open + 1);
                if (close == std::string::npos) break;  // no cell without its ">"
                const int16_t n = IntegerNumber(line.substr(open + 1, close - open - 1));
                if (n < 1 || n > kCells) throw SubscriptOutOfRange();
                // A value runs up to the next "<" or the end of the line, so one line can hold
                // several cells: "<3> 12.5 <4> 1.2E3" sets cell 3 to 12.5 and cell 4 to 1200.
                const size_t next = line.find('<', close + 1);
                std::string text = Trim(line.substr(close + 1, next == std::string::npos ? std::string::npos : next - close - 1));
                // A cell without a value stops the reading here; it is not stored as 0, which
                // later references would multiply without notice.
                if (text.empty()) throw TypeMismatch();
                SpreadSheetCells[n] = Upper(text).find('E') != std::string::npos ? ConvertScientificNotation(text)
                                                                                   : PlainNumber(text);
                // Resuming at this ">" moves the search past the cell just stored, so the next
                // pass finds the following "<" and the loop ends.
                from = close;
            }
        }
    });
}

void clsImportOstrel::VehiclePoints(const std::string& line) {
    Guard(kClass, "VehiclePoints", [&] {
        std::string rest = line;
        for (int k = 0; !Trim(rest).empty(); ++k) {
            const std::string word = TakeWord(rest);
            // The word has already been taken from rest, so the loop still advances. Words after
            // the ninth key point are dropped without being parsed, and trailing text there causes
            // no error.
            if (k > 9) continue;
            const int16_t v = IntegerNumber(word);
            // The first word is a flag, not a point: 1 means front and any other number rear.
            // ConvertVehiclePoints later compares this exact text to decide whether ball joints
            // are named. The values stored below are still old point numbers.
            if (k == 0) Vehicle->SuspensionType = v == 1 ? "Front Suspension" : "Rear Suspension";
            else Vehicle->VehiclePoints->Item(k)->Value = v;
        }
    });
}

void clsImportOstrel::VehicleParameters(const std::string& line, int which) {
    Guard(kClass, "VehicleParameters", [&] {
        std::string rest = Trim(line);
        // The first line fills entries from 1 and the second from 8. Nothing stops the first line
        // at seven, so an eighth value on it goes to entry 8 and is replaced when the second line
        // supplies one.
        int entry = which == 1 ? 1 : 8;
        while (!rest.empty()) {
            float value = 0;
            if (rest[0] == '|') {
                rest = ParseSpreadSheetEntry(rest, value);
            } else {
                // A number may be followed by a reference without a blank: "1.5|#3#*2|" gives 1.5
                // first, and the bar then starts the next entry.
                const size_t end = rest.find_first_of(" |");
                value = ToSingle(PlainNumber(rest.substr(0, end)));
                rest = end == std::string::npos ? "" : Trim(rest.substr(end));
            }
            // The test comes before the store, so a thirteenth value raises an error while the
            // twelve before it remain set.
            if (entry > 12) throw SubscriptOutOfRange();
            Vehicle->Parameters->Item(entry++)->Value = value;
        }
    });
}

void clsImportOstrel::ReadParametersSection() {
    Guard(kClass, "ReadParametersSection", [&] {
        int taken = -1;  // -1 before the "PARAMETERS" line
        for (const std::string& raw : Lines(path_)) {
            const std::string line = ReplaceTabs(raw);
            if (taken >= 0 && taken < 3) {
                if (taken == 0) VehiclePoints(line);
                else VehicleParameters(line, taken);
                ++taken;
            } else if (taken < 0 && line.find("PARAMETERS") != std::string::npos) {
                taken = 0;
            }
            // Tested for every line, data lines included, so the scan ends at the units line even
            // when fewer than three data lines came before it.
            if (line.find("UNITS") != std::string::npos) break;
        }
    });
}

void clsImportOstrel::ReadUnitsSection() {
    Guard(kClass, "ReadUnitsSection", [&] {
        for (const std::string& raw : Lines(path_)) {
            // Only the first line containing the word is used, because the code below returns
            // after it whether or not the unit code was recognised.
            if (raw.find("UNITS") == std::string::npos) continue;
            const std::string line = Trim(ReplaceTabs(raw));
            const size_t blank = line.find(' ');
            // The code is everything after the first word, so "UNITS mm" gives "MM". A line
            // without a blank is taken whole and then matches none of the codes.
            const std::string code = Upper(blank == std::string::npos ? line : Trim(line.substr(blank + 1)));
            ModelUnitsRecord& u = Template.ModelUnits;
            // MM and MI lead to the same units, as do II and IM below. Any other code leaves the
            // labels empty, which ConvertVehiclePoints reports later.
            if (code == "MM" || code == "MI") {
                u.ForceLabel = "N", u.ForceIndex = 1, u.DistanceLabel = "mm", u.DistanceIndex = 1;
                u.AngleLabel = "Deg", u.AngleIndex = 0;
            } else if (code == "II" || code == "IM") {
                u.ForceLabel = "lbs", u.ForceIndex = 2, u.DistanceLabel = "in", u.DistanceIndex = 3;
                u.AngleLabel = "Deg", u.AngleIndex = 0;
            }
            return;
        }
    });
}

void clsImportOstrel::ReadBodiesSection() {
    const char* const proc = "ReadBodiesSection";
    std::vector<std::string> lines;
    if (!Step(proc, 102, [&] { lines = Lines(path_); })) return;
    bool inSection = false, header = false;
    // Counts point lines across all bodies, since the points share one array. Later loops stop at
    // the first slot whose old number is 0, so points have to fill the slots without gaps.
    int row = 1;
    int base = 0;
    int lineNumber = 0;
    for (const std::string& raw : lines) {
        ++lineNumber;
        if (!inSection) {
            if (raw.find("BODIES") != std::string::npos) {
                inSection = true;
                header = true;
            }
            continue;
        }
        const std::string line = Trim(ReplaceTabs(raw));
        if (line == "DONE") return;
        if (line.find("BODIES") != std::string::npos) {
            header = true;
            continue;
        }
        // A blank line separates bodies: the next line with text is read as a body header, not as
        // a point. Several blank lines in a row have the same effect as one.
        if (line.empty()) {
            header = true;
            continue;
        }
        if (header) {
            header = false;
            std::string rest = line;
            const std::string word = TakeWord(rest);
            int16_t b = 0;
            if (!Step(proc, 132, [&] {
                    b = IntegerNumber(word);
                    if (b < 1 || b > kBodies) throw SubscriptOutOfRange();
                }))
                continue;
            InputBodies[b].Present = 1;
            const size_t blank = line.find(' ');
            InputBodyNames[b] = blank == std::string::npos ? "" : Trim(line.substr(blank + 1));
            // Point lines carry only a number within their body. For body 3 the base is 300, so a
            // point line starting with 5 becomes old point 305.
            base = b * 100;
            continue;
        }
        // A point line.
        const int r = row++;
        // The row is already counted at this point, so a point beyond the array is reported and
        // skipped, and each further one gets its own message.
        if (!Step(proc, 146, [&] {
                if (r > kPoints) throw SubscriptOutOfRange();
            }))
            continue;
        std::string rest = line;
        const std::string first = TakeWord(rest);
        // Kept so that CheckCoordinates can name the place in the older file when a coordinate is
        // too large.
        InputPointLines[r] = lineNumber;
        Step(proc, 152, [&] { InputPoints[r].OldNumber = ToInteger(base + IntegerNumber(first)); });
        // Three values are needed, but keywords may come before them without using up a slot. For
        // ordinary points they are coordinates; after RELATE they serve as the offsets of the
        // relationship that ConvertPointNumbers creates.
        int slot = 1;
        while (slot <= 3) {
            if (!rest.empty() && rest[0] == '|') {
                float value = 0;
                Step(proc, 160, [&] { rest = ParseSpreadSheetEntry(rest, value); });
                InputPointValues[r][slot - 1] = value;
                // The slot advances even when the reference failed. rest is unchanged in that case
                // and still begins with the bar, so without this the loop would never end.
                ++slot;
                continue;
            }
            const bool blankFollows = rest.find(' ') != std::string::npos;
            std::string word = TakeWord(rest);
            if (blankFollows) word = Upper(word);
            if (word == "GROUND") {
                // -1 marks a ground point only until ConvertPointNumbers gives it a negative
                // number. No slot is used, so the coordinates are still read from the same line.
                InputPoints[r].Relation = -1;
            } else if (word == "SYMMX" || word == "SYMMY" || word == "SYMMZ") {
                // The mirror kinds 2, 3 and 4 go into the file unchanged as relative types. The
                // partner is a full old point number such as 305.
                InputPoints[r].Relation = static_cast<int16_t>(word == "SYMMX" ? 2 : word == "SYMMY" ? 3 : 4);
                const std::string partner = TakeWord(rest);
                Step(proc, word == "SYMMX" ? 188 : word == "SYMMY" ? 202 : 216,
                     [&] { InputPoints[r].Partner = IntegerNumber(partner); });
                // A mirror point has no coordinates of its own on the line, so reading stops here
                // and the remainder is its name. PlaceRelativePoints works out its position later.
                break;
            } else if (word == "RELATE") {
                const size_t end = rest.find_first_of(" |");
                const std::string control = rest.substr(0, end);
                rest = end == std::string::npos ? "" : Trim(rest.substr(end));
                // For now this holds the old number of the control point. A value of 100 or more
                // is how ConvertPointNumbers recognises it and tells it apart from the mirror
                // kinds.
                Step(proc, 230, [&] { InputPoints[r].Relation = IntegerNumber(control); });
            } else {
                // A word that is not a number, or a missing one, gives a message and still uses
                // its slot. A line that ends after one coordinate therefore produces two messages,
                // and the loop finishes.
                Step(proc, 242, [&] { InputPointValues[r][slot - 1] = PlainNumber(word); });
                ++slot;
            }
        }
        InputPointNames[r] = Trim(rest);
    }
}

void clsImportOstrel::ReadComponentsSection() {
    const char* const proc = "ReadComponentsSection";
    std::vector<std::string> lines;
    if (!Step(proc, 102, [&] { lines = Lines(path_); })) return;
    int count = 1;
    bool inSection = false;
    for (const std::string& raw : lines) {
        const std::string trimmed = Trim(raw);
        // The first blank line after the heading ends the section, so components must follow one
        // another without a gap.
        if (inSection && trimmed.empty()) return;
        if (inSection) {
            std::string rest = ReplaceTabs(trimmed);
            auto component = std::make_shared<clsComponent>();
            const std::string number = TakeWord(rest);
            Step(proc, 130, [&] { component->Number = IntegerNumber(number); });
            const std::string type = TakeWord(rest);
            Step(proc, 138, [&] { component->ComponentType = IntegerNumber(type); });
            for (int k = 1; k <= 6; ++k) {
                float value = 0;
                if (!rest.empty() && rest[0] == '|') {
                    // The remainder is assigned only on success. A failing reference leaves value
                    // at 0 and rest unchanged, so the next parameter tries the same text again.
                    Step(proc, 146, [&] { rest = ParseSpreadSheetEntry(rest, value); });
                } else {
                    std::string word = TakeWord(rest);
                    Step(proc, 158, [&] {
                        value = ToSingle(Upper(word).find('E') != std::string::npos ? ConvertScientificNotation(word)
                                                                                    : PlainNumber(word));
                    });
                }
                component->Parameters->Item(k)->Value = value;
            }
            component->Name = Trim(rest);
            Step(proc, 170, [&] { ConvertedComponents.Add(component); });
            // This test follows the Add, so it reports each component from the 101st on but does
            // not take it out of the table.
            Step(proc, 172, [&] {
                if (count > 100) throw SubscriptOutOfRange();
            });
            ++count;
        } else if (raw.find("COMPONENTS") != std::string::npos) {
            inSection = true;
        }
    }
}

void clsImportOstrel::ReadAssemblySection() {
    Guard(kClass, "ReadAssemblySection", [&] {
        bool inSection = false;
        for (const std::string& raw : Lines(path_)) {
            const std::string trimmed = Trim(raw);
            if (inSection && trimmed.empty()) return;
            if (!inSection) {
                if (raw.find("ASSEMBLY") != std::string::npos) inSection = true;
                continue;
            }
            std::string rest = ReplaceTabs(trimmed);
            auto a = std::make_shared<clsAssembly>();
            a->Component = IntegerNumber(TakeWord(rest));
            a->Position = IntegerNumber(TakeWord(rest));
            a->Connection = IntegerNumber(TakeWord(rest));
            for (int k = 1; k <= 2; ++k) {
                // The optional references are tried on a copy, because a word that turns out not
                // to be a number must remain as the start of the name. With "310 Upper arm" left,
                // 310 becomes the first reference, "Upper" ends the loop and the name is "Upper
                // arm".
                std::string probe = rest;
                const std::string word = TakeWord(probe);
                double lead = 0;
                try {
                    lead = Val(word);
                } catch (const KvError&) {
                    lead = 0;
                }
                // Leaving the loop instead of skipping the word means a second reference can only
                // follow a first one.
                if (word.empty() || lead == 0) break;
                (k == 1 ? a->Reference1 : a->Reference2) = CInt(lead);
                rest = probe;
            }
            a->Name = Trim(rest);
            a->Show = 1;
            ConvertedAssemblies.Add(a);
        }
    });
}

// ---- conversion

void clsImportOstrel::ConvertBodyNumbers() {
    Guard(kClass, "ConvertBodyNumbers", [&] {
        // Starts from a fresh collection, so bodies from an earlier run are not kept beside the
        // new ones.
        ConvertedBodies = std::make_shared<clsBodies>();
        int16_t k = 1;
        for (int i = 1; i <= kPoints; ++i) {
            const InputPoint& p = InputPoints[i];
            // Only mirror points have a partner at this stage; RELATE points keep their control
            // number in Relation until ConvertPointNumbers runs. This loop therefore sees exactly
            // the points that tie two bodies together.
            if (p.OldNumber == 0 || p.Partner == 0) continue;
            const int own = p.OldNumber / 100, other = p.Partner / 100;
            if (own < 1 || own > kBodies || other < 1 || other > kBodies) throw SubscriptOutOfRange();
            // The first mirror point between two bodies settles the pair; the others find the
            // partner body numbered and are passed over.
            if (InputBodies[other].NewNumber != 0) continue;
            // The body holding the mirror point becomes the twin, 40 above the body it mirrors. If
            // point 205 mirrors point 105 and this is the first pair, body 1 becomes 1 and body 2
            // becomes 41. Both converted bodies take their name from body 2, the twin with "(SYM)"
            // added.
            InputBodies[own].NewNumber = static_cast<int16_t>(k + 40);
            InputBodies[own].TwinNumber = k;
            InputBodies[other].NewNumber = k;
            InputBodies[other].TwinNumber = static_cast<int16_t>(k + 40);
            auto first = std::make_shared<clsBody>();
            first->Name = InputBodyNames[own];
            first->Number = k;
            first->Symmetric = true;
            ConvertedBodies->Add(first);
            auto twin = std::make_shared<clsBody>();
            twin->Name = InputBodyNames[own] + "(SYM)";
            twin->Number = static_cast<int16_t>(k + 40);
            twin->Symmetric = true;
            ConvertedBodies->Add(twin);
            ++k;
        }
        // Bodies without a twin follow in the order of their old numbers and continue from k, so
        // they come after the lower numbers of all pairs.
        for (int i = 1; i <= kBodies; ++i) {
            if (InputBodies[i].Present == 0 || InputBodies[i].NewNumber != 0) continue;
            InputBodies[i].NewNumber = k;
            auto body = std::make_shared<clsBody>();
            body->Name = InputBodyNames[i];
            body->Number = k;
            ConvertedBodies->Add(body);
            ++k;
        }
    });
}

void clsImportOstrel::ConvertPointNumbers() {
    Guard(kClass, "ConvertPointNumbers", [&] {
        auto body = [](int n) {
            if (n < 1 || n > kBodies) throw SubscriptOutOfRange();
            return n;
        };
        // Every point gets its own number first, so that a mirror point may stand before the
        // point it mirrors.
        int last = 0;
        // Needs the body numbers from ConvertBodyNumbers, since each new point number is built
        // from its body's new number.
        for (int i = 1; i <= kPoints && InputPoints[i].OldNumber != 0; ++i) {
            InputPoint& p = InputPoints[i];
            last = i;
            const int own = body(p.OldNumber / 100), sub = p.OldNumber % 100;
            if (sub < 1 || sub > 100) throw SubscriptOutOfRange();
            UsedInputSubNumbers[own][sub] = 1;
            // The number within the body is kept and only the body part changes: old 205 in a body
            // now numbered 41 becomes 4105.
            p.NewNumber = ToInteger(InputBodies[own].NewNumber * 100L + sub);
            if (p.Relation >= 100) {
                // The partner is set to a new number straight away, which works before the control
                // point's own turn because only its body number is needed.
                p.Partner = ToInteger(InputBodies[body(p.Relation / 100)].NewNumber * 100L + p.Relation % 100);
                auto r = std::make_shared<clsRelationship>();
                r->Name = InputPointNames[i];
                r->XScaleFactor = InputPointValues[i][0];
                r->YScaleFactor = InputPointValues[i][1];
                r->ZScaleFactor = InputPointValues[i][2];
                ConvertedRelationships->Add(r);
                // From here Relation is the number of the new relationship instead of a control
                // point. It is read only after the Add, so a number given there is the one stored.
                p.Relation = r->Number;
            } else if (p.Relation == -1) {
                // Ground points are numbered below -100 by their number within the body: old 305
                // becomes -105. Relation goes back to 0 so that StorePoints treats the point as a
                // plain one with fixed coordinates.
                p.NewNumber = ToInteger(-100L - sub);
                p.Relation = 0;
            }
        }
        for (int i = 1; i <= last; ++i) {
            InputPoint& p = InputPoints[i];
            if (p.Relation < 1 || p.Relation > 99 || p.Partner == 0) continue;
            // The second pass is for mirror points, whose partner is still an old number. Numbers
            // up to 4 belong to the built-in relationships, so this test relies on new
            // relationships being numbered from 5; a lower one would be taken for a mirror kind
            // here.
            if (p.Relation >= 5) continue;  // a relationship number given above
            const int slot = FindPointSlot(p.Partner);
            if (slot < 0) throw SubscriptOutOfRange();
            // The number from the first pass is replaced by the symmetric counterpart of the
            // partner's new number, so the two points match even if their old numbers within the
            // bodies differed.
            p.NewNumber = modMain::MakeSymmetricPoint(InputPoints[slot].NewNumber);
            p.Partner = InputPoints[slot].NewNumber;
        }
    });
}

void clsImportOstrel::ConvertAssemblyPoints() {
    Guard(kClass, "ConvertAssemblyPoints", [&] {
        for (int i = 1; i <= ConvertedAssemblies.Count(); ++i) {
            auto a = ConvertedAssemblies.Item(i);
            for (int16_t* end : {&a->Connection, &a->Position, &a->Reference1, &a->Reference2}) {
                // Values up to 100 are not points: -1 stands for ground and 1 to 99 for a body.
                // They pass through unchanged, for CreateGroundPoints and CreateExtraPoints to
                // replace with real points.
                if (*end <= 100) continue;
                const int slot = FindPointSlot(*end);
                if (slot < 0) throw SubscriptOutOfRange();
                *end = InputPoints[slot].NewNumber;
            }
        }
    });
}

void clsImportOstrel::ConvertGraphicPoints() {
    // The older file's graphic elements are not read, so there is nothing to renumber.
    Guard(kClass, "ConvertGraphicPoints", [&] {});
}

void clsImportOstrel::StorePoints() {
    Guard(kClass, "StorePoints", [&] {
        for (int i = 1; i <= kPoints && InputPoints[i].OldNumber != 0; ++i) {
            const InputPoint& p = InputPoints[i];
            // A point without a new number means the renumbering did not reach it; storing it
            // would put it under a number that nothing refers to.
            if (p.NewNumber == 0) throw SubscriptOutOfRange();
            auto point = std::make_shared<clsPoint>();
            point->SetPointNumber(p.NewNumber);
            point->Name = InputPointNames[i];
            // The older file's first coordinate is the program's Y and its second is X; Z keeps
            // its place. A line with "10 20 30" is stored as X = 20, Y = 10, Z = 30.
            point->Y = InputPointValues[i][0];
            point->X = InputPointValues[i][1];
            point->Z = InputPointValues[i][2];
            // Plain and ground points have Relation 0 here and keep the relative fields of a new
            // point.
            if (p.Relation > 0) {
                point->RelativeType = p.Relation;
                point->RelativePoint = p.Partner;
            }
            // The range covers the points of bodies 41 to 80, the twin side, which are stored as
            // not shown. Point 4105 gets 0 and point 105 gets 1.
            point->Show = (p.NewNumber >= 4101 && p.NewNumber <= 8099) ? 0 : 1;
            ConvertedBodies->Item("B" + std::to_string(point->BodyNumber()))->Points->Add(point);
        }
    });
}

std::shared_ptr<clsPoint> clsImportOstrel::PointOf(int16_t number) const {
    // Integer division gives the body, so 4105 is looked up as "P4105" in "B41". Division rounds
    // toward zero, so ground point -105 is found in "B-1".
    return ConvertedBodies->Item("B" + std::to_string(number / 100))->Points->Item("P" + std::to_string(number));
}

void clsImportOstrel::CreateGroundPoints() {
    Guard(kClass, "CreateGroundPoints", [&] {
        // An end of -1 is given a ground point of its own, tied to the point at the assembly's
        // other end. The names are taken from that point, so running after ConvertVehiclePoints
        // lets them carry the key point names, for example "WHEEL CENTER(GND)".
        const int count = ConvertedAssemblies.Count();
        for (int i = 1; i <= count; ++i) {
            auto a = ConvertedAssemblies.Item(i);
            int16_t* ground = a->Position == -1 ? &a->Position : a->Connection == -1 ? &a->Connection : nullptr;
            if (!ground) continue;
            const int16_t c = ground == &a->Position ? a->Connection : a->Position;
            auto point = std::make_shared<clsPoint>();
            // Numbers above 4100 are on the twin side. Their ground point goes to body -6 and is
            // the type 2 mirror of the point on the first side, not a copy of c, so it stays tied
            // to the side that defines the geometry.
            if (c > 4100) {
                point->SetBodyNumber(-6);
                const int16_t p = modMain::MakeSymmetricPoint(c);
                point->Name = PointOf(p)->Name + "(GND)(SYM)";
                point->RelativePoint = p;
                point->RelativeType = 2;
            } else {
                point->SetBodyNumber(-1);
                point->Name = PointOf(c)->Name + "(GND)";
                // The ground point coincides with the other end's point.
                point->RelativePoint = c;
                point->RelativeType = 1;
            }
            // The point's number is read only after it has joined its body, so the assembly gets
            // the number it holds there.
            ConvertedBodies->Item("B" + std::to_string(point->BodyNumber()))->Points->Add(point);
            *ground = point->PointNumber();
        }
    });
}

void clsImportOstrel::CreateExtraPoints() {
    Guard(kClass, "CreateExtraPoints", [&] {
        const int count = ConvertedAssemblies.Count();
        for (int i = 1; i <= count; ++i) {
            auto a = ConvertedAssemblies.Item(i);
            // An end from 1 to 99 names a whole body by its old number. Ends already turned into
            // points lie outside this range, as ConvertAssemblyPoints and CreateGroundPoints have
            // replaced them.
            auto isBody = [](int16_t v) { return v >= 1 && v <= 99; };
            int16_t* end = isBody(a->Position) ? &a->Position : isBody(a->Connection) ? &a->Connection : nullptr;
            if (!end) continue;
            const int16_t c = end == &a->Position ? a->Connection : a->Position;
            auto point = std::make_shared<clsPoint>();
            // The end is still an old body number, so it has to be looked up in InputBodies; using
            // it directly would put the point into whichever body now has that number.
            point->SetBodyNumber(InputBodies[*end].NewNumber);
            // For a twin-side end the first-side point is the reference: it supplies the name, and
            // the new point becomes its type 2 mirror. Otherwise the new point coincides with c
            // through type 1.
            const int16_t p = c > 4100 ? modMain::MakeSymmetricPoint(c) : c;
            const std::string bodyName = ConvertedBodies->Item("B" + std::to_string(p / 100))->Name;
            point->Name = PointOf(p)->Name + "(" + bodyName + ")" + (c > 4100 ? "(SYM)" : "");
            point->RelativePoint = p;
            point->RelativeType = static_cast<int16_t>(c > 4100 ? 2 : 1);
            ConvertedBodies->Item("B" + std::to_string(point->BodyNumber()))->Points->Add(point);
            *end = point->PointNumber();
        }
    });
}

int16_t clsImportOstrel::FindPoint(const std::string& strValue) const {
    return Guard(kClass, "FindPoint", [&] {
        for (const auto& body : *ConvertedBodies)
            for (const auto& point : *body.second->Points)
                if (point.second->Name == strValue) return point.second->PointNumber();
        // Names must match exactly and the first match in table order is returned. The cast gives
        // both return statements the same type, which the lambda's deduced return type requires.
        return static_cast<int16_t>(-1);
    });
}

void clsImportOstrel::ConvertVehiclePoints() {
    // Units first, so that a missing key point cannot leave the model without units; a unit
    // that cannot be set is raised after the key points are done.
    std::exception_ptr unitFailure;
    // Set to true only after all three units were accepted. SaveModel refuses to write while it is
    // false, even if the error raised below has been dealt with elsewhere.
    unitsSet_ = false;
    try {
        if (Template.ModelUnits.DistanceLabel.empty())
            throw KvError("The file " + path_ + " gives no units: its UNITS line names none of MM, MI, II and IM", 5);
        Vehicle->SetForceUnits(Template.ModelUnits.ForceLabel);
        Vehicle->SetDistanceUnits(Template.ModelUnits.DistanceLabel);
        Vehicle->SetAngleUnits(Template.ModelUnits.AngleLabel);
        unitsSet_ = true;
    } catch (...) {
        unitFailure = std::current_exception();
    }
    for (int k = 1; k <= 9; ++k) {
        auto item = Vehicle->VehiclePoints->Item(k);
        const int16_t old = CInt(item->Value);
        // The values are old numbers from the parameters section, so they are looked up by old
        // number and replaced by new ones. StorePoints must have run by now, because the naming
        // below looks up the stored points.
        const int slot = FindPointSlot(old);
        if (slot < 0) {
            Message("Vehicle key point " + std::to_string(k) + " names point " + std::to_string(old) +
                    ", which the model does not have; it is left 0.");
            item->Value = 0;
            continue;
        }
        // A key point given as 0 finds a free slot, whose new number is 0 too, so it stays 0
        // without a message. The naming loop below then skips it.
        item->Value = InputPoints[slot].NewNumber;
    }
    static const char* const names[] = {"WHEEL CENTER",      "SPINDLE REFERENCE",      "WHEEL CENTER(SYM)",
                                        "SPINDLE REFERENCE(SYM)", "UPPER BALL JOINT", "LOWER BALL JOINT",
                                        "UPPER BALL JOINT(SYM)", "LOWER BALL JOINT(SYM)"};
    // These are key point positions, and the name for position k is names[k - 1]. When two
    // positions hold the same point, the later one in this order decides its name. Position 9 gets
    // no name.
    std::vector<int> order = {1, 3, 2, 4};
    if (Vehicle->SuspensionType == "Front Suspension") order.insert(order.end(), {5, 7, 6, 8});
    for (int k : order) {
        const int16_t n = CInt(Vehicle->VehiclePoints->Item(k)->Value);
        if (n == 0) continue;  // a key point the older file does not give
        PointOf(n)->Name = names[k - 1];
    }
    if (unitFailure) std::rethrow_exception(unitFailure);
}

// ---- writer

namespace {
// A converted relationship as the model file carries it, rows k = 1..3: M(k, 1..3), offset(k).
// The zero entries are exact zeros.
Matrix RelationshipMatrix(const clsRelationship& r) {
    // The Single value of pi is used in double arithmetic, so the results differ from those with
    // full pi at about the eighth digit. Angles are in degrees. With angles of 0 and factors 1, 2
    // and 3 the rows are {1, 0, 0, 1}, {0, 1, 0, 2} and {0, 0, 1, 3}.
    const double pi = static_cast<double>(3.1415927410125732f);
    const double x = r.XAngle / 180 * pi, y = r.YAngle / 180 * pi, z = r.ZAngle / 180 * pi;
    return {{{std::cos(x), std::sin(x), 0.0, r.XScaleFactor},
             {std::sin(y), std::cos(y), 0.0, r.YScaleFactor},
             {std::sin(z), 0.0, std::cos(z), r.ZScaleFactor}}};
}

// A coordinate of the older file that a model file cannot hold, named with its point and line.
class CoordinateBeyondRange : public KvError {
public:
    // A type of its own lets SaveModel show this text by itself, without the procedure and step
    // that it adds to other errors.
    explicit CoordinateBeyondRange(const std::string& text) : KvError(text, 6) {}
};
}  // namespace

void clsImportOstrel::CheckCoordinates() const {
    // Works on the values as read, where the old number and the line are still known. FileSingle
    // would also stop at such a coordinate while the text is composed, but could not say which
    // point it belongs to.
    for (int i = 1; i <= kPoints && InputPoints[i].OldNumber != 0; ++i)
        for (double v : InputPointValues[i]) {
            float stored = 0;
            if (::modFileIO::FileCoordinate(v, stored)) continue;
            throw CoordinateBeyondRange("The point " + std::to_string(InputPoints[i].OldNumber) + " (" +
                                        Trim(InputPointNames[i]) + ") on line " + std::to_string(InputPointLines[i]) +
                                        " of " + path_ + " has the coordinate " + ShortestDouble(v) +
                                        ", beyond what a model file can hold (a Single, up to 3.402823E+38).\r\n"
                                        "No model was written.");
        }
}

// Every point gets the coordinates the program's first save would give it: the program reads
// the file's rounded coordinates, places the relative points from them in one pass (offset plus
// matrix times the control point, in table order) and writes them rounded. Passes repeat until
// a pass moves no point, so the file is what that save writes. A relative point that cannot be
// placed keeps its coordinates; the program's check then names it.
void clsImportOstrel::PlaceRelativePoints() {
    Table<RelationshipRecord> relations;  // as the file carries them: Singles
    // The built-in relationships come from the template, so it must have been loaded before this
    // method is called.
    for (const RelationshipRecord& r : Template.Relationships) relations.Append(r);
    for (const auto& entry : *ConvertedRelationships) {
        RelationshipRecord r;
        r.Number = entry.second->Number;
        const Matrix m = RelationshipMatrix(*entry.second);
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 4; ++c) r.M[k][c] = static_cast<float>(m[k][c]);
        relations.Append(r);
    }
    // The two lists are filled in step: order[i] is the point behind table row i + 1, as the table
    // counts from 1. The write-back at the end depends on this.
    std::vector<std::shared_ptr<clsPoint>> order;
    Table<PointRecord> points;
    for (const auto& body : *ConvertedBodies)
        for (const auto& point : *body.second->Points) {
            const clsPoint& p = *point.second;
            PointRecord rec;
            rec.PointNumber = p.PointNumber();
            rec.X = p.X, rec.Y = p.Y, rec.Z = p.Z;
            rec.RelativePoint = p.RelativePoint;
            rec.RelativeType = p.RelativeType;
            order.push_back(point.second);
            points.Append(rec);
        }
    auto rounded = [](Table<PointRecord>& t) {
        for (PointRecord& p : t)
            for (int k = 1; k <= 3; ++k) {
                float stored = 0;
                if (!::modFileIO::FileCoordinate(p.Coord(k), stored)) return false;
                p.Coord(k) = stored;
            }
        return true;
    };
    // If a starting coordinate cannot be stored, the method returns with all points as they were.
    if (!rounded(points)) return;
    // A point may depend on one further down the table. If A follows B and B follows C, listed in
    // that order, the first pass places B, the second places A from the moved B, and the third
    // finds nothing moved. The limit of one pass more than there are points ends circular
    // references that never settle.
    for (size_t pass = 0; pass <= order.size(); ++pass) {
        // Each pass works on a copy, so a pass that fails is dropped whole and the coordinates of
        // the last complete pass remain.
        Table<PointRecord> next = points;
        if (Module1::PlaceRelativePoints(next, relations) != Module1::Placing::Placed || !rounded(next)) break;
        bool moved = false;
        for (int i = 1; i <= next.Count(); ++i)
            for (int k = 1; k <= 3; ++k) moved = moved || next[i].Coord(k) != points[i].Coord(k);
        points = next;
        if (!moved) break;
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const PointRecord& p = points[static_cast<int>(i) + 1];
        order[i]->X = p.X, order[i]->Y = p.Y, order[i]->Z = p.Z;
    }
}

std::string clsImportOstrel::ModelText() const {
    using ModelFileText::RecordWriter;
    const TemplateTables& t = Template;
    const ProjectHeaderRecord& h = t.ProjectHeader;
    // The order of the calls below is the file format, so no field can be moved or left out
    // without shifting what the reader takes for the next one.
    RecordWriter w;
    for (const std::string* s : {&h.PictureFile, &h.Reserved1, &h.CompanyName, &h.EngineerName, &h.StartDate,
                                 &h.Reserved2, &h.Reserved3})
        w.Text(*s).End();
    w.Text(Vehicle->SuspensionType).End();
    w.Text(h.SuspensionTypeName).End().Text(h.HeaderFlag).End().Text(h.HeaderNote).End();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) w.Single(t.AxisMatrix(r, c));
    for (const std::string& label : t.AxisLabels) w.Text(label);
    w.End();
    // The units come from the vehicle, not from Template.ModelUnits: SaveModel reloads the
    // template tables after the older file's units were read, while the vehicle keeps those set by
    // ConvertVehiclePoints.
    w.Integer(Vehicle->DistanceIndex()).Integer(Vehicle->ForceIndex()).Integer(Vehicle->AngleIndex()).End();

    w.Integer(ConvertedBodies->Count()).End();
    // The point total has to stand before the point records, so it is gathered while the bodies
    // are written. It is summed as a long and narrowed only at the end, so the addition cannot
    // wrap at 16 bits.
    long points = 0;
    for (const auto& body : *ConvertedBodies) {
        const clsBody& b = *body.second;
        w.Integer(b.Number).Text(b.Name).Integer(b.SymmetricBodyNumber).Text(b.Letter).Integer(b.Show).End();
        points += b.Points->Count();
    }
    w.Integer(ToInteger(points)).End();
    for (const auto& body : *ConvertedBodies)
        for (const auto& point : *body.second->Points) {
            const clsPoint& p = *point.second;
            w.Integer(p.PointNumber()).Single(FileSingle(p.X)).Single(FileSingle(p.Y)).Single(FileSingle(p.Z));
            w.Text(p.Name).Integer(p.RelativePoint).Integer(p.RelativeType).Text(p.Letter).Integer(p.Show).End();
        }

    w.Integer(ConvertedComponents.Count()).End();
    for (int i = 1; i <= ConvertedComponents.Count(); ++i) {
        const auto c = ConvertedComponents.Item(i);
        w.Integer(c->Number).Integer(c->ComponentType);
        for (int k = 1; k <= 6; ++k) w.Double(c->Parameters->Item(k)->Value);
        w.Text(c->Name).Integer(c->Show).End();
    }
    w.Integer(ConvertedAssemblies.Count()).End();
    for (int i = 1; i <= ConvertedAssemblies.Count(); ++i) {
        const auto a = ConvertedAssemblies.Item(i);
        w.Integer(a->Component).Integer(a->Position).Integer(a->Connection).Integer(a->Reference1).Integer(a->Reference2);
        w.Text(a->Name).Integer(a->Show).Text(a->Letter).End();
    }
    w.Integer(ConvertedGraphics.Count()).End();
    for (int i = 1; i <= ConvertedGraphics.Count(); ++i) {
        const auto g = ConvertedGraphics.Item(i);
        w.Integer(g->Point1).Integer(g->Point2);
        for (int k = 1; k <= 3; ++k) w.Double(g->Parameters->Item(k)->Value);
        w.Integer(g->GraphicType).Integer(g->Color).Integer(g->Alpha).Text(g->Name).End();
    }

    w.Text(t.CurrentRunType).End();
    w.Integer(static_cast<int>(t.LoadCases.size())).End();
    for (const std::string& name : t.LoadCases) w.Text(name).End();
    w.Integer(static_cast<int>(t.LoadStatements.size())).End();
    for (const LoadStatementRecord& s : t.LoadStatements)
        w.Integer(s.CaseNumber).Integer(s.ElementNumber).Integer(s.Axis).Double(s.Value).Integer(s.Kind).End();

    // The 4 stands for the built-in relationships, whereas the loop below writes as many as the
    // template holds. The template must therefore have exactly four for the count to match the
    // records.
    w.Integer(ConvertedRelationships->Count() + 4).End();
    for (const RelationshipRecord& r : t.Relationships) {
        w.Text(r.Name);
        for (int k = 1; k <= 3; ++k)
            for (int c = 1; c <= 4; ++c) w.Single(r.At(k, c));
        w.Integer(r.Number).End();
    }
    for (const auto& entry : *ConvertedRelationships) {
        const clsRelationship& r = *entry.second;
        const Matrix m = RelationshipMatrix(r);
        w.Text(r.Name);
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 4; ++c) {
                // Picks the entries that RelationshipMatrix fixes at zero: the third column in the
                // first two rows and the second column in the last row. The other entries are
                // written as Doubles even when they come out as 0.
                if (c == (k == 2 ? 1 : 2)) w.Integer(0);  // the entries that are always zero
                else w.Double(m[k][c]);
            }
        w.Integer(r.Number).End();
    }

    const ViewSettingsRecord& v = t.ViewSettings;
    w.Text("SETTINGS").End();
    for (float x : v.Record1) w.Single(x);
    w.End();
    w.Single(v.Record2a).Single(v.Record2b).Integer(v.Record2c).End();
    w.Single(v.Record3).End();
    w.Single(v.Record4a).Integer(v.Record4b).Integer(v.Record4c).Integer(v.Record4d).End();
    w.Single(v.VerticalScale).Single(v.HorizontalScale);
    for (int16_t x : v.Record5) w.Integer(x);
    w.End();
    w.Integer(v.Record6a).Integer(v.Record6b).Single(v.FrontClippingScale).Single(v.RearClippingScale).End();
    for (float x : v.AmbientColour) w.Single(x);
    w.End();
    for (const auto& a : v.LightTable)
        for (const auto& b : a)
            for (float c : b) w.Single(c).End();
    w.Integer(v.Record8[0]).Integer(v.Record8[1]).End();
    w.Integer(v.Record9).End();

    for (int k = 1; k <= 9; ++k) w.Double(Vehicle->VehiclePoints->Item(k)->Value).End();
    for (int k = 1; k <= 12; ++k) w.Double(Vehicle->Parameters->Item(k)->Value).End();
    w.Double(t.CFactor).End().Double(t.InitialCamber).End().Double(t.InitialToe).End();
    w.Integer(static_cast<int>(t.LogBook.size())).End();
    for (const LogBookEntry& e : t.LogBook) w.Text(e.Date).Text(e.Engineer).Text(e.Comment).End();
    w.Integer(static_cast<int>(t.LeafSpringTables.size())).End();
    for (const TemplateLeafSpring& leaf : t.LeafSpringTables) {
        w.Integer(leaf.Flag).End().Integer(leaf.LeafCount).End();
        // A spring with k leaves has k + 2 stations, so a count of 3 writes five records. Station
        // has 17 rows, which limits the count to 15.
        for (int j = 1; j <= leaf.LeafCount + 2; ++j) {
            for (int k = 1; k <= 5; ++k) w.Double(leaf.Station[j - 1][k - 1]);
            w.End();
        }
    }
    return w.str();
}

bool clsImportOstrel::SaveModel(std::string& strFileName) {
    // Holds the label of the step in progress, for the message if that step fails. It has to be
    // updated before each step, not after.
    int line = 102;
    try {
        // The template is loaded through the same reader and path variable as any model. This must
        // come before PlaceRelativePoints and ModelText, which both read the Template tables.
        ModelFile = TemplateFilePath();
        line = 104;
        // The reader has said why a template could not be read; nothing is written then.
        if (!modFileIO::OpenModelFile()) return false;
        line = 106;
        if (strFileName.empty()) {
            if (path_.size() < 3) throw KvError("Invalid procedure call or argument", 5);
            // The last three characters are replaced, so "car.dat" becomes "car.kvm"; the name is
            // expected to end in a three-letter extension. The caller gets the new name back
            // through the parameter.
            strFileName = path_.substr(0, path_.size() - 3) + "kvm";
        }
        line = 108;
        if (!unitsSet_) throw KvError("The model's units could not be set, so no model was written", 5);
        line = 110;
        ModelFile = strFileName;
        line = 114;
        // All checks and the whole text come before the write, so a refusal at any of them leaves
        // the target file untouched. The coordinate check goes first because PlaceRelativePoints
        // returns silently when a coordinate cannot be stored.
        CheckCoordinates();
        PlaceRelativePoints();
        const std::string text = ModelText();
        line = 116;
        // The program must take what is handed over: the text is read with its checks first.
        std::string refusal;
        if (!::modFileIO::CheckModelText(text, refusal))
            throw KvError("The converted model would not open in the program, so it was not written:\r\n" + refusal, 5);
        line = 112;
        int code = 0;
        std::string reason;
        if (!modSafeFunctions::TrySafeWriteFile(strFileName, text, &code, &reason))
            throw KvError(reason.empty() ? "Path/File access error" : reason, 75);
        return true;
    } catch (const CoordinateBeyondRange& e) {
        // This handler must stay above the general one, since the first matching handler is used
        // and the general one would add the procedure and step to the text.
        Message(e.what());
        return false;
    } catch (const std::exception& e) {
        ReportStep(e, "SaveModel", line);
        return false;
    }
}

const std::vector<ConversionStep>& ConversionSteps() {
    using C = clsImportOstrel;
    // Built once on the first call, so the returned reference stays valid. Spreadsheet cells come
    // first because later sections may refer to them. Bodies are numbered before points, and
    // points before the assemblies that name them. StorePoints precedes ConvertVehiclePoints,
    // which renames stored points, and the two Create steps come last because they look up those
    // points and add new ones.
    static const std::vector<ConversionStep> steps = {
        {134, "Reading Modal Data Sheet Section", [](C& c) { c.ReadSpreadSheetData(); }, 10},
        {140, "Reading Parameters Section", [](C& c) { c.ReadParametersSection(); }, 20},
        {146, "Reading Units Section", [](C& c) { c.ReadUnitsSection(); }, 30},
        {152, "Reading Bodies Section", [](C& c) { c.ReadBodiesSection(); }, 40},
        {158, "Reading Components Section", [](C& c) { c.ReadComponentsSection(); }, 50},
        {164, "Reading Assemblies Section", [](C& c) { c.ReadAssemblySection(); }, 60},
        {170, "Converting Body Numbering System", [](C& c) { c.ConvertBodyNumbers(); }, 80},
        {176, "Converting Point Numbering System", [](C& c) { c.ConvertPointNumbers(); }, -1},
        {178, nullptr, [](C& c) { c.ConvertAssemblyPoints(); }, -1},
        {180, nullptr, [](C& c) { c.ConvertGraphicPoints(); }, -1},
        {182, nullptr, [](C& c) { c.StorePoints(); }, -1},
        {184, nullptr, [](C& c) { c.ConvertVehiclePoints(); }, 90},
        {190, "Create Ground Points", [](C& c) { c.CreateGroundPoints(); }, 100},
        {196, "Create Extra Points", [](C& c) { c.CreateExtraPoints(); }, 110},
    };
    return steps;
}

}  // namespace OstrelImport
