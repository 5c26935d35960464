// The manual as the build makes it: it lies where Help > Contents looks for it, Help > Contents
// hands it to the desktop's viewer, and its text names every design factor, every window
// caption and every message its messages chapter lists, as the program spells them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <cmath>

#include "app/SdfTables.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "solver/ResultTables.h"
#include "app/ModelTables.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "ui_frmMain.h"
#include "util/RegistryStore.h"
#include "util/gui/QtUserPrompt.h"
#include "util/gui/clsPDFHelp.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "util/modSafeFunctions.h"
#include "app/gui/frmSplash.h"
#include "tools/gui/ManualWindows.h"
#include "tools/gui/Walkthrough.h"
#include "tests/gui_main/MainWindowFixture.h"
#include "results/gui/frmSDFOutPut.h"
#include "ui_frmSDFOutPut.h"
#include "app/modVariables.h"
#include <QComboBox>
#include <QAbstractButton>
#include <QLabel>
#include "view3d/control/gui/VelkControl.h"
#include <QTableWidget>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs of white space become one space; typographic apostrophes and quotes become plain ones.
std::string Normalise(QString text) {
    text.replace(QChar(0x2019), '\'').replace(QChar(0x2018), '\'');
    text.replace(QChar(0x201C), '"').replace(QChar(0x201D), '"');
    text.replace(QChar(0x00A0), ' ');
    return text.simplified().toStdString();
}

// The manual's text as poppler reads it, in the order the pages draw it.
const std::string& ManualText() {
    static const std::string text = [] {
        QProcess p;
        p.start("pdftotext", {"-raw", "-enc", "UTF-8", KINEVRA_MANUAL_FILE, "-"});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return std::string();
        return Normalise(QString::fromUtf8(p.readAllStandardOutput()));
    }();
    return text;
}

// The messages the messages chapter lists: its terms written as `+text+`::.
std::vector<std::string> ListedMessages() {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(fs::path(KINEVRA_SOURCE_DIR) / "doc" / "messages.adoc"));
    static const QRegularExpression term(QStringLiteral("^`\\+(.+)\\+`::"));
    for (std::string line; std::getline(in, line);) {
        const auto m = term.match(QString::fromStdString(line));
        if (m.hasMatch()) out.push_back(Normalise(m.captured(1)));
    }
    return out;
}

// The fixed pieces of a listed message: its text without the places the program fills in,
// written "<name>", "<n>".
std::vector<std::string> Fixed(const std::string& message) {
    std::vector<std::string> pieces;
    for (const QString& piece : QString::fromStdString(message).split(QRegularExpression("<[^>]+>"))) {
        const std::string p = piece.trimmed().toStdString();
        if (!p.empty()) pieces.push_back(p);
    }
    return pieces;
}

// Every message text of the program's sources, with the line breaks it shows as spaces, so a
// listed message can be looked up as the user reads it.
const std::string& ProgramTexts() {
    static const std::string all = [] {
        std::string s;
        for (const char* dir : {"app", "solver", "sdf", "util", "results", "editors", "view3d", "translator", "design"})
            for (const auto& e : fs::recursive_directory_iterator(fs::path(KINEVRA_SOURCE_DIR) / dir))
                if (e.path().extension() == ".cpp" || e.path().extension() == ".h") s += ReadFile(e.path());
        QString q = QString::fromStdString(s);
        q.replace("\\r\\n", " ").replace("\\n", " ").replace("\" kCrLf \"", " ");
        q.replace(QRegularExpression("\"\\s*\\+\\s*kCrLf\\s*\\+\\s*\""), " ");
        // Literals the compiler joins, and the quotes they escape, as the message shows them.
        q.replace(QRegularExpression("\"\\s+\""), "");
        q.replace("\\\"", "\"");
        return q.simplified().toStdString();
    }();
    return all;
}

TEST(ManualTest, LiesBesideTheProgramUnderTheNameHelpLooksFor) {
    const QFileInfo program(KINEVRA_PROGRAM_FILE);
    const fs::path manual = fs::path(program.absolutePath().toStdString()) / (program.completeBaseName().toStdString() + ".PDF");
    EXPECT_EQ(fs::path(KINEVRA_MANUAL_FILE), manual);
    ASSERT_TRUE(fs::exists(manual));
    EXPECT_EQ(ReadFile(manual).substr(0, 5), "%PDF-");
}

