#pragma once
// An empty model with cleared number flags for every test, and short ways to put records in
// without going through the operations under test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ModelTables.h"
#include "app/modMCSLookups.h"
#include "app/modPoints.h"
#include "tests/support/ScriptedPrompt.h"

inline void ResetModelForTest() {
    Bodies.Reset();
    Points.Reset();
    Relationships.Reset();
    Components.Reset();
    Assemblies.Reset();
    Graphics.Reset();
    LoadCases.Reset();
    LoadStatements.Reset();
    modMCS::ClearBodyNumbers();
    modMCS::ClearComponentNumbers();
    modPoints::ClearSubPointNumbers();
    modPoints::ClearRelationshipNumbers();
    CurrentRunType = "Ride";
}

// A graphic-element record as the table stores it.
inline GraphicRecord MakeGraphic(int point1, int point2, float param1, float param2, float param3, int type,
                                 int color, float alpha, const std::string& name) {
    GraphicRecord g;
    g.Point1 = static_cast<int16_t>(point1);
    g.Point2 = static_cast<int16_t>(point2);
    g.Param1 = param1;
    g.Param2 = param2;
    g.Param3 = param3;
    g.GraphicType = static_cast<int16_t>(type);
    g.Color = static_cast<int16_t>(color);
    g.Alpha = alpha;
    g.Name = name;
    return g;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetModelForTest(); }
    void TearDown() override { ResetModelForTest(); }

    static void AddBody(int number, const std::string& name, int twin = 0, int show = 1) {
        BodyRecord b;
        b.Number = static_cast<int16_t>(number);
        b.Name = name;
        b.SymmetricBodyNumber = static_cast<int16_t>(twin);
        b.Show = static_cast<int16_t>(show);
        Bodies.Append(b);
    }
    static void AddPoint(int number, const std::string& name, const std::string& letter = "",
                         int relativePoint = 0, int relativeType = 0, int show = 1) {
        PointRecord p;
        p.PointNumber = static_cast<int16_t>(number);
        p.Name = name;
        p.Letter = letter;
        p.RelativePoint = static_cast<int16_t>(relativePoint);
        p.RelativeType = static_cast<int16_t>(relativeType);
        p.Show = static_cast<int16_t>(show);
        Points.Append(p);
    }
    static void AddComponent(int number, int type, const std::string& name,
                             std::initializer_list<double> params = {}) {
        ComponentRecord c;
        c.Number = static_cast<int16_t>(number);
        c.ComponentType = static_cast<int16_t>(type);
        c.Name = name;
        int k = 0;
        for (double p : params) c.P[k++] = p;
        Components.Append(c);
    }

    ScriptedPrompt prompt;
};

// A program directory of its own holding a settings file with the given text (LF line ends
// are written as CR LF), for the tests that read catalogues.
class SettingsDir {
public:
    explicit SettingsDir(const std::string& ini);
    ~SettingsDir();
    SettingsDir(const SettingsDir&) = delete;
    SettingsDir& operator=(const SettingsDir&) = delete;

private:
    std::filesystem::path dir_;
};
