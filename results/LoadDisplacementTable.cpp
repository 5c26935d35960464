/*
 * Turns the stored results of one load case into rows of text. LoadRows walks the assemblies and
 * takes from EndLines which end, frame and load numbers to read; DisplacementRows walks the bodies
 * and picks their points with OnBody and GroundFixed. Columns 0 to 2 identify a row, columns 3 to
 * 8 hold its values under the matching headings, and columns 9 and 10 stay empty.
 */
#include "results/LoadDisplacementTable.h"

#include <cctype>

#include "app/ModelTables.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "results/ReportedCases.h"
#include "solver/ResultTables.h"
#include "util/NumberFormat.h"

namespace LoadDisplacementTable {

std::string LoadHeading(const char* letter, int k, const std::string& unit) {
    std::string axis = AxisLabels[k];
    for (char& ch : axis) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return letter + axis + " (" + unit + ")";
}

std::string MomentUnit() { return ModelUnits.ForceLabel + ModelUnits.DistanceLabel; }

// The order here is the row order of LoadRows. The frame and firstLoad numbers go straight into
// CaseAssemblyForces as indexes.
std::array<EndLine, 4> EndLines(const AssemblyRecord& a) {
    return {EndLine{a.Position, false, 1, 1}, EndLine{a.Position, true, 2, 1}, EndLine{a.Connection, false, 1, 7},
            EndLine{a.Connection, true, 2, 7}};
}

std::string EndName(const EndLine& line) {
    // Point 305 on a body line gives the name of body 3.
    return line.body ? modMCS::BodyName(line.point / 100) : modPoints::PointNameByNumber(line.point);
}

bool OnBody(const PointRecord& p, int bodyNumber) { return p.PointNumber / 100 == bodyNumber; }

bool GroundFixed(const PointRecord& p) { return p.Name.find("(GND)") != std::string::npos; }

GridRow LoadHeadings() {
    GridRow h;
    h[0] = "Joint Name";
    h[1] = "Local/Global Point";
    // k from 1 to 3 fills columns 3 to 5 with forces and 6 to 8 with moments, the order in which
    // LoadRows stores its six values.
    for (int k = 1; k <= 3; ++k) {
        h[2 + k] = LoadHeading("F", k, ModelUnits.ForceLabel);
        h[5 + k] = LoadHeading("M", k, MomentUnit());
    }
    return h;
}

GridRow DisplacementHeadings() {
    GridRow h;
    h[0] = "Body";
    h[1] = "Point";
    for (int k = 1; k <= 3; ++k) {
        h[2 + k] = AxisLabels[k] + " (" + ModelUnits.DistanceLabel + ")";
        h[5 + k] = AxisLabels[k] + AxisLabels[k] + " (" + ModelUnits.AngleLabel + ")";
    }
    return h;
}

std::vector<GridRow> LoadRows(int loadCase) {
    std::vector<GridRow> rows;
    // Checked before any result table is read, so a case that is not held gives an empty list.
    if (!ReportedCases::CaseAvailable(loadCase)) return rows;
    for (int d = 1; d <= Assemblies.Count(); ++d) {
        const AssemblyRecord& a = Assemblies[d];
        for (const EndLine& l : EndLines(a)) {
            GridRow row;
            row[0] = a.Name;
            row[1] = EndName(l);
            row[2] = l.body ? "G" : "L";
            // With firstLoad 7, k from 0 to 5 reads loads 7 to 12 into columns 3 to 8.
            for (int k = 0; k < 6; ++k)
                row[3 + k] = modMCS::FormatValueShort(CaseAssemblyForces(loadCase, d, l.frame, l.firstLoad + k));
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<GridRow> DisplacementRows(int loadCase) {
    std::vector<GridRow> rows;
    if (!ReportedCases::CaseAvailable(loadCase)) return rows;
    for (int b = 1; b <= Bodies.Count(); ++b) {
        // Points are matched by the body's number, while CaseBodyPositions below is indexed by its
        // place b in the table; the two must not be swapped.
        const int number = Bodies[b].Number;
        const std::string body = modMCS::BodyName(number);
        for (int p = 1; p <= Points.Count(); ++p) {
            const PointRecord& pt = Points[p];
            if (!OnBody(pt, number) || GroundFixed(pt)) continue;
            GridRow g, r;
            g[0] = r[0] = body;
            g[1] = r[1] = pt.Name;
            g[2] = "G";
            r[2] = "R";
            for (int k = 1; k <= 3; ++k) {
                const double at = CasePointPositions(loadCase, p, k);
                g[2 + k] = FormatNumber(at, "0.00");
                // The displacement is the position in the case less the model coordinate: 12.5
                // against 12 shows "0.500".
                r[2 + k] = FormatNumber(at - pt.Coord(k), "0.000");
                // Components 4 to 6 are the body's rotations, so all points of a body repeat them.
                // The "G" row leaves these columns empty.
                r[5 + k] = FormatNumber(CaseBodyPositions(loadCase, b, 3 + k) * kDegreesPerRadian, "0.0000");
            }
            rows.push_back(g);
            rows.push_back(r);
        }
    }
    return rows;
}

}  // namespace LoadDisplacementTable
