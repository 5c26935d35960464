// The translator's windows offscreen: the wizard's start, editions, questions and chain of
// forms, closing it, a form window's buttons, and the chain end to end as a user runs it.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "solver/SolverState.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TranslatorFixture.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "translator/ExportCodes.h"
#include "translator/VantiroSupport.h"
#include "translator/gui/Kinvo.h"
#include "translator/gui/frmVerify.h"
#include "ui_frmVerify.h"
#include "translator/gui/frmTranslatorStep.h"
#include "util/RegistryStore.h"
#include "util/UserSettings.h"
#include "util/gui/QtUserPrompt.h"

using namespace TranslatorTest;

namespace {

// The tests drive the wizard, its forms and the export dialog through their own widgets, with a
// temporary folder holding the database, the export files and the stored settings. Set stores
// settings before Open builds the wizard, and Get reads back what closing it stored. The fixture
// replaces Kinvo::RunStep with a recorder, so Next leaves form names in opened instead of running
// the forms. The end-to-end tests put the real function back and press Create from a timer while
// the chain runs. Translator state is shared by the whole process, so it is reset before and after
// each test.
void Set(const std::string& key, const std::string& value) { UserSettings::SaveSetting("Kinevra", "Settings", key, value); }
// The default "(none)" tells a key that was never stored from one stored with empty text.
std::string Get(const std::string& key) { return UserSettings::GetSetting("Kinevra", "Settings", key, "(none)"); }

// Gives each test its own folder, settings file, HOME and database. What belongs to the process
// rather than to the test is saved in SetUp and put back in TearDown.
class TranslatorWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTranslator();
        RegistryStore::SetFile(dir.Path("Registry.dat"));
        // The old value is copied before setenv, which may invalidate the pointer. getenv returns
        // null for an unset variable, and a std::string cannot be built from null, so that case is
        // kept as empty text.
        const char* home = std::getenv("HOME");
        savedHome = home ? home : "";
        // With no stored folders the wizard starts in HOME, so this fixes what the first-start
        // test finds in Dir1 and Dir2.
        setenv("HOME", dir.Path("home").c_str(), 1);
        std::filesystem::create_directories(dir.Path("home"));
        std::filesystem::create_directories(dir.Path("car"));
        std::filesystem::create_directories(dir.Path("truck"));
        // After this 4, the tests that create files expect the new suspension files to be number
        // 5, such as IndKin5.par; changing it changes those names.
        MakeDatabase(dir.Path("db"), 4);
        saved = Kinvo::RunStep;
        // The recorder captures this fixture, so it must not stay installed after the test;
        // TearDown takes it out first.
        Kinvo::RunStep = [this](const std::string& name, const std::string&) { opened.push_back(name); };
    }
    // The order matters: windows are closed while the settings file still lies in the test's
    // folder, because a closing wizard stores its settings. Settle lets the closing finish before
    // HOME and the settings file are switched back.
    void TearDown() override {
        Kinvo::RunStep = saved;
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        WindowTest::Settle();
        setenv("HOME", savedHome.c_str(), 1);
        RegistryStore::SetFile("");
        ResetTranslator();
    }
    // Passes the word that ShowTranslator accepts and fetches the form it made. Stored settings
    // must be in place before this call, as the wizard restores folders and files from them while
    // opening.
    Kinvo* Open() {
        VantiroSupport::ShowTranslator("pumtok");
        return static_cast<Kinvo*>(VantiroSupport::TranslatorForm());
    }
    // Choosing a row in code does not emit itemClicked, which Qt sends for mouse clicks, so the
    // signal is emitted by hand to run the wizard's handler. The name must match exactly one row;
    // a failed ASSERT leaves only this helper, not the calling test.
    static void Click(QListWidget* list, const QString& name) {
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        list->setCurrentItem(items[0]);
        emit list->itemClicked(items[0]);
    }
    TempFolder dir{false};
    // Records the messages and answers the questions from the test's script, so no message box
    // waits for a user.
    ScriptedPrompt prompt;
    std::string savedHome;
    // The real RunStep, kept for TearDown and for the end-to-end tests that need the forms to run.
    std::function<void(const std::string&, const std::string&)> saved;
    // Form names in the order the wizard asked for them. It grows with every Next, so tests clear
    // it before a new run.
    std::vector<std::string> opened;
};

