// Writing a form's datasets so that a failure, a full disk or a killed process never leaves the
// database worse than it was: the old index files stay until the new ones are renamed into
// place, restoring one is a rename (which needs no space), and a parameter file goes only once
// no index names it.
//
// After a kill the journal is only a guide: what the recovery does is decided by what is on the
// disk now (another program may have rewritten an index since, the journal may be damaged).
// Each index and parameter file carries a checksum of the text the translator wrote, so an
// index is restored or overwritten only while it holds exactly the text the translator left
// there, and a parameter file is removed only while it holds the translator's text and no index
// entry names its file number. An index names the dataset only by entries of its own (another
// program may have taken a file number the translator had chosen).
//
// A Create and a putting-right hold the database (DatabaseLock) from before they read an index
// until they are done, so a second program neither computes index texts from a state that is
// being changed nor puts right a Create that is still under way.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "translator/DatabaseLock.h"
#include "translator/VantiroSupport.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace fs = std::filesystem;

namespace VantiroSupport {

std::function<void(const std::string&, int)> WriteDatasetsProbe;

namespace {

const std::string kCrLf = "\r\n";
const char* const kJournalHead = "KINEVRA TRANSLATOR JOURNAL 2";
// The same journal once a putting-right has begun on it: a RECOVERY line says what it does.
const char* const kResumedHead = "KINEVRA TRANSLATOR JOURNAL 3";
const char* const kJournalFamily = "KINEVRA TRANSLATOR JOURNAL";
const char* const kKeptBackSuffix = ".kvold";  // an existing parameter file while it is replaced
const char* const kStagedSuffix = ".kvnew";    // a new index text before it is renamed into place
const char* const kLinkInfix = ".kvlink-";     // a second name on its way to its place

void Probe(const char* stage, int done) {
    if (WriteDatasetsProbe) WriteDatasetsProbe(stage, done);
}

// The changes a putting-right made so far; -1 while none runs.
int recoverySteps = -1;

// Called after each change of a putting-right, so that tests can stop it there.
void Changed() {
    if (recoverySteps >= 0) Probe("recovery", ++recoverySteps);
}

// Reads a file of the database: regular files only, so that a named pipe or a device never
// blocks the translator.
bool ReadText(const std::string& path, std::string& text) { return modSafeFunctions::ReadRegularFile(path, text); }

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

// Two names of one file (hard links), so that a rename between them would do nothing.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Removes a file; true when it is gone, also when it was never there.
bool RemoveFile(const std::string& path, std::string& why) {
    if (!Exists(path)) return true;
    if (::unlink(path.c_str()) == 0) {
        Changed();
        return true;
    }
    if (errno == ENOENT) return true;
    why = std::strerror(errno);
    return false;
}

bool Rename(const std::string& from, const std::string& to, std::string& why) {
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        Changed();
        return true;
    }
    why = std::strerror(errno);
    return false;
}

// Makes `to` a second name of `from` (a hard link: no data is written, so a full disk does not
// stop it), through a temporary name so that an older `to` is replaced in one step. A file
// system without hard links gets a copy.
bool KeepCopy(const std::string& from, const std::string& to, std::string& why) {
    const std::string link = to + kLinkInfix + std::to_string(::getpid());
    ::unlink(link.c_str());
    if (::link(from.c_str(), link.c_str()) == 0) {
        // When `to` already is a name of `from`, the rename does nothing and both names stay:
        // the temporary one goes in any case.
        const bool renamed = Rename(link, to, why);
        ::unlink(link.c_str());
        return renamed;
    }
    std::string text;
    if (!ReadText(from, text)) {
        why = std::strerror(errno ? errno : EIO);
        return false;
    }
    if (!modSafeFunctions::TrySafeWriteFile(to, text, nullptr, &why)) return false;
    Changed();
    return true;
}

// The temporary names KeepCopy of a killed process left beside `target`.
void RemoveStrayLinks(const std::string& target) {
    const fs::path t(target);
    const std::string prefix = t.filename().string() + kLinkInfix;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(t.parent_path().empty() ? "." : t.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        if (::unlink(e.path().c_str()) == 0) Changed();
    }
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool EndsWithNoCase(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() > n && Upper(s.substr(s.size() - n)) == Upper(tail);
}

// The ".tmp" working copy of an index: its path without ".ind".
std::string WorkCopy(const std::string& disk) {
    std::string work = disk;
    if (EndsWithNoCase(work, ".ind")) work.resize(work.size() - 4);
    return work + ".tmp";
}

std::string Sum(const std::string& text) { return JournalChecksum(text); }

bool IsSum(const std::string& s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The checksum of a file's text; empty when it cannot be read.
std::string SumOfFile(const std::string& path) {
    std::string text;
    return ReadText(path, text) ? Sum(text) : std::string();
}

// The entry lines a new index text adds to the old one.
std::vector<std::string> AddedEntries(const std::string& oldText, const std::string& newText) {
    const std::vector<std::string> oldLines = modSafeFunctions::SplitLines(oldText);
    const std::set<std::string> known(oldLines.begin(), oldLines.end());
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(newText);
    std::vector<std::string> added;
    for (size_t i = 3; i < lines.size(); ++i)
        if (!known.count(lines[i]) && lines[i] != "END") added.push_back(lines[i]);
    return added;
}

// A path below the database root as the journal may hold it: relative, and never leaving the
// root (a damaged journal must not make the recovery touch a file elsewhere).
bool InsideRoot(const std::string& relative) {
    if (relative.empty() || relative[0] == '/' || relative[0] == '\\') return false;
    std::string part;
    for (size_t i = 0; i <= relative.size(); ++i) {
        if (i == relative.size() || relative[i] == '/' || relative[i] == '\\') {
            if (part.empty() || part == "." || part == "..") return false;
            part.clear();
        } else {
            part += relative[i];
        }
    }
    return true;
}

// The index file of a parameter file's kind and the file number its name carries:
// "Suspensions\Dive\Dive5.par" is number 5 of "Suspensions\Dive\Dive.ind".
bool KindOf(const std::string& parPath, std::string& indexPath, long& number) {
    if (!EndsWithNoCase(parPath, ".par")) return false;
    const std::string stem = parPath.substr(0, parPath.size() - 4);
    const size_t digits = stem.find_last_not_of("0123456789") + 1;
    if (digits == stem.size() || stem.size() - digits > 9) return false;
    number = std::stol(stem.substr(digits));
    indexPath = stem.substr(0, digits) + ".ind";
    return true;
}

struct FilePlan {
    std::string Path;  // below the root, as the form names it ("Suspensions\Dive\Dive5.par")
    bool Existed = false;
    std::string Sum;   // of the text the translator writes there
    std::string Disk;  // where it is under the present root
    bool Listed = true;  // false: a file an entry names that the journal does not list
};

struct IndexPlan {
    std::string Path, Disk;
    std::string Old, New;        // the texts (while writing only)
    std::string OldSum, NewSum;  // their checksums
    std::vector<std::string> Entries;
};

// What the journal records: enough to tell, after a kill, which files belong to the dataset,
// which texts the translator left, and whether an index names it. Paths are below the root, so
// a database that was moved or renamed since is put right as well.
struct Journal {
    std::string Name, Group;
    std::vector<FilePlan> Files;
    std::vector<IndexPlan> Indexes;
    std::string Recovery;  // what a putting-right that was stopped had begun: "TAKE BACK", "FINISH"
    std::string Text;      // as read
};

std::string JournalText(const Journal& j) {
    std::string out = std::string(kJournalHead) + kCrLf;
    out += "DATASET\t" + j.Name + kCrLf + "GROUP\t" + j.Group + kCrLf;
    for (const FilePlan& p : j.Files)
        out += std::string("FILE\t") + (p.Existed ? "1" : "0") + "\t" + p.Sum + "\t" + p.Path + kCrLf;
    for (const IndexPlan& x : j.Indexes) {
        out += "INDEX\t" + x.OldSum + "\t" + x.NewSum + "\t" + x.Path + kCrLf;
        for (const std::string& e : x.Entries) out += "ENTRY\t" + e + kCrLf;
    }
    return out + "END" + kCrLf;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return out;
        from = tab + 1;
    }
}

// Reads a journal; false with what is wrong with it. The dataset's name and group are set as
// far as they could be read, so that even a damaged journal's message can name the dataset.
bool ParseJournal(const std::string& text, Journal& j, std::string& why) {
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(text);
    auto bad = [&](const std::string& text) {
        why = text;
        for (const std::string& line : lines) {  // the names as far as they can be read
            if (line.rfind("DATASET\t", 0) == 0 && j.Name.empty()) j.Name = line.substr(8);
            if (line.rfind("GROUP\t", 0) == 0 && j.Group.empty()) j.Group = line.substr(6);
        }
        return false;
    };
    if (lines.empty()) return bad("it is empty");
    const bool resumed = lines[0] == kResumedHead;
    if (lines[0] != kJournalHead && !resumed)
        return bad(lines[0].compare(0, std::strlen(kJournalFamily), kJournalFamily) == 0
                       ? "it was written by another version of the translator"
                       : "it is not a translator journal");
    j.Text = text;
    bool ended = false, named = false, grouped = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "its line " + std::to_string(i + 1);
        if (ended) return bad(where + " follows its END line");
        if (line == "END") {
            ended = true;
            continue;
        }
        const std::vector<std::string> f = Fields(line);
        if (f[0] == "DATASET" && f.size() >= 2 && !named) {
            j.Name = line.substr(8);  // a name may hold a tab
            named = true;
        } else if (f[0] == "GROUP" && f.size() >= 2 && !grouped) {
            j.Group = line.substr(6);
            grouped = true;
        } else if (f[0] == "FILE" && f.size() == 4 && (f[1] == "0" || f[1] == "1") && IsSum(f[2])) {
            if (!InsideRoot(f[3])) return bad(where + " names a file outside the database");
            j.Files.push_back({f[3], f[1] == "1", f[2], ""});
        } else if (f[0] == "INDEX" && f.size() == 4 && IsSum(f[1]) && IsSum(f[2])) {
            if (!InsideRoot(f[3]) || !EndsWithNoCase(f[3], ".ind"))
                return bad(where + " names no index file of the database");
            const auto same = std::find_if(j.Indexes.begin(), j.Indexes.end(),
                                           [&](const IndexPlan& x) { return Upper(x.Path) == Upper(f[3]); });
            if (same != j.Indexes.end()) return bad(where + " names the index file " + f[3] + " a second time");
            IndexPlan x;
            x.Path = f[3];
            x.OldSum = f[1];
            x.NewSum = f[2];
            j.Indexes.push_back(x);
        } else if (f[0] == "ENTRY" && f.size() >= 2 && !j.Indexes.empty()) {
            j.Indexes.back().Entries.push_back(line.substr(6));
        } else if (f[0] == "RECOVERY" && f.size() == 2 && resumed && j.Recovery.empty() &&
                   (f[1] == "TAKE BACK" || f[1] == "FINISH")) {
            j.Recovery = f[1];
        } else {
            return bad(where + " cannot be read");
        }
    }
    if (!ended) return bad("it is cut short (its END line is missing)");
    if (!named || !grouped) return bad("it does not name the dataset");
    if (j.Indexes.empty()) return bad("it names no index file");
    if (resumed && j.Recovery.empty()) return bad("it does not say what its putting-right had begun");
    // Each parameter file a Create writes is an entry of an index it changes: a file whose
    // index the journal does not name means a lost or damaged INDEX line.
    for (const FilePlan& p : j.Files) {
        std::string indexPath;
        long number = 0;
        const bool kind = KindOf(p.Path, indexPath, number);
        if (!kind || std::none_of(j.Indexes.begin(), j.Indexes.end(),
                                  [&](const IndexPlan& x) { return Upper(x.Path) == Upper(indexPath); }))
            return bad("it lists the parameter file " + p.Path + " but not the index file that names it");
    }
    return true;
}

std::string JournalPath(const std::string& root) { return (fs::path(root.empty() ? "." : root) / kJournalName).string(); }

std::string DatasetWords(const Journal& j) {
    if (j.Name.empty()) return "a dataset whose name the journal does not give";
    return "the dataset \"" + j.Name + "\"" + (j.Group.empty() ? "" : " (group \"" + j.Group + "\")");
}

// The words of an entry after its file number (link name, name, group), blanks at either end
// dropped, so that an entry another program wrote back without its leading blank is the same.
std::string EntryWords(const std::string& line) {
    size_t at = line.find_first_not_of(' ');
    at = at == std::string::npos ? line.size() : line.find_first_not_of("0123456789", at);
    return modSafeFunctions::TrimBlanksAndTabs(at == std::string::npos ? std::string() : line.substr(at));
}

// The entries of an index text by file number (every line after the three head lines up to
// "END"; the first entry of a number where a damaged text has two).
std::map<long, std::string> EntriesByNumber(const std::string& indexText) {
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(indexText);
    std::map<long, std::string> out;
    for (size_t i = 3; i < lines.size() && lines[i] != "END"; ++i) {
        long n = 0;
        if (EntryFileNumber(lines[i], n)) out.emplace(n, lines[i]);
    }
    return out;
}

// How an index text names the dataset. Each file number the translator had chosen counts only
// with an entry of the dataset's own: the translator's words, or a parameter file of that
// number that holds the translator's text. An entry of another dataset at such a number is one
// another program registered after the translator stopped (it took the number).
struct Naming {
    bool Named = false;                 // an entry of its own for every number (at least one)
    int Own = 0;                        // numbers with an entry of its own
    std::map<long, std::string> Taken;  // another dataset's entry at one of its numbers
};

// The name an entry gives its dataset: its words up to the first "`", without the comma.
std::string EntryName(const std::string& line) {
    std::string words = EntryWords(line);
    if (!words.empty() && words[0] == ',') words.erase(0, 1);
    return words.substr(0, words.find('`'));
}

// What one putting-right did, in the order it was done, for its message.
struct Account {
    std::vector<std::string> Removed, Restored, Done, Kept, Taken, Problems;
    bool LeftOver = false;  // a file kept that may not have been there before
    std::string Lines() const {
        std::string out;
        auto list = [&](const std::vector<std::string>& files, const char* one, const char* many) {
            if (files.empty()) return;
            out += std::string(files.size() == 1 ? one : many) + kCrLf;
            for (const std::string& f : files) out += "    " + f + kCrLf;
        };
        for (const std::string& d : Done) out += d + kCrLf;
        list(Removed, "This parameter file written for it was removed:", "These parameter files written for it were removed:");
        list(Restored, "This parameter file it had replaced was given back its old text:",
             "These parameter files it had replaced were given back their old text:");
        for (const std::string& k : Kept) out += k + kCrLf;
        for (const std::string& t : Taken) out += t + kCrLf;
        for (const std::string& p : Problems) out += p + kCrLf;
        return out;
    }
};

// Takes back what a stopped or failed write left of its parameter files, deciding by what is
// on the disk: a file with its old text kept aside gets it back; a file holding the text the
// translator wrote is removed unless an index entry names its file number; anything else stays.
// `keepWithNewText` names the index files that still name the dataset (their files and old
// texts stay as they are).
void TakeBackFiles(const std::string& root, const std::vector<FilePlan>& files, const std::set<std::string>& keepWithNewText,
                   Account& account) {
    std::set<std::string> done;
    for (const FilePlan& p : files) {
        if (!done.insert(p.Disk).second) continue;
        std::set<std::string> sums;
        for (const FilePlan& q : files)
            if (q.Disk == p.Disk) sums.insert(q.Sum);
        std::string indexPath, why;
        long number = 0;
        const bool kind = KindOf(p.Path, indexPath, number);
        const std::string indexDisk = kind ? DiskPath(root, indexPath) : "";
        auto namedBy = [&] {
            std::string text;
            return kind && ReadText(indexDisk, text) && IndexFileNumbers(text).count(number) > 0;
        };
        const std::string kept = p.Disk + kKeptBackSuffix;
        if (kind && keepWithNewText.count(indexDisk) && namedBy()) {
            account.Kept.push_back("The parameter file " + p.Disk + " was kept, as " + indexDisk + " still names it" +
                                   (Exists(kept) ? "; its old text is in " + kept + "." : "."));
            continue;
        }
        if (Exists(kept)) {
            if (SameFile(kept, p.Disk)) {
                RemoveFile(kept, why);  // never replaced: only the second name goes
            } else if (Rename(kept, p.Disk, why)) {
                account.Restored.push_back(p.Disk);
            } else {
                account.Problems.push_back("The parameter file " + p.Disk + " could not be given back its old text (" +
                                           why + "); the old text is in " + kept + ".");
            }
            continue;
        }
        if (!Exists(p.Disk)) continue;  // never written
        const bool ours = sums.count(SumOfFile(p.Disk)) > 0;
        if (!p.Listed) {
            if (namedBy()) continue;
            account.LeftOver = true;
            account.Kept.push_back("The parameter file " + p.Disk +
                                   " was kept: no index names it, but the journal does not list it as written by the "
                                   "translator.");
        } else if (namedBy()) {
            if (ours && !p.Existed) {
                account.LeftOver = true;
                account.Kept.push_back("The parameter file " + p.Disk + " was kept, as " + indexDisk + " names its number.");
            }
        } else if (ours) {
            if (RemoveFile(p.Disk, why)) account.Removed.push_back(p.Disk);
            else account.Problems.push_back("The parameter file " + p.Disk + " could not be removed (" + why + ").");
        } else if (!p.Existed) {
            account.LeftOver = true;
            account.Kept.push_back("The parameter file " + p.Disk +
                                   " was kept, as its text is not the one the translator wrote there.");
        }
    }
}

// The translator's own files beside the database's: staged index texts, old parameter texts
// and temporary link names. A staged text or old text that cannot go is a problem: it would be
// taken for the dataset's at the next start.
void RemoveWorkingFiles(const std::string& root, const Journal& j, const std::set<std::string>& keepWithNewText,
                        Account& account) {
    std::string why;
    for (const IndexPlan& x : j.Indexes) {
        if (!RemoveFile(x.Disk + kStagedSuffix, why))
            account.Problems.push_back("The translator's working file " + x.Disk + kStagedSuffix + " could not be removed (" +
                                       why + ").");
        RemoveStrayLinks(x.Disk);
        RemoveStrayLinks(WorkCopy(x.Disk));
        // What a killed save left beside them (no save of these names runs while the database
        // is held).
        for (const std::string& f : {x.Disk, x.Disk + kStagedSuffix, WorkCopy(x.Disk)}) modSafeFunctions::RemoveTemporariesOf(f);
    }
    for (const FilePlan& p : j.Files) {
        const std::string kept = p.Disk + kKeptBackSuffix;
        RemoveStrayLinks(kept);
        modSafeFunctions::RemoveTemporariesOf(p.Disk);
        modSafeFunctions::RemoveTemporariesOf(kept);
        std::string indexPath;
        long number = 0;
        if (KindOf(p.Path, indexPath, number) && keepWithNewText.count(DiskPath(root, indexPath))) continue;
        if (Exists(kept) && !RemoveFile(kept, why))
            account.Problems.push_back("The translator's working file " + kept + " could not be removed (" + why + ").");
    }
}

// A free name beside the journal for keeping it aside.
std::string KeptJournalName(const std::string& path) {
    for (int n = 1;; ++n) {
        const std::string name = path + ".kept" + (n > 1 ? "-" + std::to_string(n) : "");
        if (!Exists(name)) return name;
    }
}

// Keeps a journal that is not carried out (whole) under a name of its own, so that a later
// Create can write its journal and the record of the stopped one is not lost. The text says
// where it went.
std::string KeepJournalAside(const std::string& path) {
    const std::string kept = KeptJournalName(path);
    std::string why;
    if (Rename(path, kept, why)) return "The journal was kept as " + kept + ".";
    return "The journal could not be kept aside as " + kept + " (" + why + "); it stays " + path + ".";
}

// What the user is told to do when a dataset may be half written.
std::string HalfWrittenAdvice(const std::string& root) {
    return "Look it up in the index files under " + root +
           ": where some of them name it while others do not, or some of its parameter files are missing, remove it "
           "there and create it again.";
}

// A journal that cannot be carried out: nothing is changed, the journal is kept aside.
void CannotCarryOut(const std::string& path, const std::string& root, const Journal& j, const std::string& why) {
    MsgBox("The translator's journal " + path + " cannot be carried out: " + why + "." + kCrLf +
               "A Create that was stopped midway may have left " + DatasetWords(j) +
               " half written in this database; nothing was changed." + kCrLf + HalfWrittenAdvice(root) + kCrLf +
               KeepJournalAside(path),
           MsgButtons::OK, MsgIcon::Exclamation);
}

// A folder where the journal belongs: an empty one goes, any other is said, since no Create can
// write its journal while it is there.
void JournalIsFolder(const std::string& path) {
    std::error_code ec;
    if (fs::is_empty(path, ec) && fs::remove(path, ec)) {
        MsgBox("An empty folder " + path + " stood where the translator keeps its journal; it was removed.", MsgButtons::OK,
               MsgIcon::Information);
        return;
    }
    MsgBox("The folder " + path + " stands where the translator keeps its journal, so no dataset can be created in this "
               "database until that folder is renamed or removed.",
           MsgButtons::OK, MsgIcon::Exclamation);
}

// Puts right what the journal records, by what is on the disk now, and says what it did.
class Recovery {
public:
    Recovery(const std::string& root, const std::string& path, Journal& j) : root_(root), path_(path), j_(j) {}

