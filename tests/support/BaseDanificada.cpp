#include "support/BaseDanificada.h"

#include <QFile>
#include <QtTest>
#include <sqlite3.h>

namespace vek::test {

namespace basedanificada_detail {

// SQLite's own verdict, straight from the engine.
bool Danificada(const QString &arquivo)
{
    sqlite3 *db = nullptr;
    bool danificada = true;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            danificada = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") != 0;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return danificada;
}

} // namespace basedanificada_detail

void DanificaPagina(const QString &arquivo)
{
    constexpr qint64 Pagina = 4096;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        QFAIL(qPrintable("não abre " + arquivo));
    const qint64 paginas = f.size() / Pagina;
    for (qint64 p = paginas / 2; p < paginas; ++p) {
        f.seek(p * Pagina);
        const QByteArray antes = f.read(Pagina);
        f.seek(p * Pagina);
        f.write(QByteArray(Pagina, char(0xA5)));
        f.flush();
        if (basedanificada_detail::Danificada(arquivo))
            return;
        f.seek(p * Pagina);
        f.write(antes);
        f.flush();
    }
    QFAIL(qPrintable("nenhuma página danificada em " + arquivo));
}

QByteArray ConteudoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vek::test
