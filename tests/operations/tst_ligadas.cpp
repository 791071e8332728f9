// The related companies (Quadro 26) and the share portfolio (Quadro 29) of
// the balance-sheet window: the duplicate checks and their exemption, the
// numbering of holdings, and both lists with their detail windows over the
// sample company's December.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "operations/Balanco.h"
#include "operations/BalancoLigadas.h"
#include "operations/BalancoRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "registry/CadPessoasDet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Months are kept as their first day. This constant and the literal '2009-12-01' in the SQL of the
// tests must name the same month, or the rows added there would not appear in the window.
const QDate Dezembro(2009, 12, 1);

// Reads one field of every row in the order of the dataset, so comparing the result checks the
// order as well as the content. The walk leaves the cursor past the last row: a test must locate a
// row again before it edits or deletes.
QStringList Lista(vek::data::DataSet *d, const QString &campo)
{
    QStringList r;
    for (d->first(); !d->eof(); d->next())
        r << d->fieldByName(campo).asString();
    return r;
}

// Saves through the navigator's post button, as a user would, so the window's own checks run. A
// refused save shows a message and leaves the window open, which lets one script try several saves
// in a row.
void Grava(TfrmNovoModelCadDetalhe *d)
{
    d->DBNavigatorVek1->Button(nbPost)->click();
}

} // namespace

// Each test of the lists builds its own main window and database through abre, so changes made to
// the sample by one test are not seen by the next. The tests of the checks alone need no window.
class TestLigadas : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void duplicidades();
    void acaoSemCodigo_data();
    void acaoSemCodigo();
    void empresasLigadas();
    void semPessoaJuridica();
    void incluiPessoaJuridica();
    void carteiraDeAcoes();

private:
    // Opens the balance-sheet window on one item of its outline, with December 2009 as the
    // reference month. The extra function changes the sample before the window is opened. The
    // pointer returned is good only while fx lives.
    TfrmBalanco *abre(int item, const std::function<void(vek::test::TestDb &)> &extra = {});
    // Reads the database directly instead of the lists on screen, so it shows what was really
    // stored. It needs fx, so abre must have run first.
    int conta(const QString &sql) { return fx->db().connection().scalar(sql).toInt(); }
    // Owns the main window and the sample database of the running test. It stays null in the tests
    // that call no abre.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestLigadas::cleanup()
{
    // Qt Test calls cleanup after each test function, also after a failed one, so no window or
    // database is left over. Resetting a null pointer does nothing.
    fx.reset();
}

TfrmBalanco *TestLigadas::abre(int item, const std::function<void(vek::test::TestDb &)> &extra)
{
    fx = vek::test::MainWindowFixture::withSample(extra, Dezembro);
    fx->principal().ItemMenu("Balanco1")->trigger();
    auto *frm = fx->principal().findChild<TfrmBalanco *>("frmBalanco");
    // Choosing the outline item is what brings up the page: 16 leads to the related companies and
    // 19 to the portfolio, as the tests confirm through PaginaAtual.
    frm->outPaginas->setCurrentItem(frm->ItemOutline(item));
    return frm;
}

// --- the checks alone --------------------------------------------------------------------------

void TestLigadas::duplicidades()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    // Person 2 is already related to company 05432 in December. The next two lines change one key
    // each, the person and then the month, to show that both count in the check.
    QVERIFY(EmpresaLigadaCadastrada(c, "05432", Dezembro, 2));
    QVERIFY(!EmpresaLigadaCadastrada(c, "05432", Dezembro, 1));
    QVERIFY(!EmpresaLigadaCadastrada(c, "05432", QDate(2010, 1, 1), 2));
    QVERIFY(AcaoCadastrada(c, "05432", Dezembro, "PETR4"));
    // The share code is matched without regard to case, so typing "petr4" does not get round the
    // holding of "PETR4".
    QVERIFY(AcaoCadastrada(c, "05432", Dezembro, "petr4"));
    QVERIFY(!AcaoCadastrada(c, "05432", Dezembro, "VALE5"));
    QVERIFY(!AcaoCadastrada(c, "09999", Dezembro, "PETR4"));
    // The number follows the highest one of the company and month: the sample's December ends at
    // 2, so the next is 3. January has no holdings and starts again at 1.
    QCOMPARE(ProximoCarSeq(c, "05432", Dezembro), 3);
    QCOMPARE(ProximoCarSeq(c, "05432", QDate(2010, 1, 1)), 1);
}

