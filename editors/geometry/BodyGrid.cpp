/*
 * Fills a text grid from the Bodies table, changes it row by row and builds the table anew from
 * it. LoadInformation makes the rows; AddBody, EditBody and DeleteCurrent work on the grid and
 * leave Bodies alone until Apply. The checks for attached points read the Points table, since a
 * body or twin that points refer to must not disappear. changeFlag_ is raised by each successful
 * edit and lowered by loading or applying.
 */
#include "editors/geometry/BodyGrid.h"

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/Module1.h"
#include "util/UserPrompt.h"
#include "app/modFileIO.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "util/GridText.h"
#include "util/NumberFormat.h"

namespace {

using modMCS::TrimBlanks;
using modMCS::UpperCase;
constexpr const char* kObject = "frmPart";
constexpr int kRackBody = 81;

// Up to ten names, then how many more, for a message that names points.
std::string NameList(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < 10; ++i) out += (i ? ", " : "") + names[i];
    // Twelve names give the first ten followed by " and 2 more".
    if (names.size() > 10) out += " and " + std::to_string(names.size() - 10) + " more";
    return out;
}

int Lenient(const std::string& text, const char* procedure, int line) {
    return GridText::LenientInt(text, kObject, procedure, line);
}

}  // namespace

BodyGrid::BodyGrid() : grid_(2, kBodyCols, kRowHeight) {}

void BodyGrid::LoadInformation() {
    grid_.SetRows(0);
    static const char* const kCaptions[kBodyCols] = {"Body Name", "Letters", "Symmetry", "Body#", "Sym#", "Show"};
    // Counts the caption row as well, so it is also the index of the next row to fill. The hidden
    // ground row below does not come from the table and leaves it at 1.
    loadedRows_ = 1;
    if (Bodies.Count() == 0) {
        grid_.SetRows(2);
        grid_.SetTextMatrix(1, kColName, "Ground");
        grid_.SetTextMatrix(1, kColSymmetry, "X");
        grid_.SetTextMatrix(1, kColNumber, "-1");
        grid_.SetTextMatrix(1, kColSymNumber, "-6");
        grid_.SetRowHeight(1, 0);
    } else {
        grid_.SetRows(Bodies.Count() + 1);
        for (const BodyRecord& b : Bodies) {
            // A twin gets no row of its own; its number stands in the Sym# cell of its body. Five
            // records with two twins size the grid to 6 rows first, and the trim after the loop
            // leaves 4.
            if (UpperCase(b.Name).find("(SYM)") != std::string::npos) continue;
            const int r = loadedRows_++;
            grid_.SetTextMatrix(r, kColName, b.Name);
            grid_.SetTextMatrix(r, kColLetters, b.Letter);
            grid_.SetTextMatrix(r, kColNumber, IntText(b.Number));
            grid_.SetTextMatrix(r, kColSymNumber, IntText(b.SymmetricBodyNumber));
            grid_.SetTextMatrix(r, kColShow, IntText(b.Show));
            grid_.SetTextMatrix(r, kColSymmetry, b.SymmetricBodyNumber != 0 ? "X" : "");
            // A body that is not shown keeps its row at height 0, so Apply still writes it back.
            grid_.SetRowHeight(r, b.Show == 1 ? kRowHeight : 0);
        }
        grid_.SetRows(loadedRows_);
    }
    // Written after the rows are set up, because SetRows(0) at the start dropped the caption row
    // too.
    for (int c = 0; c < kBodyCols; ++c) grid_.SetTextMatrix(0, c, kCaptions[c]);
    grid_.SetRow(grid_.Rows() - 1);
    changeFlag_ = false;
}

// The scan starts below the captions, so the default exceptRow of 0 leaves out no body. An edit
// passes its own row, otherwise an unchanged name would count as a duplicate of itself.
bool BodyGrid::BodyNameInGrid(const std::string& text, int exceptRow) const {
    const std::string key = UpperCase(TrimBlanks(text));
    for (int r = 1; r < grid_.Rows(); ++r)
        if (r != exceptRow && UpperCase(TrimBlanks(Cell(r, kColName))) == key) return true;
    return false;
}

bool BodyGrid::IsGroundRow(int row) const { return UpperCase(TrimBlanks(Cell(row, kColName))) == "GROUND"; }

