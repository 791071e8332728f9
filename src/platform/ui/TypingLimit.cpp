#include "platform/ui/TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <functional>

namespace vek::ui {

namespace typinglimit_detail {

constexpr int NoLimit = 32767; // QLineEdit's own maximum

// Setting the maximum length sets the text again: the cursor and the
// selection are kept (the undo history goes, as it does there). Only done
// where the program puts a text in, which starts a new history anyway.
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

// The bound of what is typed into an edit. The edit's maximum length is
// the bound, or the text the program put in when that is wider; this refuses
// what the user makes longer than the bound and than the text was, so that
// the bound holds again once the text is within it, without setting the
// maximum length (which would end the undo history: Ctrl+Z must still bring
// back the text that was shown). It wraps the validator the edit had, if any.
class LengthBound : public QValidator {
public:
    explicit LengthBound(QLineEdit *edit) : QValidator(edit), edit_(edit)
    {
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString &t) { previous_ = int(t.size()); });
    }
    int limit = NoLimit;
    QPointer<const QValidator> inner;

    // The edit's text was put in by the program.
    void textPut() { previous_ = int(edit_->text().size()); }

    State validate(QString &input, int &pos) const override
    {
        // Grown past the bound and past what it held, by the user's typing or
        // paste: refused, the edit keeps its text. The program's own text
        // (which starts a new history) and undo or redo (going back to a text
        // the edit held) are never refused.
        const bool typed = edit_->isUndoAvailable() && !edit_->isRedoAvailable();
        if (edit_->inputMask().isEmpty() && typed && input.size() > limit && input.size() > previous_)
            return Invalid;
        return inner ? inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (inner)
            inner->fixup(input);
    }

private:
    QLineEdit *edit_;
    int previous_ = 0; // the length of the text before the change being validated
};

LengthBound *boundOf(QLineEdit *edit)
{
    if (auto *l = dynamic_cast<LengthBound *>(const_cast<QValidator *>(edit->validator())))
        return l;
    auto *l = new LengthBound(edit);
    l->inner = edit->validator();
    edit->setValidator(l);
    return l;
}

// The state of a memo's bound: the longest the text may be (the bound, or
// the text the program put in while it is wider; it never grows back), and
// the text before the change, to find what the change put in: the document
// tells where a change began, but may count in what it only formatted again.
class MemoBound : public QObject {
public:
    explicit MemoBound(QPlainTextEdit *memo) : QObject(memo), memo_(memo)
    {
        QObject::connect(memo->document(), &QTextDocument::contentsChange, this,
                         [this](int position, int, int) { changeStart_ = position; });
        QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    }
    int limit = 0;
    bool putting = false; // the program is putting a text in

    void textPut()
    {
        before_ = memo_->toPlainText();
        allowed_ = std::max(limit, int(before_.size()));
    }

private:
    void changed()
    {
        const QString now = memo_->toPlainText();
        const int size = int(now.size());
        // Undo and redo go back to a text the memo held: never cut.
        if (limit > 0 && !putting && size > allowed_ && !memo_->document()->isRedoAvailable()) {
            // What went in: between what the text kept before it and after it.
            const int common = int(std::min(before_.size(), now.size()));
            int start = 0;
            while (start < common && before_.at(start) == now.at(start))
                ++start;
            start = std::min(start, changeStart_);
            int kept = 0;
            while (kept < common - start && before_.at(before_.size() - 1 - kept) == now.at(size - 1 - kept))
                ++kept;
            const int end = size - kept;
            // Take back the end of what went in, as part of the user's own
            // change: one undo takes both away.
            const int excess = std::min(size - allowed_, end - start);
            QTextCursor c(memo_->document());
            c.setPosition(end - excess);
            c.setPosition(end, QTextCursor::KeepAnchor);
            const QSignalBlocker blocker(memo_);
            c.joinPreviousEditBlock();
            c.removeSelectedText();
            c.endEditBlock();
            QTextCursor cursor = memo_->textCursor();
            cursor.setPosition(end - excess);
            memo_->setTextCursor(cursor);
        }
        before_ = memo_->toPlainText();
        allowed_ = putting ? std::max(limit, int(before_.size()))
                           : std::max(limit, std::min(allowed_, int(before_.size())));
    }

    QPlainTextEdit *memo_;
    QString before_;
    int allowed_ = 0;
    int changeStart_ = 0;
};

MemoBound *boundOf(QPlainTextEdit *memo)
{
    for (QObject *child : memo->children())
        if (auto *l = dynamic_cast<MemoBound *>(child))
            return l;
    return new MemoBound(memo);
}

} // namespace typinglimit_detail

void limitTyping(QLineEdit *edit, int limit)
{
    namespace d = typinglimit_detail;
    const int bound = limit > 0 ? limit : d::NoLimit;
    if (!edit->inputMask().isEmpty())
        return;
    d::LengthBound *l = d::boundOf(edit);
    l->limit = bound;
    d::setMaximum(edit, std::max(bound, int(edit->text().size())));
    l->textPut();
}

void putWhole(QLineEdit *edit, int limit, const std::function<void()> &put)
{
    limitTyping(edit, 0);
    put();
    limitTyping(edit, limit);
}

void limitTyping(QPlainTextEdit *memo, int limit)
{
    typinglimit_detail::MemoBound *l = typinglimit_detail::boundOf(memo);
    l->limit = limit;
    l->textPut();
}

void putWhole(QPlainTextEdit *memo, int limit, const std::function<void()> &put)
{
    typinglimit_detail::MemoBound *l = typinglimit_detail::boundOf(memo);
    l->putting = true;
    put();
    l->putting = false;
    limitTyping(memo, limit);
}

} // namespace vek::ui
