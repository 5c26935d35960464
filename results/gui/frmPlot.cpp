/*
 * Draws one SDF against another in a chart with a value table beside it, and loads, saves, clears
 * and prints plots. Form_Load gets the first data set from the solved model or from a plot file,
 * fills the axis lists and calls PlotData, the step that a new axis, data set or cross plot comes
 * back to. PlotSetCount_ steers much of the window: 0 means nothing is loaded yet, 1 shows the
 * table, and more hides it in favour of the chart. Changes go into the chart's Settings first and
 * appear once SetDrawMode is called.
 */
#include "results/gui/frmPlot.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QListWidget>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableWidget>

#include "app/ModelTables.h"
#include "util/ProgramFolders.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/modMCS.h"
#include "app/modMCSLists.h"
#include "results/SdfList.h"
#include "results/PlotDataStore.h"
#include "results/PlotDefaults.h"
#include "results/PlotDrawing.h"
#include "results/PlotPrintOut.h"
#include "results/gui/ChartControl.h"
#include "results/gui/PagePrinter.h"
#include "results/gui/ResultGrid.h"
#include "results/gui/frmEditAxis.h"
#include "results/gui/frmGraphSettings.h"
#include "results/gui/frmPlotExport.h"
#include "ui_frmPlot.h"
#include "util/clsPrinterInfo.h"
#include "util/gui/ProgramPrinter.h"
#include "util/gui/QtListTarget.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace {

// The window gives up at its opening when no plot file was chosen: nothing is shown then.
FormFactory::AutoRegister reg("frmPlot", FormFactory::Kind::TopLevel, []() -> QWidget* {
    // The constructor runs Form_Load together with its file dialog, so LoadCancelled is already
    // settled here. Closing the window does not delete it, hence the explicit delete.
    auto* w = new frmPlot();
    if (w->LoadCancelled()) {
        delete w;
        return nullptr;
    }
    return w;
});

// There are 1440 twips to an inch, so this stands for 96 pixels per inch. The PlotDrawing helpers
// are given widths in twips while the widgets measure in pixels.
constexpr int kTwipsPerPixel = 15;

// One step of a procedure that reports its own errors and goes on with the next step.
template <class F>
void Step(const char* procedure, int line, F&& f) {
    // A return inside f ends that step alone. After a failure the following steps still run, so
    // whatever they share must hold usable values beforehand.
    try {
        f();
    } catch (const std::exception& e) {
        ReportError(e.what(), "frmPlot", procedure, line);
    }
}

// The folder of a path with its trailing separator; "" without one.
std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The counterpart of FolderOf: "plots/a.plt" gives "a.plt" here and "plots/" there. A path without
// a separator comes back whole.
std::string NameOf(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The row (item data) of the selected entry of a list, or of its first entry.
int ChosenRow(QListWidget* list) {
    // The list must not be empty, as item(0) would then be null; PlotData checks the count before
    // calling.
    const int at = list->currentRow() >= 0 ? list->currentRow() : 0;
    return list->item(at)->data(Qt::UserRole).toInt();
}

}  // namespace

// Page range and selection are switched off because mnuPrintGraph_Click draws a single page.
std::function<bool(QPrinter&, QWidget*)> frmPlot::printerDialog = [](QPrinter& printer, QWidget* owner) {
    QPrintDialog dlg(&printer, owner);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dlg.exec() == QDialog::Accepted;
};

