// Programmed rules over the maps by line of business (ValoresMovRamos): lines
// that start or stop operating, lines filled in one quadro and empty in the
// other, changes in the mix of retained premium, and values of lines that the
// company does not say it operates.
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/ProgRegras.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace regrasramos_detail {

// Retained premium (quadro 2), the fields whose zero rows say that a line did
// not operate in a month.
const QString CamposPremioRetido = QStringLiteral("993, 994");

// "There is a row of the same company, group and line in the month n months
// before, of one of the fields, whose value meets the condition."
QString existeLinha(int meses, const QString &campos, const QString &condicao)
{
    return QStringLiteral(" AND EXISTS (SELECT * FROM VALORESMOVRAMOS A WHERE A.ENTCODIGO = V.ENTCODIGO "
                          "AND A.GRACODIGO = V.GRACODIGO AND A.RAMCODIGO = V.RAMCODIGO AND A.MRFMESANO = %1 "
                          "AND A.CMPID IN (%2) AND A.VDRVALOR %3)")
        .arg(MesDaRegra(meses), campos, condicao);
}

// Lines whose rows in V of the fields meet the conditions: each is reported
// once with the line's name in the detail.
void reportaLinhas(TContextoRegra &r, const QString &campos, const QString &linhasV, const QString &condicoes,
                   const QString &mensagem, const QString &rotulo)
{
    r.Variaveis.TextoOp2 = mensagem;
    r.Variaveis.Rotulo = rotulo;
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT DISTINCT V.RAMCODIGO, R.RAMNOME, V.GRACODIGO FROM VALORESMOVRAMOS V "
                       "INNER JOIN RAMOSSEGUROS R ON R.RAMCODIGO = V.RAMCODIGO AND R.GRACODIGO = V.GRACODIGO "
                       "WHERE V.ENTCODIGO = :ENTCODIGO AND V.CMPID IN (%1) AND %2%3 "
                       "ORDER BY V.RAMCODIGO, R.RAMNOME, V.GRACODIGO")
            .arg(campos, linhasV, condicoes));
    while (q->next()) {
        r.Variaveis.Pivot = q->value(0);
        r.Variaveis.Detalhe = DetalheGrupoRamo(q->value(2), q->value(1));
        r.Reporta();
    }
}

// A line with a non-zero value of the fields in the month whose two fields
// were explicitly zero in the month before. A line without rows in the month
// before is new to the maps, not to operation, and is not reported.
void reportaInicio(TContextoRegra &r, const QString &campo1, const QString &campo2)
{
    reportaLinhas(r, campo1 + QStringLiteral(", ") + campo2,
                  QStringLiteral("V.MRFMESANO = %1 AND V.VDRVALOR <> 0").arg(MesDaRegra(0)),
                  existeLinha(1, campo1, QStringLiteral("= 0")) + existeLinha(1, campo2, QStringLiteral("= 0")),
                  QStringLiteral("Ramo com início de operação"),
                  QStringLiteral("Novas Operações - valor do prêmio retido - Q2"));
}

// A line whose two fields are explicitly zero in the month and that had a
// non-zero value of them in the month before.
void reportaParada(TContextoRegra &r, const QString &campo1, const QString &campo2)
{
    const QString campos = campo1 + QStringLiteral(", ") + campo2;
    reportaLinhas(r, campos, QStringLiteral("V.MRFMESANO IN (%1, %2)").arg(MesDaRegra(0), MesDaRegra(1)),
                  existeLinha(0, campo1, QStringLiteral("= 0")) + existeLinha(0, campo2, QStringLiteral("= 0"))
                      + existeLinha(1, campos, QStringLiteral("<> 0")),
                  QStringLiteral("Ramo com Operação igual a zero no mês atual e diferente de zero no mês anterior"),
                  QStringLiteral("Operações - valor do prêmio retido - Q2"));
}

