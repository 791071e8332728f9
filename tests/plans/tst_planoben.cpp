// The plan chooser and the value row of the contributions, benefits and
// redemptions per plan, without windows: the plan kinds by kind and month,
// the message of a company without plans, the chain's lists (situation,
// distinct or per-plan regimes, the PGBL family before 03/2002), the lookup
// with and without income type, the saving points (an untouched new row is
// never written; a change of month saves under the month typed in; a refused
// save stops the step), the three "Apagar", and the sample's delete guard.

#include "frame/Global.h"
#include "plans/CadeiaPlanos.h"
#include "plans/PlanoBen.h"
#include "plans/RegrasPlanos.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// Company 01234: traditional plans 10 and 11 alike (process P-100, survival
// income, capitalisation), 13 and 14 of P-100 (death lump sum) with income
// types "01" and "02", a blocked inactive plan 12 (P-200); PGBL plan 20
// (kind 4, PG-1) and PAGP plan 21 (kind 5, PG-2). Company 05678 has only a
// PAGP plan, company 09999 none.
const char *const Planos = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, plnSituPlano, plnAtivo, tprenid) VALUES
        ('01234', 10, 1, 'P-100', 1, 1, 'N', 'A', NULL),
        ('01234', 11, 1, 'P-100', 1, 1, 'N', 'A', NULL),
        ('01234', 12, 1, 'P-200', 3, 2, 'B', 'I', NULL),
        ('01234', 13, 1, 'P-100', 4, 1, 'N', 'A', '01'),
        ('01234', 14, 1, 'P-100', 4, 1, 'N', 'A', '02'),
        ('01234', 20, 4, 'PG-1', 1, 1, 'N', 'A', NULL),
        ('01234', 21, 5, 'PG-2', 1, 1, 'N', 'A', NULL),
        ('05678', 1, 5, 'PG-9', 1, 1, 'N', 'A', NULL);
)";

// Months are held as their first day, which is also the form of the mrfMesAno key.
const QDate Maio(2010, 5, 1);
const QDate Junho(2010, 6, 1);

// Lets a data row name its table as plain text. An unknown name gives nullptr, and apagar()
// dereferences the result unchecked, so its rows must spell the names as the tables do.
const TTabelaPlanoBen *Tabela(const QString &nome)
{
    for (const TTabelaPlanoBen *t : {&PlanoBenContribuicoes, &PlanoBenBeneficios, &PlanoBenResgates})
        if (nome == QLatin1String(t->Tabela))
            return t;
    return nullptr;
}

} // namespace

class TstPlanoBen : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and again before each of its data rows, so no row written by
    // one case is seen by the next.
    void init();
    void cleanup();
    void tiposDaFamilia_data();
    void tiposDaFamilia();
    void planosCadastrados_data();
    void planosCadastrados();
    void cadeiaPorSituacaoERegimes();
    void localizacaoPelaRenda();
    void pgblAntesDeMarco2002();
    void novaLinhaSoGravaQuandoDigitada();
    void mudancaDeMesGravaNoMesDigitado();
    void gravacaoRecusadaParaOPasso();
    void apagar_data();
    void apagar();
    void guardaDoCadastroNaAmostra();

private:
    std::unique_ptr<TestDb> db;
    vek::sql::Connection &c() { return db->connection(); }
    // Always reads company 01234. The result tells two cases apart: an invalid QVariant means
    // there is no row for that plan and month, while a row with an empty column gives a null
    // value.
    QVariant valor(const QString &tabela, const QString &coluna, int plano, QDate mes = Maio)
    {
        return c().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE entCodigo = '01234' AND mrfMesAno = :m AND plnCodigo = %3")
                              .arg(coluna, tabela)
                              .arg(plano),
                          {{"m", mes}});
    }
    // Counts over all months and plans of the company, so a 0 also rules out a row saved under the
    // wrong key.
    int linhas(const QString &tabela)
    {
        return c().scalar("SELECT COUNT(*) FROM " + tabela + " WHERE entCodigo = '01234'").toInt();
    }
};

