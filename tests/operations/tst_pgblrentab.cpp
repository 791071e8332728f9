// Quadros 49, 49A and 49B: the member of each quadro and plan type, the plan
// counts before and from April 2009 (a fund counts only for its own plan),
// the empty-row rule and the close checks in their order; then the windows
// on the sample company in May 2010: a fund's row typed and posted when
// another fund is chosen, the register's labels, an untouched new row that
// lets the window close while a typed or stored row is checked, the quadro 49
// window reopened for another plan type, and the counts that keep a window
// from opening.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "operations/PGBLRegras.h"
#include "operations/PGBLRentab.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::MessageType;

namespace {

const QDate Marco2009(2009, 3, 1);
const QDate Abril2009(2009, 4, 1);
const QDate Maio(2010, 5, 1);

const QString Fundo1 = "12345678000195"; // PGBL, stored in 49A
const QString Fundo2 = "23456789000195"; // PGBL, a fund of quotas with a mnemonic
const QString Fundo3 = "34567890000130"; // VGBL, stored in 49B

const QString SemPL = "O campo Valor do PL deve ser preenchido.";
const QString PLZero = "O campo Valor do PL deve ser preenchido com valores diferentes de zero.";
const QString SemCetip = "O campo Código CETIP deve ser preenchido.";

QList<TfrmPGBLRentab *> abertas()
{
    QList<TfrmPGBLRentab *> r;
    for (TFormVEK *f : FormulariosAbertos)
        if (auto *j = qobject_cast<TfrmPGBLRentab *>(f); j && !j->Liberando())
            r << j;
    return r;
}

// Closed by its title bar, as a user does.
void fecha(TfrmPGBLRentab *frm)
{
    frm->SubJanela()->close();
    QCoreApplication::processEvents();
}

QStringList fundos(TfrmPGBLRentab *frm)
{
    QStringList r;
    for (frm->sqlFundos->first(); !frm->sqlFundos->eof(); frm->sqlFundos->next())
        r << frm->sqlFundos->fieldByName("funCGC").asString();
    return r;
}

} // namespace

class TestPGBLRentab : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fx.reset(); }
    void membros_data();
    void membros();
    void contagem_data();
    void contagem();
    void fechamento_data();
    void fechamento();

    void fundosDigitadosComoUsuario();
    void fechamentoDaJanela();
    void quadro49ReabertoParaOutroTipo();
    void semPlanosNaoAbre();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    void abre(const QString &extra = {})
    {
        fx.reset();
        fx = vek::test::MainWindowFixture::withSample("05432", Maio, extra);
    }
    QString valor(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
    QString linha(const QString &fundo, int quadro, int tipo)
    {
        return valor(QString("SELECT pbrtValorPatrLiq || '|' || COALESCE(pbrtRentabMes, '') FROM PGBLRENT "
                             "WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' AND funCGC = '%1' "
                             "AND QuaID = %2 AND tpCodigo = %3")
                         .arg(fundo)
                         .arg(quadro)
                         .arg(tipo));
    }
};

void TestPGBLRentab::membros_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("classe");
    QTest::newRow("49 from the pension menu") << 58 << 4 << "TfrmPGBLRentab_49";
    QTest::newRow("49 from the life menu") << 58 << 7 << "TfrmPGBLRentab_49";
    QTest::newRow("49A PGBL") << 231 << 4 << "TfrmPGBLRentab_49A_PGBL";
    QTest::newRow("49A VRSA") << 231 << 17 << "TfrmPGBLRentab_49A_VRSA";
    QTest::newRow("49B PRI of pension") << 232 << 16 << "TfrmPGBLRentab_49B_PRIPREV";
    QTest::newRow("49B PRI of life") << 232 << 18 << "TfrmPGBLRentab_49B_PRIVI";
    QTest::newRow("49A has no PRI") << 231 << 16 << "";
    QTest::newRow("another quadro") << 59 << 4 << "";
}

