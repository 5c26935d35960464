// The editors on a shipped example model, as a user opens it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "editors/geometry/gui/frmAddPoints.h"
#include "editors/geometry/gui/frmDistance.h"
#include "editors/geometry/gui/frmPart.h"
#include "editors/geometry/gui/frmPoint.h"
#include "tests/gui_geometry/GeometryWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "ui_frmAddPoints.h"
#include "ui_frmDistance.h"
#include "ui_frmPart.h"
#include "ui_frmPoint.h"

namespace {

// These tests run the geometry editors on a complete shipped model in place of the small one the
// base fixture builds. SetUp works on a copy in the temporary folder, and the tests call the
// editors' handlers directly or fill in their widgets. Results are read from the global tables, in
// one test after saving, clearing and reopening the file, and otherwise from the prompt or a
// label.
class ExampleModelTest : public GeometryWindowTest {
protected:
    // The base SetUp comes first because it supplies the program folder and clears the prompt, so
    // a message found here comes from opening the example. A missing example file skips the test
    // instead of failing it. The file is copied because a test saves over it.
    void SetUp() override {
        GeometryWindowTest::SetUp();
        const std::string source = ExampleModelPath("Front Double Wishbone.kvm");
        if (!std::filesystem::exists(source)) GTEST_SKIP() << "no example model";
        model = dir.Path("Front Double Wishbone.kvm");
        std::filesystem::copy_file(source, model);
        Open(model);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        AddRemoveEnabled = true;
        ModelChanged = false;
    }
    // Lists names and numbers in table order, so one comparison notices an added, lost, renamed,
    // renumbered or reordered point.
    std::vector<std::pair<std::string, int>> pointTable() const {
        std::vector<std::pair<std::string, int>> v;
        for (const PointRecord& p : Points) v.emplace_back(p.Name, p.PointNumber);
        return v;
    }
    std::string model;
};

TEST_F(ExampleModelTest, ApplyingWithoutAnEditKeepsTheModelAsItIs) {
    const auto before = pointTable();
    const Table<PointRecord> points = Points;
    frmPoint editor;
    ASSERT_TRUE(editor.cmdApply_Click());
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(pointTable(), before);
    // Points count from 1. The tolerance of 0.006 lets a rounding to two decimals pass, which
    // moves a coordinate by at most 0.005, but nothing much larger.
    for (int i = 1; i <= Points.Count(); ++i)
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Points[i].Coord(k), points[i].Coord(k), 0.006) << Points[i].Name;
    ASSERT_TRUE(editor.cmdApply_Click());
    EXPECT_EQ(pointTable(), before) << "a second Apply makes no new points";
}

