/*
 * Makes Tab leave text memos and selects their text on keyboard entry, through one event filter on
 * the application that acts as a memo gains the focus. Setting this at focus time also covers
 * memos created after the installation.
 */
#include "platform/ui/MemoKeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace vek::ui {

namespace memokeys_detail {

bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

class MemoFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Every way of typing into a memo goes through its focus first.
        if (e->type() != QEvent::FocusIn || !o->isWidgetType())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        if (auto *p = qobject_cast<QPlainTextEdit *>(o)) {
            p->setTabChangesFocus(true);
            // A read-only memo is not selected, since nothing typed could replace its text.
            if (byKeyboard(reason) && !p->isReadOnly())
                p->selectAll();
        } else if (auto *t = qobject_cast<QTextEdit *>(o)) {
            t->setTabChangesFocus(true);
            if (byKeyboard(reason) && !t->isReadOnly())
                t->selectAll();
        }
        // The event goes on, so the memo still does its own focus handling.
        return false;
    }
};

} // namespace memokeys_detail

void installMemoTabKeys()
{
    static QPointer<QObject> filter;
    // Without an application there is nothing to filter, and a later call can still install it.
    if (filter || !qApp)
        return;
    filter = new memokeys_detail::MemoFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vek::ui
