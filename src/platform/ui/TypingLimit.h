#pragma once

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace vek::ui {

// The one bound of what the user types into an edit or a memo: what goes in
// past the bound (typed, pasted or dropped) is refused where it went in, and
// nothing the program put in is ever cut after the fact. A bound counts
// characters as the database does (vek::text::characterCount: a character
// beyond U+FFFF is one) and never takes half of one.

// Bounds what is typed into an edit to `limit` characters (0: no bound)
// without cutting the text the program put in, as QLineEdit::setMaxLength
// would: a stored value wider than the bound shows whole, and while the user
// edits it the text may be as long as it was, never longer; once it is
// within the bound the bound holds again. A change that goes past the bound
// is refused whole. Undo and redo keep their history throughout: Ctrl+Z
// brings back the text the program put in. Call it after the program sets
// the text (and after any validator of the edit is set, which it keeps). An
// edit with an input mask is bounded by its mask and is left alone.
void limitTyping(QLineEdit *edit, int limit);

// Lets `put` set the edit's text whole, whatever bound it had, then bounds
// what is typed to `limit` (limitTyping).
void putWhole(QLineEdit *edit, int limit, const std::function<void()> &put);

// The most characters typing may put in the edit: its bound (32767 when
// limitTyping gave it none), or the maximum length of an edit it left alone.
int typingLimit(const QLineEdit *edit);

// The same for a memo, whose text the program sets before the call: what is
// typed, pasted or dropped past the bound is refused where it went in (the
// memo takes what fits of it, whole characters; a stored text wider than the
// bound keeps every character, its end too); once the text is within the
// bound the bound holds again. What was refused
// never enters the memo's undo history: an undo or a redo goes back only to
// texts the memo held, never brings back what the bound refused, and is
// never cut.
void limitTyping(QPlainTextEdit *memo, int limit);

// Lets `put` set the memo's text whole (a memo that shows one text after
// another), then bounds what is typed to `limit`.
void putWhole(QPlainTextEdit *memo, int limit, const std::function<void()> &put);

} // namespace vek::ui
