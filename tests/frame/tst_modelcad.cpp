// The list/detail pair of docs/model-windows.md, written as a register's unit
// writes it (two short subclasses over the fixture table FxItens), and tested
// end to end: list, insert, edit, view, delete, cancel, the refusals of a post
// and the "Validar" button.

#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "frame/NovoModelCad.h"
#include "app/Princ.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Colors.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"
#include "support/Controle.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

// --- the register (a header and a source file of its subsystem) -------------------------

class TfrmItemDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmItemDet(QWidget *owner = nullptr) : TfrmNovoModelCadDetalhe(owner)
    {
        setWindowTitle("Item");
        edtID = AdicionaCampo<vek::data::DBEdit>("edtID", "Código:", "itmID");
        edtID->setReadOnly(true); // given by the database
        edtNome = AdicionaCampo<vek::data::DBEdit>("edtNome", "Nome:", "itmNome");
        edtValor = AdicionaCampo<vek::data::DBEdit>("edtValor", "Valor:", "itmValor");
        edtData = AdicionaCampo<TKERVODBDateEdit>("edtData", "Data:", "itmData");
        edtCPF = AdicionaCampo<TKERVODBCPFCNPJ>("edtCPF", "CPF/CNPJ:", "itmCPF");
        edtCPF->SetMode(mBoth);
    }

    vek::data::DBEdit *edtID, *edtNome, *edtValor;
    TKERVODBDateEdit *edtData;
    TKERVODBCPFCNPJ *edtCPF;
};

// A detail window that uses the base's hooks: its own check (a name
// "Recusado" is refused, the value's field taking the focus), the key it
// hands back, and a log of the hooks in the order they ran.
class TfrmItemDetGanchos : public TfrmItemDet {
    Q_OBJECT
public:
    explicit TfrmItemDetGanchos(QWidget *owner = nullptr) : TfrmItemDet(owner)
    {
        setObjectName("frmItemDet");
        FechaAoGravar = true;
    }
    static inline QStringList log;

protected:
    void VerificaGravacao() override
    {
        log << "verifica:" + Dados()->fieldByName("itmNome").asString();
        if (Dados()->fieldByName("itmNome").asString() == "Recusado") {
            Dados()->fieldByName("itmValor").focusControl();
            throw EVekError("Nome recusado.");
        }
    }
    void AposGravar() override { log << (Editando() ? "após:editando" : "após:gravado"); }
    QVariant ChaveGravada() const override { return Dados()->fieldByName("itmID").value(); }
    void AntesDeCancelar() override { log << "cancela"; }
    void NavegadorClicado() override { log << "navega:" + Dados()->fieldByName("itmID").asString(); }
};

// A detail window that, as the Parts of some registers say, puts a value
// right as it shows the record (the valuation it computes) and gives the
// record a new number at every save.
class TfrmItemDetRenumera : public TfrmItemDet {
    Q_OBJECT
public:
    explicit TfrmItemDetRenumera(QWidget *owner = nullptr) : TfrmItemDet(owner)
    {
        setObjectName("frmItemDet");
        FechaAoGravar = true;
    }
    static inline int verificacoes = 0;

protected:
    void FormShow() override
    {
        if (Editando())
            Dados()->fieldByName("itmValor").setValue(Dados()->fieldByName("itmValor").asFloat() * 2);
    }
    void VerificaGravacao() override
    {
        ++verificacoes;
        Dados()->fieldByName("itmID").setValue(
            ConexaoBase->scalar("SELECT MAX(itmID) + 1 FROM FxItens").toInt());
    }
};

