/*
 * Works out a proposed set of suspension answers from the open model and puts confirmed ones into
 * three globals. Propose just reads, so the globals keep their values until Store runs.
 */
#include "translator/ExportCodes.h"

#include <algorithm>
#include <cctype>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modMCSStabar.h"
#include "solver/SolverState.h"

int16_t ExportFrontRear = 0;
std::string ExportStabilizerBar;
int16_t ExportAxleType = 0;

namespace ExportKind {

Proposal Propose() {
    Proposal p;
    p.StabilizerBar = modMCS::HasStabarCenter();
    p.Front = SuspensionEnd == 1;
    const float slr = VehicleValues[3];
    std::string name = CurrentModel.ModelFileName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if ((slr < 0 && SuspensionEnd == 1) || (slr > 0 && SuspensionEnd == 2)) p.AxleType = kAxleSolid;
    else if (name.find("twist") != std::string::npos) p.AxleType = kAxleTwist;
    else p.AxleType = kAxleIndependent;
    return p;
}

void Store(bool stabilizerBar, bool front, int axleType) {
    ExportStabilizerBar.assign(1, stabilizerBar ? 'T' : 'F');
    ExportFrontRear = front ? 1 : 2;
    // Any value other than solid or twist, such as 0 or 7, is stored as independent (1), so no
    // other code reaches the export.
    ExportAxleType = static_cast<int16_t>(axleType == kAxleSolid ? kAxleSolid : axleType == kAxleTwist ? kAxleTwist : kAxleIndependent);
}

}  // namespace ExportKind
