// The assembly editor window on the shipped front double wishbone, as a user works in it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <vector>

#include "app/ModelTables.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "editors/components/gui/frmAssembly3.h"
#include "tests/gui_components/ExampleWindowFixture.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "ui_frmAssembly3.h"

namespace {

// Drives the assembly editor through its widgets and click handlers, then checks the boxes, the
// scripted prompt and the global Assemblies table. The base fixture opens a fresh copy of the
// model for a test but leaves Show to the test, so that records can be added before the window is
// built. Most of an edit's life is covered: Add, choosing a component and points, Apply or OK,
// saving, reopening and solving. A symmetric assembly is stored as two records, the second with
// "(SYM)" after its name, and the list shows just the first.
class AssembliesWindowTest : public ExampleWindowTest<frmAssembly3> {
protected:
    // The table is counted from 1, so -1 can't be mistaken for a record. The match is exact, which
    // keeps a name apart from its "(SYM)" twin. Check the result before using it as an index.
    static int FindAssemblyNamed(const std::string& name) {
        for (int i = 1; i <= Assemblies.Count(); ++i)
            if (Assemblies[i].Name == name) return i;
        return -1;
    }
};

TEST_F(AssembliesWindowTest, OpensOnTheFirstAssemblyWithApplyOff) {
    Show();
    EXPECT_EQ(window->windowTitle(), "Assemblies");
    EXPECT_FALSE(ui()->SSTab1->isVisible()) << "the local coordinate page is never shown";
    QTreeWidget* list = ui()->lvwAssemblies;
    ASSERT_EQ(list->topLevelItemCount(), 10) << "twins are not listed";
    EXPECT_EQ(list->topLevelItem(0)->text(0), "UPPER ARM FRONT BUSHING");
    EXPECT_EQ(ui()->txtAssemblyName->text(), "UPPER ARM FRONT BUSHING");
    EXPECT_EQ(ui()->cboComponent->currentText(), "Upper Arm Bushing");
    EXPECT_EQ(ui()->cboFirstPoint->currentText(), "   (UF) UPPER ARM FRONT PIVOT(GND)");
    EXPECT_FALSE(ui()->chkSymmetric->isChecked());
    EXPECT_FALSE(ui()->cmdApply->isEnabled());

    list->setCurrentItem(list->topLevelItem(6));  // "Tie Rod"
    EXPECT_EQ(ui()->txtAssemblyName->text(), "Tie Rod");
    EXPECT_FALSE(ui()->cmdApply->isEnabled()) << "showing an assembly is no edit";
}

TEST_F(AssembliesWindowTest, MissingEntriesAreMarkedRed) {
    Show();
    window->cmdAddAssembly_Click();
    EXPECT_FALSE(ui()->cmdAddAssembly->isEnabled());
    // One of the required entries is filled, so the checks below can tell marked boxes from an
    // unmarked one.
    Choose(ui()->cboFirstPoint, "   (WC) WHEEL CENTER");
    window->cmdOK_Click();
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, "Entry(s) in red are required");
    EXPECT_EQ(prompt.messages[0].title, "Error");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ui()->txtAssemblyName->styleSheet().contains("255, 0, 0"));
    EXPECT_TRUE(ui()->cboComponent->styleSheet().contains("255, 0, 0"));
    EXPECT_TRUE(ui()->cboSecondPoint->styleSheet().contains("255, 0, 0"));
    EXPECT_TRUE(ui()->cboFirstPoint->styleSheet().isEmpty());
    // Nothing was added by the refused OK: the model still has its 19 records, ten of them listed
    // and nine not.
    EXPECT_EQ(Assemblies.Count(), 19);
}

