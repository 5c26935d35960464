#pragma once
// Helpers the whole program calls: recomputing the relative points, point and body positions by
// number, the vector product, grid row insertion and deletion, and a plain wait.
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "util/GridTarget.h"

// Degrees-to-radians factor of the view scales: 1 / 57.29578, divided in double precision.
extern float DegToRad;

namespace Module1 {

// Recomputes every relative point (RelativePoint not 0) from its control point and its
// relationship, in one pass in table order: a point whose control point stands later in the
// table uses that point's coordinates as they were before the pass. A point whose control point
// and relationship both do not exist is left as it is. The whole table is checked first: when
// some relative point has only one of the two, relative points place one another in a loop,
// or a coordinate would overflow, a message box says so, nothing is changed, and the result is
// false.
bool Cleanoffs();

// The same pass on given tables, without a message: ControlMissing when some relative point
// has only one of its control point and its relationship, Loop when relative points place one
// another in a loop (RelativeLoop), Overflow when a coordinate would not be finite, each with
// the position of the point concerned in failedPoint; the points are changed only when the
// answer is Placed.
enum class Placing { Placed, ControlMissing, Loop, Overflow };
Placing PlaceRelativePoints(Table<PointRecord>& points, const Table<RelationshipRecord>& relationships,
                           int* failedPoint = nullptr);

// Relative points that are placed, through their control points, from themselves: every pass
// would move them again (by the sum of their offsets). The positions in points of the first
// such loop in table order, each point followed by its control point and starting at the one
// that stands first in the table; empty when there is none. A point whose control point does
// not exist ends its chain.
std::vector<int> RelativeLoop(const Table<PointRecord>& points);
// "Point 101 (WHEEL CENTER) is placed from point 105 (SPINDLE REFERENCE), which is placed from
// point 101 (WHEEL CENTER); relative points cannot place one another in a loop.": the loop as
// RelativeLoop gives it, a long one shortened.
std::string RelativeLoopText(const Table<PointRecord>& points, const std::vector<int>& loop);

// Position 1..count in Points of the first point with this PointNumber; -1 when none.
int FindPnt(int pointNumber);
// Position 1..count in Bodies of the first body with this Number; 0 when none.
int BodyIndex(int bodyNumber);

// c = a x b. With length not 0 the product is rescaled to that length (a zero product gives
// (0, 0, 0)); with length 0 it stays as it is. An overflow stops at once, leaving c as far as
// it was computed.
void CrossProduct(float ax, float ay, float az, float bx, float by, float bz, float& cx, float& cy,
                  float& cz, float length);

// Appends an empty row at the end of the grid and makes it the current row.
void InsertGridRow(GridTarget& grid);

// Deletes the current row, and with withTwin also the row that follows it (the "(SYM)" twin;
// only when there is one). ask 1 (or -9999) first asks "Are you sure you want to delete - " +
// text, text taken from column `column` of the current row when empty; No returns false and
// changes nothing. Row heights move with the rows. A current row outside the grid raises
// KvError "Subscript out of range" before anything changes.
bool DeleteGridRow(GridTarget& grid, int column, std::string& text, int ask, bool withTwin);

// Waits at least the given number of seconds (on a monotonic clock, so a wait over midnight
// works); 0 or less returns at once. Window events are let through meanwhile (Prompt().DoEvents),
// so a window shown before the wait, the splash window, gets painted.
void Pause(int seconds);

}  // namespace Module1
