// The ombudsman register as a user drives it: the refusals when it opens and
// when a record is inserted without a process, the process dialog, inserting,
// editing (with the change log and the exclusive current mark) and deleting
// records, the checks of a save, a save the database refuses, and the area
// codes that take digits only.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "platform/ui/Refusal.h"
#include "registry/CadOuvidoria.h"
#include "registry/CadOuvidoriaDet.h"
#include "registry/CadOuvidoriaProc.h"
#include "registry/CadPessoasDet.h"
#include "registry/Ouvidorias.h"
#include "registry/RegrasOuvidoria.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The cast is not checked, so it may be used only on a window scripted under the name
// "frmCadOuvidoriaDet".
TfrmCadOuvidoriaDet *det(QDialog *d)
{
    return static_cast<TfrmCadOuvidoriaDet *>(d);
}

// Presses the save button and reports nothing; a caller that expects a refusal checks that the
// window is still visible, or that its message was shown.
void grava(TfrmCadOuvidoriaDet *d)
{
    d->DBNavigatorVek1->Button(nbPost)->click();
}

// Fills the first area code and telephone, which the checks later read back as OUVDDD1 and
// OUVTEL1.
void telefone(TfrmCadOuvidoriaDet *d, const char *ddd, const char *tel)
{
    typeInto(controle<vek::data::DBEdit>(d, "edtDDD1"), ddd);
    typeInto(controle<vek::data::DBEdit>(d, "edtTel1"), tel);
}

} // namespace

// The tests drive the forms through scripted windows and then read the tables, so that what the
// user sees and what is stored are checked apart. Each one starts from its own database through
// abre.
class TestCadOuvidoria : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void secondProcessKeepsTheRegisterClosed();
    void processIsRegisteredBeforeTheFirstRecord();
    void recordsAreInsertedEditedAndDeleted();
    void refusedSaveWritesNoLog();
    void refusedMarkKeepsWhatWasTyped();
    void holderIsRegisteredOnce();
    void newPersonBecomesTheHolder();
    void typeFollowsTheHoldersNature();
    void areaCodesTakeDigitsOnly();
    void dateOfRecognitionIsCheckedOnLeaving();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Starts on company 01234 in June 2009. The companies are inserted before extra, so that extra
    // can refer to them. The register itself is not opened here; each test does that after its
    // data is in place.
    void abre(const char *extra = "")
    {
        fx = std::make_unique<vek::test::MainWindowFixture>(
            [extra](vek::test::TestDb &db) {
                db.exec(vek::test::EmpresasOuvidoria);
                db.exec(extra);
            },
            "01234", QDate(2009, 6, 1));
    }
    // Here the text begins with the table name, with the condition optional: "Ouvidorias" counts
    // the whole table, "Ouvidorias WHERE PESID = 2" a part of it.
    int conta(const QString &where)
    {
        return fx->db().connection().scalar("SELECT COUNT(*) FROM " + where).toInt();
    }
    // Reads the rows in list order as "name document type current", for example "Bruno Lima
    // 111.444.777-35 Própria Sim". Record numbers start at 1. The data set is left on the last
    // row, so a caller that needs a certain record must go to it afterwards with first or locate.
    QStringList lista()
    {
        QStringList r;
        vek::data::DataSet *d = frmCadOuvidoria->sqlCadastro;
        for (int i = 1; i <= d->recordCount(); ++i) {
            d->setRecNo(i);
            r << d->fieldByName("pesrazaosocial").asString() + " " + d->fieldByName("lkpCPFCGC").asString() + " "
                     + d->fieldByName("lkpTipoOuvidoria").asString() + " " + d->fieldByName("lkpSituacao").asString();
        }
        return r;
    }
};

void TestCadOuvidoria::cleanup()
{
    fx.reset();
    // This member is static and outlives the fixture; without the reset, values from one test
    // would still be there in the next.
    TfrmCadOuvidoria::ValoresAnteriores.reset();
}

