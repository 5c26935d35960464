/*
 * Turns a walkthrough script, a text file of lines with fields between bars, into a Script, and
 * then uses it in two ways. Replay::Run performs its actions on the live windows and checks each
 * label, caption and value against what the window shows; ChapterText writes the same steps as a
 * chapter in AsciiDoc. Reader does the parsing and enforces the nesting of dialogs and tables, so
 * the later code can rely on rows that fit their headers and on pieces with factor numbers. Table
 * actions hold cell references such as "$2", which the replay fills in row by row and the chapter
 * turns into column names. Errors in the script or the windows are thrown as Failure, mostly with
 * the file and line.
 */
#include "tools/gui/Walkthrough.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "util/gui/QtUserPrompt.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace Walkthrough {

// Cuts at each bar and strips spaces, but not tabs, from both ends of each part. There is one part
// more than there are bars, so the result is never empty and f[0] can be read without a check:
// "row | 5 |" gives "row", "5" and an empty last field, which is how a row states an empty cell.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = line.find('|', start);
        const std::string part = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        const auto a = part.find_first_not_of(' ');
        const auto b = part.find_last_not_of(' ');
        parts.push_back(a == std::string::npos ? std::string() : part.substr(a, b - a + 1));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

// The reference points into steps, so it holds only while the script lives and its steps are not
// changed.
const Step& Script::Find(const std::string& id) const {
    for (const Step& s : steps)
        if (s.id == id) return s;
    throw Failure(file + ": no step " + id);
}

// Gathers over the whole step, so a design line may stand before or after the expect lines it
// belongs to; with several, the last one counts. Reading factors[0] relies on Reader refusing an
// expect line without a number.
Expected ExpectedOf(const Step& step) {
    Expected e;
    for (const Piece& p : step.pieces) {
        if (p.kind == Piece::Design) e.designCase = p.text;
        if (p.kind == Piece::Expect) e.factors.push_back(p.factors[0]);
    }
    return e;
}

std::string Where(const Script& script, const Action& a) { return script.file + ":" + std::to_string(a.line); }

// Handling one event can post others, such as a close that leads to a deletion, so the queue is
// worked through three times. DeferredDelete events are sent explicitly because processEvents can
// leave them waiting.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A bare bar would start a new cell in an AsciiDoc table. Script fields cannot contain one, as
// SplitFields cuts there, but the headers and cells of the readings come from Values and may.
std::string TableCell(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("{vbar}") : std::string(1, c);
    return out;
}

namespace {

// Splits at any run of white space; a blank string gives an empty list, which the callers check
// for.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Sets only what the kinds have in common. The line number, a shot's row and width and a dialog's
// inner actions are left for the caller.
Action Make(Action::Kind kind, std::vector<std::string> controls, const std::string& value, const std::string& label) {
    Action a;
    a.kind = kind;
    a.controls = std::move(controls);
    a.value = value;
    a.label = label;
    return a;
}

Piece MakePiece(Piece::Kind kind, const std::string& text = "") {
    Piece p;
    p.kind = kind;
    p.text = text;
    return p;
}

// Reads the file line by line; the actions of tables and dialogs nest.
class Reader {
public:
    // While it reads, open_, table_ and dialogs_ point into the vectors of script_. They stay
    // valid because nothing is added to a vector while a pointer to one of its elements is in use:
    // endParagraph drops open_ before another piece is added, prose() refuses new pieces inside a
    // table or dialog, and target() sends actions to the innermost open list. A new line kind has
    // to keep to this.
    explicit Reader(const std::filesystem::path& file) : file_(file.string()) {}

