/*
 * Finds the program's folder, replaces and reads whole files, and offers small text helpers. A
 * save writes a temporary file beside the target and renames it over the target at the end, so a
 * failed save leaves the old contents in place. Temporary files share one name pattern, on which
 * both the saving and the two clean-up functions depend. Failures come back as false with a reason
 * in errno or the output arguments, except from SafeWriteFile, which throws.
 */
#include "util/modSafeFunctions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>

#include "util/KvError.h"

namespace modSafeFunctions {

namespace {

std::string& Override() {
    static std::string dir;
    return dir;
}

std::string WithSeparator(std::string dir) {
    if (dir.empty() || !IsPathSeparator(dir.back())) dir += kPathSeparator;
    return dir;
}

std::string ExecutableFolder() {
    char buf[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0) {
        // Without /proc the working folder is the best guess left.
        if (getcwd(buf, sizeof buf) != nullptr) return buf;
        return ".";
    }
    // readlink writes no terminating zero, so the length has to come from its result.
    std::string exe(buf, static_cast<size_t>(n));
    size_t p = exe.find_last_of('/');
    if (p == std::string::npos) return ".";
    // A program directly in the root, such as "/tool", would otherwise give an empty folder.
    if (p == 0) return "/";
    return exe.substr(0, p);
}

// A save's temporary file: "." + the target's name + this mark + six characters of mkstemp.
constexpr const char* kTempMark = ".kvsave-";
// mkstemp demands exactly six X characters at the end of its template, so this number cannot be
// changed freely.
constexpr size_t kTempSuffix = 6;

// When the program started. A temporary file older than that was left by a save that never
// ended (the program was killed or the machine went down); no save under way can own it. Read
// from the coarse clock the file system stamps files with, so that a file written after the
// start never looks older than it.
const timespec kProgramStart = [] {
    timespec t{};
    clock_gettime(CLOCK_REALTIME_COARSE, &t);
    return t;
}();

bool OlderThanStart(const struct stat& st) {
    // Nanoseconds count only within the same second, and an equal stamp is not older. With a start
    // at 100 s and 500 ns, a file of 100 s and 499 ns is stale while one of 100 s and 500 ns
    // stays.
    if (st.st_mtim.tv_sec != kProgramStart.tv_sec) return st.st_mtim.tv_sec < kProgramStart.tv_sec;
    return st.st_mtim.tv_nsec < kProgramStart.tv_nsec;
}

bool IsTempName(const std::string& name) {
    const size_t mark = std::strlen(kTempMark);
    // The shortest match is a dot, one character of name, the mark of 8 and the suffix of 6, 16 in
    // all. In ".a.kvsave-Ab12Cd" the mark is then expected at 16 - 6 - 8 = 2.
    if (name.size() < 2 + mark + kTempSuffix || name[0] != '.') return false;
    const size_t at = name.size() - kTempSuffix - mark;
    if (name.compare(at, mark, kTempMark) != 0) return false;
    for (size_t i = name.size() - kTempSuffix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Removes the stale temporary files of earlier saves from folder; what cannot be removed stays.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (!IsTempName(name)) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && OlderThanStart(st)) unlink(path.c_str());
    }
    closedir(d);
}

// The file a save replaces: symbolic links followed to their final target, so that the link
// stays a link and its target gets the new contents. False (errno ELOOP) for a loop of links.
bool FollowLinks(std::string& path) {
    // Each round follows one link, and the last round must meet something else to succeed. A chain
    // of 39 links therefore works, while one of 40 ends in ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A path that does not exist also counts as final, so saving through a dangling link
        // creates the file it points to.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n <= 0) return true;
        target.resize(static_cast<size_t>(n));
        // A relative target is meant from the link's own folder: "/etc/a" pointing to "../b"
        // becomes "/etc/../b".
        if (target[0] != '/') {
            const size_t slash = path.find_last_of('/');
            if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
        }
        path = target;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

std::string AppDirectory() {
    if (!Override().empty()) return Override();
    return WithSeparator(ExecutableFolder());
}

void SetAppDirectory(const std::string& dir) { Override() = dir.empty() ? std::string() : WithSeparator(dir); }

bool TrySafeWriteFile(const std::string& path, const std::string& contents, int* errorCode,
                      std::string* errorText) {
    auto fail = [&](int err) {
        if (errorCode) *errorCode = err;
        if (errorText) *errorText = std::strerror(err);
        return false;
    };
    if (path.empty()) return fail(EINVAL);
    std::string target = path;
    if (!FollowLinks(target)) return fail(errno);
    size_t p = target.find_last_of('/');
    std::string folder = p == std::string::npos ? std::string(".") : target.substr(0, p == 0 ? 1 : p);
    std::string name = p == std::string::npos ? target : target.substr(p + 1);
    RemoveStaleTemporaries(folder);
    // The temporary file goes into the target's folder because rename cannot move a file to
    // another file system. mkstemp replaces the X characters in place, so tmp holds the real name
    // afterwards.
    std::string tmp = folder + "/." + name + kTempMark + std::string(kTempSuffix, 'X');
    int fd = mkstemp(tmp.data());
    if (fd < 0) return fail(errno);

    // Keep the old file's permissions; a new file gets the usual ones.
    struct stat st {};
    mode_t mode = 0666;
    if (stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so the old value is put back at once. A mask of
        // 022 turns 0666 into 0644.
        mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fchmod(fd, mode);

    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t w = write(fd, data, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            // errno is saved first because close and unlink may overwrite it.
            int err = errno;
            close(fd);
            unlink(tmp.c_str());
            return fail(err);
        }
        // write may take only a part: of 10000 bytes with 4096 written, 5904 are left for the next
        // round.
        data += w;
        left -= static_cast<size_t>(w);
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        return fail(err);
    }
    // The rename swaps the file in one step, so a reader opens either the old contents or the
    // complete new ones. It has to follow the fsync, or a crash could leave the name on data that
    // never reached the disk.
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        unlink(tmp.c_str());
        return fail(err);
    }
    return true;
}

void SafeWriteFile(const std::string& path, const std::string& contents) {
    int code = 0;
    std::string text;
    if (!TrySafeWriteFile(path, contents, &code, &text))
        throw KvError("Cannot write the file " + path + ": " + text, 75);
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    struct stat st {};
    // Folders are refused here because opening one as a stream can succeed on Linux. On failure
    // contents keeps its old value.
    if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    contents = ss.str();
    return true;
}

bool ReadRegularFile(const std::string& path, std::string& contents, bool noFollow) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe, which the
    // type check then refuses. With noFollow, a link as the last part of the path makes the open
    // fail.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0));
    if (fd < 0) return false;
    struct stat st {};
    // Checking the open descriptor instead of the path means that the file examined is the one
    // read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return false;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            close(fd);
            errno = err;
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    // The caller's string is replaced only after the whole file has been read.
    contents = std::move(text);
    return true;
}

