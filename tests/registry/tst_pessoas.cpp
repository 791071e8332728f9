// The persons register: the checks of a save in their order, the duplicate
// number (new and edited persons), the deletion checks in their order, the
// register and its detail window as a user drives them, IncluiNovaPessoa and
// the shareholding picker's candidates.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "registry/CadPessoas.h"
#include "registry/CadPessoasDet.h"
#include "registry/IncluiPessoa.h"
#include "registry/RegrasPessoas.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Base data of these tests. June 2009 holds company 0, natural person 1 and legal person 2, so the
// register shows 3 rows there, 1 natural and 2 legal, and the next new person gets pesID 3. July
// 2009 holds company 0 alone under another name, which tells a reload of that month from stale
// June rows. June 2006 has no persons until candidatos adds them.
const char *const Empresa = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora');
    INSERT INTO MesesReferencia VALUES ('2006-06-01'), ('2009-06-01'), ('2009-07-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2006-06-01', 'Seguradora'),
        ('01234', '2009-06-01', 'Seguradora'), ('01234', '2009-07-01', 'Seguradora');
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, paisID, ufSigla) VALUES
        ('01234', '2009-06-01', 0, 'J', '11444777000161', 'SEGURADORA', 29, 'RJ'),
        ('01234', '2009-06-01', 1, 'F', '52998224725', 'ZULMIRA', 29, 'SP'),
        ('01234', '2009-06-01', 2, 'J', '11222333000181', 'ZETA HOLDING', 29, 'SP'),
        ('01234', '2009-07-01', 0, 'J', '11444777000161', 'SEGURADORA DE JULHO', 29, 'RJ');
)";

// A person that passes VerificaDadosPessoa, from which a data row takes away what it wants to see
// refused. Two values switch on conditional checks: Natureza "F" makes the mother's name required,
// and PaisID 29 makes the state required. Changing either one here would alter what the rows about
// mother and state prove.
TDadosPessoa pessoaCompleta()
{
    TDadosPessoa p;
    p.Natureza = "F";
    p.CPFCGC = "52998224725";
    p.RazaoSocial = "MARIA";
    p.NomeMae = "ANA";
    p.Endereco = "RUA A, 1";
    p.Bairro = "CENTRO";
    p.Cidade = "RIO";
    p.CEP = "20000000";
    p.PaisID = 29;
    p.UFSigla = "RJ";
    p.DDD = "21";
    p.Tel = "22223333";
    p.Ramal = "0";
    p.Fax = "22224444";
    p.Email = "maria@exemplo.com";
    p.AecCodigo = "050";
    return p;
}

// Chooses an entry by its visible text as a user would. An unknown text gives -1 and the check
// leaves this helper, but not the test that called it, which goes on with the old choice.
void escolhe(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so it is emitted by
    // hand; without it, code connected to that signal would not run.
    emit c->activated(i);
}

// Everything a natural person needs, typed into the detail window.
void preencheFisica(TfrmCadPessoasDet *d, const QString &cpf, const QString &nome)
{
    // The type comes first: it enables the mother's box and decides between CPF and CNPJ, and a
    // later change of type empties the number.
    escolhe(d->cmbTipoPessoa, "Física");
    typeInto(d->txtCPFCGC, cpf);
    typeInto(d->txtNome, nome);
    typeInto(d->txtMae, "ana maria");
    // The country goes before the state because the state box depends on it: country 88, for
    // example, disables that box.
    vek::test::chooseKey(d->cmbPais, d->sqlPaises, "paisID", 29);
    vek::test::chooseKey(d->cmbUF, d->sqlUFs, "ufSigla", "RJ");
    typeInto(d->pesEndereco, "Rua A, 1");
    typeInto(d->pesBairro, "Centro");
    typeInto(d->pesCidade, "Rio");
    typeInto(d->pesCEP, "20000000");
    typeInto(d->pesDDD, "21");
    typeInto(d->pesTel, "22223333");
    typeInto(d->pesRamal, "10");
    typeInto(d->pesFax, "22224444");
    typeInto(d->Pesemail, "Maria@Exemplo.com");
    vek::test::chooseKey(d->cmbAtividadeEconomica, d->sqlAtividades, "aecCodigo", "050");
}

