// manual_figures: the parts of the user manual that come from the program itself. It starts the
// program as the user does, follows the walk-through of DOCDIR/walkthrough.txt from File > New,
// opens an example from the folder examples beside it as File > Open does, solves it, and
// writes into OUTDIR:
//   images/<window>.png  pictures of the main window, the editors, the dialogs of the
//                        walk-through, the load-case dialog, the result windows and the viewer;
//   factors.adoc         the design-factor table: number, name and unit from the program's SDF
//                        tables, the run types whose factory selection shows it, and the
//                        hand-written meaning from DOCDIR/factors.txt;
//   windows.adoc         every window of the program, those it opens by name and those other
//                        windows open (tools/gui/ManualWindows), with its caption as the window
//                        shows it and the hand-written text of DOCDIR/windows.txt;
//   walkthrough.adoc     the chapter written from DOCDIR/walkthrough.txt, with the design
//                        values and the readings of the ride and roll runs of the model it
//                        builds, as its SDF Output shows them;
//   attributes.adoc      the program's version and the date of the build, for the title page.
// A factor or a window without its hand-written line, a line for one the program does not have,
// or a walk-through step the windows refuse, is an error: the manual must not drift from the
// program.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <QAbstractButton>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/ModelTables.h"
#include "app/ProgramState.h"
#include "app/SdfTables.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "app/gui/Module1Main.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modFileIO.h"
#include "app/modVariables.h"
#include "results/gui/frmPlot.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "ui_frmPlot.h"
#include "util/RegistryStore.h"
#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "util/modSafeFunctions.h"
#include "view3d/control/gui/VelkControl.h"
#include "tools/gui/ManualWindows.h"
#include "tools/gui/Walkthrough.h"
#include "app/gui/frmSplash.h"
#include "app/modMCS.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"
#include "solver/gui/frmRun2.h"
#include "solver/SolverState.h"
#include "ui_frmRun2.h"
#include <QDate>

namespace {

// Answers every question without a window: No to "save changes?", so the example is never
// written; the default button otherwise. Every message is echoed, so a figure that shows a
// refusal instead of its window is noticed in the build log.
class SilentPrompt : public UserPrompt {
public:
    MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon, const std::string&) override {
        std::cerr << "manual_figures: message: " << text << "\n";
        shown.push_back(text);
        switch (buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel: return MsgResult::No;
            case MsgButtons::OKCancel:
            case MsgButtons::RetryCancel: return MsgResult::Cancel;
            case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
            default: return MsgResult::OK;
        }
    }
    void Status(const std::string&) override {}
    void DoEvents() override { QApplication::processEvents(); }
    std::vector<std::string> shown;
};

using Walkthrough::Failure;
using Walkthrough::Settle;
using Walkthrough::TableCell;

// Lines "key | field | field ..." of a hand-written file; '#' lines and blank lines are skipped.
std::map<std::string, std::vector<std::string>> ReadKeyed(const std::filesystem::path& file, size_t fields) {
    std::ifstream in(file);
    if (!in) throw Failure("cannot read " + file.string());
    std::map<std::string, std::vector<std::string>> rows;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> parts = Walkthrough::SplitFields(line);
        if (parts.size() != fields + 1)
            throw Failure(file.string() + ":" + std::to_string(n) + ": expected " + std::to_string(fields + 1) +
                          " fields separated by |");
        const std::string key = parts[0];
        parts.erase(parts.begin());
        if (!rows.emplace(key, parts).second) throw Failure(file.string() + ":" + std::to_string(n) + ": " + key + " twice");
    }
    return rows;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw Failure("cannot write " + file.string());
}

// A unit template in words: "$" distance, "#" force, "~" angle.
std::string UnitKind(const std::string& tmpl) {
    if (tmpl.empty()) return "none";
    std::string out;
    for (char c : tmpl) {
        if (c == '$') out += "distance";
        else if (c == '#') out += "force";
        else if (c == '~') out += "angle";
        else if (c == '*') out += " x ";
        else if (c == '/') out += " / ";
        else out += c;
    }
    return out;
}

