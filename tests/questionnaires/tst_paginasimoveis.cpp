// The property pages on the quarterly questionnaire window, offscreen, from
// the menu on the sample company in September 2004: the situation page's
// tabs, totals and locks, its check whatever the answer, the picker that
// leaves out a listed property, and the sales and purchases pages.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "questionnaires/Questionario.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// Picks, in the property dialog, the row of the RGI given (none: accepts an empty list).
void EscolheImovel(DialogScript &script, const QString &rgi, int linhasEsperadas)
{
    // The rgi and the count are captured by copy, because the handler runs only when the picker
    // opens, after this function has returned and its references may be gone.
    script.dialog("frmSelecionaImovel", [rgi, linhasEsperadas](QDialog *d) {
        auto *lista = controle<vek::data::DataSet>(d, "sqlImoveis");
        // A QCOMPARE or QVERIFY that fails in here returns from the handler alone, so "btnAceitar"
        // is then not clicked and the calling test goes on from there.
        QCOMPARE(lista->recordCount(), linhasEsperadas);
        if (!rgi.isEmpty())
            QVERIFY(lista->locate("imoRGI", rgi));
        controle<QPushButton>(d, "btnAceitar")->click();
    });
}

} // namespace

// Each test opens its own window through abre(), because the sample data may differ per test;
// there is no init() that does it. After that the page is driven by its widgets' names, and what
// was stored is read back with SQL.
class TestPaginasImoveis : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void situacao();
    void situacaoVazia();
    void negociacao();

private:
    // Owns the main window and the database; the questionnaire window and valor() can be used only
    // while it lives.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Borrowed from the global frmQuestionario and not deleted here.
    TfrmQuestionario *f = nullptr;
    // Has to be the first call of a test. The extra SQL goes in with the sample data, before the
    // menu item creates the window, so the page already opens on the changed rows. The global is
    // read only after the trigger, which is what sets it.
    void abre(const QString &extra = {})
    {
        fx = vek::test::MainWindowFixture::withSample("05432", QDate(2004, 9, 1), extra);
        fx->principal().ItemMenu("mnuQTSeg")->trigger();
        f = frmQuestionario;
        QVERIFY(f);
    }
    // Reads the database and not the page, so an amount typed but not yet stored does not show up
    // here.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    QString atual() const { return f->QuestaoAtual().Codigo; }
    void proxima() { controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click(); }
    QString texto(const char *nome) { return controle<QLineEdit>(f, nome)->text(); }
    bool travado(const char *nome) { return controle<QLineEdit>(f, nome)->isReadOnly(); }
    // Leaves the question with "next" and expects exactly this error, with the user kept where
    // they were. The message is scripted before the click because the box opens during it. A
    // refusal on "15", for example, has to end with atual() still "15".
    void saiComErro(const QString &mensagem)
    {
        DialogScript script;
        script.message(MessageType::Error, mensagem);
        const QString antes = atual();
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(atual(), antes);
    }
};

// Qt Test runs this after each test, also a failed one, so that no window or pointer reaches the
// next.
void TestPaginasImoveis::cleanup()
{
    fx.reset();
    f = nullptr;
}

