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
#include "util/NumberFormat.h"

namespace {

// Works the sub-frame window as a user would and checks the result in the program's globals and
// point list. The usual path is to clear the grounding switch, which enables the grids and the Add
// button, add rows, type locations and rates, and press OK. OK turns each row into a point named
// "SubFrame Bushing" plus its number, or refuses the first bad cell and generates nothing. The
// switch does not wait for OK: it changes the grounding state and the bushing scale when clicked.
// Delete questions take their reply from the prompt, so a test sets the answer before it clicks.
class SubFrameWindowTest : public WithSubFrameBody<VehicleWindowTest> {
protected:
    // The window is shown but not activated; tests that click OK with the mouse call Activate
    // themselves.
    std::unique_ptr<frmSubFrame> OpenWindow() {
        auto w = std::make_unique<frmSubFrame>();
        w->show();
        WindowTest::Settle();
        return w;
    }
    // Types a row's cells through the grid's editors, moving with Shift+Right.
    static void TypeRow(frmSubFrame& w, QTableWidget* grid, int row, const QStringList& values) {
        // Making the cell current is expected to open its editor, as no double click or edit key
        // is sent.
        grid->setCurrentCell(row, 0);
        for (int c = 0; c < values.size(); ++c) {
            // The editor is looked up afresh for each cell, since moving on can bring a different
            // one. Hidden line edits are passed over and the last visible one is used.
            auto* editor = w.findChildren<QLineEdit*>()[0];
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e->isVisible()) editor = e;
            QTest::keyClicks(editor, values[c]);
            // No key follows the last value, so that editor stays open until the next grid, cell
            // or button takes over.
            if (c + 1 < values.size()) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        }
    }
};

TEST_F(SubFrameWindowTest, AModelWithoutASubFrameOpensGroundedAndTheSwitchActsAtOnce) {
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), "Sub-Frame");
    EXPECT_TRUE(w->chkSubFrameOnOff->isChecked());
    EXPECT_TRUE(SubFrameGrounded);
    // The scale goes with the switch: 10000 while grounded, 1 once released.
    EXPECT_EQ(SubFrameBushingScale, 10000.0);
    EXPECT_FALSE(w->cmdAddBushing->isEnabled());
    EXPECT_FALSE(w->grdSubframeLocation->isEnabled());
    // OK stays available with the grids disabled and no rows.
    EXPECT_TRUE(w->cmdOk->isEnabled());
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 0);
    // The box opens ticked, so this click releases the sub-frame; the globals are checked before
    // any OK.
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
    // The symmetry boxes run alongside the rows, counted from zero: with three rows, box 2 is
    // shown and box 3 is not.
    EXPECT_TRUE(w->chkSymPoint[2]->isVisible());
    EXPECT_FALSE(w->chkSymPoint[3]->isVisible());
    const QStringList at[3] = {{"100", "300", "200"}, {"300", "320", "200"}, {"500", "340", "200"}};
    for (int r = 0; r < 3; ++r) {
        TypeRow(*w, w->grdSubframeLocation, r, at[r]);
        TypeRow(*w, w->grdBushingRates, r, {"100", "100", "100", "1000", "1000", "1000"});
    }
    EXPECT_EQ(w->grdSubframeLocation->item(1, 1)->text(), "320") << "typed cells keep the text as typed";
    // This tick is what makes OK generate a "(SYM)" point beside bushing 1.
    w->chkSymPoint[0]->setChecked(true);

    // Deleting SF3 asks by name; No changes nothing.
    prompt.Answer(MsgResult::No);
    // The current cell is put in the first row, yet the question names SF3: Delete takes the last
    // row, wherever the cursor is.
    w->grdSubframeLocation->setCurrentCell(0, 0);
    w->cmdDeleteBushing_Click();
    EXPECT_EQ(prompt.Last(), "Are you sure you want to delete - SF3");
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 3);
    prompt.Answer(MsgResult::Yes);
    w->cmdDeleteBushing_Click();
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 2);
    // Both grids must lose the row together, as row r of each describes the same bushing.
    EXPECT_EQ(w->grdBushingRates->rowCount(), 2);
    EXPECT_EQ(w->grdSubframeLocation->item(0, 0)->text(), "100") << "SF1 keeps its values";
    EXPECT_FALSE(w->chkSymPoint[2]->isVisible());

    w->cmdOK_Click();
    WindowTest::Settle();
    // The lookup gives a positive index for a point that exists and a negative one for a name that
    // does not, so the deleted third bushing must come back below zero.
    EXPECT_TRUE(modPoints::FindPointIndex(std::string("SubFrame Bushing 2")) > 0);
    EXPECT_TRUE(modPoints::FindPointIndex(std::string("SubFrame Bushing 1(SYM)")) > 0);
    EXPECT_LT(modPoints::FindPointIndex(std::string("SubFrame Bushing 3")), 0);
    EXPECT_EQ(modMCS::FindAssembly(std::string("SubFrame Center 1")) > 0, true);
    EXPECT_TRUE(ModelChanged);

    // Reopened on a model with a sub-frame: shown as the grounding stands.
    auto again = OpenWindow();
    // Unticked this time, because the sub-frame was released before it was generated and the
    // window follows the state of the model.
    EXPECT_FALSE(again->chkSubFrameOnOff->isChecked());
    EXPECT_EQ(again->grdSubframeLocation->rowCount(), 2);
    // The tick is not stored by the first window's widgets; the new window has to recover it from
    // the model.
    EXPECT_TRUE(again->chkSymPoint[0]->isChecked());
    WindowTest::Shot(again.get(), "frmSubFrame");
    // Two deletions empty the grid, SF2 first and then SF1, each given its own answer. The
    // question for SF1 is worded differently from the one asked for SF3 above.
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
    // The seventh click adds no row and brings up the message about the limit.
    for (int i = 0; i < 7; ++i) w->cmdAddBushing_Click();
    EXPECT_EQ(w->grdSubframeLocation->rowCount(), 6);
    EXPECT_TRUE(prompt.Saw("at most six bushings"));
    // The locations are empty too, but an empty location counts as 0, so the first cell refused is
    // a rate.
    w->cmdOK_Click();
    EXPECT_TRUE(prompt.Saw("A number is required in Bushing Rate, row 1, column \"T\". Nothing was generated."))
        << "empty rate cells are refused";
    EXPECT_TRUE(w->isVisible());
}

