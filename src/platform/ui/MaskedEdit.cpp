#include "platform/ui/MaskedEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace vek::ui {

namespace maskededit_detail {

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
        if (e->type() != QEvent::MouseButtonRelease || !o->isWidgetType())
            return false;
        auto *edit = qobject_cast<QLineEdit *>(o);
        if (!edit || static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton || edit->hasSelectedText()
            || !isEmptyMaskedEdit(edit))
            return false;
        edit->setCursorPosition(firstFreeMaskPosition(edit));
        return false;
    }
};

} // namespace maskededit_detail

bool isEmptyMaskedEdit(const QLineEdit *edit)
{
    if (edit->inputMask().isEmpty())
        return false;
    for (const QChar c : edit->displayText())
        if (c.isLetterOrNumber())
            return false;
    return true;
}

int firstFreeMaskPosition(const QLineEdit *edit)
{
    const QString shown = edit->displayText();
    const QChar blank = maskededit_detail::blankOf(edit);
    const qsizetype i = shown.indexOf(blank);
    return i < 0 ? 0 : int(i);
}

void installMaskedEditClickFix()
{
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    filter = new maskededit_detail::ClickFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vek::ui
