#pragma once
// The benchmarks' message handler: counts the messages a run shows and keeps the last one, shows
// none; a benchmark run with any is reported.
#include <string>

#include "util/UserPrompt.h"

class CountingPrompt : public UserPrompt {
public:
    MsgResult Message(const std::string& text, MsgButtons, MsgIcon, const std::string&) override {
        ++messages;
        last = text;
        return MsgResult::OK;
    }
    void Status(const std::string&) override {}
    void DoEvents() override {}
    int messages = 0;
    std::string last;
};
