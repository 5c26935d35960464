/*
 * Exercises the lookups over a small model held in global tables: finding rows by number or name,
 * pairing a body with its mirror twin, and handing out free body and component numbers. SetUp
 * fills the tables before each fixture test, and a test then adds or changes rows for its own
 * case. Finders return a 1-based position in the table, or -1 when nothing matches, which is not
 * the same as the row's own number. Allocation works from used-number flags: marking sets them
 * from the loaded rows, each allocation takes the lowest free one, and clearing forgets them all.
 */
#include <gtest/gtest.h>

#include "tests/support/LookupFixture.h"
#include "app/modMCSLookups.h"

using namespace modMCS;

class McsLookupTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddBody(-1, "Ground", -6);
        AddBody(1, "Knuckle", 41);
        AddBody(41, "Knuckle(SYM)", 1);
        AddBody(81, "RACK", 81);
        AddComponent(7, 4, " Rack ");
        AddComponent(3, 11, "Wheel Constraint");
        AssemblyRecord a;
        // The assemblies are appended in the opposite order to their components, so component 7 is
        // at position 1 among the components but its assembly is at position 2.
        a.Component = 3;
        a.Name = "  WHEEL CONSTRAINT";
        Assemblies.Append(a);
        a.Component = 7;
        a.Name = "Rack";
        Assemblies.Append(a);
        GraphicRecord g;
        g.Name = "Tire";
        Graphics.Append(g);
    }
};

TEST_F(McsLookupTest, ComponentsAndAssembliesByNumberOrName) {
    EXPECT_EQ(FindComponent(7), 1);
    EXPECT_EQ(FindComponent(99), -1);
    EXPECT_EQ(FindComponent("rack"), 1);     // stored blanks trimmed, any case
    EXPECT_EQ(FindComponent(" RACK"), -1);   // the key itself is not trimmed
    // A text argument is compared with names only, so "7" does not find component number 7.
    EXPECT_EQ(FindComponent(std::string("7")), -1);
    EXPECT_TRUE(ComponentTypeUsed(4));
    EXPECT_FALSE(ComponentTypeUsed(5));

    EXPECT_EQ(FindAssembly(7), 2);  // the first assembly placing component 7
    EXPECT_EQ(FindAssembly("wheel constraint"), 1);
    EXPECT_EQ(FindAssembly(5), -1);
    EXPECT_EQ(FindGraphic("TIRE"), 1);
    EXPECT_EQ(FindGraphic("Spring"), -1);
}

TEST_F(McsLookupTest, BodiesByNumberOrName) {
    EXPECT_EQ(FindBody(41), 3);
    EXPECT_EQ(FindBody("Knuckle"), 2);
    EXPECT_EQ(FindBody("knuckle"), -1);  // exact name, case counts
    // This -1 is the number of the ground body, found in any case, and not the finders' "no match"
    // result. That clash is why a missing name gives kNoBody instead.
    EXPECT_EQ(BodyNumberByName("GROUND"), -1);
    EXPECT_EQ(BodyNumberByName("knuckle(sym)"), 41);
    // A body that is not there is not the ground body.
    EXPECT_EQ(BodyNumberByName("Nowhere"), kNoBody);
    EXPECT_NE(BodyNumberByName("Nowhere"), -1);
    EXPECT_EQ(BodyName(81), "RACK");
    EXPECT_EQ(BodyName(2), "");
}

TEST(MirrorBodyNumberTest, PairsAndSelfTwins) {
    struct Case {
        int n, twin;
    } cases[] = {{1, 41}, {40, 80}, {41, 1}, {80, 40}, {-1, -6}, {-5, -10}, {-6, -1},
                 {-10, -5}, {81, 81}, {85, 0}, {0, 0}, {90, 0}, {-11, 0}, {100, 0}};
    for (const Case& c : cases) EXPECT_EQ(MirrorBodyNumber(c.n), c.twin) << c.n;
    // Pairing has to work both ways: 1 gives 41 and 41 gives 1 again, while 81 gives itself. A
    // result of 0 means no twin, so those numbers are left out of the check.
    for (int n = -10; n <= 99; ++n) {
        const int t = MirrorBodyNumber(n);
        if (t != 0) {
            EXPECT_EQ(MirrorBodyNumber(t), n) << n;
        }
    }
}

