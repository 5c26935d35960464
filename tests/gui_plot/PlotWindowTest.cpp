/*
 * Drives the SDF plot window through its lists, option buttons, menus and check boxes, and
 * compares what the chart and the value table then hold with the result tables. A test sets up the
 * globals and stored defaults first, because the window reads them while it opens; OpenPlot
 * returns null when no window comes up. File dialogs are answered in advance through AnswerFile,
 * the dialogs list records those shown, and prompt collects the messages. Cross plots are tested
 * as a round trip: the window saves its own plot and loads that file back as a further data set.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include "util/INI.h"
#include "app/modMCS.h"
#include "results/PlotDefaults.h"
#include "results/PlotDrawing.h"
#include "tests/gui_plot/PlotWindowFixture.h"
#include "ui_frmPlot.h"

namespace {

// Must run before OpenPlot, since the stored names decide which list entries the window opens on.
// KeySave takes the value first, then the section and the key.
void StoreRideDefaults(const std::string& x, const std::string& y) {
    INI ini;
    ini.KeySave(x, "PlotDefaults", "RideX");
    ini.KeySave(y, "PlotDefaults", "RideY");
}

// The chart's points of a set against the result tables of the chosen wheel.
void ExpectSetIsResults(const ChartSettings& chart, int set, int xSdf, int ySdf, int slot,
                        const std::vector<int>& cases) {
    const auto& pts = chart.Points(set);
    // ASSERT_EQ in a helper returns from the helper alone, not from the calling test. Here it
    // keeps the loop from indexing past the end of pts.
    ASSERT_EQ(pts.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {
        const double x = SdfValues(cases[k], xSdf, slot), y = SdfValues(cases[k], ySdf, slot);
        // A zero at the first or last case is treated as a point without a value. With three
        // cases, x = 0 and y = 1.5 at k = 0 must give Y 0 and Mark 1, while the same pair at k = 1
        // must keep Y 1.5 and Mark 0.
        const bool end = k == 0 || k + 1 == cases.size();
        // The table values are doubles, so they are narrowed to float before the comparison in
        // single precision.
        EXPECT_FLOAT_EQ(pts[k].X, static_cast<float>(x)) << "case " << k;
        if (end && (x == 0 || y == 0)) {
            EXPECT_EQ(pts[k].Mark, 1);
            EXPECT_EQ(pts[k].Y, 0);
        } else {
            EXPECT_FLOAT_EQ(pts[k].Y, static_cast<float>(y)) << "case " << k;
            EXPECT_EQ(pts[k].Mark, 0);
        }
    }
}

TEST_F(PlotWindowTest, CamberAgainstTravelOfEachWheel) {
    // Both names are entries of the axis lists, so the window must open with them selected and
    // drawn.
    StoreRideDefaults("Wheel Bounce Travel", "Camber");
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->windowTitle().toStdString(), "Plot SDFs");
    EXPECT_EQ(Current(plot->lstXAxis()), "Wheel Bounce Travel");
    EXPECT_EQ(Current(plot->lstYAxis()), "Camber");
    const int travel = SdfNumber("Wheel Bounce Travel"), camber = SdfNumber("Camber");
    const std::vector<int> cases = ReportedCases();
    // Three cases give at least one inner point besides the two ends; with two, the helper would
    // treat each point as an end.
    ASSERT_GE(cases.size(), 3u);
    // Held as a reference for the whole test, so the later checks see the chart after each redraw
    // without fetching it again.
    const ChartSettings& chart = plot->pltSDF()->Settings();
    ASSERT_EQ(chart.NumSets(), 1);
    ExpectSetIsResults(chart, 1, travel, camber, 2, cases);  // opens on the average
    EXPECT_EQ(chart.XAxis.Title, "Wheel Bounce Travel " + SdfUnitText(travel));
    EXPECT_EQ(chart.YAxis.Title, "Camber " + SdfUnitText(camber));
    // Option index and result slot differ: option 0 is the average in slot 2, option 1 is left in
    // slot 1, and option 2 is right in slot 3.
    EXPECT_TRUE(plot->optDataSet(0)->isChecked());
    // The axis lists show every SDF name whole: nothing to scroll sideways to.
    for (QListWidget* list : {plot->lstXAxis(), plot->lstYAxis()}) {
        // The widest text is measured in the list's own font and must fit the viewport, which
        // leaves out the frame and any scroll bar.
        int longest = 0;
        for (int i = 0; i < list->count(); ++i)
            longest = std::max(longest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        EXPECT_GE(list->viewport()->width(), longest);
    }
    Shot(plot, "plot_camber_travel");

    // Left from the menu also chooses the option; Right from the option also checks the menu.
    plot->ui()->mnuLeft->trigger();
    EXPECT_TRUE(plot->optDataSet(1)->isChecked());
    EXPECT_FALSE(plot->ui()->mnuAverage->isChecked());
    ExpectSetIsResults(chart, 1, travel, camber, 1, cases);
    // click() acts as a user would and emits clicked, which setChecked() does not.
    plot->optDataSet(2)->click();
    EXPECT_TRUE(plot->ui()->mnuRight->isChecked());
    EXPECT_FALSE(plot->ui()->mnuLeft->isChecked());
    EXPECT_EQ(plot->DataSet(), 3);
    ExpectSetIsResults(chart, 1, travel, camber, 3, cases);

    // The value table lists the chosen wheel's values, the last case first.
    QTableWidget* grid = plot->ui()->grdSDF;
    ASSERT_EQ(grid->rowCount(), static_cast<int>(cases.size()));
    for (size_t k = 0; k < cases.size(); ++k) {
        // Table rows run against the case order: with five cases, k = 0 is in row 4 and k = 4 in
        // row 0.
        const int row = static_cast<int>(cases.size() - 1 - k);
        EXPECT_EQ(FromQt(grid->item(row, 0)->text()), modMCS::FormatValue(SdfValues(cases[k], travel, 3)));
        EXPECT_EQ(FromQt(grid->item(row, 1)->text()), modMCS::FormatValue(SdfValues(cases[k], camber, 3)));
        EXPECT_EQ(grid->item(row, 1)->textAlignment(), static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
    }
    // PlotDrawing works in units of a fifteenth of a pixel here: 100 pixels go in as 1500, and the
    // column width it returns is divided by 15 to get pixels back.
    const int width = plot->ui()->fraTable->maximumWidth() * 15;
    EXPECT_EQ(plot->ui()->lblTable_1->text().toStdString(),
              PlotDrawing::CenterLabels("Wheel Bounce Travel", SdfUnitText(travel), plot->ui()->lblTable_0->width() * 15));
    // The two leading line breaks are part of the label's text, so the name starts on the third
    // line.
    EXPECT_EQ(plot->ui()->lblTable_0->text().toStdString(), "\n\nCamber\n" + SdfUnitText(camber));
    EXPECT_EQ(grid->columnWidth(0), PlotDrawing::ValueColumnWidth(width, grid->rowCount()) / 15);

    // Copy puts the selected cells on the clipboard, cells by tabs and rows by returns.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    plot->ui()->mnuEditCopy->trigger();
    // Two rows by two columns are expected with a single return between the rows and none after
    // the last.
    const QString expect = grid->item(0, 0)->text() + "\t" + grid->item(0, 1)->text() + "\r" +
                           grid->item(1, 0)->text() + "\t" + grid->item(1, 1)->text();
    EXPECT_EQ(QApplication::clipboard()->text(), expect);

    // A double-click on an entry redraws with it.
    Select(plot->lstYAxis(), "Toe");
    // The handler redraws from the current entry, so the selection has to come first. The X axis
    // and the right wheel stay as they were.
    plot->lstYAxis_DblClick();
    ExpectSetIsResults(chart, 1, travel, SdfNumber("Toe"), 3, cases);
}

// Each axis gets a different kind of unusable default, so one opening shows both results: "0"
// counts as no key and selects row 0, while an unknown name leaves the current row at -1.
TEST_F(PlotWindowTest, DefaultsThatDoNotNameAnEntry) {
    // No key: the first entry. A name the list does not show: no selection, the first drawn.
    StoreRideDefaults("0", "No Such SDF");
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->lstXAxis()->currentRow(), 0);
    EXPECT_EQ(plot->lstYAxis()->currentRow(), -1);
    // The item carries its SDF number as user data, because a row number need not equal an SDF
    // number. The title check takes the number from the X list, so it relies on both lists
    // starting with the same SDF.
    const int first = plot->lstXAxis()->item(0)->data(Qt::UserRole).toInt();
    EXPECT_EQ(plot->pltSDF()->Settings().YAxis.Title, PlotDataStore.SdfNames[first] + " " + PlotDataStore.SdfUnits[first]);
    // The first window has to be gone before the run type changes, so that the next OpenPlot fills
    // its lists anew.
    plot->close();
    Settle();

    // Custom runs read no keys: both lists on their first entry.
    CurrentRunType = "Custom";
    // With the flags cleared and numbers 1 to 3 switched on again, the custom list must hold
    // exactly three entries. SDF numbers start at 1.
    SdfRunTypeFlags[kGroupCustom].Fill(0);
    for (int r = 1; r <= 3; ++r) SdfRunTypeFlags[kGroupCustom][r] = 1;
    plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->lstXAxis()->count(), 3);
    EXPECT_EQ(plot->lstXAxis()->currentRow(), 0);
    EXPECT_EQ(plot->lstYAxis()->currentRow(), 0);
}

TEST_F(PlotWindowTest, CrossPlotsComeFromPlotFilesAndClearingKeepsThem) {
    StoreRideDefaults("Wheel Bounce Travel", "Camber");
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    const std::string saved = folder.Path("design.plt");
    // The answer stays in force until it is replaced, so it serves the save here and also the load
    // further down, which reads the same file back.
    AnswerFile(saved);
    plot->ui()->mnuSaveCrossPlot->trigger();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(dialogs.back().filter, "PLT - Cross Plot Data|*.plt");
    EXPECT_EQ(dialogs.back().type, 1);

    plot->ui()->mnuLoadCrossPlot->trigger();
    ASSERT_EQ(plot->PlotSetCount(), 2);
    EXPECT_EQ(dialogs.back().title, "Load Crossplot File");
    EXPECT_EQ(dialogs.back().filter, "PLT - Ostrel Cross Plot Data|*.plt|*.* - All Files|*.*");
    EXPECT_EQ(dialogs.back().initialDir, folder.Dir());
    const ChartSettings& chart = plot->pltSDF()->Settings();
    ASSERT_EQ(chart.NumSets(), 2);
    // The file was written from the plot on show, so the set loaded from it must match set 1 point
    // by point.
    for (size_t k = 0; k < chart.Points(1).size(); ++k) {
        EXPECT_FLOAT_EQ(chart.Points(2)[k].X, chart.Points(1)[k].X);
        EXPECT_FLOAT_EQ(chart.Points(2)[k].Y, chart.Points(1)[k].Y);
    }
    EXPECT_TRUE(plot->ui()->mnuClearCrossPlots->isEnabled());
    // isVisibleTo asks whether the frame would show if the plot window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(plot->ui()->fraTable->isVisibleTo(plot));  // the chart takes the table's place
    // The table stays filled while hidden, ready for when the cross plots are cleared.
    EXPECT_EQ(plot->ui()->grdSDF->rowCount(), static_cast<int>(ReportedCases().size()));

    plot->ui()->chkLegends->click();
    // Set 1 is named after the model file, a loaded set after its plot file without the folder.
    EXPECT_EQ(chart.Legend(1), CurrentModel.ModelFileName());
    EXPECT_EQ(chart.Legend(2), "design.plt");
    Shot(plot, "plot_cross");

    // Cancelling a later load only cancels.
    AnswerFile("");
    plot->ui()->mnuLoadCrossPlot->trigger();
    Settle();
    ASSERT_EQ(WindowRegistry::Find("frmPlot"), plot);
    // A cancel while the window is opening leaves no window at all; here the flag must stay false
    // and the same window must stay registered.
    EXPECT_FALSE(plot->LoadCancelled());
    EXPECT_EQ(plot->PlotSetCount(), 2);

    // A damaged file is said and adds no data set.
    const std::string damaged = folder.Write("damaged.plt", "2\r\n1,2\r\n");
    AnswerFile(damaged);
    plot->ui()->mnuLoadCrossPlot->trigger();
    EXPECT_TRUE(prompt.Saw("Problem reading file"));
    EXPECT_EQ(plot->PlotSetCount(), 2);

    // Set 1 belongs to the model and survives: the count falls from 2 to 1, the menu item is
    // disabled again and the table returns.
    plot->ui()->mnuClearCrossPlots->trigger();
    EXPECT_EQ(plot->PlotSetCount(), 1);
    EXPECT_EQ(chart.NumSets(), 1);
    EXPECT_FALSE(plot->ui()->mnuClearCrossPlots->isEnabled());
    EXPECT_TRUE(plot->ui()->fraTable->isVisibleTo(plot));
}

TEST_F(PlotWindowTest, TwentyCrossPlotsAreTheLimit) {
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    const std::string saved = folder.Path("one.plt");
    AnswerFile(saved);
    plot->ui()->mnuSaveCrossPlot->trigger();
    // Loading the same file again adds another set each time, so twenty loads on top of the
    // window's own set make 21.
    for (int i = 0; i < 20; ++i) plot->ui()->mnuLoadCrossPlot->trigger();
    ASSERT_EQ(plot->PlotSetCount(), 21);
    // The number of dialogs so far is kept to show that the limit is checked before a file is
    // asked for.
    const size_t shown = dialogs.size();
    prompt.Clear();
    plot->ui()->mnuLoadCrossPlot->trigger();
    EXPECT_EQ(dialogs.size(), shown);  // no dialog
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, "Only 20 cross plots can be load at one time.");
    EXPECT_EQ(prompt.messages[0].title, "Warning");
    EXPECT_EQ(plot->pltSDF()->Settings().NumSets(), 21);
}

TEST_F(PlotWindowTest, WithoutASolvedModelTheWindowStartsFromAPlotFile) {
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    AnswerFile(folder.Path("run.plt"));
    plot->ui()->mnuSaveCrossPlot->trigger();
    // Read before the store is replaced, to compare with the same cell once the file has been
    // loaded back.
    const double first = PlotDataStore.Values(1, 2, 16, 1);
    plot->close();
    Settle();
    // With no solved model and an empty store, the window has to ask for a file while it opens,
    // and later values can come from that file alone.
    ModelSolved = false;
    PlotDataStore = PlotDataStoreType();

    // Cancelled: the window does not open at all.
    AnswerFile("");
    EXPECT_EQ(OpenPlot(), nullptr);
    Settle();
    EXPECT_EQ(WindowRegistry::Find("frmPlot"), nullptr);
    EXPECT_EQ(dialogs.back().title, "Load Plot File");
    EXPECT_TRUE(prompt.messages.empty());

    // A file: slot 1 holds it, one data set, the legend still names the model.
    AnswerFile(folder.Path("run.plt"));
    plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->PlotSetCount(), 1);
    // The value has gone out to the file as text and come back, and must still agree in double
    // precision.
    EXPECT_DOUBLE_EQ(PlotDataStore.Values(1, 2, 16, 1), first);
    plot->ui()->chkLegends->click();
    EXPECT_EQ(plot->pltSDF()->Settings().Legend(1), CurrentModel.ModelFileName());
    plot->close();
    Settle();

    // A file that cannot be read: said, and the window gives up.
    AnswerFile(folder.Write("bad.plt", "x\r\n"));
    // The store still holds the file loaded above, so it is emptied to make the window ask again.
    PlotDataStore = PlotDataStoreType();
    EXPECT_EQ(OpenPlot(), nullptr);
    EXPECT_TRUE(prompt.Saw("Problem reading file"));
}

// A file of 32768 cases, one more than a plot holds, chosen when the window opens without a
// solved model and as a cross plot: the message names the count and its line, and the store
// keeps what it held.
TEST_F(PlotWindowTest, APlotFileOfMoreCasesThanAPlotHoldsIsNamedByItsCount) {
    std::string bytes = "32768\r\n";
    // The file has as many rows as its count calls for, each with three numbers, so nothing but
    // the count can be the reason for refusing it.
    for (int k = 0; k < 32768 * kPlotRows; ++k) bytes += "1.5,2,-3\r\n";
    const std::string file = folder.Write("many.plt", bytes);
    bytes.clear();
    const char* named = "Problem reading file\r\nThe case count \"32768\" in line 1 is more than a plot holds: at most "
                        "32767 cases.";

    ModelSolved = false;
    PlotDataStore = PlotDataStoreType();
    AnswerFile(file);
    EXPECT_EQ(OpenPlot(), nullptr);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, named);
    // The count must be refused before the store is given a size.
    EXPECT_FALSE(PlotDataStore.Dimensioned());

    // As a cross plot over the solved model's current plot.
    ModelSolved = true;
    // The empty answer replaces the large file. If a solved model still led to a file dialog here,
    // it would be cancelled and the check on plot would fail.
    AnswerFile("");
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    // Kept to show that the refused load leaves the case count of the current plot alone.
    const int cases = PlotDataStore.Cases();
    prompt.Clear();
    AnswerFile(file);
    plot->ui()->mnuLoadCrossPlot->trigger();
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, named);
    EXPECT_EQ(PlotDataStore.Cases(), cases);
    EXPECT_EQ(plot->pltSDF()->Settings().NumSets(), 1);
}

TEST_F(PlotWindowTest, GridBoxDrawsBothGrids) {
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    plot->ui()->chkGrid->click();
    // The box changes the chart's grid style and leaves the window's own GridLines at 0.
    EXPECT_EQ(plot->pltSDF()->Settings().GridStyle, kGridBoth);
    EXPECT_EQ(plot->GridLines, 0);
    plot->ui()->chkGrid->click();
    EXPECT_EQ(plot->pltSDF()->Settings().GridStyle, kGridNone);
}

TEST_F(PlotWindowTest, ClosingTheWindowAndOpeningAgainStartsAfresh) {
    frmPlot* plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    // One value on the window and one on the chart are moved off their defaults, so a reused
    // window or kept settings would show up after reopening. The old pointer is not used again
    // after the close.
    plot->TitleFontSize = 300;
    plot->pltSDF()->Settings().GraphTitle = "kept?";
    plot->close();
    Settle();
    plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->TitleFontSize, 100);
    EXPECT_EQ(plot->OTitleFontSize, 100);
    EXPECT_EQ(plot->pltSDF()->Settings().GraphTitle, "");
    EXPECT_EQ(plot->PlotSetCount(), 1);
}

}  // namespace
