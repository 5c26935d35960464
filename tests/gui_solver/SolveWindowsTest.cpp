// The load-case dialog and the solve window on the example front double wishbone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "app/modMCSLookups.h"
#include "solver/LoadCases.h"
#include "solver/SolverState.h"
#include "solver/gui/frmLoads.h"
#include "solver/gui/frmRun2.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmLoads.h"
#include "ui_frmRun2.h"

namespace {
// Opens the example model afresh for each test and puts a counter in place of the solve, so that a
// test of the dialog can tell whether a solve was asked for without running one. Tests that need
// the real run through the dialog set frmRun2::RunSolve themselves.
class SolveWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource files have to be there before the program state is prepared and the model
        // opened.
        dir.ProvideResources({"Kinevra.ini", "Model_Template.kvx", "Material.Mat"});
        ExampleModels::PrepareProgramState();
        Open(ExampleModelPath(ExampleModels::kFrontDoubleWishbone));
        // A message while opening ends the test here, so that later checks of the prompt see their
        // own messages alone.
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        solves = 0;
        frmLoads::solveHandler = [this] { ++solves; };
    }
    // The counting lambda holds this and the handler is static, so the real solve is put back
    // before the test object goes.
    void TearDown() override { frmLoads::solveHandler = [] { frmRun2::RunSolve(nullptr); }; }
    void Open(const std::string& path) {
        // OpenModelFile takes no path; it works on the file set in CurrentModel, so this comes
        // first.
        CurrentModel.SetModelFile(path);
        modFileIO::OpenModelFile();
    }

    TempFolder dir;
    ScriptedPrompt prompt;
    int solves = 0;
};
}  // namespace

TEST_F(SolveWindowsTest, RideOpensWithTheWheelCentreAndSolveWritesTheCases) {
    CurrentRunType = "LatForceOpp";  // a force run opens on Ride
    frmLoads dlg;
    EXPECT_TRUE(dlg.ui()->optRide->isChecked());
    EXPECT_TRUE(dlg.ui()->optSteering->isEnabled());
    EXPECT_TRUE(dlg.ui()->optRackPinion->isChecked());
    EXPECT_FALSE(dlg.ui()->txtWheelCenter->text().isEmpty());
    EXPECT_EQ(dlg.ui()->lblPeakUpper->text(), "Peak Displacement in Jounce:");
    EXPECT_FALSE(dlg.ui()->fraNotes->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.ui()->cmdSolve->isEnabled());
    dlg.ui()->txtNumSteps->setText("2");
    dlg.cmdSolve_Click();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(solves, 1);
    EXPECT_EQ(CurrentRunType, "Ride");
    EXPECT_GE(LoadCases.Count(), 5);
    EXPECT_TRUE(LoadsApplied);
    // FindAssembly gives -1 for a name it does not find: a Ride needs no wheel constraint.
    EXPECT_EQ(modMCS::FindAssembly(std::string(modLoadCases::kWheelConstraint)), -1);
}

TEST_F(SolveWindowsTest, ForceRunsShowTheNoteAndAddTheWheelConstraint) {
    frmLoads dlg;
    dlg.ui()->optLatForceParallel->setChecked(true);
    // setChecked emits no clicked signal in Qt, so the handler is called directly.
    dlg.RunType_Click(modLoadCases::kRunLatForcePar);
    EXPECT_TRUE(dlg.ui()->fraNotes->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.ui()->lblNote->text(),
              "Wheel is held Fixed vertically, but unconstrained in all other degrees of freedom");
    EXPECT_FALSE(dlg.ui()->chkIncrementToRebound->isEnabled());
    EXPECT_EQ(dlg.ui()->lblPeakUpper->text(), "Peak Force Applied:");
    EXPECT_FALSE(dlg.ui()->txtWheelCenter->isVisibleTo(&dlg));
    dlg.cmdSolve_Click();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(CurrentRunType, "LatForcePar");
    EXPECT_GE(modMCS::FindAssembly(std::string(modLoadCases::kWheelConstraint)), 1);
    // The constraint is added twice, once for the wheel and once under the same name with the
    // (SYM) ending.
    EXPECT_GE(modMCS::FindAssembly(std::string(modLoadCases::kWheelConstraint) + "(SYM)"), 1);
}

