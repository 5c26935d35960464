// The stabilizer-bar window on the front double wishbone example.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/ProgramState.h"
#include "app/modMCSStabar.h"
#include "editors/vehicle/gui/frmStaBar.h"
#include "tests/gui_vehicle/VehicleWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tools/ExampleModels.h"

namespace {

// Drives the stabilizer-bar window through its own widgets, then checks three things against each
// other: what the boxes show, what the prompt recorded and whether the model holds a bar. Each
// test starts from the example model loaded in SetUp, opens a window, usually fills in one valid
// bar, and presses OK, Apply or Remove. A refused entry has to leave the window open, its box red
// and the model without a bar. The parameterized cases at the end push single typed entries down
// the same path, and accepted ones are read back by a second window after Reopen.
class StaBarWindowTest : public VehicleWindowTest {
protected:
    void SetUp() override {
        VehicleWindowTest::SetUp();
        OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
        // Tests below count the recorded messages exactly, so a message left over from loading the
        // model would upset them.
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        // Effectiveness is a program-wide value, so it is set after the model is loaded and each
        // test starts from 100, whatever an earlier one applied.
        StabarEffectiveness = 100.0f;
    }
    // The caller owns the window, which is destroyed when the pointer leaves the test's scope.
    // Activation matters because Qt gives keyboard focus only to widgets of the active window.
    std::unique_ptr<frmStaBar> OpenWindow() {
        auto w = std::make_unique<frmStaBar>();
        w->show();
        w->activateWindow();
        WindowTest::Settle();
        return w;
    }
    // Compares the palette's Base role, the background of an entry field, with pure red. It is an
    // exact match, so another shade would count as not marked.
    static bool Red(QWidget* w) { return w->palette().color(QPalette::Base) == QColor(255, 0, 0); }
    // Supplies every entry that OK asks for, with the outer diameter (25) larger than the inner
    // one (20), so a test can spoil one box and know that box alone caused the refusal. Index 0,
    // 1, 2 of a point is X, Y, Z.
    static void Fill(frmStaBar& w) {
        const char* p1[3] = {"60", "560", "190"};
        const char* p2[3] = {"60", "540", "380"};
        for (int k = 0; k < 3; ++k) {
            w.txtP1[static_cast<size_t>(k)]->setText(p1[k]);
            w.txtP2[static_cast<size_t>(k)]->setText(p2[k]);
        }
        // Refusals call this box "Length", and a negative value is accepted.
        w.txtP3Y->setText("-200");
        w.txtModulus->setText("206000");
        w.txtPoissonRatio->setText("0.3");
        w.txtEffectiveness->setText("100");
        w.txtOutDiameter->setText("25");
        w.txtInDiameter->setText("20");
        // findText gives -1 for a name that is not in the list, which leaves the combo without a
        // choice, and OK then reports the body as missing.
        w.cboBodies->setCurrentIndex(w.cboBodies->findText("LOWER ARM"));
        w.cboBushingBody->setCurrentIndex(w.cboBushingBody->findText("Ground"));
    }
};

TEST_F(StaBarWindowTest, OnAModelWithoutABarOKMarksAndNamesEveryEntry) {
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), "Stabilizer Bar");
    EXPECT_TRUE(w->NewBar());
    EXPECT_TRUE(w->chkStabar->isChecked());
    EXPECT_TRUE(w->txtModulus->isEnabled());
    EXPECT_FALSE(w->tabStaBar->isTabEnabled(1));
    EXPECT_EQ(w->lblX->text(), "X (mm)");
    EXPECT_EQ(w->lblModulusUnits->text(), "N/mm^2");
    // No body is preselected, which is why both body lines appear in the message below.
    EXPECT_EQ(w->cboBodies->currentIndex(), -1);
    // Each listed body carries its number as item data; both ends of the range are allowed.
    for (int i = 0; i < w->cboBodies->count(); ++i) {
        const int n = w->cboBodies->itemData(i).toInt();
        EXPECT_TRUE(n >= -5 && n <= 40) << n;
    }
    w->cmdOK_Click();
    // All fourteen missing entries are gathered into one message: six coordinates taken axis by
    // axis, six further numbers, then the two bodies.
    ASSERT_EQ(prompt.messages.size(), 1u);
    // Empty diameters are missing, not in the wrong order.
    EXPECT_EQ(prompt.Last(), "Missing Information is marked by red entries\r\nA number is required in P1 X.\r\n"
                             "A number is required in P2 X.\r\nA number is required in P1 Y.\r\n"
                             "A number is required in P2 Y.\r\nA number is required in P1 Z.\r\n"
                             "A number is required in P2 Z.\r\nA number is required in Length.\r\n"
                             "A number is required in Modulus of Elasticity.\r\nA number is required in Poisson's "
                             "Ratio.\r\nA number is required in Effectiveness.\r\nA number is required in O.D.\r\n"
                             "A number is required in I.D.\r\nA body is required in Body to Attach Link.\r\n"
                             "A body is required in Body to Attach Bushings.");
    EXPECT_EQ(prompt.messages[0].title, "Error");
    // Ten of the fourteen entries are sampled. The list type is spelled out because line edits and
    // combo boxes have different pointer types, from which no common type would be deduced.
    for (QWidget* box : std::initializer_list<QWidget*>{w->txtP1[0], w->txtP2[2], w->txtP3Y, w->txtModulus,
                                                        w->txtPoissonRatio, w->txtEffectiveness, w->txtOutDiameter,
                                                        w->txtInDiameter, w->cboBodies, w->cboBushingBody})
        EXPECT_TRUE(Red(box)) << box->metaObject()->className();
    EXPECT_TRUE(w->isVisible()) << "the window stays open";
    EXPECT_FALSE(StabilizerBar::HasBar());
}

