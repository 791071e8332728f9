/*
 * Finds the rows that share, refer to or are referred to by the keys of rows in conflict. The
 * constructor maps the file's tables and the rowids in conflict; le then collects the foreign and
 * unique keys concerned, turns the versions that may be kept into requested keys, and reads each
 * requested table once, matching its rows against them. The order matters: pede works from the
 * keys already in the result, and leTabela from the requests pede leaves in pedidos_. Table names
 * are lowercased as map keys, since the engine compares them without case.
 */
#include "platform/sql/RelatedRows.h"

#include "platform/sql/EngineHandle.h"
#include "platform/sql/Examination.h"
#include "platform/sql/FileSchema.h"
#include "platform/sql/IndexKey.h"
#include "platform/sql/Values.h"

#include <QMap>
#include <QSet>
#include <optional>
#include <sqlite3.h>

namespace vek::sql {

namespace relatedrows_detail {

// How many rows under one key are named, beyond those counted.
constexpr int Nomeadas = 5;

// The keys asked for of some columns of a table.
struct Pedido {
    // colunas and colacoes run in parallel, one collation per column. chaves holds keys as
    // indexKey encodes them, so that the same key asked by several versions is kept once.
    QStringList colunas;
    QStringList colacoes;
    QSet<QByteArray> chaves;
};

// Keeps the conflicts by reference and the connection as a bare pointer, so both must outlive it;
// readRelatedRows uses it as a temporary within one call.
class Leitor {
public:
    Leitor(sqlite3 *db, const QList<RowConflict> &conflitos) : db_(db), conflitos_(conflitos)
    {
        bool ok = false;
        for (const TableInfo &t : fileTables(db, ok))
            tabelas_.insert(t.name.toLower(), t);
        // Every version counts here, keepable or not, so that leTabela lists its rowid apart from
        // the rows outside the conflicts.
        for (const RowConflict &c : conflitos)
            for (const RowVersion &v : c.versions)
                emConflito_[c.table.toLower()].insert(v.rowid);
    }

    RelatedRows le(const std::function<void(double)> &progresso)
    {
        RelatedRows r;
        referencias(r);
        for (const QString &t : emConflito_.keys())
            for (const IndexInfo &i : tableIndexes(db_, tabelas_.value(t).name))
                if (i.unique)
                    r.uniqueKeys << UniqueKey{tabelas_.value(t).name, i.name, i.columns, i.collations};
        pede(r);
        qsizetype feitas = 0;
        // Progress counts tables, not rows: with four tables asked it goes 0.25, 0.5, 0.75, 1.
        // With none asked, nothing is divided or reported.
        for (auto it = pedidos_.cbegin(); it != pedidos_.cend(); ++it) {
            leTabela(tabelas_.value(it.key()), it.value(), r);
            if (progresso)
                progresso(double(++feitas) / double(pedidos_.size()));
        }
        return r;
    }

private:
    // The references whose child or parent has rows in conflict.
    void referencias(RelatedRows &r)
    {
        for (const TableInfo &filha : std::as_const(tabelas_)) {
            QMap<int, ForeignKey> porId;
            // A reference over several columns comes as one row per column under a shared id.
            // porId joins them again, and the order by seq keeps child and parent columns paired.
            engine::Stmt st(db_, QStringLiteral("SELECT id, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(%1) "
                                                "ORDER BY id, seq")
                                     .arg(textLiteral(filha.name)));
            while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
                ForeignKey &f = porId[sqlite3_column_int(st.get(), 0)];
                f.child = filha.name;
                f.parent = engine::text(st.get(), 1);
                f.childColumns << engine::text(st.get(), 2);
                f.parentColumns << engine::text(st.get(), 3);
            }
            for (ForeignKey f : std::as_const(porId)) {
                // Dropped: a reference to a table that isn't in the file's list, and one with no
                // row in conflict on either side.
                if (!tabelas_.contains(f.parent.toLower())
                    || (!emConflito_.contains(filha.name.toLower()) && !emConflito_.contains(f.parent.toLower())))
                    continue;
                f.parent = tabelas_.value(f.parent.toLower()).name;
                if (f.parentColumns.first().isEmpty())
                    f.parentColumns = primaryKeyColumns(db_, f.parent);
                if (const std::optional<QStringList> colacoes = colacoesDaChave(f.parent, f.parentColumns)) {
                    f.collations = *colacoes;
                    r.foreignKeys << f;
                }
            }
        }
    }

