/*
 * Checks how points are created, moved and deleted together with their mirror twins, whose names
 * end in "(SYM)". Each creation test fills the shared tables through the fixture, calls the
 * function under test and compares the stored records with what was passed in. Creation stores
 * numbers and relations; mirrored and offset coordinates are read after Module1::Cleanoffs() has
 * run, so a position check placed before that call sees the values as stored. A point number is
 * the body number times 100 plus an index, and the twins here stand 4000 apart, as 101 and 4101
 * do.
 */
#include <gtest/gtest.h>

#include "GeometryFixture.h"
#include "util/KvError.h"
#include "app/Module1.h"
#include "app/modPointsDerived.h"

using namespace modPoints;

namespace {

class CreateBodyPointTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        bushingBody_ = AddBody("Stabar at Bushing");
        // Takes index 1 on the bushing body, so the next point created there gets index 2.
        // Together with the frame mount this makes two points, the baseline of the Count() checks
        // that expect 2.
        AddPoint(bushingBody_ * 100 + 1, "Stabar at Bushing", 20, 400, 150);
        AddPoint(-101, "Frame mount", 0, 0, 0);
        MarkLoaded();
    }
    int bushingBody_ = 0;
};

TEST_F(CreateBodyPointTest, NewPointAndTwinMirrorTheGivenControlPoint) {
    const int frame = AddBody("Frame");
    const int control = Point("Stabar at Bushing").PointNumber;
    // "FRAME" has to find the body added as "Frame", so the lookup by name ignores case. The new
    // body has no points yet, which is why the point gets frame * 100 + 1.
    CreateBodyPoint("Stabar at Bushing(Frame)", 20, 400, 150, "SB", "FRAME", 3, true, control, 1);

    const PointRecord& p = Point("Stabar at Bushing(Frame)");
    EXPECT_EQ(p.PointNumber, frame * 100 + 1);
    EXPECT_EQ(p.RelativePoint, control);
    EXPECT_EQ(p.RelativeType, 1);
    EXPECT_EQ(p.Letter, "SB");
    EXPECT_EQ(p.Show, 3);
    const PointRecord& t = Point("Stabar at Bushing(Frame)(SYM)");
    EXPECT_EQ(t.PointNumber, SymmetricNumber(p.PointNumber));
    // With a control point given, the twin hangs on that control point and not on the new point.
    // Its Show is 0, whatever was passed for the point itself.
    EXPECT_EQ(t.RelativePoint, control);
    EXPECT_EQ(t.RelativeType, SymmetryRelationship);
    EXPECT_EQ(t.Letter, "SB");
    EXPECT_EQ(t.Show, 0);
    ASSERT_TRUE(Module1::Cleanoffs());
    // The symmetry relationship reflects the control point (20, 400, 150) across y = 0, giving y =
    // -400.
    EXPECT_XYZ(Point("Stabar at Bushing(Frame)(SYM)"), 20, -400, 150);
}

