#pragma once
// The design-factor evaluation's program-wide working state: the SDF values of the case being
// evaluated (left, right, average by SDF number), the vehicle key points of the case in vehicle
// axes, and the tire, lever and compliance values that Module2::GETSDF prepares for the SDF
// routines (Module2::GETSD2, Module2::WTIRES, modNewSdfs). The case driver copies the SDF
// values into SdfValues and SdfExtraValues after each evaluation (solver/ResultTables.h).
//
// Everything here is overwritten case by case. ClearSdfWork empties it at the start of every
// run, so a run never shows values left by an earlier run or another model. A statement of the
// evaluation that fails reports it the first time in a run only.
#include <cstdint>

#include "util/KvError.h"
#include "app/SdfTables.h"
#include "util/Table.h"
#include "solver/SolverState.h"

// A small fixed matrix of Doubles, element (i, j) with i = 1..R, j = 1..C, checked.
template <int R, int C>
using SdfMatrix = CheckedMatrix<R, C>;

using SdfNumberValues = FixedArray<double, 1, kSdfCount>;

// ---- Results of the case being evaluated, by SDF number 1..93 ----
// SdfWorkSides[side][n]: side 1 the left wheel, side 2 the right wheel.
extern FixedArray<SdfNumberValues, 1, 2> SdfWorkSides;
// The single value of an SDF, or the average of its sides.
extern SdfNumberValues SdfWorkAverage;

// ---- Vehicle key points of the case ----
// Point-table index of VehicleKeyPoints slot s (0..7); 0 when the number is not in the table.
extern FixedArray<int16_t, 0, 7> KeyPointIndexes;
// (c, r): vehicle-axis component c (1 lateral, 2 fore-aft, 3 vertical) of VehicleKeyPoints
// slot r - 1: 1 left spindle reference, 2 left wheel centre, 3 right spindle reference, 4 right
// wheel centre, 5 / 6 left upper / lower ball joint, 7 / 8 right upper / lower ball joint (for
// a front suspension without an upper ball joint, the virtual kingpin points instead).
extern SdfMatrix<3, 8> VehicleKeyPointCoords;

// ---- Tire and lever values of the case (Module2::GETSDF) ----
extern double DesignGroundTrack;   // design track width at the ground
extern double TireLoadedRadius;    // |VehicleValues slot 3|
extern double DriveForceLever;     // height below the wheel centre of the drive force
extern double DiveSquatLever;      // lever of "Anti-Dive/Squat"
extern double AntiLiftLever;       // lever of "Anti Lift"
extern double BrakeForceLever;     // height below the wheel centre of the brake force
extern double TireRadialRate;      // VehicleValues slot 4, made positive
// The axle ratio the evaluation works with: VehicleValues slot 6, or 0 when the drive lever
// says this end has no live axle. The model's own value is never changed.
extern double EffectiveAxleRatio;

// ---- Compliance of the case ----
extern int16_t ComplianceLoadCount;            // 13 front, 12 otherwise
extern ComplianceTable ComplianceWithTires;    // the compliance with the tire's radial rate
// Rows 1..3 act on the left wheel's rotation responses (columns 4..6), rows 4..6 on the right
// wheel's (columns 10..12).
extern SdfMatrix<6, 12> RotationProjection;

// ---- Per-case values that Module2::GETSD2 hands to Module2::WTIRES ----
extern double SavedCgHeight;           // VehicleValues slot 1 before GETSD2 lowered it
extern double SavedFrontAxleWeight;    // slot 7 before GETSD2 changed it
extern double SavedRearAxleWeight;     // slot 8 before GETSD2 changed it
extern double SuspensionRollCompliance;
extern double TotalRollCompliance;

// Empties all of the above (zeros) and forgets which statements have reported a failure, so
// the new run tells each again. Called at the start of every run, before its first case, by
// modNewSdfs::CalculateInitialValues.
void ClearSdfWork();
