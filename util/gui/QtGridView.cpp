/*
 * Connects the core's grid model with Qt tables, either by copying a whole grid into a table or by
 * letting the core work on the table directly. In both, grid row 0 is the table's header and grid
 * row r is table row r - 1. Heights and widths are twips outside and pixels in the table, and a
 * height of 0 means a hidden row. Column widths are kept in the INI settings between sessions.
 */
#include "util/gui/QtGridView.h"

#include <QHeaderView>

#include "util/INI.h"
#include "util/KvError.h"
#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "util/NumberFormat.h"

void ShowGrid(const GridTarget& grid, QTableWidget* table, const std::vector<Qt::Alignment>& alignment) {
    // Filling the table would otherwise fire its change signals for each cell. The earlier state
    // is put back at the end, so a caller that had already blocked them stays blocked.
    const bool wasBlocked = table->blockSignals(true);
    table->setUpdatesEnabled(false);
    // A grid of 5 rows gives 4 table rows; one without rows gives none, with empty captions.
    const int rows = grid.Rows() > 0 ? grid.Rows() - 1 : 0;
    table->setColumnCount(grid.Cols());
    table->setRowCount(rows);
    QStringList captions;
    for (int c = 0; c < grid.Cols(); ++c) captions << (grid.Rows() > 0 ? ToQt(grid.TextMatrix(0, c)) : QString());
    table->setHorizontalHeaderLabels(captions);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            QTableWidgetItem* item = table->item(r - 1, c);
            // Items from an earlier call are reused, and new ones lack the editable flag so the
            // user cannot type into them.
            if (!item) {
                item = new QTableWidgetItem();
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                table->setItem(r - 1, c, item);
            }
            item->setText(ToQt(grid.TextMatrix(r, c)));
            if (static_cast<size_t>(c) < alignment.size()) item->setTextAlignment(alignment[static_cast<size_t>(c)]);
        }
        table->setRowHidden(r - 1, grid.RowHeight(r) == 0);
    }
    table->setUpdatesEnabled(true);
    table->blockSignals(wasBlocked);
}

void LoadColumnWidths(QTableWidget* table, const std::string& section, const std::vector<ColumnWidthSetting>& widths,
                      const char* object) {
    INI ini;
    ini.SetSection(section);
    for (const ColumnWidthSetting& w : widths) {
        const std::string text = ini.KeyGet("NA", w.key, std::to_string(w.defaultTwips));
        double twips = 0;
        // Text that is not a number is reported and the column keeps its present width, which
        // still has to pass the minimum below.
        if (ParseNumber(text, twips)) table->setColumnWidth(w.column, static_cast<int>(twips) / kTwipsPerPixel);
        else ReportError("Type mismatch", object, "Form_Load", 108);
        // Checks the width the table really has, so a column stored as 0 or nearly closed comes
        // back at its default.
        if (table->columnWidth(w.column) * kTwipsPerPixel < 500)
            table->setColumnWidth(w.column, w.defaultTwips / kTwipsPerPixel);
    }
}

// Whole pixels are written as twips, so loading them divides back to the same width.
void SaveColumnWidths(const QTableWidget* table, const std::string& section, const std::vector<ColumnWidthSetting>& widths) {
    INI ini;
    ini.SetSection(section);
    for (const ColumnWidthSetting& w : widths)
        ini.KeySave(std::to_string(table->columnWidth(w.column) * kTwipsPerPixel), "NA", w.key);
}

void TableGridTarget::check(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) throw SubscriptOutOfRange();
}

// Counts the header, so both 0 and 1 leave the table without rows.
void TableGridTarget::SetRows(int n) {
    if (n < 0) throw SubscriptOutOfRange();
    table_->setRowCount(n > 0 ? n - 1 : 0);
}

void TableGridTarget::SetRow(int row) {
    if (row < 0 || row >= Rows()) throw SubscriptOutOfRange();
    // The header cannot be the current row in Qt, so row 0 clears the current cell. Other rows
    // keep the current column, or take the first if there is none.
    if (row == 0) table_->setCurrentCell(-1, -1);
    else table_->setCurrentCell(row - 1, table_->currentColumn() < 0 ? 0 : table_->currentColumn());
}

std::string TableGridTarget::TextMatrix(int row, int col) const {
    check(row, col);
    const QTableWidgetItem* item = row == 0 ? table_->horizontalHeaderItem(col) : table_->item(row - 1, col);
    // A cell that was never filled has no item and reads as empty text.
    return item ? FromQt(item->text()) : std::string();
}

void TableGridTarget::SetTextMatrix(int row, int col, const std::string& text) {
    check(row, col);
    if (row == 0) {
        QTableWidgetItem* item = table_->horizontalHeaderItem(col);
        if (!item) table_->setHorizontalHeaderItem(col, item = new QTableWidgetItem());
        item->setText(ToQt(text));
        return;
    }
    QTableWidgetItem* item = table_->item(row - 1, col);
    // The table takes ownership of the new item.
    if (!item) table_->setItem(row - 1, col, item = new QTableWidgetItem());
    item->setText(ToQt(text));
}

int TableGridTarget::RowHeight(int row) const {
    // Column 0 must exist too, so a table without columns raises the error for any row.
    check(row, 0);
    if (row == 0) return table_->horizontalHeader()->height() * kTwipsPerPixel;
    return table_->isRowHidden(row - 1) ? 0 : table_->rowHeight(row - 1) * kTwipsPerPixel;
}

void TableGridTarget::SetRowHeight(int row, int height) {
    check(row, 0);
    if (row == 0) return;
    // Any height other than 0 shows a hidden row again. The header's height is left alone.
    table_->setRowHidden(row - 1, height == 0);
    if (height > 0) table_->setRowHeight(row - 1, height / kTwipsPerPixel);
}
