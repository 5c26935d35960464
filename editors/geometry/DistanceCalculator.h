#pragma once
// The distance calculator's answer: the straight-line distance between two points of the
// applied point table, or "N/A" when an entry names no point.
#include <string>

namespace DistanceCalculator {

// The position in Points of the point a point-list entry stands for: the entry's data is its
// point number (entries of points are indented; bodies and the closing blank entry are not).
// -1 for any other entry. Points are found by number, so two points of one name are told apart.
int PointIndexOfEntry(const std::string& text, int data);

// "N/A" when either position is -1, otherwise the distance formatted "##0.00".
std::string Answer(int index1, int index2);

// Whether an answer is a number that may be copied into a parameter box.
bool IsNumber(const std::string& answer);

}  // namespace DistanceCalculator
