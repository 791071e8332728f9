// The plan registers' rules on a small fixture: the list's kinds by month and
// its computed columns, the order of the save checks, the new plan code over
// every kind, the duplicate test, the fund-link rewrite with the provisions
// it drops, and the delete guard with its cascade over every month; the
// fund register's add, refusal and cascade.

#include "frame/Global.h"
#include "plans/Fundos.h"
#include "plans/RegrasPlanos.h"
#include "platform/sql/Query.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// The CNPJs are written as their 14 bare digits, the form the register stores, so they compare
// directly with what FundosDoPlano and FundosDaEmpresa return. The fixture below repeats them as
// literals; a change here has to be made there too.
const char *const FundoA = "11222333000181";
const char *const FundoB = "22333444000192";
const char *const FundoC = "33444555000103";

// Company 01234: a capitalisation plan 5, PGBL plans 6 (payment 2, income
// "01") and 7 (payment 1), a VGBL plan 8 with the same process number; funds
// A, B and C, plan 6 on A and B (benefit phase C) with provisions by fund in
// two months. Company 05678 has fund A too.
const char *const Planos = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tppgid, tprenid) VALUES
        ('01234', 5, 3, 'CAP-1', NULL, NULL),
        ('01234', 6, 4, '15414.000001/2005-11', 2, '01'),
        ('01234', 7, 5, '15414.000002/2005-22', 1, NULL),
        ('01234', 8, 7, '15414.000001/2005-11', 2, '01');
    INSERT INTO Fundos (entCodigo, funCGC) VALUES
        ('01234', '11222333000181'), ('01234', '22333444000192'), ('01234', '33444555000103'),
        ('05678', '11222333000181');
    INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('01234', 6, '11222333000181'), ('01234', 6, '22333444000192');
    INSERT INTO PlanosCNPJEFBEN (entCodigo, plnCodigo, funCGC) VALUES ('01234', 6, '33444555000103');
    INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID, vdrValor) VALUES
        ('01234', '2010-05-01', '11222333000181', 6, 1, 10), ('01234', '2010-05-01', '22333444000192', 6, 1, 20),
        ('01234', '2010-05-01', '33444555000103', 6, 1, 30), ('01234', '2010-04-01', '22333444000192', 6, 1, 40);
)";

// The text is pasted right after FROM, so a caller passes a table name with an optional WHERE
// clause. COUNT(*) yields a row even when nothing matches, so an empty table gives 0 and not a
// null result. The count covers every company unless the condition names one.
int conta(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar("SELECT COUNT(*) FROM " + sql).toInt();
}

} // namespace

// Each slot that needs data builds its own TestDb, so no row written by one test, or by one data
// row of a test, reaches the next. The slots can therefore be run singly or in another order.
class TstRegrasPlanos : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the data of a slot by its name plus "_data" and runs the slot once for each
    // row. The two names have to be changed together, or QFETCH finds no columns.
    void listaPorMes_data();
    void listaPorMes();
    void colunasCalculadas();
    void ordemDasVerificacoes_data();
    void ordemDasVerificacoes();
    void faixasDosValores_data();
    void faixasDosValores();
    void codigoSobreTodosOsTipos();
    void duplicado_data();
    void duplicado();
    void dadosProcessoSoDeLinhaExistente();
    void fundosDoPlanoRegravados();
    void exclusaoRecusada_data();
    void exclusaoRecusada();
    void exclusaoApagaTodosOsMeses();
    void fundoIncluidoPorDigitos();
    void fundoVinculadoNaoSaiEOutroLevaDependentes();
};

// March 2002 is the first month with the whole PGBL list; February still gives kind 4 alone, with
// the other four places held as zeros, so the list has five entries on both sides of the change.
// The VGBL row uses a month before that date to show that its list does not depend on it.
void TstRegrasPlanos::listaPorMes_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("tipos");
    QTest::newRow("PGBL antes de 03/2002") << 4 << QDate(2002, 2, 1) << "4,0,0,0,0";
    QTest::newRow("PGBL desde 03/2002") << 4 << QDate(2002, 3, 1) << "4,5,6,15,16";
    QTest::newRow("VGBL em qualquer mês") << 7 << QDate(2001, 1, 1) << "7,8,9,17,18";
}

