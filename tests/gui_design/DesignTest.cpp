// The Design Tuner window on the example double wishbone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modMCS.h"
#include "app/modPoints.h"
#include "design/DesignTuner.h"
#include "design/gui/Design.h"
#include "solver/ResultTables.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_Design.h"
#include "ui_frmMain.h"

namespace {

// The tests share one fixture because the window works on global state: the loaded model, the
// DesignVariables and DesignGoals tables and the ModelChanged flag. SetUp opens the front double
// wishbone example and shows a Design window on it, and TearDown takes both down again. The tests
// then drive the real widgets by mouse and keyboard, or append records to the tables and call
// Form_Load to bring them into the lists. They check the result both in the widgets and in the
// global tables. Messages go to the scripted prompt, where a test can read them.
class DesignWindowTest : public ::testing::Test {
protected:
    // The messages are checked before the window is built, so a model that opens with a complaint
    // ends the test here and is not mistaken for a fault of the window. ModelChanged is cleared
    // after loading, so a test that later finds it set knows the change came after the load.
    void SetUp() override {
        OpenExampleInProgramFolder(dir, ExampleModels::kFrontDoubleWishbone);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        ModelChanged = false;
        w = std::make_unique<Design>();
        w->resize(800, 600);
        w->show();
    }
    // The window is destroyed while the model is still loaded, and the other windows are closed
    // and settled before the tables are emptied, so no window is left looking at a cleared model.
    // The flags are globals and would otherwise carry over into the next test.
    void TearDown() override {
        w.reset();
        WindowRegistry::CloseAll();
        WindowTest::Settle();
        modMCS::ClearModel();
        CurrentModel = clsModel();
        ModelChanged = ModelSolved = DesignStopRequested = false;
    }
    // Chooses an entry as a user would. setCurrentIndex alone does not emit activated, which Qt
    // keeps for user choices, so the signal is emitted by hand. findText gives -1 for a missing
    // text; the assertion then leaves only this helper, and the calling test goes on with the
    // failure recorded.
    void pick(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // Types into an editable choice box as a user does.
    static void type(QComboBox* box, const QString& text) {
        // keyClicks adds to what the line already holds, so the old text has to go first.
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), text);
    }
    Ui::Design* ui() { return w->ui(); }
    bool addsShown() { return ui()->stkPages->currentWidget() == ui()->Adds; }

    TempFolder dir;
    ScriptedPrompt prompt;
    std::unique_ptr<Design> w;
};

// Takes the panel through both lists: Label1_0 selects the variables and Label1_1 the goals,
// Command4 opens the panel for the selected list and Command5 accepts the entry. The same panel
// shows different fields for each, so the visible widgets are checked along the way.
TEST_F(DesignWindowTest, AVariableAndAGoalThroughThePanel) {
    EXPECT_EQ(w->windowTitle(), "QEL Design");
    EXPECT_FALSE(addsShown());
    QTest::mouseClick(ui()->Label1_0, Qt::LeftButton);
    EXPECT_TRUE(ui()->Label1_0->font().underline());
    QTest::mouseClick(ui()->Command4, Qt::LeftButton);
    ASSERT_TRUE(addsShown());
    EXPECT_EQ(ui()->Adds->title(), "Add");
    EXPECT_FALSE(ui()->Text1->isVisible());
    // The light green captions stand on a dark panel.
    const QImage panel = ui()->Adds->grab().toImage();
    // Samples the background 2 pixels inside the caption's left edge at half its height. The
    // caption green has a lightness of (238 + 144) / 2 = 191, so the background must stay below
    // 111.
    const QColor back = panel.pixelColor(ui()->Lab_0->geometry().left() + 2, ui()->Lab_0->geometry().center().y());
    EXPECT_LT(back.lightness(), QColor(144, 238, 144).lightness() - 80) << back.name().toStdString();
    WindowTest::Shot(w.get(), "Design-Add");
    pick(ui()->Lis_0, "Y");
    type(ui()->Lis_2, "upper ball");
    ASSERT_TRUE(ui()->Sugg->isVisible());
    ASSERT_EQ(ui()->Sugg->count(), 4);  // the point, its mirror and their copies on the arm
    // An item view takes its mouse events in the viewport, and visualItemRect is in viewport
    // coordinates, so the click is sent there and not to the list itself.
    QTest::mouseClick(ui()->Sugg->viewport(), Qt::LeftButton, {},
                      ui()->Sugg->visualItemRect(ui()->Sugg->item(0)).center());
    EXPECT_FALSE(ui()->Sugg->isVisible());
    EXPECT_EQ(ui()->Lis_2->currentText(), "UPPER BALL JOINT");
    QTest::mouseClick(ui()->Command5, Qt::LeftButton);
    EXPECT_FALSE(addsShown());
    ASSERT_EQ(ui()->Variables_0->count(), 1);
    EXPECT_EQ(ui()->Variables_0->item(0)->text(), "UPPER BALL JOINT - Y   (655)");

    // A goal with a value that is no number stays in the panel.
    QTest::mouseClick(ui()->Label1_1, Qt::LeftButton);
    QTest::mouseClick(ui()->Command4, Qt::LeftButton);
    EXPECT_FALSE(ui()->Option1_0->isVisible());
    EXPECT_EQ(ui()->Lab_1->text(), "SDF Name");
    pick(ui()->Lis_0, "Average");
    // The typed text only filters the suggestions. The pick that follows needs the full entry to
    // be still in the box, so it would fail if typing removed entries.
    type(ui()->Lis_1, "camber");
    pick(ui()->Lis_1, "Camber");
    pick(ui()->Lis_2, "Z 400.00");
    QTest::keyClicks(ui()->Text1, "a lot");
    QTest::mouseClick(ui()->Command5, Qt::LeftButton);
    EXPECT_EQ(prompt.Last(), std::string(DesignTuning::kGoalNotNumeric) + "\r\nThe entry \"a lot\" in Goal Value is not a number.");
    EXPECT_TRUE(addsShown());
    ui()->Text1->setText("0");
    QTest::mouseClick(ui()->Command5, Qt::LeftButton);
    ASSERT_EQ(ui()->Variables_1->count(), 1);
    EXPECT_EQ(ui()->Variables_1->item(0)->text(), "Average:Camber @ Z 400.00   ( --> 0)");
    // The design tables count from 1, so this is the first goal. The record holds the number 6 for
    // the chosen name Camber, not the text.
    EXPECT_EQ(DesignGoals[1].SdfNumber, 6);
}

