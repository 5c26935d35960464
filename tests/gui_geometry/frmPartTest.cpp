// The bodies editor and its body dialog, on the example model.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <memory>

#include "app/modMCSLookups.h"
#include "editors/geometry/gui/frmAddPart.h"
#include "editors/geometry/gui/frmPart.h"
#include "tests/gui_geometry/GeometryWindowFixture.h"
#include "ui_frmAddPart.h"
#include "ui_frmPart.h"

namespace {

// Runs the bodies editor against the example model, with its modal body dialog replaced by a hook.
// A test first sets execDialog, usually through onDialog, and then presses the editor's button,
// which opens the dialog and runs the hook on it. Edits collect in the editor's table and reach
// the global Bodies table only through Apply or OK. Questions and warnings go to the fixture's
// prompt, whose answers are queued before the step that asks.
class BodiesWindowTest : public GeometryWindowTest {
protected:
    void SetUp() override {
        GeometryWindowTest::SetUp();
        window = std::make_unique<frmPart>();
        window->show();
    }
    void TearDown() override {
        window.reset();
        GeometryWindowTest::TearDown();
    }
    void select(const QString& name) {
        QTableWidget* t = window->ui()->MSHFlexGrid1;
        // With no row of that name the current row stays as it was, which after opening is the
        // last one.
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, BodyGrid::kColName)->text() == name) t->setCurrentCell(r, 0);
    }
    // Fills the body dialog when it opens and presses its OK; the result says whether it closed.
    void onDialog(const QString& name, bool symmetry, bool* accepted = nullptr) {
        // The hook runs later, when a button opens the dialog, so name and symmetry are copied
        // into it. The accepted pointer is copied too, and its target must live until then.
        window->execDialog = [=](QDialog& d) {
            auto& dialog = dynamic_cast<frmAddPart&>(d);
            dialog.show();
            dialog.ui()->cmbPart->setEditText(name);
            dialog.ui()->chkSymmetry->setChecked(symmetry);
            dialog.cmdOK_Click();
            // A refused OK leaves the result at Rejected, so the caller's flag turns false.
            if (accepted) *accepted = dialog.result() == QDialog::Accepted;
            return dialog.result();
        };
    }
    std::vector<std::string> bodyNames() const {
        std::vector<std::string> v;
        // Follows the table's order, so the names also show where Apply placed each mirror twin.
        for (const BodyRecord& b : Bodies) v.push_back(b.Name);
        return v;
    }
    std::unique_ptr<frmPart> window;
};

TEST_F(BodiesWindowTest, OpensWithOneRowPerBody) {
    EXPECT_EQ(window->windowTitle(), "Bodies");
    QTableWidget* t = window->ui()->MSHFlexGrid1;
    // The model holds seven bodies here, but the three (SYM) twins get no row; the X in the
    // symmetry column stands for them.
    ASSERT_EQ(t->rowCount(), 4);  // Ground (hidden, as the template has it), LOWER ARM, KNUCKLE, SUBFRAME
    EXPECT_TRUE(t->isRowHidden(0));
    EXPECT_EQ(t->item(1, BodyGrid::kColName)->text(), "LOWER ARM");
    EXPECT_EQ(t->item(1, BodyGrid::kColSymmetry)->text(), "X");
    EXPECT_EQ(t->item(3, BodyGrid::kColSymmetry)->text(), "");
    for (int c : {3, 4, 5}) EXPECT_TRUE(t->isColumnHidden(c));
    EXPECT_EQ(t->currentRow(), 3) << "the last row is current";
    // Widths are given in units of 15 to the pixel, so 2700 makes 180 pixels.
    EXPECT_EQ(t->columnWidth(BodyGrid::kColName), 2700 / 15);
    EXPECT_FALSE(window->ui()->cmdApply->isEnabled());
}

TEST_F(BodiesWindowTest, AddingASymmetricBodyThroughTheDialogAndApplying) {
    onDialog("UPPER ARM", true);
    window->cmdAddPart_Click();
    EXPECT_TRUE(window->ChangeFlag());
    EXPECT_TRUE(window->ui()->cmdApply->isEnabled());
    EXPECT_EQ(window->ui()->MSHFlexGrid1->rowCount(), 5);
    window->cmdApply_Click();
    // The twin goes directly behind its body, and SUBFRAME, which has no symmetry, stays alone.
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"Ground", "Ground(SYM)", "LOWER ARM", "LOWER ARM(SYM)", "KNUCKLE",
                                                      "KNUCKLE(SYM)", "SUBFRAME", "UPPER ARM", "UPPER ARM(SYM)"}));
    // Bodies counts from 1, so 8 is UPPER ARM, the eighth name above, and 9 is its twin. The
    // twin's number is the body's plus 40: 4 gives 44.
    EXPECT_EQ(Bodies[8].Number, 4);
    EXPECT_EQ(Bodies[9].Number, 44);
    EXPECT_TRUE(ModelChanged);
    EXPECT_FALSE(window->ui()->cmdApply->isEnabled());
}

