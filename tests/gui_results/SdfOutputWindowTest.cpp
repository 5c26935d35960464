/*
 * Checks what the SDF output window lists and shows for a load case, and which windows it opens
 * from there. The list leaves out the cases with a blank name, so a list position has to be turned
 * into a case number before values are looked up. The rows come from the selection flags of the
 * current run type, taken in display order. Run type, flags and load cases are shared globals:
 * most tests change them first and then open a window on them, closing and settling before the
 * next one.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>

#include "app/gui/FormFactory.h"
#include "app/SdfTables.h"
#include "app/modMCS.h"
#include "results/gui/frmSDFOutPut.h"
#include "results/gui/frmSDFPrintOut.h"
#include "tests/gui_results/ResultWindowsFixture.h"
#include "ui_frmSDFOutPut.h"

namespace {

class SdfOutputWindowTest : public ResultWindowsTest {
protected:
    frmSDFOutPut* Open() { return qobject_cast<frmSDFOutPut*>(FormFactory::Show("frmSDFOutPut")); }
    QTableWidget* grid(frmSDFOutPut* w) { return w->ui()->hflexgridSDF; }
};

TEST_F(SdfOutputWindowTest, TheMiddleReportedCaseShowsItsSelectedSdfs) {
    frmSDFOutPut* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "SDF Output");
    QComboBox* list = w->ui()->cboPosition;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "Jounce 10.0 mm");
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(w->UnreportedCaseCount(), 2);
    // Case number is list index plus unreported cases plus one: 1 + 2 + 1 = 4.
    EXPECT_EQ(w->SelectedCase(), 4);
    // The names' column holds the longest SDF name in the grid's font.
    int longest = 0;
    for (int n = 1; n <= kSdfCount; ++n)
        longest = std::max(longest, grid(w)->fontMetrics().horizontalAdvance(ToQt(SdfNames[n])));
    EXPECT_GT(grid(w)->columnWidth(0), longest);
    QTableWidget* g = grid(w);
    ASSERT_EQ(g->columnCount(), 6);
    const char* heads[] = {"SDF", "Left", "Right", "Average", "Comment", "Units"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(Head(g, c), heads[c]);
    ASSERT_EQ(g->rowCount(), 12);
    EXPECT_EQ(Cell(g, 0, 0), SdfNames[55]);
    EXPECT_EQ(Cell(g, 0, 1), modMCS::FormatValue(SdfValues(4, 55, 1)));
    // The third index of SdfValues runs left, average, right, while the columns run left, right,
    // average; hence 3 before 2 here.
    EXPECT_EQ(Cell(g, 0, 2), modMCS::FormatValue(SdfValues(4, 55, 3)));
    EXPECT_EQ(Cell(g, 0, 3), modMCS::FormatValue(SdfValues(4, 55, 2)));
    EXPECT_EQ(Cell(g, 0, 4), "Over");
    EXPECT_EQ(Cell(g, 1, 5), "deg");
    EXPECT_EQ(g->item(0, 1)->textAlignment(), Qt::AlignCenter);
    EXPECT_GE(g->columnWidth(0), 200);  // at least its design width
    EXPECT_EQ(g->columnWidth(4), 66);
    // An SDF without comment shows its comment cell in the button face colour; a case whose
    // comment is there does not keep the colour.
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(g->item(1, 4)->background().color(), face);
    EXPECT_NE(g->item(0, 4)->background().color(), face);
    EXPECT_FALSE(w->ui()->optPosition_0->isVisibleTo(w));
    Shot(w, "frmSDFOutPut");
    // Another list entry refills the same grid, so the pointer g stays good. Index 0 stands for
    // case 3.
    list->setCurrentIndex(0);
    EXPECT_EQ(Cell(g, 0, 1), modMCS::FormatValue(SdfValues(3, 55, 1)));
}

TEST_F(SdfOutputWindowTest, RowsFollowTheRunTypeAndTheSelectionAtEveryChangeOfCase) {
    const struct {
        const char* runType;
        // The row count expected in the grid. A firstRow of 0 marks a run type without selected
        // SDFs, where a single empty row remains.
        int rows;
        int firstRow;
    } cases[] = {{"Roll", 5, 20}, {"Custom", 12, 1}, {"UserDefined", 12, 1}, {"LatForceOpp", 1, 0}};
    for (const auto& c : cases) {
        CurrentRunType = c.runType;
        frmSDFOutPut* w = Open();
        ASSERT_EQ(grid(w)->rowCount(), c.rows) << c.runType;
        if (c.firstRow) EXPECT_EQ(Cell(grid(w), 0, 0), SdfNames[SdfDisplayOrder[c.firstRow]]) << c.runType;
        else EXPECT_EQ(Cell(grid(w), 0, 0), "") << c.runType;  // the header row and one empty row
        // Closed so that the next round opens a window under its own run type.
        WindowRegistry::CloseAll();
        Settle();
    }
    CurrentRunType = "Ride";
    frmSDFOutPut* w = Open();
    // A flag changed while the window is open is not seen at once: the grid holds 12 rows until
    // another case is picked, and then has 13.
    SdfRunTypeFlags[kGroupRide][40] = 1;
    EXPECT_EQ(grid(w)->rowCount(), 12);
    w->ui()->cboPosition->setCurrentIndex(2);
    EXPECT_EQ(grid(w)->rowCount(), 13);
}

TEST_F(SdfOutputWindowTest, ListPositionsAndTheCaseTheyStandFor) {
    const struct {
        std::vector<const char*> names;
        // The window starts on the middle entry, the count halved and rounded down: 5 and 4
        // entries both give index 2, and 1 gives 0.
        int selected;
        // Blank names before the entry push the case number up: index 2 after two blanks is case 2
        // + 2 + 1 = 5.
        int loadCase;
    } cases[] = {
        {{"a", "b", "c", "d", "e"}, 2, 3},
        {{"a", "b", "c", "d"}, 2, 3},
        {{"a"}, 0, 1},
        {{" ", " ", "a", "b", "c", "d", "e"}, 2, 5},
    };
    for (const auto& c : cases) {
        LoadCases.Reset();
        for (const char* n : c.names) LoadCases.Append(n);
        // The results are filled again after the case list has changed and before the window reads
        // them.
        ResultsFixtureData::FillResults();
        frmSDFOutPut* w = Open();
        EXPECT_EQ(w->ui()->cboPosition->currentIndex(), c.selected);
        EXPECT_EQ(w->SelectedCase(), c.loadCase);
        EXPECT_EQ(Cell(grid(w), 0, 3), modMCS::FormatValue(SdfValues(c.loadCase, 55, 2)));
        WindowRegistry::CloseAll();
        Settle();
    }
}

TEST_F(SdfOutputWindowTest, ResultsOfAnOlderRunAreNotShown) {
    // A reopened window after a reload: the new model's cases, no values of the old run.
    ModelSolved = false;
    frmSDFOutPut* w = Open();
    EXPECT_EQ(w->ui()->cboPosition->count(), 3);
    EXPECT_EQ(grid(w)->rowCount(), 1);
    EXPECT_EQ(Cell(grid(w), 0, 0), "");
    WindowRegistry::CloseAll();
    Settle();
    // A model whose cases are all intermediate steps lists nothing and shows an empty table.
    ModelSolved = true;
    // A single blank as the name is what marks a case as an intermediate step.
    for (int c = 1; c <= LoadCases.Count(); ++c) LoadCases[c] = " ";
    w = Open();
    EXPECT_EQ(w->ui()->cboPosition->count(), 0);
    EXPECT_EQ(grid(w)->rowCount(), 1);
    EXPECT_EQ(Head(grid(w), 0), "SDF");
}

TEST_F(SdfOutputWindowTest, HiddenPositionButtonsShowSdfsByNumber) {
    frmSDFOutPut* w = Open();
    EXPECT_EQ(w->ui()->optPosition_0->text(), "Rebound");
    w->optPosition_Click(2);
    // This path shows all 85 SDFs by number, ignoring both the selection and the display order, so
    // row 0 is SDF 1 and not SDF 55.
    ASSERT_EQ(grid(w)->rowCount(), 85);
    EXPECT_EQ(Cell(grid(w), 0, 0), SdfNames[1]);
    EXPECT_EQ(Cell(grid(w), 84, 0), SdfNames[85]);
    EXPECT_EQ(Cell(grid(w), 0, 3), modMCS::FormatValue(SdfValues(5, 1, 2)));
}

TEST_F(SdfOutputWindowTest, PrintAndExportOpenTheirWindows) {
    frmSDFOutPut* w = Open();
    w->ui()->cboPosition->setCurrentIndex(2);
    w->cmdPrintData_Click();
    auto* print = qobject_cast<frmSDFPrintOut*>(WindowRegistry::Find("frmSDFPrintOut"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->PrintType(), 1);
    // The print window receives the case number, not the list index: 2 + 2 + 1 = 5.
    EXPECT_EQ(print->CurrentCase(), 5);
    EXPECT_EQ(print->windowTitle(), "SDF Print Selection");
    w->cmdExport_Click();
    EXPECT_TRUE(FormFactory::IsOpen("frmSDFExport"));
}

}  // namespace