// Values of the month in a table by line for lines that the company does not
// list among the lines it operates (RamosOperacao), one item per line and
// field (a table by state gives one per field, not per state).
void reportaRamosNaoOperados(TContextoRegra &r, const QString &tabela)
{
    r.Variaveis.TextoOperador = QString();
    r.Variaveis.Rotulo = QStringLiteral("Existem valores inválidos informados");
    r.Variaveis.TextoOp2 = QStringLiteral("Grupo/Ramo não informado em ramos em que opera");
    const QString agrupamento =
        QStringLiteral("V.GRACODIGO, V.RAMCODIGO, D.CMPTITULO, D.CMPID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME");
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT %3 FROM %2 V INNER JOIN BIB_DEFCAMPOS D ON D.CMPID = V.CMPID "
                       "INNER JOIN QUADROS Q ON Q.QUAID = D.QUAID "
                       "WHERE V.ENTCODIGO = :ENTCODIGO AND V.MRFMESANO = %1 AND NOT EXISTS (SELECT * FROM RAMOSOPERACAO O "
                       "WHERE O.ENTCODIGO = V.ENTCODIGO AND O.MRFMESANO = V.MRFMESANO AND O.RAMCODIGO = V.RAMCODIGO "
                       "AND O.GRACODIGO = V.GRACODIGO) GROUP BY %3 ORDER BY %3")
            .arg(MesDaRegra(0), tabela, agrupamento));
    while (q->next()) {
        const auto texto = [&q](int i) { return vek::sql::toText(q->value(i)); };
        r.Variaveis.Pivot = q->value(1);
        r.Variaveis.Detalhe = QStringLiteral("(Para Quadro ") + texto(4) + QStringLiteral(" - ") + texto(6)
                              + QStringLiteral(", para Campo ") + texto(2) + QStringLiteral(", para Grupo ") + texto(0)
                              + QStringLiteral(" e para Ramo ") + texto(1) + QLatin1Char(')');
        r.Reporta();
    }
}

// SUM(ABS(VDRVALOR)) of the fields in the run's month, by line: the query
// gives the sum, the line and the group.
QString somaPorLinha(const QString &coluna, const QString &campos)
{
    return QStringLiteral("SELECT SUM(ABS(V.VDRVALOR)) AS %1, V.RAMCODIGO, V.GRACODIGO FROM VALORESMOVRAMOS V "
                          "WHERE V.ENTCODIGO = :ENTCODIGO AND V.MRFMESANO = %2 AND V.CMPID IN (%3) "
                          "AND V.VDRVALOR IS NOT NULL")
        .arg(coluna, MesDaRegra(0), campos);
}

const QString PorLinha = QStringLiteral(" GROUP BY V.RAMCODIGO, V.GRACODIGO");

// The month's direct premium (quadro 2) and direct claims plus consortia and
// funds (quadro 6) by line.
QString premioDireto()
{
    return somaPorLinha(QStringLiteral("PREMIODIRETO"),
                        QStringLiteral("995, 5092, 5386, 5387, 5388, 5389, 5131, 5093, 5382, 5383, 5384, 5385"))
           + PorLinha;
}

QString sinistroDireto()
{
    return somaPorLinha(QStringLiteral("VALOR"), QStringLiteral("2876, 1780")) + PorLinha;
}

QString chave(const QVariant &ramo, const QVariant &grupo)
{
    return vek::sql::toText(ramo) + QLatin1Char('|') + vek::sql::toText(grupo);
}

// Reports the lines of the first query that the second does not have; a
// line present there with a sum of 0 counts as present.
void reportaSemContrapartida(TContextoRegra &r, const QString &linhas, const QString &contrapartida,
                             const QString &mensagem, const QString &rotulo)
{
    r.Variaveis.TextoOp2 = mensagem;
    r.Variaveis.Rotulo = rotulo;
    QSet<QString> presentes;
    {
        const auto q = r.AbreConsultaRegra(contrapartida);
        while (q->next())
            presentes.insert(chave(q->value(1), q->value(2)));
    }
    const auto q = r.AbreConsultaRegra(linhas);
    while (q->next()) {
        if (presentes.contains(chave(q->value(1), q->value(2))))
            continue;
        r.Variaveis.Pivot = q->value(1);
        r.Variaveis.Detalhe = DetalheGrupoRamo(q->value(2), q->value(1));
        r.Reporta();
    }
}

} // namespace regrasramos_detail

// Lines starting operation: retained premium (993, 994) after a month of zeros.
void Regra5621(TContextoRegra &r)
{
    regrasramos_detail::reportaInicio(r, QStringLiteral("993"), QStringLiteral("994"));
}
REGISTRA_REGRA_PROGRAMADA(5621, Regra5621);

// Lines stopping operation: retained premium (993, 994) zero after a month with premium.
void Regra5624(TContextoRegra &r)
{
    regrasramos_detail::reportaParada(r, QStringLiteral("993"), QStringLiteral("994"));
}
REGISTRA_REGRA_PROGRAMADA(5624, Regra5624);

// The same with the retained premium of retrocession and of accepted
// reinsurance (7022, 7049).
void Regra6642(TContextoRegra &r)
{
    regrasramos_detail::reportaInicio(r, QStringLiteral("7022"), QStringLiteral("7049"));
}
REGISTRA_REGRA_PROGRAMADA(6642, Regra6642);

