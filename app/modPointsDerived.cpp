#include "app/modPointsDerived.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "app/ViewDefaults.h"
#include "app/clsUnitConvertion.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"

namespace modPoints {

namespace {

using modCreateDelete::CreatePointStatement;
using modCreateDelete::DeletePointStatement;

const std::string kSym = "(SYM)";
const std::string kGnd = "(GND)";
const std::string kWheelCenter = "WHEEL CENTER";
const std::string kContactPatch = "TIRE CONTACT PATCH";
const std::string kSpindleReference = "SPINDLE REFERENCE";
const std::string kRackCenter = "RACK CENTER";
const std::string kInnerTieRodEnd = "INNER TIE ROD END";
const std::string kSubFrame = "SUBFRAME";

// Where a new derived point is stored until the relative points are recomputed. A copy, since
// appending may move the table's records.
struct Place {
    double x = 0, y = 0, z = 0;
};
Place PlaceOf(int index) { return {Points[index].X, Points[index].Y, Points[index].Z}; }

// A mirror twin's number is computed, not allocated: mark it taken so that a later allocation on
// the twin body cannot hand the same number out again.
void MarkPointNumberUsed(int number) {
    const int body = PointBody(number), sub = PointSubPoint(number);
    if (body < UsedSubPointNumbers.Lower() || body > UsedSubPointNumbers.Upper() || sub < 1) return;
    UsedSubPointNumbers[body][sub] = 1;
}

void AppendPoint(const std::string& name, int number, const Place& at, int relativePoint,
                 int relativeType, const std::string& letter, int show) {
    CreatePointStatement(name, number, at.x, at.y, at.z, relativePoint, relativeType, letter, show, kKeep);
}

// The "(SYM)" twin of the point numbered number: the mirror image of controlPoint, on the twin
// body. With onOwnBody, a body without a twin (a beam axle modelled as one body, which carries
// both wheels) carries the twin itself.
void AppendTwin(const std::string& name, int number, const Place& at, int controlPoint,
                const std::string& letter, int show, bool onOwnBody = false) {
    const int twin = SymmetricNumber(number);
    if (onOwnBody && twin != 0 && modMCS::FindBody(PointBody(twin)) < 1 &&
        modMCS::FindBody(PointBody(number)) >= 1) {
        AppendPoint(name + kSym, NewPointNumber(PointBody(number)), at, controlPoint, SymmetryRelationship,
                    letter, show);
        return;
    }
    AppendPoint(name + kSym, twin, at, controlPoint, SymmetryRelationship, letter, show);
    MarkPointNumberUsed(twin);
}

// Rewrites the relative fields, letter and show of the point at index; name, number and
// coordinates stay.
void MakeRelative(int index, int relativePoint, int relativeType, const std::string& letter, int show) {
    CreatePointStatement(kKeepText, kKeep, kKeepD, kKeepD, kKeepD, relativePoint, relativeType, letter,
                         show, index);
}

void DeleteNamedPoints(const std::string& name) {
    for (int i = FindPointIndex(name); i > 0; i = FindPointIndex(name)) {
        const int before = Points.Count();
        DeletePointStatement(i);
        if (Points.Count() == before) return;  // reported by the delete; do not try again
    }
}

double TireOffset() { return -std::fabs(static_cast<double>(VehicleValues[3])); }
double HundredMillimetres() { return 100.0 * DistanceUnits.ConvertFactor("mm", ModelUnits.DistanceLabel); }

const std::string kRackMessage =
    "Rack Component found, but can't find Inner Tie Rod End point\r\n"
    "to create Rack Center.  Inner Tie Rod End is a Keyword used\r\n"
    "to create the Rack Center Point.";

// "RACK CENTER" on the rack body 81 at the inner tie-rod end's X and Z with Y 0, and its copies
// on the sub-frame and on ground, relative to it by "Equal".
void PlaceRackCenter(int innerTieRodEnd) {
    const Place at{Points[innerTieRodEnd].X, 0.0, Points[innerTieRodEnd].Z};

    int rc;
    const int r = FindPointIndex(kRackCenter);
    if (r < 0) {
        rc = NewPointNumber(81);
        AppendPoint(kRackCenter, rc, at, kKeep, kKeep, "RC", 0);
    } else {
        CreatePointStatement(kKeepText, kKeep, at.x, at.y, at.z, kKeep, kKeep, kKeepText, 0, r);
        rc = Points[r].PointNumber;
    }

    auto copyOn = [&](const std::string& name, int body) {
        const int i = FindPointIndex(name);
        if (i < 0) AppendPoint(name, NewPointNumber(body), at, rc, kRelationshipEqual, "RC", 0);
        else CreatePointStatement(kKeepText, kKeep, at.x, at.y, at.z, rc, kRelationshipEqual, kKeepText, 0, i);
    };
    const int subFrame = modMCS::BodyNumberByName(kSubFrame);
    if (subFrame != modMCS::kNoBody) copyOn(kRackCenter + "(" + kSubFrame + ")", subFrame);
    copyOn(kRackCenter + kGnd, -1);
}

}  // namespace

bool IsOwnRelationship(int relativeType) {
    return relativeType > kBuiltInRelationshipCount && FindRelationshipNumber(relativeType) > 0;
}

int SetRelationship(const std::string& name, double dx, double dy, double dz, int& number) {
    int pos;
    if (number == kNewRelationship) {
        const int n = NextRelationshipNumber();
        pos = Relationships.Append();
        number = n;
    } else {
        if (number >= 1 && number <= kBuiltInRelationshipCount)
            throw KvError("The built-in relationship " + std::to_string(number) +
                          " is shared by every model and cannot be given the offset of \"" + name + "\".");
        pos = FindRelationshipNumber(number);
        if (pos < 0)
            throw KvError("There is no relationship numbered " + std::to_string(number) + " to place \"" +
                          name + "\".");
    }
    RelationshipRecord& rel = Relationships[pos];
    rel.Number = static_cast<int16_t>(number);
    rel.Name = name;
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) rel.At(row, col) = row == col ? 1.0f : 0.0f;
    rel.At(1, 4) = static_cast<float>(dx);
    rel.At(2, 4) = static_cast<float>(dy);
    rel.At(3, 4) = static_cast<float>(dz);
    return number;
}