TEST_F(DesignWindowTest, DoubleClickEditsTheRowAndRemoveTakesIt) {
    // Two goals that differ in side and value, so the rows can be told apart; side 3 appears as
    // "Right" and case 7 as "Z 400.00".
    for (auto [side, value] : {std::pair{1, 1.0f}, {3, 2.0f}}) {
        DesignGoalRecord g;
        g.Side = static_cast<int16_t>(side);
        g.SdfNumber = 6;
        g.CaseNumber = 7;
        g.GoalValue = value;
        DesignGoals.Append(g);
    }
    // The records went into the table without the window's knowledge; Form_Load fills the lists
    // from the tables again.
    w->Form_Load();
    QListWidget* goals = ui()->Variables_1;
    ASSERT_EQ(goals->count(), 2);
    EXPECT_EQ(goals->item(1)->text(), "Right:Camber @ Z 400.00   ( --> 2)");
    const QPoint second = goals->visualItemRect(goals->item(1)).center();
    QTest::mouseClick(goals->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(goals->viewport(), Qt::LeftButton, {}, second);
    ASSERT_TRUE(addsShown());
    EXPECT_EQ(ui()->Adds->title(), "Edit");
    EXPECT_EQ(ui()->Lis_0->currentText(), "Right");
    EXPECT_EQ(ui()->Lis_2->currentText(), "Z 400.00");
    EXPECT_EQ(ui()->Text1->text(), "2");
    ui()->Text1->setText("2.5");
    QTest::mouseClick(ui()->Command5, Qt::LeftButton);
    EXPECT_EQ(goals->item(1)->text(), "Right:Camber @ Z 400.00   ( --> 2.5)");
    // List row 1 is table record 2, since rows count from 0 and records from 1. The edit changes
    // the value in place and leaves the side as it was.
    EXPECT_EQ(DesignGoals[2].Side, 3);

    goals->setCurrentRow(0);
    QTest::mouseClick(ui()->Command1, Qt::LeftButton);
    ASSERT_EQ(goals->count(), 1);
    // With the first record removed, the edited one moves up to index 1. The value 2.5 is exact in
    // a float, so a plain comparison is enough.
    EXPECT_EQ(DesignGoals[1].GoalValue, 2.5f);
}

TEST_F(DesignWindowTest, SuggestionsForABushingsProperties) {
    QTest::mouseClick(ui()->Command4, Qt::LeftButton);
    // For this kind of variable the property box depends on the element, so it stays disabled
    // until an element is picked in Lis_2.
    ui()->Option1_2->click();
    EXPECT_FALSE(ui()->Lis_0->isEnabled());
    EXPECT_EQ(ui()->Lab_0->text(), "Element Property");
    pick(ui()->Lis_2, "Lower Arm Bushing");
    EXPECT_TRUE(ui()->Lis_0->isEnabled());
    type(ui()->Lis_0, "k-x");
    ASSERT_EQ(ui()->Sugg->count(), 2);
    EXPECT_EQ(ui()->Sugg->item(0)->text(), "K-x");
    EXPECT_EQ(ui()->Sugg->item(1)->text(), "K-xx");
    // Typing offers suggestions but selects nothing, even though "k-x" differs from an entry only
    // in case.
    EXPECT_EQ(ui()->Lis_0->currentIndex(), -1);
    QTest::mouseClick(ui()->Command6, Qt::LeftButton);  // Cancel
    EXPECT_FALSE(addsShown());
    EXPECT_EQ(DesignVariables.Count(), 0);
}

TEST_F(DesignWindowTest, SolveRefusesUnequalCountsAndSolvesThroughTheSolveWindow) {
    Design& d = *w;
    DesignTuner& t = d.Tuner();
    DesignVariableRecord v;
    v.Index1 = 2;
    v.Index2 = static_cast<int16_t>(modPoints::FindPointIndex(std::string("UPPER BALL JOINT")));
    v.Kind = DesignTuning::kPointCoordinate;
    v.Text = "Y";
    DesignVariables.Append(v);
    d.Form_Load();
    // There is one variable and no goal at this point, so the solve is refused with the message
    // about unequal counts.
    QTest::mouseClick(ui()->Command2, Qt::LeftButton);
    EXPECT_EQ(prompt.Last(), DesignTuning::kCountsDiffer);

    // The goal below is derived from a solved result, so the model has to be solved once before
    // SdfValues is read.
    ASSERT_EQ(t.RunMeAgain(), modRun::RunOutcome::Completed);  // through the solve window
    DesignGoalRecord g;
    g.Side = 2;
    g.SdfNumber = 6;
    g.CaseNumber = 7;
    // The goal lies 0.5 away from the present value, with the arguments in the order case, curve,
    // side. A present value of 1.2 would give a goal of 1.7. The later check allows only 0.01, so
    // an unchanged model cannot pass it.
    g.GoalValue = static_cast<float>(SdfValues(7, 6, 2) + 0.5);
    DesignGoals.Append(g);
    d.Form_Load();
    prompt.Clear();
    // Closing the form during the solve stops the solve and keeps the form.
    int evaluations = 0;
    // The callback runs within the solve, so the close request arrives while the tuner is busy.
    // Only the first evaluation asks, and close returns false because the form stays open.
    t.onEvaluated = [&] {
        if (++evaluations == 1) {
            EXPECT_FALSE(w->close());
        }
    };
    QTest::mouseClick(ui()->Command2, Qt::LeftButton);
    EXPECT_EQ(t.LastOutcome, DesignTuner::Outcome::NotMet);
    EXPECT_TRUE(prompt.Saw(DesignTuning::kGoalsNotMet)) << prompt.All();
    // Without the callback the second solve runs undisturbed. That it meets the goal also shows
    // that the earlier stop request does not linger.
    t.onEvaluated = nullptr;
    prompt.Clear();
    QTest::mouseClick(ui()->Command2, Qt::LeftButton);
    EXPECT_EQ(t.LastOutcome, DesignTuner::Outcome::Met) << prompt.All();
    EXPECT_EQ(ui()->Label2->text(), DesignTuning::kGoalsMet);
    EXPECT_NEAR(SdfValues(7, 6, 2), g.GoalValue, 0.01);
    EXPECT_TRUE(ModelChanged);
    WindowTest::Shot(w.get(), "Design");
}

TEST(DesignMenuTest, TheHiddenToolsEntryOpensTheForm) {
    TempFolder dir;
    dir.ProvideResources({"Kinevra.ini"});
    ScriptedPrompt prompt;
    frmMain main;
    // The global points to a local window, so the opened forms are closed and settled first and
    // the pointer is reset before main goes out of scope.
    MainWindow = &main;
    main.MDIForm_Load();
    EXPECT_FALSE(main.ui()->mnuDesigDriver->isVisible());
    EXPECT_FALSE(main.ui()->mnuDesigDriver->isEnabled());
    main.ui()->mnuDesigDriver->trigger();  // disabled: nothing
    EXPECT_FALSE(FormFactory::IsOpen("Design"));
    main.ui()->mnuDesigDriver->setEnabled(true);
    main.ui()->mnuDesigDriver->trigger();
    EXPECT_TRUE(FormFactory::IsOpen("Design"));
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    WindowRegistry::CloseAll();
    WindowTest::Settle();
    MainWindow = nullptr;
}

}  // namespace
