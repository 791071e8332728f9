#include "platform/ui/TypingLimit.h"

#include "platform/text/Characters.h"

#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <limits>

namespace vek::ui {

namespace typinglimit_detail {

using vek::text::characterCount;

// No bound: QLineEdit's own maximum length. A bound is never the edit's
// maximum length, which counts UTF-16 units and cuts a paste there, inside
// a character beyond U+FFFF too (and setting it again ends the undo history).
constexpr int NoLimit = 32767;

// Where two texts differ: the UTF-16 units they share at the start (at most
// startAtMost) and then at the end, each a run of whole characters (a
// surrogate pair that differs in one half is not shared). What a change kept
// of the text before it is what surrounds what it replaced (the selection
// typed or pasted over, the key's place).
struct Difference {
    int start = 0;
    int kept = 0;
};

Difference differenceOf(const QString &before, const QString &after,
                        int startAtMost = std::numeric_limits<int>::max())
{
    const int common = int(std::min(before.size(), after.size()));
    Difference d;
    while (d.start < common && d.start < startAtMost && before.at(d.start) == after.at(d.start))
        ++d.start;
    while (d.kept < common - d.start && before.at(before.size() - 1 - d.kept) == after.at(after.size() - 1 - d.kept))
        ++d.kept;
    if (d.start > 0 && after.at(d.start - 1).isHighSurrogate())
        --d.start;
    if (d.kept > 0 && after.at(after.size() - d.kept).isLowSurrogate())
        --d.kept;
    return d;
}

// The characters a change kept of the text before it.
int keptByChange(const QString &before, const QString &after)
{
    const Difference d = differenceOf(before, after);
    return int(characterCount(QStringView(before).first(d.start)) + characterCount(QStringView(before).last(d.kept)));
}

// A text dragged from elsewhere that the bound cannot take whole is refused
// before it is dropped: moved out of another control, it would leave its
// place and be refused here, lost. (Within the control a move changes no
// length.) True when the drag or drop event (isDrop) was refused so.
bool isDrop(const QEvent *e)
{
    return e->type() == QEvent::DragMove || e->type() == QEvent::Drop;
}

bool refuseDrop(QEvent *e, const QWidget *control, const QString &text, int room)
{
    auto *d = static_cast<QDropEvent *>(e);
    const QObject *source = d->source();
    if (source && (source == control || control->isAncestorOf(qobject_cast<const QWidget *>(source))))
        return false;
    if (!d->mimeData()->hasText() || characterCount(text) + characterCount(d->mimeData()->text()) <= room)
        return false;
    d->ignore();
    return true;
}

// The bound of what is typed into an edit, in characters: this refuses,
// whole, a change of the user's that puts in more than the bound leaves room
// for beside what the change kept of the text (a wider text the user edits
// may lose characters, not take any past the bound: a paste over all of it
// is bounded as typing over it is). Refused, the change leaves the text and
// the undo history as they were (Ctrl+Z still brings back the text that was
// shown). It wraps the validator the edit had, if any.
class LengthBound : public QValidator {
public:
    explicit LengthBound(QLineEdit *edit) : QValidator(edit), edit_(edit)
    {
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString &t) { previous_ = t; });
        edit->installEventFilter(this);
    }
    int limit = NoLimit;
    QPointer<const QValidator> inner;

    // The edit's text was put in by the program.
    void textPut() { previous_ = edit_->text(); }

