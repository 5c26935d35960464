/*
 * Checks the CSV export of the SDF results: its bytes against a golden file, its line layout, its
 * values as the translator reads them, the choice of SDFs, and the refusal and failure paths.
 * SdfExportTest swaps the export clock for a fixed time so that the date line is reproducible, and
 * puts the old clock back afterwards. Layout tests call SdfExportText directly with a date string
 * of their own, while file tests go through WriteSDFData and then look at the temporary folder and
 * the recorded messages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>

#include "results/ResultExports.h"
#include "results/SdfSelection.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/results/TranslatorReading.h"
#include "util/NumberFormat.h"

namespace {

std::vector<int> AllSdfs() {
    std::vector<int> s;
    for (int i = 1; i <= 85; ++i) s.push_back(i);
    return s;
}

std::vector<std::string> Lines(const std::string& text) { return modSafeFunctions::SplitLines(text); }

// Keeps empty items, so ",a" gives two and an empty line gives one. Quotes get no special
// treatment, which suits the unquoted header and number lines it is used on.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        out.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// 2024-03-05 14:07:09 in local time.
std::time_t FixedTime() {
    std::tm tm{};
    // The tm structure counts years from 1900 and months from 0, so 124 is 2024 and 2 is March.
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 14;
    tm.tm_min = 7;
    tm.tm_sec = 9;
    // A negative value lets mktime work out whether daylight saving time applies, so the local
    // hour stays 14.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class SdfExportTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // The clock is a global, so the old one is kept for TearDown; otherwise later tests would
        // run on the fixed time.
        saved = modFileIO::ExportClock;
        modFileIO::ExportClock = FixedTime;
    }
    void TearDown() override {
        modFileIO::ExportClock = saved;
        ResultsTest::TearDown();
    }
    std::function<std::time_t()> saved;
};

TEST_F(SdfExportTest, AllSdfsMatchTheGoldenFile) {
    ASSERT_TRUE(modFileIO::WriteSDFData(folder.Path("SDF.csv"), AllSdfs())) << prompt.All();
    const std::string golden = Golden("SDF.csv");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(folder.Read("SDF.csv"), golden);
    EXPECT_EQ(folder.Entries(), 1);
}

TEST_F(SdfExportTest, LayoutOfAnExportOfAllSdfs) {
    const std::vector<std::string> lines = Lines(modFileIO::SdfExportText(AllSdfs(), "#2024-03-05 14:07:09#"));
    // 5 header lines, then per block a header and three case lines; an empty line after the
    // average block only.
    ASSERT_EQ(lines.size(), 5u + 4 + 1 + 1 + 4 + 1 + 4);
    EXPECT_EQ(lines[0], "\"Ride\"");
    EXPECT_EQ(lines[1], "#2024-03-05 14:07:09#");
    EXPECT_EQ(lines[2], "\"front.kvm\"");
    EXPECT_EQ(lines[3], "1500.25");
    EXPECT_EQ(lines[4], "\"Average Data1T1\"");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "\"Left Hand Side Data\"");
    EXPECT_EQ(lines[15], "\"Right hand Side Data\"");
    for (size_t h : {5u, 11u, 16u}) {
        const auto names = Split(lines[h]);
        ASSERT_EQ(names.size(), 85u);
        for (int i = 1; i <= 85; ++i) EXPECT_EQ(names[static_cast<size_t>(i - 1)], SdfNames[i]);
    }
    // A case line carries the 85 SDF values and then the two extras, hence 87 items.
    for (size_t c : {6u, 7u, 8u, 12u, 13u, 14u, 17u, 18u, 19u}) EXPECT_EQ(Split(lines[c]).size(), 87u) << c;
    // Average values come from slot 2, left from slot 1, right from slot 3; the extras from
    // slots 1 (average), 2 (left) and 3 (right) of their own table.
    EXPECT_EQ(Split(lines[6])[0], ShortestDouble(SdfValues(3, 1, 2)));
    EXPECT_EQ(Split(lines[12])[0], ShortestDouble(SdfValues(3, 1, 1)));
    EXPECT_EQ(Split(lines[19])[84], ShortestDouble(SdfValues(5, 85, 3)));
    EXPECT_EQ(Split(lines[6])[85], ShortestSingle(SdfExtraValues(3, 1, 1)));
    EXPECT_EQ(Split(lines[13])[86], ShortestSingle(SdfExtraValues(4, 2, 2)));
    EXPECT_EQ(Split(lines[19])[86], ShortestSingle(SdfExtraValues(5, 3, 2)));
}

TEST_F(SdfExportTest, TheTranslatorReadsBackTheTableValues) {
    // The date read back is compared with today's, so this test needs the real clock; TearDown
    // still restores the saved one.
    modFileIO::ExportClock = [] { return std::time(nullptr); };
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(modFileIO::WriteSDFData(folder.Path("ride.csv"), AllSdfs()));
    const TranslatorView v = ReadAsTranslator(folder.Read("ride.csv"));
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.runType, "Ride");
    EXPECT_EQ(v.modelName, "front.kvm");
    EXPECT_FLOAT_EQ(v.trackWidth, 1500.25f);
    // "Average Data" has 12 characters and the three codes follow it directly: 12 + 3 = 15.
    ASSERT_EQ(v.averageData.size(), 15u);
    EXPECT_EQ(v.averageData.substr(12), "1T1");
    EXPECT_EQ(v.caseCount, 3);
    // The date item carries date and time: characters 13 to 20 are the time.
    char expected[32];
    std::tm tm{};
    localtime_r(&before, &tm);
    std::strftime(expected, sizeof expected, "%Y%m%d", &tm);
    ASSERT_EQ(v.dateStamp.size(), 14u) << v.date;
    EXPECT_EQ(v.dateStamp.substr(0, 8), expected);
    // The date item keeps its # marks: with the first at index 0, the date fills 1 to 10, the
    // blank falls on 11 and the colons on 14 and 17.
    EXPECT_EQ(v.date[11], ' ');
    EXPECT_EQ(v.date[14], ':');
    EXPECT_EQ(v.date[17], ':');
    const int slots[3] = {2, 1, 3};       // SdfValues slot of blocks 1, 2, 3
    const int extraSlots[3] = {1, 2, 3};  // SdfExtraValues slot of blocks 1, 2, 3
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c) {
            const int loadCase = c + 3;
            // The translator view holds floats, so the table's doubles are narrowed before the
            // comparison.
            for (int j = 1; j <= 85; ++j)
                ASSERT_FLOAT_EQ(v.table[b][c][j - 1], static_cast<float>(SdfValues(loadCase, j, slots[b])))
                    << "block " << b << " case " << loadCase << " SDF " << j;
            EXPECT_FLOAT_EQ(v.table[b][c][85], SdfExtraValues(loadCase, extraSlots[b], 1));
            EXPECT_FLOAT_EQ(v.table[b][c][86], SdfExtraValues(loadCase, extraSlots[b], 2));
        }
}

TEST_F(SdfExportTest, DisplayedAndPickedSelections) {
    // A Roll run exports the rows ticked for Roll, in display order, under their own names.
    CurrentRunType = "Roll";
    std::vector<int> displayed;
    const int group = SdfSelection::DisplayGroup(CurrentRunType);
    // A row that is not ticked adds a 0, which the export skips: the 85 entries yield five names.
    for (int r = 1; r <= 85; ++r) displayed.push_back(SdfRunTypeFlags[group][r] == 1 ? SdfDisplayOrder[r] : 0);
    auto lines = Lines(modFileIO::SdfExportText(displayed, "#x#"));
    EXPECT_EQ(lines[0], "\"Roll\"");
    std::vector<std::string> names;
    for (int r = 20; r <= 24; ++r) names.push_back(SdfNames[SdfDisplayOrder[r]]);
    EXPECT_EQ(Split(lines[5]), names);
    EXPECT_EQ(Split(lines[6]).size(), 7u);
    EXPECT_EQ(Split(lines[6])[0], ShortestDouble(SdfValues(3, SdfDisplayOrder[20], 2)));

    // Picked SDFs come in the order given.
    lines = Lines(modFileIO::SdfExportText({5, 12, 40}, "#x#"));
    EXPECT_EQ(Split(lines[5]), (std::vector<std::string>{SdfNames[5], SdfNames[12], SdfNames[40]}));

    // Nothing selected: empty headers, and case lines of the two extra values after a comma each.
    lines = Lines(modFileIO::SdfExportText(std::vector<int>(85, 0), "#x#"));
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "," + ShortestSingle(SdfExtraValues(3, 1, 1)) + "," + ShortestSingle(SdfExtraValues(3, 1, 2)));
    EXPECT_EQ(lines[11], "");
}

TEST_F(SdfExportTest, TheAverageDataCodesAndQuotedNames) {
    ExportFrontRear = 2;
    ExportStabilizerBar = "F";
    ExportAxleType = 3;
    CurrentModel.SetModelFile(folder.Path("my \"twist\" beam.kvm"));
    const auto lines = Lines(modFileIO::SdfExportText({1}, "#x#"));
    EXPECT_EQ(lines[4], "\"Average Data2F3\"");
    EXPECT_EQ(lines[2], "\"my \"\"twist\"\" beam.kvm\"");
}

TEST_F(SdfExportTest, ExtrasOfCasesWithoutDesignFactorsAreZero) {
    SdfExtraValues.ResizeFirst(3);  // the SDF step filed only the first three cases
    const auto lines = Lines(modFileIO::SdfExportText({1}, "#x#"));
    EXPECT_EQ(Split(lines[6]).size(), 3u);
    EXPECT_EQ(Split(lines[7])[1], "0");
    EXPECT_EQ(Split(lines[8])[2], "0");
}

TEST_F(SdfExportTest, AnEmptyPathWritesSdfCsvBesideTheProgram) {
    ASSERT_TRUE(modFileIO::WriteSDFData("", AllSdfs()));
    EXPECT_EQ(folder.Read("SDF.csv"), modFileIO::SdfExportText(AllSdfs(), "#2024-03-05 14:07:09#"));
}

TEST_F(SdfExportTest, AFailedWriteShowsOneMessageAndKeepsTheOldFile) {
    const std::string good = folder.Write("keep.csv", "old contents\r\n");
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing folder", folder.Path("none/SDF.csv")},
        {"a folder as the file", folder.Dir()},
    };
    for (const auto& c : cases) {
        prompt.Clear();
        EXPECT_FALSE(modFileIO::WriteSDFData(c.path, AllSdfs())) << c.what;
        ASSERT_EQ(prompt.messages.size(), 1u) << c.what << prompt.All();
        EXPECT_NE(prompt.Last().find("in Kinevra.modFileIO.WriteSDFData at line 0"), std::string::npos);
    }
    prompt.Clear();
    // Declared outside the block so that the result outlives the limit, which covers the export
    // but not the checks.
    bool written = true;
    {
        const FileSizeLimit limit(64);  // the export cannot be written out, for root too
        written = modFileIO::WriteSDFData(good, AllSdfs());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(folder.Read("keep.csv"), "old contents\r\n");
    // Counted after three failed exports: keep.csv alone remains, so no partial file is left and
    // the folder "none" was not created.
    EXPECT_EQ(folder.Entries(), 1);
}

TEST_F(SdfExportTest, ResultsOfAnotherModelAreNotExported) {
    ModelSolved = false;
    EXPECT_FALSE(modFileIO::WriteSDFData(folder.Path("SDF.csv"), AllSdfs()));
    EXPECT_EQ(prompt.Last(), modFileIO::kResultsNotCurrent);
    EXPECT_EQ(folder.Entries(), 0);
    ModelSolved = true;
    Points.Delete(1);  // tables sized for the old point count are not read by the SDF export
    EXPECT_TRUE(modFileIO::WriteSDFData(folder.Path("SDF.csv"), AllSdfs()));
    // Four cases now face tables sized for five, so the results no longer count as current and the
    // export is refused.
    LoadCases.Delete(5);  // but cases beyond the tables would be
    EXPECT_FALSE(modFileIO::WriteSDFData(folder.Path("SDF2.csv"), AllSdfs()));
}

}  // namespace