TEST_F(StaBarWindowTest, AnOuterDiameterBeyondItsFieldIsRefusedByTheCheckAndTheWindowStays) {
    // 1e309 is too large even for a Double, while three hundred nines and 1e308 fit a Double but
    // not a Single. All three must end in the same refusal.
    for (const QString& typed : {QString("1e309"), QString(300, '9'), QString("1e308")}) {
        SCOPED_TRACE(typed.left(12).toStdString());
        // One test body runs three passes, so the message count has to start from zero in each.
        prompt.Clear();
        auto w = OpenWindow();
        Fill(*w);
        w->txtOutDiameter->setText(typed);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        WindowTest::Settle();
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_EQ(prompt.messages[0].title, "Error");
        EXPECT_NE(prompt.Last().find("in O.D. is beyond the range of the value it is stored in"), std::string::npos)
            << prompt.Last();
        EXPECT_TRUE(Red(w->txtOutDiameter));
        EXPECT_FALSE(Red(w->txtInDiameter)) << "a refused diameter is not compared";
        EXPECT_TRUE(w->isVisible()) << "the window stays open";
        EXPECT_FALSE(StabilizerBar::HasBar());
        EXPECT_FALSE(ModelChanged);

        // Mended, the same OK builds the bar and closes the window.
        w->txtOutDiameter->setText("25");
        // The earlier refusal is still recorded in the prompt here, so success is judged by the
        // bar and the closed window, not by an empty message list.
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        WindowTest::Settle();
        EXPECT_TRUE(StabilizerBar::HasBar()) << prompt.All();
        EXPECT_FALSE(w->isVisible());
        // The next pass again expects no bar and an unchanged model after its refusal, so both are
        // put back.
        StabilizerBar::Remove();
        ModelChanged = false;
    }
}

