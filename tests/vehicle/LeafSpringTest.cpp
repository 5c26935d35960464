// The leaf-spring generator on the texts of the window's grids, on the default template.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Module1.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "editors/components/AssemblyEditor.h"
#include "editors/components/ComponentEditor.h"
#include "editors/vehicle/LeafSpring.h"
#include "tests/vehicle/VehicleFixture.h"
#include "util/GridText.h"
#include "util/modSafeFunctions.h"

namespace {

using LeafSpring::Entries;

// A spring along X (the system's axes: X rearward, Y to the right, Z up), clamped at the axle;
// each half's stations reach as far along the leaf as its end lies from its clamp.
Entries FullEntries() {
    // KeyPoints hold, in order, front eye, front clamp, rear clamp, shackle at frame and spring at
    // shackle; the tests edit them by these indices. The front eye lies 540 back in X and 120 up
    // from its clamp, so 553.17 away; the spring's shackle point lies 545.89 from the rear clamp.
    Entries e;
    e.KeyPoints = {{{"-600", "500", "420"},
                    {"-60", "500", "300"},
                    {"60", "500", "300"},
                    {"620", "500", "460"},
                    {"600", "500", "380"}}};
    for (int r = 0; r < LeafSpring::kStationRows; ++r) {
        // X runs 0, 60, ... 540 and Z 0, 1, 4, ... 81, measured from the clamp and not in model
        // axes. Row 0 must stay at 0, 0, 0, because station 1 is the clamp itself. Along the ten
        // stations the leaf measures about 548.
        const std::string x = std::to_string(60 * r);
        e.Front.Stations[static_cast<size_t>(r)] = {x, "0", std::to_string(r * r), "12", "60"};
        e.Rear.Stations[static_cast<size_t>(r)] = {x, "0", std::to_string(r * r), "10", "60"};
    }
    // The front moduli are typed with thousands separators and the rear ones without, so each
    // Apply of these entries reads both spellings.
    e.Front.ElasticModulus = "200,000.00";
    e.Front.ShearModulus = "80,000.00";
    e.Rear.ElasticModulus = "210000";
    e.Rear.ShearModulus = "81000";
    return e;
}

// Points counts from 1, so an index of 0 or less means the name was not found and gives nullptr.
// The pointer leads to the record in Points itself; look it up again after an Apply or Open
// instead of keeping it.
const PointRecord* Point(const std::string& name) {
    const int i = modPoints::FindPointIndex(name);
    return i > 0 ? &Points[i] : nullptr;
}
int CountPoints(int show) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const PointRecord& p : Points) n += p.Show == show;
    return n;
}
// Follows the point's RelativeType to the relationship that places it. The result of Point is not
// checked for nullptr here, so the name must be that of an existing point.
const RelationshipRecord& RelationshipOf(const std::string& pointName) {
    return Relationships[modPoints::FindRelationshipNumber(Point(pointName)->RelativeType)];
}

// The fixture gives a test one open template. Tests that loop over cases use Afresh to start each
// pass from a new model, since the points, beams and tables of one Apply would otherwise still be
// there for the next.
class LeafSpringTest : public TemplateModelTest {
protected:
    // The full entries with one edit, on a fresh template.
    Entries Afresh(void (*edit)(Entries&)) {
        ResetToStartUp();
        Open(TemplatePath());
        // Cleared after Open, so that a count of messages in the test covers only what Apply
        // itself says.
        prompt.Clear();
        Entries e = FullEntries();
        edit(e);
        return e;
    }
};