    Script Run() {
        std::ifstream in(file_);
        if (!in) throw Failure("cannot read " + file_);
        script_.file = file_;
        std::string line;
        while (std::getline(in, line)) {
            ++line_;
            // Files with Windows line ends leave a carriage return here, which would otherwise
            // become part of the last field.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A comment counts only with its # in the first column, and like a blank line it ends
            // the open paragraph.
            if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') {
                endParagraph();
                continue;
            }
            take(SplitFields(line));
        }
        // Whatever is still open at the end of the file is an error, reported at the last line
        // read.
        if (!dialogs_.empty()) fail("a dialog without its end");
        if (table_) fail("a table without its endtable");
        if (script_.title.empty()) fail("no title");
        return script_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw Failure(file_ + ":" + std::to_string(line_) + ": " + what);
    }
    // The limits count the fields after the kind, while f includes the kind itself, hence the
    // added 1: need(f, 2, 4) accepts a size of 3 to 5.
    void need(const std::vector<std::string>& f, size_t lo, size_t hi) const {
        if (f.size() < lo + 1 || f.size() > hi + 1)
            fail("\"" + f[0] + "\" takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                 " fields");
    }
    Step& step() {
        if (script_.steps.empty()) fail("text before the first step");
        return script_.steps.back();
    }
    void endParagraph() {
        open_ = nullptr;
        bullet_ = false;
    }

    // Where an action goes: the open dialog, the open table's row actions, or the step.
    std::vector<Action>& target() {
        if (!dialogs_.empty()) return dialogs_.back()->inside;
        if (table_) {
            if (inRows_) fail("an action among the rows of a table");
            return table_->actions;
        }
        std::vector<Piece>& pieces = step().pieces;
        // Actions that follow each other share one piece, and so one numbered list in the chapter.
        // Any other piece between them starts a new one.
        if (pieces.empty() || pieces.back().kind != Piece::Actions) pieces.push_back(MakePiece(Piece::Actions));
        return pieces.back().actions;
    }
    void prose(const std::string& what) {
        if (!dialogs_.empty() || table_) fail(what + " inside a dialog or a table");
    }

    // "$" is the next cell of the row, "$n" cell n; a value outside a table is taken as it is.
    std::string cell(const std::string& value) {
        // Any value that begins with "$" is taken as a cell, so such a text cannot be given
        // literally.
        if (value.empty() || value[0] != '$') return value;
        if (!table_) fail("a cell \"" + value + "\" outside a table");
        int n = 0;
        if (value == "$") {
            // Only a plain "$" moves the counter. The values "$", "$3", "$" in one table become
            // $1, $3 and $2.
            n = ++cells_;
        } else {
            try {
                n = std::stoi(value.substr(1));
            } catch (const std::exception&) {
                fail("a cell \"" + value + "\"");
            }
            if (n < 1) fail("a cell \"" + value + "\"");
        }
        // Both forms leave as "$n" with n of at least 1, which header(), ForRow and Sentence parse
        // again without checking.
        return "$" + std::to_string(n);
    }
    // Names the column of cell n after the first action that uses it; later users of the cell
    // leave the name alone. If $3 is met before $2, the resize leaves an empty name for cell 2, to
    // be filled by a later action or refused at the rows line.
    void header(const Action& a) {
        if (a.value.empty() || a.value[0] != '$') return;
        const size_t n = static_cast<size_t>(std::stoi(a.value.substr(1)));
        if (table_->headers.size() < n) table_->headers.resize(n);
        if (table_->headers[n - 1].empty()) table_->headers[n - 1] = a.label;
    }

    // Runs for actions inside a dialog too, so a dialog in a table can also take cells and name
    // columns. The header is set first because the action is moved away after it.
    void add(Action a) {
        a.line = line_;
        if (table_) header(a);
        target().push_back(std::move(a));
    }

    // Handles one line. Each branch checks its field count before it reads past f[0], and a kind
    // that adds a piece or a step also checks that no dialog or table is open.
    void take(const std::vector<std::string>& f) {
        const std::string& kind = f[0];
        // Must come before the branches: they may add pieces, which can move the text open_ points
        // to.
        if (kind != "text" && kind != "more") endParagraph();
        if (kind == "title") {
            need(f, 1, 1);
            script_.title = f[1];
        } else if (kind == "step") {
            need(f, 2, 2);
            prose("a step");
            // Ids have to be unique, as Find and Replay::Run look steps up by them and the chapter
            // makes its anchors from them.
            for (const Step& s : script_.steps)
                if (s.id == f[1]) fail("step " + f[1] + " twice");
            script_.steps.push_back({f[1], f[2], {}});
        } else if (kind == "text" || kind == "more") {
            need(f, 1, 1);
            prose("text");
            // An empty text field works like a blank line and separates two paragraphs.
            if (f[1].empty()) {
                endParagraph();
                return;
            }
            if (kind == "more" && !open_) fail("\"more\" continues nothing");
            // Text joins an open paragraph but not a bullet. After "item | A", the line "more | b"
            // makes the bullet "A b", while "text | b" leaves the bullet as "A" and starts a
            // paragraph "b".
            if (kind == "text" && bullet_) endParagraph();
            if (!open_) {
                step().pieces.push_back(MakePiece(Piece::Paragraph, f[1]));
                open_ = &step().pieces.back().text;
            } else {
                *open_ += " " + f[1];
            }
        } else if (kind == "item") {
            need(f, 1, 1);
            prose("an item");
            step().pieces.push_back(MakePiece(Piece::Bullet, f[1]));
            open_ = &step().pieces.back().text;
            bullet_ = true;
        } else if (kind == "menu" || kind == "toolbar" || kind == "window") {
            need(f, 2, 2);
            add(Make(kind == "menu" ? Action::Menu : kind == "toolbar" ? Action::Toolbar : Action::Window, {f[1]}, "",
                     f[2]));
        } else if (kind == "sidebar") {
            need(f, 3, 3);
            add(Make(Action::SideBar, {f[1]}, f[2], f[3]));
        } else if (kind == "read") {
            need(f, 3, 3);
            add(Make(Action::Read, {f[1]}, cell(f[2]), f[3]));
        } else if (kind == "dialog") {
            need(f, 2, 2);
            std::vector<Action>& list = target();
            // The dialog belongs to the action just before it in the same list, which runList
            // looks for. A list that is empty, or ends in another dialog, has no such action.
            if (list.empty() || list.back().kind == Action::Dialog) fail("a dialog that no action before it opens");
            Action a = Make(Action::Dialog, {f[1]}, "", f[2]);
            a.line = line_;
            list.push_back(a);
            // From here on target() adds to this dialog's inside. The list that holds the dialog
            // does not grow until the end line, so the pointer stays valid.
            dialogs_.push_back(&list.back());
        } else if (kind == "end") {
            need(f, 0, 0);
            if (dialogs_.empty()) fail("an end without its dialog");
            if (dialogs_.back()->inside.empty()) fail("a dialog without actions");
            dialogs_.pop_back();
        } else if (kind == "type" || kind == "choose") {
            need(f, 3, 3);
            add(Make(kind == "type" ? Action::Type : Action::Choose, {f[1]}, cell(f[2]), f[3]));
        } else if (kind == "tick" || kind == "untick") {
            need(f, 2, 3);
            // The label is the last field in both forms: "tick | chkA | Label" has three fields,
            // "tick | chkA | $ | Label" has four with the cell in f[2].
            Action a = Make(kind == "tick" ? Action::Tick : Action::Untick, {f[1]}, "", f.back());
            if (f.size() == 4) {
                if (kind != "tick") fail("only a tick takes a cell");
                a.value = cell(f[2]);
                // A plain value would mean nothing for a tick, since only an empty or filled cell
                // decides between ticking and unticking.
                if (a.value.empty() || a.value[0] != '$') fail("a tick takes a cell or no value");
            }
            add(a);
        } else if (kind == "option") {
            need(f, 3, 3);
            // The first field lists the object names of all buttons of the group, separated by
            // spaces; the value is the text of the one to choose.
            Action a = Make(Action::Option, Words(f[1]), cell(f[2]), f[3]);
            if (a.controls.size() < 2) fail("an option of fewer than two buttons");
            add(a);
        } else if (kind == "press") {
            need(f, 2, 2);
            add(Make(Action::Press, {f[1]}, "", f[2]));
        } else if (kind == "file") {
            need(f, 1, 1);
            add(Make(Action::File, {}, f[1], ""));
        } else if (kind == "shot") {
            need(f, 2, 4);
            Action a = Make(Action::Shot, {}, f[1], f[2]);
            // The width is the fourth field, so it needs the row field before it, which may be
            // empty: "shot | fig | Caption | | 60%". Without it the image takes 45%.
            a.width = f.size() == 5 ? f[4] : "45%";
            if (f.size() >= 4 && !f[3].empty()) {
                if (!table_) fail("a shot of a row outside a table");
                try {
                    a.shotRow = std::stoi(f[3]);
                } catch (const std::exception&) {
                    fail("a shot of row \"" + f[3] + "\"");
                }
            }
            // The name becomes the image's file name in the chapter, so a second shot of the same
            // name would claim the same picture.
            for (const std::string& name : shots_)
                if (name == a.value) fail("the shot " + a.value + " twice");
            shots_.push_back(a.value);
            add(a);
        } else if (kind == "table") {
            need(f, 1, 1);
            prose("a table");
            step().pieces.push_back(MakePiece(Piece::RowTable));
            table_ = &step().pieces.back().table;
            table_->caption = f[1];
            inRows_ = false;
            // Each table counts its "$" cells from 1 again.
            cells_ = 0;
        } else if (kind == "rows") {
            need(f, 0, 0);
            if (!table_ || inRows_ || !dialogs_.empty()) fail("rows outside a table's actions");
            // From here the number of columns is fixed. A gap in the cell numbers shows as an
            // empty header: actions that use only $1 and $3 fail here for cell 2.
            for (size_t n = 0; n < table_->headers.size(); ++n)
                if (table_->headers[n].empty()) fail("no action takes cell " + std::to_string(n + 1));
            inRows_ = true;
        } else if (kind == "row") {
            if (!table_ || !inRows_) fail("a row outside a table's rows");
            // The kind in f[0] is no cell. Exact equality is what lets ForRow and the chapter
            // index a row by any cell number of the table; an empty cell still needs its bar.
            if (f.size() - 1 != table_->headers.size())
                fail("a row of " + std::to_string(f.size() - 1) + " cells; the table has " +
                     std::to_string(table_->headers.size()));
            table_->rows.emplace_back(f.begin() + 1, f.end());
        } else if (kind == "endtable") {
            need(f, 0, 0);
            if (!table_ || !inRows_) fail("an endtable without its table and rows");
            if (table_->rows.empty()) fail("a table without rows");
            table_ = nullptr;
        } else if (kind == "design" || kind == "readings" || kind == "expect") {
            prose(kind);
            Piece p;
            if (kind == "design") {
                need(f, 1, 1);
                p.kind = Piece::Design;
                p.text = f[1];
            } else {
                need(f, kind == "expect" ? 1 : 2, kind == "expect" ? 1 : 2);
                p.kind = kind == "expect" ? Piece::Expect : Piece::Readings;
                // Only a readings line has a text, the name of the run, which ChapterText looks up
                // in Values.
                if (p.kind == Piece::Readings) p.text = f[1];
                for (const std::string& w : Words(f.back())) {
                    try {
                        p.factors.push_back(std::stoi(w));
                    } catch (const std::exception&) {
                        fail("a factor number \"" + w + "\"");
                    }
                }
                // ExpectedOf reads the first number unchecked, so an empty list must not get past
                // here.
                if (p.factors.empty()) fail("no factor number");
            }
            step().pieces.push_back(p);
        } else {
            fail("unknown line kind \"" + kind + "\"");
        }
    }

    std::string file_;
    int line_ = 0;
    Script script_;
    std::string* open_ = nullptr;  // the paragraph or bullet text lines continue
    bool bullet_ = false;
    std::vector<Action*> dialogs_;
    Table* table_ = nullptr;
    bool inRows_ = false;
    int cells_ = 0;
    std::vector<std::string> shots_;
};

}  // namespace

