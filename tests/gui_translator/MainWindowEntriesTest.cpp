// The main window's entries into the translator: Tools opens a new wizard each time, the hidden
// File entry runs the direct export, which refuses an unsolved model before asking for a file.
#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "translator/clsVantiroExport.h"
#include "translator/gui/Kinvo.h"
#include "ui_frmMain.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace {

TEST(TranslatorEntriesTest, ToolsOpensTheWizardAndTheHiddenExportRefusesAnUnsolvedModel) {
    TempFolder dir;
    dir.ProvideResources({"Kinevra.ini"});
    ScriptedPrompt prompt;
    ModelSolved = false;
    CurrentModel.SetModelFile(dir.Path(kDefaultTemplateName));
    auto* win = new frmMain();
    MainWindow = win;
    win->MDIForm_Load();

    EXPECT_EQ(win->ui()->mnuToolsTranslator->text(), "Kinevra to Vantiro/Haulvex");
    win->ui()->mnuToolsTranslator->trigger();
    QWidget* first = VantiroSupport::TranslatorForm();
    ASSERT_NE(qobject_cast<Kinvo*>(first), nullptr);
    EXPECT_TRUE(first->isVisible());
    win->ui()->mnuToolsTranslator->trigger();
    QWidget* second = VantiroSupport::TranslatorForm();
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isVisible());  // a wizard opened earlier stays open
    first->close();
    second->close();
    WindowTest::Settle();

    EXPECT_FALSE(win->ui()->mnuExportVantiro->isVisible());
    int dialogs = 0;
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        ++dialogs;
        return std::optional<std::vector<std::string>>();
    };
    win->ui()->mnuExportVantiro->trigger();
    EXPECT_EQ(prompt.Last(), modVantiroExport::kNotSolved);
    EXPECT_EQ(dialogs, 0);
    clsFileOpenSaveDialog::testAnswer = nullptr;
    WindowRegistry::CloseAll();
    QApplication::processEvents();
    delete win;
}

}  // namespace
