// The validation data module's answers about a company and a month: market and
// operation flags, valid quadros, standard parameters, valid and required fields.

#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/data/DataSet.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QtTest>

using vek::FieldType;
using vek::data::DataSet;

// Every case works on its own database and its own data module, while the current reference is
// global state that the cases must set and put back.
class TestProcessaValidacao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buscaMercado_data();
    void buscaMercado();
    void referenciaTrocada();
    void quadrosVigentes_data();
    void quadrosVigentes();
    void quadrosParaSql();
    void parametros();
    void parametrosPadrao_data();
    void parametrosPadrao();
    void camposObrigatorios();

private:
    // Declared before the module, so that it is destroyed after it: the module keeps the address
    // of this object's connection.
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaValidacao> dm;
};

// Runs before each test function and data row. The connection must be handed over before any
// query, and the reference is reset so that nothing set by an earlier case counts.
void TestProcessaValidacao::init()
{
    db = std::make_unique<vek::test::TestDb>();
    dm = std::make_unique<TdmProcessaValidacao>();
    dm->DefineConexao(&db->connection());
    vek::test::FixaReferencia({});
}

// The module goes first because it was given a pointer to the database's connection.
void TestProcessaValidacao::cleanup()
{
    dm.reset();
    db.reset();
}

// Operations are a sum of bits: insurance is 1, pension 2 and life 8, as the rows show. Flags are
// stored as -1 or 0.
void TestProcessaValidacao::buscaMercado_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("linha"); // seguros, previdência, bloqueada, vida, fins lucrativos; empty: no row
    QTest::addColumn<int>("mercado");
    QTest::addColumn<int>("operacoes");
    QTest::addColumn<bool>("previdenciaBloq");
    QTest::addColumn<bool>("planosBloqueados");
    QTest::addColumn<bool>("naoLucrativo");
    // Without a company the market is -1, which differs from the 0 given to a code whose prefix is
    // unknown.
    QTest::newRow("empty code") << "" << "" << -1 << 0 << false << false << false;
    // Insurance and life together: 1 + 8 = 9.
    QTest::newRow("insurer with life") << "01234" << "-1,0,0,-1,'S'" << 2 << 9 << false << false << false;
    // Blocked pension counts as pension: the bit 2 is set although the plain pension flag is 0.
    QTest::newRow("insurer with blocked pension only") << "01234" << "0,0,-1,0,'S'" << 2 << 2 << true << false << false;
    // Market 1 always carries the pension bit, so flags that are all 0 still give 2.
    QTest::newRow("pension entity without flags still pension") << "10001" << "0,0,0,0,'N'" << 1 << 2 << false << false << true;
    // Pension and blocked pension share one bit, so both flags together still give 2. Blocked
    // plans follow from the company code, as no column of the row holds them.
    QTest::newRow("blocked-plan company 10065") << "10065" << "0,-1,-1,0,'S'" << 1 << 2 << true << true << false;
    // A null in entFinsLucrativos counts as non-profit, but a missing row, as in the next case,
    // does not.
    QTest::newRow("blocked-plan company 10235") << "10235" << "0,-1,0,0,NULL" << 1 << 2 << false << true << true;
    QTest::newRow("no row in the month: pension") << "10001" << "" << 1 << 2 << false << false << false;
    QTest::newRow("no row in the month: insurer") << "01234" << "" << 2 << 0 << false << false << false;
    // The market is unknown, yet the flags of the row are still read: insurance gives 1.
    QTest::newRow("unknown prefix") << "90001" << "-1,0,0,0,'S'" << 0 << 1 << false << false << false;
}

