// The wheel compliance of a solved case is the tangent of the program's own equilibrium: each
// column equals the central difference of the wheel centres' poses when the equilibrium is
// solved again under a small force or moment at a wheel centre, the prescribed displacements
// then held by their reactions, as the compliance step holds them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/Module2Iteration.h"
#include "solver/Rotation.h"
#include "solver/SolverState.h"
#include "tests/sdf/ExampleRunFixture.h"

namespace {

using namespace sdftest;

// The solver state of one solved case, to start every perturbed solve from.
struct SolvedState {
    std::vector<Values6> bodies;
    std::vector<AssemblyLoads> assemblies;
    std::vector<IndexTriple> map;
    std::vector<double> forces, targets;

    void Take() {
        bodies.assign(static_cast<size_t>(Bodies.Count()), {});
        for (int b = 1; b <= Bodies.Count(); ++b) bodies[static_cast<size_t>(b - 1)] = BodyPositions[b];
        assemblies.assign(static_cast<size_t>(Assemblies.Count()), {});
        for (int a = 1; a <= Assemblies.Count(); ++a)
            assemblies[static_cast<size_t>(a - 1)] = AssemblyForcesLocal[a];
        map.clear();
        forces.clear();
        targets.clear();
        for (int k = 1; k <= CaseLoads.Count; ++k) {
            map.push_back(CaseLoads.Map[k]);
            forces.push_back(CaseLoads.Forces[k]);
            targets.push_back(CaseLoads.Targets[k]);
        }
    }
    // Back to the solved case; with extraLoads > 0 the prescribed displacements become loads
    // of their reactions and that many load entries are added after them.
    void Put(int extraLoads) const {
        for (int b = 1; b <= Bodies.Count(); ++b) BodyPositions[b] = bodies[static_cast<size_t>(b - 1)];
        for (int a = 1; a <= Assemblies.Count(); ++a)
            AssemblyForcesLocal[a] = assemblies[static_cast<size_t>(a - 1)];
        const int n = static_cast<int>(map.size());
        SizeCaseLoads(n + extraLoads);
        for (int k = 1; k <= n; ++k) {
            CaseLoads.Map[k] = map[static_cast<size_t>(k - 1)];
            if (extraLoads > 0) CaseLoads.Map[k][1] = 0;
            CaseLoads.Forces[k] = forces[static_cast<size_t>(k - 1)];
            CaseLoads.Targets[k] = targets[static_cast<size_t>(k - 1)];
        }
    }
};

// Full Newton steps on the equilibrium until its residuals are far below the case tolerance:
// the differences below divide by loads of a few newtons.
bool Tighten() {
    double worst = 0;
    for (int it = 0; it < 8; ++it) {
        Module2::POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
        Module2::ERRS(-1, BodyBalanceCurrent);
        if (SolveAbortCode != 0) return false;
        worst = 0;
        for (int n = 1; n <= UnknownCount; ++n) worst = std::max(worst, std::fabs(Residuals[n]));
        if (worst < 1e-8) return true;
        Module2::GETJAC();
        Module2::SOLVE(1);
        Module2::Unpack();
        if (SolveAbortCode != 0) return false;
    }
    // Rounding keeps the residuals of loads of some kilonewtons about 1e-6.
    return worst < 1e-5;
}

struct Pose {
    Values3 centre[2];
    Matrix3x3 turn[2];
};

class ComplianceTangentTest : public ExampleRunFixture {
protected:
    // Solves the run's cases up to the one named caseName; that case is then the solver's
    // state.
    void SolveUpTo(const std::string& caseName) {
        const int c = CaseNamed(caseName);
        ASSERT_GE(c, 1) << caseName;
        while (LoadCases.Count() > c) LoadCases.Delete(LoadCases.Count());
        for (int s = LoadStatements.Count(); s >= 1; --s)
            if (LoadStatements[s].CaseNumber > c) LoadStatements.Delete(s);
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        centres_[0] = Module1::FindPnt(static_cast<int>(VehicleKeyPoints[1]));
        centres_[1] = Module1::FindPnt(static_cast<int>(VehicleKeyPoints[3]));
        // The run has put the design coordinates back; the points follow the solved bodies.
        Module2::POSI(-1, BodyRotationCurrent, BodyBalanceCurrent);
        ASSERT_EQ(SolveAbortCode, 0);
    }

    Pose PoseNow() const {
        Pose p;
        for (int m = 0; m < 2; ++m) {
            const PointRecord& pt = Points[centres_[m]];
            p.centre[m] = MakeValues3(pt.X, pt.Y, pt.Z);
            p.turn[m] = BodyRotationMatrices[PointBodyIndexes[centres_[m]]];
        }
        return p;
    }