void TestLigadas::acaoSemCodigo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("isenta");
    QTest::newRow("KERVO") << "KERVO" << true;
    // The exemption ignores case and surrounding blanks: " kervo " counts as "KERVO".
    QTest::newRow("blanks and lower case") << " kervo " << true;
    QTest::newRow("listed") << "PETR4" << false;
    // The whole code has to match. One that merely begins with "KERVO" is an ordinary share and
    // stays subject to the duplicate check.
    QTest::newRow("longer") << "KERVO1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLigadas::acaoSemCodigo()
{
    QFETCH(QString, codigo);
    QFETCH(bool, isenta);
    QCOMPARE(AcaoSemCodigo(codigo), isenta);
}

// --- the lists ---------------------------------------------------------------------------------

void TestLigadas::empresasLigadas()
{
    // The sample has one legal person in December, number 2, who is already related. Person 3 is
    // added so that there is also one who can still be chosen.
    TfrmBalanco *frm = abre(16, [](vek::test::TestDb &db) {
        db.exec("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial) "
                "VALUES ('05432', '2009-12-01', 3, 'J', '11444777000161', 'Coligada Amostra S.A.')");
    });
    QCOMPARE(frm->PaginaAtual(), PaginasBalanco::EmpresasLigadas);
    QVERIFY(frm->FrameFiltroCadastro1->isVisible());
    QVERIFY(!frm->FrameFiltroCadastro1->SpeedButton1->isVisible());
    QCOMPARE(frm->cdsLigadas->recordCount(), 1);
    // The number is stored as bare digits, 11222333000181. The punctuation comes from the field's
    // display text, so asString would not do here.
    QCOMPARE(frm->cdsLigadas->fieldByName("pesCPFCGC").displayText(), QString("11.222.333/0001-81"));
    QCOMPARE(frm->cdsLigadas->fieldByName("entlGrauRel").asString(), QString("Controladora"));

    // A company already related is refused; another one goes in and the list is read again.
    DialogScript script;
    // The script is filled before the button is clicked, because the detail window is handled
    // while that click is still running. The two messages are listed after the dialog since they
    // appear during its steps, in the order of the refused saves.
    script
        .dialog("frmBalancoEmpLigDet",
                [](QDialog *dlg) {
                    auto *d = static_cast<TfrmBalancoEmpLigDet *>(dlg);
                    QCOMPARE(d->windowTitle(), QString("Empresas Ligadas"));
                    QCOMPARE(d->txtNomeEntLigada->text(), QString());
                    QVERIFY(d->cmbEntLigada->isEnabled());
                    QVERIFY(d->btnIncluiPessoa->isEnabled());
                    QCOMPARE(d->sqlPessoas->recordCount(), 2); // legal persons only
                    Grava(d);                                   // nothing chosen
                    vek::test::chooseKey(d->cmbEntLigada, d->sqlPessoas, "pesID", 2);
                    QCOMPARE(d->txtNomeEntLigada->text(), QString("Holding Amostra Ltda."));
                    // Person 2 is the related company the sample already holds, so this second
                    // save meets the duplicate check. The window must stay open with the choice
                    // still changeable.
                    Grava(d);
                    QVERIFY(d->isVisible());
                    vek::test::chooseKey(d->cmbEntLigada, d->sqlPessoas, "pesID", 3);
                    // Index 2 is stored as 'Coligada' and index 0 as 'Controladora'; the tests
                    // read both back, so the order of the items matters.
                    d->cmbRelacionamento->setCurrentIndex(2);
                    // Typed with a decimal comma and stored as the number 10.5, which the count
                    // below looks for.
                    typeInto(d->entlDireitos, "10,5");
                    Grava(d);
                })
        .message(MessageType::Error, "O campo \"Empresa ligada\" não foi preenchido.")
        .message(MessageType::Error, "Esta empresa ligada já foi cadastrada");
    frm->FrameFiltroCadastro1->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->cdsLigadas->recordCount(), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM EntidadesLigadas WHERE pesID = 3 AND entlGrauRel = 'Coligada' "
                   "AND entlDireitos = 10.5 AND mrfMesAno = '2009-12-01' AND entCodigo = '05432'"),
             1);

    // Editing a related company without changing the person is accepted.
    QVERIFY(frm->cdsLigadas->locate("pesID", 2));
    // The row being edited is itself a match for person 2 in December, so the duplicate check
    // taken alone would answer yes. Saving must still go through when the person stays the same.
    script.dialog("frmBalancoEmpLigDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmBalancoEmpLigDet *>(dlg);
        QCOMPARE(d->txtNomeEntLigada->text(), QString("Holding Amostra Ltda."));
        QCOMPARE(d->cmbRelacionamento->currentText(), QString("Controladora"));
        typeInto(d->entlReceitas, "3");
        Grava(d);
    });
    frm->FrameFiltroCadastro1->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("SELECT entlReceitas FROM EntidadesLigadas WHERE pesID = 2"), 3);

    // Deleted by its key; the list is read again.
    QVERIFY(frm->cdsLigadas->locate("pesID", 3));
    // The answer is queued before the click, because the confirmation appears while the delete
    // button is being handled.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->FrameFiltroCadastro1->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Counted over the whole table without a condition: the sample's own row is the only one left,
    // so the deletion took person 3 and nothing else.
    QCOMPARE(conta("SELECT COUNT(*) FROM EntidadesLigadas"), 1);
    QCOMPARE(frm->cdsLigadas->recordCount(), 1);
}

