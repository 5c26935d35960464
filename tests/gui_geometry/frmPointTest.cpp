// The points editor and its point dialog, on an example model opened from its file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "util/INI.h"
#include "app/clsUnitConvertion.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modMCSPending.h"
#include "editors/geometry/gui/frmAddPoints.h"
#include "editors/geometry/gui/frmPoint.h"
#include "solver/gui/frmLoads.h"
#include "tests/gui_geometry/GeometryWindowFixture.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "util/NumberFormat.h"
#include "ui_frmAddPoints.h"
#include "ui_frmLoads.h"
#include "ui_frmPoint.h"

namespace {

// Exercises the points editor and its point dialog on the example model, from typed keys to the
// saved and reopened file. The editor keeps its changes in its own table until Apply or OK writes
// them to the global Points and Relationships, so the tests compare the table with the model
// before and after. The dialog runs inside a hook set before the command that opens it, and
// prompts are answered from a queue filled beforehand. A second fixture opens the editor inside
// the main window to check what happens to pending edits when the model is closed.
class PointsWindowTest : public GeometryWindowTest {
protected:
    void SetUp() override {
        GeometryWindowTest::SetUp();
        window = std::make_unique<frmPoint>();
        window->show();
    }
    void TearDown() override {
        window.reset();
        GeometryWindowTest::TearDown();
    }
    // The table row (0-based) showing the point of that name; -1 when none.
    int shownRow(const QString& name) const {
        QTableWidget* t = window->ui()->MSHFlexGrid1;
        // Hidden rows are passed over, so a mirror twin such as WHEEL CENTER(SYM) counts as not
        // shown.
        for (int r = 0; r < t->rowCount(); ++r)
            if (!t->isRowHidden(r) && t->item(r, PointGrid::kColName)->text() == name) return r;
        return -1;
    }
    // Lets the point dialog be filled by `fill` and closed by its OK when it opens.
    void onDialog(std::function<void(frmAddPoints&)> fill) {
        // Keeps its own copy of fill, since it runs only when a command opens the dialog. Locals
        // that fill takes by reference must still exist then.
        window->execDialog = [fill](QDialog& d) {
            // A cast to a reference throws when some other dialog opens, so the wrong dialog
            // cannot pass unnoticed.
            auto& dialog = dynamic_cast<frmAddPoints&>(d);
            dialog.show();
            fill(dialog);
            return dialog.result();
        };
    }
    // The wheel centre deleted and typed again as a relative point of a point named SPINDLE
    // REFERENCE, which the program places from the wheel centre: a loop the editor's Apply refuses.
    void typeSpindleReferencePlacedFromANewWheelCentre() {
        // The spindle reference lies 100 mm from the wheel centre: the units as the start-up reads them.
        DistanceUnits.Clear();
        DistanceUnits.UnitType("Distance");
        // The delete command works on the current row, so the row is chosen first and the answer
        // queued before the click.
        window->ui()->MSHFlexGrid1->setCurrentCell(shownRow("WHEEL CENTER"), 0);
        prompt.Answer(MsgResult::Yes);
        window->cmdDeletePoint_Click();
        onDialog([](frmAddPoints& d) {
            Ui::frmAddPoints* ui = d.ui();
            ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText("KNUCKLE"));
            QTest::keyClicks(ui->cmbPointName->lineEdit(), "SPINDLE REFERENCE");
            QTest::keyClicks(ui->txtPointLetter, "SR");
            QTest::keyClicks(ui->txtCoordX, "0");
            QTest::keyClicks(ui->txtCoordY, "650");
            QTest::keyClicks(ui->txtCoordZ, "0");
            ui->tabPoints->setCurrentIndex(1);
            QTableWidget* g = ui->grdRelativePoints;
            // Making a cell current brings up the input box of its column: the keyword list for
            // column 0, then txtX, txtY and txtZ for columns 1 to 3.
            g->setCurrentCell(0, 0);
            // The deletion is still pending at this point and the model still has its wheel
            // centre, so the offer must follow the editor's rows and not the model.
            EXPECT_NE(ui->cboKeyword->findText("Wheel Center"), -1) << "offered once the wheel centre is gone";
            QTest::keyClicks(ui->cboKeyword->lineEdit(), "Wheel Center");
            g->setCurrentCell(0, 1);
            QTest::keyClicks(ui->txtX, "0");
            g->setCurrentCell(0, 2);
            QTest::keyClicks(ui->txtY, "100");
            g->setCurrentCell(0, 3);
            QTest::keyClicks(ui->txtZ, "0");
            // Moves off the Z cell before OK is clicked, so the last entry has been left like the
            // others.
            g->setCurrentCell(0, 0);
            QTest::mouseClick(ui->cmdOK, Qt::LeftButton);
        });
        // Opens the dialog and plays the whole script above before it returns.
        window->cmdAddPoint_Click();
    }
    std::unique_ptr<frmPoint> window;
};

