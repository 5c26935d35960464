#pragma once
// The plot window's chart as its users set it: titles, fonts by use, the grid, the axes with
// their positions and scale modes, the data sets with their points and point marks, legends,
// the number formats of the axis labels and the print placement. The windows layer draws it
// (results/gui/ChartControl.h); everything here is plain state and the rules that turn it into
// axis ranges and label texts, so it is tested without a display.
#include <cstdint>
#include <string>
#include <vector>

#include "util/Table.h"

inline constexpr int kChartMaxSets = 21;

// Font uses: 0 graph title, 1 axis titles, 4 axis labels and legend (2 and 3 are kept but
// not drawn).
inline constexpr int kFontGraphTitle = 0;
inline constexpr int kFontAxisTitles = 1;
inline constexpr int kFontLabels = 4;

// Drawing actions.
inline constexpr int kDrawChart = 2;
inline constexpr int kDrawBitmap = 3;
inline constexpr int kDrawPrint = 5;
inline constexpr int kDrawWrite = 6;

// Grid styles: which axes draw grid lines.
inline constexpr int kGridNone = 0;
inline constexpr int kGridYAxis = 1;
inline constexpr int kGridXAxis = 2;
inline constexpr int kGridBoth = 3;

// Axis scale modes.
inline constexpr int kScaleZeroOrigin = 0;
inline constexpr int kScaleDefault = 1;
inline constexpr int kScaleUser = 2;

struct ChartPoint {
    float X = 0;
    float Y = 0;
    int16_t Mark = 0;  // 1: a marked point (a first or last case with a zero value)
};

struct ChartAxis {
    std::string Title;
    int16_t Position = 0;  // 0 default, 1 top or left, 2 bottom or right
    int16_t ScaleMode = kScaleDefault;
    double Max = 0;
    double Min = 0;
    int16_t Divisions = 0;
    std::string LabelFormat;  // a number picture ("0.000", "#,##0", ...); "" for the general form
};

struct ChartFont {
    std::string Name;  // "" uses the chart font
    int16_t Size = 100;  // 100 is the normal size, 12 points
    int16_t Style = 0;   // 0 normal, 1 italic, 2 bold, 3 bold italic
};

class ChartSettings {
public:
    ChartSettings();

    std::string GraphTitle;
    ChartAxis XAxis;
    ChartAxis YAxis;
    std::string FontName = "Arial";  // the chart font
    int16_t GridStyle = kGridNone;
    std::string PictureFileName;
    // Where a print goes: 1 device (unused here), 2 left, 3 top, 4 width, 5 height, 6..9 the
    // printer's scale left, top, width and height (twips).
    FixedArray<int32_t, 1, 9> PrintPlacement;

    // Fonts by use 0..4; FontUse chooses the use that FontSize and FontStyle address.
    FixedArray<ChartFont, 0, 4> Fonts;
    int16_t FontUse = kFontGraphTitle;
    int16_t FontSize() const { return Fonts[FontUse].Size; }
    void SetFontSize(int16_t v) { Fonts[FontUse].Size = v; }
    int16_t FontStyle() const { return Fonts[FontUse].Style; }
    void SetFontStyle(int16_t v) { Fonts[FontUse].Style = v; }
    // Font name of a use (0..4).
    std::string& FontNameOf(int use) { return Fonts[use].Name; }

    // Data sets 1..NumSets, each of NumPoints points. Changing either keeps the points that
    // stay and zeroes the new ones. ThisSet addresses the set whose points XData, YData and
    // PointMark read and write; every index is checked.
    int NumSets() const { return static_cast<int>(sets_.size()); }
    void SetNumSets(int n);
    int NumPoints() const { return points_; }
    void SetNumPoints(int n);
    int ThisSet() const { return thisSet_; }
    void SetThisSet(int s);
    float& XData(int point) { return at(point).X; }
    float& YData(int point) { return at(point).Y; }
    int16_t& PointMark(int point) { return at(point).Mark; }
    const std::vector<ChartPoint>& Points(int set) const;

    // Legend text and set number of sets 1..21 (kept also for sets beyond NumSets); a set
    // with an empty legend text shows no legend entry.
    std::string& Legend(int set) { return legends_[set]; }
    const std::string& Legend(int set) const { return legends_[set]; }
    int16_t& SetNumber(int set) { return setNumbers_[set]; }

private:
    ChartPoint& at(int point);
    std::vector<std::vector<ChartPoint>> sets_;
    int points_ = 0;
    int thisSet_ = 1;
    FixedArray<std::string, 1, kChartMaxSets> legends_;
    FixedArray<int16_t, 1, kChartMaxSets> setNumbers_;
};

// The range and divisions an axis is drawn with.
struct AxisRange {
    double Min = 0;
    double Max = 1;
    int Divisions = 1;
    double Step() const { return (Max - Min) / Divisions; }
};

namespace ChartScale {

// At most this many divisions are drawn, whatever a user-defined scale asks for.
inline constexpr int kMaxDrawnDivisions = 100;

// The axis range for data from dataMin to dataMax:
// - default scale: round steps of 1, 2 or 5 times a power of ten, about five to ten
//   divisions, covering the data;
// - zero origin: the same over the data and 0;
// - user-defined: Min to Max in Divisions equal steps (at least 1, at most
//   kMaxDrawnDivisions); a user range that is empty or reversed falls back to the default.
// Data of a single value get a range around it; no data (or values that are not numbers) a
// range of -1 to 1.
AxisRange Compute(const ChartAxis& axis, double dataMin, double dataMax);

// The label texts of the divisions Min, Min + Step, ..., Max in the axis's label format (the
// general form when it is empty). When the format would give two neighbours the same text,
// enough decimals are used to tell them apart.
std::vector<std::string> Labels(const AxisRange& range, const std::string& format);

}  // namespace ChartScale
