// The distance calculator on the example model.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "app/gui/FormFactory.h"
#include "editors/geometry/gui/frmDistance.h"
#include "tests/gui_geometry/GeometryWindowFixture.h"
#include "ui_frmDistance.h"

namespace {

// Drives the distance calculator through its two point lists and reads the result from its answer
// label. SetUp adds an extra point to the example model before building the window, so the lists
// already hold it. Picking an entry in either list recalculates at once. The tests cover the
// answer itself, copying it to the clipboard or into another form's box on OK, and opening the
// calculator through the form factory with no box attached.
class DistanceWindowTest : public GeometryWindowTest {
protected:
    void SetUp() override {
        GeometryWindowTest::SetUp();
        // A third point 300, 400 away from the lower ball joint, under a name taken twice.
        modCreateDelete::CreatePointStatement("lower ball joint", 301, 300, 1100, -150, 0, 0, "X", 1, kKeep);
        window = std::make_unique<frmDistance>();
        window->show();
    }
    void TearDown() override {
        window.reset();
        GeometryWindowTest::TearDown();
    }
    // A missing text fails the test but ends only this helper; the caller runs on with the old
    // choice.
    static void pick(QComboBox* list, const QString& text) {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
    }
    QString answer() const { return window->ui()->lblNumAnswer->text(); }
    std::unique_ptr<frmDistance> window;
};

TEST_F(DistanceWindowTest, ListsEveryBodyWithItsPointsAndMeasuresBetweenTwo) {
    Ui::frmDistance* ui = window->ui();
    EXPECT_EQ(window->windowTitle(), "Calculate the Distance Between Two Points");
    // One line per body, one per point and a closing blank line.
    EXPECT_EQ(ui->cmbPoint1->count(), Bodies.Count() + Points.Count() + 1);
    EXPECT_EQ(ui->cmbPoint1->itemText(ui->cmbPoint1->count() - 1), " ");
    EXPECT_GE(ui->cmbPoint1->findText("   (LB) LOWER BALL JOINT(SYM)"), 0) << "hidden points too";
    EXPECT_EQ(ui->cmbPoint1->currentIndex(), -1);
    EXPECT_EQ(answer(), "");

    pick(ui->cmbPoint2, "   (X) lower ball joint");
    EXPECT_EQ(answer(), "N/A") << "point 1 not chosen yet";
    pick(ui->cmbPoint1, "   (LB) LOWER BALL JOINT");
    // The offsets 300 and 400 give sqrt(90000 + 160000) = 500.
    EXPECT_EQ(answer(), "500.00") << "two points of one name are told apart";
    // A body line has no position to measure from, so the answer falls back to N/A.
    pick(ui->cmbPoint1, "KNUCKLE");
    EXPECT_EQ(answer(), "N/A");
    pick(ui->cmbPoint1, "   (X) lower ball joint");
    EXPECT_EQ(answer(), "0.00");

    window->mnuEditCopyAnswer_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.00");
}

TEST_F(DistanceWindowTest, OKCopiesOnlyADistanceAndOnlyIntoABoxThatStillExists) {
    auto box = std::make_unique<QLineEdit>("7");
    window->SetControlToChange(box.get());
    window->SetUseControl(true);
    pick(window->ui()->cmbPoint1, "KNUCKLE");
    pick(window->ui()->cmbPoint2, "   (LB) LOWER BALL JOINT");
    window->cmdOK_Click();
    EXPECT_EQ(box->text(), "7") << "N/A is no parameter value";
    EXPECT_FALSE(window->isVisible());

    window->show();
    // Point 2 is still chosen from before OK hid the window, so one pick completes the pair.
    pick(window->ui()->cmbPoint1, "   (X) lower ball joint");
    window->cmdOK_Click();
    EXPECT_EQ(box->text(), "500.00");

    box.reset();  // the components editor closed meanwhile
    window->show();
    window->cmdOK_Click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DistanceWindowTest, TheToolsMenuOpensAPlainCalculator) {
    ASSERT_TRUE(FormFactory::Has("frmDistance"));
    QWidget* shown = FormFactory::Show("frmDistance");
    auto* calculator = dynamic_cast<frmDistance*>(shown);
    ASSERT_NE(calculator, nullptr);
    calculator->cmdOK_Click();  // nothing set: only closes
    // Runs whatever the closing left queued before the factory is asked.
    QApplication::processEvents();
    EXPECT_FALSE(FormFactory::IsOpen("frmDistance"));
}

}  // namespace
