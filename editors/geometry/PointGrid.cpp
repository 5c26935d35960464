/*
 * Keeps the points editor's working copy of the model's points and relationships in two grids: a
 * visible one with a heading row, and a hidden one that starts at row 0. Load fills both from the
 * global tables, rows are then added or deleted in the grids alone, and Apply rebuilds the tables
 * from them and loads again. Dependent points are tied to their point by the text of its Point# in
 * their Control Point cell, which the searches and deletions follow. Graphic elements the user
 * agrees to lose are only remembered until Apply succeeds.
 */
#include "editors/geometry/PointGrid.h"

#include <algorithm>
#include <set>

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "util/UserPrompt.h"
#include "app/modPoints.h"
#include "app/modPointsDerived.h"
#include "util/GridText.h"
#include "util/NumberFormat.h"

namespace {

constexpr const char* kObject = "frmPoint";

// A lenient cell value for a procedure that reports its own errors: a number beyond 16 bits is
// reported and reads as 0.
int Lenient(const std::string& text, const char* procedure, int line) {
    return GridText::LenientInt(text, kObject, procedure, line);
}

// Reads a cell by the strict rule but keeps the exception inside: a refused text is reported under
// the caller's procedure name and counts as 0, so a loop over many rows can carry on.
int Strict(const std::string& text, const char* procedure, int line) {
    try {
        return GridText::StrictInt(text);
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, procedure, line);
        return 0;
    }
}

// A KvError raised while the text is read is reported and gives 0, so Apply still builds the
// remaining relationship values.
float LenientSingle(const std::string& text, const char* procedure, int line) {
    try {
        return static_cast<float>(Val(text));
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, procedure, line);
        return 0;
    }
}

// The axis counts from 1, as in the loops over coordinates; the heading joins the axis label with
// the model's distance unit.
std::string AxisCaption(int axis) { return AxisLabels[static_cast<size_t>(axis)] + " (" + ModelUnits.DistanceLabel + ")"; }

}  // namespace

// Starts with a heading and one blank row, the same shape LoadInformation gives a model without
// points. The relationship grid has no heading, so it starts with no rows at all.
PointGrid::PointGrid() : points_(2, kPointCols, kRowHeight), relations_(0, kRelationCols, kRowHeight) {}

// Also ends the pending edit: the change flag and the remembered graphic names are dropped, so
// they must already have been used when Apply calls this.
void PointGrid::Load() {
    LoadInformation();
    LoadRelationships();
    changeFlag_ = false;
    graphicsGoing_.clear();
}

// Puts point i of the table in grid row i, with row 0 for the headings. With 3 points there are 4
// rows; with none there are still 2, row 1 being a blank placeholder that AddPointRow fills first.
void PointGrid::LoadInformation() {
    points_.SetRows(0);
    points_.SetRows(Points.Count() == 0 ? 2 : Points.Count() + 1);
    static const char* const kCaptions[kPointCols] = {"Point Name", "Letter",       "X",     "Y",
                                                      "Z",          "Part Num",     "Sub Point#",
                                                      "Control Point", "Relationship", "Point#",
                                                      "Show",       "Relative"};
    for (int c = 0; c < kPointCols; ++c) points_.SetTextMatrix(0, c, kCaptions[c]);
    // Replaces the plain X, Y and Z captions written just above with the axis labels and unit.
    for (int k = 1; k <= 3; ++k) points_.SetTextMatrix(0, kColX + k - 1, AxisCaption(k));

    for (int i = 1; i <= Points.Count(); ++i) {
        const PointRecord& p = Points[i];
        const int body = modPoints::PointBody(p.PointNumber);
        points_.SetTextMatrix(i, kColName, p.Name);
        points_.SetTextMatrix(i, kColNumber, IntText(p.PointNumber));
        points_.SetTextMatrix(i, kColBody, IntText(body));
        points_.SetTextMatrix(i, kColSub, IntText(modPoints::PointSubPoint(p.PointNumber)));
        for (int k = 1; k <= 3; ++k) points_.SetTextMatrix(i, kColX + k - 1, GridText::CoordText(p.Coord(k)));
        points_.SetTextMatrix(i, kColLetter, p.Letter);
        points_.SetTextMatrix(i, kColShow, IntText(p.Show));
        // Only hidden rows carry their control point: a shown point is edited as an independent one.
        if (p.Show != 1 && p.RelativePoint != 0) {
            points_.SetTextMatrix(i, kColControl, IntText(p.RelativePoint));
            points_.SetTextMatrix(i, kColRelation, IntText(p.RelativeType));
        }
        // A hidden point keeps its row and gets height 0, so searches by number, deletions and
        // Apply still meet it.
        points_.SetRowHeight(i, p.Show == 1 ? kRowHeight : 0);
    }
    points_.SetRow(points_.Rows() - 1 >= 1 ? 1 : 0);
    // Must follow the loop, because it compares the Point#, Control Point and Relationship cells
    // of different rows.
    MarkRelativePoints();
}

