/*
 * Clicks through the axis, graph settings and plot defaults dialogs and checks what each step
 * leaves behind in the dialog's boxes, in the plot window's public fields, and in the chart's
 * settings or the INI file. Option clicks and a chosen font's size and style go into the window's
 * fields at once, while the chart waits for Apply or OK, so the tests read both sides separately.
 * The fixture opens the plot window on a solved model first. Font choices come from a replaced
 * static hook, and message boxes are recorded in prompt, so no test waits for a person.
 */
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "util/INI.h"
#include "results/PlotDefaults.h"
#include "results/gui/frmEditAxis.h"
#include "results/gui/frmGraphSettings.h"
#include "results/gui/frmProgramSetup.h"
#include "tests/gui_plot/PlotWindowFixture.h"
#include "ui_frmEditAxis.h"
#include "ui_frmGraphSettings.h"
#include "ui_frmPlot.h"

namespace {

class PlotDialogsTest : public OpenPlotTest {
protected:
    // The font hook is static and outlives the test, so it gets back the value that saved took at
    // construction. The base version then closes the windows.
    void TearDown() override {
        frmEditAxis::fontDialog = saved;
        PlotWindowTest::TearDown();
    }
    // The font is captured by value, so the answer stays usable after the caller's variable is
    // gone. It holds until the next call; nullopt plays a cancelled dialog.
    void AnswerFont(std::optional<QFont> font) {
        frmEditAxis::fontDialog = [font](const QFont&, QWidget*) { return font; };
    }
    // 1 opens the X axis and any other number the Y axis. The result is whatever dialog the plot
    // window holds after the menu entry has run, so it can be null.
    frmEditAxis* AxisDialog(int axis) {
        if (axis == 1) plot->ui()->mnuXAxis->trigger();
        else plot->ui()->mnuYAxis->trigger();
        return plot->AxisDialog();
    }
    // setText replaces the whole content and moves no focus, so nothing tied to leaving the box
    // takes part here. AxisScaleTypingTest covers that path.
    static void Type(QLineEdit* box, const char* text) { box->setText(text); }