// Unlike RemoveStaleTemporaries this ignores the age of a file, so it must not run while a save of
// the same path is under way. The path is used as given, without following links.
void RemoveTemporariesOf(const std::string& path) {
    const size_t p = path.find_last_of('/');
    const std::string folder = p == std::string::npos ? std::string(".") : path.substr(0, p == 0 ? 1 : p);
    const std::string prefix = "." + (p == std::string::npos ? path : path.substr(p + 1)) + kTempMark;
    DIR* d = opendir(folder.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // The exact length keeps out files of other targets whose names merely begin alike. For
        // "a" the prefix ".a.kvsave-" has 10 characters, so a match has 16.
        if (name.size() != prefix.size() + kTempSuffix || name.compare(0, prefix.size(), prefix) != 0 || !IsTempName(name))
            continue;
        const std::string temp = folder + "/" + name;
        struct stat st {};
        if (lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(temp.c_str());
    }
    closedir(d);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        // "\r\n" counts as one line end, a lone "\r" or "\n" as one each. "a\r\nb\n\nc\r" gives
        // "a", "b", "" and "c"; a line end at the very end adds no empty line.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

std::string TrimBlanksAndTabs(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    // For "\t ab " the first kept position is 2 and the last 3, so 3 - 2 + 1 = 2 characters
    // remain.
    return text.substr(b, text.find_last_not_of(" \t") - b + 1);
}

std::string QuoteItem(const std::string& item) {
    constexpr size_t kShown = 40;
    // An item of 40 bytes is shown whole; one of 41 loses its last byte to the dots.
    if (item.size() <= kShown) return "\"" + item + "\"";
    return "\"" + item.substr(0, kShown) + "...\"";
}

}  // namespace modSafeFunctions