void TstRegrasPlanos::listaPorMes()
{
    QFETCH(int, familia);
    QFETCH(QDate, mes);
    QFETCH(QString, tipos);
    QStringList r;
    // The kinds are joined into one string so that a single comparison covers their values, their
    // order and the padding zeros. The family travels as its first kind, 4 or 7, and is turned
    // into the constant here.
    for (int t : TiposListados(familia == 4 ? FamiliaPGBL : FamiliaVGBL, mes))
        r << QString::number(t);
    QCOMPARE(r.join(','), tipos);
}

void TstRegrasPlanos::colunasCalculadas()
{
    QCOMPARE(TipoPlanoTexto(FamiliaPGBL, 15), QString("PRSA"));
    QCOMPARE(TipoPlanoTexto(FamiliaVGBL, 18), QString("PRI"));
    // The letter is read only for the first kind of the family, 4 or 7: "F" and "C" have their own
    // texts and an empty letter falls to "Soberano". With kind 5 the same "F" gives "N/A", so the
    // kind is decided before the letter.
    QCOMPARE(TipoTexto(FamiliaPGBL, 4, "F"), QString("Renda Fixa"));
    QCOMPARE(TipoTexto(FamiliaPGBL, 4, "C"), QString("Composto"));
    QCOMPARE(TipoTexto(FamiliaPGBL, 4, ""), QString("Soberano"));
    QCOMPARE(TipoTexto(FamiliaPGBL, 5, "F"), QString("N/A"));
    QCOMPARE(TipoTexto(FamiliaVGBL, 7, "C"), QString("Composto"));
    // An empty plan type shows "Soberano" for PGBL only in its family, for VRSA and PRI too in the other.
    QCOMPARE(TipoExibido(FamiliaPGBL, 15, ""), QString());
    // Kind 17 is the fourth of the VGBL list, as 15 is of the PGBL one, yet an empty letter shows
    // "S" here and nothing there. Kind 8 stays blank in the same family, so the default depends on
    // both family and kind.
    QCOMPARE(TipoExibido(FamiliaVGBL, 17, ""), QString("S"));
    QCOMPARE(TipoExibido(FamiliaVGBL, 8, ""), QString());
    // A letter that is stored is shown as it stands; the default steps in only for an empty one.
    QCOMPARE(TipoExibido(FamiliaVGBL, 18, "F"), QString("F"));
}

// Each failing row satisfies the checks that come before the expected one and leaves the later
// ones unsatisfied. The blank process row, for example, also has no funds, no rate and no loading,
// yet must report plnNumProc. This is what pins the order, so a new check needs a row built the
// same way.
void TstRegrasPlanos::ordemDasVerificacoes_data()
{
    QTest::addColumn<bool>("tipo");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<int>("fundos");
    QTest::addColumn<int>("marcados");
    QTest::addColumn<QVariant>("taxa");
    QTest::addColumn<QVariant>("carregamento");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    // An invalid QVariant stands for a field left empty, which is different from a field holding
    // 0. The value 1.0 only has to be present; its range is the subject of faixasDosValores.
    const QVariant nulo, um(1.0);
    QTest::newRow("sem tipo de benefício") << false << "" << 0 << 0 << nulo << nulo << "tpbSeq"
                                           << "É obrigatório o preenchimento do campo \"Tipo de Plano/Benefício\"";
    // Three spaces count as empty, so the process is trimmed before it is tested.
    QTest::newRow("processo em branco") << true << "   " << 0 << 0 << nulo << nulo << "plnNumProc"
                                        << "É obrigatório o preenchimento do campo \"Processo\"";
    // This row and the next report the same control, so only the message tells them apart: with 0
    // funds registered there is nothing to tick, while with 2 registered and 0 ticked the user is
    // asked to select one.
    QTest::newRow("empresa sem fundos") << true << "P1" << 0 << 0 << nulo << nulo << "chklstCNPJFundos"
                                        << "É obrigatório incluir \"CNPJ do Fundo\"";
    QTest::newRow("nenhum fundo marcado") << true << "P1" << 2 << 0 << nulo << nulo << "chklstCNPJFundos"
                                          << "É obrigatório selecionar pelo menos um \"CNPJ do Fundo\"";
    QTest::newRow("sem taxa de juros") << true << "P1" << 2 << 1 << nulo << nulo << "plnTaxaJuros"
                                       << "Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\"";
    QTest::newRow("sem carregamento") << true << "P1" << 2 << 1 << um << nulo << "pnlCarregamento"
                                      << "Preenchimento Obrigatório para o campo \"Carregamento Máximo(%)\"";
    // A plan that passes gives a failure record with both Campo and Mensagem empty; there is no
    // separate success value.
    QTest::newRow("completo") << true << "P1" << 2 << 1 << um << um << "" << "";
}

