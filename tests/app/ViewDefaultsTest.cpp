/*
 * Checks the start values of the global view settings and the four built-in relationships, the
 * latter both as stored matrices and by placing points with them. Each test first fills the target
 * with foreign values, so an item that the setup routine fails to write is noticed. The last test
 * needs Points and Relationships filled before it calls Module1::Cleanoffs, which looks up both
 * tables.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ViewDefaults.h"
#include "app/modPoints.h"

namespace {

TEST(ViewDefaultsTest, ViewSettingsStartValues) {
    // Many expected values are 0, which a record that was zero from the start would satisfy
    // without being written. This pattern reads as 32639 in an int16_t and about 3.4e38 in a
    // float, neither of which is expected anywhere.
    std::memset(static_cast<void*>(&ViewSettings), 0x7f, sizeof ViewSettings);  // every item overwritten
    SetViewSettingsDefaults();
    const ViewSettingsRecord& v = ViewSettings;
    const float record1[9] = {2000, 2000, 2000, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(v.Record1[i], record1[i]) << i;
    EXPECT_EQ(v.Record2a, 80.0f);
    EXPECT_EQ(v.Record2b, 5000.0f);
    EXPECT_EQ(v.Record2c, 0);
    EXPECT_EQ(v.Record3, 2000.0f);
    EXPECT_EQ(v.Record4a, 2000.0f);
    EXPECT_EQ(v.Record4b, 0);
    EXPECT_EQ(v.Record4c, 1);
    EXPECT_EQ(v.Record4d, 0);
    // The product is formed in double and rounded to float once. The comparison is exact, so the
    // expected value has to be computed in the same way.
    EXPECT_EQ(v.VerticalScale, static_cast<float>(5.0 * static_cast<double>(DegToRad)));
    EXPECT_EQ(v.HorizontalScale, v.VerticalScale);
    EXPECT_NEAR(v.VerticalScale, 0.0872665, 1e-6);  // five degrees
    const int16_t record5[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.Record5[i], record5[i]) << i;
    EXPECT_EQ(v.Record6a, 0);
    EXPECT_EQ(v.Record6b, 0);
    EXPECT_EQ(v.FrontClippingScale, 2.0f);
    EXPECT_EQ(v.RearClippingScale, 2.0f);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.AmbientColour[i], ambient[i]) << i;
    EXPECT_EQ(v.Record8[0], 1);
    EXPECT_EQ(v.Record8[1], 0);
    EXPECT_EQ(v.Record9, 0);

    // Indexed by light, then by group of values, then by component. Failure output adds 1 to each
    // index, so it counts from 1.
    const float light[2][6][4] = {
        {{0.2f, 0.2f, 0.2f, 1}, {0.25f, 0.25f, 0.25f, 1}, {0.25f, 0.25f, 0.25f, 1},
         {5000, 5000, 5000, 1}, {-0.3f, -0.3f, -0.3f, 0}, {180, 0.25f, 0, 0}},
        {{0, 0, 0, 1}, {0.25f, 0.25f, 0.25f, 1}, {0.25f, 0.25f, 0.25f, 1},
         {-5000, -5000, -5000, 1}, {1, 1, 1, 0}, {180, 0.25f, 0, 0}},
    };
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 6; ++b)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(v.LightTable[a][b][c], light[a][b][c]) << a + 1 << "," << b + 1 << "," << c + 1;
}

class BuiltInRelationshipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Points.Reset();
        Relationships.Reset();
        // Six records are more than the four that are expected, so the table also has to shrink.
        // Their numbers 10 to 15 overlap none of the built-in ones, and the 99 would show in the
        // matrix check if an old record were reused.
        for (int i = 0; i < 6; ++i) {  // whatever the table held before
            RelationshipRecord junk;
            junk.Name = "Old";
            junk.Number = static_cast<int16_t>(10 + i);
            junk.At(1, 4) = 99;
            Relationships.Append(junk);
        }
        CreateBuiltInRelationships();
    }
    void TearDown() override {
        Points.Reset();
        Relationships.Reset();
    }
};

TEST_F(BuiltInRelationshipsTest, FourRecordsReplaceWhateverWasThere) {
    ASSERT_EQ(Relationships.Count(), 4);
    const char* names[] = {"Equal", "Symmetric-1", "Symmetric-2", "Symmetric-3"};
    for (int i = 1; i <= 4; ++i) {
        const RelationshipRecord& r = Relationships[i];
        EXPECT_EQ(r.Name, names[i - 1]);
        EXPECT_EQ(r.Number, i);
        // The lookup returns a position, which equals the number only because the four records are
        // stored in the order of their numbers.
        EXPECT_EQ(modPoints::FindRelationshipNumber(i), i);
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 4; ++col) {
                float expected = row == col ? 1.0f : 0.0f;
                // Record i mirrors axis i - 1: for i = 3 the diagonal is 1, -1, 1, which turns Y
                // round. Record 1 stays the identity.
                if (row == col && i > 1 && row == i - 1) expected = -1.0f;
                EXPECT_EQ(r.At(row, col), expected) << names[i - 1] << " (" << row << "," << col << ")";
            }
    }
    // An old number is gone and gives -1.
    EXPECT_EQ(modPoints::FindRelationshipNumber(10), -1);
}

TEST_F(BuiltInRelationshipsTest, PlaceRelativePointsOnOrMirroredAboutTheirControlPoint) {
    PointRecord control;
    control.PointNumber = 101;
    control.X = 10;
    control.Y = 20;
    control.Z = 30;
    Points.Append(control);
    // The control point is at position 1, so relationship rel belongs to the point at position 1 +
    // rel. Relationship 3 turns (10, 20, 30) into (10, -20, 30).
    for (int rel = 1; rel <= 4; ++rel) {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(101 + rel);
        p.RelativePoint = 101;
        p.RelativeType = static_cast<int16_t>(rel);
        Points.Append(p);
    }
    ASSERT_TRUE(Module1::Cleanoffs());
    const double expected[4][3] = {{10, 20, 30}, {-10, 20, 30}, {10, -20, 30}, {10, 20, -30}};
    for (int rel = 1; rel <= 4; ++rel)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Points[1 + rel].Coord(k), expected[rel - 1][k - 1]) << "relationship " << rel << " axis " << k;
}

}  // namespace
