// The sub-frame window: the grounding switch, the bushing rows and their delete questions, OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/ProgramState.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/vehicle/gui/frmSubFrame.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"
#include "tests/vehicle/SubFrameFixture.h"

namespace {

class SubFrameWindowTest : public WithSubFrameBody<VehicleWindowTest> {
protected:
    std::unique_ptr<frmSubFrame> OpenWindow() {
        auto w = std::make_unique<frmSubFrame>();
        w->show();
        WindowTest::Settle();
        return w;
    }
    // Types a row's cells through the grid's editors, moving with Shift+Right.
    static void TypeRow(frmSubFrame& w, QTableWidget* grid, int row, const QStringList& values) {
        grid->setCurrentCell(row, 0);
        for (int c = 0; c < values.size(); ++c) {
            auto* editor = w.findChildren<QLineEdit*>()[0];
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e->isVisible()) editor = e;
            QTest::keyClicks(editor, values[c]);
            if (c + 1 < values.size()) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        }
    }
};

TEST_F(SubFrameWindowTest, AModelWithoutASubFrameOpensGroundedAndTheSwitchActsAtOnce) {
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), "Sub-Frame");
    EXPECT_TRUE(w->chkSubFrameOnOff->isChecked());
    EXPECT_TRUE(SubFrameGrounded);
    EXPECT_EQ(SubFrameBushingScale, 10000.0);
    EXPECT_FALSE(w->cmdAddBushing->isEnabled());
    EXPECT_FALSE(w->grdSubframeLocation->isEnabled());
    EXPECT_TRUE(w->cmdOk->isEnabled());
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 0);
    w->chkSubFrameOnOff->click();
    EXPECT_FALSE(SubFrameGrounded);
    EXPECT_EQ(SubFrameBushingScale, 1.0);
    EXPECT_TRUE(w->cmdAddBushing->isEnabled());
    w->cmdCancel_Click();
    EXPECT_FALSE(SubFrameGrounded) << "Cancel keeps the switch";
}

TEST_F(SubFrameWindowTest, RowsAreTypedAddedDeletedWithTheirQuestionsAndGenerated) {
    auto w = OpenWindow();
    w->chkSubFrameOnOff->click();
    for (int i = 0; i < 3; ++i) w->cmdAddBushing_Click();
    ASSERT_EQ(w->grdSubframeLocation->rowCount(), 3);
    EXPECT_TRUE(w->chkSymPoint[2]->isVisible());
    EXPECT_FALSE(w->chkSymPoint[3]->isVisible());
    const QStringList at[3] = {{"100", "300", "200"}, {"300", "320", "200"}, {"500", "340", "200"}};
    for (int r = 0; r < 3; ++r) {
        TypeRow(*w, w->grdSubframeLocation, r, at[r]);
        TypeRow(*w, w->grdBushingRates, r, {"100", "100", "100", "1000", "1000", "1000"});
    }
    EXPECT_EQ(w->grdSubframeLocation->item(1, 1)->text(), "320") << "typed cells keep the text as typed";
    w->chkSymPoint[0]->setChecked(true);

    // Deleting SF3 asks by name; No changes nothing.
    prompt.Answer(MsgResult::No);
    w->grdSubframeLocation->setCurrentCell(0, 0);
    w->cmdDeleteBushing_Click();
    EXPECT_EQ(prompt.Last(), "Are you sure you want to delete - SF3");
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 3);
    prompt.Answer(MsgResult::Yes);
    w->cmdDeleteBushing_Click();
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 2);
    EXPECT_EQ(w->grdBushingRates->rowCount(), 2);
    EXPECT_EQ(w->grdSubframeLocation->item(0, 0)->text(), "100") << "SF1 keeps its values";
    EXPECT_FALSE(w->chkSymPoint[2]->isVisible());

    w->cmdOK_Click();
    WindowTest::Settle();
    EXPECT_TRUE(modPoints::FindPointIndex(std::string("SubFrame Bushing 2")) > 0);
    EXPECT_TRUE(modPoints::FindPointIndex(std::string("SubFrame Bushing 1(SYM)")) > 0);
    EXPECT_LT(modPoints::FindPointIndex(std::string("SubFrame Bushing 3")), 0);
    EXPECT_EQ(modMCS::FindAssembly(std::string("SubFrame Center 1")) > 0, true);
    EXPECT_TRUE(ModelChanged);

    // Reopened on a model with a sub-frame: shown as the grounding stands.
    auto again = OpenWindow();
    EXPECT_FALSE(again->chkSubFrameOnOff->isChecked());
    EXPECT_EQ(again->grdSubframeLocation->rowCount(), 2);
    EXPECT_TRUE(again->chkSymPoint[0]->isChecked());
    WindowTest::Shot(again.get(), "frmSubFrame");
    prompt.Answer(MsgResult::Yes);
    again->cmdDeleteBushing_Click();
    prompt.Answer(MsgResult::Yes);
    again->cmdDeleteBushing_Click();
    EXPECT_EQ(prompt.Last(), "Do you want to delete SF1");
    EXPECT_EQ(again->grdSubframeLocation->rowCount(), 0);
}

TEST_F(SubFrameWindowTest, ASeventhBushingIsRefused) {
    auto w = OpenWindow();
    w->chkSubFrameOnOff->click();
    for (int i = 0; i < 7; ++i) w->cmdAddBushing_Click();
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 6);
    EXPECT_TRUE(prompt.Saw("at most six bushings"));
    w->cmdOK_Click();
    EXPECT_TRUE(prompt.Saw("A number is required in Bushing Rate, row 1, column \"T\". Nothing was generated."))
        << "empty rate cells are refused";
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
