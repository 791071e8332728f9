/*
 * Walks UTF-16 text in steps of one character, two units for a surrogate pair and one for anything
 * else. pairAt decides each step, so counting, cutting and repairing agree on where characters
 * begin.
 */
#include "platform/text/Characters.h"

#include <algorithm>

namespace vek::text {

namespace {

bool pairAt(QStringView text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

} // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); i += pairAt(text, i) ? 2 : 1)
        ++n;
    return n;
}

qsizetype unitsOfCharacters(QStringView text, qsizetype n)
{
    qsizetype i = 0;
    for (; n > 0 && i < text.size(); --n)
        i += pairAt(text, i) ? 2 : 1;
    return i;
}

QString leftCharacters(const QString &text, qsizetype n)
{
    return text.left(unitsOfCharacters(text, n));
}

QString rightCharacters(const QString &text, qsizetype n)
{
    // When n exceeds the count, the difference is negative, unitsOfCharacters gives 0 and the
    // whole text is returned.
    return text.mid(unitsOfCharacters(text, characterCount(text) - std::max<qsizetype>(0, n)));
}

QString wholeCharacters(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); i += pairAt(text, i) ? 2 : 1) {
        if (text.at(i).isSurrogate() && !pairAt(text, i)) {
            // The copy is made at the first lone half; one unit replaces one unit, so positions in
            // both texts stay equal.
            if (out.isNull())
                out = text;
            out[i] = QChar::ReplacementCharacter;
        }
    }
    return out.isNull() ? text : out;
}

} // namespace vek::text