bool BodyGrid::HasRack() const {
    for (int r = 1; r < grid_.Rows(); ++r)
        if (UpperCase(Cell(r, kColName)) == "RACK") return true;
    return false;
}

// Finds the body from each point's number, in the applied Points table; no grid is consulted.
std::vector<std::string> BodyGrid::PointsOnBody(int body) {
    std::vector<std::string> names;
    for (const PointRecord& p : Points)
        if (modPoints::PointBody(p.PointNumber) == body) names.push_back(p.Name);
    return names;
}

bool BodyGrid::DeleteCurrent() {
    try {
        const int row = grid_.Row();
        // The caption row or a row outside the grid is passed over without a message.
        if (row < 1 || row >= grid_.Rows()) return false;
        if (IsGroundRow(row)) {
            MsgBox("You Cann't Delete the Ground Body");
            return false;
        }
        // The twin goes with its body, so the points on the twin's number count as well.
        const int number = Lenient(Cell(row, kColNumber), "cmdDeletePart_Click", 104);
        std::vector<std::string> attached = PointsOnBody(number);
        if (Cell(row, kColSymmetry) == "X") {
            const int twin = Lenient(Cell(row, kColSymNumber), "cmdDeletePart_Click", 104);
            // A twin number of 0 means no twin, and one equal to the body's own number would list
            // the same points twice.
            if (twin != 0 && twin != number)
                for (const std::string& n : PointsOnBody(twin)) attached.push_back(n);
        }
        if (!attached.empty()) {
            MsgBox("This part cann't be delete, because it has points attached to it.\r"
                   "The points must be remove before deleting part.\rPoints: " +
                   NameList(attached));
            return false;
        }
        std::string text;
        // False means that the row is still there, so its number must stay taken and no edit is
        // recorded.
        if (!Module1::DeleteGridRow(grid_, kColName, text, kKeep, false)) return false;
        // The number was read before the row was removed. One outside the table's bounds has no
        // flag to clear.
        if (number >= UsedBodyNumbers.Lower() && number <= UsedBodyNumbers.Upper()) UsedBodyNumbers[number] = 0;
        changeFlag_ = true;  // a deletion is an edit: Apply writes it, closing asks
        return true;
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "cmdDeletePart_Click", 100);
        return false;
    }
}

void BodyGrid::Apply() {
    // Number flags and table are both emptied first and refilled together below, so the number of
    // a body that has gone ends up free.
    modMCS::ClearBodyNumbers();
    Bodies.Reset();
    for (int r = 1; r < grid_.Rows(); ++r) {
        if (Cell(r, kColName).empty()) continue;
        try {
            BodyRecord b;
            b.Name = Cell(r, kColName);
            b.Letter = Cell(r, kColLetters);
            b.Number = static_cast<int16_t>(Lenient(Cell(r, kColNumber), "cmdApply_Click", 106));
            const std::string sym = TrimBlanks(Cell(r, kColSymNumber));
            // EditBody leaves this cell blank for a body without symmetry; blank is stored as 0,
            // which LoadInformation reads as no twin.
            b.SymmetricBodyNumber = static_cast<int16_t>(sym.empty() ? 0 : Lenient(sym, "cmdApply_Click", 106));
            b.Show = static_cast<int16_t>(Lenient(Cell(r, kColShow), "cmdApply_Click", 106));
            Bodies.Append(b);
            UsedBodyNumbers[b.Number] = 1;
            // The "X" decides whether a twin is written, not the twin number. The two records
            // point at each other through swapped numbers, and the "(SYM)" in the name is what
            // makes the next load skip the twin. "Arm" is followed by "Arm(SYM)".
            if (Cell(r, kColSymmetry) == "X") {
                BodyRecord twin;
                twin.Name = b.Name + "(SYM)";
                twin.Number = b.SymmetricBodyNumber;
                twin.SymmetricBodyNumber = b.Number;
                twin.Show = 0;
                Bodies.Append(twin);
                UsedBodyNumbers[twin.Number] = 1;
            }
        } catch (const KvError& e) {
            // Caught inside the loop, so an unreadable row is reported and the rows after it are
            // still processed.
            ReportError(e.what(), kObject, "cmdApply_Click", 108);
        }
    }
    ModelChanged = true;
    changeFlag_ = false;
}

