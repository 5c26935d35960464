// Model preparation: body indexes and origins, assembly indexes and their checks, axis curves,
// leaf-spring sections, segment frames and end frames.
#include <cstring>

#include "solver/ModelPrep.h"
#include "tests/loads/LoadsFixture.h"

namespace {

// The tests build the corner model, add or spoil bodies, assemblies or leaf springs, run the
// preparation and then read back the global tables it fills. Point and component numbers become
// row indexes there, and leaf-spring tables are completed in place. Model edits must come before
// Prepare, because the work arrays are sized from the model at that moment. Refusals are checked
// through the recorded prompt messages, and for leaf springs also by comparing the table with a
// copy taken beforehand.
class ModelPrepTest : public LoadsTest {
protected:
    static bool Prepare() { return PrepareRun(); }
    static double Pos(int body, int k) { return BodyPositions[body][k]; }
    // A leaf spring with beam number 7 along +X, stations (0,0,0), (100,0,0), (250,0,50).
    static void AddLeafSpring() {
        // Rows 1 to 3 are the stations (x, y, z, thickness, width) and the two rows after the last
        // station are the closing vectors, here (2,0,0) and (1,1,0). They are neither unit nor
        // perpendicular, so the preparation has real work to do on them. The width column picks
        // the section: 60 gives a rectangle, 0 a solid round and -1 a hollow one.
        LeafSpringTable t;
        t.BeamNumber = 7;
        t.LeafCount = 3;
        const double rows[5][5] = {{0, 0, 0, 8, 60},   {100, 0, 0, 2, 0}, {250, 0, 50, 2, -1},
                                   {2, 0, 0, 0, 0},    {1, 1, 0, 0, 0}};
        // At counts rows and columns from 1, while the literal array counts from 0.
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c) t.At(r, c) = rows[r - 1][c - 1];
        LeafSpringTables.Append(t);
    }
    // The stations are compared byte for byte, so even a normalisation that only moves the last
    // digit of a closing vector counts as a change.
    static bool SameTable(const LeafSpringTable& a, const LeafSpringTable& b) {
        return std::memcmp(a.Station, b.Station, sizeof a.Station) == 0 &&
               a.LeafCount == b.LeafCount && a.BeamNumber == b.BeamNumber;
    }
};

// Bodies are created in the order -1, -6, 1, 41, 2, 42, which makes them rows 1 to 6. The expected
// positions are listed by row, not by body number.
TEST_F(ModelPrepTest, CornerModelBodiesSitAtTheirReferencePoints) {
    BuildCorner();
    ASSERT_TRUE(Prepare()) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty());
    // Ground bodies stay at zero; the knuckles at their wheel centres, the arms at their
    // first points.
    const double expected[][3] = {{0, 0, 0},   {0, 0, 0},    {700, 0, 300},
                                  {-700, 0, 300}, {300, 200, 160}, {-300, 200, 160}};
    for (int b = 1; b <= 6; ++b)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Pos(b, k), expected[b - 1][k - 1]) << b << "," << k;
    // Entries 4 to 6 of a body position start at zero even for bodies whose first three entries
    // are not.
    for (int b = 1; b <= 6; ++b)
        for (int k = 4; k <= 6; ++k) EXPECT_EQ(Pos(b, k), 0);

    // A point's body comes from its number without the last two digits, and the table stores that
    // body's row. Point 101 lies on body 1 in row 3, -601 on ground twin -6 in row 2, and 4201 on
    // body 42 in row 6.
    EXPECT_EQ(PointBodyIndexes[Module1::FindPnt(101)], 3);
    EXPECT_EQ(PointBodyIndexes[Module1::FindPnt(-101)], 1);
    EXPECT_EQ(PointBodyIndexes[Module1::FindPnt(-601)], 2);
    EXPECT_EQ(PointBodyIndexes[Module1::FindPnt(4201)], 6);

    // Slots 1 to 5 hold the rows of the component, Position, Connection, Reference1 and
    // Reference2. A reference left at 0 stays 0, as the ball joint below shows.
    const int a = modMCS::FindAssembly(std::string("LCA FRONT BUSH"));
    const AssemblyIndexSet& ix = AssemblyPointIndexes[a];
    EXPECT_EQ(ix[1], modMCS::FindComponent(1));
    EXPECT_EQ(ix[2], Module1::FindPnt(201));
    EXPECT_EQ(ix[3], Module1::FindPnt(-104));
    EXPECT_EQ(ix[4], Module1::FindPnt(202));
    EXPECT_EQ(ix[5], Module1::FindPnt(203));
    EXPECT_EQ(AssemblyPointIndexes[modMCS::FindAssembly(std::string("LOWER BALL JOINT"))][4], 0);
}

