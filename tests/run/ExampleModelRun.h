#pragma once
// A shipped example opened from a program folder of the test's own (the shipped settings,
// template and material library) and solved by the program's run, as a user opens and solves it.
#include <gtest/gtest.h>

#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"

class ExampleModelRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        ExampleModels::PrepareProgramState();
        CurrentModel = clsModel();
        StopSolution = false;
        AddRemoveEnabled = true;
        ModelChanged = false;
    }
    void TearDown() override {
        AddRemoveEnabled = false;
        ModelChanged = false;
        CurrentModel = clsModel();
    }

    void Open(const char* file) {
        prompt.Clear();
        OpenExampleModel(file);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    }

    modRun::RunOutcome Solve() {
        prompt.Clear();
        modRun::RunHooks hooks;
        return modRun::SolveModel(hooks);
    }

    TempFolder dir;
    ScriptedPrompt prompt;
};
