// The project information window on a model saved from the template.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/gui/WindowRegistry.h"
#include "editors/vehicle/ProjectInfo.h"
#include "editors/vehicle/gui/frmAddComment.h"
#include "editors/vehicle/gui/frmCover2.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"

namespace {

// Opens the window directly, without a main window. The window reads the header, units, axis
// matrix and log book of the model when it opens, so a test sets those globals before calling
// OpenWindow.
class ProjectInfoWindowTest : public VehicleWindowTest {
protected:
    // The caller owns the window, so its fields can still be read after a button has closed it.
    std::unique_ptr<frmCover2> OpenWindow() {
        auto w = std::make_unique<frmCover2>();
        w->show();
        WindowTest::Settle();
        return w;
    }
    // A cell that was never filled has no item and reads as empty text.
    static QString Cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
    // Types into a log cell through its editor, as the user does.
    static void TypeIntoLog(frmCover2& w, int row, int column, const QString& text) {
        // Making the cell current brings up the editor of its column, and the column decides which
        // of the three line edits that is.
        w.grdLogBook->setCurrentCell(row, column);
        QLineEdit* editor = column == 0 ? w.txtLogDate : column == 1 ? w.txtLogEngineer : w.txtLogComment;
        // With the old text selected, the first key replaces it. An empty text would send no key
        // at all, so emptying a cell needs Delete.
        editor->selectAll();
        if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
        else QTest::keyClicks(editor, text);
    }
};

// Each stored value is one the window cannot match: a date that is no date becomes today, an
// unlisted suspension type is shown as it is, a position in the wrong case counts as rear, and an
// unlisted unit leaves its list without a selection.
TEST_F(ProjectInfoWindowTest, OpensOnTheStoredHeaderWithTheEdgeCasesOfItsFields) {
    ProjectHeader.StartDate = "soon";
    ProjectHeader.SuspensionTypeName = "Home-Made Link";
    ProjectHeader.PositionText = "front suspension";  // not exactly "Front Suspension"
    ProjectHeader.EngineerName = "Ann";
    ModelUnits.ForceLabel = "daN";  // in no list
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), "Project Information");
    EXPECT_EQ(w->tabProjectInfo->currentIndex(), 0);
    EXPECT_EQ(w->txtDate->text().toStdString(), ProjectInfo::Today());
    EXPECT_EQ(w->cboSuspensionType->currentText(), "Home-Made Link");
    EXPECT_TRUE(w->optSusType[1]->isChecked());
    EXPECT_EQ(w->txtEngineerName->text(), "Ann");
    EXPECT_EQ(w->lblStabarOnOff->text(), "OFF");
    EXPECT_EQ(w->lblCoordinates->text(), "Kinevra");
    EXPECT_EQ(w->cmbForce->currentIndex(), -1);
    EXPECT_EQ(w->cmbDistance->currentText(), "mm");
    EXPECT_TRUE(w->cmbForce->isEnabled()) << "not the default template";
    EXPECT_TRUE(w->cmdApply->isEnabled()) << "the preset chosen while loading counts as a click";

    // OK writes the repaired values back, so the header changes although nothing was typed. The
    // unselected force list writes nothing, which keeps "daN".
    w->cmdOK_Click();
    WindowTest::Settle();
    EXPECT_EQ(ProjectHeader.StartDate, ProjectInfo::Today());
    EXPECT_EQ(ProjectHeader.SuspensionTypeName, "Home-Made Link");
    EXPECT_EQ(ProjectHeader.PositionText, "Rear Suspension");
    EXPECT_EQ(SuspensionPosition, kRear);
    EXPECT_EQ(ModelUnits.ForceLabel, "daN") << "a unit not in its list is kept";
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm");
    EXPECT_TRUE(ModelChanged);
}

TEST_F(ProjectInfoWindowTest, TheStatusCaptionsShowWhole) {
    auto w = OpenWindow();
    for (const char* caption : {"Stabilizer Bar:", "Model Force Units:", "Model Distance Units:", "Model Angle Units:",
                                "Model Coordinates:"}) {
        SCOPED_TRACE(caption);
        QLabel* found = nullptr;
        // The labels are found by their caption, as they are not reached by name here; the width
        // is then compared with what the text takes in the label's own font.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == caption) found = l;
        ASSERT_NE(found, nullptr);
        EXPECT_GE(found->width(), found->fontMetrics().horizontalAdvance(caption));
    }
}

