#pragma once
// A small model for the derived-geometry tests, put together through the create operations the
// way the editors and the model-file reader leave it: the four built-in relationships, the
// system's own axes (lateral = model -Y), a millimetre model, and number flags marked as a load
// marks them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/ViewDefaults.h"
#include "app/clsUnitConvertion.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "tests/support/LookupFixture.h"
#include "tests/support/ScriptedPrompt.h"

inline void AddDistanceUnit(const std::string& label, double conversion) {
    clsUnit u;
    u.SetUnit(label);
    u.SetConvertion(conversion);
    DistanceUnits.Add(u);
}

class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGeometryModel();
        CreateBuiltInRelationships();
        builtIns_ = Relationships;
        AddDistanceUnit("mm", 1.0);
        AddDistanceUnit("in", 1.0 / 25.4);
        ModelUnits.DistanceLabel = "mm";
        UseLateralAxis(0, -1, 0);
        MarkLoaded();
    }
    void TearDown() override { ResetGeometryModel(); }

    static void ResetGeometryModel() {
        ResetModelForTest();
        DistanceUnits.Clear();
        ModelUnits = ModelUnitsRecord();
        AxisMatrix = AxisMatrixType();
        SuspensionPosition = kFront;
        VirtualKingpin = false;
        VehicleKeyPoints.fill(0);
        VehicleValues.fill(0.0f);
        InitialCamber = InitialToe = 0.0;
    }

    // Row 1 (vehicle lateral) of AxisMatrix, and the mirror state that follows from it.
    static void UseLateralAxis(float x, float y, float z) {
        AxisMatrix(1, 1) = x;
        AxisMatrix(1, 2) = y;
        AxisMatrix(1, 3) = z;
        modMCS::UpdateSymmetryAxis();
    }

    // The number flags as a model load leaves them: exactly the numbers in the tables.
    static void MarkLoaded() {
        modMCS::ClearBodyNumbers();
        modPoints::ClearSubPointNumbers();
        modMCS::MarkUsedNumbers();
        modPoints::ClearRelationshipNumbers();
        modPoints::MarkUsedRelationshipNumbers();
        modMCS::ClearComponentNumbers();
        modMCS::MarkUsedComponentNumbers();
    }

    static void AddPoint(int number, const std::string& name, double x = 0, double y = 0, double z = 0,
                         int relativePoint = 0, int relativeType = 0, int show = 1) {
        modCreateDelete::CreatePointStatement(name, number, x, y, z, relativePoint, relativeType, "", show,
                                              kKeep);
    }
    static int AddComponent(const std::string& name, int type, double p1 = 0) {
        modCreateDelete::CreateCompStatement(name, p1, 0, 0, 0, 0, 0, kKeep, type, 1, kKeep);
        return Components[Components.Count()].Number;
    }
    static int AddBody(const std::string& name) {
        std::string letter;
        int show = 1, index = kKeep;
        return modCreateDelete::CreateBodyStatement(name, 0, letter, show, index);
    }

    static const PointRecord& Point(const std::string& name) {
        const int i = modPoints::FindPointIndex(name);
        if (i < 0) throw std::runtime_error("no point named " + name);
        return Points[i];
    }
    static const RelationshipRecord& RelationshipOf(const std::string& pointName) {
        const int r = modPoints::FindRelationshipNumber(Point(pointName).RelativeType);
        if (r < 0) throw std::runtime_error("no relationship for " + pointName);
        return Relationships[r];
    }
    static std::vector<std::string> PointNames() {
        std::vector<std::string> names;
        for (const PointRecord& p : Points) names.push_back(p.Name);
        return names;
    }

    // The four built-in relationships are exactly as the start-up made them.
    void ExpectBuiltInsUntouched() const {
        for (int i = 1; i <= kBuiltInRelationshipCount; ++i) {
            const RelationshipRecord& now = Relationships[i];
            const RelationshipRecord& then = builtIns_[i];
            EXPECT_EQ(now.Name, then.Name) << i;
            EXPECT_EQ(now.Number, then.Number) << i;
            for (int row = 1; row <= 3; ++row)
                for (int col = 1; col <= 4; ++col) EXPECT_EQ(now.At(row, col), then.At(row, col)) << i;
        }
    }

    ScriptedPrompt prompt;

private:
    Table<RelationshipRecord> builtIns_;
};

// Offset (column 4) of a relationship.
#define EXPECT_OFFSET(rel, dx, dy, dz, tol)          \
    do {                                             \
        EXPECT_NEAR((rel).At(1, 4), (dx), (tol));    \
        EXPECT_NEAR((rel).At(2, 4), (dy), (tol));    \
        EXPECT_NEAR((rel).At(3, 4), (dz), (tol));    \
    } while (0)
#define EXPECT_XYZ(p, x, y, z)          \
    do {                                \
        EXPECT_NEAR((p).X, (x), 1e-4);  \
        EXPECT_NEAR((p).Y, (y), 1e-4);  \
        EXPECT_NEAR((p).Z, (z), 1e-4);  \
    } while (0)
