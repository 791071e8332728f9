// The detail windows of the registration lists: each window's checks as a
// table of cases, the small rules they share, and each window opened from its
// list (a list frame over the registration module's dataset) as a user drives
// it, refused in the order of its checks and then stored.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "registry/CadastraisAdminDet.h"
#include "registry/CadastraisApoliceRespCivilDet.h"
#include "registry/CadastraisContasMoedaEstrangeiraDet.h"
#include "registry/CadastraisDepenDet.h"
#include "registry/CadastraisRatingRessegAdmitidasDet.h"
#include "registry/CadastraisRepresentacaoDet.h"
#include "registry/ContatosDet.h"
#include "registry/DMCad.h"
#include "registry/RegrasDadosCadastrais.h"
#include "registry/RegrasDetalhesCadastro.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Seed for the tests that open windows. Company 01234 has both months, 41234 just June 2009.
// People are stored per company and month: June 2007 has ANA (1), BRUNO (2) and the company itself
// as pesID 0, a 'J' row without CPF, while June 2009 has ANA alone. The tests pick people by their
// place in the list, ANA at 0 and BRUNO at 1, so a person added or renamed here can shift those
// picks.
const char *const Empresas = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora'), ('41234', 'Resseguradora');
    INSERT INTO MesesReferencia VALUES ('2007-06-01'), ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2007-06-01', 'Seguradora'),
        ('01234', '2009-06-01', 'Seguradora'), ('41234', '2009-06-01', 'Resseguradora');
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial) VALUES
        ('01234', '2007-06-01', 0, 'J', NULL, 'SEGURADORA'),
        ('01234', '2007-06-01', 1, 'F', '11144477735', 'ANA DIRETORA'),
        ('01234', '2007-06-01', 2, 'F', '52998224725', 'BRUNO CONSELHEIRO'),
        ('01234', '2009-06-01', 1, 'F', '11144477735', 'ANA DIRETORA');
    -- The fiscal council has no position in force from 2006 on.
    UPDATE Cargos SET cgsFimVigencia = '2005-12-01' WHERE orgCodigo = 'F';
)";

// Types a date as a user would, as bare digits in day, month, year order: "31122009" ends up
// stored as 2009-12-31. The cursor goes back to the start first, because the same box may be typed
// twice in one test, as the end of the term is, and the second date must replace the first rather
// than go on from where the cursor stood.
void tipaData(QLineEdit *e, const QString &digitos)
{
    e->setFocus();
    e->setCursorPosition(0);
    QTest::keyClicks(e, digitos);
}

// A list frame over a dataset of the module, with its detail class.
struct Lista {
    // The dataset belongs to the module in dm and the frame just points at it. A Lista is
    // therefore a local of its test, made after abre() and gone before cleanup() takes the module
    // away.
    TFrameFiltroCadastro frame;
    Lista(vek::data::DataSet *dados, TClasseDetalhe classe)
    {
        frame.dtsCadastro->setDataSet(dados);
        frame.ClasseDetalhe = std::move(classe);
    }
};

// Reads the company and month from the globals at the moment of the call, so abre() has to come
// first. The close and reopen makes the parameters take effect and also brings in rows that were
// stored by a window or written straight by SQL since the last open.
void abreMes(vek::data::DataSet *d)
{
    d->close();
    DefineParametro(*d, "entCodigo", EmpresaAtual, vek::FieldType::String);
    DefineParametro(*d, "mrfMesAno", MesAnoAtual, vek::FieldType::Date);
    d->open();
}

// Saves through the navigator's post button, the way a user does, so the window's own checks run.
// A refused save leaves the window open with the focus on the field at fault, and the tests read
// focusWidget() right after this call.
void grava(TfrmNovoModelCadDetalhe *d)
{
    d->DBNavigatorVek1->Button(nbPost)->click();
}

} // namespace

// The two table tests call the rule functions directly and need no database. The window tests
// start with abre(), which fills fx and dm, then script the dialogs, click a button of the list
// and compare the stored row by SQL.
class TestDetalhesCadastro : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void administratorChecks_data();
    void administratorChecks();
    void listChecks_data();
    void listChecks();
    void contactStateAndMinimumBalance();

    void administratorBeforeOctober2007();
    void administratorKeepsItsPositionAndNeedsOne();
    void administratorFromOctober2007();
    void branches();
    void contacts();
    void ratingsAndRepresentation();
    void accountsOfAnAdmittedReinsurer();
    void accountsTypedAndPolicies();

private:
    void abre(const QString &empresa, QDate mes);
    // Asks the database of the fixture directly instead of a dataset of the module, so a test sees
    // what was really stored and not what a dataset still holds in memory. Needs abre() to have
    // run, since fx is null before it.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Declared after fx so that it is also destroyed before it, the same order cleanup() uses.
    std::unique_ptr<TdmCadastrais> dm;
};

// Qt Test calls this after each test function and each row of a table, also when a check failed
// and returned early. The module goes before the fixture because abre() built it on top of that
// fixture. In the table tests both pointers are null and the resets do nothing.
void TestDetalhesCadastro::cleanup()
{
    dm.reset();
    fx.reset();
}

// The company and month decide what the tests meet: June 2007 leads to the older administrator
// window and June 2009 to the newer one, and company 41234 picks its minimum balance from a list
// where 01234 types it. The seed runs inside the fixture's constructor, so the rows are there
// before the module is created.
void TestDetalhesCadastro::abre(const QString &empresa, QDate mes)
{
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &db) { db.exec(Empresas); }, empresa, mes);
    dm = std::make_unique<TdmCadastrais>();
}