TEST_F(PointsWindowTest, OpensWithThePointsOfTheModel) {
    Ui::frmPoint* ui = window->ui();
    EXPECT_EQ(window->windowTitle(), "Points");
    QTableWidget* t = ui->MSHFlexGrid1;
    // Two points, each followed by its mirror twin: the twins have rows here, unlike in the bodies
    // editor, but hidden ones.
    ASSERT_EQ(t->rowCount(), 4);
    EXPECT_EQ(t->horizontalHeaderItem(PointGrid::kColX)->text(), "X (mm)");
    EXPECT_EQ(t->item(0, PointGrid::kColName)->text(), "LOWER BALL JOINT");
    EXPECT_EQ(t->item(0, PointGrid::kColY)->text(), "700.00");
    EXPECT_EQ(t->item(0, PointGrid::kColZ)->text(), "-150.00");
    EXPECT_TRUE(t->isRowHidden(1)) << "the mirror twin";
    for (int c : {5, 6, 7, 8, 9, 10}) EXPECT_TRUE(t->isColumnHidden(c)) << c;
    EXPECT_FALSE(t->isColumnHidden(PointGrid::kColRelative));
    EXPECT_FALSE(ui->grdRelativePoints->isVisible());
    EXPECT_EQ(ui->grdRelativePoints->rowCount(), 4) << "the four built-in relationships";
    EXPECT_FALSE(ui->cmdApply->isEnabled());
    EXPECT_TRUE(ui->cmdAddPoint->isEnabled());
    // 3000 units at 15 to the pixel are 200 pixels.
    EXPECT_EQ(t->columnWidth(PointGrid::kColName), 3000 / 15);
    // The second shown row is banded.
    EXPECT_NE(t->item(2, 0)->background(), t->item(0, 0)->background());
    // These three buttons exist on the form but must stay both out of sight and out of use.
    for (QPushButton* symm : {ui->cmdSymm0, ui->cmdSymm1, ui->cmdSymm2}) {
        EXPECT_FALSE(symm->isVisible());
        EXPECT_FALSE(symm->isEnabled());
    }
}

TEST_F(PointsWindowTest, ColumnWidthsComeFromTheSettingsAndApplyStoresThem) {
    // The settings are written before the second window is built, because widths are read while a
    // window loads; the fixture's own window has already loaded with the old ones. KeySave takes
    // the value first, then section and key, while KeyGet takes section, key and a default.
    INI ini;
    ini.KeySave("300", "frmPoint", "ColLetter");  // too narrow: the default
    ini.KeySave("2250", "frmPoint", "ColCoord2");
    // Text that is no number must not stop the window from loading; it is reported through the
    // prompt instead.
    ini.KeySave("wide", "frmPoint", "ColCoord3");
    frmPoint second;
    QTableWidget* t = second.ui()->MSHFlexGrid1;
    EXPECT_EQ(t->columnWidth(PointGrid::kColName), 3000 / 15) << "missing: the default";
    // The stored 300 would be 20 pixels, so the default of 900, or 60 pixels, is used.
    EXPECT_EQ(t->columnWidth(PointGrid::kColLetter), 900 / 15);
    // A usable setting is taken over: 2250 / 15 = 150 pixels.
    EXPECT_EQ(t->columnWidth(PointGrid::kColY), 2250 / 15);
    EXPECT_TRUE(prompt.Saw("in Kinevra.frmPoint.Form_Load ")) << prompt.All();
    t->setColumnWidth(PointGrid::kColName, 250);
    // Widths are stored even though no point was edited.
    ASSERT_TRUE(second.cmdApply_Click());
    // Saved in the same units as read: 250 pixels times 15 is 3750. A new INI object is used, so
    // the value is looked up afresh.
    EXPECT_EQ(INI().KeyGet("frmPoint", "ColPointName", ""), "3750");
    EXPECT_EQ(INI().KeyGet("frmPoint", "ColCoord2", ""), "2250");
}

