#pragma once
// The equilibrium iteration of one load case and the wheel compliance step: numbering of the
// unknowns, residual evaluation (body positions and element loads, then the load balance of
// every body), the finite-difference Jacobian, the linear solve through a reused inverse, the
// limited Newton update, the modified-Newton iteration and the compliance matrix by unit loads.
// All of them work on the program-wide state of solver/SolverState.h and solver/PrepState.h.
//
// A case driver calls, per case: ResetSolverSettings(); SolveAbortCode = 0; a flag = 0;
// GETIT(flag); then, for a front or rear suspension, Sdf(). The run sizes the per-run arrays
// (SizeSolverRunArrays) and each case's loads (SizeCaseLoads) before.
//
// Failures end the case with one message: every routine here that meets an error reports it
// once and sets SolveAbortCode (1, or the codes named below), and every caller stops when
// SolveAbortCode is not 0 after a call.
#include <cstdint>
#include <string>

#include "solver/SolverState.h"

namespace Module2 {

// Numbers the unknowns of the current case (bodies from table row 3 on, then the assembly
// unknowns of joints, fixed-length links and leaf beams, then the prescribed displacements of
// CaseLoads) and sizes UnknownMap, Residuals, NewtonStep, ResidualsMinus, Jacobian and
// AssemblyFirstUnknown, all zero. A joint whose constrained axes do not number its type - 10, or
// any other error, is reported ("in Kinevra.Module2.PACK") with SolveAbortCode = 1.
void PACK();

// First half of a residual evaluation: rotation matrices and point positions of the bodies in
// scope, then the element of every assembly in scope, its end loads in the assembly frame and
// in model axes, and the equations of joints, links and leaf beams into Residuals.
// Selector < 0: everything; 0: the bodies whose pose flag is False and the assemblies with an end
// on one; >= 1: that assembly only. Clears the balance flag of the end bodies of every assembly
// it evaluates (and, with Selector 0, of every body it re-positions).
// Stops at the first fault: "Problem with Assembly: <name>" for a missing end point
// (SolveAbortCode 100); an element that cannot produce its loads, one message naming the
// assembly and its component (SolveAbortCode 1); any other error, "in Kinevra.Module2.POSI at
// line 0" (SolveAbortCode -99).
void POSI(int Selector, const RunArray<bool>& BodyPoseCurrent, RunArray<bool>& BodyBalanceCurrent);

// Second half: BodyLoadSums of the bodies in scope (Selector < 0 every body, else those whose
// flag is False) from the assembly end loads and the case loads, then the body rows and the
// prescribed-displacement rows of Residuals. The flags are only read.
void ERRS(int Selector, const RunArray<bool>& BodyBalanceCurrent);

// Jacobian by central differences at the current unknowns, through partial evaluations; every
// unknown, load and residual is as on entry when it returns without an abort. Sets
// FreshJacobian = -1.
void GETJAC();

// RhsCount 1: NewtonStep = -inverse(Jacobian) x Residuals; otherwise the first RhsCount columns
// of UnitLoadMatrix become inverse(Jacobian) times themselves. Inverts Jacobian in place first
// when it is fresh (FreshJacobian < 0). Order: UnknownCount.
void SOLVE(int RhsCount);

// Gauss-Jordan inversion in place of the leading N x N block of A, with pivot search along one
// row and column unscrambling. A zero pivot: ":ZERO PIVOT IN MATINV", SolveAbortCode = 1, A left
// partly eliminated. With ShowConvergence on, "Zero row <i>" / "Zero column <i>" first. With
// nameUnknown (the Jacobian's inversion: UnknownText) the message also says which unknown no
// equation determines; a message shown at once (not held by the iteration) ends with
// OutOfScaleRates (solver/Elements.h).
void MATINV(int N, SolverMatrix& A, std::string (*nameUnknown)(int) = nullptr);
// The sign of the determinant of the matrix MATINV last inverted whole: 1 or -1; 0 after a zero
// pivot.
extern int InvertedSign;

// What unknown n of the case stands for, as a sentence for the user: the body and the direction
// of a body unknown, the assembly and axis of a reaction, the point and axis of a prescribed
// displacement; "" for a number that is no unknown.
std::string UnknownText(int n);
// The unknown in the words UnknownText uses: "the rotation about Z of body AXLE", "the force
// along its local axis 1 of assembly PANHARD ROD", "the force that holds point P at its
// prescribed displacement along Z on body B"; "" for a number that is no unknown.
std::string UnknownSubject(int n);

// The assembly whose element puts the largest load into component slot (1-3 force, 4-6 moment
// about the reference point) of body b's balance at the last evaluation; 0 when none touches it.
int LargestLoadOn(int b, int slot);

// Applies NewtonStep to the unknowns, the whole step shrunk uniformly so that no body moves
// more than MaxTranslationStep along or MaxRotationStep about a model axis.
void Unpack();
// The two halves of Unpack: the uniform scale (1 or below) that keeps NewtonStep within the step
// limits, and the unknowns increased by s times NewtonStep (raises KvError on a bad index).
double StepLimitScale();
void ApplyStep(double s);

// Brings the current case to equilibrium (largest |residual| below 0.001), the equilibrium its
// load leads to from its start (the state the case before left, or the design position).
// 1. The modified Newton iteration: JacobianFlag 0 on entry forces a fresh Jacobian at the first
//    iteration; set to 1 at every refresh. Its result stands, as the iteration left it, when it
//    lies where the load leads: within the step limits of its first step's linear prediction and
//    off it by at most half that step (or by 1/100 of the step limits), or else, at the cost of
//    one Jacobian there, near (in the same sense) the mean of the first step and of the same load
//    change taken from the solution (minus its Jacobian's inverse times the start's residuals).
// 2. When it fails (the refresh rules, SolverSettings.MaxIterations iterations, residuals that stop
//    being numbers, an element fault or a zero pivot met after the first step): full Newton steps
//    from the start, a fresh Jacobian at every step, at most 25; their result is judged as in 1.
// 3. Otherwise, or when the solution found lies elsewhere: the case's path in increments, each
//    solved by at most 8 full Newton steps from the one before and halved (to 1/256 at the
//    least) where it finds no solution within the step limits of its own first step, at most 200
//    Jacobians in all. For the first case the design position is first brought to rest without
//    the case's forces, with its prescribed points held where they are; then the case's load
//    change is applied. The path's end is filed; the solution of 1 or 2 when it is the same
//    equilibrium.
// 4. When the path stops part of the way and nothing was found: full Newton steps from where it
//    stopped under the whole load; a solution there within reach of that state (as in 1) is filed.
// All attempts evaluate at most 5 x SolverSettings.MaxIterations times. Messages of element faults
// and zero pivots are held meanwhile: one met at the start state ends the case as before. When
// every way fails the case ends with SolveAbortCode 1 and one message, "Solution Failed" and the
// case (its number, and its name as the result windows list it: an intermediate step by the case
// it leads to), then: with an equilibrium found that the path does not reach, that the load could
// not be followed from the previous state (the suspension snaps through once the share the path
// reached is applied, to an equilibrium that far from the path's last state, at the point moved
// most) and what to try, the path's last state filed; with the path stopped part of the way, how
// far it was followed and the unknown (UnknownSubject) whose residual is largest in its last
// state, which is filed; else where the iteration ended, with the message of the fault it met or
// the unknown whose residual is largest there and, for a body, the assembly that carries the
// largest load in that direction. Every such message ends with OutOfScaleRates (solver/Elements.h).
// Ends with SolveAbortCode 0 (converged or stopped: see StopSolution), 1 after that message, or the
// code an abort of a called routine left. An error of its own raises KvError "Module2 component
// failure" (number &H80040064, source "Kinevra.Module2.GETIT").
void GETIT(int16_t& JacobianFlag);

// Wheel compliance matrix of the converged case by unit loads at the wheel centres (and, for a
// front suspension, a lateral unit load at the steering key point), with the prescribed
// displacements of the case left out. A zero pivot, or a key point on a fixed body (reported
// once, naming the point), leaves ComplianceMatrix unwritten with SolveAbortCode 1; a case that
// ended with SolveAbortCode set is left alone.
void Sdf();

// One point of the convergence chart: counts ConvergencePointCount up and hands the row and the
// value to the installed chart (nothing when none is installed).
void AddChart(double value);

// The solve window's chart: row = ConvergencePointCount; value = the largest residual (the chart
// plots its base-10 logarithm, and only the row when it is 0).
using ConvergenceChartSink = void (*)(int row, double value);
// Installs the chart (nullptr removes it); returns the previous one.
ConvergenceChartSink InstallConvergenceChart(ConvergenceChartSink sink);

}  // namespace Module2
