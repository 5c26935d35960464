/*
 * Maps run types to groups of row flags, lists the display rows flagged for a group, and saves the
 * whole flag table as the user's defaults. Both mappings share one chain of tests, so a run type
 * added to DisplayGroup reaches the plot lists as well.
 */
#include "results/SdfSelection.h"

#include "util/KvError.h"
#include "util/UserPrompt.h"
#include "app/modVariables.h"
#include "util/modSafeFunctions.h"

namespace SdfSelection {

int DisplayGroup(const std::string& runType) {
    if (runType == "Roll") return kGroupRoll;
    if (runType == "LatForcePar" || runType == "LatForceOpp") return kGroupLateral;
    if (runType == "Longitudinal") return kGroupLongitudinal;
    if (runType == "AlignTorquePar" || runType == "AlignTorqueOpp") return kGroupAlignTorque;
    if (runType == "Steering") return kGroupSteering;
    return kGroupRide;
}

int PlotListGroup(const std::string& runType) {
    return runType == "Custom" ? kGroupCustom : DisplayGroup(runType);
}

std::vector<int> SelectedRows(int group) {
    std::vector<int> rows;
    for (int r = 1; r <= kSdfDisplayRows; ++r)
        if (SdfRunTypeFlags[group][r] == 1) rows.push_back(r);
    return rows;
}

bool StoreUserDefaults() {
    const std::string path = modSafeFunctions::AppDirectory() + kUserSdfDefaultsFileName;
    // Only KvError is turned into a message and a false result. Another exception type passes to
    // the caller, with UserSdfDefaults still unchanged.
    try {
        modVariables::WriteSdfDefaultsFile(path, SdfRunTypeFlags);
    } catch (const KvError& e) {
        MsgBox(std::string("The user defaults were not stored.\r\n") + e.what(), MsgButtons::OK,
               MsgIcon::Exclamation);
        return false;
    }
    UserSdfDefaults = SdfRunTypeFlags;
    return true;
}

}  // namespace SdfSelection
