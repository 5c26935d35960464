// Angle design factors, travel, rates, roll centre and comments (Module2::GETSD2), from key
// points placed at known angles and a compliance built from a known linkage.
#include <cmath>

#include "tests/sdf/SdfFixture.h"

namespace {

class AngleFactorsTest : public SdfTest {
protected:
    void SetUp() override {
        SdfTest::SetUp();
        // Design position: wheel centres, lower ball joints.
        wcL = AddPoint(101, "WHEEL CENTER", 750, 0, 300);
        wcR = AddPoint(4101, "WHEEL CENTER(SYM)", -750, 0, 300);
        lbjL = AddPoint(102, "LOWER BALL JOINT", 720, 0, 150);
        lbjR = AddPoint(4102, "LOWER BALL JOINT(SYM)", -720, 0, 150);
        TakeDesignPositions();
        KeyPointIndexes[1] = static_cast<int16_t>(wcL);
        KeyPointIndexes[3] = static_cast<int16_t>(wcR);
        KeyPointIndexes[5] = static_cast<int16_t>(lbjL);
        KeyPointIndexes[7] = static_cast<int16_t>(lbjR);
        TireLoadedRadius = 300;
        TireRadialRate = 1e9;
        SetCarValues();
        PlaceWheels(0, 0, 0, 0, 0, 0);
        for (int r = 1; r <= 12; ++r) ComplianceMatrix(r, r) = 0.01;
    }

    // The wheels with their centres `travelL` / `travelR` above the design position, each spin
    // axis set by its front-view camber and top-view toe (degrees; camber positive with the
    // wheel's top outboard, toe positive toed in); upright kingpins.
    void PlaceWheels(double camberL, double toeL, double camberR, double toeR, double travelL, double travelR) {
        auto t = [](double deg) { return std::tan(deg / kDeg); };
        SetKey(2, 750, 0, 300 + travelL);
        SetKey(1, 850, -100 * t(toeL), 300 + travelL - 100 * t(camberL));
        SetKey(4, -750, 0, 300 + travelR);
        SetKey(3, -850, -100 * t(toeR), 300 + travelR - 100 * t(camberR));
        SetKey(5, 690, 15, 450 + travelL);
        SetKey(6, 720, 0, 150 + travelL);
        SetKey(7, -690, 15, 450 + travelR);
        SetKey(8, -720, 0, 150 + travelR);
        VehicleValues[9] = 1500;  // as GETSDF leaves it: the wheel-centre track
    }

