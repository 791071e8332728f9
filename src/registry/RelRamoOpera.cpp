/*
 * Lists the company's lines of business whose validity period covers the reported month, and goes
 * through ImprimeSeHouverDados with a message naming the list.
 */
#include "registry/RelRamoOpera.h"

// Both ends of the validity period are inclusive. The distinct merges a ramCodigo and name found
// under several graCodigo into one row.
TRptRamosOpera::TRptRamosOpera()
    : TRelCadastral(QStringLiteral("Quadro 1 - Dados Cadastrais Ramos em que opera"),
                    QStringLiteral("select distinct V.ramCodigo, R.ramNome\n"
                                   "from RamosOperacao V, RamosSeguros R\n"
                                   "where V.ramCodigo = R.ramCodigo and V.graCodigo = R.graCodigo\n"
                                   "and V.entCodigo = :entCodigo and V.mrfMesAno = :mrfMesAno\n"
                                   "and (R.ramInicioVigencia <= :mrfMesAno)\n"
                                   "and (R.ramFimVigencia >= :mrfMesAno)\n"
                                   "order by R.ramNome"))
{
    AbreDados();
    DefineLista({{"Ramo de Seguro", "ramCodigo", 0, 120}, {"Nome do Ramo de Seguro", "ramNome", 130, 580}});
}

void ImprimeRamosOpera(bool Preview)
{
    TRptRamosOpera rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Ramos em que opera.")));
}
