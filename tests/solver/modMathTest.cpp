/*
 * Checks modMath::PointDistance, whose arguments are table positions and not point numbers, on
 * three points added after the base SetUp has emptied the table.
 */
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "solver/modMath.h"

namespace {

class PointDistanceTest : public SolverFixture {
protected:
    void SetUp() override {
        SolverFixture::SetUp();
        AddPoint(101, 0, 0, 0);
        AddPoint(102, 3, 4, 12);
        AddPoint(103, 1, 2, 2);
    }
};

TEST_F(PointDistanceTest, PositionsOutsideTheTableCountAsTheOrigin) {
    struct Case {
        int p1, p2;
        double d;
    };
    // Position 4 is past the last row, so {3, 4} measures (1, 2, 2) from the origin: sqrt(1 + 4 +
    // 4) = 3.
    const Case cases[] = {{1, 2, 13}, {2, 1, 13}, {2, 2, 0}, {3, 0, 3}, {0, 3, 3}, {3, 4, 3}, {-1, 2, 13}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(modMath::PointDistance(c.p1, c.p2), c.d) << c.p1 << "," << c.p2;
}

}  // namespace
