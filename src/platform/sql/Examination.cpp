#include "platform/sql/Examination.h"

#include "platform/sql/EngineHandle.h"
#include "platform/sql/Errors.h"
#include "platform/sql/FileSchema.h"
#include "platform/sql/IndexKey.h"
#include "platform/sql/Values.h"
#include "platform/system/Files.h"

#include <QDir>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace vek::sql {

namespace examination_detail {

bool numerico(int tipo)
{
    return tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT;
}

// Column ia of a and column ib of b hold the same stored value, exactly: the
// same kind, the same bytes (a text that differs in case only differs).
bool mesmoValor(sqlite3_stmt *a, int ia, sqlite3_stmt *b, int ib)
{
    const int ta = sqlite3_column_type(a, ia), tb = sqlite3_column_type(b, ib);
    if (numerico(ta) || numerico(tb)) {
        if (!numerico(ta) || !numerico(tb))
            return false;
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
            return sqlite3_column_int64(a, ia) == sqlite3_column_int64(b, ib);
        return sqlite3_column_double(a, ia) == sqlite3_column_double(b, ib);
    }
    if (ta != tb)
        return false;
    if (ta == SQLITE_NULL)
        return true;
    const void *pa = ta == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(a, ia)) : sqlite3_column_blob(a, ia);
    const void *pb = tb == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(b, ib)) : sqlite3_column_blob(b, ib);
    const int la = sqlite3_column_bytes(a, ia), lb = sqlite3_column_bytes(b, ib);
    return la == lb && (la == 0 || std::memcmp(pa, pb, size_t(la)) == 0);
}

// The key of an entry (its columns from primeira on) as a unique index
// compares it, into saida: each part under its collation (the engine's
// BINARY, NOCASE, RTRIM), numbers by their value. False when a part is null:
// such a key is never the same as another.
class ChaveRepetida {
public:
    bool operator()(sqlite3_stmt *entrada, const QStringList &colacoes)
    {
        const bool comparavel = indexKey(entrada, 1, colacoes, atual_);
        const bool repetida = comparavel && temAnterior_ && atual_ == anterior_;
        std::swap(anterior_, atual_);
        temAnterior_ = comparavel;
        return repetida;
    }
    // The next entry read starts another run.
    void recomeca() { temAnterior_ = false; }

private:
    QByteArray anterior_, atual_;
    bool temAnterior_ = false;
};

// What a table and an index hold of their rows, as a sum that does not
// depend on their order: (key, rowid) of each row, its bytes exactly, hashed
// and summed, and how many. Equal sums, equal counts: the same rows under the
// same keys (a wrong byte would change its row's hash).
struct Soma {
    quint64 soma = 0;
    qint64 linhas = 0;
    friend bool operator==(const Soma &, const Soma &) = default;
};

void soma(Soma &s, sqlite3_stmt *st, qint64 rowid, const QList<int> &colunas)
{
    // FNV-1a over a tag and the bytes of each part, then the rowid.
    quint64 h = 1469598103934665603ULL;
    const auto mistura = [&h](const void *dados, size_t n) {
        const auto *b = static_cast<const unsigned char *>(dados);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    };
    for (const int c : colunas) {
        const int tipo = sqlite3_column_type(st, c);
        const unsigned char tag = static_cast<unsigned char>(tipo);
        mistura(&tag, 1);
        if (tipo == SQLITE_INTEGER) {
            const qint64 v = sqlite3_column_int64(st, c);
            mistura(&v, sizeof v);
        } else if (tipo == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(st, c);
            mistura(&v, sizeof v);
        } else if (tipo != SQLITE_NULL) {
            const void *p = tipo == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(st, c))
                                                : sqlite3_column_blob(st, c);
            mistura(p, size_t(sqlite3_column_bytes(st, c)));
        }
    }
    mistura(&rowid, sizeof rowid);
    s.soma += h;
    ++s.linhas;
}

