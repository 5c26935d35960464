// The template engine: template lines, parameter slots, dataset lists and file numbers, line
// expansion and the index rewrite.
#include <gtest/gtest.h>

#include "../support/ScriptedPrompt.h"
#include "../support/TempFolder.h"
#include "../support/TranslatorFixture.h"
#include "translator/TranslatorTemplates.h"
#include "translator/VantiroSupport.h"
#include "util/KvError.h"

using namespace VantiroSupport;
using namespace TranslatorTest;

namespace {

// Calls the template engine's functions directly, without a form or an export, and compares their
// results with texts and numbers worked out by hand. The database in the temporary folder has
// index files that record 12, so the next free file numbers are 13 and 14. Name puts the database
// folder, the symmetry and the dataset and group names into the shared Translator() state, which
// the list, index and expansion functions then work from. That state also holds the template
// cursor and the entry count, so it is reset before and after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTranslator();
        MakeDatabase(dir.Path("db"), 12);
    }
    void TearDown() override { ResetTranslator(); }
    TempFolder dir{false};
    ScriptedPrompt prompt;
};

TEST_F(EngineTest, TemplateLinesAndTheirCursor) {
    const std::string tpl = "a b\r\n\r\n c \r\nlast";
    // A second argument of 0 returns no line and puts the cursor at the start; the calls with 1
    // then read on from wherever the previous call stopped.
    EXPECT_EQ(NextTemplateLine(tpl, 0, false), "");
    EXPECT_EQ(NextTemplateLine(tpl, 1, false), "a b");
    EXPECT_EQ(NextTemplateLine(tpl, 1, false), "");  // the empty line, and past it
    EXPECT_EQ(Translator().TemplateCursor, 8);
    // With the last argument true the blanks around the line are cut off: " c " comes back as "c".
    EXPECT_EQ(NextTemplateLine(tpl, 1, true), "c");
    EXPECT_EQ(NextTemplateLine(tpl, 1, false), "last");
    EXPECT_EQ(NextTemplateLine(tpl, 1, false), "last");  // no break: the cursor stays
}

TEST_F(EngineTest, ParameterSlotsOfTheKinematicsTemplate) {
    ParameterSlots s;
    CollectParameterSlots(TranslatorTemplates::Text("Kinetic", "Kin_Indy"), s);
    // A name may occur more than once, each time with its own slot: IW stands for box 3 and later
    // for box 4, left before right. The order is that of the template, and the slot arrays count
    // from 1 while this list counts from 0.
    const std::vector<std::pair<std::string, int>> expected = {
        {"L_TRACK", 5},   {"Y_CL_SUSP", 7},     {"H_WC", 6},     {"M_US", 2},           {"*IW_L", 3},     {"*JNC_DESIGN_L", 12},
        {"*IW_R", 4},     {"*JNC_DESIGN_R", 13}, {"*TOE_L", 10},  {"*TOE_R", 11},        {"*CAMBER_L", 8}, {"*CAMBER_R", 9},
        {"OPT_JNC_DESIGN", -1}, {"IW", 3},      {"JNC_DESIGN", 12}, {"A_TOE", 10},      {"A_CAMBER", 8},  {"IW", 4},
        {"JNC_DESIGN", 13}, {"A_TOE", 11},      {"A_CAMBER", 9}, {"H_WC", 6}};
    ASSERT_EQ(s.SlotCount, 22);
    for (int k = 1; k <= 22; ++k) {
        EXPECT_EQ(s.ParameterNames[k], expected[k - 1].first);
        EXPECT_EQ(s.SlotNumbers[k], expected[k - 1].second);
    }
    // Blanks around the keyword, inside the brackets and at the end; lower case is raised.
    CollectParameterSlots("PARSFILE\r\n  l_track  [{ 5 }]  \r\nEND\r\nAFTER [{9}]\r\n", s);
    // The structure still held 22 slots from the call before; the count starts over, and the slot
    // after END is not collected.
    ASSERT_EQ(s.SlotCount, 1);
    EXPECT_EQ(s.ParameterNames[1], "L_TRACK");
    EXPECT_EQ(s.SlotNumbers[1], 5);
    ParameterSlots solid;
    CollectParameterSlots(TranslatorTemplates::Text("SAKinetic", "SAkin"), solid);
    EXPECT_EQ(solid.SlotCount, 28);
}