// Grid row r holds relationship r + 1 of the table. Column 0 is the number, column 1 the name, and
// the 3 by 4 values follow row by row in columns 2 to 13: k = 2, c = 3 lands in 4*2 - 2 + 3 - 1 =
// 8. Apply reads them back with the same formula.
void PointGrid::LoadRelationships() {
    relations_.SetRows(0);
    relations_.SetRows(Relationships.Count());
    for (int r = 0; r < Relationships.Count(); ++r) {
        const RelationshipRecord& rel = Relationships[r + 1];
        relations_.SetTextMatrix(r, 0, IntText(rel.Number));
        relations_.SetTextMatrix(r, 1, rel.Name);
        for (int k = 1; k <= 3; ++k)
            for (int c = 1; c <= 4; ++c) relations_.SetTextMatrix(r, 4 * k - 2 + c - 1, ShortestSingle(rel.At(k, c)));
    }
}

// Writes one point's cells. With intRow 0 a row is made first and its index handed back through
// intRow; any other value overwrites that row. Coordinates, letter and name are written every
// time, while the other arguments leave their cell alone when they are kKeepCell.
void PointGrid::AddPointRow(int& intRow, const std::string& strCoordX, const std::string& strCoordY,
                            const std::string& strCoordZ, const std::string& strPointLetter,
                            const std::string& strPointName, int intRelationship, int intBodyNumber,
                            int intSubNumber, int intShow, int intControlPoint, int intRelative) {
    if (intRow == 0) {
        // Every loaded point has a Y text, so a lone row with a blank Y is taken for the
        // placeholder and reused instead of leaving an empty row above the new point.
        if (points_.Rows() == 2 && modMCS::TrimBlanks(points_.TextMatrix(1, kColY)).empty()) {
            points_.SetRow(1);  // the placeholder row of a model without points
        } else {
            points_.SetRow(points_.Rows() - 1);
            Module1::InsertGridRow(points_);
        }
        intRow = points_.Row();
        points_.SetRowHeight(intRow, intShow == 1 ? kRowHeight : 0);
    }
    const int r = intRow;
    points_.SetTextMatrix(r, kColX, GridText::FormatIfNumber(strCoordX, GridText::kCoordPattern));
    points_.SetTextMatrix(r, kColY, GridText::FormatIfNumber(strCoordY, GridText::kCoordPattern));
    points_.SetTextMatrix(r, kColZ, GridText::FormatIfNumber(strCoordZ, GridText::kCoordPattern));
    points_.SetTextMatrix(r, kColLetter, strPointLetter);
    points_.SetTextMatrix(r, kColName, strPointName);
    if (intRelationship != kKeepCell) points_.SetTextMatrix(r, kColRelation, IntText(intRelationship));
    // Point# is computed from body and sub-point, so the three cells change together or not at
    // all; keeping either argument leaves all three as they were.
    if (intBodyNumber != kKeepCell && intSubNumber != kKeepCell) {
        points_.SetTextMatrix(r, kColBody, IntText(intBodyNumber));
        points_.SetTextMatrix(r, kColSub, IntText(intSubNumber));
        points_.SetTextMatrix(r, kColNumber, IntText(modPoints::PointNumberOf(intBodyNumber, intSubNumber)));
    }
    if (intShow != kKeepCell) points_.SetTextMatrix(r, kColShow, IntText(intShow));
    if (intControlPoint != kKeepCell) points_.SetTextMatrix(r, kColControl, IntText(intControlPoint));
    if (intRelative != kKeepCell) points_.SetTextMatrix(r, kColRelative, intRelative != 0 ? "X" : "");
}

