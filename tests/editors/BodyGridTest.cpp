// The bodies editor's working copy: loading, Apply, deletion and the body dialog's rules.
#include <gtest/gtest.h>

#include "editors/geometry/BodyGrid.h"
#include "tests/editors/EditorsFixture.h"

namespace {

using C = BodyGrid;
using Result = BodyGrid::EntryResult;

class BodyGridTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        grid.LoadInformation();
    }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> v;
        for (int r = 1; r < grid.Grid().Rows(); ++r) v.push_back(grid.Cell(r, C::kColName));
        return v;
    }
    int rowOf(const std::string& name) const {
        for (int r = 1; r < grid.Grid().Rows(); ++r)
            if (grid.Cell(r, C::kColName) == name) return r;
        return 0;
    }
    static std::vector<std::string> BodyNames() {
        std::vector<std::string> v;
        for (const BodyRecord& b : Bodies) v.push_back(b.Name);
        return v;
    }
    BodyGrid grid;
};

TEST_F(BodyGridTest, LoadingShowsOneRowPerBodyAndNoMirrorTwins) {
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Ground", "ARM", "KNUCKLE", "SUBFRAME", "RACK"}));
    const int arm = rowOf("ARM");
    EXPECT_EQ(grid.Cell(arm, C::kColSymmetry), "X");
    EXPECT_EQ(grid.Cell(arm, C::kColNumber), "3");
    EXPECT_EQ(grid.Cell(arm, C::kColSymNumber), "43");
    EXPECT_EQ(grid.Cell(rowOf("SUBFRAME"), C::kColSymmetry), "");
    EXPECT_EQ(grid.Cell(rowOf("SUBFRAME"), C::kColSymNumber), "0");
    EXPECT_EQ(grid.Grid().Row(), grid.Grid().Rows() - 1) << "the last row is current";
    EXPECT_EQ(grid.LoadedRowCount(), 6);
    EXPECT_EQ(grid.Cell(0, C::kColSymNumber), "Sym#");
}

TEST_F(BodyGridTest, ApplyWritesEachSymmetricBodyFollowedByItsTwin) {
    // The twin's own letter and show are not kept: Apply makes them.
    Bodies[2].Letter = "ZZ";
    Bodies[2].Show = 1;
    grid.LoadInformation();
    ModelChanged = false;
    grid.Apply();
    EXPECT_EQ(BodyNames(), (std::vector<std::string>{"Ground", "Ground(SYM)", "ARM", "ARM(SYM)", "KNUCKLE",
                                                      "KNUCKLE(SYM)", "SUBFRAME", "RACK"}));
    const BodyRecord& twin = Bodies[2];
    EXPECT_EQ(twin.Number, -6);
    EXPECT_EQ(twin.SymmetricBodyNumber, -1);
    EXPECT_EQ(twin.Letter, "");
    EXPECT_EQ(twin.Show, 0);
    EXPECT_EQ(UsedBodyNumbers[43], 1);
    EXPECT_EQ(UsedBodyNumbers[6], 0);
    EXPECT_TRUE(ModelChanged);
    EXPECT_FALSE(grid.ChangeFlag());
}

TEST_F(BodyGridTest, AnEmptyTableAppliesToTheGroundAndItsTwin) {
    Bodies.Reset();
    grid.LoadInformation();
    ASSERT_EQ(grid.Grid().Rows(), 2);
    EXPECT_EQ(grid.Grid().RowHeight(1), 0);
    EXPECT_EQ(grid.LoadedRowCount(), 1);
    grid.Apply();
    ASSERT_EQ(Bodies.Count(), 2);
    EXPECT_EQ(Bodies[1].Name, "Ground");
    EXPECT_EQ(Bodies[1].Number, -1);
    EXPECT_EQ(Bodies[1].SymmetricBodyNumber, -6);
    EXPECT_EQ(Bodies[1].Show, 0);
    EXPECT_EQ(Bodies[2].Name, "Ground(SYM)");
    EXPECT_EQ(Bodies[2].Number, -6);
}

