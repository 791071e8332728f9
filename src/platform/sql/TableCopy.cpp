#include "platform/sql/TableCopy.h"

#include "platform/sql/EngineHandle.h"
#include "platform/sql/FileSchema.h"
#include "platform/sql/Functions.h"
#include "platform/sql/Values.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <sqlite3.h>

namespace vek::sql {

namespace tablecopy_detail {

// An object of the file's schema, as it was created.
struct Objeto {
    QString tipo, nome, sql;
};

bool interna(const QString &nome)
{
    return nome.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool sequencia(const QString &nome)
{
    return nome.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0;
}

// The engine's words and extended code of the copy's last failure.
int falha(sqlite3 *db, QString &erro)
{
    erro = QString::fromUtf8(sqlite3_errmsg(db));
    return sqlite3_extended_errcode(db);
}

// The copy open, the file's page size, vacuum mode and marks set in it, the
// file attached as "orig".
int abre(engine::Handle &copia, const QString &source, const QString &copy, QString &erro)
{
    engine::Handle origem;
    if (!origem.open(source, SQLITE_OPEN_READONLY)) {
        erro = origem.error();
        return origem.code();
    }
    if (!copia.open(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        erro = copia.error();
        return copia.code();
    }
    // An index may use the program's functions.
    registerJetFunctions(copia.get());
    QStringList pragmas;
    for (const char *p : {"page_size", "auto_vacuum", "user_version", "application_id"})
        pragmas << QStringLiteral("PRAGMA %1 = %2")
                       .arg(QLatin1String(p))
                       .arg(engine::integer(origem.get(), QStringLiteral("PRAGMA %1").arg(QLatin1String(p))));
    if (const int rc = engine::execute(copia.get(), pragmas.join(QStringLiteral("; ")), erro); rc != SQLITE_OK)
        return rc;
    const QByteArray nome = QFile::encodeName(source);
    engine::Stmt anexa(copia.get(), QStringLiteral("ATTACH DATABASE ?1 AS orig"));
    if (!anexa)
        return falha(copia.get(), erro);
    sqlite3_bind_text(anexa.get(), 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
    return sqlite3_step(anexa.get()) == SQLITE_DONE ? SQLITE_OK : falha(copia.get(), erro);
}

QList<Objeto> objetos(sqlite3 *db)
{
    QList<Objeto> r;
    engine::Stmt st(db, QStringLiteral("SELECT type, name, sql FROM orig.sqlite_schema WHERE sql IS NOT NULL ORDER BY "
                                       "rowid"));
    while (st && sqlite3_step(st.get()) == SQLITE_ROW)
        r << Objeto{engine::text(st.get(), 0), engine::text(st.get(), 1), engine::text(st.get(), 2)};
    return r;
}

// The rows of a table, read without its indexes, rowids kept, but those
// left out and those kept as an index holds them.
int copiaLinhas(sqlite3 *db, const QString &tabela, const QList<qint64> &fora, QString &erro)
{
    const QStringList colunas = engine::texts(
        db, QStringLiteral("SELECT name FROM pragma_table_info(%1, 'orig') ORDER BY cid").arg(textLiteral(tabela)));
    const bool semRowid = engine::integer(db, QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'orig' AND "
                                                             "name = %1")
                                                  .arg(textLiteral(tabela)))
                          != 0;
    const QString lista = columnList(colunas);
    QStringList deixadas;
    for (const qint64 r : fora)
        deixadas << QString::number(r);
    return engine::execute(
        db,
        QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM orig.%1 NOT INDEXED%3")
            .arg(identifierLiteral(tabela), semRowid ? lista : QStringLiteral("rowid, ") + lista,
                 deixadas.isEmpty() ? QString()
                                    : QStringLiteral(" WHERE rowid NOT IN (%1)").arg(deixadas.join(QLatin1Char(',')))),
        erro);
}

// A row kept as an index holds it: the file's row, with the columns that
// version changes as it has them.
int poeVersao(sqlite3 *db, const ReplacedKey &versao, QString &erro)
{
    const RowRef &linha = versao.row;
    QStringList valores;
    int parametro = 0;
    for (const QString &c : linha.columns)
        valores << (versao.columns.contains(c) ? QStringLiteral("?%1").arg(++parametro) : identifierLiteral(c));
    engine::Stmt st(db, QStringLiteral("INSERT INTO main.%1 (rowid, %2) SELECT rowid, %3 FROM orig.%1 NOT INDEXED WHERE "
                                       "rowid = ?%4")
                            .arg(identifierLiteral(linha.table), columnList(linha.columns),
                                 valores.join(QStringLiteral(", ")))
                            .arg(parametro + 1));
    if (!st)
        return falha(db, erro);
    parametro = 0;
    for (qsizetype k = 0; k < linha.columns.size(); ++k)
        if (versao.columns.contains(linha.columns.at(k)))
            engine::bind(st.get(), ++parametro, linha.values.at(k));
    sqlite3_bind_int64(st.get(), parametro + 1, linha.rowid);
    return sqlite3_step(st.get()) == SQLITE_DONE ? SQLITE_OK : falha(db, erro);
}

// The tables first, then their rows and the versions kept, then the
// counters, the indexes, views and triggers: one transaction.
int escreve(sqlite3 *db, const QList<Objeto> &objetos, const ChoicePlan &plano, QString &erro)
{
    QHash<QString, QList<qint64>> fora;
    for (const LeftOutRow &l : plano.leftOut)
        fora[l.row.table.toLower()] << l.row.rowid;
    for (const ReplacedKey &r : plano.replaced)
        fora[r.row.table.toLower()] << r.row.rowid;
    int rc = engine::execute(db, QStringLiteral("BEGIN"), erro);
    QStringList tabelas;
    for (const Objeto &o : objetos) {
        if (rc != SQLITE_OK)
            return rc;
        if (o.tipo != QLatin1String("table") || o.sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            continue;
        tabelas << o.nome;
        // sqlite_sequence is made by the engine with the first table that counts.
        if (!sequencia(o.nome))
            rc = engine::execute(db, o.sql, erro);
    }
    for (const QString &t : std::as_const(tabelas))
        if (rc == SQLITE_OK && !sequencia(t))
            rc = copiaLinhas(db, t, fora.value(t.toLower()), erro);
    for (const ReplacedKey &r : plano.replaced)
        if (rc == SQLITE_OK)
            rc = poeVersao(db, r, erro);
    // The counters of the tables that count their keys, as the file has them.
    if (rc == SQLITE_OK && tabelas.contains(QStringLiteral("sqlite_sequence"), Qt::CaseInsensitive))
        rc = engine::execute(db, QStringLiteral("DELETE FROM main.sqlite_sequence; INSERT INTO main.sqlite_sequence "
                                                "SELECT * FROM orig.sqlite_sequence NOT INDEXED"),
                             erro);
    for (const Objeto &o : objetos)
        if (rc == SQLITE_OK && o.tipo != QLatin1String("table") && !interna(o.nome))
            rc = engine::execute(db, o.sql, erro);
    return rc == SQLITE_OK ? engine::execute(db, QStringLiteral("COMMIT"), erro) : rc;
}

} // namespace tablecopy_detail

int copyFromTables(const QString &source, const QString &copy, const ChoicePlan &plan, QString &error)
{
    using namespace tablecopy_detail;
    engine::Handle copia;
    int rc = abre(copia, source, copy, error);
    if (rc == SQLITE_OK)
        rc = escreve(copia.get(), objetos(copia.get()), plan, error);
    return rc == SQLITE_OK ? engine::execute(copia.get(), QStringLiteral("DETACH DATABASE orig"), error) : rc;
}

} // namespace vek::sql
