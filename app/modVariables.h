#pragma once
// The SDF selection tables and the start-up readers of the two selection defaults files.
#include <cstdint>
#include <string>

#include "util/Table.h"

inline constexpr int kSdfDisplayRows = 85;
inline constexpr int kSdfRunTypeGroups = 7;

// Columns of every selection table.
enum SdfRunTypeGroup : int {
    kGroupRide = 1,
    kGroupRoll = 2,
    kGroupLateral = 3,
    kGroupLongitudinal = 4,
    kGroupAlignTorque = 5,
    kGroupSteering = 6,
    kGroupCustom = 7,
};

// Per group 1..7, per display row 1..85: 1 = the row is selected for the group. Indexed
// [group][row], both checked.
using SdfGroupFlags = FixedArray<int16_t, 1, kSdfDisplayRows>;
using SdfSelectionTable = FixedArray<SdfGroupFlags, 1, kSdfRunTypeGroups>;

extern SdfSelectionTable UserSdfDefaults;
extern SdfSelectionTable FactorySdfDefaults;
extern SdfSelectionTable SdfRunTypeFlags;

inline constexpr const char* kSdfDefaultsFileName = "SDFDefaults.dat";
inline constexpr const char* kUserSdfDefaultsFileName = "UserSDFDefaults.dat";

namespace modVariables {

// Fill UserSdfDefaults from "UserSDFDefaults.dat" / FactorySdfDefaults from "SDFDefaults.dat"
// in the program directory. A missing file leaves the table all 0. A file that ends inside a
// record or holds a value that is not a 16-bit integer raises KvError naming the file and the
// row; the rows read before the damage keep their values and the others are 0.
void ReadUserSDFDefaults();
void ReadSDFDefaults();
// SdfRunTypeFlags = UserSdfDefaults.
void ApplyUserSDFDefaults();

// The reader behind both: comma- or line-separated items, seven per row, rows 1..85, stopping
// at the end of the file.
void ReadSdfDefaultsFile(const std::string& path, SdfSelectionTable& table);
// The layout the SDF set-up window stores: 85 lines of seven values joined by commas, CR LF,
// written through a temporary file. Raises KvError when the file cannot be written.
void WriteSdfDefaultsFile(const std::string& path, const SdfSelectionTable& table);

}  // namespace modVariables
