// The example front double wishbone over its ride run, against an independent computation: the
// arms turn about their pivot axes, and the knuckle is placed by sphere intersections of its
// rigid links (ball joints, tie rod) at the prescribed wheel-centre height.
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "tests/run/RunFixture.h"
#include "tests/support/ExampleModelFile.h"

namespace {

using V = std::array<double, 3>;

V Sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V Add(const V& a, const V& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V Scale(const V& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Cross(const V& a, const V& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Length(const V& a) { return std::sqrt(Dot(a, a)); }
V Unit(const V& a) { return Scale(a, 1.0 / Length(a)); }

// p turned by angle about the axis through a along unit direction u (Rodrigues).
V Turn(const V& p, const V& a, const V& u, double angle) {
    const V r = Sub(p, a);
    const double c = std::cos(angle), s = std::sin(angle);
    const V t = Add(Add(Scale(r, c), Scale(Cross(u, r), s)), Scale(u, Dot(u, r) * (1 - c)));
    return Add(a, t);
}

// The root of f next to x0 by the secant method, to the last bits.
template <class F>
double Root(F f, double x0) {
    double a = x0, b = x0 + 1e-3, fa = f(a), fb = f(b);
    for (int i = 0; i < 100 && fb != 0 && std::fabs(b - a) > 1e-15; ++i) {
        const double c = b - fb * (b - a) / (fb - fa);
        a = b;
        fa = fb;
        b = c;
        fb = f(b);
    }
    return b;
}

// The point at distances r1, r2, r3 from c1, c2, c3 that lies nearer to near.
V ThreeSpheres(const V& c1, double r1, const V& c2, double r2, const V& c3, double r3, const V& near) {
    const V ex = Unit(Sub(c2, c1));
    const double i = Dot(ex, Sub(c3, c1));
    const V ey = Unit(Sub(Sub(c3, c1), Scale(ex, i)));
    const V ez = Cross(ex, ey);
    const double d = Length(Sub(c2, c1)), j = Dot(ey, Sub(c3, c1));
    const double x = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double y = (r1 * r1 - r3 * r3 + i * i + j * j) / (2 * j) - i / j * x;
    const double z = std::sqrt(std::max(0.0, r1 * r1 - x * x - y * y));
    const V base = Add(c1, Add(Scale(ex, x), Scale(ey, y)));
    const V p1 = Add(base, Scale(ez, z)), p2 = Sub(base, Scale(ez, z));
    return Length(Sub(p1, near)) <= Length(Sub(p2, near)) ? p1 : p2;
}

// Columns e1, e2, e3 of the frame of three points: e1 from l to u, e2 toward t.
std::array<V, 3> Frame(const V& u, const V& l, const V& t) {
    const V e1 = Unit(Sub(u, l));
    const V w = Sub(t, l);
    const V e2 = Unit(Sub(w, Scale(e1, Dot(w, e1))));
    return {e1, e2, Cross(e1, e2)};
}

// One corner of the suspension by its point numbers.
struct Corner {
    int upperFront, upperRear, lowerFront, lowerRear;  // arm pivots
    int upperBall, lowerBall, outerTieRod, innerTieRod, wheelCenter;
    std::vector<int> knuckle;  // further points of the knuckle
    std::vector<int> upperArm, lowerArm;  // the ball joints' points on the arms
};

class DoubleWishboneTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        folder.ProvideResources({"Material.Mat", "Model_Template.kvx"});
    }

    static V At(int number) {
        const PointRecord& p = Points[PointIndex(number)];
        return {p.X, p.Y, p.Z};
    }
    static V Solved(int c, int number) {
        const int i = PointIndex(number);
        return {CasePointPositions(c, i, 1), CasePointPositions(c, i, 2), CasePointPositions(c, i, 3)};
    }
    static void ExpectNear(const V& solved, const V& expected, int number) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(solved[k], expected[k], 1e-4) << "point " << number << " coordinate " << k + 1;
    }

    // Places the corner for a wheel-centre height z and compares every listed point of case c.
    static void CheckCorner(const Corner& k, int c, double z) {
        const V uf = At(k.upperFront), ur = At(k.upperRear), lf = At(k.lowerFront), lr = At(k.lowerRear);
        const V u0 = At(k.upperBall), l0 = At(k.lowerBall), t0 = At(k.outerTieRod), itr = At(k.innerTieRod);
        const V w0 = At(k.wheelCenter);
        const V ua = Unit(Sub(ur, uf)), la = Unit(Sub(lr, lf));
        const double ul = Length(Sub(u0, l0)), lt = Length(Sub(t0, l0)), ut = Length(Sub(t0, u0));
        const double tie = Length(Sub(t0, itr));
        const auto old = Frame(u0, l0, t0);

        struct Placed {
            V u, l, t;
            std::array<V, 3> frame;
        };
        auto place = [&](double lowerAngle) {
            Placed p;
            p.l = Turn(l0, lf, la, lowerAngle);
            const double upperAngle =
                Root([&](double a) { return Length(Sub(Turn(u0, uf, ua, a), p.l)) - ul; }, 0.0);
            p.u = Turn(u0, uf, ua, upperAngle);
            p.t = ThreeSpheres(p.l, lt, p.u, ut, itr, tie, t0);
            p.frame = Frame(p.u, p.l, p.t);
            return p;
        };
        // A knuckle point: its design offset from the lower ball joint, carried by the knuckle.
        auto carry = [&](const Placed& p, int number) {
            const V d = Sub(At(number), l0);
            V r = p.l;
            for (int j = 0; j < 3; ++j) r = Add(r, Scale(p.frame[static_cast<size_t>(j)], Dot(old[static_cast<size_t>(j)], d)));
            return r;
        };
        const double angle = Root([&](double a) { return carry(place(a), k.wheelCenter)[2] - z; }, 0.0);
        const Placed p = place(angle);

        ExpectNear(Solved(c, k.wheelCenter), carry(p, k.wheelCenter), k.wheelCenter);
        EXPECT_NEAR(Solved(c, k.wheelCenter)[2], z, 1e-5);
        ExpectNear(Solved(c, k.upperBall), p.u, k.upperBall);
        ExpectNear(Solved(c, k.lowerBall), p.l, k.lowerBall);
        ExpectNear(Solved(c, k.outerTieRod), p.t, k.outerTieRod);
        for (int n : k.knuckle) ExpectNear(Solved(c, n), carry(p, n), n);
        for (int n : k.upperArm) ExpectNear(Solved(c, n), p.u, n);
        for (int n : k.lowerArm) ExpectNear(Solved(c, n), p.l, n);
        // Off the design height the knuckle also moves sideways and fore-aft: the check is not
        // only of the prescribed coordinate.
        if (std::fabs(z - w0[2]) > 1.0) {
            EXPECT_GT(std::hypot(p.t[0] - t0[0], p.t[1] - t0[1]), 0.05);
        }
    }
};

TEST_F(DoubleWishboneTest, RideRunPlacesTheKnucklesByTheirRigidLinks) {
    const std::string file = ExampleModelPath("Front Double Wishbone.kvm");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    CurrentModel.SetModelFile(file);
    modFileIO::OpenModelFile();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    ASSERT_EQ(ProjectHeader.PositionText.rfind("Front", 0), 0u);

    // Rigid links: the arms' bushings and the rack made stiff enough that their deflection
    // under the run's loads stays far below the tolerance. The arms keep their torsional rates
    // (P4, about the pivot axis) and the dampers theirs; the springs lose their rate, whose
    // preload would only bend the stiffened bushings. None of them changes where the links put
    // the knuckle, since the run prescribes the wheel-centre height.
    // (The deviation from the rigid links falls as the stiffness rises: 0.013 as shipped, about
    // 1e-6 at ten thousand times the rates.)
    const double stiffer = 1e4;
    for (ComponentRecord& comp : Components) {
        if (comp.ComponentType == kCompBushing) {
            for (int j : {1, 2, 3, 5, 6}) comp.Param(j) *= stiffer;
        } else if (comp.ComponentType == kCompRack) {
            for (int j = 2; j <= 5; ++j) comp.Param(j) *= stiffer;
        } else if (comp.ComponentType == kCompSpringDamper) {
            comp.Param(2) = 0;
        }
    }
    // The run the file carries: both wheel centres held at Z, one case per height.
    ASSERT_GE(LoadCases.Count(), 5);
    std::vector<double> heights;
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        double z = 0;
        int n = 0;
        for (const LoadStatementRecord& s : LoadStatements) {
            if (s.CaseNumber != c) continue;
            ASSERT_EQ(s.Kind, kLoadDisplacement);
            ASSERT_EQ(s.Axis, 3);
            z = s.Value;
            ++n;
        }
        ASSERT_EQ(n, 2) << c;
        heights.push_back(z);
    }

    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    const Corner left{102, 103, 202, 203, 302, 303, 304, 8101, 301, {305, 306}, {101}, {201}};
    const Corner right{4102, 4103, 4202, 4203, 4302, 4303, 4304, 8141, 4301, {4305, 4306}, {4101}, {4201}};
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        SCOPED_TRACE(LoadCases[c]);
        CheckCorner(left, c, heights[static_cast<size_t>(c - 1)]);
        CheckCorner(right, c, heights[static_cast<size_t>(c - 1)]);
    }
}

}  // namespace