TEST_F(LeafSpringTest, FullEntriesGenerateTheWholeSpringWithTwins) {
    // The second argument of Apply goes with this state: the tests pass true while the model has
    // no leaf-spring tables, and false once it has some.
    ASSERT_TRUE(LeafSpring::NoTables());
    ASSERT_TRUE(LeafSpring::Apply(FullEntries(), true)) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_TRUE(ModelChanged);

    // The spring's two bodies, each with its mirror body, and on a model without a wheel centre
    // the axle its clamps go on; the shackle's frame point on ground.
    EXPECT_EQ(Bodies.Count(), 2 + 6);
    const int front = modMCS::BodyNumberByName("LEAF SPRING FRONT"), rear = modMCS::BodyNumberByName("LEAF SPRING REAR");
    const int axle = modMCS::BodyNumberByName("AXLE");
    EXPECT_EQ(LeafSpring::AxleBody(), axle);
    EXPECT_EQ(modMCS::BodyNumberByName("LEAF SPRING FRONT(SYM)"), modMCS::MirrorBodyNumber(front));
    EXPECT_EQ(modMCS::BodyNumberByName("AXLE(SYM)"), modMCS::MirrorBodyNumber(axle));
    // A leaf's outer end moves with the leaf's own body, while both clamps belong to the axle. The
    // assembly made later joins the two through these points.
    EXPECT_EQ(modPoints::PointBody(Point("BUSHING CENTER AT FRONT EYE")->PointNumber), front);
    EXPECT_EQ(modPoints::PointBody(Point("FRONT CLAMP POINT")->PointNumber), axle);
    EXPECT_EQ(modPoints::PointBody(Point("REAR CLAMP POINT-X LOCAL")->PointNumber), axle);
    EXPECT_EQ(modPoints::PointBody(Point("SPRING AT SHACKLE")->PointNumber), rear);
    EXPECT_EQ(modPoints::PointBody(Point("SHACKLE AT FRAME")->PointNumber), -1);

    // Five key points with five twins, twelve orientation points with twelve twins; the key
    // points are shown in the points window, the rest hidden.
    EXPECT_EQ(Points.Count(), 10 + 24);
    EXPECT_EQ(CountPoints(1), 5);
    for (const char* name : LeafSpring::kKeyPointNames) {
        const PointRecord* key = Point(name);
        const PointRecord* twin = Point(std::string(name) + "(SYM)");
        // Asserted before the pointers are used, so a name that was not generated ends the test
        // with that name instead of a crash.
        ASSERT_TRUE(key && twin) << name;
        EXPECT_EQ(key->RelativePoint, 0);
        EXPECT_EQ(twin->PointNumber, modPoints::SymmetricNumber(key->PointNumber));
        // A twin has no place of its own: it refers to its key point through the symmetry
        // relationship, which is what lets it follow when the key point moves.
        EXPECT_EQ(twin->RelativePoint, key->PointNumber);
        EXPECT_EQ(twin->RelativeType, SymmetryRelationship);
        EXPECT_EQ(twin->Show, 0);
    }
    EXPECT_EQ(Point("FRONT CLAMP POINT")->Letter, "FCP");
    EXPECT_EQ(Point("SHACKLE AT FRAME-X LOCAL"), nullptr);
    EXPECT_EQ(Point("FRONT CLAMP POINT-Y2 LOCAL")->Letter, "FY2");
    EXPECT_EQ(Point("FRONT CLAMP POINT-Y2 LOCAL")->RelativePoint, Point("FRONT CLAMP POINT")->PointNumber);

    // Orientation offsets: one unit along the table's directions, a blank seat angle adds nothing.
    struct Offset {
        const char* point;
        float dx, dy, dz;
    } offsets[] = {{"FRONT CLAMP POINT-X LOCAL", -1, 0, 0}, {"REAR CLAMP POINT-X LOCAL", 1, 0, 0},
                   {"BUSHING CENTER AT FRONT EYE-X LOCAL", -1, 0, 0}, {"BUSHING CENTER AT FRONT EYE-Y2 LOCAL", 0, -1, 0}, {"FRONT CLAMP POINT-Y1 LOCAL", 0, -1, 0},
                   {"SPRING AT SHACKLE-X LOCAL", 1, 0, 0}};
    for (const Offset& o : offsets) {
        // Rows 1 to 3 of column 4 hold the offset in X, Y and Z. Without a seat angle the values
        // are whole numbers, so they are compared exactly.
        const RelationshipRecord& r = RelationshipOf(o.point);
        EXPECT_EQ(r.At(1, 4), o.dx) << o.point;
        EXPECT_EQ(r.At(2, 4), o.dy) << o.point;
        EXPECT_EQ(r.At(3, 4), o.dz) << o.point;
    }

    // Four leaf beams.
    struct Beam {
        const char* name;
        double e, g;
        const char* p5;
        const char* p6;
        bool twin;
    } beams[] = {
        {"LEAF SPRING FRONT", 2e5, 8e4, "BUSHING CENTER AT FRONT EYE-X LOCAL", "BUSHING CENTER AT FRONT EYE-Y2 LOCAL", false},
        {"LEAF SPRING FRONT(SYM)", 2e5, 8e4, "BUSHING CENTER AT FRONT EYE-X LOCAL", "BUSHING CENTER AT FRONT EYE-Y1 LOCAL", true},
        {"LEAF SPRING REAR", 2.1e5, 8.1e4, "SPRING AT SHACKLE-X LOCAL", "SPRING AT SHACKLE-Y1 LOCAL", false},
        {"LEAF SPRING REAR(SYM)", 2.1e5, 8.1e4, "SPRING AT SHACKLE-X LOCAL", "SPRING AT SHACKLE-Y2 LOCAL", true},
    };
    ASSERT_EQ(Components.Count(), 4);
    for (const Beam& b : beams) {
        SCOPED_TRACE(b.name);
        const int c = modMCS::FindComponent(b.name);
        ASSERT_GT(c, 0);
        const ComponentRecord& comp = Components[c];
        EXPECT_EQ(comp.ComponentType, kCompLeafBeam);
        EXPECT_EQ(comp.Show, b.twin ? 0 : 1) << "listed in the components window, twins hidden";
        EXPECT_EQ(comp.Param(1), b.e);
        // The one shear modulus of a half goes into all three parameters 2 to 4.
        for (int k = 2; k <= 4; ++k) EXPECT_EQ(comp.Param(k), b.g);
        // The table above names the unmirrored points for twins too; this turns such a name into
        // the number of its mirror point when the beam is a twin.
        auto number = [&](const char* p) {
            const int n = Point(p)->PointNumber;
            return b.twin ? modPoints::SymmetricNumber(n) : n;
        };
        EXPECT_EQ(comp.Param(5), number(b.p5));
        EXPECT_EQ(comp.Param(6), number(b.p6));
    }

    // Four assemblies, and the tables carry the beams' numbers.
    ASSERT_EQ(Assemblies.Count(), 4);
    const int a = modMCS::FindAssembly(std::string("LEAF SPRING REAR(SYM)"));
    ASSERT_GT(a, 0);
    // A twin assembly has to take all its points from the mirrored side. It is placed at the
    // clamp, connected at the spring's shackle point and oriented by the clamp's X and Y2 points,
    // while the beam's own parameters name those of the outer end.
    const AssemblyRecord& rear2 = Assemblies[a];
    EXPECT_EQ(rear2.Letter, "LSR");
    // Assemblies and tables refer to a beam by its Number and not by its index in Components, so
    // the index found by name has to be turned into the Number first.
    EXPECT_EQ(rear2.Component, Components[modMCS::FindComponent("LEAF SPRING REAR(SYM)")].Number);
    EXPECT_EQ(rear2.Position, modPoints::SymmetricNumber(Point("REAR CLAMP POINT")->PointNumber));
    EXPECT_EQ(rear2.Connection, modPoints::SymmetricNumber(Point("SPRING AT SHACKLE")->PointNumber));
    EXPECT_EQ(rear2.Reference1, modPoints::SymmetricNumber(Point("REAR CLAMP POINT-X LOCAL")->PointNumber));
    EXPECT_EQ(rear2.Reference2, modPoints::SymmetricNumber(Point("REAR CLAMP POINT-Y2 LOCAL")->PointNumber));
    EXPECT_EQ(Assemblies[modMCS::FindAssembly(std::string("LEAF SPRING FRONT"))].Letter, "LSF");
    // Show is 1 exactly for the assemblies whose name lacks the mirror suffix; the comparison's
    // true or false is matched against it as 1 or 0.
    for (const AssemblyRecord& r : Assemblies) EXPECT_EQ(r.Show, r.Name.find("(SYM)") == std::string::npos) << r.Name;
    for (const char* body : {"LEAF SPRING FRONT", "LEAF SPRING REAR"})
        EXPECT_EQ(Bodies[Module1::BodyIndex(modMCS::BodyNumberByName(body))].Show, 1) << body;

    ASSERT_EQ(LeafSpringTables.Count(), 4);
    // The slots are fixed: front, front twin, rear, rear twin. Other tests rely on this order when
    // they read tables 1 and 2 as the front half and table 3 as the rear.
    const char* tableBeams[4] = {"LEAF SPRING FRONT", "LEAF SPRING FRONT(SYM)", "LEAF SPRING REAR", "LEAF SPRING REAR(SYM)"};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(LeafSpringTables[s].BeamNumber, Components[modMCS::FindComponent(tableBeams[s - 1])].Number);
        EXPECT_EQ(LeafSpringTables[s].LeafCount, 10);
        EXPECT_EQ(LeafSpringTables[s].ViewerFlag, 0);
    }
}

