/*
 * Tests point numbers and the searches built on them: mirror twins, lookup by number or name,
 * relationships, and the allocation of new numbers. A point number joins a body and a sub-point,
 * so 4101 is sub-point 1 of body 41 and -601 is sub-point 1 of body -6. Some searches return a
 * table position and others a point number, so the expected values are not interchangeable between
 * them. Allocation relies on marks taken from the loaded points, and without marking it starts
 * from sub-point 1 whatever the table holds.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/LookupFixture.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"

using namespace modPoints;

// The twin keeps the sub-point and changes the body: 101 is body 1, whose mirror is 41, giving
// 4101. A result of 0 means no twin, which also covers numbers with sub-point 0, such as 4000.
TEST(SymmetricNumberTest, KnownPairs) {
    struct Case {
        int n, twin;
    } cases[] = {
        {101, 4101},   {4101, 101},   {-101, -601},  {-601, -101}, {8201, 9201}, {9201, 8201},
        {3999, 7999},  {-599, -1099}, {-1099, -599}, {0, 0},       {-600, 0},
        // bodies 40 and 80 are the fortieth pair, like their body numbers
        {4001, 8001},  {8099, 4099},
        // the rack is its own twin: sub-points 1..40 pair with 41..80, the rest have no twin
        {8101, 8141},  {8140, 8180},  {8141, 8101},  {8180, 8140}, {8181, 0},    {8199, 0},
        // no twin body, or not a point number at all
        {1, 0},        {9001, 0},     {9150, 0},     {4000, 0},    {100, 0},     {10001, 0},
        {-50, 0},      {-1100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SymmetricNumber(c.n), c.twin) << "n = " << c.n;
}

// Every point number that has a twin gets it back from its twin, on the same sub-point of the
// twin body; every point of a body with a mirror body has a twin.
TEST(SymmetricNumberTest, TwinOfTwinOverTheWholeRange) {
    // The counter is an int, so stepping past the largest 16-bit value ends the loop instead of
    // overflowing.
    for (int n = std::numeric_limits<int16_t>::min(); n <= std::numeric_limits<int16_t>::max(); ++n) {
        const int t = SymmetricNumber(n);
        if (t == 0) continue;
        ASSERT_NE(t, n) << n;
        ASSERT_EQ(SymmetricNumber(t), n) << n;
        ASSERT_EQ(PointBody(t) == 81, PointBody(n) == 81) << n;
        // Rack points pair within body 81 on different sub-points, such as 8101 with 8141, so the
        // same-sub-point rule applies only to the other bodies.
        if (PointBody(n) != 81) {
            ASSERT_EQ(PointSubPoint(t), PointSubPoint(n)) << n;
        }
    }
    for (int b = -10; b <= 99; ++b) {
        int twinBody = modMCS::MirrorBodyNumber(b);
        // MirrorBodyNumber gives 0 for these bodies, but their points do pair, ten bodies apart:
        // 8201 with 9201. The expected twin body is therefore filled in here.
        if (b >= 82 && b <= 89) twinBody = b + 10;
        if (b >= 92 && b <= 99) twinBody = b - 10;
        for (int s = 1; s <= 99; ++s) {
            const int n = PointNumberOf(b, s);
            if (b == 81) {
                EXPECT_EQ(SymmetricNumber(n) != 0, s <= 80) << n;
            } else if (twinBody == 0) {
                EXPECT_EQ(SymmetricNumber(n), 0) << n;
            } else {
                EXPECT_EQ(SymmetricNumber(n), PointNumberOf(twinBody, s)) << n;
            }
        }
    }
}

// Loads three bodies and six points whose positions, 1 to 6, are what the index searches return.
// The names include stray blanks, mixed case and one that reads as a number, to tell the matching
// rules apart.
class PointLookupTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddBody(-1, "Ground");
        AddBody(1, "Knuckle");
        AddBody(2, "SUBFRAME");
        AddPoint(101, "Wheel Center", "WC");
        AddPoint(102, "  wheel center rh ", "WR");
        AddPoint(103, "101", "N");
        AddPoint(104, "Tire Contact Patch", "TP", 101, 5);
        AddPoint(-101, "Stabar at Bushing(GND)", "SB", 101, 1);
        AddPoint(201, "Rack Center(SUBFRAME)", "RC");
    }
};

TEST_F(PointLookupTest, FindPointIndexByNumberOrName) {
    EXPECT_EQ(FindPointIndex(101), 1);
    EXPECT_EQ(FindPointIndex(std::string("101")), 3);  // a text is a name, even when it reads as a number
    EXPECT_EQ(FindPointIndex(101.0), 1);
    // A fractional number matches no point; it is not rounded to 101.
    EXPECT_EQ(FindPointIndex(101.5), -1);
    EXPECT_EQ(FindPointIndex(static_cast<float>(-101)), 5);
    EXPECT_EQ(FindPointIndex("WHEEL CENTER"), 1);
    EXPECT_EQ(FindPointIndex("WHEEL CENTER RH"), -1);  // names are not trimmed here
    EXPECT_EQ(FindPointIndex(999), -1);
}

// The search tries the mirror number first, then a partner name with or without "(SYM)", and
// finally returns the mirror number even if no such point exists. For 105 there is no point 4105,
// so the name leads to 106. A caller has to check that the result is a real point.
TEST_F(PointLookupTest, TwinPointByNumberOrOnABodyWithoutTwinByName) {
    AddBody(41, "Knuckle(SYM)", 1);
    AddPoint(4101, "Wheel Center(SYM)", "WC");
    AddPoint(105, "Spring Top", "ST");
    AddPoint(106, " spring top(sym)", "ST");
    AddPoint(107, "Lonely", "L");
    struct Row {
        int number, twin;
        const char* why;
    };
    const Row rows[] = {
        {101, 4101, "the twin body's point of the same sub-point"},
        {4101, 101, "and back"},
        {105, 106, "no point 4105: the point named with (SYM), trimmed and in any case"},
        {106, 105, "a (SYM) point's partner without the suffix"},
        {107, 4107, "no twin at all: the mirror number as it is, for the caller to report"},
        {999, 4999, "no such point"},
        {201, 4201, "no twin point of any kind"},
    };
    for (const Row& r : rows) EXPECT_EQ(TwinPointNumber(r.number), r.twin) << r.why;
}

// With "-9999" as the second argument the whole name is compared. Any other text used here is a
// qualifier, and the name must contain both words.
TEST_F(PointLookupTest, FindPointNumberExactOrByQualifier) {
    EXPECT_EQ(FindPointNumber("wheel center rh", "-9999"), 102);  // trimmed, any case
    // The result is the point number 102, not its position 2.
    EXPECT_EQ(FindPointNumber("WHEEL CENTER", "RH"), 102);       // both words, not the plain one
    EXPECT_EQ(FindPointNumber("WHEEL CENTER", "LH"), -1);
    // The stored name is lower case yet matches the upper-case words, so it is the stored side
    // that is converted. Pass both words in upper case.
    EXPECT_EQ(FindPointNumber("wheel center", "RH"), -1);        // containment is case-sensitive
    EXPECT_EQ(FindPointNumber("Nothing", "-9999"), -1);
    Points.Reset();
    EXPECT_EQ(FindPointNumber("WHEEL CENTER", "-9999"), -1);
}

TEST_F(PointLookupTest, NamedPointsAndSecondaryPoints) {
    EXPECT_EQ(WheelCenterNumber(), 101);
    EXPECT_EQ(TireContactPatchNumber(), 104);
    EXPECT_EQ(PointNameByNumber(-101), "Stabar at Bushing(GND)");
    EXPECT_EQ(PointNameByNumber(555), "");
    // A secondary point is named as the base name followed by its body in brackets. The result is
    // a position: 5 is point -101, whose body is the ground.
    EXPECT_EQ(FindSecondaryPoint("STABAR AT BUSHING"), 5);
    EXPECT_EQ(FindSecondaryPoint("Rack Center"), 6);
    EXPECT_EQ(FindSecondaryPoint("Wheel Center"), -1);
    // "(GND)" belongs to every ground body (negative Number), whatever its name.
    Bodies[1].Name = "Chassis";
    EXPECT_EQ(FindSecondaryPoint("STABAR AT BUSHING"), 5);
    AddPoint(202, "Wheel Center(GROUND)", "WG");
    // Position 2 holds body 1. Its number is positive, so its suffix is its own name and not
    // "GND".
    Bodies[2].Name = "GROUND";
    EXPECT_EQ(FindSecondaryPoint("Wheel Center"), 7) << "a moving body named GROUND keeps its own name";
    EXPECT_TRUE(IsControlPoint(101));
    EXPECT_FALSE(IsControlPoint(102));
}

TEST_F(PointLookupTest, RelationshipLookups) {
    RelationshipRecord r;
    r.Name = "Equal";
    r.Number = 1;
    Relationships.Append(r);
    r.Name = "SPINDLE REFERENCE";
    r.Number = 7;
    Relationships.Append(r);
    // Position 2 holds relationship number 7, so the two searches below and here agree on the
    // position while using different keys.
    EXPECT_EQ(FindRelationship("SPINDLE REFERENCE"), 2);
    EXPECT_EQ(FindRelationship("equal"), -1);
    EXPECT_EQ(FindRelationshipNumber(7), 2);
    EXPECT_EQ(FindRelationshipNumber(3), -1);
    MarkUsedRelationshipNumbers();
    // Numbers 1 and 7 are marked, so 2 and 3 are the lowest free ones.
    EXPECT_EQ(NextRelationshipNumber(), 2);
    EXPECT_EQ(NextRelationshipNumber(), 3);
}

TEST_F(PointLookupTest, NewPointNumbersFollowTheMarksOfTheLoadedPoints) {
    modMCS::MarkUsedNumbers();
    // Points 101 to 104 occupy sub-points 1 to 4 of body 1.
    EXPECT_EQ(NewPointNumber(1), 105);
    EXPECT_EQ(NewPointNumber("ground"), -102);
    EXPECT_EQ(NewPointNumber("SUBFRAME"), 202);
    EXPECT_EQ(NextSubPointNumber(-10), 1);
    // The direct call above already took sub-point 1 of body -10, so this one gets sub-point 2.
    // For a negative body the sub-point is added away from zero, giving -1002.
    EXPECT_EQ(NewPointNumber(-10), -1002);
    ClearSubPointNumbers();
    // Point 101 still exists, but its mark is gone. With a loaded model, mark the numbers again
    // after clearing or an existing number is handed out.
    EXPECT_EQ(NewPointNumber(1), 101);
}

TEST_F(PointLookupTest, PointAllocationRefusesUnknownBodiesAndNeverRepeats) {
    // An unknown body name is not the ground body.
    try {
        NewPointNumber("No Such Body");
        FAIL() << "expected a refusal";
    } catch (const KvError& e) {
        EXPECT_STREQ(e.what(), "There is no body named \"No Such Body\".");
    }
    EXPECT_EQ(NewPointNumber("Ground"), -101);  // nothing was taken from the ground body

    EXPECT_THROW(NewPointNumber(modMCS::kNoBody), KvError);
    // Bodies run from -10 to 99, so 100 and -11 are the first values refused at each end.
    EXPECT_THROW(NextSubPointNumber(100), KvError);
    EXPECT_THROW(NextSubPointNumber(-11), KvError);

    // Starts at 2 because the call by name above already took sub-point 1 of the ground body.
    for (int s = 2; s <= 99; ++s) ASSERT_EQ(NewPointNumber(-1), -100 - s);
    try {
        NewPointNumber(-1);
        FAIL() << "expected exhaustion";
    } catch (const KvError& e) {
        EXPECT_STREQ(e.what(), "No point number is free on body -1: its sub-points 1 to 99 are all in use.");
    }
}

// Nothing is marked here, so all of 1 to 99 can be taken before the allocation fails.
TEST_F(PointLookupTest, RelationshipNumbersRunOut) {
    for (int n = 1; n <= 99; ++n) ASSERT_EQ(NextRelationshipNumber(), n);
    EXPECT_THROW(NextRelationshipNumber(), KvError);
    ClearRelationshipNumbers();
    EXPECT_EQ(NextRelationshipNumber(), 1);
}
