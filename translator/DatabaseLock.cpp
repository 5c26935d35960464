// The lock is a file made with O_CREAT | O_EXCL (atomic on local file systems and on NFS), so
// that two programs never both hold a database, wherever they run. The holder also keeps an
// open-file-description lock on it: the kernel drops that lock when the holder dies, so a
// program of this computer can tell a live holder from a dead one without trusting a process
// number alone, and a stale lock is taken over under that lock (rewritten in place, never
// removed and made anew), so two programs that find the same stale lock cannot both take it.
// A lock of another computer is never taken over: its process cannot be asked after, and where
// NFS locks are off (a "nolock" mount) the kernel lock only covers this computer.
#include "translator/DatabaseLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

#include "util/modSafeFunctions.h"

namespace VantiroSupport {

namespace {

const char* const kLockHead = "KINEVRA TRANSLATOR LOCK 1";

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string FileText(const char* path) {
    std::string text;
    return modSafeFunctions::ReadWholeFile(path, text) ? Trimmed(text) : std::string();
}

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

std::string BootId() { return FileText("/proc/sys/kernel/random/boot_id"); }

// A process's start in clock ticks since boot (field 22 of its stat line; the name before it
// may hold blanks and brackets); empty when it cannot be read.
std::string StartOf(pid_t pid) {
    const std::string stat = FileText(("/proc/" + std::to_string(pid) + "/stat").c_str());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return "";
    size_t at = close + 2;  // the state, field 3
    for (int field = 3; field < 22 && at < stat.size(); ++field) {
        at = stat.find(' ', at);
        if (at == std::string::npos) return "";
        ++at;
    }
    const size_t end = stat.find(' ', at);
    return at < stat.size() ? stat.substr(at, end == std::string::npos ? std::string::npos : end - at) : "";
}

std::string UserName() {
    char buf[4096];
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &found) == 0 && found) return found->pw_name;
    return std::to_string(geteuid());
}

std::string Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &local);
    return out;
}

std::string IdentityText() {
    const pid_t pid = getpid();
    return std::string(kLockHead) + "\nHOST\t" + HostName() + "\nPID\t" + std::to_string(pid) + "\nSTARTED\t" +
           StartOf(pid) + "\nBOOT\t" + BootId() + "\nUSER\t" + UserName() + "\nSINCE\t" + Now() + "\nEND\n";
}

using Identity = std::map<std::string, std::string>;

// The process number a lock names; 0 when it names none.
pid_t ProcessNumber(Identity& id) {
    const std::string& text = id["PID"];
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::stol(text));
}

// The keys of a lock file; empty when it is no whole lock text (cut short, empty, another kind).
Identity Parse(const std::string& text) {
    Identity id;
    const std::vector<std::string> lines = modSafeFunctions::SplitLines(text);
    if (lines.empty() || lines[0] != kLockHead || lines.back() != "END") return {};
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const size_t tab = lines[i].find('\t');
        if (tab != std::string::npos) id[lines[i].substr(0, tab)] = lines[i].substr(tab + 1);
    }
    if (!id.count("HOST") || ProcessNumber(id) <= 0) return {};
    return id;
}

// Whether the process a lock of this computer names still runs: the computer was not started
// again since, the process number is in use, and by the same process (not a later one that got
// its number).
bool Alive(Identity& id) {
    if (id["BOOT"] != BootId()) return false;
    const pid_t pid = ProcessNumber(id);
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    const std::string start = StartOf(pid);
    return start.empty() || id["STARTED"].empty() || start == id["STARTED"];
}

// The kernel's lock on the open lock file: 0 taken (or, for a file open only for reading,
// free), EAGAIN held by another open file, any other number when the file system has none.
int KernelLock(int fd, bool writable) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (writable) {
        if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
        return errno == EACCES ? EAGAIN : errno;
    }
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return errno;
    return fl.l_type == F_UNLCK ? 0 : EAGAIN;
}

