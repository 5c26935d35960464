#pragma once
// A user-prompt stand-in for tests: records every message and status text, and answers the
// questions from a script (then with a fixed default).
#include <deque>
#include <string>
#include <vector>

#include "util/UserPrompt.h"

class ScriptedPrompt : public UserPrompt {
public:
    struct Shown {
        std::string text;
        MsgButtons buttons;
        MsgIcon icon;
        std::string title;
    };

    ScriptedPrompt() { previous_ = InstallPrompt(this); }
    ~ScriptedPrompt() override { InstallPrompt(previous_); }
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                      const std::string& title) override;
    void Status(const std::string& text) override { statuses.push_back(text); }
    void DoEvents() override { ++doEventsCalls; }

    void Answer(MsgResult r) { answers.push_back(r); }
    // True when some shown message contains the fragment.
    bool Saw(const std::string& fragment) const;
    std::string Last() const { return messages.empty() ? std::string() : messages.back().text; }
    std::string All() const;  // every message, one per line, for failure output
    void Clear() { messages.clear(); statuses.clear(); }

    std::vector<Shown> messages;
    std::vector<std::string> statuses;
    std::deque<MsgResult> answers;
    MsgResult defaultAnswer = MsgResult::OK;  // used once the script is exhausted
    int doEventsCalls = 0;

private:
    UserPrompt* previous_ = nullptr;
};
