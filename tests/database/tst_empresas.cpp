// The dialogs of companies and months, driven offscreen through their
// controls over the running main window: choosing the reference, creating a
// company and its months, renaming it.

#include "database/MudaNome.h"
#include "database/NovaEmpresa.h"
#include "database/NovoMes.h"
#include "database/Referencia.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "app/Princ.h"
#include "platform/data/DataControls.h"
#include "platform/settings/Registry.h"
#include "support/DialogScript.h"
#include "support/Referencia.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// findChild searches the whole tree under the dialog, pages of a stacked widget included, and
// matches both the object name and the class T, with subclasses accepted. The callers use the
// result straight away without a null test, so a renamed control or a wrong T is reported here,
// naming the control and the dialog.
template <class T = QWidget>
T *filho(QDialog *d, const char *nome)
{
    T *w = d->findChild<T *>(QString::fromLatin1(nome));
    if (!w)
        vek::test::failTest(QString("no %1 in %2").arg(nome, d->objectName()));
    return w;
}

// Asking for QAbstractButton covers push buttons and tool buttons alike. click() runs the
// connected slots before it returns, so when the button opens a modal dialog the next line of a
// test runs after that dialog has closed. On a disabled button click() does nothing.
void clica(QDialog *d, const char *botao)
{
    filho<QAbstractButton>(d, botao)->click();
}

// Returns the texts in the order shown, so a comparison with it checks content, order and the
// absence of extra entries at once.
QStringList itens(QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// Types the new company's data and creates it.
std::function<void(QDialog *)> novaEmpresa(const QString &codigo, const QString &nome, const QString &cnpj)
{
    // Captured by value, since the function is run later by the script, when the caller's
    // temporaries are gone. The text goes in as key events, so input masks and validators act on
    // it as they would for a user.
    return [=](QDialog *d) {
        QTest::keyClicks(filho<QLineEdit>(d, "txtCodigo"), codigo);
        QTest::keyClicks(filho<QLineEdit>(d, "txtNome"), nome);
        QTest::keyClicks(filho<QLineEdit>(d, "txtCGC"), cnpj);
        clica(d, "btnCria");
    };
}

// Types a month and creates it directly (no month to copy from).
std::function<void(QDialog *)> novoMes(const QString &mes)
{
    return [=](QDialog *d) {
        // setText replaces the whole field in one go, whatever it held and wherever the cursor
        // was. A test that needs real keys in this field sends them itself.
        filho<QLineEdit>(d, "txtMesAno")->setText(mes);
        clica(d, "btnCriar");
    };
}

} // namespace

// QtTest runs init, one test slot and cleanup in turn, so each test starts with its own sandbox,
// database and module. A test fills db, calls abre to get the window, and queues the expected
// dialogs and messages in a DialogScript whose callbacks act while the modal dialog is open.
// script.finished() then shows that nothing queued was left over. A QVERIFY or QCOMPARE that fails
// inside a callback records the failure but leaves just that callback, so the test itself goes on.
class TestEmpresas : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test slot, and before each row of a data-driven one.
    void init();
    void cleanup();
    void empresaNovaDoZero();
    void mesSeguinteCopiandoOAnterior();
    void copiaQueFalhaDeixaODialogoAberto();
    void enterCriaEMesExistenteRecusado();
    void opcoesCabemNumaTelaPequena();
    // QtTest pairs this slot with recusasDaNovaEmpresa by the _data suffix, so the two names must
    // change together.
    void recusasDaNovaEmpresa_data();
    void recusasDaNovaEmpresa();
    void novaEmpresaComCNPJErradoContinuaAberta();
    void codigoRepetidoNaoRenomeiaALista();
    void escolhaObrigatoria();
    void listaEPreselecao();
    void nomeDaEmpresa();
    void nomeGravadoJuntoOuNada();
    void trocaDeBaseNaoGuardaAReferenciaAnterior();

private:
    // The main window over db, through its first show; empresa/mes: the
    // stored reference (none: the choice comes up at once).
    void abre(const QString &empresa = {}, const QString &mes = {});
    // The four members are declared in the order init creates them, the window coming last.
    // Destruction by the language runs the other way, which is the order cleanup uses too.
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaValidacao> modulo;
    // Stays null until abre is called; the tests that work on a connection directly never create
    // the window.
    std::unique_ptr<TfrmPrinc> frm;
};

void TestEmpresas::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    db = std::make_unique<vek::test::TestDb>();
    modulo = std::make_unique<TdmProcessaValidacao>();
    // This global outlives a single test, so a value set during an earlier one is overwritten
    // before the next begins.
    ErroInicializacao = false;
    vek::test::FixaReferencia({});
}

// Takes things down in reverse order of creation: the window goes before the module and the
// database, and the sandbox goes last. The resets are explicit because the one TestEmpresas object
// lives through all the tests.
void TestEmpresas::cleanup()
{
    frm.reset();
    modulo.reset();
    db.reset();
    sandbox.reset();
}

