#pragma once

#include <QString>
#include <QStringView>

// Texts counted and cut by characters as the database counts them: a
// character beyond U+FFFF, which a QString holds as two UTF-16 units (a
// surrogate pair), is one, and a text is cut only between characters (half
// a pair stored would be bytes that are no text).
namespace vek::text {

// The text's characters, as SQLite's length() counts the stored text.
qsizetype characterCount(QStringView text);
// The UTF-16 units of the text's first n characters (all of it when it has
// fewer, none for n <= 0).
qsizetype unitsOfCharacters(QStringView text, qsizetype n);
// The text's first n characters.
QString leftCharacters(const QString &text, qsizetype n);
// The text's last n characters.
QString rightCharacters(const QString &text, qsizetype n);
// The text with each half of a surrogate pair that stands alone (no
// character, and no UTF-8) put as U+FFFD, as a UTF-8 decoder reads bytes
// that are no text; the text itself when it has none.
QString wholeCharacters(const QString &text);

} // namespace vek::text
