/*
 * Builds the control's shapes as plain triangle lists, in which each three vertices in a row form
 * one triangle and every vertex carries its own normal. The swept shapes walk along a path or
 * around an axis, keep the previous ring or section and join it to the next. Leaves, sphere,
 * cylinder, box and teapot finish with WindByNormals, so their normals decide the vertex order;
 * revolved, tapered and coil meshes rely on the order in which they push. Nothing is remembered
 * between calls. Zero counts or lengths that would be divided by are thrown as errors in several
 * builders.
 */
#include "view3d/control/VelkMeshes.h"

#include <cfenv>
#include <cmath>
#include <numbers>

#include "util/KvError.h"

using namespace VelkMath;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

float CosD(float d) { return static_cast<float>(std::cos(double(d) * kDeg)); }
float SinD(float d) { return static_cast<float>(std::sin(double(d) * kDeg)); }

// Floating-point division by zero would quietly give infinities or NaN, so the builders test the
// divisor and throw this instead.
KvError DivisionByZero() { return KvError("Division by zero", 11); }

// The angle step of a full turn in Slice steps: divided in double precision, held as a Single.
float Step(int slice) {
    // Only zero is refused here. A negative count passes, and the loops of RevolveMesh and
    // TaperedCylinderMesh then add nothing.
    if (slice == 0) throw DivisionByZero();
    return static_cast<float>(360.0 / slice);
}

// An angle brought into (-180, 180] by one subtraction.
float Wrap(float t) { return t > 180.0f ? t - 360.0f : t; }

void Push(MeshList& m, const Vec3& p, const Vec3& n) { m.push_back({p, n}); }

// The two triangles (a1, b1, b2) and (a1, b2, a2) between edge a1-a2 of one section and b1-b2 of
// the next.
void Quad(MeshList& m, const MeshVertex& a1, const MeshVertex& b1, const MeshVertex& b2, const MeshVertex& a2) {
    m.insert(m.end(), {a1, b1, b2, a1, b2, a2});
}

}  // namespace

float& SingleArray2::operator()(int k, int n) {
    if (k < 1 || k > rows_ || n < 1 || n > cols_) throw SubscriptOutOfRange();
    // Indices count from 1 and a column lies together in memory. With two rows, element (2, 3) is
    // at (3 - 1) * 2 + (2 - 1) = 5.
    return v_[size_t(n - 1) * size_t(rows_) + size_t(k - 1)];
}
float SingleArray2::operator()(int k, int n) const {
    if (k < 1 || k > rows_ || n < 1 || n > cols_) throw SubscriptOutOfRange();
    return v_[size_t(n - 1) * size_t(rows_) + size_t(k - 1)];
}

// Pairs of an axial and a radial factor, running from one inner edge over the crown at (0, 1) to
// the other and mirrored about axial 0. The inner wall is not listed, because RevolveMesh joins
// the last point back to the first.
const std::array<std::array<float, 2>, 13> kTireProfile = {{{-0.78f, 0.0f},
                                                             {-0.725f, 0.1f},
                                                             {-0.884f, 0.2f},
                                                             {-0.9f, 0.555f},
                                                             {-0.757f, 0.9f},
                                                             {-0.422f, 0.98f},
                                                             {0.0f, 1.0f},
                                                             {0.422f, 0.98f},
                                                             {0.757f, 0.9f},
                                                             {0.9f, 0.555f},
                                                             {0.884f, 0.2f},
                                                             {0.725f, 0.1f},
                                                             {0.78f, 0.0f}}};

