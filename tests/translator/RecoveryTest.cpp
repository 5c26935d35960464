// The next start puts right a Create that was killed midway also where the disk no longer
// matches the journal: an index rewritten by another program since, a damaged journal, a moved
// or read-only database, a folder in the journal's place. The database ends as before or as
// after the Create (or, where the journal cannot be carried out, as it was found), never with
// an index entry naming a missing parameter file, and the message says what was done.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "../support/FileSizeLimit.h"
#include "../support/ReadOnlyFiles.h"
#include "KilledCreate.h"

using namespace VantiroSupport;
using namespace TranslatorTest;
namespace fs = std::filesystem;

namespace {

const char* const kKinds[] = {"Kin_Indy/IndKin", "Dive/Dive", "Longitudinal/SusX", "Camber/Camber", "Lateral/SusLat", "Toe/Toe"};
// The indexes a Create renames first (it goes in path order).
const char* const kFirstFour[] = {"Camber/Camber", "Dive/Dive", "Kin_Indy/IndKin", "Lateral/SusLat"};

// Where a Create is killed, and whether the dataset is complete after the recovery.
struct Stage {
    const char* stage;
    int done;
    bool complete;
};

std::string Index(const std::string& kind) { return "Suspensions/" + kind + ".ind"; }
std::string Par(const std::string& kind, long n) { return "Suspensions/" + kind + std::to_string(n) + ".par"; }

class RecoveryTest : public DatasetWriteTest {
protected:
    void SetUp() override {
        DatasetWriteTest::SetUp();
        Start();
        before = Dump();
        ASSERT_TRUE(Create()) << prompt.All();
        after = Dump();
        prompt.Clear();
    }
    // A fresh database in which every entry of the kinematics indexes has its parameter file.
    void Start() {
        Fresh();
        for (const char* kind : kKinds)
            for (long n : IndexFileNumbers(Read(Index(kind)))) Write(Par(kind, n), "old " + std::to_string(n));
    }
    // A Create killed at the stage; the journal it left.
    std::string Kill(const char* stage, int done) {
        Start();
        KilledCreate([&] { return Create(); }, stage, done);
        return Read(kJournalName);
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root + "/" + relative, std::ios::binary) << text;
    }
    bool Exists(const std::string& relative) const { return fs::exists(root + "/" + relative); }
    std::string Journal() const { return root + "/" + kJournalName; }
    std::string KeptJournal() const { return Journal() + ".kept"; }
    bool Recover() {
        prompt.Clear();
        return RecoverInterruptedCreate(root);
    }
    // The database without the journal and the working copies.
    std::string Dump() const { return DatabaseDump(root, false); }
    // Entries of the kinematics indexes whose parameter file is missing.
    std::string NamedButMissing() const {
        std::string out;
        for (const char* kind : kKinds)
            for (long n : IndexFileNumbers(Read(Index(kind))))
                if (!Exists(Par(kind, n))) out += Par(kind, n) + " ";
        return out;
    }
    // The index as another program may write it back: every entry without its leading blank.
    void DropLeadingBlanks(const std::string& kind) const {
        std::string out;
        int line = 0;
        for (const std::string& l : modSafeFunctions::SplitLines(Read(Index(kind))))
            out += (++line > 3 && l.size() > 1 && l[0] == ' ' && std::isdigit(static_cast<unsigned char>(l[1])) ? l.substr(1) : l) +
                   "\r\n";
        Write(Index(kind), out);
    }
    // Temporary link names anywhere below the root.
    std::string Links() const {
        std::string out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.path().filename().string().find(".kvlink-") != std::string::npos) out += e.path().string() + " ";
        return out;
    }
    std::string before, after;
};

