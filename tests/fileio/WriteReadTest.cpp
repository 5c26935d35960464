// Writing a model and reading it back: what survives, what the file holds, and how a write that
// cannot be done leaves the old file alone.
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ModelTables.h"
#include "app/modFileIO.h"
#include "tests/support/FileIoFixture.h"

namespace {

class WriteRead : public FileIoTest {};

}  // namespace

TEST_F(WriteRead, WriteReadWriteGivesTheSameBytes) {
    // Comparing two files catches whatever the reader drops or alters among the written items. It
    // cannot notice an item the writer leaves out both times; the value checks of the next test
    // are there for that.
    BuildRichModel();
    ASSERT_TRUE(Save(dir.Path("first.kvm"))) << prompt.All();
    Open(dir.Path("first.kvm"));
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(CurrentModel.ModelFile(), dir.Path("first.kvm"));
    ASSERT_TRUE(Save(dir.Path("second.kvm")));
    EXPECT_EQ(dir.Read("second.kvm"), dir.Read("first.kvm"));

    // The full fixture the damage tests start from is this very file.
    const std::string fixture = kModelData + "/full.kvm";
    // The stream is a temporary that closes at the end of the statement, so the comparison below
    // reads the finished fixture.
    if (std::getenv("KINEVRA_REGENERATE_FIXTURES")) std::ofstream(fixture, std::ios::binary) << dir.Read("first.kvm");
    EXPECT_EQ(ReadBytes(fixture), dir.Read("first.kvm")) << "regenerate with KINEVRA_REGENERATE_FIXTURES=1";
}

