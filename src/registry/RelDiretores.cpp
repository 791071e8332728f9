/*
 * Prints the officers of the month in two layouts that share a query and the top of each block.
 * The base constructor runs first: it adds the calculated fields, opens the data and creates the
 * band with name, CPF, position and organ. Each derived constructor then adds its own fields to
 * that same band, in the rows left free at 42 and 60.
 */
#include "registry/RelDiretores.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "registry/RelCadastrais.h"

namespace rpt = vek::report;

namespace reldiretores_detail {

// An officer whose organ or position is missing still has a block.
const char *const SqlDiretores =
    "SELECT D.*, P.PESRAZAOSOCIAL AS DIRNOME, O.ORGNOME, P.PESCPFCGC AS DIRCPF, C.CGSDESCRICAO\n"
    "FROM Diretores D\n"
    "INNER JOIN Pessoas P ON P.entCodigo = D.entCodigo AND P.mrfMesAno = D.mrfMesAno AND P.pesID = D.pesID\n"
    "LEFT JOIN Orgaos O ON O.orgCodigo = D.orgCodigo\n"
    "LEFT JOIN Cargos C ON C.cgsID = D.cgsID\n"
    "WHERE D.entCodigo = :entCodigo AND D.mrfMesAno = :mrfMesAno\n"
    "ORDER BY P.PESRAZAOSOCIAL";

} // namespace reldiretores_detail

// The limit itself is excluded: any day of October 2003 gives true, and 1 November 2003 gives
// false.
bool CargoDigitado(QDate mes)
{
    return mes < QDate(2003, 11, 1);
}

TRptAdministrBase::TRptAdministrBase()
    : TRelDadosMes(QStringLiteral("Quadro 1- Dados Cadastrais -  Administradores"),
                    QLatin1String(reldiretores_detail::SqlDiretores), true)
{
    // The source column is chosen once, when the report is built, from the current month. The
    // lambda takes the name by value because it outlives this constructor's local variable.
    const QString cargo = CargoDigitado(MesAnoAtual) ? QStringLiteral("dirCargo") : QStringLiteral("CGSDESCRICAO");
    qryDados.addCalculatedField(QStringLiteral("Cargo"), [cargo](const rpt::DataSource &ds) -> QVariant {
        return ds.value(cargo);
    });
    CampoTexto(qryDados, QStringLiteral("CPF"), QStringLiteral("DIRCPF"), FormataCPFCNPJ);
    AbreDados();

    Detalhe(86);
    CamposRelatorio(qrbDetalhe, &qryDados,
                    {{"Nome:", "DIRNOME", 0, 6, 120, 500},
                     {"CPF:", "CPF", 700, 6, 110, 150},
                     {"Cargo:", "Cargo", 0, 24, 120, 500},
                     {"Orgão:", "ORGNOME", 700, 24, 110, 230}});
    // The line at 82 closes the block, so whatever the derived layouts add has to end above it;
    // both leave the rows at 6 and 24 to the base.
    qrbDetalhe->addShape(QStringLiteral("shpSeparador"), QRectF(0, 82, qrbDetalhe->width(), 2),
                         rpt::ShapeKind::HorizontalLine);
}

TRptAdministr::TRptAdministr()
{
    CamposRelatorio(qrbDetalhe, &qryDados,
                    {{"Processo:", "dirprocesso", 0, 42, 120, 200},
                     {"Nº da Carta:", "dircarta", 350, 42, 80, 120},
                     {"Tipo Homologação:", "dirtipohomologacao", 700, 42, 110, 230},
                     {"Início do Mandato:", "dirInicioMandato", 0, 60, 120, 80, "dd/mm/yyyy"},
                     {"Fim do Mandato:", "dirFimMandato", 230, 60, 100, 80, "dd/mm/yyyy"},
                     {"Data da Homologação:", "dirInicioPosse", 440, 60, 130, 80, "dd/mm/yyyy"},
                     {"Data do Protocolo:", "dirdataprotokervo", 700, 60, 110, 80, "dd/mm/yyyy"}});
}

// The dates of the mandate and of the approval are the same columns as in the other layout, in
// different places; dirhomologado is printed as stored.
TRptAdministr2::TRptAdministr2()
{
    CamposRelatorio(qrbDetalhe, &qryDados,
                    {{"Processo:", "dirprocesso", 0, 42, 120, 200},
                     {"Homologado?", "dirhomologado", 350, 42, 100, 60},
                     {"Data da Homologação:", "dirInicioPosse", 700, 42, 130, 80, "dd/mm/yyyy"},
                     {"Início do Mandato:", "dirInicioMandato", 0, 60, 120, 80, "dd/mm/yyyy"},
                     {"Fim do Mandato:", "dirFimMandato", 350, 60, 100, 80, "dd/mm/yyyy"}});
}

// Neither print function looks at the month, so choosing between the two layouts is up to the
// caller.
void ImprimeAdministr(bool Preview)
{
    TRptAdministr rel;
    ImprimeSeHouverDados(rel, Preview, QString());
}

void ImprimeAdministr2(bool Preview)
{
    TRptAdministr2 rel;
    ImprimeSeHouverDados(rel, Preview, QString());
}