    void Run() {
        struct Steps {  // counts the changes for the tests' probe while it runs
            Steps() { recoverySteps = 0; }
            ~Steps() { recoverySteps = -1; }
        } steps;
        for (FilePlan& p : j_.Files) p.Disk = DiskPath(root_, p.Path);
        for (IndexPlan& x : j_.Indexes) x.Disk = DiskPath(root_, x.Path);
        // Each entry names a parameter file by its number; one the journal lost is looked at too.
        for (const IndexPlan& x : j_.Indexes)
            for (const std::string& e : x.Entries) {
                long n = 0;
                if (!EntryFileNumber(e, n) || n < 0) continue;
                FilePlan p;
                p.Path = ParOf(x, n);
                p.Disk = DiskPath(root_, p.Path);
                p.Listed = false;
                if (std::none_of(j_.Files.begin(), j_.Files.end(), [&](const FilePlan& q) { return q.Disk == p.Disk; }))
                    j_.Files.push_back(p);
            }
        size_t count = 0;
        for (const IndexPlan& x : j_.Indexes) {
            Now n;
            n.Readable = ReadText(x.Disk, n.Text);
            n.Sum = n.Readable ? Sum(n.Text) : "";
            n.Named = n.Readable && Names(x, n.Text, n.Sum, &n.Names);
            // A text that is neither of the journal's two was written by another program since.
            if (n.Sum != x.NewSum && n.Sum != x.OldSum) {
                for (const auto& [number, entry] : n.Names.Taken)
                    account_.Taken.push_back("The file number " + std::to_string(number) + " of the index file " + x.Disk +
                                             ", which the translator had chosen for it, was taken by another program's "
                                             "dataset \"" + EntryName(entry) + "\" after the translator stopped; that entry "
                                             "and its parameter file were left as they are.");
            }
            count += n.Named;
            now_.push_back(n);
        }
        if (j_.Recovery == "TAKE BACK") return TakeBack(count, "");
        if (count == j_.Indexes.size()) return Complete();
        std::string reason;
        if (count > 0 && Finishable(reason)) return Finish(count);
        TakeBack(count, reason);
    }

private:
    struct Now {
        bool Readable = false, Named = false;
        std::string Text, Sum;
        Naming Names;
    };

