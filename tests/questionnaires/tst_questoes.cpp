// The quarterly questionnaire window on the sample company, from the menu:
// the month rule, the question list, the yes/no answers and their detail,
// the free text and the CNPJ edit stored as the user leaves them.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "questionnaires/Questoes.h"
#include "questionnaires/VisualizaDadosGrid.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const QDate Fev2010(2010, 2, 1);

std::unique_ptr<vek::test::MainWindowFixture> AmostraEmFevereiro()
{
    return vek::test::MainWindowFixture::withSample("05432", Fev2010);
}

template <class T>
T *Controle(QWidget *w, const char *nome)
{
    return w->findChild<T *>(QString::fromLatin1(nome));
}

QString Valor(int qstid, int tqtid)
{
    return ConexaoBase
        ->scalar("SELECT resvalor FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND qstid = :q "
                 "AND tqtid = :t",
                 {{"m", Fev2010}, {"q", qstid}, {"t", tqtid}})
        .toString();
}

int Respostas(int qstid)
{
    return ConexaoBase
        ->scalar("SELECT COUNT(*) FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND qstid = :q",
                 {{"m", Fev2010}, {"q", qstid}})
        .toInt();
}

QVariant SimNao(int qstid)
{
    return ConexaoBase->scalar(
        "SELECT RsnSimNao FROM RespostasSimNao WHERE entcodigo = '05432' AND mrfmesano = :m AND qstid = :q",
        {{"m", Fev2010}, {"q", qstid}});
}

// The window's questions are in list order; index of the question qstid.
int Indice(TformQuestoes *f, int qstid)
{
    const auto &q = f->Questoes();
    for (size_t i = 0; i < q.size(); ++i)
        if (q[i].QstId == qstid)
            return int(i);
    return -1;
}

// Leaves the box being typed in as a click on the question list does.
void SaiDoControle(QDialog *d)
{
    Controle<QListWidget>(d, "grdQuestoes")->setFocus();
    QApplication::processEvents();
}

bool Ativa(QDialog *d)
{
    QApplication::setActiveWindow(d);
    return QTest::qWaitForWindowActive(d);
}

QVariant Celula(int tqtid, int ctaid, int ltaid, int nlinha = 0)
{
    return ConexaoBase->scalar(
        "SELECT resvalor FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND tqtid = :t AND ctaid = :c "
        "AND ltaid = :l AND IFNULL(nlinha, 0) = :n",
        {{"m", Fev2010}, {"t", tqtid}, {"c", ctaid}, {"l", ltaid}, {"n", nlinha}});
}

// Types into cell (c, r) of a grid as the user does: the first key opens the
// editor over the cell's text, the others go to the editor.
void Digita(TKervoStringGrid *g, int c, int r, const QString &texto)
{
    g->setFocus();
    g->setCurrentCell(r, c);
    QTest::keyClicks(g, texto.left(1));
    QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
}

// The key that leaves the cell being typed.
void Tecla(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    QApplication::processEvents();
}

QLineEdit *EditorDe(TKervoStringGrid *g)
{
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

} // namespace

class TestQuestoes : public QObject {
    Q_OBJECT
private slots:
    void disponivel_data();
    void disponivel();
    void peloMenu();
    void simNao();
    void textoLivre();
    void semQuestoes();
    void grades();
    void respostaNaoDigitadaFica();
    void celulaRecusadaUmaVez();
    void limpezaAoSair();
    void registros();
};

void TestQuestoes::disponivel_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("abre");
    QTest::newRow("march 2009") << QDate(2009, 3, 1) << false;
    QTest::newRow("february 2009") << QDate(2009, 2, 1) << true;
    QTest::newRow("october 2010") << QDate(2010, 10, 1) << true;
    QTest::newRow("january 2005") << QDate(2005, 1, 1) << false;
    QTest::newRow("december 2004") << QDate(2004, 12, 1) << true;
    QTest::newRow("march 2004") << QDate(2004, 3, 1) << true;
}

