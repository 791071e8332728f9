/*
 * Reads and changes the nodes and links that make up a tree, held in one table of nodes and one of
 * links, where a link row names the parent in unoid and the child in unoidfilha. Inserts number
 * node and link from the current maxima and write both in one transaction. Both removals end in
 * ExcluiSubarvore, which loads the links, works out in memory which nodes lose their last path
 * from node 0, and then deletes. The menu functions touch no data and decide from their arguments
 * alone.
 */
#include "registry/EdicaoArvores.h"

#include "platform/sql/Query.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <utility>

namespace edicaoarvores_detail {

vek::sql::Params Parametros(const TChaveArvore &c)
{
    return {{QStringLiteral("entCodigo"), c.Empresa}, {QStringLiteral("mrfMesAno"), c.Mes},
            {QStringLiteral("tpoid"), c.Tipo}};
}

// Completes a statement that has no WHERE yet; further conditions are appended after it with AND.
// Its three placeholders are the names that Parametros fills.
const QString DaArvore =
    QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND tpoid = :tpoid");

qint64 Maximo(vek::sql::Connection &conexao, const TChaveArvore &chave, const char *coluna, const char *tabela)
{
    // MAX over no rows is NULL, which converts to 0, so the first number given out in an empty
    // tree is 1. Table and column names are put into the text because placeholders can stand only
    // for values.
    return conexao
        .scalar(QStringLiteral("SELECT MAX(%1) AS Codigo FROM %2").arg(QLatin1String(coluna), QLatin1String(tabela))
                    + DaArvore,
                Parametros(chave))
        .toLongLong();
}

std::optional<TUnidade> Unidade(vek::sql::Connection &conexao, const TChaveArvore &chave, const QString &condicao,
                                const QPair<QString, QVariant> &valor)
{
    // The placeholder inside condicao must carry the name in valor.first. Should several units
    // match, the order makes the lowest unoid the answer.
    vek::sql::Query q(conexao, QStringLiteral("SELECT unoid, unosigla, unodescricao FROM UnidadesOrganogramas")
                                   + DaArvore + QStringLiteral(" AND ") + condicao + QStringLiteral(" ORDER BY unoid"));
    q.bind(Parametros(chave)).bind(valor.first, valor.second);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return TUnidade{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

// Removes the nodes in raizes from a chart or tree, with their links, and the
// nodes below them that are no longer reachable from node 0 (the company, or
// the parent of a chart's root). Answers the nodes removed.
QSet<qint64> ExcluiSubarvore(vek::sql::Connection &conexao, const TChaveArvore &chave, const char *ligacoes,
                             const char *nos, const QSet<qint64> &raizes)
{
    const vek::sql::Params p = Parametros(chave);
    QList<std::pair<qint64, qint64>> arestas;
    {
        vek::sql::Query q(conexao, QStringLiteral("SELECT unoid, unoidfilha FROM %1").arg(QLatin1String(ligacoes)) + DaArvore
                                       + QStringLiteral(" ORDER BY rloid"));
        q.bind(p);
        q.exec();
        while (q.next())
            arestas << std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()};
    }
    // One parent may have many children and a child several parents, so the links form a graph and
    // not a strict tree.
    QMultiHash<qint64, qint64> filhos;
    for (const auto &[pai, filho] : arestas)
        filhos.insert(pai, filho);
    // Each node once: a cycle in the stored links ends.
    auto alcancaveis = [&](const QList<qint64> &inicio, const QSet<qint64> &barreira) {
        // The starting nodes are not put in vistos, and nodes of the barrier are neither entered
        // nor passed through.
        QSet<qint64> vistos;
        QList<qint64> pilha = inicio;
        while (!pilha.isEmpty()) {
            const qint64 n = pilha.takeLast();
            // Entries with equal keys lie next to each other in a QMultiHash, so the walk stops at
            // the first different key.
            for (auto it = filhos.constFind(n); it != filhos.cend() && it.key() == n; ++it)
                if (!barreira.contains(it.value()) && !vistos.contains(it.value())) {
                    vistos.insert(it.value());
                    pilha << it.value();
                }
        }
        return vistos;
    };
    // Candidates for removal. A root that lies below another root is skipped by the barrier but is
    // itself a starting point, so its own descendants are still found.
    const QSet<qint64> abaixo = alcancaveis(QList<qint64>(raizes.cbegin(), raizes.cend()), raizes);
    // What survives is whatever node 0 still reaches without passing a removed root. With links
    // 0-1, 1-2, 1-3, 2-4 and 3-4, removing 2 makes 4 a candidate, but 0-1-3-4 keeps it, so only 2
    // goes.
    const QSet<qint64> mantidos = alcancaveis({0}, raizes);
    // The roots go in any case, even when another path leads to them.
    QSet<qint64> excluidos = raizes;
    for (const qint64 n : abaixo)
        if (!mantidos.contains(n))
            excluidos.insert(n);

    vek::sql::Transaction transacao(conexao);
    for (const qint64 n : excluidos) {
        vek::sql::Params pn = p;
        pn << qMakePair(QStringLiteral("no"), QVariant(n));
        // Links go in both directions: those from a parent that stays, and those to a child that
        // stays through another parent. Otherwise a link would name a node that is gone.
        conexao.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(ligacoes)) + DaArvore
                            + QStringLiteral(" AND (unoidfilha = :no OR unoid = :no)"),
                        pn);
        conexao.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(nos)) + DaArvore
                            + QStringLiteral(" AND unoid = :no"),
                        pn);
    }
    transacao.commit();
    return excluidos;
}

} // namespace edicaoarvores_detail

