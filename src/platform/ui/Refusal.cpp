#include "platform/ui/Refusal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace vek::ui {

void selectWholeText(QWidget *control)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(control))
        p->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(control))
        t->selectAll();
}

namespace refusal_detail {
QPointer<QWidget> &retorno()
{
    static QPointer<QWidget> alvo;
    return alvo;
}

// Once no message box is up: a box runs the event loop while it waits (for
// the user, or a second refusal of the same action shown meanwhile), and the
// focus given back under it would be taken again by the box.
void devolve(QWidget *control, int espera)
{
    // Queued on the control: gone with it, the return is dropped and the
    // guard clears itself.
    QTimer::singleShot(espera, control, [control] {
        const QWidget *modal = QApplication::activeModalWidget();
        if (qobject_cast<const QMessageBox *>(modal) && modal != control->window() && control->isVisible()) {
            devolve(control, 10);
            return;
        }
        QPointer<QWidget> alvo = control;
        if (control->isVisible()) {
            control->setFocus();
            if (alvo)
                selectWholeText(alvo);
        }
        retorno() = nullptr;
    });
}
} // namespace refusal_detail

void returnFocusAfterRefusal(QWidget *control)
{
    QPointer<QWidget> &retorno = refusal_detail::retorno();
    if (!control || retorno)
        return;
    retorno = control;
    refusal_detail::devolve(control, 0);
}

bool focusReturning()
{
    return !refusal_detail::retorno().isNull();
}

bool anotherProgramActive()
{
    if (QApplication::activeWindow())
        return false;
    const QWindow *focus = QGuiApplication::focusWindow();
    if (!focus)
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(), [focus](const QWidget *w) { return w->windowHandle() == focus; });
}

namespace refusal_detail {

constexpr const char *CancelledProperty = "vekCancelled";

// The one answer to "did the user leave the control?": a reason the focus
// event gave (none for a change told by focusChanged) and where it went.
bool leaves(const QWidget *control, std::optional<Qt::FocusReason> reason, const QWidget *to)
{
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    // Another program's window taken. The control gets the focus back when
    // the user returns.
    if (reason == Qt::ActiveWindowFocusReason && anotherProgramActive())
        return false;
    if (to && to != control
        && (qobject_cast<const QMenuBar *>(to) || qobject_cast<const QMenu *>(to)
            || to->window()->windowType() == Qt::Popup))
        return false;
    if (focusReturning())
        return false;
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (w->property(CancelledProperty).toBool())
            return false;
    return true;
}

// Takes the cancel mark off a window shown again.
class CancelMark : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            o->setProperty(CancelledProperty, QVariant());
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace refusal_detail

void cancelWindow(QWidget *window)
{
    namespace d = refusal_detail;
    if (!window || window->property(d::CancelledProperty).toBool())
        return;
    window->setProperty(d::CancelledProperty, true);
    window->installEventFilter(new d::CancelMark(window));
}

bool isLeave(const QWidget *control, const QFocusEvent *e)
{
    return refusal_detail::leaves(control, e->reason(), QApplication::focusWidget());
}

bool isLeave(const QWidget *control, const QWidget *to)
{
    return refusal_detail::leaves(control, std::nullopt, to);
}

} // namespace vek::ui
