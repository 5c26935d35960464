// The graphic-element editor's window on the example double wishbone, opened from the side bar,
// and the two view-settings dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ViewDefaults.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ModelRoundTrip.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"
#include "ui_frmAmbient.h"
#include "ui_frmGraphics.h"
#include "ui_frmSens.h"
#include "view3d/viewer/gui/frmGraphics.h"
#include "view3d/viewer/ViewSettingsDialogs.h"
#include "view3d/viewer/gui/frmViewSettings.h"

namespace {

// The match is on the exact text "rgb(255, 0, 0)", spaces included. A red written another way,
// such as #ff0000, would count as not red and would let the EXPECT_FALSE(Red(...)) checks pass
// unnoticed.
bool Red(const QWidget* w) { return w->styleSheet().contains("rgb(255, 0, 0)"); }

class GraphicsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A message raised while opening is a fatal failure here, and gtest then skips the test
        // body but still runs TearDown.
        OpenExampleInProgramFolder(dir, ExampleModels::kFrontDoubleWishbone);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        // The two flags are set after the open, so whatever loading does to them cannot decide
        // whether Add is enabled or whether a test sees its own change in ModelChanged.
        AddRemoveEnabled = true;
        ModelChanged = false;
    }
    void TearDown() override {
        // Windows are closed and settled before the model is replaced, so none is left open over a
        // model that has just been swapped out.
        WindowRegistry::CloseAll();
        WindowTest::Settle();
        CurrentModel = clsModel();
        AddRemoveEnabled = ModelChanged = false;
    }
    TempFolder dir;
    ScriptedPrompt prompt;
};

TEST_F(GraphicsWindowTest, TheSideBarOpensItMaximisedOnTheFirstElement) {
    frmMain main;
    MainWindow = &main;
    main.resize(1100, 800);
    main.show();
    // The argument picks the side-bar entry: 6 brings up frmGraphics here, and 1 further down
    // brings up frmPart.
    main.VelkBut_Click(6);
    QApplication::processEvents();
    ASSERT_TRUE(FormFactory::IsOpen("frmGraphics"));
    auto* w = dynamic_cast<frmGraphics*>(WindowRegistry::Find("frmGraphics"));
    // The cast gives null both when no window was found and when it is of another class, so this
    // has to stop the test before w is used.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Graphics");
    // The MDI area wraps the form in a QMdiSubWindow, and the maximised state belongs to that
    // wrapper and not to the form itself.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    Ui::frmGraphics* ui = w->ui();
    // Because twins are left out, a row number is not an index into Graphics. Row 0 does match
    // Graphics[1], the tire, but later rows drift apart from the table, so tests look elements up
    // by name.
    ASSERT_EQ(ui->lvwGraphics->topLevelItemCount(), 17);  // twins are not listed
    EXPECT_EQ(ui->lvwGraphics->currentItem(), ui->lvwGraphics->topLevelItem(0));
    EXPECT_EQ(ui->lvwGraphics->headerItem()->text(0), "");
    EXPECT_EQ(ui->txtGraphicComment->text(), "Tire");
    EXPECT_EQ(ui->cboGraphicElementTypes->currentText(), "Tire");
    EXPECT_EQ(ui->cboPoint1->currentText(), "   (WC) WHEEL CENTER");
    EXPECT_EQ(ui->txtParameter1->text(), "640");
    EXPECT_EQ(ui->fraParameter3->title(), "Width");
    EXPECT_EQ(ui->lblParameter1Unit->text(), "mm");
    EXPECT_FALSE(ui->chkSymmetric->isChecked());
    EXPECT_FALSE(ui->cmdApply->isEnabled());
    EXPECT_TRUE(ui->cmdAddGraphicElement->isEnabled());
    // Red is the mark of a refused Apply. A panel that has just been filled must not carry it,
    // even on fields the current kind leaves unused.
    for (QWidget* c : std::initializer_list<QWidget*>{ui->txtGraphicComment, ui->cboGraphicElementTypes,
                                                      ui->cboPoint1, ui->cboPoint2, ui->cboColors})
        EXPECT_FALSE(Red(c)) << c->objectName().toStdString();
    WindowTest::Shot(&main, "frmGraphics");

    // Another side-bar window unloads it.
    main.VelkBut_Click(1);
    // The old window is checked after pending events have been worked off, because closing a
    // window and its disappearance from the registry need not happen in the same call.
    WindowTest::Settle();
    EXPECT_FALSE(FormFactory::IsOpen("frmGraphics"));
    EXPECT_TRUE(FormFactory::IsOpen("frmPart"));
    // The frame is a local of this test and is destroyed before TearDown runs, so its child
    // windows have to be closed here. MainWindow is cleared last, since it would otherwise point
    // at a dead object in the next test.
    WindowRegistry::CloseAll();
    WindowTest::Settle();
    MainWindow = nullptr;
}

