#pragma once
// How the design-factor procedures run their statements: each statement on its own, so that
// one failing value (a division by zero, an index outside a table) shows one message naming
// the procedure and the line, stores nothing, and the evaluation goes on with the next.
//
// Every division goes through Div and every stored value through Finite, so no infinity and no
// "not a number" ever reaches a working array, a result table or a file.
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "sdf/SdfState.h"

namespace SdfMath {

inline KvError DivisionByZero() { return KvError("Division by zero", 11); }

// a / b; a zero divisor raises "Division by zero", a result too large "Overflow".
inline double Div(double a, double b) {
    if (b == 0.0 || std::isnan(b)) throw DivisionByZero();
    const double q = a / b;
    if (!std::isfinite(q)) throw Overflow();
    return q;
}

// v itself when it is a number of finite size, else "Overflow".
inline double Finite(double v) {
    if (!std::isfinite(v)) throw Overflow();
    return v;
}

// Square root; a negative argument raises "Invalid procedure call or argument".
inline double Sqrt(double v) {
    if (!(v >= 0.0)) throw KvError("Invalid procedure call or argument", 5);
    return Finite(std::sqrt(v));
}

// v as a Single (the vehicle data holds Singles); too large for one raises "Overflow".
inline float Single(double v) {
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) throw Overflow();
    return static_cast<float>(v);
}

// The divisor a formula uses in place of an exact 0.
inline double NonZeroOr(double d, double replacement) { return d == 0.0 ? replacement : d; }

// The smallest change of a travel (model length unit) and of an angle (radian) the equilibrium
// tells from zero. It converges to residual loads of 0.001, which over a soft wheel rate of some
// 10 per length unit leave 1e-4; its prescribed rotations converge to 0.001 / 1000. A factor
// formed over a smaller change is not defined.
inline constexpr double kTravelResolution = 1e-4;
inline constexpr double kAngleResolution = 1e-6;
// Beyond this distance (model length unit) no suspension has an instant centre: a swing arm or
// a roll centre farther away is not defined.
inline constexpr double kFarthestCentre = 1e7;
// The comment of a factor that is 0 because it is not defined in the case.
inline constexpr const char* kNotDefined = "Not defined";

}  // namespace SdfMath

// Short names of the working state in the formulas of the SDF routines.
namespace SdfAccess {

inline constexpr double kDeg = 57.29578;             // degrees per radian of the angle SDFs
inline constexpr double kDegCompliance = 57.295779;  // and of the compliance SDFs

// SdfWorkSides (side 1 left, 2 right) and SdfWorkAverage by SDF number.
inline double& S(int side, int n) { return SdfWorkSides[side][n]; }
inline double& A(int n) { return SdfWorkAverage[n]; }
// VehicleKeyPointCoords: component c of key-point row r.
inline double& K(int c, int r) { return VehicleKeyPointCoords(c, r); }
// VehicleValues slot k, widened to Double.
inline double V(int slot) { return VehicleValues[slot]; }

}  // namespace SdfAccess

// Whether this is the first failure of statement `key` of a procedure with this description
// in the current run; ClearSdfWork starts a new run. The evaluation runs once per case, and a
// statement that fails in one case mostly fails in every case: one message tells it.
bool FirstSdfReportInRun(const char* procedure, int key, const std::string& description);

// The statements of one procedure. run(line, [&] { ... }) runs one statement; an error is
// reported as "<description>" CR LF "in Kinevra.<object>.<procedure> at line <line>" the first
// time it happens in a run, and the statement counts as not done (false). Shown(shownLine, key,
// ...) does the same for a procedure without line numbers: it tells shownLine and tells one
// statement from another by key. A statement that computes design factor sdf names it
// (run(line, sdf, ...), Shown(shownLine, key, sdf, ...)): the message then says which factor is
// 0 in the cases where the statement fails. The evaluation starts every case from 0, so a
// failed factor shows 0 there, not an earlier case's value.
class SdfStatements {
public:
    SdfStatements(const char* object, const char* procedure) : object_(object), procedure_(procedure) {}

    template <class F>
    bool operator()(int line, F&& statement) const {
        return Shown(line, line, 0, statement);
    }
    template <class F>
    bool operator()(int line, int sdf, F&& statement) const {
        return Shown(line, line, sdf, statement);
    }
    template <class F>
    bool Shown(int shownLine, int key, F&& statement) const {
        return Shown(shownLine, key, 0, statement);
    }
    template <class F>
    bool Shown(int shownLine, int key, int sdf, F&& statement) const {
        try {
            statement();
            return true;
        } catch (const std::exception& e) {
            if (FirstSdfReportInRun(procedure_, key, e.what()))
                ReportError(std::string(e.what()) + FactorNote(sdf), object_, procedure_, shownLine);
            return false;
        }
    }

private:
    // ": <name> (SDF <n>) is 0 where this fails", or nothing when no factor is named.
    static std::string FactorNote(int sdf) {
        if (sdf < 1 || sdf > kSdfCount) return "";
        return ": " + SdfNames[sdf] + " (SDF " + std::to_string(sdf) + ") is 0 where this fails";
    }
    const char* object_;
    const char* procedure_;
};
