#pragma once
// The plot print-out on one landscape page: where the chart goes, and the block of title
// lines beside it (one data set, with the value table) or above it (cross plots, no table).
// Horizontal positions are measured from the paper's left edge and turned into printer
// coordinates by taking off the left margin; vertical positions are printer coordinates.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "results/PrintDocument.h"

namespace PlotPrintOut {

inline constexpr double kFontSize = 11;

// The chart's rectangle in twips from the top left corner of the printable area.
struct ChartPlace {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
// One data set (setCount below 2): 4.75 x 7 inches at 0.75, 0.75 from the paper's edges;
// cross plots: 9.5 x 6.625 inches at 0.75, 1.375.
ChartPlace ChartPlacement(int setCount, float marginLeft, float marginTop);

struct Page {
    int SetCount = 1;
    int DataSetOption = 0;  // 0 average, 1 left, 2 right
    std::string ModelFileName, SolvedCaption, Date;
    std::string XHeading, YHeading;  // the table headings, four lines each
    std::vector<std::array<std::string, 2>> Rows;  // the value table as the window shows it
    float MarginLeft = 0, MarginTop = 0;
};

// Half of what is left of width after the text (inches), to centre it in a band.
double CenterTextOffset(const PrintDocument& doc, const std::string& text, double width);

// Prints the title lines and, for one data set, the table headings and rows, in 11 points.
void PrintTexts(PrintDocument& doc, const Page& page);

}  // namespace PlotPrintOut
