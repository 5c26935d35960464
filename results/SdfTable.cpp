/*
 * Turns the SDF result tables into display text for one load case. Both row builders first ask
 * ReportedCases whether the case is held and then leave each line to MakeRow; they differ only in
 * how they choose SDF numbers.
 */
#include "results/SdfTable.h"

#include <cmath>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "app/modMCS.h"
#include "app/modVariables.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"

namespace SdfTable {

Row MakeRow(int loadCase, int sdf) {
    Row row;
    row.cells[0] = SdfNames[sdf];
    row.cells[1] = modMCS::FormatValue(SdfValues(loadCase, sdf, 1));
    // The last index of SdfValues runs left, average, right while the columns run left, right,
    // average, so value 2 goes to cell 3 and value 3 to cell 2.
    row.cells[3] = modMCS::FormatValue(SdfValues(loadCase, sdf, 2));
    row.cells[2] = modMCS::FormatValue(SdfValues(loadCase, sdf, 3));
    row.cells[4] = SdfComments(loadCase, sdf);
    row.noComment = row.cells[4].empty();
    row.cells[5] = SdfUnitText(sdf);
    return row;
}

std::vector<Row> Rows(int loadCase, int group) {
    std::vector<Row> rows;
    if (!ReportedCases::SdfCaseAvailable(loadCase)) return rows;
    for (int r = 1; r <= kSdfDisplayRows; ++r)
        if (SdfRunTypeFlags[group][r] == 1) rows.push_back(MakeRow(loadCase, SdfDisplayOrder[r]));
    return rows;
}

std::vector<Row> RowsByNumber(int loadCase) {
    std::vector<Row> rows;
    if (!ReportedCases::SdfCaseAvailable(loadCase)) return rows;
    for (int sdf = 1; sdf <= kSdfDisplayRows; ++sdf) rows.push_back(MakeRow(loadCase, sdf));
    return rows;
}

std::array<std::string, 3> PositionCaptions(const std::array<std::string, 3>& designed) {
    if (!ReportedCases::SdfCaseAvailable(1)) return designed;
    // The first non-zero value decides, so a case with both SDF 1 and SDF 2 set is captioned as
    // ride.
    if (SdfValues(1, 1, 1) != 0) return {"Rebound", "Design", "Jounce"};
    if (SdfValues(1, 2, 1) != 0) return {"Roll +", "0", "Roll -"};
    if (SdfValues(1, 3, 1) != 0) return {"Steer +", "Center", "Steer -"};
    return designed;
}

int PositionCase(int index) {
    const int count = LoadCases.Count();
    if (index == 0) return 1;
    // With 5 cases 2.5 becomes 2; with 7 cases 3.5 becomes 4.
    if (index == 1) return static_cast<int>(std::nearbyint(count / 2.0));
    return count;
}

}  // namespace SdfTable