void TestCadOuvidoria::secondProcessKeepsTheRegisterClosed()
{
    // Two processes of the same type for one company are enough to stop the register from opening.
    abre(R"(
        INSERT INTO ProcessosKervo (prcID, entCodigo, tprID) VALUES (1, '01234', 1), (2, '01234', 1);
    )");
    DialogScript script;
    script.message(MessageType::Error, MsgProcessosOuvidoriaAbertura);
    fx->principal().ItemMenu("mnuOuvidorias")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The global pointer shows whether the register exists; after the refusal it must still be
    // null.
    QVERIFY(!frmCadOuvidoria);
}

// No process: the list opens, an insert is refused; the process dialog
// refuses an incomplete number and stores a complete one with its separators.
void TestCadOuvidoria::processIsRegisteredBeforeTheFirstRecord()
{
    abre();
    fx->principal().ItemMenu("mnuOuvidorias")->trigger();
    TfrmCadOuvidoria *frm = frmCadOuvidoria;
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->sqlCadastro->recordCount(), 0);
    QVERIFY(!frm->fraFiltroCadastro->SpeedButton1->isVisible());
    DialogScript script;
    script.message(MessageType::Information,
                   "Para incluir uma Ouvidoria Própria ou Coletiva é necessário cadastrar o número do processo.");
    // The refusal comes before the record window: no window is queued here, just the message.
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Ouvidorias"), 0);

    script.dialog("frmCadOuvidoriaProc", [](QDialog *dlg) {
        auto *p = static_cast<TfrmCadOuvidoriaProc *>(dlg);
        // The window has to be wide enough for its whole title to be read.
        QVERIFY(p->width() >= LarguraMinimaTitulo("Cadastro de Ouvidorias - Homologação Kervo"));
        QCOMPARE(p->windowTitle(), QString("Cadastro de Ouvidorias - Homologação Kervo"));
        QVERIFY(p->edtNumProcesso->toolTip().contains("Formato válido: 99999.999999/9999-99"));
        // The layout asks for 5 + 6 + 4 + 2 = 17 digits and this text has 16, so OK shows the
        // error, keeps the window open and returns the focus to the number.
        typeInto(p->edtNumProcesso, "1541400000120091"); // one digit short
        p->btnOk->click();
        QVERIFY(p->isVisible());
        QCOMPARE(p->focusWidget(), p->edtNumProcesso);
        // Digits alone are typed, and the separators are put in by the fields: "15414000001200910"
        // becomes 15414.000001/2009-10, "0012309" becomes 00123/09, and "02032009" is stored as
        // 2009-03-02.
        typeInto(p->edtNumProcesso, "15414000001200910");
        typeInto(p->edtCartaGab, "0012309");
        typeInto(p->dteDataRec, "02032009");
        p->btnOk->click();
    });
    script.message(MessageType::Error, "Campo obrigatório com preenchimento inválido: \"Processo KERVO Nº\".");
    frm->btnHomolog->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("ProcessosKervo WHERE prcID = 1 AND entCodigo = '01234' AND tprID = 1 AND "
                   "prcNumProcesso = '15414.000001/2009-10' AND prcCartaGabinete = '00123/09' "
                   "AND prcDataProcesso = '2009-03-02'"),
             1);
    // The register shows the new process at once, without being reopened.
    QCOMPARE(frm->lblNumProcesso->text(), QString("15414.000001/2009-10"));
    QCOMPARE(frm->lblDataProcesso->text(), QString("02/03/2009"));

    // Editing it keeps its key; "Sair" leaves it as it is.
    script.dialog("frmCadOuvidoriaProc", [](QDialog *dlg) {
        auto *p = static_cast<TfrmCadOuvidoriaProc *>(dlg);
        QCOMPARE(p->edtNumProcesso->text(), QString("15414.000001/2009-10"));
        typeInto(p->edtNumProcesso, "15414000002200920");
        p->btnOk->click();
    });
    script.dialog("frmCadOuvidoriaProc", [](QDialog *dlg) {
        auto *p = static_cast<TfrmCadOuvidoriaProc *>(dlg);
        // This window is left through btnCancela, so the "1" must neither be stored nor bring up
        // the error for an incomplete number.
        typeInto(p->edtNumProcesso, "1");
        p->btnCancela->click();
    });
    // Two clicks for the two queued windows, taken in order: the first stores the new number, the
    // second is abandoned.
    frm->btnHomolog->click();
    frm->btnHomolog->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // A single row means that the edit changed process 1 and did not add a second one.
    QCOMPARE(conta("ProcessosKervo"), 1);
    QCOMPARE(conta("ProcessosKervo WHERE prcID = 1 AND prcNumProcesso = '15414.000002/2009-20'"), 1);
}

