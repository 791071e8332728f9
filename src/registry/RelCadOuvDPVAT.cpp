#include "registry/RelCadOuvDPVAT.h"

#include "frame/Global.h"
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

const char *const Vigente = "OvdInicioVigencia <= :mrfMesAno AND OvdFimVigencia >= :mrfMesAno";

} // namespace relcadouvdpvat_detail

TRptCadOuvDPVAT::TRptCadOuvDPVAT()
{
    using namespace relcadouvdpvat_detail;
    lblTitulo->caption = QStringLiteral("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT");
    qrBasico.title = QStringLiteral("Dados Cadastrais - Ouvidoria DPVAT");

    // Each column is a sub-select of the one row valid in the month: a second
    // valid row would make the printed ombudsman a guess.
    const int vigentes = ConexaoBase
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM OuvidoriaDPVAT WHERE ") + QLatin1String(Vigente),
                                      {{QStringLiteral("mrfMesAno"), MesAnoAtual}})
                             .toInt();
    if (vigentes > 1)
        throw EVekError(QStringLiteral("Há mais de um ouvidor DPVAT vigente em %1 na tabela OuvidoriaDPVAT: não é "
                                       "possível saber qual imprimir.")
                            .arg(vek::text::formatDate(QStringLiteral("mm/yyyy"), MesAnoAtual)));

    QString sql = QStringLiteral("SELECT p.prcNumProcesso, p.prcDataProcesso, p.prcCartaGabinete, e.entCodigo, "
                                 "e.mrfMesAno, e.entNome");
    for (const auto &c : ColunasOuvidor)
        sql += QStringLiteral(",\n  (SELECT %1 FROM OuvidoriaDPVAT WHERE %2) AS %3")
                   .arg(QLatin1String(c[0]), QLatin1String(Vigente), QLatin1String(c[1]));
    sql += QStringLiteral("\nFROM ProcessosKervo p, Entidades e\n"
                          "WHERE p.entCodigo = :entCodigo\n"
                          "AND p.tprID = %1\n"
                          "AND e.entCodigo = p.entCodigo\n"
                          "AND e.mrfMesAno = :mrfMesAno")
               .arg(TipoProcessoOuvidoriaDPVAT);
    sqlEntidade.setSql(sql);
    AbreEntidade();

    qrBasico.dataSource = &sqlEntidade;
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 172);
    rpt::Band *b = qrbDetalhe;
    auto rotulo = [b](const char *nome, double x, double y, double w, const QString &texto, bool negrito = true) {
        rpt::Item *it = b->addLabel(QLatin1String(nome), QRectF(x, y, w, 15), texto);
        it->font = rpt::designFont(QStringLiteral("Arial"), 8, negrito);
        return it;
    };
    auto dado = [this, b](const char *nome, double x, double y, double w, const char *campo, const QString &mascara = {}) {
        rpt::Item *it = b->addDataText(QLatin1String(nome), QRectF(x, y, w, 15), &sqlEntidade, QLatin1String(campo), mascara);
        it->font = rpt::designFont(QStringLiteral("Arial"), 8);
        return it;
    };
    rotulo("lblProcesso", 0, 6, 108, QStringLiteral("Processo KERVO Nº:"));
    dado("dbProcesso", 110, 6, 160, "prcNumProcesso");
    rotulo("lblCartaGabinete", 290, 6, 90, QStringLiteral("Carta Gabinete:"));
    dado("dbCartaGabinete", 382, 6, 100, "prcCartaGabinete");
    rotulo("lblData", 520, 6, 34, QStringLiteral("Data:"));
    dado("dbData", 556, 6, 100, "prcDataProcesso", QStringLiteral("dd/mm/yyyy"));
    rpt::Item *titulo = rotulo("lblDadosOuvidoria", 0, 34, 200, QStringLiteral("Dados da Ouvidoria"));
    titulo->font = rpt::designFont(QStringLiteral("Arial"), 10, true);
    b->addShape(QStringLiteral("shpDadosOuvidoria"), QRectF(0, 52, b->width(), 2), rpt::ShapeKind::HorizontalLine);
    rotulo("lblNome", 0, 60, 60, QStringLiteral("Nome:"));
    dado("dbNome", 62, 60, 600, "NomeOuvidor");
    rotulo("lblEndereco", 0, 78, 60, QStringLiteral("Endereço:"));
    dado("dbEndereco", 62, 78, 600, "EnderecoOuvidor");
    rotulo("lblCidade", 0, 96, 60, QStringLiteral("Cidade:"));
    dado("dbCidade", 62, 96, 300, "CidadeOuvidor");
    rotulo("lblUF", 400, 96, 60, QStringLiteral("UF:"));
    dado("dbUF", 462, 96, 40, "UFOuvidor");
    rotulo("lblBairro", 0, 114, 60, QStringLiteral("Bairro:"));
    dado("dbBairro", 62, 114, 300, "BairroOuvidor");
    rotulo("lblCEP", 400, 114, 60, QStringLiteral("CEP:"));
    dado("dbCEP", 462, 114, 100, "CEPOuvidor");
    rotulo("lblDDD", 0, 132, 60, QStringLiteral("DDD:"));
    dado("dbDDD", 62, 132, 60, "DDDOuvidor");
    rotulo("lblTelefone", 400, 132, 60, QStringLiteral("Telefone:"));
    dado("dbTelefone", 462, 132, 120, "TelefoneOuvidor");
    rotulo("lblSite", 0, 150, 60, QStringLiteral("Site:"));
    dado("dbSite", 62, 150, 400, "SiteOuvidor");
}

void ImprimeCadOuvDPVAT(bool Preview)
{
    TRptCadOuvDPVAT rel;
    if (rel.sqlEntidade.isEmpty()) {
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - Cadastro "
                                      "de Ouvidoria DPVAT."));
        return;
    }
    rel.Imprime(Preview);
}
