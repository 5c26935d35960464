// Reading model files: the older layouts, the values a load derives, and every failure with its
// message and the fall-back to the default template.
#include <fstream>
#include <functional>

#include "app/ModelTables.h"
#include "app/modFileIO.h"
#include "tests/support/FileIoFixture.h"

namespace {

// Changes the first match only, so the searched text must be long enough to hit the intended
// record; that is why many callers include the line breaks around it. A text that is not found
// fails the test but returns the input unchanged. EXPECT is used because a fatal ASSERT cannot
// stand in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t p = text.find(from);
    EXPECT_NE(p, std::string::npos) << "fixture text not found: " << from;
    if (p != std::string::npos) text.replace(p, from.size(), to);
    return text;
}

// With a marker that is not found, p is npos and substr returns the whole text, so the caller goes
// on with an uncut file; the recorded failure tells why its later checks go wrong.
std::string CutBefore(const std::string& text, const std::string& marker) {
    size_t p = text.find(marker);
    EXPECT_NE(p, std::string::npos) << "fixture text not found: " << marker;
    return text.substr(0, p);
}

class Read : public FileIoTest {
protected:
    std::string Full() const { return ReadBytes(kModelData + "/full.kvm"); }
    std::string Older(const std::string& name) const { return ReadBytes(kModelData + "/" + name); }

    // Loads the full model first, so that what a file leaves alone is visible.
    void OpenAfterFull(const std::string& name, const std::string& bytes) {
        Open(dir.Write("full.kvm", Full()));
        // ASSERT leaves only this helper, not the test that called it. The message stays in
        // prompt, so the caller's own check for an empty prompt then stops the test.
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        Open(dir.Write(name, bytes));
    }
    // Path and contents are checked together: the path alone would also match when the template
    // was named as the current model but never read, as happens when its file is missing.
    void ExpectTemplateLoaded() {
        EXPECT_EQ(CurrentModel.ModelFile(), TemplatePath());
        EXPECT_EQ(Bodies.Count(), 2);
        EXPECT_EQ(Points.Count(), 0);
        EXPECT_EQ(Relationships.Count(), 4);
        EXPECT_EQ(ProjectHeader.CompanyName, "");
        EXPECT_TRUE(AddRemoveEnabled);
    }
};

// Records the calls a load makes to the picture window as one string. Each entry ends in a blank,
// so the order and number of calls can be compared at once, as in "unload show ".
class FakePicture : public modFileIO::SuspensionPictureWindow {
public:
    bool Visible() override { return visible; }
    void Unload() override {
        // The state changes with the call, so a load that asks Visible after an Unload gets the
        // answer a real window would give. An Unload of a closed window is recorded as well.
        visible = false;
        calls += "unload ";
    }
    void ShowBehind() override {
        visible = true;
        calls += "show ";
    }
    bool visible = false;
    std::string calls;
};

}  // namespace