void TstPlanoBen::init()
{
    db = std::make_unique<TestDb>();
    db->exec(Planos);
}

void TstPlanoBen::cleanup()
{
    db.reset();
}

// The result always has five places, filled up with zeros. February and March 2002 stand on either
// side of the limit: for kind 4 the first of March already brings the whole family, while kind 7
// has its family in both months.
void TstPlanoBen::tiposDaFamilia_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("tipos");
    QTest::newRow("tradicional") << 1 << QDate(2001, 1, 1) << "1,0,0,0,0";
    QTest::newRow("vida individual") << 2 << QDate(2010, 5, 1) << "2,0,0,0,0";
    QTest::newRow("PGBL antes de 03/2002") << 4 << QDate(2002, 2, 1) << "4,0,0,0,0";
    QTest::newRow("PGBL desde 03/2002") << 4 << QDate(2002, 3, 1) << "4,5,6,15,16";
    QTest::newRow("VGBL antes de 03/2002") << 7 << QDate(2002, 2, 1) << "7,8,9,17,18";
    QTest::newRow("VGBL depois") << 7 << QDate(2010, 5, 1) << "7,8,9,17,18";
}

void TstPlanoBen::tiposDaFamilia()
{
    QFETCH(int, tipo);
    QFETCH(QDate, mes);
    QFETCH(QString, tipos);
    QStringList r;
    for (int t : TiposFamiliaPlano(tipo, mes))
        r << QString::number(t);
    QCOMPARE(r.join(','), tipos);
}

// Company 05678 owns only a plan of kind 5. In February 2002 the family of kind 4 is 4 alone, so
// the plan does not count and the message comes; in March the family includes 5 and the check
// passes.
void TstPlanoBen::planosCadastrados_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("mensagem"); // empty: plans found
    const QString fim = " antes de informar seus movimentos";
    QTest::newRow("tradicional") << "09999" << 1 << Maio << "É necessário cadastrar Planos/Benefícios" + fim;
    QTest::newRow("vida") << "09999" << 2 << Maio << "É necessário cadastrar Planos de Vida Individual/Dotal" + fim;
    QTest::newRow("PGBL") << "09999" << 4 << Maio << "É necessário cadastrar planos PGBL/PAGP/PRGP/PRSA/PRI" + fim;
    QTest::newRow("VGBL") << "09999" << 7 << Maio << "É necessário cadastrar planos VGBL/VAGP/VRGP/VRSA/PRI" + fim;
    QTest::newRow("só PAGP antes de 03/2002") << "05678" << 4 << QDate(2002, 2, 1)
                                              << "É necessário cadastrar planos PGBL/PAGP/PRGP/PRSA/PRI" + fim;
    QTest::newRow("só PAGP depois") << "05678" << 4 << QDate(2002, 3, 1) << "";
    QTest::newRow("tradicional de qualquer situação") << "01234" << 1 << Maio << "";
}

void TstPlanoBen::planosCadastrados()
{
    QFETCH(QString, empresa);
    QFETCH(int, tipo);
    QFETCH(QDate, mes);
    QFETCH(QString, mensagem);
    // Both outcomes are checked against the same column. A call that returns is compared as an
    // empty message, so it fails where a text was expected, and an exception fails where the
    // column is empty.
    try {
        VerificaPlanosCadastrados(c(), empresa, tipo, mes);
        QCOMPARE(QString(), mensagem);
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), mensagem);
    }
}

