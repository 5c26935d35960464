/*
 * Drives the main window frmMain through its own click and menu handlers, with a scripted prompt
 * answering its messages and the static hook clsFileOpenSaveDialog::testAnswer answering its file
 * dialogs. Each MainWindowTest gets a fresh window over a temporary folder, but the model behind
 * it (Points, Graphics, CurrentModel, ModelChanged, ModelSolved) lives in program globals, so
 * SetUp clears that state before the window loads. Answers must be queued before the command that
 * asks for them, because a command runs through to its end inside the call. A hook set by a test
 * stays set until it is assigned nullptr, and many of the hooks capture the test's locals. The
 * free-standing tests cover the file dialog class, text selection, and the about and splash
 * windows, and the last test runs the whole way from opening a model to its result views.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <fstream>

#include "util/INI.h"
#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modCreateDelete.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "app/gui/frmAbout.h"
#include "solver/gui/frmLoads.h"
#include "solver/LoadCases.h"
#include "tools/ExampleModels.h"
#include "ui_frmLoads.h"
#include <QTimer>
#include "app/gui/frmSplash.h"
#include "ui_frmAbout.h"
#include "ui_frmMain.h"
#include "ui_frmSplash.h"
#include "util/gui/SelectAllText.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "util/gui/ProgramPrinter.h"
#include "util/ProgramFolders.h"
#include "util/modMExceptionHandler.h"
#include "app/Module1.h"
#include "app/modFileIO.h"
#include "results/gui/frmLoadDisOutput.h"
#include "results/gui/frmSDFOutPut.h"
#include "ui_frmLoadDisOutput.h"
#include <QScrollBar>
#include <QHeaderView>
#include <QTableWidget>
#include "ui_frmSDFOutPut.h"
#include "tests/support/gui/WindowTestHelpers.h"

namespace {
// Plain windows standing in for the editors, so the side-bar rules can be watched.
void registerStandIns() {
    // A name that already has a factory keeps it, so an editor registered elsewhere is not
    // replaced by a blank widget, and running this before each test is harmless.
    for (const char* name : frmMain::kSideBarForms)
        if (!FormFactory::Has(name))
            FormFactory::Register(name, FormFactory::Kind::MdiChild, [] { return new QWidget(); });
}

// Fixture for a loaded main window over an empty, unsolved model. Its prompt member takes over the
// program's messages for as long as it lives, so a message ends up in prompt.messages instead of
// waiting for a user.
class MainWindowTest : public ::testing::Test {
protected:
    // Order matters: the settings file and the cleared globals have to be in place before
    // MDIForm_Load runs, and the MainWindow global has to point at the new window by then too.
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini"});
        registerStandIns();
        ModelChanged = false;
        ModelSolved = false;
        Graphics.Reset();
        Points.Reset();
        LeafSpringTables.Reset();
        // The model starts under the default template's name, which the program treats as read
        // only. A test that wants a plain save has to set another file name first; the Save As
        // tests rely on this one.
        CurrentModel.SetModelFile(dir.Path(kDefaultTemplateName));
        win = new frmMain();
        MainWindow = win;
        // Loading is a separate call from construction, so a test can also build a bare frmMain
        // and call just the part of loading it needs.
        win->MDIForm_Load();
    }
    // The child windows are closed while the main window still exists, and the event loop gets a
    // turn to finish their closing before the main window is deleted.
    void TearDown() override {
        WindowRegistry::CloseAll();
        QApplication::processEvents();
        delete win;
    }
    // Copies the window's list into a vector, so a test can compare all the entries with a literal
    // list in one check.
    std::vector<std::string> recent() const {
        auto a = win->RecentFileBuildArray();
        return {a.begin(), a.end()};
    }

    // Declared first and so destroyed last: the folder outlives the prompt, and it is still there
    // while TearDown closes the windows.
    TempFolder dir;
    ScriptedPrompt prompt;
    frmMain* win = nullptr;
};
}  // namespace

TEST_F(MainWindowTest, RecentFilesMoveToTheTopAndDropTheOldest) {
    // Added oldest first. Each new path goes to the top, so adding e, d, c, b, a leaves a as entry
    // 1 and e as entry 5.
    for (const char* p : {"/m/e.kvm", "/m/d.kvm", "/m/c.kvm", "/m/b.kvm", "/m/a.kvm"}) win->RecentFileAddToMenu(p);
    EXPECT_EQ(recent(), (std::vector<std::string>{"/m/a.kvm", "/m/b.kvm", "/m/c.kvm", "/m/d.kvm", "/m/e.kvm"}));
    win->RecentFileAddToMenu("/m/c.kvm");  // entry 3 becomes entry 1; 4 and 5 stay
    EXPECT_EQ(recent(), (std::vector<std::string>{"/m/c.kvm", "/m/a.kvm", "/m/b.kvm", "/m/d.kvm", "/m/e.kvm"}));
    win->RecentFileAddToMenu("/m/F.kvm");  // a sixth path drops the fifth
    EXPECT_EQ(recent(), (std::vector<std::string>{"/m/F.kvm", "/m/c.kvm", "/m/a.kvm", "/m/b.kvm", "/m/d.kvm"}));
    win->RecentFileAddToMenu("/m/f.kvm");  // letter case makes another entry
    EXPECT_EQ(recent()[0], "/m/f.kvm");
    EXPECT_EQ(recent()[1], "/m/F.kvm");
    // The list reaches the settings file with each change, without waiting for the window to
    // close. After the last two additions it is f, F, c, a, b, so File5 is b and d has dropped
    // out.
    EXPECT_EQ(strFromIni("Recent Files", "File1"), "/m/f.kvm");
    EXPECT_EQ(strFromIni("Recent Files", "File5"), "/m/b.kvm");
    EXPECT_EQ(win->ui()->mnuRecentFile1->text().toStdString(), "&1 /m/f.kvm");

    // A new window reads the list back from the settings file.
    frmMain second;
    // This window was not put through MDIForm_Load, so its list can come only from this call, not
    // from the first window's memory.
    second.RecentFilesGetFromIniFile();
    EXPECT_EQ(second.RecentFileBuildArray()[0], "/m/f.kvm");
}

TEST_F(MainWindowTest, SeparatorOverRecentFilesOnlyWithEntries) {
    QList<QAction*> acts = win->ui()->mnuFile->actions();
    // The separator is found by its place, directly before the first recent entry. Moving menu
    // items between the two breaks this lookup, which the assertion on the next line reports.
    QAction* sep = acts[acts.indexOf(win->ui()->mnuRecentFile1) - 1];
    ASSERT_TRUE(sep->isSeparator());
    EXPECT_FALSE(sep->isVisible());
    EXPECT_FALSE(win->ui()->mnuRecentFile1->isVisible());
    win->RecentFileAddToMenu("/m/a.kvm");
    EXPECT_TRUE(sep->isVisible());
    // One path shows one entry: the unused slots after it stay hidden instead of appearing as
    // blank menu lines.
    EXPECT_FALSE(win->ui()->mnuRecentFile2->isVisible());
}

TEST_F(MainWindowTest, ToolbarShowsTheCommandButtonsOnly) {
    // These buttons still exist under their keys, as the lookup is dereferenced here, but they are
    // hidden. Removing one from the toolbar altogether would break this loop.
    for (const char* key : {"Cover", "Vehicle", "Parts", "Points", "Joint", "Conn", "Graphics", "Stabar", "Subframe",
                            "Spring", "Cases", "Loads", "sloads"})
        EXPECT_FALSE(win->toolbarButton(key)->isVisible()) << key;
    struct {
        const char* key;
        const char* tip;
    } shown[] = {{"New", "Create a New Model"},       {"Open", "Open an existing Model"},
                 {"Save", "Save the Model File"},     {"Print", "Print the Current Screen"},
                 {"Draw", "Draw Picture and Animation"}, {"Execute", "Solve the Current Model"},
                 {"Plot", "Plot SDFs Results"},       {"Output", "Tabulated Output of Displ. / Force"},
                 {"SDF", "SDF's Table"}};
    // The buttons are QActions, whose isVisible reports the action's own setting, so the check
    // does not need the main window to be on the screen.
    for (auto& s : shown) {
        QAction* a = win->toolbarButton(s.key);
        EXPECT_TRUE(a->isVisible()) << s.key;
        EXPECT_EQ(a->toolTip().toStdString(), s.tip);
        EXPECT_FALSE(a->icon().isNull()) << s.key;
    }
    EXPECT_FALSE(win->ui()->mnuDesigDriver->isVisible());
    // The design tuner needs a solved model; the toolbar test at the end sees it enabled after a
    // run.
    EXPECT_FALSE(win->DesignTunerEnabled());
    EXPECT_FALSE(win->ui()->mnuWindow->menuAction()->isVisible());
}

TEST_F(MainWindowTest, ResultViewsNeedASolvedModelAndDrawAWholeOne) {
    win->tbToolBar_ButtonClick("SDF");
    win->tbToolBar_ButtonClick("Output");
    // The size is asserted before the entries are read: the two clicks must give one message each,
    // and a missing one would make the index below run past the end.
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text, "Current Model not Solved.");
    EXPECT_EQ(prompt.messages[1].title, "Kinevra");
    prompt.Clear();
    // One graphic element with no points and no solution is a model with a part missing, which
    // gets a different message from the unsolved one above.
    GraphicRecord g;
    Graphics.Append(g);
    win->tbToolBar_ButtonClick("Draw");
    EXPECT_EQ(prompt.Last(), "This model is not complete");

    // A solved model with points and no graphic elements is told what is missing and where.
    Graphics.Reset();
    PointRecord p;
    p.PointNumber = 101;
    p.Name = "WHEEL CENTER";
    Points.Append(p);
    ModelSolved = true;
    prompt.Clear();
    // The model now counts as solved and has a point, so the empty Graphics table is the one thing
    // left to complain about, and the viewer must stay closed.
    win->tbToolBar_ButtonClick("Draw");
    ModelSolved = false;
    EXPECT_EQ(prompt.Last(), frmMain::kNoGraphicsMessage);
    EXPECT_FALSE(FormFactory::IsOpen("frmViewer"));
}

TEST_F(MainWindowTest, SaveOnTheDefaultTemplateDivertsToSaveAs) {
    std::string asked;
    // The hook replaces the desktop dialog. It receives the dialog object and the type passed to
    // Show, where 1 means save, and an empty optional stands for Cancel. It writes to a local by
    // reference, so it has to be cleared before that local goes away.
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog& d, long type) {
        asked = d.DialogTitle() + (type == 1 ? " (save)" : " (open)");
        return std::optional<std::vector<std::string>>();  // cancelled
    };
    win->mnuFileSave_Click();
    ASSERT_FALSE(prompt.messages.empty());
    EXPECT_EQ(prompt.messages[0].text,
              "This File is Read Only.\r\n" + CurrentModel.ModelFile() + "\r\n!!! Please use a different filename !!!");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
    // The title and type together show that plain Save went on to the Save As dialog after the
    // message, instead of stopping there or writing the file.
    EXPECT_EQ(asked, "Save As (save)");
    clsFileOpenSaveDialog::testAnswer = nullptr;
}

TEST_F(MainWindowTest, SideBarKeepsOneEditorOpen) {
    win->VelkBut_Click(1);  // Bodies
    EXPECT_TRUE(FormFactory::IsOpen("frmPart"));
    win->VelkBut_Click(2);  // Points
    // The previous editor finishes closing through the event loop, so its state is checked only
    // after pending events have run.
    QApplication::processEvents();
    EXPECT_FALSE(FormFactory::IsOpen("frmPart"));
    EXPECT_TRUE(FormFactory::IsOpen("frmPoint"));
    // Pressing the button of the editor that is already open must not add a second frame.
    win->VelkBut_Click(2);
    EXPECT_EQ(win->mdiArea()->subWindowList().size(), 1);

    // Stabar without a "Link at Arm" point asks first; No opens nothing but closes the last editor.
    prompt.Answer(MsgResult::No);
    // The point table is empty here, so there is no stabilizer bar to edit and the question comes
    // up.
    win->VelkBut_Click(8);
    QApplication::processEvents();
    EXPECT_EQ(prompt.messages.back().text,
              "This Model currently doesn't have a Stabilizer Bar.\r\nWould you like to add one?");
    EXPECT_EQ(prompt.messages.back().title, "Stabilizer Bar");
    EXPECT_FALSE(FormFactory::IsOpen("frmStaBar"));
    EXPECT_FALSE(FormFactory::IsOpen("frmPoint"));
    // The button is remembered although the answer was No and no editor opened.
    EXPECT_EQ(win->LastSideBarButton(), 8);

    prompt.Answer(MsgResult::Yes);
    // SetUp emptied LeafSpringTables, which is why this button asks too; here Yes has to lead on
    // to the editor.
    win->VelkBut_Click(7);  // no leaf spring: asks, Yes opens
    EXPECT_EQ(prompt.messages.back().title, "Leaf Spring");
    EXPECT_TRUE(FormFactory::IsOpen("frmLeafSpring"));
}

// The timer's handler is called by hand, so the test does not wait for real time. Clearing at the
// second tick and not the first means a message that arrives just before a tick still stays for a
// full interval.
TEST_F(MainWindowTest, StatusMessageClearsAtTheSecondTick) {
    EXPECT_EQ(win->statusText().toStdString(), "Status");
    win->UpdateStatusMessage("Model saved");
    win->timStatus_Timer();
    EXPECT_EQ(win->statusText().toStdString(), "Model saved");
    win->timStatus_Timer();
    EXPECT_TRUE(win->statusText().isEmpty());
}

// With no editor open, an accepted print dialog leads to the message and a cancelled one to
// silence. That fixes the order: the dialog comes first, and the check for an editor follows only
// when it was accepted.
TEST_F(MainWindowTest, PrintScreenNeedsASideBarEditor) {
    win->printDialog = [](QPrinter&) { return true; };
    win->mnuFilePrint_Click();
    EXPECT_EQ(prompt.Last(), "Please select an icon the Sidebar");
    prompt.Clear();
    win->printDialog = [](QPrinter&) { return false; };  // cancelled: nothing else happens
    win->mnuFilePrint_Click();
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(MainWindowTest, PrintScreenPrintsOnThePrinterChosenInItsDialog) {
    win->VelkBut_Click(1);
    const std::string pdf = dir.Path("screen.pdf");
    QPrinter* chosen = nullptr;
    // "Print to File" in the dialog: the dialog's printer object is set to write a PDF.
    win->printDialog = [&](QPrinter& printer) {
        // Keeps the address of the printer handed to the dialog, to show below that it is the
        // program's shared printer and not a temporary copy whose settings would be lost.
        chosen = &printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQt(pdf));
        return true;
    };
    win->mnuFilePrint_Click();
    // ProgramPrinter returns one shared object, so the file name is cleared here; otherwise a
    // later print in the same process would still go to this PDF.
    ProgramPrinter().setOutputFileName(QString());
    EXPECT_EQ(chosen, &ProgramPrinter());
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // file starts with the PDF signature, not just that it contains it somewhere.
    EXPECT_EQ(dir.Read("screen.pdf").rfind("%PDF", 0), 0u);
}

TEST_F(MainWindowTest, ClosedEditorsTakeTheirFramesWithThem) {
    auto frames = [&] {
        // The editor goes, then its frame is closed, then deleted: a few rounds of the loop.
        for (int round = 0; round < 4; ++round) WindowTest::Settle();
        return win->mdiArea()->subWindowList().size();
    };
    win->VelkBut_Click(2);
    ASSERT_EQ(frames(), 1);
    // Closing from the editor's side must take the surrounding MDI frame along; an empty frame
    // left behind would still count as a subwindow.
    WindowRegistry::Find("frmPoint")->close();  // the editor's own OK or Cancel
    EXPECT_EQ(frames(), 0);
    win->VelkBut_Click(1);
    WindowRegistry::ReloadAll();  // a model load re-opens it in a fresh frame
    // Exactly one: the reload must neither lose the editor nor leave the old frame beside the new
    // one.
    EXPECT_EQ(frames(), 1);
    win->mnuFileClose_Click();
    EXPECT_EQ(frames(), 0);
    EXPECT_FALSE(FormFactory::IsOpen("frmPart"));
}

// The filter is installed here first, so the flag has something to change from; the unload handler
// is then called directly, without destroying the window.
TEST_F(MainWindowTest, UnloadingTheMainWindowRemovesTheExceptionFilter) {
    modMExceptionHandler::InstallExceptionFilter();
    ASSERT_TRUE(modMExceptionHandler::FilterInstalled);
    win->MDIForm_Unload();
    EXPECT_FALSE(modMExceptionHandler::FilterInstalled);
}

TEST_F(MainWindowTest, CloseWithCancelKeepsTheChangesButClosesTheEditors) {
    win->VelkBut_Click(1);
    ModelChanged = true;
    prompt.Answer(MsgResult::Cancel);
    // Cancel protects the model but not the windows: Ask closes the side-bar editor even though
    // the model stays loaded with its changes.
    win->Ask();
    QApplication::processEvents();
    EXPECT_EQ(prompt.messages[0].text, "Do you want to save the model?");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(ModelChanged);
    EXPECT_FALSE(FormFactory::IsOpen("frmPart"));
}

TEST_F(MainWindowTest, QuitAsksAboutAChangedModel) {
    ModelChanged = true;
    prompt.Answer(MsgResult::Cancel);
    // False means the window must stay open. With the changed flag cleared, the same call returns
    // true and the program may quit.
    EXPECT_FALSE(win->MDIForm_QueryUnload());
    EXPECT_EQ(prompt.messages[0].text,
              "The model [" + CurrentModel.ModelFile() + "] has changed.\r\nDo you want to save the changes?");
    ModelChanged = false;
    EXPECT_TRUE(win->MDIForm_QueryUnload());
}

TEST(FileDialogTest, FiltersBecomeQtNameFilters) {
    // The text comes as description and pattern pairs split by bars. A pattern already in the
    // description is not repeated, and *.* becomes *, since as a Qt wildcard *.* would leave out
    // names without a dot.
    EXPECT_EQ(clsFileOpenSaveDialog::QtFilters("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*"),
              (QStringList{"CSV Files (*.csv)", "All Files (*)"}));
    // A description without a pattern gets one added in brackets, with the semicolons turned into
    // the spaces Qt expects.
    EXPECT_EQ(clsFileOpenSaveDialog::QtFilters("Pictures|*.bmp;*.jpg"), (QStringList{"Pictures (*.bmp *.jpg)"}));
}

TEST(FileDialogTest, ChoicesSetNamePathAndCount) {
    clsFileOpenSaveDialog d;
    d.SetFileName("proposed.csv");
    // Show returns false on Cancel. Type 0 opens, 1 saves, and 2 below has no dialog, so it also
    // returns false and leaves the proposed name alone.
    clsFileOpenSaveDialog::testAnswer = [](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>();
    };
    EXPECT_FALSE(d.Show(1));
    EXPECT_EQ(d.FileName(), "proposed.csv");  // a cancel keeps the proposal
    EXPECT_FALSE(d.Show(2));                  // no such dialog
    clsFileOpenSaveDialog::testAnswer = [](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>({"/data/run1.csv"});
    };
    ASSERT_TRUE(d.Show(0));
    EXPECT_EQ(d.FileName(), "/data/run1.csv");
    EXPECT_EQ(d.FileTitle(), "run1.csv");
    // A single choice gives its folder with the closing slash; the multiple choice further down
    // gives it without one. Code that joins a path and a name has to allow for both.
    EXPECT_EQ(d.SelectedPath(), "/data/");
    EXPECT_EQ(d.FileCount(), 1);
    // With one file chosen, asking for the second gives the first again instead of an empty name.
    EXPECT_EQ(d.GetNextFileName(2), "/data/run1.csv");

    d.SetFlags(d.Flags() | clsFileOpenSaveDialog::kAllowMultiSelect);
    clsFileOpenSaveDialog::testAnswer = [](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>({"/data/a.csv", "/data/b.csv"});
    };
    ASSERT_TRUE(d.Show(0));
    EXPECT_EQ(d.FileCount(), 2);
    EXPECT_EQ(d.SelectedPath(), "/data");
    EXPECT_EQ(d.FileName(), "/data/a.csv");
    EXPECT_EQ(d.GetNextFileName(2), "/data/b.csv");
    // File numbers count from 1. With two files chosen, number 3 is past the end and falls back to
    // the first, so a loop over the files must stop at FileCount and not wait for an empty name.
    EXPECT_EQ(d.GetNextFileName(3), "/data/a.csv");
    clsFileOpenSaveDialog::testAnswer = nullptr;

    d.SetCenterDialog(true);
    d.SetFlags(2);
    // A proposed name of 1025 characters makes Show throw instead of opening a dialog, so no hook
    // is needed for this call.
    d.SetFileName(std::string(1025, 'x'));
    EXPECT_THROW(d.Show(0), KvError);
    // The flags went in as 2 and read 0x22 afterwards: with centring on, Show adds the bit 0x20,
    // and that addition outlasts the exception.
    EXPECT_EQ(d.Flags(), 0x22);
}

TEST(SelectAllTextTest, SelectsTheWholeText) {
    QLineEdit box;
    box.setText("12.50");
    modSafeFunctions::SelectAllText(&box);
    EXPECT_EQ(box.selectedText(), "12.50");
    box.setText("");
    modSafeFunctions::SelectAllText(&box);
    // An empty box must be accepted too, and simply ends with nothing selected.
    EXPECT_EQ(box.selectionLength(), 0);
}

// Choosing a recent file would replace the current model. Each case below blocks the save in its
// own way, and after each the changed model must still be there under its own file name.
TEST_F(MainWindowTest, ARecentFileEntryKeepsAChangedModelOnCancelOrAFailedSave) {
    dir.ProvideResources({"Model_Template.kvx", "Material.Mat"});
    ExampleModels::PrepareProgramState();
    const std::string other = ExampleModelPath(ExampleModels::kFrontDoubleWishbone);
    const struct {
        const char* what;
        std::string model;  // the changed model's file
        // The replies in the order the program asks for them. The template case needs two: Yes to
        // the save question, then OK to the read-only message that comes before Save As.
        std::vector<MsgResult> answers;
    } cases[] = {
        {"Cancel", dir.Path("mine.kvm"), {MsgResult::Cancel}},
        {"Yes, the write fails", dir.Path("missing/folder/mine.kvm"), {MsgResult::Yes}},
        {"Yes on the template, Save As cancelled", dir.Path(kDefaultTemplateName), {MsgResult::Yes, MsgResult::OK}},
    };
    clsFileOpenSaveDialog::testAnswer = [](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>();  // Save As cancelled
    };
    const std::string templateBytes = dir.Read(kDefaultTemplateName);
    for (const auto& c : cases) {
        // Puts the other model at the top of the list, which is why the click below uses entry 1.
        win->RecentFileAddToMenu(other);
        CurrentModel.SetModelFile(other);
        modFileIO::OpenModelFile();
        // Only the name changes: the points in memory are still those read from the other file,
        // now posing as the user's own model.
        CurrentModel.SetModelFile(c.model);
        // The shift makes a reload visible. Opening the other file would bring back its stored X,
        // so the value would be 7.5 off and the check below would fail.
        Points[1].X += 7.5;
        const double moved = Points[1].X;
        ModelChanged = true;
        prompt.Clear();
        for (MsgResult a : c.answers) prompt.Answer(a);
        win->mnuRecentFile_Click(1);
        EXPECT_EQ(CurrentModel.ModelFile(), c.model) << c.what;
        EXPECT_TRUE(ModelChanged) << c.what;
        EXPECT_EQ(Points[1].X, moved) << c.what;
        // Comparing the bytes shows that Yes on a model named after the template did not write to
        // the template file.
        EXPECT_EQ(dir.Read(kDefaultTemplateName), templateBytes) << c.what;
    }
    clsFileOpenSaveDialog::testAnswer = nullptr;
}

TEST_F(MainWindowTest, FileOpenStopsWhenTheChangedModelCouldNotBeSaved) {
    int dialogs = 0;
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        // Counts every dialog, whether open or save. Zero afterwards means the command ended at
        // the failed save and did not go on to ask for a file.
        ++dialogs;
        return std::optional<std::vector<std::string>>();
    };
    CurrentModel.SetModelFile(dir.Path("missing/folder/mine.kvm"));
    ModelChanged = true;
    prompt.Answer(MsgResult::Yes);
    win->mnuFileOpen_Click();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(CurrentModel.ModelFile(), dir.Path("missing/folder/mine.kvm"));
    prompt.Answer(MsgResult::Cancel);  // Cancel keeps the model and ends the command
    win->mnuFileOpen_Click();
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(ModelChanged);
    clsFileOpenSaveDialog::testAnswer = nullptr;
}

// No to the save question closes nothing yet: a Cancel in the open dialog leaves the user's
// model loaded with its changes; a chosen file then replaces it.
TEST_F(MainWindowTest, FileOpenClosesTheModelOnlyOnceAFileIsChosen) {
    dir.ProvideResources({"Model_Template.kvx", "Material.Mat"});
    ExampleModels::PrepareProgramState();
    const std::string mine = ExampleModelPath(ExampleModels::kFrontDoubleWishbone);
    const std::string other = ExampleModelPath(ExampleModels::kRearSolidAxle);
    CurrentModel.SetModelFile(mine);
    modFileIO::OpenModelFile();
    const int points = Points.Count();
    Points[1].X += 7.5;
    const double moved = Points[1].X;
    ModelChanged = true;
    std::optional<std::string> chosen;
    // The checks inside the hook run at the moment the dialog would be on the screen, the one
    // point where a model closed too early can be caught.
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog& d, long) {
        EXPECT_EQ(CurrentModel.ModelFile(), mine) << "the model is closed before the dialog";
        EXPECT_EQ(Points[1].X, moved);
        EXPECT_EQ(d.DialogTitle(), "Open");
        // The optional is read when the dialog is shown, so assigning it later turns the same hook
        // from Cancel into a choice.
        return chosen ? std::optional<std::vector<std::string>>({*chosen}) : std::nullopt;
    };
    prompt.Answer(MsgResult::No);
    win->mnuFileOpen_Click();
    EXPECT_TRUE(prompt.Saw("Do you want to save the model?")) << prompt.All();
    EXPECT_EQ(CurrentModel.ModelFile(), mine);
    EXPECT_EQ(Points.Count(), points);
    EXPECT_EQ(Points[1].X, moved);
    EXPECT_TRUE(ModelChanged);

    chosen = other;
    // The first round left the model changed, so the save question comes again and needs its own
    // answer.
    prompt.Answer(MsgResult::No);
    win->mnuFileOpen_Click();
    EXPECT_EQ(CurrentModel.ModelFile(), other);
    EXPECT_FALSE(ModelChanged);
    EXPECT_EQ(Points[1].X, 2700) << "the solid axle's wheel centre";
    EXPECT_EQ(recent()[0], other);
    clsFileOpenSaveDialog::testAnswer = nullptr;
}

TEST_F(MainWindowTest, YesOnCloseOrQuitNeverWritesOverTheTemplate) {
    dir.ProvideResources({"Model_Template.kvx", "Material.Mat"});
    const std::string templateBytes = dir.Read(kDefaultTemplateName);
    std::optional<std::string> saveAs;  // the Save As dialog's answer
    int dialogs = 0;
    // Save As is the one dialog allowed here, so the hook checks type and title at each call and
    // counts the calls.
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog& d, long type) {
        ++dialogs;
        EXPECT_EQ(type, 1);
        EXPECT_EQ(d.DialogTitle(), "Save As");
        return saveAs ? std::optional<std::vector<std::string>>({*saveAs}) : std::nullopt;
    };
    // Both commands offer to save a changed model, so both run through the same two rounds: Save
    // As cancelled, then Save As with a name.
    const struct {
        const char* what;
        bool quit;
    } commands[] = {{"File Close", false}, {"Quit", true}};
    for (const auto& c : commands) {
        // Loads the template afresh for each command, since the round before ended with the model
        // saved under another name.
        CurrentModel.SetModelFile(dir.Path(kDefaultTemplateName));
        modFileIO::OpenModelFile();
        ModelChanged = true;
        // Yes, the read-only message, and Save As cancelled: nothing is written, nothing closes.
        saveAs.reset();
        dialogs = 0;
        prompt.Clear();
        prompt.Answer(MsgResult::Yes);
        // Both calls return true when the program may go on to close or quit, and false when the
        // model has to stay.
        const bool closed = c.quit ? win->MDIForm_QueryUnload() : win->Ask();
        EXPECT_FALSE(closed) << c.what;
        EXPECT_EQ(dialogs, 1) << c.what;
        EXPECT_TRUE(prompt.Saw("This File is Read Only.")) << c.what << prompt.All();
        EXPECT_TRUE(ModelChanged) << c.what;
        EXPECT_EQ(dir.Read(kDefaultTemplateName), templateBytes) << c.what;
        // Yes and a name in Save As: the model goes there.
        saveAs = dir.Path(std::string(c.quit ? "quit" : "close") + ".kvm");
        // The cancelled round kept both the template's name and the changed flag, so the same
        // command asks again from the start.
        prompt.Answer(MsgResult::Yes);
        EXPECT_TRUE(c.quit ? win->MDIForm_QueryUnload() : win->Ask()) << c.what;
        // Each command saves under its own name, close.kvm or quit.kvm, so the file from the first
        // cannot satisfy the check for the second.
        EXPECT_TRUE(std::filesystem::exists(*saveAs)) << c.what;
        EXPECT_FALSE(ModelChanged) << c.what;
        EXPECT_EQ(dir.Read(kDefaultTemplateName), templateBytes) << c.what;
    }
    clsFileOpenSaveDialog::testAnswer = nullptr;
}

TEST_F(MainWindowTest, AFailedSaveAsKeepsTheModelsFileAndItsChanges) {
    const std::string before = CurrentModel.ModelFile();
    const auto recentBefore = recent();
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>({dir.Path("missing/folder/new.kvm")});
    };
    ModelChanged = true;
    // The file name and the recent list may change only once the write has worked. Otherwise the
    // next plain Save would go to a file that was never written, and the menu would offer a path
    // that does not exist.
    EXPECT_FALSE(win->mnuFileSaveAs_Click());
    clsFileOpenSaveDialog::testAnswer = nullptr;
    EXPECT_TRUE(prompt.Saw("Error in writing File")) << prompt.All();
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(CurrentModel.ModelFile(), before);
    EXPECT_EQ(recent(), recentBefore);
}

// Answers the next desktop file dialog with a path, as a user would type or pick it.
void AnswerFileDialog(const QString& path) {
    // Must be called before the command that opens the dialog: that command does not return until
    // the dialog closes, and the timer fires inside the dialog's own event loop.
    QTimer::singleShot(50, [path] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                // Typed into the dialog's name box, as a user would.
                if (auto* name = d->findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
                // QFileDialog::accept is protected, so it is called by name through the
                // meta-object system.
                QMetaObject::invokeMethod(d, "accept");
                return;
            }
    });
}

TEST_F(MainWindowTest, AModelUnderAFolderWithAccentsOpensSavesAndReopens) {
    dir.ProvideResources({"Model_Template.kvx", "Material.Mat"});
    ExampleModels::PrepareProgramState();
    // "Modèle über" and "Vorderachse-é": the file system's names are UTF-8.
    const QString folder = QString::fromStdString(dir.Path("")) + QString::fromUtf8("Mod\u00e8le \u00fcber");
    QDir().mkpath(folder);
    const QString first = folder + QString::fromUtf8("/Vorderachse-\u00e9.kvm");
    // The model is copied into the accented folder, so the changes made below do not touch the
    // example file itself.
    std::filesystem::copy_file(ExampleModelPath(ExampleModels::kFrontDoubleWishbone), first.toStdString());

    AnswerFileDialog(first);
    win->mnuFileOpen_Click();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(CurrentModel.ModelFile(), first.toStdString());
    EXPECT_GT(Points.Count(), 10);
    EXPECT_EQ(win->ui()->mnuRecentFile1->text(), "&1 " + first);

    const QString second = folder + QString::fromUtf8("/gespeichert-\u00fc.kvm");
    // The shift marks the second file's contents, so reopening it can be told apart from reopening
    // the first.
    Points[1].X += 5;
    const double moved = Points[1].X;
    ModelChanged = true;
    ProgramFolders::ModelDirectory = folder.toStdString();
    AnswerFileDialog(second);
    EXPECT_TRUE(win->mnuFileSaveAs_Click());
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_FALSE(ModelChanged);
    ASSERT_TRUE(std::filesystem::exists(second.toStdString()));
    // The saved file is now entry 1 and the first file entry 2, which is why the next click asks
    // for entry 2.
    EXPECT_EQ(win->RecentFileBuildArray()[0], second.toStdString());

    // The recent entries open both again.
    win->mnuRecentFile_Click(2);
    EXPECT_EQ(CurrentModel.ModelFile(), first.toStdString());
    // Entry 2 again, but another file: opening the first one moved it to the top and pushed the
    // second down.
    win->mnuRecentFile_Click(2);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(CurrentModel.ModelFile(), second.toStdString());
    // The moved point comes back from disk, so the write to the accented path carried the change
    // and was not just reported as done.
    EXPECT_EQ(Points[1].X, moved);
}

TEST_F(MainWindowTest, AFailedSaveKeepsTheChangedModel) {
    // A model file in a folder that does not exist cannot be written.
    CurrentModel.SetModelFile(dir.Path("missing/folder/model.kvm"));
    ModelChanged = true;
    prompt.Answer(MsgResult::Yes);
    // The user said Yes, but the write failed, so quitting must be refused; going on would lose
    // the changes.
    EXPECT_FALSE(win->MDIForm_QueryUnload());
    EXPECT_TRUE(ModelChanged);
    // Each question uses up one queued answer, so File Close needs its own Yes.
    prompt.Answer(MsgResult::Yes);
    win->Ask();
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(CurrentModel.ModelFile(), dir.Path("missing/folder/model.kvm"));
}

TEST_F(MainWindowTest, ConvertWithoutThePlugInSaysSoAndKeepsTheModel) {
    const std::string before = CurrentModel.ModelFile();
    win->mnuFileConvertOstrelFile_Click();
    // Exactly one message is expected: the command stops at the missing plug-in and does not carry
    // on into further questions.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.Last().find("The Ostrel import plug-in could not be loaded"), std::string::npos);
    EXPECT_EQ(CurrentModel.ModelFile(), before);
}

TEST(AboutWindowTest, ShowsTitleAndVersionAndSaysWhenNoSystemToolRuns) {
    ScriptedPrompt prompt;
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Kinevra");
    EXPECT_EQ(about.ui()->lblTitle->text(), "Kinevra");
    // The expected text is built from the splash window's version constants, so the two windows
    // cannot show different versions unnoticed.
    EXPECT_EQ(about.ui()->lblVersion->text(), QString("%1.%2.%3")
                                                  .arg(frmSplash::kVersionMajor)
                                                  .arg(frmSplash::kVersionMinor)
                                                  .arg(frmSplash::kVersionRevision));
    int started = 0;
    // Stands in for starting the tool, so the test launches nothing. Returning false makes the
    // window tell the user instead of failing in silence.
    about.startDetached = [&](const std::string&) {
        ++started;
        return false;  // the tool would not start
    };
    about.StartSysInfo();
    EXPECT_EQ(prompt.Last(), "System Information Is Unavailable At This Time");
}

TEST(SplashWindowTest, TheStartUpPausePaintsTheSplash) {
    // Start-up's own prompt, whose DoEvents lets the window system through.
    QtUserPrompt qtPrompt;
    // InstallPrompt hands back the prompt it replaces. That one is put back before qtPrompt goes
    // out of scope, so the program is not left pointing at a destroyed object.
    UserPrompt* previous = InstallPrompt(&qtPrompt);
    struct PaintCounter : QObject {
        int paints = 0;
        // Returns false so the event goes on to the splash: the filter counts paint events without
        // swallowing them.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    // Declared after the counter and so destroyed before it; the filter object outlives the window
    // it watches.
    frmSplash splash;
    splash.installEventFilter(&counter);
    splash.show();
    // Showing a window only asks for painting. The paint events arrive when the event loop runs,
    // so a pause that merely slept would leave the splash blank and the count at zero.
    Module1::Pause(1);
    InstallPrompt(previous);
    // How many paints arrive depends on the platform, so the check asks for at least one.
    EXPECT_GT(counter.paints, 0);
}

TEST(SplashWindowTest, VersionLineAndStatus) {
    frmSplash splash;
    EXPECT_TRUE(splash.ui()->lblVersion->text().startsWith("Version "));
    EXPECT_EQ(splash.ui()->lblProductName->text(), "Kinevra");
    splash.Status("Reading settings");
    EXPECT_EQ(splash.ui()->lblStatus->text(), "Reading settings");
}

// The main road: open an example, Execute, Solve in the load-case dialog, the solve window runs
// every case, and the result views open.
TEST_F(MainWindowTest, OpenExecuteSolveFromTheToolbar) {
    dir.ProvideResources({"Model_Template.kvx", "Material.Mat"});
    ExampleModels::PrepareProgramState();
    const std::string example = ExampleModelPath(ExampleModels::kFrontDoubleWishbone);
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog& d, long type) {
        EXPECT_EQ(type, 0);
        EXPECT_EQ(d.DialogTitle(), "Open");
        return std::optional<std::vector<std::string>>({example});
    };
    win->tbToolBar_ButtonClick("Open");
    clsFileOpenSaveDialog::testAnswer = nullptr;
    ASSERT_EQ(CurrentModel.ModelFile(), example);
    EXPECT_EQ(win->RecentFileBuildArray()[0], example);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    // Both flags are cleared after the model is opened, so finding them true later can only come
    // from the run.
    ModelSolved = false;
    LoadsApplied = false;
    bool solved = false;
    // The load-case dialog is modal: press its Solve once it is up.
    QTimer::singleShot(0, [&] {
        // The zero timer is set before Execute, which blocks while the dialog is up. It fires in
        // the dialog's event loop, where the dialog can be found among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<frmLoads*>(w)) {
                dlg->ui()->txtNumSteps->setText("2");
                dlg->cmdSolve_Click();
                solved = true;
            }
    });
    win->tbToolBar_ButtonClick("Execute");
    // Set only when the dialog was found, so this separates a dialog that did not appear from a
    // run that failed, which the checks below cover.
    ASSERT_TRUE(solved);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(ModelSolved);
    EXPECT_TRUE(LoadsApplied);
    EXPECT_TRUE(win->DesignTunerEnabled());
    EXPECT_EQ(CurrentRunType, "Ride");

    // The Load Output of a whole model shows all its columns without a sideways scroll.
    win->tbToolBar_ButtonClick("Output");
    auto* output = qobject_cast<frmLoadDisOutput*>(WindowRegistry::Find("frmLoadDisOutput"));
    ASSERT_NE(output, nullptr);
    WindowTest::Settle();
    EXPECT_GT(output->ui()->grdOutput->verticalScrollBar()->maximum(), 0);  // more rows than room
    // A scroll bar's maximum is 0 when the contents fit, so this says the columns fit the width
    // while the rows, checked above, do not fit the height.
    EXPECT_EQ(output->ui()->grdOutput->horizontalScrollBar()->maximum(), 0);
    WindowTest::Shot(output, "road_load_output");

    // SDF Output stays open over a roll run and then lists the roll's cases.
    win->tbToolBar_ButtonClick("SDF");
    ASSERT_TRUE(FormFactory::IsOpen("frmSDFOutPut"));
    // The flag is still true from the ride run and has to be cleared, or the second check would
    // pass without a dialog.
    solved = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<frmLoads*>(w)) {
                dlg->ui()->optRoll->setChecked(true);
                // setChecked does not emit clicked, so the run type's handler is called by hand
                // after the option is set.
                dlg->RunType_Click(modLoadCases::kRunRoll);
                dlg->ui()->txtNumSteps->setText("2");
                dlg->cmdSolve_Click();
                solved = true;
            }
    });
    win->tbToolBar_ButtonClick("Execute");
    WindowTest::Settle();
    ASSERT_TRUE(solved);
    EXPECT_EQ(CurrentRunType, "Roll");
    // The window is looked up again after the run, not kept from before it, so the check reads
    // whatever window is registered now.
    auto* sdf = qobject_cast<frmSDFOutPut*>(WindowRegistry::Find("frmSDFOutPut"));
    ASSERT_NE(sdf, nullptr);
    std::vector<std::string> listed, reported;
    for (int i = 0; i < sdf->ui()->cboPosition->count(); ++i) listed.push_back(FromQt(sdf->ui()->cboPosition->itemText(i)));
    // Load cases named with a single space are left out: the list offers only cases that have a
    // name, in the same order as the table.
    for (const std::string& name : LoadCases)
        if (name != " ") reported.push_back(name);
    EXPECT_EQ(listed, reported);
    WindowTest::Shot(sdf, "road_sdf_output");
}