// The row of May has insurance and life set, so reading the wrong month would show: 01234 without
// a June row would give 9 instead of 0.
void TestProcessaValidacao::buscaMercado()
{
    QFETCH(QString, empresa);
    QFETCH(QString, linha);
    QFETCH(int, mercado);
    QFETCH(int, operacoes);
    QFETCH(bool, previdenciaBloq);
    QFETCH(bool, planosBloqueados);
    QFETCH(bool, naoLucrativo);
    const QDate mes(2009, 6, 1);
    // An empty text means that June gets no row, which tests the answers drawn from the code
    // alone.
    if (!linha.isEmpty())
        db->exec(QString("INSERT INTO Entidades (entCodigo, mrfMesAno, pdeOperSeguros, pdeOperPrevidencia, "
                         "pdeOperPrevidenciaBloq, pdeOperVida, entFinsLucrativos) VALUES ('%1', '2009-06-01', %2)")
                     .arg(empresa, linha));
    // Another month of the company is not read.
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, pdeOperSeguros, pdeOperVida) VALUES "
             "('" + empresa + "', '2009-05-01', -1, -1)");
    const TReferencia r = CarregaReferencia(*dm->Conexao(), empresa, mes, TCargaReferencia::Mercado);
    QCOMPARE(r.Mercado, mercado);
    QCOMPARE(int(r.Operacoes), operacoes);
    QCOMPARE(r.PrevidenciaBloqueada, previdenciaBloq);
    QCOMPARE(r.PlanosBloqueados, planosBloqueados);
    QCOMPARE(r.NaoLucrativo, naoLucrativo);
}

// The whole current reference as a text, to compare before and after.
static QString Descreve(const TReferencia &r)
{
    return QStringLiteral("%1/%2 %3 m%4 op%5 bloq%6 planos%7 nl%8 [%9]")
        .arg(r.Empresa, r.CodigoEmpresa, r.MesAno.toString(Qt::ISODate))
        .arg(r.Mercado)
        .arg(r.Operacoes)
        .arg(r.PrevidenciaBloqueada)
        .arg(r.PlanosBloqueados)
        .arg(r.NaoLucrativo)
        .arg(r.Quadros.join(QLatin1Char(',')));
}

// A temporary switch of company must put back the whole earlier reference, whether it ends by
// leaving the scope, by an exception or by an explicit call, and must leave it alone when the
// switch itself fails.
void TestProcessaValidacao::referenciaTrocada()
{
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, pdeOperSeguros, pdeOperPrevidencia, pdeOperPrevidenciaBloq, "
             "pdeOperVida, entFinsLucrativos) VALUES ('01234', '2009-06-01', -1, 0, 0, -1, 'S'), "
             "('10065', '2009-08-01', 0, -1, -1, 0, 'N')");
    vek::sql::Connection &c = *dm->Conexao();
    // Loads 01234 as the current reference, valid quadros included; the later steps are all
    // compared with this state.
    CarregaReferencia(c, "01234", QDate(2009, 6, 1), TCargaReferencia::Vigente);
    const QString antes = Descreve(ReferenciaAtual());
    // With an empty list, the check that a switch keeps the quadros would prove nothing.
    QVERIFY(!QuadrosValidos.isEmpty());
    const QStringList quadros = QuadrosValidos;
    // A failed QCOMPARE in here returns from the lambda only; the failure is recorded and the
    // calling test goes on.
    const auto trocada = [&] {
        // Another company's market and flags; the valid quadros stay the current ones.
        QCOMPARE(Descreve(ReferenciaAtual()),
                 QStringLiteral("10065/10065 2009-08-01 m1 op2 bloq1 planos1 nl1 [%1]").arg(quadros.join(',')));
    };
    {
        // The constructor makes the switch and the destructor undoes it, so the inner block sets
        // how long it lasts.
        TReferenciaTrocada troca(c, "10065", QDate(2009, 8, 1));
        trocada();
    }
    QCOMPARE(Descreve(ReferenciaAtual()), antes);
    // Left by an exception.
    try {
        TReferenciaTrocada troca(c, "10065", QDate(2009, 8, 1));
        trocada();
        // Thrown while the switch is in force: unwinding the stack runs the destructor before the
        // handler is entered.
        throw EVekError("falha");
    } catch (const EVekError &) {
    }
    QCOMPARE(Descreve(ReferenciaAtual()), antes);
    // The validation's switch: made twice, put back once, the first reference returns.
    dm->DefineContexto("10065", QDate(2009, 8, 1));
    // The second call finds 10065 already current. It must not save that as the reference to
    // return to, or 01234 would be lost.
    dm->DefineContexto("10065", QDate(2009, 8, 1));
    trocada();
    dm->RestauraContexto();
    QCOMPARE(Descreve(ReferenciaAtual()), antes);
    // With nothing left to put back, a further call has no effect.
    dm->RestauraContexto();
    QCOMPARE(Descreve(ReferenciaAtual()), antes);
    // A switch that cannot read the company changes nothing.
    db->exec("ALTER TABLE Mercados RENAME COLUMN MERPREFIXO TO MERPREFIXOX");
    // The renamed column makes the read of the market fail inside the constructor. No destructor
    // runs for an object that was not completed, so the reference must not have been changed by
    // then.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, TReferenciaTrocada(c, "10065", QDate(2009, 8, 1)));
    QCOMPARE(Descreve(ReferenciaAtual()), antes);
    // The name has to be restored before the next load, which reads the markets again.
    db->exec("ALTER TABLE Mercados RENAME COLUMN MERPREFIXOX TO MERPREFIXO");
    // The reference and its quadros outlive this case's database, so they are unloaded here
    // instead of being left at 01234.
    CarregaReferencia(c, QString(), QDate(), TCargaReferencia::Vigente);
    LimpaReferenciaVigente();
}