// Saves through the navigator's post button, so the window's own checks run. It returns no result:
// callers tell a refusal from a save by whether the window is still visible and by the messages
// they scripted.
void grava(TfrmCadPessoasDet *d)
{
    d->DBNavigatorVek1->Button(nbPost)->click();
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to supply the
// rows of its namesake. Tests of the rules alone build a bare TestDb, while those that drive
// windows call abre, so no test relies on rows left by another.
class TestPessoas : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void requiredValuesInOrder_data();
    void requiredValuesInOrder();
    void duplicateNumberOnInsertAndEdit();
    void deletionChecksInOrder_data();
    void deletionChecksInOrder();
    void registerInsertsEditsViewsAndDeletes();
    void filterAndReferenceChangeReload();
    void newPersonForAnotherWindow();
    void pickerCandidatesByModeAndMonth_data();
    void pickerCandidatesByModeAndMonth();
    void pickerCreatesAndChoosesANewCompany();

private:
    // The main window and its database, owned here for the length of one test. It stays null in
    // tests that don't call abre, so conta must not be used there.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    void abre(std::function<void(vek::test::TestDb &)> extra = {});
    int conta(const QString &where);
};

// Qt Test calls this after each test and each data row, also after a failed one, so no window or
// database reaches the next. Resetting a null pointer is harmless for tests that never called
// abre.
void TestPessoas::cleanup()
{
    fx.reset();
}

// Starts the application on company 01234 in June 2009. The extra step runs after the base data
// and may therefore delete or replace it, as candidatos does; an empty function means base data
// alone.
void TestPessoas::abre(std::function<void(vek::test::TestDb &)> extra)
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [extra](vek::test::TestDb &db) {
            db.exec(Empresa);
            if (extra)
                extra(db);
        },
        "01234", QDate(2009, 6, 1));
}

// Counts in the table itself, not in the window's dataset, so it proves what was stored. The
// condition is pasted into the SQL and nothing limits the month: "pesID = 0" alone would count 2
// in the base data, June and July.
int TestPessoas::conta(const QString &where)
{
    return fx->db().connection().scalar("SELECT COUNT(*) FROM Pessoas WHERE " + where).toInt();
}

// --- the checks alone ------------------------------------------------------------------------

