/*
 * Converts between letters in six boxes and a 3x3 matrix of -1, 0 and 1: a box gives the row and
 * the sign, its letter the column. A released X, Y or Z key runs KeyUp, which stores the letter
 * and has CompleteLetters find a second filled box and place the third letter by a cross product.
 * SetText carries out every change of a box and keeps a letter from standing in two boxes. The box
 * numbering is repeated in kBoxVector, BoxVehicleAxis, BoxSign and the tables of ShowAxisLetters,
 * which must be changed together.
 */
#include "editors/vehicle/AxisLetters.h"

#include "app/modMCSLookups.h"
#include "util/BoxEntry.h"

namespace AxisLetters {

namespace {

using Vec = std::array<int, 3>;

// Direction of each box in vehicle axes (lateral, fore-aft, vertical).
constexpr std::array<Vec, kBoxes> kBoxVector = {{
    {0, -1, 0},  // 0 forward
    {0, 0, -1},  // 1 downward
    {1, 0, 0},   // 2 toward the left side
    {0, 1, 0},   // 3 rearward
    {0, 0, 1},   // 4 upward
    {-1, 0, 0},  // 5 toward the right side
}};

Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// 0, 1, 2 for the letters X, Y, Z (compared in upper case); -1 for any other text.
int Axis(const std::string& text) {
    const std::string u = modMCS::UpperCase(text);
    if (u == "X") return 0;
    if (u == "Y") return 1;
    if (u == "Z") return 2;
    return -1;
}

const char* const kLetters[3] = {"X", "Y", "Z"};

}  // namespace

// The sum of two different codes names the pair, which CompleteLetters relies on: 11 is X and Y,
// 101 is X and Z, 110 is Y and Z.
int LetterCode(const std::string& text) {
    if (text == "X") return 1;
    if (text == "Y") return 10;
    if (text == "Z") return 100;
    return 0;
}

// Rows count from 1 to match AxisMatrix. The box is not range-checked, so callers must pass 0 to
// 5.
int BoxVehicleAxis(int box) {
    static constexpr int row[kBoxes] = {2, 3, 1, 2, 3, 1};
    return row[box];
}

int BoxSign(int box) {
    static constexpr int sign[kBoxes] = {-1, -1, 1, 1, 1, -1};
    return sign[box];
}

std::string CoordinateSystemName(const AxisMatrixType& m) {
    // Only the three entries that should be 1 are tested; the other six are not read.
    if (m(1, 1) == 1 && m(2, 2) == 1 && m(3, 3) == 1) return "Ostrel";
    if (m(1, 2) == -1 && m(2, 1) == 1 && m(3, 3) == 1) return "Kinevra";
    if (Unset(m)) return "N/A";
    return "Custom";
}

int PresetForMatrix(const AxisMatrixType& m) {
    if (m(1, 1) == 1 && m(2, 2) == 1 && m(3, 3) == 1) return 2;
    if (m(1, 2) == -1 && m(2, 1) == 1 && m(3, 3) == 1) return 1;
    if (Unset(m)) return 1;
    // Takes in both the matrix written by WritePreset for 3 and any custom one;
    // CoordinateSystemName calls either of them "Custom".
    return 3;
}

void WritePreset(AxisMatrixType& m, int preset) {
    m = AxisMatrixType();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) m(r, c) = 0;
    switch (preset) {
    case 1: m(1, 2) = -1; m(2, 1) = 1; m(3, 3) = 1; break;
    case 2: m(1, 1) = 1; m(2, 2) = 1; m(3, 3) = 1; break;
    case 3: m(1, 2) = 1; m(2, 1) = -1; m(3, 3) = 1; break;
    // Any other preset number leaves the matrix all zero, which Unset reports as unset.
    default: break;
    }
}

int FindFixed(const Boxes& boxes, int picked) {
    // Each order leaves out the picked box and the one opposite, because two letters on one
    // direction cannot fix a third. Boxes 0 and 3 share order03.
    static constexpr int order03[4] = {1, 4, 2, 5}, order1[4] = {3, 0, 2, 5}, order4[4] = {0, 3, 5, 2},
                         order25[4] = {1, 4, 0, 3};
    const int* order = picked == 1 ? order1 : picked == 4 ? order4 : (picked == 2 || picked == 5) ? order25 : order03;
    for (int i = 0; i < 4; ++i)
        if (!boxes[static_cast<size_t>(order[i])].empty()) return order[i];
    return 0;
}

