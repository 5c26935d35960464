/*
 * Builds, updates, loads and removes a stabilizer bar, which the model holds as bodies, points,
 * components and assemblies found by fixed names. Apply is the entry for changes: CheckEntries
 * must pass first, then a new bar goes through Build and an existing one through Update. Build
 * works under a snapshot of the model tables and is undone as a whole if anything is missing
 * afterwards. LoadEntries turns the stored items back into box texts. The functions share the
 * global model tables and look items up by name, so the name constants tie them together.
 */
#include "editors/vehicle/StabilizerBar.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ProgramState.h"
#include "app/clsUnitConvertion.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSStabar.h"
#include "app/modMath.h"
#include "app/modPoints.h"
#include "app/modPointsDerived.h"
#include "util/BoxEntry.h"
#include "util/NumberFormat.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace StabilizerBar {

namespace {

const std::string kSym = "(SYM)";
// Some texts serve more than one kind of item: "Stabar at Bushing" names a point and a body,
// "Stabar Center" a component and an assembly. Each lookup searches one kind, so the names do not
// collide. Changing a text would cut the code off from bars already stored under it.
const std::string kLinkAtArm = "Link at Arm", kAtLink = "Stabar at Link", kAtBend = "Stabar at Bend",
                  kAtBushing = "Stabar at Bushing", kEndBody = "Stabar End", kBushingBody = "Stabar at Bushing",
                  kCenter = "Stabar Center", kLink = "Stabar Link", kBushing = "Stabar Bushing", kEnd = "Stabar End";
constexpr int kShowStabar = 3;
constexpr int kJointFreeAxis5 = 15, kRelationshipEqual = 1;

int PointIndex(const std::string& name) { return modPoints::FindPointIndex(name); }
// Points are referred to in two ways: by table row, which is above 0 when found, and by point
// number, which assemblies and relative points use. This turns a name into the number, or -1 when
// the point is absent.
int PointNo(const std::string& name) {
    const int i = PointIndex(name);
    return i > 0 ? Points[i].PointNumber : -1;
}
// Entries are checked before any step runs, so a box read here holds a number or is empty.
double Number(const std::string& text) { return ReadBoxNumber(text, "", BoxField::Double).value; }
// Slot 0 is a filler so that the axis numbers 1 to 3 index the array directly; the box texts are
// counted from 0.
std::array<double, 4> Xyz(const std::array<std::string, 3>& p) { return {0, Number(p[0]), Number(p[1]), Number(p[2])}; }

// The model state a failed build goes back to.
struct Snapshot {
    // The initializers copy the tables when the object is created, so it must be created before
    // the first change. Restore puts back records and used numbers together; restoring only the
    // records would leave numbers marked as used by items that are gone.
    Table<BodyRecord> bodies = Bodies;
    Table<PointRecord> points = Points;
    Table<RelationshipRecord> relationships = Relationships;
    Table<ComponentRecord> components = Components;
    Table<AssemblyRecord> assemblies = Assemblies;
    Table<GraphicRecord> graphics = Graphics;
    decltype(UsedBodyNumbers) bodyNumbers = UsedBodyNumbers;
    decltype(UsedComponentNumbers) componentNumbers = UsedComponentNumbers;
    decltype(UsedSubPointNumbers) subPoints = UsedSubPointNumbers;
    decltype(UsedRelationshipNumbers) relationshipNumbers = UsedRelationshipNumbers;
    void Restore() const {
        Bodies = bodies;
        Points = points;
        Relationships = relationships;
        Components = components;
        Assemblies = assemblies;
        Graphics = graphics;
        UsedBodyNumbers = bodyNumbers;
        UsedComponentNumbers = componentNumbers;
        UsedSubPointNumbers = subPoints;
        UsedRelationshipNumbers = relationshipNumbers;
    }
};

// The label must match exactly, including case. Apply asks this before a build because the bushing
// offset and the link rate are converted from "mm" and "N".
bool HasUnit(const clsUnitConvertion& units, const std::string& label) {
    for (int i = 1; i <= units.Count(); ++i)
        if (units.Item(i).Unit() == label) return true;
    return false;
}

// The result is 50 mm expressed in the model's distance unit, not in millimetres. If one
// millimetre is 0.03937 model units, it is about 1.97.
double OffsetMm() { return 50.0 * DistanceUnits.ConvertFactor("mm", ModelUnits.DistanceLabel); }

// A point and its twin right after it (twin relative to `twinControl`, mirrored across the
// centre plane).
int AddPointAndTwin(const std::string& name, int body, const std::array<double, 4>& at, int relativePoint,
                    int relativeType, int twinControl) {
    // The twin's number is derived from the partner's, so the pair can be found from either side.
    // A negative twinControl makes the twin relative to its own partner; the secondary bushing
    // point passes the primary bushing point instead. The twin is created with show value 0.
    const int n = modPoints::NewPointNumber(body);
    modCreateDelete::CreatePointStatement(name, n, at[1], at[2], at[3], relativePoint, relativeType, "SB", kShowStabar,
                                          kKeep);
    modCreateDelete::CreatePointStatement(name + kSym, modPoints::SymmetricNumber(n), at[1], at[2], at[3],
                                          twinControl < 0 ? n : twinControl, SymmetryRelationship, "SB", 0, kKeep);
    return n;
}

// Points are created with the letter "SB"; this replaces it on a point and its twin, skipping
// either one if it does not exist.
void SetLetter(const std::string& name, const char* letter) {
    for (const std::string& n : {name, name + kSym})
        if (const int i = PointIndex(n); i > 0) Points[i].Letter = letter;
}

// Order matters: bodies come first because point numbers are drawn from them, then points, then
// components, and last the assemblies that refer to both. The function reports no failure itself;
// Apply checks the outcome with MissingAfterBuild.
void Build(const Entries& e) {
    const int f = modMCS::LongitudinalAxis(false), s = modMCS::LateralAxis(false);
    std::string letters = "SE";
    int show = kShowStabar, index = kKeep;
    const int endBody = modCreateDelete::CreateBodyStatement(kEndBody, 1, letters, show, index);
    // The three variables are set afresh for the second body, so nothing the first call may have
    // left in them carries over.
    letters = "SB";
    show = kShowStabar;
    index = kKeep;
    const int bushingBody = modCreateDelete::CreateBodyStatement(kBushingBody, 1, letters, show, index);

    const std::array<double, 4> p1 = Xyz(e.P1), p2 = Xyz(e.P2);
    std::array<double, 4> bend = p2;
    // With P2 at (10, 20, 30), Length 200, axis 1 fore-aft, axis 2 lateral and a model in
    // millimetres, the bend is at (210, 20, 30) and the bushing at (210, -30, 30). A negative
    // Length puts the bend on the other side of P2. Update repeats this calculation, so both must
    // change together.
    bend[static_cast<size_t>(f)] += Number(e.Length);
    std::array<double, 4> bushing = bend;
    bushing[static_cast<size_t>(s)] -= OffsetMm();

    AddPointAndTwin(kAtBend, endBody, bend, 0, 0, -1);
    AddPointAndTwin(kAtLink, endBody, p2, 0, 0, -1);
    AddPointAndTwin(kLinkAtArm, e.ArmBody, p1, 0, 0, -1);
    // Must come before the secondary point, which sits at the same place on the attached body and
    // is tied to this point's number by an equal relationship.
    const int bush = AddPointAndTwin(kAtBushing, bushingBody, bushing, 0, 0, -1);
    const std::string secondary = SecondaryPointName(e.BushingBody, e.BushingBodyName);
    const int second = AddPointAndTwin(secondary, e.BushingBody, bushing, bush, kRelationshipEqual, bush);
    SetLetter(kAtLink, "SL");
    SetLetter(kLinkAtArm, "LA");

    // Converts a link rate of 10000 N/mm into model units. In newtons and millimetres it stays
    // 10000; in newtons and metres it is 10000 / 0.001 = 10000000.
    const double rate = ForceUnits.ConvertFactor("N", ModelUnits.ForceLabel) * 10000.0 /
                        DistanceUnits.ConvertFactor("mm", ModelUnits.DistanceLabel);
    // Both diameters are stored with a minus sign, here and in Update. LoadEntries takes the
    // absolute value, so the boxes show them positive.
    modCreateDelete::CreateCompStatement(kCenter, -Number(e.OuterDiameter), -Number(e.InnerDiameter), 0, 0,
                                         Number(e.Modulus), Number(e.Poisson), kKeep, kCompTubeBeam, kShowStabar, kKeep);
    modCreateDelete::CreateCompStatement(kBushing, 100, 100, 100, 100, 0, 100, kKeep, kJointFreeAxis5, kShowStabar, kKeep);
    // Measured between the points as stored, so both link points must exist by now.
    const double length = modMath::PointDistance(PointIndex(kLinkAtArm), PointIndex(kAtLink));
    modCreateDelete::CreateCompStatement(kLink, length, rate, 0, 0, 0, 0, kKeep, kCompSpringDamper, kShowStabar, kKeep);

    // The row is used without a check, so each component named below has to be created before this
    // is called.
    auto comp = [](const std::string& name) { return Components[modMCS::FindComponent(name)].Number; };
    const int m = modPoints::SymmetricNumber(second);
    // Both bar ends and the centre share one tube component, so a single change of diameter or
    // material reaches the whole bar. The centre runs across to the mirrored bend and therefore
    // has no "(SYM)" partner. The link and bushing twins follow directly after their partners,
    // which is where RepairTwinName looks for them.
    struct A {
        std::string name, component;
        int position, connection, show;
    } assemblies[] = {
        {kLink, kLink, PointNo(kLinkAtArm), PointNo(kAtLink), kShowStabar},
        {kLink + kSym, kLink, PointNo(kLinkAtArm + kSym), PointNo(kAtLink + kSym), 0},
        {kEnd, kCenter, PointNo(kAtBushing), PointNo(kAtBend), kShowStabar},
        {kEnd + kSym, kCenter, PointNo(kAtBushing + kSym), PointNo(kAtBend + kSym), 0},
        {kCenter, kCenter, PointNo(kAtBushing), PointNo(kAtBend + kSym), kShowStabar},
        {kBushing, kBushing, PointNo(kAtBushing), second, kShowStabar},
        {kBushing + kSym, kBushing, PointNo(kAtBushing + kSym), m, 0},
    };
    for (const A& a : assemblies)
        modCreateDelete::CreateAssmStatement(a.name, comp(a.component), a.position, a.connection, 0, 0, a.show, "", kKeep);
}

// What a whole new bar leaves in the model; "" when it is all there.
std::string MissingAfterBuild(const Entries& e) {
    // Each missing item adds a line that starts with a line break, so the text can be appended
    // straight to the message in Apply. The lists must match what Build creates: a name added here
    // but not there would make every build roll back.
    std::string missing;
    for (const std::string& b : {kEndBody, kEndBody + kSym, kBushingBody, kBushingBody + kSym})
        if (modMCS::FindBody(b) < 0) missing += "\r\n- the body \"" + b + "\"";
    const std::string secondary = SecondaryPointName(e.BushingBody, e.BushingBodyName);
    for (const std::string& p : {kAtBend, kAtLink, kLinkAtArm, kAtBushing, secondary})
        for (const std::string& n : {p, p + kSym})
            if (PointIndex(n) < 0) missing += "\r\n- the point \"" + n + "\"";
    for (const std::string& c : {kCenter, kBushing, kLink})
        if (modMCS::FindComponent(c) < 0) missing += "\r\n- the component \"" + c + "\"";
    for (const std::string& a : {kLink, kLink + kSym, kEnd, kEnd + kSym, kCenter, kBushing, kBushing + kSym})
        if (modMCS::FindAssembly(a) < 0) missing += "\r\n- the assembly \"" + a + "\"";
    return missing;
}

// Two assemblies mirror each other when they use the same component and both end points carry the
// symmetric numbers. Names play no part, which lets a nameless twin be recognised.
bool IsMirrorOf(const AssemblyRecord& twin, const AssemblyRecord& a) {
    return twin.Component == a.Component && twin.Position == modPoints::SymmetricNumber(a.Position) &&
           twin.Connection == modPoints::SymmetricNumber(a.Connection);
}

// U1: a twin assembly that lost its name is named again when it is the mirror of its partner.
void RepairTwinName(const std::string& name) {
    if (modMCS::FindAssembly(name + kSym) > 0) return;
    const int a = modMCS::FindAssembly(name);
    // Only the row right after the partner is considered. A partner in row 4 of 9 is compared with
    // row 5; one in the last row has no candidate, and this test keeps the index inside the table.
    if (a < 1 || a >= Assemblies.Count()) return;
    if (IsMirrorOf(Assemblies[a + 1], Assemblies[a])) Assemblies[a + 1].Name = name + kSym;
}

void Update(const Entries& e) {
    const int f = modMCS::LongitudinalAxis(false), s = modMCS::LateralAxis(false);
    const std::array<double, 4> p1 = Xyz(e.P1), p2 = Xyz(e.P2);
    // The "keep" values leave name, number, relation, letter and show value as they are; only the
    // coordinates are written to the named point's row. No twin is passed, since Build tied the
    // twins to their partners by the symmetry relationship.
    auto movePoint = [](const std::string& name, const std::array<double, 4>& at) {
        modCreateDelete::CreatePointStatement(kKeepText, kKeep, at[1], at[2], at[3], kKeep, kKeep, kKeepText, kKeep,
                                              PointIndex(name));
    };
    // U2
    const int arm = PointIndex(kLinkAtArm);
    // A point's body follows from its number, so moving the link to another arm means a new number
    // for the point and for its twin. The link assemblies store point numbers and must be given
    // the new ones, or they would still refer to the old. The twin is also made relative to the
    // new number.
    if (modPoints::PointBody(Points[arm].PointNumber) != e.ArmBody) {
        const int n = modPoints::NewPointNumber(e.ArmBody), twin = modPoints::SymmetricNumber(n);
        modCreateDelete::CreatePointStatement(kKeepText, n, p1[1], p1[2], p1[3], kKeep, kKeep, kKeepText, kKeep, arm);
        modCreateDelete::CreatePointStatement(kKeepText, twin, p1[1], p1[2], p1[3], n, kKeep, kKeepText, kKeep,
                                              PointIndex(kLinkAtArm + kSym));
        modCreateDelete::CreateAssmStatement(kKeepText, kKeep, n, kKeep, kKeep, kKeep, kKeep, kKeepText,
                                             modMCS::FindAssembly(kLink));
        if (const int t = modMCS::FindAssembly(kLink + kSym); t > 0)
            modCreateDelete::CreateAssmStatement(kKeepText, kKeep, twin, kKeep, kKeep, kKeep, kKeep, kKeepText, t);
    } else {
        movePoint(kLinkAtArm, p1);
    }
    // U3, U4 and the bushing's place
    movePoint(kAtLink, p2);
    std::array<double, 4> bend = p2;
    bend[static_cast<size_t>(f)] += Number(e.Length);
    movePoint(kAtBend, bend);
    std::array<double, 4> bushing = bend;
    bushing[static_cast<size_t>(s)] -= OffsetMm();
    movePoint(kAtBushing, bushing);
    // U5
    const std::string wanted = SecondaryPointName(e.BushingBody, e.BushingBodyName);
    const int old = modPoints::FindSecondaryPoint(kAtBushing);
    // The secondary point's name contains the body name, so a different name means another body
    // was chosen. Case is ignored. When the names agree, the point and the bushing assemblies stay
    // as they are.
    if (old < 1 || modMCS::UpperCase(Points[old].Name) != modMCS::UpperCase(wanted)) {
        bool twinDeleted = false;
        if (old > 0) {
            // A copy, because the name is still needed after the twin is deleted. The row is then
            // looked up again by name, since the deletion can shift rows and make the earlier
            // index wrong.
            const std::string oldName = Points[old].Name;
            if (const int t = PointIndex(oldName + kSym); t > 0) {
                modCreateDelete::DeletePointStatement(t);
                twinDeleted = true;
            }
            modCreateDelete::DeletePointStatement(PointIndex(oldName));
        }
        modPoints::CreateBodyPoint(wanted, bushing[1], bushing[2], bushing[3], "SB", e.BushingBody, kShowStabar, true,
                                   PointNo(kAtBushing), kRelationshipEqual);
        // The bushing assembly connects by point number, so it is pointed at the new point only
        // after that exists.
        const int n = PointNo(wanted);
        modCreateDelete::CreateAssmStatement(kKeepText, kKeep, kKeep, n, kKeep, kKeep, kKeep, kKeepText,
                                             modMCS::FindAssembly(kBushing));
        // The twin assembly is redirected only if its old point was deleted just now or there was
        // no secondary point before.
        if (const int t = modMCS::FindAssembly(kBushing + kSym); t > 0 && (twinDeleted || old < 1))
            modCreateDelete::CreateAssmStatement(kKeepText, kKeep, kKeep, modPoints::SymmetricNumber(n), kKeep, kKeep,
                                                 kKeep, kKeepText, t);
        // This is not the final state: Apply sets the centre from the Connect entry after Update
        // returns.
        modMCS::SetStabarCenter(false);
    }
    // U6, U7
    modCreateDelete::CreateCompStatement(kKeepText, -Number(e.OuterDiameter), -Number(e.InnerDiameter), 0, 0,
                                         Number(e.Modulus), Number(e.Poisson), kKeep, kKeep, kKeep,
                                         modMCS::FindComponent(kCenter));
    // Has to follow the moves above, because the link length is the distance between the two
    // points as now stored. The other link values, including the rate, are kept.
    modCreateDelete::CreateCompStatement(kKeepText, modMath::PointDistance(PointIndex(kLinkAtArm), PointIndex(kAtLink)),
                                         kKeepD, kKeepD, kKeepD, kKeepD, kKeepD, kKeep, kKeep, kKeep,
                                         modMCS::FindComponent(kLink));
}

// The bar's items an update writes to, looked up again by name; "" when all are there.
std::string MissingForUpdate() {
    std::string missing;
    // The lists hold what Update writes to without asking first. The arm point's twin is included
    // because it is renumbered on a change of arm. Twin assemblies are left out, as Update skips
    // them when they are absent.
    for (const std::string& p : {kLinkAtArm, kLinkAtArm + kSym, kAtLink, kAtBend, kAtBushing})
        if (PointIndex(p) < 0) missing += "\r\n- the point \"" + p + "\"";
    for (const std::string& c : {kCenter, kLink})
        if (modMCS::FindComponent(c) < 0) missing += "\r\n- the component \"" + c + "\"";
    for (const std::string& a : {kLink, kBushing})
        if (modMCS::FindAssembly(a) < 0) missing += "\r\n- the assembly \"" + a + "\"";
    return missing;
}

}  // namespace

