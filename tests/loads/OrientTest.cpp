// Orientation frames of the assemblies, body-local point offsets and tube-beam lengths.
#include "solver/ModelPrep.h"
#include "solver/Orient.h"
#include "solver/SolverState.h"
#include "tests/loads/LoadsFixture.h"

namespace {

// The tests place a few points, run the preparation followed by the orientation step, and check
// the resulting assembly frames, point offsets and beam lengths. The orientation step works on the
// row indexes that the preparation leaves in global tables, so it cannot be run alone on a fresh
// model. Failures show up in three places: the return value, the prompt messages and, for frames
// that cannot be built, SolveAbortCode.
class OrientTest : public LoadsTest {
protected:
    void SetUp() override {
        LoadsTest::SetUp();
        // The code is global and a failed frame leaves it at 1, so it is cleared before each test.
        SolveAbortCode = 0;
    }
    // Ground, its twin and one body 1 whose first point is 101 at (1, 2, 3).
    void BuildSmall() {
        AddBody(-1, "Ground", -6);
        AddBody(-6, "Ground(SYM)", -1);
        AddBody(1, "ARM", 41);
        // As the only point so far on body 1, this becomes the body's origin, and offsets of other
        // points on that body are measured from (1, 2, 3).
        Point(101, "ARM ORIGIN", 1, 2, 3);
        AddComponent(1, 12, "JOINT", {100, 100, 100, 0, 0, 0});
        AddComponent(2, kCompSpringDamper, "SPRING");
        AddComponent(3, kCompTubeBeam, "TUBE");
        modMCS::MarkUsedNumbers();
    }
    // The && matters: when the preparation refuses, OREINT is not entered, so it does not work on
    // unconverted indexes or add a message of its own.
    static bool Run() { return PrepareRun() && Module2::OREINT(); }
};

// Axis 1 points from Position to the first orientation point. The second point only fixes the
// plane: its direction, less the part along axis 1, gives axis 2, and axis 3 is axis 1 x axis 2.
// Without a second point a model axis takes its place.
TEST_F(OrientTest, FramesFromThePositionAndOrientationPoints) {
    const double r = 1 / std::sqrt(2.0);
    struct Row {
        const char* what;
        int component;
        double ref1[3];  // the Connection point of a line, else Reference1 (0 = none)
        bool hasRef2;
        double ref2[3];
        double axes[3][3];  // axis 1, 2, 3 in model axes
    };
    // For equal X and Y the helper is model X. Taking away its part along (r, r, 0) leaves (0.5,
    // -0.5, 0), which normalises to (r, -r, 0), and axis 3 then comes out as -Z.
    const Row rows[] = {
        {"along X", 1, {10, 0, 0}, false, {}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"along Y", 1, {0, 5, 0}, false, {}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}},
        {"equal X and Y", 1, {1, 1, 0}, false, {}, {{r, r, 0}, {r, -r, 0}, {0, 0, -1}}},
        {"second point", 1, {0, 0, 10}, true, {5, 0, 0}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"line, model-axis rule", 2, {0, 0, 100}, false, {}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"line, plane point", 2, {0, 0, 100}, true, {0, 10, 0}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
    };
    for (const Row& row : rows) {
        ResetModelForTest();
        CreateBuiltInRelationships();
        BuildSmall();
        // Position sits at the origin, so the coordinates of the other points can be read directly
        // as directions.
        Point(-101, "P0", 0, 0, 0);
        Point(-102, "R1", row.ref1[0], row.ref1[1], row.ref1[2]);
        if (row.hasRef2) Point(-103, "R2", row.ref2[0], row.ref2[1], row.ref2[2]);
        const bool line = row.component == 2;
        // A line runs from Position to Connection, with Reference1 as its plane point.
        if (line) Assembly("A", 2, -101, -102, row.hasRef2 ? -103 : 0, 0);
        else Assembly("A", 1, -101, 101, -102, row.hasRef2 ? -103 : 0);
        ASSERT_TRUE(Run()) << row.what << "\n" << prompt.All();
        const Matrix3x3& f = AssemblyFrames[1];
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 3; ++i)
                EXPECT_NEAR(f(i, j), row.axes[j - 1][i - 1], 1e-12) << row.what << " axis " << j;
        ExpectRightHandedOrthonormal(f, row.what);
        // For a line, slots 4 and 5 are rewritten to mean first and second orientation point.
        // After OREINT the Connection point is in slot 4 and the plane point, entered as
        // Reference1, is in slot 5.
        if (line) {
            EXPECT_EQ(AssemblyPointIndexes[1][4], Module1::FindPnt(-102)) << row.what;
            EXPECT_EQ(AssemblyPointIndexes[1][5], row.hasRef2 ? Module1::FindPnt(-103) : 0);
        }
    }
}

// Reference2 alone is not enough to build a frame. Exact equality is asked for because the
// identity is kept as it is and not computed.
TEST_F(OrientTest, NoOrientationPointKeepsTheModelAxes) {
    BuildSmall();
    Point(-101, "P0", 0, 0, 0);
    Point(-102, "R2", 4, 4, 4);
    Assembly("JOINT ONLY", 1, -101, 101, 0, -102);
    ASSERT_TRUE(Run()) << prompt.All();
    const Matrix3x3 id = Matrix3x3::Identity();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(AssemblyFrames[1](i, j), id(i, j));
}

