/*
 * Records each message before choosing its reply, so the searches also cover questions the script
 * had no answer for.
 */
#include "ScriptedPrompt.h"

MsgResult ScriptedPrompt::Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title) {
    messages.push_back({text, buttons, icon, title});
    // Scripted answers are used up in order, without checking that the buttons offer them.
    if (!answers.empty()) {
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // An untouched OK default becomes Retry for RetryCancel and Yes for other sets without OK.
    if (defaultAnswer == MsgResult::OK && buttons != MsgButtons::OK && buttons != MsgButtons::OKCancel)
        return buttons == MsgButtons::RetryCancel ? MsgResult::Retry : MsgResult::Yes;
    return defaultAnswer;
}

bool ScriptedPrompt::Saw(const std::string& fragment) const {
    for (const auto& m : messages)
        if (m.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::string ScriptedPrompt::All() const {
    std::string s;
    for (const auto& m : messages) s += m.text + "\n";
    return s;
}
