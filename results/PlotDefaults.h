#pragma once
// The default X and Y SDF of the plot window for each run-type group, kept by name in the
// settings file, section "PlotDefaults".
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PlotDefaults {

inline constexpr const char* kSection = "PlotDefaults";

// The six groups of the plot defaults dialog, in the order of its frames' indexes.
struct Group {
    const char* Frame;
    const char* Caption;
    int SdfGroup;  // the selection group whose rows the lists show
    const char* XKey;
    const char* YKey;
};
inline constexpr std::array<Group, 6> kGroups = {{
    {"fraBounce", "Bounce Plot Defaults", 1, "RideX", "RideY"},
    {"fraRoll", "Roll Plot Defaults", 2, "RollX", "RollY"},
    {"fraLateralForce", "Lateral Forces Plot Defaults", 3, "LateralX", "LateralY"},
    {"fraLongitudinal", "Longitudinal Force Plot Defaults", 4, "LongitudinalX", "LongitudinalY"},
    {"fraAlignTorue", "Aligning Torques Plot Defaults", 5, "TorqueX", "TorqueY"},
    {"fraSteering", "Steering Plot Defaults", 6, "SteeringX", "SteeringY"},
}};

// The X and Y keys a run type reads; none for custom-force and user-defined runs.
std::optional<std::pair<std::string, std::string>> KeysFor(const std::string& runType);

// The stored X and Y defaults of a run type; "0" for a missing key or a run type without keys.
std::pair<std::string, std::string> Read(const std::string& runType);

// The names the dialog lists for a selection group: for display rows 1..85 flagged 1 in the
// group, the SDF name of the row, empty names left out.
std::vector<std::string> Names(int sdfGroup);

// The stored texts of the twelve keys, X then Y per group; "" for a missing key.
std::array<std::string, 12> Load();
// Writes all twelve keys in the same order.
void Save(const std::array<std::string, 12>& values);

}  // namespace PlotDefaults