void TestCadOuvidoria::recordsAreInsertedEditedAndDeleted()
{
    // The steps below build on each other: the records inserted first are later viewed, edited and
    // deleted. Bruno is person 2 and the legal person is person 3.
    abre(vek::test::ProcessoOuvidoria);
    AbreCadOuvidoria();
    TfrmCadOuvidoria *frm = frmCadOuvidoria;
    QCOMPARE(frm->lblNumProcesso->text(), QString("15414.000001/2009-10"));
    DialogScript script;

    // Bruno, current; the postal box must be complete once begun.
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        TfrmCadOuvidoriaDet *d = det(dlg);
        QCOMPARE(controle<vek::data::DBRadioGroup>(d, "dbrTipo")->itemIndex(), 0); // "Própria": natural persons
        QCOMPARE(controle<QLabel>(d, "lblCpfCNPJ")->text(), QString("CPF:"));
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->count(), 3);  // Ana, Bruno, Carla of June
        // Nobody is the holder until the user chooses one, and a save without one is refused.
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->currentText(), QString());
        QCOMPARE(controle<QLineEdit>(d, "edtCpfCnpj")->text(), QString());
        QVERIFY(controle<vek::data::DBCheckBox>(d, "cbxAtual")->isChecked());
        QCOMPARE(controle<QLabel>(d, "lblNumProcesso")->text(), QString("15414.000001/2009-10"));
        QCOMPARE(controle<QTabWidget>(d, "PgcCanaisAcesso")->currentIndex(), 0);
        // The telephone is filled in before the first save, so that what is refused is the missing
        // holder.
        telefone(d, "21", "5551234");
        grava(d);
        QVERIFY(d->isVisible());
        // Index 1 is Bruno, the second of the three persons; choosing him also fills in his CPF
        // with its separators.
        emit controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->activated(1);
        QCOMPARE(controle<QLineEdit>(d, "edtCpfCnpj")->text(), QString("111.444.777-35"));
        // A box number without the rest of its address is refused. Clearing it again lets the save
        // pass, and the column is stored as null, not as empty text.
        typeInto(controle<vek::data::DBEdit>(d, "edtCxPostal"), "123");
        grava(d);
        QVERIFY(d->isVisible());
        typeInto(controle<vek::data::DBEdit>(d, "edtCxPostal"), "");
        grava(d);
    });
    script.message(MessageType::Error, "Escolha o Ouvidor/Ouvidoria.").message(MessageType::Error, MsgCanalCaixaPostal);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // -1 stands for a ticked mark and 0 for an unticked one. The process, CGOID and OUVCARGO were
    // not entered in the window, so the save has to supply them.
    QCOMPARE(conta("Ouvidorias WHERE ENTCODIGO = '01234' AND MRFMESANO = '2009-06-01' AND OUVID = 1 AND PRCID = 7 "
                   "AND PESID = 2 AND OUVATUAL = -1 AND OUVTIPO = 'P' AND CGOID = 6 AND OUVCARGO = 0 "
                   "AND OUVDDD1 = '21' AND OUVTEL1 = '5551234' AND OUVCXPOSTAL IS NULL"),
             1);
    // An insert logs 23 rows, each with a single space as the old value.
    QCOMPARE(conta("HISTOUVIDORIAS WHERE HtoStatusIns = -1 AND HTONOMEPES = 'Bruno Lima' AND HTOVALANT = ' '"), 23);
    // The field names in the log carry their own spaces, ' CPF ' on both sides but ' Atual' at the
    // front alone, so a condition must repeat them exactly. The CPF is logged as bare digits.
    QCOMPARE(conta("HISTOUVIDORIAS WHERE HTOCAMPO = ' CPF ' AND HTOVALNOVO = '11144477735'"), 1);
    QCOMPARE(conta("HISTOUVIDORIAS WHERE HTOCAMPO = ' Cargo ' AND HTOVALNOVO = 'Assessor'"), 1);
    QCOMPARE(lista(), QStringList({"Bruno Lima 111.444.777-35 Própria Sim"}));
    // The button was hidden while the list was empty and appears once there is a record.
    QVERIFY(frm->fraFiltroCadastro->SpeedButton1->isVisible());

    // A legal person, not current: Bruno keeps the mark.
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        TfrmCadOuvidoriaDet *d = det(dlg);
        // Changing the type refills the holder list with persons of the other nature, here a
        // single one, and empties the document number until a holder is chosen.
        controle<vek::data::DBRadioGroup>(d, "dbrTipo")->setItemIndex(1);
        QCOMPARE(controle<QLabel>(d, "lblCpfCNPJ")->text(), QString("CNPJ:"));
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->count(), 1);
        QCOMPARE(controle<QLineEdit>(d, "edtCpfCnpj")->text(), QString());
        emit controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->activated(0);
        QCOMPARE(controle<QLineEdit>(d, "edtCpfCnpj")->text(), QString("04.252.011/0001-10"));
        // A new record starts with the mark ticked, so one click removes it.
        controle<vek::data::DBCheckBox>(d, "cbxAtual")->click();
        telefone(d, "11", "30001000");
        grava(d);
    });
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Ouvidorias WHERE OUVID = 2 AND PESID = 3 AND OUVTIPO = 'C' AND OUVATUAL = 0"), 1);
    QCOMPARE(conta("Ouvidorias WHERE PESID = 2 AND OUVATUAL = -1"), 1);
    // The record without the mark is listed first. When the mark changes hands further down, the
    // two rows change places.
    QCOMPARE(lista(), QStringList({"Ouvidoria Externa S.A. 04.252.011/0001-10 Coletiva Não",
                                   "Bruno Lima 111.444.777-35 Própria Sim"}));

    // Viewing: nothing can be changed; moving shows each record's holder.
    frm->sqlCadastro->first();
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        TfrmCadOuvidoriaDet *d = det(dlg);
        QVERIFY(!controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->isEnabled() && !controle<vek::data::DBCheckBox>(d, "cbxAtual")->isEnabled() && !controle<QGroupBox>(d, "grbEndereco")->isEnabled());
        QCOMPARE(controle<QLabel>(d, "lblCpfCNPJ")->text(), QString("CNPJ:"));
        // Moving inside the window must refresh the label and the document number together, from
        // CNPJ to CPF.
        d->DBNavigatorVek1->Button(nbNext)->click();
        QCOMPARE(controle<QLabel>(d, "lblCpfCNPJ")->text(), QString("CPF:"));
        QCOMPARE(controle<QLineEdit>(d, "edtCpfCnpj")->text(), QString("111.444.777-35"));
        d->btnSair->click();
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->sqlCadastro->recNo(), 1); // where the window was opened

    // Bruno's first telephone: one log row; the holder cannot change.
    QVERIFY(frm->sqlCadastro->locate("OpesID", 2));
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        TfrmCadOuvidoriaDet *d = det(dlg);
        QVERIFY(!controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->isEnabled());
        QVERIFY(!controle<QPushButton>(d, "btnPessoa")->isEnabled());
        QCOMPARE(controle<QLineEdit>(d, "edtCpfCnpj")->text(), QString("111.444.777-35"));
        // The telephone is the sole change, so the save must log one row with the old and the new
        // number, in contrast to the 23 of an insert.
        typeInto(controle<vek::data::DBEdit>(d, "edtTel1"), "5550000");
        grava(d);
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("HISTOUVIDORIAS WHERE HtoStatusIns = 0"), 1);
    QCOMPARE(conta("HISTOUVIDORIAS WHERE HtoStatusIns = 0 AND HTOCAMPO = ' Telefones - Telefone 1 ' "
                   "AND HTOVALANT = '5551234' AND HTOVALNOVO = '5550000' AND HTONOMEPES = 'Bruno Lima'"),
             1);
    // The list stays on the edited record after the save.
    QCOMPARE(frm->sqlCadastro->fieldByName("OpesID").asInteger(), 2);

    // The legal person made current takes the mark from Bruno.
    QVERIFY(frm->sqlCadastro->locate("OpesID", 3));
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        // The user touches nothing but this mark; the same save has to take it away from Bruno,
        // who is not shown in the window.
        controle<vek::data::DBCheckBox>(dlg, "cbxAtual")->click();
        grava(det(dlg));
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Compares with <> 0 so that any stored form of a ticked mark is counted; there must be one in
    // the whole table.
    QCOMPARE(conta("Ouvidorias WHERE OUVATUAL <> 0"), 1);
    QCOMPARE(conta("Ouvidorias WHERE PESID = 3 AND OUVATUAL = -1"), 1);
    QCOMPARE(conta("HISTOUVIDORIAS WHERE HTOCAMPO = ' Atual' AND HTOVALANT = 'não' AND HTOVALNOVO = 'sim' "
                   "AND HtoStatusIns = 0"),
             1);
    // The legal person was in row 1 when edited and is in row 2 after the mark moved. The list
    // keeps row number 1, which is now Bruno.
    QCOMPARE(frm->sqlCadastro->recNo(), 1); // the row the list was on, wherever the holder went
    QCOMPARE(lista(), QStringList({"Bruno Lima 111.444.777-35 Própria Não",
                                   "Ouvidoria Externa S.A. 04.252.011/0001-10 Coletiva Sim"}));

    // Deleting Bruno.
    QVERIFY(frm->sqlCadastro->locate("OpesID", 2));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    // The deletion goes through once confirmed; the table and the open list must both be left with
    // one record.
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Ouvidorias"), 1);
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
}

