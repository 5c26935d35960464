// The run's own steps: suspension end, axis maps, key-point check and the spring and damper
// points found by name.
#include <array>

#include "tests/run/RunFixture.h"

namespace {

TEST(RunStepsTest, SuspensionEndFromTheFirstFourLetters) {
    const std::pair<const char*, int> cases[] = {
        {"Front Suspension", 1}, {"Fron", 1}, {"Rear Suspension", 2}, {"Rear", 2},
        {"front Suspension", 3}, {"REAR", 3},  {"", 3},               {"Fro", 3},
    };
    for (const auto& [text, end] : cases) EXPECT_EQ(modRun::SuspensionEndOf(text), end) << text;
}

TEST(RunStepsTest, AxisMapsGiveTheSignedAxisBothWays) {
    struct Case {
        float rows[3][3];
        int vehicleToModel[6];
        int modelToVehicle[6];
    };
    const Case cases[] = {
        {{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {1, -2, 3, 4, -5, 6}, {1, -2, 3, 4, -5, 6}},
        // lateral along model Y, fore-aft along -X, vertical along Z
        {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {2, -1, 3, 5, -4, 6}, {-2, 1, 3, -5, 4, 6}},
    };
    const AxisMatrixType saved = AxisMatrix;
    for (const Case& c : cases) {
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) AxisMatrix.M[r][k] = c.rows[r][k];
        modRun::BuildAxisMaps();
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(VehicleToModelAxis[i], c.vehicleToModel[i - 1]) << i;
            EXPECT_EQ(ModelToVehicleAxis[i], c.modelToVehicle[i - 1]) << i;
        }
    }
    AxisMatrix = saved;
}

TEST(RunStepsTest, ResultArrayChecksEveryIndexAndKeepsEarlierCasesWhenGrowing) {
    ResultArray<double, 3> t;
    EXPECT_THROW(t(1, 1, 1), KvError);  // unsized
    t.Size({2, 4, 3});
    for (int c = 1; c <= 2; ++c)
        for (int p = 1; p <= 4; ++p)
            for (int k = 1; k <= 3; ++k) t(c, p, k) = c * 100 + p * 10 + k;
    EXPECT_EQ(t(2, 4, 3), 243);
    EXPECT_EQ(t(1, 2, 1), 121);
    for (auto bad : {std::array<int, 3>{0, 1, 1}, {3, 1, 1}, {1, 5, 1}, {1, 1, 4}, {1, 0, 1}})
        EXPECT_THROW(t(bad[0], bad[1], bad[2]), KvError) << bad[0] << bad[1] << bad[2];
    t.ResizeFirst(3);
    EXPECT_EQ(t.Upper(1), 3);
    EXPECT_EQ(t(2, 4, 3), 243);
    EXPECT_EQ(t(3, 4, 3), 0);
    t.ResizeFirst(1);
    EXPECT_EQ(t(1, 3, 2), 132);
    EXPECT_THROW(t(2, 1, 1), KvError);
    t.Size({1, 4, 3});  // a fresh size is all zero
    EXPECT_EQ(t(1, 3, 2), 0);
}

class RunKeyPointTest : public RunTest {};

TEST_F(RunKeyPointTest, MissingKeyPointsAreNamedOnlyWhenTheSdfsAreWanted) {
    BuildBushingCorners();
    const int16_t saved = SdfWanted;
    SdfWanted = 1;
    EXPECT_TRUE(modRun::CheckKeyPoints()) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty());

    VehicleKeyPoints[2] = -1;
    VehicleKeyPoints[6] = -1;
    EXPECT_FALSE(modRun::CheckKeyPoints());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(),
              "Key Vehicle Point Not Found.\r\nSPINDLE REFERENCE\r\nUPPER BALL JOINT or UPPER STRUT MOUNT\r\n"
              "Check the Point Names");

    prompt.Clear();
    SdfWanted = 0;
    EXPECT_TRUE(modRun::CheckKeyPoints());
    EXPECT_TRUE(prompt.messages.empty());
    // Either way the run arrays of the points are filled: body numbers for now.
    EXPECT_EQ(PointBodyIndexes[PointIndex(4101)], 41);
    SdfWanted = saved;
}

TEST_F(RunKeyPointTest, SpringAndDamperPointsByTrimmedUpperCaseName) {
    const char* names[] = {"SPRING TOP(GND)", " spring top ", "Spring Bottom", "UPPER STRUT MOUNT(GND)",
                           "DAMPER TOP(SYM)", "DAMPER BOTTOM",  "Reference Point", "WHEEL CENTER(SYM)"};
    int n = 0;
    for (const char* name : names) Point(-101 - n++, name, 0, 0, 0);
    SpringDamperPoints.WheelCenter = 77;
    modRun::FindSpringDamperPoints();
    EXPECT_EQ(SpringDamperPoints.SpringTop, 2);  // a later match wins
    EXPECT_EQ(SpringDamperPoints.SpringBottom, 3);
    EXPECT_EQ(SpringDamperPoints.DamperTop, 4);
    EXPECT_EQ(SpringDamperPoints.DamperBottom, 6);
    EXPECT_EQ(SpringDamperPoints.ReferencePoint, 7);
    EXPECT_EQ(SpringDamperPoints.WheelCenter, 77);  // no point is named "WHEEL CENTER"

    Point(-120, "WHEEL CENTER", 0, 0, 0);
    modRun::FindSpringDamperPoints();
    EXPECT_EQ(SpringDamperPoints.WheelCenter, Points.Count());
}

}  // namespace