void TestPessoas::requiredValuesInOrder_data()
{
    // A row gives a change to the complete person, then the field and the message expected for it.
    // Both are empty when the person must be accepted.
    QTest::addColumn<std::function<void(TDadosPessoa &)>>("muda");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    using F = std::function<void(TDadosPessoa &)>;
    QTest::newRow("complete") << F([](TDadosPessoa &) {}) << "" << "";
    // Two spaces instead of an empty text: a name made of blanks counts as missing.
    QTest::newRow("name") << F([](TDadosPessoa &p) { p.RazaoSocial = "  "; }) << "pesRazaoSocial"
                          << "O campo \"nome\" deve ser preenchido.";
    // Country 88 lifts the need for a state, as a later row shows, but not the need for a number.
    QTest::newRow("number, also abroad") << F([](TDadosPessoa &p) { p.CPFCGC.clear(); p.PaisID = 88; })
                                         << "pesCPFCGC" << "O campo \"CPF/CNPJ\" deve ser preenchido.";
    QTest::newRow("mother of a natural person") << F([](TDadosPessoa &p) { p.NomeMae.clear(); }) << "pesNomeMae"
                                                << "O campo \"Mãe\" deve ser preenchido.";
    QTest::newRow("legal person, no mother") << F([](TDadosPessoa &p) { p.Natureza = "J"; p.NomeMae.clear(); }) << ""
                                             << "";
    QTest::newRow("address") << F([](TDadosPessoa &p) { p.Endereco.clear(); }) << "pesEndereco"
                             << "O campo \"Endereço\" deve ser preenchido.";
    QTest::newRow("district") << F([](TDadosPessoa &p) { p.Bairro.clear(); }) << "pesBairro"
                              << "O campo \"Bairro\" deve ser preenchido.";
    QTest::newRow("city") << F([](TDadosPessoa &p) { p.Cidade.clear(); }) << "pesCidade"
                          << "O campo \"Cidade\" deve ser preenchido.";
    QTest::newRow("postcode") << F([](TDadosPessoa &p) { p.CEP.clear(); }) << "pesCEP"
                              << "O campo \"Cep\" deve ser preenchido.";
    QTest::newRow("type") << F([](TDadosPessoa &p) { p.Natureza.clear(); }) << "pesNatureza" << "Entre com o Tipo";
    // With the type box disabled the user could not fill it in, so the same empty type that the
    // row above refuses is accepted here.
    QTest::newRow("type box disabled") << F([](TDadosPessoa &p) { p.Natureza.clear(); p.TipoHabilitado = false; })
                                       << "" << "";
    // An invalid QVariant stands for no country chosen. The state stays filled, so the country is
    // the one thing missing.
    QTest::newRow("country") << F([](TDadosPessoa &p) { p.PaisID = QVariant(); }) << "paisID" << "Entre com o País";
    QTest::newRow("state in Brazil") << F([](TDadosPessoa &p) { p.UFSigla.clear(); }) << "ufSigla"
                                     << "Selecione uma Unidade da Federação";
    QTest::newRow("no state abroad") << F([](TDadosPessoa &p) { p.UFSigla.clear(); p.PaisID = 88; }) << "" << "";
    QTest::newRow("area code") << F([](TDadosPessoa &p) { p.DDD.clear(); }) << "pesDDD"
                               << "O campo \"DDD\" deve ser preenchido.";
    QTest::newRow("telephone") << F([](TDadosPessoa &p) { p.Tel.clear(); }) << "pesTel"
                               << "O campo \"Telefone\" deve ser preenchido.";
    QTest::newRow("extension") << F([](TDadosPessoa &p) { p.Ramal.clear(); }) << "pesRamal"
                               << "O campo \"Ramal\" deve ser preenchido.";
    QTest::newRow("fax") << F([](TDadosPessoa &p) { p.Fax.clear(); }) << "pesFax" << "O campo \"Fax\" deve ser preenchido.";
    QTest::newRow("e-mail") << F([](TDadosPessoa &p) { p.Email.clear(); }) << "pesEmail"
                            << "O campo \"Email\" deve ser preenchido.";
    QTest::newRow("activity") << F([](TDadosPessoa &p) { p.AecCodigo.clear(); }) << "aecCodigo"
                              << "O campo \"Atividade Econômica\" deve ser preenchido.";
    // The one row with several gaps, and so the one that proves an order: activity, city and
    // country are missing and the city is reported, which places its check before the other two.
    QTest::newRow("first of several") << F([](TDadosPessoa &p) {
        p.AecCodigo.clear();
        p.Cidade.clear();
        p.PaisID = QVariant();
    }) << "pesCidade" << "O campo \"Cidade\" deve ser preenchido.";
}

void TestPessoas::requiredValuesInOrder()
{
    QFETCH(std::function<void(TDadosPessoa &)>, muda);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    // Built afresh for each row, so one row's change can't leak into the next.
    TDadosPessoa p = pessoaCompleta();
    muda(p);
    const TFaltaPessoa falta = VerificaDadosPessoa(p);
    QCOMPARE(falta.Campo, campo);
    QCOMPARE(falta.Mensagem, mensagem);
}

// The last argument is the person to leave out of the search. Ids start at 0, so -1 leaves out
// nobody, which suits a new person. The number belongs to person 1 in June: it is a duplicate for
// -1 and for 2, but not for 1.
void TestPessoas::duplicateNumberOnInsertAndEdit()
{
    vek::test::TestDb db;
    db.exec(Empresa);
    vek::sql::Connection &c = db.connection();
    const QDate jun(2009, 6, 1);
    QVERIFY(CPFCGCDuplicado(c, "01234", jun, "52998224725", -1)); // a new person
    QVERIFY(CPFCGCDuplicado(c, "01234", jun, "52998224725", 2));  // another person edited
    QVERIFY(!CPFCGCDuplicado(c, "01234", jun, "52998224725", 1)); // the person itself
    // The search stays within one month: July holds the company alone, so person 1's number is
    // free there.
    QVERIFY(!CPFCGCDuplicado(c, "01234", QDate(2009, 7, 1), "52998224725", -1));
    QCOMPARE(MensagemCPFCGCDuplicado("J"), QString("Uma pessoa com este CNPJ já foi cadastrada"));
    QCOMPARE(MensagemCPFCGCDuplicado("F"), QString("Uma pessoa com este CPF já foi cadastrada"));
}

