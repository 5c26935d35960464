// Matrix inversion in place and the solves through the stored inverse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "solver/Module2Iteration.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

// The column count comes from the first row, so there must be at least one row and the others must
// not be longer. Indexes are raised before use because SolverMatrix counts from 1.
SolverMatrix MatrixOf(std::initializer_list<std::initializer_list<double>> rows) {
    SolverMatrix m;
    const int n = static_cast<int>(rows.size());
    m.Size(n, static_cast<int>(rows.begin()->size()));
    int i = 0;
    for (const auto& row : rows) {
        ++i;
        int j = 0;
        for (double v : row) m(i, ++j) = v;
    }
    return m;
}

// Runs MATINV directly, and SOLVE through a Jacobian set by UseJacobian. The abort code and the
// status switch are shared state, so they are reset before and after each test to keep a failed
// inversion from reaching the next one.
class LinearSolveTest : public ::testing::Test {
protected:
    void SetUp() override {
        SolveAbortCode = 0;
        ShowConvergence = false;
    }
    void TearDown() override {
        SolveAbortCode = 0;
        ShowConvergence = false;
    }
    // Makes A the Jacobian of an n-unknown system, fresh.
    static void UseJacobian(const SolverMatrix& A) {
        UnknownCount = static_cast<int16_t>(A.Rows());
        Jacobian = A;
        Residuals.Size(A.Rows());
        NewtonStep.Size(A.Rows());
        // -1 marks a Jacobian that is not yet inverted. SOLVE inverts it in place and sets the
        // mark to 10, after which Jacobian holds the inverse.
        FreshJacobian = -1;
    }
    // Collects the messages the solver shows, so that the tests can check their text and number.
    ScriptedPrompt prompt;
};

TEST_F(LinearSolveTest, WorkedExamplesInvert) {
    struct Case {
        SolverMatrix a, inverse;
        int sign;  // of the determinant
    };
    const Case cases[] = {
        {MatrixOf({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), MatrixOf({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), 1},
        // Row 1's largest entry is in column 2: rows 1 and 2 are exchanged, then unscrambled.
        {MatrixOf({{0, 2}, {3, 0}}), MatrixOf({{0, 1.0 / 3}, {0.5, 0}}), -1},
        {MatrixOf({{4, 7}, {2, 6}}), MatrixOf({{0.6, -0.7}, {-0.2, 0.4}}), 1},
        {MatrixOf({{-4, 7}, {2, 6}}), MatrixOf({{-6.0 / 38, 7.0 / 38}, {2.0 / 38, 4.0 / 38}}), -1},
        {MatrixOf({{1e-300}}), MatrixOf({{1e300}}), 1},  // no pivot tolerance
        {MatrixOf({{-2}}), MatrixOf({{-0.5}}), -1},
    };
    for (const Case& c : cases) {
        // MATINV overwrites its argument, so it works on a copy and the case stays readable for
        // the failure text.
        SolverMatrix a = c.a;
        Module2::MATINV(a.Rows(), a);
        EXPECT_EQ(SolveAbortCode, 0);
        EXPECT_EQ(Module2::InvertedSign, c.sign) << c.a(1, 1);
        // The tolerance is absolute for entries up to 1 and relative above, which the entry of
        // 1e300 needs.
        for (int i = 1; i <= a.Rows(); ++i)
            for (int j = 1; j <= a.Columns(); ++j)
                EXPECT_NEAR(a(i, j), c.inverse(i, j), 1e-12 * std::max(1.0, std::fabs(c.inverse(i, j))))
                    << i << "," << j;
    }
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(LinearSolveTest, InverseOfAPermutedDenseMatrix) {
    // A matrix that needs several exchanges: the product with the original is the identity.
    const SolverMatrix a = MatrixOf({{0, 0, 2, 1, 0},
                                     {0, 3, 0, 0, 1},
                                     {5, 0, 1, 0, 0},
                                     {0, 1, 0, 0, 4},
                                     {1, 0, 0, 6, 0}});
    SolverMatrix inv = a;
    Module2::MATINV(5, inv);
    ASSERT_EQ(SolveAbortCode, 0);
    EXPECT_EQ(Module2::InvertedSign, 1);  // its determinant is 671
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            double s = 0;
            // The product uses the untouched a, so a row or column left in exchanged order would
            // show as a one off the diagonal.
            for (int k = 1; k <= 5; ++k) s += a(i, k) * inv(k, j);
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
        }
    }
}

TEST_F(LinearSolveTest, ZeroPivotFailsTheCase) {
    SolverMatrix a = MatrixOf({{0, 0}, {1, 2}});
    Module2::MATINV(2, a);
    EXPECT_EQ(SolveAbortCode, 1);
    // A sign of 0 tells a failed inversion from the 1 or -1 of a successful one.
    EXPECT_EQ(Module2::InvertedSign, 0);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), ":ZERO PIVOT IN MATINV");

    // With "Status" on, the empty row and column are named first.
    prompt.Clear();
    // The first failure left the code at 1. Without this reset the check below would pass even if
    // the second call reported nothing.
    SolveAbortCode = 0;
    ShowConvergence = true;
    a = MatrixOf({{0, 0, 0}, {1, 0, 2}, {3, 0, 4}});
    Module2::MATINV(3, a);
    EXPECT_EQ(SolveAbortCode, 1);
    ASSERT_EQ(prompt.messages.size(), 3u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, "Zero row 1");
    EXPECT_EQ(prompt.messages[1].text, "Zero column 2");
    EXPECT_EQ(prompt.messages[2].text, ":ZERO PIVOT IN MATINV");
}

