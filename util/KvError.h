#pragma once
// The error every core procedure raises; the procedures that report their own failures catch it
// and show its text through the user-prompt seam.
#include <stdexcept>
#include <string>

class KvError : public std::runtime_error {
public:
    explicit KvError(const std::string& description, int number = 5, std::string source = "Kinevra")
        : std::runtime_error(description), number_(number), source_(std::move(source)) {}
    int Number() const { return number_; }
    const std::string& Source() const { return source_; }

private:
    int number_;
    std::string source_;
};

// The run-time errors our checked access raises.
inline KvError SubscriptOutOfRange() { return KvError("Subscript out of range", 9); }
inline KvError Overflow() { return KvError("Overflow", 6); }
