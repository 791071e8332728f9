// The retention limits of the lines of business against the company's net
// assets, checked in the months in which new limits are declared.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ProgRegras.h"

#include <QHash>
#include <memory>

namespace regraslimite_detail {

QString chaveLinha(const QVariant &grupo, const QVariant &ramo)
{
    return vek::sql::toText(grupo) + QLatin1Char('|') + vek::sql::toText(ramo);
}

// The declared limits (field 2011) of the lines in the month n months before,
// with their names: LR, GRUPO, RAMO, NOMERAMO.
QString sqlLimites(int meses, bool soPreenchidos)
{
    return QStringLiteral("SELECT SUM(V.VDRVALOR) AS LR, V.GRACODIGO AS GRUPO, V.RAMCODIGO AS RAMO, "
                          "RS.RAMNOME AS NOMERAMO FROM VALORESMOVRAMOS V INNER JOIN RAMOSSEGUROS RS "
                          "ON RS.RAMCODIGO = V.RAMCODIGO AND RS.GRACODIGO = V.GRACODIGO "
                          "WHERE V.ENTCODIGO = :ENTCODIGO AND V.CMPID = 2011 AND V.MRFMESANO = %1%2 "
                          "GROUP BY V.GRACODIGO, V.RAMCODIGO, RS.RAMNOME")
        .arg(MesDaRegra(meses), soPreenchidos ? QStringLiteral(" AND V.VDRVALOR IS NOT NULL") : QString());
}

// A query whose named values are the run's parameters, written into the text
// as literals (the net-assets month, the premium window), opened.
std::unique_ptr<vek::sql::Query> abreComParametros(const TContextoRegra &r, const QString &sql)
{
    vek::sql::Connection &conexao = r.ConexaoRegra();
    auto q = std::make_unique<vek::sql::Query>(conexao,
                                               ModuloValidacao().ParametrosExecucao.SubstituiParametros(conexao, sql));
    q->exec();
    return q;
}

// "0,075%": a percentage with three decimals.
QString percentual(double valor)
{
    return vek::text::formatFloat(QStringLiteral("0.000"), valor) + QLatin1Char('%');
}

} // namespace regraslimite_detail

// In February, May, August and November each line's declared retention limit
// must lie between a minimum and 3% of the net assets (field 5046). The
// minimum is 0.075% of the net assets, or the line's retained premium of the
// twelve months that end two months before when that premium lies between
// 0.075% and 0.3% of them. In May and November a line whose limit is the one
// it declared three months before is not checked again. The net assets and
// the premium window come from the run's parameters.
void Regra5247(TContextoRegra &r)
{
    using namespace regraslimite_detail;
    const int mes = MesAnoAtual.month();
    if (mes != 2 && mes != 5 && mes != 8 && mes != 11)
        return;
    const bool repeteTrimestre = mes == 5 || mes == 11;
    r.Variaveis.TextoOp1 = QStringLiteral("Limite de Retenção");

    double pla = 0;
    {
        const auto q = abreComParametros(r, QStringLiteral("SELECT V.VDRVALOR AS PLA FROM VALORESBALANDEMON V "
                                                           "WHERE V.ENTCODIGO = :ENTCODIGO AND V.CMPID = 5046 "
                                                           "AND V.MRFMESANO = :mrfMesAnoLRAtivoLiquido"));
        if (q->next())
            pla = NumeroDaRegra(q->value(0));
    }
    // Further retained-premium fields count from January 2009 on.
    const QString campos = MesAnoAtual <= QDate(2008, 12, 1) ? QStringLiteral("993, 994")
                                                              : QStringLiteral("993, 994, 7022, 7049");
    QHash<QString, double> premios;
    {
        const auto q = abreComParametros(r, QStringLiteral("SELECT SUM(V.VDRVALOR) AS PR, V.GRACODIGO AS GRUPO, "
                                                           "V.RAMCODIGO AS RAMO FROM VALORESMOVRAMOS V "
                                                           "WHERE V.ENTCODIGO = :ENTCODIGO AND V.VDRVALOR IS NOT NULL "
                                                           "AND V.MRFMESANO BETWEEN :MRFMESANO_X13 AND :MRFMESANO_X2 "
                                                           "AND V.CMPID IN (%1) GROUP BY V.GRACODIGO, V.RAMCODIGO")
                                                .arg(campos));
        while (q->next())
            premios.insert(chaveLinha(q->value(1), q->value(2)), NumeroDaRegra(q->value(0)));
    }
    const auto limites = r.AbreConsultaRegra(sqlLimites(0, true));
    QHash<QString, double> limitesAnteriores;
    if (repeteTrimestre) {
        const auto q = r.AbreConsultaRegra(sqlLimites(3, false));
        while (q->next())
            limitesAnteriores.insert(chaveLinha(q->value(1), q->value(2)), NumeroDaRegra(q->value(0)));
    }
    if (pla == 0)
        return;

    const double maximo = pla * 3 / 100;
    while (limites->next()) {
        const double lr = NumeroDaRegra(limites->value(0));
        const QString linha = chaveLinha(limites->value(1), limites->value(2));
        if (repeteTrimestre && limitesAnteriores.contains(linha) && limitesAnteriores.value(linha) == lr)
            continue;
        if (lr == 0 || !premios.contains(linha))
            continue;
        const double pr = premios.value(linha);
        double minimo = 0;
        QString textoMinimo;
        if (pr >= pla * 0.3 / 100 || pr <= pla * 0.075 / 100) {
            minimo = pla * 0.075 / 100;
            textoMinimo = percentual(0.075) + QStringLiteral(" do Ativo Líquido - Limite de Retenção Mínimo.");
        } else {
            minimo = pr;
            textoMinimo = percentual(pr / pla * 100) + QStringLiteral(" - ")
                          + QStringLiteral("Limite de Retenção Mínimo. Quando os Prêmios Retidos nos últimos doze meses "
                                           "anteriores ao trimestre precedente ao cálculo dos novos Limites de Retenção "
                                           "forem inferiores a 0,3% do ativo líquido da Sociedade Seguradora, o piso de "
                                           "0,3% será substituído pelo percentual verificado na relação entre os prêmios "
                                           "retidos e o valor do novo Ativo Líquido");
        }
        r.Variaveis.Pivot = limites->value(2);
        r.Variaveis.Detalhe = DetalheGrupoRamo(limites->value(1), limites->value(3));
        r.Variaveis.ValorOp1 = lr;
        if (MenorQue(lr + 2, minimo)) {
            r.Variaveis.ValorOp2 = minimo;
            r.Variaveis.TextoOp2 = textoMinimo;
            r.Variaveis.TextoOperador = QStringLiteral("deveria ser maior ou igual a");
            r.Reporta();
        } else if (MaiorQue(lr - 2, maximo)) {
            r.Variaveis.ValorOp2 = maximo;
            r.Variaveis.TextoOp2 = QStringLiteral("3% do Ativo Líquido.  Limite de Retenção Máximo");
            r.Variaveis.TextoOperador = QStringLiteral("deveria ser menor ou igual a");
            r.Reporta();
        }
    }
}
REGISTRA_REGRA_PROGRAMADA(5247, Regra5247);