// Expected lists follow QUAORDEM, not the number of the quadro: 30 has the highest order and so
// comes last.
void TestProcessaValidacao::quadrosVigentes_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<int>("operacoes");
    QTest::addColumn<int>("operacoesAtuais"); // OperacoesEmpresa of the current reference: not read
    QTest::addColumn<bool>("naoLucrativo");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("lista");
    const QDate jun(2009, 6, 1);
    // Quadro 10 comes from market 2; 37 and 222 are added from market 1 because of the pension
    // bit. Quadro 20 is left out as part of the chart of accounts, and 30, valid in both markets,
    // appears once.
    QTest::newRow("insurer with pension: pension quadros outside the chart of accounts, never 358")
        << 2 << 2 << 2 << false << jun << QStringList{"10", "37", "222", "30"};
    QTest::newRow("358 goes by the flags given, not the current reference's")
        << 2 << 2 << 0 << false << jun << QStringList{"10", "37", "222", "30"};
    // Operations of 1 lack the pension bit, so nothing is taken from market 1.
    QTest::newRow("insurer without pension") << 2 << 1 << 1 << false << jun << QStringList{"10", "30"};
    QTest::newRow("first month of an interval") << 2 << 0 << 0 << false << QDate(2009, 1, 1) << QStringList{"10", "30"};
    // Both ends of the period count: quadro 10 is valid from January to December 2009, and is gone
    // in January 2010.
    QTest::newRow("last month of an interval") << 2 << 0 << 0 << false << QDate(2009, 12, 1) << QStringList{"10", "30"};
    QTest::newRow("after the interval") << 2 << 0 << 0 << false << QDate(2010, 1, 1) << QStringList{"30"};
    // The replacement is made in place and duplicates are not removed: 37 turns into 222 at its
    // own position, and the real 222 follows. Quadro 358 is kept here, as the entity's own market
    // has it.
    QTest::newRow("profit-making pension entity: 37 becomes 222, twice")
        << 1 << 2 << 2 << false << jun << QStringList{"20", "222", "222", "358", "30"};
    QTest::newRow("non-profit pension entity: 222 becomes 37")
        << 1 << 2 << 2 << true << jun << QStringList{"20", "37", "37", "358", "30"};
    QTest::newRow("non-profit in any market: 223 becomes 38") << 6 << 0 << 0 << true << jun << QStringList{"38", "38"};
    // Replacing by the profit-making quadro is not done in market 6, so 38 stays; the non-profit
    // replacement above does apply there.
    QTest::newRow("profit-making elsewhere: kept") << 6 << 0 << 0 << false << jun << QStringList{"38", "223"};
    QTest::newRow("nothing valid") << 8 << 0 << 0 << false << jun << QStringList{};
}