// The choice is tested alone, without PRERUN, since body 3 has no points and would make the
// preparation refuse. A result of 0 means that the body has no point, and -1 that a key point is
// numbered on the body but does not exist.
TEST_F(ModelPrepTest, BodyReferencePointsFollowTheKeyPoints) {
    BuildCorner();
    // The two new bodies take rows 7 and 8. Body 4 has its pitman-arm ball as second point, so 402
    // shows that the key point won and 401 that the first-point rule applied.
    AddBody(3, "NO POINTS", 43);
    AddBody(4, "STEERING ARM", 44);
    Point(401, "ARM FIRST", 1, 2, 3);
    Point(402, "PITMAN ARM BALL", 4, 5, 6);
    modMCS::MarkUsedNumbers();
    struct Row {
        int left, right, pitman, end;
        int knuckle, noPoints, arm;  // expected reference points (point numbers, 0, or -1)
    };
    const Row rows[] = {
        {101, 4101, 402, 1, 101, 0, 402},
        {101, 4101, 402, 2, 101, 0, 401},  // a rear suspension ignores the pitman-arm ball
        {-1, 4101, 0, 1, 101, 0, 401},      // a missing left wheel centre overrides nothing
        {150, 4101, 0, 1, -1, 0, 401},      // numbered on the knuckle, but no such point
    };
    for (const Row& r : rows) {
        VehicleKeyPoints[1] = static_cast<int16_t>(r.left);
        VehicleKeyPoints[3] = static_cast<int16_t>(r.right);
        VehicleKeyPoints[8] = static_cast<int16_t>(r.pitman);
        // The work arrays are sized anew for each row before the choice is made, as PrepareRun
        // does.
        SizeBodyWorkArrays(Bodies.Count());
        ChooseBodyReferencePoints(r.end);
        // Expected values are written as point numbers and turned into rows here. The markers 0
        // and -1 pass through untouched.
        auto ref = [](int number) { return number > 0 ? Module1::FindPnt(number) : number; };
        EXPECT_EQ(BodyReferencePoints[3], ref(r.knuckle)) << r.left;
        EXPECT_EQ(BodyReferencePoints[7], r.noPoints);
        EXPECT_EQ(BodyReferencePoints[8], ref(r.arm)) << r.end;
        EXPECT_EQ(BodyReferencePoints[1], 0);
    }
}

// Both bodies appear in one message, so the check gathers its findings before it refuses.
TEST_F(ModelPrepTest, BodiesWithoutReferencePointAreListedAndNothingElseIsPrepared) {
    BuildCorner();
    AddBody(3, "BODY A");
    AddBody(4, "BODY B");
    ASSERT_FALSE(Prepare());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), "No points have been assigned to the following body(s)\r\nBODY A\r\nBODY B\r\n");
    EXPECT_EQ(prompt.messages[0].title, "Error");
    // The body check comes before the step that replaces point numbers with rows. Slot 2 of the
    // first assembly therefore still shows Position 201.
    EXPECT_EQ(AssemblyPointIndexes[1][2], 201);  // still a number: not converted
}