// Turns a closed profile about the y axis. Row 1 of points is the axial position, which becomes
// minus y, and row 2 is the radius. Normals are constant across a profile segment and change
// around the axis, so profile corners look sharp and the round looks smooth.
MeshList RevolveMesh(int nPoints, const SingleArray2& points, int slice) {
    if (nPoints < 0) throw SubscriptOutOfRange();
    // Sized for indices from 1. The points have one more slot, which repeats point 1 so that the
    // last segment closes the profile.
    std::vector<float> a(nPoints + 2), r(nPoints + 2), na(nPoints + 1), nr(nPoints + 1);
    for (int k = 1; k <= nPoints; ++k) {
        a[k] = points(1, k);
        r[k] = points(2, k);
    }
    if (nPoints > 0) {
        a[nPoints + 1] = a[1];
        r[nPoints + 1] = r[1];
    }
    for (int k = 1; k <= nPoints; ++k) {
        float da = a[k + 1] - a[k], dr = r[k + 1] - r[k];
        float L = static_cast<float>(std::sqrt(double(dr) * dr + double(da) * da));
        // Two equal neighbouring points have no direction and hence no normal. The closing segment
        // counts too, so a profile of one point also ends here.
        if (L == 0) throw DivisionByZero();
        // The normal is the segment turned by a quarter, so its side depends on the order of the
        // points. A segment with da = 2 and dr = 0 gets nr = 1 and na = 0, straight outward;
        // listed backwards it would point inward.
        na[k] = -dr / L;
        nr[k] = da / L;
    }
    float s = Step(slice);
    MeshList m;
    // The step is worked out first, so a slice of 0 throws even for an empty profile.
    if (nPoints == 0) return m;
    m.reserve(size_t(std::max(slice, 0)) * size_t(nPoints) * 6);
    float pc = 1, pd = 0;  // ring 0 at angle 0, exactly
    for (int j = 1; j <= slice; ++j) {
        float t = Wrap(static_cast<float>(j) * s);
        float c = CosD(t), d = SinD(t);
        // Negates the axial value, just as the normals below negate na; the two signs must stay
        // together.
        auto P = [&](float cc, float dd, int k) { return Vec3{r[k] * cc, -a[k], r[k] * dd}; };
        for (int k = 1; k <= nPoints; ++k) {
            Vec3 np{nr[k] * pc, -na[k], nr[k] * pd}, nc{nr[k] * c, -na[k], nr[k] * d};
            Push(m, P(pc, pd, k + 1), np);
            Push(m, P(pc, pd, k), np);
            Push(m, P(c, d, k), nc);
            Push(m, P(pc, pd, k + 1), np);
            Push(m, P(c, d, k), nc);
            Push(m, P(c, d, k + 1), nc);
        }
        // The angle just computed becomes the near side of the next strip, so neighbouring strips
        // share exactly the same edge.
        pc = c;
        pd = d;
    }
    return m;
}

MeshList TireMesh(float odiam, float idiam, float width, int slice) {
    SingleArray2 p(2, 13);
    for (int k = 1; k <= 13; ++k) {
        // The axial factors are scaled by three quarters of the width.
        p(1, k) = kTireProfile[k - 1][0] * (width * 0.75f);
        // A radial factor of 0 gives half of idiam, so the first and last profile points lie on
        // the inner radius.
        p(2, k) = (odiam - idiam) * kTireProfile[k - 1][1] + idiam * 0.5f;
    }
    return RevolveMesh(13, p, slice);
}

MeshList TaperedCylinderMesh(float radius1, float radius2, float height, int slice) {
    // Point 1 (axial -h/2, radius2), point 2 (axial +h/2, radius1), no closing segment.
    float L = static_cast<float>(std::sqrt(double(radius2 - radius1) * (radius2 - radius1) + double(height) * height));
    if (L == 0) throw DivisionByZero();
    // The normal leans towards the narrower end. With radius1 = 3, radius2 = 0 and height = 4, L
    // is 5 and the normal has 0.8 outward and 0.6 upward.
    float nr = height / L, ny = (radius1 - radius2) / L;
    float s = Step(slice);
    MeshList m;
    m.reserve(size_t(std::max(slice, 0)) * 6);
    float pc = 1, pd = 0;
    // radius2 belongs to the upper end and radius1 to the lower one. Both ends stay open.
    float y1 = height / 2, y2 = -height / 2;
    for (int j = 1; j <= slice; ++j) {
        float t = Wrap(static_cast<float>(j) * s);
        float c = CosD(t), d = SinD(t);
        Vec3 p1{radius2 * pc, y1, radius2 * pd}, p2{radius1 * pc, y2, radius1 * pd};
        Vec3 c1{radius2 * c, y1, radius2 * d}, c2{radius1 * c, y2, radius1 * d};
        Vec3 np{nr * pc, ny, nr * pd}, nc{nr * c, ny, nr * d};
        Push(m, p2, np);
        Push(m, p1, np);
        Push(m, c1, nc);
        Push(m, p2, np);
        Push(m, c1, nc);
        Push(m, c2, nc);
        pc = c;
        pd = d;
    }
    return m;
}

namespace {

// Offsets of the wire's surface from its centre line: a points away from the coil's axis and b
// runs along it. Slot 0 is not used.
struct WireRing {
    std::vector<float> a, b;  // 1..slice+1
};

// Needs a slice of at least 1, which both coil builders test before they call it.
WireRing MakeRing(int slice, float R) {
    float step = Step(slice);
    WireRing w;
    w.a.resize(slice + 2);
    w.b.resize(slice + 2);
    for (int i = 1; i <= slice; ++i) {
        float phi = Wrap(static_cast<float>(i) * step);
        w.a[i] = R * CosD(phi);
        // The minus sign sets the direction in which the ring is walked, and Cells depends on that
        // for its vertex order.
        w.b[i] = -R * SinD(phi);
    }
    // The extra point is a copy and not a new calculation, so the tube closes without a gap.
    w.a[slice + 1] = w.a[1];
    w.b[slice + 1] = w.b[1];
    return w;
}

// Joins two rings of slice + 1 points by two triangles per cell, starting at 2 because each cell
// also uses point j - 1.
void Cells(MeshList& m, const std::vector<MeshVertex>& P, const std::vector<MeshVertex>& C, int slice) {
    for (int j = 2; j <= slice + 1; ++j) {
        m.push_back(P[j]);
        m.push_back(P[j - 1]);
        m.push_back(C[j - 1]);
        m.push_back(P[j]);
        m.push_back(C[j - 1]);
        m.push_back(C[j]);
    }
}

}  // namespace

