// The fund administrators' window as a user drives it from the menu on the
// sample company in May 2010: the current administrator is the latest, a new
// one on a date already taken is refused and the delegation is asked for; the
// history of a delegated fund edited with the box unticked; the delete of the
// last entry back to the empty fund, where a cancel starts again; a company
// whose funds no longer qualify cannot save an entry without a fund; no plans,
// no window.

#include "app/Princ.h"
#include "frame/Busca.h"
#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/ListaQuadros.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "plans/PGBLAdm.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const char *const Fundo1 = "12345678000195"; // Alfa, then Beta from the 17th
const char *const Fundo2 = "23456789000195"; // Alfa, delegated
const char *const Fundo3 = "34567890000130"; // none

void tipaData(TKERVODBDateEdit *e, const QString &digitos)
{
    e->setFocus();
    e->selectAll();
    e->setCursorPosition(0);
    QTest::keyClicks(e, digitos);
}

} // namespace

class TestPGBLAdm : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void novoAdministradorComoUsuario();
    void historicoDelegacaoEExclusao();
    void semFundoNaoGrava();
    void semPlanosNaoAbre();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TfrmPGBLAdm *abre(const char *extra = "", bool menu = true)
    {
        fx = vek::test::MainWindowFixture::withSample([extra](vek::test::TestDb &db) { db.exec(extra); },
                                                      QDate(2010, 5, 1));
        if (menu)
            fx->principal().ItemMenu("CadAdmPGBL")->trigger();
        return FormularioAberto<TfrmPGBLAdm>();
    }
    QString paginas(TfrmPGBLAdm *frm)
    {
        return controle<TCaderno>(frm, "bokEstado")->Mostrada() + "/" + controle<TCaderno>(frm, "bokAdmin")->Mostrada();
    }
    vek::data::DataSet *admin(TfrmPGBLAdm *frm) { return frm->findChild<vek::data::DataSet *>("sqlPGBLAdmin"); }
    void escolheFundo(TfrmPGBLAdm *frm, const char *fundo)
    {
        auto *cmb = controle<vek::data::DBLookupComboBox>(frm, "cmbCGCFundo");
        vek::test::chooseKey(cmb, cmb->listSource()->dataSet(), "funCGC", QString(fundo));
    }
    void clica(TfrmPGBLAdm *frm, const char *nav, TNavigateBtn b)
    {
        controle<TDBNavigatorVek>(frm, nav)->Button(b)->click();
    }
    QString coluna(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
};

void TestPGBLAdm::cleanup()
{
    fx.reset();
}

