// Result windows left open across a run show the new run's cases, not the old list over new
// values.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "app/ModelTables.h"
#include "app/gui/FormFactory.h"
#include "app/gui/WindowRegistry.h"
#include "results/ResultPrintOuts.h"
#include "results/gui/frmLoadDisOutput.h"
#include "results/gui/frmSDFOutPut.h"
#include "results/gui/frmSDFPrintOut.h"
#include "tests/gui_results/ResultWindowsFixture.h"
#include "ui_frmLoadDisOutput.h"
#include "ui_frmSDFOutPut.h"
#include "ui_frmSDFPrintOut.h"

namespace {

// Stands in for a second solve by changing the case names and the run type in place, and reads the
// lists of the windows as plain text so that they can be compared in one step.
class RebuildAfterRunTest : public ResultWindowsTest {
protected:
    // A second run of the same size: a roll, whose cases have other names.
    static void SecondRun() {
        const char* names[] = {" ", " ", "Roll 1.00 deg", "Roll 2.00 deg", "Roll 3.00 deg"};
        // LoadCases counts from 1 and the array from 0: case 3 gets names[2], "Roll 1.00 deg". The
        // array has five names, so the fixture may not hold more than five cases.
        for (int j = 1; j <= LoadCases.Count(); ++j) LoadCases[j] = names[j - 1];
        CurrentRunType = "Roll";
    }
    static std::vector<std::string> Texts(QComboBox* box) {
        std::vector<std::string> v;
        for (int i = 0; i < box->count(); ++i) v.push_back(FromQt(box->itemText(i)));
        return v;
    }
    static std::vector<std::string> Texts(QListWidget* list) {
        std::vector<std::string> v;
        for (int i = 0; i < list->count(); ++i) v.push_back(FromQt(list->item(i)->text()));
        return v;
    }
    // The names the lists should show after the second run, without the two blank steps.
    const std::vector<std::string> roll{"Roll 1.00 deg", "Roll 2.00 deg", "Roll 3.00 deg"};
};

TEST_F(RebuildAfterRunTest, EveryOpenResultWindowListsTheNewRunsCases) {
    FormFactory::Show("frmSDFOutPut");
    FormFactory::Show("frmLoadDisOutput");
    // Opened on case 5, so that the change to case 4 after the reload can be seen.
    frmSDFPrintOut* print = frmSDFPrintOut::Open(ResultPrintOuts::kPrintLoad, 5);
    ASSERT_NE(print, nullptr);
    auto* sdf = qobject_cast<frmSDFOutPut*>(WindowRegistry::Find("frmSDFOutPut"));
    ASSERT_NE(sdf, nullptr);
    // Makes sure the old names were on show, or the later comparison would prove nothing.
    ASSERT_EQ(FromQt(sdf->ui()->cboPosition->itemText(0)), "Jounce 10.0 mm");

    SecondRun();
    WindowRegistry::ReloadAfterRun();
    Settle();

    // The windows are looked up again because a reload may replace them; the pointers from before
    // it are not used any more.
    sdf = qobject_cast<frmSDFOutPut*>(WindowRegistry::Find("frmSDFOutPut"));
    auto* load = qobject_cast<frmLoadDisOutput*>(WindowRegistry::Find("frmLoadDisOutput"));
    print = qobject_cast<frmSDFPrintOut*>(WindowRegistry::Find("frmSDFPrintOut"));
    ASSERT_TRUE(sdf && load && print);
    EXPECT_EQ(Texts(sdf->ui()->cboPosition), roll);
    // Index 1 of three entries, after two blank steps, is case 4.
    EXPECT_EQ(sdf->SelectedCase(), 4);
    EXPECT_EQ(Texts(load->ui()->cboLoad), roll);
    EXPECT_EQ(Texts(print->ui()->lstSolutionCases), roll);
    // The print selection keeps its kind; its current case is the one the lists show first.
    EXPECT_EQ(print->PrintType(), ResultPrintOuts::kPrintLoad);
    EXPECT_EQ(print->CurrentCase(), 4);
    // Still three windows, so the reload neither lost one nor left an old copy beside the new.
    EXPECT_EQ(WindowRegistry::Windows().size(), 3u);
}

TEST_F(RebuildAfterRunTest, OtherWindowsAreLeftAlone) {
    QWidget* other = FormFactory::Show("frmSDFSetup2");
    ASSERT_NE(other, nullptr);
    WindowRegistry::ReloadAfterRun();
    Settle();
    // Comparing the pointers shows that the window was kept as it is, not closed and opened again.
    EXPECT_EQ(WindowRegistry::Find("frmSDFSetup2"), other);
}

}  // namespace