void TestQuestoes::disponivel()
{
    QFETCH(QDate, mes);
    QFETCH(bool, abre);
    QCOMPARE(QuestoesTrimestraisDisponiveis(mes), abre);
}

// From the menu: refused in January; in February the sample's answers are
// shown, a CNPJ typed is stored as its digits and comes back after a reopening.
void TestQuestoes::peloMenu()
{
    auto fx = AmostraEmFevereiro();
    TfrmPrinc &principal = fx->principal();
    QVERIFY(principal.ItemMenu("QuestionrioTrimestral2")->isEnabled());

    principal.DefineReferencia("05432", QDate(2010, 1, 1));
    {
        vek::test::DialogScript script;
        script.message(MessageType::Information,
                       "As informações de questionário trimestral não estão disponíveis neste mês de referência.");
        principal.ExecutaComando("QuestionrioTrimestral2");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }

    principal.DefineReferencia("05432", Fev2010);
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [](QDialog *d) {
        QVERIFY(Ativa(d));
        // Its own caption: an empty one shows the program's name in the frame.
        QCOMPARE(d->windowTitle(), QString("Questionário Trimestral"));
        auto *f = static_cast<TformQuestoes *>(d);
        auto *lista = Controle<QListWidget>(d, "grdQuestoes");
        QCOMPARE(lista->count(), 10);
        QCOMPARE(lista->item(0)->text(), QString("Questão 1"));
        QCOMPARE(lista->item(9)->text(), QString("Questão 10"));
        QCOMPARE(Controle<QLabel>(d, "lblQuestao")->text(), QString("Questão 1"));
        QVERIFY(Controle<QPlainTextEdit>(d, "memoQuestoes")->toPlainText().startsWith("A empresa recebeu avisos"));
        // Question 1 was answered "Sim".
        QVERIFY(Controle<QRadioButton>(d, "rbtSim")->isChecked());
        QVERIFY(Controle<QPushButton>(d, "btnlimpaCh")->isVisible());

        f->VaiParaQuestao(Indice(f, 2));
        auto *cnpj = Controle<QLineEdit>(d, "MaskEdit1");
        QVERIFY(cnpj);
        QCOMPARE(cnpj->displayText(), QString("11.222.333/0001-81"));
        cnpj->setFocus();
        cnpj->selectAll();
        QTest::keyClicks(cnpj, "45997418000153");
        SaiDoControle(d);
        QCOMPARE(Valor(2, 201), QString("45997418000153"));

        // Question 4 was answered "Não", which opens a free-text box.
        f->VaiParaQuestao(Indice(f, 4));
        QVERIFY(Controle<QRadioButton>(d, "rbtNao")->isChecked());
        QVERIFY(Controle<QPlainTextEdit>(d, "Memo1")->toPlainText().startsWith("O plano foi cumprido em parte"));
        // Both clearing buttons can be reached.
        auto *limpaConteudo = Controle<QPushButton>(d, "btnClearMemo");
        auto *limpaSimNao = Controle<QPushButton>(d, "btnlimpaCh");
        QVERIFY(limpaConteudo->isVisible() && limpaSimNao->isVisible());
        QVERIFY(!limpaConteudo->geometry().intersects(limpaSimNao->geometry()));
        Controle<QPushButton>(d, "btnSair")->click();
        QVERIFY(!d->isVisible());
    });
    script.dialog("formQuestoes", [](QDialog *d) {
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 2));
        QCOMPARE(Controle<QLineEdit>(d, "MaskEdit1")->displayText(), QString("45.997.418/0001-53"));
        d->close();
    });
    principal.ExecutaComando("QuestionrioTrimestral2");
    principal.ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Respostas(2), 1);
}

