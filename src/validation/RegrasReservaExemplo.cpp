// The programmed rule of the example quadro of docs/adding-a-return.md
// (Quadro 93, the tests' own): the reserve held is at least the reserve
// required, within the rule's tolerance.
#include "frame/Global.h"
#include "validation/ProgRegras.h"

#include <QString>

namespace regrasreservaexemplo_detail {
constexpr int Constituida = 909301;
constexpr int Exigida = 909302;
} // namespace regrasreservaexemplo_detail

void Regra9093(TContextoRegra &r)
{
    using namespace regrasreservaexemplo_detail;
    const auto valor = [&r](int campo) {
        return r.ValorDaConsulta(QStringLiteral("SELECT vdrValor FROM ValoresReservaEx WHERE entCodigo = :ENTCODIGO "
                                                "AND mrfMesAno = %1 AND cmpID = :cmpID")
                                     .arg(MesDaRegra(0)),
                                 {{QStringLiteral("cmpID"), campo}});
    };
    const double constituida = valor(Constituida), exigida = valor(Exigida);
    if (ComparaComTolerancia(0, QStringLiteral(">="), constituida, exigida, r.ToleranciaRegraAtual))
        return;
    r.Variaveis.DefineTextos(QStringLiteral("Q93 - Reserva Constituída"), QStringLiteral("deveria ser maior ou igual a"),
                             QStringLiteral("Reserva Exigida"));
    r.Variaveis.Pivot = QString::number(Constituida);
    r.Variaveis.ValorOp1 = constituida;
    r.Variaveis.ValorOp2 = exigida;
    r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(9093, Regra9093);