// Form_Load comes last: it may open a file dialog and draw the chart, so the widgets and their
// connections have to be ready.
frmPlot::frmPlot(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::frmPlot>()) {
    ui_->setupUi(this);
    auto on = [this](QAction* a, auto f) { connect(a, &QAction::triggered, this, f); };
    on(ui_->mnuSaveCrossPlot, [this] { mnuSaveCrossPlot_Click(); });
    on(ui_->mnuLoadCrossPlot, [this] { mnuLoadCrossPlot_Click(); });
    on(ui_->mnuClearCrossPlots, [this] { mnuClearCrossPlots_Click(); });
    on(ui_->mnuPrintGraph, [this] { mnuPrintGraph_Click(); });
    on(ui_->mnuSaveGraphtoFile, [this] { mnuSaveGraphtoFile_Click(); });
    on(ui_->mnuExit, [this] { mnuExit_Click(); });
    on(ui_->mnuEditCopy, [this] { mnuEditCopy_Click(); });
    on(ui_->mnuXAxis, [this] { mnuXAxis_Click(); });
    on(ui_->mnuYAxis, [this] { mnuYAxis_Click(); });
    on(ui_->mnuGraphSettings, [this] { mnuGraphSettings_Click(); });
    on(ui_->mnuAverage, [this] { mnuAverage_Click(); });
    on(ui_->mnuLeft, [this] { mnuLeft_Click(); });
    on(ui_->mnuRight, [this] { mnuRight_Click(); });
    // The index is captured by value, because the handlers run long after the loop variable is
    // gone.
    for (int i = 0; i < 3; ++i)
        connect(optDataSet(i), &QRadioButton::clicked, this, [this, i] { optDataSet_Click(i); });
    connect(ui_->chkGrid, &QCheckBox::clicked, this, [this] { chkGrid_Click(); });
    connect(ui_->chkLegends, &QCheckBox::clicked, this, [this] { chkLegends_Click(); });
    connect(ui_->lstXAxis, &QListWidget::itemDoubleClicked, this, [this] { lstXAxis_DblClick(); });
    connect(ui_->lstYAxis, &QListWidget::itemDoubleClicked, this, [this] { lstYAxis_DblClick(); });
    connect(ui_->grdSDF, &QTableWidget::cellDoubleClicked, this, [this] { grdSDF_DblClick(); });
    ui_->grdSDF->setWordWrap(false);
    ui_->grdSDF->verticalHeader()->setDefaultSectionSize(QFontMetrics(ui_->grdSDF->font()).height() + 4);
    ui_->grdSDF->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->grdSDF, &QWidget::customContextMenuRequested, this, [this] { grdSDF_MouseDown(Qt::RightButton); });
    // The chart reports mouse presses through a callback member rather than a signal.
    pltSDF()->onMouseDown = [this](Qt::MouseButton b) { pltSDF_MouseDown(b); };
    // The axis lists are as wide as the longest SDF name in their font.
    for (QListWidget* list : {ui_->lstXAxis, ui_->lstYAxis}) {
        // Besides the longest name the width holds the frame, the scroll bar and 12 pixels to
        // spare. The list's minimum width still applies when the names are short.
        const int room = ResultGrid::LongestSdfNameWidth(list->fontMetrics()) + 2 * list->frameWidth() +
                         list->verticalScrollBar()->sizeHint().width() + 12;
        list->setFixedWidth(std::max(list->minimumWidth(), room));
    }
    Form_Load();
}

// Defined where Ui::frmPlot is complete, as the unique_ptr to it requires.
frmPlot::~frmPlot() = default;

ChartControl* frmPlot::pltSDF() const { return ui_->pltSDF; }
frmEditAxis* frmPlot::AxisDialog() const { return axisDialog_; }
frmGraphSettings* frmPlot::GraphSettingsDialog() const { return graphSettings_; }
frmPlotExport* frmPlot::ExportDialog() const { return export_; }
QListWidget* frmPlot::lstXAxis() const { return ui_->lstXAxis; }
QListWidget* frmPlot::lstYAxis() const { return ui_->lstYAxis; }

// An index other than 1 or 2 gives the first button, so the result is not null for a wrong index.
QRadioButton* frmPlot::optDataSet(int index) const {
    switch (index) {
    case 1: return ui_->optDataSet_1;
    case 2: return ui_->optDataSet_2;
    default: return ui_->optDataSet_0;
    }
}

void frmPlot::Form_Load() {
    LoadCancelled_ = false;
    DataSet_ = 2;
    if (ModelSolved) {
        Step("Form_Load", 102, [] { modSDFIO::LoadPlotData(1, ""); });
    } else {
        // A count of 0 tells mnuLoadCrossPlot_Click that this is the opening call: it fills slot 1
        // and closes the window if the user cancels.
        PlotSetCount_ = 0;
        mnuLoadCrossPlot_Click();
        if (LoadCancelled_) return;
    }
    Step("Form_Load", 104, [this] {
        ListWidgetTarget x(ui_->lstXAxis), y(ui_->lstYAxis);
        modMCS::FillSdfList(x);
        modMCS::FillSdfList(y);
    });
    Step("Form_Load", 106, [this] {
        const auto [xDefault, yDefault] = PlotDefaults::Read(CurrentRunType);
        for (auto [list, value] : {std::pair{ui_->lstXAxis, xDefault}, std::pair{ui_->lstYAxis, yDefault}}) {
            ListWidgetTarget t(list);
            // A default shorter than two characters counts as missing, and the first entry is
            // selected instead.
            if (value.size() < 2) {
                if (t.ListCount() > 0) t.SetListIndex(0);
            } else {
                modMCS::SelectListItem(t, value);
            }
        }
    });
    // For a solved model the count is still 0 up to here, and PlotData would return without
    // drawing.
    PlotSetCount_ = 1;
    PlotData();
    StartValue();
    Form_Resize();
}

