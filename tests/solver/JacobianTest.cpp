// The finite-difference Jacobian through partial evaluations.
#include <bit>
#include <cmath>
#include <cstdint>

#include "tests/solver/SolverFixture.h"

namespace {

// Checks GETJAC, whose entry (j, i) is the change of residual j per unit of unknown i, by
// repeating its central differences with whole-model evaluations. Prepare and BindLoads must come
// before PACK, which numbers the unknowns that the loops here run over.
class JacobianTest : public SolverFixture {
protected:
    // The arm-and-knuckle model away from its design position, with reactions in its joint,
    // link and prescribed displacement, numbered for a case with a force and a displacement.
    void PrepareMovedModel() {
        BuildArmAndKnuckle();
        ASSERT_TRUE(Prepare()) << prompt.All();
        BindLoads({{0, 202, 1, 100.0}, {1, 201, 3, 2.0}, {0, 204, 5, 40.0}});
        Module2::PACK();
        ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
        const double moves[2][6] = {{0.3, -0.2, 0.5, 0.01, -0.02, 0.03}, {-0.4, 0.1, 1.2, -0.01, 0.005, 0.02}};
        for (int b = 3; b <= 4; ++b)
            for (int d = 1; d <= 6; ++d) BodyPositions[b][d] += moves[b - 3][d - 1];
        for (int s = 1; s <= 3; ++s) {
            // Slots 1-6 hold the load at end 1 and 7-12 the load at end 2, so each reaction is
            // written twice with opposite signs.
            AssemblyForcesLocal[3][s] = 10.0 * s;
            AssemblyForcesLocal[3][s + 6] = -10.0 * s;
        }
        AssemblyForcesLocal[4][1] = 25;
        AssemblyForcesLocal[4][7] = -25;
        CaseLoads.Forces[2] = -30;
    }

    // The same columns as GETJAC, each from full evaluations of the whole model.
    static SolverMatrix FullEvaluationJacobian() {
        SolverMatrix J;
        J.Size(UnknownCount, UnknownCount);
        RunArray<double> minus;
        minus.Size(UnknownCount);
        // Set once, before an unknown is moved, so the base positions stay at the unperturbed
        // point for the whole run of columns.
        for (int b = 1; b <= Bodies.Count(); ++b) BodyPositionsBase[b] = BodyPositions[b];
        auto evaluate = [] {
            Module2::POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
            Module2::ERRS(-1, BodyBalanceCurrent);
        };
        auto column = [&](int i, double& x, double h, double factor, bool divide, double* mirror) {
            const double x0 = x;
            x = x0 - h;
            if (mirror) *mirror = -x;
            evaluate();
            for (int j = 1; j <= UnknownCount; ++j) minus[j] = Residuals[j];
            x = x0 + h;
            if (mirror) *mirror = -x;
            evaluate();
            // The order of operations matters for a bitwise comparison: multiplying by 0.05 can
            // round differently from multiplying by 0.5 and dividing by 10.
            for (int j = 1; j <= UnknownCount; ++j)
                J(j, i) = divide ? (Residuals[j] - minus[j]) * factor / h : (Residuals[j] - minus[j]) * factor;
            // x comes back from x0, since adding and subtracting h could leave a rounding error.
            // The third evaluation returns Residuals to the unmoved point before the next column
            // starts.
            x = x0;
            if (mirror) *mirror = -x;
            evaluate();
        };
        for (int i = 1; i <= UnknownCount; ++i) {
            const IndexTriple& m = UnknownMap[i];
            if (i <= AssemblyUnknownBase) {
                // Axes 4-6 are rotations and take a smaller step than the translations.
                const double h = m[2] > 3 ? 1e-7 : 1e-5;
                column(i, BodyPositions[m[1]][m[2]], h, 0.5, true, nullptr);
            } else if (i <= LoadUnknownBase) {
                AssemblyLoads& loads = AssemblyForcesLocal[m[1]];
                column(i, loads[m[2]], m[2] > 3 ? 100.0 : 1.0, 0.5, true, &loads[m[2] + 6]);
            } else {
                // 0.05 is 1 / (2 * 10), the complete central-difference divisor, so no division by
                // h follows.
                column(i, CaseLoads.Forces[m[3]], 10.0, 0.05, false, nullptr);
            }
        }
        return J;
    }

