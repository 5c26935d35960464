// Caster, scrub radius and mechanical trail of a front suspension from the key points, checked
// against a construction of the contact patch and the kingpin's ground point in the test.
#include <cmath>

#include "tests/sdf/SdfFixture.h"

namespace {

using namespace sdftest;

class KingpinTest : public SdfTest {
protected:
    void Place(const Wheel& left, const Wheel& right) {
        const Wheel* w[2] = {&left, &right};
        for (int side = 0; side < 2; ++side) {
            const int base = side * 2;
            SetKey(base + 1, w[side]->spindle[0], w[side]->spindle[1], w[side]->spindle[2]);
            SetKey(base + 2, w[side]->centre[0], w[side]->centre[1], w[side]->centre[2]);
            SetKey(5 + base, w[side]->upper[0], w[side]->upper[1], w[side]->upper[2]);
            SetKey(6 + base, w[side]->lower[0], w[side]->lower[1], w[side]->lower[2]);
        }
    }
    static Wheel Mirror(const Wheel& w) {
        auto m = [](const Vec& v) { return Vec{-v[0], v[1], v[2]}; };
        return {m(w.spindle), m(w.centre), m(w.upper), m(w.lower)};
    }
    // A wheel with a purely lateral spin axis and a vertical kingpin `trail` ahead along fore-aft.
    static Wheel PlainWheel(double side, double trail) {
        return {{side * 850, 0, 300}, {side * 750, 0, 300}, {side * 700, trail, 450}, {side * 700, trail, 150}};
    }
};

TEST_F(KingpinTest, MatchesTheConstructionOnATiltedWheel) {
    TireLoadedRadius = 310;
    // Camber, toe and a kingpin leaning inboard and rearward.
    const Wheel left{{850, 4, 296}, {750, 0, 300}, {690, 18, 520}, {735, -6, 140}};
    Place(left, Mirror(left));
    Module2::KingpinGroundGeometry();
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    const Expected e = Construct(left, 310);
    EXPECT_NEAR(S(1, 9), e.scrub, 1e-9);
    EXPECT_NEAR(S(1, 59), e.trail, 1e-9);
    EXPECT_NEAR(S(1, 5), e.caster, 1e-9);
    // The mirror image: the same values, the right trail measured along the same fore-aft sense.
    EXPECT_NEAR(S(2, 9), S(1, 9), 1e-9);
    EXPECT_NEAR(S(2, 59), S(1, 59), 1e-9);
    EXPECT_NEAR(S(2, 5), S(1, 5), 1e-9);
    EXPECT_NEAR(A(59), std::fabs(e.trail), 1e-9);
    EXPECT_GT(S(1, 5), 0);  // upper point further along fore-aft: positive caster
}

TEST_F(KingpinTest, VerticalKingpinThroughThePatchHasNoOffsets) {
    TireLoadedRadius = 300;
    const Wheel left{{850, 0, 300}, {750, 0, 300}, {750, 0, 450}, {750, 0, 150}};
    Place(left, Mirror(left));
    Module2::KingpinGroundGeometry();
    for (int side = 1; side <= 2; ++side) {
        EXPECT_NEAR(S(side, 9), 0, 1e-12);
        EXPECT_NEAR(S(side, 59), 0, 1e-12);
        EXPECT_NEAR(S(side, 5), 0, 1e-12);
    }
}

TEST_F(KingpinTest, UpperPointMovedForeAftChangesCasterAndTrailOnly) {
    TireLoadedRadius = 300;
    Wheel left = PlainWheel(1, 0);
    left.upper = {700, 0, 450};
    Place(left, Mirror(left));
    Module2::KingpinGroundGeometry();
    const double scrub = S(1, 9), trail = S(1, 59), caster = S(1, 5);
    left.upper[1] = 30;
    Place(left, Mirror(left));
    Module2::KingpinGroundGeometry();
    EXPECT_NEAR(S(1, 9), scrub, 1e-12);
    EXPECT_NE(S(1, 59), trail);
    EXPECT_NE(S(1, 5), caster);
    EXPECT_NEAR(S(1, 5), std::atan(30.0 / 300) * 57.29578, 1e-9);
}

TEST_F(KingpinTest, TrailAverageIsItsSizeWithTheSideInTheComment) {
    TireLoadedRadius = 300;
    struct Case {
        double left, right, average;
        const char* comment;
    };
    const Case cases[] = {{10, 20, 15, "Rear"}, {-10, -20, 15, "Front"}, {10, -10, 0, "Front"}};
    for (const Case& c : cases) {
        Place(PlainWheel(1, c.left), PlainWheel(-1, c.right));
        Module2::KingpinGroundGeometry();
        EXPECT_NEAR(S(1, 59), c.left, 1e-9);
        EXPECT_NEAR(S(2, 59), c.right, 1e-9);
        EXPECT_NEAR(A(59), c.average, 1e-9);
        EXPECT_EQ(Comment(59), c.comment) << c.left << ", " << c.right;
    }
}

TEST_F(KingpinTest, LevelKingpinIsReportedAndTheCasterKeptAsItWas) {
    TireLoadedRadius = 300;
    Wheel left = PlainWheel(1, 0);
    left.upper = {650, 0, 150};  // both kingpin points at one height
    Place(left, Mirror(left));
    SdfWorkSides[1][5] = 3.5;
    Module2::KingpinGroundGeometry();
    EXPECT_EQ(S(1, 5), 3.5);
    EXPECT_TRUE(prompt.Saw("Division by zero\r\nin Kinevra.Module2.GETSDF at line ")) << prompt.All();
    for (int side = 1; side <= 2; ++side) {
        EXPECT_TRUE(std::isfinite(S(side, 9)));
        EXPECT_TRUE(std::isfinite(S(side, 59)));
    }
}

}  // namespace
