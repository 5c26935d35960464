#pragma once
// A small suspension model for the editor tests, built the way a model load leaves it: the four
// built-in relationships, lateral axis model -Y (so mirrors negate Y through "Symmetric-2"), a
// millimetre model, the number flags marked from the tables.
//
// Bodies: Ground -1 (twin -6), ARM 3 (twin 43), KNUCKLE 4 (twin 44), SUBFRAME 5 (no twin),
// RACK 81. Points: LBJ 301 on ARM with its mirror LBJ(SYM) 4301.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/ViewDefaults.h"
#include "app/clsUnitConvertion.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "tests/app/LookupFixture.h"
#include "tests/support/ScriptedPrompt.h"

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModelForTest();
        CreateBuiltInRelationships();
        AxisLabels = {"", "X", "Y", "Z"};
        ModelUnits = ModelUnitsRecord();
        ModelUnits.DistanceLabel = "mm";
        clsUnit mm;
        mm.SetUnit("mm");
        mm.SetConvertion(1.0);
        DistanceUnits.Clear();
        DistanceUnits.Add(mm);
        AxisMatrix = AxisMatrixType();
        AxisMatrix(1, 1) = 0;
        AxisMatrix(1, 2) = -1;
        AxisMatrix(1, 3) = 0;
        modMCS::UpdateSymmetryAxis();
        VehicleValues.fill(0.0f);
        AddBody(-1, "Ground", -6);
        AddBody(-6, "Ground(SYM)", -1, 0);
        AddBody(3, "ARM", 43);
        AddBody(43, "ARM(SYM)", 3, 0);
        AddBody(4, "KNUCKLE", 44);
        AddBody(44, "KNUCKLE(SYM)", 4, 0);
        AddBody(5, "SUBFRAME", 0);
        AddBody(81, "RACK", 0);
        AddPoint(301, "LBJ", 10, 700, -150, 0, 0, 1, "A");
        AddPoint(4301, "LBJ(SYM)", 10, -700, -150, 301, 3, 0, "A");
        MarkLoaded();
        ModelChanged = false;
        ModelSolved = true;
    }
    void TearDown() override {
        ResetModelForTest();
        DistanceUnits.Clear();
    }

    static void AddBody(int number, const std::string& name, int twin, int show = 1) {
        BodyRecord b;
        b.Number = static_cast<int16_t>(number);
        b.Name = name;
        b.SymmetricBodyNumber = static_cast<int16_t>(twin);
        b.Show = static_cast<int16_t>(show);
        Bodies.Append(b);
    }
    static void AddPoint(int number, const std::string& name, double x, double y, double z, int control = 0,
                         int relation = 0, int show = 1, const std::string& letter = "") {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(number);
        p.Name = name;
        p.X = x;
        p.Y = y;
        p.Z = z;
        p.RelativePoint = static_cast<int16_t>(control);
        p.RelativeType = static_cast<int16_t>(relation);
        p.Show = static_cast<int16_t>(show);
        p.Letter = letter;
        Points.Append(p);
    }
    static void AddRelationship(int number, const std::string& name, float dx, float dy, float dz) {
        RelationshipRecord r;
        r.Number = static_cast<int16_t>(number);
        r.Name = name;
        for (int k = 1; k <= 3; ++k) r.At(k, k) = 1;
        r.At(1, 4) = dx;
        r.At(2, 4) = dy;
        r.At(3, 4) = dz;
        Relationships.Append(r);
    }
    // The number flags exactly as a model load leaves them.
    static void MarkLoaded() {
        modMCS::ClearBodyNumbers();
        modPoints::ClearSubPointNumbers();
        modMCS::MarkUsedNumbers();
        modPoints::ClearRelationshipNumbers();
        modPoints::MarkUsedRelationshipNumbers();
    }
    static const PointRecord& Point(const std::string& name) {
        const int i = modPoints::FindPointIndex(name);
        if (i < 0) throw std::runtime_error("no point named " + name);
        return Points[i];
    }
    static std::vector<std::string> PointNames() {
        std::vector<std::string> v;
        for (const PointRecord& p : Points) v.push_back(p.Name);
        return v;
    }

    ScriptedPrompt prompt;
};
