#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "results/PlotDataStore.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace {

using ResultsFixtureData::SdfValueOf;

// Everything a load could change, to compare before and after a failed one.
struct Snapshot {
    int cases;
    int16_t count;
    std::vector<double> values;
    std::vector<std::string> names, units;
    static Snapshot Take() {
        Snapshot s{PlotDataStore.Cases(), PlotDataStore.CaseCount, {}, {}, {}};
        for (int k = 1; k <= s.cases; ++k)
            for (int slot = 1; slot <= kPlotSlots; ++slot)
                for (int v = 1; v <= 3; ++v)
                    for (int r = 1; r <= kPlotRows; ++r) s.values.push_back(PlotDataStore.Values(slot, v, r, k));
        for (int r = 1; r <= 93; ++r) {
            s.names.push_back(PlotDataStore.SdfNames[r]);
            s.units.push_back(PlotDataStore.SdfUnits[r]);
        }
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

// A plot-data file of n cases whose value (v, r, k) is k * 1000 + r + v / 10.
std::string PlotFile(int n) {
    std::string s = std::to_string(n) + "\r\n";
    for (int k = 1; k <= n; ++k)
        for (int r = 1; r <= 85; ++r)
            s += std::to_string(k * 1000 + r) + ".1," + std::to_string(k * 1000 + r) + ".2," +
                 std::to_string(k * 1000 + r) + ".3\r\n";
    return s;
}

class PlotDataTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        PlotDataStore = PlotDataStoreType();
    }
    void TearDown() override {
        PlotDataStore = PlotDataStoreType();
        ResultsTest::TearDown();
    }
};

TEST_F(PlotDataTest, CurrentResultsFillSlotOneByDisplayRowWithNamesAndUnits) {
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));
    EXPECT_EQ(PlotDataStore.CaseCount, 3);
    EXPECT_EQ(PlotDataStore.Cases(), 3);
    for (int k = 1; k <= 3; ++k)
        for (int r : {1, 2, 40, 85})
            for (int v = 1; v <= 3; ++v)
                EXPECT_EQ(PlotDataStore.Values(1, v, r, k), SdfValueOf(k + 2, SdfDisplayOrder[r], v));
    EXPECT_EQ(PlotDataStore.SdfNames[1], SdfNames[55]);
    EXPECT_EQ(PlotDataStore.SdfUnits[2], "deg");
    EXPECT_EQ(PlotDataStore.SdfNames[86], "");
}

TEST_F(PlotDataTest, SavedFileMatchesTheGoldenFileAndLoadsBackAsACrossPlot) {
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));
    const std::string path = folder.Path("ride.plt");
    ASSERT_TRUE(modSDFIO::SavePlotData(path));
    const std::string text = folder.Read("ride.plt");
    EXPECT_EQ(modSafeFunctions::SplitLines(text).size(), 1u + 85 * 3);
    const std::string golden = Golden("ride.plt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(text, golden);
    ASSERT_TRUE(modSDFIO::LoadPlotData(2, path)) << prompt.All();
    for (int k = 1; k <= 3; ++k)
        for (int r = 1; r <= 85; ++r)
            for (int v = 1; v <= 3; ++v)
                ASSERT_NEAR(PlotDataStore.Values(2, v, r, k), PlotDataStore.Values(1, v, r, k),
                            1e-12 * (1 + std::fabs(PlotDataStore.Values(1, v, r, k))));
}

