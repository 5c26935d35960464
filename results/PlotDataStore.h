#pragma once
// The plot window's data store: the data sets of the current plot (slot 1) and up to 20 cross
// plots (slots 2..21), with the SDF names and units of the display rows they are indexed by;
// and the plot-data file (.plt) that holds one data set.
//
// Plot-data file: line 1 the number of cases n; then for every case 1..n and every display row
// 1..85 one line "Left,Average,Right". No header, names, units or case names; CR LF line ends.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "util/KvError.h"
#include "util/Table.h"

inline constexpr int kPlotSlots = 21;
inline constexpr int kPlotRows = 85;

// Storage is held per slot and only for the slots written: a slot never written reads zero and
// takes no memory, so one large data set costs its own size, not 21 times it.
struct PlotDataStoreType {
    // Values(slot 1..21, value 1..3 (left, average, right), display row 1..85, case 1..Cases()).
    // Writing access gives the slot its storage.
    double& Values(int slot, int value, int row, int plotCase) {
        const size_t at = offset(slot, value, row, plotCase);
        std::vector<double>& cells = slots_[static_cast<size_t>(slot - 1)];
        if (cells.empty()) cells.assign(static_cast<size_t>(cases_) * kPerCase, 0.0);
        return cells[at];
    }
    double Values(int slot, int value, int row, int plotCase) const {
        const size_t at = offset(slot, value, row, plotCase);
        const std::vector<double>& cells = slots_[static_cast<size_t>(slot - 1)];
        return cells.empty() ? 0.0 : cells[at];
    }
    // Upper bound of the case dimension; 0 while the store was never filled.
    int Cases() const { return cases_; }
    bool Dimensioned() const { return dimensioned_; }
    // A fresh store of n cases, every slot zero.
    void Recreate(int n);
    // Sets the case dimension to n, keeping the values of the cases below it (new ones zero).
    void ResizeCases(int n);

    // One count for all 21 slots; equal to Cases() after every completed load.
    int16_t CaseCount = 0;
    // Entry r (1..85) names the SDF of display row r; entries 86..93 stay empty.
    FixedArray<std::string, 1, 93> SdfNames;
    // Entry r (1..85) is that SDF's unit text in the open model's units; 86..93 stay empty.
    FixedArray<std::string, 1, 93> SdfUnits;

private:
    static constexpr size_t kPerCase = static_cast<size_t>(3) * kPlotRows;
    // The place of a cell within its slot's storage, case after case.
    size_t offset(int slot, int value, int row, int plotCase) const {
        if (slot < 1 || slot > kPlotSlots || value < 1 || value > 3 || row < 1 || row > kPlotRows ||
            plotCase < 1 || plotCase > cases_)
            throw SubscriptOutOfRange();
        return static_cast<size_t>(plotCase - 1) * kPerCase + static_cast<size_t>(value - 1) * kPlotRows +
               static_cast<size_t>(row - 1);
    }
    std::array<std::vector<double>, kPlotSlots> slots_;
    int cases_ = 0;
    bool dimensioned_ = false;
};

extern PlotDataStoreType PlotDataStore;

namespace modSDFIO {

// Fills one slot (1..21). With a path, from a plot-data file: the file is read and checked
// whole before the store changes, so a missing, short or damaged file shows "Problem reading
// file" and the reason, and leaves every slot, the case count, the names and the units as they
// were. A file into slot 1 clears every slot first; into another slot it only enlarges the
// case dimension. With an empty path, from the SDF results of the reported cases. Afterwards,
// for slot 1, the names and units are rebuilt from the open model. False after a message.
bool LoadPlotData(int slot, const std::string& path);

// Writes slot 1 as a plot-data file through a temporary file; a failure shows "Error in
// Creating Plot File" with the error number and reason and leaves the old file as it was.
bool SavePlotData(const std::string& path);

// The text SavePlotData writes.
std::string PlotDataText();

}  // namespace modSDFIO
