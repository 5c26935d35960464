/*
 * Moves a point's data between the point grid and the entries of a dialog. LoadEntry gathers a row
 * with its twin and relative points, ValidateEntries collects what is wrong with the entries, and
 * WriteEntry puts them back with the rows that depend on the point: mirror, twin on a second body,
 * that twin's mirror and relative points. WriteEntry first checks, then takes numbers, then
 * writes, so a refusal changes neither grid nor number tables. Dependent rows are tied to the
 * point by its number in their control cell and by a relationship number, which is how a later
 * edit finds them.
 */
#include "editors/geometry/PointEntry.h"

#include <utility>

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "util/BoxEntry.h"
#include "util/GridText.h"
#include "editors/geometry/PointGrid.h"
#include "util/NumberFormat.h"

namespace {

using modMCS::TrimBlanks;
using modMCS::UpperCase;
constexpr int kRackBody = 81;
const std::string kSym = "(SYM)";
const std::string kGnd = "(GND)";

bool Blank(const std::string& s) { return TrimBlanks(s).empty(); }

// The caption of coordinate k (1..3) as the dialog's labels show it.
std::string AxisCaption(int k) {
    const std::string& label = AxisLabels[static_cast<size_t>(k)];
    // An empty label falls back on the plain letter, so k = 2 gives "Y".
    return label.empty() ? std::string(1, "XYZ"[k - 1]) : label;
}

// The numbers one OK takes. They are given back unless the OK gets as far as writing, so a
// refused OK leaves the number tables as it found them.
class Reservation {
public:
    Reservation() = default;
    // A copy would give the same numbers back a second time from its own destructor.
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    // Covers an early return of WriteEntry, also when an allocation threw halfway: the lists hold
    // just the numbers obtained up to then.
    ~Reservation() {
        if (kept_) return;
        for (auto [body, sub] : subs_) UsedSubPointNumbers[body][sub] = 0;
        for (int n : relationships_) UsedRelationshipNumbers[n] = 0;
    }
    int SubPoint(int body) {
        const int s = modPoints::NextSubPointNumber(body);
        // Recorded after the allocation has returned, so a throw leaves nothing false in the list.
        subs_.emplace_back(body, s);
        return s;
    }
    // A point of the rack body and its mirror: the rack is its own twin, its sub-points 1..40
    // pair with 41..80, so both halves of the pair must be free.
    int RackPair() {
        auto& used = UsedSubPointNumbers[kRackBody];
        for (int s = 1; s <= 40; ++s) {
            // With sub-points 1 and 42 in use, s = 1 and s = 2 are both passed over, and 3 is
            // returned with 43 marked too. Callers get the lower half and add 40 for the mirror.
            if (used[s] != 0 || used[s + 40] != 0) continue;
            used[s] = used[s + 40] = 1;
            subs_.emplace_back(kRackBody, s);
            subs_.emplace_back(kRackBody, s + 40);
            return s;
        }
        throw KvError("No point number is free on the RACK body for a point and its mirror: the sub-points "
                      "1 to 40 and their mirrors 41 to 80 are all in use.");
    }
    int Relationship() {
        const int n = modPoints::NextRelationshipNumber();
        relationships_.push_back(n);
        return n;
    }
    void Keep() { kept_ = true; }

private:
    std::vector<std::pair<int, int>> subs_;
    std::vector<int> relationships_;
    bool kept_ = false;
};

// A mirror twin's number is computed, not allocated: mark it so no later point takes it.
void MarkUsed(int pointNumber) {
    const int body = modPoints::PointBody(pointNumber), sub = modPoints::PointSubPoint(pointNumber);
    // A number whose body or sub-point lies outside the table is passed over without a mark.
    if (body >= UsedSubPointNumbers.Lower() && body <= UsedSubPointNumbers.Upper() && sub >= 1 && sub <= 99)
        UsedSubPointNumbers[body][sub] = 1;
}

// The coordinate the point's row will show, mirrored across the vehicle's centre plane.
std::string Mirrored(const std::string& box, int axis) {
    double v = 0;
    // Text that is no number counts as 0. The value is put into the row's format and read back
    // before the sign is applied, so the mirror comes from the rounded value that the point's row
    // shows and not from the digits typed.
    if (!GridText::ReadNumber(box, v)) v = 0;
    double shown = 0;
    if (!GridText::ReadNumber(GridText::CoordText(v), shown)) shown = 0;
    return GridText::CoordText(shown * MirrorSigns[axis]);
}

// The name of a point's coincident twin on body b.
std::string TwinName(const std::string& name, int body) {
    // "Pivot" becomes "Pivot(GND)" on a body with a negative number and "Pivot(Arm)" on a body
    // named "Arm".
    return body < 0 ? name + kGnd : name + "(" + modMCS::BodyName(body) + ")";
}

// Offsets are read as the dialog's coordinate boxes are: no thousands separators.
double OffsetValue(const std::string& text) {
    double v = 0;
    // WriteEntry calls this only for rows that CheckRelatives has let through.
    return ReadEntryNumber(text, Grouping::None, v) ? v : 0.0;
}

// The relative rows that carry something; a row with offsets needs a name, and a named row
// needs its three offsets, each a number the relationship's Single holds. False after the
// message, which quotes the offset as typed.
bool CheckRelatives(const std::vector<RelativeEntry>& rows, std::vector<const RelativeEntry*>& used) {
    long row = 0;
    for (const RelativeEntry& r : rows) {
        // Counts empty rows too, so the number in a message is the row's place in the list and not
        // its place among the used ones.
        ++row;
        if (r.Empty()) continue;
        if (Blank(r.name)) {
            MsgBox("A relative point needs a name.\r\nName the relative point or remove its row.", MsgButtons::OK,
                   MsgIcon::Exclamation);
            return false;
        }
        if (modFileIO::RefuseQuotedName(r.name)) return false;
        const std::string* offsets[3] = {&r.dx, &r.dy, &r.dz};
        for (int k = 0; k < 3; ++k) {
            const std::string cell =
                "Relative Points, " + GridCellName(row, AxisCaption(k + 1));
            // Blanks alone are passed on as an empty text, so they are treated as a missing
            // offset.
            const BoxNumber d = ReadBoxNumber(Blank(*offsets[k]) ? std::string() : *offsets[k], cell, BoxField::Single,
                                              EmptyBox::Required);
            if (!d.ok) {
                MsgBox(d.message, MsgButtons::OK, MsgIcon::Exclamation);
                return false;
            }
        }
        // Points into the caller's list, which must stay unchanged while the pointers are in use.
        used.push_back(&r);
    }
    return true;
}

// Compares the cell text, so the number has to be written as the grid writes it. 0, the caption
// row, means that no row has it.
int RowOfPointNumber(const PointGrid& grid, const std::string& number) {
    for (int r = 1; r < grid.Grid().Rows(); ++r)
        if (grid.Cell(r, PointGrid::kColNumber) == number) return r;
    return 0;
}

}  // namespace

