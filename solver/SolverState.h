#pragma once
// The equilibrium solver's program-wide working state: the unknown vector and its layout, the
// residuals, the Jacobian and its inverse, the Newton step, the loads of the current case, the
// fixed settings, the iteration's counters and best-iterate copies, the assembly end loads and
// the wheel compliance matrix. Everything is 1-based with checked access.
//
// The body unknowns are BodyPositions (solver/PrepState.h): BodyPositions[b][d], slots 1-3 the
// position of body b's reference point in model axes, 4-6 its rotation vector in radians. The
// other per-body, per-point and per-assembly arrays of the run preparation live there too
// (BodyRotationMatrices, BodyPositionsBase, BodyRotationCurrent, BodyBalanceCurrent,
// PointBodyIndexes, PointLocalOffsets, AssemblyPointIndexes, AssemblyFrames, ...).
//
// Sizing: the run sizes the per-body and per-assembly arrays below once (SizeSolverRunArrays)
// and the case arrays per case (SizeCaseLoads); Module2::PACK sizes the unknown-vector arrays
// at every case. All sizing keeps the storage it already has when the size does not grow, so
// a run allocates nothing in its Newton loops after its first case.
#include <cstdint>
#include <string>
#include <vector>

#include "util/KvError.h"
#include "util/UserPrompt.h"
#include "util/Table.h"
#include "solver/PrepState.h"

// The twelve end loads of an assembly: 1-3 force and 4-6 moment at end 1 (its Position point),
// 7-9 force and 10-12 moment at end 2 (its Connection point).
using AssemblyLoads = FixedArray<double, 1, 12>;

// One row of UnknownMap or CaseLoads.Map: three Integers.
using IndexTriple = FixedArray<int16_t, 1, 3>;