// "Não" closing the detail deletes its answers without asking; "Sim" opens
// it empty; "Limpa sim/não" asks, and on OK takes the answer back.
void TestQuestoes::simNao()
{
    auto fx = AmostraEmFevereiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [&script](QDialog *d) {
        auto *f = static_cast<TformQuestoes *>(d);
        QCOMPARE(Respostas(1), 3);
        Controle<QRadioButton>(d, "rbtNao")->click();
        QCOMPARE(SimNao(1).toString(), QString("N"));
        QCOMPARE(Respostas(1), 0);
        QVERIFY(!Controle<QPlainTextEdit>(d, "Memo1"));
        Controle<QRadioButton>(d, "rbtSim")->click();
        QCOMPARE(SimNao(1).toString(), QString("S"));
        QCOMPARE(Respostas(1), 0);

        // Question 2: "Sim" shows the CNPJ edit, "Não" a free-text box on the same table.
        f->VaiParaQuestao(Indice(f, 2));
        Controle<QRadioButton>(d, "rbtNao")->click();
        QVERIFY(!Controle<QLineEdit>(d, "MaskEdit1"));
        QCOMPARE(Controle<QPlainTextEdit>(d, "Memo1")->toPlainText(), QString("11222333000181"));

        script.message(MessageType::Warning, "Este procedimento irá desmarcar a opção sim/não e apagar as respostas!",
                       Answer::Cancel);
        Controle<QPushButton>(d, "btnlimpaCh")->click();
        QCOMPARE(SimNao(2).toString(), QString("N"));
        QCOMPARE(Respostas(2), 1);
        QVERIFY(Controle<QRadioButton>(d, "rbtNao")->isChecked());

        script.message(MessageType::Warning, "Este procedimento irá desmarcar a opção sim/não e apagar as respostas!",
                       Answer::Ok);
        Controle<QPushButton>(d, "btnlimpaCh")->click();
        QVERIFY(!SimNao(2).isValid());
        QCOMPARE(Respostas(2), 0);
        QVERIFY(!Controle<QRadioButton>(d, "rbtSim")->isChecked());
        QVERIFY(!Controle<QRadioButton>(d, "rbtNao")->isChecked());
        QVERIFY(!Controle<QPlainTextEdit>(d, "Memo1"));

        // A question not answered yet: nothing checked, no detail.
        f->VaiParaQuestao(Indice(f, 6));
        QVERIFY(!Controle<QRadioButton>(d, "rbtSim")->isChecked());
        QVERIFY(!Controle<QRadioButton>(d, "rbtNao")->isChecked());
        d->close();
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// "Limpa conteúdo" stores an empty text once the box is left, which goes when
// the question is left; a text being
// typed when the window closes from its system menu is stored first; the
// trailing free-text table of a question without yes/no sits below its grids.
void TestQuestoes::textoLivre()
{
    auto fx = AmostraEmFevereiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [&script](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 5));
        auto *memo = Controle<QPlainTextEdit>(d, "Memo1");
        QCOMPARE(memo->toPlainText(), QString("A política foi mantida sem alterações."));
        script.message(MessageType::Warning, "Este procedimento irá apagar todo o texto!", Answer::Cancel);
        Controle<QPushButton>(d, "btnClearMemo")->click();
        QCOMPARE(memo->toPlainText(), QString("A política foi mantida sem alterações."));
        script.message(MessageType::Warning, "Este procedimento irá apagar todo o texto!", Answer::Ok);
        Controle<QPushButton>(d, "btnClearMemo")->click();
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), memo);
        SaiDoControle(d);
        QCOMPARE(Respostas(5), 1);
        QCOMPARE(Valor(5, 501), QString(""));

        // Leaving the question takes its empty answers away.
        f->VaiParaQuestao(Indice(f, 7));
        QCOMPARE(Respostas(5), 0);
        memo = Controle<QPlainTextEdit>(d, "Memo1");
        QCOMPARE(memo->toPlainText(), QString("Nenhuma alteração relevante no trimestre."));
        QVERIFY(Controle<QPushButton>(d, "btnClearMemo")->isVisible());
        QVERIFY(!Controle<QRadioButton>(d, "rbtSim"));

        // Question 4, answered "Não": more text typed at the end of its box.
        f->VaiParaQuestao(Indice(f, 4));
        memo = Controle<QPlainTextEdit>(d, "Memo1");
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, " Novo texto.");
        d->close(); // the system menu: the box never loses the focus
        QVERIFY(!d->isVisible());
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(Valor(4, 401).endsWith(" Novo texto."));
    QVERIFY(Valor(4, 401).startsWith("O plano foi cumprido em parte"));
}

