#pragma once
// The project information as its window edits it: the project header, the suspension position,
// the add/remove switch, the model units, a short model status and the project log book. The
// window keeps its edits in plain records until Apply writes them into the model.
#include <array>
#include <string>
#include <vector>

#include "editors/vehicle/AxisLetters.h"

namespace ProjectInfo {

// What the page "General" and the unit lists hold.
struct Entries {
    std::string CompanyName, EngineerName, StartDate, SuspensionType, PictureFile;
    bool Front = true;
    bool AddRemove = false;
    // List positions (0-based) of the force, distance and angle lists; -1 without a selection.
    int ForceIndex = -1, DistanceIndex = -1, AngleIndex = -1;
};

// One log-book row: date, engineer, comment, as typed.
using LogRow = std::array<std::string, 3>;

struct Status {
    std::string Stabar, ForceUnits, DistanceUnits, AngleUnits, Coordinates;
};

// The values [SuspensionTypes] Type1, Type2, ... up to the first empty one.
std::vector<std::string> SuspensionTypes();
// The labels Unit0 .. Unit<Count - 1> of [Angle]; none when Count is missing or no number.
std::vector<std::string> AngleUnits();

// The stored start date as "MM/DD/YYYY" when it reads as a date (month/day/year with "/" or
// "-", or year-month-day), otherwise today.
std::string StartDateText(const std::string& stored, const std::string& today);
// Today as "MM/DD/YYYY".
std::string Today();

// The header, position and switch of the open model; the unit positions are left at -1 (the
// window selects them in its lists).
Entries Load();
Status ModelStatus();

// The file name alone of a chosen path (after its last "\" or "/").
std::string BareFileName(const std::string& path);

// The log book as rows; at least one (empty) row.
std::vector<LogRow> LogRows();
// The rows that are not wholly empty, in order, become the log book. A cell of blanks counts as
// text.
void StoreLogBook(const std::vector<LogRow>& rows);
// Add Comment: the row that gets today's date and the engineer (the only row when it is wholly
// blank, else a new last row); returns its position.
int AddCommentRow(std::vector<LogRow>& rows, const std::string& today, const std::string& engineer);
// The comment dialog's OK: the first row when it is the only one and its date is blank, else a
// new last row; returns its position.
int AddCommentDialogRow(std::vector<LogRow>& rows, const LogRow& entry);

// The unit index Apply stores for a list position: a list without a selection keeps the
// stored unit.
inline int UnitIndexToStore(int listIndex, int storedIndex) { return listIndex < 0 ? storedIndex : listIndex; }

// The first text the model file could not carry (a double quote in the header, a log-book cell
// or a custom axis letter), refused by its box; "" when every text is fine.
std::string TextRefusal(const Entries& entries, const std::vector<LogRow>& log,
                        const std::array<std::string, 3>& axisLabels);

// Apply: the text check (its message, nothing stored, false when it refuses), then the header,
// position, log book, switch, units and the axis convention.
bool Apply(const Entries& entries, const std::vector<LogRow>& log, const AxisLetters::Boxes& boxes,
           const std::array<std::string, 3>& axisLabels);

}  // namespace ProjectInfo
