// Programmed rules over the maps by line of business: lines starting and
// stopping operation, lines filled in one quadro only, the mix of retained
// premium and the retention limits.
#include "validation/MesRegrasProgramadas.h"

#include <QtTest>

namespace {

// Every row of ramos_data runs its rule for this month, so in the case SQL 2009-02-01 is the month
// under test and 2009-01-01 the month before.
const QDate Fevereiro(2009, 2, 1);
const QString Casco = "(Para Grupo 05 e Para Ramo Automóvel - Casco)";

// A value row of the maps: line, group, month, field, value.
QString valor(const QString &ramo, const QString &grupo, const QString &mes, int campo, const QString &v)
{
    // v goes into the statement without quotes, so "0" stores a number and "NULL" a real SQL null,
    // a difference several cases rest on. The first arg call fills %1 to %3 with the month ahead
    // of line and group, unlike the parameter order: valor("31", "05", "2009-02-01", 994, "50")
    // gives ('04321', '2009-02-01', '31', '05', 994, 50). The closing semicolon lets calls be
    // joined into one script.
    return QString("INSERT INTO ValoresMovRamos VALUES ('04321', '%1', '%2', '%3', %4, %5);")
        .arg(mes, ramo, grupo)
        .arg(campo)
        .arg(v);
}

} // namespace

// Qt Test feeds each test slot the rows of the slot with the same name plus _data. Both tests hand
// over to one shared comparison, so a new case is just a new row: rule number, month, SQL that
// changes the stored values, and the exact messages expected, where an empty list means the rule
// stays silent.
class TestRegrasRamos : public QObject {
    Q_OBJECT
private slots:
    void ramos_data();
    void ramos() { vek::test::comparaCasoDoMes(); }
    void limiteDeRetencao_data();
    void limiteDeRetencao() { vek::test::comparaCasoDoMes(); }
};