// A Reader carries the state of one file, so each call makes a new one.
Script Read(const std::filesystem::path& file) { return Reader(file).Run(); }

// ---------------------------------------------------------------------------------------------
// The replay.

namespace {

// A text as the window shows it, without its mnemonic marks and line breaks.
QString Plain(QString s) {
    // A doubled ampersand is a real one and a single one marks the mnemonic. The doubled ones are
    // parked as character 1 while the marks are removed, then put back: "Save && E&xit" becomes
    // "Save & Exit".
    s.replace("&&", QChar(0x1));
    s.remove('&');
    s.replace(QChar(0x1), '&');
    s.replace("\r\n", " ").replace('\n', ' ');
    return s.simplified();
}

// Gives the rectangle in the window's coordinates, so that widgets with different parents can be
// compared. The widget has to lie inside the window, as mapTo demands.
QRect InWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The texts that stand for the control in its window: its own text, the titles of the frames
// and tab pages it lies in, and the visible label or check box just left of it or above it.
std::set<QString> LabelsOf(QWidget* control, QWidget* window) {
    std::set<QString> out;
    if (auto* b = qobject_cast<QAbstractButton*>(control)) out.insert(Plain(b->text()));
    for (QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (auto* g = qobject_cast<QGroupBox*>(w)) out.insert(Plain(g->title()));
        // A page of a QTabWidget sits in an inner stacked widget, so the tab widget is two parents
        // up. For a widget that is no page indexOf gives -1.
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            const int i = tabs->indexOf(w);
            if (i >= 0) out.insert(Plain(tabs->tabText(i)));
        }
    }
    const QRect c = InWindow(control, window);
    std::vector<QWidget*> candidates;
    for (QLabel* l : window->findChildren<QLabel*>()) candidates.push_back(l);
    for (QCheckBox* b : window->findChildren<QCheckBox*>()) candidates.push_back(b);
    for (QWidget* l : candidates) {
        // Labels on hidden tab pages can have the same coordinates as the control, so hidden ones
        // must not count.
        if (l == control || !l->isVisible()) continue;
        const QString text = Plain(qobject_cast<QLabel*>(l) ? qobject_cast<QLabel*>(l)->text()
                                                            : qobject_cast<QAbstractButton*>(l)->text());
        if (text.isEmpty()) continue;
        const QRect r = InWindow(l, window);
        // The label may overlap the control by 2 pixels and end less than 320 before it, with the
        // centres at most half the taller height apart. A label 20 high centred at 50 and a box 24
        // high centred at 60 share a row, as 10 is within 12.
        const bool sameRow = r.right() <= c.left() + 2 && c.left() - r.right() < 320 &&
                             std::abs(r.center().y() - c.center().y()) <= std::max(r.height(), c.height()) / 2;
        // The gap may be up to one and a half label heights, 30 pixels for a label 20 high, and
        // the two must overlap sideways. Several labels can pass either test; all of them are
        // kept.
        const bool above = r.bottom() <= c.top() + 2 && c.top() - r.bottom() <= r.height() + r.height() / 2 &&
                           r.left() < c.right() && r.right() > c.left();
        if (sameRow || above) out.insert(text);
    }
    return out;
}