TEST_F(BodiesWindowTest, TheDialogRefusesANameInUseInAnyCase) {
    // Starts as true, so a false afterwards proves that the hook ran and the dialog refused.
    bool accepted = true;
    // The leading space and the small letters must both be ignored for this to clash with LOWER
    // ARM.
    onDialog(" lower arm", false, &accepted);
    window->cmdAddPart_Click();
    EXPECT_FALSE(accepted);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), "The Body name entered is currently being used.\r\nBody names must be unique.");
    EXPECT_EQ(prompt.messages[0].title, "Warning");
    EXPECT_EQ(window->ui()->MSHFlexGrid1->rowCount(), 4);
}

TEST_F(BodiesWindowTest, TheRackHasNoSymmetryToChoose) {
    window->execDialog = [](QDialog& d) {
        auto& dialog = dynamic_cast<frmAddPart&>(d);
        Ui::frmAddPart* ui = dialog.ui();
        EXPECT_EQ(dialog.windowTitle(), "Add New Body");
        EXPECT_EQ(ui->cmbPart->count(), 1);
        EXPECT_EQ(ui->cmbPart->itemText(0), "RACK");
        // Ticked before the name is typed, to show that the name clears the tick as well as
        // disabling the box.
        ui->chkSymmetry->setChecked(true);
        ui->cmbPart->setEditText("Rack");
        EXPECT_FALSE(ui->chkSymmetry->isEnabled());
        EXPECT_FALSE(ui->chkSymmetry->isChecked());
        // Only the whole name counts, in any case: one more letter makes it an ordinary body
        // again.
        ui->cmbPart->setEditText("Racks");
        EXPECT_TRUE(ui->chkSymmetry->isEnabled());
        ui->cmbPart->setEditText("Rack");
        dialog.cmdOK_Click();
        return dialog.result();
    };
    window->cmdAddPart_Click();
    QTableWidget* t = window->ui()->MSHFlexGrid1;
    // The new body is the fifth row, index 4. It gets the number 81, not the next free number 4
    // that UPPER ARM gets in the same place.
    EXPECT_EQ(t->item(4, BodyGrid::kColNumber)->text(), "81");
    EXPECT_EQ(t->item(4, BodyGrid::kColSymmetry)->text(), "");
}

TEST_F(BodiesWindowTest, DeletingABodyThatPointsUseIsRefusedWithTheMessage) {
    select("KNUCKLE");
    window->cmdDeletePart_Click();
    // A single message means the refusal came without the usual question whether to delete.
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(),
              "This part cann't be delete, because it has points attached to it.\r"
              "The points must be remove before deleting part.\r"
              "Points: LOWER BALL JOINT, WHEEL CENTER, LOWER BALL JOINT(SYM), WHEEL CENTER(SYM)");
    EXPECT_EQ(window->ui()->MSHFlexGrid1->rowCount(), 4);
    EXPECT_FALSE(window->ChangeFlag());
}

TEST_F(BodiesWindowTest, TurningOffTheSymmetryOfABodyWhoseTwinHasPointsIsRefused) {
    select("KNUCKLE");
    bool accepted = true;
    onDialog("KNUCKLE", false, &accepted);
    // A double click opens the same dialog for the current row, so the hook set above serves
    // editing too.
    window->MSHFlexGrid1_DblClick();
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(prompt.Saw("has points attached to it")) << prompt.All();
    // The table keeps the X, so the refused change leaves nothing behind for a later Apply.
    EXPECT_EQ(window->ui()->MSHFlexGrid1->item(2, BodyGrid::kColSymmetry)->text(), "X");
}

TEST_F(BodiesWindowTest, ADeletionIsAPendingEditAndOKWritesIt) {
    select("SUBFRAME");
    // Queued first, because the delete command asks and reads its answer before it returns.
    prompt.Answer(MsgResult::Yes);
    window->cmdDeletePart_Click();
    EXPECT_EQ(prompt.Last(), "Are you sure you want to delete - SUBFRAME");
    EXPECT_EQ(window->ui()->MSHFlexGrid1->rowCount(), 3);
    EXPECT_TRUE(window->ChangeFlag());

    // Cancel at the question stops the closing, so the window and its pending deletion are both
    // still there for OK below.
    prompt.Answer(MsgResult::Cancel);
    window->cmdCancel_Click();
    EXPECT_EQ(prompt.Last(), "Would you like to save changes made?");
    EXPECT_TRUE(window->isVisible());
    // Body number 3 is SUBFRAME, at position 7 of the table counted from 1; -1 below means it is
    // gone.
    EXPECT_EQ(modMCS::FindBody(3), 7) << "the model keeps it until applied";

    window->cmdOK_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(modMCS::FindBody(3), -1);
}

}  // namespace
