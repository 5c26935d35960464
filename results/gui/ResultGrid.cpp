/*
 * These helpers work on what the result grids display: cell texts are compared to merge rows or
 * joined for copying, and SDF names are measured to size a column. They keep no state between
 * calls; MergeRuns alone changes the grid, and only its spans.
 */
#include "results/gui/ResultGrid.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <algorithm>
#include <climits>
#include <vector>

#include "app/SdfTables.h"
#include "util/gui/QtUserPrompt.h"

namespace ResultGrid {

namespace {
QString Text(const QTableWidget* grid, int row, int column) {
    // A cell that was never filled has no item and reads as empty text.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}
}  // namespace

void MergeRuns(QTableWidget* grid, int columns) {
    grid->clearSpans();
    const int rows = grid->rowCount();
    // Run boundaries of the columns merged so far: a row starts a run when it differs there.
    std::vector<bool> starts(static_cast<size_t>(rows), false);
    // Boundaries are never cleared between columns. With A A A B in column 0 and x x y y in column
    // 1, column 0 spans rows 0 to 2, but column 1 spans only rows 0 to 1, as row 3 already starts
    // a run.
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r)
            if (r == 0 || Text(grid, r, c) != Text(grid, r - 1, c)) starts[static_cast<size_t>(r)] = true;
        for (int r = 0; r < rows;) {
            int end = r + 1;
            while (end < rows && !starts[static_cast<size_t>(end)]) ++end;
            if (end - r > 1) grid->setSpan(r, c, end - r, 1);
            r = end;
        }
    }
}

QString ClipText(const QTableWidget* grid) {
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    int top = grid->currentRow(), bottom = top, left = grid->currentColumn(), right = left;
    if (!ranges.isEmpty()) {
        // Several ranges are widened to the one rectangle around them, so cells lying between them
        // are copied too.
        top = left = INT_MAX;
        bottom = right = -1;
        for (const QTableWidgetSelectionRange& r : ranges) {
            top = std::min(top, r.topRow());
            bottom = std::max(bottom, r.bottomRow());
            left = std::min(left, r.leftColumn());
            right = std::max(right, r.rightColumn());
        }
    }
    // With no selection and no current cell, row and column are -1.
    if (top < 0 || left < 0) return QString();
    QString text;
    for (int r = top; r <= bottom; ++r) {
        if (r > top) text += '\r';
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            text += Text(grid, r, c);
        }
    }
    return text;
}

int LongestSdfNameWidth(const QFontMetrics& metrics) {
    int widest = 0;
    for (int s = 1; s <= kSdfCount; ++s) widest = std::max(widest, metrics.horizontalAdvance(ToQt(SdfNames[s])));
    return widest;
}

}  // namespace ResultGrid
