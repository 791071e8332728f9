// Programmed rules over the additional capital for credit risk: the credits
// declared by reinsurer against the balance sheet.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "validation/ProgRegras.h"

namespace regrascapital_detail {

// A value as the display rounds it: through "#,##0.00" and back.
double arredondaExibicao(double valor)
{
    return vek::text::readNumber(vek::text::formatFloat(QStringLiteral("#,##0.00"), valor));
}

} // namespace regrascapital_detail

// Insurers: the credits for claims and benefits to recover (7361, quadro 84)
// must cover the claims and benefits to recover of the balance sheet (7147 and
// 7231, quadro 22A) when the company has claims with reinsurers (5498 or 5501
// not zero), and equal them when it has none.
void Regra6861(TContextoRegra &r)
{
    using namespace regrascapital_detail;
    if (MercadoAtual != 2)
        return;
    const QString mes = MesDaRegra(0);
    const double esquerda = arredondaExibicao(r.ValorDaConsulta(
        QStringLiteral("SELECT SUM(VDRVALOR) FROM VALORESCACRED1RESS WHERE ENTCODIGO = :ENTCODIGO "
                       "AND MRFMESANO = %1 AND CMPID = 7361")
            .arg(mes)));
    bool sinistros = false;
    {
        const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT VDRVALOR FROM VALORESBALANDEMON WHERE ENTCODIGO = "
                                                          ":ENTCODIGO AND MRFMESANO = %1 AND CMPID IN (5498, 5501)")
                                               .arg(mes));
        while (q->next() && !sinistros)
            sinistros = !vek::sql::isNull(q->value(0)) && NumeroDaRegra(q->value(0)) != 0;
    }
    const double direita = arredondaExibicao(r.ValorDaConsulta(
        QStringLiteral("SELECT SUM(VDRVALOR) FROM VALORESBALANDEMON WHERE ENTCODIGO = :ENTCODIGO "
                       "AND MRFMESANO = %1 AND CMPID IN (7147, 7231)")
            .arg(mes)));
    if (sinistros ? !(esquerda < direita) : esquerda == direita)
        return;
    r.Variaveis.DefineTextos(
        QStringLiteral("Somatório do campo Créditos Referentes aos Sinistros/Benefícios a Recuperar (Q84)"),
        sinistros ? QStringLiteral("deveria ser maior ou igual a") : QStringLiteral("deveria ser igual a"),
        QStringLiteral("Somatório dos campos Sinistros mais o valor de Sinistros (Q22A)"));
    r.Variaveis.ValorOp1 = esquerda;
    r.Variaveis.ValorOp2 = direita;
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral(" ");
    r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(6861, Regra6861);
