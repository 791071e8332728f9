// The occasional reinsurers' register, Quadro 67 and the claims provisions
// of quadros 65 and 66 as a user drives them, offscreen, from the main menu,
// on the sample company's May 2010.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "reinsurance/AgRating.h"
#include "reinsurance/CadResseguradora.h"
#include "reinsurance/ProvisoesResseguradoras.h"
#include "reinsurance/RessegEventuaisRegras.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The fixture opens on Maio, whose operations the tests read and change. Janeiro has no
// reinsurers, so moving the reference to it shows how the windows behave with nothing to list.
const QDate Maio(2010, 5, 1);
const QDate Janeiro(2010, 1, 1);

// Clicks the navigator's post button, so a save goes through the same path as a user's. The cast
// is unchecked: pass only dialogs derived from TfrmNovoModelCadDetalhe. A refused post leaves the
// dialog open, which lets one handler correct a field and post again.
void Posta(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

// A second occasional reinsurer of the company, operated with in May 2010.
void SegundaEventual(vek::test::TestDb &db)
{
    // Two rows are needed. The register row gives number 2 and the name; the operation row ties
    // that number, through ENTCODIGORSGEVENT and RSEID, to RSGID 900002 in May, the key the tests
    // choose in the combo.
    db.exec("INSERT INTO RessegEventuais (entCodigo, rseID, rseNome, trsCodigo) VALUES ('05432', 2, 'Nordsee Re', 'E');"
            "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, ENTCODIGORSGEVENT, RSEID) "
            "VALUES ('05432', '2010-05-01', 900002, '05432', 2);");
}

} // namespace

// Each test opens its own window and database through abre(), so rows stored or deleted by one are
// not seen by the next and the tests can run in any order.
class TstJanelasResseg : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name after each test, also when a failed QVERIFY has returned
    // early.
    void cleanup() { fx.reset(); }
    void cadastroDeEventuais();
    void ratingPorAgencia();
    void expedicaoInvalidaRecusada();
    void quadro65ComGarantias();
    void quadro66ESemResseguradoras();

private:
    // Call it first in a test: janela() and texto() dereference fx. The optional function adds
    // rows to the sample database.
    void abre(const std::function<void(vek::test::TestDb &)> &extra = {});
    // Finds a window by object name and type among the main window's children. The result is null
    // when there is none, which the tests use both to check that a window opened and that it did
    // not.
    template <class T>
    T *janela(const char *nome) { return fx->principal().findChild<T *>(nome); }
    // Reads one value back from the database, past the windows' own datasets. In SQL a NULL
    // operand makes a whole || chain NULL, so queries wrap columns that may be empty in IFNULL.
    QString texto(const QString &sql) { return fx->db().connection().scalar(sql).toString(); }
    // Owns the main window and the database. Pointers obtained from janela() must not be used
    // after a reset.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TstJanelasResseg::abre(const std::function<void(vek::test::TestDb &)> &extra)
{
    // Destroys the old fixture before the next is built; the assignment alone would build the new
    // one while the old still lived.
    fx.reset();
    fx = vek::test::MainWindowFixture::withSample(extra, Maio);
}

