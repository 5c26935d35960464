#pragma once
// The leaf-spring generator on the texts of the leaf-spring window's three grids: five key
// points and the seat angle, and per spring half ten stations (X, Y, Z, effective thickness,
// width) and two moduli. Apply turns them into the spring's two bodies, its key points and
// their twins, the orientation points, the station tables of four springs, one leaf beam per
// half with its twin and one assembly per half with its twin; a second Apply updates the same
// items in place and never deletes one. The bodies, key points, leaf beams and assemblies it
// writes are shown in the windows' lists (Show 1), their twins hidden (Show 0).
//
// The clamp points go on the axle the spring is clamped to (AxleBody), as each half's leaf beam
// runs from its clamp on the axle to its eye or shackle end on the half's own body; the eye and
// the shackle end are left for the user to join to the frame.
//
// Station coordinates are taken in the frame of the half's assembly: from the clamp (station 1)
// to the eye or shackle end (station 10).
#include <array>
#include <string>
#include <vector>

namespace LeafSpring {

inline constexpr int kKeyRows = 5;
inline constexpr int kStationRows = 10;

struct HalfEntries {
    std::array<std::array<std::string, 5>, kStationRows> Stations;  // X, Y, Z, thickness, width
    std::string ElasticModulus, ShearModulus;
};

struct Entries {
    std::array<std::array<std::string, 3>, kKeyRows> KeyPoints;  // rows 1..5: X, Y, Z
    std::string SeatAngle;                                       // degrees
    HalfEntries Front, Rear;
};

inline constexpr const char* kAxleBodyName = "AXLE";
// The body a new clamp point goes on: the body of the point "WHEEL CENTER" (a solid axle carries
// its wheel centres) when that is a moving body other than the spring's own two, else the body
// named "AXLE"; kNoBody when there is none, and Apply then makes "AXLE" with its mirror body.
int AxleBody();

// Names of the key points in the order of the grid's rows, and the grid's row captions.
extern const std::array<const char*, kKeyRows> kKeyPointNames;
extern const std::array<const char*, kKeyRows> kKeyPointCaptions;

// True when the model holds no leaf-spring tables (a count of 0 or below): the window then
// starts with empty grids and Apply sizes the tables anew.
bool NoTables();

// The grids filled from the model: key points as "#,###.00" ("" for a missing point), the seat
// angle from the front clamp's X point as "0.00", stations and moduli in the shortest general
// form (the front half from spring 1 and "LEAF SPRING FRONT", the rear half from spring 3 and
// "LEAF SPRING REAR").
Entries LoadEntries();

// True when every cell of the row is not blank.
template <size_t N>
bool RowComplete(const std::array<std::string, N>& row);

// "" when every cell that holds text holds a number its field can carry (a thousands grouping
// as the grids show it is fine, "12,5" is not), no modulus is 0, a key point has its three
// coordinates or none, the clamps' X LOCAL points (the seat slope above or below) fit the model
// file, and no station row up to the
// last one that holds anything has an empty cell (which would drop it and the rows after it);
// and when each half's stations can give a leaf its beam can solve: two stations at least when
// the half has its moduli, station 1 at the clamp (0, 0, 0), X growing from row to row, every
// thickness and width above 0, the end (eye or shackle end) ahead of the clamp along the clamp
// frame's X, and the stations reaching nearly as far along the leaf as the end lies from the
// clamp. Else a message naming the first cell that does not, quoting what it holds.
std::string CheckEntries(const Entries& e);

// The four steps of Apply in their order: points, tables, leaf beams (with the missing-items
// message), assemblies; then the tables get the four leaf beams' numbers, the twins and
// orientation points are put in their places and the model is marked changed. Refuses
// (message, nothing changed, false) when CheckEntries finds a cell it refuses. newSpring: the window was opened on a model without tables.
bool Apply(const Entries& e, bool newSpring);

// What the model holds of the generated spring (its bodies, key points and the body its clamps
// lie on, leaf beams and assemblies) and the joins the user must still add before it can be
// solved: the eye to the frame, the shackle end to the shackle at the frame, and a clamp that
// lies on a leaf body (a model made before the clamps went on the axle) onto the axle
// (modRun::LeafSpringJoins). The leaf window shows it after its OK.
std::string AppliedText();

// The single steps, for the window's order and the tests.
void CreateLeafSpringPoints(const Entries& e);
void StoreLeafSpringTables(const Entries& e, bool newSpring);
// Returns the missing items, each followed by a line break; shows the message when any.
std::string CreateLeafSpringComponents(const Entries& e);
void CreateLeafSpringAssemblies();
// Tables 1..4 get the Numbers of the components "LEAF SPRING FRONT", its twin, "LEAF SPRING
// REAR" and its twin (0 for a missing one).
void StoreBeamNumbers();

inline constexpr const char* kMissingItemsText = "The Following Items are missing to Create the Leaf Spring.";

}  // namespace LeafSpring