// The seeded quadros are deleted first, so that the result depends on the eight inserted here and
// their periods.
void TestProcessaValidacao::quadrosVigentes()
{
    QFETCH(int, mercado);
    QFETCH(int, operacoes);
    QFETCH(int, operacoesAtuais);
    QFETCH(bool, naoLucrativo);
    QFETCH(QDate, mes);
    QFETCH(QStringList, lista);
    db->exec(R"(
        DELETE FROM QuadrosMercado; DELETE FROM Quadros;
        INSERT INTO Quadros (QUAID, QUAORDEM, QUAPLANOCONTAS) VALUES
            (10, 1, 0), (20, 2, -1), (37, 3, 0), (38, 4, 0), (222, 5, 0), (223, 6, 0), (358, 7, 0), (30, 8, 0);
        INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) VALUES
            (10, 2, '2009-01-01', '2009-12-01'),
            (20, 1, '2009-01-01', '2100-01-01'),
            (30, 1, '2009-01-01', '2100-01-01'), (30, 2, '2009-01-01', '2100-01-01'),
            (37, 1, '2009-01-01', '2100-01-01'), (222, 1, '2009-01-01', '2100-01-01'),
            (358, 1, '2009-01-01', '2100-01-01'),
            (38, 6, '2009-01-01', '2100-01-01'), (223, 6, '2009-01-01', '2100-01-01');
    )");
    // Gives the current reference its own operations, so that a function reading them instead of
    // its argument would give another list.
    vek::test::FixaReferencia({.Operacoes = quint8(operacoesAtuais)});
    // An old entry is put in to show that the result is replaced, not extended, even when nothing
    // is valid.
    QStringList resultado{"velho"};
    CarregaQuadrosVigentesMercado(*dm->Conexao(), mercado, quint8(operacoes), mes, naoLucrativo, resultado);
    QCOMPARE(resultado, lista);
}

void TestProcessaValidacao::quadrosParaSql()
{
    // An empty list must still make valid SQL, matching nothing.
    const QString vazio = QuadrosParaSql({});
    QCOMPARE(db->connection().scalar("SELECT COUNT(*) FROM Quadros WHERE QUAID IN (" + vazio + ")").toInt(), 0);
    // Excluding quadro 33 must lower the count by exactly one, which shows that the number reaches
    // the statement as it should.
    QCOMPARE(db->connection().scalar("SELECT COUNT(*) FROM Quadros WHERE QUAID NOT IN (" + QuadrosParaSql({"33"}) + ")").toInt(),
             db->connection().scalar("SELECT COUNT(*) FROM Quadros").toInt() - 1);
    // Blanks around a number are dropped.
    QCOMPARE(QuadrosParaSql({"16", " 17"}), QString("16,17"));
    // The items are joined into the statement as text, so one that is not a number is refused with
    // an exception.
    QVERIFY_THROWS_EXCEPTION(EVekError, QuadrosParaSql({"16", "0) OR (1=1"}));
}

void TestProcessaValidacao::parametros()
{
    TParametros p;
    p.Define("entCodigo", "01234");
    p.Define("ENTCODIGO", "05555"); // the same name: replaced
    QCOMPARE(p.Quantidade(), 1);
    QCOMPARE(p.Valor("EntCodigo").toString(), QString("05555"));
    QVERIFY(p.Existe("entcodigo"));
    QVERIFY(!p.Existe("mrfMesAno"));
    QVERIFY(!p.Valor("mrfMesAno").isValid());
    TParametros copia;
    copia.Define("outro", 1);
    copia.Copia(p);
    QCOMPARE(copia.Nomes(), (QStringList{"ENTCODIGO", "OUTRO"})); // a copy adds, it does not empty first
    p.Limpa();
    QCOMPARE(p.Quantidade(), 0);
    // The copy is independent: emptying the source leaves its two entries in place.
    QCOMPARE(copia.Quantidade(), 2);
}