TEST_F(EngineTest, KinematicsListNumbersAndLinkNames) {
    Name(dir.Path("db"), false);
    DatasetList list;
    ReadDatasetList(TranslatorTemplates::Text("Kinetic", "Kin_Indy"), list, false);
    // Entry 1 is the axle's main file, 2 to 6 are the left side and 7 to 11 the right side. Both
    // sides of a kind share one index file that records 12, so the left file becomes 13 and the
    // right one 14.
    ASSERT_EQ(list.DatasetCount, 11);
    EXPECT_EQ(Translator().IndexEntryCount, 11);
    const char* links[] = {"", "LeftDive:", "LeftSusX:", "LeftCamber:", "LeftSusLat:", "LeftToe:",
                           "RightDive:", "RightSusX:", "RightCamber:", "RightSusLat:", "RightToe:"};
    for (int e = 1; e <= 11; ++e) {
        EXPECT_EQ(list.FileNumbers[e], e <= 6 ? 13 : 14) << e;
        EXPECT_EQ(list.LinkNames[e], links[e - 1]);
    }
    EXPECT_EQ(list.DatasetPaths[7], "Suspensions\\Dive\\Dive");

    Name(dir.Path("db"), true);
    ReadDatasetList(TranslatorTemplates::Text("Kinetic", "Kin_Indy"), list, false);
    // A symmetric axle registers the main file and five kinds, 1 + 5 = 6. Entries 7 to 11 remain
    // in the list but point to the same files as 2 to 6, and the link names lose their side word.
    EXPECT_EQ(Translator().IndexEntryCount, 6);
    for (int e = 2; e <= 11; ++e) EXPECT_EQ(list.FileNumbers[e], 13) << e;
    EXPECT_EQ(list.LinkNames[2], "Dive:");
    EXPECT_EQ(list.LinkNames[7], "Dive:");

    // The twist axle's roll entries keep their side words and get new files when symmetric.
    ReadSidedDatasetList(TranslatorTemplates::Text("TWKinetic", "Kin_Indy"), list);
    EXPECT_EQ(Translator().IndexEntryCount, 12);
    EXPECT_EQ(list.LinkNames[7], "LeftCamberR:");
    EXPECT_EQ(list.LinkNames[15], "RightCamberR:");
    EXPECT_EQ(list.FileNumbers[10], list.FileNumbers[2]);
    EXPECT_EQ(list.FileNumbers[15], 14);
    EXPECT_EQ(list.LinkNames[10], "Dive:");

    // The steering list: the right wheel's kinematics after the left one in the same kind.
    ReadSteerDatasetList(TranslatorTemplates::Text("Steer", "SteerTx"), list);
    EXPECT_EQ(list.DatasetCount, 5);
    EXPECT_EQ(list.LinkNames[4], "LeftKin:");
    EXPECT_EQ(list.LinkNames[5], "RightKin:");
    // The left kinematics entry has already taken 13 from the same index, so the right one gets
    // the number after it.
    EXPECT_EQ(list.FileNumbers[5], 14);
    EXPECT_EQ(list.DatasetPaths[5], "Steering\\Kinematics\\StrKin");
}

TEST_F(EngineTest, AMissingIndexIsNamed) {
    Name(dir.Path("db"), false);
    std::filesystem::remove(dir.Path("db/Suspensions/Toe/Toe.ind"));
    DatasetList list;
    try {
        ReadDatasetList(TranslatorTemplates::Text("Kinetic", "Kin_Indy"), list, false);
        // Reached only when nothing was thrown; without it a list read from a missing index would
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_NE(std::string(e.what()).find("Toe.ind"), std::string::npos) << e.what();
    }
    // An index whose count is no number is refused the same way.
    std::ofstream(dir.Path("db/Suspensions/Toe/Toe.ind"), std::ios::binary) << "head\r\nmany\r\n3 x\r\nEND\r\n";
    // The second line of an index holds the last file number, and here it reads "many".
    EXPECT_THROW(ReadDatasetList(TranslatorTemplates::Text("Kinetic", "Kin_Indy"), list, false), KvError);
}

