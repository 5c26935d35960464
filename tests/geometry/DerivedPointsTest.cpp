/*
 * Checks how CreateDerivedPoints makes and refreshes the points that follow from the wheel centre
 * and the inner tie rod end, and how SetRelationship makes the offset relationships it needs. The
 * tests fill the global tables through the fixture, mark the numbers in use, run the creation and
 * then look the results up by name. Creation and placement are separate steps for the wheel
 * points: CreateDerivedPoints sets numbers and references, and Cleanoffs then works out the
 * coordinates from them. Running the creation again must update the existing points instead of
 * adding more.
 */
#include <gtest/gtest.h>

#include "GeometryFixture.h"
#include "util/KvError.h"
#include "app/Module1.h"
#include "app/modPointsDerived.h"

using namespace modPoints;

namespace {

// One expected row of the point table, in table order. A relativePoint and relativeType of 0 mean
// an independent point.
struct Expected {
    const char* name;
    int number, relativePoint, relativeType;
    const char* letter;
};

class DerivedPointsTest : public GeometryTest {
protected:
    // The wheel centre, the only point of body 1, on a tire of static loaded radius 310.
    void SetUp() override {
        // The base runs first because it empties the tables and zeroes VehicleValues; anything set
        // before it would be lost.
        GeometryTest::SetUp();
        VehicleValues[3] = 310.0f;
        AddPoint(101, "WHEEL CENTER", 100, 700, 300);
        // The flags are rebuilt from the tables, so 101 counts as taken and the first new point on
        // body 1 becomes 102.
        MarkLoaded();
    }
};

TEST_F(DerivedPointsTest, FirstCallCreatesEveryDerivedPointAndPlacesItThroughItsRelationship) {
    CreateDerivedPoints();

    // Lateral axis is model -Y, so every twin mirrors through "Symmetric-2" (3).
    const Expected expected[] = {
        {"WHEEL CENTER", 101, 0, 0, ""},
        {"TIRE CONTACT PATCH", 102, 101, 5, "TP"},
        {"TIRE CONTACT PATCH(SYM)", 4102, 102, 3, "TP"},
        {"TIRE CONTACT PATCH(GND)", -101, 102, 1, "TP"},
        {"TIRE CONTACT PATCH(GND)(SYM)", -601, 102, 3, "TP"},
        {"SPINDLE REFERENCE", 103, 101, 6, "SR"},
        {"SPINDLE REFERENCE(SYM)", 4103, 103, 3, "SR"},
    };
    // A wrong count stops the test here, before the loop indexes past the end of the table.
    ASSERT_EQ(Points.Count(), 7);
    for (int i = 1; i <= 7; ++i) {
        const Expected& e = expected[i - 1];
        const PointRecord& p = Points[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(p.Name, e.name);
        // A point number is the body number times 100 plus a running number, with the sign of the
        // body. So 102 lies on body 1, 4102 on its twin body 41, -101 on the ground (-1) and -601
        // on the ground's twin (-6).
        EXPECT_EQ(p.PointNumber, e.number);
        EXPECT_EQ(p.RelativePoint, e.relativePoint);
        EXPECT_EQ(p.RelativeType, e.relativeType);
        EXPECT_EQ(p.Letter, e.letter);
        if (i > 1) {
            EXPECT_EQ(p.Show, 0);
            EXPECT_XYZ(p, 100, 700, 300);  // placeholders at the wheel centre
        }
    }
    // The four built-ins plus one offset relationship each for the contact patch and the spindle
    // reference. The mirrored and ground copies use built-ins and add none.
    ASSERT_EQ(Relationships.Count(), 6);
    EXPECT_EQ(Relationships[5].Name, "TIRE CONTACT PATCH");
    EXPECT_OFFSET(Relationships[5], 0, 0, -310, 0);
    EXPECT_EQ(Relationships[6].Name, "SPINDLE REFERENCE");
    // The wheel centre is at Y = 700, so -100 moves the spindle reference towards the middle of
    // the vehicle, to 600.
    EXPECT_OFFSET(Relationships[6], 0, -100, 0, 0);
    ExpectBuiltInsUntouched();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // The links are followed in a chain: the contact patch falls to 300 - 310 = -10, its ground
    // copy repeats that through relationship 1, and the twins change the sign of Y through
    // relationship 3.
    ASSERT_TRUE(Module1::Cleanoffs());
    EXPECT_XYZ(Point("TIRE CONTACT PATCH"), 100, 700, -10);
    EXPECT_XYZ(Point("TIRE CONTACT PATCH(SYM)"), 100, -700, -10);
    EXPECT_XYZ(Point("TIRE CONTACT PATCH(GND)"), 100, 700, -10);
    EXPECT_XYZ(Point("TIRE CONTACT PATCH(GND)(SYM)"), 100, -700, -10);
    EXPECT_XYZ(Point("SPINDLE REFERENCE"), 100, 600, 300);
    EXPECT_XYZ(Point("SPINDLE REFERENCE(SYM)"), 100, -600, 300);
}

TEST_F(DerivedPointsTest, ABodyWithoutATwinCarriesTheTwinsItself) {
    // A beam axle as one body: both wheels on body 1, which has no twin body 41.
    BodyRecord axle;
    axle.Number = 1;
    axle.Name = "AXLE";
    Bodies.Append(axle);
    AddPoint(102, "WHEEL CENTER(SYM)", 100, -700, 300, 101, 3);
    MarkLoaded();
    CreateDerivedPoints();
    for (const char* name : {"TIRE CONTACT PATCH(SYM)", "SPINDLE REFERENCE(SYM)"}) {
        SCOPED_TRACE(name);
        // With no body 41 to carry them, the twins take numbers on body 1, while their mirror
        // relationship stays the same.
        EXPECT_EQ(PointBody(Point(name).PointNumber), 1);
        EXPECT_EQ(Point(name).RelativeType, SymmetryRelationship);
    }
    // The ground keeps its twin body.
    EXPECT_EQ(Point("TIRE CONTACT PATCH(GND)(SYM)").PointNumber, -601);
    ASSERT_TRUE(Module1::Cleanoffs());
    EXPECT_XYZ(Point("TIRE CONTACT PATCH(SYM)"), 100, -700, -10);
    EXPECT_XYZ(Point("SPINDLE REFERENCE(SYM)"), 100, -600, 300);
    // The load cases and the design factors find each twin by its name.
    EXPECT_EQ(TwinPointNumber(Point("TIRE CONTACT PATCH").PointNumber), Point("TIRE CONTACT PATCH(SYM)").PointNumber);
    // The lookup works from either side: 102 is the mirrored wheel centre here, and it leads back
    // to 101.
    EXPECT_EQ(TwinPointNumber(102), 101);
}

TEST_F(DerivedPointsTest, SecondCallKeepsThePointsAndFollowsTheCurrentTireRadius) {
    CreateDerivedPoints();
    // The names are copied into a vector, so the comparison after the second call also catches a
    // changed order or a renamed point.
    const std::vector<std::string> names = PointNames();
    const int relationships = Relationships.Count();

    VehicleValues[3] = -320.0f;  // the sign carries the axle kind, the size is the radius
    CreateDerivedPoints();

    EXPECT_EQ(PointNames(), names);
    EXPECT_EQ(Relationships.Count(), relationships);
    EXPECT_OFFSET(RelationshipOf("TIRE CONTACT PATCH"), 0, 0, -320, 0);
    EXPECT_EQ(Point("TIRE CONTACT PATCH").RelativePoint, 101);
}

// A new model gets its twin numbers allocated too: a later point on the twin body must not
// take a number that a twin already carries.
TEST_F(DerivedPointsTest, TwinNumbersAreNotHandedOutAgain) {
    CreateDerivedPoints();
    // The lowest free number is handed out first and marked as used at once, so the second call
    // skips 4102 and 4103. On a negative body the numbers run downwards: -601 is taken, so -602
    // follows.
    EXPECT_EQ(NewPointNumber(41), 4101);  // 4102 and 4103 are the twins just made
    EXPECT_EQ(NewPointNumber(41), 4104);
    EXPECT_EQ(NewPointNumber(-6), -602);
}

TEST_F(DerivedPointsTest, InchModelPlacesTheSpindleReferenceHundredMillimetresAway) {
    // Only the label changes, and the conversion comes from the matching entry in DistanceUnits:
    // 100 mm becomes 100 / 25.4, about 3.937. The small tolerance allows for the offset being held
    // as a Single.
    ModelUnits.DistanceLabel = "in";
    CreateDerivedPoints();
    EXPECT_OFFSET(RelationshipOf("SPINDLE REFERENCE"), 0, -100 / 25.4, 0, 1e-5);
}

TEST_F(DerivedPointsTest, WithoutWheelCenterNothingIsMade) {
    Points.Reset();
    // A ground copy alone must not set anything off: it stays, nothing is added and the
    // relationships remain the four built-ins.
    AddPoint(-101, "TIRE CONTACT PATCH(GND)");
    CreateDerivedPoints();
    EXPECT_EQ(PointNames(), std::vector<std::string>{"TIRE CONTACT PATCH(GND)"});
    EXPECT_EQ(Relationships.Count(), 4);
}

// A spindle reference that is independent, placed by a built-in relationship or by one that does
// not exist gets an offset relationship of its own; the built-ins stay as they are.
TEST_F(DerivedPointsTest, SpindleReferenceWithoutOwnRelationshipGetsOne) {
    // The values stand for an independent point (0), three of the built-ins (1, 3, 4) and a number
    // that no relationship has (77).
    for (int relativeType : {0, 1, 3, 4, 77}) {
        SCOPED_TRACE(relativeType);
        // Each pass needs fresh tables, or the points of the previous one would still be there.
        // Calling SetUp again works because it begins by resetting the model.
        SetUp();
        AddPoint(102, "SPINDLE REFERENCE", 1, 2, 3, relativeType == 0 ? 0 : 101, relativeType);
        AddPoint(4102, "SPINDLE REFERENCE(SYM)", 1, -2, 3, 0, 0);
        MarkLoaded();

        CreateDerivedPoints();

        const PointRecord& sr = Point("SPINDLE REFERENCE");
        EXPECT_EQ(sr.PointNumber, 102);
        // The point keeps its old coordinates, since only its reference and relationship are
        // replaced; the new offset takes effect once Cleanoffs runs.
        EXPECT_XYZ(sr, 1, 2, 3);
        EXPECT_EQ(sr.RelativePoint, 101);
        // Numbers 1 to 4 belong to the built-ins, so anything above them is a relationship of the
        // point's own.
        EXPECT_GT(sr.RelativeType, 4);
        EXPECT_EQ(sr.Letter, "SR");
        EXPECT_EQ(RelationshipOf("SPINDLE REFERENCE").Name, "SPINDLE REFERENCE");
        EXPECT_OFFSET(RelationshipOf("SPINDLE REFERENCE"), 0, -100, 0, 0);
        const PointRecord& twin = Point("SPINDLE REFERENCE(SYM)");
        // The twin was entered as independent, and the call ties it to point 102 as its mirror
        // image.
        EXPECT_EQ(twin.RelativePoint, 102);
        EXPECT_EQ(twin.RelativeType, SymmetryRelationship);
        EXPECT_EQ(twin.Show, 0);
        ExpectBuiltInsUntouched();
        TearDown();
    }
}

TEST_F(DerivedPointsTest, SpindleReferenceWithOwnRelationshipKeepsItsOffset) {
    // The -1.75 marks this offset as the user's own. The default has 0 there, so a rewritten
    // relationship would show at once.
    int r = SetRelationship("SPINDLE REFERENCE", 0, -100, -1.75, kNewRelationship);
    AddPoint(102, "SPINDLE REFERENCE", 0, 0, 0, 101, r);
    AddPoint(4102, "SPINDLE REFERENCE(SYM)", 0, 0, 0, 102, 3);
    MarkLoaded();
    CreateDerivedPoints();
    EXPECT_EQ(Point("SPINDLE REFERENCE").RelativeType, r);
    EXPECT_OFFSET(RelationshipOf("SPINDLE REFERENCE"), 0, -100, -1.75, 1e-6);
}

// With its ground copy present, a contact patch that has no offset relationship of its own
// gets one; "Equal" is shared by the whole model and must keep its zero offset.
TEST_F(DerivedPointsTest, ContactPatchWithoutOwnRelationshipGetsOne) {
    for (int relativeType : {0, 1}) {
        SCOPED_TRACE(relativeType);
        SetUp();
        AddPoint(102, "TIRE CONTACT PATCH", 0, 0, 0, relativeType == 0 ? 0 : 101, relativeType);
        AddPoint(-101, "TIRE CONTACT PATCH(GND)", 0, 0, 0, 102, 1);
        MarkLoaded();

        CreateDerivedPoints();

        const PointRecord& tp = Point("TIRE CONTACT PATCH");
        EXPECT_EQ(tp.RelativePoint, 101);
        EXPECT_GT(tp.RelativeType, 4);
        EXPECT_EQ(tp.Show, 0);
        EXPECT_OFFSET(RelationshipOf("TIRE CONTACT PATCH"), 0, 0, -310, 0);
        ExpectBuiltInsUntouched();
        ASSERT_TRUE(Module1::Cleanoffs());
        // The ground copy hangs on the contact patch through "Equal", so it reaches -10 only if
        // the patch got its own offset of -310 and "Equal" kept its zero.
        EXPECT_XYZ(Point("TIRE CONTACT PATCH(GND)"), 100, 700, -10);
        TearDown();
    }
}

class RackCenterTest : public DerivedPointsTest {
protected:
    void SetUp() override {
        DerivedPointsTest::SetUp();
        // The inner tie rod end is added after the base has marked the numbers, so they have to be
        // marked again below.
        AddPoint(201, "INNER TIE ROD END", 150, 350, 250);
        MarkLoaded();
    }
};

TEST_F(RackCenterTest, RackCenterAndItsCopiesFollowTheInnerTieRodEnd) {
    AddComponent("RACK", kCompRack);
    // The body number is handed out by the create operation, so the point expected on this body is
    // worked out from it instead of being written as a constant.
    const int subFrame = AddBody("SUBFRAME");
    AddPoint(8150, "RACK CENTER(SYM)");  // the rack is its own mirror: no twin may stay
    MarkLoaded();

    CreateDerivedPoints();

    const PointRecord& rc = Point("RACK CENTER");
    EXPECT_EQ(rc.PointNumber, 8101);
    // The rack centre takes X and Z from the tie rod end and lies on the middle plane: (150, 350,
    // 250) gives (150, 0, 250).
    EXPECT_XYZ(rc, 150, 0, 250);
    EXPECT_EQ(rc.RelativePoint, 0);
    EXPECT_EQ(rc.RelativeType, 0);
    EXPECT_EQ(rc.Letter, "RC");
    EXPECT_EQ(rc.Show, 0);
    const PointRecord& onFrame = Point("RACK CENTER(SUBFRAME)");
    EXPECT_EQ(onFrame.PointNumber, subFrame * 100 + 1);
    const PointRecord& onGround = Point("RACK CENTER(GND)");
    EXPECT_EQ(onGround.PointNumber, -102);  // -101 is the contact patch's ground copy
    for (const PointRecord* copy : {&onFrame, &onGround}) {
        EXPECT_XYZ(*copy, 150, 0, 250);
        EXPECT_EQ(copy->RelativePoint, 8101);
        EXPECT_EQ(copy->RelativeType, 1);
        EXPECT_EQ(copy->Letter, "RC");
    }
    EXPECT_LT(FindPointIndex("RACK CENTER(SYM)"), 0);

    // Moving the tie-rod end moves the rack centre in place.
    const int count = Points.Count();
    // The references taken above point into the table, so after the next call the points are
    // looked up by name again and not read through them.
    Points[FindPointIndex("INNER TIE ROD END")].X = 160;
    Points[FindPointIndex("INNER TIE ROD END")].Z = 240;
    CreateDerivedPoints();
    EXPECT_EQ(Points.Count(), count);
    EXPECT_EQ(Point("RACK CENTER").PointNumber, 8101);
    EXPECT_XYZ(Point("RACK CENTER"), 160, 0, 240);
    // The copy has moved without a Cleanoffs call in the test, so CreateDerivedPoints itself
    // refreshes the coordinates of the rack points, unlike those of the contact patch.
    EXPECT_XYZ(Point("RACK CENTER(GND)"), 160, 0, 240);
    EXPECT_EQ(Point("RACK CENTER(GND)").PointNumber, -102);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(RackCenterTest, RackWithoutInnerTieRodEndIsReportedAndChangesNothing) {
    Points.Delete(FindPointIndex("INNER TIE ROD END"));
    AddComponent("RACK", kCompRack);
    // The rack points start at (1, 2, 3), a place no calculation here would give, so any attempt
    // to move them would show.
    AddPoint(8101, "RACK CENTER", 1, 2, 3);
    AddPoint(-110, "RACK CENTER(GND)", 1, 2, 3, 8101, 1);
    MarkLoaded();

    CreateDerivedPoints();

    // Creation reports the missing keyword point once, even though the wheel points are made in
    // the same call.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.messages[0].text,
              "Rack Component found, but can't find Inner Tie Rod End point\r\n"
              "to create Rack Center.  Inner Tie Rod End is a Keyword used\r\n"
              "to create the Rack Center Point.");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(prompt.messages[0].title, "Kinevra");
    EXPECT_XYZ(Point("RACK CENTER"), 1, 2, 3);
    EXPECT_EQ(Point("RACK CENTER(GND)").PointNumber, -110);
}

TEST_F(RackCenterTest, WithoutAnyRackTheRackCenterPointsGo) {
    // The component table is deliberately not empty: a component of another name and type does not
    // count as a rack, so the three points are removed without a message.
    AddComponent("Steering gear", 11);
    AddPoint(8101, "RACK CENTER");
    AddPoint(-110, "RACK CENTER(GND)");
    AddPoint(5101, "RACK CENTER(SUBFRAME)");
    MarkLoaded();

    CreateDerivedPoints();

    for (const char* name : {"RACK CENTER", "RACK CENTER(GND)", "RACK CENTER(SUBFRAME)"})
        EXPECT_LT(FindPointIndex(std::string(name)), 0) << name;
    EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(RackCenterTest, RackNamedWithBlanksIsLeftAlone) {
    // The type alone is not enough, because the name is compared with its blanks. The component
    // causes neither a rack centre nor a complaint.
    AddComponent(" RACK ", kCompRack);
    CreateDerivedPoints();
    EXPECT_LT(FindPointIndex(std::string("RACK CENTER")), 0);
    EXPECT_TRUE(prompt.messages.empty());
}

class SetRelationshipTest : public GeometryTest {};

TEST_F(SetRelationshipTest, NewTakesTheLowestFreeNumberAndMarksIt) {
    UsedRelationshipNumbers[5] = 1;  // taken by a relationship that was deleted
    // The variable passed in is overwritten with the new number, which is also the return value.
    // Number 5 has no relationship but is still marked, so the result is 6.
    int number = kNewRelationship;
    EXPECT_EQ(SetRelationship("A", 1, 2, 3, number), 6);
    EXPECT_EQ(number, 6);
    EXPECT_EQ(UsedRelationshipNumbers[6], 1);
    EXPECT_EQ(SetRelationship("B", 0, 0, 0, kNewRelationship), 7);

    // Position and number differ here: relationship 6 is the fifth entry. Code holding a number
    // must therefore search for its position.
    const RelationshipRecord& a = Relationships[5];
    EXPECT_EQ(a.Name, "A");
    EXPECT_EQ(a.Number, 6);
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(a.At(row, col), row == col ? 1.0f : 0.0f);
    EXPECT_OFFSET(a, 1, 2, 3, 0);
}

TEST_F(SetRelationshipTest, ExistingIsRewrittenWithIdentityAndNewOffset) {
    const int r = SetRelationship("A", 1, 2, 3, kNewRelationship);
    // A stray factor is planted so that the rewrite has something to clear; changing only the
    // offset would leave it behind.
    Relationships[5].At(1, 2) = 0.5f;
    EXPECT_EQ(SetRelationship("B", 0.1, -0.2, 0.3, r), r);
    EXPECT_EQ(Relationships.Count(), 5);
    EXPECT_EQ(Relationships[5].Name, "B");
    EXPECT_EQ(Relationships[5].At(1, 2), 0.0f);
    EXPECT_OFFSET(Relationships[5], 0.1f, -0.2f, 0.3f, 0);
}

TEST_F(SetRelationshipTest, BuiltInOrUnknownNumberIsRefused) {
    // The built-ins are shared by the whole model, and 42 does not exist. Both kinds throw before
    // anything is changed or added, as the checks after the loop confirm.
    for (int number : {1, 2, 3, 4, 42}) {
        SCOPED_TRACE(number);
        EXPECT_THROW(SetRelationship("X", 5, 5, 5, number), KvError);
    }
    EXPECT_EQ(Relationships.Count(), 4);
    ExpectBuiltInsUntouched();
}

}  // namespace
