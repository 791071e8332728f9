// The mathematical provisions windows opened from the main menu on the sample
// company in May 2010: an excluded line shown disabled whose stored value
// survives a save, a change of month that saves under the month typed in,
// "Apagar" then closing, a window without any plan that stores nothing, the
// values per fund (the first fund on opening, the save before another fund
// loads, a plan without funds under "0"), and the VGBL window closing for a
// company that does not operate life.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "plans/ProvMat.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <type_traits>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::MessageType;

// Each test runs the same path: abre builds a main window over the sample company, menu triggers
// an item, janela finds the window it opened, and the test types into grpProv before a save, a
// month change or a close. The outcome is read back by SQL through valor or conta, because the
// grid alone can't show under which month, plan or fund a value was stored.
class TestProvMat : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void linhaExcluidaGuardaSeuValor();
    void mudancaDeMesGravaNoMesDigitado();
    void apagarEFecharRemoveAsLinhas();
    void semPlanoNadaSeGrava();
    void valoresPorFundo();
    void planoSemFundoGravaSobZero();
    void vgblFechaSemVida();

private:
    // Owns the main window and its database. It is null until abre runs, and janela, menu, valor
    // and conta dereference it unchecked, so abre has to be the first call of a test.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // The extra SQL adjusts the sample data for one test, and has to be in place before the menu
    // item opens the window that reads it. The lambda captures the text by copy, so it doesn't
    // depend on the parameter's lifetime. An empty text runs no statement.
    void abre(const QString &extra = {})
    {
        fx = vek::test::MainWindowFixture::withSample(
            std::function<void(vek::test::TestDb &)>([extra](vek::test::TestDb &db) {
                if (!extra.isEmpty())
                    db.exec(extra);
            }),
            QDate(2010, 5, 1));
    }
    // Returns the first match, or null when no such window is left. PorFundo has to agree with the
    // requested class, so janela(7) can't return the per-fund window of kind 7 even if
    // findChildren lists it as a derived type. Windows that are already being released are
    // skipped, which lets the tests wait for a close with !janela(...).
    template <class T = TfrmProvMat>
    T *janela(int tipo, const QString &situacao = "N")
    {
        for (T *j : fx->principal().findChildren<T *>())
            if (j->TipoPlano() == tipo && j->SituacaoPlano() == situacao && !j->Liberando()
                && j->PorFundo() == std::is_same_v<T, TfrmProvMatFundo>)
                return j;
        return nullptr;
    }
    // The item names are spelled inconsistently ("Provisesmatematicas3", "Provisesmatemticas1",
    // "ProvisesMatemticas3"), so copy them exactly. The result of ItemMenu is dereferenced at
    // once.
    void menu(const char *item) { fx->principal().ItemMenu(item)->trigger(); }
    QString valor(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
    // The argument begins with the table name and may carry its own WHERE clause, since it is
    // appended straight after FROM.
    int conta(const QString &sql) { return fx->db().connection().scalar("SELECT COUNT(*) FROM " + sql).toInt(); }
};

void TestProvMat::cleanup()
{
    // Qt Test calls cleanup after a failed test too. A failing QVERIFY returns early from the
    // test, so destroying the fixture here keeps its windows and database out of the next one.
    fx.reset();
}

void TestProvMat::linhaExcluidaGuardaSeuValor()
{
    // A value stored on the line that does not apply to plan 3 (death lump sum, pay-as-you-go).
    abre("INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor, vdrNumero) "
         "VALUES ('05432', '2010-05-01', 3, 2722, 500, 3)");
    menu("Provisesmatematicas3");
    TfrmProvMat *frm = janela(1);
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Quadro 43 - Quadro de Provisões Matemáticas por Processo - Planos Novos"));
    QCOMPARE(frm->ValidaQuadros, QString("50"));
    QCOMPARE(controle<QLabel>(frm, "lblEstado")->text(), QString("Ativo"));
    TKERVODBCtrlGridVEKTipo3 *g = frm->grpProv;
    QCOMPARE(g->RowCount(), 4); // the printed total is not a line to type
    QCOMPARE(g->Caption(0)->text(), QString("01 Provisão Matemática de Benefícios a Conceder"));
    QVERIFY(!g->Caption(0)->isEnabled() && !g->Edit(0)->isEnabled() && !g->Edit2(0)->isEnabled());
    // The stored 500 is loaded and shown although the line is disabled. The save further down must
    // then leave it as it was.
    QCOMPARE(g->Edit(0)->text(), QString("500,00"));
    QVERIFY(g->Edit(1)->isEnabled() && !g->Edit(1)->isReadOnly());
    // Campos is keyed by the object name in lower case. A key that isn't found gives a default
    // entry, so a wrong name would show up here as an empty Campo.
    QCOMPARE(frm->Campos.value(g->Edit(1)->objectName().toLower()).Campo, QString("PMBC43"));

    vek::test::typeInto(g->Edit(1), "2500");
    vek::test::typeInto(g->Edit2(1), "12");
    // The answer to the dialog is scripted before the click, because the dialog opens while the
    // click is being handled. Rejecting it shows that the typed values are stored even when the
    // validation itself is called off.
    DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); });
    controle<QPushButton>(frm, "btnValidar")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QString plano3 = "SELECT vdrValor || '/' || vdrNumero FROM ValoresProvMat WHERE entCodigo = '05432' "
                           "AND mrfMesAno = '2010-05-01' AND plnCodigo = 3 AND cmpID = ";
    QCOMPARE(valor(plano3 + "2727"), QString("2500.0/12"));
    QCOMPARE(valor(plano3 + "2722"), QString("500.0/3"));
}