// Passthrough of a name the program spells: no typographic quotes or replacements.
std::string Literal(const std::string& s) { return "+" + s + "+"; }

void WriteFactors(const std::filesystem::path& docDir, const std::filesystem::path& out) {
    const auto hand = ReadKeyed(docDir / "factors.txt", 2);
    static const char* kGroups[kSdfRunTypeGroups] = {"ride", "roll", "lateral", "longitudinal", "aligning torque",
                                                     "steering", "custom"};
    std::ostringstream a;
    a << "// Written by manual_figures from the program's SDF tables and doc/factors.txt.\n";
    a << "[cols=\"4,17,10,14,55\",options=\"header\",stripes=even]\n|===\n"
      << "|No. |Name |Unit |Shown for |Meaning, sign and when not defined\n";
    for (int n = 1; n <= kSdfCount; ++n) {
        auto it = hand.find(std::to_string(n));
        if (it == hand.end()) throw Failure("doc/factors.txt has no line for factor " + std::to_string(n));
        if (it->second[0] != SdfNames[n])
            throw Failure("doc/factors.txt names factor " + std::to_string(n) + " \"" + it->second[0] +
                          "\"; the program calls it \"" + SdfNames[n] + "\"");
        std::string shown;
        const int row = SdfDisplayRow(n);
        if (row == 0) {
            shown = "not in the tables";
        } else {
            for (int g = 1; g <= kSdfRunTypeGroups; ++g)
                if (FactorySdfDefaults[g][row] == 1) shown += (shown.empty() ? "" : ", ") + std::string(kGroups[g - 1]);
            if (shown.empty()) shown = "chosen in SDF Setup";
        }
        a << "|" << n << " |" << Literal(SdfNames[n]) << " |" << TableCell(UnitKind(SdfUnitTemplates[SdfUnitTemplateIndex[n]]))
          << " |" << shown << " |" << TableCell(it->second[1]) << "\n";
    }
    a << "|===\n";
    for (const auto& [key, fields] : hand) {
        int n = 0;
        try {
            n = std::stoi(key);
        } catch (const std::exception&) {
        }
        if (n < 1 || n > kSdfCount) throw Failure("doc/factors.txt has a line for factor " + key + ", which the program lacks");
    }
    WriteText(out / "factors.adoc", a.str());
}

QString Caption(const std::string& name) {
    std::unique_ptr<QWidget> w(FormFactory::Create(name));
    return w ? w->windowTitle().simplified() : QString();  // one caption has leading blanks
}

using Keyed = std::map<std::string, std::vector<std::string>>;

bool IsOtherWindow(const std::string& name) {
    for (const ManualWindows::Other& w : ManualWindows::Others())
        if (w.name == name) return true;
    return false;
}

// Every window, registered or opened by another window, has its line, and every line its window.
// A side-bar window's line names the button as the side bar shows it: its face and tool tip.
Keyed ReadWindowLines(const std::filesystem::path& docDir, frmMain* main) {
    Keyed hand = ReadKeyed(docDir / "windows.txt", 2);
    for (const std::string& name : FormFactory::Names())
        if (!hand.count(name)) throw Failure("doc/windows.txt has no line for the window " + name);
    for (const ManualWindows::Other& w : ManualWindows::Others())
        if (!hand.count(w.name)) throw Failure("doc/windows.txt has no line for the window " + w.name);
    for (const auto& [key, fields] : hand)
        if (!FormFactory::Has(key) && !IsOtherWindow(key))
            throw Failure("doc/windows.txt has a line for " + key + ", which the program lacks");
    for (int i = 0; i < 9; ++i) {
        const auto* button = main->findChild<QAbstractButton*>(QString("VelkBut_%1").arg(i));
        if (!button) throw Failure("the side bar has no button " + std::to_string(i + 1));
        const std::string said = "side bar, " + FromQt(button->text()) + " (tool tip \"" + FromQt(button->toolTip()) + "\")";
        const auto it = hand.find(frmMain::kSideBarForms[i]);
        if (it != hand.end() && it->second[0] != said)
            throw Failure("doc/windows.txt opens " + it->first + " from \"" + it->second[0] + "\"; the side bar has \"" + said + "\"");
    }
    return hand;
}