void Regra6643(TContextoRegra &r)
{
    regrasramos_detail::reportaParada(r, QStringLiteral("7022"), QStringLiteral("7049"));
}
REGISTRA_REGRA_PROGRAMADA(6643, Regra6643);

// Values of the maps and of the regional distribution for lines not operated.
void Regra5785(TContextoRegra &r)
{
    regrasramos_detail::reportaRamosNaoOperados(r, QStringLiteral("VALORESMOVRAMOS"));
}
REGISTRA_REGRA_PROGRAMADA(5785, Regra5785);

void Regra5786(TContextoRegra &r)
{
    regrasramos_detail::reportaRamosNaoOperados(r, QStringLiteral("VALORESDISTREGRAMO"));
}
REGISTRA_REGRA_PROGRAMADA(5786, Regra5786);

// Claims of a line (quadro 6) without its direct premium (quadro 2).
void Regra5628(TContextoRegra &r)
{
    using namespace regrasramos_detail;
    reportaSemContrapartida(
        r, sinistroDireto(), premioDireto(), QStringLiteral("Não existe Prêmio Direto preenchido - Q2"),
        QStringLiteral("Operações nos Ramos - Sinistro Direto mais Consórcios e Fundos Preenchidos - Q6"));
}
REGISTRA_REGRA_PROGRAMADA(5628, Regra5628);

// Direct premium of a line (quadro 2) without its claims (quadro 6).
void Regra5629(TContextoRegra &r)
{
    using namespace regrasramos_detail;
    reportaSemContrapartida(r, premioDireto(), sinistroDireto(),
                            QStringLiteral("Não existe Sinistro Direto mais Consórcios e Fundos preenchido - Q6"),
                            QStringLiteral("Operações nos Ramos - Prêmio Direto Preenchido - Q2"));
}
REGISTRA_REGRA_PROGRAMADA(5629, Regra5629);