// What the examination of one table found, before it becomes conflicts.
struct Achados {
    // rowid -> the keys indexes hold for it that differ from the table's
    // (index name, key), or name it without the table holding it.
    QMap<qint64, QList<QPair<QString, QVariantList>>> outrasChaves;
    QMap<qint64, QList<QPair<QString, QVariantList>>> semLinha;
    // Groups of rows under one key of a unique index (index name, rowids).
    QList<QPair<IndexInfo, QList<qint64>>> mesmaChave;
};

class Examinador {
public:
    // indices false: the tables alone, whether they read whole (no index is
    // compared, r.conflicts stays empty).
    Examinador(sqlite3 *db, CheckProgress progress, bool indices = true)
        : db_(db), progress_(std::move(progress)), indices_(indices)
    {
    }

    RebuildExamination examina()
    {
        RebuildExamination r;
        bool lista = false;
        const QList<TableInfo> tabelas = fileTables(db_, lista);
        if (!lista) {
            r.code = sqlite3_extended_errcode(db_);
            r.problem = withDetail(QStringLiteral("A lista de tabelas da base de dados não pôde ser lida."),
                                   QString::fromUtf8(sqlite3_errmsg(db_)));
            return r;
        }
        // Every table whole first: the indexes are only compared with tables
        // that read whole. What each index should hold is summed on the way.
        QList<QList<QPair<IndexInfo, Soma>>> somas;
        for (qsizetype i = 0; i < tabelas.size(); ++i) {
            const TableInfo &t = tabelas.at(i);
            QList<QPair<IndexInfo, Soma>> indices;
            if (indices_ && !t.withoutRowid)
                for (const IndexInfo &x : tableIndexes(db_, t.name))
                    indices << qMakePair(x, Soma());
            const qint64 n = leInteira(t, r, &indices);
            somas << indices;
            if (n < 0)
                return r;
            r.tableRows << qMakePair(t.name, n);
            r.rows += n;
            avanca(0.4 * double(i + 1) / double(tabelas.size()));
        }
        // sqlite_sequence and the statistics tables are counted too.
        for (const QString &interna :
             engine::texts(db_, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE "
                                        "'sqlite\\_%' ESCAPE '\\' AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY name"))) {
            TableInfo t;
            t.name = interna;
            const qint64 n = leInteira(t, r);
            if (n < 0)
                return r;
            r.tableRows << qMakePair(t.name, n);
            r.rows += n;
        }
        r.tablesWhole = true;
        if (!indices_)
            return r;
        for (qsizetype i = 0; i < tabelas.size(); ++i) {
            const TableInfo &t = tabelas.at(i);
            if (!t.withoutRowid)
                comparaIndices(t, r.tableRows.at(i).second, somas.at(i), r.conflicts);
            avanca(0.4 + 0.5 * double(i + 1) / double(tabelas.size()));
        }
        // What the choices of those rows are proven against.
        if (!r.conflicts.isEmpty())
            r.related = readRelatedRows(db_, r.conflicts, [this](double feito) { avanca(0.9 + 0.1 * feito); });
        return r;
    }

