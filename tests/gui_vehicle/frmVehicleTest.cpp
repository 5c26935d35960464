// The vehicle-parameters window on the front double wishbone example.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/modPoints.h"
#include "editors/vehicle/gui/frmVehicle.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tools/ExampleModels.h"

namespace {

using namespace VehicleParameters;

class VehicleWindowTestCase : public VehicleWindowTest {
protected:
    std::unique_ptr<frmVehicle> OpenWindow() {
        auto w = std::make_unique<frmVehicle>();
        w->show();
        WindowTest::Settle();
        return w;
    }
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        else QTest::keyClicks(box, text);
    }
};

TEST_F(VehicleWindowTestCase, OpensOnTheExampleAndAppliesOnlyWhatWasTyped) {
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    VehicleValues[5] = 0.6555f;
    InitialCamber = 0.0004;
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), "Vehicle Parameters - Front Suspension");
    EXPECT_EQ(w->chkAxle->text(), "Solid Front Axle");
    EXPECT_EQ(w->FieldBox(kTireRate)->text(), "250");
    EXPECT_EQ(w->UnitLabel(kTireRate)->text(), "N/mm");
    EXPECT_EQ(w->Caption(kInitialToe)->text(), "Tie Rod Adjustment:");
    EXPECT_FALSE(w->cmdApply->isEnabled());
    EXPECT_TRUE(w->FieldBox(kCFactor)->isEnabled());
    EXPECT_FALSE(w->FieldBox(kGearRatio)->isEnabled()) << "no hub reduction";
    EXPECT_EQ(w->txtSindex[3]->text().toInt(), modPoints::WheelCenterNumber());
    WindowTest::Shot(w.get(), "frmVehicle");

    Type(w->FieldBox(kWheelbase), "2750");
    EXPECT_TRUE(w->cmdApply->isEnabled());
    Type(w->FieldBox(kCFactor), "");
    w->cmdOK_Click();
    WindowTest::Settle();
    EXPECT_EQ(VehicleValues[2], 2750.0f);
    EXPECT_EQ(VehicleValues[5], 0.6555f) << "an untouched field keeps the stored value";
    EXPECT_EQ(InitialCamber, 0.0004);
    EXPECT_EQ(CFactor, 10.0);
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(VehicleKeyPoints[3], modPoints::WheelCenterNumber());
}

TEST_F(VehicleWindowTestCase, OKOnLettersNamesTheFieldStoresNothingAndKeepsTheWindow) {
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    const auto values = VehicleValues;
    auto w = OpenWindow();
    Type(w->FieldBox(kCGHeight), "600");
    Type(w->FieldBox(kWheelbase), "27oo");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(), "The entry \"27oo\" in Vehicle Wheelbase is not a number.");
    EXPECT_FALSE(prompt.Saw("Type mismatch"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(VehicleValues == values) << "not even the good field is stored";
    EXPECT_FALSE(ModelChanged);
}

TEST_F(VehicleWindowTestCase, RearModelsDisableTheKingpinAndCFactorAndTheBoxesFollowTheirSlots) {
    SuspensionPosition = kRear;
    VehicleValues[6] = 3.5f;
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), "Vehicle Parameters - Rear Suspension");
    EXPECT_EQ(w->chkAxle->text(), "Independent Rear Axle");
    EXPECT_FALSE(w->chkVirtualKingpin->isEnabled());
    EXPECT_FALSE(w->FieldBox(kCFactor)->isEnabled());
    EXPECT_EQ(w->Caption(kInitialToe)->text(), "Initial Toe:");
    EXPECT_TRUE(w->chkLiveAxle->isChecked());
    EXPECT_EQ(w->FieldBox(kAxleRatio)->text(), "3.5");
    w->chkLiveAxle->click();
    EXPECT_EQ(w->FieldBox(kAxleRatio)->text(), "0");
    EXPECT_FALSE(w->FieldBox(kAxleRatio)->isEnabled());
    w->chkLiveAxle->click();
    EXPECT_EQ(w->FieldBox(kAxleRatio)->text(), "3.5") << "ticked again before any Apply";
    for (int i = 4; i <= 8; ++i) EXPECT_EQ(w->txtSindex[static_cast<size_t>(i)]->text(), "0");
}

TEST_F(VehicleWindowTestCase, TheKingpinBoxWritesAtOnceAndCancelKeepsIt) {
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    auto w = OpenWindow();
    ASSERT_FALSE(VirtualKingpin);
    w->chkVirtualKingpin->click();
    EXPECT_TRUE(VirtualKingpin);
    EXPECT_EQ(w->txtSindex[4]->text(), "0");
    w->cmdCancel_Click();
    WindowTest::Settle();
    EXPECT_TRUE(VirtualKingpin);
    EXPECT_FALSE(ModelChanged);
    auto again = OpenWindow();
    EXPECT_TRUE(again->chkVirtualKingpin->isChecked());
    EXPECT_FALSE(again->cmdApply->isEnabled());
}

}  // namespace
