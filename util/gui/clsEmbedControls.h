#pragma once
// In-place cell editing for a grid. The owning window keeps one editor control (a text box or
// an editable combo box) per editable column, hidden, in a keyed collection under "Col" + the
// column number; when a cell is entered the editor of its column is laid over the cell with
// the cell's text, shown and focused. The owner's change handlers send every edit back into
// the cell (FormatData), its key handlers pass arrow keys on (KeyDown).
//
// The grid is a table widget whose header is the caption row: a data cell is any cell of the
// table, and "no current cell" stands for the caption row. A failure inside a member raises
// KvError "clsEmbedControls component failure", number 0x80040064, source
// "Kinevra.clsEmbedControls.<member>".
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <map>
#include <string>

#include "util/BoxEntry.h"

class clsEmbedControls {
public:
    using Collection = std::map<std::string, QWidget*>;
    static std::string Key(int column) { return "Col" + std::to_string(column); }

    clsEmbedControls() = default;
    ~clsEmbedControls() = default;
    clsEmbedControls(const clsEmbedControls&) = delete;
    clsEmbedControls& operator=(const clsEmbedControls&) = delete;

    void setBlnFillingGrid(bool Value) { blnFillingGrid_ = Value; }
    void setColEmbedControls(Collection* Value) { colEmbedControls_ = Value; }
    void setCtlControl(QWidget* Value) { ctlControl_ = Value; }
    void setCtlGrid(QTableWidget* Value) { ctlGrid_ = Value; }

    // Up and Down (text boxes only) move the current row within the data rows; Right and Left
    // with any modifier move the current column, Right never into a column of width 0. The
    // grid's own cell-entry notification then lets the owner enter the new cell.
    void KeyDown(QWidget* ctlControl, int intKeyCode, Qt::KeyboardModifiers intShift);
    // A null argument means the stored one; a given one is stored. Unless the grid is being
    // filled, opens the current cell's editor over it.
    void EnterCell(QTableWidget* ctlGrid = nullptr, Collection* colEmbedControls = nullptr);
    // The text into the current cell: a number in the pattern, any other text trimmed. What a
    // number is follows the grid's reading: with Grouping::None a comma makes no number, so
    // "1,500" stays as typed rather than show as 1,500.00.
    void FormatData(const QString& strData, const QString& strFormatString = "#,##0.00",
                    Grouping grouping = Grouping::Thousands);
    // Hides every editor; with a grid known, no cell stays current.
    void HideEmbedControls(Collection* colEmbedControls = nullptr, QTableWidget* ctlGrid = nullptr);
    // The character to keep for a key (0 drops it): filter 1 keeps Backspace, "+", ",", "-",
    // ".", the digits and the exponent letters "e" and "E"; 2 drops "+", ",", "-", "." and the
    // digits; any other filter keeps every character.
    static int KeyPress(int intKeyAscii, long KeyFilter = 3);
    // After the grid scrolled: keeps the edited row in view and the editor on it.
    void Scroll();

private:
    [[noreturn]] static void Fail(const char* member);
    bool dataCell() const;
    bool rowIsVisible(int row) const;
    void SizeAndPositionControl(QWidget* editor);

    QPointer<QTableWidget> ctlGrid_;
    Collection* colEmbedControls_ = nullptr;
    QPointer<QWidget> ctlControl_;
    bool blnFillingGrid_ = false;
};