private:
    void avanca(double feito) const
    {
        if (progress_)
            progress_(feito);
    }

    // Reads every row of a table, every column, from its own tree: its rows,
    // or -1 (r says why) when they could not all be read, or came out of the
    // tree's order (a page of another part of the tree in its place).
    qint64 leInteira(const TableInfo &t, RebuildExamination &r, QList<QPair<IndexInfo, Soma>> *indices = nullptr)
    {
        engine::Stmt st(db_, QStringLiteral("SELECT %1* FROM main.%2 NOT INDEXED")
                         .arg(t.withoutRowid ? QString() : QStringLiteral("rowid, "), identifierLiteral(t.name)));
        // Where each index's key is in the row (after the rowid).
        QList<QList<int>> posicoes;
        if (indices)
            for (const auto &[i, s] : std::as_const(*indices)) {
                QList<int> p;
                for (const QString &k : i.columns)
                    p << int(t.columns.indexOf(k)) + 1;
                posicoes << p;
            }
        qint64 n = 0;
        int rc = st ? SQLITE_OK : sqlite3_extended_errcode(db_);
        std::optional<qint64> anterior;
        bool foraDeOrdem = false;
        while (st && (rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            if (!t.withoutRowid) {
                const qint64 rowid = sqlite3_column_int64(st.get(), 0);
                if (anterior && rowid <= *anterior) {
                    foraDeOrdem = true;
                    break;
                }
                anterior = rowid;
                for (qsizetype x = 0; x < posicoes.size(); ++x)
                    soma((*indices)[x].second, st.get(), rowid, posicoes.at(x));
            }
            ++n;
        }
        if (foraDeOrdem || (rc != SQLITE_DONE)) {
            r.code = foraDeOrdem ? SQLITE_CORRUPT : sqlite3_extended_errcode(db_);
            r.problem = withDetail(QStringLiteral("A tabela %1 não pôde ser lida inteira: o dano não está só nos "
                                                  "índices, e a base não pode ser refeita a partir das tabelas.")
                                       .arg(t.name),
                                   foraDeOrdem ? QStringLiteral("rowid %1 out of order").arg(*anterior)
                                               : QString::fromUtf8(sqlite3_errmsg(db_)));
            return -1;
        }
        return n;
    }

    // The index read in its own order (or its reverse, from its end), as far
    // as it can be read; each entry handed to visita, as a row of rowid and
    // key. False when the read stopped at a page it could not read.
    bool percorre(const TableInfo &t, const IndexInfo &i, bool reverso, const std::function<void(sqlite3_stmt *)> &visita)
    {
        QString ordem;
        if (reverso) {
            QStringList termos;
            for (qsizetype k = 0; k < i.columns.size(); ++k)
                termos << identifierLiteral(i.columns.at(k)) + QStringLiteral(" COLLATE ") + i.collations.at(k)
                              + (i.descending.at(k) ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
            ordem = QStringLiteral(" ORDER BY ") + termos.join(QStringLiteral(", "));
        }
        const QString sql = QStringLiteral("SELECT rowid, %1 FROM main.%2 INDEXED BY %3%4")
                                .arg(columnList(i.columns), identifierLiteral(t.name), identifierLiteral(i.name), ordem);
        // Read from the index alone, in its order: a sort would read it all
        // before the first entry.
        for (const QString &passo : engine::texts(db_, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, 3))
            if (passo.contains(QLatin1String("TEMP B-TREE")) || !passo.contains(QLatin1String("COVERING INDEX")))
                return false;
        engine::Stmt st(db_, sql);
        if (!st)
            return false;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
            visita(st.get());
        return rc == SQLITE_DONE;
    }

    // True when the index holds exactly the table's rows under their keys
    // (the sums agree, read in one pass, without a lookup) and, unique, no
    // two entries under one key.
    bool indiceConfere(const TableInfo &t, const IndexInfo &i, const Soma &daTabela)
    {
        QList<int> colunas;
        for (qsizetype k = 0; k < i.columns.size(); ++k)
            colunas << int(k) + 1;
        Soma doIndice;
        ChaveRepetida repeticao;
        bool repetida = false;
        const bool inteiro = percorre(t, i, false, [&](sqlite3_stmt *e) {
            soma(doIndice, e, sqlite3_column_int64(e, 0), colunas);
            if (i.unique && repeticao(e, i.collations))
                repetida = true;
        });
        return inteiro && !repetida && doIndice == daTabela;
    }

    void comparaIndices(const TableInfo &t, qint64 linhas, const QList<QPair<IndexInfo, Soma>> &somas,
                        QList<RowConflict> &conflitos)
    {
        Achados achados;
        for (const auto &[i, daTabela] : somas) {
            if (indiceConfere(t, i, daTabela))
                continue;
            // Where it disagrees, entry by entry: each one's row looked up.
            engine::Stmt linha(db_, QStringLiteral("SELECT %1 FROM main.%2 NOT INDEXED WHERE rowid = ?1")
                                .arg(columnList(i.columns), identifierLiteral(t.name)));
            if (!linha)
                continue;
            const int partes = int(i.columns.size());
            qint64 entradas = 0;
            bool discorda = false;
            ChaveRepetida repeticao;
            const auto chave = [partes](sqlite3_stmt *e) {
                QVariantList r;
                for (int k = 0; k < partes; ++k)
                    r << engine::value(e, k + 1);
                return r;
            };
            const auto confere = [&](sqlite3_stmt *e) {
                ++entradas;
                const qint64 rowid = sqlite3_column_int64(e, 0);
                sqlite3_reset(linha.get());
                sqlite3_bind_int64(linha.get(), 1, rowid);
                if (sqlite3_step(linha.get()) != SQLITE_ROW) {
                    achados.semLinha[rowid] << qMakePair(i.name, chave(e));
                    discorda = true;
                } else {
                    for (int k = 0; k < partes; ++k)
                        if (!mesmoValor(linha.get(), k, e, k + 1)) {
                            achados.outrasChaves[rowid] << qMakePair(i.name, chave(e));
                            discorda = true;
                            break;
                        }
                }
                // Two entries under one key of a unique index: two rows.
                if (i.unique && repeticao(e, i.collations))
                    discorda = true;
            };
            if (!percorre(t, i, false, confere)) {
                // The entries beyond the page that could not be read, from
                // the end back to it (an entry met from both sides counts
                // once among the conflicts).
                repeticao.recomeca();
                percorre(t, i, true, confere);
                discorda = true;
            }
            // A unique index that lacks entries, or disagrees: the rows under one key.
            if (i.unique && (discorda || entradas != linhas))
                gruposMesmaChave(t, i, achados);
        }
        conflitosDe(t, achados, conflitos);
    }

    void gruposMesmaChave(const TableInfo &t, const IndexInfo &i, Achados &achados)
    {
        QStringList naoNulas, grupos;
        for (qsizetype k = 0; k < i.columns.size(); ++k) {
            naoNulas << identifierLiteral(i.columns.at(k)) + QStringLiteral(" IS NOT NULL");
            grupos << identifierLiteral(i.columns.at(k)) + QStringLiteral(" COLLATE ") + i.collations.at(k);
        }
        engine::Stmt st(db_, QStringLiteral("SELECT group_concat(rowid) FROM (SELECT rowid, %1 FROM main.%2 NOT INDEXED WHERE "
                                    "%3 ORDER BY rowid) GROUP BY %4 HAVING COUNT(*) > 1")
                         .arg(columnList(i.columns), identifierLiteral(t.name), naoNulas.join(QStringLiteral(" AND ")),
                              grupos.join(QStringLiteral(", "))));
        while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
            QList<qint64> rowids;
            for (const QString &n :
                 engine::text(st.get(), 0).split(QLatin1Char(',')))
                rowids << n.toLongLong();
            std::sort(rowids.begin(), rowids.end());
            achados.mesmaChave << qMakePair(i, rowids);
        }
    }

    // Every column of a row of the table, or nothing when it holds none.
    std::optional<QVariantList> linhaInteira(const TableInfo &t, qint64 rowid)
    {
        engine::Stmt st(db_, QStringLiteral("SELECT %1 FROM main.%2 NOT INDEXED WHERE rowid = ?1")
                         .arg(columnList(t.columns), identifierLiteral(t.name)));
        if (!st)
            return std::nullopt;
        sqlite3_bind_int64(st.get(), 1, rowid);
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            return std::nullopt;
        QVariantList r;
        for (qsizetype k = 0; k < t.columns.size(); ++k)
            r << engine::value(st.get(), int(k));
        return r;
    }

    // True when the index holds an entry of the row under this key.
    bool indiceTem(const TableInfo &t, const IndexInfo &i, qint64 rowid, const QVariantList &chave)
    {
        QStringList termos;
        for (qsizetype k = 0; k < i.columns.size(); ++k)
            termos << identifierLiteral(i.columns.at(k)) + QStringLiteral(" IS ?%1").arg(k + 1);
        engine::Stmt st(db_, QStringLiteral("SELECT 1 FROM main.%1 INDEXED BY %2 WHERE %3 AND rowid = ?%4")
                         .arg(identifierLiteral(t.name), identifierLiteral(i.name), termos.join(QStringLiteral(" AND ")))
                         .arg(i.columns.size() + 1));
        if (!st)
            return false;
        for (qsizetype k = 0; k < chave.size(); ++k)
            engine::bind(st.get(), int(k + 1), chave.at(k));
        sqlite3_bind_int64(st.get(), int(chave.size() + 1), rowid);
        return sqlite3_step(st.get()) == SQLITE_ROW;
    }

    // The row a lookup by this key of a unique index finds: the first of its entries.
    std::optional<qint64> achadaPorChave(const TableInfo &t, const IndexInfo &i, const QVariantList &chave)
    {
        QStringList termos;
        for (qsizetype k = 0; k < i.columns.size(); ++k)
            termos << identifierLiteral(i.columns.at(k)) + QStringLiteral(" = ?%1").arg(k + 1);
        engine::Stmt st(db_, QStringLiteral("SELECT rowid FROM main.%1 INDEXED BY %2 WHERE %3")
                         .arg(identifierLiteral(t.name), identifierLiteral(i.name), termos.join(QStringLiteral(" AND "))));
        if (!st)
            return std::nullopt;
        for (qsizetype k = 0; k < chave.size(); ++k)
            engine::bind(st.get(), int(k + 1), chave.at(k));
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            return std::nullopt;
        return sqlite3_column_int64(st.get(), 0);
    }

    // How a window finds a row of the table by its key: through the index of
    // its PRIMARY KEY (or of its only unique index, where it has no PRIMARY
    // KEY), or through the table's own tree (an INTEGER PRIMARY KEY is the
    // rowid). Neither where it has no key, or several unique ones.
    struct Busca {
        bool rowid = false;
        std::optional<IndexInfo> indice;
    };

    Busca buscaPorChave(const TableInfo &t, const QList<IndexInfo> &indices)
    {
        for (const IndexInfo &i : indices)
            if (i.primaryKey)
                return {false, i};
        const QStringList chave = primaryKeyColumns(db_, t.name);
        if (chave.size() == 1)
            return {true, std::nullopt};
        QList<IndexInfo> unicos;
        for (const IndexInfo &i : indices)
            if (i.unique)
                unicos << i;
        return {false, chave.isEmpty() && unicos.size() == 1 ? std::optional<IndexInfo>(unicos.first()) : std::nullopt};
    }

    // "mostrada nas janelas" on the version a lookup by the row's key
    // returns: the table's when it goes through the table's tree or through
    // an index that holds the table's own key for the row, the index's when
    // that index holds it under another key. Where the lookup finds the row
    // under no key or under two, or the table has no key to look it up by,
    // nobody can tell, and neither is marked.
    void marcaMostrada(const TableInfo &t, const Busca &busca, const QList<QPair<QString, QVariantList>> &outras,
                       RowConflict &c)
    {
        RowVersion &tabela = c.versions.first();
        if (busca.rowid) {
            tabela.shown = true;
            return;
        }
        if (!busca.indice)
            return;
        const IndexInfo &l = *busca.indice;
        const auto chaveEm = [&t, &l](const QVariantList &valores) {
            QVariantList r;
            for (const QString &k : l.columns)
                r << valores.at(t.columns.indexOf(k));
            return r;
        };
        QList<QVariantList> chaves;
        for (const auto &[nome, chave] : outras)
            if (nome == l.name)
                chaves << chave;
        if (indiceTem(t, l, tabela.rowid, chaveEm(tabela.values)))
            chaves << chaveEm(tabela.values);
        if (chaves.size() != 1)
            return;
        for (RowVersion &v : c.versions)
            if (v.keepable && chaveEm(v.values) == chaves.first()) {
                v.shown = true;
                // Named by the index that was looked up, where others hold it too.
                if (!v.index.isEmpty())
                    v.index = l.name;
                return;
            }
    }

    void conflitosDe(const TableInfo &t, const Achados &achados, QList<RowConflict> &conflitos)
    {
        const QList<IndexInfo> indices = tableIndexes(db_, t.name);
        const Busca busca = buscaPorChave(t, indices);
        const auto indicePorNome = [&indices](const QString &nome) {
            for (const IndexInfo &i : indices)
                if (i.name == nome)
                    return i;
            return IndexInfo();
        };
        const auto conflito = [&t](RowConflict::Kind kind) {
            RowConflict c;
            c.kind = kind;
            c.table = t.name;
            c.columns = t.columns;
            return c;
        };
        // The row as each index holds it: its key in place of the table's
        // (a row the table lacks: its key alone, which cannot be kept).
        const auto versoesDosIndices = [&](RowConflict &c, const RowVersion &daTabela,
                                           const QList<QPair<QString, QVariantList>> &chaves, bool existe) {
            for (const auto &[nome, chave] : chaves) {
                const IndexInfo i = indicePorNome(nome);
                RowVersion v = daTabela;
                for (qsizetype k = 0; k < i.columns.size(); ++k) {
                    v.values[t.columns.indexOf(i.columns.at(k))] = chave.at(k);
                    if (!c.keyColumns.contains(i.columns.at(k)))
                        c.keyColumns << i.columns.at(k);
                }
                v.index = nome;
                v.keepable = existe;
                const bool repetida = std::any_of(c.versions.cbegin(), c.versions.cend(),
                                                  [&v](const RowVersion &x) { return x.values == v.values; });
                if (!repetida)
                    c.versions << v;
            }
        };
        for (auto it = achados.outrasChaves.cbegin(); it != achados.outrasChaves.cend(); ++it) {
            const std::optional<QVariantList> linha = linhaInteira(t, it.key());
            if (!linha)
                continue;
            RowConflict c = conflito(RowConflict::Kind::KeyDiffers);
            RowVersion tabela;
            tabela.rowid = it.key();
            tabela.values = *linha;
            c.versions << tabela;
            versoesDosIndices(c, tabela, it.value(), true);
            marcaMostrada(t, busca, it.value(), c);
            if (c.versions.size() > 1)
                conflitos << c;
        }
        for (auto it = achados.semLinha.cbegin(); it != achados.semLinha.cend(); ++it) {
            RowConflict c = conflito(RowConflict::Kind::MissingRow);
            RowVersion tabela;
            tabela.rowid = it.key();
            for (qsizetype k = 0; k < t.columns.size(); ++k)
                tabela.values << QVariant();
            c.versions << tabela;
            versoesDosIndices(c, tabela, it.value(), false);
            conflitos << c;
        }
        QSet<QList<qint64>> gruposVistos;
        for (const auto &[i, rowids] : achados.mesmaChave) {
            if (gruposVistos.contains(rowids))
                continue;
            gruposVistos.insert(rowids);
            RowConflict c = conflito(RowConflict::Kind::SameKey);
            c.keyColumns = i.columns;
            QVariantList chave;
            for (const qint64 rowid : rowids) {
                const std::optional<QVariantList> linha = linhaInteira(t, rowid);
                if (!linha)
                    continue;
                RowVersion v;
                v.rowid = rowid;
                v.values = *linha;
                c.versions << v;
                if (chave.isEmpty())
                    for (const QString &k : i.columns)
                        chave << linha->at(t.columns.indexOf(k));
            }
            if (c.versions.size() < 2)
                continue;
            // A lookup by the key of another unique index finds each row under its own.
            const std::optional<qint64> achada =
                busca.indice && busca.indice->name == i.name ? achadaPorChave(t, i, chave) : std::nullopt;
            for (RowVersion &v : c.versions)
                v.shown = achada && v.rowid == *achada;
            conflitos << c;
        }
    }

    sqlite3 *db_;
    CheckProgress progress_;
    bool indices_;
};

