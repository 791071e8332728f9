/*
 * Gives the common value-rule layout its title and the records RegistrosRelatorio takes from the
 * list, and prints it through ImprimeListaValidacao.
 */
#include "validation/RelValidacao.h"

TRptValidacao::TRptValidacao(const QString &Empresa, const TListaRegra &Lista, QDate Mes)
    : TRptCruzamentoValidacao(QStringLiteral("Relatório de Cruzamento de dados"), Empresa, Mes,
                              RegistrosRelatorio(Lista))
{
}

void ImprimeValidacao(const QString &Empresa, const TListaRegra &Lista, QDate Mes)
{
    ImprimeListaValidacao<TRptValidacao>(Empresa, Lista, Mes);
}