void TstRegrasPlanos::ordemDasVerificacoes()
{
    QFETCH(bool, tipo);
    QFETCH(QString, processo);
    QFETCH(int, fundos);
    QFETCH(int, marcados);
    QFETCH(QVariant, taxa);
    QFETCH(QVariant, carregamento);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    // The braces fill the record by position. The two counts share a type, as do the rate and the
    // loading, so swapping either pair would still compile and only the expected messages would
    // show it.
    const TFalhaPlano f = VerificaPlano({tipo, processo, fundos, marcados, taxa, carregamento});
    QCOMPARE(f.Campo, campo);
    QCOMPARE(f.Mensagem, mensagem);
}

// Terms below zero and percentages outside 0 to 100 are refused, the first
// failing field in screen order; empty fields are left to the required checks.
void TstRegrasPlanos::faixasDosValores_data()
{
    // The list holds six values in a fixed order: time between redemptions, waiting time, interest
    // rate, maximum loading, minimum and maximum variable income. The test reads them by index, so
    // a row must supply all six, with an invalid QVariant for a blank field.
    QTest::addColumn<QVariantList>("valores"); // terms, rate, loading, variable-income min and max
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    const QVariant n;
    QTest::newRow("tudo em branco") << QVariantList{n, n, n, n, n, n} << "" << "";
    // Both ends of the percentage range are accepted, 0.0 and 100.0, and a term of 0 is valid too.
    QTest::newRow("limites aceitos") << QVariantList{0, 60, 0.0, 100.0, 0.0, 100.0} << "" << "";
    QTest::newRow("prazo negativo") << QVariantList{-5, 60, 6.0, 5.0, n, n} << "plnPrazoResgates"
                                    << "Não é permitido valor negativo no campo \"Prazo entre Resgates\"";
    QTest::newRow("carência negativa") << QVariantList{60, -1, 6.0, 5.0, n, n} << "plnPrazoCarencia"
                                       << "Não é permitido valor negativo no campo \"Prazo de carência\"";
    // A percentage below zero gets the negative-value message, not the one about 0 to 100. The
    // range message is left for values above 100, as the next two rows show.
    QTest::newRow("taxa negativa") << QVariantList{n, n, -3.0, 5.0, n, n} << "plnTaxaJuros"
                                   << "Não é permitido valor negativo no campo \"Taxa de Juros(%)\"";
    // About 1.2e19 does not fit a signed 64-bit integer, so the limit has to be tested on the
    // floating-point value. It is refused as being above 100, like any smaller excess.
    QTest::newRow("carregamento de 20 dígitos") << QVariantList{n, n, 6.0, 1.2345678901234567e19, n, n}
                                                << "pnlCarregamento"
                                                << "O campo \"Carregamento Máximo(%)\" deve estar entre 0 e 100";
    // The minimum of 150 is reported although it is also larger than the maximum of 40: the limit
    // of the field itself is what the message names.
    QTest::newRow("mínimo acima de 100") << QVariantList{n, n, 6.0, 5.0, 150.0, 40.0} << "plnPercRendaMin"
                                         << "O campo \"Perc. Renda Variável - Mínimo\" deve estar entre 0 e 100";
    QTest::newRow("máximo negativo") << QVariantList{n, n, 6.0, 5.0, 10.0, -40.0} << "plnPartRV"
                                     << "Não é permitido valor negativo no campo \"Perc. Renda Variável - Máximo\"";
}

