/*
 * Checks the straight-line distance between two points given by table position, including
 * positions that do not exist.
 */
#include <gtest/gtest.h>

#include "app/modMath.h"
#include "tests/support/LookupFixture.h"

namespace {

class PointDistanceTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        const double xyz[][3] = {{0, 0, 0}, {3, 4, 12}, {1, 2, 2}};
        for (int i = 0; i < 3; ++i) {
            AddPoint(101 + i, "P" + std::to_string(i + 1));
            // Count() is the position of the row just appended.
            Points[Points.Count()].X = xyz[i][0];
            Points[Points.Count()].Y = xyz[i][1];
            Points[Points.Count()].Z = xyz[i][2];
        }
    }
};

TEST_F(PointDistanceTest, PositionsOutsideTheTableCountAsTheOrigin) {
    struct Case {
        int p1, p2;
        double d;
    };
    // Three points exist, so 0, 4 and -1 act as the origin: from (1, 2, 2) that gives 3.
    const Case cases[] = {{1, 2, 13}, {2, 1, 13}, {2, 2, 0}, {3, 0, 3}, {0, 3, 3}, {3, 4, 3}, {-1, 2, 13}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(modMath::PointDistance(c.p1, c.p2), c.d) << c.p1 << "," << c.p2;
}

}  // namespace
