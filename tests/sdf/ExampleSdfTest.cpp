// The design factors of the shipped example models, solved by the program's own run: every run
// type gives finite factors without a message, and on the front double wishbone the factors
// agree with what the solved positions say: the angles and offsets from the key points, the
// rates from finite differences over neighbouring cases, the roll centre from the contact
// patches' paths, and the wheel rate from the spring through its motion ratio.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Module1.h"
#include "app/clsModel.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modFileIO.h"
#include "app/modMCSLookups.h"
#include "solver/LoadCases.h"
#include "solver/Run.h"
#include "app/modMath.h"
#include "tests/sdf/ExampleRunFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"

namespace {

using namespace sdftest;

using ExampleSdfTest = ExampleRunFixture;

TEST_F(ExampleSdfTest, EveryRunTypeGivesFiniteFactors) {
    struct RunCheck {
        const char* type;
        int sdf;  // a factor the run type must fill
    };
    const RunCheck runs[] = {{"Ride", 1},         {"Roll", 3},         {"Steering", 66},
                             {"LatForcePar", 80}, {"LatForceOpp", 80}, {"Longitudinal", 82},
                             {"AlignTorquePar", 78}, {"AlignTorqueOpp", 78}, {"Custom", 85}};
    for (const char* model : ExampleModels::kAll) {
        for (const RunCheck& run : runs) {
            const std::string what = std::string(model) + " / " + run.type;
            SCOPED_TRACE(what);
            Open(model);
            const bool front = ProjectHeader.PositionText.rfind("Fron", 0) == 0;
            if (run.type == std::string("Steering") && !front) continue;
            Apply(run.type);
            ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
            // The force runs too: the wheel constraints that hold the contact patches are no
            // part of the suspension whose compliance is taken.
            EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
            bool filled = false;
            for (int c = 1; c <= LoadCases.Count(); ++c) {
                for (int n = 1; n <= kSdfCount; ++n)
                    for (int slot = 1; slot <= 3; ++slot)
                        ASSERT_TRUE(std::isfinite(Sdf(c, n, slot))) << "case " << c << " SDF " << n;
                for (int slot = 1; slot <= 3; ++slot)
                    for (int extra = 1; extra <= 2; ++extra)
                        ASSERT_TRUE(std::isfinite(SdfExtraValues(c, slot, extra)));
                filled = filled || Sdf(c, run.sdf, 1) != 0;
                EXPECT_GT(Sdf(c, 39, 1), 0) << "wheel rate, case " << c;
                EXPECT_GT(Sdf(c, 39, 3), 0) << "wheel rate, case " << c;
                EXPECT_LT(Sdf(c, 39, 1), 1000) << "wheel rate, case " << c;
                EXPECT_LT(Sdf(c, 42, 2), 1e8) << "roll rate, case " << c;
            }
            EXPECT_TRUE(filled) << "SDF " << run.sdf << " stays 0";
            prompt.Clear();
        }
    }
}

// The factors formed from the wheel compliance: the responses to unit loads at the wheel
// centres and the rates, stiffnesses and roll values built on them.
const int kComplianceFactors[] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 39, 40, 41, 42, 43, 47, 48, 62};

// The compliance factors of case c, by factor and slot (left, average, right).
std::vector<double> ComplianceFactors(int c) {
    std::vector<double> v;
    for (int n : kComplianceFactors)
        for (int slot = 1; slot <= 3; ++slot) v.push_back(SdfValues(c, n, slot));
    return v;
}

void ExpectSameFactors(const std::vector<double>& a, const std::vector<double>& b, double relative) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const int n = kComplianceFactors[i / 3];
        EXPECT_LE(std::fabs(a[i] - b[i]), relative * std::max(std::fabs(a[i]), std::fabs(b[i])))
            << "SDF " << n << " (" << SdfNames[n] << ") slot " << i % 3 + 1 << ": " << a[i] << " vs " << b[i];
        EXPECT_TRUE(std::isfinite(b[i]));
    }
}

