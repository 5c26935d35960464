/*
 * Checks the tie rod length update and the question about unapplied edits in the points editor.
 * The length tests store two end points and a link component, join them with an assembly and read
 * the link's first parameter back after the update. The editor tests install a fake through a raw
 * pointer and script the user's answer before the call that asks for it. The pointer must be taken
 * out again, since the fakes are locals of the tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryFixture.h"
#include "app/modMCSPending.h"

namespace {

class TieRodTest : public GeometryTest {
protected:
    void SetUp() override {
        GeometryTest::SetUp();
        AddPoint(201, "INNER TIE ROD END", 10, 400, 200);
        AddPoint(301, "OUTER TIE ROD END", 30, 700, 180);
        // 123 is far from the real distance of about 301.3, so a length that was left alone can be
        // told from one that was computed.
        link_ = AddComponent("Tie Rod", kCompFixedLink, 123.0);
    }
    void AddTieRod(int from, int to) {
        modCreateDelete::CreateAssmStatement("Tie Rod", link_, from, to, 0, 0, 1, "", kKeep);
    }
    static double LinkLength() { return Components[modMCS::FindComponent(std::string("Tie Rod"))].Param(1); }
    int link_ = 0;
};

TEST_F(TieRodTest, LinkTakesTheLengthBetweenTheAssemblyEnds) {
    AddTieRod(201, 301);
    EXPECT_TRUE(modMCS::UpdateTieRodLength());
    // The ends differ by 20, 300 and -20, which gives the square root of 90800, about 301.33.
    EXPECT_NEAR(LinkLength(), std::sqrt(20.0 * 20 + 300.0 * 300 + 20.0 * 20), 1e-9);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(TieRodTest, WithoutTieRodAssemblyNothingChanges) {
    // Having no tie rod assembly counts as success, not as a problem: the result is true and no
    // message appears.
    EXPECT_TRUE(modMCS::UpdateTieRodLength());
    EXPECT_EQ(LinkLength(), 123.0);
    EXPECT_TRUE(prompt.messages.empty());
}

// A missing end would be measured from the origin and give the link a wrong length: the
// problem is reported and the stored length stays.
TEST_F(TieRodTest, MissingEndOrComponentIsReportedAndKeepsTheLength) {
    AddTieRod(201, 399);
    EXPECT_FALSE(modMCS::UpdateTieRodLength());
    EXPECT_EQ(LinkLength(), 123.0);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.Saw("399")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Tie Rod")) << prompt.All();

    prompt.Clear();
    // The assembly still names the absent point 399, yet the missing component is what gets
    // reported. LinkLength() is not used from here on, as there is no component left to read.
    Components.Reset();
    EXPECT_FALSE(modMCS::UpdateTieRodLength());
    EXPECT_TRUE(prompt.Saw("no component is named \"Tie Rod\"")) << prompt.All();
}

// Stands in for the points editor. Applying clears the change flag unless refuses is set, so a
// caller can tell a refused apply by the flag still being set.
class FakePointsEditor : public modMCS::PointsEditorHook {
public:
    bool ChangeFlag() const override { return changed; }
    void ApplyClick(bool blnState) override {
        if (!blnState) return;
        ++applied;
        if (!refuses) changed = false;
    }
    bool changed = false, refuses = false;
    int applied = 0;
};

class PendingEditsTest : public GeometryTest {
protected:
    void TearDown() override {
        // Runs even when an ASSERT leaves a test early, so no pointer to a destroyed editor
        // reaches the next test.
        modMCS::InstallPointsEditor(nullptr);
        GeometryTest::TearDown();
    }
};

TEST_F(PendingEditsTest, NoEditorOrNoEditsMeansNoQuestion) {
    EXPECT_EQ(modMCS::ApplyPendingPointEdits(), modMCS::kNoPendingEdits);
    FakePointsEditor editor;
    modMCS::InstallPointsEditor(&editor);
    EXPECT_EQ(modMCS::ApplyPendingPointEdits(), 0);
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_EQ(editor.applied, 0);
}

TEST_F(PendingEditsTest, AnswerDecidesWhetherTheEditsAreApplied) {
    struct Case {
        MsgResult answer;
        // The result is the value returned for the answer, and applied is the number of apply
        // clicks. In the last row the click does happen, but the edits stay pending, so the result
        // is kPendingRefused instead of 6.
        int result, applied;
        bool refuses = false;
    } cases[] = {{MsgResult::Yes, 6, 1}, {MsgResult::No, 7, 0}, {MsgResult::Cancel, 2, 0},
                 {MsgResult::Yes, modMCS::kPendingRefused, 1, true}};
    for (const Case& c : cases) {
        FakePointsEditor editor;
        editor.changed = true;
        editor.refuses = c.refuses;
        modMCS::InstallPointsEditor(&editor);
        prompt.Clear();
        prompt.Answer(c.answer);

        EXPECT_EQ(modMCS::ApplyPendingPointEdits(), c.result);

        EXPECT_EQ(editor.applied, c.applied) << c.result;
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Would you like to apply changes to the model before\r\nsolving?");
        EXPECT_EQ(prompt.messages[0].title, "Apply Changes to Points");
        EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::YesNoCancel);
        modMCS::InstallPointsEditor(nullptr);
    }
}

}  // namespace
