// Cost of laying out the foreign-currency account report (quadro 83): five
// tied accounts, every day of a 31-day month, the movements spread over them,
// each day opened and closed by its balances over the earlier months too
// (goal: under 2 s for 300 movements).
//
//     bench_relmovconta [movements]        (300 by default)
#include "BenchTable.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "reinsurance/RelMovContMoedaEstrang.h"
#include "support/Referencia.h"

#include <QElapsedTimer>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 300);
    QTemporaryDir dir;
    vek::sql::Connection c;
    c.open(vek::bench::criaBase(dir, QStringLiteral("contas.db")));
    QString sql = QStringLiteral("BEGIN;\n");
    for (const char *mes : {"2010-05-01", "2010-07-01"}) {
        sql += QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '%1', "
                              "'Seguradora Exemplo');\n")
                   .arg(QLatin1String(mes));
        for (int conta = 0; conta < 5; ++conta)
            sql += QStringLiteral("INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, "
                                  "cmeAgencia, cmeNumConta, cmeVinculadoKervo) VALUES ('01234', '%1', %2, %3, '000%2', "
                                  "'C-%2', -1);\n")
                       .arg(QLatin1String(mes))
                       .arg(conta)
                       .arg(conta % 2 + 1);
    }
    // The earlier month's movements count in every opening balance.
    for (int i = 0; i < n; ++i)
        for (const char *mes : {"2010-05", "2010-07"})
            sql += QStringLiteral("INSERT INTO MovContMoedaEstrang VALUES (%1, '01234', '%2-01', %3, %4, '%2-%5', %6);\n")
                       .arg(i + 1)
                       .arg(QLatin1String(mes))
                       .arg(i % 3 ? 2 : 11)
                       .arg(i % 5)
                       .arg(i % 31 + 1, 2, 10, QLatin1Char('0'))
                       .arg(100 + i * 3.25);
    sql += QStringLiteral("COMMIT;\n");
    c.executeScript(sql);
    ConexaoBase = &c;
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 7, 1)});

    QElapsedTimer timer;
    timer.start();
    TRptMovContMoedaEstrang rel;
    const vek::report::Document doc = rel.Documento();
    const bool certo = doc.pageCount() >= 1;
    vek::bench::msMeta(QStringLiteral("foreign-currency accounts: 5 accounts, %1 movements").arg(n),
                       timer.nsecsElapsed() / 1e6, 2000, certo ? QString() : QStringLiteral("no page"));
    ConexaoBase = nullptr;
    return vek::bench::saida(certo);
}