void TestPGBLRentab::membros()
{
    QFETCH(int, quadro);
    QFETCH(int, tipo);
    QFETCH(QString, classe);
    const std::optional<int> m = MembroPGBLRentab(quadro, tipo);
    QCOMPARE(m ? QString(MembrosPGBLRentab[size_t(*m)].Classe) : QString(), classe);
    // Every pair of the table finds its own row.
    for (size_t i = 1; i < MembrosPGBLRentab.size(); ++i)
        QCOMPARE(MembroPGBLRentab(MembrosPGBLRentab[i].QuaID, MembrosPGBLRentab[i].Tipo), std::optional<int>(int(i)));
}

void TestPGBLRentab::contagem_data()
{
    // Company 01234: a PGBL plan with fund A, a VGBL plan without funds; fund
    // A in the register for type 4.
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("planos");
    QTest::newRow("before April 2009, the fund's plan type") << Marco2009 << 4 << "" << 1;
    QTest::newRow("before April 2009, another plan's fund does not count") << Marco2009 << 7 << "" << 0;
    QTest::newRow("before April 2009, a fund not registered as fund")
        << Marco2009 << 4 << "DELETE FROM Fundos;" << 0;
    QTest::newRow("from April 2009, in the register for the type") << Abril2009 << 4 << "" << 1;
    QTest::newRow("from April 2009, registered for another type")
        << Abril2009 << 4 << "UPDATE CNPJFIE SET TPCODIGO = 7;" << 0;
    QTest::newRow("from April 2009, out of the register") << Abril2009 << 4 << "DELETE FROM CNPJFIE;" << 0;
    QTest::newRow("from April 2009, the register by the company's first five characters")
        << Abril2009 << 4 << "UPDATE CNPJFIE SET ENTCODIGO = '01234X';" << 1;
}

void TestPGBLRentab::contagem()
{
    QFETCH(QDate, mes);
    QFETCH(int, tipo);
    QFETCH(QString, extra);
    vek::test::TestDb db;
    db.exec("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc) VALUES "
            "('01234', 1, 4, '1'), ('01234', 2, 7, '2');"
            "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('01234', '11222333000181');"
            "INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('01234', 1, '11222333000181');"
            "INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO) VALUES ('01234', '11222333000181', 4);"
            + extra);
    QTEST(ContaPlanosRentab(db.connection(), "01234", tipo, mes), "planos");
}

void TestPGBLRentab::fechamento_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("pl");
    QTest::addColumn<QString>("cetip");
    QTest::addColumn<QString>("rentabMes");
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("nothing typed before April 2009 is empty") << 231 << Marco2009 << "" << "" << "" << true << SemPL
                                                              << "txtValorPL";
    QTest::newRow("nothing typed from April 2009 is checked") << 231 << Abril2009 << "" << "" << "" << false << SemPL
                                                              << "txtValorPL";
    // A typed CETIP code alone makes the row: it is checked (49A, 49B) or
    // kept (49), never dropped.
    QTest::newRow("only the CETIP code before April 2009") << 231 << Marco2009 << "" << "ab12" << "" << false << SemPL
                                                           << "txtValorPL";
    QTest::newRow("only the CETIP code in quadro 49") << 58 << Marco2009 << "" << "ab12" << "" << false << "" << "";
    QTest::newRow("empty net asset value comes first") << 232 << Marco2009 << "" << "" << "1" << false << SemPL
                                                       << "txtValorPL";
    QTest::newRow("zero") << 231 << Abril2009 << "0" << "" << "" << false << PLZero << "txtValorPL";
    QTest::newRow("zero with cents") << 232 << Abril2009 << "0,00" << "" << "" << false << PLZero << "txtValorPL";
    QTest::newRow("CETIP before April 2009") << 231 << Marco2009 << "10,00" << "" << "" << false << SemCetip
                                             << "txtCETIP";
    QTest::newRow("no CETIP from April 2009") << 231 << Abril2009 << "10,00" << "" << "" << false << "" << "";
    QTest::newRow("filled before April 2009") << 232 << Marco2009 << "1.000,00" << "ab12" << "" << false << ""
                                              << "";
    QTest::newRow("quadro 49 is not checked") << 58 << Abril2009 << "" << "" << "" << false << "" << "";
}

