// The manual's chapter "Building a double wishbone from File > New", done as a user does it: the
// steps of doc/walkthrough.txt (the file the chapter is written from) replayed through the
// program's windows from File > New, by their control names. The model it builds solves, and at
// design its points and the design factors the chapter lists are the example's.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/ModelTables.h"
#include "app/SdfTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "app/modMCS.h"
#include "app/modMCSLookups.h"
#include "app/modVariables.h"
#include "solver/LoadCases.h"
#include "solver/ResultTables.h"
#include "tests/gui_main/MainWindowFixture.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"
#include "tests/support/gui/WindowTestHelpers.h"
#include "tools/gui/Walkthrough.h"
#include "util/gui/clsFileOpenSaveDialog.h"

namespace {

namespace fs = std::filesystem;

// What the model and its last run give at design: every point by name (in upper case: the
// program finds names whatever their case, and the point dialog gives a keyword the spelling of
// its list), where the model has it and where the design case put it, and the chapter's factors
// (left, average, right).
struct AtDesign {
    std::map<std::string, std::array<double, 3>> points, solved;
    std::map<int, std::array<double, 3>> factors;
};

AtDesign Take(const std::string& designCase, const std::vector<int>& factors) {
    AtDesign d;
    int c = 0;
    for (int k = 1; k <= LoadCases.Count(); ++k)
        if (LoadCases[k] == designCase) c = k;
    EXPECT_GT(c, 0) << "no case " << designCase;
    if (c == 0) return d;
    for (int p = 1; p <= Points.Count(); ++p) {
        const std::string name = modMCS::UpperCase(Points[p].Name);
        d.points[name] = {Points[p].X, Points[p].Y, Points[p].Z};
        d.solved[name] = {CasePointPositions(c, p, 1), CasePointPositions(c, p, 2), CasePointPositions(c, p, 3)};
    }
    for (int n : factors) d.factors[n] = {SdfValues(c, n, 1), SdfValues(c, n, 2), SdfValues(c, n, 3)};
    return d;
}

void ExpectPointsAlike(const std::map<std::string, std::array<double, 3>>& built,
                       const std::map<std::string, std::array<double, 3>>& example, const char* what) {
    for (const auto& [name, at] : example) {
        const auto it = built.find(name);
        if (it == built.end()) {
            ADD_FAILURE() << "the built model lacks the point " << name;
            continue;
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(it->second[k], at[k], 0.01) << what << " " << name << " coordinate " << k + 1;
    }
    for (const auto& [name, at] : built)
        if (!example.count(name)) ADD_FAILURE() << "the built model has a point the example lacks: " << name;
}

class WalkthroughTest : public FreshMainWindow {
protected:
    // The replay, with every message the program shows taken as a fault of the step.
    Walkthrough::Replay Replayer(const Walkthrough::Script& script) {
        Walkthrough::Replay replay(script, win);
        replay.filePath = [this](const std::string& name) { return dir.Path(name); };
        replay.shot = [](QWidget* w, const std::string& name) { WindowTest::Shot(w, name.c_str()); };
        replay.afterAction = [this, &script](const Walkthrough::Action& a) {
            if (prompt.messages.empty()) return;
            const std::string all = prompt.All();
            prompt.Clear();
            throw Walkthrough::Failure(Walkthrough::Where(script, a) + ": the program said: " + all);
        };
        return replay;
    }
};

TEST_F(WalkthroughTest, TheChaptersStepsBuildTheExampleFromFileNew) {
    const Walkthrough::Script script = Walkthrough::Read(fs::path(KINEVRA_SOURCE_DIR) / "doc" / "walkthrough.txt");
    const auto [designCase, factors] = Walkthrough::ExpectedOf(script.Find("check"));
    ASSERT_FALSE(designCase.empty());
    // The factors the chapter promises: caster, kingpin inclination, scrub radius, camber, toe,
    // wheel rate and spring load.
    EXPECT_EQ(factors, (std::vector<int>{5, 8, 9, 6, 7, 39, 84}));

    // A file dialog the chapter does not answer is a fault, not a wait for a user.
    bool unanswered = false;
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        unanswered = true;
        return std::optional<std::vector<std::string>>();
    };
    Walkthrough::Replay replay = Replayer(script);
    try {
        replay.Run("new", "save");
    } catch (const Walkthrough::Failure& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(ModelSolved);
    EXPECT_FALSE(unanswered);
    EXPECT_TRUE(fs::exists(dir.Path("My Double Wishbone.kvm")));
    EXPECT_FALSE(ModelChanged) << "saved";
    const AtDesign built = Take(designCase, factors);
    // The rest of the chapter, the roll run, on the model it built.
    try {
        replay.Run("check", script.steps.back().id);
    } catch (const Walkthrough::Failure& e) {
        FAIL() << e.what();
    }
    EXPECT_TRUE(ModelSolved);
    EXPECT_EQ(CurrentRunType, modLoadCases::kRunRoll);

    // The example, opened as File > Open opens it, and the chapter's ride run on it.
    const std::string example = ExampleModelPath(ExampleModels::kFrontDoubleWishbone);
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog&, long) {
        return std::optional<std::vector<std::string>>({example});
    };
    win->mnuFileOpen_Click();
    clsFileOpenSaveDialog::testAnswer = nullptr;
    ASSERT_EQ(CurrentModel.ModelFile(), example) << prompt.All();
    try {
        replay.RunStep("ride");
    } catch (const Walkthrough::Failure& e) {
        FAIL() << e.what();
    }
    const AtDesign expected = Take(designCase, factors);
    ASSERT_FALSE(expected.points.empty());

    ExpectPointsAlike(built.points, expected.points, "design");
    ExpectPointsAlike(built.solved, expected.solved, designCase.c_str());
    static const char* kSlot[3] = {"left", "average", "right"};
    for (int n : factors)
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(built.factors.at(n)[s], expected.factors.at(n)[s], 1e-4) << SdfNames[n] << " " << kSlot[s];
    EXPECT_GT(std::fabs(expected.factors.at(84)[0]), 1000.0) << "the ride spring carries the car";
}

}  // namespace
