/*
 * Builds a five-case model in the program's global tables and gives it results that a test can
 * recompute from the same formulas. BuildModel resets and refills the model tables, then sizes and
 * fills the result tables from the finished counts, ticks the display rows and marks the model
 * solved. ResultsTest runs it before a test and empties the model and result tables afterwards,
 * because these globals outlive the test object. A test may therefore change the model freely,
 * since the next SetUp builds it anew.
 */
#pragma once
// A small solved model with known results for the result views, exports and print-outs: four
// bodies (one without points), ground and ground-fixed points, three assemblies, two
// intermediate steps before three reported cases, and result tables filled by formula.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "app/clsModel.h"
#include "app/modVariables.h"
#include "solver/ResultTables.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "util/modSafeFunctions.h"
#include "translator/ExportCodes.h"

namespace ResultsFixtureData {

inline void AddBody(int number, const std::string& name) {
    BodyRecord b;
    b.Number = static_cast<int16_t>(number);
    b.Name = name;
    Bodies.Append(b);
}

inline void AddPoint(int number, const std::string& name, double x, double y, double z) {
    PointRecord p;
    p.PointNumber = static_cast<int16_t>(number);
    p.Name = name;
    p.X = x;
    p.Y = y;
    p.Z = z;
    Points.Append(p);
}

inline void AddAssembly(const std::string& name, int position, int connection) {
    AssemblyRecord a;
    a.Name = name;
    a.Position = static_cast<int16_t>(position);
    a.Connection = static_cast<int16_t>(connection);
    Assemblies.Append(a);
}

// Values with every number format in play: tiny, below 1, plain, above 100000, negative.
inline double SdfValueOf(int c, int sdf, int slot) {
    // The divisors are tried in the order 7, 5, 3, so SDF 35 takes the large base and SDF 15 the
    // tiny one.
    const double base = (sdf % 7 == 0) ? 123456.789 : (sdf % 5 == 0) ? 0.000321 : (sdf % 3 == 0) ? 0.25 : 12.5;
    // The slot factor keeps left (-1), average (1) and right (2) apart, so a mixed-up slot shows:
    // case 3 of SDF 1 gives -37.499, 37.501 and 75.001. The last term separates SDFs that share a
    // base.
    return (slot == 2 ? 1 : slot == 1 ? -1 : 2) * base * c + sdf / 1000.0;
}
inline float ExtraOf(int c, int slot, int extra) { return static_cast<float>(c * 10 + slot + extra * 0.5); }
// Needs the points in place, since it shifts the model coordinate: X of point 1 in case 3 is 100 +
// 3 * 0.125 = 100.375.
inline double PositionOf(int c, int p, int k) { return Points[p].Coord(k) + c * 0.125 * k; }
inline double RotationOf(int c, int b, int k) { return k > 3 ? 0.01 * c * (k - 3) + 0.001 * b : 0.5 * c; }
inline double ForceOf(int c, int d, int frame, int load) {
    // Frame 2 has the opposite sign of frame 1, and loads 4, 8 and 12 shrink to tiny values: case
    // 3, assembly 2, load 4 gives 3204 * 0.00000025 = 0.000801 in frame 1.
    return (frame == 1 ? 1 : -1) * (c * 1000.0 + d * 100.0 + load) * (load % 4 == 0 ? 0.00000025 : 1);
}

inline void FillResults() {
    // The tables need their size before the loops write to them, so the model's records have to be
    // complete by now.
    SizeResultTables(LoadCases.Count());
    SdfExtraValues.Size({LoadCases.Count(), 3, 2});
    for (int c = 1; c <= LoadCases.Count(); ++c) {
        for (int s = 1; s <= kSdfCount; ++s)
            for (int v = 1; v <= 3; ++v) SdfValues(c, s, v) = SdfValueOf(c, s, v);
        SdfComments(c, 7) = c % 2 ? "Toe In" : "Toe Out";
        SdfComments(c, 55) = "Over";
        for (int v = 1; v <= 3; ++v)
            for (int e = 1; e <= 2; ++e) SdfExtraValues(c, v, e) = ExtraOf(c, v, e);
        for (int p = 1; p <= Points.Count(); ++p)
            for (int k = 1; k <= 3; ++k) CasePointPositions(c, p, k) = PositionOf(c, p, k);
        for (int b = 1; b <= Bodies.Count(); ++b)
            for (int k = 1; k <= 6; ++k) CaseBodyPositions(c, b, k) = RotationOf(c, b, k);
        for (int d = 1; d <= Assemblies.Count(); ++d)
            for (int f = 1; f <= 2; ++f)
                for (int l = 1; l <= 12; ++l) CaseAssemblyForces(c, d, f, l) = ForceOf(c, d, f, l);
    }
}

// Rows 1..12 are selected for Ride, 20..24 for Roll, row 30 only for Custom.
inline void SelectRows() {
    // TearDown leaves the flags alone, so rows ticked by an earlier test are cleared here.
    for (int g = 1; g <= kSdfRunTypeGroups; ++g) SdfRunTypeFlags[g].Fill(0);
    for (int r = 1; r <= 12; ++r) SdfRunTypeFlags[kGroupRide][r] = 1;
    for (int r = 20; r <= 24; ++r) SdfRunTypeFlags[kGroupRoll][r] = 1;
    SdfRunTypeFlags[kGroupRoll][25] = 2;  // only exactly 1 selects
    SdfRunTypeFlags[kGroupCustom][30] = 1;
}

inline void BuildModel() {
    Bodies.Reset();
    Points.Reset();
    Assemblies.Reset();
    LoadCases.Reset();
    AddBody(-1, "Ground");
    AddBody(1, "Upper Arm");
    AddBody(2, "Knuckle");
    AddBody(3, "Spare Body");  // no points
    AddPoint(101, "UCA Front", 100, 400, 300);
    AddPoint(-101, "Frame Mount", 90, 380, 310);
    AddPoint(102, "Upper Ball Joint", 120, 700, 320);
    AddPoint(201, "Wheel Center", 0, 750, 0);
    AddPoint(-102, "Rack End (GND)", 10, 300, 100);
    AddPoint(202, "Spindle (gnd)", 5, 760, 5);
    AddPoint(103, "UCA Rear (GND)", 300, 400, 300);
    AddAssembly("UCA Bushing", -101, 101);
    AddAssembly("Ball \"Joint\"", 102, 201);
    AddAssembly("Tie Rod", -102, 202);
    // The two blank names make cases 1 and 2 the intermediate steps, so the reported cases are 3,
    // 4 and 5.
    for (const char* name : {" ", " ", "Jounce 10.0 mm", "Design 0.0 mm", "Rebound -10.0 mm"}) LoadCases.Append(name);
    AxisLabels = {"", "X", "Y", "Z"};
    ModelUnits.ForceLabel = "N";
    ModelUnits.DistanceLabel = "mm";
    ModelUnits.AngleLabel = "deg";
    CurrentRunType = "Ride";
    DesignTrackWidth = 1500.25f;
    ExportFrontRear = 1;
    ExportStabilizerBar = "T";
    ExportAxleType = 1;
    FillResults();
    SelectRows();
    ModelSolved = true;
}

}  // namespace ResultsFixtureData

class ResultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        BuildSdfDefinitionTables();
        BuildSdfUnitTables();
    }
    void SetUp() override {
        CurrentModel.SetModelFile(folder.Path("front.kvm"));
        ResultsFixtureData::BuildModel();
    }
    void TearDown() override {
        ModelSolved = false;
        LoadCases.Reset();
        Bodies.Reset();
        Points.Reset();
        Assemblies.Reset();
        SizeResultTables(0);
        SdfExtraValues.Size({0, 3, 2});
    }
    // The golden file tests/data/results/<name>, or "" when missing.
    static std::string Golden(const std::string& name);

    TempFolder folder;
    ScriptedPrompt prompt;
};

// The result of the read is dropped, so a caller tests the text for empty first; otherwise a
// missing file would look like a plain mismatch.
inline std::string ResultsTest::Golden(const std::string& name) {
    std::string text;
    modSafeFunctions::ReadWholeFile(std::string(KINEVRA_TEST_DATA_DIR) + "/results/" + name, text);
    return text;
}
