/*
 * Checks the setup window in which SDFs are ticked for each run type group. Three tables take
 * part: the live flags the window loads, the user defaults and the factory defaults. Restoring
 * copies a default table into the boxes alone, OK writes the boxes to the live flags, and storing
 * writes the live flags at once and then the user defaults with their file. Boxes are addressed by
 * group from 1 and control row from 0, the tables by display row from 1, so control row i belongs
 * to table row i + 1.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <filesystem>

#include "app/gui/FormFactory.h"
#include "results/gui/frmSDFSetup2.h"
#include "tests/gui_results/ResultWindowsFixture.h"
#include "ui_frmSDFSetup2.h"

namespace {

class SdfSetupWindowTest : public ResultWindowsTest {
protected:
    void SetUp() override {
        ResultWindowsTest::SetUp();
        // Both default tables are emptied first, so that a restore ticks just the entries seeded
        // below and a count of 1 is proof enough.
        for (int g = 1; g <= 7; ++g) {
            UserSdfDefaults[g].Fill(0);
            FactorySdfDefaults[g].Fill(0);
        }
        UserSdfDefaults[kGroupSteering][85] = 1;
        FactorySdfDefaults[kGroupLateral][40] = 1;
        FactorySdfDefaults[kGroupLateral][41] = 3;  // not exactly 1: restored clear
    }
    frmSDFSetup2* Open() { return qobject_cast<frmSDFSetup2*>(FormFactory::Show("frmSDFSetup2")); }
    // Counts over the 85 visible rows and all seven groups; the hidden control rows from 85 on are
    // left out.
    static int Ticked(frmSDFSetup2* w) {
        int n = 0;
        for (int i = 0; i < 85; ++i)
            for (int g = 1; g <= 7; ++g) n += w->Box(g, i)->isChecked();
        return n;
    }
};

TEST_F(SdfSetupWindowTest, LoadShowsEveryDisplayRowWithItsSelection) {
    frmSDFSetup2* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "SDF Setup");
    QTabWidget* tabs = w->ui()->tabSDFSetup;
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "A-K");
    EXPECT_EQ(tabs->tabText(1), "K-T");
    EXPECT_EQ(tabs->tabText(2), "V-Z");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(FromQt(w->lblSDFName(0)->text()), SdfNames[55]);
    EXPECT_EQ(FromQt(w->lblSDFName(84)->text()), SdfNames[SdfDisplayOrder[85]]);
    // Control row i lies on tab i \ 32, rows 85..95 are hidden.
    EXPECT_TRUE(tabs->widget(2)->isAncestorOf(w->lblSDFName(64)));
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(w->Box(3, 40)));
    EXPECT_FALSE(w->lblSDFName(84)->isHidden());
    EXPECT_TRUE(w->lblSDFName(85)->isHidden());
    EXPECT_TRUE(w->Box(7, 95)->isHidden());
    EXPECT_TRUE(w->Box(1, 11)->isChecked());  // rows 1..12 of Ride
    EXPECT_FALSE(w->Box(1, 12)->isChecked());
    EXPECT_TRUE(w->Box(2, 19)->isChecked());
    EXPECT_FALSE(w->Box(2, 24)->isChecked());  // a flag of 2 is not ticked
    EXPECT_TRUE(w->Box(7, 29)->isChecked());
    // 12 boxes of group 1, 5 of group 2 (rows 20 to 24) and 1 of group 7 (row 30).
    EXPECT_EQ(Ticked(w), 18);
    EXPECT_EQ(w->findChild<QLabel*>("lblHead_0_0_2")->toolTip(), "Lateral (Parallel & Opposed)");
    EXPECT_EQ(w->findChild<QLabel*>("lblHead_0_1_2")->toolTip(), "Lateral (Parallel & Opposite)");
    EXPECT_EQ(w->mnuDefaults()->actions().size(), 3);
    EXPECT_FALSE(w->mnuDefaults()->isVisible());
    Shot(w, "frmSDFSetup2");
}

TEST_F(SdfSetupWindowTest, RestoringChangesOnlyTheBoxesUntilOk) {
    frmSDFSetup2* w = Open();
    // A full copy, against which the live flags are compared after Cancel.
    const SdfSelectionTable before = SdfRunTypeFlags;
    w->cmdProgramDefaults_Click();
    // Of the two factory entries, the one holding 3 comes back unticked.
    EXPECT_EQ(Ticked(w), 1);
    EXPECT_TRUE(w->Box(3, 39)->isChecked());
    w->cmdCancel_Click();
    Settle();
    for (int g = 1; g <= 7; ++g)
        for (int r = 1; r <= 85; ++r) ASSERT_EQ(SdfRunTypeFlags[g][r], before[g][r]);

    w = Open();
    w->mnuRestoreUserDefaults_Click();
    EXPECT_EQ(Ticked(w), 1);
    EXPECT_TRUE(w->Box(6, 84)->isChecked());
    // A tick made by hand on top of the restored ones must reach the live flags along with them.
    w->Box(1, 0)->setChecked(true);
    w->cmdOK_Click();
    Settle();
    EXPECT_FALSE(FormFactory::IsOpen("frmSDFSetup2"));
    EXPECT_EQ(SdfRunTypeFlags[kGroupSteering][85], 1);
    EXPECT_EQ(SdfRunTypeFlags[kGroupRide][1], 1);
    EXPECT_EQ(SdfRunTypeFlags[kGroupRide][2], 0);
    // Roll row 25 held a 2 before, which showed as unticked and is therefore written back as 0.
    EXPECT_EQ(SdfRunTypeFlags[kGroupRoll][25], 0);  // OK writes 0 or 1
}

TEST_F(SdfSetupWindowTest, StoreKeepsTheWindowOpenAndOutlivesCancel) {
    frmSDFSetup2* w = Open();
    w->Box(4, 50)->setChecked(true);
    w->cmdStoreDefaults_Click();
    EXPECT_TRUE(FormFactory::IsOpen("frmSDFSetup2"));
    EXPECT_EQ(UserSdfDefaults[kGroupLongitudinal][51], 1);
    EXPECT_EQ(SdfRunTypeFlags[kGroupLongitudinal][51], 1);
    const auto lines = modSafeFunctions::SplitLines(folder.Read(kUserSdfDefaultsFileName));
    ASSERT_EQ(lines.size(), 85u);
    // Each line is one display row with its seven groups in order: box 50 is row 51, so line index
    // 50, and group 4 is the fourth field.
    EXPECT_EQ(lines[50], "0,0,0,1,0,0,0");
    EXPECT_EQ(lines[0], "1,0,0,0,0,0,0");
    w->Box(4, 50)->setChecked(false);
    // Cancel drops the box unticked after the store, but not what the store has already written.
    w->cmdCancel_Click();
    Settle();
    EXPECT_EQ(SdfRunTypeFlags[kGroupLongitudinal][51], 1);
    w = Open();
    EXPECT_TRUE(w->Box(4, 50)->isChecked());
    w->cmdDefaults_Click();
    EXPECT_TRUE(w->Box(4, 50)->isChecked());
}

TEST_F(SdfSetupWindowTest, AStoreThatCannotWriteSaysSoAndKeepsTheUserDefaults) {
    // A folder with something in it stands where the file should go, which makes the write fail.
    std::filesystem::create_directories(folder.Path(kUserSdfDefaultsFileName) + "/x");
    frmSDFSetup2* w = Open();
    w->Box(5, 5)->setChecked(true);
    w->mnuStoreUserDefaults_Click();
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.Last().find("The user defaults were not stored."), std::string::npos);
    // The failed write leaves the user defaults as they were, while the live flags have already
    // taken the tick.
    EXPECT_EQ(UserSdfDefaults[kGroupAlignTorque][6], 0);
    EXPECT_EQ(SdfRunTypeFlags[kGroupAlignTorque][6], 1);
    EXPECT_TRUE(FormFactory::IsOpen("frmSDFSetup2"));
}

}  // namespace