    // The collations under which a parent key is compared: those of the
    // unique index on its columns, or the rowid's. None when the parent has
    // no such key (the engine then refuses the reference itself).
    std::optional<QStringList> colacoesDaChave(const QString &pai, const QStringList &colunas)
    {
        for (const IndexInfo &i : tableIndexes(db_, pai)) {
            if (!i.unique || i.columns.size() != colunas.size())
                continue;
            // The index may hold the columns in another order than the reference, so its
            // collations are put in the reference's order: an index on (b NOCASE, a BINARY) gives
            // BINARY, NOCASE for a reference to (a, b). A column not found leaves r short, and the
            // next index is tried.
            QStringList r;
            for (const QString &c : colunas)
                if (const qsizetype k = columnIndex(i.columns, c); k >= 0)
                    r << i.collations.at(k);
            if (r.size() == colunas.size())
                return r;
        }
        // An INTEGER PRIMARY KEY is the rowid itself and has no index to be found above. Its
        // values are integers, on which a collation has no effect, so BINARY serves.
        const QStringList chave = primaryKeyColumns(db_, pai);
        if (colunas.size() == 1 && chave.size() == 1 && columnIndex(chave, colunas.first()) == 0)
            return QStringList{QStringLiteral("BINARY")};
        return std::nullopt;
    }

    // The values of a version at some columns of its table.
    static QVariantList valores(const RowConflict &c, const RowVersion &v, const QStringList &colunas)
    {
        QVariantList r;
        // A column the conflict doesn't have gives a negative index, for which value() returns an
        // invalid QVariant rather than reading out of range.
        for (const QString &k : colunas)
            r << v.values.value(columnIndex(c.columns, k));
        return r;
    }

    void pedeChave(const QString &tabela, const QStringList &colunas, const QStringList &colacoes,
                   const QVariantList &partes)
    {
        // Values for which indexKey yields no key ask for nothing.
        const std::optional<QByteArray> chave = indexKey(partes, colacoes);
        if (!chave)
            return;
        // The joined, lowercased column names identify the request, so versions that ask for the
        // same columns share one Pedido and add only their key to it.
        Pedido &p = pedidos_[tabela.toLower()][colunas.join(QLatin1Char('\x1f')).toLower()];
        p.colunas = colunas;
        p.colacoes = colacoes;
        p.chaves.insert(*chave);
    }

    // Under every key a version that may be kept would take (unique), refer
    // to (its parent), or be referred to by (its children).
    void pede(const RelatedRows &r)
    {
        for (const RowConflict &c : conflitos_)
            for (const RowVersion &v : c.versions) {
                if (!v.keepable || c.kind == RowConflict::Kind::MissingRow)
                    continue;
                for (const UniqueKey &u : r.uniqueKeys)
                    if (u.table.compare(c.table, Qt::CaseInsensitive) == 0)
                        pedeChave(u.table, u.columns, u.collations, valores(c, v, u.columns));
                for (const ForeignKey &f : r.foreignKeys) {
                    // The two tests don't exclude each other: a table that refers to itself asks
                    // both as child and as parent.
                    if (f.child.compare(c.table, Qt::CaseInsensitive) == 0)
                        pedeChave(f.parent, f.parentColumns, f.collations, valores(c, v, f.childColumns));
                    if (f.parent.compare(c.table, Qt::CaseInsensitive) == 0) {
                        const QVariantList chave = valores(c, v, f.parentColumns);
                        // The same values are sought on both sides: the parent rows that hold this
                        // key, and the child rows that refer to it. Both are compared under the
                        // parent's collations.
                        pedeChave(f.parent, f.parentColumns, f.collations, chave);
                        pedeChave(f.child, f.childColumns, f.collations, chave);
                    }
                }
            }
    }

