#pragma once
// The plot window's data store: the data sets of the current plot and the cross plots, with the
// SDF names and units of the display rows they are indexed by.
#include <string>

#include "app/Table.h"

struct PlotDataStoreType {
    // Entry r (1..85) names the SDF of display row r; entries 86..93 stay empty.
    FixedArray<std::string, 1, 93> SdfNames;
};

extern PlotDataStoreType PlotDataStore;