void TstRegrasPlanos::faixasDosValores()
{
    QFETCH(QVariantList, valores);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    const TFalhaPlano f = VerificaFaixasPlano({valores[0], valores[1], valores[2], valores[3], valores[4], valores[5]});
    QCOMPARE(f.Campo, campo);
    QCOMPARE(f.Mensagem, mensagem);
}

// Plan codes run in one sequence per company, shared by capitalisation, PGBL and VGBL plans. With
// nothing stored there is no highest code to add to, and the first code must be 1.
void TstRegrasPlanos::codigoSobreTodosOsTipos()
{
    TestDb db;
    auto &c = db.connection();
    QCOMPARE(ProximoPlnCodigo(c, "01234"), 1);
    // The two rows separate the possible mistakes: counting only PGBL kinds would miss plan 5 and
    // give 1, and forgetting the company would take 9 and give 10.
    db.exec("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo) VALUES ('01234', 5, 3), ('05678', 9, 4)");
    // A PGBL plan after a capitalisation plan 5 gets 6, whatever other companies hold.
    QCOMPARE(ProximoPlnCodigo(c, "01234"), 6);
}

// Against the fixture, p1 belongs to plan 6 (PGBL) and plan 8 (VGBL), both with payment 2 and
// income "01", and p2 to plan 7 (PGBL) with payment 1 and no income. A duplicate needs the same
// company, family, process and payment, and the same income when one is given.
void TstRegrasPlanos::duplicado_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QVariant>("pagamento");
    QTest::addColumn<QVariant>("renda");
    QTest::addColumn<QVariant>("editando");
    QTest::addColumn<bool>("duplicado");
    const QString p1 = "15414.000001/2005-11", p2 = "15414.000002/2005-22";
    const QVariant nulo;
    QTest::newRow("outro pagamento") << 4 << p1 << QVariant(1) << nulo << nulo << false;
    QTest::newRow("renda pedida, mesma renda") << 4 << p1 << QVariant(2) << QVariant("01") << nulo << true;
    QTest::newRow("renda pedida, outra renda") << 4 << p1 << QVariant(2) << QVariant("02") << nulo << false;
    QTest::newRow("sem renda, mesmo pagamento") << 4 << p2 << QVariant(1) << nulo << nulo << true;
    // Plan 7 is the row that made the previous case a duplicate. Passing its own code leaves it
    // out, so saving a plan without changing its process is not refused.
    QTest::newRow("o próprio plano em edição") << 4 << p2 << QVariant(1) << nulo << QVariant(7) << false;
    QTest::newRow("só a outra família tem") << 7 << p2 << QVariant(1) << nulo << nulo << false;
    // With plan 8 left out as the one being edited, the remaining match on all values is plan 6,
    // which is of the PGBL family and so does not count.
    QTest::newRow("a outra família não conta") << 7 << p1 << QVariant(2) << QVariant("01") << QVariant(8) << false;
}

void TstRegrasPlanos::duplicado()
{
    QFETCH(int, familia);
    QFETCH(QString, processo);
    QFETCH(QVariant, pagamento);
    QFETCH(QVariant, renda);
    QFETCH(QVariant, editando);
    QFETCH(bool, duplicado);
    TestDb db;
    db.exec(Planos);
    // An invalid variant means a new plan and has to become nullopt. Calling toInt on it directly
    // would give 0, which asks to leave out a plan coded 0 instead of leaving out none.
    const std::optional<int> proprio = editando.isValid() ? std::optional<int>(editando.toInt()) : std::nullopt;
    QCOMPARE(PlanoDuplicado(db.connection(), familia == 4 ? FamiliaPGBL : FamiliaVGBL, "01234", processo, pagamento,
                            renda, proprio),
             duplicado);
}

void TstRegrasPlanos::dadosProcessoSoDeLinhaExistente()
{
    TestDb db;
    db.exec(Planos);
    // Plans 6 and 8 share this process number; the family decides that 6 is the source of the
    // copied data.
    const auto fonte = DadosProcesso(db.connection(), FamiliaPGBL, "01234", "15414.000001/2005-11");
    // The lookup may return nothing, and QVERIFY ends the slot in that case before the lines below
    // read through the result.
    QVERIFY(fonte);
    QCOMPARE(fonte->value("plncodigo").toInt(), 6);
    QCOMPARE(fonte->value("tprenid").toString(), QString("01"));
    // A new number, or one of the other family only, has no source: nothing is copied.
    QVERIFY(!DadosProcesso(db.connection(), FamiliaPGBL, "01234", "novo"));
    // This process exists only on plan 7, whose kind 5 belongs to the PGBL list, so a VGBL lookup
    // finds no source.
    QVERIFY(!DadosProcesso(db.connection(), FamiliaVGBL, "01234", "15414.000002/2005-22"));
}

