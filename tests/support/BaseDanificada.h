#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cerrno>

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

// Drops from an index the entries of the rows of its table that meet the
// condition, as a disk that wrote back an index page from before those rows
// came would leave it: every page is well formed, so PRAGMA quick_check finds
// the file sound, while PRAGMA integrity_check finds the rows missing from the
// index, and a statement that reads through the index does not see them.
// Connections on the file must be idle.
void TiraDoIndice(const QString &arquivo, const QString &indice, const QString &tabela, const QString &condicao);

// Puts in place of one leaf page of an index a copy of a leaf page of its
// table: a well-formed page of another kind, so that PRAGMA quick_check
// finds the file sound, while PRAGMA integrity_check, and any statement that
// reads through the index, find it damaged. Connections on the file must be
// idle.
void DanificaTipoPaginaIndice(const QString &arquivo, const QString &indice, const QString &tabela);

// Puts para in place of the bytes de (of the same length) in the pages of one
// table or index (its whole tree), where they occur exactly once, as a disk
// that wrote a wrong byte would: a key changed in a row of the table, or in
// an entry of the index, the other side keeping it as it was. Connections on
// the file must be idle.
void TrocaBytes(const QString &arquivo, const QString &nome, const QByteArray &de, const QByteArray &para);

// Damages the head of one leaf page of an index, so that the engine's full
// check says so in one of its wordings, while every table still reads whole:
// "celula" (a cell's offset out of the page: "On tree page N cell K: ..."),
// "tipo" (a kind of page that does not exist: "Page N: btreeInitPage()
// returns error code 11"), "fragmentos" (the free bytes miscounted:
// "Fragmentation of 0 bytes reported as 20 on page N"). Connections on the
// file must be idle.
void DanificaCabecalhoIndice(const QString &arquivo, const QString &indice, const QString &como);

// While it lives, the disk refuses to read one file (EIO), as a failing
// device would: every read of it, or only those of one page (its number,
// from 1; or of paginas pages from it), and only the next vezes ones (-1:
// all). It hooks the system calls of the engine's own file layer, so that
// the engine's handling of the error is the real one: it calls EIO damage
// (SQLITE_CORRUPT), and another error number (erro: ETIMEDOUT, a network
// share that does not answer) a read error (SQLITE_IOERR_READ). One at a time.
class LeituraRecusada {
public:
    explicit LeituraRecusada(const QString &arquivo, qint64 pagina = 0, int vezes = -1, qint64 paginas = 1,
                             int erro = EIO);
    ~LeituraRecusada();
    LeituraRecusada(const LeituraRecusada &) = delete;
    LeituraRecusada &operator=(const LeituraRecusada &) = delete;
    // How many reads were refused so far.
    int recusadas() const;
};

// The whole content of a file, to show that nothing was written into it.
QByteArray ConteudoArquivo(const QString &arquivo);

// Every row of every table of a file ("table: v1|v2|..."), each table read
// from its own tree, never through an index, straight from the engine: a row
// an index lost is there. A table that could not be read whole ends with
// "table: falhou".
QStringList LinhasSemIndices(const QString &arquivo);

// PRAGMA integrity_check, straight from the engine: "ok" for a sound file.
QString Integridade(const QString &arquivo);
// PRAGMA foreign_key_check, straight from the engine: the tables of the rows
// without what they refer to, one a line; empty when there are none.
QString Referencias(const QString &arquivo);

} // namespace vek::test
