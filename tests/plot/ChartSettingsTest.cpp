/*
 * Checks the chart code from typed entry to finished scale, using plain structures and no window.
 * Axis texts are checked by ValidateAxisScale and stored in a PlotWindowState by ApplyAxisScale,
 * and SendAxisSettings copies them from there into the ChartSettings. ChartScale::Compute then
 * takes one ChartAxis and the two ends of the data and gives an AxisRange, from which Labels
 * writes the tick texts. The data set and font tests cover state that later calls depend on: the
 * current set and the current font decide where a write lands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/KvError.h"
#include "results/ChartSettings.h"
#include "results/PlotWindowState.h"

namespace {

// The defaults leave an empty range with no divisions, for modes that take their range from the
// data. Divisions are narrowed to int16_t, so 32767 is the largest count that can be passed
// through here unchanged.
ChartAxis Axis(int mode, double min = 0, double max = 0, int divisions = 0) {
    ChartAxis a;
    a.ScaleMode = static_cast<int16_t>(mode);
    a.Min = min;
    a.Max = max;
    a.Divisions = static_cast<int16_t>(divisions);
    return a;
}

// Range over divisions gives the round step of a row: -2 to 1.5 in 7 is 0.5, 0 to 14 in 7 is 2,
// and 12.3 to 12.7 in 8 is 0.05.
TEST(ChartScaleTest, RangesCoverTheDataInRoundSteps) {
    struct Case {
        int mode;
        double lo, hi;
        double min, max;
        int divisions;
    } cases[] = {
        {kScaleDefault, -80, 80, -80, 80, 8},            // wheel travel in mm
        {kScaleDefault, -1.93, 1.41, -2, 1.5, 7},        // camber in degrees
        {kScaleDefault, 12.3, 12.7, 12.3, 12.7, 8},      // a narrow band, not forced to zero
        {kScaleZeroOrigin, 12.3, 12.7, 0, 14, 7},        // the same from zero
        {kScaleZeroOrigin, -5, -1, -5, 0, 10},
        {kScaleDefault, 5, 5, 4.5, 5.5, 10},             // one value: a band around it
        {kScaleDefault, 0, 0, -1, 1, 10},
        {kScaleUser, -10, 10, -30, 30, 3},               // user range wins over the data
    };
    for (const Case& c : cases) {
        // The user range of -30 to 30 in 3 is set for the default and zero-origin rows too, so
        // those rows also show that it is ignored unless the mode is kScaleUser.
        ChartAxis a = Axis(c.mode, -30, 30, 3);
        AxisRange r = ChartScale::Compute(a, c.lo, c.hi);
        EXPECT_NEAR(r.Min, c.min, 1e-9) << c.mode << " " << c.lo << ".." << c.hi;
        EXPECT_NEAR(r.Max, c.max, 1e-9) << c.mode << " " << c.lo << ".." << c.hi;
        EXPECT_EQ(r.Divisions, c.divisions) << c.mode << " " << c.lo << ".." << c.hi;
        // The lower end must not cut off data; the small allowance covers rounding in the computed
        // end.
        EXPECT_LE(r.Min, std::min(c.lo, c.hi) + 1e-12);
    }
}

TEST(ChartScaleTest, UnusableUserRangesFallBackAndDivisionsStayDrawable) {
    // Min equal to Max passes the axis dialog's check but cannot be drawn.
    AxisRange same = ChartScale::Compute(Axis(kScaleUser, 0, 0, 1), -80, 80);
    // The fallback is the same range that default scaling gives for -80 to 80 in the table above.
    EXPECT_EQ(same.Min, -80);
    EXPECT_EQ(same.Max, 80);
    AxisRange many = ChartScale::Compute(Axis(kScaleUser, 0, 1, 32767), 0, 1);
    // The range 0 to 1 is usable, so the excess count is cut to the limit instead of the whole
    // user scale being dropped.
    EXPECT_EQ(many.Divisions, ChartScale::kMaxDrawnDivisions);
    AxisRange none = ChartScale::Compute(Axis(kScaleUser, 0, 1, 0), 0, 1);
    // A count of zero is raised to one, since the step is the range divided by the divisions.
    EXPECT_EQ(none.Divisions, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a NaN end can slip past ordinary range checks. Just
    // finiteness is asked for here, not a particular range.
    AxisRange bad = ChartScale::Compute(Axis(kScaleDefault), nan, 1);
    EXPECT_TRUE(std::isfinite(bad.Min) && std::isfinite(bad.Max));
}

TEST(ChartScaleTest, LabelsUseTheFormatAndStayApart) {
    // The step is 3.5 / 7 = 0.5, and seven divisions need eight labels, one for both ends and each
    // tick between.
    AxisRange r{-2, 1.5, 7};
    EXPECT_EQ(ChartScale::Labels(r, "0.000"),
              (std::vector<std::string>{"-2.000", "-1.500", "-1.000", "-0.500", "0.000", "0.500", "1.000", "1.500"}));
    // A whole-number picture over half steps would repeat itself: enough decimals are used.
    EXPECT_EQ(ChartScale::Labels(r, "#,##0"),
              (std::vector<std::string>{"-2.0", "-1.5", "-1.0", "-0.5", "0.0", "0.5", "1.0", "1.5"}));
    AxisRange big{0, 4000, 2};
    // The step of 2000 is whole, so the same picture needs no added decimals and keeps its digit
    // grouping.
    EXPECT_EQ(ChartScale::Labels(big, "#,##0"), (std::vector<std::string>{"0", "2,000", "4,000"}));
    AxisRange tiny{-0.3, 0.3, 3};  // -0.3 + 3 x 0.2 is not exactly 0.3, nor the middle 0
    EXPECT_EQ(ChartScale::Labels(tiny, ""), (std::vector<std::string>{"-0.3", "-0.1", "0.1", "0.3"}));
    AxisRange zero{-0.2, 0.2, 2};
    EXPECT_EQ(ChartScale::Labels(zero, "0.000")[1], "0.000");
}

TEST(ChartSettingsTest, DataSetsKeepTheirPointsAndIndexesAreChecked) {
    ChartSettings chart;
    EXPECT_EQ(chart.NumSets(), 1);
    chart.SetNumPoints(3);
    // XData, YData and PointMark count points from 1 and write to the current set, while
    // Points(set) gives a vector counted from 0. XData(3) is therefore Points(1)[2].
    chart.XData(3) = 7;
    chart.SetNumSets(2);
    chart.SetThisSet(2);
    // The second set was added after SetNumPoints(3), yet its points can be written without
    // setting the count again.
    chart.YData(1) = 4;
    chart.PointMark(2) = 1;
    EXPECT_EQ(chart.Points(1)[2].X, 7);
    EXPECT_EQ(chart.Points(2)[0].Y, 4);
    EXPECT_EQ(chart.Points(2)[1].Mark, 1);
    chart.SetNumSets(1);  // the current set follows
    EXPECT_EQ(chart.ThisSet(), 1);
    // Index 4 is one past the three points, and set 2 went when the count was lowered to 1.
    EXPECT_THROW(chart.XData(4), KvError);
    EXPECT_THROW(chart.SetThisSet(2), KvError);
    EXPECT_THROW(chart.SetNumSets(22), KvError);
    EXPECT_THROW(chart.Legend(22), KvError);
    // FontUse chooses the font that SetFontSize and SetFontStyle change, so it must be set before
    // them. The graph title keeps its 100.
    chart.FontUse = kFontAxisTitles;
    chart.SetFontSize(120);
    chart.SetFontStyle(2);
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Size, 120);
    EXPECT_EQ(chart.Fonts[kFontGraphTitle].Size, 100);
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Style, 2);
}

// Twelve points are 100 units: 10 points give 1000 / 12, stored as 83. Results are held between 50
// and 500, so 3 points (25) become 50 and 61 points (508) become 500.
TEST(PlotFormatTest, FontSizerScalesPointsIntoChartUnits) {
    struct Case {
        int16_t points;
        int16_t size;
    } cases[] = {{12, 100}, {10, 83}, {3, 50}, {0, 50}, {60, 500}, {61, 500}, {327, 500}};
    for (Case c : cases) EXPECT_EQ(PlotFormat::FontSizer(c.points), c.size) << c.points;
    // 327 x 100 still fits in an int16_t, 328 x 100 = 32800 does not, and from there the size is
    // refused rather than limited to 500.
    int16_t tooBig = 328;
    EXPECT_THROW(PlotFormat::FontSizer(tooBig), KvError);
}

TEST(PlotFormatTest, FontStylerStoresByTheSender) {
    struct Case {
        const char* flags;
        int16_t code;
    } cases[] = {{"FalseFalse", 0}, {"FalseTrue", 1}, {"TrueFalse", 2}, {"TrueTrue", 3}};
    for (Case c : cases) {
        PlotWindowState plot;
        // The 9 is a style no flag text gives, so a field that still holds it was not written.
        // Sender 1 writes the axis title style and sender 2 the graph title style.
        plot.OTitleFontStyle = plot.TitleFontStyle = 9;
        std::string flags = c.flags;
        int16_t axisTitles = 1, graphTitle = 2;
        PlotFormat::FontStyler(flags, axisTitles, plot);
        EXPECT_EQ(plot.OTitleFontStyle, c.code);
        EXPECT_EQ(plot.TitleFontStyle, 9);
        PlotFormat::FontStyler(flags, graphTitle, plot);
        EXPECT_EQ(plot.TitleFontStyle, c.code);
    }
    PlotWindowState plot;
    std::string odd = "truetrue";
    int16_t one = 1, three = 3;
    std::string ok = "TrueTrue";
    // The flags are matched in exact case, so "truetrue" does not give 3, and sender 3 stands for
    // neither title. Both styles stay 0.
    PlotFormat::FontStyler(odd, one, plot);
    PlotFormat::FontStyler(ok, three, plot);
    EXPECT_EQ(plot.OTitleFontStyle, 0);
    EXPECT_EQ(plot.TitleFontStyle, 0);
}

// A row gives one message even where the texts could be judged further. The range -1e308 to 1e308
// passes although Max - Min overflows a double, and 32767.4 passes because it rounds to the
// largest int16_t.
TEST(PlotFormatTest, ScaleCheckRefusesWhatCannotBeStored) {
    struct Case {
        const char *min, *max, *div;
        const char* message;  // "" passes
    } cases[] = {
        {"0.00", "0.00", "1", ""},  // equal values pass
        {"5", "4", "1", "Max Must be Greater then the Min"},
        {"0", "1", "0.5", "Number of Divisions Must be 1 or Larger"},
        {"0", "1", "abc", "The entry \"abc\" in # Divisions is not a number."},
        {"abc", "1", "1", "The entry \"abc\" in Min is not a number."},
        {"0", "12,5", "1", "The entry \"12,5\" in Max is not a number."},
        {"0", "", "1", "A number is required in Max."},
        {"-1e309", "1", "1", "The entry \"-1e309\" in Min is beyond the range of the value it is stored in "
                             "(-1.797693E+308 to 1.797693E+308)."},
        {"-1e308", "1e308", "1", ""},
        {"0", "1", "1.4", ""},
        {"0", "1", "32767", ""},
        {"0", "1", "32767.4", ""},
        {"0", "1", "32767.5", "Number of Divisions Must be less then 32768"},  // rounds to 32768
        {"0", "1", "32768", "Number of Divisions Must be less then 32768"},
    };
    for (const Case& c : cases) {
        PlotFormat::ScaleCheck r = PlotFormat::ValidateAxisScale(c.min, c.max, c.div);
        // An empty message begins with the terminating NUL, so the expected refusal follows from
        // the text itself.
        EXPECT_EQ(r.Refused, *c.message != 0) << c.min << " " << c.max << " " << c.div;
        EXPECT_EQ(r.Message, c.message);
    }
    EXPECT_EQ(PlotFormat::ValidateAxisScale("5", "4", "1").Title, "Error Max Value");
    // The result also names the box to return to, here the maximum that was below the minimum.
    EXPECT_EQ(PlotFormat::ValidateAxisScale("5", "4", "1").FocusOn, PlotFormat::ScaleCheck::Focus::Max);
    EXPECT_EQ(PlotFormat::ValidateAxisScale("0", "1", "0").Title, "Error Divisions");
}

TEST(PlotFormatTest, ApplySendsBothAxesAndTheUserRangesOfUserAxesOnly) {
    PlotWindowState plot;
    // Axis 2 sends the entries to the Y fields; the X divisions stay 0.
    plot.Axis = 2;
    PlotFormat::ApplyAxisScale(plot, "-1.25", "3.5", "2.5");
    EXPECT_EQ(plot.YAxisScaleMin, -1.25);
    EXPECT_EQ(plot.YAxisScaleMax, 3.5);
    EXPECT_EQ(plot.YAxisDivisions, 2);  // halves to even
    EXPECT_EQ(plot.XAxisDivisions, 0);

    plot.XAxisPosition = 2;
    plot.YAxisPosition = 1;
    plot.XAxisScale = kScaleUser;
    plot.XAxisScaleMin = -80;
    plot.XAxisScaleMax = 80;
    plot.XAxisDivisions = 4;
    plot.YAxisScale = kScaleDefault;
    plot.OTitleFontSize = 150;
    plot.OTitleFontStyle = 3;
    ChartSettings chart;
    // Grid and X title are given values first, so the checks below can tell an overwritten setting
    // from one left alone.
    chart.GridStyle = kGridBoth;
    chart.XAxis.Title = "X title";
    PlotFormat::SendAxisSettings(plot, chart, "New Y");
    EXPECT_EQ(chart.XAxis.Position, 2);
    EXPECT_EQ(chart.YAxis.Position, 1);
    EXPECT_EQ(chart.XAxis.ScaleMode, kScaleUser);
    EXPECT_EQ(chart.XAxis.Min, -80);
    EXPECT_EQ(chart.XAxis.Divisions, 4);
    // The plot still holds -1.25, 3.5 and 2 for Y from the call above, so zeros in the chart show
    // that they were held back.
    EXPECT_EQ(chart.YAxis.Divisions, 0);  // not user-defined: not sent
    EXPECT_EQ(chart.YAxis.Max, 0);
    // The new title goes to the axis selected by plot.Axis, still 2 here.
    EXPECT_EQ(chart.YAxis.Title, "New Y");
    EXPECT_EQ(chart.XAxis.Title, "X title");
    EXPECT_EQ(chart.GridStyle, kGridNone);  // from GridLines, which stays 0
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Size, 150);
    EXPECT_EQ(chart.Fonts[kFontAxisTitles].Style, 3);
}

}  // namespace