TEST_F(PointsWindowTest, APointWithMirrorAndRelativePointGoesThroughApplyIntoTheSavedFile) {
    onDialog([](frmAddPoints& d) {
        Ui::frmAddPoints* ui = d.ui();
        EXPECT_EQ(d.windowTitle(), "Add New Point");
        ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText("LOWER ARM"));
        ui->cmbPointName->setEditText("SPRING BOTTOM");
        ui->txtPointLetter->setText("SB");
        ui->txtCoordX->setText("100");
        ui->txtCoordY->setText("650.5");
        ui->txtCoordZ->setText("-20");
        // The relative point is typed into the grid through its cell editors.
        ui->tabPoints->setCurrentIndex(1);
        QTableWidget* g = ui->grdRelativePoints;
        // The first cell is the name of the relative point; its editor is a combo box that also
        // takes free text.
        g->setCurrentCell(0, 0);
        EXPECT_TRUE(ui->cboKeyword->isVisible());
        QTest::keyClicks(ui->cboKeyword->lineEdit(), "SPRING SEAT");
        g->setCurrentCell(0, 1);
        QTest::keyClicks(ui->txtX, "0");
        g->setCurrentCell(0, 2);
        QTest::keyClicks(ui->txtY, "0");
        g->setCurrentCell(0, 3);
        // Only the current column's editor is shown, so the keyword list has gone by now.
        EXPECT_TRUE(ui->txtZ->isVisible());
        EXPECT_FALSE(ui->cboKeyword->isVisible());
        QTest::keyClicks(ui->txtZ, "25");
        EXPECT_EQ(g->item(0, 0)->text(), "SPRING SEAT");
        // The cell already holds the formatted number while its editor is still open.
        EXPECT_EQ(g->item(0, 3)->text(), "25.00");
        d.cmdOK_Click();
    });
    window->cmdAddPoint_Click();
    // An accepted entry raises no message, so any prompt here is a refusal.
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(window->ChangeFlag());
    EXPECT_TRUE(window->ui()->cmdApply->isEnabled());
    EXPECT_GE(shownRow("SPRING BOTTOM"), 0);
    // The count is still that of the example, two points and their twins, although the table
    // already shows the new one.
    EXPECT_EQ(Points.Count(), 4) << "nothing reaches the model before Apply";

    ASSERT_TRUE(window->cmdApply_Click());
    EXPECT_TRUE(ModelChanged);
    // New points make earlier results out of date, so Apply also withdraws the solved state.
    EXPECT_FALSE(ModelSolved);
    EXPECT_FALSE(window->ChangeFlag());
    EXPECT_FALSE(window->ui()->cmdApply->isEnabled());

    // Run twice, once on the applied model and once on the reopened one, so both must agree in
    // every number. The label tells which run failed.
    auto check = [&](const char* when) {
        const PointRecord* p = Point("SPRING BOTTOM");
        const PointRecord* twin = Point("SPRING BOTTOM(SYM)");
        const PointRecord* seat = Point("SPRING SEAT");
        const PointRecord* seatTwin = Point("SPRING SEAT(SYM)");
        // Guards the pointers used below. A failure leaves only this lambda, and the test goes on
        // after the call.
        ASSERT_TRUE(p && twin && seat && seatTwin) << when;
        EXPECT_EQ(p->PointNumber, 101) << when;
        EXPECT_EQ(p->Letter, "SB") << when;
        EXPECT_EQ(p->Show, 1) << when;
        EXPECT_DOUBLE_EQ(p->Y, 650.5) << when;
        // The twin's number is the point's plus 4000: 101 gives 4101.
        EXPECT_EQ(twin->PointNumber, 4101) << when;
        EXPECT_EQ(twin->RelativePoint, 101) << when;
        EXPECT_EQ(twin->RelativeType, SymmetryRelationship) << when;
        // Mirroring changes the sign of Y.
        EXPECT_DOUBLE_EQ(twin->Y, -650.5) << when;
        EXPECT_EQ(seat->PointNumber, 102) << when;
        // The seat names its control point by number, here SPRING BOTTOM with 101.
        EXPECT_EQ(seat->RelativePoint, 101) << when;
        EXPECT_EQ(seat->Show, 2) << when;
        // The point's Z of -20 plus the typed offset 25 gives 5. The tolerance leaves room for the
        // offset, which is compared as a single further down.
        EXPECT_NEAR(seat->Z, 5, 1e-4) << when;
        // The seat's twin hangs on the seat itself, 102, and not on the twin of SPRING BOTTOM: the
        // mirror is a relationship of its own.
        EXPECT_EQ(seatTwin->RelativePoint, 102) << when;
        EXPECT_NEAR(seatTwin->Y, -650.5, 1e-4) << when;
        EXPECT_NEAR(seatTwin->Z, 5, 1e-4) << when;
        // Turns the type stored in the point into a position in Relationships. Anything above 0 is
        // an entry, so the lookup must succeed before the table is indexed.
        const int rel = modPoints::FindRelationshipNumber(seat->RelativeType);
        ASSERT_GT(rel, 0) << when;
        EXPECT_EQ(Relationships[rel].Name, "SPRING SEAT") << when;
        // The Z offset is kept in row 3, column 4 of the relationship.
        EXPECT_FLOAT_EQ(Relationships[rel].At(3, 4), 25.0f) << when;
    };
    check("after Apply");
    // The derived points of the wheel centre came with Apply; the grid shows them now.
    EXPECT_NE(Point("TIRE CONTACT PATCH"), nullptr);
    // Apply added points that nobody typed, so the table must have been filled again from the
    // model, hidden twins included.
    EXPECT_EQ(window->ui()->MSHFlexGrid1->rowCount(), Points.Count());

    ASSERT_TRUE(Save(example)) << prompt.All();
    // Empties the model first, so that what the second check finds can only have come from the
    // file.
    modMCS::ClearModel();
    Open(example);
    check("after reopening the file");
}

TEST_F(PointsWindowTest, EditingAPointThroughTheDialogMovesItsMirror) {
    window->ui()->MSHFlexGrid1->setCurrentCell(shownRow("LOWER BALL JOINT"), 0);
    onDialog([](frmAddPoints& d) {
        Ui::frmAddPoints* ui = d.ui();
        EXPECT_EQ(d.windowTitle(), "Edit Existing Point");
        EXPECT_EQ(ui->cboMainPart->currentText(), "KNUCKLE");
        EXPECT_FALSE(ui->cboMainPart->isEnabled());
        // The dialog shows the plain number, where the table formats it as 700.00.
        EXPECT_EQ(ui->txtCoordY->text(), "700");
        // Only the box of the point itself is changed; its mirror has to follow when the edit is
        // applied.
        ui->txtCoordY->setText("710");
        d.cmdOK_Click();
        // Tells the caller that OK found a real difference.
        EXPECT_TRUE(d.PointChange());
    });
    window->MSHFlexGrid1_DblClick();
    EXPECT_TRUE(window->ui()->cmdApply->isEnabled());
    ASSERT_TRUE(window->cmdApply_Click());
    EXPECT_DOUBLE_EQ(Point("LOWER BALL JOINT")->Y, 710);
    // The twin is placed again from its point, so it moves from -700 to -710.
    EXPECT_DOUBLE_EQ(Point("LOWER BALL JOINT(SYM)")->Y, -710);
}

