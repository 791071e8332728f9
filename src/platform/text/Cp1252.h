#pragma once

#include <QByteArray>
#include <QString>

namespace vek::text {

// The Western European single-byte code page of the system's text files.
// A character it has no byte for becomes "?".
QByteArray toCp1252(const QString &text);
// Whether the code page has a byte for the character.
bool inCp1252(char32_t code);
QString fromCp1252(const QByteArray &bytes);

} // namespace vek::text