// The database refuses the record: neither the record nor its log stays.
void TestCadOuvidoria::refusedSaveWritesNoLog()
{
    // The trigger makes each insert into Ouvidorias fail inside the database, after the checks of
    // the form have passed.
    abre(R"(
        CREATE TRIGGER recusaOuvidoria BEFORE INSERT ON Ouvidorias BEGIN SELECT RAISE(ABORT, 'recusado'); END;
    )");
    // The process must be in place before the register opens, or the insert would be refused for
    // lack of one and the trigger would not be reached.
    fx->db().exec(vek::test::ProcessoOuvidoria);
    AbreCadOuvidoria();
    DialogScript script;
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        emit controle<vek::data::DBLookupComboBox>(dlg, "dbcPessoas")->activated(0); // Ana
        telefone(det(dlg), "21", "5551234");
        grava(det(dlg));
        QVERIFY(dlg->isVisible());
    });
    // The handler ends with the window open and its values unsaved, so closing it brings up the
    // question; No discards them.
    script.message(MessageType::Error, "A base de dados recusou a operação")
        .message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    frmCadOuvidoria->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The log must be empty as well: a log row without its record would report a change that did
    // not happen.
    QCOMPARE(conta("HISTOUVIDORIAS"), 0);
    QCOMPARE(conta("Ouvidorias"), 0);
}

