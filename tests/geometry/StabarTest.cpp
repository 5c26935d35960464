/*
 * Checks connecting, drawing and disconnecting the stabilizer bar. The fixture builds the points,
 * twins and components the bar needs, SetStabarCenter adds or removes the centre assembly together
 * with the bar's graphics, and UpdateStabarGraphics handles the graphics alone. ExpectElements
 * compares the graphics table with seven expected rows. Tables are indexed by position from 1,
 * while assemblies and graphics refer to components and points by number, so the tests keep the
 * two apart.
 */
#include <gtest/gtest.h>

#include "GeometryFixture.h"
#include "app/modMCSStabar.h"
#include "app/modPointsDerived.h"

using namespace modMCS;

namespace {

// One expected row of the graphics table. End points are given by name and turned into numbers by
// Number(), so the rows do not depend on the numbering.
struct Element {
    const char* name;
    const char* point1;
    const char* point2;
    float param1, param2, param3;
    int type, color;
};

class StabarTest : public GeometryTest {
protected:
    // The bar as the generator leaves it: its four points with their twins on two bodies, a
    // component "Stabar Center" whose number differs from its table position, and an unrelated
    // graphic element that must survive.
    void SetUp() override {
        GeometryTest::SetUp();
        const int end = AddBody("Stabar End"), bushing = AddBody("Stabar at Bushing"), arm = AddBody("LCA");
        modPoints::CreateBodyPoint("Stabar at Bend", 100, 300, 150, "SE", end, 3, true, kKeep, kKeep);
        modPoints::CreateBodyPoint("Stabar at Link", -100, 320, 160, "SL", end, 3, true, kKeep, kKeep);
        modPoints::CreateBodyPoint("Link at Arm", -100, 330, 250, "LA", arm, 3, true, kKeep, kKeep);
        modPoints::CreateBodyPoint("Stabar at Bushing", 100, 250, 150, "SB", bushing, 3, true, kKeep, kKeep);
        AddComponent("Spare", 1);
        AddComponent("Stabar Link", kCompFixedLink, 90);
        // The stored size is negative, but the graphics are expected with 25: drawing uses the
        // magnitude. center_ keeps the component's number, not its position.
        center_ = AddComponent("Stabar Center", kCompTubeBeam, -25.0);
        // Removing "Spare" from position 1 moves the others up one place while they keep their
        // numbers. Code that mixes up position and number then picks the wrong component.
        modCreateDelete::DeleteCompStatement(1);
        modCreateDelete::CreateGraphicsStatement(101, 102, 1, 1, 1, 3, 2, 1.0f, "Knuckle", kKeep);
    }
    static int Number(const std::string& name) { return Point(name).PointNumber; }
    // bar is the size of the bar's own elements; the bushings are drawn at twice that, 50 for a
    // bar of 25.
    void ExpectElements(float bar, float link, float bushingLength) {
        const Element expected[] = {
            {"Stabar End", "Stabar at Bend", "Stabar at Link", bar, bar, 0, 3, 16},
            {"Stabar End(SYM)", "Stabar at Bend(SYM)", "Stabar at Link(SYM)", bar, bar, 0, 3, 16},
            {"Stabar Center", "Stabar at Bend", "Stabar at Bend(SYM)", bar, bar, 0, 3, 16},
            {"Stabar Link", "Stabar at Link", "Link at Arm", link, link, 0, 3, 8},
            {"Stabar Link(SYM)", "Stabar at Link(SYM)", "Link at Arm(SYM)", link, link, 0, 3, 8},
            {"Stabar Bushing", "Stabar at Bushing", "Stabar at Bend", 2 * bar, 2 * bar, bushingLength, 8, 19},
            {"Stabar Bushing(SYM)", "Stabar at Bushing(SYM)", "Stabar at Bend(SYM)", 2 * bar, 2 * bar,
             bushingLength, 8, 19},
        };
        // Seven bar elements plus "Knuckle". This is an ASSERT because the loop below reads
        // positions 2 to 8.
        ASSERT_EQ(Graphics.Count(), 8);
        EXPECT_EQ(Graphics[1].Name, "Knuckle");
        for (int i = 0; i < 7; ++i) {
            const Element& e = expected[i];
            // Positions start at 1 and "Knuckle" holds the first, so expected row 0 is compared
            // with position 2.
            const GraphicRecord& g = Graphics[i + 2];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(g.Name, e.name);
            EXPECT_EQ(g.Point1, Number(e.point1));
            EXPECT_EQ(g.Point2, Number(e.point2));
            EXPECT_FLOAT_EQ(g.Param1, e.param1);
            EXPECT_FLOAT_EQ(g.Param2, e.param2);
            EXPECT_FLOAT_EQ(g.Param3, e.param3);
            EXPECT_EQ(g.GraphicType, e.type);
            EXPECT_EQ(g.Color, e.color);
            EXPECT_EQ(g.Alpha, 1.0f);
        }
    }
    int center_ = 0;
};

TEST_F(StabarTest, ConnectingTwiceLeavesOneCentreAndSevenElements) {
    ASSERT_NE(Components[1].Number, 1);  // position and number differ
    EXPECT_FALSE(HasStabarCenter());

    SetStabarCenter(true);

    ASSERT_TRUE(HasStabarCenter());
    ASSERT_EQ(Assemblies.Count(), 1);
    const AssemblyRecord& a = Assemblies[1];
    EXPECT_EQ(a.Name, "Stabar Center");
    EXPECT_EQ(a.Component, center_);
    EXPECT_EQ(a.Position, Number("Stabar at Bushing"));
    EXPECT_EQ(a.Connection, Number("Stabar at Bushing(SYM)"));
    EXPECT_EQ(a.Reference1, 0);
    EXPECT_EQ(a.Reference2, 0);
    EXPECT_EQ(a.Show, 3);
    EXPECT_EQ(a.Letter, "");
    ExpectElements(25, 12, 40);

    // FindComponent turns the number into a position before indexing. The new magnitude of 30 must
    // show up in the same seven elements, so the second connect replaces them and does not append.
    Components[modMCS::FindComponent(center_)].Param(1) = -30.0;
    SetStabarCenter(true);
    EXPECT_EQ(Assemblies.Count(), 1);
    ExpectElements(30, 12, 40);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(StabarTest, FixedSizesAreMillimetresInTheModelUnit) {
    ModelUnits.DistanceLabel = "in";
    UpdateStabarGraphics(true);
    // The 12 and 40 are fixed millimetre sizes and become about 0.472 and 1.575 in inches. The 25
    // comes from the component, is already in the model unit and stays unconverted.
    ExpectElements(25, static_cast<float>(12 / 25.4), static_cast<float>(40 / 25.4));
}

TEST_F(StabarTest, DisconnectingRemovesTheCentreAndTheBarsElementsOnly) {
    SetStabarCenter(true);
    SetStabarCenter(false);
    EXPECT_FALSE(HasStabarCenter());
    EXPECT_EQ(Assemblies.Count(), 0);
    ASSERT_EQ(Graphics.Count(), 1);
    EXPECT_EQ(Graphics[1].Name, "Knuckle");
}

TEST_F(StabarTest, WithoutStabarEndNothingIsDeleted) {
    UpdateStabarGraphics(true);
    // "Stabar End" acts as the mark that the bar is drawn. Without it the removal does nothing, so
    // 8 minus this one leaves 7 elements, the other six of the bar included.
    modCreateDelete::DeleteGraphicsStatement(modMCS::FindGraphic("Stabar End"));
    UpdateStabarGraphics(false);
    EXPECT_EQ(Graphics.Count(), 7);
}

TEST_F(StabarTest, MissingComponentOrPointIsReportedAndWritesNothing) {
    // This twin is used by the fifth element alone. That not even the first four are written shows
    // that the points are looked up before the first element is stored.
    modCreateDelete::DeletePointStatement(modPoints::FindPointIndex(std::string("Link at Arm(SYM)")));
    UpdateStabarGraphics(true);
    EXPECT_EQ(Graphics.Count(), 1);
    EXPECT_TRUE(prompt.Saw("\"Link at Arm(SYM)\"")) << prompt.All();

    prompt.Clear();
    modCreateDelete::DeleteCompStatement(modMCS::FindComponent(std::string("Stabar Center")));
    // The point deleted above is still missing too, but one message is expected and it names the
    // component. Neither the assembly nor any graphics may be left behind.
    SetStabarCenter(true);
    EXPECT_FALSE(HasStabarCenter());
    EXPECT_EQ(Graphics.Count(), 1);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.Saw("the component \"Stabar Center\"")) << prompt.All();
}

}  // namespace