void TstPlanoBen::cadeiaPorSituacaoERegimes()
{
    // Contributions list alike regime rows once, benefits once per plan.
    TPlanoBen contribuicoes(c(), PlanoBenContribuicoes, 1, "N");
    TPlanoBen beneficios(c(), PlanoBenBeneficios, 1, "N");
    // Both tables go through the same steps up to the plan, and must differ only in the regimes
    // compared after the loop.
    for (TPlanoBen *p : {&contribuicoes, &beneficios}) {
        p->Prepara();
        p->Carrega("01234", Maio);
        QCOMPARE(p->Cadeia->Processos(), QStringList({"P-100"})); // not the blocked P-200
        // The names come in alphabetical order, not by tpbSeq, where survival income is 1 and the
        // death lump sum 4. Index 1 below is therefore survival income, with plans 10 and 11.
        QCOMPARE(p->Cadeia->TiposBeneficio(), QStringList({"Pecúlio por Morte", "Renda por Sobrevivência"}));
        p->Cadeia->EscolheTipoBeneficio(1);
        QCOMPARE(p->Cadeia->Plano(), 10); // the lowest of the alike plans
        QCOMPARE(p->Cadeia->Estado(), QString("Ativo"));
    }
    // Plans 10 and 11 have the same regime, so contributions show one row for the two and benefits
    // show the same text twice.
    QCOMPARE(contribuicoes.Cadeia->Regimes(), QStringList({"1 - Capitalização"}));
    QCOMPARE(beneficios.Cadeia->Regimes(), QStringList({"1 - Capitalização", "1 - Capitalização"}));

    // Plan 12 is the only blocked one. Its "Inativo" comes from plnAtivo, a column separate from
    // the situation the list is filtered by.
    TPlanoBen bloqueados(c(), PlanoBenResgates, 1, "B");
    bloqueados.Carrega("01234", Maio);
    QCOMPARE(bloqueados.Cadeia->Processos(), QStringList({"P-200"}));
    QCOMPARE(bloqueados.Cadeia->Plano(), 12);
    QCOMPARE(bloqueados.Cadeia->Estado(), QString("Inativo"));

    // No plan of the situation: nothing listed, no plan, no row to type into.
    TPlanoBen vazio(c(), PlanoBenResgates, 1, "B");
    // Company 05678 has no plan of kind 1 in any situation. Plano() answers 0 for no plan, and the
    // value row stays closed instead of opening an insert without a key.
    vazio.Carrega("05678", Maio);
    QVERIFY(vazio.Cadeia->Processos().isEmpty());
    QCOMPARE(vazio.Plano(), 0);
    QVERIFY(!vazio.tblValores->isActive());
}

void TstPlanoBen::localizacaoPelaRenda()
{
    // P-100, death lump sum: two regime rows told apart by their income type.
    TCadeiaPlanos comRenda(c(), TOpcoesCadeia{});
    TOpcoesCadeia o;
    o.RendaNaLocalizacao = false;
    TCadeiaPlanos semRenda(c(), o);
    // The two chains list the same rows and start on plan 13. Only the lookup after the second
    // regime row is chosen differs: with the income type it finds "02" and plan 14, without it
    // both plans match and the lowest, 13, is taken.
    for (TCadeiaPlanos *cadeia : {&comRenda, &semRenda}) {
        cadeia->Carrega("01234", Maio);
        QCOMPARE(cadeia->TiposBeneficio().value(0), QString("Pecúlio por Morte"));
        QCOMPARE(cadeia->Regimes().size(), 2);
        QCOMPARE(cadeia->Plano(), 13);
        cadeia->EscolheRegime(1);
    }
    QCOMPARE(comRenda.Plano(), 14);
    QCOMPARE(semRenda.Plano(), 13);
}

void TstPlanoBen::pgblAntesDeMarco2002()
{
    TPlanoBen pgbl(c(), PlanoBenContribuicoes, 4, "N");
    pgbl.Carrega("01234", QDate(2002, 2, 1));
    QCOMPARE(pgbl.Cadeia->Processos(), QStringList({"PG-1"}));
    QCOMPARE(pgbl.Plano(), 20);
    // The same object is loaded again, so the process list must be rebuilt for the new month. From
    // March the family takes in kind 5, which adds PG-2 and its plan 21.
    pgbl.Carrega("01234", QDate(2002, 3, 1));
    QCOMPARE(pgbl.Cadeia->Processos(), QStringList({"PG-1", "PG-2"}));
    pgbl.Cadeia->EscolheProcesso(1);
    QCOMPARE(pgbl.Plano(), 21);
}