// Winds a round wire about the y axis in a lower, a body and an upper part, each with its own
// number of turns and its own rise per turn. The wire's ends stay open.
MeshList Coil2Mesh(float crad, float wrad, float lCoils, float lHeight, float bCoils, float bHeight, float uCoils,
                   float uHeight, int slice) {
    if (slice < 1) throw DivisionByZero();
    WireRing w = MakeRing(slice, wrad);
    float step = Step(slice);
    float AL = lCoils * 360.0f, AB = (lCoils + bCoils) * 360.0f;
    // HL and HB are the heights at which the lower part and the body end. With 1, 3 and 1 turns
    // rising 1, 2 and 1 each, HL is 1, HB is 7, the whole height is 8 and H2 is 4, which centres
    // the coil on y = 0.
    float HL = lHeight * lCoils, HB = HL + bCoils * bHeight;
    float T = lCoils + bCoils + uCoils;
    float H2 = (lHeight * lCoils + bCoils * bHeight + uCoils * uHeight) * 0.5f;
    // The ring offsets are divided by wrad to get unit normals, so a wire without thickness is
    // refused before the first ring.
    if (wrad == 0) throw DivisionByZero();
    std::vector<MeshVertex> prev(slice + 2), cur(slice + 2);
    for (int j = 1; j <= slice + 1; ++j) prev[j] = {{crad + w.a[j], w.b[j] - H2, 0}, {w.a[j] / wrad, w.b[j] / wrad, 0}};
    MeshList m;
    float steps = T * static_cast<float>(slice);
    long N = 0;
    // A total of zero or fewer turns leaves N at 0 and the mesh empty.
    if (steps > 0) {
        int mode = std::fegetround();
        // lrint follows the current rounding mode, so it is set to nearest for this call and then
        // restored for the caller. Halves go to the even number: 1.25 turns of 10 steps are 12.5
        // and give 12 steps.
        std::fesetround(FE_TONEAREST);
        N = std::lrint(steps);
        std::fesetround(mode);
    }
    m.reserve(size_t(std::max(N, 0L)) * size_t(slice) * 6);
    int section = 0;  // 0 lower, 1 body, 2 upper
    for (long e = 1; e <= N; ++e) {
        float A = static_cast<float>(e) * step;
        // The two tests are separate, so one step can pass over a body shorter than the step. An
        // angle exactly on a border still belongs to the earlier part, where both height formulas
        // agree.
        if (section == 0 && A > AL) section = 1;
        if (section == 1 && A > AB) section = 2;
        // Brings the step number back to 1 to slice, so that each turn uses exactly the same
        // angles and Wrap gets no more than a full turn. With 10 slices, step 25 becomes 5.
        long k = e;
        while (k > slice) k -= slice;
        float th = Wrap(static_cast<float>(k) * step);
        float c = CosD(th), s = SinD(th);
        // Each part adds its own rise to the height where the part before it ended, so the wire
        // has no jump at a border.
        float h = section == 0 ? A * lHeight / 360.0f
                : section == 1 ? (A - AL) * bHeight / 360.0f + HL
                               : (A - AB) * uHeight / 360.0f + HB;
        float yc = h - H2;
        for (int j = 1; j <= slice + 1; ++j) {
            float rho = crad + w.a[j];
            cur[j] = {{rho * c, yc + w.b[j], rho * s}, {c * w.a[j] / wrad, w.b[j] / wrad, s * w.a[j] / wrad}};
        }
        Cells(m, prev, cur, slice);
        // Swapping reuses both buffers; the next pass overwrites each entry of cur that Cells
        // reads.
        std::swap(prev, cur);
    }
    return m;
}