TEST_F(PointsWindowTest, TheDialogNamesEveryBlankOrFaultyBoxAndMarksIt) {
    bool accepted = true;
    onDialog([&](frmAddPoints& d) {
        Ui::frmAddPoints* ui = d.ui();
        ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText("LOWER ARM"));
        // The letter is left blank and is not complained about, so it is no required entry.
        ui->cmbPointName->setEditText("P");
        ui->txtCoordX->setText("abc");
        ui->txtCoordY->setText("1");
        // A refused OK leaves the dialog open, so the same script can correct the boxes and press
        // it again.
        d.cmdOK_Click();
        accepted = d.result() == QDialog::Accepted;
        // Red marks the boxes at fault and white the good ones: X holds text, Z is blank and Y
        // holds a 1.
        EXPECT_TRUE(ui->txtCoordX->styleSheet().contains("255, 0, 0"));
        EXPECT_TRUE(ui->txtCoordZ->styleSheet().contains("255, 0, 0"));
        EXPECT_TRUE(ui->txtCoordY->styleSheet().contains("255, 255, 255"));
        // A ticked secondary box needs its body.
        ui->txtCoordX->setText("1");
        ui->txtCoordZ->setText("1");
        ui->chkSecondaryPart->setChecked(true);
        EXPECT_TRUE(ui->cboSecondaryPart->isEnabled());
        d.cmdOK_Click();
        EXPECT_TRUE(ui->cboSecondaryPart->styleSheet().contains("255, 0, 0"));
        // Adds to the first result instead of replacing it, so an acceptance at either press is
        // caught.
        accepted = accepted || d.result() == QDialog::Accepted;
    });
    window->cmdAddPoint_Click();
    EXPECT_FALSE(accepted);
    // One message for each press of OK; the first gathers both faults, X and Z, in a single text.
    ASSERT_EQ(prompt.messages.size(), 2u);
    EXPECT_EQ(prompt.messages[0].text,
              "Invalid entry or blank\r\n\r\nThe entry \"abc\" in X is not a number.\r\nA number is required in Z.");
    EXPECT_EQ(prompt.messages[1].text, "Invalid entry or blank\r\n\r\nA body is required in Point on Secondary Body.");
    EXPECT_FALSE(window->ChangeFlag());
}

// What a user types into the dialog's coordinate boxes and its relative points' cell editors,
// leaving the box by Tab or a click before OK: a refusal that names the box, or the number as
// typed through Apply, Save and reopening.
struct TypedPointCase {
    const char* typed;
    bool relative;        // into the relative grid's Z cell instead of the point's Y box
    WindowTest::Leave leave;
    const char* refusal;  // the line that names the box; nullptr when it is taken
    // Stays nullptr for a refused entry, since the test returns before it compares.
    const char* stored;   // the value as the reopened model holds it
};

// Adds the case as a parameter to the points fixture, so each case gets a fresh window from SetUp.
class PointDialogTypingTest : public PointsWindowTest, public ::testing::WithParamInterface<TypedPointCase> {};

TEST_P(PointDialogTypingTest, EveryEntryIsRefusedByItsBoxOrStoredAsTyped) {
    const TypedPointCase& c = GetParam();
    // A copy of the table, not a reference, so its count stays that from before the dialog.
    const Table<PointRecord> before = Points;
    bool accepted = false;
    onDialog([&](frmAddPoints& d) {
        WindowTest::Activate(&d);
        Ui::frmAddPoints* ui = d.ui();
        ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText("LOWER ARM"));
        ui->cmbPointName->setEditText("SPRING BOTTOM");
        WindowTest::TypeInto(ui->txtCoordX, "100");
        QTest::keyClick(ui->txtCoordX, Qt::Key_Tab);
        WindowTest::TypeInto(ui->txtCoordZ, "-20");
        // Points to the box under test: the Y box by default, the grid's Z editor in the relative
        // cases.
        QLineEdit* box = ui->txtCoordY;
        if (c.relative) {
            WindowTest::TypeInto(ui->txtCoordY, "650.5");
            ui->tabPoints->setCurrentIndex(1);
            QTableWidget* g = ui->grdRelativePoints;
            // The cells are clicked where they are drawn. visualRect gives viewport coordinates,
            // so the clicks go to the viewport and not to the table itself.
            const QRect name = g->visualRect(g->model()->index(0, 0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, name.center());
            QTest::keyClicks(ui->cboKeyword->lineEdit(), "SPRING SEAT");
            // X and Y of the relative point get a valid 0, so that Z alone can be refused.
            for (int column : {1, 2}) {
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, column)).center());
                QTest::keyClicks(column == 1 ? ui->txtX : ui->txtY, "0");
            }
            const QRect z = g->visualRect(g->model()->index(0, 3));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, z.center());
            box = ui->txtZ;
            EXPECT_TRUE(box->isVisible());
            QTest::keyClicks(box, c.typed);
        } else {
            WindowTest::TypeInto(box, c.typed);
        }
        // Leaving the box comes before OK, because a check or a reformatting on leaving could lose
        // what was typed.
        WindowTest::LeaveBox(box, c.leave, ui->txtPointLetter);
        QTest::mouseClick(ui->cmdOK, Qt::LeftButton);
        accepted = d.result() == QDialog::Accepted;
        if (!accepted) {
            // A refusal must keep the dialog open, so that the user can mend the entry.
            EXPECT_TRUE(d.isVisible());
            if (!c.relative) {
                EXPECT_TRUE(ui->txtCoordY->styleSheet().contains("255, 0, 0"));
            }
            // The dialog is still open after a refusal, so the script closes it before handing
            // back the result.
            d.cmdCancel_Click();
        }
    });
    window->cmdAddPoint_Click();
    const std::string shown = std::string(c.typed) + " left by " + WindowTest::Name(c.leave);
    if (c.refusal) {
        EXPECT_FALSE(accepted) << shown;
        ASSERT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        // Looks for a part of the message, so a case may give just the words that matter to it.
        EXPECT_NE(prompt.Last().find(c.refusal), std::string::npos) << shown << ": " << prompt.All();
        EXPECT_FALSE(window->ChangeFlag()) << shown;
        EXPECT_EQ(Points.Count(), before.Count()) << shown;
        // A refused entry has nothing to store; the rest is for accepted ones.
        return;
    }
    ASSERT_TRUE(accepted) << shown << ": " << prompt.All();
    ASSERT_TRUE(window->cmdApply_Click()) << shown;
    ASSERT_TRUE(Save(example)) << shown << prompt.All();
    // Clearing before opening makes sure that the compared value was read from the file.
    modMCS::ClearModel();
    Open(example);
    if (c.relative) {
        const PointRecord* seat = Point("SPRING SEAT");
        ASSERT_NE(seat, nullptr) << shown;
        const int rel = modPoints::FindRelationshipNumber(seat->RelativeType);
        ASSERT_GT(rel, 0) << shown;
        // The offset is a single, and its shortest text is compared, so 1500.5 has to come back as
        // 1500.5 with no digits added.
        EXPECT_EQ(ShortestSingle(Relationships[rel].At(3, 4)), c.stored) << shown;
    } else {
        const PointRecord* p = Point("SPRING BOTTOM");
        ASSERT_NE(p, nullptr) << shown;
        // The coordinate is a double in memory; it is narrowed to a single first, to compare at
        // the same precision as the relative offsets.
        EXPECT_EQ(ShortestSingle(static_cast<float>(p->Y)), c.stored) << shown;
    }
}

