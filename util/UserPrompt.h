#pragma once
// The one seam through which core code asks or tells the user something. The windows layer
// installs a Qt implementation at start-up; tests install a scripted one. Without either, a
// silent default answers every question with its default button.
#include <string>

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No, Retry, Abort, Ignore };

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    // A message box; returns the button pressed.
    virtual MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                              const std::string& title) = 0;
    // Text for the first panel of the main window's status line.
    virtual void Status(const std::string& text) = 0;
    // Lets the window event loop run during a long computation.
    virtual void DoEvents() = 0;
};

// The installed prompt (never null). Installing nullptr restores the silent default.
UserPrompt& Prompt();
UserPrompt* InstallPrompt(UserPrompt* p);  // returns the previous one

inline constexpr const char* kAppTitle = "Kinevra";

MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const std::string& title = kAppTitle);

// The message of a procedure that catches its own error: the description, a line break,
// "in Kinevra.<object>.<procedure> " and "at line <n>".
void ReportError(const std::string& description, const std::string& object,
                 const std::string& procedure, int line);