    // Comparing bits is stricter than ==, because it also tells 0.0 from -0.0.
    static void ExpectBitForBit(const SolverMatrix& expected) {
        int differing = 0;
        for (int j = 1; j <= UnknownCount; ++j)
            for (int i = 1; i <= UnknownCount; ++i)
                if (std::bit_cast<uint64_t>(Jacobian(j, i)) != std::bit_cast<uint64_t>(expected(j, i))) {
                    // Only the first five differences are printed, but the count goes on to the
                    // end.
                    if (++differing <= 5)
                        ADD_FAILURE() << "(" << j << ", " << i << "): " << Jacobian(j, i) << " vs " << expected(j, i);
                }
        EXPECT_EQ(differing, 0);
    }
};

TEST_F(JacobianTest, PartialEvaluationsGiveTheFullEvaluationJacobianBitForBit) {
    for (const int incremental : {0, 1}) {
        SCOPED_TRACE(incremental);
        Clear();
        PrepareMovedModel();
        // Two free bodies with six unknowns each, three joint reactions, one link force and one
        // reaction for the prescribed displacement. The two applied forces add no unknown.
        ASSERT_EQ(UnknownCount, 12 + 3 + 1 + 1);
        IncrementalRotations = static_cast<int16_t>(incremental);
        // The reference first: it leaves the state as it found it.
        const SolverMatrix full = FullEvaluationJacobian();
        Module2::GETJAC();
        ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
        EXPECT_EQ(FreshJacobian, -1);
        ExpectBitForBit(full);
        IncrementalRotations = 0;
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(JacobianTest, LeavesEveryUnknownAndResidualAsItFoundThem) {
    PrepareMovedModel();
    Module2::POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
    Module2::ERRS(-1, BodyBalanceCurrent);
    std::vector<double> before;
    for (int j = 1; j <= UnknownCount; ++j) before.push_back(Residuals[j]);
    const Values6 body = BodyPositions[4];
    const AssemblyLoads joint = AssemblyForcesLocal[3];
    Module2::GETJAC();
    ASSERT_EQ(SolveAbortCode, 0);
    // Exact equality: GETJAC has to put saved values back, as undoing a step by arithmetic could
    // change the last bits.
    for (int j = 1; j <= UnknownCount; ++j) EXPECT_EQ(Residuals[j], before[j - 1]) << j;
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(BodyPositions[4][d], body[d]);
    for (int s = 1; s <= 12; ++s) EXPECT_EQ(AssemblyForcesLocal[3][s], joint[s]);
    EXPECT_EQ(CaseLoads.Forces[2], -30);
    for (int b = 1; b <= Bodies.Count(); ++b) {
        EXPECT_TRUE(BodyRotationCurrent[b]);
        EXPECT_TRUE(BodyBalanceCurrent[b]);
    }
    // A full evaluation at the same point reproduces the residuals.
    Module2::ERRS(-1, BodyBalanceCurrent);
    for (int j = 1; j <= UnknownCount; ++j) EXPECT_EQ(Residuals[j], before[j - 1]) << j;
}

TEST_F(JacobianTest, ColumnsOfALinearBushingAndALoad) {
    BuildBushingModel({1000, 2000, 4000, 3e5, 5e5, 7e5});
    ASSERT_TRUE(Prepare());
    BindLoads({{1, 101, 3, 30.0}});
    Module2::PACK();
    Module2::GETJAC();
    ASSERT_EQ(SolveAbortCode, 0);
    EXPECT_NEAR(Jacobian(1, 1), -1000, 1e-6);   // the bushing pulls the body back
    EXPECT_NEAR(Jacobian(6, 6), -7e5, 1e-3);
    EXPECT_NEAR(Jacobian(7, 3), 100, 1e-7);     // the displacement row: 100 per unit of travel
    EXPECT_NEAR(Jacobian(3, 7), 1, 1e-12);      // the reaction acts on the body's Z force row
    // Exactly zero, because the Z reaction does not enter the X force row and the two evaluations
    // cancel without rounding.
    EXPECT_EQ(Jacobian(1, 7), 0);
}

TEST_F(JacobianTest, MissingEndPointStopsIt) {
    BuildBushingModel({1000, 1000, 1000, 1e5, 1e5, 1e5});
    AddComponent(4, kCompBushing, {1, 1, 1, 1, 1, 1}, "LOOSE");
    AddAssembly(4, 999, 101, "LOOSE BUSH");
    ASSERT_TRUE(Prepare());
    BindLoads({{0, 101, 1, 1.0}});
    Module2::PACK();
    Module2::GETJAC();
    EXPECT_EQ(SolveAbortCode, 100);
    // A single message shows that GETJAC stops at the first failed evaluation instead of reporting
    // again for each column.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), "Problem with Assembly: LOOSE BUSH");
}

}  // namespace
