/*
 * Drives goal residuals to zero by Newton steps on numerically differenced derivatives. QELstart
 * sizes the arrays and sets defaults, the parameter methods may then adjust them, and QELsolve
 * copies the start point into xvec_ and picks the square, least-squares or optimisation route.
 * Both iteration loops multiply an inverted matrix by the negated residuals in gvec_, limit the
 * step, move xvec_ and call ErrFill, which measures the new error and refills gvec_ for the next
 * step. The inverse is kept until ten steps have made too little progress. The loops leave through
 * finish, which hands the point back to the caller.
 */
#include "design/Gsolve.h"

#include <cmath>
#include <string>

#include "solver/ResultTables.h"
#include "util/UserPrompt.h"

namespace {
// One extra row and column make room for the unused index 0: Matrix(2, 3) allocates 3 by 4 zeros.
GMat Matrix(int rows, int cols) {
    return GMat(static_cast<size_t>(rows + 1), GVec(static_cast<size_t>(cols + 1), 0.0));
}
GVec Vector(int n) { return GVec(static_cast<size_t>(n + 1), 0.0); }
size_t I(int i) { return static_cast<size_t>(i); }
}  // namespace

// Has to run before QELsolve, and again when the number of variables or goals changes. Negative
// counts become 0, which QELsolve refuses later. Settings made with the other parameter methods
// must follow this call, because it puts the defaults back.
void Gsolve::QELstart(int Number_Variables, int Number_Contraints, bool Optimize) {
    n_ = Number_Variables > 0 ? Number_Variables : 0;
    m_ = Number_Contraints > 0 ? Number_Contraints : 0;
    optimize_ = Optimize;
    if (m_ > 0) {
        gjac_ = Matrix(m_, n_);
        ghess_.assign(I(m_ + 1), Matrix(n_, n_));
        lambda_ = Vector(m_);
        gvec_ = Vector(m_);
        dlambda_ = Vector(m_);
    }
    xvec_ = Vector(n_);
    dxvec_ = Vector(n_);
    // These arrays need their size before QELparms runs, which writes entries 1..n_ and 1..m_.
    pertX_.assign(I(n_ + 1), 0.0f);
    stepLimX_.assign(I(n_ + 1), 0.0f);
    gradL_ = Vector(n_);
    convG_.assign(I(m_ + 1), 0.0f);
    // Every default applies, and a failed solve still hands back its last point.
    QELparms(false, false, false, 0, 0, 0, 0, 0, true);
    started_ = true;
}

// A number of 0 or less selects its default, so Pert = 0 gives 1e-6. The loops overwrite the
// entries of every variable and goal, so values from QELmodXparms and QELmodGparm are lost unless
// they are set again afterwards.
void Gsolve::QELparms(bool Show_Plot, bool Check_Rows_Cols, bool Step_Solution, double Pert, float New_Jacobian,
                      float Converge, float Step_Limit, int Num_Steps, bool Update_Failed) {
    showPlot_ = Show_Plot;
    checkRowsCols_ = Check_Rows_Cols;
    stepSolution_ = Step_Solution;
    updateFailed_ = Update_Failed;
    pert_ = Pert > 0 ? Pert : 1e-6;
    newJacobian_ = New_Jacobian > 0 ? New_Jacobian : 0.5;
    converge_ = Converge > 0 ? Converge : 1e-7;
    stepLimit_ = Step_Limit > 0 ? Step_Limit : 10000;
    numSteps_ = Num_Steps > 0 ? Num_Steps : 250;
    for (int i = 1; i <= n_; ++i) {
        pertX_[I(i)] = static_cast<float>(pert_);
        stepLimX_[I(i)] = static_cast<float>(stepLimit_);
    }
    for (int i = 1; i <= m_; ++i) convG_[I(i)] = static_cast<float>(converge_);
}

