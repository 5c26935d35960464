/*
 * Turns a run type into a pair of settings keys and moves the stored SDF names between the
 * settings file and the dialog's flat array of twelve texts. KeysFor holds the run-type side of
 * the mapping and kGroups the dialog side. Both must spell the keys alike, or a default written by
 * Save is not found by Read.
 */
#include "results/PlotDefaults.h"

#include "util/INI.h"
#include "app/SdfTables.h"
#include "app/modVariables.h"

namespace PlotDefaults {

// Both lateral force run types share one pair of keys, and so do both aligning torque types:
// "LatForceOpp" gives "LateralX" and "LateralY".
std::optional<std::pair<std::string, std::string>> KeysFor(const std::string& runType) {
    const char* prefix = nullptr;
    if (runType == "Ride") prefix = "Ride";
    else if (runType == "Roll") prefix = "Roll";
    else if (runType == "Steering") prefix = "Steering";
    else if (runType == "Longitudinal") prefix = "Longitudinal";
    else if (runType == "LatForcePar" || runType == "LatForceOpp") prefix = "Lateral";
    else if (runType == "AlignTorquePar" || runType == "AlignTorqueOpp") prefix = "Torque";
    if (!prefix) return std::nullopt;
    return std::make_pair(std::string(prefix) + "X", std::string(prefix) + "Y");
}

std::pair<std::string, std::string> Read(const std::string& runType) {
    auto keys = KeysFor(runType);
    if (!keys) return {"0", "0"};
    INI ini;
    ini.SetSection(kSection);
    std::string x = ini.KeyGet("NA", keys->first, "0");
    std::string y = ini.KeyGet("NA", keys->second, "0");
    return {x, y};
}

std::vector<std::string> Names(int sdfGroup) {
    std::vector<std::string> names;
    for (int r = 1; r <= kSdfDisplayRowCount; ++r) {
        // The flag is looked up by display row, but the name by the SDF number that
        // SdfDisplayOrder gives for that row.
        if (SdfRunTypeFlags[sdfGroup][r] != 1) continue;
        const std::string& name = SdfNames[SdfDisplayOrder[r]];
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

std::array<std::string, 12> Load() {
    INI ini;
    ini.SetSection(kSection);
    std::array<std::string, 12> values;
    for (size_t i = 0; i < kGroups.size(); ++i) {
        // Group i fills entries 2i and 2i + 1, so the lateral group (i = 2) has X in 4 and Y in 5;
        // Save relies on the same layout.
        values[2 * i] = ini.KeyGet("NA", kGroups[i].XKey, "");
        values[2 * i + 1] = ini.KeyGet("NA", kGroups[i].YKey, "");
    }
    return values;
}

void Save(const std::array<std::string, 12>& values) {
    INI ini;
    ini.SetSection(kSection);
    for (size_t i = 0; i < kGroups.size(); ++i) {
        ini.KeySave(values[2 * i], "NA", kGroups[i].XKey);
        ini.KeySave(values[2 * i + 1], "NA", kGroups[i].YKey);
    }
}

}  // namespace PlotDefaults
