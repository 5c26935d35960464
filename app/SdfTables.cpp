/*
 * Holds the fixed definitions of the SDF values and copies them into the program-wide tables:
 * names, unit templates, display order and groups. The SDF number, 1 to kSdfCount, is the key that
 * ties these tables together. BuildSdfDefinitionTables must run before SdfDisplayRow can find a
 * row, and BuildSdfUnitTables before SdfUnitText can find a template. Neither build depends on the
 * other, and a repeated call writes the same values again.
 */
#include "app/SdfTables.h"

#include "app/modMCS.h"

FixedArray<std::string, 1, kSdfCount> SdfNames;
FixedArray<std::string, 0, kSdfUnitTemplateCount - 1> SdfUnitTemplates;
FixedArray<int16_t, 1, kSdfCount> SdfUnitTemplateIndex;
FixedArray<int16_t, 1, kSdfDisplayRowCount> SdfDisplayOrder;
FixedArray<int16_t, 1, 17> AxleSdfNumbers;
FixedArray<SdfNumberRange, 1, 7> AveragedSdfRanges;
FixedArray<int16_t, 1, 6> DifferenceSdfNumbers;
FixedArray<int16_t, 1, 4> RearNegatedSdfNumbers;

namespace {

// SDF n: its name and its unit template position.
struct SdfDefinition {
    const char* name;
    // Position in kUnitTemplates, counted from 0.
    int16_t unit;
};

// The place in this list is the SDF number: the 20th row, "W/C Lateral Stiffness", is SDF 20.
// Inserting or moving a row renumbers those after it, and the number lists below would then point
// at other values. A list that is too short still compiles but leaves null names, which
// std::string cannot take.
constexpr SdfDefinition kDefinitions[kSdfCount] = {
    {"Wheel Bounce Travel", 1},
    {"Z/D Height", 1},
    {"Axle Roll Angle", 2},
    {"Steer Angle", 2},
    {"Caster", 2},
    {"Camber", 2},
    {"Toe", 2},
    {"Kingpin Inclination", 2},
    {"KP FV Offset @Grd(Scrub Radius)", 1},
    {"Rack Displacement", 3},
    {"Turn Diameter", 1},
    {"Ackermann Error", 2},
    {"Track Change", 1},
    {"Lat W/C Compliance", 4},
    {"Lateral Force - Steer", 5},
    {"Lateral Camber Compliance", 5},
    {"Aligning Torque - Defl.", 6},
    {"Aligning Torque Compliance", 7},
    {"Aligning Torque - Camber", 7},
    {"W/C Lateral Stiffness", 8},
    {"W/C Longitudinal Stiffness", 8},
    {"W/C Vertical Stiffness", 8},
    {"W/C Pitch Rate", 9},
    {"W/C Camber Stiffness", 9},
    {"W/C Yaw Stiffness", 9},
    {"VSA - SV Fore&Aft", 1},
    {"VSA - SV Vertical", 1},
    {"VSA - SV Length", 1},
    {"VSA - SV Angle", 2},
    {"VSA - FV Lateral", 1},
    {"VSA - FV Vertical", 1},
    {"VSA - FV Length", 1},
    {"VSA - FV Angle", 2},
    {"Caster Rate", 10},
    {"Camber Rate", 10},
    {"Toe Rate", 10},
    {"Axle Steer", 10},
    {"Wheel Vertical Load", 11},
    {"Wheel Rate", 8},
    {"Ride Rate", 8},
    {"W/C Hop Rate", 8},
    {"Suspension Roll Rate", 9},
    {"Total Roll Rate", 9},
    {"Caster - Roll Coeff.", 12},
    {"Camber - Roll Coeff.", 12},
    {"Roll Steer", 12},
    {"Roll Center Height", 1},
    {"W/C Tramp Rate", 9},
    {"Tractive Force Toe", 13},
    {"Steer Center", 1},
    {"Tractive Force Windup", 13},
    {"Long. Toe Compliance", 5},
    {"Brake Coef. - Steer", 5},
    {"Brake Bias", 5},
    {"Ackermann", 12},
    {"Anti-Dive/Squat", 12},
    {"Dive/Squat", 14},
    {"Lift", 14},
    {"Mechanical Trail", 1},
    {"Anti Lift", 12},
    {"Roll Center - Lateral", 1},
    {"Roll Center - Vertical", 1},
    {"Bump Stop Displacement", 1},
    {"Damper Displacement", 1},
    {"Damper Lever Ratio", 0},
    {"Handwheel Angle", 2},
    {"Kingpin FV Offset @ W/C", 1},
    {"Kingpin SV Offset @ W/C", 1},
    {"Ref. Point - Fore & Aft", 1},
    {"Ref. Point - Lateral", 1},
    {"Ref. Point - Vertical", 1},
    {"Spring Displacement", 1},
    {"Spring Lever Ratio", 0},
    {"Steering Ratio", 0},
    {"W/C Lateral Displacement", 1},
    {"W/C Long. Displacement", 1},
    {"Wheel Recession", 1},
    {"Align. Torque @ CP", 15},
    {"Bump Stop Load", 11},
    {"Lateral Force @ CP", 11},
    {"Long. Camber Compliance", 5},
    {"Long. Force @ CP", 11},
    {"Long. W/C Compliance", 16},
    {"Spring Load", 11},
    {"Custom X Force", 11},
    {"Custom Y Force", 11},
    {"Custom Z Force", 11},
    {"Custom XX Force", 15},
    {"Custom YY Force", 15},
    {"Custom ZZ Force", 15},
    {"Lateral Force Opp. - Steer", 17},
    // "Torgue" is the name the program has always shown; the value is a steer angle per unit
    // aligning torque, as for factor 18.
    {"Aligning Torgue Opp. - Defl.", 7},
    {"Long. Stiffness 2", 8},
};

// Maps a display row to an SDF number, not the reverse: row 1 shows SDF 55. No number appears
// twice, and SDFs 2, 26, 27, 30, 31 and 69 to 71 have no row.
constexpr int16_t kDisplayOrder[kSdfDisplayRowCount] = {
    55, 12, 78, 19, 92, 17, 18, 60, 56, 37,  // rows 1-10
    3,  54, 53, 63, 79, 6,  45, 35, 5,  44,  // rows 11-20
    34, 85, 88, 86, 89, 87, 90, 64, 65, 57,  // rows 21-30
    66, 9,  67, 8,  68, 14, 16, 15, 91, 80,  // rows 31-40
    58, 81, 82, 52, 83, 59, 10, 40, 61, 62,  // rows 41-50
    47, 46, 72, 73, 84, 4,  50, 74, 42, 7,   // rows 51-60
    36, 43, 13, 49, 51, 11, 33, 32, 29, 28,  // rows 61-70
    24, 41, 75, 20, 76, 21, 93, 23, 48, 22,  // rows 71-80
    25, 1,  39, 77, 38,                      // rows 81-85
};

// The order is fixed by the unit positions in kDefinitions, so a new template belongs at the end.
// Travel entries use "$", steer angles "~" and wheel loads "#".
constexpr const char* kUnitTemplates[kSdfUnitTemplateCount] = {
    "",        "$",        "~",   "$ or ~", "$/#", "~/#", "$/(#*$)", "~/(#*$)", "#/$",
    "#*$/~",   "~/$",      "#",   "%",      "~/g", "$/g", "#*$",     "$/k#",    "~/k#",
};

constexpr int16_t kAxle[17] = {3, 10, 11, 12, 13, 37, 37, 42, 43, 46, 47, 48, 53, 54, 55, 61, 62};
// First and last number of each range; a single number is written as both ends, as with 34. No SDF
// stands in more than one of the axle, averaged and difference lists.
constexpr SdfNumberRange kAveraged[7] = {{1, 2}, {5, 9}, {20, 29}, {31, 32}, {34, 34}, {39, 41}, {49, 51}};
constexpr int16_t kDifference[6] = {30, 33, 35, 36, 38, 44};
// These overlap the other groups: 35 and 36 are also difference numbers, and 46 is also an axle
// number.
constexpr int16_t kRearNegated[4] = {35, 36, 45, 46};

template <class T, int Lo, int Hi, size_t N>
void Fill(FixedArray<T, Lo, Hi>& table, const T (&values)[N]) {
    // Stops the build when a list and its table differ in length, so the loop cannot run past
    // either.
    static_assert(N == static_cast<size_t>(Hi - Lo + 1));
    // Shifts from the table's own lower bound to the array's 0: in a table starting at 1, entry 7
    // takes values[6].
    for (int i = Lo; i <= Hi; ++i) table[i] = values[i - Lo];
}

}  // namespace

