// The main window opens the component and assembly editors from its side bar and its toolbar.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modFileIO.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"

namespace {

// Loads the main window over the default template and opens the two editors, first by side bar
// button and then by toolbar key, with FormFactory telling whether a form is open. A final check
// makes sure that no prompt turned an editor away.
TEST(MainWindowOpensTest, SideBarAndToolbarOpenTheEditors) {
    TempFolder dir;
    dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
    ScriptedPrompt prompt;
    CurrentModel.SetModelFile(dir.Path(kDefaultTemplateName));
    auto* win = new frmMain();
    MainWindow = win;
    win->MDIForm_Load();
    prompt.Clear();

    const struct {
        int button;
        const char *key, *form;
    } editors[] = {{3, "Joint", "frmComponents3"}, {4, "Conn", "frmAssembly3"}};  // "Components", "Assembles"
    for (const auto& e : editors) {
        win->VelkBut_Click(e.button);
        EXPECT_TRUE(FormFactory::IsOpen(e.form)) << e.form;
        // Without this unload the toolbar check below would pass on the window the side bar had
        // opened.
        FormFactory::Unload(e.form);
        QApplication::processEvents();
        EXPECT_FALSE(FormFactory::IsOpen(e.form)) << e.form;
        win->tbToolBar_ButtonClick(e.key);
        EXPECT_TRUE(FormFactory::IsOpen(e.form)) << e.key;
    }
    EXPECT_FALSE(prompt.Saw("not part of this version")) << prompt.All();

    // The editors are closed and their events handled while the main window still exists; it is
    // deleted after them.
    WindowRegistry::CloseAll();
    QApplication::processEvents();
    delete win;
    CurrentModel = clsModel();
}

}  // namespace