// The titles of the frames a control lies in.
std::set<QString> FramesOf(QWidget* control, QWidget* window) {
    std::set<QString> out;
    for (QWidget* w = control; w && w != window; w = w->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(w)) out.insert(Plain(g->title()));
    return out;
}

// Whether a label names the control as the window shows it. A button with a text of its own is
// named by that text, after the title of its frame where the file gives one ("Non-Symmetric >
// Assembly"); any other control by a text that stands for it (LabelsOf).
bool Names(const std::string& label, QWidget* control, QWidget* window) {
    const QString l = Plain(ToQt(label));
    auto* b = qobject_cast<QAbstractButton*>(control);
    // For a button with a text, labels beside it do not count, so a wrong text cannot pass because
    // of a neighbour.
    if (!b || Plain(b->text()).isEmpty()) return LabelsOf(control, window).count(l) > 0;
    const int gt = l.indexOf(" > ");
    if (gt < 0) return l == Plain(b->text());
    // Any frame around the button will do, not only the innermost. The 3 is the length of " > ".
    return FramesOf(control, window).count(l.left(gt)) > 0 && l.mid(gt + 3) == Plain(b->text());
}

std::string Joined(const std::set<QString>& texts) {
    std::string s;
    for (const QString& t : texts) s += (s.empty() ? "\"" : ", \"") + FromQt(t) + "\"";
    return s.empty() ? "none" : s;
}

// The list entry for a text: the entry itself, or a point "   (XX) NAME" by its name, in any
// case, as the program finds its names; -2 when more than one entry fits.
int FindEntry(const QComboBox* box, const QString& text) {
    int found = -1, count = 0;
    for (int i = 0; i < box->count(); ++i) {
        const QString item = box->itemText(i).trimmed();
        bool match = item.compare(text, Qt::CaseInsensitive) == 0;
        if (!match && item.startsWith('(')) {
            const int close = item.indexOf(") ");
            match = close > 0 && item.mid(close + 2).compare(text, Qt::CaseInsensitive) == 0;
        }
        if (match) {
            if (found < 0) found = i;
            ++count;
        }
    }
    return count == 1 ? found : (count == 0 ? -1 : -2);
}

// The row's values put into the actions; an action whose cell is empty is left out, a tick
// whose cell is empty unticks.
std::vector<Action> ForRow(const std::vector<Action>& actions, const std::vector<std::string>& row, int rowNumber) {
    std::vector<Action> out;
    for (const Action& a : actions) {
        Action b = a;
        // A shot without a row number has shotRow 0 and is taken for every row; otherwise only for
        // its own row, counted from 1.
        if (b.kind == Action::Shot && b.shotRow != 0 && b.shotRow != rowNumber) continue;
        if (!b.value.empty() && b.value[0] == '$') {
            // Cells count from 1 and the vector from 0. The index is in range because Reader
            // accepts only rows as long as the headers.
            b.value = row.at(static_cast<size_t>(std::stoi(b.value.substr(1)) - 1));
            if (b.kind == Action::Tick) {
                if (b.value.empty()) b.kind = Action::Untick;
            } else if (b.value.empty()) {
                continue;
            }
        }
        // A dialog's actions take their cells from the same row.
        b.inside = ForRow(a.inside, row, rowNumber);
        out.push_back(b);
    }
    return out;
}

// Looks by object name at any depth and by type: a widget of the right name but another class
// counts as missing. The result is never null.
template <class T>
T* Control(QWidget* window, const std::string& name, const std::string& where) {
    T* w = window->findChild<T*>(ToQt(name));
    if (!w) throw Failure(where + ": the window " + FromQt(window->objectName()) + " has no control " + name);
    return w;
}

}  // namespace


// Plays the steps from firstStep to lastStep, both included, in file order. Steps before firstStep
// are skipped without a check, so the windows must already be in the state those steps would
// leave.
void Replay::Run(const std::string& firstStep, const std::string& lastStep) {
    bool on = false, done = false;
    for (const Step& s : script_.steps) {
        if (s.id == firstStep) on = true;
        if (!on) continue;
        // Each step begins at the main window. A window action changes this variable through the
        // reference, and the change lasts over the step's further pieces and table rows.
        QWidget* window = main_;
        for (const Piece& p : s.pieces) {
            if (p.kind == Piece::Actions) {
                runList(p.actions, window);
            } else if (p.kind == Piece::RowTable) {
                for (size_t r = 0; r < p.table.rows.size(); ++r)
                    runList(ForRow(p.table.actions, p.table.rows[r], static_cast<int>(r) + 1), window);
            }
        }
        if (s.id == lastStep) {
            done = true;
            break;
        }
    }
    // An unknown first step is reported before anything has run; an unknown last step only after
    // all steps from the first one on have been played.
    if (!on) throw Failure(script_.file + ": no step " + firstStep);
    if (!done) throw Failure(script_.file + ": no step " + lastStep + " at or after " + firstStep);
}

