/*
 * Checks the window that lists joint loads or point displacements for one load case, along with
 * its copy, export and print commands. The fixture supplies the model and results; each test opens
 * the window, picks a case and a view, and reads the table back cell by cell. Exports go through a
 * dialog callback that returns a prepared path and records how the dialog was set up. The export
 * folder is shared program state: a successful export moves it, and the next dialog starts there.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>

#include "app/gui/FormFactory.h"
#include "results/ResultExports.h"
#include "results/gui/frmLoadDisOutput.h"
#include "results/gui/frmSDFPrintOut.h"
#include "tests/gui_results/ResultWindowsFixture.h"
#include "ui_frmLoadDisOutput.h"

namespace {

class LoadOutputWindowTest : public ResultWindowsTest {
protected:
    // The base set-up comes first; then the export folder is pointed at the test's own folder,
    // which gives the dialogs a known starting place.
    void SetUp() override {
        ResultWindowsTest::SetUp();
        ProgramFolders::ExportDirectory = folder.Dir();
    }
    frmLoadDisOutput* Open() { return qobject_cast<frmLoadDisOutput*>(FormFactory::Show("frmLoadDisOutput")); }
    QTableWidget* grid(frmLoadDisOutput* w) { return w->ui()->grdOutput; }
    // An empty path stands for a cancelled dialog. The callback keeps its own copy of the path and
    // stays in force until the next Answer, and since it writes to this fixture's fields it must
    // not be called after the test has ended.
    void Answer(const std::string& path) {
        clsFileOpenSaveDialog::testAnswer = [this, path](const clsFileOpenSaveDialog& d, long) {
            askedTitle = d.DialogTitle();
            askedFolder = d.InitialDir();
            askedFlags = d.Flags();
            return path.empty() ? std::nullopt : std::optional<std::vector<std::string>>({path});
        };
    }
    // Filled by the callback, so these describe the latest dialog and stay empty or 0 until one
    // has been asked for.
    std::string askedTitle, askedFolder;
    long askedFlags = 0;
};

TEST_F(LoadOutputWindowTest, TheJointLoadsOfTheMiddleCase) {
    frmLoadDisOutput* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Load Output");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->ui()->optLoad->isChecked());
    ASSERT_EQ(w->ui()->cboLoad->count(), 3);
    EXPECT_EQ(w->ui()->cboLoad->currentIndex(), 1);
    // The first two cases are steps the list leaves out, so the case is the list index plus 2 plus
    // 1: index 1 gives case 4.
    EXPECT_EQ(w->SelectedCase(), 4);
    QTableWidget* g = grid(w);
    ASSERT_EQ(g->columnCount(), 11);
    EXPECT_EQ(Head(g, 0), "Joint Name");
    EXPECT_EQ(Head(g, 1), "Local/Global Point");
    EXPECT_EQ(Head(g, 2), "");
    EXPECT_EQ(Head(g, 3), "Fx (N)");
    EXPECT_EQ(Head(g, 8), "Mz (Nmm)");
    // The table has 11 columns, but the last two are for its own use and stay hidden.
    EXPECT_TRUE(g->isColumnHidden(9));
    EXPECT_TRUE(g->isColumnHidden(10));
    EXPECT_EQ(g->columnWidth(0), 166);
    // Four rows for each of three assemblies.
    ASSERT_EQ(g->rowCount(), 12);
    EXPECT_EQ(Cell(g, 0, 0), "UCA Bushing");
    EXPECT_EQ(Cell(g, 0, 1), "Frame Mount");
    EXPECT_EQ(Cell(g, 0, 2), "L");
    // The fixture's loads carry the case number in the thousands: 4,101.0 belongs to case 4, and
    // case 3 shows 3,101.0 in the same cell.
    EXPECT_EQ(Cell(g, 0, 3), "4,101.0");
    EXPECT_EQ(Cell(g, 1, 2), "G");
    EXPECT_EQ(Cell(g, 1, 3), "-4,101.0");
    EXPECT_EQ(Cell(g, 4, 0), "Ball \"Joint\"");
    // An assembly's name shows once for its four rows.
    EXPECT_EQ(g->rowSpan(0, 0), 4);
    EXPECT_EQ(g->rowSpan(4, 0), 4);
    EXPECT_EQ(g->rowSpan(0, 1), 1);
    // The width cannot change, the height can.
    EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
    EXPECT_LT(w->minimumHeight(), w->maximumHeight());
    // Every column is in view: there is nothing to scroll sideways to.
    w->show();
    // The scroll bar's range is worked out when the shown window is laid out, so Settle has to
    // come before it is read.
    Settle();
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    Shot(w, "frmLoadDisOutput_load");
}

TEST_F(LoadOutputWindowTest, DisplacementsKeepTheCaseAndLeaveNoLoadRowsBehind) {
    frmLoadDisOutput* w = Open();
    // The case is changed before the view, to show that switching views keeps case 3 and does not
    // go back to the middle one.
    w->ui()->cboLoad->setCurrentIndex(0);
    w->ui()->optDisplacement->click();
    QTableWidget* g = grid(w);
    EXPECT_EQ(w->SelectedCase(), 3);
    EXPECT_EQ(Head(g, 0), "Body");
    EXPECT_EQ(Head(g, 1), "Point");
    EXPECT_EQ(Head(g, 3), "X (mm)");
    EXPECT_EQ(Head(g, 6), "XX (deg)");
    // Two rows fewer than the loads had, so load rows left behind would show in this count.
    ASSERT_EQ(g->rowCount(), 10);
    EXPECT_EQ(Cell(g, 0, 0), "Ground");
    EXPECT_EQ(Cell(g, 0, 1), "Frame Mount");
    EXPECT_EQ(Cell(g, 0, 3), "90.38");
    EXPECT_EQ(Cell(g, 1, 2), "R");
    // The number of decimals differs by kind of value: 90.38 in the position row, 0.375 for the
    // relative shift and 1.7762 for the angle.
    EXPECT_EQ(Cell(g, 1, 3), "0.375");
    EXPECT_EQ(Cell(g, 1, 6), "1.7762");
    EXPECT_EQ(Cell(g, 9, 1), "Spindle (gnd)");
    // A body's name shows once for its points, a point's name once for its two rows.
    EXPECT_EQ(g->rowSpan(2, 0), 4);
    EXPECT_EQ(g->rowSpan(2, 1), 2);
    Shot(w, "frmLoadDisOutput_displacement");
    w->ui()->optLoad->click();
    EXPECT_EQ(g->rowCount(), 12);
    EXPECT_EQ(Cell(g, 0, 3), "3,101.0");
}

TEST_F(LoadOutputWindowTest, CaseMappingAfterThreeIntermediateSteps) {
    LoadCases.Reset();
    // Blank names mark the steps that are not listed. Of eight cases five remain, the middle one
    // is index 2, and 2 + 3 + 1 gives case 6.
    for (const char* n : {" ", " ", " ", "a", "b", "c", "d", "e"}) LoadCases.Append(n);
    // The results are filled again because they must match the new number of cases.
    ResultsFixtureData::FillResults();
    frmLoadDisOutput* w = Open();
    EXPECT_EQ(w->ui()->cboLoad->count(), 5);
    EXPECT_EQ(w->ui()->cboLoad->currentIndex(), 2);
    EXPECT_EQ(w->SelectedCase(), 6);
    EXPECT_EQ(Cell(grid(w), 0, 3), "6,101.0");
}

TEST_F(LoadOutputWindowTest, NoAssembliesOrOlderResultsShowTheHeadingOnly) {
    Assemblies.Reset();
    ResultsFixtureData::FillResults();
    frmLoadDisOutput* w = Open();
    EXPECT_EQ(grid(w)->rowCount(), 0);
    EXPECT_EQ(Head(grid(w), 0), "Joint Name");
    // A point added after the run: the open window shows nothing of the older run.
    ResultsFixtureData::AddPoint(104, "New", 1, 2, 3);
    // Changing the view fills the table again, and now the results no longer match the points, so
    // no rows may appear.
    w->ui()->optDisplacement->click();
    EXPECT_EQ(grid(w)->rowCount(), 0);
}

TEST_F(LoadOutputWindowTest, CopyPutsTheSelectedBlockOnTheClipboard) {
    frmLoadDisOutput* w = Open();
    QTableWidget* g = grid(w);
    g->setCurrentCell(2, 1);
    w->mnuEditCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "UCA Front");
    g->clearSelection();
    // Rows 0 to 1 and columns 2 to 4. The copied text keeps the thousands commas as shown, with
    // tabs between the cells.
    g->setRangeSelected(QTableWidgetSelectionRange(0, 2, 1, 4), true);
    w->mnuEditCopy_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "L\t4,101.0\t4,102.0\rG\t-4,101.0\t-4,102.0");
    w->grdOutput_MouseDown(2, QPoint(10, 10));
    EXPECT_TRUE(w->mnuEdit()->isVisible());
    EXPECT_EQ(w->mnuEdit()->actions().at(0)->text(), "Copy");
    // The menu is hidden first; otherwise the check after the left button would see the menu
    // opened by the right one.
    w->mnuEdit()->hide();
    w->grdOutput_MouseDown(1, QPoint(10, 10));
    EXPECT_FALSE(w->mnuEdit()->isVisible());
}

TEST_F(LoadOutputWindowTest, ExportsThroughTheSaveDialog) {
    frmLoadDisOutput* w = Open();
    // The folder has to exist beforehand, because an export does not create it.
    std::filesystem::create_directories(folder.Path("out"));
    Answer(folder.Path("out/run1.csv"));
    w->cmdExport_Click();
    EXPECT_EQ(askedTitle, "Save Load File");
    EXPECT_EQ(askedFolder, folder.Dir());
    // Just the bits in the mask are compared, so further flags may be set without failing the
    // test.
    EXPECT_EQ(askedFlags & 0x80006, 0x80006);
    EXPECT_EQ(folder.Read("out/run1.csv"), modFileIO::LoadExportText());
    // The folder of the chosen file is remembered with its closing slash, and the second dialog
    // below must start there.
    EXPECT_EQ(ProgramFolders::ExportDirectory, folder.Path("out/"));

    w->ui()->optDisplacement->click();
    Answer(folder.Path("disp.csv"));
    w->cmdExport_Click();
    EXPECT_EQ(askedTitle, "Save Displacement File");
    EXPECT_EQ(askedFolder, folder.Path("out/"));
    EXPECT_EQ(folder.Read("disp.csv"), modFileIO::DisplacementExportText());
    EXPECT_EQ(ProgramFolders::ExportDirectory, folder.Dir());
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(LoadOutputWindowTest, ACancelledOrFailedExportKeepsTheExportFolder) {
    frmLoadDisOutput* w = Open();
    Answer("");
    w->cmdExport_Click();
    EXPECT_EQ(ProgramFolders::ExportDirectory, folder.Dir());
    EXPECT_TRUE(prompt.messages.empty());
    // The folder "gone" does not exist, so writing fails with one message, and neither the folder
    // nor a file may be left behind.
    Answer(folder.Path("gone/run.csv"));
    w->cmdExport_Click();
    EXPECT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(ProgramFolders::ExportDirectory, folder.Dir());
    EXPECT_EQ(folder.Entries(), 0);
}

TEST_F(LoadOutputWindowTest, PrintPassesTheViewAndTheCase) {
    frmLoadDisOutput* w = Open();
    w->cmdPrint_Click();
    auto* print = qobject_cast<frmSDFPrintOut*>(WindowRegistry::Find("frmSDFPrintOut"));
    ASSERT_NE(print, nullptr);
    // The load view asks for print kind 2 and the displacement view for kind 3.
    EXPECT_EQ(print->PrintType(), 2);
    EXPECT_EQ(print->CurrentCase(), 4);
    EXPECT_EQ(print->windowTitle(), "Load Print Selection");
    w->ui()->optDisplacement->click();
    w->ui()->cboLoad->setCurrentIndex(2);
    w->cmdPrint_Click();
    EXPECT_EQ(WindowRegistry::Find("frmSDFPrintOut"), print);  // brought forward, not reloaded
    EXPECT_EQ(print->PrintType(), 3);
    EXPECT_EQ(print->CurrentCase(), 5);
    // The caption was set when the window first opened and stays, although the kind is now 3.
    EXPECT_EQ(print->windowTitle(), "Load Print Selection");
}

}  // namespace
