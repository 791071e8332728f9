// The traditional pension and individual-life registers as a user drives them
// on the sample company in May 2010: both registers open at once from the
// menu, each inserting plans of its own kind through the checks, the rules
// and the duplicate refusal; a delete refused by a quadro and one that takes
// the plan's rows along; the print-out's bands and table groups, its hidden
// "Bloqueado:" and fixed commercialisation without blocked pension, its empty
// run without a header row, and the menu's printing.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "plans/CadPlanos.h"
#include "plans/RelCadPlanos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/report/Output.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QPrinter>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

TfrmCadPlanosDet *det(QDialog *d)
{
    return static_cast<TfrmCadPlanosDet *>(d);
}

void grava(TfrmCadPlanosDet *d)
{
    d->DBNavigatorVek1->Button(nbPost)->click();
}

void escolhe(vek::data::DBLookupComboBox *c, const char *campo, const QVariant &valor)
{
    vek::test::chooseKey(c, c->listSource()->dataSet(), QLatin1String(campo), valor);
}

} // namespace

class TestCadPlanos : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void doisRegistrosAbertosCadaUmComSeuTipo();
    void exclusao();
    void relatorio();
    void relatorioSemBloqueadosESemCabecalho();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    void abre(const char *extra = "")
    {
        fx = vek::test::MainWindowFixture::withSample("05432", QDate(2010, 5, 1), extra);
    }
    int conta(const QString &where)
    {
        return fx->db().connection().scalar("SELECT COUNT(*) FROM " + where).toInt();
    }
};

void TestCadPlanos::cleanup()
{
    fx.reset();
}

