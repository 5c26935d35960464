#pragma once
// Table widgets and the core's grids. A core grid keeps its captions in row 0; a table widget
// keeps them in its header, so core row r is table row r - 1 and "no current cell" is row 0.
#include <QTableWidget>
#include <string>
#include <vector>

#include "util/GridTarget.h"

// Layout units: the core's row heights and column widths are twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

// Shows the core grid in the table: the header from row 0, one read-only item per cell of the
// other rows, rows of height 0 hidden. Alignments, when given, are per column.
void ShowGrid(const GridTarget& grid, QTableWidget* table, const std::vector<Qt::Alignment>& alignment = {});

// A column width kept in the settings file, in twips.
struct ColumnWidthSetting {
    const char* key;
    int column;
    int defaultTwips;
};
// Sets the columns' widths from the settings section: a missing key gives the default, so does a
// width below 500 twips; a value that is no number is reported (as an error of the object's
// Form_Load) and the column keeps its width.
void LoadColumnWidths(QTableWidget* table, const std::string& section, const std::vector<ColumnWidthSetting>& widths,
                      const char* object);
// Writes the columns' current widths under their keys.
void SaveColumnWidths(const QTableWidget* table, const std::string& section, const std::vector<ColumnWidthSetting>& widths);

// A table widget seen as a core grid, for the core's row operations on a grid the window owns.
class TableGridTarget : public GridTarget {
public:
    explicit TableGridTarget(QTableWidget* table) : table_(table) {}
    int Rows() const override { return table_->rowCount() + 1; }
    void SetRows(int n) override;
    int Cols() const override { return table_->columnCount(); }
    int Row() const override { return table_->currentRow() + 1; }
    void SetRow(int row) override;
    std::string TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const std::string& text) override;
    int RowHeight(int row) const override;
    void SetRowHeight(int row, int height) override;

private:
    void check(int row, int col) const;
    QTableWidget* table_;
};
