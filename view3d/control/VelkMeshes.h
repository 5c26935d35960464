#pragma once
// The meshes the drawing control builds itself, as triangle lists in the mesh's own axes (the
// axis of revolution or of the spring along y), and the engine's primitive shapes. Pure
// functions: the control hands their vertices to an engine mesh.
#include <array>
#include <vector>

#include "view3d/control/MemoryEngine.h"
#include "view3d/control/VelkMath.h"

// A two-dimensional Single array as the control's callers pass it: value k of station n is
// (k, n), both 1-based; an index outside the bounds raises "Subscript out of range".
class SingleArray2 {
public:
    SingleArray2() = default;
    SingleArray2(int rows, int cols) : rows_(rows), cols_(cols), v_(size_t(rows) * size_t(cols), 0.0f) {}
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    float& operator()(int k, int n);
    float operator()(int k, int n) const;

private:
    int rows_ = 0, cols_ = 0;
    std::vector<float> v_;
};

using MeshList = std::vector<MeshVertex>;

// The fixed tire cross-section: (axial, radial) fractions.
extern const std::array<std::array<float, 2>, 13> kTireProfile;

// A closed profile (Points(1, k) axial, Points(2, k) radial) turned about y.
MeshList RevolveMesh(int nPoints, const SingleArray2& points, int slice);
MeshList TireMesh(float odiam, float idiam, float width, int slice);
MeshList TaperedCylinderMesh(float radius1, float radius2, float height, int slice);

// Coil springs centred on the origin along y.
MeshList Coil2Mesh(float crad, float wrad, float lCoils, float lHeight, float bCoils, float bHeight, float uCoils,
                   float uHeight, int slice);
MeshList ComplexCoilMesh(int nVals, const SingleArray2& vals, const SingleArray2& xy, int slice);

// Leaf springs: profiles of 12 points and 16 normals, 1-based as the callers number them.
struct LeafProfile {
    std::array<Vec3, 13> prof{};  // points 1..12
    std::array<Vec3, 17> norm{};  // normals 1..16
};
using Mat3 = std::array<std::array<float, 3>, 3>;  // r[row][col] from 0

LeafProfile GenLeafProf(float lType, float ht, float wt);
Mat3 Trans(float a1, float a2, float a3);
// Turns points 1..n by rot and shifts them.
void RotProfc(Vec3* prof, int n, const Mat3& rot, float xc, float yc, float zc);
// Turns points 1..n in the x-y plane (cosine xx, sine xy) and shifts them.
void RotProf(Vec3* prof, int n, float xx, float xy, float xc, float yc);
// The two triangles between edge i1-i2 of two consecutive profiles.
void VelkVert(MeshList& out, const LeafProfile& p1, const LeafProfile& p2, int i1, int i2, int j1, int j2);

MeshList ComplexLeafMesh(float lType, int nStart, int nStop, const SingleArray2& vals);
MeshList SimpleLeafMesh(float lType, int nStart, int nStop, const SingleArray2& vals);
MeshList SimpleLeaf1Mesh(int nStart, int nStop, const SingleArray2& vals);

// Engine primitives, centred on the origin, outward faces wound like the generated meshes.
MeshList SphereMesh(float radius, int slices, int stacks);
MeshList CylinderMesh(float radius, float height, int slices, bool capped);
MeshList BoxMesh(float width, float height, float depth);
MeshList TeapotMesh();

// Swaps the second and third vertex of every triangle whose winding disagrees with its first
// vertex's normal (triangles without area stay as they are).
void WindByNormals(MeshList& m);