// Retained premium of a line (quadro 2) without its retained claims (1781, quadro 6).
void Regra5630(TContextoRegra &r)
{
    using namespace regrasramos_detail;
    r.Variaveis.TextoOp2 = QStringLiteral("Não existe Sinistro Retido preenchido - Q6");
    r.Variaveis.Rotulo = QStringLiteral("Operações nos Ramos - Prêmio Retido Preenchido - Q2");
    const auto q = r.AbreConsultaRegra(
        somaPorLinha(QStringLiteral("VALOR"), CamposPremioRetido)
        + QStringLiteral(" AND NOT EXISTS (SELECT * FROM VALORESMOVRAMOS S WHERE S.ENTCODIGO = V.ENTCODIGO "
                         "AND S.MRFMESANO = V.MRFMESANO AND S.RAMCODIGO = V.RAMCODIGO AND S.GRACODIGO = V.GRACODIGO "
                         "AND S.CMPID = 1781 AND S.VDRVALOR IS NOT NULL)")
        + PorLinha);
    while (q->next()) {
        r.Variaveis.Pivot = q->value(1);
        r.Variaveis.Detalhe = QStringLiteral("( Para Grupo ") + vek::sql::toText(q->value(2))
                              + QStringLiteral(" e Para Ramo ") + vek::sql::toText(q->value(1)) + QLatin1Char(')');
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5630, Regra5630);

// Changes in the mix of retained premium. Of the line's retained premium PR,
// its premium of the month before PR_X1 and the month's portfolio mix MIX,
// the line fails when PR is above 10% of PR_X1 and above 10% of MIX: the
// literal reading of "exceeded the 10% index between the months and is more
// than 10% of the mix", both thresholds being compared with the month's premium.
void Regra5632(TContextoRegra &r)
{
    using namespace regrasramos_detail;
    r.Variaveis.TextoOp2 = QStringLiteral("Excedeu o índice de 10% entre o mês anterior e o mês atual e representa mais "
                                          "de 10% da participação no mix da carteira no mês atual");
    r.Variaveis.Rotulo = QStringLiteral("Alterações no mix - Valor do Prêmio Retido - Q2 ");
    const QString soma = QStringLiteral("SELECT SUM(V.VDRVALOR) AS %1, V.RAMCODIGO, V.GRACODIGO FROM VALORESMOVRAMOS V "
                                        "WHERE V.ENTCODIGO = :ENTCODIGO AND V.MRFMESANO = %2 AND V.CMPID IN (%3) "
                                        "AND V.VDRVALOR IS NOT NULL GROUP BY V.RAMCODIGO, V.GRACODIGO");
    QHash<QString, double> anterior;
    {
        const auto q = r.AbreConsultaRegra(
            soma.arg(QStringLiteral("VALORPR_X1"), MesDaRegra(1), CamposPremioRetido));
        while (q->next())
            anterior.insert(chave(q->value(1), q->value(2)), NumeroDaRegra(q->value(0)));
    }
    const double mix = r.ValorDaConsulta(QStringLiteral("SELECT SUM(V.VDRVALOR) AS VALORMIX FROM VALORESMOVRAMOS V "
                                                        "WHERE V.ENTCODIGO = :ENTCODIGO AND V.MRFMESANO = %1 "
                                                        "AND V.CMPID = 997 AND V.VDRVALOR IS NOT NULL")
                                             .arg(MesDaRegra(0)));
    const auto q = r.AbreConsultaRegra(
        soma.arg(QStringLiteral("VALORPR"), MesDaRegra(0), CamposPremioRetido));
    while (q->next()) {
        const double pr = NumeroDaRegra(q->value(0));
        const double prX1 = anterior.value(chave(q->value(1), q->value(2)), 0.0);
        if (pr > prX1 * 0.1 && pr > mix * 0.1) {
            r.Variaveis.Pivot = q->value(1);
            r.Variaveis.Detalhe = DetalheGrupoRamo(q->value(2), q->value(1));
            r.Reporta();
        }
    }
}
REGISTRA_REGRA_PROGRAMADA(5632, Regra5632);

// The lines operated in groups 09 and 13 need the fields of the maps in force
// in the month; a field counts as filled as soon as the company has a value
// for it in any group and line. Fields excluded for a line are not asked of it.
void Regra7107(TContextoRegra &r)
{
    const QString mes = MesDaRegra(0);
    struct TLinha {
        QString Ramo, Grupo, Nome;
    };
    std::vector<TLinha> linhas;
    {
        const auto q = r.AbreConsultaRegra(
            QStringLiteral("SELECT O.RAMCODIGO, O.GRACODIGO, S.RAMNOME FROM RAMOSOPERACAO O INNER JOIN RAMOSSEGUROS S "
                           "ON S.GRACODIGO = O.GRACODIGO AND S.RAMCODIGO = O.RAMCODIGO WHERE O.ENTCODIGO = :ENTCODIGO "
                           "AND O.MRFMESANO = %1 AND O.GRACODIGO IN ('09', '13') ORDER BY O.GRACODIGO, O.RAMCODIGO")
                .arg(mes));
        while (q->next())
            linhas.push_back({vek::sql::toText(q->value(0)), vek::sql::toText(q->value(1)),
                              vek::sql::toText(q->value(2))});
    }
    const QString sql =
        QStringLiteral("SELECT D.CMPID, D.CMPTITULO, D.QUAID, V.VDRVALOR, Q.QUANUM FROM BIB_DEFCAMPOS D "
                       "INNER JOIN QUADROS Q ON Q.QUAID = D.QUAID INNER JOIN VIGENCIACAMPOS G ON G.CMPID = D.CMPID "
                       "LEFT JOIN (SELECT CMPID, VDRVALOR FROM VALORESMOVRAMOS WHERE ENTCODIGO = :ENTCODIGO "
                       "AND MRFMESANO = %1) V ON V.CMPID = D.CMPID "
                       "WHERE %2 "
                       "AND D.QUAID IN (16, 17, 19, 20, 21, 22, 23, 24, 133, 157, 158) AND V.VDRVALOR IS NULL "
                       "AND NOT EXISTS (SELECT 1 FROM RAMOSCAMPOSEXCLUIDOS X WHERE X.CMPID = D.CMPID "
                       "AND X.GRACODIGO = :GRACODIGO AND X.RAMCODIGO = :RAMCODIGO) ORDER BY D.QUAID, G.CMPNUMERO")
            .arg(mes, CondicaoCampoVigente(QStringLiteral("G"), mes));
    for (const TLinha &linha : linhas) {
        const auto q = r.AbreConsultaRegra(
            sql, {{QStringLiteral("GRACODIGO"), linha.Grupo}, {QStringLiteral("RAMCODIGO"), linha.Ramo}});
        while (q->next()) {
            r.Variaveis.Rotulo = vek::sql::toText(q->value(1));
            r.Variaveis.TextoOp2 = QStringLiteral("Campo obrigatório não preenchido.");
            r.Variaveis.Detalhe = QStringLiteral("Em Mapas Demostrativos - ") + vek::sql::toText(q->value(4))
                                  + QStringLiteral(" Grupo: ") + linha.Grupo + QStringLiteral(", Ramo: ") + linha.Nome;
            r.Variaveis.Pivot = QStringLiteral(" ");
            r.Variaveis.TextoOperador = QStringLiteral("N");
            r.Reporta();
        }
    }
}
REGISTRA_REGRA_PROGRAMADA(7107, Regra7107);
