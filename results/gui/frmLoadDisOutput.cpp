/*
 * Shows the joint loads or point displacements of one load case in a grid, and prints, exports or
 * copies them. The constructor wires the signals and then runs Form_Load, which fills the case
 * list, sizes the grid and the window and ends with the first Fill. After that a new case or a
 * click on one of the two radio buttons leads back to Fill, which rebuilds the grid from
 * LoadDisplacementTable. The checked radio button is shared state: filling, printing and exporting
 * read it afresh instead of keeping a copy.
 */
#include "results/gui/frmLoadDisOutput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidgetItem>

#include "app/ModelTables.h"
#include "util/ProgramFolders.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "util/gui/QtUserPrompt.h"
#include "results/LoadDisplacementTable.h"
#include "results/ReportedCases.h"
#include "results/ResultExports.h"
#include "results/ResultPrintOuts.h"
#include "results/gui/ResultGrid.h"
#include "results/gui/frmSDFPrintOut.h"
#include "ui_frmLoadDisOutput.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace {
FormFactory::AutoRegister reg("frmLoadDisOutput", FormFactory::Kind::TopLevel, [] { return new frmLoadDisOutput(); });
// Its case list and values come from the last run.
const bool rebuiltAfterRun = (WindowRegistry::RebuildAfterRun("frmLoadDisOutput"), true);

using LoadDisplacementTable::kColumns;
}  // namespace

