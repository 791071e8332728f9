// The capitalisation quadros per plan on the sample capitalisation company in
// May 2010: the start month typed in the dialog (a table of texts), the plan
// selectors (a process with several plans chooses the first in list order),
// Quadro 55 saving per plan, "Apagar" with "Sair" and with "Desfazer", the
// window that closes when the company has no plan left without writing what
// it emptied; Quadro 56 by start month: the group of a plan without records,
// new, refused and cancelled start months, the edits of a record, removal
// and the column not yet catalogued in the month; no plan: no window.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "operations/MovTitulo.h"
#include "operations/ProvTitulos.h"
#include "operations/SeletorPlanoCapit.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Error shown when a window is asked for and the company has no capitalisation plan; the window
// doesn't open.
const char *const SemPlano = "É necessário cadastrar um plano de capitalização antes de informar seus movimentos";
// Information shown by a window already open that finds no plan left when it is activated, just
// before it closes.
const char *const NenhumPlano = "Não existe nenhum plano de capitalização cadastrado no momento.";

// A second process ordered before the sample's, and a third plan in the
// sample's process whose name comes first although its code is the highest.
const char *const MaisPlanos =
    "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo) VALUES "
    "('20011', 8, 3, '00001.000001/2001-01', 'PLANO ANTIGO', 'Antigo', 12), "
    "('20011', 9, 3, '15414.000501/2007-51', 'PLANO AMOSTRA ANUAL', '', 24);";

// Looks for an open window of the given type and gives nullptr when there is none. A window that
// is already being released counts as closed, which is what the checks after "Sair" and after the
// plans vanish wait for.
template <class T>
T *aberta()
{
    for (TFormVEK *f : FormulariosAbertos)
        if (auto *t = qobject_cast<T *>(f); t && !t->Liberando())
            return t;
    return nullptr;
}

// setCurrentIndex() doesn't emit activated(), which Qt keeps for a choice made by the user. It is
// emitted by hand so that the code that answers to a user's choice runs.
void escolhe(QComboBox *cmb, int i)
{
    cmb->setCurrentIndex(i);
    emit cmb->activated(i);
}

// Texts in list order, so one comparison checks contents, count and order.
QStringList itens(QComboBox *cmb)
{
    QStringList r;
    for (int i = 0; i < cmb->count(); ++i)
        r << cmb->itemText(i);
    return r;
}

} // namespace

// Tests that need a window build the main window over the sample company with a database of their
// own. Several change or delete plans and records, so they must not share one.
class TestTitulos : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test and each data row, also after a failure, so windows of one
    // test are gone before the next searches the global list of open forms. With no fixture built,
    // reset() does nothing.
    void cleanup() { fx.reset(); }
    void inicioVigencia_data();
    void inicioVigencia();
    void seletorEscolheOPrimeiroPlanoDaLista();
    void provTitulosGravaPorPlano();
    void provTitulosApagar();
    void semPlanoAoAtivarNadaGrava();
    void semPlanoNaoAbre_data();
    void semPlanoNaoAbre();
    void movTituloPlanoSemRegistros();
    void movTituloInicioVigencia();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Builds the fixture for company 20011 in May 2010, with extra SQL applied to the sample, then
    // opens the window through its menu item. The result is nullptr if no such window opened, so
    // each caller checks it first.
    template <class T>
    T *abre(const char *item, const char *extra = "")
    {
        fx = vek::test::MainWindowFixture::withSample("20011", QDate(2010, 5, 1), QString::fromUtf8(extra));
        fx->principal().ItemMenu(QString::fromLatin1(item))->trigger();
        return aberta<T>();
    }
    // Gives the result as text, so counts are compared with "3" and not 3. A query without a row
    // gives an empty text.
    QString valor(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
};