// What a file is now, as far as a change would show: the same file (not one
// put in its place), its size and time of change, and the engine's count of
// the changes committed into it (the header's, read through the connection
// inside its read transaction, so that no descriptor of the file is closed
// under the engine's locks).
struct Estado {
    system::FileState arquivo;
    quint32 contador = 0;
    friend bool operator==(const Estado &, const Estado &) = default;
};

std::optional<Estado> estado(const QString &path, sqlite3 *db)
{
    const std::optional<system::FileState> noDisco = system::fileState(path);
    if (!noDisco)
        return std::nullopt;
    sqlite3_file *arquivo = nullptr;
    unsigned char cabecalho[4] = {};
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) != SQLITE_OK || !arquivo
        || !arquivo->pMethods || arquivo->pMethods->xRead(arquivo, cabecalho, 4, 24) != SQLITE_OK)
        return std::nullopt;
    return Estado{*noDisco,
                  quint32(cabecalho[0]) << 24 | quint32(cabecalho[1]) << 16 | quint32(cabecalho[2]) << 8 | cabecalho[3]};
}

// The last file examined, as it was then: asked again of it unchanged, the
// examination is not made again (the tables alone answer whether they read
// whole; a rebuild's examination needs the indexes compared too).
struct Guardado {
    Estado estado;
    bool indices = false;
    RebuildExamination exame;
};