// With a wrong word no form exists at all; with the right one and no stored settings the wizard
// shows its defaults.
TEST_F(TranslatorWindowsTest, TheFirstStartAndTheGuardWord) {
    VantiroSupport::ShowTranslator("other");
    EXPECT_EQ(VantiroSupport::TranslatorForm(), nullptr);
    Kinvo* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Kinevra to Vantiro Translator version 4.3");
    EXPECT_TRUE(w->Option12->isChecked());
    EXPECT_EQ(w->Dir1->text().toStdString(), dir.Path("home"));
    EXPECT_EQ(w->Dir2->text().toStdString(), dir.Path("home"));
    // Row -1 is Qt's value for no current row: no ride file is chosen yet, which goes with
    // Command1 being disabled below.
    EXPECT_EQ(w->File1->currentRow(), -1);
    EXPECT_TRUE(w->Option4->isChecked());
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_TRUE(w->Option7->isChecked());
    EXPECT_EQ(w->Option7->text(), "Kinvo: Front");
    EXPECT_FALSE(w->Option9->isChecked());
    EXPECT_FALSE(w->Option10->isChecked());
    EXPECT_EQ(VantiroSupport::Translator().TranslatorSymmetry, 0);
    EXPECT_FALSE(w->Command1->isEnabled());
    // isHidden reads the widget's own state, whereas isVisible would also depend on the windows
    // around it being shown.
    EXPECT_TRUE(w->File2->isHidden());
    EXPECT_FALSE(w->File3->isHidden());
    EXPECT_TRUE(w->Text5->isHidden());
    // A root that is no folder is shown as such.
    w->SetRootDir(ToQt(dir.Path("nowhere")));
    EXPECT_FALSE(w->Label8->isHidden());
    w->SetRootDir(ToQt(dir.Path("db")));
    EXPECT_TRUE(w->Label8->isHidden());
    WindowTest::Shot(w, "translator_wizard_first_start");
}

// The two editions keep separate settings: keys ending in T belong to the truck, the same keys
// without it to the car. Switching the edition must swap folder, ride file and the values read
// from that file together.
TEST_F(TranslatorWindowsTest, EditionsRestoreTheirOwnFoldersAndFiles) {
    dir.Write("car/ride.csv", SyntheticExport(3, [](int, int col, int row) { return col == 1 ? row - 2.0 : 0.0; }));
    dir.Write("truck/truck ride.csv",
              SyntheticExport(5, [](int, int col, int row) { return col == 1 ? row - 3.0 : 0.0; }, "2F2", "1800", "lorry.kvm"));
    dir.Write("truck/roll.csv", "x");
    Set("RootDir", dir.Path("db"));
    Set("ExportDir", dir.Path("car"));
    Set("RideF", "ride.csv");
    Set("RootDirT", dir.Path("db"));
    Set("ExportDirT", dir.Path("truck"));
    Set("RideFT", "truck ride.csv");
    Set("RollFT", "roll.csv");
    // Lower case must be understood on reading, although the wizard itself stores "False".
    Set("FrontRear", "false");
    Kinvo* w = Open();
    EXPECT_EQ(w->Dir2->text().toStdString(), dir.Path("car"));
    EXPECT_EQ(w->File1->currentItem()->text(), "ride.csv");
    EXPECT_EQ(w->Label4->text(), "front.kvm");
    EXPECT_TRUE(w->Option5->isChecked());  // the stored choice wins over the file's
    EXPECT_TRUE(w->Command1->isEnabled());
    // click() is used instead of setChecked() because it also emits clicked, as a user's click
    // does.
    w->Option11->click();
    EXPECT_EQ(w->Dir2->text().toStdString(), dir.Path("truck"));
    EXPECT_EQ(w->File1->currentItem()->text(), "truck ride.csv");
    EXPECT_EQ(w->Label4->text(), "lorry.kvm");
    // The truck export was made with 5 cases and the car's with 3, so 5 shows that the truck's
    // file was really read again.
    EXPECT_EQ(VantiroSupport::Translator().ExportCaseCount, 5);
    EXPECT_TRUE(w->Wizard().RollFileChosen);
    EXPECT_EQ(VantiroSupport::Translator().RollFileName, "roll.csv");
    w->Option12->click();
    EXPECT_EQ(w->Label4->text(), "front.kvm");
}