// In February, May, August and November the range goes from 13 months before to 2 months before:
// for February 2009, January 2008 to December 2008. In the other months tried, both ends are the
// month itself.
void TestProcessaValidacao::parametrosPadrao_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QDate>("minimo");
    QTest::addColumn<QDate>("maximo");
    QTest::newRow("February: the year before") << QDate(2009, 2, 1) << QDate(2008, 1, 1) << QDate(2008, 12, 1);
    QTest::newRow("May") << QDate(2009, 5, 1) << QDate(2008, 4, 1) << QDate(2009, 3, 1);
    QTest::newRow("August") << QDate(2009, 8, 1) << QDate(2008, 7, 1) << QDate(2009, 6, 1);
    QTest::newRow("November") << QDate(2009, 11, 1) << QDate(2008, 10, 1) << QDate(2009, 9, 1);
    QTest::newRow("June: the month itself") << QDate(2009, 6, 1) << QDate(2009, 6, 1) << QDate(2009, 6, 1);
    QTest::newRow("January: the month itself") << QDate(2010, 1, 1) << QDate(2010, 1, 1) << QDate(2010, 1, 1);
}

void TestProcessaValidacao::parametrosPadrao()
{
    QFETCH(QDate, mes);
    QFETCH(QDate, minimo);
    QFETCH(QDate, maximo);
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, pdeOperPrevidenciaBloq) VALUES ('10065', '" +
             mes.toString(Qt::ISODate) + "', -1)");
    // The reference is on another company than the one asked for, to show which parameters follow
    // the argument and which the reference.
    vek::test::FixaReferencia({.Empresa = "01234"});
    TParametros p;
    // A leftover entry: the list must be emptied before it is filled, unlike with Copia.
    p.Define("sobra", 1);
    dm->DefineParametrosPadrao("10065", &p, mes);
    QVERIFY(!p.Existe("sobra"));
    QCOMPARE(p.Valor("mrfMesAnoMinPremioRetido").toDate(), minimo);
    QCOMPARE(p.Valor("mrfMesAnoMaxPremioRetido").toDate(), maximo);
    for (const char *n : {"entCodigo", "ENTCODIGOCIRCULANTEANTERIOR", "entCodigo_x1"})
        QCOMPARE(p.Valor(n).toString(), QString("10065"));
    for (const char *n : {"mrfMesAno", "mrfMesAnoLRAtivoLiquido", "mrfMesAnoLRTrimAnterior"})
        QCOMPARE(p.Valor(n).toDate(), mes);
    // Always December of the year before, whatever the month.
    QCOMPARE(p.Valor("MRFMESANOCIRCULANTEANTERIOR").toDate(), QDate(mes.year() - 1, 12, 1));
    QCOMPARE(p.Valor("valSituPlano").toString(), QString("N"));
    QCOMPARE(p.Valor("permiteBloq").toString(), QString("B"));
    QCOMPARE(p.Valor("permiteBloqBV").toString(), QString("B"));
    // 10065's parameters leave the current reference as it was.
    QVERIFY(!EmpresaComPlanosBloqueados);
    // The list keeps a Boolean as such; the -1 appears only when it is written as SQL.
    QCOMPARE(p.Valor("TRUE"), QVariant(true));
    QCOMPARE(p.Valor("FALSE"), QVariant(false));
    // Unlike the other company codes, this one is taken from the current reference, hence 01234
    // and not 10065.
    QCOMPARE(p.Valor("entcodigoLRTrimAnterior").toString(), QString("01234"));
    QCOMPARE(p.Quantidade(), 15);
    // The module's own list is left alone when a list is given; without one it is filled.
    QCOMPARE(dm->ParametrosExecucao.Quantidade(), 0);
    dm->DefineParametrosPadrao("01234", nullptr, mes);
    QCOMPARE(dm->ParametrosExecucao.Valor("entCodigo").toString(), QString("01234"));
    // The row with the blocked flag belongs to 10065, so nothing of it may show in the list of
    // 01234.
    QVERIFY(!dm->ParametrosExecucao.Valor("permiteBloq").isValid());
    QVERIFY(!dm->ParametrosExecucao.Valor("permiteBloqBV").isValid());
    QVERIFY(!EmpresaComPlanosBloqueados);
}