// With an empty empresa nothing is stored and mes is ignored. The choice dialog then opens within
// this call, so the script must be queued before it. With a stored reference the tests queue their
// script afterwards, as no dialog is expected during the show.
void TestEmpresas::abre(const QString &empresa, const QString &mes)
{
    if (!empresa.isEmpty()) {
        // Stored before the window is built, so that the reference is already in the settings when
        // the window starts up.
        vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", empresa);
        vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", mes);
    }
    // The test's own connection is closed before the window opens the same directory. From here on
    // the tests read the data through frm->dbVEK.
    db->connection().close();
    frm = std::make_unique<TfrmPrinc>(QStringList{db->dir()});
    frm->show();
    // Handles the events that the show left waiting, so the work of the first show is done before
    // the test goes on.
    QCoreApplication::processEvents();
}

void TestEmpresas::empresaNovaDoZero()
{
    // An empty database: the only way on is a new company, then its first month.
    vek::test::DialogScript script;
    // The entries are queued in the order the windows come up, although they nest: the error and
    // the new company's dialog appear while frmReferencia is still open, and its callback resumes
    // when they close.
    script.dialog("frmReferencia",
                  [](QDialog *d) {
                      auto *empresas = filho<QComboBox>(d, "cmbEntidade");
                      QCOMPARE(empresas->count(), 0);
                      clica(d, "btnOk"); // "Selecione uma empresa"
                      clica(d, "btnIncluiEntidade");
                      // The code typed as 01234 is shown as 0123-4, the last digit set apart by a
                      // hyphen. The new company is in the list as soon as its dialog closes.
                      QCOMPARE(itens(empresas), QStringList({"0123-4 - Seguradora Nova"}));
                      // A company just created has no month yet, so nothing can be selected here.
                      // That is why the btnOk below must be refused with a message about the
                      // month.
                      QCOMPARE(filho<QComboBox>(d, "cmbMes")->currentIndex(), -1);
                      clica(d, "btnOk"); // "Selecione um mês de referência"
                      QVERIFY(d->isVisible());
                      clica(d, "btnIncluiMes");
                      // The month was typed as 03/09 and comes back with a four-digit year,
                      // already selected.
                      QCOMPARE(filho<QComboBox>(d, "cmbMes")->currentText(), QString("03/2009"));
                      clica(d, "btnOk");
                  })
        .message(MessageType::Error, "Selecione uma empresa")
        .dialog("frmNovaEmpresa", novaEmpresa("01234", "Seguradora Nova", "11444777000161"))
        .message(MessageType::Error, "Selecione um mês de referência")
        .dialog("frmNovoMes", novoMes("03/09"));
    // No stored reference is passed, so the whole script above runs inside this call.
    abre();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    QCOMPARE(EmpresaAtual, QString("01234"));
    // A month is held as the date of its first day: 03/2009 is 2009-03-01, in this global as in
    // the mrfMesAno columns.
    QCOMPARE(MesAnoAtual, QDate(2009, 3, 1));
    QCOMPARE(frm->txtNome->text(), QString("Seguradora Nova"));
    vek::settings::RegistryKey chave(ChaveVEKKERVO);
    QCOMPARE(chave.readString("Empresa"), QString("01234"));
    QCOMPARE(chave.readString("MesAno"), QString("03/2009"));
    vek::sql::Connection &c = *frm->dbVEK;
    // group_concat joins the rows with commas, so equality with one plain text also proves there
    // is a single row. The parts run together: 01234, 2009-03-01, the name and the CNPJ.
    QCOMPARE(c.scalar("SELECT group_concat(entCodigo || mrfMesAno || ENTNOME || entCGC) FROM Entidades").toString(),
             QString("012342009-03-01Seguradora Nova11444777000161"));
    // The company also has a row among the persons, under pesID 0, with the same name and CNPJ.
    QCOMPARE(c.scalar("SELECT group_concat(pesID || pesRazaoSocial || pesCPFCGC) FROM Pessoas").toString(),
             QString("0Seguradora Nova11444777000161"));
    QCOMPARE(c.scalar("SELECT group_concat(mrfMesAno) FROM MesesReferencia").toString(), QString("2009-03-01"));
    QCOMPARE(c.scalar("SELECT group_concat(entCodigo) FROM ListaEntidades").toString(), QString("01234"));
}