TEST_F(ProjectInfoWindowTest, TheModelIsMarkedChangedOnlyWhenClosedAfterAnApply) {
    auto w = OpenWindow();
    w->txtCompanyName->setText("Works");
    // Cancel drops the typed name: neither the header nor the changed mark is touched.
    w->cmdCancel_Click();
    WindowTest::Settle();
    EXPECT_FALSE(ModelChanged);
    EXPECT_EQ(ProjectHeader.CompanyName, "");

    auto again = OpenWindow();
    again->txtCompanyName->setText("Works");
    again->cmdApply_Click();
    EXPECT_FALSE(again->cmdApply->isEnabled());
    EXPECT_FALSE(ModelChanged) << "not before the window closes";
    EXPECT_EQ(ProjectHeader.CompanyName, "Works");
    // The key makes the text "WorksX". Esc goes back to what Apply stored, not to the empty name
    // the window opened with.
    QTest::keyClicks(again->txtCompanyName, "X");
    QTest::keyClick(again->txtCompanyName, Qt::Key_Escape);
    EXPECT_EQ(again->txtCompanyName->text(), "Works") << "Esc puts the stored name back";
    again->close();
    EXPECT_TRUE(ModelChanged);
}

TEST_F(ProjectInfoWindowTest, DefaultTemplateDisablesTheUnitListsAndTheAxisPage) {
    // The fixture left its own saved copy open; opening the template itself is what makes the
    // model the default one.
    Open(TemplatePath());
    auto w = OpenWindow();
    for (QComboBox* c : {w->cmbForce, w->cmbDistance, w->cmbAngle}) EXPECT_FALSE(c->isEnabled());
    for (QLineEdit* b : w->txtCooridnate) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w->optCoordinateSys[3]->isEnabled());
    w->cmdApply_Click();
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm") << "Apply still stores the lists' units";
    EXPECT_EQ(AxisLetters::CoordinateSystemName(AxisMatrix), "Kinevra");
}

TEST_F(ProjectInfoWindowTest, ThePictureFileIsTakenAsABareNameAtOnce) {
    auto w = OpenWindow();
    // Replaces the file dialog. The folder part of the answer is dropped, so
    // /some/where/else/axle.jpg is stored as axle.jpg.
    w->chooseFile = [] { return QString("/some/where/else/axle.jpg"); };
    w->cmdFileOpen_Click();
    EXPECT_EQ(ProjectHeader.PictureFile, "axle.jpg");
    EXPECT_EQ(w->txtPictureFileName->text(), "axle.jpg");
    EXPECT_TRUE(ModelChanged);
    w->cmdCancel_Click();
    EXPECT_EQ(ProjectHeader.PictureFile, "axle.jpg") << "Cancel does not undo it";
}

// Grid rows count from 0 and log entries from 1. Emptying all three cells of row 1 removes the
// second entry on Apply, so the third one, grid row 2, becomes LogBook[2]. Digits stay text: "007"
// keeps its zeros.
TEST_F(ProjectInfoWindowTest, LogBookKeepsTextsAsTypedAndDropsEmptiedRows) {
    LogBook.Append({"01/01/2026", "Ann", "first"});
    LogBook.Append({"01/02/2026", "Bob", "second"});
    LogBook.Append({"01/03/2026", "Cy", "third"});
    auto w = OpenWindow();
    QTableWidget* g = w->grdLogBook;
    ASSERT_EQ(g->rowCount(), 3);
    for (int c = 0; c < 3; ++c) TypeIntoLog(*w, 1, c, "");
    TypeIntoLog(*w, 2, 2, "42");
    TypeIntoLog(*w, 2, 1, "007");
    EXPECT_EQ(Cell(g, 2, 2), "42");
    w->cmdApply_Click();
    ASSERT_EQ(LogBook.Count(), 2);
    EXPECT_EQ(LogBook[1].Comment, "first");
    EXPECT_EQ(LogBook[2].Comment, "42");
    EXPECT_EQ(LogBook[2].Engineer, "007");
}

