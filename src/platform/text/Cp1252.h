#pragma once

#include <QByteArray>
#include <QString>

namespace vek::text {

// The Western European single-byte code page of the system's text files.
// A character it has no byte for becomes "?".
QByteArray toCp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);

} // namespace vek::text