// Rows start from one complete record and alter what the case is about, so a failing row points at
// one rule. An empty control and message mean the record is accepted; otherwise they name the
// first rule broken and the field that gets the focus.
void TestDetalhesCadastro::administratorChecks_data()
{
    QTest::addColumn<TDadosAdministrador>("dados");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("mensagem");
    // The accepted record: the investiture of 2007-02-01 lies between the start, 2007-01-01, and
    // the end, 2009-12-31, and the letter is there because the type is the letter of approval.
    // ProcessoExigido keeps its default, which the row without process shows to demand one.
    TDadosAdministrador ok;
    ok.Pessoa = 1;
    ok.Orgao = "D";
    ok.Cargo = 4;
    ok.InicioMandato = QDate(2007, 1, 1);
    ok.FimMandato = QDate(2009, 12, 31);
    ok.Posse = QDate(2007, 2, 1);
    ok.Processo = "15414.000001/2009-10";
    ok.ComCarta = true;
    ok.TipoHomologacao = TipoCartaAprovacao;
    ok.Carta = "12345/06";
    // Works on a copy, so a change made for one row does not leak into the next. It holds ok by
    // reference, so a field of ok altered between two rows would alter the later ones.
    auto com = [&ok](auto muda) {
        TDadosAdministrador d = ok;
        muda(d);
        return d;
    };
    QTest::newRow("complete") << ok << "" << "";
    // Organ, position and process are missing here too, yet the answer is the name: the checks
    // stop at the first failure, and the person comes first.
    QTest::newRow("no person, nothing else") << TDadosAdministrador{} << "cmbNome" << "O campo Nome deve ser preenchido.";
    QTest::newRow("no organ") << com([](auto &d) { d.Orgao = QVariant(); }) << "cmbOrgao"
                              << "O campo Órgão deve ser preenchido.";
    QTest::newRow("organ without position") << com([](auto &d) { d.Cargo = QVariant(); }) << "cmbCargo"
                                            << "O campo Cargo deve ser preenchido.";
    QTest::newRow("term ends before it starts")
        << com([](auto &d) { d.FimMandato = QDate(2006, 12, 31); }) << "DateEditFimMandato"
        << "A data de fim do mandato deve ser maior que a data de início do mandato.";
    // Start, end and investiture all fall on 2007-01-01 and pass, so both ends of the term are
    // inclusive. The rows around it step outside: an end on 2006-12-31 is one day too early, and
    // an investiture on 2010-01-01 one day too late.
    QTest::newRow("term of one day, investiture at its end")
        << com([](auto &d) { d.FimMandato = d.Posse = d.InicioMandato; }) << "" << "";
    QTest::newRow("investiture before the term")
        << com([](auto &d) { d.Posse = QDate(2006, 6, 1); }) << "DateEditDataHomo"
        << "Data de posse do administrador deve ser maior ou igual à data de início de mandato.";
    QTest::newRow("investiture after the term")
        << com([](auto &d) { d.Posse = QDate(2010, 1, 1); }) << "DateEditDataHomo"
        << "Data de posse do administrador deve ser menor ou igual à data de fim de mandato.";
    // Dates are compared when present but not demanded: with three null dates the record is
    // accepted.
    QTest::newRow("no dates at all") << com([](auto &d) { d.InicioMandato = d.FimMandato = d.Posse = QDate(); }) << ""
                                     << "";
    QTest::newRow("no process") << com([](auto &d) { d.Processo.clear(); }) << "edtNumProcesso"
                                << "Número do Processo deve ser preenchido.";
    // The same empty process as in the row before, accepted because the window does not ask for
    // one. A disabled box must not block the save, since the user could not fill it.
    QTest::newRow("process box disabled") << com([](auto &d) {
        d.Processo.clear();
        d.ProcessoExigido = false;
    }) << "" << "";
    QTest::newRow("letter of approval without letter") << com([](auto &d) { d.Carta.clear(); }) << "edtCartaGab"
                                                       << "Número da Carta deve ser preenchido.";
    // The letter is demanded when two things hold together: the window has a letter box (ComCarta)
    // and the type is the letter of approval. This row breaks the second condition and the next
    // one the first, and both pass with an empty letter.
    QTest::newRow("tacit approval without letter") << com([](auto &d) {
        d.Carta.clear();
        d.TipoHomologacao = TipoHomologacaoTacita;
    }) << "" << "";
    QTest::newRow("from 10/2007 there is no letter") << com([](auto &d) {
        d.Carta.clear();
        d.ComCarta = false;
    }) << "" << "";
}

void TestDetalhesCadastro::administratorChecks()
{
    QFETCH(TDadosAdministrador, dados);
    QFETCH(QString, controle);
    QFETCH(QString, mensagem);
    const TFalhaCadastro f = VerificaAdministrador(dados);
    QCOMPARE(f.Mensagem, mensagem);
    QCOMPARE(f.Controle, controle);
}

