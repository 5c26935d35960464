#pragma once
// The constant tables of the 93 suspension design factors: names, unit templates, the 85
// display rows of the result views, and the four lists that tell the SDF evaluation how the
// left, right and average values of some SDFs relate. Built by code once at start-up; nothing
// changes them afterwards.
#include <cstdint>
#include <string>

#include "util/Table.h"

inline constexpr int kSdfCount = 93;
inline constexpr int kSdfDisplayRowCount = 85;
inline constexpr int kSdfUnitTemplateCount = 18;  // positions 0..17

// Name of SDF n (1..93), exactly as the program shows it.
extern FixedArray<std::string, 1, kSdfCount> SdfNames;
// Unit templates: "$" distance, "#" force, "~" angle label (see modMCS::UnitText); 0 = no unit.
extern FixedArray<std::string, 0, kSdfUnitTemplateCount - 1> SdfUnitTemplates;
// Position in SdfUnitTemplates of the unit of SDF n (1..93).
extern FixedArray<int16_t, 1, kSdfCount> SdfUnitTemplateIndex;
// SDF number shown in display row r (1..85).
extern FixedArray<int16_t, 1, kSdfDisplayRowCount> SdfDisplayOrder;

// SDFs with one value for the whole axle (37 stands twice, as entries 6 and 7).
extern FixedArray<int16_t, 1, 17> AxleSdfNumbers;
// Ranges of SDF numbers whose average is the mean of left and right.
struct SdfNumberRange {
    int16_t First = 0;
    int16_t Last = 0;
};
extern FixedArray<SdfNumberRange, 1, 7> AveragedSdfRanges;
// SDFs whose average is half the difference of left and right.
extern FixedArray<int16_t, 1, 6> DifferenceSdfNumbers;
// SDFs whose average changes sign unless the suspension is a front suspension.
extern FixedArray<int16_t, 1, 4> RearNegatedSdfNumbers;

// The start-up builds: first the four evaluation lists, the names and the display order; later
// (after the selection defaults are read) the unit templates and each SDF's template index.
void BuildSdfDefinitionTables();
void BuildSdfUnitTables();

// The display row of SDF n, 0 when it has no row (2, 26, 27, 30, 31, 69, 70, 71) or n is
// outside 1..93.
int SdfDisplayRow(int sdfNumber);
// The unit text of SDF n with the model's labels filled in (modMCS::UnitText); "" for an SDF
// without a unit. n outside 1..93 raises "Subscript out of range".
std::string SdfUnitText(int sdfNumber);
