#pragma once
// The graphic-element editor on a small model: the shipped catalogue of element kinds, a
// millimetre model with three materials and these bodies and points (each with its mirror):
//   Ground -1 (twin -6): PIVOT -101 (letter PV), PIVOT(SYM) -601
//   ARM 1 (twin 41):     LBJ 101 (LB), UBJ 102 (UB); LBJ(SYM) 4101, UBJ(SYM) 4102 on ARM(SYM)
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/ModelTables.h"
#include "tests/support/LookupFixture.h"
#include "tests/support/TempFolder.h"
#include "view3d/viewer/GraphicsEditor.h"

class GraphicsTest : public ModelTest {
protected:
    using P = GraphicsPanel;

    void SetUp() override {
        ModelTest::SetUp();
        dir.ProvideResources({"Kinevra.ini"});
        BuildModel();
    }
    // The bodies, points, materials and unit above, in empty tables.
    static void BuildModel() {
        AddBody(-1, "Ground", -6);
        AddBody(-6, "Ground(SYM)", -1, 0);
        AddBody(1, "ARM", 41);
        AddBody(41, "ARM(SYM)", 1, 0);
        AddPoint(-101, "PIVOT", "PV");
        AddPoint(-601, "PIVOT(SYM)", "PV");
        AddPoint(101, "LBJ", "LB");
        AddPoint(102, "UBJ", "UB");
        AddPoint(4101, "LBJ(SYM)", "LB");
        AddPoint(4102, "UBJ(SYM)", "UB");
        MaterialLibrary.Reset();
        for (const char* name : {"Black", "Silver", "Red"}) {
            MaterialRecord m;
            m.Name = name;
            MaterialLibrary.Append(m);
        }
        ModelUnits = ModelUnitsRecord();
        ModelUnits.DistanceLabel = "mm";
        AddRemoveEnabled = true;
        ModelChanged = false;
    }
    void TearDown() override {
        MaterialLibrary.Reset();
        ModelUnits = ModelUnitsRecord();
        AddRemoveEnabled = ModelChanged = false;
        ModelTest::TearDown();
    }

    // Selects the entry of the named point ("" selects nothing, "(blank)" the closing blank
    // entry, any other text that is a body's name its heading).
    static void Choose(PanelList& list, const std::string& name) {
        if (name.empty()) {
            list.SetListIndex(-1);
            return;
        }
        for (int e = 0; e < list.ListCount(); ++e) {
            const std::string t = list.ItemText(e);
            const bool point = t.rfind("   (", 0) == 0 && t.size() > name.size() + 2 &&
                               t.compare(t.size() - name.size() - 2, std::string::npos, ") " + name) == 0;
            if (point || (name == "(blank)" && t == " ") || (!point && t == name)) {
                list.SetListIndex(e);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << name;
    }

    // Everything the panel takes, as a user enters it.
    struct Fields {
        std::string comment = "Rod";
        int kind = 3;
        std::string point1 = "LBJ", point2 = "UBJ", orientation;
        std::array<std::string, 3> params{"40", "30", ""};
        int color = 2;  // 1-based material; 0 none
        bool nonSymmetric = false;
    };
    static void Enter(GraphicsEditor& ed, const Fields& f) {
        P& p = ed.Panel;
        p.SetText(P::kComment, f.comment);
        p.Kinds.SetListIndex(f.kind - 1);
        Choose(p.Point1, f.point1);
        if (p.Point2Enabled) Choose(p.Point2, f.point2);
        if (p.OrientationEnabled) Choose(p.Orientation, f.orientation);
        for (int k = 0; k < 3; ++k)
            if (p.ParamEnabled[k]) p.SetText(static_cast<P::Control>(P::kParam1 + k), f.params[k]);
        p.Colors.SetListIndex(f.color - 1);
        p.NonSymmetric = f.nonSymmetric;
    }
    static std::string Describe(const GraphicRecord& g) {
        return g.Name + " " + std::to_string(g.Point1) + "," + std::to_string(g.Point2) + " P " +
               std::to_string(g.Param1) + "," + std::to_string(g.Param2) + "," + std::to_string(g.Param3) +
               " kind " + std::to_string(g.GraphicType) + " colour " + std::to_string(g.Color) + " alpha " +
               std::to_string(g.Alpha);
    }
    static std::string Table() {
        std::string s;
        for (const GraphicRecord& g : Graphics) s += Describe(g) + "\n";
        return s;
    }

    TempFolder dir;
};
