#pragma once
// A help file shown in a help window: HTML pages (a page, or a folder of pages) in the
// program's own help viewer with contents, index, search and topics; any other kind of help
// file is handed to the desktop. Each window name has its own help window; they outlive the
// object and Shutdown closes them all.
//
// Errors carry the source "Kinevra.CHtmlHelp".
#include <string>

class QWidget;
class QTextBrowser;

inline constexpr int kHtmlHelpNotInitialized = static_cast<int>(0x800444E9u);  // -2147203863
inline constexpr int kHtmlHelpInvalidFileName = static_cast<int>(0x800444EAu);
inline constexpr int kHtmlHelpFileNotFound = static_cast<int>(0x800444EBu);
inline constexpr int kHtmlHelpInvalidWindow = static_cast<int>(0x800444ECu);
inline constexpr int kHtmlHelpFailure = static_cast<int>(0x800444EDu);

class clsHtmlHelp {
public:
    // Stores the file (which must exist), then the owner and the window name.
    void Init(const std::string& FileName, const std::string& WindowName = "Main", long CallerHWnd = 0);

    // The owner's window id (QWidget::winId); 0 for none, negative values are kept unchecked.
    long CallerHWnd() const { return caller_; }
    void SetCallerHWnd(long Value);
    std::string FileName() const { return fileName_; }
    void SetFileName(const std::string& Value);
    std::string WindowName() const { return windowName_; }
    void SetWindowName(const std::string& Value) { windowName_ = Value; }

    void ShowContents();
    void ShowIndex();
    // The search page: the help window with its search box empty and ready.
    void ShowSearch();
    // A page of the help file given by its path inside it ("intro.htm", "part/a.htm#b").
    void ShowTopic(const std::string& Topic);
    // Closes every help window; never fails.
    void Shutdown();

    // The help window of a window name and its page view; nullptr when none is open.
    static QWidget* HelpWindow(const std::string& windowName);
    static QTextBrowser* HelpPage(const std::string& windowName);

private:
    static bool FileExists(const std::string& name);
    void RequireFile() const;
    void Show(const std::string& page, const std::string& fragment, bool search);

    std::string fileName_;
    std::string windowName_ = "Main";
    long caller_ = 0;
};
