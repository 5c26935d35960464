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
#include "translator/gui/frmTranslatorStep.h"
#include "translator/TranslatorForms.h"
#include "ui_frmMain.h"
#include "util/RegistryStore.h"
#include "util/UserSettings.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include <QScreen>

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

// Whether a window lies on the free area of a screen that exists: its top-left corner inside,
// and all of it as far as the screen is large enough.
bool OnAScreen(const QWidget* w) {
    const QRect f = w->frameGeometry();
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect a = s->availableGeometry();
        if (a.contains(f.topLeft()) && (f.right() <= a.right() || f.width() > a.width()) &&
            (f.bottom() <= a.bottom() || f.height() > a.height()))
            return true;
    }
    return false;
}

// After a normal use of the program (the main window moved, then File > Exit, then a new start)
// the translator's wizard and its forms open where the main window was, on the screen; a stored
// place that is no position opens them at the default one, without an error.
TEST(TranslatorEntriesTest, AfterTheProgramClosedNormallyTheTranslatorOpensOnTheScreen) {
    TempFolder dir;
    dir.ProvideResources({"Kinevra.ini"});
    RegistryStore::SetFile(dir.Path("Registry.dat"));
    ScriptedPrompt prompt;
    ModelChanged = false;
    CurrentModel.SetModelFile(dir.Path(kDefaultTemplateName));
    auto start = [] {
        auto* win = new frmMain();
        MainWindow = win;
        win->MDIForm_Load();
        return win;
    };
    frmMain* win = start();
    win->show();
    win->move(24, 23);
    WindowTest::Settle();
    win->ui()->mnuFileExit->trigger();
    WindowTest::Settle();
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainLeft"), "360");
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainTop"), "345");
    delete win;

    win = start();
    // The main window itself opens where it always opens, centred, not at the place it stored;
    // only the translator's windows read it (as the manual says).
    win->show();
    WindowTest::Settle();
    EXPECT_NE(win->pos(), QPoint(24, 23));
    win->ui()->mnuToolsTranslator->trigger();
    QWidget* wizard = VantiroSupport::TranslatorForm();
    ASSERT_NE(wizard, nullptr);
    WindowTest::Settle();
    EXPECT_EQ(wizard->pos(), QPoint(24, 23));
    EXPECT_TRUE(OnAScreen(wizard)) << wizard->frameGeometry().x() << "," << wizard->frameGeometry().y();
    {
        frmTranslatorStep form(TranslatorForms::MakeStep("Compliance", ""), wizard);
        form.show();
        WindowTest::Settle();
        EXPECT_EQ(form.x(), 24);  // (taller than the test's screen, it moves up as far as needed)
        EXPECT_TRUE(OnAScreen(&form));
    }
    wizard->move(30, 40);
    wizard->close();  // the wizard writes the same unit
    WindowTest::Settle();
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainLeft"), "450");
    EXPECT_EQ(UserSettings::GetSetting("Kinevra", "Settings", "MainTop"), "600");

    // The main window at 240,230 stores 3600,3450: read as pixels, that was far off the screen.
    // Positions off every screen, and damaged ones, still open the windows where they are seen.
    const struct {
        const char* left;
        const char* top;
    } places[] = {{"3600", "3450"}, {"54000", "51750"}, {"-90000", "-90000"}, {"1e309", "1e30"}, {"1e30", "-1e309"}};
    for (const auto& p : places) {
        UserSettings::SaveSetting("Kinevra", "Settings", "MainLeft", p.left);
        UserSettings::SaveSetting("Kinevra", "Settings", "MainTop", p.top);
        prompt.Clear();
        win->ui()->mnuToolsTranslator->trigger();
        QWidget* w = VantiroSupport::TranslatorForm();
        ASSERT_NE(w, nullptr) << p.left;
        WindowTest::Settle();
        EXPECT_TRUE(w->isVisible()) << p.left;
        EXPECT_TRUE(OnAScreen(w)) << p.left << " " << p.top << ": " << w->frameGeometry().x() << "," << w->frameGeometry().y();
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
        {
            frmTranslatorStep form(TranslatorForms::MakeStep("Compliance", ""), w);
            form.show();
            WindowTest::Settle();
            EXPECT_TRUE(OnAScreen(&form)) << p.left << " " << p.top;
        }
        w->close();
        WindowTest::Settle();
    }
    WindowRegistry::CloseAll();
    QApplication::processEvents();
    delete win;
    RegistryStore::SetFile("");
}

}  // namespace