void WriteWindows(const Keyed& hand, const std::filesystem::path& out) {
    std::ostringstream a;
    a << "// Written by manual_figures from the program's windows and doc/windows.txt.\n";
    a << "[cols=\"22,30,48\",options=\"header\",stripes=even]\n|===\n|Caption |Opened from |What it is for\n";
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& name : FormFactory::Names()) {
        const std::vector<std::string>& text = hand.at(name);
        const std::string caption = FromQt(Caption(name));
        Settle();
        if (caption.empty()) throw Failure("the window " + name + " has no caption");
        rows.push_back({caption, "|" + TableCell(text[0]) + " |" + TableCell(text[1])});
    }
    for (const ManualWindows::Other& w : ManualWindows::Others()) {
        const std::vector<std::string>& text = hand.at(w.name);
        std::string captions;
        for (const std::string& c : w.captions()) {
            if (c.empty()) throw Failure("the window " + w.name + " has no caption");
            captions += (captions.empty() ? "" : ", ") + c;
        }
        Settle();
        if (captions.empty()) throw Failure("the window " + w.name + " could not be made");
        rows.push_back({captions, "|" + TableCell(text[0]) + " |" + TableCell(text[1])});
    }
    std::sort(rows.begin(), rows.end());
    for (const auto& [caption, rest] : rows) a << "|" << Literal(caption) << " " << rest << "\n";
    a << "|===\n";
    WriteText(out / "windows.adoc", a.str());
}

// The window's top: its MDI frame when it has one, so the picture shows its caption.
QWidget* Frame(QWidget* w) {
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : w;
}

class Figures {
public:
    explicit Figures(std::filesystem::path dir) : dir_(std::move(dir)) { std::filesystem::create_directories(dir_); }

    void Save(QWidget* w, const std::string& name) {
        Settle();
        const QPixmap pic = GrabWithPorts(w);
        if (pic.isNull() || !pic.save(QString::fromStdString((dir_ / (name + ".png")).string())))
            throw Failure("cannot save the picture of " + name);
    }

    // Opens the window by its name as the commands do, saves its picture and closes it.
    void Window(const std::string& name, QSize size = QSize(), const std::function<void(QWidget*)>& prepare = {}) {
        QWidget* w = FormFactory::Show(name);
        if (!w) throw Failure("the window " + name + " did not open");
        QWidget* top = Frame(w);
        if (size.isValid()) top->resize(size);
        Settle();
        if (prepare) prepare(w);
        Save(top, name);
        FormFactory::Unload(name);
        Settle();
    }

    // A modal dialog, shown without waiting for it.
    void Dialog(const std::string& name) {
        std::unique_ptr<QWidget> w(FormFactory::Create(name));
        if (!w) throw Failure("the window " + name + " is not registered");
        w->show();
        Save(w.get(), name);
        w->close();
    }

private:
    std::filesystem::path dir_;
};

void Select(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) throw Failure("the plot window has no entry " + FromQt(text));
    list->setCurrentItem(items.first());
}

// While the walk-through runs, its dialogs are its own: the guard that closes a forgotten dialog
// leaves them alone.
bool walking = false;
struct Walking {
    Walking() { walking = true; }
    ~Walking() { walking = false; }
};

// The case of the last run by its name; 0 when the run has none.
int CaseNamed(const std::string& name) {
    for (int c = 1; c <= LoadCases.Count(); ++c)
        if (LoadCases[c] == name) return c;
    return 0;
}