// A journal that cannot be read whole is never guessed at: nothing in the database changes, the
// journal is kept aside (not deleted), and the message names the dataset as far as the journal
// still gives it and says what the user can do.
TEST_F(RecoveryTest, AJournalThatCannotBeReadIsKeptAsideAndNothingIsChanged) {
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        const char* names;
    } cases[] = {
        {"cut in half", [](const std::string& j) { return j.substr(0, j.size() / 2); }, "\"Test\" (group \"Kinvo: Front\")"},
        {"without its END line", [](const std::string& j) { return j.substr(0, j.rfind("END")); }, "\"Test\""},
        {"empty", [](const std::string&) { return std::string(); }, "a dataset whose name the journal does not give"},
        {"garbage", [](const std::string&) { return std::string("\x7f" "ELF\x02\x01\x01\0\0\0\r\n\xff\xfe", 14); },
         "a dataset whose name the journal does not give"},
        {"of another version",
         [](const std::string& j) { return "KINEVRA TRANSLATOR JOURNAL" + j.substr(j.find("\r\n")); }, "\"Test\""},
    };
    for (const auto& c : cases) {
        const std::string damaged = c.damage(Kill("index", 3));
        Write(kJournalName, damaged);
        const std::string found = Dump();
        EXPECT_TRUE(Recover()) << c.what;
        EXPECT_EQ(Dump(), found) << c.what;
        EXPECT_EQ(NamedButMissing(), "") << c.what;
        EXPECT_FALSE(fs::exists(Journal())) << c.what;
        EXPECT_EQ(dir.Read("db/" + std::string(kJournalName) + ".kept"), damaged) << c.what;
        EXPECT_TRUE(prompt.Saw("cannot be carried out")) << c.what << "\n" << prompt.All();
        EXPECT_TRUE(prompt.Saw("may have left " + std::string(c.names[0] == '"' ? "the dataset " : "") + c.names)) << c.what;
        EXPECT_TRUE(prompt.Saw("nothing was changed")) << c.what;
        EXPECT_TRUE(prompt.Saw("remove it there and create it again")) << c.what;
        EXPECT_TRUE(prompt.Saw("The journal was kept as " + KeptJournal())) << c.what;
        EXPECT_FALSE(Recover()) << c.what;  // said once
    }
}

// Lines missing from the journal or added to it do not mislead the recovery: what it does is
// decided by the texts on the disk, and no file an index names is removed.
TEST_F(RecoveryTest, AJournalWithAMissingOrAnExtraLineIsStillPutRight) {
    auto lineAt = [](const std::string& j, const std::string& key) {
        const size_t at = j.find("\r\n" + key) + 2;
        return std::make_pair(at, j.find("\r\n", at) + 2 - at);
    };
    auto insertAfter = [=](std::string j, const std::string& key, const std::string& line) {
        const auto [at, size] = lineAt(j, key);
        return j.insert(at + size, line + "\r\n");
    };
    const std::string registered = "FILE\t0\t" + JournalChecksum("old 3") + "\tSuspensions\\Camber\\Camber3.par";
    const struct {
        const char* what;
        std::function<std::string(std::string)> edit;
    } edits[] = {
        {"an ENTRY line missing",
         [=](std::string j) {
             const auto [at, size] = lineAt(j, "ENTRY");
             return j.erase(at, size);
         }},
        {"an extra ENTRY line naming an old entry", [=](std::string j) { return insertAfter(j, "ENTRY", "ENTRY\t 3 ,Old3` Grp` ` ` 0"); }},
        {"an ENTRY line naming no file", [=](std::string j) { return insertAfter(j, "ENTRY", "ENTRY\tdamaged"); }},
        {"an extra FILE line naming a registered file", [=](std::string j) { return insertAfter(j, "FILE", registered); }},
        {"a FILE line twice",
         [=](std::string j) {
             const auto [at, size] = lineAt(j, "FILE");
             return j.insert(at, j.substr(at, size));
         }},
        {"a new file marked as replaced", [](std::string j) { return j.replace(j.find("FILE\t0"), 6, "FILE\t1"); }},
    };
    const Stage stages[] = {{"parameter", 3, false}, {"staged", 0, false}, {"index", 1, true}, {"index", 6, true}};
    for (const auto& s : stages)
        for (const auto& e : edits) {
            Write(kJournalName, e.edit(Kill(s.stage, s.done)));
            EXPECT_TRUE(Recover());
            const std::string where = std::string(e.what) + " at " + s.stage + " " + std::to_string(s.done);
            EXPECT_EQ(Dump(), s.complete ? after : before) << where << "\n" << prompt.All();
            EXPECT_EQ(NamedButMissing(), "") << where;
            EXPECT_FALSE(fs::exists(Journal())) << where;
            EXPECT_TRUE(prompt.Saw("the dataset \"Test\"")) << where;
            EXPECT_TRUE(prompt.Saw(s.complete ? "the dataset is complete" : "the database is as it was before that Create") ||
                        prompt.Saw("The database is as it was before that Create"))
                << where << "\n" << prompt.All();
        }
}

