// The risk questionnaire window on the sample company, from the menu: the
// month rules, every kind of answer widget storing as the user works it, the
// answers back after a reopening, attachments, the clearing buttons and the
// copy from December into January.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "questionnaires/FormQuestoesR.h"
#include "questionnaires/QuestoesRiscos.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Referencia.h"
#include "JanelasQuestionario.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;
using janelas_questionario::Ativa;
using janelas_questionario::Digita;
using janelas_questionario::Filho;
using janelas_questionario::VaiPara;

namespace {

const QDate Jan2010(2010, 1, 1);

std::unique_ptr<vek::test::MainWindowFixture> AmostraEmJaneiro()
{
    return vek::test::MainWindowFixture::withSample();
}

// The answer of a table, or of its cell (ctaid, ltaid).
QString Valor(int qstid, int tqtid, int ctaid = 0, int ltaid = 0)
{
    return ConexaoBase
        ->scalar("SELECT resvalor FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND qstid = :q "
                 "AND tqtid = :t AND (:c = 0 OR ctaid = :c) AND (:l = 0 OR ltaid = :l) ORDER BY resid",
                 {{"m", Jan2010}, {"q", qstid}, {"t", tqtid}, {"c", ctaid}, {"l", ltaid}})
        .toString();
}

int Respostas(int qstid)
{
    return ConexaoBase
        ->scalar("SELECT COUNT(*) FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND qstid = :q",
                 {{"m", Jan2010}, {"q", qstid}})
        .toInt();
}

} // namespace

class TestQuestoesRiscos : public QObject {
    Q_OBJECT
private slots:
    void mesesDoMenu();
    void todosOsWidgets();
    void celulaNaoDigitadaFica();
    void textoLargoGuardadoInteiro();
    void recusaAoFecharMantemCelula_data();
    void recusaAoFecharMantemCelula();
    void anexosEOrganograma();
    void limpezas();
    void copiaDoMesAnterior();
};