// The other holders' marks are refused after the record was written: nothing
// stays, the window keeps what was typed, and the retry stores it all once.
void TestCadOuvidoria::refusedMarkKeepsWhatWasTyped()
{
    abre(vek::test::ProcessoOuvidoria);
    // Ana's record of May holds the mark. The trigger refuses updates but not inserts, so Carla's
    // record can be written and the failure comes when Ana's mark is to be removed.
    fx->db().exec(R"(
        INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL, OUVTIPO, OUVDDD1, OUVTEL1)
            VALUES ('01234', '2009-05-01', 1, 7, 1, -1, 'P', '21', '1');
        CREATE TRIGGER recusaMarca BEFORE UPDATE ON Ouvidorias BEGIN SELECT RAISE(ABORT, 'recusado'); END;
    )");
    AbreCadOuvidoria();
    DialogScript script;
    script.dialog("frmCadOuvidoriaDet", [this](QDialog *dlg) {
        // The handler needs the test object, since it counts rows and drops the trigger while the
        // window is still open.
        emit controle<vek::data::DBLookupComboBox>(dlg, "dbcPessoas")->activated(2); // Carla
        telefone(det(dlg), "21", "5551234");
        QVERIFY(controle<vek::data::DBCheckBox>(dlg, "cbxAtual")->isChecked());
        grava(det(dlg));
        QVERIFY(dlg->isVisible());
        // The one row is Ana's: Carla's, already written when the update failed, must have been
        // undone, and its log with it.
        QCOMPARE(conta("Ouvidorias"), 1);
        QCOMPARE(conta("HISTOUVIDORIAS"), 0);
        QCOMPARE(controle<vek::data::DBEdit>(dlg, "edtTel1")->text(), QString("5551234"));
        // The data set must still be inserting; otherwise the second save would try to change a
        // record that no longer exists.
        QCOMPARE(frmCadOuvidoria->sqlCadastro->state(), vek::data::DataSetState::Insert);
        // With the trigger gone, the same window can save again without anything being typed anew.
        fx->db().exec("DROP TRIGGER recusaMarca");
        grava(det(dlg));
    });
    script.message(MessageType::Error, "A base de dados recusou a operação");
    frmCadOuvidoria->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Carla is person 4, as key 3 belongs to the legal person, who is not in this list. Her record
    // gets OUVID 2, since the numbering goes on from Ana's record of May.
    QCOMPARE(conta("Ouvidorias WHERE PESID = 4 AND OUVID = 2 AND OUVATUAL <> 0 AND OUVTEL1 = '5551234'"), 1);
    // The mark is taken away across months: Ana's record is of May, while Carla's is saved in
    // June.
    QCOMPARE(conta("Ouvidorias WHERE PESID = 1 AND OUVATUAL = 0"), 1);
}

