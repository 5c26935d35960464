#pragma once
// The point dialog's entries and what its OK writes into the points editor's grids: the point
// itself, its "(SYM)" mirror when its body has a mirror twin, its coincident twin on a
// secondary body ("(<body>)", or "(GND)" on a ground body) with that twin's mirror, and one
// relative point (with mirror) per row of the relative-point grid, placed by an offset
// relationship of its own. Only the grids change; the editor's Apply writes the tables.
#include <optional>
#include <string>
#include <vector>

class PointGrid;

// One row of the dialog's relative-point grid.
struct RelativeEntry {
    std::string name;
    std::string dx, dy, dz;    // offsets along model X, Y, Z as typed (as loaded when untouched)
    std::string relationship;  // the relationship of an existing relative point; "" for a new one
    // Nothing typed in the row.
    bool Empty() const;
};

struct PointEntry {
    std::string mainBody;  // the body's name as the body list shows it
    std::string name, letter;
    std::string x, y, z;   // coordinates as typed
    bool secondary = false;
    std::optional<int> secondaryBody;  // the number of the chosen secondary body
    std::vector<RelativeEntry> relatives;
    // Relationships of existing relative points deleted in the dialog; they leave the grids
    // only when the dialog's OK writes.
    std::vector<int> deletedRelatives;
};

namespace PointDialog {

inline constexpr const char* kInvalidEntry = "Invalid entry or blank";
inline constexpr const char* kGroundSecondary = "Ground can't have a Secondary Points on Ground";
inline constexpr const char* kMissingRelative = "Missing Relative Statement";

// The bodies a point may be put on, in table order: numbers -5..40 and 81 (mirror twins and the
// ground twin are never offered).
struct BodyChoice {
    std::string name;
    int number = 0;
};
std::vector<BodyChoice> BodyChoices();

// The standard point names not yet used by a row of the points grid (names compared in
// capitals), for the point-name list, or with relativeList for the relative-point name editor
// (whose last entry reads "Inner Tierod End").
std::vector<std::string> PointNameKeywords(const PointGrid& grid, bool relativeList);

// The dialog in edit mode: the entries of a points-grid row, the coordinates as loaded, and
// whether the secondary-body box and list stay open. Shows "Missing Relative Statement" when
// a relative point's relationship is missing from the hidden grid, and lists no relative
// point after it.
struct EditState {
    PointEntry entry;
    float loadedX = 0, loadedY = 0, loadedZ = 0;
    bool secondaryBoxEnabled = true;
    bool secondaryListEnabled = false;
};
EditState LoadEntry(const PointGrid& grid, int row);

// The entry check: false marks a field red. Blank fields fail; so do coordinates that are no
// numbers or lie beyond the Single a coordinate is saved as (the boxes show no thousands
// separators, so a comma is never taken), the body "Ground" with a secondary body, and, for a
// new point, a ticked secondary box without a body (an edited point's twin is not made here).
struct EntryCheck {
    bool mainBody = true, name = true, x = true, y = true, z = true;
    bool secondaryBox = true;   // "Ground" cannot have a secondary body
    bool secondaryList = true;  // the secondary body must be chosen
    std::vector<std::string> reasons;  // one line per refused box, naming it
    bool Valid() const { return mainBody && name && x && y && z && secondaryBox && secondaryList; }
    // "Invalid entry or blank", then the reasons.
    std::string Message() const;
};
EntryCheck ValidateEntries(const PointEntry& e, bool addMode = true);

// Whether a coordinate box, as "#,###.00" shows it, differs from the loaded value; a box that is
// no number counts as a change.
bool CoordinatesChanged(const PointEntry& e, float loadedX, float loadedY, float loadedZ);

// The dialog's OK in add mode (editRow 0) or for an edited row: writes the rows and sets the
// editor's pending edit. Refuses with a message, writing nothing and giving back any number it
// took, when a name holds a double quote, a relative row has offsets but no name, a named row
// lacks an offset, an offset is no number by the rule of the coordinate boxes (no thousands
// separators; the typed text is read, not the cell's formatted one) or lies beyond the Single a
// relationship holds, or no point or relationship number is free.
bool WriteEntry(PointGrid& grid, int editRow, const PointEntry& e);

}  // namespace PointDialog