void TestProvMat::mudancaDeMesGravaNoMesDigitado()
{
    abre();
    menu("Provisesmatemticas1");
    TfrmProvMat *frm = janela(2);
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 60 - Quadro de Provisões Matemáticas por Processo de Vida Individual/Dotal"));
    QVERIFY(!controle<QLabel>(frm, "lblEstado")->isVisible());
    TKERVODBCtrlGridVEKTipo3 *g = frm->grpProv;
    QCOMPARE(g->Edit(0)->text(), QString("95.000,00"));
    QCOMPARE(g->Edit2(0)->text(), QString("40"));
    vek::test::typeInto(g->Edit(2), "77");
    vek::test::typeInto(g->Edit2(2), "3");
    // The reference month moves from May to January while 77 and 3 are still unsaved in the grid.
    // The save has to use the month they were typed in, before the grid loads January.
    fx->principal().DefineReferencia("05432", QDate(2010, 1, 1));
    QCOMPARE(valor("SELECT vdrValor || '/' || vdrNumero FROM ValoresProvMat WHERE entCodigo = '05432' "
                   "AND mrfMesAno = '2010-05-01' AND plnCodigo = 5 AND cmpID = 2796"),
             QString("77.0/3"));
    // No row at all may appear under January: neither the typed values nor empty lines created by
    // loading the new month.
    QCOMPARE(conta("ValoresProvMat WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01'"), 0);
    QCOMPARE(g->Edit(0)->text(), QString());
}

void TestProvMat::apagarEFecharRemoveAsLinhas()
{
    abre();
    menu("ProvisesMatemticas3");
    TfrmProvMat *frm = janela(7);
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 74 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Provisões Matemáticas"));
    QCOMPARE(frm->grpProv->Edit(0)->text(), QString("830.000,00"));
    controle<QPushButton>(frm, "btnApagar")->click();
    QCOMPARE(frm->grpProv->Edit(0)->text(), QString());
    // Removed at the next saving point, closing here.
    QCOMPARE(conta("ValoresProvMat WHERE entCodigo = '05432' AND plnCodigo = 2"), 1);
    controle<QPushButton>(frm, "btnSair")->click();
    // The window goes away through the event loop after the click, so this polls instead of
    // checking once. The row count comes afterwards, when the closing save is over.
    QTRY_VERIFY(!janela(7));
    QCOMPARE(conta("ValoresProvMat WHERE entCodigo = '05432' AND plnCodigo = 2"), 0);
    // The per-fund table has a row for the same plan, and deleting the plan's lines must not reach
    // it.
    QCOMPARE(conta("ValoresProvMatFundo WHERE entCodigo = '05432' AND plnCodigo = 2"), 1);
}

void TestProvMat::semPlanoNadaSeGrava()
{
    // No blocked plan left: the blocked window opens on the lines, without a plan.
    abre("UPDATE Planos SET plnSituPlano = 'N' WHERE entCodigo = '05432' AND plnCodigo = 4");
    menu("Provisesmatematicas2");
    TfrmProvMat *frm = janela(1, "B");
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Quadro 43 - Quadro de Provisões Matemáticas por Processo - Planos Bloqueados"));
    QCOMPARE(controle<QComboBox>(frm, "cmbProcessos")->count(), 0);
    QCOMPARE(frm->Plano(), 0);
    TKERVODBCtrlGridVEKTipo3 *g = frm->grpProv;
    QCOMPARE(g->RowCount(), 4);
    QVERIFY(g->Edit(1)->isReadOnly() && g->Edit2(1)->isReadOnly());
    QVERIFY(!controle<QPushButton>(frm, "btnApagar")->isEnabled());
    // The edit is read-only, but typing is tried anyway. The final count then shows that closing
    // without a plan writes nothing under plan code 0.
    vek::test::typeInto(g->Edit(1), "10");
    controle<QPushButton>(frm, "btnSair")->click();
    QTRY_VERIFY(!janela(1, "B"));
    QCOMPARE(conta("ValoresProvMat WHERE plnCodigo = 0"), 0);
}

