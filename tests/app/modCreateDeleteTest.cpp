/*
 * Tests the operations that create, update, insert and delete records in the model's tables, and
 * the lookups that find those records again. In a create call the position argument decides what
 * happens: kKeep appends, and a position from 1 to Count() updates that record. On an update the
 * sentinels kKeep, kKeepD and kKeepText leave a field as it was, except in graphics, which store
 * them as values. Failures do not raise; they arrive as text in prompt, which the tests compare in
 * full. Numbers for new bodies and components come from separate marks, which must match the
 * tables before a number is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "tests/support/LookupFixture.h"
#include "app/modCreateDelete.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"

using namespace modCreateDelete;

namespace {
// Neither a name nor a code identifies an entry by itself: Constraint stands here three times,
// with codes 11, 12 and 13, and 13 is also the code of Ball Joint.
const char* kCatalogue =
    "[Components]\n"
    "Count=5\n"
    "Comp0=Spring\nCompType0=2\n"
    "Comp1=Constraint\nCompType1=11\n"
    "Comp2=Constraint\nCompType2=12\n"
    "Comp3=Ball Joint\nCompType3=13\n"
    "Comp4=Constraint\nCompType4=13\n";

// Builds the whole message an operation is expected to show. The line number is part of the text
// and tells which step failed, so renumbering the steps of an operation breaks these tests.
std::string Report(const std::string& description, const std::string& procedure, int line) {
    return description + "\r\nin Kinevra.modCreateDelete." + procedure + " at line " + std::to_string(line);
}
}  // namespace

// The tests count from empty tables: the first record appended in a test is expected at position
// 1.
class CreateDeleteTest : public ModelTest {};

// ---- points ----

TEST_F(CreateDeleteTest, PointKeepSentinel) {
    CreatePointStatement("Wheel Center", 101, 1, 2, 3, kKeep, kKeep, "WC", 1, kKeep);
    ASSERT_EQ(Points.Count(), 1);
    EXPECT_EQ(Points[1].RelativePoint, 0);  // a new point passed both as the sentinel is independent
    EXPECT_EQ(Points[1].RelativeType, 0);

    // The references are set to values other than 0 so that the update below can tell a kept field
    // from one reset to 0, which is what an append makes of the sentinel.
    Points[1].RelativePoint = 201;
    Points[1].RelativeType = 3;
    // Only X and the position carry real values, so X goes from 1 to 9.5 and all other fields must
    // come through unchanged.
    CreatePointStatement(kKeepText, kKeep, 9.5, kKeepD, kKeepD, kKeep, kKeep, kKeepText, kKeep, 1);
    const PointRecord& p = Points[1];
    EXPECT_EQ(p.Name, "Wheel Center");
    EXPECT_EQ(p.PointNumber, 101);
    EXPECT_EQ(p.X, 9.5);
    EXPECT_EQ(p.Y, 2);
    EXPECT_EQ(p.Z, 3);
    EXPECT_EQ(p.RelativePoint, 201);
    EXPECT_EQ(p.RelativeType, 3);
    EXPECT_EQ(p.Letter, "WC");
    EXPECT_EQ(p.Show, 1);

    // Only the exact sentinel keeps.
    const double nearKeep = std::nextafter(kKeepD, 0.0);
    // nearKeep is the double next to the sentinel, and the texts differ from it by one trailing
    // blank. A comparison with a tolerance, or one that trims, would wrongly keep the old values
    // here.
    CreatePointStatement("-9999 ", 102, nearKeep, 0, 0, 0, 0, "-9999 ", 0, 1);
    EXPECT_EQ(Points[1].Name, "-9999 ");
    EXPECT_EQ(Points[1].X, nearKeep);
    EXPECT_EQ(Points[1].Letter, "-9999 ");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CreateDeleteTest, SentinelOnAppendCannotBeKeptAndIsReported) {
    // With no earlier record there is no name to keep. The record is added all the same, with the
    // sentinel text as its name, so a message does not mean that nothing was stored.
    CreatePointStatement(kKeepText, 101, 0, 0, 0, 0, 0, "A", 1, kKeep);
    ASSERT_EQ(Points.Count(), 1);
    EXPECT_EQ(Points[1].Name, kKeepText);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), Report("Subscript out of range", "CreatePointStatement", 102));
}

TEST_F(CreateDeleteTest, NumbersBeyondSixteenBitsAreRefusedFieldByField) {
    CreatePointStatement("P", 101, 0, 0, 0, 0, 0, "", 1, kKeep);
    // 40000 and 70000 are both above 32767, the largest 16-bit value. Each refused field keeps its
    // old value and gives its own message, while the update carries on: the name still becomes P2,
    // the point number stays 101 and the relative point stays 0.
    CreatePointStatement("P2", 40000, 0, 0, 0, 70000, kKeep, kKeepText, kKeep, 1);
    EXPECT_EQ(Points[1].Name, "P2");
    EXPECT_EQ(Points[1].PointNumber, 101);
    EXPECT_EQ(Points[1].RelativePoint, 0);
    EXPECT_EQ(prompt.All(), Report("Overflow", "CreatePointStatement", 158) + "\n" +
                                Report("Overflow", "CreatePointStatement", 166) + "\n");
}

// ---- positions the table does not hold, and a full table ----

TEST_F(CreateDeleteTest, APositionOutsideTheTableIsReportedOnceAndChangesNothing) {
    // The body and load operations take these by reference, so they need variables. loadIndex
    // holds 3, a position the empty table lacks, and must still be 3 after the refusal.
    std::string letter = "B";
    int show = 1, bodyIndex = 0;
    int loadIndex = 3;
    struct Case {
        const char* procedure;
        int line;
        std::function<void()> call;
    } cases[] = {
        {"CreatePointStatement", 156, [] { CreatePointStatement("P", 101, 0, 0, 0, 0, 0, "", 1, 2); }},
        {"CreatePointStatement", 102, [] { CreatePointStatement(kKeepText, 101, 0, 0, 0, 0, 0, "", 1, 0); }},
        {"CreateAssmStatement", 148, [] { CreateAssmStatement("A", 1, 101, 102, 0, 0, 1, "", 5); }},
        {"CreateCompStatement", 152, [] { CreateCompStatement("C", 0, 0, 0, 0, 0, 0, 1, 2, 1, 4); }},
        {"CreateGraphicsStatement", 110, [] { CreateGraphicsStatement(101, 102, 1, 1, 1, 1, 1, 1, "G", 2); }},
        {"InsertGraphicsStatement", 100, [] { InsertGraphicsStatement(101, 102, 1, 1, 1, 1, 1, 1, "G", 2); }},
        {"InsertGraphicsStatement", 100, [] { InsertGraphicsStatement(101, 102, 1, 1, 1, 1, 1, 1, "G", 0); }},
        {"CreateCaseStatement", 108, [] { CreateCaseStatement("Case", 1); }},
        {"CreateLoadStatement", 108, [&] { CreateLoadStatement(1, 101, 3, 5.0, 0, loadIndex); }},
        {"CreateBodyStatement", 118, [&] { EXPECT_EQ(CreateBodyStatement("B", 0, letter, show, bodyIndex), 0); }},
        {"DeletePointStatement", 100, [] { DeletePointStatement(2); }},
        {"DeleteBodyStatement", 100, [] { DeleteBodyStatement(0); }},
        {"DeleteCompStatement", 100, [] { DeleteCompStatement(-1); }},
        {"DeleteAssmStatement", 100, [] { DeleteAssmStatement(1); }},
        {"DeleteGraphicsStatement", 100, [] { DeleteGraphicsStatement(kKeep); }},
    };
    // With one point in the table, position 2 is the first one outside it. The calls listed above
    // run only in the loop below, so they meet this table. The other tables are empty, which puts
    // even position 1 out of range for an update or a delete.
    AddPoint(101, "Only");
    for (const Case& c : cases) {
        // The messages are dropped before each call so that the count of one belongs to this row
        // alone.
        prompt.Clear();
        c.call();
        ASSERT_EQ(prompt.messages.size(), 1u) << c.procedure << "\n" << prompt.All();
        EXPECT_EQ(prompt.Last(), Report("Subscript out of range", c.procedure, c.line));
    }
    EXPECT_EQ(Points.Count(), 1);
    EXPECT_EQ(Points[1].Name, "Only");
    EXPECT_EQ(Bodies.Count() + Components.Count() + Assemblies.Count() + Graphics.Count() +
                  LoadCases.Count() + LoadStatements.Count(),
              0);
    EXPECT_EQ(loadIndex, 3);
}

TEST_F(CreateDeleteTest, AFullTableRefusesTheAppend) {
    Points.Resize(kMaxTableCount);
    // The last record is named so that an append which overwrote it, rather than being refused,
    // would show.
    Points[kMaxTableCount].Name = "Last";
    CreatePointStatement("One too many", 101, 0, 0, 0, 0, 0, "", 1, kKeep);
    EXPECT_EQ(Points.Count(), kMaxTableCount);
    EXPECT_EQ(Points[kMaxTableCount].Name, "Last");
    EXPECT_EQ(prompt.All(), Report("Overflow", "CreatePointStatement", 144) + "\n");
}

// ---- assemblies, graphics, cases, load statements ----

TEST_F(CreateDeleteTest, AssemblyReferencesOnAppendAndKeepOnUpdate) {
    // The two sentinels after 201 are the references. As with a point's relative fields, an append
    // turns them into 0 without a message.
    CreateAssmStatement("Spring", 4, 101, 201, kKeep, kKeep, 1, "S", kKeep);
    ASSERT_EQ(Assemblies.Count(), 1);
    EXPECT_EQ(Assemblies[1].Reference1, 0);
    EXPECT_EQ(Assemblies[1].Reference2, 0);
    Assemblies[1].Reference1 = 105;
    Assemblies[1].Reference2 = 106;
    CreateAssmStatement(kKeepText, kKeep, 102, kKeep, kKeep, kKeep, kKeep, kKeepText, 1);
    const AssemblyRecord& a = Assemblies[1];
    EXPECT_EQ(a.Name, "Spring");
    EXPECT_EQ(a.Component, 4);
    EXPECT_EQ(a.Position, 102);
    EXPECT_EQ(a.Connection, 201);
    EXPECT_EQ(a.Reference1, 105);
    EXPECT_EQ(a.Reference2, 106);
    EXPECT_EQ(a.Show, 1);
    EXPECT_EQ(a.Letter, "S");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CreateDeleteTest, GraphicsCasesAndLoadStatementsStoreEveryArgument) {
    CreateGraphicsStatement(101, 102, 1, 2, 3, 4, 5, 0.5f, "Tire", kKeep);
    // Here only the last argument has a special meaning. The -9999 values replace what the fields
    // held, so an update of a graphic must pass every field, including those that are not to
    // change.
    CreateGraphicsStatement(kKeep, 103, -9999.0f, 2, 3, 4, 5, -9999.0f, kKeepText, 1);
    ASSERT_EQ(Graphics.Count(), 1);
    EXPECT_EQ(Graphics[1].Point1, kKeep);
    EXPECT_EQ(Graphics[1].Param1, -9999.0f);
    EXPECT_EQ(Graphics[1].Alpha, -9999.0f);
    EXPECT_EQ(Graphics[1].Name, kKeepText);

    // An insert puts the record before the position given and moves the later ones up.
    CreateGraphicsStatement(201, 202, 7, 8, 9, 3, 2, 1, "Rod", kKeep);
    // Two graphics exist at this point, so inserting at 2 moves Rod to 3. The next insert, at 4
    // with three records present, is at Count() + 1 and adds to the end. Position 2 in an empty
    // table was refused above, so Count() + 1 is the highest position allowed.
    InsertGraphicsStatement(4101, 4102, 1, 2, 3, 4, 5, 0.5f, "Tire(SYM)", 2);
    InsertGraphicsStatement(301, 0, 40, 0, 0, 6, 1, 1, "Ball", 4);
    ASSERT_EQ(Graphics.Count(), 4);
    const char* order[] = {kKeepText, "Tire(SYM)", "Rod", "Ball"};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Graphics[i].Name, order[i - 1]) << i;
    const GraphicRecord& g = Graphics[2];
    // All eight values differ from one another, so two arguments stored in each other's field
    // would be noticed.
    EXPECT_EQ(std::tuple(g.Point1, g.Point2, g.Param1, g.Param2, g.Param3, g.GraphicType, g.Color, g.Alpha),
              std::tuple(int16_t{4101}, int16_t{4102}, 1.0f, 2.0f, 3.0f, int16_t{4}, int16_t{5}, 0.5f));
    EXPECT_EQ(Graphics[3].Point1, 201);
    Graphics.Resize(1);

    int caseIndex = kKeep;
    CreateCaseStatement("Bump", caseIndex);
    EXPECT_EQ(caseIndex, kKeep);  // the case operation hands no position back
    // A single blank is accepted as a name. The record then serves as position 2 for the update,
    // which replaces its text and adds nothing.
    CreateCaseStatement(" ", kKeep);
    ASSERT_EQ(LoadCases.Count(), 2);
    CreateCaseStatement("Rebound", 2);
    EXPECT_EQ(LoadCases[2], "Rebound");

    int index = kKeep;
    CreateLoadStatement(2, 101, 3, 25.4, 1, index);
    EXPECT_EQ(index, 1);
    // The load operation writes the new position back into index. Without this reset the second
    // call would receive 1 and overwrite the first statement instead of appending.
    index = kKeep;
    CreateLoadStatement(2, 7, 1, -1.5, 2, index);
    EXPECT_EQ(index, 2);
    const LoadStatementRecord& s = LoadStatements[2];
    EXPECT_EQ(s.CaseNumber, 2);
    EXPECT_EQ(s.ElementNumber, 7);
    EXPECT_EQ(s.Axis, 1);
    EXPECT_EQ(s.Value, -1.5);
    EXPECT_EQ(s.Kind, 2);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

// ---- components ----

TEST_F(CreateDeleteTest, ComponentNumbersAndKeptFields) {
    AddComponent(1, 2, "Loaded");
    // AddComponent writes straight to the table, so number 1 has to be marked as used here.
    // Without the marks the next component could be given 1 as well.
    modMCS::MarkUsedComponentNumbers();
    CreateCompStatement("Spring", 10, 20, 30, 40, 50, 60, kKeep, 2, 1, kKeep);
    ASSERT_EQ(Components.Count(), 2);
    EXPECT_EQ(Components[2].Number, 2);  // the lowest free number
    // Only the second parameter has a real value and goes from 20 to 21; the name, number, type,
    // show flag and other parameters are kept.
    CreateCompStatement(kKeepText, kKeepD, 21, kKeepD, kKeepD, kKeepD, kKeepD, kKeep, kKeep, kKeep, 2);
    const ComponentRecord& c = Components[2];
    EXPECT_EQ(c.Name, "Spring");
    EXPECT_EQ(c.Number, 2);
    EXPECT_EQ(c.ComponentType, 2);
    EXPECT_EQ(c.Param(1), 10);
    EXPECT_EQ(c.Param(2), 21);
    EXPECT_EQ(c.Param(6), 60);
    EXPECT_EQ(c.Show, 1);

    // A deleted component's number is not handed out again before the next load.
    DeleteCompStatement(2);
    // The delete takes the record away but leaves the mark on number 2, so the new component gets
    // 3, although it stands at position 2 again.
    CreateCompStatement("Next", 0, 0, 0, 0, 0, 0, kKeep, 2, 1, kKeep);
    EXPECT_EQ(Components[2].Number, 3);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CreateDeleteTest, ComponentTypeAsCodeTextOrCatalogueName) {
    SettingsDir settings(kCatalogue);
    struct Case {
        std::string type;
        double params[6];
        int code;
    } cases[] = {
        {"11", {}, 11},
        {" 14 ", {}, 14},
        {"Spring", {}, 2},
        {"Ball Joint", {100, 100, 100, 0, 0, 0}, 13},
        {"Constraint", {100, 0, 0, 0, 0, 0}, 11},
        {"Constraint", {100, 100, 0, 0, 0, 0}, 12},
        {"Constraint", {100, 100, 100, 0, 0, 0}, 13},
        {"Constraint", {100, 100, 100, 100, 100, 100}, 13},  // fewer entries than axes: the last
    };
    // Text that reads as a number is taken as the code itself, blanks around it included, even
    // when the catalogue lacks it, as with 14. A name that occurs several times is settled by how
    // many parameters are not 0: one gives the first Constraint, 11, two give 12 and three give
    // 13. Six would ask for a sixth entry, so the third and last is used.
    for (const Case& c : cases) {
        const double* p = c.params;
        CreateCompStatement("C", p[0], p[1], p[2], p[3], p[4], p[5], kKeep, c.type, 1, kKeep);
        EXPECT_EQ(Components[Components.Count()].ComponentType, c.code) << c.type;
    }
    // An explicit number is allowed in place of the sentinel, and the type may also be passed as
    // an integer.
    CreateCompStatement("C", 0, 0, 0, 0, 0, 0, 50, 11, 1, kKeep);
    EXPECT_EQ(Components[Components.Count()].ComponentType, 11);
    CreateCompStatement("C", 0, 0, 0, 0, 0, 0, kKeep, kKeepText, 1, Components.Count());
    EXPECT_EQ(Components[Components.Count()].ComponentType, 11);  // "-9999" keeps the code
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // An unknown name is reported and leaves the code as it was.
    CreateCompStatement("C", 0, 0, 0, 0, 0, 0, kKeep, "Gearbox", 1, Components.Count());
    EXPECT_EQ(Components[Components.Count()].ComponentType, 11);
    EXPECT_EQ(prompt.All(), Report("\"Gearbox\" is not a component type of the catalogue.",
                                   "CreateCompStatement", 172) + "\n");
}

TEST_F(CreateDeleteTest, ExhaustedComponentNumbersAddNoComponent) {
    // The table is empty and only the marks are set, so the refusal rests on the marks. It must
    // also leave no half-filled record behind.
    for (int n = 1; n <= 99; ++n) UsedComponentNumbers[n] = 1;
    CreateCompStatement("Spring", 0, 0, 0, 0, 0, 0, kKeep, 2, 1, kKeep);
    EXPECT_EQ(Components.Count(), 0);
    EXPECT_EQ(prompt.All(), Report("No component number is free: components 1 to 99 are all in use.",
                                   "CreateCompStatement", 134) + "\n");
}

// ---- bodies ----

TEST_F(CreateDeleteTest, NewSymmetricBodyAddsBodyAndTwin) {
    AddBody(-1, "Ground", -6);
    modMCS::MarkUsedNumbers();
    std::string letter = "SE";
    int show = 3, index = kKeep;
    // The result is the body's number and index receives its position, which differ here: number 1
    // stands at position 2, because Ground holds position 1. The twin follows at position 3 with
    // number 1 + 40 = 41. It takes the same letter but starts with Show 0, whatever the body
    // itself was given.
    const int n = CreateBodyStatement("Stabar End", 1, letter, show, index);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(index, 2);
    ASSERT_EQ(Bodies.Count(), 3);
    const BodyRecord& b = Bodies[2];
    const BodyRecord& t = Bodies[3];
    EXPECT_EQ(b.Name, "Stabar End");
    EXPECT_EQ(b.Number, 1);
    EXPECT_EQ(b.SymmetricBodyNumber, 41);
    EXPECT_EQ(b.Letter, "SE");
    EXPECT_EQ(b.Show, 3);
    EXPECT_EQ(t.Name, "Stabar End(SYM)");
    EXPECT_EQ(t.Number, 41);
    EXPECT_EQ(t.SymmetricBodyNumber, 1);
    EXPECT_EQ(t.Letter, "SE");
    EXPECT_EQ(t.Show, 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CreateDeleteTest, NewBodyWithEverythingKept) {
    // Letter and show are passed by reference, and an append replaces a sentinel in the caller's
    // variables too, with "" and 0. A caller that wants to pass the sentinel again has to set it
    // again.
    std::string letter = kKeepText;
    int show = kKeep, index = kKeep;
    EXPECT_EQ(CreateBodyStatement("Arm", kKeep, letter, show, index), 1);
    ASSERT_EQ(Bodies.Count(), 1);
    EXPECT_EQ(letter, "");
    EXPECT_EQ(show, 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Bodies[1].SymmetricBodyNumber, 0);
    EXPECT_EQ(Bodies[1].Letter, "");
    EXPECT_EQ(Bodies[1].Show, 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CreateDeleteTest, ExhaustedBodyNumbersAddNoBody) {
    // Numbers for new bodies end at 40 because a twin has its body's number plus 40: a body
    // numbered 41 would clash with the twin of body 1.
    for (int n = 1; n <= 40; ++n) UsedBodyNumbers[n] = 1;
    std::string letter = "X";
    int show = 1, index = kKeep;
    EXPECT_EQ(CreateBodyStatement("One too many", 1, letter, show, index), 0);
    EXPECT_EQ(Bodies.Count(), 0);
    // The untouched index, together with the result 0, tells the caller that no body was added.
    EXPECT_EQ(index, kKeep);
    EXPECT_EQ(prompt.All(), Report("No body number is free: bodies 1 to 40 are all in use.",
                                   "CreateBodyStatement", 116) + "\n");
}

// Updating a symmetric body rewrites its twin, found by number, and no other record.
TEST_F(CreateDeleteTest, SymmetricBodyUpdateFindsTheTwinByNumber) {
    // Other stands between Arm and its twin, so an update that took the next position for the twin
    // would overwrite it.
    AddBody(1, "Arm", 41);
    AddBody(2, "Other");
    AddBody(41, "Arm(SYM)", 1);
    std::string letter = "AR";
    int show = 1, index = 1;
    EXPECT_EQ(CreateBodyStatement("Lower Arm", 1, letter, show, index), 1);
    ASSERT_EQ(Bodies.Count(), 3);
    EXPECT_EQ(Bodies[2].Name, "Other");
    EXPECT_EQ(Bodies[2].Number, 2);
    EXPECT_EQ(Bodies[3].Name, "Lower Arm(SYM)");
    EXPECT_EQ(Bodies[3].Number, 41);
    EXPECT_EQ(Bodies[3].Letter, "AR");

    // A body that had no twin gets one at the end; its neighbour is left alone.
    index = 2;
    // The new twin's number follows from the body's own, 2 + 40 = 42, and is written into the body
    // as well, so that each record leads to the other.
    EXPECT_EQ(CreateBodyStatement("Other", 1, letter, show, index), 2);
    ASSERT_EQ(Bodies.Count(), 4);
    EXPECT_EQ(Bodies[3].Name, "Lower Arm(SYM)");
    EXPECT_EQ(Bodies[4].Name, "Other(SYM)");
    EXPECT_EQ(Bodies[4].Number, 42);
    EXPECT_EQ(Bodies[2].SymmetricBodyNumber, 42);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

// ---- deletes ----

TEST_F(CreateDeleteTest, PositionDeletesMoveLaterRecordsDown) {
    // The rows delete a record in the middle, the last one and the first. The last row removes
    // point 101, which all the added points name as their relative point, and the check after the
    // loop relies on that.
    struct Case {
        int deleted;
        std::vector<int> left;
    } cases[] = {{2, {101, 103, 104, 105}}, {5, {101, 102, 103, 104}}, {1, {102, 103, 104, 105}}};
    for (const Case& c : cases) {
        Points.Reset();
        for (int n = 101; n <= 105; ++n) AddPoint(n, "P" + std::to_string(n), "", 101);
        DeletePointStatement(c.deleted);
        ASSERT_EQ(Points.Count(), 4);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Points[i].PointNumber, c.left[i - 1]) << c.deleted;
    }
    // Points relative to a deleted point stay.
    EXPECT_EQ(Points[1].RelativePoint, 101);

    Points.Reset();
    AddPoint(101, "Only", "O", 5, 6, 1);
    DeletePointStatement(1);
    EXPECT_EQ(Points.Count(), 0);
    // With Count() at 0 there is no position 1 to read, so Storage1 gives access to the first
    // slot. The deleted record must have been emptied, not merely left out of the count, or its
    // old values could turn up in a later record.
    EXPECT_EQ(Points.Storage1().Name, "");
    EXPECT_EQ(Points.Storage1().PointNumber, 0);
    CreatePointStatement("New", 201, 0, 0, 0, 0, 0, "", 1, kKeep);
    EXPECT_EQ(Points.Count(), 1);
    EXPECT_EQ(Points[1].Name, "New");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

TEST_F(CreateDeleteTest, DeleteBodyAndSymmetric) {
    auto names = [] {
        std::string s;
        for (const BodyRecord& b : Bodies) s += b.Name + ";";
        return s;
    };
    // Two of the records are traps: Lone(SYM) has no body named Lone beside it, and the last one
    // is what an empty name with "(SYM)" added would match. Each delete starts from a fresh load,
    // because the one before has changed the table.
    auto load = [] {
        Bodies.Reset();
        AddBody(-1, "Ground");
        AddBody(1, "Arm", 41);
        AddBody(41, "Arm(SYM)", 1);
        AddBody(2, "Link");
        AddBody(43, "Lone(SYM)");
        AddBody(44, "(SYM)");
    };
    load();
    DeleteBodyAndSymmetric("Arm");
    EXPECT_EQ(names(), "Ground;Link;Lone(SYM);(SYM);");
    load();
    DeleteBodyAndSymmetric(1);
    EXPECT_EQ(names(), "Ground;Link;Lone(SYM);(SYM);");
    load();
    DeleteBodyAndSymmetric("Link");
    EXPECT_EQ(names(), "Ground;Arm;Arm(SYM);Lone(SYM);(SYM);");
    load();
    // No body is named Lone, yet Lone(SYM) goes: the symmetric body is found by its name with
    // "(SYM)" added, not through the stored twin number.
    DeleteBodyAndSymmetric("Lone");
    EXPECT_EQ(names(), "Ground;Arm;Arm(SYM);Link;(SYM);");
    load();
    DeleteBodyAndSymmetric(77);  // no such body: nothing goes, not even a body named "(SYM)"
    EXPECT_EQ(names(), "Ground;Arm;Arm(SYM);Link;Lone(SYM);(SYM);");
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
}

// ---- a whole model through the operations, found again through the lookups ----

TEST_F(CreateDeleteTest, AModelBuiltThroughTheCreateOperationsIsFoundByTheLookups) {
    SettingsDir settings(kCatalogue);
    AddBody(-1, "Ground", -6);
    // Ground was added directly to the table, so the marks are brought into line with it before
    // any number is requested.
    modMCS::MarkUsedNumbers();

    std::string letter = "K";
    int show = 1, index = kKeep;
    const int knuckle = CreateBodyStatement("Knuckle", 1, letter, show, index);
    letter = "A";
    // The first call left the position of Knuckle in index. Without the reset this call would turn
    // that record into Lower Arm.
    index = kKeep;
    const int arm = CreateBodyStatement("Lower Arm", 0, letter, show, index);

    // A first point number is the body's number times 100 plus 1, with the sign of the body: 101
    // for body 1, 201 for body 2 and -101 for Ground. The body can be given by number or by name,
    // and the case of the name does not matter.
    const int wc = modPoints::NewPointNumber(knuckle);
    CreatePointStatement("WHEEL CENTER", wc, 0, 750, 300, kKeep, kKeep, "WC", 1, kKeep);
    CreatePointStatement("WHEEL CENTER(SYM)", modPoints::SymmetricNumber(wc), 0, -750, 300, wc, 2, "WC", 0, kKeep);
    const int lbj = modPoints::NewPointNumber("lower arm");
    CreatePointStatement("LOWER BALL JOINT", lbj, 10, 700, 150, kKeep, kKeep, "LB", 1, kKeep);
    const int gnd = modPoints::NewPointNumber("Ground");
    CreatePointStatement("TIRE CONTACT PATCH(GND)", gnd, 0, 750, 0, wc, 1, "TP", 0, kKeep);

    CreateCompStatement("Ball Joint", 100, 100, 100, 0, 0, 0, kKeep, "Ball Joint", 1, kKeep);
    CreateCompStatement("Bushing", 1000, 1000, 1000, 10, 10, 10, kKeep, 1, 1, kKeep);
    // An assembly refers to its component by number, while FindComponent returns a position, so
    // the number has to be read from the record.
    const int ballJoint = Components[modMCS::FindComponent("ball joint")].Number;
    CreateAssmStatement("Lower Ball Joint", ballJoint, lbj, wc, kKeep, kKeep, 1, "B", kKeep);
    CreateGraphicsStatement(wc, modPoints::SymmetricNumber(wc), 600, 400, 200, 1, 2, 1, "Tire", kKeep);
    CreateCaseStatement("Design", kKeep);
    int st = kKeep;
    CreateLoadStatement(1, wc, 3, 25, 1, st);
    // A create that fails only leaves a message, so this stops the test before the lookups report
    // errors that merely follow from it.
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    EXPECT_EQ(knuckle, 1);
    EXPECT_EQ(arm, 2);
    EXPECT_EQ(Bodies[modMCS::FindBody(knuckle)].Name, "Knuckle");
    EXPECT_EQ(modMCS::FindBody(modMCS::MirrorBodyNumber(knuckle)), modMCS::FindBody("Knuckle(SYM)"));
    EXPECT_EQ(modMCS::BodyNumberByName("LOWER ARM"), arm);
    std::string name = "Knuckle";
    EXPECT_TRUE(modMCS::IsSymmetricBody(name, 0));

    EXPECT_EQ(wc, 101);
    EXPECT_EQ(lbj, 201);
    EXPECT_EQ(gnd, -101);
    EXPECT_EQ(modPoints::WheelCenterNumber(), wc);
    EXPECT_EQ(modPoints::FindPointNumber("LOWER BALL JOINT", "-9999"), lbj);
    EXPECT_EQ(Points[modPoints::FindPointIndex(modPoints::SymmetricNumber(wc))].Name, "WHEEL CENTER(SYM)");
    // The name is found without its "(GND)" ending and in a different case. This lookup returns a
    // position, unlike FindPointNumber above, which returns a number.
    EXPECT_EQ(modPoints::FindSecondaryPoint("Tire Contact Patch"), modPoints::FindPointIndex(gnd));
    EXPECT_EQ(modPoints::PointNameByNumber(lbj), "LOWER BALL JOINT");
    EXPECT_TRUE(modPoints::IsControlPoint(wc));

    const int bj = modMCS::FindComponent("BALL JOINT");
    ASSERT_GT(bj, 0);
    EXPECT_EQ(Components[bj].ComponentType, 13);
    EXPECT_EQ(modMCS::FindComponent(Components[bj].Number), bj);
    EXPECT_TRUE(modMCS::ComponentTypeUsed(1));
    EXPECT_EQ(modMCS::FindAssembly(ballJoint), modMCS::FindAssembly("lower ball joint"));
    EXPECT_EQ(Assemblies[modMCS::FindAssembly(ballJoint)].Position, lbj);
    EXPECT_EQ(modMCS::FindGraphic("TIRE"), 1);
    // The case number stored in a load statement is used directly as the position in LoadCases.
    EXPECT_EQ(LoadCases[LoadStatements[st].CaseNumber], "Design");

    // Marks rebuilt from the tables, as a model load does, give the numbers the live
    // allocators gave next.
    const int nextPoint = modPoints::NextSubPointNumber(knuckle);
    const int nextComp = modMCS::NextComponentNumber();
    modMCS::ClearBodyNumbers();
    modPoints::ClearSubPointNumbers();
    modMCS::ClearComponentNumbers();
    modMCS::MarkUsedNumbers();
    modMCS::MarkUsedComponentNumbers();
    EXPECT_EQ(modPoints::NextSubPointNumber(knuckle), nextPoint);
    EXPECT_EQ(modMCS::NextComponentNumber(), nextComp);
    EXPECT_EQ(modMCS::NextBodyNumber(), 3);
}
