// Writing a form's datasets when the disk fills up or the process is killed midway: the database
// is left as it was, or the next start of the wizard finishes or removes the half-written
// dataset and says so.
#include "../support/FileSizeLimit.h"
#include "KilledCreate.h"
#include "translator/TranslatorWizard.h"

using namespace VantiroSupport;
using namespace TranslatorTest;

namespace {

const char* const kLeftAsItWas = "No dataset was written and the index files were left as they were.";

// The disk fills up at every level from the journal to the last index: a Create either writes
// its whole dataset or leaves every index and parameter file as it was, and says which. Root is
// stopped too: the limit is on the size of any file the process writes.
TEST_F(DatasetWriteTest, AFullDiskAtAnyPointLeavesTheDatabaseAsItWas) {
    Fresh();
    const std::string before = DatabaseDump(root);
    ASSERT_TRUE(Create());
    const std::string after = DatabaseDump(root);
    ASSERT_EQ(IndexesNamingTest(), 6);

    int failedAtIndexes = 0;
    for (rlim_t limit : {100, 400, 700, 1000, 1500, 2000, 3000, 4000, 6000, 9000, 12000, 16000, 1000000}) {
        Fresh();
        std::string stage;
        WriteDatasetsProbe = [&](const std::string& s, int) { stage = s; };
        bool written = false;
        {
            FileSizeLimit full(limit);
            written = Create();
        }
        WriteDatasetsProbe = nullptr;
        if (written) {
            EXPECT_EQ(DatabaseDump(root), after) << limit;
            continue;
        }
        EXPECT_EQ(DatabaseDump(root), before) << limit;
        EXPECT_TRUE(prompt.Saw(kLeftAsItWas)) << limit << "\n" << prompt.All();
        EXPECT_FALSE(std::filesystem::exists(root + "/" + kJournalName)) << limit;
        if (stage == "parameter" || stage == "copy" || stage == "stage") {
            // Every parameter file was written and an index could not be: it is the one named.
            ++failedAtIndexes;
            EXPECT_TRUE(prompt.Saw("Toe.ind")) << prompt.All();
        }
    }
    EXPECT_GT(failedAtIndexes, 0) << "no limit let the parameter files through and stopped an index";
}

// A parameter file the user agreed to replace gets its old text again when the indexes fail.
TEST_F(DatasetWriteTest, AReplacedParameterFileIsGivenBackOnAFailure) {
    Fresh();
    dir.Write("db/Suspensions/Dive/Dive6.par", "keep me");
    const std::string before = DatabaseDump(root);
    std::string stage;
    WriteDatasetsProbe = [&](const std::string& s, int) { stage = s; };
    prompt.Answer(MsgResult::Yes);
    {
        FileSizeLimit full(9000);  // the long Toe index does not fit
        EXPECT_FALSE(Create());
    }
    EXPECT_TRUE(stage == "parameter" || stage == "copy" || stage == "stage") << stage;
    EXPECT_EQ(dir.Read("db/Suspensions/Dive/Dive6.par"), "keep me");
    EXPECT_EQ(DatabaseDump(root), before);
    EXPECT_TRUE(prompt.Saw(kLeftAsItWas)) << prompt.All();
}

// An index that cannot be put back is named with the place of its old text, the message does not
// claim the database is as it was, and the parameter files an index names stay.
TEST_F(DatasetWriteTest, ARestoreThatFailsIsSaidNamingTheFile) {
    Fresh();
    // The indexes go in path order: Camber first, then Dive.
    WriteDatasetsProbe = [&](const std::string& s, int n) {
        if (s != "index" || n != 1) return;
        // The next rename fails, and the first index's working copy is no file to restore from.
        std::filesystem::remove(root + "/Suspensions/Dive/Dive.ind.kvnew");
        std::filesystem::remove(root + "/Suspensions/Camber/Camber.tmp");
        std::filesystem::create_directories(root + "/Suspensions/Camber/Camber.tmp/busy");
    };
    EXPECT_FALSE(Create());
    EXPECT_FALSE(prompt.Saw(kLeftAsItWas)) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Dive.ind cannot be written")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Camber.ind could not be restored")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("its old text is in " + root + "/Suspensions/Camber/Camber.tmp")) << prompt.All();
    EXPECT_NE(Read("Suspensions/Camber/Camber.ind").find("Test` Kinvo: Front`"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(root + "/Suspensions/Camber/Camber5.par"));
    EXPECT_TRUE(std::filesystem::exists(root + "/" + kJournalName));
}