bool Check::IsRed(const std::string& field) const { return std::find(Red.begin(), Red.end(), field) != Red.end(); }

// Goes through all boxes before answering, so one message can name several problems. Findings are
// kept apart: empty or impossible values, texts that are refused, and the comparison of diameters.
// Only when all three are clear is Ok set. Red collects the fields to mark.
Check CheckEntries(const Entries& e) {
    Check c;
    std::string refusals;
    std::string missing;  // a line for each box that is empty or holds an impossible value
    bool complete = true;  // no box empty, no impossible value, both lists chosen
    // Empty boxes are marked as missing; any other text must be a number its field can hold.
    auto number = [&](const std::string& text, const char* field, const std::string& caption, BoxField kind,
                      double& v) {
        // The value is 0 unless the box could be read, and the result tells the two cases apart;
        // callers must test it before they use the number.
        v = 0;
        if (modMCS::TrimBlanks(text).empty()) {
            c.Red.push_back(field);
            complete = false;
            missing += "\r\n" + NumberRequired(caption);
            return false;
        }
        const BoxNumber r = ReadBoxNumber(text, caption, kind);
        if (r.ok) {
            v = r.value;
            return true;
        }
        c.Red.push_back(field);
        refusals += (refusals.empty() ? "" : "\r\n") + r.message;
        return false;
    };
    double v = 0;
    const char* const p1[3] = {"P1X", "P1Y", "P1Z"};
    const char* const p2[3] = {"P2X", "P2Y", "P2Z"};
    std::array<double, 3> at{};
    bool haveP2 = true;
    for (size_t k = 0; k < 3; ++k) {
        const std::string axis = AxisLabels[k + 1];
        number(e.P1[k], p1[k], "P1 " + axis, BoxField::Single, v);
        // The call stands before haveP2 on purpose: the other way round, one bad coordinate would
        // stop the remaining P2 boxes from being checked.
        haveP2 = number(e.P2[k], p2[k], "P2 " + axis, BoxField::Single, at[k]) && haveP2;
    }
    double length = 0;
    // The bend lies Length fore or aft of P2, and a point there must fit the model file.
    const int f = modMCS::LongitudinalAxis(false);
    // Length is checked first in any case; the range test needs a complete P2 and a valid axis.
    // Two values that fit alone can fail together: 3E+38 plus 1E+38 is above the Single limit. The
    // axis counts from 1, the array from 0.
    if (number(e.Length, "Length", "Length", BoxField::Single, length) && haveP2 && f >= 1 && f <= 3 &&
        !FitsSingle(at[static_cast<size_t>(f - 1)] + length)) {
        c.Red.push_back("Length");
        refusals += (refusals.empty() ? "" : "\r\n") + BeyondPointRange(e.Length, "Length", "the bend") + ".";
    }
    // For values that are numbers but cannot be used, and for lists without a choice. They are
    // reported together with the empty boxes.
    auto impossible = [&](const char* field, const std::string& why) {
        c.Red.push_back(field);
        complete = false;
        missing += "\r\n" + why;
    };
    if (number(e.Modulus, "Modulus", "Modulus of Elasticity", BoxField::Double, v) && !(v > 0))
        impossible("Modulus", EntryRefusal(e.Modulus, "Modulus of Elasticity", "must be above 0."));
    number(e.Poisson, "Poisson", "Poisson's Ratio", BoxField::Double, v);
    number(e.Effectiveness, "Effectiveness", "Effectiveness", BoxField::Single, v);
    double od = 0, id = 0;
    const bool haveOd = number(e.OuterDiameter, "OuterDiameter", "O.D.", BoxField::Single, od);
    const bool haveId = number(e.InnerDiameter, "InnerDiameter", "I.D.", BoxField::Single, id);
    if (haveOd && !(od > 0)) impossible("OuterDiameter", EntryRefusal(e.OuterDiameter, "O.D.", "must be above 0."));
    // The bar's bushings are drawn twice as thick as the bar, in a size the model file keeps
    // as a Single.
    else if (haveOd && !FitsSingle(2.0 * od)) {
        c.Red.push_back("OuterDiameter");
        refusals += (refusals.empty() ? "" : "\r\n") +
                    EntryRefusal(e.OuterDiameter, "O.D.",
                                 "draws the bar's bushings, twice as thick as the bar, beyond the size a model file "
                                 "can hold (3.402823E+38): the O.D. can be at most half of it.");
    }
    if (haveId && id < 0) impossible("InnerDiameter", EntryRefusal(e.InnerDiameter, "I.D.", "must not be below 0."));
    if (e.ArmBody == modMCS::kNoBody) impossible("ArmBody", "A body is required in Body to Attach Link.");
    if (e.BushingBody == modMCS::kNoBody) impossible("BushingBody", "A body is required in Body to Attach Bushings.");
    // The diameters are compared only when both are numbers: an empty or refused one is named above.
    if (haveOd && haveId && !(od > id)) {
        c.DiameterError = true;
        // With O.D. -5 and I.D. -3 the inner box is already marked for being below 0; the test
        // avoids a second entry.
        if (!c.IsRed("InnerDiameter")) c.Red.push_back("InnerDiameter");
    }
    auto add = [&](const std::string& part) { c.Message += (c.Message.empty() ? "" : "\r\n\r\n") + part; };
    if (!complete) add(kMissingMessage + missing);
    if (!refusals.empty()) add(refusals);
    if (c.DiameterError) add(kDiameterMessage);
    c.Ok = complete && refusals.empty() && !c.DiameterError;
    return c;
}

