/*
 * Edits a working copy of the points, grid_, and redraws the points table and the relationship
 * table from it. The point dialog, a deletion, a successful Apply and dropped edits all end in
 * showGrids, which also sets the Apply button from the change flag. While it exists, the window is
 * registered as the points editor hook, through which other code can ask for pending edits and run
 * Apply. Grid row 0 holds the captions, so table row r is grid row r + 1, and syncCurrentRow must
 * run before a call that uses the grid's current row.
 */
#include "editors/geometry/gui/frmPoint.h"

#include <QHeaderView>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "editors/geometry/gui/frmAddPoints.h"
#include "ui_frmPoint.h"
#include "util/gui/QtGridView.h"

namespace {
FormFactory::AutoRegister reg("frmPoint", FormFactory::Kind::MdiChild, [] { return new frmPoint(); });

const std::vector<ColumnWidthSetting> kWidths = {{"ColPointName", PointGrid::kColName, 3000},
                                                 {"ColLetter", PointGrid::kColLetter, 900},
                                                 {"ColCoord1", PointGrid::kColX, 1200},
                                                 {"ColCoord2", PointGrid::kColY, 1200},
                                                 {"ColCoord3", PointGrid::kColZ, 1200}};
constexpr int kHiddenColumns[] = {PointGrid::kColControl, PointGrid::kColRelation, PointGrid::kColNumber,
                                  PointGrid::kColBody, PointGrid::kColSub, PointGrid::kColShow};

std::vector<Qt::Alignment> Alignments() {
    std::vector<Qt::Alignment> a(PointGrid::kPointCols, Qt::AlignLeft | Qt::AlignVCenter);
    a[PointGrid::kColLetter] = Qt::AlignCenter;
    for (int c = PointGrid::kColX; c <= PointGrid::kColZ; ++c) a[static_cast<size_t>(c)] = Qt::AlignRight | Qt::AlignVCenter;
    return a;
}
}  // namespace

frmPoint::frmPoint(QWidget* parent) : EditorWindow(parent), ui_(std::make_unique<Ui::frmPoint>()) {
    ui_->setupUi(this);
    execDialog = [](QDialog& d) { return d.exec(); };
    connect(ui_->cmdAddPoint, &QPushButton::clicked, this, [this] { cmdAddPoint_Click(); });
    connect(ui_->cmdDeletePoint, &QPushButton::clicked, this, [this] { cmdDeletePoint_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui_->MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { MSHFlexGrid1_DblClick(); });
    ui_->MSHFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The hook is a plain pointer to this window, so the destructor has to take it out again.
    modMCS::InstallPointsEditor(this);
    Form_Load();
}

// InstallPointsEditor returns the hook it replaces, so installing nullptr is the way to learn who
// holds the place. If it was this window, the place stays empty.
frmPoint::~frmPoint() {
    // Another points editor may have installed itself since; leave that one in place.
    modMCS::PointsEditorHook* current = modMCS::InstallPointsEditor(nullptr);
    if (current != this) modMCS::InstallPointsEditor(current);
}

void frmPoint::Form_Load() {
    ui_->cmdAddPoint->setEnabled(AddRemoveEnabled);
    ui_->cmdDeletePoint->setEnabled(AddRemoveEnabled);
    grid_.Load();

    QTableWidget* t = ui_->MSHFlexGrid1;
    LoadColumnWidths(t, "frmPoint", kWidths, "frmPoint");
    for (int c : kHiddenColumns) t->setColumnHidden(c, true);
    showGrids();
    if (t->rowCount() > 0) t->setCurrentCell(0, 0);
    // showGrids has just set the button from the change flag; after a load it starts disabled
    // whatever the flag says.
    ui_->cmdApply->setEnabled(false);
}

void frmPoint::showGrids() {
    ShowGrid(grid_.Grid(), ui_->MSHFlexGrid1, Alignments());
    // The hidden grid has no caption row: show it with a blank one on top.
    const MemoryGrid& rel = grid_.Relations();
    // Relationship row 0 goes to row 1 here. Without the extra row, the first relationship would
    // be taken for the captions.
    MemoryGrid withCaptions(rel.Rows() + 1, rel.Cols());
    for (int r = 0; r < rel.Rows(); ++r)
        for (int c = 0; c < rel.Cols(); ++c) withCaptions.SetTextMatrix(r + 1, c, rel.TextMatrix(r, c));
    ShowGrid(withCaptions, ui_->grdRelativePoints);
    // Runs after ShowGrid because it needs the finished items and the hidden state of each row.
    bandRows();
    ui_->cmdApply->setEnabled(grid_.ChangeFlag());
}

void frmPoint::bandRows() {
    const QBrush band = palette().brush(QPalette::ToolTipBase);
    QTableWidget* t = ui_->MSHFlexGrid1;
    // Counts visible rows only, so the bands alternate on screen. If row 1 of four is hidden, rows
    // 0, 2 and 3 count as 0, 1 and 2, and only row 2 is coloured.
    int shown = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->isRowHidden(r)) continue;
        const bool coloured = (shown++ % 2) == 1;
        // Plain rows are given an empty brush, since an item may still carry the band from before
        // rows were added, deleted or hidden.
        for (int c = 0; c < t->columnCount(); ++c)
            if (QTableWidgetItem* item = t->item(r, c)) item->setBackground(coloured ? band : QBrush());
    }
}