// Create was killed after 4 of 6 index renames and another program wrote those four back with
// each entry's leading blank dropped: they still name the dataset by its file numbers, so the
// dataset is finished, and every parameter file stays.
TEST_F(RecoveryTest, AnIndexRewrittenSinceStillNamesTheDatasetByItsFileNumbers) {
    Start();
    ASSERT_TRUE(Create());
    for (const char* kind : kFirstFour) DropLeadingBlanks(kind);
    const std::string expected = Dump();

    Kill("index", 4);
    for (const char* kind : kFirstFour) DropLeadingBlanks(kind);
    EXPECT_TRUE(Recover());
    EXPECT_EQ(Dump(), expected) << prompt.All();
    EXPECT_EQ(NamedButMissing(), "");
    EXPECT_TRUE(prompt.Saw("the dataset \"Test\" (group \"Kinvo: Front\"): 4 of its 6 index files named it")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("These index files now name it too:\r\n    " + root + "/Suspensions/Longitudinal/SusX.ind"));
    EXPECT_TRUE(prompt.Saw("So the dataset is complete."));
}

// The same, but a piece to finish it is gone: the rewritten indexes are neither overwritten nor
// given their old text (that would lose what the other program wrote), so they keep naming the
// dataset and their parameter files stay; the rest is taken back, and the message says so.
TEST_F(RecoveryTest, AnIndexRewrittenSinceIsNeitherOverwrittenNorRestored) {
    Kill("index", 4);
    std::vector<std::string> rewritten;
    for (const char* kind : kFirstFour) {
        DropLeadingBlanks(kind);
        rewritten.push_back(Read(Index(kind)));
    }
    fs::remove(root + "/Suspensions/Toe/Toe.ind.kvnew");
    EXPECT_TRUE(Recover());
    for (size_t k = 0; k < rewritten.size(); ++k) EXPECT_EQ(Read(Index(kFirstFour[k])), rewritten[k]) << kFirstFour[k];
    EXPECT_EQ(NamedButMissing(), "");
    for (const std::string& kept : {Par("Camber/Camber", 5), Par("Camber/Camber", 6), Par("Kin_Indy/IndKin", 5)})
        EXPECT_TRUE(Exists(kept)) << kept;
    for (const std::string& gone : {Par("Longitudinal/SusX", 5), Par("Toe/Toe", 401), Par("Toe/Toe", 402)})
        EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_EQ(Read(Index("Toe/Toe")), IndexText(400));
    EXPECT_TRUE(prompt.Saw("4 of its 6 index files named it, but it could not be finished, as the new text of the index file " +
                           root + "/Suspensions/Toe/Toe.ind"))
        << prompt.All();
    EXPECT_TRUE(prompt.Saw(root + "/Suspensions/Camber/Camber.ind still names it: it was changed after the translator stopped."));
    EXPECT_TRUE(prompt.Saw("The parameter file " + root + "/Suspensions/Camber/Camber5.par was kept"));
    EXPECT_TRUE(prompt.Saw("These parameter files written for it were removed:\r\n    " + root +
                           "/Suspensions/Longitudinal/SusX5.par"));
    EXPECT_TRUE(prompt.Saw("remove it there and create it again"));
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_TRUE(fs::exists(KeptJournal()));
}

// The journal names its files below the root, so a database moved or renamed after the kill is
// put right where it is now.
TEST_F(RecoveryTest, AMovedDatabaseIsPutRightWhereItIsNow) {
    const Stage cases[] = {{"parameter", 5, false}, {"staged", 0, false}, {"index", 3, true}};
    const std::string moved = dir.Path("moved database");
    for (const auto& c : cases) {
        Kill(c.stage, c.done);
        fs::remove_all(moved);
        fs::rename(root, moved);
        prompt.Clear();
        EXPECT_TRUE(RecoverInterruptedCreate(moved));
        EXPECT_TRUE(prompt.Saw("the dataset \"Test\"")) << prompt.All();
        EXPECT_TRUE(prompt.Saw(moved + "/Suspensions/")) << prompt.All();
        fs::rename(moved, root);
        EXPECT_EQ(Dump(), c.complete ? after : before) << c.stage << " " << c.done << "\n" << prompt.All();
        EXPECT_FALSE(fs::exists(Journal()));
    }
}

