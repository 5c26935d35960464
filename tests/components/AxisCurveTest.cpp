// The stored form of a non-linear axis curve: what each method writes into P1..P6 and how a
// stored curve reads back.
#include <gtest/gtest.h>

#include "editors/components/AxisCurve.h"

namespace {

using AxisCurve::Values;

TEST(AxisCurveTest, EachMethodStoresItsCoefficientsAndSelector) {
    const struct {
        int method;
        Values boxes, stored;
    } cases[] = {
        {AxisCurve::kPolynomial, {1, 2, 3, 4, 5, 77}, {1, 2, 3, 4, 5, 999}},
        {AxisCurve::kMarrisk, {5, 20, 20, 7, 8, 9}, {5, 20, 20, 0, 0, 9999}},
        {AxisCurve::kExponential, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {AxisCurve::kExponentialRack, {1000, 50000, 1, 2, 3, 4}, {1000, 50000, 0, 0, 0, 99999}},
    };
    for (const auto& c : cases) EXPECT_EQ(AxisCurve::Encode(c.method, c.boxes), c.stored) << c.method;
}

TEST(AxisCurveTest, AStoredCurveReadsBackByItsSelector) {
    const struct {
        const char* what;
        Values p;
        int method;
        bool symmetric;
    } cases[] = {
        {"polynomial", {1000, 0, 0, 0, 0, 999}, AxisCurve::kPolynomial, false},
        {"Marrisk", {5, 20, 20, 0, 0, 9999}, AxisCurve::kMarrisk, false},
        {"rack", {1000, 50000, 0, 0, 0, 99999}, AxisCurve::kExponentialRack, false},
        {"exponential, own negative side", {100, 10, 5, 7, 8, 2}, AxisCurve::kExponential, false},
        {"exponential, mirrored", {100, 10, 5, 0, 0, 0}, AxisCurve::kExponential, true},
        // F alone is a negative side of its own: the solver gives 0 there, so no mirror
        {"exponential, D = E = 0 but F", {100, 10, 5, 0, 0, 3}, AxisCurve::kExponential, false},
        {"exponential whose F is a selector", {100, 10, 5, 7, 8, 9999}, AxisCurve::kMarrisk, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AxisCurve::MethodOf(c.p), c.method) << c.what;
        if (c.method == AxisCurve::kExponential) {
            EXPECT_EQ(AxisCurve::IsSymmetric(c.p), c.symmetric) << c.what;
        }
    }
    for (int m : {AxisCurve::kPolynomial, AxisCurve::kMarrisk, AxisCurve::kExponentialRack})
        EXPECT_EQ(AxisCurve::MethodOf(AxisCurve::Encode(m, {1, 2, 3, 4, 5, 6})), m);
}

}  // namespace