// Returns the first row from intStartRow down whose Control Point is strPointNum and whose
// relationship number is at most 4, or 0, the heading row, when there is none. Given an empty
// strPointNum, it takes the number from row intStartRow, hands it back to the caller and searches
// from row 1. A start of -99 also means row 1.
int PointGrid::FindSymRow(std::string& strPointNum, int intStartRow) const {
    try {
        int start = intStartRow == -99 ? 1 : intStartRow;
        if (strPointNum.empty()) {
            strPointNum = points_.TextMatrix(intStartRow, kColNumber);
            start = 1;
            // A row without a Point# has no partners (an empty Control Point is no reference).
            if (strPointNum.empty()) return 0;
        }
        for (int r = start < 1 ? 1 : start; r < points_.Rows(); ++r)
            if (points_.TextMatrix(r, kColControl) == strPointNum &&
                Lenient(points_.TextMatrix(r, kColRelation), "FindSymRow", 104) <= 4)
                return r;
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "FindSymRow", 100);
    }
    return 0;
}

// Runs from the bottom up because each deletion moves the rows below it; going down, the flags in
// remove would no longer match their rows.
void PointGrid::deleteRows(const std::vector<bool>& remove) {
    std::string none;
    for (int r = static_cast<int>(remove.size()) - 1; r >= 1; --r) {
        if (!remove[static_cast<size_t>(r)]) continue;
        points_.SetRow(r);
        Module1::DeleteGridRow(points_, kColName, none, 0, false);
    }
}

// Flags row c and every row that depends on it, directly or through other dependents. An invalid
// row gives no flags, and a row without a Point# goes alone.
std::vector<bool> PointGrid::rowsGoingWith(int c) const {
    std::vector<bool> remove(static_cast<size_t>(points_.Rows()), false);
    if (c < 1 || c >= points_.Rows()) return remove;
    remove[static_cast<size_t>(c)] = true;
    const std::string p = points_.TextMatrix(c, kColNumber);
    if (p.empty()) return remove;
    // Every row of the grid is examined, above the point too; a dependent's own dependents (its
    // mirror twin) go with it.
    std::set<std::string> gone{p};
    // Repeats until a pass adds nothing, since a dependent may stand above the point it hangs on.
    // If 12 is deleted, 15 has control 12 and a higher row has control 15, the first pass flags 15
    // and the second the higher row. Each further pass needs a newly flagged row, so even points
    // that refer to one another end the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 1; i < points_.Rows(); ++i) {
            if (remove[static_cast<size_t>(i)] || gone.count(points_.TextMatrix(i, kColControl)) == 0) continue;
            remove[static_cast<size_t>(i)] = true;
            grew = true;
            const std::string own = points_.TextMatrix(i, kColNumber);
            // An empty number must stay out of the set: independent points have an empty Control
            // Point and would all match it.
            if (!own.empty()) gone.insert(own);
        }
    }
    return remove;
}

// Deletes the current row with its dependents, and the hidden-grid relationships of those
// dependents. The relationship of the current row itself is not touched here; DeleteRelative takes
// it by number.
void PointGrid::DeletePoint() {
    try {
        const int c = points_.Row();
        if (c < 1 || c >= points_.Rows()) return;
        const std::vector<bool> remove = rowsGoingWith(c);
        // Relationships go first, while the rows still hold their numbers. An unreadable number is
        // reported for its own row only, and that row is still deleted.
        for (int i = 1; i < points_.Rows(); ++i) {
            if (i == c || !remove[static_cast<size_t>(i)]) continue;
            try {
                if (GridText::StrictInt(points_.TextMatrix(i, kColRelation)) > 4)
                    DeleteRelative(GridText::LenientInt(points_.TextMatrix(i, kColRelation)));
            } catch (const KvError& e) {
                ReportError(e.what(), kObject, "DeletePoint", 106);
            }
        }
        deleteRows(remove);
        // Stays at the same position, now the next remaining row, or moves to the last row when
        // the deletion reached the end. With only the headings left, no row is selected.
        if (points_.Rows() > 1) points_.SetRow(c < points_.Rows() ? c : points_.Rows() - 1);
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "DeletePoint", 100);
    }
}

