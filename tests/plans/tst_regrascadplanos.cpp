// The rules of the traditional pension and individual-life registers: the
// fields the event, payment and income enable, set and clear (a table of
// cases over event, payment, income and state, including a new plan), the
// order of the save checks, the duplicate test with its empty values, and the
// table groups of the print-out.

#include "frame/Global.h"
#include "plans/RegrasCadPlanos.h"
#include "plans/RegrasPlanos.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// The rules' effect in a short form: "+field" enabled, "-field" disabled,
// "field=value" set, "field=" cleared, in any order.
QStringList resumo(const TEfeitoRegras &e)
{
    // Sorting makes the result independent of the order in which the two containers are walked, so
    // the expected texts can list fields freely.
    QStringList r;
    for (auto it = e.Habilitados.begin(); it != e.Habilitados.end(); ++it)
        r << (it.value() ? "+" : "-") + it.key();
    // An invalid value is written as "field=", the form for a cleared field. A field set to an
    // empty string would look the same.
    for (auto it = e.Alterados.begin(); it != e.Alterados.end(); ++it)
        r << it.key() + "=" + (it.value().isValid() ? it.value().toString() : QString());
    r.sort();
    return r;
}

QStringList esperado(const QString &texto)
{
    // Items are separated by spaces, so an expected value can't contain one. Empty parts are
    // dropped, which lets the cases join text pieces without counting blanks.
    QStringList r = texto.split(' ', Qt::SkipEmptyParts);
    r.sort();
    return r;
}

// Builds the register values the rules read. The keys of a QVariantHash are case-sensitive, so
// "Tpevid" has to keep its capital. An empty income becomes null, as in a plan without one, and
// the deferment is 1 unless a case says otherwise.
QVariantHash registro(int evento, int pagamento, const QString &renda, QVariant diferimento = 1)
{
    return {{"Tpevid", evento}, {"tppgid", pagamento}, {"tprenid", renda.isEmpty() ? QVariant() : QVariant(renda)},
            {"tpdid", diferimento}};
}

} // namespace

// The rules take plain values and return their effect or message, so most tests are tables of
// cases with no window or database. resumo and esperado bring the actual and the expected effect
// to the same sorted list of strings. The duplicate test alone needs stored plans, and it creates
// a TestDb for each row.
class TstRegrasCadPlanos : public QObject {
    Q_OBJECT
private slots:
    void regras_data();
    void regras();
    void planoNovo();
    void verificacoes_data();
    void verificacoes();
    void duplicado_data();
    void duplicado();
    void gruposDeTabuas_data();
    void gruposDeTabuas();
};

