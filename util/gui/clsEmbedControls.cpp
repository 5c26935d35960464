/*
 * Lays a column's editor widget over the grid's current cell, writes edited text back and moves
 * the current cell for keys and scrolling. EnterCell finds the editor by column key, fills it and
 * has SizeAndPositionControl place it; FormatData goes the other way, from text to cell. All of
 * them work on the stored grid and collection, so these must be set, or passed to EnterCell or
 * HideEmbedControls, first. The collection is a plain pointer and must outlive its use here, while
 * the grid pointer turns null when the grid is deleted.
 */
#include "util/gui/clsEmbedControls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

#include "util/KvError.h"
#include "util/gui/QtUserPrompt.h"
#include "util/GridText.h"
#include "util/NumberFormat.h"

namespace {
constexpr int kComponentFailure = static_cast<int>(0x80040064u);
}

void clsEmbedControls::Fail(const char* member) {
    throw KvError("clsEmbedControls component failure", kComponentFailure,
                  std::string("Kinevra.clsEmbedControls.") + member);
}

bool clsEmbedControls::dataCell() const {
    return ctlGrid_ && ctlGrid_->currentRow() >= 0 && ctlGrid_->currentColumn() >= 0;
}

bool clsEmbedControls::rowIsVisible(int row) const {
    if (!ctlGrid_ || row < 0 || row >= ctlGrid_->rowCount() || ctlGrid_->isRowHidden(row)) return false;
    const QRect cell = ctlGrid_->visualRect(ctlGrid_->model()->index(row, 0));
    // A row showing only in part counts as visible, since an overlap is enough.
    return cell.intersects(ctlGrid_->viewport()->rect());
}

void clsEmbedControls::EnterCell(QTableWidget* ctlGrid, Collection* colEmbedControls) {
    if (ctlGrid) ctlGrid_ = ctlGrid;
    if (colEmbedControls) colEmbedControls_ = colEmbedControls;
    // The arguments are stored before this exit, so a call made during filling still records the
    // grid and its editors.
    if (blnFillingGrid_ || !dataCell()) return;
    if (!colEmbedControls_) Fail("EnterCell");
    auto it = colEmbedControls_->find(Key(ctlGrid_->currentColumn()));
    // Every column whose cell can become current needs an editor in the collection; a missing or
    // null one raises the error.
    if (it == colEmbedControls_->end() || !it->second) Fail("EnterCell");
    QWidget* editor = it->second;
    QTableWidgetItem* item = ctlGrid_->currentItem();
    const QString text = item ? item->text() : QString();
    // setText signals a change when the text differs. The new cell is already current by then, so
    // a handler that calls FormatData writes into this cell and not into the one just left.
    if (auto* box = qobject_cast<QLineEdit*>(editor)) box->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->setEditText(text);
    else Fail("EnterCell");
    SizeAndPositionControl(editor);
    if (editor->isVisible()) editor->setFocus();
    if (auto* box = qobject_cast<QLineEdit*>(editor)) box->selectAll();
}

void clsEmbedControls::SizeAndPositionControl(QWidget* editor) {
    if (!ctlGrid_ || !colEmbedControls_ || !editor->parentWidget()) Fail("SizeAndPositionControl");
    // Editors are told apart by object name, so each needs its own: two sharing a name would not
    // hide each other.
    for (auto& [key, control] : *colEmbedControls_)
        if (control && control->objectName() != editor->objectName()) control->hide();
    const QRect cell = ctlGrid_->visualRect(ctlGrid_->model()->index(ctlGrid_->currentRow(), ctlGrid_->currentColumn()));
    // The cell's position is relative to the viewport, but the editor is placed relative to its
    // parent. With the viewport at (300, 200) on the screen and the parent at (280, 150), a cell
    // at (50, 40) is at (350, 240) on the screen and the editor goes to (70, 90).
    const QPoint topLeft =
        editor->parentWidget()->mapFromGlobal(ctlGrid_->viewport()->mapToGlobal(cell.topLeft()));
    // A text box takes the row's height; a combo box keeps its own.
    const int height = qobject_cast<QLineEdit*>(editor) ? cell.height() : editor->height();
    editor->setGeometry(topLeft.x(), topLeft.y(), cell.width(), height);
    if (dataCell()) {
        editor->show();
        editor->raise();
    }
    if (editor->isVisible()) editor->setFocus();
}

