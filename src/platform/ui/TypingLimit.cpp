#include "platform/ui/TypingLimit.h"

#include <QLineEdit>
#include <QVariant>
#include <algorithm>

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

} // namespace vek::ui
