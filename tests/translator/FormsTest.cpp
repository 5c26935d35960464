// The dataset forms of the translator chain: what each writes into a database whose index
// files all record 4 (golden files, checked by hand once), the worked numbers, the parameter
// file reading, and the refusals that leave the database as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TranslatorFixture.h"
#include "translator/TranslatorForms.h"
#include "translator/VantiroSupport.h"

using namespace VantiroSupport;
using namespace TranslatorTest;
using TranslatorForms::MakeStep;

namespace {

// Runs the dataset forms from the loaded ride export to the files on disk and compares whole
// databases, single lines or box contents. A form made by MakeStep works on the shared
// Translator() state: TakeRide fills it with the export, Name adds dataset name and symmetry, Load
// computes the boxes in Parm, and Create writes the parameter files and registers them in the
// index files. Tests keep to that order and change boxes only between Load and Create. With
// indexes that record 4, the first new file of a kind is number 5 and a second one for the right
// side is 6.
class FormsTest : public FormsFixture {
protected:
    // Runs a form from load to Create with no box changed; true when it wrote its files.
    bool Run(const std::string& form, bool symmetric) {
        Name(root, symmetric, "Test", "Kinvo: Front");
        auto step = MakeStep(form, dir.Path("exports"));
        // The result of Load is ignored on purpose of the refusal tests: a form whose Load ran
        // into an unusable export must still refuse in Create.
        step->Load();
        return step->Create();
    }
};

TEST_F(FormsTest, GoldenDatasetsOfEveryForm) {
    struct Case {
        const char* Golden;
        const char* Form;
        const char* Ride;  // fixture, or "" for the unequal-sides export made here
        const char* Roll;
        const char* Steer;
        bool Symmetric;
        const char* Done;
    };
    const Case cases[] = {
        {"Kinetic_symmetric.txt", "Kinetic", "fdw_ride.csv", "", "", true, "Kinematic files completed"},
        {"Kinetic_unsymmetric.txt", "Kinetic", "", "", "", false, "Kinematic files completed"},
        {"Compliance.txt", "Compliance", "fdw_ride.csv", "", "", true, "Compliance files completed"},
        {"TWKinetic_symmetric.txt", "TWKinetic", "", "roll", "", true, "Kinematic files completed"},
        {"TWKinetic_unsymmetric.txt", "TWKinetic", "", "roll", "", false, "Kinematic files completed"},
        {"SAKinetic.txt", "SAKinetic", "rsa_ride.csv", "rsa_roll.csv", "", true, "Solid Axle Kinematic files completed"},
        {"SAcompliance.txt", "SAcompliance", "rsa_ride.csv", "", "", true, "Solid Axle Compliance files completed"},
        {"Steer.txt", "Steer", "fdw_ride.csv", "", "fdw_steer.csv", true, "Steer files completed"},
        {"Steer_unequal.txt", "Steer", "fdw_ride.csv", "", "", false, "Steer files completed"},
    };
    // One made export with unequal sides serves as ride, roll and steer file, so these cases need
    // no fixture of their own.
    const std::string unequal = SyntheticExport(5, Unequal, "1T3", "1480.5", "twist beam.kvm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Golden);
        // Each case starts from an untouched database; otherwise file numbers would run on from
        // the form before and the dump would hold both datasets.
        FreshDatabase();
        dir.Write("exports/unequal.csv", unequal);
        ASSERT_TRUE(TakeRide(*c.Ride ? FixtureExport(c.Ride) : dir.Path("exports/unequal.csv")));
        // In the table "roll" stands for the made export; other names are fixtures and are copied
        // into the export folder under the same name.
        Translator().RollFileName = std::string(c.Roll) == "roll" ? "unequal.csv" : c.Roll;
        if (*c.Roll && std::string(c.Roll) != "roll") Copy(c.Roll, c.Roll);
        // Roll and steer files are given by name only and are looked up in this folder, so it has
        // to be set before the form loads.
        Translator().TranslatorExportDir = dir.Path("exports");
        Translator().SteerFileName = *c.Steer ? c.Steer : "unequal.csv";
        if (*c.Steer) Copy(c.Steer, c.Steer);
        ASSERT_TRUE(Run(c.Form, c.Symmetric)) << prompt.All();
        EXPECT_EQ(prompt.Last(), c.Done);
        ExpectGolden(c.Golden, DatabaseDump(root));
    }
}

TEST_F(FormsTest, IndependentKinematicsFileNumbersAndBoxes) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    Name(root, false);
    auto step = MakeStep("Kinetic", "");
    step->Load();
    // Box 5 is the track width, filled by Load from the ride export.
    EXPECT_EQ(step->Parm[5], "1550");
    // The list choice is what ends up behind OPT_JNC_DESIGN in the main file.
    step->Combo1 = 1;
    ASSERT_TRUE(step->Create()) << prompt.All();
    // Without symmetry each kind gets 5 for the left and 6 for the right wheel, while the main
    // file exists once, as 5.
    for (const char* f : {"Kin_Indy/IndKin5", "Dive/Dive5", "Dive/Dive6", "Longitudinal/SusX6", "Toe/Toe5", "Toe/Toe6"})
        EXPECT_TRUE(std::filesystem::exists(root + "/Suspensions/" + f + ".par")) << f;
    std::string main, toe;
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Kin_Indy/IndKin5.par", main);
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Toe/Toe6.par", toe);
    // No one filled the mass box. The keyword is still written, followed by its blank and no
    // value.
    EXPECT_NE(main.find("\r\nM_US \r\n"), std::string::npos);
    EXPECT_NE(main.find("\r\nOPT_JNC_DESIGN 1\r\n"), std::string::npos);
    EXPECT_NE(main.find("PARSFILE Suspensions\\Dive\\Dive6.par\r\n"), std::string::npos);
    EXPECT_NE(main.find("#FileID  : IndKin5\r\n"), std::string::npos);
    EXPECT_NE(toe.find("#FileID  : Toe6\r\n"), std::string::npos);
    std::string index;
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Dive/Dive.ind", index);
    EXPECT_NE(index.find(" 5 ,LeftDive:Test` Kinvo: Front` ` ` 0\r\n 6 ,RightDive:Test` Kinvo: Front` ` ` 0\r\nEND"),
              std::string::npos)
        << index;
    // The working copy of the index stays beside it even after a Create that ran through.
    EXPECT_TRUE(std::filesystem::exists(root + "/Suspensions/Dive/Dive.tmp"));
}