TEST_F(SolveWindowsTest, ABoxThatHoldsNoNumberIsNamedAndNothingIsSolved) {
    frmLoads dlg;
    const std::vector<std::string> before(LoadCases.begin(), LoadCases.end());
    // Letters, a decimal comma, and a number that still fits a double but is refused all the same.
    for (const char* jounce : {"abc", "12,5", "1e308"}) {
        SCOPED_TRACE(jounce);
        dlg.ui()->txtPeakUpper->setText(jounce);
        prompt.Clear();
        dlg.cmdSolve_Click();
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        // rfind with position 0 can match at the start alone, so this tests how the message begins
        // and leaves its ending open.
        EXPECT_EQ(prompt.Last().rfind(std::string("The entry \"") + jounce + "\" in Peak Displacement in Jounce ", 0), 0u)
            << prompt.Last();
        EXPECT_EQ(solves, 0);
        // The case names are compared as well as the count of solves: a refused entry must not
        // touch the list.
        EXPECT_EQ(std::vector<std::string>(LoadCases.begin(), LoadCases.end()), before);
    }
}

// An emptied peak is no run of zero travel: Solve names the box and makes no case.
TEST_F(SolveWindowsTest, AnEmptiedPeakIsNamedAndNothingIsSolved) {
    frmLoads dlg;
    WindowTest::Activate(&dlg);
    dlg.ui()->optRide->click();
    const std::vector<std::string> before(LoadCases.begin(), LoadCases.end());
    WindowTest::TypeInto(dlg.ui()->txtPeakUpper, "");
    WindowTest::LeaveBox(dlg.ui()->txtPeakUpper, WindowTest::Leave::Tab, nullptr);
    // Cleared after the box is left, so that the text below is what Solve itself says.
    prompt.Clear();
    QTest::mouseClick(dlg.ui()->cmdSolve, Qt::LeftButton);
    EXPECT_EQ(prompt.All(), "A number is required in Peak Displacement in Jounce.\n");
    EXPECT_EQ(solves, 0);
    EXPECT_EQ(std::vector<std::string>(LoadCases.begin(), LoadCases.end()), before);
    EXPECT_TRUE(dlg.isVisible()) << "the dialog stays for a correction";
}

TEST_F(SolveWindowsTest, CustomRunWithoutApplyPointStaysOpen) {
    frmLoads dlg;
    const int cases = LoadCases.Count();
    dlg.ui()->optCustom->setChecked(true);
    dlg.RunType_Click(modLoadCases::kRunCustom);
    EXPECT_TRUE(dlg.ui()->fraCustom->isVisibleTo(&dlg));
    // Index -1 leaves the combo box without a choice, which is the missing entry this test is
    // about.
    dlg.ui()->cmbApplyPoint->setCurrentIndex(-1);
    dlg.cmdSolve_Click();
    EXPECT_EQ(prompt.Last(), "Apply Point Required.");
    EXPECT_EQ(solves, 0);
    EXPECT_EQ(LoadCases.Count(), cases);
    // Besides the message, the box itself is marked in red.
    EXPECT_TRUE(dlg.ui()->cmbApplyPoint->styleSheet().contains("255, 0, 0"));
}

TEST_F(SolveWindowsTest, CustomRunLabelsFollowTheModelsAxesAndUnits) {
    const struct {
        std::array<const char*, 3> axes;
        const char* force;
        const char* distance;
    } models[] = {{{"X", "Y", "Z"}, "N", "mm"}, {{"L", "T", "V"}, "lbf", "in"}};
    for (const auto& m : models) {
        // AxisLabels counts from 1 and the array from 0. Labels and units are set before the
        // dialog is built, as it takes its texts from them.
        for (int k = 1; k <= 3; ++k) AxisLabels[k] = m.axes[static_cast<size_t>(k - 1)];
        ModelUnits.ForceLabel = m.force;
        ModelUnits.DistanceLabel = m.distance;
        frmLoads dlg;
        dlg.ui()->optCustom->setChecked(true);
        dlg.RunType_Click(modLoadCases::kRunCustom);
        // Moments are labelled force-distance, so the two models give N-mm and lbf-in.
        const std::string moment = std::string(m.force) + "-" + m.distance;
        const QLabel* axes[6] = {dlg.ui()->lblX, dlg.ui()->lblY, dlg.ui()->lblZ,
                                 dlg.ui()->lblXX, dlg.ui()->lblYY, dlg.ui()->lblZZ};
        const QLabel* units[6] = {dlg.ui()->lblXUnits, dlg.ui()->lblYUnits, dlg.ui()->lblZUnits,
                                  dlg.ui()->lblXXUnits, dlg.ui()->lblYYUnits, dlg.ui()->lblZZUnits};
        for (int j = 0; j < 6; ++j) {
            // The first three rows are forces and the last three moments about the same axes. For
            // j = 4 in the second model, 4 % 3 = 1 picks T, which gives TT with lbf-in.
            const std::string letter = m.axes[static_cast<size_t>(j % 3)];
            EXPECT_EQ(axes[j]->text().toStdString(), j < 3 ? letter : letter + letter) << m.force << " " << j;
            EXPECT_EQ(units[j]->text().toStdString(), j < 3 ? std::string(m.force) : moment) << m.force << " " << j;
        }
    }
}