void TestRegrasRamos::ramos_data()
{
    // The columns must exist before the first newRow, and each row must stream its values in their
    // order and types.
    vek::test::colunasDoMes();
    const QString inicio = "AC 5621 [31] Novas Operações - valor do prêmio retido - Q2: " + Casco
                           + " (Ramo com início de operação) | ";
    // There is no semicolon at the end because a later case appends an AND condition that narrows
    // the deletion to field 994.
    const QString janeiro31 = "DELETE FROM ValoresMovRamos WHERE ramCodigo = '31' AND mrfMesAno = '2009-01-01'";
    QTest::newRow("5621 starts") << 5621 << Fevereiro << "" << QStringList{inicio};
    QTest::newRow("5621 once with 993 and 994") << 5621 << Fevereiro << valor("31", "05", "2009-02-01", 994, "50")
                                                << QStringList{inicio};
    QTest::newRow("5621 no rows the month before") << 5621 << Fevereiro << janeiro31 << QStringList();
    QTest::newRow("5621 only 993 zero the month before") << 5621 << Fevereiro << janeiro31 + " AND cmpID = 994"
                                                         << QStringList();

    QTest::newRow("5624 stops") << 5624 << Fevereiro << ""
                                << QStringList{"AC 5624 [14] Operações - valor do prêmio retido - Q2: (Para Grupo 01 e "
                                               "Para Ramo Compreensivo Residencial) (Ramo com Operação igual a zero no "
                                               "mês atual e diferente de zero no mês anterior) | "};
    // The update has no month filter, so the February value changes too. With 5 in the current
    // month the line has not stopped.
    QTest::newRow("5624 994 not zero") << 5624 << Fevereiro
                                       << "UPDATE ValoresMovRamos SET vdrValor = 5 WHERE ramCodigo = '14' AND cmpID = 994"
                                       << QStringList();
    QTest::newRow("5624 no rows the month before")
        << 5624 << Fevereiro << "DELETE FROM ValoresMovRamos WHERE ramCodigo = '14' AND mrfMesAno = '2009-01-01'"
        << QStringList();

    const QString semPremio = "EC 5628 [93] Operações nos Ramos - Sinistro Direto mais Consórcios e Fundos Preenchidos - "
                              "Q6: (Para Grupo 09 e Para Ramo 93) (Não existe Prêmio Direto preenchido - Q2) | ";
    QTest::newRow("5628 claims without premium") << 5628 << Fevereiro << "" << QStringList{semPremio};
    // For this rule, filled means that a value is stored, whatever its size: a premium of 0 is
    // enough to silence it.
    QTest::newRow("5628 premium present with 0") << 5628 << Fevereiro << valor("93", "09", "2009-02-01", 5382, "0")
                                                 << QStringList();
    // Here the row exists but holds no value, so testing for the row alone would lose the message.
    QTest::newRow("5628 a null premium is absent") << 5628 << Fevereiro << valor("93", "09", "2009-02-01", 995, "NULL")
                                                   << QStringList{semPremio};
    QTest::newRow("5629 premium without claims")
        << 5629 << Fevereiro << ""
        << QStringList{"EC 5629 [18] Operações nos Ramos - Prêmio Direto Preenchido - Q2: (Para Grupo 01 e Para Ramo 18) "
                       "(Não existe Sinistro Direto mais Consórcios e Fundos preenchido - Q6) | "};
    // Zero is enough on the claims side too, and clears the message expected in the case before.
    QTest::newRow("5629 claims of consortia and funds") << 5629 << Fevereiro << valor("18", "01", "2009-02-01", 1780, "0")
                                                        << QStringList();
    const QString semSinistro = "EC 5630 [31] Operações nos Ramos - Prêmio Retido Preenchido - Q2: ( Para Grupo 05 e "
                                "Para Ramo 31) (Não existe Sinistro Retido preenchido - Q6) | ";
    QTest::newRow("5630 retained premium without claims") << 5630 << Fevereiro << "" << QStringList{semSinistro};
    QTest::newRow("5630 retained claims of 0") << 5630 << Fevereiro << valor("31", "05", "2009-02-01", 1781, "0")
                                               << QStringList();
    QTest::newRow("5630 null retained claims") << 5630 << Fevereiro << valor("31", "05", "2009-02-01", 1781, "NULL")
                                               << QStringList{semSinistro};

    // Line 31: 300 of retained premium, none the month before, a mix of 2.000.
    QTest::newRow("5632 over 10% of both")
        << 5632 << Fevereiro << ""
        << QStringList{"AC 5632 [31] Alterações no mix - Valor do Prêmio Retido - Q2 : (Para Grupo 05 e Para Ramo 31) "
                       "(Excedeu o índice de 10% entre o mês anterior e o mês atual e representa mais de 10% da "
                       "participação no mix da carteira no mês atual) | "};
    // 300 against 3.000 is exactly 10%, where the untouched 2.000 gives 15%. The limit is strict
    // and both conditions must hold, so one of them at its limit is enough for silence.
    QTest::newRow("5632 at 10% of the mix")
        << 5632 << Fevereiro << "UPDATE ValoresMovRamos SET vdrValor = 3000 WHERE cmpID = 997" << QStringList();
    // Only January's 993 changes: 300 against 3.000 is again exactly 10%, while the share of the
    // mix stays at 15%.
    QTest::newRow("5632 at 10% of the month before")
        << 5632 << Fevereiro
        << "UPDATE ValoresMovRamos SET vdrValor = 3000 WHERE ramCodigo = '31' AND cmpID = 993 AND mrfMesAno = '2009-01-01'"
        << QStringList();
}

