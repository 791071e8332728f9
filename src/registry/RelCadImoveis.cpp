/*
 * Prints the company's properties, one block of labelled fields per row, closed by a separating
 * line. The constructor opens the query and builds the detail band; the print function creates the
 * report and runs it.
 */
#include "registry/RelCadImoveis.h"

namespace rpt = vek::report;

// The month restricts only Entidades, which supplies the company's name. A property is therefore
// listed in any month, provided the company has an Entidades row for it; without one the join
// returns nothing.
TRptCadImoveis::TRptCadImoveis()
    : TRelDadosMes(QStringLiteral("Cadastro de Imóveis"),
                    QStringLiteral("SELECT T1.*, T2.entNome\n"
                                   "FROM Imoveis T1, Entidades T2\n"
                                   "WHERE ( T1.entCodigo = :entCodigo )\n"
                                   "AND (T2.entCodigo = T1.entCodigo ) AND ( T2.mrfMesAno = :mrfMesAno)"))
{
    AbreDados();
    rpt::Band *b = Detalhe(98);
    CamposRelatorio(b, &qryDados,
                    {{"Endereço:", "imoEndereco", 0, 6, 110, 500},
                     {"Bairro:", "imoBairro", 0, 24, 110, 250},
                     {"CEP:", "imoCEP", 400, 24, 60, 100},
                     {"Cidade:", "imoCidade", 0, 42, 110, 250},
                     {"UF:", "ufSigla", 400, 42, 60, 40},
                     {"Reg. do Imóvel:", "imoRGI", 0, 60, 110, 150},
                     {"Cartório:", "imoCartorio", 400, 60, 60, 250},
                     {"Data de Aquisição:", "imoDataAquisicao", 0, 78, 110, 80, "dd/mm/yyyy"},
                     {"Data de Venda:", "imoDataVenda", 220, 78, 90, 80, "dd/mm/yyyy"},
                     {"Metragem:", "imoValorM2", 400, 78, 60, 100, "#,##0.00"}});
    // Drawn at 95 in a band 98 high, below the last fields at 78, so it parts one property from
    // the next.
    b->addShape(QStringLiteral("shpSeparador"), QRectF(0, 95, b->width(), 2), rpt::ShapeKind::HorizontalLine);
}

void ImprimeCadImoveis(bool Preview)
{
    TRptCadImoveis rel;
    ImprimeSeHouverDados(rel, Preview, QString());
}