void TestCadPlanos::doisRegistrosAbertosCadaUmComSeuTipo()
{
    abre();
    fx->principal().ItemMenu("CadastrodeplanosVidaInd")->trigger();
    fx->principal().ItemMenu("CadPlanBen")->trigger();
    TfrmCadPlanos *vida = FormularioAberto<TfrmCadPlanos>("2"), *prev = FormularioAberto<TfrmCadPlanos>("1");
    QVERIFY(vida && prev && vida->isVisible() && prev->isVisible());
    QCOMPARE(prev->windowTitle(), QString("Cadastro de Planos/Benefícios"));
    QCOMPARE(vida->windowTitle(), QString("Cadastro de Planos de Vida Individual/Dotal"));
    QCOMPARE(prev->fraFiltroCadastro->QuadrosValidar, QString("2"));
    QCOMPARE(vida->fraFiltroCadastro->QuadrosValidar, QString("212"));
    // Opening a register again brings its own window back, and leaves the other's kind alone.
    fx->principal().ItemMenu("CadPlanBen")->trigger();
    fx->principal().ItemMenu("CadastrodeplanosVidaInd")->trigger();
    QCOMPARE(FormularioAberto<TfrmCadPlanos>("1"), prev);
    QCOMPARE(FormularioAberto<TfrmCadPlanos>("2"), vida);
    QCOMPARE(vida->TipoPlano(), 2);
    QCOMPARE(vida->sqlCadastro->recordCount(), 1);
    QVERIFY(vida->sqlCadastro->locate("plnCodigo", 5));
    QVERIFY(prev->sqlCadastro->locate("plnCodigo", 3) && prev->sqlCadastro->locate("plnCodigo", 4));
    QVERIFY(!prev->sqlCadastro->locate("plnCodigo", 5));

    // An individual-life plan: the new-plan defaults, the checks, then stored as kind 2.
    DialogScript script;
    script.dialog("frmCadPlanosDet", [](QDialog *dlg) {
        TfrmCadPlanosDet *d = det(dlg);
        QCOMPARE(d->windowTitle(), QString("Cadastro de Planos de Vida Individual/Dotal"));
        QVERIFY(d->pnlComercializacao->isHidden());
        QCOMPARE(d->dbEvento->keyValue().toInt(), 3);
        QCOMPARE(d->cbPagamentoBen->keyValue().toInt(), 1);
        QVERIFY(!d->cbCobertura->isEnabled() && d->cbCobertura->currentText().isEmpty());
        QVERIFY(!d->cbRenda->isEnabled());
        QCOMPARE(d->cbDiferimento->keyValue().toInt(), 1);
        QCOMPARE(d->cbPlanos->keyValue().toInt(), 1);
        QCOMPARE(d->cbgeralFem->keyValue().toInt(), 1);
        QCOMPARE(d->cbgeralMasc->keyValue().toInt(), 1);
        QVERIFY(!d->cbMortInv->isEnabled());
        // Only the kind's types valid in the month are offered.
        QCOMPARE(d->sqlTipos->recordCount(), 4);
        grava(d);
        QVERIFY(d->isVisible());
        typeInto(d->dbTaxaJuros, "0");
        typeInto(d->DbCarregamento, "5");
        grava(d); // no type yet
        escolhe(d->dbTipoPlano, "tpbSeq", 3);
        // Disability with income: the disability tables, 31 and 39.
        escolhe(d->dbEvento, "Tpevid", 2);
        QVERIFY(d->cbCobertura->isEnabled() && !d->cbDiferimento->isEnabled());
        escolhe(d->cbPagamentoBen, "tppgid", 2);
        QVERIFY(d->cbRenda->isEnabled());
        QCOMPARE(d->cbMortInv->keyValue().toInt(), 31);
        QCOMPARE(d->cbEntrInv->keyValue().toInt(), 39);
        QVERIFY(!d->cbgeralFem->isEnabled());
        grava(d); // no process number
        typeInto(d->txtNumeroProcesso, "15414.000404/2010-44");
        typeInto(d->DbCarregamento, "150");
        grava(d); // a loading above 100%
        QVERIFY(d->isVisible());
        typeInto(d->DbCarregamento, "5");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "Preenchimento Obrigatório para o campo \"Taxa de Juros(%)\"");
    script.message(MessageType::Error, "Tipo de Plano/Benefício deve ser preenchido.");
    script.message(MessageType::Error, "O campo \"Número de Processo\" deve ser preenchido.");
    script.message(MessageType::Error, "O campo \"Carregamento Máximo(%)\" deve estar entre 0 e 100");
    vida->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Codes continue over every kind: 6 after the sample's five plans.
    QCOMPARE(conta("Planos WHERE entCodigo = '05432' AND plnCodigo = 6 AND tpCodigo = 2 AND tpbSeq = 3 AND tpevid = 2 "
                   "AND tppgid = 2 AND tprenid = '01' AND tboidMortInv = 31 AND tboidEntrInv = 39 AND tboidMortFem IS NULL "
                   "AND tpdid IS NULL AND tpcbid = 1 AND plnSituPlano = 'N' AND plnAtivo = 'A'"),
             1);
    QVERIFY(vida->sqlCadastro->locate("plnCodigo", 6));

    // A plan of the other kind with the sample plan 3's values is a duplicate until its regime differs.
    script.dialog("frmCadPlanosDet", [](QDialog *dlg) {
        TfrmCadPlanosDet *d = det(dlg);
        QCOMPARE(d->windowTitle(), QString("Cadastro de Planos/Benefícios"));
        QVERIFY(d->pnlComercializacao->isVisible() && d->pnlComercializacao->isEnabled());
        typeInto(d->txtNumeroProcesso, "10.005123/1998-01");
        escolhe(d->dbTipoPlano, "tpbSeq", 4);
        escolhe(d->dbEvento, "Tpevid", 1);
        escolhe(d->cbRegime, "trgCodigo", 2);
        typeInto(d->dbTaxaJuros, "0");
        typeInto(d->DbCarregamento, "10");
        grava(d);
        QVERIFY(d->isVisible());
        escolhe(d->cbRegime, "trgCodigo", 3);
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "Plano já cadastrado");
    prev->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Planos WHERE entCodigo = '05432' AND plnCodigo = 7 AND tpCodigo = 1 AND trgCodigo = 3 AND tpevid = 1 AND tpcbid = 1"), 1);

    // Editing a plan without changes is no duplicate of itself; changing its
    // payment from income clears the income and turns the beneficiary tables off.
    fx->db().connection().execute("UPDATE Planos SET tpevid = 1, tboidBenFem = 1, tboidBenMasc = 1 WHERE plnCodigo = 4");
    prev->DoChangeFilter();
    QVERIFY(prev->sqlCadastro->locate("plnCodigo", 4));
    script.dialog("frmCadPlanosDet", [](QDialog *dlg) {
        TfrmCadPlanosDet *d = det(dlg);
        QVERIFY(d->cbMortFem->isEnabled());
        QCOMPARE(d->pnlComercializacao->itemIndex(), 1);
        escolhe(d->cbPagamentoBen, "tppgid", 1);
        QVERIFY(!d->cbRenda->isEnabled() && !d->cbMortFem->isEnabled());
        grava(d);
        QVERIFY(!d->isVisible());
    });
    prev->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Planos WHERE entCodigo = '05432' AND plnCodigo = 4 AND tpCodigo = 1 AND tppgid = 1 AND tprenid IS NULL AND plnSituPlano = 'B'"), 1);
}

void TestCadPlanos::exclusao()
{
    abre("INSERT INTO Resgates (entCodigo, mrfMesAno, plnCodigo, rgtTotalValor) VALUES "
         "('05432', '2010-04-01', 3, 0), ('05432', '2010-05-01', 4, 12);"
         "INSERT INTO Periodo (entCodigo, plnCodigo, perInicioComercializacao) VALUES ('05432', 3, '2009-01-01');");
    AbreCadPlanos();
    TfrmCadPlanos *frm = FormularioAberto<TfrmCadPlanos>("1");
    DialogScript script;
    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 4));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    script.message(MessageType::Error, "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Resgates");
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Planos WHERE entCodigo = '05432' AND plnCodigo = 4"), 1);
    QCOMPARE(conta("Resgates WHERE plnCodigo = 4"), 1);

    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 3));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Planos WHERE entCodigo = '05432' AND plnCodigo = 3"), 0);
    QCOMPARE(conta("Resgates WHERE plnCodigo = 3") + conta("Periodo WHERE plnCodigo = 3"), 0);
    QVERIFY(!frm->sqlCadastro->locate("plnCodigo", 3));
    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 4));
}