    static void Say(const std::string& text, bool warn) {
        MsgBox(text, MsgButtons::OK, warn ? MsgIcon::Exclamation : MsgIcon::Information);
    }

    // The parameter file of a number of an index: "Suspensions\Dive\Dive5.par" of Dive.ind.
    static std::string ParOf(const IndexPlan& x, long number) {
        return x.Path.substr(0, x.Path.size() - 4) + std::to_string(number) + ".par";
    }

    // Whether an entry line the journal gives for the index names a file number.
    static bool Numbered(const IndexPlan& x) {
        long n = 0;
        return std::any_of(x.Entries.begin(), x.Entries.end(), [&](const std::string& e) { return EntryFileNumber(e, n); });
    }

    // Whether a parameter file holds a text the journal records the translator wrote there.
    bool HoldsTranslatorText(const std::string& disk) const {
        std::string sum;
        for (const FilePlan& p : j_.Files) {
            if (p.Disk != disk || !p.Listed) continue;
            if (sum.empty()) sum = SumOfFile(disk);
            if (!sum.empty() && p.Sum == sum) return true;
        }
        return false;
    }

    Naming NamingOf(const IndexPlan& x, const std::string& text) const {
        Naming out;
        const std::map<long, std::string> entries = EntriesByNumber(text);
        bool any = false, all = true;
        for (const std::string& e : x.Entries) {
            long n = 0;
            if (!EntryFileNumber(e, n)) continue;
            any = true;
            const auto it = entries.find(n);
            if (it == entries.end()) {
                all = false;
            } else if (EntryWords(it->second) != EntryWords(e) && !HoldsTranslatorText(DiskPath(root_, ParOf(x, n)))) {
                all = false;
                out.Taken.emplace(n, it->second);
            } else {
                ++out.Own;
            }
        }
        out.Named = any && all;
        return out;
    }