// One window goes through a whole editing session, and later steps build on earlier ones: the
// 1,500 typed while the element is a sphere is the value stored once it has become a pin. Steps
// cannot be reordered without changing the expected numbers.
TEST_F(GraphicsWindowTest, EditingThroughTheControls) {
    frmGraphics w;
    w.resize(900, 600);
    w.show();
    // Qt gives keyboard focus to widgets of the active window. Without this call the setFocus
    // lines would not produce the focus-out that formats a box, and hasFocus would be false.
    QApplication::setActiveWindow(&w);
    Ui::frmGraphics* ui = w.ui();
    QTreeWidget* list = ui->lvwGraphics;

    // Clicking a row shows it: the upper ball joint, a sphere without Point 2.
    QTreeWidgetItem* ball = list->findItems("Upper Ball Joint", Qt::MatchExactly).value(0);
    // Calling value(0) on an empty result list yields a null pointer instead of failing, so a
    // missing row is caught here.
    ASSERT_NE(ball, nullptr);
    list->setCurrentItem(ball);
    EXPECT_EQ(ui->txtGraphicComment->text(), "Upper Ball Joint");
    EXPECT_FALSE(ui->fraPoint2->isEnabled());
    EXPECT_FALSE(ui->fraParameter2->isEnabled());
    // A widget in a window that was never shown reports itself invisible as well, so this check
    // means something because w.show() ran first.
    EXPECT_FALSE(ui->lblParameter2Unit->isVisible());
    EXPECT_FALSE(ui->cmdApply->isEnabled());

    // Typing enables Apply; leaving a box formats it in millimetres.
    ui->txtParameter1->setFocus();
    // Selecting the old number makes the typed one replace it; otherwise the digits would be
    // inserted into the existing text.
    ui->txtParameter1->selectAll();
    QTest::keyClicks(ui->txtParameter1, "1500.4");
    EXPECT_TRUE(ui->cmdApply->isEnabled());
    // Moving the focus away is what triggers the formatting: 1500.4 loses its fraction and gains a
    // thousands separator, giving "1,500".
    ui->txtGraphicComment->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ui->txtParameter1->text(), "1,500");

    // Choosing the pin kind asks for an orientation point; Apply without one paints it red.
    ui->cboGraphicElementTypes->setCurrentIndex(3);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
    // sent by hand to reach the code that reacts to a pick. The list counts from 0 and the stored
    // type from 1, which is why entry 3 ends up as GraphicType 4 below.
    emit ui->cboGraphicElementTypes->activated(3);
    EXPECT_EQ(ui->fraOrientationPoint->title(), "Orientation Point");
    EXPECT_TRUE(ui->fraPoint2->isEnabled());
    QTest::mouseClick(ui->cmdApply, Qt::LeftButton);
    // A reverse search that starts at position 0 can match at the very beginning and nowhere else,
    // so a result of 0 means the message starts with this text. The lines about the missing points
    // follow in the same message, so one Apply reports several gaps at once.
    EXPECT_EQ(prompt.Last().rfind(GraphicsPanel::kRequiredMessage, 0), 0u) << prompt.Last();
    EXPECT_NE(prompt.Last().find("A point is required in Point 2."), std::string::npos) << prompt.Last();
    EXPECT_NE(prompt.Last().find("A point is required in Orientation Point."), std::string::npos) << prompt.Last();
    EXPECT_TRUE(Red(ui->cboOrientationPoint));
    EXPECT_TRUE(Red(ui->cboPoint2));
    EXPECT_TRUE(Red(ui->txtParameter2));  // the pin's length, which the sphere did not use
    EXPECT_FALSE(Red(ui->txtParameter1));
    // The refusal comes before anything is written: one missing entry holds back the valid ones
    // too.
    EXPECT_FALSE(ModelChanged);
    QTest::keyClicks(ui->txtParameter2, "60");

    // A point chosen repaints at once; then Apply writes the pin and its twin.
    const int lowerBallJoint = ui->cboPoint2->findText("   (LB) LOWER BALL JOINT");
    // When the text is not in the list, findText returns -1, and selecting -1 would silently empty
    // the box and show up later as an unrelated refusal.
    ASSERT_GE(lowerBallJoint, 0);
    ui->cboPoint2->setCurrentIndex(lowerBallJoint);
    emit ui->cboPoint2->activated(lowerBallJoint);
    EXPECT_FALSE(Red(ui->cboPoint2));
    const int wheelCenter = ui->cboOrientationPoint->findText("   (WC) WHEEL CENTER");
    ui->cboOrientationPoint->setCurrentIndex(wheelCenter);
    emit ui->cboOrientationPoint->activated(wheelCenter);
    QTest::mouseClick(ui->cmdApply, Qt::LeftButton);
    // The count is still 1 because the earlier refusal is the sole message so far; the second
    // Apply went through without adding another.
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    // The lookup goes by name because the row in the list does not give the table index. Valid
    // indices start at 1, hence the check for more than 0.
    const int i = modMCS::FindGraphic("Upper Ball Joint");
    ASSERT_GT(i, 0);
    EXPECT_EQ(Graphics[i].GraphicType, 4);
    // What gets stored is the number as the box shows it, 1500, and not the 1500.4 that was typed.
    // Whole numbers of this size are exact in a float, so comparing with == is sound.
    EXPECT_EQ(Graphics[i].Param1, 1500.0f);
    EXPECT_EQ(Graphics[i].Param3, 301.0f);
    // The twin sits directly after its element and follows the edit, with Param3 raised by 4000:
    // 301 on the element becomes 4301 on the twin.
    EXPECT_EQ(Graphics[i + 1].Name, "Upper Ball Joint(SYM)");
    EXPECT_EQ(Graphics[i + 1].Param3, 4301.0f);
    EXPECT_TRUE(ModelChanged);
    EXPECT_FALSE(ui->cmdApply->isEnabled());

    // Add empties the panel and gives the comment the focus; Delete removes an element and its twin.
    QTest::mouseClick(ui->cmdAddGraphicElement, Qt::LeftButton);
    EXPECT_EQ(ui->txtGraphicComment->text(), "");
    // Index -1 means that no kind has been chosen yet, while the first parameter starts at "0" and
    // not at an empty text.
    EXPECT_EQ(ui->cboGraphicElementTypes->currentIndex(), -1);
    EXPECT_EQ(ui->txtParameter1->text(), "0");
    EXPECT_TRUE(ui->txtGraphicComment->hasFocus());
    EXPECT_FALSE(ui->cmdDeleteGraphicElement->isEnabled());
    list->setCurrentItem(list->topLevelItem(1));
    // The count is taken after Add, so the difference of 2 belongs to the deletion alone: the
    // element and its twin.
    const int before = Graphics.Count();
    w.cmdDeleteGraphicElement_Click();  // Add disabled the button; the handler still acts
    EXPECT_EQ(Graphics.Count(), before - 2);
    // The table loses two entries but the list one row, 17 to 16. That also shows that clicking
    // Add put no row in the list, as a new element does not exist before it is applied. The
    // selection then falls back to the first row.
    EXPECT_EQ(list->topLevelItemCount(), 16);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(ui->txtGraphicComment->text(), "Tire");
}

