#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;

namespace vek::ui {

// A date edit "dd/mm/yyyy" that may also be empty (only its blank mask
// "__/__/____"), with a drop-down calendar (the button, Alt+Down or F4).
// With checkOnExit, leaving it with a text that is neither blank nor a date
// reports "'<text>' não é uma data válida" through vek::handleException and
// puts the focus back, the text selected. Entered by the keyboard, a filled
// edit selects its whole text; an empty one takes the cursor at its first blank.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    QDate date() const;                 // invalid when blank or not a date
    void setDate(QDate d);              // an invalid date blanks the edit
    bool isBlank() const;
    bool isValidDate() const;           // blank, or a real date
    void checkValidDate() const;        // throws ConvertError when neither
    bool checkOnExit() const { return checkOnExit_; }
    void setCheckOnExit(bool c) { checkOnExit_ = c; }

    QString calendarTitle() const { return calendarTitle_; }
    void setCalendarTitle(const QString &t) { calendarTitle_ = t; }
    Qt::DayOfWeek startOfWeek() const { return startOfWeek_; }
    void setStartOfWeek(Qt::DayOfWeek d) { startOfWeek_ = d; }

    void showCalendar();
    QCalendarWidget *calendar() const { return calendar_; } // while the drop-down exists

signals:
    void dateEdited(QDate date);        // the user picked a date in the calendar

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // Checks the text when the edit is left; false stops what follows (bound edits write nothing).
    virtual bool exitCheck();

private:
    void pick(QDate d);

    bool checkOnExit_ = false;
    bool checking_ = false;
    QString calendarTitle_;
    Qt::DayOfWeek startOfWeek_ = Qt::Sunday;
    QFrame *popup_ = nullptr;
    QCalendarWidget *calendar_ = nullptr;
};

} // namespace vek::ui
