#pragma once
// The error number (and source) that a call raises, for tests of error codes.
#include <functional>
#include <string>

#include "util/KvError.h"

// The number of the KvError f raises, 0 when it raises none; source receives its source.
inline int RaisedError(const std::function<void()>& f, std::string* source = nullptr) {
    try {
        f();
    } catch (const KvError& e) {
        if (source) *source = e.Source();
        return e.Number();
    }
    return 0;
}
