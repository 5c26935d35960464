// Reading an SDF export: design rows, the checks that refuse an export the translator cannot
// use, and the wizard's proposals from a read ride export.
#include <gtest/gtest.h>

#include "../support/ScriptedPrompt.h"
#include "../support/TempFolder.h"
#include "../support/TranslatorFixture.h"
#include "translator/TranslatorWizard.h"
#include "translator/VantiroSupport.h"
#include "util/RegistryStore.h"

using namespace VantiroSupport;
using namespace TranslatorTest;

namespace {

// Feeds written and stored exports to the reader, either directly through ReadExportFile or
// through the wizard's ClickRide, which puts an accepted export into the shared Translator() state
// and fills the wizard's proposals from it. The synthetic exports come from a function of block,
// column and row, so a test can place one value exactly and predict where it turns up. The fixture
// fixes the wizard's clock, since names and descriptions contain the time, and keeps the registry
// in the temporary folder. Clock, registry file and translator state are shared by the whole
// process, so TearDown puts them back.
class ExportReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTranslator();
        RegistryStore::SetFile(dir.Path("Registry.dat"));
        TranslatorWizard::Clock = [] { return std::time_t(1700000000); };
    }
    void TearDown() override {
        RegistryStore::SetFile("");
        TranslatorWizard::Clock = [] { return std::time(nullptr); };
        ResetTranslator();
    }
    TempFolder dir{false};
    ScriptedPrompt prompt;
};

TEST_F(ExportReadingTest, DesignRowsFromTheWheelTravel) {
    struct Case {
        const char* What;
        std::vector<double> Travel;
        int Row;
    };
    // Without a usable travel value the row is half the row count, rounded to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4. Otherwise the smallest magnitude wins, and the first row on a
    // tie.
    const Case cases[] = {
        {"5 rows, none below the start value: half of 5 is 2", {1e7, 1e7, 1e7, 1e7, 1e7}, 2},
        {"7 rows: half of 7 is 4", {1e7, 1e7, 1e7, 1e7, 1e7, 1e7, 1e7}, 4},
        {"travel exactly 0 wins", {-20, -10, 0, 10, 20}, 3},
        {"equal magnitudes keep the first", {-30, -5, 5, 30}, 2},
        {"a design row away from the middle", {0.5, 10, 20, 30, 40, 50}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const int n = static_cast<int>(c.Travel.size());
        // The block number is ignored, so both wheels get the same travel in column 1 and must
        // arrive at the same design row.
        dir.Write("e.csv", SyntheticExport(n, [&](int, int col, int row) { return col == 1 ? c.Travel[row - 1] : col; }));
        ExportFile f;
        ASSERT_EQ(ReadExportFile(dir.Path("e.csv"), 1, f).Outcome, ReadOutcome::Read);
        EXPECT_EQ(f.LeftDesignRow, c.Row);
        EXPECT_EQ(f.RightDesignRow, c.Row);
        EXPECT_EQ(f.Table.Cases(), n);
    }
}

TEST_F(ExportReadingTest, TheProgramsOwnExportReadsWhole) {
    ExportFile f;
    ASSERT_EQ(ReadExportFile(FixtureExport("fdw_ride.csv"), 1, f).Outcome, ReadOutcome::Read) << prompt.All();
    EXPECT_EQ(f.ModelName, "Front Double Wishbone.kvm");
    EXPECT_EQ(f.Table.Cases(), 7);
    EXPECT_EQ(f.LeftDesignRow, 4);
    // Block 2 is the left wheel and column 1 its travel, which is zero in design row 4.
    EXPECT_EQ(f.Table(2, 1, 4), 0.0f);
}

TEST_F(ExportReadingTest, DamagedExportsEndInAMessageAndChangeNothing) {
    // Each cell tells its own place: 1001.5 is block 1, column 1, row 1. That lets the cases below
    // damage one known cell by searching for its text.
    const std::string good = SyntheticExport(3, [](int b, int col, int row) { return b * 1000 + col + row * 0.5; });
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        // If the text is not found, replace throws on the invalid position, so a case cannot
        // silently run with an undamaged export.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string names = SdfNames[1] + "," + SdfNames[2];
    struct Case {
        const char* What;
        std::string Text;
    };
    const Case cases[] = {
        {"cut off in the right block", good.substr(0, good.size() - 300)},
        {"cut off after the header", good.substr(0, good.find("1001"))},
        {"a value that is not a number", replace("1001.5,", "abc,")},
        {"a row with a value missing", replace("1001.5,", "")},
        {"another SDF selection", replace(names, SdfNames[2] + "," + SdfNames[1])},
        {"fewer names", replace(names + ",", "")},
        {"no title of the left block", replace("Left Hand Side Data", "Left Data")},
        {"no rows", SyntheticExport(0, [](int, int, int) { return 0.0; })},
        {"a track width that is no number", replace("\r\n1500\r\n", "\r\nwide\r\n")},
    };
    // A good ride export of 7 cases is taken first, so the checks after each damaged file can tell
    // kept data from data that was never there.
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        prompt.Clear();
        TranslatorWizard w;
        w.SetExportDir(dir.Dir());
        dir.Write("bad.csv", c.Text);
        w.ClickRide("bad.csv");
        // One message and no more for each damaged file, with its full path; Next stays disabled.
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_NE(prompt.Last().find(dir.Path("bad.csv")), std::string::npos) << prompt.Last();
        EXPECT_FALSE(w.NextEnabled);
        const TranslatorState& t = Translator();
        EXPECT_EQ(t.ExportCaseCount, 7);
        EXPECT_EQ(t.SdfExportTable.Cases(), 7);
        EXPECT_EQ(t.ExportModelName, "Front Double Wishbone.kvm");
        EXPECT_EQ(t.RideFileName, "");
    }
    prompt.Clear();
    TranslatorWizard w;
    w.SetExportDir(dir.Dir());
    w.ClickRide("missing.csv");
    EXPECT_TRUE(prompt.Saw("missing.csv"));
}

