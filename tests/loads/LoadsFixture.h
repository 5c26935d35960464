#pragma once
// A small front-corner model (ground, knuckle and lower arm, each with its mirror twin), built
// through the create operations, with the settings file and units of a real program folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ViewDefaults.h"
#include "app/clsUnitConvertion.h"
#include "app/modCreateDelete.h"
#include "app/modMCS.h"
#include "solver/LoadCases.h"
#include "solver/ModelPrep.h"
#include "solver/PrepState.h"
#include "solver/Vec3.h"
#include "tests/support/LookupFixture.h"
#include "tests/support/TempFolder.h"

// One load statement as a comparable row.
struct StatementRow {
    int c, element, axis;
    double value;
    int kind;
};

class LoadsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        folder.ProvideResources({"Kinevra.ini"});
        DistanceUnits.Clear();
        DistanceUnits.UnitType("Distance");
        ModelUnits = ModelUnitsRecord{};
        ModelUnits.ForceLabel = "N";
        ModelUnits.DistanceLabel = "mm";
        ModelUnits.AngleLabel = "DEG";
        AxisMatrix = AxisMatrixType{};  // lateral X, fore-aft Y, vertical Z
        AxisLabels = {"", "X", "Y", "Z"};
        modMCS::UpdateSymmetryAxis();
        CreateBuiltInRelationships();
        VehicleKeyPoints.fill(0);
        VehicleValues.fill(0);
        VehicleValues[3] = 300;  // tire static loaded radius
        ProjectHeader.PositionText = "Front Suspension";
        SuspensionPosition = kFront;
        LeafSpringTables.Reset();
        LoadsApplied = false;
        CustomFixedCount = 0;
    }
    void TearDown() override {
        LeafSpringTables.Reset();
        ModelTest::TearDown();
    }

    static void Point(int number, const std::string& name, double x, double y, double z,
                      int relativePoint = 0, int relativeType = 0, const std::string& letter = "P") {
        modCreateDelete::CreatePointStatement(name, number, x, y, z, relativePoint, relativeType,
                                              letter, 1, kKeep);
    }
    // A point and its "(SYM)" twin mirrored across the lateral axis X.
    static void PointPair(int number, const std::string& name, double x, double y, double z) {
        Point(number, name, x, y, z);
        Point(modPoints::SymmetricNumber(number), name + "(SYM)", -x, y, z, number, 2);
    }
    static void Assembly(const std::string& name, int component, int position, int connection,
                         int ref1 = 0, int ref2 = 0) {
        modCreateDelete::CreateAssmStatement(name, component, position, connection, ref1, ref2, 1,
                                             "A", kKeep);
    }
    // An assembly and its twin between the mirror points.
    static void AssemblyPair(const std::string& name, int component, int position, int connection,
                             int ref1 = 0, int ref2 = 0) {
        auto m = [](int p) { return p == 0 ? 0 : modPoints::SymmetricNumber(p); };
        Assembly(name, component, position, connection, ref1, ref2);
        Assembly(name + "(SYM)", component, m(position), m(connection), m(ref1), m(ref2));
    }

    // Ground -1/-6, KNUCKLE 1/41, LCA 2/42; the wheel centre 101 and its contact patch with the
    // ground copies; a lower arm on a bushing, a ball joint, a spring and an upper link.
    void BuildCorner() {
        AddBody(-1, "Ground", -6);
        AddBody(-6, "Ground(SYM)", -1);
        AddBody(1, "KNUCKLE", 41);
        AddBody(41, "KNUCKLE(SYM)", 1);
        AddBody(2, "LCA", 42);
        AddBody(42, "LCA(SYM)", 2);
        PointPair(101, "WHEEL CENTER", 700, 0, 300);
        PointPair(102, "TIRE CONTACT PATCH", 700, 0, 0);
        PointPair(-101, "TIRE CONTACT PATCH(GND)", 700, 0, 0);
        PointPair(103, "SPINDLE REFERENCE", 700, -100, 300);
        PointPair(104, "UPPER BALL JOINT", 650, 10, 450);
        PointPair(105, "LOWER BALL JOINT", 680, -5, 150);
        PointPair(201, "LCA FRONT", 300, 200, 160);
        PointPair(202, "LCA REAR", 300, -200, 160);
        PointPair(203, "SPRING BOTTOM", 450, 0, 180);
        PointPair(204, "LBJ ON LCA", 680, -5, 150);
        PointPair(-102, "UPPER LINK MOUNT", 350, 20, 480);
        PointPair(-103, "SPRING TOP", 420, 0, 520);
        PointPair(-104, "LCA FRONT(GND)", 300, 200, 160);
        AddComponent(1, kCompBushing, "LCA BUSH", {1000, 1000, 500, 10, 10, 10});
        AddComponent(2, 12, "BALL JOINT", {100, 100, 100, 0, 0, 0});
        AddComponent(3, kCompSpringDamper, "SPRING", {50, 300, 0, 0, 0, 0});
        AddComponent(4, kCompFixedLink, "UPPER LINK", {0, 0, 0, 0, 0, 0});
        AssemblyPair("LCA FRONT BUSH", 1, 201, -104, 202, 203);
        AssemblyPair("LOWER BALL JOINT", 2, 105, 204);
        AssemblyPair("SPRING", 3, 203, -103, 201);
        AssemblyPair("UPPER LINK", 4, 104, -102, -103);
        modMCS::MarkUsedNumbers();
        modMCS::MarkUsedComponentNumbers();
        modPoints::MarkUsedRelationshipNumbers();
        VehicleKeyPoints[1] = 101;
        VehicleKeyPoints[3] = 4101;
    }

    // What the run and the case driver do before the model preparation, then the preparation.
    static bool PrepareRun(int suspensionEnd = 1) {
        SizeRunArrays();
        SizeBodyWorkArrays(Bodies.Count());
        ChooseBodyReferencePoints(suspensionEnd);
        return Module2::PRERUN();
    }
    // Columns of a frame are unit, pairwise orthogonal, and axis 1 x axis 2 = axis 3.
    static void ExpectRightHandedOrthonormal(const Matrix3x3& f, const std::string& what) {
        const Values3 a1 = Column(f, 1), a2 = Column(f, 2), a3 = Column(f, 3);
        EXPECT_NEAR(Norm(a1), 1, 1e-12) << what;
        EXPECT_NEAR(Norm(a2), 1, 1e-12) << what;
        EXPECT_NEAR(Norm(a3), 1, 1e-12) << what;
        EXPECT_NEAR(Dot(a1, a2), 0, 1e-12) << what;
        EXPECT_NEAR(Dot(a1, a3), 0, 1e-12) << what;
        const Values3 c = Cross(a1, a2);
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(c[k], a3[k], 1e-12) << what;
    }

    // The cases and statements as one comparable picture.
    using Statement = StatementRow;
    static std::vector<std::string> CaseNames() {
        std::vector<std::string> v;
        for (const std::string& n : LoadCases) v.push_back(n);
        return v;
    }
    static std::vector<Statement> Statements() {
        std::vector<Statement> v;
        for (const LoadStatementRecord& s : LoadStatements)
            v.push_back({s.CaseNumber, s.ElementNumber, s.Axis, s.Value, s.Kind});
        return v;
    }

    TempFolder folder;
};

inline bool operator==(const StatementRow& a, const StatementRow& b) {
    return a.c == b.c && a.element == b.element && a.axis == b.axis && a.kind == b.kind &&
           std::abs(a.value - b.value) < 1e-9;
}
inline std::ostream& operator<<(std::ostream& os, const StatementRow& s) {
    return os << "(" << s.c << ", " << s.element << ", " << s.axis << ", " << s.value << ", "
              << s.kind << ")";
}
