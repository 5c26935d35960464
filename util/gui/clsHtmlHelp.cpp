/*
 * Brings up a page of the help file in a window kept per window name, or passes a file of another
 * type to the desktop. The public show methods require a stored file name, work out a path from it
 * and end in Show, which creates or reuses the window. The windows sit in one map shared by all
 * objects of the class, so two objects with the same window name drive the same window.
 */
#include "util/gui/clsHtmlHelp.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <map>

#include "util/KvError.h"
#include "util/gui/QtUserPrompt.h"
#include "util/clsFile.h"

namespace {

constexpr const char* kSource = "Kinevra.CHtmlHelp";

[[noreturn]] void Raise(int number, const char* description) { throw KvError(description, number, kSource); }

// One help window: the pages, with back, forward, contents and a search box.
class HelpViewer : public QMainWindow {
public:
    explicit HelpViewer(const QString& title) {
        setWindowTitle(title);
        page = new QTextBrowser(this);
        page->setOpenExternalLinks(true);
        setCentralWidget(page);
        QToolBar* bar = addToolBar("Help");
        bar->setMovable(false);
        bar->addAction("Back", page, &QTextBrowser::backward);
        bar->addAction("Forward", page, &QTextBrowser::forward);
        bar->addAction("Contents", page, &QTextBrowser::home);
        search = new QLineEdit(this);
        search->setPlaceholderText("Search");
        search->setClearButtonEnabled(true);
        bar->addWidget(search);
        // The search starts at the cursor, so pressing Return again moves on to the next match.
        // When nothing follows, the cursor goes back to the start for one more try, which wraps
        // round to the first match.
        connect(search, &QLineEdit::returnPressed, this, [this] {
            if (!page->find(search->text())) {
                page->moveCursor(QTextCursor::Start);
                page->find(search->text());
            }
        });
        resize(760, 560);
    }
    QTextBrowser* page = nullptr;
    QLineEdit* search = nullptr;
};

// A closed window deletes itself and its QPointer turns null, while the map entry stays. Code
// using the map must allow for both a missing entry and a null pointer.
std::map<std::string, QPointer<HelpViewer>>& Viewers() {
    static std::map<std::string, QPointer<HelpViewer>> v;
    return v;
}

// The suffix is lower-cased first, so "INDEX.HTM" counts as a page; a file without a suffix does
// not.
bool IsHtml(const QFileInfo& f) {
    const QString ext = f.suffix().toLower();
    return ext == "htm" || ext == "html" || ext == "xhtml" || ext == "txt";
}

// The first of the named pages that exists in a folder, "" when none.
QString PageIn(const QDir& dir, std::initializer_list<const char*> names) {
    // The order of the names is the order of preference: with index.htm and toc.html both present,
    // ContentsOf gets index.htm.
    for (const char* n : names)
        if (QFileInfo::exists(dir.filePath(n))) return dir.filePath(n);
    return QString();
}

}  // namespace

bool clsHtmlHelp::FileExists(const std::string& name) {
    clsFile f;
    f.Init(name);
    return f.Exists();
}

void clsHtmlHelp::SetFileName(const std::string& Value) {
    if (Value.empty()) Raise(kHtmlHelpInvalidFileName, "Invalid file name");
    if (!FileExists(Value)) Raise(kHtmlHelpFileNotFound, "File not found");
    fileName_ = Value;
}

void clsHtmlHelp::SetCallerHWnd(long Value) {
    // A positive id must belong to a widget of this process, as QWidget::find knows no others.
    // When the check throws, the old owner stays.
    if (Value > 0 && !QWidget::find(static_cast<WId>(Value))) Raise(kHtmlHelpInvalidWindow, "Invalid window handle");
    caller_ = Value;
}

void clsHtmlHelp::Init(const std::string& FileName, const std::string& WindowName, long CallerHWnd) {
    SetFileName(FileName);
    SetCallerHWnd(CallerHWnd);
    windowName_ = WindowName;
}

void clsHtmlHelp::RequireFile() const {
    // SetFileName refuses an empty name, so an empty fileName_ means that none was ever stored.
    if (fileName_.empty()) Raise(kHtmlHelpNotInitialized, "Object not properly initialized");
}

