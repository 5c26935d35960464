/*
 * Turns the relative position and rotation of an assembly's two ends into the twelve end loads of
 * its element, or into the residuals of a link or joint. Bushing and rack axes pass through
 * AxisLoad, which takes either a linear rate or CurveLaw; the other elements compute their own law
 * from their parameters. Faults travel back as an ElementStatus, which ElementFaultMessage turns
 * into text. ValidateElementData and OutOfScaleRates instead read the model tables and report data
 * the element routines or the iteration cannot handle. AssemblyAxisCurves and BeamDesignLengths
 * must be filled before BUSH, Rack or BEAM is called.
 */
#include "solver/Elements.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <sstream>

#include "app/Module1.h"
#include "app/ModelTables.h"
#include "app/ProgramState.h"
#include "app/modMCSLookups.h"
#include "solver/LeafBeam.h"
#include "solver/ResultTables.h"
#include "util/NumberFormat.h"

namespace Module2 {

namespace {

// Turns a rate per degree into one per radian: 10 per degree becomes 572.9578 per radian.
constexpr double kDegreesPerRadian = 57.29578;
constexpr double kSolverPi = 3.1415926;  // the solver's pi, not the full double value

// These selectors are compared exactly with C6 in CurveLaw, and the hyperbolic one also with P5 in
// SPRING. A coefficient that happens to equal one of them therefore switches the law instead of
// acting as a number.
constexpr double kPolynomialLaw = 999;
constexpr double kHyperbolicLaw = 9999;
constexpr double kRackExponentialLaw = 99999;

// The model's angle unit label, upper-cased, is "DEG" (compared without building a string).
bool AngleUnitIsDegrees() {
    // The length test comes first so that the three indexed reads stay inside the string. The
    // casts matter because toupper is undefined for negative char values.
    const std::string& s = ModelUnits.AngleLabel;
    return s.size() == 3 && std::toupper(static_cast<unsigned char>(s[0])) == 'D' &&
           std::toupper(static_cast<unsigned char>(s[1])) == 'E' &&
           std::toupper(static_cast<unsigned char>(s[2])) == 'G';
}

// Loads 7..12 are the reaction of loads 1..6.
void MirrorEndLoads(Values12& EndLoads) {
    // Suits only elements whose moments are equal and opposite at the two ends. BEAM sets loads 11
    // and 12 itself because its bending moments differ.
    for (int j = 1; j <= 6; ++j) EndLoads[j + 6] = -EndLoads[j];
}

// EndLoads arrives holding earlier values, so elements that write only a few loads, or return
// early with none, call this first.
void ClearEndLoads(Values12& EndLoads) {
    for (int j = 1; j <= 12; ++j) EndLoads[j] = 0.0;
}

ElementStatus Fault(ElementFault f, int curve = 0, int detail = 0) {
    ElementStatus s;
    s.Fault = f;
    s.Curve = curve;
    s.Detail = detail;
    return s;
}

// An overflow anywhere in the twelve loads makes them unusable.
ElementStatus CheckFinite(const Values12& EndLoads) {
    // isfinite also rejects NaN, so an undefined result such as infinity minus infinity is caught
    // as well.
    for (int j = 1; j <= 12; ++j)
        if (!std::isfinite(EndLoads[j])) return Fault(ElementFault::LoadsNotFinite);
    return ElementStatus();
}

// Load of one bushing or rack axis at axis value x: the rate, or the law of curve component
// `curve` (an index in Components, 0 for none).
double AxisLoad(double x, double rate, int curve, int axis, ElementStatus& status) {
    if (curve == 0) return x * rate;
    ElementFault fault = ElementFault::None;
    const double value = CurveLaw(x, Components[curve].P, fault);
    // status is written only on a fault and never reset on success, so callers test it after each
    // axis to stop at the first one. The returned value is then 0.
    if (fault != ElementFault::None) status = Fault(fault, curve, axis);
    return value;
}

// Force of the hyperbolic travel-limit law at travel a >= 0: rate a / (limit^2 - a^2), written
// as the original's two divisions.
double TravelLimitForce(double rate, double limit, double a) { return rate * a / (limit - a) / (a + limit); }

// P6 rounded half to even, as an axis number; 0 when it is no axis 1..6.
int RackInputAxisOf(double p6) {
    // In the default rounding mode 2.5 gives 2 and 6.5 gives 6, while 0.5 gives 0 and is refused.
    // The range test precedes the cast, and NaN fails it, so only 1 to 6 is ever converted to int.
    const double n = std::nearbyint(p6);
    return (n >= 1.0 && n <= 6.0) ? static_cast<int>(n) : 0;
}

std::string FormatNumber(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

std::string ComponentNameOf(int componentNumber) {
    const int c = modMCS::FindComponent(componentNumber);
    return Components.Valid(c) ? Components[c].Name : std::string();
}

std::string AssemblyLabel(int AssemblyIndex) {
    if (!Assemblies.Valid(AssemblyIndex)) return "Assembly " + std::to_string(AssemblyIndex);
    const AssemblyRecord& a = Assemblies[AssemblyIndex];
    return a.Name + " (component " + ComponentNameOf(a.Component) + ")";
}

// The stiffest linear rates the iteration can balance in the model: one whose load changes by more
// than a tenth of its convergence bound (0.001) when its ends move by the rounding of the model's
// coordinates (for a rotational rate, of an angle in radians) cannot be balanced to that bound,
// and its loads swamp those of every other element in the Jacobian.
struct RateLimits {
    double translational = 0, rotational = 0;
};

// The extent is that of the design position, which the run keeps while the cases move the points.
RateLimits RateLimitsOfModel() {
    // Starting at 1 keeps the later division away from zero and stops a very small model from
    // raising the translational limit without bound.
    double extent = 1;
    const int np = Points.Count();
    // The stored design positions are used only if there is one for each current point; otherwise
    // the current coordinates stand in.
    const bool kept = DesignPointPositions.Count() == np;
    for (int p = 1; p <= np; ++p)
        for (int k = 1; k <= 3; ++k) extent = std::max(extent, std::fabs(kept ? DesignPointPositions[p][k] : Points[p].Coord(k)));
    // With an extent of 1000 the translational limit is 1e-4 / (1000 x 2.22e-16), about 4.5e8. The
    // rotational limit has no extent in it and is about 4.5e11 per radian.
    constexpr double kResolvedLoad = 0.1 * 0.001;
    return {kResolvedLoad / (extent * DBL_EPSILON), kResolvedLoad / DBL_EPSILON};
}

// The linear rates of a bushing, a spring or a rack beyond the limits, each as a phrase given to
// add. A rate that a curve replaces is not used and not looked at.
template <class Add>
void RatesOutOfScale(const ComponentRecord& comp, const RateLimits& limits, Add&& add) {
    const std::string force = ModelUnits.ForceLabel, distance = ModelUnits.DistanceLabel;
    // slot is the number of the P parameter. perRadian brings the limit to the unit the rate is
    // entered in: 4.5e11 per radian becomes about 7.9e9 per degree.
    auto check = [&](int slot, bool rotational, double perRadian) {
        if (modMCS::FindAxisCurve(comp.Name, slot) != -1) return;
        const double limit = (rotational ? limits.rotational : limits.translational) / perRadian;
        // The size of the rate counts, not its sign. Written as a negated comparison, the test
        // also passes over a NaN.
        if (!(std::fabs(comp.Param(slot)) > limit)) return;
        const std::string unit =
            rotational ? force + " " + distance + "/" + (perRadian == 1 ? std::string("rad") : ModelUnits.AngleLabel)
                       : force + "/" + distance;
        add("its rate P" + std::to_string(slot) + " of " + ::FormatNumber(comp.Param(slot), "0.0E+00") + " " + unit +
            " is beyond the " + ::FormatNumber(limit, "0.0E+00") + " " + unit + " the solver can balance in this model");
    };
    const int type = comp.ComponentType;
    if (type == kCompBushing) {
        // Only bushing rates follow the angle unit, as in BUSH. Rack uses its rotational rates per
        // radian whatever the label says, so its check below passes 1.
        const double perDegree = AngleUnitIsDegrees() ? kDegreesPerRadian : 1;
        for (int j = 1; j <= 3; ++j) check(j, false, 1);
        for (int j = 4; j <= 6; ++j) check(j, true, perDegree);
    } else if (type == kCompSpringDamper) {
        // Under the hyperbolic law P2 is a numerator divided by squared travel, not a linear rate,
        // so the limit does not apply to it.
        if (comp.Param(5) != kHyperbolicLaw) check(2, false, 1);
    } else if (type == kCompRack) {
        // P1 is the imposed offset and P6 the axis number, so only slots 2 to 5 hold rates.
        for (int j = 2; j <= 3; ++j) check(j, false, 1);
        for (int j = 4; j <= 5; ++j) check(j, true, 1);
    }
}

// The problems of one assembly's component, one line each, appended to `lines`.
void ValidateAssembly(int a, std::string& lines) {
    const AssemblyRecord& asm_ = Assemblies[a];
    const int c = modMCS::FindComponent(asm_.Component);
    if (!Components.Valid(c)) return;  // the run preparation names a missing component
    const ComponentRecord& comp = Components[c];
    const int type = comp.ComponentType;
    const std::string head = asm_.Name + " (component " + comp.Name + "): ";
    auto add = [&](const std::string& text) { lines += "\r\n" + head + text; };

    if (type == kCompRack) {
        if (RackInputAxisOf(comp.Param(6)) == 0)
            add("the input axis (P6) is " + FormatNumber(comp.Param(6)) + ", not 1 to 6");
    } else if (type == kCompTubeBeam) {
        if (comp.Param(6) == -1.0) add("Poisson's ratio (P6) is -1");
    } else if (type > 10) {
        // A joint's type is 10 plus the number of axes it constrains, so 13 stands for three.
        // Outside 11 to 16 that count means nothing, hence the early return.
        if (type > 16) {
            add("joint type " + std::to_string(type) + " is not 11 to 16");
            return;
        }
        int constrained = 0;
        for (int j = 1; j <= 6; ++j) {
            const double p = comp.Param(j);
            // A value between 0 and 1 gets its own line and is also not counted as constrained. A
            // type 12 joint with P1 = 1, P2 = 0.5 and the rest 0 thus yields two lines: one for P2
            // and one for constraining 1 axis instead of 2.
            if (p > 0.0 && p < 1.0)
                add("joint parameter P" + std::to_string(j) + " is " + FormatNumber(p) +
                    ": 0 leaves the axis free, 1 or more constrains it");
            if (JointAxisConstrained(p)) ++constrained;
        }
        if (constrained != type - 10)
            add("joint type " + std::to_string(type) + " needs " + std::to_string(type - 10) +
                " constrained axes, its parameters constrain " + std::to_string(constrained));
    } else if (type == kCompLeafBeam) {
        const int s = FindLeafTable(comp.Number);
        if (s == 0) {
            add("Beam " + std::to_string(comp.Number) +
                " not found: no leaf-spring table carries this component number");
        } else {
            // Read only once a table was found, since 0 from FindLeafTable means there is none.
            const int k = LeafSpringTables[s].LeafCount;
            if (k < 1 || k > 14)
                add("leaf-spring table " + std::to_string(s) + " has " + std::to_string(k) +
                    " stations, not 1 to 14");
        }
        for (int j = 1; j <= 4; ++j)
            if (comp.Param(j) == 0.0) add("the modulus P" + std::to_string(j) + " is 0");
        for (int j = 5; j <= 6; ++j) {
            const double n = std::nearbyint(comp.Param(j));
            // The 16-bit range is tested before the cast, because converting an out-of-range
            // double to int is undefined. NaN fails the range test and is reported like a missing
            // point.
            if (!(n >= -32768.0 && n <= 32767.0) || Module1::FindPnt(static_cast<int>(n)) == -1)
                add("the orientation point P" + std::to_string(j) + " (" + FormatNumber(comp.Param(j)) +
                    ") is not in the model");
        }
    }
}

}  // namespace

// C6 is tested first for a selector, and only then does the sign of x choose a side of the
// exponential law. fault is left untouched on success, so the caller must set it to None
// beforehand. C is zero-based, unlike the one-based parameter arrays elsewhere.
double CurveLaw(double x, const double (&C)[6], ElementFault& fault) {
    const double c1 = C[0], c2 = C[1], c3 = C[2], c4 = C[3], c5 = C[4], c6 = C[5];
    const double ax = std::fabs(x);
    double f = 0.0;
    if (c6 == kPolynomialLaw) {
        // The even powers keep their sign for negative x, so the two sides can differ: with C1 =
        // 10, C2 = 1 and the rest 0, x = 2 gives 24 and x = -2 gives -16.
        f = c1 * x + c2 * std::pow(x, 2) + c3 * std::pow(x, 3) + c4 * std::pow(x, 4) + c5 * std::pow(x, 5);
    } else if (c6 == kHyperbolicLaw) {
        // Poles at x = C2 and x = -C3; past a pole the law would change sign.
        if (c2 - x <= 0.0 || c3 + x <= 0.0) {
            fault = ElementFault::CurveTravelLimit;
            return 0.0;
        }
        // With C1 = 100 and C2 = C3 = 5, x = 1 gives 100 / 4 / 6, about 4.17. Equal C2 and C3 make
        // the law symmetric about zero; different ones give each direction its own limit.
        f = c1 * x / (c2 - x) / (c3 + x);
    } else if (c6 == kRackExponentialLaw) {
        if (c1 == 0.0) {
            fault = ElementFault::CurveDivisor;
            return 0.0;
        }
        // C2 is the slope at x = 0, since C1 cancels there. With C1 = 100 and C2 = 50, x = 2 gives
        // 100 x (e - 1), about 171.8, and x = -2 the same with a minus sign.
        f = x > 0.0 ? c1 * (std::exp(c2 * x / c1) - 1.0) : -c1 * (std::exp(c2 * ax / c1) - 1.0);
    } else if (x > 0.0) {
        if (c3 == 0.0) {
            fault = ElementFault::CurveDivisor;
            return 0.0;
        }
        // A linear part plus an exponential one: C1 = 10, C2 = 5, C3 = 2 at x = 2 gives 20 + 5 x
        // (e - 1), about 28.6.
        f = c1 * x + c2 * (std::exp(x / c3) - 1.0);
    } else if (c4 == 0.0 && c5 == 0.0 && c6 == 0.0) {
        // the negative side mirrors the positive one
        if (c3 == 0.0) {
            // x = 0 takes the negative-side branches too, so a zero C3 is a fault even without
            // deflection.
            fault = ElementFault::CurveDivisor;
            return 0.0;
        }
        f = -(c1 * ax + c2 * (std::exp(ax / c3) - 1.0));
    } else {
        if (c6 == 0.0) {
            fault = ElementFault::CurveDivisor;
            return 0.0;
        }
        // Once any of C4 to C6 is set, the negative side has its own coefficients, applied to the
        // size of x. C6 is then a true divisor, not a selector.
        f = -(c4 * ax + c5 * (std::exp(ax / c6) - 1.0));
    }
    // exp overflows a double once its argument passes about 709, so a small divisor or a large
    // trial deflection can end here.
    if (!std::isfinite(f)) {
        fault = ElementFault::CurveNotFinite;
        return 0.0;
    }
    return f;
}

ElementStatus BUSH(const Values3& RelativeTranslation, const Values3& RelativeRotation, Values12& EndLoads,
                   const Values6& ElementParams, int AssemblyIndex) {
    // Entries 1 to 3 belong to the translations and 4 to 6 to the rotations; 0 means the axis uses
    // its linear rate.
    const AxisCurveSet& curves = AssemblyAxisCurves[AssemblyIndex];
    const bool perDegree = AngleUnitIsDegrees();
    ElementStatus status;
    for (int i = 1; i <= 3; ++i) {
        const int k = i + 3;
        EndLoads[i] = AxisLoad(RelativeTranslation[i], ElementParams[i], curves[i], i, status);
        if (!status.Ok()) return status;
        // a curve sees the angle in radians; its value is scaled like a rate's
        EndLoads[k] = AxisLoad(RelativeRotation[i], ElementParams[k], curves[k], k, status);
        // A rate of 10 per degree at 0.01 rad gives 0.1 x 57.29578, about 5.73.
        if (perDegree) EndLoads[k] *= kDegreesPerRadian;
        if (!status.Ok()) return status;
    }
    MirrorEndLoads(EndLoads);
    return CheckFinite(EndLoads);
}

ElementStatus Rack(const Values3& RelativeTranslation, const Values3& RelativeRotation, Values12& EndLoads,
                   const Values6& ElementParams, int AssemblyIndex) {
    // Maps an axis to the parameter that holds its rate; entry 0 is unused. Axes 2 and 3 share P3,
    // and axes 5 and 6 share P5, so a curve on such a slot acts on both axes.
    static constexpr int kRateSlot[7] = {0, 2, 3, 3, 4, 5, 5};
    const int inputAxis = RackInputAxisOf(ElementParams[6]);
    if (inputAxis == 0) return Fault(ElementFault::RackInputAxis);
    const AxisCurveSet& curves = AssemblyAxisCurves[AssemblyIndex];
    ElementStatus status;
    for (int j = 1; j <= 6; ++j) {
        // The offset moves the point of zero load of the input axis: with P1 = 10 on axis 1 and a
        // translation of 12, the deflection is 2 and the load 2 x P2. On axes 4 to 6 it is
        // subtracted from an angle in radians.
        const double offset = j == inputAxis ? ElementParams[1] : 0.0;
        const double x = (j <= 3 ? RelativeTranslation[j] : RelativeRotation[j - 3]) - offset;
        const int m = kRateSlot[j];
        // the curve is found by the rate slot, not by the axis
        EndLoads[j] = AxisLoad(x, ElementParams[m], curves[m], j, status);
        if (!status.Ok()) return status;
    }
    MirrorEndLoads(EndLoads);
    return CheckFinite(EndLoads);
}

ElementStatus NONBSH(const Values3& CurveInput, Values12& EndLoads, const Values6& CurveCoefficients) {
    // Shifts the one-based coefficients to the zero-based order CurveLaw reads.
    const double c[6] = {CurveCoefficients[1], CurveCoefficients[2], CurveCoefficients[3],
                         CurveCoefficients[4], CurveCoefficients[5], CurveCoefficients[6]};
    ClearEndLoads(EndLoads);
    ElementFault fault = ElementFault::None;
    EndLoads[1] = CurveLaw(CurveInput[1], c, fault);
    EndLoads[7] = -EndLoads[1];
    // The coefficients come from the caller without an index in Components, so the curve is given
    // as 0 and the message names only axis 1.
    return fault == ElementFault::None ? ElementStatus() : Fault(fault, 0, 1);
}

ElementStatus SPRING(const Values3& RelativeTranslation, Values12& EndLoads, const Values6& ElementParams) {
    const Values3& rt = RelativeTranslation;
    const Values6& p = ElementParams;
    ClearEndLoads(EndLoads);
    double L = std::sqrt(rt[1] * rt[1] + rt[2] * rt[2] + rt[3] * rt[3]);
    // The loads are already cleared, so a one-sided spring on its idle side returns zeros as a
    // valid result, not as a fault.
    if (p[6] < 0.0 && L > p[1]) return ElementStatus();  // compression only, longer than free
    if (p[6] > 0.0 && L < p[1]) return ElementStatus();  // tension only, shorter than free
    const double d = L - p[1];
    const double a = std::fabs(d);
    double f;
    if (p[5] == kHyperbolicLaw) {
        // Must precede the force: at a = P3 it would divide by zero, and beyond it the force would
        // change sign.
        if (a >= p[3]) return Fault(ElementFault::SpringTravelLimit);
        // With P2 = 1000, P3 = 10 and a = 5 this is 1000 x 5 / 5 / 15, about 66.7.
        f = TravelLimitForce(p[2], p[3], a);
    } else {
        // Working on the size of the length change and restoring the sign below makes the even
        // powers act alike in tension and compression. P1 = 100, P2 = 10, the higher coefficients
        // 0 and L = 98 give 20 here and -20 after the sign, which pushes the ends apart.
        f = p[2] * a + p[3] * std::pow(a, 2) + p[4] * std::pow(a, 3) + p[5] * std::pow(a, 4);
    }
    if (d < 0.0) f = -f;
    if (L == 0.0) L = 1.0;  // coincident ends: no direction, and the loads are 0
    for (int i = 1; i <= 3; ++i) {
        // Splits the axial force along the line between the ends, so the components follow the
        // spring as it turns.
        EndLoads[i] = f * rt[i] / L;
        EndLoads[i + 6] = -EndLoads[i];
    }
    return CheckFinite(EndLoads);
}

ElementStatus SPHERE(const Values3& RelativeTranslation, double& Residual, Values12& EndLoads,
                     const Values6& ElementParams) {
    const Values3& rt = RelativeTranslation;
    const double L = std::sqrt(rt[1] * rt[1] + rt[2] * rt[2] + rt[3] * rt[3]);
    // Zero when the link has its length P1; a link 0.01 too long gives 1. constrant scales
    // translations by the same factor.
    Residual = (L - ElementParams[1]) * 100.0;
    for (int i = 2; i <= 6; ++i) {
        EndLoads[i] = 0.0;
        EndLoads[i + 6] = 0.0;
    }
    return ElementStatus();
}

ElementStatus BUMPST(const Values3& RelativeTranslation, Values12& EndLoads, const Values6& ElementParams) {
    const Values6& p = ElementParams;
    ClearEndLoads(EndLoads);
    const double x = RelativeTranslation[1];
    // At x = P1 exactly the stop counts as closed, but with zero travel and so zero force.
    if (x > p[1]) return ElementStatus();  // gap open
    const double d = x - p[1];
    const double a = std::fabs(d);
    // Keeps the force below away from its pole at P3, as in SPRING.
    if (a >= p[3]) return Fault(ElementFault::BumpStopTravelLimit);
    // With P1 = 20, P2 = 1000, P3 = 10 and x = 15 the travel is 5 and the force about 66.7, so
    // load 1 becomes -66.7 and load 7 +66.7.
    double f = TravelLimitForce(p[2], p[3], a);
    if (d < 0.0) f = -f;
    EndLoads[1] = f;
    EndLoads[7] = -f;
    return CheckFinite(EndLoads);
}

ElementStatus BEAM(const Values3& RelativeTranslation, const Values3& RelativeRotation, Values12& EndLoads,
                   const Values6& ElementParams, int AssemblyIndex) {
    const double L0 = BeamDesignLengths[AssemblyIndex];
    double A = ElementParams[1], J = ElementParams[2], I3 = ElementParams[3], I2 = ElementParams[4];
    double E = ElementParams[5];
    const double nu = ElementParams[6];
    // The sign of P1 alone selects the tube form. Diameters 20 and 16, entered as -20 and -16,
    // give A of about 113.1, J of about 9274 and half of that for each bending inertia.
    if (A < 0.0) {
        // round tube given by its negated outer and inner diameters
        const double Do = -ElementParams[1], Di = -ElementParams[2];
        A = 0.25 * kSolverPi * (std::pow(Do, 2) - std::pow(Di, 2));
        J = (std::pow(Do, 4) - std::pow(Di, 4)) * kSolverPi / 32.0;
        I3 = J * 0.5;
        I2 = I3;
        // Only the tube form is scaled by StabarEffectiveness; 100 leaves the modulus as entered.
        E = static_cast<double>(StabarEffectiveness) * E / 100.0;
    }
    const Values3& u = RelativeTranslation;
    const Values3& r = RelativeRotation;
    const double L = std::sqrt(u[1] * u[1] + u[2] * u[2] + u[3] * u[3]);
    // Each stiffness below divides by a power of L, and the torsional one also by 1 + nu, so both
    // tests must come first.
    if (L == 0.0) return Fault(ElementFault::BeamZeroLength);
    if (1.0 + nu == 0.0) return Fault(ElementFault::BeamPoissonRatio);
    const double kA = E * A / L;
    const double k12 = 12.0 * E / std::pow(L, 3);
    const double k6 = 6.0 * E / std::pow(L, 2);
    // Torsional stiffness G J / L, with the shear modulus G = E / (2 (1 + nu)).
    const double kT = E * J / 2.0 / (1.0 + nu) / L;
    const double k4 = 4.0 * E / L;
    // The stretch is measured along the frame's first axis against the design length, not from the
    // current length L.
    EndLoads[1] = (u[1] - L0) * kA;
    // Bending in the 1-2 plane pairs I2 with rotation 3, and in the 1-3 plane I3 with rotation 2.
    // The rotation terms have opposite signs in the two planes because of the right-handed axes.
    EndLoads[2] = k12 * I2 * u[2] - k6 * I2 * r[3];
    EndLoads[3] = k12 * I3 * u[3] + k6 * I3 * r[2];
    EndLoads[4] = kT * r[1];
    // End 1 gets half the rotational stiffness of end 2: 2 E I / L here against 4 E I / L in loads
    // 11 and 12. This follows from treating end 1 as clamped, with only end 2 rotating relative to
    // it.
    EndLoads[5] = -k6 * I3 * u[3] - 0.5 * k4 * I3 * r[2];
    EndLoads[6] = k6 * I2 * u[2] - 0.5 * k4 * I2 * r[3];
    // Stops at 4 because the bending moments at the ends are not opposite. Without rotation both
    // equal 6 E I2 u[2] / L^2 about axis 3, and their sum balances shear force 2 times L.
    for (int i = 1; i <= 4; ++i) EndLoads[i + 6] = -EndLoads[i];
    EndLoads[11] = -k6 * I3 * u[3] - k4 * I3 * r[2];
    EndLoads[12] = k6 * I2 * u[2] - k4 * I2 * r[3];
    return CheckFinite(EndLoads);
}

ElementStatus constrant(const Values3& RelativeTranslation, const Values3& RelativeRotation,
                        Values6& ConstraintResiduals, Values12& EndLoads, const Values6& ElementParams,
                        int /*ComponentType*/) {
    int n = 0;
    for (int j = 1; j <= 6; ++j) {
        if (JointAxisConstrained(ElementParams[j])) {
            ++n;
            // n advances only for constrained axes, so the residuals are packed: constraining axes
            // 1, 3 and 5 fills entries 1, 2 and 3. An offset of 0.02 and a rotation of 0.002 rad
            // both give a residual of 2.
            ConstraintResiduals[n] = j <= 3 ? RelativeTranslation[j] * 100.0 : RelativeRotation[j - 3] * 1000.0;
        } else {
            EndLoads[j] = 0.0;
            EndLoads[j + 6] = 0.0;
        }
    }
    return ElementStatus();
}

void GLLOAD(const Values3& PointA, const Values3& PointB, const Values6& LoadAtB, Values6& LoadAtA) {
    // All six loads are copied before anything is written, which is what allows LoadAtA and
    // LoadAtB to be the same array.
    const double fx = LoadAtB[1], fy = LoadAtB[2], fz = LoadAtB[3];
    const double mx = LoadAtB[4], my = LoadAtB[5], mz = LoadAtB[6];
    const double dx = PointB[1] - PointA[1], dy = PointB[2] - PointA[2], dz = PointB[3] - PointA[3];
    LoadAtA[1] = fx;
    LoadAtA[2] = fy;
    LoadAtA[3] = fz;
    // Adds the moment of the force about A: with B 2 units along x from A and a force of 3 along
    // y, the z moment grows by 6.
    LoadAtA[4] = mx - dz * fy + dy * fz;
    LoadAtA[5] = my + dz * fx - dx * fz;
    LoadAtA[6] = mz - dy * fx + dx * fy;
}

std::string ElementFaultMessage(const ElementStatus& status, int AssemblyIndex) {
    // Built ahead of the switch for the three curve faults to share; the other cases ignore it.
    std::string curve = "the non-linear curve";
    if (status.Curve != 0 && Components.Valid(status.Curve)) curve += " " + Components[status.Curve].Name;
    if (status.Detail != 0) curve += " of axis " + std::to_string(status.Detail);
    std::string what;
    // There is no default case, so a new ElementFault value needs its own entry or the message
    // ends after the colon.
    switch (status.Fault) {
        case ElementFault::None: return std::string();
        case ElementFault::CurveDivisor: what = curve + " divides by a zero coefficient"; break;
        case ElementFault::CurveTravelLimit: what = curve + " has reached a pole of its hyperbolic law"; break;
        case ElementFault::CurveNotFinite: what = curve + " overflows"; break;
        case ElementFault::SpringTravelLimit:
            what = "the spring has reached the travel limit (P3) of its hyperbolic law";
            break;
        case ElementFault::BumpStopTravelLimit: what = "the bump stop has reached its travel limit (P3)"; break;
        case ElementFault::BeamZeroLength: what = "the ends of the beam coincide"; break;
        case ElementFault::BeamPoissonRatio: what = "the beam's Poisson's ratio (P6) is -1"; break;
        case ElementFault::RackInputAxis: what = "the input axis (P6) is not 1 to 6"; break;
        case ElementFault::LoadsNotFinite: what = "the element's loads overflow"; break;
        case ElementFault::LeafTableMissing: {
            const int n = Assemblies.Valid(AssemblyIndex) ? Assemblies[AssemblyIndex].Component : 0;
            what = "Beam " + std::to_string(n) + " not found";
            break;
        }
        case ElementFault::LeafStationCount: what = "the leaf-spring table's station count is not 1 to 14"; break;
        case ElementFault::LeafZeroDivisor:
            what = "a modulus or section property is 0 at leaf station " + std::to_string(status.Detail);
            break;
    }
    return "Assembly " + AssemblyLabel(AssemblyIndex) + ": " + what;
}

std::string ValidateElementData() {
    std::string lines;
    // Works by assembly, so a faulty component used in two assemblies is reported once for each.
    // Each line starts with its own line break, which is why the heading can be joined directly in
    // front.
    for (int a = 1; a <= Assemblies.Count(); ++a) ValidateAssembly(a, lines);
    return lines.empty() ? std::string() : "Check the following Assembly(s)" + lines;
}

std::string OutOfScaleRates() {
    const RateLimits limits = RateLimitsOfModel();
    std::string text;
    for (int c = 1; c <= Components.Count(); ++c) {
        std::string phrases;
        RatesOutOfScale(Components[c], limits, [&](const std::string& p) { phrases += (phrases.empty() ? "" : ", ") + p; });
        if (phrases.empty()) continue;
        std::string users;
        // Users are matched by the index FindComponent returns, the same lookup the validation
        // uses, rather than by comparing component numbers.
        for (const AssemblyRecord& a : Assemblies)
            if (modMCS::FindComponent(a.Component) == c) users += (users.empty() ? "" : ", ") + a.Name;
        if (users.empty()) continue;  // no assembly uses it: it does not take part
        text += "\r\nComponent " + Components[c].Name + " (assembly " + users + "): " + phrases +
                "; a connection that does not give is a Link or a Joint.";
    }
    return text;
}

}  // namespace Module2