// The link point at the arm stands for the whole bar: without it LoadEntries returns the default
// entries, even if other items of the bar exist.
bool HasBar() { return PointIndex(kLinkAtArm) > 0; }

Entries LoadEntries() {
    Entries e;
    const int arm = PointIndex(kLinkAtArm);
    if (arm < 1) return e;
    const int f = modMCS::LongitudinalAxis(false);
    auto xyz = [](int i, std::array<std::string, 3>& out) {
        if (i < 1) return;
        for (int k = 1; k <= 3; ++k) out[static_cast<size_t>(k - 1)] = ShortestDouble(Points[i].Coord(k));
    };
    xyz(arm, e.P1);
    const int link = PointIndex(kAtLink), bend = PointIndex(kAtBend);
    xyz(link, e.P2);
    // The reverse of the step in Build, with the sign kept: P2 at 10 and the bend at 210 give 200,
    // a bend at -190 gives -200.
    if (link > 0 && bend > 0 && f >= 1) e.Length = ShortestDouble(Points[bend].Coord(f) - Points[link].Coord(f));
    e.ArmBody = modPoints::PointBody(Points[arm].PointNumber);
    if (const int second = modPoints::FindSecondaryPoint(kAtBushing); second > 0) {
        e.BushingBody = modPoints::PointBody(Points[second].PointNumber);
        e.BushingBodyName = modMCS::BodyName(e.BushingBody);
    }
    // Items other than the arm point may be absent; their boxes then keep the defaults, and
    // CheckEntries judges them on the next Apply.
    if (const int c = modMCS::FindComponent(kCenter); c > 0) {
        const ComponentRecord& r = Components[c];
        e.OuterDiameter = ShortestDouble(std::fabs(r.Param(1)));
        e.InnerDiameter = ShortestDouble(std::fabs(r.Param(2)));
        e.Modulus = ShortestDouble(r.Param(5));
        e.Poisson = FormatNumber(r.Param(6), "0.00#");
    }
    e.Effectiveness = ShortestSingle(StabarEffectiveness);
    e.Connect = modMCS::HasStabarCenter();
    return e;
}