TEST_F(PlotDataTest, CrossPlotsWithFewerOrMoreCases) {
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));  // 3 cases
    ASSERT_TRUE(modSDFIO::LoadPlotData(2, folder.Write("two.plt", PlotFile(2))));
    EXPECT_EQ(PlotDataStore.CaseCount, 3);
    EXPECT_EQ(PlotDataStore.Values(2, 3, 85, 2), 2085.3);
    EXPECT_EQ(PlotDataStore.Values(2, 1, 1, 3), 0.0);  // never written
    ASSERT_TRUE(modSDFIO::LoadPlotData(3, folder.Write("five.plt", PlotFile(5))));
    EXPECT_EQ(PlotDataStore.CaseCount, 5);
    EXPECT_EQ(PlotDataStore.Values(3, 2, 10, 5), 5010.2);
    EXPECT_EQ(PlotDataStore.Values(1, 2, 10, 5), 0.0);  // the enlarged slots read zero
    EXPECT_EQ(PlotDataStore.Values(1, 2, 10, 3), SdfValueOf(5, SdfDisplayOrder[10], 2));
    // Taking the current results again drops the cross-plot cases beyond them.
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));
    EXPECT_EQ(PlotDataStore.CaseCount, 3);
    EXPECT_EQ(PlotDataStore.Values(3, 2, 10, 3), 3010.2);
    // A file into slot 1 clears every slot.
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, folder.Path("two.plt")));
    EXPECT_EQ(PlotDataStore.CaseCount, 2);
    EXPECT_EQ(PlotDataStore.Values(3, 2, 10, 2), 0.0);
    EXPECT_EQ(PlotDataStore.Values(1, 1, 1, 1), 1001.1);
    EXPECT_EQ(PlotDataStore.SdfNames[1], SdfNames[55]);  // names from the open model
    // A count of 0 adds an empty cross plot.
    ASSERT_TRUE(modSDFIO::LoadPlotData(4, folder.Write("zero.plt", "0\r\n")));
    EXPECT_EQ(PlotDataStore.CaseCount, 2);
}

TEST_F(PlotDataTest, TheReaderTakesFieldsAsTheWriterAndOlderFilesWriteThem) {
    std::string text = "1\n";
    for (int r = 1; r <= 85; ++r) text += " .5 , -2E-05,1e+20\n\n";  // blanks, blank lines, LF ends
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, folder.Write("older.plt", text))) << prompt.All();
    EXPECT_EQ(PlotDataStore.Values(1, 1, 85, 1), 0.5);
    EXPECT_EQ(PlotDataStore.Values(1, 2, 85, 1), -2E-05);
    EXPECT_EQ(PlotDataStore.Values(1, 3, 85, 1), 1e20);
}

TEST_F(PlotDataTest, DamagedFilesAreReportedAndLeaveTheStoreAsItWas) {
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));
    ASSERT_TRUE(modSDFIO::LoadPlotData(2, folder.Write("two.plt", PlotFile(2))));
    std::string notNumber = PlotFile(2);
    notNumber.replace(notNumber.find("1040.2"), 6, "abc");
    std::string truncated = PlotFile(2);
    truncated.resize(truncated.size() - 30);
    std::string longItem = PlotFile(2);
    longItem.replace(longItem.find("1040.2"), 6, std::string(1 << 20, '7') + "x");
    const struct {
        const char* what;
        int slot;
        std::string bytes;  // "" = no such file
        const char* reason;
    } cases[] = {
        {"missing", 1, "", "cannot be read"},
        {"empty", 2, " \r\n", "The file is empty."},
        {"truncated", 1, truncated, "ends in case 2 of 2"},
        {"not a number", 2, notNumber, "\"abc\" in line 41 is not a number."},
        {"count not a number", 2, "two\r\n", "\"two\" in line 1 is not a number."},
        {"count 0 into slot 1", 1, "0\r\n", "not a number of cases"},
        {"negative count", 3, "-1\r\n1,2,3\r\n", "not a number of cases"},
        // The count is an Integer: the message names it and its line, not the overflow.
        {"count one beyond 16 bits", 1, "32768\r\n1,2,3\r\n",
         "The case count \"32768\" in line 1 is more than a plot holds: at most 32767 cases."},
        {"count far beyond 16 bits", 3, "\r\n 4E+09 \r\n", "The case count \"4E+09\" in line 2 is more than a plot holds"},
        {"huge count, little data", 1, "32767\r\n1,2,3\r\n", "ends in case 1 of 32767"},
        // A message quotes at most 40 characters of an item.
        {"a 1 MiB item", 2, longItem, "\"7777777777777777777777777777777777777777...\" in line 41 is not a number."},
        {"a 1 MiB count", 1, "-" + std::string(1 << 20, '0') + "1\r\n", "The case count \"-000000000000000000000000000000000000000...\""},
    };
    for (const auto& c : cases) {
        const Snapshot before = Snapshot::Take();
        const std::string path = c.bytes.empty() ? folder.Path("none.plt") : folder.Write("bad.plt", c.bytes);
        prompt.Clear();
        EXPECT_FALSE(modSDFIO::LoadPlotData(c.slot, path)) << c.what;
        ASSERT_EQ(prompt.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompt.Last().rfind("Problem reading file\r\n", 0), 0u) << c.what;
        EXPECT_NE(prompt.Last().find(c.reason), std::string::npos) << c.what << ": " << prompt.Last();
        EXPECT_EQ(prompt.messages[0].title, "Error");
        EXPECT_LT(prompt.Last().size(), 200u) << c.what;
        EXPECT_TRUE(Snapshot::Take() == before) << c.what;
    }
}

