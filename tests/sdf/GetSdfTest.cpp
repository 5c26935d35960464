// The evaluation of one case (Module2::GETSDF): key points, track, force levers, the values it
// writes itself, and the working state of one run against the next.
#include <cmath>

#include "app/modMCSLookups.h"
#include "tests/sdf/SdfFixture.h"

namespace {

class GetSdfTest : public SdfTest {
protected:
    void SetUp() override {
        SdfTest::SetUp();
        BuildCornerPair();
        SizeResultTables(3);
    }
    // The run's start and the first case, as the run and the case driver do them.
    static void EvaluateFirstCase() {
        modNewSdfs::CalculateInitialValues();
        CurrentLoadCase = 1;
        Module2::GETSDF();
    }
};

TEST_F(GetSdfTest, MirrorSymmetricCornerEvaluatesCleanly) {
    EvaluateFirstCase();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ExpectAllFinite();
    // Both sides agree where the mirror says they must.
    for (int n : {5, 6, 7, 8, 9, 14, 20, 21, 22, 28, 32, 39, 40, 41, 59, 67}) EXPECT_NEAR(S(1, n), S(2, n), 1e-9) << n;
    EXPECT_NEAR(A(61), 0, 1e-9);           // the roll centre on the centre line
    EXPECT_NEAR(A(3), 0, 1e-12);           // no axle roll
    EXPECT_EQ(DesignTrackWidth, 1500.0f);  // lateral axis towards the left wheel
    // The C.G. height and axle weights are back; slot 9 holds the track at the ground.
    EXPECT_EQ(VehicleValues[1], 550);
    EXPECT_EQ(VehicleValues[7], 8400);
    EXPECT_EQ(VehicleValues[8], 6300);
    EXPECT_NEAR(VehicleValues[9], 1500, 1e-3);
    // The axle SDFs show their value on both sides.
    for (int e = AxleSdfNumbers.Lower(); e <= AxleSdfNumbers.Upper(); ++e) {
        const int n = AxleSdfNumbers[e];
        EXPECT_EQ(S(1, n), A(n)) << n;
        EXPECT_EQ(S(2, n), A(n)) << n;
    }
}

TEST_F(GetSdfTest, ForceLeversFromTheRadiusTheEndAndTheHubReduction) {
    struct Case {
        int end;
        float radius, hub;
        double drive, diveSquat, antiLift, brake;
        double axleRatio;  // the ratio the evaluation works with
    };
    const Case cases[] = {
        {1, 300, 0, 0, 300, 0, 300, 0},          // front, no live axle
        {2, 300, 0, 300, 300, 300, 300, 3.73},   // rear drive
        {1, -300, 0, 300, 300, 300, 300, 3.73},  // solid front axle
        {2, -300, 0, 0, 0, 300, 300, 0},
        {1, 300, 4, 225, 225, 225, 225, 0},
        {2, 300, -4, 375, 375, 375, 375, 3.73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.end) + " " + std::to_string(c.radius) + " " + std::to_string(c.hub));
        SuspensionEnd = static_cast<int16_t>(c.end);
        VehicleValues[3] = c.radius;
        VehicleValues[11] = c.hub;
        VehicleValues[6] = 3.73f;
        Module2::SdfKeyPointsAndLevers();
        EXPECT_EQ(TireLoadedRadius, 300);
        EXPECT_NEAR(DriveForceLever, c.drive, 1e-9);
        EXPECT_NEAR(DiveSquatLever, c.diveSquat, 1e-9);
        EXPECT_NEAR(AntiLiftLever, c.antiLift, 1e-9);
        EXPECT_NEAR(BrakeForceLever, c.brake, 1e-9);
        EXPECT_NEAR(EffectiveAxleRatio, c.axleRatio, 1e-6);
        // The model's own axle ratio is never changed, so the next save keeps it.
        EXPECT_EQ(VehicleValues[6], 3.73f);
    }
}

TEST_F(GetSdfTest, AxleRatioOfTheModelSurvivesAFrontEvaluation) {
    VehicleValues[3] = 300;  // a positive radius at the front: no live axle here
    EvaluateFirstCase();
    EXPECT_EQ(VehicleValues[6], 3.73f);
    // The windup term is left out as for a model without an axle ratio.
    const double windupWith0 = S(1, 51);
    VehicleValues[6] = 0;
    SetMirroredCompliance();
    EvaluateFirstCase();
    EXPECT_NEAR(S(1, 51), windupWith0, 1e-12);
}

TEST_F(GetSdfTest, TrackWidthSigns) {
    // The lateral axis along +Y: the left wheel (at -Y) now has a negative lateral coordinate.
    AxisMatrix(1, 2) = 1;
    EvaluateFirstCase();
    EXPECT_EQ(DesignTrackWidth, -1500.0f);
    EXPECT_GT(VehicleValues[9], 1400);
}

