// Writing a form's datasets so that a failure, a full disk or a killed process never leaves the
// database worse than it was: the old index files stay until the new ones are renamed into
// place, restoring one is a rename (which needs no space), and a parameter file goes only once
// no index names it.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "translator/VantiroSupport.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace fs = std::filesystem;

namespace VantiroSupport {

std::function<void(const std::string&, int)> WriteDatasetsProbe;

namespace {

const std::string kCrLf = "\r\n";
const char* const kJournalHead = "KINEVRA TRANSLATOR JOURNAL";
const char* const kKeptBackSuffix = ".kvold";  // an existing parameter file while it is replaced
const char* const kStagedSuffix = ".kvnew";    // a new index text before it is renamed into place

void Probe(const char* stage, int done) {
    if (WriteDatasetsProbe) WriteDatasetsProbe(stage, done);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

void Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool Rename(const std::string& from, const std::string& to, std::string& why) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    why = std::strerror(errno);
    return false;
}

// Makes `to` a second name of `from` (a hard link: no data is written, so a full disk does not
// stop it), through a temporary name so that an older `to` is replaced in one step. A file
// system without hard links gets a copy.
bool KeepCopy(const std::string& from, const std::string& to, std::string& why) {
    const std::string link = to + ".kvlink-" + std::to_string(::getpid());
    Remove(link);
    if (::link(from.c_str(), link.c_str()) == 0) {
        if (Rename(link, to, why)) return true;
        Remove(link);
        return false;
    }
    std::string text;
    if (!modSafeFunctions::ReadWholeFile(from, text)) {
        why = std::strerror(errno ? errno : EIO);
        return false;
    }
    return modSafeFunctions::TrySafeWriteFile(to, text, nullptr, &why);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The ".tmp" working copy of an index: its path without ".ind".
std::string WorkCopy(const std::string& disk) {
    std::string work = disk;
    if (work.size() > 4 && Upper(work.substr(work.size() - 4)) == ".IND") work.resize(work.size() - 4);
    return work + ".tmp";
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

// Whether an index text holds every one of the entry lines.
bool Names(const std::string& indexText, const std::vector<std::string>& entries) {
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(indexText);
    const std::set<std::string> have(lines.begin(), lines.end());
    for (const std::string& e : entries)
        if (!have.count(e)) return false;
    return !entries.empty();
}

struct ParPlan {
    std::string Disk;
    bool Existed = false;
};

struct IndexPlan {
    std::string Disk, Old, New;
    std::vector<std::string> Entries;
};

// What the journal records: enough to tell, after a kill, which files belong to the dataset
// and whether an index names it.
struct Journal {
    std::string Name, Group;
    std::vector<ParPlan> Files;
    std::vector<IndexPlan> Indexes;  // Disk and Entries only
};

std::string JournalText(const Journal& j) {
    std::string out = std::string(kJournalHead) + kCrLf;
    out += "DATASET\t" + j.Name + kCrLf + "GROUP\t" + j.Group + kCrLf;
    for (const ParPlan& p : j.Files) out += std::string("FILE\t") + (p.Existed ? "1" : "0") + "\t" + p.Disk + kCrLf;
    for (const IndexPlan& x : j.Indexes) {
        out += "INDEX\t" + x.Disk + kCrLf;
        for (const std::string& e : x.Entries) out += "ENTRY\t" + e + kCrLf;
    }
    return out + "END" + kCrLf;
}

bool ParseJournal(const std::string& text, Journal& j) {
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(text);
    if (lines.empty() || lines[0] != kJournalHead || lines.back() != "END") return false;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        const std::string key = line.substr(0, tab), rest = line.substr(tab + 1);
        if (key == "DATASET") {
            j.Name = rest;
        } else if (key == "GROUP") {
            j.Group = rest;
        } else if (key == "FILE" && rest.size() > 2 && rest[1] == '\t') {
            j.Files.push_back({rest.substr(2), rest[0] == '1'});
        } else if (key == "INDEX") {
            j.Indexes.push_back({rest, "", "", {}});
        } else if (key == "ENTRY" && !j.Indexes.empty()) {
            j.Indexes.back().Entries.push_back(rest);
        } else {
            return false;
        }
    }
    return !j.Indexes.empty();
}

std::string JournalPath(const std::string& root) { return (fs::path(root.empty() ? "." : root) / kJournalName).string(); }

// Takes back what a stopped or failed write left of its parameter files: new ones removed,
// replaced ones given their old text again. Problems are added to `problems`, naming the file.
void TakeBackFiles(const std::vector<ParPlan>& files, std::string& problems) {
    for (const ParPlan& p : files) {
        const std::string kept = p.Disk + kKeptBackSuffix;
        if (!p.Existed) {
            Remove(p.Disk);
            continue;
        }
        if (!Exists(kept)) continue;  // never replaced
        std::string why;
        if (!Rename(kept, p.Disk, why))
            problems += "The parameter file " + p.Disk + " could not be given its old text again (" + why +
                        "); the old text is in " + kept + "." + kCrLf;
    }
}

std::string DatasetWords(const Journal& j) { return "the dataset \"" + j.Name + "\" (group \"" + j.Group + "\")"; }

}  // namespace

bool WriteDatasets(const std::vector<ParameterFile>& files, const std::map<std::string, std::string>& indexes) {
    const std::string& root = Translator().TranslatorRootDir;
    const std::string journalPath = JournalPath(root);
    Journal journal;
    journal.Name = Translator().DatasetName;
    journal.Group = Translator().DatasetGroup;
    bool journalWritten = false;
    size_t parsWritten = 0, indexesRenamed = 0;

    // Undoes what is done so far; the message says what could not be undone.
    auto fail = [&](const std::string& text) {
        std::string problems;
        bool indexesBack = true;
        for (size_t k = indexesRenamed; k-- > 0;) {
            const IndexPlan& x = journal.Indexes[k];
            std::string why;
            if (!KeepCopy(WorkCopy(x.Disk), x.Disk, why)) {
                indexesBack = false;
                problems += "The dataset index file " + x.Disk + " could not be restored (" + why +
                            "); its old text is in " + WorkCopy(x.Disk) + "." + kCrLf;
            }
        }
        for (const IndexPlan& x : journal.Indexes) Remove(x.Disk + kStagedSuffix);
        if (indexesBack) {
            const std::vector<ParPlan> written(journal.Files.begin(), journal.Files.begin() + static_cast<long>(parsWritten));
            TakeBackFiles(written, problems);
            for (const ParPlan& p : journal.Files) Remove(p.Disk + kKeptBackSuffix);
        } else {
            problems += "The parameter files written for the dataset were kept, as an index file names them." + kCrLf;
        }
        if (problems.empty()) {
            if (journalWritten) Remove(journalPath);
            MsgBox(text + kCrLf + "No dataset was written and the index files were left as they were.", MsgButtons::OK,
                   MsgIcon::Exclamation);
        } else {
            MsgBox(text + kCrLf + "The dataset could not be taken back whole:" + kCrLf + problems, MsgButtons::OK,
                   MsgIcon::Exclamation);
        }
        return false;
    };

    // Every folder first, so that a missing one stops the step before anything is written.
    for (const ParameterFile& f : files) {
        ParPlan p;
        p.Disk = DiskPath(root, f.Path);
        std::error_code ec;
        const fs::path folder = fs::path(p.Disk).parent_path();
        if (!fs::is_directory(folder, ec))
            return fail("The folder " + folder.string() + " of the Vantiro database does not exist.");
        p.Existed = Exists(p.Disk);
        journal.Files.push_back(p);
    }
    for (const ParPlan& p : journal.Files) {
        if (!p.Existed) continue;
        if (MsgBox("The parameter file " + p.Disk + " already exists.\r\nReplace it?", MsgButtons::YesNo,
                   MsgIcon::Question) != MsgResult::Yes)
            return false;
    }
    for (const auto& [relative, text] : indexes) {
        IndexPlan x;
        x.Disk = DiskPath(root, relative);
        if (!modSafeFunctions::ReadWholeFile(x.Disk, x.Old))
            return fail("The dataset index file " + x.Disk + " cannot be read.");
        x.New = text;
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

    for (const ParPlan& p : journal.Files)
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

    for (const IndexPlan& x : journal.Indexes) {
        if (!KeepCopy(x.Disk, WorkCopy(x.Disk), why) ||
            !modSafeFunctions::TrySafeWriteFile(x.Disk + kStagedSuffix, x.New, nullptr, &why))
            return fail("The dataset index file " + x.Disk + " cannot be written: " + why);
    }
    Probe("staged", 0);
    for (const IndexPlan& x : journal.Indexes) {
        if (!Rename(x.Disk + kStagedSuffix, x.Disk, why))
            return fail("The dataset index file " + x.Disk + " cannot be written: " + why);
        ++indexesRenamed;
        Probe("index", static_cast<int>(indexesRenamed));
    }

    for (const ParPlan& p : journal.Files) Remove(p.Disk + kKeptBackSuffix);
    if (journalWritten) Remove(journalPath);
    return true;
}

bool RecoverInterruptedCreate(const std::string& root) {
    const std::string path = JournalPath(root);
    std::string text;
    if (!modSafeFunctions::ReadWholeFile(path, text)) return false;
    Journal j;
    if (!ParseJournal(text, j)) {
        Remove(path);
        MsgBox("The translator's journal " + path + " could not be read; it was removed.", MsgButtons::OK,
               MsgIcon::Exclamation);
        return true;
    }
    std::vector<bool> named;
    size_t count = 0;
    for (const IndexPlan& x : j.Indexes) {
        std::string now;
        named.push_back(modSafeFunctions::ReadWholeFile(x.Disk, now) && Names(now, x.Entries));
        count += named.back() ? 1 : 0;
    }
    auto tidy = [&] {
        for (const ParPlan& p : j.Files) Remove(p.Disk + kKeptBackSuffix);
        for (const IndexPlan& x : j.Indexes) Remove(x.Disk + kStagedSuffix);
        Remove(path);
    };
    if (count == j.Indexes.size()) {  // stopped after the last index: the dataset is whole
        tidy();
        return true;
    }

    // Some indexes name it: finish it when every parameter file and every staged index is there.
    if (count > 0) {
        bool whole = true;
        for (const ParPlan& p : j.Files) whole = whole && Exists(p.Disk);
        for (size_t k = 0; k < j.Indexes.size(); ++k) {
            if (named[k]) continue;
            std::string staged;
            whole = whole && modSafeFunctions::ReadWholeFile(j.Indexes[k].Disk + kStagedSuffix, staged) &&
                    Names(staged, j.Indexes[k].Entries);
        }
        std::string problems, why;
        for (size_t k = 0; whole && k < j.Indexes.size(); ++k) {
            const std::string& disk = j.Indexes[k].Disk;
            if (!named[k] && !Rename(disk + kStagedSuffix, disk, why))
                problems += "The dataset index file " + disk + " could not be written (" + why + ")." + kCrLf;
        }
        if (whole && problems.empty()) {
            tidy();
            MsgBox("The translator was stopped while it wrote " + DatasetWords(j) + ": " + std::to_string(count) + " of " +
                       std::to_string(j.Indexes.size()) +
                       " index files named it. The other index files now name it too, so the dataset is complete.",
                   MsgButtons::OK, MsgIcon::Information);
            return true;
        }
        if (!problems.empty()) {
            MsgBox("The translator was stopped while it wrote " + DatasetWords(j) + ", and it could not be finished:" +
                       kCrLf + problems,
                   MsgButtons::OK, MsgIcon::Exclamation);
            return true;
        }
        // Not every piece is there: take the entries out again from their working copies.
        for (size_t k = 0; k < j.Indexes.size(); ++k) {
            const IndexPlan& x = j.Indexes[k];
            std::string old;
            if (!named[k]) continue;
            if (!modSafeFunctions::ReadWholeFile(WorkCopy(x.Disk), old) || Names(old, x.Entries) ||
                !KeepCopy(WorkCopy(x.Disk), x.Disk, why))
                problems += "The dataset index file " + x.Disk + " could not be restored from " + WorkCopy(x.Disk) + "." +
                            kCrLf;
        }
        if (!problems.empty()) {
            MsgBox("The translator was stopped while it wrote " + DatasetWords(j) + ", and it could not be removed:" +
                       kCrLf + problems,
                   MsgButtons::OK, MsgIcon::Exclamation);
            return true;
        }
    }

    // No index names it (now): the files written for it go.
    bool any = false;
    for (const ParPlan& p : j.Files) any = any || (p.Existed ? Exists(p.Disk + kKeptBackSuffix) : Exists(p.Disk));
    std::string problems;
    TakeBackFiles(j.Files, problems);
    if (problems.empty()) tidy();
    if (problems.empty() && !any && count == 0) return true;
    MsgBox("The translator was stopped while it wrote " + DatasetWords(j) + ". " +
               (count > 0 ? "It was removed from the index files that named it, and its" : "No index file names it; its") +
               " parameter files were removed." + (problems.empty() ? "" : kCrLf + problems),
           MsgButtons::OK, problems.empty() ? MsgIcon::Information : MsgIcon::Exclamation);
    return true;
}

}  // namespace VantiroSupport
