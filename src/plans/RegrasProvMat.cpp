/*
 * Provides the settings with which the mathematical provision quadros are opened, and small
 * look-ups on the plan being filled in. The kind, the situation and the by-fund switch select a
 * fixed quadro, the options of the selection chain and the tables and keys of the grid. The
 * look-ups read the plan's funds and decide whether its values may be edited.
 */
#include "plans/RegrasProvMat.h"

#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <iterator>

namespace regrasprovmat_detail {

// The first four values form the search key, and each combination occurs once. Only kinds 4 and 7
// have a by-fund entry.
constexpr TQuadroProvMat Quadros[] = {
    {1, "N", true, false, 50, "Quadro 43 - Quadro de Provisões Matemáticas por Processo - Planos Novos"},
    {1, "N", false, false, 50, "Quadro 43 - Quadro de Provisões Matemáticas por Processo"},
    {1, "B", false, false, 50, "Quadro 43 - Quadro de Provisões Matemáticas por Processo - Planos Bloqueados"},
    {2, "N", false, false, 214, "Quadro 60 - Quadro de Provisões Matemáticas por Processo de Vida Individual/Dotal"},
    {4, "N", false, false, 219, "Quadro 64 - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Provisões Matemáticas"},
    {7, "N", false, false, 230, "Quadro 74 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Provisões Matemáticas"},
    {4, "N", false, true, 365,
     "Quadro 64A - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Provisões Matemáticas por Fundo"},
    {7, "N", false, true, 366,
     "Quadro 74A - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Provisões Matemáticas por Fundo"},
};

} // namespace regrasprovmat_detail

const TQuadroProvMat *QuadroProvMat(int tipo, const QString &situacao, bool novos, bool porFundo)
{
    // The new-plans flag counts for kind 1 alone: kind 4 finds the same entry with it on or off.
    // Kind 1 with "B" and the flag on has no entry, nor has kind 2 by fund, so callers must handle
    // nullptr. The pointer refers to the constant table and is not to be freed.
    for (const TQuadroProvMat &q : regrasprovmat_detail::Quadros)
        if (q.Tipo == tipo && situacao == QLatin1String(q.Situacao) && q.Novos == (novos && tipo == 1)
            && q.PorFundo == porFundo)
            return &q;
    return nullptr;
}

TOpcoesCadeia OpcoesProvMat(int tipo, const QString &situacao)
{
    // The false switches are set as well, so the result does not hang on the defaults of
    // TOpcoesCadeia.
    TOpcoesCadeia o;
    o.Tipo = tipo;
    o.Situacao = situacao;
    o.SituacaoEmTodos = true;
    o.ProcessoPorTipo = true;
    o.RegimesDistintos = false;
    o.RendaNaLocalizacao = false;
    o.DetalheTodosTipos = true;
    return o;
}

TGradeCatalogo GradeProvMat(bool porFundo)
{
    TGradeCatalogo g;
    g.Valor2 = QStringLiteral("vdrNumero");
    g.SuperNormal = true;
    g.Numerar = true;
    // By fund, funCGC joins the key, since a plan then has one row per fund and month. This
    // condition also needs :plnNumProc bound, which the other branch does not use. Both expect the
    // values table under the alias V.
    if (porFundo) {
        g.Tabela = QStringLiteral("ValoresProvMatFundo");
        g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("plnCodigo"),
                    QStringLiteral("funCGC")};
        g.CondicaoValores = QStringLiteral("EXISTS (SELECT * FROM Planos P WHERE P.entCodigo = V.entCodigo "
                                           "AND P.plnCodigo = V.plnCodigo AND P.plnNumProc = :plnNumProc "
                                           "AND P.tpCodigo = :tpCodigo)");
    } else {
        g.Tabela = QStringLiteral("ValoresProvMat");
        g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("plnCodigo")};
        g.CondicaoValores = QStringLiteral("EXISTS (SELECT * FROM Planos P WHERE P.entCodigo = V.entCodigo "
                                           "AND P.plnCodigo = V.plnCodigo AND P.tpCodigo = :tpCodigo)");
        g.ContaExcluidos = true;
        g.TabelaExcluidos = QStringLiteral("PlanosCriticas");
        g.ChavesExcluidos = {QStringLiteral("tpbSeq"), QStringLiteral("trgCodigo")};
    }
    return g;
}

int RegimeCriticas(int tipo, int regime)
{
    // Kind 4 gives 0 whatever the regime; kind 7 with regime 2 gives 2.
    return tipo == 4 ? 0 : regime;
}

QStringList FundosDoPlano(vek::sql::Connection &conexao, const QString &empresa, int plano, const QString &processo)
{
    // The join also checks the process: a plan code that belongs to another process number yields
    // an empty list.
    vek::sql::Query q(conexao, QStringLiteral("SELECT PC.funCGC FROM PlanosCNPJ PC INNER JOIN Planos P "
                                              "ON P.entCodigo = PC.entCodigo AND P.plnCodigo = PC.plnCodigo "
                                              "WHERE PC.entCodigo = :entCodigo AND PC.plnCodigo = :plano "
                                              "AND P.plnNumProc = :processo ORDER BY PC.funCGC"));
    q.bind(QStringLiteral("entCodigo"), empresa);
    q.bind(QStringLiteral("plano"), plano);
    q.bind(QStringLiteral("processo"), processo);
    q.exec();
    QStringList r;
    while (q.next())
        r << vek::sql::toText(q.value(0));
    return r;
}

QString PrimeiroFundo(const QStringList &fundos)
{
    // "0" stands for a plan without funds. With the list from FundosDoPlano, the first entry is
    // the lowest CNPJ.
    return fundos.isEmpty() ? QStringLiteral("0") : fundos.first();
}

bool PlanoEditavel(vek::sql::Connection &conexao, const QString &empresa, int plano, int tipoProcesso)
{
    // Code 0 means no plan is selected, so the query is skipped.
    if (plano == 0)
        return false;
    const QVariant tipo = conexao.scalar(
        QStringLiteral("SELECT tpCodigo FROM Planos WHERE entCodigo = :entCodigo AND plnCodigo = :plnCodigo"),
        {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("plnCodigo"), plano}});
    // A plan that is not found gives null, which must be tested before the conversion to a number;
    // it counts as not editable.
    return !tipo.isNull() && vek::sql::toInt(tipo) == tipoProcesso;
}