TEST_F(ExampleSdfTest, BeamAxleAsOneBodyHasTheComplianceOfItsWeldedHalves) {
    // Both wheel centres on one body: each unit load acts at its own wheel centre and each
    // response is read there, so the axle is the same axle as two halves welded together.
    for (const char* run : {"Ride", "LatForceOpp", "Longitudinal"}) {
        SCOPED_TRACE(run);
        Open(ExampleModels::kRearSolidAxle);
        Apply(run);
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        std::vector<std::vector<double>> welded;
        for (int c = 1; c <= LoadCases.Count(); ++c) welded.push_back(ComplianceFactors(c));

        Open(ExampleModels::kRearBeamAxle);
        Apply(run);
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
        ASSERT_EQ(static_cast<size_t>(LoadCases.Count()), welded.size());
        for (int c = 1; c <= LoadCases.Count(); ++c) {
            SCOPED_TRACE(LoadCases[c]);
            ExpectSameFactors(welded[static_cast<size_t>(c - 1)], ComplianceFactors(c), 1e-6);
        }
        if (run == std::string("Ride")) {
            // A rigid axle's values, not those of both wheels' loads at one point.
            const int design = CaseNamed("Z 310.00");
            ASSERT_GE(design, 1);
            EXPECT_NEAR(Sdf(design, 39, 2), 32.3, 0.1) << "wheel rate";
            EXPECT_NEAR(Sdf(design, 47, 2), 333, 1) << "roll-centre height";
            EXPECT_NEAR(Sdf(design, 42, 2), 4.63e5, 1e3) << "suspension roll rate";
        }
    }
}

TEST_F(ExampleSdfTest, ForceRunAtZeroLoadHasTheCompliancesOfAWheelTravelCaseInTheSamePlace) {
    const char* forceRuns[] = {"LatForcePar", "LatForceOpp", "Longitudinal", "AlignTorquePar", "AlignTorqueOpp"};
    for (const char* model : ExampleModels::kAll) {
        for (const char* run : forceRuns) {
            SCOPED_TRACE(std::string(model) + " / " + run);
            // One step each way: case 2 carries no load, the wheel constraints hold the patches.
            Open(model);
            Apply(run, nullptr, nullptr, "1");
            ASSERT_EQ(LoadCases.Count(), 3);
            ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
            ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
            const std::vector<double> force = ComplianceFactors(2);
            EXPECT_GT(force[12 * 3], 0);  // the wheel rate: the suspension's own, finite
            EXPECT_LT(force[12 * 3], 1000);

            // The same state held the way a wheel-travel case holds it: each wheel centre at its
            // solved height, and what else its patch's load is at the wheel centre (the load's
            // horizontal part, for the constraint's axis turns with the wheel, and its moment
            // about the centre) as loads there.
            struct Held {
                int centre;
                double height;
                double force[2];
                double moment[3];
            };
            std::vector<Held> held;
            const int vertical = modMCS::VerticalAxis(false);
            for (int key : {1, 3}) {
                const int wc = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[key]));
                Held h{VehicleKeyPoints[key], CasePointPositions(2, wc, vertical), {0, 0}, {0, 0, 0}};
                for (const char* name : {"WHEEL CONSTRAINT", "WHEEL CONSTRAINT(SYM)"}) {
                    const int a = modMCS::FindAssembly(std::string(name));
                    ASSERT_GE(a, 1);
                    const int patch = modPoints::FindPointIndex(static_cast<int>(Assemblies[a].Connection));
                    double arm[3], f[3];
                    for (int k = 0; k < 3; ++k) {
                        arm[k] = CasePointPositions(2, patch, k + 1) - CasePointPositions(2, wc, k + 1);
                        f[k] = CaseAssemblyForces(2, a, 2, k + 1);
                    }
                    if (arm[0] * arm[0] + arm[1] * arm[1] > 100 * 100) continue;  // the other wheel's
                    ASSERT_EQ(vertical, 3);
                    h.force[0] = f[0];
                    h.force[1] = f[1];
                    h.moment[0] = arm[1] * f[2] - arm[2] * f[1];
                    h.moment[1] = arm[2] * f[0] - arm[0] * f[2];
                    h.moment[2] = arm[0] * f[1] - arm[1] * f[0];
                }
                held.push_back(h);
            }
            modLoadCases::SetWheelConstraint(false);
            LoadCases.Reset();
            LoadStatements.Reset();
            for (int c = 1; c <= 2; ++c) {  // a run has two cases at least
                for (const Held& h : held) {
                    int index = kKeep;
                    modCreateDelete::CreateLoadStatement(c, h.centre, vertical, h.height, kLoadDisplacement, index);
                    for (int k = 0; k < 2; ++k) {
                        index = kKeep;
                        modCreateDelete::CreateLoadStatement(c, h.centre, 1 + k, h.force[k], kLoadForce, index);
                    }
                    for (int k = 0; k < 3; ++k) {
                        index = kKeep;
                        modCreateDelete::CreateLoadStatement(c, h.centre, 4 + k, h.moment[k], kLoadForce, index);
                    }
                }
                modCreateDelete::CreateCaseStatement("HELD AT THE WHEEL CENTRES", kKeep);
            }
            CurrentRunType = "UserDefined";
            ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
            ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
            ExpectSameFactors(force, ComplianceFactors(2), 1e-6);
        }
    }
}