void TestPGBLRentab::fechamento()
{
    QFETCH(int, quadro);
    QFETCH(QDate, mes);
    QFETCH(QString, pl);
    QFETCH(QString, cetip);
    QFETCH(QString, rentabMes);
    TTextosRentab t;
    t.ValorPL = pl;
    t.CETIP = cetip;
    t.RentabMes = rentabMes;
    QTEST(LinhaRentabVazia(t, mes), "vazia");
    const auto falha = VerificaFechamentoRentab(t, quadro, mes);
    QTEST(falha ? falha->Mensagem : QString(), "mensagem");
    QTEST(falha ? falha->Controle : QString(), "foco");
}

void TestPGBLRentab::fundosDigitadosComoUsuario()
{
    abre();
    fx->principal().ItemMenu("MnuPrevRentCobDifPgbl")->trigger();
    QCOMPARE(abertas().size(), 1);
    TfrmPGBLRentab *frm = abertas().first();
    QCOMPARE(frm->objectName(), QString("frmPGBLRentab_49A_PGBL"));
    QCOMPARE(frm->windowTitle(), QString("Quadro 49A - PGBL - Rentabilidade - Período de Diferimento"));
    QCOMPARE(fundos(frm), QStringList({Fundo1, Fundo2}));
    // The stored row of the first fund; from April 2009 the register's labels, no CETIP code.
    QCOMPARE(frm->txtValorPL->text(), QString("1.250.000,50"));
    QCOMPARE(frm->lblFIC->text(), QString("FIC: NÃO"));
    QVERIFY(frm->txtCETIP->isHidden() && !frm->txtTaxaIndexadoraPlano->isHidden());

    vek::test::chooseKey(frm->cmbCGC, frm->sqlFundos, "funCGC", Fundo2);
    QCOMPARE(frm->lblFIC->text(), QString("FIC: SIM"));
    QCOMPARE(frm->lblMnemonico->text(), QString("Mnemônico: AMOSTRA FIC"));
    QVERIFY(frm->txtValorPL->text().isEmpty());
    typeInto(frm->txtValorPL, "830000");
    typeInto(frm->txtRentabMes, "0,61");
    // Choosing another fund posts the typed row under its fund, quadro and type.
    vek::test::chooseKey(frm->cmbCGC, frm->sqlFundos, "funCGC", Fundo1);
    QCOMPARE(linha(Fundo2, 231, 4), QString("830000.0|0.61"));

    // 49B of the same type is a window of its own; the same menu item brings 49A forward.
    fx->principal().ItemMenu("MnuPrevRentCobBenPgbl")->trigger();
    fx->principal().ItemMenu("MnuPrevRentCobDifPgbl")->trigger();
    QCOMPARE(abertas().size(), 2);

    // "Validar" posts the typed row first.
    typeInto(frm->txtRentabMes, "0,8");
    DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); });
    frm->btnValidar->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(linha(Fundo1, 231, 4), QString("1250000.5|0.8"));

    // "Apagar" deletes the stored row once asked: "Não" keeps it.
    const QString pergunta = "Os valores do fundo no mês serão apagados. Deseja prosseguir?";
    script.message(MessageType::Confirmation, pergunta, vek::ui::Answer::No)
        .message(MessageType::Confirmation, pergunta, vek::ui::Answer::Yes);
    frm->btnApaga->click();
    QCOMPARE(linha(Fundo1, 231, 4), QString("1250000.5|0.8"));
    frm->btnApaga->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(linha(Fundo1, 231, 4), QString());
}