// On a database that cannot be written (a read-only mount: it stops root too) nothing is said
// to be done that was not: every failed step is named with its reason, the journal stays, and
// the next start, with the database writable again, does the work.
TEST_F(RecoveryTest, OnAReadOnlyDatabaseNothingIsSaidToBeDoneThatWasNot) {
    const std::pair<Stage, const char*> cases[] = {
        {{"parameter", 5, false}, "IndKin5.par could not be removed (Read-only file system)."},
        {{"index", 3, true}, "SusX.ind could not be made to name it (Read-only file system)."},
    };
    for (const auto& [c, saying] : cases) {
        Kill(c.stage, c.done);
        const std::string found = DatabaseDump(root);
        const std::string said = RunReadOnly([&] {
            ScriptedPrompt child;
            RecoverInterruptedCreate(root);
            return child.All();
        });
        ASSERT_FALSE(said.empty()) << "no read-only child process";
        EXPECT_EQ(DatabaseDump(root), found);
        EXPECT_NE(said.find(saying), std::string::npos) << said;
        for (const char* claim : {"were removed", "was removed", "given back", "now name", "is complete", "as it was before"})
            EXPECT_EQ(said.find(claim), std::string::npos) << claim << "\n" << said;
        EXPECT_NE(said.find("tries again the next time this database is chosen"), std::string::npos) << said;

        EXPECT_TRUE(Recover());
        EXPECT_EQ(Dump(), c.complete ? after : before) << prompt.All();
        EXPECT_FALSE(fs::exists(Journal()));
    }
}

// A folder where the journal belongs: an empty one is removed, saying so; any other is named,
// and a Create says why it cannot write instead of failing on the journal at every try.
TEST_F(RecoveryTest, AFolderInTheJournalsPlaceIsSaid) {
    Start();
    fs::create_directory(Journal());
    EXPECT_TRUE(Recover());
    EXPECT_TRUE(prompt.Saw("An empty folder " + Journal() + " stood where the translator keeps its journal; it was removed."));
    EXPECT_FALSE(fs::exists(Journal()));
    prompt.Clear();
    EXPECT_TRUE(Create()) << prompt.All();
    EXPECT_EQ(Dump(), after);

    Start();
    fs::create_directories(Journal() + "/the user's");
    EXPECT_TRUE(Recover());
    EXPECT_TRUE(prompt.Saw("The folder " + Journal() + " stands where the translator keeps its journal, so no dataset can be "
                           "created in this database until that folder is renamed or removed."))
        << prompt.All();
    prompt.Clear();
    EXPECT_FALSE(Create());
    EXPECT_TRUE(prompt.Saw("The folder " + Journal() + " stands where the translator keeps its journal.\r\nNo dataset was written."))
        << prompt.All();
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(fs::is_directory(Journal() + "/the user's"));
}

// A parameter file the user agreed to replace gets its old text back, and the message says so
// instead of calling it removed.
TEST_F(RecoveryTest, AReplacedParameterFileIsGivenBackItsOldText) {
    Start();
    Write("Suspensions/Dive/Dive5.par", "keep me");
    const std::string mine = Dump();
    prompt.Answer(MsgResult::Yes);
    KilledCreate([&] { return Create(); }, "parameter", 11);
    EXPECT_TRUE(Recover());
    EXPECT_EQ(Dump(), mine);
    EXPECT_TRUE(prompt.Saw("This parameter file it had replaced was given back its old text:\r\n    " + root +
                           "/Suspensions/Dive/Dive5.par\r\n"))
        << prompt.All();
    EXPECT_FALSE(prompt.Saw("/Suspensions/Dive/Dive5.par\r\n    ")) << "listed twice\n" << prompt.All();
}

// Refused Creates link the working copies again and again, and a killed one may stop between
// a link and its rename: no temporary link name stays in the user's folders.
TEST_F(RecoveryTest, NoTemporaryLinkNameIsLeftBehind) {
    Start();
    for (int k = 0; k < 3; ++k) {
        FileSizeLimit full(9000);  // the long Toe index does not fit
        EXPECT_FALSE(Create());
    }
    EXPECT_EQ(Links(), "");
    EXPECT_EQ(Dump(), before);

    Kill("index", 2);
    fs::create_hard_link(root + "/Suspensions/Camber/Camber.ind", root + "/Suspensions/Camber/Camber.tmp.kvlink-99999");
    fs::create_hard_link(root + "/Suspensions/Toe/Toe.ind", root + "/Suspensions/Toe/Toe.ind.kvlink-99999");
    EXPECT_TRUE(Recover());
    EXPECT_EQ(Links(), "");
    EXPECT_EQ(Dump(), after);
}