// Each person from 11 to 17 is tied to the tables in a different way by the data of the test
// below; an empty reason means the person may be deleted.
void TestPessoas::deletionChecksInOrder_data()
{
    QTest::addColumn<int>("pesID");
    QTest::addColumn<QString>("motivo");
    const QString inicio = "Esta pessoa não pode ser excluída pois ";
    QTest::newRow("the company") << 0 << inicio + "representa a própria empresa";
    QTest::newRow("linked company") << 11 << inicio + "está sendo usada em entidade ligada";
    QTest::newRow("shareholder") << 12 << inicio + "está sendo usada em participação acionária";
    QTest::newRow("participated") << 13 << inicio + "está sendo usada em participação acionária";
    // Person 14 is in both Diretores and Contatos, so this answer also proves that the
    // administrator check comes before the contact check.
    QTest::newRow("administrator and contact") << 14 << inicio + "é um administrador";
    QTest::newRow("contact") << 15 << inicio + "é um Contato";
    QTest::newRow("ombudsman") << 16 << inicio + "é um Ouvidor";
    // Person 17 exists in both months but is a director in July alone. The question is asked for
    // June, so that use must not block the deletion.
    QTest::newRow("used in another month only") << 17 << "";
}

void TestPessoas::deletionChecksInOrder()
{
    QFETCH(int, pesID);
    QFETCH(QString, motivo);
    vek::test::TestDb db;
    db.exec(Empresa);
    // Persons 12 and 13 are the two ends of a single holding, which shows that either side blocks
    // a deletion. The process is inserted before the Ouvidorias row that carries its prcID.
    db.exec(R"(
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID) VALUES ('01234', '2009-06-01', 11), ('01234', '2009-06-01', 12),
            ('01234', '2009-06-01', 13), ('01234', '2009-06-01', 14), ('01234', '2009-06-01', 15),
            ('01234', '2009-06-01', 16), ('01234', '2009-06-01', 17), ('01234', '2009-07-01', 17);
        INSERT INTO EntidadesLigadas (entCodigo, mrfMesAno, pesID) VALUES ('01234', '2009-06-01', 11);
        INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid)
            VALUES ('01234', '2009-06-01', 12, 13, 3);
        INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01234', '2009-06-01', 0, 14),
            ('01234', '2009-07-01', 0, 17);
        INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES ('01234', '2009-06-01', 14, 1, 'RJ'),
            ('01234', '2009-06-01', 15, 1, 'RJ');
        INSERT INTO ProcessosKervo (prcID, entCodigo, tprID) VALUES (1, '01234', 1);
        INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID) VALUES ('01234', '2009-06-01', 1, 1, 16);
    )");
    QCOMPARE(MotivoExclusaoPessoa(db.connection(), "01234", QDate(2009, 6, 1), pesID), motivo);
}

// --- the windows -------------------------------------------------------------------------------