TEST_F(WriteRead, EveryPartOfTheModelComesBack) {
    BuildRichModel();
    ASSERT_TRUE(Save(dir.Path("m.kvm")));
    // Both flags are raised first, so that the checks for false after the load cannot pass merely
    // because nothing had ever set them.
    ModelChanged = true;
    ModelSolved = true;
    // Without this reset, values still in memory from BuildRichModel could satisfy the checks
    // below even if the file did not hold them.
    ResetToStartUp();
    Open(dir.Path("m.kvm"));
    ASSERT_TRUE(prompt.messages.empty()) << prompt.All();

    EXPECT_FALSE(ModelChanged);
    EXPECT_FALSE(ModelSolved);
    EXPECT_EQ(ProjectHeader.PictureFile, "front, sla.jpg");
    EXPECT_EQ(ProjectHeader.CompanyName, "Acme, Chassis Ltd.");
    EXPECT_EQ(ProjectHeader.Reserved2, "");
    EXPECT_EQ(ProjectHeader.HeaderFlag, "TRUE");
    // The accented letter is the single byte E9, not a UTF-8 pair, and must come back unchanged.
    // The blank after it also ends the hex escape, which would otherwise swallow any hex digits
    // that followed.
    EXPECT_EQ(ProjectHeader.HeaderNote, "Note with \xE9 and a comma, kept");
    EXPECT_EQ(SuspensionPosition, kFront);
    EXPECT_EQ(AxisMatrix(1, 2), -1);
    EXPECT_EQ(AxisMatrix(2, 1), 1);
    EXPECT_EQ(AxisMatrix(1, 1), 0);
    EXPECT_EQ(ModelUnits.DistanceLabel, "mm");
    EXPECT_EQ(ModelUnits.ForceLabel, "N");

    ASSERT_EQ(Bodies.Count(), 5);
    EXPECT_EQ(Bodies[3].Name, "Upper arm, front");
    EXPECT_EQ(Bodies[3].Letter, "UA");
    EXPECT_EQ(Bodies[5].Number, 81);

    // Coordinates are written rounded to two decimals as Singles and read back as the Doubles
    // of the written text (1234.57, not 1234.5699462890625); relative points are recomputed from
    // them, through the offset relationship too.
    ASSERT_EQ(Points.Count(), 6);
    EXPECT_EQ(Points[1].X, 1234.57);
    EXPECT_EQ(Points[1].Y, -456.79);
    EXPECT_EQ(Points[1].Z, 321.0);
    EXPECT_EQ(Points[1].Name, "Frame, upper front");
    EXPECT_EQ(Points[2].Y, -Points[1].Y);
    EXPECT_EQ(Points[6].X, 123456.7);
    EXPECT_EQ(Points[6].Y, 0.0);
    EXPECT_EQ(Points[6].Z, 0.01);
    const PointRecord& joint = Points[3];
    const PointRecord& link = Points[5];
    EXPECT_EQ(link.RelativePoint, 101);
    EXPECT_EQ(link.RelativeType, 5);
    // Relationship 5 is applied row by row: the row's offset plus its factors times the reference
    // point. For Y that is -3.25 + 0.5 * joint.Y, and -3.25 is the value checked further down as
    // At(2, 4). The comparison allows a few units in the last place, since the order of the
    // additions may change the final bits.
    EXPECT_DOUBLE_EQ(link.X, 12.5 + joint.X);
    EXPECT_DOUBLE_EQ(link.Y, -3.25 + 0.5 * joint.Y);
    EXPECT_DOUBLE_EQ(link.Z, 0.125 - joint.Z);

    ASSERT_EQ(Components.Count(), 4);
    EXPECT_EQ(Components[1].Param(4), 1.5e-05);
    EXPECT_EQ(Components[1].Param(5), 2e+20);
    EXPECT_EQ(Components[3].Param(1), 345.678901234567);
    EXPECT_EQ(Components[1].Name, "Upper bushing, front");
    ASSERT_EQ(Assemblies.Count(), 3);
    EXPECT_EQ(Assemblies[2].Reference1, -101);
    EXPECT_EQ(Assemblies[2].Letter, "B");

    ASSERT_EQ(Graphics.Count(), 3);
    EXPECT_EQ(Graphics[1].Name, "3D box");  // a name beginning with a digit stays a name
    EXPECT_EQ(Graphics[2].Name, " ");       // an empty name is written as one blank
    EXPECT_EQ(Graphics[3].Name, "Tire, left");
    EXPECT_EQ(Graphics[3].Param2, 3.25e+12f);
    EXPECT_EQ(Graphics[2].Alpha, 0.5f);

    EXPECT_EQ(CurrentRunType, "Roll");
    ASSERT_EQ(LoadCases.Count(), 2);
    EXPECT_EQ(LoadCases[1], " ");
    ASSERT_EQ(LoadStatements.Count(), 3);
    EXPECT_EQ(LoadStatements[3].Value, -2.75e-07);
    EXPECT_EQ(LoadStatements[3].Kind, 2);

    ASSERT_EQ(Relationships.Count(), 5);
    EXPECT_EQ(Relationships[3].Name, "Symmetric-2");
    EXPECT_EQ(Relationships[5].Name, "2nd link");  // a name beginning with a digit stays a name
    EXPECT_EQ(Relationships[5].Number, 5);
    EXPECT_EQ(Relationships[5].At(2, 4), -3.25f);

    EXPECT_EQ(ViewSettings.Record1[3], 1.5f);
    EXPECT_EQ(ViewSettings.Record4b, 7);
    EXPECT_EQ(ViewSettings.LightTable[1][3][2], -1234.5f);
    EXPECT_EQ(ViewSettings.Record9, 3);
    EXPECT_EQ(VehicleKeyPoints[8], -1);
    // The f suffix matters: 0.62 has no exact binary form, so the Single and the Double nearest to
    // it differ and a comparison with plain 0.62 would fail.
    EXPECT_EQ(VehicleValues[5], 0.62f);
    EXPECT_EQ(CFactor, 48.5);
    EXPECT_EQ(InitialCamber, -0.5);
    EXPECT_EQ(InitialToe, 0.125);

    ASSERT_EQ(LogBook.Count(), 2);
    EXPECT_EQ(LogBook[1].Comment, "First version, from drawings");
    // An empty text here stays empty, unlike the graphic's name above, which comes back as one
    // blank.
    EXPECT_EQ(LogBook[2].Engineer, "");
    ASSERT_EQ(LeafSpringTables.Count(), 2);
    EXPECT_EQ(LeafSpringTables[1].BeamNumber, 4);
    // With 3 leaves the file carries rows 1 to 5 (3 + 2), so row 5 below still has its value while
    // row 6 reads as zero.
    EXPECT_EQ(LeafSpringTables[1].LeafCount, 3);
    EXPECT_EQ(LeafSpringTables[1].At(5, 5), 55.125);
    EXPECT_EQ(LeafSpringTables[1].At(6, 1), 0.0);  // rows past k + 2 are not in the file
    EXPECT_EQ(LeafSpringTables[2].At(2, 5), 1e-09);

    // Opening a model must end with the 24 materials present once, neither doubled nor emptied.
    ASSERT_EQ(MaterialLibrary.Count(), 24);
}