// Another program registers a dataset of its own after the kill, taking a file number the
// translator had chosen (the next free one) and writing its parameter file: that index does not
// name "Test", so the dataset is neither called complete nor finished but taken back; the
// other program's entry and file stay, the message says the number was taken, and it sends the
// user to no entry to remove.
TEST_F(RecoveryTest, AFileNumberAnotherProgramTookIsNotTheDatasets) {
    const struct {
        const char* what;
        const char* stage;
        int done;
        const char* kind;
        long number;
    } cases[] = {
        {"killed after 5 of 6 renames, the other program in Toe.ind", "index", 5, "Toe/Toe", 401},
        {"killed after 3 of 6 renames, the other program in SusLat.ind", "index", 3, "Lateral/SusLat", 5},
    };
    for (const auto& c : cases) {
        Start();
        Write(Index(c.kind), IndexText(static_cast<int>(c.number)));
        Write(Par(c.kind, c.number), "the other program's dataset");
        const std::string expected = Dump();

        Kill(c.stage, c.done);
        Write(Index(c.kind), IndexText(static_cast<int>(c.number)));
        Write(Par(c.kind, c.number), "the other program's dataset");
        EXPECT_TRUE(Recover()) << c.what;
        EXPECT_EQ(Dump(), expected) << c.what << "\n" << prompt.All();
        EXPECT_EQ(IndexesNamingTest(), 0) << c.what;
        EXPECT_EQ(NamedButMissing(), "") << c.what;
        EXPECT_FALSE(fs::exists(Journal())) << c.what;
        EXPECT_TRUE(prompt.Saw("The file number " + std::to_string(c.number) + " of the index file " + root + "/" +
                               Index(c.kind) + ", which the translator had chosen for it, was taken by another program's "
                               "dataset \"Old" + std::to_string(c.number) + "\" after the translator stopped"))
            << c.what << "\n" << prompt.All();
        EXPECT_TRUE(prompt.Saw("so it was taken out again")) << c.what;
        for (const char* claim : {"is complete", "now name", "remove it there and create it again", "still names it"})
            EXPECT_FALSE(prompt.Saw(claim)) << c.what << ": " << claim << "\n" << prompt.All();
    }
}

// Every index names the dataset, but another program has since written its own text into one of
// the dataset's parameter files: the dataset is kept, and not called complete.
TEST_F(RecoveryTest, ADatasetWhoseParameterFileAnotherProgramRewroteIsNotCalledComplete) {
    Kill("index", 6);
    Write(Par("Dive/Dive", 5), "the other program's text");
    EXPECT_TRUE(Recover());
    EXPECT_EQ(IndexesNamingTest(), 6);
    EXPECT_EQ(Read(Par("Dive/Dive", 5)), "the other program's text");
    EXPECT_FALSE(prompt.Saw("the dataset is complete")) << prompt.All();
    EXPECT_TRUE(prompt.Saw("these parameter files of it no longer hold the text the translator wrote:\r\n    " + root + "/" +
                           Par("Dive/Dive", 5)))
        << prompt.All();
    EXPECT_EQ(prompt.messages.back().icon, MsgIcon::Exclamation);
}

