/*
 * Lists the quadros that can be exported and finds the one asked for. Each row joins a quadro
 * number and title to a description of the grid its values come from, made by one of two local
 * helpers. The table is built once, on the first call, and the lookup returns a reference into it,
 * so the caller must not modify or free the row.
 */
#include "operations/ExportacoesQuadros.h"

#include "frame/Global.h"

#include <algorithm>

namespace {

// The company's values of the month for the plans in their normal situation.
TGradeCatalogo ValoresBalanco()
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresBalanDemon");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};
    // The condition uses the alias V, so it works only in a query that gives that alias to the
    // values table.
    g.CondicaoValores = QStringLiteral("V.valSituPlano = 'N'");
    return g;
}

// The credit-risk capital: only while the quadro itself is in force.
TGradeCatalogo ValoresCAcred2()
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresCAcred2");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};
    g.QuadroVigente = true;
    return g;
}

} // namespace

const std::vector<TExportacaoQuadro> &ExportacoesQuadros()
{
    // The rows keep their own copy of the grid description. The lookup is linear, so their order
    // does not matter to it, but a repeated number would hide the later row.
    static const std::vector<TExportacaoQuadro> membros{
        {34, QStringLiteral("Quadro: Q22A - Balanço Patrimonial - Ativo"), ValoresBalanco()},
        {35, QStringLiteral("Quadro: Q22P - Balanço Patrimonial - Passivo"), ValoresBalanco()},
        {36, QStringLiteral("Quadro: Q23 - Demonstração - Resultado no Período"), ValoresBalanco()},
        {40, QStringLiteral("Quadro: Q27 - Demonstração - Margem de Solvência"), ValoresBalanco()},
        {41, QStringLiteral("Quadro: Q28 - Demonstração - Patrimônio Líquido Ajustado"), ValoresBalanco()},
        {311, QStringLiteral("Quadro: Q23R - Demonstração - Resultado no Período - Resseguros"), ValoresBalanco()},
        {338, QStringLiteral("Quadro: Q25B - Demonstração - Fluxos de Caixa"), ValoresBalanco()},
        {363, QStringLiteral("Quadro: Q90 - Capital Adicional baseado nos Riscos de Crédito - Parcela 2 (CACred2)"),
         ValoresCAcred2()},
    };
    return membros;
}

const TExportacaoQuadro &ExportacaoDoQuadro(int quadro)
{
    const auto &m = ExportacoesQuadros();
    const auto it = std::find_if(m.begin(), m.end(), [quadro](const TExportacaoQuadro &e) { return e.Quadro == quadro; });
    // There is no empty result to return by reference, so an unknown number, such as 37, throws
    // with the number in the message.
    if (it == m.end())
        throw EVek(QStringLiteral("O quadro %1 não é exportado.").arg(quadro));
    return *it;
}
