#pragma once
// Small helpers every window test uses: letting the event loop finish deferred work, and
// pictures of a window for a person to look at.
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

namespace WindowTest {

// Lets closed windows go (their deletion waits for the event loop).
inline void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Saves a picture of the window into $KINEVRA_SHOTS when that is set. Settles first: a chart
// drops the items of its former axes and series late.
inline void Shot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("KINEVRA_SHOTS");
    Settle();
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Shows w as the active window, so that focus changes and key presses reach it as on a screen.
inline void Activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w->window());
    (void)QTest::qWaitForWindowActive(w->window(), 1000);
}

// Types into a box as a user does: a click into it, all of its text selected, the keys; an empty
// text deletes what the box held.
inline void TypeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    else QTest::keyClicks(box, text);
}

// How a user leaves a box before pressing a button: the Tab key, or a click into another control.
enum class Leave { Tab, Click };
inline const char* Name(Leave how) { return how == Leave::Tab ? "Tab" : "a click elsewhere"; }
inline void LeaveBox(QWidget* box, Leave how, QWidget* elsewhere) {
    if (how == Leave::Tab) QTest::keyClick(box, Qt::Key_Tab);
    else QTest::mouseClick(elsewhere, Qt::LeftButton);
}

}  // namespace WindowTest
