/*
 * Finds records of the model tables by number or name, relates a body to its mirror twin, and
 * hands out free body and component numbers. The Find functions return a table position counted
 * from 1, or -1, so test for a result above 0 before indexing. Number allocation rests on shared
 * flag tables: the Mark functions only set flags, so the Clear functions have to run first if
 * numbers of deleted items are to become free, and the Next functions rely on flags that match the
 * model.
 */
#include "app/modMCSLookups.h"

#include "util/KvError.h"
#include "app/ModelTables.h"
#include "app/modPoints.h"

// Indexed by body number itself, negative ones included; a non-zero entry means the number is
// taken.
FixedArray<int16_t, -10, 99> UsedBodyNumbers;
FixedArray<int16_t, 1, 99> UsedComponentNumbers;

namespace modMCS {

// Works on single bytes in the Windows-1252 code page, independent of the locale, so names compare
// alike on every machine.
std::string UpperCase(const std::string& s) {
    std::string r = s;
    for (char& c : r) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative and miss the
        // ranges below. With the cast, 0xE9 (é) becomes 0xC9 (É).
        auto u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') u -= 0x20;
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7) u -= 0x20;  // à..þ, not ÷
        else if (u == 0x9A || u == 0x9C || u == 0x9E) u -= 0x10;  // š œ ž
        else if (u == 0xFF) u = 0x9F;                              // ÿ
        c = static_cast<char>(u);
    }
    return r;
}

std::string TrimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    // An all-blank text ends here; past this point a non-blank character exists, so the second
    // search must succeed. Tabs are not trimmed.
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

namespace {
// First position 1..count whose record satisfies pred; -1 when none.
template <class T, class Pred>
int FirstPosition(const Table<T>& table, Pred pred) {
    // With duplicates the lowest position wins. The result is a position, not an item number.
    for (int i = 1; i <= table.Count(); ++i)
        if (pred(table[i])) return i;
    return -1;
}
}  // namespace

int FindComponent(int number) {
    return FirstPosition(Components, [&](const ComponentRecord& c) { return c.Number == number; });
}

int FindComponent(const std::string& name) {
    // Only the stored name is trimmed, so a search text with blanks at either end finds nothing.
    const std::string key = UpperCase(name);
    return FirstPosition(Components, [&](const ComponentRecord& c) { return UpperCase(TrimBlanks(c.Name)) == key; });
}

int FindAxisCurve(const std::string& ownerName, int axis) {
    // An axis curve is tied to its owner by name alone: owner "SPRING" and axis 2 look for
    // "SPRING2". The type test keeps other components of that name out.
    const std::string key = UpperCase(ownerName + std::to_string(axis));
    return FirstPosition(Components, [&](const ComponentRecord& c) {
        return c.ComponentType == kCompAxisCurve && UpperCase(TrimBlanks(c.Name)) == key;
    });
}

bool ComponentTypeUsed(int componentType) {
    return FirstPosition(Components, [&](const ComponentRecord& c) { return c.ComponentType == componentType; }) > 0;
}

int FindAssembly(int componentNumber) {
    // Expects the component's Number, not the position that FindComponent returns.
    return FirstPosition(Assemblies, [&](const AssemblyRecord& a) { return a.Component == componentNumber; });
}

int FindAssembly(const std::string& name) {
    const std::string key = UpperCase(name);
    return FirstPosition(Assemblies, [&](const AssemblyRecord& a) { return UpperCase(TrimBlanks(a.Name)) == key; });
}

int FindBody(int number) {
    return FirstPosition(Bodies, [&](const BodyRecord& b) { return b.Number == number; });
}

int FindBody(const std::string& name) {
    // Letter case and blanks count here, whereas BodyNumberByName ignores case.
    return FirstPosition(Bodies, [&](const BodyRecord& b) { return b.Name == name; });
}

int BodyNumberByName(const std::string& name) {
    const std::string key = UpperCase(name);
    int i = FirstPosition(Bodies, [&](const BodyRecord& b) { return UpperCase(b.Name) == key; });
    // -1 cannot signal a miss here as it does for positions, because it is a valid body number.
    return i > 0 ? Bodies[i].Number : kNoBody;
}