// Tests for a blank, a duplicate and a quoted name in that order and stops at the first failure,
// so one message appears. Written here means only that the name passed; the grid is not touched.
BodyGrid::EntryResult BodyGrid::checkName(const std::string& name, int exceptRow) const {
    if (TrimBlanks(name).empty()) {
        MsgBox("The Body requires a name.", MsgButtons::OK, MsgIcon::Critical, "Warning");
        return EntryResult::NameRefused;
    }
    if (BodyNameInGrid(name, exceptRow)) {
        MsgBox("The Body name entered is currently being used.\r\nBody names must be unique.", MsgButtons::OK,
               MsgIcon::Critical, "Warning");
        return EntryResult::NameRefused;
    }
    if (modFileIO::RefuseQuotedName(name)) return EntryResult::NameRefused;
    return EntryResult::Written;
}

BodyGrid::EntryResult BodyGrid::AddBody(const Entry& e) {
    const EntryResult check = checkName(e.name, 0);
    if (check != EntryResult::Written) return check;
    const bool rack = UpperCase(e.name) == "RACK";
    int number = kRackBody;
    // The rack's number is fixed and skips the allocation. For other bodies the number is obtained
    // before the row is inserted, so running out of numbers leaves the grid as it was.
    if (!rack) {
        try {
            number = modMCS::NextBodyNumber();
        } catch (const KvError& ex) {
            MsgBox(ex.what(), MsgButtons::OK, MsgIcon::Exclamation, "Warning");
            return EntryResult::Refused;
        }
    }
    Module1::InsertGridRow(grid_);
    const int r = grid_.Row();
    grid_.SetTextMatrix(r, kColName, e.name);
    grid_.SetTextMatrix(r, kColLetters, e.letter);
    grid_.SetTextMatrix(r, kColShow, "1");
    grid_.SetTextMatrix(r, kColNumber, IntText(number));
    // A rack gets no twin even when symmetry was ticked.
    if (!rack && e.symmetry) {
        grid_.SetTextMatrix(r, kColSymNumber, IntText(modMCS::MirrorBodyNumber(number)));
        grid_.SetTextMatrix(r, kColSymmetry, "X");
    }
    changeFlag_ = true;
    return EntryResult::Written;
}

BodyGrid::EntryResult BodyGrid::EditBody(int row, const Entry& e) {
    const EntryResult check = checkName(e.name, row);
    if (check != EntryResult::Written) return check;
    const int number = Lenient(Cell(row, kColNumber), "cmdOK_Click", 104);
    // Renaming a body to "RACK" also turns its symmetry off, and so has to pass the twin check
    // below.
    const bool symmetry = e.symmetry && UpperCase(e.name) != "RACK";
    if (!symmetry && Cell(row, kColSymmetry) == "X") {
        // Without its symmetry the twin leaves the table at Apply: not while points are on it.
        const std::string symText = TrimBlanks(Cell(row, kColSymNumber));
        // A symmetric row with a blank Sym# cell falls back on the computed mirror number, so
        // points on the twin are still found.
        const int twin = symText.empty() ? modMCS::MirrorBodyNumber(number) : Lenient(symText, "cmdOK_Click", 104);
        const std::vector<std::string> attached = twin != 0 && twin != number ? PointsOnBody(twin) : std::vector<std::string>();
        if (!attached.empty()) {
            MsgBox("The mirror body " + Cell(row, kColName) +
                       "(SYM) has points attached to it, so the body must stay symmetric.\r"
                       "The points must be removed before the symmetry is turned off.\rPoints: " +
                       NameList(attached),
                   MsgButtons::OK, MsgIcon::Critical, "Warning");
            return EntryResult::Refused;
        }
    }
    grid_.SetTextMatrix(row, kColName, e.name);
    grid_.SetTextMatrix(row, kColLetters, e.letter);
    if (symmetry) {
        grid_.SetTextMatrix(row, kColSymmetry, "X");
        grid_.SetTextMatrix(row, kColSymNumber, IntText(modMCS::MirrorBodyNumber(number)));
    } else {
        // Both cells are cleared together: Apply looks at the "X" for the twin record and at the
        // number for the body's own reference to it.
        grid_.SetTextMatrix(row, kColSymmetry, "");
        grid_.SetTextMatrix(row, kColSymNumber, "");
    }
    changeFlag_ = true;
    return EntryResult::Written;
}