void Replay::runList(const std::vector<Action>& actions, QWidget*& window) {
    for (size_t i = 0; i < actions.size(); ++i) {
        // The dialog entry is handed to the action that opens it and then skipped. It cannot be
        // run afterwards, because that action may not return until the dialog has closed.
        const Action* dialog = i + 1 < actions.size() && actions[i + 1].kind == Action::Dialog ? &actions[i + 1] : nullptr;
        runOne(actions[i], window, dialog);
        if (dialog) ++i;
    }
}

// Performs one action in a fixed order: start the watch for an expected dialog, check and do the
// action, settle, pass on what went wrong in the dialog, take back a file answer, and report
// through afterAction. The window is a reference so that a window action can redirect those that
// follow.
void Replay::runOne(const Action& a, QWidget*& window, const Action* dialog) {
    const std::string at = Where(script_, a);
    // A dialog that waits for a user stops a replay without a word: the trace names the last line.
    if (qEnvironmentVariableIsSet("KINEVRA_WALK_TRACE")) std::fprintf(stderr, "walk: %s\n", at.c_str());
    // Qt would ignore a click on a disabled button without a word, so this is tested before
    // acting, as a user could not operate the control either.
    const auto usable = [&](QWidget* w, const std::string& name) {
        if (!w->isVisible()) throw Failure(at + ": " + name + " is not shown");
        if (!w->isEnabled()) throw Failure(at + ": " + name + " is disabled");
    };
    // Fails unless the label names the control. The message lists what the window does show, so
    // that the script can be corrected from it.
    const auto labelled = [&](QWidget* w, const std::string& name) {
        if (Names(a.label, w, window)) return;
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (b && !Plain(b->text()).isEmpty())
            throw Failure(at + ": " + name + " reads \"" + FromQt(Plain(b->text())) + "\" in the frames " +
                          Joined(FramesOf(w, window)) + ", not \"" + a.label + "\"");
        throw Failure(at + ": " + name + " is labelled " + Joined(LabelsOf(w, window)) + ", not \"" + a.label + "\"");
    };

    // A dialog the action opens is modal: its actions run from the event loop it waits in.
    bool dialogRan = false;
    std::exception_ptr dialogError;
    QTimer watch;
    if (dialog) {
        // The timer fires inside the dialog's own event loop. Until a modal widget of the expected
        // name is active it just tries again 5 milliseconds later.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&, dialog] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != ToQt(dialog->controls[0])) return;
            // Stopped first, because the actions below process events themselves and would
            // otherwise enter this handler again.
            watch.stop();
            dialogRan = true;
            try {
                if (Plain(modal->windowTitle()) != Plain(ToQt(dialog->label)))
                    throw Failure(Where(script_, *dialog) + ": the dialog's caption is \"" + FromQt(modal->windowTitle()) +
                                  "\", not \"" + dialog->label + "\"");
                Settle();
                // Inside the dialog, controls are sought in the dialog; the outer window stays as
                // it was.
                QWidget* in = modal;
                // A dialog opened from within this one is handled by the nested runOne, with a
                // watch of its own.
                runList(dialog->inside, in);
                if (modal->isVisible())
                    throw Failure(Where(script_, dialog->inside.back()) + ": the dialog " + dialog->controls[0] + " stayed open");
            } catch (...) {
                // An exception must not pass through Qt's event loop, so it is kept and thrown
                // again once the action has returned. Rejecting the dialog ends its loop;
                // otherwise the action would wait for ever.
                dialogError = std::current_exception();
                if (auto* d = qobject_cast<QDialog*>(modal); d && d->isVisible()) d->reject();
            }
        });
        watch.start();
    }

    switch (a.kind) {
    case Action::Menu: {
        auto* action = Control<QAction>(main_, a.controls[0], at);
        const QString path = Plain(ToQt(a.label));
        QString shown;
        // Looks for the menu that holds the action directly and builds a text such as "File >
        // Open". For an action in a submenu that is the submenu's title, and for one in no menu
        // the text stays empty and the check fails.
        for (QMenu* m : main_->findChildren<QMenu*>())
            if (m->actions().contains(action)) shown = Plain(m->title()) + " > " + Plain(action->text());
        if (shown != path) throw Failure(at + ": the command reads \"" + FromQt(shown) + "\", not \"" + a.label + "\"");
        if (!action->isVisible() || !action->isEnabled()) throw Failure(at + ": " + a.label + " is not available");
        // Where the command opens a modal dialog that waits, this returns only after the watch has
        // worked through the dialog.
        action->trigger();
        break;
    }
    case Action::Toolbar: {
        auto* action = Control<QAction>(main_, a.controls[0], at);
        // Only the action's text is compared, as there is no menu title to go with it.
        if (Plain(action->text()) != Plain(ToQt(a.label)))
            throw Failure(at + ": the toolbar button reads \"" + FromQt(action->text()) + "\"");
        if (!action->isVisible() || !action->isEnabled()) throw Failure(at + ": " + a.label + " is not available");
        action->trigger();
        break;
    }
    case Action::SideBar: {
        auto* button = Control<QToolButton>(main_, a.controls[0], at);
        usable(button, a.controls[0]);
        // For a side-bar button the value holds its text and the label its tool tip; both must
        // match.
        if (Plain(button->text()) != Plain(ToQt(a.value)) || Plain(button->toolTip()) != Plain(ToQt(a.label)))
            throw Failure(at + ": the side-bar button shows \"" + FromQt(button->text()) + "\" with the tool tip \"" +
                          FromQt(button->toolTip()) + "\", not \"" + a.value + "\" and \"" + a.label + "\"");
        button->click();
        break;
    }
    case Action::Read: {
        auto* shown = Control<QLabel>(window, a.controls[0], at);
        // Only visibility is asked, not usable(), since a greyed label can still be read.
        if (!shown->isVisible()) throw Failure(at + ": " + a.controls[0] + " is not shown");
        labelled(shown, a.controls[0]);
        if (Plain(shown->text()) != Plain(ToQt(a.value)))
            throw Failure(at + ": " + a.controls[0] + " reads \"" + FromQt(shown->text()) + "\", not \"" + a.value + "\"");
        break;
    }
    case Action::Window: {
        QWidget* w = WindowRegistry::Find(a.controls[0]);
        if (!w || !w->isVisible()) throw Failure(at + ": the window " + a.controls[0] + " is not open");
        if (Plain(w->windowTitle()) != Plain(ToQt(a.label)))
            throw Failure(at + ": the window's caption is \"" + FromQt(w->windowTitle()) + "\", not \"" + a.label + "\"");
        // Later actions look for their controls here. Nothing is opened: an earlier action must
        // have done that.
        window = w;
        break;
    }
    case Action::Type: {
        QWidget* w = Control<QWidget>(window, a.controls[0], at);
        QLineEdit* box = qobject_cast<QLineEdit*>(w);
        // An editable combo box is typed into through its inner line edit, but name, label and
        // state are checked on the combo box itself.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (!combo->isEditable()) throw Failure(at + ": " + a.controls[0] + " takes no typing");
            box = combo->lineEdit();
        }
        if (!box) throw Failure(at + ": " + a.controls[0] + " is no box");
        usable(w, a.controls[0]);
        labelled(w, a.controls[0]);
        box->setFocus();
        // With everything selected the first key replaces the old text. An empty value sends no
        // key and so leaves the old text in place.
        box->selectAll();
        // Keys go in one at a time, so validators and edit handlers act as they do for a user.
        QTest::keyClicks(box, ToQt(a.value));
        // A validator or length limit can swallow keys; comparing the whole text, exactly and not
        // through Plain, shows it.
        if (box->text() != ToQt(a.value))
            throw Failure(at + ": " + a.controls[0] + " holds \"" + FromQt(box->text()) + "\" after typing \"" + a.value + "\"");
        break;
    }
    case Action::Choose: {
        auto* box = Control<QComboBox>(window, a.controls[0], at);
        usable(box, a.controls[0]);
        labelled(box, a.controls[0]);
        const int i = FindEntry(box, ToQt(a.value));
        if (i == -2) throw Failure(at + ": " + a.controls[0] + " lists \"" + a.value + "\" more than once");
        if (i < 0) {
            std::string listed;
            for (int k = 0; k < box->count(); ++k) listed += (k ? ", \"" : "\"") + FromQt(box->itemText(k).trimmed()) + "\"";
            throw Failure(at + ": " + a.controls[0] + " does not list \"" + a.value + "\"; it lists " + listed);
        }
        box->setCurrentIndex(i);
        // Setting the index in code does not emit activated, which Qt keeps for a choice by the
        // user, so handlers tied to it need it sent.
        emit box->activated(i);
        break;
    }
    case Action::Tick:
    case Action::Untick: {
        auto* box = Control<QAbstractButton>(window, a.controls[0], at);
        const bool want = a.kind == Action::Tick;
        if (!box->isVisible()) throw Failure(at + ": " + a.controls[0] + " is not shown");
        labelled(box, a.controls[0]);
        // A box already in the wanted state is not clicked, since a click would turn it over. It
        // may then even be disabled.
        if (box->isChecked() != want) {
            usable(box, a.controls[0]);
            box->click();
        }
        if (box->isChecked() != want) throw Failure(at + ": " + a.controls[0] + " did not change");
        break;
    }
    case Action::Option: {
        QAbstractButton* chosen = nullptr;
        // The buttons are named as a whole by their texts ("Rack / Gear"), or by a text that
        // stands for each of them (the title of their frame).
        QStringList texts;
        // Holds the labels shared by all buttons so far; empty until the first visible button. For
        // Rack and Gear in a frame Steering, either "Rack / Gear" or "Steering" names the group.
        std::optional<std::set<QString>> common;
        for (const std::string& name : a.controls) {
            auto* b = Control<QAbstractButton>(window, name, at);
            // Hidden buttons count neither for the choice nor for the joined texts.
            if (!b->isVisible()) continue;
            if (Plain(b->text()) == Plain(ToQt(a.value))) chosen = b;
            texts.push_back(Plain(b->text()));
            std::set<QString> labels = LabelsOf(b, window), both;
            // A button's own text names only that button, so it must not serve as a label for the
            // group.
            labels.erase(Plain(b->text()));
            if (!common) common = labels;
            for (const QString& t : *common)
                if (labels.count(t)) both.insert(t);
            common = both;
        }
        if (!chosen) throw Failure(at + ": no button reads \"" + a.value + "\"");
        const QString label = Plain(ToQt(a.label));
        if (label != texts.join(" / ") && !(common && common->count(label)))
            throw Failure(at + ": the buttons read \"" + FromQt(texts.join(" / ")) + "\" and are labelled " +
                          Joined(common ? *common : std::set<QString>()) + ", not \"" + a.label + "\"");
        usable(chosen, FromQt(chosen->objectName()));
        chosen->click();
        // A button that cannot be checked has no state to confirm, so its click is taken as done.
        if (chosen->isCheckable() && !chosen->isChecked()) throw Failure(at + ": \"" + a.value + "\" is not chosen");
        break;
    }
    case Action::Press: {
        auto* b = Control<QAbstractButton>(window, a.controls[0], at);
        usable(b, a.controls[0]);
        labelled(b, a.controls[0]);
        b->click();
        break;
    }
    case Action::File: {
        if (!filePath) throw Failure(at + ": no folder for the file " + a.value);
        const std::string path = filePath(a.value);
        // Saved only when no answer is armed: after two file lines in a row, the answer restored
        // is still the one from before the first.
        if (!fileArmed_) savedAnswer_ = clsFileOpenSaveDialog::testAnswer;
        fileArmed_ = true;
        // The path is captured by value, because the answer is used after this call has returned.
        clsFileOpenSaveDialog::testAnswer = [path](const clsFileOpenSaveDialog&, long) {
            return std::optional<std::vector<std::string>>({path});
        };
        if (afterAction) afterAction(a);
        // Leaves before the reset at the end, so the answer is still armed when the next action
        // runs.
        return;
    }
    case Action::Shot:
        if (shot) {
            // Lets pending layout and painting finish before the picture is taken. Without a shot
            // callback the action does nothing.
            Settle();
            shot(window, a.value);
        }
        break;
    case Action::Dialog: throw Failure(at + ": a dialog that no action opens");
    }
    // The results of the action, such as windows it opened or closed, are worked off before the
    // checks below and before afterAction sees them.
    Settle();
    if (dialog) {
        watch.stop();
        // The dialog's own error goes first, as it names the line inside the dialog that failed.
        if (dialogError) std::rethrow_exception(dialogError);
        if (!dialogRan) throw Failure(Where(script_, *dialog) + ": the dialog " + dialog->controls[0] + " did not open");
    }
    // A file name answers the one file dialog of the action after it.
    if (fileArmed_) {
        clsFileOpenSaveDialog::testAnswer = savedAnswer_;
        fileArmed_ = false;
    }
    if (afterAction) afterAction(a);
}