    // Whether an index text names the dataset: by an entry of its own for each of its numbers;
    // the translator's new text by one at least, so that a damaged entry line of the journal
    // does not make it a stranger's.
    bool Names(const IndexPlan& x, const std::string& text, const std::string& sum, Naming* naming = nullptr) const {
        const Naming n = NamingOf(x, text);
        if (naming) *naming = n;
        if (!Numbered(x)) return sum == x.NewSum;  // no entry to look for: the exact text decides
        return n.Named || (n.Own > 0 && sum == x.NewSum);
    }

    // The journal says what this putting-right does before it changes anything, so that a
    // start after it was stopped too can say what it had done. Where the journal cannot be
    // rewritten (a read-only database) the work goes on without it.
    void Mark(const char* what) {
        if (j_.Recovery == what) return;
        std::vector<std::string> lines = modSafeFunctions::SplitLines(j_.Text);
        std::string text = std::string(kResumedHead) + kCrLf;
        for (size_t i = 1; i < lines.size(); ++i)
            if (lines[i] != "END" && lines[i].rfind("RECOVERY\t", 0) != 0) text += lines[i] + kCrLf;
        text += std::string("RECOVERY\t") + what + kCrLf + "END" + kCrLf;
        if (modSafeFunctions::TrySafeWriteFile(path_, text)) Changed();
    }