void TestCadPlanos::relatorio()
{
    // A death plan with income "01" besides the sample's three.
    abre("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, plnSituPlano, plnAtivo, tpevid, "
         "tppgid, tprenid, tpcbid, trgCodigo, tboidMortFem, tboidMortMasc, tboidBenFem, tboidBenMasc) VALUES "
         "('05432', 9, 1, 'P-MORTE', 3, 'N', 'i', 1, 2, '01', 1, 1, 1, 2, 3, 1)");
    TRptCadPlanosBeneficios rel(1);
    const vek::report::Document doc = rel.Documento();
    // Ordered by type (Pecúlio, Pensão, Renda) and regime.
    QCOMPARE(vek::test::itemTexts(doc, "dbplnNumProc"),
             QStringList({"10.005123/1998-01", "P-MORTE", "10.005456/1995-02"}));
    QCOMPARE(vek::test::itemTexts(doc, "lblGrupo1"),
             QStringList({"Mortalidade Geral", "Mortalidade Beneficiário", "Mortalidade Geral"}));
    QCOMPARE(vek::test::itemTexts(doc, "lblGrupo2").filter("Mortalidade"), QStringList({"Mortalidade Geral "}));
    QCOMPARE(vek::test::itemTexts(doc, "dbGrupo1Valor1"), QStringList({"AT-2000", "BR-EMSsb", "AT-83"}));
    QCOMPARE(vek::test::itemTexts(doc, "dbGrupo2Valor2"), QStringList({"AT-83"}));
    QCOMPARE(vek::test::itemTexts(doc, "dbBloqueado"), QStringList({"Novo", "Novo", "Bloqueado"}));
    QCOMPARE(vek::test::itemTexts(doc, "dbAtivo"), QStringList({"Ativo", "Inativo", "Ativo"}));
    // The survival plan shows its plan type, the others their coverage.
    QCOMPARE(vek::test::itemTexts(doc, "lbltppsnome").size(), 1);
    QCOMPARE(vek::test::itemTexts(doc, "lbltpcbnome").size(), 2);

    // The individual-life register from the menu, on a printer pointed at a file.
    QTemporaryDir dir;
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(dir.filePath("vida.pdf"));
    {
        DialogScript script;
        script.saveFile(dir.filePath("vida.pdf"));
        fx->principal().ItemMenu("Cadastrodeplanosdevidaindividual1")->trigger();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    const QString texto = vek::test::pdfText(dir.filePath("vida.pdf"));
    QVERIFY2(texto.contains("Cadastro de Planos de Vida Individual/Dotal"), qPrintable(texto));
    QVERIFY(texto.contains("15414.000303/2008-33"));
    QVERIFY(texto.contains("Mortalidade de Inválidos") && texto.contains("Winklevoss"));
    QVERIFY(texto.contains("Entrada em Invalidez") && texto.contains("Álvaro Vindas"));
    QVERIFY(!texto.contains("10.005123/1998-01"));
}

void TestCadPlanos::relatorioSemBloqueadosESemCabecalho()
{
    abre("UPDATE Entidades SET pdeOperPrevidenciaBloq = 0 WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01'");
    {
        TRptCadPlanosBeneficios rel(1);
        const vek::report::Document doc = rel.Documento();
        QCOMPARE(vek::test::itemTexts(doc, "dbplnNumProc").size(), 2);
        QVERIFY(vek::test::itemTexts(doc, "lblBloqueado").isEmpty());
        QVERIFY(vek::test::itemTexts(doc, "dbBloqueado").isEmpty());
    }
    // Without blocked pension the commercialisation of a new plan stays "N".
    AbreCadPlanos();
    DialogScript script;
    script.dialog("frmCadPlanosDet", [](QDialog *dlg) {
        TfrmCadPlanosDet *d = det(dlg);
        QVERIFY(d->pnlComercializacao->isVisible() && !d->pnlComercializacao->isEnabled());
        QCOMPARE(d->pnlComercializacao->itemIndex(), 0);
        d->DBNavigatorVek1->Button(nbCancel)->click();
    });
    FormularioAberto<TfrmCadPlanos>("1")->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // No header row of the company in the month: nothing to print.
    const TReferencia anterior = ReferenciaAtual();
    const auto restaura = qScopeGuard([anterior] { vek::test::RestauraReferencia(anterior); });
    vek::test::AlteraReferencia([](TReferencia &r) { r.MesAno = QDate(2031, 1, 1); });
    TRptCadPlanosBeneficios rel(1);
    QVERIFY(rel.qrBasico.dataSource->isEmpty());
}

QTEST_MAIN(TestCadPlanos)
#include "tst_cadplanos.moc"