void clsHtmlHelp::Show(const std::string& page, const std::string& fragment, bool search) {
    try {
        const QFileInfo file(PathToQt(page));
        if (!file.isDir() && !IsHtml(file)) {
            // Not a page this viewer reads: the desktop opens it with its own program.
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
                Raise(kHtmlHelpFailure, "CHtmlHelp component failure");
            return;
        }
        QPointer<HelpViewer>& viewer = Viewers()[windowName_];
        if (!viewer) {
            viewer = new HelpViewer(ToQt(windowName_));
            viewer->setAttribute(Qt::WA_DeleteOnClose);
        }
        QUrl target = QUrl::fromLocalFile(file.absoluteFilePath());
        if (!fragment.empty()) target.setFragment(ToQt(fragment));
        // A page already on display is not loaded again. The comparison includes the fragment, so
        // another place on the same page still counts as a change.
        if (viewer->page->source() != target) viewer->page->setSource(target);
        if (search) {
            viewer->search->clear();
            viewer->search->setFocus();
        }
        viewer->show();
        viewer->raise();
        viewer->activateWindow();
    } catch (const KvError&) {
        // Errors raised above keep their own number; other standard exceptions become
        // kHtmlHelpFailure.
        throw;
    } catch (const std::exception&) {
        Raise(kHtmlHelpFailure, "CHtmlHelp component failure");
    }
}

namespace {
// The pages of the help file: the file itself, or for a folder its contents page.
QString ContentsOf(const QFileInfo& f) {
    if (!f.isDir()) return f.absoluteFilePath();
    const QString page = PageIn(QDir(f.absoluteFilePath()), {"index.html", "index.htm", "contents.html", "contents.htm", "toc.html", "toc.htm"});
    return page.isEmpty() ? f.absoluteFilePath() : page;
}
QDir FolderOf(const QFileInfo& f) { return f.isDir() ? QDir(f.absoluteFilePath()) : f.absoluteDir(); }
}  // namespace

void clsHtmlHelp::ShowContents() {
    RequireFile();
    Show(PathFromQt(ContentsOf(QFileInfo(PathToQt(fileName_)))), "", false);
}

void clsHtmlHelp::ShowIndex() {
    RequireFile();
    const QFileInfo f(PathToQt(fileName_));
    const QString index = PageIn(FolderOf(f), {"genindex.html", "genindex.htm", "keywords.html", "keywords.htm"});
    Show(PathFromQt(index.isEmpty() ? ContentsOf(f) : index), "", false);
}

void clsHtmlHelp::ShowSearch() {
    RequireFile();
    Show(PathFromQt(ContentsOf(QFileInfo(PathToQt(fileName_)))), "", true);
}

void clsHtmlHelp::ShowTopic(const std::string& Topic) {
    RequireFile();
    const QFileInfo f(PathToQt(fileName_));
    const size_t hash = Topic.find('#');
    const QString path = PathToQt(Topic.substr(0, hash));
    // Without a '#', hash is npos and hash + 1 would wrap to 0, making the whole topic the
    // fragment, hence the test. For "part/a.htm#b" hash is 10, which gives the path "part/a.htm"
    // and the fragment "b"; "#b" alone leads to that place on the contents page.
    const std::string fragment = hash == std::string::npos ? std::string() : Topic.substr(hash + 1);
    Show(PathFromQt(path.isEmpty() ? ContentsOf(f) : FolderOf(f).filePath(path)), fragment, false);
}

void clsHtmlHelp::Shutdown() {
    for (auto& [name, viewer] : Viewers())
        if (viewer) viewer->close();
    Viewers().clear();
}

QWidget* clsHtmlHelp::HelpWindow(const std::string& windowName) {
    auto it = Viewers().find(windowName);
    return it == Viewers().end() ? nullptr : it->second.data();
}

QTextBrowser* clsHtmlHelp::HelpPage(const std::string& windowName) {
    auto it = Viewers().find(windowName);
    return it == Viewers().end() || !it->second ? nullptr : it->second->page;
}
