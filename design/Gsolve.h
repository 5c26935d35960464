#pragma once
// A general solver for goal equations g(x) = 0 whose every evaluation is expensive (here: a full
// solve of the model): a modified Newton iteration with central-difference Jacobians reused for
// many steps and a step limit per variable; the normal equations when there are more goals than
// variables; and an optimisation form that minimises an objective F(x) under the goals by Newton
// steps on the Lagrange conditions. The goals and the objective come from a GoalSystem.
//
// Vectors and matrices are 1-based (element 0 unused). Messages and the event loop go through
// the user-prompt seam; no answer to a question ends the program: it ends the solve as failed.
#include <optional>
#include <vector>

using GVec = std::vector<double>;
using GMat = std::vector<std::vector<double>>;

class GoalSystem {
public:
    virtual ~GoalSystem() = default;
    // g(1..m) = the goal residuals at Xart(1..n) (target minus achieved). Jac is true while a
    // Jacobian column is differenced; its is informational. May raise: the error reaches the
    // caller of QELsolve.
    virtual void GetG1(GVec& g, GVec& Xart, bool Jac, int its) = 0;
    // The objective at Xart; nothing (an empty value) counts as 0.
    virtual std::optional<double> GetF1(GVec& Xart) = 0;
};

class Gsolve {
public:
    explicit Gsolve(GoalSystem& form) : form_(form) {}

    double dFdX(GVec& xx, int ii);
    double dFdXdY(GVec& xx, int ii, int jj);
    void dGdx(GVec& gG, GVec& xx, int ii, bool doJac);
    void dGdXdY(GVec& xx, int ii, int jj);
    void FillJac();
    void FilllJac();
    void FillBigJac();
    // The iteration. True when every goal is met (E <= 1) before the last allowed iteration.
    bool QELsolve(GVec& uX, double& uF, bool StartJac);
    void tMult();
    double ErrFill(bool Trans);
    // Gauss-Jordan inversion of a(1..n, 1..n) in place; false, with the matrix partly reduced,
    // at a zero pivot.
    bool MATINV(int ist, int n, GMat& a);
    // One evaluation at Xvec; with Step_Solution the question "Initial, Continue?" (false: No).
    bool StartG();
    void Dog();
    void DOF() {}
    void QELstart(int Number_Variables, int Number_Contraints, bool Optimize);
    void QELparms(bool Show_Plot, bool Check_Rows_Cols, bool Step_Solution, double Pert, float New_Jacobian,
                  float Converge, float Step_Limit, int Num_Steps, bool Update_Failed);
    void QELmodXparms(int DOF, float Pert, float Step_Limit);
    void QELmodGparm(int DOF, float Converge);
    void Solver_Initialize() { started_ = false; }
    void GetG(GVec& g, GVec& Xart, bool Jac, int its) { form_.GetG1(g, Xart, Jac, its); }
    double GetF(GVec& Xart) { return form_.GetF1(Xart).value_or(0.0); }

    // What the last solve ended on, for the caller's message.
    enum class Ending { None, Converged, StepLimit, Stopped, Singular, Declined, Refused };
    Ending LastEnding() const { return ending_; }
    int IterCount() const { return iterCount_; }
    const GVec& Xvec() const { return xvec_; }
    double PertX(int i) const { return pertX_.at(static_cast<size_t>(i)); }
    double StepLimX(int i) const { return stepLimX_.at(static_cast<size_t>(i)); }
    double ConvG(int i) const { return convG_.at(static_cast<size_t>(i)); }
    double Converge() const { return converge_; }
    double StepLimit() const { return stepLimit_; }
    double Pert() const { return pert_; }
    double NewJacobian() const { return newJacobian_; }
    int NumSteps() const { return numSteps_; }

private:
    bool squareOrLeastSquares(GVec& uX, double& uF, bool StartJac);
    bool optimise(GVec& uX, double& uF, bool StartJac);
    bool refreshInverse(bool trans);
    bool finish(bool ok, GVec& uX, double& uF);
    bool StepDone(double& e, bool trans, double scale);
    bool finishIterations(GVec& uX, double& uF);
    // The tolerance that scales gradient term c of the optimisation form.
    double gradientTolerance(int c) const { return convG_[static_cast<size_t>(c <= m_ ? c : 1)]; }

    GoalSystem& form_;
    int n_ = 0, m_ = 0;
    bool optimize_ = false, started_ = false;
    bool showPlot_ = false, checkRowsCols_ = false, stepSolution_ = false, updateFailed_ = true;
    double pert_ = 1e-6, newJacobian_ = 0.5, converge_ = 1e-7, stepLimit_ = 10000;
    int numSteps_ = 250;
    std::vector<float> pertX_, stepLimX_, convG_;
    GVec xvec_, dxvec_, gvec_, lambda_, dlambda_, gradL_;
    GMat gjac_, workInv_, bigJac_;
    std::vector<GMat> ghess_;  // ghess_[d][ii][jj]
    int iterCount_ = 0, noDecrease_ = 0;
    Ending ending_ = Ending::None;
};