// kill -9 at each stage: the wizard's next start removes a dataset no index names yet and
// finishes one that some index already names, with a message naming it; in both cases the
// database is then exactly as before the Create or as after a Create that ran through.
TEST_F(DatasetWriteTest, AKilledCreateIsFinishedOrRemovedAtTheNextStart) {
    Fresh();
    const std::string before = DatabaseDump(root);
    ASSERT_TRUE(Create());
    const std::string after = DatabaseDump(root);

    const struct {
        const char* stage;
        int done;
        bool complete;
        bool said;
    } cases[] = {
        {"journal", 0, false, false},  // nothing written yet: nothing to say
        {"parameter", 1, false, true},  {"parameter", 11, false, true}, {"staged", 0, false, true},
        {"index", 1, true, true},       {"index", 5, true, true},
        {"index", 6, true, true},  // every index renamed: only the working files were left
    };
    for (const auto& c : cases) {
        Fresh();
        KilledCreate([&] { return Create(); }, c.stage, c.done);
        EXPECT_TRUE(std::filesystem::exists(root + "/" + kJournalName)) << c.stage << c.done;
        prompt.Clear();
        TranslatorWizard wizard;
        EXPECT_TRUE(wizard.SetRootDir(root));
        EXPECT_EQ(DatabaseDump(root), c.complete ? after : before) << c.stage << " " << c.done;
        EXPECT_EQ(IndexesNamingTest(), c.complete ? 6 : 0);
        EXPECT_FALSE(std::filesystem::exists(root + "/" + kJournalName));
        EXPECT_EQ(prompt.Saw("\"Test\""), c.said) << c.stage << " " << c.done << "\n" << prompt.All();
        if (c.said) {
            EXPECT_TRUE(prompt.Saw(c.complete ? "the dataset is complete" : "No index file names it yet, so it was taken back."))
                << prompt.All();
            EXPECT_TRUE(c.complete || prompt.Saw("The database is as it was before that Create.")) << prompt.All();
        }
        // The next Create asks about no file: nothing of the stopped one is in its way.
        if (!c.complete) {
            prompt.Clear();
            EXPECT_TRUE(Create()) << prompt.All();
            EXPECT_FALSE(prompt.Saw("already exists"));
        }
    }
}

// A dataset that some indexes name but whose other pieces are gone is taken out again.
TEST_F(DatasetWriteTest, AHalfRegisteredDatasetWithoutItsPiecesIsRemoved) {
    Fresh();
    const std::string before = DatabaseDump(root);
    KilledCreate([&] { return Create(); }, "index", 2);
    ASSERT_EQ(IndexesNamingTest(), 2);
    std::filesystem::remove(root + "/Suspensions/Toe/Toe.ind.kvnew");
    prompt.Clear();
    EXPECT_TRUE(RecoverInterruptedCreate(root));
    EXPECT_EQ(IndexesNamingTest(), 0);
    EXPECT_EQ(DatabaseDump(root), before);
    EXPECT_TRUE(prompt.Saw("2 of its 6 index files named it, but it could not be finished")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Toe.ind.kvnew) is missing")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("Camber.ind was given back its old text")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("\"Test\""));
    // Without a journal there is nothing to do.
    EXPECT_FALSE(RecoverInterruptedCreate(root));
}

// The steering forms write two entries into one index: the kill between indexes is put right
// the same way.
TEST_F(DatasetWriteTest, TheSteeringIndexWithTwoEntries) {
    Copy("fdw_steer.csv", "steer.csv");
    Fresh();
    Translator().SteerFileName = "steer.csv";
    ASSERT_TRUE(Create("Steer")) << prompt.All();
    const std::string after = DatabaseDump(root);
    Fresh();
    Translator().SteerFileName = "steer.csv";
    KilledCreate([&] { return Create("Steer"); }, "index", 1);
    RecoverInterruptedCreate(root);
    EXPECT_EQ(DatabaseDump(root), after);
}

}  // namespace
