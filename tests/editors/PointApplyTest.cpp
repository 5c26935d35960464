// The points editor's Apply: the grids back into Points and Relationships.
#include <gtest/gtest.h>

#include "app/ModelTables.h"
#include "app/modPointsDerived.h"
#include "editors/geometry/PointGrid.h"
#include "tests/editors/EditorsFixture.h"

namespace {

using C = PointGrid;

class PointApplyTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        grid.Load();
    }
    void set(int row, int col, const std::string& text) { grid.Grid().SetTextMatrix(row, col, text); }
    PointGrid grid;
};

TEST_F(PointApplyTest, RebuildsThePointsFromTheNamedRowsAsShown) {
    int row = 0;
    grid.AddPointRow(row, "1,234.5", ".5", "-.25", "B", "SHOWN", C::kKeepCell, 3, 2, 1, C::kKeepCell, C::kKeepCell);
    row = 0;
    grid.AddPointRow(row, "12.3456", "0", "0", "", "", C::kKeepCell, 3, 3, 1, C::kKeepCell, C::kKeepCell);
    grid.SetChangeFlag(true);

    ASSERT_TRUE(grid.Apply());
    // The unnamed row is left out; the others keep grid order.
    EXPECT_EQ(PointNames(), (std::vector<std::string>{"LBJ", "LBJ(SYM)", "SHOWN"}));
    const PointRecord& p = Point("SHOWN");
    EXPECT_EQ(p.PointNumber, 302);
    EXPECT_DOUBLE_EQ(p.X, 1234.5);
    EXPECT_DOUBLE_EQ(p.Y, 0.5);
    EXPECT_DOUBLE_EQ(p.Z, -0.25);
    EXPECT_EQ(p.Letter, "B");
    EXPECT_EQ(p.Show, 1);
    EXPECT_EQ(p.RelativePoint, 0);
    // The mirror is recomputed from its control point.
    EXPECT_DOUBLE_EQ(Point("LBJ(SYM)").Y, -700);
    EXPECT_EQ(Point("LBJ(SYM)").RelativePoint, 301);
    EXPECT_EQ(Point("LBJ(SYM)").RelativeType, 3);

    EXPECT_TRUE(ModelChanged);
    EXPECT_FALSE(ModelSolved);
    EXPECT_FALSE(grid.ChangeFlag());
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(PointApplyTest, CoordinatesAreStoredRoundedAsShownAndRelativePointsRecomputed) {
    set(1, C::kColX, "12.35");  // what a grid shows for 12.3456
    AddRelationship(6, "OFF", 1, 2, 3);
    grid.LoadRelationships();
    int row = 0;
    grid.AddPointRow(row, "0", "0", "0", "", "OFF", 6, 3, 2, 2, 301, C::kKeepCell);
    ASSERT_TRUE(grid.Apply());
    EXPECT_DOUBLE_EQ(Point("LBJ").X, 12.35);
    const PointRecord& off = Point("OFF");
    EXPECT_NEAR(off.X, 13.35, 1e-5);
    EXPECT_NEAR(off.Y, 702, 1e-5);
    EXPECT_NEAR(off.Z, -147, 1e-5);
    ASSERT_EQ(Relationships.Count(), 5);
    EXPECT_EQ(Relationships[5].Number, 6);
    EXPECT_EQ(Relationships[5].Name, "OFF");
    EXPECT_FLOAT_EQ(Relationships[5].At(3, 4), 3.0f);
}

TEST_F(PointApplyTest, ACoordinateThatIsNoNumberIsRefusedBeforeAnythingChanges) {
    set(1, C::kColY, "abc");
    set(1, C::kColName, "MOVED");
    grid.SetChangeFlag(true);
    EXPECT_FALSE(grid.Apply());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), "The Y coordinate of point MOVED is not a number: \"abc\".\r\nNothing has been applied.");
    EXPECT_EQ(PointNames(), (std::vector<std::string>{"LBJ", "LBJ(SYM)"}));
    EXPECT_FALSE(ModelChanged);
    EXPECT_TRUE(ModelSolved);
    EXPECT_TRUE(grid.ChangeFlag()) << "the edit stays pending";

    set(1, C::kColY, "");
    EXPECT_FALSE(grid.Apply()) << "an empty coordinate is no number either";
}

TEST_F(PointApplyTest, WarnsAboutMissingBodiesAndControlPointsAndStoresTheRowsAnyway) {
    int row = 0;
    grid.AddPointRow(row, "0", "0", "0", "", "NOBODY", C::kKeepCell, 9, 1, 1, C::kKeepCell, C::kKeepCell);
    row = 0;
    grid.AddPointRow(row, "0", "0", "0", "", "ORPHAN", 1, -1, 1, 0, 101, C::kKeepCell);
    ASSERT_TRUE(grid.Apply());
    // NOBODY's own check, then again when ORPHAN's search for its control point passes it; last
    // the recomputation of the relative points finds ORPHAN's control point missing.
    std::vector<std::string> texts;
    for (const auto& m : prompt.messages) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"WARNING!  Part # 9 referenced by Point NOBODY does not exist.",
                                               "WARNING!  Part # 9 referenced by Point NOBODY does not exist.",
                                               "Control Point 101 missing for Point ORPHAN",
                                               "Problem the in Cleanoffs Function\r\nMaybe related to control points"}));
    EXPECT_EQ(Point("ORPHAN").RelativePoint, 101);
    EXPECT_EQ(Point("NOBODY").PointNumber, 901);
}

TEST_F(PointApplyTest, AShowCellThatIsNoNumberIsReportedAndHidesThePoint) {
    set(1, C::kColShow, "");
    ASSERT_TRUE(grid.Apply());
    EXPECT_TRUE(prompt.Saw("in Kinevra.frmPoint.cmdApply_Click ")) << prompt.All();
    EXPECT_EQ(Point("LBJ").Show, 0);
}

TEST_F(PointApplyTest, DerivedPointsKeepTheirNumbersFromOneApplyToTheNext) {
    Points.Reset();
    AddPoint(401, "WHEEL CENTER", 0, 750, 0);
    VehicleValues[3] = 300;
    MarkLoaded();
    grid.Load();
    ASSERT_TRUE(grid.Apply());
    const int patch = Point("TIRE CONTACT PATCH").PointNumber;
    const int spindle = Point("SPINDLE REFERENCE").PointNumber;
    const int count = Points.Count();
    EXPECT_NEAR(Point("TIRE CONTACT PATCH").Z, -300, 1e-4);
    // The grid now holds the generated points, so a second Apply finds them instead of making
    // them again under new numbers.
    EXPECT_EQ(grid.Grid().Rows(), count + 1);
    ASSERT_TRUE(grid.Apply());
    EXPECT_EQ(Points.Count(), count);
    EXPECT_EQ(Point("TIRE CONTACT PATCH").PointNumber, patch);
    EXPECT_EQ(Point("SPINDLE REFERENCE").PointNumber, spindle);
    EXPECT_EQ(Relationships.Count(), 6) << "contact patch and spindle reference, once";
}

TEST_F(PointApplyTest, AnEmptyModelAppliesToNoPoints) {
    Points.Reset();
    grid.Load();
    ASSERT_TRUE(grid.Apply());
    EXPECT_EQ(Points.Count(), 0);
    // The placeholder row names no body; the warning says so with empty texts.
    EXPECT_EQ(prompt.Last(), "WARNING!  Part #  referenced by Point  does not exist.");
    EXPECT_EQ(grid.Grid().Rows(), 2);
}

}  // namespace
