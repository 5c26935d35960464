#pragma once
// The axis convention as the project-information window edits it: six letter boxes around a
// car picture, two on each vehicle direction, into which the user types the model axes X, Y
// and Z; the presets of the three conventions; the name shown for a convention; and the rule
// that completes two placed letters to a right-handed set.
//
// Boxes 0..5 stand forward, downward, toward the left side, rearward, upward and toward the
// right side. A box holds any text; only "X", "Y" and "Z" (upper case) count as letters when
// the boxes are stored, while the boxes' own change rule compares in upper case.
#include <array>
#include <functional>
#include <string>

#include "app/ModelTables.h"

namespace AxisLetters {

inline constexpr int kBoxes = 6;
using Boxes = std::array<std::string, kBoxes>;

// "X" 1, "Y" 10, "Z" 100, any other text 0.
int LetterCode(const std::string& text);
// The vehicle direction (row of AxisMatrix: 1 lateral, 2 fore-aft, 3 vertical) of a box and the
// sign of the box along it.
int BoxVehicleAxis(int box);
int BoxSign(int box);

// "Ostrel", "Kinevra", "N/A" (row 1 all zero) or "Custom".
std::string CoordinateSystemName(const AxisMatrixType& m);
// The preset button (1 Kinevra, 2 Ostrel, 3 Vantiro/Haulvex) that shows a stored matrix: an
// unset matrix (row 1 all zero) shows under 1, any matrix the first two rules do not name under 3.
int PresetForMatrix(const AxisMatrixType& m);
// Sets every entry to 0 and writes the preset's entries.
void WritePreset(AxisMatrixType& m, int preset);
inline bool Unset(const AxisMatrixType& m) { return m(1, 1) == 0 && m(1, 2) == 0 && m(1, 3) == 0; }

// The first box in the search order of the picked box whose text is not empty; 0 when none is.
int FindFixed(const Boxes& boxes, int picked);
// The box that takes the third letter so that the letters of the picked and the fixed box and
// the third one form a right-handed set; 0 when the two boxes are the same, lie on one
// direction, hold equal letters or a text that is no letter.
int CoorindateToChange(const Boxes& boxes, int picked, int fixed);

// AxisMatrix from the boxes (only exact "X", "Y", "Z" count) and AxisLabels 1..3 from the
// three display letters.
void StoreAxisMatrix(const Boxes& boxes, const std::array<std::string, 3>& labels, AxisMatrixType& matrix,
                     std::array<std::string, 4>& axisLabels);

// The display letters of the custom mapping refused by their box when the model file could not
// carry one (a double quote); "" when all three are fine.
std::string LabelRefusal(const std::array<std::string, 3>& labels);

// The six boxes with the rules that run when a box's text changes: a letter moves its axis
// line to that box and is removed from every other box. Setting a box to the text it already
// holds runs nothing, as with a text box.
class LetterBoxModel {
public:
    const Boxes& Texts() const { return boxes_; }
    const std::string& Text(int box) const { return boxes_.at(static_cast<size_t>(box)); }
    // The box at which the line of model axis 0 (X), 1 (Y) or 2 (Z) ends; -1 while it has none.
    int LineBox(int axis) const { return lines_.at(static_cast<size_t>(axis)); }

    void SetText(int box, const std::string& text);
    // A key released in a box: for X, Y and Z (key codes 88..90) the box gets the upper-case
    // letter and the third letter is placed; other keys change nothing here.
    void KeyUp(int box, int keyCode);
    void CompleteLetters(int picked);
    // Writes each non-zero entry's letter into the box of its row and sign.
    void ShowAxisLetters(const AxisMatrixType& m);

private:
    Boxes boxes_;
    std::array<int, 3> lines_{-1, -1, -1};
};

}  // namespace AxisLetters
