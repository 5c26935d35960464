#pragma once
// The shipped front double wishbone solved over its own ride run, in a program folder of its
// own, for the plot window tests; every window is closed and every dialog answer removed
// afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ModelTables.h"
#include "util/ProgramFolders.h"
#include "app/SdfTables.h"
#include "app/clsModel.h"
#include "app/gui/FormFactory.h"
#include "util/gui/QtUserPrompt.h"
#include "app/gui/WindowRegistry.h"
#include "app/modFileIO.h"
#include "app/modVariables.h"
#include "results/PlotDataStore.h"
#include "results/gui/ChartControl.h"
#include "results/gui/frmPlot.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"
#include "util/gui/clsFileOpenSaveDialog.h"
#include "tests/support/gui/WindowTestHelpers.h"

class PlotWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.ProvideResources({"Kinevra.ini", "Material.Mat", "Model_Template.kvx", "UserSDFDefaults.dat", "SDFDefaults.dat"});
        CurrentModel = clsModel();
        CurrentRunType = "Ride";
        ModelSolved = false;
        ExampleModels::PrepareProgramState();
        modVariables::ReadUserSDFDefaults();
        modVariables::ReadSDFDefaults();
        modVariables::ApplyUserSDFDefaults();
        const std::string file = OpenExampleModel(ExampleModels::kFrontDoubleWishbone);
        ASSERT_EQ(CurrentModel.ModelFile(), file);
        modRun::RunHooks window;
        ASSERT_EQ(modRun::SolveModel(window), modRun::RunOutcome::Completed) << prompt.All();
        ProgramFolders::PlotDirectory = folder.Dir();
        ProgramFolders::ModelDirectory = folder.Dir();
        prompt.Clear();
    }
    void TearDown() override {
        WindowRegistry::CloseAll();
        Settle();
        clsFileOpenSaveDialog::testAnswer = nullptr;
        ModelSolved = false;
        PlotDataStore = PlotDataStoreType();
    }

    static void Settle() { WindowTest::Settle(); }
    // The plot window as the main window's Plot button opens it; nullptr when it did not open.
    static frmPlot* OpenPlot() {
        QWidget* w = FormFactory::Show("frmPlot");
        if (w) w->resize(900, 560);
        return qobject_cast<frmPlot*>(w);
    }
    // The file dialog answers path (or Cancel for ""), and records the dialogs it was shown.
    void AnswerFile(const std::string& path) {
        clsFileOpenSaveDialog::testAnswer = [this, path](const clsFileOpenSaveDialog& d,
                                                         long type) -> std::optional<std::vector<std::string>> {
            dialogs.push_back({d.DialogTitle(), d.Filter(), d.InitialDir(), type});
            if (path.empty()) return std::nullopt;
            return std::vector<std::string>{path};
        };
    }
    // The reported cases of the run, in order.
    static std::vector<int> ReportedCases() {
        std::vector<int> cases;
        for (int i = 1; i <= LoadCases.Count(); ++i)
            if (LoadCases[i] != " ") cases.push_back(i);
        return cases;
    }
    static int SdfNumber(const std::string& name) {
        for (int s = 1; s <= kSdfCount; ++s)
            if (SdfNames[s] == name) return s;
        return 0;
    }
    static void Select(QListWidget* list, const std::string& text) {
        const auto found = list->findItems(ToQt(text), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text;
        list->setCurrentItem(found.first());
    }
    static std::string Current(QListWidget* list) {
        return list->currentItem() ? FromQt(list->currentItem()->text()) : std::string();
    }
    static void Shot(QWidget* w, const char* name) { WindowTest::Shot(w, name); }
    // Standard output of a command, "" when it fails.
    static std::string Run(const std::string& command) {
        std::string out;
        FILE* p = popen(command.c_str(), "r");
        if (!p) return out;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        return pclose(p) == 0 ? out : std::string();
    }

    struct Shown {
        std::string title, filter, initialDir;
        long type;
    };
    std::vector<Shown> dialogs;
    TempFolder folder;
    ScriptedPrompt prompt;
};

// The same with the plot window open.
class OpenPlotTest : public PlotWindowTest {
protected:
    void SetUp() override {
        PlotWindowTest::SetUp();
        if (HasFatalFailure()) return;
        plot = OpenPlot();
        ASSERT_NE(plot, nullptr);
    }
    frmPlot* plot = nullptr;
};