TEST_F(PlotDataTest, CurrentResultsThatCannotFillSlotOne) {
    // Every case an intermediate step: slot 1 stays as it was, or, on a store never filled,
    // the reading is refused.
    for (int c = 1; c <= LoadCases.Count(); ++c) LoadCases[c] = " ";
    EXPECT_FALSE(modSDFIO::LoadPlotData(1, ""));
    EXPECT_NE(prompt.Last().find("Problem reading file"), std::string::npos);
    EXPECT_FALSE(PlotDataStore.Dimensioned());
    ResultsFixtureData::BuildModel();
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));
    for (int c = 1; c <= LoadCases.Count(); ++c) LoadCases[c] = " ";
    const Snapshot before = Snapshot::Take();
    EXPECT_TRUE(modSDFIO::LoadPlotData(1, ""));
    EXPECT_TRUE(Snapshot::Take() == before);
    // Results of another model are not taken.
    ResultsFixtureData::BuildModel();
    ModelSolved = false;
    prompt.Clear();
    EXPECT_FALSE(modSDFIO::LoadPlotData(1, ""));
    EXPECT_TRUE(Snapshot::Take() == before);
}

#if !defined(__SANITIZE_ADDRESS__)
// Loads path into slot 1 with only spare bytes of address space beyond what the process holds;
// 0 when it loaded and holds the file's last value, else what went wrong.
int LoadWithSpareAddressSpace(const std::string& path, rlim_t spare) {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 3;
    const bool read = std::fscanf(statm, "%ld", &pages) == 1;
    std::fclose(statm);
    if (!read) return 3;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + spare;
    const rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_AS, &rl) != 0) return 3;
    if (!modSDFIO::LoadPlotData(1, path)) return 2;
    return PlotDataStore.Values(1, 2, 85, 4000) == 4000085.2 && PlotDataStore.CaseCount == 4000 ? 0 : 1;
}
#endif

// A large data set costs its own size, not that of all 21 slots: a file of 4000 cases loads with
// 100 MB of address space to spare, where holding every slot for every case would take 171 MB.
TEST_F(PlotDataTest, ALargeFileTakesTheMemoryOfItsOwnValues) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
    const std::string path = folder.Write("large.plt", PlotFile(4000));
    EXPECT_EXIT(std::_Exit(LoadWithSpareAddressSpace(path, 100u << 20)), ::testing::ExitedWithCode(0), "");
#endif
}

TEST_F(PlotDataTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(modSDFIO::LoadPlotData(1, ""));
    EXPECT_FALSE(modSDFIO::SavePlotData(folder.Path("none/x.plt")));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last().rfind("Error in Creating Plot File\r\nError Number 75\r\n", 0), 0u) << prompt.Last();
    folder.Write("old.plt", "1\r\n");
    bool saved = true;
    {
        const FileSizeLimit limit(8);  // the new file cannot be written out, for root too
        saved = modSDFIO::SavePlotData(folder.Path("old.plt"));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.Read("old.plt"), "1\r\n");
    EXPECT_EQ(folder.Entries(), 1);
}

}  // namespace
