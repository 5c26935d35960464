#pragma once
// Orientation frames of the assemblies, body-local offsets of the points and the design lengths
// of the tube beams, built once per run from the design geometry after Module2::PRERUN.
#include "solver/PrepState.h"

namespace Module2 {

enum class FrameResult { Ok, ZeroAxis, Collinear };

// The right-handed orthonormal frame whose axis 1 runs along d and whose axes 1 and 2 span the
// plane of d and v: axis 3 = unit(d x v), axis 2 = unit((d x v) x d), stored as columns 1..3 of
// frame. ZeroAxis when d is zero, Collinear when v is zero or parallel to d (its product with d
// below a 1e-9 share of their lengths); frame is then left as it was.
FrameResult CloseFrame(const Values3& d, const Values3& v, Matrix3x3& frame);

// Fills AssemblyFrames, PointLocalOffsets and BeamDesignLengths (declared in PrepState.h) and
// rewrites columns 4 and 5 of AssemblyPointIndexes for spring/damper lines and tube beams (the
// Connection point becomes the first orientation point). Returns false after one message box
// that names the assembly or point at fault; a failed frame also sets SolveAbortCode = 1:
//  - "Orientation - 1 same as position" / "in Assembly <name>": the first orientation point
//    (the Connection point for lines and beams) coincides with the Position point;
//  - "Collinear orientation points" / "in Assembly <name>": the second direction is zero or
//    parallel to the first, so the frame cannot be closed;
//  - "Error Occurred in Oreint Routine" ... "Model won't solve": an index that names no row
//    (a missing point of an assembly, a point whose body number names no body).
bool OREINT();

}  // namespace Module2
