// Programmed rules over the funds' quota assets and the plans' contributions.
#include "validation/MesRegrasProgramadas.h"

#include <QtTest>

namespace {

// A month is held as its first day, the same form the SQL below writes into mrfMesAno
// ('2009-02-01').
const QDate Fevereiro(2009, 2, 1);

} // namespace

class TestRegrasFundosPlanos : public QObject {
    Q_OBJECT
private slots:
    void fundosPlanos_data();
    // Qt Test pairs this slot with fundosPlanos_data by name and runs it once per row, so renaming
    // one without the other leaves the comparison without its rows.
    void fundosPlanos() { vek::test::comparaCasoDoMes(); }
};

void TestRegrasFundosPlanos::fundosPlanos_data()
{
    // The columns must exist before the first newRow; each row then streams rule, month, SQL that
    // alters the month, and expected findings, in that order.
    vek::test::colunasDoMes();

    // Fund 11222333000181: quotas of 1.000 among the free assets, 600 in
    // quadro 80 and 300 in quadro 81.
    const QString fundo = "E 5650 [11222333000181] %1 | %2: Somatório dos valores declarados no quadro 20A para o bem "
                          "1188 deveria ser igual a Somatório dos valores declarados nos quadros 80 e 81 (Para CNPJ do "
                          "Fundo 11222333000181)";
    QTest::newRow("5650 quotas differ") << 5650 << Fevereiro << "" << QStringList{fundo.arg("1.000,00", "900,00")};
    // Raises the 300 of quadro 81 to 400, so 600 + 400 meets the 1.000 of quotas and nothing is
    // reported.
    QTest::newRow("5650 quotas equal") << 5650 << Fevereiro << "UPDATE ValoresResOutros SET vdrValor = 400"
                                       << QStringList();
    // The fund's exclusive-fund values of any month make it a fund to check.
    QTest::newRow("5650 nothing in quadros 80 and 81")
        << 5650 << Fevereiro
        << "DELETE FROM BensVinculados WHERE BMVID = 2; UPDATE ValoresResOutros SET mrfMesAno = '2009-01-01'"
        << QStringList{fundo.arg("1.000,00", "0,00")};
    // A second free quota line of 500 brings the total to 1.500. The finding comes once per line,
    // each time with the fund's total, hence two identical texts.
    QTest::newRow("5650 once per quota line")
        << 5650 << Fevereiro
        << "INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, bmvCGCFundo, "
           "BMVVALORAVALIACAO) VALUES ('04321', '2009-02-01', 3, '1188', 'L', '11222333000181', 500)"
        << QStringList{fundo.arg("1.500,00", "900,00"), fundo.arg("1.500,00", "900,00")};
    // Without these values 600 would still stand against 1.000, yet no finding is expected: the
    // fund is no longer one to check.
    QTest::newRow("5650 not an exclusive fund") << 5650 << Fevereiro << "DELETE FROM ValoresResOutros" << QStringList();

    // Plan 2 carries 48 participants over; January gives 50 + 0 - 0 - 0.
    const QString participantes = "E 5653 [%1] %2 | %3: Número de Participantes do campo anterior para o mês atual "
                                  "deveria ser igual a Somatório do Anterior mais Inclusões menos Exclusões menos "
                                  "Cancelamentos do mês anterior (Para Plano %1 e para Processo %4)";
    QTest::newRow("5653 participants differ")
        << 5653 << Fevereiro << ""
        << QStringList{participantes.arg("Pensão por Morte", "48", "50", "15414.000002/2006-22")};
    // A missing previous month is not read as zero, which would set 48 against 0 and report.
    QTest::newRow("5653 no row the month before")
        << 5653 << Fevereiro << "DELETE FROM Contribuicoes WHERE plnCodigo = 2 AND mrfMesAno = '2009-01-01'"
        << QStringList();
    // A null carried-over count also skips the comparison instead of counting as 0.
    QTest::newRow("5653 no counters the month before")
        << 5653 << Fevereiro
        << "UPDATE Contribuicoes SET ctaQtdPartAnterior = NULL WHERE plnCodigo = 2 AND mrfMesAno = '2009-01-01'"
        << QStringList();
    // The previous month crosses the year: December gives 90 + 20 - 5 - 4 = 101 against January's
    // 100.
    QTest::newRow("5653 January against December")
        << 5653 << QDate(2009, 1, 1)
        << "INSERT INTO Entidades (entCodigo, mrfMesAno, pdeOperPrevidencia) VALUES ('04321', '2009-01-01', -1);"
           "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaQtdPartAnterior, ctaQtdPartInclusos, "
           "ctaQtdPartExclusos, ctaQtdPartCancelados) VALUES ('04321', '2008-12-01', 1, 90, 20, 5, 4)"
        << QStringList{participantes.arg("Renda por Sobrevivência", "100", "101", "15414.000001/2005-11")};

    // Plan 2's bands: 3, none, 2, 2; plan 1's 2, 2, 3, 3 pass.
    QTest::newRow("1151 bands apart")
        << 1151 << Fevereiro << ""
        << QStringList{"EC 1151 [15414.000002/2006-22] (Regra 1151): Q40 - Contribuições Arrecadadas A diferença entre o "
                       "maior e o menor valor de frequência das faixas deve ser menor ao igual a 1. Obs.: Faixas não "
                       "preenchidas participam da regra como se possuíssem valor 0. (Para Processo "
                       "15414.000002/2006-22, para Plano Pensão por Morte e para reg. Repartição Simples) (Informação "
                       "incorreta) | "};
    // Band 2 is already empty, so clearing the other three leaves a spread of 0, within the limit
    // of 1.
    QTest::newRow("1151 four empty bands")
        << 1151 << Fevereiro
        << "UPDATE Contribuicoes SET ctaFrequencia1 = NULL, ctaFrequencia3 = NULL, ctaFrequencia4 = NULL WHERE plnCodigo = 2"
        << QStringList();
    // The bands still spread by 3 (3 against an empty 0); only the changed tpCodigo takes the plan
    // out of the rule.
    QTest::newRow("1151 a plan of another kind") << 1151 << Fevereiro
                                                 << "UPDATE Planos SET tpCodigo = 2 WHERE plnCodigo = 2" << QStringList();
}

// Runs without a GUI application. The moc include stays below the class because Q_OBJECT is used
// in a source file.
QTEST_GUILESS_MAIN(TestRegrasFundosPlanos)
#include "tst_regrasfundosplanos.moc"
