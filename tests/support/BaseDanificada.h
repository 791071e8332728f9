#pragma once

#include <QByteArray>
#include <QString>

namespace vek::test {

// Overwrites one 4 KB page in the middle of a database file, as a failing
// disk would, choosing the first page from the middle on whose loss SQLite's
// own PRAGMA quick_check reports. Connections on the file must be idle.
void DanificaPagina(const QString &arquivo);

// The whole content of a file, to show that nothing was written into it.
QByteArray ConteudoArquivo(const QString &arquivo);

} // namespace vek::test