// The rules run here, while the table is being built, and each row carries the finished result;
// listChecks() merely compares it. A crash inside a rule will therefore show up in this function
// and not under the name of a row.
void TestDetalhesCadastro::listChecks_data()
{
    QTest::addColumn<TFalhaCadastro>("falha");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("mensagem");
    auto linha = [](const char *nome, const TFalhaCadastro &f, const char *controle, const QString &mensagem) {
        QTest::newRow(nome) << f << QString::fromLatin1(controle) << mensagem;
    };
    // Branches: a national one names its state, one abroad its country.
    linha("branch complete", VerificaDependencia(false, "RJ", "S", "Brasil"), "", "");
    // A single space counts as no state. The type is missing as well, so this row also fixes the
    // order: state first, then type.
    linha("branch without state", VerificaDependencia(false, " ", QVariant(), ""), "cmbUF",
          "Selecione uma Unidade da Federação");
    linha("branch without type", VerificaDependencia(false, "RJ", QVariant(), ""), "cmbTipoDependencia",
          "Selecione um tipo de dependência");
    // The first argument says the branch is abroad. That turns the demands round: the empty state
    // passes and the country is looked at instead, as the next row shows by leaving it out.
    linha("branch abroad needs no state", VerificaDependencia(true, "", "F", "Portugal"), "", "");
    linha("branch abroad without country", VerificaDependencia(true, "", "F", ""), "edtPais",
          "Entre com o país de localização da dependência");
    // Both values are null and the type is reported, so it is checked before the person. The
    // windows test in contacts() gets its two messages in this same order.
    linha("contact without type", VerificaContato(QVariant(), QVariant()), "cmbTipoContato",
          "O campo Tipo Contato deve ser preenchido.");
    linha("contact without person", VerificaContato(3, QVariant()), "cmbPessoa", "O campo Pessoa deve ser preenchido.");
    linha("contact complete", VerificaContato(3, 1), "", "");
    linha("rating without agency", VerificaRatingResseguradora(QVariant(), 2), "cmbAgencia",
          "O campo Agencia deve ser preenchido.");
    linha("rating without rating", VerificaRatingResseguradora(1, QVariant()), "cmbRating",
          "O campo Rating deve ser preenchido.");
    // Accounts: the duplicate comes first, then the minimum of a tied account.
    TDadosContaMoedaEstrangeira c;
    c.Banco = 1;
    c.Conta = "123";
    c.Agencia = "45";
    linha("account complete", VerificaContaMoedaEstrangeira(c), "", "");
    // Two faults at once: the account is repeated, and it is tied without a minimum, because
    // SaldoVazio is left at its default. The duplicate has to win.
    TDadosContaMoedaEstrangeira r = c;
    r.Repetida = true;
    r.Vinculado = true;
    linha("account repeated", VerificaContaMoedaEstrangeira(r), "cmbBanco",
          "Já existe um registro cadastrado para esta Instituição Bancária, Agência e Núm. da Conta neste mês "
          "referência.");
    // One record changed step by step, so the order of the next rows matters. Tied, without
    // minimum and without bank, it is refused for the minimum; SaldoPorEscolha moves the focus
    // from the typed box to the list; once SaldoVazio is false the missing bank comes to light.
    TDadosContaMoedaEstrangeira v = c;
    v.Vinculado = true;
    v.Banco = QVariant();
    linha("tied account without minimum", VerificaContaMoedaEstrangeira(v), "dbedtSaldominimo",
          "O campo Saldo Mínimo deve ser preenchido.");
    v.SaldoPorEscolha = true;
    linha("tied account without chosen minimum", VerificaContaMoedaEstrangeira(v), "cboSaldoMinimo",
          "O campo Saldo Mínimo deve ser preenchido.");
    v.SaldoVazio = false;
    linha("account without bank", VerificaContaMoedaEstrangeira(v), "cmbBanco",
          "O campo Instituição Bancária deve ser preenchido.");
    // The account number is one space and the agency is empty. The blank number is reported first,
    // and after it becomes "1" the agency is next. This account is not tied, so its empty minimum
    // is no obstacle.
    TDadosContaMoedaEstrangeira n = c;
    n.Conta = " ";
    n.Agencia.clear();
    linha("account without number", VerificaContaMoedaEstrangeira(n), "edtNumConta",
          "O campo Núm. da Conta deve ser preenchido.");
    n.Conta = "1";
    linha("account without agency", VerificaContaMoedaEstrangeira(n), "edtAgencia",
          "O campo Agência deve ser preenchido.");
    // From here each row fills one more argument than the last, which pins the order of the
    // checks: street, district, city, state, area code, telephone. Swapping two checks in the rule
    // makes at least one of these rows fail.
    linha("representation without street", VerificaRepresentacao("", "", "", "", "", ""), "edtRua",
          "O campo Endereço deve ser preenchido.");
    linha("representation without district", VerificaRepresentacao("R", "", "", "", "", ""), "edtBairro",
          "O campo Bairro deve ser preenchido.");
    linha("representation without city", VerificaRepresentacao("R", "B", "", "", "", ""), "edtCidade",
          "O campo Cidade deve ser preenchido.");
    linha("representation without state", VerificaRepresentacao("R", "B", "C", "", "", ""), "cmbUF",
          "O campo UF deve ser preenchido.");
    linha("representation without area code", VerificaRepresentacao("R", "B", "C", "RJ", "", ""), "edtDDD",
          "O campo DDD deve ser preenchido.");
    linha("representation without telephone", VerificaRepresentacao("R", "B", "C", "RJ", "21", ""), "edtTelefone",
          "O campo Telefone deve ser preenchido.");
    // The last two arguments tell whether the start and the end of the policy are blank: with
    // true, true the start is reported, with false, true the end. A deductible of "0" counts as
    // filled, so a policy without deductible is entered as zero and not left empty.
    linha("policy without number", VerificaApoliceRespCivil("", QVariant(), "", "", true, true), "edtNumero",
          "O campo Número Apólice deve ser preenchido.");
    linha("policy without insurer", VerificaApoliceRespCivil("9", QVariant(), "", "", true, true), "cmbSeguradora",
          "O campo Seguradora deve ser preenchido.");
    linha("policy without value", VerificaApoliceRespCivil("9", 1, "", "", true, true), "edtValorSegurado",
          "O campo Valor Segurado deve ser preenchido.");
    linha("policy without deductible", VerificaApoliceRespCivil("9", 1, "10", "", true, true), "edtFranquia",
          "O campo Franquia deve ser preenchido.");
    linha("policy without start", VerificaApoliceRespCivil("9", 1, "10", "0", true, true), "edtInicioVigencia",
          "O campo Início Vigência deve ser preenchido.");
    linha("policy without end", VerificaApoliceRespCivil("9", 1, "10", "0", false, true), "edtFimVigencia",
          "O campo Fim Vigência deve ser preenchido.");
    linha("policy complete", VerificaApoliceRespCivil("9", 1, "10", "0", false, false), "", "");
}

void TestDetalhesCadastro::listChecks()
{
    QFETCH(TFalhaCadastro, falha);
    QFETCH(QString, controle);
    QFETCH(QString, mensagem);
    QCOMPARE(falha.Mensagem, mensagem);
    QCOMPARE(falha.Controle, controle);
}

