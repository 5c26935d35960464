#pragma once
// The vehicle windows' tests: a program folder of the test's own with the shipped settings
// file, template and material library, and a model saved from the template into a folder of
// its own (so that it is not the default template) and opened from there.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/clsUnitConvertion.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "tests/support/FileIoFixture.h"
#include "tests/support/gui/WindowTestHelpers.h"

class VehicleWindowTest : public FileIoTest {
protected:
    void SetUp() override {
        FileIoTest::SetUp();
        ForceUnits.Clear();
        ForceUnits.UnitType("Force");
        DistanceUnits.Clear();
        DistanceUnits.UnitType("Distance");
        Open(TemplatePath());
        model = dir.Path("model.kvm");
        ASSERT_TRUE(Save(model)) << prompt.All();
        Reopen();
    }
    void TearDown() override {
        WindowTest::Settle();
        FileIoTest::TearDown();
    }
    // Writes the model as it stands and opens it again, as a user saving and reopening does.
    void Reopen() {
        ASSERT_TRUE(Save(model)) << prompt.All();
        Open(model);
        ModelChanged = false;
        prompt.Clear();
    }

    std::string model;
};
