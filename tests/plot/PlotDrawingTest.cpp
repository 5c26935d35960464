/*
 * Checks how stored results become a chart, its table and its legends. PlotData reads the global
 * PlotDataStore by data set, value, row and case, fills the points, titles and label formats of a
 * ChartSettings, and returns the table rows and names. The fixture fills the store with numbers
 * that tell where they came from and empties it afterwards. The remaining tests cover the text and
 * width helpers, which need no store.
 */
#include <gtest/gtest.h>

#include "app/modMCS.h"
#include "results/PlotDataStore.h"
#include "results/PlotDrawing.h"

namespace {

using PlotDrawing::CenterLabels;
using PlotDrawing::FormatPlotData;

// The sign plays no part. Sizes below 1e-10 count as zero; from there up to 0.001 the exponent
// form is used, then three decimals, then grouped whole numbers from 10 up to and including
// 100000.
TEST(PlotDrawingTest, LabelFormatFollowsTheMagnitude) {
    struct Case {
        double value;
        const char* pattern;
    } cases[] = {
        {0, "0.000"},          {5e-11, "0.000"},    {1e-10, "0.0E+00"}, {-0.0005, "0.0E+00"},
        {0.000999, "0.0E+00"}, {0.001, "0.000"},    {9.99, "0.000"},    {-10, "#,##0"},
        {100000, "#,##0"},     {100000.5, "0.0E+00"}, {-3e7, "0.0E+00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPlotData(c.value), c.pattern) << c.value;
}

TEST(PlotDrawingTest, HeadingsWrapTheNameAndSitAtTheBottomOfFourLines) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"Camber", "\n\nCamber\ndeg"},
        {"  Camber  ", "\n\nCamber\ndeg"},
        {"Wheel Bounce Travel", "\nWheel Bounce\nTravel\ndeg"},
        {"Thirteen char", "\n\nThirteen char\ndeg"},               // shorter than a line: never broken
        {"Fourteenchars!", "\n\nFourteenchars!\ndeg"},            // one word of a whole line
        {"Roll Centre Height Change", "Roll Centre\nHeight\nChange\ndeg"},  // four lines already
        {"Anti-Dive/Squat", "\n\nAnti-Dive/Squat\ndeg"},
    };
    // At width 1425 a line holds 14 characters. The unit takes the last of the four lines, and
    // empty lines go on top: "Camber" and "deg" fill two, so two line breaks come first.
    for (const Case& c : cases) EXPECT_EQ(CenterLabels(c.name, "deg", 1425), c.text) << c.name;
    // More lines than four stay as they are.
    std::string many = CenterLabels("Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Kk Ll Mm Nn Oo", "mm", 600);
    // More than three line breaks means more than four lines, so nothing is cut to fit and the
    // unit still ends the text.
    EXPECT_GT(std::count(many.begin(), many.end(), '\n'), 3);
    EXPECT_EQ(many.substr(many.size() - 3), "\nmm");
    // A label narrower than one character still gives a heading.
    EXPECT_EQ(CenterLabels("Toe", "deg", 50).substr(0, 2), "\n\n");
}

TEST(PlotDrawingTest, ColumnsNarrowForTheScrollBarFromFifteenRows) {
    EXPECT_EQ(PlotDrawing::ValueColumnWidth(3135, 14), 1518);  // 1567.5 - 50, halves to even
    // The fifteenth row takes 126 off the column. Below that the width is half the table less 50,
    // as in 3000 / 2 - 50 = 1450.
    EXPECT_EQ(PlotDrawing::ValueColumnWidth(3135, 15), 1392);
    EXPECT_EQ(PlotDrawing::ValueColumnWidth(3000, 0), 1450);
}

// A store of three data sets with values that show which slot, value index, row and case
// they came from.
class PlotDataTest : public ::testing::Test {
protected:
    // Set 1, value 3, row 7, case 4 gives 1000 + 300 + 7 + 0.4 = 1307.4, so a wrong index shows in
    // the number itself.
    static double V(int slot, int value, int row, int c) { return slot * 1000 + value * 100 + row + c / 10.0; }
    void Fill(int cases) {
        // Recreate sets the size of the store and has to come before the values. CaseCount is kept
        // apart from that size, which lets a test make the two disagree.
        PlotDataStore.Recreate(cases);
        PlotDataStore.CaseCount = static_cast<int16_t>(cases);
        for (int s = 1; s <= 3; ++s)
            for (int v = 1; v <= 3; ++v)
                for (int r = 1; r <= kPlotRows; ++r)
                    for (int c = 1; c <= cases; ++c) PlotDataStore.Values(s, v, r, c) = V(s, v, r, c);
        for (int r = 1; r <= kPlotRows; ++r) {
            PlotDataStore.SdfNames[r] = "Row " + std::to_string(r);
            PlotDataStore.SdfUnits[r] = "u" + std::to_string(r);
        }
    }
    void TearDown() override {
        // The store is global, so its cases are dropped for the tests that follow.
        PlotDataStore.Recreate(0);
        PlotDataStore.CaseCount = 0;
    }
    ChartSettings chart;
};