void TestProcessaValidacao::camposObrigatorios()
{
    // Among these rows only a cmpObrigatorio of 2 makes a field required; valB, with 1, is not. A
    // cmpReqVg of -1 ties the field to the periods in VigenciaCampos. Rows 6 and 7 have names that
    // differ only in case.
    db->exec(R"(
        INSERT INTO bib_DefCampos (cmpID, cmpNome, quaID, cmpTitulo, cmpObrigatorio, cmpReqVg) VALUES
            (1, 'valA', 16, 'Valor A', 2, 0),
            (2, 'valB', 16, 'Valor B', 1, 0),
            (3, 'valC', 17, 'Valor C do 17', 2, 0),
            (4, 'valC', 16, 'Valor C do 16', 0, 0),
            (5, 'valD', 16, 'Valor D', 2, -1),
            (6, 'valE', 16, 'Valor E', 2, -1),
            (7, 'VALE', 18, 'Vale', 0, 0);
        INSERT INTO VigenciaCampos (cmpID, vgcInicioVigencia, vgcFimVigencia) VALUES
            (5, '2009-01-01', '2009-12-01'), (6, '2009-01-01', '2009-12-01');
    )");
    DataSet ds;
    // "outro" has no definition row, so it must never be marked.
    for (const char *n : {"valA", "valB", "valC", "valD", "valE", "outro"})
        ds.addField(n, FieldType::Float);
    ds.createDataSet();
    // Gives name and label together, so a single comparison checks both the required mark and the
    // title taken from the definitions.
    auto obrigatorios = [&ds] {
        QStringList r;
        for (vek::data::Field *f : ds.fields())
            if (f->isRequired())
                r << f->fieldName() + "=" + f->displayLabel();
        return r;
    };

    // Has to come before the fields are marked: it also loads CamposVigentes for the month, which
    // decides on period-dependent fields such as valD.
    dm->DefineParametrosPadrao("01234", nullptr, QDate(2009, 6, 1));
    QVERIFY(dm->CamposVigentes.Contem(5));
    QVERIFY(!dm->CamposVigentes.Contem(1)); // does not depend on periods
    dm->CamposObrigatoriosInterface(ds, 16);
    // valC is required only in quadro 17; valE's name is used by another row.
    QCOMPARE(obrigatorios(), QStringList({"valA=Valor A", "valD=Valor D"}));
    ds.append();
    // Filling valD leaves valA as the only required field without a value, so the message must
    // name valA by its title.
    ds.fieldByName("valD").setValue(1.0);
    try {
        ds.post();
        QFAIL("posted without a required value");
    } catch (const vek::Exception &e) {
        QCOMPARE(e.message(), QString("O campo 'Valor A' deve ter um valor."));
    }
    // Nothing changes while the record is being edited.
    dm->LimpaCamposObrigatoriosInterface(ds);
    // The failed post left the record in insertion, so the call above was ignored and both marks
    // remain.
    QCOMPARE(obrigatorios().size(), 2);
    // Ends the insertion, after which the marks can be cleared.
    ds.cancel();
    dm->LimpaCamposObrigatoriosInterface(ds);
    QVERIFY(obrigatorios().isEmpty());
    // Clearing also puts the label back to the field's name.
    QCOMPARE(ds.fieldByName("valA").displayLabel(), QString("valA"));

    // Outside valD's period only valA stays; quadro 17 marks valC.
    dm->DefineParametrosPadrao("01234", nullptr, QDate(2010, 3, 1));
    // Field 5 is valid until December 2009, so in March 2010 it is no longer in the set.
    QVERIFY(!dm->CamposVigentes.Contem(5));
    dm->CamposObrigatoriosInterface(ds, 16);
    QCOMPARE(obrigatorios(), QStringList({"valA=Valor A"}));
    // Clears the marks of quadro 16 first, so that the next comparison shows those of quadro 17
    // alone.
    dm->LimpaCamposObrigatoriosInterface(ds);
    dm->CamposObrigatoriosInterface(ds, 17);
    QCOMPARE(obrigatorios(), QStringList({"valC=Valor C do 17"}));
    ds.append();
    // Marking is ignored during an insertion just as clearing is: the fields keep the marks of
    // quadro 17.
    dm->CamposObrigatoriosInterface(ds, 16);
    QCOMPARE(obrigatorios(), QStringList({"valC=Valor C do 17"}));
}

QTEST_GUILESS_MAIN(TestProcessaValidacao)
#include "tst_processavalidacao.moc"
