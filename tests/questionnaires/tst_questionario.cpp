// The fixed quarterly questionnaire window on the sample company in
// September 2004, from the menu: the questions, answers and justifications
// stored per quarter and shown again, the question-number menu, a page that
// refuses to be left, a market without the questionnaire and an empty list.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "questionnaires/PaginaGrade.h"
#include "questionnaires/Questionario.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

const QDate Set2004(2004, 9, 1);

// Page "Q14" as the tests need it: counts its saves and refuses to be left while told to.
struct PaginaTeste : TPaginaQuestao {
    static inline bool Recusa = false;
    static inline QList<bool> Gravacoes; // the check flag of every save
    void Grava(const TQuestaoAtual &q, bool confere) override
    {
        QCOMPARE(q.Codigo, QString("14"));
        Gravacoes << confere;
        if (confere && Recusa)
            throw EVekError("O total geral está incorreto");
    }
};

} // namespace

class TestQuestionario : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void peloMenu();
    void menuDeNumeros();
    void paginaRecusa();
    void semQuestionario();
    void listaVazia();
    void pensao();
    void intocadaNaoGrava();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TfrmQuestionario *abre(const QString &empresa = "05432", const QString &extra = {})
    {
        fx = vek::test::MainWindowFixture::withSample(empresa, Set2004, extra);
        fx->principal().ItemMenu(empresa == "05432" ? "mnuQTSeg" : "mnuQTPrev")->trigger();
        return frmQuestionario;
    }
    int conta(const QString &where)
    {
        return fx->db().connection().scalar("SELECT COUNT(*) FROM " + where).toInt();
    }
    QVariant resposta(const QString &codigo, const char *coluna)
    {
        return fx->db().connection().scalar(
            QString("SELECT %1 FROM TrimRespostas WHERE entCodigo = '05432' AND dtrTrimestre = 20043 "
                    "AND qstCodigo = :q")
                .arg(coluna),
            {{"q", codigo}});
    }
    static QString atual(TfrmQuestionario *f) { return f->QuestaoAtual().Codigo; }
};

void TestQuestionario::cleanup()
{
    RetiraPaginaQuestao("Q14");
    RegistraPaginasGrade();
    PaginaTeste::Recusa = false;
    PaginaTeste::Gravacoes.clear();
    fx.reset();
}

// The insurer's questions; an answer and a justification typed are stored for
// the quarter and come back after the window is opened again.
void TestQuestionario::peloMenu()
{
    TfrmQuestionario *f = abre();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->windowTitle(), QString("Questionário trimestral"));
    QCOMPARE(conta("DadosTrimestrais WHERE entCodigo = '05432' AND dtrTrimestre = 20043"), 1);
    QCOMPARE(conta("DadosTrimestraisCap WHERE entCodigo = '05432' AND dtrTrimestre = 20043"), 0);
    // The first question, answered "Sim" with its justification in the sample.
    QCOMPARE(controle<QLabel>(f, "lblQuestao")->text(), QString("1a"));
    QCOMPARE(controle<QPlainTextEdit>(f, "memPergunta")->toPlainText(),
             QString("Houve alteração no controle acionário da empresa no trimestre?"));
    QVERIFY(controle<QRadioButton>(f, "rbtSim")->isChecked());
    auto *memo = controle<vek::data::DBMemo>(f, "memJustificativa");
    QVERIFY(memo->toPlainText().startsWith("A Holding Amostra"));
    QCOMPARE(f->PaginaMostrada(), QString("Memo"));
    QVERIFY(f->DetalheVisivel());

    // 1b asks for its detail on "Não"; the sample answered "Sim".
    auto *nav = controle<TDBNavigatorVek>(f, "navQuestoes");
    nav->Button(nbNext)->click();
    QCOMPARE(atual(f), QString("1b"));
    QVERIFY(!f->DetalheVisivel());
    controle<QRadioButton>(f, "rbtNao")->click();
    QVERIFY(f->DetalheVisivel());
    QTest::keyClicks(memo, "Diretoria renovada.");
    controle<QRadioButton>(f, "rbtSim")->click();
    QVERIFY(!f->DetalheVisivel());
    controle<QRadioButton>(f, "rbtNao")->click();
    nav->Button(nbNext)->click();
    QCOMPARE(atual(f), QString("2a"));
    QCOMPARE(resposta("1b", "resSN").toInt(), 0);
    QCOMPARE(resposta("1b", "resJustificativa").toString(), QString("Diretoria renovada."));

    // Entering a question creates its answer ("Não") and its first sub-question's.
    QVERIFY(!resposta("4", "resSN").isValid());
    f->SelecionaQuestaoMenu("4");
    QCOMPARE(atual(f), QString("4"));
    QCOMPARE(resposta("4", "resSN").toInt(), 0);
    QCOMPARE(resposta("4x", "resSN").toInt(), 0);
    QVERIFY(controle<QPlainTextEdit>(f, "memSubTexto")->isHidden());
    f->SelecionaQuestaoMenu("3");
    QVERIFY(controle<QPlainTextEdit>(f, "memSubTexto")->isVisibleTo(f));
    // "<#>judiciais<#>" reads "sinistros" for an insurer.
    f->SelecionaQuestaoMenu("13");
    QCOMPARE(controle<QPlainTextEdit>(f, "memPergunta")->toPlainText(),
             QString("Existem ações judiciais relativas a sinistros contra a empresa?"));
    // A page's new row: company, quarter and the current question.
    vek::data::DataSet linha(fx->db().connection(), "SELECT * FROM TrimRespostas WHERE 1 = 0");
    linha.onNewRecord = [f](vek::data::DataSet &ds) { f->TabelasNewRecord(ds); };
    linha.open();
    linha.append();
    QCOMPARE(linha.fieldByName("entCodigo").asString(), QString("05432"));
    QCOMPARE(linha.fieldByName("dtrTrimestre").asInteger(), 20043);
    QCOMPARE(linha.fieldByName("qstCodigo").asString(), QString("13"));
    linha.cancel();
    // A question without yes/no always shows its detail.
    f->SelecionaQuestaoMenu("14");
    QVERIFY(controle<QWidget>(f, "pnlSimNao")->isHidden());
    QVERIFY(f->DetalheVisivel());

    // An empty justification is allowed; closing posts the answer pending.
    f->SelecionaQuestaoMenu("2b");
    controle<QRadioButton>(f, "rbtSim")->click();
    QVERIFY(f->Fecha());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmQuestionario);
    QCOMPARE(resposta("2b", "resSN").toInt(), -1);

    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    f = frmQuestionario;
    QVERIFY(f);
    f->SelecionaQuestaoMenu("1b");
    QVERIFY(controle<QRadioButton>(f, "rbtNao")->isChecked());
    QCOMPARE(controle<vek::data::DBMemo>(f, "memJustificativa")->toPlainText(), QString("Diretoria renovada."));
    // Nothing of the quarter was written twice.
    QCOMPARE(conta("DadosTrimestrais WHERE entCodigo = '05432'"), 1);
}

