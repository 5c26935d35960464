#pragma once
// The manual's walk-through (doc/walkthrough.txt): read, replayed through the program's windows
// by their control names, and written as the chapter's AsciiDoc text. One file is the chapter's
// text and the script a window test follows, so the chapter says only what works.
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/gui/clsFileOpenSaveDialog.h"

class QWidget;
class frmMain;

namespace Walkthrough {

// A fault of the file or of a replay, named by the file's line.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Action {
    enum Kind { Menu, Toolbar, SideBar, Window, Dialog, Type, Choose, Tick, Untick, Option, Press, File, Shot, Read };
    Kind kind = Press;
    std::vector<std::string> controls;  // the control's name (Option: the buttons)
    std::string value;                  // typed, chosen, read, file name, a side-bar button's face;
                                        // "$n" is cell n of a table row
    std::string label;                  // the text beside the control; caption of a window or dialog
    int shotRow = 0;                    // a shot of a table: the row it is taken of (1-based), 0 every row
    std::string width;                  // a shot: its width on the page
    std::vector<Action> inside;         // Dialog: the actions in the dialog
    int line = 0;
};

struct Table {
    std::string caption;
    std::vector<Action> actions;  // done once per row
    std::vector<std::string> headers;  // per cell: the label of its first action
    std::vector<std::vector<std::string>> rows;
};

// One piece of a step, in the order of the file.
struct Piece {
    enum Kind { Paragraph, Bullet, Actions, RowTable, Design, Expect, Readings };
    Kind kind = Paragraph;
    std::string text;             // Paragraph, Bullet; Design: the case; Readings: the run
    std::vector<Action> actions;  // Actions
    Table table;                  // RowTable
    std::vector<int> factors;     // Expect (one), Readings
};

struct Step {
    std::string id, title;
    std::vector<Piece> pieces;
};

struct Script {
    std::string file;  // for messages
    std::string title;
    std::vector<Step> steps;
    const Step& Find(const std::string& id) const;
};

Script Read(const std::filesystem::path& file);
// The fields of a line "a | b | c", each without its surrounding blanks.
std::vector<std::string> SplitFields(const std::string& line);

// The values a step expects: its design case and the factors it lists there, in the file's order.
struct Expected {
    std::string designCase;
    std::vector<int> factors;
};
Expected ExpectedOf(const Step& step);

// "file:line" of an action, for a message about it.
std::string Where(const Script& script, const Action& a);

// Lets the event loop finish what it has: posted events, and the windows closed meanwhile.
void Settle();
// A text for a cell of an AsciiDoc table: a bar would end the cell.
std::string TableCell(const std::string& text);

// The replay through the windows of the running program: the main window's menus, toolbar and
// side bar, the editors and their dialogs, each control found by its name, each label checked
// against the text the window shows beside the control. Any control that is missing, hidden,
// disabled or labelled otherwise, an entry a list lacks, a dialog that does not open or does
// not close, is a Failure naming the line.
class Replay {
public:
    Replay(const Script& script, frmMain* main) : script_(script), main_(main) {}
    // The full path of a file the walk-through names (File > Save As).
    std::function<std::string(const std::string& name)> filePath;
    // A picture the walk-through asks for.
    std::function<void(QWidget* window, const std::string& name)> shot;
    // After every action, with its line: the caller's own checks (for example, no message).
    std::function<void(const Action&)> afterAction;

    void Run(const std::string& firstStep, const std::string& lastStep);
    void RunStep(const std::string& id) { Run(id, id); }

private:
    void runList(const std::vector<Action>& actions, QWidget*& window);
    void runOne(const Action& a, QWidget*& window, const Action* dialog);
    const Script& script_;
    frmMain* main_;
    // A file name waits for the dialog of the next action; the answer before it comes back after.
    bool fileArmed_ = false;
    clsFileOpenSaveDialog::Answer savedAnswer_;
};

// What the program gave for the chapter's checks: the expected design values and the readings.
struct Values {
    struct Factor {
        std::string name, unit, left, right;
    };
    std::map<int, Factor> design;  // the expected factors at the design case
    struct Reading {
        std::vector<std::string> headers;             // case, then "name (unit)" per factor
        std::vector<std::vector<std::string>> rows;  // per case
    };
    std::map<std::string, Reading> readings;  // by run
};

// The chapter as AsciiDoc, its section ids "walk-<step id>" and the figure "{figdir}/<shot>.png".
std::string ChapterText(const Script& script, const Values& values);

}  // namespace Walkthrough
