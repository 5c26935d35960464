/*
 * Turns the rows of the sub-frame window into model records and reads them back. Load collects
 * rows from the point and component tables; Generate refuses bad cells before anything is written,
 * then writes points, components with their assemblies, and graphics. That order is needed because
 * each step looks up records the earlier ones wrote. Records are found by names built from the row
 * number plus suffixes, so running it again updates them in place. The shared SubFrameGrounded
 * flag also decides here whether the sub-frame is drawn.
 */
#include "editors/vehicle/SubFrame.h"

#include <algorithm>
#include <cmath>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ProgramState.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "util/BoxEntry.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

namespace SubFrame {

namespace {

// Suffixes that lead from a bushing name to its mirrored twin and its ground-side point. Both can
// be appended, ground first, as in "SubFrame Bushing 2(GND)(SYM)".
const std::string kSym = "(SYM)", kGnd = "(GND)";
// Show value 4 is what Load and SortSubframeBushings filter points on, so twins, ground points and
// centre points are created with Show 0 to keep them from being taken for bushings.
constexpr int kShowSubFrame = 4, kRelationshipEqual = 1, kWeldJoint = 16;
constexpr int kSphere = 6, kCylinder = 3, kRubber = 19, kPlastic = 16;

std::string BushingName(int i) { return "SubFrame Bushing " + std::to_string(i); }
std::string CenterName(int i) { return "SubFrame Center " + std::to_string(i); }
int PointIndex(const std::string& name) { return modPoints::FindPointIndex(name); }
// Gives the point's Number, which assemblies and graphics refer to, not its position in Points; -1
// when no point has the name.
int PointNo(const std::string& name) {
    const int i = PointIndex(name);
    return i > 0 ? Points[i].PointNumber : -1;
}
// Without a body named SUBFRAME the result is -1, the same value that CreateSubframePoints passes
// to number its ground points.
int SubFrameBody() {
    const int b = modMCS::BodyNumberByName("SUBFRAME");
    return b == modMCS::kNoBody ? -1 : b;
}
bool Ticked(const Entries& e, int i) {
    // A removed row's box may stay ticked; its items are gone, so it counts as unticked.
    return i >= 1 && i <= static_cast<int>(e.Locations.size()) && e.Symmetric[static_cast<size_t>(i - 1)];
}
bool AnyTicked(const Entries& e) {
    for (int i = 1; i <= kMaxBushings; ++i)
        if (Ticked(e, i)) return true;
    return false;
}

// Does nothing when the point does not exist, so callers can clean up without looking first.
void DeletePoint(const std::string& name) {
    if (const int i = PointIndex(name); i > 0) modCreateDelete::DeletePointStatement(i);
}
// Changes only the coordinates; the final argument selects the existing record, so callers first
// make sure that the point exists.
void MovePoint(const std::string& name, double x, double y, double z) {
    modCreateDelete::CreatePointStatement(kKeepText, kKeep, x, y, z, kKeep, kKeep, kKeepText, kKeep, PointIndex(name));
}
void NewPoint(const std::string& name, int number, double x, double y, double z, int relativePoint, int relativeType,
              const std::string& letter, int show) {
    modCreateDelete::CreatePointStatement(name, number, x, y, z, relativePoint, relativeType, letter, show, kKeep);
}
void DeleteAssembly(const std::string& name) {
    if (const int a = modMCS::FindAssembly(name); a > 0) modCreateDelete::DeleteAssmStatement(a);
}
void DeleteGraphic(const std::string& name) {
    if (const int g = modMCS::FindGraphic(name); g > 0) modCreateDelete::DeleteGraphicsStatement(g);
}
// Keeps one element per name: an existing one is rewritten at its position, otherwise a new one is
// made.
void PutGraphic(const std::string& name, int p1, int p2, float size1, float size2, int type, int color) {
    const int g = modMCS::FindGraphic(name);
    modCreateDelete::CreateGraphicsStatement(p1, p2, size1, size2, 0, type, color, 1.0f, name, g > 0 ? g : kKeep);
}

// Cells are checked before any step runs, so a cell read here holds a number or is empty.
double Cell(const std::string& text) { return ReadBoxNumber(text, "", BoxField::Double).value; }

// The twin of the point at position i when it is the very next record.
int FollowingTwin(int i) {
    // Position 0 is an empty slot and the last record has no successor; both give 0, which callers
    // read as "no twin".
    if (i < 1 || i >= Points.Count()) return 0;
    return modMCS::UpperCase(Points[i + 1].Name) == modMCS::UpperCase(Points[i].Name + kSym) ? i + 1 : 0;
}

}  // namespace

// Location and rate rows are gathered separately, each in table order and each up to kMaxBushings,
// so their counts can differ.
Entries Load() {
    Entries e;
    for (int i = 1; i <= Points.Count(); ++i) {
        const PointRecord& p = Points[i];
        if (p.Show != kShowSubFrame || p.RelativeType != 0) continue;
        if (static_cast<int>(e.Locations.size()) >= kMaxBushings) break;
        e.Locations.push_back({ShortestDouble(p.X), ShortestDouble(p.Y), ShortestDouble(p.Z)});
        e.Symmetric[e.Locations.size() - 1] = modPoints::FindPointNumber(modMCS::UpperCase(p.Name) + kSym, "-9999") > 0;
    }
    // Remembered so that Generate can clean up after removed rows: with 5 loaded and 3 left, it
    // deletes the bushing records of rows 4 and 5.
    e.LoadedBushingCount = static_cast<int>(e.Locations.size());
    for (const ComponentRecord& c : Components) {
        if (c.Show != kShowSubFrame || static_cast<int>(e.RateRows.size()) >= kMaxBushings) continue;
        Rates r;
        for (int k = 1; k <= 6; ++k) r[static_cast<size_t>(k - 1)] = ShortestDouble(c.Param(k));
        e.RateRows.push_back(r);
    }
    return e;
}

// The typed rates stay untouched; only the separate multiplier switches between 10000 and 1, so
// ungrounding loses nothing.
void SetGrounded(bool grounded) {
    SubFrameGrounded = grounded;
    SubFrameBushingScale = grounded ? kGroundedScale : 1.0;
}

bool OpensGrounded() { return !modMCS::SubFrameState() || SubFrameGrounded; }

std::string CheckEntries(const Entries& e) {
    static const char* const columns[6] = {"T", "B", "H", "TT", "BB", "HH"};
    // A location is stored as a Single and an empty cell is 0; a rate is a Double and must be
    // there.
    for (size_t r = 0; r < e.Locations.size(); ++r)
        for (size_t c = 0; c < 3; ++c)
            if (const BoxNumber n = ReadBoxNumber(e.Locations[r][c], "Location, " + GridCellName(static_cast<long>(r) + 1, columns[c]),
                                                  BoxField::Single);
                !n.ok)
                return n.message + " Nothing was generated.";
    for (size_t r = 0; r < e.RateRows.size(); ++r)
        for (size_t c = 0; c < 6; ++c) {
            const std::string cell = "Bushing Rate, " + GridCellName(static_cast<long>(r) + 1, columns[c]);
            const BoxNumber n = ReadBoxNumber(e.RateRows[r][c], cell, BoxField::Double, EmptyBox::Required);
            // A rate can pass this test and still be refused below: 1E+305 is a valid Double, but
            // 10000 times that overflows to infinity.
            if (!n.ok) return n.message + " Nothing was generated.";
            // Grounding, now or later, makes the run take the rates that many times over.
            if (!std::isfinite(n.value * kGroundedScale))
                return EntryRefusal(modMCS::TrimBlanks(e.RateRows[r][c]), cell,
                                    "is beyond what a grounded sub-frame can take: grounding makes its bushings " +
                                        FormatNumber(kGroundedScale, "0") +
                                        " times as stiff, beyond the range of a Double (1.797693E+308). Nothing was "
                                        "generated.");
        }
    return "";
}

// Each row owns a bushing point and a ground point, plus a twin of each and a pair of centre
// points while it is Symmetric. Existing points are moved rather than recreated, so they keep
// their numbers and whatever refers to those stays connected.
void CreateSubframePoints(const Entries& e) {
    const int n = static_cast<int>(e.Locations.size());
    const int body = SubFrameBody();
    for (int i = 1; i <= n; ++i) {
        const Location& l = e.Locations[static_cast<size_t>(i - 1)];
        const double x = Cell(l[0]), y = Cell(l[1]), z = Cell(l[2]);
        const std::string b = BushingName(i), g = b + kGnd, c = CenterName(i), letter = "S" + std::to_string(i);
        const bool sym = Ticked(e, i);
        if (PointIndex(b) < 0) NewPoint(b, modPoints::NewPointNumber(body), x, y, z, 0, 0, letter, kShowSubFrame);
        else MovePoint(b, x, y, z);
        // Read only after the bushing point is written, so that it also holds for a new one; the
        // twins and the ground point store it as the point they relate to.
        const int bn = PointNo(b);
        // The twin of a point (numbered from it), mirroring the bushing point, while the row is
        // Symmetric.
        auto twin = [&](const std::string& of) {
            if (!sym) DeletePoint(of + kSym);
            else if (PointIndex(of + kSym) > 0) MovePoint(of + kSym, x, y, z);
            else NewPoint(of + kSym, modPoints::SymmetricNumber(PointNo(of)), x, y, z, bn, SymmetryRelationship, letter, 0);
        };
        twin(b);
        // The ground point lies exactly on the bushing point, so the bushing assembly later joins
        // two coincident points.
        if (PointIndex(g) < 0) NewPoint(g, modPoints::NewPointNumber(-1), x, y, z, bn, kRelationshipEqual, letter, 0);
        else MovePoint(g, x, y, z);
        twin(g);
        const std::string centreLetter = "C" + std::to_string(i);
        if (sym && PointIndex(c) < 0) {
            const int cn = modPoints::NewPointNumber(body);
            // Both centre points take the bushing's X and Z with Y at 0, and both are independent
            // (relative point 0, type 0), so neither is derived from the other.
            NewPoint(c, cn, x, 0.0, z, 0, 0, centreLetter, 0);
            NewPoint(c + kSym, modPoints::SymmetricNumber(cn), x, 0.0, z, 0, 0, centreLetter, 0);
        } else if (sym) {
            MovePoint(c, x, 0.0, z);
            if (PointIndex(c + kSym) > 0) MovePoint(c + kSym, x, 0.0, z);
        } else {
            DeletePoint(c);
            DeletePoint(c + kSym);
        }
    }
    for (int i = n + 1; i <= e.LoadedBushingCount; ++i) {
        const std::string b = BushingName(i);
        for (const std::string& name : {b, b + kSym, b + kGnd, b + kGnd + kSym}) DeletePoint(name);
    }
}

// Needs the points of CreateSubframePoints, whose numbers it looks up by name. Components come
// before assemblies because an assembly stores its component's Number.
void CreateSubframeComponents(const Entries& e) {
    const int m = static_cast<int>(e.RateRows.size());
    for (int j = 1; j <= m; ++j) {
        const Rates& r = e.RateRows[static_cast<size_t>(j - 1)];
        double p[6];
        // The rates are stored as typed even when the sub-frame is grounded; the factor is kept
        // apart in SubFrameBushingScale.
        for (int k = 0; k < 6; ++k) p[k] = Cell(r[static_cast<size_t>(k)]);
        const std::string name = BushingName(j);
        const int c = modMCS::FindComponent(name);
        if (c < 0) modCreateDelete::CreateCompStatement(name, p[0], p[1], p[2], p[3], p[4], p[5], kKeep, kCompBushing, kShowSubFrame, kKeep);
        else modCreateDelete::CreateCompStatement(kKeepText, p[0], p[1], p[2], p[3], p[4], p[5], kKeep, kCompBushing, kKeep, c);
    }
    for (int j = m + 1; j <= e.LoadedBushingCount; ++j)
        if (const int c = modMCS::FindComponent(BushingName(j)); c > 0) modCreateDelete::DeleteCompStatement(c);

    // One weld component serves the whole sub-frame: it is made when the first row becomes
    // Symmetric and deleted once no row is.
    const int weld = modMCS::FindComponent(std::string("Center Weld"));
    if (AnyTicked(e) && weld < 0)
        modCreateDelete::CreateCompStatement("Center Weld", 100, 100, 100, 100, 100, 100, kKeep, kWeldJoint, 0, kKeep);
    else if (!AnyTicked(e) && weld > 0)
        modCreateDelete::DeleteCompStatement(weld);

    for (int j = 1; j <= m; ++j) {
        const std::string name = BushingName(j);
        const int comp = modMCS::FindComponent(name), bp = PointNo(name), gp = PointNo(name + kGnd);
        if (comp < 0 || bp == -1 || gp == -1) continue;  // a rates row without its location row
        // FindComponent gives a table position, whereas the assembly needs the Number stored
        // there.
        const int number = Components[comp].Number;
        if (const int a = modMCS::FindAssembly(name); a < 0)
            modCreateDelete::CreateAssmStatement(name, number, bp, gp, 0, 0, kShowSubFrame, "", kKeep);
        else
            modCreateDelete::CreateAssmStatement(kKeepText, kKeep, bp, gp, 0, 0, kShowSubFrame, "", a);
        const std::string twin = name + kSym;
        const int tp = PointNo(name + kSym), tg = PointNo(name + kGnd + kSym);
        const int t = modMCS::FindAssembly(twin);
        // The twin assembly uses the same component number as its original, so both sides share
        // one set of rates.
        if (Ticked(e, j) && tp != -1 && tg != -1) {
            if (t < 0) modCreateDelete::CreateAssmStatement(twin, number, tp, tg, 0, 0, 0, "", kKeep);
            else modCreateDelete::CreateAssmStatement(kKeepText, kKeep, tp, tg, 0, 0, 0, "", t);
        } else if (!Ticked(e, j) && t > 0) {
            modCreateDelete::DeleteAssmStatement(t);
        }
    }
    for (int j = m + 1; j <= e.LoadedBushingCount; ++j) {
        DeleteAssembly(BushingName(j));
        DeleteAssembly(BushingName(j) + kSym);
    }

    // Leaves at most one centre assembly, on the first Symmetric row that can have it. With rows 2
    // and 4 ticked, row 2 keeps or gets it and the one of row 4 is deleted. The loop covers all
    // six names, so removed rows are handled too.
    bool placed = false;
    for (int j = 1; j <= kMaxBushings; ++j) {
        const std::string name = CenterName(j);
        const int a = modMCS::FindAssembly(name);
        if (!Ticked(e, j) || placed) {
            if (a > 0) modCreateDelete::DeleteAssmStatement(a);
            continue;
        }
        const int w = modMCS::FindComponent(std::string("Center Weld"));
        const int c = PointNo(name), ct = PointNo(name + kSym);
        if (a < 0 && w > 0 && c != -1 && ct != -1)
            modCreateDelete::CreateAssmStatement(name, Components[w].Number, c, ct, 0, 0, 0, "", kKeep);
        // Looked up again rather than assumed: if the weld or a centre point was absent, nothing
        // was created and the next Symmetric row gets its turn.
        placed = modMCS::FindAssembly(name) > 0;
    }
}

std::array<int, kMaxBushings> SortSubframeBushings() {
    const int f = modMCS::LongitudinalAxis(false);
    std::vector<int> bushings;
    for (int i = 1; i <= Points.Count(); ++i)
        if (Points[i].Show == kShowSubFrame) bushings.push_back(i);
    // Without a valid fore-aft axis every key is 0, and the stable sort then leaves the points in
    // table order.
    auto key = [f](int i) { return f >= 1 && f <= 3 ? Points[i].Coord(f) : 0.0; };
    // Coordinates 100, 900 and 900 at positions 3, 7 and 9 give the slots 7, 9, 3, 0, 0, 0.
    // Positions count from 1, so 0 is free to mean empty.
    std::stable_sort(bushings.begin(), bushings.end(), [&](int a, int b) { return key(a) > key(b); });
    std::array<int, kMaxBushings> slots{};
    for (size_t k = 0; k < slots.size() && k < bushings.size(); ++k) slots[k] = bushings[k];
    return slots;
}

void CreateSubframeGraphics(const Entries& e) {
    const std::array<int, kMaxBushings> slots = SortSubframeBushings();
    // Grounding sets r to 0, which turns the loops below from drawing into deleting: spheres,
    // cross members and rails all go.
    const int r = SubFrameGrounded ? 0 : static_cast<int>(e.RateRows.size());
    for (int j = 1; j <= r; ++j) {
        const std::string name = BushingName(j);
        const int bp = PointNo(name);
        if (bp == -1) continue;
        PutGraphic(name, bp, 0, 50, 0, kSphere, kRubber);
        if (Ticked(e, j) && PointNo(name + kSym) != -1) PutGraphic(name + kSym, PointNo(name + kSym), 0, 50, 0, kSphere, kRubber);
        else if (!Ticked(e, j)) DeleteGraphic(name + kSym);
    }
    auto slot = [&](int k) { return k >= 1 && k <= kMaxBushings ? slots[static_cast<size_t>(k - 1)] : 0; };
    for (int k = 1; k <= kMaxBushings; ++k) {
        const std::string name = "SubFrame Cross Member " + std::to_string(k);
        if (slot(k) == 0 || r == 0) {
            DeleteGraphic(name);
            continue;
        }
        // When the twin is not the next record the element is left alone here; if its twin point
        // has been deleted, the last loop removes it.
        if (const int t = FollowingTwin(slot(k)); t > 0)
            PutGraphic(name, Points[slot(k)].PointNumber, Points[t].PointNumber, 30, 30, kCylinder, kPlastic);
    }
    const int lateral = LateralAxisIndex;
    // A positive lateral coordinate counts as the right side. Without a valid lateral axis no
    // point does, so no right rail is drawn.
    auto right = [&](int i) { return lateral >= 1 && lateral <= 3 && Points[i].Coord(lateral) > 0; };
    for (int k = 1; k <= kMaxBushings - 1; ++k) {
        const std::string rh = "SubFrame Rail (RH)" + std::to_string(k), lh = "SubFrame Rail (LH)" + std::to_string(k);
        if (slot(k + 1) == 0 || r == 0) {
            DeleteGraphic(rh);
            DeleteGraphic(lh);
            continue;
        }
        if (right(slot(k))) {
            int partner = 0;
            // Finds the nearest later slot on the right and skips the others: with slots right,
            // left, right, rail 1 runs from slot 1 to slot 3.
            for (int q = k + 1; q <= kMaxBushings && slot(q) != 0 && partner == 0; ++q)
                if (right(slot(q))) partner = slot(q);
            if (partner > 0) PutGraphic(rh, Points[slot(k)].PointNumber, Points[partner].PointNumber, 30, 30, kCylinder, kPlastic);
            else DeleteGraphic(rh);
        }
        if (const int t = FollowingTwin(slot(k)); t > 0) {
            int partner = 0;
            // The left rail joins twins in the same way, passing over slots without one.
            for (int q = k + 1; q <= kMaxBushings && slot(q) != 0 && partner == 0; ++q) partner = FollowingTwin(slot(q));
            if (partner > 0) PutGraphic(lh, Points[t].PointNumber, Points[partner].PointNumber, 30, 30, kCylinder, kPlastic);
            else DeleteGraphic(lh);
        }
    }
    // Covers whatever was not drawn above: with 5 rows loaded and 3 rate rows left, bushings 4 and
    // 5, or 1 to 5 when grounded.
    for (int j = r + 1; j <= std::max(e.LoadedBushingCount, static_cast<int>(e.RateRows.size())); ++j) {
        DeleteGraphic(BushingName(j));
        DeleteGraphic(BushingName(j) + kSym);
    }
    // A drawing element of the sub-frame whose point this OK removed goes too.
    for (int g = Graphics.Count(); g >= 1; --g) {
        // The walk goes from the last record down, so deleting one does not disturb the positions
        // still to be visited.
        const GraphicRecord& rec = Graphics[g];
        if (rec.Name.rfind("SubFrame ", 0) != 0) continue;
        // Point number 0 means that the end is not used, as with the second point of a sphere, and
        // does not count as lost.
        const bool lost = (rec.Point1 != 0 && modPoints::FindPointIndex(static_cast<int>(rec.Point1)) < 0) ||
                          (rec.Point2 != 0 && modPoints::FindPointIndex(static_cast<int>(rec.Point2)) < 0);
        if (lost) modCreateDelete::DeleteGraphicsStatement(g);
    }
}

bool Generate(const Entries& e) {
    if (const std::string why = CheckEntries(e); !why.empty()) {
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation, "Sub-Frame");
        return false;
    }
    CreateSubframePoints(e);
    CreateSubframeComponents(e);
    CreateSubframeGraphics(e);
    // The twins are written at their bushing's place; mirror them now, so that the points
    // window, a drawing and the next Save see them where they belong.
    Module1::Cleanoffs();
    ModelChanged = true;
    return true;
}

}  // namespace SubFrame