// Opened and closed without typing, the window writes nothing (no empty row
// of the age-bucket tables for a quarter that has none); the claims page
// creates the quarter's row its lines hang on, and an amount typed then goes
// to that row.
void TestQuestionario::intocadaNaoGrava()
{
    fx = vek::test::MainWindowFixture::withSample("05432", Set2004,
                                                  "DELETE FROM TrimSinistrosLiquidar WHERE entCodigo = '05432';"
                                                  "DELETE FROM DadosTrimestrais WHERE entCodigo = '05432';");
    const QVariant escritas = ConexaoBase->scalar("SELECT total_changes()");
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    QVERIFY(f && f->isVisible());
    QVERIFY(f->Fecha());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmQuestionario);
    QCOMPARE(ConexaoBase->scalar("SELECT total_changes()"), escritas);
    QCOMPARE(conta("DadosTrimestrais WHERE entCodigo = '05432'") + conta("DadosTrimestraisCap WHERE entCodigo = '05432'"), 0);

    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    f = frmQuestionario;
    f->SelecionaQuestaoMenu("14");
    QCOMPARE(conta("DadosTrimestrais WHERE entCodigo = '05432' AND dtrTrimestre = 20043"), 1);
    QVERIFY(conta("TrimSinistrosLiquidar WHERE entCodigo = '05432'") > 0);
    f->SelecionaQuestaoMenu("16");
    QCOMPARE(f->PaginaMostrada(), QString("Q16"));
    vek::test::typeInto(controle<vek::data::DBEdit>(f, "edtsacSegurosVincendasPer31a60"), "100,00");
    f->DoChangeFilter(); // saves the page unchecked, as a change of reference does
    QCOMPARE(fx->db().connection().scalar("SELECT sacSegurosVincendasPer31a60 FROM DadosTrimestrais "
                                          "WHERE entCodigo = '05432' AND dtrTrimestre = 20043").toDouble(),
             100.0);
    QCOMPARE(conta("DadosTrimestraisCap WHERE entCodigo = '05432'"), 0);
}