TEST_F(FormsTest, ComplianceWorkedNumbers) {
    // Travel runs -10, 0, 10. Column 38 gives the constant spring force of 3000, column 42 the
    // roll rate and column 39 the wheel rate; everything else is zero, including the stiffnesses
    // and lever ratios that Load has to cope with.
    dir.Write("exports/c.csv", SyntheticExport(3, [](int, int col, int row) {
                  if (col == 1) return (row - 2) * 10.0;
                  if (col == 38) return 3000.0;
                  return col == 42 ? 360000.0 : col == 39 ? 150.0 : 0.0;
              }));
    ASSERT_TRUE(TakeRide(dir.Path("exports/c.csv")));
    // Three different counts show that each file takes its number from its own index: 4 gives 5, 9
    // gives 10 and 2 gives 3.
    SetIndex(root, "Suspensions\\Compliance\\SuspCmp", 4);
    SetIndex(root, "Suspensions\\Springs\\Spring", 9);
    SetIndex(root, "Suspensions\\Aux_Roll\\AuxMx", 2);
    Name(root, true);
    auto step = MakeStep("Compliance", "");
    step->Load();
    // Zero longitudinal stiffnesses: two messages, left first, and "Error" in both boxes.
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Left wheel Longitudinal Stiffness is zero");
    EXPECT_EQ(step->Parm[22], "Error");
    EXPECT_EQ(step->Parm[1], "1");  // zero lever ratio
    // The two ratios average 1, so the spring table below keeps the travel and force of the
    // export.
    step->Parm[1] = "0.8";
    step->Parm[2] = "1.2";
    ASSERT_TRUE(step->Create());
    std::string main, spring, aux;
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Compliance/SuspCmp5.par", main);
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Springs/Spring10.par", spring);
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Aux_Roll/AuxMx3.par", aux);
    EXPECT_NE(main.find("Spring10.par"), std::string::npos);
    EXPECT_NE(main.find("AuxMx3.par"), std::string::npos);
    EXPECT_NE(main.find("\r\nDAUX \r\n"), std::string::npos);
    EXPECT_NE(main.find("SuspCmp5\r\n"), std::string::npos);
    EXPECT_NE(spring.find("\r\n-10 , 3000 \r\n 0 , 3000 \r\n 10 , 3000 \r\n"), std::string::npos) << spring;  // c = 1
    EXPECT_NE(aux.find("\r\n 0  0  1000 \r\n 0  0  0 \r\n 1  0  0 \r\n"), std::string::npos) << aux;

    // With the bar flag the moment per degree of roll: (360000 - 1500^2 * 150 / 4 / 57.29578) / 1000.
    Translator().ExportHasStabilizerBar = -1;
    auto again = MakeStep("TruckCompIndy", "");
    again->Load();
    EXPECT_FALSE(again->BoxVisible(5));
    // The box is hidden in this form, so its being empty must not stop Create.
    again->Parm[5] = "";
    ASSERT_TRUE(again->Create());
    // The first Create raised this index from 2 to 3, so the second one writes file 4.
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Aux_Roll/AuxMx4.par", aux);
    EXPECT_NE(aux.find("\r\n 1 -1112.622 -1112.622 \r\n"), std::string::npos) << aux;
}

