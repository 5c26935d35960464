#pragma once
// The program's list of loaded windows, in the order they were loaded. The main window closes
// and re-opens them after a model load, and closes them all on File Close and at exit.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class WindowRegistry {
public:
    using Opener = std::function<void()>;
    // Called by a window when it loads; `reopen` shows a fresh instance of the same window.
    static void Loaded(QWidget* w, const std::string& name, Opener reopen);
    static void Unloaded(QWidget* w);
    static std::vector<QWidget*> Windows();  // in load order
    static QWidget* Find(const std::string& name);
    static std::string NameOf(QWidget* w);
    // Closes every window, last loaded first.
    static void CloseAll();
    // Closes every window and shows each again, except the ones named in `except`.
    static void ReloadAll(const std::vector<std::string>& except = {});

    // Names a window that shows the last run's results, so that it is rebuilt after every run;
    // `prepare` (may be empty) runs on the open window just before it closes.
    static void RebuildAfterRun(const std::string& name, std::function<void(QWidget*)> prepare = {});
    // Closes and shows again every open window named so, as after a model load.
    static void ReloadAfterRun();
};