// The two kinds of error are kept apart: a text without any digit is "not filled in", while one
// digit is enough to make it a wrong format.
void TestTitulos::inicioVigencia_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("erro");
    const QString vazio = "O início de vigência do título deve ser preenchido";
    const QString formato = "Formato de data inválido";
    QTest::newRow("empty") << "  /    " << QDate() << vazio;
    // Blanks of the mask may come as spaces or as underscores; both count as empty.
    QTest::newRow("empty with mask blanks") << "__/____" << QDate() << vazio;
    QTest::newRow("month 13") << "13/2009" << QDate() << formato;
    QTest::newRow("month 00") << "00/2009" << QDate() << formato;
    // Half a month or a short year is refused and not completed: "1 /2009" must not be read as
    // January, nor "02/201 " as a year of three digits.
    QTest::newRow("half typed") << "1 /2009" << QDate() << formato;
    QTest::newRow("short year") << "02/201 " << QDate() << formato;
    QTest::newRow("valid") << "02/2010" << QDate(2010, 2, 1) << QString();
    // The month is well formed but is in the list that the test passes as already recorded. It is
    // refused, and no date comes back with the error.
    QTest::newRow("already recorded") << "01/2008" << QDate() << "Já existe movimento para este início de vigência.";
}

// The function works on a text and a list of months, so it is checked here without dialog or
// database.
void TestTitulos::inicioVigencia()
{
    QFETCH(QString, texto);
    const TInicioVigencia r = LeInicioVigencia(texto, {QDate(2008, 1, 1), QDate(2009, 3, 1)});
    // QTEST compares with the data column of that name. A refusal gives an invalid date with its
    // message, a valid text the first day of the month with no message.
    QTEST(r.Mes, "mes");
    QTEST(r.Erro, "erro");
}

void TestTitulos::seletorEscolheOPrimeiroPlanoDaLista()
{
    auto *frm = abre<TfrmProvTitulos>("ProvisodeTtulos1", MaisPlanos);
    QVERIFY(frm && frm->isVisible());
    TPainelPlanoCapit *p = frm->pnlPlano;
    // Three plans share the second process, yet it is listed once.
    QCOMPARE(itens(p->cmbNumProc), (QStringList{"00001.000001/2001-01", "15414.000501/2007-51"}));
    // An item shows the plan's name and trade name with " / " between them.
    QCOMPARE(itens(p->cmbNomePlano), QStringList{"PLANO ANTIGO / Antigo"});
    // Plan 8 is chosen although the company also has plans 1 and 2: the order of the process list
    // decides, not the code.
    QCOMPARE(p->CodigoPlano(), 8);

    escolhe(p->cmbNumProc, 1);
    // The names are in alphabetical order. ANUAL has an empty trade name and so appears without
    // the " / ".
    QCOMPARE(itens(p->cmbNomePlano), (QStringList{"PLANO AMOSTRA ANUAL", "PLANO AMOSTRA MENSAL / Amostra Mensal",
                                                  "PLANO AMOSTRA ÚNICO / Amostra Único"}));
    QCOMPARE(p->cmbNomePlano->currentIndex(), 0);
    // First by name, last by code: choosing the lowest code would give plan 1 here.
    QCOMPARE(p->CodigoPlano(), 9);
    QCOMPARE(p->txtNomePlano->text(), QString("PLANO AMOSTRA ANUAL"));
    QCOMPARE(p->txtPeriodo->text(), QString("24"));
    QVERIFY(p->txtNomePlano->isReadOnly());

    // The plan's data follows: the monthly plan shows its sample provisions.
    escolhe(p->cmbNomePlano, 1);
    QCOMPARE(p->txtNomeFantasia->text(), QString("Amostra Mensal"));
    // This is the value of plan 1, now second in the list, so the grid follows the plan's code and
    // not its position.
    QCOMPARE(frm->dbControle->Edit(0)->text(), QString("185.000,50"));
}