// Sweeps a round wire through listed stations, each with its own angle, height, centre and wire
// radius, and closes both ends with a fan. At least one station is needed: with nVals = 0 the
// reads below end in a subscript error.
MeshList ComplexCoilMesh(int nVals, const SingleArray2& vals, const SingleArray2& xy, int slice) {
    if (slice < 1) throw DivisionByZero();
    // A ring of radius 1 serves twice, scaled by the station's wire radius for the points and
    // unscaled for the normals.
    WireRing w = MakeRing(slice, 1.0f);
    auto ring = [&](int n, float& cn, float& sn) {
        // The angle is given in turns and may exceed one. 1.75 turns are 630 degrees, which come
        // down to 270 and then to -90.
        float th = 360.0f * vals(1, n);
        while (th > 180.0f) th -= 360.0f;
        cn = CosD(th);
        sn = SinD(th);
        float rn = vals(4, n);
        std::vector<MeshVertex> r(slice + 2);
        for (int j = 1; j <= slice + 1; ++j)
            r[j] = {{xy(1, n) + rn * w.a[j] * cn, vals(3, n) + rn * w.b[j], xy(2, n) + rn * w.a[j] * sn},
                    {cn * w.a[j], w.b[j], sn * w.a[j]}};
        return r;
    };
    MeshList m;
    float cn, sn;
    auto prev = ring(1, cn, sn);
    // Caps face along the wire: backwards at the start, forwards at the end.
    Vec3 O{xy(1, 1), vals(3, 1), xy(2, 1)};
    // Uses the sine and cosine that ring left behind for station 1, so it has to be computed
    // before the loop overwrites them. The end cap uses those of the last station in the same way.
    Vec3 capStart{sn, 0, -cn};
    for (int i = 1; i <= slice; ++i) {
        Push(m, O, capStart);
        Push(m, prev[i].p, capStart);
        Push(m, prev[i + 1].p, capStart);
    }
    for (int n = 2; n <= nVals; ++n) {
        auto cur = ring(n, cn, sn);
        Cells(m, prev, cur, slice);
        prev = std::move(cur);
    }
    Vec3 E{xy(1, nVals), vals(3, nVals), xy(2, nVals)};
    Vec3 capEnd{-sn, 0, cn};
    for (int i = 1; i <= slice; ++i) {
        Push(m, E, capEnd);
        Push(m, prev[i].p, capEnd);
        Push(m, prev[i + 1].p, capEnd);
    }
    return m;
}

// Builds a leaf's cross-section in the plane x = 0, with the thickness ht along y and the width wt
// along z. It has 12 points but 16 normals, since points 1, 6, 7 and 12, where the flat faces meet
// the edges, need one normal for each side.
LeafProfile GenLeafProf(float lType, float ht, float wt) {
    LeafProfile L;
    auto P = [&](int i, float y, float z) { L.prof[i] = {0, y, z}; };
    auto N = [&](int i, float y, float z) { L.norm[i] = {0, y, z}; };
    const float s36 = SinD(36), c36 = CosD(36), s72 = SinD(72), c72 = CosD(72), s45 = SinD(45);
    // The limit is narrowed to float, so a float of -0.6 equals it and does not enter this branch.
    if (lType < static_cast<float>(-0.6)) {
        float A = ht * 0.5f, C = static_cast<float>(wt * 0.5f - 0.382 * A);
        P(1, A, C);
        P(2, static_cast<float>(0.63599 * A), static_cast<float>(C + 0.24051 * A));
        P(3, static_cast<float>(0.14543 * A), static_cast<float>(C + 0.36606 * A));
        N(1, 1, 0);
        N(2, 0.66668f, 0.74535f);
        N(3, 0.42399f, 0.90567f);
        N(4, 0.14543f, 0.98937f);
    } else if (lType >= 0 && static_cast<float>(2 * lType) <= ht) {
        float r = lType, E = ht * 0.5f, G = wt * 0.5f - r;
        // With ht = 10, wt = 40 and r = 3 the points are (5, 17), (4.121, 19.121) and (2, 20), so
        // the third one reaches half the width.
        P(1, E, G);
        P(2, E - r + s45 * r, G + s45 * r);
        P(3, E - r, G + r);
        N(1, 1, 0);
        N(2, 1, 0);
        N(3, s45, s45);
        N(4, 0, 1);
    } else {
        float R = ht * 0.5f, E = wt * 0.5f - R;
        P(1, R, E);
        P(2, R * c36, E + R * s36);
        P(3, R * c72, E + R * s72);
        N(1, 1, 0);
        N(2, 1, 0);
        N(3, c36, s36);
        N(4, c72, s72);
    }
    // Mirrors the first three points into the other three quarters, in an order that keeps walking
    // round the outline. Point 1 at (5, 17) gives point 6 at (-5, 17), point 7 at (-5, -17) and
    // point 12 at (5, -17).
    for (int k = 0; k < 3; ++k) {
        const Vec3& p = L.prof[3 - k];  // points 3, 2, 1
        L.prof[4 + k] = {0, -p.y, p.z};
        L.prof[10 + k] = {0, p.y, -p.z};
        const Vec3& q = L.prof[1 + k];  // points 1, 2, 3
        L.prof[7 + k] = {0, -q.y, -q.z};
    }
    // The normals are mirrored like the points but in groups of four, so their numbers run ahead
    // of the point numbers.
    for (int k = 0; k < 4; ++k) {
        const Vec3& n = L.norm[4 - k];  // normals 4, 3, 2, 1
        L.norm[5 + k] = {0, -n.y, n.z};
        L.norm[13 + k] = {0, n.y, -n.z};
        const Vec3& q = L.norm[1 + k];
        L.norm[9 + k] = {0, -q.y, -q.z};
    }
    return L;
}

