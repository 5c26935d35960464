#pragma once
// The design-factor evaluation of one solved load case and the geometry helpers it uses.
//
// Module2::GETSDF is the one entry point for the case driver: after Module2::GETIT and
// Module2::Sdf (with SolveAbortCode 0) of a front or rear suspension (SuspensionEnd 1 or 2), it
// evaluates the 93 SDFs of CurrentLoadCase into SdfWorkSides, SdfWorkAverage (sdf/SdfState.h)
// and SdfComments, and writes DesignTrackWidth and VehicleValues slot 9 (the track of the case
// at the ground). It reads the solved point table, DesignPointPositions, ComplianceMatrix (which
// it rewrites in place), AssemblyForcesGlobal, CaseLoads, ComponentInputValue and the vehicle
// data. It never throws and never stops the run: a statement that fails (a division by zero,
// an index outside a table) shows one message, "in Kinevra.<module>.<procedure> at line <n>",
// stores nothing, and the evaluation goes on.
//
// The steps are callable one by one for the tests; in a run only GETSDF calls them, in the
// order given here.
#include <cstdint>

#include "solver/PrepState.h"

namespace Module2 {

// Evaluates the SDFs of the current case.
void GETSDF();

// Its steps, in order (each on the working state of sdf/SdfState.h):
// key points of the design position and of the case, design and case track, tire radius and
// force levers.
void SdfKeyPointsAndLevers();
// ComplianceMatrix without the tire, ComplianceWithTires with it, the scaled steering column
// and the virtual kingpin of a front suspension, and the spin-free rotation rows.
void PrepareCompliance();
// Caster (SDF 5), scrub radius (9) and mechanical trail (59) of a front suspension.
void KingpinGroundGeometry();
// Angles, travel, rates, roll centre and the comments of SDFs 4, 46 and 52.
void GETSD2();
// Compliances, swing arms, stiffnesses, Ackermann, anti-dive/lift, and the averaging rules.
void WTIRES();

// ---- Geometry helpers ----
// Index of the first of list[1..count] equal to value; 0 when none (also for count < 1).
template <class List>
int16_t Find(int value, const List& list, int count) {
    for (int i = 1; i <= count; ++i)
        if (list[i] == value) return static_cast<int16_t>(i);
    return 0;
}
// Index in Points of the first point with this PointNumber; 0 when none.
int16_t FindPointByNumber(int pointNumber);
// The wheel (1 left, 2 right) that the point at index p belongs to: the one whose centre
// (KeyPointIndexes slots 1 and 3) lies nearer to it now; as near to both, the left. Loads and
// constraint forces go to a wheel by this, whatever the order of the statements or the side
// the model names.
int WheelSideOfPoint(int p);

// (Lateral, ForeAft, Vertical) = AxisMatrix x (X, Y, Z).
void GetZpnt(double X, double Y, double Z, double& Lateral, double& ForeAft, double& Vertical);

// Angle of the vector (X, Y) in radians with pi = 3.1415926. X = 0 reports a division by zero
// and gives 0.
double ATAN2(double Y, double X);

// Horizontal offset (OutX, OutY) of the lowest point of a wheel of radius Radius whose spin
// axis runs through A and B (vehicle axes), to first order in the axis' tilt. A = B reports a
// division by zero and leaves OutX and OutY as they were.
void PATCH(const Values3& A, const Values3& B, double& OutX, double& OutY, double Radius);

}  // namespace Module2
