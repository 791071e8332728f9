#include "platform/ui/Refusal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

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

bool popupTookTheFocus(const QFocusEvent *e)
{
    return e->reason() == Qt::PopupFocusReason || e->reason() == Qt::MenuBarFocusReason;
}

} // namespace vek::ui
