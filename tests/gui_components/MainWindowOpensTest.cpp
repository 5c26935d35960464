// The main window opens the components editor from its side bar and its toolbar.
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

TEST(MainWindowOpensTest, SideBarComponentsAndToolbarJoint) {
    TempFolder dir;
    dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
    ScriptedPrompt prompt;
    CurrentModel.SetModelFile(dir.Path(kDefaultTemplateName));
    auto* win = new frmMain();
    MainWindow = win;
    win->MDIForm_Load();
    prompt.Clear();

    win->VelkBut_Click(3);  // "Components"
    EXPECT_TRUE(FormFactory::IsOpen("frmComponents3"));
    FormFactory::Unload("frmComponents3");
    QApplication::processEvents();
    win->tbToolBar_ButtonClick("Joint");
    EXPECT_TRUE(FormFactory::IsOpen("frmComponents3"));
    EXPECT_FALSE(prompt.Saw("not part of this version")) << prompt.All();

    WindowRegistry::CloseAll();
    QApplication::processEvents();
    delete win;
    CurrentModel = clsModel();
}

}  // namespace