std::string BodyName(int number) {
    int i = FindBody(number);
    return i > 0 ? Bodies[i].Name : std::string();
}

int FindGraphic(const std::string& name) {
    const std::string key = UpperCase(name);
    return FirstPosition(Graphics, [&](const GraphicRecord& g) { return UpperCase(g.Name) == key; });
}

bool GraphicTakesOrientationPoint(int kind) { return kind == 4 || kind == 10 || kind == 13 || kind == 18; }

bool GraphicUsesPoint(const GraphicRecord& g, int pointNumber) {
    // Without this test, number 0 would match graphics whose point fields hold 0.
    if (pointNumber == 0) return false;
    return g.Point1 == pointNumber || g.Point2 == pointNumber ||
           (GraphicTakesOrientationPoint(g.GraphicType) && static_cast<int>(g.Param3) == pointNumber);
}

// Applying it twice leads back to the start: 3 gives 43 and 43 gives 3; -2 gives -7 and -7 gives
// -2. Body 81 is its own twin, and 0 means that there is none.
int MirrorBodyNumber(int n) {
    if (n >= 1 && n <= 40) return n + 40;
    if (n >= 41 && n <= 80) return n - 40;
    if (n >= -5 && n <= -1) return n - 5;
    if (n >= -10 && n <= -6) return n + 5;
    if (n == 81) return 81;
    return 0;
}

bool IsSymmetricBody(std::string& name, int pointNumber) {
    if (pointNumber != 0) {
        int i = FindBody(modPoints::PointBody(pointNumber));
        // Overwrites the caller's variable: a point number takes precedence over the name passed
        // in. If the point's body has no record, the passed name is used.
        if (i > 0) name = Bodies[i].Name;
    }
    int i = FindBody(name);
    if (i < 0) return false;
    const int n = Bodies[i].Number;
    if (n == 81) return true;
    int expected;
    if (n >= 1 && n <= 40) expected = n + 40;
    else if (n >= 41 && n <= 80) expected = n - 40;
    else if (n >= 82 && n <= 89) expected = n + 10;
    else if (n >= 91 && n <= 99) expected = n - 10;
    else expected = n - 5;
    // Compares the stored twin number and does not check that the twin has a record: body 3 must
    // hold 43, body 84 must hold 94, body -2 must hold -7.
    return Bodies[i].SymmetricBodyNumber == expected;
}

int NextBodyNumber() {
    // Stops at 40 because 41 to 80 are the twin numbers of 1 to 40.
    return AllocateLowest(UsedBodyNumbers, 1, 40, "No body number is free: bodies 1 to 40 are all in use.");
}

int NextComponentNumber() {
    return AllocateLowest(UsedComponentNumbers, 1, 99,
                          "No component number is free: components 1 to 99 are all in use.");
}

void MarkUsedNumbers() {
    // Numbers outside the flag tables can never be handed out, so there is nothing to mark.
    for (const PointRecord& p : Points) {
        const int b = modPoints::PointBody(p.PointNumber);
        const int s = modPoints::PointSubPoint(p.PointNumber);
        if (b < UsedBodyNumbers.Lower() || b > UsedBodyNumbers.Upper()) continue;
        // A point alone reserves its body number, even when the body table has no such body.
        UsedBodyNumbers[b] = 1;
        if (s >= 1 && s <= 99) UsedSubPointNumbers[b][s] = 1;
    }
    for (const BodyRecord& body : Bodies)
        if (body.Number >= UsedBodyNumbers.Lower() && body.Number <= UsedBodyNumbers.Upper())
            UsedBodyNumbers[body.Number] = 1;
}

void MarkUsedComponentNumbers() {
    for (const ComponentRecord& c : Components)
        if (c.Number >= 1 && c.Number <= 99) UsedComponentNumbers[c.Number] = 1;
}

void ClearBodyNumbers() { UsedBodyNumbers.Fill(0); }

void ClearComponentNumbers() { UsedComponentNumbers.Fill(0); }

}  // namespace modMCS
