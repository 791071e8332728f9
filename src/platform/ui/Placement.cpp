#include "platform/ui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace vek::ui {

namespace placement_detail {

// From the area's first position to the last one that leaves the whole
// length inside it; the first when the length is larger than the area.
int inside(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

QScreen *screenAt(const QPoint &p, const QWidget *w)
{
    if (QScreen *s = QGuiApplication::screenAt(p))
        return s;
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

// The frame of a shown window as the desktop reports it; null before that.
QMargins shownFrame(const QWidget *w)
{
    if (!w || !w->isVisible() || !w->windowHandle())
        return {};
    return w->windowHandle()->frameMargins();
}

// Puts the top left corner of the window's frame at corner, the frame being
// the given one. The inside is placed, as a rectangle: a window being shown,
// whose frame the platform does not know yet, would be moved with its inside,
// not its frame, at the corner, and come back a title bar higher each time.
void putFrameAt(QWidget *w, const QPoint &corner, const QMargins &frame)
{
    w->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), w->size()));
}

} // namespace placement_detail

QPoint placeInside(const QSize &frame, const QRect &over, const QRect &area, const std::optional<QPoint> &wanted)
{
    namespace d = placement_detail;
    if (wanted && area.contains(QRect(*wanted, frame)))
        return *wanted;
    const int x = over.left() + (over.width() - frame.width()) / 2;
    const int y = over.top() + (over.height() - frame.height()) / 2;
    return {d::inside(x, frame.width(), area.left(), area.width()),
            d::inside(y, frame.height(), area.top(), area.height())};
}

QRect freeScreenArea(const QWidget *w)
{
    if (!w)
        return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    const QWidget *janela = w->window();
    const QWidget *pai = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    QPoint meio = janela->frameGeometry().center();
    if (!janela->isVisible() && pai && pai->isVisible())
        meio = pai->frameGeometry().center();
    QScreen *s = placement_detail::screenAt(meio, janela);
    return s ? s->availableGeometry() : QRect(janela->geometry());
}

QMargins frameMargins(const QWidget *w, const QWidget *reference)
{
    const QMargins proprio = placement_detail::shownFrame(w);
    if (!proprio.isNull())
        return proprio;
    return placement_detail::shownFrame(reference);
}

void placeWindow(QWidget *w, const QWidget *over, const std::optional<QPoint> &wanted)
{
    if (!w || !w->isWindow())
        return;
    const bool sobre = over && over->isVisible() && over != w;
    const QMargins moldura = frameMargins(w, sobre ? over : nullptr);
    const QRect area = freeScreenArea(sobre ? over : w);
    // Where the frame goes when the inside is where it was wanted; the frame
    // may be a guess, the inside lands there all the same.
    std::optional<QPoint> canto;
    if (wanted)
        canto = *wanted - QPoint(moldura.left(), moldura.top());
    placement_detail::putFrameAt(
        w, placeInside(w->size().grownBy(moldura), sobre ? over->frameGeometry() : area, area, canto), moldura);
}

void keepInsideScreen(QWidget *w, const QWidget *reference)
{
    if (!w || !w->isWindow() || !w->isVisible())
        return;
    const QRect dentro = w->geometry();
    QRect frame = w->frameGeometry();
    if (frame == dentro)
        frame = dentro.marginsAdded(frameMargins(w, reference));
    const QRect area = freeScreenArea(w);
    if (area.isEmpty() || area.contains(frame))
        return;
    const QMargins moldura(dentro.left() - frame.left(), dentro.top() - frame.top(), frame.right() - dentro.right(),
                           frame.bottom() - dentro.bottom());
    placement_detail::putFrameAt(w, placeInside(frame.size(), frame, area), moldura);
}

} // namespace vek::ui