TEST_F(WriteRead, EmptyTablesAreCountsOfZero) {
    BuildRichModel();
    Graphics.Reset();
    LoadCases.Reset();
    LoadStatements.Reset();
    LogBook.Reset();
    LeafSpringTables.Reset();
    ASSERT_TRUE(Save(dir.Path("m.kvm")));
    const std::string text = dir.Read("m.kvm");
    // The text pins the order of the sections after the last assembly: 0 graphics, the run type, 0
    // load cases, 0 load statements, then 5 relationships. An empty section is still a line with
    // its count, so the reader knows where the next one starts.
    EXPECT_NE(text.find("\"Tie Rod\",1,\"\"\r\n0\r\n\"Roll\"\r\n0\r\n0\r\n5\r\n"), std::string::npos);

    Open(dir.Path("m.kvm"));
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(Graphics.Count(), 0);
    EXPECT_EQ(LoadCases.Count(), 0);
    EXPECT_EQ(LoadStatements.Count(), 0);
    EXPECT_EQ(LogBook.Count(), 0);
    EXPECT_EQ(LeafSpringTables.Count(), 0);
    // The relationships follow the empty sections, so a reader that took one line too many or too
    // few would lose its place before reaching them.
    EXPECT_EQ(Relationships.Count(), 5);
}

// A rack travel per turn below 10 is an ordinary value in inches or metres; only a file whose
// single trailing item it is (an older file) takes it as the initial camber.
TEST_F(WriteRead, ASmallCFactorSurvives) {
    BuildRichModel();
    CFactor = 1.875;
    // The two trailing values differ from each other, so a swap or a shift between them would
    // show.
    InitialCamber = 0.75;
    ASSERT_TRUE(Save(dir.Path("m.kvm")));
    Open(dir.Path("m.kvm"));
    EXPECT_EQ(CFactor, 1.875);
    EXPECT_EQ(InitialCamber, 0.75);
}

TEST_F(WriteRead, StaleRelativePointsAreWrittenAsHeldAndRecomputedInMemory) {
    BuildRichModel();
    Points[2].X = 999;  // stale twin of point -101
    ASSERT_TRUE(Save(dir.Path("m.kvm")));
    // The order inside the save is visible here: the file gets the 999 that the twin held, and
    // only the copy in memory ends up with the X of point -101. Recomputing before writing would
    // break this check.
    EXPECT_NE(dir.Read("m.kvm").find("-601,999,"), std::string::npos);
    EXPECT_EQ(Points[2].X, Points[1].X);
}

TEST_F(WriteRead, WritingChangesNoFlag) {
    BuildRichModel();
    ModelChanged = true;
    ASSERT_TRUE(Save(dir.Path("m.kvm")));
    // A successful save leaves the flag raised, so clearing it is up to whoever calls the writer.
    EXPECT_TRUE(ModelChanged);
}