// An empty log still shows one blank row. The first click fills that row instead of adding
// another; the second click finds it filled and appends.
TEST_F(ProjectInfoWindowTest, AddCommentFillsTheSingleEmptyRowWithTodayAndTheTypedEngineer) {
    auto w = OpenWindow();
    ASSERT_EQ(w->grdLogBook->rowCount(), 1);
    w->txtEngineerName->setText("Dee");
    // The log page must be in front, since an editor on a hidden page would not count as visible.
    w->tabProjectInfo->setCurrentIndex(1);
    w->cmdAddComment_Click();
    ASSERT_EQ(w->grdLogBook->rowCount(), 1);
    EXPECT_EQ(Cell(w->grdLogBook, 0, 0).toStdString(), ProjectInfo::Today());
    EXPECT_EQ(Cell(w->grdLogBook, 0, 1), "Dee");
    EXPECT_EQ(w->grdLogBook->currentColumn(), 2);
    EXPECT_TRUE(w->txtLogComment->isVisible()) << "the comment editor opens on the new row";
    QTest::keyClicks(w->txtLogComment, "3.14159");
    w->cmdAddComment_Click();
    EXPECT_EQ(w->grdLogBook->rowCount(), 2);
    // The second row has no comment, but its date and engineer are filled, so it is not an empty
    // row and is stored too.
    w->cmdApply_Click();
    ASSERT_EQ(LogBook.Count(), 2);
    EXPECT_EQ(LogBook[1].Comment, "3.14159");

    // The comment dialog writes into the same grid.
    frmAddComment dialog;
    EXPECT_EQ(dialog.txtEngineerName->text(), "Dee");
    dialog.txtComment->setPlainText("from the dialog");
    // The window was made by hand and is unknown to the registry, so it is entered under its name
    // for the dialog to find. It is taken out again afterwards, before the test destroys it.
    WindowRegistry::Loaded(w.get(), "frmCover2", [] {});
    dialog.cmdOK_Click();
    WindowRegistry::Unloaded(w.get());
    EXPECT_EQ(w->grdLogBook->rowCount(), 3);
    EXPECT_EQ(Cell(w->grdLogBook, 2, 2), "from the dialog");
}

TEST_F(ProjectInfoWindowTest, AnAllZeroMatrixOpensUnderTheFirstPresetAndBecomesTheSystemsOwn) {
    // Preset 0 fills the matrix with zeros, which stands for no coordinate system.
    AxisLetters::WritePreset(AxisMatrix, 0);
    auto w = OpenWindow();
    // The label keeps the state found at opening, while the page that loads after it already
    // writes the first preset into the matrix. That is why the label and the matrix disagree here.
    EXPECT_EQ(w->lblCoordinates->text(), "N/A") << "the status comes before the page";
    EXPECT_TRUE(w->optCoordinateSys[1]->isChecked());
    EXPECT_EQ(AxisLetters::CoordinateSystemName(AxisMatrix), "Kinevra");
    EXPECT_EQ(w->txtCooridnate[3]->text(), "X");
    EXPECT_EQ(w->txtCooridnate[5]->text(), "Y");
    EXPECT_EQ(w->txtCooridnate[4]->text(), "Z");
    EXPECT_FALSE(w->txtCooridnate[0]->isEnabled());
    // Replacing the zero matrix on opening is not counted as a change by the user.
    EXPECT_FALSE(ModelChanged);
}

TEST_F(ProjectInfoWindowTest, TypingALetterUnderTheVantiroPresetCompletesTheSetAndApplyStoresIt) {
    auto w = OpenWindow();
    w->tabProjectInfo->setCurrentIndex(2);
    w->optCoordinateSys[3]->click();
    EXPECT_TRUE(ModelChanged) << "a preset is written at once";
    EXPECT_EQ(AxisLetters::CoordinateSystemName(AxisMatrix), "Custom");
    ASSERT_TRUE(w->txtCooridnate[3]->isEnabled());
    EXPECT_EQ(w->txtCooridnate[0]->text(), "X");
    QLineEdit* box = w->txtCooridnate[3];
    box->setFocus();
    // A letter can stand in one box only, so X leaves box 0 when it is typed into box 3, and the
    // other letters are placed to match.
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->text(), "X");
    EXPECT_EQ(w->txtCooridnate[0]->text(), "");
    EXPECT_EQ(w->txtCooridnate[5]->text(), "Y");
    // The ends are listed for X, Y and Z in turn: X at box 3, Y at box 5 and Z at box 4, the same
    // places as under the first preset.
    EXPECT_EQ(w->fraCooridnate->LineEnds(), (std::array<int, 3>{3, 5, 4}));
    // The replacement letter is only a label for the Y axis. The matrix is still recognised as
    // "Kinevra" after Apply, while the label reads "W".
    w->txtYReletter->setText("W");
    w->cmdApply_Click();
    EXPECT_EQ(AxisLetters::CoordinateSystemName(AxisMatrix), "Kinevra");
    EXPECT_EQ(AxisLabels[2], "W");
    WindowTest::Shot(w.get(), "frmCover2-coordinates");
    w->tabProjectInfo->setCurrentIndex(0);
    WindowTest::Shot(w.get(), "frmCover2-general");
    w->tabProjectInfo->setCurrentIndex(1);
    WindowTest::Shot(w.get(), "frmCover2-log");
}

}  // namespace