    // The message's first line, and what a putting-right that was stopped had begun.
    std::string Opening(const std::string& first) const {
        std::string text = first + kCrLf;
        if (j_.Recovery == "TAKE BACK")
            text += "The program was stopped again while it took that dataset back." + kCrLf;
        else if (j_.Recovery == "FINISH")
            text += "The program was stopped again while it finished that dataset." + kCrLf;
        return text;
    }
    std::string StoppedWhile(const std::string& rest) const {
        return Opening("The translator was stopped while it wrote " + DatasetWords(j_) + rest);
    }

    // The journal goes once everything is put right; when it cannot, that is a problem too
    // (the next start would find it again).
    void RemoveJournal() {
        std::string why;
        modSafeFunctions::RemoveTemporariesOf(path_);
        if (!RemoveFile(path_, why))
            account_.Problems.push_back("The translator's journal " + path_ + " could not be removed (" + why + ").");
    }

    // Every index names it: only the working files are left to go.
    void Complete() {
        std::vector<std::string> missing, changed;
        for (const FilePlan& p : j_.Files) {
            if (!Exists(p.Disk)) {
                if (std::find(missing.begin(), missing.end(), p.Disk) == missing.end()) missing.push_back(p.Disk);
            } else if (p.Listed && !HoldsTranslatorText(p.Disk) &&
                       std::find(changed.begin(), changed.end(), p.Disk) == changed.end()) {
                changed.push_back(p.Disk);
            }
        }
        RemoveWorkingFiles(root_, j_, {}, account_);
        if (account_.Problems.empty()) RemoveJournal();
        std::string text = "The translator was stopped just after it wrote " + DatasetWords(j_) + ": every one of its " +
                           std::to_string(j_.Indexes.size()) + " index files names it";
        if (missing.empty() && changed.empty()) {
            text = Opening(text + " and all its parameter files are there, so the dataset is complete.");
        } else {
            text += ", so it was kept; but";
            if (!missing.empty()) {
                text += " these parameter files of it are missing:";
                for (const std::string& m : missing) text += kCrLf + "    " + m;
            }
            if (!changed.empty()) {
                text += std::string(missing.empty() ? "" : kCrLf + "and") +
                        " these parameter files of it no longer hold the text the translator wrote:";
                for (const std::string& c : changed) text += kCrLf + "    " + c;
            }
            text = Opening(text);
        }
        text += account_.Lines();
        if (!account_.Problems.empty())
            text += "Not all of it could be put right; the translator tries again the next time this database is chosen.";
        Say(text, !missing.empty() || !changed.empty() || !account_.Problems.empty());
    }

