// The wheel compliance of the case turned into the two matrices the SDF routines read: without
// the tire (ComplianceMatrix, in place) and with it (ComplianceWithTires); the steering column
// per unit steer rotation, the virtual kingpin of a front suspension without ball joints, and
// the rotation rows with the wheel's spin (or, at the front, the kingpin rotation) taken out.
#include <cmath>
#include <utility>

#include "app/ModelTables.h"
#include "sdf/Module2Sdf.h"
#include "sdf/SdfState.h"
#include "sdf/SdfStatements.h"
#include "solver/SolverState.h"

namespace Module2 {

using SdfMath::Div;
using SdfMath::Finite;

namespace {

using namespace SdfAccess;

const SdfStatements run("Module2", "GETSDF");

// One row of RotationProjection for axis u and vehicle axis c (1..3), in the three columns from
// firstColumn: 1 at c, -u(m) u(c) / Q at the two others, Q the sum of their u(m)^2 (1 when 0).
void ProjectionRow(int row, int firstColumn, const double (&u)[3], int c) {
    double Q = 0;
    for (int m = 1; m <= 3; ++m)
        if (m != c) Q += u[m - 1] * u[m - 1];
    Q = SdfMath::NonZeroOr(Q, 1.0);
    for (int m = 1; m <= 3; ++m)
        RotationProjection(row, firstColumn + m - 1) = m == c ? 1.0 : -u[m - 1] * u[c - 1] / Q;
}

// Axis from key-point row `from` to row `to`.
void Axis(int to, int from, double (&u)[3]) {
    for (int c = 1; c <= 3; ++c) u[c - 1] = K(c, to) - K(c, from);
}

}  // namespace

void PrepareCompliance() {
    ComplianceTable& C = ComplianceMatrix;
    ComplianceTable& W = ComplianceWithTires;
    const int N = ComplianceLoadCount;
    const bool front = SuspensionEnd == 1;

    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) W(i, j) = C(i, j);

    // Tire update: the structure's stiffness at the two vertical wheel-centre components lowered
    // by k, that is W + k W(:, S) (I - k W(S, S))^-1 W(S, :) with S = {3, 9}. All or nothing: a
    // zero determinant leaves C as it was, with one message.
    double k = TireRadialRate;
    run(__LINE__, [&] {
        const double D1 = 1 - k * W(3, 3);
        const double D2 = D1 - k * k * W(9, 3) * W(3, 9) - k * W(9, 9) + k * k * W(3, 3) * W(9, 9);
        ComplianceTable updated = C;
        for (int i = 1; i <= 12; ++i) {
            const double Ai = Div(k * W(i, 3), D1) + Div(k * k * k * W(9, 3) * W(3, 9) * W(i, 3), D1 * D2) +
                              Div(k * k * W(9, 3) * W(i, 9), D2);
            const double Bi = Div(k * k * W(3, 9) * W(i, 3), D2) + Div(k * D1 * W(i, 9), D2);
            for (int j = 1; j <= N; ++j) updated(i, j) = Finite(W(i, j) + Ai * W(3, j) + Bi * W(9, j));
        }
        C = updated;
    });

    // A negative stored rate is a tire the model lacks: the solved matrix is then the one
    // without the tire, and the updated one the one with it.
    if (k < 0) {
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= N; ++j) std::swap(C(i, j), W(i, j));
        TireRadialRate = -k;
    }

    if (front) {
        // The steering column per unit steer rotation of the right wheel about the vertical.
        for (int i = 1; i <= 12; ++i)
            if (W(i, 13) != 0 && W(12, 13) != 0) W(i, 13) = W(i, 13) / std::fabs(W(12, 13));

        if (VehicleKeyPoints[4] <= 0) {
            // Virtual kingpin: the lower points at wheel-centre height on each wheel's
            // instantaneous steering axis, the upper ones 100 times the steer rotation above.
            K(1, 6) = (W(2, 13) == 0 || W(6, 13) == 0) ? K(1, 2) : K(1, 2) - W(2, 13) / W(6, 13);
            K(2, 6) = (W(1, 13) == 0 || W(6, 13) == 0) ? K(2, 2) : W(1, 13) / W(6, 13) + K(2, 2);
            K(3, 6) = K(3, 2);
            K(1, 8) = (W(8, 13) == 0 || W(12, 13) == 0) ? K(1, 4) : K(1, 4) - W(8, 13) / W(12, 13);
            K(2, 8) = (W(7, 13) == 0 || W(12, 13) == 0) ? K(2, 4) : W(7, 13) / W(12, 13) + K(2, 4);
            K(3, 8) = K(3, 4);
            for (int c = 1; c <= 3; ++c) K(c, 5) = K(c, 6) - 100 * W(3 + c, 13);
            for (int c = 1; c <= 3; ++c) K(c, 7) = K(c, 8) - 100 * W(9 + c, 13);
        }
    }

    // Rotation rows without the wheel's spin (front: the first one without the kingpin rotation).
    RotationProjection = {};
    double s[3], t[3], g[3], h[3];
    Axis(2, 1, s);
    Axis(4, 3, t);
    if (front) {
        Axis(5, 6, g);
        Axis(7, 8, h);
    } else {
        for (int c = 0; c < 3; ++c) {
            g[c] = s[c];
            h[c] = t[c];
        }
    }
    ProjectionRow(1, 4, g, 1);
    ProjectionRow(2, 4, s, 2);
    ProjectionRow(3, 4, s, 3);
    ProjectionRow(4, 10, h, 1);
    ProjectionRow(5, 10, t, 2);
    ProjectionRow(6, 10, t, 3);

    SdfMatrix<6, 13> PW, PC;
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= N; ++j) {
            for (int n = 1; n <= 12; ++n) {
                PW(i, j) += RotationProjection(i, n) * W(n, j);
                PC(i, j) += RotationProjection(i, n) * C(n, j);
            }
        }
    }
    // A rear suspension keeps its rotation about the lateral axis as it is.
    const int i0 = front ? 4 : 5;
    for (int i = i0; i <= 6; ++i) {
        for (int j = 1; j <= N; ++j) {
            W(i, j) = PW(i - 3, j);
            W(i + 6, j) = PW(i, j);
            C(i, j) = PC(i - 3, j);
            C(i + 6, j) = PC(i, j);
        }
    }
}

}  // namespace Module2