void TestEmpresas::mesSeguinteCopiandoOAnterior()
{
    // March gets something for both outcomes: persons to be copied, a branch whose option will be
    // unticked, and a movement value of 1.5 that must not reach April.
    db->exec(R"(
        INSERT INTO MesesReferencia VALUES ('2009-03-01');
        INSERT INTO ListaEntidades (entCodigo) VALUES ('01234');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC) VALUES ('01234', '2009-03-01', 'Seguradora Nova', '11444777000161');
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial) VALUES
            ('01234', '2009-03-01', 0, 'Seguradora Nova'), ('01234', '2009-03-01', 1, 'Maria'), ('01234', '2009-03-01', 2, 'José');
        INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome) VALUES ('01234', '2009-03-01', 0, 'Filial');
        INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('11', '01', 'Incêndio');
        INSERT INTO RamosOperacao VALUES ('01234', '2009-03-01', '11', '01');
        INSERT INTO ValoresMovRamos VALUES ('01234', '2009-03-01', '11', '01', 990, 1.5);
    )");
    abre("01234", "03/2009");
    vek::test::DialogScript script;
    script.dialog("frmReferencia",
                  [](QDialog *d) {
                      // Returns once frmNovoMes has closed, so the next line already sees the
                      // month created by the callback below.
                      clica(d, "btnIncluiMes");
                      QCOMPARE(filho<QComboBox>(d, "cmbMes")->currentText(), QString("04/2009"));
                      clica(d, "btnOk");
                  })
        .dialog("frmNovoMes", [](QDialog *d) {
            // The small first page does not cut the title.
            QVERIFY(d->width() >= LarguraMinimaTitulo("Novo Mês de Referência"));
            filho<QLineEdit>(d, "txtMesAno")->setText("04/2009");
            // With a previous month to copy from, this button does not create the month yet: it
            // leads to the page of options, and btnCopiar does the creating.
            clica(d, "btnCriar");
            // April follows March: the options are offered, valid ones checked.
            QCOMPARE(filho<QStackedWidget>(d, "pgcNovoMes")->currentWidget()->objectName(), QString("pgCheck"));
            auto *pessoas = filho<QCheckBox>(d, "chkCadPessoas");
            QVERIFY(pessoas->isChecked() && pessoas->isEnabled());
            QVERIFY(filho<QCheckBox>(d, "chkDependencias")->isChecked());
            QVERIFY(!filho<QCheckBox>(d, "chkSinistrosPremios")->isEnabled());
            // The branches stay behind; what hangs on the persons follows them.
            filho<QCheckBox>(d, "chkDependencias")->click();
            // Clicked twice. The first click unticks the persons and must disable the contacts;
            // the second ticks them again and must bring the contacts' tick back. The persons
            // therefore end up ticked and are copied.
            pessoas->click();
            QVERIFY(!filho<QCheckBox>(d, "chkContatos")->isEnabled());
            pessoas->click();
            QVERIFY(filho<QCheckBox>(d, "chkContatos")->isChecked());
            clica(d, "btnCopiar");
        });
    frm->ExecutaComando("mnuTrocaReferencia");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(MesAnoAtual, QDate(2009, 4, 1));
    QCOMPARE(frm->txtMesANo->text(), QString("04/2009"));
    // MesAnoSQL carries its own quotes, ready to be put into a statement, so it has to follow each
    // change of month.
    QCOMPARE(frm->MesAnoSQL, QString("'2009-04-01'"));
    vek::sql::Connection &c = *frm->dbVEK;
    // All three persons arrive, the company's own row 0 among them. The two counts that follow
    // must be 0, although March has one row in each of those tables.
    QCOMPARE(c.scalar("SELECT group_concat(pesID || pesRazaoSocial) FROM Pessoas WHERE mrfMesAno = '2009-04-01'").toString(),
             QString("0Seguradora Nova,1Maria,2José"));
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Dependencias WHERE mrfMesAno = '2009-04-01'").toInt(), 0);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresMovRamos WHERE mrfMesAno = '2009-04-01'").toInt(), 0);

    // Switching back to March through the header.
    script.dialog("frmReferencia", [](QDialog *d) {
        auto *meses = filho<vek::data::DBLookupComboBox>(d, "cmbMes");
        QCOMPARE(itens(meses), QStringList({"03/2009", "04/2009"}));
        meses->setCurrentIndex(0);
        // setCurrentIndex from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand to complete the imitation.
        emit meses->activated(0);
        clica(d, "btnOk");
    });
    // The month in the window's header works as a button: the click opens the choice dialog and
    // comes back when it has closed.
    QTest::mouseClick(frm->txtMesANo, Qt::LeftButton);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(MesAnoAtual, QDate(2009, 3, 1));
    QCOMPARE(vek::settings::RegistryKey(ChaveVEKKERVO).readString("MesAno"), QString("03/2009"));
}

