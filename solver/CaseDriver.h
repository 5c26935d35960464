#pragma once
// The load-case driver: solves the case CurrentLoadCase with the CaseLoads the run has bound and
// files it into the result tables (solver/ResultTables.h).
namespace Module2 {

// One case. On case 1 it also sizes the per-body working arrays, takes DesignPointPositions,
// chooses the body origins and prepares the model (Module2::PRERUN, Module2::OREINT). Then it
// runs the iteration (Module2::GETIT) and files the state reached, converged or not: point
// positions, leaf stations, assembly end loads and body positions. For a front or rear
// suspension (SuspensionEnd below 3) with SdfWanted 1 it then forms the wheel compliance
// (Module2::Sdf) and evaluates and files the design factors.
//
// True: the case went through to its end; SolveAbortCode then tells whether it converged (0) or
// failed (1, after the iteration's "Solution Failed"). False: the preparation of case 1 failed,
// or SolveAbortCode was not 0 after the compliance step (no design factors are filed); the run
// then ends as stopped. An error inside the driver or the iteration is reported once ("in
// Kinevra.Module2.cansgo at line <n>") and ends the case as failed, never as converged.
bool cansgo();

// The solve window's chart, emptied to one row at the start of every case while ShowConvergence
// is on (its points come through Module2::AddChart). Installs the reset (nullptr removes it);
// returns the previous one.
using ConvergenceChartReset = void (*)();
ConvergenceChartReset InstallConvergenceChartReset(ConvergenceChartReset reset);

}  // namespace Module2
