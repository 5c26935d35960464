// The small geometry helpers of the design-factor evaluation.
#include <cmath>

#include "app/ModelTables.h"
#include "sdf/Module2Sdf.h"
#include "sdf/SdfStatements.h"

namespace Module2 {

using SdfMath::Div;

namespace {
constexpr double kPi = 3.1415926;  // the program's value, not the full double one

// Left squared, since its caller only compares two distances and the root would not change their
// order.
double Distance2(const PointRecord& a, const PointRecord& b) {
    return std::pow(a.X - b.X, 2) + std::pow(a.Y - b.Y, 2) + std::pow(a.Z - b.Z, 2);
}
}  // namespace

int16_t FindPointByNumber(int pointNumber) {
    // Presents the point numbers as the 1-based list that Find searches, without copying them.
    struct Numbers {
        int operator[](int i) const { return Points[i].PointNumber; }
    };
    return Find(pointNumber, Numbers{}, Points.Count());
}

int WheelSideOfPoint(int p) {
    const PointRecord& at = Points[p];
    // Slots 1 and 3 must already be filled, as SdfKeyPointsAndLevers does.
    return Distance2(at, Points[KeyPointIndexes[1]]) <= Distance2(at, Points[KeyPointIndexes[3]]) ? 1 : 2;
}

void GetZpnt(double X, double Y, double Z, double& Lateral, double& ForeAft, double& Vertical) {
    const AxisMatrixType& a = AxisMatrix;
    Lateral = double(a(1, 1)) * X + double(a(1, 2)) * Y + double(a(1, 3)) * Z;
    ForeAft = double(a(2, 1)) * X + double(a(2, 2)) * Y + double(a(2, 3)) * Z;
    Vertical = double(a(3, 1)) * X + double(a(3, 2)) * Y + double(a(3, 3)) * Z;
}

double ATAN2(double Y, double X) {
    const SdfStatements run("Module2", "ATAN2");
    double result = 0;
    run(102, [&] { result = std::atan(Div(Y, X)); });
    // atan covers only the right half-plane, so X < 0 shifts by half a turn: Y = 1, X = -1 gives
    // -0.785 + 3.142 = 2.356.
    if (X < 0) result = Y < 0 ? result - kPi : result + kPi;
    return result;
}

// Swapping A and B flips both factors of each product, so their order does not matter. With A - B
// = (4, 0, 3) and Radius 10, L is 5, ratio 6 and OutX 4.8.
void PATCH(const Values3& A, const Values3& B, double& OutX, double& OutY, double Radius) {
    const SdfStatements run("Module2", "PATCH");
    const double d1 = A[1] - B[1], d2 = A[2] - B[2], d3 = A[3] - B[3];
    const double L = std::sqrt(d1 * d1 + d2 * d2 + d3 * d3);
    double ratio = 0;
    run(104, [&] { ratio = Div(Radius * d3, L); });
    run(106, [&] {
        const double x = Div(d1 * ratio, L), y = Div(d2 * ratio, L);
        OutX = x;
        OutY = y;
    });
}

}  // namespace Module2
