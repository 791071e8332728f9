#include "platform/sql/TableCopy.h"

#include "platform/sql/EngineHandle.h"
#include "platform/sql/Functions.h"
#include "platform/sql/Values.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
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

QString listaColunas(const QStringList &colunas)
{
    QStringList r;
    for (const QString &c : colunas)
        r << identifierLiteral(c);
    return r.join(QStringLiteral(", "));
}

// What the choices make of the rows: the rows left out, the keys put back,
// and the rows whose key was chosen.
struct Escolhas {
    QHash<QString, QList<qint64>> deixadas;
    QList<QPair<RowConflict, RowVersion>> chaves;
    QHash<QString, QSet<qint64>> escolhidas;
};

Escolhas aplica(const QList<ConflictChoice> &choices)
{
    Escolhas r;
    for (const ConflictChoice &e : choices) {
        const RowVersion &v = e.conflict.versions.at(e.kept);
        if (e.conflict.kind == RowConflict::Kind::SameKey) {
            for (const RowVersion &outra : e.conflict.versions)
                if (outra.rowid != v.rowid)
                    r.deixadas[e.conflict.table] << outra.rowid;
        } else if (e.conflict.kind == RowConflict::Kind::KeyDiffers) {
            r.escolhidas[e.conflict.table].insert(v.rowid);
            if (!v.index.isEmpty())
                r.chaves << qMakePair(e.conflict, v);
        }
    }
    return r;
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

// The rows of a table, read without its indexes, rowids kept, but those left out.
int copiaLinhas(sqlite3 *db, const QString &tabela, const QList<qint64> &fora, QString &erro)
{
    const QStringList colunas =
        engine::texts(db, QStringLiteral("SELECT name FROM pragma_table_info(%1, 'orig') ORDER BY cid").arg(textLiteral(tabela)));
    const bool semRowid = engine::integer(db, QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'orig' AND "
                                                             "name = %1")
                                                  .arg(textLiteral(tabela)))
                          != 0;
    const QString lista = listaColunas(colunas);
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

// A key an index held, put back in its row.
int repoeChave(sqlite3 *db, const RowConflict &conflito, const RowVersion &versao, QString &erro)
{
    QStringList termos;
    for (qsizetype k = 0; k < conflito.keyColumns.size(); ++k)
        termos << identifierLiteral(conflito.keyColumns.at(k)) + QStringLiteral(" = ?%1").arg(k + 1);
    engine::Stmt st(db, QStringLiteral("UPDATE main.%1 SET %2 WHERE rowid = ?%3")
                            .arg(identifierLiteral(conflito.table), termos.join(QStringLiteral(", ")))
                            .arg(conflito.keyColumns.size() + 1));
    if (!st)
        return falha(db, erro);
    for (qsizetype k = 0; k < conflito.keyColumns.size(); ++k)
        engine::bind(st.get(), int(k + 1), versao.values.at(conflito.columns.indexOf(conflito.keyColumns.at(k))));
    sqlite3_bind_int64(st.get(), int(conflito.keyColumns.size() + 1), versao.rowid);
    return sqlite3_step(st.get()) == SQLITE_DONE ? SQLITE_OK : falha(db, erro);
}

// The tables first, then their rows and the keys put back, then the
// counters, the indexes, views and triggers: one transaction.
int escreve(sqlite3 *db, const QList<Objeto> &objetos, const Escolhas &escolhas, QString &erro)
{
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
            rc = copiaLinhas(db, t, escolhas.deixadas.value(t), erro);
    // The counters of the tables that count their keys, as the file has them.
    if (rc == SQLITE_OK && tabelas.contains(QStringLiteral("sqlite_sequence"), Qt::CaseInsensitive))
        rc = engine::execute(db, QStringLiteral("DELETE FROM main.sqlite_sequence; INSERT INTO main.sqlite_sequence "
                                                "SELECT * FROM orig.sqlite_sequence NOT INDEXED"),
                             erro);
    for (const auto &[conflito, versao] : escolhas.chaves)
        if (rc == SQLITE_OK)
            rc = repoeChave(db, conflito, versao, erro);
    for (const Objeto &o : objetos)
        if (rc == SQLITE_OK && o.tipo != QLatin1String("table") && !interna(o.nome))
            rc = engine::execute(db, o.sql, erro);
    return rc == SQLITE_OK ? engine::execute(db, QStringLiteral("COMMIT"), erro) : rc;
}

// A key chosen refers to what the file has under it.
int confereReferencias(sqlite3 *db, const QHash<QString, QSet<qint64>> &escolhidas, QString &erro)
{
    for (auto it = escolhidas.cbegin(); it != escolhidas.cend(); ++it) {
        engine::Stmt st(db, QStringLiteral("PRAGMA main.foreign_key_check(%1)").arg(identifierLiteral(it.key())));
        int passo = st ? SQLITE_OK : sqlite3_extended_errcode(db);
        while (st && (passo = sqlite3_step(st.get())) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st.get(), 1);
            if (!it.value().contains(rowid))
                continue;
            erro = QStringLiteral("FOREIGN KEY constraint failed: %1 rowid %2 -> %3")
                       .arg(it.key())
                       .arg(rowid)
                       .arg(engine::text(st.get(), 2));
            return SQLITE_CONSTRAINT_FOREIGNKEY;
        }
        if (passo != SQLITE_DONE)
            return falha(db, erro);
    }
    return SQLITE_OK;
}

} // namespace tablecopy_detail

int copyFromTables(const QString &source, const QString &copy, const QList<ConflictChoice> &choices, QString &error)
{
    using namespace tablecopy_detail;
    engine::Handle copia;
    int rc = abre(copia, source, copy, error);
    if (rc != SQLITE_OK)
        return rc;
    const Escolhas escolhas = aplica(choices);
    if ((rc = escreve(copia.get(), objetos(copia.get()), escolhas, error)) != SQLITE_OK)
        return rc;
    if ((rc = confereReferencias(copia.get(), escolhas.escolhidas, error)) != SQLITE_OK)
        return rc;
    return engine::execute(copia.get(), QStringLiteral("DETACH DATABASE orig"), error);
}

} // namespace vek::sql