TEST_F(BodyGridTest, DeletingABodyThatPointsUseIsRefusedNamingThePoints) {
    // LBJ is on ARM; its mirror LBJ(SYM) on ARM's twin. A point only on the twin blocks as well.
    grid.Grid().SetRow(rowOf("ARM"));
    EXPECT_FALSE(grid.DeleteCurrent());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(),
              "This part cann't be delete, because it has points attached to it.\r"
              "The points must be remove before deleting part.\rPoints: LBJ, LBJ(SYM)");
    EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OK);

    Points.Reset();
    AddPoint(4401, "ONLY ON TWIN", 0, 0, 0, 0, 0, 0);
    grid.Grid().SetRow(rowOf("KNUCKLE"));
    EXPECT_FALSE(grid.DeleteCurrent());
    EXPECT_TRUE(prompt.Saw("Points: ONLY ON TWIN"));
    EXPECT_EQ(grid.Grid().Rows(), 6);
    EXPECT_FALSE(grid.ChangeFlag());
}

TEST_F(BodyGridTest, DeletingAskesFreesTheNumberAndLeavesAPendingEdit) {
    grid.Grid().SetRow(rowOf("Ground"));
    EXPECT_FALSE(grid.DeleteCurrent());
    EXPECT_EQ(prompt.Last(), "You Cann't Delete the Ground Body");

    grid.Grid().SetRow(rowOf("SUBFRAME"));
    prompt.Answer(MsgResult::No);
    EXPECT_FALSE(grid.DeleteCurrent());
    EXPECT_EQ(prompt.Last(), "Are you sure you want to delete - SUBFRAME");
    EXPECT_EQ(UsedBodyNumbers[5], 1);
    EXPECT_FALSE(grid.ChangeFlag());

    prompt.Answer(MsgResult::Yes);
    EXPECT_TRUE(grid.DeleteCurrent());
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Ground", "ARM", "KNUCKLE", "RACK"}));
    EXPECT_EQ(UsedBodyNumbers[5], 0);
    EXPECT_TRUE(grid.ChangeFlag()) << "closing must ask about the deletion";
}

TEST_F(BodyGridTest, AddingTakesTheNextFreeNumberAndItsTwin) {
    UsedBodyNumbers[1] = UsedBodyNumbers[2] = 1;  // 3, 4, 5 are taken by the model
    ASSERT_EQ(grid.AddBody({"UPPER ARM", "UA", true}), Result::Written);
    const int r = grid.Grid().Rows() - 1;
    EXPECT_EQ(grid.Cell(r, C::kColName), "UPPER ARM");
    EXPECT_EQ(grid.Cell(r, C::kColLetters), "UA");
    EXPECT_EQ(grid.Cell(r, C::kColNumber), "6");
    EXPECT_EQ(grid.Cell(r, C::kColSymNumber), "46");
    EXPECT_EQ(grid.Cell(r, C::kColSymmetry), "X");
    EXPECT_EQ(grid.Cell(r, C::kColShow), "1");
    EXPECT_TRUE(grid.ChangeFlag());
    // Flagged at once: a second body gets the next number before anything is applied.
    ASSERT_EQ(grid.AddBody({"TIE", "", false}), Result::Written);
    EXPECT_EQ(grid.Cell(grid.Grid().Rows() - 1, C::kColNumber), "7");
    EXPECT_EQ(grid.Cell(grid.Grid().Rows() - 1, C::kColSymNumber), "");

    grid.Apply();
    EXPECT_EQ(Bodies[Bodies.Count() - 2].Name, "UPPER ARM");
    EXPECT_EQ(Bodies[Bodies.Count() - 1].Name, "UPPER ARM(SYM)");
    EXPECT_EQ(Bodies[Bodies.Count() - 1].Number, 46);
    EXPECT_EQ(Bodies[Bodies.Count()].SymmetricBodyNumber, 0);
}

