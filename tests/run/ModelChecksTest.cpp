// What the run refuses before its first case, on the shipped examples changed as a user changes
// them in the windows or as a model file of an earlier version carries them: one message that
// names the assembly to mend, and nothing after it.
#include <gtest/gtest.h>

#include <string>

#include "app/ModelTables.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/components/AssemblyEditor.h"
#include "editors/components/ComponentEditor.h"
#include "tests/run/ExampleModelRun.h"
#include "tests/support/ModelRoundTrip.h"

namespace {

class ModelChecksTest : public ExampleModelRun {
protected:
    static void Pick(ChoiceList& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.ItemText(i) == text) {
                list.SetListIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry [" << text << "]";
    }
    // The Assemblies window: Add, a name, the component and the two points, Apply.
    static void AddAssembly(const std::string& name, const std::string& component, const std::string& first,
                            const std::string& second, bool nonSymmetric) {
        AssemblyEditor ed;
        ed.Form_Load();
        ed.cmdAddAssembly_Click();
        ed.EditName(name);
        Pick(ed.boxes[AssemblyEditor::kComponent].list, component);
        Pick(ed.boxes[AssemblyEditor::kFirst].list, first);
        Pick(ed.boxes[AssemblyEditor::kSecond].list, second);
        ed.ClickNonSymmetric(nonSymmetric);
        ASSERT_TRUE(ed.cmdOK_Click());
    }
};

TEST_F(ModelChecksTest, ALinkLeftAtLengthZeroIsNamedBeforeTheRun) {
    Open(ExampleModels::kRearSolidAxle);
    // The Components window: Add, a name and the type "Link"; its Length box, left empty, is
    // refused, and a typed 0 is taken.
    ComponentEditor comps;
    comps.Form_Load();
    comps.cmdAddComponent_Click();
    comps.EditName("STRUT LINK");
    for (int pos = 0; pos < comps.typeList.ListCount(); ++pos)
        if (comps.typeList.ItemData(pos) == ComponentEditor::kLinkEntry) comps.ChooseType(pos);
    ASSERT_EQ(comps.ChosenCatalogueIndex(), ComponentEditor::kLinkEntry);
    ASSERT_FALSE(comps.cmdOK_Click());
    EXPECT_EQ(prompt.All(), "A number is required in Length.\n");
    prompt.Clear();
    comps.EditParam(1, "0");
    ASSERT_TRUE(comps.cmdOK_Click()) << prompt.All();
    // joined between the Panhard rod's ends, 1066.771 apart
    AddAssembly("STRUT", "STRUT LINK", "   (PA) PANHARD ROD AXLE END", "   (PF) PANHARD ROD FRAME END", true);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    EXPECT_EQ(Solve(), modRun::RunOutcome::Refused);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].title, "Model Errors");
    EXPECT_EQ(prompt.Last(),
              "Check the following Assembly(s)\r\nSTRUT (component STRUT LINK): the link's Length (P1) is 0, but "
              "its points PANHARD ROD AXLE END and PANHARD ROD FRAME END are 1066.771 apart: enter the length the "
              "link holds them at");
}

// The rack of an earlier version's file, with a "(SYM)" twin on mirror points that do not exist:
// the run names them before the first case, instead of the orientation routine failing on them
// with a second error after its own.
TEST_F(ModelChecksTest, AnAssemblyOnPointsThatDoNotExistIsNamedBeforeTheRun) {
    Open(ExampleModels::kFrontDoubleWishbone);
    const int rack = modMCS::FindAssembly(std::string("RACK"));
    ASSERT_GT(rack, 0);
    const AssemblyRecord r = Assemblies[rack];
    modCreateDelete::InsertAssmStatement("RACK(SYM)", r.Component, modPoints::SymmetricNumber(r.Position),
                                         modPoints::SymmetricNumber(r.Connection),
                                         modPoints::SymmetricNumber(r.Reference1), 0, 0, "", rack + 1);
    ASSERT_TRUE(SaveAndReopen(dir.Path("old rack.kvm"))) << prompt.All();

    EXPECT_EQ(Solve(), modRun::RunOutcome::Refused);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(),
              "Check the following Assembly(s)\r\n"
              "RACK(SYM) (component RACK): its First Point -608 is not in the model\r\n"
              "RACK(SYM) (component RACK): its Second Point 8142 is not in the model");
}

}  // namespace
