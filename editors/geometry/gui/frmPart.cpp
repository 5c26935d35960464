/*
 * Shows the bodies of a working copy, grid_, in a table and changes only that copy until Apply.
 * The body dialog and the deletion edit grid_, after which showGrid redraws the table from it. Row
 * 0 of grid_ holds the captions, so table row r is grid row r + 1. syncCurrentRow carries the
 * table's selection over to grid_ and has to run before a call that works on the grid's current
 * row.
 */
#include "editors/geometry/gui/frmPart.h"

#include <QHeaderView>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/gui/FormFactory.h"
#include "editors/geometry/gui/frmAddPart.h"
#include "ui_frmPart.h"
#include "util/gui/QtGridView.h"

namespace {
FormFactory::AutoRegister reg("frmPart", FormFactory::Kind::MdiChild, [] { return new frmPart(); });

const std::vector<ColumnWidthSetting> kWidths = {{"PartColWidth", BodyGrid::kColName, 2700},
                                                 {"SymColWidth", BodyGrid::kColSymmetry, 1200},
                                                 {"PartLetterWidth", BodyGrid::kColLetters, 1200}};
}  // namespace

frmPart::frmPart(QWidget* parent) : EditorWindow(parent), ui_(std::make_unique<Ui::frmPart>()) {
    ui_->setupUi(this);
    execDialog = [](QDialog& d) { return d.exec(); };
    connect(ui_->cmdAddPart, &QPushButton::clicked, this, [this] { cmdAddPart_Click(); });
    connect(ui_->cmdDeletePart, &QPushButton::clicked, this, [this] { cmdDeletePart_Click(); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(ui_->cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui_->MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { MSHFlexGrid1_DblClick(); });
    ui_->MSHFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Form_Load();
}

frmPart::~frmPart() = default;

void frmPart::Form_Load() {
    ui_->cmdApply->setEnabled(false);
    ui_->cmdAddPart->setEnabled(AddRemoveEnabled);
    ui_->cmdDeletePart->setEnabled(AddRemoveEnabled);
    LoadInformation();
    QTableWidget* t = ui_->MSHFlexGrid1;
    LoadColumnWidths(t, "frmPart", kWidths, "frmPart");
    // The loop relies on kColNumber to kColShow being one unbroken run; a column placed between
    // them would be hidden too.
    for (int c = BodyGrid::kColNumber; c <= BodyGrid::kColShow; ++c) t->setColumnHidden(c, true);
}

void frmPart::LoadInformation() {
    grid_.LoadInformation();
    showGrid();
    // Every second row from the first, hidden rows counted, in the tooltip colour.
    const QBrush band = palette().brush(QPalette::ToolTipBase);
    QTableWidget* t = ui_->MSHFlexGrid1;
    for (int r = 0; r < t->rowCount(); r += 2)
        for (int c = 0; c < t->columnCount(); ++c)
            if (QTableWidgetItem* item = t->item(r, c)) item->setBackground(band);
    if (t->rowCount() > 0) t->setCurrentCell(t->rowCount() - 1, 0);
}

void frmPart::showGrid() {
    std::vector<Qt::Alignment> align(BodyGrid::kBodyCols, Qt::AlignCenter);
    align[BodyGrid::kColName] = align[BodyGrid::kColShow] = Qt::AlignLeft | Qt::AlignVCenter;
    // Rows the dialog appended get no band colour: only cells that are new are created plain.
    ShowGrid(grid_.Grid(), ui_->MSHFlexGrid1, align);
}

// With 4 grid rows, table row 2 selects grid row 3. No selection (-1), or a table row beyond the
// grid's end, selects row 0, the captions, which the double-click handler takes as no body.
void frmPart::syncCurrentRow() {
    const int row = ui_->MSHFlexGrid1->currentRow();
    grid_.Grid().SetRow(row >= 0 && row + 1 < grid_.Grid().Rows() ? row + 1 : 0);
}

void frmPart::SetChangeFlag(bool blnState) {
    if (!blnState) return;
    grid_.SetChangeFlag(true);
    ui_->cmdApply->setEnabled(true);
}

void frmPart::cmdAddPart_Click() {
    frmAddPart dialog(grid_, 0, this);
    execDialog(dialog);
    showGrid();
    // Either sign is enough. With LoadedRowCount() at 5, a NumberOfRows() of 4 leaves the button
    // as it is, while 5 enables it even if the change flag is false.
    if (grid_.ChangeFlag() || grid_.LoadedRowCount() != dialog.NumberOfRows() + 1) ui_->cmdApply->setEnabled(true);
}

void frmPart::MSHFlexGrid1_DblClick() {
    syncCurrentRow();
    const int row = grid_.Grid().Row();
    if (row < 1) return;
    if (grid_.IsGroundRow(row)) {
        MsgBox("You Cann't Edit the Ground Body");
        return;
    }
    frmAddPart dialog(grid_, row, this);
    execDialog(dialog);
    showGrid();
    // The dialog reports its outcome through EditPartRow: -1 after it has closed enables Apply,
    // and any other value leaves the button alone.
    if (dialog.EditPartRow() == -1) ui_->cmdApply->setEnabled(true);
}

void frmPart::cmdDeletePart_Click() {
    syncCurrentRow();
    // Read before showGrid, because the redraw may move the selection.
    const int current = ui_->MSHFlexGrid1->currentRow();
    if (!grid_.DeleteCurrent()) return;
    showGrid();
    ui_->cmdApply->setEnabled(true);
    const int rows = ui_->MSHFlexGrid1->rowCount();
    // The same index is selected again, now holding the following body. If index 3 was deleted and
    // 3 rows remain, index 2 is taken instead.
    if (rows > 0) ui_->MSHFlexGrid1->setCurrentCell(current < rows ? current : rows - 1, 0);
}

void frmPart::cmdApply_Click() {
    grid_.Apply();
    // Column widths are saved nowhere else in this class, so a resize is kept only by an Apply.
    SaveColumnWidths(ui_->MSHFlexGrid1, "frmPart", kWidths);
    ui_->cmdApply->setEnabled(false);
}

void frmPart::cmdOK_Click() {
    // The caption row counts in Rows(), so more than 1 means at least one body. Apply then runs
    // even when no edit is pending; an empty grid goes straight to close().
    if (grid_.Grid().Rows() > 1) cmdApply_Click();
    close();
}

void frmPart::cmdCancel_Click() { close(); }

void frmPart::DropChanges() {
    grid_.DropEdits();
    // The table still shows the dropped edits until it is redrawn from grid_.
    showGrid();
    ui_->cmdApply->setEnabled(false);
}