void TestPessoas::registerInsertsEditsViewsAndDeletes()
{
    abre();
    // Goes through the menu action, as a user would, and so checks that the menu entry opens the
    // register and sets frmCadPessoas.
    fx->principal().ItemMenu("CadPessoas")->trigger();
    TfrmCadPessoas *frm = frmCadPessoas;
    QVERIFY(frm && frm->isVisible());
    vek::data::DataSet *ds = frm->sqlCadastro;
    QCOMPARE(ds->recordCount(), 3);
    QCOMPARE(ds->fieldByName("pesRazaoSocial").asString(), QString("SEGURADORA")); // by name
    QVERIFY(ds->locate("pesID", 1));
    // The displayed text carries the CPF punctuation, while the stored number is the bare
    // 52998224725.
    QCOMPARE(ds->fieldByName("CPFCGC").displayText(), QString("529.982.247-25"));

    // Insert: a refusal keeps the window; then a complete natural person.
    DialogScript script;
    // Steps are queued before the click that opens the window, because the click is followed
    // directly by the check that they are all used up. A failed check inside the lambda leaves the
    // lambda, not the test.
    script.dialog("frmCadPessoasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
        QVERIFY(d->width() >= LarguraMinimaTitulo("Cadastro de Pessoas Físicas/Jurídicas"));
        QVERIFY(d->cmbTipoPessoa->isEnabled());
        QCOMPARE(d->cmbTipoPessoa->currentIndex(), -1);
        QVERIFY(!d->txtMae->isEnabled());
        preencheFisica(d, "12345678909", "maria");
        QCOMPARE(d->lblCPFCGC->text(), QString("CPF:"));
        QVERIFY(d->txtMae->isEnabled());
        // Emptying one required box of a complete form makes the first save fail for a known
        // reason; the window must stay open with the focus on that box, and the second save then
        // closes it.
        typeInto(d->txtMae, "");
        grava(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), d->txtMae);
        typeInto(d->txtMae, "ana");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    // Queued after the window's step because it appears while that step is running, at the first
    // save.
    script.message(MessageType::Warning, "O campo \"Mãe\" deve ser preenchido.");
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The new key is 3, following the highest one in June, 2. Names are expected in capitals, the
    // e-mail in lower case and the number without punctuation.
    QCOMPARE(conta("pesID = 3 AND pesRazaoSocial = 'MARIA' AND pesNomeMae = 'ANA' AND pesNatureza = 'F' "
                   "AND pesCPFCGC = '12345678909' AND ufSigla = 'RJ' AND paisID = 29 AND aecCodigo = '050' "
                   "AND pesEmail = 'maria@exemplo.com' AND mrfMesAno = '2009-06-01' AND entCodigo = '01234'"),
             1);
    QCOMPARE(ds->recordCount(), 4);

    // Cancelled with half a CPF typed: discarded, without a check.
    script.dialog("frmCadPessoasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
        escolhe(d->cmbTipoPessoa, "Física");
        typeInto(d->txtCPFCGC, "123");
        d->DBNavigatorVek1->Button(nbCancel)->click();
    });
    frm->fraFiltroCadastro->btnInsere->click();
    // Lets pending events run, so that a check of the half-typed number put off until after the
    // cancel would show up here.
    QCoreApplication::processEvents();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(ds->recordCount(), 4);

    // A legal person abroad: the state chosen before is not kept; its
    // mother's name goes when the type becomes "Jurídica".
    script.dialog("frmCadPessoasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
        preencheFisica(d, "98765432100", "empresa estrangeira");
        escolhe(d->cmbTipoPessoa, "Jurídica");
        QCOMPARE(d->lblCPFCGC->text(), QString("CNPJ:"));
        // The box may show mask characters even without a number, so everything but digits is
        // removed before it is compared with empty.
        QVERIFY(d->txtCPFCGC->text().remove(QRegularExpression("[^0-9]")).isEmpty()); // the CPF no longer applies
        QVERIFY(!d->txtMae->isEnabled());
        typeInto(d->txtCPFCGC, "33444555000181");
        vek::test::chooseKey(d->cmbPais, d->sqlPaises, "paisID", 88);
        QVERIFY(!d->cmbUF->isEnabled());
        grava(d);
    });
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The mother's name and the state are checked as NULL in the table: a disabled box alone would
    // not prove that the earlier "ana maria" and "RJ" were dropped.
    QCOMPARE(conta("pesID = 4 AND pesNatureza = 'J' AND pesNomeMae IS NULL AND ufSigla IS NULL AND paisID = 88 "
                   "AND pesCPFCGC = '33444555000181'"),
             1);

    // Edit: another person's number is refused, also when the person exists already.
    QVERIFY(ds->locate("pesID", 3));
    script.dialog("frmCadPessoasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
        QCOMPARE(d->cmbTipoPessoa->currentIndex(), 1);
        // This is person 1's number, so the first save is refused. The second one puts back person
        // 3's own number, which must not count as a duplicate of itself.
        typeInto(d->txtCPFCGC, "52998224725");
        grava(d);
        QVERIFY(d->isVisible());
        typeInto(d->txtNome, "maria jose");
        typeInto(d->txtCPFCGC, "12345678909"); // its own number is fine
        grava(d);
    });
    script.message(MessageType::Error, "Uma pessoa com este CPF já foi cadastrada");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("pesID = 3 AND pesRazaoSocial = 'MARIA JOSE' AND pesCPFCGC = '12345678909'"), 1);
    // Person 1 is still the sole holder of that number, so the refused save wrote nothing.
    QCOMPARE(conta("pesCPFCGC = '52998224725'"), 1);

    // View: read-only, type and state boxes disabled.
    QVERIFY(ds->locate("pesID", 3));
    script.dialog("frmCadPessoasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
        QVERIFY(!d->cmbTipoPessoa->isEnabled());
        QVERIFY(!d->cmbUF->isEnabled());
        QVERIFY(d->txtNome->isReadOnly());
        QCOMPARE(d->txtAtivEcon->text(), QString("Serviços"));
        // No message is queued for this exit: nothing was changed, so the window must close
        // without asking about saving.
        d->btnSair->click();
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Delete: the company itself stays; a person in no use goes.
    QVERIFY(ds->locate("pesID", 0));
    // The confirmation comes before the deletion checks, so even a person that can't be deleted is
    // asked about first and refused afterwards.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes)
        .message(MessageType::Error, "Esta pessoa não pode ser excluída pois representa a própria empresa");
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The month is needed here because the company also has a row in July.
    QCOMPARE(conta("pesID = 0 AND mrfMesAno = '2009-06-01'"), 1);
    QVERIFY(ds->locate("pesID", 4));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("pesID = 4"), 0);
    // Three persons at the start, three windows of which two stored a person, and one deletion: 3
    // + 2 - 1 = 4.
    QCOMPARE(ds->recordCount(), 4);
}