TEST_F(ExampleSdfTest, SteeringRunTakesEachWheelsLoadAtItsOwnCentre) {
    Open(ExampleModels::kFrontDoubleWishbone);
    Apply("Steering");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    // The last case's loads are still bound: the steering run names the wheel called "WHEEL
    // CENTER" first, which is the right one here.
    const int left = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
    const int right = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[3]));
    ASSERT_EQ(CaseLoads.Count, 2);
    ASSERT_EQ(CaseLoads.Map[1][2], right);
    ASSERT_EQ(CaseLoads.Map[2][2], left);
    const int last = LoadCases.Count();
    EXPECT_EQ(Sdf(last, 38, 1), CaseLoads.Forces[2]);
    EXPECT_EQ(Sdf(last, 38, 3), CaseLoads.Forces[1]);
    EXPECT_GT(std::fabs(Sdf(last, 38, 1) - Sdf(last, 38, 3)), 10) << "steered off centre, the loads differ";
}

TEST_F(ExampleSdfTest, ForceRunsTakeEachContactPatchLoadAtItsOwnWheel) {
    struct Run {
        const char* type;
        int sdf;
    };
    for (const Run& r : {Run{"LatForceOpp", 80}, Run{"AlignTorqueOpp", 78}, Run{"Longitudinal", 82}}) {
        SCOPED_TRACE(r.type);
        Open(ExampleModels::kFrontDoubleWishbone);
        Apply(r.type, nullptr, nullptr, "1");
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        // The last case's loads are still bound: the named patch first, its twin second; the
        // twin is the one under the left wheel here.
        const int last = LoadCases.Count();
        const int twin = modPoints::FindPointIndex(modPoints::TwinPointNumber(modPoints::TireContactPatchNumber()));
        ASSERT_EQ(CaseLoads.Count, 2);
        ASSERT_EQ(CaseLoads.Map[2][2], twin);
        ASSERT_GT(At(last, Points[twin].PointNumber)[0] * At(last, VehicleKeyPoints[1])[0], 0) << "on the left";
        ASSERT_NE(CaseLoads.Forces[1], 0);
        EXPECT_EQ(Sdf(last, r.sdf, 1), CaseLoads.Forces[2]);
        EXPECT_EQ(Sdf(last, r.sdf, 3), CaseLoads.Forces[1]);
    }
}

TEST_F(ExampleSdfTest, LeverRatiosAreNotDefinedWhereTheWheelDoesNotTravel) {
    // The ratios are formed over the neighbouring cases: the first and the last case have none.
    // The lateral force runs hold the contact patches, so the wheels do not travel; the custom
    // run's vertical force moves them as the ride run does.
    for (const char* model : {ExampleModels::kRearSolidAxle, ExampleModels::kRearBeamAxle}) {
        SCOPED_TRACE(model);
        Open(model);
        Apply("Ride");
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        const int design = CaseNamed("Z 310.00");
        ASSERT_GE(design, 1);
        const double ride65 = Sdf(design, 65, 2), ride73 = Sdf(design, 73, 2);
        ASSERT_GT(ride65, 0.5);
        ASSERT_GT(ride73, 0.5);
        for (const int c : {1, LoadCases.Count()}) {
            EXPECT_EQ(Sdf(c, 65, 2), 0);
            EXPECT_EQ(SdfComments(c, 65), "Not defined");
        }
        EXPECT_EQ(SdfComments(design, 65), "");

        for (const char* run : {"LatForceOpp", "LatForcePar"}) {
            SCOPED_TRACE(run);
            Open(model);
            Apply(run);
            ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
            for (int c = 1; c <= LoadCases.Count(); ++c) {
                SCOPED_TRACE(LoadCases[c]);
                for (const int n : {65, 73}) {
                    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Sdf(c, n, slot), 0) << "SDF " << n;
                    EXPECT_EQ(SdfComments(c, n), "Not defined") << "SDF " << n;
                }
            }
        }

        Open(model);
        Apply("Custom");
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        ASSERT_EQ(LoadCases.Count(), 3);
        EXPECT_GT(std::fabs(Sdf(2, 1, 2)), 1);  // the wheels travel
        EXPECT_NEAR(Sdf(2, 65, 2), ride65, 0.02);
        EXPECT_NEAR(Sdf(2, 73, 2), ride73, 0.02);
        EXPECT_EQ(SdfComments(2, 65), "");
    }
}