// Makes the copy fail halfway and checks that no part of the new month stays behind and that the
// dialog does not close over the error.
void TestEmpresas::copiaQueFalhaDeixaODialogoAberto()
{
    // The trigger refuses person 1 and lets person 0 through, so the failure comes in the middle
    // of the data, not from a month that is invalid as a whole.
    db->exec(R"(
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-03-01', 'Seguradora Nova');
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID) VALUES ('01234', '2009-03-01', 0), ('01234', '2009-03-01', 1);
        CREATE TRIGGER recusa BEFORE INSERT ON Pessoas WHEN NEW.pesID = 1 BEGIN SELECT RAISE(ABORT, 'recusado'); END;
    )");
    abre("01234", "03/2009");
    // Starts false and is set after the failed copy, so the check at the end also fails if the
    // callback never got that far.
    bool aberto = false;
    vek::test::DialogScript script;
    script.dialog("frmNovoMes",
                  [&aberto](QDialog *d) {
                      filho<QLineEdit>(d, "txtMesAno")->setText("04/2009");
                      clica(d, "btnCriar");
                      clica(d, "btnCopiar");
                      aberto = d->isVisible();
                  })
        .message(MessageType::Error, "Não foi possível criar o novo mês.\n\nA base de dados recusou a operação."
                                     "\n\nDetalhe: recusado");
    QDate mes;
    QVERIFY(!AbreNovoMes("01234", "Seguradora Nova", {}, mes));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(aberto);
    // RAISE(ABORT) undoes just the statement that hit the trigger. Finding March's row alone shows
    // that no company row for April was left either.
    QCOMPARE(frm->dbVEK->scalar("SELECT COUNT(*) FROM Entidades").toInt(), 1);
}

// Enter in the month field presses "Criar". A month the company already has
// is refused there, before the options are offered; the month typed again
// goes on to them.
void TestEmpresas::enterCriaEMesExistenteRecusado()
{
    db->exec(R"(
        INSERT INTO MesesReferencia VALUES ('2009-03-01'), ('2009-04-01');
        INSERT INTO ListaEntidades (entCodigo) VALUES ('01234');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
            ('01234', '2009-03-01', 'Seguradora Nova'), ('01234', '2009-04-01', 'Seguradora Nova');
    )");
    abre("01234", "04/2009");
    vek::test::DialogScript script;
    script.dialog("frmNovoMes",
                  [](QDialog *d) {
                      auto *mes = filho<QLineEdit>(d, "txtMesAno");
                      auto *paginas = filho<QStackedWidget>(d, "pgcNovoMes");
                      // Keyboard focus and focusWidget need an active window, so the test
                      // activates the dialog and waits for it before typing.
                      QApplication::setActiveWindow(d);
                      QVERIFY(QTest::qWaitForWindowActive(d));
                      mes->setFocus();
                      // Digits alone: the field's mask supplies the slash, and 042009 reads as
                      // 04/2009.
                      QTest::keyClicks(mes, "042009");
                      QTest::keyClick(mes, Qt::Key_Return);
                      // Still on the first page: the refusal came before the options were shown.
                      QCOMPARE(paginas->currentWidget()->objectName(), QString("pgData"));
                      QVERIFY(d->isVisible());
                      // The refused month selected: the correction typed replaces it.
                      QTRY_COMPARE(mes->selectedText(), QString("04/2009"));
                      QCOMPARE(d->focusWidget(), mes);
                      QTest::keyClicks(mes, "052009");
                      QCOMPARE(mes->text(), QString("05/2009"));
                      // The Enter of the numeric keypad is a different key code from Return, so
                      // both are tried: Return on the refused month above, Enter on the accepted
                      // one here.
                      QTest::keyClick(mes, Qt::Key_Enter, Qt::KeypadModifier);
                      QCOMPARE(paginas->currentWidget()->objectName(), QString("pgCheck"));
                      // Leaves the options without creating anything: AbreNovoMes returns false
                      // and the table still holds its 2 rows.
                      clica(d, "btnNaoCopiar");
                  })
        .onScreen()
        .message(MessageType::Error, "Não foi possível criar o novo mês.\n\nO mês já existe para a empresa.");
    QDate mes;
    QVERIFY(!AbreNovoMes("01234", "Seguradora Nova", {}, mes));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->dbVEK->scalar("SELECT COUNT(*) FROM Entidades").toInt(), 2);
}

