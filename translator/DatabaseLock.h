#pragma once
// Holding a Vantiro database while a Create or a putting-right changes it, so that a second
// program (on this computer, or on another one that shares the folder) neither reads indexes
// that are being rewritten nor takes a Create under way for a stopped one.
#include <string>

namespace VantiroSupport {

// The lock file in the database root while it is held. It names the holder: computer, process,
// the process's start, the computer's boot, user and time.
inline constexpr const char* kLockName = ".kinevra-translator-lock";

class DatabaseLock {
public:
    enum class Outcome {
        Held,      // this process holds the database until the object goes
        Busy,      // another program holds it (Holder, Advice)
        ReadOnly,  // the database cannot be written at all (nothing a holder could change either)
        Failed,    // the lock file cannot be made (Why)
    };

    // Takes the lock of the database in root, or finds who holds it. A lock a process of this
    // computer left when it died is taken over; one of another computer is never.
    explicit DatabaseLock(const std::string& root);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    Outcome State() const { return outcome_; }
    bool Held() const { return outcome_ == Outcome::Held; }
    std::string Path() const { return path_; }
    // Busy: who holds it ("Kinevra on this computer (process 1234, user ann, since ...)").
    const std::string& Holder() const { return holder_; }
    // Busy: what the user can do where the holder may be gone without this computer knowing
    // (empty where the holder is a live process of this computer); ends with a line break.
    const std::string& Advice() const { return advice_; }
    // Failed: why the lock file cannot be made.
    const std::string& Why() const { return why_; }
    // The first line of a refusal: "A Create is running in the database <root>: it is held by ...".
    std::string Running() const;

private:
    void Take();
    bool TakeOver(int fd, const std::string& found);

    std::string root_, path_;
    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
    std::string holder_, advice_, why_;
};

}  // namespace VantiroSupport
