#pragma once
// The run-type groups of the SDF selection, and storing the user's selection.
#include <string>
#include <vector>

namespace SdfSelection {

// Group of the SDF table, the SDF export ("User Displayed SDFs") and the SDF print-out: Ride 1,
// Roll 2, LatForcePar/LatForceOpp 3, Longitudinal 4, AlignTorquePar/AlignTorqueOpp 5,
// Steering 6, any other run type (Custom and UserDefined too) 1.
int DisplayGroup(const std::string& runType);
// Group of the plot window's SDF lists: the same, except that Custom gives 7.
int PlotListGroup(const std::string& runType);

// Display rows 1..85 whose flag in SdfRunTypeFlags is exactly 1 for the group, in order.
std::vector<int> SelectedRows(int group);

// Writes SdfRunTypeFlags as "UserSDFDefaults.dat" in the program directory and, once the file
// is written, copies it into UserSdfDefaults. A file that cannot be written is reported and
// leaves both the old file and UserSdfDefaults as they were; the result is then false.
bool StoreUserDefaults();

}  // namespace SdfSelection