// Either value can be changed alone: 0 or less keeps the present one. A DOF outside 1..n_ is
// ignored.
void Gsolve::QELmodXparms(int DOF, float Pert, float Step_Limit) {
    if (DOF < 1 || DOF > n_) return;
    if (Pert > 0) pertX_[I(DOF)] = Pert;
    if (Step_Limit > 0) stepLimX_[I(DOF)] = Step_Limit;
}

// ErrFill divides the goal's residual by this tolerance, so only positive values are accepted; a
// smaller one gives the goal more weight in the error.
void Gsolve::QELmodGparm(int DOF, float Converge) {
    if (DOF >= 1 && DOF <= m_ && Converge > 0) convG_[I(DOF)] = Converge;
}

// ---- differences ----

void Gsolve::dGdx(GVec& gG, GVec& xx, int ii, bool doJac) {
    // Central difference of all goals by variable ii, at the price of two goal evaluations. With h
    // = 0.5 and a goal of 7 and 4 at the two points, the derivative is (7 - 4) * 0.5 / 0.5 = 3.
    const double x0 = xx[I(ii)];
    const double h = pertX_[I(ii)];
    GVec plus = Vector(m_), minus = Vector(m_);
    xx[I(ii)] = x0 + h;
    GetG(plus, xx, true, iterCount_);
    xx[I(ii)] = x0 - h;
    GetG(minus, xx, true, iterCount_);
    // Restored from the saved value, since adding and subtracting h could leave a rounding error
    // that builds up from column to column.
    xx[I(ii)] = x0;
    for (int d = 1; d <= m_; ++d) {
        const double der = (plus[I(d)] - minus[I(d)]) * 0.5 / h;
        // With doJac the result goes into column ii of gjac_ and gG is not touched, which lets
        // FillJac pass an empty vector.
        if (doJac) gjac_[I(d)][I(ii)] = der;
        else gG[I(d)] = der;
    }
}

double Gsolve::dFdX(GVec& xx, int ii) {
    const double x0 = xx[I(ii)];
    const double h = pertX_[I(ii)];
    xx[I(ii)] = x0 + h;
    const double plus = GetF(xx);
    xx[I(ii)] = x0 - h;
    const double minus = GetF(xx);
    xx[I(ii)] = x0;
    return (plus - minus) * 0.5 / h;
}

// Differences dFdX once more, so it takes four objective evaluations. For ii == jj the two shifts
// add up, and the result is (F(x + 2h) - 2F(x) + F(x - 2h)) / 4h².
double Gsolve::dFdXdY(GVec& xx, int ii, int jj) {
    const double y0 = xx[I(jj)];
    const double h = pertX_[I(jj)];
    xx[I(jj)] = y0 + h;
    const double plus = dFdX(xx, ii);
    xx[I(jj)] = y0 - h;
    const double minus = dFdX(xx, ii);
    xx[I(jj)] = y0;
    return (plus - minus) * 0.5 / h;
}

// Calls dGdx with doJac false so that gjac_ keeps the Jacobian of the unshifted point. Each pair
// costs four goal evaluations.
void Gsolve::dGdXdY(GVec& xx, int ii, int jj) {
    const double y0 = xx[I(jj)];
    const double h = pertX_[I(jj)];
    GVec plus = Vector(m_), minus = Vector(m_);
    xx[I(jj)] = y0 + h;
    dGdx(plus, xx, ii, false);
    xx[I(jj)] = y0 - h;
    dGdx(minus, xx, ii, false);
    xx[I(jj)] = y0;
    for (int d = 1; d <= m_; ++d) ghess_[I(d)][I(ii)][I(jj)] = (plus[I(d)] - minus[I(d)]) * 0.5 / h;
}

// Costs 2 * n_ goal evaluations, 6 for three variables, which is why the inverse is reused for
// many steps.
void Gsolve::FillJac() {
    GVec unused;
    for (int ii = 1; ii <= n_; ++ii) dGdx(unused, xvec_, ii, true);
}

