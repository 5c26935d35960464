#pragma once
// The rows of the SDF output table: one line per SDF of one load case with its left, right and
// average values, comment and unit text.
#include <array>
#include <string>
#include <vector>

namespace SdfTable {

inline constexpr int kColumns = 6;
// Column heads: 0 SDF name, 1 left, 2 right, 3 average, 4 comment, 5 units.
inline constexpr std::array<const char*, kColumns> kHeaders = {"SDF", "Left", "Right", "Average", "Comment", "Units"};
// Column widths in twips.
inline constexpr std::array<int, kColumns> kWidths = {3000, 1500, 1500, 1500, 1000, 1500};

struct Row {
    std::array<std::string, kColumns> cells;
    bool noComment = false;  // the comment cell is empty and shown in the button-face colour
};

// The line of SDF number sdf (1..93) in load case c: values through modMCS::FormatValue.
Row MakeRow(int loadCase, int sdf);
// The SDFs of the display rows selected for the group, in display order. Nothing when the
// result tables do not hold the case for the open model.
std::vector<Row> Rows(int loadCase, int group);
// SDFs 1..85 in number order, whatever the selection (the hidden position buttons).
std::vector<Row> RowsByNumber(int loadCase);

// Captions of the three position buttons from the left values of load case 1: SDF 1 non-zero
// "Rebound", "Design", "Jounce"; else SDF 2 "Roll +", "0", "Roll -"; else SDF 3 "Steer +",
// "Center", "Steer -"; else the designed captions.
std::array<std::string, 3> PositionCaptions(const std::array<std::string, 3>& designed);
// Load case of position button 0 (first), 1 (middle: count / 2 rounded half to even) or 2 (last),
// over all load cases.
int PositionCase(int index);

}  // namespace SdfTable