// Collects the Point# of everything DeletePoint would take with this row, then names each element
// that uses at least one of them, once each. It must be called before the deletion, as it reads
// the rows that will go.
std::vector<std::string> PointGrid::GraphicsUsingRow(int row) const {
    std::vector<int> numbers;
    const std::vector<bool> remove = rowsGoingWith(row);
    for (int i = 1; i < points_.Rows(); ++i)
        if (remove[static_cast<size_t>(i)] && !points_.TextMatrix(i, kColNumber).empty())
            numbers.push_back(Lenient(points_.TextMatrix(i, kColNumber), "GraphicsUsingRow", 100));
    std::vector<std::string> names;
    for (const GraphicRecord& g : Graphics) {
        // A twin goes with its element; the graphics window lists the element only.
        if (g.Name.size() >= 5 && g.Name.compare(g.Name.size() - 5, 5, "(SYM)") == 0) continue;
        for (int n : numbers)
            if (modMCS::GraphicUsesPoint(g, n)) {
                names.push_back(g.Name);
                break;
            }
    }
    return names;
}

// Names add up over several deletions; a repeated name does no harm, because Apply only asks
// whether an element's name is among them.
void PointGrid::RemoveGraphicsWithPoints(const std::vector<std::string>& names) {
    graphicsGoing_.insert(graphicsGoing_.end(), names.begin(), names.end());
}

// Expects at least one name. Names A, B and C become "A, B and C", two names "A and B", and the
// verbs follow the count.
std::string PointGrid::GraphicsQuestion(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return std::string(names.size() == 1 ? "The graphic element " : "The graphic elements ") + list +
           (names.size() == 1 ? " is" : " are") + " drawn with it or with a point that goes with it, and " +
           (names.size() == 1 ? "is" : "are") + " deleted with it.";
}

bool PointGrid::AskDeletePoint() {
    try {
        const int c = points_.Row();
        if (c < 1 || c >= points_.Rows()) return false;
        const std::vector<std::string> drawn = GraphicsUsingRow(c);
        std::string question = "Are you sure you want to delete - " + points_.TextMatrix(c, kColName);
        if (!drawn.empty()) question += "\r\n" + GraphicsQuestion(drawn);
        if (MsgBox(question, MsgButtons::YesNo) != MsgResult::Yes) return false;
        // Only noted here; the elements leave the model in Apply, so closing the editor without
        // applying keeps them.
        RemoveGraphicsWithPoints(drawn);
        DeletePoint();
        changeFlag_ = true;  // a deletion is an edit like any other: Apply writes it, closing asks
        return true;
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "cmdDeletePoint_Click", 100);
        return false;
    }
}

// A non-zero intRow chooses the row directly; otherwise the first row carrying relationship
// intRelation is deleted. When no row matches, nothing happens.
void PointGrid::DeletePointRow(int intRow, int intRelation) {
    try {
        if (intRow != 0) {
            points_.SetRow(intRow);
            DeletePoint();
            return;
        }
        for (int r = 1; r < points_.Rows(); ++r)
            if (Lenient(points_.TextMatrix(r, kColRelation), "DeletePointRow", 104) == intRelation) {
                points_.SetRow(r);
                DeletePoint();
                return;
            }
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "DeletePointRow", 100);
    }
}

void PointGrid::DeleteRelative(int intRelationship) {
    try {
        for (int r = 0; r < relations_.Rows(); ++r)
            if (Lenient(relations_.TextMatrix(r, 0), "DeleteRelative", 104) == intRelationship) {
                relations_.SetRow(r);
                std::string none;
                Module1::DeleteGridRow(relations_, 0, none, 0, false);
                return;
            }
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "DeleteRelative", 100);
    }
}