    // Compares the compliance matrix of the solved case with central differences of the
    // equilibrium; returns the largest entrywise difference relative to the largest entry of
    // the same kind (translation or rotation) in its column.
    double WorstDeviation(const char* what) {
        Module2::Sdf();
        EXPECT_EQ(SolveAbortCode, 0) << prompt.All();
        const ComplianceTable program = ComplianceMatrix;
        SolvedState solved;
        solved.Take();
        const int n = static_cast<int>(solved.map.size());
        double worst = 0;
        for (int k = 0; k < 2; ++k) {
            for (int i = 1; i <= 6; ++i) {
                const int v = VehicleToModelAxis[i];
                const double h = i <= 3 ? 2.0 : 200.0;
                Pose pose[2];
                for (int s = 0; s < 2; ++s) {
                    solved.Put(1);
                    CaseLoads.Map[n + 1][1] = 0;
                    CaseLoads.Map[n + 1][2] = static_cast<int16_t>(centres_[k]);
                    CaseLoads.Map[n + 1][3] = static_cast<int16_t>(std::abs(v));
                    CaseLoads.Forces[n + 1] = (s == 0 ? h : -h) * (v > 0 ? 1 : -1);
                    int16_t flag = 0;
                    ResetSolverSettings();
                    Module2::GETIT(flag);
                    EXPECT_EQ(SolveAbortCode, 0) << prompt.All();
                    EXPECT_TRUE(Tighten());
                    pose[s] = PoseNow();
                }
                const int c = k * 6 + i;
                double reference[13] = {};
                for (int m = 0; m < 2; ++m) {
                    // The turn from the minus pose to the plus pose, in model axes.
                    Matrix3x3 back, d;
                    for (int r = 0; r < 3; ++r)
                        for (int q = 0; q < 3; ++q) back.m[r][q] = pose[1].turn[m].m[q][r];
                    Module2::XMULT(pose[0].turn[m], back, d);
                    Values3 turn;
                    Module2::ROTVEC(d, turn);
                    for (int j = 1; j <= 6; ++j) {
                        const int w = ModelToVehicleAxis[j];
                        double x = j <= 3 ? pose[0].centre[m][j] - pose[1].centre[m][j] : turn[j - 3];
                        x /= 2 * h;
                        reference[m * 6 + std::abs(w)] = w < 0 ? -x : x;
                    }
                }
                double scale[2] = {0, 0};
                for (int r = 1; r <= 12; ++r) {
                    const int kind = (r - 1) % 6 < 3 ? 0 : 1;
                    scale[kind] = std::max(scale[kind], std::fabs(reference[r]));
                }
                for (int r = 1; r <= 12; ++r) {
                    const int kind = (r - 1) % 6 < 3 ? 0 : 1;
                    const double dev = std::fabs(program(r, c) - reference[r]) / scale[kind];
                    if (dev > 1e-4)
                        ADD_FAILURE() << what << ": entry (" << r << ", " << c << ") is " << program(r, c)
                                      << ", the equilibrium gives " << reference[r];
                    worst = std::max(worst, dev);
                }
            }
        }
        solved.Put(0);
        return worst;
    }

    int centres_[2] = {0, 0};
};

TEST_F(ComplianceTangentTest, MatrixIsTheDerivativeOfTheEquilibriumAtTheRunsExtremes) {
    // The solid axle's link bushings join two moving bodies: there the compliance was off by
    // some percent once the axle had travelled or rolled. The front double wishbone's bushings
    // are all grounded.
    struct Check {
        const char* model;
        const char* run;
        int loadCase;  // 0 the last one
    };
    const Check checks[] = {
        {ExampleModels::kRearSolidAxle, "Ride", 1},         // full rebound, "Z 220.00"
        {ExampleModels::kRearSolidAxle, "Ride", 4},         // design height
        {ExampleModels::kRearSolidAxle, "Ride", 0},         // full bump
        {ExampleModels::kRearSolidAxle, "Roll", 6},         // 4 degrees of roll
        {ExampleModels::kRearBeamAxle, "Ride", 1},
        {ExampleModels::kRearBeamAxle, "Roll", 0},
        {ExampleModels::kFrontDoubleWishbone, "Ride", 1},
        {ExampleModels::kFrontDoubleWishbone, "Ride", 4},
        {ExampleModels::kFrontDoubleWishbone, "Ride", 0},
    };
    for (const Check& check : checks) {
        Open(check.model);
        Apply(check.run);
        const int c = check.loadCase == 0 ? LoadCases.Count() : check.loadCase;
        const std::string what = std::string(check.model) + " / " + check.run + " / " + LoadCases[c];
        SCOPED_TRACE(what);
        SolveUpTo(LoadCases[c]);
        EXPECT_LT(WorstDeviation(what.c_str()), 1e-4);
        prompt.Clear();
    }
}

}  // namespace