    // Whether every piece is at hand to make the other indexes name it: each parameter file
    // with the translator's text, and each other index still holding the text the new one was
    // made from, with the new one staged beside it. (The journal's two checksums of an index
    // are taken either way round: which text names the dataset decides.)
    bool Finishable(std::string& reason) {
        for (const FilePlan& p : j_.Files) {
            if (!Exists(p.Disk)) {
                reason = "its parameter file " + p.Disk + " is missing";
                return false;
            }
            if (p.Listed && !HoldsTranslatorText(p.Disk)) {
                reason = "its parameter file " + p.Disk + " no longer holds the text the translator wrote";
                return false;
            }
        }
        for (size_t k = 0; k < j_.Indexes.size(); ++k) {
            const IndexPlan& x = j_.Indexes[k];
            if (now_[k].Named) continue;
            const std::string staged = x.Disk + kStagedSuffix;
            std::string stagedText;
            const std::string stagedSum = ReadText(staged, stagedText) ? Sum(stagedText) : "";
            const bool known = (now_[k].Sum == x.OldSum && stagedSum == x.NewSum) ||
                               (now_[k].Sum == x.NewSum && stagedSum == x.OldSum);
            if (!now_[k].Readable || (!known && now_[k].Sum != x.OldSum && now_[k].Sum != x.NewSum)) {
                reason = "the index file " + x.Disk + (now_[k].Readable ? " was changed after the translator stopped"
                                                                         : " cannot be read");
                return false;
            }
            if (!known || !Names(x, stagedText, stagedSum)) {
                reason = "the new text of the index file " + x.Disk + " (" + staged + ") is missing";
                return false;
            }
        }
        return true;
    }

    void Finish(size_t count) {
        Mark("FINISH");
        std::string text = StoppedWhile(": " + std::to_string(count) + " of its " + std::to_string(j_.Indexes.size()) +
                                        " index files named it.");
        std::vector<std::string> named;
        std::string why;
        for (size_t k = 0; k < j_.Indexes.size(); ++k) {
            const IndexPlan& x = j_.Indexes[k];
            if (now_[k].Named) continue;
            if (Rename(x.Disk + kStagedSuffix, x.Disk, why)) named.push_back(x.Disk);
            else account_.Problems.push_back("The index file " + x.Disk + " could not be made to name it (" + why + ").");
        }
        if (!named.empty()) {
            text += (named.size() == 1 ? "This index file now names it too:" : "These index files now name it too:");
            for (const std::string& n : named) text += kCrLf + "    " + n;
            text += kCrLf;
        }
        if (account_.Problems.empty()) {
            RemoveWorkingFiles(root_, j_, {}, account_);
            if (account_.Problems.empty()) RemoveJournal();
            text += "So the dataset is complete." + kCrLf + account_.Lines();
        } else {
            text += account_.Lines() +
                    "The dataset is not complete yet; the translator tries again the next time this database is chosen.";
        }
        Say(text, !account_.Problems.empty());
    }

    // Takes the dataset back: out of the indexes that name it, then its parameter files.
    void TakeBack(size_t count, const std::string& reason) {
        const bool resumed = j_.Recovery == "TAKE BACK";
        std::string text = StoppedWhile(".");
        Mark("TAKE BACK");
        if (resumed) {
            text += "What was left of it was taken back now." + kCrLf;
        } else if (count > 0) {
            text += std::to_string(count) + " of its " + std::to_string(j_.Indexes.size()) +
                    " index files named it, but it could not be finished, as " + reason + "; so it was taken out again." +
                    kCrLf;
        } else {
            text += "No index file names it yet, so it was taken back." + kCrLf;
        }
        TakeOutOfIndexes();
        TakeBackFiles(root_, j_.Files, left_, account_);
        RemoveWorkingFiles(root_, j_, left_, account_);
        const bool nothingWritten = !resumed && j_.Recovery != "FINISH" && count == 0 && account_.Removed.empty() &&
                                    account_.Restored.empty() && account_.Kept.empty() && account_.Taken.empty() &&
                                    account_.Problems.empty();
        if (account_.Problems.empty() && left_.empty()) RemoveJournal();
        if (nothingWritten && account_.Problems.empty()) return;  // stopped before it wrote anything

        text += account_.Lines();
        if (!account_.Problems.empty()) {
            text += "Not all of it could be put right; the translator tries again the next time this database is chosen.";
        } else if (!left_.empty()) {
            text += "Some index files still name the dataset, so their parameter files were kept." + kCrLf +
                    HalfWrittenAdvice(root_) + kCrLf + KeepJournalAside(path_);
        } else if (account_.LeftOver) {
            text += "Apart from the parameter files kept above, the database is as it was before that Create.";
        } else {
            text += "The database is as it was before that Create.";
        }
        Say(text, !account_.Problems.empty() || !left_.empty() || !account_.Kept.empty());
    }