// The Edit menu is built in code and owned by the window. Form_Load has to stay last, because it
// works on the widgets that setupUi creates.
frmLoadDisOutput::frmLoadDisOutput(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmLoadDisOutput>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    mnuEdit_ = new QMenu("Edit", this);
    mnuEdit_->setObjectName("mnuEdit");
    mnuEdit_->addAction("Copy", this, [this] { mnuEditCopy_Click(); })->setObjectName("mnuEditCopy");
    connect(ui_->cboLoad, &QComboBox::currentIndexChanged, this, [this] { cboLoad_Click(); });
    // A radio button emits clicked for a user's click but not for setChecked, so code that checks
    // a button itself must also call the handler to refill the grid.
    connect(ui_->optLoad, &QRadioButton::clicked, this, [this] { optLoad_Click(); });
    connect(ui_->optDisplacement, &QRadioButton::clicked, this, [this] { optDisplacement_Click(); });
    connect(ui_->grdOutput, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { grdOutput_MouseDown(2, at); });
    connect(ui_->cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(ui_->cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    Form_Load();
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmLoadDisOutput::~frmLoadDisOutput() = default;

// Positions in the list leave out the unreported cases, so a position alone is not a case number;
// the count taken in Form_Load goes along for the conversion.
int frmLoadDisOutput::SelectedCase() const {
    return ReportedCases::CaseOfPosition(ui_->cboLoad->currentIndex(), unreportedCaseCount_);
}

void frmLoadDisOutput::Form_Load() {
    unreportedCaseCount_ = 0;
    {
        // Without the block, adding the first name would change the current index and run Fill
        // before the grid has its columns.
        const QSignalBlocker block(ui_->cboLoad);
        for (const std::string& name : LoadCases) {
            if (name == " ") ++unreportedCaseCount_;
            else ui_->cboLoad->addItem(ToQt(name));
        }
        // Starts on the middle listed case: with 7 cases of which 2 are blank, (7 - 2) / 2 gives
        // index 2, the third of five.
        if (ui_->cboLoad->count() > 0) ui_->cboLoad->setCurrentIndex((LoadCases.Count() - unreportedCaseCount_) / 2);
    }
    QTableWidget* grid = ui_->grdOutput;
    grid->setColumnCount(kColumns);
    int width = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int w = ResultGrid::Pixels(LoadDisplacementTable::kWidths[static_cast<size_t>(c)]);
        grid->setColumnWidth(c, w);
        grid->setColumnHidden(c, w == 0);
        width += w;
    }
    // Room for the columns and the vertical scroll bar, so that no column is ever scrolled to.
    // The header's own length: a column narrower than the header's smallest section is widened.
    width = std::max(width, grid->horizontalHeader()->length());
    grid->setFixedWidth(width + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth() +
                        ResultGrid::Pixels(60));
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // The width follows the grid; only the height can be changed. The grid starts at its design
    // height of 5775 twips.
    adjustSize();
    setFixedWidth(sizeHint().width());
    // Replaces the grid's preferred height by the design height and keeps what the rest of the
    // window needs.
    resize(sizeHint().width(), sizeHint().height() - grid->sizeHint().height() + ResultGrid::Pixels(5775));
    Fill();
}

void frmLoadDisOutput::Fill() {
    QTableWidget* grid = ui_->grdOutput;
    const bool displacement = ui_->optDisplacement->isChecked();
    const LoadDisplacementTable::GridRow head =
        displacement ? LoadDisplacementTable::DisplacementHeadings() : LoadDisplacementTable::LoadHeadings();
    QStringList heads;
    for (const std::string& h : head) heads << ToQt(h);
    grid->setHorizontalHeaderLabels(heads);
    std::vector<LoadDisplacementTable::GridRow> rows;
    // With no case listed the index is -1; the rows then stay empty and the grid shows its
    // headings alone.
    if (ui_->cboLoad->currentIndex() >= 0)
        rows = displacement ? LoadDisplacementTable::DisplacementRows(SelectedCase())
                            : LoadDisplacementTable::LoadRows(SelectedCase());
    // Spans survive a refill of the cells, so the merges of the previous contents are dropped
    // before MergeRuns sets new ones.
    grid->clearSpans();
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(ToQt(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]));
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    ResultGrid::MergeRuns(grid, 2);
}

void frmLoadDisOutput::cboLoad_Click() { Fill(); }

void frmLoadDisOutput::SwitchView() {
    ui_->grdOutput->clearSpans();
    ui_->grdOutput->setRowCount(0);
    Fill();
}

void frmLoadDisOutput::optLoad_Click() { SwitchView(); }
void frmLoadDisOutput::optDisplacement_Click() { SwitchView(); }

void frmLoadDisOutput::grdOutput_MouseDown(int button, const QPoint& at) {
    if (button != 2) return;
    // The position is relative to the viewport, not to the whole grid with its headers, so it is
    // mapped from there.
    mnuEdit_->popup(ui_->grdOutput->viewport()->mapToGlobal(at));
}

void frmLoadDisOutput::mnuEditCopy_Click() {
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setText(ResultGrid::ClipText(ui_->grdOutput));
}

void frmLoadDisOutput::cmdPrint_Click() {
    frmSDFPrintOut::Open(ui_->optDisplacement->isChecked() ? ResultPrintOuts::kPrintDisplacement
                                                           : ResultPrintOuts::kPrintLoad,
                         SelectedCase());
}

// The writers get the path but not the selected case; the radio button decides which of the two
// runs. Cancelling the dialog writes nothing.
void frmLoadDisOutput::cmdExport_Click() {
    clsFileOpenSaveDialog dlg;
    dlg.SetCenterDialog(true);
    dlg.SetDialogTitle(ui_->optDisplacement->isChecked() ? "Save Displacement File" : "Save Load File");
    dlg.SetInitialDir(ProgramFolders::ExportDirectory);
    dlg.SetFilter("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");
    dlg.SetFlags(0x80006);
    dlg.SetHWndOwner(this);
    if (!dlg.Show(1)) return;
    const std::string path = dlg.GetNextFileName(1);
    const bool written =
        ui_->optDisplacement->isChecked() ? modFileIO::WriteDisplacement(path) : modFileIO::WriteLoadData(path);
    // A failed export keeps the folder the user started from.
    if (!written) return;
    ProgramFolders::ExportDirectory = ProgramFolders::FolderOf(dlg.FileName());
}
