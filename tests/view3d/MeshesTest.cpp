/*
 * Builds each kind of mesh from small parameter sets and checks it as a plain list of vertices,
 * three to a triangle, without an engine. Two helpers carry most of the work: one tests winding
 * and normals, the other measures the radius about the y axis and the height. Vertex counts are
 * worked out from steps, rings and caps, so a changed subdivision shows up at once. The parameter
 * tables are counted from 1, with one column per point or station. Input that gives no usable
 * shape must throw or yield an empty list, depending on the case.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "util/KvError.h"
#include "view3d/control/VelkMeshes.h"

namespace {

using VelkMath::Cross;
using VelkMath::Dot;
using VelkMath::Length;
using VelkMath::Subtract;

// Every triangle faces the way its first normal points; every normal has unit length.
void ExpectWellFormed(const MeshList& m, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the calling test; it is needed here because the
    // loop reads m[i + 1] and m[i + 2].
    ASSERT_EQ(m.size() % 3, 0u) << what;
    int bad = 0, badNormal = 0;
    for (size_t i = 0; i < m.size(); i += 3) {
        Vec3 c = Cross(Subtract(m[i + 1].p, m[i].p), Subtract(m[i + 2].p, m[i].p));
        // The length of c is twice the triangle's area. Triangles that have shrunk to almost
        // nothing, as at a pole or a tip, are left out because their direction means nothing.
        if (Length(c) > 1e-4f && Dot(c, m[i].n) <= 0) ++bad;
    }
    for (auto& v : m)
        if (std::fabs(Length(v.n) - 1) > 1e-4f) ++badNormal;
    EXPECT_EQ(bad, 0) << what << ": triangles wound against their normal";
    EXPECT_EQ(badNormal, 0) << what << ": normals not of unit length";
}

struct Extent {
    // The limits start reversed so that the first vertex replaces all four; an empty mesh leaves
    // them reversed.
    float rMin = 1e30f, rMax = -1e30f, yMin = 1e30f, yMax = -1e30f;
};
Extent Measure(const MeshList& m) {
    Extent e;
    for (auto& v : m) {
        float r = std::hypot(v.p.x, v.p.z);
        e.rMin = std::min(e.rMin, r), e.rMax = std::max(e.rMax, r);
        e.yMin = std::min(e.yMin, v.p.y), e.yMax = std::max(e.yMax, v.p.y);
    }
    return e;
}

TEST(Meshes, TireSpansItsDiametersAndWidth) {
    MeshList t = TireMesh(600, 400, 200, 32);
    // 32 slices times 13 profile segments times 6 vertices makes 2496.
    EXPECT_EQ(t.size(), 2496u);
    Extent e = Measure(t);
    EXPECT_NEAR(e.rMin, 200, 1e-3);
    EXPECT_NEAR(e.rMax, 400, 1e-3);
    EXPECT_NEAR(e.yMin, -135, 1e-3);
    EXPECT_NEAR(e.yMax, 135, 1e-3);
}

TEST(Meshes, RevolvedCylinderIsDrawnTwiceWithOpposedNormals) {
    SingleArray2 p(2, 2);
    // Row 1 is the position along the axis and row 2 the radius. Two points give one segment out
    // and a closing segment back over the same line, which is why the surface appears twice with
    // opposite normals.
    p(1, 1) = -1, p(2, 1) = 1, p(1, 2) = 1, p(2, 2) = 1;
    MeshList m = RevolveMesh(2, p, 4);
    ASSERT_EQ(m.size(), 2u * 4 * 6);
    // Per ring step: six vertices of segment 1, then six of the closing segment.
    EXPECT_GT(m[0].n.x * m[0].p.x + m[0].n.z * m[0].p.z, 0) << "away from the axis";
    EXPECT_LT(m[6].n.x * m[6].p.x + m[6].n.z * m[6].p.z, 0) << "towards the axis";
    // Ring angles 90, 180, -90, 0: the last ring is back at +x.
    EXPECT_NEAR(m[2].p.z, 1, 1e-6);
    EXPECT_NEAR(m.back().p.x, 1, 1e-6);
    EXPECT_THROW(RevolveMesh(2, p, 0), KvError);
    SingleArray2 same(2, 2);
    EXPECT_THROW(RevolveMesh(2, same, 4), KvError) << "a segment of length 0";
    EXPECT_THROW(RevolveMesh(3, p, 4), KvError) << "points beyond the array";
    // A negative slice count gives an empty mesh, whereas 0 throws.
    EXPECT_TRUE(RevolveMesh(2, p, -3).empty());
}

TEST(Meshes, TaperedCylinderNormalsLeanByTheTaper) {
    struct {
        // The expected y part is (r1 - r2) / sqrt(h * h + (r1 - r2) * (r1 - r2)): for 2, 1, 2 it
        // is 1 / sqrt(5), and for a cone widening upwards, 1, 3, 4, it is -2 / sqrt(20).
        float r1, r2, h, ny;
    } cases[] = {{1, 1, 2, 0}, {2, 1, 2, float(1 / std::sqrt(5.0))}, {1, 3, 4, float(-2 / std::sqrt(20.0))}};
    for (auto& c : cases) {
        MeshList m = TaperedCylinderMesh(c.r1, c.r2, c.h, 32);
        ASSERT_EQ(m.size(), 192u);
        for (auto& v : m) ASSERT_NEAR(v.n.y, c.ny, 1e-6);
        // Radius2 at y = +h/2, Radius1 at -h/2.
        for (auto& v : m) {
            float r = std::hypot(v.p.x, v.p.z);
            ASSERT_NEAR(r, v.p.y > 0 ? c.r2 : c.r1, 1e-5);
        }
        ExpectWellFormed(m, "tapered");
    }
    EXPECT_THROW(TaperedCylinderMesh(1, 1, 0, 8), KvError);
}

TEST(Meshes, PlainCoilIsCentredAndPartTurnsEndInTheUpperSection) {
    // Five body turns of rise 20 make 100, centred as -50 to 50 with the wire radius of 2 added at
    // each end. 16 serves both as steps per turn and as points around the wire: 80 * 16 * 6 =
    // 7680.
    MeshList c = Coil2Mesh(20, 2, 0, 1, 5, 20, 0, 1, 16);
    EXPECT_EQ(c.size(), 7680u);
    Extent e = Measure(c);
    EXPECT_NEAR(e.yMin, -50 - 2, 1e-3);
    EXPECT_NEAR(e.yMax, 50 + 2, 1e-3);
    EXPECT_NEAR(e.rMin, 18, 1e-3);
    EXPECT_NEAR(e.rMax, 22, 1e-3);
    // 2.97 turns: 48 steps, the last one past the body's end, 0.03 above the top.
    float turns = 2.97f, bh = 100 / turns;
    MeshList p = Coil2Mesh(20, 2, 0, 1, turns, bh, 0, 1, 16);
    EXPECT_EQ(p.size(), 48u * 16 * 6);
    EXPECT_NEAR(Measure(p).yMax, 50.03 + 2, 1e-3);
    // The bottom of the wire (phi = 90) faces straight down.
    bool down = false;
    for (auto& v : c) down = down || (std::fabs(v.n.y + 1) < 1e-6f);
    EXPECT_TRUE(down);
    EXPECT_EQ(Coil2Mesh(20, 2, 0, 1, 0, 1, 0, 1, 16).size(), 0u);
    EXPECT_EQ(Coil2Mesh(20, 2, 0, 1, 12.5f / 16, 1, 0, 1, 16).size(), 12u * 16 * 6) << "half to even";
    EXPECT_EQ(Coil2Mesh(20, 2, 0, 1, 13.5f / 16, 1, 0, 1, 16).size(), 14u * 16 * 6);
    EXPECT_THROW(Coil2Mesh(20, 0, 0, 1, 1, 1, 0, 1, 16), KvError);
}

TEST(Meshes, SectionEndsJoinWithoutAJump) {
    // One lower turn with rise 4, then a body with rise 10: the height at A = 360 is 4 either way.
    MeshList c = Coil2Mesh(20, 1, 1, 4, 1, 10, 0, 1, 16);
    ASSERT_EQ(c.size(), 32u * 16 * 6);
    // The ring centre height of step e is the mean y of its ring (vertices 3 and 6 of a cell
    // come from the current ring).
    auto centre = [&](int e) {
        double s = 0;
        for (int j = 0; j < 16; ++j) s += c[size_t(e - 1) * 96 + size_t(j) * 6 + 5].p.y;
        return s / 16;
    };
    double H2 = (4 + 10) * 0.5;
    EXPECT_NEAR(centre(16), 4 - H2, 1e-4) << "A = 360 still lower";
    EXPECT_NEAR(centre(17), 4 + 22.5 / 360 * 10 - H2, 1e-4);
}

TEST(Meshes, ComplexCoilCapsBothEnds) {
    SingleArray2 v(4, 1), xy(2, 1);
    v(1, 1) = 2.75f, v(3, 1) = 5, v(4, 1) = 1;
    xy(1, 1) = 10;
    // A single station has no wall to draw, so the 48 vertices are two caps of 8 triangles each.
    MeshList m = ComplexCoilMesh(1, v, xy, 8);
    EXPECT_EQ(m.size(), 6u * 8);
    // 2.75 turns is -90 degrees: the ring lies in the y-z plane through (10, 5, 0).
    for (auto& p : m) EXPECT_NEAR(p.p.x, 10, 1e-5);
    EXPECT_THROW(ComplexCoilMesh(2, v, xy, 8), KvError);
}

TEST(Meshes, LeafSectionsByKind) {
    struct {
        float lType;
        float p[3][2];
    } cases[] = {
        {-0.75f, {{5, 28.09f}, {3.17995f, 29.29255f}, {0.72715f, 29.9203f}}},
        {2, {{5, 28}, {4.41421f, 29.41421f}, {3, 30}}},
        {0, {{5, 30}, {5, 30}, {5, 30}}},
        {-0.5f, {{5, 25}, {4.04508f, 27.93893f}, {1.54508f, 29.75528f}}},
        {-0.6f, {{5, 25}, {4.04508f, 27.93893f}, {1.54508f, 29.75528f}}},
        {5, {{5, 25}, {3.53553f, 28.53553f}, {0, 30}}},
        {5.01f, {{5, 25}, {4.04508f, 27.93893f}, {1.54508f, 29.75528f}}},
    };
    for (auto& c : cases) {
        // Thickness 10 and width 60 put the outline within y = 5 and z = 30. A positive kind is a
        // corner radius: 2 gives an arc about (3, 28), 0 a sharp corner. A radius of 5.01 no
        // longer fits half the thickness and falls back to the section that -0.5 and -0.6 give.
        LeafProfile L = GenLeafProf(c.lType, 10, 60);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(L.prof[i + 1].y, c.p[i][0], 1e-4) << c.lType << " point " << i + 1;
            EXPECT_NEAR(L.prof[i + 1].z, c.p[i][1], 1e-4) << c.lType << " point " << i + 1;
        }
        EXPECT_NEAR(L.prof[12].z, -L.prof[1].z, 1e-6);
        EXPECT_NEAR(L.prof[6].y, -L.prof[1].y, 1e-6);
        for (int j = 1; j <= 16; ++j) EXPECT_NEAR(Length(L.norm[j]), 1, 1e-4) << c.lType << " normal " << j;
    }
}

TEST(Meshes, TransTurnsTheSectionAxisOntoY) {
    Mat3 r = Trans(0, 0, float(M_PI / 2));
    float want[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(r[i][j], want[i][j], 1e-6);
    Mat3 id = Trans(0, 0, 0);
    // A rotation matrix has a diagonal sum of 3 only when it turns nothing.
    EXPECT_EQ(id[0][0] + id[1][1] + id[2][2], 3);
}

SingleArray2 Stations(int n, const std::function<void(SingleArray2&, int)>& fill, int rows) {
    SingleArray2 v(rows, n);
    for (int s = 1; s <= n; ++s) fill(v, s);
    return v;
}

TEST(Meshes, LeavesFollowTheirStations) {
    // A straight leaf along model x, 10 thick, 60 wide.
    SingleArray2 v = Stations(
        5, [](SingleArray2& t, int s) { t(1, s) = 100.0f * s, t(2, s) = 1, t(3, s) = 2, t(7, s) = 60, t(8, s) = 10; },
        8);
    // Five stations leave four gaps of 72 vertices, and the two end caps share the other 72.
    MeshList m = ComplexLeafMesh(-0.75f, 1, 5, v);
    EXPECT_EQ(m.size(), 72u + 4 * 72);
    // The centre (1, 2, 3) of a station goes to engine (1, 3, 2): model y and z exchanged.
    Extent e = Measure(m);
    EXPECT_NEAR(e.yMin, 2 - 5, 1e-4);
    EXPECT_NEAR(e.yMax, 2 + 5, 1e-4);
    ExpectWellFormed(m, "complex leaf");
    // Turned a quarter about engine z at every station, the leaf's thickness lies along x.
    SingleArray2 t = Stations(
        3, [](SingleArray2& a, int s) { a(3, s) = 50.0f * s, a(5, s) = float(M_PI / 2), a(7, s) = 60, a(8, s) = 10; },
        8);
    MeshList turned = ComplexLeafMesh(-0.75f, 1, 3, t);
    float xMax = 0;
    for (auto& p : turned) xMax = std::max(xMax, std::fabs(p.p.x));
    EXPECT_NEAR(xMax, 5, 1e-4);
    ExpectWellFormed(turned, "turned leaf");
    // Equal stations give only the two caps; the same leaf run backwards is well formed too.
    EXPECT_EQ(ComplexLeafMesh(-0.75f, 2, 2, v).size(), 72u);
    SingleArray2 back = Stations(
        4, [](SingleArray2& a, int s) { a(1, s) = -100.0f * s, a(7, s) = 40, a(8, s) = 8; }, 8);
    // Running towards negative x reverses the order in which sections are joined, so the winding
    // has to follow the direction of the leaf.
    ExpectWellFormed(ComplexLeafMesh(2, 1, 4, back), "leaf run backwards");
    SingleArray2 shortTable(7, 3);
    EXPECT_THROW(ComplexLeafMesh(-0.75f, 1, 3, shortTable), KvError);

    SingleArray2 planar = Stations(
        4, [](SingleArray2& a, int s) { a(1, s) = 30.0f * s, a(3, s) = 0, a(5, s) = -1, a(6, s) = 40, a(7, s) = 6; }, 7);
    // Seven rows are enough for this table, while the complex leaf above throws on seven.
    MeshList sl = SimpleLeafMesh(-0.75f, 1, 4, planar);
    EXPECT_EQ(sl.size(), 72u + 3 * 72);
    ExpectWellFormed(sl, "simple leaf");
    SingleArray2 box = Stations(
        4, [](SingleArray2& a, int s) { a(1, s) = 30.0f * s, a(3, s) = 0, a(5, s) = 1, a(6, s) = 40, a(7, s) = 6; }, 7);
    MeshList b1 = SimpleLeaf1Mesh(1, 4, box);
    // The box section needs only 4 sides: 4 * 6 = 24 vertices per gap, and two caps of 6.
    EXPECT_EQ(b1.size(), 12u + 3 * 24);
    ExpectWellFormed(b1, "box leaf");
}

TEST(Meshes, GeneratedAndPrimitiveMeshesAreWellFormed) {
    ExpectWellFormed(TireMesh(600, 400, 200, 32), "tire");
    ExpectWellFormed(Coil2Mesh(20, 2, 1, 5, 4, 20, 1, 5, 16), "coil");
    ExpectWellFormed(Coil2Mesh(20, 2, 0, 1, 4, -20, 0, 1, 16), "coil rising downwards");
    ExpectWellFormed(SphereMesh(3, 32, 32), "sphere");
    ExpectWellFormed(CylinderMesh(3, 10, 32, true), "cylinder");
    ExpectWellFormed(BoxMesh(1, 2, 3), "box");
    ExpectWellFormed(TeapotMesh(), "teapot");
    SingleArray2 rev(2, 13);
    // The profile is read from its last point to its first. The direction of travel decides the
    // side a normal points to, so the winding must turn with it.
    for (int k = 1; k <= 13; ++k) {
        rev(1, k) = kTireProfile[13 - k][0];
        rev(2, k) = kTireProfile[13 - k][1] + 1;
    }
    ExpectWellFormed(RevolveMesh(13, rev, 16), "tire profile reversed");
}

}  // namespace
