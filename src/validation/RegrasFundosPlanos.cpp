// Programmed rules over the funds' assets (quadros 20A, 80 and 81) and the
// contributions of the pension plans (quadro 40).
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/ProgRegras.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace regrasfundosplanos_detail {

// The sum of the valuations of a fund's asset lines of one code of position
// (bmvOperacaoVinculada) in the run's month.
double avaliacaoFundo(const TContextoRegra &r, const QString &operacao, const QVariant &cnpj)
{
    // The month and the operation code are written into the SQL text, while the fund's CNPJ is
    // bound as a named value. Since operacao lands between quotes unchanged, callers must pass
    // plain literal codes, as Regra5650 does with "L" and "A". The inner join leaves out an asset
    // line whose code has no row in TIPOSBENS.
    return r.ValorDaConsulta(QStringLiteral("SELECT SUM(B.BMVVALORAVALIACAO) FROM BENSVINCULADOS B "
                                            "INNER JOIN TIPOSBENS T ON T.BEMCODIGO = B.BEMCODIGO "
                                            "WHERE B.ENTCODIGO = :ENTCODIGO AND B.MRFMESANO = %1 "
                                            "AND B.BMVOPERACAOVINCULADA = '%2' AND B.BMVCGCFUNDO = :CGCFUNDO")
                                 .arg(MesDaRegra(0), operacao),
                             {{QStringLiteral("CGCFUNDO"), cnpj}});
}

// The four participant counters of a contributions row.
struct Participantes {
    // Regra5653 fills the counters by position, so their order here must stay the order in which
    // that rule reads the columns: previous, included, excluded, cancelled. A swap would still
    // compile but change the sign of a term.
    qint64 Anterior = 0, Inclusos = 0, Exclusos = 0, Cancelados = 0;
};

} // namespace regrasfundosplanos_detail

