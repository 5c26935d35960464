#pragma once
// Lookups of bodies, components, assemblies and graphic elements by number or name, and the
// allocation of body and component numbers.
//
// Every lookup scans its table from position 1 and takes the first match. A key that may be a
// number or a name is two overloads: the int overload compares identifiers, the text overload
// compares names (pass std::to_string(n) to look a number up as a name).
//
// Absent records give a not-found value that can never be a real one: -1 for positions,
// kNoBody for body numbers (not -1, which is the ground body's number), an empty text for names.
#include <cstdint>
#include <string>

#include "util/KvError.h"
#include "util/Table.h"

struct GraphicRecord;

// Which identifiers are taken (1 = in use). Rebuilt at every model load; a delete clears no
// flag, so a freed number is not handed out again before the next load.
extern FixedArray<int16_t, -10, 99> UsedBodyNumbers;
extern FixedArray<int16_t, 1, 99> UsedComponentNumbers;

namespace modMCS {

// The body-number result of a lookup that found no body. Outside -10..99, so the point-number
// allocators refuse it instead of filing a point on the ground body -1.
inline constexpr int kNoBody = -32768;

// Position in Components of the first component whose Number equals number; -1 when none.
int FindComponent(int number);
// ... whose trimmed, upper-cased Name equals the upper-cased name (name itself not trimmed).
int FindComponent(const std::string& name);
// The non-linear curve of axis 1..6 of a bushing or rack: the first component of type 7 whose
// trimmed, upper-cased Name equals the owner's name followed by the axis digit. Records of any
// other type with that name are not curves. -1 when none.
int FindAxisCurve(const std::string& ownerName, int axis);
// True when some component has this ComponentType.
bool ComponentTypeUsed(int componentType);

// Position in Assemblies of the first assembly placing component number; -1 when none.
int FindAssembly(int componentNumber);
// ... whose trimmed, upper-cased Name equals the upper-cased name.
int FindAssembly(const std::string& name);

// Position in Bodies of the body with this Number; -1 when none.
int FindBody(int number);
// ... whose Name equals name exactly (case counts); -1 when none.
int FindBody(const std::string& name);
// Number of the first body whose upper-cased Name equals the upper-cased name (no trimming);
// kNoBody when none.
int BodyNumberByName(const std::string& name);
// Name of the body with this Number; "" when none.
std::string BodyName(int number);

// Position in Graphics of the first element whose upper-cased Name equals the upper-cased
// name; -1 when none.
int FindGraphic(const std::string& name);
// Kinds of graphic element whose third parameter holds a point's number (an orientation point;
// "Point 3" of kind 10).
bool GraphicTakesOrientationPoint(int kind);
// Whether a graphic element is drawn with the point of this number: its Point 1 or 2, or its
// orientation point.
bool GraphicUsesPoint(const GraphicRecord& g, int pointNumber);

// Mirror twin of a body number: 1..40 <-> 41..80, -1..-5 <-> -6..-10, 81 ("RACK") is its own
// twin, every other number 0 (no twin).
int MirrorBodyNumber(int n);

// Whether a body is one half of a properly linked pair. When pointNumber is not 0, name is
// first replaced by the Name of the body of that point (if there is one). Then the first body
// named name exactly is tested: its SymmetricBodyNumber must be n+40 (1..40), n-40 (41..80),
// n+10 (82..89), n-10 (91..99) or n-5 (any other n); body 81 always passes. False when no
// body has the name.
bool IsSymmetricBody(std::string& name, int pointNumber);

// Allocators: the lowest free number, marked as used at once. When every number is taken they
// raise KvError with a clear message rather than hand out 0 or a number twice.
int NextBodyNumber();       // 1..40
int NextComponentNumber();  // 1..99

// Flag-table bookkeeping (the model-file reader calls these around a load).
void MarkUsedNumbers();           // bodies and sub-points of every point, then every body
void MarkUsedComponentNumbers();  // every component Number
void ClearBodyNumbers();          // all UsedBodyNumbers -10..99 to 0
void ClearComponentNumbers();     // all UsedComponentNumbers 1..99 to 0

// The lowest flag in lo..hi that is 0, set to 1; KvError(exhausted) when every flag is set.
template <class Flags>
int AllocateLowest(Flags& flags, int lo, int hi, const std::string& exhausted) {
    for (int n = lo; n <= hi; ++n) {
        if (flags[n] == 0) {
            flags[n] = 1;
            return n;
        }
    }
    throw KvError(exhausted);
}

// Text helpers the lookups share: the ordinary Windows-1252 upper-case conversion and the
// removal of leading and trailing blanks.
std::string UpperCase(const std::string& s);
std::string TrimBlanks(const std::string& s);

}  // namespace modMCS