// Ana holds a record of May; the same CPF in the other company does not count.
void TestCadOuvidoria::holderIsRegisteredOnce()
{
    abre(vek::test::ProcessoOuvidoria);
    fx->db().exec(R"(
        INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL, OUVTIPO, OUVDDD1, OUVTEL1)
            VALUES ('01234', '2009-05-01', 1, 7, 1, 0, 'P', '21', '1');
    )");
    AbreCadOuvidoria();
    DialogScript script;
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        // Ana can still be chosen in June; the earlier record is found when saving, not when the
        // list is filled.
        emit controle<vek::data::DBLookupComboBox>(dlg, "dbcPessoas")->activated(0);
        QCOMPARE(controle<vek::data::DBLookupComboBox>(dlg, "dbcPessoas")->currentText(), QString("Ana Souza"));
        telefone(det(dlg), "21", "5551234");
        grava(det(dlg));
        QVERIFY(dlg->isVisible());
        // Choosing another holder in the same window is enough to correct the refusal, and the
        // telephone typed before is kept.
        emit controle<vek::data::DBLookupComboBox>(dlg, "dbcPessoas")->activated(2); // Carla
        grava(det(dlg));
    });
    script.message(MessageType::Error, MsgOuvidoriaDuplicada);
    frmCadOuvidoria->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Ouvidorias WHERE PESID = 4 AND OUVID = 2"), 1);
}