TEST_F(ExampleModelTest, APointAddedWithItsMirrorAndARelativePointSurvivesSaveAndReopen) {
    frmPoint editor;
    editor.show();
    // The hook receives the dialog in place of a modal run, which would wait for a user. It fills
    // in the fields, presses OK and hands back the dialog's result. The cast to a reference throws
    // if the editor passes some other dialog.
    editor.execDialog = [](QDialog& d) {
        auto& dialog = dynamic_cast<frmAddPoints&>(d);
        dialog.show();
        Ui::frmAddPoints* ui = dialog.ui();
        EXPECT_EQ(ui->cmbPointName->findText("Wheel Center"), -1) << "in use";
        ui->cboMainPart->setCurrentIndex(ui->cboMainPart->findText("LOWER ARM"));
        ui->cmbPointName->setEditText("STABILIZER LINK");
        ui->txtPointLetter->setText("SL");
        ui->txtCoordX->setText("60");
        ui->txtCoordY->setText("1234.5");
        ui->txtCoordZ->setText("170");
        ui->chkSecondaryPart->setChecked(true);
        ui->cboSecondaryPart->setCurrentIndex(ui->cboSecondaryPart->findText("Ground"));
        QTableWidget* g = ui->grdRelativePoints;
        ui->tabPoints->setCurrentIndex(1);
        // The cell has to be made current before typing, because the in-place editor writes into
        // the current cell. The row describes LINK TOP by its offsets 0, 0 and 40 from the new
        // point.
        g->setCurrentCell(0, 0);
        QTest::keyClicks(ui->cboKeyword->lineEdit(), "LINK TOP");
        g->setCurrentCell(0, 1);
        QTest::keyClicks(ui->txtX, "0");
        g->setCurrentCell(0, 2);
        QTest::keyClicks(ui->txtY, "0");
        g->setCurrentCell(0, 3);
        QTest::keyClicks(ui->txtZ, "40");
        dialog.cmdOK_Click();
        return dialog.result();
    };
    editor.cmdAddPoint_Click();
    ASSERT_TRUE(editor.cmdApply_Click());
    ASSERT_TRUE(Save(model)) << prompt.All();
    // The model is cleared before the file is opened again, so the points checked below can only
    // come from what was saved.
    modMCS::ClearModel();
    Open(model);

    const PointRecord* p = Point("STABILIZER LINK");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PointNumber, 206) << "the next sub-point of the lower arm";
    EXPECT_DOUBLE_EQ(p->Y, 1234.5);
    const PointRecord* twin = Point("STABILIZER LINK(SYM)");
    ASSERT_NE(twin, nullptr);
    // A point number is the body number times 100 plus the sub-point: 206 is sub-point 6 of body
    // 2, and its twin is sub-point 6 of the twin body 42, hence 4206.
    EXPECT_EQ(twin->PointNumber, 4206);
    EXPECT_DOUBLE_EQ(twin->Y, -1234.5);
    const PointRecord* ground = Point("STABILIZER LINK(GND)");
    ASSERT_NE(ground, nullptr);
    // The ground copy refers back to the point on the arm by its number. Ground is body -1 and its
    // mirrored twin is body -6, which the next checks rely on.
    EXPECT_EQ(ground->RelativePoint, 206);
    EXPECT_EQ(ground->RelativeType, 1);
    EXPECT_EQ(modPoints::PointBody(ground->PointNumber), -1);
    const PointRecord* groundTwin = Point("STABILIZER LINK(GND)(SYM)");
    ASSERT_NE(groundTwin, nullptr);
    EXPECT_EQ(modPoints::PointBody(groundTwin->PointNumber), -6);
    const PointRecord* top = Point("LINK TOP");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->RelativePoint, 206);
    // The height is the base point's 170 plus the offset of 40. The mirrored LINK TOP hangs on
    // LINK TOP itself, not on the mirrored base point, and only its Y changes sign.
    EXPECT_DOUBLE_EQ(top->Z, 210);
    const PointRecord* topTwin = Point("LINK TOP(SYM)");
    ASSERT_NE(topTwin, nullptr);
    EXPECT_EQ(topTwin->RelativePoint, top->PointNumber);
    EXPECT_DOUBLE_EQ(topTwin->Y, -1234.5);
    EXPECT_DOUBLE_EQ(topTwin->Z, 210);
}

TEST_F(ExampleModelTest, TheKnuckleCannotBeDeletedWhilePointsAreOnIt) {
    frmPart editor;
    QTableWidget* t = editor.ui()->MSHFlexGrid1;
    // Finds the row by its text, so the test does not depend on the order of the parts.
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == "KNUCKLE") t->setCurrentCell(r, 0);
    editor.cmdDeletePart_Click();
    ASSERT_EQ(prompt.messages.size(), 1u);
    // rfind with position 0 is a starts-with test: the message must begin with this text, while
    // the rest of the point list is left open.
    EXPECT_EQ(prompt.Last().rfind("This part cann't be delete, because it has points attached to it.\r"
                                  "The points must be remove before deleting part.\rPoints: WHEEL CENTER, ",
                                  0),
              0u)
        << prompt.Last();
    EXPECT_FALSE(editor.ChangeFlag());
}

TEST_F(ExampleModelTest, TheDistanceBetweenWheelCentreAndLowerBallJoint) {
    frmDistance calculator;
    Ui::frmDistance* ui = calculator.ui();
    // findText wants the whole entry, including the three leading spaces and the letters in
    // brackets.
    ui->cmbPoint1->setCurrentIndex(ui->cmbPoint1->findText("   (WC) WHEEL CENTER"));
    ui->cmbPoint2->setCurrentIndex(ui->cmbPoint2->findText("   (LB) LOWER BALL JOINT"));
    // sqrt(10^2 + 50^2 + 165^2)
    EXPECT_EQ(ui->lblNumAnswer->text(), "172.70");
}

}  // namespace