// The small rules the windows share. UFContato takes whether the type names a state, whether the
// contact is new and the state it has. Without a state the answer is RJ even when SP was stored;
// with one, a new contact gets AC and an existing one keeps SP.
void TestDetalhesCadastro::contactStateAndMinimumBalance()
{
    QCOMPARE(UFContato(false, true, "SP"), QString("RJ"));
    QCOMPARE(UFContato(false, false, "SP"), QString("RJ"));
    QCOMPARE(UFContato(true, true, "SP"), QString("AC"));
    QCOMPARE(UFContato(true, false, "SP"), QString("SP"));

    // Item and amount are converted both ways: 0 stands for 1,000,000 and 1 for 5,000,000. No
    // selection, -1, gives an invalid value and a null amount gives -1 back, so an account without
    // minimum shows an empty list instead of the first amount.
    QCOMPARE(SaldoMinimoDoItem(0).toDouble(), 1000000.0);
    QCOMPARE(SaldoMinimoDoItem(1).toDouble(), 5000000.0);
    QVERIFY(!SaldoMinimoDoItem(-1).isValid());
    QCOMPARE(ItemDoSaldoMinimo(1000000.0), 0);
    QCOMPARE(ItemDoSaldoMinimo(5000000.0), 1);
    QCOMPARE(ItemDoSaldoMinimo(QVariant()), -1);
    QCOMPARE(ItemTipoHomologacao(TipoHomologacaoTacita), 0);
    QCOMPARE(ItemTipoHomologacao(TipoCartaAprovacao), 1);
    // A text that is neither of the two known types falls to item 2 rather than to -1.
    QCOMPARE(ItemTipoHomologacao("qualquer"), 2);
}

// Insert and then view in the window used before October 2007. The dialog handler and the messages
// are registered before the click, because the window opens and is dealt with during it:
// finished() is asked on the very next line. Five of the six saves are refused, one for each
// expected message, and the sixth stores the row.
void TestDetalhesCadastro::administratorBeforeOctober2007()
{
    abre("01234", QDate(2007, 6, 1));
    abreMes(dm->cdsDiretores);
    // The month passed here chooses the window class: June 2007 gives frmCadastraisAdminDet and
    // June 2009 gives frmCadastraisAdminDet2. The name given to script.dialog() and the cast
    // inside the handler must both match that choice.
    Lista lista(dm->cdsDiretores, ClasseDetalheAdministradores(MesAnoAtual));
    DialogScript script;
    // A QVERIFY or QCOMPARE that fails in here returns from the lambda alone and the test function
    // goes on after the click, so one failure may be followed by others about pending messages.
    script.dialog("frmCadastraisAdminDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisAdminDet *>(dlg);
        QVERIFY(!d->cmbCargo->isEnabled());          // until an organ is chosen
        QVERIFY(d->btnIncluiPessoa->isEnabled());
        QCOMPARE(d->CmbTipoHomo->currentText(), TipoHomologacaoTacita);
        QVERIFY(d->edtCartaGab->isReadOnly());
        grava(d);
        QCOMPARE(d->focusWidget(), d->cmbNome);
        // Emitting activated stands for a choice made by the user. Setting the index from code
        // would not emit it, and the window fills the CPF and the positions in answer to a user's
        // choice.
        emit d->cmbNome->activated(0);               // ANA DIRETORA
        QCOMPARE(d->txtAdmCPF->text(), QString("111.444.777-35"));
        QVERIFY(!d->txtAdmCPF->isEnabled());
        grava(d);
        emit d->cmbOrgao->activated(1);              // Diretoria: its first position by name
        QVERIFY(d->cmbCargo->isEnabled());
        QCOMPARE(d->cmbCargo->currentText(), QString("Diretor"));
        tipaData(d->DateEditInicioMandato, "01012007");
        // One day before the start, so the save is refused with the focus on the end. The box is
        // then typed again with a valid date.
        tipaData(d->DateEditFimMandato, "31122006");
        grava(d);
        QCOMPARE(d->focusWidget(), d->DateEditFimMandato);
        tipaData(d->DateEditFimMandato, "31122009");
        tipaData(d->DateEditDataHomo, "01012007");    // the day the term starts
        grava(d);
        QCOMPARE(d->focusWidget(), d->edtNumProcesso);
        // Typed as digits alone; the box puts in the separators, giving 15414.000001/2009-10. The
        // letter below works the same way, 1234506 becoming 12345/06.
        typeInto(d->edtNumProcesso, "15414000001200910");
        // This list needs its index set before the signal, since emitting activated on a plain
        // combo box does not move its selection.
        d->CmbTipoHomo->setCurrentIndex(1);
        emit d->CmbTipoHomo->activated(1);           // "Carta de Aprovação" takes a letter
        QVERIFY(!d->edtCartaGab->isReadOnly());
        grava(d);
        QCOMPARE(d->focusWidget(), d->edtCartaGab);
        typeInto(d->edtCartaGab, "1234506");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "O campo Nome deve ser preenchido.")
        .message(MessageType::Error, "O campo Órgão deve ser preenchido.")
        .message(MessageType::Error, "A data de fim do mandato deve ser maior que a data de início do mandato.")
        .message(MessageType::Error, "Número do Processo deve ser preenchido.")
        .message(MessageType::Error, "Número da Carta deve ser preenchido.");
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Reads as sequence 0, person 1, organ D, position 4, start 2007-01-01, then process, letter
    // and type. In SQL a null in a chain of || makes the whole text null, so the comparison also
    // proves that none of these columns was left empty.
    QCOMPARE(valor("SELECT dirSeq || pesID || orgCodigo || cgsID || dirInicioPosse || dirprocesso || dircarta "
                   "|| dirtipohomologacao FROM Diretores WHERE entCodigo = '01234' AND mrfMesAno = '2007-06-01'")
                 .toString(),
             QString("01D42007-01-0115414.000001/2009-1012345/06Carta de Aprovação"));

    // Viewing: the type, process and letter of the row; nothing can change.
    abreMes(dm->cdsDiretores);
    script.dialog("frmCadastraisAdminDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisAdminDet *>(dlg);
        QCOMPARE(d->CmbTipoHomo->currentIndex(), 1);
        QCOMPARE(d->edtNumProcesso->text(), QString("15414.000001/2009-10"));
        QCOMPARE(d->edtCartaGab->text(), QString("12345/06"));
        QCOMPARE(d->cmbCargo->currentText(), QString("Diretor"));
        QVERIFY(!d->CmbTipoHomo->isEnabled() && !d->cmbNome->isEnabled() && !d->edtNumProcesso->isEnabled());
        d->btnSair->click();
    });
    lista.frame.btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Edits a row that exists already, to see that opening it does not replace the stored position by