TEST_F(OrientTest, OffsetsFromTheBodyOriginAndBeamLengths) {
    BuildSmall();
    Point(102, "ARM END", 4, 6, 3);
    Point(-101, "BEAM START", 0, 0, 0);
    Point(-102, "BEAM END", 3, 4, 0);
    Assembly("STABAR", 3, -101, -102);
    ASSERT_TRUE(Run()) << prompt.All();
    // Offsets are stored by point row, so the numbers are looked up first. For point 102 the
    // offset is (4, 6, 3) - (1, 2, 3) = (3, 4, 0).
    const int end = Module1::FindPnt(102), ground = Module1::FindPnt(-102);
    EXPECT_EQ(PointLocalOffsets[end][1], 3);
    EXPECT_EQ(PointLocalOffsets[end][2], 4);
    EXPECT_EQ(PointLocalOffsets[end][3], 0);
    EXPECT_EQ(PointLocalOffsets[ground][1], 3);  // ground points: their own coordinates
    EXPECT_EQ(PointLocalOffsets[ground][2], 4);
    // The beam runs from (0,0,0) to (3,4,0), so its length is 5.
    EXPECT_EQ(BeamDesignLengths[1], 5);
}

TEST_F(OrientTest, FramesThatCannotBeClosedStopTheRunNamingTheAssembly) {
    struct Row {
        const char* what;
        int component;
        double connection[3], ref1[3], ref2[3];
        const char* message;
    };
    // Which points matter depends on the component. For the line the Connection coincides with
    // Position, while for the joints the Connection at (9,9,9) plays no part and Reference1 and
    // Reference2 are at fault. In the last row the second point is off the axis by 1e-10 in 2000,
    // so the collinearity check needs a tolerance and not a comparison with zero.
    const Row rows[] = {
        {"line end points coincide", 2, {0, 0, 0}, {1, 0, 0}, {0, 1, 0},
         "Orientation - 1 same as position\r\nin Assembly BAD"},
        {"first point at the position", 1, {9, 9, 9}, {0, 0, 0}, {0, 1, 0},
         "Orientation - 1 same as position\r\nin Assembly BAD"},
        {"second point on the first axis", 1, {9, 9, 9}, {2, 2, 0}, {5, 5, 0},
         "Collinear orientation points\r\nin Assembly BAD"},
        {"second point at the position", 1, {9, 9, 9}, {2, 2, 0}, {0, 0, 0},
         "Collinear orientation points\r\nin Assembly BAD"},
        {"second point off the axis by rounding only", 1, {9, 9, 9}, {1000, 0, 0},
         {2000, 1e-10, 0}, "Collinear orientation points\r\nin Assembly BAD"},
    };
    for (const Row& r : rows) {
        ResetModelForTest();
        CreateBuiltInRelationships();
        BuildSmall();
        Point(-101, "P0", 0, 0, 0);
        Point(-102, "C", r.connection[0], r.connection[1], r.connection[2]);
        Point(-103, "R1", r.ref1[0], r.ref1[1], r.ref1[2]);
        Point(-104, "R2", r.ref2[0], r.ref2[1], r.ref2[2]);
        // A valid assembly comes first, so the message has to name the failing assembly and not
        // merely the first one.
        Assembly("GOOD", 1, -101, 101, 101);
        Assembly("BAD", r.component, -101, -102, -103, -104);
        // The previous row left the code at 1, which would let the check below pass without a new
        // failure.
        SolveAbortCode = 0;
        prompt.Clear();
        EXPECT_FALSE(Run()) << r.what;
        // The recorded text must match in full, which also proves that only one message was shown.
        EXPECT_EQ(prompt.All(), std::string(r.message) + "\n") << r.what;
        EXPECT_EQ(SolveAbortCode, 1) << r.what;
    }
}

TEST_F(OrientTest, IndexesThatNameNoRowStopTheRun) {
    BuildSmall();
    Point(-101, "P0", 0, 0, 0);
    Point(-102, "R1", 1, 0, 0);
    Point(950, "ORPHAN", 1, 1, 1);  // body 9 does not exist
    Assembly("GOOD", 1, -101, 101, -102);
    ASSERT_FALSE(Run());
    // One message: no second error about the same index follows it.
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text,
              "Error Occurred in Oreint Routine\r\nA body doesn't exist for this point:  ORPHAN\r\n"
              "Model won't solve");
    // Unlike a frame that cannot be built, a point without a body leaves the abort code at 0. The
    // refusal can then be seen only in the return value and the message.
    EXPECT_EQ(SolveAbortCode, 0);

    ResetModelForTest();
    CreateBuiltInRelationships();
    BuildSmall();
    Point(-102, "R1", 1, 0, 0);
    Assembly("LOST POSITION", 1, -199, 101, -102);  // Position names no point
    prompt.Clear();
    ASSERT_FALSE(Run());
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_NE(prompt.messages[0].text.find("Problem with this Assembly:  LOST POSITION"),
              std::string::npos)
        << prompt.All();
}

// Mirror twins are included. Their frames must be right-handed as well, so a twin's frame cannot
// simply be the reflection of its partner's.
TEST_F(OrientTest, EveryFrameOfTheCornerModelIsRightHandedAndOrthonormal) {
    BuildCorner();
    ASSERT_TRUE(Run()) << prompt.All();
    for (int a = 1; a <= Assemblies.Count(); ++a)
        ExpectRightHandedOrthonormal(AssemblyFrames[a], Assemblies[a].Name);
    // The spring's axis 1 runs from its bottom to its top.
    const int s = modMCS::FindAssembly(std::string("SPRING"));
    // The spring goes from (450, 0, 180) to (420, 0, 520), a difference of (-30, 0, 340). On the
    // twin the X part would be +30, so the sign also shows that the right side was found.
    const double len = std::sqrt(30.0 * 30 + 340 * 340);
    EXPECT_NEAR(AssemblyFrames[s](1, 1), -30 / len, 1e-12);
    EXPECT_NEAR(AssemblyFrames[s](3, 1), 340 / len, 1e-12);
}

}  // namespace