    State validate(QString &input, int &pos) const override
    {
        // Grown past the bound, by the user's typing or paste, the first
        // change of a text shown too: refused, the edit keeps its text. The
        // program's own text (which starts a new history: no undo yet while
        // it is checked) and undo or redo (going back to a text the edit
        // held) are never refused.
        const bool typed = edit_->isUndoAvailable() && !edit_->isRedoAvailable();
        if (edit_->inputMask().isEmpty() && typed) {
            const qsizetype size = characterCount(input);
            if (size > limit && size > std::max(limit, keptByChange(previous_, input)))
                return Invalid;
        }
        return inner ? inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (inner)
            inner->fixup(input);
    }

protected:
    // A drop puts its text in at the place it is dropped, over no selection.
    // (Only a drop is looked at: the edit also sends events as it goes.)
    bool eventFilter(QObject *, QEvent *e) override
    {
        return isDrop(e) && edit_->inputMask().isEmpty() && refuseDrop(e, edit_, edit_->text(), limit);
    }

private:
    QLineEdit *edit_;
    QString previous_; // the text before the change being validated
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

// The state of a memo's bound: the most characters the text may have (the
// bound, or the text the program put in while it is wider; it never grows
// back), and the text before the change, to find what the change put in: the
// document tells where a change began, but may count in what it only
// formatted again.
// What the bound refuses never enters the memo's history: the user's change
// is taken back whole (by the document's own undo, so that nothing of it is
// left to redo) and what of it fits goes in again as a change of its own.
// An undo or a redo then only goes back to texts the memo held.
class MemoBound : public QObject {
public:
    explicit MemoBound(QPlainTextEdit *memo) : QObject(memo), memo_(memo)
    {
        QObject::connect(memo->document(), &QTextDocument::contentsChange, this,
                         [this](int position, int, int) { changeStart_ = position; });
        QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] { changed(); });
        memo->viewport()->installEventFilter(this);
    }
    int limit = 0;
    bool putting = false; // the program is putting a text in

    void textPut()
    {
        before_ = memo_->toPlainText();
        allowed_ = std::max(limit, int(characterCount(before_)));
    }

protected:
    // (Only a drop is looked at: the viewport also sends events as the memo goes.)
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (!isDrop(e) || limit <= 0)
            return false;
        const QString text = memo_->toPlainText();
        return refuseDrop(e, memo_, text, std::max(limit, std::min(allowed_, int(characterCount(text)))));
    }

private:
    void changed()
    {
        if (retaking_)
            return;
        const QString now = memo_->toPlainText();
        const int size = int(characterCount(now));
        // Undo and redo go back to a text the memo held: never cut.
        if (limit > 0 && !putting && size > limit && !memo_->document()->isRedoAvailable()) {
            // What went in has room beside what the change kept (typed or
            // pasted over a selection, it replaced it).
            const int room = std::max(limit, std::min(allowed_, keptByChange(before_, now)));
            if (size > room) {
                // What went in: between what the text kept before it and
                // after it. Its end is refused, whole characters.
                const Difference d = differenceOf(before_, now, changeStart_);
                const int end = int(now.size()) - d.kept;
                const QStringView in = QStringView(now).sliced(d.start, end - d.start);
                const int taken = d.start + int(vek::text::unitsOfCharacters(in, characterCount(in) - (size - room)));
                retake(QString(now).remove(taken, end - taken), taken);
            }
        }
        before_ = memo_->toPlainText();
        const int held = int(characterCount(before_));
        allowed_ = putting ? std::max(limit, held) : std::max(limit, std::min(allowed_, held));
    }

    // Takes the user's last change back from the document and its history,
    // then makes the text `fit` by one change (what of it the bound took).
    void retake(const QString &fit, int cursorAt)
    {
        QTextDocument *doc = memo_->document();
        const QSignalBlocker blocker(memo_);
        retaking_ = true;
        const auto done = qScopeGuard([this] { retaking_ = false; });
        if (doc->isUndoAvailable())
            doc->undo();
        // The undo may have taken more with it (keys typed before merge
        // into one step): they go in again with what fits.
        const QString undone = memo_->toPlainText();
        const Difference d = differenceOf(undone, fit);
        const int upTo = int(fit.size()) - d.kept;
        QTextCursor c(doc);
        c.setPosition(d.start);
        c.setPosition(int(undone.size()) - d.kept, QTextCursor::KeepAnchor);
        if (c.hasSelection() || d.start < upTo)
            c.insertText(fit.mid(d.start, upTo - d.start));
        doc->clearUndoRedoStacks(QTextDocument::RedoStack);
        QTextCursor cursor = memo_->textCursor();
        cursor.setPosition(cursorAt);
        memo_->setTextCursor(cursor);
    }

    QPlainTextEdit *memo_;
    QString before_;
    int allowed_ = 0;
    int changeStart_ = 0;
    bool retaking_ = false;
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
    l->textPut();
}

void putWhole(QLineEdit *edit, int limit, const std::function<void()> &put)
{
    put();
    limitTyping(edit, limit);
}

int typingLimit(const QLineEdit *edit)
{
    const auto *l = dynamic_cast<const typinglimit_detail::LengthBound *>(edit->validator());
    return l && edit->inputMask().isEmpty() ? l->limit : edit->maxLength();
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
