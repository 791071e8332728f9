// The plan and fund registers as a user drives them on the sample company in
// May 2010: a PGBL plan entered from the menu through the checks of a save,
// the process-data copy, a fund added from the detail and the duplicate
// refusal; a refused post keeps the window; a plan delete refused by a quadro
// and one that takes its rows along; the fund dialog's refusals; the fund
// delete refused while linked and confirmed twice with administrators; the
// VGBL list refused to a company that does not operate life.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "plans/CadFundos.h"
#include "plans/CadPlanosFundos.h"
#include "plans/ExcluiFundo.h"
#include "plans/Fundos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "frame/KERVODBCtrls.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

TfrmPlanosFundosDet *det(QDialog *d)
{
    return static_cast<TfrmPlanosFundosDet *>(d);
}

void grava(TfrmPlanosFundosDet *d)
{
    d->DBNavigatorVek1->Button(nbPost)->click();
}

void marca(QListWidget *lista, const QString &cnpjFormatado)
{
    const auto itens = lista->findItems(cnpjFormatado, Qt::MatchExactly);
    QCOMPARE(itens.size(), 1);
    itens.first()->setCheckState(Qt::Checked);
}

QStringList itens(QListWidget *lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->text() + (lista->item(i)->checkState() == Qt::Checked ? " X" : "");
    return r;
}

} // namespace

// The open PGBL list.
static TfrmPlanosFundos *JanelaPGBL()
{
    return FormularioAberto<TfrmPlanosFundos>("PGBL");
}

class TestCadPlanosFundos : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void planoPGBLIncluidoComoUsuario();
    void gravacaoRecusadaMantemAJanela();
    void vinculoRecusadoMantemODigitado_data();
    void vinculoRecusadoMantemODigitado();
    void exclusaoDePlanos();
    void fundosIncluidosEExcluidos();
    void vgblSoParaQuemOperaVida();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    void abre(QDate mes = QDate(2010, 5, 1), const char *extra = "")
    {
        fx = std::make_unique<vek::test::MainWindowFixture>(
            [extra](vek::test::TestDb &db) {
                // The register as the plans' three funds: the exclusive fund of the asset pages aside.
                db.exec("DELETE FROM Fundos WHERE entCodigo = '05432' AND funCGC = '45678901000175'");
                db.exec(extra);
            },
            "05432", mes, vek::test::TestDb::WithSample);
    }
    int maiorPlano() // the code of the plan just stored
    {
        return fx->db().connection().scalar("SELECT MAX(plnCodigo) FROM Planos WHERE entCodigo = '05432'").toInt();
    }
    int conta(const QString &where)
    {
        return fx->db().connection().scalar("SELECT COUNT(*) FROM " + where).toInt();
    }
};

void TestCadPlanosFundos::cleanup()
{
    fx.reset();
}