// Covers the questions Next asks before the chain, the forms each combination of choices opens,
// and the naming handed to the translator.
TEST_F(TranslatorWindowsTest, NextAsksItsQuestionsAndOpensTheChainInOrder) {
    dir.Write("car/ride.csv", SyntheticExport(3, [](int, int col, int row) { return col == 1 ? row - 2.0 : 0.0; }));
    dir.Write("car/steer.csv", "x");
    Kinvo* w = Open();
    w->SetRootDir(ToQt(dir.Path("db")));
    w->SetExportDir(ToQt(dir.Path("car")));
    Click(w->File3, "steer.csv");
    Click(w->File1, "ride.csv");
    // The steering file was picked before the ride file: asked again.
    prompt.Answer(MsgResult::No);
    w->Command1->click();
    EXPECT_EQ(prompt.Last(), "Steer File was not updated after updating the Ride file, do you want to continue?");
    EXPECT_TRUE(opened.empty());
    w->Option2->click();
    // Answers are used up in order: Yes gets past the steering question, then No stops at the roll
    // question, so again no form is opened.
    prompt.Answer(MsgResult::Yes);
    prompt.Answer(MsgResult::No);
    w->Command1->click();
    EXPECT_EQ(prompt.Last(), "Roll File was not updated after updating the Ride file, do you want to continue?");
    EXPECT_TRUE(opened.empty());

    struct Case {
        QRadioButton* Edition;
        QRadioButton* Axle;
        QRadioButton* End;
        std::vector<std::string> Forms;
    };
    // In these rows Option4 brings a steering form at the end and Option5 leaves it out. The truck
    // edition with Option3 opens no form at all.
    const Case cases[] = {
        {w->Option12, w->Option1, w->Option4, {"Kinetic", "Compliance", "Steer"}},
        {w->Option12, w->Option1, w->Option5, {"Kinetic", "Compliance"}},
        {w->Option12, w->Option2, w->Option4, {"SAKinetic", "SAcompliance", "Steer"}},
        {w->Option12, w->Option3, w->Option5, {"TWKinetic", "Compliance"}},
        {w->Option11, w->Option1, w->Option4, {"TruckKinIndy", "TruckCompIndy", "TruckSteer"}},
        {w->Option11, w->Option2, w->Option4, {"TruckKinSA", "TruckCompSA", "TruckSteer"}},
        {w->Option11, w->Option3, w->Option5, {}},
    };
    // Yes to every question lets the chain run even where the steering or roll file is older than
    // the ride file.
    prompt.defaultAnswer = MsgResult::Yes;
    for (const Case& c : cases) {
        // The order counts: changing the edition restores that edition's folders, so the folders
        // are set after it. Choosing the ride file can set axle and end from the export, so those
        // two are clicked last.
        c.Edition->click();
        w->SetRootDir(ToQt(dir.Path("db")));
        w->SetExportDir(ToQt(dir.Path("car")));
        Click(w->File1, "ride.csv");
        c.Axle->click();
        c.End->click();
        opened.clear();
        w->Command1->click();
        EXPECT_EQ(opened, c.Forms) << c.Edition->text().toStdString() << " " << c.Axle->text().toStdString();
    }
    // The naming taken over; a grave accent in the name is refused.
    w->Option10->click();
    w->Option6->click();
    w->Text5->setText("My group");
    w->Text4->setText("Name`1");
    opened.clear();
    w->Command1->click();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(prompt.Saw("grave accent"));
    w->Text4->setText("Name 1");
    w->Command1->click();
    EXPECT_EQ(VantiroSupport::Translator().DatasetName, "Name 1");
    EXPECT_EQ(VantiroSupport::Translator().DatasetGroup, "My group");
    EXPECT_EQ(VantiroSupport::Translator().LeftWord, "Left");
    // Translator state outlives a single Next, so a second run with the other choice must clear
    // the word the first one left.
    w->Option9->click();
    w->Command1->click();
    EXPECT_EQ(VantiroSupport::Translator().LeftWord, "");
}

