// The portability choices and reports (quadros 44A and 44B) and the fund
// returns (49 to 49D): what each dialog outcome prints, the direction texts
// of the two external members, the process text of a plan the company no
// longer has, the plan short names each fund-return member knows, the switch
// to the register's mnemonic in April 2009, a fund without a register row in
// force left out, the messages, and the sample company's reports on paper.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "platform/report/Output.h"
#include "reports/DlgTransferencia.h"
#include "reports/RelPortabilidades.h"
#include "reports/RelRentabilidade.h"
#include "reports/Relatorios.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"

#include <algorithm>
#include <QAction>
#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::bandLines;
using vek::test::itemTexts;

namespace {

// The sample company 05432 with mercado 1 in the month given, plus the SQL a test adds in linhas.
// A test makes it before building a report, because Lista takes the month from the global
// MesAnoAtual. It must stay in scope while ref.avisos is still to be checked.
class Amostra : public vek::test::ReferenciaRelatorio {
public:
    explicit Amostra(QDate mes, const QString &linhas = {})
        : ReferenciaRelatorio(vek::test::TestDb::WithSample, linhas, QStringLiteral("05432"), mes, 1)
    {
    }
};

// The month in which the sample holds both transfers and fund returns, so the tests on the
// sample's own figures share it.
const QDate Maio2010(2010, 5, 1);

QStringList impressos;
// The bool goes into the text as a number, so a call with Preview true is recorded as "outros(1)".
// The record therefore shows both which function ran and that the preview flag reached it.
void Outros(bool Preview) { impressos << QStringLiteral("outros(%1)").arg(Preview); }
void PGBL(bool Preview) { impressos << QStringLiteral("pgbl(%1)").arg(Preview); }

// The lines of a PDF file, the printing time left out.
QStringList Linhas(const QString &arquivo)
{
    QStringList linhas = vek::test::pdfLines(arquivo);
    // The time changes with each run, so it is cut before comparing: "Quadro X em 05/03/2010
    // 14:22" becomes "Quadro X". The pattern is tied to the line's end, which leaves a date
    // elsewhere in a line alone.
    linhas.replaceInStrings(QRegularExpression(" em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"), "");
    return linhas;
}

// Builds a fund-return list for the current reference month without any preview or print dialog,
// so the tests can look at its items directly. An Amostra has to exist first.
rpt::Document Lista(TRentabilidade membro)
{
    return MontaLista(ListaRentabilidade(membro, MesAnoAtual))->Documento();
}

} // namespace

// QTest calls a _data slot before its test and then runs the test once per row. Two things outlive
// a single test: impressos, cleared by escolhas(), and the output file name of the shared printer,
// which the PDF tests reset with a scope guard.
class TestRelPortabilidades : public QObject {
    Q_OBJECT
private slots:
    void escolhas_data();
    void escolhas();
    void doEscolhedor();
    void tipoTransferencia_data();
    void tipoTransferencia();
    void blocosDaAmostra();
    void planoQueNaoExisteMais();
    void mensagens_data();
    void mensagens();
    void planosPorMembro();
    void mnemonicoAPartirDeAbril2009();
    void fundosSemCadastroNoMes();
    void amostraEmPdf();
};

// externa picks the dialog; outros and pgbl are the boxes to tick. The last row ticks both and
// closes without OK, so the empty result shows that ticks alone print nothing; the first row shows
// the same for OK without ticks.
void TestRelPortabilidades::escolhas_data()
{
    QTest::addColumn<bool>("externa");
    QTest::addColumn<bool>("outros");
    QTest::addColumn<bool>("pgbl");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("nenhum") << false << false << false << true << QStringList();
    QTest::newRow("outros") << false << true << false << true << QStringList{"outros(1)"};
    QTest::newRow("PGBL") << true << false << true << true << QStringList{"pgbl(1)"};
    QTest::newRow("os dois, outros primeiro") << true << true << true << true << QStringList{"outros(1)", "pgbl(1)"};
    QTest::newRow("fechado pela caixa") << false << true << true << false << QStringList();
}

