/*
 * Checks where a printed plot page puts its chart and its texts. SinglePage supplies the input
 * page, PrintTexts lays it out into a PrintDocument, and Find fetches a printed line by its text
 * so that its position can be compared with hand-computed inches. Expected x values add the left
 * margin back, because texts are stored relative to the printable area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "results/PlotPrintOut.h"

namespace {

PlotPrintOut::Page SinglePage() {
    PlotPrintOut::Page page;
    page.SetCount = 1;
    page.DataSetOption = 1;
    page.ModelFileName = "Front Double Wishbone.kvm";
    page.SolvedCaption = "Solved in Ride";
    page.Date = "06/10/2024";
    // The leading newlines push the words down to lower heading lines: Travel lands at index 2,
    // and the Y heading below splits into five lines, so its last two print as "deg extra".
    page.XHeading = "\nWheel Bounce\nTravel\nmm";
    page.YHeading = "\n\nCamber\ndeg\nextra";
    page.Rows = {{"90.000", "-3.512"}, {"0.000", "-0.53393"}};
    page.MarginLeft = 0.25f;
    page.MarginTop = 0.2f;
    return page;
}

// Takes the first exact match on the first page, or null; the document must already hold a page
// and must outlive the returned pointer.
const PrintedText* Find(const PrintDocument& doc, const std::string& text) {
    for (const PrintedText& t : doc.Pages().front().texts)
        if (t.text == text) return &t;
    return nullptr;
}

TEST(PlotPrintOutTest, ChartPlaceFollowsTheLayoutAndTheMargins) {
    const auto single = PlotPrintOut::ChartPlacement(1, 0.25f, 0.2f);
    // Positions are in twips, 1440 to the inch, so margins of 0.25 and 0.2 inch shift the chart by
    // 360 and 288.
    EXPECT_EQ(single.Left, 1080 - 360);
    EXPECT_EQ(single.Top, 1080 - 288);
    EXPECT_EQ(single.Width, 6840);
    EXPECT_EQ(single.Height, 10080);
    const auto cross = PlotPrintOut::ChartPlacement(2, 0, 0);
    EXPECT_EQ(cross.Top, 1980);
    EXPECT_EQ(cross.Width, 13680);
    EXPECT_EQ(cross.Height, 9540);
}

TEST(PlotPrintOutTest, OneDataSetPrintsTitlesHeadingsAndTheTable) {
    PrintMetrics metrics;
    PrintDocument doc(metrics);
    const PlotPrintOut::Page page = SinglePage();
    PlotPrintOut::PrintTexts(doc, page);
    const double line = metrics.TextHeight(PlotPrintOut::kFontSize);

    // Titles centred on 8.25 inches from the paper's edge, from 1.25 down the printable area.
    const char* titles[] = {"Front Double Wishbone.kvm", "Solved in Ride", "06/10/2024", "Left Data", "Table of Data"};
    // Row 3 is skipped because it is a blank line, which takes up height but yields no text entry.
    const double rows[] = {0, 1, 2, 4, 5};
    for (int i = 0; i < 5; ++i) {
        const PrintedText* t = Find(doc, titles[i]);
        ASSERT_NE(t, nullptr) << titles[i];
        EXPECT_NEAR(t->x + page.MarginLeft + doc.TextWidth(titles[i]) / 2, 8.25, 1e-9) << titles[i];
        EXPECT_NEAR(t->y, 1.25 + rows[i] * line, 1e-9) << titles[i];
        EXPECT_EQ(t->fontSize, 11);
    }
    // Headings of four lines from 2.25; a fifth line joins the fourth.
    const PrintedText* travel = Find(doc, "Travel");
    ASSERT_NE(travel, nullptr);
    EXPECT_NEAR(travel->y, 2.25 + 2 * line, 1e-9);
    EXPECT_NEAR(travel->x + page.MarginLeft + doc.TextWidth("Travel") / 2, 7.25, 1e-9);
    const PrintedText* unit = Find(doc, "deg extra");
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->x + page.MarginLeft + doc.TextWidth("deg extra") / 2, 9.25, 1e-9);
    // Table values end at 7.625 and 9.625 inches.
    const PrintedText* x = Find(doc, "0.000");
    const PrintedText* y = Find(doc, "-0.53393");
    ASSERT_TRUE(x && y);
    EXPECT_NEAR(x->x + page.MarginLeft + doc.TextWidth("0.000"), 7.625, 1e-9);
    EXPECT_NEAR(y->x + page.MarginLeft + doc.TextWidth("-0.53393"), 9.625, 1e-9);
    EXPECT_NEAR(x->y, y->y, 1e-12);
    // The four heading lines take offsets 0 to 3, so the first table row sits at 4 and this second
    // one at 5.
    EXPECT_NEAR(x->y, 2.25 + 5 * line, 1e-9);
}

TEST(PlotPrintOutTest, CrossPlotsPrintFiveTitlesAndNoTable) {
    PrintMetrics metrics;
    PrintDocument doc(metrics);
    PlotPrintOut::Page page = SinglePage();
    page.SetCount = 3;
    page.DataSetOption = 2;
    PlotPrintOut::PrintTexts(doc, page);
    EXPECT_EQ(doc.Pages().front().texts.size(), 4u);  // the empty line prints nothing
    const PrintedText* t = Find(doc, "Right Data");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->x + page.MarginLeft + doc.TextWidth("Right Data") / 2, 5.5, 1e-9);
    EXPECT_NEAR(Find(doc, "Front Double Wishbone.kvm")->y, 0.5, 1e-12);
    EXPECT_EQ(Find(doc, "Table of Data"), nullptr);
    EXPECT_EQ(Find(doc, "-3.512"), nullptr);
    page.DataSetOption = 0;
    // A fresh document keeps the texts of the first call out of this search.
    PrintDocument avg(metrics);
    PlotPrintOut::PrintTexts(avg, page);
    EXPECT_NE(Find(avg, "Average Data"), nullptr);
}

}  // namespace