// Puts an X in the Relative column of a shown point when a row from its own downwards names it as
// control point with a relationship number above 3.
void PointGrid::MarkRelativePoints() {
    try {
        for (int i = 1; i < points_.Rows(); ++i) {
            if (!Shown(i)) continue;
            const int n = Lenient(points_.TextMatrix(i, kColNumber), "MarkRelativePoints", 102);
            for (int j = i; j < points_.Rows(); ++j)
                if (Lenient(points_.TextMatrix(j, kColControl), "MarkRelativePoints", 104) == n &&
                    Lenient(points_.TextMatrix(j, kColRelation), "MarkRelativePoints", 106) > 3) {
                    points_.SetTextMatrix(i, kColRelative, "X");
                    break;
                }
        }
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "MarkRelativePoints", 100);
    }
}

int PointGrid::RelationNumber(int intRow) const { return Lenient(Cell(intRow, kColRelation), "RelationNumber", 100); }
int PointGrid::BodyNumber(int intRow) const { return Lenient(Cell(intRow, kColBody), "BodyNumber", 100); }
int PointGrid::PointNumber(int intRow) const { return Lenient(Cell(intRow, kColNumber), "PointNumber", 100); }
int PointGrid::SubPointNumber(int intRow) const { return Lenient(Cell(intRow, kColSub), "SubPointNumber", 100); }
int PointGrid::ShowPoint(int intRow) const { return Strict(Cell(intRow, kColShow), "ShowPoint", 100); }
int PointGrid::ControlPoint(int intRow) const { return Strict(Cell(intRow, kColControl), "ControlPoint", 100); }

bool PointGrid::IsEqualControlPoint(int number) const { return EqualControlPointRow(number) > 0; }

// Looks for a row controlled by this point with relationship number exactly 1. Returns 0 when the
// grid has only headings and -1 when no row matches, so callers must test for a value above 0, as
// IsEqualControlPoint does.
int PointGrid::EqualControlPointRow(int number) const {
    if (points_.Rows() <= 1) return 0;
    for (int r = 1; r < points_.Rows(); ++r)
        if (Lenient(Cell(r, kColControl), "EqualControlPointRow", 100) == number &&
            Lenient(Cell(r, kColRelation), "EqualControlPointRow", 100) == 1)
            return r;
    return -1;
}

