// The vehicle-parameters window on the front double wishbone example.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "app/modPoints.h"
#include "editors/vehicle/gui/frmVehicle.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tools/ExampleModels.h"
#include "tests/support/gui/WindowTestHelpers.h"

namespace {

using namespace VehicleParameters;

class VehicleWindowTestCase : public VehicleWindowTest {
protected:
    // The window comes back shown and with its pending events handled, so tests can read its boxes
    // at once. The caller owns it, and it is destroyed when the pointer goes out of scope.
    std::unique_ptr<frmVehicle> OpenWindow() {
        auto w = std::make_unique<frmVehicle>();
        w->show();
        WindowTest::Settle();
        return w;
    }
    // Selecting all first makes the typed keys replace the old entry. An empty text needs the
    // Delete key: keyClicks with no characters sends nothing and would leave the old entry
    // standing.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        else QTest::keyClicks(box, text);
    }
};

TEST_F(VehicleWindowTestCase, OpensOnTheExampleAndAppliesOnlyWhatWasTyped) {
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    // Both values have more digits than their boxes are expected to keep: a camber box shows three
    // decimals, so 0.0004 would come back as 0 if OK stored every box and not just the edited
    // ones. They must be set before the window opens.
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
    // The C factor box was emptied, yet OK goes through and the model holds 10, not 0. Empty boxes
    // differ by field: the C.G. height refuses one and the camber adjustment stores 0.
    EXPECT_EQ(CFactor, 10.0);
    EXPECT_TRUE(ModelChanged);
    EXPECT_EQ(VehicleKeyPoints[3], modPoints::WheelCenterNumber());
}

TEST_F(VehicleWindowTestCase, OKOnLettersNamesTheFieldStoresNothingAndKeepsTheWindow) {
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    const auto values = VehicleValues;
    auto w = OpenWindow();
    // The valid 600 is typed along with the bad wheelbase so that the comparison with the earlier
    // values shows OK to be all or nothing.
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
    // The position must be set before the window is built, since the title, captions and enabled
    // boxes are checked as it opens.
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
    // Unticking shows 0 and disables the box, but the ratio must survive somewhere until Apply,
    // because ticking again has to bring back 3.5.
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
    // Guards the click below: it toggles the box, so it only means ticking if the flag starts out
    // false.
    ASSERT_FALSE(VirtualKingpin);
    w->chkVirtualKingpin->click();
    EXPECT_TRUE(VirtualKingpin);
    EXPECT_EQ(w->txtSindex[4]->text(), "0");
    // Cancel does not undo the kingpin flag, and ModelChanged stays false although the flag is now
    // different. The second window therefore opens with the box ticked and Apply disabled.
    w->cmdCancel_Click();
    WindowTest::Settle();
    EXPECT_TRUE(VirtualKingpin);
    EXPECT_FALSE(ModelChanged);
    auto again = OpenWindow();
    EXPECT_TRUE(again->chkVirtualKingpin->isChecked());
    EXPECT_FALSE(again->cmdApply->isEnabled());
}

