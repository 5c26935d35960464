/*
 * Defines the solver's working arrays and gives them their sizes and starting values from the
 * model tables. The point and assembly arrays are filled independently of the body arrays.
 * SizeBodyWorkArrays must run before ChooseBodyReferencePoints, which writes body origins into an
 * array it does not size itself.
 */
#include "solver/PrepState.h"

#include "app/Module1.h"
#include "app/ModelTables.h"
#include "app/modPoints.h"

RunArray<Values6> BodyPositions;
RunArray<Matrix3x3> BodyRotationMatrices;
RunArray<Values3> BodyRotationVectors;
RunArray<Values6> BodyPositionsBase;
RunArray<bool> BodyBalanceCurrent;
RunArray<bool> BodyRotationCurrent;
RunArray<int16_t> BodyReferencePoints;

RunArray<int16_t> PointBodyIndexes;
RunArray<AssemblyIndexSet> AssemblyPointIndexes;
RunArray<AxisCurveSet> AssemblyAxisCurves;
RunArray<Matrix3x3> AssemblyFrames;
RunArray<Values3> PointLocalOffsets;
RunArray<double> BeamDesignLengths;
RunArray<LeafSpringFrames> LeafSegmentFrames;

// Size replaces the old contents, so a repeat call also sets both Current flags to false and
// nothing computed earlier still counts as up to date.
void SizeBodyWorkArrays(int bodyCount) {
    BodyPositions.Size(bodyCount);
    BodyRotationMatrices.Size(bodyCount);
    BodyRotationVectors.Size(bodyCount);
    BodyPositionsBase.Size(bodyCount);
    BodyBalanceCurrent.Size(bodyCount);
    BodyRotationCurrent.Size(bodyCount);
    BodyReferencePoints.Size(bodyCount);
}

void SizeRunArrays() {
    const int np = Points.Count();
    PointBodyIndexes.Size(np);
    for (int p = 1; p <= np; ++p)
        PointBodyIndexes[p] = static_cast<int16_t>(modPoints::PointBody(Points[p].PointNumber));
    PointLocalOffsets.Size(np);

    const int na = Assemblies.Count();
    AssemblyFrames.Size(na);
    BeamDesignLengths.Size(na);
    AssemblyAxisCurves.Size(na);
    AssemblyPointIndexes.Size(na);
    for (int a = 1; a <= na; ++a) {
        const AssemblyRecord& r = Assemblies[a];
        AssemblyIndexSet& s = AssemblyPointIndexes[a];
        s[1] = r.Component;
        s[2] = r.Position;
        s[3] = r.Connection;
        s[4] = r.Reference1;
        s[5] = r.Reference2;
    }
    LeafSegmentFrames.Size(LeafSpringTables.Count());
}

void ChooseBodyReferencePoints(int suspensionEnd) {
    const int nb = Bodies.Count();
    // Bodies 1 and 2 are skipped and keep 0 unless an override below matches them.
    for (int b = 3; b <= nb; ++b) {
        const int number = Bodies[b].Number;
        for (int p = 1; p <= Points.Count(); ++p) {
            if (modPoints::PointBody(Points[p].PointNumber) == number) {
                BodyReferencePoints[b] = static_cast<int16_t>(p);
                // The first match in table order wins, so reordering Points can move a body's
                // origin.
                break;
            }
        }
    }
    // The wheel centres and, at the front, the pitman-arm ball are the origins of their bodies.
    auto override = [&](int keyPoint) {
        const int body = modPoints::PointBody(keyPoint);
        // Unlike the loop above, this search starts at body 1; a key point whose body number is
        // not in Bodies changes nothing.
        for (int b = 1; b <= nb; ++b) {
            if (Bodies[b].Number == body) {
                BodyReferencePoints[b] = static_cast<int16_t>(Module1::FindPnt(keyPoint));
                return;
            }
        }
    };
    // These run after the general choice so that they replace it; if two key points share a body,
    // the later call wins.
    override(VehicleKeyPoints[1]);
    override(VehicleKeyPoints[3]);
    if (suspensionEnd == 1) override(VehicleKeyPoints[8]);
}