void TstRegrasCadPlanos::regras_data()
{
    QTest::addColumn<int>("gatilho");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QVariantHash>("valores");
    QTest::addColumn<QString>("efeito");
    // The enumerations travel through the table as int, which Qt Test can store without
    // registering the types. regras casts them back before the call.
    const int exibe = int(TGatilhoPlano::Exibicao), evento = int(TGatilhoPlano::Evento),
              pagamento = int(TGatilhoPlano::Pagamento), renda = int(TGatilhoPlano::Renda);
    const int ins = int(TEstadoPlano::Inserindo), edi = int(TEstadoPlano::Editando), ver = int(TEstadoPlano::Vendo);
    // The table fields of a survival plan: the two general mortality tables on and the other four
    // off. The survival cases share it and add their own fields around it.
    const QString tabuasGerais = "-tboidBenFem -tboidBenMasc -tboidEntrInv -tboidMortInv +tboidMortFem +tboidMortMasc";

    // Death: coverage on, deferment off; a new plan's payment goes back to 1, so its income is cleared.
    QTest::newRow("morte, renda, inserindo")
        << evento << ins << registro(1, 2, "01")
        << "+Tpcbid -tboidBenFem -tboidBenMasc -tboidEntrInv -tboidMortInv +tboidMortFem +tboidMortMasc "
           "-tpdid -tppsid tboidEntrInv= tboidMortFem=1 tboidMortInv= tboidMortMasc=1 Tpcbid=1 tpcid=1 "
           "tpdid= tppgid=1 tppsid=";
    // Editing keeps the payment: beneficiary tables on, general ones only with income "01".
    QTest::newRow("morte, renda 01, editando")
        << evento << edi << registro(1, 2, "01")
        << "+Tpcbid +tboidBenFem +tboidBenMasc -tboidEntrInv -tboidMortInv +tboidMortFem +tboidMortMasc "
           "-tpdid -tppsid tboidEntrInv= tboidMortInv= tpdid= tppsid=";
    // A change of income reports the table fields alone, leaving coverage and deferment out. While
    // editing, the general tables are disabled without being cleared, so their stored values
    // aren't lost.
    QTest::newRow("morte, renda 02, ao mudar a renda, editando")
        << renda << edi << registro(1, 2, "02")
        << "+tboidBenFem +tboidBenMasc -tboidEntrInv -tboidMortInv -tboidMortFem -tboidMortMasc "
           "tboidEntrInv= tboidMortInv=";
    // The same change on a new plan also fills and clears: the beneficiary tables start at 1 and
    // the general ones, now disabled, are emptied.
    QTest::newRow("morte, renda 02, ao mudar a renda, inserindo")
        << renda << ins << registro(1, 2, "02")
        << "+tboidBenFem +tboidBenMasc -tboidEntrInv -tboidMortInv -tboidMortFem -tboidMortMasc "
           "tboidBenFem=1 tboidBenMasc=1 tboidEntrInv= tboidMortFem= tboidMortInv= tboidMortMasc=";
    // Payment changed from 2 while editing a death plan: income cleared, beneficiary tables off.
    QTest::newRow("morte, pagamento único, editando")
        << pagamento << edi << registro(1, 1, "01")
        << "-tboidBenFem -tboidBenMasc -tboidEntrInv -tboidMortInv +tboidMortFem +tboidMortMasc -tprenid "
           "tboidEntrInv= tboidMortInv= tprenid=";
    // On a new plan the payment brings its defaults with it: income "01", 39 for the entry table
    // and 31 for the disabled lives table. The tables that don't apply to invalidity are cleared.
    QTest::newRow("invalidez, renda, inserindo pelo pagamento")
        << pagamento << ins << registro(2, 2, "")
        << "-tboidBenFem -tboidBenMasc +tboidEntrInv +tboidMortInv -tboidMortFem -tboidMortMasc +tprenid "
           "tboidBenFem= tboidBenMasc= tboidEntrInv=39 tboidMortFem= tboidMortInv=31 tboidMortMasc= tprenid=01";
    // Without an income the disabled lives table is turned off and cleared. The entry table stays
    // on, but gets no default, because the plan is being edited and not created.
    QTest::newRow("invalidez, pagamento único, editando")
        << evento << edi << registro(2, 1, "")
        << "+Tpcbid -tboidBenFem -tboidBenMasc +tboidEntrInv -tboidMortInv -tboidMortFem -tboidMortMasc -tpdid -tppsid "
           "tboidBenFem= tboidBenMasc= tboidMortFem= tboidMortInv= tboidMortMasc= tpdid= tppsid=";
    // Survival: coverage off, deferment on (1 on edit only when empty or 0), survival type on.
    QTest::newRow("sobrevivência, diferimento vazio, editando")
        << evento << edi << registro(3, 1, "", QVariant())
        << "-Tpcbid " + tabuasGerais + " +tpdid +tppsid tboidEntrInv= tboidMortInv= Tpcbid= tpdid=1";
    // The deferment is already 2, so the effect has no tpdid item. Compare the case above, where
    // an empty deferment becomes 1.
    QTest::newRow("sobrevivência, diferimento 2, editando")
        << evento << edi << registro(3, 2, "03", 2)
        << "-Tpcbid " + tabuasGerais + " +tpdid +tppsid tboidEntrInv= tboidMortInv= Tpcbid=";
    QTest::newRow("sobrevivência, renda, inserindo pelo pagamento")
        << pagamento << ins << registro(3, 2, "")
        << tabuasGerais + " +tprenid tboidEntrInv= tboidMortFem=1 tboidMortInv= tboidMortMasc=1 tprenid=01";
    // Viewing sets and clears nothing.
    QTest::newRow("invalidez, renda, vendo")
        << exibe << ver << registro(2, 2, "01")
        << "+Tpcbid -tboidBenFem -tboidBenMasc +tboidEntrInv +tboidMortInv -tboidMortFem -tboidMortMasc -tpdid "
           "-tppsid +tprenid";
}

void TstRegrasCadPlanos::regras()
{
    QFETCH(int, gatilho);
    QFETCH(int, estado);
    QFETCH(QVariantHash, valores);
    QFETCH(QString, efeito);
    // The whole effect is compared, so a field that is enabled, set or cleared without being
    // listed fails the case just as a missing one does.
    QCOMPARE(resumo(AjustaPlano(TGatilhoPlano(gatilho), TEstadoPlano(estado), valores)), esperado(efeito));
}

