/*
 * Base for the tests of windows that show solved results. After a test it closes the windows and
 * settles, then drops the scripted save-dialog answer, all before the results fixture is taken
 * down; its static helpers turn grid cells and headings into strings for comparison.
 */
#pragma once
// The solved test model of the result tests, for the window tests, with every result window
// closed afterwards.
#include <QApplication>
#include <QTableWidget>
#include <string>

#include "util/ProgramFolders.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/WindowRegistry.h"
#include "tests/results/ResultsFixture.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "tests/support/gui/WindowTestHelpers.h"

class ResultWindowsTest : public ResultsTest {
protected:
    void TearDown() override {
        WindowRegistry::CloseAll();
        Settle();
        clsFileOpenSaveDialog::testAnswer = nullptr;
        ResultsTest::TearDown();
    }
    static void Settle() { WindowTest::Settle(); }
    // A cell without an item reads as an empty string, the same as an item with empty text.
    static std::string Cell(const QTableWidget* grid, int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? FromQt(item->text()) : std::string();
    }
    static std::string Head(const QTableWidget* grid, int column) {
        const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
        return item ? FromQt(item->text()) : std::string();
    }
    static void Shot(QWidget* w, const char* name) { WindowTest::Shot(w, name); }
};
