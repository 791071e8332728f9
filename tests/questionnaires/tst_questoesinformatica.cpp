// The information-technology questionnaire window on the sample company in
// December 2009, from the menu: the month rule, every kind of widget storing
// as the user works it, the yes/no changes, the clearing buttons and the
// answers back after a reopening.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "questionnaires/FormQuestoesInformatica.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "JanelasQuestionario.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;
using janelas_questionario::Filho;

namespace {

// The fixture opens the sample in this month and the query helpers below bind it too, so the tests
// read back the rows the window wrote. It is also a month in which the menu opens the window:
// mesesDoMenu gets a message instead for January 2010.
const QDate Dez2009(2009, 12, 1);

// The controls built for a question (captions included) lie apart.
QString Sobrepostos(QWidget *area)
{
    // Collects the direct children that would show inside the area. Deeper descendants are left
    // out because they lie within their own parents and would count as overlaps.
    QList<QWidget *> ws;
    for (QWidget *w : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(area))
            ws << w;
    // Compares each pair once. Geometries are relative to the same parent, so they can be compared
    // directly, and rectangles that merely touch do not intersect. An empty result means no
    // overlap; otherwise the names and texts of the first overlapping pair appear in the failed
    // comparison.
    for (int i = 0; i < ws.size(); ++i)
        for (int j = i + 1; j < ws.size(); ++j)
            if (ws[i]->geometry().intersects(ws[j]->geometry()))
                return ws[i]->objectName() + " \"" + ws[i]->property("text").toString() + "\" / " + ws[j]->objectName()
                       + " \"" + ws[j]->property("text").toString() + "\"";
    return {};
}

// The caller must keep the returned fixture alive while it uses the window or ConexaoBase queries.
std::unique_ptr<vek::test::MainWindowFixture> AmostraEmDezembro()
{
    return vek::test::MainWindowFixture::withSample("05432", Dez2009);
}

// Reads one stored answer straight from the base, past the window. A ctaid or ltaid of 0 switches
// that condition off, as for answers outside a grid; if several rows match, the one with the
// lowest resid comes first. To check that a row is gone, the tests count with LinhasTabela.
QString ValorInfo(int qstid, int tqtid, int ctaid = 0, int ltaid = 0)
{
    return ConexaoBase
        ->scalar("SELECT resvalor FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND qstid = :q "
                 "AND tqtid = :t AND (:c = 0 OR ctaid = :c) AND (:l = 0 OR ltaid = :l) ORDER BY resid",
                 {{"m", Dez2009}, {"q", qstid}, {"t", tqtid}, {"c", ctaid}, {"l", ltaid}})
        .toString();
}

// Counts a table's rows for the sample company and month. The question is not part of the
// condition, so tqtid alone has to identify the table.
int LinhasTabela(int tqtid)
{
    return ConexaoBase
        ->scalar("SELECT COUNT(*) FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND tqtid = :t",
                 {{"m", Dez2009}, {"t", tqtid}})
        .toInt();
}

} // namespace

// Each test makes its own fixture, so changes to the base do not reach the next one. The script is
// filled before ExecutaComando, and the window is worked inside its callback. A failed check there
// returns from the lambda alone, which is why script.finished() is checked again after the
// command.
class TestQuestoesInformatica : public QObject {
    Q_OBJECT
private slots:
    void mesesDoMenu();
    void todosOsWidgets();
    void celulaNaoDigitadaFica();
    void simNaoELimpezas();
    void recusaAoFecharMantemCelula_data();
    void recusaAoFecharMantemCelula();
};