// Makes a turn from one vector, whose direction is the axis and whose length is the angle in
// radians. The result is for column vectors, the transpose of what RotationAxis gives. (0, 0,
// pi/2) takes (1, 0, 0) to (0, 1, 0).
Mat3 Trans(float a1, float a2, float a3) {
    Mat3 r{};
    double th = std::sqrt(double(a1) * a1 + double(a2) * a2 + double(a3) * a3);
    // No length means no turn, and the axis could not be divided by it.
    if (th == 0) {
        for (int i = 0; i < 3; ++i) r[i][i] = 1;
        return r;
    }
    double x = a1 / th, y = a2 / th, z = a3 / th, c = std::cos(th), s = std::sin(th), t = 1 - c;
    double R[3][3] = {{c * (y * y + z * z) + x * x, t * x * y - s * z, t * x * z + s * y},
                      {t * x * y + s * z, y * y + c * (x * x + z * z), t * y * z - s * x},
                      {t * x * z - s * y, t * y * z + s * x, z * z + c * (x * x + y * y)}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = static_cast<float>(R[i][j]);
    return r;
}

// Turns entries 1 to n and then shifts them; entry 0 is left alone. Normals must be passed with a
// zero shift, or they would stop being directions.
void RotProfc(Vec3* prof, int n, const Mat3& rot, float xc, float yc, float zc) {
    for (int b = 1; b <= n; ++b) {
        Vec3 v = prof[b];
        float in[3] = {v.x, v.y, v.z};
        float out[3];
        for (int i = 0; i < 3; ++i) out[i] = rot[i][0] * in[0] + rot[i][1] * in[1] + rot[i][2] * in[2];
        prof[b] = {out[0] + xc, out[1] + yc, out[2] + zc};
    }
}

// Turns in the xy plane with xx as cosine and xy as sine, then shifts; z is not touched. The pair
// is not normalised, so a pair that is not of unit length also scales the profile.
void RotProf(Vec3* prof, int n, float xx, float xy, float xc, float yc) {
    for (int i = 1; i <= n; ++i) {
        // Both old values are kept, because x is overwritten before y is computed from it.
        float u = prof[i].x, w = prof[i].y;
        prof[i].x = u * xx - w * xy + xc;
        prof[i].y = w * xx + u * xy + yc;
    }
}

// i1 and i2 pick the points and j1 and j2 the normals, as the two are numbered differently. Each
// profile supplies its own normals, so shading blends along the leaf.
void VelkVert(MeshList& out, const LeafProfile& p1, const LeafProfile& p2, int i1, int i2, int j1, int j2) {
    Quad(out, {p1.prof[i1], p1.norm[j1]}, {p2.prof[i1], p2.norm[j1]}, {p2.prof[i2], p2.norm[j2]},
         {p1.prof[i2], p1.norm[j2]});
}

namespace {

// Each row holds two point numbers and the two normal numbers for that edge. Point 6 takes normal
// 7 at the end of the fifth edge and normal 8 at the start of the sixth, which keeps the border of
// the flat face sharp.
constexpr int kLeafSegments[12][4] = {{1, 2, 2, 3},  {2, 3, 3, 4},   {3, 4, 4, 5},    {4, 5, 5, 6},
                                      {5, 6, 6, 7},  {6, 7, 8, 9},   {7, 8, 10, 11},  {8, 9, 11, 12},
                                      {9, 10, 12, 13}, {10, 11, 13, 14}, {11, 12, 14, 15}, {12, 1, 16, 1}};

void LeafSides(MeshList& m, const LeafProfile& a, const LeafProfile& b) {
    for (auto& s : kLeafSegments) VelkVert(m, a, b, s[0], s[1], s[2], s[3]);
}

void Fan(MeshList& m, const Vec3& centre, const LeafProfile& p, const Vec3& n) {
    for (int k = 1; k <= 11; ++k) {
        Push(m, centre, n);
        Push(m, p.prof[k], n);
        Push(m, p.prof[k + 1], n);
    }
    // The edge from point 12 back to point 1 is written out, since k + 1 would run past the last
    // point.
    Push(m, centre, n);
    Push(m, p.prof[12], n);
    Push(m, p.prof[1], n);
}

// Station s of a leaf in space: its profile turned and moved, and its cap normal turned.
LeafProfile SpaceStation(float lType, const SingleArray2& v, int s, Vec3& cap, Vec3& centre) {
    // Row 8 is the thickness and row 7 the width, in the argument order of GenLeafProf.
    LeafProfile p = GenLeafProf(lType, v(8, s), v(7, s));
    // Rows 2 and 3 change places here: row 3 is the height y and row 2 is z. Rows 5 and 6 of the
    // turn below change places in the same way.
    centre = {v(1, s), v(3, s), v(2, s)};
    Mat3 rot = Trans(v(4, s), v(6, s), v(5, s));
    RotProfc(p.prof.data(), 12, rot, centre.x, centre.y, centre.z);
    RotProfc(p.norm.data(), 16, rot, 0, 0, 0);
    // RotProfc starts at index 1, so the single normal is put there behind an empty entry.
    Vec3 c[2] = {{}, cap};
    RotProfc(c, 1, rot, 0, 0, 0);
    cap = c[1];
    return p;
}

}  // namespace

// Joins stations nStart to nStop, each freely turned in space, with a cap at both ends. When the
// two numbers are equal, only the caps are made.
MeshList ComplexLeafMesh(float lType, int nStart, int nStop, const SingleArray2& vals) {
    MeshList m;
    Vec3 cap{-1, 0, 0}, centre;
    LeafProfile earlier = SpaceStation(lType, vals, nStart, cap, centre);
    Fan(m, centre, earlier, cap);
    for (int s = nStart + 1; s <= nStop; ++s) {
        // Inner stations have no cap, but SpaceStation turns one in any case, so it gets a
        // throwaway vector.
        Vec3 unused{-1, 0, 0}, c2;
        LeafProfile later = SpaceStation(lType, vals, s, unused, c2);
        LeafSides(m, earlier, later);
        earlier = later;
    }
    Vec3 capEnd{1, 0, 0};
    // The last station is built again so that its turn is also applied to the end cap's normal.
    LeafProfile last = SpaceStation(lType, vals, nStop, capEnd, centre);
    Fan(m, centre, last, capEnd);
    WindByNormals(m);
    return m;
}

MeshList SimpleLeafMesh(float lType, int nStart, int nStop, const SingleArray2& v) {
    auto station = [&](int s, float xx, float xy, Vec3* cap) {
        // Row 7 is the thickness and row 6 the width, one row lower than in SpaceStation. Rows 1
        // and 2 are the position in the xy plane.
        LeafProfile p = GenLeafProf(lType, v(7, s), v(6, s));
        RotProf(p.prof.data(), 12, xx, xy, v(1, s), v(2, s));
        RotProf(p.norm.data(), 16, xx, xy, 0, 0);
        // Only the end stations pass a cap; the ones in between pass null and skip this turn.
        if (cap) {
            Vec3 c[2] = {{}, *cap};
            RotProf(c, 1, xx, xy, 0, 0);
            *cap = c[1];
        }
        return p;
    };
    MeshList m;
    Vec3 cap{-1, 0, 0};
    // Rows 5 and 3 serve as cosine and sine of the turn, so they should form a unit vector if the
    // section is to keep its size.
    LeafProfile earlier = station(nStart, -v(5, nStart), v(3, nStart), &cap);
    Fan(m, {v(1, nStart), v(2, nStart), 0}, earlier, cap);
    for (int s = nStart + 1; s <= nStop; ++s) {
        LeafProfile later = station(s, -v(5, s), v(3, s), nullptr);
        LeafSides(m, earlier, later);
        earlier = later;
    }
    Vec3 capEnd{1, 0, 0};
    LeafProfile last = station(nStop, v(5, nStop), -v(3, nStop), &capEnd);
    Fan(m, {v(1, nStop), v(2, nStop), 0}, last, capEnd);
    WindByNormals(m);
    return m;
}

// Builds a leaf with a plain four-cornered section. Rows 1 and 2 give the centre, rows 3 and 5 the
// direction of the thickness, row 6 the width along z and row 7 the thickness.
MeshList SimpleLeaf1Mesh(int nStart, int nStop, const SingleArray2& v) {
    struct Section {
        Vec3 K[5], F[5];
        float a = 0, b = 0;
    };
    auto section = [&](int s) {
        Section q;
        float x = v(1, s), y = v(2, s), a = v(3, s), b = v(5, s), w = v(6, s), t = v(7, s);
        q.a = a;
        q.b = b;
        // With the centre at 0, a = 0, b = 1, w = 4 and t = 2, the corners are (0, 1, -2), (0, 1,
        // 2), (0, -1, 2) and (0, -1, -2). Face f runs from corner f to the next, and F[f] must
        // match that numbering.
        q.K[1] = {x + t / 2 * a, y + t / 2 * b, -w / 2};
        q.K[2] = {x + t / 2 * a, y + t / 2 * b, w / 2};
        q.K[3] = {x - t / 2 * a, y - t / 2 * b, w / 2};
        q.K[4] = {x - t / 2 * a, y - t / 2 * b, -w / 2};
        q.F[1] = {a, b, 0};
        q.F[2] = {0, 0, 1};
        q.F[3] = {-a, -b, 0};
        q.F[4] = {0, 0, -1};
        return q;
    };
    auto cap = [](MeshList& m, const Section& q, const Vec3& n) {
        Push(m, q.K[1], n);
        Push(m, q.K[2], n);
        Push(m, q.K[3], n);
        Push(m, q.K[1], n);
        Push(m, q.K[3], n);
        Push(m, q.K[4], n);
    };
    MeshList m;
    Section P = section(nStart);
    // The cap normal is the thickness direction turned by a quarter: for (0, 1) it is (-1, 0) here
    // and (1, 0) at the far end.
    cap(m, P, {-P.b, P.a, 0});
    for (int s = nStart + 1; s <= nStop; ++s) {
        Section C = section(s);
        for (int f = 1; f <= 4; ++f) {
            int g = f == 4 ? 1 : f + 1;
            // All four corners take the earlier section's normal, so each face is shaded flat
            // between two stations.
            Quad(m, {P.K[f], P.F[f]}, {C.K[f], P.F[f]}, {C.K[g], P.F[f]}, {P.K[g], P.F[f]});
        }
        P = C;
    }
    Section E = section(nStop);
    cap(m, E, {E.b, -E.a, 0});
    WindByNormals(m);
    return m;
}

// Swaps two vertices where the triangle's cross product points against the normal of its first
// vertex. For (0, 0, 0), (1, 0, 0), (0, 1, 0) the product is (0, 0, 1), so a normal of (0, 0, -1)
// causes a swap. Triangles without area give 0 and stay as they are.
void WindByNormals(MeshList& m) {
    // Adding 2 to i avoids size() - 2, which would wrap round to a huge number for an empty list.
    for (size_t i = 0; i + 2 < m.size(); i += 3) {
        Vec3 c = Cross(Subtract(m[i + 1].p, m[i].p), Subtract(m[i + 2].p, m[i].p));
        if (Dot(c, m[i].n) < 0) std::swap(m[i + 1], m[i + 2]);
    }
}

MeshList SphereMesh(float radius, int slices, int stacks) {
    MeshList m;
    // Fewer than 3 slices or 2 stacks cannot enclose a volume, so small or negative counts are
    // raised and not refused.
    if (slices < 3) slices = 3;
    if (stacks < 2) stacks = 2;
    auto at = [&](int i, int j) {
        double th = std::numbers::pi * i / stacks;         // from the top
        double ph = 2 * std::numbers::pi * j / slices;     // about y
        Vec3 n{static_cast<float>(std::sin(th) * std::cos(ph)), static_cast<float>(std::cos(th)),
               static_cast<float>(std::sin(th) * std::sin(ph))};
        return MeshVertex{Scale(n, radius), n};
    };
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            MeshVertex a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            // In the top row a and b both lie on the pole, and in the bottom row c and d do, so
            // one triangle of the cell has no area and is left out. With 3 slices and 2 stacks, 6
            // triangles remain.
            if (i > 0) {
                m.push_back(a);
                m.push_back(b);
                m.push_back(c);
            }
            if (i < stacks - 1) {
                m.push_back(b);
                m.push_back(d);
                m.push_back(c);
            }
        }
    WindByNormals(m);
    return m;
}

