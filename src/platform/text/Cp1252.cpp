#include "platform/text/Cp1252.h"

namespace vek::text {

namespace {

// Bytes 0x80 to 0x9F; 0 where the code page leaves the byte unassigned.
constexpr char16_t Faixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in 0x80..0x9F or above 0xFF; 0 when there is none.
char byteAbove7F(char32_t u)
{
    for (int i = 0; i < 32; ++i)
        if (Faixa80[i] && Faixa80[i] == u)
            return char(0x80 + i);
    return 0;
}

} // namespace

bool inCp1252(char32_t code)
{
    return code < 0x80 || (code >= 0xA0 && code <= 0xFF) || byteAbove7F(code) != 0;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        const char b = byteAbove7F(u);
        out.append(b ? b : '?');
    }
    return out;
}

QString fromCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            out.append(Faixa80[b - 0x80] ? QChar(Faixa80[b - 0x80]) : QChar(0xFFFD));
        else
            out.append(QChar(b));
    }
    return out;
}

} // namespace vek::text
