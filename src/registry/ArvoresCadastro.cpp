/*
 * Turns the stored parent-child links of one company, month and type into a tree in memory, and a
 * tree into indented text. Both loaders count the links first, set up the root themselves and then
 * hand it to Ramifica, which reads the children of each node and recurses. What differs between
 * them is the label function passed to Ramifica: each keeps one query whose company, month and
 * type are bound once, and per node binds the node number, executes, reads and closes it.
 */
#include "registry/ArvoresCadastro.h"

#include "platform/sql/Query.h"
#include "platform/text/Characters.h"

#include <QSet>

namespace arvorescadastro_detail {

// One chart or tree of the company and month.
struct Origem {
    // Held by reference, so the connection must outlive the Origem.
    vek::sql::Connection &conexao;
    QString empresa;
    QDate mesAno;
    int tipo;

    vek::sql::Params chave() const
    {
        // The names must match the placeholders in the statements these parameters are bound to.
        return {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mesAno},
                {QStringLiteral("tpoid"), tipo}};
    }
    // The children of a node in the order their links were stored.
    QList<qint64> filhos(const char *tabela, qint64 unoid) const
    {
        vek::sql::Query q(conexao, QStringLiteral("SELECT unoidfilha FROM %1 WHERE unoid = :unoid "
                                                  "AND entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                                  "AND tpoid = :tpoid ORDER BY rloid")
                                       .arg(QLatin1String(tabela)));
        q.bind(chave()).bind(QStringLiteral("unoid"), unoid);
        q.exec();
        // The list is read to the end before Ramifica recurses, so no children query stays half
        // read while the next level queries.
        QList<qint64> r;
        while (q.next())
            r << q.value(0).toLongLong();
        return r;
    }
    int ligacoes(const char *tabela) const
    {
        return conexao
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                   "AND tpoid = :tpoid")
                        .arg(QLatin1String(tabela)),
                    chave())
            .toInt();
    }
};

// Adds the children of no below it, depth first; a child already on the way
// from the root is left out.
template <typename Rotulo>
void Ramifica(const Origem &o, const char *tabela, TNoArvore &no, QSet<qint64> &caminho, const Rotulo &rotulo)
{
    for (const qint64 filho : o.filhos(tabela, no.Unoid)) {
        // Only ancestors count: with links 1-2 and 2-1 the second 1 is dropped, while a unit
        // linked below both 2 and 3 appears under each.
        if (caminho.contains(filho))
            continue;
        TNoArvore n;
        n.Unoid = filho;
        rotulo(n);
        caminho.insert(filho);
        Ramifica(o, tabela, n, caminho, rotulo);
        caminho.remove(filho);
        // The child joins its parent once its own subtree is complete, so growing this vector
        // cannot move a node that a recursive call still refers to.
        no.Filhos.push_back(std::move(n));
    }
}

void Linhas(const TNoArvore &no, int nivel, QStringList &saida)
{
    // Parent before children: A with child B and grandchild C gives "A", then one tab and "B",
    // then two tabs and "C".
    saida << QString(nivel, QLatin1Char('\t')) + no.Texto;
    for (const TNoArvore &f : no.Filhos)
        Linhas(f, nivel + 1, saida);
}

} // namespace arvorescadastro_detail

using arvorescadastro_detail::Origem;

std::optional<TNoArvore> CarregaOrganograma(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                                            int tipo)
{
    const Origem o{conexao, empresa, mesAno, tipo};
    const char *const tabela = "RelacionamentosOrganogramas";
    if (o.ligacoes(tabela) == 0)
        return std::nullopt;
    vek::sql::Query sigla(conexao, QStringLiteral("SELECT unosigla FROM UnidadesOrganogramas WHERE unoid = :unoid "
                                                  "AND entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                                  "AND tpoid = :tpoid"));
    sigla.bind(o.chave());
    auto rotulo = [&sigla](TNoArvore &n) {
        sigla.bind(QStringLiteral("unoid"), n.Unoid);
        sigla.exec();
        // A unit without a row stays in the tree with an empty text.
        n.Texto = sigla.next() ? sigla.value(0).toString() : QString();
        sigla.close();
    };
    TNoArvore raiz;
    raiz.Unoid = 1;
    rotulo(raiz);
    // The root starts on the path, so a link back to unit 1 is skipped as well.
    QSet<qint64> caminho{raiz.Unoid};
    arvorescadastro_detail::Ramifica(o, tabela, raiz, caminho, rotulo);
    return raiz;
}

std::optional<TNoArvore> CarregaArvoreParticipacoes(vek::sql::Connection &conexao, const QString &empresa,
                                                    QDate mesAno, int tipo)
{
    const Origem o{conexao, empresa, mesAno, tipo};
    const char *const tabela = "RelacionamentoAcionista";
    if (o.ligacoes(tabela) == 0)
        return std::nullopt;
    TNoArvore raiz;
    raiz.Texto = vek::text::leftCharacters(
        conexao
            .scalar(QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = :entCodigo "
                                   "AND mrfMesAno = :mrfMesAno"),
                    {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mesAno}})
            .toString(),
        35);
    // A shareholder-tree node shows its shareholder, a participation-tree node its participated company.
    const bool acionistas = tipo == ArvoreAcionistas;
    vek::sql::Query holding(
        conexao, QStringLiteral("SELECT pess.pesRazaoSocial, p.pesIDAcionista, p.pesIDParticipada\n"
                                "FROM ParticipacoesAcionarias p INNER JOIN Pessoas pess ON p.entCodigo = pess.entCodigo\n"
                                "  AND p.mrfMesAno = pess.mrfMesAno AND pess.pesID = p.%1\n"
                                "WHERE p.unoid = :unoid AND p.entCodigo = :entCodigo AND p.mrfMesAno = :mrfMesAno\n"
                                "  AND p.tpoid = :tpoid")
                     .arg(acionistas ? QStringLiteral("pesIDAcionista") : QStringLiteral("pesIDParticipada")));
    holding.bind(o.chave());
    auto rotulo = [&holding, acionistas](TNoArvore &n) {
        holding.bind(QStringLiteral("unoid"), n.Unoid);
        holding.exec();
        // A node without a holding, or whose person is not in Pessoas for the month, keeps an
        // empty text and both persons at 0.
        if (holding.next()) {
            n.Texto = holding.value(0).toString();
            const qint64 acionista = holding.value(1).toLongLong();
            const qint64 participada = holding.value(2).toLongLong();
            // For shareholder 5 holding company 9, the shareholder tree gives PessoaNo 5 and
            // PessoaLigada 9, the participation tree 9 and 5.
            n.PessoaNo = acionistas ? acionista : participada;
            n.PessoaLigada = acionistas ? participada : acionista;
        }
        holding.close();
    };
    QSet<qint64> caminho{raiz.Unoid};
    arvorescadastro_detail::Ramifica(o, tabela, raiz, caminho, rotulo);
    return raiz;
}

QStringList LinhasArvore(const TNoArvore &raiz)
{
    QStringList r;
    arvorescadastro_detail::Linhas(raiz, 0, r);
    return r;
}
