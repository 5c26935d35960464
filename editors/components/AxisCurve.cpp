/*
 * Describes the four non-linear laws to the axis pages and converts between six coefficient boxes
 * and six stored numbers. Encode puts the law's selector into P6, and MethodOf finds the law again
 * from that number alone, so the two must change together.
 */
#include "editors/components/AxisCurve.h"

namespace AxisCurve {

std::string MethodText(int method) {
    switch (method) {
    case kPolynomial: return "Polynomial";
    case kMarrisk: return "Marrisk";
    case kExponential: return "Exponential";
    case kExponentialRack: return "Exponential Rack";
    default: return "";
    }
}

bool Captions(int method, std::array<std::string, 6>& captions) {
    switch (method) {
    case kPolynomial: captions = {"X^1", "X^2", "X^3", "X^4", "X^5", ""}; return true;
    case kMarrisk: captions = {"A", "B", "C", "", "", ""}; return true;
    case kExponential: captions = {"A", "B", "C", "D", "E", "F"}; return true;
    case kExponentialRack: captions = {"A", "SL", "", "", "", ""}; return true;
    default: return false;
    }
}

int BoxesShown(int method) {
    switch (method) {
    case kPolynomial: return 5;
    case kMarrisk: return 3;
    case kExponential: return 6;
    case kExponentialRack: return 2;
    default: return 0;
    }
}

Values Encode(int method, const Values& b) {
    switch (method) {
    case kPolynomial: return {b[0], b[1], b[2], b[3], b[4], kPolynomialSelector};
    case kMarrisk: return {b[0], b[1], b[2], 0, 0, kMarriskSelector};
    case kExponentialRack: return {b[0], b[1], 0, 0, 0, kRackSelector};
    // The exponential law uses all six boxes and needs no selector; an unknown method also passes
    // through unchanged.
    default: return b;
    }
}

int MethodOf(const Values& p) {
    // Exact comparison works because Encode stores whole numbers: 9999 gives Marrisk, 0 falls
    // through to exponential.
    if (p[5] == kMarriskSelector) return kMarrisk;
    if (p[5] == kPolynomialSelector) return kPolynomial;
    if (p[5] == kRackSelector) return kExponentialRack;
    return kExponential;
}

// Looks at no selector, so callers must first establish that the law is exponential.
bool IsSymmetric(const Values& p) { return p[3] == 0 && p[4] == 0 && p[5] == 0; }

std::string CurveName(const std::string& owner, int axis) { return owner + std::to_string(axis); }

}  // namespace AxisCurve