TEST_F(ExampleSdfTest, ALeverRatioDefinedOnOneSideOnlyIsThatSidesAverage) {
    // The double wishbone's parallel lateral force: the left wheel travels a little between the
    // neighbouring cases, the right one does not; the average is the left side's ratio and the
    // comment names the right side.
    Open(ExampleModels::kFrontDoubleWishbone);
    Apply("LatForcePar");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    const int c = CaseNamed("Y -2,100.00 N");
    ASSERT_GE(c, 1);
    for (const int n : {65, 73}) {
        SCOPED_TRACE(n);
        ASSERT_GT(Sdf(c, n, 1), 0);
        EXPECT_EQ(Sdf(c, n, 3), 0);
        EXPECT_EQ(Sdf(c, n, 2), Sdf(c, n, 1));
        EXPECT_EQ(SdfComments(c, n), "Right: not defined");
    }
}

TEST_F(ExampleSdfTest, WithoutASpringPairTheSpringTravelAndRatioAreNotDefined) {
    // The leaf-sprung axle has no "SPRING TOP" and "SPRING BOTTOM": no spring travel to form.
    Open(ExampleModels::kRearLeafSpringAxle);
    Apply("Ride");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        SCOPED_TRACE(LoadCases[c]);
        for (const int n : {72, 73}) {
            for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Sdf(c, n, slot), 0) << "SDF " << n;
            EXPECT_EQ(SdfComments(c, n), "Not defined") << "SDF " << n;
        }
        EXPECT_NE(Sdf(c, 64, 2), 0);  // its dampers are there
    }
}

TEST_F(ExampleSdfTest, LeafAxleHasNoFrontViewSwingArm) {
    // Both wheels travel together on the rigid axle: it does not tilt, and the front-view arm is
    // not defined in any case of the ride run.
    Open(ExampleModels::kRearLeafSpringAxle);
    Apply("Ride");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        SCOPED_TRACE(LoadCases[c]);
        for (const int n : {30, 31, 32}) {
            for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Sdf(c, n, slot), 0) << "SDF " << n;
            EXPECT_EQ(SdfComments(c, n), "Not defined") << "SDF " << n;
        }
    }
}

TEST_F(ExampleSdfTest, OneCaseRunSolves) {
    // The load-case dialog's default of one step: the case solves with its compliance, and the
    // factors formed over neighbouring cases are not defined.
    Open(ExampleModels::kRearSolidAxle);
    Apply("Custom", nullptr, nullptr, "1");
    ASSERT_EQ(LoadCases.Count(), 1);
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_GT(Sdf(1, 39, 2), 1);   // wheel rate
    EXPECT_GT(Sdf(1, 42, 2), 1e4);  // roll rate
    EXPECT_NE(Sdf(1, 85, 2), 0);    // the custom force
    for (const int n : {65, 73}) {
        EXPECT_EQ(Sdf(1, n, 2), 0);
        EXPECT_EQ(SdfComments(1, n), "Not defined");
    }
}