TEST_F(BodyGridTest, NamesAreCheckedTrimmedAndWithoutRegardToCaseInBothModes) {
    struct {
        const char* name;
        const char* message;
    } refused[] = {{"   ", "The Body requires a name."},
                   {"arm", "The Body name entered is currently being used.\r\nBody names must be unique."},
                   {" Arm ", "The Body name entered is currently being used.\r\nBody names must be unique."},
                   {"rack", "The Body name entered is currently being used.\r\nBody names must be unique."},
                   {"A\"B", "contains a double quote"}};
    for (const auto& c : refused) {
        prompt.Clear();
        EXPECT_EQ(grid.AddBody({c.name, "", false}), Result::NameRefused) << c.name;
        EXPECT_TRUE(prompt.Saw(c.message)) << c.name << ": " << prompt.All();
    }
    EXPECT_EQ(prompt.messages[0].title, "Kinevra");  // the quote message
    EXPECT_EQ(grid.Grid().Rows(), 6);
    EXPECT_FALSE(grid.ChangeFlag());

    // Editing: another row's name is refused, the row's own name in another case is not.
    prompt.Clear();
    EXPECT_EQ(grid.EditBody(rowOf("KNUCKLE"), {"Arm", "", true}), Result::NameRefused);
    EXPECT_EQ(prompt.messages[0].title, "Warning");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(grid.EditBody(rowOf("KNUCKLE"), {"Knuckle", "K", true}), Result::Written);
    EXPECT_EQ(grid.Cell(3, C::kColName), "Knuckle");
    EXPECT_EQ(grid.Cell(3, C::kColNumber), "4");
}

TEST_F(BodyGridTest, TheRackTakesEightyOneAndNoTwin) {
    Bodies.Delete(8);  // no RACK yet
    grid.LoadInformation();
    EXPECT_FALSE(grid.HasRack());
    ASSERT_EQ(grid.AddBody({"Rack", "R", true}), Result::Written);
    const int r = grid.Grid().Rows() - 1;
    EXPECT_EQ(grid.Cell(r, C::kColNumber), "81");
    EXPECT_EQ(grid.Cell(r, C::kColSymmetry), "");
    EXPECT_EQ(grid.Cell(r, C::kColName), "Rack");
    EXPECT_TRUE(grid.HasRack());
    // A second rack in another case would share 81: refused by the name check.
    EXPECT_EQ(grid.AddBody({"RACK", "", false}), Result::NameRefused);
}

TEST_F(BodyGridTest, WhenEveryBodyNumberIsTakenAddingIsRefused) {
    for (int n = 1; n <= 40; ++n) UsedBodyNumbers[n] = 1;
    EXPECT_EQ(grid.AddBody({"ONE MORE", "", true}), Result::Refused);
    EXPECT_TRUE(prompt.Saw("No body number is free")) << prompt.All();
    EXPECT_EQ(grid.Grid().Rows(), 6);
}

TEST_F(BodyGridTest, SymmetryCannotBeTurnedOffWhilePointsAreOnTheTwin) {
    const int arm = rowOf("ARM");
    EXPECT_EQ(grid.EditBody(arm, {"ARM", "", false}), Result::Refused);
    EXPECT_TRUE(prompt.Saw("has points attached to it")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Points: LBJ(SYM)"));
    EXPECT_EQ(grid.Cell(arm, C::kColSymmetry), "X");

    // Without points on the twin it goes, and Apply drops the twin record.
    const int knuckle = rowOf("KNUCKLE");
    ASSERT_EQ(grid.EditBody(knuckle, {"KNUCKLE", "", false}), Result::Written);
    EXPECT_EQ(grid.Cell(knuckle, C::kColSymmetry), "");
    EXPECT_EQ(grid.Cell(knuckle, C::kColSymNumber), "");
    grid.Apply();
    EXPECT_EQ(modMCS::FindBody(44), -1);
    EXPECT_EQ(Bodies[modMCS::FindBody(4)].SymmetricBodyNumber, 0);

    // Turning it on again computes the twin from the body's number.
    grid.LoadInformation();
    ASSERT_EQ(grid.EditBody(rowOf("KNUCKLE"), {"KNUCKLE", "", true}), Result::Written);
    EXPECT_EQ(grid.Cell(rowOf("KNUCKLE"), C::kColSymNumber), "44");
}

}  // namespace