    decltype(frmEditAxis::fontDialog) saved = frmEditAxis::fontDialog;
};

TEST_F(PlotDialogsTest, AxisDialogOpensOnTheStoredStateOfItsAxis) {
    frmEditAxis* d = AxisDialog(1);
    ASSERT_NE(d, nullptr);
    auto* u = d->ui();
    EXPECT_EQ(d->windowTitle().toStdString(), "X-Axis Plot Edit");
    EXPECT_EQ(d->optAxisPosition(0)->text().toStdString(), "Default");
    EXPECT_EQ(d->optAxisPosition(1)->text().toStdString(), "Top");
    EXPECT_EQ(d->optAxisPosition(2)->text().toStdString(), "Bottom");
    EXPECT_TRUE(d->optScale(0)->isChecked());  // the window's fields start at 0: zero origin
    EXPECT_EQ(u->txtMinScale->text().toStdString(), "0.00");
    EXPECT_EQ(u->txtMaxScale->text().toStdString(), "0.00");
    EXPECT_EQ(u->txtNumDivisions->text().toStdString(), "1");
    EXPECT_EQ(FromQt(u->txtAxisLabel->text()), plot->pltSDF()->Settings().XAxis.Title);
    // The title is displayed but cannot be edited in this state, and Max is locked while scale
    // option 0 is chosen. Option 2 unlocks it, as the second half shows.
    EXPECT_FALSE(u->txtAxisLabel->isEnabled());
    EXPECT_FALSE(u->txtMaxScale->isEnabled());
    EXPECT_TRUE(u->cmdApply->isEnabled());

    // The other axis entry while the dialog is open shows that axis.
    plot->XAxisScaleMax = 12.345;
    // The fields are written directly, so the dialog has to read them when it changes axis. X
    // holds 12.345 and Y 3.14159, so a box still bound to X could not show 3.14, which is the Y
    // value at two decimals.
    plot->YAxisScale = 2;
    plot->YAxisScaleMax = 3.14159;
    // The same object is reused for the other axis, which is why u remains valid below.
    EXPECT_EQ(AxisDialog(2), d);
    EXPECT_EQ(d->windowTitle().toStdString(), "Y-Axis Plot Edit");
    EXPECT_EQ(d->optAxisPosition(1)->text().toStdString(), "Left");
    EXPECT_EQ(d->optAxisPosition(2)->text().toStdString(), "Right");
    EXPECT_TRUE(d->optScale(2)->isChecked());
    EXPECT_EQ(u->txtMaxScale->text().toStdString(), "3.14");
    EXPECT_TRUE(u->txtMaxScale->isEnabled());
}

TEST_F(PlotDialogsTest, ApplySendsAUserScaleAndTheGridFromGridLines) {
    // Turns the chart's grid on before the dialog opens, so that the Apply below has something to
    // overwrite: kGridBoth becomes kGridNone although the check box stays ticked.
    plot->ui()->chkGrid->click();
    ASSERT_EQ(plot->pltSDF()->Settings().GridStyle, kGridBoth);
    frmEditAxis* d = AxisDialog(1);
    d->optAxisPosition(1)->click();
    d->optScale(2)->click();
    // Position and scale mode are already in the window's fields here, before Apply has been
    // clicked.
    EXPECT_EQ(plot->XAxisPosition, 1);
    EXPECT_EQ(plot->XAxisScale, 2);
    EXPECT_TRUE(d->ui()->txtMaxScale->isEnabled());
    Type(d->ui()->txtMaxScale, "100");
    Type(d->ui()->txtMinScale, "-100");
    Type(d->ui()->txtNumDivisions, "4.5");
    d->ui()->cmdApply->click();
    const ChartSettings& chart = plot->pltSDF()->Settings();
    EXPECT_EQ(chart.XAxis.ScaleMode, kScaleUser);
    EXPECT_EQ(chart.XAxis.Position, 1);
    EXPECT_EQ(chart.XAxis.Max, 100);
    EXPECT_EQ(chart.XAxis.Min, -100);
    EXPECT_EQ(chart.XAxis.Divisions, 4);  // halves to even
    EXPECT_EQ(chart.YAxis.ScaleMode, kScaleZeroOrigin);
    EXPECT_EQ(chart.GridStyle, kGridNone);
    EXPECT_FALSE(d->ui()->cmdApply->isEnabled());
    EXPECT_TRUE(plot->ui()->chkGrid->isChecked());  // the box does not follow
    // A user scale must not give way to the data. With data from -90 to 90, Min stays at -100 and
    // the four divisions of the 200 wide range are 50 each.
    const AxisRange r = ChartScale::Compute(chart.XAxis, -90, 90);
    EXPECT_EQ(r.Min, -100);
    EXPECT_EQ(r.Divisions, 4);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    d->ui()->cmdOK->click();
    Settle();
    EXPECT_EQ(plot->AxisDialog(), nullptr);
}

TEST_F(PlotDialogsTest, RefusedScaleStoresNothing) {
    // The first row breaks the order of Min and Max; the others have a good range and bad
    // divisions, so they also show that a valid Max of 1 is not stored ahead of the refusal. The
    // upper limit lies between 32767.4, accepted at the end of the test, and 32767.5, which is
    // refused.
    struct Case {
        const char *min, *max, *div, *message, *title;
    } cases[] = {
        {"5", "4", "1", "Max Must be Greater then the Min", "Error Max Value"},
        {"0", "1", "0.5", "Number of Divisions Must be 1 or Larger", "Error Divisions"},
        {"0", "1", "32767.5", "Number of Divisions Must be less then 32768", "Error Divisions"},
        {"0", "1", "40000", "Number of Divisions Must be less then 32768", "Error Divisions"},
    };
    frmEditAxis* d = AxisDialog(2);
    // Set after the dialog has filled its boxes. 7 matches none of the typed divisions, so a
    // changed value would reveal a store.
    plot->YAxisDivisions = 7;
    for (const Case& c : cases) {
        // Without this the messages of earlier rows would add up and the count of one below would
        // fail from the second row on.
        prompt.Clear();
        Type(d->ui()->txtMinScale, c.min);
        Type(d->ui()->txtMaxScale, c.max);
        Type(d->ui()->txtNumDivisions, c.div);
        // OK is used instead of Apply so that a refusal can also be seen to keep the dialog open.
        d->ui()->cmdOK->click();
        ASSERT_EQ(prompt.messages.size(), 1u) << c.div;
        EXPECT_EQ(prompt.messages[0].text, c.message);
        EXPECT_EQ(prompt.messages[0].title, c.title);
        EXPECT_EQ(plot->YAxisScaleMax, 0) << c.div;  // nothing half-stored
        EXPECT_EQ(plot->YAxisDivisions, 7);
        EXPECT_EQ(plot->AxisDialog(), d);  // stays open
    }
    // Min equal to Max passes.
    prompt.Clear();
    Type(d->ui()->txtMinScale, "2");
    Type(d->ui()->txtMaxScale, "2");
    Type(d->ui()->txtNumDivisions, "32767.4");
    d->ui()->cmdApply->click();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(plot->YAxisDivisions, 32767);
}

// What a user types into the user-defined Max or Min of the X axis, leaving the box by Tab or a
// click before clicking Apply: a refusal naming the box with nothing stored, or the number as
// typed in the plot's state, in the chart, and in the dialog when it opens again.
struct TypedScaleCase {
    bool min;  // into Min (Max holding 100); else into Max (Min holding -5)
    const char* typed;
    WindowTest::Leave leave;
    const char* refusal;  // nullptr when taken
    // Read just for refusals, like stored is just for accepted entries; the other kind carries
    // nullptr or 0 as filler.
    const char* title;
    double stored;
    // nullptr skips the check, as for 1e308, whose text at two decimals would be unwieldy.
    const char* reopened;  // the box when the dialog opens again
};

// PlotDialogsTest already derives from testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class AxisScaleTypingTest : public PlotDialogsTest, public ::testing::WithParamInterface<TypedScaleCase> {};

TEST_P(AxisScaleTypingTest, EveryEntryIsRefusedByItsBoxOrStoredAsTyped) {
    const TypedScaleCase& c = GetParam();
    const std::string shown = std::string(c.min ? "Min " : "Max ") + c.typed + " left by " + WindowTest::Name(c.leave);
    frmEditAxis* d = AxisDialog(1);
    WindowTest::Activate(d);
    auto* u = d->ui();
    // The user scale has to be chosen first, because Max is disabled under the initial option and
    // a disabled box takes no input.
    QTest::mouseClick(d->optScale(2), Qt::LeftButton);
    ASSERT_TRUE(u->txtMaxScale->isEnabled());
    // The other end gets a valid number that keeps Min below Max for the accepted entries, for
    // example -5 against 12.5 or -1e308 against 100. A refusal can then come just from the box
    // under test.
    WindowTest::TypeInto(c.min ? u->txtMaxScale : u->txtMinScale, c.min ? "100" : "-5");
    QLineEdit* box = c.min ? u->txtMinScale : u->txtMaxScale;
    WindowTest::TypeInto(box, c.typed);
    WindowTest::LeaveBox(box, c.leave, u->txtNumDivisions);
    // Even a bad entry lets the focus go. Apply brings it back to the offending box, which the
    // refusal branch checks.
    EXPECT_FALSE(box->hasFocus()) << shown;
    QTest::mouseClick(u->cmdApply, Qt::LeftButton);
    const ChartSettings& chart = plot->pltSDF()->Settings();
    if (c.refusal) {
        ASSERT_EQ(prompt.messages.size(), 1u) << shown << prompt.All();
        EXPECT_EQ(prompt.Last(), c.refusal) << shown;
        EXPECT_EQ(prompt.messages[0].title, c.title) << shown;
        // Both ends are checked, since the valid number in the other box must not be stored either
        // when its partner is refused.
        EXPECT_EQ(plot->XAxisScaleMax, 0) << shown;
        EXPECT_EQ(plot->XAxisScaleMin, 0) << shown;
        EXPECT_NE(chart.XAxis.ScaleMode, kScaleUser) << shown << ": nothing was sent";
        EXPECT_TRUE(box->hasFocus()) << shown;
        return;
    }
    EXPECT_TRUE(prompt.messages.empty()) << shown << prompt.All();
    // Exact comparison is intended: 1e308 survives only if the value stays a double on its way to
    // the window and the chart, as a float ends near 3.4e38.
    EXPECT_EQ(c.min ? plot->XAxisScaleMin : plot->XAxisScaleMax, c.stored) << shown;
    EXPECT_EQ(c.min ? chart.XAxis.Min : chart.XAxis.Max, c.stored) << shown;
    Settle();
    QTest::mouseClick(u->cmdOK, Qt::LeftButton);
    Settle();
    // The first dialog was closed by OK, so d is fetched again, and the boxes are reached through
    // d->ui() instead of the old u.
    d = AxisDialog(1);
    ASSERT_NE(d, nullptr);
    if (c.reopened) {
        EXPECT_EQ((c.min ? d->ui()->txtMinScale : d->ui()->txtMaxScale)->text().toStdString(), c.reopened) << shown;
    }
}

using WindowTest::Leave;
// Each end meets text, a decimal comma, an overflow, an empty box, a huge but valid number and an
// ordinary one. 1e309 lies just past the largest double, about 1.797693e308, while 1e308 still
// fits. 12.5 returns as 12.50 because the dialog shows two decimals.
INSTANTIATE_TEST_SUITE_P(
    MaxAndMin, AxisScaleTypingTest,
    ::testing::Values(
        TypedScaleCase{false, "abc", Leave::Tab, "The entry \"abc\" in Max is not a number.", "Error Max Value", 0, nullptr},
        TypedScaleCase{false, "12,5", Leave::Click, "The entry \"12,5\" in Max is not a number.", "Error Max Value", 0, nullptr},
        TypedScaleCase{false, "1e309", Leave::Tab,
                       "The entry \"1e309\" in Max is beyond the range of the value it is stored in (-1.797693E+308 to "
                       "1.797693E+308).",
                       "Error Max Value", 0, nullptr},
        TypedScaleCase{false, "", Leave::Click, "A number is required in Max.", "Error Max Value", 0, nullptr},
        TypedScaleCase{false, "1e308", Leave::Tab, nullptr, nullptr, 1e308, nullptr},
        TypedScaleCase{false, "3.4028235e38", Leave::Click, nullptr, nullptr, 3.4028235e38, nullptr},
        TypedScaleCase{false, "12.5", Leave::Tab, nullptr, nullptr, 12.5, "12.50"},
        TypedScaleCase{true, "abc", Leave::Click, "The entry \"abc\" in Min is not a number.", "Error Min Value", 0, nullptr},
        TypedScaleCase{true, "12,5", Leave::Tab, "The entry \"12,5\" in Min is not a number.", "Error Min Value", 0, nullptr},
        TypedScaleCase{true, "-1e309", Leave::Click,
                       "The entry \"-1e309\" in Min is beyond the range of the value it is stored in (-1.797693E+308 to "
                       "1.797693E+308).",
                       "Error Min Value", 0, nullptr},
        TypedScaleCase{true, "", Leave::Tab, "A number is required in Min.", "Error Min Value", 0, nullptr},
        TypedScaleCase{true, "-1e308", Leave::Click, nullptr, nullptr, -1e308, nullptr},
        TypedScaleCase{true, "-2.25", Leave::Tab, nullptr, nullptr, -2.25, "-2.25"}));

// Cancel does not roll back: the option clicks wrote to the window's fields at once, so the window
// keeps scale 1 and position 2 while the chart still has position 0.
TEST_F(PlotDialogsTest, CancelKeepsWhatTheOptionsStored) {
    frmEditAxis* d = AxisDialog(2);
    d->optScale(1)->click();
    d->optAxisPosition(2)->click();
    QTest::keyClick(d, Qt::Key_Escape);  // Esc is Cancel
    Settle();
    EXPECT_EQ(plot->AxisDialog(), nullptr);
    EXPECT_EQ(plot->YAxisScale, 1);
    EXPECT_EQ(plot->YAxisPosition, 2);
    EXPECT_EQ(plot->pltSDF()->Settings().YAxis.Position, 0);  // the chart gets it at the next Apply
}

TEST_F(PlotDialogsTest, FontDialogsStoreSizeAndStyleAndSendTheNameAtOnce) {
    QFont big("DejaVu Serif");
    // Chart sizes here follow points * 100 / 12: 18 points give 150, and the 24 points of the
    // graph settings test give 200.
    big.setPointSize(18);
    big.setBold(true);
    AnswerFont(big);
    frmEditAxis* d = AxisDialog(1);
    // The dialog opens with Apply enabled. Clicking it first disables it, so the enabled state
    // after the font choice is known to come from the font.
    d->ui()->cmdApply->click();
    d->ui()->cmdFont->click();
    // A reference to the live settings, so the later checks see each change without fetching it
    // again.
    const ChartSettings& chart = plot->pltSDF()->Settings();
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Name, "DejaVu Serif");
    EXPECT_EQ(plot->OTitleFontSize, 150);
    EXPECT_EQ(plot->OTitleFontStyle, 2);
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Size, 100);  // size and style wait for Apply
    EXPECT_TRUE(d->ui()->cmdApply->isEnabled());
    d->ui()->cmdApply->click();
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Size, 150);
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Style, 2);

    // A size the chart units cannot hold: the name is sent, size and style stay.
    QFont huge("DejaVu Sans");
    // By the same rule 400 points would be about 3333. As size and style stay unchanged, there is
    // nothing left to apply and the button stays disabled.
    huge.setPointSize(400);
    AnswerFont(huge);
    d->ui()->cmdFont->click();
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Name, "DejaVu Sans");
    EXPECT_EQ(plot->OTitleFontSize, 150);
    EXPECT_FALSE(d->ui()->cmdApply->isEnabled());

    AnswerFont(std::nullopt);  // cancelled
    d->ui()->cmdFont->click();
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Name, "DejaVu Sans");
}