MeshList CylinderMesh(float radius, float height, int slices, bool capped) {
    MeshList m;
    if (slices < 3) slices = 3;
    float h = height / 2;
    for (int j = 0; j < slices; ++j) {
        double p0 = 2 * std::numbers::pi * j / slices, p1 = 2 * std::numbers::pi * (j + 1) / slices;
        Vec3 n0{float(std::cos(p0)), 0, float(std::sin(p0))}, n1{float(std::cos(p1)), 0, float(std::sin(p1))};
        Vec3 a{radius * n0.x, h, radius * n0.z}, b{radius * n1.x, h, radius * n1.z};
        Vec3 c{radius * n0.x, -h, radius * n0.z}, d{radius * n1.x, -h, radius * n1.z};
        // The side normals are horizontal and differ at each edge, which makes the wall look
        // round.
        m.insert(m.end(), {{a, n0}, {b, n1}, {c, n0}, {b, n1}, {d, n1}, {c, n0}});
        if (capped) {
            // The caps repeat the rim points with vertical normals, so the rim stays a sharp edge.
            m.insert(m.end(), {{{0, h, 0}, {0, 1, 0}}, {a, {0, 1, 0}}, {b, {0, 1, 0}}});
            m.insert(m.end(), {{{0, -h, 0}, {0, -1, 0}}, {c, {0, -1, 0}}, {d, {0, -1, 0}}});
        }
    }
    WindByNormals(m);
    return m;
}

