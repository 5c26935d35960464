#pragma once
// The additional design factors: bump-stop, damper and spring travel, the reference point,
// wheel-centre displacements, the handwheel angle, kingpin offsets at the wheel centre, the
// loads at the contact patch, in the bump stop and in the ride spring, the longitudinal
// compliance, the motion ratios formed from neighbouring cases (SDFs 63 to 84), and the custom
// forces (85 to 90).
//
// A point's mirror twin is the point numbered modPoints::SymmetricNumber of its number, or
// else the point named like it with "(SYM)" appended; an assembly's twin is the assembly named
// like it with "(SYM)" appended. Side 1 of these SDFs takes the twin, side 2 the named item
// (the reference point, SDFs 69 to 71, the other way round).
#include <cstdint>

namespace modNewSdfs {

// Design reference values of a run, taken by CalculateInitialValues while the point table
// holds the design position. Fields ending in 1 belong to the twin, those ending in 2 to the
// named point.
struct SdfInitialValuesType {
    double DamperLength1 = 0, DamperLength2 = 0;
    double SpringLength1 = 0, SpringLength2 = 0;
    double WheelCenterX1 = 0, WheelCenterX2 = 0;
    double WheelCenterY1 = 0, WheelCenterY2 = 0;
    double RecessionX1 = 0, RecessionX2 = 0;
    int16_t ReportedCaseCount = 0;  // reported cases (name not one character) evaluated so far
};
extern SdfInitialValuesType SdfInitialValues;

// The start of a run's design factors, before its first case (after SpringDamperPoints are
// found): clears the evaluation's working state (ClearSdfWork), then takes the design lengths
// of the damper and spring and the design wheel-centre coordinates.
void CalculateInitialValues();

// SDFs 63 to 80 and 82 to 84 of the current case; also back-fills the motion ratios (SDFs 65,
// 73, 74) of the previous case in SdfValues. Called by Module2::GETSDF.
void GetNewCorbaneSDFs();

// SDFs 85 to 90: in a "Custom" run the loads of the current case at the apply point (side 1
// and average) and at its mirror twin (side 2); 0 in every other run. Called by GETSDF.
void CustomForce();

// Index in Points of the mirror twin of the point at index i; 0 when i is not in the table or
// the point has no twin.
int TwinPointIndex(int i);
// Index in Assemblies of the mirror twin of assembly a; -1 when it has none.
int TwinAssemblyIndex(int a);

}  // namespace modNewSdfs