TEST_F(FormsTest, SolidAxleComplianceSpacingAndScale) {
    struct Case {
        double RollRate, WheelRate;
        const char* Spacing;
        bool Message;
    };
    // 524.42 is the square root of 2 * 360000 * 57.29578 / 150, that is of about 275020. The sign
    // of the roll rate makes no difference. A wheel rate of zero or below allows no such root, so
    // the spacing becomes 0 and the message appears.
    const Case cases[] = {{360000, 150, "524.42", false}, {-360000, 150, "524.42", false}, {360000, 0, "0", true}, {360000, -150, "0", true}};
    for (const Case& c : cases) {
        prompt.Clear();
        dir.Write("exports/s.csv", SyntheticExport(3, [&](int, int col, int row) {
                      if (col == 1) return (row - 2) * 10.0;
                      if (col == 38) return 3000.0;
                      if (col == 20 || col == 21) return 2000.0;
                      return col == 42 ? c.RollRate : col == 39 ? c.WheelRate : 0.0;
                  }));
        ASSERT_TRUE(TakeRide(dir.Path("exports/s.csv")));
        auto step = MakeStep("SAcompliance", "");
        step->Load();
        EXPECT_EQ(step->Parm[8], c.Spacing);
        EXPECT_EQ(step->Parm[11], c.Spacing);
        // The reciprocal of the 2000 in columns 20 and 21.
        EXPECT_EQ(step->Parm[24], "0.0005");
        EXPECT_EQ(prompt.Saw("Wheel rate is zero, check export file"), c.Message);
    }
    Name(root, true);
    auto step = MakeStep("TruckCompSA", "");
    step->Load();
    step->Parm[1] = step->Parm[2] = "2";
    ASSERT_TRUE(step->Create());
    std::string spring;
    modSafeFunctions::ReadWholeFile(root + "/Suspensions/Springs/Spring5.par", spring);
    // A ratio of 2 halves the travel and doubles the force: the row 10 , 3000 of the export
    // becomes 5 , 6000.
    EXPECT_NE(spring.find("\r\n 5 , 6000 \r\n"), std::string::npos) << spring;
    // Boxes that are no numbers give no scale.
    step->Parm[1] = "two";
    // One unreadable ratio is enough to refuse the whole Create, though the other box still holds
    // 2.
    EXPECT_FALSE(step->Create());
    EXPECT_TRUE(prompt.Saw("spring ratio boxes"));
}

