#pragma once
// The plot window's public settings, which the axis and graph settings dialogs read and write,
// and the rules those dialogs apply: the font helpers, the check of a user-defined scale, and
// sending the stored state to the chart.
#include <cstdint>
#include <string>

#include "results/ChartSettings.h"

struct PlotWindowState {
    int16_t Axis = 0;           // the axis the axis dialog edits: 1 X, 2 Y
    int16_t XAxisPosition = 0;  // 0 default, 1 top, 2 bottom
    int16_t YAxisPosition = 0;  // 0 default, 1 left, 2 right
    int16_t XAxisScale = 0;     // 0 zero origin, 1 default, 2 user-defined
    int16_t YAxisScale = 0;
    double XAxisScaleMin = 0;
    double YAxisScaleMin = 0;
    double XAxisScaleMax = 0;
    double YAxisScaleMax = 0;
    int16_t XAxisDivisions = 0;
    int16_t YAxisDivisions = 0;
    int16_t OTitleFontSize = 0;  // axis titles, chart font units (100 = 12 points)
    int16_t OTitleFontStyle = 0;
    int16_t TitleFontSize = 0;  // graph title
    int16_t TitleFontStyle = 0;
    int16_t GridLines = 0;  // grid style the axis dialog sends; nothing changes it
};

namespace PlotFormat {

// A point size in chart font units: Int(size x 100 / 12), the product a 16-bit integer (sizes
// above 327 points raise KvError "Overflow"), then kept within 50..500.
int16_t FontSizer(int16_t& TTFontSize);

// "FalseFalse" 0, "FalseTrue" 1, "TrueFalse" 2, "TrueTrue" 3 (bold flag, then italic flag),
// stored in OTitleFontStyle for Sender 1 and TitleFontStyle for Sender 2; anything else
// changes nothing.
void FontStyler(std::string& StyleSettings, int16_t& Sender, PlotWindowState& plot);

// The check of the axis dialog's scale boxes, the message a refusal shows, and the numbers.
struct ScaleCheck {
    bool Refused = false;
    std::string Message, Title;
    enum class Focus { None, Max, Min, Divisions } FocusOn = Focus::None;
    double Max = 0, Min = 0, Divisions = 0;
};
// Each box must hold a number by the shared entry reading (no decimal comma, within a Double,
// not empty), refused by its caption ("Max", "Min", "# Divisions"); then Min above Max is
// refused, and so is a number of divisions below 1, or one that does not fit the 16-bit
// divisions once rounded to a whole number (32767.5 and more).
ScaleCheck ValidateAxisScale(const std::string& minText, const std::string& maxText, const std::string& divText);

// Stores the three boxes in the state of the edited axis (X for Axis 1, else Y): maximum and
// minimum as read, the divisions rounded to a whole number. The boxes must have passed the
// check; one that did not changes nothing.
void ApplyAxisScale(PlotWindowState& plot, const std::string& minText, const std::string& maxText,
                    const std::string& divText);

// Sends the axis dialog's state to the chart: both axes' positions and scale modes, the axis
// title font, the grid style, the edited axis's title, and the user-defined range of every
// axis whose mode is user-defined.
void SendAxisSettings(const PlotWindowState& plot, ChartSettings& chart, const std::string& axisTitle);

}  // namespace PlotFormat