void TestLigadas::semPessoaJuridica()
{
    // No legal person in the month: the related company's row is not listed,
    // and the detail window offers only the include button.
    TfrmBalanco *frm = abre(16, [](vek::test::TestDb &db) {
        // Only the persons are deleted. The row in EntidadesLigadas stays, which is why the list
        // is empty while the table still counts one row further down.
        db.exec("DELETE FROM Pessoas WHERE pesNatureza = 'J' AND mrfMesAno = '2009-12-01'");
    });
    QCOMPARE(frm->cdsLigadas->recordCount(), 0);
    DialogScript script;
    script
        .dialog("frmBalancoEmpLigDet",
                [](QDialog *dlg) {
                    auto *d = static_cast<TfrmBalancoEmpLigDet *>(dlg);
                    QVERIFY(!d->cmbEntLigada->isEnabled());
                    QVERIFY(d->entlTotal->isReadOnly());
                    QVERIFY(d->btnIncluiPessoa->isEnabled());
                    // With nobody to choose, saving is refused with a message of its own, not the
                    // one for an unfilled field. The window stays open, so the script has to leave
                    // it through btnSair.
                    Grava(d);
                    QVERIFY(d->isVisible());
                    d->btnSair->click();
                })
        .message(MessageType::Error, "Não há pessoa jurídica cadastrada neste mês.");
    frm->FrameFiltroCadastro1->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("SELECT COUNT(*) FROM EntidadesLigadas"), 1);
    // Viewing: the include button is off.
    frm->cdsLigadas->close();
    // The person comes back under number 2, the one the remaining related row refers to.
    // CarregaLigadas then finds the pair again, and the list has a row to view.
    fx->db().connection().execute("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, "
                                  "pesRazaoSocial) VALUES ('05432', '2009-12-01', 2, 'J', '11222333000181', 'Holding')");
    frm->CarregaLigadas();
    script.dialog("frmBalancoEmpLigDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmBalancoEmpLigDet *>(dlg);
        QVERIFY(!d->btnIncluiPessoa->isEnabled());
        QCOMPARE(d->txtNomeEntLigada->text(), QString("Holding"));
        d->btnSair->click();
    });
    frm->FrameFiltroCadastro1->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestLigadas::incluiPessoaJuridica()
{
    TfrmBalanco *frm = abre(16, [](vek::test::TestDb &db) {
        // The related companies are emptied too, so the single row expected at the end can only be
        // the one this test saves.
        db.exec("DELETE FROM EntidadesLigadas; DELETE FROM Pessoas WHERE pesNatureza = 'J' AND mrfMesAno = '2009-12-01'");
    });
    DialogScript script;
    script.dialog("frmBalancoEmpLigDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmBalancoEmpLigDet *>(dlg);
        // The person window opens from inside the related company's window, so it gets a script of
        // its own. That script must be filled before the include button is clicked and checked
        // before this function ends.
        DialogScript pessoas;
        pessoas.dialog("frmCadPessoasDet", [](QDialog *p) {
            auto *c = static_cast<TfrmCadPessoasDet *>(p);
            const int j = c->cmbTipoPessoa->findText("Jurídica");
            c->cmbTipoPessoa->setCurrentIndex(j);
            // Qt emits activated only when the user picks an item, not when the index is set by
            // code. It is emitted by hand so that the window reacts to the change of person type.
            emit c->cmbTipoPessoa->activated(j);
            typeInto(c->txtCPFCGC, "11444777000161");
            typeInto(c->txtNome, "Nova Coligada");
            vek::test::chooseKey(c->cmbPais, c->sqlPaises, "paisID", 29);
            vek::test::chooseKey(c->cmbUF, c->sqlUFs, "ufSigla", "RJ");
            // A braced list in a range loop needs one common type, hence the casts to QLineEdit.
            for (QLineEdit *e : {static_cast<QLineEdit *>(c->pesEndereco), static_cast<QLineEdit *>(c->pesBairro),
                                 static_cast<QLineEdit *>(c->pesCidade)})
                typeInto(e, "Centro");
            typeInto(c->pesCEP, "20000000");
            typeInto(c->pesDDD, "21");
            typeInto(c->pesTel, "22223333");
            typeInto(c->pesRamal, "1");
            typeInto(c->pesFax, "22224444");
            typeInto(c->Pesemail, "a@b.com");
            vek::test::chooseKey(c->cmbAtividadeEconomica, c->sqlAtividades, "aecCodigo", "050");
            c->DBNavigatorVek1->Button(nbPost)->click();
        });
        d->btnIncluiPessoa->click();
        QVERIFY2(pessoas.finished(), qPrintable(pessoas.pending()));
        // The new person is chosen and the window can be filled.
        QVERIFY(d->cmbEntLigada->isEnabled());
        QVERIFY(!d->entlTotal->isReadOnly());
        // The name was typed as "Nova Coligada" and comes back in capitals, both here and in the
        // list.
        QCOMPARE(d->txtNomeEntLigada->text(), QString("NOVA COLIGADA"));
        d->cmbRelacionamento->setCurrentIndex(0);
        Grava(d);
    });
    frm->FrameFiltroCadastro1->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(frm->cdsLigadas->recordCount(), 1);
    QCOMPARE(frm->cdsLigadas->fieldByName("pesRazaoSocial").asString(), QString("NOVA COLIGADA"));
    QCOMPARE(frm->cdsLigadas->fieldByName("entlGrauRel").asString(), QString("Controladora"));
}