// February refuses the insurers' window; the pension window opens in April on
// questionnaire 3, and the insurers' window lists questionnaire 5 again.
void TestQuestoesRiscos::mesesDoMenu()
{
    auto fx = AmostraEmJaneiro();
    TfrmPrinc &principal = fx->principal();
    QVERIFY(principal.ItemMenu("QuestionriodeRiscos3")->isEnabled());
    principal.DefineReferencia("05432", QDate(2010, 2, 1));
    {
        vek::test::DialogScript script;
        script.message(MessageType::Information, QString::fromUtf8(MsgRiscosIndisponivel));
        principal.ExecutaComando("QuestionriodeRiscos3");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    principal.DefineReferencia("05432", Jan2010);
    {
        vek::test::DialogScript script;
        script.message(MessageType::Information, QString::fromUtf8(MsgRiscosIndisponivel));
        principal.ExecutaComando("QuestionarioRiscosPrevidencia1");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    {
        // The sample has no April: the pension entity's reference is set as the main window would.
        vek::test::DialogScript script;
        script.dialog("formQuestoesR", [](QDialog *d) {
            auto *f = static_cast<TformQuestoesR *>(d);
            QCOMPARE(d->windowTitle(), QString("Questionário de Riscos"));
            QCOMPARE(f->Questionario(), 3);
            QCOMPARE(f->Questoes().size(), size_t(2));
            // Question 47: the short question text and the coverages over the memo.
            VaiPara(f, 47);
            QCOMPARE(Filho<QPlainTextEdit>(d, "memoQuestoes")->height(), 40);
            QVERIFY(f->Memo());
            d->close();
        });
        const TReferencia anterior = ReferenciaAtual();
        vek::test::AlteraReferencia([](TReferencia &r) {
            r.Mercado = 1;
            r.MesAno = QDate(2010, 4, 1);
        });
        principal.ExecutaComando("QuestionarioRiscosPrevidencia1");
        vek::test::RestauraReferencia(anterior);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    principal.DefineReferencia("05432", Jan2010);
    {
        // A market without questions: an empty list and no answer area.
        vek::test::DialogScript script;
        script.dialog("formQuestoesR", [](QDialog *d) {
            auto *f = static_cast<TformQuestoesR *>(d);
            QVERIFY(f->Questoes().empty());
            QVERIFY(!Filho<QLabel>(d, "lblQuestao")->isVisible());
            QVERIFY(!Filho<QRadioButton>(d, "rbtSim") && !f->Memo() && !f->Grade(0));
            d->close();
        });
        const TReferencia anterior = ReferenciaAtual();
        vek::test::AlteraReferencia([](TReferencia &r) { r.Mercado = 6; });
        principal.ExecutaComando("QuestionriodeRiscos3");
        vek::test::RestauraReferencia(anterior);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [](QDialog *d) {
        auto *f = static_cast<TformQuestoesR *>(d);
        QCOMPARE(d->windowTitle(), QString("Questionário de Riscos"));
        QCOMPARE(f->Questionario(), 5);
        QVERIFY(!f->Questoes().empty());
        QCOMPARE(Filho<QListWidget>(d, "grdQuestoes")->item(0)->text(), QString("Questão 1"));
        Filho<QPushButton>(d, "btnSair")->click();
    });
    principal.ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Every kind of widget stores as it is worked, and shows it back when the
// window opens again.
void TestQuestoesRiscos::todosOsWidgets()
{
    auto fx = AmostraEmJaneiro();
    TfrmPrinc &principal = fx->principal();
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoesR *>(d);
        // The sample answered Sim to 25: its memo holds the stored text.
        VaiPara(f, 25);
        QVERIFY(Filho<QRadioButton>(d, "rbtSim")->isChecked());
        QCOMPARE(f->Memo()->toPlainText(), QString("A política de riscos foi aprovada pelo conselho em novembro."));
        f->Memo()->setFocus();
        f->Memo()->selectAll();
        QTest::keyClicks(f->Memo(), "Revista em dezembro.");
        Filho<QListWidget>(d, "grdQuestoes")->setFocus();
        QApplication::processEvents();
        QCOMPARE(Valor(25, 250), QString("Revista em dezembro."));
        // Clicking the selected Sim again deletes nothing.
        Filho<QRadioButton>(d, "rbtSim")->click();
        QCOMPARE(Respostas(25), 1);

        // Check boxes: 67 was ticked; ticking 68 stores "1", unticking 67 deletes.
        VaiPara(f, 50);
        auto *c67 = Filho<QCheckBox>(d, "CheckBox67");
        auto *c68 = Filho<QCheckBox>(d, "CheckBox68");
        QVERIFY(c67 && c68 && c67->isChecked() && !c68->isChecked());
        c68->click();
        c67->click();
        QCOMPARE(Valor(50, 68), QString("1"));
        QCOMPARE(Respostas(50), 1);

        // Radio groups: answering Sim builds a label and two groups named in order.
        VaiPara(f, 51);
        QVERIFY(f->Area().Widgets.empty());
        Filho<QRadioButton>(d, "rbtSim")->click();
        QCOMPARE(f->Area().Conta(WidgetRisco::RadioGroup), 2);
        auto *rg1 = Filho<QGroupBox>(d, "RGLabel1");
        QVERIFY(rg1);
        Filho<QRadioButton>(rg1, "item1")->click();
        Filho<QRadioButton>(Filho<QGroupBox>(d, "RGLabel0"), "item0")->click();
        QCOMPARE(Valor(51, 511), QString("0"));
        QCOMPARE(Valor(51, 510), QString("1"));

        // Scale 0 to 4: the stored 3 is ticked; ticking 1 unticks it and stores "1".
        VaiPara(f, 52);
        auto *escala = Filho<QListWidget>(d, "CheckListBox1");
        QCOMPARE(escala->count(), 5);
        QCOMPARE(escala->item(3)->checkState(), Qt::Checked);
        escala->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(escala->item(3)->checkState(), Qt::Unchecked);
        QCOMPARE(Valor(52, 520), QString("1"));

        // Table 34: items 5 to 10.
        VaiPara(f, 53);
        Filho<QRadioButton>(d, "rbtSim")->click();
        escala = Filho<QListWidget>(d, "CheckListBox1");
        QCOMPARE(escala->item(0)->text(), QString("5"));
        QCOMPARE(escala->item(5)->text(), QString("10"));
        escala->item(5)->setCheckState(Qt::Checked);
        QCOMPARE(Valor(53, 34), QString("10"));

        // Grid: "12,5" is stored "12,50"; a typed "." never reaches the cell;
        // "0" is stored "0,00" as the cell is left; an emptied cell deletes.
        VaiPara(f, 55);
        TKervoStringGrid *g = f->Grade(0);
        QVERIFY(g);
        QCOMPARE(g->Cells(1, 1), QString("1500000,00"));
        Digita(g, 1, 2, "12,5");
        QCOMPARE(g->Cells(1, 2), QString("12,50"));
        QCOMPARE(Valor(55, 550, 5501, 5502), QString("12,50"));
        Digita(g, 2, 2, "12.5");
        QCOMPARE(g->Cells(2, 2), QString("125,00"));
        // A text cell (without a type) takes the "." as typed.
        ConexaoBase->execute("DELETE FROM TiposLinhaColuna WHERE tqtid = 550 AND ctaid = 5502 AND ltaid = 5502");
        Digita(g, 2, 2, "Rel. 7.788");
        QCOMPARE(Valor(55, 550, 5502, 5502), QString("Rel. 7.788"));
        Digita(g, 2, 1, "0");
        QCOMPARE(g->Cells(2, 1), QString("0,00"));
        QCOMPARE(Valor(55, 550, 5502, 5501), QString("0,00"));
        // Não deletes the grid's answers and shows the other table's memo.
        Filho<QRadioButton>(d, "rbtNao")->click();
        QCOMPARE(Respostas(55), 0);
        QVERIFY(f->Memo());
        QVERIFY(!f->Grade(0));

        // Table 138: grids and memo together.
        VaiPara(f, 60);
        Filho<QRadioButton>(d, "rbtSim")->click();
        QVERIFY(f->Grade(0) && f->Memo());

        // Without yes/no: the memo, the grid and the question's text.
        VaiPara(f, 85);
        QVERIFY(f->Memo() && f->Grade(0));
        QVERIFY(!Filho<QPushButton>(d, "btnlimpaCh")->isVisible());
        QVERIFY(Filho<QPushButton>(d, "btnClearMemo")->isVisible());

        // Text left in the memo when the window closes is stored.
        f->Memo()->setFocus();
        f->Memo()->selectAll();
        QTest::keyClicks(f->Memo(), "Pendente");
        d->close();
    });
    script.dialog("formQuestoesR", [](QDialog *d) {
        auto *f = static_cast<TformQuestoesR *>(d);
        VaiPara(f, 85);
        QCOMPARE(f->Memo()->toPlainText(), QString("Pendente"));
        VaiPara(f, 50);
        QVERIFY(Filho<QCheckBox>(d, "CheckBox68")->isChecked());
        QVERIFY(!Filho<QCheckBox>(d, "CheckBox67")->isChecked());
        VaiPara(f, 51);
        QVERIFY(Filho<QRadioButton>(Filho<QGroupBox>(d, "RGLabel1"), "item1")->isChecked());
        VaiPara(f, 53);
        QCOMPARE(Filho<QListWidget>(d, "CheckListBox1")->item(5)->checkState(), Qt::Checked);
        d->close();
    });
    principal.ExecutaComando("QuestionriodeRiscos3");
    principal.ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Valor(85, 851), QString("Pendente"));
}

// A cell typed and not left when the window closes, its store refused: the
// window stays with the typed text, and a retry once the cause is gone stores it.
// A stored answer with more decimals than a number cell stores, walked
// through by Tab and the window closed: it keeps its text.
void TestQuestoesRiscos::celulaNaoDigitadaFica()
{
    auto fx = AmostraEmJaneiro();
    ConexaoBase->execute("UPDATE Respostas SET resvalor = '12,345' WHERE entcodigo = '05432' AND tqtid = 550 "
                         "AND ctaid = 5501 AND ltaid = 5501");
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoesR *>(d);
        VaiPara(f, 55);
        TKervoStringGrid *g = f->Grade(0);
        QCOMPARE(g->Cells(1, 1), QString("12,345"));
        g->setFocus();
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Valor(55, 550, 5501, 5501), QString("12,345"));
}