void TestEmpresas::opcoesCabemNumaTelaPequena()
{
    db->exec(R"(
        INSERT INTO MesesReferencia VALUES ('2009-03-01');
        INSERT INTO ListaEntidades (entCodigo) VALUES ('01234');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-03-01', 'Seguradora Nova');
    )");
    abre("01234", "03/2009");
    vek::test::DialogScript script;
    script.dialog("frmNovoMes", [](QDialog *d) {
        filho<QLineEdit>(d, "txtMesAno")->setText("04/2009");
        clica(d, "btnCriar");
        QWidget *pagina = filho(d, "pgCheck");
        QVERIFY(pagina->isVisible());
        // Every option shown at once, with the buttons below, within a
        // 1024 by 768 screen (less the window's frame and a panel).
        auto margens = [](QWidget *w) {
            // Left plus right and top plus bottom, because both sides take room from the total.
            const QMargins m = w->layout()->contentsMargins();
            return QSize(m.left() + m.right(), m.top() + m.bottom());
        };
        // Adds up the room needed: the group of options, the margins of the dialog and of the
        // page, then one button's height and the spacing above it. The size hints are used instead
        // of the current size because a window already squeezed to fit would hide the problem.
        const QSize precisa = filho(d, "grpCopia")->sizeHint() + margens(d) + margens(pagina)
            + QSize(0, filho(d, "btnCopiar")->sizeHint().height() + pagina->layout()->spacing());
        // Against 1024 by 768 these limits leave 24 pixels across and 68 down.
        QVERIFY2(precisa.width() <= 1000 && precisa.height() <= 700,
                 qPrintable(QString("%1x%2").arg(precisa.width()).arg(precisa.height())));
        // Every option is there, the titles' accent too.
        QStringList titulos;
        // Goes through the same table that defines the options, so an entry added there without a
        // matching check box in the dialog fails in filho.
        for (const TDefinicaoOpcao &o : DefinicaoOpcoesNovoMes) {
            auto *chk = filho<QCheckBox>(d, o.Controle);
            QVERIFY(filho(d, "grpCopia")->isAncestorOf(chk));
            if (QString(o.Controle).contains("Titulos"))
                titulos << chk->text().remove('&').toLower();
        }
        // Five controls have Titulos in their name, and all must read the same once the mnemonic's
        // ampersand and the capitals are removed. A sixth one, or one without its accents, breaks
        // the comparison.
        QCOMPARE(titulos, QStringList(5, "títulos públicos"));
        clica(d, "btnNaoCopiar");
    });
    QDate mes;
    QVERIFY(!AbreNovoMes("01234", "Seguradora Nova", {}, mes));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestEmpresas::recusasDaNovaEmpresa_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("mensagem");
    // The field at fault: 0 for the code, 1 for the name, 2 for the CNPJ, and -1 when nothing is
    // refused.
    QTest::addColumn<int>("campo");
    const QString mercados = "O primeiro dígito do código da empresa não corresponde a nenhum mercado. Mercados, pelo "
                             "primeiro dígito: 0 - Sociedades Seguradoras, 1 - Entidades Abertas de Previdência "
                             "Complementar, 2 - Sociedades de Capitalização, 3 - Resseguradores Locais, 4 - "
                             "Resseguradores Admitidos, 6 - Resseguradores Eventuais, 7 - Corretoras de Resseguro.";
    // Each refused row breaks one thing and keeps the rest valid, so the message and the field can
    // come from that fault alone. The order of the checks among themselves is not tested.
    QTest::newRow("no code") << "" << "X" << "11444777000161" << "Entre com o código da empresa" << 0;
    QTest::newRow("first digit of no market") << "51234" << "X" << "11444777000161" << mercados << 0;
    // The valid first digits are 0 to 4, 6 and 7, which leaves 5, 8 and 9 outside; 5 and 9 are
    // tried.
    QTest::newRow("9 is no market either") << "90001" << "X" << "11444777000161" << mercados << 0;
    QTest::newRow("in the database") << "05678" << "X" << "11444777000161"
                                     << "Já existe uma empresa com o código 0567-8." << 0;
    QTest::newRow("created in the list, not yet in the database")
        << "30001" << "X" << "11444777000161" << "Já existe uma empresa com o código 3000-1." << 0;
    QTest::newRow("half a code") << "012" << "X" << "11444777000161" << "Entre com o código da empresa" << 0;
    QTest::newRow("no name") << "01234" << "  " << "11444777000161" << "Entre com o nome da empresa" << 1;
    QTest::newRow("no CNPJ") << "01234" << "X" << "" << "Entre com o CNPJ da empresa" << 2;
    // The check digits of 114447770001 are 61. The first weighted sum is 214, remainder 5 by 11,
    // giving 6; the second is 230, remainder 10, giving 1. Ending in 62 makes just the last digit
    // wrong.
    QTest::newRow("wrong check digit") << "01234" << "X" << "11444777000162" << "CNPJ Inválido" << 2;
    QTest::newRow("right") << "01234" << "X" << "11444777000161" << "" << -1;
}

void TestEmpresas::recusasDaNovaEmpresa()
{
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    QFETCH(QString, cnpj);
    QFETCH(QString, mensagem);
    QFETCH(int, campo);
    // The check needs a connection and no dialog, so the test calls it directly and never opens
    // the window.
    vek::test::TestDb base;
    base.exec("INSERT INTO MesesReferencia VALUES ('2009-01-01');"
              "INSERT INTO ListaEntidades (entCodigo) VALUES ('05678');"
              "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('05678', '2009-01-01', 'Outra');");
    // The last argument lists codes created in the dialog but not yet stored. It is what makes
    // 30001 a duplicate although this database holds 05678 alone.
    const TErroNovaEmpresa erro = VerificaNovaEmpresa(base.connection(), codigo, nome, cnpj, {"30001"});
    QCOMPARE(erro.Mensagem, mensagem);
    QCOMPARE(erro.Campo, campo);
}