TEST_F(GraphicsWindowTest, TheColumnLeavesRoomForTheScrollBarFrom19Rows) {
    // Two more elements bring the 17 rows to 19, the first count at which the column is narrowed.
    // They are created before the window, so they are already there when it builds its list.
    for (const char* name : {"Extra 1", "Extra 2"})
        modCreateDelete::CreateGraphicsStatement(301, 302, 10, 10, 0, 3, 1, 1, name, kKeep);
    frmGraphics w;
    w.resize(900, 600);
    w.show();
    QApplication::processEvents();
    QTreeWidget* list = w.ui()->lvwGraphics;
    ASSERT_EQ(list->topLevelItemCount(), 19);
    // The division drops the fraction, and the test has to truncate the same way. For a list 300
    // pixels wide this gives (4500 - 335) / 15 = 277, while the formula for 18 rows gives (4500 -
    // 90) / 15 = 294, so the scroll bar costs 17 pixels.
    EXPECT_EQ(list->header()->sectionSize(0), (list->width() * 15 - 335) / 15);
    // The window opens with the first element selected, so the handler can be called straight
    // away. Losing one row crosses the limit back to the wider column.
    w.cmdDeleteGraphicElement_Click();
    ASSERT_EQ(list->topLevelItemCount(), 18);
    EXPECT_EQ(list->header()->sectionSize(0), (list->width() * 15 - 90) / 15);
}