void TestPGBLRentab::fechamentoDaJanela()
{
    abre();
    TfrmPGBLRentab *frm = AbrePGBLRentab(231, 7);
    QCOMPARE(fundos(frm), QStringList{Fundo3});
    QCOMPARE(frm->lblMnemonico->text(), QString());
    {
        // An untouched new row is dropped: the window closes without a word.
        DialogScript nenhuma;
        fecha(frm);
        QVERIFY(abertas().isEmpty());
    }
    QCOMPARE(valor("SELECT COUNT(*) FROM PGBLRENT WHERE QuaID = 231 AND funCGC = '" + Fundo3 + "'"), QString("0"));

    frm = AbrePGBLRentab(231, 7);
    typeInto(frm->txtRentabMes, "1");
    for (const auto &[pl, mensagem] : {std::pair{QString(), SemPL}, std::pair{QString("0"), PLZero}}) {
        if (!pl.isEmpty())
            typeInto(frm->txtValorPL, pl);
        DialogScript script;
        script.message(MessageType::Warning, mensagem);
        fecha(frm);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(abertas().contains(frm));
    }
    typeInto(frm->txtValorPL, "5000");
    fecha(frm);
    QVERIFY(abertas().isEmpty());
    QCOMPARE(linha(Fundo3, 231, 7), QString("5000.0|1.0"));

    // A stored row is checked even when nothing was typed.
    fx->db().exec("UPDATE PGBLRENT SET pbrtValorPatrLiq = 0 WHERE QuaID = 232 AND funCGC = '" + Fundo3 + "'");
    frm = AbrePGBLRentab(232, 7);
    {
        DialogScript script;
        script.message(MessageType::Warning, PLZero);
        fecha(frm);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(abertas().contains(frm));
    }
    typeInto(frm->txtValorPL, "1");
    fecha(frm);
    QVERIFY(abertas().isEmpty());
}

void TestPGBLRentab::quadro49ReabertoParaOutroTipo()
{
    // Quadro 49 ended in 2005; made valid here so that the sample's month shows it.
    abre("UPDATE QuadrosMercado SET quaFimVigencia = '2100-01-01' WHERE QUAID = 58;");
    TfrmPGBLRentab *frm = AbrePGBLRentab(58, 4);
    QVERIFY(frm && frm->isVisible());
    QVERIFY(frm->txtTaxaIndexadoraPlano->isHidden() && !frm->lblTaxa->isVisible());
    QCOMPARE(fundos(frm), QStringList({Fundo1, Fundo2}));
    typeInto(frm->txtValorPL, "999");
    // The life menu's item reuses the window: the row typed for type 4 is
    // written under it, and the funds are those of type 7.
    QCOMPARE(AbrePGBLRentab(58, 7), frm);
    QCOMPARE(abertas().size(), 1);
    QCOMPARE(frm->TipoPlano, 7);
    QCOMPARE(linha(Fundo1, 58, 4), QString("999.0|"));
    QCOMPARE(fundos(frm), QStringList{Fundo3});
    typeInto(frm->txtValorPL, "7");
    fecha(frm);
    QCOMPARE(linha(Fundo3, 58, 7), QString("7.0|"));
}

void TestPGBLRentab::semPlanosNaoAbre()
{
    abre();
    // No PAGP plan; and from April 2009 a VGBL fund out of the register does not count.
    QVERIFY_THROWS_EXCEPTION(EVekError, AbrePGBLRentab(231, 5));
    fx->db().exec("DELETE FROM CNPJFIE WHERE TPCODIGO = 7");
    DialogScript script;
    script.message(MessageType::Error, "Não há planos cadastrados");
    fx->principal().ItemMenu("MnuSegRentCobDifVgbl")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(abertas().isEmpty());
    // A pair that is no member opens nothing.
    QCOMPARE(AbrePGBLRentab(59, 4), nullptr);
}

QTEST_MAIN(TestPGBLRentab)
#include "tst_pgblrentab.moc"
