#pragma once
// The solver's run-time working arrays that the run preparation fills and the iteration, the
// force elements and the case driver read. All are program-wide and 1-based; the outer index
// (body, point, assembly, spring) comes from the model and is checked, so a bad index raises
// KvError "Subscript out of range" instead of reading past the end.
#include <cstdint>
#include <vector>

#include "util/KvError.h"
#include "util/Table.h"

// A 1-based array sized at run time. Size(n) makes n value-initialised elements (zeros,
// false, zero matrices); anything outside 1..Count() raises "Subscript out of range".
template <class T>
class RunArray {
public:
    void Size(int n) { cells_.assign(n > 0 ? static_cast<size_t>(n) : 0, Cell{}); }
    int Count() const { return static_cast<int>(cells_.size()); }
    bool Valid(int i) const { return i >= 1 && i <= Count(); }
    T& operator[](int i) {
        check(i);
        return cells_[static_cast<size_t>(i - 1)].v;
    }
    const T& operator[](int i) const {
        check(i);
        return cells_[static_cast<size_t>(i - 1)].v;
    }
    void Fill(const T& t) {
        for (auto& c : cells_) c.v = t;
    }

private:
    struct Cell {
        T v{};
    };  // keeps std::vector<bool> out, so operator[] can hand out a real reference
    void check(int i) const {
        if (!Valid(i)) throw SubscriptOutOfRange();
    }
    std::vector<Cell> cells_;
};

// A small fixed matrix of Doubles, element (i, j) with i = 1..R, j = 1..C, checked.
template <int R, int C>
struct CheckedMatrix {
    double m[R][C] = {};
    double& operator()(int i, int j) {
        check(i, j);
        return m[i - 1][j - 1];
    }
    double operator()(int i, int j) const {
        check(i, j);
        return m[i - 1][j - 1];
    }

private:
    static void check(int i, int j) {
        if (i < 1 || i > R || j < 1 || j > C) throw SubscriptOutOfRange();
    }
};

// A 3 x 3 matrix of Doubles, element (i, j) with i, j = 1..3 (checked).
struct Matrix3x3 : CheckedMatrix<3, 3> {
    static Matrix3x3 Identity() {
        Matrix3x3 r;
        r.m[0][0] = r.m[1][1] = r.m[2][2] = 1.0;
        return r;
    }
};

using Values3 = FixedArray<double, 1, 3>;
using Values6 = FixedArray<double, 1, 6>;
using AssemblyIndexSet = FixedArray<int16_t, 1, 5>;  // component, Position, Connection, Ref1, Ref2
using AxisCurveSet = FixedArray<int16_t, 1, 6>;     // curve component index per assembly axis

inline constexpr int kLeafSegments = 16;  // segment j runs from station j to j + 1
using LeafSpringFrames = FixedArray<Matrix3x3, 1, kLeafSegments>;

// ---- Per body, sized on the first load case of a run (SizeBodyWorkArrays) ----
// 1-3 position of the body origin in model axes, 4-6 rotation vector in radians.
extern RunArray<Values6> BodyPositions;
extern RunArray<Matrix3x3> BodyRotationMatrices;
// The rotation vector of each body's matrix, taken with the matrix while the compliance step
// composes the rotations (IncrementalRotations), so that every element reads it without
// recovering it again.
extern RunArray<Values3> BodyRotationVectors;
extern RunArray<Values6> BodyPositionsBase;   // the Jacobian routine's base copy
extern RunArray<bool> BodyBalanceCurrent;     // force balance need not be recomputed
extern RunArray<bool> BodyRotationCurrent;    // rotation matrix need not be recomputed
// Point index of each body's origin; 0 where none was found, -1 where a key point's number
// matched the body but not a point.
extern RunArray<int16_t> BodyReferencePoints;

// ---- Per point and assembly, filled at every run before the first case (SizeRunArrays) ----
// On entry to Module2::PRERUN: the point's body number (point number / 100, truncated toward
// zero); afterwards the body's index in Bodies, 0 when no body has that number.
extern RunArray<int16_t> PointBodyIndexes;
// On entry to PRERUN: the five number columns of the assembly table; afterwards indexes
// (see Module2::PRERUN). Module2::OREINT rewrites columns 4 and 5 for lines and tube beams.
extern RunArray<AssemblyIndexSet> AssemblyPointIndexes;
extern RunArray<AxisCurveSet> AssemblyAxisCurves;     // 0 = linear rate on that axis
// Element (i, j) = model-axis component i of the assembly frame's unit axis j.
extern RunArray<Matrix3x3> AssemblyFrames;
extern RunArray<Values3> PointLocalOffsets;    // design position minus body origin, model axes
extern RunArray<double> BeamDesignLengths;     // tube beams only
// Per leaf spring and segment: columns e1, e2, e3 in model axes.
extern RunArray<LeafSpringFrames> LeafSegmentFrames;

// Sizes the seven per-body arrays for `bodyCount` bodies, all zero / false.
void SizeBodyWorkArrays(int bodyCount);

// What the run command does before the first case: sizes PointBodyIndexes (each set to its
// point's body number), PointLocalOffsets, AssemblyFrames, BeamDesignLengths, AssemblyAxisCurves
// (all 0), copies the five number columns of every assembly into AssemblyPointIndexes, and
// sizes LeafSegmentFrames for the model's leaf springs.
void SizeRunArrays();

// The case driver's choice of body origins on the first case (needs SizeBodyWorkArrays): each
// body from table position 3 on gets the first point carrying its number; then the left wheel
// centre, the right wheel centre and, for a front suspension (suspensionEnd 1), the pitman-arm
// ball override the origin of their own body (Module1::FindPnt, so -1 for a missing point).
void ChooseBodyReferencePoints(int suspensionEnd);