void TstRegrasCadPlanos::planoNovo()
{
    // A new plan: survival, single payment, coverage off and empty, deferment
    // 1, survival type 1, income off, general mortality 1 and 1.
    QVariantHash v = ValoresNovoPlano();
    QCOMPARE(v.value("Tpevid").toInt(), 3);
    QCOMPARE(v.value("plnSituPlano").toString(), QString("N"));
    QCOMPARE(v.value("plnAtivo").toString(), QString("A"));
    QCOMPARE(v.value("trgCodigo").toInt(), 1);
    QCOMPARE(v.value("pnltabsecessao").toBool(), false);
    QCOMPARE(v.value("tpcid").toInt(), 1);
    // Display on a new plan does set and clear fields, unlike display while viewing. The defaults
    // just read are the input, so this checks that they and the rules agree: coverage ends up
    // cleared, deferment and survival type at 1.
    const TEfeitoRegras e = AjustaPlano(TGatilhoPlano::Exibicao, TEstadoPlano::Inserindo, v);
    QCOMPARE(resumo(e), esperado("-Tpcbid -tboidBenFem -tboidBenMasc -tboidEntrInv -tboidMortInv +tboidMortFem "
                                "+tboidMortMasc +tpdid +tppsid -tprenid tboidEntrInv= tboidMortFem=1 tboidMortInv= "
                                "tboidMortMasc=1 Tpcbid= tpdid=1 tppsid=1 tprenid="));
}

void TstRegrasCadPlanos::verificacoes_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QVariant>("taxa");
    QTest::addColumn<QVariant>("carregamento");
    QTest::addColumn<QVariant>("tipoPlano");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("mensagem");
    const QVariant nulo, um(1);
    // Each row fills in one more field than the last, so the message shows which check comes next:
    // interest, loading, plan type, process number, then marketing status.
    QTest::newRow("sem juros") << 1 << nulo << nulo << nulo << "" << ""
                               << "Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\"";
    // A rate of 0.0 counts as filled in, and the complaint moves on to the loading. Testing the
    // rate for zero instead of null would break this.
    QTest::newRow("sem carregamento") << 1 << QVariant(0.0) << nulo << nulo << "" << ""
                                      << "Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\"";
    // A value of -1 is present but still means that no type was chosen, so a null test alone isn't
    // enough.
    QTest::newRow("tipo -1") << 1 << um << um << QVariant(-1) << "" << ""
                             << "Tipo de Plano/Benefício deve ser preenchido.";
    QTest::newRow("processo em branco") << 1 << um << um << um << "  " << ""
                                        << "O campo \"Número de Processo\" deve ser preenchido.";
    QTest::newRow("comercialização, tipo 1") << 1 << um << um << um << "P-1" << ""
                                             << "O campo \"Comercialização\" deve ser preenchido.";
    // With kind 2 an empty status is accepted, where the same values with kind 1 are refused.
    QTest::newRow("sem comercialização, tipo 2") << 2 << um << um << um << "P-1" << "" << "";
    QTest::newRow("completo") << 1 << um << um << um << "P-1" << "B" << "";
}

void TstRegrasCadPlanos::verificacoes()
{
    QFETCH(int, tipo);
    QFETCH(QVariant, taxa);
    QFETCH(QVariant, carregamento);
    QFETCH(QVariant, tipoPlano);
    QFETCH(QString, processo);
    QFETCH(QString, situacao);
    QFETCH(QString, mensagem);
    QCOMPARE(VerificaCadPlano(TipoCadPlanos(tipo), {taxa, carregamento, tipoPlano, processo, situacao}).Mensagem, mensagem);
}

void TstRegrasCadPlanos::duplicado_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QVariant>("regime");
    QTest::addColumn<QString>("renda");
    QTest::addColumn<int>("editando");
    QTest::addColumn<bool>("duplicado");
    // Plan 1: kind 1, P'1, regime 1, N, death, income "01"; plan 2: kind 1, P'2, no regime, survival, single payment.
    QTest::newRow("mesmos valores") << 1 << "P'1" << QVariant(1) << "01" << 0 << true;
    QTest::newRow("outra renda") << 1 << "P'1" << QVariant(1) << "02" << 0 << false;
    QTest::newRow("outro regime") << 1 << "P'1" << QVariant(2) << "01" << 0 << false;
    QTest::newRow("outro tipo de plano") << 2 << "P'1" << QVariant(1) << "01" << 0 << false;
    // All values equal those of plan 1, but plan 1 is the one being edited. Its own row has to be
    // left out of the search, or saving it unchanged would be refused.
    QTest::newRow("editando a si mesmo") << 1 << "P'1" << QVariant(1) << "01" << 1 << false;
    // The stored regime is NULL, and in SQL NULL = NULL isn't true. The search therefore has to
    // treat two empty values as equal explicitly, for the regime and for the income.
    QTest::newRow("regime vazio igual a vazio") << 1 << "P'2" << QVariant() << "" << 0 << true;
    QTest::newRow("regime vazio contra preenchido") << 1 << "P'2" << QVariant(1) << "" << 0 << false;
}