TEST_F(SolveWindowsTest, AModelWithoutWheelCentreCannotBeSolved) {
    Open(dir.Path(kDefaultTemplateName));
    prompt.Clear();
    // The message comes while the dialog is being built, so the prompt is cleared just before.
    frmLoads dlg;
    EXPECT_EQ(prompt.Last(), "Model not Complete.\r\nMissing Wheel Center");
    EXPECT_FALSE(dlg.ui()->cmdSolve->isEnabled());
    EXPECT_FALSE(dlg.ui()->optSteering->isEnabled());
}

TEST_F(SolveWindowsTest, SolveWindowRunsEveryCaseOfARide) {
    {
        frmLoads dlg;
        dlg.ui()->txtNumSteps->setText("2");
        // The handler is still the counter here: this click makes the load cases, and the run
        // itself is started below.
        dlg.cmdSolve_Click();
    }
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    // Solving moves the points, so one design coordinate is kept to check that it returns.
    const double x0 = Points[1].X;
    ModelSolved = false;
    frmRun2 w;
    EXPECT_EQ(w.ui()->lstRunCases->count(), LoadCases.Count());
    EXPECT_EQ(w.ui()->cmdRun->text(), "Run");
    w.ui()->chkStatus->setChecked(true);
    w.chkStatus_Click();
    EXPECT_TRUE(ShowConvergence);
    EXPECT_EQ(w.SolveModel(), modRun::RunOutcome::Completed) << prompt.All();
    EXPECT_TRUE(ModelSolved);
    // The button still reads Stop after the run, as SolveModel does not set it back.
    EXPECT_EQ(w.ui()->cmdRun->text(), "Stop");
    // The arrow marks the case being solved; on the last entry it shows that the run went through
    // the whole list.
    EXPECT_TRUE(w.ui()->lstRunCases->item(LoadCases.Count() - 1)->text().startsWith("->"));
    EXPECT_GT(w.chartPointCount(), 0);
    EXPECT_DOUBLE_EQ(Points[1].X, x0);  // the design position is back
    // This flag is global and would otherwise open the chart in later tests.
    ShowConvergence = false;
}

// An error raised inside a run (here the unit conversion, with the distance units gone) does
// not reach the event loop: Solve shows it, the model is back at its design position, and the
// next run, with the units back, solves.
TEST_F(SolveWindowsTest, ARunThatRaisesShowsItsMessageAndLeavesTheProgramUsable) {
    frmLoads::solveHandler = [] { frmRun2::RunSolve(nullptr); };
    // All coordinates are kept and later compared exactly: the points must be put back, not
    // recalculated.
    std::vector<double> design;
    for (const PointRecord& p : Points)
        for (int k = 1; k <= 3; ++k) design.push_back(p.Coord(k));
    // With no distance units the conversion inside the run raises, although the dialog has made
    // its cases.
    DistanceUnits.Clear();
    {
        frmLoads dlg;
        dlg.ui()->txtNumSteps->setText("2");
        EXPECT_NO_THROW(dlg.cmdSolve_Click());
    }
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(), "Invalid procedure call or argument\r\nin Kinevra.frmRun2.SolveModel at line 0");
    EXPECT_FALSE(ModelSolved);
    std::vector<double> after;
    for (const PointRecord& p : Points)
        for (int k = 1; k <= 3; ++k) after.push_back(p.Coord(k));
    EXPECT_EQ(after, design);

    // Brings back the units cleared above; the points are not reloaded, so the second run starts
    // from what the failed one left.
    ExampleModels::PrepareProgramState();
    prompt.Clear();
    frmRun2 w;
    EXPECT_EQ(w.SolveModel(), modRun::RunOutcome::Completed) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(ModelSolved);
}