using WindowTest::Leave;
// Shared by entries too large for a single. 1e308 still fits a double and 1e309 does not, yet both
// must be refused in the same words.
constexpr const char* kBeyondSingle = "is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38).";
// The same kinds of entry go through the Y box and the grid's Z cell: text, a comma, numbers too
// large, a blank and good numbers. 3.4028235e38 lies just above the printed limit of 3.402823E+38
// and is refused, while -3.4028e38 lies just inside it and is stored. Both ways of leaving a box
// are spread over the cases.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PointDialogTypingTest,
    ::testing::Values(TypedPointCase{"abc", false, Leave::Tab, "The entry \"abc\" in Y is not a number.", nullptr},
                      TypedPointCase{"12,5", false, Leave::Click, "The entry \"12,5\" in Y is not a number.", nullptr},
                      TypedPointCase{"1e309", false, Leave::Tab, kBeyondSingle, nullptr},
                      TypedPointCase{"1e308", false, Leave::Click, "The entry \"1e308\" in Y is beyond", nullptr},
                      TypedPointCase{"3.4028235e38", false, Leave::Tab, "The entry \"3.4028235e38\" in Y is beyond", nullptr},
                      TypedPointCase{"", false, Leave::Click, "A number is required in Y.", nullptr},
                      TypedPointCase{"12.5", false, Leave::Tab, nullptr, "12.5"},
                      TypedPointCase{"-3.4028e38", false, Leave::Click, nullptr, "-3.4028E+38"},
                      TypedPointCase{"abc", true, Leave::Tab,
                                     "The entry \"abc\" in Relative Points, row 1, column \"Z\" is not a number.", nullptr},
                      TypedPointCase{"12,5", true, Leave::Click,
                                     "The entry \"12,5\" in Relative Points, row 1, column \"Z\" is not a number.", nullptr},
                      TypedPointCase{"1e309", true, Leave::Tab, "in Relative Points, row 1, column \"Z\" is beyond", nullptr},
                      TypedPointCase{"1e308", true, Leave::Click, kBeyondSingle, nullptr},
                      TypedPointCase{"3.4028235e38", true, Leave::Tab, kBeyondSingle, nullptr},
                      // The grid's cells take numbers by the rule of the dialog's boxes, and a
                      // refusal quotes what was typed, not the cell's formatted number.
                      TypedPointCase{"1,500.5", true, Leave::Click,
                                     "The entry \"1,500.5\" in Relative Points, row 1, column \"Z\" is not a number.",
                                     nullptr},
                      TypedPointCase{"1e300", true, Leave::Tab,
                                     "The entry \"1e300\" in Relative Points, row 1, column \"Z\" is beyond", nullptr},
                      TypedPointCase{"", true, Leave::Click, "A number is required in Relative Points, row 1, column \"Z\".",
                                     nullptr},
                      TypedPointCase{"1500.5", true, Leave::Tab, nullptr, "1500.5"},
                      TypedPointCase{"-25", true, Leave::Tab, nullptr, "-25"}));

TEST_F(PointsWindowTest, GroundCannotHaveASecondaryBody) {
    onDialog([](frmAddPoints& d) {
        Ui::frmAddPoints* ui = d.ui();
        ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText("Ground"));
        // The tick is taken back at once with a message, before any OK, so the list beside it
        // stays disabled.
        ui->chkSecondaryPart->setChecked(true);
        EXPECT_FALSE(ui->chkSecondaryPart->isChecked());
        EXPECT_FALSE(ui->cboSecondaryPart->isEnabled());
        // Leaves through Cancel, as only the reaction to the tick is of interest.
        d.cmdCancel_Click();
    });
    window->cmdAddPoint_Click();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), "Ground can't have a Secondary Points on Ground");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
}

