/*
 * Checks how the vehicle's key points are found by name and how the spindle reference is placed
 * relative to the wheel centre. FindVehicleKeyPoints fills nine slots with point numbers according
 * to the point names, the modelled side and the axle; UpdateSteeringPointsFlag then derives
 * VirtualKingpin from the ball-joint slots. PlaceSpindleReference writes camber and toe into the
 * reference's offset relationship. The axes, axle position, unit and angles are shared globals, so
 * they have to be set before the call that reads them.
 */
#include <gtest/gtest.h>

#include <array>

#include "GeometryFixture.h"
#include "app/modPointsDerived.h"
#include "app/modVehicle.h"

using namespace modVehicle;

namespace {

using Slots = std::array<int, 9>;

// Copies the global slots into a value, so that a whole set can be compared with one EXPECT_EQ.
Slots KeyPoints() {
    Slots s{};
    for (int i = 0; i < 9; ++i) s[static_cast<size_t>(i)] = VehicleKeyPoints[static_cast<size_t>(i)];
    return s;
}

class KeyPointsTest : public GeometryTest {
protected:
    // Left wheel centre and spindle reference with their twins, and the steering axis.
    void AddCorner() {
        AddPoint(101, "WHEEL CENTER");
        AddPoint(103, "SPINDLE REFERENCE");
        AddPoint(4101, "WHEEL CENTER(SYM)");
        AddPoint(4103, "SPINDLE REFERENCE(SYM)");
    }
};

TEST_F(KeyPointsTest, SlotsFollowThePointNamesAndTheSideModelled) {
    struct Case {
        const char* what;
        float lateralY;  // row 1 of AxisMatrix is (0, lateralY, 0)
        int16_t position;
        std::vector<std::pair<int, std::string>> steering;
        // Slots 0 to 3 hold reference and wheel centre of one side, then of the other. Slots 4 to
        // 7 hold upper and lower joint in the same order of sides, and slot 8 the steering point.
        // Turning lateralY from -1 to 1 swaps the sides: 4103, 4101, 103, 101 becomes 103, 101,
        // 4103, 4101.
        Slots slots;
    } cases[] = {
        {"system axes, ball joints",
         -1, kFront, {{105, "UPPER BALL JOINT"}, {106, "LOWER BALL JOINT"}, {110, "PITMAN ARM BALL"}},
         {4103, 4101, 103, 101, 4105, 4106, 105, 106, 110}},
        {"strut mount when there is no upper ball joint",
         -1, kFront, {{107, "UPPER STRUT MOUNT"}, {106, "LOWER BALL JOINT"}, {110, "PITMAN ARM BALL"}},
         {4103, 4101, 103, 101, 4107, 4106, 107, 106, 110}},
        // a joint that is not found stays not found on the mirror side too
        {"no lower ball joint",
         -1, kFront, {{105, "UPPER BALL JOINT"}, {110, "PITMAN ARM BALL"}},
         {4103, 4101, 103, 101, 4105, -1, 105, -1, 110}},
        {"no joints at all", -1, kFront, {}, {4103, 4101, 103, 101, -1, -1, -1, -1, 55}},
        {"rack centre before pitman arm",
         -1, kFront, {{105, "UPPER BALL JOINT"}, {106, "LOWER BALL JOINT"}, {110, "PITMAN ARM BALL"},
                      {8101, "RACK CENTER"}},
         {4103, 4101, 103, 101, 4105, 4106, 105, 106, 8101}},
        {"left side modelled",
         1, kFront, {{105, "UPPER BALL JOINT"}, {106, "LOWER BALL JOINT"}},
         {103, 101, 4103, 4101, 105, 106, 4105, 4106, 55}},
        {"rear suspension", -1, kRear, {{105, "UPPER BALL JOINT"}, {106, "LOWER BALL JOINT"}},
         {4103, 4101, 103, 101, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        UseLateralAxis(0, c.lateralY, 0);
        SuspensionPosition = c.position;
        AddCorner();
        for (const auto& [number, name] : c.steering) AddPoint(number, name);
        // 55 marks slots the search does not write. It survives in slot 8 when neither a rack
        // centre nor a pitman arm is found, while a missing joint is written as -1 and a rear axle
        // as 0.
        VehicleKeyPoints.fill(55);

        FindVehicleKeyPoints();

        EXPECT_EQ(KeyPoints(), c.slots);
        // In the rear case slots 4 to 7 are 0 and the flag still stays false, because it can be
        // set for a front axle only.
        UpdateSteeringPointsFlag();
        EXPECT_FALSE(VirtualKingpin);  // no ball-joint slot is 0
        TearDown();
    }
}

TEST_F(KeyPointsTest, SideTaggedNamesStandInForMissingExactNames) {
    // The three names put the side tag before or after, in mixed case and with a doubled space,
    // and must still match. With no right-hand reference stored, that slot becomes -1.
    AddPoint(101, "Wheel Center LH");
    AddPoint(4101, "WHEEL CENTER  RH");
    AddPoint(103, "LH SPINDLE REFERENCE");
    FindVehicleKeyPoints();
    const Slots s = KeyPoints();
    EXPECT_EQ(s[kKeyReferenceLeft], 103);
    EXPECT_EQ(s[kKeyWheelCenterLeft], 101);
    EXPECT_EQ(s[kKeyReferenceRight], -1);
    EXPECT_EQ(s[kKeyWheelCenterRight], 4101);
}

TEST_F(KeyPointsTest, VirtualKingpinClearsTheBallJointSlots) {
    AddCorner();
    AddPoint(105, "UPPER BALL JOINT");
    AddPoint(106, "LOWER BALL JOINT");
    // Set before the search, the flag makes it write 0 to slots 4 to 8, the steering point
    // included, although both ball joints exist.
    VirtualKingpin = true;
    FindVehicleKeyPoints();
    EXPECT_EQ(KeyPoints(), (Slots{4103, 4101, 103, 101, 0, 0, 0, 0, 0}));
    // Cleared by hand, so that the true expected below can come only from the zeros left in the
    // slots.
    VirtualKingpin = false;
    UpdateSteeringPointsFlag();
    EXPECT_TRUE(VirtualKingpin);
}

TEST_F(KeyPointsTest, SteeringFlagIsSetOnlyForAFrontAxleWithAnEmptyBallJointSlot) {
    struct Case {
        int16_t position;
        std::array<int16_t, 4> ballJoints;  // slots 4..7
        bool flag;
    } cases[] = {
        {kFront, {4105, 4106, 105, 106}, false},
        {kFront, {0, 4106, 105, 106}, true},
        {kFront, {4105, 4106, 105, 0}, true},
        {kFront, {-1, -1, -1, -1}, false},
        {kRear, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SuspensionPosition = c.position;
        for (int i = 0; i < 4; ++i) VehicleKeyPoints[static_cast<size_t>(4 + i)] = c.ballJoints[static_cast<size_t>(i)];
        // Starts from the opposite of the expected value, so an update that writes nothing fails
        // the case. The row of -1 shows that "not found" does not count as an empty slot.
        VirtualKingpin = !c.flag;
        UpdateSteeringPointsFlag();
        EXPECT_EQ(VirtualKingpin, c.flag) << c.position << " " << c.ballJoints[0] << " " << c.ballJoints[3];
    }
}

// The system's own axes (X rearward, Y toward the right side, Z up), the right wheel modelled.
class SpindleReferenceTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        // Starts from the identity and rewrites the upper four cells to a quarter turn about Z.
        // The symmetry axis is updated once the four cells are set.
        AxisMatrix = AxisMatrixType();
        AxisMatrix(1, 1) = 0;
        AxisMatrix(1, 2) = -1;
        AxisMatrix(2, 1) = 1;
        AxisMatrix(2, 2) = 0;
        modMCS::UpdateSymmetryAxis();
        AddPoint(101, "WHEEL CENTER", 0, 700, 300);
        MarkLoaded();
    }
};

// In the older product's axes (the identity: X toward the left side, Y rearward) the modelled
// wheel is the left one, and the reference still lies 100 mm inboard of it.
TEST_F(GeometryTest, TheSpindleReferenceLiesInboardInTheOlderProductsAxes) {
    AxisMatrix = AxisMatrixType();
    AddPoint(101, "WHEEL CENTER", 700, 0, 300);
    MarkLoaded();
    modMCS::UpdateSymmetryAxis();
    modPoints::CreateDerivedPoints();
    SuspensionPosition = kRear;
    ModelUnits.DistanceLabel = "mm";
    InitialToe = 0.5;
    InitialCamber = -1.0;
    PlaceSpindleReference();
    // Inboard is -x here, as the wheel stands at x = 700. The other two values are 100 mm times
    // the angle in radians: 0.5 degrees of toe gives 0.8727 and -1 degree of camber gives -1.7453.
    EXPECT_OFFSET(RelationshipOf("SPINDLE REFERENCE"), -100, 0.8727, -1.7453, 5e-5);
}

TEST_F(SpindleReferenceTest, OffsetCarriesCamberAndAtTheRearToe) {
    struct Case {
        int16_t position;
        const char* unit;
        double toe, camber;
        // Expected offset in the model unit. Toe appears in dx for the rear axle and is 0 for the
        // front, while camber shows in dz for both. In inches the three parts are divided by 25.4,
        // so -100 becomes about -3.937.
        double dx, dy, dz;
    } cases[] = {
        {kRear, "mm", 0.5, -1.0, 0.8727, -100, -1.7453},
        {kFront, "mm", 0.5, -1.0, 0, -100, -1.7453},
        {kRear, "in", 0.5, -1.0, 0.8727 / 25.4, -100 / 25.4, -1.7453 / 25.4},
        {kFront, "mm", 0, 0, 0, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + (c.position == kRear ? " rear" : " front"));
        SetUp();
        // Creates the spindle reference with its own relationship first. The count taken below
        // therefore checks that placing it rewrites that relationship and adds no other.
        modPoints::CreateDerivedPoints();
        SuspensionPosition = c.position;
        ModelUnits.DistanceLabel = c.unit;
        InitialToe = c.toe;
        InitialCamber = c.camber;
        const int relationships = Relationships.Count();

        PlaceSpindleReference();

        EXPECT_EQ(Relationships.Count(), relationships);
        EXPECT_OFFSET(RelationshipOf("SPINDLE REFERENCE"), c.dx, c.dy, c.dz, 5e-5);
        EXPECT_EQ(RelationshipOf("SPINDLE REFERENCE").Name, "SPINDLE REFERENCE");
        TearDown();
    }
}

TEST_F(SpindleReferenceTest, MissingSpindleReferenceIsCreated) {
    InitialCamber = -1.0;
    PlaceSpindleReference();
    EXPECT_EQ(Point("SPINDLE REFERENCE").PointNumber, 103);
    EXPECT_EQ(Point("SPINDLE REFERENCE(SYM)").PointNumber, 4103);
    // A tolerance of 0 asks for the plain inboard offset exactly: the call that creates the point
    // does not apply the camber set above.
    EXPECT_OFFSET(RelationshipOf("SPINDLE REFERENCE"), 0, -100, 0, 0);  // camber on the next call
}

// A spindle reference placed by "Symmetric-3" must not turn that shared relationship into its
// own offset: it gets a relationship of its own, which then carries the camber.
TEST_F(SpindleReferenceTest, BuiltInRelationshipIsNeverRewritten) {
    // Placed from the wheel centre 101 by type 4, at y = 600, which is already 100 inboard of 700.
    // The twin hangs on 103 by type 3.
    AddPoint(103, "SPINDLE REFERENCE", 0, 600, 300, 101, 4);
    AddPoint(4103, "SPINDLE REFERENCE(SYM)", 0, -600, 300, 103, 3);
    MarkLoaded();
    InitialCamber = -1.0;

    PlaceSpindleReference();

    ExpectBuiltInsUntouched();
    // Types 1 to 4 are built in, so a higher one proves that the point was given its own. The
    // control point stays 101, and as the point existed before the call, the camber is in the
    // offset at once.
    EXPECT_GT(Point("SPINDLE REFERENCE").RelativeType, 4);
    EXPECT_EQ(Point("SPINDLE REFERENCE").RelativePoint, 101);
    EXPECT_OFFSET(RelationshipOf("SPINDLE REFERENCE"), 0, -100, -1.7453, 5e-5);
}

}  // namespace
