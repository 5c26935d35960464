#pragma once
// Helpers of the translator tests: small SDF exports made in code, a Vantiro database folder
// whose index files all record the same last file number, the shared state reset between
// tests, and golden files of what a form wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/SdfTables.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "translator/DatabaseLock.h"
#include "translator/VantiroSupport.h"
#include "util/NumberFormat.h"
#include "util/RegistryStore.h"
#include "util/modSafeFunctions.h"

namespace TranslatorTest {

// Every dataset kind the built-in templates name.
inline const char* const kDatasetKinds[] = {
    "Suspensions\\Kin_Indy\\IndKin",      "Suspensions\\Dive\\Dive",           "Suspensions\\Longitudinal\\SusX",
    "Suspensions\\Camber\\Camber",        "Suspensions\\Lateral\\SusLat",      "Suspensions\\Toe\\Toe",
    "Suspensions\\Kin_Twist\\TwistKin",   "Suspensions\\Camber_Roll\\CamberR", "Suspensions\\Lateral_Roll\\SusLatR",
    "Suspensions\\Toe_Roll\\ToeR",        "Suspensions\\Kin_Solid\\SaKin",     "Suspensions\\RollSteer\\RollSteer",
    "Suspensions\\Compliance\\SuspCmp",   "Suspensions\\Springs\\Spring",      "Suspensions\\Aux_Roll\\AuxMx",
    "Suspensions\\Compliance_SA\\SuspCmpSA", "Steering\\System\\StrSys",       "Steering\\Str_Wheel_Tq\\TqSW",
    "Steering\\Compliance\\StrCmp",       "Steering\\Kinematics\\StrKin"};

inline std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// An index text with `last` entries whose last file number is `last`.
inline std::string IndexText(int last) {
    std::string out = "#VANTIRO DATASET INDEX\r\n " + std::to_string(last) + "       1\r\n" + std::to_string(last) +
                      " 0 old\r\n";
    for (int k = 1; k <= last; ++k) out += " " + std::to_string(k) + " ,Old" + std::to_string(k) + "` Grp` ` ` 0\r\n";
    return out + "END\r\n";
}

// The folders of every dataset kind under root, each with an index recording `last`.
inline void MakeDatabase(const std::string& root, int last = 4) {
    for (const char* kind : kDatasetKinds) {
        const std::filesystem::path p = std::filesystem::path(root) / Slashed(kind);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p.string() + ".ind", std::ios::binary) << IndexText(last);
    }
}
inline void SetIndex(const std::string& root, const std::string& kind, int last) {
    std::ofstream((std::filesystem::path(root) / Slashed(kind)).string() + ".ind", std::ios::binary) << IndexText(last);
}

// Every file below root but the ".tmp" working copies and the lock file, sorted, as one text;
// without the translator's journal (and journals kept aside) unless `journals`.
inline std::string DatabaseDump(const std::string& root, bool journals = true) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() == ".tmp") continue;
        if (e.path().filename() == VantiroSupport::kLockName) continue;
        if (!journals && std::filesystem::relative(e.path(), root).string().rfind(VantiroSupport::kJournalName, 0) == 0)
            continue;
        std::string text;
        modSafeFunctions::ReadWholeFile(e.path().string(), text);
        files[std::filesystem::relative(e.path(), root).generic_string()] = text;
    }
    std::string out;
    for (const auto& [name, text] : files) out += "=== " + name + "\r\n" + text;
    return out;
}

