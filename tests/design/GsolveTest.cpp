// The goal solver on analytic goal systems: the square Newton form, least squares, the
// optimisation form, its settings and step rules, and the matrix inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "design/Gsolve.h"
#include "solver/ResultTables.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

// Goals and objective given as functions; every evaluation is counted.
class Analytic : public GoalSystem {
public:
    using Goals = std::function<void(GVec& g, const GVec& x)>;
    // Without an objective the default nullptr gives an empty function, which GetF1 reports as no
    // value.
    explicit Analytic(Goals goals, std::function<double(const GVec&)> objective = nullptr)
        : goals_(std::move(goals)), objective_(std::move(objective)) {}
    // The solver passes jac as true when it evaluates for the Jacobian, so those calls can be
    // counted apart from the rest.
    void GetG1(GVec& g, GVec& x, bool jac, int) override {
        ++evaluations;
        if (jac) ++jacobianEvaluations;
        goals_(g, x);
        // Runs after the count is raised, so a test can act on an exact evaluation number.
        if (afterEvaluation) afterEvaluation();
    }
    std::optional<double> GetF1(GVec& x) override {
        if (!objective_) return std::nullopt;
        return objective_(x);
    }
    int evaluations = 0, jacobianEvaluations = 0;
    std::function<void()> afterEvaluation;

private:
    Goals goals_;
    std::function<double(const GVec&)> objective_;
};

class GsolveTest : public ::testing::Test {
protected:
    // The stop flag is global and would end the next solve early, so it is cleared before and
    // after each test.
    void SetUp() override { DesignStopRequested = false; }
    void TearDown() override { DesignStopRequested = false; }
    ScriptedPrompt prompt;
};