void TestRelPortabilidades::escolhas()
{
    QFETCH(bool, externa);
    QFETCH(bool, outros);
    QFETCH(bool, pgbl);
    QFETCH(bool, ok);
    QFETCH(QStringList, esperado);
    impressos.clear();
    vek::test::DialogScript script;
    const QString nome = externa ? "frmdlgTransferenciaExterna" : "frmDlgTransferencia";
    // The answer is queued before the dialog opens, since ImprimeEscolhaPortabilidade returns only
    // after the dialog is closed. The row's values are captured by copy for use at that later
    // moment.
    script.dialog(nome, [=](QDialog *d) {
        auto *caixaOutros = vek::test::controle<QCheckBox>(d, "CbTransfOutros");
        auto *caixaPGBL = vek::test::controle<QCheckBox>(d, "CbTransfPGBL");
        auto *btnOk = vek::test::controle<QPushButton>(d, "btnOkTransf");
        QCOMPARE(d->windowTitle(), externa ? QString("Portabilidades Externas") : QString("Portabilidades Internas"));
        QCOMPARE(caixaOutros->text(),
                 externa ? QString("Portabilidades Externas -  Outros") : QString("Portabilidades Outros"));
        QCOMPARE(caixaPGBL->text(), externa ? QString("Portabilidades Externas -  PGBL") : QString("Portabilidades PGBL"));
        QVERIFY(!caixaOutros->isChecked() && !caixaPGBL->isChecked());
        // As the default button, OK also answers the Enter key.
        QVERIFY(btnOk->isDefault());
        QCOMPARE(btnOk->toolTip(), QString("Entra no sistema"));
        caixaOutros->setChecked(outros);
        caixaPGBL->setChecked(pgbl);
        if (ok)
            QTest::mouseClick(btnOk, Qt::LeftButton);
        else
            d->close();
    });
    if (externa) {
        TfrmdlgTransferenciaExterna dlg;
        ImprimeEscolhaPortabilidade(dlg, Outros, PGBL, true);
    } else {
        TfrmDlgTransferencia dlg;
        ImprimeEscolhaPortabilidade(dlg, Outros, PGBL, true);
    }
    // Checked before the calls: in the rows that expect nothing printed, an empty impressos would
    // also come from a dialog that never opened.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(impressos, esperado);
}