    // The indexes that name it get their old text again, where they hold exactly the text the
    // translator left; one that was changed since keeps naming it (and its files stay).
    void TakeOutOfIndexes() {
        std::string why;
        for (size_t k = 0; k < j_.Indexes.size(); ++k) {
            const IndexPlan& x = j_.Indexes[k];
            if (!now_[k].Named) continue;
            const std::string work = WorkCopy(x.Disk);
            // The text it was made from is the other one of the journal's two (either way round).
            const std::string& from = now_[k].Sum == x.NewSum ? x.OldSum : x.NewSum;
            std::string workText;
            const bool workRead = ReadText(work, workText);
            if (now_[k].Sum != x.NewSum && now_[k].Sum != x.OldSum) {
                left_.insert(x.Disk);
                account_.Kept.push_back("The index file " + x.Disk +
                                        " still names it: it was changed after the translator stopped.");
            } else if (!workRead || Sum(workText) != from || (Numbered(x) && NamingOf(x, workText).Named)) {
                left_.insert(x.Disk);
                account_.Kept.push_back("The index file " + x.Disk + " still names it: its old text (" + work +
                                        ") is not there.");
            } else if (KeepCopy(work, x.Disk, why)) {
                account_.Done.push_back("The index file " + x.Disk + " was given back its old text.");
            } else {
                left_.insert(x.Disk);
                account_.Problems.push_back("The index file " + x.Disk + " could not be given back its old text (" + why +
                                            "); it still names the dataset.");
            }
        }
    }

