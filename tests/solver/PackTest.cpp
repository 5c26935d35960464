// Numbering of the unknowns and the limited Newton update.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/solver/SolverFixture.h"

namespace {

class PackTest : public SolverFixture {
protected:
    // Ground and one free body with points 101 (reference) and 102, and ground point -101.
    void BuildOneBody() {
        AddGround();
        AddBody(1, "ARM");
        AddPoint(-101, 0, 0, 0);
        AddPoint(101, 0, 0, 0);
        AddPoint(102, 0, 0, 10);
    }
    static void ExpectRow(int n, int c1, int c2, int c3) {
        EXPECT_EQ(UnknownMap[n][1], c1) << n;
        EXPECT_EQ(UnknownMap[n][2], c2) << n;
        EXPECT_EQ(UnknownMap[n][3], c3) << n;
    }
};

TEST_F(PackTest, LaysOutBodyAssemblyAndLoadUnknowns) {
    BuildOneBody();
    AddComponent(1, 11, {0, 0, 100, 0, 0, 0}, "WHEEL CONSTRAINT");
    AddComponent(2, kCompBushing, {1, 1, 1, 1, 1, 1}, "BUSH");
    AddAssembly(2, -101, 101, "BUSH");
    AddAssembly(1, -101, 102, "WHEEL CONSTRAINT");
    ASSERT_TRUE(Prepare()) << prompt.All();
    BindLoads({{0, 102, 1, 5.0}, {1, 102, 3, 2.0}});
    Module2::PACK();
    ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
    EXPECT_EQ(UnknownCount, 8);
    EXPECT_EQ(AssemblyUnknownBase, 6);
    EXPECT_EQ(LoadUnknownBase, 7);
    for (int d = 1; d <= 6; ++d) ExpectRow(d, 3, d, 0);
    ExpectRow(7, 2, 3, -1);  // the joint's constrained axis; the bushing adds nothing
    ExpectRow(8, 3, 3, 2);   // point index of 102, axis 3, the displacement's entry
    EXPECT_EQ(AssemblyFirstUnknown[1], 0);
    EXPECT_EQ(AssemblyFirstUnknown[2], 7);
    EXPECT_EQ(Jacobian.Rows(), 8);
    EXPECT_EQ(Jacobian.Columns(), 8);
}

TEST_F(PackTest, AssemblyUnknownsByComponentType) {
    struct Case {
        int type;
        std::initializer_list<double> params;
        std::vector<int> axes;
    };
    const Case cases[] = {
        {13, {100, 100, 100, 0, 0, 0}, {1, 2, 3}},
        {13, {0, 0, 0, 100, 100, 100}, {4, 5, 6}},
        {16, {100, 100, 100, 100, 100, 100}, {1, 2, 3, 4, 5, 6}},
        {kCompFixedLink, {10, 0, 0, 0, 0, 0}, {1}},
        {kCompSpringDamper, {10, 1, 0, 0, 0, 0}, {}},
        {kCompRack, {0, 1, 1, 1, 1, 1}, {}},
        {kCompBumpStop, {1, 1, 1, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Clear();
        BuildOneBody();
        AddComponent(1, c.type, c.params, "ELEMENT");
        AddAssembly(1, -101, 102, "ELEMENT");
        ASSERT_TRUE(Prepare()) << prompt.All();
        SizeCaseLoads(0);
        Module2::PACK();
        ASSERT_EQ(SolveAbortCode, 0) << prompt.All();
        ASSERT_EQ(UnknownCount, 6 + static_cast<int>(c.axes.size()));
        for (size_t j = 0; j < c.axes.size(); ++j) ExpectRow(7 + static_cast<int>(j), 1, c.axes[j], -1);
    }
}

TEST_F(PackTest, LeafBeamCarriesItsEndPoints) {
    BuildOneBody();
    AddComponent(8, kCompLeafBeam, {2e5, 8e4, 8e4, 8e4, 0, 0}, "LEAF SPRING FRONT");
    AddAssembly(8, -101, 102, "LEAF");
    SizeRunArrays();  // no full preparation: the leaf table is not needed to number unknowns
    SizeBodyWorkArrays(Bodies.Count());
    AssemblyPointIndexes[1][1] = 1;
    AssemblyPointIndexes[1][2] = 1;
    AssemblyPointIndexes[1][3] = 3;
    SizeCaseLoads(0);
    Module2::PACK();
    ASSERT_EQ(UnknownCount, 12);
    ExpectRow(7, 1, 1, 1);
    ExpectRow(8, 1, 2, 3);
    for (int n = 9; n <= 12; ++n) ExpectRow(n, 1, n - 6, -1);
}

TEST_F(PackTest, JointWhoseAxesDoNotMatchItsTypeIsRefused) {
    // Type 12 needs two constrained axes; this one has three.
    BuildOneBody();
    AddComponent(1, 12, {100, 100, 100, 0, 0, 0}, "BALL");
    AddAssembly(1, -101, 102, "UPPER BALL");
    ASSERT_TRUE(Prepare()) << prompt.All();
    SizeCaseLoads(0);
    Module2::PACK();
    EXPECT_EQ(SolveAbortCode, 1);
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_NE(prompt.Last().find("UPPER BALL"), std::string::npos);
    EXPECT_NE(prompt.Last().find("in Kinevra.Module2.PACK"), std::string::npos);
}

class UnpackTest : public SolverFixture {
protected:
    // One free body (unknowns 1..6), one joint unknown of axis 2 on assembly 1 (7), one load
    // unknown on CaseLoads entry 1 (8).
    void SetUp() override {
        SolverFixture::SetUp();
        AddGround();
        AddBody(1, "ARM");
        SizeBodyWorkArrays(3);
        SizeSolverRunArrays(3, 1);
        SizeCaseLoads(1);
        Layout(8, 7);
        UnknownMap[7][1] = 1;
        UnknownMap[7][2] = 2;
        UnknownMap[7][3] = -1;
        UnknownMap[8][3] = 1;
    }
    // The six unknowns of body 3 first, then unknowns up to loadBase and to count.
    static void Layout(int count, int loadBase) {
        UnknownCount = static_cast<int16_t>(count);
        AssemblyUnknownBase = 6;
        LoadUnknownBase = static_cast<int16_t>(loadBase);
        UnknownMap.Size(count);
        NewtonStep.Size(count);
        for (int d = 1; d <= 6; ++d) {
            UnknownMap[d][1] = 3;
            UnknownMap[d][2] = static_cast<int16_t>(d);
        }
    }
};

TEST_F(UnpackTest, ShrinksTheWholeStepByItsLargestBodyIncrement) {
    struct Case {
        double translation, rotation, reaction, scale;
    };
    const Case cases[] = {
        {10.0, 0.05, 10.0, 1.0},      // within the limits: the full step
        {50.0, 0.04, 10.0, 0.5},      // translation twice its limit of 25
        {50.0, 0.3, 10.0, 1.0 / 3},   // the rotation three times its limit of 0.1 decides
        {1.0, 0.01, 1e6, 1.0},        // a large reaction alone does not limit the step
        {-75.0, 0.0, 10.0, 1.0 / 3},  // the sign does not matter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        BodyPositions[3].Fill(0);
        AssemblyForcesLocal[1].Fill(0);
        AssemblyForcesLocal[1][2] = 5;
        CaseLoads.Forces[1] = 1;
        NewtonStep.Fill(0);
        NewtonStep[1] = c.translation;
        NewtonStep[6] = c.rotation;
        NewtonStep[7] = c.reaction;
        NewtonStep[8] = 4;
        Module2::Unpack();
        EXPECT_DOUBLE_EQ(BodyPositions[3][1], c.scale * c.translation);
        EXPECT_DOUBLE_EQ(BodyPositions[3][6], c.scale * c.rotation);
        EXPECT_DOUBLE_EQ(AssemblyForcesLocal[1][2], 5 + c.scale * c.reaction);
        EXPECT_DOUBLE_EQ(AssemblyForcesLocal[1][8], -(5 + c.scale * c.reaction));  // end 2 opposite
        EXPECT_DOUBLE_EQ(CaseLoads.Forces[1], 1 + c.scale * 4);
        // The increment furthest beyond its limit lands exactly on it.
        const double worst = std::max(std::fabs(BodyPositions[3][1]) / 25, std::fabs(BodyPositions[3][6]) / 0.1);
        if (c.scale < 1) {
            EXPECT_NEAR(worst, 1.0, 1e-15);
        }
    }
}

TEST_F(UnpackTest, LeafBeamStepGoesToItsEndTwoLoads) {
    Layout(12, 12);
    for (int j = 0; j < 6; ++j) {
        UnknownMap[7 + j][1] = 1;
        UnknownMap[7 + j][2] = static_cast<int16_t>(j + 1);
        UnknownMap[7 + j][3] = -1;
        NewtonStep[7 + j] = j + 1;
    }
    UnknownMap[7][3] = 2;  // end-point indexes mark the leaf beam
    UnknownMap[8][3] = 5;
    AssemblyForcesLocal[1].Fill(0);
    Module2::Unpack();
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(AssemblyForcesLocal[1][j], 0);
        EXPECT_EQ(AssemblyForcesLocal[1][j + 6], j);
    }
}

}  // namespace