// Compares with tests/data/translator/<name>; KINEVRA_UPDATE_GOLDEN=1 writes it instead.
inline void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(KINEVRA_TEST_DATA_DIR) + "/translator/" + name;
    if (std::getenv("KINEVRA_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::string expected;
    ASSERT_TRUE(modSafeFunctions::ReadWholeFile(path, expected)) << path;
    EXPECT_TRUE(expected == actual) << "differs from " << path << "\n--- actual ---\n" << actual.substr(0, 4000);
}

inline std::string FixtureExport(const std::string& name) {
    return std::string(KINEVRA_TEST_DATA_DIR) + "/translator/exports/" + name;
}

using Values = std::function<double(int block, int column, int row)>;

// An export of all SDFs in the layout the SDF export writes: blocks 1 average, 2 left, 3 right.
inline std::string SyntheticExport(int cases, const Values& value, const std::string& codes = "1F1",
                                   const std::string& track = "1500", const std::string& model = "front.kvm") {
    if (SdfNames[1].empty()) BuildSdfDefinitionTables();
    std::string header;
    for (int j = 1; j <= 85; ++j) header += (j > 1 ? "," : "") + SdfNames[j];
    header += "\r\n";
    auto block = [&](int b) {
        std::string out = header;
        for (int i = 1; i <= cases; ++i) {
            for (int j = 1; j <= 87; ++j) out += (j > 1 ? "," : "") + ShortestDouble(value(b, j, i));
            out += "\r\n";
        }
        return out;
    };
    return "\"Ride\"\r\n#2024-03-05 14:07:09#\r\n\"" + model + "\"\r\n" + track + "\r\n\"Average Data" + codes + "\"\r\n" +
           block(1) + "\r\n\"Left Hand Side Data\"\r\n" + block(2) + "\"Right hand Side Data\"\r\n" + block(3);
}

inline void ResetTranslator() { VantiroSupport::Translator() = VantiroSupport::TranslatorState(); }

// Reads an export into the shared ride state the way the wizard does.
inline bool TakeRide(const std::string& path) {
    using namespace VantiroSupport;
    ExportFile f;
    if (ReadExportFile(path, 1, f).Outcome != ReadOutcome::Read) return false;
    TranslatorState& t = Translator();
    t.SdfExportTable = f.Table;
    t.ExportCaseCount = static_cast<int16_t>(f.Table.Cases());
    t.LeftDesignRow = f.LeftDesignRow;
    t.RightDesignRow = f.RightDesignRow;
    t.ExportTrackWidth = f.TrackWidth;
    t.ExportHasStabilizerBar = f.AverageData.size() >= 14 && f.AverageData[13] == 'T' ? -1 : 0;
    t.ExportModelName = f.ModelName;
    return true;
}

// The naming "Next -->" sets: symmetric or not, a dataset name and group, the root.
inline void Name(const std::string& root, bool symmetric, const std::string& name = "Test",
                 const std::string& group = "Kinvo: Front") {
    using namespace VantiroSupport;
    TranslatorState& t = Translator();
    t.TranslatorRootDir = root;
    t.TranslatorSymmetry = symmetric ? -1 : 0;
    t.LeftWord = symmetric ? "" : "Left";
    t.RightWord = symmetric ? "" : "Right";
    t.DatasetName = name;
    t.DatasetGroup = group;
}

// A small export with unequal sides: travel -20 .. 60 by 20 on the left (design row 2) and
// -60 .. 20 on the right (design row 4), an axle roll of -3 .. 3, every other column a value of
// its own for each side and row.
inline double Unequal(int block, int column, int row) {
    const double travel[] = {-20, 0, 20, 40, 60};
    const double shifted[] = {-60, -40, -20, 0, 20};
    if (column == 1) return block == 3 ? shifted[row - 1] : travel[row - 1];
    if (column == 3) return (row - 3) * 1.5;
    const double side = block == 2 ? 1.0 : block == 3 ? -0.5 : 0.25;
    return side * (column + row * row * 0.125);
}

// A database whose index files record 4, an export folder, and the shared state reset.
class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTranslator();
        RegistryStore::SetFile(dir.Path("Registry.dat"));
        root = dir.Path("db");
        MakeDatabase(root, 4);
        std::filesystem::create_directories(dir.Path("exports"));
        VantiroSupport::Translator().TranslatorExportDir = dir.Path("exports");
    }
    void TearDown() override {
        RegistryStore::SetFile("");
        ResetTranslator();
    }
    // Starts a case of a table afresh: shared state, database and messages.
    void FreshDatabase() {
        ResetTranslator();
        std::filesystem::remove_all(root);
        MakeDatabase(root, 4);
        prompt.Clear();
        VantiroSupport::Translator().TranslatorExportDir = dir.Path("exports");
    }
    // A file below the database root.
    std::string Read(const std::string& relative) const {
        std::string text;
        modSafeFunctions::ReadWholeFile(root + "/" + relative, text);
        return text;
    }
    // A fixture export into the export folder.
    void Copy(const std::string& fixture, const std::string& as) {
        std::filesystem::copy_file(FixtureExport(fixture), dir.Path("exports/" + as),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    TempFolder dir{false};
    ScriptedPrompt prompt;
    std::string root;
};

}  // namespace TranslatorTest