void CreateDerivedPoints() {
    const int wcIndex = FindPointIndex(kWheelCenter);
    const bool hasWheel = wcIndex > 0;
    const int wc = WheelCenterNumber();
    const int wb = PointBody(wc);
    const Place atWheel = hasWheel ? PlaceOf(wcIndex) : Place{};

    // Contact patch below the wheel centre, by the static loaded tire radius.
    int tp = TireContactPatchNumber();
    if (tp == -1 && hasWheel) {
        tp = NewPointNumber(wb);
        const int r = SetRelationship(kContactPatch, 0, 0, TireOffset(), kNewRelationship);
        AppendPoint(kContactPatch, tp, atWheel, wc, r, "TP", 0);
        AppendTwin(kContactPatch, tp, atWheel, tp, "TP", 0, true);
    }

    // Its copy fixed to ground; or, when that exists, the contact patch follows the current radius.
    if (FindPointNumber(kContactPatch + kGnd, kKeepText) == -1) {
        if (hasWheel) {
            const int gn = NewPointNumber(-1);
            AppendPoint(kContactPatch + kGnd, gn, atWheel, tp, kRelationshipEqual, "TP", 0);
            AppendTwin(kContactPatch + kGnd, gn, atWheel, tp, "TP", 0, true);
        }
    } else if (const int t = FindPointIndex(kContactPatch); t > 0) {
        int rt = Points[t].RelativeType;
        if (IsOwnRelationship(rt)) {
            SetRelationship(kContactPatch, 0, 0, TireOffset(), rt);
        } else if (hasWheel) {
            const int r = SetRelationship(kContactPatch, 0, 0, TireOffset(), kNewRelationship);
            MakeRelative(t, wc, r, kKeepText, 0);
        }
    }

    // Spindle reference beside the wheel centre; camber and toe come later.
    const int s = FindPointIndex(kSpindleReference);
    if (s < 0 && hasWheel) {
        const int sr = NewPointNumber(wb);
        const int r = SetRelationship(kSpindleReference, 0, -HundredMillimetres(), 0, kNewRelationship);
        AppendPoint(kSpindleReference, sr, atWheel, wc, r, "SR", 0);
        AppendTwin(kSpindleReference, sr, atWheel, sr, "SR", 0, true);
    } else if (s > 0 && hasWheel && !IsOwnRelationship(Points[s].RelativeType)) {
        const int r = SetRelationship(kSpindleReference, 0, -HundredMillimetres(), 0, kNewRelationship);
        MakeRelative(s, wc, r, "SR", 0);
        const int sr = Points[s].PointNumber;
        const int twin = FindPointIndex(kSpindleReference + kSym);
        if (twin > 0) MakeRelative(twin, sr, SymmetryRelationship, "SR", 0);
        else AppendTwin(kSpindleReference, sr, PlaceOf(s), sr, "SR", 0, true);
    }

    // Rack centre, on the rack between the inner tie-rod ends.
    const int inner = FindPointIndex(kInnerTieRodEnd);
    const int rack = modMCS::FindComponent(std::string("RACK"));
    if (inner > 0 && rack > 0) {
        if (modMCS::UpperCase(Components[rack].Name) == "RACK") PlaceRackCenter(inner);
    } else if (modMCS::ComponentTypeUsed(kCompRack)) {
        if (rack > 0) MsgBox(kRackMessage);
    } else {
        DeleteNamedPoints(kRackCenter);
        DeleteNamedPoints(kRackCenter + "(" + kSubFrame + ")");
        DeleteNamedPoints(kRackCenter + kGnd);
    }

    // The rack is its own mirror: no rack-centre point has a twin.
    DeleteNamedPoints(kRackCenter + kSym);
    DeleteNamedPoints(kRackCenter + kGnd + kSym);
    DeleteNamedPoints(kRackCenter + "(" + kSubFrame + ")" + kSym);
}

