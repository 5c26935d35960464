/*
 * Covers number and caption formatting, small conversions, unit settings, the mapping of vehicle
 * directions to model axes, and the clearing of a model. The formatting and conversion tests
 * mostly run tables of input and expected text. The unit and axis tests work on global state, so
 * their fixtures save it in SetUp and put it back in TearDown. The clearing test has no fixture
 * and resets the globals it touched at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/ModelTables.h"
#include "app/modMCS.h"
#include "util/modSafeFunctions.h"

namespace {

// The size of the value, ignoring its sign, picks the format. Below 1e-10 it prints as zero, from
// there up to 0.001 with an exponent, from 0.001 up to 1 with five decimals, and from 1 to 100,000
// inclusive with thousands separators and three decimals. Anything larger goes back to an
// exponent, so 100000 prints as "100,000.000" but 100000.5 as "1.000E+05".
TEST(modMCSFormat, FormatValueByMagnitude) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0, "0.000"},
        {5e-11, "0.000"},  // tiny but not 0
        {1e-10, "1.000E-10"},
        {-0.0005, "-5.000E-04"},
        {0.000999, "9.990E-04"},
        {0.001, "0.00100"},
        {0.5, "0.50000"},
        {-0.25, "-0.25000"},
        {-0.999, "-0.99900"},
        {1, "1.000"},
        {-1, "-1.000"},
        {1234.5678, "1,234.568"},
        {100000, "100,000.000"},
        {-100000, "-100,000.000"},
        {100000.5, "1.000E+05"},
        {200000, "2.000E+05"},
        {-3.5e12, "-3.500E+12"},
    };
    for (const auto& c : cases) EXPECT_EQ(modMCS::FormatValue(c.x), c.text) << c.x;
}

// The short form keeps one decimal, or two with an exponent. There is no separate band below 1, so
// 0.001 already prints as "0.0" while the smaller 0.0002 still shows its digits as "2.00E-04". An
// exact half rounds away from zero: 2500.25 gives 2,500.3 and -2500.25 gives -2,500.3.
TEST(modMCSFormat, FormatValueShortByMagnitude) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0, "0.0"},
        {5e-11, "0.0"},
        {0.0002, "2.00E-04"},
        {-0.0002, "-2.00E-04"},
        {0.001, "0.0"},
        {0.5, "0.5"},
        {2500.25, "2,500.3"},
        {-2500.25, "-2,500.3"},
        {100000, "100,000.0"},
        {123456, "1.23E+05"},
    };
    for (const auto& c : cases) EXPECT_EQ(modMCS::FormatValueShort(c.x), c.text) << c.x;
}

// A run type that is not matched exactly gives an empty caption rather than an error, so a wrong
// case or a trailing blank silently loses the text.
TEST(modMCSText, SolvedCaptionOfEveryRunType) {
    const struct {
        const char* runType;
        const char* caption;
    } cases[] = {
        {"Ride", "Solved in Ride"},
        {"Roll", "Solved in Roll"},
        {"Steering", "Solved in Steering"},
        {"LatForcePar", "Solved in Lateral Force In-Phase"},
        {"LatForceOpp", "Solved in Lateral Force Out-Phase"},
        {"Longitudinal", "Solved in Longitudinal"},
        {"AlignTorquePar", "Solved in Aligning Torque In-Phase"},
        {"AlignTorqueOpp", "Solved in Aligning Torque Out-Phase"},
        {"Custom", "Solved in Custom Force"},
        {"UserDefined", "Solved in User Defined Load/Displacement"},
        {"ride", ""},  // exact comparison
        {"Ride ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(modMCS::SolvedCaption(c.runType), c.caption) << c.runType;
}

TEST(modMCSText, SmallConversions) {
    std::string name = "Upper A/Arm/Front";
    EXPECT_EQ(modMCS::SlashToDash(name), "Upper A-Arm-Front");
    // The replacement is made in the caller's string as well as returned, so pass a copy if the
    // slashes are still needed.
    EXPECT_EQ(name, "Upper A-Arm-Front");
    std::string plain = "Tie Rod";
    EXPECT_EQ(modMCS::SlashToDash(plain), "Tie Rod");

    // The factor is the rounded 57.3 degrees per radian, not 180/pi. True multiplies by it and
    // false divides, so -0.5 radians gives -28.65.
    EXPECT_DOUBLE_EQ(modMCS::ConvertAngle(1, true), 57.3);
    EXPECT_DOUBLE_EQ(modMCS::ConvertAngle(57.3, false), 1);
    EXPECT_DOUBLE_EQ(modMCS::ConvertAngle(-0.5, true), -28.65);

    // An inch is 1440 twips, so 0.75 gives 1080. The result is rounded to the nearest whole
    // number, as the two small values below show.
    EXPECT_EQ(modMCS::InchesToTwips(0.75f), 1080);
    EXPECT_EQ(modMCS::InchesToTwips(-1.5f), -2160);
    EXPECT_EQ(modMCS::InchesToTwips(0.0003f), 0);  // 0.432
    EXPECT_EQ(modMCS::InchesToTwips(0.0004f), 1);  // 0.576
    // 1e7 inches would be 1.44e10 twips, beyond a 32-bit integer, and the conversion raises an
    // error instead of wrapping.
    EXPECT_THROW(modMCS::InchesToTwips(1e7f), KvError);

    EXPECT_FALSE(modMCS::SubFrameState());
}

// Runs each test with known unit labels and, on request, its own settings file in a temporary
// folder. ModelUnits is global, so the values found at the start are restored afterwards.
class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ModelUnits;
        ModelUnits.ForceLabel = "N";
        ModelUnits.DistanceLabel = "mm";
        ModelUnits.AngleLabel = "DEG";
    }
    void TearDown() override {
        ModelUnits = saved_;
        modSafeFunctions::SetAppDirectory("");
        // The path stays empty in tests that never call Settings, and then there is no folder to
        // remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    // Writes the text as Kinevra.ini in a fresh folder and makes that the application directory.
    // Call it at most once in a test, because only the last folder is remembered for removal.
    void Settings(const std::string& text) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kvunits.XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
        dir_ = mkdtemp(tmpl.data());
        // Binary mode keeps the \r\n line ends as given. The stream is a temporary, so the file is
        // closed and complete before anything reads it.
        std::ofstream(dir_ / "Kinevra.ini", std::ios::binary) << text;
        modSafeFunctions::SetAppDirectory(dir_.string());
    }
    ModelUnitsRecord saved_;
    std::filesystem::path dir_;
};

// "#" stands for the force label, "$" for distance and "~" for angle, and other characters pass
// through, so "~/k#" becomes "DEG/kN".
TEST_F(UnitsTest, UnitTextFillsTheLabelsInOrder) {
    const struct {
        const char* tmpl;
        const char* text;
    } cases[] = {
        {"$/#", "mm/N"},
        {"~/$", "DEG/mm"},
        {"$ or ~", "mm or DEG"},
        {"#*$/~", "N*mm/DEG"},
        {"~/k#", "DEG/kN"},
        {"%", "%"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(modMCS::UnitText(c.tmpl), c.text) << c.tmpl;

    // A force label holding "~" and "$" is expanded again by the later steps; a label holding
    // its own placeholder is not.
    ModelUnits.ForceLabel = "#~$";
    EXPECT_EQ(modMCS::UnitText("#"), "#DEGmm");
}

TEST_F(UnitsTest, SetModelUnitsReadsTheThreeSections) {
    Settings(
        "[Force]\r\nCount=2\r\nUnit0=kN\r\nConv0=0.001\r\nUnit1=N\r\nConv1=1\r\n"
        "[Distance]\r\nCount=2\r\nUnit0=mm\r\nConv0=1\r\nUnit1=in\r\nConv1=0.03937\r\n"
        "[Angle]\r\nCount=2\r\nUnit0=DEG\r\nConv0=57.3x\r\nUnit1=RAD\r\nConv1=abc\r\n");
    // The arguments are the force, distance and angle indexes. Each selects the UnitN and ConvN
    // keys of its own section, so distance 1 reads Unit1=in and Conv1=0.03937.
    modMCS::SetModelUnits(0, 1, 0);
    EXPECT_EQ(ModelUnits.ForceLabel, "kN");
    // The factor is stored in single precision, so the expected value is narrowed too; comparing
    // with the double 0.001 would fail.
    EXPECT_EQ(ModelUnits.ForceFactor, static_cast<float>(0.001));
    EXPECT_EQ(ModelUnits.ForceIndex, 0);
    EXPECT_EQ(ModelUnits.DistanceLabel, "in");
    EXPECT_EQ(ModelUnits.DistanceFactor, static_cast<float>(0.03937));
    EXPECT_EQ(ModelUnits.DistanceIndex, 1);
    EXPECT_EQ(ModelUnits.AngleLabel, "DEG");
    EXPECT_EQ(ModelUnits.AngleFactor, static_cast<float>(57.3));  // the leading number
    EXPECT_EQ(ModelUnits.AngleIndex, 0);

    modMCS::SetModelUnits(1, 7, 1);  // distance 7 has no keys; angle 1 is not a number
    EXPECT_EQ(ModelUnits.ForceLabel, "N");
    EXPECT_EQ(ModelUnits.DistanceLabel, "");
    EXPECT_EQ(ModelUnits.DistanceFactor, 0);
    // The index is stored as given even though no keys exist for it. An empty label with factor 0
    // is what marks the missing unit.
    EXPECT_EQ(ModelUnits.DistanceIndex, 7);
    EXPECT_EQ(ModelUnits.AngleLabel, "RAD");
    EXPECT_EQ(ModelUnits.AngleFactor, 0);
}

// 1E+39 is above the largest single value, about 3.4E+38. The force section is valid, yet its new
// factor must not be applied either, so a failure in one section leaves all the units unchanged.
TEST_F(UnitsTest, FactorBeyondTheSingleRangeLeavesTheUnitsAsTheyWere) {
    Settings("[Force]\r\nUnit0=N\r\nConv0=1\r\n[Distance]\r\nUnit0=mm\r\nConv0=1E+39\r\n[Angle]\r\nUnit0=DEG\r\nConv0=1\r\n");
    // The file holds 1 for this factor, so a starting value of 3 reveals a partial update.
    ModelUnits.ForceFactor = 3;
    EXPECT_THROW(modMCS::SetModelUnits(0, 0, 0), KvError);
    EXPECT_EQ(ModelUnits.ForceLabel, "N");
    EXPECT_EQ(ModelUnits.ForceFactor, 3);
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm");
}

// Rows 1, 2 and 3 of AxisMatrix describe the lateral, longitudinal and vertical directions, and
// the columns are the model axes. Slot 0 of the labels is unused, so that an axis number indexes
// its label directly.
class AxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMatrix_ = AxisMatrix;
        savedLabels_ = AxisLabels;
        AxisLabels = {"", "X", "Y", "Z"};
    }
    void TearDown() override {
        AxisMatrix = savedMatrix_;
        AxisLabels = savedLabels_;
    }
    // Fills the matrix row by row. It reads nine values without checking the length, so the list
    // must hold all nine.
    static void SetAxes(std::initializer_list<float> rows) {
        auto it = rows.begin();
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) AxisMatrix(r, c) = *it++;
    }
    AxisMatrixType savedMatrix_;
    std::array<std::string, 4> savedLabels_;
};

// The axis is the column of the row's nonzero entry, and the signed form carries the sign of that
// entry. In the second case the lateral row is 0, -1, 0, which gives axis 2, signed -2 and label
// "Y". A row of zeros gives axis 0.
TEST_F(AxesTest, AxisOfEachVehicleRow) {
    const struct {
        std::initializer_list<float> m;
        int lateral, lateralSigned, longitudinal, longitudinalSigned, vertical, verticalSigned;
        const char *latLabel, *longLabel, *vertLabel;
    } cases[] = {
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}, 1, 1, 2, 2, 3, 3, "X", "Y", "Z"},
        {{0, -1, 0, -1, 0, 0, 0, 0, 1}, 2, -2, 1, -1, 3, 3, "Y", "X", "Z"},
        {{0, 0, -1, 0, 1, 0, -1, 0, 0}, 3, -3, 2, 2, 1, -1, "Z", "Y", "X"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, "Z", "Z", "Z"},  // unset: the third label
    };
    for (const auto& c : cases) {
        SetAxes(c.m);
        // The loop variable is a reference into the array, so subtracting the array start gives
        // the case index for the failure message.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(modMCS::LateralAxis(false), c.lateral) << row;
        EXPECT_EQ(modMCS::LateralAxis(true), c.lateralSigned) << row;
        EXPECT_EQ(modMCS::LongitudinalAxis(false), c.longitudinal) << row;
        EXPECT_EQ(modMCS::LongitudinalAxis(true), c.longitudinalSigned) << row;
        EXPECT_EQ(modMCS::VerticalAxis(false), c.vertical) << row;
        EXPECT_EQ(modMCS::VerticalAxis(true), c.verticalSigned) << row;
        EXPECT_EQ(modMCS::LateralAxisLabel(), c.latLabel) << row;
        EXPECT_EQ(modMCS::LongitudinalAxisLabel(), c.longLabel) << row;
        EXPECT_EQ(modMCS::VerticalAxisLabel(), c.vertLabel) << row;
    }
}

// Each nonzero entry in the lateral row flips the mirror sign of its column. The column also
// becomes the lateral index, and the relationship is the column plus one: 0, -1, 0 flips only axis
// 2 and gives index 2 and relationship 3.
TEST_F(AxesTest, MirrorStateFollowsTheLateralRow) {
    const struct {
        float row1[3];
        int signs[3];
        int relationship, index;
    } cases[] = {
        {{1, 0, 0}, {-1, 1, 1}, 2, 1},
        {{0, -1, 0}, {1, -1, 1}, 3, 2},
        {{0, 0, 1}, {1, 1, -1}, 4, 3},
        {{1, 0, -1}, {-1, 1, -1}, 4, 3},  // more than one entry: the last sets relationship and index
    };
    for (const auto& c : cases) {
        SetAxes({c.row1[0], c.row1[1], c.row1[2], 0, 0, 0, 0, 0, 0});
        modMCS::UpdateSymmetryAxis();
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(MirrorSigns[j], c.signs[j - 1]) << c.relationship << " axis " << j;
        EXPECT_EQ(SymmetryRelationship, c.relationship);
        EXPECT_EQ(LateralAxisIndex, c.index);
    }
    // An unset lateral row: no axis is mirrored, relationship and index keep their values.
    SetAxes({0, 1, 0, 0, 0, 0, 0, 0, 0});
    // Sets relationship 3 and index 2, the values that the next update has to leave alone.
    modMCS::UpdateSymmetryAxis();
    // Rows 2 and 3 do hold entries here, which shows that only the lateral row counts.
    SetAxes({0, 0, 0, 1, 0, 0, 0, 0, 1});
    modMCS::UpdateSymmetryAxis();
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(MirrorSigns[j], 1);
    EXPECT_EQ(SymmetryRelationship, 3);
    EXPECT_EQ(LateralAxisIndex, 2);
}

// Fills every kind of table and flag first, so that the checks can tell what the reset empties
// from what it must leave.
TEST(modMCSClearModel, EmptiesTheModelTablesAndKeepsTheRest) {
    BodyRecord b;
    b.Number = 1;
    b.Name = "Knuckle";
    Bodies.Append(b);
    Bodies.Append(b);
    PointRecord p;
    p.PointNumber = 101;
    p.X = 5;
    Points.Append(p);
    Components.Append(ComponentRecord{});
    Assemblies.Append(AssemblyRecord{});
    GraphicRecord g;
    g.Name = "Disc";
    Graphics.Append(g);
    LoadCases.Append("Case 1");
    LoadStatements.Append(LoadStatementRecord{});
    // Emptied first, so that the count of 1 checked after the clear comes from this test's own
    // row.
    Relationships.Reset();
    RelationshipRecord r;
    r.Name = "Equal";
    r.Number = 1;
    Relationships.Append(r);
    LogBook.Reset();
    LogBook.Append(LogBookEntry{"2024-01-01", "Eng", "Note"});
    ModelSolved = true;
    VirtualKingpin = true;
    ModelChanged = true;
    ModelUnits.DistanceLabel = "in";
    AxisMatrix(1, 2) = -1;
    ViewSettings.Record3 = 78.74f;

    modMCS::ClearModel();

    EXPECT_EQ(Bodies.Count(), 0);
    // Storage1 can be read even when the count is 0. It shows that the old record's contents are
    // wiped, not merely hidden by the count.
    EXPECT_EQ(Bodies.Storage1().Name, "");
    EXPECT_EQ(Points.Count(), 0);
    EXPECT_EQ(Points.Storage1().X, 0);
    EXPECT_EQ(Components.Count(), 0);
    EXPECT_EQ(Assemblies.Count(), 0);
    EXPECT_EQ(Graphics.Count(), 0);
    EXPECT_EQ(Graphics.Storage1().Name, "");
    EXPECT_EQ(LoadCases.Count(), 0);
    EXPECT_EQ(LoadStatements.Count(), 0);
    // Indexing is checked against the count, so position 1 of an empty table raises an error.
    EXPECT_THROW(Bodies[1], KvError);
    EXPECT_FALSE(ModelSolved);
    EXPECT_FALSE(VirtualKingpin);

    EXPECT_TRUE(ModelChanged);  // the reader clears it, not the reset
    ASSERT_EQ(Relationships.Count(), 1);
    EXPECT_EQ(Relationships[1].Name, "Equal");
    ASSERT_EQ(LogBook.Count(), 1);
    EXPECT_EQ(ModelUnits.DistanceLabel, "in");
    EXPECT_EQ(AxisMatrix(1, 2), -1);
    EXPECT_EQ(ViewSettings.Record3, 78.74f);

    // A cleared table takes appends from position 1 again.
    EXPECT_EQ(Points.Append(p), 1);

    // Tables and settings that survive the clear, and the point just appended, would otherwise
    // carry over into later tests.
    Points.Reset();
    Relationships.Reset();
    LogBook.Reset();
    ModelChanged = false;
    ModelUnits = ModelUnitsRecord{};
    AxisMatrix = AxisMatrixType{};
    ViewSettings = ViewSettingsRecord{};
}

}  // namespace
