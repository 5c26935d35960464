/*
 * Wraps one path, set by Init, with questions about the file and operations on it. Nothing is held
 * open between calls: each method goes to the file system afresh and reports failure by throwing a
 * KvError through Raise. Most methods first check that a path is set and then, where they need the
 * file, that it exists. That second check also accepts a wildcard pattern with at least one match,
 * but only Attributes goes on to work with the matching entry; the others use the path as given.
 */
#include "util/clsFile.h"

#include <fcntl.h>
#include <glob.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <vector>

#include "util/KvError.h"
#include "util/modSafeFunctions.h"

namespace {

bool HasWildcard(const std::string& p) { return p.find_first_of("*?") != std::string::npos; }

// The first directory entry matching path (a wildcard pattern or a plain path).
bool FirstMatch(const std::string& path, std::string& entry) {
    if (!HasWildcard(path)) {
        // lstat looks at the link itself, so a link whose target is gone still counts as present.
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) return false;
        entry = path;
        return true;
    }
    glob_t g{};
    // With GLOB_NOESCAPE a backslash is an ordinary character. glob sorts its matches, so the
    // first one does not depend on the order in the directory.
    int rc = glob(path.c_str(), GLOB_NOESCAPE, nullptr, &g);
    bool found = rc == 0 && g.gl_pathc > 0;
    if (found) entry = g.gl_pathv[0];
    // Frees the list that gl_pathv points into, so the entry must be copied before this.
    globfree(&g);
    return found;
}

size_t LastSeparator(const std::string& p) {
    for (size_t i = p.size(); i-- > 0;)
        if (modSafeFunctions::IsPathSeparator(p[i])) return i;
    return std::string::npos;
}