// A value beyond the range of a Single would be read as infinity and written into the
// parameter files; it is refused like any value that is no number, naming the line and column.
TEST_F(ExportReadingTest, ValuesBeyondTheSingleRangeAreRefusedByLineAndColumn) {
    const std::string good = SyntheticExport(3, [](int b, int col, int row) { return b * 1000 + col + row * 0.5; });
    // The first two are ordinary doubles beyond the largest Single, about 3.4e38; the third is the
    // largest double, the fourth is too large even for a double, and the last is no number at all.
    const char* const values[] = {"1e39", "-1e39", "1.7976931348623157e308", "1e309", "abc"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        std::string text = good;
        // Block 1, row 1, column 5 (line 7); block 3, row 2, column 87 (line 19).
        text.replace(text.find("1005.5,"), 6, value);
        dir.Write("big.csv", text);
        ExportFile f;
        ReadResult r = ReadExportFile(dir.Path("big.csv"), 1, f);
        EXPECT_EQ(r.Outcome, ReadOutcome::Failed);
        EXPECT_NE(r.Message.find(dir.Path("big.csv")), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("line 7, column 5 holds \"" + std::string(value) + "\""), std::string::npos)
            << r.Message;
        text = good;
        // 3088 is 3000 + 87 + 2 * 0.5: block 3, last column, row 2. The line break is left out of
        // the replaced length so that the row still ends where it did.
        const std::string last = ",3088\r\n";
        text.replace(text.rfind(last), last.size() - 2, "," + std::string(value));
        dir.Write("big.csv", text);
        r = ReadExportFile(dir.Path("big.csv"), 1, f);
        EXPECT_NE(r.Message.find("line 19, column 87"), std::string::npos) << r.Message;
        // The track width is a Single too.
        text = good;
        text.replace(text.find("\r\n1500\r\n"), 8, "\r\n" + std::string(value) + "\r\n");
        dir.Write("big.csv", text);
        r = ReadExportFile(dir.Path("big.csv"), 1, f);
        EXPECT_NE(r.Message.find("line 4 holds no track width"), std::string::npos) << r.Message;
    }
    // The largest Single itself is a value.
    std::string text = good;
    text.replace(text.find("1005.5,"), 6, "3.4028234e38");
    dir.Write("big.csv", text);
    ExportFile f;
    EXPECT_EQ(ReadExportFile(dir.Path("big.csv"), 1, f).Outcome, ReadOutcome::Read);
}

