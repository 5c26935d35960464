#pragma once
// Force elements of the equilibrium solve, one routine per component type, evaluated for one
// assembly at a time by the body-position and element evaluation (Module2::POSI).
//
// Call protocol (all in the assembly's current frame):
//   RelativeTranslation (1..3)  end 2 (Connection point) minus end 1 (Position point)
//   RelativeRotation    (1..3)  rotation vector of end 2's body minus that of end 1's body, rad
//   EndLoads            (1..12) in and out: 1-3 force and 4-6 moment at end 1, 7-12 at end 2,
//                               the loads the element applies to the bodies at its ends; a
//                               positive rate times a positive deflection gives a positive
//                               load at end 1 (a stretched element pulls end 1 toward end 2)
//   ElementParams       (1..6)  the component's P1..P6 as the evaluation prepared them
//
// Every routine returns an ElementStatus instead of reporting: a fault (a curve at its pole, a
// bump stop at its travel limit, coincident beam ends, ...) means the loads of this call are
// not usable. The evaluation stops at the first fault, shows ElementFaultMessage once and ends
// the case as failed. The routines show no message, keep no state and allocate nothing.
//
// Program-wide state read here: Components (curve coefficients, by index), AssemblyAxisCurves
// and BeamDesignLengths (solver/PrepState.h, filled by the run preparation), ModelUnits
// .AngleLabel (bushing rotational rates per degree when it is "DEG"), StabarEffectiveness
// (app/ProgramState.h). The leaf beam is in solver/LeafBeam.h.
//
// A KvError "Subscript out of range" leaves a routine only for an index that ValidateElementData
// and the run preparation refuse before the first case (an assembly index outside the run
// arrays, a curve index that names no component).
#include <cstdint>
#include <string>

#include "solver/Vec3.h"

