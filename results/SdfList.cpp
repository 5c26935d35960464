/*
 * Refills the plot windows' SDF list from the display rows flagged for the current run type.
 */
#include "results/SdfList.h"

#include "app/ModelTables.h"
#include "app/modVariables.h"
#include "results/PlotDataStore.h"
#include "results/SdfSelection.h"

namespace modMCS {

void FillSdfList(ListTarget& list) {
    list.Clear();
    const int group = SdfSelection::PlotListGroup(CurrentRunType);
    for (int r = 1; r <= kSdfDisplayRows; ++r) {
        if (SdfRunTypeFlags[group][r] != 1) continue;
        const std::string& name = PlotDataStore.SdfNames[r];
        // Skipped rows make list positions differ from display rows, so each item carries r.
        if (!name.empty()) list.AddItem(name, r);
    }
}

}  // namespace modMCS
