// The windows of contributions, benefits paid and redemptions paid per plan,
// opened from the main menu on the sample company in May 2010: new and
// blocked traditional plans in two windows that keep their own lists, typing
// saved by "Validar", a month change that saves what was typed under the
// month it was typed in, the redemption pages per kind and their "Apagar",
// a company with blocked plans only, a company without plans of a kind, and
// the VGBL window closing for a company that does not operate life.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "plans/BasePlanBen.h"
#include "platform/data/DataControls.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// Keeps the combo's own order, so a comparison checks the order of the entries as well as their
// text. An empty combo gives an empty list.
QStringList itens(QComboBox *cmb)
{
    QStringList r;
    for (int i = 0; i < cmb->count(); ++i)
        r << cmb->itemText(i);
    return r;
}

vek::data::DBEdit *edit(QWidget *janela, const char *nome)
{
    return controle<vek::data::DBEdit>(janela, nome);
}

} // namespace

class TestMovimentosPlanos : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void tradicionalNovosEBloqueados();
    void somenteBloqueados();
    void mudancaDeMesGravaOQueFoiDigitado();
    void resgatesPorTipo();
    void semPlanosDoTipo();

private:
    // Owns the main window and the database of the running test. The window pointers the tests
    // take belong to it and must not be used after cleanup().
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Each test calls this first, since the helpers below go through fx without checking it. The
    // lambda captures extra as a bare pointer, which holds because the callers pass string
    // literals.
    void abre(const char *extra = "")
    {
        fx = vek::test::MainWindowFixture::withSample([extra](vek::test::TestDb &db) { db.exec(extra); },
                                                      QDate(2010, 5, 1));
    }
    // Several windows of one class can be open at once, so the class alone does not identify one:
    // kind and situation must match too. A window already being released is skipped, which lets a
    // test take nullptr as proof that the window is closed or never opened.
    template <class T>
    T *janela(int tipo, const QString &situacao = "N")
    {
        for (T *j : fx->principal().findChildren<T *>())
            if (j->TipoPlano() == tipo && j->SituacaoPlano() == situacao && !j->Liberando())
                return j;
        return nullptr;
    }
    void menu(const char *item) { fx->principal().ItemMenu(item)->trigger(); }
    // Reads the database directly, so it sees what was stored and not what still waits in a
    // window's fields.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
};

// Qt Test calls this after each test function, also after one that failed, so the next test starts
// without the windows of the last.
void TestMovimentosPlanos::cleanup()
{
    fx.reset();
}

void TestMovimentosPlanos::tradicionalNovosEBloqueados()
{
    abre();
    menu("Contribuiesarrecadadas3");
    // The situation is left at its default "N", which picks the window of the new plans. The
    // blocked ones need an explicit "B".
    auto *novos = janela<TfrmContribuicoes>(1);
    QVERIFY(novos && novos->isVisible());
    QCOMPARE(novos->windowTitle(), QString("Quadro 40 - Quadros de Contribuições Emitidas por Processo - Planos Novos"));
    QCOMPARE(novos->ValidaQuadros, QString("47"));
    QCOMPARE(itens(controle<QComboBox>(novos, "cmbProcessos")), QStringList({"10.005123/1998-01"}));
    QCOMPARE(controle<QLabel>(novos, "lblEstado")->text(), QString("Ativo"));
    QCOMPARE(controle<QLabel>(novos, "lblValor")->text(), QString("Valor de contribuição"));
    auto *txt = edit(novos, "txtContribuicao1");
    QVERIFY(!txt->isReadOnly());
    QCOMPARE(txt->text(), QString("0,00")); // the sample's month of zeros

    // "Validar" saves what was typed and hands the window's quadro.
    vek::test::typeInto(txt, "1500");
    {
        // The answer is queued before the click because the dialog opens and closes inside
        // click(). The dialog is rejected on purpose: the 1500 must be stored although the
        // validation itself is cancelled.
        DialogScript script;
        script.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); });
        controle<QPushButton>(novos, "btnValidar")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Plan 3 is the one behind process 10.005123/1998-01, the only entry in this window's list.
    QCOMPARE(valor("SELECT ctaContribuicao1 FROM Contribuicoes WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' "
                   "AND plnCodigo = 3").toDouble(),
             1500.0);

    // The blocked plans have their own window; a reference change keeps each on its situation.
    menu("Contribuiesarrecadadas2");
    auto *bloqueados = janela<TfrmContribuicoes>(1, "B");
    QVERIFY(bloqueados && bloqueados != novos);
    QCOMPARE(bloqueados->windowTitle(),
             QString("Quadro 40 - Quadros de Contribuições Emitidas por Processo - Planos Bloqueados"));
    // Company and month are the ones already in force. The call is there to make both open windows
    // reload, after which neither may list the other's process.
    fx->principal().DefineReferencia("05432", QDate(2010, 5, 1));
    QCOMPARE(itens(controle<QComboBox>(novos, "cmbProcessos")), QStringList({"10.005123/1998-01"}));
    QCOMPARE(itens(controle<QComboBox>(bloqueados, "cmbProcessos")), QStringList({"10.005456/1995-02"}));
    menu("Contribuiesarrecadadas3");
    // Choosing the menu item a second time must reuse the open window: there are still two, one
    // per situation.
    QCOMPARE(fx->principal().findChildren<TfrmContribuicoes *>().size(), 2);

    // "Apagar" asks; "Não" keeps the row, "Sim" removes it and shows an empty one.
    {
        const QString pergunta = "Os valores deste plano no mês serão apagados. Deseja prosseguir?";
        DialogScript script;
        // The answers are used up in order, the first click getting "Não" and the second "Sim".
        // The count between the clicks shows that the refusal left the row alone.
        script.message(MessageType::Confirmation, pergunta, vek::ui::Answer::No)
            .message(MessageType::Confirmation, pergunta, vek::ui::Answer::Yes);
        controle<QPushButton>(novos, "btnApagar")->click();
        QCOMPARE(valor("SELECT COUNT(*) FROM Contribuicoes WHERE entCodigo = '05432' AND plnCodigo = 3").toInt(), 1);
        controle<QPushButton>(novos, "btnApagar")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT COUNT(*) FROM Contribuicoes WHERE entCodigo = '05432' AND plnCodigo = 3").toInt(), 0);
    // Empty, not "0,00": the zeros seen at the start came from a stored row, and now there is
    // none. QString() compares equal to any empty text.
    QCOMPARE(edit(novos, "txtContribuicao1")->text(), QString());
}