// A fund's quotas of code 1188 declared among the free assets (quadro 20A)
// must equal what quadros 80 and 81 declare for the fund. Once per asset line
// of the fund; the sums are compared exactly (the values are rounded first).
void Regra5650(TContextoRegra &r)
{
    using namespace regrasfundosplanos_detail;
    r.Variaveis.DefineTextos(QStringLiteral("Somatório dos valores declarados no quadro 20A para o bem 1188"),
                             QStringLiteral("deveria ser igual a"),
                             QStringLiteral("Somatório dos valores declarados nos quadros 80 e 81"));
    r.Variaveis.ValorOp1 = 0;
    r.Variaveis.ValorOp2 = 0;
    // Grouping by BMVID gives each asset line its own row, so a fund with two lines of code 1188
    // is compared twice and, if it differs, reported twice with the same sums. A fund without a
    // matching VALORESRESOUTROS row of TPCODIGO 10 is not compared.
    const auto fundos = r.AbreConsultaRegra(
        QStringLiteral("SELECT VA.TPCODIGO, VA.ENTCODIGOFUN, B.BMVID, B.BMVCGCFUNDO AS CNPJ "
                       "FROM VALORESRESOUTROS VA, BENSVINCULADOS B, TIPOSBENS T "
                       "WHERE VA.ENTCODIGO = :ENTCODIGO AND B.ENTCODIGO = :ENTCODIGO AND B.BEMCODIGO = T.BEMCODIGO "
                       "AND B.MRFMESANO = %1 AND VA.FUNCGC = B.BMVCGCFUNDO AND VA.ENTCODIGO = B.ENTCODIGO "
                       "AND VA.TPCODIGO = 10 AND B.BEMCODIGO = '1188' "
                       "GROUP BY VA.TPCODIGO, VA.FUNCGC, VA.ENTCODIGOFUN, B.BMVID, B.BMVCGCFUNDO")
            .arg(MesDaRegra(0)));
    // The outer query stays open while three sums are queried for each of its rows, so it must
    // keep its own position in the result.
    while (fundos->next()) {
        const QVariant cnpj = fundos->value(3);
        const double quadro20A = avaliacaoFundo(r, QStringLiteral("L"), cnpj);
        const double quadro80 = avaliacaoFundo(r, QStringLiteral("A"), cnpj);
        const double quadro81 = r.ValorDaConsulta(QStringLiteral("SELECT SUM(VDRVALOR) FROM VALORESRESOUTROS "
                                                                 "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = %1 "
                                                                 "AND FUNCGC = :CGCFUNDO")
                                                      .arg(MesDaRegra(0)),
                                                  {{QStringLiteral("CGCFUNDO"), cnpj}});
        // For example, 500 under "L" against 300 under "A" plus 150 from VALORESRESOUTROS gives
        // 500 and 450, which is reported; with 200 from VALORESRESOUTROS both sides are 500 and
        // the fund is passed over.
        const double declarados = quadro80 + quadro81;
        if (quadro20A == declarados)
            continue;
        // Reporta takes no arguments, so the operands, pivot and detail of this fund must all be
        // in Variaveis before the call. The texts set at the start serve every report.
        r.Variaveis.ValorOp1 = quadro20A;
        r.Variaveis.ValorOp2 = declarados;
        r.Variaveis.Pivot = cnpj;
        r.Variaveis.Detalhe = QStringLiteral("(Para CNPJ do Fundo ") + vek::sql::toText(cnpj) + QLatin1Char(')');
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5650, Regra5650);

// A plan's previous number of participants must be the month before's
// previous number plus inclusions less exclusions and cancellations. A plan
// without counters in the month before is not checked.
void Regra5653(TContextoRegra &r)
{
    using namespace regrasfundosplanos_detail;
    r.Variaveis.DefineTextos(QStringLiteral("Número de Participantes do campo anterior para o mês atual"),
                             QStringLiteral("deveria ser igual a"),
                             QStringLiteral("Somatório do Anterior mais Inclusões menos Exclusões menos Cancelamentos "
                                            "do mês anterior"));
    r.Variaveis.ValorOp1 = 0;
    r.Variaveis.ValorOp2 = 0;
    // Shared by both months: each use fills in its month first and then appends its own ending, so
    // the text must end inside the WHERE clause, where another AND or an ORDER BY can follow.
    const QString contribuicoes = QStringLiteral("SELECT * FROM CONTRIBUICOES WHERE ENTCODIGO = :ENTCODIGO "
                                                 "AND MRFMESANO = %1");
    QHash<qint64, Participantes> mesAnterior;
    {
        // A row is dropped only when all four counters are null; one filled counter is enough to
        // keep it. A dropped plan is missing from mesAnterior, which is what makes the loop below
        // skip it.
        const auto q = r.AbreConsultaRegra(
            contribuicoes.arg(MesDaRegra(1))
            + QStringLiteral(" AND NOT (CTAQTDPARTANTERIOR IS NULL AND CTAQTDPARTINCLUSOS IS NULL "
                             "AND CTAQTDPARTEXCLUSOS IS NULL AND CTAQTDPARTCANCELADOS IS NULL)"));
        // Inserting a plan code that is already present replaces its entry, so with several rows
        // for one plan the last one read counts.
        while (q->next())
            mesAnterior.insert(InteiroDaRegra(q->value(QStringLiteral("PLNCODIGO"))),
                               Participantes{InteiroDaRegra(q->value(QStringLiteral("CTAQTDPARTANTERIOR"))),
                                             InteiroDaRegra(q->value(QStringLiteral("CTAQTDPARTINCLUSOS"))),
                                             InteiroDaRegra(q->value(QStringLiteral("CTAQTDPARTEXCLUSOS"))),
                                             InteiroDaRegra(q->value(QStringLiteral("CTAQTDPARTCANCELADOS")))});
    }
    QHash<qint64, QPair<QString, QString>> planos; // plan -> benefit type, process
    {
        const auto q = r.AbreConsultaRegra(
            QStringLiteral("SELECT DISTINCT PB.ENTCODIGO, PB.PLNCODIGO, PB.PLNNUMPROC, PB.TPBSEQ, T.TPBDESCRICAO "
                           "FROM PLANOS PB INNER JOIN TIPOSPLANOSBENEFICIOS T ON T.TPBSEQ = PB.TPBSEQ "
                           "WHERE PB.ENTCODIGO = :ENTCODIGO AND PB.PLNCODIGO IN (SELECT C.PLNCODIGO FROM CONTRIBUICOES C "
                           "WHERE C.ENTCODIGO = :ENTCODIGO AND C.MRFMESANO = %1)")
                .arg(MesDaRegra(0)));
        while (q->next())
            planos.insert(InteiroDaRegra(q->value(1)), {vek::sql::toText(q->value(4)), vek::sql::toText(q->value(2))});
    }
    // The loop follows this query and not the hash, whose order is unspecified, so that reports
    // come out by plan code.
    const auto q = r.AbreConsultaRegra(contribuicoes.arg(MesDaRegra(0)) + QStringLiteral(" ORDER BY PLNCODIGO"));
    while (q->next()) {
        const qint64 plano = InteiroDaRegra(q->value(QStringLiteral("PLNCODIGO")));
        // A plan missing from planos yields two empty strings, so it is still checked and only its
        // description in the report is blank.
        const auto [tipo, processo] = planos.value(plano);
        r.Variaveis.Pivot = tipo;
        r.Variaveis.Detalhe = QStringLiteral("(Para Plano ") + tipo + QStringLiteral(" e para Processo ") + processo
                              + QLatin1Char(')');
        const qint64 anterior = InteiroDaRegra(q->value(QStringLiteral("CTAQTDPARTANTERIOR")));
        r.Variaveis.ValorOp1 = anterior;
        // Looking up the entry itself tells a missing plan from one whose counters are all 0: the
        // latter is checked against an expected 0. A skipped plan leaves the ValorOp2 of an
        // earlier one in place, but never reaches Reporta.
        const auto antes = mesAnterior.constFind(plano);
        if (antes == mesAnterior.cend())
            continue;
        // With 100 before, 12 included, 5 excluded and 3 cancelled, the current row must show 104.
        const qint64 esperado = antes->Anterior + antes->Inclusos - antes->Exclusos - antes->Cancelados;
        r.Variaveis.ValorOp2 = esperado;
        if (esperado != anterior)
            r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5653, Regra5653);

// The frequencies of a plan's four contribution bands (an empty band counts
// as 0) may differ by at most 1. Plans of kind 1 only.
void Regra1151(TContextoRegra &r)
{
    r.Variaveis.TextoOp1 = QStringLiteral(
        "Q40 - Contribuições Arrecadadas A diferença entre o maior e o menor valor de frequência das faixas deve ser "
        "menor ao igual a 1. Obs.: Faixas não preenchidas participam da regra como se possuíssem valor 0.");
    // The columns are read by position: 0 to 3 are the frequencies, 5 to 7 the process, benefit
    // type and regime of the detail. Reordering the list means changing those indexes too. The
    // inner joins leave out a plan without a benefit type or regime row.
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT B.CTAFREQUENCIA1, B.CTAFREQUENCIA2, B.CTAFREQUENCIA3, B.CTAFREQUENCIA4, B.PLNCODIGO, "
                       "P.PLNNUMPROC, PB.TPBDESCRICAO, R.TRGDESCRICAO FROM CONTRIBUICOES B "
                       "INNER JOIN PLANOS P ON P.PLNCODIGO = B.PLNCODIGO AND P.ENTCODIGO = B.ENTCODIGO "
                       "INNER JOIN TIPOSPLANOSBENEFICIOS PB ON PB.TPBSEQ = P.TPBSEQ "
                       "INNER JOIN TIPOSREGIMES R ON R.TRGCODIGO = P.TRGCODIGO "
                       "WHERE B.ENTCODIGO = :ENTCODIGO AND B.MRFMESANO = %1 AND P.TPCODIGO = 1 ORDER BY B.PLNCODIGO")
            .arg(MesDaRegra(0)));
    while (q->next()) {
        std::array<qint64, 4> faixas{};
        for (int i = 0; i < 4; ++i)
            faixas[size_t(i)] = InteiroDaRegra(q->value(i));
        // Both results are iterators into faixas, hence the dereferencing. Bands 1, 1, 0, 0 differ
        // by 1 and pass; 12, 12, 12 and an empty one differ by 12 and are reported.
        const auto [menor, maior] = std::minmax_element(faixas.begin(), faixas.end());
        if (*maior - *menor <= 1)
            continue;
        const QString processo = vek::sql::toText(q->value(5));
        r.Variaveis.Pivot = processo;
        r.Variaveis.Detalhe = QStringLiteral("(Para Processo ") + processo + QStringLiteral(", para Plano ")
                              + vek::sql::toText(q->value(6)) + QStringLiteral(" e para reg. ")
                              + vek::sql::toText(q->value(7)) + QLatin1Char(')');
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(1151, Regra1151);
