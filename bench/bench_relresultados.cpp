// Cost of laying out the funds' results of quadro 81: every fund with a line
// per field of the quadro in force, read in one query with each fund's values
// of any type code (goal: under 2 s for 100 funds by 30 fields, 3,000 lines).
//
//     bench_relresultados [funds]        (100 by default)
#include "BenchTable.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "reports/RelResultadosFundos.h"
#include "support/Referencia.h"

#include <QElapsedTimer>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int fundos = vek::bench::tamanho(argc, argv, 100);
    constexpr int campos = 30;
    QTemporaryDir dir;
    vek::sql::Connection c;
    c.open(vek::bench::criaBase(dir, QStringLiteral("resultados.db")));
    QString sql = QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '2010-01-01', "
                                 "'Seguradora Exemplo');\nBEGIN;\n");
    // Quadro 81 has twelve fields; the rest up to thirty are the benchmark's.
    for (int k = 13; k <= campos; ++k)
        sql += QStringLiteral("INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpFormatacao) "
                              "VALUES (%1, 'VALORQ268X%2', 'VALORESRESOUTROS', 268, 'Campo %2', %3);\n"
                              "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) "
                              "VALUES (%1, %2, '2003-01-01', '2100-01-01');\n")
                   .arg(26800 + k)
                   .arg(k)
                   .arg(k % 3);
    for (int f = 0; f < fundos; ++f)
        for (int k = 1; k <= campos; ++k)
            if ((f + k) % 7) // some fields without a value
                sql += QStringLiteral("INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpCodigo, FUNCGC, "
                                      "ENTCODIGOFUN, cmpID, vdrValor) VALUES ('01234', '2010-01-01', 10, '%1', "
                                      "'01234', %2, %3);\n")
                           .arg(10000000000000LL + f * 1000)
                           .arg(26800 + k)
                           .arg(f * 100.25 + k);
    sql += QStringLiteral("COMMIT;\n");
    c.executeScript(sql);
    ConexaoBase = &c;
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});

    QElapsedTimer timer;
    timer.start();
    const auto rel = MontaResultadosFundos(TRelResultados::R81);
    const double leitura = timer.nsecsElapsed() / 1e6;
    const vek::report::Document doc = rel->Documento();
    const double ms = timer.nsecsElapsed() / 1e6;
    vek::bench::ms(QStringLiteral("  of which the query"), leitura);
    int linhas = 0;
    for (const vek::report::Page &p : doc.pages)
        linhas += int(p.named(QStringLiteral("QrlTitulo")).size());
    const bool certo = linhas == fundos * campos;
    vek::bench::msMeta(QStringLiteral("fund results of %1 funds by %2 fields").arg(fundos).arg(campos), ms, 2000,
                       certo ? QString() : QStringLiteral("wrong: %1 lines").arg(linhas));
    ConexaoBase = nullptr;
    return vek::bench::saida(certo);
}
