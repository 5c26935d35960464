/*
 * Holds the storage for the per-case results and the values of the run under way, and sizes six of
 * the tables from the current model's counts, discarding what they held.
 */
#include "solver/ResultTables.h"

#include "app/ModelTables.h"
#include "app/SdfTables.h"

ResultArray<double, 3> CasePointPositions;
ResultArray<double, 3> CaseBodyPositions;
ResultArray<double, 4> CaseAssemblyForces;
ResultArray<double, 3> SdfValues;
ResultArray<std::string, 2> SdfComments;
ResultArray<float, 3> SdfExtraValues;
ResultArray<float, 4> CaseLeafStations;
float DesignTrackWidth = 0.0f;

int16_t CurrentLoadCase = 0;
RunArray<Values3> DesignPointPositions;
float ComponentInputValue = 0.0f;
bool DesignStopRequested = false;

void SizeResultTables(int caseCount) {
    SdfValues.Size({caseCount, kSdfCount, 3});
    CasePointPositions.Size({caseCount, Points.Count(), 3});
    SdfComments.Size({caseCount, kSdfCount});
    CaseAssemblyForces.Size({caseCount, Assemblies.Count(), 2, 12});
    CaseBodyPositions.Size({caseCount, Bodies.Count(), 6});
    const int springs = LeafSpringTables.Count();
    // With 3 cases and 2 springs this makes 3 x 2 x 17 x 6 = 612 values; without springs Upper(1)
    // is 0 too.
    CaseLeafStations.Size({springs > 0 ? caseCount : 0, springs, kLeafStationRows, 6});
}