// the first of the organ, and that an organ without positions cannot be saved.
void TestDetalhesCadastro::administratorKeepsItsPositionAndNeedsOne()
{
    abre("01234", QDate(2007, 6, 1));
    // Written by SQL before the dataset is opened, so that abreMes() picks it up. Person 2 is
    // BRUNO and position 5 is the "Diretor Técnico" checked below. The letter may be null because
    // the approval is tacit.
    fx->db().exec(R"(INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, orgCodigo, cgsID, dirprocesso,
                         dirtipohomologacao, dircarta)
                     VALUES ('01234', '2007-06-01', 3, 2, 'D', 5, '15414.000001/2009-10', 'Homologação Tácita', NULL))");
    abreMes(dm->cdsDiretores);
    Lista lista(dm->cdsDiretores, ClasseDetalheAdministradores(MesAnoAtual));
    DialogScript script;
    script.dialog("frmCadastraisAdminDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisAdminDet *>(dlg);
        // The stored position, in force in the month, stays (not the organ's first, "Diretor").
        QCOMPARE(d->cmbCargo->currentText(), QString("Diretor Técnico"));
        QVERIFY(!d->cmbNome->isEnabled() && !d->btnIncluiPessoa->isEnabled());
        QCOMPARE(d->txtAdmCPF->text(), QString("529.982.247-25"));
        // An organ without a position in force leaves none, and one is required.
        emit d->cmbOrgao->activated(2);
        QVERIFY(!d->cmbCargo->isEnabled());
        QCOMPARE(d->cmbCargo->currentIndex(), -1);
        grava(d);
        QVERIFY(d->isVisible());
        emit d->cmbOrgao->activated(0);              // Conselho de Administração
        QCOMPARE(d->cmbCargo->currentText(), QString("Conselheiro"));
        grava(d);
    });
    script.message(MessageType::Error, "O campo Cargo deve ser preenchido.");
    lista.frame.btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Organ C with its position 2, and the type of approval untouched by the edit.
    QCOMPARE(valor("SELECT orgCodigo || cgsID || dirtipohomologacao FROM Diretores WHERE dirSeq = 3").toString(),
             QString("C2Homologação Tácita"));
}

// The newer window has no letter and asks whether the administrator was homologated. The answer
// decides if a date may be given, while the process number stays required even for "Não".
void TestDetalhesCadastro::administratorFromOctober2007()
{
    abre("01234", QDate(2009, 6, 1));
    abreMes(dm->cdsDiretores);
    Lista lista(dm->cdsDiretores, ClasseDetalheAdministradores(MesAnoAtual));
    DialogScript script;
    script.dialog("frmCadastraisAdminDet2", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisAdminDet2 *>(dlg);
        QVERIFY(d->rbSim->isChecked() && d->rdgHomologado->isEnabled());
        // The label is read through its text property because labelForField() returns a plain
        // widget.
        QCOMPARE(d->layCampos->labelForField(d->DateEditDataHomo)->property("text").toString(),
                 QString("Data da homologação:"));
        emit d->cmbNome->activated(0);
        emit d->cmbOrgao->activated(1);
        // Typed before "Não" is clicked on purpose: the click has to clear a date already there,
        // not merely lock the box, or it would be stored with a row marked as not homologated.
        tipaData(d->DateEditDataHomo, "01022009");
        d->rbNao->click();                           // not homologated: no homologation date
        QVERIFY(d->DateEditDataHomo->isBlank());
        QVERIFY(!d->DateEditDataHomo->isEnabled());
        grava(d);
        QCOMPARE(d->focusWidget(), d->edtNumProcesso);
        typeInto(d->edtNumProcesso, "15414000002200920");
        grava(d);
    });
    script.message(MessageType::Error, "Número do Processo deve ser preenchido.");
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // IFNULL turns the missing date into '-', since the bare null would make the whole text null.
    // The result reads as sequence 0, "Não", no date, and the process.
    QCOMPARE(valor("SELECT dirSeq || dirHomologado || IFNULL(dirInicioPosse, '-') || dirprocesso FROM Diretores")
                 .toString(),
             QString("0Não-15414.000002/2009-20"));

    abreMes(dm->cdsDiretores);
    script.dialog("frmCadastraisAdminDet2", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisAdminDet2 *>(dlg);
        QVERIFY(d->rbNao->isChecked());
        QVERIFY(!d->rdgHomologado->isEnabled());
        QCOMPARE(d->edtNumProcesso->text(), QString("15414.000002/2009-20"));
        d->btnSair->click();
    });
    lista.frame.btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Four passes over the same list: a national branch, one abroad, a view of the first and an edit
