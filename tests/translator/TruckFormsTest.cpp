// The truck edition's forms: what each writes into a database whose index files record 4
// (golden files, checked by hand once) and the worked cases where they differ from their car
// twins: the right-hand tables of the independent kinematics measured from the left design row,
// the hidden force boxes of the solid-axle compliance, the steering system of three datasets.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TranslatorFixture.h"
#include "translator/TranslatorForms.h"
#include "translator/VantiroSupport.h"

using namespace VantiroSupport;
using namespace TranslatorTest;
using TranslatorForms::MakeStep;

namespace {

using TruckFormsTest = FormsFixture;

// Runs each form from Load to Create on a fresh database and compares a dump of the whole database
// with the golden file, so an unexpected extra dataset or index change shows up as well as a wrong
// value.
TEST_F(TruckFormsTest, GoldenDatasetsOfEveryTruckForm) {
    struct Case {
        const char* Golden;
        const char* Form;
        const char* Ride;
        const char* Roll;
        const char* Steer;
        bool Symmetric;
    };
    // An empty Ride stands for the generated unequal.csv; an empty Roll or Steer leaves that file
    // name empty. The unequal rows run with Symmetric false, so the right side gets its own
    // datasets.
    const Case cases[] = {
        {"TruckKinIndy_symmetric.txt", "TruckKinIndy", "fdw_ride.csv", "", "", true},
        {"TruckKinIndy_unsymmetric.txt", "TruckKinIndy", "", "", "", false},
        {"TruckCompIndy.txt", "TruckCompIndy", "fdw_ride.csv", "", "", true},
        {"TruckKinSA.txt", "TruckKinSA", "rsa_ride.csv", "rsa_roll.csv", "", true},
        {"TruckKinSA_unequal.txt", "TruckKinSA", "", "unequal.csv", "", false},
        {"TruckCompSA.txt", "TruckCompSA", "rsa_ride.csv", "", "", true},
        {"TruckSteer.txt", "TruckSteer", "fdw_ride.csv", "", "fdw_steer.csv", true},
        {"TruckSteer_unequal.txt", "TruckSteer", "fdw_ride.csv", "", "unequal.csv", false},
    };
    // Written once before the loop and used by several rows, so FreshDatabase has to leave the
    // exports directory alone.
    dir.Write("exports/unequal.csv", SyntheticExport(5, Unequal, "1F1", "1720", "truck front.kvm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Golden);
        FreshDatabase();
        ASSERT_TRUE(TakeRide(*c.Ride ? FixtureExport(c.Ride) : dir.Path("exports/unequal.csv")));
        // Roll and steer exports are given as bare file names, so the directory must be set before
        // Load. It points at the test's own exports directory, where the loop below puts the
        // copies.
        Translator().TranslatorExportDir = dir.Path("exports");
        Translator().RollFileName = c.Roll;
        Translator().SteerFileName = c.Steer;
        // Empty names have nothing to copy, and unequal.csv is already in place from the write
        // above.
        for (const char* f : {c.Roll, c.Steer})
            if (*f && std::string(f) != "unequal.csv") Copy(f, f);
        Name(root, c.Symmetric, "Truck", "Kinvo: Front");
        auto step = MakeStep(c.Form, "");
        // Load is expected to return false and Create true in each case; the collected prompts are
        // printed if Create fails.
        ASSERT_FALSE(step->Load());
        ASSERT_TRUE(step->Create()) << prompt.All();
        ExpectGolden(c.Golden, DatabaseDump(root));
    }
}

TEST_F(TruckFormsTest, IndependentKinematicsNumbersAndReferenceRows) {
    dir.Write("exports/u.csv", SyntheticExport(5, Unequal));
    ASSERT_TRUE(TakeRide(dir.Path("exports/u.csv")));
    // With the Dive index at 14, the unsymmetric run takes 15 for the left file and 16 for the
    // right one, and the index must then record 16. Toe keeps the fixture's 4, so its right file
    // is Toe6.
    SetIndex(root, "Suspensions\\Dive\\Dive", 14);
    Name(root, false);
    auto step = MakeStep("TruckKinIndy", "");
    EXPECT_EQ(step->Caption, "Truck Kinematics");
    step->Load();
    ASSERT_TRUE(step->Create()) << prompt.All();
    EXPECT_TRUE(std::filesystem::exists(root + "/Suspensions/Dive/Dive15.par"));
    const std::string right = Read("Suspensions/Dive/Dive16.par");
    const std::string index = Read("Suspensions/Dive/Dive.ind");
    EXPECT_EQ(modSafeFunctions::SplitLines(index)[1], " 16       1");
    EXPECT_EQ(modSafeFunctions::SplitLines(index)[2].substr(0, 3), "16 ");
    // First table from the right design row (row 4 is 0), the second from the left one (row 2).
    const auto lines = modSafeFunctions::SplitLines(right);
    EXPECT_EQ(lines[6], " 0 , 0 ");
    EXPECT_EQ(lines[12], "-40 , 0 ");
    const std::string toe = Read("Suspensions/Toe/Toe6.par");
    EXPECT_NE(toe.find("\r\n-40 , 0 \r\n"), std::string::npos) << toe;

    // Symmetric with the name "A1": six files, the right-hand links name the left files.
    ResetTranslator();
    // Rebuilds the database so that numbering starts again: Dive at 14, the other indexes at 4.
    // Without this, files from the unsymmetric run would still be there and the check that
    // Dive16.par is absent could not hold.
    std::filesystem::remove_all(root);
    MakeDatabase(root, 4);
    SetIndex(root, "Suspensions\\Dive\\Dive", 14);
    ASSERT_TRUE(TakeRide(dir.Path("exports/u.csv")));
    Name(root, true, "A1", "Kinvo: Front");
    auto sym = MakeStep("TruckKinIndy", "");
    sym->Load();
    // The old file holds different left and right values, 1.1 and 1.3, and both parameters must
    // end at 1.3. Its L_TRACK of 1500 must not replace the track already loaded, which is why
    // Parm[5] is saved first.
    dir.Write("old.par", "PARSFILE\r\n*IW_L 1.1\r\n*IW_R 1.3\r\nIW 1.1\r\nIW 1.3\r\nL_TRACK 1500\r\nEND\r\n");
    const std::string track = sym->Parm[5];
    sym->TakeParameters(dir.Path("old.par"));
    EXPECT_EQ(sym->Parm[3], "1.3");
    EXPECT_EQ(sym->Parm[4], "1.3");
    EXPECT_EQ(sym->Parm[5], track);
    ASSERT_TRUE(sym->Create());
    const std::string main = Read("Suspensions/Kin_Indy/IndKin5.par");
    size_t first = main.find("PARSFILE Suspensions\\Dive\\Dive15.par\r\n");
    ASSERT_NE(first, std::string::npos);
    // The search restarts one character after the first hit, so only a second, separate link to
    // the left file satisfies it.
    EXPECT_NE(main.find("PARSFILE Suspensions\\Dive\\Dive15.par\r\n", first + 1), std::string::npos);
    EXPECT_NE(main.find("`Dive:A1`"), std::string::npos);
    EXPECT_EQ(DatabaseDump(root).find("Dive16.par"), std::string::npos);
}

TEST_F(TruckFormsTest, SolidAxleFormsWorkedCases) {
    // A roll block whose axle roll runs -3 .. 3 gives the roll design row 4.
    dir.Write("exports/roll.csv", SyntheticExport(7, [](int, int col, int row) { return col == 3 ? row - 4.0 : 1.0; }, "2F2", "1800"));
    // Rows count from 1, so column 1 runs -10, 0, 10. Only block 2, row 2 has 0.8 in column 73.
    // These values feed the compliance form further down.
    dir.Write("exports/ride.csv", SyntheticExport(3, [](int b, int col, int row) {
                  if (col == 1) return (row - 2) * 10.0;
                  if (col == 73) return b == 2 && row == 2 ? 0.8 : 0.0;
                  if (col == 20 || col == 21) return 2000.0;
                  return col == 42 ? 360000.0 : col == 39 ? 150.0 : 0.0;
              }, "2F2"));
    ASSERT_TRUE(TakeRide(dir.Path("exports/ride.csv")));
    Translator().RollFileName = "roll.csv";
    Name(root, true);
    auto kin = MakeStep("TruckKinSA", "/elsewhere");  // the roll export lies beside the ride export
    EXPECT_EQ(kin->Caption, "Truck Solid Axle Kinematics");
    ASSERT_FALSE(kin->Load()) << prompt.All();
    EXPECT_EQ(Translator().RollLeftDesignRow, 4);
    // The 1800 comes from the last argument of the roll export; it must reach both the shared
    // track width and the form's own parameter.
    EXPECT_EQ(Translator().ExportTrackWidth, 1800.0f);
    EXPECT_EQ(kin->Parm[2], "1800");
    // Clearing Check1 hides box 5 and must appear in the file as "#CheckBox0, 0" with its four
    // trailing blanks. The emptied Parm[6] must still leave the keyword and one blank, "M_US ",
    // instead of dropping the line.
    kin->Check1 = 0;
    EXPECT_FALSE(kin->BoxVisible(5));
    kin->Parm[6] = "";
    ASSERT_TRUE(kin->Create());
    const std::string main = Read("Suspensions/Kin_Solid/SaKin5.par");
    EXPECT_NE(main.find("\r\n#CheckBox0, 0    \r\n"), std::string::npos);
    EXPECT_NE(main.find("\r\nM_US \r\n"), std::string::npos);

    // Uses the ride export taken at the start of the test; it is not loaded again for this form.
    auto comp = MakeStep("TruckCompSA", "");
    comp->Load();
    // 1.25 is 1 / 0.8, from the column 73 value. The 524.42 below equals the square root of 2 *
    // 360000 * (180 / pi) / 150, from columns 42 and 39.
    EXPECT_EQ(comp->Parm[1], "1.25");
    EXPECT_EQ(comp->Parm[2], "1");
    EXPECT_EQ(comp->Parm[8], "524.42");
    EXPECT_FALSE(comp->BoxVisible(5));
    EXPECT_FALSE(comp->BoxVisible(6));
    ASSERT_TRUE(comp->Create());
    const std::string cmp = Read("Suspensions/Compliance_SA/SuspCmpSA5.par");
    // The box is hidden, yet its keyword must still be written, with an empty value after the
    // blank.
    EXPECT_NE(cmp.find("\r\n*FS_OFFSET_L \r\n"), std::string::npos);
    EXPECT_NE(cmp.find("\r\nL_SPRINGS 524.42\r\n"), std::string::npos);
    EXPECT_EQ(prompt.Last(), "Solid Axle Compliance files completed");
}

TEST_F(TruckFormsTest, SteeringGearRatioAndItsThreeDatasets) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    for (double steer : {-5.0, 5.0}) {
        // Column 10 gives 20, 10, 15 over the three rows and column 66 is -540 throughout. The
        // expected 27 is 540 / 20, so row 1 counts; rows 2 and 3 would give 54 and 36. The sign
        // follows column 4, not the -540.
        dir.Write("exports/st.csv", SyntheticExport(3, [&](int, int col, int row) {
                      if (col == 10) return row == 1 ? 20.0 : row * 5.0;
                      if (col == 66) return -540.0;
                      return col == 4 ? steer : 1.0;
                  }));
        Translator().SteerFileName = "st.csv";
        auto step = MakeStep("TruckSteer", "");
        step->Load();
        EXPECT_EQ(step->Parm[1], steer > 0 ? "27" : "-27");
    }
    Name(root, false);
    auto step = MakeStep("TruckSteer", "");
    EXPECT_EQ(step->Caption, "Truck Steering");
    step->Load();
    // An emptied ratio must not stop Create; the coefficient is then written as a bare "1/".
    step->Parm[1] = "";
    ASSERT_TRUE(step->Create()) << prompt.All();
    EXPECT_EQ(prompt.Last(), "Steer files completed");
    EXPECT_NE(Read("Steering/System/StrSys5.par").find("\r\nGEAR_ROT_COEFFICIENT 1/\r\n"), std::string::npos);
    // Both entries must follow each other in the index, left as 5 and right as 6, since the run is
    // unsymmetric. The right file must also carry its own number in the FileID line.
    EXPECT_NE(Read("Steering/Kinematics/StrKin.ind").find(" 5 ,LeftKin:Test` Kinvo: Front` ` ` 0\r\n 6 ,RightKin:Test"),
              std::string::npos);
    EXPECT_NE(Read("Steering/Kinematics/StrKin6.par").find("#FileID  : StrKin6\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root + "/Steering/Compliance/StrCmp5.par"));
    // The ride export stays in the shared table.
    EXPECT_EQ(Translator().ExportCaseCount, 7);
}

}  // namespace