TEST_F(PlotDialogsTest, GraphSettingsEditTitleFontAndLegends) {
    // The texts are written straight into the chart, since the dialog fills its boxes from there.
    // Legends count from 1 and the dialog's rows from 0, so Legend(3) appears in row 2. Legend(2)
    // is left unset to get an empty row.
    ChartSettings& chart = plot->pltSDF()->Settings();
    chart.GraphTitle = "Front camber";
    chart.Legend(1) = "front.kvm";
    chart.Legend(3) = "soft.plt";
    chart.Legend(4) = "   ";
    plot->ui()->mnuGraphSettings->trigger();
    frmGraphSettings* g = plot->GraphSettingsDialog();
    ASSERT_NE(g, nullptr);
    auto* u = g->ui();
    EXPECT_EQ(g->windowTitle().toStdString(), "Graph Settings");
    EXPECT_EQ(u->txtPlotTitle->text().toStdString(), "Front camber");
    EXPECT_TRUE(u->cmdApply->isEnabled());  // a filled title counts as a change
    EXPECT_EQ(g->txtLegendLabels(0)->text().toStdString(), "front.kvm");
    EXPECT_FALSE(g->txtLegendLabels(1)->isEnabled());
    EXPECT_FALSE(g->lblLegendLabel(1)->isEnabled());
    EXPECT_TRUE(g->txtLegendLabels(2)->isEnabled());
    EXPECT_EQ(g->txtLegendLabels(2)->text().toStdString(), "soft.plt");
    // A legend of blanks counts as empty: its row is disabled and the box shows no text, not the
    // three spaces.
    EXPECT_FALSE(g->txtLegendLabels(3)->isEnabled());
    EXPECT_EQ(g->txtLegendLabels(3)->text().toStdString(), "");
    EXPECT_EQ(g->lblLegendLabel(4)->text().toStdString(), "Cross Plot 4:");

    u->cmdApply->click();
    EXPECT_FALSE(u->cmdApply->isEnabled());
    // Editing only a legend leaves Apply as it was; OK applies it all the same.
    g->txtLegendLabels(0)->setText("Baseline");
    EXPECT_FALSE(u->cmdApply->isEnabled());
    QFont f("DejaVu Sans");
    f.setPointSize(24);
    f.setItalic(true);
    AnswerFont(f);
    u->cmdFont->click();
    EXPECT_EQ(chart.Fonts[kFontGraphTitle].Name, "DejaVu Sans");
    EXPECT_EQ(plot->TitleFontSize, 200);
    EXPECT_EQ(plot->TitleFontStyle, 1);
    u->cmdOK->click();
    Settle();
    EXPECT_EQ(chart.Legend(1), "Baseline");
    EXPECT_EQ(chart.Legend(4), "");  // a disabled row writes its empty box
    EXPECT_EQ(chart.Legend(3), "soft.plt");
    EXPECT_EQ(chart.Fonts[kFontGraphTitle].Size, 200);
    EXPECT_EQ(chart.Fonts[kFontGraphTitle].Style, 1);
    EXPECT_EQ(plot->GraphSettingsDialog(), nullptr);
}