TEST_F(ExampleSdfTest, TurnDiameterIsNotDefinedStraightAhead) {
    Open(ExampleModels::kFrontDoubleWishbone);
    Apply("Ride");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        SCOPED_TRACE(LoadCases[c]);
        for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(Sdf(c, 11, slot), 0);
        EXPECT_EQ(SdfComments(c, 11), "Not defined");
    }

    Open(ExampleModels::kFrontDoubleWishbone);
    Apply("Steering");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    const int centre = CaseNamed("Y 0.00 mm");
    ASSERT_GE(centre, 1);
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        SCOPED_TRACE(LoadCases[c]);
        if (c == centre) {
            EXPECT_EQ(Sdf(c, 11, 2), 0);
            EXPECT_EQ(SdfComments(c, 11), "Not defined");
        } else {
            // Steered 25 mm of rack or more: a car's turning circle, some metres to some tens.
            EXPECT_GT(Sdf(c, 11, 2), 5000);
            EXPECT_LT(Sdf(c, 11, 2), 100000);
            EXPECT_EQ(SdfComments(c, 11), "");
        }
    }
}

class DoubleWishboneSdfTest : public ExampleSdfTest {
protected:
    void SetUp() override {
        ExampleSdfTest::SetUp();
        Open(ExampleModels::kFrontDoubleWishbone);
    }
    // The links made rigid and the spring without preload at the design position: the arms'
    // bushings and the rack ten thousand times stiffer with no torsional rate, the damper
    // without a rate, the spring's free length its design length and acting both ways (a
    // compression-only spring at its free length would have half its rate in the central
    // differences of the compliance). The wheels then move on the linkage's own paths and only
    // the spring resists the travel.
    void MakeLinksRigid() {
        for (ComponentRecord& comp : Components) {
            if (comp.ComponentType == kCompBushing) {
                for (int j : {1, 2, 3}) comp.Param(j) *= 1e4;
                for (int j : {4, 5, 6}) comp.Param(j) = 0;
            } else if (comp.ComponentType == kCompRack) {
                for (int j = 2; j <= 5; ++j) comp.Param(j) *= 1e4;
            }
        }
        const int spring = modMCS::FindAssembly(std::string("RIDE SPRING"));
        ComponentRecord& coil = Components[modMCS::FindComponent(int(Assemblies[spring].Component))];
        coil.Param(6) = 0;
        coil.Param(1) = modMath::PointDistance(Module1::FindPnt(Assemblies[spring].Position),
                                               Module1::FindPnt(Assemblies[spring].Connection));
        Components[modMCS::FindComponent(std::string("Front Damper"))].Param(2) = 0;
        springRate = coil.Param(2);
    }
    // Ride cases at -2, -1, 0, 1 and 2 from the design height.
    void RideInMillimetreSteps() {
        Apply("Ride", "2", "2", "2");
        ASSERT_EQ(LoadCases.Count(), 5);
    }
    // The key points of side s (1 the wheel of key-point slot 1, 2 that of slot 3) in case c.
    static Wheel WheelOf(int c, int side) {
        const int o = side == 1 ? 0 : 2;
        return {At(c, VehicleKeyPoints[o]), At(c, VehicleKeyPoints[o + 1]), At(c, VehicleKeyPoints[4 + o]),
                At(c, VehicleKeyPoints[5 + o])};
    }
    // The same at the design position, which the point table holds again after the run.
    static Wheel DesignWheel(int side) {
        const int o = side == 1 ? 0 : 2;
        auto at = [](int number) {
            const PointRecord& p = Points[modPoints::FindPointIndex(number)];
            Vec v{0, 0, 0};
            for (int r = 1; r <= 3; ++r)
                for (int j = 1; j <= 3; ++j) v[r - 1] += AxisMatrix(r, j) * p.Coord(j);
            return v;
        };
        return {at(VehicleKeyPoints[o]), at(VehicleKeyPoints[o + 1]), at(VehicleKeyPoints[4 + o]),
                at(VehicleKeyPoints[5 + o])};
    }
    // Outboard sense of a wheel: the sign of its centre's lateral coordinate.
    static double Outboard(const Wheel& w) { return w.centre[0] > 0 ? 1 : -1; }
    // The spin axis pointing outboard.
    static Vec Axle(const Wheel& w) {
        const Vec a = Sub(w.centre, w.spindle);
        return a[0] * Outboard(w) > 0 ? a : Scale(a, -1);
    }
    // Camber with the top outboard positive, toe-in positive (fore-aft points rearward), the
    // kingpin's inboard lean, its rearward lean, and the heading of the spin axis, in degrees.
    static double Camber(const Wheel& w) { const Vec n = Axle(w); return kDeg * std::atan(-n[2] / std::fabs(n[0])); }
    static double Toe(const Wheel& w) { const Vec n = Axle(w); return kDeg * std::atan(-n[1] / std::fabs(n[0])); }
    static double Steer(const Wheel& w) { const Vec n = Axle(w); return kDeg * std::atan(n[1] / n[0]); }
    static double Inclination(const Wheel& w) {
        const Vec k = Sub(w.upper, w.lower);
        return kDeg * std::atan(-Outboard(w) * k[0] / k[2]);
    }
    static double Caster(const Wheel& w) {
        const Vec k = Sub(w.upper, w.lower);
        return kDeg * std::atan(k[1] / k[2]);
    }
    // The lateral position of the bottom of the wheel: R sin(camber) inboard of its centre.
    static double PatchLateral(const Wheel& w, double R) {
        return w.centre[0] - Outboard(w) * R * std::sin(Camber(w) / kDeg);
    }