// A journal whose INDEX line has its two checksums the wrong way round: which text names the
// dataset decides, so an index not yet renamed is neither counted as naming it nor robbed of
// its staged text, and an index renamed already is still given back its old text.
TEST_F(RecoveryTest, AnIndexLineWithItsChecksumsSwappedMisleadsNothing) {
    auto swapped = [](std::string j, const std::string& file) {
        const size_t at = j.find("INDEX\t");
        for (size_t line = at; line != std::string::npos; line = j.find("\r\nINDEX\t", line + 1)) {
            const size_t start = j[line] == '\r' ? line + 2 : line, end = j.find("\r\n", start);
            const std::vector<std::string> f = modSafeFunctions::SplitLines(j.substr(start, end - start));
            if (j.substr(start, end - start).find(file) == std::string::npos) continue;
            return j.replace(start, end - start, "INDEX\t" + j.substr(start + 23, 16) + "\t" + j.substr(start + 6, 16) +
                                                     j.substr(start + 39, end - start - 39));
        }
        return j;
    };
    const struct {
        const char* what;
        const char* file;
        bool takeBack;  // a staged text of another index removed, so that it cannot be finished
    } cases[] = {
        {"of an index not yet renamed", "Lateral\\SusLat.ind", false},
        {"of an index renamed already", "Camber\\Camber.ind", false},
        {"of an index renamed already, taken back", "Camber\\Camber.ind", true},
        {"of an index not yet renamed, taken back", "Lateral\\SusLat.ind", true},
    };
    for (const auto& c : cases) {
        const std::string journal = Kill("index", 3);
        const std::string edited = swapped(journal, c.file);
        ASSERT_NE(edited, journal) << c.what;
        Write(kJournalName, edited);
        if (c.takeBack) fs::remove(root + "/Suspensions/Toe/Toe.ind.kvnew");
        EXPECT_TRUE(Recover()) << c.what;
        EXPECT_EQ(Dump(), c.takeBack ? before : after) << c.what << "\n" << prompt.All();
        EXPECT_EQ(NamedButMissing(), "") << c.what;
        EXPECT_FALSE(fs::exists(Journal())) << c.what;
        EXPECT_TRUE(prompt.Saw(c.takeBack ? "The database is as it was before that Create." : "So the dataset is complete."))
            << c.what << "\n" << prompt.All();
        EXPECT_TRUE(prompt.Saw("3 of its 6 index files named it")) << c.what << "\n" << prompt.All();
    }
}

// The save temporaries a killed Create left beside its files (".<name>.kvsave-XXXXXX": the
// process died inside a save) go with the putting-right; another file's temporary stays.
TEST_F(RecoveryTest, TheSaveTemporariesOfAKilledCreateAreRemoved) {
    for (const Stage& s : {Stage{"parameter", 4, false}, Stage{"stage", 3, false}, Stage{"index", 2, true}}) {
        Kill(s.stage, s.done);
        const std::vector<std::string> left = {
            "Suspensions/Kin_Indy/.IndKin5.par.kvsave-a1B2c3", "Suspensions/Lateral/.SusLat.ind.kvnew.kvsave-Zz9Yy8",
            "Suspensions/Toe/.Toe.tmp.kvsave-000000", "Suspensions/Toe/.Toe402.par.kvsave-q7R8s9",
            "." + std::string(kJournalName) + ".kvsave-J0u1r2"};
        for (const std::string& t : left) Write(t, "half a save");
        Write("Suspensions/Toe/.notes.txt.kvsave-k3E4p5", "the user's");
        EXPECT_TRUE(Recover());
        for (const std::string& t : left) EXPECT_FALSE(Exists(t)) << t << " at " << s.stage << " " << s.done;
        EXPECT_EQ(Read("Suspensions/Toe/.notes.txt.kvsave-k3E4p5"), "the user's");
        fs::remove(root + "/Suspensions/Toe/.notes.txt.kvsave-k3E4p5");
        EXPECT_EQ(Dump(), s.complete ? after : before) << s.stage << " " << s.done << "\n" << prompt.All();
    }
}

// Something in the journal's place that is no file: a symbolic link to nothing, a link to a
// device, a named pipe. It is not read (the pipe and the device would never end), it is named
// and kept aside, and the next Create writes its dataset.
TEST_F(RecoveryTest, AJournalThatIsNoFileIsNamedAndKeptAside) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    } cases[] = {
        {"a dangling symbolic link", [](const std::string& p) { fs::create_symlink("/nonexistent/journal", p); },
         "is a symbolic link to /nonexistent/journal, which does not exist, not a file the translator wrote"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "is a symbolic link to /dev/zero, not a file the translator wrote"},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is a named pipe"},
    };
    for (const auto& c : cases) {
        Start();
        c.make(Journal());
        EXPECT_TRUE(Recover()) << c.what;
        EXPECT_TRUE(prompt.Saw("The translator's journal " + Journal() + " " + c.said)) << c.what << "\n" << prompt.All();
        EXPECT_TRUE(prompt.Saw("It was kept as " + KeptJournal() + ".")) << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(Journal()))) << c.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(KeptJournal()))) << c.what;
        prompt.Clear();
        EXPECT_TRUE(Create()) << c.what << "\n" << prompt.All();
        EXPECT_EQ(Dump(), after) << c.what;
        fs::remove(KeptJournal());
    }
}