// ---------------------------------------------------------------------------------------------
// The chapter.

namespace {

// A name as the program spells it: shown literally, bold.
std::string Shown(const std::string& label) { return label.empty() ? std::string() : "*+" + label + "+*"; }
// A box's label in a sentence: without the colon that ends it in the window.
std::string Named(const std::string& label) {
    const auto gt = label.find(" > ");  // a button after the frame it lies in
    if (gt != std::string::npos) return Shown(label.substr(gt + 3)) + " in the " + Shown(label.substr(0, gt)) + " frame";
    return Shown(!label.empty() && label.back() == ':' ? label.substr(0, label.size() - 1) : label);
}
// A label as a table's column heading.
std::string Heading(const std::string& label) {
    const auto gt = label.find(" > ");
    return gt == std::string::npos ? Shown(label) : Shown(label.substr(gt + 3)) + " (" + label.substr(0, gt) + ")";
}
std::string Value(const std::string& value) { return "`+" + value + "+`"; }

// The sentence of one action, in a row's terms where its value is a cell of the row.
std::string Sentence(const Action& a, const std::vector<std::string>* headers) {
    const bool cell = !a.value.empty() && a.value[0] == '$';
    // With the headers "Mass:" and "Unit", the value "$2" reads as the row's Unit. Headers is null
    // outside a table, where Reader's cell() lets no cell through.
    const std::string value = cell ? "the row's " + Named(headers->at(static_cast<size_t>(std::stoi(a.value.substr(1)) - 1)))
                                   : Value(a.value);
    switch (a.kind) {
    case Action::Menu: {
        const auto gt = a.label.find(" > ");
        // The part before " > " is the menu and the rest the command, so "File > Open" becomes
        // menu:File[Open], AsciiDoc's menu macro.
        return "Choose menu:" + a.label.substr(0, gt) + "[" + a.label.substr(gt + 3) + "].";
    }
    case Action::Toolbar: return "Press " + Shown(a.label) + " on the toolbar.";
    case Action::SideBar: return "Press " + Shown(a.value) + " on the side bar (its tool tip: " + Shown(a.label) + ").";
    case Action::Read: return Named(a.label) + " reads " + value + ".";
    case Action::Window: return "The " + Shown(a.label) + " window opens.";
    case Action::Type: return cell ? "Type " + value + "." : "Type " + value + " in " + Named(a.label) + ".";
    case Action::Choose: return cell ? "Choose " + value + " in its list." : "Choose " + value + " in " + Named(a.label) + ".";
    case Action::Tick:
        return cell ? "Tick " + Named(a.label) + " where the row has an entry in that column; leave it unticked otherwise."
                    : "Tick " + Named(a.label) + ".";
    case Action::Untick: return "Make sure " + Named(a.label) + " is unticked.";
    case Action::Option: return cell ? "Choose " + value + "." : "Choose " + Shown(a.value) + " (" + a.label + ").";
    case Action::Press: return "Press btn:[" + a.label + "].";
    case Action::File: return "In the file dialog give the name " + Value(a.value) + " and save.";
    case Action::Dialog: return "The " + Shown(a.label) + " dialog opens.";
    case Action::Shot: return "";
    }
    return "";
}

// Writes the actions as items of a numbered list; depth is the list marker, one dot for each
// level. Headers is null outside a table. Shots are only collected, in order, because an image
// between two items would break the list.
void WriteActions(std::ostringstream& o, const std::vector<Action>& actions, const std::vector<std::string>* headers,
                  const std::string& depth, std::vector<const Action*>& shots) {
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        if (a.kind == Action::Shot) {
            shots.push_back(&a);
            continue;
        }
        // A run of four boxes or more outside a table is a table of its own.
        size_t run = i;
        // In a table the actions describe any row, so there the boxes stay sentences. Outside one,
        // three boxes in a row give three sentences and four give one small table.
        while (!headers && run < actions.size() &&
               (actions[run].kind == Action::Type || actions[run].kind == Action::Choose))
            ++run;
        if (run - i >= 4) {
            // The lone plus sign ties the table to its list item, so the numbering goes on after
            // it.
            o << depth << " Fill in these boxes (type the value, or choose it in a list):\n+\n[cols=\"3,2\",options=\"header\",width=70%]\n|===\n|Box |Value\n";
            for (size_t k = i; k < run; ++k)
                o << "|" << Shown(TableCell(actions[k].label)) << " |" << Value(TableCell(actions[k].value)) << "\n";
            o << "|===\n";
            // The loop's own step then moves on to the first action after the run.
            i = run - 1;
            continue;
        }
        if (a.kind == Action::Dialog) continue;  // said with the action that opens it
        if (a.kind == Action::File && i + 1 < actions.size()) {
            // The name is given in the dialog of the next action: said after it.
            o << depth << " " << Sentence(actions[i + 1], headers) << " " << Sentence(a, headers) << "\n";
            ++i;
            continue;
        }
        std::string s = Sentence(a, headers);
        const bool opens = i + 1 < actions.size() && actions[i + 1].kind == Action::Dialog;
        if (opens) s += " The " + Shown(actions[i + 1].label) + " dialog opens:";
        o << depth << " " << s << "\n";
        // The dialog's actions form a list one level deeper, and its shots join those of the outer
        // list.
        if (opens) WriteActions(o, actions[i + 1].inside, headers, depth + ".", shots);
    }
}