// What the generator made is in the lists of the windows the user joins it in, twins left out.
TEST_F(LeafSpringTest, TheGeneratedItemsAreListedInTheEditors) {
    ASSERT_TRUE(LeafSpring::Apply(FullEntries(), true)) << prompt.All();
    ComponentEditor components;
    // No window is opened: calling the load handler directly fills the entries the test reads.
    components.Form_Load();
    std::vector<std::string> listed;
    for (const auto& entry : components.entries) listed.push_back(entry.text);
    EXPECT_EQ(listed, (std::vector<std::string>{"LEAF SPRING FRONT", "LEAF SPRING REAR"}));
    AssemblyEditor assemblies;
    assemblies.Form_Load();
    listed.clear();
    for (const auto& entry : assemblies.entries) listed.push_back(entry.text);
    EXPECT_EQ(listed, (std::vector<std::string>{"LEAF SPRING FRONT", "LEAF SPRING REAR"}));
    // The key points on their bodies, in the point boxes the joins are picked in.
    const MemoryList& points = assemblies.boxes[AssemblyEditor::kFirst].list;
    // The list mixes body names with indented lines of the form "(letters) point name". The loop
    // only asks whether each line is present, not under which body it stands.
    for (const char* entry : {"LEAF SPRING FRONT", "   (FBC) BUSHING CENTER AT FRONT EYE", "   (FCP) FRONT CLAMP POINT",
                              "LEAF SPRING REAR", "   (SAS) SPRING AT SHACKLE", "   (SAF) SHACKLE AT FRAME"}) {
        bool found = false;
        for (int i = 0; i < points.ListCount(); ++i) found = found || points.ItemText(i) == entry;
        EXPECT_TRUE(found) << entry;
    }
}