// Whether the path still names the open file (it was not released and made anew meanwhile).
bool StillThere(int fd, const std::string& path) {
    struct stat a {}, b {};
    return fstat(fd, &a) == 0 && lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool WriteAll(int fd, const std::string& text) {
    if (ftruncate(fd, 0) != 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t w = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return fsync(fd) == 0;
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    for (off_t at = 0; text.size() < 65536;) {
        const ssize_t n = pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        at += n;
    }
    return text;
}

std::string HolderWords(Identity& id, bool here) {
    std::string out = "Kinevra on " + (here ? std::string("this computer") : "the computer \"" + id["HOST"] + "\"") +
                      " (process " + id["PID"];
    if (!id["USER"].empty()) out += ", user " + id["USER"];
    if (!id["SINCE"].empty()) out += ", since " + id["SINCE"];
    return out + ")";
}

}  // namespace

DatabaseLock::DatabaseLock(const std::string& root)
    : root_(root.empty() ? "." : root), path_((std::filesystem::path(root_) / kLockName).string()) {
    Take();
}

DatabaseLock::~DatabaseLock() {
    if (fd_ < 0) return;
    // Removed while the kernel lock is still held, and only while it is this lock's file.
    if (StillThere(fd_, path_)) ::unlink(path_.c_str());
    ::close(fd_);
}

std::string DatabaseLock::Running() const {
    return "A Create is running in the database " + root_ + ": it is held by " + holder_ + ".";
}

bool DatabaseLock::TakeOver(int fd, const std::string& found) {
    // Rewritten in place under the kernel lock: a program that read the old text before sees
    // the file locked when it tries.
    if (!WriteAll(fd, IdentityText())) {
        WriteAll(fd, found);
        why_ = std::strerror(errno ? errno : EIO);
        return false;
    }
    fd_ = fd;
    outcome_ = Outcome::Held;
    return true;
}

void DatabaseLock::Take() {
    const std::string host = HostName();
    for (int tries = 0; tries < 20; ++tries) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            // Locked before it says who holds it; a program that found it empty in between
            // and took it over holds the kernel lock now, and this one tries again.
            if (KernelLock(fd, true) == EAGAIN) {
                ::close(fd);
                continue;
            }
            if (!WriteAll(fd, IdentityText())) {
                why_ = std::strerror(errno ? errno : EIO);
                if (StillThere(fd, path_)) ::unlink(path_.c_str());
                ::close(fd);
                outcome_ = Outcome::Failed;
                return;
            }
            fd_ = fd;
            outcome_ = Outcome::Held;
            return;
        }
        const int made = errno;
        if (made != EEXIST && made != EROFS) {
            why_ = std::strerror(made);
            outcome_ = Outcome::Failed;
            return;
        }
        // There is a lock file (or, on a read-only file system, there may be one).
        bool writable = true;
        fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        int opened = fd < 0 ? errno : 0;
        if (fd < 0 && (opened == EROFS || opened == EACCES || opened == EPERM)) {
            writable = false;
            fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        }
        if (fd < 0) {
            if (errno == ENOENT && made == EROFS) {
                outcome_ = Outcome::ReadOnly;
                return;
            }
            if (errno == ENOENT) continue;  // released meanwhile
            why_ = errno == ELOOP ? "a symbolic link stands in its place" : std::strerror(errno);
            outcome_ = Outcome::Failed;
            return;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            why_ = "something that is no file stands in its place";
            outcome_ = Outcome::Failed;
            return;
        }
        std::string found = ReadAll(fd);
        const int kernel = KernelLock(fd, writable);
        if (kernel == EAGAIN) found = ReadAll(fd);  // a holder that took it over meanwhile has said who it is
        if (kernel != EAGAIN && !StillThere(fd, path_)) {  // released (and perhaps made anew) meanwhile
            ::close(fd);
            continue;
        }
        Identity id = Parse(found);
        const bool here = !id.empty() && id["HOST"] == host;
        const bool free = kernel == 0 && writable;  // this process holds the kernel lock now
        // An empty or cut text under no kernel lock is a holder that died before it said who it
        // was (or one about to lock it, which then finds it taken and tries again); a whole one
        // of this computer whose process is gone is stale.
        const bool stale = kernel != EAGAIN && (id.empty() ? free : here && !Alive(id));
        if (stale && free) {
            if (TakeOver(fd, found)) return;
            ::close(fd);
            outcome_ = Outcome::Failed;
            return;
        }
        ::close(fd);
        if (stale && writable) {
            // A file system without kernel locks: the stale file goes and a new one is made.
            ::unlink(path_.c_str());
            continue;
        }
        if (stale && (made == EROFS || opened == EROFS)) {
            outcome_ = Outcome::ReadOnly;
            return;
        }
        if (stale) {
            why_ = "the lock a stopped program left cannot be taken over (" + std::string(std::strerror(opened)) + ")";
            outcome_ = Outcome::Failed;
            return;
        }
        outcome_ = Outcome::Busy;
        if (id.empty()) {
            holder_ = "a program that does not say who it is (the lock file " + path_ + " is empty or damaged)";
            advice_ = "If no Create runs in this database any more, remove the file " + path_ + " and try again.\r\n";
        } else {
            holder_ = HolderWords(id, here);
            if (!here)
                advice_ = "If that program no longer runs (it was stopped, or that computer went down), remove the file " +
                          path_ + " and try again.\r\n";
        }
        return;
    }
    why_ = "it changed hands again and again";
    outcome_ = Outcome::Failed;
}

}  // namespace VantiroSupport