TEST(ManualTest, HasAnOutlineAndNumberedPages) {
    QProcess p;
    p.start("pdfinfo", {KINEVRA_MANUAL_FILE});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_GE(pages.captured(1).toInt(), 20);
    // The outline (bookmarks) is an /Outlines dictionary of the document catalogue.
    EXPECT_NE(ReadFile(KINEVRA_MANUAL_FILE).find("/Outlines"), std::string::npos);
    EXPECT_NE(ManualText().find("Table of Contents"), std::string::npos);
}

TEST(ManualTest, NamesEveryDesignFactorAsTheProgramSpellsIt) {
    ASSERT_FALSE(ManualText().empty()) << "pdftotext could not read " << KINEVRA_MANUAL_FILE;
    BuildSdfDefinitionTables();
    for (int n = 1; n <= kSdfCount; ++n)
        EXPECT_NE(ManualText().find(Normalise(QString::fromStdString(SdfNames[n]))), std::string::npos)
            << "factor " << n << " \"" << SdfNames[n] << "\"";
}

// The example front double wishbone opened in a program folder of the test's own and solved for
// a run type, as a user's first run.
::testing::AssertionResult SolveExample(const TempFolder& dir, const std::string& runType, const ScriptedPrompt& prompt) {
    OpenExampleInProgramFolder(dir, ExampleModels::kFrontDoubleWishbone);
    modRun::RunHooks hooks;
    if (!modRun::WriteStandardLoadCases(runType)) return ::testing::AssertionFailure() << "no " << runType << " cases";
    if (modRun::SolveModelReporting(hooks, "ManualTest") != modRun::RunOutcome::Completed)
        return ::testing::AssertionFailure() << "the " << runType << " run did not complete: " << prompt.All();
    return ::testing::AssertionSuccess();
}

TEST(ManualTest, NamesEveryWindowCaption) {
    // The result windows open only over a solved model, as after the user's first run.
    TempFolder dir;
    ScriptedPrompt prompt;
    ASSERT_TRUE(SolveExample(dir, "Ride", prompt));
    prompt.Clear();
    // The plot window asks for a cross-plot file when there are no results: Cancel.
    const auto savedAnswer = clsFileOpenSaveDialog::testAnswer;
    clsFileOpenSaveDialog::testAnswer = [](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>();
    };
    const std::vector<std::string> names = FormFactory::Names();
    ASSERT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        std::unique_ptr<QWidget> w(FormFactory::Create(name));
        ASSERT_TRUE(w) << name;
        const std::string caption = Normalise(w->windowTitle());
        w.reset();
        WindowTest::Settle();
        EXPECT_FALSE(caption.empty()) << name;
        EXPECT_NE(ManualText().find(caption), std::string::npos) << name << " \"" << caption << "\"";
    }
    // And the windows other windows open, each caption it shows.
    for (const ManualWindows::Other& other : ManualWindows::Others()) {
        const std::vector<std::string> captions = other.captions();
        EXPECT_FALSE(captions.empty()) << other.name;
        for (const std::string& c : captions) {
            EXPECT_FALSE(c.empty()) << other.name;
            EXPECT_NE(ManualText().find(Normalise(QString::fromStdString(c))), std::string::npos)
                << other.name << " \"" << c << "\"";
        }
        WindowTest::Settle();
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    clsFileOpenSaveDialog::testAnswer = savedAnswer;
}