// A market without questions in the month: an empty list and no answer controls.
void TestQuestoes::semQuestoes()
{
    vek::test::TestDb db;
    ConexaoBase = &db.connection();
    {
        TformQuestoes f(nullptr, "30001", Fev2010, 3);
        f.show();
        QVERIFY(f.Questoes().empty());
        QCOMPARE(Controle<QListWidget>(&f, "grdQuestoes")->count(), 0);
        QVERIFY(!Controle<QLabel>(&f, "lblQuestao")->isVisible());
        QVERIFY(!Controle<QRadioButton>(&f, "rbtSim"));
        QVERIFY(!Controle<QPlainTextEdit>(&f, "Memo1"));
        f.close();
    }
    ConexaoBase = nullptr;
}

// Question 7's two grids, typed cell by cell: numbers stored and shown with
// two decimals, a bad number refused where it stands, an emptied cell
// deleted, a refused store shown; moving away and back, and reopening, shows
// what was stored; "Limpar Campos" deletes the grids' answers.
void TestQuestoes::grades()
{
    auto fx = AmostraEmFevereiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [&script](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        // A yes/no question whose "Sim" opens number grids shows its stored cells.
        QCOMPARE(f->Grade(0)->Cells(1, 2), QString("2,00"));

        f->VaiParaQuestao(Indice(f, 7));
        TKervoStringGrid *g = f->Grade(0), *g2 = f->Grade(1);
        QVERIFY(g && g2 && !f->Grade(2));
        QCOMPARE(g->geometry(), QRect(10, 60, 615, 110));
        QCOMPARE(g2->geometry(), QRect(10, 190, 615, 66));
        QCOMPARE(g->Cells(1, 0), QString("Prêmio cedido"));
        QCOMPARE(g->Cells(0, 3), QString("Transportes"));
        QCOMPARE(g->Cells(1, 1), QString("850000,00"));
        QCOMPARE(g->Cells(2, 1), QString("Resseguradora Local S.A."));
        // The free-text box sits below the last grid.
        QCOMPARE(Controle<QPlainTextEdit>(d, "Memo1")->y(), 190 + 66 + 50);

        Digita(g, 1, 2, "12,5");
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(701, 7011, 7012).toString(), QString("12,50"));
        QCOMPARE(g->Cells(1, 2), QString("12,50"));

        script.message(MessageType::Error, "Valor inválido");
        Digita(g, 1, 3, "abc");
        Tecla(Qt::Key_Tab);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(g->Row(), 3);
        QCOMPARE(Celula(701, 7011, 7013).toString(), QString("120000,00"));
        // A "." typed never arrives; pasted, it is refused and nothing is stored.
        EditorDe(g)->clear();
        QTest::keyClicks(EditorDe(g), "1.5");
        QCOMPARE(EditorDe(g)->text(), QString("15"));
        script.message(MessageType::Error, "Valor inválido");
        EditorDe(g)->setText("1.234,5");
        Tecla(Qt::Key_Tab);
        QCOMPARE(QPoint(g->Col(), g->Row()), QPoint(1, 3));
        QCOMPARE(Celula(701, 7011, 7013).toString(), QString("120000,00"));
        EditorDe(g)->setText("1234,5");
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(701, 7011, 7013).toString(), QString("1234,50"));
        QCOMPARE(g->Cells(1, 3), QString("1234,50"));
        Digita(g, 1, 3, "0");
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(701, 7011, 7013).toString(), QString("0,00"));

        // A text cell takes the "." as typed: a contract, a process number.
        Digita(g, 2, 2, "CT-7.788/A");
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(701, 7012, 7012).toString(), QString("CT-7.788/A"));
        QCOMPARE(g->Cells(2, 2), QString("CT-7.788/A"));

        // Emptied, the text cell's answer goes.
        Digita(g, 2, 1, "x");
        EditorDe(g)->clear();
        Tecla(Qt::Key_Tab);
        QVERIFY(Celula(701, 7012, 7011).isNull());

        ConexaoBase->execute("CREATE TRIGGER recusa BEFORE INSERT ON Respostas BEGIN SELECT RAISE(ABORT, 'x'); END");
        script.message(MessageType::Error, "Ocorreu um erro na gravação do registro!");
        Digita(g2, 2, 1, "nota");
        Digita(g, 2, 1, "Outra");
        Tecla(Qt::Key_Tab);
        QCOMPARE(g->Col(), 2);
        QCOMPARE(g->Row(), 1);
        QVERIFY(Celula(701, 7012, 7011).isNull());
        ConexaoBase->execute("DROP TRIGGER recusa");
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(701, 7012, 7011).toString(), QString("Outra"));

        f->VaiParaQuestao(Indice(f, 8));
        f->VaiParaQuestao(Indice(f, 7));
        g = f->Grade(0);
        QCOMPARE(g->Cells(1, 2), QString("12,50"));
        QCOMPARE(g->Cells(1, 3), QString("0,00"));
        QCOMPARE(g->Cells(2, 1), QString("Outra"));
        QCOMPARE(f->Grade(1)->Cells(2, 1), QString("nota"));
        d->close();
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    script.dialog("formQuestoes", [](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 7));
        QCOMPARE(f->Grade(0)->Cells(1, 2), QString("12,50"));
        // "Não" keeps the values; "Sim" empties the grids.
        Controle<QPushButton>(d, "btnZerarCampos")->click();
        QCOMPARE(f->Grade(0)->Cells(1, 2), QString("12,50"));
        Controle<QPushButton>(d, "btnZerarCampos")->click();
        QCOMPARE(f->Grade(0)->Cells(1, 1), QString());
        QCOMPARE(f->Grade(1)->Cells(1, 1), QString());
        QCOMPARE(Respostas(7), 1); // the free text stays
        // Closed from the system menu, the cell being typed is stored first.
        Digita(f->Grade(1), 1, 1, "7");
        d->close();
        QVERIFY(!d->isVisible());
    });
    const QString pergunta = "Os valores das tabelas desta questão serão apagados. Deseja prosseguir?";
    script.message(MessageType::Confirmation, pergunta, Answer::No).message(MessageType::Confirmation, pergunta, Answer::Yes);
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Celula(702, 7021, 7021).toString(), QString("7,00"));
}