void TestMovimentosPlanos::somenteBloqueados()
{
    // Plan 3 is the company's only new traditional plan, so moving it to "B" leaves the "N" window
    // with nothing to list.
    abre("UPDATE Planos SET plnSituPlano = 'B' WHERE entCodigo = '05432' AND plnCodigo = 3");
    menu("Benefciospagos3");
    auto *novos = janela<TfrmBeneficiosPagos>(1);
    QVERIFY(novos && novos->isVisible());
    // Having no plan of the situation does not stop the window from opening. It shows the panel in
    // place of a process, and there is nothing to delete.
    QCOMPARE(controle<QComboBox>(novos, "cmbProcessos")->count(), 0);
    QVERIFY(controle<QWidget>(novos, "pnlSemPlano")->isVisible());
    QVERIFY(!controle<QPushButton>(novos, "btnApagar")->isEnabled());
    menu("Benefciospagos2");
    auto *bloqueados = janela<TfrmBeneficiosPagos>(1, "B");
    // Process 10.005123/1998-01 comes from the plan just moved, and 10.005456/1995-02 was blocked
    // from the start.
    QCOMPARE(itens(controle<QComboBox>(bloqueados, "cmbProcessos")),
             QStringList({"10.005123/1998-01", "10.005456/1995-02"}));
    QVERIFY(!controle<QWidget>(bloqueados, "pnlSemPlano")->isVisible());
}

void TestMovimentosPlanos::mudancaDeMesGravaOQueFoiDigitado()
{
    abre();
    menu("PremiosretidosVidaInd");
    auto *premios = janela<TfrmContribuicoes>(2);
    QVERIFY(premios);
    QCOMPARE(premios->windowTitle(), QString("Quadro 57 - Quadros de Prêmios Retidos por Processo de Vida Individual/Dotal"));
    QCOMPARE(controle<QLabel>(premios, "lblValor")->text(), QString("Valor de prêmios retidos"));
    QCOMPARE(controle<QLabel>(premios, "lblTempo")->text(), QString("Tempo"));

    menu("BeneficiospagosVidaInd");
    // The contributions window opened above also has kind 2. The two are told apart by their
    // class, the template argument.
    auto *beneficios = janela<TfrmBeneficiosPagos>(2);
    QVERIFY(beneficios);
    vek::test::typeInto(edit(beneficios, "txtBeneficio1"), "321");
    vek::test::typeInto(edit(beneficios, "txtIdade1"), "45");
    // Neither "Validar" nor any other button is pressed: the change from May to January is what
    // has to save the two typed values.
    fx->principal().DefineReferencia("05432", QDate(2010, 1, 1));
    // One scalar checks both columns, since joining with a NULL gives NULL and a missing value
    // would fail the comparison. The real column reads back as 321.0 and the whole number as 45.
    QCOMPARE(valor("SELECT benBeneficio1 || '/' || benIdade1 FROM Beneficios WHERE entCodigo = '05432' "
                   "AND mrfMesAno = '2010-05-01' AND plnCodigo = 5").toString(),
             QString("321.0/45"));
    // January gets no row at all, neither the values typed for May nor an empty one created by the
    // move.
    QCOMPARE(valor("SELECT COUNT(*) FROM Beneficios WHERE mrfMesAno = '2010-01-01'").toInt(), 0);
    QCOMPARE(edit(beneficios, "txtBeneficio1")->text(), QString());
}

