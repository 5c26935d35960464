#pragma once
// The way a user opens the model viewer: an example solved over its ride run, the main window,
// and its toolbar's Draw.
#include <gtest/gtest.h>
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "view3d/viewer/gui/frmViewer.h"

namespace ViewerTest {

// The example opened in dir's program folder and solved over the standard ride cases (fails the
// test when it does not solve).
inline void SolveExample(const TempFolder& dir, const ScriptedPrompt& prompt, const std::string& example) {
    ModelSolved = false;
    OpenExampleInProgramFolder(dir, example);
    ASSERT_TRUE(modRun::WriteStandardLoadCases("Ride")) << prompt.All();
    modRun::RunHooks hooks;
    modRun::SolveModel(hooks);
    ASSERT_TRUE(ModelSolved) << prompt.All();
}

// A main window, loaded, as the program's MainWindow.
inline frmMain* LoadMainWindow() {
    auto* win = new frmMain();
    MainWindow = win;
    win->MDIForm_Load();
    return win;
}

// The toolbar's Draw: the viewer it opened, or null.
inline frmViewer* Draw(frmMain& win) {
    win.tbToolBar_ButtonClick("Draw");
    WindowTest::Settle();
    return qobject_cast<frmViewer*>(WindowRegistry::Find("frmViewer"));
}

// Every window closed and the main window gone.
inline void CloseAll(frmMain* win) {
    WindowRegistry::CloseAll();
    WindowTest::Settle();
    MainWindow = nullptr;
    delete win;
}

}  // namespace ViewerTest