void TestPessoas::filterAndReferenceChangeReload()
{
    abre();
    AbreCadPessoas();
    TfrmCadPessoas *frm = frmCadPessoas;
    TKERVODBGrid *g = frm->fraFiltroCadastro->grdCadastro;
    // Person 1 is the one natural person in June. The column titles must follow the filter too:
    // "Nome" and "CPF" here, "Razão Social" for legal persons.
    escolhe(frm->cmbBusca, "Físicas");
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
    QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QString("Nome"));
    QCOMPARE(g->model()->headerData(1, Qt::Horizontal).toString(), QString("CPF"));
    escolhe(frm->cmbBusca, "Jurídicas");
    QCOMPARE(frm->sqlCadastro->recordCount(), 2);
    QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QString("Razão Social"));
    escolhe(frm->cmbBusca, "Todas");
    QCOMPARE(frm->sqlCadastro->recordCount(), 3);

    // Changes the reference month while the register is open. It must reload by itself: July has
    // one person, with a name that June does not have.
    fx->principal().DefineReferencia("01234", QDate(2009, 7, 1));
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
    QCOMPARE(frm->sqlCadastro->fieldByName("pesRazaoSocial").asString(), QString("SEGURADORA DE JULHO"));
}

void TestPessoas::newPersonForAnotherWindow()
{
    abre();
    // Values that the call would not produce itself, so a refused call that writes to its output
    // arguments is noticed.
    QString empresa = "x";
    QDate mes;
    qint64 pesID = -7;

    // Left without storing: false, nothing touched, the register closed.
    DialogScript script;
    script.dialog("frmCadPessoasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
        // One typed value is enough to make leaving the window ask about saving; the answer No
        // then discards the person.
        typeInto(d->txtNome, "desistente");
        d->btnSair->click();
    });
    script.message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    QVERIFY(!IncluiNovaPessoa(empresa, mes, pesID, "F"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(pesID, qint64(-7));
    QCOMPARE(empresa, QString("x"));
    // Objects released with deleteLater go when their deferred delete event is handled. Sending
    // those events here makes the check of frmCadPessoas valid without returning to the main event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmCadPessoas);

    // Stored: its key, though it sorts before the others; the register,
    // open before the call, is closed after it.
    AbreCadPessoas();
    QVERIFY(frmCadPessoas);
    script.dialog("frmCadPessoasDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadPessoasDet *>(dlg);
        // While the detail window is open the register exists but stays hidden, although it was
        // visible before the call.
        QVERIFY(frmCadPessoas && !frmCadPessoas->isVisible());
        preencheFisica(d, "11144477735", "abel");
        grava(d);
    });
    QVERIFY(IncluiNovaPessoa(empresa, mes, pesID, QString()));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(empresa, QString("01234"));
    QCOMPARE(mes, QDate(2009, 6, 1));
    // The abandoned person used up no key, so the new one gets 3. "ABEL" sorts first in the
    // register, so a key read from the last row would be wrong.
    QCOMPARE(pesID, qint64(3));
    QCOMPARE(conta("pesID = 3 AND pesRazaoSocial = 'ABEL'"), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmCadPessoas);
}

