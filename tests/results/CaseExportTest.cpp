/*
 * Checks the displacement and load exports as text, as files on disk and as grid rows. The text
 * builders are compared record by record, while the write functions are run against good, missing,
 * refused and full destinations to pin their return value, their messages and what stays in the
 * folder. All of them read the shared global model and results, which the fixture sets up, so a
 * test that changes the model alters what later calls in that test see.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "results/LoadDisplacementTable.h"
#include "results/ResultExports.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace {

std::vector<std::string> Lines(const std::string& text) { return modSafeFunctions::SplitLines(text); }

class CaseExportTest : public ResultsTest {};

TEST_F(CaseExportTest, DisplacementAndLoadFilesMatchTheGoldenFiles) {
    const struct {
        const char* name;
        bool (*write)(const std::string&);
    } files[] = {{"Displacement.csv", &modFileIO::WriteDisplacement}, {"Load.csv", &modFileIO::WriteLoadData}};
    // An unreadable golden file would come back empty, so it is rejected before the comparison to
    // give a clear failure. The entry count afterwards shows that the writers leave nothing but
    // the two exports behind.
    for (const auto& f : files) {
        ASSERT_TRUE(f.write(folder.Path(f.name))) << prompt.All();
        const std::string golden = Golden(f.name);
        ASSERT_FALSE(golden.empty()) << f.name;
        EXPECT_EQ(folder.Read(f.name), golden) << f.name;
    }
    EXPECT_EQ(folder.Entries(), 2);
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CaseExportTest, DisplacementRecordsPerBodyAndPoint) {
    const std::vector<std::string> lines = Lines(modFileIO::DisplacementExportText());
    const std::string sep = "\"------------------------------\"";
    // Ground: its separator block, then "Frame Mount" (-101) and a lone empty record for the
    // ground-fixed "Rack End (GND)" (-102).
    ASSERT_GE(lines.size(), 10u);
    // The separator constant includes its own quotes, since fields are compared as they stand in
    // the file. Records 5 to 7 are the three cases of Frame Mount and record 8 closes the point.
    EXPECT_EQ(lines[0], sep);
    EXPECT_EQ(lines[1], "\"Ground\"");
    EXPECT_EQ(lines[2], sep);
    EXPECT_EQ(lines[3], "\"Frame Mount\"");
    EXPECT_EQ(lines[4], "\"Case\",\"X\",\"Y\",\"Z\",\"XX\",\"YY\",\"ZZ\",\"X(Global)\",\"Y(Global)\",\"Z(Global)\"");
    EXPECT_EQ(lines[5].substr(0, 17), "\"Jounce 10.0 mm\",");
    EXPECT_EQ(lines[8], "\"\"");
    EXPECT_EQ(lines[9], "\"\"");  // the (GND) point
    // Case record: displacement "0.00", rotation in degrees "0.0000", position "0.00". Case 3,
    // point 2 (Frame Mount, body index 1): displacement 0.375 k, rotation (0.03 + 0.001) rad.
    EXPECT_EQ(lines[5],
              "\"Jounce 10.0 mm\",\"0.38\",\"0.75\",\"1.13\",\"1.7762\",\"3.4950\",\"5.2139\",\"90.38\",\"380.75\","
              "\"311.13\"");
    // The body without points writes its three header records only, then the file ends.
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 3], sep);
    EXPECT_EQ(lines[n - 2], "\"Spare Body\"");
    EXPECT_EQ(lines[n - 1], sep);
    // The lower-case "(gnd)" does not exclude a point.
    EXPECT_NE(modFileIO::DisplacementExportText().find("\"Spindle (gnd)\""), std::string::npos);
    // Only the upper-case suffix marks a point as ground-fixed, so this name must be absent from
    // the whole text.
    EXPECT_EQ(modFileIO::DisplacementExportText().find("UCA Rear (GND)"), std::string::npos);
}

TEST_F(CaseExportTest, LoadRecordsPerCaseAndAssembly) {
    const std::vector<std::string> lines = Lines(modFileIO::LoadExportText());
    EXPECT_EQ(lines[1], "\"Jounce 10.0 mm\"");
    EXPECT_EQ(lines[3], "\"\"");
    EXPECT_EQ(lines[4], "\"Joint Name\",\"Local/Global Point\",\"\",\"Fx (N)\",\"Fy (N)\",\"Fz (N)\",\"Mx (Nmm)\","
                        "\"My (Nmm)\",\"Mz (Nmm)\"");
    // Case 3, assembly 1: loads c*1000 + d*100 + load, every fourth one tiny.
    EXPECT_EQ(lines[5], "\"UCA Bushing\",\"Frame Mount\",\"L\",\"3,101.0\",\"3,102.0\",\"3,103.0\",\"7.76E-04\","
                        "\"3,105.0\",\"3,106.0\",\"\"");
    // The second row of a connection repeats its loads with the sign reversed, for the global
    // side.
    EXPECT_EQ(lines[6], "\"\",\"Ground\",\"G\",\"-3,101.0\",\"-3,102.0\",\"-3,103.0\",\"-7.76E-04\",\"-3,105.0\","
                        "\"-3,106.0\",\"\"");
    // The second connection of the assembly carries on the load numbering, so its first load is
    // number 7 and gives 3107.
    EXPECT_EQ(lines[7].substr(0, 25), "\"\",\"UCA Front\",\"L\",\"3,107");
    EXPECT_EQ(lines[8].substr(0, 22), "\"\",\"Upper Arm\",\"G\",\"-3");
    EXPECT_EQ(lines[9], "\"\"");
    // A double quote inside a name is doubled.
    EXPECT_EQ(lines[10].substr(0, 17), "\"Ball \"\"Joint\"\"\",");
    // After the last assembly one more empty record: the case ends with two.
    EXPECT_EQ(lines[19], "\"\"");
    EXPECT_EQ(lines[20], "\"\"");
    EXPECT_EQ(lines[21], "\"------------------------------\"");
    // Each case takes 21 records: five of header, three assemblies of four rows plus an empty
    // record, and the closing empty record. The next case therefore starts at index 21.
    EXPECT_EQ(lines.size(), 3u * 21);
}

TEST_F(CaseExportTest, EmptyPathsWriteBesideTheProgram) {
    // An empty path selects the default file name in the program's directory, which during the
    // test is the fixture's folder, as the reads below show.
    ASSERT_TRUE(modFileIO::WriteDisplacement(""));
    ASSERT_TRUE(modFileIO::WriteLoadData(""));
    EXPECT_EQ(folder.Read("Displacement.csv"), modFileIO::DisplacementExportText());
    EXPECT_EQ(folder.Read("Load.csv"), modFileIO::LoadExportText());
}

TEST_F(CaseExportTest, AFailedWriteShowsOneMessageAndLeavesNoPartialFile) {
    // The parent folder does not exist, so the file cannot be created; the writers must report
    // this and not create the folder, which the final entry count confirms.
    const std::string missing = folder.Path("none/out.csv");
    EXPECT_FALSE(modFileIO::WriteDisplacement(missing));
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_NE(prompt.Last().find("\r\nin Kinevra.modFileIO.WriteDisplacement at line 0"), std::string::npos);
    // Clearing between the two calls lets each writer be held to exactly one message of its own.
    prompt.Clear();
    EXPECT_FALSE(modFileIO::WriteLoadData(missing));
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_NE(prompt.Last().find("\r\nin Kinevra.modFileIO.WriteLoadData at line 0\r\n"
                                 "File wasn't created or completed do to an Error."),
              std::string::npos)
        << prompt.Last();
    EXPECT_EQ(folder.Entries(), 0);
}

TEST_F(CaseExportTest, APermissionRefusedNamesAnotherApplicationForTheLoadFile) {
    // The kernel's own folder refuses new files to every user, root included.
    const std::string refused = "/sys/kernel/Load.csv";
    EXPECT_FALSE(modFileIO::WriteLoadData(refused));
    EXPECT_FALSE(modFileIO::WriteDisplacement(refused));
    ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
    // Only the load export turns a refused permission into this friendlier notice; the
    // displacement export keeps the general error text with its procedure name.
    EXPECT_EQ(prompt.messages[0].text, "File is being used by another application\r\nClose File and Try again");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
    EXPECT_NE(prompt.messages[1].text.find("in Kinevra.modFileIO.WriteDisplacement at line 0"), std::string::npos);
}

TEST_F(CaseExportTest, AFileThatCannotBeReplacedKeepsItsContents) {
    folder.Write("Load.csv", "spreadsheet copy\r\n");
    // Both start as true so that the false values checked below can only come from the calls.
    bool load = true, displacement = true;
    {
        // The new contents cannot be written out (as for a full disk), for root too.
        const FileSizeLimit limit(64);
        // Both exports are far longer than 64 bytes and aim at the same existing file, whose 18
        // bytes must survive each failed attempt. An entry count of one then shows that no
        // temporary file is left beside it.
        load = modFileIO::WriteLoadData(folder.Path("Load.csv"));
        displacement = modFileIO::WriteDisplacement(folder.Path("Load.csv"));
    }
    EXPECT_FALSE(load);
    EXPECT_FALSE(displacement);
    EXPECT_EQ(prompt.messages.size(), 2u) << prompt.All();
    EXPECT_EQ(folder.Read("Load.csv"), "spreadsheet copy\r\n");
    EXPECT_EQ(folder.Entries(), 1);
}

TEST_F(CaseExportTest, ResultsOfAnotherModelAreNotExported) {
    // Each change makes the stored results disagree with the model in one way: the solved flag, or
    // the number of points, assemblies, bodies or cases.
    const struct {
        const char* what;
        void (*change)();
    } cases[] = {
        {"not solved", [] { ModelSolved = false; }},
        {"a point added", [] { ResultsFixtureData::AddPoint(104, "New", 0, 0, 0); }},
        {"an assembly deleted", [] { Assemblies.Delete(1); }},
        {"a body added", [] { ResultsFixtureData::AddBody(4, "New"); }},
        {"a case added", [] { LoadCases.Append("Extra"); }},
    };
    for (const auto& c : cases) {
        // Rebuilding first undoes the previous change, so each refusal is caused by the one change
        // named in its row.
        ResultsFixtureData::BuildModel();
        c.change();
        prompt.Clear();
        EXPECT_FALSE(modFileIO::WriteDisplacement(folder.Path("d.csv"))) << c.what;
        EXPECT_FALSE(modFileIO::WriteLoadData(folder.Path("l.csv"))) << c.what;
        EXPECT_EQ(prompt.messages.size(), 2u) << c.what;
        EXPECT_EQ(prompt.Last(), modFileIO::kResultsNotCurrent);
        // The grid views apply the same check but answer with no rows, even though case 3 itself
        // exists.
        EXPECT_TRUE(LoadDisplacementTable::LoadRows(3).empty()) << c.what;
        EXPECT_TRUE(LoadDisplacementTable::DisplacementRows(3).empty()) << c.what;
    }
    EXPECT_EQ(folder.Entries(), 0);
}

TEST_F(CaseExportTest, GridRowsOfTheLoadAndDisplacementViews) {
    const auto heads = LoadDisplacementTable::LoadHeadings();
    EXPECT_EQ(heads[0], "Joint Name");
    EXPECT_EQ(heads[2], "");
    EXPECT_EQ(heads[3], "Fx (N)");
    EXPECT_EQ(heads[8], "Mz (Nmm)");
    const auto loads = LoadDisplacementTable::LoadRows(4);
    // Three assemblies of two connections with two rows each give 12 rows, without the empty
    // records of the file.
    ASSERT_EQ(loads.size(), 12u);
    EXPECT_EQ(loads[0][0], "UCA Bushing");
    EXPECT_EQ(loads[1][0], "UCA Bushing");  // every row names its assembly
    EXPECT_EQ(loads[1][1], "Ground");
    EXPECT_EQ(loads[1][2], "G");
    EXPECT_EQ(loads[2][3], "4,107.0");
    EXPECT_EQ(loads[11][1], "Knuckle");  // Connection 202 lies on body 2

    // The labels count from 1, so the first entry is a filler. These are globals that the headings
    // read when called, so they must be set before the call; a rotation column doubles its axis
    // letter, as in CC.
    AxisLabels = {"", "A", "B", "C"};
    ModelUnits.AngleLabel = "rad";
    const auto dh = LoadDisplacementTable::DisplacementHeadings();
    EXPECT_EQ(dh[0], "Body");
    EXPECT_EQ(dh[3], "A (mm)");
    EXPECT_EQ(dh[8], "CC (rad)");
    const auto disp = LoadDisplacementTable::DisplacementRows(3);
    // Ground: Frame Mount; Upper Arm: UCA Front, Upper Ball Joint; Knuckle: Wheel Center,
    // Spindle (gnd); two rows each.
    ASSERT_EQ(disp.size(), 10u);
    // Each point takes a pair of rows: G holds the displaced position and leaves the rotation
    // columns empty, while R holds the displacement and the rotations. Ground-fixed points are
    // left out, so five points give 10 rows.
    EXPECT_EQ(disp[0][0], "Ground");
    EXPECT_EQ(disp[0][1], "Frame Mount");
    EXPECT_EQ(disp[0][2], "G");
    EXPECT_EQ(disp[0][3], "90.38");
    EXPECT_EQ(disp[1][2], "R");
    EXPECT_EQ(disp[1][3], "0.375");  // three decimals here, two in the file
    EXPECT_EQ(disp[1][6], "1.7762");  // always degrees, whatever the angle label
    EXPECT_EQ(disp[0][6], "");
    EXPECT_EQ(disp[9][1], "Spindle (gnd)");
}

}  // namespace
