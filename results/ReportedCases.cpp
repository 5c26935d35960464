/*
 * Sorts load cases into reported and unreported by name, and judges by table bounds whether the
 * stored results still fit the open model. The currency checks compare table dimensions with the
 * present counts, and the per-case checks test the index range first, so they accept any case
 * number.
 */
#include "results/ReportedCases.h"

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "solver/ResultTables.h"

namespace ReportedCases {

// Only a name of exactly one blank hides a case; an empty name counts as reported. The index is
// not checked here.
bool IsReported(int loadCase) { return LoadCases[loadCase] != " "; }

int UnreportedCount() {
    int n = 0;
    for (const std::string& name : LoadCases)
        if (name == " ") ++n;
    return n;
}

std::vector<int> List() {
    std::vector<int> cases;
    for (int c = 1; c <= LoadCases.Count(); ++c)
        if (IsReported(c)) cases.push_back(c);
    return cases;
}

bool SdfResultsCurrent() {
    const int cases = LoadCases.Count();
    return ModelSolved && SdfValues.Upper(1) == cases && SdfValues.Upper(2) == kSdfCount &&
           SdfValues.Upper(3) == 3 && SdfComments.Upper(1) == cases && SdfComments.Upper(2) == kSdfCount;
}

bool CaseResultsCurrent() {
    const int cases = LoadCases.Count();
    return ModelSolved && CasePointPositions.Upper(1) == cases && CasePointPositions.Upper(2) == Points.Count() &&
           CasePointPositions.Upper(3) == 3 && CaseBodyPositions.Upper(1) == cases &&
           CaseBodyPositions.Upper(2) == Bodies.Count() && CaseBodyPositions.Upper(3) == 6 &&
           CaseAssemblyForces.Upper(1) == cases && CaseAssemblyForces.Upper(2) == Assemblies.Count() &&
           CaseAssemblyForces.Upper(3) == 2 && CaseAssemblyForces.Upper(4) == 12;
}

bool SdfCaseAvailable(int loadCase) {
    return loadCase >= 1 && loadCase <= LoadCases.Count() && SdfResultsCurrent();
}

bool CaseAvailable(int loadCase) {
    return loadCase >= 1 && loadCase <= LoadCases.Count() && CaseResultsCurrent();
}

float SdfExtra(int loadCase, int slot, int extra) {
    // Checks the table's size but not slot and extra themselves, so callers must keep to 1..3 and
    // 1..2.
    if (loadCase < 1 || loadCase > SdfExtraValues.Upper(1) || SdfExtraValues.Upper(2) < 3 ||
        SdfExtraValues.Upper(3) < 2)
        return 0.0f;
    return SdfExtraValues(loadCase, slot, extra);
}

}  // namespace ReportedCases
