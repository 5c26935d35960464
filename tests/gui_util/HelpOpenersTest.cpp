/*
 * Checks three helpers of the GUI: the opener of the PDF manual, the HTML help windows and the
 * folder chooser. The PDF opener and the folder chooser reach the outside through static hooks,
 * which the fixtures replace with lambdas of their own and undo after each test. The help windows
 * are found by name through static calls, so their fixture shuts them down after each test.
 * Results are read back through accessors, raised error numbers and recorded prompts, and later
 * steps of a test often build on the state that earlier steps left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextBrowser>
#include <QWidget>
#include <filesystem>

#include "util/KvError.h"
#include "tests/support/RaisedError.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "util/RegistryStore.h"
#include "util/clsRegistry.h"
#include "util/gui/clsBrowseForFolder.h"
#include "util/gui/clsHtmlHelp.h"
#include "util/gui/clsPDFHelp.h"

namespace {

// No viewer program is started here: the launcher hook writes down what it was asked to run and
// returns the value of launches, and the viewer hook returns desktop. Both read the fixture's
// members when they are called, so a test may change them after SetUp.
class PdfHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is kept in a file of the temporary folder, so a reader registered by one
        // test is not there for the next.
        RegistryStore::SetFile(dir.Path("Registry.dat"));
        clsPDFHelp::launcher = [this](const std::string& program, const std::vector<std::string>& args) {
            // Program and arguments go into one flat list, so an expected list of two entries
            // means the program and exactly one argument.
            started.push_back(program);
            for (const std::string& a : args) started.push_back(a);
            return launches;
        };
        clsPDFHelp::desktopViewer = [this] { return desktop; };
    }
    // The hooks are static and their lambdas hold this fixture's address, so they must be replaced
    // before the fixture is destroyed.
    void TearDown() override {
        clsPDFHelp::launcher = savedLauncher;
        clsPDFHelp::desktopViewer = savedViewer;
        RegistryStore::SetFile("");
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test is marked failed but runs on.
    void RegisterReader(const std::string& value) {
        clsRegistry reg;
        ASSERT_TRUE(reg.SetValue("Software\\Adobe\\Acrobat\\Exe", "", value, REG_SZ));
    }
    // completeBaseName drops only the last suffix, so a program named tool.test.exe would have the
    // manual tool.test.PDF. The capitals of the ending count on a file system that tells case
    // apart.
    std::string Manual() const {
        return dir.Path(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString() + ".PDF");
    }
    // Besides collecting the texts, this checks the title and the buttons of each message, so
    // comparing the list covers the whole box.
    std::vector<std::string> Messages() const {
        std::vector<std::string> m;
        for (const auto& s : prompt.messages) {
            m.push_back(s.text);
            EXPECT_EQ(s.title, "Error");
            EXPECT_EQ(s.buttons, MsgButtons::OK);
        }
        return m;
    }

    TempFolder dir;  // the program directory
    ScriptedPrompt prompt;
    std::vector<std::string> started;
    bool launches = true;
    std::string desktop;
    // Member initialisers run before SetUp, so these two hold the hooks as they were before the
    // lambdas went in.
    decltype(clsPDFHelp::launcher) savedLauncher = clsPDFHelp::launcher;
    decltype(clsPDFHelp::desktopViewer) savedViewer = clsPDFHelp::desktopViewer;
};

TEST_F(PdfHelpTest, ManualDefaultsToTheProgramNameBesideTheProgram) {
    clsPDFHelp help;
    EXPECT_EQ(help.HelpFileName(), Manual());
    help.SetHelpFileName("/elsewhere/guide.pdf");
    EXPECT_EQ(help.HelpFileName(), "/elsewhere/guide.pdf");
    // Setting an empty name goes back to the default manual.
    help.SetHelpFileName("");
    EXPECT_EQ(help.HelpFileName(), Manual());
}

TEST_F(PdfHelpTest, ReaderOfTheRegistryOpensTheManualWithoutAShell) {
    // The blank in the file name shows that the path is passed on whole and not split into a
    // program and an argument.
    const std::string reader = dir.Write("reader bin", "#!/bin/sh\n");
    dir.Write(QFileInfo(QString::fromStdString(Manual())).fileName().toStdString(), "%PDF-1.4\n");
    // The registry value comes once with two quotes before the path and one after it, and once
    // bare. Both must give the same path without quotes.
    for (const std::string& value : {"\"\"" + reader + "\"", reader}) {
        RegisterReader(value);
        started.clear();
        clsPDFHelp help;
        help.OpenHelpFile();
        EXPECT_EQ(started, (std::vector<std::string>{reader, Manual()})) << value;
    }
    EXPECT_TRUE(prompt.messages.empty());

    // A reader that cannot be started is a failure of the opener.
    launches = false;
    // The registry still names the reader of the loop's last pass and the manual still exists, so
    // the call gets as far as the launcher, which now returns false.
    clsPDFHelp help;
    std::string source;
    EXPECT_EQ(RaisedError([&] { help.OpenHelpFile(); }, &source), kPDFHelpFailure);
    EXPECT_EQ(source, "Kinevra.clsPDFHelp.OpenHelpFile");
}

// Without a viewer or without the manual the user is told so, and where the manual is (or
// belongs), so that it can be opened some other way.
TEST_F(PdfHelpTest, MissingViewerOrManualIsToldWithTheManualsPath) {
    const std::string noViewer = "No PDF viewer was found to show the manual.";
    const std::string openIt = noViewer + "\r\nOpen the manual in a PDF viewer of your choice:\r\n" + Manual();
    const std::string noManual = "Can't find Help File.\r\nThe manual belongs at:\r\n" + Manual();
    // The reader here is the desktop's viewer, as the registry names none yet. With both missing,
    // the viewer message leaves out the path because the manual's message already gives it.
    struct Case {
        bool reader, manual;
        std::vector<std::string> messages;
    } cases[] = {
        {false, false, {noViewer, noManual}},
        {false, true, {openIt}},
        {true, false, {noManual}},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        started.clear();
        // The second case leaves a manual behind that the third must not find. Removing a file
        // that does not exist is no error.
        std::filesystem::remove(Manual());
        desktop = c.reader ? dir.Write("viewer", "") : "";
        if (c.manual) dir.Write(QFileInfo(QString::fromStdString(Manual())).fileName().toStdString(), "%PDF");
        clsPDFHelp help;
        help.OpenHelpFile();
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_TRUE(started.empty());
    }
    EXPECT_EQ(Manual().front(), '/') << "the full path";
    // A registry entry naming no file counts as no reader, whatever the desktop has.
    RegisterReader(dir.Path("gone.exe"));
    desktop = dir.Write("viewer", "");
    dir.Write(QFileInfo(QString::fromStdString(Manual())).fileName().toStdString(), "%PDF");
    prompt.Clear();
    clsPDFHelp help;
    help.OpenHelpFile();
    EXPECT_EQ(Messages(), (std::vector<std::string>{openIt}));
}

TEST_F(PdfHelpTest, DesktopViewerServesWhenTheRegistryNamesNone) {
    // An empty file is enough, since the viewer only has to exist and the launcher hook never runs
    // it.
    desktop = dir.Write("evince", "");
    dir.Write(QFileInfo(QString::fromStdString(Manual())).fileName().toStdString(), "%PDF");
    clsPDFHelp help;
    help.OpenHelpFile();
    EXPECT_EQ(started, (std::vector<std::string>{desktop, Manual()}));
}

// The pages are the ones the calls look for in a help folder: index.html for the contents,
// genindex.html for the index and intro.htm as a topic, with an anchor for the fragment.
class HtmlHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("index.html", "<html><body><h1>Contents</h1><p>Kinevra help</p></body></html>");
        dir.Write("intro.htm", "<html><body><p>Introduction page</p><a name=\"b\">B</a></body></html>");
        dir.Write("genindex.html", "<html><body><p>Index page</p></body></html>");
    }
    void TearDown() override {
        // A new object can close windows that other objects opened, since they are shared by name.
        // The events are then processed so that the next test finds none of them.
        clsHtmlHelp().Shutdown();
        QApplication::processEvents();
    }
    // Without a page the text is empty, so a search in it fails as an expectation instead of
    // following a null pointer.
    static std::string PageText(const std::string& window) {
        QTextBrowser* p = clsHtmlHelp::HelpPage(window);
        return p ? p->toPlainText().toStdString() : std::string();
    }
    TempFolder dir{false};
};

TEST_F(HtmlHelpTest, NewObjectNeedsAFileFirst) {
    clsHtmlHelp help;
    EXPECT_EQ(help.WindowName(), "Main");
    EXPECT_EQ(help.CallerHWnd(), 0);
    std::string source;
    EXPECT_EQ(RaisedError([&] { help.ShowIndex(); }, &source), kHtmlHelpNotInitialized);
    EXPECT_EQ(source, "Kinevra.CHtmlHelp");
    // These two share one signature and can be called through a member pointer; ShowTopic takes an
    // argument and is checked by itself.
    for (auto show : {&clsHtmlHelp::ShowContents, &clsHtmlHelp::ShowSearch})
        EXPECT_EQ(RaisedError([&] { (help.*show)(); }), kHtmlHelpNotInitialized);
    EXPECT_EQ(RaisedError([&] { help.ShowTopic("intro.htm"); }), kHtmlHelpNotInitialized);
    // The number itself is pinned, because comparing the constant with itself would pass for any
    // value.
    EXPECT_EQ(kHtmlHelpNotInitialized, -2147203863);
}

TEST_F(HtmlHelpTest, FileAndOwnerAreCheckedAndKeptOnRefusal) {
    clsHtmlHelp help;
    help.Init(dir.Path("index.html"));
    EXPECT_EQ(help.FileName(), dir.Path("index.html"));
    EXPECT_EQ(RaisedError([&] { help.SetFileName(""); }), kHtmlHelpInvalidFileName);
    EXPECT_EQ(RaisedError([&] { help.SetFileName(dir.Path("missing.chm")); }), kHtmlHelpFileNotFound);
    EXPECT_EQ(help.FileName(), dir.Path("index.html"));
    help.SetFileName(dir.Dir());  // a folder counts as existing
    // -1 is taken as an owner although it is no window, unlike the id refused below.
    help.SetCallerHWnd(-1);
    EXPECT_EQ(help.CallerHWnd(), -1);

    // An owner that is no window: the file is already stored, owner and window name are not.
    clsHtmlHelp other;
    EXPECT_EQ(RaisedError([&] { other.Init(dir.Path("intro.htm"), "Side", 0x7FFFFFF0); }), kHtmlHelpInvalidWindow);
    EXPECT_EQ(other.FileName(), dir.Path("intro.htm"));
    EXPECT_EQ(other.WindowName(), "Main");
    EXPECT_EQ(other.CallerHWnd(), 0);
    QWidget owner;
    // Calling winId makes Qt create the native window, so the id belongs to a window that exists.
    other.SetCallerHWnd(static_cast<long>(owner.winId()));
    EXPECT_EQ(other.CallerHWnd(), static_cast<long>(owner.winId()));
}

TEST_F(HtmlHelpTest, PagesOpenInTheirNamedWindow) {
    clsHtmlHelp help;
    help.Init(dir.Dir());
    help.ShowContents();
    ASSERT_NE(clsHtmlHelp::HelpWindow("Main"), nullptr);
    EXPECT_NE(PageText("Main").find("Kinevra help"), std::string::npos);
    help.ShowTopic("intro.htm#b");
    EXPECT_NE(PageText("Main").find("Introduction page"), std::string::npos);
    EXPECT_EQ(clsHtmlHelp::HelpPage("Main")->source().fragment().toStdString(), "b");
    help.ShowIndex();
    EXPECT_NE(PageText("Main").find("Index page"), std::string::npos);
    help.ShowSearch();
    auto* box = clsHtmlHelp::HelpWindow("Main")->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().isEmpty());

    help.SetWindowName("Side");
    help.ShowTopic("intro.htm");
    EXPECT_NE(clsHtmlHelp::HelpWindow("Side"), clsHtmlHelp::HelpWindow("Main"));
    // The object is set to "Side" by now, yet "Main" closes as well: Shutdown is not limited to
    // the current window name.
    help.Shutdown();
    QApplication::processEvents();
    EXPECT_EQ(clsHtmlHelp::HelpWindow("Main"), nullptr);
    help.Shutdown();  // nothing open: nothing happens
}

class BrowseForFolderTest : public ::testing::Test {
protected:
    void TearDown() override { clsBrowseForFolder::testAnswer = nullptr; }
    // Stands in for the dialog. No value means Cancel, an empty string a choice without a path,
    // and other text the chosen folder. Each call also notes the initial path and the title,
    // joined by a bar.
    void Answer(std::optional<std::string> a) {
        clsBrowseForFolder::testAnswer = [this, a](const clsBrowseForFolder& b) {
            asked.push_back(b.InitialPath() + "|" + b.DialogTitle());
            return a;
        };
    }
    TempFolder dir{false};
    std::vector<std::string> asked;
};

TEST_F(BrowseForFolderTest, ChosenFolderEndsWithOneSeparator) {
    clsBrowseForFolder b;
    EXPECT_EQ(b.Flags(), 0x45);
    b.Init(dir.Dir(), 0, "Select a folder");
    EXPECT_EQ(b.Flags(), 0);  // Init without flags sets 0
    std::filesystem::create_directory(dir.Path("pics"));
    Answer(dir.Path("pics"));
    ASSERT_TRUE(b.Browse());
    // The hook answered without a separator at the end and one was added; the root further down
    // already ends with one and stays "/", not "//".
    EXPECT_EQ(b.SelectedPath(), dir.Path("pics/"));
    EXPECT_EQ(asked.back(), dir.Dir() + "|Select a folder");
    Answer(std::string("/"));
    ASSERT_TRUE(b.Browse());
    EXPECT_EQ(b.SelectedPath(), "/");

    // Cancel, or a choice that is no folder of the file system, keeps the last choice.
    Answer(std::nullopt);
    EXPECT_FALSE(b.Browse());
    EXPECT_EQ(b.SelectedPath(), "/");
    Answer(std::string());
    std::string source;
    EXPECT_EQ(RaisedError([&] { b.Browse(); }, &source), kBrowseNoPath);
    EXPECT_EQ(source, "Kinevra.CBrowseForFolder");
    EXPECT_EQ(b.SelectedPath(), "/");

    EXPECT_EQ(RaisedError([&] { b.SetHWndOwner(0x7FFFFFF0); }), kBrowseInvalidWindow);
    EXPECT_EQ(b.HWndOwner(), 0);
    clsBrowseForFolder c;
    // Init stores the path before it checks the owner and the flags after it, so the refusal
    // leaves "/tmp" in place while the 3 never arrives.
    EXPECT_EQ(RaisedError([&] { c.Init("/tmp", 0x7FFFFFF0, "T", 3); }), kBrowseInvalidWindow);
    EXPECT_EQ(c.InitialPath(), "/tmp");
    EXPECT_EQ(c.Flags(), 0x45);  // not stored after the refused owner
}

}  // namespace
