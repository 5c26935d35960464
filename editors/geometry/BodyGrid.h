#pragma once
// The bodies editor's working copy of Bodies: one grid row (row 0 the captions) per body whose
// name has no "(SYM)"; a row marked "X" in its Symmetry column stands for the body and its
// mirror twin, which Apply writes right after it. The body dialog adds and rewrites rows; Apply
// rebuilds the table from the grid. The editor keeps UsedBodyNumbers in step with its rows.
#include <string>
#include <vector>

#include "util/GridTarget.h"

class BodyGrid {
public:
    enum Column {
        kColName = 0,       // "Body Name"
        kColLetters = 1,    // "Letters"
        kColSymmetry = 2,   // "Symmetry": "X" for a body with a mirror twin
        kColNumber = 3,     // "Body#"
        kColSymNumber = 4,  // "Sym#": the twin's number
        kColShow = 5,       // "Show"
        kBodyCols = 6
    };
    static constexpr int kRowHeight = 240;

    BodyGrid();

    MemoryGrid& Grid() { return grid_; }
    const MemoryGrid& Grid() const { return grid_; }
    std::string Cell(int row, int col) const { return grid_.TextMatrix(row, col); }

    // The grid from Bodies; an empty table gives one hidden "Ground" row. No edit pending after.
    void LoadInformation();
    // One more than the number of rows the last fill wrote from the table.
    int LoadedRowCount() const { return loadedRows_; }

    // Whether some data row other than exceptRow already carries the name, compared trimmed and
    // without regard to case (as the lookups by name compare).
    bool BodyNameInGrid(const std::string& text, int exceptRow = 0) const;
    bool IsGroundRow(int row) const;
    bool HasRack() const;  // some row is named "RACK" in any case

    // The Delete Body button on the current row: refuses the ground body and a body that points
    // use (on its own number or its twin's, naming them), asks, removes the row and frees its
    // number. A removal is a pending edit. True when the row was removed.
    bool DeleteCurrent();

    // Rebuilds Bodies from the grid (each symmetric body followed by its twin), flags the
    // numbers written, sets ModelChanged and ends the pending edit.
    void Apply();

    // The body dialog's entries and its OK. A refused entry leaves the grid unchanged.
    struct Entry {
        std::string name, letter;
        bool symmetry = false;
    };
    enum class EntryResult { Written, NameRefused, Refused };
    // Appends a row (add mode): a body named "RACK" takes 81 and no twin; any other takes the
    // next free body number and, when symmetric, its twin number.
    EntryResult AddBody(const Entry& e);
    // Rewrites the name, letters and symmetry of row `row` (edit mode); its number stays.
    EntryResult EditBody(int row, const Entry& e);

    bool ChangeFlag() const { return changeFlag_; }
    void SetChangeFlag(bool blnState) {
        if (blnState) changeFlag_ = true;
    }
    void DropEdits() { LoadInformation(); }

    // The names of the points of Points on body number `body`.
    static std::vector<std::string> PointsOnBody(int body);

private:
    EntryResult checkName(const std::string& name, int exceptRow) const;
    MemoryGrid grid_;
    int loadedRows_ = 1;
    bool changeFlag_ = false;
};