TEST_F(FormsTest, SteeringGearRatioAndItsOwnExportTable) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    struct Case {
        double Handwheel, Steer;
        const char* Ratio;
    };
    // The ratio is the handwheel angle over the travel in the first row: -540 / 20 = -27. A
    // positive steer angle turns the sign, so it becomes 27, and 100 / 20 becomes -5. The last
    // case shows rounding to Single: exact arithmetic would print 33.33333.
    for (const Case& c : {Case{-540, 0.0, "-27"}, Case{-540, -5.0, "-27"}, Case{-540, 5.0, "27"}, Case{100, 5.0, "-5"},
                          Case{-2000.0 / 3.0, 5.0, "33.33334"}}) {
        dir.Write("exports/st.csv", SyntheticExport(3, [&](int, int col, int row) {
                      // Rows 2 and 3 hold 10 and 15, so a ratio taken from any row but the first
                      // would come out as a different number.
                      if (col == 10) return row == 1 ? 20.0 : row * 5.0;
                      if (col == 66) return c.Handwheel;
                      return col == 4 ? c.Steer : 1.0;
                  }));
        Translator().TranslatorExportDir = dir.Path("exports");
        Translator().SteerFileName = "st.csv";
        auto step = MakeStep("Steer", "");
        // False means the window stays open; the zero travel at the end of this test is the case
        // that returns true.
        EXPECT_FALSE(step->Load());
        EXPECT_EQ(step->Parm[1], c.Ratio);
    }
    // The ride export stays in the shared table for a second run of the chain.
    EXPECT_EQ(Translator().ExportCaseCount, 7);
    EXPECT_EQ(Translator().SdfExportTable(2, 1, 1), -90.0f);
    // A zero rack travel in the first row closes the window.
    dir.Write("exports/st.csv", SyntheticExport(2, [](int, int, int) { return 0.0; }));
    auto step = MakeStep("Steer", "");
    EXPECT_TRUE(step->Load());
    EXPECT_TRUE(prompt.Saw("Rack/Gear travel is zero in the steer file, correct before proceeding"));
}

// What the steering forms' progress line shows while their export is read, and that it is
// hidden afterwards, except after a "No" to the zero-track question.
TEST_F(FormsTest, TheSteeringProgressLine) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    // The values name their cell: 101.25 is block 1, column 1, row 1 and 187.25 is column 87 of
    // the same row. The expected progress texts below can be read off from that.
    dir.Write("exports/st.csv", SyntheticExport(2, [](int b, int col, int row) { return b * 100 + col + row * 0.25; }));
    Translator().SteerFileName = "st.csv";
    for (const char* form : {"Steer", "TruckSteer"}) {
        SCOPED_TRACE(form);
        auto step = MakeStep(form, "");
        std::vector<std::string> shown;
        // Set before Load, because Load does the reading and reports while it runs. Hiding is
        // recorded as an entry of its own, so its place in the sequence is checked too.
        step->Progress = [&](bool visible, const std::string& text) { shown.push_back(visible ? text : "(hidden)"); };
        EXPECT_FALSE(step->Load());
        // The heading lines come first, then three texts for each row of block 1. The export has
        // two rows, so the third check finds no number and shows empty values before the line is
        // hidden.
        const std::vector<std::string> expected = {"",
                                                   "Ride",
                                                   "#2024-03-05 14:07:09#",
                                                   "front.kvm",
                                                   "1500",
                                                   "Average Data1F1",
                                                   "Titles read",
                                                   "Checking for line: 1",
                                                   "First number line: 1 = 101.25",
                                                   "Last number line: 1 = 187.25",
                                                   "Checking for line: 2",
                                                   "First number line: 2 = 101.5",
                                                   "Last number line: 2 = 187.5",
                                                   "Checking for line: 3",
                                                   "First number line: 3 = ",
                                                   "Last number line: 2 = ",
                                                   "(hidden)"};
        EXPECT_EQ(shown, expected);
    }
    dir.Write("exports/st.csv", SyntheticExport(2, [](int, int col, int) { return col; }, "1F1", "0"));
    auto step = MakeStep("Steer", "");
    std::vector<std::string> shown;
    step->Progress = [&](bool visible, const std::string& text) { shown.push_back(visible ? text : "(hidden)"); };
    prompt.Answer(MsgResult::No);
    step->Load();
    ASSERT_FALSE(shown.empty());
    // The last text is the track width of 0 that raises the question; after a No nothing more is
    // shown and nothing is hidden.
    EXPECT_EQ(shown.back(), "0");
}