// A rate the run could not take once the sub-frame is grounded (10000 times it) is refused by
// its cell; the largest one grounding leaves a number is taken.
TEST_F(SubFrameWindowTest, ARateGroundingWouldMakeInfiniteIsRefusedByItsCell) {
    // Times 10000, 1e305 becomes 1e309, beyond the largest Double of about 1.797693E+308, while
    // 1.7e304 becomes 1.7e308 and still fits. The refused rate comes first and generates nothing,
    // so the second pass also opens on a model without a sub-frame.
    for (const char* rate : {"1e305", "1.7e304"}) {
        SCOPED_TRACE(rate);
        prompt.Clear();
        auto w = OpenWindow();
        WindowTest::Activate(w.get());
        // The sub-frame is released here, so the rate is refused for what grounding would make of
        // it later, not for its present scale.
        w->chkSubFrameOnOff->click();
        w->cmdAddBushing_Click();
        TypeRow(*w, w->grdSubframeLocation, 0, {"100", "300", "200"});
        TypeRow(*w, w->grdBushingRates, 0, {rate, "100", "100", "1000", "1000", "1000"});
        QTest::mouseClick(w->cmdOk, Qt::LeftButton);
        WindowTest::Settle();
        if (std::string(rate) == "1e305") {
            ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
            EXPECT_EQ(prompt.Last(),
                      "The entry \"1e305\" in Bushing Rate, row 1, column \"T\" is beyond what a grounded sub-frame can "
                      "take: grounding makes its bushings 10000 times as stiff, beyond the range of a Double "
                      "(1.797693E+308). Nothing was generated.");
            EXPECT_LT(modPoints::FindPointIndex(std::string("SubFrame Bushing 1")), 0);
        } else {
            EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
            EXPECT_GT(modPoints::FindPointIndex(std::string("SubFrame Bushing 1")), 0);
        }
    }
}

// What a user types into a location cell of a new bushing (SF1, "T") through its editor, leaving
// the cell by Tab or a click into another cell before clicking OK: a refusal naming the cell
// with nothing generated, or the bushing point at the typed place through Save and reopening.
// The grid shows its cells as typed, so a comma is never taken; an empty location is 0.
struct TypedLocationCase {
    // An empty string means the cell is cleared with Delete.
    const char* typed;
    WindowTest::Leave leave;
    const char* refusal;  // nullptr when generated
    // Compared only when the bushing is generated; rows with a refusal carry 0 as a filler.
    double stored;
};