TEST_F(Read, TheEarlyLayoutReadsWithItsOwnValues) {
    OpenAfterFull("early.kvm", Older("older_early.kvm"));
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    EXPECT_EQ(ProjectHeader.SuspensionTypeName, "SLA");
    EXPECT_EQ(ProjectHeader.HeaderNote, "Early layout note");  // ten header records, no flag
    EXPECT_EQ(ProjectHeader.HeaderFlag, "FALSE");
    EXPECT_EQ(AxisMatrix(1, 2), -1);
    // The counts are asserted, not just expected, because the checks below index into these
    // tables, up to Points[3].
    ASSERT_EQ(Bodies.Count(), 3);
    ASSERT_EQ(Points.Count(), 3);

    // Graphic elements of eight items: no names, and the ninth item is the next element.
    ASSERT_EQ(Graphics.Count(), 2);
    EXPECT_EQ(Graphics[1].Name, "");
    EXPECT_EQ(Graphics[1].Alpha, 1.0f);
    EXPECT_EQ(Graphics[2].Point1, 101);
    EXPECT_EQ(Graphics[2].Point2, 102);
    EXPECT_EQ(Graphics[2].Color, 5);
    EXPECT_EQ(Graphics[2].Alpha, 0.5f);

    // No run type: the case count stands in its place.
    EXPECT_EQ(CurrentRunType, "");
    ASSERT_EQ(LoadCases.Count(), 2);
    EXPECT_EQ(LoadCases[2], "Z 10.00 mm");
    ASSERT_EQ(LoadStatements.Count(), 2);
    EXPECT_EQ(LoadStatements[2].Value, 10.0);

    // Relationship records with the number first; the relative point is placed by it.
    ASSERT_EQ(Relationships.Count(), 1);
    EXPECT_EQ(Relationships[1].Number, 5);
    EXPECT_EQ(Relationships[1].Name, "Wheel offset");
    EXPECT_EQ(Points[3].X, 130.5);
    EXPECT_EQ(Points[3].Y, -700.0);
    EXPECT_EQ(Points[3].Z, 275.0);

    // No view block: the view values of the model before stay; the item in the marker's place
    // is dropped and the key points follow.
    EXPECT_EQ(ViewSettings.Record9, 3);
    EXPECT_EQ(ViewSettings.Record1[3], 1.5f);
    EXPECT_EQ(VehicleKeyPoints[0], -1);
    EXPECT_EQ(VehicleKeyPoints[3], 4101);
    EXPECT_EQ(VehicleValues[2], 2700.0f);
    EXPECT_EQ(VehicleValues[11], 1.0f);
    EXPECT_TRUE(VirtualKingpin);  // a front model without ball-joint key points

    // Nothing after the vehicle values, although the model before had all of it.
    EXPECT_EQ(CFactor, 10.0);
    EXPECT_EQ(InitialCamber, 0.0);
    EXPECT_EQ(InitialToe, 0.0);
    EXPECT_EQ(LogBook.Count(), 0);
    EXPECT_EQ(LeafSpringTables.Count(), 0);

    // Saved again it is a current-layout file that reads back the same.
    ASSERT_TRUE(Save(dir.Path("early-saved.kvm")));
    Open(dir.Path("early-saved.kvm"));
    ASSERT_TRUE(Save(dir.Path("early-again.kvm")));
    // The two saves are compared with each other and not with the fixture, whose older layout a
    // save does not keep. Equal bytes show that nothing the writer puts out is lost or changed by
    // reading it back.
    EXPECT_EQ(dir.Read("early-again.kvm"), dir.Read("early-saved.kvm"));
    // The current model is still the one read from early-saved.kvm. The element that had an empty
    // name after the first load has a name of one blank after a save and a load.
    EXPECT_EQ(Graphics[1].Name, " ");
}

TEST_F(Read, TheCamberLayoutReadsWithItsOwnValues) {
    OpenAfterFull("camber.kvm", Older("older_camber.kvm"));
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(ProjectHeader.HeaderFlag, "TRUE");
    EXPECT_EQ(ProjectHeader.HeaderNote, "Camber layout note");
    EXPECT_EQ(SuspensionPosition, kRear);
    ASSERT_EQ(Graphics.Count(), 1);
    EXPECT_EQ(Graphics[1].Name, "Cross tube");
    EXPECT_EQ(CurrentRunType, "Ride");

    // A relationship count of 0: the four built-in relationships.
    ASSERT_EQ(Relationships.Count(), 4);
    EXPECT_EQ(Relationships[3].Name, "Symmetric-2");
    EXPECT_EQ(Points[2].Y, 500.0);

    // View record 1 of zeros becomes 2000; record 3 follows the distance unit (mm here).
    EXPECT_EQ(ViewSettings.Record1[0], 2000.0f);
    EXPECT_EQ(ViewSettings.Record1[2], 2000.0f);
    // The fixture's record starts 0,0,0,1: the three zeros are replaced, while this fourth value
    // is kept as read.
    EXPECT_EQ(ViewSettings.Record1[3], 1.0f);
    EXPECT_EQ(ViewSettings.Record3, 2000.0f);

    // The only trailing item, below 10: the initial camber of an older file.
    EXPECT_EQ(InitialCamber, 2.5);
    // A single trailing number goes to one of two fields by its size. Here 2.5 becomes the camber
    // and CFactor keeps 10; in the next test 12.5 becomes CFactor and the camber stays 0.
    EXPECT_EQ(CFactor, 10.0);
    EXPECT_EQ(InitialToe, 0.0);
    EXPECT_EQ(LogBook.Count(), 0);
}

