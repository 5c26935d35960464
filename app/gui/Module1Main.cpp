/*
 * Runs the program's start-up as a fixed sequence, most of it wrapped in step so that an error in
 * one part is reported and the next part still runs. The prompt and the caption sink are installed
 * first, then the units are loaded, the main window and splash window are created, and the
 * defaults and tables are built. The main window is shown near the end, and opening the model file
 * comes last. The order matters, since later steps use the values and objects that earlier ones
 * set.
 */
#include "app/gui/Module1Main.h"

#include <QApplication>
#include <QMessageBox>
#include <csignal>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/ProgramFolders.h"
#include "app/ProgramState.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "app/ViewDefaults.h"
#include "app/clsModel.h"
#include "app/clsUnitConvertion.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/frmMain.h"
#include "app/gui/frmSplash.h"
#include "app/modFileIO.h"
#include "app/modMCSLists.h"
#include "app/modVariables.h"
#include "util/UserSettings.h"
#include "util/modMExceptionHandler.h"

namespace Module1 {
namespace {
QtUserPrompt g_prompt;
// A QPointer becomes null when its window is deleted, so the tests of g_splash below stay valid
// even if the splash window has gone early.
QPointer<frmSplash> g_splash;

// After a processor fault the program must not go on: say what happened and end.
void reportFault(const KvError& e) {
    // A second fault while the message box is open returns at once instead of opening another box.
    static volatile std::sig_atomic_t reporting = 0;
    if (reporting) return;
    reporting = 1;
    QMessageBox::critical(nullptr, kAppTitle,
                          QString("%1\r\nin Kinevra (run-time error 10000, ExceptionHandler)\r\n\r\n"
                                  "Kinevra must close now; unsaved changes are lost.")
                              .arg(e.what()));
}

// Runs one start-up step; an error is shown and the next step runs.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Module1", "Main", 0);
    }
}
}  // namespace

frmSplash* Splash() { return g_splash; }

void Main() {
    // Comes before the unit steps, which may already need to show a message.
    InstallPrompt(&g_prompt);
    g_prompt.statusSink = [](const std::string& s) {
        // The sinks are installed before the main window is created, hence the test here and in
        // the caption sink.
        if (MainWindow) MainWindow->UpdateStatusMessage(s);
    };
    clsModel::SetCaptionSink([](const std::string& caption) {
        if (MainWindow) MainWindow->setWindowTitle(PathToQt(caption));
    });
    step([] { CurrentModel = clsModel(); });
    step([] { ForceUnits.UnitType("Force"); });
    step([] { DistanceUnits.UnitType("Distance"); });
    step([] {
        const std::string text = modMCS::CatalogueProblemsText(modMCS::CatalogueProblems());
        if (!text.empty()) MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
    });
    step([] {
        modMExceptionHandler::SetFatalReporter(reportFault);
        modMExceptionHandler::InstallExceptionFilter();
    });
    step([] { MainWindow = new frmMain(); });
    step([] {
        g_splash = new frmSplash();
        g_splash->show();
        // Main does not go back to the event loop between steps, so the splash window gets its
        // pending events handled here.
        QApplication::processEvents();
    });
    step([] { ProgramFolders::Read(); });
    step([] { UserSettings::CheckStore(); });
    CurrentRunType = "Ride";
    if (g_splash) g_splash->repaint();
    ModelSolved = false;
    step([] { Module1::Pause(1); });
    // Must be set before SetViewSettingsDefaults, which multiplies by it: the view scales become 5
    // / 57.29578, about 0.0873.
    DegToRad = static_cast<float>(1.0 / 57.29578);
    step([] { SetViewSettingsDefaults(); });
    step([] { BuildSdfDefinitionTables(); });
    // Three steps: a damaged user file still leaves the factory defaults read and the rows it
    // did hold applied.
    step([] { modVariables::ReadUserSDFDefaults(); });
    step([] { modVariables::ReadSDFDefaults(); });
    step([] { modVariables::ApplyUserSDFDefaults(); });
    step([] { BuildSdfUnitTables(); });
    step([] { CreateBuiltInRelationships(); });
    StabarEffectiveness = 100.0f;
    SubFrameBushingScale = 1.0;
    SubFrameGrounded = false;
    step([] { MainWindow->MDIForm_Load(); });
    step([] {
        if (g_splash) {
            g_splash->close();
            g_splash->deleteLater();
        }
    });
    step([] { MainWindow->show(); });
    // The clsModel constructor fills in the default path without calling the caption sink, so the
    // caption is set directly.
    step([] { MainWindow->setWindowTitle(PathToQt(CurrentModel.ModelFile())); });
    step([] { modFileIO::OpenModelFile(); });
}
}  // namespace Module1
