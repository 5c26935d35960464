/*
 * Shows the SDF table of one load case in a grid and refills it when another case is chosen.
 * Loading builds the list of reported cases, sizes the columns and the window, and then picks the
 * middle case, which fills the grid through the same handler as a user's choice. List positions
 * are turned into load cases with the count of unreported cases taken during loading. Export opens
 * its own window, and printing passes on the case now shown.
 */
#include "results/gui/frmSDFOutPut.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QTableWidgetItem>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "util/gui/QtUserPrompt.h"
#include "results/ReportedCases.h"
#include "results/ResultPrintOuts.h"
#include "results/SdfSelection.h"
#include "results/SdfTable.h"
#include "results/gui/ResultGrid.h"
#include "results/gui/frmSDFPrintOut.h"
#include "ui_frmSDFOutPut.h"

namespace {
FormFactory::AutoRegister reg("frmSDFOutPut", FormFactory::Kind::TopLevel, [] { return new frmSDFOutPut(); });
// Its case list and values come from the last run.
const bool rebuiltAfterRun = (WindowRegistry::RebuildAfterRun("frmSDFOutPut"), true);
}

frmSDFOutPut::frmSDFOutPut(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::frmSDFOutPut>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Window);
    // Connected before Form_Load, which relies on this signal for the first filling of the grid.
    connect(ui_->cboPosition, &QComboBox::currentIndexChanged, this, [this] { cboPosition_Click(); });
    // The position buttons are part of the window but nothing shows them.
    for (int i = 0; i < 3; ++i) optPosition(i)->setVisible(false);
    for (int i = 0; i < 3; ++i)
        connect(optPosition(i), &QRadioButton::clicked, this, [this, i] { optPosition_Click(i); });
    connect(ui_->cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(ui_->cmdPrintData, &QPushButton::clicked, this, [this] { cmdPrintData_Click(); });
    Form_Load();
}

frmSDFOutPut::~frmSDFOutPut() = default;

QRadioButton* frmSDFOutPut::optPosition(int index) const {
    return index == 0 ? ui_->optPosition_0 : index == 1 ? ui_->optPosition_1 : ui_->optPosition_2;
}

int frmSDFOutPut::SelectedCase() const {
    // Positions count reported cases only, so the number of cases left out is needed to get back
    // to the load case.
    return ReportedCases::CaseOfPosition(ui_->cboPosition->currentIndex(), unreportedCaseCount_);
}

void frmSDFOutPut::Form_Load() {
    unreportedCaseCount_ = 0;
    {
        // The first item added moves the current index from -1 to 0, which would fill the grid
        // before the list and the unreported count are complete. The block ends with this scope
        // because the choice of the middle case below needs the signal.
        const QSignalBlocker block(ui_->cboPosition);
        ui_->cboPosition->clear();
        for (const std::string& name : LoadCases) {
            // A name of exactly one space marks an unreported case; it is counted but not listed.
            if (name == " ") ++unreportedCaseCount_;
            else ui_->cboPosition->addItem(ToQt(name));
        }
    }
    QTableWidget* grid = ui_->hflexgridSDF;
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    int width = 0;
    for (int c = 0; c < SdfTable::kColumns; ++c) {
        int w = ResultGrid::Pixels(SdfTable::kWidths[static_cast<size_t>(c)]);
        // The names' column is as wide as the longest name in the grid's font.
        if (c == 0) w = std::max(w, ResultGrid::LongestSdfNameWidth(grid->fontMetrics()) + 12);
        grid->setColumnWidth(c, w);
        width += w;
    }
    // The window is made as wide as all columns together, plus an allowance and the side margins,
    // the left one being counted for both sides. The height is left alone.
    resize(width + ResultGrid::Pixels(325) + 2 * (layout()->contentsMargins().left() + 6), height());

    const std::array<std::string, 3> designed = {"Rebound", "Design", "Jounce"};
    const std::array<std::string, 3> captions = SdfTable::PositionCaptions(designed);
    for (int i = 0; i < 3; ++i) optPosition(i)->setText(ToQt(captions[static_cast<size_t>(i)]));

    // Five cases give index 2 and four also give 2. With a single case the index is already 0, so
    // setting it would emit no signal; that case and an empty list go to the direct call.
    const int middle = ui_->cboPosition->count() / 2;
    if (ui_->cboPosition->count() > 0 && ui_->cboPosition->currentIndex() != middle)
        ui_->cboPosition->setCurrentIndex(middle);  // runs cboPosition_Click
    else
        cboPosition_Click();
}

void frmSDFOutPut::cboPosition_Click() {
    QTableWidget* grid = ui_->hflexgridSDF;
    // clear also removes the headings, which is why they are set again below. The single row left
    // keeps the grid from being empty when no case is chosen.
    grid->clear();
    grid->setRowCount(1);
    grid->setColumnCount(SdfTable::kColumns);
    QStringList heads;
    for (const char* h : SdfTable::kHeaders) heads << h;
    grid->setHorizontalHeaderLabels(heads);
    if (ui_->cboPosition->currentIndex() < 0) return;

    const int group = SdfSelection::DisplayGroup(CurrentRunType);
    // The run type's display group decides which SDFs appear, so the number of rows can change
    // between run types.
    const std::vector<SdfTable::Row> rows = SdfTable::Rows(SelectedCase(), group);
    grid->setRowCount(rows.empty() ? 1 : static_cast<int>(rows.size()));
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const SdfTable::Row& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < SdfTable::kColumns; ++c) {
            auto* item = new QTableWidgetItem(ToQt(row.cells[static_cast<size_t>(c)]));
            if (c > 0) item->setTextAlignment(Qt::AlignCenter);
            // Column 4 takes the button colour in rows flagged as having no comment, which sets
            // them apart from rows with an empty text.
            if (c == 4 && row.noComment) item->setBackground(buttonFace);
            // The grid takes ownership of the item and deletes the one it replaces.
            grid->setItem(r, c, item);
        }
    }
}

void frmSDFOutPut::optPosition_Click(int index) {
    // Unlike cboPosition_Click, this path takes its case from PositionCase and its rows by number,
    // without a display group. It sets only the row count and the cells; headings and column count
    // stay as the last filling left them.
    const int loadCase = SdfTable::PositionCase(index);
    QTableWidget* grid = ui_->hflexgridSDF;
    grid->setRowCount(85);
    const std::vector<SdfTable::Row> rows = SdfTable::RowsByNumber(loadCase);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < SdfTable::kColumns; ++c) {
            auto* item = new QTableWidgetItem(ToQt(rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)]));
            if (c > 0) item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
}

void frmSDFOutPut::cmdExport_Click() { FormFactory::Show("frmSDFExport"); }

void frmSDFOutPut::cmdPrintData_Click() {
    // The print window expects a load case and not a list position, hence the conversion before
    // the call.
    frmSDFPrintOut::Open(ResultPrintOuts::kPrintSdf, SelectedCase());
}