// The steps build on one another: each tab's amount is changed, refused and then matched by its
// total, and only when both tabs agree does "next" go through to "15a".
void TestPaginasImoveis::situacao()
{
    abre();
    f->SelecionaQuestaoMenu("15");
    QCOMPARE(f->PaginaMostrada(), QString("Q15"));
    QVERIFY(f->DetalheVisivel());
    QCOMPARE(controle<QTabWidget>(f, "tabImoveis")->currentIndex(), 0);
    auto *vinc = controle<QComboBox>(f, "cmbImoveisVinc");
    QCOMPARE(vinc->currentText(), QString("12345 / RUA DA ASSEMBLEIA, 10"));
    // One linked property is listed, so its value and the tab's total are the same 810.000,00; the
    // other tab has no property and sums to 0,00.
    QCOMPARE(texto("edtValorContabilVinc"), QString("810.000,00"));
    QCOMPARE(texto("edtTotValorContabilVinc"), QString("810.000,00"));
    QCOMPARE(texto("edtTotCustoAquisicao"), QString("0,00"));
    // A tab's fields are locked while it has no property to write to: the linked tab has one, the
    // other none yet.
    QVERIFY(!travado("edtValorContabilVinc"));
    QVERIFY(travado("edtValorContabil"));
    QVERIFY(!controle<QPushButton>(f, "btnExcluiImovel")->isEnabled());

    // A changed book value without its total: refused, whatever the answer; the amount stays stored.
    vek::test::typeInto(controle<QLineEdit>(f, "edtValorContabilVinc"), "800000");
    // Clicking a button from code does not move the focus, so it is moved here by hand to have the
    // typed amount taken over, as Tab would do.
    controle<QLineEdit>(f, "edtDepreciacaoVinc")->setFocus();
    // The values now add up to 800.000,00 while the total still says 810.000,00.
    saiComErro("O total do valor contábil (vinculados) está incorreto");
    QCOMPARE(valor("SELECT stiValorContabil FROM TrimSituacaoImoveis WHERE imoCodigo = 1").toDouble(), 800000.0);
    // Makes the linked total agree, so that the next refusal can come only from the unlinked tab.
    controle<TKERVOFloatEdit>(f, "edtTotValorContabilVinc")->setText("800000");

    // The picker leaves out the listed property; the second goes to "Não Vinculados".
    controle<QTabWidget>(f, "tabImoveis")->setCurrentIndex(1);
    {
        DialogScript script;
        // One row is expected, as property 1 of the sample's two is already listed under the
        // linked tab.
        EscolheImovel(script, "67890", 1); // the sample's second property
        controle<QPushButton>(f, "btnIncluiImovel")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The row included from this tab carries 0 here, which is what keeps it apart from the linked
    // ones.
    QCOMPARE(valor("SELECT stiVinculado FROM TrimSituacaoImoveis WHERE imoCodigo = 2").toInt(), 0);
    QCOMPARE(controle<QComboBox>(f, "cmbImoveis")->currentText(), QString("67890 / AV. PAULISTA, 900"));
    QVERIFY(!travado("edtValorContabil"));
    QVERIFY(controle<QPushButton>(f, "btnExcluiImovel")->isEnabled());
    {
        DialogScript script;
        // Both properties are listed now, one per tab, so the linked tab's picker is empty too: a
        // property cannot be taken again through the other tab. The empty RGI accepts without
        // choosing.
        EscolheImovel(script, {}, 0);
        controle<QPushButton>(f, "btnIncluiImovelVinc")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    vek::test::typeInto(controle<QLineEdit>(f, "edtCustoAquisicao"), "1000");
    controle<QLineEdit>(f, "edtDepreciacao")->setFocus();
    // The cost is 1.000,00 against a total still at 0,00.
    saiComErro("O total do custo de aquisição (não vinculados) está incorreto");
    controle<TKERVOFloatEdit>(f, "edtTotCustoAquisicao")->setText("1000");
    // Both tabs agree now, 800000 and 1000 each against its own total, so no message is scripted.
    proxima();
    QCOMPARE(atual(), QString("15a"));

    // Back on "15": the totals are the sums again; excluding asks, then locks the empty tab.
    f->SelecionaQuestaoMenu("15");
    QCOMPARE(texto("edtTotCustoAquisicao"), QString("1.000,00"));
    {
        const QString pergunta = "Deseja mesmo excluir esse registro?";
        DialogScript script;
        // The answers are used in this order: after "No" the row must still be counted, after
        // "Yes" it is gone.
        script.message(MessageType::Confirmation, pergunta, vek::ui::Answer::No)
            .message(MessageType::Confirmation, pergunta, vek::ui::Answer::Yes);
        controle<QPushButton>(f, "btnExcluiImovel")->click();
        QCOMPARE(valor("SELECT COUNT(*) FROM TrimSituacaoImoveis WHERE imoCodigo = 2").toInt(), 1);
        controle<QPushButton>(f, "btnExcluiImovel")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(travado("edtValorContabil"));
    QCOMPARE(controle<QComboBox>(f, "cmbImoveis")->count(), 0);
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimSituacaoImoveis WHERE imoCodigo = 2").toInt(), 0);
}

// With no property at all, the sums and the totals are both zero, so the check that runs whatever
// the answer has nothing to refuse and "next" leaves without a message.
void TestPaginasImoveis::situacaoVazia()
{
    abre("DELETE FROM TrimSituacaoImoveis WHERE entCodigo = '05432';");
    f->SelecionaQuestaoMenu("15");
    // Value() is compared, not the text, so the test does not depend on how a zero is shown.
    for (const char *n : {"edtTotCustoAquisicaoVinc", "edtTotValorContabilVinc", "edtTotProvisaoPerda",
                          "edtTotValorContabil"})
        QCOMPARE(controle<TKERVOFloatEdit>(f, n)->Value(), 0.0);
    for (const char *n : {"edtCustoAquisicaoVinc", "edtValorContabil", "edtSaldoResidualVinc"})
        QVERIFY(travado(n));
    QVERIFY(!controle<QPushButton>(f, "btnExcluiImovelVinc")->isEnabled());
    QVERIFY(!controle<QPushButton>(f, "btnExcluiImovel")->isEnabled());
    proxima();
    QCOMPARE(atual(), QString("15a"));
}

// Sales on "15a" and purchases on "15b" are rows of one table told apart by qstCodigo, which is
// why the queries name the question. Unlike on "15", the answer decides here whether the totals
// are checked.
void TestPaginasImoveis::negociacao()
{
    abre();
    f->SelecionaQuestaoMenu("15a");
    QCOMPARE(f->PaginaMostrada(), QString("Q15a"));
    QCOMPARE(controle<QComboBox>(f, "cmbImoveisVenda")->currentText(), QString("12345 / RUA DA ASSEMBLEIA, 10"));
    QCOMPARE(texto("edtNomeComprador1"), QString("José da Silva"));
    QCOMPARE(texto("edtTotLucroPrejuizo1"), QString("140.000,00"));
    // value(1) is the group's second radio button, in the order of its children.
    QVERIFY(controle<QGroupBox>(f, "rgpTipo1")->findChildren<QRadioButton *>().value(1)->isChecked()); // "A prazo"

    // "Sim": a changed balance without its total keeps the user on "15a".
    vek::test::typeInto(controle<QLineEdit>(f, "edtSaldo1"), "400000");
    controle<QLineEdit>(f, "edtValor1")->setFocus();
    saiComErro("O total do saldo está incorreto");
    // "Não": the totals are not checked.
    controle<QRadioButton>(f, "rbtNao")->click();
    // Nothing was corrected since the refusal: the total still differs from the 400000 typed, and
    // only the answer has changed.
    proxima();
    QCOMPARE(atual(), QString("15b"));
    // Skipping the check does not skip the storing.
    QCOMPARE(valor("SELECT ngiSaldo FROM TrimNegociacaoImoveis WHERE qstCodigo = '15a'").toDouble(), 400000.0);

    // The property sold may be bought in the same quarter: the purchase picker offers both.
    QCOMPARE(f->PaginaMostrada(), QString("Q15b"));
    controle<QRadioButton>(f, "rbtSim")->click();
    // No purchase is listed yet, so there is no row to type into; the include below unlocks the
    // field and the exclusion locks it again.
    QVERIFY(travado("edtValor2"));
    {
        DialogScript script;
        // Two rows, where the picker on "15" offered one: being listed for sale on "15a" does not
        // take property 1 out.
        EscolheImovel(script, "12345", 2);
        controle<QPushButton>(f, "btnIncluiNegImo2")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT ngiCompraVenda FROM TrimNegociacaoImoveis WHERE qstCodigo = '15b' AND imoCodigo = 1").toString(),
             QString("C"));
    QVERIFY(!travado("edtValor2"));
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Deseja mesmo excluir esse registro?", vek::ui::Answer::Yes);
        controle<QPushButton>(f, "btnExcluiNegImo2")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimNegociacaoImoveis WHERE qstCodigo = '15b'").toInt(), 0);
    QVERIFY(travado("edtValor2"));
}

QTEST_MAIN(TestPaginasImoveis)
#include "tst_paginasimoveis.moc"
