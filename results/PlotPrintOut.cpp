/*
 * Lays out the plot page: ChartPlacement gives the chart's rectangle in twips, PrintTexts places
 * the text in inches. Both take a set count below 2 as the single-plot layout, so they must be
 * given the same count to match. Each text is measured at the current font size, then positioned,
 * then printed, as ending a line puts the position back to the left edge.
 */
#include "results/PlotPrintOut.h"

#include "app/modMCS.h"

namespace PlotPrintOut {

namespace {
int32_t Twips(double inches) { return modMCS::InchesToTwips(static_cast<float>(inches)); }

// The four lines of a heading: the pieces before its first three line feeds, then the rest
// with any further line feed made a blank.
std::array<std::string, 4> HeadingLines(const std::string& caption) {
    std::array<std::string, 4> lines;
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t lf = caption.find('\n', start);
        if (lf == std::string::npos) {
            // With fewer than three line feeds the remainder becomes this line, and moving start
            // to the end leaves the later lines empty.
            lines[static_cast<size_t>(i)] = caption.substr(start);
            start = caption.size();
            continue;
        }
        lines[static_cast<size_t>(i)] = caption.substr(start, lf - start);
        start = lf + 1;
    }
    // Four feeds, as in "a\nb\nc\nd\nmm", end up as "a", "b", "c" and "d mm", so the heading still
    // takes four print lines.
    std::string rest = caption.substr(std::min(start, caption.size()));
    for (char& c : rest)
        if (c == '\n' || c == '\r') c = ' ';
    lines[3] = rest;
    return lines;
}
}  // namespace

ChartPlace ChartPlacement(int setCount, float marginLeft, float marginTop) {
    ChartPlace c;
    const bool single = setCount < 2;
    c.Left = Twips(0.75) - Twips(marginLeft);
    c.Top = Twips(single ? 0.75 : 1.375) - Twips(marginTop);
    c.Width = Twips(single ? 4.75 : 9.5);
    c.Height = Twips(single ? 7.0 : 6.625);
    return c;
}

double CenterTextOffset(const PrintDocument& doc, const std::string& text, double width) {
    // Negative for a text wider than the band, which then sticks out equally on both sides.
    return (width - doc.TextWidth(text)) / 2;
}

void PrintTexts(PrintDocument& doc, const Page& page) {
    // Set before anything is measured, since TextWidth uses the document's current font size.
    doc.FontSize = kFontSize;
    const bool single = page.SetCount < 2;
    // Left edge of the 4-inch title band: 6.25 to 10.25 inches beside a single chart, 3.5 to 7.5
    // above cross plots.
    const double band = single ? 6.25 : 3.5;
    const std::string dataSet = page.DataSetOption == 0 ? "Average Data" : page.DataSetOption == 1 ? "Left Data" : "Right Data";
    doc.CurrentY = single ? 1.25 : 0.5;
    auto centred = [&](const std::string& line) {
        doc.CurrentX = band - page.MarginLeft + CenterTextOffset(doc, line, 4.0);
        doc.PrintLine(line);
    };
    centred(page.ModelFileName);
    centred(page.SolvedCaption);
    centred(page.Date);
    // Stores no text but still moves the position one line down.
    doc.PrintLine("");
    centred(dataSet);
    if (!single) return;
    centred("Table of Data");

    doc.CurrentY = 2.25;
    const auto left = HeadingLines(page.XHeading), right = HeadingLines(page.YHeading);
    for (size_t i = 0; i < 4; ++i) {
        // Two 2-inch bands side by side, from 6.25 and 8.25 inches. Print keeps the line open for
        // the right heading, and PrintLine closes it.
        doc.CurrentX = 6.25 - page.MarginLeft + CenterTextOffset(doc, left[i], 2.0);
        doc.Print(left[i]);
        doc.CurrentX = 8.25 - page.MarginLeft + CenterTextOffset(doc, right[i], 2.0);
        doc.PrintLine(right[i]);
    }
    for (const auto& row : page.Rows) {
        // Right-aligned, ending 7.625 inches from the paper's edge: a text 0.5 wide with a 0.25
        // margin starts at 6.875. The second column ends at 9.625.
        doc.CurrentX = 7.625 - page.MarginLeft - doc.TextWidth(row[0]);
        doc.Print(row[0]);
        doc.CurrentX = 9.625 - page.MarginLeft - doc.TextWidth(row[1]);
        doc.PrintLine(row[1]);
    }
}

}  // namespace PlotPrintOut