// A factor with one value for the axle, or one whose average is the value of one wheel (the
// wheels' signs differ by the side): one value, as the SDF Output's average.
bool OneValue(int n) {
    for (int k = 1; k <= AxleSdfNumbers.Upper(); ++k)
        if (AxleSdfNumbers[k] == n) return true;
    for (int k = 1; k <= DifferenceSdfNumbers.Upper(); ++k)
        if (DifferenceSdfNumbers[k] == n) return true;
    return false;
}

// A value as the SDF Output window shows it: slot 1 left, 2 average, 3 right.
std::string ValueText(int c, int n, int slot) {
    if (SdfComments(c, n) == "Not defined") return "not defined";
    return modMCS::FormatValue(SdfValues(c, n, slot));
}

// The chapter's expected design values, from the run just made.
void TakeDesign(const Walkthrough::Script& script, Walkthrough::Values& values) {
    for (const Walkthrough::Step& step : script.steps) {
        const Walkthrough::Expected expected = Walkthrough::ExpectedOf(step);
        if (expected.factors.empty()) continue;
        const int c = CaseNamed(expected.designCase);
        if (c == 0)
            throw Failure("the run has no case \"" + expected.designCase + "\" for the walk-through's design values");
        for (const int n : expected.factors)
            values.design[n] = {SdfNames[n], SdfUnitText(n), ValueText(c, n, 1), ValueText(c, n, 3)};
    }
}

// A reading table of the run just made: each reported case with the factors the walk-through
// names, "left / right" where the wheels differ.
void TakeReadings(const Walkthrough::Script& script, const std::string& run, Walkthrough::Values& values) {
    for (const Walkthrough::Step& step : script.steps)
        for (const Walkthrough::Piece& p : step.pieces) {
            if (p.kind != Walkthrough::Piece::Readings || p.text != run) continue;
            Walkthrough::Values::Reading r;
            r.headers.push_back("Case");
            for (int n : p.factors) {
                const std::string unit = SdfUnitText(n);
                r.headers.push_back(SdfNames[n] + (unit.empty() ? "" : " (" + unit + ")"));
            }
            for (int c = 1; c <= LoadCases.Count(); ++c) {
                if (!ReportedCases::SdfCaseAvailable(c)) continue;
                std::vector<std::string> row{LoadCases[c]};
                for (int n : p.factors) {
                    const std::string left = ValueText(c, n, 1), right = ValueText(c, n, 3);
                    row.push_back(OneValue(n) ? ValueText(c, n, 2) : left == right ? left : left + " / " + right);
                }
                r.rows.push_back(row);
            }
            if (r.rows.empty()) throw Failure("the " + run + " run reported no case");
            values.readings[run] = r;
        }
}

