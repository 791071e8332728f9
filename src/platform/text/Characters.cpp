#include "platform/text/Characters.h"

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

} // namespace vek::text
