/*
 * Hands the field warnings to the shared field layout with a title and row heights of their own,
 * 20 and 21, and prints them through the family's list procedure.
 */
#include "validation/RelValidacaoCamposW.h"

TrptRelValidacaoCamposW::TrptRelValidacaoCamposW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes)
    : TRptCamposValidacao(QStringLiteral("Relatório de Alertas - Validação de Campos"), Empresa, Mes,
                          RegistrosRelatorio(Lista), QString(), 20, 21)
{
}

void ImprimeRelValidacaoCamposW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes)
{
    ImprimeListaValidacao<TrptRelValidacaoCamposW>(Empresa, Lista, Mes);
}
