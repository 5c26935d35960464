#pragma once
// The editor window tests: a program directory with the shipped settings file, template and
// material library, and an example model saved to a file and opened from it, as a user has it:
//   bodies Ground (-1, twin -6), LOWER ARM (1, twin 41), KNUCKLE (2, twin 42), SUBFRAME (3);
//   points LOWER BALL JOINT 201 and WHEEL CENTER 202 on KNUCKLE, each with its "(SYM)" twin.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modCreateDelete.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "app/modPoints.h"
#include "app/modPointsDerived.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"

class GeometryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        Open(dir.Path(kDefaultTemplateName));
        for (const char* body : {"LOWER ARM", "KNUCKLE"}) AddBody(body, 1);
        AddBody("SUBFRAME", 0);
        modPoints::CreateBodyPoint("LOWER BALL JOINT", 0, 700, -150, "LB", 2, 1, true, kKeep, 0);
        modPoints::CreateBodyPoint("WHEEL CENTER", 0, 750, 0, "WC", 2, 1, true, kKeep, 0);
        example = dir.Path("example.kvm");
        ASSERT_TRUE(Save(example)) << prompt.All();
        Open(example);
        ASSERT_EQ(Bodies.Count(), 7) << prompt.All();
        ASSERT_EQ(Points.Count(), 4) << prompt.All();
        AddRemoveEnabled = true;
        ModelChanged = false;
        ModelSolved = true;
        prompt.Clear();
    }
    void TearDown() override {
        QApplication::processEvents();
        modMCS::ClearModel();
        AddRemoveEnabled = false;
        ModelChanged = false;
    }

    static void AddBody(const std::string& name, int symmetric) {
        std::string letter;
        int show = 1, index = kKeep;
        modCreateDelete::CreateBodyStatement(name, symmetric, letter, show, index);
    }
    static void Open(const std::string& path) {
        CurrentModel.SetModelFile(path);
        modFileIO::OpenModelFile();
    }
    static bool Save(const std::string& path) {
        CurrentModel.SetModelFile(path);
        return modFileIO::WriteModelFile();
    }
    static const PointRecord* Point(const std::string& name) {
        const int i = modPoints::FindPointIndex(name);
        return i > 0 ? &Points[i] : nullptr;
    }

    TempFolder dir;
    ScriptedPrompt prompt;
    std::string example;
};
