/*
 * Holds one process-wide list of open windows and replaces or closes them on request. Loaded
 * appends an entry and Unloaded removes it, while the closing and reloading operations walk a copy
 * of the list, since each close drops an entry and each reopen may add one during the walk.
 * Entries hold guarded pointers, so a window destroyed elsewhere turns null and is swept out at
 * the next prune.
 */
#include "app/gui/WindowRegistry.h"

#include <algorithm>
#include <map>

namespace {
struct Entry {
    QPointer<QWidget> w;
    std::string name;
    WindowRegistry::Opener reopen;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
void prune() {
    auto& e = entries();
    e.erase(std::remove_if(e.begin(), e.end(), [](const Entry& x) { return x.w.isNull(); }), e.end());
}
std::map<std::string, std::function<void(QWidget*)>>& afterRun() {
    static std::map<std::string, std::function<void(QWidget*)>> m;
    return m;
}
// Closes each open window that `pick` names, in load order, and shows a fresh one in its place.
template <class Pick>
void reload(Pick pick) {
    prune();
    std::vector<Entry> copy = entries();
    for (auto& x : copy) {
        if (!x.w || !pick(x)) continue;
        QWidget* w = x.w;
        // The entry goes first, so a lookup made while the window closes, or by reopen, does not
        // find the old one. deleteLater keeps the object alive until control is back in the event
        // loop.
        WindowRegistry::Unloaded(w);
        w->close();
        w->deleteLater();
        // An entry without a reopen function is closed and not replaced.
        if (x.reopen) x.reopen();
    }
}
}  // namespace

void WindowRegistry::Loaded(QWidget* w, const std::string& name, Opener reopen) {
    prune();
    entries().push_back({w, name, std::move(reopen)});
}

void WindowRegistry::Unloaded(QWidget* w) {
    auto& e = entries();
    e.erase(std::remove_if(e.begin(), e.end(), [w](const Entry& x) { return x.w == w || x.w.isNull(); }),
            e.end());
}

std::vector<QWidget*> WindowRegistry::Windows() {
    prune();
    std::vector<QWidget*> v;
    for (auto& x : entries()) v.push_back(x.w);
    return v;
}

QWidget* WindowRegistry::Find(const std::string& name) {
    prune();
    for (auto& x : entries())
        if (x.name == name) return x.w;
    return nullptr;
}

std::string WindowRegistry::NameOf(QWidget* w) {
    for (auto& x : entries())
        if (x.w == w) return x.name;
    return {};
}

void WindowRegistry::CloseAll() {
    prune();
    std::vector<Entry> copy = entries();
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        // Closing one window can destroy another that is still in the copy; its pointer is then
        // null and it is skipped.
        if (it->w) {
            QWidget* w = it->w;
            Unloaded(w);
            w->close();
            w->deleteLater();
        }
    }
}

void WindowRegistry::ReloadAll(const std::vector<std::string>& except) {
    reload([&](const Entry& x) { return std::find(except.begin(), except.end(), x.name) == except.end(); });
}

void WindowRegistry::RebuildAfterRun(const std::string& name, std::function<void(QWidget*)> prepare) {
    // A second call with the same name replaces the earlier prepare.
    afterRun()[name] = std::move(prepare);
}

void WindowRegistry::ReloadAfterRun() {
    reload([](const Entry& x) {
        auto it = afterRun().find(x.name);
        if (it == afterRun().end()) return false;
        // Called from inside the test, so prepare runs while the window is still registered and
        // open.
        if (it->second) it->second(x.w);
        return true;
    });
}