    const std::string root_, path_;
    Journal& j_;
    std::vector<Now> now_;
    std::set<std::string> left_;  // index files that still name the dataset
    Account account_;
};

// Something that is no file where the journal belongs (a symbolic link, a named pipe, a
// device): the translator never writes one, so it is not read (a pipe or a device could block
// for ever) but kept aside, so that Creates are not refused because of it.
void JournalIsNoFile(const std::string& path, const struct stat& st) {
    std::string what = "something that is no file";
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        struct stat to {};
        what = "a symbolic link to " + target.string() + (::stat(path.c_str(), &to) != 0 ? ", which does not exist" : "");
    } else if (S_ISFIFO(st.st_mode)) {
        what = "a named pipe";
    } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        what = "a device";
    } else if (S_ISSOCK(st.st_mode)) {
        what = "a socket";
    }
    const std::string kept = KeptJournalName(path);
    std::string why, text = "The translator's journal " + path + " is " + what +
                            ", not a file the translator wrote; it was not read, and nothing in the database was changed." +
                            kCrLf;
    if (Rename(path, kept, why)) {
        text += "It was kept as " + kept + ".";
    } else {
        text += "It could not be kept aside (" + why + "): until " + path +
                " is removed or renamed, no dataset can be created in this database.";
    }
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Puts right the journal of a stopped Create while the database is held.
void RecoverHeld(const std::string& root, const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;  // gone meanwhile
    if (S_ISDIR(st.st_mode)) return JournalIsFolder(path);
    if (!S_ISREG(st.st_mode)) return JournalIsNoFile(path, st);
    std::string text;
    Journal j;
    if (!modSafeFunctions::ReadRegularFile(path, text, true)) {
        MsgBox("The translator's journal " + path + " cannot be read (" + std::strerror(errno ? errno : EIO) + ")." + kCrLf +
                   "A Create that was stopped midway may have left a dataset half written in this database; nothing was "
                   "changed. The translator tries again the next time this database is chosen; until " + path +
                   " can be read, or is removed, no dataset can be created in this database.",
               MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    std::string why;
    if (!ParseJournal(text, j, why)) return CannotCarryOut(path, root.empty() ? "." : root, j, why);
    Recovery(root.empty() ? "." : root, path, j).Run();
}

}  // namespace

std::string JournalChecksum(const std::string& text) {
    uint64_t h = 14695981039346656037ull;  // 64-bit FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

bool WriteDatasets(const DatasetBuild& build) {
    const std::string& root = Translator().TranslatorRootDir;
    const std::string journalPath = JournalPath(root);
    // Held from before the indexes are read until the last of them is written. A read-only
    // database goes on: its journal cannot be written, which ends the Create with its message.
    const DatabaseLock lock(root);
    if (lock.State() == DatabaseLock::Outcome::Busy) {
        MsgBox(lock.Running() + kCrLf + lock.Advice() + "No dataset was written.", MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    if (lock.State() == DatabaseLock::Outcome::Failed) {
        MsgBox("The translator cannot hold the database " + (root.empty() ? std::string(".") : root) +
                   " for the Create: its lock file " + lock.Path() + " cannot be made (" + lock.Why() + ")." + kCrLf +
                   "No dataset was written and the index files were left as they were.",
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    Probe("locked", 0);
    // A Create stopped earlier is put right first: its journal must not be lost under this one.
    if (Exists(journalPath)) {
        RecoverHeld(root, journalPath);
        if (Exists(journalPath)) {
            MsgBox(std::string(IsFolder(journalPath) ? "The folder " : "The translator's journal ") + journalPath +
                       (IsFolder(journalPath) ? " stands where the translator keeps its journal."
                                              : " of a Create that was stopped midway is still there, as it could "
                                                "not be put right.") +
                       kCrLf + "No dataset was written.",
                   MsgButtons::OK, MsgIcon::Exclamation);
            return false;
        }
    }
    std::vector<ParameterFile> files;
    std::map<std::string, std::string> indexes;
    build(files, indexes);
    Journal journal;
    journal.Name = Translator().DatasetName;
    journal.Group = Translator().DatasetGroup;
    bool journalWritten = false;
    size_t parsWritten = 0, indexesRenamed = 0;

    // Undoes what is done so far; the message says what could not be undone.
    auto fail = [&](const std::string& text) {
        Account account;
        bool indexesBack = true;
        std::string why;
        for (size_t k = indexesRenamed; k-- > 0;) {
            const IndexPlan& x = journal.Indexes[k];
            if (!KeepCopy(WorkCopy(x.Disk), x.Disk, why)) {
                indexesBack = false;
                account.Problems.push_back("The dataset index file " + x.Disk + " could not be restored (" + why +
                                           "); its old text is in " + WorkCopy(x.Disk) + ".");
            }
        }
        for (const IndexPlan& x : journal.Indexes) RemoveFile(x.Disk + kStagedSuffix, why);
        if (indexesBack) {
            const std::vector<FilePlan> written(journal.Files.begin(),
                                                journal.Files.begin() + static_cast<long>(parsWritten));
            TakeBackFiles(root, written, {}, account);
            RemoveWorkingFiles(root, journal, {}, account);
        } else {
            account.Problems.push_back("The parameter files written for the dataset were kept, as an index file names them.");
        }
        if (account.Problems.empty()) {
            if (journalWritten) RemoveFile(journalPath, why);
            MsgBox(text + kCrLf + "No dataset was written and the index files were left as they were.", MsgButtons::OK,
                   MsgIcon::Exclamation);
        } else {
            std::string problems;
            for (const std::string& p : account.Problems) problems += p + kCrLf;
            MsgBox(text + kCrLf + "The dataset could not be taken back whole:" + kCrLf + problems, MsgButtons::OK,
                   MsgIcon::Exclamation);
        }
        return false;
    };

    // Every folder first, so that a missing one stops the step before anything is written.
    for (const ParameterFile& f : files) {
        FilePlan p;
        p.Path = f.Path;
        p.Disk = DiskPath(root, f.Path);
        p.Sum = Sum(f.Text);
        std::error_code ec;
        const fs::path folder = fs::path(p.Disk).parent_path();
        if (!fs::is_directory(folder, ec))
            return fail("The folder " + folder.string() + " of the Vantiro database does not exist.");
        p.Existed = Exists(p.Disk);
        journal.Files.push_back(p);
    }
    for (const FilePlan& p : journal.Files) {
        if (!p.Existed) continue;
        if (MsgBox("The parameter file " + p.Disk + " already exists.\r\nReplace it?", MsgButtons::YesNo,
                   MsgIcon::Question) != MsgResult::Yes)
            return false;
    }
    for (const auto& [relative, text] : indexes) {
        IndexPlan x;
        x.Path = relative;
        x.Disk = DiskPath(root, relative);
        if (!ReadText(x.Disk, x.Old)) return fail("The dataset index file " + x.Disk + " cannot be read.");
        x.New = text;
        x.OldSum = Sum(x.Old);
        x.NewSum = Sum(x.New);
        x.Entries = AddedEntries(x.Old, x.New);
        journal.Indexes.push_back(x);
    }

    std::string why;
    if (!journal.Indexes.empty()) {
        if (!modSafeFunctions::TrySafeWriteFile(journalPath, JournalText(journal), nullptr, &why))
            return fail("The translator cannot write its journal " + journalPath + ": " + why);
        journalWritten = true;
    }
    Probe("journal", 0);

    for (const FilePlan& p : journal.Files)
        if (p.Existed && !KeepCopy(p.Disk, p.Disk + kKeptBackSuffix, why))
            return fail("The parameter file " + p.Disk + " cannot be kept while it is replaced: " + why);
    for (size_t k = 0; k < files.size(); ++k) {
        const std::string& disk = journal.Files[k].Disk;
        if (!modSafeFunctions::TrySafeWriteFile(disk, files[k].Text, nullptr, &why)) {
            parsWritten = k;  // the failed file is as it was
            return fail("The parameter file " + disk + " cannot be written: " + why);
        }
        parsWritten = k + 1;
        Probe("parameter", static_cast<int>(k + 1));
    }
    parsWritten = files.size();

    for (size_t k = 0; k < journal.Indexes.size(); ++k) {
        const IndexPlan& x = journal.Indexes[k];
        if (!KeepCopy(x.Disk, WorkCopy(x.Disk), why)) return fail("The dataset index file " + x.Disk + " cannot be written: " + why);
        Probe("copy", static_cast<int>(k + 1));
        if (!modSafeFunctions::TrySafeWriteFile(x.Disk + kStagedSuffix, x.New, nullptr, &why))
            return fail("The dataset index file " + x.Disk + " cannot be written: " + why);
        Probe("stage", static_cast<int>(k + 1));
    }
    Probe("staged", 0);
    for (const IndexPlan& x : journal.Indexes) {
        if (!Rename(x.Disk + kStagedSuffix, x.Disk, why))
            return fail("The dataset index file " + x.Disk + " cannot be written: " + why);
        ++indexesRenamed;
        Probe("index", static_cast<int>(indexesRenamed));
    }

    for (const FilePlan& p : journal.Files) RemoveFile(p.Disk + kKeptBackSuffix, why);
    Probe("cleaned", 0);
    if (journalWritten) RemoveFile(journalPath, why);
    return true;
}

bool RecoverInterruptedCreate(const std::string& root) {
    const std::string path = JournalPath(root);
    if (!Exists(path)) return false;
    // Not while the Create that writes it may still be at work.
    const DatabaseLock lock(root);
    if (lock.State() == DatabaseLock::Outcome::Busy) {
        MsgBox(lock.Running() + kCrLf + "Its journal " + path + " was left alone." + kCrLf + lock.Advice(), MsgButtons::OK,
               MsgIcon::Information);
        return true;
    }
    if (lock.State() == DatabaseLock::Outcome::Failed) {
        MsgBox("The translator's journal " + path + " of a Create that was stopped midway cannot be put right now: the lock "
                   "file " + lock.Path() + " cannot be made (" + lock.Why() + ")." + kCrLf +
                   "Nothing was changed; the translator tries again the next time this database is chosen.",
               MsgButtons::OK, MsgIcon::Exclamation);
        return true;
    }
    RecoverHeld(root, path);
    return true;
}

}  // namespace VantiroSupport