void frmPlot::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// The layouts keep the lists on the left and the value table on the right; with cross plots
// loaded the table gives its place to the chart, which then reaches the right edge.
void frmPlot::Form_Resize() {
    if (isMinimized()) return;
    // This has to run again after a change of PlotSetCount_, not just after a resize; loading and
    // clearing cross plots therefore call it themselves.
    ui_->fraTable->setVisible(PlotSetCount_ <= 1);
}

// Reads the chosen rows, lets PlotDrawing compute the values into the chart's settings and the
// result, then fills the table and redraws. If the computation fails, the result stays empty and
// the table ends up with no rows instead of showing old values.
void frmPlot::PlotData() {
    if (PlotSetCount_ < 1) return;
    // Row 1 stands in for both axes when the X list is empty, as it is while the opening file is
    // being loaded.
    int xRow = 1, yRow = 1;
    Step("PlotData", 100, [&] {
        if (ui_->lstXAxis->count() == 0) return;
        // The row comes from the entry's item data, not from its position in the list. An empty Y
        // list falls back to the X row.
        xRow = ChosenRow(ui_->lstXAxis);
        yRow = ui_->lstYAxis->count() > 0 ? ChosenRow(ui_->lstYAxis) : xRow;
    });
    QTableWidget* grid = ui_->grdSDF;
    Step("PlotData", 102, [&] { grid->clearContents(); });
    PlotDrawing::PlotResult result;
    Step("PlotData", 104,
         [&] { result = PlotDrawing::PlotData(pltSDF()->Settings(), xRow, yRow, DataSet_, PlotSetCount_); });
    Step("PlotData", 106, [&] {
        const int rows = static_cast<int>(result.Rows.size());
        grid->setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 2; ++c)
                grid->setItem(r, c, new QTableWidgetItem(ToQt(result.Rows[static_cast<size_t>(r)][static_cast<size_t>(c)])));
        // The width goes in as twips and comes back as twips: a table of 200 pixels is passed as
        // 3000, and a result of 1350 becomes 90 pixels.
        const int width = PlotDrawing::ValueColumnWidth(TableWidth() * kTwipsPerPixel, rows) / kTwipsPerPixel;
        grid->setColumnWidth(0, width);
        grid->setColumnWidth(1, width);
    });
    Step("PlotData", 108, [&] {
        // The first label names the Y quantity and the second the X quantity; printing reads them
        // back in the same order.
        ui_->lblTable_0->setText(ToQt(CenterLabels(result.YName, result.YUnit)));
        ui_->lblTable_1->setText(ToQt(CenterLabels(result.XName, result.XUnit)));
    });
    Step("PlotData", 110, [&] { pltSDF()->SetDrawMode(kDrawChart); });
    Step("PlotData", 112, [&] { CenterGridCells(); });
}

// The table keeps its designed width; the window's width goes to the chart.
int frmPlot::TableWidth() const { return ui_->fraTable->maximumWidth(); }

std::string frmPlot::FormatPlotData(double dblData) const { return PlotDrawing::FormatPlotData(dblData); }

// The first label's width, in twips, serves for both headings.
std::string frmPlot::CenterLabels(const std::string& name, const std::string& unit) const {
    return PlotDrawing::CenterLabels(name, unit, ui_->lblTable_0->width() * kTwipsPerPixel);
}