// of it. The later passes rely on the rows the earlier ones stored.
void TestDetalhesCadastro::branches()
{
    abre("01234", QDate(2007, 6, 1));
    abreMes(dm->cdsDependencias);
    Lista lista(dm->cdsDependencias, ClasseDetalheDe<TfrmCadastraisDepenDet>());
    DialogScript script;
    script.dialog("frmCadastraisDepenDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisDepenDet *>(dlg);
        // In Brazil: "Brasil", locked; the state is chosen.
        QCOMPARE(d->edtPais->text(), QString("Brasil"));
        QVERIFY(!d->edtPais->isEnabled() && d->cmbUF->isEnabled());
        QVERIFY(!d->chkInstalacao->isChecked() && d->grpOcorrencia->isEnabled());
        typeInto(d->edtNome, "SUCURSAL CENTRO");
        grava(d);
        QCOMPARE(d->focusWidget(), d->cmbUF);
        emit d->cmbUF->activated(18);                // RJ
        grava(d);
        QCOMPARE(d->focusWidget(), d->cmbTipoDependencia);
        emit d->cmbTipoDependencia->activated(3);    // Sucursal
        // Opening and closing are marks that exclude each other, kept in the one column
        // depAlteracao. The second click must take the first mark away; the row then holds E.
        d->chkInstalacao->click();
        d->chkEncerramento->click();                 // the other mark goes
        QVERIFY(!d->chkInstalacao->isChecked());
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "Selecione uma Unidade da Federação")
        .message(MessageType::Error, "Selecione um tipo de dependência");
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Abroad: no state, and a country to name.
    script.dialog("frmCadastraisDepenDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisDepenDet *>(dlg);
        // A state is chosen first and the branch is marked as abroad afterwards, so the test sees
        // that the state is dropped and not just locked. The query below shows it as '-'.
        emit d->cmbUF->activated(18);
        emit d->cmbTipoDependencia->activated(1);    // Escritório
        d->chkExterior->click();
        QVERIFY(d->edtPais->text().isEmpty() && d->edtPais->isEnabled());
        QVERIFY(!d->cmbUF->isEnabled());
        grava(d);
        QCOMPARE(d->focusWidget(), d->edtPais);
        typeInto(d->edtPais, "Portugal");
        grava(d);
    });
    script.message(MessageType::Error, "Entre com o país de localização da dependência");
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The first branch reads as 0, its name, type S, abroad 0, RJ, Brasil and mark E; the second
    // as 1, no name, type E, abroad -1, no state, Portugal and no mark. The inner ORDER BY fixes
    // the order in which the rows are joined.
    QCOMPARE(valor("SELECT group_concat(depSeq || IFNULL(depNome, '') || tdpCodigo || depExterior || IFNULL(ufSigla, '-') || depPais "
                   "|| IFNULL(depAlteracao, '-'), ';') FROM (SELECT * FROM Dependencias ORDER BY depSeq)")
                 .toString(),
             QString("0SUCURSAL CENTROS0RJBrasilE;1E-1-Portugal-"));

    // Viewing the first: its mark as stored, nothing to change.
    abreMes(dm->cdsDependencias);
    // View and edit open the current row of the dataset, and after a reopen that has to be chosen
    // again.
    dm->cdsDependencias->locate("depSeq", 0);
    script.dialog("frmCadastraisDepenDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisDepenDet *>(dlg);
        QVERIFY(d->chkEncerramento->isChecked() && !d->chkInstalacao->isChecked());
        QVERIFY(!d->grpOcorrencia->isEnabled() && !d->edtPais->isEnabled());
        d->btnSair->click();
    });
    lista.frame.btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // A national one whose country is stored in capitals keeps it when another field is typed.
    fx->db().exec("UPDATE Dependencias SET depPais = 'BRASIL' WHERE depSeq = 0");
    abreMes(dm->cdsDependencias);
    dm->cdsDependencias->locate("depSeq", 0);
    script.dialog("frmCadastraisDepenDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisDepenDet *>(dlg);
        typeInto(d->edtNome, "SUCURSAL SUL");
        grava(d);
    });
    lista.frame.btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Saving a new name must not bring the country back to the window's own spelling, "Brasil".
    QCOMPARE(valor("SELECT depNome || '/' || depPais FROM Dependencias WHERE depSeq = 0").toString(),
             QString("SUCURSAL SUL/BRASIL"));
}

// Contacts have no sequence number to tell them apart: person and type identify one within the
// month. The passes insert, change the key by an edit, and twice run into a key that is taken,
// with each pass starting from the rows the last one left.
void TestDetalhesCadastro::contacts()
{
    abre("01234", QDate(2007, 6, 1));
    vek::data::DataSet *contatos = dm->sqlPessoasContatos;
    // The statement is replaced before abreMes(), which defines the parameters for it and opens
    // it.
    contatos->setSql(SqlContatosTodos()); // the contacts page's own list
    abreMes(contatos);
    Lista lista(contatos, ClasseDetalheDe<TfrmContatosDet>());
    DialogScript script;
    script.dialog("frmContatosDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmContatosDet *>(dlg);
        QVERIFY(d->txtCPF->isReadOnly());
        grava(d);
        QCOMPARE(d->focusWidget(), d->cmbTipoContato);
        emit d->cmbTipoContato->activated(1);        // type 3 names a state: a new contact starts with "AC"
        QCOMPARE(d->cmbUF->currentText(), QString("AC"));
        QVERIFY(d->cmbUF->isEnabled());
        grava(d);
        QCOMPARE(d->focusWidget(), d->cmbPessoa);
        emit d->cmbPessoa->activated(1);             // BRUNO CONSELHEIRO
        QCOMPARE(d->txtCPF->text(), QString("529.982.247-25"));
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Information, "O campo Tipo Contato deve ser preenchido.")
        .message(MessageType::Information, "O campo Pessoa deve ser preenchido.");
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The window is gone, so the list's dataset must be back in browse state and not hold a half
    // finished insert.
    QVERIFY(!contatos->isEditing());
    QCOMPARE(valor("SELECT group_concat(pesID || tpcID || ufSigla) FROM Contatos").toString(), QString("23AC"));

    // Edited to a type without state: "RJ", and the row found by its old key.
    abreMes(contatos);
    script.dialog("frmContatosDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmContatosDet *>(dlg);
        emit d->cmbTipoContato->activated(0);        // type 1
        QCOMPARE(d->cmbUF->currentText(), QString("RJ"));
        QVERIFY(!d->cmbUF->isEnabled());
        grava(d);
    });
    lista.frame.btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Person 2, type 1, RJ. A single group without a comma shows that the edit changed the row of
    // type 3 in place and did not add a second one.
    QCOMPARE(valor("SELECT group_concat(pesID || tpcID || ufSigla) FROM Contatos").toString(), QString("21RJ"));

    // The same person in the same type again: the window says which contact
    // exists, in its words, and stays; another type is then stored.
    abreMes(contatos);
    script.dialog("frmContatosDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmContatosDet *>(dlg);
        emit d->cmbTipoContato->activated(0);        // type 1
        emit d->cmbPessoa->activated(1);             // BRUNO CONSELHEIRO
        grava(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), d->cmbPessoa);
        emit d->cmbTipoContato->activated(1);        // type 3, in "AC"
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Information,
                   "BRUNO CONSELHEIRO já é contato do tipo \"NOME ATENDIMENTO VEK\" neste mês de referência.");
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Sorted by type so that the expected text does not depend on the order in which the rows come
    // back.
    const QString dois = "SELECT group_concat(pesID || tpcID || ufSigla) FROM (SELECT * FROM Contatos ORDER BY tpcID)";
    QCOMPARE(valor(dois).toString(), QString("21RJ,23AC"));

    // A contact edited into another's key is refused the same way; back to
    // its own key it is stored as it was.
    abreMes(contatos);
    // The contact of type 3 is the one to edit, so that switching it to type 1 meets the key of
    // the other.
    QVERIFY(contatos->locate("tpcID", 3));
    script.dialog("frmContatosDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmContatosDet *>(dlg);
        emit d->cmbTipoContato->activated(0);        // type 1: "RJ", the other contact's key
        grava(d);
        QVERIFY(d->isVisible());
        emit d->cmbTipoContato->activated(1);        // type 3 again, its own state
        QCOMPARE(d->cmbUF->currentText(), QString("AC"));
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Information,
                   "BRUNO CONSELHEIRO já é contato do tipo \"NOME ATENDIMENTO VEK\" neste mês de referência.");
    lista.frame.btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor(dois).toString(), QString("21RJ,23AC"));
}

