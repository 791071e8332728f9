// The capitalisation plan register as a user drives it from the menu on the
// sample capitalisation company in May 2010: a new plan after two plans of
// other kinds takes code 3 and is stored with its period and index rows in
// one go; a start month repeated in the same window or against the rows
// loaded is refused; "Sair" and cancel on a new plan store nothing; an
// existing plan's index changes are written when its window is left; the
// delete asks, then refuses a plan still named elsewhere; before January 2002
// the code and the index list are not offered.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "plans/CadPlanosCapit.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Expected twice: month 1 typed twice while entering a new plan, and month 13 typed for a plan
// that already has it in its loaded rows.
const char *const Repetido =
    "Já está cadastrado para esta empresa uma informação de provisão matemática no mesmo mês de início da cota.";

// Finds the tool button by object name and clicks it. The click returns only after what it opens
// has closed, so script steps for dialogs and messages must be queued beforehand.
void clica(QDialog *d, const char *botao)
{
    controle<QToolButton>(d, botao)->click();
}

// The cast is unchecked, so pass only the plan detail window, never the index dialog
// "frmDlgProvMat", which is driven through its own buttons.
void grava(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

void cancela(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbCancel)->click();
}

// One index row typed in the dialog and accepted.
std::function<void(QDialog *)> indice(const char *mes, const char *cota, const QVariant &indicePM = {})
{
    // The lambda runs later, when the script meets the dialog. It copies the pointers and not the
    // text, so mes and cota must be string literals or otherwise outlive the script.
    return [=](QDialog *d) {
        typeInto(controle<QLineEdit>(d, "txtMesIni"), mes);
        typeInto(controle<QLineEdit>(d, "txtCotaCap"), cota);
        // Without a third argument the QVariant is invalid and the index combo is left as the
        // dialog set it.
        if (indicePM.isValid()) {
            auto *c = controle<vek::data::DBLookupComboBox>(d, "cmbIndiceProvMat");
            vek::test::chooseKey(c, c->listSource()->dataSet(), "TPLICODIGOINDICE", indicePM);
        }
        // Accept is clicked even for a row meant to be refused; the caller then queues the error
        // message as the next step.
        controle<QPushButton>(d, "btnAceita")->click();
    };
}

} // namespace

// Each test calls abre first, because conta and the form both depend on the fixture held in fx.
// The tests then queue the expected windows and messages in a DialogScript, click a button of the
// list, and check the script and the tables.
class TestCadPlanosCapit : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void novoPlanoComPeriodosEIndices();
    void sairECancelarNaoGravamPlanoNovo();
    void planoExistente();
    void exclusao();
    void antesDe2002();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Builds the fixture for the company and month, with extra run as additional SQL, then opens
    // the register through its menu action and finds the form by type. The text is read as UTF-8
    // because one caller passes accented names.
    TfrmCadPlanosCapit *abre(const char *extra = "", QDate mes = QDate(2010, 5, 1))
    {
        fx = vek::test::MainWindowFixture::withSample("20011", mes, QString::fromUtf8(extra));
        fx->principal().ItemMenu("PlanosdeCapitalizao1")->trigger();
        return FormularioAberto<TfrmCadPlanosCapit>();
    }
    // The argument is pasted right after FROM, so it starts with the table name and brings its own
    // WHERE.
    int conta(const QString &where)
    {
        return fx->db().connection().scalar("SELECT COUNT(*) FROM " + where).toInt();
    }
};

// QtTest calls this after each test function, even one that a failed check left early, so no
// fixture carries over to the next test.
void TestCadPlanosCapit::cleanup()
{
    fx.reset();
}