void TstPlanoBen::novaLinhaSoGravaQuandoDigitada()
{
    TPlanoBen p(c(), PlanoBenBeneficios, 1, "N");
    p.Carrega("01234", Maio);
    // No row is stored for the plan yet, so loading leaves a new one open in insert state. Neither
    // the change of benefit type nor Fecha() may write it while nothing has been typed.
    QCOMPARE(p.tblValores->state(), vek::data::DataSetState::Insert);
    p.Cadeia->EscolheTipoBeneficio(1); // a saving point
    p.Fecha();
    QCOMPARE(linhas("Beneficios"), 0);

    p.Carrega("01234", Maio);
    // Loading again starts from the first benefit type, the death lump sum, whose first plan is
    // 13. That is why the value is looked up there and not under plan 10, chosen before closing.
    p.tblValores->fieldByName("benBeneficio2").setValue(250.5);
    p.Grava();
    QCOMPARE(valor("Beneficios", "benBeneficio2", 13).toDouble(), 250.5);
    QCOMPARE(linhas("Beneficios"), 1);
}

void TstPlanoBen::mudancaDeMesGravaNoMesDigitado()
{
    TPlanoBen p(c(), PlanoBenContribuicoes, 1, "N");
    p.Carrega("01234", Maio);
    p.tblValores->fieldByName("ctaContribuicao1").setValue(100);
    // There is no call to Grava() in this test: loading June has to save the May row first, with
    // its key still on May.
    p.Carrega("01234", Junho);
    QCOMPARE(valor("Contribuicoes", "ctaContribuicao1", 13).toDouble(), 100.0);
    // Not valid means that June has no row at all, not merely an empty column.
    QVERIFY(!valor("Contribuicoes", "ctaContribuicao1", 13, Junho).isValid());
    // June's row is a new one for the same plan.
    QCOMPARE(p.tblValores->state(), vek::data::DataSetState::Insert);
    QCOMPARE(p.tblValores->fieldByName("mrfMesAno").asDate(), Junho);
    QVERIFY(p.tblValores->fieldByName("ctaContribuicao1").isNull());
}

void TstPlanoBen::gravacaoRecusadaParaOPasso()
{
    TPlanoBen p(c(), PlanoBenContribuicoes, 1, "N");
    // The fields must exist before one can be marked as required, so Prepara() comes ahead of the
    // first load here.
    p.Prepara();
    p.tblValores->fieldByName("ctaContribuicao1").setRequired(true);
    p.Carrega("01234", Maio);
    // Typing in another column makes the row count as changed while the required one stays empty.
    // Without it the step would find nothing to save and nothing would be refused.
    p.tblValores->fieldByName("ctaIdade1").setValue(40);
    QVERIFY_THROWS_EXCEPTION(vek::Exception, p.Cadeia->EscolheTipoBeneficio(1));
    // The save comes before the move, so a refused one leaves the chain on type 0 and the row open
    // with the 40 still in it. The user can correct the value and try again.
    QCOMPARE(p.Cadeia->TipoBeneficio(), 0);
    QCOMPARE(p.tblValores->state(), vek::data::DataSetState::Insert);
    QCOMPARE(p.tblValores->fieldByName("ctaIdade1").asInteger(), 40);
    QCOMPARE(linhas("Contribuicoes"), 0);
}

// The three tables empty differently. Contributions lose the stored row; benefits are only cleared
// in the open row and wait for Grava(); redemptions are cleared and written at once, except for
// the loading charge.
void TstPlanoBen::apagar_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<bool>("linhaApagada");   // the stored row is deleted
    QTest::addColumn<bool>("gravadoJa");      // the emptied row is written at once
    QTest::addColumn<QString>("mantida");     // a column kept with its value
    QTest::newRow("contribuições") << "Contribuicoes" << true << true << "";
    QTest::newRow("benefícios") << "Beneficios" << false << false << "";
    QTest::newRow("resgates") << "Resgates" << false << true << "rgtCarregPost";
}