namespace {

// Persons 1..5 of the company in both months, with the holdings that tell
// the candidates apart by mode and by the kind of tree.
void candidatos(vek::test::TestDb &db)
{
    // Replaces the base persons in June 2009 and creates the same set in June 2006. Company 0 is
    // kept where it exists and added where it doesn't, hence INSERT OR IGNORE. The four holdings
    // tie company 0 to others in both directions with tpoid 3 and 4, so the two months differ by
    // rule and not by data.
    for (const char *mes : {"2006-06-01", "2009-06-01"}) {
        db.exec(QString(R"(
            DELETE FROM Pessoas WHERE mrfMesAno = '%1' AND pesID > 0;
            INSERT OR IGNORE INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesRazaoSocial)
                VALUES ('01234', '%1', 0, 'J', 'SEGURADORA');
            INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial) VALUES
                ('01234', '%1', 1, 'J', '11222333000181', 'ALFA HOLDING'),
                ('01234', '%1', 2, 'J', '33444555000181', 'BETA PARTICIPACOES'),
                ('01234', '%1', 3, 'F', '52998224725', 'JOAO DA SILVA'),
                ('01234', '%1', 4, NULL, NULL, 'SEM NATUREZA'),
                ('01234', '%1', 5, 'J', NULL, 'GAMA SEGUROS');
            INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) VALUES
                ('01234', '%1', 0, 1, 4), ('01234', '%1', 0, 5, 3), ('01234', '%1', 2, 0, 3), ('01234', '%1', 1, 0, 4);
        )")
                    .arg(mes));
    }
}

// Walks the whole dataset and leaves it at its end, so callers must locate a row or restore a
// bookmark before using the current one.
QList<qint64> linhas(vek::data::DataSet *d)
{
    QList<qint64> r;
    for (d->first(); !d->eof(); d->next())
        r << d->fieldByName("pesID").asInteger();
    return r;
}

} // namespace

void TestPessoas::pickerCandidatesByModeAndMonth_data()
{
    QTest::addColumn<bool>("participada");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QList<qint64>>("esperados"); // by name
    // Natural person 3 and person 4, without a type, are no candidates. Company 0 holds 1 with
    // tpoid 4 and 5 with tpoid 3: in 2009 that removes 1 but keeps 5.
    QTest::newRow("participated, tree kinds") << true << QDate(2009, 6, 1) << QList<qint64>{2, 5};
    // In 2006 the kind makes no difference: 1 and 5 are both gone and 2 remains.
    QTest::newRow("participated, before the trees") << true << QDate(2006, 6, 1) << QList<qint64>{2};
    // Here the kinds count the other way round: 2 holds company 0 with tpoid 3 and drops out,
    // while 1, with tpoid 4, stays. Natural person 3 may be a shareholder. The order is ALFA,
    // GAMA, JOAO.
    QTest::newRow("shareholder, tree kinds") << false << QDate(2009, 6, 1) << QList<qint64>{1, 5, 3};
    // Before the trees both present shareholders, 1 and 2, are left out whatever their tpoid.
    QTest::newRow("shareholder, before the trees") << false << QDate(2006, 6, 1) << QList<qint64>{5, 3};
}

