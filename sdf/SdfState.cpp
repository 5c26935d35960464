/*
 * Holds the single copy of the working values that the design-factor routines pass to one another
 * through globals, with a record of the failures already reported. SdfStatements consults that
 * record before showing a message, and ClearSdfWork resets values and record together.
 */
#include "sdf/SdfState.h"

#include <set>
#include <string>
#include <tuple>

#include "sdf/SdfStatements.h"

FixedArray<SdfNumberValues, 1, 2> SdfWorkSides;
SdfNumberValues SdfWorkAverage;
FixedArray<int16_t, 0, 7> KeyPointIndexes;
SdfMatrix<3, 8> VehicleKeyPointCoords;

double DesignGroundTrack = 0;
double TireLoadedRadius = 0;
double DriveForceLever = 0;
double DiveSquatLever = 0;
double AntiLiftLever = 0;
double BrakeForceLever = 0;
double TireRadialRate = 0;
double EffectiveAxleRatio = 0;

int16_t ComplianceLoadCount = 0;
ComplianceTable ComplianceWithTires;
SdfMatrix<6, 12> RotationProjection;

double SavedCgHeight = 0;
double SavedFrontAxleWeight = 0;
double SavedRearAxleWeight = 0;
double SuspensionRollCompliance = 0;
double TotalRollCompliance = 0;

namespace {
// The statements that have reported a failure in this run: procedure, key, description.
std::set<std::tuple<std::string, int, std::string>> ReportedThisRun;
}  // namespace

bool FirstSdfReportInRun(const char* procedure, int key, const std::string& description) {
    // Tests and records in one step: second is true only if the triple was new. For one procedure
    // and key, "Division by zero" then "Overflow" both give true; a repeat gives false.
    return ReportedThisRun.emplace(procedure, key, description).second;
}

// A global added above needs its own reset here, or it carries its value into the next run.
void ClearSdfWork() {
    ReportedThisRun.clear();
    SdfWorkSides[1].Fill(0.0);
    SdfWorkSides[2].Fill(0.0);
    SdfWorkAverage.Fill(0.0);
    KeyPointIndexes.Fill(0);
    VehicleKeyPointCoords = {};
    DesignGroundTrack = TireLoadedRadius = 0;
    DriveForceLever = DiveSquatLever = AntiLiftLever = BrakeForceLever = 0;
    TireRadialRate = EffectiveAxleRatio = 0;
    ComplianceLoadCount = 0;
    ComplianceWithTires = {};
    RotationProjection = {};
    SavedCgHeight = SavedFrontAxleWeight = SavedRearAxleWeight = 0;
    SuspensionRollCompliance = TotalRollCompliance = 0;
}
