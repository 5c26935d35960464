#pragma once
// The SDF list of the plot windows: the names of the display rows selected for the current run.
#include "util/ListTarget.h"

namespace modMCS {

// Clears the list and adds the SDF names of the display rows selected for CurrentRunType,
// data = display row.
void FillSdfList(ListTarget& list);

}  // namespace modMCS
