#pragma once
// The state the design-factor evaluation reads, set up by hand: a clean model, the vehicle axes
// of the default template (lateral = -Y, fore-aft = X, vertical = Z), result tables for a few
// cases, and helpers that place key points in vehicle axes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "app/modPoints.h"
#include "sdf/Module2Sdf.h"
#include "sdf/SdfState.h"
#include "sdf/modNewSdfs.h"
#include "solver/ResultTables.h"
#include "solver/SolverState.h"
#include "solver/Vec3.h"
#include "tests/support/ScriptedPrompt.h"

// Vector geometry in vehicle axes (lateral, fore-aft, vertical) for the tests' own
// constructions.
namespace sdftest {

using Vec = std::array<double, 3>;

inline Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec Scale(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec Unit(const Vec& a) { return Scale(a, 1 / std::sqrt(Dot(a, a))); }

struct Wheel {
    Vec spindle, centre, upper, lower;
};

struct Expected {
    double scrub, trail, caster;
};

// The lowest point of the wheel circle, where the kingpin line reaches its height, and the
// offsets between them along and across the horizontal direction from spindle reference to
// wheel centre.
inline Expected Construct(const Wheel& w, double R) {
    const Vec n = Unit(Sub(w.centre, w.spindle));
    const Vec down{0, 0, -1};
    const Vec patch = Add(w.centre, Scale(Unit(Sub(down, Scale(n, Dot(down, n)))), R));
    const Vec k = Sub(w.upper, w.lower);
    const Vec ground = Add(w.lower, Scale(k, (patch[2] - w.lower[2]) / k[2]));
    const Vec along = Unit(Vec{n[0], n[1], 0});
    const Vec across{-along[1], along[0], 0};
    const Vec offset = Sub(patch, ground);
    return {Dot(offset, along), Dot(offset, across), std::atan(k[1] / k[2]) * 57.29578};
}

}  // namespace sdftest

class SdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSdfDefinitionTables();
        Bodies.Reset();
        Points.Reset();
        Components.Reset();
        Assemblies.Reset();
        LoadCases.Reset();
        LoadStatements.Reset();
        AxisMatrix = AxisMatrixType{};
        AxisMatrix(1, 1) = 0;
        AxisMatrix(1, 2) = -1;
        AxisMatrix(2, 1) = 1;
        AxisMatrix(2, 2) = 0;
        VehicleValues.fill(0);
        VehicleKeyPoints.fill(0);
        CFactor = 0;
        CurrentRunType = "Ride";
        SuspensionEnd = 1;
        ComponentInputValue = 0;
        ClearSdfWork();
        modNewSdfs::SdfInitialValues = {};
        SpringDamperPoints = {};
        ComplianceMatrix = {};
        SizeCaseLoads(2);
        SetCases(3);
    }

    // n reported load cases named "C1".."Cn", the result tables sized for them, case 1 current.
    static void SetCases(int n) {
        LoadCases.Reset();
        for (int i = 1; i <= n; ++i) LoadCases.Append("C" + std::to_string(i));
        SizeResultTables(n);
        CurrentLoadCase = 1;
    }

    // A point given in vehicle axes (lateral, fore-aft, vertical); returns its index.
    static int AddPoint(int number, const std::string& name, double lat, double fa, double vert) {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(number);
        p.Name = name;
        p.X = fa;
        p.Y = -lat;
        p.Z = vert;
        return Points.Append(p);
    }
    // Every point's current position as the design position.
    static void TakeDesignPositions() {
        DesignPointPositions.Size(Points.Count());
        for (int p = 1; p <= Points.Count(); ++p)
            for (int k = 1; k <= 3; ++k) DesignPointPositions[p][k] = Points[p].Coord(k);
    }
    static void MovePoint(int index, double dLat, double dFa, double dVert) {
        Points[index].X += dFa;
        Points[index].Y -= dLat;
        Points[index].Z += dVert;
    }

    // Row r of VehicleKeyPointCoords.
    static void SetKey(int r, double lat, double fa, double vert) {
        VehicleKeyPointCoords(1, r) = lat;
        VehicleKeyPointCoords(2, r) = fa;
        VehicleKeyPointCoords(3, r) = vert;
    }
    // C.G. height, wheelbase, front braking fraction and axle weights of a mid-size car.
    static void SetCarValues() {
        VehicleValues[1] = 550;
        VehicleValues[2] = 2700;
        VehicleValues[5] = 0.7f;
        VehicleValues[7] = 8400;
        VehicleValues[8] = 6300;
    }

    // A mirror-symmetric front corner pair in its design position, as the run leaves it before
    // the first case: key points (spindle references outboard of the wheel centres, ball joints),
    // the vehicle data of a mid-size car, a compliance of the solved case with the left wheel's
    // responses mirrored onto the right one, and loads for two points.
    void BuildCornerPair() {
        auto pair = [](int number, const std::string& name, double lat, double fa, double vert) {
            AddPoint(number, name, lat, fa, vert);
            AddPoint(number + 4000, name + "(SYM)", -lat, fa, vert);
        };
        pair(101, "SPINDLE REFERENCE", 850, 0, 300);
        pair(102, "WHEEL CENTER", 750, 0, 300);
        pair(103, "UPPER BALL JOINT", 690, 15, 450);
        pair(104, "LOWER BALL JOINT", 720, 0, 150);
        const int16_t keys[8] = {101, 102, 4101, 4102, 103, 104, 4103, 4104};
        for (int s = 0; s < 8; ++s) VehicleKeyPoints[s] = keys[s];
        TakeDesignPositions();
        SpringDamperPoints.WheelCenter = static_cast<int16_t>(modPoints::FindPointIndex(102));

        SetCarValues();
        VehicleValues[3] = 300;
        VehicleValues[4] = -250;  // the model has no tire of its own
        VehicleValues[6] = 3.73f;
        VehicleValues[10] = 0.4f;
        CFactor = 48;
        SetMirroredCompliance();
        CaseLoads.Forces[1] = 3800;
        CaseLoads.Forces[2] = 3700;
    }

    // Left wheel: responses r (1..6) to loads c (1..6); the right wheel's follow by the mirror
    // (lateral translation and the rotations about fore-aft and vertical change sign).
    static void SetMirroredCompliance() {
        ComplianceMatrix = {};
        const double left[6][6] = {
            {0.004, 0.0005, 0.002, 1e-6, -2e-6, 3e-6},   {0.0005, 0.006, 0.003, 2e-6, 1e-6, -1e-6},
            {0.002, 0.003, 0.05, 2e-5, -1.5e-5, 1e-6},    {1e-6, 2e-6, 2e-5, 3e-7, 1e-8, 2e-8},
            {-2e-6, 1e-6, -1.5e-5, 1e-8, 4e-7, 1e-8},     {3e-6, -1e-6, 1e-6, 2e-8, 1e-8, 5e-7}};
        const double m[6] = {-1, 1, 1, 1, -1, -1};
        for (int r = 1; r <= 6; ++r) {
            for (int c = 1; c <= 6; ++c) {
                ComplianceMatrix(r, c) = left[r - 1][c - 1];
                ComplianceMatrix(r + 6, c + 6) = m[r - 1] * m[c - 1] * left[r - 1][c - 1];
            }
        }
        // The steering column: a lateral force at the rack steers both wheels.
        ComplianceMatrix(1, 13) = 0.01;
        ComplianceMatrix(6, 13) = 2e-4;
        ComplianceMatrix(7, 13) = 0.01;
        ComplianceMatrix(12, 13) = 2e-4;
    }

    // Every working value is a number of finite size.
    static void ExpectAllFinite() {
        for (int n = 1; n <= kSdfCount; ++n) {
            EXPECT_TRUE(std::isfinite(SdfWorkAverage[n])) << n;
            EXPECT_TRUE(std::isfinite(SdfWorkSides[1][n])) << n;
            EXPECT_TRUE(std::isfinite(SdfWorkSides[2][n])) << n;
        }
    }

    static double S(int side, int n) { return SdfWorkSides[side][n]; }
    static double A(int n) { return SdfWorkAverage[n]; }
    static std::string Comment(int n) { return SdfComments(CurrentLoadCase, n); }

    static constexpr double kDeg = 57.29578;
    static double Deg(double radians) { return radians * kDeg; }

    ScriptedPrompt prompt;
};