void TestTitulos::provTitulosGravaPorPlano()
{
    auto *frm = abre<TfrmProvTitulos>("ProvisodeTtulos1");
    QVERIFY(frm);
    QCOMPARE(frm->pnlPlano->CodigoPlano(), 1);
    QCOMPARE(frm->dbControle->RowCount(), 7);
    // The third row holds field 20403, which the query below reads. The value is typed with a
    // decimal comma and stored as 750.25.
    typeInto(frm->dbControle->Edit(2), "750,25");
    QVERIFY(frm->btnDesfaz->isEnabled());

    // Another plan: what was typed is stored under the first before the second shows.
    escolhe(frm->pnlPlano->cmbNomePlano, 1);
    QCOMPARE(valor("SELECT vdrValor FROM ValoresProvTit WHERE entCodigo = '20011' AND plnCodigo = 1 AND cmpID = 20403"),
             QString("750.25"));
    // Plan 2 keeps its two rows: the typed value was not stored under the plan just chosen.
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresProvTit WHERE plnCodigo = 2 AND entCodigo = '20011'"), QString("2"));
    QCOMPARE(frm->dbControle->Edit(0)->text(), QString("64.000,00"));
    // The row typed in for plan 1 must be empty for plan 2, or the old text would be saved there
    // next.
    QCOMPARE(frm->dbControle->Edit(2)->text(), QString());
    QVERIFY(!frm->btnDesfaz->isEnabled());
}

// "Apagar" only empties the grid; the table changes when the window is left. The first round takes
// it back with "Desfazer", the second lets "Sair" store it.
void TestTitulos::provTitulosApagar()
{
    auto *frm = abre<TfrmProvTitulos>("ProvisodeTtulos1");
    QVERIFY(frm);
    const QString plano1 = "SELECT COUNT(*) FROM ValoresProvTit WHERE entCodigo = '20011' AND plnCodigo = 1";

    frm->btnApaga->click();
    QCOMPARE(frm->dbControle->Edit(0)->text(), QString());
    QVERIFY(frm->btnDesfaz->isEnabled());
    QCOMPARE(valor(plano1), QString("3")); // nothing written yet
    frm->btnDesfaz->click();
    // The value comes back because the rows of plan 1 were still in the table.
    QCOMPARE(frm->dbControle->Edit(0)->text(), QString("185.000,50"));
    QVERIFY(!frm->btnDesfaz->isEnabled());

    frm->btnApaga->click();
    frm->btnSair->click();
    // The window is released through the event loop, so the check has to wait for it.
    QTRY_VERIFY(!aberta<TfrmProvTitulos>());
    QCOMPARE(valor(plano1), QString("0"));
    // Only the plan on screen loses its rows.
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresProvTit WHERE entCodigo = '20011' AND plnCodigo = 2"), QString("2"));
}

// The plans made plans of another kind while the windows are open: coming
// back to either says so and closes it; the emptied grid is not saved.
void TestTitulos::semPlanoAoAtivarNadaGrava()
{
    auto *frm = abre<TfrmProvTitulos>("ProvisodeTtulos1");
    QVERIFY(frm);
    // The second window takes the activation, so that going back to the first is a real change of
    // active window.
    fx->principal().ItemMenu("Movimentodettulos1")->trigger();
    auto *mov = aberta<TfrmMovTitulo>();
    QVERIFY(mov);
    // Changes only the kind of the plans. Their values stay in the tables, where the counts at the
    // end look for them.
    fx->db().exec("UPDATE Planos SET tpCodigo = 1 WHERE entCodigo = '20011'");

    // Closing the first activates the second, which closes too.
    DialogScript script;
    // Both messages are queued before the first activation, since the second window is activated
    // without any further step of the test.
    script.message(MessageType::Information, NenhumPlano).message(MessageType::Information, NenhumPlano);
    Principal()->AreaDocumentos()->setActiveSubWindow(frm->SubJanela());
    QTRY_VERIFY(!aberta<TfrmProvTitulos>() && !aberta<TfrmMovTitulo>());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Three rows, as in the sample. Saving the emptied grid on closing, as "Sair" does after
    // "Apagar", would leave none.
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresProvTit WHERE entCodigo = '20011' AND plnCodigo = 1"), QString("3"));
    QCOMPARE(valor("SELECT COUNT(*) FROM MovimentoTitulos WHERE entCodigo = '20011'"), QString("3"));
}

