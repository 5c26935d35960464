// The model viewer's window without OpenGL (the offscreen platform, with or without an X display):
// it says so once when it opens, Save Picture refuses instead of writing a grey picture; and its
// buttons' captions fit them.
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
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

// Every caption of the window's own buttons fits inside its button, on two lines where it needs
// them (the window is laid out for a narrower font than the desktop's).
TEST(ViewerLayoutTest, ButtonCaptionsFitTheirButtons) {
    ScriptedPrompt prompt;
    frmViewer v;
    v.resize(1200, 850);
    v.show();
    WindowTest::Settle();
    int checked = 0;
    for (QPushButton* b : v.ui()->centralwidget->findChildren<QPushButton*>()) {
        if (v.QEL()->isAncestorOf(b)) continue;  // the drawing control's own
        SCOPED_TRACE(b->objectName().toStdString() + " \"" + b->text().toStdString() + "\"");
        const QFontMetrics fm(b->font());
        const QStringList lines = b->text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
        if (!b->icon().isNull()) widest += b->iconSize().width() + 4;
        // The text, the style's margin and the frame on either side.
        QStyle* st = b->style();
        EXPECT_LE(widest + st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                      2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b),
                  b->width());
        EXPECT_LE(fm.lineSpacing() * int(lines.size()), b->height());
        ++checked;
    }
    EXPECT_GE(checked, 8);
    QPushButton* pick = v.ui()->cmdDisplace;
    EXPECT_EQ(pick->text(), "Pick Load\nCase");
    EXPECT_EQ(pick->accessibleName(), "Pick Load Case");
    EXPECT_EQ(v.ui()->cmdCloseViewer->text(), "Close Viewer") << "a caption that fits stays on one line";
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

// At the size the viewer opens, the left column lies between the menu and the status bar, its
// controls apart; in a taller window its foot keeps its designed place, and comes up again when
// the window gets shorter.
TEST(ViewerLayoutTest, TheLeftColumnStaysAboveTheStatusBar) {
    ScriptedPrompt prompt;
    frmViewer v;
    v.show();
    WindowTest::Settle();
    ASSERT_EQ(v.size(), QSize(760, 498)) << "the size the viewer opens at";
    Ui::frmViewer& ui = *v.ui();
    QWidget* column[] = {ui.fraAnimate, ui.fraPickCase, ui.chkFastCoils, ui.chkStereo, ui.cmdCloseViewer};
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QRect area = ui.centralwidget->rect();
        for (size_t i = 0; i < std::size(column); ++i) {
            QWidget* w = column[i];
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(area.contains(w->geometry())) << "inside the area between the menu and the status bar";
            EXPECT_LE(w->mapTo(&v, QPoint(0, w->height())).y(), ui.stbStatus->y());
            if (i > 0) {
                EXPECT_LT(column[i - 1]->geometry().bottom(), w->y()) << "below the one above";
            }
        }
    };
    check("opened");
    v.resize(1200, 850);
    WindowTest::Settle();
    check("taller");
    EXPECT_EQ(ui.cmdCloseViewer->y(), 432) << "where the window was designed to have it";
    EXPECT_EQ(ui.chkFastCoils->y(), 360);
    v.resize(760, 498);
    WindowTest::Settle();
    check("shorter again");
    EXPECT_LT(ui.cmdCloseViewer->y(), 432);
}

}  // namespace