// Stored answers with more decimals than a number cell stores, walked
// through by Tab (the editor open or not, typed over and undone) and the
// window closed: each keeps its text; only a cell whose text the user
// changed is stored.
void TestQuestoes::respostaNaoDigitadaFica()
{
    auto fx = AmostraEmFevereiro();
    const auto pergunta = [](int tqtid, int ctaid, int ltaid) { return Celula(tqtid, ctaid, ltaid).toString(); };
    ConexaoBase->execute("UPDATE Respostas SET resvalor = CASE WHEN tqtid = 702 THEN '0,00012345' WHEN ltaid = 7011 "
                         "THEN '12,345' ELSE '1234567890,123456' END WHERE entcodigo = '05432' AND qstid = 7 "
                         "AND ctaid IN (7011, 7021)");
    ConexaoBase->execute("INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor, ctaid, ltaid) "
                         "VALUES (99, '05432', :m, 7, 701, '1,239', 7011, 7012)",
                         {{"m", Fev2010}});
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [&](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 7));
        TKervoStringGrid *g = f->Grade(0), *g2 = f->Grade(1);
        QCOMPARE(g->Cells(1, 1), QString("12,345"));
        g->setFocus();
        g->setCurrentCell(1, 1);
        Tecla(Qt::Key_Tab);                     // no editor
        QTest::keyClick(g, Qt::Key_F2);         // the editor open on the text, left as it is
        Tecla(Qt::Key_Tab);
        Digita(g, 1, 2, "9");                   // typed over, then undone
        QTest::keyClick(EditorDe(g), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(EditorDe(g)->text(), QString("1,239"));
        Tecla(Qt::Key_Tab);
        g->setCurrentCell(3, 1);
        QTest::keyClick(g, Qt::Key_F2);
        Tecla(Qt::Key_Down);
        Digita(g2, 1, 1, "0,00012345");         // typed again as it shows
        Tecla(Qt::Key_Tab);
        QCOMPARE(g->Cells(1, 1), QString("12,345"));
        QCOMPARE(g->Cells(1, 3), QString("1234567890,123456"));
        g->setFocus();
        g->setCurrentCell(0, 1);
        d->close();
        QVERIFY(!d->isVisible());
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(pergunta(701, 7011, 7011), QString("12,345"));
    QCOMPARE(pergunta(701, 7011, 7012), QString("1,239"));
    QCOMPARE(pergunta(701, 7011, 7013), QString("1234567890,123456"));
    QCOMPARE(pergunta(702, 7021, 7021), QString("0,00012345"));

    // A text the user changed is stored as it shows, also one that shows as the stored one.
    script.dialog("formQuestoes", [](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 7));
        Digita(f->Grade(0), 1, 1, "12,3450");
        Tecla(Qt::Key_Tab);
        QCOMPARE(f->Grade(0)->Cells(1, 1), QString("12,35"));
        d->close();
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(pergunta(701, 7011, 7011), QString("12,35"));
    QCOMPARE(pergunta(701, 7011, 7012), QString("1,239"));
}