TEST_F(StaBarWindowTest, ApplyBuildsTheBarAndTheWindowReadsItBack) {
    auto w = OpenWindow();
    Fill(*w);
    w->cmdApply_Click();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(StabilizerBar::HasBar());
    // Applying turns the window from creating a bar to editing the existing one, without reopening
    // it.
    EXPECT_FALSE(w->NewBar());
    EXPECT_FALSE(Red(w->txtInDiameter));
    WindowTest::Shot(w.get(), "frmStaBar");
    w->close();
    WindowTest::Settle();

    // A second window has nothing typed into it, so whatever it shows was read from the model.
    auto again = OpenWindow();
    EXPECT_FALSE(again->NewBar());
    EXPECT_EQ(again->txtP3Y->text(), "-200") << "from the fore-aft coordinates";
    // Typed as 0.3 but shown with two decimals, unlike the diameters, which come back as they were
    // entered.
    EXPECT_EQ(again->txtPoissonRatio->text(), "0.30");
    EXPECT_EQ(again->txtOutDiameter->text(), "25");
    EXPECT_EQ(again->txtInDiameter->text(), "20");
    EXPECT_EQ(again->txtEffectiveness->text(), "100");
    EXPECT_EQ(again->cboBodies->currentText(), "LOWER ARM");
    EXPECT_EQ(again->cboBushingBody->currentText(), "Ground");
    EXPECT_TRUE(again->chkStabar->isChecked());

    // Separating the halves greys the entries; Remove acts at once and only once.
    again->chkStabar->click();
    EXPECT_FALSE(again->txtModulus->isEnabled());
    EXPECT_TRUE(again->cmdOK->isEnabled());
    // The second click restores the tick, so Remove is tried with the entries enabled again.
    again->chkStabar->click();
    // No OK or Apply follows: the bar is gone at once, the button disables itself and the window
    // counts as one for a new bar.
    again->cmdRemoveStabilizerBar_Click();
    EXPECT_FALSE(StabilizerBar::HasBar());
    EXPECT_FALSE(again->cmdRemoveStabilizerBar->isEnabled());
    EXPECT_TRUE(again->NewBar());
}

// What a user types into a box of a new bar, the other boxes filled, leaving the box by Tab or a
// click before clicking OK: a refusal naming the box with no bar built, or the bar built with the
// number as typed, through Save and reopening.
struct TypedBarCase {
    const char* box;  // "P1X", "P2Y", "OD", "ID", "Modulus"
    const char* typed;
    WindowTest::Leave leave;
    // Each row sets either this or the reopened text and leaves the other null; the test branches
    // on this one.
    const char* refusal;  // a part of the message; nullptr when the bar is built
    const char* reopened;  // the box's text when the window opens on the saved bar
};

class StaBarTypingTest : public StaBarWindowTest, public ::testing::WithParamInterface<TypedBarCase> {
protected:
    // Any name not matched above the last return yields the modulus box, so a new box needs its
    // own line here or its cases would silently test Modulus.
    static QLineEdit* Box(frmStaBar& w, const std::string& name) {
        if (name == "P1X") return w.txtP1[0];
        if (name == "P2Y") return w.txtP2[1];
        if (name == "OD") return w.txtOutDiameter;
        if (name == "ID") return w.txtInDiameter;
        return w.txtModulus;
    }
};

TEST_P(StaBarTypingTest, EveryEntryIsRefusedByItsBoxOrStoredAsTyped) {
    const TypedBarCase& c = GetParam();
    const std::string shown = std::string(c.box) + " " + c.typed + " left by " + WindowTest::Name(c.leave);
    auto w = OpenWindow();
    WindowTest::Activate(w.get());
    Fill(*w);
    QLineEdit* box = Box(*w, c.box);
    WindowTest::TypeInto(box, c.typed);
    // Focus needs somewhere else to go, so the next box is Poisson's Ratio unless that is the one
    // being tested, in which case it is Effectiveness.
    WindowTest::LeaveBox(box, c.leave, w->txtPoissonRatio == box ? w->txtEffectiveness : w->txtPoissonRatio);
    // The entry must have been left before OK is clicked, otherwise the case would not exercise
    // the way of leaving it names.
    EXPECT_FALSE(box->hasFocus()) << shown;
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    WindowTest::Settle();
    if (c.refusal) {
        ASSERT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        EXPECT_NE(prompt.Last().find(c.refusal), std::string::npos) << shown << ": " << prompt.Last();
        // An unreadable or oversized diameter must not also be reported as being in the wrong
        // order with the other one.
        EXPECT_EQ(prompt.Last().find(StabilizerBar::kDiameterMessage), std::string::npos) << shown;
        EXPECT_TRUE(Red(box)) << shown;
        EXPECT_TRUE(w->isVisible()) << shown;
        EXPECT_FALSE(StabilizerBar::HasBar()) << shown;
        EXPECT_FALSE(ModelChanged) << shown;
        return;
    }
    ASSERT_TRUE(prompt.messages.empty()) << shown << prompt.All();
    EXPECT_FALSE(w->isVisible()) << shown;
    // Saving and loading comes between the two windows, so the text compared below has been
    // through the model file.
    Reopen();
    auto again = OpenWindow();
    EXPECT_EQ(Box(*again, c.box)->text().toStdString(), c.reopened) << shown;
}

