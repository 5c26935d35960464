/*
 * Moves project information between the model's global records and the plain records the window
 * edits. Load, ModelStatus and LogRows read the model; the comment-row functions change only the
 * caller's rows. Apply is the way back: it runs TextRefusal over the texts first and writes
 * nothing if one is refused, then stores header, position, log book, switch, units and axis
 * convention. Dates pass through one validity check and one format, so a stored date and today's
 * date look alike.
 */
#include "editors/vehicle/ProjectInfo.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

#include "app/ModelTables.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modMCSStabar.h"
#include "util/BoxEntry.h"
#include "util/INI.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

namespace ProjectInfo {

namespace {

bool IsBlank(const std::string& s) { return modMCS::TrimBlanks(s).empty(); }

// The month is checked before it indexes the table. February has 29 days there, and the last line
// takes that day away outside leap years: 02/29/2000 passes, 02/29/1900 does not.
bool ValidDate(int y, int m, int d) {
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > days[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

std::string DateText(int y, int m, int d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
    return buf;
}

}  // namespace

std::vector<std::string> SuspensionTypes() {
    std::vector<std::string> types;
    INI ini;
    // Numbering must have no gaps: with Type1 and Type3 set but Type2 empty, only Type1 is
    // returned.
    for (int i = 1;; ++i) {
        const std::string v = ini.KeyGet("SuspensionTypes", "Type" + std::to_string(i), "");
        if (v.empty()) break;
        types.push_back(v);
    }
    return types;
}

std::vector<std::string> AngleUnits() {
    std::vector<std::string> units;
    INI ini;
    double count = 0;
    // A negative count or one above 1000 also gives an empty list. A fraction is cut off, so 2.5
    // reads Unit0 and Unit1. Empty labels are kept, so a list position always equals its Unit
    // number.
    if (!ParseNumber(ini.KeyGet("Angle", "Count", ""), count) || count < 0 || count > 1000) return units;
    for (int i = 0; i < static_cast<int>(count); ++i) units.push_back(ini.KeyGet("Angle", "Unit" + std::to_string(i), ""));
    return units;
}

// The whole text must match one pattern, with blanks allowed around it. "3-7-2024" becomes
// "03/07/2024", while "13/01/2024" matches month-first, fails on month 13 and gives today;
// day-first is not tried. The patterns allow at most four digits a group, so stoi cannot overflow.
std::string StartDateText(const std::string& stored, const std::string& today) {
    static const std::regex mdy(R"(\s*(\d{1,2})[/-](\d{1,2})[/-](\d{4})\s*)");
    static const std::regex ymd(R"(\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*)");
    std::smatch m;
    if (std::regex_match(stored, m, mdy)) {
        const int mo = std::stoi(m[1]), d = std::stoi(m[2]), y = std::stoi(m[3]);
        if (ValidDate(y, mo, d)) return DateText(y, mo, d);
    } else if (std::regex_match(stored, m, ymd)) {
        const int y = std::stoi(m[1]), mo = std::stoi(m[2]), d = std::stoi(m[3]);
        if (ValidDate(y, mo, d)) return DateText(y, mo, d);
    }
    return today;
}

std::string Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return DateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Entries Load() {
    Entries e;
    e.CompanyName = ProjectHeader.CompanyName;
    e.EngineerName = ProjectHeader.EngineerName;
    e.StartDate = StartDateText(ProjectHeader.StartDate, Today());
    e.SuspensionType = ProjectHeader.SuspensionTypeName;
    // The comparison is exact: a header with any other text loads as not front.
    e.Front = ProjectHeader.PositionText == "Front Suspension";
    e.PictureFile = ProjectHeader.PictureFile;
    e.AddRemove = AddRemoveEnabled;
    return e;
}

Status ModelStatus() {
    return Status{modMCS::HasStabarCenter() ? "ON" : "OFF", ModelUnits.ForceLabel, ModelUnits.DistanceLabel,
                  ModelUnits.AngleLabel, AxisLetters::CoordinateSystemName(AxisMatrix)};
}

std::string BareFileName(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::vector<LogRow> LogRows() {
    std::vector<LogRow> rows;
    for (const LogBookEntry& e : LogBook) rows.push_back({e.Date, e.Engineer, e.Comment});
    // Gives the grid a row to type in. StoreLogBook drops it again if it stays empty, so an empty
    // log book remains empty.
    if (rows.empty()) rows.emplace_back();
    return rows;
}

void StoreLogBook(const std::vector<LogRow>& rows) {
    LogBook.Reset();
    for (const LogRow& r : rows) {
        if (r[0].empty() && r[1].empty() && r[2].empty()) continue;
        LogBook.Append(LogBookEntry{r[0], r[1], r[2]});
    }
}

int AddCommentRow(std::vector<LogRow>& rows, const std::string& today, const std::string& engineer) {
    // A lone row of spaces counts as blank here, although StoreLogBook would keep it. With that
    // row reused the result is 0; with three rows before the call it is 3. The comment cell is
    // left as it was.
    const bool reuse = rows.size() == 1 && IsBlank(rows[0][0]) && IsBlank(rows[0][1]) && IsBlank(rows[0][2]);
    if (!reuse) rows.emplace_back();
    LogRow& r = rows.back();
    r[0] = today;
    r[1] = engineer;
    return static_cast<int>(rows.size()) - 1;
}

int AddCommentDialogRow(std::vector<LogRow>& rows, const LogRow& entry) {
    // Only the date cell decides here, and the entry then replaces the whole row.
    const bool reuse = rows.size() == 1 && IsBlank(rows[0][0]);
    if (!reuse) rows.emplace_back();
    rows.back() = entry;
    return static_cast<int>(rows.size()) - 1;
}

std::string TextRefusal(const Entries& e, const std::vector<LogRow>& log, const std::array<std::string, 3>& axisLabels) {
    const std::pair<const std::string*, const char*> boxes[] = {{&e.SuspensionType, "Suspension Type"},
                                                                {&e.EngineerName, "Engineer's Name"},
                                                                {&e.CompanyName, "Company Name"},
                                                                {&e.StartDate, "Start Date"}};
    for (const auto& [text, box] : boxes)
        if (std::string why = BoxTextRefusal(*text, box); !why.empty()) return why;
    static const char* const columns[3] = {"Date", "Engineer", "Comment"};
    // Cells are checked row by row and left to right, and the first refusal ends the search. The
    // message counts rows from 1.
    for (size_t r = 0; r < log.size(); ++r)
        for (size_t c = 0; c < 3; ++c)
            if (std::string why = BoxTextRefusal(log[r][c], "the log book, " + GridCellName(static_cast<long>(r) + 1, columns[c]));
                !why.empty())
                return why;
    return AxisLetters::LabelRefusal(axisLabels);
}

bool Apply(const Entries& e, const std::vector<LogRow>& log, const AxisLetters::Boxes& boxes,
           const std::array<std::string, 3>& axisLabels) {
    // Has to stay ahead of the first assignment: a refusal must leave the model untouched.
    if (const std::string why = TextRefusal(e, log, axisLabels); !why.empty()) {
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation, "Project Information");
        return false;
    }
    ProjectHeader.EngineerName = e.EngineerName;
    ProjectHeader.CompanyName = e.CompanyName;
    ProjectHeader.SuspensionTypeName = e.SuspensionType;
    ProjectHeader.StartDate = e.StartDate;
    ProjectHeader.PositionText = e.Front ? "Front Suspension" : "Rear Suspension";
    // The position is held twice, as header text and as a number; both come from the same switch
    // so they agree.
    SuspensionPosition = e.Front ? kFront : kRear;
    StoreLogBook(log);
    AddRemoveEnabled = e.AddRemove;

    // A unit whose label is in no list keeps what the model stores.
    const ModelUnitsRecord before = ModelUnits;
    // The copy above must be taken before this call. With no distance selected and 2 stored, the
    // call gets 2 again, and the old label and factor are then put back from the copy.
    modMCS::SetModelUnits(UnitIndexToStore(e.ForceIndex, before.ForceIndex),
                          UnitIndexToStore(e.DistanceIndex, before.DistanceIndex),
                          UnitIndexToStore(e.AngleIndex, before.AngleIndex));
    if (e.ForceIndex < 0) {
        ModelUnits.ForceLabel = before.ForceLabel;
        ModelUnits.ForceFactor = before.ForceFactor;
    }
    if (e.DistanceIndex < 0) {
        ModelUnits.DistanceLabel = before.DistanceLabel;
        ModelUnits.DistanceFactor = before.DistanceFactor;
    }
    if (e.AngleIndex < 0) {
        ModelUnits.AngleLabel = before.AngleLabel;
        ModelUnits.AngleFactor = before.AngleFactor;
    }

    AxisLetters::StoreAxisMatrix(boxes, axisLabels, AxisMatrix, AxisLabels);
    // Follows StoreAxisMatrix because the symmetry axis goes with the axis convention just stored.
    modMCS::UpdateSymmetryAxis();
    return true;
}

}  // namespace ProjectInfo
