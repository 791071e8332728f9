#pragma once

#include <QByteArray>
#include <QString>

namespace vek::test {

// Overwrites one 4 KB page in the middle of a database file, as a failing
// disk would, choosing the first page from the middle on whose loss SQLite's
// own PRAGMA quick_check reports. Connections on the file must be idle.
void DanificaPagina(const QString &arquivo);

// Overwrites a leaf page of one table (or index): with a condition, one that
// holds rows of the table that meet it, so that a statement reading them
// meets the damage; without, one from the middle of its pages. Connections
// on the file must be idle.
void DanificaPaginaDe(const QString &arquivo, const QString &tabela, const QString &condicao = {});

// Puts in place of one leaf page of an index a copy of another leaf page of
// the same index, as a disk that wrote a page to the wrong place would:
// every page is still well formed, so PRAGMA quick_check finds the file
// sound, while PRAGMA integrity_check finds rows missing from the index.
// indice: empty for the index with the most leaf pages.
void DanificaIndice(const QString &arquivo, const QString &indice = {});

// The whole content of a file, to show that nothing was written into it.
QByteArray ConteudoArquivo(const QString &arquivo);

} // namespace vek::test
