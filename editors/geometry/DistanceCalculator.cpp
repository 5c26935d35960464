/*
 * Turns point-list entries into positions in Points and two positions into a distance text, using
 * "N/A" where IsNumber must say no.
 */
#include "editors/geometry/DistanceCalculator.h"

#include "app/Module1.h"
#include "app/modMath.h"
#include "util/NumberFormat.h"

namespace DistanceCalculator {

int PointIndexOfEntry(const std::string& text, int data) {
    // Searching backwards from position 0 tests the start alone.
    if (text.rfind("   (", 0) != 0) return -1;
    return Module1::FindPnt(data);
}

std::string Answer(int index1, int index2) {
    if (index1 == -1 || index2 == -1) return "N/A";
    return FormatNumber(modMath::PointDistance(index2, index1), "##0.00");
}

bool IsNumber(const std::string& answer) {
    double v = 0;
    return ParseNumber(answer, v);
}

}  // namespace DistanceCalculator