// The sample's two plans made plans of another kind: the list is empty and the new plan is 3.
void TestCadPlanosCapit::novoPlanoComPeriodosEIndices()
{
    // The two plans keep codes 1 and 2 but leave this list. Expecting 3 with an empty list shows
    // that numbering counts the company's plans of other kinds too.
    TfrmCadPlanosCapit *frm = abre("UPDATE Planos SET tpCodigo = 1 WHERE entCodigo = '20011'");
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->fraFiltroCadastro->QuadrosValidar, QString("213"));
    QVERIFY(frm->sqlCadastro->isEmpty());

    DialogScript script;
    // Only queued here; it runs inside the btnInsere click below. A failed check in the lambda
    // returns from the lambda, not from the test function.
    script.dialog("frmCadPlanosCapitDet", [](QDialog *d) {
        QCOMPARE(controle<QLineEdit>(d, "txtCodigo")->text(), QString("3"));
        QVERIFY(controle<QLineEdit>(d, "txtCodigo")->isVisible());
        grava(d); // no process
        typeInto(controle<QLineEdit>(d, "txtNumProc"), "15414.000900/2010-90");
        grava(d); // no name
        typeInto(controle<QLineEdit>(d, "txtNome"), "PLANO NOVO");
        typeInto(controle<QLineEdit>(d, "txtNomeFantasia"), "Novo");
        typeInto(controle<QLineEdit>(d, "txtPeriodo"), "48");
        // Setting a combo's index in code does not emit activated, so the signal is sent by hand
        // as a user's choice would. Index 1 is expected in the table as 'PM'.
        emit controle<QComboBox>(d, "cmbFormaPagamento")->activated(1);
        auto *modalidade = controle<vek::data::DBLookupComboBox>(d, "dbTiposPlanosModalidades");
        vek::test::chooseKey(modalidade, modalidade->listSource()->dataSet(), "tpmdID", 2);
        // A period typed in the grid's row, its date as digits, as every date field takes it.
        clica(d, "btnInsertDate");
        auto *periodos = d->findChild<vek::data::DataSet *>("cdsPeriodos");
        auto *datas = controle<TKERVODBGrid>(d, "grdPeriodos");
        // recNo counts from 1 and model rows from 0, so record 1 is row 0.
        const QModelIndex inicio = datas->model()->index(periodos->recNo() - 1, 0);
        datas->setCurrentIndex(inicio);
        datas->edit(inicio);
        // indexWidget gives the editor that edit() has just opened; the cast is null if none
        // opened or it is not a line edit, hence the check before typing.
        auto *data = qobject_cast<QLineEdit *>(datas->indexWidget(inicio));
        QVERIFY(data);
        QTest::keyClicks(data, "01062010");
        QCOMPARE(data->displayText(), QString("01/06/2010"));
        // Tab leaves the editor; the date has to be in the dataset field by the next check, not
        // just on screen.
        QTest::keyClick(data, Qt::Key_Tab);
        QCOMPARE(periodos->fieldByName("PERINICIOCOMERCIALIZACAO").asDate(), QDate(2010, 6, 1));
        // Two index rows; the second first repeats the first's month, added in this window.
        QVERIFY(!controle<QToolButton>(d, "btnEditarProvMat")->isEnabled());
        clica(d, "btnInserirProvMat");
        QVERIFY(controle<QToolButton>(d, "btnEditarProvMat")->isEnabled());
        // This one click uses up three script steps: month 1 with quota 80, the refusal message,
        // and month 13 with 85,5. That leaves two rows, not three.
        clica(d, "btnInserirProvMat");
        auto *grade = controle<TKERVODBGrid>(d, "grdProvMat");
        QCOMPARE(grade->DataSet()->recordCount(), 2);
        QCOMPARE(grade->DataSet()->fieldByName("IndPM").asString(), QString("IGPM"));
        grava(d);
        QVERIFY(!d->isVisible());
    });
    // Messages are queued in the order the checks raise them: the process number is reported
    // before the name, one message for each post.
    script.message(MessageType::Error, "É obrigatório o preenchimento do campo \"Processo\"");
    script.message(MessageType::Error, "É obrigatório o preenchimento do campo \"Nome do Plano\"");
    script.dialog("frmDlgProvMat", indice("1", "70", "1"));
    script.dialog("frmDlgProvMat", indice("1", "80"));
    script.message(MessageType::Error, Repetido);
    // The quota is typed with a decimal comma, and the row is looked up below as 85.5.
    script.dialog("frmDlgProvMat", indice("13", "85,5", "2"));
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // plnSituPlano, plnAtivo and trgCodigo were not entered by the test; they must be filled in
    // without the user.
    QCOMPARE(conta("Planos WHERE entCodigo = '20011' AND plnCodigo = 3 AND tpCodigo = 3 AND plnNumProc = "
                   "'15414.000900/2010-90' AND plnNomePlano = 'PLANO NOVO' AND plnPeriodo = 48 AND "
                   "plnFormaPagamento = 'PM' AND tpmdID = 2 AND plnSituPlano = 'N' AND plnAtivo = 'A' AND trgCodigo = 1"),
             1);
    QCOMPARE(conta("Periodo WHERE ENTCODIGO = '20011' AND PLNCODIGO = 3 AND PERINICIOCOMERCIALIZACAO = '2010-06-01'"), 1);
    // The percentage of 100 was not typed either, and both accepted rows must carry it.
    QCOMPARE(conta("PlanoIndices WHERE ENTCODIGO = '20011' AND PLNCODIGO = 3 AND PLIPERCINDICE = 100"), 2);
    QCOMPARE(conta("PlanoIndices WHERE PLNCODIGO = 3 AND PLIMESINI = 13 AND PLICOTA = 85.5 AND TPLICODIGOINDICE = '2'"),
             1);
    // The list already open must hold the new plan without being reopened.
    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 3));

    // A negative period is refused; the same process, name and trade name
    // again too, then the window is cancelled.
    script.dialog("frmCadPlanosCapitDet", [](QDialog *d) {
        typeInto(controle<QLineEdit>(d, "txtNumProc"), "15414.000900/2010-90");
        typeInto(controle<QLineEdit>(d, "txtNome"), "PLANO NOVO");
        typeInto(controle<QLineEdit>(d, "txtNomeFantasia"), "Novo");
        typeInto(controle<QLineEdit>(d, "txtPeriodo"), "-48");
        // The entry breaks two rules here, the negative period and the repeated plan, but only the
        // period is reported. The repeat shows up on the next post, once the period is 48.
        grava(d);
        QVERIFY(d->isVisible());
        typeInto(controle<QLineEdit>(d, "txtPeriodo"), "48");
        grava(d);
        QVERIFY(d->isVisible());
        cancela(d);
    });
    script.message(MessageType::Error, "Não é permitido valor negativo no campo \"Período de Capitalização\"");
    script.message(MessageType::Error, "Já existe um plano cadastrado com este Número de processo e este nome");
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The two sample plans plus the one stored above; the cancelled window added none.
    QCOMPARE(conta("Planos WHERE entCodigo = '20011'"), 3);
}