// Each image gets its caption as a block title and again as its alternative text.
void WriteShots(std::ostringstream& o, const std::vector<const Action*>& shots) {
    for (const Action* s : shots)
        o << "\n." << s->label << "\nimage::{figdir}/" << s->value << ".png[" << s->label << ",width=" << s->width << "]\n";
}

// The result points into the step's pieces, so ChapterText can compare addresses to tell the first
// expect piece from the others.
const Piece* firstExpect(const Step& s) {
    for (const Piece& p : s.pieces)
        if (p.kind == Piece::Expect) return &p;
    return nullptr;
}

// The expected values of a step: one table of every factor it expects, at its design case.
void writeExpected(std::ostringstream& o, const Script& script, const Step& s, const Values& values) {
    const Expected expected = ExpectedOf(s);
    if (expected.designCase.empty()) throw Failure(script.file + ": step " + s.id + " expects values at no design case");
    o << "\n.The design values (case " << expected.designCase
      << ")\n[cols=\"1,5,3,3,3\",options=\"header\",width=80%]\n"
      << "|===\n|No. |Factor |Unit |Left |Right\n";
    for (const int n : expected.factors) {
        const auto it = values.design.find(n);
        if (it == values.design.end()) throw Failure(script.file + ": no design value of factor " + std::to_string(n));
        const Values::Factor& f = it->second;
        o << "|" << n << " |+" << f.name << "+ |+" << f.unit << "+ |" << f.left << " |" << f.right << "\n";
    }
    o << "|===\n";
}

}  // namespace