    static constexpr double kDeg = 57.29578;
    double springRate = 0;
};

TEST_F(DoubleWishboneSdfTest, PositionFactorsAgreeWithTheSolvedKeyPoints) {
    // Large travel, where small-angle shortcuts would show: -60 to 60 in steps of 20.
    Apply("Ride", "60", "60", "3");
    ASSERT_EQ(LoadCases.Count(), 7);
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    const double R = std::fabs(VehicleValues[3]);
    const double designGround = PatchLateral(DesignWheel(1), R) - PatchLateral(DesignWheel(2), R);
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        SCOPED_TRACE(LoadCases[c]);
        for (int side = 1; side <= 2; ++side) {
            const int slot = side == 1 ? 1 : 3;
            const Wheel w = WheelOf(c, side);
            EXPECT_NEAR(Sdf(c, 6, slot), Camber(w), 1e-6) << side;
            EXPECT_NEAR(Sdf(c, 7, slot), Toe(w), 1e-6) << side;
            EXPECT_NEAR(Sdf(c, 4, slot), Steer(w), 1e-6) << side;
            EXPECT_NEAR(Sdf(c, 8, slot), Inclination(w), 1e-6) << side;
            const Expected e = Construct(w, R);
            EXPECT_NEAR(Sdf(c, 5, slot), e.caster, 1e-6) << side;
            EXPECT_NEAR(Sdf(c, 5, slot), Caster(w), 1e-6) << side;
            EXPECT_NEAR(Sdf(c, 9, slot), e.scrub, 1e-6) << side;
            EXPECT_NEAR(Sdf(c, 59, slot), side == 1 ? e.trail : -e.trail, 1e-6) << side;
            EXPECT_NEAR(Sdf(c, 1, slot), w.centre[2] - DesignWheel(side).centre[2], 1e-9) << side;
        }
        const double ground = PatchLateral(WheelOf(c, 1), R) - PatchLateral(WheelOf(c, 2), R);
        EXPECT_NEAR(Sdf(c, 13, 2), ground - designGround, 1e-6);
        EXPECT_NEAR(Sdf(c, 3, 2), 0, 1e-6);  // both wheels at one height: no axle roll
    }
    // The design geometry the example was built for (case 4 is the design height).
    EXPECT_NEAR(Sdf(4, 1, 1), 0, 1e-4);
    EXPECT_NEAR(Sdf(4, 6, 1), -0.5, 0.05);
    EXPECT_NEAR(Sdf(4, 5, 1), 4, 1);
    EXPECT_NEAR(Sdf(4, 8, 1), 10, 1.5);
}

TEST_F(DoubleWishboneSdfTest, RatesAgreeWithNeighbouringCases) {
    MakeLinksRigid();
    RideInMillimetreSteps();
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    // Central differences over cases 2 and 4 (1 mm below and above), at case 3.
    auto rate = [](int n, int slot) { return (Sdf(4, n, slot) - Sdf(2, n, slot)) / (Sdf(4, 1, slot) - Sdf(2, 1, slot)); };
    const double tol = 2e-4;
    for (int slot : {1, 3}) {
        SCOPED_TRACE(slot);
        EXPECT_NEAR(Sdf(3, 34, slot), rate(5, slot), tol);  // caster rate
    }
    // Camber rate: the left wheel's gain, and as an average the mean gain of both.
    EXPECT_NEAR(Sdf(3, 35, 1), rate(6, 1), tol);
    EXPECT_NEAR(Sdf(3, 35, 2), (rate(6, 1) + rate(6, 3)) / 2, tol);
    // Toe rate: the wheels' turn per travel, toe-out counting positive at the front (rear
    // axles change the sign, so that a positive rate reads as understeer at either end).
    EXPECT_NEAR(Sdf(3, 36, 1), -rate(7, 1), tol);
    EXPECT_NEAR(Sdf(3, 36, 3), rate(7, 3), tol);
    EXPECT_NEAR(Sdf(3, 36, 2), -(rate(7, 1) + rate(7, 3)) / 2, tol);
    EXPECT_NE(Sdf(3, 36, 2), 0);
    EXPECT_NE(Sdf(3, 35, 2), 0);
}