// Second derivatives are symmetric, so only pairs with ii <= jj are evaluated and the rest is
// mirrored below. Three variables need 6 pairs, hence 24 goal evaluations instead of 36.
void Gsolve::FilllJac() {
    for (int jj = 1; jj <= n_; ++jj)
        for (int ii = 1; ii <= jj; ++ii) dGdXdY(xvec_, ii, jj);
    for (int d = 1; d <= m_; ++d)
        for (int ii = 1; ii <= n_; ++ii)
            for (int jj = 1; jj < ii; ++jj) ghess_[I(d)][I(ii)][I(jj)] = ghess_[I(d)][I(jj)][I(ii)];
}

// Newton matrix of the Lagrange function F - sum(lambda * g): rows and columns 1..m_ belong to the
// multipliers, m_ + 1..m_ + n_ to the variables. Only ghess_ is renewed here, so FillJac must have
// run at the same point, and lambda_ must be set.
void Gsolve::FillBigJac() {
    FilllJac();
    for (int i = 1; i <= m_; ++i)
        for (int k = 1; k <= m_; ++k) bigJac_[I(i)][I(k)] = 0;
    for (int i = 1; i <= m_; ++i)
        for (int j = 1; j <= n_; ++j) bigJac_[I(i)][I(m_ + j)] = bigJac_[I(m_ + j)][I(i)] = -gjac_[I(i)][I(j)];
    for (int b = 1; b <= n_; ++b) {
        for (int e = b; e <= n_; ++e) {
            double v = dFdXdY(xvec_, b, e);
            for (int l = 1; l <= m_; ++l) v -= lambda_[I(l)] * ghess_[I(l)][I(b)][I(e)];
            bigJac_[I(m_ + b)][I(m_ + e)] = bigJac_[I(m_ + e)][I(m_ + b)] = v;
        }
    }
}

// Forms the transposed Jacobian times the Jacobian, which is n_ by n_ however many goals there
// are. It is singular when two variables act on the goals in proportion, and MATINV may then meet
// a zero pivot.
void Gsolve::tMult() {
    workInv_ = Matrix(n_, n_);
    for (int i = 1; i <= n_; ++i)
        for (int j = 1; j <= n_; ++j) {
            double s = 0;
            for (int k = 1; k <= m_; ++k) s += gjac_[I(k)][I(i)] * gjac_[I(k)][I(j)];
            workInv_[I(i)][I(j)] = s;
        }
}

// ---- error measure ----

double Gsolve::ErrFill(bool Trans) {
    // The root of the summed squares of residual over tolerance. The solve routes multiply it by 1
    // / m_ and stop at 1: two goals, both at twice their tolerance, give sqrt(4 + 4) * 0.5 = 1.41,
    // so the iteration goes on.
    double s = 0;
    if (!Trans) {
        GetG(gvec_, xvec_, false, iterCount_);
        for (int i = 1; i <= m_; ++i) s += std::pow(gvec_[I(i)] / convG_[I(i)], 2);
    } else {
        GVec r = Vector(m_);
        GetG(r, xvec_, false, iterCount_);
        for (int j = 1; j <= n_; ++j) {
            double v = 0, w = 0;
            for (int i = 1; i <= m_; ++i) {
                v += r[I(i)] * gjac_[I(i)][I(j)];
                w += convG_[I(i)] * gjac_[I(i)][I(j)];
            }
            // In this mode gvec_ takes n_ projected residuals instead of m_ plain ones, to match
            // the matrix built by tMult.
            gvec_[I(j)] = v;
            s += std::pow(v / w, 2);
        }
    }
    if (optimize_) {
        // The gradient of the Lagrange function needs the Jacobian at the current point, so this
        // form differences it at each error measurement.
        FillJac();
        for (int c = 1; c <= n_; ++c) {
            double grad = dFdX(xvec_, c);
            for (int i = 1; i <= m_; ++i) grad -= lambda_[I(i)] * gjac_[I(i)][I(c)];
            gradL_[I(c)] = grad;
            s += std::pow(grad / gradientTolerance(c), 2);
        }
    }
    // Newton's step solves J * dx = -g, so the sign is turned here, once the sums above have used
    // the values.
    for (int i = 1; i <= m_; ++i) gvec_[I(i)] = -gvec_[I(i)];
    return std::sqrt(s);
}

