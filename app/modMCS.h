#pragma once
// Model reset, the vehicle axes and mirror state read out of AxisMatrix, the open model's units,
// unit texts, and the number and run-type texts of the result views and print-outs.
// (The lookups and numbering of modMCS are in app/modMCSLookups.h, the list fillers in
// app/modMCSLists.h.)
#include <cstdint>
#include <string>

#include "util/Table.h"

// Mirror state, recomputed from row 1 (vehicle lateral) of AxisMatrix by UpdateSymmetryAxis:
// per model axis X, Y, Z (1..3) -1 for the lateral axis and 1 for the others; the built-in
// relationship that negates the lateral axis (2, 3 or 4; every "(SYM)" twin point uses it as its
// RelativeType); and the lateral model axis 1..3. All 0 until the first model load.
extern FixedArray<int16_t, 1, 3> MirrorSigns;
extern int16_t SymmetryRelationship;
extern int16_t LateralAxisIndex;

namespace modMCS {

// Empties Bodies, Points, Components, Assemblies, Graphics, LoadCases and LoadStatements (count
// 0, one blank record of storage), empties the design tuner's DesignVariables and DesignGoals,
// and clears VirtualKingpin and ModelSolved. Relationships, the
// header, axes, units, vehicle data, log book, leaf springs and view settings stay as they are.
void ClearModel();

// MirrorSigns = (1, 1, 1); then each non-zero entry j of AxisMatrix row 1 sets MirrorSigns(j) =
// -1, SymmetryRelationship = j + 1 and LateralAxisIndex = j (the last one wins). An all-zero row
// keeps the relationship and index as they were.
void UpdateSymmetryAxis();

// The model axis (1..3) of vehicle row 1 (lateral), 2 (fore-aft) or 3 (vertical) of AxisMatrix:
// the column of the first non-zero entry, times that entry when isSigned (-2 for lateral along
// negative model Y); 0 for an all-zero row.
int LateralAxis(bool isSigned);
int LongitudinalAxis(bool isSigned);
int VerticalAxis(bool isSigned);
// AxisLabels(1) or (2) for axis 1 or 2, AxisLabels(3) for anything else (an unset row too).
std::string LateralAxisLabel();
std::string LongitudinalAxisLabel();
std::string VerticalAxisLabel();

// Fills ModelUnits from settings sections "Force", "Distance" and "Angle": factor = the leading
// number of key "Conv<index>" (0 when missing or not a number), label = key "Unit<index>" ("" when
// missing), index as given. A factor beyond the Single range raises KvError "Overflow" and
// leaves ModelUnits unchanged.
void SetModelUnits(int forceIndex, int distanceIndex, int angleIndex);

// The template with every "#" replaced by the force label, then every "~" by the angle label,
// then every "$" by the distance label.
std::string UnitText(const std::string& unitTemplate);

// x for the result tables and plots: "0.000" for tiny non-zero values (below 1e-10), "0.00000"
// from 0.001 to below 1, "0.000E+00" from 1e-10 to below 0.001 and above 100000, "#,##0.000"
// otherwise (0 included), all in magnitude.
std::string FormatValue(double x);
// x with one decimal for the load and displacement output: "0.0" below 1e-10 (not 0),
// "0.00E+00" from 1e-10 to below 0.001 and above 100000, "#,##0.0" otherwise.
std::string FormatValueShort(double x);

// value x 57.3 when toDegrees, else value / 57.3.
double ConvertAngle(double value, bool toDegrees);
// inches x 1440 rounded to the nearest whole number, halves to even; beyond the Long range
// raises KvError "Overflow".
int32_t InchesToTwips(float inches);
// Every "/" in text becomes "-" (in the caller's variable too); returns the changed text.
std::string SlashToDash(std::string& text);
// Print-out caption of a run type ("Solved in Ride", ...); "" for an unknown run type.
std::string SolvedCaption(const std::string& runType);
// True when the model holds sub-frame bushings (bushing components with Show 4).
bool SubFrameState();

}  // namespace modMCS
