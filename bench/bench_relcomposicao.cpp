// Cost of laying out a fund composition report: the futures and swaps of
// many funds, each with its heading, positions and total (goal: under 1 s
// for 1,000 positions in 50 funds).
//
//     bench_relcomposicao [positions]        (1000 by default, in positions / 20 funds)
#include "BenchTable.h"
#include "assets/RelComposicaoFundos.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "support/Referencia.h"

#include <QElapsedTimer>
#include <QGuiApplication>

// Builds the positions as SQL text, loads them through empresaExemplo and times the report from
// its construction to the finished document. The run passes if there is at least one page and the
// general quantity is not zero.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 1000);
    // Twenty positions to a fund, and at least one fund, since the loop below takes i % fundos.
    const int fundos = std::max(1, n / 20);
    QTemporaryDir dir;
    vek::sql::Connection c;
    c.open(vek::bench::criaBase(dir, QStringLiteral("composicao.db")));
    QString sql;
    // With 50 funds, position 51 falls in fund 10000000000001. Every third position, starting at
    // 0, is 'V' and the others 'C'. Quantities run from 0.5 to 6.5, so none is zero.
    for (int i = 0; i < n; ++i)
        sql += QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvCGCFundo, "
                              "bmvPosicao, bmvQuantidade, bmvPrincipal, bmvTaxaJuros, bemCodigo, TpDID, Tid, "
                              "bmvDataAquisicao, bmvDataVencimento) VALUES ('01234', '2010-01-01', %1, 'F', '%2', '%3', "
                              "%4, %5, 0.125, '1188', 1, 1, '2009-01-01', '2011-01-01');\n")
                   .arg(i)
                   .arg(10000000000000 + i % fundos, 14, 10, QLatin1Char('0'))
                   .arg(i % 3 ? QLatin1Char('C') : QLatin1Char('V'))
                   .arg(i % 7 + 0.5)
                   .arg(i * 10.25);
    vek::bench::empresaExemplo(c, sql);
    ConexaoBase = &c;
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});

    QElapsedTimer timer;
    timer.start();
    TRptComposicaoFundos rel(MembroComposicao(265));
    const vek::report::Document doc = rel.Documento();
    vek::bench::msMeta(QStringLiteral("fund composition of %1 positions in %2 funds").arg(n).arg(fundos),
                       timer.nsecsElapsed() / 1e6, 1000,
                       QStringLiteral("%1 pages, goal <= 1000 ms").arg(doc.pageCount()));
    // The global points to a local connection, so it is cleared before main returns and destroys
    // it.
    ConexaoBase = nullptr;
    return vek::bench::saida(doc.pageCount() >= 1 && rel.Totais.QuantidadeGeral != 0);
}