QMutex &trava()
{
    static QMutex m;
    return m;
}

std::optional<Guardado> &guardado()
{
    static std::optional<Guardado> g;
    return g;
}

// The file through a connection inside a read transaction that has read it.
RebuildExamination examinaLido(const QString &path, sqlite3 *db, bool indices, const CheckProgress &progress)
{
    const std::optional<Estado> agora = estado(path, db);
    if (agora) {
        const QMutexLocker travado(&trava());
        const std::optional<Guardado> &g = guardado();
        if (g && g->estado == *agora && (g->indices || !indices))
            return g->exame;
    }
    RebuildExamination r = Examinador(db, progress, indices).examina();
    // A read another program's lock or the disk refused says nothing of the file.
    if (agora && (r.tablesWhole || failureOf(r.code) == Failure::Damaged)) {
        const QMutexLocker travado(&trava());
        guardado() = Guardado{*agora, indices, r};
    }
    return r;
}

// The file examined through a handle of its own, read only, as one read:
// what a writer commits meanwhile is not half seen.
RebuildExamination examinaArquivo(const QString &path, bool indices, const CheckProgress &progress)
{
    engine::Handle h;
    if (!h.open(path, SQLITE_OPEN_READONLY)) {
        RebuildExamination r;
        r.code = h.code();
        r.problem = withDetail(QStringLiteral("Não foi possível abrir a base de dados %1.")
                                   .arg(QDir::toNativeSeparators(path)),
                               h.error());
        return r;
    }
    sqlite3_exec(h.get(), "BEGIN", nullptr, nullptr, nullptr);
    engine::integer(h.get(), QStringLiteral("SELECT COUNT(*) FROM sqlite_schema"));
    RebuildExamination r = examinaLido(path, h.get(), indices, progress);
    sqlite3_exec(h.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return r;
}

} // namespace examination_detail

RebuildExamination examineForRebuild(const QString &path, const CheckProgress &progress)
{
    return examination_detail::examinaArquivo(path, true, progress);
}

RebuildExamination examineForRebuild(const QString &path, sqlite3 *db, const CheckProgress &progress)
{
    return examination_detail::examinaLido(path, db, true, progress);
}

bool tablesReadWhole(const QString &path)
{
    // The tables alone, as the examination reads them: whether the rebuild
    // is to be offered.
    return examination_detail::examinaArquivo(path, false, {}).tablesWhole;
}

} // namespace vek::sql