// Removes spaces at both ends only; tabs and inner spaces stay, so " a b " becomes "a b".
std::string TrimSpaces(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

clsFile::clsFile(std::string project) : project_(std::move(project)) {}

// Never returns, and callers count on that: the code after a failed check runs only when the check
// passed.
void clsFile::Raise(int number, const std::string& description) const {
    throw KvError(description, number, project_ + ".CFile");
}

void clsFile::RequirePath() const {
    if (path_.empty())
        Raise(kCFileNotInitialized,
              "Object not properly initialized. Set the PathFileName property to a non-empty value first");
}

void clsFile::RequireExisting() const {
    if (!PathExists(path_)) Raise(kCFileNotFound, "File not found");
}

bool clsFile::PathExists(const std::string& path) {
    std::string entry;
    return FirstMatch(path, entry);
}

void clsFile::Init(const std::string& PathFileName) {
    if (PathFileName.empty()) Raise(kCFileInvalidName, "Invalid file name");
    path_ = PathFileName;
}

int32_t clsFile::Attributes() const {
    RequirePath();
    std::string entry;
    struct stat st {};
    if (!FirstMatch(path_, entry)) Raise(kCFileNotFound, "File not found");
    // stat follows a link to its target; lstat steps in when the target is gone, so such a link
    // still gets attributes.
    if (stat(entry.c_str(), &st) != 0 && lstat(entry.c_str(), &st) != 0) Raise(kCFileFailure, "CFile component failure");
    int32_t a = 0;
    // Judges the permission bits, not what the current user may do: mode 0444 is read-only, while
    // 0644 is not, even for a user who is not the owner.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= kAttrReadOnly;
    size_t sep = LastSeparator(entry);
    std::string name = sep == std::string::npos ? entry : entry.substr(sep + 1);
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= kAttrHidden;
    if (S_ISDIR(st.st_mode)) a |= kAttrDirectory;
    else a |= kAttrArchive;
    return a;
}

void clsFile::SetContents(const std::string& Value) const {
    RequirePath();
    // A line end is added to the text, so an empty text gives a file of two bytes.
    if (!modSafeFunctions::TrySafeWriteFile(path_, Value + "\r\n")) Raise(kCFileFailure, "CFile component failure");
}

std::string clsFile::Contents() const {
    RequirePath();
    RequireExisting();
    std::string text;
    if (!modSafeFunctions::ReadWholeFile(path_, text)) Raise(kCFileFailure, "CFile component failure");
    std::string out;
    bool first = true;
    for (const std::string& line : modSafeFunctions::SplitLines(text)) {
        // The break goes before each line but the first, so the result has none after its last
        // line.
        if (!first) out += "\r\n";
        out += line;
        first = false;
    }
    return out;
}

std::string clsFile::FileName() const {
    RequirePath();
    size_t p = LastSeparator(path_);
    return p == std::string::npos ? path_ : path_.substr(p + 1);
}

std::string clsFile::FileExt() const {
    RequirePath();
    size_t p = path_.rfind('.');
    return p == std::string::npos ? std::string() : path_.substr(p + 1);
}

std::string clsFile::FilePath() const {
    RequirePath();
    size_t p = LastSeparator(path_);
    // The separator is left out: "a/b.txt" gives "a".
    return p == std::string::npos ? std::string() : path_.substr(0, p);
}

bool clsFile::ReadOnly() const { return (Attributes() & kAttrReadOnly) != 0; }

std::string clsFile::ShortFileName() const {
    RequirePath();
    RequireExisting();
    return path_;
}

int32_t clsFile::Size() const {
    RequirePath();
    RequireExisting();
    struct stat st {};
    // The result is a signed 32-bit number, so a file above 2147483647 bytes raises an error
    // before the cast could cut its size.
    if (stat(path_.c_str(), &st) != 0 || st.st_size > INT32_MAX) Raise(kCFileFailure, "CFile component failure");
    return static_cast<int32_t>(st.st_size);
}

void clsFile::Copy(const std::string& NewFileName) const {
    RequirePath();
    if (NewFileName.empty()) Raise(kCFileInvalidName, "Invalid file name");
    RequireExisting();
    std::string bytes;
    std::string from = TrimSpaces(path_), to = TrimSpaces(NewFileName);
    if (!modSafeFunctions::ReadWholeFile(from, bytes)) Raise(kCFileCopyFailed, "File copy failed");
    // Comes after the read, so copying a file onto itself still raises an error if it cannot be
    // read, but does not rewrite it.
    if (from == to) return;
    if (!modSafeFunctions::TrySafeWriteFile(to, bytes)) Raise(kCFileCopyFailed, "File copy failed");
    struct stat st {};
    // Carries over the permission bits, with set-user, set-group and sticky. The contents are in
    // place by now, so a failure here does not fail the copy.
    if (stat(from.c_str(), &st) == 0) chmod(to.c_str(), st.st_mode & 07777);
}

void clsFile::Delete() const {
    RequirePath();
    RequireExisting();
    std::string p = TrimSpaces(path_);
    struct stat st {};
    // lstat and unlink both act on the link itself, so deleting a link leaves its target alone.
    // Directories are refused.
    if (lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || unlink(p.c_str()) != 0)
        Raise(kCFileDeleteFailed, "File delete failed");
}

void clsFile::Move(const std::string& NewFileName) const {
    RequirePath();
    if (NewFileName.empty()) Raise(kCFileInvalidName, "Invalid file name");
    RequireExisting();
    std::string from = TrimSpaces(path_), to = TrimSpaces(NewFileName);
    // Like the platform move: an existing target is not replaced.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // A rename cannot cross file systems, so the file is copied and the source removed. lstat
    // keeps to the rule that an existing target is not replaced, and unlink comes last so that a
    // failed copy leaves the source in place.
    if (errno == EXDEV) {
        std::string bytes;
        struct stat st {};
        if (lstat(to.c_str(), &st) != 0 && modSafeFunctions::ReadWholeFile(from, bytes) &&
            modSafeFunctions::TrySafeWriteFile(to, bytes) && unlink(from.c_str()) == 0)
            return;
    }
    Raise(kCFileMoveFailed, "File move failed");
}

bool clsFile::Exists() const {
    RequirePath();
    return PathExists(path_);
}

bool clsFile::IdenticalWith(const std::string& ReferenceFileName) const {
    RequirePath();
    if (ReferenceFileName.empty()) Raise(kCFileInvalidName, "Invalid file name");
    if (!PathExists(path_)) Raise(kCFileNotFound, "File not found");
    if (!PathExists(ReferenceFileName)) Raise(kCFileNotFound, "File not found");
    // Equal names need no reading, but the existence checks above still apply to them.
    if (path_ == ReferenceFileName) return true;

    std::ifstream a(path_, std::ios::binary), b(ReferenceFileName, std::ios::binary);
    struct stat sa {}, sb {};
    if (!a || !b || stat(path_.c_str(), &sa) != 0 || stat(ReferenceFileName.c_str(), &sb) != 0 ||
        S_ISDIR(sa.st_mode) || S_ISDIR(sb.st_mode))
        Raise(kCFileFailure, "CFile component failure");
    if (sa.st_size != sb.st_size) return false;

    constexpr size_t kBlock = 16384;
    std::vector<char> ba(kBlock), bb(kBlock);
    auto left = static_cast<unsigned long long>(sa.st_size);
    while (left > 0) {
        // The last block takes what is left: 40000 bytes are compared as 16384, 16384 and 7232. A
        // file that became shorter since its size was taken makes the read fail, which raises an
        // error and does not count as a difference.
        size_t n = static_cast<size_t>(std::min<unsigned long long>(left, kBlock));
        if (!a.read(ba.data(), static_cast<std::streamsize>(n)) || !b.read(bb.data(), static_cast<std::streamsize>(n)))
            Raise(kCFileFailure, "CFile component failure");
        if (std::memcmp(ba.data(), bb.data(), n) != 0) return false;
        left -= n;
    }
    return true;
}