// Closing through Command2 must end the wizard alone and write its folders and choices to the
// settings.
TEST_F(TranslatorWindowsTest, ClosingKeepsTheOtherWindowsAndStoresTheSettings) {
    QWidget other;
    other.show();
    Kinvo* w = Open();
    w->SetRootDir(ToQt(dir.Path("db")));
    w->SetExportDir(ToQt(dir.Path("car")));
    w->Option5->click();
    w->move(140, 160);
    w->Command2->click();
    // Closing is completed in the event loop; only then is TranslatorForm expected to be null.
    WindowTest::Settle();
    EXPECT_EQ(VantiroSupport::TranslatorForm(), nullptr);
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(Get("RootDir"), dir.Path("db"));
    EXPECT_EQ(Get("ExportDir"), dir.Path("car"));
    EXPECT_EQ(Get("CarLast"), "True");
    EXPECT_EQ(Get("FrontRear"), "False");
    // No steering file was picked, so the key must stay absent rather than be stored empty.
    EXPECT_EQ(Get("SteerF"), "(none)");
}

TEST_F(TranslatorWindowsTest, AFormWindowSkipsOrCreates) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    Name(dir.Path("db"), true);
    // Comparing the whole database before and after proves that neither opening, changing nor
    // skipping the form writes to it.
    const std::string before = DatabaseDump(dir.Path("db"));
    {
        frmTranslatorStep form(TranslatorForms::MakeStep("Kinetic", ""));
        EXPECT_EQ(form.windowTitle(), "Kinematics");
        EXPECT_EQ(form.Box(5)->text(), "1550");
        EXPECT_TRUE(form.Box(12)->isHidden());
        form.show();
        form.JounceList()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
        // emits it to make box 12 appear.
        emit form.JounceList()->activated(1);
        EXPECT_FALSE(form.Box(12)->isHidden());
        form.Option(2)->click();
        EXPECT_FALSE(form.FileList()->isHidden());
        WindowTest::Shot(&form, "translator_kinematics_form");
        form.SkipButton()->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(DatabaseDump(dir.Path("db")), before);
    frmTranslatorStep form(TranslatorForms::MakeStep("Kinetic", ""));
    form.Box(2)->setText("45.5");
    form.CreateButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    std::string main;
    modSafeFunctions::ReadWholeFile(dir.Path("db/Suspensions/Kin_Indy/IndKin5.par"), main);
    // With the line ends included the search needs the whole line, so a value such as 45.55 would
    // not pass for 45.5.
    EXPECT_NE(main.find("\r\nM_US 45.5\r\n"), std::string::npos);
}

// Enter in a box of any form does what it does in the program's other forms: it writes nothing.
// No button is the dialog's default and the first box, not Create, has the focus at the start.
TEST_F(TranslatorWindowsTest, EnterInABoxDoesNotCreate) {
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    dir.Write("car/st.csv", SyntheticExport(3, [](int, int col, int row) { return col == 10 ? row * 5.0 : 1.0; }));
    VantiroSupport::Translator().TranslatorExportDir = dir.Path("car");
    VantiroSupport::Translator().SteerFileName = "st.csv";
    Name(dir.Path("db"), true);
    const std::string before = DatabaseDump(dir.Path("db"));
    for (const char* name : {"Kinetic", "Compliance", "Steer", "TruckKinIndy", "TruckCompSA", "TruckSteer"}) {
        SCOPED_TRACE(name);
        prompt.Clear();
        frmTranslatorStep form(TranslatorForms::MakeStep(name, ""));
        form.show();
        form.activateWindow();
        WindowTest::Settle();
        EXPECT_FALSE(form.CreateButton()->isDefault());
        EXPECT_FALSE(form.CreateButton()->autoDefault());
        EXPECT_FALSE(form.CreateButton()->hasFocus());
        // The first box is taken from the form's own list because the test runs over forms with
        // different boxes.
        QLineEdit* box = form.Box(form.Step().BoxList.front().Index);
        EXPECT_EQ(form.focusWidget(), box);
        box->setFocus();
        QTest::keyClicks(box, "75");
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // pressed.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
        WindowTest::Settle();
        EXPECT_TRUE(form.isVisible());
        // QDialog::Rejected is also 0, so this shows only that nothing was accepted; the
        // visibility check shows that the form did not close.
        EXPECT_EQ(form.result(), 0);
        EXPECT_FALSE(prompt.Saw("completed")) << prompt.All();
        EXPECT_EQ(DatabaseDump(dir.Path("db")), before);
    }
}

