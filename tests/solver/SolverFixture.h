#pragma once
// Small models built through the model tables and prepared the way a run prepares them, for the
// tests of the equilibrium iteration: the two fixed bodies at table rows 1 and 2, free bodies
// after them, points, components, assemblies and the loads of one case.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ProgramState.h"
#include "solver/ModelPrep.h"
#include "solver/Module2Iteration.h"
#include "solver/Orient.h"
#include "solver/SolverState.h"
#include "tests/support/ScriptedPrompt.h"

class SolverFixture : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear() {
        Bodies.Reset();
        Points.Reset();
        Components.Reset();
        Assemblies.Reset();
        LeafSpringTables.Reset();
        VehicleKeyPoints.fill(-1);
        ModelUnits.AngleLabel = "RAD";
        SuspensionPosition = kFront;
        InitialToe = 0;
        SubFrameBushingScale = 1.0;
        AxisMatrix = AxisMatrixType{};
        SuspensionEnd = 3;
        ShowConvergence = false;
        StopSolution = false;
        SolveAbortCode = 0;
        IncrementalRotations = 0;
        ResetSolverSettings();
        for (int i = 1; i <= 6; ++i) VehicleToModelAxis[i] = ModelToVehicleAxis[i] = static_cast<int16_t>(i);
    }

    // The two fixed bodies: "Ground" (-1) and its twin (-6).
    static void AddGround() {
        AddBody(-1, "Ground");
        AddBody(-6, "Ground(SYM)");
    }
    static int AddBody(int number, const std::string& name) {
        BodyRecord b;
        b.Number = static_cast<int16_t>(number);
        b.Name = name;
        return Bodies.Append(b);
    }
    static int AddPoint(int number, double x, double y, double z, const std::string& name = "") {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(number);
        p.X = x;
        p.Y = y;
        p.Z = z;
        p.Name = name.empty() ? "P" + std::to_string(number) : name;
        return Points.Append(p);
    }
    static int AddComponent(int number, int type, std::initializer_list<double> p, const std::string& name,
                            int show = 1) {
        ComponentRecord c;
        c.Number = static_cast<int16_t>(number);
        c.ComponentType = static_cast<int16_t>(type);
        int i = 1;
        for (double x : p) c.Param(i++) = x;
        c.Name = name;
        c.Show = static_cast<int16_t>(show);
        return Components.Append(c);
    }
    static int AddAssembly(int component, int position, int connection, const std::string& name, int ref1 = 0,
                           int ref2 = 0) {
        AssemblyRecord a;
        a.Component = static_cast<int16_t>(component);
        a.Position = static_cast<int16_t>(position);
        a.Connection = static_cast<int16_t>(connection);
        a.Reference1 = static_cast<int16_t>(ref1);
        a.Reference2 = static_cast<int16_t>(ref2);
        a.Name = name;
        return Assemblies.Append(a);
    }

    // What the run and the case driver do before the first case; false when a step refused.
    static bool Prepare() {
        SizeRunArrays();
        SizeBodyWorkArrays(Bodies.Count());
        ChooseBodyReferencePoints(SuspensionEnd);
        if (!Module2::PRERUN() || !Module2::OREINT()) return false;
        SizeSolverRunArrays(Bodies.Count(), Assemblies.Count());
        return true;
    }

    // The loads of one case: kind 0 force or moment, 1 prescribed displacement.
    struct Load {
        int kind;
        int pointNumber;
        int axis;
        double value;
    };
    static void BindLoads(std::initializer_list<Load> loads) {
        SizeCaseLoads(static_cast<int>(loads.size()));
        int k = 0;
        for (const Load& l : loads) {
            ++k;
            CaseLoads.Map[k][1] = static_cast<int16_t>(l.kind);
            CaseLoads.Map[k][2] = static_cast<int16_t>(Module1::FindPnt(l.pointNumber));
            CaseLoads.Map[k][3] = static_cast<int16_t>(l.axis);
            (l.kind == 1 ? CaseLoads.Targets[k] : CaseLoads.Forces[k]) = l.value;
        }
    }

    // One case as the case driver runs it; returns SolveAbortCode after the iteration.
    static int SolveCase() {
        ResetSolverSettings();
        SolveAbortCode = 0;
        int16_t flag = 0;
        Module2::GETIT(flag);
        return SolveAbortCode;
    }

    // Ground, one body "ARM" (number 1) held to ground by a bushing between two coincident
    // points at (10, 20, 30), rates k1..k6. The body's point 101 is its reference point and
    // both wheel centres.
    static void BuildBushingModel(std::initializer_list<double> rates) {
        AddGround();
        AddBody(1, "ARM");
        AddPoint(-101, 10, 20, 30, "BUSH(GND)");
        AddPoint(101, 10, 20, 30, "WHEEL CENTER");
        AddComponent(1, kCompBushing, rates, "BUSH");
        AddAssembly(1, -101, 101, "BUSH");
        VehicleKeyPoints[1] = 101;
        VehicleKeyPoints[3] = 101;
    }

    // Ground, a lower arm on two bushings (with a polynomial curve on the front bushing's x axis)
    // and a knuckle on its ball joint, held by a tie rod, a spring to the arm and a bushing to
    // ground; the frames of the bushings and the spring are not the model axes.
    static void BuildArmAndKnuckle() {
        AddGround();
        AddBody(1, "ARM");
        AddBody(2, "KNUCKLE");
        AddPoint(-101, 0, 0, 0);
        AddPoint(-102, 0, 20, 0);
        AddPoint(-103, 60, -10, 25);
        AddPoint(-104, 40, 5, 40, "SPRING TOP(GND)");
        AddPoint(-105, 80, 5, 45);
        AddPoint(101, 0, 0, 0);
        AddPoint(102, 0, 20, 0);
        AddPoint(103, 50, 10, 0);
        AddPoint(104, 40, 5, 0, "SPRING BOTTOM");
        AddPoint(201, 50, 10, 0, "WHEEL CENTER");
        AddPoint(202, 50, 10, 40);
        AddPoint(203, 60, -10, 20);
        AddPoint(204, 80, 5, 45);
        AddComponent(1, kCompBushing, {1000, 1500, 800, 2e5, 1e5, 3e5}, "LCA BUSH");
        AddComponent(9, kCompAxisCurve, {1000, 0, 300, 0, 0, 999}, "LCA BUSH1");
        AddComponent(2, 13, {100, 100, 100, 0, 0, 0}, "BALL");
        AddComponent(3, kCompFixedLink, {5, 0, 0, 0, 0, 0}, "Tie Rod");
        AddComponent(4, kCompSpringDamper, {45, 50, 0, 0, 0, 0}, "SPRING");
        AddComponent(5, kCompBushing, {2000, 2000, 2000, 1e5, 1e5, 1e5}, "KNUCKLE BUSH");
        AddAssembly(1, -101, 101, "LCA FRONT", 102, 103);
        AddAssembly(1, -102, 102, "LCA REAR", 101, 103);
        AddAssembly(2, 103, 201, "LOWER BALL");
        AddAssembly(3, -103, 203, "TIE ROD");
        AddAssembly(4, -104, 104, "SPRING", 102);
        AddAssembly(5, -105, 204, "KNUCKLE BUSH");
        VehicleKeyPoints[1] = VehicleKeyPoints[3] = 201;
    }

    ScriptedPrompt prompt;
};
