// The files shipped beside the program: the settings file with its catalogues and the two SDF
// selection defaults files. Other code relies on particular entries at particular positions;
// these tests pin those facts so that an edit of a catalogue cannot silently break an editor,
// the viewer or the older-model import.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "util/INI.h"

namespace {

const std::string kResourceDir = KINEVRA_RESOURCE_DIR;
const std::string kIniPath = kResourceDir + "/Kinevra.ini";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines without their CR LF; false (with the offending line number) when a line lacks the CR.
bool SplitCrLf(const std::string& text, std::vector<std::string>& lines, size_t& badLine) {
    lines.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos || nl == start || text[nl - 1] != '\r') {
            badLine = lines.size() + 1;
            return false;
        }
        lines.push_back(text.substr(start, nl - 1 - start));
        start = nl + 1;
    }
    return true;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Whole text is a plain decimal number (what the settings readers take as the leading number).
bool IsPlainNumber(const std::string& s, double& value) {
    if (s.empty()) return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && s.find_first_of("eExX") == std::string::npos;
}

class ShippedSettings : public ::testing::Test {
protected:
    void SetUp() override { ini_.SetConfigName(kIniPath); }
    std::string Get(const std::string& section, const std::string& key) {
        return ini_.KeyGet(section, key, "<missing>");
    }
    bool Has(const std::string& section, const std::string& key) {
        return Get(section, key) != "<missing>";
    }
    int Int(const std::string& section, const std::string& key) {
        double v = 0;
        std::string text = Get(section, key);
        EXPECT_TRUE(IsPlainNumber(text, v)) << "[" << section << "] " << key << " = " << text;
        EXPECT_EQ(v, std::floor(v)) << "[" << section << "] " << key;
        return static_cast<int>(v);
    }
    INI ini_;
};

TEST_F(ShippedSettings, FileIsWindowsTextWithUniqueSectionsAndKeys) {
    std::string text = ReadBytes(kIniPath);
    ASSERT_FALSE(text.empty()) << kIniPath;
    for (unsigned char c : text) {
        // Bytes that Windows-1252 leaves undefined, and control characters other than CR LF.
        EXPECT_TRUE(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) << int(c);
        EXPECT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << int(c);
    }
    std::vector<std::string> lines;
    size_t bad = 0;
    ASSERT_TRUE(SplitCrLf(text, lines, bad)) << "line " << bad << " does not end in CR LF";

    // The readers take the first section and the first key of a name: a repeat would be dead.
    std::set<std::string> sections;
    std::set<std::string> keys;
    std::string current;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.empty()) continue;
        if (l.front() == '[') {
            ASSERT_EQ(l.back(), ']') << "line " << i + 1;
            current = Upper(l.substr(1, l.size() - 2));
            EXPECT_TRUE(sections.insert(current).second) << "section repeated: " << l;
            keys.clear();
            continue;
        }
        size_t eq = l.find('=');
        ASSERT_NE(eq, std::string::npos) << "line " << i + 1 << ": " << l;
        ASSERT_FALSE(current.empty()) << "entry before the first section: " << l;
        EXPECT_TRUE(keys.insert(Upper(l.substr(0, eq))).second)
            << "key repeated in [" << current << "]: " << l;
        EXPECT_EQ(l, l.substr(0, l.find_last_not_of(' ') + 1)) << "trailing blank: " << l;
    }
    for (const char* s : {"GENERAL", "FORCE", "DISTANCE", "ANGLE", "COMPONENTS", "DEFAULTS",
                          "GRAPHICELEMENTS", "SUSPENSIONTYPES"})
        EXPECT_TRUE(sections.count(s)) << s;
}

TEST_F(ShippedSettings, FolderKeysAreLeftToTheirProgramDirectoryDefault) {
    // A folder key stored empty would give an empty folder instead of the program directory.
    for (const char* key : {"ExportDirectory", "SDFExportDirectory", "PlotDirectory",
                            "ModelDirectory", "PictureDirectory", "VantiroExportDirectory"})
        EXPECT_FALSE(Has("General", key)) << key;
}

