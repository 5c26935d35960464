/*
 * Passes each message to the prompt installed at the moment, or to a silent one that answers at
 * once. g_prompt points to one or the other, so callers need no null check.
 */
#include "util/UserPrompt.h"

namespace {
class SilentPrompt : public UserPrompt {
public:
    MsgResult Message(const std::string&, MsgButtons b, MsgIcon, const std::string&) override {
        switch (b) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgResult::Yes;
        case MsgButtons::RetryCancel: return MsgResult::Retry;
        case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
        default: return MsgResult::OK;
        }
    }
    void Status(const std::string&) override {}
    void DoEvents() override {}
};
SilentPrompt g_silent;
UserPrompt* g_prompt = &g_silent;
}  // namespace

UserPrompt& Prompt() { return *g_prompt; }

// The installed prompt is not owned here and must outlive its use. The silent one is returned as
// nullptr, so handing the result back to InstallPrompt restores the former state.
UserPrompt* InstallPrompt(UserPrompt* p) {
    UserPrompt* old = g_prompt;
    g_prompt = p ? p : &g_silent;
    return old == &g_silent ? nullptr : old;
}

MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
    return Prompt().Message(text, buttons, icon, title);
}

void ReportError(const std::string& description, const std::string& object,
                 const std::string& procedure, int line) {
    MsgBox(description + "\r\nin Kinevra." + object + "." + procedure + " at line " + std::to_string(line),
           MsgButtons::OK, MsgIcon::Critical);
}