void TstPlanoBen::apagar()
{
    QFETCH(QString, tabela);
    QFETCH(bool, linhaApagada);
    QFETCH(bool, gravadoJa);
    QFETCH(QString, mantida);
    const TTabelaPlanoBen &t = *Tabela(tabela);
    TPlanoBen p(c(), t, 1, "N");

    // An untouched new row: nothing happens.
    p.Carrega("01234", Maio);
    // The Grava() that follows shows that Apaga() did not mark the new row as changed, because an
    // emptied row would otherwise be stored here.
    p.Apaga();
    QCOMPARE(p.tblValores->state(), vek::data::DataSetState::Insert);
    p.Grava();
    QCOMPARE(linhas(tabela), 0);

    // A stored row with every column filled.
    const QStringList colunas = ColunasValoresPlanoBen(*p.tblValores);
    QStringList valores;
    for (int i = 0; i < colunas.size(); ++i)
        valores << QString::number(i + 1);
    // Written around the object, under plan 13, the one Carrega() selects by default. The open
    // insert row is untouched, so the reload does not try to save it over this one.
    c().execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, plnCodigo, %2) VALUES ('01234', '2010-05-01', 13, %3)")
                    .arg(tabela, colunas.join(','), valores.join(',')));
    p.Carrega("01234", Maio);
    QCOMPARE(p.tblValores->state(), vek::data::DataSetState::Browse);
    p.Apaga();
    // Counts the emptied columns in the database, not in the open row, which is what shows whether
    // Apaga() has already written. The kept column is left out of the count.
    const auto vazios = [&] {
        int n = 0;
        for (const QString &col : colunas)
            if (col.compare(mantida, Qt::CaseInsensitive) != 0 && vek::sql::isNull(valor(tabela, col, 13)))
                ++n;
        return n;
    };
    if (linhaApagada) {
        QCOMPARE(linhas(tabela), 0);
        QCOMPARE(p.tblValores->state(), vek::data::DataSetState::Insert); // the plan chosen again
        QCOMPARE(p.Plano(), 13);
    } else {
        // Of the rows that reach this branch, only redemptions write at once, and they keep one
        // column, hence the size less one. Benefits must still show 0 here, and all columns only
        // after Grava().
        QCOMPARE(vazios(), gravadoJa ? colunas.size() - 1 : 0);
        p.Grava();
        QCOMPARE(vazios(), colunas.size() - (mantida.isEmpty() ? 0 : 1));
        // The row itself stays stored in this branch; just its values are gone.
        QCOMPARE(linhas(tabela), 1);
    }
    if (!mantida.isEmpty())
        QCOMPARE(valor(tabela, mantida, 13).toInt(), int(colunas.indexOf(mantida)) + 1);
}

void TstPlanoBen::guardaDoCadastroNaAmostra()
{
    // The sample is a second database, apart from the one init() builds, which this test leaves
    // alone.
    TestDb amostra(TestDb::WithSample);
    // The check passes by returning: an exception here would fail the test. Plan 3 does have a row
    // of movements, so rows holding only zeros do not block the delete.
    VerificaExclusaoPlano(amostra.connection(), "05432", 3); // only zeros
    try {
        VerificaExclusaoPlano(amostra.connection(), "05432", 2);
        QFAIL("a plan with a positive redemption was allowed to go");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), QString("Este plano não pode ser excluído pois existem registros vinculados no Quadro de Resgates"));
    }
}

// Nothing here uses widgets, so a QCoreApplication is enough and the test can run without a
// display.
QTEST_GUILESS_MAIN(TstPlanoBen)
#include "tst_planoben.moc"