// Unit tables: labels and factors, and the key numbers that model files store. The older-model
// import writes N = 1, lbs = 2, mm = 1, in = 3 and the degree = 0 into converted models, so
// these numbers are fixed.
TEST_F(ShippedSettings, UnitTablesHoldTheUnitsOtherCodeNamesUnderFixedNumbers) {
    struct Expect {
        const char* section;
        const char* label;
        int index;
    };
    const Expect fixed[] = {
        {"Force", "N", 1},   {"Force", "lbs", 2}, {"Distance", "mm", 1}, {"Distance", "in", 3},
        {"Distance", "m", 0}, {"Distance", "cm", 2}, {"Distance", "ft", 4}, {"Angle", "DEG", 0},
    };
    std::map<std::string, std::map<std::string, double>> factor;
    for (const char* section : {"Force", "Distance", "Angle"}) {
        int n = Int(section, "Count");
        ASSERT_GT(n, 0) << section;
        EXPECT_FALSE(Has(section, "Unit" + std::to_string(n))) << section << ": more units than Count";
        for (int i = 0; i < n; ++i) {
            std::string label = Get(section, "UNIT" + std::to_string(i));
            double f = 0;
            ASSERT_TRUE(IsPlainNumber(Get(section, "CONV" + std::to_string(i)), f)) << section << i;
            EXPECT_GT(f, 0) << section << " " << label;
            EXPECT_FALSE(label.empty()) << section << i;
            EXPECT_TRUE(factor[section].emplace(label, f).second) << "label repeated: " << label;
            // Labels differ also without regard to case (the import looks them up so).
            for (const auto& [other, unused] : factor[section])
                if (other != label) {
                    EXPECT_NE(Upper(other), Upper(label)) << section;
                }
        }
    }
    for (const Expect& e : fixed)
        EXPECT_EQ(Get(e.section, "Unit" + std::to_string(e.index)), e.label) << e.section;
    // The bushing element scales rotational rates when the upper-cased angle label is "DEG".
    EXPECT_EQ(Get("Angle", "Unit0"), "DEG");

    // Factor = number of the unit in one common base quantity; value in a x (t / f) = value in b.
    auto convert = [&](const char* section, const char* from, const char* to) {
        return factor[section][to] / factor[section][from];
    };
    EXPECT_DOUBLE_EQ(factor["Distance"]["mm"], 1.0);
    EXPECT_DOUBLE_EQ(convert("Distance", "mm", "cm"), 0.1);
    EXPECT_DOUBLE_EQ(convert("Distance", "m", "mm"), 1000.0);
    EXPECT_NEAR(convert("Distance", "in", "mm"), 25.4, 1e-9);
    EXPECT_NEAR(convert("Distance", "ft", "in"), 12.0, 1e-9);
    EXPECT_DOUBLE_EQ(convert("Force", "kN", "N"), 1000.0);
    EXPECT_NEAR(convert("Force", "lbs", "N"), 4.4482216153, 1e-8);
    EXPECT_NEAR(convert("Force", "kgf", "N"), 9.80665, 1e-8);
    EXPECT_NEAR(convert("Angle", "RAD", "DEG"), 57.29578, 1e-5);
}

struct CatalogueEntry {
    std::string name;
    int code;
};

class ComponentCatalogue : public ShippedSettings {
protected:
    void SetUp() override {
        ShippedSettings::SetUp();
        int n = Int("Components", "Count");
        ASSERT_GT(n, 0);
        EXPECT_FALSE(Has("Components", "Comp" + std::to_string(n)));
        for (int i = 0; i < n; ++i)
            entries_.push_back({Get("Components", "Comp" + std::to_string(i)),
                                Int("Components", "CompType" + std::to_string(i))});
    }
    std::vector<CatalogueEntry> entries_;
};

