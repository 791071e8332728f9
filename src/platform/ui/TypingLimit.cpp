#include "platform/ui/TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>

namespace vek::ui {

namespace typinglimit_detail {

constexpr const char *LimitProperty = "vekTypingLimit";
constexpr const char *ConnectedProperty = "vekTypingLimitConnected";
constexpr int NoLimit = 32767; // QLineEdit's own maximum

// Setting the maximum length sets the text again: the cursor and the
// selection are kept (the undo history goes, as it does there).
void setMaximum(QLineEdit *edit, int maximum)
{
    if (edit->maxLength() == maximum)
        return;
    const int cursor = edit->cursorPosition();
    const int start = edit->selectionStart();
    const int length = int(edit->selectedText().size());
    edit->setMaxLength(maximum);
    if (start >= 0 && length > 0)
        edit->setSelection(cursor == start ? start + length : start, cursor == start ? -length : length);
    else
        edit->setCursorPosition(cursor);
}

// The text typed into is within the bound again: the bound holds from now on.
void tighten(QLineEdit *edit)
{
    const int limit = edit->property(LimitProperty).toInt();
    if (edit->inputMask().isEmpty() && edit->maxLength() > limit && edit->text().size() <= limit)
        setMaximum(edit, limit);
}

// The place of the last change of a memo's text and how many characters it
// put in, as the document told it.
struct LastChange {
    int position = 0;
    int added = 0;
};

} // namespace typinglimit_detail

void limitTyping(QLineEdit *edit, int limit)
{
    namespace d = typinglimit_detail;
    const int bound = limit > 0 ? limit : d::NoLimit;
    edit->setProperty(d::LimitProperty, bound);
    if (edit->inputMask().isEmpty())
        d::setMaximum(edit, std::max(bound, int(edit->text().size())));
    if (edit->property(d::ConnectedProperty).toBool())
        return;
    edit->setProperty(d::ConnectedProperty, true);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { d::tighten(edit); });
}

void putWhole(QLineEdit *edit, int limit, const std::function<void()> &put)
{
    limitTyping(edit, 0);
    put();
    limitTyping(edit, limit);
}

void limitTyping(QPlainTextEdit *memo, int limit)
{
    namespace d = typinglimit_detail;
    // The longest the text may be: the bound, or the text the program put in
    // while it is wider; it never grows back.
    auto allowed = std::make_shared<int>(std::max(limit, int(memo->toPlainText().size())));
    auto last = std::make_shared<d::LastChange>();
    QObject::connect(memo->document(), &QTextDocument::contentsChange, memo, [last](int position, int, int added) {
        *last = {position, added};
    });
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit, allowed, last] {
        const int size = int(memo->toPlainText().size());
        if (size > *allowed) {
            // Take back the end of what went in, where it went in.
            const int excess = std::min(size - *allowed, last->added);
            const int end = std::min(last->position + last->added, size);
            QTextCursor c(memo->document());
            c.setPosition(std::max(0, end - excess));
            c.setPosition(end, QTextCursor::KeepAnchor);
            const QSignalBlocker bloqueio(memo);
            c.removeSelectedText();
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(std::max(0, end - excess));
            memo->setTextCursor(cursor);
        }
        *allowed = std::max(limit, std::min(*allowed, int(memo->toPlainText().size())));
    });
}

} // namespace vek::ui