void TestEmpresas::novaEmpresaComCNPJErradoContinuaAberta()
{
    abre("00000", "01/2009");
    QString focado;
    vek::test::DialogScript script;
    script.dialog("frmNovaEmpresa",
                  [&focado](QDialog *d) {
                      novaEmpresa("01234", "Seguradora Nova", "11444777000162")(d);
                      QVERIFY(d->isVisible());
                      focado = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                      clica(d, "btnCancela");
                  })
        .message(MessageType::Error, "CNPJ Inválido");
    QString codigo, nome, cnpj;
    QVERIFY(!AbreNovaEmpresa(codigo, nome, cnpj));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // After the cancel the caller's code is still empty, so refused input does not leak out
    // through the reference parameters.
    QVERIFY(codigo.isEmpty());

    // Typed through the masks: the code's five digits and the CNPJ's fourteen.
    script.dialog("frmNovaEmpresa", novaEmpresa("01234", "Seguradora Nova", "11444777000161"));
    QVERIFY(AbreNovaEmpresa(codigo, nome, cnpj));
    // The values come back as bare digits, 01234 rather than the 0123-4 shown in lists, the form
    // in which entCodigo is stored.
    QCOMPARE(codigo + "|" + nome + "|" + cnpj, QString("01234|Seguradora Nova|11444777000161"));
}

// A company created in the dialog stays in its list until a month is made for it. Typing its code
// again must be refused like a stored one, leaving the entry with its first name.
void TestEmpresas::codigoRepetidoNaoRenomeiaALista()
{
    db->exec("INSERT INTO MesesReferencia VALUES ('2009-01-01');"
             "INSERT INTO ListaEntidades (entCodigo) VALUES ('05678');"
             "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('05678', '2009-01-01', 'Outra')");
    abre("05678", "01/2009");
    vek::test::DialogScript script;
    script.dialog("frmReferencia",
                  [](QDialog *d) {
                      clica(d, "btnIncluiEntidade"); // a new company
                      clica(d, "btnIncluiEntidade"); // the same code again
                      clica(d, "btnIncluiEntidade"); // the database's company
                      // Still Nova, not Outro nome. The new company stands after Outra, so it was
                      // added at the end and not placed by name.
                      QCOMPARE(itens(filho<QComboBox>(d, "cmbEntidade")),
                               QStringList({"0567-8 - Outra", "0123-4 - Nova"}));
                      clica(d, "btnCancel");
                  })
        .dialog("frmNovaEmpresa", novaEmpresa("01234", "Nova", "11444777000161"))
        .dialog("frmNovaEmpresa",
                [](QDialog *d) {
                    novaEmpresa("01234", "Outro nome", "11444777000161")(d);
                    QVERIFY(d->isVisible());
                    clica(d, "btnCancela");
                })
        .message(MessageType::Error, "Já existe uma empresa com o código 0123-4.")
        .dialog("frmNovaEmpresa",
                [](QDialog *d) {
                    novaEmpresa("05678", "Outro nome", "11444777000161")(d);
                    clica(d, "btnCancela");
                })
        .message(MessageType::Error, "Já existe uma empresa com o código 0567-8.");
    QVERIFY(!AbreReferencia(false));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestEmpresas::escolhaObrigatoria()
{
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES "
             "('01234', '2009-03-01', 'Seguradora Nova'), ('05678', '2009-01-01', 'Outra')");
    bool finalizou = false;
    // The real function would end the program, so it is swapped for one that only notes the call,
    // and the old one is kept for restoring.
    const auto anterior = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    // Cancelling asks; "Não" keeps the dialog, which is then confirmed.
    vek::test::DialogScript script;
    script.dialog("frmReferencia",
                  [](QDialog *d) {
                      clica(d, "btnCancel");
                      QVERIFY(d->isVisible());
                      auto *empresas = filho<QComboBox>(d, "cmbEntidade");
                      // The item's data holds the bare code 05678, while its text shows 0567-8, so
                      // the search goes by data.
                      empresas->setCurrentIndex(empresas->findData("05678"));
                      clica(d, "btnOk");
                  })
        .message(MessageType::Confirmation, "Deseja finalizar o sistema?", Answer::No);
    abre();
    // Put back before the first check. A failing check returns from the test at once and would
    // leave the global holding a function that refers to a local variable already gone.
    FinalizaSistema = anterior;
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!finalizou);
    QCOMPARE(EmpresaAtual, QString("05678"));
    // The month was not chosen by hand: it followed from the company, which has 01/2009 alone.
    QCOMPARE(MesAnoAtual, QDate(2009, 1, 1));

    // Not mandatory: cancelling just closes and keeps the reference.
    script.dialog("frmReferencia", [](QDialog *d) { clica(d, "btnCancel"); });
    QVERIFY(!AbreReferencia(false));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(EmpresaAtual, QString("05678"));
}