TEST_F(ComponentCatalogue, EntriesSitWhereTheComponentEditorExpectsThem) {
    // Positions the editor's panel layouts are keyed to, with the names and codes other code
    // tests ("" = name free, 0 = any code the solver knows).
    const struct {
        int index;
        const char* name;
        int code;
    } fixed[] = {
        {0, "Bushing", 1},      {1, "Spring", 2},  {3, "", 3},         {4, "", 4},
        {5, "Tie Rod", 5},      {6, "", 9},        {7, "Constraint", 11}, {8, "Ball Joint", 13},
        {9, "Slider", 14},      {10, "", 16},      {16, "", 5},        {17, "", 8},
    };
    ASSERT_EQ(entries_.size(), 18u);
    for (const auto& f : fixed) {
        SCOPED_TRACE("catalogue index " + std::to_string(f.index));
        if (*f.name) {
            EXPECT_EQ(entries_[f.index].name, f.name);
        }
        EXPECT_EQ(entries_[f.index].code, f.code);
    }
    const std::set<int> solverCodes = {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 16};
    for (const auto& e : entries_) EXPECT_TRUE(solverCodes.count(e.code)) << e.name << " " << e.code;

    // Index 3 stores its beam with negated diameters; the display finds it again as the last
    // code-3 entry, after the beam given by section properties.
    int lastBeam = -1, beams = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].code == 3) lastBeam = static_cast<int>(i), ++beams;
    EXPECT_EQ(lastBeam, 3);
    EXPECT_GE(beams, 2);
}

TEST_F(ComponentCatalogue, ConstraintEntriesCountConstrainedAxesInOrder) {
    // The n-th "Constraint" entry is the code of a constraint with n axes fixed: codes 11..16.
    std::vector<int> codes;
    for (const auto& e : entries_)
        if (e.name == "Constraint") codes.push_back(e.code);
    EXPECT_EQ(codes, (std::vector<int>{11, 12, 13, 14, 15, 16}));
    // Joint codes are 10 + the number of constrained axes; "Ball Joint" fixes 3, "Slider" 4.
    for (const auto& e : entries_)
        if (e.code > 10) {
            EXPECT_LE(e.code, 16) << e.name;
        }
}

TEST_F(ComponentCatalogue, SpecialEntriesPrecedeTheEntriesTheyShareACodeWith) {
    // The display takes the first entry of a component's code, passing over these names unless
    // the parameters (or the name "TIE ROD") fit; an ordinary entry of the same code placed
    // before one of them would hide it for ever.
    for (const char* special : {"Ball Joint", "Slider", "Tie Rod"}) {
        SCOPED_TRACE(special);
        int at = -1;
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].name == special) at = static_cast<int>(i);
        ASSERT_GE(at, 0);
        int sharing = 0;
        for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
            if (i == at || entries_[i].code != entries_[at].code) continue;
            ++sharing;
            EXPECT_GT(i, at) << entries_[i].name << " comes first";
        }
        EXPECT_GE(sharing, 1) << "shares its code with no other entry";
    }
}

