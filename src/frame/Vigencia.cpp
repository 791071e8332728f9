/*
 * Writes the SQL text that keeps the rows in force in a month. The public functions choose the
 * column prefix, the operator for the end and whether a NULL end counts as open, and they all
 * finish in Condicao. Field rows use the prefix vgc and may have no end; catalogue rows take
 * prefix and operator from a table indexed by the enumeration.
 */
#include "frame/Vigencia.h"

#include "platform/core/Exception.h"

#include <iterator>

namespace vigencia_detail {

// The one writer of every condition: the start on or before inicioAte, the
// end compared with fimDesde by operadorFim; fimAberto: a row without an end
// is in force.
QString Condicao(const QString &alias, const QString &prefixo, const QString &inicioAte, const QString &fimDesde,
                 const QString &operadorFim, bool fimAberto)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    const QString fim = a + prefixo + QStringLiteral("FimVigencia");
    QString ate = QStringLiteral("%1 %2 %3").arg(fim, operadorFim, fimDesde);
    if (fimAberto)
        ate = QStringLiteral("(%1 IS NULL OR %2)").arg(fim, ate);
    // Alias "R", prefix "ram" and month ":m" give (R.ramInicioVigencia <= :m AND R.ramFimVigencia
    // >= :m).
    return QStringLiteral("(%1%2InicioVigencia <= %3 AND %4)").arg(a, prefixo, inicioAte, ate);
}

struct TVigenciaCatalogo {
    const char *Prefixo;
    const char *OperadorFim;
};

// In the order of TCatalogoVigencia.
constexpr TVigenciaCatalogo Catalogos[] = {
    {"ram", ">="}, {"qua", ">="}, {"uf", ">="}, {"bem", ">="}, {"tpc", ">"}, {"REG", ">="},
    {"cnf", ">="}, {"qst", ">="}, {"PER", ">="}, {"qsm", ">="}, {"cpd", ">="}, {"Ovd", ">="},
    {"tpp", ">="}, {"cgs", ">="},
};
// Only the number of rows is checked here: two rows swapped would still compile and give a
// catalogue another's prefix.
static_assert(std::size(Catalogos) == size_t(TCatalogoVigencia::Quantidade));

} // namespace vigencia_detail

QString CondicaoCampoVigenteOperador(const QString &alias, const QString &mes, const QString &operadorFim)
{
    // The operator goes into the SQL text as it stands, so nothing but these two is let through.
    if (operadorFim != QLatin1String(">") && operadorFim != QLatin1String(">="))
        throw vek::Exception(QStringLiteral("Comparação de vigência inválida: %1.").arg(operadorFim));
    return vigencia_detail::Condicao(alias, QStringLiteral("vgc"), mes, mes, operadorFim, true);
}

QString CondicaoCampoVigente(const QString &alias, const QString &mes)
{
    return CondicaoCampoVigenteOperador(alias, mes, QStringLiteral(">="));
}

QString CondicaoCampoVigenteFimEstrito(const QString &alias, const QString &mes)
{
    return CondicaoCampoVigenteOperador(alias, mes, QStringLiteral(">"));
}

QString CondicaoVigente(TCatalogoVigencia catalogo, const QString &alias, const QString &mes)
{
    return CondicaoVigente(catalogo, alias, mes, mes);
}

QString CondicaoVigente(TCatalogoVigencia catalogo, const QString &alias, const QString &inicioAte,
                        const QString &fimDesde)
{
    const vigencia_detail::TVigenciaCatalogo &c = vigencia_detail::Catalogos[size_t(catalogo)];
    return vigencia_detail::Condicao(alias, QString::fromLatin1(c.Prefixo), inicioAte, fimDesde,
                                     QString::fromLatin1(c.OperadorFim), false);
}
