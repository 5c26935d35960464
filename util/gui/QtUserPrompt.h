#pragma once
// The Qt side of the user-prompt seam: message boxes, the main window's status line and the
// event loop.
#include <functional>

#include "util/UserPrompt.h"

class QtUserPrompt : public UserPrompt {
public:
    MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon icon,
                      const std::string& title) override;
    void Status(const std::string& text) override;
    void DoEvents() override;

    std::function<void(const std::string&)> statusSink;
};

// Conversions at the edge between the core's Windows-1252 text and Qt.
class QString;
QString ToQt(const std::string& s);
std::string FromQt(const QString& s);
// Paths are the file system's bytes (UTF-8 here), not Windows-1252 text: a path chosen or shown
// in a window crosses the edge through these.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);
// A message's text for its box: Windows-1252, unless it holds non-ASCII bytes that read whole as
// UTF-8, as a message naming a path of the file system does.
QString MessageToQt(const std::string& s);