void TstRegrasCadPlanos::duplicado()
{
    QFETCH(int, tipo);
    QFETCH(QString, processo);
    QFETCH(QVariant, regime);
    QFETCH(QString, renda);
    QFETCH(int, editando);
    QFETCH(bool, duplicado);
    vek::test::TestDb db;
    // The doubled quotes store the numbers as P'1 and P'2. The apostrophe also tests the search
    // itself, which would fail if it pasted the number into its SQL unescaped.
    db.exec("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, trgCodigo, plnSituPlano, tpevid, tppgid, tprenid) "
            "VALUES ('01234', 1, 1, 'P''1', 1, 'N', 1, 2, '01'), ('01234', 2, 1, 'P''2', NULL, 'N', 3, 1, NULL)");
    // Event and payment follow the process number: 3 and 1 for P'2, as in plan 2, otherwise 1 and
    // 2, as in plan 1. Each row then differs from its stored plan just in the column under test.
    const bool doisOuUm = processo == "P'2";
    const TChavePlano chave{processo, "N", renda, regime, doisOuUm ? 3 : 1, doisOuUm ? 1 : 2};
    // The 0 in the table stands for a plan not yet saved and is passed as no code at all, so no
    // row is left out of the comparison.
    QCOMPARE(PlanoBeneficioDuplicado(db.connection(), "01234", tipo, chave,
                                     editando ? std::optional<int>(editando) : std::nullopt),
             duplicado);
}

void TstRegrasCadPlanos::gruposDeTabuas_data()
{
    QTest::addColumn<int>("evento");
    QTest::addColumn<int>("pagamento");
    QTest::addColumn<QString>("renda");
    QTest::addColumn<QString>("grupos");
    // Each expected text is the first group, the second group and the last column, separated by
    // bars, with a group written as title:field,field. An unused second group has a single blank
    // as its title and no fields, hence " :,".
    QTest::newRow("morte, pagamento único") << 1 << 1 << "" << "Mortalidade Geral:tabMortFem,tabMortMasc| :,|cobertura";
    // With income "01" both groups are used and the general tables move to second place. Their
    // title ends in a blank there, but not when they come first, and the comparison is exact.
    QTest::newRow("morte, renda 01") << 1 << 2 << "01"
                                     << "Mortalidade Beneficiário:tabBenFem,tabBenMasc|Mortalidade Geral :tabMortFem,tabMortMasc|cobertura";
    QTest::newRow("morte, renda 02") << 1 << 2 << "02" << "Mortalidade Beneficiário:tabBenFem,tabBenMasc| :,|cobertura";
    QTest::newRow("invalidez, renda") << 2 << 2 << "01"
                                      << "Mortalidade de Inválidos:tabMortInv,|Entrada em Invalidez:tabEntrInv,|cobertura";
    // Without an income the disabled lives table drops out and the entry table moves up from the
    // second group to the first, so no gap is left at the top.
    QTest::newRow("invalidez, pagamento único") << 2 << 1 << "" << "Entrada em Invalidez:tabEntrInv,| :,|cobertura";
    QTest::newRow("sobrevivência, renda") << 3 << 2 << "01" << "Mortalidade Geral:tabMortFem,tabMortMasc| :,|planos";
}

void TstRegrasCadPlanos::gruposDeTabuas()
{
    QFETCH(int, evento);
    QFETCH(int, pagamento);
    QFETCH(QString, renda);
    QFETCH(QString, grupos);
    const TGruposTabuas g = GruposTabuas(evento, pagamento, renda);
    auto grupo = [](const TGrupoTabuas &t) {
        return t.Titulo + ":" + t.Campo1 + "," + t.Campo2;
    };
    QCOMPARE(grupo(g.Primeiro) + "|" + grupo(g.Segundo) + "|" + (g.MostraPlanos ? "planos" : "cobertura"), grupos);
    // A caption is shown exactly when it has a field.
    for (const TGrupoTabuas *t : {&g.Primeiro, &g.Segundo}) {
        // The expected text above leaves out the captions, so they are checked against the fields
        // here. A group with one field, such as tabMortInv, must have its second caption empty.
        QCOMPARE(t->Rotulo1.isEmpty(), t->Campo1.isEmpty());
        QCOMPARE(t->Rotulo2.isEmpty(), t->Campo2.isEmpty());
    }
}

// These rules need no widgets, so the test runs under a QCoreApplication, without a display.
QTEST_GUILESS_MAIN(TstRegrasCadPlanos)
#include "tst_regrascadplanos.moc"