// Sets right alignment, whatever the name says. It has to follow the filling, because PlotData
// creates new items that start with the default alignment.
void frmPlot::CenterGridCells() {
    QTableWidget* grid = ui_->grdSDF;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The legend texts depend on the number of data sets and the file names, so loading a cross plot
// runs this after its slot has been entered.
void frmPlot::LegendChecker() {
    Step("LegendChecker", 100, [this] {
        PlotDrawing::LegendChecker(pltSDF()->Settings(), ui_->chkLegends->isChecked(), PlotSetCount_,
                                   CurrentModel.ModelFileName(), CrossPlotNames);
    });
    Step("LegendChecker", 102, [this] { pltSDF()->SetDrawMode(kDrawChart); });
}

void frmPlot::StartValue() {
    try {
        PlotDrawing::StartValue(pltSDF()->Settings(), *this);
    } catch (const KvError& e) {
        // Error 380 is passed over silently and other KvErrors are reported. Unlike Step, this
        // does not catch other exceptions, which would leave the constructor.
        if (e.Number() != 380) ReportError(e.what(), "frmPlot", "StartValue", 100);
    }
}

// Keeps the menu checks and the radio buttons in step, whichever of them was used. setChecked
// emits no clicked signal, so this does not call itself again through optDataSet_Click.
void frmPlot::ChooseDataSet(int option) {
    QAction* menus[3] = {ui_->mnuAverage, ui_->mnuLeft, ui_->mnuRight};
    for (int i = 0; i < 3; ++i) menus[i]->setChecked(i == option);
    optDataSet(option)->setChecked(true);
    // The option order differs from the data set numbers: average 0 becomes 2, left 1 stays 1 and
    // right 2 becomes 3.
    DataSet_ = option == 0 ? 2 : option == 1 ? 1 : 3;
    PlotData();
}

void frmPlot::optDataSet_Click(int index) {
    Step("optDataSet_Click", 100, [&] { ChooseDataSet(index); });
}

void frmPlot::chkGrid_Click() {
    // The grid lines are a matter of the chart alone, so a redraw is enough and the values are not
    // computed again.
    Step("chkGrid_Click", 100,
         [this] { pltSDF()->Settings().GridStyle = static_cast<int16_t>(ui_->chkGrid->isChecked() ? kGridBoth : kGridNone); });
    Step("chkGrid_Click", 102, [this] { pltSDF()->SetDrawMode(kDrawChart); });
}

void frmPlot::chkLegends_Click() {
    Step("chkLegends_Click", 100, [this] { LegendChecker(); });
    Step("chkLegends_Click", 102, [this] { pltSDF()->SetDrawMode(kDrawChart); });
}

void frmPlot::grdSDF_DblClick() {
    if (QTableWidgetItem* item = ui_->grdSDF->currentItem()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmPlot::grdSDF_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) ui_->mnuEdit->popup(QCursor::pos());
}

void frmPlot::pltSDF_MouseDown(Qt::MouseButton button) {
    Step("pltSDF_MouseDown", 100, [&] {
        if (button == Qt::RightButton) ui_->mnuFormat->popup(QCursor::pos());
    });
}

// Copies the first selected range, or the current cell when nothing is selected. Cells are
// separated by tabs and rows by a carriage return, so two rows of two cells give "a\tb\rc\td".
void frmPlot::mnuEditCopy_Click() {
    QTableWidget* grid = ui_->grdSDF;
    QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    int top = grid->currentRow(), bottom = top, left = grid->currentColumn(), right = left;
    if (!ranges.isEmpty()) {
        top = ranges.first().topRow();
        bottom = ranges.first().bottomRow();
        left = ranges.first().leftColumn();
        right = ranges.first().rightColumn();
    }
    // With neither a selection nor a current cell the indices are -1, and the clipboard keeps its
    // contents.
    if (top < 0 || left < 0) return;
    QString text;
    for (int r = top; r <= bottom; ++r) {
        if (r > top) text += '\r';
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            // A cell without an item adds no text but keeps its tab, so the columns stay aligned.
            if (QTableWidgetItem* item = grid->item(r, c)) text += item->text();
        }
    }
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(text);
}

namespace {
// Brings a modeless dialog of the window forward, or opens it; true when it was open already.
template <class Dialog>
bool ShowDialog(QPointer<Dialog>& dialog, frmPlot* owner) {
    // The dialog deletes itself on closing, which sets the QPointer to null; the next call then
    // opens a new one.
    if (dialog) {
        dialog->raise();
        dialog->activateWindow();
        return true;
    }
    dialog = new Dialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return false;
}
}  // namespace

void frmPlot::OpenAxisDialog(int axis) {
    // Set before the dialog is opened, because a new dialog receives nothing but the owner and has
    // to find the axis there: 1 for X, 2 for Y.
    Axis = static_cast<int16_t>(axis);
    // The open dialog shows the axis it now edits, so that its boxes never go to the other.
    if (ShowDialog(axisDialog_, this)) axisDialog_->Form_Load();
}