// Goes through the main window as a user does. The frmRelatorios step clicks the buttons, and the
// dialogs those clicks open are answered by the later steps of the script while that first step is
// still running.
void TestRelPortabilidades::doEscolhedor()
{
    // From "Quadros...": 44A and 44B printed together, each asking in its
    // dialog (44A's other plans have nothing: its message, in the list at
    // the run's end); then 49A and 49C
    // previewed alone.
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), Maio2010);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("quadros.pdf");
    rpt::currentPrinter().setOutputFileName(arquivo);
    // Declared after dir, so it runs before dir is destroyed: the shared printer lets go of the
    // file name before the directory is removed.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    vek::test::PreviewRecorder gravador;
    vek::test::DialogScript script;
    script.dialog("frmRelatorios", [](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        // The list takes quadro codes, not the printed numbers: 51 is 44A, 316 is 44B, and below
        // 231 is 49A and 341 is 49C. The selection is read back with a space after the comma.
        r->fraListaQuadros1->CarregaQuadros("51,316");
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString("51, 316"));
        r->btnImprimir->click();
        for (const char *q : {"231", "341"}) {
            r->fraListaQuadros1->CarregaQuadros(QString::fromLatin1(q));
            // The selection was loaded by code and not by a click, so the button's state is
            // brought up to date before it is checked and clicked.
            r->AtualizaBotaoVisualizar();
            QVERIFY(r->btnPreview->isEnabled());
            r->btnPreview->click();
        }
        r->btnSai->click();
    });
    script
        .dialog("frmDlgTransferencia", [](QDialog *d) {
            vek::test::controle<QCheckBox>(d, "CbTransfOutros")->setChecked(true);
            vek::test::controle<QCheckBox>(d, "CbTransfPGBL")->setChecked(true);
            QTest::mouseClick(vek::test::controle<QPushButton>(d, "btnOkTransf"), Qt::LeftButton);
        })
        .dialog("frmdlgTransferenciaExterna", [](QDialog *d) {
            vek::test::controle<QCheckBox>(d, "CbTransfOutros")->setChecked(true);
            QTest::mouseClick(vek::test::controle<QPushButton>(d, "btnOkTransf"), Qt::LeftButton);
        })
        .saveFile(arquivo) // the run's pages go into the file at its end
        .message(vek::ui::MessageType::Information, "Os relatórios abaixo não foram impressos:");
    // Every script step must be queued by now: trigger() comes back only after btnSai has closed
    // the window, and the checks below look at the finished run.
    fx->principal().ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // 44A's message comes after the file, in the run's list.
    QVERIFY(std::any_of(script.shown().cbegin(), script.shown().cend(), [](const auto &m) {
        // The script step gives only the opening of the message; here the whole text is compared,
        // which also proves that the list holds this single entry and nothing about 44B.
        return m.text == "Os relatórios abaixo não foram impressos:\n\n- Não foram preenchidas informações para o "
                         "Quadro 44A - Portabilidades Internas - Outros Planos.";
    }));
    // The result is empty when every text was found in this order, and otherwise serves as the
    // failure message. The order shows 44A's pages before 44B's in the one file.
    const QString falta = vek::test::linesInOrder(Linhas(arquivo), {
        "Quadro 44A - Portabilidades Internas - PGBL",
        "Tipo Plano Destino: VGBL Valor Transferido : 152.340,75 Carregamento : 0,00",
        "Quadro 44B - Portabilidades Externas - Outros Planos",
        "Tipo Transferência : Cessão"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    // Only the two previews are recorded; the printed run of 44A and 44B went to the file.
    QCOMPARE(gravador.documents.size(), 2);
    QCOMPARE(itemTexts(gravador.documents.at(0), "dbPlano"), QStringList{"PGBL"});
    QCOMPARE(gravador.documents.at(0).pages.first().text("lblpbrtCodCetip"), QString("Mnemônico"));
    QCOMPARE(itemTexts(gravador.documents.at(1), "dbCNFMNEMONICO"), QStringList({"", "AMOSTRA FIC"}));
}

// The same letter reads differently in each member: R is "Aceitação" for the other plans and
// "Receita" for PGBL. The members travel as int and are cast back in the test. A letter other than
// R and D gives an empty text.
void TestRelPortabilidades::tipoTransferencia_data()
{
    QTest::addColumn<int>("membro");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("texto");
    QTest::newRow("outros R") << int(TPortabilidadeRel::PortaExtOutros) << "R" << "Aceitação";
    QTest::newRow("outros D") << int(TPortabilidadeRel::PortaExtOutros) << "D" << "Cessão";
    QTest::newRow("PGBL R") << int(TPortabilidadeRel::PortaExtPGBL) << "R" << "Receita";
    QTest::newRow("PGBL D") << int(TPortabilidadeRel::PortaExtPGBL) << "D" << "Despesa";
    QTest::newRow("outra letra") << int(TPortabilidadeRel::PortaExtPGBL) << "X" << "";
}

void TestRelPortabilidades::tipoTransferencia()
{
    QFETCH(int, membro);
    QFETCH(QString, letra);
    QFETCH(QString, texto);
    QCOMPARE(TipoTransfPortabilidade(TPortabilidadeRel(membro), letra), texto);
}

void TestRelPortabilidades::blocosDaAmostra()
{
    // The sample's acceptance of a PGBL plan, printed as a receipt, and its
    // internal transfer from the PGBL plan into the VGBL plan.
    Amostra ref(Maio2010);
    TRptPortabilidade externa(TPortabilidadeRel::PortaExtPGBL);
    const rpt::Document doc = externa.Documento();
    QCOMPARE(itemTexts(doc, "dbTipoTransfSTR"), QStringList{"Receita"});
    QCOMPARE(itemTexts(doc, "lblTipoPlanoSTR"), QStringList{"Tipo Plano Transferido :"});
    QCOMPARE(itemTexts(doc, "dbtraEntCodigo"), QStringList{"01007"});
    QCOMPARE(itemTexts(doc, "dbtraValor"), QStringList{"84.500,00"});
    TRptPortabilidade interna(TPortabilidadeRel::TransfPGBL);
    const rpt::Document doc2 = interna.Documento();
    // One transfer prints as a block of four lines, destination before origin, with the texts of
    // each line joined by " | ".
    QCOMPARE(bandLines(doc2, "qrbDetalhe"),
             QStringList({"Tipo Plano Destino: | VGBL | Valor Transferido : | 152.340,75 | Carregamento : | 0,00",
                          "Tipo Plano Origem: | PGBL | Nº de Transferidos : | 3",
                          "Processo Destino: | 15414.000202/2009-22 - Renda por Sobrevivência - Capitalização",
                          "Processo Origem: | 15414.000101/2009-11 - Renda por Sobrevivência e Pecúlio - Capitalização"}));
}

void TestRelPortabilidades::planoQueNaoExisteMais()
{
    // An external cession of a traditional plan the company no longer has.
    Amostra ref(Maio2010, R"(
        INSERT INTO TransferenciasExternas (EntCodigo, mrfMesAno, traSeq, plnCodigo, traTipoTransf, traValor, traQtd,
            traTipoPlanoTransf, tpCodigo, traEntCodigo, traCarregPost) VALUES
            ('05432', '2010-05-01', 2, 99, 'R', 10, 1, 'O', 1, '01007', 0);
    )");
    // The inserted row has plan 99 and letter R, so it prints as "Aceitação" after the sample's
    // own "Cessão". A missing plan does not drop the transfer from the report.
    TRptPortabilidade rel(TPortabilidadeRel::PortaExtOutros);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(itemTexts(doc, "dbTipoTransfSTR"), QStringList({"Cessão", "Aceitação"}));
    // The process text is three parts joined by " - ", as in "10.005123/1998-01 - Pecúlio por
    // Morte - Repartição Simples". With no plan to read, all three are empty and only the
    // separators remain.
    QCOMPARE(itemTexts(doc, "dbProcessoSTR").last(), QString(" -  - "));
    QCOMPARE(itemTexts(doc, "lblProcessoSTR").first(), QString("Processo:"));
}

// quadro is the code ImprimeRelatorios takes, and the printed number is in the row's name: 58 is
// quadro 49. Messages are compared whole, punctuation included; 49B's ends without a period.
void TestRelPortabilidades::mensagens_data()
{
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("49") << "58" << "Não foram preenchidas informações para o Quadro 49 - PGBL - Rentabilidade.";
    QTest::newRow("49A") << "231"
                         << "Não foram preenchidas informações para o Quadro 49A - PGBL/VGBL - Coberture/Rentabilidade diferimento.";
    QTest::newRow("49B") << "232"
                         << "Não foram preenchidas informações para o Quadro 49B - PGBL/VGBL - Cobertura/Rentabilidade. Benefício";
    QTest::newRow("49C") << "341" << "Não foram preenchidas informações para o Quadro 49C - PGBL/VGBL - Patrimônio em Diferimento.";
    QTest::newRow("49D") << "342" << "Não foram preenchidas informações para o Quadro 49D - PGBL/VGBL - Patrimônio em Benefício.";
}

void TestRelPortabilidades::mensagens()
{
    // January 2010 holds no returns; the portability members' texts are
    // checked with their dialogs above and in the sample below.
    QFETCH(QString, quadro);
    QFETCH(QString, mensagem);
    Amostra ref(QDate(2010, 1, 1));
    vek::test::PreviewRecorder gravador;
    // Asked as a preview, so a report built by mistake would land in gravador. The test wants no
    // document and exactly one message.
    TfrmRelatorios::ImprimeRelatorios({quadro}, true);
    QVERIFY(gravador.documents.isEmpty());
    QCOMPARE(ref.avisos, QStringList{mensagem});
}

// Kind 15 has no short name in 49 but is "PRSA" in 49A and 49B, and 16 is "PRI-Prev." in 49B. A
// kind the member doesn't know keeps its line, with the plan left empty.
void TestRelPortabilidades::planosPorMembro()
{
    // One fund of kind 15 in each of 49, 49A and 49B, and one of kind 16 in 49B.
    Amostra ref(QDate(2005, 6, 1), R"(
        INSERT INTO MesesReferencia VALUES ('2005-06-01');
        INSERT INTO PGBLRENT (entCodigo, mrfMesAno, FUNCGC, QuaID, tpCodigo, pbrtValorPatrLiq, pbrtQtdCotas,
            pbrtQtdCotasResg, pbrtValorCota, pbrtRentabAno, pbrtRentabMes, pbrtCodCetip) VALUES
            ('05432', '2005-06-01', '11111111000191', 58, 15, 100, 10, 1, 10, 1.5, 0.25, 'CET58'),
            ('05432', '2005-06-01', '11111111000191', 58, 4, 200.25, 20, 0, 10, 2, 0.5, 'CET58B'),
            ('05432', '2005-06-01', '11111111000191', 231, 15, 100, 10, 1, 10, 1.5, 0.25, 'CET231'),
            ('05432', '2005-06-01', '11111111000191', 232, 16, 100, 10, 1, 10, 1.5, 0.25, 'CET232'),
            ('05432', '2005-06-01', '22222222000191', 232, 15, 1234567.5, 10, 1, 10, 1.5, 0.25, 'CET232B');
    )");
    const rpt::Document q49 = Lista(TRentabilidade::PGBL);
    QCOMPARE(itemTexts(q49, "dbPlano"), QStringList({"PGBL", ""}));
    // Kind 4 prints before kind 15 although it was inserted after it, so the lines don't follow
    // the order of insertion.
    QCOMPARE(itemTexts(q49, "dbpbrtCodCetip"), QStringList({"CET58B", "CET58"}));
    QCOMPARE(itemTexts(q49, "dbCNPJFundo").first(), QString("11.111.111/0001-91"));
    // The six sums without thousands separator.
    QCOMPARE(itemTexts(q49, "lblResumo"), QStringList{"TOTAL:"});
    // 100 + 200.25 = 300,25; below, 1.5 + 2 = 3,50 and 1 + 0 = 1,00.
    QCOMPARE(itemTexts(q49, "qrxpbrtValorPatrLiq"), QStringList{"300,25"});
    QCOMPARE(itemTexts(q49, "qrxpbrtRentabAno"), QStringList{"3,50"});
    QCOMPARE(itemTexts(q49, "qrxpbrtQtdCotasResg"), QStringList{"1,00"});
    QCOMPARE(itemTexts(Lista(TRentabilidade::Diferimento), "dbPlano"), QStringList{"PRSA"});
    const rpt::Document q49b = Lista(TRentabilidade::Beneficio);
    QCOMPARE(itemTexts(q49b, "dbPlano"), QStringList({"PRSA", "PRI-Prev."}));
    QCOMPARE(itemTexts(q49b, "dbpbrtValorPatrLiq").first(), QString("1.234.567,50"));
    // 100 + 1234567.5, printed without the thousands separator that the fund's own line above has.
    QCOMPARE(itemTexts(q49b, "qrxpbrtValorPatrLiq"), QStringList{"1234667,50"});
}

// The register row is in force from January 2009, so it covers March as well. March still printing
// the CETIP code shows that the month decides the switch, not whether a mnemonic exists.
void TestRelPortabilidades::mnemonicoAPartirDeAbril2009()
{
    // The same fund in March and in April 2009; its register row has a mnemonic.
    const char *const linhas = R"(
        INSERT INTO MesesReferencia VALUES ('2009-03-01'), ('2009-04-01');
        INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO, cnfInicioVigencia, cnfFimVigencia, CNFMNEMONICO) VALUES
            ('05432', '11111111000191', 4, '2009-01-01', '2100-01-01', 'FUNDO ABRIL');
        INSERT INTO PGBLRENT (entCodigo, mrfMesAno, FUNCGC, QuaID, tpCodigo, pbrtValorPatrLiq, pbrtCodCetip) VALUES
            ('05432', '2009-03-01', '11111111000191', 231, 4, 100, 'CETIP123'),
            ('05432', '2009-04-01', '11111111000191', 231, 4, 100, 'CETIP123'),
            ('05432', '2009-04-01', '22222222000191', 231, 4, 50, 'SEMCADASTRO');
    )";
    {
        // The block ends the March reference before the April one is made from the same rows.
        Amostra ref(QDate(2009, 3, 1), linhas);
        const rpt::Document doc = Lista(TRentabilidade::Diferimento);
        QCOMPARE(doc.pages.first().text("lblpbrtCodCetip"), QString("Código CETIP"));
        // The item keeps its name in both months; only its heading and its content change.
        QCOMPARE(itemTexts(doc, "dbpbrtCodCetip"), QStringList{"CETIP123"});
    }
    Amostra ref(QDate(2009, 4, 1), linhas);
    const rpt::Document doc = Lista(TRentabilidade::Diferimento);
    QCOMPARE(doc.pages.first().text("lblpbrtCodCetip"), QString("Mnemônico"));
    // The fund without a register row is left out.
    QCOMPARE(itemTexts(doc, "dbpbrtCodCetip"), QStringList{"FUNDO ABRIL"});
}