class SubFrameTypingTest : public SubFrameWindowTest, public ::testing::WithParamInterface<TypedLocationCase> {};

TEST_P(SubFrameTypingTest, EveryEntryIsRefusedByItsCellOrStoredAsTyped) {
    const TypedLocationCase& c = GetParam();
    const std::string shown = std::string(c.typed) + " left by " + WindowTest::Name(c.leave);
    auto w = OpenWindow();
    WindowTest::Activate(w.get());
    w->chkSubFrameOnOff->click();
    w->cmdAddBushing_Click();
    // The first cell starts at 100, a value no case expects, so an entry that failed to replace it
    // would show up as a wrong position.
    TypeRow(*w, w->grdSubframeLocation, 0, {"100", "300", "200"});
    TypeRow(*w, w->grdBushingRates, 0, {"100", "100", "100", "1000", "1000", "1000"});
    QTableWidget* g = w->grdSubframeLocation;
    // Cell rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the table itself.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    // Without the selection, the typed characters could be added to the existing 100 instead of
    // replacing it.
    editor->selectAll();
    // keyClicks sends nothing for an empty string, so clearing the cell needs a key of its own.
    if (*c.typed) QTest::keyClicks(editor, c.typed);
    else QTest::keyClick(editor, Qt::Key_Delete);
    if (c.leave == WindowTest::Leave::Tab) QTest::keyClick(editor, Qt::Key_Tab);
    else QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
    EXPECT_FALSE(editor->hasFocus()) << shown;
    QTest::mouseClick(w->cmdOk, Qt::LeftButton);
    WindowTest::Settle();
    const std::string bushing = "SubFrame Bushing 1";
    if (c.refusal) {
        ASSERT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        // The whole message is compared, including its closing statement that nothing was
        // generated.
        EXPECT_EQ(prompt.Last(), c.refusal) << shown;
        EXPECT_TRUE(w->isVisible()) << shown;
        EXPECT_LT(modPoints::FindPointIndex(bushing), 0) << shown;
        return;
    }
    ASSERT_TRUE(prompt.messages.empty()) << shown << prompt.All();
    Reopen();
    // The index is looked up after Reopen, so it belongs to the model as loaded from the file.
    const int i = modPoints::FindPointIndex(bushing);
    ASSERT_GT(i, 0) << shown;
    // Column "T" ends up in X. Both sides are narrowed to Single and written in shortest form, so
    // digits beyond a Single's precision cannot cause a mismatch.
    EXPECT_EQ(ShortestSingle(static_cast<float>(Points[i].X)), ShortestSingle(static_cast<float>(c.stored))) << shown;
}

using WindowTest::Leave;
// 1e309 exceeds a Double and 1e308 only a Single, yet both get the same range message, as does
// 3.4028235e38, which is just past the Single limit. The empty cell is accepted and must be stored
// as 0, and 150.25 must survive the file unchanged.
INSTANTIATE_TEST_SUITE_P(
    LocationT, SubFrameTypingTest,
    ::testing::Values(
        TypedLocationCase{"abc", Leave::Tab,
                          "The entry \"abc\" in Location, row 1, column \"T\" is not a number. Nothing was generated.", 0},
        TypedLocationCase{"12,5", Leave::Click,
                          "The entry \"12,5\" in Location, row 1, column \"T\" is not a number. Nothing was generated.", 0},
        TypedLocationCase{"1e309", Leave::Tab,
                          "The entry \"1e309\" in Location, row 1, column \"T\" is beyond the range of the value it is "
                          "stored in (-3.402823E+38 to 3.402823E+38). Nothing was generated.",
                          0},
        TypedLocationCase{"1e308", Leave::Click,
                          "The entry \"1e308\" in Location, row 1, column \"T\" is beyond the range of the value it is "
                          "stored in (-3.402823E+38 to 3.402823E+38). Nothing was generated.",
                          0},
        TypedLocationCase{"3.4028235e38", Leave::Tab,
                          "The entry \"3.4028235e38\" in Location, row 1, column \"T\" is beyond the range of the value it "
                          "is stored in (-3.402823E+38 to 3.402823E+38). Nothing was generated.",
                          0},
        TypedLocationCase{"", Leave::Click, nullptr, 0},
        TypedLocationCase{"150.25", Leave::Tab, nullptr, 150.25}));

}  // namespace
