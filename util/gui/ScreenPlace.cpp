#include "util/gui/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int kTitleAllowance = 40, kBorderAllowance = 8;  // pixels, more than window frames take
}

void PlaceOnScreen(QWidget* window, QPoint topLeft) {
    QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(topLeft);
        return;
    }
    // Before it is first shown a window takes the size of its layout, as showing it would, and
    // its frame is not known yet: room is left for a title bar and borders.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    QSize size = window->frameGeometry().size();
    if (size == window->size()) size += QSize(2 * kBorderAllowance, kTitleAllowance + kBorderAllowance);
    const QRect area = screen->availableGeometry();
    const int x = std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int y = std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    window->move(x, y);
}