// Index rows accepted in a new plan's window go with the window unless the plan is posted.
void TestCadPlanosCapit::sairECancelarNaoGravamPlanoNovo()
{
    TfrmCadPlanosCapit *frm = abre();
    // Both exits run on the same form and database. The second pass being offered code 3 again
    // shows that the first left no plan behind.
    for (const char *saida : {"btnSair", "cancel"}) {
        DialogScript script;
        script.dialog("frmCadPlanosCapitDet", [saida](QDialog *d) {
            QCOMPARE(controle<QLineEdit>(d, "txtCodigo")->text(), QString("3"));
            typeInto(controle<QLineEdit>(d, "txtNumProc"), "P-3");
            typeInto(controle<QLineEdit>(d, "txtNome"), "TERCEIRO");
            clica(d, "btnInsertDate");
            d->findChild<vek::data::DataSet *>("cdsPeriodos")->fieldByName("PERINICIOCOMERCIALIZACAO").setValue(QDate(2010, 5, 1));
            clica(d, "btnInserirProvMat");
            // Wrapping in QLatin1String compares the text; comparing the bare pointers would not
            // be reliable.
            if (QLatin1String(saida) == QLatin1String("btnSair"))
                clica(d, "btnSair");
            else
                cancela(d);
            QVERIFY(!d->isVisible());
        });
        script.dialog("frmDlgProvMat", indice("1", "70"));
        // Only "Sair" asks about saving. Queuing this step for cancel as well would leave it
        // pending and fail the finished check.
        if (QLatin1String(saida) == QLatin1String("btnSair"))
            script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
        frm->fraFiltroCadastro->btnInsere->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(conta("Planos WHERE entCodigo = '20011'"), 2);
        QCOMPARE(conta("PlanoIndices WHERE ENTCODIGO = '20011' AND PLNCODIGO = 3"), 0);
        QCOMPARE(conta("Periodo WHERE ENTCODIGO = '20011' AND PLNCODIGO = 3"), 0);
    }
}