TEST_F(PlotDialogsTest, PlotDefaultsDialogStoresTheTwelveKeys) {
    // The fixture's window is closed so that the one opened at the end starts from the names
    // stored here. plot is not used until it is assigned again.
    plot->close();
    Settle();
    PlotDefaults::Save({});  // every key empty, as if none was stored
    QWidget* w = FormFactory::Show("frmProgramSetup");
    auto* d = qobject_cast<frmProgramSetup*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "Plot Defaults");
    // Without stored names every box shows the second name of its group's list.
    for (int i = 0; i < 6; ++i) {
        // Each of the six groups has an X and a Y box, which makes the twelve keys. Both offer the
        // same list, and index 1 is the second name; the size check below guards that access.
        const std::vector<std::string> names = PlotDefaults::Names(PlotDefaults::kGroups[static_cast<size_t>(i)].SdfGroup);
        ASSERT_GE(names.size(), 2u) << i;
        EXPECT_EQ(FromQt(d->cboX(i)->currentText()), names[1]) << i;
        EXPECT_EQ(FromQt(d->cboY(i)->currentText()), names[1]) << i;
        EXPECT_EQ(d->cboX(i)->count(), static_cast<int>(names.size()));
    }
    d->cboX(0)->setCurrentIndex(d->cboX(0)->findText("Wheel Bounce Travel"));
    // This name is in no list, so it tests that the box's text is stored and not a list index.
    d->cboY(0)->setEditText("Typed by hand");
    d->cmdOK_Click();
    Settle();
    INI ini;
    // Entries come back as key=value in stored order, X before Y for each group, so group i owns
    // entries 2i and 2i+1.
    std::vector<std::string> keys = ini.SectionGet("PlotDefaults");
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(keys[0], "RideX=Wheel Bounce Travel");
    EXPECT_EQ(keys[1], "RideY=Typed by hand");

    // Opened again: a stored name is selected; one the list does not hold stays in the box.
    d = qobject_cast<frmProgramSetup*>(FormFactory::Show("frmProgramSetup"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cboX(0)->currentText().toStdString(), "Wheel Bounce Travel");
    EXPECT_EQ(d->cboY(0)->currentIndex(), -1);
    EXPECT_EQ(d->cboY(0)->currentText().toStdString(), "Typed by hand");
    // Moves the second group's X box off the name it opened with. Its key is entry 2, which is
    // where a store by Cancel would show.
    d->cboX(1)->setCurrentIndex(0);
    d->cmdCancel_Click();  // nothing stored
    Settle();
    EXPECT_EQ(ini.SectionGet("PlotDefaults")[2], keys[2]);

    // The plot window opens on what was stored.
    plot = OpenPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(Current(plot->lstXAxis()), "Wheel Bounce Travel");
    // The typed Y name matches no row of the list, so the window opens with no Y selection.
    EXPECT_EQ(plot->lstYAxis()->currentRow(), -1);
}

}  // namespace