void TestCadPlanosFundos::planoPGBLIncluidoComoUsuario()
{
    abre();
    fx->principal().ItemMenu("CadPGBL")->trigger();
    TfrmPlanosFundos *frm = JanelaPGBL();
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Cadastro de Planos PGBL, PAGP, PRGP, PRSA, PRI"));
    vek::data::DataSet *lista = frm->sqlCadastro;
    QVERIFY(lista->locate("plnCodigo", 1));
    QCOMPARE(lista->fieldByName("TipoPlano").asString(), QString("PGBL"));
    QCOMPARE(lista->fieldByName("Tipo").asString(), QString("Composto"));
    QVERIFY(!lista->locate("plnCodigo", 2)); // the VGBL plan is the other family's

    DialogScript script;
    script.dialog("frmPGBLDet", [this](QDialog *dlg) {
        TfrmPlanosFundosDet *d = det(dlg);
        QCOMPARE(d->DbrTipo->itemIndex(), 0);
        QCOMPARE(d->pnlTipo->itemIndex(), 0); // "Soberano"
        QVERIFY(d->txtPercRendaMin->isReadOnly());
        QCOMPARE(itens(d->chklstCNPJFundos),
                 QStringList({"12.345.678/0001-95", "23.456.789/0001-95", "34.567.890/0001-30"}));
        QCOMPARE(itens(d->chklstCNPJFBen), itens(d->chklstCNPJFundos));
        QVERIFY(!d->cmbTipoPlanoBeneficio->currentText().isEmpty());
        grava(d); // no process number
        QVERIFY(d->isVisible());

        // A new number copies nothing: what was typed stays.
        typeInto(d->txtNomeFantasia, "Meu Plano");
        typeInto(d->txtNumProc, "15414.000999/2010-99");
        emit d->txtNumProc->editingFinished(); // the user leaves the edit
        QCOMPARE(d->txtNomeFantasia->text(), QString("Meu Plano"));
        // The sample PGBL plan's number copies its process data.
        typeInto(d->txtNumProc, "15414.000101/2009-11");
        emit d->txtNumProc->editingFinished();
        QCOMPARE(d->txtNomeFantasia->text(), QString("Amostra PGBL Composto"));
        QCOMPARE(d->pnlTipo->itemIndex(), 2); // "Composto", with its percentages
        QVERIFY(!d->txtPercRendaMin->isReadOnly());
        QVERIFY(d->cbRenda->isEnabled());

        grava(d); // no fund ticked
        QCOMPARE(d->pgcPaginas->currentIndex(), 0);

        // A fund added from the window is listed, unticked.
        d->btnIncluiFundo->click();
        QCOMPARE(d->chklstCNPJFundos->count(), 4);
        marca(d->chklstCNPJFundos, "11.222.333/0001-81");
        marca(d->chklstCNPJFBen, "34.567.890/0001-30");
        grava(d); // the same process, payment and income as the sample plan
        QVERIFY(d->isVisible());

        // A single payment has no income: accepted.
        vek::test::chooseKey(d->cbPagamentoBen, d->cbPagamentoBen->listSource()->dataSet(), "tppgid", 1);
        QVERIFY(!d->cbRenda->isEnabled());
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "É obrigatório o preenchimento do campo \"Processo\"");
    script.message(MessageType::Error, "É obrigatório selecionar pelo menos um \"CNPJ do Fundo\"");
    script.dialog("frmFundos", [](QDialog *dlg) {
        auto *f = static_cast<TfrmFundos *>(dlg);
        QCOMPARE(f->windowTitle(), QString("Fundos de Investimento"));
        typeInto(f->txtCGCFundo, "11222333000181");
        f->btnOk->click();
    });
    script.message(MessageType::Error,
                   "Já existe um PGBL/PAGP/PRGP/PRSA/PRI com este Número de Processo, Pagamento de Benefícios e Renda");
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // The code after the company's largest over every kind; the copied data, the links by digits.
    const QString novo = QString::number(maiorPlano());
    QCOMPARE(conta("Planos WHERE entCodigo = '05432' AND plnCodigo = " + novo + " AND tpCodigo = 4 AND tppgid = 1 "
                   "AND tprenid IS NULL AND plnTipo = 'C' AND plnPercRendaMin = 10 AND plnPartRV = 40 "
                   "AND pnlCarregamento = 5 AND plnNomeFantasia = 'Amostra PGBL Composto' AND plnSituPlano = 'N'"),
             1);
    QCOMPARE(conta("Fundos WHERE entCodigo = '05432' AND funCGC = '11222333000181'"), 1);
    QCOMPARE(fx->db().connection().scalar("SELECT group_concat(funCGC) FROM PlanosCNPJ WHERE plnCodigo = " + novo).toString(),
             QString("11222333000181"));
    QCOMPARE(conta("PlanosCNPJEFBEN WHERE plnCodigo = " + novo + " AND funCGC = '34567890000130'"), 1);
    QVERIFY(lista->locate("plnCodigo", novo.toInt()));

    // Editing: the stored links are ticked, a dangling one stops nothing.
    fx->db().connection().execute("INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('05432', 1, '00000000000000')");
    QVERIFY(lista->locate("plnCodigo", 1));
    script.dialog("frmPGBLDet", [](QDialog *dlg) {
        TfrmPlanosFundosDet *d = det(dlg);
        QVERIFY(!d->DbrTipo->isEnabled());
        QCOMPARE(itens(d->chklstCNPJFundos), QStringList({"11.222.333/0001-81", "12.345.678/0001-95 X",
                                                          "23.456.789/0001-95 X", "34.567.890/0001-30"}));
        QCOMPARE(itens(d->chklstCNPJFBen).filter(" X"), QStringList({"34.567.890/0001-30 X"}));
        d->DBNavigatorVek1->Button(nbCancel)->click();
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Viewing: each list holds the plan's own funds, ticked, and follows the navigator.
    QVERIFY(lista->locate("plnCodigo", 1));
    script.dialog("frmPGBLDet", [](QDialog *dlg) {
        TfrmPlanosFundosDet *d = det(dlg);
        QCOMPARE(itens(d->chklstCNPJFundos),
                 QStringList({"00.000.000/0000-00 X", "12.345.678/0001-95 X", "23.456.789/0001-95 X"}));
        QCOMPARE(itens(d->chklstCNPJFBen), QStringList({"34.567.890/0001-30 X"}));
        QCOMPARE(d->cmbTipoPlanoBeneficio->currentText(), QString("Renda por Sobrevivência e Pecúlio"));
        d->DBNavigatorVek1->Button(nbNext)->click();
        QCOMPARE(itens(d->chklstCNPJFundos), QStringList({"11.222.333/0001-81 X"}));
        d->btnSair->click();
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// A post the data layer refuses (a field the quadro requires) keeps the
// window with what was typed, and stores neither the plan nor its links.
void TestCadPlanosFundos::gravacaoRecusadaMantemAJanela()
{
    abre(QDate(2010, 5, 1), "UPDATE bib_DefCampos SET cmpObrigatorio = 2 WHERE cmpID = 6109");
    AbrePGBL();
    DialogScript script;
    script.dialog("frmPGBLDet", [this](QDialog *dlg) {
        TfrmPlanosFundosDet *d = det(dlg);
        typeInto(d->txtNumProc, "15414.000303/2010-33");
        marca(d->chklstCNPJFundos, "23.456.789/0001-95");
        typeInto(d->dbTaxaJuros, "0");
        typeInto(d->DbCarregamento, "2");
        grava(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtNumProc->text(), QString("15414.000303/2010-33"));
        // A negative term is refused as well, and nothing is stored.
        typeInto(d->txtPrazoResgates, "-12");
        grava(d);
        QVERIFY(d->isVisible());
        QCOMPARE(conta("Planos WHERE plnNumProc = '15414.000303/2010-33'"), 0);
        typeInto(d->txtPrazoResgates, "12");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "O campo 'Prazo entre Resgates' deve ter um valor.")
        .message(MessageType::Error, "Não é permitido valor negativo no campo \"Prazo entre Resgates\"");
    JanelaPGBL()->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QString novo = QString::number(maiorPlano());
    QCOMPARE(conta("Planos WHERE plnNumProc = '15414.000303/2010-33' AND plnCodigo = " + novo + " AND plnPrazoResgates = 12"), 1);
    QCOMPARE(conta("PlanosCNPJ WHERE plnCodigo = " + novo + " AND funCGC = '23456789000195'"), 1);
}

void TestCadPlanosFundos::vinculoRecusadoMantemODigitado_data()
{
    QTest::addColumn<bool>("novo");
    QTest::newRow("inclusão") << true;
    QTest::newRow("edição") << false;
}

// A fund link the database refuses: nothing stored, the list as it was, the
// window open with what was typed and Post enabled; the retry stores it all.
void TestCadPlanosFundos::vinculoRecusadoMantemODigitado()
{
    QFETCH(bool, novo);
    abre(QDate(2010, 5, 1), "CREATE TRIGGER falha BEFORE INSERT ON PlanosCNPJ BEGIN SELECT RAISE(ABORT, 'falha'); END;");
    AbrePGBL();
    vek::data::DataSet *lista = JanelaPGBL()->sqlCadastro;
    const int planos = lista->recordCount();
    const QString antes = fx->db().connection().scalar("SELECT group_concat(plnCodigo || plnNumProc) FROM Planos").toString();
    QVERIFY(lista->locate("plnCodigo", 1));
    DialogScript script;
    script.dialog("frmPGBLDet", [&](QDialog *dlg) {
        TfrmPlanosFundosDet *d = det(dlg);
        typeInto(d->txtNumProc, "15414.000404/2010-44");
        if (novo) {
            marca(d->chklstCNPJFundos, "23.456.789/0001-95");
            typeInto(d->dbTaxaJuros, "0");
            typeInto(d->DbCarregamento, "2");
            typeInto(d->txtPrazoResgates, "12");
        }
        grava(d);
        QVERIFY(d->isVisible());
        QCOMPARE(fx->db().connection().scalar("SELECT group_concat(plnCodigo || plnNumProc) FROM Planos").toString(), antes);
        QCOMPARE(d->txtNumProc->text(), QString("15414.000404/2010-44"));
        QVERIFY(d->DBNavigatorVek1->Button(nbPost)->isEnabled());
        QCOMPARE(lista->state(), novo ? vek::data::DataSetState::Insert : vek::data::DataSetState::Edit);
        fx->db().exec("DROP TRIGGER falha");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "A base de dados recusou a operação.");
    if (novo)
        JanelaPGBL()->fraFiltroCadastro->btnInsere->click();
    else
        JanelaPGBL()->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QString codigo = novo ? QString::number(maiorPlano()) : QStringLiteral("1");
    QCOMPARE(conta("Planos WHERE plnNumProc = '15414.000404/2010-44' AND plnCodigo = " + codigo), 1);
    QVERIFY(conta("PlanosCNPJ WHERE plnCodigo = " + codigo) > 0);
    QCOMPARE(lista->recordCount(), planos + (novo ? 1 : 0));
}

void TestCadPlanosFundos::exclusaoDePlanos()
{
    abre();
    auto &c = fx->db().connection();
    c.execute("INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID, vdrValor) VALUES "
              "('05432', '2010-04-01', '12345678000195', 1, 1, 0), ('05432', '2010-05-01', '12345678000195', 1, 1, 0)");
    c.execute("INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1) VALUES "
              "('05432', '2010-05-01', 1, 0), ('05432', '2010-04-01', 2, 100)");
    // The PGBL plan without the sample's provisions, which would keep it.
    c.execute("DELETE FROM ValoresProvMat WHERE entCodigo = '05432' AND plnCodigo = 1");
    AbreVGBL();
    TfrmPlanosFundos *vgbl = FormularioAberto<TfrmPlanosFundos>("VGBL");
    QVERIFY(vgbl && vgbl->isVisible());
    QVERIFY(vgbl->sqlCadastro->locate("plnCodigo", 2));
    QCOMPARE(vgbl->sqlCadastro->fieldByName("Tipo").asString(), QString("Soberano"));
    DialogScript script;
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    script.message(MessageType::Error,
                   "Este plano não pode ser excluído pois existem registros vinculados no Quadro de Contribuições");
    vgbl->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Planos WHERE entCodigo = '05432' AND plnCodigo = 2"), 1);
    QCOMPARE(conta("PlanosCNPJ WHERE plnCodigo = 2"), 1);

    // The PGBL plan with zero contributions goes, with its rows of every month.
    AbrePGBL();
    QVERIFY(JanelaPGBL()->sqlCadastro->locate("plnCodigo", 1));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    JanelaPGBL()->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    for (const char *t : {"Planos", "PlanosCNPJ", "PlanosCNPJEFBEN", "Contribuicoes", "ValoresProvMatFundo"})
        QVERIFY2(conta(QString(t) + " WHERE entCodigo = '05432' AND plnCodigo = 1") == 0, t);
    QCOMPARE(JanelaPGBL()->sqlCadastro->recordCount(), 0);
}

void TestCadPlanosFundos::fundosIncluidosEExcluidos()
{
    abre();
    auto &c = fx->db().connection();
    // The dialog: a duplicate, nothing typed and a wrong number keep it open and say so.
    DialogScript script;
    script.dialog("frmFundos", [](QDialog *dlg) {
        auto *f = static_cast<TfrmFundos *>(dlg);
        typeInto(f->txtCGCFundo, "12345678000195");
        f->btnOk->click();
        QVERIFY(f->isVisible());
        typeInto(f->txtCGCFundo, "");
        f->btnOk->click();
        QVERIFY(f->isVisible());
        typeInto(f->txtCGCFundo, "11222333000100");
        f->btnOk->click();
        QVERIFY(f->isVisible());
        f->btnCancel->click();
    });
    script.message(MessageType::Error, MsgFundoCadastrado)
        .message(MessageType::Error, MsgFundoSemCNPJ)
        .message(MessageType::Error, "CNPJ inválido.");
    QString empresa = "x", cnpj = "y";
    QVERIFY(!IncluiNovoFundo(empresa, cnpj));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(empresa + cnpj, QString("xy"));
    QCOMPARE(conta("Fundos WHERE entCodigo = '05432'"), 3);

    script.dialog("frmFundos", [](QDialog *dlg) {
        auto *f = static_cast<TfrmFundos *>(dlg);
        // It opens with the focus in the field: the digits typed at once land in the mask.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QCoreApplication::processEvents();
        QVERIFY(f->txtCGCFundo->hasFocus());
        QTest::keyClicks(f->txtCGCFundo, "44555666000181");
        f->btnOk->click();
    });
    QVERIFY(IncluiNovoFundo(empresa, cnpj));
    QCOMPARE(empresa + "/" + cnpj, QString("05432/44555666000181"));
    c.execute("INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao) VALUES "
              "('05432', '2010-04-01', '44555666000181', '2010-04-02'), ('05432', '2010-05-01', '44555666000181', '2010-05-03')");

    // The delete window: a fund of a plan stays; the new one goes after two confirmations, with its administrators.
    script.dialog("frmExcluiFundo", [](QDialog *dlg) {
        auto *w = static_cast<TfrmExcluiFundo *>(dlg);
        QCOMPARE(w->sqlFundos->recordCount(), 4);
        QCOMPARE(w->sqlFundos->fieldByName("CNPJ").asString(), QString("12.345.678/0001-95"));
        w->btnExclui->click();
        QVERIFY(w->sqlFundos->locate("FUNCGC", "44555666000181"));
        w->btnExclui->click();
        QCOMPARE(w->sqlFundos->recordCount(), 3);
        w->btnSair->click();
    });
    script.message(MessageType::Confirmation, MsgConfirmaFundo, Answer::Yes);
    script.message(MessageType::Error, MsgFundoAssociado);
    script.message(MessageType::Confirmation, MsgConfirmaFundo, Answer::Yes);
    script.message(MessageType::Confirmation, MsgFundoComDependentes, Answer::Yes);
    fx->principal().ItemMenu("ExcluiFundo")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Fundos WHERE funCGC = '12345678000195'"), 1);
    QCOMPARE(conta("Fundos WHERE funCGC = '44555666000181'"), 0);
    QCOMPARE(conta("PGBLAdmin WHERE funCGC = '44555666000181'"), 0);

    // A company without funds cannot open the window.
    fx->db().exec("DELETE FROM PlanosCNPJ; DELETE FROM PlanosCNPJEFBEN; DELETE FROM Fundos");
    script.message(MessageType::Error, MsgSemFundos);
    fx->principal().ItemMenu("ExcluiFundo")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestCadPlanosFundos::vgblSoParaQuemOperaVida()
{
    abre(QDate(2010, 1, 1));
    DialogScript script;
    script.message(MessageType::Information, "Este formulário está vigente somente para Seguradoras que operam com Vida.");
    AbreVGBL();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QTRY_VERIFY(!FormularioAberto<TfrmPlanosFundos>("VGBL"));
}

QTEST_MAIN(TestCadPlanosFundos)
#include "tst_cadplanosfundos.moc"
