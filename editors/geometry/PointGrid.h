#pragma once
// The points editor's working copy of Points and Relationships.
//
// The points grid has one caption row (row 0) and one row per point, in table order, shown or
// hidden (height 0); the hidden grid of relationships has one row per relationship and no
// caption row. The point dialog and the row operations change only these grids; Apply writes
// them back into the tables. Other code reads the cells by row and column, so the column
// layout below binds them all. Numbers in the number columns are plain decimal integers,
// coordinates are shown as "#,###.00".
#include <string>
#include <vector>

#include "util/GridTarget.h"

class PointGrid {
public:
    enum Column {
        kColName = 0,      // "Point Name"
        kColLetter = 1,    // "Letter"
        kColX = 2,         // the three coordinates
        kColY = 3,
        kColZ = 4,
        kColBody = 5,      // "Part Num": the body number
        kColSub = 6,       // "Sub Point#"
        kColControl = 7,   // "Control Point" (hidden rows of relative points only)
        kColRelation = 8,  // "Relationship" (same rows)
        kColNumber = 9,    // "Point#"
        kColShow = 10,     // "Show"
        kColRelative = 11, // "Relative": "X" on a point that controls a relative point
        kPointCols = 12
    };
    // Hidden grid: 0 Number, 1 Name, then per matrix row k = 1..3 the cells 2 + 4(k-1) ..
    // 5 + 4(k-1): M(k,1), M(k,2), M(k,3), Offset(k).
    static constexpr int kRelationCols = 14;
    static int OffsetColumn(int axis) { return 1 + 4 * axis; }  // 5, 9, 13 for axes 1..3

    static constexpr int kKeepCell = -99;  // an AddPointRow number that leaves its cell alone
    static constexpr int kRowHeight = 240;  // a shown row; hidden rows have height 0

    PointGrid();

    MemoryGrid& Grid() { return points_; }
    const MemoryGrid& Grid() const { return points_; }
    MemoryGrid& Relations() { return relations_; }
    const MemoryGrid& Relations() const { return relations_; }
    std::string Cell(int row, int col) const { return points_.TextMatrix(row, col); }
    bool Shown(int row) const { return points_.RowHeight(row) != 0; }

    // Both grids from the tables; no edit is pending afterwards.
    void Load();
    // The points grid from Points (captions from AxisLabels and the distance unit), ending with
    // MarkRelativePoints. A model without points gets one empty shown placeholder row.
    void LoadInformation();
    // The hidden grid from Relationships.
    void LoadRelationships();

    // Writes one row. intRow 0 appends a row (or fills the placeholder row of a model without
    // points) and receives the row written. Coordinates are formatted "#,###.00"; a number of
    // kKeepCell leaves its cell as it is. A new row is shown only with intShow 1.
    void AddPointRow(int& intRow, const std::string& strCoordX, const std::string& strCoordY,
                     const std::string& strCoordZ, const std::string& strPointLetter,
                     const std::string& strPointName, int intRelationship, int intBodyNumber,
                     int intSubNumber, int intShow, int intControlPoint, int intRelative);
    // The first row from intStartRow on (-99: from row 1) whose Control Point equals
    // strPointNum and whose Relationship is 4 or less; 0 when none. An empty strPointNum is first
    // set to the Point# of row intStartRow and the search covers every row.
    int FindSymRow(std::string& strPointNum, int intStartRow) const;

    // Deletes the current row's point with every row that depends on it, wherever it stands:
    // rows whose Control Point is the point, then the rows depending on those (their mirror
    // twins), and the offset relationships of the deleted relative points.
    void DeletePoint();
    // Asks "Are you sure you want to delete - <name>" for the current row, naming on a second
    // line the graphic elements drawn with it or with a row that goes with it (GraphicsQuestion);
    // Yes deletes it as DeletePoint does, leaves an edit pending, and Apply deletes those
    // elements with their twins. True when deleted.
    bool AskDeletePoint();
    // The graphic elements (as the graphics window lists them, twins left out) drawn with the
    // point of the row or with a row deleting it removes.
    std::vector<std::string> GraphicsUsingRow(int row) const;
    // "The graphic elements A and B are drawn with it or with a point that goes with it, and
    // are deleted with it."
    static std::string GraphicsQuestion(const std::vector<std::string>& names);
    // The next Apply deletes these elements (and their twins) when a point they are drawn with
    // is gone.
    void RemoveGraphicsWithPoints(const std::vector<std::string>& names);
    // DeletePoint on row intRow, or with intRow 0 on the first row carrying relationship
    // intRelation (nothing when none does).
    void DeletePointRow(int intRow, int intRelation);
    // Removes the hidden-grid row of relationship intRelationship (nothing when none has it).
    void DeleteRelative(int intRelationship);
    // "X" in the Relative column of every shown point that controls a later row with a
    // relationship above 3. Marks are only added.
    void MarkRelativePoints();

    // Read-only row properties. Lenient ones give 0 for a text without a leading number; strict
    // ones (ShowPoint, ControlPoint) report a cell that is no number and give 0.
    int RelationNumber(int intRow) const;
    int BodyNumber(int intRow) const;
    int PointNumber(int intRow) const;
    int SubPointNumber(int intRow) const;
    std::string PointLetter(int intRow) const { return Cell(intRow, kColLetter); }
    std::string CoordX(int intRow) const { return Cell(intRow, kColX); }
    std::string CoordY(int intRow) const { return Cell(intRow, kColY); }
    std::string CoordZ(int intRow) const { return Cell(intRow, kColZ); }
    int ShowPoint(int intRow) const;
    int ControlPoint(int intRow) const;
    int CurrentRow() const { return points_.Row(); }

    // modPoints.IsEqualControlPoint: some data row has Control Point number and Relationship 1
    // ("Equal"; empty cells count as 0).
    bool IsEqualControlPoint(int number) const;
    // modPoints.EqualControlPointRow: the first such row; -1 when there are data rows and none
    // passes, 0 when the grid has no data row.
    int EqualControlPointRow(int number) const;

    // Writes the grids back: refuses (message, nothing changed, false) when a named row's
    // coordinate is no number; otherwise warns about missing bodies and control points,
    // rebuilds Points from the named rows and Relationships from the hidden grid, creates the
    // derived points, recomputes the relative points, deletes the graphic elements the user
    // agreed to delete with their points, sets ModelChanged, clears ModelSolved and
    // the pending edit, and reloads both grids from the tables so that they hold what was
    // generated. Relative points that would place one another in a loop, with the derived
    // points made, are refused by name: the tables are put back and the edit stays pending.
    bool Apply();

    // Pending edits. Setting false does nothing; Apply and DropEdits end them.
    bool ChangeFlag() const { return changeFlag_; }
    void SetChangeFlag(bool blnState) {
        if (blnState) changeFlag_ = true;
    }
    // Forgets the edits: both grids reloaded from the tables.
    void DropEdits() { Load(); }

private:
    void deleteRows(const std::vector<bool>& remove);
    // Row c and every row that depends on it, directly or through another one.
    std::vector<bool> rowsGoingWith(int c) const;
    MemoryGrid points_;
    MemoryGrid relations_;
    bool changeFlag_ = false;
    std::vector<std::string> graphicsGoing_;
};
