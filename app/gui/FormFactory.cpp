#include "app/gui/FormFactory.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <map>

#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"

namespace FormFactory {
namespace {
struct FormEntry {
    Kind kind;
    Maker make;
};
std::map<std::string, FormEntry>& entries() {
    static std::map<std::string, FormEntry> m;
    return m;
}
}  // namespace

void Register(const std::string& name, Kind kind, Maker make) { entries()[name] = {kind, std::move(make)}; }

bool Has(const std::string& name) { return entries().count(name) != 0; }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries()) names.push_back(name);
    return names;
}

QWidget* Create(const std::string& name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : it->second.make();
}

bool IsOpen(const std::string& name) { return WindowRegistry::Find(name) != nullptr; }

QWidget* Show(const std::string& name) {
    auto it = entries().find(name);
    if (it == entries().end()) return nullptr;
    if (QWidget* open = WindowRegistry::Find(name)) {
        QWidget* top = open->parentWidget() && qobject_cast<QMdiSubWindow*>(open->parentWidget())
                           ? open->parentWidget()
                           : open;
        top->show();
        top->raise();
        top->activateWindow();
        return open;
    }
    const FormEntry entry = it->second;
    QWidget* w = entry.make();
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    WindowRegistry::Loaded(w, name, [name] { Show(name); });
    QObject::connect(w, &QObject::destroyed, [w] { WindowRegistry::Unloaded(w); });
    switch (entry.kind) {
    case Kind::MdiChild:
        if (MainWindow && MainWindow->mdiArea()) {
            QMdiSubWindow* sub = MainWindow->mdiArea()->addSubWindow(w);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            // A window that closes itself (OK, Cancel, File Close, a reload) takes its frame with
            // it. Queued: when the frame itself is being deleted, the call is dropped with it.
            QObject::connect(w, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
            sub->show();
        } else {
            w->show();
        }
        break;
    case Kind::TopLevel: w->show(); break;
    case Kind::Modal:
        if (auto* d = qobject_cast<QDialog*>(w)) d->exec();
        else w->show();
        return nullptr;  // a modal window is gone when exec returns
    }
    return w;
}

void Unload(const std::string& name) {
    if (QWidget* w = WindowRegistry::Find(name)) {
        QWidget* top = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
        // A window that refuses to close (its save question was cancelled) stays registered.
        if (top->close()) WindowRegistry::Unloaded(w);
    }
}
}  // namespace FormFactory