TEST_F(AssembliesWindowTest, TheRackRuleAndABumpStopsFourthPoint) {
    // Created before Show, so that the window finds the bump stop in the table when it is built.
    modCreateDelete::CreateCompStatement("BUMPER", 10, 500, 15, 0, 9999, 20, kKeep, kCompBumpStop, 1, kKeep);
    Show();
    window->cmdAddAssembly_Click();
    Choose(ui()->cboComponent, "RACK");
    EXPECT_EQ(ui()->cboThirdPoint->currentText(), "   (IT) INNER TIE ROD END");
    // The rack's third point is the rule's and its fourth is unused: both boxes stay disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{ui()->cboThirdPoint, ui()->fraThirdPoint, ui()->cboFourthPoint,
                                                      ui()->fraFourthPoint})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Applied, the rack on the centre line gets no twin, and the message names its points.
    QTest::keyClicks(ui()->txtAssemblyName, "SECOND RACK");
    Choose(ui()->cboFirstPoint, "   (RC) RACK CENTER(GND)");
    Choose(ui()->cboSecondPoint, "   (RC) RACK CENTER");
    QTest::mouseClick(ui()->cmdApply, Qt::LeftButton);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    // Compares the text up to the line that starts with "A twin"; the wording from there on is
    // left open.
    EXPECT_EQ(prompt.Last().substr(0, prompt.Last().find("\r\nA twin")),
              "The assembly SECOND RACK is kept non-symmetric, without a \"(SYM)\" twin:\r\n"
              "- the mirror of its First Point RACK CENTER(GND) does not exist\r\n"
              "- the mirror of its Second Point RACK CENTER does not exist");
    prompt.Clear();
    // Add follows straight on from the rack, so the third point box, disabled for the rack, has to
    // come back for the bump stop while the fourth stays off.
    window->cmdAddAssembly_Click();
    Choose(ui()->cboComponent, "BUMPER");
    EXPECT_FALSE(ui()->cboFourthPoint->isEnabled());
    EXPECT_FALSE(ui()->fraFourthPoint->isEnabled());
    EXPECT_TRUE(ui()->cboThirdPoint->isEnabled());
}

// Walking the component list with the keyboard past "RACK": the rack's third point goes with it.
TEST_F(AssembliesWindowTest, WalkingPastTheRackLeavesNoInnerTieRodEnd) {
    Show();
    window->cmdAddAssembly_Click();
    QComboBox* box = ui()->cboComponent;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    int rack = -1;
    // The step limit ends the walk when "RACK" is not in the list; the assertion below then
    // reports it instead of the loop running on.
    for (int step = 0; step < box->count() && box->currentText() != "RACK"; ++step) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), "RACK");
    rack = box->currentIndex();
    EXPECT_EQ(ui()->cboThirdPoint->currentText(), "   (IT) INNER TIE ROD END");
    // Leaves the rack by one key press in whichever direction there is an entry: Down normally, Up
    // when the rack is the last one.
    QTest::keyClick(box, rack + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_NE(box->currentText(), "RACK");
    EXPECT_EQ(ui()->cboThirdPoint->currentIndex(), -1) << ui()->cboThirdPoint->currentText().toStdString();

    ui()->txtAssemblyName->setText("EXTRA");
    Choose(ui()->cboFirstPoint, "   (WC) WHEEL CENTER");
    Choose(ui()->cboSecondPoint, "   (ST) SPRING TOP");
    ASSERT_TRUE(window->cmdApply_Click()) << prompt.All();
    // The empty box must also reach the record: a third point left over from the rack would be
    // stored here as a reference other than 0.
    EXPECT_EQ(Assemblies[FindAssemblyNamed("EXTRA")].Reference1, 0);
}