TEST_F(LeafSpringTest, TwinsAreMirroredWhenWrittenAndTheFileRoundTripsUnchanged) {
    Entries e = FullEntries();
    // A tilt of 3 degrees gives the X orientation points a Z offset, so the checks below also
    // cover twins that are out of line with their clamp.
    e.SeatAngle = "3";
    ASSERT_TRUE(LeafSpring::Apply(e, true)) << prompt.All();
    // An empty text means that no twin was found out of its mirror position. Checking before
    // SavedModel matters, since a save might otherwise be what put the twins in place.
    EXPECT_EQ(UnmirroredTwins(), "") << "before any save or run";
    const PointRecord* tilted = Point("FRONT CLAMP POINT-X LOCAL");
    ASSERT_NE(tilted, nullptr);
    EXPECT_NE(tilted->Z, Point("FRONT CLAMP POINT")->Z) << "orientation points are placed too";
    // The text of the first save is kept, then that file is opened and saved again; any value that
    // loses digits or changes its order on the way shows up as a difference.
    const std::string first = SavedModel();
    Open(LastSaved());
    EXPECT_TRUE(SavedModel() == first) << "save, reopen and save again differ";

    // A second Apply moving a key point moves its twin with it.
    e.KeyPoints[0] = {"-590", "520", "430"};
    ASSERT_TRUE(LeafSpring::Apply(e, false)) << prompt.All();
    EXPECT_EQ(UnmirroredTwins(), "");
    // The key point was moved to Y 520, so its twin must stand at -520.
    EXPECT_EQ(Point("BUSHING CENTER AT FRONT EYE(SYM)")->Y, -520.0) << "Y is the template's lateral axis";
}

TEST_F(LeafSpringTest, SeatAngleTiltsTheClampAxesAndASecondApplyUpdatesInPlace) {
    Entries e = FullEntries();
    // The angle becomes a slope by division by 57.3: 5.73 / 57.3 = 0.1. The X offset stays at 1 or
    // -1 and only Z takes the slope, -0.1 at the front and +0.1 at the rear, so both clamp axes
    // lie on one tilted line.
    e.SeatAngle = "5.73";
    ASSERT_TRUE(LeafSpring::Apply(e, true));
    EXPECT_FLOAT_EQ(RelationshipOf("FRONT CLAMP POINT-X LOCAL").At(1, 4), -1);
    EXPECT_FLOAT_EQ(RelationshipOf("FRONT CLAMP POINT-X LOCAL").At(3, 4), -0.1f);
    EXPECT_FLOAT_EQ(RelationshipOf("REAR CLAMP POINT-X LOCAL").At(1, 4), 1);
    EXPECT_FLOAT_EQ(RelationshipOf("REAR CLAMP POINT-X LOCAL").At(3, 4), 0.1f);
    EXPECT_EQ(LeafSpring::LoadEntries().SeatAngle, "5.73") << "read back from the front clamp's X point";

    // Taken between the two Applies: the second one has to find the existing records by name and
    // rewrite them, so none of the five counts may grow.
    const int bodies = Bodies.Count(), points = Points.Count(), comps = Components.Count(),
              assemblies = Assemblies.Count(), relationships = Relationships.Count();
    // The beam must keep its Number through an update, because its assembly and its station table
    // refer to it by that Number.
    const int frontNumber = Components[modMCS::FindComponent("LEAF SPRING FRONT")].Number;
    e.KeyPoints[0] = {"-1,600.00", "510", "420"};  // a grouped coordinate keeps all its digits
    // Eye and clamp are both moved by 1,000 in X and 10 in Y, which keeps the distance between
    // them. The unchanged station table therefore still reaches the eye; moving only one of them
    // that far would make Apply refuse the entries.
    e.KeyPoints[1] = {"-1,060.00", "510", "300"};
    e.SeatAngle = "0";
    e.Front.ElasticModulus = "190000";
    ASSERT_TRUE(LeafSpring::Apply(e, false));
    EXPECT_EQ(Bodies.Count(), bodies);
    EXPECT_EQ(Points.Count(), points);
    EXPECT_EQ(Components.Count(), comps);
    EXPECT_EQ(Assemblies.Count(), assemblies);
    EXPECT_EQ(Relationships.Count(), relationships);
    EXPECT_EQ(Point("FRONT CLAMP POINT")->X, -1060);
    EXPECT_EQ(Point("FRONT CLAMP POINT(SYM)")->Y, -510) << "the twin moves to the mirror image";
    // The first Apply left -0.1 here; an angle of 0 has to overwrite it and not just add nothing.
    EXPECT_FLOAT_EQ(RelationshipOf("FRONT CLAMP POINT-X LOCAL").At(3, 4), 0);
    const ComponentRecord& beam = Components[modMCS::FindComponent("LEAF SPRING FRONT")];
    EXPECT_EQ(beam.Number, frontNumber);
    EXPECT_EQ(beam.Param(1), 190000);
    EXPECT_EQ(Components[modMCS::FindComponent("LEAF SPRING FRONT(SYM)")].Show, 0) << "an updated twin stays hidden";
}