// A cell that cannot be stored, left by a click on the question's other grid
// (delivered as the desktop does: press, the box running the event loop,
// release): one box, then the focus back in the cell with its text selected,
// and no box again until the cell is left again; the correction typed over it
// is stored.
void TestQuestoes::celulaRecusadaUmaVez()
{
    auto fx = AmostraEmFevereiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [&script](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 7));
        TKervoStringGrid *g = f->Grade(0), *total = f->Grade(1);
        const QString vinte(20, QLatin1Char('9'));
        Digita(g, 1, 1, vinte);
        script.onScreen().message(MessageType::Error, "O valor '" + vinte + "' excede o tamanho do campo");
        vek::test::deliverClick(total->viewport(), total->visualItemRect(total->item(1, 1)).center());
        QTest::qWait(100);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QLineEdit *editor = EditorDe(g);
        QVERIFY(editor && g->isAncestorOf(editor));
        QCOMPARE(g->Col(), 1);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(editor->selectedText(), vinte);
        QCOMPARE(Celula(701, 7011, 7011).toString(), QString("850000,00"));

        QTest::keyClicks(editor, "5");
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(701, 7011, 7011).toString(), QString("5,00"));
        d->close();
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Leaving a question takes its empty answers away, unless a grid of it was entered.
void TestQuestoes::limpezaAoSair()
{
    auto fx = AmostraEmFevereiro();
    ConexaoBase->execute("UPDATE Respostas SET resvalor = '' WHERE qstid = 7 AND tqtid = 703");
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 7));
        f->Grade(0)->setFocus();
        Tecla(Qt::Key_Down);
        f->VaiParaQuestao(Indice(f, 8));
        QVERIFY(!Celula(703, 7031, 7031).isNull());
        f->VaiParaQuestao(Indice(f, 7));
        f->VaiParaQuestao(Indice(f, 8));
        QVERIFY(Celula(703, 7031, 7031).isNull());
        d->close();
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Question 97: each opening starts the next record, "Adicionar" stores the
// cell being typed and moves on only after a value was stored, "Limpar
// Campos" only empties the grid, and the viewer lists and deletes records.
void TestQuestoes::registros()
{
    auto fx = AmostraEmFevereiro();
    vek::test::DialogScript script;
    script.dialog("formQuestoes", [&script](QDialog *d) {
        QVERIFY(Ativa(d));
        auto *f = static_cast<TformQuestoes *>(d);
        f->VaiParaQuestao(Indice(f, 97));
        TKervoStringGrid *g = f->Grade(0);
        QCOMPARE(g->RowCount(), 2);
        QCOMPARE(g->ColCount(), 5);
        QCOMPARE(g->Cells(1, 1), QString()); // never loaded
        QCOMPARE(NLinhaMultiRegistro, 4);
        auto *adicionar = Controle<QPushButton>(d, "btnAdicionar");
        QVERIFY(adicionar && Controle<QPushButton>(d, "btnVisualizar"));

        Digita(g, 1, 1, "0045678-90/2010");
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(9701, 97011, 97011, 4).toString(), QString("0045678-90/2010"));
        Digita(g, 3, 1, "15000");
        adicionar->click();
        QCOMPARE(Celula(9701, 97013, 97011, 4).toString(), QString("15000,00"));
        QCOMPARE(NLinhaMultiRegistro, 5);
        QCOMPARE(g->Cells(1, 1), QString());
        QCOMPARE(g->Cells(3, 1), QString());
        adicionar->click();
        QCOMPARE(NLinhaMultiRegistro, 5);

        Digita(g, 2, 1, "ISS");
        Tecla(Qt::Key_Tab);
        Controle<QPushButton>(d, "btnZerarCampos")->click();
        QCOMPARE(g->Cells(2, 1), QString());
        Tecla(Qt::Key_Tab);
        QCOMPARE(Celula(9701, 97012, 97011, 5).toString(), QString("ISS"));

        script.dialog("frmVisualizaDadosGrid", [&script](QDialog *v) {
            QCOMPARE(v->windowTitle(), QString("REGISTROS DE TRIBUTOS EM DISCUSSÃO JUDICIAL OU ADMINISTRATIVA"));
            auto *lista = Controle<QListWidget>(v, "CheckListBox1");
            QCOMPARE(lista->count(), 5);
            QVERIFY(lista->item(1)->text().contains(" -    - "));
            script.message(MessageType::Confirmation, "Deseja excluir o item selecionado?", Answer::No);
            lista->item(1)->setCheckState(Qt::Checked);
            QCOMPARE(lista->item(1)->checkState(), Qt::Unchecked);
            QCOMPARE(lista->count(), 5);
            script.message(MessageType::Confirmation, "Deseja excluir o item selecionado?", Answer::Yes);
            lista->item(1)->setCheckState(Qt::Checked);
            QCOMPARE(lista->count(), 4);
            QVERIFY(lista->item(1)->text().startsWith(" - 0034567-89"));
            Controle<QPushButton>(v, "btnSair")->click();
        });
        Controle<QPushButton>(d, "btnVisualizar")->click();
        d->close();
    });
    fx->principal().ExecutaComando("QuestionrioTrimestral2");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(ConexaoBase->scalar("SELECT COUNT(*) FROM Respostas WHERE qstid = 97 AND nlinha = 2").toInt(), 0);
    QCOMPARE(ConexaoBase->scalar("SELECT COUNT(*) FROM Respostas WHERE qstid = 97").toInt(), 11 - 3 + 3);
}

QTEST_MAIN(TestQuestoes)
#include "tst_questoes.moc"
