// In-place cell editors over a table widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "util/KvError.h"
#include "util/gui/clsEmbedControls.h"

namespace {

// A window with a 4-column grid (column 3 hidden) and an editor for columns 0 to 2.
class EmbedTest : public ::testing::Test {
protected:
    // Each cell holds its own position as text, such as "r2c1", so a check on an editor's text
    // also proves which cell it came from. The editors start hidden, and the window must really be
    // exposed before a test looks at visibility, focus or geometry; if it is not, the assertion
    // keeps the test body from running.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        grid = new QTableWidget(4, 4, &window);
        layout->addWidget(grid);
        grid->setColumnHidden(3, true);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) grid->setItem(r, c, new QTableWidgetItem(QString("r%1c%2").arg(r).arg(c)));
        name = new QComboBox(&window);
        name->setEditable(true);
        x = new QLineEdit(&window);
        y = new QLineEdit(&window);
        name->setObjectName("cboKeyword");
        x->setObjectName("txtX");
        y->setObjectName("txtY");
        // The casts give the braced list a single element type; the loop would not compile with a
        // mix of combo box and line edit pointers.
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(x), static_cast<QWidget*>(y)}) w->hide();
        // An editor is found by the key "Col" plus its column number. The hidden column 3 has
        // none.
        editors = {{"Col0", name}, {"Col1", x}, {"Col2", y}};
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // visualRect is relative to the grid's viewport, while the editors are children of the window.
    // The corner is therefore mapped through global coordinates into the window's own before it is
    // compared with an editor's geometry.
    QRect cellRect(int row, int col) const {
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        return QRect(window.mapFromGlobal(grid->viewport()->mapToGlobal(r.topLeft())), r.size());
    }

    // The window owns the grid and the editors as their parent, so the pointers below are not
    // deleted by the test. Being declared first, it is destroyed last, after embed and the
    // collection.
    QWidget window;
    QTableWidget* grid = nullptr;
    QComboBox* name = nullptr;
    QLineEdit *x = nullptr, *y = nullptr;
    clsEmbedControls::Collection editors;
    clsEmbedControls embed;
};

TEST_F(EmbedTest, EnteringACellLaysItsEditorOverItWithTheCellText) {
    grid->setCurrentCell(2, 1);
    // This call also stores the grid and the collection, which is why the later call without
    // arguments works. Both must stay alive as long as embed uses them.
    embed.EnterCell(grid, &editors);
    EXPECT_TRUE(x->isVisible());
    EXPECT_FALSE(y->isVisible());
    EXPECT_EQ(x->text(), "r2c1");
    EXPECT_EQ(x->selectedText(), "r2c1");
    EXPECT_EQ(x->geometry(), cellRect(2, 1));
    EXPECT_TRUE(x->hasFocus() || QApplication::focusWidget() == x);

    // The next cell's editor replaces it; a combo box keeps its own height and selects nothing.
    y->show();
    grid->setCurrentCell(1, 0);
    embed.EnterCell();
    EXPECT_FALSE(x->isVisible());
    EXPECT_FALSE(y->isVisible()) << "every other editor is hidden";
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->currentText(), "r1c0");
    EXPECT_EQ(name->x(), cellRect(1, 0).x());
    EXPECT_EQ(name->width(), cellRect(1, 0).width());
    EXPECT_EQ(name->height(), name->sizeHint().height());
}

TEST_F(EmbedTest, WhileTheGridFillsOrWithoutACurrentCellNothingOpens) {
    embed.setBlnFillingGrid(true);
    grid->setCurrentCell(0, 1);
    // Nothing opens while the grid is being filled, but the grid and the collection are remembered
    // all the same; the call without arguments below depends on it.
    embed.EnterCell(grid, &editors);
    EXPECT_FALSE(x->isVisible());
    embed.setBlnFillingGrid(false);
    embed.EnterCell();  // the stored grid and collection
    EXPECT_TRUE(x->isVisible());

    x->hide();
    // Row and column -1 leave the grid without a current cell, so there is no place to lay an
    // editor.
    grid->setCurrentCell(-1, -1);
    embed.EnterCell();
    EXPECT_FALSE(x->isVisible());
}

TEST_F(EmbedTest, EditsGoIntoTheCurrentCellNumbersFormatted) {
    grid->setCurrentCell(1, 1);
    embed.EnterCell(grid, &editors);
    // A number is written with thousands separators and two decimals, so "1234.5" becomes
    // "1,234.50". Text that is no number is only trimmed, and an empty entry stays empty instead
    // of turning into zero.
    struct {
        const char* typed;
        const char* cell;
    } cases[] = {{"1,500.5", "1,500.50"}, {"0.5", "0.50"}, {"  abc  ", "abc"}, {"", ""}, {"1234.5", "1,234.50"}};
    for (const auto& c : cases) {
        embed.FormatData(c.typed);
        EXPECT_EQ(grid->item(1, 1)->text().toStdString(), c.cell) << c.typed;
    }
    // The second argument replaces the default number format, here with three decimals.
    embed.FormatData("2", "0.000");
    EXPECT_EQ(grid->item(1, 1)->text(), "2.000");
}