TEST_F(LeafSpringTest, EmptyWindowListsTheEightMissingItemsAndStoresEmptyTables) {
    // Apply returns true although no beam is made: wholly empty grids are a valid entry, answered
    // with a list of what is needed. SHACKLE AT FRAME is not in that list, as no beam or assembly
    // needs it.
    ASSERT_TRUE(LeafSpring::Apply(Entries(), true));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(),
              "The Following Items are missing to Create the Leaf Spring.\r\n"
              "Front Spring Elastic Modulus\r\nFront Spring Shear Modulus\r\nFront Clamp Point\r\nFront Spring Eye\r\n"
              "Rear Spring Elastic Modulus\r\nRear Spring Shear Modulus\r\nRear Clamp Point\r\nSpring at Shackle\r\n");
    EXPECT_EQ(Points.Count(), 0);
    EXPECT_EQ(Components.Count(), 0);
    EXPECT_EQ(Assemblies.Count(), 0);
    ASSERT_EQ(LeafSpringTables.Count(), 4);
    for (int s = 1; s <= 4; ++s) {
        const LeafSpringTable& t = LeafSpringTables[s];
        // A table of k stations is closed by a 1 in column 1 of row k + 1 and a 1 in column 2 of
        // row k + 2. Station counts from 0, so for k = 0 these are Station[0][0] and
        // Station[1][1].
        EXPECT_EQ(t.LeafCount, 0);
        EXPECT_EQ(t.Station[0][0], 1.0) << "closing rows at rows 1 and 2";
        EXPECT_EQ(t.Station[1][1], 1.0);
        EXPECT_EQ(t.Station[1][0], 0.0);
    }
}

