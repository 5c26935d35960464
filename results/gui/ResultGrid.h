#pragma once
// Small helpers of the result grids.
#include <QString>

class QFontMetrics;
class QTableWidget;

namespace ResultGrid {

// Twips (1/1440 inch) as pixels of the layouts: 15 twips to a pixel.
inline int Pixels(int twips) { return twips / 15; }

// Shows runs of equal text in neighbouring rows of columns 0..columns-1 as one cell; a column
// merges only inside the runs of the columns to its left.
void MergeRuns(QTableWidget* grid, int columns);

// The text of the selected block of cells (cells of a row joined by a tab, rows by a carriage
// return); the current cell alone when no block is selected.
QString ClipText(const QTableWidget* grid);

// Width in pixels of the longest SDF name in a font, so a column or a list shows every name.
int LongestSdfNameWidth(const QFontMetrics& metrics);

}  // namespace ResultGrid
