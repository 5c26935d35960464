#pragma once
// The joint loads and point displacements of one load case as the load and displacement
// output shows them, and the pieces the exports and print-outs share with it.
#include <array>
#include <string>
#include <vector>

struct AssemblyRecord;
struct PointRecord;

namespace LoadDisplacementTable {

inline constexpr int kColumns = 11;
// Column widths in twips; columns 9 and 10 are present but invisible.
inline constexpr std::array<int, kColumns> kWidths = {2500, 3000, 300, 1250, 1250, 1250, 1250, 1250, 1250, 0, 0};
// Rotations are shown in degrees with this factor, whatever the angle unit.
inline constexpr double kDegreesPerRadian = 57.295779;

using GridRow = std::array<std::string, kColumns>;

// "F" or "M", the lower-case model axis letter k (1..3), " (", unit, ")": "Fx (N)".
std::string LoadHeading(const char* letter, int k, const std::string& unit);
// The moment unit: the force label followed by the distance label.
std::string MomentUnit();

// The four lines of an assembly: its Position end in its own frame (loads 1..6, frame 1) and in
// model axes (frame 2), then its Connection end (loads 7..12) the same way.
struct EndLine {
    int point;      // point number of the end
    bool body;      // the line names the end's body ("G"), else its point ("L")
    int frame;      // 1 own frame, 2 model axes
    int firstLoad;  // 1 or 7
};
std::array<EndLine, 4> EndLines(const AssemblyRecord& a);
// The point's name, or the name of its body (point number / 100, truncated).
std::string EndName(const EndLine& line);

// Points belong to body number / 100 (truncated toward zero: -101 is on body -1).
bool OnBody(const PointRecord& p, int bodyNumber);
// A point fixed to ground ("(GND)" in its name, letter case counts) gets no displacement rows.
bool GroundFixed(const PointRecord& p);

GridRow LoadHeadings();
GridRow DisplacementHeadings();
// 4 rows per assembly; nothing when the result tables do not hold the case for the open model.
std::vector<GridRow> LoadRows(int loadCase);
// 2 rows per point of every body ("G" the position, "R" the displacement and the body's
// rotation); nothing when the result tables do not hold the case.
std::vector<GridRow> DisplacementRows(int loadCase);

}  // namespace LoadDisplacementTable