TEST_F(AssembliesWindowTest, ASpringWithItsTwinAppliedSavedAndReopenedActsOnBothSides) {
    Show();
    window->cmdAddAssembly_Click();
    ui()->txtAssemblyName->setText("HELPER SPRING");
    Choose(ui()->cboComponent, "Front Coil Spring");
    Choose(ui()->cboFirstPoint, "   (ST) SPRING TOP");
    Choose(ui()->cboSecondPoint, "   (SB) SPRING BOTTOM");
    // The box works in reverse: unchecked means symmetric, so Apply will make a twin as well.
    EXPECT_FALSE(ui()->chkSymmetric->isChecked());
    EXPECT_TRUE(ui()->cmdApply->isEnabled());
    WindowTest::Shot(window.get(), "frmAssembly3-new-spring");
    ASSERT_TRUE(window->cmdApply_Click()) << prompt.All();
    EXPECT_TRUE(ModelChanged);
    EXPECT_FALSE(ui()->cmdApply->isEnabled());
    EXPECT_EQ(ui()->lvwAssemblies->currentItem()->text(0), "HELPER SPRING");

    Save();
    // The window goes, and its events are handled, before Open reads the tables again underneath
    // it.
    window.reset();
    WindowTest::Settle();
    Open();
    const int primary = FindAssemblyNamed("HELPER SPRING");
    ASSERT_GT(primary, 0);
    // The twin is stored directly after its primary, and the force comparison below relies on that
    // by using primary + 1.
    ASSERT_EQ(FindAssemblyNamed("HELPER SPRING(SYM)"), primary + 1);
    const AssemblyRecord &a = Assemblies[primary], &twin = Assemblies[primary + 1];
    EXPECT_EQ(a.Show, 1);
    EXPECT_EQ(twin.Show, 0);
    EXPECT_EQ(twin.Component, a.Component);
    EXPECT_EQ(twin.Position, -605);
    EXPECT_EQ(twin.Connection, 4204);

    // This flag is shared with the solver, so it is cleared before the run rather than trusted to
    // be false.
    StopSolution = false;
    modRun::RunHooks run;
    ASSERT_EQ(modRun::SolveModel(run), modRun::RunOutcome::Completed) << prompt.All();
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        const double left = CaseAssemblyForces(c, primary, 1, 1), right = CaseAssemblyForces(c, primary + 1, 1, 1);
        // Keeps the comparison below from passing on two springs that carry nothing, since 0
        // equals 0.
        EXPECT_GT(std::fabs(left), 100) << LoadCases[c];
        // The tolerance grows with the load: for a force of 5000 the two sides may differ by
        // 0.005.
        EXPECT_NEAR(left, right, 1e-6 * std::fabs(left)) << LoadCases[c];
    }
}

// A user who picks points by their place in the list: the four point boxes hold the same list,
// the restricted one of a symmetric assembly, whichever assembly was shown before, and after
// Add every box does, the ones that were empty too.
TEST_F(AssembliesWindowTest, EveryPointBoxListsTheSamePointsEachTime) {
    Show();
    QComboBox* points[4] = {ui()->cboFirstPoint, ui()->cboSecondPoint, ui()->cboThirdPoint, ui()->cboFourthPoint};
    // Captures by reference and counts afresh at each call, so the same lambda serves after every
    // change of selection.
    const auto counts = [&] {
        std::vector<int> n;
        for (QComboBox* b : points) n.push_back(b->count());
        return n;
    };
    const std::vector<int> first = counts();
    // Comparing with four copies of the first count requires all four to be equal, and a failure
    // prints the whole set.
    EXPECT_EQ(first, std::vector<int>(4, first[0]));
    QTreeWidget* list = ui()->lvwAssemblies;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        list->setCurrentItem(list->topLevelItem(i));
        const std::vector<int> n = counts();
        EXPECT_EQ(n, std::vector<int>(4, n[0])) << list->topLevelItem(i)->text(0).toStdString();
    }
    window->cmdAddAssembly_Click();
    EXPECT_EQ(counts(), std::vector<int>(4, first[0]));
    ui()->chkSymmetric->click();  // Non-Symmetric: every box the full list
    const std::vector<int> full = counts();
    // A symmetric assembly is offered fewer points than a non-symmetric one, so the full list has
    // to be strictly longer. Equal counts would mean that the restriction was not applied at
    // opening.
    EXPECT_GT(full[0], first[0]);
    EXPECT_EQ(full, std::vector<int>(4, full[0]));
}

TEST_F(AssembliesWindowTest, ClosingAsksAboutEditsAndCancelDropsThem) {
    Show();
    EXPECT_TRUE(window->close()) << "nothing edited: no question";
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // Show builds a new window in place of the closed one, so each part of this test starts
    // without pending edits.
    Show();
    ui()->txtAssemblyName->setText("UPPER FRONT");
    // The first answer keeps the window and the typed name, so the second close asks about the
    // same edit and Yes can store it.
    prompt.Answer(MsgResult::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(prompt.Saw("Would you like to save changes made?"));
    prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(Assemblies[1].Name, "UPPER FRONT");
    // Renaming the primary renames its twin too; otherwise the pair would no longer match by name.
    EXPECT_EQ(Assemblies[2].Name, "UPPER FRONT(SYM)");

    Show();
    ui()->txtAssemblyName->setText("DROPPED");
    prompt.Clear();
    window->cmdCancel_Click();
    EXPECT_TRUE(prompt.messages.empty()) << "Cancel drops the entries without a question";
    EXPECT_EQ(Assemblies[1].Name, "UPPER FRONT");
}

}  // namespace