// ---- inversion ----

bool Gsolve::MATINV(int ist, int n, GMat& a) {
    // ist chooses the pivot search: negative takes the diagonal in order, 0 searches the first
    // unused row, positive searches all unused rows and columns for the largest magnitude.
    std::vector<int> done(I(n + 1), 0), pivotRow(I(n + 1), 0), pivotCol(I(n + 1), 0);
    if (checkRowsCols_) {
        for (int d = 1; d <= n; ++d) {
            bool row = false, col = false;
            for (int k = 1; k <= n; ++k) {
                row = row || a[I(d)][I(k)] != 0;
                col = col || a[I(k)][I(d)] != 0;
            }
            if (!row) MsgBox("Zero row " + std::to_string(d));
            if (!col) MsgBox("Zero column " + std::to_string(d));
        }
    }
    for (int i = 1; i <= n; ++i) {
        int r = i, c = i;
        if (ist >= 0) {
            double big = -1;
            for (int k = 1; k <= n; ++k) {
                if (done[I(k)]) continue;
                for (int l = 1; l <= n; ++l) {
                    if (done[I(l)] || std::fabs(a[I(k)][I(l)]) <= big) continue;
                    big = std::fabs(a[I(k)][I(l)]);
                    r = k;
                    c = l;
                }
                if (ist == 0) break;
            }
        }
        // The pivot's magnitude decides: a negative pivot is as good as a positive one.
        if (!(std::fabs(a[I(r)][I(c)]) > 0)) return false;
        // Marks c as used both as row and as column, because the swap below brings the pivot row
        // to position c.
        done[I(c)] = 1;
        if (r != c) std::swap(a[I(r)], a[I(c)]);
        pivotRow[I(i)] = r;
        pivotCol[I(i)] = c;
        const double p = a[I(c)][I(c)];
        // The inverse grows in the place of the matrix: setting the pivot to 1 before the division
        // leaves 1 / p here, and zeroing the other entries of the column before the elimination
        // leaves -t / p there. A 1 by 1 matrix of 4 becomes 0.25.
        a[I(c)][I(c)] = 1;
        for (int l = 1; l <= n; ++l) a[I(c)][I(l)] /= p;
        for (int k = 1; k <= n; ++k) {
            if (k == c) continue;
            const double t = a[I(k)][I(c)];
            a[I(k)][I(c)] = 0;
            if (t != 0)
                for (int l = 1; l <= n; ++l) a[I(k)][I(l)] -= t * a[I(c)][I(l)];
        }
        Prompt().DoEvents();
    }
    // Row exchanges made during the reduction appear as column exchanges in the inverse; they must
    // be undone in reverse order.
    for (int i = n; i >= 1; --i) {
        if (pivotRow[I(i)] == pivotCol[I(i)]) continue;
        for (int k = 1; k <= n; ++k) std::swap(a[I(k)][I(pivotRow[I(i)])], a[I(k)][I(pivotCol[I(i)])]);
    }
    return true;
}

// ---- evaluations for the plots ----