// Two lists over different datasets share one script. For ratings the second list depends on the
// first: it stays locked until an agency that has ratings is chosen, and Sul, which has none,
// keeps it locked.
void TestDetalhesCadastro::ratingsAndRepresentation()
{
    abre("01234", QDate(2007, 6, 1));
    abreMes(dm->cdsRatingRessegAdmitidas);
    Lista ratings(dm->cdsRatingRessegAdmitidas, ClasseDetalheDe<TfrmCadastraisRessegAdmitidasDet>());
    DialogScript script;
    script.dialog("frmCadastraisRessegAdmitidasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisRessegAdmitidasDet *>(dlg);
        QVERIFY(!d->cmbRating->isEnabled());
        grava(d);
        emit d->cmbAgencia->activated(2);            // Sul: no rating of its own
        QVERIFY(!d->cmbRating->isEnabled());
        grava(d);
        emit d->cmbAgencia->activated(1);            // Norte
        QVERIFY(d->cmbRating->isEnabled());
        QCOMPARE(d->cmbRating->count(), 8);
        emit d->cmbRating->activated(0);             // A
        grava(d);
    });
    script.message(MessageType::Error, "O campo Agencia deve ser preenchido.")
        .message(MessageType::Error, "O campo Rating deve ser preenchido.");
    ratings.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Sequence 0, agency 1, rating 6: codes are stored, not the texts shown in the lists.
    QCOMPARE(valor("SELECT rraSeq || rraAgenciaRating || rraRating FROM RatingRessegAdmitidas").toString(),
             QString("016"));

    abreMes(dm->cdsRepresentacao);
    Lista representacao(dm->cdsRepresentacao, ClasseDetalheDe<TfrmCadastraisRepresentacaoDet>());
    script.dialog("frmCadastraisRepresentacaoDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisRepresentacaoDet *>(dlg);
        QCOMPARE(d->edtPais->text(), QString("Brasil"));
        // Filling the street, district and city brings the check to the state; with that and the
        // area code given, the telephone is what remains.
        typeInto(d->edtRua, "RUA DO OUVIDOR 50");
        typeInto(d->edtBairro, "CENTRO");
        typeInto(d->edtCidade, "RIO DE JANEIRO");
        grava(d);
        QCOMPARE(d->focusWidget(), d->cmbUF);
        emit d->cmbUF->activated(0);
        typeInto(d->edtDDD, "21");
        grava(d);
        QCOMPARE(d->focusWidget(), d->edtTelefone);
        typeInto(d->edtTelefone, "22223333");
        grava(d);
    });
    script.message(MessageType::Error, "O campo UF deve ser preenchido.")
        .message(MessageType::Error, "O campo Telefone deve ser preenchido.");
    representacao.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Sequence 0, country 29, state AC, area code 21 and the telephone. The window shows "Brasil"
    // while the column holds a code.
    QCOMPARE(valor("SELECT repSeq || repPais || repUF || repDDD || repTelefone FROM Representacao").toString(),
             QString("029AC2122223333"));
}