void TestQuestoesInformatica::mesesDoMenu()
{
    auto fx = AmostraEmDezembro();
    TfrmPrinc &principal = fx->principal();
    // January 2010, one month past the sample's, must bring the message and no window. The inner
    // block ends this script before the next one is set up.
    principal.DefineReferencia("05432", QDate(2010, 1, 1));
    {
        vek::test::DialogScript script;
        script.message(MessageType::Information, QString::fromUtf8(MsgInformaticaIndisponivel));
        principal.ExecutaComando("QuestionriodeInformtica1");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    principal.DefineReferencia("05432", Dez2009);
    vek::test::DialogScript script;
    script.dialog("formQuestoesInformatica", [](QDialog *d) {
        auto *f = static_cast<TformQuestoesInformatica *>(d);
        QCOMPARE(f->Questionario(), 4);
        QCOMPARE(d->windowTitle(), QString("Questionário de Informática"));
        QCOMPARE(f->Questoes().size(), size_t(3));
        QCOMPARE(Filho<QListWidget>(d, "DBGrid1")->item(0)->text(), QString("Questão 1"));
        QVERIFY(!Filho<QPushButton>(d, "btnCopiaMesAnt")->isVisible());
        // click() works on a hidden button too; a disabled one would ignore it. Any handler
        // therefore still runs here, and no dialog is scripted for it.
        Filho<QPushButton>(d, "btnCopiaMesAnt")->click();
        Filho<QPushButton>(d, "BitBtn1")->click();
    });
    principal.ExecutaComando("QuestionriodeInformtica1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Works questions 71 and 73 in one window, checking the base after each change, then opens a
// second window on the same fixture to see the stored values shown again.
void TestQuestoesInformatica::todosOsWidgets()
{
    auto fx = AmostraEmDezembro();
    vek::test::DialogScript script;
    script.dialog("formQuestoesInformatica", [&script](QDialog *d) {
        // The window must be active: keyboard focus exists only in the active window, and several
        // values below are stored when the focus moves.
        QVERIFY(janelas_questionario::Ativa(d));
        auto *f = static_cast<TformQuestoesInformatica *>(d);
        // Question 71, no yes/no: label, grid, dated edit and memo, captions of the table.
        janelas_questionario::VaiPara(f, 71);
        QCOMPARE(f->Area().Modo, QChar('V'));
        QCOMPARE(f->Grades().size(), size_t(1));
        QCOMPARE(f->Memos().size(), size_t(1));
        QCOMPARE(f->Mascaras().size(), size_t(1));
        QCOMPARE(Sobrepostos(f->Memos()[0].Memo->parentWidget()), QString());
        QVERIFY(Filho<QPushButton>(d, "btnLimpaCont")->isVisible());
        QVERIFY(!Filho<QPushButton>(d, "btnLimpaSN")->isVisible());
        TKervoStringGrid *g = f->Grades()[0].Grade;
        QCOMPARE(g->Cells(2, 1), QString("125000,50"));
        QCOMPARE(g->Cells(1, 1), QString("35"));
        // The display and the stored value differ: "1.234,5" shows as 1234,50 but is stored as
        // 1234,5. In Cells the first index goes with ctaid and the second with ltaid, so (2, 2) is
        // 7112 and 7112, while (2, 1) is 7112 and 7111.
        janelas_questionario::Digita(g, 2, 2, "1.234,5");
        QCOMPARE(g->Cells(2, 2), QString("1234,50"));
        QCOMPARE(ValorInfo(71, 711, 7112, 7112), QString("1234,5"));
        // A zero typed over the 35 reads back as empty, not as "0".
        janelas_questionario::Digita(g, 1, 1, "0");
        QCOMPARE(ValorInfo(71, 711, 7111, 7111), QString());

        QLineEdit *data = f->Mascaras()[0].Edit;
        QCOMPARE(data->text(), QString("15/11/2009"));
        data->setFocus();
        // With everything selected, the typed digits replace the old date. They are typed without
        // slashes, and 31 February does not exist.
        data->selectAll();
        QTest::keyClicks(data, "31022006");
        // Scripted before the focus moves, because leaving the edit is what checks the date and
        // raises the message.
        script.message(MessageType::Error, "Data inválida.");
        f->Memos()[0].Memo->setFocus();
        QApplication::processEvents();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // The refused date left the stored one alone. The base holds the eight digits, 15112009,
        // where the edit shows 15/11/2009.
        QCOMPARE(ValorInfo(71, 712), QString("15112009"));
        // Back in the edit with the refused text selected: the correction replaces it.
        QVERIFY(data->hasFocus());
        QTest::keyClicks(data, "01122009");
        QCOMPARE(data->text(), QString("01/12/2009"));
        f->Memos()[0].Memo->setFocus();
        QApplication::processEvents();
        QCOMPARE(ValorInfo(71, 712), QString("01122009"));

        // Question 73: CPF edit and the two choice lists.
        janelas_questionario::VaiPara(f, 73);
        QCOMPARE(f->Escolhas().size(), size_t(2));
        QCOMPARE(Sobrepostos(f->Escolhas()[0].Lista->parentWidget()), QString());
        QListWidget *varias = f->Escolhas()[0].Lista;
        QListWidget *uma = f->Escolhas()[1].Lista;
        QCOMPARE(varias->item(1)->checkState(), Qt::Checked);
        // Ticking the third item takes the tick from the second, so the list keeps a single
        // choice. The value stored is "3" for item(2) here and "1" for item(0) below.
        varias->item(2)->setCheckState(Qt::Checked);
        QCOMPARE(varias->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(ValorInfo(73, 732), QString("3"));
        uma->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(ValorInfo(73, 733), QString("1"));
        // Unticking the sole choice removes its row instead of storing an empty value, hence the
        // count.
        uma->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(LinhasTabela(733), 0);
        QLineEdit *cpf = f->Mascaras()[0].Edit;
        QVERIFY(janelas_questionario::Ativa(d));
        cpf->setFocus();
        QVERIFY(cpf->hasFocus());
        // Typed as bare digits and not left, so nothing but the closing can store them. They are
        // stored as typed and come back with dots and dash after the reopening.
        QTest::keyClicks(cpf, "52998224725");
        // Pending text of the focused control is stored as the window closes.
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeInformtica1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(ValorInfo(73, 731), QString("52998224725"));

    // The base still holds what the first window stored, so this one has to rebuild the masks,
    // ticks and decimals from it.
    vek::test::DialogScript reaberta;
    reaberta.dialog("formQuestoesInformatica", [](QDialog *d) {
        auto *f = static_cast<TformQuestoesInformatica *>(d);
        janelas_questionario::VaiPara(f, 73);
        QCOMPARE(f->Mascaras()[0].Edit->text(), QString("529.982.247-25"));
        QCOMPARE(f->Escolhas()[0].Lista->item(2)->checkState(), Qt::Checked);
        janelas_questionario::VaiPara(f, 71);
        QCOMPARE(f->Grades()[0].Grade->Cells(2, 2), QString("1234,50"));
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeInformtica1");
    QVERIFY2(reaberta.finished(), qPrintable(reaberta.pending()));
}

// Stored cells with more digits than they show, walked through by Tab and the
// window closed: each keeps what is stored; a cell typed is stored as it shows.
void TestQuestoesInformatica::celulaNaoDigitadaFica()
{
    auto fx = AmostraEmDezembro();
    ConexaoBase->execute("UPDATE Respostas SET resvalor = CASE ctaid WHEN 7112 THEN '12,345' "
                         "ELSE '1234567890,123456' END WHERE entcodigo = '05432' AND tqtid = 711 AND ltaid = 7111");
    vek::test::DialogScript script;
    script.dialog("formQuestoesInformatica", [](QDialog *d) {
        QVERIFY(janelas_questionario::Ativa(d));
        auto *f = static_cast<TformQuestoesInformatica *>(d);
        janelas_questionario::VaiPara(f, 71);
        TKervoStringGrid *g = f->Grades()[0].Grade;
        QCOMPARE(g->Cells(2, 1), QString("12,35")); // a "Moeda" cell
        g->setFocus();
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, Qt::Key_Tab);
        // F2 opens the cell's editor without changing its text. The next Tab goes to whichever
        // widget has the focus by then, since the editor and not the grid must receive it.
        QTest::keyClick(g, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The counterpart: a cell really typed in must be stored, so the test cannot pass merely
        // because the grid stores nothing.
        janelas_questionario::Digita(g, 2, 2, "7");
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeInformtica1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(ValorInfo(71, 711, 7111, 7111), QString("1234567890,123456"));
    QCOMPARE(ValorInfo(71, 711, 7112, 7111), QString("12,345"));
    QCOMPARE(ValorInfo(71, 711, 7112, 7112), QString("7"));
}

// Question 72: Sim stored; the mainframe cells; a re-click deletes nothing;
// Não deletes only the Sim side; "Limpa Conteúdo" and "Limpa Sim/Não".
void TestQuestoesInformatica::simNaoELimpezas()
{
    auto fx = AmostraEmDezembro();
    vek::test::DialogScript script;
    script.dialog("formQuestoesInformatica", [&script](QDialog *d) {
        QVERIFY(janelas_questionario::Ativa(d));
        auto *f = static_cast<TformQuestoesInformatica *>(d);
        janelas_questionario::VaiPara(f, 72);
        QVERIFY(Filho<QRadioButton>(d, "rbtSim")->isChecked());
        // The pair on one line, side by side; the question text black on its grey.
        const QRect sim = Filho<QRadioButton>(d, "rbtSim")->geometry(), nao = Filho<QRadioButton>(d, "rbtNao")->geometry();
        QCOMPARE(nao.top(), sim.top());
        QVERIFY(nao.left() > sim.right());
        const auto *texto = Filho<QPlainTextEdit>(d, "DBMemo1");
        // The disabled colour group is checked because a style would normally grey the text of a
        // disabled memo.
        QCOMPARE(texto->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
        QCOMPARE(f->Area().Modo, QChar('S'));
        QCOMPARE(f->Grades().size(), size_t(1));
        QCOMPARE(f->Mascaras()[0].Edit->text(), QString("11.444.777/0001-61"));
        QCOMPARE(f->Escolhas()[0].Lista->item(0)->checkState(), Qt::Checked);

        TKervoStringGrid *g = f->Grades()[0].Grade;
        g->setFocus();
        // The message comes on entering the cell, so it is scripted before the move. A refused
        // cell also loses goEditing, and moving to a permitted one must bring it back.
        script.message(MessageType::Information, "Preenchimento somente permitido para Mainframes.");
        g->setCurrentCell(2, 3);
        QApplication::processEvents();
        QVERIFY(!(g->Options() & goEditing));
        script.message(MessageType::Information, "Preenchimento somente permitido para Mainframes e Servidores.");
        g->setCurrentCell(3, 2);
        QApplication::processEvents();
        g->setCurrentCell(1, 1);
        QApplication::processEvents();
        QVERIFY(g->Options() & goEditing);
        QVERIFY2(script.finished(), qPrintable(script.pending()));

        Filho<QRadioButton>(d, "rbtSim")->click();
        QCOMPARE(LinhasTabela(720), 1);
        Filho<QRadioButton>(d, "rbtNao")->click();
        // Counts cannot be negative, so a sum of 0 proves all three tables empty. Table 724 keeps
        // its row, which shows that the deletion stops at the Sim side.
        QCOMPARE(LinhasTabela(720) + LinhasTabela(721) + LinhasTabela(722), 0);
        QCOMPARE(LinhasTabela(724), 1);
        QCOMPARE(f->Area().Modo, QChar('N'));
        QCOMPARE(f->Memos().size(), size_t(2));
        f->Memos()[0].Memo->setPlainText("Terceirizado.");
        // "Limpa Conteúdo": every memo's row goes, also the one never entered.
        script.message(MessageType::Warning, "Este procedimento irá apagar todo(s) o(s) texto!", Answer::Ok);
        Filho<QPushButton>(d, "btnLimpaCont")->click();
        QCOMPARE(LinhasTabela(723) + LinhasTabela(724), 0);
        QVERIFY(f->Memos()[1].Memo->toPlainText().isEmpty());

        script.message(MessageType::Warning, "Este procedimento irá desmarcar a opção sim/não e apagar as respostas!",
                       Answer::Ok);
        Filho<QPushButton>(d, "btnLimpaSN")->click();
        // Clicking an exclusive pair cannot return it to neither checked; the clearing button has
        // to do that. The area built for the answer goes as well.
        QVERIFY(!Filho<QRadioButton>(d, "rbtSim")->isChecked() && !Filho<QRadioButton>(d, "rbtNao")->isChecked());
        QVERIFY(f->Area().Tabelas.empty() && f->Memos().empty());
        // The yes/no answer has its own table, apart from Respostas, and its row must be gone too.
        QVERIFY(ConexaoBase
                    ->scalar("SELECT COUNT(*) FROM RespostasSimNao WHERE entcodigo = '05432' AND mrfmesano = :m "
                             "AND qstid = 72",
                             {{"m", Dez2009}})
                    .toInt()
                == 0);
        d->close();
    });
    fx->principal().ExecutaComando("QuestionriodeInformtica1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// A cell typed and not left when the window closes, its store refused: the
// window stays with the typed text, and a retry once the cause is gone stores it.
void TestQuestoesInformatica::recusaAoFecharMantemCelula_data()
{
    // The column names and types must match the QFETCH lines of the test. The rows cover both ways
    // of closing with both kinds of message box.
    QTest::addColumn<bool>("sair"); // closed by "Sair" with the mouse, else by the title bar's close box
    QTest::addColumn<bool>("caixaReal"); // the desktop's box, with its own event loop
    QTest::newRow("close box") << false << false;
    QTest::newRow("Sair") << true << false;
    QTest::newRow("close box, real box") << false << true;
    QTest::newRow("Sair, real box") << true << true;
}

void TestQuestoesInformatica::recusaAoFecharMantemCelula()
{
    QFETCH(bool, sair);
    QFETCH(bool, caixaReal);
    auto fx = AmostraEmDezembro();
    vek::test::DialogScript script;
    script.dialog("formQuestoesInformatica", [&script, sair, caixaReal](QDialog *d) {
        QVERIFY(janelas_questionario::Ativa(d));
        auto *f = static_cast<TformQuestoesInformatica *>(d);
        janelas_questionario::VaiPara(f, 71);
        TKervoStringGrid *g = f->Grades()[0].Grade;
        QCOMPARE(g->Cells(1, 1), QString("35"));
        // Leaves the cell's editor open, so the first attempt to store 4321 comes from closing the
        // window.
        janelas_questionario::DigitaSemSair(g, 1, 1, "4321");
        // Makes every UPDATE on Respostas fail while inserts and deletes still pass. That is
        // enough here, because the cell already has a row holding 35.
        ConexaoBase->execute("CREATE TRIGGER recusa BEFORE UPDATE ON Respostas BEGIN SELECT RAISE(ABORT, 'x'); END");
        vek::ui::DialogBackend *roteiro = nullptr;
        QStringList caixas;
        QTimer responde;
        if (caixaReal) {
            // Without a backend the desktop's box appears. The script's backend is kept in roteiro
            // and put back after the closing, so that later dialogs reach the script again.
            roteiro = vek::ui::setDialogBackend(nullptr);
            // The real box blocks Fecha in its own event loop, and a timer still fires there to
            // press its first button. The cast skips the questionnaire window, which can itself be
            // the active modal widget. The lambda holds caixas by reference, so caixas is declared
            // before the timer and outlives it.
            QObject::connect(&responde, &QTimer::timeout, [&caixas] {
                if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    caixas << caixa->text();
                    caixa->buttons().first()->click();
                }
            });
            responde.start(10);
        } else {
            script.message(MessageType::Error, "A base de dados recusou a operação.");
        }
        const char *botao = sair ? "BitBtn1" : nullptr;
        janelas_questionario::Fecha(d, botao);
        if (caixaReal) {
            responde.stop();
            vek::ui::setDialogBackend(roteiro);
            QVERIFY(!caixas.isEmpty());
        }
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(d->isVisible());
        // The typed text may still be in the open editor or already back in the cell; either will
        // do, as long as it is not lost.
        QCOMPARE(g->EditorText().isEmpty() ? g->Cells(1, 1) : g->EditorText(), QString("4321"));
        QCOMPARE(ValorInfo(71, 711, 7111, 7111), QString("35"));
        // With the cause gone, the second closing stores the value without any retyping, which
        // proves that the window kept the text.
        ConexaoBase->execute("DROP TRIGGER recusa");
        janelas_questionario::Fecha(d, botao);
        QVERIFY(!d->isVisible());
    });
    fx->principal().ExecutaComando("QuestionriodeInformtica1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(ValorInfo(71, 711, 7111, 7111), QString("4321"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestQuestoesInformatica)
#include "tst_questoesinformatica.moc"