TEST_F(GraphicsWindowTest, EnteringABoxSelectsItsWholeText) {
    frmGraphics w;
    w.show();
    QApplication::setActiveWindow(&w);
    Ui::frmGraphics* ui = w.ui();
    for (QLineEdit* box : {ui->txtGraphicComment, ui->txtParameter1}) {
        // Focus is parked on a button first, because setting it on a box that already has it sends
        // no focus-in event and nothing would be selected.
        ui->cmdOK->setFocus();
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
        // With an empty box the comparison above would hold trivially, as nothing selected equals
        // no text.
        EXPECT_FALSE(box->text().isEmpty());
    }
}

TEST_F(GraphicsWindowTest, CancelDropsUnappliedEntriesWithoutAQuestion) {
    // The window deletes itself when Escape closes it, so it must live on the heap, and w must not
    // be touched after that key.
    auto* w = new frmGraphics();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QTest::keyClicks(w->ui()->txtGraphicComment, "x");
    EXPECT_TRUE(w->ui()->cmdApply->isEnabled());
    QTest::keyClick(w, Qt::Key_Escape);
    WindowTest::Settle();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(Graphics[1].Name, "Tire");
    EXPECT_FALSE(ModelChanged);
}

// What a user types into a parameter box of the first element (the tire's Outside Diameter, in
// mm), leaving the box by Tab or a click before clicking Apply: leaving rounds a number Apply
// takes to whole millimetres and leaves anything else as typed for Apply to refuse by name.
struct TypedParameterCase {
    const char* typed;
    WindowTest::Leave leave;
    const char* shown;    // the box after leaving it
    const char* refusal;  // the message; nullptr when stored
    // Read when refusal is null; the refused cases carry 0 here as filler.
    float stored;         // the diameter as the reopened model holds it
};

// Deriving from the window fixture gives every case a freshly opened example model, so a diameter
// stored by one case cannot leak into the next.
class GraphicsTypingTest : public GraphicsWindowTest, public ::testing::WithParamInterface<TypedParameterCase> {};