TEST_F(PlotDataTest, EverySetGetsItsSlotsValuesAndTheTableListsSlotOneBackwards) {
    Fill(4);
    // Row 7 goes to X and row 12 to Y, with value 3 from the first two data sets; the third is
    // filled but not drawn.
    PlotDrawing::PlotResult r = PlotDrawing::PlotData(chart, 7, 12, 3, 2);
    ASSERT_EQ(chart.NumSets(), 2);
    ASSERT_EQ(chart.NumPoints(), 4);
    for (int s = 1; s <= 2; ++s)
        for (int c = 1; c <= 4; ++c) {
            // Cases count from 1 and points from 0, so case 1 is point 0.
            const ChartPoint& p = chart.Points(s)[static_cast<size_t>(c - 1)];
            EXPECT_FLOAT_EQ(p.X, static_cast<float>(V(s, 3, 7, c)));
            EXPECT_FLOAT_EQ(p.Y, static_cast<float>(V(s, 3, 12, c)));
            EXPECT_EQ(p.Mark, 0);
        }
    ASSERT_EQ(r.Rows.size(), 4u);
    // The rows run from the last case to the first and hold set 1 alone, though two sets are
    // drawn.
    EXPECT_EQ(r.Rows[0][0], modMCS::FormatValue(V(1, 3, 7, 4)));  // last case first
    EXPECT_EQ(r.Rows[0][1], modMCS::FormatValue(V(1, 3, 12, 4)));
    EXPECT_EQ(r.Rows[3][0], modMCS::FormatValue(V(1, 3, 7, 1)));
    EXPECT_EQ(chart.XAxis.Title, "Row 7 u7");
    EXPECT_EQ(chart.YAxis.Title, "Row 12 u12");
    EXPECT_EQ(r.YName, "Row 12");
    EXPECT_EQ(r.XUnit, "u7");
    // Values of about a thousand: the inner cases chose the grouped whole-number picture.
    EXPECT_EQ(chart.XAxis.LabelFormat, "#,##0");
}

TEST_F(PlotDataTest, ZeroAtAnEndIsMarkedAndAZeroInsideIsNot) {
    Fill(3);
    PlotDataStore.Values(1, 2, 5, 1) = 0;    // Y zero at the first case
    PlotDataStore.Values(1, 2, 4, 3) = 0;    // X zero at the last case
    PlotDataStore.Values(1, 2, 5, 2) = 0;    // Y zero inside
    PlotDataStore.Values(1, 2, 4, 2) = 0.5;  // the inner case sets the label formats
    PlotDrawing::PlotData(chart, 4, 5, 2, 1);
    const auto& pts = chart.Points(1);
    EXPECT_EQ(pts[0].Mark, 1);
    // A marked point keeps its X when Y is the zero, whereas a zero X at the last case below also
    // clears Y.
    EXPECT_FLOAT_EQ(pts[0].X, static_cast<float>(V(1, 2, 4, 1)));
    EXPECT_FLOAT_EQ(pts[0].Y, 0);
    EXPECT_EQ(pts[1].Mark, 0);
    EXPECT_FLOAT_EQ(pts[1].Y, 0);
    EXPECT_EQ(pts[2].Mark, 1);
    EXPECT_FLOAT_EQ(pts[2].X, 0);
    EXPECT_FLOAT_EQ(pts[2].Y, 0);  // the Y value goes too
    // The end cases hold X and Y values around 1200, which would give "#,##0". Three decimals
    // therefore come from the inner case, with 0.5 for X and 0 for Y.
    EXPECT_EQ(chart.XAxis.LabelFormat, "0.000");
    EXPECT_EQ(chart.YAxis.LabelFormat, "0.000");
}

// One or two cases have no inner case to take a format from, so the text set before the call must
// survive.
TEST_F(PlotDataTest, FewCasesLeaveTheLabelFormatsAlone) {
    for (int cases : {1, 2}) {
        Fill(cases);
        chart.XAxis.LabelFormat = "kept";
        // Fill has just rewritten the store, so the zero is put in anew each time round. It is the
        // Y value of the first case.
        PlotDataStore.Values(1, 1, 2, 1) = 0;
        PlotDrawing::PlotData(chart, 1, 2, 1, 1);
        EXPECT_EQ(chart.XAxis.LabelFormat, "kept") << cases;
        EXPECT_EQ(chart.Points(1)[0].Mark, 1) << cases;  // first and last at once
    }
}

TEST_F(PlotDataTest, CountAboveTheStoredCasesDrawsWhatIsThere) {
    Fill(2);
    // The count now claims five cases while the store holds two; both the points and the table
    // follow the store.
    PlotDataStore.CaseCount = 5;
    PlotDrawing::PlotResult r = PlotDrawing::PlotData(chart, 1, 1, 2, 1);
    EXPECT_EQ(chart.NumPoints(), 2);
    EXPECT_EQ(r.Rows.size(), 2u);
}

TEST(PlotLegendTest, LegendsShowTheFileNamesOrNothing) {
    ChartSettings chart;
    FixedArray<std::string, 1, 22> names;
    names[2] = "rear.plt";
    names[3] = "soft.plt";
    names[4] = "not drawn.plt";
    // Set 1 takes the model's file name and later sets take names[s]. With three sets drawn, the
    // name in slot 4 is not used.
    PlotDrawing::LegendChecker(chart, true, 3, "front.kvm", names);
    EXPECT_EQ(chart.Legend(1), "front.kvm");
    EXPECT_EQ(chart.Legend(2), "rear.plt");
    EXPECT_EQ(chart.Legend(3), "soft.plt");
    EXPECT_EQ(chart.Legend(4), "");
    // With legends switched off, the texts from the call before must be cleared and not just left
    // unwritten.
    PlotDrawing::LegendChecker(chart, false, 3, "front.kvm", names);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(chart.Legend(s), "") << s;

    PlotWindowState plot;
    chart.GraphTitle = "Old";
    // Set 5 lies beyond the sets drawn above, so StartValue has to clear legends outside that
    // range as well.
    chart.Legend(5) = "x";
    PlotDrawing::StartValue(chart, plot);
    EXPECT_EQ(plot.OTitleFontSize, 100);
    EXPECT_EQ(plot.TitleFontSize, 100);
    EXPECT_EQ(chart.GraphTitle, "");
    EXPECT_EQ(chart.Legend(5), "");
}

}  // namespace