// The form's control names reach the model cells they stand for: a box wired to the wrong row
// would store its number in another cell.
TEST_F(VehicleWindowTestCase, EveryNamedFieldStoresItsOwnCell) {
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    auto w = OpenWindow();
    // EXPECT_NE records a missing name but lets the test go on, so the result can be null and the
    // typing loop has to check it.
    auto box = [&](const char* name) {
        auto* b = w->findChild<QLineEdit*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    };
    // Ticked before any typing because a disabled box ignores keys: the axle ratio box is disabled
    // while chkLiveAxle is unticked, and the gear ratio box starts disabled on this example.
    for (const char* name : {"chkLiveAxle", "chkBrakes"}) {
        auto* b = w->findChild<QCheckBox*>(name);
        ASSERT_NE(b, nullptr) << name;
        if (!b->isChecked()) b->click();
    }
    struct Case {
        const char* name;
        const char* typed;
        // A function and not a value, so that the cell is read after Apply and not when the table
        // is built.
        std::function<double()> cell;
        double stored;
    };
    // The stored numbers all differ, so two crossed boxes cannot pass. Some entries change on the
    // way in: percentages are divided by 100 (65 becomes 0.65), the tire rate is stored negative
    // (204 becomes -204), and the SLR is compared without its sign.
    const Case cases[] = {
        {"txtCGHeight", "601", [] { return VehicleValues[1]; }, 601},
        {"txtWheelbase", "2602", [] { return VehicleValues[2]; }, 2602},
        {"txtTireSLR", "303", [] { return std::abs(VehicleValues[3]); }, 303},
        {"txtTireRate", "204", [] { return VehicleValues[4]; }, -204},
        {"txtFrontBraking", "65", [] { return VehicleValues[5]; }, 0.65},
        {"txtAxleRatio", "3.7", [] { return VehicleValues[6]; }, 3.7},
        {"txtFrontAxleMass", "7007", [] { return VehicleValues[7]; }, 7007},
        {"txtRearAxleMass", "8008", [] { return VehicleValues[8]; }, 8008},
        {"txtFrontDrivingTorque", "40", [] { return VehicleValues[10]; }, 0.4},
        {"txtGearRatio", "2.5", [] { return VehicleValues[11]; }, 2.5},
        {"txtCFactor", "12.5", [] { return CFactor; }, 12.5},
        {"txtInitialCamber", "0.25", [] { return InitialCamber; }, 0.25},
        {"txtInitialToe", "1.5", [] { return InitialToe; }, 1.5},
    };
    // Adding a field without adding a row here stops the build. Only the count is compared, so a
    // row given twice in place of another would still compile.
    static_assert(std::size(cases) == kFieldCount);
    // All boxes are typed before the single Apply, and the cells are read only afterwards, so a
    // box that overwrites another one's cell is noticed.
    for (const Case& c : cases)
        if (QLineEdit* b = box(c.name)) Type(b, c.typed);
    ASSERT_TRUE(w->cmdApply_Click()) << prompt.All();
    // The tolerance is relative because many cells are Singles: 0.65 is held as about 0.64999998,
    // well within the 0.0000065 allowed.
    for (const Case& c : cases) EXPECT_NEAR(c.cell(), c.stored, 1e-5 * std::abs(c.stored)) << c.name;

    // The unit labels by their names, as loading set them.
    const std::pair<const char*, QString> units[] = {
        {"lblUnitsTireRate", "N/mm"}, {"lblCFactorUnits", "mm/Rev"}, {"lblUnitsInitialCamber", "Deg"},
        {"lblUnitsInitialToe", "mm"}, {"lblUnitsFrontBraking", "%"}, {"lblUnitsGearRatio", ""}};
    for (const auto& [name, text] : units) {
        auto* label = w->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
    }
    EXPECT_EQ(w->findChild<QLabel*>("lblGearRatio")->text(),
              "Gear Reduction At Hub: ( -  = Opposite Rotation of Drive shaft)" + QString(17, ' '));
    EXPECT_EQ(w->findChild<QGroupBox*>("fraVehicleInformation")->title(), "Vehicle Information");
    EXPECT_EQ(w->findChild<QGroupBox*>("frmSuspensionInfo")->title(), "Suspension Information");
    for (const char* hidden : {"chkTireRateInModel", "chkSubFrame", "txtSindex_0", "txtSindex_8", "lblSindex_4"})
        EXPECT_FALSE(w->findChild<QWidget*>(hidden)->isVisible()) << hidden;
    // Hidden does not mean cleared: the box keeps its tick although the user cannot see it.
    EXPECT_TRUE(w->chkTireRateInModel->isChecked());
}

// What a user types into the C.G. height (a Single) or the camber adjustment (a Double from which
// every run places the spindle reference) of the front example, leaving the box by Tab or a
// click before clicking OK: a refusal naming the box with the model unchanged, or the number as
// typed through Save and reopening.
struct TypedVehicleCase {
    Field field;
    const char* typed;
    WindowTest::Leave leave;
    const char* refusal;  // nullptr when stored
    // Read only when refusal is null. Refused rows pass 0 here, and the test compares the cell
    // with its value before typing instead.
    double stored;
    const char* reopened;  // the box when the window opens on the saved model
};

class VehicleTypingTest : public VehicleWindowTestCase, public ::testing::WithParamInterface<TypedVehicleCase> {};

// The path splits on refusal: a refused entry must give exactly one message, keep the window open
// and leave the model alone, while a stored one must close the window silently and survive a
// reopening.
TEST_P(VehicleTypingTest, EveryEntryIsRefusedByItsBoxOrStoredAsTyped) {
    const TypedVehicleCase& c = GetParam();
    const std::string shown = FieldName(c.field, true) + " " + c.typed + " left by " + WindowTest::Name(c.leave);
    OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
    Reopen();
    // Reads the model afresh at each call, so the same lambda serves before typing, after OK and
    // after reopening.
    auto stored = [&]() -> double { return c.field == kCGHeight ? VehicleValues[1] : InitialCamber; };
    const double before = stored();
    auto w = OpenWindow();
    // Qt gives keyboard focus only within the active window, so without this the focus check after
    // leaving the box would mean nothing.
    WindowTest::Activate(w.get());
    QLineEdit* box = w->FieldBox(c.field);
    WindowTest::TypeInto(box, c.typed);
    // The wheelbase box is handed over as the other place to go. Its content is not edited, so a
    // message can only concern the field under test.
    WindowTest::LeaveBox(box, c.leave, w->FieldBox(kWheelbase));
    EXPECT_FALSE(box->hasFocus()) << shown;
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    if (c.refusal) {
        ASSERT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        EXPECT_EQ(prompt.Last(), c.refusal) << shown;
        EXPECT_TRUE(w->isVisible()) << shown;
        EXPECT_EQ(stored(), before) << shown;
        EXPECT_FALSE(ModelChanged) << shown;
        return;
    }
    ASSERT_TRUE(prompt.messages.empty()) << shown << prompt.All();
    EXPECT_FALSE(w->isVisible()) << shown;
    // Exact comparison works because the stored entries, 612.5, 0 and -1.25, are exact in binary,
    // even in a Single.
    EXPECT_EQ(stored(), c.stored) << shown;
    Reopen();
    EXPECT_EQ(stored(), c.stored) << shown << " after saving and reopening";
    auto again = OpenWindow();
    EXPECT_EQ(again->FieldBox(c.field)->text().toStdString(), c.reopened) << shown;
}