// A stored text wider than the memo's bound keeps every character, its end
// too: what is typed past the bound is refused where it went in.
void TestQuestoesRiscos::textoLargoGuardadoInteiro()
{
    auto fx = AmostraEmJaneiro();
    const QString guardado = QString(LimiteMemoRisco, QLatin1Char('a')) + QStringLiteral("FIM");
    ConexaoBase->execute("UPDATE Respostas SET resvalor = :t WHERE entcodigo = '05432' AND qstid = 85 AND tqtid = 851",
                         {{"t", guardado}});
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [&script, &guardado](QDialog *d) {
        auto *f = static_cast<TformQuestoesR *>(d);
        VaiPara(f, 85);
        QPlainTextEdit *memo = f->Memo();
        QCOMPARE(memo->toPlainText(), guardado);
        memo->setFocus();
        memo->moveCursor(QTextCursor::Start);
        script.message(MessageType::Warning, "Este texto excedeu ao limite máximo de caracteres!");
        QTest::keyClicks(memo, "x");
        QCOMPARE(memo->toPlainText(), guardado);
        // Four characters out, one in: the text is within the bound, which holds again.
        memo->moveCursor(QTextCursor::End);
        memo->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        for (int i = 0; i < 3; ++i)
            memo->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        script.message(MessageType::Warning, "Este texto excedeu ao limite máximo de caracteres!");
        QTest::keyClicks(memo, "z");
        script.message(MessageType::Warning, "Este texto excedeu ao limite máximo de caracteres!");
        QTest::keyClicks(memo, "w");
        QCOMPARE(memo->toPlainText(), QString(LimiteMemoRisco - 1, QLatin1Char('a')) + QStringLiteral("z"));
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Valor(85, 851), QString(LimiteMemoRisco - 1, QLatin1Char('a')) + QStringLiteral("z"));
}