TEST_F(PointsWindowTest, ARelativePointDeletedInTheDialogGoesOnlyWithOK) {
    // A point with a relative point, applied, so the dialog lists it.
    onDialog([](frmAddPoints& d) {
        Ui::frmAddPoints* ui = d.ui();
        ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText("LOWER ARM"));
        ui->cmbPointName->setEditText("STRUT");
        // All three coordinates are required, so each gets a plain 1.
        for (QLineEdit* box : {ui->txtCoordX, ui->txtCoordY, ui->txtCoordZ}) box->setText("1");
        QTableWidget* g = ui->grdRelativePoints;
        // The cells are filled directly here, without the editors, since typing is not what this
        // test is about. The table takes over ownership of the items.
        g->setItem(0, 0, new QTableWidgetItem("TOP"));
        g->setItem(0, 1, new QTableWidgetItem("5"));
        g->setItem(0, 2, new QTableWidgetItem("0"));
        g->setItem(0, 3, new QTableWidgetItem("0"));
        d.cmdOK_Click();
    });
    window->cmdAddPoint_Click();
    ASSERT_TRUE(window->cmdApply_Click());
    ASSERT_NE(Point("TOP"), nullptr);
    // Taken after Apply, so it counts STRUT, TOP and the mirror of each.
    const int rows = window->ui()->MSHFlexGrid1->rowCount();

    // Cancel comes first: it must leave everything in place, or the second round with OK would
    // find no TOP to delete.
    for (bool ok : {false, true}) {
        window->ui()->MSHFlexGrid1->setCurrentCell(shownRow("STRUT"), 0);
        // Answers the question that the delete button asks inside the dialog.
        prompt.Answer(MsgResult::Yes);
        onDialog([ok](frmAddPoints& d) {
            Ui::frmAddPoints* ui = d.ui();
            QTableWidget* g = ui->grdRelativePoints;
            // Needed before the cells are read. On the second round it also shows that Cancel
            // brought the relative point back.
            ASSERT_EQ(g->rowCount(), 1);
            EXPECT_EQ(g->item(0, 0)->text(), "TOP");
            EXPECT_EQ(g->item(0, 1)->text(), "5.00");
            // The delete button takes the current row of the grid; any column of it will do.
            g->setCurrentCell(0, 1);
            d.cmdDeleteRelative_Click();
            EXPECT_EQ(g->rowCount(), 0);
            // With the last row gone nothing is current, so there is no row left to act on.
            EXPECT_EQ(g->currentRow(), -1);
            if (ok) d.cmdOK_Click();
            else d.cmdCancel_Click();
        });
        window->MSHFlexGrid1_DblClick();
        // The question names the relative point, not STRUT, whose dialog is open.
        EXPECT_EQ(prompt.Last(), "Are you sure you want to delete - TOP");
        if (!ok) {
            EXPECT_EQ(window->ui()->MSHFlexGrid1->rowCount(), rows) << "Cancel keeps the relative point";
            EXPECT_FALSE(window->ChangeFlag());
        }
    }
    // TOP and its twin leave the table with OK, before Apply.
    EXPECT_EQ(window->ui()->MSHFlexGrid1->rowCount(), rows - 2) << "the relative point and its mirror";
    EXPECT_TRUE(window->ChangeFlag());
    ASSERT_TRUE(window->cmdApply_Click());
    // Only this Apply takes both out of the model.
    EXPECT_EQ(Point("TOP"), nullptr);
    EXPECT_EQ(Point("TOP(SYM)"), nullptr);
}

// The wheel centre typed as a relative point of a point named SPINDLE REFERENCE: the program
// places the spindle reference from the wheel centre, so the two would place one another and
// move at every open and save. Apply names them and writes nothing; the edit stays pending.
TEST_F(PointsWindowTest, ARelativePointThatWouldPlaceItsOwnControlPointIsRefusedByApply) {
    typeSpindleReferencePlacedFromANewWheelCentre();
    ASSERT_TRUE(prompt.messages.size() == 1u) << prompt.All();  // the deletion's question
    // Taken with the edit pending but before Apply, as full copies, so a change made halfway
    // through a refused Apply would show.
    const Table<PointRecord> before = Points;
    const Table<RelationshipRecord> relationships = Relationships;
    // Drops the deletion's question, so the count below is for Apply alone.
    prompt.Clear();

    QTest::mouseClick(window->ui()->cmdApply, Qt::LeftButton);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    // The message follows the loop from point to point until it is back at its start, 203 to 204
    // to 203, with number and name. Both points are on KNUCKLE, body 2.
    EXPECT_EQ(prompt.Last(),
              "Point 203 (SPINDLE REFERENCE) is placed from point 204 (Wheel Center), which is placed from point 203 "
              "(SPINDLE REFERENCE); relative points cannot place one another in a loop.\r\nNothing has been applied.");
    EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Exclamation);
    ASSERT_EQ(Points.Count(), before.Count());
    // The table counts from 1, so the last index equals Count().
    for (int i = 1; i <= Points.Count(); ++i) {
        EXPECT_EQ(Points[i].Name, before[i].Name);
        EXPECT_EQ(Points[i].Coord(2), before[i].Coord(2));
    }
    EXPECT_EQ(Relationships.Count(), relationships.Count());
    EXPECT_NE(Point("WHEEL CENTER"), nullptr) << "the deletion is not applied either";
    // A refused Apply must not mark the model as changed either, as nothing was written.
    EXPECT_FALSE(ModelChanged);
    // The flag and the button stay on, so the user can correct the rows and apply again.
    EXPECT_TRUE(window->ChangeFlag());
    EXPECT_TRUE(window->ui()->cmdApply->isEnabled());
    EXPECT_GE(shownRow("SPINDLE REFERENCE"), 0) << "the rows stay for the user to mend";
}