// The same refusal is expected from both menu items, so one test body serves the two windows.
void TestTitulos::semPlanoNaoAbre_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("quadro 55") << "ProvisodeTtulos1";
    QTest::newRow("quadro 56") << "Movimentodettulos1";
}

void TestTitulos::semPlanoNaoAbre()
{
    QFETCH(QString, item);
    fx = vek::test::MainWindowFixture::withSample("20011", QDate(2010, 5, 1),
                                                  "UPDATE Planos SET tpCodigo = 1 WHERE entCodigo = '20011'");
    // Counting the forms before and after also catches one that was created and left hidden.
    const int antes = TFormVEK::ContaFormularios();
    DialogScript script;
    script.message(MessageType::Error, SemPlano);
    vek::test::userActs(); // the menu chosen anew
    fx->principal().ItemMenu(item)->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(TFormVEK::ContaFormularios(), antes);
    QVERIFY(!aberta<TfrmProvTitulos>() && !aberta<TfrmMovTitulo>());
}

// Plan 1 has two start months and plan 2 has none left, so changing plan shows both states of the
// window.
void TestTitulos::movTituloPlanoSemRegistros()
{
    auto *frm = abre<TfrmMovTitulo>("Movimentodettulos1", "DELETE FROM MovimentoTitulos WHERE plnCodigo = 2");
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->sqlMovTitulos->recordCount(), 2);
    // The title of the group is the start month of the current record; the second month stands in
    // row 1 of the grid.
    QCOMPARE(frm->grpDadosVigencia->title(), QString("01/2008"));
    QCOMPARE(frm->grdVigencia->model()->index(1, 0).data().toString(), QString("03/2009"));
    QVERIFY(frm->btnRemInicVig->isEnabled());
    // A column that is not a catalogue field of the month stays read-only.
    QVERIFY(!controle<vek::data::DBEdit>(frm, "txtQtdEmDia")->isReadOnly());
    QVERIFY(controle<vek::data::DBEdit>(frm, "txtValPenalidadePM")->isReadOnly());

    escolhe(frm->pnlPlano->cmbNomePlano, 1);
    QCOMPARE(frm->sqlMovTitulos->recordCount(), 0);
    QCOMPARE(frm->grdVigencia->model()->rowCount(), 0);
    QVERIFY(!frm->grpDadosVigencia->isEnabled());
    // Without a record there is nothing to edit, so the group and its edits are disabled, the
    // title is cleared and removal is off.
    QVERIFY(!controle<vek::data::DBEdit>(frm, "txtQtdEmDia")->isEnabled());
    QCOMPARE(frm->grpDadosVigencia->title(), QString());
    QVERIFY(!frm->btnRemInicVig->isEnabled());
    // The window itself stays enabled, or the user could neither choose another plan nor insert
    // the first start month.
    QVERIFY(frm->isEnabled());
}

