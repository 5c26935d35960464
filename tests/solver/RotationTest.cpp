/*
 * Checks the solver's rotation routines against results worked out without them: axis-angle
 * rotation, plain sums and exact special matrices. TRANS turns a rotation vector into a matrix and
 * ROTVEC turns it back, so they are tried singly, as a round trip, and at the delicate ends near
 * zero and at half a turn. TRANIN is then compared with products of TRANS matrices. The tests
 * share nothing but constant sample vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "solver/Rotation.h"

using namespace Module2;

namespace {

Values3 V(double x, double y, double z) { return MakeValues3(x, y, z); }

// Only the diagonal is written, so this relies on a new Matrix3x3 starting with zeros elsewhere.
Matrix3x3 Diag(double a, double b, double c) {
    Matrix3x3 m;
    m(1, 1) = a;
    m(2, 2) = b;
    m(3, 3) = c;
    return m;
}

// The rotation of x about unit axis k by angle t, written independently of TRANS.
Values3 RotateAbout(const Values3& k, double t, const Values3& x) {
    // The sum is x cos t + (k × x) sin t + k (k · x)(1 - cos t), which holds only for a k of
    // length 1.
    const Values3 kx = Cross(k, x);
    const double kd = Dot(k, x);
    return V(x[1] * std::cos(t) + kx[1] * std::sin(t) + k[1] * kd * (1 - std::cos(t)),
             x[2] * std::cos(t) + kx[2] * std::sin(t) + k[2] * kd * (1 - std::cos(t)),
             x[3] * std::cos(t) + kx[3] * std::sin(t) + k[3] * kd * (1 - std::cos(t)));
}

// A tolerance of 0 demands equal elements.
void ExpectMatrixNear(const Matrix3x3& a, const Matrix3x3& b, double tol) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(a(i, j), b(i, j), tol) << "(" << i << "," << j << ")";
}

// No vector is zero, since the axis-angle test divides by the length. All are shorter than pi (the
// longest is 3.0), because a matrix can't tell a longer turn from the shorter one the other way
// round.
const Values3 kSampleVectors[] = {V(0.3, -0.2, 0.1), V(1.0, 0, 0), V(0, -2.5, 0), V(0, 0, 3.0),
                                  V(-1.2, 0.7, 2.1), V(1e-6, 2e-6, -1e-6)};

}  // namespace

TEST(RotationTest, TransOfZeroIsTheExactIdentityAndATinyVectorIsNearIt) {
    Matrix3x3 m;
    TRANS(0, 0, 0, m);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(m(i, j), i == j ? 1.0 : 0.0);
    TRANS(1e-9, 0, 0, m);
    ExpectMatrixNear(m, Matrix3x3::Identity(), 2e-9);
    EXPECT_NEAR(m(3, 2), 1e-9, 1e-15);  // still the formula, not the identity branch
}

TEST(RotationTest, TransQuarterTurnAboutZMapsXOntoY) {
    Matrix3x3 m;
    TRANS(0, 0, M_PI / 2, m);
    Values3 y;
    VMULT(m, V(1, 0, 0), y);
    EXPECT_NEAR(y[1], 0, 1e-15);
    EXPECT_NEAR(y[2], 1, 1e-15);
    EXPECT_NEAR(y[3], 0, 1e-15);
    // The sign fixes the convention: matrices act on column vectors, and a transposed matrix would
    // give -1 here.
    EXPECT_NEAR(m(2, 1), 1, 1e-15);
}

TEST(RotationTest, TransRotatesLikeAxisAngleAndIsOrthonormal) {
    const Values3 x = V(0.4, -1.3, 2.2);
    for (const Values3& r : kSampleVectors) {
        Matrix3x3 m;
        TRANS(r[1], r[2], r[3], m);
        const double a = Norm(r);
        const Values3 k = V(r[1] / a, r[2] / a, r[3] / a);
        const Values3 expected = RotateAbout(k, a, x);
        Values3 y;
        VMULT(m, x, y);
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(y[i], expected[i], 1e-13);
        Matrix3x3 mtm;
        XTULT(m, m, mtm);
        ExpectMatrixNear(mtm, Matrix3x3::Identity(), 1e-14);
    }
}

TEST(RotationTest, RotvecInvertsTrans) {
    for (const Values3& r : kSampleVectors) {
        Matrix3x3 m;
        TRANS(r[1], r[2], r[3], m);
        Values3 v;
        ROTVEC(m, v);
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(v[i], r[i], 1e-9) << r[1] << "," << r[2] << "," << r[3];
    }
}

TEST(RotationTest, RotvecKeepsSmallRotations) {
    // Below about 1e-8 rad the cosine of the angle is 1 in doubles; the solver's Jacobian steps
    // rotations by 1e-7 rad, so the vector must stay proportional down there.
    for (double a : {1e-12, 1e-9, 3e-8, 1e-7, 1e-5}) {
        // The factors form a unit vector (0.36 + 0.2304 + 0.4096 = 1), so the angle is a itself
        // and the tolerance below is relative to it.
        const Values3 r = V(0.6 * a, -0.48 * a, 0.64 * a);
        Matrix3x3 m;
        TRANS(r[1], r[2], r[3], m);
        Values3 v;
        ROTVEC(m, v);
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(v[i], r[i], 1e-6 * a) << "angle " << a;
    }
}

TEST(RotationTest, RotvecSpecialMatrices) {
    struct Case {
        Matrix3x3 m;
        Values3 v;
    };
    // The results are compared exactly, so this must be the same shortened pi that ROTVEC returns
    // for a half turn; M_PI would fail.
    const double h = 3.1415926;
    // The cosine taken from this trace is (3.0000003 - 1) / 2 = 1.00000015, for which acos gives
    // NaN.
    Matrix3x3 overTrace = Diag(1.0000001, 1.0000001, 1.0000001);  // trace above 3 by rounding
    const Case cases[] = {
        {Matrix3x3::Identity(), V(0, 0, 0)}, {overTrace, V(0, 0, 0)},
        {Diag(1, -1, -1), V(h, 0, 0)},       {Diag(-1, 1, -1), V(0, h, 0)},
        {Diag(-1, -1, 1), V(0, 0, h)},
    };
    for (const Case& c : cases) {
        Values3 v;
        ROTVEC(c.m, v);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(v[i], c.v[i]);
    }
}

TEST(RotationTest, TraninComposesTheStepAfterTheReference) {
    const double r[3] = {0.31, -0.12, 0.2}, q[3] = {0.3, -0.1, 0.25};
    Matrix3x3 plain, same, incremental;
    TRANIN(r[0], r[1], r[2], plain, q[0], q[1], q[2], 0);
    Matrix3x3 direct;
    TRANS(r[0], r[1], r[2], direct);
    ExpectMatrixNear(plain, direct, 0);

    // With r equal to q the step is zero and its matrix the identity, which leaves the reference
    // rotation alone.
    TRANIN(q[0], q[1], q[2], same, q[0], q[1], q[2], 1);
    Matrix3x3 ofQ;
    TRANS(q[0], q[1], q[2], ofQ);
    ExpectMatrixNear(same, ofQ, 1e-15);

    TRANIN(r[0], r[1], r[2], incremental, q[0], q[1], q[2], 1);
    Matrix3x3 step, expected;
    TRANS(r[0] - q[0], r[1] - q[1], r[2] - q[2], step);
    // The step stands on the left, so it acts after the reference. Rotations don't commute, and
    // the swapped product would differ.
    XMULT(step, ofQ, expected);
    ExpectMatrixNear(incremental, expected, 0);
}

TEST(RotationTest, ProductsMatchHandComputedValuesAndMayOverwriteAnOperand) {
    Matrix3x3 a, b;
    double n = 1;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            a(i, j) = n;
            // Small whole numbers keep the sums exact, so EXPECT_EQ can be used: c(1,1) = 1*8 +
            // 2*2 + 3*(-4) = 0.
            b(i, j) = 10 - 2 * n;
            n += 1;
        }
    Matrix3x3 c, ct;
    XMULT(a, b, c);
    XTULT(a, b, ct);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            double s = 0, st = 0;
            for (int k = 1; k <= 3; ++k) {
                s += a(i, k) * b(k, j);
                st += a(k, i) * b(k, j);
            }
            EXPECT_EQ(c(i, j), s);
            EXPECT_EQ(ct(i, j), st);
        }
    // Writing into the operand too early would show: with a(1,1) already replaced by 0, element
    // (1,2) would come out as -18 instead of -12.
    Matrix3x3 inPlace = a;
    XMULT(inPlace, b, inPlace);
    ExpectMatrixNear(inPlace, c, 0);

    Matrix3x3 m;
    TRANS(0.5, 1.0, -0.3, m);
    const Values3 x = V(1, 2, 3);
    Values3 y, back;
    VMULT(m, x, y);
    // A rotation's transpose is its inverse, so this must bring x back.
    VTULT(m, y, back);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(back[i], x[i], 1e-14);
    Values3 alias = x;
    VMULT(m, alias, alias);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(alias[i], y[i]);
}
