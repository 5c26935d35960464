/*
 * Applies the rules of the plot settings dialogs and passes the stored state on to the chart.
 * Scale entries go from text through ValidateAxisScale into PlotWindowState by ApplyAxisScale, and
 * SendAxisSettings later copies the state to the chart. FontSizer and FontStyler turn dialog
 * choices into chart units and codes. Changing the state alone does not alter the chart until it
 * is sent.
 */
#include "results/PlotWindowState.h"

#include <cmath>

#include "util/BoxEntry.h"
#include "util/KvError.h"
#include "util/NumberFormat.h"

namespace PlotFormat {

int16_t FontSizer(int16_t& TTFontSize) {
    const int product = TTFontSize * 100;
    // Tested before the limits below, so 328 points (32800) raises the error instead of being cut
    // to 500.
    if (product < -32768 || product > 32767) throw Overflow();
    // 12 points give 100 and 10 give 83 (the fraction is dropped); 4 would give 33 and is raised
    // to 50, 72 would give 600 and is cut to 500.
    int size = product / 12;
    if (size > 500) size = 500;
    if (size < 50) size = 50;
    return static_cast<int16_t>(size);
}

// The code counts 2 for bold plus 1 for italic. An unknown text returns before either style is
// touched.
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
    // Fills the refusal and returns it. The numbers are set at the very end, so a refused check
    // carries zeros in them.
    auto refuse = [&](const std::string& message, const char* title, ScaleCheck::Focus focus) {
        c.Refused = true;
        c.Message = message;
        c.Title = title;
        c.FocusOn = focus;
        return c;
    };
    // The boxes are read in the order Max, Min, divisions and the first failure ends the check, so
    // three empty boxes give the message for Max.
    const BoxNumber max = ReadBoxNumber(maxText, "Max", BoxField::Double, EmptyBox::Required);
    if (!max.ok) return refuse(max.message, "Error Max Value", ScaleCheck::Focus::Max);
    const BoxNumber min = ReadBoxNumber(minText, "Min", BoxField::Double, EmptyBox::Required);
    if (!min.ok) return refuse(min.message, "Error Min Value", ScaleCheck::Focus::Min);
    // Equal limits pass.
    if (min.value > max.value) return refuse("Max Must be Greater then the Min", "Error Max Value", ScaleCheck::Focus::Max);
    const BoxNumber div = ReadBoxNumber(divText, "# Divisions", BoxField::Double, EmptyBox::Required);
    if (!div.ok) return refuse(div.message, "Error Divisions", ScaleCheck::Focus::Divisions);
    const double d = div.value;
    // Compared before rounding, so 0.6 is refused although it would round to 1.
    if (d < 1) return refuse("Number of Divisions Must be 1 or Larger", "Error Divisions", ScaleCheck::Focus::Divisions);
    // The rounded value is what is stored, so that is what must fit: 32767.5 rounds to 32768.
    if (d >= 32768 || std::nearbyint(d) >= 32768)
        return refuse("Number of Divisions Must be less then 32768", "Error Divisions", ScaleCheck::Focus::Divisions);
    c.Max = max.value;
    c.Min = min.value;
    c.Divisions = d;
    return c;
}

void ApplyAxisScale(PlotWindowState& plot, const std::string& minText, const std::string& maxText,
                    const std::string& divText) {
    // Checked again here so that the three values are stored together or not at all.
    const ScaleCheck c = ValidateAxisScale(minText, maxText, divText);
    if (c.Refused) return;
    const double max = c.Max;
    const double min = c.Min;
    // The check has turned away 32767.5 and more, so the rounded value fits 16 bits: 32767.4 is
    // stored as 32767.
    const int16_t div = CInt(c.Divisions);
    // Any axis other than 1 goes to Y here, whereas SendAxisSettings sets a title just for 1 or 2.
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
    // Chosen before size and style, because those calls do not say which font they mean.
    chart.FontUse = kFontAxisTitles;
    chart.SetFontSize(plot.OTitleFontSize);
    chart.SetFontStyle(plot.OTitleFontStyle);
    chart.GridStyle = plot.GridLines;
    if (plot.Axis == 1) chart.XAxis.Title = axisTitle;
    else if (plot.Axis == 2) chart.YAxis.Title = axisTitle;
    // Each axis is tested by its own mode, not by which one is being edited. In the other modes
    // the stored range is not sent, and the chart's limits are left alone.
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
