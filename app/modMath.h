#pragma once
// Geometry helpers over the point table.

namespace modMath {

// Distance between the points at positions p1 and p2 of Points (positions, not point numbers),
// from their current X, Y, Z. A position outside 1..count counts as the origin. No message.
double PointDistance(int p1, int p2);

}  // namespace modMath