    // One read of a table, without its indexes, for every key asked of it.
    void leTabela(const TableInfo &t, const QMap<QString, Pedido> &pedidos, RelatedRows &r)
    {
        QStringList colunas;
        QList<int> inicio;
        // Every request's columns go into one SELECT, and inicio notes where each begins. Column 0
        // is the rowid, so requests of two columns and then one start at 1 and 3.
        for (const Pedido &p : pedidos) {
            inicio << int(colunas.size()) + 1;
            colunas << p.colunas;
        }
        // A WITHOUT ROWID table has no rowid to select; a constant 0 takes its place, so that the
        // positions in inicio hold.
        engine::Stmt st(db_, QStringLiteral("SELECT %1, %2 FROM main.%3 NOT INDEXED")
                                 .arg(t.withoutRowid ? QStringLiteral("0") : QStringLiteral("rowid"),
                                      columnList(colunas), identifierLiteral(t.name)));
        const QSet<qint64> emConflito = emConflito_.value(t.name.toLower());
        QMap<QByteArray, QList<qint64>> nomeadas;
        QByteArray chave;
        while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st.get(), 0);
            qsizetype n = 0;
            for (const Pedido &p : pedidos) {
                // n must advance for every request, matched or not, to stay in step with inicio;
                // it does because indexKey is the first operand. A row may match several requests.
                if (indexKey(st.get(), inicio.at(n++), p.colacoes, chave) && p.chaves.contains(chave)) {
                    const QByteArray onde = holdersKey(t.name, p.colunas, chave);
                    // count takes in every match, while the names stop at Nomeadas: eight rows
                    // under a key, two of them in conflict, give count 8, two in inConflict and
                    // five of the other six named.
                    KeyHolders &h = r.holders[onde];
                    ++h.count;
                    if (emConflito.contains(rowid))
                        h.inConflict << rowid;
                    else if (nomeadas[onde].size() < Nomeadas)
                        nomeadas[onde] << rowid;
                }
            }
        }
        // The rows named, whole.
        engine::Stmt linha(db_, QStringLiteral("SELECT %1 FROM main.%2 NOT INDEXED WHERE rowid = ?1")
                                    .arg(columnList(t.columns), identifierLiteral(t.name)));
        // Only the few named rows are fetched whole, after the scan, by one statement reset for
        // each rowid. A row that can't be fetched this way, as in a WITHOUT ROWID table, is still
        // listed, without values.
        for (auto it = nomeadas.cbegin(); it != nomeadas.cend(); ++it)
            for (const qint64 rowid : it.value()) {
                RowRef ref{t.name, t.columns, rowid, {}};
                if (linha && !t.withoutRowid) {
                    sqlite3_reset(linha.get());
                    sqlite3_bind_int64(linha.get(), 1, rowid);
                    if (sqlite3_step(linha.get()) == SQLITE_ROW)
                        for (qsizetype k = 0; k < t.columns.size(); ++k)
                            ref.values << engine::value(linha.get(), int(k));
                }
                r.holders[it.key()].others << ref;
            }
    }

    sqlite3 *db_;
    const QList<RowConflict> &conflitos_;
    QHash<QString, TableInfo> tabelas_;
    QHash<QString, QSet<qint64>> emConflito_;
    // table -> columns -> the keys asked
    QMap<QString, QMap<QString, Pedido>> pedidos_;
};

} // namespace relatedrows_detail

// Table and column names are lowercased, so callers may write them in either case; the key's bytes
// go in untouched. Writer and reader must both build the key here, or lookups miss.
QByteArray holdersKey(const QString &table, const QStringList &columns, const QByteArray &key)
{
    return (table + QLatin1Char('\x1f') + columns.join(QLatin1Char('\x1f'))).toLower().toUtf8() + '\x1e' + key;
}

// A key with no rows gives a shared empty KeyHolders, never a dangling reference. A reference to
// one that was found lasts only until holders is changed or destroyed.
const KeyHolders &RelatedRows::under(const QString &table, const QStringList &columns, const QByteArray &key) const
{
    static const KeyHolders nenhuma;
    const auto it = holders.constFind(holdersKey(table, columns, key));
    return it == holders.cend() ? nenhuma : it.value();
}

RelatedRows readRelatedRows(sqlite3 *db, const QList<RowConflict> &conflicts,
                            const std::function<void(double)> &progress)
{
    return relatedrows_detail::Leitor(db, conflicts).le(progress);
}

} // namespace vek::sql
