#pragma once
// Small helpers every window test uses: letting the event loop finish deferred work, and
// pictures of a window for a person to look at.
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QString>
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

}  // namespace WindowTest