// Points 197, 198, 199 and 4199 and component 77 do not exist. The message lists findings in
// assembly order, and an assembly with two missing references gets two lines. The spring twin is
// absent from the list although its Reference2 is missing, because its component is of the line
// kind.
TEST_F(ModelPrepTest, AssembliesThatCannotBeSolvedAreListedByName) {
    BuildCorner();
    AddLeafSpring();
    // The copy is taken before the run, to show that a refusal caused by assemblies also leaves
    // the closing vectors as they were entered.
    const LeafSpringTable before = LeafSpringTables[1];
    Assembly("UCA FRONT", 2, 104, -102, 105, 199);
    Assembly("UCA FRONT(SYM)", 2, 4104, -602, 4105, 4199);  // a twin is not let through
    Assembly("BOTH MISSING", 2, 104, -102, 198, 197);
    Assembly("NO COMPONENT", 77, 104, -102);
    Assembly("SPRING 2(SYM)", 3, 4203, -603, 4201, 4199);  // a line never reads Reference2
    Assembly("NO REFERENCES", 2, 104, -102, 0, 199);        // Reference1 0: not looked up
    ASSERT_FALSE(Prepare());
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(),
              "Check the following Assembly(s)\r\n"
              "UCA FRONT   Ref. Point 2\r\n"
              "UCA FRONT(SYM)   Ref. Point 2\r\n"
              "BOTH MISSING   Ref. Point 1\r\n"
              "BOTH MISSING   Ref. Point 2\r\n"
              "NO COMPONENT   Component 77\r\n"
              "NO REFERENCES   Ref. Point 2\r\n");
    EXPECT_EQ(prompt.messages[0].title, "Model Errors");
    EXPECT_TRUE(SameTable(LeafSpringTables[1], before)) << "a refused run leaves the springs alone";
}

// Two components share number 10, and the assembly must take the one created first. That choice
// also decides the curves, since a curve is found by the component's name followed by the axis
// digit: LOWER ARM BUSH plus 2 serves axis 2.
TEST_F(ModelPrepTest, FirstComponentWithTheNumberAndAxisCurvesByName) {
    BuildCorner();
    AddComponent(10, kCompBushing, "LOWER ARM BUSH");
    AddComponent(10, kCompBushing, "SECOND WITH 10");
    AddComponent(11, kCompAxisCurve, "lower arm bush2");
    AddComponent(12, kCompAxisCurve, "LOWER ARM BUSH5 ");
    AddComponent(13, kCompSpringDamper, "LOWER ARM BUSH3");  // an ordinary component is no curve
    Assembly("ARM", 10, 201, -104);
    ASSERT_TRUE(Prepare()) << prompt.All();
    const int a = Assemblies.Count();
    EXPECT_EQ(AssemblyPointIndexes[a][1], modMCS::FindComponent(std::string("LOWER ARM BUSH")));
    // Axis 3 expects 0 although a component with the matching name exists, because that one is a
    // spring-damper and not an axis curve.
    const int expected[] = {0, modMCS::FindComponent(std::string("LOWER ARM BUSH2")), 0, 0,
                            modMCS::FindComponent(std::string("LOWER ARM BUSH5")), 0};
    for (int axis = 1; axis <= 6; ++axis)
        EXPECT_EQ(AssemblyAxisCurves[a][axis], expected[axis - 1]) << axis;
}