using edicaoarvores_detail::DaArvore;
using edicaoarvores_detail::Parametros;

// --- organisation charts ------------------------------------------------------------------

qint64 GeraIDUNO(vek::sql::Connection &conexao, const TChaveArvore &chave)
{
    return edicaoarvores_detail::Maximo(conexao, chave, "unoid", "UnidadesOrganogramas");
}

qint64 GeraIDRLO(vek::sql::Connection &conexao, const TChaveArvore &chave)
{
    return edicaoarvores_detail::Maximo(conexao, chave, "rloid", "RelacionamentosOrganogramas");
}

std::optional<TUnidade> UnidadePorSigla(vek::sql::Connection &conexao, const TChaveArvore &chave, const QString &sigla)
{
    return edicaoarvores_detail::Unidade(conexao, chave, QStringLiteral("unosigla = :sigla"),
                                         {QStringLiteral("sigla"), sigla});
}

std::optional<TUnidade> UnidadePorId(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid)
{
    return edicaoarvores_detail::Unidade(conexao, chave, QStringLiteral("unoid = :unoid"),
                                         {QStringLiteral("unoid"), unoid});
}

QString VerificaUnidade(const QString &sigla, const QString &descricao)
{
    // The abbreviation is tested first, so with both values empty its message is the one answered.
    // Whether the abbreviation is already taken is not tested here.
    if (sigla.isEmpty())
        return MsgSiglaObrigatoria;
    if (descricao.isEmpty())
        return MsgDescricaoObrigatoria;
    return {};
}

qint64 InsereUnidade(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 pai, const QString &sigla,
                     const QString &descricao)
{
    vek::sql::Transaction transacao(conexao);
    // The maxima are read inside the transaction that uses them. With unit 7 and link 9 as the
    // largest, the new unit is 8 and its link 10.
    const qint64 unoid = GeraIDUNO(conexao, chave) + 1;
    vek::sql::Params p = Parametros(chave);
    // One parameter list serves both inserts, though each statement names only some of its
    // entries.
    p << qMakePair(QStringLiteral("unoid"), QVariant(unoid)) << qMakePair(QStringLiteral("sigla"), QVariant(sigla))
      << qMakePair(QStringLiteral("descricao"), QVariant(descricao))
      << qMakePair(QStringLiteral("rloid"), QVariant(GeraIDRLO(conexao, chave) + 1))
      << qMakePair(QStringLiteral("pai"), QVariant(pai));
    conexao.execute(QStringLiteral("INSERT INTO UnidadesOrganogramas (entcodigo, mrfmesano, unoid, tpoid, unosigla, "
                                   "unodescricao) VALUES (:entCodigo, :mrfMesAno, :unoid, :tpoid, :sigla, :descricao)"),
                    p);
    // The new unit is the child here: :unoid goes into unoidfilha, and the column unoid takes the
    // parent.
    conexao.execute(QStringLiteral("INSERT INTO RelacionamentosOrganogramas (entcodigo, mrfmesano, rloid, tpoid, "
                                   "unoidfilha, unoid) VALUES (:entCodigo, :mrfMesAno, :rloid, :tpoid, :unoid, :pai)"),
                    p);
    transacao.commit();
    return unoid;
}

