// The model viewer where no OpenGL context can be made (the offscreen platform, with or without an
// X display): it says so once when it opens, and Save Picture refuses instead of writing a grey
// picture.
#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/gui/ViewerTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmViewer.h"
#include "util/ProgramFolders.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "view3d/control/gui/VelkControl.h"

namespace {

TEST(ViewerWithoutOpenGlTest, SaysOnceWhyItCannotDrawAndSavesNoPicture) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    TempFolder dir;
    ScriptedPrompt prompt;
    ViewerOpen = false;
    ASSERT_NO_FATAL_FAILURE(ViewerTest::SolveExample(dir, prompt, ExampleModels::kFrontDoubleWishbone));
    prompt.Clear();
    frmMain* win = ViewerTest::LoadMainWindow();
    frmViewer* v = ViewerTest::Draw(*win);
    ASSERT_NE(v, nullptr);

    // Said once, as the viewer opens: what cannot be done here and the context that could not be made.
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    const ScriptedPrompt::Shown said = prompt.messages[0];
    EXPECT_EQ(said.text.rfind("The 3-D view cannot draw on this display: ", 0), 0u) << said.text;
    EXPECT_NE(said.text.find("OpenGL context"), std::string::npos) << said.text;
    EXPECT_NE(said.text.find("\"offscreen\""), std::string::npos) << said.text;
    EXPECT_EQ(said.icon, MsgIcon::Exclamation);
    EXPECT_EQ(v->QEL()->CannotDraw(), said.text);
    // The rest of the viewer goes on without another word: Draw again, a case picked, a step of the
    // animation, the viewer started afresh as after a model load.
    win->tbToolBar_ButtonClick("Draw");
    v->lstPickLoad_Click(0);
    v->cmdAnimation_Click();
    v->tmrAnimation().stop();
    v->tmrAnimation_Timer();
    v->cmdAnimation_Click();
    v->KMV_Start_with_Deflections(BuildViewerInput(true));
    WindowTest::Settle();
    EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();

    // Save Picture refuses with the same message: no file dialog, no file, the folder kept.
    const std::string target = dir.Path("View.jpg");
    const std::string folder = ProgramFolders::PictureDirectory;
    bool asked = false;
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        asked = true;
        return std::optional<std::vector<std::string>>(std::vector<std::string>{target});
    };
    v->mnuSavePicture_Click();
    clsFileOpenSaveDialog::testAnswer = nullptr;
    EXPECT_FALSE(asked);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(ProgramFolders::PictureDirectory, folder);
    ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
    EXPECT_EQ(prompt.messages[1].text, said.text);
    EXPECT_EQ(prompt.messages[1].icon, MsgIcon::Exclamation);

    ViewerTest::CloseAll(win);
}

}  // namespace
