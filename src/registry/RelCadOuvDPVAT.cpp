/*
 * Prints the DPVAT ombudsman valid in the current month together with the company's DPVAT process.
 * The constructor first makes sure that at most one ombudsman is valid, then builds a query that
 * joins the process to the company's month and adds the ombudsman's columns as sub-selects, and
 * lays out a single detail band over it. The print function shows a notice instead when that query
 * has no row.
 */
#include "registry/RelCadOuvDPVAT.h"

#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "frame/Vigencia.h"
#include "platform/sql/Connection.h"
#include "platform/text/Format.h"
#include "registry/RegrasOuvidoria.h"

namespace rpt = vek::report;

namespace relcadouvdpvat_detail {

// Columns of the ombudsman valid in the month and their names in the report.
const char *const ColunasOuvidor[][2] = {{"OvdProcesso", "ProcessoOuvidor"}, {"OvdNome", "NomeOuvidor"},
                                         {"OvdEndereco", "EnderecoOuvidor"}, {"OvdCidade", "CidadeOuvidor"},
                                         {"OvdTelefone", "TelefoneOuvidor"}, {"OvdUf", "UFOuvidor"},
                                         {"OvdBairro", "BairroOuvidor"},     {"OvdCep", "CEPOuvidor"},
                                         {"OvdDDD", "DDDOuvidor"},           {"OvdSite", "SiteOuvidor"}};

// The same condition serves the count and each sub-select, so the check covers exactly the rows
// that are printed. Its month placeholder has the name used in the outer query, so one parameter
// fills them all.
QString Vigente()
{
    return CondicaoVigente(TCatalogoVigencia::OuvidoriaDPVAT, QString(), QStringLiteral(":mrfMesAno"));
}

} // namespace relcadouvdpvat_detail

TRptCadOuvDPVAT::TRptCadOuvDPVAT()
{
    using namespace relcadouvdpvat_detail;
    lblTitulo->caption = QStringLiteral("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT");
    qrBasico.title = QStringLiteral("Dados Cadastrais - Ouvidoria DPVAT");

    // Each column is a sub-select of the one row valid in the month: a second
    // valid row would make the printed ombudsman a guess.
    const int vigentes = ConexaoBase
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM OuvidoriaDPVAT WHERE ") + Vigente(),
                                      {{QStringLiteral("mrfMesAno"), MesAnoAtual}})
                             .toInt();
    // Thrown from the constructor, so nothing is printed and the error passes through
    // ImprimeCadOuvDPVAT to its caller. A count of 0 goes on: the sub-selects then give null and
    // the process prints without an ombudsman.
    if (vigentes > 1)
        throw EVekError(QStringLiteral("Há mais de um ouvidor DPVAT vigente em %1 na tabela OuvidoriaDPVAT: não é "
                                       "possível saber qual imprimir.")
                            .arg(vek::text::formatDate(QStringLiteral("mm/yyyy"), MesAnoAtual)));

    QString sql = QStringLiteral("SELECT p.prcNumProcesso, p.prcDataProcesso, p.prcCartaGabinete, e.entCodigo, "
                                 "e.mrfMesAno, e.entNome");
    // The pair OvdNome, NomeOuvidor becomes "(SELECT OvdNome FROM OuvidoriaDPVAT WHERE ...) AS
    // NomeOuvidor". The three texts go into one arg call, which does not search inserted text for
    // further markers.
    for (const auto &c : ColunasOuvidor)
        sql += QStringLiteral(",\n  (SELECT %1 FROM OuvidoriaDPVAT WHERE %2) AS %3")
                   .arg(QLatin1String(c[0]), Vigente(), QLatin1String(c[1]));
    // The arg call applies to this literal alone, before it is appended, so the select list
    // already built is not searched for markers. The process type keeps out the company's ordinary
    // ombudsman process, type 1 in the same table.
    sql += QStringLiteral("\nFROM ProcessosKervo p, Entidades e\n"
                          "WHERE p.entCodigo = :entCodigo\n"
                          "AND p.tprID = %1\n"
                          "AND e.entCodigo = p.entCodigo\n"
                          "AND e.mrfMesAno = :mrfMesAno")
               .arg(TipoProcessoOuvidoriaDPVAT);
    // The text has to be complete before AbreEntidade opens the query.
    sqlEntidade.setSql(sql);
    AbreEntidade();

    qrBasico.dataSource = &sqlEntidade;
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 172);
    rpt::Band *b = qrbDetalhe;
    CamposRelatorio(b, &sqlEntidade,
                    {{"Processo KERVO Nº:", "prcNumProcesso", 0, 6, 112, 160, nullptr, "Processo"},
                     {"Carta Gabinete:", "prcCartaGabinete", 290, 6, 90, 100, nullptr, "CartaGabinete"},
                     {"Data:", "prcDataProcesso", 520, 6, 34, 100, "dd/mm/yyyy", "Data"}});
    rpt::Item *titulo = RotuloRelatorio(b, QStringLiteral("lblDadosOuvidoria"), QRectF(0, 34, 200, 15),
                                        QStringLiteral("Dados da Ouvidoria"));
    titulo->font = rpt::designFont(QStringLiteral("Arial"), 10, true);
    b->addShape(QStringLiteral("shpDadosOuvidoria"), QRectF(0, 52, b->width(), 2), rpt::ShapeKind::HorizontalLine);
    // These fields use the aliases given in ColunasOuvidor, so a renamed alias must be changed
    // here too. The lines run from 60 to 150 in steps of 18; another one at 168 would need a band
    // higher than 172.
    CamposRelatorio(b, &sqlEntidade,
                    {{"Nome:", "NomeOuvidor", 0, 60, 60, 600, nullptr, "Nome"},
                     {"Endereço:", "EnderecoOuvidor", 0, 78, 60, 600, nullptr, "Endereco"},
                     {"Cidade:", "CidadeOuvidor", 0, 96, 60, 300, nullptr, "Cidade"},
                     {"UF:", "UFOuvidor", 400, 96, 60, 40, nullptr, "UF"},
                     {"Bairro:", "BairroOuvidor", 0, 114, 60, 300, nullptr, "Bairro"},
                     {"CEP:", "CEPOuvidor", 400, 114, 60, 100, nullptr, "CEP"},
                     {"DDD:", "DDDOuvidor", 0, 132, 60, 60, nullptr, "DDD"},
                     {"Telefone:", "TelefoneOuvidor", 400, 132, 60, 120, nullptr, "Telefone"},
                     {"Site:", "SiteOuvidor", 0, 150, 60, 400, nullptr, "Site"}});
}

void ImprimeCadOuvDPVAT(bool Preview)
{
    TRptCadOuvDPVAT rel;
    // Empty when the company has no DPVAT process or no Entidades row in the month. A missing
    // ombudsman does not empty it, since the sub-selects remove no rows.
    if (rel.sqlEntidade.isEmpty()) {
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - Cadastro "
                                      "de Ouvidoria DPVAT."));
        return;
    }
    rel.Imprime(Preview);
}
