#pragma once
// The drawing half of the plot window without the window: the points of every data set from
// the plot-data store, the value table of the current model, the axis titles and table
// headings, the legends and the start settings.
#include <array>
#include <string>
#include <vector>

#include "util/Table.h"
#include "results/ChartSettings.h"
#include "results/PlotWindowState.h"

namespace PlotDrawing {

// The number picture of the axis labels for a value of that magnitude: "0.000" below 1e-10
// (0 too) and from 0.001 to below 10, "0.0E+00" from 1e-10 to below 0.001 and above 100000,
// "#,##0" from 10 to 100000.
std::string FormatPlotData(double dblData);

// A table heading: the SDF name word-wrapped at labelWidthTwips / 100 characters, then the
// unit, with line feeds in front so that it has at least four lines.
std::string CenterLabels(const std::string& name, const std::string& unit, int labelWidthTwips);

// What one drawing produced besides the chart.
struct PlotResult {
    // The value table: X and Y texts of slot 1, the last case first.
    std::vector<std::array<std::string, 2>> Rows;
    std::string XName, XUnit, YName, YUnit;
};

// Sets the chart's data sets 1..plotSetCount from store slots 1..plotSetCount for the display
// rows xRow and yRow and value index dataSet (1 left, 2 average, 3 right); a first or last case
// with a zero value is drawn at Y 0 and marked. The axis label formats follow the magnitude of
// the inner cases. Also sets both axis titles and returns the value table. A store with fewer
// cases than its count draws the cases it has.
PlotResult PlotData(ChartSettings& chart, int xRow, int yRow, int dataSet, int plotSetCount);

// Width of each value-table column: half the table less 50 twips for fewer than 15 rows, less
// 175 (room for the scroll bar) from 15 rows on.
int ValueColumnWidth(int tableWidthTwips, int rows);

// Legends on: set 1 shows the model's file name and each cross plot its file name; off: every
// legend of sets 1..plotSetCount empty.
void LegendChecker(ChartSettings& chart, bool legendsOn, int plotSetCount, const std::string& modelFileName,
                   const FixedArray<std::string, 1, 22>& crossPlotNames);

// Start settings of a new window: both title font sizes 100, no graph title, legends 1..5 empty.
void StartValue(ChartSettings& chart, PlotWindowState& plot);

}  // namespace PlotDrawing