// The example as the first chapter has the user meet it, just after start-up: File > Open, the
// folder examples in the folder the dialog starts in (the editors' Add and Delete buttons are then
// disabled, as the user finds them); the editors, the chapter's ride run, the result windows and
// the viewer.
void ExampleFigures(Figures& fig, frmMain* main, Walkthrough::Replay& replay, const std::string& example) {
    const auto cancel = clsFileOpenSaveDialog::testAnswer;
    std::string chosen;
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog& d, long) {
        chosen = (std::filesystem::path(d.InitialDir()) / "examples" / example).string();
        return std::optional<std::vector<std::string>>({chosen});
    };
    main->mnuFileOpen_Click();
    clsFileOpenSaveDialog::testAnswer = cancel;
    if (chosen.empty() || CurrentModel.ModelFile() != chosen)
        throw Failure("File > Open does not reach examples/" + example + " from the folder it starts in");
    main->setWindowTitle(PathToQt(CurrentModel.ModelFile()));
    Settle();

    fig.Window("frmPoint", QSize(900, 520));
    fig.Window("frmPart", QSize(640, 420));
    fig.Window("frmComponents3", QSize(900, 560));
    fig.Window("frmAssembly3", QSize(900, 560));
    fig.Window("frmVehicle", QSize(900, 600));
    fig.Window("frmCover2", QSize(800, 560));
    fig.Window("frmGraphics", QSize(900, 560));
    fig.Window("frmStaBar", QSize(800, 560));
    fig.Window("frmLeafSpring", QSize(900, 600));
    fig.Dialog("frmLoads");

    // The chapter's ride run, with the solve window's Status box ticked as a user left it in an
    // earlier run: its picture as the last case starts, the chart showing the case before.
    bool shotStatus = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (shotStatus) return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* run = qobject_cast<frmRun2*>(top);
            if (!run || !run->isVisible() || run->chartPointCount() == 0) continue;
            QListWidget* cases = run->ui()->lstRunCases;
            if (cases->count() == 0 || !cases->item(cases->count() - 1)->text().startsWith("->")) continue;
            shotStatus = true;
            fig.Save(run, "frmRun2Status");
        }
    });
    ShowConvergence = true;
    watch.start();
    {
        Walking w;
        replay.RunStep("ride");
    }
    watch.stop();
    ShowConvergence = false;
    if (!ModelSolved) throw Failure("the ride run of " + example + " did not complete");
    if (!shotStatus) throw Failure("the solve window showed no convergence chart during the ride run");
    Settle();
    // The main window with an editor open in it.
    FormFactory::Show("frmPoint");
    Settle();
    fig.Save(main, "frmMain");
    FormFactory::Unload("frmPoint");
    Settle();
    fig.Window("frmSDFOutPut", QSize(900, 620));
    fig.Window("frmLoadDisOutput", QSize(900, 560));
    fig.Window("frmSDFSetup2");
    // As a user sees it with an export file chosen, not with this build's folder in the box.
    fig.Window("frmSDFExport", QSize(), [](QWidget* w) {
        if (auto* box = w->findChild<QLineEdit*>("txtPathFileName")) box->setText("/home/engineer/exports/ride.csv");
    });
    {
        // The solve window as it stands after the run, its cases listed.
        frmRun2 run(main);
        run.show();
        fig.Save(&run, "frmRun2");
        run.close();
    }
    // Wide enough for the value labels of the X axis: the axis shortens labels that do not fit.
    fig.Window("frmPlot", QSize(1240, 640), [](QWidget* w) {
        auto* plot = qobject_cast<frmPlot*>(w);
        if (!plot) throw Failure("the plot window is not a plot window");
        Select(plot->ui()->lstXAxis, "Camber");
        Select(plot->ui()->lstYAxis, "Wheel Bounce Travel");
        plot->PlotData();
        Settle();
    });
    // Draw, as the toolbar runs it: the viewer gets the model and the solved cases.
    main->tbToolBar_ButtonClick("Draw");
    QWidget* viewer = WindowRegistry::Find("frmViewer");
    if (!viewer) throw Failure("Draw opened no viewer");
    viewer->resize(900, 640);
    // The view ports draw on their first frames.
    for (int i = 0; i < 10; ++i) {
        QEventLoop wait;
        QTimer::singleShot(50, &wait, &QEventLoop::quit);
        wait.exec();
    }
    fig.Save(viewer, "frmViewer");
    FormFactory::Unload("frmViewer");
    WindowRegistry::CloseAll();
    Settle();
}