TEST_F(ComponentCatalogue, EverySectionCaptionsTheRowsItsPanelShows) {
    // Rows each panel layout shows (by catalogue index); each must have a caption.
    const std::map<int, std::vector<int>> shownRows = {
        {0, {1, 2, 3, 4, 5, 6}}, {1, {1, 2, 3}}, {2, {1, 2, 3, 4, 5, 6}}, {3, {1, 2, 5, 6}},
        {4, {1, 2, 3, 4, 5}}, {5, {1}}, {6, {1, 2, 3, 6}}, {7, {1, 2, 3, 4, 5, 6}},
        {8, {1, 2, 3, 4, 5, 6}}, {9, {1, 2, 3, 4, 5, 6}}, {10, {1, 2, 3, 4, 5, 6}}, {16, {1}},
        {17, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& [index, rows] : shownRows) {
        const std::string& section = entries_.at(index).name;
        SCOPED_TRACE(section);
        EXPECT_FALSE(ini_.SectionGet(section).empty());
        for (int r : rows)
            EXPECT_FALSE(ini_.KeyGet(section, "Labels" + std::to_string(r), "").empty()) << r;
    }
    // Bushing and joints name their rows by axis, so the editor shows the model's axis letters;
    // the stabilizer-bar editor takes the bushing's units from rows 1 and 4.
    const char* axes[] = {"X", "Y", "Z", "XX", "YY", "ZZ"};
    for (int index : {0, 7, 8, 9, 10})
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(Get(entries_[index].name, "Labels" + std::to_string(r)), axes[r - 1]);
    EXPECT_EQ(Get("Bushing", "Units1"), "#/$");
    EXPECT_EQ(Get("Bushing", "Units4"), "#*$/~");
    // The rack's rotational rates are per radian whatever the model's angle unit.
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(Get(entries_[4].name, "Units" + std::to_string(r)).find('~'), std::string::npos);
}

TEST_F(ComponentCatalogue, NoCatalogueSectionIsOneThatTheProgramWrites) {
    // An entry's own section named like a section that dialogs write would be overwritten.
    const std::set<std::string> written = {
        "GENERAL", "RECENT FILES", "SOLUTION", "RIDE", "ROLL", "STEERING", "CUSTOM",
        "LATFORCEPAR", "LATFORCEOPP", "LONGITUDINAL", "ALIGNTORQUEPAR", "ALIGNTORQUEOPP",
        "USERDEFINED", "PLOTDEFAULTS", "FRMPART", "FRMPOINT", "GRAPHICS", "COMPONENTS", "DEFAULTS",
        "GRAPHICELEMENTS", "SUSPENSIONTYPES", "FORCE", "DISTANCE", "ANGLE"};
    for (const auto& e : entries_) {
        EXPECT_FALSE(written.count(Upper(e.name))) << e.name;
        EXPECT_NE(Upper(e.name).rfind("ELEMENT", 0), 0u) << e.name;
    }
}

TEST_F(ShippedSettings, RackProposalsMatchTheBuiltInOnes) {
    const char* expected[] = {"0", "100000", "1000000", "100000000", "100000000"};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Get("Defaults", "RackParam" + std::to_string(k)), expected[k - 1]);
}

TEST_F(ShippedSettings, GraphicElementKindsKeepTheNumbersTheViewerDrawsBy) {
    // Parameters the viewer reads per kind (GraphicType 1..21); the kinds whose third parameter
    // holds the orientation point (4, 13, 18) and those that copy the first diameter into the
    // second (12, 14, 15, 16) must leave those boxes without a caption.
    const std::map<int, std::set<int>> used = {
        {1, {1, 2, 3}}, {2, {1, 2, 3}}, {3, {1, 2}},     {4, {1, 2}},     {5, {1, 2, 3}},
        {6, {1}},       {7, {1, 2, 3}}, {8, {1, 2, 3}},  {9, {}},         {10, {}},
        {11, {}},       {12, {1}},      {13, {1, 2}},    {14, {1, 3}},    {15, {1, 3}},
        {16, {1, 3}},   {17, {1, 2}},   {18, {1, 2}},    {19, {1, 2, 3}}, {20, {1, 2, 3}},
        {21, {1, 2, 3}},
    };
    std::set<std::string> names;
    for (const auto& [kind, params] : used) {
        std::string name = Get("GraphicElements", "Element" + std::to_string(kind));
        SCOPED_TRACE("kind " + std::to_string(kind) + " " + name);
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "name repeated";
        std::string section = "Element" + std::to_string(kind);
        for (int p = 1; p <= 3; ++p) {
            std::string caption = ini_.KeyGet(section, "Param" + std::to_string(p), "");
            bool hasCaption = caption.find_first_not_of(' ') != std::string::npos;
            EXPECT_EQ(hasCaption, params.count(p) == 1) << "Param" << p << " = " << caption;
        }
    }
    EXPECT_FALSE(Has("GraphicElements", "Element22"));
    // The editor recognises these two by their list text.
    EXPECT_EQ(Get("GraphicElements", "Element1"), "Tire");
    EXPECT_EQ(Get("GraphicElements", "Element6"), "Sphere");
}