// A putting-right that is itself killed, after each of its changes: the next start finishes
// the work and says what the first had begun (the dataset taken back, or finished), never
// removing the journal without a word. A kill after its last change (the journal gone) leaves
// nothing to do.
TEST_F(RecoveryTest, APuttingRightThatWasKilledIsSaidAtTheNextStart) {
    const struct {
        const char* what;
        Stage create;
        bool cannotFinish;  // a staged text removed, so that the dataset is taken out again
        const char* second;
    } cases[] = {
        {"taking back files", {"parameter", 11, false}, false, "The program was stopped again while it took that dataset back."},
        {"taking out of indexes", {"index", 3, false}, true, "The program was stopped again while it took that dataset back."},
        {"taking back staged texts", {"staged", 0, false}, false, "The program was stopped again while it took that dataset back."},
        {"finishing", {"index", 3, true}, false, "The program was stopped again while it finished that dataset."},
        {"finishing from the first rename", {"index", 1, true}, false,
         "The program was stopped again while it finished that dataset."},
        {"completing", {"index", 6, true}, false, "so the dataset is complete."},
    };
    int kills = 0, lastChange = 0;
    for (const auto& c : cases) {
        for (int k = 1;; ++k) {
            Kill(c.create.stage, c.create.done);
            if (c.cannotFinish) fs::remove(root + "/Suspensions/Toe/Toe.ind.kvnew");
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                WriteDatasetsProbe = [&](const std::string& s, int n) {
                    if (s == "recovery" && n == k) raise(SIGKILL);
                };
                RecoverInterruptedCreate(root);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (!WIFSIGNALED(status)) break;  // it made fewer than k changes
            ++kills;
            const std::string where = std::string(c.what) + ", killed after change " + std::to_string(k);
            const bool journalLeft = fs::exists(Journal());
            const bool said = Recover();
            EXPECT_EQ(Dump(), c.create.complete && !c.cannotFinish ? after : before) << where << "\n" << prompt.All();
            EXPECT_EQ(NamedButMissing(), "") << where;
            EXPECT_FALSE(fs::exists(Journal())) << where;
            EXPECT_EQ(said, journalLeft) << where;
            if (!journalLeft) {
                ++lastChange;
                continue;
            }
            EXPECT_TRUE(prompt.Saw("the dataset \"Test\"")) << where << "\n" << prompt.All();
            EXPECT_TRUE(prompt.Saw(c.second)) << where << "\n" << prompt.All();
            if (std::string(c.second).find("took that dataset back") != std::string::npos) {
                EXPECT_TRUE(prompt.Saw("What was left of it was taken back now.")) << where;
                EXPECT_TRUE(prompt.Saw("The database is as it was before that Create.")) << where << "\n" << prompt.All();
            }
        }
    }
    EXPECT_GT(kills, 20);
    std::cout << kills << " putting-rights killed, " << lastChange << " of them after their last change\n";
}

