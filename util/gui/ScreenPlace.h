#pragma once
// Placing a window at a stored position so that it opens where the user can see it.
#include <QPoint>

class QWidget;

// Moves a top-level window to topLeft, kept on a screen that exists: the screen under that
// point (the primary screen when no screen is), with the window shifted left and up as far as
// needed to lie on that screen's free area whole, but never past the area's top-left corner.
// Call it once the window's content is set: a window not yet resized takes its layout's size.
void PlaceOnScreen(QWidget* window, QPoint topLeft);
