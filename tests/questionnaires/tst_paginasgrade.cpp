// The grid pages on the quarterly questionnaire window, offscreen, from the
// menu on the sample company in September 2004: a wrong total keeps the user
// on the question with what was typed, the cell check through the grid (also
// of a number its field cannot hold, typed and left with Tab, or left open as
// the window closes), the sub-answer of question 3, the voucher layout by
// market and the buttons.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "questionnaires/Questionario.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"
#include "JanelasQuestionario.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

class TestPaginasGrade : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emprestimos();
    void guiasCongeneresSinistros();
    void valorQueNaoCabeNoCampo();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TfrmQuestionario *f = nullptr;
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    void proxima() { controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click(); }
    static void digita(TKervoStringGrid *g, int col, int row, const QString &texto) { g->item(row, col)->setText(texto); }
};

void TestPaginasGrade::init()
{
    fx = vek::test::MainWindowFixture::withSample("05432", QDate(2004, 9, 1));
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    f = frmQuestionario;
    QVERIFY(f);
}

void TestPaginasGrade::cleanup()
{
    fx.reset();
}

void TestPaginasGrade::emprestimos()
{
    f->SelecionaQuestaoMenu("3");
    QCOMPARE(f->PaginaMostrada(), QString("Q03"));
    auto *g = controle<TKervoStringGrid>(f, "grdQ3");
    QCOMPARE(g->RowCount(), 7);
    QCOMPARE(g->Cells(0, 2), QString("Total ligadas"));
    QVERIFY(controle<QRadioButton>(f, "rbtSubSim")->isChecked());

    // Letters in a value cell: moving on is refused and the cell stays current.
    g->setCurrentCell(1, 2);
    digita(g, 2, 1, "abc");
    {
        DialogScript script;
        script.message(MessageType::Error, "Valor inválido");
        g->setCurrentCell(1, 3);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(2, 1));

    // 1.000,00 without the linked total: stored, and the user stays on "3".
    digita(g, 2, 1, "1.000,00");
    g->setCurrentCell(1, 3);
    QCOMPARE(g->Cells(2, 1), QString("1.000,00"));
    {
        DialogScript script;
        script.message(MessageType::Error, "Total do valor das instituições ligadas incorreto");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(f->QuestaoAtual().Codigo, QString("3"));
    QCOMPARE(g->Cells(2, 1), QString("1.000,00"));
    QCOMPARE(valor("SELECT empValor FROM TrimEmprestimosProvisoes WHERE empContrato = '2004001'").toDouble(), 1000.0);

    // The sub-answer "Não" shows "--" as coverage and stores 0 for it.
    controle<QRadioButton>(f, "rbtSubNao")->click();
    QCOMPARE(valor("SELECT resSN FROM TrimRespostas WHERE dtrTrimestre = 20043 AND qstCodigo = '3x'").toInt(), 0);
    QCOMPARE(g->Cells(5, 1), QString("--"));
    QCOMPARE(g->Cells(5, 6), QString("--"));
    g->setCurrentCell(1, 5);
    QCOMPARE(g->Col(), 3);
    digita(g, 2, 2, "1.000,00");
    digita(g, 2, 6, "101.000,50");
    proxima();
    QCOMPARE(f->QuestaoAtual().Codigo, QString("3a"));
    QCOMPARE(valor("SELECT SUM(empValorGarantidor) FROM TrimEmprestimosProvisoes WHERE dtrTrimestre = 20043").toDouble(),
             0.0);

    // Including an institution on question 4 through the CNPJ dialog.
    f->SelecionaQuestaoMenu("4");
    QCOMPARE(g->RowCount(), 4);
    DialogScript script;
    script.dialog("frmIncluiCGC", [](QDialog *d) {
        vek::test::typeInto(controle<QLineEdit>(d, "txtCGC"), "77788899000183");
        controle<QPushButton>(d, "btnIncluir")->click();
    });
    controle<QPushButton>(f, "btnIncluiLigada")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(g->Cells(0, 1), QString("77.788.899/0001-83"));
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimEmprestimosProvisoes WHERE qstCodigo = '4' AND empLigada = -1").toInt(), 1);
}

void TestPaginasGrade::guiasCongeneresSinistros()
{
    f->SelecionaQuestaoMenu("12");
    QCOMPARE(f->PaginaMostrada(), QString("Q12"));
    auto *g12 = controle<TKervoStringGrid>(f, "grdQ12");
    QCOMPARE(g12->geometry().left(), 79);
    QCOMPARE(controle<QPushButton>(f, "btnExcluiGuia")->geometry().left(), 343);
    QCOMPARE(g12->FixedCols(), 0);
    controle<QPushButton>(f, "btnIncluiContribuicao")->click();
    QCOMPARE(g12->RowCount(), 8);
    QCOMPARE(g12->Cells(0, g12->Row()), QString("(nova guia)"));
    QCOMPARE(g12->Col(), 0);
    // Its name emptied: the user stays on "12" with the cell selected.
    digita(g12, 0, 5, "");
    {
        DialogScript script;
        script.message(MessageType::Error, "Entre com o nome da guia");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(f->QuestaoAtual().Codigo, QString("12"));
    QCOMPARE(QPoint(g12->Col(), g12->Row()), QPoint(0, 5));
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Deseja mesmo excluir esse registro?", Answer::Yes);
        controle<QPushButton>(f, "btnExcluiGuia")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(g12->RowCount(), 7);

    f->SelecionaQuestaoMenu("9");
    auto *g9 = controle<TKervoStringGrid>(f, "grdQ9");
    QCOMPARE(g9->ColCount(), 4);
    QVERIFY(g9->columnWidth(3) >= 110); // the form's width, or its widest value's
    auto *exclui = controle<QPushButton>(f, "btnExcluiCongenere");
    QVERIFY(exclui->isEnabled());
    {
        DialogScript script;
        script.dialog("frmIncluiCGC", [](QDialog *d) {
            vek::test::typeInto(controle<QLineEdit>(d, "txtCGC"), "33344455000183");
            controle<QPushButton>(d, "btnIncluir")->click();
        });
        script.message(MessageType::Error, "CGC já incluído");
        controle<QPushButton>(f, "btnIncluiCongenere")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(g9->ColCount(), 4);
    g9->setCurrentCell(1, 3);
    QVERIFY(!exclui->isEnabled());

    // Question 14 is checked whatever the answer.
    f->SelecionaQuestaoMenu("14");
    auto *g14 = controle<TKervoStringGrid>(f, "grdQ14");
    QCOMPARE(g14->Cells(1, 2), QString("Compreensivo Residencial"));
    digita(g14, 9, 1, "1,00");
    {
        DialogScript script;
        script.message(MessageType::Error,
                       "O valor do total do grupo \"05 - Automóvel\" do ramo \"Automóvel - Casco\" está incorreto");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(f->QuestaoAtual().Codigo, QString("14"));
}

// Left open in a cell as the window is closed: refused, the window open and
// nothing stored, the cell made current; typed with the keys and left with
// Tab: refused, the cell staying current; corrected, stored.
void TestPaginasGrade::valorQueNaoCabeNoCampo()
{
    namespace jq = janelas_questionario;
    f->SelecionaQuestaoMenu("3");
    QVERIFY(jq::Ativa(f));
    auto *g = controle<TKervoStringGrid>(f, "grdQ3");
    auto gravado = [this] {
        return valor("SELECT group_concat(v, '; ') FROM (SELECT empValor || ' ' || empPeriodoAmort AS v "
                     "FROM TrimEmprestimosProvisoes WHERE empContrato IN ('2004001', '7788') ORDER BY empContrato)")
            .toString();
    };
    const QString antes = gravado();

    // Twenty nines in the period of the first unlinked loan.
    jq::DigitaSemSair(g, 4, 3, QString(20, '9'));
    {
        DialogScript script;
        script.message(MessageType::Error, "O valor '" + QString(20, '9')
                                               + "' excede o tamanho do campo: no máximo 15 dígitos antes da vírgula.");
        QVERIFY(!f->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(f->isVisible());
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(4, 3));
    QCOMPARE(gravado(), antes);
    jq::Digita(g, 4, 3, "36");

    // A value of 23 digits in the linked loan.
    const QString longo = "12345678901234567890123";
    const QString recusa = "O valor '12345678901234567890123' excede o tamanho do campo: no máximo 13 dígitos antes "
                           "da vírgula.";
    {
        DialogScript script;
        script.message(MessageType::Error, recusa);
        jq::Digita(g, 2, 1, longo);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(2, 1));
    QCOMPARE(g->Cells(2, 1), longo);
    QVERIFY(!g->indexWidget(g->model()->index(1, 3))); // no editor on the cell Tab went on to
    {
        vek::test::userActs();
        DialogScript script;
        script.message(MessageType::Error, recusa);
        QVERIFY(!f->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(gravado(), antes);

    // The correction, typed at once, lands in the refused cell: stored, the
    // totals then checked.
    QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(2, 1));
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClicks(QApplication::focusWidget(), ",00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(g->Cells(2, 1), QString("1,00"));
    QCOMPARE(g->Cells(3, 1), QString("1,23456"));
    {
        vek::test::userActs();
        DialogScript script;
        script.message(MessageType::Error, "Total do valor das instituições ligadas incorreto");
        QVERIFY(!f->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(gravado(), QString("1.0 24; 80000.5 36"));
}

QTEST_MAIN(TestPaginasGrade)
#include "tst_paginasgrade.moc"