void frmPlot::mnuXAxis_Click() {
    Step("mnuXAxis_Click", 100, [this] { OpenAxisDialog(1); });
}

void frmPlot::mnuYAxis_Click() {
    Step("mnuYAxis_Click", 100, [this] { OpenAxisDialog(2); });
}

void frmPlot::mnuGraphSettings_Click() { ShowDialog(graphSettings_, this); }

void frmPlot::mnuSaveGraphtoFile_Click() { ShowDialog(export_, this); }

void frmPlot::mnuSaveCrossPlot_Click() {
    try {
        clsFileOpenSaveDialog dlg;
        dlg.SetFilter("PLT - Cross Plot Data|*.plt");
        dlg.SetDefaultFilter(1);
        dlg.SetFlags(clsFileOpenSaveDialog::kOverwritePrompt | clsFileOpenSaveDialog::kHideReadOnly);
        dlg.SetInitialDir(ProgramFolders::PlotDirectory);
        dlg.SetFileName("");
        dlg.SetHWndOwner(this);
        if (!dlg.Show(1)) return;
        const std::string path = dlg.FileName();
        // A failed write has been reported and leaves the folder as it was.
        if (modSDFIO::SavePlotData(path)) ProgramFolders::PlotDirectory = FolderOf(path);
    } catch (const KvError& e) {
        MsgBox("Error in Saving Plot File\r\nError Number " + std::to_string(e.Number()));
    }
}

// Serves the menu and, with a count of 0, the opening of the window. A file goes into the next
// free slot: 1 at the opening, 2 for the first cross plot.
void frmPlot::mnuLoadCrossPlot_Click() {
    try {
        // The count includes the first data set, so the limit is 21 slots: with 20 loaded one more
        // is accepted as slot 21, and after that the message appears.
        if (PlotSetCount_ > 20) {
            MsgBox("Only " + std::to_string(20) + " cross plots can be load at one time.", MsgButtons::OK, MsgIcon::None,
                   "Warning");
            return;
        }
        const bool opening = PlotSetCount_ == 0;
        clsFileOpenSaveDialog dlg;
        dlg.SetCenterDialog(true);
        dlg.SetDialogTitle(opening ? "Load Plot File" : "Load Crossplot File");
        dlg.SetInitialDir(ProgramFolders::PlotDirectory);
        dlg.SetFilter("PLT - Ostrel Cross Plot Data|*.plt|*.* - All Files|*.*");
        dlg.SetFlags(clsFileOpenSaveDialog::kExplorer | clsFileOpenSaveDialog::kHideReadOnly);
        dlg.SetHWndOwner(this);
        dlg.SetMaxFileSize(255);
        // Cancelling only cancels; the window closes when it has nothing to show, at its
        // opening.
        auto giveUp = [&] {
            if (!opening) return;
            LoadCancelled_ = true;
            close();
        };
        if (!dlg.Show(0)) return giveUp();
        const std::string path = dlg.FileName();
        if (!path.empty()) {
            const int slot = PlotSetCount_ + 1;
            // The folder is remembered before the file is read, so it moves even when the reading
            // fails, unlike in mnuSaveCrossPlot_Click.
            ProgramFolders::PlotDirectory = FolderOf(path);
            // A file that cannot be read has been reported and adds no data set.
            if (!modSDFIO::LoadPlotData(slot, path)) return giveUp();
            // The count rises only after a successful load, so a failed file leaves no gap and its
            // slot is used by the next one.
            PlotSetCount_ = slot;
            pltSDF()->Settings().SetNumber(slot) = static_cast<int16_t>(slot);
            CrossPlotNames[slot] = NameOf(path);
        }
        PlotData();
        // Follows the new count: a second data set hides the table and gives its room to the
        // chart.
        Form_Resize();
        ui_->mnuClearCrossPlots->setEnabled(true);
        LegendChecker();
    } catch (const std::exception&) {
        // The store reports its own errors; nothing else is said here.
    }
}

void frmPlot::mnuClearCrossPlots_Click() {
    // Lowering the count is what drops the cross plots from the drawing. Their names stay in
    // CrossPlotNames until the next load, which starts again at slot 2 and overwrites them.
    PlotSetCount_ = 1;
    PlotData();
    ui_->mnuClearCrossPlots->setEnabled(false);
    Form_Resize();
}