TEST_F(CreateBodyPointTest, UnknownBodyNameIsRefusedWithAClearMessage) {
    try {
        CreateBodyPoint("P", 1, 2, 3, "P", "No such body", 1, true, kKeep, kKeep);
        // FAIL() returns from the test, so the count below is reached after the expected
        // exception. The count then proves that the refusal came before any record was added.
        FAIL() << "no error";
    } catch (const KvError& e) {
        EXPECT_NE(std::string(e.what()).find("No such body"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Points.Count(), 2);
}

TEST_F(CreateBodyPointTest, ExistingPointAndTwinOnlyMove) {
    CreateBodyPoint("Stabar at Link", 1, 2, 3, "SL", bushingBody_, 3, true, kKeep, kKeep);
    // Taken as copies, because the second call overwrites the same records and a reference would
    // compare them with themselves.
    const PointRecord before = Point("Stabar at Link");
    const PointRecord beforeTwin = Point("Stabar at Link(SYM)");
    const int count = Points.Count();

    // Body 7, Show 1, control point 101 and type 2 all differ from the first call on purpose. For
    // a name that already exists just the coordinates and the letter may be taken over; number,
    // relation and Show must survive.
    CreateBodyPoint("Stabar at Link", 4, 5, 6, "XX", 7, 1, true, 101, 2);

    EXPECT_EQ(Points.Count(), count);
    for (const auto& [now, then] : {std::pair{Point("Stabar at Link"), before},
                                    std::pair{Point("Stabar at Link(SYM)"), beforeTwin}}) {
        SCOPED_TRACE(then.Name);
        // The twin is expected at y = 5 as well, not -5: the coordinates are stored unmirrored and
        // Cleanoffs() has not run here.
        EXPECT_XYZ(now, 4, 5, 6);
        EXPECT_EQ(now.Letter, "XX");
        EXPECT_EQ(now.PointNumber, then.PointNumber);
        EXPECT_EQ(now.RelativePoint, then.RelativePoint);
        EXPECT_EQ(now.RelativeType, then.RelativeType);
        EXPECT_EQ(now.Show, then.Show);
    }
}

TEST_F(CreateBodyPointTest, KeepAsBodyWritesNothing) {
    // kKeep as the body number means there is no body to put a new point on. The call returns
    // without a record and without an exception, unlike the unknown body name above.
    CreateBodyPoint("New", 1, 2, 3, "N", kKeep, 1, true, kKeep, kKeep);
    EXPECT_EQ(Points.Count(), 2);
}

// An independent point's twin cannot mirror a control point that was not given: it mirrors the
// point itself, and no error is shown on the way.
TEST_F(CreateBodyPointTest, IndependentPointsTwinMirrorsThePoint) {
    // Type 99 comes without a control point, so it is dropped: the point is stored with relative
    // point 0 and type 0.
    CreateBodyPoint("Stabar at Bend", 30, 380, 160, "SE", bushingBody_, 3, true, kKeep, 99);

    const PointRecord& p = Point("Stabar at Bend");
    EXPECT_EQ(p.PointNumber, bushingBody_ * 100 + 2);
    EXPECT_EQ(p.RelativePoint, 0);
    EXPECT_EQ(p.RelativeType, 0);
    const PointRecord& t = Point("Stabar at Bend(SYM)");
    EXPECT_EQ(t.RelativePoint, p.PointNumber);
    EXPECT_EQ(t.RelativeType, SymmetryRelationship);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_TRUE(Module1::Cleanoffs());
    EXPECT_XYZ(Point("Stabar at Bend(SYM)"), 30, -380, 160);
    // The twin's number is taken: the twin body's next point does not get it again.
    EXPECT_NE(NewPointNumber(PointBody(t.PointNumber)), t.PointNumber);
}

class CreateRelativePointTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        // Body 41, index 5. Leaving indices 1 to 4 free shows below that a new point takes the
        // lowest free number, 4101, and not the one after the highest.
        AddPoint(4105, "Stabar at Link", 10, -300, 200);
        MarkLoaded();
    }
};

TEST_F(CreateRelativePointTest, NewPointLiesOnTheControlPointsBodyAtTheOffset) {
    CreateRelativePoint("Stabar at Link", 0, 1.0, 0, "Stabar at Link+X LOCAL", "SLX");

    const PointRecord& p = Point("Stabar at Link+X LOCAL");
    EXPECT_EQ(p.PointNumber, 4101);
    EXPECT_EQ(p.RelativePoint, 4105);
    EXPECT_EQ(p.Letter, "SLX");
    EXPECT_EQ(p.Show, 0);
    // Until Cleanoffs() runs, the record holds the control point's own coordinates. The offset of
    // 1 in y lives in the relationship and moves the point from -300 to -299 afterwards.
    EXPECT_XYZ(p, 10, -300, 200);
    EXPECT_EQ(RelationshipOf("Stabar at Link+X LOCAL").Name, "Stabar at Link+X LOCAL");
    const PointRecord& t = Point("Stabar at Link+X LOCAL(SYM)");
    EXPECT_EQ(t.PointNumber, 101);
    // Here the twin mirrors the new point 4101, not the control point 4105, so it follows the
    // offset too: y = -299 becomes 299.
    EXPECT_EQ(t.RelativePoint, 4101);
    EXPECT_EQ(t.RelativeType, SymmetryRelationship);
    EXPECT_EQ(t.Letter, "SLX");
    EXPECT_EQ(t.Show, 0);
    ASSERT_TRUE(Module1::Cleanoffs());
    EXPECT_XYZ(Point("Stabar at Link+X LOCAL"), 10, -299, 200);
    EXPECT_XYZ(Point("Stabar at Link+X LOCAL(SYM)"), 10, 299, 200);

    // Again with new offsets: the point moves, no record is added.
    const int points = Points.Count(), relationships = Relationships.Count();
    CreateRelativePoint("Stabar at Link", 1.0, 0, 0, "Stabar at Link+X LOCAL", "other");
    ASSERT_TRUE(Module1::Cleanoffs());
    EXPECT_EQ(Points.Count(), points);
    EXPECT_EQ(Relationships.Count(), relationships);
    // The second offsets replace the first instead of adding to them: x goes from 10 to 11 and y
    // returns to -300. The letter "other" is ignored, while CreateBodyPoint does overwrite the
    // letter of an existing point.
    EXPECT_XYZ(Point("Stabar at Link+X LOCAL"), 11, -300, 200);
    EXPECT_EQ(Point("Stabar at Link+X LOCAL").Letter, "SLX");
}