// The menu lists the questions by their own validity, the list by the market's.
void TestQuestionario::menuDeNumeros()
{
    TfrmQuestionario *f = abre();
    const QStringList lista = f->ListaQuestoes;
    QCOMPARE(f->MenuNumeros()->actions().size(), lista.size());
    QCOMPARE(lista.first(), QString("1a=1a"));
    QVERIFY(lista.contains("27=27"));
    QVERIFY(!lista.contains("28=28"));
    QVERIFY(f->sqlQuestoes->locate("qstCodigo", "28"));
    QVERIFY(!f->sqlQuestoes->locate("qstCodigo", "27"));

    f->SelecionaQuestaoMenu("1&6");
    QCOMPARE(atual(f), QString("16"));
    // 27 is in the menu but no longer in the list: nothing happens.
    f->SelecionaQuestaoMenu("27");
    QCOMPARE(atual(f), QString("16"));
    f->SelecionaQuestaoMenu("99");
    QCOMPARE(atual(f), QString("16"));
}

// A page whose save refuses keeps its question current and the window open; a
// change of reference saves it unchecked and reloads.
void TestQuestionario::paginaRecusa()
{
    RegistraPaginaQuestao("Q14", [](TfrmQuestionario &, QWidget *) { return std::make_unique<PaginaTeste>(); });
    TfrmQuestionario *f = abre();
    f->SelecionaQuestaoMenu("14");
    QCOMPARE(f->PaginaMostrada(), QString("Q14"));
    PaginaTeste::Recusa = true;
    {
        DialogScript script;
        script.message(MessageType::Error, "O total geral está incorreto");
        controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(atual(f), QString("14"));
        vek::test::userActs(); // closing is a new action: it is told again
        script.message(MessageType::Error, "O total geral está incorreto");
        QVERIFY(!f->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(frmQuestionario, f);
    QVERIFY(f->isVisible());
    QCOMPARE(PaginaTeste::Gravacoes, QList<bool>({true, true}));

    f->DoChangeFilter();
    QCOMPARE(PaginaTeste::Gravacoes, QList<bool>({true, true, false}));
    QCOMPARE(atual(f), QString("1a"));

    f->SelecionaQuestaoMenu("14");
    PaginaTeste::Recusa = false;
    QVERIFY(f->Fecha());
    QCOMPARE(PaginaTeste::Gravacoes.last(), true);
}

// A reinsurer has no questionnaire: the warning, the window closes, nothing is written.
void TestQuestionario::semQuestionario()
{
    TfrmQuestionario *f = abre();
    QVERIFY(f);
    QPointer<TfrmQuestionario> janela = f;
    {
        DialogScript script;
        script.message(MessageType::Warning, "Este quadro se encontra fora do período de vigência");
        fx->principal().DefineReferencia("30015", QDate(2009, 1, 1));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janela);
    // Opened directly for the reinsurer.
    {
        DialogScript script;
        script.message(MessageType::Warning, "Este quadro se encontra fora do período de vigência");
        AbreQuestionario();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmQuestionario);
    for (const char *tabela : {"DadosTrimestrais", "DadosTrimestraisCap", "TrimRespostas"})
        QCOMPARE(conta(QString(tabela) + " WHERE entCodigo = '30015'"), 0);
}

// A market asking nothing in the quarter: an empty window, no answer row.
void TestQuestionario::listaVazia()
{
    fx = vek::test::MainWindowFixture::withSample("05432", Set2004, "DELETE FROM TrimQuestoesMercados WHERE merCodigo = 2;");
    const int respostas = conta("TrimRespostas WHERE entCodigo = '05432' AND dtrTrimestre = 20043");
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    QVERIFY(f && f->isVisible());
    QVERIFY(controle<QWidget>(f, "pnlQuestao")->isHidden());
    QCOMPARE(controle<QLabel>(f, "lblQuestao")->text(), QString());
    QCOMPARE(conta("TrimRespostas WHERE dtrTrimestre = 20043 AND IFNULL(qstCodigo, '') = ''"), 0);
    QCOMPARE(conta("TrimRespostas WHERE entCodigo = '05432' AND dtrTrimestre = 20043"), respostas);
    controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click();
    QVERIFY(f->Fecha());
}

// A pension entity: its numbers and "<#>judiciais<#>" as "benefícios".
void TestQuestionario::pensao()
{
    TfrmQuestionario *f = abre("10009", "INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES "
                                        "('10009', 'Previdência Teste', 1);"
                                        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES "
                                        "('10009', '2004-09-01', 'Previdência Teste');");
    QVERIFY(f);
    QCOMPARE(controle<QLabel>(f, "lblQuestao")->text(), QString("1"));
    QCOMPARE(atual(f), QString("21"));
    f->SelecionaQuestaoMenu("12");
    QCOMPARE(atual(f), QString("13"));
    QCOMPARE(controle<QPlainTextEdit>(f, "memPergunta")->toPlainText(),
             QString("Existem ações judiciais relativas a benefícios contra a entidade?"));
    QCOMPARE(conta("TrimRespostas WHERE entCodigo = '10009' AND dtrTrimestre = 20043"), 2);
}

QTEST_MAIN(TestQuestionario)
#include "tst_questionario.moc"