// Not run by default (half a minute): 519 journals of Creates killed at seven stages, each with
// one random change (a line dropped, doubled or swapped, a cut, a byte or digit changed, an
// entry's leading blank dropped, a flag turned). Never may an index end naming a missing file;
// the figures say how often the database ended as before or after the Create, and how often the
// journal was kept aside with the database left as found. Run with
// --gtest_also_run_disabled_tests --gtest_filter='*MutatedJournals*'.
TEST_F(RecoveryTest, DISABLED_MutatedJournals) {
    const Stage stages[] = {{"journal", 0, false}, {"parameter", 3, false}, {"parameter", 11, false}, {"staged", 0, false},
                            {"index", 1, true},    {"index", 4, true},      {"index", 6, true}};
    std::mt19937 random(519);
    auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(random() % n); };
    int total = 0, missing = 0, beforeOrAfter = 0, keptAside = 0, keptNamed = 0, other = 0, orphans = 0;
    // Whether two dumps differ only in parameter files the message names as kept.
    auto OnlyNamedFilesDiffer = [&](const std::string& a, const std::string& b) {
        auto files = [](const std::string& dump) {
            std::map<std::string, std::string> out;
            size_t at = 0;
            while ((at = dump.find("=== ", at)) != std::string::npos) {
                const size_t end = dump.find("\r\n", at), next = dump.find("=== ", end);
                out[dump.substr(at + 4, end - at - 4)] = dump.substr(end, next == std::string::npos ? next : next - end);
                at = end;
            }
            return out;
        };
        const auto fa = files(a), fb = files(b);
        std::set<std::string> names;
        for (const auto& [n, t] : fa)
            if (!fb.count(n) || fb.at(n) != t) names.insert(n);
        for (const auto& [n, t] : fb)
            if (!fa.count(n)) names.insert(n);
        for (const std::string& n : names)
            if (n.size() < 4 || n.substr(n.size() - 4) != ".par" || !prompt.Saw("The parameter file " + root + "/" + n + " was kept"))
                return false;
        return true;
    };
    std::map<std::string, int> kinds;
    for (int run = 0; run < 519; ++run) {
        const auto& s = stages[static_cast<size_t>(run) % std::size(stages)];
        std::string j = Kill(s.stage, s.done);
        std::vector<std::string> lines = modSafeFunctions::SplitLines(j);
        const size_t l = 1 + pick(lines.size() - 1);
        const int kind = static_cast<int>(pick(8));
        const char* names[] = {"drop", "double", "swap", "cut", "byte", "digit", "blank", "flag"};
        switch (kind) {
        case 0: lines.erase(lines.begin() + static_cast<long>(l)); break;
        case 1: lines.insert(lines.begin() + static_cast<long>(l), lines[pick(lines.size())]); break;
        case 2: std::swap(lines[l], lines[1 + pick(lines.size() - 1)]); break;
        case 4:
            if (!lines[l].empty()) lines[l][pick(lines[l].size())] = static_cast<char>(32 + pick(95));
            break;
        case 5: {
            const size_t d = lines[l].find_first_of("0123456789", pick(lines[l].size()));
            if (d != std::string::npos) lines[l][d] = static_cast<char>('0' + pick(10));
            break;
        }
        case 6:
            for (std::string& line : lines)
                if (line.rfind("ENTRY\t ", 0) == 0 && pick(2)) line.erase(6, 1);
            break;
        case 7:
            for (std::string& line : lines)
                if (line.rfind("FILE\t", 0) == 0 && pick(3) == 0) line[5] = line[5] == '0' ? '1' : '0';
            break;
        default: break;
        }
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        if (kind == 3) text = j.substr(0, pick(j.size()));
        ++kinds[names[kind]];
        Write(kJournalName, text);
        const std::string found = Dump();
        Recover();
        ++total;
        const std::string now = Dump();
        if (!NamedButMissing().empty()) {
            ++missing;
            ADD_FAILURE() << names[kind] << " at " << s.stage << " " << s.done << ": " << NamedButMissing() << "\n"
                          << text << "\n" << prompt.All();
        }
        if (now == before || now == after) {
            ++beforeOrAfter;
        } else if (fs::exists(KeptJournal()) && now == found) {
            ++keptAside;
        } else if (OnlyNamedFilesDiffer(now, before) || OnlyNamedFilesDiffer(now, after)) {
            ++keptNamed;
        } else {
            ++other;
            if (std::getenv("KINEVRA_FUZZ_VERBOSE"))
                std::cout << names[kind] << " at " << s.stage << " " << s.done << "\n" << text << "\n" << prompt.All() << "\n";
        }
        if (now != found || !fs::exists(KeptJournal()))
            for (const char* kind2 : kKinds)
                for (long n : std::string(kind2) == "Toe/Toe" ? std::vector<long>{401, 402} : std::vector<long>{5, 6})
                    if (Exists(Par(kind2, n)) && !IndexFileNumbers(Read(Index(kind2))).count(n)) ++orphans;
    }
    std::cout << total << " mutated journals: " << missing << " ended with an index naming a missing file, " << beforeOrAfter
              << " as before or after the Create, " << keptNamed
              << " so but for parameter files the message names as kept, " << keptAside
              << " kept aside with the database as found, " << other << " otherwise; where it was carried out, " << orphans << " parameter files of the dataset were left that no index names\n";
    for (const auto& [name, n] : kinds) std::cout << "  " << name << ": " << n << "\n";
}

}  // namespace
