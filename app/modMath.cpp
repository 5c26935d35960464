/*
 * Measures the straight-line distance between two points of the model; (0, 0, 0) and (3, 4, 0)
 * give 5.
 */
#include "app/modMath.h"

#include <cmath>

#include "app/ModelTables.h"

namespace modMath {

double PointDistance(int p1, int p2) {
    auto coords = [](int p, double& x, double& y, double& z) {
        x = y = z = 0.0;
        // A failed lookup's -1 silently becomes the origin here, so callers must check first.
        if (!Points.Valid(p)) return;
        const PointRecord& r = Points[p];
        x = r.X;
        y = r.Y;
        z = r.Z;
    };
    double x1, y1, z1, x2, y2, z2;
    coords(p1, x1, y1, z1);
    coords(p2, x2, y2, z2);
    return std::pow(std::pow(x1 - x2, 2) + std::pow(y1 - y2, 2) + std::pow(z1 - z2, 2), 0.5);
}

}  // namespace modMath
