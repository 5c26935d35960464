#pragma once
// The non-linear law of one axis of a bushing or rack, as the components editor stores it: a
// hidden component of type 7 named after its owner and the axis digit, whose P6 selects the law
// (999 polynomial, 9999 Marrisk, 99999 exponential rack, any other value exponential, where P6
// is the coefficient F). The solver evaluates the stored curves (solver/Elements.h, CurveLaw).
#include <array>
#include <string>

namespace AxisCurve {

enum Method { kPolynomial = 0, kMarrisk = 1, kExponential = 2, kExponentialRack = 3 };
inline constexpr double kPolynomialSelector = 999;
inline constexpr double kMarriskSelector = 9999;
inline constexpr double kRackSelector = 99999;

using Values = std::array<double, 6>;

// The list text of a method ("Polynomial", "Marrisk", "Exponential", "Exponential Rack").
std::string MethodText(int method);
// The six coefficient captions of a method; empty for a box the method does not use. An unknown
// method gives no captions at all (false).
bool Captions(int method, std::array<std::string, 6>& captions);
// How many coefficient boxes a method shows (5, 3, 6, 2); 0 for an unknown method.
int BoxesShown(int method);

// The stored P1..P6 of a curve from the six coefficient boxes of its page: the boxes a method
// does not use are ignored and its selector goes into P6.
Values Encode(int method, const Values& boxes);
// The method a stored curve reads back as, from P6 alone.
int MethodOf(const Values& p);
// Whether an exponential curve mirrors its positive side: D, E and F (P4..P6) all 0.
bool IsSymmetric(const Values& p);

// "LCA BUSH" and axis 2 give "LCA BUSH2".
std::string CurveName(const std::string& owner, int axis);

}  // namespace AxisCurve
