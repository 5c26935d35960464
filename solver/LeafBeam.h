#pragma once
// The leaf-spring beam element (component type 8): half a leaf spring as a slender beam through
// the stations of its leaf-spring table, clamped at end 1 and loaded at its free end by the six
// end-2 loads that are unknowns of the solve.
//
// Reads LeafSpringTables (BeamNumber, LeafCount, columns 1-3, 6 and 16-19 of the station rows,
// the end triad in rows k+1..k+3, all prepared by the run preparation) and LeafSegmentFrames
// (solver/PrepState.h). Writes columns 7-15 and 20-22 of the station rows of the table used:
// 7-9 station positions, 10-15 station force and moment in the local segment frame, 20-22 minus
// the station's rotation vector, all in the assembly frame (the evaluation turns 7-9 and 20-22
// into model axes). Allocates nothing.
#include "solver/Elements.h"

namespace Module2 {

// RelativeTranslation: end 2 minus end 1; LeafEndOrientation: columns the unit x, y, z axes of
// the end-2 triad; EndLoads 7-12: the unknown loads on end 2's body (read); EndLoads 1-6: the
// loads on end 1's body, moment about station 1 (written); ElementParams: P1 E, P2 torsional
// shear modulus, P3 and P4 shear moduli along section y and z. ConstraintResiduals(1..3) =
// 100 x (RelativeTranslation - computed free end), (4..6) = 1000 x (rotation vector of the
// turned end triad - rotation vector of LeafEndOrientation). LeafTableIndex: the last table
// whose BeamNumber is ComponentNumber, 0 when none (fault LeafTableMissing, nothing written).
// Each segment is one classical fourth-order Runge-Kutta step.
[[nodiscard]] ElementStatus NONLBM(const Values3& RelativeTranslation, const Matrix3x3& LeafEndOrientation,
                                   Values6& ConstraintResiduals, Values12& EndLoads,
                                   const Values6& ElementParams, int ComponentNumber, int& LeafTableIndex);

// The table NONLBM uses for ComponentNumber: the last whose BeamNumber matches; 0 when none.
int FindLeafTable(int ComponentNumber);

}  // namespace Module2