TEST_F(GsolveTest, SquareLeastSquaresAndOptimisationFormsConverge) {
    struct Case {
        const char* what;
        int n, m;
        bool optimize;
        Analytic::Goals goals;
        std::function<double(const GVec&)> objective;
        // Element 0 of a GVec is unused, so {0, 1.5, 1.2} starts at x[1] = 1.5 and x[2] = 1.2.
        GVec start, expected;
    } cases[] = {
        {"square non-linear", 2, 2, false,
         [](GVec& g, const GVec& x) {
             // Goals are written as target minus value and are met at zero. Here that is a circle
             // of radius 2 and the line x[2] = x[1].
             g[1] = 4 - (x[1] * x[1] + x[2] * x[2]);
             g[2] = x[2] - x[1];
         },
         nullptr, {0, 1.5, 1.2}, {0, std::sqrt(2.0), std::sqrt(2.0)}},
        {"least squares, three goals and two variables", 2, 3, false,
         [](GVec& g, const GVec& x) {
             // The targets are 1, 3 and 5 at the positions 0, 1 and 2. They lie on one line, so
             // intercept 1 and slope 2 meet all three goals exactly.
             for (int i = 1; i <= 3; ++i) g[i] = (1 + 2 * (i - 1)) - (x[1] + x[2] * (i - 1));
         },
         nullptr, {0, 0, 0}, {0, 1, 2}},
        {"x^2 + y^2 under x + y = 1", 2, 1, true, [](GVec& g, const GVec& x) { g[1] = 1 - (x[1] + x[2]); },
         [](const GVec& x) { return x[1] * x[1] + x[2] * x[2]; }, {0, 2, -3}, {0, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Analytic system(c.goals, c.objective);
        Gsolve s(system);
        s.QELstart(c.n, c.m, c.optimize);
        // After the three switches come the perturbation, the ratio that calls for a new Jacobian,
        // the tolerance, the step limit, the iteration limit and whether a failed solve updates x.
        // The step limit of 0 selects the default.
        s.QELparms(false, false, false, 1e-4, 0.5, 1e-6, 0, 50, false);
        GVec x = c.start;
        // A value the solve cannot return here, so the check of f shows that it was written.
        double f = -1;
        ASSERT_TRUE(s.QELsolve(x, f, true)) << "iterations " << s.IterCount();
        for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(x[i], c.expected[i], 1e-5) << i;
        EXPECT_DOUBLE_EQ(f, c.objective ? c.objective(x) : 0.0);
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    }
}

TEST_F(GsolveTest, EvaluationsCountTheJacobianTheFirstErrorEachStepAndEachRefresh) {
    // A linear system: one Newton step. 2n for the Jacobian, one for the first error, one per step.
    Analytic linear([](GVec& g, const GVec& x) {
        g[1] = 3 - (x[1] + 2 * x[2]);
        g[2] = 1 - (x[1] - x[2]);
    });
    Gsolve a(linear);
    // QELparms is not called, so this solve runs on the settings that QELstart leaves.
    a.QELstart(2, 2, false);
    GVec x{0, 0, 0};
    double f = 0;
    ASSERT_TRUE(a.QELsolve(x, f, true));
    EXPECT_EQ(a.IterCount(), 1);
    // 4 evaluations for the Jacobian of two variables, 1 for the first error and 1 for the single
    // step: 6.
    EXPECT_EQ(linear.evaluations, 2 * 2 + 1 + 1);
    EXPECT_NEAR(x[1], 5.0 / 3, 1e-9);

    // Steps held to 1 on the way from 0 to 100: every step falls short of halving the error, so
    // a new Jacobian (2 more evaluations) is taken before iterations 11, 21, ..., 91.
    Analytic slow([](GVec& g, const GVec& x) { g[1] = 100 - x[1]; });
    Gsolve b(slow);
    b.QELstart(1, 1, false);
    // A step limit of 1 and the default limit of 250 iterations, enough for the 100 steps needed.
    b.QELparms(false, false, false, 0.1, 0.5, 0.01, 1, 0, false);
    GVec y{0, 0};
    ASSERT_TRUE(b.QELsolve(y, f, true));
    EXPECT_EQ(b.IterCount(), 100);
    // 2 for the first Jacobian, 1 for the first error, 100 steps and nine refreshes of 2: 121 in
    // all.
    EXPECT_EQ(slow.evaluations, 2 + 1 + 100 + 9 * 2);
    EXPECT_EQ(slow.jacobianEvaluations, 2 + 9 * 2);
}

TEST_F(GsolveTest, SettingsTakeTheirDefaultsForValuesOfZeroOrLess) {
    Analytic system([](GVec& g, const GVec& x) { g[1] = x[1]; });
    Gsolve s(system);
    s.QELstart(1, 1, false);
    // Each number here is zero or less, so each getter below must report a default and not the
    // value passed.
    s.QELparms(false, false, false, -1, 0, -2, 0, 0, true);
    EXPECT_EQ(s.Pert(), 1e-6);
    EXPECT_EQ(s.NewJacobian(), 0.5);
    EXPECT_EQ(s.Converge(), 1e-7);
    EXPECT_EQ(s.StepLimit(), 10000);
    EXPECT_EQ(s.NumSteps(), 250);
    // Overrides the settings of variable 1 alone. The values are exact in binary, so the checks
    // can compare for equality.
    s.QELmodXparms(1, 0.5f, 3);
    s.QELmodGparm(1, 0.25f);
    s.QELmodXparms(1, 0, -1);  // ignored
    EXPECT_EQ(s.PertX(1), 0.5);
    EXPECT_EQ(s.StepLimX(1), 3);
    EXPECT_EQ(s.ConvG(1), 0.25);
    s.QELparms(false, false, false, 0.1, 0, 0.01, 25, 50, false);  // overwrites the tuning
    EXPECT_FLOAT_EQ(static_cast<float>(s.PertX(1)), 0.1f);
    EXPECT_EQ(s.StepLimX(1), 25);
    EXPECT_FLOAT_EQ(static_cast<float>(s.ConvG(1)), 0.01f);
}

TEST_F(GsolveTest, EdgesOfTheIteration) {
    double f = 0;
    {  // A start that already meets every goal: no step.
        // At x = 3 the goal is 3e-9, inside the default tolerance of 1e-7, and the objective is 7
        // + 3 = 10.
        Analytic met([](GVec& g, const GVec& x) { g[1] = 1e-9 * x[1]; }, [](const GVec& x) { return 7 + x[1]; });
        Gsolve s(met);
        s.QELstart(1, 1, false);
        GVec x{0, 3};
        EXPECT_TRUE(s.QELsolve(x, f, true));
        EXPECT_EQ(s.IterCount(), 0);
        EXPECT_EQ(x[1], 3);
        EXPECT_EQ(f, 10);
    }
    {  // Met only on the last allowed iteration: a failure; uX follows Update_Failed.
        Analytic linear([](GVec& g, const GVec& x) { g[1] = 2 - x[1]; });
        for (bool update : {false, true}) {
            Gsolve s(linear);
            s.QELstart(1, 1, false);
            s.QELparms(false, false, false, 0, 0, 0.01f, 0, 1, update);
            GVec x{0, 0};
            EXPECT_FALSE(s.QELsolve(x, f, true));
            EXPECT_EQ(s.IterCount(), 1);
            // The single step lands on the solution and Xvec holds it, even though the solve
            // reports failure.
            EXPECT_NEAR(s.Xvec()[1], 2, 1e-6);
            EXPECT_EQ(x[1] != 0, update);
        }
    }
    {  // Scaled step lengths 0.5 (taken whole) and 4 (cut to a quarter).
        for (auto [target, step] : {std::pair{0.5, 0.5}, {4.0, 1.0}}) {
            Analytic linear([t = target](GVec& g, const GVec& x) { g[1] = t - x[1]; });
            Gsolve s(linear);
            s.QELstart(1, 1, false);
            // One iteration with a step limit of 1. The last argument is true so that x receives
            // the step even though the solve ends as failed, which is why its result is not
            // checked.
            s.QELparms(false, false, false, 0, 0, 1e-6f, 1, 1, true);
            GVec x{0, 0};
            s.QELsolve(x, f, true);
            EXPECT_NEAR(x[1], step, 1e-6) << target;
        }
    }
    {  // Two goals of tolerance 0.01: met once the residual's length is 0.02 or less.
        // The length of two equal residuals is r times the square root of 2: 0.014 gives 0.0198
        // and is met, 0.015 gives 0.0212 and is not.
        for (auto [r, met] : {std::pair{0.014, true}, {0.015, false}}) {
            Analytic fixed([r = r](GVec& g, const GVec& x) {
                g[1] = r + x[1];
                g[2] = r + x[2];
            });
            Gsolve s(fixed);
            s.QELstart(2, 2, false);
            s.QELparms(false, false, false, 0, 0, 0.01f, 0, 0, false);
            GVec x{0, 0, 0};
            s.QELsolve(x, f, true);
            EXPECT_EQ(s.IterCount() == 0, met) << r;
        }
    }
}

TEST_F(GsolveTest, RefusalsAndStops) {
    double f = 5;
    Analytic twoVars([](GVec& g, const GVec& x) { g[1] = 1 - x[1] - x[2]; });
    Gsolve notStarted(twoVars);
    GVec x{0, 0.25, 0.5};
    EXPECT_FALSE(notStarted.QELsolve(x, f, true));
    EXPECT_EQ(prompt.All(), "Call QELstart before solving\n");
    prompt.Clear();

    Gsolve tooFewGoals(twoVars);
    // Two variables with one goal and no objective cannot be solved. The refusal is silent, and x,
    // f and the evaluation count stay as they were.
    tooFewGoals.QELstart(2, 1, false);
    EXPECT_FALSE(tooFewGoals.QELsolve(x, f, true));
    EXPECT_EQ(x, (GVec{0, 0.25, 0.5}));
    EXPECT_EQ(f, 5);
    EXPECT_EQ(twoVars.evaluations, 0);
    EXPECT_TRUE(prompt.messages.empty());

    // The stop flag, raised during an evaluation, ends the solve at the next iteration.
    Analytic slow([](GVec& g, const GVec& x) { g[1] = 100 - x[1]; });
    Gsolve stopped(slow);
    stopped.QELstart(1, 1, false);
    stopped.QELparms(false, false, false, 0, 0, 0.01f, 1, 0, false);
    slow.afterEvaluation = [&] {
        // Evaluations 1 and 2 build the Jacobian, 3 is the first error and 4 to 6 are steps, so
        // the flag rises in iteration 3 and IterCount stays at 3.
        if (slow.evaluations == 6) DesignStopRequested = true;
    };
    GVec y{0, 0};
    EXPECT_FALSE(stopped.QELsolve(y, f, true));
    EXPECT_EQ(stopped.LastEnding(), Gsolve::Ending::Stopped);
    EXPECT_EQ(stopped.IterCount(), 3);
    EXPECT_EQ(y[1], 0);

    // "No" to the step-by-step question ends the solve, not the program.
    DesignStopRequested = false;
    // Reuses the same system. Its count is already past 6, so the hook does not raise the stop
    // flag again.
    Gsolve paused(slow);
    paused.QELstart(1, 1, false);
    paused.QELparms(false, false, true, 0, 0, 0.01f, 1, 0, false);
    // The answers are used in order: Yes lets the solve go on, No ends it with the count at 2.
    prompt.Answer(MsgResult::Yes);
    prompt.Answer(MsgResult::No);
    EXPECT_FALSE(paused.QELsolve(y, f, true));
    EXPECT_EQ(paused.LastEnding(), Gsolve::Ending::Declined);
    EXPECT_EQ(paused.IterCount(), 2);
    EXPECT_EQ(prompt.messages.back().text, "Paused, Continue?");
}

TEST_F(GsolveTest, MatrixInverse) {
    // MATINV works on the matrix it is given, so the goal system here has nothing to compute.
    Analytic none([](GVec&, const GVec&) {});
    Gsolve s(none);
    s.QELstart(2, 2, false);
    struct Case {
        // Row 0 and column 0 are unused padding, which is why the size is taken as the row count
        // less 1.
        GMat a, inverse;
    } cases[] = {
        {{{}, {0, 0, 2}, {0, 3, 0}}, {{}, {0, 0, 1.0 / 3}, {0, 0.5, 0}}},
        // The largest pivot is negative.
        {{{}, {0, -4, 1}, {0, 2, 3}}, {{}, {0, -3.0 / 14, 1.0 / 14}, {0, 2.0 / 14, 4.0 / 14}}},
        {{{}, {0, 1, 0, 0}, {0, 0, 0, 2}, {0, 0, 5, 0}}, {{}, {0, 1, 0, 0}, {0, 0, 0, 0.2}, {0, 0, 0.5, 0}}},
    };
    for (Case& c : cases) {
        const int n = static_cast<int>(c.a.size()) - 1;
        for (int ist : {1, 0}) {
            // MATINV replaces the matrix with its inverse, so each value of ist needs a fresh
            // copy. Both values must give the same inverse.
            GMat a = c.a;
            ASSERT_TRUE(s.MATINV(ist, n, a));
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) EXPECT_NEAR(a[i][j], c.inverse[i][j], 1e-12) << i << "," << j;
        }
    }
    // The second row is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0. The direct call
    // reports this by its result alone, without a message.
    GMat singular{{}, {0, 1, 2}, {0, 2, 4}};
    EXPECT_FALSE(s.MATINV(1, 2, singular));
    EXPECT_TRUE(prompt.messages.empty());

    // A singular Jacobian ends the solve as failed after a message that asks nothing.
    Analytic dependent([](GVec& g, const GVec& x) {
        // The second goal is twice the first, so the rows of the Jacobian are proportional and it
        // has no inverse.
        g[1] = 1 - (x[1] + x[2]);
        g[2] = 2 - 2 * (x[1] + x[2]);
    });
    Gsolve d(dependent);
    d.QELstart(2, 2, false);
    GVec x{0, 0, 0};
    double f = 0;
    EXPECT_FALSE(d.QELsolve(x, f, true));
    EXPECT_EQ(d.LastEnding(), Gsolve::Ending::Singular);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text, ":ZERO PIVOT IN MATINV");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OK);
}

}  // namespace