TEST_F(GetSdfTest, WheelVerticalLoadIsTakenAtEachWheelCentre) {
    const int left = modPoints::FindPointIndex(102), right = modPoints::FindPointIndex(4102);
    // A wheel-travel case: the vertical loads at the wheel centres, whichever comes first (the
    // steering run names the right wheel first), and only the vertical ones.
    SizeCaseLoads(3);
    auto load = [](int l, int point, int axis, double force) {
        CaseLoads.Map[l][1] = 1;
        CaseLoads.Map[l][2] = static_cast<int16_t>(point);
        CaseLoads.Map[l][3] = static_cast<int16_t>(axis);
        CaseLoads.Forces[l] = force;
    };
    load(1, right, 3, 3823.7);
    load(2, left, 3, 3628.1);
    load(3, left, 1, 500);  // along the lateral model axis: no wheel load
    for (const char* run : {"Ride", "Steering", "UserDefined", "LatForcePar"}) {
        SCOPED_TRACE(run);
        CurrentRunType = run;
        SetMirroredCompliance();
        EvaluateFirstCase();
        EXPECT_EQ(S(1, 38), 3628.1);
        EXPECT_EQ(S(2, 38), 3823.7);
        EXPECT_NEAR(A(38), (3628.1 + 3823.7) / 2, 1e-9);
    }

    // A case that holds the contact patches: the force in the wheel constraint under each wheel,
    // told by where it is, not by its name.
    SizeCaseLoads(2);
    CurrentRunType = "LatForcePar";
    const int patch = AddPoint(105, "TIRE CONTACT PATCH", 750, 0, 0);
    const int patchSym = AddPoint(4105, "TIRE CONTACT PATCH(SYM)", -750, 0, 0);
    for (int p : {patchSym, patch}) {
        AssemblyRecord a;
        a.Name = p == patch ? "WHEEL CONSTRAINT(SYM)" : "WHEEL CONSTRAINT";  // the right one unmarked
        a.Position = Points[p].PointNumber;
        Assemblies.Append(a);
    }
    SizeSolverRunArrays(0, Assemblies.Count());
    AssemblyForcesGlobal[1][3] = -500;  // under the right wheel
    AssemblyForcesGlobal[2][1] = 300;   // under the left wheel
    AssemblyForcesGlobal[2][2] = 400;
    AssemblyForcesGlobal[2][3] = 1200;
    SetMirroredCompliance();
    Module2::GETSDF();
    EXPECT_NEAR(S(1, 38), 1300, 1e-9);
    EXPECT_NEAR(S(2, 38), 500, 1e-9);
    EXPECT_NEAR(A(38), 900, 1e-9);

    Assemblies.Delete(1);  // one constraint only: the other wheel has none
    AssemblyForcesGlobal[1] = AssemblyForcesGlobal[2];
    SetMirroredCompliance();
    Module2::GETSDF();
    EXPECT_NEAR(S(1, 38), 1300, 1e-9);
    EXPECT_EQ(S(2, 38), 0);
    EXPECT_NEAR(A(38), 650, 1e-9);

    Assemblies.Reset();  // no wheel constraint and no wheel-centre load
    SetMirroredCompliance();
    Module2::GETSDF();
    EXPECT_EQ(S(1, 38), 0);
    EXPECT_EQ(S(2, 38), 0);
    EXPECT_EQ(A(38), 0);
}

