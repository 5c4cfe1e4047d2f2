// A window's place and outer size, frame and title bar included, as a form declares them.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace korvessa::platform {

// Puts the outer top-left corner of `window` at `position` and gives it the outer size `outer`.
// The frame belongs to the window manager and is known only once the window is shown; until
// then, and wherever the window has no frame at all, the client area keeps the size it has.
// Once the frame is known the client area is sized so that the outer size is `outer`; this
// happens once, so that the user's own resizing afterwards stands; a window resized before its
// frame is known keeps that size.
void PlaceWindow(QWidget* window, QPoint position, QSize outer);

}  // namespace korvessa::platform