class TfrmItens : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmItens(QWidget *owner = nullptr) : TfrmNovoModelCad(owner)
    {
        setWindowTitle("Cadastro de Itens");
        QuadroBase = 9950;
        ValidaQuadros = "9950";
        sqlCadastro->setSql("SELECT * FROM FxItens WHERE entCodigo = :entCodigo ORDER BY itmID");
        sqlCadastro->onNewRecord = [](vek::data::DataSet &ds) {
            ds.fieldByName("entCodigo").setValue(EmpresaAtual);
        };
        fraFiltroCadastro->grdCadastro->SetColumns({{"itmNome", "Nome"}, {"itmValor", "Valor"}, {"itmData", "Data"}});
        fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmItemDet>();
        fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
        fraFiltroCadastro->SQLExclusao = "DELETE FROM FxItens WHERE itmID = :itmID";
    }
};

void AbreItens()
{
    TfrmItens *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}

// --- its test ------------------------------------------------------------------------------

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

class TestModelCad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void insertsEditsAndViews();
    void exitAndCancelKeepNothing();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void refusedPostKeepsTheWindowAndWhatWasTyped_data();
    void refusedPostKeepsTheWindowAndWhatWasTyped();
    void deletesAfterAsking();
    void emptyListOnlyInserts();
    void validateOpensTheValidationDialog();
    void editModeReachesEveryKindOfInput();
    void hooksRunInOrderAndTheStoredKeyComesBack();
    void unchangedRecordStoresNothing();

private:
    TfrmItens *abre();
    int itens(const QString &where = "1 = 1");
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

namespace {

bool cinza(QWidget *w)
{
    return w->palette().color(QPalette::Base) == vek::ui::fromTColor(CorSomenteLeitura);
}

void preencheValido(TfrmItemDet *d)
{
    typeInto(d->edtNome, "Granizo");
    typeInto(d->edtValor, "12,5");
    d->edtData->setFocus();
    d->edtData->setCursorPosition(0);
    QTest::keyClicks(d->edtData, "15072009");
    typeInto(d->edtCPF, "52998224725");
}

} // namespace

void TestModelCad::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            vek::test::createFxTables(db);
            // The company, the register's quadro and the catalogue rows that make its fields editable.
            db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'Seguradora');"
                    "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (9950, 9500, '95', 'Cadastro de Itens');"
                    "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) "
                    "  VALUES (9950, 2, '2000-01-01', '2100-01-01');"
                    "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpHelpText, cmpObrigatorio, "
                    "  cmpCasasDecimais, cmpReqVg) VALUES "
                    "(9501, 'itmID', 'FxItens', 9950, 'Código', NULL, 0, NULL, 0),"
                    "(9502, 'itmNome', 'FxItens', 9950, 'Nome', 'Nome do item.', 1, NULL, 0),"
                    "(9503, 'itmValor', 'FxItens', 9950, 'Valor', 'Valor do item no mês.', 0, 3, 0),"
                    "(9504, 'itmCPF', 'FxItens', 9950, 'CPF/CNPJ', NULL, 0, NULL, 0);");
        },
        "01234", QDate(2009, 6, 1));
}

void TestModelCad::cleanup()
{
    AbreValidacaoEscolhida = nullptr;
    fx.reset();
}

TfrmItens *TestModelCad::abre()
{
    AbreItens();
    return fx->principal().findChild<TfrmItens *>("frmItens");
}

int TestModelCad::itens(const QString &where)
{
    return fx->db().connection().scalar("SELECT COUNT(*) FROM FxItens WHERE " + where).toInt();
}

