#include "support/BaseDanificada.h"

#include <QFile>
#include <QtTest>
#include <sqlite3.h>

namespace vek::test {

namespace basedanificada_detail {

// SQLite's own verdict, straight from the engine (PRAGMA quick_check or integrity_check).
bool Danificada(const QString &arquivo, const char *verificacao = "quick_check")
{
    sqlite3 *db = nullptr;
    bool danificada = true;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray pragma = QByteArray("PRAGMA ") + verificacao;
        if (sqlite3_prepare_v2(db, pragma.constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            danificada = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") != 0;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return danificada;
}

// The first integer column of each row of a query, straight from the engine.
QList<qint64> Numeros(const QString &arquivo, const QByteArray &sql, const QByteArray &nome = {})
{
    QList<qint64> r;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            if (!nome.isEmpty())
                sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW)
                r << sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}

// The leaf pages of one table or index (dbstat: the engine's own map of the file).
QList<qint64> Folhas(const QString &arquivo, const QString &nome)
{
    return Numeros(arquivo,
                   "SELECT pageno FROM dbstat WHERE name = ?1 COLLATE NOCASE AND pagetype = 'leaf' ORDER BY pageno",
                   nome.toUtf8());
}

qint64 TamanhoPagina(const QString &arquivo)
{
    const QList<qint64> t = Numeros(arquivo, "PRAGMA page_size");
    return t.isEmpty() ? 4096 : t.first();
}

QByteArray LePagina(QFile &f, qint64 tamanho, qint64 pagina)
{
    f.seek((pagina - 1) * tamanho);
    return f.read(tamanho);
}

void GravaPagina(QFile &f, qint64 tamanho, qint64 pagina, const QByteArray &conteudo)
{
    f.seek((pagina - 1) * tamanho);
    f.write(conteudo);
    f.flush();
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

void DanificaPaginaDe(const QString &arquivo, const QString &tabela, const QString &condicao)
{
    using namespace basedanificada_detail;
    QList<qint64> folhas = Folhas(arquivo, tabela);
    if (folhas.isEmpty())
        QFAIL(qPrintable("nenhuma página de " + tabela + " em " + arquivo));
    if (condicao.isEmpty())
        folhas = {folhas.at(folhas.size() / 2)};
    const qint64 tamanho = TamanhoPagina(arquivo);
    const QByteArray leitura =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM %1 NOT INDEXED WHERE %2)").arg(tabela, condicao).toUtf8();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        QFAIL(qPrintable("não abre " + arquivo));
    for (const qint64 pagina : folhas) {
        const QByteArray antes = LePagina(f, tamanho, pagina);
        GravaPagina(f, tamanho, pagina, QByteArray(tamanho, char(0xA5)));
        // A row that meets the condition can no longer be read.
        if (condicao.isEmpty() || Numeros(arquivo, leitura).isEmpty()) {
            QVERIFY2(Danificada(arquivo), qPrintable(arquivo));
            return;
        }
        GravaPagina(f, tamanho, pagina, antes);
    }
    QFAIL(qPrintable("nenhuma página de " + tabela + " com " + condicao + " em " + arquivo));
}

void DanificaIndice(const QString &arquivo, const QString &indice)
{
    using namespace basedanificada_detail;
    QString nome = indice;
    if (nome.isEmpty()) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT d.name FROM dbstat d JOIN sqlite_schema s ON s.name = d.name "
                               "WHERE s.type = 'index' AND d.pagetype = 'leaf' GROUP BY d.name ORDER BY COUNT(*) DESC",
                               -1, &st, nullptr)
                == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            nome = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    const QList<qint64> folhas = Folhas(arquivo, nome);
    if (folhas.size() < 2)
        QFAIL(qPrintable("o índice " + nome + " não tem duas folhas em " + arquivo));
    const qint64 tamanho = TamanhoPagina(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        QFAIL(qPrintable("não abre " + arquivo));
    // Neighbours first: a copy of the leaf next to it is the likeliest to look in place.
    for (qint64 i = 1; i < folhas.size(); ++i) {
        const QByteArray antes = LePagina(f, tamanho, folhas[i]);
        GravaPagina(f, tamanho, folhas[i], LePagina(f, tamanho, folhas[i - 1]));
        if (!Danificada(arquivo) && Danificada(arquivo, "integrity_check"))
            return;
        GravaPagina(f, tamanho, folhas[i], antes);
    }
    QFAIL(qPrintable("nenhuma cópia de folha do índice " + nome + " passa despercebida em " + arquivo));
}

QByteArray ConteudoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vek::test