// Solve with the points editor holding edits its Apply refuses: Yes to applying them first shows
// the refusal and solves nothing (the run would otherwise solve the model without the edits the
// user asked for); No solves the model as it is.
TEST_F(PointsWindowTest, ASolveWhoseRefusedEditsTheUserAskedToApplySolvesNothing) {
    // The handler is static and shared by every load dialog, so it is kept here and put back at
    // the end.
    const auto previousSolve = frmLoads::solveHandler;
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        // Adds the answer to any failure message, as both rounds run the same lines.
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        // Each round needs its own refused edit, because the window is replaced at the end of the
        // round.
        typeSpindleReferencePlacedFromANewWheelCentre();
        const Table<PointRecord> before = Points;
        int solves = 0;
        // Counts the calls in place of a real solve, so the test needs no solver run.
        frmLoads::solveHandler = [&solves] { ++solves; };
        frmLoads dlg;
        dlg.show();
        // Removes the messages of the setup, so that the first one left is the question asked by
        // Solve.
        prompt.Clear();
        prompt.Answer(answer);
        QTest::mouseClick(dlg.ui()->cmdSolve, Qt::LeftButton);
        // Yes brings a second message, the refusal, so only the first is required here.
        ASSERT_GE(prompt.messages.size(), 1u);
        EXPECT_EQ(prompt.messages[0].text, "Would you like to apply changes to the model before\r\nsolving?");
        if (answer == MsgResult::Yes) {
            // The refusal must stop the run before the handler is reached.
            EXPECT_EQ(solves, 0);
            EXPECT_TRUE(prompt.Saw("relative points cannot place one another in a loop.")) << prompt.All();
            EXPECT_TRUE(dlg.isVisible()) << "the load dialog stays open";
            EXPECT_TRUE(window->ChangeFlag()) << "the edits stay pending";
        } else {
            EXPECT_EQ(solves, 1) << prompt.All();
            // With No the editor's Apply is not tried, so no refusal follows the question.
            EXPECT_EQ(prompt.messages.size(), 1u) << prompt.All();
        }
        // Holds for both answers: neither a refused Apply nor a plain solve adds or removes
        // points.
        EXPECT_EQ(Points.Count(), before.Count());
        // The new editor is built before the old one is destroyed, and it reads the unchanged
        // model.
        window = std::make_unique<frmPoint>();  // the refused edits go with the old window
        window->show();
    }
    frmLoads::solveHandler = previousSolve;
}

TEST_F(PointsWindowTest, ADeletionIsAPendingEditThatClosingAsksAbout) {
    window->ui()->MSHFlexGrid1->setCurrentCell(shownRow("WHEEL CENTER"), 0);
    prompt.Answer(MsgResult::Yes);
    window->cmdDeletePoint_Click();
    EXPECT_EQ(prompt.Last(), "Are you sure you want to delete - WHEEL CENTER");
    // The row has left the table already, though the model keeps its point until Apply.
    EXPECT_EQ(shownRow("WHEEL CENTER"), -1);
    EXPECT_TRUE(window->ChangeFlag());
    EXPECT_TRUE(window->ui()->cmdApply->isEnabled());

    // Cancel keeps the window and the edit; No closes and drops it.
    prompt.Answer(MsgResult::Cancel);
    window->cmdCancel_Click();
    EXPECT_EQ(prompt.Last(), "Would you like to save changes made?");
    EXPECT_EQ(prompt.messages.back().buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Question);
    EXPECT_TRUE(window->isVisible());
    // Queued for the second try at closing, as the first answer was used up by Cancel.
    prompt.Answer(MsgResult::No);
    window->cmdCancel_Click();
    EXPECT_FALSE(window->isVisible());
    // Dropping the edit leaves the point in the model, because the deletion was never written
    // there.
    EXPECT_NE(Point("WHEEL CENTER"), nullptr);
    EXPECT_FALSE(ModelChanged);
}

// Add New Point opens with its first box taking the keys, Tab leads through the boxes, and
// Return presses OK, as in Add New Body.
TEST_F(PointsWindowTest, AddNewPointTakesTheFirstKeysAndReturnPressesOK) {
    // Filled inside the hook and checked after it, so it is declared out here.
    QWidget* focused = nullptr;
    window->execDialog = [&](QDialog& d) {
        WindowTest::Activate(&d);
        // Read before any key is sent, to catch where the focus lies when the dialog opens.
        focused = QApplication::focusWidget();
        auto type = [](const QString& keys) {
            // Asks for the focused widget each time, as the Tab below moves the focus on. The keys
            // therefore land wherever the tab order leads, and a wrong order puts values into the
            // wrong boxes.
            QTest::keyClicks(QApplication::focusWidget(), keys);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        };
        // The order is letter, name, body, X, Y and Z.
        type("SP");
        type("SPINDLE");
        type("K");  // the body list goes to KNUCKLE
        type("12");
        type("710");
        // No Tab after Z: Return is pressed while the focus is still in the last box.
        QTest::keyClicks(QApplication::focusWidget(), "-20");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return d.result();
    };
    QTest::mouseClick(window->ui()->cmdAddPoint, Qt::LeftButton);
    ASSERT_NE(focused, nullptr);
    // Only the name is looked at, since the dialog's widgets may be gone once the command has
    // returned.
    EXPECT_EQ(focused->objectName(), "txtPointLetter");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    const int row = shownRow("SPINDLE");
    ASSERT_GE(row, 0) << "OK wrote the point";
    QTableWidget* t = window->ui()->MSHFlexGrid1;
    EXPECT_EQ(t->item(row, PointGrid::kColLetter)->text(), "SP");
    EXPECT_EQ(t->item(row, PointGrid::kColX)->text(), "12.00");
    EXPECT_EQ(t->item(row, PointGrid::kColY)->text(), "710.00");
    EXPECT_EQ(t->item(row, PointGrid::kColZ)->text(), "-20.00");
    // The body column holds the body's number, and KNUCKLE is body 2.
    EXPECT_EQ(t->item(row, PointGrid::kColBody)->text(), "2") << "on KNUCKLE";
}