// A dense matrix of Doubles, element (i, j) with i = 1..Rows(), j = 1..Columns(), checked.
// Stored row by row; Row(i) gives the row's storage for the inner loops of the linear algebra,
// whose indexes never come from model data (element j of the row is Row(i)[j - 1]).
class SolverMatrix {
public:
    // Rows x columns, all zero; keeps the storage when it is large enough.
    void Size(int rows, int columns);
    void Zero();
    int Rows() const { return rows_; }
    int Columns() const { return cols_; }
    double& operator()(int i, int j) {
        check(i, j);
        return cells_[static_cast<size_t>(i - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(j - 1)];
    }
    double operator()(int i, int j) const {
        check(i, j);
        return cells_[static_cast<size_t>(i - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(j - 1)];
    }
    double* Row(int i) {
        check(i, 1);
        return cells_.data() + static_cast<size_t>(i - 1) * static_cast<size_t>(cols_);
    }
    const double* Row(int i) const {
        check(i, 1);
        return cells_.data() + static_cast<size_t>(i - 1) * static_cast<size_t>(cols_);
    }

private:
    void check(int i, int j) const {
        if (i < 1 || i > rows_ || j < 1 || j > cols_) throw SubscriptOutOfRange();
    }
    std::vector<double> cells_;
    int rows_ = 0;
    int cols_ = 0;
};

// A 13 x 13 table of Doubles, element (r, c), checked.
struct ComplianceTable {
    double m[13][13] = {};
    double& operator()(int r, int c) {
        check(r, c);
        return m[r - 1][c - 1];
    }
    double operator()(int r, int c) const {
        check(r, c);
        return m[r - 1][c - 1];
    }

private:
    static void check(int r, int c) {
        if (r < 1 || r > 13 || c < 1 || c > 13) throw SubscriptOutOfRange();
    }
};

// ---- Loads of the current case, bound by the run from the case's statements ----
struct CaseLoadsType {
    int16_t Count = 0;           // bound point statements (component inputs excluded)
    RunArray<IndexTriple> Map;   // (1) 1 prescribed displacement, 0 force or moment;
                                 // (2) point index; (3) axis 1..6 (1-3 along, 4-6 about X, Y, Z)
    RunArray<double> Forces;     // applied load (kind 0), or the reaction unknown (kind 1)
    RunArray<double> Targets;    // prescribed value of a kind-1 entry
};
extern CaseLoadsType CaseLoads;

// ---- Fixed settings, written by the case driver before every case ----
struct SolverSettingsType {
    double JacobianTranslationStep = 0.00001;  // model distance unit
    double JacobianRotationStep = 0.0000001;   // radian
    double ErrorDecreaseFactor = 0.5;
    int16_t MaxFailingIterations = 5;
    double MaxTranslationStep = 25.0;          // model distance unit, per iteration
    double MaxRotationStep = 0.1;              // radian, per iteration
    // Iterations after which a case that has not converged ends as "Solution Failed". The
    // refresh rules alone cannot stop a model that oscillates at or below its best error.
    int32_t MaxIterations = 2000;
};
extern SolverSettingsType SolverSettings;
// Writes the fixed values above into SolverSettings.
void ResetSolverSettings();

// ---- The unknown vector (Module2::PACK, every case) ----
// Blocks in order: body unknowns 1..AssemblyUnknownBase (six per body from table row 3 on),
// assembly unknowns ..LoadUnknownBase (joint reactions, link forces, leaf-beam end-2 loads),
// load unknowns ..UnknownCount (one per prescribed displacement of the case).
extern int16_t UnknownCount;
extern int16_t FullUnknownCount;  // the full count while the compliance step lowers UnknownCount
extern int16_t FirstBodyDof, LastBodyDof;
extern int16_t AssemblyUnknownBase, LoadUnknownBase;
// Per unknown n: body (b, slot 1..6, 0); assembly (a, axis, -1; for a leaf beam the first two
// hold the point indexes of its ends); load (point index, axis, CaseLoads entry).
extern RunArray<IndexTriple> UnknownMap;
// Per assembly: its first unknown (the first row of its equations), 0 when it has none.
extern RunArray<int16_t> AssemblyFirstUnknown;
extern RunArray<double> Residuals;      // equation paired with each unknown
extern RunArray<double> NewtonStep;     // minus the inverse Jacobian times Residuals
extern RunArray<double> ResidualsMinus; // the Jacobian's copy after the backward step
// Entry (j, i) = d Residuals(j) / d unknown i; replaced in place by its inverse.
extern SolverMatrix Jacobian;
// -1: Jacobian holds a new matrix not yet inverted; 10: it holds the inverse.
extern int16_t FreshJacobian;
// 1 only while the compliance step takes its Jacobian: body rotations are then built
// relative to BodyPositionsBase, and the element laws read each body's rotation vector from its
// composed matrix.
extern int16_t IncrementalRotations;

// ---- Sums of loads per body (Module2::ERRS): 1-3 force, 4-6 moment about the reference ----
extern RunArray<Values6> BodyLoadSums;

// ---- Assembly end loads of the current evaluation, by assembly ----
// In the assembly's current frame (also holding the assembly unknowns) and in model axes.
extern RunArray<AssemblyLoads> AssemblyForcesLocal;
extern RunArray<AssemblyLoads> AssemblyForcesGlobal;

// ---- The iteration (Module2::GETIT) ----
extern double MaxResidual, PrevError, BestError, PrevBestError;
extern int16_t FailCount, RefreshCount;
extern int32_t IterationCount;  // iterations (evaluations) of the current case
extern RunArray<Values6> BestBodyUnknowns;
extern RunArray<double> BestLoadForces;
extern RunArray<AssemblyLoads> BestAssemblyForces;

// While the iteration tries steps it may take back, the message of an element fault (an
// element that cannot produce its loads there) or of a zero pivot is counted and, the first
// one, kept here instead of being shown; SolveAbortCode is set as always. Null at every other
// time.
struct HeldSolverMessage {
    std::string text;
    MsgIcon icon = MsgIcon::None;
    int count = 0;
    void Hold(const std::string& t, MsgIcon i) {
        if (count++ == 0) {
            text = t;
            icon = i;
        }
    }
};
extern HeldSolverMessage* SolverMessageHeld;

// 0 running or succeeded; 1 the case failed ("Solution Failed", a zero pivot, a frame that
// cannot be built, an element that cannot produce its load); 100 an assembly with a missing
// point; -99 the run is stopped.
extern int16_t SolveAbortCode;

// ---- Per run, set by the run before its first case ----
extern int16_t SuspensionEnd;   // 1 front, 2 rear, 3 neither
extern int16_t SdfWanted;       // 1 = compute the compliance matrix and the design factors
extern bool ShowConvergence;    // the solve window's "Status" box
// The stop request (the solve window's StopSolution property reads and writes it); the
// iteration polls it after each of its yields to the event loop.
extern bool StopSolution;
// Points on the convergence chart in the current case; the case driver resets it, AddChart
// counts it up.
extern int16_t ConvergencePointCount;
// Slot i (vehicle axis 1 lateral, 2 fore-aft, 3 vertical; 4-6 the rotations about them) holds
// the signed model axis (+-1..3, +-4..6); ModelToVehicleAxis is the reverse map.
extern FixedArray<int16_t, 1, 6> VehicleToModelAxis;
extern FixedArray<int16_t, 1, 6> ModelToVehicleAxis;

struct SpringDamperPointsType {  // point indexes found by name at each run; 0 = not found
    int16_t SpringTop = 0;
    int16_t SpringBottom = 0;
    int16_t DamperTop = 0;
    int16_t DamperBottom = 0;
    int16_t ReferencePoint = 0;
    int16_t WheelCenter = 0;
};
extern SpringDamperPointsType SpringDamperPoints;

// ---- Wheel compliance (Module2::Sdf) ----
// (r, c) = response r to unit load c: columns (k - 1) * 6 + i for key k (1 left wheel centre,
// 2 right wheel centre, 3 the steering key point with i = 1 only) and vehicle axis i; rows
// (m - 1) * 6 + v for the body of wheel centre m and vehicle axis v (rotations in radians).
extern ComplianceTable ComplianceMatrix;
extern SolverMatrix UnitLoadMatrix;  // UnknownCount x 13 right-hand sides and solutions

// A load held fixed in model axes while the compliance step takes its Jacobian: force and
// moment (model axes) on the body of Point, the force acting at Point's current position.
struct HeldLoad {
    int16_t Point = 0;
    Values3 Force;
    Values3 Moment;
};
// The wheel constraints' reactions, moved to the wheel centres, while Module2::Sdf takes its
// Jacobian; empty at every other time. Module2::ERRS adds them like the case loads.
extern std::vector<HeldLoad> ComplianceHeldLoads;

// Sizes BodyLoadSums, BestBodyUnknowns (per body), AssemblyForcesLocal, AssemblyForcesGlobal
// and BestAssemblyForces (per assembly), all zero. Called by the run before its first case.
void SizeSolverRunArrays(int bodyCount, int assemblyCount);

// Sizes CaseLoads.Map, Forces, Targets and BestLoadForces for n entries, all zero, and sets
// CaseLoads.Count = n. Called by the run for every case before binding its statements.
void SizeCaseLoads(int n);