// Prints the chart and its texts on one landscape page through a single painter: the chart draws
// itself first, then the texts go on top. Declining the dialog, or an error in it, prints nothing.
void frmPlot::mnuPrintGraph_Click() {
    auto step = [](auto&& f) { Step("mnuPrintGraph_Click", 0, f); };
    QPrinter& printer = ProgramPrinter();
    bool go = false;
    step([&] { go = printerDialog(printer, this); });
    if (!go) return;
    // Set after the dialog, so it overrides the orientation chosen there, and before the painter
    // begins, since the layout cannot be changed while printing.
    printer.setPageOrientation(QPageLayout::Landscape);
    float marginLeft = 0, marginTop = 0;
    step([&] {
        clsPrinterInfo info;
        marginLeft = info.MarginLeft();
        marginTop = info.MarginTop();
    });
    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportError("The printer could not be started.", "frmPlot", "mnuPrintGraph_Click", 0);
        return;
    }
    ChartSettings& chart = pltSDF()->Settings();
    step([&] {
        const PlotPrintOut::ChartPlace place = PlotPrintOut::ChartPlacement(PlotSetCount_, marginLeft, marginTop);
        const QRectF page = printer.pageRect(QPrinter::Inch);
        chart.PrintPlacement[2] = place.Left;
        chart.PrintPlacement[3] = place.Top;
        chart.PrintPlacement[4] = place.Width;
        chart.PrintPlacement[5] = place.Height;
        chart.PrintPlacement[6] = 0;
        chart.PrintPlacement[7] = 0;
        // The page size is converted from inches to twips: a page 11 inches wide gives 15840.
        chart.PrintPlacement[8] = modMCS::InchesToTwips(static_cast<float>(page.width()));
        chart.PrintPlacement[9] = modMCS::InchesToTwips(static_cast<float>(page.height()));
        if (PlotSetCount_ < 2) {
            // SetFontSize takes just a size, so FontUse has to name the font beforehand.
            chart.FontUse = kFontLabels;
            chart.SetFontSize(50);
        }
    });
    step([&] {
        pltSDF()->SetPrinter(&painter);
        pltSDF()->SetDrawMode(kDrawPrint);
    });
    // Stands outside the step so that it also runs after a failed drawing; otherwise the chart
    // would keep a pointer to the local painter.
    pltSDF()->SetPrinter(nullptr);
    step([&] {
        PlotPrintOut::Page page;
        page.SetCount = PlotSetCount_;
        // This is the index of the radio button, not the value in DataSet_: average is 0 here but
        // 2 there.
        page.DataSetOption = optDataSet(1)->isChecked() ? 1 : optDataSet(2)->isChecked() ? 2 : 0;
        page.ModelFileName = CurrentModel.ModelFileName();
        page.SolvedCaption = modMCS::SolvedCaption(CurrentRunType);
        page.Date = FromQt(QDate::currentDate().toString("MM/dd/yyyy"));
        page.XHeading = FromQt(ui_->lblTable_1->text());
        page.YHeading = FromQt(ui_->lblTable_0->text());
        // The rows and headings are read back from the widgets, so the print carries the same
        // formatted texts as the window. A missing cell prints as an empty text.
        for (int r = 0; r < ui_->grdSDF->rowCount(); ++r) {
            auto text = [&](int c) { return ui_->grdSDF->item(r, c) ? FromQt(ui_->grdSDF->item(r, c)->text()) : std::string(); };
            page.Rows.push_back({text(0), text(1)});
        }
        page.MarginLeft = marginLeft;
        page.MarginTop = marginTop;
        QtPrintMetrics metrics(printer, QFont("Arial"));
        PrintDocument doc(metrics);
        PlotPrintOut::PrintTexts(doc, page);
        const double dpi = printer.resolution();
        for (const PrintedText& t : doc.Pages().front().texts) {
            const QFont f = metrics.FontAt(t.fontSize);
            painter.setFont(f);
            // Text positions are in inches from the top, while drawText expects the baseline in
            // printer dots: at 600 dpi a y of 1.5 gives 900, and an ascent of 40 moves it to 940.
            painter.drawText(QPointF(t.x * dpi, t.y * dpi + QFontMetricsF(f, &printer).ascent()), ToQt(t.text));
        }
    });
    painter.end();
}