void TestCadPlanosCapit::planoExistente()
{
    TfrmCadPlanosCapit *frm = abre();
    QCOMPARE(frm->sqlCadastro->recordCount(), 2);
    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 1));

    // A start month the plan already had when the window opened; the row is
    // then deleted, and leaving by "Sair" writes the index rows (not the plan).
    DialogScript script;
    script.dialog("frmCadPlanosCapitDet", [](QDialog *d) {
        QCOMPARE(controle<QComboBox>(d, "cmbFormaPagamento")->currentIndex(), 1);
        // Each start month comes back wrapped in double quotes, so months 1 and 13 are the strings
        // "1" and "13" with the quotes included.
        QCOMPARE(static_cast<TfrmCadPlanosCapitDet *>(d)->CarregaMesesCota(), QStringList({"\"1\"", "\"13\""}));
        typeInto(controle<QLineEdit>(d, "txtNomeFantasia"), "Outro nome");
        // Uses two dialog steps: month 13 is refused, then the dialog is cancelled, so the count
        // stays at the two loaded rows.
        clica(d, "btnInserirProvMat");
        QCOMPARE(controle<TKERVODBGrid>(d, "grdProvMat")->DataSet()->recordCount(), 2);
        // Moves to the row to be deleted. The one that must survive is month 13 with quota 85, as
        // the table check below confirms.
        controle<TKERVODBGrid>(d, "grdProvMat")->DataSet()->first();
        clica(d, "btnExcluirProvMat"); // answered No
        clica(d, "btnExcluirProvMat");
        QCOMPARE(controle<TKERVODBGrid>(d, "grdProvMat")->DataSet()->recordCount(), 1);
        // The No given to the save question drops the typed trade name, yet the deletion of the
        // index row is still written.
        clica(d, "btnSair");
    });
    script.dialog("frmDlgProvMat", indice("13", "50"));
    script.message(MessageType::Error, Repetido);
    script.dialog("frmDlgProvMat", [](QDialog *d) { controle<QPushButton>(d, "btnCancela")->click(); });
    script.message(MessageType::Confirmation, "Confirmar a exclusão da linha selecionada", Answer::No);
    script.message(MessageType::Confirmation, "Confirmar a exclusão da linha selecionada", Answer::Yes);
    script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("PlanoIndices WHERE ENTCODIGO = '20011' AND PLNCODIGO = 1"), 1);
    QCOMPARE(conta("PlanoIndices WHERE PLNCODIGO = 1 AND PLIMESINI = 13 AND PLICOTA = 85"), 1);
    // The trade name is still the stored one, not "Outro nome".
    QCOMPARE(conta("Planos WHERE plnCodigo = 1 AND entCodigo = '20011' AND plnNomeFantasia = 'Amostra Mensal'"), 1);

    // Posting without changes writes the periods and indices again and closes.
    fx->db().connection().execute("DELETE FROM Periodo WHERE ENTCODIGO = '20011' AND PLNCODIGO = 2");
    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 2));
    script.dialog("frmCadPlanosCapitDet", [this](QDialog *d) {
        QCOMPARE(controle<QComboBox>(d, "cmbFormaPagamento")->currentIndex(), 0);
        QCOMPARE(controle<TKERVODBGrid>(d, "grdPeriodos")->DataSet()->recordCount(), 0);
        // The rows are removed behind the open window. They can only return if the post writes the
        // rows the window holds, which the check for month 1 and quota 90 relies on.
        fx->db().connection().execute("DELETE FROM PlanoIndices WHERE ENTCODIGO = '20011' AND PLNCODIGO = 2");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("PlanoIndices WHERE ENTCODIGO = '20011' AND PLNCODIGO = 2 AND PLIMESINI = 1 AND PLICOTA = 90"), 1);
}