void clsEmbedControls::FormatData(const QString& strData, const QString& strFormatString, Grouping grouping) {
    if (!ctlGrid_ || !dataCell()) Fail("FormatData");
    const std::string text = FromQt(strData);
    double v = 0;
    std::string out;
    if (grouping == Grouping::Thousands ? GridText::ReadNumber(text, v) : ReadEntryNumber(text, grouping, v)) {
        out = FormatNumber(v, FromQt(strFormatString));
    } else {
        out = FromQt(strData.trimmed());
    }
    QTableWidgetItem* item = ctlGrid_->currentItem();
    if (!item) {
        // A cell never filled has no item yet; setItem makes the table its owner.
        item = new QTableWidgetItem();
        ctlGrid_->setItem(ctlGrid_->currentRow(), ctlGrid_->currentColumn(), item);
    }
    item->setText(ToQt(out));
}

void clsEmbedControls::HideEmbedControls(Collection* colEmbedControls, QTableWidget* ctlGrid) {
    if (colEmbedControls) colEmbedControls_ = colEmbedControls;
    if (ctlGrid) ctlGrid_ = ctlGrid;
    if (colEmbedControls_)
        for (auto& [key, control] : *colEmbedControls_)
            if (control) control->hide();
    // This may set off the grid's cell-change handlers; an EnterCell call from them does nothing,
    // as no data cell is current any more.
    if (ctlGrid_) ctlGrid_->setCurrentCell(-1, -1);
}

void clsEmbedControls::KeyDown(QWidget* ctlControl, int intKeyCode, Qt::KeyboardModifiers intShift) {
    const bool textBox = qobject_cast<QLineEdit*>(ctlControl) != nullptr;
    const bool modifier = intShift != Qt::NoModifier;
    // The grid is checked only when a key needs it, so other keys raise no error without one.
    auto grid = [&]() -> QTableWidget& {
        if (!ctlGrid_) Fail("KeyDown");
        return *ctlGrid_;
    };
    switch (intKeyCode) {
    case Qt::Key_Down:
        if (textBox && grid().currentRow() < grid().rowCount() - 1)
            grid().setCurrentCell(grid().currentRow() + 1, grid().currentColumn());
        break;
    case Qt::Key_Up:
        if (textBox && grid().currentRow() > 0) grid().setCurrentCell(grid().currentRow() - 1, grid().currentColumn());
        break;
    case Qt::Key_Right: {
        // Without a modifier the arrow is left to the editor for moving its caret.
        if (!modifier) break;
        const int next = grid().currentColumn() + 1;
        // A hidden column stops the move.
        if (next < grid().columnCount() && grid().columnWidth(next) != 0 && !grid().isColumnHidden(next))
            grid().setCurrentCell(grid().currentRow(), next);
        break;
    }
    case Qt::Key_Left:
        if (modifier && grid().currentColumn() > 0) grid().setCurrentCell(grid().currentRow(), grid().currentColumn() - 1);
        break;
    default: break;
    }
}

int clsEmbedControls::KeyPress(int intKeyAscii, long KeyFilter) {
    // Codes 43 to 57 run from "+" to "9"; 47 is "/", which filter 1 drops.
    const bool numeric = intKeyAscii >= 43 && intKeyAscii <= 57 && intKeyAscii != 47;
    // A number may carry an exponent ("1e-5"): dropping the letter would make 1e309 into 1309.
    const bool exponent = intKeyAscii == 'e' || intKeyAscii == 'E';
    switch (KeyFilter) {
    case 1: return intKeyAscii == 8 || numeric || exponent ? intKeyAscii : 0;
    case 2: return intKeyAscii >= 43 && intKeyAscii <= 57 ? 0 : intKeyAscii;
    default: return intKeyAscii;
    }
}

void clsEmbedControls::Scroll() {
    if (!ctlGrid_) Fail("Scroll");
    const int row = ctlGrid_->currentRow();
    if (row < 0 || row >= ctlGrid_->rowCount()) return;
    const int col = ctlGrid_->currentColumn();
    int target = row;
    // With ten rows, 0 to 9, and rows 3 to 8 in view, an edited row 3 moves to 4 because row 2 is
    // out of view, row 8 moves to 7 because row 9 is, and row 5 stays.
    if (row == 0 || !rowIsVisible(row - 1)) target = row + 1;
    else if (row == ctlGrid_->rowCount() - 1) target = row - 1;
    else if (!rowIsVisible(row + 1)) target = row - 1;
    // The edited row may be the only row: there is nowhere to move to.
    if (target >= 0 && target < ctlGrid_->rowCount()) ctlGrid_->setCurrentCell(target, col);
    // Needed even when the row stays the same: the editor does not scroll with the cells and must
    // be laid over the cell's new position.
    EnterCell();
}
