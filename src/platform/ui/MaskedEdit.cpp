/*
 * Corrects where the cursor lands in masked edits, through one event filter on the application. A
 * left click is handled at the button's release, a focus change in a queued call after the edit
 * has dealt with it. Both end in the placement functions below, which judge an edit by its
 * displayed text, mask characters included.
 */
#include "platform/ui/MaskedEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace vek::ui {

namespace maskededit_detail {

// The blank is the character after the mask's last ";": "00/00/0000;_" gives "_", and a mask
// without one gives a space.
QChar blankOf(const QLineEdit *edit)
{
    const QString mask = edit->inputMask();
    const qsizetype sep = mask.lastIndexOf(QLatin1Char(';'));
    return sep >= 0 && sep + 1 < mask.size() ? mask.at(sep + 1) : QLatin1Char(' ');
}

class ClickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if ((e->type() != QEvent::MouseButtonRelease && e->type() != QEvent::FocusIn) || !o->isWidgetType())
            return false;
        auto *edit = qobject_cast<QLineEdit *>(o);
        if (!edit)
            return false;
        if (e->type() == QEvent::FocusIn) {
            // After the edit's own handling of the focus, which may rewrite
            // its text (and moves the cursor of a mask to its first blank
            // instead of selecting); not when a key came first.
            QPointer<QLineEdit> alvo = edit;
            // The event no longer exists when the queued call runs, so its reason and the text of
            // this moment are copied.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
            const QString antes = edit->displayText();
            QMetaObject::invokeMethod(
                edit,
                [alvo, reason, antes] {
                    // By then the edit may be deleted, or the focus may have moved on.
                    if (!alvo || !alvo->hasFocus())
                        return;
                    // Changed text means that a key or the edit itself got there first; selecting
                    // it all would let the next key erase it.
                    if (!alvo->inputMask().isEmpty() && alvo->displayText() == antes)
                        placeCursorOnEntry(alvo, reason);
                    else
                        placeCursorInEmptyMask(alvo);
                },
                Qt::QueuedConnection);
            return false;
        }
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            placeCursorInEmptyMask(edit);
        return false;
    }
};

} // namespace maskededit_detail

bool isEmptyMaskedEdit(const QLineEdit *edit)
{
    if (edit->inputMask().isEmpty())
        return false;
    // Separators and blanks are neither letters nor digits, so "__/__/____" counts as empty.
    for (const QChar c : edit->displayText())
        if (c.isLetterOrNumber())
            return false;
    return true;
}

int firstFreeMaskPosition(const QLineEdit *edit)
{
    const QString shown = edit->displayText();
    const QChar blank = maskededit_detail::blankOf(edit);
    // In "12/__/____" with "_" as blank this is 3.
    const qsizetype i = shown.indexOf(blank);
    return i < 0 ? 0 : int(i);
}

void placeCursorInEmptyMask(QLineEdit *edit)
{
    // A selection is left alone, because setting the cursor would clear it.
    if (edit && !edit->hasSelectedText() && isEmptyMaskedEdit(edit))
        edit->setCursorPosition(firstFreeMaskPosition(edit));
}

void placeCursorOnEntry(QLineEdit *edit, Qt::FocusReason reason)
{
    if (!edit)
        return;
    if (isEmptyMaskedEdit(edit)) {
        placeCursorInEmptyMask(edit);
        return;
    }
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        edit->selectAll();
}

void installMaskedEditClickFix()
{
    // The application owns the filter; the pointer turns null when it is destroyed, so a later
    // application can install it again.
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    filter = new maskededit_detail::ClickFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vek::ui