// A body called "Frame" gives "Stabar at Bushing(Frame)". Any negative number gives "(GND)" and
// the body name is ignored. Build, the check after it and Update all use this function, so they
// agree on the name.
std::string SecondaryPointName(int bodyNumber, const std::string& bodyName) {
    return bodyNumber < 0 ? kAtBushing + "(GND)" : kAtBushing + "(" + bodyName + ")";
}

// Returns true only after the entries have been stored. newBar is the caller's flag and is cleared
// after a successful build, so the next Apply updates that bar instead of building a second one.
bool Apply(const Entries& e, bool& newBar) {
    const Check c = CheckEntries(e);
    if (!c.Ok) {
        MsgBox(c.Message, MsgButtons::OK, MsgIcon::Exclamation, "Error");
        Module1::Cleanoffs();
        return false;
    }
    if (newBar) {
        std::string why;
        if (!HasUnit(ForceUnits, "N")) why += "\r\n- the force unit \"N\" in the unit list";
        if (!HasUnit(DistanceUnits, "mm")) why += "\r\n- the distance unit \"mm\" in the unit list";
        // Tested here because Build uses both axes as array indexes without checking them.
        const int f = modMCS::LongitudinalAxis(false), s = modMCS::LateralAxis(false);
        if (f < 1 || f > 3) why += "\r\n- a fore-aft axis in the axis convention";
        if (s < 1 || s > 3) why += "\r\n- a lateral axis in the axis convention";
        if (!why.empty()) {
            MsgBox("The stabilizer bar cannot be built. It needs" + why, MsgButtons::OK, MsgIcon::Exclamation);
            return false;
        }
        const Snapshot before;
        std::string missing;
        try {
            Build(e);
            missing = MissingAfterBuild(e);
        } catch (const std::exception& ex) {
            // An exception is turned into an entry of the missing list, so a build that throws and
            // one that is incomplete take the same way back through Restore.
            missing = std::string("\r\n") + ex.what();
        }
        if (!missing.empty()) {
            before.Restore();
            MsgBox("The stabilizer bar could not be built; the model is as it was. Missing:" + missing, MsgButtons::OK,
                   MsgIcon::Exclamation);
            return false;
        }
        newBar = false;
    } else {
        // Runs before the update because Update finds the twin assemblies by name and would pass
        // over one without its name.
        RepairTwinName(kLink);
        RepairTwinName(kBushing);
        if (const std::string missing = MissingForUpdate(); !missing.empty()) {
            MsgBox("The stabilizer bar cannot be updated. The model has no" + missing, MsgButtons::OK,
                   MsgIcon::Exclamation);
            return false;
        }
        try {
            Update(e);
        } catch (const std::exception& ex) {
            ReportError(ex.what(), "frmStaBar", "cmdApply_Click", 0);
        }
    }
    // Written after the build or update, so a build that is rolled back leaves the effectiveness
    // and the centre setting as they were. The text was already checked against the Single range.
    StabarEffectiveness = static_cast<float>(Number(e.Effectiveness));
    modMCS::SetStabarCenter(e.Connect);
    Module1::Cleanoffs();
    ModelChanged = true;
    return true;
}

