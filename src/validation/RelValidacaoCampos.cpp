#include "validation/RelValidacaoCampos.h"

// A field error without a justification shows a row of hyphens.
TrptRelValidacaoCampos::TrptRelValidacaoCampos(const QString &Empresa, const TListaRegra &Lista, QDate Mes)
    : TRptCamposValidacao(QStringLiteral("Relatório de Validação de Campos"), Empresa, Mes, RegistrosRelatorio(Lista),
                          QStringLiteral("------------"), 17, 17)
{
}

void ImprimeRelValidacaoCampos(const QString &Empresa, const TListaRegra &Lista, QDate Mes)
{
    ImprimeListaValidacao<TrptRelValidacaoCampos>(Empresa, Lista, Mes);
}