// Returns false when a coordinate is refused or relative points form a loop; in both cases the
// grids keep the user's edits for correction. Missing bodies and control points bring up messages
// but do not stop it.
bool PointGrid::Apply() {
    const int rows = points_.Rows();

    // A coordinate that is no number would be stored as 0: refuse before anything is rebuilt.
    for (int r = 1; r < rows; ++r) {
        if (Cell(r, kColName).empty()) continue;
        for (int k = 1; k <= 3; ++k) {
            double v = 0;
            const std::string text = Cell(r, kColX + k - 1);
            if (!GridText::ReadNumber(text, v)) {
                MsgBox("The " + AxisLabels[static_cast<size_t>(k)] + " coordinate of point " + Cell(r, kColName) +
                           " is not a number: \"" + text + "\".\r\nNothing has been applied.",
                       MsgButtons::OK, MsgIcon::Exclamation);
                return false;
            }
        }
    }

    // Reference checks: they only inform.
    auto bodyCheck = [&](int r) {
        if (Module1::BodyIndex(Lenient(Cell(r, kColBody), "cmdApply_Click", 102)) == 0)
            MsgBox("WARNING!  Part # " + Cell(r, kColBody) + " referenced by Point " + Cell(r, kColName) +
                   " does not exist.");
    };
    for (int i = 1; i < rows; ++i) {
        bodyCheck(i);
        const std::string control = Cell(i, kColControl);
        if (control.empty()) continue;
        bool found = false;
        for (int j = 1; j < rows && !found; ++j) {
            bodyCheck(j);
            found = Cell(j, kColNumber) == control;
        }
        if (!found) MsgBox("Control Point " + control + " missing for Point " + Cell(i, kColName));
    }

    // Points from the named rows, in grid order. The tables as they were come back when the
    // rows are refused below.
    const Table<PointRecord> pointsBefore = Points;
    const Table<RelationshipRecord> relationshipsBefore = Relationships;
    Points.Reset();
    for (int r = 1; r < rows; ++r) {
        // Rows without a name, the placeholder among them, never reach the table; the coordinate
        // check above skips the same rows.
        if (Cell(r, kColName).empty()) continue;
        PointRecord p;
        p.Name = Cell(r, kColName);
        p.Letter = Cell(r, kColLetter);
        for (int k = 1; k <= 3; ++k) p.Coord(k) = GridText::StrictNumber(Cell(r, kColX + k - 1));
        p.PointNumber = static_cast<int16_t>(Lenient(Cell(r, kColNumber), "cmdApply_Click", 106));
        p.RelativePoint = static_cast<int16_t>(Lenient(Cell(r, kColControl), "cmdApply_Click", 106));
        p.RelativeType = static_cast<int16_t>(Lenient(Cell(r, kColRelation), "cmdApply_Click", 106));
        p.Show = static_cast<int16_t>(Strict(Cell(r, kColShow), "cmdApply_Click", 108));
        Points.Append(p);
    }

    // Relationships from every row of the hidden grid.
    Relationships.Reset();
    for (int r = 0; r < relations_.Rows(); ++r) {
        RelationshipRecord rel;
        rel.Number = static_cast<int16_t>(Strict(relations_.TextMatrix(r, 0), "cmdApply_Click", 110));
        rel.Name = relations_.TextMatrix(r, 1);
        for (int k = 1; k <= 3; ++k)
            for (int c = 1; c <= 4; ++c)
                rel.At(k, c) = LenientSingle(relations_.TextMatrix(r, 4 * k - 2 + c - 1), "cmdApply_Click", 110);
        Relationships.Append(rel);
    }

    try {
        // Runs before the loop check so that derived points are examined too. A KvError from it is
        // reported, and applying goes on with the points made so far.
        modPoints::CreateDerivedPoints();
    } catch (const KvError& e) {
        ReportError(e.what(), kObject, "cmdApply_Click", 112);
    }
    // Relative points that place one another (the derived points included: a point named
    // SPINDLE REFERENCE is placed from the wheel centre) would move at every recomputation.
    if (const std::vector<int> loop = Module1::RelativeLoop(Points); !loop.empty()) {
        const std::string text = Module1::RelativeLoopText(Points, loop);
        Points = pointsBefore;
        Relationships = relationshipsBefore;
        MsgBox(text + "\r\nNothing has been applied.", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    Module1::Cleanoffs();

    // The graphic elements the user agreed to delete with their points, twins with them, once
    // a point they are drawn with is gone.
    for (int g = Graphics.Count(); g >= 1; --g) {
        const GraphicRecord& rec = Graphics[g];
        const std::string name = modMCS::UpperCase(rec.Name);
        const bool agreed = std::any_of(graphicsGoing_.begin(), graphicsGoing_.end(), [&](const std::string& n) {
            const std::string key = modMCS::UpperCase(n);
            return name == key || name == key + "(SYM)";
        });
        // A point number of 0 means no point and is never lost. The lookup uses the rebuilt Points
        // table, so an agreed element stays when its points exist after all, for instance when a
        // point with the same number was added again.
        const auto lost = [](int number) { return number != 0 && modPoints::FindPointIndex(number) < 1; };
        if (agreed && (lost(rec.Point1) || lost(rec.Point2) ||
                       (modMCS::GraphicTakesOrientationPoint(rec.GraphicType) && lost(static_cast<int>(rec.Param3)))))
            modCreateDelete::DeleteGraphicsStatement(g);
    }

    ModelChanged = true;
    ModelSolved = false;
    // The grids show what the tables now hold, generated points included, so the next Apply
    // keeps them instead of creating them again under new numbers.
    Load();
    return true;
}