// Builds the whole chapter in memory and returns it, so a Failure on the way leaves no
// half-written text.
std::string ChapterText(const Script& script, const Values& values) {
    std::ostringstream o;
    o << "// Written by manual_figures from doc/walkthrough.txt.\n";
    o << "[[building]]\n== " << script.title << "\n";
    for (const Step& s : script.steps) {
        o << "\n[[walk-" << s.id << "]]\n=== " << s.title << "\n";
        for (const Piece& p : s.pieces) {
            std::vector<const Action*> shots;
            switch (p.kind) {
            case Piece::Paragraph: o << "\n" << p.text << "\n"; break;
            case Piece::Bullet: o << "\n* " << p.text << "\n"; break;
            case Piece::Actions:
                o << "\n";
                WriteActions(o, p.actions, nullptr, ".", shots);
                WriteShots(o, shots);
                break;
            case Piece::RowTable: {
                const Table& t = p.table;
                o << "\nFor each row of the table \"" << t.caption << "\":\n\n";
                // The instructions come once, in terms of the columns, followed by the table with
                // the rows and then the shots.
                WriteActions(o, t.actions, &t.headers, ".", shots);
                o << "\n." << t.caption << "\n[options=\"header\",stripes=even]\n|===\n";
                for (const std::string& h : t.headers) o << "|" << Heading(TableCell(h)) << " ";
                o << "\n";
                for (const auto& row : t.rows) {
                    // An empty cell is written bare, since two plus signs around nothing would not
                    // mark a literal text.
                    for (const std::string& c : row) o << "|" << (c.empty() ? std::string() : "+" + TableCell(c) + "+") << " ";
                    o << "\n";
                }
                o << "|===\n";
                WriteShots(o, shots);
                break;
            }
            // The design case is printed in the caption of the expected values, so nothing is
            // written here.
            case Piece::Design: break;
            case Piece::Expect:
                // One table covers all the factors of the step and stands where the first expect
                // line is; later ones add nothing of their own.
                if (&p == firstExpect(s)) writeExpected(o, script, s, values);
                break;
            case Piece::Readings: {
                // The run's table is printed as Values holds it; the factor numbers of the line
                // play no part here.
                const auto it = values.readings.find(p.text);
                if (it == values.readings.end()) throw Failure(script.file + ": no readings of the run " + p.text);
                const Values::Reading& r = it->second;
                o << "\n.The " << p.text << " run\n[options=\"header\",stripes=even]\n|===\n";
                for (const std::string& h : r.headers) o << "|" << TableCell(h) << " ";
                o << "\n";
                for (const auto& row : r.rows) {
                    for (const std::string& c : row) o << "|" << TableCell(c) << " ";
                    o << "\n";
                }
                o << "|===\n";
                break;
            }
            }
        }
    }
    return o.str();
}

}  // namespace Walkthrough
