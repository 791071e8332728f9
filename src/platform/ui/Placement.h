#pragma once

// Where a window goes on the screen. Every window and dialog opens wholly
// inside the free area of the screen it is on (the screen less its panels),
// frame included: centred over the window it belongs to where it fits, moved
// just enough to lie inside where it does not, and at the area's top left
// corner when it is larger than the area. A window that grows while shown
// is kept inside the same way.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace vek::ui {

// The top left corner of a frame of the given size: at wanted when the frame
// lies wholly inside area there, else centred over over, then moved inside
// area (to its left or top edge where the frame is wider or taller than it).
QPoint placeInside(const QSize &frame, const QRect &over, const QRect &area,
                   const std::optional<QPoint> &wanted = std::nullopt);

// The free area of the screen holding the middle of the window (or of its
// parent window, before it is shown): what a window may take of the screen.
QRect freeScreenArea(const QWidget *w);

// The frame the desktop puts round the top-level window w: its own once
// shown, before that the one of reference (the main window), whose
// decoration it will get.
QMargins frameMargins(const QWidget *w, const QWidget *reference);

// Moves the top-level window w to its place by placeInside, centred over the
// window over (the screen's free area when there is none or it is hidden).
// wanted is where the top left corner of its inside goes (where it was
// closed): it lands exactly there when the whole frame then lies inside the
// free area, whatever frame the desktop puts round it.
void placeWindow(QWidget *w, const QWidget *over, const std::optional<QPoint> &wanted = std::nullopt);

// Moves the shown top-level window w back inside the screen's free area when
// part of it lies outside (a window that grew); nothing else changes.
void keepInsideScreen(QWidget *w, const QWidget *reference);

} // namespace vek::ui