// Every item is looked up right before it is deleted and skipped if absent, so a partly present
// bar can be removed as well. Points and bodies take their twins with them, while the assembly
// list has to name the "(SYM)" ones itself. The graphics are updated last, when the items are
// gone.
void Remove() {
    for (const std::string& p : {kLinkAtArm, kAtLink, kAtBend, kAtBushing})
        if (const int i = PointIndex(p); i > 0) modPoints::DeletePointAndTwin(i);
    if (const int i = modPoints::FindSecondaryPoint(kAtBushing); i > 0) modPoints::DeletePointAndTwin(i);
    for (const std::string& b : {kEndBody, kBushingBody})
        if (modMCS::FindBody(b) > 0) modCreateDelete::DeleteBodyAndSymmetric(b);
    for (const std::string& c : {kCenter, kLink, kBushing})
        if (const int i = modMCS::FindComponent(c); i > 0) modCreateDelete::DeleteCompStatement(i);
    for (const std::string& a : {kEnd, kEnd + kSym, kCenter, kLink, kLink + kSym, kBushing, kBushing + kSym})
        if (const int i = modMCS::FindAssembly(a); i > 0) modCreateDelete::DeleteAssmStatement(i);
    modMCS::UpdateStabarGraphics(false);
}

}  // namespace StabilizerBar
