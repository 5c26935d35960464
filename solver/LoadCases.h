#pragma once
// Load cases and load statements of every run type, and the load-case dialog's work that is not
// drawing: reading and storing its inputs in the settings file, Apply (validate the inputs, then
// replace LoadCases and LoadStatements for the chosen run type) and the wheel constraint that
// force runs need. The dialog window holds a LoadInputs for its controls and calls these.
#include <array>
#include <cstdint>
#include <string>

// Number of non-zero force and moment values of the last "Custom" Apply (0..6); read by the SDF
// evaluation of custom forces.
extern int16_t CustomFixedCount;

namespace modLoadCases {

// RunType keys.
inline constexpr const char* kRunRide = "Ride";
inline constexpr const char* kRunRoll = "Roll";
inline constexpr const char* kRunSteering = "Steering";
inline constexpr const char* kRunLatForcePar = "LatForcePar";
inline constexpr const char* kRunLatForceOpp = "LatForceOpp";
inline constexpr const char* kRunLongitudinal = "Longitudinal";
inline constexpr const char* kRunAlignTorquePar = "AlignTorquePar";
inline constexpr const char* kRunAlignTorqueOpp = "AlignTorqueOpp";
inline constexpr const char* kRunCustom = "Custom";
inline constexpr const char* kRunUserDefined = "UserDefined";

inline constexpr const char* kWheelConstraint = "WHEEL CONSTRAINT";

// True for the five run types that load the tire contact patch.
bool IsForceRun(const std::string& runType);

// The dialog's inputs, as texts the way the user typed them.
struct LoadInputs {
    std::string RunType = kRunRide;  // the selected run-type button
    bool RecirculatingBall = false;  // gear type; false = "Rack and Pinion"
    std::string PeakUpper;           // txtPeakUpper
    std::string PeakLower;           // txtPeakLower
    std::string WheelCenter;         // txtWheelCenter
    std::string InitialDisplacement = "0";
    std::string NumSteps;            // txtNumSteps
    bool Increment = false;          // chkIncrementToRebound (intermediate steps)
    // Custom force
    std::string ApplyPoint;                 // cmbApplyPoint entry "   (<letter>) <name>"
    std::array<std::string, 6> Values{};    // txtX, txtY, txtZ, txtXX, txtYY, txtZZ
    std::array<bool, 6> Fix{};              // chkXFix .. chkZZFix
    bool InPhase = true;                    // optPhase(0)
    bool Symmetrical = true;                // chkSymmetrical (checked, never shown)
    bool TCPVerticalConstraint = false;     // chkTCPVerticalConstraint
};

// The captions of the dialog's five input rows (peak upper, peak lower, wheel centre, initial
// displacement, steps) for a run type; "" for a row the run type hides.
std::array<std::string, 5> InputCaptions(const std::string& runType, bool recirculatingBall);

// What the dialog shows when it opens: the run type to select from CurrentRunType, whether
// Steering is available and which gear type is preselected, and whether the wheel constraint
// is in the model. Also refreshes VehicleKeyPoints.
struct OpeningState {
    std::string RunType;
    bool SteeringEnabled = false;
    bool RecirculatingBall = false;
    bool TCPVerticalConstraint = false;
    std::string ApplyPoint;  // combo entry of the first statement's point, "" for none
};
OpeningState OpenLoads();

// Reads the inputs of in.RunType from the settings file (each key with its default) into in,
// then checks the wheel centre: false after the message "Model not Complete." CR LF "Missing
// Wheel Center" when the left wheel-centre key point is no point (Solve must then stay
// disabled); otherwise it fills WheelCenter (Ride, Roll, Steering, Custom) or, for the three
// force types, PeakUpper = 3/8 of the axle weight. The force types clear Increment.
bool LoadRunTypeInputs(LoadInputs& in);

// Stores the inputs in the settings file ("Solution" "Increment" always, then the run type's
// own keys; texts as typed).
void SaveLoadSettings(const LoadInputs& in);

// Index in Points of the Custom apply point named by the combo entry; -1 when none.
int ApplyPointIndex(const LoadInputs& in);

// Apply: checks every input the run type needs, and only then replaces LoadCases and
// LoadStatements (UserDefined keeps them), sets CurrentRunType, adds or removes the wheel
// constraint, stores the settings and sets LoadsApplied. A refused input shows one message
// (exclamation icon) naming it and returns false with the model and the settings unchanged.
// Refused: a shown box whose text is not a number, or beyond a Single (named by its caption and
// quoted), a step count that is not a whole number from 1 to 32767, an empty wheel centre
// (Ride, Roll, Steering), a Roll without a "WHEEL CENTER" off the centre plane, a Custom run
// without its apply point ("Apply Point Required.") or with all six loads zero. A box the run
// type hides is read as the settings file left it.
bool Apply(LoadInputs& in);

// Adds (true) or removes (false) the wheel constraint: the component "WHEEL CONSTRAINT" (a joint
// holding its third axis, created once and never removed) and its two assemblies from the tire
// contact patch points to their ground copies.
void SetWheelConstraint(bool mode);

// The statement writers. They append from the current end of LoadCases and LoadStatements, one
// case per step, its statements before its name; a negative or zero n writes nothing.
// increment: the intermediate-steps box (Ride, Roll, Steering).
void WriteRideStatements(double initial, double upperStep, double lowerStep, int n, bool increment);
void WriteRollStatements(double initial, double upperStep, double lowerStep, int n, double lateral,
                         bool increment);
void WriteSteeringStatements(double initial, double upperStep, double lowerStep, int n,
                             bool recirculatingBall, bool increment);
void WriteLatForceParStatements(double initial, double upperStep, double lowerStep, int n);
void WriteLatForceOppStatements(double initial, double upperStep, double lowerStep, int n);
void WriteLongitudinalStatements(double initial, double upperStep, double lowerStep, int n);
void WriteAlignTorqueParStatements(double initial, double upperStep, double lowerStep, int n);
void WriteAlignTorqueOppStatements(double initial, double upperStep, double lowerStep, int n);

// Custom force at point (a PointNumber) and, when symmetric, its mirror twin. values in axis
// order 1..6 (forces along, moments about the model axes); fix: held in full in every case.
void WriteCustomStatements(const std::array<double, 6>& values, const std::array<bool, 6>& fix,
                           bool symmetric, bool inPhase, bool increment, double upperStep,
                           int point, int n);

}  // namespace modLoadCases