TEST_F(ExportReadingTest, AZeroTrackWidthAsksFirst) {
    dir.Write("old.csv", SyntheticExport(3, [](int, int col, int) { return col; }, "1F1", "0"));
    {
        prompt.Answer(MsgResult::No);
        TranslatorWizard w;
        w.SetExportDir(dir.Dir());
        w.ClickRide("old.csv");
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.Last(), kZeroTrackQuestion);
        EXPECT_FALSE(w.NextEnabled);
        // The question comes after the heading has been read: a No leaves the new model name in
        // the state but takes over no cases.
        EXPECT_EQ(Translator().ExportCaseCount, 0);
        EXPECT_EQ(Translator().ExportModelName, "front.kvm");
    }
    prompt.Clear();
    prompt.Answer(MsgResult::Yes);
    TranslatorWizard w;
    w.SetExportDir(dir.Dir());
    w.ClickRide("old.csv");
    EXPECT_TRUE(w.NextEnabled);
    EXPECT_EQ(Translator().ExportCaseCount, 3);
    EXPECT_EQ(Translator().ExportTrackWidth, 0.0f);
}

TEST_F(ExportReadingTest, CodesAndProposalsOfARideExport) {
    dir.Write("twist.csv", SyntheticExport(5, [](int, int col, int row) { return col == 1 ? row - 3 : 0.0; }, "2F3"));
    TranslatorWizard w;
    w.SetExportDir(dir.Dir());
    w.ClickRide("twist.csv");
    // The code "2F3" of this export decides the next three results: not a front axle, no
    // stabilizer bar, twist axle.
    EXPECT_FALSE(w.Front);
    EXPECT_EQ(Translator().ExportHasStabilizerBar, 0);
    EXPECT_EQ(w.AxleType, TranslatorWizard::kTwist);
    EXPECT_EQ(w.DatasetNameText, "front " + TranslatorProposals::TimeText(1700000000));
    EXPECT_EQ(w.Description, "Generated by Kinevra : front.kvm : " + TranslatorProposals::TimeText(1700000000));
    EXPECT_EQ(Translator().ExportDateStamp, "20240305140709");
    EXPECT_TRUE(w.NextEnabled);

    struct Name {
        const char* Model;
        const char* Proposal;
    };
    // The proposal ends at the first blank or dot and gets the time text. A model name without a
    // dot is kept whole and gets the date stamp instead.
    const Name names[] = {{"front.kvm", "front T"}, {"my model.kvm", "my T"}, {"no dot here", "no dot here 20240305140709"}};
    for (const Name& n : names) EXPECT_EQ(TranslatorProposals::DatasetName(n.Model, "T", "20240305140709"), n.Proposal);
}

TEST_F(ExportReadingTest, TheSymmetryProposal) {
    struct Case {
        const char* What;
        int Column;
        double Left, Right;
        bool Symmetric;
    };
    // The case values sit on either side of the limits. Caster counts in both directions, while
    // toe, camber and longitudinal displacement count only when left exceeds right, so a right toe
    // of 9 still passes.
    const Case cases[] = {
        {"all equal, lateral displacements opposite", 75, 2.0, -2.0, true},
        {"caster apart by more than 0.05", 5, 1.0, 1.0625, false},
        {"caster apart the other way", 5, 1.0625, 1.0, false},
        {"right toe above left by any amount", 7, 0.0, 9.0, true},
        {"left toe above right", 7, 0.1, 0.0, false},
        {"left camber above right", 6, 0.06, 0.0, false},
        {"left longitudinal displacement above right", 76, 0.5, 0.0, false},
        {"lateral displacements of one sign", 75, 0.03, 0.03, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        dir.Write("s.csv", SyntheticExport(3, [&](int b, int col, int row) {
                      // Travel is -1, 0 and 1, so row 2 is the design row, and that is where the
                      // tested pair is placed.
                      if (col == 1) return row - 2.0;
                      if (col == c.Column && row == 2) return b == 2 ? c.Left : b == 3 ? c.Right : 0.0;
                      // The rest of the table is symmetric: zeros, and 1 against -1 in column 75,
                      // where opposite signs are expected. A refusal can therefore come only from
                      // the one pair under test.
                      return col == 75 ? (b == 2 ? 1.0 : -1.0) : 0.0;
                  }));
        TranslatorWizard w;
        w.SetExportDir(dir.Dir());
        w.ClickRide("s.csv");
        // The wizard's choice is 1 or 2, whereas the shared state holds the same answer as -1 for
        // symmetric and 0 for not.
        EXPECT_EQ(w.Symmetry, c.Symmetric ? 1 : 2);
        EXPECT_EQ(Translator().TranslatorSymmetry, c.Symmetric ? -1 : 0);
    }
}

}  // namespace
