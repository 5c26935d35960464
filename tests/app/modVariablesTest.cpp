/*
 * Tests reading, applying and writing the SDF default selections, tables of 7 groups by 85 rows
 * kept as comma-separated text. User and factory defaults come from separate files, and the
 * working flags follow the user table alone. The fixture fills the tables with a marker value,
 * writes files into a temporary folder and runs the three start-up steps in order. Missing, short,
 * oddly laid out and damaged files are all tried, and what reached the tables is compared with a
 * computed pattern.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "util/KvError.h"
#include "app/modVariables.h"
#include "tests/support/TempFolder.h"

namespace {

// A defaults file of the given rows: row r has group g set when (r + g) % 3 == 0.
std::string Rows(int n, const char* end = "\r\n") {
    std::string s;
    for (int r = 1; r <= n; ++r) {
        // Row 1 comes out as 0,1,0,0,1,0,0 because 1+2 and 1+5 are multiples of 3. The pattern
        // moves by one place from row to row, so a shift by one row or group shows up.
        for (int g = 1; g <= 7; ++g) s += std::string(g > 1 ? "," : "") + ((r + g) % 3 == 0 ? "1" : "0");
        s += end;
    }
    return s;
}

// Has to stay in step with the rule in Rows, since the tests compare one with the other.
int Expected(int r, int g) { return (r + g) % 3 == 0 ? 1 : 0; }

// Counts the entries that are not 0. Tables are indexed by group first and then row, both from 1,
// although the files list them row by row.
int CountSet(const SdfSelectionTable& t) {
    int n = 0;
    for (int g = 1; g <= 7; ++g)
        for (int r = 1; r <= 85; ++r) n += t[g][r] != 0;
    return n;
}

class SdfDefaultsTest : public ::testing::Test {
protected:
    TempFolder folder;
    void SetUp() override {
        // No test file holds a 9, so any entry that a reader or the apply step fails to set stays
        // visible.
        for (int g = 1; g <= 7; ++g) {
            UserSdfDefaults[g].Fill(9);
            FactorySdfDefaults[g].Fill(9);
            SdfRunTypeFlags[g].Fill(9);
        }
    }
    // Start-up's three steps, each caught as start-up catches them.
    std::vector<std::string> StartUp() {
        std::vector<std::string> errors;
        // The order matters: the apply step fills the working flags from the user table, so that
        // table has to be read first. An error in one step is noted and the next step still runs.
        for (auto step : {modVariables::ReadUserSDFDefaults, modVariables::ReadSDFDefaults,
                          modVariables::ApplyUserSDFDefaults}) {
            try {
                step();
            } catch (const KvError& e) {
                errors.push_back(e.what());
            }
        }
        return errors;
    }
};

TEST_F(SdfDefaultsTest, BothFilesMissingLeaveEveryTableZero) {
    EXPECT_TRUE(StartUp().empty());
    // The marker value 9 has been replaced by 0, so a missing file clears its table instead of
    // leaving the old contents.
    EXPECT_EQ(CountSet(UserSdfDefaults), 0);
    EXPECT_EQ(CountSet(FactorySdfDefaults), 0);
    EXPECT_EQ(CountSet(SdfRunTypeFlags), 0);
}

// With only the factory file present, the user table and the working flags stay at 0 and nothing
// is copied across.
TEST_F(SdfDefaultsTest, FactoryDefaultsAreNoFallbackForUserDefaults) {
    folder.Write("SDFDefaults.dat", Rows(85));
    EXPECT_TRUE(StartUp().empty());
    EXPECT_EQ(FactorySdfDefaults[2][1], Expected(1, 2));
    EXPECT_EQ(FactorySdfDefaults[7][85], Expected(85, 7));
    EXPECT_GT(CountSet(FactorySdfDefaults), 0);
    EXPECT_EQ(CountSet(UserSdfDefaults), 0);
    EXPECT_EQ(CountSet(SdfRunTypeFlags), 0);
}

TEST_F(SdfDefaultsTest, UserDefaultsBecomeTheWorkingSelection) {
    // The first row is written by hand and pushes the pattern down by one, so table row r holds
    // pattern row r - 1.
    folder.Write("UserSDFDefaults.dat", "1,1,1,0,0,0,1\r\n" + Rows(84));
    EXPECT_TRUE(StartUp().empty());
    const int row1[8] = {0, 1, 1, 1, 0, 0, 0, 1};
    for (int g = 1; g <= 7; ++g) EXPECT_EQ(SdfRunTypeFlags[g][1], row1[g]) << g;
    for (int r = 2; r <= 85; ++r)
        for (int g = 1; g <= 7; ++g) ASSERT_EQ(SdfRunTypeFlags[g][r], Expected(r - 1, g)) << r << "," << g;
}

// Values are taken as one stream, seven to a row, whatever the line breaks. A short file leaves
// the remaining rows at 0, blank lines are skipped, and records after the 85th are ignored.
TEST_F(SdfDefaultsTest, LayoutsThatReadAlike) {
    const struct {
        const char* what;
        std::string bytes;
        int rows;  // rows expected filled
    } cases[] = {
        {"empty file", "", 0},
        {"short file", Rows(10), 10},
        {"90 records", Rows(90), 85},
        {"LF line ends", Rows(85, "\n"), 85},
        {"no line end at the end", Rows(3).substr(0, Rows(3).size() - 2), 3},
        {"blank lines and blanks", "\r\n" + Rows(2) + "\r\n\r\n", 2},
        {"all on one line", [] {
             std::string s = Rows(5, ",");
             return s.substr(0, s.size() - 1);
         }(), 5},
        {"rows spread over two lines", [] {
             std::string s;
             for (int r = 1; r <= 4; ++r) {
                 // Rows(r) contains all rows up to r, so cutting off the length of Rows(r - 1)
                 // leaves the text of row r alone.
                 std::string line = Rows(r).substr(Rows(r - 1).size());
                 line.replace(line.find(',', 6), 1, "\r\n");  // break after the third value
                 s += line;
             }
             return s;
         }(), 4},
    };
    for (const auto& c : cases) {
        folder.Write("UserSDFDefaults.dat", c.bytes);
        EXPECT_TRUE(StartUp().empty()) << c.what;
        for (int r = 1; r <= 85; ++r)
            for (int g = 1; g <= 7; ++g)
                ASSERT_EQ(UserSdfDefaults[g][r], r <= c.rows ? Expected(r, g) : 0) << c.what << " row " << r;
    }
}

// The entries are 16-bit integers and not forced to 0 or 1, so 2, -1 and the maximum 32767 come
// through unchanged.
TEST_F(SdfDefaultsTest, OtherValuesAreKeptAsRead) {
    folder.Write("SDFDefaults.dat", "2,-1,0,0,0,0,32767\r\n , 1,,0,0,0,1\r\n");
    EXPECT_TRUE(StartUp().empty());
    EXPECT_EQ(FactorySdfDefaults[1][1], 2);
    EXPECT_EQ(FactorySdfDefaults[2][1], -1);
    EXPECT_EQ(FactorySdfDefaults[7][1], 32767);
    EXPECT_EQ(FactorySdfDefaults[1][2], 0);  // empty items read as 0
    EXPECT_EQ(FactorySdfDefaults[2][2], 1);
    EXPECT_EQ(FactorySdfDefaults[7][2], 1);
}

// Each damaged file has to give exactly one error, naming the file's path, the problem and the
// row. With three complete rows followed by "1,1,1", the error names row 4.
TEST_F(SdfDefaultsTest, DamagedFilesStopWithAClearMessageAndKeepTheRowsReadBefore) {
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
        int rows;  // complete rows before the damage
    } cases[] = {
        {"ends inside a record", Rows(3) + "1,1,1", "ends in row 4", 3},
        {"not a number", Rows(2) + "1,x,0,0,0,0,0\r\n", "holds \"x\", which is not a number, in row 3", 2},
        {"beyond 16 bits", Rows(2) + "1,0,0,0,0,0,40000\r\n", "holds \"40000\", outside the range of an Integer, in row 3", 2},
        // A message quotes at most 40 characters of an item, however long the item is.
        {"a 1 MiB item", Rows(2) + std::string(1 << 20, 'x') + ",0,0,0,0,0,0\r\n",
         "holds \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\", which is not a number, in row 3", 2},
    };
    for (const char* file : {kUserSdfDefaultsFileName, kSdfDefaultsFileName})
        for (const auto& c : cases) {
            // One fixture object serves every file and case, so the marker values are put back
            // before each run.
            SetUp();
            folder.Write(file, c.bytes);
            std::vector<std::string> errors = StartUp();
            // Removed before the checks, so that the next run finds only its own file and the
            // other one counts as missing.
            std::filesystem::remove(folder.Path(file));
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_NE(errors[0].find(folder.Path(file)), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
            // Selects the table that belongs to the damaged file; the other table is expected to
            // be all 0.
            const bool user = std::string(file) == kUserSdfDefaultsFileName;
            SdfSelectionTable& read = user ? UserSdfDefaults : FactorySdfDefaults;
            // The rows before the damage are taken, the rest is 0; the selection follows the user
            // defaults all the same, and the other file is read as usual (missing here: all 0).
            // (The damaged row itself keeps the values read before the damage.)
            for (int r = 1; r <= 85; ++r)
                for (int g = 1; g <= 7; ++g) {
                    // The damaged row may be partly filled, so it is left out of this comparison.
                    if (r != c.rows + 1) {
                        ASSERT_EQ(read[g][r], r <= c.rows ? Expected(r, g) : 0) << c.what << " row " << r;
                    }
                    ASSERT_EQ((user ? FactorySdfDefaults : UserSdfDefaults)[g][r], 0) << c.what;
                    // Holds in both rounds: with a damaged user file the flags follow the rows
                    // that were read, and with a damaged factory file they are 0 like the user
                    // table.
                    ASSERT_EQ(SdfRunTypeFlags[g][r], UserSdfDefaults[g][r]) << c.what << " row " << r;
                }
        }
}

TEST_F(SdfDefaultsTest, WrittenSelectionReadsBackTheSame) {
    SdfSelectionTable t;
    for (int g = 1; g <= 7; ++g)
        for (int r = 1; r <= 85; ++r) t[g][r] = static_cast<int16_t>(Expected(r, g));
    modVariables::WriteSdfDefaultsFile(folder.Path("UserSDFDefaults.dat"), t);
    // The file must match byte for byte: commas without blanks, and \r\n after each of the 85
    // rows.
    EXPECT_EQ(folder.Read("UserSDFDefaults.dat"), Rows(85));
    // Only the finished file may remain in the folder, with no working file beside it.
    EXPECT_EQ(folder.Entries(), 1);
    modVariables::ReadUserSDFDefaults();
    for (int g = 1; g <= 7; ++g)
        for (int r = 1; r <= 85; ++r) ASSERT_EQ(UserSdfDefaults[g][r], t[g][r]);
    // The folder "none" does not exist. The writer reports an error rather than creating it.
    EXPECT_THROW(modVariables::WriteSdfDefaultsFile(folder.Path("none/x.dat"), t), KvError);
}

TEST_F(SdfDefaultsTest, ShippedDefaultsFilesReadCleanly) {
    for (const char* name : {kSdfDefaultsFileName, kUserSdfDefaultsFileName}) {
        std::string src = std::string(KINEVRA_RESOURCE_DIR) + "/" + name;
        // A file that is absent is skipped here, but the factory file is still needed, because the
        // count below must be above 0.
        if (!std::filesystem::exists(src)) continue;
        std::filesystem::copy_file(src, folder.Path(name));
    }
    EXPECT_TRUE(StartUp().empty());
    EXPECT_GT(CountSet(FactorySdfDefaults), 0);
    for (int g = 1; g <= 7; ++g)
        for (int r = 1; r <= 85; ++r) ASSERT_TRUE(FactorySdfDefaults[g][r] == 0 || FactorySdfDefaults[g][r] == 1);
}

// Groups run from 1 to 7 and rows from 1 to 85. The first index past each end raises an error, and
// so does group 0.
TEST(SdfSelectionTableTest, IndexesOutsideTheTableRaise) {
    EXPECT_THROW(SdfRunTypeFlags[8][1], KvError);
    EXPECT_THROW(SdfRunTypeFlags[1][86], KvError);
    EXPECT_THROW(SdfRunTypeFlags[0][1], KvError);
}

}  // namespace