void frmPoint::syncCurrentRow() {
    const int row = ui_->MSHFlexGrid1->currentRow();
    // With 3 grid rows, table row 1 selects grid row 2; no selection or a row past the end selects
    // row 0, which stands for no point.
    if (grid_.Grid().Rows() > 0) grid_.Grid().SetRow(row >= 0 && row + 1 < grid_.Grid().Rows() ? row + 1 : 0);
}

void frmPoint::SetChangeFlag(bool blnState) {
    if (!blnState) return;
    grid_.SetChangeFlag(true);
    ui_->cmdApply->setEnabled(true);
}

void frmPoint::ApplyClick(bool blnState) {
    if (blnState) cmdApply_Click();
}

// An editRow of 0 asks for a new point. The dialog works on grid_ by reference, so nothing is
// copied back afterwards; the redraw alone brings its result into the table.
void frmPoint::openDialog(int editRow) {
    frmAddPoints dialog(grid_, editRow, this);
    execDialog(dialog);
    // Taken before the redraw so that the user stays on the same row, provided it still exists.
    const int current = ui_->MSHFlexGrid1->currentRow();
    showGrids();
    if (current >= 0 && current < ui_->MSHFlexGrid1->rowCount()) ui_->MSHFlexGrid1->setCurrentCell(current, 0);
}

void frmPoint::cmdAddPoint_Click() { openDialog(0); }

void frmPoint::MSHFlexGrid1_DblClick() {
    syncCurrentRow();
    const int row = grid_.CurrentRow();
    if (row < 1) return;
    // The empty placeholder row of a model without points has no point to edit: it takes a new one.
    if (grid_.Cell(row, PointGrid::kColNumber).empty()) {
        if (AddRemoveEnabled) openDialog(0);
        return;
    }
    openDialog(row);
}

void frmPoint::cmdDeletePoint_Click() {
    // AskDeletePoint takes no row: it works on the grid's current row, which must match the table
    // first.
    syncCurrentRow();
    const int current = ui_->MSHFlexGrid1->currentRow();
    if (!grid_.AskDeletePoint()) return;
    showGrids();
    const int rows = ui_->MSHFlexGrid1->rowCount();
    // When the last row went, its index equals the new row count, so the row above is selected.
    if (rows > 0) ui_->MSHFlexGrid1->setCurrentCell(current < rows ? current : rows - 1, 0);
}

bool frmPoint::cmdApply_Click() {
    // A refused grid leaves before the widths are saved and the button is disabled, so the user
    // can correct it and apply again.
    if (!grid_.Apply()) return false;
    SaveColumnWidths(ui_->MSHFlexGrid1, "frmPoint", kWidths);
    showGrids();
    ui_->cmdApply->setEnabled(false);
    return true;
}

// A refused Apply returns before close(), which keeps the window open.
void frmPoint::cmdOK_Click() {
    // Two point rows or more are applied; with one or none the close question decides.
    if (grid_.Grid().Rows() > 2 && !cmdApply_Click()) return;
    close();
}

void frmPoint::cmdCancel_Click() { close(); }

void frmPoint::DropChanges() {
    grid_.DropEdits();
    // The Apply button needs no line of its own here, as showGrids sets it from the change flag.
    showGrids();
}