    int wcL = 0, wcR = 0, lbjL = 0, lbjR = 0;
};

TEST_F(AngleFactorsTest, AnglesAreThoseTheWheelsWerePlacedAt) {
    const double travelL = 10, travelR = 25;
    PlaceWheels(1.5, 0.3, -0.8, -0.2, travelL, travelR);
    DesignGroundTrack = 1480;
    Module2::GETSD2();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    const double roll = Deg(std::atan((travelR - travelL) / 1500));
    EXPECT_NEAR(A(3), roll, 1e-9);
    EXPECT_NEAR(S(1, 6), 1.5 - roll, 1e-9);  // camber relative to the axle
    EXPECT_NEAR(S(2, 6), -0.8 + roll, 1e-9);
    EXPECT_NEAR(S(1, 7), 0.3, 1e-9);
    EXPECT_NEAR(S(2, 7), -0.2, 1e-9);
    EXPECT_NEAR(S(1, 4), -0.3, 1e-9);  // the steer angle turns the wheel's axis
    EXPECT_NEAR(S(2, 4), -0.2, 1e-9);
    EXPECT_NEAR(S(1, 1), travelL, 1e-12);
    EXPECT_NEAR(S(2, 1), travelR, 1e-12);
    // Kingpin leaning 30 inboard over 300 on both sides.
    EXPECT_NEAR(S(1, 8), Deg(std::atan(0.1)), 1e-9);
    EXPECT_NEAR(S(2, 8), Deg(std::atan(0.1)), 1e-9);

    // The ground track: each wheel's bottom sits R sin(camber) inboard of its centre.
    auto sinDeg = [](double d) { return std::sin(d / kDeg); };
    const double ground = 750 - 300 * sinDeg(1.5) - (-750 + 300 * sinDeg(-0.8));
    EXPECT_NEAR(A(13), ground - 1480, 1e-9);
    // Slot 9 is now the track at the ground, from the cambers relative to the axle.
    EXPECT_NEAR(VehicleValues[9], 1500 - (sinDeg(S(1, 6)) + sinDeg(S(2, 6))) * 300, 1e-3);
}

TEST_F(AngleFactorsTest, TravelIsMeasuredUpwardWhicheverWayTheModelAxesPoint) {
    // A model whose Z points down and X forward: vertical = -Z, fore-aft = -X, lateral = -Y.
    AxisMatrix(2, 1) = -1;
    AxisMatrix(3, 3) = -1;
    for (int p : {wcL, wcR, lbjL, lbjR}) {
        DesignPointPositions[p][1] = -DesignPointPositions[p][1];
        DesignPointPositions[p][3] = -DesignPointPositions[p][3];
    }
    VehicleValues[0] = 200;
    PlaceWheels(0, 0, 0, 0, 10, -5);  // key points in vehicle axes, as GETSDF turns them
    Module2::GETSD2();
    EXPECT_NEAR(S(1, 1), 10, 1e-12);
    EXPECT_NEAR(S(2, 1), -5, 1e-12);
    EXPECT_NEAR(S(1, 2), 200 - (150 + 10) + 150, 1e-12);  // Z/D height from the lower ball joint
}

TEST_F(AngleFactorsTest, LevelWheelCentresLeaveThePlainSpindleInclination) {
    PlaceWheels(2, 0, 2, 0, 0, 0);
    Module2::GETSD2();
    EXPECT_EQ(A(3), 0);
    EXPECT_NEAR(S(1, 6), 2, 1e-9);
    EXPECT_NEAR(S(2, 6), 2, 1e-9);
    EXPECT_LT(VehicleValues[9], 1500);  // both cambers positive: the ground track is narrower
}

TEST_F(AngleFactorsTest, SteerCommentFollowsTheAverage) {
    struct Case {
        double left, right, average;
        const char* comment;
    };
    const Case cases[] = {{2, -1, 0.5, "Left"}, {1, -1, 0, "Right"}, {-3, -1, -2, "Right"}};
    for (const Case& c : cases) {
        // Steer angle left = -toe left, right = toe right.
        PlaceWheels(0, -c.left, 0, c.right, 0, 0);
        Module2::GETSD2();
        EXPECT_NEAR(S(1, 4), c.left, 1e-9);
        EXPECT_NEAR(S(2, 4), c.right, 1e-9);
        EXPECT_NEAR(A(4), c.average, 1e-9);
        EXPECT_EQ(Comment(4), c.comment);
    }
}

TEST_F(AngleFactorsTest, ZDHeightFrontFromTheLowerBallJointsRearFromTheTravel) {
    VehicleValues[0] = 200;
    PlaceWheels(0, 0, 0, 0, 12, 12);
    KeyPointIndexes[5] = 0;  // left lower ball joint not found
    SdfWorkSides[1][2] = -7;
    Module2::GETSD2();
    EXPECT_EQ(S(1, 2), -7);
    EXPECT_NEAR(S(2, 2), 200 - (150 + 12) + 150, 1e-9);

    SuspensionEnd = 2;
    Module2::GETSD2();
    EXPECT_NEAR(S(1, 2), 200 - 12, 1e-9);
    EXPECT_NEAR(S(2, 2), 200 - 12, 1e-9);
    EXPECT_EQ(S(1, 8), 0);  // no kingpin at the rear
    EXPECT_EQ(S(2, 8), 0);
}

TEST_F(AngleFactorsTest, WheelAndRideRatesAndTheAxleLoadsOfTheCase) {
    ComplianceMatrix(3, 3) = ComplianceMatrix(9, 9) = 1.0 / 25;
    TireRadialRate = 200;
    SuspensionEnd = 2;
    VehicleValues[7] = 500;
    VehicleValues[8] = 400;
    PlaceWheels(0, 0, 0, 0, 1, 1);
    Module2::GETSD2();
    EXPECT_NEAR(S(1, 39), 25, 1e-12);
    EXPECT_NEAR(S(2, 40), 200.0 * 25 / 225, 1e-12);
    // This end (the rear, 400) after 1 of travel at 25 per wheel: 450; the front changes alike.
    EXPECT_EQ(VehicleValues[7], 450);
    EXPECT_EQ(VehicleValues[8], 550);
    EXPECT_EQ(VehicleValues[1], 549);  // the C.G. lowered by the mean travel
    Module2::WTIRES();
    EXPECT_EQ(VehicleValues[1], 550);
    EXPECT_EQ(VehicleValues[7], 500);
    EXPECT_EQ(VehicleValues[8], 400);
}

TEST_F(AngleFactorsTest, RollRatesFromTheOppositeWheelLoads) {
    ComplianceMatrix(3, 3) = ComplianceMatrix(9, 9) = 0.05;
    ComplianceMatrix(3, 9) = ComplianceMatrix(9, 3) = 0.01;  // a stabilizer bar couples them
    TireRadialRate = 250;
    Module2::GETSD2();
    const double track = VehicleValues[9];  // the ground track (no camber: 1500)
    EXPECT_EQ(track, 1500);
    const double roll = 0.05 - 0.01 - 0.01 + 0.05;
    EXPECT_NEAR(A(42), track * track / roll / kDeg, 1e-6);
    EXPECT_NEAR(A(43), track * track / (roll + 2.0 / 250) / kDeg, 1e-6);
}

TEST_F(AngleFactorsTest, RollCentreIsWhereThePatchLinesThroughTheInstantCentresMeet) {
    // Each wheel turns in the front view about its instant centre, the left one 2550 inboard of
    // its centre and 100 below it, the right one its mirror; a unit vertical force raises the
    // wheel centre by 1 / rate.
    const double rate = 20, icVert = 200, R = 300;
    auto wheel = [&](int o, double wcLat, double icLat) {
        const double theta = -1 / (rate * (wcLat - icLat));  // rotation about fore-aft
        ComplianceMatrix(1 + o, 3 + o) = theta * (300 - icVert);
        ComplianceMatrix(3 + o, 3 + o) = -theta * (wcLat - icLat);
        ComplianceMatrix(5 + o, 3 + o) = theta;
    };
    wheel(0, 750, -1800);
    wheel(6, -750, 1800);
    TireLoadedRadius = R;
    Module2::GETSD2();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_NEAR(S(1, 39), rate, 1e-9);

    // The line from the left contact patch (750, 0) through its instant centre (-1800, 200)
    // crosses the centre line at this height, where its mirror line meets it.
    const double height = (icVert - (300 - R)) * (0 - 750) / (-1800 - 750);
    EXPECT_NEAR(A(61), 0, 1e-6);
    EXPECT_NEAR(A(62), height, 1e-4);
    EXPECT_NEAR(A(47), height, 1e-4);  // the roll-centre height of the same loads
}

TEST_F(AngleFactorsTest, BrakingToeCommentAndCoefficient) {
    TireRadialRate = 200;
    // Steer responses to the fore-aft force at each wheel centre only.
    ComplianceMatrix(6, 2) = -0.001;
    ComplianceMatrix(12, 8) = 0.001;
    BrakeForceLever = 0;
    Module2::GETSD2();
    EXPECT_NEAR(S(1, 52), 0.001 * kDeg, 1e-12);
    EXPECT_NEAR(S(2, 52), 0.001 * kDeg, 1e-12);
    EXPECT_EQ(Comment(52), "Toe In");
    EXPECT_NEAR(A(53), 0, 1e-12);

    ComplianceMatrix(6, 2) = 0;
    ComplianceMatrix(12, 8) = 0;
    Module2::GETSD2();
    EXPECT_EQ(A(52), 0);
    EXPECT_EQ(Comment(52), "Toe Out");
}

TEST_F(AngleFactorsTest, RollSteerCommentDependsOnTheEnd) {
    TireRadialRate = 200;
    ComplianceMatrix(6, 3) = 0.002;
    ComplianceMatrix(12, 3) = 0.002;
    Module2::GETSD2();
    EXPECT_GT(A(46), 0);
    EXPECT_EQ(Comment(46), "Under");
    SuspensionEnd = 2;
    Module2::GETSD2();
    EXPECT_GT(A(46), 0);
    EXPECT_EQ(Comment(46), "Over");
}

}  // namespace
