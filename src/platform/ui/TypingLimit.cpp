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

// The bound of an edit whose text the program put in wider than the bound:
// the edit's maximum length is that text's, and this refuses what the user
// types past the bound once the text was within it, so that the bound holds
// again without setting the maximum length (which would end the undo
// history: Ctrl+Z must still bring back the text that was shown). It wraps
// the validator the edit had, if any.
class Limite : public QValidator {
public:
    explicit Limite(QLineEdit *edit) : QValidator(edit), edit_(edit)
    {
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString &t) { anterior_ = int(t.size()); });
    }
    int limite = NoLimit;
    QPointer<const QValidator> interno;

    // The edit's text was put in by the program.
    void posto() { anterior_ = int(edit_->text().size()); }

    State validate(QString &input, int &pos) const override
    {
        // Grown past the bound and past what it held, by the user's typing or
        // paste: refused, the edit keeps its text. The program's own text
        // (which starts a new history) and undo or redo (going back to a text
        // the edit held) are never refused.
        const bool digitado = edit_->isUndoAvailable() && !edit_->isRedoAvailable();
        if (edit_->inputMask().isEmpty() && digitado && input.size() > limite && input.size() > anterior_)
            return Invalid;
        return interno ? interno->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (interno)
            interno->fixup(input);
    }

private:
    QLineEdit *edit_;
    int anterior_ = 0; // the length of the text before the change being validated
};

Limite *limiteDe(QLineEdit *edit)
{
    if (auto *l = dynamic_cast<Limite *>(const_cast<QValidator *>(edit->validator())))
        return l;
    auto *l = new Limite(edit);
    l->interno = edit->validator();
    edit->setValidator(l);
    return l;
}

// The state of a memo's bound: the longest the text may be (the bound, or
// the text the program put in while it is wider; it never grows back), and
// the text before the change, to find what the change put in: the document
// tells where a change began, but may count in what it only formatted again.
class LimiteMemo : public QObject {
public:
    explicit LimiteMemo(QPlainTextEdit *memo) : QObject(memo), memo_(memo)
    {
        QObject::connect(memo->document(), &QTextDocument::contentsChange, this,
                         [this](int position, int, int) { posicao_ = position; });
        QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] { mudou(); });
    }
    int limite = 0;
    bool pondo = false; // the program is putting a text in

    void posto()
    {
        antes_ = memo_->toPlainText();
        permitido_ = std::max(limite, int(antes_.size()));
    }

private:
    void mudou()
    {
        const QString novo = memo_->toPlainText();
        const int tamanho = int(novo.size());
        // Undo and redo go back to a text the memo held: never cut.
        if (limite > 0 && !pondo && tamanho > permitido_ && !memo_->document()->isRedoAvailable()) {
            // What went in: between what the text kept before it and after it.
            const int menor = int(std::min(antes_.size(), novo.size()));
            int inicio = 0;
            while (inicio < menor && antes_.at(inicio) == novo.at(inicio))
                ++inicio;
            inicio = std::min(inicio, posicao_);
            int depois = 0;
            while (depois < menor - inicio && antes_.at(antes_.size() - 1 - depois) == novo.at(tamanho - 1 - depois))
                ++depois;
            const int fim = tamanho - depois;
            // Take back the end of what went in, as part of the user's own
            // change: one undo takes both away.
            const int excesso = std::min(tamanho - permitido_, fim - inicio);
            QTextCursor c(memo_->document());
            c.setPosition(fim - excesso);
            c.setPosition(fim, QTextCursor::KeepAnchor);
            const QSignalBlocker bloqueio(memo_);
            c.joinPreviousEditBlock();
            c.removeSelectedText();
            c.endEditBlock();
            QTextCursor cursor = memo_->textCursor();
            cursor.setPosition(fim - excesso);
            memo_->setTextCursor(cursor);
        }
        antes_ = memo_->toPlainText();
        permitido_ = pondo ? std::max(limite, int(antes_.size()))
                           : std::max(limite, std::min(permitido_, int(antes_.size())));
    }

    QPlainTextEdit *memo_;
    QString antes_;
    int permitido_ = 0;
    int posicao_ = 0;
};

LimiteMemo *limiteDe(QPlainTextEdit *memo)
{
    for (QObject *filho : memo->children())
        if (auto *l = dynamic_cast<LimiteMemo *>(filho))
            return l;
    return new LimiteMemo(memo);
}

} // namespace typinglimit_detail

void limitTyping(QLineEdit *edit, int limit)
{
    namespace d = typinglimit_detail;
    const int bound = limit > 0 ? limit : d::NoLimit;
    if (!edit->inputMask().isEmpty())
        return;
    d::Limite *l = d::limiteDe(edit);
    l->limite = bound;
    d::setMaximum(edit, std::max(bound, int(edit->text().size())));
    l->posto();
}

void putWhole(QLineEdit *edit, int limit, const std::function<void()> &put)
{
    limitTyping(edit, 0);
    put();
    limitTyping(edit, limit);
}

void limitTyping(QPlainTextEdit *memo, int limit)
{
    typinglimit_detail::LimiteMemo *l = typinglimit_detail::limiteDe(memo);
    l->limite = limit;
    l->posto();
}

void putWhole(QPlainTextEdit *memo, int limit, const std::function<void()> &put)
{
    typinglimit_detail::LimiteMemo *l = typinglimit_detail::limiteDe(memo);
    l->pondo = true;
    put();
    l->pondo = false;
    limitTyping(memo, limit);
}

} // namespace vek::ui