// Each case changes one spot of a fixture and checks just the values that depend on it. The checks
// capture nothing, because they read the global model tables that the load has filled.
TEST_F(Read, DerivedValuesFollowTheFile) {
    const std::string camber = Older("older_camber.kvm");
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void()> check;
    } cases[] = {
        {"inches", Replace(camber, "\r\n1,1,0\r\n", "\r\n3,1,0\r\n"),
         [] { EXPECT_EQ(ViewSettings.Record3, 78.74f); }},
        {"feet", Replace(camber, "\r\n1,1,0\r\n", "\r\n4,1,0\r\n"),
         [] { EXPECT_EQ(ViewSettings.Record3, 78.74f); }},
        {"view record 1 not all zero", Replace(camber, "0,0,0,1,2,3", "0,0,5,1,2,3"),
         [] {
             // One value other than zero keeps the whole group: with 0,0,5 in the file the first
             // stays 0 and is not raised to 2000.
             EXPECT_EQ(ViewSettings.Record1[0], 0.0f);
             EXPECT_EQ(ViewSettings.Record1[2], 5.0f);
         }},
        {"negative relationship count", Replace(camber, "\"Ride\"\r\n0\r\n0\r\n0\r\n", "\"Ride\"\r\n0\r\n0\r\n-3\r\n"),
         [] { EXPECT_EQ(Relationships.Count(), 4); }},
        {"CFactor of 10 or more alone", Replace(camber, "\r\n2.5\r\n", "\r\n12.5\r\n"),
         [] {
             EXPECT_EQ(CFactor, 12.5);
             EXPECT_EQ(InitialCamber, 0.0);
         }},
        // A single graphic element of eight items before a file without a run type: the number
        // after its eight items is the case count, not a name.
        {"one unnamed element",
         Replace(Older("older_early.kvm"), "2\r\n-101,101,10,0,0,1,3,1\r\n101,102,8,0,0,2,5,0.5\r\n",
                 "1\r\n-101,101,10,0,0,1,3,1\r\n"),
         [] {
             // If the case count 2 were taken for the element's name, all items after it would be
             // read one place too early. The counts of load cases and relationships are therefore
             // checked too, as they lie behind that spot.
             ASSERT_EQ(Graphics.Count(), 1);
             EXPECT_EQ(Graphics[1].Name, "");
             EXPECT_EQ(LoadCases.Count(), 2);
             EXPECT_EQ(Relationships.Count(), 1);
         }},
        {"unknown position text", Replace(Full(), "\"Front Suspension\"", "\"front suspension\""),
         [] { EXPECT_EQ(SuspensionPosition, 0); }},
        {"rear position text", Replace(Full(), "\"Front Suspension\"", "\"Rear axle\""),
         [] { EXPECT_EQ(SuspensionPosition, kRear); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // OpenAfterFull requires an empty prompt after its first load, so messages of an earlier
        // case must be gone before it runs.
        prompt.Clear();
        OpenAfterFull("variant.kvm", c.bytes);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        c.check();
    }
}

TEST_F(Read, AFailureIsReportedAndTheTemplateTakesTheFilesPlace) {
    const std::string full = Full();
    struct Case {
        const char* what;
        // This is a function and not a finished path because most cases write to the same m.kvm.
        // Built with the table, each would overwrite the one before; called in the loop, each
        // writes its file just before it is opened.
        std::function<std::string()> path;  // the file to open
        std::string message;
    } cases[] = {
        {"ends inside the points", [&] { return dir.Write("m.kvm", CutBefore(full, "4101,-12.35")); },
         "Model file is incomplete.\r\nLast Complete Section Read\r\nBodies"},
        {"ends before the leaf springs' rows",
         [&] { return dir.Write("m.kvm", CutBefore(full, "41.125,")); },
         "Model file is incomplete.\r\nLast Complete Section Read\r\nLoads"},
        {"bodies count beyond the Integer range",
         [&] { return dir.Write("m.kvm", Replace(full, "\r\n5\r\n-1,\"Ground\"", "\r\n40000\r\n-1,\"Ground\"")); },
         "Error in Model File, File isn't Format Correctly.\r\n"
         "Starting point to look for the problem in Cover or above that."},
        {"a component parameter that is not a number",
         [&] { return dir.Write("m.kvm", Replace(full, "500.25,1.5E-05", "500.25,1.5E-0x")); },
         "Error loading Model File, File Formatted Incorrectly.\r\n\r\n"
         "Problem occurred reading the Points section."},
        {"a text where a count belongs",
         [&] { return dir.Write("m.kvm", Replace(full, "\r\n3\r\n-101,101,25", "\r\n\"three\"\r\n-101,101,25")); },
         "Error loading Model File, File Formatted Incorrectly.\r\n\r\n"
         "Problem occurred reading the Assemblies section."},
        {"a leaf count the solver refuses",
         [&] { return dir.Write("m.kvm", Replace(full, "\r\n2\r\n4\r\n3\r\n11.125", "\r\n2\r\n4\r\n15\r\n11.125")); },
         "Error in Loading Model\r\nProblem occurred reading the Loads section.\r\nError Number 9\r\n"
         "Leaf spring 1 has 15 leaves; a leaf spring has 0 to 14 leaves\r\nin line 19"},
        {"a negative leaf count",
         [&] { return dir.Write("m.kvm", Replace(full, "\r\n9\r\n0\r\n-1,0", "\r\n9\r\n-1\r\n-1,0")); },
         "Error in Loading Model\r\nProblem occurred reading the Loads section.\r\nError Number 9\r\n"
         "Leaf spring 2 has -1 leaves"},
        {"a missing file", [&] { return dir.Path("absent.kvm"); }, "File Doesn't Exist\r\nCheck File Name."},
        {"a missing folder", [&] { return dir.Path("absent/m.kvm"); }, "Path Not found\r\nFile didn't Load"},
        {"a folder for a file",
         [&] {
             // A folder with a model file's name exists, so it is not reported as missing. It ends
             // in the general message with error 75, and the section is still Beginning because
             // nothing was read.
             std::filesystem::create_directory(dir.Path("folder.kvm"));
             return dir.Path("folder.kvm");
         },
         "Error in Loading Model\r\nProblem occurred reading the Beginning section.\r\nError Number 75\r\n"
         "Path/File access error\r\nin line 4"},
        {"an empty file", [&] { return dir.Write("m.kvm", ""); },
         "Model file is incomplete.\r\nLast Complete Section Read\r\nBeginning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetToStartUp();
        Open(dir.Write("full.kvm", full));
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
        // Both flags are set to the opposite of what the fall-back must leave: ModelChanged has to
        // become false, and ExpectTemplateLoaded wants AddRemoveEnabled true. Without this, values
        // left from earlier could pass the checks.
        ModelChanged = true;
        AddRemoveEnabled = false;
        const std::string path = c.path();
        // Taken before the load, because the check at the end of the loop needs the bytes as they
        // were when the reader first saw the path.
        const std::string before = ReadBytes(path);
        Open(path);
        // Exactly one message: the failed file reports itself, and the template loaded after it
        // must add nothing.
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
        // Only the start is compared, over the length of the expected text, so a case may leave
        // out how the message goes on. A message shorter than expected still fails.
        EXPECT_EQ(prompt.Last().substr(0, c.message.size()), c.message);
        EXPECT_EQ(prompt.messages[0].buttons, MsgButtons::OK);
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
        EXPECT_EQ(prompt.messages[0].title, "Kinevra");
        ExpectTemplateLoaded();
        EXPECT_FALSE(ModelChanged);
        EXPECT_EQ(ReadBytes(path), before) << "the failed file was touched";
        prompt.Clear();
    }
}

TEST_F(Read, AMissingTemplateIsReportedOnce) {
    std::filesystem::remove(TemplatePath());
    // Fills the model first, so that the body count of 0 further down comes from the load of the
    // missing template and not from an empty start.
    Open(dir.Write("full.kvm", Full()));
    prompt.Clear();

    Open(TemplatePath());
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(), "Template File Missing");
    EXPECT_EQ(Bodies.Count(), 0);  // the model was emptied, as for every load
    prompt.Clear();

    // A missing model file falls back to the template, which is missing too: two messages, no
    // third attempt.
    Open(dir.Path("absent.kvm"));
    ASSERT_EQ(prompt.messages.size(), 2u) << prompt.All();
    EXPECT_EQ(prompt.messages[0].text, "File Doesn't Exist\r\nCheck File Name.");
    EXPECT_EQ(prompt.messages[1].text, "Template File Missing");
    // The template's path is set as the current model even though its file could not be read.
    EXPECT_EQ(CurrentModel.ModelFile(), TemplatePath());
}

TEST_F(Read, ADamagedTemplateStaysAsFarAsItWasRead) {
    const std::string shipped = dir.Read(kDefaultTemplateName);
    // The run type follows the graphic elements, so a cut before "Ride" leaves every section up to
    // Graphics complete, which is the section the message must name.
    dir.Write(kDefaultTemplateName, CutBefore(shipped, "\"Ride\""));
    ModelChanged = true;
    Open(TemplatePath());
    ASSERT_EQ(prompt.messages.size(), 1u) << prompt.All();
    EXPECT_EQ(prompt.Last(), "Model file is incomplete.\r\nLast Complete Section Read\r\nGraphics");
    EXPECT_EQ(CurrentModel.ModelFile(), TemplatePath());
    // The bodies and units read before the cut are still there: a template that fails has nothing
    // to fall back to, so the partly read model is kept.
    EXPECT_EQ(Bodies.Count(), 2);
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm");
    EXPECT_TRUE(ModelChanged);  // a failed load leaves the flag alone
}

TEST_F(Read, EveryLoadResetsWhatTheFileDoesNotCarry) {
    Open(dir.Write("full.kvm", Full()));
    // Makes sure the full model really sets a position; otherwise the 0 expected after the second
    // load would prove nothing. ModelSolved is set by hand for the same reason.
    ASSERT_EQ(SuspensionPosition, kFront);
    ModelSolved = true;
    Open(dir.Write("none.kvm", Replace(Full(), "\"Front Suspension\"", "\"\"")));
    EXPECT_EQ(SuspensionPosition, 0);
    EXPECT_FALSE(ModelSolved);
    EXPECT_FALSE(AddRemoveEnabled);  // only the default template switches it on
}

TEST_F(Read, TheMaterialLibraryIsOptionalAndKeepsWhatReadsBeforeDamage) {
    std::filesystem::remove(dir.Path(kMaterialLibraryFileName));
    Open(TemplatePath());
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(MaterialLibrary.Count(), 0);

    // The count promises three materials, but the third record breaks off at an x where a number
    // belongs. The first two must stay, and no message may appear, unlike with a damaged model
    // file.
    dir.Write(kMaterialLibraryFileName,
              "3\r\n1,0,0,0,1,1,1,0,0,0,0.5,\"One\"\r\n2,0,0,0,1,1,1,0,0,0,0.5,\"Two\"\r\n3,0,0,x\r\n");
    Open(TemplatePath());
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    // The count was 0 after the load before, so this also shows that opening a model reads the
    // library again.
    ASSERT_EQ(MaterialLibrary.Count(), 2);
    EXPECT_EQ(MaterialLibrary[2].Name, "Two");
    EXPECT_EQ(MaterialLibrary[2].Shininess, 0.5f);
}

TEST_F(Read, ThePictureWindowFollowsTheModel) {
    FakePicture window;
    modFileIO::InstallSuspensionPictureWindow(&window);
    const std::string withPicture = Full();  // PictureFile "front, sla.jpg"
    const std::string without = Replace(Full(), "\"front, sla.jpg\"", "\"\"");
    struct Case {
        const char* what;
        // The name decides as much as the contents: the same bytes with a picture close the window
        // as m.kvm or as the default template, but show it as mine.kvx.
        const char* name;
        // Refers to one of the two strings above, which must live as long as the table.
        const std::string& bytes;
        bool visibleBefore;
        std::string calls;
        bool visibleAfter;
    } cases[] = {
        {"model file with a picture", "m.kvm", withPicture, true, "unload unload ", false},
        {"other template with a picture", "mine.kvx", withPicture, true, "unload show ", true},
        {"other template, window closed", "mine.kvx", withPicture, false, "show ", true},
        {"default template with a picture", kDefaultTemplateName, withPicture, false, "unload ", false},
        {"no picture, window open", "m.kvm", without, true, "unload ", false},
        {"no picture, window closed", "m.kvm", without, false, "", false},
    };
    for (const auto& c : cases) {
        // Set directly and not through ShowBehind, so that preparing a case adds nothing to calls,
        // which is emptied next because it grows from load to load.
        window.visible = c.visibleBefore;
        window.calls.clear();
        // The default template case overwrites the template in the test folder with the full
        // model's bytes. The cases after it load without a failure and so do not need the
        // original.
        Open(dir.Write(c.name, c.bytes));
        EXPECT_EQ(window.calls, c.calls) << c.what;
        EXPECT_EQ(window.visible, c.visibleAfter) << c.what;
    }
}
