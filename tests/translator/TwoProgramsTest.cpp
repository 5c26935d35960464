// Two programs on one database: a Create in a second process is stopped at every file it
// writes and every rename, and this process then runs its own Create or the wizard's
// putting-right. Neither breaks the other's dataset, the one that must wait is told who holds
// the database, and no program says it succeeded where it did not.
#include <fstream>

#include "KilledCreate.h"
#include "translator/DatabaseLock.h"
#include "translator/TranslatorWizard.h"

using namespace VantiroSupport;
using namespace TranslatorTest;
namespace fs = std::filesystem;

namespace {

const char* const kCompleted = "Kinematic files completed";

// Every point of a Create of the independent kinematics: the lock taken, the journal, each
// parameter file, each index's working copy and staged text, each rename, the cleaning up.
std::vector<std::pair<std::string, int>> PausePoints() {
    std::vector<std::pair<std::string, int>> out = {{"locked", 0}, {"journal", 0}};
    for (int k = 1; k <= 11; ++k) out.push_back({"parameter", k});
    for (int k = 1; k <= 6; ++k) out.push_back({"copy", k});
    for (int k = 1; k <= 6; ++k) out.push_back({"stage", k});
    out.push_back({"staged", 0});
    for (int k = 1; k <= 6; ++k) out.push_back({"index", k});
    out.push_back({"cleaned", 0});
    return out;
}

class TwoProgramsTest : public DatasetWriteTest {
protected:
    void SetUp() override {
        DatasetWriteTest::SetUp();
        Fresh();
        before = DatabaseDump(root);
        ASSERT_TRUE(Create()) << prompt.All();
        afterTest = DatabaseDump(root);
        Other();
        ASSERT_TRUE(Create()) << prompt.All();
        afterBoth = DatabaseDump(root);
        Fresh();
        Other();
        ASSERT_TRUE(Create()) << prompt.All();
        afterOther = DatabaseDump(root);
    }
    // This program's dataset: another name in the same database.
    void Other() { Name(root, false, "Other", "Kinvo: Front"); }
    std::string Journal() const { return root + "/" + kJournalName; }
    std::string Lock() const { return root + "/" + kLockName; }
    std::string before, afterTest, afterOther, afterBoth;
};

// The first program is stopped at each point while this one tries to create its own dataset and
// to put the database right: it is refused with the holder's name and changes nothing, the
// wizard leaves the journal alone and says a Create is running; the first then completes, and
// this one's Create after it adds its dataset beside.
TEST_F(TwoProgramsTest, ASecondProgramWaitsForACreateStoppedAtAnyPoint) {
    int points = 0;
    for (const auto& [stage, done] : PausePoints()) {
        const std::string at = stage + " " + std::to_string(done);
        Fresh();
        PausedCreate first([&] { return Create(); }, prompt, stage, done);
        ASSERT_TRUE(first.Reached()) << at;
        ++points;
        const std::string held = DatabaseDump(root), journal = Read(kJournalName);

        Other();
        prompt.Clear();
        EXPECT_FALSE(Create()) << at;
        EXPECT_TRUE(prompt.Saw("A Create is running in the database " + root + ": it is held by Kinevra on this computer "
                               "(process " + std::to_string(first.Pid())))
            << at << "\n" << prompt.All();
        EXPECT_TRUE(prompt.Saw("No dataset was written")) << at;
        EXPECT_FALSE(prompt.Saw(kCompleted)) << at;
        EXPECT_FALSE(prompt.Saw("remove the file")) << at << ": a live holder of this computer is not to be removed";

        prompt.Clear();
        TranslatorWizard wizard;
        EXPECT_TRUE(wizard.SetRootDir(root));
        if (journal.empty()) {
            EXPECT_EQ(prompt.All(), "") << at;  // no journal yet: nothing to look at
        } else {
            EXPECT_TRUE(prompt.Saw("A Create is running in the database " + root)) << at << "\n" << prompt.All();
            EXPECT_TRUE(prompt.Saw("Its journal " + Journal() + " was left alone.")) << at;
        }
        EXPECT_EQ(DatabaseDump(root), held) << at;
        EXPECT_EQ(Read(kJournalName), journal) << at;

        std::string said;
        EXPECT_TRUE(first.Finish(said)) << at << "\n" << said;
        EXPECT_NE(said.find(kCompleted), std::string::npos) << at << "\n" << said;
        EXPECT_EQ(DatabaseDump(root), afterTest) << at;
        EXPECT_FALSE(fs::exists(Lock())) << at;

        prompt.Clear();
        EXPECT_TRUE(Create()) << at << "\n" << prompt.All();
        EXPECT_EQ(DatabaseDump(root), afterBoth) << at;
    }
    EXPECT_EQ(points, 33);
}

// The first program is killed at each point: the lock it left is taken over (its process is
// gone), its Create is finished or taken back, and this one's dataset is written beside. The
// database ends as after both Creates or as after this one's alone.
TEST_F(TwoProgramsTest, ALockThatAKilledCreateLeftIsTakenOver) {
    for (const auto& [stage, done] : PausePoints()) {
        const std::string at = stage + " " + std::to_string(done);
        Fresh();
        {
            PausedCreate first([&] { return Create(); }, prompt, stage, done);
            ASSERT_TRUE(first.Reached()) << at;
            first.Kill();
        }
        ASSERT_TRUE(fs::exists(Lock())) << at;
        const bool registered = stage == "index" || stage == "cleaned";
        Other();
        prompt.Clear();
        EXPECT_TRUE(Create()) << at << "\n" << prompt.All();
        EXPECT_TRUE(prompt.Saw(kCompleted)) << at;
        EXPECT_FALSE(prompt.Saw("A Create is running")) << at;
        EXPECT_EQ(DatabaseDump(root), registered ? afterBoth : afterOther) << at << "\n" << prompt.All();
        EXPECT_FALSE(fs::exists(Lock())) << at;
        EXPECT_FALSE(fs::exists(Journal())) << at;
    }
}

// Locks this program must respect or may take over, as another program may leave them: one of
// another computer (its process cannot be asked after) is respected and the user told whose it
// is and how to clear it; one of a process of this computer that is gone, or of a process
// number now used by another process, is taken over; one that says nothing is respected only
// while some program holds it.
TEST_F(TwoProgramsTest, ALockIsRespectedUnlessItsProcessIsKnownToBeGone) {
    std::string thisBoot;
    modSafeFunctions::ReadWholeFile("/proc/sys/kernel/random/boot_id", thisBoot);
    thisBoot = thisBoot.substr(0, thisBoot.find('\n'));
    auto identity = [&](const std::string& host, const std::string& pid, const std::string& started,
                        const std::string& boot) {
        return "KINEVRA TRANSLATOR LOCK 1\nHOST\t" + host + "\nPID\t" + pid + "\nSTARTED\t" + started + "\nBOOT\t" + boot +
               "\nUSER\tann\nSINCE\t2031-04-02 09:15:00\nEND\n";
    };
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    const std::string here = name;
    const pid_t gone = fork();  // a process number that no process has once it is reaped
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const struct {
        const char* what;
        std::string text;
        bool takenOver;
        const char* said;
    } cases[] = {
        {"of another computer", identity("drawing-office-7", "4242", "1", thisBoot), false,
         "it is held by Kinevra on the computer \"drawing-office-7\" (process 4242, user ann, since 2031-04-02 09:15:00)."},
        {"of a process that is gone", identity(here, std::to_string(gone), "1", thisBoot), true, nullptr},
        {"of a process number another process has now", identity(here, std::to_string(getppid()), "1", thisBoot), true,
         nullptr},
        {"of a computer started again since", identity(here, "1", "1", "00000000-0000-0000-0000-000000000000"), true,
         nullptr},
        {"that says nothing (its writer died before it locked it)", "", true, nullptr},
    };
    for (const auto& c : cases) {
        Fresh();
        const std::string& text = c.text;
        std::ofstream(Lock(), std::ios::binary) << text;
        prompt.Clear();
        EXPECT_EQ(Create(), c.takenOver) << c.what << "\n" << prompt.All();
        if (c.takenOver) {
            EXPECT_EQ(DatabaseDump(root), afterTest) << c.what;
            EXPECT_FALSE(fs::exists(Lock())) << c.what;
            continue;
        }
        EXPECT_TRUE(prompt.Saw(c.said)) << c.what << "\n" << prompt.All();
        EXPECT_TRUE(prompt.Saw("If that program no longer runs (it was stopped, or that computer went down), remove the "
                               "file " + Lock() + " and try again."))
            << c.what;
        EXPECT_TRUE(prompt.Saw("No dataset was written")) << c.what;
        EXPECT_EQ(DatabaseDump(root), before) << c.what;
        EXPECT_EQ(dir.Read("db/" + std::string(kLockName)), text) << c.what << ": another's lock is never touched";
        // Cleared as the message says, the next Create goes through.
        fs::remove(Lock());
        prompt.Clear();
        EXPECT_TRUE(Create()) << prompt.All();
        EXPECT_EQ(DatabaseDump(root), afterTest);
    }
}

// A journal in a database another computer holds is the journal of a Create under way there:
// the wizard leaves it alone and says who holds the database.
TEST_F(TwoProgramsTest, TheWizardLeavesAloneTheJournalOfAnotherComputersCreate) {
    Fresh();
    KilledCreate([&] { return Create(); }, "index", 3);
    const std::string found = DatabaseDump(root);
    std::ofstream(Lock(), std::ios::binary) << "KINEVRA TRANSLATOR LOCK 1\nHOST\tdrawing-office-7\nPID\t4242\nSTARTED\t1\n"
                                               "BOOT\tx\nUSER\tann\nSINCE\t2031-04-02 09:15:00\nEND\n";
    prompt.Clear();
    TranslatorWizard wizard;
    EXPECT_TRUE(wizard.SetRootDir(root));
    EXPECT_TRUE(prompt.Saw("A Create is running in the database " + root + ": it is held by Kinevra on the computer "
                           "\"drawing-office-7\""))
        << prompt.All();
    EXPECT_TRUE(prompt.Saw("Its journal " + Journal() + " was left alone."));
    EXPECT_TRUE(prompt.Saw("remove the file " + Lock()));
    EXPECT_EQ(DatabaseDump(root), found);
}

}  // namespace