void TestCadPlanosCapit::exclusao()
{
    // Plan 3 has a ValoresProvTit row but no Periodo row, while plan 1 keeps its Periodo row and
    // loses its MovimentoTitulos rows. So the two deletes below must end differently.
    TfrmCadPlanosCapit *frm = abre(R"(
        INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano) VALUES ('20011', 3, 3, 'P-0', 'SEM USO');
        INSERT INTO ValoresProvTit (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES ('20011', '2010-05-01', 3, 1, 9);
        DELETE FROM MovimentoTitulos WHERE entCodigo = '20011' AND plnCodigo = 1;
    )");
    const QString pergunta = "Serão excluídos todos os registros associados a este plano";
    DialogScript script;
    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 1));
    // The question comes before the check for linked rows, so a Yes can still be followed by a
    // refusal.
    script.message(MessageType::Confirmation, pergunta, Answer::Yes);
    script.message(MessageType::Error, "Este plano não pode ser excluído pois existem registros vinculados de Período "
                                       "de Comercialização");
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Planos WHERE entCodigo = '20011' AND plnCodigo = 1"), 1);
    QCOMPARE(conta("Periodo WHERE ENTCODIGO = '20011' AND PLNCODIGO = 1"), 1);

    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 3));
    script.message(MessageType::Confirmation, pergunta, Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Planos WHERE entCodigo = '20011' AND plnCodigo = 3"), 0);
    // The value row did not block the delete, although it holds 9; it must go together with the
    // plan.
    QCOMPARE(conta("ValoresProvTit WHERE entCodigo = '20011' AND plnCodigo = 3"), 0);
    QCOMPARE(frm->sqlCadastro->recordCount(), 2);
}

void TestCadPlanosCapit::antesDe2002()
{
    // December 2001 is the last month before the January 2002 limit. The reference month and the
    // company's row for it are inserted because the fixture opens on that month.
    TfrmCadPlanosCapit *frm = abre(R"(
        INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2001-12-01');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('20011', '2001-12-01', 'Amostra Capitalização S.A.');
    )", QDate(2001, 12, 1));
    QVERIFY(frm->sqlCadastro->locate("plnCodigo", 1));
    DialogScript script;
    script.dialog("frmCadPlanosCapitDet", [](QDialog *d) {
        QVERIFY(!controle<QLineEdit>(d, "txtCodigo")->isVisible());
        QVERIFY(!controle<QLabel>(d, "lblCodigo")->isVisible());
        // Opens the index dialog on an existing row, where both index combos must be empty.
        clica(d, "btnEditarProvMat");
    });
    script.dialog("frmDlgProvMat", [](QDialog *d) {
        QCOMPARE(controle<QComboBox>(d, "cmbIndiceProvMat")->count(), 0);
        QCOMPARE(controle<QComboBox>(d, "cmbIndicePSR")->count(), 0);
        controle<QPushButton>(d, "btnCancela")->click();
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Generates main() with a QApplication. The .moc include that follows is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCadPlanosCapit)
#include "tst_cadplanoscapit.moc"
