#pragma once
// The program's application object. Every event Qt delivers passes through notify, so an error
// raised inside any window's handler, including one written later, ends at this one guard: it
// shows the standard error box naming the window and the handler, and the program goes on
// instead of ending with the unsaved work.
#include <QApplication>
#include <string>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;

    // Where an event to receiver is handled, as the error box names it: the window (the form
    // that holds the receiver) and the handler ("cmdApply_Click", "Form_Load", ...).
    struct HandlerPlace {
        std::string window, handler;
    };
    static HandlerPlace PlaceOf(QObject* receiver, QEvent* event);
};
