#include "editors/vehicle/LeafSpring.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/modCreateDelete.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "app/modPointsDerived.h"
#include "solver/BodyLinks.h"
#include "util/BoxEntry.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"

namespace LeafSpring {

const std::array<const char*, kKeyRows> kKeyPointNames = {modRun::kLeafEye, modRun::kLeafFrontClamp,
                                                          modRun::kLeafRearClamp, modRun::kLeafShackleAtFrame,
                                                          modRun::kLeafShackleEnd};
const std::array<const char*, kKeyRows> kKeyPointCaptions = {
    "1.) Bushing Center @ Front Eye", "2.) Front Clamp Point", "3.) Rear Clamp Point", "4.) Shackle at Frame",
    "5.) Shackle at Spring"};

namespace {

constexpr const char* kSym = "(SYM)";
constexpr int kSprings = 4;
constexpr const char* kFrontBeam = modRun::kLeafFrontBody;
constexpr const char* kRearBeam = modRun::kLeafRearBody;
// What the generator writes is shown in the lists of the windows like what the user enters:
// the twins are hidden, as every twin is.
constexpr int kShown = 1, kTwin = 0;

constexpr const char* kKeyLetters[kKeyRows] = {"FBC", "FCP", "RCP", "SAF", "SAS"};
// The body a new key point goes on, by the grid's row; the clamps go on the axle (AxleBody).
constexpr const char* kKeyBodies[kKeyRows] = {modRun::kLeafFrontBody, kAxleBodyName, kAxleBodyName, "GROUND",
                                              modRun::kLeafRearBody};
constexpr int kEyeRow = 0, kFrontClampRow = 1, kRearClampRow = 2, kShackleEndRow = 4;

bool Blank(const std::string& s) { return modMCS::TrimBlanks(s).empty(); }

// The first blank cell of a grid row, -1 when there is none.
template <size_t N>
int EmptyCell(const std::array<std::string, N>& row) {
    for (size_t c = 0; c < N; ++c)
        if (Blank(row[c])) return static_cast<int>(c);
    return -1;
}
template <size_t N>
bool RowEmpty(const std::array<std::string, N>& row) {
    for (const std::string& cell : row)
        if (!Blank(cell)) return false;
    return true;
}

// The grids show numbers as "#,##0.00", so their thousands separators are taken.
BoxNumber ReadCell(const std::string& text, const std::string& cell, BoxField field) {
    return ReadBoxNumber(text, cell, field, EmptyBox::Zero, Grouping::Thousands);
}

// Cells are checked before any step runs, so a cell that is not blank reads as a number here.
double Number(const std::string& s) { return ReadCell(s, "", BoxField::Double).value; }

int PointNo(const std::string& name) { return modPoints::FindPointNumber(name, "-9999"); }

bool IsLeafBody(int number) {
    const std::string name = modMCS::UpperCase(modMCS::BodyName(number));
    return name == modRun::kLeafFrontBody || name == modRun::kLeafRearBody;
}

// The body a new key point of grid row r goes on; kNoBody when it has to be made.
int KeyPointBody(int r) {
    if (r == kFrontClampRow || r == kRearClampRow) return AxleBody();
    return modMCS::BodyNumberByName(kKeyBodies[r]);
}
int Twin(int pointNumber) { return pointNumber == -1 ? -1 : modPoints::SymmetricNumber(pointNumber); }

double SeatSlope(const Entries& e) { return Blank(e.SeatAngle) ? 0.0 : modMCS::ConvertAngle(Number(e.SeatAngle), false); }

const char* const kKeyColumns[3] = {"X", "Y", "Z"};
const char* const kStationColumns[5] = {"X", "Y", "Z", "Effective Thickness", "Width"};
const std::string kKeys = "Key Point Locations, ";

// A leaf bends but hardly stretches: its stations must reach nearly as far as its end lies from
// its clamp (a twentieth less for how the stations were measured).
constexpr double kReach = 0.95;

// Whether a point coordinate this far from the origin can be written to the model file.
bool Writable(double v) {
    float stored = 0;
    return modFileIO::FileCoordinate(v, stored);
}

// Where key point r lies once Apply has run: its grid row when that is complete, else the
// model's point (which a blank row leaves as it is).
std::optional<std::array<double, 3>> KeyPlace(const Entries& e, int r) {
    const auto& row = e.KeyPoints[static_cast<size_t>(r)];
    if (RowComplete(row)) return std::array<double, 3>{Number(row[0]), Number(row[1]), Number(row[2])};
    if (const int i = modPoints::FindPointIndex(std::string(kKeyPointNames[static_cast<size_t>(r)])); i > 0)
        return std::array<double, 3>{Points[i].X, Points[i].Y, Points[i].Z};
    return std::nullopt;
}

// One half of the spring: its grid, its clamp's and its end's key-point rows, and the direction
// along model X in which it runs from its clamp (the clamp frame's X LOCAL point lies that way).
struct Half {
    const HalfEntries& entries;
    const char* where;
    int clampRow, endRow;
    double direction;
};

// Why the stations of a half cannot give a leaf that its beam can solve, naming the cell; ""
// when they can. The cells are numbers here.
std::string UnsoundStations(const Entries& e, const Half& half) {
    const HalfEntries& h = half.entries;
    int k = 0;
    while (k < kStationRows && RowComplete(h.Stations[static_cast<size_t>(k)])) ++k;
    const bool beam = !Blank(h.ElasticModulus) && !Blank(h.ShearModulus);
    if (k == 0 && !beam) return "";
    const std::string at = std::string(half.where) + ", ";
    const std::string clamp = kKeyPointNames[static_cast<size_t>(half.clampRow)],
                      end = kKeyPointNames[static_cast<size_t>(half.endRow)];
    auto cell = [&](int r, int c) { return at + GridCellName(r + 1, kStationColumns[c]); };
    auto text = [&](int r, int c) { return modMCS::TrimBlanks(h.Stations[static_cast<size_t>(r)][static_cast<size_t>(c)]); };
    auto value = [&](int r, int c) { return Number(h.Stations[static_cast<size_t>(r)][static_cast<size_t>(c)]); };
    if (k < 2)
        return "A leaf beam runs through two stations at least, from its clamp " + clamp + " (row 1) to " + end +
               ": a number is required in " + cell(k, 0) + ".";

    double length = 0;
    for (int r = 1; r < k; ++r)
        length += std::hypot(value(r, 0) - value(r - 1, 0), value(r, 1) - value(r - 1, 1), value(r, 2) - value(r - 1, 2));
    // The beam starts at station 1, so station 1 is the clamp; a small offset is how it was measured.
    for (int c = 0; c < 3; ++c)
        if (std::fabs(value(0, c)) > 0.005 * length)
            return EntryRefusal(text(0, c), cell(0, c),
                                "puts station 1 away from the clamp: station 1 is the clamp point " + clamp +
                                    ", at 0, 0, 0 of the clamp frame.");
    for (int r = 1; r < k; ++r)
        if (!(value(r, 0) > value(r - 1, 0)))
            return EntryRefusal(text(r, 0), cell(r, 0),
                                "does not lie beyond the X of row " + std::to_string(r) +
                                    ": the stations run from the clamp (X 0) toward " + end +
                                    ", X growing from row to row (in the clamp frame, not in model axes).");
    for (int r = 0; r < k; ++r)
        for (int c : {3, 4})
            if (!(value(r, c) > 0))
                return EntryRefusal(text(r, c), cell(r, c), "is not above 0: the leaf would have no section there.");

    const auto from = KeyPlace(e, half.clampRow), to = KeyPlace(e, half.endRow);
    if (!from || !to) return "";
    const double d[3] = {(*to)[0] - (*from)[0], (*to)[1] - (*from)[1], (*to)[2] - (*from)[2]};
    // The clamp frame's X axis: one unit along the half's direction, tilted by the seat angle.
    auto ahead = [&](double slope) { return half.direction * (d[0] + slope * d[2]) > 0; };
    if (!ahead(SeatSlope(e))) {
        const std::string behind = "puts " + end + " behind " + clamp + ": the leaf runs from its clamp toward " +
                                   (half.direction < 0 ? "-X" : "+X") + " (model axes) to " + end;
        if (ahead(0)) return EntryRefusal(modMCS::TrimBlanks(e.SeatAngle), kKeys + "Seat Angle", behind + ", tilted by the seat angle.");
        for (int r : {half.endRow, half.clampRow}) {
            const auto& row = e.KeyPoints[static_cast<size_t>(r)];
            if (!RowComplete(row)) continue;
            return EntryRefusal(modMCS::TrimBlanks(row[0]), kKeys + GridCellName(r + 1, "X"), behind + ".");
        }
        return "";
    }
    const double distance = std::hypot(d[0], d[1], d[2]);
    if (length < kReach * distance)
        return EntryRefusal(text(k - 1, 0), cell(k - 1, 0),
                            "ends the leaf " + FormatNumber(length, "0.00") + " from the clamp along its stations, but " +
                                end + " lies " + FormatNumber(distance, "0.00") + " from " + clamp +
                                ": the leaf cannot reach it.");
    return "";
}

void CreateLeafSpringPoint(const std::array<std::string, 3>& row, int r) {
    if (!RowComplete(row)) return;
    const std::string name = kKeyPointNames[static_cast<size_t>(r)], letter = kKeyLetters[r];
    const double x = Number(row[0]), y = Number(row[1]), z = Number(row[2]);
    const int i = modPoints::FindPointIndex(name);
    if (i < 0) {
        int bodyNumber = KeyPointBody(r);
        if (bodyNumber == modMCS::kNoBody) {
            // With its mirror body, so that the twin points lie on a body that moves.
            std::string noLetter = kKeepText;
            int show = kShown, index = kKeep;
            bodyNumber = modCreateDelete::CreateBodyStatement(kKeyBodies[r], 1, noLetter, show, index);
        }
        const int number = modPoints::NewPointNumber(bodyNumber);
        modCreateDelete::CreatePointStatement(name, number, x, y, z, kKeep, kKeep, letter, kShown, kKeep);
        modCreateDelete::CreatePointStatement(name + kSym, modPoints::SymmetricNumber(number), x, y, z, number,
                                              SymmetryRelationship, letter, kTwin, kKeep);
        return;
    }
    modCreateDelete::CreatePointStatement(name, kKeep, x, y, z, kKeep, kKeep, letter, kShown, i);
    if (const int j = modPoints::FindPointIndex(name + kSym); j > 0)
        modCreateDelete::CreatePointStatement(name + kSym, kKeep, x, y, z, kKeep, kKeep, letter, kTwin, j);
}

struct Orientation {
    const char* suffix;
    const char* letter;
    double dx, dy, dz;  // dz in units of the seat slope where slope is set
    int slope;          // -1, 0 or +1 times the seat slope added to dz
};

void CreateOrientationPoints(const std::string& control, const Orientation (&points)[3], double s) {
    for (const Orientation& o : points)
        modPoints::CreateRelativePoint(control, o.dx, o.dy, o.dz + o.slope * s, control + o.suffix, o.letter);
}

// One half's leaf beam and its twin; adds the half's missing items to the list.
void CreateBeam(const HalfEntries& half, const char* beam, const char* side, const std::string& control,
                const char* xSuffix, const char* pySuffix, const char* twinYSuffix, const char* missingX,
                const char* missingY, std::string& missing) {
    double e = 0, g = 0;
    if (!Blank(half.ElasticModulus)) e = Number(half.ElasticModulus);
    else missing += std::string(side) + " Spring Elastic Modulus\r\n";
    if (!Blank(half.ShearModulus)) g = Number(half.ShearModulus);
    else missing += std::string(side) + " Spring Shear Modulus\r\n";
    const int px = PointNo(control + xSuffix), py = PointNo(control + pySuffix);
    if (e == 0 || g == 0 || px == -1 || py == -1) {
        if (px == -1) missing += std::string(missingX) + "\r\n";
        if (py == -1) missing += std::string(missingY) + "\r\n";
        return;
    }
    const int twinY = Twin(PointNo(control + twinYSuffix));
    const std::string twinName = std::string(beam) + kSym;
    if (const int c = modMCS::FindComponent(beam); c > 0) {
        modCreateDelete::CreateCompStatement(beam, e, g, g, g, px, py, kKeep, kCompLeafBeam, kShown, c);
        if (const int t = modMCS::FindComponent(twinName); t > 0)
            modCreateDelete::CreateCompStatement(twinName, e, g, g, g, Twin(px), twinY, kKeep, kCompLeafBeam, kTwin, t);
        return;
    }
    modCreateDelete::CreateCompStatement(beam, e, g, g, g, px, py, kKeep, kCompLeafBeam, kShown, kKeep);
    modCreateDelete::CreateCompStatement(twinName, e, g, g, g, Twin(px), twinY, kKeep, kCompLeafBeam, kTwin, kKeep);
}

void CreateAssembly(const char* name, const char* letter, const std::string& clamp, const std::string& end) {
    const int p = PointNo(clamp), c = PointNo(end), r1 = PointNo(clamp + "-X LOCAL"),
              r2 = PointNo(clamp + "-Y1 LOCAL");
    if (p == -1 || c == -1 || r1 == -1 || r2 == -1) return;
    const int r2Twin = Twin(PointNo(clamp + "-Y2 LOCAL"));
    const std::string twinName = std::string(name) + kSym;
    if (const int a = modMCS::FindAssembly(name); a > 0) {
        modCreateDelete::CreateAssmStatement(name, kKeep, p, c, r1, r2, kShown, letter, a);
        if (const int t = modMCS::FindAssembly(twinName); t > 0)
            modCreateDelete::CreateAssmStatement(twinName, kKeep, Twin(p), Twin(c), Twin(r1), r2Twin, kTwin, letter, t);
        return;
    }
    const int comp = modMCS::FindComponent(name);
    if (comp < 0) return;
    modCreateDelete::CreateAssmStatement(name, Components[comp].Number, p, c, r1, r2, kShown, letter, kKeep);
    if (const int t = modMCS::FindComponent(twinName); t > 0)
        modCreateDelete::CreateAssmStatement(twinName, Components[t].Number, Twin(p), Twin(c), Twin(r1), r2Twin, kTwin,
                                             letter, kKeep);
}

void StoreHalf(const HalfEntries& half, int spring) {
    int k = 0;
    while (k < kStationRows && RowComplete(half.Stations[static_cast<size_t>(k)])) ++k;
    for (int s = spring; s <= spring + 1; ++s) {
        LeafSpringTable& t = LeafSpringTables[s];
        t.LeafCount = static_cast<int16_t>(k);
        for (int r = 1; r <= k; ++r)
            for (int c = 1; c <= 5; ++c) t.At(r, c) = Number(half.Stations[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
        for (int c = 1; c <= 5; ++c) {
            t.At(k + 1, c) = c == 1 ? 1.0 : 0.0;
            t.At(k + 2, c) = c == 2 ? 1.0 : 0.0;
        }
    }
}

}  // namespace

template <size_t N>
bool RowComplete(const std::array<std::string, N>& row) {
    for (const std::string& cell : row)
        if (Blank(cell)) return false;
    return true;
}
template bool RowComplete<3>(const std::array<std::string, 3>&);
template bool RowComplete<5>(const std::array<std::string, 5>&);

bool NoTables() { return LeafSpringTables.Count() <= 0; }

int AxleBody() {
    const int wheel = modPoints::WheelCenterNumber();
    if (wheel != -1) {
        const int b = modPoints::PointBody(wheel);
        if (b > 0 && modMCS::FindBody(b) > 0 && !IsLeafBody(b)) return b;
    }
    return modMCS::BodyNumberByName(kAxleBodyName);
}

Entries LoadEntries() {
    Entries e;
    for (int r = 0; r < kKeyRows; ++r) {
        const int i = modPoints::FindPointIndex(std::string(kKeyPointNames[static_cast<size_t>(r)]));
        if (i < 0) continue;
        for (int c = 1; c <= 3; ++c)
            e.KeyPoints[static_cast<size_t>(r)][static_cast<size_t>(c - 1)] = FormatNumber(Points[i].Coord(c), "#,###.00");
    }
    double angle = 0;
    if (const int i = modPoints::FindPointIndex(std::string("FRONT CLAMP POINT-X LOCAL")); i > 0) {
        if (const int rel = modPoints::FindRelationshipNumber(Points[i].RelativeType); rel > 0)
            angle = -modMCS::ConvertAngle(Relationships[rel].At(3, 4), true);
    }
    e.SeatAngle = FormatNumber(angle, "0.00");

    auto loadHalf = [](HalfEntries& half, int spring, const char* beam) {
        const LeafSpringTable& t = LeafSpringTables[spring];
        const int k = std::min<int>(t.LeafCount, kStationRows);
        for (int r = 1; r <= k; ++r)
            for (int c = 1; c <= 5; ++c)
                half.Stations[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] = ShortestDouble(t.Station[r - 1][c - 1]);
        if (const int comp = modMCS::FindComponent(beam); comp > 0) {
            half.ElasticModulus = ShortestDouble(Components[comp].Param(1));
            half.ShearModulus = ShortestDouble(Components[comp].Param(2));
        }
    };
    if (LeafSpringTables.Count() > 1) loadHalf(e.Front, 1, kFrontBeam);
    if (LeafSpringTables.Count() > 3) loadHalf(e.Rear, 3, kRearBeam);
    return e;
}

std::string CheckEntries(const Entries& e) {
    // Key points and the seat angle are stored as Singles, stations and moduli as Doubles.
    auto refusal = [](const std::string& text, const std::string& cell, BoxField field) {
        return Blank(text) ? std::string() : ReadCell(text, cell, field).message;
    };
    for (int r = 0; r < kKeyRows; ++r) {
        const auto& row = e.KeyPoints[static_cast<size_t>(r)];
        for (int c = 0; c < 3; ++c)
            if (std::string why = refusal(row[static_cast<size_t>(c)], kKeys + GridCellName(r + 1, kKeyColumns[c]),
                                          BoxField::Single);
                !why.empty())
                return why;
        // A key point takes its three coordinates or none; with one left empty the others
        // typed beside it would be dropped.
        if (const int gap = EmptyCell(row); gap >= 0 && !RowEmpty(row))
            return NumberRequired(kKeys + GridCellName(r + 1, kKeyColumns[gap]));
    }
    if (std::string why = refusal(e.SeatAngle, kKeys + "Seat Angle", BoxField::Single); !why.empty()) return why;
    // A clamp's X LOCAL point lies the seat slope above or below it, where it must fit the file
    // too (one unit along X or Y moves no coordinate a Single holds out of range).
    const double slope = std::fabs(SeatSlope(e));
    for (int r : {kFrontClampRow, kRearClampRow}) {
        const auto& row = e.KeyPoints[static_cast<size_t>(r)];
        if (RowComplete(row) && !Writable(std::fabs(Number(row[2])) + slope))
            return BeyondPointRange(modMCS::TrimBlanks(e.SeatAngle), kKeys + "Seat Angle", "the clamps' X LOCAL points") + ".";
    }
    const std::pair<const HalfEntries*, const char*> halves[2] = {{&e.Front, "Front half of Leaf"},
                                                                  {&e.Rear, "Rear half of Leaf"}};
    for (const auto& [half, where] : halves) {
        const std::string at = std::string(where) + ", ";
        for (int r = 0; r < kStationRows; ++r)
            for (int c = 0; c < 5; ++c)
                if (std::string why = refusal(half->Stations[static_cast<size_t>(r)][static_cast<size_t>(c)],
                                              at + GridCellName(r + 1, kStationColumns[c]), BoxField::Double);
                    !why.empty())
                    return why;
        // The stations are the complete rows from the first on: an empty cell before the last
        // row that holds anything would drop that row and every one after it.
        int last = kStationRows - 1;
        while (last >= 0 && RowEmpty(half->Stations[static_cast<size_t>(last)])) --last;
        for (int r = 0; r <= last; ++r)
            if (const int gap = EmptyCell(half->Stations[static_cast<size_t>(r)]); gap >= 0)
                return NumberRequired(at + GridCellName(r + 1, kStationColumns[gap]));
        const std::pair<const std::string*, const char*> moduli[2] = {{&half->ElasticModulus, "Spring Elastic Modulus"},
                                                                      {&half->ShearModulus, "Spring Shear Modulus"}};
        for (const auto& [text, caption] : moduli) {
            if (Blank(*text)) continue;
            const BoxNumber m = ReadCell(*text, at + caption, BoxField::Double);
            if (!m.ok) return m.message;
            // The beam could not be solved: every station divides by the moduli.
            if (m.value == 0)
                return "The entry \"" + modMCS::TrimBlanks(*text) + "\" in " + at + caption +
                       " is 0: a modulus or section property is 0 at leaf station 1.";
        }
    }
    for (const Half& half : {Half{e.Front, "Front half of Leaf", kFrontClampRow, kEyeRow, -1.0},
                             Half{e.Rear, "Rear half of Leaf", kRearClampRow, kShackleEndRow, 1.0}})
        if (std::string why = UnsoundStations(e, half); !why.empty()) return why;
    return "";
}

void CreateLeafSpringPoints(const Entries& e) {
    static const Orientation eye[3] = {{"-X LOCAL", "FBX", -1, 0, 0, 0},
                                       {"-Y1 LOCAL", "FY1", 0, 1, 0, 0},
                                       {"-Y2 LOCAL", "FY2", 0, -1, 0, 0}};
    static const Orientation frontClamp[3] = {{"-X LOCAL", "FCX", -1, 0, 0, -1},
                                              {"-Y1 LOCAL", "FY1", 0, -1, 0, 0},
                                              {"-Y2 LOCAL", "FY2", 0, 1, 0, 0}};
    static const Orientation rearClamp[3] = {{"-X LOCAL", "RCX", 1, 0, 0, 1},
                                             {"-Y1 LOCAL", "RY1", 0, 1, 0, 0},
                                             {"-Y2 LOCAL", "RY2", 0, -1, 0, 0}};
    static const Orientation shackle[3] = {{"-X LOCAL", "SSX", 1, 0, 0, 0},
                                           {"-Y1 LOCAL", "SY1", 0, 1, 0, 0},
                                           {"-Y2 LOCAL", "SY2", 0, -1, 0, 0}};
    const Orientation(*const orientation[kKeyRows])[3] = {&eye, &frontClamp, &rearClamp, nullptr, &shackle};
    for (int r = 0; r < kKeyRows; ++r) {
        const std::string name = kKeyPointNames[static_cast<size_t>(r)];
        CreateLeafSpringPoint(e.KeyPoints[static_cast<size_t>(r)], r);
        if (orientation[r]) {
            const double s = (r == 1 || r == 2) ? SeatSlope(e) : 0.0;
            CreateOrientationPoints(name, *orientation[r], s);
        }
    }
}

void StoreLeafSpringTables(const Entries& e, bool newSpring) {
    if (newSpring) {
        LeafSpringTables.Reset();
        LeafSpringTables.Resize(kSprings);
    } else if (LeafSpringTables.Count() < kSprings) {
        // A model with fewer than four springs keeps them and gets the missing ones empty.
        LeafSpringTables.Resize(kSprings);
    }
    StoreHalf(e.Front, 1);
    StoreHalf(e.Rear, 3);
}

std::string CreateLeafSpringComponents(const Entries& e) {
    std::string missing;
    CreateBeam(e.Front, kFrontBeam, "Front", "BUSHING CENTER AT FRONT EYE", "-X LOCAL", "-Y2 LOCAL", "-Y1 LOCAL",
               "Front Clamp Point", "Front Spring Eye", missing);
    CreateBeam(e.Rear, kRearBeam, "Rear", "SPRING AT SHACKLE", "-X LOCAL", "-Y1 LOCAL", "-Y2 LOCAL", "Rear Clamp Point",
               "Spring at Shackle", missing);
    if (!missing.empty()) MsgBox(std::string(kMissingItemsText) + "\r\n" + missing);
    return missing;
}

void CreateLeafSpringAssemblies() {
    CreateAssembly(kFrontBeam, "LSF", "FRONT CLAMP POINT", "BUSHING CENTER AT FRONT EYE");
    CreateAssembly(kRearBeam, "LSR", "REAR CLAMP POINT", "SPRING AT SHACKLE");
}

void StoreBeamNumbers() {
    const std::string names[kSprings] = {kFrontBeam, std::string(kFrontBeam) + kSym, kRearBeam,
                                         std::string(kRearBeam) + kSym};
    for (int s = 1; s <= kSprings && s <= LeafSpringTables.Count(); ++s) {
        const int c = modMCS::FindComponent(names[s - 1]);
        LeafSpringTables[s].BeamNumber = static_cast<int16_t>(c > 0 ? Components[c].Number : 0);
    }
}

std::string AppliedText() {
    const auto have = [](const std::vector<std::string>& names, auto&& exists) {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
            if (exists(names[i])) list += (list.empty() ? "" : " and ") + names[i];
        return list;
    };
    const std::vector<std::string> halves = {kFrontBeam, kRearBeam};
    const std::string bodies =
        have(halves, [](const std::string& n) { return modMCS::BodyNumberByName(n) != modMCS::kNoBody; });
    const std::string beams = have(halves, [](const std::string& n) { return modMCS::FindComponent(n) > 0; });
    const std::string assemblies =
        have(halves, [](const std::string& n) { return modMCS::FindAssembly(n) > 0; });
    std::string made;
    if (!bodies.empty()) made += "\r\n- the bodies " + bodies;
    int points = 0;
    for (const char* name : kKeyPointNames) points += modPoints::FindPointIndex(std::string(name)) > 0;
    if (points > 0) {
        made += "\r\n- " + std::to_string(points) + " key points (eye, clamps, shackle)";
        // Where the clamps are, for they join the spring to the axle.
        std::vector<std::string> on;
        for (const char* clamp : {modRun::kLeafFrontClamp, modRun::kLeafRearClamp})
            if (const int n = PointNo(clamp); n != -1 && !IsLeafBody(modPoints::PointBody(n))) {
                const std::string body = modMCS::BodyName(modPoints::PointBody(n));
                if (std::find(on.begin(), on.end(), body) == on.end()) on.push_back(body);
            }
        if (!on.empty()) made += ", the clamps on the axle body " + on[0] + (on.size() > 1 ? " and " + on[1] : "");
    }
    if (!beams.empty()) made += "\r\n- the leaf beams " + beams;
    if (!assemblies.empty()) made += "\r\n- the assemblies " + assemblies + ", from each clamp to the eye or shackle end";
    std::string text = made.empty() ? "Nothing of the leaf spring was made." : "The leaf spring window made, each "
                                                                               "with its mirror twin:" + made;
    std::string joins;
    for (const modRun::LeafJoin& j : modRun::LeafSpringJoins())
        if (!j.made) joins += "\r\n- " + j.what;
    if (!joins.empty())
        text += "\r\n\r\nBefore the model can be solved, join in the Assemblies window (an assembly left "
                "symmetric gets its twin on the other side):" + joins;
    return text;
}

bool Apply(const Entries& e, bool newSpring) {
    if (const std::string why = CheckEntries(e); !why.empty()) {
        MsgBox(why, MsgButtons::OK, MsgIcon::Exclamation, "Leaf Spring");
        return false;
    }
    CreateLeafSpringPoints(e);
    StoreLeafSpringTables(e, newSpring);
    CreateLeafSpringComponents(e);
    CreateLeafSpringAssemblies();
    StoreBeamNumbers();
    // The twins and orientation points are written at their control point's place; put them
    // where they belong now, so that the points window, a drawing and the next Save see them.
    Module1::Cleanoffs();
    ModelChanged = true;
    return true;
}

}  // namespace LeafSpring