void TestPGBLAdm::novoAdministradorComoUsuario()
{
    TfrmPGBLAdm *frm = abre();
    QVERIFY(frm && frm->isVisible());
    auto *cmb = controle<vek::data::DBLookupComboBox>(frm, "cmbCGCFundo");
    QCOMPARE(cmb->count(), 3);
    QCOMPARE(cmb->currentText(), QString("12.345.678/0001-95"));
    QCOMPARE(frm->Estado(), TEstadoAdm::Atual);
    QCOMPARE(paginas(frm), QString("Inclusao/Atual"));
    QCOMPARE(admin(frm)->fieldByName("pbadNome").asString(), QString("Administradora Beta"));
    QCOMPARE(controle<vek::data::DBLookupComboBox>(frm, "cmbTiposPlanos")->currentText(), QString("PGBL"));
    auto *chk = controle<QCheckBox>(frm, "chkDelegacao");
    QVERIFY(!chk->isChecked());
    QVERIFY(!controle<vek::data::DBEdit>(frm, "txtNomeAdmin")->isEnabled());

    controle<QPushButton>(frm, "btnNovoAdmin")->click();
    QCOMPARE(frm->Estado(), TEstadoAdm::Inserindo);
    QCOMPARE(paginas(frm), QString("Atual/Inclusao"));
    QVERIFY(chk->isChecked());
    QVERIFY(controle<vek::data::DBEdit>(frm, "txtNomeDeleg")->isEnabled());
    tipaData(controle<TKERVODBDateEdit>(frm, "txtData"), "17052010");
    typeInto(controle<TKERVODBCPFCNPJ>(frm, "txtCGCAdmin"), "11222333000181");
    typeInto(controle<vek::data::DBEdit>(frm, "txtNomeAdmin"), "Administradora Gama");

    DialogScript script;
    script.message(MessageType::Error, "Já existe um administrador cadastrado para esta data")
        .message(MessageType::Error, "Entre com o CNPJ do delegado");
    clica(frm, "navInsere", nbPost);
    tipaData(controle<TKERVODBDateEdit>(frm, "txtData"), "25052010");
    clica(frm, "navInsere", nbPost); // the box came ticked
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->Estado(), TEstadoAdm::Inserindo);

    chk->click();
    QVERIFY(!controle<vek::data::DBEdit>(frm, "txtNomeDeleg")->isEnabled());
    clica(frm, "navInsere", nbPost);
    QCOMPARE(coluna("SELECT pbadNome || '|' || pbadCGC || '|' || ifnull(pbadCGCDelegado, '-') FROM PGBLAdmin "
                    "WHERE funCGC = '12345678000195' AND pbadDataAlteracao = '2010-05-25'"),
             QString("Administradora Gama|11222333000181|-"));
    // The new entry is the latest: it is now the current one.
    QCOMPARE(frm->Estado(), TEstadoAdm::Atual);
    QCOMPARE(paginas(frm), QString("Inclusao/Atual"));
    QCOMPARE(admin(frm)->fieldByName("pbadNome").asString(), QString("Administradora Gama"));

    // A cancelled new entry goes back to the current one, and so does "Validar",
    // which then offers Quadro 30.
    controle<QPushButton>(frm, "btnNovoAdmin")->click();
    clica(frm, "navInsere", nbCancel);
    QCOMPARE(frm->Estado(), TEstadoAdm::Atual);
    controle<QPushButton>(frm, "btnNovoAdmin")->click();
    script.dialog("frmConfigValidacao", [](QDialog *d) {
        QCOMPARE(static_cast<TfrmConfigValidacao *>(d)->fraListaQuadros1->QuadrosSelecionados(), QString("30"));
    });
    controle<QPushButton>(frm, "btnValidar")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->Estado(), TEstadoAdm::Atual);
    QCOMPARE(coluna("SELECT COUNT(*) FROM PGBLAdmin WHERE funCGC = '12345678000195'"), QString("3"));

    // History: the search lists the fund's entries of the month and moves to the one chosen.
    controle<QPushButton>(frm, "btnEditaAdmin")->click();
    script.dialog("frmBusca", [](QDialog *d) {
        auto *b = static_cast<TfrmBusca *>(d);
        QCOMPARE(b->sqlBusca->recordCount(), 3);
        QCOMPARE(b->grdBusca->model()->index(0, 1).data().toString(), QString("45.678.901/0001-75"));
        b->grdBusca->setCurrentIndex(b->grdBusca->model()->index(0, 1));
        b->btnCria->click();
    });
    controle<QPushButton>(frm, "btnBusca")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(admin(frm)->fieldByName("pbadNome").asString(), QString("Administradora Alfa"));
    QCOMPARE(admin(frm)->state(), vek::data::DataSetState::Edit);
    QCOMPARE(frm->Estado(), TEstadoAdm::Historico);
}