MeshList BoxMesh(float width, float height, float depth) {
    MeshList m;
    float x = width / 2, y = height / 2, z = depth / 2;
    // Each face: normal and its four corners.
    struct Face {
        Vec3 n;
        Vec3 c[4];
    };
    // The corners go round each face, so the diagonal from the first to the third splits it. The
    // sense of the round differs between faces, and WindByNormals evens that out.
    const Face faces[6] = {{{1, 0, 0}, {{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}}},
                           {{-1, 0, 0}, {{-x, -y, -z}, {-x, y, -z}, {-x, y, z}, {-x, -y, z}}},
                           {{0, 1, 0}, {{-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}}},
                           {{0, -1, 0}, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}}},
                           {{0, 0, 1}, {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}}},
                           {{0, 0, -1}, {{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z}}}};
    for (auto& f : faces)
        m.insert(m.end(), {{f.c[0], f.n}, {f.c[1], f.n}, {f.c[2], f.n}, {f.c[0], f.n}, {f.c[2], f.n}, {f.c[3], f.n}});
    WindByNormals(m);
    return m;
}

MeshList TeapotMesh() {
    // A teapot of our own: a revolved body with lid and knob, a bent spout and a ring handle.
    MeshList m;
    // Pairs of height and radius from the base up to the knob. The first and last radius are 0, so
    // the closing segment that RevolveMesh adds lies on the axis and covers no area.
    const float body[][2] = {{-0.75f, 0.0f}, {-0.75f, 0.55f}, {-0.6f, 0.85f}, {-0.3f, 1.0f}, {0.05f, 0.98f},
                             {0.35f, 0.85f}, {0.5f, 0.7f},    {0.55f, 0.6f}, {0.7f, 0.35f}, {0.78f, 0.12f},
                             {0.85f, 0.1f}, {0.95f, 0.0f}};
    const int n = sizeof(body) / sizeof(body[0]);
    SingleArray2 p(2, n);
    for (int k = 1; k <= n; ++k) {
        p(1, k) = -body[k - 1][0];  // the axial coordinate becomes minus y
        p(2, k) = body[k - 1][1];
    }
    // The profile runs up the outside; reversed for outward normals.
    SingleArray2 q(2, n);
    for (int k = 1; k <= n; ++k) {
        // RevolveMesh gives outward normals when the axial value rises. The heights were negated
        // above, so the list has to run from the knob at -0.95 to the base at 0.75.
        q(1, k) = p(1, n + 1 - k);
        q(2, k) = p(2, n + 1 - k);
    }
    MeshList b = RevolveMesh(n, q, 32);
    m.insert(m.end(), b.begin(), b.end());
    // Spout: a tapered tube from the body's side, leaning up.
    MeshList s = TaperedCylinderMesh(0.22f, 0.1f, 0.9f, 16);
    // Turning by -50 degrees about z tips the upper, narrower end towards +x.
    Mat4 turn = Multiply(RotationAxis({0, 0, 1}, static_cast<float>(-50 * kDeg)), Identity());
    for (auto& v : s) {
        // The normal goes in with w = 0 and gets no shift, while the point is turned first and
        // then moved to the body's side.
        Vec4 pp = Transform(v.p, turn), nn = Transform(Vec4{v.n.x, v.n.y, v.n.z, 0}, turn);
        m.push_back({{pp.x + 1.2f, pp.y + 0.05f, pp.z}, {nn.x, nn.y, nn.z}});
    }
    // Handle: a half ring of a torus on the other side.
    const int around = 16, tube = 8;
    const float R = 0.45f, r = 0.08f;
    auto torus = [&](int i, int j) {
        // u runs from 90 to 270 degrees, where the cosine is not positive, so the half ring bulges
        // towards -x. w goes once round the tube, and j = tube meets j = 0 again.
        double u = std::numbers::pi * (0.5 + double(i) / around), w = 2 * std::numbers::pi * j / tube;
        Vec3 c{float(-0.85 + R * std::cos(u)), float(R * std::sin(u) * 1.1 - 0.05), 0};
        Vec3 radial{float(std::cos(u)), float(std::sin(u)), 0};
        Vec3 n = Add(Scale(radial, float(std::cos(w))), Vec3{0, 0, float(std::sin(w))});
        return MeshVertex{Add(c, Scale(n, r)), n};
    };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j) {
            MeshVertex a = torus(i, j), b2 = torus(i + 1, j), c = torus(i, j + 1), d = torus(i + 1, j + 1);
            m.insert(m.end(), {a, b2, c, b2, d, c});
        }
    // One pass over the joined list settles the vertex order of body, spout and handle together.
    WindByNormals(m);
    return m;
}