TEST_F(McsLookupTest, IsSymmetricBodyFollowsItsOwnPairingRule) {
    AddBody(-6, "Ground(SYM)", -1);
    // Body 85 names 95 as its twin. Body 95 is not in the table and MirrorBodyNumber(85) is 0, yet
    // the case below expects true.
    AddBody(85, "Odd", 95);
    struct Case {
        std::string name;
        bool expected;
    } cases[] = {{"Knuckle", true}, {"Knuckle(SYM)", true}, {"Ground", true},
                 {"Ground(SYM)", false}, {"RACK", true}, {"Odd", true}, {"Missing", false}};
    for (const Case& c : cases) {
        // The name is passed as a modifiable variable because the call can overwrite it, as the
        // point case below shows.
        std::string name = c.name;
        EXPECT_EQ(IsSymmetricBody(name, 0), c.expected) << c.name;
    }
    Bodies[3].SymmetricBodyNumber = 0;  // a twin that no longer names its body
    std::string name = "unused";
    // Point 4105 is sub-point 5 of body 41, which stands at position 3. The incoming "unused" is
    // therefore replaced by that body's name.
    EXPECT_FALSE(IsSymmetricBody(name, 4105));  // the name comes from the point's body
    EXPECT_EQ(name, "Knuckle(SYM)");
}

TEST_F(McsLookupTest, BodyNumbersSkipTheLoadedOnesAndRunOut) {
    Bodies.Reset();
    AddBody(1, "A");
    AddBody(2, "B");
    AddBody(4, "C");
    MarkUsedNumbers();
    // Bodies 1, 2 and 4 are marked, so the gap at 3 is filled first and the next free number is 5.
    EXPECT_EQ(NextBodyNumber(), 3);
    EXPECT_EQ(NextBodyNumber(), 5);
    for (int n = 6; n <= 40; ++n) ASSERT_EQ(NextBodyNumber(), n);
    try {
        NextBodyNumber();
        FAIL() << "expected exhaustion";
    } catch (const KvError& e) {
        EXPECT_STREQ(e.what(), "No body number is free: bodies 1 to 40 are all in use.");
    }
    ClearBodyNumbers();
    // Body 1 is still in the table, but allocation looks only at the flags, which were just
    // cleared.
    EXPECT_EQ(NextBodyNumber(), 1);
}

TEST_F(McsLookupTest, ComponentNumbersSkipTheLoadedOnesAndRunOut) {
    MarkUsedComponentNumbers();
    EXPECT_EQ(NextComponentNumber(), 1);
    EXPECT_EQ(NextComponentNumber(), 2);
    EXPECT_EQ(NextComponentNumber(), 4);
    // Components 3 and 7 are loaded. The gaps below 5 are already used up, so only 7 has to be
    // skipped on the way to 99.
    for (int n = 5; n <= 99; ++n) {
        if (n != 7) {
            ASSERT_EQ(NextComponentNumber(), n);
        }
    }
    EXPECT_THROW(NextComponentNumber(), KvError);
    ClearComponentNumbers();
    EXPECT_EQ(NextComponentNumber(), 1);
}

// Numbers from a damaged file lie outside the flag tables: marking skips them, and nothing
// that can be handed out is lost.
TEST_F(McsLookupTest, MarkingSkipsNumbersOutsideTheFlagTables) {
    AddBody(120, "Far");
    AddPoint(15001, "Far point");
    AddPoint(-2500, "Deep point");
    AddPoint(100, "Sub-point zero");
    AddPoint(8101, "Rack point");
    AddComponent(150, 1, "Far component");
    AddComponent(-3, 1, "Negative component");
    EXPECT_NO_THROW(MarkUsedNumbers());
    EXPECT_NO_THROW(MarkUsedComponentNumbers());
    EXPECT_EQ(UsedBodyNumbers[81], 1);
    EXPECT_EQ(UsedSubPointNumbers[81][1], 1);
    EXPECT_EQ(UsedBodyNumbers[1], 1);  // the body of point 100 is taken, its sub-point 0 is not one
    // Point 100 splits into body 1 and sub-point 0. Sub-points start at 1, so the first one on
    // body 1 is still free.
    EXPECT_EQ(modPoints::NextSubPointNumber(1), 1);
}
