/*
 * Fills the chart from the plot-data store and prepares the texts around it. PlotData copies the
 * points of each set, sets the axis titles and hands back the value table with the names and units
 * that CenterLabels can wrap into headings. The chart is addressed through a current set, so a set
 * is selected before its points are written. StartValue and LegendChecker touch titles and
 * legends, not points.
 */
#include "results/PlotDrawing.h"

#include <algorithm>
#include <cmath>

#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "results/PlotDataStore.h"

namespace PlotDrawing {

// The sign is dropped first, so -250 gets "#,##0" just as 250 does.
std::string FormatPlotData(double dblData) {
    const double a = std::fabs(dblData);
    if (a < 1e-10) return "0.000";
    if (a < 0.001) return "0.0E+00";
    if (a < 10) return "0.000";
    if (a <= 100000) return "#,##0";
    return "0.0E+00";
}

std::string CenterLabels(const std::string& name, const std::string& unit, int labelWidthTwips) {
    // At least one character, so that the division below cannot be by zero on a very narrow label.
    const int W = std::max(1, labelWidthTwips / 100);
    std::string s = modMCS::TrimBlanks(name);
    // Measured once on the whole name and not updated as words are cut off, so a name shorter than
    // the line leaves the loop on the first pass.
    const double r = static_cast<double>(s.size()) / W;
    std::string result;
    // Characters already on the current line, blanks included; back to 0 after each line break.
    size_t used = 0;
    for (;;) {
        const size_t blank = s.find(' ');
        if (r < 1) {
            result = "\n" + s;
            break;
        }
        if (blank == std::string::npos) {
            result += s.size() + used < static_cast<size_t>(W) ? s : "\n" + s;
            break;
        }
        const size_t p = blank + 1;  // 1-based position of the blank
        const std::string word = s.substr(0, blank);
        s.erase(0, p);
        // The line is broken once it is about half full. With W = 10, "Left Toe Angle" gives
        // "Left" (5 is not below 5, break), "Toe " (4 is below 5, stay), then "Angle" on the same
        // line as 5 + 4 is below 10.
        if (p + used < static_cast<size_t>(W / 2) || p >= static_cast<size_t>(W)) {
            result += word + " ";
            used += p;
        } else {
            result += word + "\n";
            used = 0;
        }
    }
    result += "\n" + unit;
    // Three line feeds make the four lines the print-out splits a heading into. "Left\nToe
    // Angle\nmm" has two, so one goes in front; a longer heading is left as it is.
    const auto feeds = std::count(result.begin(), result.end(), '\n');
    if (feeds < 3) result.insert(0, static_cast<size_t>(3 - feeds), '\n');
    return result;
}

PlotResult PlotData(ChartSettings& chart, int xRow, int yRow, int dataSet, int plotSetCount) {
    const int cases = std::min<int>(PlotDataStore.CaseCount, PlotDataStore.Cases());
    chart.SetNumSets(plotSetCount);
    for (int s = 1; s <= plotSetCount; ++s) {
        chart.SetThisSet(s);
        // The signed case count could be negative; the chart then gets 0 points and the loop does
        // not run.
        chart.SetNumPoints(std::max(cases, 0));
        for (int c = 1; c <= cases; ++c) {
            const double x = PlotDataStore.Values(s, dataSet, xRow, c);
            const double y = PlotDataStore.Values(s, dataSet, yRow, c);
            const bool end = c == 1 || c == cases;
            chart.XData(c) = static_cast<float>(x);
            // A zero in either coordinate is enough, and X is kept: a first case of (0, 30) is
            // drawn at (0, 0), a last case of (2.5, 0) at (2.5, 0), both marked.
            if (end && (x == 0 || y == 0)) {
                chart.YData(c) = 0;
                chart.PointMark(c) = 1;
            } else {
                chart.YData(c) = static_cast<float>(y);
                chart.PointMark(c) = 0;
            }
            // Each inner case overwrites the formats, so the last one of the last set decides:
            // case 4 when there are 5. With fewer than three cases there is no inner case and the
            // formats stay as they were.
            if (!end) {
                chart.XAxis.LabelFormat = FormatPlotData(x);
                chart.YAxis.LabelFormat = FormatPlotData(y);
            }
        }
    }

    PlotResult out;
    // Read from slot 1 whatever the number of sets, since the table belongs to the current model.
    for (int c = cases; c >= 1; --c)
        out.Rows.push_back({modMCS::FormatValue(PlotDataStore.Values(1, dataSet, xRow, c)),
                            modMCS::FormatValue(PlotDataStore.Values(1, dataSet, yRow, c))});
    out.XName = PlotDataStore.SdfNames[xRow];
    out.XUnit = PlotDataStore.SdfUnits[xRow];
    out.YName = PlotDataStore.SdfNames[yRow];
    out.YUnit = PlotDataStore.SdfUnits[yRow];
    chart.YAxis.Title = out.YName + " " + out.YUnit;
    chart.XAxis.Title = out.XName + " " + out.XUnit;
    return out;
}

int ValueColumnWidth(int tableWidthTwips, int rows) {
    const double w = tableWidthTwips / 2.0 - (rows < 15 ? 50 : 175);
    // In the default rounding mode a half goes to the even number: 2001 twips and 10 rows give
    // 950.5, stored as 950.
    return static_cast<int>(std::nearbyint(w));
}

void LegendChecker(ChartSettings& chart, bool legendsOn, int plotSetCount, const std::string& modelFileName,
                   const FixedArray<std::string, 1, 22>& crossPlotNames) {
    const int sets = std::min(plotSetCount, kChartMaxSets);
    if (legendsOn) {
        chart.Legend(1) = modelFileName;
        for (int s = 2; s <= sets; ++s) chart.Legend(s) = crossPlotNames[s];
    } else {
        // Cleared separately so that legend 1 is emptied even when the set count is 0.
        chart.Legend(1) = "";
        for (int s = 1; s <= sets; ++s) chart.Legend(s) = "";
    }
}

void StartValue(ChartSettings& chart, PlotWindowState& plot) {
    // The sizes are just stored here; the axis title size reaches the chart through
    // SendAxisSettings.
    plot.OTitleFontSize = 100;
    plot.TitleFontSize = 100;
    chart.GraphTitle = "";
    for (int s = 1; s <= 5; ++s) chart.Legend(s) = "";
}

}  // namespace PlotDrawing