void TestEmpresas::listaEPreselecao()
{
    // Company 01234 changed its name between January and March and ends up with the same name as
    // 05678. Neither 01234 nor 30001 has the current month, 02/2009.
    db->exec(R"(
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
            ('01234', '2009-01-01', 'Nome Antigo'), ('01234', '2009-03-01', 'Seguradora Igual'),
            ('05678', '2009-02-01', 'Seguradora Igual'), ('05678', '2009-03-01', 'Seguradora Igual'),
            ('30001', '2009-05-01', 'Resseguradora'), ('30001', '2009-06-01', 'Resseguradora');
    )");
    abre("05678", "02/2009");
    vek::test::DialogScript script;
    script.dialog("frmReferencia", [](QDialog *d) {
        auto *empresas = filho<QComboBox>(d, "cmbEntidade");
        auto *meses = filho<QComboBox>(d, "cmbMes");
        // By the name of the latest month; two companies of one name, each with its code.
        QCOMPARE(itens(empresas), QStringList({"3000-1 - Resseguradora", "0123-4 - Seguradora Igual",
                                               "0567-8 - Seguradora Igual"}));
        // The current company and month preselected.
        QCOMPARE(empresas->currentText(), QString("0567-8 - Seguradora Igual"));
        QCOMPARE(meses->currentText(), QString("02/2009"));
        // A company without the current month: its earliest month.
        empresas->setCurrentIndex(0);
        QCOMPARE(meses->currentText(), QString("05/2009"));
        empresas->setCurrentIndex(1);
        QCOMPARE(itens(meses), QStringList({"01/2009", "03/2009"}));
        QCOMPARE(meses->currentText(), QString("01/2009"));
        clica(d, "btnCancel");
    });
    QVERIFY(!AbreReferencia(false));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestEmpresas::nomeDaEmpresa()
{
    db->exec(R"(
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC) VALUES
            ('01234', '2009-03-01', 'Seguradora Nova', '11444777000161'),
            ('01234', '2009-04-01', 'Seguradora Nova', '11444777000161');
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial, pesCPFCGC) VALUES
            ('01234', '2009-03-01', 0, 'Seguradora Nova', '11444777000161'),
            ('01234', '2009-04-01', 0, 'Seguradora Nova', '11444777000161'),
            ('01234', '2009-04-01', 1, 'Maria', '11144477735');
    )");
    abre("01234", "03/2009");
    vek::sql::Connection &c = *frm->dbVEK;
    // Joins the rows of both tables into one text, so a single comparison shows what changed and
    // what did not. ifnull is needed because joining a NULL gives NULL, and group_concat would
    // silently drop that row.
    auto estado = [&c] {
        return c.scalar("SELECT group_concat(x, ' ') FROM (SELECT mrfMesAno || ':' || ENTNOME || ':' || ifnull(entCGC, '') "
                        "AS x FROM Entidades UNION ALL SELECT mrfMesAno || ':' || pesID || ':' || pesRazaoSocial || ':' "
                        "|| ifnull(pesCPFCGC, '') FROM Pessoas)")
            .toString();
    };
    // A wrong CNPJ is refused and nothing is written.
    const QString antes = estado();
    vek::test::DialogScript script;
    script.dialog("frmMudaNome",
                  [](QDialog *d) {
                      auto *cnpj = filho<QLineEdit>(d, "txtCGC");
                      // The field opens with the current CNPJ, so it is selected first for the
                      // typed one to replace it.
                      cnpj->selectAll();
                      QTest::keyClicks(cnpj, "11444777000162");
                      clica(d, "btnOk");
                      QVERIFY(d->isVisible());
                      clica(d, "btnCancel");
                  })
        .message(MessageType::Error, "CNPJ inválido.");
    // Runs the menu command by name and returns after the dialog has closed, so the state can be
    // read right away.
    frm->ExecutaComando("AlterarnomeCGCdaempresa1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(estado(), antes);

    // An empty name is refused as for a new company.
    script.dialog("frmMudaNome",
                  [](QDialog *d) {
                      auto *nome = filho<QLineEdit>(d, "txtNome");
                      nome->selectAll();
                      QTest::keyClicks(nome, "   ");
                      clica(d, "btnOk");
                      QVERIFY(d->isVisible());
                      clica(d, "btnCancel");
                  })
        .message(MessageType::Error, "Entre com o nome da empresa");
    frm->ExecutaComando("AlterarnomeCGCdaempresa1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(estado(), antes);
    QCOMPARE(frm->txtNome->text(), QString("Seguradora Nova"));

    // Name and an empty CNPJ: the current month's rows only, and the header.
    script.dialog("frmMudaNome", [](QDialog *d) {
        auto *nome = filho<QLineEdit>(d, "txtNome");
        nome->selectAll();
        QTest::keyClicks(nome, "Seguradora Renomeada");
        auto *cnpj = filho<QLineEdit>(d, "txtCGC");
        cnpj->selectAll();
        QTest::keyClick(cnpj, Qt::Key_Delete);
        clica(d, "btnOk");
    });
    frm->ExecutaComando("AlterarnomeCGCdaempresa1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // March's company row and its person 0 carry the new name and end in a bare colon, the CNPJ
    // now being empty. April's rows and Maria are as before.
    QCOMPARE(estado(), QString("2009-03-01:Seguradora Renomeada: 2009-04-01:Seguradora Nova:11444777000161 "
                               "2009-03-01:0:Seguradora Renomeada: 2009-04-01:0:Seguradora Nova:11444777000161 "
                               "2009-04-01:1:Maria:11144477735"));
    QCOMPARE(frm->txtNome->text(), QString("Seguradora Renomeada"));
}

// Calls GravaNomeEmpresa without a window to check its two failures: a write refused halfway, and
// a month that does not exist.
void TestEmpresas::nomeGravadoJuntoOuNada()
{
    // The trigger blocks the update of Entidades and leaves Pessoas free, so one of the two writes
    // succeeds before the other fails.
    db->exec(R"(
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-03-01', 'Antigo');
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial) VALUES ('01234', '2009-03-01', 0, 'Antigo');
        CREATE TRIGGER recusa BEFORE UPDATE ON Entidades BEGIN SELECT RAISE(ABORT, 'recusado'); END;
    )");
    vek::sql::Connection &c = db->connection();
    QVERIFY_THROWS_EXCEPTION(vek::Exception,
                             GravaNomeEmpresa(c, "01234", QDate(2009, 3, 1), "Novo", "11444777000161"));
    // The person row written first went back too.
    QCOMPARE(c.scalar("SELECT pesRazaoSocial FROM Pessoas").toString(), QString("Antigo"));

    // A month the company does not have: nothing renamed is an error, not a success.
    db->exec("DROP TRIGGER recusa");
    // With the trigger gone, the error can now come from nothing but the missing month. An update
    // that matches no row is no error in SQL, so the function has to report it itself.
    try {
        GravaNomeEmpresa(c, "01234", QDate(2009, 4, 1), "Novo", "11444777000161");
        QFAIL("no error");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), QString("A empresa 0123-4 não tem o mês 04/2009 nesta base de dados."));
    }
}

