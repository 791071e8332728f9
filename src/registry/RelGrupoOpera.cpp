/*
 * Lists the reinsurance groups in which the company operates in the month, with code and name,
 * from one query opened before the columns are set.
 */
#include "registry/RelGrupoOpera.h"

// The distinct gives each group one line even when GruposOperacao holds several rows for it in the
// month.
TRptGruposOpera::TRptGruposOpera()
    : TRelCadastral(QStringLiteral("Quadro 1 - Dados Cadastrais Grupo em que opera"),
                    QStringLiteral("select distinct O.grrCodigo, R.grrNome\n"
                                   "from GruposOperacao O, GruposResseguros R\n"
                                   "where O.grrCodigo = R.grrCodigo\n"
                                   "and O.entCodigo = :entCodigo and O.mrfMesAno = :mrfMesAno\n"
                                   "order by R.grrNome"))
{
    AbreDados();
    DefineLista({{"Grupo de Resseguro", "grrCodigo", 0, 130}, {"Nome do Grupo de Resseguro", "grrNome", 140, 570}});
}

void ImprimeGruposOpera(bool Preview)
{
    TRptGruposOpera rel;
    ImprimeSeHouverDados(rel, Preview, MensagemQuadro1(QStringLiteral("Grupo em que opera.")));
}