TEST_F(ShippedSettings, SuspensionTypesAreANumberedListWithoutGaps) {
    std::set<std::string> seen;
    int i = 1;
    for (; Has("SuspensionTypes", "Type" + std::to_string(i)); ++i) {
        std::string t = Get("SuspensionTypes", "Type" + std::to_string(i));
        EXPECT_FALSE(t.empty()) << i;
        EXPECT_TRUE(seen.insert(t).second) << t;
    }
    EXPECT_GE(i - 1, 3);
    for (int j = i + 1; j < i + 20; ++j) EXPECT_FALSE(Has("SuspensionTypes", "Type" + std::to_string(j)));
}

// The two defaults files: 85 records of the seven group values, CR LF, as the SDF set-up
// window writes them.
std::vector<std::vector<int>> ReadDefaults(const std::string& name) {
    std::vector<std::vector<int>> rows;
    std::vector<std::string> lines;
    size_t bad = 0;
    std::string text = ReadBytes(kResourceDir + "/" + name);
    EXPECT_TRUE(SplitCrLf(text, lines, bad)) << name << " line " << bad;
    for (const std::string& l : lines) {
        std::vector<int> row;
        std::stringstream s(l);
        std::string item;
        while (std::getline(s, item, ',')) {
            EXPECT_TRUE(item == "0" || item == "1") << name << ": " << l;
            row.push_back(item == "1");
        }
        EXPECT_EQ(row.size(), 7u) << name << ": " << l;
        rows.push_back(row);
    }
    return rows;
}

TEST(ShippedSdfDefaults, BothFilesHold85RowsOfSevenFlagsAndMatch) {
    auto factory = ReadDefaults("SDFDefaults.dat");
    auto user = ReadDefaults("UserSDFDefaults.dat");
    ASSERT_EQ(factory.size(), 85u);
    EXPECT_EQ(user, factory);  // a fresh install starts on the factory selection
    for (int g = 0; g < 7; ++g) {
        int selected = 0;
        for (const auto& row : factory) selected += row.at(g);
        EXPECT_GE(selected, 5) << "group " << g + 1;
    }
}

TEST_F(ShippedSettings, PlotDefaultsNameSdfsTheirGroupSelects) {
    // A plot default the group's list does not hold selects nothing when the plot opens.
    // Display row of each SDF named here (rows are alphabetical, see the SDF display order).
    const std::map<std::string, int> row = {
        {"Wheel Bounce Travel", 82}, {"Camber", 16}, {"Axle Roll Angle", 11}, {"Toe", 60},
        {"Lateral Force @ CP", 40}, {"Long. Force @ CP", 43}, {"Align. Torque @ CP", 3},
        {"Rack Displacement", 47}, {"Steer Angle", 56},
    };
    const struct {
        const char* prefix;
        int group;
    } keys[] = {{"Ride", 1}, {"Roll", 2}, {"Lateral", 3}, {"Longitudinal", 4}, {"Torque", 5},
                {"Steering", 6}};
    auto factory = ReadDefaults("SDFDefaults.dat");
    ASSERT_EQ(factory.size(), 85u);
    for (const auto& k : keys) {
        for (const char* axis : {"X", "Y"}) {
            std::string name = Get("PlotDefaults", std::string(k.prefix) + axis);
            SCOPED_TRACE(std::string(k.prefix) + axis + " = " + name);
            ASSERT_TRUE(row.count(name));
            EXPECT_EQ(factory[row.at(name) - 1][k.group - 1], 1);
        }
    }
}

}  // namespace