void TestQuestoesRiscos::recusaAoFecharMantemCelula_data()
{
    QTest::addColumn<bool>("sair"); // closed by "Sair" with the mouse, else by the title bar's close box
    QTest::newRow("close box") << false;
    QTest::newRow("Sair") << true;
}

void TestQuestoesRiscos::recusaAoFecharMantemCelula()
{
    QFETCH(bool, sair);
    auto fx = AmostraEmJaneiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [&script, sair](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoesR *>(d);
        VaiPara(f, 55);
        TKervoStringGrid *g = f->Grade(0);
        QCOMPARE(g->Cells(1, 1), QString("1500000,00"));
        janelas_questionario::DigitaSemSair(g, 1, 1, "4321");
        ConexaoBase->execute("CREATE TRIGGER recusa BEFORE UPDATE ON Respostas BEGIN SELECT RAISE(ABORT, 'x'); END");
        // The system's sentence names the database's reason, as every refused save does.
        script.message(MessageType::Error,
                       "Ocorreu um erro na gravação do registro!\n\nA base de dados recusou a operação.\n\nDetalhe: x");
        const char *botao = sair ? "btnSair" : nullptr;
        janelas_questionario::Fecha(d, botao);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(d->isVisible());
        QCOMPARE(g->EditorText().isEmpty() ? g->Cells(1, 1) : g->EditorText(), QString("4321"));
        QCOMPARE(Valor(55, 550, 5501, 5501), QString("1500000,00"));
        ConexaoBase->execute("DROP TRIGGER recusa");
        janelas_questionario::Fecha(d, botao);
        QVERIFY(!d->isVisible());
    });
    fx->principal().ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Valor(55, 550, 5501, 5501), QString("4321,00"));
}

