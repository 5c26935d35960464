#pragma once
// The stabilizer bar as its window enters it (the Basic layout): the link points P1 and P2, the
// signed fore-aft length from P2 to the bend, the link and bushing bodies, the tube and its
// material. Apply builds a new bar or updates the existing one in place, then connects or
// separates its halves; Remove deletes the bar's items.
#include <array>
#include <string>
#include <vector>

#include "app/modMCSLookups.h"

namespace StabilizerBar {

struct Entries {
    std::array<std::string, 3> P1, P2;
    std::string Length, Modulus, Poisson, Effectiveness, OuterDiameter, InnerDiameter;
    int ArmBody = modMCS::kNoBody;      // Number of the body carrying "Link at Arm"
    int BushingBody = modMCS::kNoBody;  // Number of the body the bushings hold the bar to
    std::string BushingBodyName;
    bool Connect = true;  // "Connect Stabar": the halves are joined by "Stabar Center"
};

// Which entries the check marks red, and the message it shows.
struct Check {
    bool Ok = true;
    std::vector<std::string> Red;  // "P1X".."P2Z", "Length", "Modulus", "Poisson", "Effectiveness",
                                   // "OuterDiameter", "InnerDiameter", "ArmBody", "BushingBody"
    bool DiameterError = false;
    std::string Message;
    bool IsRed(const std::string& field) const;
};

inline constexpr const char* kMissingMessage = "Missing Information is marked by red entries";
inline constexpr const char* kDiameterMessage = "In Diameter of bar must be less then the outer Diameter";

// Every entry must hold a number (the bodies a selection); the modulus and the outer diameter
// must be above 0, the inner diameter at least 0 and, when both diameters are numbers, below the
// outer one; the Length must leave the bend a point coordinate and the outer diameter the
// bushings' drawing (twice the bar) a size the model file holds. The message names every box it
// marks.
Check CheckEntries(const Entries& e);

// True when the model holds a bar (a point "Link at Arm").
bool HasBar();
// The entries of the model's bar; nothing when it has none.
Entries LoadEntries();

// The bushing's point on the bushing body: "Stabar at Bushing(GND)" on a ground body (negative
// Number), else "Stabar at Bushing(" + body name + ")".
std::string SecondaryPointName(int bodyNumber, const std::string& bodyName);

// Apply: the check (its message, nothing changed when it fails), then a new bar (newBar) or the
// update of the existing one, the centre connection and the relative points. A new bar is
// refused with a message when the unit lists lack "N" or "mm" or the axis convention names no
// lateral or fore-aft axis; an update when one of the bar's items is missing. A build that still
// fails leaves the model as it was. Marks the model changed when it wrote; newBar becomes false.
bool Apply(const Entries& e, bool& newBar);

// Deletes every item of the bar (points with their twins, bodies, components, assemblies,
// graphic elements).
void Remove();

}  // namespace StabilizerBar
