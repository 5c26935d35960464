#include "results/PlotWindowState.h"

#include <cmath>

#include "util/KvError.h"
#include "util/NumberFormat.h"

namespace PlotFormat {

int16_t FontSizer(int16_t& TTFontSize) {
    const int product = TTFontSize * 100;
    if (product < -32768 || product > 32767) throw Overflow();
    int size = product / 12;
    if (size > 500) size = 500;
    if (size < 50) size = 50;
    return static_cast<int16_t>(size);
}

void FontStyler(std::string& StyleSettings, int16_t& Sender, PlotWindowState& plot) {
    int16_t code;
    if (StyleSettings == "FalseFalse") code = 0;
    else if (StyleSettings == "FalseTrue") code = 1;
    else if (StyleSettings == "TrueFalse") code = 2;
    else if (StyleSettings == "TrueTrue") code = 3;
    else return;
    if (Sender == 1) plot.OTitleFontStyle = code;
    else if (Sender == 2) plot.TitleFontStyle = code;
}

ScaleCheck ValidateAxisScale(const std::string& minText, const std::string& maxText, const std::string& divText) {
    ScaleCheck c;
    if (Val(minText) > Val(maxText)) {
        c = {true, "Max Must be Greater then the Min", "Error Max Value", ScaleCheck::Focus::Max};
        return c;
    }
    const double d = Val(divText);
    if (d < 1) {
        c = {true, "Number of Divisions Must be 1 or Larger", "Error Divisions", ScaleCheck::Focus::Divisions};
        return c;
    }
    // The rounded value is what is stored, so that is what must fit: 32767.5 rounds to 32768.
    if (d >= 32768 || std::nearbyint(d) >= 32768) {
        c = {true, "Number of Divisions Must be less then 32768", "Error Divisions", ScaleCheck::Focus::Divisions};
        return c;
    }
    return c;
}

void ApplyAxisScale(PlotWindowState& plot, const std::string& minText, const std::string& maxText,
                    const std::string& divText) {
    const double max = Val(maxText);
    const double min = Val(minText);
    const int16_t div = CInt(Val(divText));
    if (plot.Axis == 1) {
        plot.XAxisScaleMax = max;
        plot.XAxisScaleMin = min;
        plot.XAxisDivisions = div;
    } else {
        plot.YAxisScaleMax = max;
        plot.YAxisScaleMin = min;
        plot.YAxisDivisions = div;
    }
}

void SendAxisSettings(const PlotWindowState& plot, ChartSettings& chart, const std::string& axisTitle) {
    chart.XAxis.Position = plot.XAxisPosition;
    chart.YAxis.Position = plot.YAxisPosition;
    chart.XAxis.ScaleMode = plot.XAxisScale;
    chart.YAxis.ScaleMode = plot.YAxisScale;
    chart.FontUse = kFontAxisTitles;
    chart.SetFontSize(plot.OTitleFontSize);
    chart.SetFontStyle(plot.OTitleFontStyle);
    chart.GridStyle = plot.GridLines;
    if (plot.Axis == 1) chart.XAxis.Title = axisTitle;
    else if (plot.Axis == 2) chart.YAxis.Title = axisTitle;
    if (plot.XAxisScale == kScaleUser) {
        chart.XAxis.Max = plot.XAxisScaleMax;
        chart.XAxis.Min = plot.XAxisScaleMin;
        chart.XAxis.Divisions = plot.XAxisDivisions;
    }
    if (plot.YAxisScale == kScaleUser) {
        chart.YAxis.Max = plot.YAxisScaleMax;
        chart.YAxis.Min = plot.YAxisScaleMin;
        chart.YAxis.Divisions = plot.YAxisDivisions;
    }
}

}  // namespace PlotFormat