TEST_F(PointsWindowTest, OKWithTwoPointsOrMoreApplies) {
    window->ui()->MSHFlexGrid1->setCurrentCell(shownRow("WHEEL CENTER"), 0);
    prompt.Answer(MsgResult::Yes);
    window->cmdDeletePoint_Click();
    // Two points remain, LOWER BALL JOINT and its twin, so OK applies and closes.
    window->cmdOK_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Point("WHEEL CENTER"), nullptr);
    // The twin had no row of its own to delete; it goes together with its point.
    EXPECT_EQ(Point("WHEEL CENTER(SYM)"), nullptr);
    EXPECT_TRUE(ModelChanged);
}

TEST_F(PointsWindowTest, TheSolveCommandAppliesPendingEditsThroughTheEditor) {
    window->ui()->MSHFlexGrid1->setCurrentCell(shownRow("WHEEL CENTER"), 0);
    prompt.Answer(MsgResult::Yes);
    window->cmdDeletePoint_Click();
    prompt.Answer(MsgResult::Yes);
    // Called without naming the window: the open editor has to be found and its edits applied from
    // outside.
    EXPECT_EQ(modMCS::ApplyPendingPointEdits(), modMCS::kPendingApplied);
    EXPECT_EQ(Point("WHEEL CENTER"), nullptr);
    EXPECT_FALSE(window->ChangeFlag());
    // Asked again at once, the same open editor has nothing left, which shows that the first call
    // cleared its pending state.
    EXPECT_EQ(modMCS::ApplyPendingPointEdits(), modMCS::kNoPendingEdits);

    window->SetChangeFlag(false);  // does nothing
    window->ApplyClick(true);      // applies although Apply is disabled
    EXPECT_TRUE(ModelChanged);
    // Closes the editor early, to show that the call below no longer reaches for it. The reset in
    // TearDown then finds an empty pointer, which is harmless.
    window.reset();
    EXPECT_EQ(modMCS::ApplyPendingPointEdits(), modMCS::kNoPendingEdits) << "a closed editor has no edits";
}

// The main window replaces the model only after the open editors settled their edits.
class ModelChangeTest : public GeometryWindowTest {
protected:
    void SetUp() override {
        GeometryWindowTest::SetUp();
        // Created with new and held by a plain pointer, so TearDown has to delete it.
        main = new frmMain();
        MainWindow = main;
        main->show();
        // Opened through the factory, as the application does it, so that the main window's
        // commands can find and close it.
        editor = dynamic_cast<frmPoint*>(FormFactory::Show("frmPoint"));
        ASSERT_NE(editor, nullptr);
        QTableWidget* t = editor->ui()->MSHFlexGrid1;
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0)->text() == "WHEEL CENTER") t->setCurrentCell(r, 0);
        prompt.Answer(MsgResult::Yes);
        editor->cmdDeletePoint_Click();
        // The tests rely on an edit being pending; without one there would be no question to
        // answer.
        ASSERT_TRUE(editor->ChangeFlag());
        // Lets each test count its messages from zero.
        prompt.Clear();
    }
    void TearDown() override {
        // Closing may ask about edits still pending, and No drops them, so the teardown does not
        // write to the model.
        prompt.defaultAnswer = MsgResult::No;
        // The open windows go first and their events are run, and only then is the main window
        // deleted.
        WindowRegistry::CloseAll();
        QApplication::processEvents();
        delete main;
        GeometryWindowTest::TearDown();
    }
    frmMain* main = nullptr;
    frmPoint* editor = nullptr;
};

TEST_F(ModelChangeTest, CancellingTheEditorsQuestionKeepsTheModel) {
    prompt.Answer(MsgResult::Cancel);
    main->mnuFileClose_Click();
    QApplication::processEvents();
    // Just the editor's question: the one about saving the model must not follow once the user has
    // cancelled.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), "Would you like to save changes made?");
    // The model is still the one opened from the file, not an empty template.
    EXPECT_EQ(CurrentModel.ModelFile(), example);
    EXPECT_TRUE(FormFactory::IsOpen("frmPoint"));
    EXPECT_TRUE(editor->ChangeFlag());
}

TEST_F(ModelChangeTest, YesAppliesTheEditsToTheModelTheyWereMadeOnBeforeItIsSaved) {
    // The answers are used in the order they are queued, so this order also states which question
    // must come first. Saving before applying would write a file without the deletion.
    prompt.Answer(MsgResult::Yes);  // apply the point edits
    prompt.Answer(MsgResult::Yes);  // save the model
    main->mnuFileClose_Click();
    QApplication::processEvents();
    // Exactly two questions; their texts below confirm the order.
    ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, "Would you like to save changes made?");
    EXPECT_EQ(prompt.messages[1].text, "Do you want to save the model?");
    EXPECT_FALSE(FormFactory::IsOpen("frmPoint"));
    EXPECT_EQ(Points.Count(), 0) << "the template is loaded";
    // Reads the file back, as the model in memory has been replaced and can no longer show what
    // was saved.
    Open(example);
    EXPECT_EQ(Point("WHEEL CENTER"), nullptr) << "the saved file holds the deletion";
    // Rules out that the wheel centre is missing merely because the file came back empty.
    EXPECT_NE(Point("LOWER BALL JOINT"), nullptr);
}

}  // namespace
