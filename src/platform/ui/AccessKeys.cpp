#include "platform/ui/AccessKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace vek::ui {

namespace accesskeys_detail {

// The controls a character typed goes into, or moves them (a list's or a
// closed combo box's search by its first letter).
bool typesCharacters(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QPlainTextEdit *>(o)
        || qobject_cast<const QTextEdit *>(o) || qobject_cast<const QComboBox *>(o)
        || qobject_cast<const QAbstractSpinBox *>(o) || qobject_cast<const QAbstractItemView *>(o);
}

class AccessKeyGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Shortcuts (a menu's, a label's, a button's) were tried before the
        // key is sent to the control: what is left of an Alt chord is dropped.
        return e->type() == QEvent::KeyPress && isStrayAccessKey(o, static_cast<QKeyEvent *>(e));
    }
};

} // namespace accesskeys_detail

bool isStrayAccessKey(const QObject *receiver, const QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier))
        return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint() && accesskeys_detail::typesCharacters(receiver);
}

void installAccessKeyGuard()
{
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    filter = new accesskeys_detail::AccessKeyGuard(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vek::ui