// Width 0 means a solid round section with the thickness as its diameter: diameter 2 gives area
// pi. For 2 and -1 the values are those of a round section of diameter 2 with a hole of diameter
// 1, so the area is pi/4 x (4 - 1) = 2.356.
TEST_F(ModelPrepTest, LeafSectionProperties) {
    // The expected values use this shortened pi. The full constant would move the area of the
    // solid round by about 5e-8, which is more than the 1e-8 tolerance.
    const double pi = 3.1415926;
    struct Row {
        double t, w, area, torsion, iw, it;
    };
    // Swapping thickness and width exchanges the two inertias but keeps the torsion value:
    // InertiaW is w x t^3 / 12, so 1 x 2 gives 1/6 and 2 x 1 gives 2/3.
    const Row rows[] = {
        {1, 1, 1, 0.140833, 1.0 / 12, 1.0 / 12},
        {1, 2, 2, 0.457760, 1.0 / 6, 2.0 / 3},
        {2, 1, 2, 0.457760, 2.0 / 3, 1.0 / 6},
        {2, 0, 3.1415926, 1.5707963, 0.78539815, 0.78539815},
        {2, -1, 2.35619445, 1.47262153, 0.73631077, 0.73631077},
    };
    for (const Row& r : rows) {
        const Module2::LeafSection s = Module2::LeafSectionProperties(r.t, r.w, pi);
        EXPECT_NEAR(s.Area, r.area, 1e-8) << r.t << " x " << r.w;
        EXPECT_NEAR(s.Torsion, r.torsion, 1e-6) << r.t << " x " << r.w;
        EXPECT_NEAR(s.InertiaW, r.iw, 1e-8) << r.t << " x " << r.w;
        EXPECT_NEAR(s.InertiaT, r.it, 1e-8) << r.t << " x " << r.w;
    }
}