void TestModelCad::insertsEditsAndViews()
{
    TfrmItens *frm = abre();
    QVERIFY(frm);
    vek::data::DataSet *ds = frm->sqlCadastro;
    QCOMPARE(ds->recordCount(), 3); // the company's items only
    QCOMPARE(frm->fraFiltroCadastro->grdCadastro->model()->data(frm->fraFiltroCadastro->grdCadastro->model()->index(0, 0)),
             QVariant("Incêndio"));

    // Insert: editable, the code grey as it was built; saved and closed by the post.
    DialogScript script;
    script.dialog("frmItemDet", [](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        QVERIFY(det->DBNavigatorVek1->IsVisibleButton(nbPost));
        QVERIFY(!det->DBNavigatorVek1->IsVisibleButton(nbNext));
        QCOMPARE(det->DBNavigatorVek1->width(), 76);
        QVERIFY(!det->edtNome->isReadOnly() && !cinza(det->edtNome));
        QVERIFY(det->edtID->isReadOnly() && cinza(det->edtID));
        // Decorated from the catalogue: hint and the field's three decimals.
        QCOMPARE(det->edtValor->toolTip(), QString("Cmpid : 9503\nValor do item no mês."));
        QCOMPARE(det->edtNome->toolTip(), QString("Cmpid : 9502\nNome do item.\nCampo de Preenchimento obrigatório."));
        preencheValido(det);
        det->DBNavigatorVek1->Button(nbPost)->click();
        // Saved; the window stays open on the saved record until "Sair".
        QVERIFY(det->isVisible());
        QCOMPARE(det->DataSource1->dataSet()->state(), vek::data::DataSetState::Browse);
        QCOMPARE(det->edtNome->text(), QString("Granizo"));
        det->btnSair->click();
        QVERIFY(!det->isVisible());
    });
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(itens("itmNome = 'Granizo' AND itmValor = 12.5 AND itmData = '2009-07-15' AND itmCPF = '52998224725' "
                   "AND entCodigo = '01234'"),
             1);
    QCOMPARE(ds->recordCount(), 4);
    QCOMPARE(ds->state(), vek::data::DataSetState::Browse);
    QVERIFY(!frm->fraFiltroCadastro->FormDetalhe);
    QVERIFY(frm->updatesEnabled());

    // Edit the first item.
    QVERIFY(ds->locate("itmID", 1));
    script.dialog("frmItemDet", [](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        QCOMPARE(det->edtValor->text(), QString("1.234,500"));
        typeInto(det->edtNome, "Incendio Residencial");
        det->DBNavigatorVek1->Button(nbPost)->click();
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(itens("itmID = 1 AND itmNome = 'Incendio Residencial'"), 1);

    // View: everything grey and read-only; the navigator moves the list.
    script.dialog("frmItemDet", [ds](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        QCOMPARE(det->DBNavigatorVek1->width(), 152);
        QVERIFY(det->DBNavigatorVek1->IsVisibleButton(nbNext));
        QVERIFY(!det->DBNavigatorVek1->IsVisibleButton(nbPost));
        for (QLineEdit *e : std::initializer_list<QLineEdit *>{det->edtID, det->edtNome, det->edtValor, det->edtData,
                                                               det->edtCPF})
            QVERIFY2(e->isReadOnly() && cinza(e), qPrintable(e->objectName()));
        det->DBNavigatorVek1->Button(nbNext)->click();
        QCOMPARE(det->edtNome->text(), ds->fieldByName("itmNome").asString());
        QCOMPARE(ds->fieldByName("itmID").asInteger(), 2);
        det->btnSair->click();
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(ds->state(), vek::data::DataSetState::Browse);

    // A double click views, unless the view button is disabled.
    script.dialog("frmItemDet", [](QDialog *d) { static_cast<TfrmItemDet *>(d)->btnSair->click(); });
    emit frm->fraFiltroCadastro->grdCadastro->doubleClicked(QModelIndex());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    frm->fraFiltroCadastro->btnVisualiza->setEnabled(false);
    emit frm->fraFiltroCadastro->grdCadastro->doubleClicked(QModelIndex());
    QVERIFY(script.shown().size() == 4);
}

void TestModelCad::exitAndCancelKeepNothing()
{
    TfrmItens *frm = abre();
    DialogScript script;
    // "Sair" in an insert, not saved when asked: nothing new.
    script.dialog("frmItemDet", [](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        typeInto(det->edtNome, "Esquecido");
        det->btnSair->click();
    });
    script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    frm->fraFiltroCadastro->btnInsere->click();
    // The navigator's cancel in an edit: closes, the record as it was.
    script.dialog("frmItemDet", [](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        typeInto(det->edtNome, "Mudado");
        det->DBNavigatorVek1->Button(nbCancel)->click();
        QVERIFY(!det->isVisible());
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(itens(), 4);
    QCOMPARE(itens("itmNome IN ('Esquecido', 'Mudado')"), 0);
    QCOMPARE(frm->sqlCadastro->recordCount(), 3);
    QCOMPARE(frm->sqlCadastro->fieldByName("itmNome").asString(), QString("Incêndio"));
    QCOMPARE(frm->sqlCadastro->state(), vek::data::DataSetState::Browse);

    // Closing the list with an edit pending cancels it and closes the query.
    frm->sqlCadastro->edit();
    frm->sqlCadastro->fieldByName("itmNome").setValue("Pendente");
    QPointer<TfrmItens> lista(frm);
    frm->btnSair->click();
    QTRY_VERIFY(!lista);
    QCOMPARE(itens("itmNome = 'Pendente'"), 0);
}

void TestModelCad::closingWithChangesAsks_data()
{
    QTest::addColumn<QString>("digitado");   // typed into the name ("=": into the value); empty: nothing typed
    QTest::addColumn<QString>("fecha");      // how the window is closed
    QTest::addColumn<int>("resposta");       // to "Deseja salvar as alterações?"; -1: not asked
    QTest::addColumn<QString>("gravado");    // the item's name afterwards
    QTest::addColumn<bool>("fica");          // the window still open
    QTest::newRow("Sair, Sim: stored and closed") << "Granizo" << "Sair" << int(Answer::Yes) << "Granizo" << false;
    QTest::newRow("close box, Não: closed as it was") << "Granizo" << "caixa" << int(Answer::No) << "Incêndio" << false;
    QTest::newRow("Escape, Cancelar: stays") << "Granizo" << "Esc" << int(Answer::Cancel) << "Incêndio" << true;
    QTest::newRow("Sim refused by the database: stays") << "Recusa" << "caixa" << int(Answer::Yes) << "Incêndio" << true;
    QTest::newRow("nothing typed: not asked") << "" << "caixa" << -1 << "Incêndio" << false;
    QTest::newRow("value typed as stored: not asked") << "=1234,5" << "Sair" << -1 << "Incêndio" << false;
    QTest::newRow("navigator's cancel: not asked") << "Granizo" << "cancela" << -1 << "Incêndio" << false;
    // The pending change goes with the window, unchecked: no refusal box.
    QTest::newRow("navigator's cancel over a refused value: no box") << "=12.5" << "cancela" << -1 << "Incêndio" << false;
}

// Closing an edit with what was typed asks whether to save it, whichever way
// the window is closed; the navigator's cancel is the one way to discard at once.
void TestModelCad::closingWithChangesAsks()
{
    QFETCH(QString, digitado);
    QFETCH(QString, fecha);
    QFETCH(int, resposta);
    QFETCH(QString, gravado);
    QFETCH(bool, fica);
    fx->db().exec("CREATE TRIGGER recusa BEFORE UPDATE ON FxItens WHEN NEW.itmNome = 'Recusa' "
                  "BEGIN SELECT RAISE(ABORT, 'constraint failed'); END");
    TfrmItens *frm = abre();
    QVERIFY(frm->sqlCadastro->locate("itmID", 1));
    DialogScript script;
    script.dialog("frmItemDet", [&](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        QApplication::setActiveWindow(det);
        if (digitado.startsWith('='))
            typeInto(det->edtValor, digitado.mid(1));
        else if (!digitado.isEmpty())
            typeInto(det->edtNome, digitado);
        if (fecha == "Sair") {
            det->btnSair->click();
        } else if (fecha == "Esc") {
            QTest::keyClick(det->edtNome, Qt::Key_Tab); // an edit's own Escape takes back what it holds
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (fecha == "cancela") {
            det->DBNavigatorVek1->Button(nbCancel)->click();
        } else {
            det->close(); // the title bar's close box
        }
        QCOMPARE(det->isVisible(), fica);
        if (fica) {
            QCOMPARE(det->edtNome->text(), digitado); // what was typed is still there
            det->DBNavigatorVek1->Button(nbCancel)->click();
        }
    });
    if (resposta >= 0)
        script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer(resposta));
    // The trigger's refusal is told by its code, whatever its text says.
    if (digitado == "Recusa")
        script.message(MessageType::Error, "A base de dados recusou a operação.");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT itmNome FROM FxItens WHERE itmID = 1").toString(), gravado);
}

void TestModelCad::refusedPostKeepsTheWindowAndWhatWasTyped_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("errado");
    QTest::addColumn<QString>("mensagem"); // empty: refused silently

    QTest::newRow("required name") << "edtNome" << "" << "O campo 'itmNome' deve ter um valor.";
    QTest::newRow("date") << "edtData" << "31022009" << "";
    // The edit's own message: a new record has no number, so its kind is open.
    QTest::newRow("cpf") << "edtCPF" << "11144477736" << "CPF/CNPJ inválido.";
    QTest::newRow("cnpj") << "edtCPF" << "11222333000182" << "CPF/CNPJ inválido.";
}

void TestModelCad::refusedPostKeepsTheWindowAndWhatWasTyped()
{
    QFETCH(QString, controle);
    QFETCH(QString, errado);
    QFETCH(QString, mensagem);
    TfrmItens *frm = abre();
    DialogScript script;
    script.dialog("frmItemDet", [&](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        preencheValido(det);
        auto *e = det->findChild<QLineEdit *>(controle);
        if (e == det->edtData) {
            e->setCursorPosition(0);
            e->setFocus();
            QTest::keyClicks(e, errado);
        } else {
            typeInto(e, errado);
        }
        det->DBNavigatorVek1->Button(nbPost)->click();
        // Nothing written, the window open with what was typed.
        QVERIFY(det->isVisible());
        QCOMPARE(itens(), 4);
        QCOMPARE(det->edtNome->text(), controle == "edtNome" ? QString() : QString("Granizo"));
        // Put right, the same post saves; the window stays open.
        typeInto(det->edtNome, "Granizo");
        if (e == det->edtData) {
            e->setCursorPosition(0);
            QTest::keyClicks(e, "15072009");
        } else if (e == det->edtCPF) {
            typeInto(e, "52998224725");
        }
        det->DBNavigatorVek1->Button(nbPost)->click();
        QVERIFY(det->isVisible());
        QCOMPARE(itens(), 5);
    });
    if (!mensagem.isEmpty())
        script.message(MessageType::Error, mensagem);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(itens("itmNome = 'Granizo' AND itmCPF = '52998224725' AND itmData = '2009-07-15'"), 1);
}

void TestModelCad::deletesAfterAsking()
{
    TfrmItens *frm = abre();
    TFrameFiltroCadastro *fra = frm->fraFiltroCadastro;
    frm->sqlCadastro->setRecNo(2);
    DialogScript script;
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::No);
    fra->btnDeleta->click();
    QCOMPARE(itens(), 4);
    // Yes: the window's statement, with the record's key bound; the list is read again.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    fra->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(itens("itmID = 2"), 0);
    QCOMPARE(frm->sqlCadastro->recordCount(), 2);
    // "SIM": no question; without a statement the dataset deletes its record.
    fra->MensagemExclusao = "SIM";
    fra->SQLExclusao = "  ";
    frm->sqlCadastro->first();
    fra->btnDeleta->click();
    QCOMPARE(itens("itmID = 1"), 0);
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
    QVERIFY(script.shown().size() == 2);
}

void TestModelCad::emptyListOnlyInserts()
{
    fx->db().exec("DELETE FROM FxItens WHERE entCodigo = '01234'");
    TfrmItens *frm = abre();
    QVERIFY(frm->sqlCadastro->isEmpty());
    DialogScript script; // edit, view and delete show nothing
    frm->fraFiltroCadastro->btnEdita->click();
    frm->fraFiltroCadastro->btnVisualiza->click();
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY(script.shown().isEmpty());
    script.dialog("frmItemDet", [](QDialog *d) {
        auto *det = static_cast<TfrmItemDet *>(d);
        typeInto(det->edtNome, "Primeiro");
        det->DBNavigatorVek1->Button(nbPost)->click();
    });
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(itens("entCodigo = '01234' AND itmNome = 'Primeiro'"), 1);
}

void TestModelCad::validateOpensTheValidationDialog()
{
    TfrmItens *frm = abre();
    QStringList chamadas;
    AbreValidacaoEscolhida = [&](const QString &quadros, bool todos) {
        chamadas << quadros + (todos ? " todos" : "");
    };
    DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) {
        auto *c = static_cast<TfrmConfigValidacao *>(d);
        QVERIFY(c->btnOk->isEnabled());
        c->btnOk->click();
    });
    frm->fraFiltroCadastro->SpeedButton1->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(chamadas, QStringList{"9950"});
}

void TestModelCad::editModeReachesEveryKindOfInput()
{
    // A detail window is put in one mode once: a fresh window for each.
    for (bool e : {false, true}) {
        TfrmNovoModelCadDetalhe det;
        QWidget *p = det.pnlCampos;
        auto *combo = new QComboBox(p);
        auto *texto = new QLineEdit(p);
        auto *fixo = new QLineEdit(p);
        fixo->setReadOnly(true);
        auto *chk = new vek::data::DBCheckBox(p);
        auto *memo = new vek::data::DBMemo(p);
        auto *lookup = new vek::data::DBLookupComboBox(p);
        auto *numero = new TKERVOFloatEdit(p);
        auto *data = new TKERVODateEdit(p);
        auto *dbData = new TKERVODBDateEdit(p);
        auto *radios = new vek::data::DBRadioGroup(p);
        radios->setItems({"A", "B"});
        auto *radio = new QRadioButton(p);
        auto *grade = new TKervoStringGrid(p);
        auto *lista = new TKERVODBGrid(p);
        det.SetEditMode(e, &det);
        QCOMPARE(combo->isEnabled(), e);
        QCOMPARE(cinza(combo), !e);
        QCOMPARE(texto->isEnabled(), e);
        QCOMPARE(cinza(texto), !e);
        QVERIFY(fixo->isEnabled() && cinza(fixo)); // built read-only: stays so
        QCOMPARE(chk->isEnabled(), e);
        QCOMPARE(memo->isEnabled(), e);
        QCOMPARE(cinza(memo), !e);
        QCOMPARE(lookup->isEnabled(), e);
        QCOMPARE(lookup->isReadOnly(), !e);
        // A number edit is an edit too: disabled in view mode, and read-only.
        QCOMPARE(numero->isEnabled(), e);
        QCOMPARE(numero->isReadOnly(), !e);
        QCOMPARE(cinza(numero), !e);
        QCOMPARE(data->isEnabled(), e);
        QCOMPARE(cinza(data), !e);
        QVERIFY(dbData->isEnabled());
        QCOMPARE(dbData->isReadOnly(), !e);
        QCOMPARE(cinza(dbData), !e);
        QCOMPARE(radios->isEnabled(), e);
        QCOMPARE(radios->isReadOnly(), !e);
        QCOMPARE(radio->isEnabled(), e);
        QCOMPARE(grade->isEnabled(), e);
        QCOMPARE(lista->IsReadOnly(), !e);
    }
}

void TestModelCad::hooksRunInOrderAndTheStoredKeyComesBack()
{
    using vek::test::controle;
    TfrmItens *frm = abre();
    TFrameFiltroCadastro *fra = frm->fraFiltroCadastro;
    fra->ClasseDetalhe = ClasseDetalheDe<TfrmItemDetGanchos>();
    TfrmItemDetGanchos::log.clear();
    DialogScript script;

    // Refused by the window's own check: its field's control takes the focus,
    // nothing is stored and the window stays; put right, the post stores,
    // the hooks run after it and the window closes with the key.
    QVariant sinal;
    script.dialog("frmItemDet", [&](QDialog *d) {
        QObject::connect(static_cast<TfrmNovoModelCadDetalhe *>(d), &TfrmNovoModelCadDetalhe::gravado, d,
                         [&sinal](const QVariant &chave) { sinal = chave; });
        auto *nome = controle<vek::data::DBEdit>(d, "edtNome");
        preencheValido(static_cast<TfrmItemDet *>(d));
        typeInto(nome, "Recusado");
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbPost)->click();
        QVERIFY(d->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), controle<QWidget>(d, "edtValor"));
        QCOMPARE(itens(), 4);
        typeInto(nome, "Aceito");
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbPost)->click();
    });
    script.message(MessageType::Error, "Nome recusado.");
    const std::optional<QVariant> chave = fra->Insere();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QVariant guardada = fx->db().connection().scalar("SELECT itmID FROM FxItens WHERE itmNome = 'Aceito'");
    QVERIFY(chave && guardada.isValid());
    QCOMPARE(chave->toInt(), guardada.toInt());
    QCOMPARE(sinal.toInt(), guardada.toInt());
    QCOMPARE(TfrmItemDetGanchos::log, QStringList({"verifica:Recusado", "verifica:Aceito", "após:gravado"}));

    // The navigator's cancel: its hook, and nothing comes back.
    TfrmItemDetGanchos::log.clear();
    script.dialog("frmItemDet", [](QDialog *d) {
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbCancel)->click();
    });
    QVERIFY(!fra->Insere());
    QCOMPARE(TfrmItemDetGanchos::log, QStringList{"cancela"});

    // Viewing: the hook after each move of the navigator.
    TfrmItemDetGanchos::log.clear();
    QVERIFY(frm->sqlCadastro->locate("itmID", 1));
    script.dialog("frmItemDet", [](QDialog *d) {
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbNext)->click();
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbLast)->click();
        controle<QToolButton>(d, "btnSair")->click();
    });
    fra->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(TfrmItemDetGanchos::log.size(), 2);
    QCOMPARE(TfrmItemDetGanchos::log.first(), QString("navega:2"));
}