void TestLigadas::carteiraDeAcoes()
{
    // A share that stopped being listed stays in the portfolio's list.
    TfrmBalanco *frm = abre(19, [](vek::test::TestDb &db) {
        // Number 7 leaves a gap after the sample's 2. The new holdings below must therefore get 8
        // and 9, which counting the rows or filling the gap would not give.
        db.exec("INSERT INTO CarteirasAcoes (entCodigo, mrfMesAno, carSeq, acCodigo, carQtdAcPossuidas) "
                "VALUES ('05432', '2009-12-01', 7, 'ITAU4', 1)");
    });
    QCOMPARE(frm->PaginaAtual(), PaginasBalanco::CarteiraAcoes);
    // The portfolio is ordered by share code and not by number: ITAU4 comes first although its
    // number, 7, is the highest.
    QCOMPARE(Lista(frm->cdsCartAcoes, "acCodigo"), QStringList({"ITAU4", "KERVO", "PETR4"}));
    // Gives the numbers of the matching holdings as one text, such as "2,8,9". The inner query
    // sorts them first so that the text can be compared.
    const auto seq = [this](const QString &onde) {
        return fx->db().connection().scalar("SELECT group_concat(carSeq) FROM (SELECT carSeq FROM CarteirasAcoes WHERE "
                                            + onde + " ORDER BY carSeq)").toString();
    };

    DialogScript script;
    script
        .dialog("frmBalancoAcoesDet",
                [](QDialog *dlg) {
                    auto *d = static_cast<TfrmBalancoAcoesDet *>(dlg);
                    QCOMPARE(d->windowTitle(), QString("Ação"));
                    // The shares listed in the month, by exchange and code.
                    QCOMPARE(Lista(d->sqlAcoes, "acCodigo"),
                             QStringList({"KERVO", "BBAS3", "ITUB4", "PETR4", "VALE5"}));
                    Grava(d);
                    vek::test::chooseKey(d->cmbAcoes, d->sqlAcoes, "acCodigo", "PETR4");
                    QCOMPARE(d->txtEmpresaAcao->text(), QString("PETROBRAS"));
                    QCOMPARE(d->txtBolsa->text(), QString("BOVESPA"));
                    Grava(d);
                    // "KERVO" is held already, like "PETR4", but it is exempt from the duplicate
                    // check, so this third save is accepted and closes the window.
                    vek::test::chooseKey(d->cmbAcoes, d->sqlAcoes, "acCodigo", "KERVO");
                    d->grpEstDireito->setItemIndex(2);
                    typeInto(d->carQtdAcPossuidas, "10");
                    Grava(d);
                })
        .message(MessageType::Error, "O campo \"Código Ação\" não foi preenchido.")
        .message(MessageType::Error, "Esta ação já foi cadastrada");
    frm->FrameFiltroCadastro2->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // "KERVO" again, as often as needed: the next number of the month each time.
    script.dialog("frmBalancoAcoesDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmBalancoAcoesDet *>(dlg);
        vek::test::chooseKey(d->cmbAcoes, d->sqlAcoes, "acCodigo", "KERVO");
        Grava(d);
    });
    frm->FrameFiltroCadastro2->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(seq("acCodigo = 'KERVO'"), QString("2,8,9"));
    QCOMPARE(conta("SELECT COUNT(*) FROM CarteirasAcoes WHERE carSeq = 8 AND carEstadoDireito = 'S' "
                   "AND carQtdAcPossuidas = 10"),
             1);
    // ITAU4, PETR4 and three times KERVO: the sample's two holdings, the one added by the test and
    // the two inserted here.
    QCOMPARE(frm->cdsCartAcoes->recordCount(), 5);

    // Saving a holding again gives it the next number; a share out of the
    // list shows what the list row read.
    QVERIFY(frm->cdsCartAcoes->locate("carSeq", 7));
    script.dialog("frmBalancoAcoesDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmBalancoAcoesDet *>(dlg);
        QCOMPARE(d->txtEmpresaAcao->text(), QString("ITAU"));
        typeInto(d->carCustoContabil, "5");
        Grava(d);
    });
    frm->FrameFiltroCadastro2->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The highest number was 9, so the edited holding moves from 7 to 10, and no row with 7 is
    // left. A number read before a save can't be used to find the row afterwards.
    QCOMPARE(seq("acCodigo = 'ITAU4'"), QString("10"));

    // Cancelling an insert still reads the list again.
    fx->db().connection().execute("DELETE FROM CarteirasAcoes WHERE acCodigo = 'KERVO'");
    script.dialog("frmBalancoAcoesDet", [](QDialog *dlg) { static_cast<TfrmBalancoAcoesDet *>(dlg)->btnSair->click(); });
    frm->FrameFiltroCadastro2->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The KERVO rows were deleted directly in the database, so their absence from the list shows
    // that it was read again although the insert was cancelled.
    QCOMPARE(Lista(frm->cdsCartAcoes, "acCodigo"), QStringList({"ITAU4", "PETR4"}));

    // Deleted by company, share, number and month.
    QVERIFY(frm->cdsCartAcoes->locate("acCodigo", "PETR4"));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->FrameFiltroCadastro2->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(Lista(frm->cdsCartAcoes, "acCodigo"), QStringList({"ITAU4"}));
}

QTEST_MAIN(TestLigadas)
#include "tst_ligadas.moc"
