/*
 * Gives a masked line edit a date value, a drop-down calendar and an optional check on leaving.
 * Typed text stays in the edit and is parsed whenever date() is asked for, so no separate date is
 * stored that could disagree with it. A calendar choice goes through pick(), which writes the text
 * and emits dateEdited. Losing the focus leads to exitCheck(), which reports a bad text and asks
 * for the focus back.
 */
#include "platform/ui/DateEdit.h"

#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/text/Format.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/Refusal.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace vek::ui {

namespace dateeditimpl {
QIcon arrowIcon()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    const QPointF tri[3] = {QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)};
    p.drawPolygon(tri, 3);
    return QIcon(pm);
}
} // namespace dateeditimpl

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    installMaskedEditClickFix();
    QAction *drop = addAction(dateeditimpl::arrowIcon(), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("calendarButton"));
    connect(drop, &QAction::triggered, this, &DateEdit::showCalendar);
}

// Looks at displayText(), where unfilled places show as "_": "__/__/____" is blank, while
// "1_/__/____" holds a digit and must then read as a date.
bool DateEdit::isBlank() const
{
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

// An invalid QDate means either blank or unreadable; isBlank() tells the two apart.
QDate DateEdit::date() const
{
    if (isBlank())
        return {};
    return text::strToDate(displayText());
}

bool DateEdit::isValidDate() const
{
    return isBlank() || date().isValid();
}

void DateEdit::checkValidDate() const
{
    if (!isValidDate())
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(displayText()));
}

void DateEdit::setDate(QDate d)
{
    // With the input mask set, an empty text leaves the separators and blanks in place, which
    // isBlank() accepts.
    setText(d.isValid() ? text::dateToStr(d) : QString());
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    // Built on first use and kept as a child of the edit, which deletes it; title and first
    // weekday are set again at each opening, so later changes to them show.
    if (!popup_) {
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setFrameShape(QFrame::Box);
        auto *lay = new QVBoxLayout(popup_);
        lay->setContentsMargins(1, 1, 1, 1);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        lay->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, &DateEdit::pick);
        connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::pick);
    }
    popup_->setWindowTitle(calendarTitle_);
    calendar_->setFirstDayOfWeek(startOfWeek_);
    const QDate d = date();
    calendar_->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

void DateEdit::pick(QDate d)
{
    if (popup_)
        popup_->hide();
    setFocus();
    setDate(d);
    // setText() does not emit textEdited, so this signal is how listeners learn of a user's pick.
    emit dateEdited(d);
}

void DateEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// Returns false for a refused text, even when a repeated call reports nothing, so overrides must
// stop on false.
bool DateEdit::exitCheck()
{
    if (!checkOnExit_ || isValidDate())
        return true;
    // One box: the box's own event loop, or the focus passing through on its
    // way back to a refused control, does not check again.
    if (checking_ || focusReturning())
        return false;
    checking_ = true;
    guarded([this] { checkValidDate(); });
    checking_ = false;
    returnFocusAfterRefusal(this);
    return false;
}

void DateEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    placeCursorOnEntry(this, e->reason());
}

void DateEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!isLeave(this, e) || (popup_ && popup_->isVisible()))
        return; // not left: a menu or the calendar took the focus, or the window went away
    exitCheck();
}

} // namespace vek::ui