// The Status box as a user works it. The window is made for each run and closes when the run
// ends, so the box is ticked while a run is under way: from then on the chart shows each case's
// convergence, and the next run's window opens with the box ticked and the chart shown, so the
// convergence is there from the first iteration. Unticked, the run after opens without it.
TEST_F(SolveWindowsTest, StatusTickedDuringARunShowsTheConvergenceAndStaysSoForTheNextRun) {
    frmLoads::solveHandler = [] { frmRun2::RunSolve(nullptr); };
    ShowConvergence = false;
    struct Sight {
        bool seen = false, ticked = false, chartShown = false;
        int width = 0;
    };
    Sight atOpen;          // the window as it opens, before its run starts
    int chartPoints = 0;   // the most points the chart showed while the run went on
    int widthTicked = 0;   // the window's width once the box was ticked
    bool clickStatus = false;
    QTimer user;  // the user, at every moment the run lets the window take input
    // A timer of interval 0 fires each time events are processed, so the lambda gets its turn
    // whenever the run lets the window take input.
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        frmRun2* w = nullptr;
        // The window is created inside the solve handler, out of the test's reach, so it is looked
        // up among the visible top-level windows.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<frmRun2*>(top); r && r->isVisible()) w = r;
        if (!w) return;
        // The first sight is recorded before any click, and the return keeps that round from doing
        // more.
        if (!atOpen.seen) {
            atOpen = {true, w->ui()->chkStatus->isChecked(), w->ui()->MSChart1->isVisible(), w->width()};
            return;
        }
        // Until the button reads Stop the run has not started, and a click would not count as one
        // made during it.
        if (w->ui()->cmdRun->text() != "Stop") return;
        if (clickStatus) {
            // On the box itself, where a click toggles it.
            QCheckBox* box = w->ui()->chkStatus;
            QStyleOptionButton opt;
            opt.initFrom(box);
            opt.text = box->text();
            // The style tells where the box reacts to a click; the centre of the whole widget may
            // lie outside that area.
            const QRect hit = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opt, box);
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, hit.center());
            // Cleared after one click, since a second one would undo the first.
            clickStatus = false;
        }
        if (w->ui()->chkStatus->isChecked()) widthTicked = w->width();
        // The highest count is kept, because the window is gone when the run ends and its chart
        // can no longer be read.
        chartPoints = std::max(chartPoints, w->chartPointCount());
    });
    user.start();
    // One whole run through a new dialog, with the records reset first. Its ASSERTs leave just
    // this lambda, not the test.
    const auto run = [&](bool tickOrUntick) {
        atOpen = Sight();
        chartPoints = widthTicked = 0;
        clickStatus = tickOrUntick;
        frmLoads dlg;
        dlg.ui()->txtNumSteps->setText("3");
        dlg.cmdSolve_Click();
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        ASSERT_TRUE(ModelSolved);
        ASSERT_TRUE(atOpen.seen);
    };

    run(true);  // ticked during the first run
    EXPECT_FALSE(atOpen.ticked);
    EXPECT_FALSE(atOpen.chartShown);
    const int narrow = atOpen.width;
    EXPECT_TRUE(ShowConvergence);
    EXPECT_GT(chartPoints, 0) << "the chart showed no iteration after the tick";
    EXPECT_GT(widthTicked, narrow) << "the window did not widen for the chart";

    run(false);  // the next run opens as the user left the box
    EXPECT_TRUE(atOpen.ticked);
    EXPECT_TRUE(atOpen.chartShown);
    EXPECT_GT(atOpen.width, narrow);
    EXPECT_GT(chartPoints, 0);
    EXPECT_TRUE(ShowConvergence);

    // The click toggles, so the same call that ticked the box in the first run now unticks it.
    run(true);  // unticked during that one
    EXPECT_TRUE(atOpen.ticked);
    EXPECT_FALSE(ShowConvergence);
    run(false);
    EXPECT_FALSE(atOpen.ticked);
    EXPECT_FALSE(atOpen.chartShown);
    EXPECT_EQ(atOpen.width, narrow);
    ShowConvergence = false;
}