void AlteraUnidade(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid, const QString &sigla,
                   const QString &descricao)
{
    vek::sql::Params p = Parametros(chave);
    p << qMakePair(QStringLiteral("unoid"), QVariant(unoid)) << qMakePair(QStringLiteral("sigla"), QVariant(sigla))
      << qMakePair(QStringLiteral("descricao"), QVariant(descricao));
    // Links refer to units by number, so a changed abbreviation or description leaves them valid.
    conexao.execute(QStringLiteral("UPDATE UnidadesOrganogramas SET unosigla = :sigla, unodescricao = :descricao")
                        + DaArvore + QStringLiteral(" AND unoid = :unoid"),
                    p);
}

int ExcluiUnidade(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid)
{
    // The count includes the unit itself: a unit with nothing below it answers 1.
    return int(edicaoarvores_detail::ExcluiSubarvore(conexao, chave, "RelacionamentosOrganogramas",
                                                     "UnidadesOrganogramas", {unoid})
                   .size());
}

// --- shareholder and participation trees ----------------------------------------------------

bool IsPesFisica(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 pesID)
{
    // Both "F" and "f" count as a natural person; a NULL pesNatureza reads as empty text and
    // answers false.
    return conexao
               .scalar(QStringLiteral("SELECT pesNatureza FROM Pessoas WHERE pesID = :pesID AND entCodigo = :entCodigo "
                                      "AND mrfMesAno = :mrfMesAno"),
                       {{QStringLiteral("pesID"), pesID},
                        {QStringLiteral("entCodigo"), empresa},
                        {QStringLiteral("mrfMesAno"), mes}})
               .toString()
               .compare(QLatin1String("F"), Qt::CaseInsensitive)
           == 0;
}

int ExcluiNoParticipacao(vek::sql::Connection &conexao, const TChaveArvore &chave, qint64 unoid, qint64 acionista,
                         qint64 participada)
{
    // A set, so a node that the reverse search finds again is not counted twice.
    QSet<qint64> raizes{unoid};
    vek::sql::Params p = Parametros(chave);
    // The two are crossed on purpose: for a holding of person 10 in company 20, the reverse row
    // has 20 as shareholder and 10 as participated company.
    p << qMakePair(QStringLiteral("acionista"), QVariant(participada))
      << qMakePair(QStringLiteral("participada"), QVariant(acionista));
    // A NULL unoid would convert to 0 and make the starting node of the reachability walk a root
    // to remove, along with its links, hence the last condition.
    vek::sql::Query inversa(conexao, QStringLiteral("SELECT unoid FROM ParticipacoesAcionarias") + DaArvore
                                         + QStringLiteral(" AND pesIDAcionista = :acionista "
                                                          "AND pesIDParticipada = :participada AND unoid IS NOT NULL"));
    inversa.bind(p);
    inversa.exec();
    while (inversa.next())
        raizes.insert(inversa.value(0).toLongLong());
    inversa.close();
    return int(edicaoarvores_detail::ExcluiSubarvore(conexao, chave, "RelacionamentoAcionista",
                                                     "ParticipacoesAcionarias", raizes)
                   .size());
}

// --- the trees' menus ---------------------------------------------------------------------

TMenuArvore MenuOrganograma(int indiceSelecionado, int qtdRelacionamentos)
{
    TMenuArvore m;
    // Index 0 without links leaves only the first item, index 0 with 3 links adds the second, and
    // index 2 offers all three. The first item keeps its default of true throughout.
    m.Terceiro = indiceSelecionado != 0;
    m.Segundo = indiceSelecionado != 0 || qtdRelacionamentos != 0;
    return m;
}

TMenuArvore MenuArvoreParticipacao(int indiceSelecionado, bool marcada, bool pessoaFisica)
{
    // Tested before the flags, so index 0 offers insert even when marcada or pessoaFisica is true.
    if (indiceSelecionado == 0)
        return {true, false, false};
    // Either flag alone is enough to withhold insert, while edit and delete stay available.
    if (marcada || pessoaFisica)
        return {false, true, true};
    return {true, true, true};
}