TEST_F(GetSdfTest, ContactPatchLoadsAreTakenAtEachWheelsOwnPatch) {
    // The model names the left side here: "TIRE CONTACT PATCH" lies under the left wheel, its
    // twin under the right one. A force run states the named patch first.
    const int left = AddPoint(105, "TIRE CONTACT PATCH", 750, 0, 0);
    const int right = AddPoint(4105, "TIRE CONTACT PATCH(SYM)", -750, 0, 0);
    struct Run {
        const char* type;
        int sdf;
        double named, twin;  // the loads at the named patch and at its twin
    };
    // The parallel runs' pairs differ here too, so that the sides can be told apart.
    const Run runs[] = {
        {"AlignTorquePar", 78, 40000, 30000}, {"AlignTorqueOpp", 78, 40000, -40000},
        {"LatForcePar", 80, 900, 600},        {"LatForceOpp", 80, 900, -900},
        {"Longitudinal", 82, -1500, -1000},
    };
    for (const Run& r : runs) {
        for (bool namedFirst : {true, false}) {
            SCOPED_TRACE(std::string(r.type) + (namedFirst ? ", named patch first" : ", twin first"));
            SizeCaseLoads(2);
            auto load = [](int l, int point, double force) {
                CaseLoads.Map[l][2] = static_cast<int16_t>(point);
                CaseLoads.Map[l][3] = 2;
                CaseLoads.Forces[l] = force;
            };
            load(namedFirst ? 1 : 2, left, r.named);
            load(namedFirst ? 2 : 1, right, r.twin);
            CurrentRunType = r.type;
            SetMirroredCompliance();
            EvaluateFirstCase();
            for (int n : {78, 80, 82}) {
                const bool mine = n == r.sdf;
                EXPECT_EQ(S(1, n), mine ? r.named : 0) << n;
                EXPECT_EQ(S(2, n), mine ? r.twin : 0) << n;
                EXPECT_EQ(A(n), mine ? (r.named + r.twin) / 2 : 0) << n;
            }
        }
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(GetSdfTest, FactorThatFailsInALaterCaseIsZeroThereAndNamedOnce) {
    EvaluateFirstCase();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_NE(S(1, 56), 0);
    ASSERT_NE(S(1, 60), 0);

    // Case 2 without a C.G. height: anti-dive and anti-lift divide by it.
    CurrentLoadCase = 2;
    VehicleValues[1] = 0;
    SetMirroredCompliance();
    Module2::GETSDF();
    for (int n : {56, 60}) {
        EXPECT_EQ(S(1, n), 0) << n;
        EXPECT_EQ(S(2, n), 0) << n;
        EXPECT_EQ(A(n), 0) << n;
    }
    EXPECT_NE(S(1, 39), 0) << "the factors that do not fail are there";
    EXPECT_TRUE(prompt.Saw("Division by zero: Anti-Dive/Squat (SDF 56) is 0 where this fails\r\nin Kinevra.Module2.WTIRES"))
        << prompt.All();
    EXPECT_TRUE(prompt.Saw("Division by zero: Anti Lift (SDF 60) is 0 where this fails")) << prompt.All();
    const size_t told = prompt.messages.size();

    // Case 3 fails the same way: no new message, again 0.
    CurrentLoadCase = 3;
    SetMirroredCompliance();
    Module2::GETSDF();
    EXPECT_EQ(prompt.messages.size(), told) << prompt.All();
    EXPECT_EQ(S(1, 56), 0);
}

TEST_F(GetSdfTest, RackDisplacementIsTheComponentInput) {
    ComponentInputValue = 12.5f;
    EvaluateFirstCase();
    EXPECT_EQ(A(10), 12.5);
    EXPECT_EQ(S(1, 10), 12.5);
    EXPECT_EQ(S(2, 10), 12.5);
    ComponentInputValue = 0;
    SetMirroredCompliance();
    Module2::GETSDF();
    EXPECT_EQ(A(10), 0);
}

TEST_F(GetSdfTest, RearHasNoKingpinGroundGeometry) {
    SuspensionEnd = 2;
    SdfComments(1, 59) = "";
    EvaluateFirstCase();
    for (int n : {5, 9, 59}) {
        EXPECT_EQ(S(1, n), 0) << n;
        EXPECT_EQ(S(2, n), 0) << n;
        EXPECT_EQ(A(n), 0) << n;
    }
    EXPECT_EQ(SdfComments(1, 59), "");
    ExpectAllFinite();
}

TEST_F(GetSdfTest, MissingKeyPointIsReportedAndTheRowKept) {
    modNewSdfs::CalculateInitialValues();
    VehicleKeyPoints[2] = 999;  // the right spindle reference is no point
    VehicleKeyPointCoords(1, 3) = -850;
    Module2::GETSDF();
    EXPECT_TRUE(prompt.Saw("Subscript out of range\r\nin Kinevra.Module2.GETSDF at line ")) << prompt.All();
    EXPECT_EQ(VehicleKeyPointCoords(1, 3), -850);
    EXPECT_EQ(KeyPointIndexes[2], 0);
}

TEST_F(GetSdfTest, NextRunStartsFromEmptyWorkingArrays) {
    // A front run with a steering angle leaves Ackermann, the kingpin offsets and the virtual
    // kingpin rows behind ...
    Points[modPoints::FindPointIndex(101)].X = -6;  // left spindle reference turned
    EvaluateFirstCase();
    ASSERT_NE(A(12), 0);
    ASSERT_NE(S(1, 67), 0);
    ASSERT_NE(S(1, 68), 0);

    // ... a rear run of another model, without ball joints, shows none of them.
    SuspensionEnd = 2;
    for (int s = 4; s <= 7; ++s) VehicleKeyPoints[s] = 0;
    SetMirroredCompliance();
    EvaluateFirstCase();
    for (int n : {12, 55, 67, 68}) {
        EXPECT_EQ(S(1, n), 0) << n;
        EXPECT_EQ(S(2, n), 0) << n;
        EXPECT_EQ(A(n), 0) << n;
    }
    for (int r = 5; r <= 8; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(VehicleKeyPointCoords(c, r), 0) << r;
}

}  // namespace