void TestMovimentosPlanos::resgatesPorTipo()
{
    abre();
    menu("ResgatesPagos4");
    // Kind 7 opens on the instalments page, while kind 4 further down opens on the values page of
    // the same window class.
    auto *vgbl = janela<TfrmResgatesPagos>(7);
    QVERIFY(vgbl && vgbl->isVisible());
    QCOMPARE(vgbl->windowTitle(), QString("Quadro 73 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Resgates Pagos"));
    QCOMPARE(vgbl->ValidaQuadros, QString("229"));
    auto *paginas = controle<QStackedWidget>(vgbl, "pgcResgates");
    QCOMPARE(paginas->currentWidget()->objectName(), QString("tbsParcelas"));
    QCOMPARE(edit(vgbl, "txtPremiosTotal")->text(), QString("15.000,00"));
    QVERIFY(!vgbl->Campos.contains("txtresgatetotal")); // registered only for kinds 2 and 4

    // "Apagar" keeps the loading charge and writes at once, once confirmed.
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Os valores deste plano no mês serão apagados.", vek::ui::Answer::Yes);
        controle<QPushButton>(vgbl, "btnApagar")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // COALESCE turns the emptied column into x. Without it the NULL would swallow the whole joined
    // text and hide whether the 120.0 of loading was kept.
    QCOMPARE(valor("SELECT COALESCE(rgtPremiosTotal, 'x') || '/' || rgtCarregPost FROM Resgates "
                   "WHERE entCodigo = '05432' AND plnCodigo = 2").toString(),
             QString("x/120.0"));

    menu("Resgates1");
    // The VGBL window stays open beside this one. The end of the test needs both, to show that
    // only one of them closes.
    auto *pgbl = janela<TfrmResgatesPagos>(4);
    QVERIFY(pgbl && pgbl != vgbl);
    QCOMPARE(pgbl->windowTitle(), QString("Quadro 63 - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Resgates Pagos"));
    QCOMPARE(controle<QStackedWidget>(pgbl, "pgcResgates")->currentWidget()->objectName(), QString("tbsValores"));
    // The key is the field's name in lower case, as in the check for the VGBL window above.
    QCOMPARE(pgbl->Campos.value("txtresgatetotal").Titulo, QString("Resgate Total"));

    // Once the company no longer operates life, the VGBL window says so and closes.
    fx->db().connection().execute(
        "UPDATE Entidades SET pdeOperVida = 0 WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01'");
    // The flag was changed behind the windows' backs, directly in the database, so they learn of
    // it only when DefineReferencia reloads them. The script therefore has to be ready before that
    // call.
    DialogScript script;
    script.message(MessageType::Information, "Este formulário está vigente somente para Seguradoras que operam com Vida.");
    fx->principal().DefineReferencia("05432", QDate(2010, 5, 1));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The closing may finish only after the event loop has run, so this polls instead of checking
    // once. The PGBL window has to survive the same reload.
    QTRY_VERIFY(!janela<TfrmResgatesPagos>(7));
    QVERIFY(janela<TfrmResgatesPagos>(4));
}

void TestMovimentosPlanos::semPlanosDoTipo()
{
    // Plan 5 is the sample's individual life plan, the one the month change test saves under.
    // Without it, kind 2 has no plan left.
    abre("DELETE FROM Planos WHERE entCodigo = '05432' AND plnCodigo = 5");
    DialogScript script;
    script.message(MessageType::Error,
                   "É necessário cadastrar Planos de Vida Individual/Dotal antes de informar seus movimentos");
    menu("ResgatesVidaInd");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The message takes the place of the window, unlike the case of blocked plans only, where the
    // window opens empty.
    QVERIFY(!janela<TfrmResgatesPagos>(2));
}

// Widgets need a QApplication, which this macro creates. The moc file is included after it because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMovimentosPlanos)
#include "tst_movimentosplanos.moc"
