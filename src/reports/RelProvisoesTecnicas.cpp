/*
 * Prints one catalogue of account lines for one plan situation at a time. PreparaParte normalises
 * the situation, picks the title, stops early for a company without blocked plans, and otherwise
 * sets the situation as the catalogue's key value before opening the lines. Its result tells the
 * caller whether the part is empty.
 */
#include "reports/RelProvisoesTecnicas.h"

#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "frame/RelatSituacao.h"

namespace relprovisoestecnicas_detail {

const TMembroCatalogo ProvisoesTecnicas{.cabecalho = TCabecalhoCatalogo::Empresa,
                                        .numero = nullptr, .quadro = 33, .tabela = "ValoresProvTec",
                                        .chave = "valSituPlano", .valor = TValorCatalogo::Campo,
                                        .titulo = "Quadro 16 - Provisões Técnicas", .colunaTitulos = "Especificação",
                                        .colunaValores = "Valor"};

const TTitulosSituacao Titulos{QStringLiteral("Quadro 16 - Provisões Técnicas - Planos Novos"),
                               QStringLiteral("Quadro 16 - Provisões Técnicas - Planos Bloqueados"),
                               QStringLiteral("Quadro 16 - Provisões Técnicas")};

} // namespace relprovisoestecnicas_detail

bool EmpresaReportaPlanosBloqueados(const QString &empresa)
{
    const QString codigo = empresa.left(5).trimmed();
    // Splitting an empty list yields one empty entry, which a blank company code would match
    // without the isEmpty test.
    return !codigo.isEmpty() && EmpresasPlanosBloqueados.split(QLatin1Char(',')).contains(codigo);
}

TRptProvisoesTecnicas::TRptProvisoesTecnicas() : TRptCatalogo(relprovisoestecnicas_detail::ProvisoesTecnicas) {}

bool TRptProvisoesTecnicas::PreparaParte(const QString &parte)
{
    Parte = parte.trimmed().toUpper();
    lblTitulo->caption = relprovisoestecnicas_detail::Titulos.Titulo(Parte);
    // Returns before Abre, so no query is opened and sqlLinhas is not consulted for this part.
    if (Parte == QLatin1String("B") && !EmpresaReportaPlanosBloqueados(Referencia.Empresa))
        return true;
    ValorChave = Parte;
    Abre();
    // The lines keep every field of the quadro in the month, with or without a value.
    return sqlLinhas.isEmpty();
}
