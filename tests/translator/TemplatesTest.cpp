// The built-in templates: as many lines as the forms' fixed runs of lines expect, CR LF after
// every line, and the trailing blanks the product's files carry.
#include <gtest/gtest.h>

#include <set>

#include "translator/TranslatorTemplates.h"
#include "util/KvError.h"
#include "util/modSafeFunctions.h"

namespace {

// One row of the expected table. Lines is the number of CR LF pairs in the text, so a closing END
// line counts because it carries the pair too.
struct Shape {
    const char* Form;
    const char* Name;
    int Lines;
};

// Counts CR LF pairs by stepping two characters past each hit until find reports npos.
// "A\r\nEND\r\n" gives 2, an empty text gives 0, and a last line without the pair would not be
// counted.
int LineCount(const std::string& text) {
    int n = 0;
    for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++n;
    return n;
}

TEST(TranslatorTemplatesTest, LineCountsAndLineEnds) {
    const Shape shapes[] = {
        {"Kinetic", "Kin_Indy", 82},        {"Kinetic", "LeftDive", 18},       {"Kinetic", "RightDive", 18},
        {"Kinetic", "LeftSusX", 18},        {"Kinetic", "RightSusX", 18},      {"Kinetic", "LeftSusLat", 18},
        {"Kinetic", "RightSusLat", 18},     {"Kinetic", "LeftCamber", 16},     {"Kinetic", "RightCamber", 16},
        {"Kinetic", "LeftToe", 16},         {"Kinetic", "RightToe", 16},       {"Compliance", "SuspComp", 78},
        {"Compliance", "SpringTm", 22},     {"Compliance", "AuxMom", 22},      {"TWKinetic", "Kin_Indy", 108},
        {"TWKinetic", "LeftCamberR", 16},   {"TWKinetic", "RightCamberR", 16}, {"TWKinetic", "LeftToeR", 16},
        {"TWKinetic", "RightToeR", 16},     {"TWKinetic", "LeftSusLatR", 18},  {"TWKinetic", "RightSusLatR", 18},
        {"SAKinetic", "SAkin", 93},         {"SAKinetic", "Dive", 18},         {"SAKinetic", "SusX", 18},
        {"SAKinetic", "SusLat", 18},        {"SAKinetic", "SusLatR", 18},      {"SAKinetic", "RollSteer", 16},
        {"SAcompliance", "SAcompliance", 76}, {"Steer", "SteerTx", 61},        {"Steer", "TqSW", 22},
        {"Steer", "StrCmp", 16},            {"Steer", "lStrKin", 16},          {"Steer", "rStrKin", 16},
        {"TruckSteer", "SteerTx", 50},      {"TruckSteer", "lStrKin", 16},     {"TruckSteer", "rStrKin", 16},
    };
    // Collects a Form/Name key for each row so that the whole list can be compared with All()
    // after the loop.
    std::set<std::string> expected;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::string(s.Form) + "/" + s.Name);
        expected.insert(std::string(s.Form) + "/" + s.Name);
        const std::string text = TranslatorTemplates::Text(s.Form, s.Name);
        EXPECT_EQ(LineCount(text), s.Lines);
        // Splitting has to give the same count as the pairs, so the final CR LF must not produce
        // an extra empty line.
        EXPECT_EQ(static_cast<int>(modSafeFunctions::SplitLines(text).size()), s.Lines);
        // No bare CR or LF: every line ends with the pair.
        size_t bare = 0;
        // The end checks come first in each condition, so neither the look ahead nor the look back
        // leaves the text. "a\n\r" would count two: the LF follows no CR, and the CR has nothing
        // after it.
        for (size_t i = 0; i < text.size(); ++i)
            if ((text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) ||
                (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')))
                ++bare;
        EXPECT_EQ(bare, 0u);
        // Five characters are the three letters of END plus CR LF, so not even a blank line may
        // follow END.
        EXPECT_EQ(text.substr(text.size() - 5), "END\r\n");
    }
    // A text two forms share is stored once: nothing beyond this list is built in.
    std::set<std::string> built;
    // Comparing the two sets catches both directions: a built-in template missing from the table
    // above and a table row missing from All(). A new template therefore needs a row here.
    for (const auto& e : TranslatorTemplates::All()) built.insert(std::string(e.Form) + "/" + e.Name);
    EXPECT_EQ(built, expected);
}

TEST(TranslatorTemplatesTest, TrailingBlanksAndQuirksAreKept) {
    struct Blank {
        const char* Form;
        const char* Name;
        // Counted from 1, as an editor shows it; the lookup below subtracts 1.
        int Line;
        const char* Text;
    };
    // The blanks before the closing quotes are part of the expected text, for example four after
    // "#CheckBox0, 0". An editor that trims line ends would break these rows or the templates.
    const Blank blanks[] = {
        {"Kinetic", "LeftDive", 9, "LOG_ENTRY Used Dataset: Suspension: Dive Angle (Caster Change);{ {{group}} }{{left}}Dive:{{rlname}} "},
        {"Kinetic", "LeftDive", 11, "#DataSet : {{left}}Dive:{{rlname}} "},
        {"Kinetic", "RightDive", 11, "#DataSet : {{right}}Dive:{{rlname}} "},
        {"SAKinetic", "SAkin", 47, "#CheckBox0, [{-2}]    "},
        {"SAKinetic", "Dive", 11, "#DataSet : Dive:{{rlname}} "},
        {"Steer", "SteerTx", 8, "#CheckBox0, 0    "},
        {"TruckSteer", "SteerTx", 6, "#RingCtrl0 1    "},
        {"TruckSteer", "rStrKin", 11, "#FileID  : StrKin[[3]]"},
    };
    for (const Blank& b : blanks) {
        SCOPED_TRACE(std::string(b.Form) + "/" + b.Name);
        const auto lines = modSafeFunctions::SplitLines(TranslatorTemplates::Text(b.Form, b.Name));
        // The comparison is exact, and at() throws if a template has fewer lines than the row asks
        // for, instead of reading past the end.
        EXPECT_EQ(lines.at(static_cast<size_t>(b.Line - 1)), b.Text);
    }
    // An unknown name must raise KvError, not come back as an empty text that a form could write
    // out.
    EXPECT_THROW(TranslatorTemplates::Text("Kinetic", "NoSuchTemplate"), KvError);
}

}  // namespace