// Question 19's pictures: the path alone is stored; no file chosen changes
// nothing; "Limpa" deletes it. Question 17 shows its message and no grid.
void TestQuestoesRiscos::anexosEOrganograma()
{
    auto fx = AmostraEmJaneiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [&script](QDialog *d) {
        auto *f = static_cast<TformQuestoesR *>(d);
        VaiPara(f, 19);
        QVERIFY(Filho<QPushButton>(d, "btnorg")->isVisible());
        QVERIFY(!Filho<QLabel>(d, "lblQuestao1")->isVisible());
        QCOMPARE(f->Grade(0)->Cells(1, 1), QString("/home/vek/organograma-empresa.jpg"));
        QVERIFY(!f->Grade(0)->isEnabled());
        script.openFile("/tmp/holding.jpeg");
        Filho<QPushButton>(d, "btnholding")->click();
        QCOMPARE(Valor(19, 191), QString("/tmp/holding.jpeg"));
        QCOMPARE(f->Grade(1)->Cells(1, 1), QString("/tmp/holding.jpeg"));
        script.openFile(QString());
        Filho<QPushButton>(d, "btnorg")->click();
        QCOMPARE(Valor(19, 190), QString("/home/vek/organograma-empresa.jpg"));
        script.message(MessageType::Confirmation, "O anexo informado será apagado. Deseja prosseguir?", Answer::No);
        Filho<QPushButton>(d, "btnLimpa0")->click();
        QCOMPARE(Valor(19, 190), QString("/home/vek/organograma-empresa.jpg"));
        script.message(MessageType::Confirmation, "O anexo informado será apagado. Deseja prosseguir?", Answer::Yes);
        Filho<QPushButton>(d, "btnLimpa0")->click();
        QCOMPARE(Valor(19, 190), QString());
        QCOMPARE(f->Grade(0)->Cells(1, 1), QString());

        VaiPara(f, 17);
        QVERIFY(Filho<QLabel>(d, "lblQuestao1")->isVisible());
        QVERIFY(!Filho<QPushButton>(d, "btnorg")->isVisible());
        QVERIFY(!f->Grade(0));
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// "Limpa conteúdo" on question 85 takes the grid's answers too; "Limpa
// sim/não" takes the answer and the question's answers, Cancel nothing.
void TestQuestoesRiscos::limpezas()
{
    auto fx = AmostraEmJaneiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [&script](QDialog *d) {
        auto *f = static_cast<TformQuestoesR *>(d);
        VaiPara(f, 85);
        script.message(MessageType::Warning, "Este procedimento irá apagar todo o texto!", Answer::Cancel);
        Filho<QPushButton>(d, "btnClearMemo")->click();
        QCOMPARE(Respostas(85), 2);
        script.message(MessageType::Warning, "Este procedimento irá apagar todo o texto!", Answer::Ok);
        Filho<QPushButton>(d, "btnClearMemo")->click();
        QCOMPARE(Respostas(85), 0);
        QVERIFY(f->Memo()->toPlainText().isEmpty());

        VaiPara(f, 55);
        script.message(MessageType::Warning, "Este procedimento irá desmarcar a opção sim/não", Answer::Ok);
        Filho<QPushButton>(d, "btnlimpaCh")->click();
        QCOMPARE(Respostas(55), 0);
        QVERIFY(!Filho<QRadioButton>(d, "rbtSim")->isChecked() && !Filho<QRadioButton>(d, "rbtNao")->isChecked());
        QVERIFY(f->Area().Widgets.empty());
        QVERIFY(!f->Grade(0));
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(ConexaoBase->scalar("SELECT COUNT(*) FROM RespostasSimNao WHERE entcodigo = '05432' "
                                "AND mrfmesano = '2010-01-01' AND qstid = 55")
                .toInt()
            == 0);
}

// December's answers replace January's after the confirmation and are shown
// from the first question.
void TestQuestoesRiscos::copiaDoMesAnterior()
{
    auto fx = AmostraEmJaneiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoesR", [&script](QDialog *d) {
        auto *f = static_cast<TformQuestoesR *>(d);
        VaiPara(f, 52);
        script.message(MessageType::Warning,
                       "Todas as respostas do Questionário de Riscos do mês de janeiro serão substituídas", Answer::Ok);
        Filho<QPushButton>(d, "btnImportar")->click();
        QCOMPARE(Filho<QListWidget>(d, "grdQuestoes")->currentRow(), 0);
        VaiPara(f, 53);
        QVERIFY(Filho<QRadioButton>(d, "rbtSim")->isChecked());
        QCOMPARE(Filho<QListWidget>(d, "CheckListBox1")->item(2)->checkState(), Qt::Checked);
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeRiscos3");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Respostas(52), 0);
    QCOMPARE(Valor(25, 250), QString("A política de riscos é revista anualmente pela diretoria."));
}

QTEST_MAIN(TestQuestoesRiscos)
#include "tst_questoesriscos.moc"