void TestRegrasRamos::limiteDeRetencao_data()
{
    vek::test::colunasDoMes();
    // Net assets of 1.000.000: at most 30.000, at least 750 (0,075%) or the
    // line's premium when it lies between 750 and 3.000 (0,3%). Line 31
    // retained 5.000 in December 2008 and declares 40.000.
    const QString limite = "UPDATE ValoresMovRamos SET vdrValor = %1 WHERE cmpID = 2011;";
    // This is bound to December 2008. The November case first moves those rows to September and
    // then swaps the date in this statement as well; run before the move, or with the old date, it
    // would not reach them.
    const QString premio = "UPDATE ValoresMovRamos SET vdrValor = %1 WHERE cmpID = 993 AND mrfMesAno = '2008-12-01';";
    // arg replaces only a percent sign followed by a digit, so "3% do" survives while %1 takes the
    // declared limit. 30.000,00 is 3% of 1.000.000.
    const QString maximo = "E 5247 [31] %1 | 30.000,00: Limite de Retenção deveria ser menor ou igual a 3% do Ativo "
                           "Líquido.  Limite de Retenção Máximo " + Casco;
    const QString minimo = "E 5247 [31] %1 | 750,00: Limite de Retenção deveria ser maior ou igual a 0,075% do Ativo "
                           "Líquido - Limite de Retenção Mínimo. " + Casco;
    const QString doPremio = "E 5247 [31] 1.000,00 | 2.000,00: Limite de Retenção deveria ser maior ou igual a 0,200% - "
                             "Limite de Retenção Mínimo. Quando os Prêmios Retidos nos últimos doze meses anteriores ao "
                             "trimestre precedente ao cálculo dos novos Limites de Retenção forem inferiores a 0,3% do "
                             "ativo líquido da Sociedade Seguradora, o piso de 0,3% será substituído pelo percentual "
                             "verificado na relação entre os prêmios retidos e o valor do novo Ativo Líquido " + Casco;
    QTest::newRow("above the maximum") << 5247 << Fevereiro << "" << QStringList{maximo.arg("40.000,00")};
    // 30.002 is 2 over the maximum and still accepted.
    QTest::newRow("at the maximum and its allowance") << 5247 << Fevereiro << limite.arg(30002) << QStringList();
    // 747 is 3 below the minimum of 750 and reported; the next case, 748, is 2 below and passes.
    QTest::newRow("below the minimum") << 5247 << Fevereiro << limite.arg(747) << QStringList{minimo.arg("747,00")};
    QTest::newRow("at the minimum less its allowance") << 5247 << Fevereiro << limite.arg(748) << QStringList();
    // A premium of 700 lies under 750, so it does not lower the minimum, which stays at 750.
    QTest::newRow("premium below 0,075%") << 5247 << Fevereiro << limite.arg(747) + premio.arg(700)
                                          << QStringList{minimo.arg("747,00")};
    // From January 2009 the premium also counts fields 7022 and 7049.
    const QString premio2009 = limite.arg(1000) + premio.arg(1000) + valor("31", "05", "2008-12-01", 7022, "600")
                               + valor("31", "05", "2008-12-01", 7049, "400");
    // 1.000 + 600 + 400 makes a premium of 2.000, between 750 and 3.000, so it becomes the
    // minimum: 0,200% of 1.000.000. The November case below stores the same three amounts;
    // counting all of them there would report its limit of 1.000.
    QTest::newRow("premium between the bounds") << 5247 << Fevereiro << premio2009 << QStringList{doPremio};
    // In November 2008 the same premium is 1.000 and so is the minimum.
    QTest::newRow("before 2009 only 993 and 994")
        << 5247 << QDate(2008, 11, 1)
        << "UPDATE ValoresMovRamos SET mrfMesAno = '2008-09-01' WHERE mrfMesAno = '2008-12-01';"
           "UPDATE ValoresMovRamos SET mrfMesAno = '2008-11-01' WHERE cmpID = 2011;"
           "UPDATE ValoresBalanDemon SET mrfMesAno = '2008-11-01' WHERE cmpID = 5046;"
               + limite.arg(1000) + premio.arg(1000).replace("2008-12-01", "2008-09-01")
               + valor("31", "05", "2008-09-01", 7022, "600") + valor("31", "05", "2008-09-01", 7049, "400")
        << QStringList();
    // Copies the limit and the net assets to a later month. %1 stands in a SELECT list, so it can
    // be the column name, which keeps the value, or a number that replaces it. %2 dates only the
    // net assets; the limit's month is written out as May.
    const QString emMaio = "INSERT INTO ValoresMovRamos SELECT entCodigo, '2009-05-01', ramCodigo, graCodigo, cmpID, %1 "
                           "FROM ValoresMovRamos WHERE cmpID = 2011;"
                           "INSERT INTO ValoresBalanDemon SELECT entCodigo, '%2', valSituPlano, cmpID, vdrValor "
                           "FROM ValoresBalanDemon WHERE cmpID = 5046;";
    // The replace moves the limit's written-out May date to March; arg alone would leave the limit
    // in May.
    QTest::newRow("not in March") << 5247 << QDate(2009, 3, 1)
                                  << emMaio.arg("vdrValor", "2009-03-01").replace("2009-05-01", "2009-03-01")
                                  << QStringList();
    // 40.000 is above the maximum of 30.000, but it equals February's limit and is not reported
    // again.
    QTest::newRow("May, the limit of February") << 5247 << QDate(2009, 5, 1) << emMaio.arg("vdrValor", "2009-05-01")
                                                << QStringList();
    // 40.001 differs from February's 40.000, so it counts as a new limit and is measured against
    // the maximum.
    QTest::newRow("May, a new limit") << 5247 << QDate(2009, 5, 1) << emMaio.arg("40001", "2009-05-01")
                                      << QStringList{maximo.arg("40.001,00")};
    // Both bounds are shares of the net assets, so without that value even 40.000 brings no
    // message.
    QTest::newRow("without net assets") << 5247 << Fevereiro << "DELETE FROM ValoresBalanDemon WHERE cmpID = 5046"
                                        << QStringList();
}

QTEST_GUILESS_MAIN(TestRegrasRamos)
#include "tst_regrasramos.moc"