TEST_P(GraphicsTypingTest, EveryEntryIsRefusedByItsBoxOrStoredAsShown) {
    const TypedParameterCase& c = GetParam();
    // This text labels the case in failure messages. It is not the expected content of the box,
    // which is c.shown.
    const std::string shown = std::string(c.typed) + " left by " + WindowTest::Name(c.leave);
    frmGraphics w;
    w.resize(900, 600);
    WindowTest::Activate(&w);
    Ui::frmGraphics* ui = w.ui();
    // The refusals quote the title of the frame, so the expected messages fit only while the first
    // parameter of the first element is called this.
    ASSERT_EQ(ui->fraParameter1->title(), "Outside Diameter");
    const float before = Graphics[1].Param1;
    WindowTest::TypeInto(ui->txtParameter1, c.typed);
    WindowTest::LeaveBox(ui->txtParameter1, c.leave, ui->txtGraphicComment);
    // The rounding happens on leaving the box. If the focus had stayed, the text compared next
    // would still be the raw entry.
    EXPECT_FALSE(ui->txtParameter1->hasFocus()) << shown;
    EXPECT_EQ(ui->txtParameter1->text().toStdString(), c.shown) << shown;
    QTest::mouseClick(ui->cmdApply, Qt::LeftButton);
    if (c.refusal) {
        ASSERT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        // The whole message is compared, not just its beginning, so wording, quoted entry and
        // title all have to fit.
        EXPECT_EQ(prompt.Last(), c.refusal) << shown;
        EXPECT_TRUE(Red(ui->txtParameter1)) << shown;
        EXPECT_EQ(Graphics[1].Param1, before) << shown;
        EXPECT_FALSE(ModelChanged) << shown;
        return;
    }
    EXPECT_TRUE(prompt.messages.empty()) << shown << prompt.All();
    EXPECT_EQ(Graphics[1].Param1, c.stored) << shown;
    // The value is checked a second time after a trip through a file, which catches a diameter
    // that is right in memory but altered by saving or loading.
    ASSERT_TRUE(SaveAndReopen(dir.Path("typed.kvm"))) << shown << prompt.All();
    EXPECT_EQ(Graphics[1].Param1, c.stored) << shown;
}

// "1,500" passes and "12,5" does not: a comma groups thousands and is no decimal mark. The three
// range cases differ: 1e309 is too large even for a double, 1e308 fits a double but not a float,
// and 3.4028235e38 lies a hair above the largest float, where a plain conversion would round it
// down and hide the excess. For "-0.4" the text "0" is the telling check, because -0.0f == 0 would
// hold for the stored number as well.
INSTANTIATE_TEST_SUITE_P(
    OutsideDiameter, GraphicsTypingTest,
    ::testing::Values(
        TypedParameterCase{"abc", WindowTest::Leave::Tab, "abc", "The entry \"abc\" in Outside Diameter is not a number.", 0},
        TypedParameterCase{"12,5", WindowTest::Leave::Click, "12,5", "The entry \"12,5\" in Outside Diameter is not a number.",
                           0},
        TypedParameterCase{"1e309", WindowTest::Leave::Tab, "1e309", "The entry \"1e309\" in Outside Diameter is beyond the "
                                                                    "range of the value it is stored in (-3.402823E+38 to "
                                                                    "3.402823E+38).",
                           0},
        TypedParameterCase{"1e308", WindowTest::Leave::Click, "1e308",
                           "The entry \"1e308\" in Outside Diameter is beyond the range of the value it is stored in "
                           "(-3.402823E+38 to 3.402823E+38).",
                           0},
        TypedParameterCase{"3.4028235e38", WindowTest::Leave::Tab, "3.4028235e38",
                           "The entry \"3.4028235e38\" in Outside Diameter is beyond the range of the value it is stored "
                           "in (-3.402823E+38 to 3.402823E+38).",
                           0},
        TypedParameterCase{"", WindowTest::Leave::Click, "",
                           "Information in Red is Required.\r\n\r\nA number is required in Outside Diameter.", 0},
        TypedParameterCase{"1,500", WindowTest::Leave::Tab, "1,500", nullptr, 1500},
        TypedParameterCase{"655", WindowTest::Leave::Click, "655", nullptr, 655},
        TypedParameterCase{"1500.4", WindowTest::Leave::Tab, "1,500", nullptr, 1500},
        // A number that rounds to 0 whole millimetres shows as 0 and is taken as 0.
        TypedParameterCase{"0", WindowTest::Leave::Click, "0", nullptr, 0},
        TypedParameterCase{"-0", WindowTest::Leave::Tab, "0", nullptr, 0},
        TypedParameterCase{"0.4", WindowTest::Leave::Click, "0", nullptr, 0},
        TypedParameterCase{"-0.4", WindowTest::Leave::Tab, "0", nullptr, 0}));

class ViewSettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // About 0.0174533 radians per degree. It is set ahead of the defaults so that it already
        // holds its value while they are filled in.
        DegToRad = static_cast<float>(1.0 / 57.29578);
        SetViewSettingsDefaults();
        ModelChanged = false;
    }
    // Some of these tests end with the flag set, and as a global it would carry over into the next
    // one.
    void TearDown() override { ModelChanged = false; }
    ScriptedPrompt prompt;
};

TEST_F(ViewSettingsWindowTest, SensitivitiesShowTheDefaultsAndApplyHides) {
    frmSens d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Sensitivities");
    Ui::frmSens* ui = d.ui();
    EXPECT_EQ(ui->Text1->text() + " " + ui->Text2->text() + " " + ui->Text3->text() + " " + ui->Text4->text(),
              "5 5 2 2");
    QTest::keyClicks(ui->Text3, "5");  // typing into a box does not mark the model
    EXPECT_FALSE(ModelChanged);
    // This undoes the typed 5, so that Apply writes back the default. setText sends no key event
    // and so cannot affect the check on ModelChanged.
    ui->Text3->setText("2");
    // The stored scale is compared with its own earlier value and not with the 5 in the box:
    // applying an untouched box must leave the setting as it was.
    const float h = ViewSettings.HorizontalScale;
    QTest::mouseClick(ui->cmdApply, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ViewSettings.HorizontalScale, h);
    EXPECT_EQ(ViewSettings.FrontClippingScale, 2.0f);
    // Apply does not mark the model either; in this dialog the flag depends on keys.
    EXPECT_FALSE(ModelChanged);
    // Shown again, it keeps its boxes; a box that is no number is refused and the dialog stays.
    d.show();
    ui->Text4->setText("far");
    QTest::mouseClick(ui->cmdApply, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompt.Last(), "The entry \"far\" in Rear Clipping Scale is not a number.");
    // The refused entry leaves the old value in place.
    EXPECT_EQ(ViewSettings.RearClippingScale, 2.0f);
    QTest::keyClick(&d, Qt::Key_F5);  // a key the dialog itself receives
    // A digit is consumed by the line edit and does not travel up to the dialog, which is why
    // typing into Text3 left the flag alone. F5 is sent to the dialog directly and sets it.
    EXPECT_TRUE(ModelChanged);
}

TEST_F(ViewSettingsWindowTest, AKeyTypedInTheAmbientDialogMarksTheModelChanged) {
    frmAmbient d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "   Ambient Properties");
    EXPECT_EQ(d.ui()->Text1_0->text(), "0.2");
    EXPECT_EQ(d.ui()->Text1_3->text(), "1");
    // Unlike in the sensitivities dialog, a key typed into a box counts here. The flag must be set
    // without swallowing the key, or the box would stay at 0.2.
    QTest::keyClick(d.ui()->Text1_1, Qt::Key_5);
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(d.ui()->Text1_1->text(), "0.25");  // the key still reaches the box
    QTest::mouseClick(d.ui()->cmdApply, Qt::LeftButton);
    // The number after the underscore in the box name is the index in the colour array. 0.25 is
    // exact in binary, so the float can be compared without a tolerance.
    EXPECT_EQ(ViewSettings.AmbientColour[1], 0.25f);
    EXPECT_FALSE(d.isVisible());
}

}  // namespace
