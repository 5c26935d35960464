#pragma once
// Opens the manual, "<program name>.PDF" in the program directory, in the desktop's PDF viewer.
class clsPDFHelp {
public:
    // Reports a missing viewer or manual itself; never raises.
    void OpenHelpFile();
};
