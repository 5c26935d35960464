#pragma once
// The component and assembly window tests: a program folder of their own with the shipped
// settings, template and material library, and a copy of the shipped front double wishbone
// opened from it as a user opens it, ready to be solved.
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/ExampleModels.h"

template <class Window>
class ExampleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
        ExampleModels::PrepareProgramState();
        model = dir.Path(ExampleModels::kFrontDoubleWishbone);
        std::filesystem::copy_file(ExampleModelPath(ExampleModels::kFrontDoubleWishbone), model);
        Open();
    }
    void TearDown() override {
        window.reset();
        WindowTest::Settle();
        modMCS::ClearModel();
        AddRemoveEnabled = false;
        ModelChanged = false;
        CurrentModel = clsModel();
    }
    // Reads the copy, as File Open does.
    void Open() {
        CurrentModel.SetModelFile(model);
        modFileIO::OpenModelFile();
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        AddRemoveEnabled = true;
        ModelChanged = false;
    }
    void Save() {
        CurrentModel.SetModelFile(model);
        ASSERT_TRUE(modFileIO::WriteModelFile()) << prompt.All();
    }
    void Show() {
        window = std::make_unique<Window>();
        window->show();
    }
    auto* ui() { return window->ui(); }
    // The user picks an entry of a drop-down list.
    static void Choose(QComboBox* box, const QString& text) {
        const int pos = box->findText(text);
        ASSERT_GE(pos, 0) << text.toStdString();
        box->setCurrentIndex(pos);
        emit box->activated(pos);
    }

    TempFolder dir;
    ScriptedPrompt prompt;
    std::string model;
    std::unique_ptr<Window> window;
};