void TstRegrasPlanos::fundosDoPlanoRegravados()
{
    TestDb db;
    db.exec(Planos);
    auto &c = db.connection();
    // The masked form is passed here and bare digits for the benefit phase below; both must reach
    // the same stored funds, so the mask is removed before the comparison and the write.
    const QStringList todos{"11.222.333/0001-81", "22.333.444/0001-92", "33.444.555/0001-03"};
    // B unticked in the deferral list loses its May provision (April keeps its own); C, unticked only
    // in the benefit-phase list and ticked in the deferral list now, keeps its provision.
    GravaFundosPlano(c, "01234", 6, QDate(2010, 5, 1), todos, {todos[0], todos[2]}, {"22333444000192"});
    // Before the call the deferral list was A and B and the benefit list C; afterwards they are A
    // and C, and B. Both lists are rewritten from the ticks, not added to, and they come back in
    // ascending order of digits.
    QCOMPARE(FundosDoPlano(c, "01234", 6, TFaseFundos::Diferimento), QStringList({FundoA, FundoC}));
    QCOMPARE(FundosDoPlano(c, "01234", 6, TFaseFundos::Beneficio), QStringList({FundoB}));
    // The inner SELECT sorts by fund and month so that the joined text is predictable, and substr
    // cuts each date to its year and month. Of the four provisions loaded, only B in May 2010 is
    // gone: ticking B for the benefit phase does not keep it, and the April row is outside the
    // month being saved.
    QCOMPARE(c.scalar("SELECT group_concat(funCGC || '@' || substr(mrfMesAno, 1, 7), ' ') FROM "
                      "(SELECT * FROM ValoresProvMatFundo ORDER BY funCGC, mrfMesAno)")
                 .toString(),
             QString("11222333000181@2010-05 22333444000192@2010-04 33444555000103@2010-05"));
}

// Each row adds the one amount that blocks deleting plan 6, and the end of the message names the
// table found. The fixture's own provisions by fund are not zero, yet they cause no refusal here;
// they belong to what the delete removes.
void TstRegrasPlanos::exclusaoRecusada_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<QString>("mensagem");
    const QString base = "Este plano não pode ser excluído pois existem registros vinculados no Quadro de ";
    // The amount sits in the third contribution column and in a month of its own, so the guard has
    // to look at more than the first column and beyond the month of the other rows.
    QTest::newRow("contribuição") << "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao3) "
                                     "VALUES ('01234', '2009-01-01', 6, 1)"
                                  << base + "Contribuições";
    // The contribution row exists but its amount is 0, so it does not block, and the message moves
    // on to redemptions. There 0.01 in February 2008 is enough: the guard asks for an amount other
    // than zero, in any month, with no rounding.
    QTest::newRow("resgate num mês qualquer")
        << "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1) VALUES ('01234', '2010-05-01', 6, 0);"
           "INSERT INTO Resgates (entCodigo, mrfMesAno, plnCodigo, rgtGanhosParcial) VALUES ('01234', '2008-02-01', 6, 0.01)"
        << base + "Resgates";
    QTest::newRow("benefício") << "INSERT INTO Beneficios (entCodigo, mrfMesAno, plnCodigo, benBeneficio4) "
                                  "VALUES ('01234', '2010-05-01', 6, 5)"
                               << base + "Benefícios";
    QTest::newRow("transferência") << "INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigo, traValor) "
                                      "VALUES ('01234', '2010-05-01', 0, 6, 5)"
                                   << base + "Transferências";
    QTest::newRow("provisão") << "INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) "
                                 "VALUES ('01234', '2010-05-01', 6, 1, 5)"
                              << base + "Provisões";
}