void TestEmpresas::trocaDeBaseNaoGuardaAReferenciaAnterior()
{
    // A pattern for a database with one company and one month: %1 is the code, %2 the month and %3
    // the name. The arg call with three texts replaces every occurrence of each mark in a single
    // pass.
    const char *empresa = R"(
        INSERT INTO MesesReferencia VALUES ('%2');
        INSERT INTO ListaEntidades (entCodigo) VALUES ('%1');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('%1', '%2', '%3');
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial) VALUES ('%1', '%2', 0, '%3');
    )";
    db->exec(QString(empresa).arg("01234", "2009-03-01", "Seguradora Nova"));
    vek::test::TestDb outra;
    outra.exec(QString(empresa).arg("05678", "2009-01-01", "Outra"));
    // Closed so that the window can open this directory itself once it is selected.
    outra.connection().close();
    abre("01234", "03/2009");

    // Another directory, then Cancel in the choice of company and month.
    vek::test::DialogScript script;
    script.dialog("frmSelecionaDir",
                  [&outra](QDialog *d) {
                      filho<QLineEdit>(d, "txtDir")->setText(outra.dir());
                      clica(d, "btnSelecionar");
                  })
        .dialog("frmReferencia", [](QDialog *d) {
            QCOMPARE(itens(filho<QComboBox>(d, "cmbEntidade")), QStringList({"0567-8 - Outra"}));
            // The company in use, 01234, does not exist here, so the sole entry is preselected
            // instead.
            QCOMPARE(filho<QComboBox>(d, "cmbEntidade")->currentIndex(), 0);
            // Cancelling does not bring the old reference back, because it belongs to a database
            // that is no longer open. The preselected company and month take effect.
            clica(d, "btnCancel");
        });
    frm->mnuSelDirRede->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The reference, the header and the settings are the new database's.
    QCOMPARE(EmpresaAtual + " " + MesAnoAtual.toString("MM/yyyy"), QString("05678 01/2009"));
    QCOMPARE(frm->txtCodigo->text() + " " + frm->txtNome->text() + " " + frm->txtMesANo->text(),
             QString("0567-8 Outra 01/2009"));
    QCOMPARE(frm->MesAnoSQL, QString("'2009-01-01'"));
    vek::settings::RegistryKey chave(ChaveVEKKERVO);
    // The stored reference has to change along with the database, or the next start would look for
    // 01234 in a place that does not have it.
    QCOMPARE(chave.readString("Empresa") + " " + chave.readString("MesAno"), QString("05678 01/2009"));

    // A rename now writes where the user works.
    script.dialog("frmMudaNome", [](QDialog *d) {
        auto *nome = filho<QLineEdit>(d, "txtNome");
        QCOMPARE(nome->text(), QString("Outra"));
        nome->selectAll();
        QTest::keyClicks(nome, "Outra Renomeada");
        clica(d, "btnOk");
    });
    frm->ExecutaComando("AlterarnomeCGCdaempresa1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // This database has one company with one month, so the query needs no filter to find the
    // renamed row.
    QCOMPARE(frm->dbVEK->scalar("SELECT ENTNOME FROM Entidades").toString(), QString("Outra Renomeada"));
    QCOMPARE(frm->txtNome->text(), QString("Outra Renomeada"));
}

// Supplies main with the QApplication that widgets need. The generated moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestEmpresas)
#include "tst_empresas.moc"
