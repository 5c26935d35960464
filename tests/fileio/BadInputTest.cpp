// Small edits of the shipped example models and of the shipped settings file, each of which once
// got past the readers: every one now ends either in the reader's message with the default
// template in the file's place, or in a model that solves, saves and reopens to the same values.
#include <cfloat>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/clsUnitConvertion.h"
#include "app/modFileIO.h"
#include "solver/Run.h"
#include "solver/SolverState.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/FileIoFixture.h"
#include "tools/ExampleModels.h"

namespace {

constexpr const char* kWishbone = ExampleModels::kFrontDoubleWishbone;

// bytes with the one occurrence of from replaced by to.
std::string Edited(std::string bytes, const std::string& from, const std::string& to) {
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << from << " is not unique";
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

class BadInput : public FileIoTest {
protected:
    void SetUp() override {
        FileIoTest::SetUp();
        ExampleModels::PrepareProgramState();
        StopSolution = false;
    }

    // Opens bytes as a model file; true when the reader took it.
    bool OpenBytes(const std::string& bytes) {
        prompt.Clear();
        const std::string path = dir.Write("edited.kvm", bytes);
        Open(path);
        return CurrentModel.ModelFile() == path;
    }

    // The model in memory saves, reopens without a word and saves again to the same bytes.
    void ExpectSavesAndReopens(const std::string& what) {
        ASSERT_TRUE(Save(dir.Path("saved.kvm"))) << what << ": " << prompt.All();
        prompt.Clear();
        Open(dir.Path("saved.kvm"));
        ASSERT_EQ(CurrentModel.ModelFile(), dir.Path("saved.kvm")) << what << ": " << prompt.All();
        EXPECT_TRUE(prompt.messages.empty()) << what << ": " << prompt.All();
        ASSERT_TRUE(Save(dir.Path("again.kvm"))) << what;
        EXPECT_EQ(dir.Read("again.kvm"), dir.Read("saved.kvm")) << what;
    }

    // The reader refused the file: one message holding every fragment, and the default template
    // loaded in its place, nothing of the file kept.
    void ExpectRefused(const std::string& what, const std::vector<std::string>& fragments) {
        EXPECT_EQ(CurrentModel.ModelFile(), TemplatePath()) << what;
        ASSERT_EQ(prompt.messages.size(), 1u) << what << ": " << prompt.All();
        for (const std::string& f : fragments) EXPECT_TRUE(prompt.Saw(f)) << what << ": no \"" << f << "\" in " << prompt.All();
        EXPECT_EQ(Bodies.Count(), 2) << what;
        EXPECT_EQ(Points.Count(), 0) << what;
        EXPECT_EQ(Components.Count(), 0) << what;
    }

    modRun::RunOutcome Solve() {
        modRun::RunHooks hooks;
        return modRun::SolveModelReporting(hooks, "BadInput");
    }
};

TEST_F(BadInput, ModelFileEditsEndInTheReadersMessageOrInAModelThatSavesBack) {
    const std::string shipped = ReadBytes(ExampleModelPath(kWishbone));
    ASSERT_FALSE(shipped.empty());
    const std::string units = "\"X\",\"Y\",\"Z\"\r\n1,1,0\r\n";
    const struct {
        const char* what;
        std::string from, to;
        std::vector<std::string> refusal;  // empty: the model is taken
    } cases[] = {
        {"a distance unit past the list", units, "\"X\",\"Y\",\"Z\"\r\n7,1,0\r\n",
         {"Problem occurred reading the Cover section", "Distance unit 7", "Kinevra.ini"}},
        {"a force unit past the list", units, "\"X\",\"Y\",\"Z\"\r\n1,4,0\r\n", {"Cover", "Force unit 4"}},
        {"a negative angle unit", units, "\"X\",\"Y\",\"Z\"\r\n1,1,-1\r\n", {"Cover", "Angle unit -1"}},
        {"an axis entry outside -1..1", "0,-1,0,1,0,0,0,0,1,", "0,-40000,0,1,0,0,0,0,1,",
         {"Cover", "axis convention holds -40000 in row 1, column 2"}},
        {"an axis entry of one half", "0,-1,0,1,0,0,0,0,1,", "0,-1,0,1,0,0,0,0,0.5,", {"Cover", "0.5 in row 3, column 3"}},
        {"a fractional bodies count", "1,1,0\r\n9\r\n", "1,1,0\r\n2.6\r\n",
         {"Model file is incomplete.", "Last Complete Section Read\r\nCover", "The count \"2.6\" is not a whole number."}},
        {"a fractional case count", "\"Ride\"\r\n7\r\n", "\"Ride\"\r\n6.5\r\n",
         {"Model file is incomplete.", "Graphics", "\"6.5\""}},
        {"a fractional relationship count", "\r\n6\r\n\"Equal\"", "\r\n5.5\r\n\"Equal\"",
         {"Model file is incomplete.", "Loads", "\"5.5\""}},
        // The matrix sends the contact patch (and the points that follow it) beyond what the
        // file can hold.
        {"a relative point beyond the file's range", "\"TIRE CONTACT PATCH\",1,0,0,0,0,1,0,0,0,0,1,",
         "\"TIRE CONTACT PATCH\",1,0,0,0,0,1,0,0,0,0,1E+37,",
         {"Problem occurred reading the Relationships section", "Point 305 (TIRE CONTACT PATCH) lies at"}},
        // A built-in relationship copies or mirrors: an entry beyond -1, 0 and 1 is named.
        // The entry is quoted as the file holds it: as a Single, 1.0000001 would show as 1.
        {"a mirror entry beyond its field", "\"Symmetric-2\",1,0,0,0,0,-1,", "\"Symmetric-2\",1,0,0,0,0,2147483648,",
         {"Problem occurred reading the Relationships section",
          "The relationship \"Symmetric-2\" (number 3) holds \"2147483648\" in row 2, column 2; a built-in "
          "relationship copies or mirrors a point, its entries are -1, 0 or 1."}},
        {"an Equal entry of one half", "\"Equal\",1,0,0,", "\"Equal\",0.5,0,0,",
         {"Relationships", "\"Equal\" (number 1) holds \"0.5\" in row 1, column 1"}},
        {"an Equal entry a hair above 1", "\"Equal\",1,0,0,", "\"Equal\",1.0000001,0,0,",
         {"Relationships", "\"Equal\" (number 1) holds \"1.0000001\" in row 1, column 1"}},
        {"a mirror entry written with an exponent", "\"Symmetric-1\",-1,0,0,", "\"Symmetric-1\",-1,0,1E-45,",
         {"Relationships", "\"Symmetric-1\" (number 2) holds \"1E-45\" in row 1, column 3"}},
        // Relative points that place one another would move at every open and save.
        {"the wheel centre placed from its spindle reference", "\"WHEEL CENTER\",0,0,", "\"WHEEL CENTER\",306,6,",
         {"Problem occurred reading the Points section",
          "Point 301 (WHEEL CENTER) is placed from point 306 (SPINDLE REFERENCE), which is placed from point 301 "
          "(WHEEL CENTER); relative points cannot place one another in a loop."}},
        {"a loop of three points", "\"WHEEL CENTER\",0,0,", "\"WHEEL CENTER\",4305,3,",
         {"Points", "Point 301 (WHEEL CENTER) is placed from point 4305 (TIRE CONTACT PATCH(SYM)), which is placed "
                    "from point 305 (TIRE CONTACT PATCH), which is placed from point 301 (WHEEL CENTER);"}},
        {"a point placed from itself", "\"UPPER BALL JOINT\",0,0,", "\"UPPER BALL JOINT\",302,1,",
         {"Points", "Point 302 (UPPER BALL JOINT) is placed from point 302 (UPPER BALL JOINT);"}},
        // Taken: the largest Double and a large offset read, solve and write back.
        {"the largest Double", "1,1,600,3000,", "1,1,1.7976931348623157e308,3000,", {}},
        {"an offset of 1e38", "\"TIRE CONTACT PATCH\",1,0,0,0,0,1,0,0,0,0,1,-310,",
         "\"TIRE CONTACT PATCH\",1,0,0,0,0,1,0,0,0,0,1,1E+38,", {}},
        {"a whole count written with a point", "1,1,0\r\n9\r\n", "1,1,0\r\n9.0\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetToStartUp();
        const bool taken = OpenBytes(Edited(shipped, c.from, c.to));
        // The check the import plug-in runs on a text reads it as opening does.
        std::string refusal;
        EXPECT_EQ(modFileIO::CheckModelText(Edited(shipped, c.from, c.to), refusal), c.refusal.empty()) << refusal;
        if (!c.refusal.empty()) {
            EXPECT_FALSE(taken);
            ExpectRefused(c.what, c.refusal);
            EXPECT_EQ(refusal, prompt.Last());
            continue;
        }
        ASSERT_TRUE(taken) << prompt.All();
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
        ExpectSavesAndReopens(c.what);
    }

    // The largest Double comes back as itself.
    ResetToStartUp();
    ASSERT_TRUE(OpenBytes(Edited(shipped, "1,1,600,3000,", "1,1,1.7976931348623157e308,3000,")));
    ASSERT_TRUE(Save(dir.Path("saved.kvm")));
    Open(dir.Path("saved.kvm"));
    EXPECT_EQ(Components[1].Param(1), DBL_MAX);
}

// A solve of an edited model: a kind of load statement that no run type writes is refused by
// the run's checks with the statement named, not solved as a force.
TEST_F(BadInput, ALoadStatementOfAnUnknownKindIsRefusedByTheRun) {
    const std::string shipped = ReadBytes(ExampleModelPath(kWishbone));
    ASSERT_TRUE(OpenBytes(Edited(shipped, "\r\n3,301,3,280,1\r\n", "\r\n3,301,3,280,9\r\n"))) << prompt.All();
    EXPECT_EQ(Solve(), modRun::RunOutcome::Refused);
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].title, "Model Errors");
    EXPECT_TRUE(prompt.Saw("Load case 3 (Z 280.00): kind 9 is not a force (0), a displacement (1)")) << prompt.All();
    EXPECT_FALSE(ModelSolved);
}

// Edits of the settings file: the unit that cannot be used is named (file, section, key) and left
// out; models that do not use it open and solve, and one that does is refused by the reader.
TEST_F(BadInput, SettingsFileEditsNameTheKeyAndLeaveOtherUnitsUsable) {
    const std::string shipped = ReadBytes(kResources + "/Kinevra.ini");
    ASSERT_FALSE(shipped.empty());
    const struct {
        const char* what;
        std::string from, to;
        const char* kind;     // the section whose units are read at start-up
        const char* named;    // what the start-up message names
        int unitsLeft;        // usable units of that kind
        bool modelOpens;      // the example (mm, N, DEG) opens and solves
    } cases[] = {
        {"a distance count that is not a number", "Count=5\r\nUnit0=m", "Count=five\r\nUnit0=m", "Distance",
         "Kinevra.ini, section [Distance], key Count", 0, false},
        {"a force count with a fraction", "Count=4\r\nUnit0=kN", "Count=3.5\r\nUnit0=kN", "Force",
         "Kinevra.ini, section [Force], key Count", 0, false},
        {"a factor of 0", "Conv2=0.1\r\n", "Conv2=0\r\n", "Distance", "Kinevra.ini, section [Distance], key CONV2", 4,
         true},
        {"a factor too large for a Single", "Conv4=0.003280839895", "Conv4=1E+39", "Distance",
         "Kinevra.ini, section [Distance], key CONV4", 4, true},
        {"a force factor of 0", "Conv2=0.2248089431", "Conv2=0", "Force", "Kinevra.ini, section [Force], key CONV2", 3,
         true},
        {"the millimetre's factor beyond a Double", "Conv1=1\r\nUnit2=cm", "Conv1=1E+999\r\nUnit2=cm", "Distance",
         "Kinevra.ini, section [Distance], key CONV1", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetToStartUp();
        dir.Write("Kinevra.ini", Edited(shipped, c.from, c.to));
        prompt.Clear();
        clsUnitConvertion units;
        units.UnitType(c.kind);
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        EXPECT_TRUE(prompt.Saw(c.named)) << prompt.All();
        EXPECT_EQ(units.Count(), c.unitsLeft);

        ExampleModels::PrepareProgramState();
        prompt.Clear();
        OpenExampleModel(kWishbone);
        if (!c.modelOpens) {
            // The default template uses the same unit: it is refused too and stays empty.
            EXPECT_EQ(CurrentModel.ModelFile(), TemplatePath());
            ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
            for (const auto& m : prompt.messages) {
                EXPECT_NE(m.text.find("Problem occurred reading the Cover section"), std::string::npos) << m.text;
                EXPECT_NE(m.text.find(std::string(" unit 1, which Kinevra.ini does not list")), std::string::npos) << m.text;
            }
            EXPECT_EQ(Points.Count(), 0);
            EXPECT_EQ(Solve(), modRun::RunOutcome::Refused);
            continue;
        }
        ASSERT_EQ(CurrentModel.ModelFile(), ExampleModelPath(kWishbone)) << prompt.All();
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
        EXPECT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    }
    dir.Write("Kinevra.ini", shipped);
}

// A model opened through a symbolic link is saved into the link's target; the link stays.
TEST_F(BadInput, SavingAModelOpenedThroughALinkWritesItsTarget) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.Path("store"));
    const std::string target = dir.Write("store/front.kvm", ReadBytes(ExampleModelPath(kWishbone)));
    fs::create_symlink(target, dir.Path("front.kvm"));
    Open(dir.Path("front.kvm"));
    ASSERT_EQ(CurrentModel.ModelFile(), dir.Path("front.kvm")) << prompt.All();
    ProjectHeader.EngineerName = "Saved through the link";
    ASSERT_TRUE(modFileIO::WriteModelFile()) << prompt.All();
    EXPECT_TRUE(fs::is_symlink(dir.Path("front.kvm")));
    EXPECT_NE(dir.Read("store/front.kvm").find("\"Saved through the link\""), std::string::npos);
    EXPECT_EQ(dir.Read("front.kvm"), dir.Read("store/front.kvm"));
}

