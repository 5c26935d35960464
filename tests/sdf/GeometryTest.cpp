// The small geometry helpers of the design-factor evaluation.
#include <cmath>

#include "tests/sdf/SdfFixture.h"

namespace {

using GeometryTest = SdfTest;

TEST_F(GeometryTest, FindGivesTheFirstMatchOrZero) {
    const int list[] = {0, 101, 305, 305, 402};  // 1-based: list[1..4]
    struct Case {
        int value, count, index;
    };
    // The second 305 at index 3 must not win over index 2. The last two rows show that the count
    // bounds the search: 402 sits at index 4, so a count of 3 misses it.
    const Case cases[] = {{305, 4, 2}, {101, 4, 1}, {402, 4, 4}, {7, 4, 0}, {305, 0, 0}, {402, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Module2::Find(c.value, list, c.count), c.index) << c.value << " in " << c.count;
}

TEST_F(GeometryTest, GetZpntTurnsModelAxesIntoVehicleAxes) {
    double lat = 0, fa = 0, vert = 0;
    Module2::GetZpnt(10, 20, 30, lat, fa, vert);  // rows (0, -1, 0), (1, 0, 0), (0, 0, 1)
    EXPECT_EQ(lat, -20);
    EXPECT_EQ(fa, 10);
    EXPECT_EQ(vert, 30);
}

TEST_F(GeometryTest, Atan2UsesTheProgramsPiAndReportsAVerticalVector) {
    constexpr double pi = 3.1415926;
    struct Case {
        double y, x, angle;
    };
    // With x negative, pi is added for y >= 0 and subtracted for y < 0, so (0, -5) gives +pi. The
    // shortened pi is about 5e-8 below the real one, enough for std::atan2 to fail the exact
    // comparison in those rows.
    const Case cases[] = {{1, 1, std::atan(1.0)},       {1, -1, std::atan(-1.0) + pi},
                          {-1, -1, std::atan(1.0) - pi}, {0, -5, pi},
                          {-3, 4, std::atan(-0.75)}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Module2::ATAN2(c.y, c.x), c.angle) << c.y << ", " << c.x;
    EXPECT_NEAR(Module2::ATAN2(1, -1), 2.3561944, 1e-7);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // A zero x gives 0, not a quarter turn, plus one message. This call has to follow the check
    // for no messages.
    EXPECT_EQ(Module2::ATAN2(5, 0), 0.0);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.Saw("Division by zero\r\nin Kinevra.Module2.ATAN2 at line ")) << prompt.All();
}

TEST_F(GeometryTest, PatchIsTheFirstOrderContactPatchOffset) {
    // Starting at -1 proves that PATCH writes the zero offset too.
    double x = -1, y = -1;
    // First point minus second is (0, 100, 10), with squared length 10100; the offset is radius *
    // rise * run / 10100, positive along the run.
    Module2::PATCH(MakeValues3(0, 0, 0), MakeValues3(0, -100, -10), x, y, 300);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_NEAR(y, 300.0 * 10 * 100 / 10100, 1e-12);  // 29.7029...
    EXPECT_NEAR(y, 29.7029703, 1e-7);

    // Lateral tilt: the offset follows the axis' horizontal direction.
    Module2::PATCH(MakeValues3(100, 0, 10), MakeValues3(0, 0, 0), x, y, 300);
    EXPECT_NEAR(x, 300.0 * 10 * 100 / 10100, 1e-12);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

    // Coincident points: two reported divisions, the outputs as they were.
    x = 7;
    y = 8;
    Module2::PATCH(MakeValues3(1, 2, 3), MakeValues3(1, 2, 3), x, y, 300);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
    EXPECT_TRUE(prompt.Saw("in Kinevra.Module2.PATCH at line "));
}

}  // namespace