// Post on an edited record the user left as it was shown writes nothing:
// neither the value the window put right as it opened nor the new number it
// gives every save; the window closes as after a save. Once something is
// typed the post runs as ever, with both.
void TestModelCad::unchangedRecordStoresNothing()
{
    using vek::test::controle;
    TfrmItens *frm = abre();
    TFrameFiltroCadastro *fra = frm->fraFiltroCadastro;
    fra->ClasseDetalhe = ClasseDetalheDe<TfrmItemDetRenumera>();
    TfrmItemDetRenumera::verificacoes = 0;
    const auto linha = [this] {
        return fx->db().connection().scalar("SELECT itmID || ' ' || itmNome || ' ' || itmValor FROM FxItens "
                                            "WHERE itmNome IN ('Incêndio', 'Granizo')").toString();
    };
    QCOMPARE(linha(), QString("1 Incêndio 1234.5"));
    QVERIFY(frm->sqlCadastro->locate("itmID", 1));
    DialogScript script;
    bool fechou = false;
    script.dialog("frmItemDet", [&](QDialog *d) {
        QCOMPARE(controle<vek::data::DBEdit>(d, "edtValor")->text(), QString("2.469,000"));
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbPost)->click();
        fechou = !d->isVisible();
    });
    fra->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(fechou);
    QCOMPARE(linha(), QString("1 Incêndio 1234.5"));
    QCOMPARE(TfrmItemDetRenumera::verificacoes, 0);

    QVERIFY(frm->sqlCadastro->locate("itmID", 1));
    script.dialog("frmItemDet", [](QDialog *d) {
        typeInto(controle<vek::data::DBEdit>(d, "edtNome"), "Granizo");
        controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbPost)->click();
    });
    fra->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(linha(), QString("5 Granizo 2469.0"));
    QCOMPARE(TfrmItemDetRenumera::verificacoes, 1);
}

QTEST_MAIN(TestModelCad)
#include "tst_modelcad.moc"
