#pragma once
// Models for the tests of the solve run, built through the create operations in a program
// folder of their own, and a solve window stand-in that records what the run shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/SdfTables.h"
#include "app/modMCS.h"
#include "app/modPointsDerived.h"
#include "app/modVehicle.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/loads/LoadsFixture.h"

// The solve window as the run sees it.
struct RecordingHooks : modRun::RunHooks {
    bool SdfsChecked() override { return sdfs; }
    bool StatusChecked() override { return status; }
    std::string RunCaption() override { return caption; }
    void SetRunCaption(const std::string& c) override { caption = c; }
    void MarkCase(int line, const std::string& text) override { marks.emplace_back(line, text); }
    void DoEvents() override {
        ++doEvents;
        if (onCase) onCase(CurrentLoadCase);
    }
    void ResetChart() override { chart.emplace_back(0, 0.0); }
    void AddChartPoint(int row, double value) override { chart.emplace_back(row, value); }
    void Unload() override { ++unloads; }

    bool sdfs = true;
    bool status = false;
    std::string caption = "Run";
    std::vector<std::pair<int, std::string>> marks;
    std::vector<std::pair<int, double>> chart;  // (0, 0) for a reset
    int doEvents = 0;
    int unloads = 0;
    std::function<void(int)> onCase;  // runs at the run's yield before each case is bound
};

class RunTest : public LoadsTest {
protected:
    void SetUp() override {
        LoadsTest::SetUp();
        BuildSdfDefinitionTables();
        ResetRunState();
    }
    // An empty model again, for tests that loop over variants.
    void Restart() {
        ResetModelForTest();
        CreateBuiltInRelationships();
        LeafSpringTables.Reset();
        VehicleKeyPoints.fill(0);
        ResetRunState();
        prompt.Clear();
        hooks = RecordingHooks();
    }
    // A rear suspension of a mid-size car, lateral along -Y, fore-aft along X, vertical along Z.
    static void ResetRunState() {
        ProjectHeader.PositionText = "Rear Suspension";
        SuspensionPosition = kRear;
        AxisMatrix = AxisMatrixType{};
        AxisMatrix.M[0][0] = 0;
        AxisMatrix.M[0][1] = -1;
        AxisMatrix.M[1][0] = 1;
        AxisMatrix.M[1][1] = 0;
        modMCS::UpdateSymmetryAxis();
        VehicleValues = {0, 550, 2700, 300, 250, 0.7f, 0, 8400, 6300, 1550, 0, 0};
        InitialCamber = 0;
        InitialToe = 0;
        ModelSolved = false;
        DesignStopRequested = false;
        StopSolution = false;
        SolveAbortCode = 0;
        ShowConvergence = false;
        CurrentRunType = "Ride";
    }
    void TearDown() override {
        StopSolution = false;
        ShowConvergence = false;
        LoadsTest::TearDown();
    }

    // A point and its "(SYM)" twin across the lateral axis Y.
    static void MirrorPair(int number, const std::string& name, double x, double y, double z) {
        Point(number, name, x, y, z);
        Point(modPoints::SymmetricNumber(number), name + "(SYM)", x, -y, z, number, SymmetryRelationship);
    }

    // Ground, and each wheel's knuckle held to ground by a bushing at its wheel centre
    // (0, 775, 300), with the derived points in place, so a run changes nothing but what it
    // solves. Rates: kx, ky, kz along and kr about the model axes.
    void BuildBushingCorners(double kx = 1000, double ky = 2000, double kz = 4000, double kr = 5e5) {
        AddBody(-1, "Ground", -6);
        AddBody(-6, "Ground(SYM)", -1);
        AddBody(1, "KNUCKLE", 41);
        AddBody(41, "KNUCKLE(SYM)", 1);
        MirrorPair(101, "WHEEL CENTER", 0, 775, 300);
        MirrorPair(-101, "HUB MOUNT", 0, 775, 300);
        AddComponent(1, kCompBushing, "HUB BUSH", {kx, ky, kz, kr, kr, kr});
        AssemblyPair("HUB BUSH", 1, -101, 101);
        FinishModel();
    }

    // Number flags, derived points, relative points and key points, as a loaded model has them.
    static void FinishModel() {
        modMCS::MarkUsedNumbers();
        modMCS::MarkUsedComponentNumbers();
        modPoints::MarkUsedRelationshipNumbers();
        modPoints::CreateDerivedPoints();
        modVehicle::PlaceSpindleReference();
        ASSERT_TRUE(Module1::Cleanoffs());
        modVehicle::FindVehicleKeyPoints();
    }

    // A load case and its statements: (kind, element number, axis, value).
    struct Statement {
        int kind, element, axis;
        double value;
    };
    static int AddCase(const std::string& name, std::initializer_list<Statement> statements) {
        const int c = LoadCases.Append(name);
        for (const Statement& s : statements) {
            LoadStatementRecord r;
            r.CaseNumber = static_cast<int16_t>(c);
            r.ElementNumber = static_cast<int16_t>(s.element);
            r.Axis = static_cast<int16_t>(s.axis);
            r.Value = s.value;
            r.Kind = static_cast<int16_t>(s.kind);
            LoadStatements.Append(r);
        }
        return c;
    }
    // A vertical force F on both wheel centres.
    static int AddVerticalForceCase(double F) {
        return AddCase("Fz " + std::to_string(F), {{kLoadForce, 101, 3, F}, {kLoadForce, 4101, 3, F}});
    }

    static int PointIndex(int number) { return Module1::FindPnt(number); }

    // The point table's coordinates, to compare before and after a run.
    static std::vector<double> PointCoordinates() {
        std::vector<double> v;
        for (const PointRecord& p : Points) {
            v.push_back(p.X);
            v.push_back(p.Y);
            v.push_back(p.Z);
        }
        return v;
    }
    static std::vector<double> FirstParameters() {
        std::vector<double> v;
        for (const ComponentRecord& c : Components) v.push_back(c.Param(1));
        return v;
    }

    modRun::RunOutcome Solve() { return modRun::SolveModel(hooks); }

    RecordingHooks hooks;
};
