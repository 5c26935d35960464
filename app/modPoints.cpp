/*
 * Finds points and relationships by number or name, pairs points with their mirror twins, and
 * hands out free numbers. Lookups read the model tables afresh at each call, while allocation
 * relies on the flag tables alone and does not look at the records. After a load the flags
 * therefore have to be cleared and then marked, by modMCS::MarkUsedNumbers for points and
 * MarkUsedRelationshipNumbers for relationships, before a number is asked for; otherwise one
 * already in use could be given out.
 */
#include "app/modPoints.h"

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/modMCSLookups.h"

FixedArray<SubPointFlags, -10, 99> UsedSubPointNumbers;
FixedArray<int16_t, 1, 99> UsedRelationshipNumbers;

namespace modPoints {

using modMCS::TrimBlanks;
using modMCS::UpperCase;

namespace {
// With duplicates the lowest position wins. Positions start at 1, so callers can test the result
// with > 0.
template <class Pred>
int FirstPoint(Pred pred) {
    for (int i = 1; i <= Points.Count(); ++i)
        if (pred(Points[i])) return i;
    return -1;
}
}  // namespace

int FindPointIndex(int number) {
    return FirstPoint([&](const PointRecord& p) { return p.PointNumber == number; });
}

int FindPointIndex(double number) {
    return FirstPoint([&](const PointRecord& p) { return p.PointNumber == number; });
}

int FindPointIndex(const std::string& name) {
    // Blanks count: a point stored as "Wheel Center " is missed here but found by FindPointNumber
    // with "-9999".
    const std::string key = UpperCase(name);
    return FirstPoint([&](const PointRecord& p) { return UpperCase(p.Name) == key; });
}

int FindPointNumber(const std::string& name, const std::string& qualifier) {
    int i;
    if (qualifier == "-9999") {
        const std::string key = UpperCase(name);
        i = FirstPoint([&](const PointRecord& p) { return UpperCase(TrimBlanks(p.Name)) == key; });
    } else {
        i = FirstPoint([&](const PointRecord& p) {
            const std::string t = UpperCase(TrimBlanks(p.Name));
            return t.find(name) != std::string::npos && t.find(qualifier) != std::string::npos;
        });
    }
    return i > 0 ? Points[i].PointNumber : -1;
}

std::string PointNameByNumber(int number) {
    int i = FindPointIndex(number);
    return i > 0 ? Points[i].Name : std::string();
}

int TireContactPatchNumber() {
    int i = FirstPoint([](const PointRecord& p) { return UpperCase(p.Name) == "TIRE CONTACT PATCH"; });
    return i > 0 ? Points[i].PointNumber : -1;
}

int WheelCenterNumber() {
    return FindPointNumber("WHEEL CENTER", "-9999");
}

int FindSecondaryPoint(const std::string& name) {
    for (const BodyRecord& body : Bodies) {
        // For the name "Rack Center" and a body "SubFrame" this tries "RACK CENTER(SUBFRAME)". A
        // match for an earlier body beats a point stored earlier.
        const std::string candidate =
            UpperCase(body.Number < 0 ? name + "(GND)" : name + "(" + body.Name + ")");
        int i = FirstPoint([&](const PointRecord& p) { return UpperCase(p.Name) == candidate; });
        if (i > 0) return i;
    }
    return -1;
}

int FindRelationship(const std::string& name) {
    for (int i = 1; i <= Relationships.Count(); ++i)
        if (Relationships[i].Name == name) return i;
    return -1;
}

int FindRelationshipNumber(int number) {
    for (int i = 1; i <= Relationships.Count(); ++i)
        if (Relationships[i].Number == number) return i;
    return -1;
}

bool IsControlPoint(int number) {
    return FirstPoint([&](const PointRecord& p) { return p.RelativePoint == number; }) > 0;
}

// Pure arithmetic; the twin need not exist. 105 (body 1) gives 4105, 8105 on the rack gives 8145,
// and -101 gives -601.
int SymmetricNumber(int n) {
    const int b = PointBody(n);
    const int s = PointSubPoint(n);
    if (s < 1) return 0;  // not a point number
    if (n > 0) {
        if (b >= 1 && b <= 40) return n + 4000;  // bodies 40 and 80 pair like the others
        if (b >= 41 && b <= 80) return n - 4000;
        if (b == 81) {  // the rack is its own twin: its sub-points pair 1..40 with 41..80
            if (s <= 40) return n + 40;
            if (s <= 80) return n - 40;
            return 0;
        }
        if (b >= 82 && b <= 89) return n + 1000;
        if (b >= 92 && b <= 99) return n - 1000;
        return 0;
    }
    if (b >= -5 && b <= -1) return n - 500;
    if (b >= -10 && b <= -6) return n + 500;
    return 0;
}

// On a one-body axle, 105 "Hub" computes 4105; if no point has that number, "HUB(SYM)" is sought,
// and a point 106 of that name is the answer.
int TwinPointNumber(int number) {
    const int twin = SymmetricNumber(number);
    if (twin != 0 && FindPointIndex(twin) >= 1) return twin;
    const int i = FindPointIndex(number);
    if (i < 1) return twin;
    const std::string sym = "(SYM)";
    const std::string name = UpperCase(modMCS::TrimBlanks(Points[i].Name));
    // The strict size test keeps a name that is just "(SYM)" from being stripped to an empty text,
    // which would match unnamed points.
    const bool isTwin = name.size() > sym.size() && name.compare(name.size() - sym.size(), sym.size(), sym) == 0;
    const std::string wanted = isTwin ? name.substr(0, name.size() - sym.size()) : name + sym;
    for (int p = 1; p <= Points.Count(); ++p)
        if (p != i && UpperCase(modMCS::TrimBlanks(Points[p].Name)) == wanted) return Points[p].PointNumber;
    return twin;
}

int NextSubPointNumber(int body) {
    // The range is tested before the flag row is indexed. kNoBody gets its own message because
    // -32768 would mean nothing to the user.
    if (body < UsedSubPointNumbers.Lower() || body > UsedSubPointNumbers.Upper()) {
        if (body == modMCS::kNoBody) throw KvError("A point number was asked for a body that does not exist.");
        throw KvError("Body number " + std::to_string(body) +
                      " is outside -10 to 99: no point number can be given to it.");
    }
    return modMCS::AllocateLowest(UsedSubPointNumbers[body], 1, 99,
                                  "No point number is free on body " + std::to_string(body) +
                                      ": its sub-points 1 to 99 are all in use.");
}

int NewPointNumber(int body) {
    // The sub-point is marked at once, so a number that is then not used stays blocked until the
    // flags are cleared.
    return PointNumberOf(body, NextSubPointNumber(body));
}

int NewPointNumber(const std::string& bodyName) {
    const int body = modMCS::BodyNumberByName(bodyName);
    if (body == modMCS::kNoBody) throw KvError("There is no body named \"" + bodyName + "\".");
    return NewPointNumber(body);
}

int NextRelationshipNumber() {
    return modMCS::AllocateLowest(UsedRelationshipNumbers, 1, 99,
                                  "No relationship number is free: relationships 1 to 99 are all in use.");
}

// Adds marks and clears none, so ClearRelationshipNumbers has to run first on a new load. Numbers
// outside 1 to 99 have no flag and are skipped.
void MarkUsedRelationshipNumbers() {
    for (const RelationshipRecord& r : Relationships)
        if (r.Number >= 1 && r.Number <= 99) UsedRelationshipNumbers[r.Number] = 1;
}

void ClearSubPointNumbers() {
    for (int b = UsedSubPointNumbers.Lower(); b <= UsedSubPointNumbers.Upper(); ++b) UsedSubPointNumbers[b].Fill(0);
}

void ClearRelationshipNumbers() { UsedRelationshipNumbers.Fill(0); }

}  // namespace modPoints
