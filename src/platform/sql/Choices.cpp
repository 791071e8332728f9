#include "platform/sql/Choices.h"

#include "platform/sql/FileSchema.h"
#include "platform/sql/IndexKey.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace vek::sql {

namespace choices_detail {

using Chave = std::optional<QByteArray>;

// Some columns of a table compared under their collations: a unique key, or
// a parent key that references compare with.
struct Espaco {
    QString tabela;
    QStringList colunas;
    QStringList colacoes;
};

// A row in conflict, with every version of it that may be kept (the table's
// first, where the table holds it).
struct Linha {
    QString tabela;
    QStringList colunas;
    qint64 rowid = 0;
    bool temTabela = false;
    QList<QVariantList> versoes;
    // Its "key differs" conflict, and which of its versions each of that
    // conflict's versions is (-1: one that may not be kept).
    int conflitoChave = -1;
    QList<int> versaoDe;
};

// What a set of choices makes of a row.
struct Destino {
    int versao = 0; // into Linha::versoes
    bool existe = false;
    int deixadaPor = -1; // the "same key" conflict that left it out
    qint64 mantida = 0;
};

QVariantList valoresEm(const Linha &l, const QVariantList &valores, const QStringList &colunas)
{
    QVariantList r;
    for (const QString &k : colunas)
        r << valores.value(columnIndex(l.colunas, k));
    return r;
}

bool mesmaTabela(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A key of a space, for the maps of who takes it.
using Lugar = QPair<int, QByteArray>;

class Avaliador {
public:
    explicit Avaliador(const RebuildExamination &e) : e_(e)
    {
        for (qsizetype ci = 0; ci < e.conflicts.size(); ++ci) {
            const RowConflict &c = e.conflicts.at(ci);
            linhasDe_ << QList<int>();
            for (qsizetype vi = 0; vi < c.versions.size(); ++vi) {
                const RowVersion &v = c.versions.at(vi);
                if (c.kind == RowConflict::Kind::MissingRow)
                    continue; // the table lacks the row: nothing of it is kept
                const int li = linha(c, v.rowid);
                Linha &l = linhas_[li];
                if (!linhasDe_.last().contains(li))
                    linhasDe_.last() << li;
                // The table's row is every conflict's first version of it.
                if (v.index.isEmpty() && !l.temTabela) {
                    l.temTabela = true;
                    l.versoes.prepend(v.values);
                }
                if (c.kind == RowConflict::Kind::SameKey && !mesmaChaveDe_[li].contains(int(ci)))
                    mesmaChaveDe_[li] << int(ci);
                if (c.kind == RowConflict::Kind::KeyDiffers) {
                    l.conflitoChave = int(ci);
                    l.versaoDe.resize(c.versions.size(), -1);
                    if (v.keepable) {
                        qsizetype k = l.versoes.indexOf(v.values);
                        if (k < 0) {
                            k = l.versoes.size();
                            l.versoes << v.values;
                        }
                        l.versaoDe[vi] = int(k);
                    }
                }
            }
        }
        for (const UniqueKey &u : e.related.uniqueKeys)
            unicas_ << espaco(u.table, u.columns, u.collations);
        for (const ForeignKey &f : e.related.foreignKeys)
            paisDe_ << espaco(f.parent, f.parentColumns, f.collations);
        // Every version's key in each space of its table, and the keys its
        // references take in their parent's; who takes each.
        for (qsizetype li = 0; li < linhas_.size(); ++li) {
            const Linha &l = linhas_.at(li);
            for (qsizetype s = 0; s < espacos_.size(); ++s)
                if (mesmaTabela(espacos_.at(s).tabela, l.tabela))
                    for (qsizetype k = 0; k < l.versoes.size(); ++k) {
                        const Chave chave = chaveEm(l, k, espacos_.at(s).colunas, espacos_.at(s).colacoes);
                        chaves_[{int(li), int(s)}] << chave;
                        if (k == 0)
                            espacosDe_[int(li)] << int(s);
                        if (chave)
                            poe(porChave_[{int(s), *chave}], int(li));
                    }
            for (qsizetype f = 0; f < e.related.foreignKeys.size(); ++f) {
                const ForeignKey &fk = e.related.foreignKeys.at(f);
                if (!mesmaTabela(fk.child, l.tabela))
                    continue;
                QList<Chave> chaves;
                for (qsizetype k = 0; k < l.versoes.size(); ++k) {
                    chaves << chaveEm(l, k, fk.childColumns, fk.collations);
                    if (chaves.last())
                        poe(porReferencia_[{paisDe_.at(f), *chaves.last()}], int(li));
                }
                referenciasDe_[int(li)] << qMakePair(int(f), chaves);
            }
        }
    }

    // Every row in conflict.
    QList<int> todas() const
    {
        QList<int> r;
        for (qsizetype li = 0; li < linhas_.size(); ++li)
            r << int(li);
        return r;
    }

    // The rows whose versions a conflict's refusal depends on: its own and
    // those of its "same key" conflicts, the rows that take a key they take
    // or refer to, those that refer to a key they take, and the rows of
    // those rows' "same key" conflicts. The others share no key with them.
    QList<int> vizinhas(int conflito) const
    {
        QSet<int> r;
        for (const int li : linhasDe_.at(conflito))
            comGrupos(r, li);
        const QSet<int> proprias = r;
        for (const int li : proprias) {
            for (const int s : espacosDe_.value(li))
                for (const Chave &k : chaves_.value({li, s}))
                    if (k) {
                        for (const int x : porChave_.value({s, *k}))
                            comGrupos(r, x);
                        for (const int x : porReferencia_.value({s, *k}))
                            comGrupos(r, x);
                    }
            for (const auto &[f, chaves] : referenciasDe_.value(li))
                for (const Chave &k : chaves)
                    if (k)
                        for (const int x : porChave_.value({paisDe_.at(f), *k}))
                            comGrupos(r, x);
        }
        QList<int> lista(r.cbegin(), r.cend());
        std::sort(lista.begin(), lista.end());
        return lista;
    }

    // What the choices make of the rows given (the refusals of their
    // conflicts are whole only where the rows are every row, or a
    // conflict's neighbours).
    ChoicePlan avalia(const QList<int> &escolhas, const QList<int> &linhas) const
    {
        ChoicePlan r;
        QHash<int, Destino> destinos = destinosDe(escolhas, linhas);
        deixaDeFora(escolhas, linhas, destinos);
        // The rows that stand, under each key of each space.
        Finais finais;
        for (const int li : linhas)
            if (destinos.value(li).existe)
                for (qsizetype s = 0; s < espacos_.size(); ++s)
                    if (const Chave c = chave(li, int(s), destinos.value(li).versao))
                        finais[int(s)][*c] << li;
        QMap<int, ChoiceRefusal> recusas;
        const auto recusa = [&](int conflito) -> ChoiceRefusal & {
            ChoiceRefusal &x = recusas[conflito];
            x.conflict = conflito;
            x.version = escolhas.at(conflito);
            return x;
        };
        chavesUnicas(linhas, destinos, finais, recusa);
        referenciasDasLinhas(linhas, destinos, finais, recusa);
        referenciasAsLinhas(linhas, destinos, finais, recusa);
        r.refusals = recusas.values();
        for (const int li : linhas) {
            const Linha &l = linhas_.at(li);
            const Destino &d = destinos[li];
            if (d.deixadaPor >= 0)
                r.leftOut << LeftOutRow{ref(l, 0), d.mantida};
            else if (d.existe && d.versao > 0) {
                QStringList mudam;
                for (qsizetype k = 0; k < l.colunas.size(); ++k)
                    if (l.versoes.at(d.versao).value(k) != l.versoes.first().value(k))
                        mudam << l.colunas.at(k);
                r.replaced << ReplacedKey{ref(l, d.versao), mudam};
            }
        }
        return r;
    }

    // Whether the conflict's version kept is refused, the others as chosen.
    bool recusada(const QList<int> &escolhas, int conflito) const
    {
        const QList<ChoiceRefusal> recusas = avalia(escolhas, vizinhas(conflito)).refusals;
        return std::any_of(recusas.cbegin(), recusas.cend(),
                           [conflito](const ChoiceRefusal &x) { return x.conflict == conflito; });
    }

private:
    using Finais = QHash<int, QHash<QByteArray, QList<int>>>;
    using Recusa = std::function<ChoiceRefusal &(int)>;

    // The rows are put in order: a row already there is the last.
    static void poe(QList<int> &lista, int li)
    {
        if (lista.isEmpty() || lista.last() != li)
            lista << li;
    }

    // A row, with the rows of its "same key" conflicts.
    void comGrupos(QSet<int> &r, int li) const
    {
        r.insert(li);
        for (const int g : mesmaChaveDe_.value(li))
            for (const int x : linhasDe_.at(g))
                r.insert(x);
    }

    int linha(const RowConflict &c, qint64 rowid)
    {
        const QPair<QString, qint64> onde{c.table.toLower(), rowid};
        if (!indice_.contains(onde)) {
            indice_.insert(onde, int(linhas_.size()));
            linhas_ << Linha{c.table, c.columns, rowid, false, {}, -1, {}};
        }
        return indice_.value(onde);
    }

    int espaco(const QString &tabela, const QStringList &colunas, const QStringList &colacoes)
    {
        for (qsizetype s = 0; s < espacos_.size(); ++s)
            if (mesmaTabela(espacos_.at(s).tabela, tabela)
                && espacos_.at(s).colunas.join(QLatin1Char(',')).compare(colunas.join(QLatin1Char(',')),
                                                                        Qt::CaseInsensitive)
                       == 0
                && espacos_.at(s).colacoes == colacoes)
                return int(s);
        espacos_ << Espaco{tabela, colunas, colacoes};
        return int(espacos_.size() - 1);
    }

    static Chave chaveEm(const Linha &l, qsizetype versao, const QStringList &colunas, const QStringList &colacoes)
    {
        return indexKey(valoresEm(l, l.versoes.at(versao), colunas), colacoes);
    }

    Chave chave(int linha, int espaco, int versao) const
    {
        const auto it = chaves_.constFind({linha, espaco});
        return it == chaves_.cend() ? std::nullopt : it->at(versao);
    }

    RowRef ref(const Linha &l, int versao) const { return RowRef{l.tabela, l.colunas, l.rowid, l.versoes.value(versao)}; }

    // The version each row keeps, by its "key differs" conflict.
    QHash<int, Destino> destinosDe(const QList<int> &escolhas, const QList<int> &linhas) const
    {
        QHash<int, Destino> r;
        for (const int li : linhas) {
            const Linha &l = linhas_.at(li);
            Destino d;
            d.existe = l.temTabela;
            if (l.conflitoChave >= 0 && escolhas.at(l.conflitoChave) >= 0)
                d.versao = std::max(0, l.versaoDe.value(escolhas.at(l.conflitoChave), 0));
            r.insert(li, d);
        }
        return r;
    }

    // Each "same key" conflict leaves out the rows, other than the one kept,
    // that still stand under its key once every row has its key.
    void deixaDeFora(const QList<int> &escolhas, const QList<int> &linhas, QHash<int, Destino> &destinos) const
    {
        QSet<int> grupos;
        for (const int li : linhas)
            for (const int g : mesmaChaveDe_.value(li))
                grupos.insert(g);
        QList<int> emOrdem(grupos.cbegin(), grupos.cend());
        std::sort(emOrdem.begin(), emOrdem.end());
        for (const int ci : std::as_const(emOrdem)) {
            const RowConflict &c = e_.conflicts.at(ci);
            if (escolhas.at(ci) < 0)
                continue;
            const qint64 mantida = c.versions.at(escolhas.at(ci)).rowid;
            const int s = espacoUnico(c);
            const int primeira = indice_.value({c.table.toLower(), c.versions.first().rowid});
            for (const RowVersion &v : c.versions) {
                const int li = indice_.value({c.table.toLower(), v.rowid});
                if (v.rowid == mantida || !destinos.contains(li) || !destinos[li].existe)
                    continue;
                Destino &d = destinos[li];
                // Under the key still: as the index compares it, or exactly.
                const bool sob = s >= 0 ? chave(li, s, d.versao) == chave(primeira, s, 0)
                                        : valoresEm(linhas_.at(li), linhas_.at(li).versoes.at(d.versao), c.keyColumns)
                                              == valoresEm(linhas_.at(primeira), linhas_.at(primeira).versoes.first(),
                                                           c.keyColumns);
                if (sob) {
                    d.existe = false;
                    d.deixadaPor = int(ci);
                    d.mantida = mantida;
                }
            }
        }
    }

    int espacoUnico(const RowConflict &c) const
    {
        for (const int s : unicas_)
            if (mesmaTabela(espacos_.at(s).tabela, c.table)
                && espacos_.at(s).colunas.join(QLatin1Char(',')).compare(c.keyColumns.join(QLatin1Char(',')),
                                                                        Qt::CaseInsensitive)
                       == 0)
                return s;
        return -1;
    }

    // The conflict that decided what a row became: its own key's, or the
    // one that left it out.
    static int decidiu(const Linha &l, const Destino &d) { return d.deixadaPor >= 0 ? d.deixadaPor : l.conflitoChave; }

    // A row whose key a choice replaced is the only one under each unique key.
    void chavesUnicas(const QList<int> &linhas, const QHash<int, Destino> &destinos, const Finais &finais,
                      const Recusa &recusa) const
    {
        for (const int li : linhas) {
            const Linha &l = linhas_.at(li);
            const Destino d = destinos.value(li);
            if (!d.existe || d.versao == 0 || l.conflitoChave < 0)
                continue;
            for (const int s : unicas_) {
                const Chave k = chave(li, s, d.versao);
                if (!k)
                    continue;
                const Espaco &e = espacos_.at(s);
                const KeyHolders &h = e_.related.under(e.tabela, e.colunas, *k);
                const QList<int> outras = finais.value(s).value(*k);
                if (h.count - h.inConflict.size() + outras.size() <= 1)
                    continue;
                ChoiceRefusal &x = recusa(l.conflitoChave);
                x.duplicates << h.others;
                for (const int o : outras)
                    if (o != li)
                        x.duplicates << ref(linhas_.at(o), destinos.value(o).versao);
            }
        }
    }

    // Whether a row stands under the key of a space once the choices are
    // applied: one of the file's not in conflict, or one in conflict as kept.
    bool fica(int s, const QByteArray &k, const Finais &finais) const
    {
        const Espaco &e = espacos_.at(s);
        const KeyHolders &h = e_.related.under(e.tabela, e.colunas, k);
        return h.count > h.inConflict.size() || finais.value(s).contains(k);
    }

    // Whether the file held a row under the key: in its table, or as an
    // index holds one of its rows.
    bool noArquivo(int s, const QByteArray &k) const
    {
        const Espaco &e = espacos_.at(s);
        return e_.related.under(e.tabela, e.colunas, k).count > 0 || porChave_.contains({s, k});
    }

    // The version kept of a row in conflict refers to a row that stands,
    // where another of its versions (or it) referred to one in the file.
    void referenciasDasLinhas(const QList<int> &linhas, const QHash<int, Destino> &destinos, const Finais &finais,
                              const Recusa &recusa) const
    {
        for (const int li : linhas)
            for (const auto &[f, chaves] : referenciasDe_.value(li)) {
                const int s = paisDe_.at(f);
                const Destino d = destinos.value(li);
                const Chave k = chaves.at(d.versao);
                if (!d.existe || !k || fica(s, *k, finais))
                    continue;
                const bool mantinha = std::any_of(chaves.cbegin(), chaves.cend(),
                                                  [&](const Chave &v) { return !v || noArquivo(s, *v); });
                if (!mantinha)
                    continue; // already broken in the file
                // Its own choice, where another version would refer to a row;
                // else the choice that took the key away from the parent.
                const Linha &l = linhas_.at(li);
                QList<int> culpadas;
                if (l.conflitoChave >= 0
                    && std::any_of(chaves.cbegin(), chaves.cend(),
                                   [&](const Chave &v) { return !v || fica(s, *v, finais); }))
                    culpadas << l.conflitoChave;
                else
                    culpadas = quemTirou(s, *k, destinos);
                if (culpadas.isEmpty() && l.conflitoChave >= 0)
                    culpadas << l.conflitoChave;
                for (const int c : std::as_const(culpadas)) {
                    ChoiceRefusal &x = recusa(c);
                    x.orphans << ref(l, d.versao);
                    ++x.orphanCount;
                }
            }
    }

    // The conflicts whose choice took a key away from the rows of a space.
    QList<int> quemTirou(int s, const QByteArray &k, const QHash<int, Destino> &destinos) const
    {
        QList<int> r;
        for (const int li : porChave_.value({s, k}))
            if (destinos.contains(li))
                if (const int c = decidiu(linhas_.at(li), destinos.value(li)); c >= 0 && !r.contains(c))
                    r << c;
        return r;
    }

    // The rows of the file not in conflict that referred to a key of a row
    // in conflict (any version of it) still refer to a row that stands.
    void referenciasAsLinhas(const QList<int> &linhas, const QHash<int, Destino> &destinos, const Finais &finais,
                             const Recusa &recusa) const
    {
        QSet<QByteArray> vistas;
        for (const int s : QSet<int>(paisDe_.cbegin(), paisDe_.cend()))
            for (const int li : linhas) {
                const int c = decidiu(linhas_.at(li), destinos.value(li));
                if (c < 0 || !chaves_.contains({li, s}))
                    continue;
                for (const Chave &k : chaves_.value({li, s})) {
                    if (!k || fica(s, *k, finais))
                        continue;
                    for (qsizetype f = 0; f < paisDe_.size(); ++f) {
                        const QByteArray marca = QByteArray::number(f) + ':' + QByteArray::number(c) + ':' + *k;
                        if (paisDe_.at(f) != s || vistas.contains(marca))
                            continue;
                        vistas.insert(marca);
                        const ForeignKey &fk = e_.related.foreignKeys.at(f);
                        const KeyHolders &filhas = e_.related.under(fk.child, fk.childColumns, *k);
                        const qint64 n = filhas.count - filhas.inConflict.size();
                        if (n <= 0)
                            continue;
                        ChoiceRefusal &x = recusa(c);
                        x.orphans << filhas.others;
                        x.orphanCount += n;
                    }
                }
            }
    }

    const RebuildExamination &e_;
    QList<Linha> linhas_;
    QHash<QPair<QString, qint64>, int> indice_;
    QList<QList<int>> linhasDe_;          // conflict -> its rows
    QHash<int, QList<int>> mesmaChaveDe_; // row -> its "same key" conflicts
    QList<Espaco> espacos_;
    QList<int> unicas_; // the spaces of the unique keys
    QList<int> paisDe_; // the parent's space of each reference
    // (row, space) -> the key of each of its versions, and row -> its spaces
    QHash<QPair<int, int>, QList<Chave>> chaves_;
    QHash<int, QList<int>> espacosDe_;
    // row -> (reference, the key each of its versions refers to)
    QHash<int, QList<QPair<int, QList<Chave>>>> referenciasDe_;
    // (space, key) -> the rows some version of which takes it, or refers to it
    QHash<Lugar, QList<int>> porChave_;
    QHash<Lugar, QList<int>> porReferencia_;
};

// The version kept of each conflict by the choices (-1: none covers it): the
// same conflict, versions and all, and a version that may be kept.
QList<int> escolhidas(const RebuildExamination &e, const QList<ConflictChoice> &choices)
{
    QList<int> r;
    for (const RowConflict &c : e.conflicts) {
        int kept = -1;
        for (const ConflictChoice &x : choices)
            if (x.conflict == c && x.kept >= 0 && x.kept < c.versions.size() && c.versions.at(x.kept).keepable) {
                kept = x.kept;
                break;
            }
        r << kept;
    }
    return r;
}

} // namespace choices_detail

qint64 ChoicePlan::leftOutOf(const QString &table) const
{
    return std::count_if(leftOut.cbegin(), leftOut.cend(), [&table](const LeftOutRow &l) {
        return l.row.table.compare(table, Qt::CaseInsensitive) == 0;
    });
}

ChoicePlan planChoices(const RebuildExamination &examination, const QList<ConflictChoice> &choices)
{
    using namespace choices_detail;
    const Avaliador avaliador(examination);
    const QList<int> escolhas = escolhidas(examination, choices);
    ChoicePlan r = avaliador.avalia(escolhas, avaliador.todas());
    for (qsizetype ci = 0; ci < examination.conflicts.size(); ++ci)
        if (escolhas.at(ci) < 0)
            r.uncovered << examination.conflicts.at(ci);
    return r;
}

QList<ConflictChoice> defaultChoices(const RebuildExamination &examination, const QList<ConflictChoice> &start)
{
    using namespace choices_detail;
    const Avaliador avaliador(examination);
    const QList<int> antes = escolhidas(examination, start);
    // The candidates of each conflict, in the order they are tried.
    QList<QList<int>> candidatas;
    for (qsizetype ci = 0; ci < examination.conflicts.size(); ++ci) {
        const QList<RowVersion> &versoes = examination.conflicts.at(ci).versions;
        QList<int> c;
        const auto poe = [&c, &versoes](qsizetype v) {
            if (v >= 0 && versoes.at(v).keepable && !c.contains(int(v)))
                c << int(v);
        };
        poe(antes.at(ci));
        for (qsizetype v = 0; v < versoes.size(); ++v)
            if (versoes.at(v).shown)
                poe(v);
        for (qsizetype v = 0; v < versoes.size(); ++v)
            if (versoes.at(v).index.isEmpty())
                poe(v);
        for (qsizetype v = 0; v < versoes.size(); ++v)
            poe(v);
        candidatas << (c.isEmpty() ? QList<int>{0} : c);
    }
    QList<int> escolhas;
    for (const QList<int> &c : std::as_const(candidatas))
        escolhas << c.first();
    // Each refused one moves on to the next candidate accepted, until none
    // moves (a refusal another choice causes may go once that one moved).
    for (qsizetype volta = 0; volta <= examination.conflicts.size(); ++volta) {
        bool mudou = false;
        for (const ChoiceRefusal &x : avaliador.avalia(escolhas, avaliador.todas()).refusals) {
            const QList<int> &c = candidatas.at(x.conflict);
            for (qsizetype i = c.indexOf(escolhas.at(x.conflict)) + 1; i < c.size(); ++i) {
                QList<int> outra = escolhas;
                outra[x.conflict] = c.at(i);
                if (!avaliador.recusada(outra, x.conflict)) {
                    escolhas = outra;
                    mudou = true;
                    break;
                }
            }
        }
        if (!mudou)
            break;
    }
    QList<ConflictChoice> r;
    for (qsizetype ci = 0; ci < examination.conflicts.size(); ++ci)
        r << ConflictChoice{examination.conflicts.at(ci), escolhas.at(ci)};
    return r;
}

QList<QList<std::optional<ChoiceRefusal>>> versionRefusals(const RebuildExamination &examination,
                                                           const QList<ConflictChoice> &choices)
{
    using namespace choices_detail;
    const Avaliador avaliador(examination);
    const QList<int> escolhas = escolhidas(examination, choices);
    QList<QList<std::optional<ChoiceRefusal>>> r;
    for (qsizetype ci = 0; ci < examination.conflicts.size(); ++ci) {
        const QList<int> vizinhas = avaliador.vizinhas(int(ci));
        QList<std::optional<ChoiceRefusal>> versoes;
        for (qsizetype v = 0; v < examination.conflicts.at(ci).versions.size(); ++v) {
            std::optional<ChoiceRefusal> recusa;
            if (examination.conflicts.at(ci).versions.at(v).keepable) {
                QList<int> outra = escolhas;
                outra[ci] = int(v);
                for (const ChoiceRefusal &x : avaliador.avalia(outra, vizinhas).refusals)
                    if (x.conflict == ci)
                        recusa = x;
            }
            versoes << recusa;
        }
        r << versoes;
    }
    return r;
}

} // namespace vek::sql
