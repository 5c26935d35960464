#pragma once
// Point and relationship lookups, point numbering and the point mirror rule.
//
// A point of body b with sub-point s (1..99) is numbered b*100 + s, or b*100 - s when b is
// negative (the first point of ground body -1 is -101). Its body is the number divided by 100,
// truncated toward zero; its sub-point the absolute remainder.
//
// Lookups scan from position 1 and take the first match; absent records give -1 (positions and
// point numbers) or "" (names). Keys that may be numbers or names are overloads.
// The derived-point procedures of this module are declared in app/modPointsDerived.h.
#include <cstdint>
#include <string>

#include "util/Table.h"

// Which sub-points of each body (-10..99) are taken, and which relationship numbers (1..99).
// Rebuilt at every model load; a delete clears no flag.
using SubPointFlags = FixedArray<int16_t, 1, 99>;
extern FixedArray<SubPointFlags, -10, 99> UsedSubPointNumbers;  // [body][subPoint]
extern FixedArray<int16_t, 1, 99> UsedRelationshipNumbers;

namespace modPoints {

// Position in Points of the first point whose PointNumber equals number; -1 when none.
int FindPointIndex(int number);
int FindPointIndex(double number);  // numeric comparison (101.0 finds 101, 101.5 nothing)
// ... whose upper-cased Name equals the upper-cased name, no trimming; -1 when none.
int FindPointIndex(const std::string& name);

// PointNumber of the first point matching name; -1 when none. With qualifier exactly "-9999"
// the point's trimmed, upper-cased Name must equal the upper-cased name. Any other qualifier:
// the trimmed, upper-cased Name must contain name and contain qualifier (plain case-sensitive
// containment: pass both upper-cased, e.g. "SPINDLE REFERENCE" with "LH").
int FindPointNumber(const std::string& name, const std::string& qualifier);

// Name of the first point with this PointNumber; "" when none.
std::string PointNameByNumber(int number);
// PointNumber of the point whose upper-cased Name is "TIRE CONTACT PATCH" (untrimmed); -1.
int TireContactPatchNumber();
// PointNumber of the point whose trimmed, upper-cased Name is "WHEEL CENTER"; -1.
int WheelCenterNumber();
// Position of the first point named name + "(GND)" (tried for a ground body, negative Number)
// or name + "(" + body name + ")" (other bodies), bodies in table order; -1 when none.
int FindSecondaryPoint(const std::string& name);

// Position in Relationships of the relationship named name exactly / numbered number; -1.
int FindRelationship(const std::string& name);
int FindRelationshipNumber(int number);
// True when some point has RelativePoint equal to number.
bool IsControlPoint(int number);

// Mirror twin of a point number: the point with the same sub-point on the twin body
// (bodies 1..40 <-> 41..80, 82..89 <-> 92..99, -1..-5 <-> -6..-10) and, on the "RACK" body 81,
// which is its own twin, sub-points 1..40 <-> 41..80. Every other number, including the
// points of bodies 0, 90 and 91 and rack sub-points 81..99, has no twin and gives 0. For every
// number whose twin is not 0, the twin of the twin is the number itself.
int SymmetricNumber(int n);

// The mirror twin point of the point numbered number, as the load cases and the design factors
// need it: SymmetricNumber(number) when a point has that number; otherwise, for a body without
// a twin (a beam axle modelled as one body carries both wheels), the point of the same name with
// "(SYM)" added or, for a "(SYM)" point, taken off. When neither exists, SymmetricNumber(number)
// as it is, so a missing twin is reported where it is used.
int TwinPointNumber(int number);

// Point-number allocation. NextSubPointNumber returns the lowest free sub-point (1..99) of
// body (-10..99) and marks it; NewPointNumber returns the full point number of that
// sub-point. They raise KvError with a clear message for a body outside -10..99 (kNoBody
// included, the result of a failed name lookup) and when all 99 sub-points are taken; a
// body name that matches no body is refused, never taken as the ground body.
int NextSubPointNumber(int body);
int NewPointNumber(int body);
int NewPointNumber(const std::string& bodyName);  // body by modMCS::BodyNumberByName

// Lowest free relationship number 1..99, marked; KvError when all are taken.
int NextRelationshipNumber();

// Flag-table bookkeeping.
void MarkUsedRelationshipNumbers();  // every relationship Number
void ClearSubPointNumbers();         // every UsedSubPointNumbers flag to 0
void ClearRelationshipNumbers();     // flags 1..99 to 0

// The body and sub-point of a point number (see the numbering rule above).
inline int PointBody(int pointNumber) { return pointNumber / 100; }
inline int PointSubPoint(int pointNumber) { return pointNumber % 100 < 0 ? -(pointNumber % 100) : pointNumber % 100; }
// The number of sub-point s of body b.
inline int PointNumberOf(int body, int subPoint) { return body < 0 ? body * 100 - subPoint : body * 100 + subPoint; }

}  // namespace modPoints