// "Cadastro de Pessoas": the person stored there becomes the holder, alone in
// the holder list, and its nature the type.
void TestCadOuvidoria::newPersonBecomesTheHolder()
{
    abre(vek::test::ProcessoOuvidoria);
    AbreCadOuvidoria();
    DialogScript script;
    // The script is captured by reference because the handler adds a further window to it while it
    // is running.
    script.dialog("frmCadOuvidoriaDet", [&script](QDialog *dlg) {
        TfrmCadOuvidoriaDet *d = det(dlg);
        // Queued here, inside the first handler, because the persons window opens on top of this
        // one when btnPessoa is pressed.
        script.dialog("frmCadPessoasDet", [](QDialog *p) {
            // The values go straight into the fields of the data set instead of being typed, since
            // the persons window is here just the means of getting a new person.
            vek::data::DataSet &pessoa = *static_cast<TfrmCadPessoasDet *>(p)->DataSource1->dataSet();
            const QList<QPair<const char *, QVariant>> valores{
                {"pesNatureza", "J"},       {"pesCPFCGC", "11444777000161"}, {"pesRazaoSocial", "ATENDE OUVIDORIA"},
                {"paisID", 29},             {"ufSigla", "RJ"},               {"pesEndereco", "Rua B, 2"},
                {"pesBairro", "Centro"},    {"pesCidade", "Rio"},            {"pesCEP", "20000000"},
                {"pesDDD", "21"},           {"pesTel", "22223333"},          {"pesRamal", "1"},
                {"pesFax", "22224444"},     {"pesEmail", "a@b.c"},           {"aecCodigo", "050"}};
            for (const auto &v : valores)
                pessoa.fieldByName(v.first).setValue(v.second);
            static_cast<TfrmCadPessoasDet *>(p)->DBNavigatorVek1->Button(nbPost)->click();
        });
        controle<QPushButton>(d, "btnPessoa")->click();
        // The person was stored with nature "J", so the type moves from its initial 0 to 1 without
        // the user touching it.
        QCOMPARE(controle<vek::data::DBRadioGroup>(d, "dbrTipo")->itemIndex(), 1);
        QCOMPARE(controle<QLabel>(d, "lblCpfCNPJ")->text(), QString("CNPJ:"));
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->currentText(), QString("ATENDE OUVIDORIA"));
        // The legal person already registered is also of this nature, yet the list holds the new
        // one alone.
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "dbcPessoas")->count(), 1);
        QCOMPARE(controle<QLineEdit>(d, "edtCpfCnpj")->text(), QString("11.444.777/0001-61"));
        telefone(d, "21", "5551234");
        grava(d);
    });
    frmCadOuvidoria->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The person is stored in the current month, June, and takes key 5, following Carla's 4.
    QCOMPARE(conta("Pessoas WHERE mrfMesAno = '2009-06-01' AND pesID = 5 AND pesRazaoSocial = 'ATENDE OUVIDORIA'"), 1);
    QCOMPARE(conta("Ouvidorias WHERE PESID = 5 AND OUVTIPO = 'C'"), 1);
    QCOMPARE(lista(), QStringList({"ATENDE OUVIDORIA 11.444.777/0001-61 Coletiva Sim"}));
}

// A record whose type disagrees with its holder's nature shows the type of
// the nature when viewed, and an edit saves it so.
void TestCadOuvidoria::typeFollowsTheHoldersNature()
{
    abre(vek::test::ProcessoOuvidoria);
    // Person 1 is Ana, a natural person, but the record says 'C', the type that goes with a legal
    // person.
    fx->db().exec(R"(
        INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL, OUVTIPO, OUVDDD1, OUVTEL1)
            VALUES ('01234', '2009-06-01', 1, 7, 1, -1, 'C', '21', '1');
    )");
    AbreCadOuvidoria();
    DialogScript script;
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        QCOMPARE(controle<vek::data::DBRadioGroup>(dlg, "dbrTipo")->itemIndex(), 0);
        det(dlg)->btnSair->click();
    });
    frmCadOuvidoria->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The window showed the corrected type, but viewing must not write it: the stored type is
    // still 'C'.
    QCOMPARE(conta("Ouvidorias WHERE OUVTIPO = 'C'"), 1);
    // Stored untouched, the record is not written again; stored with a
    // change, its type is the holder's.
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        QCOMPARE(controle<vek::data::DBRadioGroup>(dlg, "dbrTipo")->itemIndex(), 0);
        // Nothing was changed by the user, so the save closes the window without writing, and the
        // corrected type alone does not count as a change.
        grava(det(dlg));
    });
    frmCadOuvidoria->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Ouvidorias WHERE OUVTIPO = 'C'"), 1);
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        QCOMPARE(controle<vek::data::DBRadioGroup>(dlg, "dbrTipo")->itemIndex(), 0);
        // A real change makes the record be written, and the type derived from the holder goes
        // with it: 'C' becomes 'P'.
        telefone(det(dlg), "11", "2");
        grava(det(dlg));
    });
    frmCadOuvidoria->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Ouvidorias WHERE PESID = 1 AND OUVTIPO = 'P' AND OUVDDD1 = '11'"), 1);
}