namespace {
void CreateBodyPointOn(const std::string& name, double x, double y, double z, const std::string& letter,
                       int number, int show, bool symmetric, int relativePoint, int relativeType) {
    AppendPoint(name, number, {x, y, z}, relativePoint, relativePoint == kKeep ? kKeep : relativeType,
                letter, show);
    // An independent point's twin mirrors the point itself.
    if (symmetric) AppendTwin(name, number, {x, y, z}, relativePoint == kKeep ? number : relativePoint, letter, 0);
}

// Rewrites X, Y, Z and letter of an existing point and its twin; true when the point existed.
bool MoveExistingPoint(const std::string& name, double x, double y, double z, const std::string& letter) {
    const int i = FindPointIndex(name);
    if (i < 0) return false;
    CreatePointStatement(kKeepText, kKeep, x, y, z, kKeep, kKeep, letter, kKeep, i);
    const int t = FindPointIndex(name + kSym);
    if (t > 0) CreatePointStatement(kKeepText, kKeep, x, y, z, kKeep, kKeep, letter, kKeep, t);
    return true;
}
}  // namespace

void CreateBodyPoint(const std::string& name, double x, double y, double z, const std::string& letter,
                     int body, int show, bool symmetric, int relativePoint, int relativeType) {
    if (MoveExistingPoint(name, x, y, z, letter) || body == kKeep) return;
    CreateBodyPointOn(name, x, y, z, letter, NewPointNumber(body), show, symmetric, relativePoint, relativeType);
}

void CreateBodyPoint(const std::string& name, double x, double y, double z, const std::string& letter,
                     const std::string& body, int show, bool symmetric, int relativePoint,
                     int relativeType) {
    if (MoveExistingPoint(name, x, y, z, letter)) return;
    CreateBodyPointOn(name, x, y, z, letter, NewPointNumber(body), show, symmetric, relativePoint, relativeType);
}

void CreateRelativePoint(const std::string& controlName, double dx, double dy, double dz,
                         const std::string& name, const std::string& letter) {
    const int c = FindPointIndex(controlName);
    if (c < 0) return;
    const int control = Points[c].PointNumber;

    if (const int p = FindPointIndex(name); p > 0) {
        int rt = Points[p].RelativeType;
        if (IsOwnRelationship(rt)) {
            SetRelationship(name, dx, dy, dz, rt);
        } else {
            // Not yet placed by a relationship of its own: give it one from the control point.
            const int r = SetRelationship(name, dx, dy, dz, kNewRelationship);
            MakeRelative(p, control, r, kKeepText, kKeep);
        }
        return;
    }

    const Place at = PlaceOf(c);
    const int n = NewPointNumber(PointBody(control));
    const int r = SetRelationship(name, dx, dy, dz, kNewRelationship);
    AppendPoint(name, n, at, control, r, letter, 0);
    AppendTwin(name, n, at, n, letter, 0);
}

void DeletePointAndTwin(int index) {
    if (index < 1) return;
    const int twinNumber = SymmetricNumber(Points[index].PointNumber);
    const int twin = twinNumber != 0 ? FindPointIndex(twinNumber) : -1;
    // The later record first, so that removing it does not move the other one.
    if (twin > index) {
        DeletePointStatement(twin);
        DeletePointStatement(index);
    } else {
        DeletePointStatement(index);
        if (twin > 0) DeletePointStatement(twin);
    }
}

}  // namespace modPoints