TEST_F(WriteRead, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const std::string good = "the good file\r\n";
    // Each case damages either the target path or the freshly built model in prepare, then names
    // the beginning of the message it expects.
    struct Case {
        const char* what;
        std::function<std::string()> prepare;  // returns the path to write
        std::string message;
    } cases[] = {
        {"read-only file",
         [&] {
             std::string p = dir.Write("ro.kvm", good);
             // On POSIX systems replacing a file by renaming depends on the folder's permissions,
             // not the file's. A writer that swaps in a temporary file therefore has to look at
             // the target's own permissions for this case to fail.
             chmod(p.c_str(), 0444);
             return p;
         },
         "Error in writing File\r\nError number 75\r\n"},
        {"missing folder", [&] { return dir.Path("no such folder/m.kvm"); },
         "Error in writing File\r\nError number 76\r\n"},
        {"double quote in a point name",
         [&] {
             // Texts stand between double quotes in the file, so a quote inside a name would end
             // the field early when read back.
             Points[3].Name = "12\" rim";
             return dir.Write("q.kvm", good);
         },
         "Error in writing File\r\nThe name [12\" rim] contains a double quote"},
        {"double quote in a log-book comment",
         [&] {
             LogBook[1].Comment = "said \"ok\"";
             return dir.Write("q.kvm", good);
         },
         "Error in writing File\r\nThe name [said \"ok\"] contains a double quote"},
        {"leaf count the solver cannot take",
         [&] {
             // The 2 in the message is the position of the table, counted from 1, which tells the
             // user which spring to correct.
             LeafSpringTables[2].LeafCount = 15;
             return dir.Write("leaf.kvm", good);
         },
         "Error in writing File\r\nError number 9\r\nLeaf spring 2 has 15 leaves"},
        {"coordinate that is not a number",
         [&] {
             Points[1].X = std::nan("");
             return dir.Write("nan.kvm", good);
         },
         "Error in writing File\r\nError number 6\r\n"},
        // A value no file can hold is named with the item that holds it.
        {"a graphic element's size beyond a Single",
         [&] {
             // The product 6e38 is an ordinary Double, but the largest Single is about 3.4e38, so
             // the conversion gives infinity.
             Graphics[1].Param2 = static_cast<float>(2 * 3e38);
             return dir.Write("inf.kvm", good);
         },
         "Error in writing File\r\nError number 6\r\nThe graphic element 3D box holds an infinite value, which a "
         "model file cannot hold. Nothing was saved."},
        {"a component parameter that is no number",
         [&] {
             Components[2].P[3] = std::nan("");
             return dir.Write("nan2.kvm", good);
         },
         "Error in writing File\r\nError number 6\r\nThe component Ball Joint holds a value that is no number, which "
         "a model file cannot hold. Nothing was saved."},
    };
    for (const auto& c : cases) {
        // The model is rebuilt for each case, since the one before may have left a quoted name or
        // a NaN in the tables that would fail the save for the wrong reason.
        ResetToStartUp();
        BuildRichModel();
        prompt.Clear();
        const std::string path = c.prepare();
        // Counted after prepare, which may itself add a file. Both quote cases write q.kvm, so the
        // first adds an entry and the second only rewrites it.
        const int entries = dir.Entries();
        ModelChanged = true;
        EXPECT_FALSE(Save(path)) << c.what;
        ASSERT_EQ(prompt.messages.size(), 1u) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "begins with" test: 0 on a match, npos otherwise. Text after the expected part is
        // allowed.
        EXPECT_EQ(prompt.Last().rfind(c.message, 0), 0u) << c.what << ": " << prompt.Last();
        EXPECT_EQ(prompt.messages[0].icon, MsgIcon::Information);
        EXPECT_TRUE(ModelChanged) << c.what;
        // The missing-folder case leaves no file to compare, so the check of the old contents
        // applies only where the path exists.
        if (std::filesystem::exists(path)) {
            EXPECT_EQ(ReadBytes(path), good) << c.what;
        }
        EXPECT_EQ(dir.Entries(), entries) << c.what << ": a temporary file was left behind";
    }
}

TEST(NameQuotes, EditorsCanRefuseAQuotedName) {
    // The prompt is not handed to the calls below, yet their messages arrive in it, so it has to
    // exist before the first of them.
    ScriptedPrompt prompt;
    EXPECT_FALSE(modFileIO::NameHasQuote("Upper arm, front"));
    EXPECT_TRUE(modFileIO::NameHasQuote("12\" rim"));
    // NameHasQuote only answers, while RefuseQuotedName returns true for a refusal and also shows
    // the message. A name without a quote must raise no message.
    EXPECT_FALSE(modFileIO::RefuseQuotedName("Upper arm"));
    EXPECT_TRUE(prompt.messages.empty());
    EXPECT_TRUE(modFileIO::RefuseQuotedName("12\" rim"));
    ASSERT_EQ(prompt.messages.size(), 1u);
    EXPECT_EQ(prompt.Last(), modFileIO::QuotedNameMessage("12\" rim"));
}
