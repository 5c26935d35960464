// Wheel compliance matrix of a solved case by unit loads at the wheel centres.
#include <cstdlib>
#include <string>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "solver/Module2Iteration.h"

namespace Module2 {

namespace {

constexpr int kKeys = 3;

// Point indexes of the left wheel centre, the right wheel centre and the steering key point;
// 0 for one that is not in the point table.
void FindKeyPoints(FixedArray<int, 1, kKeys>& key) {
    key.Fill(0);
    const int np = Points.Count();
    for (int p = 1; p <= np; ++p) {
        const int number = Points[p].PointNumber;
        if (number == VehicleKeyPoints[1]) key[1] = p;
        if (number == VehicleKeyPoints[3]) key[2] = p;
        if (number == VehicleKeyPoints[8]) key[3] = p;
    }
}

// The first body unknown of body b (a free body, table row 3 on).
int FirstUnknownOfBody(int b) { return (b - 3) * 6; }

}  // namespace

void Sdf() {
    // A failed or aborted case has shown its one message; evaluating it again would repeat it.
    if (SolveAbortCode != 0) return;
    FullUnknownCount = UnknownCount;
    try {
        UnitLoadMatrix.Size(UnknownCount, 13);
        IncrementalRotations = 1;
        GETJAC();
        IncrementalRotations = 0;
        if (SolveAbortCode != 0) return;

        FixedArray<int, 1, kKeys> key;
        FindKeyPoints(key);
        const int keyCount = SuspensionEnd == 1 ? 3 : 2;
        const int columnCount = SuspensionEnd == 1 ? 13 : 12;

        // A key point on a fixed body has no equations: the compliance cannot be formed.
        for (int k = 1; k <= keyCount; ++k) {
            if (key[k] == 0) continue;
            const int b = PointBodyIndexes[key[k]];
            if (b < 3) {
                MsgBox("The key point " + Points[key[k]].Name + " is on the fixed body " + Bodies[b].Name +
                           ": the wheel compliance cannot be computed",
                       MsgButtons::OK, MsgIcon::Exclamation);
                SolveAbortCode = 1;
                return;
            }
        }
        for (int m = 1; m <= 2; ++m)
            if (key[m] == 0) throw KvError("A wheel centre key point is missing");

        UnitLoadMatrix.Zero();
        UnknownCount = LoadUnknownBase;  // the prescribed displacements are left out

        int column = 0;
        for (int k = 1; k <= keyCount; ++k) {
            if (key[k] == 0) continue;
            const int first = FirstUnknownOfBody(PointBodyIndexes[key[k]]);
            const int axes = k == 3 ? 1 : 6;
            for (int i = 1; i <= axes; ++i) {
                ++column;
                const int v = VehicleToModelAxis[i];
                UnitLoadMatrix(first + std::abs(v), column) = v > 0 ? -1.0 : 1.0;
            }
        }

        SOLVE(columnCount);
        if (SolveAbortCode == 0) {
            column = 0;
            for (int k = 1; k <= keyCount; ++k) {
                if (key[k] == 0) continue;
                const int axes = k == 3 ? 1 : 6;
                for (int i = 1; i <= axes; ++i) {
                    ++column;
                    const int c = (k - 1) * 6 + i;
                    for (int m = 1; m <= 2; ++m) {
                        const int first = FirstUnknownOfBody(PointBodyIndexes[key[m]]);
                        for (int j = 1; j <= 6; ++j) {
                            const int w = ModelToVehicleAxis[j];
                            const double x = UnitLoadMatrix(first + j, column);
                            ComplianceMatrix((m - 1) * 6 + std::abs(w), c) = w < 0 ? -x : x;
                        }
                    }
                }
            }
        }
    } catch (const KvError& e) {
        ReportError(e.what(), "Module2", "Sdf", 0);
        SolveAbortCode = 1;
    }
    UnknownCount = FullUnknownCount;
    IncrementalRotations = 0;
}

}  // namespace Module2
