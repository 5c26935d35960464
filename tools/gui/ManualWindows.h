#pragma once
// The windows of the program that other windows open, which the program does not open by name
// (FormFactory): for the manual's list of every window, each by the name of its class with the
// captions it shows, read from the window as it is made. manual_figures writes the list and the
// manual's test checks it against the PDF.
#include <functional>
#include <string>
#include <vector>

namespace ManualWindows {

struct Other {
    std::string name;                                   // the class; the key of doc/windows.txt
    std::function<std::vector<std::string>()> captions;  // as the window shows them
};

// In the order of doc/windows.txt's keys. The plot window's dialogs are opened from a plot
// window over the last run, so a run must have been solved first.
const std::vector<Other>& Others();

}  // namespace ManualWindows
