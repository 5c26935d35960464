// The additional design factors (SDFs 63 to 84) and their design reference values: travel of
// the bump stop, damper and spring, the motion ratios from neighbouring cases, the reference
// point, wheel-centre displacements, contact-patch and element loads, and the mirror twins they
// are measured on.
#include <cmath>

#include "tests/sdf/SdfFixture.h"

namespace {

using modNewSdfs::SdfInitialValues;

class NewSdfsTest : public SdfTest {
protected:
    void SetUp() override {
        SdfTest::SetUp();
        SuspensionEnd = 2;  // no kingpin offsets unless a test asks for them
    }
    // The start of a run, then the longitudinal stiffnesses as WTIRES leaves them in each case.
    static void StartRun() {
        modNewSdfs::CalculateInitialValues();
        SdfWorkSides[1][21] = SdfWorkSides[2][21] = SdfWorkAverage[21] = 100;
    }
    static int ModelPoint(int number, const std::string& name, double x, double y, double z) {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(number);
        p.Name = name;
        p.X = x;
        p.Y = y;
        p.Z = z;
        return Points.Append(p);
    }
    // Wheel centres, then the damper points with their twins listed after both of them, so that
    // no twin is the point that follows its named point in the table.
    void BuildDamperModel() {
        wc = ModelPoint(102, "WHEEL CENTER", 0, 750, 300);
        ModelPoint(4102, "WHEEL CENTER(SYM)", 0, -750, 300);
        damperTop = ModelPoint(-101, "DAMPER TOP", 0, 600, 700);
        damperBottom = ModelPoint(201, "DAMPER BOTTOM", 0, 600, 400);
        ModelPoint(-601, "DAMPER TOP(SYM)", 0, -600, 710);
        ModelPoint(4201, "DAMPER BOTTOM(SYM)", 0, -600, 400);
        SpringDamperPoints.WheelCenter = static_cast<int16_t>(wc);
        SpringDamperPoints.DamperTop = static_cast<int16_t>(damperTop);
        SpringDamperPoints.DamperBottom = static_cast<int16_t>(damperBottom);
    }
    // The case driver's copy of the working arrays into the case's SDF values.
    static void FileCase(int k) {
        for (int n = 1; n <= kSdfCount; ++n) {
            SdfValues(k, n, 1) = SdfWorkSides[1][n];
            SdfValues(k, n, 2) = SdfWorkAverage[n];
            SdfValues(k, n, 3) = SdfWorkSides[2][n];
        }
    }
    int wc = 0, damperTop = 0, damperBottom = 0;
};

TEST_F(NewSdfsTest, DesignLengthsAreMeasuredBetweenTheMirrorTwins) {
    BuildDamperModel();
    SdfInitialValues.SpringLength1 = 111;  // from an earlier run
    SdfInitialValues.SpringLength2 = 222;
    SdfInitialValues.ReportedCaseCount = 9;
    modNewSdfs::CalculateInitialValues();
    EXPECT_DOUBLE_EQ(SdfInitialValues.DamperLength2, 300);
    EXPECT_DOUBLE_EQ(SdfInitialValues.DamperLength1, 310);
    EXPECT_EQ(SdfInitialValues.SpringLength1, 111);  // no spring points: kept
    EXPECT_EQ(SdfInitialValues.SpringLength2, 222);
    EXPECT_EQ(SdfInitialValues.ReportedCaseCount, 0);
    EXPECT_EQ(SdfInitialValues.WheelCenterY2, 750);
    EXPECT_EQ(SdfInitialValues.WheelCenterY1, -750);
    EXPECT_EQ(SdfInitialValues.RecessionX1, SdfInitialValues.WheelCenterX1);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(NewSdfsTest, TwinsByNumberOrName) {
    const int a = ModelPoint(101, "A", 0, 1, 0);
    const int b = ModelPoint(102, "B", 0, 2, 0);
    const int aTwin = ModelPoint(4101, "A(SYM)", 0, -1, 0);
    const int lone = ModelPoint(-150, "LONE", 0, 0, 0);
    const int named = ModelPoint(8150, "ODD", 0, 0, 0);  // a number without a mirror rule
    const int namedTwin = ModelPoint(8160, "ODD(SYM)", 0, 0, 0);
    EXPECT_EQ(modNewSdfs::TwinPointIndex(a), aTwin);
    EXPECT_EQ(modNewSdfs::TwinPointIndex(b), 0);  // 4102 is no point
    EXPECT_EQ(modNewSdfs::TwinPointIndex(lone), 0);
    EXPECT_EQ(modNewSdfs::TwinPointIndex(named), namedTwin);
    EXPECT_EQ(modNewSdfs::TwinPointIndex(0), 0);

    for (const char* name : {"Bump Stop", "RIDE SPRING", "Bump Stop(SYM)"}) {
        AssemblyRecord r;
        r.Name = name;
        Assemblies.Append(r);
    }
    EXPECT_EQ(modNewSdfs::TwinAssemblyIndex(1), 3);
    EXPECT_EQ(modNewSdfs::TwinAssemblyIndex(2), -1);
}

TEST_F(NewSdfsTest, RideRunBackFillsTheDamperRatioOfTheCaseBetween) {
    BuildDamperModel();
    SetCases(5);
    StartRun();
    // Case k: the wheels 10 (k - 3) up, the dampers shortened by 0.5 t + 0.001 t^2.
    auto travel = [](int k) { return 10.0 * (k - 3); };
    auto squeeze = [](double t) { return 0.5 * t + 0.001 * t * t; };
    for (int k = 1; k <= 5; ++k) {
        CurrentLoadCase = static_cast<int16_t>(k);
        const double t = travel(k);
        Points[damperBottom].Z = 400 + squeeze(t);
        Points[6].Z = 400 + squeeze(t);  // DAMPER BOTTOM(SYM)
        SdfWorkSides[1][1] = SdfWorkSides[2][1] = t;
        modNewSdfs::GetNewCorbaneSDFs();
        EXPECT_NEAR(S(2, 64), squeeze(t), 1e-9);
        EXPECT_NEAR(S(1, 64), squeeze(t), 1e-9);
        FileCase(k);
    }
    EXPECT_EQ(SdfInitialValues.ReportedCaseCount, 5);
    for (int k = 2; k <= 4; ++k) {
        const double ratio = (travel(k + 1) - travel(k - 1)) / (squeeze(travel(k + 1)) - squeeze(travel(k - 1)));
        for (int slot = 1; slot <= 3; ++slot) EXPECT_NEAR(SdfValues(k, 65, slot), ratio, 1e-9) << k << "/" << slot;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(SdfValues(1, 65, slot), 0);
        EXPECT_EQ(SdfValues(5, 65, slot), 0);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(NewSdfsTest, UnchangedDamperAroundACaseGivesItNoRatio) {
    BuildDamperModel();
    SetCases(3);
    StartRun();
    for (int k = 1; k <= 3; ++k) {
        CurrentLoadCase = static_cast<int16_t>(k);
        Points[damperBottom].Z = k == 2 ? 410 : 400;  // cases 1 and 3 alike
        SdfWorkSides[1][1] = SdfWorkSides[2][1] = k;
        modNewSdfs::GetNewCorbaneSDFs();
        FileCase(k);
    }
    EXPECT_EQ(SdfValues(2, 65, 3), 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(NewSdfsTest, IntermediateStepsDoNotCountAsReportedCases) {
    BuildDamperModel();
    LoadCases.Reset();
    for (const char* name : {" ", "x", "Z 10.00"}) LoadCases.Append(name);
    SizeResultTables(3);
    StartRun();
    for (int k = 1; k <= 3; ++k) {
        CurrentLoadCase = static_cast<int16_t>(k);
        modNewSdfs::GetNewCorbaneSDFs();
    }
    EXPECT_EQ(SdfInitialValues.ReportedCaseCount, 1);
}

TEST_F(NewSdfsTest, SteeringRunGivesTheHandwheelAngleAndItsRatio) {
    BuildDamperModel();
    SetCases(3);
    CurrentRunType = "Steering";
    CFactor = 48;
    StartRun();
    const double rack[] = {-10, 0, 12};
    const double steer[] = {-4, 0, 5};
    for (int k = 1; k <= 3; ++k) {
        CurrentLoadCase = static_cast<int16_t>(k);
        ComponentInputValue = static_cast<float>(rack[k - 1]);
        SdfWorkSides[1][4] = steer[k - 1];
        SdfWorkSides[2][4] = steer[k - 1] * 0.9;
        modNewSdfs::GetNewCorbaneSDFs();
        EXPECT_NEAR(A(66), 360 * rack[k - 1] / 48, 1e-9);
        EXPECT_EQ(S(1, 66), A(66));
        EXPECT_EQ(S(2, 66), A(66));
        EXPECT_EQ(A(74), 0);
        FileCase(k);
    }
    const double dHandwheel = 360 * (12 - -10) / 48.0;
    EXPECT_NEAR(SdfValues(2, 74, 1), dHandwheel / 9, 1e-9);
    EXPECT_NEAR(SdfValues(2, 74, 3), dHandwheel / 8.1, 1e-9);
    EXPECT_NEAR(SdfValues(2, 74, 2), (dHandwheel / 9 + dHandwheel / 8.1) / 2, 1e-9);

    // No rack travel per handwheel turn: no handwheel angle, and no message.
    CFactor = 0;
    modNewSdfs::GetNewCorbaneSDFs();
    EXPECT_EQ(A(66), 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    CurrentRunType = "Ride";
    modNewSdfs::GetNewCorbaneSDFs();
    for (int n : {66, 74}) {
        EXPECT_EQ(A(n), 0);
        EXPECT_EQ(S(1, n), 0);
        EXPECT_EQ(S(2, n), 0);
    }
}

TEST_F(NewSdfsTest, BumpStopTravelAndLoad) {
    BuildDamperModel();
    ModelPoint(-102, "BUMP STOP", 0, 650, 500);
    const int pad = ModelPoint(202, "BUMP STOP PAD", 0, 650, 470);
    ModelPoint(-602, "BUMP STOP(SYM)", 0, -650, 500);
    const int padTwin = ModelPoint(4202, "BUMP STOP PAD(SYM)", 0, -650, 450);
    ComponentRecord c;
    c.Name = "Bump Stop";
    c.Param(1) = 40;
    Components.Append(c);
    auto assembly = [](const std::string& name, int position, int connection) {
        AssemblyRecord a;
        a.Name = name;
        a.Position = static_cast<int16_t>(position);
        a.Connection = static_cast<int16_t>(connection);
        Assemblies.Append(a);
    };
    assembly("Bump Stop", -102, 202);
    assembly("RIDE SPRING", -101, 201);
    assembly("Bump Stop(SYM)", -602, 4202);
    SizeSolverRunArrays(0, Assemblies.Count());
    AssemblyForcesGlobal[1][3] = 500;
    AssemblyForcesGlobal[3][2] = 30;
    AssemblyForcesGlobal[3][3] = 40;
    AssemblyForcesGlobal[2][1] = -900;
    StartRun();

    // Named pair 30 apart, twin pair 50 apart: the twin side is open by 10.
    modNewSdfs::GetNewCorbaneSDFs();
    EXPECT_NEAR(S(2, 63), 10, 1e-9);
    EXPECT_NEAR(S(1, 63), -10, 1e-9);
    EXPECT_NEAR(A(63), 0, 1e-9);
    EXPECT_NEAR(S(1, 79), 50, 1e-9);  // the twin assembly's force
    EXPECT_NEAR(S(2, 79), 500, 1e-9);
    EXPECT_EQ(S(1, 84), 0);  // the ride spring has no twin: side 1 is reported, not guessed
    EXPECT_NEAR(S(2, 84), 900, 1e-9);
    EXPECT_NEAR(A(84), 450, 1e-9);
    EXPECT_TRUE(prompt.Saw("RIDE SPRING has no mirror twin")) << prompt.All();

    // Exactly closed to its free gap: 0 on both sides.
    Points[pad].Z = 460;
    Points[padTwin].Z = 460;
    modNewSdfs::GetNewCorbaneSDFs();
    EXPECT_EQ(S(1, 63), 0);
    EXPECT_EQ(S(2, 63), 0);

    // Without the bump stop assembly: no load, and the travel as the arrays hold it.
    Assemblies.Delete(3);
    Assemblies.Delete(1);
    SdfWorkSides[1][63] = 7;
    modNewSdfs::GetNewCorbaneSDFs();
    EXPECT_EQ(S(1, 63), 7);
    EXPECT_EQ(S(1, 79), 0);
    EXPECT_EQ(S(2, 79), 0);
    EXPECT_EQ(A(79), 0);
}

TEST_F(NewSdfsTest, WheelCentreDisplacementsReferencePointAndLoadsAtThePatch) {
    BuildDamperModel();
    const int ref = ModelPoint(-110, "REFERENCE POINT", 100, 200, 300);
    const int refTwin = ModelPoint(-610, "REFERENCE POINT(SYM)", 100, -200, 300);
    SpringDamperPoints.ReferencePoint = static_cast<int16_t>(ref);
    StartRun();
    Points[wc].X += 3;
    Points[wc].Y -= 2;
    Points[wc + 1].X += 4;
    Points[wc + 1].Y += 1;
    Points[refTwin].Z = 310;
    // The force runs' statements: the named patch (under the right wheel here), then its twin.
    const int patch = ModelPoint(105, "TIRE CONTACT PATCH", 0, 750, 0);
    const int patchTwin = ModelPoint(4105, "TIRE CONTACT PATCH(SYM)", 0, -750, 0);
    KeyPointIndexes[1] = static_cast<int16_t>(wc + 1);
    KeyPointIndexes[3] = static_cast<int16_t>(wc);
    CaseLoads.Map[1][2] = static_cast<int16_t>(patch);
    CaseLoads.Map[2][2] = static_cast<int16_t>(patchTwin);
    CaseLoads.Forces[1] = 111;
    CaseLoads.Forces[2] = 222;
    SdfWorkSides[1][21] = 100;
    SdfWorkSides[2][21] = 300;
    SdfWorkAverage[21] = 200;

    struct Run {
        const char* type;
        int sdf;
    };
    const Run runs[] = {{"AlignTorquePar", 78}, {"AlignTorqueOpp", 78}, {"LatForcePar", 80},
                        {"LatForceOpp", 80},    {"Longitudinal", 82}};
    for (const Run& r : runs) {
        CurrentRunType = r.type;
        SdfInitialValues.ReportedCaseCount = 0;  // case 1 again: no neighbours to back-fill
        modNewSdfs::GetNewCorbaneSDFs();
        for (int n : {78, 80, 82}) {
            const bool mine = n == r.sdf;
            EXPECT_EQ(S(1, n), mine ? 222 : 0) << r.type << " " << n;
            EXPECT_EQ(S(2, n), mine ? 111 : 0) << r.type << " " << n;
            EXPECT_EQ(A(n), mine ? 166.5 : 0) << r.type << " " << n;
        }
    }
    EXPECT_EQ(S(2, 75), -2);
    EXPECT_EQ(S(1, 75), 1);
    EXPECT_EQ(S(2, 76), 3);
    EXPECT_EQ(S(1, 76), 4);
    for (int slot = 1; slot <= 2; ++slot) EXPECT_EQ(S(slot, 76), S(slot, 77));
    EXPECT_EQ(A(76), A(77));
    EXPECT_EQ(S(1, 71), 300);  // the named reference point
    EXPECT_EQ(S(2, 71), 310);  // its twin
    EXPECT_EQ(S(2, 70), -200);
    // The longitudinal compliance; its average from the averaged stiffness.
    EXPECT_DOUBLE_EQ(S(1, 83), 10);
    EXPECT_NEAR(S(2, 83), 1000.0 / 300, 1e-12);
    EXPECT_DOUBLE_EQ(A(83), 5);
    EXPECT_EQ(A(81), 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(NewSdfsTest, KingpinOffsetsAtTheWheelCentre) {
    BuildCornerPair();
    SuspensionEnd = 1;
    SetKey(1, 850, 0, 300);
    SetKey(2, 750, 0, 300);
    SetKey(3, -850, 0, 300);
    SetKey(4, -750, 0, 300);
    // Kingpins leaning 30 inboard and 15 along fore-aft over 300: at the wheel centre's height
    // they stand 45 inboard of it and 7.5 further along fore-aft.
    SetKey(5, 690, 15, 450);
    SetKey(6, 720, 0, 150);
    SetKey(7, -690, 15, 450);
    SetKey(8, -720, 0, 150);
    modNewSdfs::GetNewCorbaneSDFs();
    EXPECT_NEAR(S(1, 67), 750 - 705, 1e-9);
    EXPECT_NEAR(S(2, 67), 45, 1e-9);  // the right side as a size
    EXPECT_NEAR(S(1, 68), 0 - 7.5, 1e-9);
    EXPECT_NEAR(S(2, 68), -7.5, 1e-9);

    SetKey(5, 720, 15, 450);  // left kingpin upright in the front view
    modNewSdfs::GetNewCorbaneSDFs();
    EXPECT_EQ(S(1, 67), 0);
    EXPECT_GE(S(2, 67), 0);
}

}  // namespace