void BuildSdfDefinitionTables() {
    Fill(AxleSdfNumbers, kAxle);
    Fill(AveragedSdfRanges, kAveraged);
    Fill(DifferenceSdfNumbers, kDifference);
    Fill(RearNegatedSdfNumbers, kRearNegated);
    for (int n = 1; n <= kSdfCount; ++n) SdfNames[n] = kDefinitions[n - 1].name;
    Fill(SdfDisplayOrder, kDisplayOrder);
}

void BuildSdfUnitTables() {
    // Templates count from 0 on both sides, so no shift is needed here, unlike the SDF numbers
    // below.
    for (int i = 0; i < kSdfUnitTemplateCount; ++i) SdfUnitTemplates[i] = kUnitTemplates[i];
    for (int n = 1; n <= kSdfCount; ++n) SdfUnitTemplateIndex[n] = kDefinitions[n - 1].unit;
}

int SdfDisplayRow(int sdfNumber) {
    for (int r = 1; r <= kSdfDisplayRowCount; ++r)
        if (SdfDisplayOrder[r] == sdfNumber) return r;
    // 0 is no valid row, so callers can test for an SDF that is not displayed. SDF 12 gives 2,
    // while SDF 26 gives 0.
    return 0;
}

std::string SdfUnitText(int sdfNumber) {
    // Two lookups, number to position to template: SDF 20 has position 8, so UnitText receives
    // "#/$". The number is not checked here and must lie in 1 to kSdfCount.
    return modMCS::UnitText(SdfUnitTemplates[SdfUnitTemplateIndex[sdfNumber]]);
}
