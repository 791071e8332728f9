// Programmed rules over the statement of results (quadro 23), whose values
// are accumulated over the year: a month's own figure is the difference to
// the month before, except in January.
#include "frame/Global.h"
#include "validation/ProgRegras.h"

#include <cmath>

namespace regrasresultados_detail {

constexpr int ReceitaCapitalizacao = 4059;
constexpr int SinistrosRetidos = 4030;
constexpr int PremiosGanhos = 4027;

// The accumulated value of a field of ValoresBalanDemon for the run's
// company, n months before the run's month; 0 when there is none.
double acumulado(const TContextoRegra &r, int cmpId, int meses)
{
    return r.ValorDaConsulta(QStringLiteral("SELECT VDRVALOR FROM VALORESBALANDEMON WHERE ENTCODIGO = :ENTCODIGO "
                                            "AND MRFMESANO = %1 AND CMPID = %2")
                                 .arg(MesDaRegra(meses))
                                 .arg(cmpId));
}

// The texts of the loss-ratio findings.
void textosSinistralidade(TContextoRegra &r, const QString &textoOp1, const QString &textoOp2)
{
    r.Variaveis.DefineTextos(textoOp1, QStringLiteral("deveria ser menor ou igual a"), textoOp2);
    r.Variaveis.Pivot = QString::number(SinistrosRetidos);
}

} // namespace regrasresultados_detail

// The month's net capitalisation revenue may grow at most 10% over the month
// before's own figure.
void Regra5627(TContextoRegra &r)
{
    using namespace regrasresultados_detail;
    r.Variaveis.DefineTextos(QStringLiteral("Receita Líquida de Capitalização no mês atual - Q23"),
                             QStringLiteral("deveria ser menor ou igual a"),
                             QStringLiteral("Excedeu em 10% da Receita Líquida de Capitalização no mês anterior - Q23"));
    r.Variaveis.Pivot = QString::number(ReceitaCapitalizacao);
    const double c = acumulado(r, ReceitaCapitalizacao, 0);
    const double x1 = acumulado(r, ReceitaCapitalizacao, 1);
    const double x2 = acumulado(r, ReceitaCapitalizacao, 2);
    double mes = c - x1, limite = (x1 - x2) * 1.1;
    if (MesAnoAtual.month() == 1)
        mes = c;
    else if (MesAnoAtual.month() == 2)
        limite = x1 * 1.1;
    if (mes == 0 && limite == 0)
        return;
    r.Variaveis.ValorOp1 = mes;
    r.Variaveis.ValorOp2 = limite;
    if (ComparaComTolerancia(0, QStringLiteral(">"), mes, limite, r.ToleranciaRegraAtual))
        r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(5627, Regra5627);

// The month's retained claims may be at most 70% of its earned premium
// (claims are negative).
void Regra5618(TContextoRegra &r)
{
    using namespace regrasresultados_detail;
    textosSinistralidade(r, QStringLiteral("Sinistralidade no mês"),
                         QStringLiteral("Excedeu o índice de 70% do Prêmio Ganho"));
    double s = acumulado(r, SinistrosRetidos, 0);
    double p = acumulado(r, PremiosGanhos, 0);
    if (MesAnoAtual.month() != 1) {
        s -= acumulado(r, SinistrosRetidos, 1);
        p -= acumulado(r, PremiosGanhos, 1);
    }
    if (p == 0)
        return;
    const double razao = -(s / p);
    r.Variaveis.ValorOp1 = std::fabs(s);
    r.Variaveis.ValorOp2 = p * 0.7;
    if (!ComparaComTolerancia(0, QStringLiteral("<="), razao, 0.7, r.ToleranciaRegraAtual))
        r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(5618, Regra5618);

// The month's loss ratio may be at most 110% of the month before's.
void Regra5619(TContextoRegra &r)
{
    using namespace regrasresultados_detail;
    textosSinistralidade(r, QStringLiteral("Sinistralidade - Relação da Sinistralidade"),
                         QStringLiteral("Excedeu o índice de 10% da Sinistralidade do mês anterior"));
    const double s0 = acumulado(r, SinistrosRetidos, 0), s1 = acumulado(r, SinistrosRetidos, 1),
                 s2 = acumulado(r, SinistrosRetidos, 2);
    const double p0 = acumulado(r, PremiosGanhos, 0), p1 = acumulado(r, PremiosGanhos, 1),
                 p2 = acumulado(r, PremiosGanhos, 2);
    double sa = s0 - s1, pa = p0 - p1, sb = s1 - s2, pb = p1 - p2;
    if (MesAnoAtual.month() == 1) {
        sa = s0;
        pa = p0;
    } else if (MesAnoAtual.month() == 2) {
        sb = s1;
        pb = p1;
    }
    if (pa == 0 || pb == 0)
        return;
    const double ra = -(sa / pa), rb = -(sb / pb);
    r.Variaveis.ValorOp1 = ra * 100;
    r.Variaveis.ValorOp2 = rb * 110;
    if (!ComparaComTolerancia(0, QStringLiteral("<="), ra, rb * 1.1, r.ToleranciaRegraAtual))
        r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(5619, Regra5619);