void TestPGBLAdm::historicoDelegacaoEExclusao()
{
    TfrmPGBLAdm *frm = abre();
    auto *chk = controle<QCheckBox>(frm, "chkDelegacao");
    escolheFundo(frm, Fundo2);
    QCOMPARE(admin(frm)->fieldByName("pbadNomeDelegado").asString(), QString("Gestora Delegada"));
    QVERIFY(chk->isChecked());
    QVERIFY(!chk->isEnabled()); // shown, not edited

    // History: unticking the box clears the four fields; the entry is stored without delegation.
    controle<QPushButton>(frm, "btnEditaAdmin")->click();
    QCOMPARE(frm->Estado(), TEstadoAdm::Historico);
    QCOMPARE(paginas(frm), QString("Atual/Historico"));
    QVERIFY(chk->isEnabled());
    chk->click();
    for (const char *c : {"pbadCGCDelegado", "pbadNomeDelegado", "pbadCPFEstatutario", "pbadNomeEstatutario"})
        QVERIFY2(admin(frm)->fieldByName(c).isNull(), c);
    clica(frm, "navEdita", nbPost);
    QCOMPARE(frm->Estado(), TEstadoAdm::Atual);
    QCOMPARE(coluna("SELECT COUNT(*) FROM PGBLAdmin WHERE funCGC = '23456789000195' AND pbadCGCDelegado IS NULL "
                    "AND pbadNomeDelegado IS NULL AND pbadCPFEstatutario IS NULL AND pbadNomeEstatutario IS NULL"),
             QString("1"));

    // Deleting the fund's only entry: "No" keeps it, "Yes" leaves the fund empty
    // and a new administrator starts; a cancel there starts another at once.
    controle<QPushButton>(frm, "btnEditaAdmin")->click();
    DialogScript script;
    script.message(MessageType::Confirmation, "Deseja mesmo excluir este Administrador?", Answer::No)
        .message(MessageType::Confirmation, "Deseja mesmo excluir este Administrador?", Answer::Yes);
    clica(frm, "navEdita", nbDelete);
    QCOMPARE(coluna("SELECT COUNT(*) FROM PGBLAdmin WHERE funCGC = '23456789000195'"), QString("1"));
    QCOMPARE(frm->Estado(), TEstadoAdm::Historico);
    clica(frm, "navEdita", nbDelete);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QTRY_COMPARE(frm->Estado(), TEstadoAdm::FundoVazio);
    QCOMPARE(coluna("SELECT COUNT(*) FROM PGBLAdmin WHERE funCGC = '23456789000195'"), QString("0"));
    QCOMPARE(paginas(frm), QString("Nada/Inclusao"));
    QCOMPARE(admin(frm)->state(), vek::data::DataSetState::Insert);
    clica(frm, "navInsere", nbCancel);
    QCOMPARE(frm->Estado(), TEstadoAdm::FundoVazio);
    QCOMPARE(admin(frm)->state(), vek::data::DataSetState::Insert);
    QCOMPARE(admin(frm)->fieldByName("funCGC").asString(), QString(Fundo2));

    // The fund without administrators and another fund chosen meanwhile.
    escolheFundo(frm, Fundo3);
    QCOMPARE(frm->Estado(), TEstadoAdm::FundoVazio);
    escolheFundo(frm, Fundo1);
    QCOMPARE(frm->Estado(), TEstadoAdm::Atual);
    QCOMPARE(admin(frm)->fieldByName("pbadNome").asString(), QString("Administradora Beta"));
}

void TestPGBLAdm::semFundoNaoGrava()
{
    // A company without pension or life operations: its funds lead to plans,
    // so the window opens, but none is listed.
    TfrmPGBLAdm *frm = abre("UPDATE Entidades SET pdeOperPrevidencia = 0, pdeOperVida = 0, pdeOperPGBL = 0, "
                            "pdeOperVGBL = 0, pdeOperPrevidenciaBloq = 0 WHERE entCodigo = '05432'");
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(controle<vek::data::DBLookupComboBox>(frm, "cmbCGCFundo")->count(), 0);
    QCOMPARE(frm->Estado(), TEstadoAdm::FundoVazio);
    controle<QCheckBox>(frm, "chkDelegacao")->click();
    tipaData(controle<TKERVODBDateEdit>(frm, "txtData"), "03052010");
    typeInto(controle<vek::data::DBEdit>(frm, "txtNomeAdmin"), "Sem Fundo");
    typeInto(controle<TKERVODBCPFCNPJ>(frm, "txtCGCAdmin"), "11222333000181");
    DialogScript script;
    script.message(MessageType::Error, "Não há fundo selecionado para este administrador");
    clica(frm, "navInsere", nbPost);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(coluna("SELECT COUNT(*) FROM PGBLAdmin WHERE pbadNome = 'Sem Fundo'"), QString("0"));
}

void TestPGBLAdm::semPlanosNaoAbre()
{
    abre("DELETE FROM PlanosCNPJ WHERE entCodigo = '05432'", false);
    DialogScript script;
    script.message(MessageType::Error, "Não há planos cadastrados");
    fx->principal().ItemMenu("CadAdmPGBL")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!FormularioAberto<TfrmPGBLAdm>());
}

QTEST_MAIN(TestPGBLAdm)
#include "tst_pgbladm.moc"