// The relationship number counts as content. An existing relative whose name and offsets were
// cleared is therefore not skipped: CheckRelatives asks for a name.
bool RelativeEntry::Empty() const {
    return Blank(name) && Blank(dx) && Blank(dy) && Blank(dz) && Blank(relationship);
}

namespace PointDialog {

std::vector<BodyChoice> BodyChoices() {
    std::vector<BodyChoice> out;
    // Bodies numbered 41 to 80, above 81 or below -5 are not offered.
    for (const BodyRecord& b : Bodies)
        if ((b.Number >= -5 && b.Number <= 40) || b.Number == kRackBody) out.push_back({b.Name, b.Number});
    return out;
}

std::vector<std::string> PointNameKeywords(const PointGrid& grid, bool relativeList) {
    std::vector<std::string> names;
    // Names are compared in upper case, so a row named "spring top" takes "Spring Top" off the
    // list.
    for (int r = 1; r < grid.Grid().Rows(); ++r) names.push_back(UpperCase(grid.Cell(r, PointGrid::kColName)));
    auto used = [&](const std::string& key, bool groundForm) {
        // With groundForm the name a ground twin carries counts as well: "SPRING TOP(GND)" also
        // withdraws "Spring Top".
        for (const std::string& n : names)
            if (n == key || (groundForm && n == key + kGnd)) return true;
        return false;
    };
    std::vector<std::string> out;
    auto offer = [&](const char* entry, const char* key, bool groundForm = false) {
        if (!used(key, groundForm)) out.push_back(entry);
    };
    offer("Wheel Center", "WHEEL CENTER");
    // The two names are alternatives: a row with either one withdraws both.
    if (!used("UPPER BALL JOINT", false) && !used("UPPER STRUT MOUNT", false)) {
        out.push_back("Upper Ball Joint");
        out.push_back("Upper Strut Mount");
    }
    offer("Spring Top", "SPRING TOP", true);
    offer("Spring Bottom", "SPRING BOTTOM");
    offer("Damper Top", "DAMPER TOP", true);
    offer("Damper Bottom", "DAMPER BOTTOM");
    offer("Reference Point", "REFERENCE POINT");
    offer("Lower Ball Joint", "LOWER BALL JOINT");
    offer(relativeList ? "Inner Tierod End" : "Inner Tie Rod End", "INNER TIE ROD END");
    return out;
}

EditState LoadEntry(const PointGrid& grid, int row) {
    EditState st;
    PointEntry& e = st.entry;
    float* loaded[3] = {&st.loadedX, &st.loadedY, &st.loadedZ};
    std::string* box[3] = {&e.x, &e.y, &e.z};
    for (int k = 0; k < 3; ++k) {
        double v = 0;
        // The value is kept as a float beside the text of its box, because CoordinatesChanged
        // later compares the box with it. A cell that cannot be read is reported and leaves its
        // box empty.
        if (GridText::ReadNumber(grid.Cell(row, PointGrid::kColX + k), v)) {
            *loaded[k] = static_cast<float>(v);
            *box[k] = ShortestSingle(*loaded[k]);
        } else {
            ReportError("Type mismatch", "frmAddPoints", "Form_Load", 110);
        }
    }
    e.letter = grid.Cell(row, PointGrid::kColLetter);
    e.name = grid.Cell(row, PointGrid::kColName);
    e.mainBody = modMCS::BodyName(grid.BodyNumber(row));

    // The twin on a secondary body is the row tied to the point by "Equal".
    const std::string pointText = grid.Cell(row, PointGrid::kColNumber);
    const int n = grid.PointNumber(row);
    // Without an "Equal" row the secondary controls are off. On Ground a message explains why the
    // list is off. Otherwise the twin's body is looked up and both controls are locked once it is
    // found.
    if (pointText.empty() || !grid.IsEqualControlPoint(n)) {
        st.secondaryBoxEnabled = false;
        st.secondaryListEnabled = false;
    } else if (e.mainBody == "Ground") {
        MsgBox(kGroundSecondary, MsgButtons::OK, MsgIcon::Information);
        st.secondaryListEnabled = false;
    } else {
        e.secondary = true;
        st.secondaryListEnabled = true;
        const int twinRow = grid.EqualControlPointRow(n);
        // When the twin's body is not among the choices, no body is preset and the list stays
        // enabled.
        if (twinRow > 0) {
            const int b = modPoints::PointBody(grid.PointNumber(twinRow));
            for (const BodyChoice& c : BodyChoices())
                if (c.number == b) {
                    e.secondaryBody = b;
                    st.secondaryBoxEnabled = false;
                    st.secondaryListEnabled = false;
                    break;
                }
        }
    }

    // Its relative points: the rows from this one down that it controls through an offset
    // relationship.
    const MemoryGrid& rel = grid.Relations();
    // Relationships 1 to 4 are the "Equal" and mirror ties, as WriteEntry treats them, so only
    // numbers from 5 up are offsets.
    for (int j = row; j < grid.Grid().Rows(); ++j) {
        if (pointText.empty() || grid.Cell(j, PointGrid::kColControl) != pointText || grid.RelationNumber(j) <= 4)
            continue;
        const int number = grid.RelationNumber(j);
        int found = -1;
        for (int r = 0; r < rel.Rows() && found < 0; ++r)
            if (Val(rel.TextMatrix(r, 0)) == number) found = r;
        // A row whose relationship has no entry ends the search after one message; the relatives
        // gathered so far are kept.
        if (found < 0) {
            MsgBox(kMissingRelative);
            break;
        }
        RelativeEntry re;
        re.name = rel.TextMatrix(found, 1);
        re.dx = GridText::FormatIfNumber(rel.TextMatrix(found, PointGrid::OffsetColumn(1)), "0.00");
        re.dy = GridText::FormatIfNumber(rel.TextMatrix(found, PointGrid::OffsetColumn(2)), "0.00");
        re.dz = GridText::FormatIfNumber(rel.TextMatrix(found, PointGrid::OffsetColumn(3)), "0.00");
        // This number marks the relative as existing: WriteEntry updates it in place, while a
        // relative without one gets a new relationship and new rows.
        re.relationship = rel.TextMatrix(found, 0);
        e.relatives.push_back(re);
    }
    return st;
}

std::string EntryCheck::Message() const {
    std::string text = kInvalidEntry;
    // The extra line break leaves a blank line between the heading text and the reasons.
    if (!reasons.empty()) text += "\r\n";
    for (const std::string& r : reasons) text += "\r\n" + r;
    return text;
}

// Goes through every test instead of stopping at the first failure, so one message can name all
// the faults, and sets a separate flag for each entry.
EntryCheck ValidateEntries(const PointEntry& e, bool addMode) {
    EntryCheck c;
    auto require = [&](bool& ok, const std::string& text, const char* what, const char* box) {
        ok = !Blank(text);
        if (!ok) c.reasons.push_back(std::string("A ") + what + " is required in " + box + ".");
    };
    require(c.mainBody, e.mainBody, "body", "Body");
    require(c.name, e.name, "name", "Point Name");
    bool* coordOk[3] = {&c.x, &c.y, &c.z};
    const std::string* coord[3] = {&e.x, &e.y, &e.z};
    for (int k = 0; k < 3; ++k) {
        // Blanks alone are no number; the boxes show no thousands separators.
        const BoxNumber r = ReadBoxNumber(Blank(*coord[k]) ? std::string() : *coord[k],
                                          AxisCaption(k + 1), BoxField::Single, EmptyBox::Required);
        *coordOk[k] = r.ok;
        if (!r.ok) c.reasons.push_back(r.message);
    }
    c.secondaryBox = !(e.mainBody == "Ground" && e.secondary);
    if (!c.secondaryBox) c.reasons.push_back(kGroundSecondary);
    // A missing body matters only when a point is added, since an edit creates no twin.
    c.secondaryList = !addMode || !e.secondary || e.secondaryBody.has_value();
    if (!c.secondaryList) c.reasons.push_back("A body is required in Point on Secondary Body.");
    return c;
}

bool CoordinatesChanged(const PointEntry& e, float loadedX, float loadedY, float loadedZ) {
    const std::string* box[3] = {&e.x, &e.y, &e.z};
    const float loaded[3] = {loadedX, loadedY, loadedZ};
    for (int k = 0; k < 3; ++k) {
        double v = 0;
        // The box goes through the coordinate pattern first and is then compared as a float, the
        // type in which the value was loaded. Text that cannot be read counts as a change.
        if (!GridText::ReadNumber(GridText::FormatIfNumber(*box[k], GridText::kCoordPattern), v)) return true;
        if (static_cast<float>(v) != loaded[k]) return true;
    }
    return false;
}

// With editRow 0 a point is added, otherwise the point in that row is rewritten. False comes back
// after a refusal, before any grid row has been touched.
bool WriteEntry(PointGrid& grid, int editRow, const PointEntry& e) {
    constexpr int keep = PointGrid::kKeepCell;
    const std::string& N = e.name;
    const std::string& L = e.letter;
    if (modFileIO::RefuseQuotedName(N)) return false;
    std::vector<const RelativeEntry*> relatives;
    if (!CheckRelatives(e.relatives, relatives)) return false;

    modMCS::UpdateSymmetryAxis();
    // An edited point stays on the body its row names.
    const int B = editRow != 0 ? grid.BodyNumber(editRow) : modMCS::BodyNumberByName(e.mainBody);
    // The body number of an edited point comes from its row, so the body table is asked whether it
    // still has that body.
    if (B == modMCS::kNoBody || (editRow != 0 && modMCS::FindBody(B) < 0)) {
        MsgBox("There is no body named \"" + e.mainBody + "\".", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    std::string bodyName = modMCS::BodyName(B);
    const bool rack = UpperCase(bodyName) == "RACK";
    const bool symmetric = modMCS::IsSymmetricBody(bodyName, 0);
    // The rack's mirror points lie on the rack itself and need a second sub-point there. On
    // another symmetric body the mirror lies on body MB and can keep the same sub-point.
    const bool rackPairs = rack && symmetric;
    const int MB = modMCS::MirrorBodyNumber(B);
    const std::string xm = Mirrored(e.x, 1), ym = Mirrored(e.y, 2), zm = Mirrored(e.z, 3);

    // Every number this OK needs is taken before anything is written.
    Reservation numbers;
    int S = 0, B2 = 0, S2 = 0;
    std::vector<std::pair<int, int>> newRelatives;  // relationship number, sub-point
    try {
        if (editRow == 0) {
            S = rackPairs ? numbers.RackPair() : numbers.SubPoint(B);
            if (e.secondary) {
                B2 = e.secondaryBody.value_or(modMCS::kNoBody);
                S2 = numbers.SubPoint(B2);
            }
        }
        // New relatives take their numbers in list order, and the writing loop below uses them up
        // in the same order.
        for (const RelativeEntry* r : relatives)
            if (Val(r->relationship) == 0) {
                const int n = numbers.Relationship();
                newRelatives.emplace_back(n, rackPairs ? numbers.RackPair() : numbers.SubPoint(B));
            }
    } catch (const KvError& ex) {
        MsgBox(ex.what(), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // No path below returns false, so from here the numbers belong to the rows about to be
    // written.
    numbers.Keep();

    // Relative points deleted in the dialog leave the grids now, with what depends on them.
    std::string editedNumber = editRow != 0 ? grid.Cell(editRow, PointGrid::kColNumber) : std::string();
    for (int n : e.deletedRelatives) {
        grid.DeletePointRow(0, n);
        grid.DeleteRelative(n);
    }
    int r = editRow;
    // The deletions above can shift the rows, so the edited point is looked up again by its
    // number. A point without a number keeps the row it was given.
    if (editRow != 0 && !editedNumber.empty()) r = RowOfPointNumber(grid, editedNumber);
    if (editRow != 0 && r == 0) r = editRow;

    int P = 0;
    if (editRow == 0) {
        // AddPointRow leaves the row it filled in its first argument. r therefore serves as the
        // point's row further down, and row is set back to 0 before each further new row.
        grid.AddPointRow(r, e.x, e.y, e.z, L, N, keep, B, S, 1, keep, keep);
        P = modPoints::PointNumberOf(B, S);
        int row = 0;
        if (symmetric) {
            // Sub-point 3 is mirrored at sub-point 43 on the rack, and at sub-point 3 of body MB
            // elsewhere.
            const int sub = rack ? S + 40 : S;
            grid.AddPointRow(row, xm, ym, zm, L, N + kSym, SymmetryRelationship, MB, sub, 0, P, keep);
            MarkUsed(modPoints::PointNumberOf(MB, sub));
        }
        if (e.secondary) {
            const std::string twin = TwinName(N, B2);
            row = 0;
            grid.AddPointRow(row, e.x, e.y, e.z, L, twin, 1, B2, S2, 0, P, keep);
            // The twin's mirror is controlled by P, like the twin and the point's own mirror, so a
            // later edit reaches all three by searching for one number. On "Arm" its name becomes
            // "Pivot(Arm)(SYM)".
            if (symmetric) {
                const int MB2 = modMCS::MirrorBodyNumber(B2);
                row = 0;
                grid.AddPointRow(row, xm, ym, zm, L, twin + kSym, SymmetryRelationship, MB2, S2, 0, P, keep);
                MarkUsed(modPoints::PointNumberOf(MB2, S2));
            }
        }
    } else {
        // Body and sub-point are kept, so the point number stays the same and the rows tied to it
        // remain tied.
        grid.AddPointRow(r, e.x, e.y, e.z, L, N, keep, keep, keep, keep, keep, relatives.empty() ? 0 : 1);
        P = modPoints::PointNumberOf(grid.BodyNumber(r), grid.SubPointNumber(r));
        // Every row tied to the point is rewritten by what its relationship makes it: "Equal" a
        // twin on its own body, a mirror relationship the point's mirror or a twin's mirror.
        std::string pointText = grid.Cell(r, PointGrid::kColNumber);
        bool mirrorFound = false;
        if (!pointText.empty()) {
            // Each search starts one row after the last hit and ends at 0. Offset relationships
            // match neither branch and are left for the relative points below.
            for (int t = grid.FindSymRow(pointText, 1); t != 0; t = grid.FindSymRow(pointText, t + 1)) {
                const int rel = grid.RelationNumber(t);
                const int bt = grid.BodyNumber(t);
                if (rel == 1) {
                    grid.AddPointRow(t, e.x, e.y, e.z, L, TwinName(N, bt), keep, keep, keep, keep, keep, keep);
                } else if (rel >= 2 && rel <= 4) {
                    std::string name;
                    // The body tells the two kinds of mirror apart. On MB it is the point's own,
                    // "Pivot(SYM)". On another body, mirroring that body's number leads back to
                    // the twin's body, whose name goes into "Pivot(Arm)(SYM)".
                    if (bt == MB) {
                        name = N + kSym;
                        mirrorFound = true;
                    } else {
                        name = TwinName(N, modMCS::MirrorBodyNumber(bt)) + kSym;
                    }
                    grid.AddPointRow(t, xm, ym, zm, L, name, SymmetryRelationship, keep, keep, keep, keep, keep);
                }
            }
        }
        // A point of a symmetric body without its mirror (the body became symmetric after the
        // point was made) gets a complete one, when the mirror number is free.
        const int m = modPoints::SymmetricNumber(P);
        // The last test covers a mirror number that already stands in the grid without being tied
        // to this point.
        if (symmetric && !mirrorFound && m != 0 && RowOfPointNumber(grid, IntText(m)) == 0) {
            int row = 0;
            grid.AddPointRow(row, xm, ym, zm, L, N + kSym, SymmetryRelationship, modPoints::PointBody(m),
                             modPoints::PointSubPoint(m), 0, P, keep);
            MarkUsed(m);
        }
    }

    // Relative points.
    MemoryGrid& hidden = grid.Relations();
    size_t next = 0;
    for (const RelativeEntry* re : relatives) {
        const double d[3] = {OffsetValue(re->dx), OffsetValue(re->dy), OffsetValue(re->dz)};
        // No relationship number yet: the relative gets a relationship row, a point row and, on a
        // symmetric body, a mirror row.
        if (Val(re->relationship) == 0) {
            const auto [n, T] = newRelatives[next++];
            hidden.SetRows(hidden.Rows() + 1);
            const int h = hidden.Rows() - 1;
            const char* identity[9] = {"1", "0", "0", "0", "1", "0", "0", "0", "1"};
            hidden.SetTextMatrix(h, 0, IntText(n));
            hidden.SetTextMatrix(h, 1, re->name);
            for (int k = 1; k <= 3; ++k) {
                // Writes a unit matrix, three cells for each k: columns 2 to 4, 6 to 8 and 10 to
                // 12. For k = 2 and c = 2, entry 4, a "1", goes to column 7.
                for (int c = 1; c <= 3; ++c) hidden.SetTextMatrix(h, 4 * k - 2 + c - 1, identity[3 * (k - 1) + c - 1]);
                hidden.SetTextMatrix(h, PointGrid::OffsetColumn(k), ShortestDouble(d[k - 1]));
            }
            const std::string name = B < 0 ? re->name + kGnd : re->name;
            int row = 0;
            // The row carries the controlling point's coordinates; the offsets themselves are held
            // in relationship n.
            grid.AddPointRow(row, e.x, e.y, e.z, L, name, n, B, T, 2, P, keep);
            if (symmetric) {
                // The mirror is controlled by the relative's own number Q and not by P, so a later
                // edit can find it through the relative's row.
                const int Q = modPoints::PointNumberOf(B, T);
                const int sub = rack ? T + 40 : T;
                row = 0;
                grid.AddPointRow(row, xm, ym, zm, L, name + kSym, SymmetryRelationship, MB, sub, 0, Q, keep);
                MarkUsed(modPoints::PointNumberOf(MB, sub));
            }
            grid.Grid().SetTextMatrix(r, PointGrid::kColRelative, "X");
        } else {
            const int k = static_cast<int>(Val(re->relationship));
            // Only the name and the three offsets are replaced; the matrix cells of the
            // relationship stay as they are.
            for (int h = 0; h < hidden.Rows(); ++h)
                if (Val(hidden.TextMatrix(h, 0)) == k) {
                    hidden.SetTextMatrix(h, 1, re->name);
                    for (int a = 1; a <= 3; ++a) hidden.SetTextMatrix(h, PointGrid::OffsetColumn(a), ShortestDouble(d[a - 1]));
                    break;
                }
            for (int t = 1; t < grid.Grid().Rows(); ++t) {
                // The first row with this relationship is taken as the relative's row, and the
                // loop ends there.
                if (grid.RelationNumber(t) != k) continue;
                grid.Grid().SetTextMatrix(t, PointGrid::kColName, re->name);
                grid.Grid().SetTextMatrix(t, PointGrid::kColShow, "2");
                std::string q = grid.Cell(t, PointGrid::kColNumber);
                if (symmetric && !q.empty()) {
                    // The first row controlled by the relative is taken as its mirror and renamed
                    // with it; 0 means it has none.
                    const int mirror = grid.FindSymRow(q, 1);
                    if (mirror != 0) grid.Grid().SetTextMatrix(mirror, PointGrid::kColName, re->name + kSym);
                }
                break;
            }
        }
    }

    grid.SetChangeFlag(true);
    return true;
}

}  // namespace PointDialog