int CoorindateToChange(const Boxes& boxes, int picked, int fixed) {
    if (picked < 0 || picked >= kBoxes || fixed < 0 || fixed >= kBoxes) return 0;
    if (picked == fixed || BoxVehicleAxis(picked) == BoxVehicleAxis(fixed)) return 0;
    const int a = Axis(boxes[static_cast<size_t>(picked)]), b = Axis(boxes[static_cast<size_t>(fixed)]);
    // Equal letters must stop here: for two X the index computed below would be 3, outside v.
    if (a < 0 || b < 0 || a == b) return 0;
    std::array<Vec, 3> v{};
    v[static_cast<size_t>(a)] = kBoxVector[static_cast<size_t>(picked)];
    v[static_cast<size_t>(b)] = kBoxVector[static_cast<size_t>(fixed)];
    // The three axis indexes add up to 3. For X forward (box 0) and Z upward (box 4) the third is
    // 1, Y; Z x X is then {1, 0, 0}, which is box 2, toward the left side.
    const int third = 3 - a - b;
    // X x Y = Z, Y x Z = X, Z x X = Y.
    const Vec w = Cross(v[static_cast<size_t>((third + 1) % 3)], v[static_cast<size_t>((third + 2) % 3)]);
    for (int box = 0; box < kBoxes; ++box)
        if (kBoxVector[static_cast<size_t>(box)] == w) return box;
    return 0;
}

void StoreAxisMatrix(const Boxes& boxes, const std::array<std::string, 3>& labels, AxisMatrixType& matrix,
                     std::array<std::string, 4>& axisLabels) {
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) matrix(r, c) = 0;
    for (int b = 0; b < kBoxes; ++b) {
        const int code = LetterCode(boxes[static_cast<size_t>(b)]);
        if (code == 0) continue;
        const int column = code == 1 ? 1 : code == 10 ? 2 : 3;
        // An X in box 0 writes -1 to row 2, column 1.
        matrix(BoxVehicleAxis(b), column) = static_cast<float>(BoxSign(b));
    }
    // The labels move from places 0..2 to 1..3; axisLabels[0] is left untouched.
    for (int i = 0; i < 3; ++i) axisLabels[static_cast<size_t>(i + 1)] = labels[static_cast<size_t>(i)];
}

std::string LabelRefusal(const std::array<std::string, 3>& labels) {
    // Stops at the first refused label, so one message is returned even if several are bad.
    for (size_t k = 0; k < 3; ++k)
        if (std::string why = BoxTextRefusal(labels[k], std::string("Custom Letter Mapping ") + kLetters[k]); !why.empty())
            return why;
    return "";
}

void LetterBoxModel::SetText(int box, const std::string& text) {
    std::string& stored = boxes_.at(static_cast<size_t>(box));
    // A text that is already there ends the call before any line moves or other box is emptied.
    if (stored == text) return;
    stored = text;
    const int axis = Axis(text);
    // A text that is no letter is stored, but moves no line. The nested call that empties another
    // box also ends here, so it cannot disturb the line just set.
    if (axis < 0) return;
    lines_[static_cast<size_t>(axis)] = box;
    for (int other = 0; other < kBoxes; ++other)
        if (other != box && Axis(boxes_[static_cast<size_t>(other)]) == axis) SetText(other, "");
}

void LetterBoxModel::KeyUp(int box, int keyCode) {
    if (keyCode < 88 || keyCode > 90) return;
    // The letter must be stored first, since CompleteLetters reads it back from the box.
    SetText(box, kLetters[keyCode - 88]);
    CompleteLetters(box);
}

void LetterBoxModel::CompleteLetters(int picked) {
    int a = LetterCode(Text(picked));
    const int fixed = FindFixed(boxes_, picked);
    a += LetterCode(Text(fixed));
    const std::string third = a == 11 ? "Z" : a == 101 ? "Y" : a == 110 ? "X" : "";
    SetText(CoorindateToChange(boxes_, picked, fixed), third);
}

void LetterBoxModel::ShowAxisLetters(const AxisMatrixType& m) {
    // Indexed by matrix row, so place 0 is only filler. An entry of -1 at row 2, column 1 puts X
    // into negative[2], box 0.
    static constexpr int positive[4] = {0, 2, 3, 4}, negative[4] = {0, 5, 0, 1};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            if (m(r, c) == 0) continue;
            SetText(m(r, c) > 0 ? positive[r] : negative[r], kLetters[c - 1]);
        }
}

}  // namespace AxisLetters
