/*
 * Binds the value-rule warnings to the shared value-rule layout under their own title and prints
 * them through the family's list procedure.
 */
#include "validation/RelValidacaoW.h"

TRptValidacaoW::TRptValidacaoW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes)
    : TRptCruzamentoValidacao(QStringLiteral("Relatório de Alertas - Cruzamento de Dados"), Empresa, Mes,
                              RegistrosRelatorio(Lista))
{
}

void ImprimeValidacaoW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes)
{
    ImprimeListaValidacao<TRptValidacaoW>(Empresa, Lista, Mes);
}