using WindowTest::Leave;
// The large entries probe different limits. For the height, 1e308 fits a Double but not a Single,
// and 3.4028235e38 is refused although it would round to the largest Single, so the check is made
// before rounding. For the camber, only 1e309 exceeds the Double; 3.4e38 lies below the largest
// Single and is still refused, since the limit applies to the spindle reference it leads to and
// not to the entry itself.
INSTANTIATE_TEST_SUITE_P(
    Boxes, VehicleTypingTest,
    ::testing::Values(
        TypedVehicleCase{kCGHeight, "abc", Leave::Tab, "The entry \"abc\" in Vehicle C.G. Height is not a number.", 0, nullptr},
        TypedVehicleCase{kCGHeight, "12,5", Leave::Click, "The entry \"12,5\" in Vehicle C.G. Height is not a number.", 0,
                         nullptr},
        TypedVehicleCase{kCGHeight, "1e309", Leave::Tab,
                         "The entry \"1e309\" in Vehicle C.G. Height is beyond the range of the value it is stored in "
                         "(-3.402823E+38 to 3.402823E+38).",
                         0, nullptr},
        TypedVehicleCase{kCGHeight, "1e308", Leave::Click,
                         "The entry \"1e308\" in Vehicle C.G. Height is beyond the range of the value it is stored in "
                         "(-3.402823E+38 to 3.402823E+38).",
                         0, nullptr},
        TypedVehicleCase{kCGHeight, "3.4028235e38", Leave::Tab,
                         "The entry \"3.4028235e38\" in Vehicle C.G. Height is beyond the range of the value it is stored "
                         "in (-3.402823E+38 to 3.402823E+38).",
                         0, nullptr},
        TypedVehicleCase{kCGHeight, "", Leave::Click, "A number is required in Vehicle C.G. Height.", 0, nullptr},
        TypedVehicleCase{kCGHeight, "612.5", Leave::Tab, nullptr, 612.5, "612.5"},
        TypedVehicleCase{kInitialCamber, "abc", Leave::Click, "The entry \"abc\" in Camber Adjustment is not a number.", 0,
                         nullptr},
        TypedVehicleCase{kInitialCamber, "12,5", Leave::Tab, "The entry \"12,5\" in Camber Adjustment is not a number.", 0,
                         nullptr},
        TypedVehicleCase{kInitialCamber, "1e309", Leave::Click,
                         "The entry \"1e309\" in Camber Adjustment is beyond the range of the value it is stored in "
                         "(-1.797693E+308 to 1.797693E+308).",
                         0, nullptr},
        TypedVehicleCase{kInitialCamber, "1e308", Leave::Tab,
                         "The entry \"1e308\" in Camber Adjustment puts the spindle reference beyond the range of a point "
                         "coordinate (-3.402823E+38 to 3.402823E+38): no run could use it.",
                         0, nullptr},
        TypedVehicleCase{kInitialCamber, "3.4e38", Leave::Click,
                         "The entry \"3.4e38\" in Camber Adjustment puts the spindle reference beyond the range of a point "
                         "coordinate (-3.402823E+38 to 3.402823E+38): no run could use it.",
                         0, nullptr},
        TypedVehicleCase{kInitialCamber, "3.4028235e38", Leave::Tab,
                         "The entry \"3.4028235e38\" in Camber Adjustment puts the spindle reference beyond the range of "
                         "a point coordinate (-3.402823E+38 to 3.402823E+38): no run could use it.",
                         0, nullptr},
        TypedVehicleCase{kInitialCamber, "", Leave::Tab, nullptr, 0, "0.000"},
        TypedVehicleCase{kInitialCamber, "-1.25", Leave::Click, nullptr, -1.25, "-1.250"}));

}  // namespace
