/*
 * Prints the credit-risk capital quadros and the list of retained premiums and claims. The
 * first-part report takes the quadro id from its caller, checks with its own header query that the
 * market lists it, and takes its title from the same row before the lines are opened. The second
 * part has a fixed quadro and title, so it goes through MontaCatalogo as a plain member. Quadro 91
 * is not a catalogue report but a column list built on one SQL statement and printed by
 * ImprimeLista.
 */
#include "reports/RelCapitalCredito.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"

namespace relcapitalcredito_detail {

using C = TCabecalhoCatalogo;
using V = TValorCatalogo;

// The quadro comes from the header, by its id.
const TMembroCatalogo CapAdRiscCred1 = {.cabecalho = C::Empresa, .numero = nullptr,
                                        .quadro = 0, .tabela = "ValoresCAcred1", .chave = nullptr, .valor = V::Rotulo,
                                        .titulo = "Quadro ", .colunaTitulos = "Nome da Conta", .colunaValores = "Valor"};
// The lines are filtered by quaID 363, while the printed number 90 is only text in the title. With
// chave null, the value table is joined by field, company and month alone.
const TMembroCatalogo CapAdRiscCred2 = {.cabecalho = C::Empresa, .numero = nullptr,
                                        .quadro = 363, .tabela = "ValoresCAcred2", .chave = nullptr, .valor = V::Campo,
                                        .titulo = "Quadro 90 - Capital Adicional - Parcela 2 (CAcred2)",
                                        .colunaTitulos = "Especificação", .colunaValores = ""};

// The company row and the quadro's number and name, when the quadro is listed
// for the market.
const char *const SqlCabecalhoQuadro =
    "SELECT Q.quaID, (Q.quaNum || ' - ' || Q.quaNome) AS Titulo, E.entCodigo, E.entNome, E.mrfMesAno "
    "FROM Entidades E, Quadros Q "
    "WHERE E.entCodigo = :entCodigo AND E.mrfMesAno = :mrfMesAno AND Q.quaID = :quaID "
    "AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = Q.quaID AND QM.merCodigo = :merCodigo)";

} // namespace relcapitalcredito_detail

// The base constructor only lays the report out, so this one does the opening itself. Abre is not
// used because AbreCabecalho would set QuaId to the member's quadro, which is 0 here.
TRptCapAdRiscCred1::TRptCapAdRiscCred1(int quaID)
    : TRptCatalogo(relcapitalcredito_detail::CapAdRiscCred1), QuadroEscolhido(quaID)
{
    // The statement is replaced before its two extra parameters are defined and before
    // AbreEntidade opens it.
    sqlEntidade.setSql(QString::fromUtf8(relcapitalcredito_detail::SqlCabecalhoQuadro));
    DefineParametro(sqlEntidade, QStringLiteral("quaID"), quaID, vek::FieldType::Integer);
    DefineParametro(sqlEntidade, QStringLiteral("merCodigo"), Referencia.Mercado, vek::FieldType::Integer);
    AbreEntidade();
    // An unlisted quadro or a missing company row ends here with QuaId still 0. AbreLinhas would
    // not stop by itself, since it checks the header only in the quadro form.
    if (sqlEntidade.isEmpty())
        return;
    QuaId = int(vek::sql::toInt(sqlEntidade.value(QStringLiteral("quaID"))));
    lblTitulo->caption.clear();
    lblTitulo->caption = vek::sql::toText(sqlEntidade.value(QStringLiteral("Titulo")));
    AbreLinhas();
}

const TMembroCatalogo &CapAdRiscCred2()
{
    return relcapitalcredito_detail::CapAdRiscCred2;
}

// Built on the first call and shared by later ones. The seven amount columns are 90 wide at steps
// of 95, so the last one ends at 1040. A new amount needs its field in the SELECT and, to be
// summed, in the total's list as well.
const TRelatorioLista &PremiosSinRet()
{
    // A row whose line is not in the register prints with an empty line name;
    // one whose group is not is left out.
    static const TRelatorioLista lista = {
        QStringLiteral("Quadro 91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais"),
        QStringLiteral("SELECT P.psrId, P.entCodigo, P.mrfMesAno, P.graCodigo, P.ramCodigo, P.psrReg1, P.psrReg2, "
                       "P.psrReg3, P.psrSinRet, P.psrrvnereg1, P.psrrvnereg2, P.psrrvnereg3, R.ramNome, G.graNome\n"
                       "FROM PremiosSinistrosRetidos P\n"
                       "LEFT JOIN RamosSeguros R ON P.ramCodigo = R.ramCodigo AND P.graCodigo = R.graCodigo\n"
                       "INNER JOIN GruposRamos G ON P.graCodigo = G.graCodigo\n"
                       "WHERE P.entCodigo = :entCodigo AND P.mrfMesAno = :mrfMesAno\n"
                       "ORDER BY P.graCodigo, R.ramNome, P.psrId"),
        // Every amount's column holds 13 digits and a sign (a total of 14 too).
        {{"Grupo Ramo", "graNome", 0, 150},
         {"Ramo de Seguro", "ramNome", 155, 220},
         {"Prêm.R1", "psrReg1", 380, 90, Qt::AlignRight, "#,##0.00"},
         {"Prêm.R2", "psrReg2", 475, 90, Qt::AlignRight, "#,##0.00"},
         {"Prêm.R3", "psrReg3", 570, 90, Qt::AlignRight, "#,##0.00"},
         {"P. S/ RVNE R1", "psrrvnereg1", 665, 90, Qt::AlignRight, "#,##0.00"},
         {"P. S/ RVNE R2", "psrrvnereg2", 760, 90, Qt::AlignRight, "#,##0.00"},
         {"P. S/ RVNE R3", "psrrvnereg3", 855, 90, Qt::AlignRight, "#,##0.00"},
         {"Sinistro Retido", "psrSinRet", 950, 90, Qt::AlignRight, "#,##0.00"}},
        QStringLiteral("Não foram preenchidas informações para o Quadro 91 - Prêmios Sinistros Retidos."),
        true,
        {},
        {"TOTAL:",
         {"psrReg1", "psrReg2", "psrReg3", "psrrvnereg1", "psrrvnereg2", "psrrvnereg3", "psrSinRet"},
         "#,##0.00"},
    };
    return lista;
}

void ImprimeCapAdRiscCred1(bool Preview, int quaID)
{
    TRptCapAdRiscCred1 rel(quaID);
    ImprimeCatalogo(rel, Preview);
}

void ImprimeRelcapadicred2(bool Preview)
{
    std::unique_ptr<TRptCatalogo> rel = MontaCatalogo(CapAdRiscCred2());
    ImprimeCatalogo(*rel, Preview);
}

void ImprimePremiosSinRet(bool Preview)
{
    ImprimeLista(PremiosSinRet(), Preview);
}
