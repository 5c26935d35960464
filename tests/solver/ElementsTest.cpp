/*
 * Checks the element force laws, joint equations, load transfer and element data validation one
 * function at a time, without solving a model. A test passes local deflections and parameters
 * straight to an element function and compares the twelve end loads, 1 to 6 at end 1 and 7 to 12
 * at end 2, with values worked by hand or with numeric slopes. Elements that look up curves,
 * design lengths or names also take an assembly index, so their fixtures register a component and
 * an assembly first; the other tests need only arguments. Bad input comes back as a fault in the
 * returned status or an output argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ElementFixture.h"
#include "solver/LeafBeam.h"

using namespace Module2;

namespace {

// The tolerance is absolute near zero and relative for large loads: with the default, a wanted 0
// allows 1e-12 and a wanted 2000 about 2e-9.
void ExpectLoads(const Values12& got, const Values12& want, double tol = 1e-12) {
    for (int j = 1; j <= 12; ++j) EXPECT_NEAR(got[j], want[j], tol * (1 + std::fabs(want[j]))) << "load " << j;
}

// Central-difference derivative of f at x.
double Slope(const std::function<double(double)>& f, double x, double h) { return (f(x + h) - f(x - h)) / (2 * h); }

// ---------------------------------------------------------------------------------------------
// Bushing

class BushingTest : public ElementFixture {
protected:
    // The rates registered here are repeated in Params(), because BUSH takes them as an argument.
    // The assembly is added last; adding one clears the per-assembly arrays, so tests enter their
    // curves after this.
    void SetUp() override {
        ElementFixture::SetUp();
        AddComponent(1, kCompBushing, {100, 200, 300, 40, 50, 60}, "ARM BUSH");
        assembly = AddElementAssembly(1, "LOWER ARM FRONT");
    }
    // The loads start at 9 so that an entry BUSH leaves unwritten shows up in the comparison
    // instead of passing as a zero.
    Values12 Eval(const Values3& t, const Values3& r) {
        Values12 loads = V12({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
        const ElementStatus s = BUSH(t, r, loads, Params(), assembly);
        EXPECT_TRUE(s.Ok());
        return loads;
    }
    static Values6 Params() { return V6({100, 200, 300, 40, 50, 60}); }
    int assembly = 0;
};

// Rate times deflection gives 100 * 0.1 = 10 and, per radian, 60 * 0.01 = 0.6. With a degree label
// the rotational rate is per degree while the deflection stays in radians, so the moment becomes
// 0.6 * 57.29578, about 34.38.
TEST_F(BushingTest, LinearRatesPerRadianAndPerDegree) {
    ModelUnits.AngleLabel = "RAD";
    ExpectLoads(Eval(V3(0.1, 0, 0), V3(0, 0, 0.01)), V12({10, 0, 0, 0, 0, 0.6, -10, 0, 0, 0, 0, -0.6}));
    for (const char* deg : {"DEG", "deg", "Deg"}) {
        ModelUnits.AngleLabel = deg;
        const Values12 l = Eval(V3(0.1, 0, 0), V3(0, 0, 0.01));
        EXPECT_NEAR(l[6], 0.01 * 60 * 57.29578, 1e-12) << deg;
        EXPECT_NEAR(l[1], 10, 1e-12);  // translations are not scaled
    }
    // Only the exact label DEG, in upper or lower case, switches to degrees. A longer word leaves
    // the rates per radian, so the moment is 0.6 again.
    ModelUnits.AngleLabel = "DEGREES";
    EXPECT_NEAR(Eval(V3(0, 0, 0), V3(0, 0, 0.01))[6], 0.6, 1e-12);
}

// The slopes are taken about a deflected position on all six axes, so a coupling between axes
// would show as a nonzero off-diagonal term.
TEST_F(BushingTest, LoadsAreLinearInTheDeflectionWithTheStatedRates) {
    ModelUnits.AngleLabel = "DEG";
    const double rates[6] = {100, 200, 300, 40 * 57.29578, 50 * 57.29578, 60 * 57.29578};
    const Values3 t0 = V3(0.3, -0.2, 0.7), r0 = V3(0.01, 0.02, -0.03);
    for (int axis = 1; axis <= 6; ++axis)
        for (int load = 1; load <= 6; ++load) {
            // Adds x to one deflection only; axes 4 to 6 are elements 1 to 3 of the rotation
            // vector.
            auto f = [&](double x) {
                Values3 t = t0, r = r0;
                if (axis <= 3) t[axis] += x; else r[axis - 3] += x;
                return Eval(t, r)[load];
            };
            EXPECT_NEAR(Slope(f, 0, 1e-4), axis == load ? rates[axis - 1] : 0.0, 1e-8) << axis << "," << load;
        }
}

// A curve replaces the linear rate of its axis. It is evaluated at 0.02 rad and its result is then
// scaled: 1000 * 0.02 * 57.29578 is about 1145.9, where the rate 40 would give about 45.8. Axis 1
// has no curve and keeps its rate.
TEST_F(BushingTest, CurveOnARotationAxisSeesRadiansAndIsScaledPerDegree) {
    const int curve = AddComponent(0, kCompAxisCurve, {1000, 0, 0, 0, 0, 999}, "ARM BUSH4");
    // The entry is the index returned by AddComponent, stored under the axis number; 0 means that
    // the axis has no curve.
    AssemblyAxisCurves[assembly][4] = static_cast<int16_t>(curve);
    ModelUnits.AngleLabel = "DEG";
    const Values12 l = Eval(V3(0.1, 0, 0), V3(0.02, 0, 0));
    EXPECT_NEAR(l[4], 1000 * 0.02 * 57.29578, 1e-10);  // the curve, not the rate 40
    EXPECT_NEAR(l[10], -l[4], 0);
    EXPECT_NEAR(l[1], 10, 1e-12);
}

// With C6 = 0 the curve follows the exponential law, which divides by C3. The status carries the
// curve's index and the axis, from which the message names the assembly, the curve and the axis.
TEST_F(BushingTest, CurveFaultStopsWithTheCurveNamed) {
    const int curve = AddComponent(0, kCompAxisCurve, {100, 5, 0, 0, 0, 0}, "ARM BUSH2");  // C3 = 0 divides
    AssemblyAxisCurves[assembly][2] = static_cast<int16_t>(curve);
    Values12 loads;
    const ElementStatus s = BUSH(V3(0, 0.5, 0), V3(0, 0, 0), loads, Params(), assembly);
    EXPECT_EQ(s.Fault, ElementFault::CurveDivisor);
    EXPECT_EQ(s.Curve, curve);
    EXPECT_EQ(s.Detail, 2);
    const std::string msg = ElementFaultMessage(s, assembly);
    EXPECT_NE(msg.find("LOWER ARM FRONT"), std::string::npos) << msg;
    EXPECT_NE(msg.find("ARM BUSH2"), std::string::npos) << msg;
    EXPECT_NE(msg.find("axis 2"), std::string::npos) << msg;
}

// ---------------------------------------------------------------------------------------------
// Non-linear laws

TEST(CurveLawTest, LawsByTheirSelector) {
    // C6 picks the law. 999 is the polynomial C1 x + ... + C5 x^5; 9999 is C1 x / ((C2 - x)(C3 +
    // x)), so x = 4 gives 600 * 4 / (6 * 24); 99999 is C1 (exp(C2 |x| / C1) - 1) with the sign of
    // x. Other values give the exponential C1 x + C2 (exp(x / C3) - 1). For negative x that one
    // uses C4 to C6 in the same form, or mirrors the positive side when they are all 0.
    struct Case {
        const char* what;
        double c[6];
        double x;
        double f;
    };
    // The rows choose x so that the exponents come out as 1 or 2, for example 200 * 0.25 / 50 = 1
    // for the rack law and 1 / 0.5 = 2 for the exponential.
    const double e = std::exp(1.0);
    const Case cases[] = {
        {"polynomial", {1, 2, 3, 4, 5, 999}, 2, 2 + 8 + 24 + 64 + 160},
        {"polynomial negative x", {1, 2, 3, 4, 5, 999}, -1, -1 + 2 - 3 + 4 - 5},
        {"polynomial even", {0, 3, 0, 0, 0, 999}, -2, 12},
        {"hyperbolic", {600, 10, 20, 7, 7, 9999}, 4, 600 * 4 / 6.0 / 24.0},
        {"hyperbolic negative", {600, 10, 20, 0, 0, 9999}, -5, 600 * -5 / 15.0 / 15.0},
        {"rack law", {50, 200, 0, 0, 0, 99999}, 0.25, 50 * (e - 1)},
        {"rack law negative", {50, 200, 0, 0, 0, 99999}, -0.25, -50 * (e - 1)},
        {"exponential", {10, 2, 0.5, 0, 0, 0}, 1, 10 + 2 * (e * e - 1)},
        {"exponential mirrored", {10, 2, 0.5, 0, 0, 0}, -1, -(10 + 2 * (e * e - 1))},
        {"exponential own negative side", {10, 2, 0.5, 3, 4, 1}, -1, -(3 + 4 * (e - 1))},
        {"exponential at zero", {10, 2, 0.5, 3, 4, 1}, 0, 0},
        {"not a selector", {1, 1, 1, 0, 0, 999.0000001}, 1, 1 + (e - 1)},
    };
    for (const Case& c : cases) {
        // Reset for each row, so that a fault raised by one law can't be taken for one of the
        // next.
        ElementFault fault = ElementFault::None;
        EXPECT_NEAR(CurveLaw(c.x, c.c, fault), c.f, 1e-10 * (1 + std::fabs(c.f))) << c.what;
        EXPECT_EQ(fault, ElementFault::None) << c.what;
    }
}

// The slope of the rack law at zero is C2 itself, since C1 cancels when the exponential is
// differentiated.
TEST(CurveLawTest, SymmetryAndSlopeAtZero) {
    const double odd[6] = {10, 2, 0.5, 0, 0, 0};
    const double rack[6] = {50, 200, 0, 0, 0, 99999};
    ElementFault fault = ElementFault::None;
    for (double x : {0.1, 0.7, 3.0}) EXPECT_DOUBLE_EQ(CurveLaw(-x, odd, fault), -CurveLaw(x, odd, fault));
    auto f = [&](double x) { return CurveLaw(x, rack, fault); };
    // The step has to be this small. The curvature changes sign at 0, so the error of the central
    // difference shrinks only in proportion to h: here it is 200 * 200 * 1e-7 / (2 * 50) = 4e-5,
    // inside the tolerance of 1e-4.
    EXPECT_NEAR(Slope(f, 0, 1e-7), 200, 1e-4);  // second derivative jumps at 0
    EXPECT_EQ(fault, ElementFault::None);
}

// A faulted law returns exactly 0, so no infinity or NaN reaches the loads.
TEST(CurveLawTest, FaultsInsteadOfDivisionByZeroPolesAndOverflow) {
    struct Case {
        const char* what;
        double c[6];
        double x;
        ElementFault fault;
    };
    // A zero divisor is a fault even at x = 0, where there is no travel. The hyperbolic law is
    // valid only between -C3 and C2, here -20 to 10, ends excluded. In the overflow row the
    // exponent is 5 / 0.001 = 5000, far beyond what a double can hold.
    const Case cases[] = {
        {"exponential C3 = 0", {1, 1, 0, 0, 0, 0}, 0.5, ElementFault::CurveDivisor},
        {"mirrored C3 = 0 at 0", {1, 1, 0, 0, 0, 0}, 0, ElementFault::CurveDivisor},
        {"negative side C6 = 0", {1, 1, 1, 2, 2, 0.0}, -1, ElementFault::CurveDivisor},
        {"rack law C1 = 0", {0, 1, 0, 0, 0, 99999}, 0.1, ElementFault::CurveDivisor},
        {"hyperbolic at upper pole", {1, 10, 20, 0, 0, 9999}, 10, ElementFault::CurveTravelLimit},
        {"hyperbolic past lower pole", {1, 10, 20, 0, 0, 9999}, -25, ElementFault::CurveTravelLimit},
        {"overflow", {1, 1, 0.001, 0, 0, 0}, 5, ElementFault::CurveNotFinite},
    };
    for (const Case& c : cases) {
        ElementFault fault = ElementFault::None;
        EXPECT_EQ(CurveLaw(c.x, c.c, fault), 0.0) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
    }
}

// The force is 3 * 2 = 6 from the local x offset; the offsets 5 and 7 add nothing, and the loads
// preset to 1 must be overwritten with zeros.
TEST(NonbshTest, CurveInAnAssemblyActsAlongLocalXOnly) {
    Values12 loads = V12({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(NONBSH(V3(2, 5, 7), loads, V6({3, 0, 0, 0, 0, 999})).Ok());
    ExpectLoads(loads, V12({6, 0, 0, 0, 0, 0, -6, 0, 0, 0, 0, 0}));
    const ElementStatus s = NONBSH(V3(2, 0, 0), loads, V6({1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(s.Fault, ElementFault::CurveDivisor);
    // The curve is the assembly's own component here, so no separate curve index is reported,
    // unlike in the bushing's fault.
    EXPECT_EQ(s.Curve, 0);
}

TEST(NonbshTest, EachLawAtWorkedValues) {
    // The force of one curve against its law worked by hand, for each selector.
    const struct {
        // By hand: 5 * 10 / (10 * 30) = 0.166667; 100 * 5 + 10 (e - 1) = 517.1828; 1000 (exp(50000
        // * 0.01 / 1000) - 1) = 648.7213. The wanted values are rounded, hence the tolerance of
        // 1e-4 below.
        const char* what;
        // An initializer_list only refers to its numbers. They live as long as the array of cases
        // because it is initialised directly from the braces; a list copied out of it would not
        // keep them alive.
        std::initializer_list<double> c;
        double x, f;
    } cases[] = {
        {"polynomial", {1000, 0, 0, 0, 0, 999}, 2, 2000},
        {"Marrisk", {5, 20, 20, 0, 0, 9999}, 10, 0.166667},
        {"exponential", {100, 10, 5, 0, 0, 0}, 5, 517.1828},
        {"exponential mirrored", {100, 10, 5, 0, 0, 0}, -5, -517.1828},
        {"exponential rack", {1000, 50000, 0, 0, 0, 99999}, 0.01, 648.7213},
    };
    for (const auto& c : cases) {
        Values12 loads;
        ASSERT_TRUE(NONBSH(V3(c.x, 0, 0), loads, V6(c.c)).Ok()) << c.what;
        EXPECT_NEAR(loads[1], c.f, 1e-4) << c.what;
        EXPECT_NEAR(loads[7], -c.f, 1e-4) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Rack

class RackTest : public ElementFixture {
protected:
    void SetUp() override {
        ElementFixture::SetUp();
        AddComponent(5, kCompRack, {10, 1000, 300, 40, 5, 1}, "RACK");
        assembly = AddElementAssembly(5, "STEERING RACK");
    }
    // P1 is the offset taken off the input axis and P6 the number of that axis. P2 = 1000 is the
    // rate along axis 1, P3 = 300 serves both axes 2 and 3, P4 = 40 axis 4, and P5 = 5 both axes 5
    // and 6.
    static Values6 Params(double p1, double p6) { return V6({p1, 1000, 300, 40, 5, p6}); }
    Values12 Eval(const Values3& t, const Values3& r, const Values6& p) {
        Values12 loads;
        EXPECT_TRUE(Rack(t, r, loads, p, assembly).Ok());
        return loads;
    }
    int assembly = 0;
};

// The offset is the position of zero load: at 12 with P1 = 10 the load is 1000 * (12 - 10) = 2000.
// The mixed case shows the shared rates, 300 * 2 and 300 * 3 across the rack, then 5 * 0.2 and 5 *
// 0.3 for the last two rotations.
TEST_F(RackTest, OffsetAlongTheInputAxisAndRatesBySlot) {
    ModelUnits.AngleLabel = "DEG";  // the rack's rotational rates are always per radian
    ExpectLoads(Eval(V3(10, 0, 0), V3(0, 0, 0), Params(10, 1)), V12({}));
    ExpectLoads(Eval(V3(12, 0, 0), V3(0, 0, 0), Params(10, 1)), V12({2000, 0, 0, 0, 0, 0, -2000, 0, 0, 0, 0, 0}));
    ExpectLoads(Eval(V3(1, 2, 3), V3(0.1, 0.2, 0.3), Params(0, 1)),
                V12({1000, 600, 900, 4, 1, 1.5, -1000, -600, -900, -4, -1, -1.5}));
    // input rotation about axis 4, in radians
    ExpectLoads(Eval(V3(0, 0, 0), V3(0.5, 0, 0), Params(0.5, 4)), V12({}));
}

// The offset 1 reveals which axis was chosen. With 2.5 it cancels the deflection of axis 2 and
// leaves no load; with 3.5 it goes to axis 4, so axis 3 keeps its full 300 * 1.
TEST_F(RackTest, InputAxisRoundsHalfToEvenAndOutOfRangeIsAFault) {
    EXPECT_NEAR(Eval(V3(0, 1, 0), V3(0, 0, 0), Params(1, 2.5))[2], 0, 1e-12);  // 2.5 -> axis 2
    EXPECT_NEAR(Eval(V3(0, 0, 1), V3(0, 0, 0), Params(1, 3.5))[3], 300, 1e-12);  // 3.5 -> axis 4
    // 0.4 rounds to 0 and 6.6 to 7, both outside 1 to 6. 1e300 fits no integer type, and C++
    // leaves such a conversion undefined, so this value exercises the range check before any
    // conversion.
    for (double p6 : {0.0, 0.4, 6.6, 7.0, -1.0, 1e300}) {
        Values12 loads;
        EXPECT_EQ(Rack(V3(0, 0, 0), V3(0, 0, 0), loads, Params(1, p6), assembly).Fault, ElementFault::RackInputAxis) << p6;
    }
}

// For a rack the curve slot is the number of the rate parameter, not the axis. Slot 3 therefore
// drives axes 2 and 3, giving 7 * 1 and 7 * 2, while the entry in slot 1 is ignored and axis 1
// stays at 1000.
TEST_F(RackTest, CurvesAreFoundByTheRateSlot) {
    const int radial = AddComponent(0, kCompAxisCurve, {7, 0, 0, 0, 0, 999}, "RACK3");
    const int unused = AddComponent(0, kCompAxisCurve, {1e6, 0, 0, 0, 0, 999}, "RACK2");
    AssemblyAxisCurves[assembly][3] = static_cast<int16_t>(radial);
    AssemblyAxisCurves[assembly][1] = static_cast<int16_t>(unused);  // digit 1 is never used
    const Values12 l = Eval(V3(1, 1, 2), V3(0, 0, 0), Params(0, 1));
    EXPECT_NEAR(l[1], 1000, 1e-12);
    EXPECT_NEAR(l[2], 7, 1e-12);  // axes 2 and 3 both take the curve of slot 3
    EXPECT_NEAR(l[3], 14, 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Spring and damper line, link, bump stop

TEST(SpringTest, WorkedCases) {
    // P1 is the free length and a = length - P1 the travel, positive in tension. P6 = -1 or 1
    // drops the tension or the compression side. P2 to P5 are polynomial coefficients unless P5 is
    // 9999, which selects P2 a / ((P3 - a)(P3 + a)): at length 90 that is 10 * -10 / (30 * 10).
    // Coincident ends define no direction, so the loads are zero without a fault.
    struct Case {
        const char* what;
        Values6 p;
        Values3 rt;
        double f3;  // EndLoads(3); (9) is its negative, every other load 0
    };
    const Case cases[] = {
        {"stretched", V6({100, 10, 0, 0, 0, 0}), V3(0, 0, 110), 100},
        {"compressed", V6({100, 10, 0, 0, 0, 0}), V3(0, 0, 90), -100},
        {"compression only, long", V6({100, 10, 0, 0, 0, -1}), V3(0, 0, 110), 0},
        {"compression only, short", V6({100, 10, 0, 0, 0, -1}), V3(0, 0, 90), -100},
        {"tension only, short", V6({100, 10, 0, 0, 0, 1}), V3(0, 0, 90), 0},
        {"tension only, long", V6({100, 10, 0, 0, 0, 1}), V3(0, 0, 110), 100},
        {"polynomial", V6({100, 1, 2, 3, 4, 0}), V3(0, 0, 102), 2 + 8 + 24 + 64},
        {"hyperbolic", V6({100, 10, 20, 12345, 9999, 0}), V3(0, 0, 90), -10.0 * 10 / 300},
        {"coincident ends", V6({100, 10, 0, 0, 0, 0}), V3(0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        // Preset to 5 so that each of the ten loads off the line has to be cleared by SPRING
        // itself.
        Values12 loads = V12({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
        ASSERT_TRUE(SPRING(c.rt, loads, c.p).Ok()) << c.what;
        Values12 want;
        want[3] = c.f3;
        want[9] = -c.f3;
        ExpectLoads(loads, want);
    }
}

TEST(SpringTest, LoadsAlongTheLineAreConservative) {
    // Jacobian of the end-2 load by the end-2 position: symmetric, axial stiffness dF/da.
    const Values6 p = V6({100, 10, 0.5, 0.01, 0.001, 0});
    // A line oblique to all three axes, so that the stiffness has off-diagonal terms to compare.
    // Its length is about 111.80, a travel of about 11.80.
    const Values3 rt0 = V3(30, 40, 100);
    double k[4][4] = {};
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            auto f = [&](double x) {
                Values3 rt = rt0;
                rt[j] += x;
                Values12 loads;
                EXPECT_TRUE(SPRING(rt, loads, p).Ok());
                return loads[i + 6];
            };
            // Negated because the load on end 2 pulls it back towards the free length; a restoring
            // force then counts as positive stiffness.
            k[i][j] = -Slope(f, 0, 1e-5);
        }
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(k[i][j], k[j][i], 1e-5) << i << "," << j;
    const double L = Norm(rt0), a = L - 100;
    const Values3 n = V3(rt0[1] / L, rt0[2] / L, rt0[3] / L);
    // The derivative of the polynomial force at this travel, about 32.56.
    const double axial = 10 + 2 * 0.5 * a + 3 * 0.01 * a * a + 4 * 0.001 * a * a * a;
    double along = 0;
    // Projecting the matrix on the unit vector n leaves only the stiffness along the line; the
    // part due to the line turning under load acts across n and drops out.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) along += n[i] * k[i][j] * n[j];
    EXPECT_NEAR(along, axial, 1e-5 * axial);
}

// P3 = 20 limits the travel in both directions from the free length of 100, and the limits
// themselves fault. At 79 the formula would still give a finite force, but with the wrong sign, so
// testing for a zero divisor alone would miss it. 80.001 is just inside and must pass.
TEST(SpringTest, HyperbolicTravelLimitIsAFault) {
    for (double z : {80.0, 79.0, 120.0}) {
        Values12 loads;
        EXPECT_EQ(SPRING(V3(0, 0, z), loads, V6({100, 10, 20, 9999, 9999, 0})).Fault, ElementFault::SpringTravelLimit) << z;
    }
    Values12 loads;
    EXPECT_TRUE(SPRING(V3(0, 0, 80.001), loads, V6({100, 10, 20, 9999, 9999, 0})).Ok());
}

// A link contributes an equation, not a force law: the residual is 100 times the length error, 100
// * (250.5 - 250) = 50. The axial loads 1 and 7 pass through as given and the other ten are
// cleared.
TEST(LinkTest, LengthResidualAndClearedLoads) {
    Values12 loads = V12({7, 1, 1, 1, 1, 1, -7, 1, 1, 1, 1, 1});
    double residual = 0;
    ASSERT_TRUE(SPHERE(V3(0, 150.3, 200.4), residual, loads, V6({250})).Ok());  // length 250.5
    EXPECT_NEAR(residual, 50, 1e-9);
    ExpectLoads(loads, V12({7, 0, 0, 0, 0, 0, -7, 0, 0, 0, 0, 0}));
}

// P1 = 30 is the distance at which contact begins, P2 = 1000 the stiffness factor and P3 = 10 the
// travel limit. With a = 30 - x the load is -P2 a / (P3^2 - a^2), so x = 25 gives -1000 * 5 / 75;
// at 30 or beyond there is no load. The offsets 9 and -4 across the stop have no effect.
TEST(BumpStopTest, WorkedCasesAndStiffness) {
    const Values6 p = V6({30, 1000, 10});
    struct Case {
        Values3 rt;
        double f1;
    };
    const Case cases[] = {{V3(35, 0, 0), 0}, {V3(30, 0, 0), 0}, {V3(25, 9, -4), -1000.0 * 5 / 75}};
    for (const Case& c : cases) {
        Values12 loads = V12({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
        ASSERT_TRUE(BUMPST(c.rt, loads, p).Ok());
        Values12 want;
        want[1] = c.f1;
        want[7] = -c.f1;
        ExpectLoads(loads, want);
    }
    auto f = [&](double x) {
        Values12 loads;
        EXPECT_TRUE(BUMPST(V3(x, 0, 0), loads, p).Ok());
        return loads[1];
    };
    const double a = 4;  // x = 26
    // The load is negative and a falls as x grows, so the two signs cancel and the slope is
    // positive: 1000 * 116 / 84^2, about 16.44.
    EXPECT_NEAR(Slope(f, 26, 1e-5), 1000 * (100 + a * a) / ((100 - a * a) * (100 - a * a)), 1e-5);
}

// x = 20 uses up the whole travel of 10. Farther in, the formula turns finite again with its sign
// reversed, so these positions have to be caught by range.
TEST(BumpStopTest, TravelLimitIsAFault) {
    for (double x : {20.0, 19.0, 5.0}) {
        Values12 loads;
        EXPECT_EQ(BUMPST(V3(x, 0, 0), loads, V6({30, 1000, 10})).Fault, ElementFault::BumpStopTravelLimit) << x;
    }
}

// ---------------------------------------------------------------------------------------------
// Tube beam

class BeamTest : public ElementFixture {
protected:
    // BEAM measures stretch from the design length, which must be entered after the assembly is
    // added because adding one clears that array. The component needs no parameters; they are
    // passed as an argument and only its name is read, for the fault message.
    void SetUp() override {
        ElementFixture::SetUp();
        AddComponent(3, kCompTubeBeam, {}, "STABAR CENTER");
        assembly = AddElementAssembly(3, "STABAR");
        BeamDesignLengths[assembly] = L0;
    }
    // u is the position of end 2 as seen from end 1, not a displacement: (L0, 0, 0) is the
    // undeformed beam.
    Values12 Eval(const Values3& u, const Values3& r, const Values6& p) {
        Values12 loads;
        EXPECT_TRUE(BEAM(u, r, loads, p, assembly).Ok());
        return loads;
    }
    static constexpr double L0 = 400;
    int assembly = 0;
    // A = 200, J = 5000, I3 = 3000, I2 = 2000, E = 70000, nu = 0.25
    const Values6 props = V6({200, 5000, 3000, 2000, 70000, 0.25});
};

// Negative P1 and P2 are the outer and inner diameter of a tube, 20 and 16 here, from which the
// area and the inertias follow, with I = J / 2. Positive values are section properties used as
// they stand. The effectiveness is a percentage that scales the tube only: 50 halves its axial
// load and leaves the other beam unchanged.
TEST_F(BeamTest, TubeSectionFromDiametersAndEffectiveness) {
    // This shortened pi has to match the one in the element. The full value would shift the axial
    // load of about 56000 by about 1e-3, far over the tolerance of 1e-9.
    const double pi = 3.1415926, A = 0.25 * pi * (400 - 256), J = pi * (160000 - 65536) / 32;
    const Values6 tube = V6({-20, -16, 0, 0, 200000, 0.3});
    const double L = L0 + 1;
    EXPECT_NEAR(Eval(V3(L, 0, 0), V3(0, 0, 0), tube)[1], 200000 * A / L, 1e-9);
    EXPECT_NEAR(Eval(V3(L0, 0, 0), V3(0.01, 0, 0), tube)[4], 200000 / 2.6 * J / L0 * 0.01, 1e-9);
    EXPECT_NEAR(Eval(V3(L0, 0, 0), V3(0, 0, 0.01), tube)[12], -4 * 200000 * (J / 2) / L0 * 0.01, 1e-9);
    StabarEffectiveness = 50;
    EXPECT_NEAR(Eval(V3(L, 0, 0), V3(0, 0, 0), tube)[1], 100000 * A / L, 1e-9);
    EXPECT_NEAR(Eval(V3(L, 0, 0), V3(0, 0, 0), props)[1], 70000 * 200 / L, 1e-9);  // properties: unscaled
}

TEST_F(BeamTest, WorkedCases) {
    const double E = 70000, I2 = 2000, I3 = 3000, th = 0.002, L = L0;
    ExpectLoads(Eval(V3(L0, 0, 0), V3(0, 0, 0), props), V12({}));
    ExpectLoads(Eval(V3(L0 + 1, 0, 0), V3(0, 0, 0), props),
                V12({E * 200 / (L0 + 1), 0, 0, 0, 0, 0, -E * 200 / (L0 + 1), 0, 0, 0, 0, 0}));
    // Rotation about z bends with I2. E I2 th is 280000, which gives end moments of 1400 and 2800
    // and a shear of 10.5; the shear over the length 400 balances the two moments, 4200.
    ExpectLoads(Eval(V3(L0, 0, 0), V3(0, 0, th), props),
                V12({0, -6 * E * I2 * th / (L * L), 0, 0, 0, -2 * E * I2 * th / L, 0, 6 * E * I2 * th / (L * L), 0, 0, 0,
                     -4 * E * I2 * th / L}));
    // Rotation about y bends with I3, and the shear has the opposite sign to that of the previous
    // case, as right-handed axes require.
    ExpectLoads(Eval(V3(L0, 0, 0), V3(0, th, 0), props),
                V12({0, 0, 6 * E * I3 * th / (L * L), 0, -2 * E * I3 * th / L, 0, 0, 0, -6 * E * I3 * th / (L * L), 0,
                     -4 * E * I3 * th / L, 0}));
}

TEST_F(BeamTest, StiffnessIsTheSymmetricBeamMatrixAndLoadsBalance) {
    // Jacobian of minus the end-2 loads by the end-2 displacement and rotation at the design
    // position: the standard end-2 block of the beam stiffness matrix.
    const double E = 70000, A = 200, J = 5000, I3 = 3000, I2 = 2000, G = E / 2.5, L = L0;
    double k[7][7] = {};
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) {
            // Disturbs one of the six end-2 coordinates and returns minus one end-2 load, so that
            // a restoring load gives a positive stiffness.
            auto f = [&](double x) {
                Values3 u = V3(L0, 0, 0), r = V3(0, 0, 0);
                if (j <= 3) u[j] += x; else r[j - 3] += x;
                return -Eval(u, r, props)[i + 6];
            };
            // Positions are stepped by 1e-4 and rotations, in radians, by the smaller 1e-6.
            k[i][j] = Slope(f, 0, j <= 3 ? 1e-4 : 1e-6);
        }
    double want[7][7] = {};
    want[1][1] = E * A / L;
    want[2][2] = 12 * E * I2 / (L * L * L);
    want[3][3] = 12 * E * I3 / (L * L * L);
    want[4][4] = G * J / L;
    want[5][5] = 4 * E * I3 / L;
    want[6][6] = 4 * E * I2 / L;
    want[2][6] = want[6][2] = -6 * E * I2 / (L * L);
    want[3][5] = want[5][3] = 6 * E * I3 / (L * L);
    // The tolerance follows the diagonal of the row, since rounding in a zero term scales with the
    // stiffness of its row, from about 26 for shear to 350000 for torsion.
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) EXPECT_NEAR(k[i][j], want[i][j], 1e-5 * (1 + std::fabs(want[i][i]))) << i << "," << j;

    // End 2 on the local x axis: forces and moments about end 1 balance.
    const Values12 l = Eval(V3(L0 + 0.5, 0, 0), V3(0.01, -0.02, 0.03), props);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(l[i] + l[i + 6], 0, 1e-9);
    const Values3 m2 = Cross(V3(L0 + 0.5, 0, 0), V3(l[7], l[8], l[9]));
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(l[i + 3] + l[i + 9] + m2[i], 0, 1e-6 * (1 + std::fabs(l[i + 3])));
}

// The end loads divide by the current length, and the shear modulus E / (2 (1 + nu)) has no value
// at nu = -1.
TEST_F(BeamTest, CoincidentEndsAndPoissonMinusOneAreFaults) {
    Values12 loads;
    EXPECT_EQ(BEAM(V3(0, 0, 0), V3(0, 0, 0), loads, props, assembly).Fault, ElementFault::BeamZeroLength);
    EXPECT_EQ(BEAM(V3(L0, 0, 0), V3(0, 0, 0), loads, V6({200, 5000, 3000, 2000, 70000, -1}), assembly).Fault,
              ElementFault::BeamPoissonRatio);
    const std::string msg = ElementFaultMessage(BEAM(V3(0, 0, 0), V3(0, 0, 0), loads, props, assembly), assembly);
    EXPECT_NE(msg.find("STABAR"), std::string::npos) << msg;
    EXPECT_NE(msg.find("STABAR CENTER"), std::string::npos) << msg;
}

// ---------------------------------------------------------------------------------------------
// Joints

TEST(JointTest, EquationsPerConstrainedAxisAndFreeLoadsCleared) {
    // A parameter of 1 or more constrains its axis and a smaller one leaves it free. The residual
    // is 100 times a translation or 1000 times a rotation, whatever the size of the parameter:
    // with P1 = P6 = 1, 0.1 gives 10 and 0.004 gives 4. Constrained axes keep their loads at both
    // ends, free ones are set to zero.
    struct Case {
        const char* what;
        int type;
        Values6 p;
        Values3 rt, rr;
        // Residuals are packed from entry 1 in axis order, so a lone constraint on axis 4 still
        // lands in entry 1. The count equals the joint type minus 10.
        int n;
        double r[3];
        Values12 loadsAfter;  // from initial loads 1..12 = 1..12
    };
    const Case cases[] = {
        {"wheel constraint", 11, V6({0, 0, 100, 0, 0, 0}), V3(1, 2, 0.5), V3(0.1, 0.2, 0.3), 1, {50},
         V12({0, 0, 3, 0, 0, 0, 0, 0, 9, 0, 0, 0})},
        {"ball joint", 13, V6({100, 100, 100, 0, 0, 0}), V3(0.01, 0, -0.02), V3(5, 5, 5), 3, {1, 0, -2},
         V12({1, 2, 3, 0, 0, 0, 7, 8, 9, 0, 0, 0})},
        {"rotation", 11, V6({0, 0, 0, 100, 0, 0}), V3(9, 9, 9), V3(0.002, 0, 0), 1, {2},
         V12({0, 0, 0, 4, 0, 0, 0, 0, 0, 10, 0, 0})},
        {"threshold 1 and 0.999", 12, V6({1, 0.999, 0, 0, 0, 1}), V3(0.1, 0.2, 0.3), V3(0, 0, 0.004), 2, {10, 4},
         V12({1, 0, 0, 0, 0, 6, 7, 0, 0, 0, 0, 12})},
    };
    for (const Case& c : cases) {
        Values12 loads = V12({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        // The -1 marks entries beyond the count, which must stay untouched.
        Values6 res = V6({-1, -1, -1, -1, -1, -1});
        ASSERT_TRUE(constrant(c.rt, c.rr, res, loads, c.p, c.type).Ok());
        for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(res[i], c.r[i - 1], 1e-12) << c.what << " " << i;
        for (int i = c.n + 1; i <= 6; ++i) EXPECT_EQ(res[i], -1) << c.what;
        ExpectLoads(loads, c.loadsAfter);
    }
}

// ---------------------------------------------------------------------------------------------
// Force transfer

TEST(GlloadTest, MomentOfTheForceAboutTheNewPoint) {
    // The force is carried over unchanged and the moment gains (b - a) x F. In the last case (0,
    // 0, 2) x (5, 0, 0) adds 10 about y, turning 2 into 12.
    struct Case {
        Values3 a, b;
        Values6 atB, atA;
    };
    const Case cases[] = {
        {V3(1, 2, 3), V3(1, 2, 3), V6({1, 2, 3, 4, 5, 6}), V6({1, 2, 3, 4, 5, 6})},
        {V3(0, 0, 0), V3(1, 0, 0), V6({0, 10, 0, 0, 0, 0}), V6({0, 10, 0, 0, 0, 10})},
        {V3(0, 0, 0), V3(0, 0, 2), V6({5, 0, 0, 1, 2, 3}), V6({5, 0, 0, 1, 12, 3})},
    };
    for (const Case& c : cases) {
        Values6 out;
        GLLOAD(c.a, c.b, c.atB, out);
        for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(out[i], c.atA[i]);
        // Input and output may be the same object, so GLLOAD must not read a component after
        // overwriting it.
        Values6 inPlace = c.atB;
        GLLOAD(c.a, c.b, inPlace, inPlace);
        for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(inPlace[i], c.atA[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Validation before the first case

class ValidateTest : public ElementFixture {};

// An empty string means nothing was found. The values sit on allowed limits where there are any,
// such as 14 leaf stations, and the leaf beam's points 101 and 102 both exist in the model.
TEST_F(ValidateTest, SoundModelPasses) {
    AddPoint(101, 0, 0, 0);
    AddPoint(102, 1, 0, 0);
    AddComponent(1, kCompBushing, {1, 1, 1, 1, 1, 1}, "BUSH");
    AddComponent(2, kCompRack, {0, 1, 1, 1, 1, 2}, "RACK");
    AddComponent(3, 13, {100, 100, 100, 0, 0, 0}, "BALL");
    AddComponent(4, kCompLeafBeam, {2e5, 8e4, 8e4, 8e4, 101, 102}, "LEAF SPRING FRONT");
    AddComponent(5, kCompTubeBeam, {-20, -16, 0, 0, 2e5, 0.3}, "STABAR");
    for (int n = 1; n <= 5; ++n) AddElementAssembly(n, "A" + std::to_string(n));
    AddElementAssembly(77, "NO SUCH COMPONENT");  // the run preparation reports this one
    LeafSpringTables.Resize(1);
    LeafSpringTables[1].BeamNumber = 4;
    LeafSpringTables[1].LeafCount = 14;
    EXPECT_EQ(ValidateElementData(), "");
}

// All faults are gathered in one message instead of stopping at the first, and a single component
// can add several: the front leaf beam has no table, a zero modulus and a missing orientation
// point.
TEST_F(ValidateTest, EveryBadIndexIsListedNamingAssemblyAndComponent) {
    AddPoint(101, 0, 0, 0);
    AddComponent(1, kCompRack, {0, 1, 1, 1, 1, 7}, "RACK");
    AddComponent(2, 13, {100, 100, 0, 0, 0, 0}, "BALL JOINT");
    AddComponent(3, 12, {100, 0.5, 0, 0, 0, 100}, "SLIDER");
    AddComponent(4, 17, {100, 100, 100, 100, 100, 100}, "WELD");
    AddComponent(5, kCompLeafBeam, {2e5, 8e4, 0, 8e4, 101, 199}, "LEAF SPRING FRONT");
    AddComponent(6, kCompLeafBeam, {2e5, 8e4, 8e4, 8e4, 101, 101}, "LEAF SPRING REAR");
    AddComponent(7, kCompTubeBeam, {10, 10, 10, 10, 10, -1}, "BAR");
    // In order of component number, so names[n - 1] belongs to component n.
    const char* names[] = {"STEER", "UBJ", "SLIDE", "SUBFRAME", "FRONT HALF", "REAR HALF", "BAR LINK"};
    for (int n = 1; n <= 7; ++n) AddElementAssembly(n, names[n - 1]);
    // as the leaf-spring generator leaves it: beam number 0
    LeafSpringTables.Resize(2);
    // No table carries the number 5, which is what makes beam 5 not found; table 2 does match beam
    // 6 but holds one station too many.
    LeafSpringTables[1].BeamNumber = 0;
    LeafSpringTables[1].LeafCount = 5;
    LeafSpringTables[2].BeamNumber = 6;
    LeafSpringTables[2].LeafCount = 15;

    const std::string msg = ValidateElementData();
    // rfind with position 0 can match only at the very start, so this requires the heading to open
    // the message.
    ASSERT_EQ(msg.rfind("Check the following Assembly(s)", 0), 0u) << msg;
    const char* expected[] = {
        "STEER (component RACK): the input axis (P6) is 7, not 1 to 6",
        "UBJ (component BALL JOINT): joint type 13 needs 3 constrained axes, its parameters constrain 2",
        "SLIDE (component SLIDER): joint parameter P2 is 0.5",
        "SUBFRAME (component WELD): joint type 17 is not 11 to 16",
        "FRONT HALF (component LEAF SPRING FRONT): Beam 5 not found",
        "FRONT HALF (component LEAF SPRING FRONT): the modulus P3 is 0",
        "FRONT HALF (component LEAF SPRING FRONT): the orientation point P6 (199) is not in the model",
        "REAR HALF (component LEAF SPRING REAR): leaf-spring table 2 has 15 stations, not 1 to 14",
        "BAR LINK (component BAR): Poisson's ratio (P6) is -1",
    };
    for (const char* e : expected) EXPECT_NE(msg.find(e), std::string::npos) << e << "\n--- in ---\n" << msg;
    EXPECT_EQ(msg.find("SLIDE (component SLIDER): joint type"), std::string::npos) << msg;  // 100, 100: two axes
}

}  // namespace