bool Gsolve::StartG() {
    // The residuals are discarded; the evaluation is made for what the goal system does at the
    // start point. Without stepSolution_ no question is asked and the result is true.
    GVec g = Vector(m_);
    GetG(g, xvec_, false, iterCount_);
    return !stepSolution_ || MsgBox("Initial, Continue?", MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

void Gsolve::Dog() {
    GVec g = Vector(m_);
    GetG(g, xvec_, false, iterCount_);
}

// ---- the iteration ----

bool Gsolve::QELsolve(GVec& uX, double& uF, bool StartJac) {
    ending_ = Ending::None;
    if (!started_) {
        MsgBox("Call QELstart before solving");
        return false;
    }
    // uX is 1-based too and needs n_ + 1 elements; at() throws on a shorter vector.
    for (int i = 1; i <= n_; ++i) xvec_[I(i)] = uX.at(I(i));
    iterCount_ = 0;
    if (n_ < 1 || m_ < 1) {  // nothing to solve
        ending_ = Ending::Refused;
        return false;
    }
    if (optimize_) return optimise(uX, uF, StartJac);
    // Fewer goals than variables do not determine a single point, so only the optimisation form,
    // which has an objective to choose by, accepts them. A refusal leaves uX and uF as they were.
    if (m_ < n_) {
        ending_ = Ending::Refused;
        return false;
    }
    return squareOrLeastSquares(uX, uF, StartJac);
}

bool Gsolve::refreshInverse(bool trans) {
    FillJac();
    if (trans) {
        tMult();
    } else {
        // MATINV overwrites its matrix, so it gets a copy and gjac_ keeps the Jacobian.
        workInv_ = Matrix(n_, n_);
        for (int i = 1; i <= n_; ++i)
            for (int j = 1; j <= n_; ++j) workInv_[I(i)][I(j)] = gjac_[I(i)][I(j)];
    }
    if (MATINV(1, n_, workInv_)) return true;
    MsgBox(":ZERO PIVOT IN MATINV");
    ending_ = Ending::Singular;
    return false;
}

// With updateFailed_ a failed solve also overwrites uX with the last point; a caller who wants the
// start values back must have kept them.
bool Gsolve::finish(bool ok, GVec& uX, double& uF) {
    if (ok || updateFailed_) {
        for (int i = 1; i <= n_; ++i) uX.at(I(i)) = xvec_[I(i)];
        uF = GetF(xvec_);
    }
    return ok;
}

bool Gsolve::squareOrLeastSquares(GVec& uX, double& uF, bool StartJac) {
    const bool trans = m_ > n_;
    const double scale = 1.0 / m_;
    if (showPlot_ && !StartG()) {
        ending_ = Ending::Declined;
        return finish(false, uX, uF);
    }
    if (StartJac && !refreshInverse(trans)) return finish(false, uX, uF);
    if (workInv_.size() != I(n_ + 1)) {  // no matrix yet from an earlier solve
        ending_ = Ending::Singular;
        return finish(false, uX, uF);
    }
    double e = ErrFill(trans) * scale;
    noDecrease_ = 0;
    while (e > 1 && iterCount_ < numSteps_) {
        Prompt().DoEvents();
        // Read right after DoEvents, which can deliver the user's request. A stop therefore takes
        // effect between steps, and an evaluation under way is completed first.
        if (DesignStopRequested) {
            ending_ = Ending::Stopped;
            return finish(false, uX, uF);
        }
        ++iterCount_;
        if (noDecrease_ > 9) {
            noDecrease_ = 0;
            if (!refreshInverse(trans)) return finish(false, uX, uF);
        }
        for (int i = 1; i <= n_; ++i) {
            double d = 0;
            for (int j = 1; j <= n_; ++j) d += workInv_[I(i)][I(j)] * gvec_[I(j)];
            dxvec_[I(i)] = d;
        }
        // Limits the step as a whole so that it keeps its direction. With limits of 25, steps of
        // 30 and 40 have ratios 1.2 and 1.6, s = 2, and become 15 and 20.
        double s = 0;
        for (int i = 1; i <= n_; ++i) s += std::pow(dxvec_[I(i)] / stepLimX_[I(i)], 2);
        s = std::sqrt(s);
        for (int i = 1; i <= n_; ++i) {
            if (s > 1) dxvec_[I(i)] /= s;
            xvec_[I(i)] += dxvec_[I(i)];
        }
        if (!StepDone(e, trans, scale)) return finish(false, uX, uF);
    }
    return finishIterations(uX, uF);
}

// After a step: the new error, the plot, the count of steps that did not lower the error, and
// the step-by-step question; false when the user ended the solve there.
bool Gsolve::StepDone(double& e, bool trans, double scale) {
    // At the default newJacobian_ of 0.5 a step counts as weak unless it at least halves the
    // error: 4 to 3 counts, 4 to 1.5 does not. A good step does not reset the count, so the ten
    // weak steps need not be consecutive.
    const double previous = e;
    e = ErrFill(trans) * scale;
    if (showPlot_) {
        Dog();
        DOF();
    }
    if (previous * newJacobian_ < e) ++noDecrease_;
    if (stepSolution_ && MsgBox("Paused, Continue?", MsgButtons::YesNo, MsgIcon::Question) == MsgResult::No) {
        ending_ = Ending::Declined;
        return false;
    }
    return true;
}

bool Gsolve::finishIterations(GVec& uX, double& uF) {
    // The count alone decides: a solve that uses its last allowed iteration is reported as
    // StepLimit even if that step brought the error down to 1.
    const bool ok = iterCount_ < numSteps_;
    ending_ = ok ? Ending::Converged : Ending::StepLimit;
    return finish(ok, uX, uF);
}

bool Gsolve::optimise(GVec& uX, double& uF, bool StartJac) {
    const int size = n_ + m_;
    const double scale = 1.0 / m_;
    bigJac_ = Matrix(size, size);
    if (showPlot_) {
        if (!StartG()) {
            ending_ = Ending::Declined;
            return finish(false, uX, uF);
        }
        DOF();
    }
    auto refresh = [&] {
        FillJac();
        FillBigJac();
        if (MATINV(1, size, bigJac_)) return true;
        MsgBox(":ZERO PIVOT IN MATINV");
        ending_ = Ending::Singular;
        return false;
    };
    if (StartJac) {
        // Set before refresh, because FillBigJac weights the second derivatives of the goals with
        // the multipliers.
        for (int i = 1; i <= m_; ++i) lambda_[I(i)] = 1.0;
        if (!refresh()) return finish(false, uX, uF);
    }
    double e = ErrFill(false) * scale;
    noDecrease_ = 0;
    while (e > 1 && iterCount_ < numSteps_) {
        Prompt().DoEvents();
        ++iterCount_;
        if (noDecrease_ > 9) {
            noDecrease_ = 0;
            if (!refresh()) return finish(false, uX, uF);
        }
        // Both loops compute minus the inverse times (gvec_, gradL_). gvec_ already holds -g,
        // which agrees with the -gjac_ blocks of the matrix, so it must not be negated again.
        for (int h = 1; h <= m_; ++h) {
            double d = 0;
            for (int k = 1; k <= m_; ++k) d -= bigJac_[I(h)][I(k)] * gvec_[I(k)];
            for (int t = 1; t <= n_; ++t) d -= bigJac_[I(h)][I(m_ + t)] * gradL_[I(t)];
            dlambda_[I(h)] = d;
        }
        for (int l = 1; l <= n_; ++l) {
            double d = 0;
            for (int k = 1; k <= m_; ++k) d -= bigJac_[I(m_ + l)][I(k)] * gvec_[I(k)];
            for (int t = 1; t <= n_; ++t) d -= bigJac_[I(m_ + l)][I(m_ + t)] * gradL_[I(t)];
            dxvec_[I(l)] = d;
        }
        double s = 0;
        for (int i = 1; i <= n_; ++i) s += std::pow(dxvec_[I(i)] / stepLimX_[I(i)], 2);
        s = std::sqrt(s);
        // Only the variables determine s, but the multipliers are cut by the same factor, so that
        // the combined step keeps its direction.
        if (s > 1) {
            for (int h = 1; h <= m_; ++h) dlambda_[I(h)] /= s;
            for (int l = 1; l <= n_; ++l) dxvec_[I(l)] /= s;
        }
        for (int h = 1; h <= m_; ++h) lambda_[I(h)] += dlambda_[I(h)];
        for (int l = 1; l <= n_; ++l) xvec_[I(l)] += dxvec_[I(l)];
        if (!StepDone(e, false, scale)) return finish(false, uX, uF);
    }
    return finishIterations(uX, uF);
}
