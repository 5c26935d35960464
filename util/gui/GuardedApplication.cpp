#include "util/gui/GuardedApplication.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <exception>

#include "util/UserPrompt.h"
#include "util/gui/QtUserPrompt.h"

namespace {

std::string NameOf(const QObject* o) {
    if (!o->objectName().isEmpty()) return FromQt(o->objectName());
    return o->metaObject()->className();
}

// The handler suffix the forms use for an event reaching one of their controls.
std::string ControlHandler(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress: return "_MouseDown";
    case QEvent::MouseButtonRelease: return "_Click";
    case QEvent::MouseButtonDblClick: return "_DblClick";
    case QEvent::MouseMove: return "_MouseMove";
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: return "_KeyPress";
    case QEvent::KeyRelease: return "_KeyUp";
    case QEvent::FocusIn: return "_GotFocus";
    case QEvent::FocusOut: return "_LostFocus";
    case QEvent::Timer: return "_Timer";
    case QEvent::Paint: return "_Paint";
    case QEvent::MetaCall: return "_QueuedCall";
    default: return "_Event" + std::to_string(static_cast<int>(type));
    }
}

std::string FormHandler(QEvent::Type type) {
    switch (type) {
    case QEvent::Show:
    case QEvent::Polish: return "Form_Load";
    case QEvent::Close: return "Form_QueryUnload";
    case QEvent::Resize: return "Form_Resize";
    case QEvent::Paint: return "Form_Paint";
    case QEvent::WindowActivate: return "Form_Activate";
    default: return "Form" + ControlHandler(type);
    }
}

bool g_reporting = false;

// The form a widget belongs to: the outermost widget of its chain below a window frame or an
// MDI frame.
QWidget* FormOf(QWidget* widget) {
    QWidget* form = widget;
    while (!form->isWindow() && form->parentWidget() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    return form;
}

// The window whose menu bar or popup holds a menu: menus are windows of their own.
QWidget* MenuOwner(QWidget* w) {
    while (w && (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))) w = w->parentWidget();
    return w;
}

// The command a menu or a shortcut is about to run; it must be taken before the event, since
// running a command closes its menu.
QAction* CommandOf(QObject* receiver, QEvent* event) {
    switch (event ? event->type() : QEvent::None) {
    case QEvent::MouseButtonRelease:
        if (auto* menu = qobject_cast<QMenu*>(receiver))
            return menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return nullptr;
    case QEvent::KeyPress:
        if (auto* menu = qobject_cast<QMenu*>(receiver)) return menu->activeAction();
        return nullptr;
    case QEvent::Shortcut: return qobject_cast<QAction*>(receiver);
    default: return nullptr;
    }
}

void Report(QObject* receiver, QEvent* event, const std::string& description, QAction* command) {
    GuardedApplication::HandlerPlace place = GuardedApplication::PlaceOf(receiver, event);
    if (command && !command->objectName().isEmpty()) {
        // A menu command is named after itself in the window that owns the menu.
        QWidget* owner = qobject_cast<QWidget*>(receiver);
        if (!owner) owner = qobject_cast<QWidget*>(command->parent());
        owner = MenuOwner(owner);
        if (owner) place.window = NameOf(FormOf(owner));
        place.handler = NameOf(command) + "_Click";
    }
    // An error raised while the box of an earlier one is up (a repaint behind it, say) would
    // stack boxes without end: it goes to standard error only.
    if (g_reporting) {
        std::fprintf(stderr, "%s in Kinevra.%s.%s\n", description.c_str(), place.window.c_str(),
                     place.handler.c_str());
        return;
    }
    g_reporting = true;
    ReportError(description, place.window, place.handler, 0);
    g_reporting = false;
}

}  // namespace

GuardedApplication::HandlerPlace GuardedApplication::PlaceOf(QObject* receiver, QEvent* event) {
    HandlerPlace place;
    const QEvent::Type type = event ? event->type() : QEvent::None;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) {
        place.window = receiver ? NameOf(receiver) : "GuardedApplication";
        place.handler = receiver && receiver->objectName().isEmpty() ? "Event" + ControlHandler(type)
                                                                     : NameOf(receiver) + ControlHandler(type);
        return place;
    }
    QWidget* form = FormOf(widget);
    place.window = NameOf(form);
    if (form == widget) {
        place.handler = FormHandler(type);
        return place;
    }
    // A control without a name of its own (a list's viewport) stands for its named owner.
    QWidget* control = widget;
    while (control != form && control->objectName().isEmpty()) control = control->parentWidget();
    if (control == form) {
        place.handler = FormHandler(type);
    } else if (qobject_cast<QAbstractButton*>(control) &&
               (type == QEvent::MouseButtonRelease || type == QEvent::KeyPress || type == QEvent::KeyRelease ||
                type == QEvent::Shortcut)) {
        place.handler = NameOf(control) + "_Click";  // a button's click, by mouse or by key
    } else {
        place.handler = NameOf(control) + ControlHandler(type);
    }
    return place;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    const QPointer<QAction> command = CommandOf(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(receiver, event, e.what(), command);
    } catch (...) {
        Report(receiver, event, "Unknown error", command);
    }
    return false;
}
