// What the user types into the graphic-element editor's boxes: a number of the program's format
// (the boxes show digit-grouping commas) is stored and comes back from the file as typed;
// anything else is refused by the box's caption, the box red and nothing stored.
#include <gtest/gtest.h>

#include "app/modCreateDelete.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/support/ModelRoundTrip.h"

namespace {

class GraphicsTypedEntryTest : public GraphicsTest {
protected:
    GraphicsEditor ed;
    P& p = ed.Panel;
};

TEST_F(GraphicsTypedEntryTest, ParametersAndCommentAsTypedAreStoredOrRefusedByName) {
    const std::string single = "is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38).";
    struct Case {
        int box;  // 0..2 the parameter boxes, -1 the comment
        std::string text;
        float stored;          // what the box stores when it is not refused
        std::string refusal;   // "" when stored
    } cases[] = {
        {0, "640", 640, ""},
        {0, "1,500", 1500, ""},
        {1, "-2,500.50", -2500.5f, ""},
        {2, " 215 ", 215, ""},
        {0, "3.4e38", 3.4e38f, ""},
        {0, "12,5", 0, "The entry \"12,5\" in Outside Diameter is not a number."},
        {0, "1,5000", 0, "The entry \"1,5000\" in Outside Diameter is not a number."},
        {1, "abc", 0, "The entry \"abc\" in Rim Diameter is not a number."},
        {1, "406mm", 0, "The entry \"406mm\" in Rim Diameter is not a number."},
        {2, "1e309", 0, "The entry \"1e309\" in Width " + single},
        {2, "1e308", 0, "The entry \"1e308\" in Width " + single},
        {0, "-3.5e38", 0, "The entry \"-3.5e38\" in Outside Diameter " + single},
        // An empty parameter is a missing entry.
        {0, "", 0, std::string(P::kRequiredMessage) + "\r\n\r\nA number is required in Outside Diameter."},
        {-1, "12\" rim", 0,
         "The entry \"12\" rim\" in Graphic Comment holds a double quote, which the model file cannot carry."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " \"" + c.text + "\"");
        // The model and the materials afresh: the reopened file read no library.
        ResetModelForTest();
        BuildModel();
        // An element in the list already, so that OK applies rather than closes at once.
        modCreateDelete::CreateGraphicsStatement(101, 102, 40, 40, 0, 3, 1, 1, "Arm", kKeep);
        ed.Form_Load();
        ed.cmdAddGraphicElement_Click();
        Fields f;
        f.kind = 1;  // the tire: three parameters
        f.comment = "Tire";
        f.params = {"640", "406", "215"};
        if (c.box < 0) f.comment = c.text;
        else f.params[static_cast<size_t>(c.box)] = c.text;
        Enter(ed, f);
        prompt.Clear();
        ModelChanged = false;

        const bool stored = ed.cmdApply_Click();
        EXPECT_EQ(stored, c.refusal.empty()) << prompt.All();
        if (!stored) {
            EXPECT_EQ(prompt.All(), c.refusal + "\n");
            EXPECT_EQ(Graphics.Count(), 1);
            EXPECT_FALSE(ModelChanged);
            const P::Control red = c.box < 0 ? P::kComment : static_cast<P::Control>(P::kParam1 + c.box);
            EXPECT_EQ(p.Paints[red], Paint::Missing);
            EXPECT_FALSE(ed.cmdOK_Click()) << "OK keeps the window open";
        } else {
            ASSERT_EQ(Graphics.Count(), 3) << "the element and its twin";
            const float params[3] = {Graphics[2].Param1, Graphics[2].Param2, Graphics[2].Param3};
            EXPECT_EQ(params[c.box], c.stored);
        }
        // Whatever Apply did, the model saves, and the elements come back as they were.
        const std::string before = Table();
        ASSERT_TRUE(SaveAndReopen(dir.Path("typed.kvx"))) << prompt.All();
        EXPECT_EQ(Table(), before);
    }
}

}  // namespace
