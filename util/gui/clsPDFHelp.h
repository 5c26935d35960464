#pragma once
// Opens the program's manual, a PDF file beside the program, in a PDF viewer: the one the
// registry names (HKEY_CLASSES_ROOT "Software\Adobe\Acrobat\Exe", default value), else the
// desktop's viewer for PDF files. The viewer is started directly, never through a shell. A
// missing viewer or manual is told in a message box that gives the manual's full path; any
// other failure raises KvError kPDFHelpFailure "clsPDFHelp component failure" with the member
// as source.
#include <functional>
#include <string>
#include <vector>

inline constexpr int kPDFHelpFailure = static_cast<int>(0x80040064u);  // -2147221404
// The first lines of the two messages; the manual's path follows on lines of its own.
inline constexpr const char* kNoViewerMessage = "No PDF viewer was found to show the manual.";
inline constexpr const char* kNoManualMessage = "Can't find Help File.";

class clsPDFHelp {
public:
    clsPDFHelp();

    // The manual: "<program folder><program file name without extension>.PDF" until set;
    // setting "" brings that default back.
    std::string HelpFileName();
    void SetHelpFileName(const std::string& Value);

    void OpenHelpFile();

    // Starts program with its arguments and does not wait; false when it cannot be started.
    static std::function<bool(const std::string& program, const std::vector<std::string>& args)> launcher;
    // The desktop's PDF viewer, "" when there is none; asked when the registry names none.
    static std::function<std::string()> desktopViewer;

private:
    [[noreturn]] static void Fail(const char* member);
    std::string helpFileName_;
};