TEST_F(EmbedTest, ArrowKeysMoveTheCurrentCellWithinTheDataCells) {
    grid->setCurrentCell(0, 0);
    embed.EnterCell(grid, &editors);
    // KeyDown is called directly with the editor that would have received the key; its kind
    // matters, as the combo box below shows. The grid is the one stored by EnterCell.
    embed.KeyDown(x, Qt::Key_Up, Qt::NoModifier);  // first row: nowhere to go
    EXPECT_EQ(grid->currentRow(), 0);
    embed.KeyDown(x, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(grid->currentRow(), 1);
    embed.KeyDown(name, Qt::Key_Down, Qt::NoModifier);  // a combo box keeps Up and Down for its list
    EXPECT_EQ(grid->currentRow(), 1);
    grid->setCurrentCell(3, 0);
    embed.KeyDown(x, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(grid->currentRow(), 3) << "last row";

    embed.KeyDown(x, Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(grid->currentColumn(), 0) << "Right without a modifier does nothing";
    // Shift with Right moves one column for either kind of editor: from 0 to 1 with the combo box,
    // then to 2 with the line edit.
    embed.KeyDown(name, Qt::Key_Right, Qt::ShiftModifier);
    embed.KeyDown(x, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentColumn(), 2);
    // Column 3 exists but is hidden, so the move stops at column 2, the last visible one.
    embed.KeyDown(y, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentColumn(), 2) << "never into the hidden column";
    embed.KeyDown(y, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentColumn(), 1);
    embed.KeyDown(y, Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(grid->currentColumn(), 1);
}

TEST_F(EmbedTest, HidingTheEditorsLeavesNoCellCurrent) {
    clsEmbedControls fresh;
    x->show();
    fresh.HideEmbedControls(&editors, nullptr);  // no grid known yet: only the editors
    EXPECT_FALSE(x->isVisible());

    grid->setCurrentCell(2, 2);
    embed.EnterCell(grid, &editors);
    EXPECT_TRUE(y->isVisible());
    // Without arguments the stored grid is used, and besides hiding the editors the call takes
    // away the current cell, which Qt reports as row -1.
    embed.HideEmbedControls();
    EXPECT_FALSE(y->isVisible());
    EXPECT_EQ(grid->currentRow(), -1);
}

TEST_F(EmbedTest, FailuresRaiseTheComponentError) {
    clsEmbedControls fresh;
    try {
        // EnterCell has not been called on this object, so there is no grid to write to. The error
        // must name the component in its text and the failing method in its source.
        fresh.FormatData("1");
        FAIL() << "no grid stored";
    } catch (const KvError& e) {
        EXPECT_STREQ(e.what(), "clsEmbedControls component failure");
        EXPECT_EQ(e.Source(), "Kinevra.clsEmbedControls.FormatData");
        // The number has its top bit set and is negative as a signed 32-bit value, so it is
        // compared as unsigned.
        EXPECT_EQ(static_cast<unsigned>(e.Number()), 0x80040064u);
    }
    // The collection now lacks the key for column 2, so entering a cell of that column has to
    // raise the error and not pass silently.
    editors.erase("Col2");
    grid->setCurrentCell(0, 2);
    EXPECT_THROW(embed.EnterCell(grid, &editors), KvError) << "a column without an editor";
}

TEST(EmbedKeyPress, FiltersKeepOrDropCharacters) {
    // KeyPress returns the character itself to keep it and 0 to drop it. Filter 1 lets through
    // what a number is written with, including sign, point, comma and exponent; filter 2 drops the
    // digit and the point but keeps the letter.
    struct {
        char key;
        long filter;
        bool kept;
    } cases[] = {{'/', 1, false}, {'e', 1, true},  {'E', 1, true},  {'x', 1, false}, {' ', 1, false},
                 {'-', 1, true},  {'.', 1, true},  {'7', 1, true},  {',', 1, true},  {'5', 2, false},
                 {'.', 2, false}, {'a', 2, true},  {'/', 3, true},  {'x', 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(clsEmbedControls::KeyPress(c.key, c.filter), c.kept ? c.key : 0) << c.key << " filter " << c.filter;
    // Backspace arrives as character 8 and must pass the number filter, or a user could not delete
    // while typing.
    EXPECT_EQ(clsEmbedControls::KeyPress(8, 1), 8) << "Backspace";
    EXPECT_EQ(clsEmbedControls::KeyPress('/'), '/') << "the default filter keeps everything";
}

}  // namespace