void TestPessoas::pickerCandidatesByModeAndMonth()
{
    QFETCH(bool, participada);
    QFETCH(QDate, mes);
    QFETCH(QList<qint64>, esperados);
    abre(candidatos);
    DialogScript script;
    script.dialog("frmIncluiPessoa", [&](QDialog *dlg) {
        auto *p = static_cast<TfrmIncluiPessoa *>(dlg);
        QCOMPARE(p->ModoParticipada, participada);
        vek::data::DataSet *d = p->srcPessoas->dataSet();
        QCOMPARE(linhas(d), esperados);
        // True for one row, participated in June 2006, where person 2 is a candidate and its
        // number must be shown with the CNPJ punctuation.
        if (participada && mes < QDate(2006, 8, 1)) {
            QVERIFY(d->locate("pesID", 2));
            QCOMPARE(d->fieldByName("pesCPFCGC").displayText(), QString("33.444.555/0001-81"));
        }
        // The last candidate is chosen so that, in lists longer than one, returning the first row
        // would fail.
        QVERIFY(d->locate("pesID", esperados.last()));
        p->btnIncluir->click();
    });
    QCOMPARE(TfrmIncluiPessoa::EscolhePessoa("01234", 0, participada, mes), esperados.last());
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Cancelling must give -1 and not 0, because 0 is a real person, the company.
    script.dialog("frmIncluiPessoa", [](QDialog *dlg) { static_cast<TfrmIncluiPessoa *>(dlg)->btnCancelar->click(); });
    QCOMPARE(TfrmIncluiPessoa::EscolhePessoa("01234", 0, participada, mes), qint64(-1));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestPessoas::pickerCreatesAndChoosesANewCompany()
{
    abre(candidatos);
    DialogScript script;
    // The script is captured by reference because the steps for the nested detail window are
    // queued while the picker's own step is running, just before btnNova needs them.
    script.dialog("frmIncluiPessoa", [&script](QDialog *dlg) {
        auto *p = static_cast<TfrmIncluiPessoa *>(dlg);
        script.dialog("frmCadPessoasDet", [](QDialog *dd) {
            auto *d = static_cast<TfrmCadPessoasDet *>(dd);
            preencheFisica(d, "12345678909", "x");
            // The change of type empties the CPF just typed, so the CNPJ has to be entered after
            // it.
            escolhe(d->cmbTipoPessoa, "Jurídica");
            typeInto(d->txtCPFCGC, "11444777000161"); // the company's own number: a duplicate
            typeInto(d->txtNome, "delta seguros");
            grava(d);
            // After the refusal the window keeps its other values, so a new number is all the
            // second save needs.
            typeInto(d->txtCPFCGC, "60701190000104");
            grava(d);
        });
        script.message(MessageType::Error, "Uma pessoa com este CNPJ já foi cadastrada");
        p->btnNova->click();
        vek::data::DataSet *d = p->srcPessoas->dataSet();
        QCOMPARE(d->fieldByName("pesID").asInteger(), 6); // positioned on the new company
        // Reading the list moves the dataset to its end. The bookmark brings it back to the new
        // company, which btnIncluir then returns.
        const auto marca = d->bookmark();
        // By name: BETA, DELTA, GAMA. The new company takes its sorted place instead of being
        // added at the end.
        QCOMPARE(linhas(d), (QList<qint64>{2, 6, 5}));
        d->gotoBookmark(marca);
        p->btnIncluir->click();
    });
    QCOMPARE(TfrmIncluiPessoa::EscolhePessoa("01234", 0, true, QDate(2009, 6, 1)), qint64(6));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Supplies main with a QApplication, which the windows need. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestPessoas)
#include "tst_pessoas.moc"