void MakeFigures(const std::filesystem::path& out, const std::string& example, const Walkthrough::Script& script,
                 SilentPrompt& prompt, Walkthrough::Values& values) {
    Figures fig(out / "images");
    frmMain* main = MainWindow;
    main->resize(1100, 720);
    Settle();
    Walkthrough::Replay replay(script, main);
    replay.filePath = [&](const std::string& name) { return (out / name).string(); };
    replay.shot = [&](QWidget* w, const std::string& name) { fig.Save(Frame(w), name); };
    ExampleFigures(fig, main, replay, example);

    // The walk-through as the chapter tells it, from File > New, with its pictures. Any message
    // on the way means a step the chapter gets wrong. The chapter's values are those of the model
    // it builds, as its SDF Output shows them to a user who follows it: the design values and the
    // readings of its ride run, then of its roll run.
    prompt.shown.clear();
    replay.afterAction = [&](const Walkthrough::Action& a) {
        if (prompt.shown.empty()) return;
        throw Failure(Walkthrough::Where(script, a) + ": the program said \"" + prompt.shown.front() + "\"");
    };
    {
        Walking w;
        replay.Run(script.steps.front().id, "check");
        if (!ModelSolved) throw Failure("the walk-through's ride run did not complete");
        TakeDesign(script, values);
        TakeReadings(script, "ride", values);
        replay.Run("reading", script.steps.back().id);
        if (!ModelSolved) throw Failure("the walk-through's roll run did not complete");
        TakeReadings(script, "roll", values);
    }
    replay.afterAction = nullptr;
    WindowRegistry::CloseAll();
    Settle();
}

// The program's version and the date of this build, for the title page.
void WriteAttributes(const std::filesystem::path& out) {
    std::ostringstream a;
    a << "// Written by manual_figures.\n:revnumber: " << frmSplash::kVersionMajor << "." << frmSplash::kVersionMinor
      << "." << frmSplash::kVersionRevision << "\n:revdate: " << FromQt(QDate::currentDate().toString(Qt::ISODate))
      << "\n";
    WriteText(out / "attributes.adoc", a.str());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "usage: manual_figures OUTDIR DOCDIR EXAMPLE.kvm\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kinevra");
    QApplication::setOrganizationName("Kinevra");
    // Window positions of these runs stay out of the user's settings.
    QTemporaryDir settings;
    RegistryStore::SetFile(settings.filePath("Registry.dat").toStdString());
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    const std::filesystem::path doc = std::filesystem::absolute(argv[2]);
    try {
        std::filesystem::create_directories(out);
        // The example lies beside the program, in its folder examples, as the build puts it; a
        // fresh copy, so that nothing the windows do can touch the shipped file.
        const std::filesystem::path examples = std::filesystem::path(modSafeFunctions::AppDirectory()) / "examples";
        std::filesystem::create_directories(examples);
        const std::string example = std::filesystem::path(argv[3]).filename().string();
        std::filesystem::copy_file(argv[3], examples / example, std::filesystem::copy_options::overwrite_existing);
        Module1::Main();
        SilentPrompt prompt;
        InstallPrompt(&prompt);
        // A window that asks for a file on opening (the plot window without a solved model)
        // is told Cancel; any other dialog that would wait for a user is closed and named.
        clsFileOpenSaveDialog::testAnswer = [](const clsFileOpenSaveDialog&, long) {
            return std::optional<std::vector<std::string>>();
        };
        QTimer modalCloser;
        QObject::connect(&modalCloser, &QTimer::timeout, [] {
            if (walking) return;
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                std::cerr << "manual_figures: closed the dialog " << FromQt(d->windowTitle()) << "\n";
                d->reject();
            }
        });
        modalCloser.start(200);
        Settle();
        WriteFactors(doc, out);
        const Keyed windows = ReadWindowLines(doc, MainWindow);
        const Walkthrough::Script script = Walkthrough::Read(doc / "walkthrough.txt");
        Walkthrough::Values values;
        MakeFigures(out, example, script, prompt, values);
        WriteText(out / "walkthrough.adoc", Walkthrough::ChapterText(script, values));
        WriteAttributes(out);
        // After the run: the result windows open only over a solved model.
        WriteWindows(windows, out);
        InstallPrompt(nullptr);
        WindowRegistry::CloseAll();
        Settle();
        delete MainWindow.data();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "manual_figures: " << e.what() << "\n";
        return 1;
    }
}
