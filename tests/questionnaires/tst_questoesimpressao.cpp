// The chooser of the printed quarterly questionnaire from the menu, on the
// sample company in September 2004: the boxes of the market and quarter, the
// list of chosen codes, the composite preview and its PDF, and two windows
// open at once.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/report/Printer.h"
#include "questionnaires/ImpressaoTrimestral.h"
#include "questionnaires/QuestoesImpressao.h"
#include "questionnaires/RelQuestoes.h"
#include "questionnaires/Trimestral.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using vek::test::itemTexts;
using vek::ui::MessageType;

namespace {
const QDate Set2004(2004, 9, 1);
}

class TestQuestoesImpressao : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void caixasEVisualizacao();
    void duasJanelas();
    void pensao();
    void configuracaoServeAImpressao();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TFrmQuestoes *abre(const char *item = "mnuRelQTrimSeg")
    {
        QAction *a = fx->principal().ItemMenu(item);
        [&] { QVERIFY(a->isVisible()); }();
        a->trigger();
        return FrmQuestoes.data();
    }
    static QCheckBox *caixa(TFrmQuestoes *f, const char *nome) { return f->Caixa(nome); }
};

void TestQuestoesImpressao::cleanup()
{
    fx.reset();
}

void TestQuestoesImpressao::caixasEVisualizacao()
{
    fx = vek::test::MainWindowFixture::withSample("05432", Set2004);
    TFrmQuestoes *f = abre();
    QVERIFY(f && f->isVisible());
    QVERIFY(!f->FilhaMDI());
    QCOMPARE(f->windowTitle(), QString("Questionário Trimestral"));

    // The insurer's numbers of the quarter are enabled; every box shows ticked.
    const QStringList numeros = NumerosDoTrimestre(fx->db().connection(), 2, 20043);
    QVERIFY(numeros.contains("28") && !numeros.contains("27"));
    for (const TCaixaQuestao &c : CaixasQuestoes()) {
        QCheckBox *cb = caixa(f, c.Nome);
        QVERIFY(cb->isChecked());
        QCOMPARE(cb->isEnabled(), numeros.contains(c.Numero));
    }
    const QStringList todos = CodigosDoTrimestre(fx->db().connection(), 2, 20043);
    QCOMPARE(f->MontaListaQuestoes(), todos);

    // Unticked and ticked again, "3" goes to the end.
    caixa(f, "CbQ3")->click();
    QVERIFY(!f->MontaListaQuestoes().contains("3"));
    caixa(f, "CbQ3")->click();
    QCOMPARE(f->MontaListaQuestoes().last(), QString("3"));
    QCOMPARE(f->MontaListaQuestoes().count("3"), 1);

    // The preview: the title page, then the pages in the questionnaire's order.
    vek::test::PreviewRecorder previas;
    f->btnPreview->click();
    QCOMPARE(previas.documents.size(), 1);
    const vek::report::Document doc = previas.documents.first();
    QCOMPARE(doc.pages.first().text("lblEmpresa"), QString("Empresa : 05432 - Seguradora Amostra S.A."));
    QCOMPARE(doc.pages.first().text("lblRef"), QString("Ref.: 09/2004"));
    const QStringList questoes = itemTexts(doc, "QrlQuestao");
    QCOMPARE(questoes.first(), QString("Questão 1a"));
    QVERIFY(questoes.indexOf("Questão 2a") < questoes.indexOf("Questão 11"));
    QCOMPARE(doc.pageCount(), 1 + questoes.size());
    const vek::report::Page &p1a = doc.pages[1];
    QCOMPARE(p1a.text("QrlResposta"), QString("R : Sim."));
    QVERIFY(p1a.text("QrmJustificativa").startsWith("A Holding Amostra"));
    QCOMPARE(doc.exports, (QList<vek::report::ExportFormat>{vek::report::ExportFormat::Text,
                                                            vek::report::ExportFormat::Csv,
                                                            vek::report::ExportFormat::Html}));

    // Another preview prints the same pages.
    f->btnPreview->click();
    QCOMPARE(itemTexts(previas.documents.last(), "QrlQuestao"), questoes);
    QCOMPARE(itemTexts(previas.documents.last(), "QrmJustificativa"), itemTexts(doc, "QrmJustificativa"));

    // The same pages as a PDF file, read back by an independent tool.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("questionario.pdf");
    vek::report::writePdf(doc, pdf);
    const QString texto = vek::test::pdfText(pdf);
    QVERIFY2(!texto.startsWith("pdftotext failed"), qPrintable(texto));
    for (const char *t : {"Empresa : 05432 - Seguradora Amostra S.A.", "Questionário Trimestral - KERVO - 20043",
                          "Ref.: 09/2004", "Questão 1a", "R : Sim.", "A Holding Amostra",
                          // the pages' lists and totals
                          "***** LIGADAS *****", "***** NÃO LIGADAS *****", "Valor (R$) : 150.000,00",
                          "Os empréstimos contratados com empresas ligadas foram quitados?",
                          "Preencha a tabela abaixo.", "Congênere - 33.344.455/0001-83", "***** TRIBUTO *****",
                          "Total Reclamado R$ 38.000,00", "Total Provisionado R$ 23.000,00", "Em discussão judicial -",
                          "***** VINCULADO *****", "O comprador não é uma empresa ligada", "Total Geral : 200,00",
                          "Total Vincendas R$ 2.500,50"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);

    // Nothing ticked: the warning and no preview.
    f->btnDesmarcaTodos->click();
    QVERIFY(!caixa(f, "CbQ1a")->isChecked());
    {
        vek::test::DialogScript script;
        script.message(MessageType::Information, "Não há nenhuma questão selecionada");
        f->btnPreview->click();
        QVERIFY(script.finished());
        QCOMPARE(script.shown().last().caption, QString("Aviso"));
    }
    QCOMPARE(previas.documents.size(), 2);
    f->BtnTodos->click();
    QCOMPARE(f->MontaListaQuestoes(), todos);

    // "Sair" hides the window; it lives on.
    f->btnSai->click();
    QVERIFY(!f->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FrmQuestoes);
}

// Each window prints what it prepared itself, also when a newer one is open.
void TestQuestoesImpressao::duasJanelas()
{
    fx = vek::test::MainWindowFixture::withSample("05432", Set2004);
    TFrmQuestoes *antiga = abre();
    TFrmQuestoes *nova = abre();
    QVERIFY(antiga && nova && antiga != nova);
    QCOMPARE(FrmQuestoes.data(), nova);
    nova->btnDesmarcaTodos->click();
    caixa(nova, "CbQ1b")->click();

    vek::test::PreviewRecorder previas;
    antiga->btnPreview->click();
    nova->btnPreview->click();
    QCOMPARE(previas.documents.size(), 2);
    const QStringList daAntiga = itemTexts(previas.documents[0], "QrlQuestao");
    QVERIFY(daAntiga.size() > 5);
    QCOMPARE(itemTexts(previas.documents[1], "QrlQuestao"), QStringList{"Questão 1b"});

    // The older window's page of 1a prints its own record after the newer preview.
    vek::report::Report *r = antiga->Paginas()->Relatorio("FrmRelQuestao1a.QrRel");
    QVERIFY(r);
    const vek::report::Document pagina = vek::report::layout(*r);
    QCOMPARE(pagina.pages.first().text("QrlQuestao"), QString("Questão 1a"));
    QVERIFY(pagina.pages.first().text("QrmJustificativa").startsWith("A Holding Amostra"));
    vek::report::Report *outra = nova->Paginas()->Relatorio("FrmRelQuestao1a.QrRel");
    QVERIFY(outra);
    QCOMPARE(vek::report::layout(*outra).pages.first().text("QrlQuestao"), QString());
}

// A pension entity: its boxes stand for its own codes.
void TestQuestoesImpressao::pensao()
{
    fx = vek::test::MainWindowFixture::withSample("10009", Set2004,
                                                  "INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES "
                                                  "('10009', 'Previdência Teste', 1);"
                                                  "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES "
                                                  "('10009', '2004-09-01', 'Previdência Teste');");
    TFrmQuestoes *f = abre("mnuRelQTrimPrev");
    QVERIFY(f);
    QVERIFY(caixa(f, "CbQ3")->isEnabled());
    QVERIFY(!caixa(f, "CbQ1a")->isEnabled());
    QCOMPARE(f->MontaListaQuestoes(), CodigosDoTrimestre(fx->db().connection(), 1, 20043));
    f->btnDesmarcaTodos->click();
    caixa(f, "CbQ10")->click();
    caixa(f, "CbQ3")->click();
    QCOMPARE(f->MontaListaQuestoes(), QStringList({"33", "18"}));

    vek::test::PreviewRecorder previas;
    f->btnPreview->click();
    QCOMPARE(itemTexts(previas.documents.first(), "QrlQuestao"), QStringList({"Questão 3", "Questão 10"}));
}

// On the PDF file, "Configurar Impressora" proposes the print-out's own
// file, beside the month's reports, and the preview's "Imprimir" then writes
// it without asking again; the next print-out asks, proposing that file, and
// one given no file says nothing was written.
void TestQuestoesImpressao::configuracaoServeAImpressao()
{
    fx = vek::test::MainWindowFixture::withSample("05432", Set2004);
    QTemporaryDir dir;
    QPrinter &impressora = vek::report::currentPrinter();
    const auto restaura = qScopeGuard([&impressora] { impressora.setOutputFileName(QString()); });
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath("05432-200409.pdf")); // the month's reports, printed last
    const QString proprio = dir.filePath("05432-200409-questionario.pdf");
    TFrmQuestoes *f = abre();
    const auto imprime = [](QDialog *d) { d->findChild<QAction *>("actImprimir")->trigger(); };

    vek::test::DialogScript script;
    QString mostrado;
    script.dialog("PrinterSetupDialog1", [&mostrado](QDialog *p) {
        mostrado = p->findChild<QLineEdit *>("filename")->text();
        p->done(QDialog::Accepted);
    });
    f->BtnConfigurarImpressora->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(mostrado, proprio);
    script.dialog("previewDialog", imprime);
    f->btnPreview->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(vek::test::pdfText(proprio).contains("Questão 1a"));
    QVERIFY2(fx->principal().StatusBar1->currentMessage().contains(proprio),
             qPrintable(fx->principal().StatusBar1->currentMessage()));

    // The set-up served one print-out: the next one asks.
    QVERIFY(QFile::remove(proprio));
    script.dialog("previewDialog", imprime).saveFile(proprio);
    f->btnPreview->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(script.shown().last().start, proprio);
    QVERIFY(QFile::exists(proprio));

    script.dialog("previewDialog", imprime)
        .saveFile(QString())
        .message(MessageType::Information, "A impressão foi cancelada: nenhum arquivo foi gravado.");
    f->btnPreview->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->principal().StatusBar1->currentMessage(), QString());
}

QTEST_MAIN(TestQuestoesImpressao)
#include "tst_questoesimpressao.moc"