TEST_F(ModelPrepTest, LeafSegmentFramesKeepHorizontalSegmentsUpright) {
    struct Row {
        double d[3];
        double e[3][3];  // e1, e2, e3
    };
    // In the horizontal rows e3 stays on +Z and e2 is Z x e1, so a segment along -X gets e2 = -Y.
    // A vertical segment leaves that product zero, and e2 is X instead. A segment of zero length
    // gets the model axes.
    const Row rows[] = {
        {{0, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{-5, 0, 0}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
        {{0, 3, 0}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {{0, 0, 2}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
    };
    for (const Row& r : rows) {
        const Matrix3x3 f = Module2::LeafSegmentFrame(r.d[0], r.d[1], r.d[2]);
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 3; ++i)
                EXPECT_NEAR(f(i, j), r.e[j - 1][i - 1], 1e-12)
                    << "d = " << r.d[0] << "," << r.d[1] << "," << r.d[2] << " axis " << j;
    }
}

TEST_F(ModelPrepTest, LeafSpringGetsSectionsLengthsFramesAndAnOrthonormalEndFrame) {
    BuildCorner();
    AddLeafSpring();
    // Column 16 receives the section area. The value 42 is planted there to show that a station
    // with negative thickness is skipped and keeps what the table already held.
    LeafSpringTables[1].At(2, 4) = -1;  // a negative thickness keeps its section cells
    LeafSpringTables[1].At(2, 16) = 42;
    ASSERT_TRUE(Prepare()) << prompt.All();
    LeafSpringTable& t = LeafSpringTables[1];
    // 8 x 60 = 480 from the first station. Column 6 holds the distance from the previous station,
    // so it is 0 at station 1 and 100 at station 2.
    EXPECT_EQ(t.At(1, 16), 480);
    EXPECT_EQ(t.At(2, 16), 42);
    EXPECT_NEAR(t.At(3, 16), 3.1415926 * (1 - 0.25), 1e-9);
    EXPECT_EQ(t.At(1, 6), 0);
    EXPECT_EQ(t.At(2, 6), 100);
    EXPECT_NEAR(t.At(3, 6), std::sqrt(150.0 * 150 + 50 * 50), 1e-9);
    EXPECT_NEAR(LeafSegmentFrames[1][1](1, 1), 1, 1e-12);
    // The second segment runs (150, 0, 50), so the Z part of its axis 1 is 50 / 158.1, about
    // 0.316.
    EXPECT_NEAR(LeafSegmentFrames[1][2](3, 1), 50 / std::sqrt(150.0 * 150 + 50 * 50), 1e-12);
    // The closing vector (2,0,0) becomes X. (1,1,0) loses its part along X and becomes Y, and
    // their cross product Z fills the row after them.
    const double end[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(t.At(4 + r, c), end[r][c - 1], 1e-12);

    // Preparing the stored result again gives the same end frame.
    const LeafSpringTable once = t;
    // The tables are rewritten in place, so a second run starts from its own output. The end frame
    // must be a fixed point of the calculation, or repeated runs would drift.
    ASSERT_TRUE(Prepare());
    for (int r = 4; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(LeafSpringTables[1].At(r, c), once.Station[r - 1][c - 1], 1e-15);
}

// With one station the closing vectors move up to rows 2 and 3 and the computed third axis to row
// 4, because their place follows LeafCount.
TEST_F(ModelPrepTest, SingleStationSpringHasNoSegment) {
    BuildCorner();
    LeafSpringTable t;
    t.LeafCount = 1;
    t.At(1, 4) = 1;
    t.At(1, 5) = 1;
    t.At(2, 1) = 0;
    t.At(2, 2) = 0;
    t.At(2, 3) = 3;  // P along +Z
    t.At(3, 1) = 1;  // U along +X
    LeafSpringTables.Append(t);
    ASSERT_TRUE(Prepare()) << prompt.All();
    LeafSpringTable& p = LeafSpringTables[1];
    EXPECT_EQ(p.At(1, 16), 1);
    EXPECT_EQ(p.At(1, 6), 0);
    EXPECT_EQ(p.At(2, 3), 1);
    EXPECT_EQ(p.At(3, 1), 1);
    EXPECT_EQ(p.At(4, 2), 1);  // P x U = +Y
}

// Each edit spoils one thing in an otherwise valid spring. The parallel case uses (-4,0,0) against
// (2,0,0), so opposite directions count as parallel too.
TEST_F(ModelPrepTest, LeafSpringsThatCannotBePreparedRefuseTheRunUnchanged) {
    struct Row {
        const char* what;
        void (*edit)(LeafSpringTable&);
        const char* fragment;
    };
    const Row rows[] = {
        {"zero first closing vector", [](LeafSpringTable& t) { t.At(4, 1) = 0; }, "zero or parallel"},
        {"parallel closing vectors",
         [](LeafSpringTable& t) {
             t.At(5, 1) = -4;
             t.At(5, 2) = 0;
         },
         "zero or parallel"},
        {"too many leaves", [](LeafSpringTable& t) { t.LeafCount = 15; }, "at most 14"},
    };
    for (const Row& r : rows) {
        // The model is rebuilt for every row, and the springs are emptied separately so that the
        // appended one is row 1, the row that is edited and named in the message.
        ResetModelForTest();
        CreateBuiltInRelationships();
        LeafSpringTables.Reset();
        BuildCorner();
        AddLeafSpring();
        r.edit(LeafSpringTables[1]);
        const LeafSpringTable before = LeafSpringTables[1];
        prompt.Clear();
        EXPECT_FALSE(Prepare()) << r.what;
        ASSERT_EQ(prompt.messages.size(), 1u) << r.what;
        EXPECT_NE(prompt.Last().find("Leaf Spring 1 (Beam 7)"), std::string::npos) << prompt.Last();
        EXPECT_NE(prompt.Last().find(r.fragment), std::string::npos) << prompt.Last();
        EXPECT_TRUE(SameTable(LeafSpringTables[1], before)) << r.what;
    }
}

TEST_F(ModelPrepTest, AnUnexpectedErrorStopsThePreparation) {
    BuildCorner();
    SizeRunArrays();
    // The steps of PrepareRun are written out here because calling it would size this array
    // correctly again. The corner model has 26 points, so filling the entries runs past the third,
    // and PRERUN must turn that error into a message and a false result.
    PointBodyIndexes.Size(3);  // fewer entries than points
    SizeBodyWorkArrays(Bodies.Count());
    ChooseBodyReferencePoints(1);
    EXPECT_FALSE(Module2::PRERUN());
    EXPECT_EQ(prompt.Last(), "Subscript out of range\r\nin Kinevra.Module2.PRERUN at line 100");
}

}  // namespace