// A beam needs its moduli and its outer end, an assembly needs the clamp as well. A key-point row
// that is blank in all cells, spaces included, counts as a point not given; that differs from a
// row with one empty cell, which is refused.
TEST_F(LeafSpringTest, PartialEntriesMakeWhatTheirPointsAllow) {
    struct Case {
        const char* what;
        // A plain function pointer, as Afresh takes it, so the edits cannot capture anything.
        void (*edit)(Entries&);
        // Twins are included: losing the front clamp takes away two assemblies but leaves all four
        // beams, losing a modulus or the shackle point takes two of each.
        int components, assemblies;
        const char* listed;  // nullptr: no message
    } cases[] = {
        {"row 2 blank: the front beam without its assembly", [](Entries& e) { e.KeyPoints[1] = {"", " ", ""}; }, 4,
         2, nullptr},
        {"front modulus blank", [](Entries& e) { e.Front.ElasticModulus = ""; }, 2, 2,
         "\r\nFront Spring Elastic Modulus\r\n"},
        {"no shackle point", [](Entries& e) { e.KeyPoints[4] = {}; }, 2, 2,
         "\r\nRear Clamp Point\r\nSpring at Shackle\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LeafSpring::Apply(Afresh(c.edit), true));
        EXPECT_EQ(Components.Count(), c.components);
        EXPECT_EQ(Assemblies.Count(), c.assemblies);
        // Compared as a whole, so an item listed without need fails the case just like one left
        // out.
        if (c.listed) EXPECT_EQ(prompt.Last(), std::string(LeafSpring::kMissingItemsText) + c.listed);
        else EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    }
}

TEST_F(LeafSpringTest, ACellThatIsNoNumberIsRefusedByNameAndChangesNothing) {
    Entries e = FullEntries();
    // The message counts rows from 1: index 3 is row 4, and index 4 is the Width column.
    e.Rear.Stations[3][4] = "6-0";
    EXPECT_FALSE(LeafSpring::Apply(e, true));
    EXPECT_TRUE(prompt.Saw("Rear half of Leaf, row 4, column \"Width\"")) << prompt.All();
    // All cells have to be read before anything is written; otherwise the valid key points would
    // already be in the model when the bad width is met.
    EXPECT_EQ(Points.Count(), 0);
    EXPECT_EQ(LeafSpringTables.Count(), 0);
    EXPECT_FALSE(ModelChanged);

    // Starts again from full entries, so that the key point is the only bad cell and the message
    // must be about it.
    e = FullEntries();
    e.KeyPoints[0][1] = "5..0";
    EXPECT_FALSE(LeafSpring::Apply(e, true));
    EXPECT_TRUE(prompt.Saw("Key Point Locations, row 1, column \"Y\"")) << prompt.All();
}

TEST_F(LeafSpringTest, EveryCellTakesANumberItsFieldHoldsOrIsRefusedByNameWithTheModelUnchanged) {
    // Key points and the seat angle end in Singles, stations and moduli in Doubles. An empty
    // seat angle is 0 and an empty modulus leaves its beam out, as the grids always did; an empty
    // key-point cell would drop the point's other two coordinates, an empty station cell its
    // row and every row after it: both are refused.
    // A thickness must be above 0 besides.
    struct Cell {
        const char* name;
        // Gives a reference into the entries it is handed, so the same function writes the typed
        // text into one set and later reads the cell from the reloaded set.
        std::string& (*text)(Entries&);
        bool single, modulus, required;  // required: an empty cell is refused
        bool positive = false;
        bool tilt = false;  // a seat angle of 1,234.5 degrees turns the clamps away from the ends
    } cells[] = {
        {"Key Point Locations, row 4, column \"X\"", [](Entries& e) -> std::string& { return e.KeyPoints[3][0]; }, true, false, true},
        {"Key Point Locations, Seat Angle", [](Entries& e) -> std::string& { return e.SeatAngle; }, true, false, false,
         false, true},
        {"Front half of Leaf, row 3, column \"Z\"", [](Entries& e) -> std::string& { return e.Front.Stations[2][2]; }, false, false, true},
        {"Rear half of Leaf, row 1, column \"Effective Thickness\"",
         [](Entries& e) -> std::string& { return e.Rear.Stations[0][3]; }, false, false, true, true},
        {"Front half of Leaf, Spring Elastic Modulus", [](Entries& e) -> std::string& { return e.Front.ElasticModulus; }, false, true, false},
        {"Rear half of Leaf, Spring Shear Modulus", [](Entries& e) -> std::string& { return e.Rear.ShearModulus; }, false, true, false},
    };
    ASSERT_TRUE(LeafSpring::Apply(FullEntries(), true)) << prompt.All();
    SavedModel();
    const std::string start = LastSaved();
    // The starting model is reopened before its text is taken, so the reference text comes from a
    // loaded model, as do the texts compared with it after each refusal.
    Open(start);
    const std::string before = SavedModel();
    for (const Cell& cell : cells) {
        // "12,5" and "1,2345" have their separators in the wrong place, unlike "1,234.5". 1e309
        // and the 400 nines exceed a Double, while 1e308 fits a Double but not a Single.
        for (const std::string& typed : std::vector<std::string>{"abc", "12,5", "1,2345", "", "1e309", std::string(400, '9'), "1e308", "0",
                                        "1,234.5", "\"", "-0"}) {
            SCOPED_TRACE(std::string(cell.name) + " <- [" + typed.substr(0, 12) + "]");
            Open(start);
            // Reset after Open, so that the flag checked below can only have been set by Apply.
            ModelChanged = false;
            prompt.Clear();
            Entries e = FullEntries();
            cell.text(e) = typed;
            const bool zero = typed == "0" || typed == "-0";
            // An empty cell passes where it is not required, 1,234.5 everywhere but in the seat
            // angle, zero where neither a modulus nor a thickness is asked for, and 1e308 only in
            // a Double. Key-point row 4 suits these large values because it is the frame's shackle
            // point, whose place does not enter the length check of a leaf.
            const bool accepted = (typed.empty() && !cell.required) || (typed == "1,234.5" && !cell.tilt) ||
                                  (zero && !cell.modulus && !cell.positive) || (typed == "1e308" && !cell.single);
            ASSERT_EQ(LeafSpring::Apply(e, false), accepted) << prompt.All();
            if (!accepted) {
                ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
                EXPECT_TRUE(prompt.Saw(cell.name)) << prompt.All();
                if (typed.empty()) {
                    EXPECT_EQ(prompt.Last(), std::string("A number is required in ") + cell.name + ".");
                } else {
                    // The expected text goes through the same helper as the message's quotation,
                    // so the test does not depend on how a very long entry or a lone double quote
                    // is shown.
                    EXPECT_TRUE(prompt.Saw(modSafeFunctions::QuoteItem(typed))) << prompt.All();
                }
                // The two zeros are found by different rules: a zero modulus is reported for the
                // beam at its first station, a zero thickness as a missing section at its own row.
                if (zero && cell.modulus) {
                    EXPECT_TRUE(prompt.Saw("a modulus or section property is 0 at leaf station 1")) << prompt.All();
                } else if (zero) {
                    EXPECT_TRUE(prompt.Saw("is not above 0: the leaf would have no section there.")) << prompt.All();
                }
                EXPECT_FALSE(ModelChanged);
                EXPECT_TRUE(SavedModel() == before) << "the model changed";
                continue;
            }
            const std::string saved = SavedModel();
            // rfind with position 0 only tests the beginning of the text; SavedModel starts with
            // these words when the model could not be written.
            ASSERT_EQ(saved.rfind("Save failed", 0), std::string::npos) << saved;
            // An accepted empty cell has no typed number to compare with, so for it the successful
            // save is the last check.
            if (typed.empty()) continue;
            Open(LastSaved());
            Entries back = LeafSpring::LoadEntries();
            double want = 0, got = 0;
            ASSERT_TRUE(GridText::ReadNumber(typed, want));
            ASSERT_TRUE(GridText::ReadNumber(cell.text(back), got)) << cell.text(back);
            // Key points come back in two decimals, the seat angle through its Single slope.
            EXPECT_NEAR(got, want, 1e-6 * std::fabs(want) + 0.01);
        }
    }
}

TEST_F(LeafSpringTest, StationTablesEndAtTheLastRowAndReadBackIntoTheGrids) {
    // A cell emptied before the last row would drop that row and all after it: refused.
    Entries e = FullEntries();
    e.Front.Stations[3][3] = "";
    EXPECT_FALSE(LeafSpring::Apply(e, true));
    EXPECT_EQ(prompt.Last(), "A number is required in Front half of Leaf, row 4, column \"Effective Thickness\".");
    EXPECT_EQ(LeafSpringTables.Count(), 0);
    EXPECT_FALSE(ModelChanged);
    // Row 6 is emptied while rows 7 to 10 stay filled. The table ends at the last filled row, so
    // this is a gap and not an end, and the first empty cell of the row is the one named.
    e.Front.Stations[5] = {};  // so is a row left empty between stations
    e.Front.Stations[3][3] = "12";
    EXPECT_FALSE(LeafSpring::Apply(e, true));
    EXPECT_EQ(prompt.Last(), "A number is required in Front half of Leaf, row 6, column \"X\".");

    // Rows 4 to 10 empty: three stations, to an eye 1,940 from the clamp.
    prompt.Clear();
    e = FullEntries();
    // The eye is put at the clamp's height, so the straight distance is 2,000 - 60 = 1,940, just
    // the X of the third station below.
    e.KeyPoints[0] = {"-2,000", "500", "300"};
    for (int r = 3; r < LeafSpring::kStationRows; ++r) e.Front.Stations[static_cast<size_t>(r)] = {};
    e.Front.Stations[1] = {"1,234.50", "0.13", "-2", "12", "60"};
    e.Front.Stations[2] = {"1,940.00", "0", "0", "12", "60"};
    ASSERT_TRUE(LeafSpring::Apply(e, true)) << prompt.All();
    // Tables 1 and 2 are the front half and its twin. Both hold the same stations: the lateral
    // 0.13 is not negated for the mirrored side.
    for (int s : {1, 2}) {
        const LeafSpringTable& t = LeafSpringTables[s];
        EXPECT_EQ(t.LeafCount, 3);
        EXPECT_EQ(t.Station[1][0], 1234.5);
        EXPECT_EQ(t.Station[1][1], 0.13);
        EXPECT_EQ(t.Station[3][0], 1.0);  // row k + 1
        EXPECT_EQ(t.Station[4][1], 1.0);  // row k + 2
    }
    EXPECT_EQ(LeafSpringTables[3].LeafCount, 10);

    // Only the numbers have to survive, not the spelling: coordinates return grouped with two
    // decimals, stations and moduli without separators, and a seat angle left blank as 0.00.
    const Entries back = LeafSpring::LoadEntries();
    EXPECT_EQ(back.KeyPoints[0][0], "-2,000.00");
    EXPECT_EQ(back.SeatAngle, "0.00");
    EXPECT_EQ(back.Front.Stations[1][0], "1234.5");
    EXPECT_EQ(back.Front.Stations[3][0], "") << "rows after k stay empty";
    EXPECT_EQ(back.Front.ElasticModulus, "200000");
    EXPECT_EQ(back.Rear.ShearModulus, "81000");
}

// Station tables that cannot give a leaf its beam can solve are refused at Apply by the cell to
// mend, the model unchanged; five stations that span the leaf are a leaf as good as ten.
TEST_F(LeafSpringTest, StationsThatCannotGiveASoundLeafAreRefusedByTheCell) {
    const struct {
        const char* what;
        // Each edit spoils one thing in otherwise full entries, so the refusal must come from that
        // rule alone.
        void (*edit)(Entries&);
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {"five stations along the whole leaf",
         [](Entries& e) {
             // X runs 0 to 540 in steps of 135 and Z is 0, 5, 20, 45, 80. Along the stations that
             // is about 547.7 against 553.17 from clamp to eye, so a leaf slightly short of the
             // straight distance is still taken.
             for (size_t r = 0; r < 5; ++r) e.Front.Stations[r] = {std::to_string(135 * r), "0", std::to_string(5 * r * r), "12", "60"};
             for (size_t r = 5; r < 10; ++r) e.Front.Stations[r] = {};
         },
         nullptr},
        {"five stations, half the leaf",
         [](Entries& e) {
             // The length is summed from station to station: 60.01 + 60.08 + 60.21 + 60.41 gives
             // the 240.70 of the message.
             for (size_t r = 5; r < 10; ++r) e.Rear.Stations[r] = {};
         },
         "The entry \"240\" in Rear half of Leaf, row 5, column \"X\" ends the leaf 240.70 from the clamp along its "
         "stations, but SPRING AT SHACKLE lies 545.89 from REAR CLAMP POINT: the leaf cannot reach it."},
        {"the first station 110 from the clamp",
         [](Entries& e) {
             // All rows move together, so X still grows from row to row and only the rule that
             // station 1 lies at the clamp is broken.
             for (auto& row : e.Front.Stations) row[0] = std::to_string(std::stoi(row[0]) + 110);
         },
         "The entry \"110\" in Front half of Leaf, row 1, column \"X\" puts station 1 away from the clamp: station 1 "
         "is the clamp point FRONT CLAMP POINT, at 0, 0, 0 of the clamp frame."},
        {"the front half in model axes, X negative",
         [](Entries& e) {
             // Row 1 is left at 0, so the first row to break the growing order is row 2.
             for (size_t r = 1; r < 10; ++r) e.Front.Stations[r][0] = "-" + e.Front.Stations[r][0];
         },
         "The entry \"-60\" in Front half of Leaf, row 2, column \"X\" does not lie beyond the X of row 1: the stations "
         "run from the clamp (X 0) toward BUSHING CENTER AT FRONT EYE, X growing from row to row (in the clamp frame, "
         "not in model axes)."},
        {"a thickness of 0", [](Entries& e) { e.Rear.Stations[6][3] = "0.00"; },
         "The entry \"0.00\" in Rear half of Leaf, row 7, column \"Effective Thickness\" is not above 0: the leaf "
         "would have no section there."},
        {"a negative width", [](Entries& e) { e.Front.Stations[9][4] = "-60"; },
         "The entry \"-60\" in Front half of Leaf, row 10, column \"Width\" is not above 0"},
        {"moduli and a single station",
         [](Entries& e) {
             // With the moduli given a beam is asked for, and one station cannot span it. The same
             // short table would pass if no beam could be made, as the wholly empty grids do.
             for (size_t r = 1; r < 10; ++r) e.Front.Stations[r] = {};
         },
         "A leaf beam runs through two stations at least, from its clamp FRONT CLAMP POINT (row 1) to BUSHING CENTER "
         "AT FRONT EYE: a number is required in Front half of Leaf, row 2, column \"X\"."},
        {"the eye behind its clamp", [](Entries& e) { e.KeyPoints[0] = {"480", "500", "420"}; },
         "The entry \"480\" in Key Point Locations, row 1, column \"X\" puts BUSHING CENTER AT FRONT EYE behind FRONT "
         "CLAMP POINT: the leaf runs from its clamp toward -X (model axes) to BUSHING CENTER AT FRONT EYE."},
        {"a seat angle that lifts a clamp's X point beyond",
         [](Entries& e) {
             // Neither number is out of range alone. The slope is 2e37 / 57.3, about 3.49e35, and
             // added to the rear clamp's Z of 3.4e38 it gives about 3.4035e38, just above the
             // largest Single.
             e.KeyPoints[2][2] = "3.4e38";
             e.SeatAngle = "2e37";
         },
         "The entry \"2e37\" in Key Point Locations, Seat Angle puts the clamps' X LOCAL points beyond the range of a "
         "point coordinate (-3.402823E+38 to 3.402823E+38)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Entries e = Afresh(c.edit);
        ModelChanged = false;
        const bool applied = LeafSpring::Apply(e, true);
        if (!c.refusal) {
            EXPECT_TRUE(applied) << prompt.All();
            EXPECT_EQ(LeafSpringTables[1].LeafCount, 5);
            continue;
        }
        EXPECT_FALSE(applied);
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        // Only the beginning is compared, so a case may give the part of the message that matters
        // to it, as the negative width does.
        EXPECT_EQ(prompt.Last().rfind(c.refusal, 0), 0u) << prompt.Last();
        EXPECT_EQ(Points.Count(), 0);
        EXPECT_EQ(LeafSpringTables.Count(), 0);
        EXPECT_FALSE(ModelChanged);
    }
}

TEST_F(LeafSpringTest, FewerThanFourTablesAreWidenedAndTheShackleGoesOntoAnyGroundName) {
    // Starts from a model that holds a single short table, so Apply has to add three and rewrite
    // the first.
    LeafSpringTables.Resize(1);
    LeafSpringTables[1].LeafCount = 2;
    // Ten stations and their closing rows fill rows 1 to 12. Row 17 lies beyond them, so its value
    // must survive the rewriting.
    LeafSpringTables[1].At(17, 22) = 7;
    ASSERT_FALSE(LeafSpring::NoTables());
    // The frame side is found by the ground body's number, -1, and not by its name. Renaming it
    // shows that a lookup by the text GROUND is not what places the shackle.
    Bodies[modMCS::FindBody(-1)].Name = "ground";
    ASSERT_TRUE(LeafSpring::Apply(FullEntries(), false));
    ASSERT_EQ(LeafSpringTables.Count(), 4);
    EXPECT_EQ(LeafSpringTables[1].At(17, 22), 7) << "the kept table keeps what rows after k + 2 hold";
    EXPECT_EQ(LeafSpringTables[4].LeafCount, 10);
    EXPECT_EQ(modPoints::PointBody(Point("SHACKLE AT FRAME")->PointNumber), -1);
    EXPECT_EQ(modMCS::BodyNumberByName("GROUND"), -1) << "no moving body named GROUND was made";
}

}  // namespace