void TestCadOuvidoria::areaCodesTakeDigitsOnly()
{
    abre(vek::test::ProcessoOuvidoria);
    AbreCadOuvidoria();
    DialogScript script;
    script.dialog("frmCadOuvidoriaDet", [](QDialog *dlg) {
        TfrmCadOuvidoriaDet *d = det(dlg);
        // The letter is dropped as it is typed and the digits around it stay, so "2a1" leaves
        // "21". The telephones follow the same rule: "55-5x1" leaves "5551".
        typeInto(controle<vek::data::DBEdit>(d, "edtDDD1"), "2a1");
        QCOMPARE(controle<vek::data::DBEdit>(d, "edtDDD1")->text(), QString("21"));
        typeInto(controle<vek::data::DBEdit>(d, "edtTel3"), "55-5x1");
        QCOMPARE(controle<vek::data::DBEdit>(d, "edtTel3")->text(), QString("5551"));
        // Backspace is a key that is not a digit either, and it must still get through: "5551"
        // becomes "555".
        QTest::keyClick(controle<vek::data::DBEdit>(d, "edtTel3"), Qt::Key_Backspace);
        QCOMPARE(controle<vek::data::DBEdit>(d, "edtTel3")->text(), QString("555"));
        d->btnSair->click();
    });
    // The digits that were accepted count as changes, so leaving asks whether to save them; No
    // leaves the table empty.
    script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    frmCadOuvidoria->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("Ouvidorias"), 0);
}

// A recognition date that does not exist is refused as the field is left,
// the focus back on it with its text selected; the correction typed over it is stored.
void TestCadOuvidoria::dateOfRecognitionIsCheckedOnLeaving()
{
    abre();
    fx->principal().ItemMenu("mnuOuvidorias")->trigger();
    TfrmCadOuvidoria *frm = frmCadOuvidoria;
    QVERIFY(frm);
    DialogScript script;
    script.dialog("frmCadOuvidoriaProc", [](QDialog *dlg) {
        auto *p = static_cast<TfrmCadOuvidoriaProc *>(dlg);
        // Focus moves between fields just in an active window, so the test activates this one and
        // waits; without that, Tab might not make the date field lose the focus.
        QApplication::setActiveWindow(p);
        QVERIFY(QTest::qWaitForWindowActive(p));
        typeInto(p->edtNumProcesso, "15414000001200910");
        // The digits fit the layout but name 31 February, so the field accepts the typing and the
        // error comes when it is left.
        typeInto(p->dteDataRec, "31022010");
        QTest::keyClick(p->dteDataRec, Qt::Key_Tab);
        // The focus does not return to the date at once when the message closes; checking before
        // the return is over could find it on the next field.
        QTRY_VERIFY(!vek::ui::focusReturning());
        QCOMPARE(QApplication::focusWidget(), p->dteDataRec);
        // The whole date must be selected, because the keys below are sent without clearing the
        // field and would otherwise not replace the old text.
        QCOMPARE(p->dteDataRec->selectedText(), QString("31/02/2010"));
        QTest::keyClicks(p->dteDataRec, "28022010");
        // Leaving the field again must pass without a message: just one error is queued, and the
        // corrected date is stored as 2010-02-28.
        QTest::keyClick(p->dteDataRec, Qt::Key_Tab);
        p->btnOk->click();
    });
    script.message(MessageType::Error, "'31/02/2010' não é uma data válida");
    frm->btnHomolog->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("ProcessosKervo WHERE prcNumProcesso = '15414.000001/2009-10' AND prcDataProcesso = '2010-02-28'"), 1);
}

QTEST_MAIN(TestCadOuvidoria)
#include "tst_cadouvidoria.moc"
