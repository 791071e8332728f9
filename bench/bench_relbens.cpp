// Cost of laying out an asset listing in parts by plan situation: a company's
// tied public bonds, half of new plans and half of blocked plans, in ten
// groups each (goal: under 2 s for 5,000 lines).
//
//     bench_relbens [lines]        (5000 by default)
#include "BenchTable.h"
#include "assets/RelBensListas.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "support/Referencia.h"

#include <QElapsedTimer>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 5000);
    QTemporaryDir dir;
    vek::sql::Connection c;
    c.open(vek::bench::criaBase(dir, QStringLiteral("bens.db")));
    QString sql;
    for (int i = 0; i < n; ++i)
        sql += QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, "
                              "bmvSituPlano, bemCodigo, bmvValorAvaliacao, bmvValorUnitario, bmvQuantidade, "
                              "bmvNomeEmitente, bmvDataEmissao, bmvDataVencimento, bmvCodSelicCetip, Tpnid, Tpmid) "
                              "VALUES ('01234', '2010-01-01', %1, 'S', '%2', '%3', '3100', %4, 1000, 10, "
                              "'EMISSOR %5', '2008-01-01', '2015-01-01', '7601%6', 1, 1);\n")
                   .arg(i)
                   .arg(i % 10)
                   .arg(i % 2 ? QLatin1Char('B') : QLatin1Char('N'))
                   .arg(i * 10.25)
                   .arg(i % 97)
                   .arg(i % 100);
    vek::bench::empresaExemplo(c, sql);
    ConexaoBase = &c;
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});

    QElapsedTimer timer;
    timer.start();
    TRptBensLista rel(ListaBens(TRelBens::Titulos));
    const vek::report::Document doc = rel.Documento();
    vek::bench::ms(QStringLiteral("asset listing of %1 lines, 2 situations, 10 groups").arg(n),
                   timer.nsecsElapsed() / 1e6, QStringLiteral("%1 pages, goal < 2000 ms").arg(doc.pageCount()));
    ConexaoBase = nullptr;
    return doc.pageCount() >= 2 ? 0 : 1;
}
