#pragma once
// Opens the program's windows by their names. Each window file registers how it is shown;
// the main window's commands open windows only through here, so a command knows whether the
// window it names is part of the program.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace FormFactory {
enum class Kind { MdiChild, TopLevel, Modal };
using Maker = std::function<QWidget*()>;

void Register(const std::string& name, Kind kind, Maker make);
bool Has(const std::string& name);
// The registered names, in alphabetical order.
std::vector<std::string> Names();
// A new window of that name, neither shown nor registered as open; the caller owns it (nullptr
// when unknown). For looking at a window without its command, as the manual's figures do.
QWidget* Create(const std::string& name);
// Shows the window (an open one is brought forward); returns it, or nullptr when unknown.
QWidget* Show(const std::string& name);
// Unloads the window when it is open.
void Unload(const std::string& name);
bool IsOpen(const std::string& name);

// Registers a window class at static-initialisation time.
struct AutoRegister {
    AutoRegister(const std::string& name, Kind kind, Maker make) { Register(name, kind, std::move(make)); }
};
}  // namespace FormFactory
