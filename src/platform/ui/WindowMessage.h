#pragma once

// Window messages between our own windows, as custom events. The message
// number is the event type (WM_USER + 33 is event type 1057), so a receiver
// tests event->type() against the number it knows. Posting puts the message
// in the queue, to be handled when the event loop next runs; sending handles
// it at once.

#include <QCoreApplication>
#include <QEvent>

namespace vek::ui {

constexpr int WM_USER = 1024;

class WindowMessage : public QEvent {
public:
    WindowMessage(int message, qintptr wParam = 0, qintptr lParam = 0)
        : QEvent(QEvent::Type(message)), wParam(wParam), lParam(lParam)
    {
    }
    int message() const { return int(type()); }
    const qintptr wParam;
    const qintptr lParam;
};

inline bool isWindowMessage(const QEvent *e, int message)
{
    return int(e->type()) == message;
}

inline void postMessage(QObject *receiver, int message, qintptr wParam = 0, qintptr lParam = 0)
{
    QCoreApplication::postEvent(receiver, new WindowMessage(message, wParam, lParam));
}

inline bool sendMessage(QObject *receiver, int message, qintptr wParam = 0, qintptr lParam = 0)
{
    WindowMessage m(message, wParam, lParam);
    return QCoreApplication::sendEvent(receiver, &m);
}

} // namespace vek::ui