void TestRelPortabilidades::fundosSemCadastroNoMes()
{
    // A third 49C fund whose register row ended in April 2010, and the sample's
    // second fund twice in the register's view of the month (equal rows print once).
    Amostra ref(Maio2010, R"(
        INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO, cnfInicioVigencia, cnfFimVigencia, CNFMNEMONICO) VALUES
            ('05432', '45678901000175', 4, '2009-01-01', '2010-04-01', 'VENCIDO');
        INSERT INTO RentabilidadeFundos (entCodigo, mrfMesAno, FUNCGC, QuaID, rtfnValorPatrLiq) VALUES
            ('05432', '2010-05-01', '45678901000175', 341, 999);
    )");
    // The expired register row ends on 2010-04-01, one month short, so its fund is left out
    // although it has a value of 999 in May.
    const rpt::Document doc = Lista(TRentabilidade::FundosDiferimento);
    QCOMPARE(itemTexts(doc, "dbCNPJFundo"), QStringList({"12.345.678/0001-95", "23.456.789/0001-95"}));
    // A register row in force with an empty mnemonic still keeps its fund on the list; only the
    // cell is blank.
    QCOMPARE(itemTexts(doc, "dbCNFMNEMONICO"), QStringList({"", "AMOSTRA FIC"}));
    QVERIFY(itemTexts(doc, "dbPlano").isEmpty());
}

