// The components editor window on the shipped front double wishbone, as a user works in it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/ModelTables.h"
#include "app/PendingEdits.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "editors/components/gui/frmComponents3.h"
#include "tests/gui_components/ExampleWindowFixture.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "ui_frmComponents3.h"

namespace {

// Works the component editor by mouse, keyboard and click handlers, and compares what its boxes
// show with the global Components table. A test starts with the window already open on the first
// component. Edits raise ChangeFlag and stay in the window until Apply or OK stores them or
// refuses them with a message. A nonlinear axis of a component is a second, unlisted record, found
// through FindAxisCurve. Two tests go on to the solver, one to a completed run and one to a
// failure that must name the component.
class ComponentsWindowTest : public ExampleWindowTest<frmComponents3> {
protected:
    // The base opens the model first, because the window fills itself from the tables when it is
    // created.
    void SetUp() override {
        ExampleWindowTest::SetUp();
        Show();
    }
    void TearDown() override {
        // Drops what a test left unsaved before the base destroys the window, so that no pending
        // edit outlives its test. The window can be missing here if a test has reset it or the
        // set-up stopped early.
        if (window) window->Editor().DropEdits();
        ExampleWindowTest::TearDown();
    }
    // Gives the row counted from 0, or -1 when no component has exactly this name.
    int row(const QString& name) {
        const auto found = ui()->lvwComponents->findItems(name, Qt::MatchExactly);
        return found.empty() ? -1 : ui()->lvwComponents->indexOfTopLevelItem(found.front());
    }
    // Sends a real click, so the list's own selection handling runs. Item rectangles are in
    // viewport coordinates, which is why the viewport receives it. The name must be in the list,
    // as row's -1 is not checked here.
    void clickRow(const QString& name) {
        QTreeWidget* list = ui()->lvwComponents;
        const QRect r = list->visualItemRect(list->topLevelItem(row(name)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(ComponentsWindowTest, OpensOnTheFirstComponent) {
    EXPECT_EQ(window->windowTitle(), "Components");
    QTreeWidget* list = ui()->lvwComponents;
    ASSERT_EQ(list->topLevelItemCount(), 7);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Upper Arm Bushing");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "X") << "an assembly places it";
    EXPECT_EQ(ui()->txtComponentName->text(), "Upper Arm Bushing");
    EXPECT_EQ(ui()->cboComponentType->currentText(), "Bushing");
    EXPECT_EQ(ui()->txtParam_1->text(), "600.000");
    EXPECT_FALSE(ui()->cmdApply->isEnabled());
    EXPECT_TRUE(ui()->cmdAddComponent->isEnabled());
    EXPECT_TRUE(ui()->chkDOF_1->isVisible());
    EXPECT_TRUE(ui()->tabComponent->isTabVisible(6));
    // A page can be visible and still disabled: it is enabled once its axis is switched to a
    // curve, as the later tests do with the chkDOF boxes.
    EXPECT_FALSE(ui()->tabComponent->isTabEnabled(1)) << "every axis is linear";

    clickRow("RACK");
    EXPECT_EQ(ui()->cboComponentType->currentText(), "Rack");
    EXPECT_TRUE(ui()->optType_1->isChecked()) << "\"Rack\"";
    EXPECT_TRUE(ui()->tabComponent->isTabVisible(2));
    EXPECT_FALSE(ui()->tabComponent->isTabVisible(1));
    EXPECT_EQ(ui()->tabComponent->tabText(2), "Axial");
    EXPECT_FALSE(window->ChangeFlag());
}

TEST_F(ComponentsWindowTest, LettersInABoxAreRefusedAtOkWithTheBoxRed) {
    // The boxes count from 1 and the stored parameters from 0, so txtParam_1 goes with P[0], here
    // 600.
    const double before = Components[modMCS::FindComponent(std::string("Upper Arm Bushing"))].P[0];
    // Selecting the text first makes the typed keys replace "600.000" instead of being added to
    // it.
    ui()->txtParam_1->selectAll();
    QTest::keyClicks(ui()->txtParam_1, "abc");
    prompt.Clear();
    QTest::mouseClick(ui()->cmdOK, Qt::LeftButton);
    EXPECT_EQ(prompt.All(), "The entry \"abc\" in X is not a number.\n");
    EXPECT_TRUE(window->isVisible()) << "the window stays for a correction";
    EXPECT_EQ(ui()->txtParam_1->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(Components[modMCS::FindComponent(std::string("Upper Arm Bushing"))].P[0], before);
    WindowTest::Shot(window.get(), "frmComponents3-refused-entry");

    // Corrected, it is stored and the box is white again.
    ui()->txtParam_1->selectAll();
    QTest::keyClicks(ui()->txtParam_1, "650.5");
    prompt.Clear();
    QTest::mouseClick(ui()->cmdApply, Qt::LeftButton);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(Components[modMCS::FindComponent(std::string("Upper Arm Bushing"))].P[0], 650.5);
    EXPECT_EQ(ui()->txtParam_1->palette().color(QPalette::Base), QColor(255, 255, 255));
}

// A box the panel shows that the user empties is refused by its name, not stored as 0.
TEST_F(ComponentsWindowTest, AnEmptiedSpringRateIsRefusedByItsName) {
    // Qt gives keyboard focus to widgets of the active window, and leaving a box by Tab depends on
    // focus.
    WindowTest::Activate(window.get());
    clickRow("Front Coil Spring");
    // The message is checked by this caption further down, so the test first makes sure it has the
    // right box.
    ASSERT_EQ(ui()->lblParam_2->text(), "Spring Rate");
    WindowTest::TypeInto(ui()->txtParam_2, "");
    WindowTest::LeaveBox(ui()->txtParam_2, WindowTest::Leave::Tab, nullptr);
    prompt.Clear();
    QTest::mouseClick(ui()->cmdApply, Qt::LeftButton);
    EXPECT_EQ(prompt.All(), "A number is required in Spring Rate.\n");
    EXPECT_EQ(ui()->txtParam_2->palette().color(QPalette::Base), QColor(255, 0, 0));
    // Still the value from the file: the refused Apply must not have written 0.
    EXPECT_EQ(Components[modMCS::FindComponent(std::string("Front Coil Spring"))].P[1], 80);
    // Typed again, it is stored.
    WindowTest::TypeInto(ui()->txtParam_2, "85");
    prompt.Clear();
    QTest::mouseClick(ui()->cmdApply, Qt::LeftButton);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(Components[modMCS::FindComponent(std::string("Front Coil Spring"))].P[1], 85);
}

// The rack's axial curve: a coefficient box its page shows and the user leaves empty is refused.
TEST_F(ComponentsWindowTest, AnEmptyRackCurveCoefficientIsRefusedByItsName) {
    WindowTest::Activate(window.get());
    clickRow("RACK");
    // Switching the second axis to a curve is what enables page 2, and with it the coefficient
    // boxes.
    ui()->chkDOF_2->click();
    ASSERT_TRUE(ui()->tabComponent->isTabEnabled(2));
    ui()->tabComponent->setCurrentIndex(2);
    QLineEdit* first = ui()->txtParamY_0;
    ASSERT_TRUE(first->isVisible() && first->isEnabled());
    WindowTest::TypeInto(first, "");
    prompt.Clear();
    QTest::mouseClick(ui()->cmdApply, Qt::LeftButton);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    // Only the start and the page name of the message are checked; the coefficient's own caption
    // between them is left open.
    EXPECT_EQ(prompt.Last().rfind("A number is required in ", 0), 0u) << prompt.Last();
    EXPECT_NE(prompt.Last().find(" on page Axial."), std::string::npos) << prompt.Last();
    // Curve records are found at index 1 or above, so a result below 1 means there is none.
    EXPECT_LT(modMCS::FindAxisCurve("RACK", 2), 1) << "no curve was stored";
}

TEST_F(ComponentsWindowTest, ABushingWithACurveAppliedSavedAndReopenedSolves) {
    window->cmdAddComponent_Click();
    QTest::keyClicks(ui()->txtComponentName, "SUBFRAME MOUNT");
    Choose(ui()->cboComponentType, "Bushing");
    // Fills the six linear values 1000 to 6000 by object name. The 3000 for the third axis is
    // typed on purpose before that axis becomes a curve; see the check on P[2] after reopening.
    for (int i = 1; i <= 6; ++i) window->findChild<QLineEdit*>(QString("txtParam_%1").arg(i))->setText(QString::number(i * 1000));
    ui()->chkDOF_3->click();
    EXPECT_TRUE(ui()->tabComponent->isTabEnabled(3));
    EXPECT_FALSE(ui()->txtParam_3->isEnabled());
    EXPECT_EQ(ui()->cboMethodZ->currentText(), "Exponential");
    Choose(ui()->cboMethodZ, "Polynomial");
    EXPECT_EQ(ui()->lblParamZ_1->text(), "X^2");
    EXPECT_FALSE(ui()->chkSymmetricZ->isVisible());
    ui()->txtParamZ_0->setText("2500");
    ui()->txtParamZ_2->setText("0.5");
    // An empty coefficient box is refused: each holds its number.
    ui()->tabComponent->setCurrentIndex(3);
    prompt.Clear();
    ASSERT_FALSE(window->cmdApply_Click());
    // Boxes 1, 3 and 4 are all empty here, yet one message appears, for the first of them.
    EXPECT_EQ(prompt.All(), "A number is required in X^2 on page Z.\n");
    for (QLineEdit* box : {ui()->txtParamZ_1, ui()->txtParamZ_3, ui()->txtParamZ_4}) WindowTest::TypeInto(box, "0");
    prompt.Clear();
    ui()->tabComponent->setCurrentIndex(3);
    WindowTest::Shot(window.get(), "frmComponents3-axis-page");
    ASSERT_TRUE(window->cmdApply_Click()) << prompt.All();
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(ui()->lvwComponents->topLevelItemCount(), 8);
    EXPECT_EQ(ui()->lvwComponents->currentItem()->text(0), "SUBFRAME MOUNT");

    Save();
    window.reset();
    WindowTest::Settle();
    Open();
    const int owner = modMCS::FindComponent(std::string("SUBFRAME MOUNT"));
    const int curve = modMCS::FindAxisCurve("SUBFRAME MOUNT", 3);
    ASSERT_GT(owner, 0);
    ASSERT_GT(curve, 0);
    // The curve stands before the component it belongs to, also after the file has been read back.
    EXPECT_LT(curve, owner);
    // The 3000 typed earlier is gone: once the axis has a curve, its linear parameter is stored as
    // 0.
    EXPECT_EQ(Components[owner].P[2], 0);
    EXPECT_EQ(Components[curve].Show, 0);
    // The first five are the coefficient boxes in order, 2500 and 0.5 with zeros elsewhere. No box
    // filled in this test supplies the sixth.
    const double expected[6] = {2500, 0, 0.5, 0, 0, 999};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Components[curve].P[k], expected[k]) << k;

    Show();
    clickRow("SUBFRAME MOUNT");
    EXPECT_TRUE(ui()->chkDOF_3->isChecked());
    EXPECT_EQ(ui()->cboMethodZ->currentText(), "Polynomial");
    EXPECT_EQ(ui()->txtParamZ_0->text(), "2500");
    // Filling the boxes from the stored records must not count as an edit, or merely looking at a
    // component would raise the save question.
    EXPECT_FALSE(window->ChangeFlag());

    StopSolution = false;
    modRun::RunHooks run;
    EXPECT_EQ(modRun::SolveModel(run), modRun::RunOutcome::Completed) << prompt.All();
}

// The coil spring's rate typed a million times too large: the run the solve window starts fails,
// and its message names the spring whose rate the solver cannot balance.
TEST_F(ComponentsWindowTest, ASpringRateOutOfScaleIsNamedByTheRun) {
    clickRow("Front Coil Spring");
    ASSERT_EQ(ui()->txtComponentName->text(), "Front Coil Spring");
    WindowTest::Activate(window.get());
    WindowTest::TypeInto(ui()->txtParam_2, "1e9");
    WindowTest::LeaveBox(ui()->txtParam_2, WindowTest::Leave::Tab, nullptr);
    // Apply accepts the rate, since 1e9 is a valid number; that it is out of scale shows only when
    // the model is solved.
    ASSERT_TRUE(window->cmdApply_Click()) << prompt.All();
    ASSERT_EQ(Components[modMCS::FindComponent(std::string("Front Coil Spring"))].P[1], 1e9);

    prompt.Clear();
    StopSolution = false;
    modRun::RunHooks run;
    // This variant also puts the failure into a message, which the checks below read from the
    // prompt.
    EXPECT_EQ(modRun::SolveModelReporting(run, "frmRun2"), modRun::RunOutcome::Failed);
    ASSERT_GE(prompt.messages.size(), 1u);
    // The cause has to be in the first message; more may follow, as the size check allows.
    const std::string& m = prompt.messages.front().text;
    EXPECT_EQ(m.rfind("Solution Failed\r\nLoad case 1 (Z 220.00): ", 0), 0u) << m;
    EXPECT_NE(m.find("\r\nComponent Front Coil Spring (assembly RIDE SPRING, RIDE SPRING(SYM)): its rate P2 of "
                     "1.0E+09 N/mm is beyond the 5.8E+08 N/mm the solver can balance in this model"),
              std::string::npos)
        << m;
}

TEST_F(ComponentsWindowTest, ClosingWithPendingEditsAsks) {
    ui()->txtParam_2->setText("3500");
    EXPECT_TRUE(window->ChangeFlag());
    EXPECT_TRUE(ui()->cmdApply->isEnabled());

    prompt.Answer(MsgResult::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(prompt.Saw("Would you like to save changes made?"));
    EXPECT_EQ(ui()->txtParam_2->text(), "3500") << "Cancel keeps the edits";
    EXPECT_TRUE(window->ChangeFlag());

    // Yes with entries Apply refuses keeps the window open, the edits unsaved.
    ui()->txtComponentName->setText("lower arm bushing");
    prompt.Answer(MsgResult::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(prompt.Saw("Component Name has been Used already"));
    // The first record is the component being edited. It keeps 3000 while the box still holds
    // 3500.
    EXPECT_EQ(Components[1].P[1], 3000);
    EXPECT_TRUE(window->ChangeFlag());

    // OK with a refused name stays open as well.
    prompt.Clear();
    window->cmdOK_Click();
    EXPECT_TRUE(window->isVisible());
    // Exactly one message: OK reports the refusal and does not go on to ask about saving.
    EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();

    // Before the main window replaces the model it settles the edits, asking the same question.
    ui()->txtComponentName->setText("Upper Arm Bushing");
    // Settling reports whether the caller may go on: Cancel gives false and leaves the edit
    // pending, so the Yes that follows still has 3500 to store.
    prompt.Answer(MsgResult::Cancel);
    EXPECT_FALSE(PendingEdits::SettleAll());
    prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(PendingEdits::SettleAll());
    EXPECT_EQ(Components[1].P[1], 3500);
    EXPECT_FALSE(window->ChangeFlag());
    EXPECT_TRUE(window->close());
}

TEST_F(ComponentsWindowTest, TheListsQuestionBeforeAnotherComponentIsShown) {
    ui()->txtParam_1->setText("650");
    // Cancel has another meaning here than on closing: the edit is dropped and the clicked
    // component is shown, whereas closing stops and keeps the edit.
    prompt.Answer(MsgResult::Cancel);
    clickRow("Front Coil Spring");
    EXPECT_EQ(prompt.messages.back().title, "Save Component Change");
    EXPECT_EQ(ui()->txtComponentName->text(), "Front Coil Spring");
    EXPECT_EQ(ui()->cboComponentType->currentText(), "Spring");
    EXPECT_TRUE(ui()->optType_1->isChecked()) << "\"Compression\"";
    // The stored 600 was never touched; the 650 existed only in the box, which now belongs to
    // another component.
    EXPECT_EQ(Components[1].P[0], 600) << "Cancel drops the edit";
    EXPECT_FALSE(window->ChangeFlag());
    EXPECT_FALSE(ui()->cmdApply->isEnabled());
}

}  // namespace