void TestTitulos::movTituloInicioVigencia()
{
    auto *frm = abre<TfrmMovTitulo>("Movimentodettulos1");
    QVERIFY(frm);
    escolhe(frm->pnlPlano->cmbNomePlano, 1); // plan 2, one start month
    QCOMPARE(frm->sqlMovTitulos->recordCount(), 1);
    const QString plano2 = "SELECT COUNT(*) FROM MovimentoTitulos WHERE entCodigo = '20011' AND plnCodigo = 2";

    // Cancelled: no record.
    DialogScript script;
    // The callback acts on the dialog while the click on btnInsInicVig is still being handled, so
    // it must be queued before that click.
    script.dialog("frmDlgInicioVig", [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Vigência"));
        controle<QPushButton>(d, "btnCancel")->click();
    });
    frm->btnInsInicVig->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->sqlMovTitulos->recordCount(), 1);
    // A cancelled insertion must not leave the data set in edit state, where a later change of
    // plan could post an unfinished record.
    QVERIFY(!frm->sqlMovTitulos->isEditing());
    QCOMPARE(valor(plano2), QString("1"));

    // Refused texts keep the dialog open; then a new month is stored.
    script.dialog("frmDlgInicioVig", [&script](QDialog *d) {
        auto *txt = controle<QLineEdit>(d, "txtInicioVig");
        auto *ok = controle<QPushButton>(d, "btnOk");
        // One text for each kind of refusal. 07/2008 is the start month that plan 2 already has.
        const std::pair<const char *, const char *> recusados[] = {
            {"", "O início de vigência do título deve ser preenchido"},
            {"13/2009", "Formato de data inválido"},
            {"07/2008", "Já existe movimento para este início de vigência."}};
        for (const auto &[texto, mensagem] : recusados) {
            script.message(MessageType::Error, QString::fromUtf8(mensagem));
            txt->setText(QString::fromLatin1(texto));
            ok->click();
            QVERIFY(d->isVisible());
            // The cursor goes back to the text, ready for another try.
            QCOMPARE(d->focusWidget(), txt);
        }
        txt->setText("02/2010");
        ok->click();
    });
    frm->btnInsInicVig->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The record is stored as soon as the dialog is accepted, before any of its values are typed.
    QCOMPARE(valor(plano2), QString("2"));
    // The new record becomes the current one, so the values typed next belong to 02/2010.
    QCOMPARE(frm->grpDadosVigencia->title(), QString("02/2010"));
    QVERIFY(frm->grpDadosVigencia->isEnabled());

    // Its values are posted when the plan changes.
    typeInto(controle<vek::data::DBEdit>(frm, "txtQtdEmDia"), "15");
    typeInto(controle<vek::data::DBEdit>(frm, "txtValEmDia"), "1500,5");
    escolhe(frm->pnlPlano->cmbNomePlano, 0);
    // Read from the table under plan 2 although plan 1 is now on screen: the values went to the
    // record being left. "1500,5" is stored as 1500.5.
    QCOMPARE(valor("SELECT mvtQtdEmDia || '|' || mvtValEmDia FROM MovimentoTitulos WHERE entCodigo = '20011' "
                   "AND plnCodigo = 2 AND mvtInicioVigTitulo = '2010-02-01'"),
             QString("15|1500.5"));
    QCOMPARE(frm->sqlMovTitulos->recordCount(), 2);

    // The unique key stands behind the dialog.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             fx->db().exec("INSERT INTO MovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, "
                                           "mvtInicioVigTitulo) VALUES ('20011', '2010-05-01', 2, '2010-02-01')"));

    // Removal asks first.
    const QString remover = "Os dados relativos a este início de vigência serão excluídos. Deseja prosseguir?";
    // "No" must leave both records of plan 1; only "Yes", further down, removes one.
    script.message(MessageType::Confirmation, remover, Answer::No);
    frm->btnRemInicVig->click();
    QCOMPARE(frm->sqlMovTitulos->recordCount(), 2);
    script.message(MessageType::Confirmation, remover, Answer::Yes);
    frm->btnRemInicVig->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->sqlMovTitulos->recordCount(), 1);
    // The current record was the first, 01/2008, and that one must be gone. The count alone would
    // not tell which was removed.
    QCOMPARE(valor("SELECT COUNT(*) FROM MovimentoTitulos WHERE entCodigo = '20011' AND plnCodigo = 1 "
                   "AND mvtInicioVigTitulo = '2008-01-01'"),
             QString("0"));

    // "Validar" offers Quadro 56.
    script.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); });
    frm->btnValidar->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Creates the application and runs the slots of TestTitulos. The .moc below holds the meta-object
// code of the class declared in this .cpp.
QTEST_MAIN(TestTitulos)
#include "tst_titulos.moc"