TEST_F(FormsTest, TakingParametersFromAParameterFile) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    Name(root, false);
    auto step = MakeStep("Kinetic", "");
    step->Load();
    // Kept from the export so that the test can tell it from the 9 the parameter file offers for
    // the same box.
    const std::string camber = step->Parm[8];
    dir.Write("old.par", "PARSFILE\r\nIW 1.2\r\nIW 1.3\r\n*IW_R 2.5\r\nOPT_JNC_DESIGN 1\r\n*CAMBER_L 9\r\nM_US 40\r\n"
                         "ENDTABLE\r\nY_CL_SUSP 7\r\nEND\r\n");
    step->TakeParameters(dir.Path("old.par"));
    // IW occurs twice in the file and both lines go to box 3, so the later value replaces 1.2.
    EXPECT_EQ(step->Parm[3], "1.3");
    EXPECT_EQ(step->Parm[4], "2.5");
    EXPECT_EQ(step->Parm[2], "40");
    EXPECT_EQ(step->Parm[7], "");     // after "ENDTABLE"
    EXPECT_EQ(step->Parm[8], camber);  // refilled from the export
    EXPECT_EQ(step->Combo1, 1);
    EXPECT_TRUE(step->BoxVisible(12));
    EXPECT_TRUE(prompt.messages.empty());

    // A bad file changes no box: neither a bad value nor a file cut short before its END.
    const std::vector<std::string> boxes = step->Parm;
    dir.Write("bad.par", "PARSFILE\r\nM_US 50\r\nOPT_JNC_DESIGN x\r\nEND\r\n");
    step->TakeParameters(dir.Path("bad.par"));
    EXPECT_EQ(prompt.Last(), "Bad Parsfile");
    EXPECT_EQ(step->Parm, boxes);
    EXPECT_EQ(step->Combo1, 1);
    dir.Write("short.par", "PARSFILE\r\nM_US 60\r\nOPT_JNC_DESIGN 0\r\nIW 9\r\n");
    step->TakeParameters(dir.Path("short.par"));
    // One message for each of the two bad files, and none from the good one before them.
    EXPECT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(step->Parm, boxes);
    EXPECT_EQ(step->Combo1, 1);

    // The solid axle reads whole lines; the roll steer row "1, value" fills its box.
    Copy("rsa_roll.csv", "roll.csv");
    Translator().RollFileName = "roll.csv";
    auto solid = MakeStep("SAKinetic", dir.Path("exports"));
    solid->Load();
    // The value of IA contains a comma and must arrive whole, as "12,5"; the last line stands
    // after END.
    dir.Write("sa.par", "PARSFILE\r\nIA 12,5\r\n1, 0.02\r\nOPT_JNC_DESIGN 1\r\nEND\r\nM_US 3\r\n");
    solid->TakeParameters(dir.Path("sa.par"));
    EXPECT_EQ(solid->Parm[8], "12,5");
    EXPECT_EQ(solid->Parm[6], "");
    EXPECT_EQ(solid->Combo1, 1);
    // Still the two messages from before: this file was taken without complaint.
    EXPECT_EQ(prompt.messages.size(), 2u);

    // Both editions' solid axle forms take nothing from a file without its END line, nor from
    // one with a bad list index.
    const std::vector<std::string> solidBoxes = solid->Parm;
    dir.Write("sa_short.par", "PARSFILE\r\nIA 99\r\nOPT_JNC_DESIGN 0\r\n");
    dir.Write("sa_bad.par", "PARSFILE\r\nIA 98\r\nOPT_JNC_DESIGN 7\r\nEND\r\n");
    for (const char* form : {"SAKinetic", "TruckKinSA"}) {
        auto sa = MakeStep(form, dir.Path("exports"));
        sa->Load();
        sa->TakeParameters(dir.Path("sa.par"));
        // The good file goes in first, so the boxes and the list choice of 1 hold something that a
        // half-taken bad file would visibly change.
        const std::vector<std::string> taken = sa->Parm;
        for (const char* file : {"sa_short.par", "sa_bad.par"}) {
            SCOPED_TRACE(std::string(form) + " " + file);
            prompt.Clear();
            sa->TakeParameters(dir.Path(file));
            EXPECT_EQ(prompt.All(), "Bad file\n");
            EXPECT_EQ(sa->Parm, taken);
            EXPECT_EQ(sa->Combo1, 1);
        }
    }
    // The other forms kept their boxes to themselves; the first form's are unchanged.
    EXPECT_EQ(solid->Parm, solidBoxes);
}