void TestRelPortabilidades::amostraEmPdf()
{
    QTemporaryDir dir;
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    const QString arquivo = dir.filePath("portabilidades.pdf");
    {
        Amostra ref(Maio2010);
        // The printer and the script's save step are given the same path, so the pages end up in
        // the file read below.
        rpt::currentPrinter().setOutputFileName(arquivo);
        vek::test::DialogScript script;
        script.dialog("frmdlgTransferenciaExterna", [](QDialog *d) {
            vek::test::controle<QCheckBox>(d, "CbTransfOutros")->setChecked(true);
            QTest::mouseClick(vek::test::controle<QPushButton>(d, "btnOkTransf"), Qt::LeftButton);
        });
        script.saveFile(arquivo);
        TfrmRelatorios::ImprimeRelatorios({"316"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(ref.avisos, QStringList());
    }
    QString falta = vek::test::linesInOrder(Linhas(arquivo), {
        "Quadro 44B - Portabilidades Externas - Outros Planos",
        "Tipo Transferência : Cessão",
        "Tipo Plano Transferido: Previdência Tradicional",
        "Processo: 10.005123/1998-01 - Pecúlio por Morte - Repartição Simples",
        "Valor Transferido : 23.120,40",
        "Nº de Transferidos : 1",
        "Código da Entidade : 01015",
        "Carregamento : 120,50"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));

    // A second file, so that the lines read below come from this report alone.
    const QString fundos = dir.filePath("q49c.pdf");
    {
        Amostra ref(Maio2010);
        rpt::currentPrinter().setOutputFileName(fundos);
        vek::test::DialogScript script;
        script.saveFile(fundos);
        ImprimeRentFundosDiferimento(false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(ref.avisos, QStringList());
    }
    // The column headings wrap onto a second line. The first fund has no mnemonic, so its figures
    // follow the CNPJ directly. Totals add the two funds, for example 3,41 + 2,90 = 6,31 and
    // 1.000.000,00 + 790.000,12 = 1790000,12, again without thousands separators.
    falta = vek::test::linesInOrder(Linhas(fundos), {
        "Quadro 49C - PGBL/VGBL - Patrimônio em Diferimento",
        "CNPJ do Fundo Mnemônico Rentab. Anual Valor da Cota Número de Cotas Rentabilidade Valor do PL Número de",
        "Mensal Cotas Resgatadas",
        "12.345.678/0001-95 3,41 1,25 1.000.000,00 0,72 1.250.000,50 12.500,00",
        "23.456.789/0001-95 AMOSTRA FIC 2,90 1,05 790.000,12 0,61 830.000,00 0,00",
        "TOTAL: 6,31 2,30 1790000,12 1,33 2080000,50 12500,00"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

QTEST_MAIN(TestRelPortabilidades)
#include "tst_relportabilidades.moc"