void TstRegrasPlanos::exclusaoRecusada()
{
    QFETCH(QString, linhas);
    QFETCH(QString, mensagem);
    TestDb db;
    db.exec(Planos);
    db.exec(linhas);
    auto &c = db.connection();
    try {
        // A refusal arrives as an EVekError, which skips QFAIL and goes to the comparison of the
        // message. If ExcluiPlano returns normally, QFAIL reports it.
        ExcluiPlano(c, "01234", 6);
        QFAIL("the delete went through");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), mensagem);
    }
    // These are the numbers the fixture loaded: one plan, two deferral links and four provisions
    // by fund. A refused delete must leave them whole, so none of the cascade may remain when the
    // guard throws.
    QCOMPARE(conta(c, "Planos WHERE plnCodigo = 6"), 1);
    QCOMPARE(conta(c, "PlanosCNPJ WHERE plnCodigo = 6"), 2);
    QCOMPARE(conta(c, "ValoresProvMatFundo WHERE plnCodigo = 6"), 4);
}

void TstRegrasPlanos::exclusaoApagaTodosOsMeses()
{
    TestDb db;
    db.exec(Planos);
    // The rows in the tables the guard reads carry zero or unset amounts for plan 6, so the delete
    // is allowed although rows exist. The 9s in ValoresPGBLMov and ValoresProvTit show that
    // amounts there do not block. Plan 7 keeps a contribution of 3 as the row that must survive.
    db.exec(R"(
        INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1) VALUES
            ('01234', '2010-04-01', 6, 0), ('01234', '2010-05-01', 6, 0), ('01234', '2010-05-01', 7, 3);
        INSERT INTO Resgates (entCodigo, mrfMesAno, plnCodigo, rgtTotalValor) VALUES ('01234', '2010-05-01', 6, 0);
        INSERT INTO Beneficios (entCodigo, mrfMesAno, plnCodigo) VALUES ('01234', '2010-05-01', 6);
        INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigo, traValor) VALUES ('01234', '2010-05-01', 0, 6, 0);
        INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES ('01234', '2010-05-01', 6, 1, 0);
        INSERT INTO ValoresPGBLMov (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES ('01234', '2010-05-01', 6, 1, 9);
        INSERT INTO ValoresProvTit (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES ('01234', '2010-05-01', 6, 1, 9);
        INSERT INTO Periodo (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO) VALUES ('01234', 6, '2005-01-01');
        INSERT INTO MovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo) VALUES ('01234', '2010-05-01', 6, '2009-01-01');
        INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI) VALUES ('01234', 6, 1);
        INSERT INTO TrimResgatesTitulos (entCodigo, plnCodigo, dtrTrimestre, qstCodigo) VALUES ('01234', 6, 20094, '11c');
    )");
    auto &c = db.connection();
    ExcluiPlano(c, "01234", 6);
    // Every table named here holds at least one row of plan 6 before the call, from the fixture or
    // from the block above; without that a count of 0 would prove nothing. A table added to the
    // cascade needs both a row and a name here. The table name is also the failure text.
    for (const char *t : {"ValoresPGBLMov", "Transferencias", "Resgates", "Contribuicoes", "ValoresProvMat",
                          "ValoresProvMatFundo", "Beneficios", "ValoresProvTit", "Periodo", "MovimentoTitulos",
                          "PlanoIndices", "TrimResgatesTitulos", "PlanosCNPJEFBEN", "PlanosCNPJ", "Planos"})
        QVERIFY2(conta(c, QString(t) + " WHERE plnCodigo = 6") == 0, t);
    // Another plan's rows stay; the freed code is not reused with old provisions.
    QCOMPARE(conta(c, "Contribuicoes WHERE plnCodigo = 7"), 1);
    // Plans 5, 7 and 8 are left, so the next code is 8 + 1 = 9 and the gap at 6 is not filled.
    QCOMPARE(ProximoPlnCodigo(c, "01234"), 9);
}