TEST_F(CreateRelativePointTest, MissingControlPointChangesNothing) {
    CreateRelativePoint("Nowhere", 1, 1, 1, "P", "P");
    EXPECT_EQ(Points.Count(), 1);
    // The four relationships are the built-in ones, so a relationship created by a call gets a
    // type above 4.
    EXPECT_EQ(Relationships.Count(), 4);
}

// A point of that name that is independent or placed by a built-in relationship is given an
// offset relationship of its own from the control point; the built-in one stays as it is.
TEST_F(CreateRelativePointTest, ExistingPointWithoutOwnRelationshipIsPlacedFromTheControlPoint) {
    for (int relativeType : {0, 1}) {
        SCOPED_TRACE(relativeType);
        // gtest has already run SetUp once, and the second pass follows the first. The count of 2
        // below holds because SetUp starts again from empty tables; the TearDown at the end of the
        // loop pairs with this call.
        SetUp();
        AddPoint(4106, "Local", 0, 0, 0, relativeType == 0 ? 0 : 4105, relativeType);
        MarkLoaded();

        CreateRelativePoint("Stabar at Link", 0, 0, 2.0, "Local", "L");

        // Still two points: placing an existing point that has no twin does not add one.
        EXPECT_EQ(Points.Count(), 2);
        EXPECT_EQ(Point("Local").PointNumber, 4106);
        EXPECT_EQ(Point("Local").RelativePoint, 4105);
        EXPECT_GT(Point("Local").RelativeType, 4);
        ExpectBuiltInsUntouched();
        ASSERT_TRUE(Module1::Cleanoffs());
        EXPECT_XYZ(Point("Local"), 10, -300, 202);
        TearDown();
    }
}

class DeletePointAndTwinTest : public GeometryTest {};

TEST_F(DeletePointAndTwinTest, RemovesThePointAndItsTwinWhereverTheTwinStands) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> points;
        // Position in the table counted from 1, not a point number. Index 0 therefore names no
        // point and must leave the table as it is.
        int index;
        std::vector<std::string> left;
    } cases[] = {
        {"twin after the point", {{101, "A"}, {4101, "A(SYM)"}, {102, "B"}}, 1, {"B"}},
        // removing the twin first must not shift the point out from under the second removal
        {"twin before the point", {{4101, "A(SYM)"}, {102, "B"}, {101, "A"}, {103, "C"}}, 3, {"B", "C"}},
        {"twin adjacent before", {{102, "B"}, {4101, "A(SYM)"}, {101, "A"}, {103, "C"}}, 3, {"B", "C"}},
        {"no twin stored", {{101, "A"}, {102, "B"}}, 1, {"B"}},
        {"number without a twin", {{9001, "A"}, {101, "B"}}, 1, {"B"}},
        {"index 0", {{101, "A"}, {4101, "A(SYM)"}}, 0, {"A", "A(SYM)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points.Reset();
        for (const auto& [number, name] : c.points) AddPoint(number, name);
        // In "twin before the point", position 3 holds A. Once the twin at position 1 is gone, A
        // stands at 2 and C at 3, so a second removal at 3 would take C.
        DeletePointAndTwin(c.index);
        EXPECT_EQ(PointNames(), c.left);
    }
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

}  // namespace