void TestProvMat::valoresPorFundo()
{
    // A line excluded for the PGBL plan's benefit type: the window per fund never disables it.
    abre("INSERT INTO PlanosCriticas (tpbSeq, trgCodigo, cmpID) VALUES (9, 0, 3652)");
    menu("ProvisesmatemticasporFundo1");
    auto *frm = janela<TfrmProvMatFundo>(4);
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(),
             QString("Quadro 64A - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Provisões Matemáticas por Fundo"));
    QCOMPARE(frm->ValidaQuadros, QString("365"));
    QVERIFY(!controle<QLabel>(frm, "lblEstado")->isVisible());
    auto *fundos = controle<QComboBox>(frm, "cmbFundos");
    QCOMPARE(vek::test::itensCombo(fundos), QStringList({"12.345.678/0001-95", "23.456.789/0001-95"}));
    QCOMPARE(fundos->currentIndex(), 0);
    TKERVODBCtrlGridVEKTipo3 *g = frm->grpProv;
    QCOMPARE(g->Edit(0)->text(), QString("800.000,50"));
    QCOMPARE(g->Edit(1)->text(), QString("40.000,00"));
    QVERIFY(g->Edit(1)->isEnabled() && !g->Edit(1)->isReadOnly());

    // Choosing the other fund saves the first's lines and shows the second's.
    vek::test::typeInto(g->Edit(1), "41000");
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
    // test emits it directly. The combo shows formatted numbers, while Fundo returns the bare
    // digits used as the key in the table.
    emit fundos->activated(1);
    QCOMPARE(frm->Fundo(), QString("23456789000195"));
    QCOMPARE(g->Edit(0)->text(), QString("450.000,00"));
    QCOMPARE(g->Edit(1)->text(), QString());
    vek::test::typeInto(g->Edit2(1), "7");
    controle<QPushButton>(frm, "btnSair")->click();
    QTRY_VERIFY(!janela<TfrmProvMatFundo>(4));
    // Concatenating a NULL gives NULL in SQL, so COALESCE marks an empty column with x. The first
    // fund gives 41000.0/5, its number untouched, and the second x/7, because only a number was
    // typed there.
    const QString linha = "SELECT COALESCE(vdrValor, 'x') || '/' || COALESCE(vdrNumero, 'x') FROM ValoresProvMatFundo "
                          "WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' AND plnCodigo = 1 AND cmpID = 3652 "
                          "AND funCGC = ";
    QCOMPARE(valor(linha + "'12345678000195'"), QString("41000.0/5"));
    QCOMPARE(valor(linha + "'23456789000195'"), QString("x/7"));
    // The window by plan of the same kind is another window.
    QCOMPARE(conta("ValoresProvMat WHERE entCodigo = '05432' AND plnCodigo = 1"), 2);
}

void TestProvMat::planoSemFundoGravaSobZero()
{
    abre("DELETE FROM PlanosCNPJ WHERE entCodigo = '05432' AND plnCodigo = 2");
    menu("ProvisesmatemticasporFundo2");
    auto *frm = janela<TfrmProvMatFundo>(7);
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->ValidaQuadros, QString("366"));
    QCOMPARE(controle<QComboBox>(frm, "cmbFundos")->count(), 0);
    QCOMPARE(frm->Fundo(), QString("0"));
    QCOMPARE(frm->grpProv->Edit(0)->text(), QString()); // the third fund's values are not the plan's any more
    vek::test::typeInto(frm->grpProv->Edit(0), "123");
    controle<QPushButton>(frm, "btnSair")->click();
    QTRY_VERIFY(!janela<TfrmProvMatFundo>(7));
    // The amount is read without concatenation here, so it comes back as a number and its text is
    // 123, not 123.0.
    QCOMPARE(valor("SELECT vdrValor FROM ValoresProvMatFundo WHERE entCodigo = '05432' AND plnCodigo = 2 "
                   "AND funCGC = '0' AND cmpID = 3661"),
             QString("123"));
}

void TestProvMat::vgblFechaSemVida()
{
    abre("UPDATE Entidades SET pdeOperVida = 0 WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01'");
    // The message appears while the menu item is being triggered, so its answer is scripted first.
    // The stored row must survive the window closing by itself.
    DialogScript script;
    script.message(MessageType::Information, "Este formulário está vigente somente para Seguradoras que operam com Vida.");
    menu("ProvisesmatemticasporFundo2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QTRY_VERIFY(!janela<TfrmProvMatFundo>(7));
    QCOMPARE(conta("ValoresProvMatFundo WHERE entCodigo = '05432' AND plnCodigo = 2"), 1);
}

QTEST_MAIN(TestProvMat)
#include "tst_provmat.moc"