// The steering forms' progress line: there, and hidden once the export is read.
TEST_F(TranslatorWindowsTest, TheSteeringProgressLineIsHiddenAfterReading) {
    dir.Write("car/st.csv", SyntheticExport(3, [](int, int col, int row) { return col == 10 ? row * 5.0 : 1.0; }));
    VantiroSupport::Translator().TranslatorExportDir = dir.Path("car");
    VantiroSupport::Translator().SteerFileName = "st.csv";
    for (const char* name : {"Steer", "TruckSteer"}) {
        frmTranslatorStep form(TranslatorForms::MakeStep(name, ""));
        // The line is used through its pointer below, so a missing one has to end the test here.
        ASSERT_TRUE(form.ProgressLine());
        EXPECT_EQ(form.ProgressLine()->objectName(), "Label1");
        form.show();
        WindowTest::Settle();
        EXPECT_TRUE(form.ProgressLine()->isHidden());
        EXPECT_EQ(form.Box(1)->text(), "-0.2");
    }
    frmTranslatorStep kinematics(TranslatorForms::MakeStep("Kinetic", ""));
    EXPECT_EQ(kinematics.ProgressLine(), nullptr);
}

TEST_F(TranslatorWindowsTest, TheSteeringWindowReadsItsExportOnce) {
    // From one case to the next column 66 moves by 360 and column 10 by 20; 360 / 20 = 18 is the
    // size of the value expected in box 1.
    dir.Write("car/st.csv", SyntheticExport(3, [](int, int col, int row) {
                  if (col == 10) return (row - 2) * 20.0;
                  return col == 66 ? (row - 2) * 360.0 : 1.0;
              }));
    ASSERT_TRUE(TakeRide(FixtureExport("fdw_ride.csv")));
    VantiroSupport::Translator().TranslatorExportDir = dir.Path("car");
    VantiroSupport::Translator().SteerFileName = "st.csv";
    frmTranslatorStep form(TranslatorForms::MakeStep("Steer", ""));
    form.show();
    WindowTest::Settle();
    ASSERT_EQ(form.Box(1)->text(), "-18");  // the first case steers to a positive angle
    form.Box(1)->setText("16.5");
    // setText does not emit textEdited, so the signal is sent by hand to make the value count as
    // typed.
    emit form.Box(1)->textEdited("16.5");
    // Showing the form a second time would put -18 back over 16.5 if it read the export again.
    form.hide();
    form.show();
    WindowTest::Settle();
    EXPECT_EQ(form.Box(1)->text(), "16.5");
}

// The dialog's choices are checked right after construction, so the model's global values must be
// set before it is built.
TEST_F(TranslatorWindowsTest, TheExportKindDialogProposesFromTheModel) {
    const int16_t savedEnd = SuspensionEnd;
    Assemblies.Reset();
    SuspensionEnd = 1;
    VehicleValues[3] = -300;
    CurrentModel.SetModelFile("/m/front.kvm");
    {
        frmVerify dlg;
        EXPECT_TRUE(dlg.ui()->aType_1->isChecked());
        EXPECT_TRUE(dlg.ui()->aFR_0->isChecked());
        EXPECT_FALSE(dlg.ui()->aStaBar->isChecked());
    }
    VehicleValues[3] = 300;
    CurrentModel.SetModelFile("/m/Twist_beam.kvm");
    frmVerify dlg;
    EXPECT_TRUE(dlg.ui()->aType_2->isChecked());
    dlg.ui()->aFR_1->setChecked(true);
    dlg.Command1_Click();
    // The three parts join into one code: 2 from choosing aFR_1, F from the stabilizer bar left
    // unchecked, 3 from aType_2.
    EXPECT_EQ(std::to_string(ExportFrontRear) + ExportStabilizerBar + std::to_string(ExportAxleType), "2F3");
    // These values belong to the process, so leaving them changed would carry them into later
    // tests.
    SuspensionEnd = savedEnd;
    VehicleValues[3] = 0;
    CurrentModel = clsModel();
}