TEST_F(DoubleWishboneSdfTest, WheelRateIsTheSpringRateThroughTheMotionRatio) {
    MakeLinksRigid();
    RideInMillimetreSteps();
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    const int spring = modMCS::FindAssembly(std::string("RIDE SPRING"));
    auto length = [&](int c) {
        const Vec a = At(c, Assemblies[spring].Position), b = At(c, Assemblies[spring].Connection);
        return std::sqrt(Dot(Sub(a, b), Sub(a, b)));
    };
    const double ratio = (length(2) - length(4)) / (Sdf(4, 1, 3) - Sdf(2, 1, 3));  // spring per wheel travel
    EXPECT_NEAR(Sdf(3, 39, 3), springRate * ratio * ratio, 1e-3 * springRate * ratio * ratio);
    // The back-filled spring lever ratio is the wheel travel per spring travel.
    EXPECT_NEAR(Sdf(3, 73, 3), 1 / ratio, 1e-6);
    EXPECT_NEAR(Sdf(3, 73, 1), 1 / ratio, 1e-6);
    EXPECT_EQ(Sdf(1, 73, 3), 0);
    EXPECT_EQ(Sdf(5, 73, 3), 0);
    // The ride rate: the wheel rate in series with the tire.
    const double k = std::fabs(VehicleValues[4]), w = Sdf(3, 39, 3);
    EXPECT_NEAR(Sdf(3, 40, 3), k * w / (k + w), 1e-9);
}

TEST_F(DoubleWishboneSdfTest, RollCentreIsWhereThePatchPathNormalsMeet) {
    MakeLinksRigid();
    VehicleValues[4] = -1e7;  // a rigid tire: the roll centre of the linkage alone
    RideInMillimetreSteps();
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    // The contact patch points sit on the knuckles; their paths over cases 2 to 4, in the front
    // view, and the normals to them through the patches at case 3.
    const int patch[2] = {modPoints::FindPointNumber("TIRE CONTACT PATCH(SYM)", "-9999"),
                          modPoints::FindPointNumber("TIRE CONTACT PATCH", "-9999")};
    ASSERT_EQ(modPoints::PointNameByNumber(VehicleKeyPoints[1]), "WHEEL CENTER(SYM)");
    double y[2], z[2], dy[2], dz[2];
    for (int s = 0; s < 2; ++s) {
        const Vec a = At(2, patch[s]), b = At(4, patch[s]), m = At(3, patch[s]);
        y[s] = m[0];
        z[s] = m[2];
        dy[s] = b[0] - a[0];
        dz[s] = b[2] - a[2];
    }
    // Point on normal s: (y + t dz, z - t dy); solve for the crossing.
    const double det = dz[0] * (-dy[1]) - dz[1] * (-dy[0]);
    const double t = ((y[1] - y[0]) * (-dy[1]) - dz[1] * (z[1] - z[0])) / det;
    const double cy = y[0] + t * dz[0], cz = z[0] - t * dy[0];
    const double midY = (y[0] + y[1]) / 2, midZ = (z[0] + z[1]) / 2;
    EXPECT_NEAR(Sdf(3, 61, 2), cy - midY, 0.05);
    EXPECT_NEAR(Sdf(3, 62, 2), cz - midZ, 0.05);
    // The roll-centre height spaces the patches by the track at the ground, not by the centres'.
    EXPECT_NEAR(Sdf(3, 47, 2), cz - midZ, 0.005 * (cz - midZ));
    EXPECT_NEAR(Sdf(3, 62, 2), 100, 40);  // the roll centre the example was built for
}

}  // namespace
