/*
 * Holds the one instance of the solver's shared state, with the values it has before a run, and
 * the routines that size it. Per-body and per-assembly arrays are sized apart from the load
 * arrays, because the number of loads can change from case to case. The sizing must come before
 * any indexed access.
 */
#include "solver/SolverState.h"

// Negative sizes become 0, since casting them to size_t would ask for a huge block. The casts come
// before the product, so it cannot overflow int; 3 x 4 gives 12 zeroed cells, and old contents are
// lost.
void SolverMatrix::Size(int rows, int columns) {
    if (rows < 0) rows = 0;
    if (columns < 0) columns = 0;
    rows_ = rows;
    cols_ = columns;
    cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0);
}

void SolverMatrix::Zero() {
    for (double& c : cells_) c = 0.0;
}

CaseLoadsType CaseLoads;
SolverSettingsType SolverSettings;

int16_t UnknownCount = 0;
int16_t FullUnknownCount = 0;
int16_t FirstBodyDof = 1, LastBodyDof = 6;
int16_t AssemblyUnknownBase = 0, LoadUnknownBase = 0;
RunArray<IndexTriple> UnknownMap;
RunArray<int16_t> AssemblyFirstUnknown;
RunArray<double> Residuals;
RunArray<double> NewtonStep;
RunArray<double> ResidualsMinus;
SolverMatrix Jacobian;
int16_t FreshJacobian = 0;
int16_t IncrementalRotations = 0;

RunArray<Values6> BodyLoadSums;
RunArray<AssemblyLoads> AssemblyForcesLocal;
RunArray<AssemblyLoads> AssemblyForcesGlobal;

double MaxResidual = 0, PrevError = 0, BestError = 0, PrevBestError = 0;
int16_t FailCount = 0, RefreshCount = 0;
int32_t IterationCount = 0;
HeldSolverMessage* SolverMessageHeld = nullptr;
RunArray<Values6> BestBodyUnknowns;
RunArray<double> BestLoadForces;
RunArray<AssemblyLoads> BestAssemblyForces;

int16_t SolveAbortCode = 0;

int16_t SuspensionEnd = 3;
int16_t SdfWanted = 1;
bool ShowConvergence = false;
bool StopSolution = false;
int16_t ConvergencePointCount = 0;
FixedArray<int16_t, 1, 6> VehicleToModelAxis;
FixedArray<int16_t, 1, 6> ModelToVehicleAxis;
SpringDamperPointsType SpringDamperPoints;

ComplianceTable ComplianceMatrix;
SolverMatrix UnitLoadMatrix;
std::vector<HeldLoad> ComplianceHeldLoads;

// Assigning a fresh object restores every member's default, including those changed since.
void ResetSolverSettings() { SolverSettings = SolverSettingsType{}; }

void SizeSolverRunArrays(int bodyCount, int assemblyCount) {
    BodyLoadSums.Size(bodyCount);
    BestBodyUnknowns.Size(bodyCount);
    AssemblyForcesLocal.Size(assemblyCount);
    AssemblyForcesGlobal.Size(assemblyCount);
    BestAssemblyForces.Size(assemblyCount);
}

// Count is an int16_t, so n may be at most 32767. BestLoadForces is sized here because it runs
// parallel to Forces.
void SizeCaseLoads(int n) {
    if (n < 0) n = 0;
    CaseLoads.Map.Size(n);
    CaseLoads.Forces.Size(n);
    CaseLoads.Targets.Size(n);
    BestLoadForces.Size(n);
    CaseLoads.Count = static_cast<int16_t>(n);
}