// Company 41234 picks the minimum balance from a list of two amounts, so the typed box is hidden.
// The same account is entered twice and the second entry has to be refused.
void TestDetalhesCadastro::accountsOfAnAdmittedReinsurer()
{
    abre("41234", QDate(2009, 6, 1));
    abreMes(dm->cdsContasMoedaEstrangeira);
    Lista lista(dm->cdsContasMoedaEstrangeira, ClasseDetalheDe<TfrmCadastraisContasMoedaEstrangeiraDet>());
    // Builds the handler for the first or the second entry. The flag is captured by value because
    // the handler runs later, during the click, when this call has long returned.
    auto conta = [](bool segunda) {
        return [segunda](QDialog *dlg) {
            auto *d = static_cast<TfrmCadastraisContasMoedaEstrangeiraDet *>(dlg);
            QVERIFY(d->cboSaldoMinimo->isVisible() && !d->dbedtSaldominimo->isVisible());
            QCOMPARE(d->cboSaldoMinimo->currentIndex(), -1);
            d->chkVinculado->click();
            grava(d);
            QCOMPARE(d->focusWidget(), d->cboSaldoMinimo);
            // The two entries take different amounts, 5,000,000 and then 1,000,000. The second is
            // still refused, so the minimum is no part of what makes an account repeated.
            d->cboSaldoMinimo->setCurrentIndex(segunda ? 0 : 1);
            emit d->cmbBanco->activated(0);
            typeInto(d->edtAgencia, "12-a3");        // only letters and digits are typed
            typeInto(d->edtNumConta, "998877");
            grava(d);
            // The second save is refused and the window stays open, so it has to be left by hand.
            // That brings the question about saving, which the script answers with No.
            if (segunda)
                d->btnSair->click();
        };
    };
    DialogScript script;
    script.dialog("frmCadastraisContasMoedaEstrangeiraDet", conta(false));
    script.message(MessageType::Error, "O campo Saldo Mínimo deve ser preenchido.");
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Slashes keep the columns apart here. Item 1 of the list became 5000000.0, and the ticked box
    // is stored as -1.
    QCOMPARE(valor("SELECT cmeSeq || '/' || cmeAgencia || '/' || cmeNumConta || '/' || cmeSaldoMinimo || '/' "
                   "|| cmeVinculadoKervo FROM ContasMoedaEstrangeira")
                 .toString(),
             QString("0/12a3/998877/5000000.0/-1"));

    // The same bank, agency and account again in the month.
    script.dialog("frmCadastraisContasMoedaEstrangeiraDet", conta(true));
    // Messages come in the order the checks are met: the minimum at the first save, the repeated
    // account at the second, the question on leaving. The text of the duplicate is just the
    // beginning of the one spelled out in listChecks_data().
    script.message(MessageType::Error, "O campo Saldo Mínimo deve ser preenchido.")
        .message(MessageType::Error, "Já existe um registro cadastrado para esta Instituição Bancária")
        .message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    lista.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT COUNT(*) FROM ContasMoedaEstrangeira").toInt(), 1);

    // Viewing shows the chosen minimum.
    abreMes(dm->cdsContasMoedaEstrangeira);
    script.dialog("frmCadastraisContasMoedaEstrangeiraDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisContasMoedaEstrangeiraDet *>(dlg);
        QCOMPARE(d->cboSaldoMinimo->currentIndex(), 1);
        QVERIFY(!d->cboSaldoMinimo->isEnabled());
        d->btnSair->click();
    });
    lista.frame.btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Company 01234 is the counterpart of the reinsurer above: the minimum is typed and the list is
// hidden. The policies follow in the same test with their own list.
void TestDetalhesCadastro::accountsTypedAndPolicies()
{
    abre("01234", QDate(2009, 6, 1));
    abreMes(dm->cdsContasMoedaEstrangeira);
    Lista contas(dm->cdsContasMoedaEstrangeira, ClasseDetalheDe<TfrmCadastraisContasMoedaEstrangeiraDet>());
    DialogScript script;
    script.dialog("frmCadastraisContasMoedaEstrangeiraDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisContasMoedaEstrangeiraDet *>(dlg);
        QVERIFY(!d->cboSaldoMinimo->isVisible() && d->dbedtSaldominimo->isVisible());
        d->chkVinculado->click();
        emit d->cmbBanco->activated(1);
        typeInto(d->edtAgencia, "0001");
        typeInto(d->edtNumConta, "77");
        grava(d);
        QCOMPARE(d->focusWidget(), d->dbedtSaldominimo);
        // The comma is the decimal sign, so what remains, 2500,75, must be stored as 2500.75.
        typeInto(d->dbedtSaldominimo, "2.500,75x");   // the dot and the letter are dropped
        grava(d);
    });
    script.message(MessageType::Error, "O campo Saldo Mínimo deve ser preenchido.");
    contas.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT cmeSaldoMinimo FROM ContasMoedaEstrangeira").toDouble(), 2500.75);

    abreMes(dm->cdsApoliceResponsabilidadeCivil);
    Lista apolices(dm->cdsApoliceResponsabilidadeCivil, ClasseDetalheDe<TfrmCadastraisApoliceRespCivilDet>());
    script.dialog("frmCadastraisApoliceRespCivilDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadastraisApoliceRespCivilDet *>(dlg);
        QCOMPARE(d->cmbSeguradora->count(), 2);       // the active insurers only
        typeInto(d->edtNumero, "RC-2009-1");
        grava(d);
        // The choice fills two places, the code in the list and the name beside it. What gets
        // stored is neither: arcSeguradora holds the key 2 for the insurer shown as 00574.
        emit d->cmbSeguradora->activated(1);
        QCOMPARE(d->edtEntNome->text(), QString("Seguradora Modelo"));
        QCOMPARE(d->cmbSeguradora->currentText(), QString("00574"));
        typeInto(d->edtValorSegurado, "1000000");
        typeInto(d->edtFranquia, "5000");
        tipaData(d->edtInicioVigencia, "01012009");
        // The start is given and the end is not, so this save is the one refused for the end. The
        // next one, with 31 December 2009, goes through.
        grava(d);
        tipaData(d->edtFimVigencia, "31122009");
        grava(d);
    });
    script.message(MessageType::Error, "O campo Seguradora deve ser preenchido.")
        .message(MessageType::Error, "O campo Fim Vigência deve ser preenchido.");
    apolices.frame.btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT arcSeq || '/' || arcSeguradora || '/' || arcValorSegurado || '/' || arcVigenciaFim "
                   "FROM ApoliceResponsabilidadeCivil")
                 .toString(),
             QString("0/2/1000000.0/2009-12-31"));
}

// Supplies main() with an application object, which the widgets need, and runs the private slots.
// The moc file is included below because the class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_MAIN(TestDetalhesCadastro)
#include "tst_detalhescadastro.moc"