TEST_F(LinearSolveTest, NotANumberIsNoPivot) {
    // Comparisons with NaN are false, so a pivot test must be written to refuse it. Otherwise it
    // would spread through the inverse without an abort.
    SolverMatrix a = MatrixOf({{std::nan(""), 0}, {0, 1}});
    Module2::MATINV(2, a);
    EXPECT_EQ(SolveAbortCode, 1);
    EXPECT_EQ(prompt.Last(), ":ZERO PIVOT IN MATINV");
}

TEST_F(LinearSolveTest, NewtonStepReusesTheInverse) {
    UseJacobian(MatrixOf({{4, 7}, {2, 6}}));
    Residuals[1] = 1;
    Residuals[2] = 2;
    Module2::SOLVE(1);
    EXPECT_EQ(FreshJacobian, 10);
    // Minus the inverse times the residuals.
    EXPECT_NEAR(NewtonStep[1], -(0.6 * 1 - 0.7 * 2), 1e-12);
    EXPECT_NEAR(NewtonStep[2], -(-0.2 * 1 + 0.4 * 2), 1e-12);
    EXPECT_NEAR(Jacobian(1, 1), 0.6, 1e-12);  // the inverse stays in place

    // A second solve without a new Jacobian multiplies by the stored inverse.
    Residuals[1] = 0;
    Residuals[2] = 10;
    // The mark is now 10, so no inversion takes place. Inverting again would bring back 4, 7, 2, 6
    // and give another step.
    Module2::SOLVE(1);
    EXPECT_NEAR(NewtonStep[1], 7.0, 1e-12);
    EXPECT_NEAR(NewtonStep[2], -4.0, 1e-12);
    EXPECT_NEAR(Jacobian(1, 1), 0.6, 1e-12);
}

TEST_F(LinearSolveTest, SeveralRightHandSidesWithoutSignChange) {
    UseJacobian(MatrixOf({{4, 7}, {2, 6}}));
    // Larger than the system of order 2 and the three columns solved, to show that SOLVE stays
    // within both limits.
    UnitLoadMatrix.Size(3, 13);
    UnitLoadMatrix(1, 1) = 1;
    UnitLoadMatrix(2, 2) = 1;
    UnitLoadMatrix(1, 3) = 1;
    UnitLoadMatrix(2, 3) = 2;
    UnitLoadMatrix(3, 1) = 99;  // beyond the order of the system: kept
    // An argument of 3 solves the first three columns of UnitLoadMatrix in place, where SOLVE(1)
    // reads Residuals and writes NewtonStep.
    Module2::SOLVE(3);
    ASSERT_EQ(SolveAbortCode, 0);
    // Unit vectors return the columns of the inverse. The third column (1, 2) gives 0.6 - 1.4 =
    // -0.8 and -0.2 + 0.8 = 0.6, the Newton result with the opposite sign.
    EXPECT_NEAR(UnitLoadMatrix(1, 1), 0.6, 1e-12);
    EXPECT_NEAR(UnitLoadMatrix(2, 1), -0.2, 1e-12);
    EXPECT_NEAR(UnitLoadMatrix(1, 2), -0.7, 1e-12);
    EXPECT_NEAR(UnitLoadMatrix(2, 2), 0.4, 1e-12);
    EXPECT_NEAR(UnitLoadMatrix(1, 3), -0.8, 1e-12);
    EXPECT_NEAR(UnitLoadMatrix(2, 3), 0.6, 1e-12);
    EXPECT_EQ(UnitLoadMatrix(3, 1), 99);
    EXPECT_EQ(UnitLoadMatrix(1, 4), 0);
}

TEST_F(LinearSolveTest, FailedInversionTouchesNoStep) {
    UseJacobian(MatrixOf({{0, 0}, {0, 0}}));
    NewtonStep[1] = 5;
    Residuals[1] = 1;
    Module2::SOLVE(1);
    EXPECT_EQ(SolveAbortCode, 1);
    // The mark moves to 10 even when the inversion fails, so it does not prove that an inverse
    // exists. SolveAbortCode has to be checked before NewtonStep is used, as the old step is still
    // there.
    EXPECT_EQ(FreshJacobian, 10);
    EXPECT_EQ(NewtonStep[1], 5);
}

}  // namespace
