#pragma once
// Rotation vectors and 3 x 3 matrices. A rotation vector is axis times angle (radians,
// right-handed); a matrix maps body-frame components to model-frame components, x' = M x, with
// the row as the first index. No routine keeps state or allocates.
#include "solver/Vec3.h"

namespace Module2 {

// M = rotation matrix of the rotation vector (rx, ry, rz) (Rodrigues). An exact zero vector
// gives the identity; there is no small-angle tolerance.
void TRANS(double rx, double ry, double rz, Matrix3x3& M);

// v = rotation vector of the rotation matrix M, the inverse of TRANS for angles in [0, pi).
// A half turn (trace -1) comes back as (3.1415926, 0, 0), (0, 3.1415926, 0) or
// (0, 0, 3.1415926), chosen by the first positive diagonal entry of M(1,1), M(2,2).
void ROTVEC(const Matrix3x3& M, Values3& v);

// Incremental 0: M = TRANS(r). Otherwise M = TRANS(r - q) x TRANS(q): the reference rotation q
// followed by the small rotation r - q in model axes (used while the compliance step perturbs
// rotations about the solved orientation q).
void TRANIN(double rx, double ry, double rz, Matrix3x3& M, double qx, double qy, double qz,
            int Incremental);

// C = A x B, C = A transposed x B, y = M x, y = M transposed x. Each sum adds k = 1, 2, 3 in
// order; the result may be one of the operands.
void XMULT(const Matrix3x3& A, const Matrix3x3& B, Matrix3x3& C);
void XTULT(const Matrix3x3& A, const Matrix3x3& B, Matrix3x3& C);
void VMULT(const Matrix3x3& M, const Values3& x, Values3& y);
void VTULT(const Matrix3x3& M, const Values3& x, Values3& y);

}  // namespace Module2