// "Every window of the program": each class of the program's windows (a dialog, a main window,
// an editor, or a widget with a caption of its own) is one the program opens by name or one the
// list of the windows other windows open holds, and doc/windows.txt has its line.
TEST(ManualTest, ListsEveryWindowClassOfTheSources) {
    // Not in the list, for these reasons.
    const std::set<std::string> unlisted = {
        "frmMain",                       // the main window: its caption is the model's path
        "frmSplash",                     // the start-up picture, without a caption
        "HelpViewer",                    // the HTML help, which no command opens
        "EditorWindow", "VehicleWindow"  // the editors' bases
    };
    std::set<std::string> windows;
    static const QRegularExpression declared(
        QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(QDialog|QMainWindow|QWidget|EditorWindow|VehicleWindow)\\b"));
    for (const char* dir : {"app", "solver", "util", "results", "editors", "view3d", "translator", "design", "plugins"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(KINEVRA_SOURCE_DIR) / dir)) {
            if (e.path().extension() != ".h" && e.path().extension() != ".cpp") continue;
            const QString code = QString::fromStdString(ReadFile(e.path()));
            for (auto it = declared.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                const std::string name = m.captured(1).toStdString();
                bool window = m.captured(2) != "QWidget";  // a dialog, a main window, an editor
                if (!window) {
                    // A widget is a window when its form or its code gives it a caption.
                    const fs::path ui = e.path().parent_path() / (name + ".ui");
                    const fs::path cpp = e.path().parent_path() / (name + ".cpp");
                    window = (fs::exists(ui) && ReadFile(ui).find("name=\"windowTitle\"") != std::string::npos) ||
                             (fs::exists(cpp) && ReadFile(cpp).find("setWindowTitle(") != std::string::npos);
                }
                if (window && !unlisted.count(name)) windows.insert(name);
            }
        }
    std::set<std::string> listed;
    for (const std::string& name : FormFactory::Names()) listed.insert(name);
    for (const ManualWindows::Other& other : ManualWindows::Others()) listed.insert(other.name);
    EXPECT_EQ(windows, listed);
    std::set<std::string> lines;
    std::istringstream in(ReadFile(fs::path(KINEVRA_SOURCE_DIR) / "doc" / "windows.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.insert(line.substr(0, line.find(" |")));
    EXPECT_EQ(lines, listed);
}

TEST(ManualTest, ListsMessagesThatTheProgramShows) {
    const std::vector<std::string> messages = ListedMessages();
    ASSERT_GE(messages.size(), 15u);
    for (const char* named : {":ZERO PIVOT IN MATINV", "Solution Failed", "Model not Complete. Missing Wheel Center",
                              "File Formatted Incorrectly", "Can't find Help File."}) {
        bool listed = false;
        for (const std::string& m : messages) listed = listed || m.find(named) != std::string::npos;
        EXPECT_TRUE(listed) << named;
    }
    for (const std::string& m : messages) {
        EXPECT_NE(ManualText().find(m), std::string::npos) << "not in the manual: " << m;
        // A message the program no longer shows must not stay in the manual. A place the
        // program fills in ("<name>") stands for anything: the texts around it must be there.
        for (const std::string& piece : Fixed(m))
            EXPECT_NE(ProgramTexts().find(piece), std::string::npos) << "not a message of the program: " << m;
    }
}

// Every message a run, a save or an open can show is in the manual: the fixed text each message
// box of those commands starts with, up to its first line break, as the code writes it.
TEST(ManualTest, ListsEveryMessageOfARunASaveAndAnOpen) {
    static const QRegularExpression box(
        QStringLiteral("(?:MsgBox|Refuse)\\(\\s*(?:std::string\\()?\"((?:[^\"\\\\]|\\\\.)*)\""));
    int found = 0;
    for (const char* file : {"solver/Run.cpp", "solver/CaseDriver.cpp", "solver/Iteration.cpp", "solver/LinearSolve.cpp",
                             "solver/Orient.cpp", "solver/ModelPrep.cpp", "solver/Posi.cpp", "solver/Compliance.cpp",
                             "solver/LoadCases.cpp", "solver/gui/frmLoads.cpp", "solver/gui/frmRun2.cpp",
                             "app/modFileIO.cpp", "app/Module1.cpp", "app/modPointsDerived.cpp",
                             "app/modMCSPending.cpp", "app/gui/frmMain.cpp"}) {
        const QString code = QString::fromStdString(ReadFile(fs::path(KINEVRA_SOURCE_DIR) / file));
        for (auto it = box.globalMatch(code); it.hasNext();) {
            QString text = it.next().captured(1);
            text = text.left(text.indexOf("\\r\\n") < 0 ? text.size() : text.indexOf("\\r\\n"));
            text.replace("\\\"", "\"");
            const std::string fixed = Normalise(text);
            if (fixed.size() < 6) continue;  // a separator, a lone word of a built message
            ++found;
            EXPECT_NE(ManualText().find(fixed), std::string::npos) << file << ": \"" << fixed << "\" is not in the manual";
        }
    }
    EXPECT_GE(found, 40);
}

// The title page gives the program's version and the date of the build.
TEST(ManualTest, TitlePageNamesTheVersionAndTheBuildDate) {
    const std::string version = std::to_string(frmSplash::kVersionMajor) + "." + std::to_string(frmSplash::kVersionMinor) +
                                "." + std::to_string(frmSplash::kVersionRevision);
    const std::string title = ManualText().substr(0, ManualText().find("Table of Contents"));
    EXPECT_NE(title.find("Version " + version), std::string::npos) << title;
    EXPECT_TRUE(QRegularExpression("\\d{4}-\\d{2}-\\d{2}").match(QString::fromStdString(title)).hasMatch()) << title;
}

// The walk-through chapter is written from the file the window test replays: every step's title
// and every value of its tables are in the manual.
TEST(ManualTest, TheWalkThroughIsWrittenFromItsFile) {
    const Walkthrough::Script script = Walkthrough::Read(fs::path(KINEVRA_SOURCE_DIR) / "doc" / "walkthrough.txt");
    EXPECT_NE(ManualText().find(Normalise(QString::fromStdString(script.title))), std::string::npos);
    int cells = 0;
    for (const Walkthrough::Step& step : script.steps) {
        EXPECT_NE(ManualText().find(Normalise(QString::fromStdString(step.title))), std::string::npos) << step.title;
        for (const Walkthrough::Piece& p : step.pieces)
            for (const auto& row : p.table.rows)
                for (const std::string& cell : row) {
                    if (cell.empty()) continue;
                    ++cells;
                    EXPECT_NE(ManualText().find(Normalise(QString::fromStdString(cell))), std::string::npos)
                        << step.id << ": " << cell;
                }
    }
    EXPECT_GT(cells, 100);
    // The chapter ends with the values a model built so must give, from the program.
    EXPECT_NE(ManualText().find("The design values (case"), std::string::npos);
}

// The chapter's design values are those a user who follows it reads in SDF Output: the
// walk-through replayed from File > New through the check, then SDF on the toolbar and the
// design case in "Position:", each factor's Left and Right cells as the window shows them.
class ManualWalkTest : public FreshMainWindow {
protected:
    void SetUp() override {
        FreshMainWindow::SetUp();
        // The rows SDF Output shows, as the start-up reads them.
        dir.ProvideResources({"SDFDefaults.dat", "UserSDFDefaults.dat"});
        modVariables::ReadUserSDFDefaults();
        modVariables::ReadSDFDefaults();
        modVariables::ApplyUserSDFDefaults();
    }
};

TEST_F(ManualWalkTest, TheDesignValuesAreWhatSdfOutputShowsForTheModelTheChapterBuilds) {
    const Walkthrough::Script script = Walkthrough::Read(fs::path(KINEVRA_SOURCE_DIR) / "doc" / "walkthrough.txt");
    const auto [designCase, factors] = Walkthrough::ExpectedOf(script.Find("check"));
    ASSERT_FALSE(factors.empty());
    Walkthrough::Replay replay(script, win);
    replay.filePath = [this](const std::string& name) { return dir.Path(name); };
    try {
        replay.Run(script.steps.front().id, "check");
    } catch (const Walkthrough::Failure& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    win->tbToolBar_ButtonClick("SDF");
    WindowTest::Settle();
    auto* out = qobject_cast<frmSDFOutPut*>(WindowRegistry::Find("frmSDFOutPut"));
    ASSERT_TRUE(out);
    const int position = out->ui()->cboPosition->findText(QString::fromStdString(designCase));
    ASSERT_GE(position, 0) << designCase;
    out->ui()->cboPosition->setCurrentIndex(position);
    WindowTest::Settle();
    const QTableWidget* grid = out->ui()->hflexgridSDF;
    for (const int n : factors) {
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text().trimmed() == QString::fromStdString(SdfNames[n])) row = r;
        ASSERT_GE(row, 0) << "SDF Output shows no row " << SdfNames[n];
        const std::string shown = std::to_string(n) + " " + SdfNames[n] + " " + SdfUnitText(n) + " " +
                                  grid->item(row, 1)->text().toStdString() + " " + grid->item(row, 2)->text().toStdString();
        EXPECT_NE(ManualText().find(Normalise(QString::fromStdString(shown))), std::string::npos)
            << "the window shows \"" << shown << "\"";
    }
}

// The numbers a passage of the manual gives in brackets ("Camber Rate (35)") or as a list
// ("factors 2, 26 and 27"), between two phrases of its text.
std::set<int> NumbersBetween(const std::string& from, const std::string& to) {
    const std::string& text = ManualText();
    const size_t a = text.find(from);
    const size_t b = a == std::string::npos ? a : text.find(to, a + from.size());
    std::set<int> out;
    if (b == std::string::npos) return out;
    const QString passage = QString::fromStdString(text.substr(a + from.size(), b - a - from.size()));
    static const QRegularExpression number(QStringLiteral("\\b(\\d+)\\b"));
    for (auto it = number.globalMatch(passage); it.hasNext();) out.insert(it.next().captured(1).toInt());
    return out;
}

// What the design-factor chapter says of the tables and the averages, against the program: the
// factors the tables leave out, and the factors whose average is half the difference of the
// wheels, found in a roll run of the example, where the wheels differ.
TEST(ManualTest, SaysWhichFactorsTheTablesShowAndHowTheAverageIsFormed) {
    BuildSdfDefinitionTables();
    std::set<int> hidden;
    for (int n = 1; n <= kSdfCount; ++n)
        if (SdfDisplayRow(n) == 0) hidden.insert(n);
    EXPECT_EQ(NumbersBetween("by name; factors", "are computed but not shown"), hidden);

    TempFolder dir;
    ScriptedPrompt prompt;
    ASSERT_TRUE(SolveExample(dir, "Roll", prompt));
    std::set<int> halfDifference, mean;
    for (int n = 1; n <= kSdfCount; ++n)
        for (int c = 1; c <= LoadCases.Count(); ++c) {
            const double left = SdfValues(c, n, 1), average = SdfValues(c, n, 2), right = SdfValues(c, n, 3);
            const double size = std::fabs(left) + std::fabs(right);
            if (std::fabs(left - right) <= 1e-9 * size) continue;  // the wheels alike: either rule fits
            if (std::fabs(average - (left - right) / 2) <= 1e-9 * size) halfDifference.insert(n);
            if (std::fabs(average - (left + right) / 2) <= 1e-9 * size) mean.insert(n);
        }
    EXPECT_TRUE(mean.count(38)) << "the wheel vertical load's average is the mean";
    EXPECT_EQ(NumbersBetween("The average of five factors is half the difference of the two wheels",
                             "For a rear suspension"),
              halfDifference);
}

// The viewer as the manual has it: one view port when it opens, and the button over the view
// with its panels, every caption and button of which the manual names as the view shows it.
TEST(ManualTest, DescribesTheViewersPortsAndEveryOptionThePanelsOffer) {
    std::unique_ptr<QWidget> viewer(FormFactory::Create("frmViewer"));
    ASSERT_TRUE(viewer);
    auto* view = viewer->findChild<VelkControl*>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Logic().PortLayout(), 1);
    EXPECT_NE(ManualText().find("positions in one view port"), std::string::npos);
    int named = 0;
    for (const char* panel : {"Command1", "Frame1", "Frame2", "Frame4", "Frame5"}) {
        QWidget* w = view->findChild<QWidget*>(panel);
        ASSERT_TRUE(w) << panel;
        std::vector<QString> texts;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts.push_back(b->text());
        for (QLabel* l : w->findChildren<QLabel*>()) texts.push_back(l->text());
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) texts.push_back(b->text());
        for (const QString& t : texts) {
            if (t.trimmed().isEmpty()) continue;
            ++named;
            EXPECT_NE(ManualText().find(Normalise(t)), std::string::npos) << panel << ": \"" << t.toStdString() << "\"";
        }
    }
    EXPECT_GE(named, 12);
    viewer.reset();
    WindowTest::Settle();
}

// Every picture of the hand-written chapters has a caption of its own, just above it: a caption
// between two pictures names neither.
TEST(ManualTest, EveryPictureHasItsOwnCaption) {
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(fs::path(KINEVRA_SOURCE_DIR) / "doc")) {
        if (e.path().extension() != ".adoc") continue;
        std::istringstream in(ReadFile(e.path()));
        std::string previous;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("image::", 0) == 0) {
                ++pictures;
                EXPECT_TRUE(previous.size() > 1 && previous[0] == '.' && previous[1] != '.')
                    << e.path().filename().string() << ": " << line << " has no caption of its own";
            }
            if (!line.empty() && line.rfind("[[", 0) != 0) previous = line;
        }
    }
    EXPECT_GE(pictures, 20);
}