namespace Module2 {

enum class ElementFault : int16_t {
    None = 0,
    CurveDivisor,         // a zero coefficient divides in the law in use (C3 or C6; C1 of 99999)
    CurveTravelLimit,     // hyperbolic curve (9999) at or beyond a pole: x >= C2 or x <= -C3
    CurveNotFinite,       // the curve's value overflowed
    SpringTravelLimit,    // hyperbolic spring (P5 = 9999) at or beyond its travel limit P3
    BumpStopTravelLimit,  // bump stop closed to or beyond its travel limit P3
    BeamZeroLength,       // tube beam whose ends coincide
    BeamPoissonRatio,     // tube beam with Poisson's ratio -1
    RackInputAxis,        // rack whose P6, rounded, is not an axis 1..6
    LoadsNotFinite,       // an end load overflowed
    LeafTableMissing,     // no leaf-spring table carries the leaf beam's component number
    LeafStationCount,     // the table's station count is not 1..14
    LeafZeroDivisor,      // a zero modulus or section property reached in the integration
};

struct ElementStatus {
    ElementFault Fault = ElementFault::None;
    int Curve = 0;   // curve faults: index in Components of the curve component
    int Detail = 0;  // curve faults: assembly axis 1..6; leaf faults: station row; else 0
    bool Ok() const { return Fault == ElementFault::None; }
};

// The one message for a fault met while evaluating assembly `AssemblyIndex`: names the
// assembly, its component (and the curve component for curve faults) and what went wrong.
std::string ElementFaultMessage(const ElementStatus& status, int AssemblyIndex);

// Checks the element data that comes from the model file before the first case of a run, over
// every assembly whose component exists: a rack's input axis P6 (rounded) must be 1..6; a
// joint's type must be 11..16, each of its P1..P6 either below or equal 0 (free) or 1 and
// above (constrained), and the number of constrained axes type - 10; a tube beam's Poisson's
// ratio must not be -1; a leaf beam needs a leaf-spring table with its component number (the
// last one wins, as in the element), a station count of 1..14, moduli P1..P4 not 0, and its
// orientation points P5, P6 in the point table. Returns "" when all is well, else one message,
// "Check the following Assembly(s)" followed by one line per fault naming the assembly and
// its component (to be shown with the title "Model Errors"); the run is then refused.
std::string ValidateElementData();

// The components whose linear rates (a bushing's P1..P6, a spring's P2, a rack's P2..P5, each
// unless a curve replaces it) are too stiff for the iteration to balance in this model: a rate
// whose load changes by more than a tenth of the convergence bound when its ends move by the
// rounding of the model's coordinates (the largest coordinate times the double's epsilon; for a
// rotational rate, per radian, the epsilon itself). One line per such component in use, each
// beginning with a line break: "Component <name> (assembly <names>): its rate P<n> of <value>
// <unit> is beyond the <limit> <unit> the solver can balance in this model; a connection that
// does not give is a Link or a Joint."; "" when there is none. The failures of a case add it.
std::string OutOfScaleRates();

// True when a joint parameter constrains its axis (the editors write 0 and 100). The unknown
// numbering should use the same test; ValidateElementData refuses values in (0, 1).
inline bool JointAxisConstrained(double p) { return p >= 1.0; }

// Value of the non-linear law with coefficients C[0..5] = C1..C6 at x (C6 selects: 999
// polynomial, 9999 hyperbolic, 99999 exponential rack law, else the exponential law with C6 its
// sixth coefficient). On a fault returns 0 and sets fault.
double CurveLaw(double x, const double (&C)[6], ElementFault& fault);

// Six-axis bushing (type 1): per axis the linear rate P(i) or the curve AssemblyAxisCurves(i);
// rotational loads times 57.29578 when the angle unit is "DEG". Writes all twelve loads.
[[nodiscard]] ElementStatus BUSH(const Values3& RelativeTranslation, const Values3& RelativeRotation,
                                 Values12& EndLoads, const Values6& ElementParams, int AssemblyIndex);

// Steering rack or gear (type 4): P1 the imposed offset along input axis P6 (rounded half to
// even), P2 axial, P3 radial (axes 2, 3), P4 torsional, P5 coning (axes 5, 6) rates; the curve
// of slot m (2, 3, 3, 4, 5, 5) replaces the rate of axis j. Writes all twelve loads.
[[nodiscard]] ElementStatus Rack(const Values3& RelativeTranslation, const Values3& RelativeRotation,
                                 Values12& EndLoads, const Values6& ElementParams, int AssemblyIndex);

// One curve's law at CurveInput(1): EndLoads(1) = law, 2..6 = 0, 7..12 = -(1..6). A curve
// component placed in an assembly (type 7) is evaluated by it with RelativeTranslation.
[[nodiscard]] ElementStatus NONBSH(const Values3& CurveInput, Values12& EndLoads,
                                   const Values6& CurveCoefficients);

// Spring/damper line (type 2): axial force from the change of length L - P1, linear/polynomial
// (P2..P5) or hyperbolic (P5 = 9999: P2 a / (P3^2 - a^2)), compression only (P6 < 0), tension
// only (P6 > 0) or both. Writes all twelve loads; moments are 0.
[[nodiscard]] ElementStatus SPRING(const Values3& RelativeTranslation, Values12& EndLoads,
                                   const Values6& ElementParams);

// Fixed-length link (type 5): Residual = (L - P1) x 100; clears loads 2-6 and 8-12, leaves the
// unknown force in loads 1 and 7.
[[nodiscard]] ElementStatus SPHERE(const Values3& RelativeTranslation, double& Residual,
                                   Values12& EndLoads, const Values6& ElementParams);

// Bump stop (type 9): no load while RelativeTranslation(1) > P1 (gap open), else
// EndLoads(1) = -P2 a / (P3^2 - a^2), EndLoads(7) = -EndLoads(1), a = P1 - x. Writes all twelve.
[[nodiscard]] ElementStatus BUMPST(const Values3& RelativeTranslation, Values12& EndLoads,
                                   const Values6& ElementParams);

// Tube beam (type 3): Euler-Bernoulli beam clamped at end 1 in the assembly frame. Section by
// properties (P1 A >= 0, P2 J, P3 I3, P4 I2, P5 E, P6 nu) or as a round tube (P1 = -outer,
// P2 = -inner diameter; modulus P5 x StabarEffectiveness / 100). Axial free length
// BeamDesignLengths(AssemblyIndex); bending and torsion use the current length. Writes all
// twelve loads; ElementParams is not changed.
[[nodiscard]] ElementStatus BEAM(const Values3& RelativeTranslation, const Values3& RelativeRotation,
                                 Values12& EndLoads, const Values6& ElementParams, int AssemblyIndex);

// Joint (type above 10): for every axis j with P(j) >= 1, in axis order, one equation:
// RelativeTranslation(j) x 100 or RelativeRotation(j - 3) x 1000, packed from
// ConstraintResiduals(1). Loads of free axes (j and j + 6) are cleared, those of constrained
// axes (the reaction unknowns) left alone, as are the unused ConstraintResiduals.
[[nodiscard]] ElementStatus constrant(const Values3& RelativeTranslation, const Values3& RelativeRotation,
                                      Values6& ConstraintResiduals, Values12& EndLoads,
                                      const Values6& ElementParams, int ComponentType);

// The load (force 1-3, moment 4-6) acting at PointB carried to PointA:
// same force, moment M_B + (B - A) x F. LoadAtA may be LoadAtB.
void GLLOAD(const Values3& PointA, const Values3& PointB, const Values6& LoadAtB, Values6& LoadAtA);

}  // namespace Module2
