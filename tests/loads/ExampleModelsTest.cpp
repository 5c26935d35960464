// Every shipped example model prepares for every run type it can run, with every assembly frame
// orthonormal and right-handed.
#include <algorithm>
#include <filesystem>

#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "app/modPointsDerived.h"
#include "app/modVehicle.h"
#include "solver/Orient.h"
#include "solver/SolverState.h"
#include "tests/loads/LoadsFixture.h"

using namespace modLoadCases;

namespace {

std::vector<std::string> ExampleModels() {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and the test then runs on the corner model alone.
    for (const auto& e : std::filesystem::directory_iterator(KINEVRA_EXAMPLES_DIR, ec)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".kvm" || ext == ".KVM") files.push_back(e.path().string());
    }
    // Directory order is unspecified; sorting keeps the order of the runs the same everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

class ExampleModelsTest : public LoadsTest {
protected:
    void SetUp() override {
        LoadsTest::SetUp();
        folder.ProvideResources({"Material.Mat", "Model_Template.kvx"});
    }
};

TEST_F(ExampleModelsTest, EveryRunTypePreparesWithOrthonormalFrames) {
    // The shipped examples, and the corner model of these tests as written to a file.
    std::vector<std::string> models = ExampleModels();
    BuildCorner();
    // The rack is added so that at least one model can make a steering run.
    AddBody(81, "RACK", 81);
    Point(8101, "INNER TIE ROD END", 250, 100, 200);
    Point(-105, "RACK MOUNT", 250, 100, 200);
    AddComponent(5, kCompRack, "RACK", {1000, 0, 0, 0, 0, 1});
    Assembly("RACK", 5, 8101, -105);
    modMCS::MarkUsedNumbers();
    // The model goes through a file so that it is read back in the same way as the examples.
    CurrentModel.SetModelFile(folder.Path("corner.kvm"));
    ASSERT_TRUE(modFileIO::WriteModelFile()) << prompt.All();
    models.push_back(folder.Path("corner.kvm"));
    const char* runs[] = {kRunRide,         kRunRoll,           kRunSteering,       kRunLatForcePar,
                          kRunLatForceOpp,  kRunLongitudinal,   kRunAlignTorquePar, kRunAlignTorqueOpp,
                          kRunCustom};
    int steeringRuns = 0;
    for (const std::string& model : models) {
        for (const char* run : runs) {
            const std::string what = model + " / " + run;
            // The model is read again for each run type, because Apply and the preparation below
            // change its tables.
            CurrentModel.SetModelFile(model);
            modFileIO::OpenModelFile();
            ASSERT_TRUE(prompt.messages.empty()) << what << "\n" << prompt.All();

            // Comes before the inputs are filled: it locates the key points used below and tells
            // whether the model can steer.
            const OpeningState open = OpenLoads();
            if (run == std::string(kRunSteering) && !open.SteeringEnabled) continue;
            LoadInputs in;
            in.RunType = run;
            in.RecirculatingBall = open.RecirculatingBall;
            ASSERT_TRUE(LoadRunTypeInputs(in)) << what << "\n" << prompt.All();
            // The key point is a point number, not an index, so it has to be looked up.
            const int wc = modPoints::FindPointIndex(static_cast<int>(VehicleKeyPoints[1]));
            in.ApplyPoint = "   (" + Points[wc].Letter + ") " + Points[wc].Name;
            // Six zero loads would be refused; this one is along Z.
            if (run == std::string(kRunCustom)) in.Values[2] = "100";  // a custom run needs a load
            ASSERT_TRUE(Apply(in)) << what << "\n" << prompt.All();
            if (run == std::string(kRunSteering)) ++steeringRuns;

            // What the run command does before the first case.
            modPoints::CreateDerivedPoints();
            modVehicle::PlaceSpindleReference();
            ASSERT_TRUE(Module1::Cleanoffs()) << what << "\n" << prompt.All();
            modVehicle::FindVehicleKeyPoints();
            const std::string& pos = ProjectHeader.PositionText;
            // Tests how the text begins: 1 for front, 2 for rear, 3 for anything else.
            const int end = pos.rfind("Fron", 0) == 0 ? 1 : pos.rfind("Rear", 0) == 0 ? 2 : 3;
            // Cleared so that a code left by an earlier pass cannot affect this one.
            SolveAbortCode = 0;
            // The order matters: orientation runs only if the preparation succeeded, and the
            // frames are checked after both.
            ASSERT_TRUE(PrepareRun(end) && Module2::OREINT()) << what << "\n" << prompt.All();
            for (int a = 1; a <= Assemblies.Count(); ++a)
                ExpectRightHandedOrthonormal(AssemblyFrames[a], what + " / " + Assemblies[a].Name);
            // The next pass requires an empty list right after opening its file, so messages from
            // this one must not remain.
            prompt.Clear();
        }
    }
    // Guards against the steering runs all being skipped without notice.
    EXPECT_GE(steeringRuns, 1);  // the corner model has a rack
}

}  // namespace
