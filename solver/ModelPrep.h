#pragma once
// Model preparation before the first load case of a solve run: body indexes of the points,
// body origins, assembly indexes, non-linear axis curves and the leaf-spring sections and
// frames. The working arrays it fills are declared in solver/PrepState.h.
#include "solver/PrepState.h"

namespace Module2 {

// Prepares the model once per run; the arrays must have been filled by SizeRunArrays,
// SizeBodyWorkArrays and ChooseBodyReferencePoints first (the conversions work in place, so a
// second call on the same filling would read indexes as numbers).
//
// In order: PointBodyIndexes become body indexes; every body from table position 3 on is placed
// at its reference point (BodyPositions 1-3); AssemblyPointIndexes become indexes (component
// index in column 1, point indexes in 2-5, -1 for a missing point, 0 kept for "no orientation
// point"); AssemblyAxisCurves get the index of the component named after the assembly's
// component and the axis digit (0 when none); every leaf spring gets its section properties
// (columns 16-19), segment lengths (column 6), segment frames (LeafSegmentFrames) and its
// orthonormal end frame (rows k+1..k+3).
//
// Returns false after one message box naming what is wrong, and then leaves every model table
// as it was:
//  - "No points have been assigned to the following body(s)" (title "Error"): bodies without a
//    reference point; nothing after the body step is prepared;
//  - "Check the following Assembly(s)" (title "Model Errors"): assemblies whose component
//    number names no component, assemblies whose orientation points are missing ("(SYM)" twins
//    included), and leaf springs that cannot be prepared (more than 14 leaves, zero or
//    parallel closing vectors). The leaf-spring tables are written only when nothing is listed.
// A missing Position or Connection point is left to the force evaluation, which names the
// assembly; a point whose body number names no body is reported by Module2::OREINT.
// An unexpected error is reported ("in Kinevra.Module2.PRERUN") and also ends in false.
bool PRERUN();

// Section properties of one leaf station: t = column 4, w = column 5. w > 0 a rectangle t by w,
// w = 0 a solid round bar of diameter t, w < 0 a tube of outer diameter t and inner diameter -w.
struct LeafSection {
    double Area = 0;       // column 16
    double Torsion = 0;    // column 17
    double InertiaW = 0;   // column 18 (w t^3 / 12; round: torsion / 2)
    double InertiaT = 0;   // column 19 (t w^3 / 12; round: equal to column 18)
};
LeafSection LeafSectionProperties(double t, double w, double pi);

// Frame of one leaf segment with direction d: columns e1 (along d), e2, e3, right-handed; e3 is
// model +Z for every horizontal segment. A zero d gives the identity.
Matrix3x3 LeafSegmentFrame(double dx, double dy, double dz);

}  // namespace Module2