// The manual is the user's: its preface says what the manual holds, not how it is made.
TEST(ManualTest, ThePrefaceSpeaksToTheUser) {
    const size_t from = ManualText().find("About this manual Kinevra analyses");
    const size_t to = ManualText().find("Chapter 1.", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string preface = ManualText().substr(from, to - from);
    static const QRegularExpression developer(QStringLiteral("\\b(tests?|tested|built|build|written from the program)\\b"));
    const auto m = developer.match(QString::fromStdString(preface));
    EXPECT_FALSE(m.hasMatch()) << "\"" << m.captured(0).toStdString() << "\" in: " << preface;
}

// SDF 92 is a steer angle per unit aligning torque, as the program computes it.
TEST(ManualTest, GivesEachFactorTheUnitTheProgramPrints) {
    BuildSdfDefinitionTables();
    BuildSdfUnitTables();
    EXPECT_EQ(SdfUnitTemplates[SdfUnitTemplateIndex[92]], SdfUnitTemplates[SdfUnitTemplateIndex[18]]);
    const std::string row = ManualText().substr(ManualText().find("92 Aligning Torgue Opp. - Defl."), 80);
    EXPECT_NE(row.find("angle / (force x distance)"), std::string::npos) << row;
}

// Help > Contents without a PDF viewer: the message says so and gives the manual's full path,
// so that the user can open it some other way.
TEST(ManualTest, HelpContentsWithoutAViewerGivesTheManualsPath) {
    TempFolder dir;
    const std::string manual =
        dir.Path(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString() + ".PDF");
    fs::copy_file(KINEVRA_MANUAL_FILE, manual);
    modSafeFunctions::SetAppDirectory(dir.Path(""));
    RegistryStore::SetFile(dir.Path("Registry.dat"));
    bool started = false;
    const auto savedLauncher = clsPDFHelp::launcher;
    const auto savedViewer = clsPDFHelp::desktopViewer;
    clsPDFHelp::launcher = [&](const std::string&, const std::vector<std::string>&) { return started = true; };
    clsPDFHelp::desktopViewer = [] { return std::string(); };
    ScriptedPrompt prompt;
    {
        frmMain win;
        win.ui()->mnuHelpContents->trigger();
        fs::remove(manual);
        win.ui()->mnuHelpContents->trigger();
    }
    clsPDFHelp::launcher = savedLauncher;
    clsPDFHelp::desktopViewer = savedViewer;
    modSafeFunctions::SetAppDirectory("");
    EXPECT_FALSE(started);
    ASSERT_EQ(prompt.messages.size(), 3u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text.rfind("No PDF viewer was found", 0), 0u);
    EXPECT_NE(prompt.messages[0].text.find(manual), std::string::npos) << prompt.messages[0].text;
    EXPECT_EQ(prompt.messages[1].text.rfind("No PDF viewer was found", 0), 0u);
    EXPECT_EQ(prompt.messages[2].text.rfind("Can't find Help File.", 0), 0u);
    EXPECT_NE(prompt.messages[2].text.find(manual), std::string::npos) << prompt.messages[2].text;
    EXPECT_EQ(manual.front(), '/');
}

// Help > Contents of the main window: the desktop's viewer is started with the manual's path.
TEST(ManualTest, HelpContentsOpensTheManualInTheDesktopViewer) {
    TempFolder dir;  // the program folder, with the built manual under this program's name
    const std::string manual =
        dir.Path(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString() + ".PDF");
    fs::copy_file(KINEVRA_MANUAL_FILE, manual);
    modSafeFunctions::SetAppDirectory(dir.Path(""));
    RegistryStore::SetFile(dir.Path("Registry.dat"));
    const std::string viewer = dir.Write("evince", "");
    std::vector<std::string> started;
    const auto savedLauncher = clsPDFHelp::launcher;
    const auto savedViewer = clsPDFHelp::desktopViewer;
    clsPDFHelp::launcher = [&](const std::string& program, const std::vector<std::string>& args) {
        started.push_back(program);
        started.insert(started.end(), args.begin(), args.end());
        return true;
    };
    clsPDFHelp::desktopViewer = [&] { return viewer; };
    ScriptedPrompt prompt;
    {
        frmMain win;
        win.ui()->mnuHelpContents->trigger();
    }
    clsPDFHelp::launcher = savedLauncher;
    clsPDFHelp::desktopViewer = savedViewer;
    modSafeFunctions::SetAppDirectory("");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], viewer);
    EXPECT_EQ(fs::canonical(started[1]), fs::canonical(manual));
    EXPECT_EQ(ReadFile(started[1]), ReadFile(KINEVRA_MANUAL_FILE));
}

}  // namespace
