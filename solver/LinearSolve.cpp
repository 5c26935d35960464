// Linear solve through an explicit inverse that serves every step until the next Jacobian.
#include <cmath>
#include <string>
#include <vector>

#include "util/UserPrompt.h"
#include "solver/Elements.h"
#include "solver/Module2Iteration.h"

namespace Module2 {

namespace {

// Scratch of the inversion and of the compliance solve, kept between calls so that a run
// allocates them once.
RunArray<int16_t> PivotDone;
RunArray<int> PivotRow, PivotColumn;
SolverMatrix RightHandSides;  // transposed: one row per right-hand side
std::vector<double> ResidualCopy;

// row -= pivot x d, element by element; the two rows never overlap.
void SubtractScaled(double* __restrict row, const double* __restrict pivot, double d, int n) {
    for (int l = 0; l < n; ++l) row[l] -= pivot[l] * d;
}
void DivideRow(double* __restrict row, double p, int n) {
    for (int l = 0; l < n; ++l) row[l] /= p;
}

void SwapRows(SolverMatrix& A, int r1, int r2, int n) {
    double* a = A.Row(r1);
    double* b = A.Row(r2);
    for (int l = 0; l < n; ++l) {
        const double t = a[l];
        a[l] = b[l];
        b[l] = t;
    }
}

void SwapColumns(SolverMatrix& A, int c1, int c2, int n) {
    for (int r = 1; r <= n; ++r) {
        double* row = A.Row(r);
        const double t = row[c1 - 1];
        row[c1 - 1] = row[c2 - 1];
        row[c2 - 1] = t;
    }
}

// "Zero row <i>" and "Zero column <i>" for every row and column without a non-zero entry.
void ReportZeroLines(const SolverMatrix& A, int n) {
    for (int i = 1; i <= n; ++i) {
        const double* row = A.Row(i);
        bool any = false;
        for (int j = 0; j < n && !any; ++j) any = row[j] != 0.0;
        if (!any) MsgBox("Zero row " + std::to_string(i));
        any = false;
        for (int r = 1; r <= n && !any; ++r) any = A.Row(r)[i - 1] != 0.0;
        if (!any) MsgBox("Zero column " + std::to_string(i));
    }
}

// The unknown to name when no pivot is left: a column still free that no remaining equation
// involves, else the first free position.
int VanishedUnknown(const SolverMatrix& A, int N, int first) {
    for (int k = 1; k <= N; ++k) {
        if (PivotDone[k] == 1) continue;
        bool any = false;
        for (int r = 1; r <= N && !any; ++r) any = PivotDone[r] != 1 && A.Row(r)[k - 1] != 0.0;
        if (!any) return k;
    }
    return first;
}

}  // namespace

int InvertedSign = 0;

void MATINV(int N, SolverMatrix& A, std::string (*nameUnknown)(int)) {
    try {
        if (N < 0 || N > A.Rows() || N > A.Columns()) throw SubscriptOutOfRange();
        PivotDone.Size(N);
        PivotRow.Size(N);
        PivotColumn.Size(N);
        if (ShowConvergence) ReportZeroLines(A, N);

        // The determinant is the product of the pivots, its sign turned by each row swap.
        int sign = 1;
        InvertedSign = 0;
        for (int i = 1; i <= N; ++i) {
            // Search one row only: the first whose pivot is not taken yet.
            int j = 1;
            while (j <= N && PivotDone[j] == 1) ++j;
            double best = 0.0;
            int c = 0;
            if (j <= N) {
                const double* row = A.Row(j);
                for (int k = 1; k <= N; ++k) {
                    if (PivotDone[k] == 1) continue;
                    if (std::fabs(row[k - 1]) > best) {  // strictly greater: the first of equals wins
                        best = std::fabs(row[k - 1]);
                        c = k;
                    }
                }
            }
            if (c == 0) {
                std::string text = ":ZERO PIVOT IN MATINV";
                if (nameUnknown) {
                    const std::string what = nameUnknown(VanishedUnknown(A, N, j));
                    if (!what.empty()) text += "\r\n" + what;
                }
                if (SolverMessageHeld) SolverMessageHeld->Hold(text, MsgIcon::None);
                else MsgBox(text + OutOfScaleRates());
                SolveAbortCode = 1;
                return;
            }
            PivotDone[c] = 1;
            if (j != c) {
                SwapRows(A, j, c, N);
                sign = -sign;
            }
            PivotRow[i] = j;
            PivotColumn[i] = c;

            double* pivotRow = A.Row(c);
            const double p = pivotRow[c - 1];
            if (p < 0) sign = -sign;
            pivotRow[c - 1] = 1.0;
            DivideRow(pivotRow, p, N);
            for (int r = 1; r <= N; ++r) {
                if (r == c) continue;
                double* row = A.Row(r);
                const double d = row[c - 1];
                row[c - 1] = 0;
                if (d == 0) continue;
                SubtractScaled(row, pivotRow, d, N);
            }
        }
        for (int l = N; l >= 1; --l)
            if (PivotRow[l] != PivotColumn[l]) SwapColumns(A, PivotRow[l], PivotColumn[l], N);
        InvertedSign = sign;
    } catch (const KvError& e) {
        ReportError(e.what(), "Module2", "MATINV", 0);
        SolveAbortCode = 1;
    }
}

void SOLVE(int RhsCount) {
    try {
        if (FreshJacobian < 0) {
            FreshJacobian = 10;
            MATINV(UnknownCount, Jacobian, UnknownText);
            if (SolveAbortCode != 0) return;
        }
        const int n = UnknownCount;
        if (n > Jacobian.Rows() || n > Jacobian.Columns()) throw SubscriptOutOfRange();
        if (RhsCount == 1) {
            if (n > Residuals.Count() || n > NewtonStep.Count()) throw SubscriptOutOfRange();
            // The inner products read the residuals in place of the checked table, same sums.
            ResidualCopy.resize(static_cast<size_t>(n));
            for (int j = 1; j <= n; ++j) ResidualCopy[static_cast<size_t>(j - 1)] = Residuals[j];
            const double* r = ResidualCopy.data();
            for (int i = 1; i <= n; ++i) {
                const double* row = Jacobian.Row(i);
                double s = 0;
                for (int j = 0; j < n; ++j) s = s - row[j] * r[j];
                NewtonStep[i] = s;
            }
            return;
        }
        if (RhsCount < 1 || RhsCount > UnitLoadMatrix.Columns() || n > UnitLoadMatrix.Rows())
            throw SubscriptOutOfRange();
        RightHandSides.Size(RhsCount, n);
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= RhsCount; ++k) RightHandSides(k, j) = UnitLoadMatrix(j, k);
        for (int i = 1; i <= n; ++i) {
            const double* row = Jacobian.Row(i);
            for (int k = 1; k <= RhsCount; ++k) {
                const double* rhs = RightHandSides.Row(k);
                double s = 0;
                for (int j = 0; j < n; ++j) s = s + row[j] * rhs[j];
                UnitLoadMatrix(i, k) = s;
            }
        }
    } catch (const KvError& e) {
        ReportError(e.what(), "Module2", "SOLVE", 0);
        SolveAbortCode = 1;
    }
}

}  // namespace Module2