using WindowTest::Leave;
constexpr const char* kBeyondSingle = "is beyond the range of the value it is stored in (-3.402823E+38 to 3.402823E+38).";
// The limits are tested from both sides. 3.4028235e38 lies just above the largest Single and is
// out of range, while 3.4028234e38 lies just below it and gets past that check as an outer
// diameter, only to be refused for the bushings. Doubling decides there: 1.71E+38 gives 3.42E+38,
// too large, and 1.7e38 gives 3.4E+38, which fits. Modulus accepts 1e308 and refuses 1e309, the
// range of a Double. Accepted large numbers reopen in the program's own notation, such as 1.7E+38
// for 1.7e38.
INSTANTIATE_TEST_SUITE_P(
    Boxes, StaBarTypingTest,
    ::testing::Values(TypedBarCase{"P1X", "abc", Leave::Tab, "The entry \"abc\" in P1 X is not a number.", nullptr},
                      TypedBarCase{"P1X", "12,5", Leave::Click, "The entry \"12,5\" in P1 X is not a number.", nullptr},
                      TypedBarCase{"P1X", "1e309", Leave::Tab, kBeyondSingle, nullptr},
                      TypedBarCase{"P1X", "1e308", Leave::Click, "The entry \"1e308\" in P1 X is beyond", nullptr},
                      TypedBarCase{"P1X", "3.4028235e38", Leave::Tab, "The entry \"3.4028235e38\" in P1 X is beyond", nullptr},
                      TypedBarCase{"P1X", "", Leave::Click, "A number is required in P1 X.", nullptr},
                      TypedBarCase{"P1X", "61.5", Leave::Tab, nullptr, "61.5"},
                      TypedBarCase{"P2Y", "3.4028235e38", Leave::Click, "The entry \"3.4028235e38\" in P2 Y is beyond", nullptr},
                      TypedBarCase{"OD", "3.4028235e38", Leave::Tab, "The entry \"3.4028235e38\" in O.D. is beyond", nullptr},
                      TypedBarCase{"OD", "12,5", Leave::Click, "The entry \"12,5\" in O.D. is not a number.", nullptr},
                      TypedBarCase{"OD", "25.5", Leave::Tab, nullptr, "25.5"},
                      // The bushings are drawn twice as thick as the bar, in a Single.
                      TypedBarCase{"OD", "1.71E+38", Leave::Click,
                                   "The entry \"1.71E+38\" in O.D. draws the bar's bushings, twice as thick as the bar, "
                                   "beyond the size a model file can hold",
                                   nullptr},
                      TypedBarCase{"OD", "3.4028234e38", Leave::Tab, "The entry \"3.4028234e38\" in O.D. draws", nullptr},
                      TypedBarCase{"OD", "1.7e38", Leave::Click, nullptr, "1.7E+38"},
                      TypedBarCase{"ID", "", Leave::Click, "A number is required in I.D.", nullptr},
                      TypedBarCase{"Modulus", "1e309", Leave::Tab, "The entry \"1e309\" in Modulus of Elasticity is beyond",
                                   nullptr},
                      TypedBarCase{"Modulus", "1e308", Leave::Click, nullptr, "1E+308"}));

}  // namespace