TEST_F(FormsTest, RefusalsLeaveTheDatabaseAsItWas) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    const std::string before = DatabaseDump(root);
    // A missing folder: named, nothing written.
    std::filesystem::remove_all(root + "/Suspensions/Toe");
    std::filesystem::create_directories(root + "/Suspensions/Toe");
    SetIndex(root, "Suspensions\\Toe\\Toe", 4);
    std::filesystem::remove_all(root + "/Suspensions/Camber");
    EXPECT_FALSE(Run("Kinetic", false));
    EXPECT_TRUE(prompt.Saw("Camber")) << prompt.All();
    // The removed folder has to be back before the dump can be compared with the one from the
    // start.
    MakeDatabase(root, 4);
    EXPECT_EQ(DatabaseDump(root), before);

    // An index that cannot be rewritten: the parameter files already written go again.
    prompt.Clear();
    // A folder now occupies the name of the working copy, and because it is not empty it cannot
    // simply be removed like a file. The parameter files come before the indexes, so some are
    // already on disk when this one fails.
    std::filesystem::create_directories(root + "/Suspensions/Toe/Toe.tmp/busy");
    EXPECT_FALSE(Run("Kinetic", false));
    EXPECT_TRUE(prompt.Saw("Toe.ind")) << prompt.All();
    std::filesystem::remove_all(root + "/Suspensions/Toe/Toe.tmp");
    EXPECT_EQ(DatabaseDump(root), before);

    // An existing parameter file: replaced only after "Yes".
    prompt.Clear();
    // The index records 4, so 6 is the right wheel's file: the clash concerns the second file of
    // its kind.
    dir.Write("db/Suspensions/Dive/Dive6.par", "keep me");
    prompt.Answer(MsgResult::No);
    EXPECT_FALSE(Run("Kinetic", false));
    EXPECT_TRUE(prompt.Saw("Dive6.par"));
    EXPECT_EQ(dir.Read("db/Suspensions/Dive/Dive6.par"), "keep me");
    // The test's own file must go before the comparison, as it was not in the first dump.
    std::filesystem::remove(root + "/Suspensions/Dive/Dive6.par");
    EXPECT_EQ(DatabaseDump(root), before);

    // The roll export declined at its zero-track question: no files from stale rows.
    prompt.Clear();
    // The same export with a track width of 0 serves twice, here as roll file and further down as
    // steer file.
    dir.Write("exports/zero.csv", SyntheticExport(3, [](int, int col, int) { return col; }, "2F2", "0"));
    Translator().RollFileName = "zero.csv";
    prompt.Answer(MsgResult::No);
    EXPECT_FALSE(Run("SAKinetic", true));
    EXPECT_TRUE(prompt.Saw(TranslatorForms::TranslatorStep::kNotUsable));
    EXPECT_EQ(Translator().ExportTrackWidth, 0.0f);
    // A form opened without a ride export takes nothing from a parameter file and does not
    // fail on it.
    const TranslatorState kept = Translator();
    ResetTranslator();
    auto bare = MakeStep("Kinetic", "");
    bare->Load();
    EXPECT_TRUE(prompt.Saw("No ride export"));
    dir.Write("k.par", "PARSFILE\r\nM_US 3\r\nEND\r\n");
    EXPECT_NO_THROW(bare->TakeParameters(dir.Path("k.par")));
    EXPECT_EQ(bare->Parm[2], "");
    Translator() = kept;
    prompt.Clear();
    Translator().SteerFileName = "zero.csv";
    Translator().TranslatorExportDir = dir.Path("exports");
    prompt.Answer(MsgResult::No);
    EXPECT_FALSE(Run("Steer", true));
    EXPECT_TRUE(prompt.Saw(TranslatorForms::TranslatorStep::kNotUsable));
    // Compared with the dump from the very start, so this also covers the declined roll export and
    // the form without a ride export.
    EXPECT_EQ(DatabaseDump(root), before);
}

}  // namespace