TEST_F(EngineTest, TheIndexRewriteOfOneEntry) {
    Name(dir.Path("db"), true, "My Name", "Kinvo: Front");
    // Both the second and the third line go from 12 to 13, the twelve old entries stay as they
    // are, and the new one is put in before END with the link name directly in front of the
    // dataset name.
    const std::string out = AddIndexEntry(IndexText(12), 13, "Dive:");
    std::string expected = "#VANTIRO DATASET INDEX\r\n 13       1\r\n13 0 old\r\n";
    for (int k = 1; k <= 12; ++k) expected += " " + std::to_string(k) + " ,Old" + std::to_string(k) + "` Grp` ` ` 0\r\n";
    expected += " 13 ,Dive:My Name` Kinvo: Front` ` ` 0\r\nEND\r\n";
    EXPECT_EQ(out, expected);
    // Two entries of one kind in one rewrite: the second reads the first one's result.
    DatasetList list;
    Name(dir.Path("db"), false, "N", "G");
    ReadDatasetList(TranslatorTemplates::Text("Kinetic", "Kin_Indy"), list, false);
    const auto indexes = RewriteDatasetIndex(list, Translator().IndexEntryCount);
    // Eleven entries fall into six index files: the main one, and one for each of the five kinds
    // that left and right share.
    EXPECT_EQ(indexes.size(), 6u);
    const std::string dive = indexes.at("Suspensions\\Dive\\Dive.ind");
    EXPECT_NE(dive.find(" 14       1\r\n14 0 old\r\n"), std::string::npos) << dive;
    EXPECT_NE(dive.find(" 13 ,LeftDive:N` G` ` ` 0\r\n 14 ,RightDive:N` G` ` ` 0\r\nEND\r\n"), std::string::npos) << dive;
}

TEST_F(EngineTest, LineExpansion) {
    // The dataset name and the second slot value contain placeholders of their own. They must come
    // out unchanged, which shows that inserted text is not expanded a second time.
    Name(dir.Path("db"), false, "A{{rlname}}[[1]]", "G");
    const std::vector<int> files = {0, 7, 8};
    const std::vector<std::string> slots = {"", "one", "[{1}]"};
    struct Case {
        const char* Line;
        const char* Expanded;
    };
    const Case cases[] = {
        {"PARSFILE Suspensions\\Dive\\Dive[[2]].par", "PARSFILE Suspensions\\Dive\\Dive8.par"},
        {"#FileID  : IndKin[[1]]", "#FileID  : IndKin7"},
        {"{{left}}Dive:{{rlname}} and {{rlname}}", "LeftDive:A{{rlname}}[[1]] and A{{rlname}}[[1]]"},
        {"L_TRACK [{1}] [{2}]", "L_TRACK one [{1}]"},
        {"OPT_JNC_DESIGN [{-1}] [{-2}]", "OPT_JNC_DESIGN 1 0"},
        {"M_US [{9}]", "M_US "},
        {"{{other}} [{0}] [[ {{group}}", "{{other}} [{0}] [[ G"},
        {"{ {{group}} }{{right}}", "{ G }Right"},
    };
    // The last two arguments are the values for [{-1}] and [{-2}], here 1 and 0. A slot number
    // beyond the list, such as 9, gives an empty text, whereas unknown names, [{0}] and an
    // unclosed "[[" stay as written.
    for (const Case& c : cases) EXPECT_EQ(ExpandTemplateLine(c.Line, files, slots, 1, 0), c.Expanded) << c.Line;
    // Positions count from 1 and both ends are included: characters 2 to 4, "bcd", are replaced.
    EXPECT_EQ(SpliceText("abcdef", 2, 4, "XY"), "aXYef");
    EXPECT_EQ(DatasetLinkName("Suspensions\\Dive\\Dive"), "Dive:");
}

TEST_F(EngineTest, DiskPathsTakeFoldersThatDifferInCase) {
    // Folders already on disk are found regardless of case and keep their spelling; parts that do
    // not exist yet are taken as asked, with the separators turned round.
    std::filesystem::create_directories(dir.Path("db2/suspensions/DIVE"));
    EXPECT_EQ(DiskPath(dir.Path("db2"), "Suspensions\\Dive\\Dive13.par"), dir.Path("db2/suspensions/DIVE/Dive13.par"));
    EXPECT_EQ(DiskPath(dir.Path("db2"), "New\\X.par"), dir.Path("db2/New/X.par"));
}

}  // namespace