void TstJanelasResseg::cadastroDeEventuais()
{
    abre();
    // An insurer does not see the item (the menu rule for its market); the command opens the register.
    fx->principal().ExecutaComandoMenu("Resseguradoras1");
    auto *frm = janela<TfrmCadResseguradora>("frmCadResseguradora");
    QVERIFY(frm);
    // This is the window's live dataset, so the later checks of count and current record see what
    // each insert or delete did to the list.
    vek::data::DataSet *lista = frm->sqlCadastro;
    QCOMPARE(lista->fieldByName("rseNome").asString(), QString("Baltic Occasional Re AG"));
    QCOMPARE(lista->fieldByName("paisNome").asString(), QString("Alemanha"));
    QVERIFY(!frm->fraFiltroCadastro->SpeedButton1->isVisible());

    // Dialogs and messages are queued before the click that brings them up, because the click
    // returns only when they have been dealt with; finished() is checked right after it.
    DialogScript script;
    // One dialog takes three posts: the first two are refused with the messages queued below, the
    // third stores. A QVERIFY that fails in here leaves only the lambda, not the test.
    script.dialog("frmCadResseguradoraDet", [](QDialog *d) {
        auto *paises = controle<vek::data::DBLookupComboBox>(d, "cmbPais");
        vek::data::DataSet *lp = paises->listSource()->dataSet();
        for (lp->first(); !lp->eof(); lp->next())
            QVERIFY(lp->fieldByName("paisNome").asString().toUpper() != "BRASIL");
        Posta(d);   // no name
        // With the name filled in, the next post gets past the name rule and reaches the check of
        // the month.
        typeInto(controle<vek::data::DBEdit>(d, "edtNome"), "Nordsee Re");
        vek::test::chooseKey(paises, lp, "paisID", 60);
        auto *moeda = controle<vek::data::DBLookupComboBox>(d, "cmbMoeda");
        vek::test::chooseKey(moeda, moeda->listSource()->dataSet(), "moeCodigo", "GBP");
        auto *mes = controle<QLineEdit>(d, "edtConstituicao");
        // Only digits are typed; the edit supplies the slash. That is why an emptied edit reads
        // "/" and not an empty string.
        typeInto(mes, "132020");
        Posta(d);   // month 13: refused, the edit emptied
        QCOMPARE(mes->text(), QString("/"));
        typeInto(mes, "052020");
        controle<vek::data::DBCheckBox>(d, "chkVinculo")->click();
        Posta(d);   // stored; the window closes
    });
    // The order follows the posts in the handler: first the missing name, then month 13.
    script.message(MessageType::Error, QString::fromUtf8(MsgNomeResseguradorVazio))
        .message(MessageType::Error, QString::fromUtf8(MsgMesAnoInvalido));
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The number 2 and the type E were not entered in the dialog, so they come from the save.
    // 05/2020 is stored as the first day of its month, 2020-05-01, and the ticked box as -1.
    QCOMPARE(texto("SELECT rseID || ' ' || trsCodigo || ' ' || PaisID || ' ' || moeCodigoPatrimonioLiquido || ' ' || "
                   "rseConstituicao || ' ' || rseVinculoAcionario FROM RessegEventuais WHERE rseNome = 'Nordsee Re'"),
             QString("2 E 60 GBP 2020-05-01 -1"));   // the ticked link kept
    QCOMPARE(lista->recordCount(), 2);
    QCOMPARE(lista->fieldByName("rseID").asInteger(), 2);   // the list on the new one

    // Editing shows the stored month; emptying the edit keeps it.
    script.dialog("frmCadResseguradoraDet", [](QDialog *d) {
        auto *mes = controle<QLineEdit>(d, "edtConstituicao");
        QCOMPARE(mes->text(), QString("05/2020"));
        typeInto(mes, "");
        // Changing the group in the same post means the row is really written, so the month read
        // back below has survived a save.
        typeInto(controle<vek::data::DBEdit>(d, "edtGrupo"), "Nordsee Gruppe");
        Posta(d);
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(texto("SELECT rseConstituicao || ' ' || rseGrupoEmpresarial FROM RessegEventuais "
                   "WHERE entCodigo = '05432' AND rseID = 2"),
             QString("2020-05-01 Nordsee Gruppe"));

    // The one operated in May cannot go; the new one can.
    QVERIFY(lista->locate("rseID", 1));
    // Only the warning is queued, with no confirmation, unlike the deletion of number 2 further
    // down.
    script.message(MessageType::Warning, QString::fromUtf8(MsgResseguradoraOperada));
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(texto("SELECT COUNT(*) FROM RessegEventuais WHERE entCodigo = '05432' AND rseID = 1"), QString("1"));
    QVERIFY(lista->locate("rseID", 2));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(texto("SELECT COUNT(*) FROM RessegEventuais WHERE entCodigo = '05432'"), QString("1"));
    QCOMPARE(lista->recordCount(), 1);
}

void TstJanelasResseg::ratingPorAgencia()
{
    abre(SegundaEventual);
    fx->principal().ItemMenu("Informaesderating1")->trigger();
    auto *frm = janela<TfrmAgRating>("frmAgRating");
    QVERIFY(frm);
    // Baltic Occasional Re AG sorts before Nordsee Re, so the window starts on 900001.
    QCOMPARE(frm->ResseguradoraAtual(), 900001);   // the first by name
    auto *grade = controle<TKERVODBCtrlGridVEKTipo4>(frm, "grpAgencias");
    QCOMPARE(grade->RowCount(), 3);
    // Finds an agency's row by the end of its caption, so the test does not depend on the order of
    // the rows; -1 when no caption matches.
    auto linha = [&](const QString &agencia) {
        for (int r = 0; r < grade->RowCount(); ++r)
            if (grade->RowCaption(r).endsWith(agencia))
                return r;
        return -1;
    };
    const int norte = linha("Norte"), leste = linha("Leste"), sul = linha("Sul");
    QVERIFY(grade->IsChecked(norte) && grade->IsChecked(leste) && !grade->IsChecked(sul));
    QCOMPARE(grade->Edit2(norte)->text(), QString("AA-"));
    QVERIFY(grade->Edit2(norte)->toolTip().endsWith("AAA, AA+, AA-, A+, A, A-, BBB+, BBB"));

    // A rating the agency does not use only warns; the text stays.
    DialogScript script;
    // The list in the tool tip has AA- in capitals, so the lower-case text is refused: the
    // comparison heeds case.
    typeInto(grade->Edit2(norte), "aa-");
    script.message(MessageType::Confirmation, "O rating aa- não é válido para essa Agência de Rating.");
    // The event is sent straight to the edit, so its check on leaving runs whether or not the
    // offscreen window holds the focus.
    QFocusEvent saida(QEvent::FocusOut);
    QCoreApplication::sendEvent(grade->Edit2(norte), &saida);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(grade->Edit2(norte)->text(), QString("aa-"));

    // What is typed survives a change of month, stored under May; an unticked agency loses its row.
    typeInto(grade->Edit2(norte), "AAA");
    // Leste starts ticked, so this click unticks it. Nothing is written yet; the change of month
    // below triggers the store.
    grade->CheckBox(leste)->click();
    fx->principal().DefineReferencia("05432", Janeiro);
    // One entry is left: agency 1, Norte, with the new rating and the report date that was not
    // touched.
    QCOMPARE(texto("SELECT group_concat(agrID || ':' || IFNULL(rarRating, '-') || ':' || rarExpedicaoRelatorio, ' ') "
                   "FROM ResseguradorasAgenciasRating WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' "
                   "AND rsgID = 900001"),
             QString("1:AAA:2010-03-15"));
    // No occasional reinsurer in January: every agency, unticked and empty, disabled.
    QCOMPARE(frm->ResseguradoraAtual(), 0);
    QCOMPARE(grade->RowCount(), 3);
    QVERIFY(!grade->isEnabled());
    for (int r = 0; r < grade->RowCount(); ++r)
        QVERIFY(!grade->IsChecked(r));

    // Back in May: unticking an agency and choosing the other reinsurer deletes its row.
    fx->principal().DefineReferencia("05432", Maio);
    QVERIFY(grade->isEnabled());
    // The row is looked up again because the grid has been filled twice since norte was found.
    grade->CheckBox(linha("Norte"))->click();
    auto *cmb = controle<vek::data::DBLookupComboBox>(frm, "cmbResseguradoras");
    // Choosing another key first stores the rows of the reinsurer being left, then loads those of
    // the new one.
    vek::test::chooseKey(cmb, cmb->listSource()->dataSet(), "rsgID", 900002);
    QCOMPARE(frm->ResseguradoraAtual(), 900002);
    // No month in the condition: Leste's row went with the change to January and Norte's goes now,
    // so 900001 has none left.
    QCOMPARE(texto("SELECT COUNT(*) FROM ResseguradorasAgenciasRating WHERE rsgID = 900001"), QString("0"));
    // The second one's rating is stored when the window closes.
    grade->CheckBox(linha("Sul"))->click();
    typeInto(grade->Edit3(linha("Sul")), "positivo");
    controle<QPushButton>(frm, "btnSair")->click();
    // Only the modifiers were typed. The two 'null' texts show that the empty rating and date are
    // stored as NULL, not as empty strings.
    QCOMPARE(texto("SELECT agrID || ':' || rarModificadores || ':' || IFNULL(rarRating, 'null') || ':' || "
                   "IFNULL(rarExpedicaoRelatorio, 'null') FROM ResseguradorasAgenciasRating WHERE rsgID = 900002"),
             QString("2:positivo:null:null"));
}

// A date that does not exist, typed over a stored one, is refused as it is
// left and by the save; the stored date stays until a real one replaces it.
void TstJanelasResseg::expedicaoInvalidaRecusada()
{
    abre(SegundaEventual);
    fx->principal().ItemMenu("Informaesderating1")->trigger();
    auto *frm = janela<TfrmAgRating>("frmAgRating");
    QVERIFY(frm);
    auto *grade = controle<TKERVODBCtrlGridVEKTipo4>(frm, "grpAgencias");
    int norte = -1;
    for (int r = 0; r < grade->RowCount(); ++r)
        if (grade->RowCaption(r).endsWith("Norte"))
            norte = r;
    // Stops here if the agency is not listed, before -1 is used as a row.
    QVERIFY(norte >= 0);
    TKERVODateEdit *data = grade->DateEdit(norte);
    QCOMPARE(data->text(), QString("15/03/2010"));
    // The whole date is in view: the text from its first character to the
    // cursor at its end (the edit scrolls its text as it paints).
    data->grab();
    // Taking the text's width from the cursor's x gives the x of the first character. With the
    // cursor at 70 and a text 66 wide it is 4, in view; with the cursor at 50 it is -16, cut off
    // on the left.
    const int fimDoTexto = data->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    QVERIFY2(fimDoTexto - data->fontMetrics().horizontalAdvance(data->displayText()) >= 0,
             qPrintable(QString::number(data->width())));
    const QString expedicao = "SELECT IFNULL(rarExpedicaoRelatorio, 'null') FROM ResseguradorasAgenciasRating "
                              "WHERE rsgID = 900001 AND agrID = 1 AND mrfMesAno = '2010-05-01'";
    QCOMPARE(texto(expedicao), QString("2010-03-15"));

    {
        // The block ends this script before the next one is created, so each answers only for its
        // own message.
        DialogScript script;
        script.message(MessageType::Error, "'31/04/2010' não é uma data válida");
        data->setFocus();
        // Selecting everything makes the typed digits replace the stored date. April has 30 days,
        // so 31042010 fills the mask but is no date, and moving the focus away brings the error.
        data->selectAll();
        QTest::keyClicks(data, "31042010");
        grade->Edit2(norte)->setFocus();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Pending events are run before asking where the focus ended: it must be back on the wrong
    // date.
    QApplication::processEvents();
    QVERIFY(data->hasFocus());
    // Another reinsurer: the save refuses, the choice and the values stay.
    auto *cmb = controle<vek::data::DBLookupComboBox>(frm, "cmbResseguradoras");
    {
        DialogScript script;
        script.message(MessageType::Error, "'31/04/2010' não é uma data válida");
        vek::test::userActs(); // the list opened
        vek::test::chooseKey(cmb, cmb->listSource()->dataSet(), "rsgID", 900002);
        QApplication::processEvents();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The window's reinsurer and the combo's key are checked separately. If only the first stayed,
    // the combo would name one reinsurer above the values of another.
    QCOMPARE(frm->ResseguradoraAtual(), 900001);
    QCOMPARE(cmb->keyValue().toInt(), 900001);
    QCOMPARE(data->text(), QString("31/04/2010"));
    QCOMPARE(texto(expedicao), QString("2010-03-15"));

    // Corrected, it is stored like any other date.
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "30042010");
    grade->Edit2(norte)->setFocus();
    // Now the same choice goes through, and leaving 900001 is what writes the corrected date.
    vek::test::chooseKey(cmb, cmb->listSource()->dataSet(), "rsgID", 900002);
    QCOMPARE(frm->ResseguradoraAtual(), 900002);
    QCOMPARE(texto(expedicao), QString("2010-04-30"));
}

void TstJanelasResseg::quadro65ComGarantias()
{
    abre();
    fx->principal().ItemMenu("ResseguradorasEstrangeiras")->trigger();
    auto *frm = janela<TfrmProvisoesResseguradoras>("frmProvisoesResseguradoras");
    QVERIFY(frm);
    TKERVODBGrid *grade = frm->Grade();
    vek::data::DataSet *prov = frm->Provisoes();
    QCOMPARE(prov->recordCount(), 3);
    // Turns a field name into the position among the visible columns, which is what the model's
    // indexes and TextoRodape take; -1 when the field is not shown.
    auto coluna = [&](const QString &campo) {
        for (int v = 0; v < grade->model()->columnCount(); ++v)
            if (grade->Column(grade->VisibleColumnIndex(v)).FieldName.compare(campo, Qt::CaseInsensitive) == 0)
                return v;
        return -1;
    };
    // The starting point for the totals below: 50.800,00 grows by 1.000 and then by 50.
    QCOMPARE(grade->TextoRodape(coluna("Total")), QString("50.800,00"));
    QCOMPARE(grade->TextoRodape(coluna("CartasCredito")), QString("12.000,00"));
    // The guarantees' sums are numbers of the grid, in its format.
    QCOMPARE(grade->model()->index(0, coluna("CartasCredito")).data().toString(), QString("12.000,00"));
    QCOMPARE(grade->model()->index(2, coluna("Depositos")).data().toString(), QString("5.000,00"));
    auto *paginas = controle<QStackedWidget>(frm, "pgcInferior");
    auto *garantias = controle<QGroupBox>(frm, "grpGarantias");
    QCOMPARE(garantias->title(), QString("Garantias - Cartas de Crédito"));

    // A click on the deposits of the occasional reinsurer shows them.
    QVERIFY(prov->locate("RSGID", 900001));
    // recNo counts from 1 and the grid's rows from 0, so record 3 is row 2.
    const int linha = prov->recNo() - 1;
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the grid
    // itself.
    auto clica = [&](const QString &campo) {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna(campo)));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    };
    // The window must be on screen and the column scrolled into view before the click; otherwise
    // the cell's centre could lie outside the viewport and the click would miss it.
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm));
    grade->scrollTo(grade->model()->index(linha, coluna("Depositos")));
    clica("Depositos");
    QCOMPARE(garantias->title(), QString("Garantias - Depósitos"));
    vek::data::DataSet *gar = frm->Garantias();
    QCOMPARE(gar->recordCount(), 1);
    QCOMPARE(gar->fieldByName("bncNome").asString(), QString("Banco Alfa de Investimento"));
    auto *frame = controle<TFrameFiltroCadastro>(frm, "FrameFiltroCadastro1");
    // The issue date belongs to letters of credit, so its column is hidden while deposits are
    // listed.
    QVERIFY(!frame->grdCadastro->ColumnByField("PRCEMISSAO")->Visible);

    // A new deposit: bank and currency asked for, no letter fields.
    DialogScript script;
    // Again three posts: without a bank, without a currency, then complete. The bank is asked for
    // first, so it is chosen before the second post to reach the currency rule.
    script.dialog("frmProvisoesResseguradorasCredDet", [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Garantias - Depósitos"));
        QVERIFY(!controle<QWidget>(d, "edtEmissao")->isVisible());
        QVERIFY(!controle<QWidget>(d, "edtVinculo")->isVisible());
        typeInto(controle<vek::data::DBEdit>(d, "edtValor"), "300");
        Posta(d);
        auto *banco = controle<vek::data::DBLookupComboBox>(d, "cmbBanco");
        vek::test::chooseKey(banco, banco->listSource()->dataSet(), "bncID", 5);
        Posta(d);
        auto *moeda = controle<vek::data::DBLookupComboBox>(d, "cmbMoeda");
        vek::test::chooseKey(moeda, moeda->listSource()->dataSet(), "moeCodigo", "USD");
        Posta(d);
    });
    script.message(MessageType::Information, QString::fromUtf8(MsgSemBanco))
        .message(MessageType::Information, QString::fromUtf8(MsgSemMoeda));
    frame->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Type D marks the deposit. The three dashes are the issue, expiry and link columns, all NULL
    // because the dialog hid the letter fields.
    QCOMPARE(texto("SELECT PRCID || ' ' || RSGID || ' ' || PRCTIPO || ' ' || BNCID || ' ' || MOECODIGO || ' ' || PRCVALOR "
                   "|| ' ' || IFNULL(PRCEMISSAO, '-') || IFNULL(PRCVENCIMENTO, '-') || IFNULL(PRCVINCULO, '-') "
                   "FROM ProvisoesGarantidas WHERE PRCVALOR = 300"),
             QString("3 900001 D 5 USD 300.0 ---"));
    // Back on the reinsurer, its letters of credit shown, the deposit in its sum.
    QCOMPARE(prov->fieldByName("RSGID").asInteger(), 900001);
    // The 5.000 seen in the grid plus the new 300.
    QCOMPARE(prov->fieldByName("Depositos").asFloat(), 5300.0);
    QCOMPARE(garantias->title(), QString("Garantias - Cartas de Crédito"));

    // Stored untouched, a letter of credit keeps its number: nothing is saved.
    QVERIFY(prov->locate("RSGID", 2));
    QCOMPARE(gar->fieldByName("PRCID").asInteger(), 1);
    script.dialog("frmProvisoesResseguradorasCredDet", [](QDialog *d) {
        Posta(d);
        // Hidden already here means the post closed the dialog although nothing had changed.
        QVERIFY(!d->isVisible());
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(texto("SELECT group_concat(PRCID, ' ') FROM ProvisoesGarantidas WHERE RSGID = 2"), QString("1"));

    // Editing a letter of credit takes a number above all; the delete goes by it.
    QVERIFY(prov->locate("RSGID", 2));
    QCOMPARE(gar->fieldByName("PRCID").asInteger(), 1);
    script.dialog("frmProvisoesResseguradorasCredDet", [](QDialog *d) {
        // isVisibleTo asks whether the field would show with its dialog, whatever the state of the
        // dialog's own window.
        QVERIFY(controle<QWidget>(d, "edtEmissao")->isVisibleTo(d));
        // This one change makes the difference from the post above: the letter is now saved, and
        // under a new number.
        typeInto(controle<vek::data::DBEdit>(d, "edtAgencia"), "Sul");
        Posta(d);
    });
    frame->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The highest number was 3, the deposit added above, so the edited letter becomes 4.
    QCOMPARE(texto("SELECT group_concat(PRCID, ' ') FROM ProvisoesGarantidas WHERE PRCAGENCIA = 'Sul'"), QString("4"));
    QVERIFY(prov->locate("RSGID", 2));
    QCOMPARE(gar->fieldByName("PRCID").asInteger(), 4);
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frame->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The sample's two guarantees and the new deposit made three. The edit replaced number 1 with
    // 4 without adding a row, so the deletion leaves two.
    QCOMPARE(texto("SELECT COUNT(*) FROM ProvisoesGarantidas"), QString("2"));
    QCOMPARE(gar->recordCount(), 0);

    // A band typed on the page is stored when left, and the footer follows.
    QVERIFY(prov->locate("RSGID", 4));
    // Called directly instead of through a mouse click; a column of this kind brings up the page
    // of bands in place of the guarantees.
    frm->ColunaClicada("preSemGarantia61");
    QCOMPARE(paginas->currentWidget()->objectName(), QString("tabSemGarantia"));
    auto *faixa = controle<vek::data::DBEdit>(frm, "edtpreSemGarantia61");
    typeInto(faixa, "1000");
    // Emitting the signal stands for leaving the edit and does not depend on the focus. The record
    // must come out of edit mode, which shows that it was posted.
    emit faixa->editingFinished();
    QVERIFY(!prov->isEditing());
    QCOMPARE(texto("SELECT preSemGarantia61 FROM OperacaoResseguradoras WHERE RSGID = 4").toDouble(), 1000.0);
    // 50.800 + 1.000. The 300 deposit and the deleted letter have not moved this total, so
    // guarantees do not count in it.
    QCOMPARE(grade->TextoRodape(coluna("Total")), QString("51.800,00"));

    // A value typed in the grid is stored when its editor closes.
    const QModelIndex celula = grade->model()->index(prov->recNo() - 1, coluna("preSemGarantia1"));
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    // An open editor is normally found through its index; the search in the viewport, the parent
    // of Qt's cell editors, is the fallback.
    auto *editor = qobject_cast<QLineEdit *>(grade->indexWidget(celula) ? grade->indexWidget(celula)
                                                                          : grade->viewport()->findChild<QLineEdit *>());
    QVERIFY(editor);
    editor->setText("50");
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate answers Return through a queued call, so the value may be stored only
    // after events have run; the check is repeated until it is or time runs out.
    QTRY_COMPARE(texto("SELECT preSemGarantia1 FROM OperacaoResseguradoras WHERE RSGID = 4").toDouble(), 50.0);
    QVERIFY(!prov->isEditing());
    // 51.800 + 50, so an edit in the grid reaches the footer just as one on the page does.
    QCOMPARE(grade->TextoRodape(coluna("Total")), QString("51.850,00"));
}

void TstJanelasResseg::quadro66ESemResseguradoras()
{
    abre();
    fx->principal().ItemMenu("ResseguradorasLocais")->trigger();
    auto *frm = janela<TfrmProvRessegLocais>("frmProvRessegLocais");
    QVERIFY(frm);
    QCOMPARE(frm->Provisoes()->recordCount(), 1);
    QCOMPARE(frm->Provisoes()->fieldByName("RSSNOME").asString(), QString("Resseguradora Nacional S.A."));
    QCOMPARE(frm->Grade()->TextoRodape(7), QString("20.200,50"));
    // Closed before the month changes, so that the commands below start with no quadro open.
    frm->Fecha();

    // A month without reinsurers opens neither quadro.
    fx->principal().DefineReferencia("05432", Janeiro);
    DialogScript script;
    script.message(MessageType::Information, QString::fromUtf8(MsgSemEstrangeiras))
        .message(MessageType::Information, QString::fromUtf8(MsgSemLocais));
    // The commands are run directly: QAction::trigger() does nothing on a disabled item, and then
    // neither message would appear.
    fx->principal().ExecutaComandoMenu("ResseguradorasEstrangeiras");
    fx->principal().ExecutaComandoMenu("ResseguradorasLocais");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!janela<TfrmProvisoesResseguradoras>("frmProvisoesResseguradoras"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstJanelasResseg)
#include "tst_janelasresseg.moc"
