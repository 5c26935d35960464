#pragma once
// The solved test model of the result tests, for the window tests, with every result window
// closed afterwards.
#include <QApplication>
#include <QTableWidget>
#include <string>

#include "app/ProgramFolders.h"
#include "app/gui/QtUserPrompt.h"
#include "app/gui/WindowRegistry.h"
#include "tests/results/ResultsFixture.h"
#include "util/gui/clsFileOpenSaveDialog.h"

class ResultWindowsTest : public ResultsTest {
protected:
    void TearDown() override {
        WindowRegistry::CloseAll();
        Settle();
        clsFileOpenSaveDialog::testAnswer = nullptr;
        ResultsTest::TearDown();
    }
    // Lets closed windows go (their deletion is deferred to the event loop).
    static void Settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::string Cell(const QTableWidget* grid, int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? FromQt(item->text()) : std::string();
    }
    static std::string Head(const QTableWidget* grid, int column) {
        const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
        return item ? FromQt(item->text()) : std::string();
    }
    // Saves a picture of the window into $KINEVRA_SHOTS when that is set.
    static void Shot(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("KINEVRA_SHOTS");
        if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
};