// As a user runs it: the exports of the example's ride and steering runs, a fresh database,
// the wizard, and every form of the chain created.
TEST_F(TranslatorWindowsTest, TheChainEndToEnd) {
    Kinvo::RunStep = saved;
    std::filesystem::copy_file(FixtureExport("fdw_ride.csv"), dir.Path("car/ride.csv"));
    std::filesystem::copy_file(FixtureExport("fdw_steer.csv"), dir.Path("car/steer.csv"));
    Kinvo* w = Open();
    w->SetRootDir(ToQt(dir.Path("db")));
    w->SetExportDir(ToQt(dir.Path("car")));
    // Ride before steering: the other order would bring up the question about a steering file that
    // was not updated.
    Click(w->File1, "ride.csv");
    Click(w->File3, "steer.csv");
    std::vector<std::string> forms;
    // The click on Next does not return while the chain's modal forms are open, so this runs from
    // a timer inside their event loop. It notes the form on top, presses its Create and arms
    // itself again; if no form is up yet, it just tries later.
    std::function<void()> createNext = [&] {
        if (auto* form = qobject_cast<frmTranslatorStep*>(QApplication::activeModalWidget())) {
            forms.push_back(form->objectName().toStdString());
            WindowTest::Shot(form, ("translator_form_" + forms.back()).c_str());
            form->CreateButton()->click();
        }
        // Polling ends after the third form, so the limit must equal the length of the expected
        // chain.
        if (forms.size() < 3) QTimer::singleShot(50, createNext);
    };
    // Armed before the click below, since nothing after that click runs until the chain is over.
    QTimer::singleShot(50, createNext);
    w->Command1->click();
    EXPECT_EQ(forms, (std::vector<std::string>{"Kinetic", "Compliance", "Steer"})) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Kinematic files completed"));
    EXPECT_TRUE(prompt.Saw("Compliance files completed"));
    EXPECT_TRUE(prompt.Saw("Steer files completed"));
    for (const char* f : {"Suspensions/Kin_Indy/IndKin5.par", "Suspensions/Toe/Toe5.par", "Suspensions/Springs/Spring5.par",
                          "Steering/Kinematics/StrKin6.par"})
        EXPECT_TRUE(std::filesystem::exists(dir.Path(std::string("db/") + f))) << f;
}

// The truck edition as a user runs it: the solid axle on leaf springs solved in ride and roll
// runs, exported, translated into a fresh database.
TEST_F(TranslatorWindowsTest, TheTruckSolidAxleChainEndToEnd) {
    Kinvo::RunStep = saved;
    std::filesystem::copy_file(FixtureExport("rsa_ride.csv"), dir.Path("truck/ride.csv"));
    std::filesystem::copy_file(FixtureExport("rsa_roll.csv"), dir.Path("truck/roll.csv"));
    Kinvo* w = Open();
    // The edition comes first because switching it restores that edition's own folders.
    w->Option11->click();
    w->SetRootDir(ToQt(dir.Path("db")));
    w->SetExportDir(ToQt(dir.Path("truck")));
    Click(w->File1, "ride.csv");
    EXPECT_TRUE(w->Option2->isChecked());  // the export says solid axle, rear
    EXPECT_TRUE(w->Option5->isChecked());
    Click(w->File2, "roll.csv");
    std::vector<std::string> forms;
    std::function<void()> createNext = [&] {
        if (auto* form = qobject_cast<frmTranslatorStep*>(QApplication::activeModalWidget())) {
            forms.push_back(form->objectName().toStdString());
            if (form->objectName() == "TruckKinSA") WindowTest::Shot(form, "translator_truck_solid_axle_kinematics");
            form->CreateButton()->click();
        }
        // Two forms only: the export sets the rear end, which has no steering form.
        if (forms.size() < 2) QTimer::singleShot(50, createNext);
    };
    QTimer::singleShot(50, createNext);
    w->Command1->click();
    EXPECT_EQ(forms, (std::vector<std::string>{"TruckKinSA", "TruckCompSA"})) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Solid Axle Kinematic files completed"));
    EXPECT_TRUE(prompt.Saw("Solid Axle Compliance files completed"));
    for (const char* kind : {"Kin_Solid/SaKin", "Dive/Dive", "Longitudinal/SusX", "Lateral/SusLat", "Lateral_Roll/SusLatR",
                             "RollSteer/RollSteer", "Compliance_SA/SuspCmpSA", "Springs/Spring", "Aux_Roll/AuxMx"}) {
        // For "Springs/Spring" this gives db/Suspensions/Springs/Spring, from which Spring5.par
        // and Spring.ind are checked.
        const std::string base = dir.Path(std::string("db/Suspensions/") + kind);
        EXPECT_TRUE(std::filesystem::exists(base + "5.par")) << kind;
        std::string index;
        modSafeFunctions::ReadWholeFile(base + ".ind", index);
        // The blank before the 5 and the " ," after it keep numbers such as 15 or 50 from
        // matching.
        EXPECT_NE(index.find(" 5 ,"), std::string::npos) << kind;
    }
}

}  // namespace