// A relative point whose relationship or control point the file does not have opens with the
// placing's message, the point left where the file put it; the check the import plug-in runs
// before it hands a file over refuses it, naming the point.
TEST_F(BadInput, TheCheckRefusesARelativePointItCannotPlace) {
    const std::string shipped = ReadBytes(ExampleModelPath(kWishbone));
    const struct {
        const char* to;
        const char* named;
    } cases[] = {{"\"TIRE CONTACT PATCH\",301,99,", "by relationship 99, but the model has no relationship 99."},
                 {"\"TIRE CONTACT PATCH\",399,5,", "from point 399 by relationship 5, but the model has no point 399."}};
    for (const auto& c : cases) {
        const std::string text = Edited(shipped, "\"TIRE CONTACT PATCH\",301,5,", c.to);
        ResetToStartUp();
        EXPECT_TRUE(OpenBytes(text));
        EXPECT_TRUE(prompt.Saw("Problem the in Cleanoffs Function")) << prompt.All();
        std::string refusal;
        EXPECT_FALSE(modFileIO::CheckModelText(text, refusal));
        EXPECT_NE(refusal.find("Problem occurred reading the Relationships section.\r\nPoint 305 (TIRE CONTACT PATCH) is placed "),
                  std::string::npos)
            << refusal;
        EXPECT_NE(refusal.find(c.named), std::string::npos) << refusal;
    }
}

// A point that an edit has sent beyond the file's range is named by the failed save, and the
// file keeps what it held.
TEST_F(BadInput, ASaveThatCannotHoldAPointNamesItAndKeepsTheFile) {
    const std::string path = dir.Write("front.kvm", ReadBytes(ExampleModelPath(kWishbone)));
    Open(path);
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    const std::string before = dir.Read("front.kvm");
    Points[3].Z = 1e39;
    EXPECT_FALSE(modFileIO::WriteModelFile());
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_TRUE(prompt.Saw("Error in writing File\r\nError number 6\r\nPoint " + std::to_string(Points[3].PointNumber) +
                           " (" + Points[3].Name + ") lies at"))
        << prompt.All();
    EXPECT_EQ(dir.Read("front.kvm"), before);
}

}  // namespace
