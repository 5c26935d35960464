#pragma once
// The sub-frame as its window enters it: up to six bushings, each a location (X, Y, Z), six
// rates and a Symmetric flag, and the grounding switch. OK turns the rows into the sub-frame's
// points, bushing components, assemblies, centre weld and drawing elements, updating what exists
// by name and removing what removed rows had.
#include <array>
#include <string>
#include <vector>

namespace SubFrame {

inline constexpr int kMaxBushings = 6;
using Location = std::array<std::string, 3>;  // "T", "B", "H": model X, Y, Z
using Rates = std::array<std::string, 6>;     // P1..P6

struct Entries {
    std::vector<Location> Locations;
    std::vector<Rates> RateRows;
    std::array<bool, kMaxBushings> Symmetric{};
    int LoadedBushingCount = 0;  // location rows read when the window opened
};

// The rows of the model's sub-frame: bushing points (Show 4, independent) and bushing components
// (Show 4) in table order, a row Symmetric when its point has a "(SYM)" twin.
Entries Load();

// The grounding switch: grounded makes the sub-frame bushings practically rigid for the solver,
// their rates taken kGroundedScale times.
inline constexpr double kGroundedScale = 10000.0;
void SetGrounded(bool grounded);
// Whether the window opens grounded: always on a model without sub-frame bushings, else as the
// grounding stands.
bool OpensGrounded();

// "" when every location cell holds a number a point coordinate can take (empty is 0) and every
// rate cell a number that grounding (kGroundedScale times) leaves a Double, else a message naming
// the first cell that does not and quoting it.
std::string CheckEntries(const Entries& e);

// OK: the check (a message and nothing written when it fails), then points, components and
// assemblies, graphics; the twins mirrored; marks the model changed.
bool Generate(const Entries& e);

// The steps of Generate, in its order.
void CreateSubframePoints(const Entries& e);
void CreateSubframeComponents(const Entries& e);
void CreateSubframeGraphics(const Entries& e);

// The bushing points (Show 4) by descending fore-aft coordinate, equal ones in table order;
// positions in Points, at most six, the rest of the slots empty (0).
std::array<int, kMaxBushings> SortSubframeBushings();

}  // namespace SubFrame