void TstRegrasPlanos::fundoIncluidoPorDigitos()
{
    TestDb db;
    db.exec(Planos);
    auto &c = db.connection();
    // Typed with or without the mask, the fund is stored by its digits: the second entry is refused.
    IncluiFundo(c, "01234", "44.555.666/0001-14");
    // The fund was entered with its mask and is found by digits alone, which shows the form it was
    // stored in.
    QVERIFY(FundoCadastrado(c, "01234", "44555666000114"));
    QVERIFY_THROWS_EXCEPTION(EVekError, IncluiFundo(c, "01234", "44555666000114"));
    QVERIFY_THROWS_EXCEPTION(EVekError, IncluiFundo(c, "01234", "11.222.333/0001-81"));
    // Another company may register the same CNPJ.
    IncluiFundo(c, "05678", "44555666000114");
    // Company 05678 had fund A from the fixture. The new CNPJ is accepted although 01234 already
    // holds it, because the duplicate test looks within one company.
    QCOMPARE(FundosDaEmpresa(c, "05678"), QStringList({FundoA, "44555666000114"}));
}

void TstRegrasPlanos::fundoVinculadoNaoSaiEOutroLevaDependentes()
{
    TestDb db;
    db.exec(Planos);
    // Two more funds cover the links the fixture lacks: 44555666000114 is named only on the row of
    // plan 7, and 55666777000125 only by a provision. The administrator rows and the returns row
    // for fund B are dependents that do not block; one administrator row is of company 05678 and
    // must outlive the delete.
    db.exec(R"(
        UPDATE Planos SET funCGC = '44555666000114' WHERE plnCodigo = 7;
        INSERT INTO Fundos (entCodigo, funCGC) VALUES ('01234', '44555666000114'), ('01234', '55666777000125');
        INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID) VALUES ('01234', '2010-05-01', '55666777000125', 7, 1);
        INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao) VALUES
            ('01234', '2010-04-01', '22333444000192', '2010-04-10'), ('01234', '2010-05-01', '22333444000192', '2010-05-10'),
            ('05678', '2010-05-01', '22333444000192', '2010-05-10');
        INSERT INTO PGBLRENT (entCodigo, mrfMesAno, FUNCGC, QuaID, tpCodigo) VALUES ('01234', '2010-05-01', '22333444000192', 231, 4);
    )");
    // Fund B starts out linked to plan 6 and has provisions, either of which would refuse its
    // delete. Both are cleared first, leaving it with nothing but administrators and returns.
    auto &c = db.connection();
    // Named on a plan row, in either fund list, or in the provisions by fund: refused, nothing changes.
    db.exec("DELETE FROM PlanosCNPJ WHERE funCGC = '22333444000192';"
            "DELETE FROM ValoresProvMatFundo WHERE funCGC = '22333444000192'");
    // The four funds cover the plan row, the deferral list, the benefit list and the provisions by
    // fund. The refusal text is the same for all of them, so it does not depend on which link is
    // found first.
    for (const char *fundo : {"44555666000114", FundoA, FundoC, "55666777000125"}) {
        try {
            ExcluiFundo(c, "01234", fundo);
            QFAIL(fundo);
        } catch (const EVekError &e) {
            QCOMPARE(e.message(), QString(MsgFundoAssociado));
        }
    }
    // Company 01234 had three funds and received two more, so five means that no refused call
    // removed one.
    QCOMPARE(conta(c, "Fundos WHERE entCodigo = '01234'"), 5);
    // B: administrators in two months and returns; all go with it, the other company's stay.
    QCOMPARE(VerificaExclusaoFundo(c, "01234", FundoB), 3);
    // The check above only counted, two administrator months plus one returns row, and deleted
    // nothing. The delete itself accepts the masked CNPJ and has to match the digits stored in
    // each table.
    ExcluiFundo(c, "01234", "22.333.444/0001-92");
    QCOMPARE(conta(c, "Fundos WHERE funCGC = '22333444000192'"), 0);
    QCOMPARE(conta(c, "PGBLAdmin WHERE entCodigo = '01234'"), 0);
    QCOMPARE(conta(c, "PGBLRENT"), 0);
    QCOMPARE(conta(c, "PGBLAdmin WHERE entCodigo = '05678'"), 1);
}

// This main creates a QCoreApplication, so the test runs without a display. The moc output is
// included below it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstRegrasPlanos)
#include "tst_regrasplanos.moc"
