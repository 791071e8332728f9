// The list pages on the quarterly questionnaire window, offscreen, from the
// menu: loans granted and lawsuits on the sample company in September 2004,
// investments, tax credits and commissions on a pension entity the test
// makes. Rows come only from "Incluir", numbered per question or claimant,
// checked with "Sim" only; a failed include leaves nothing that lets the
// grid add rows by itself.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "questionnaires/Questionario.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Lies in the third quarter, which the queries below write as 20043: the year followed by the
// quarter.
const QDate Set2004(2004, 9, 1);

// A pension entity (market 1) with the month of September 2004.
const char *const Previdencia = "INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES "
                                "('10009', 'Previdência Teste', 1);"
                                "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES "
                                "('10009', '2004-09-01', 'Previdência Teste');";

// Answers the CNPJ dialog with a text.
void RespondeCGC(DialogScript &script, const QString &texto)
{
    // The text is captured by copy because the handler runs later, when the include button opens
    // the dialog.
    script.dialog("frmIncluiCGC", [texto](QDialog *d) {
        vek::test::typeInto(controle<QLineEdit>(d, "txtCGC"), texto);
        controle<QPushButton>(d, "btnIncluir")->click();
    });
}

} // namespace

// Each test opens the window on the company it needs with abre(), then works at two levels:
// buttons and keys for what a user does, and the page's dataset for filling in fields. What was
// stored is read back with SQL, apart from both.
class TestPaginasLista : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void emprestimos();
    void inclusaoQueFalha();
    void acoesJudiciais();
    void investimentos();
    void creditosTributarios();
    void comissoes();

private:
    // Owns the main window and the database, so the window, its widgets and the datasets found in
    // it must not be used after it is reset.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Borrowed from the global frmQuestionario, which the menu item sets.
    TfrmQuestionario *f = nullptr;
    // The company picks the menu item: "05432" opens the questionnaire through mnuQTSeg, any other
    // code through mnuQTPrev. A company that is not in the sample has to be inserted by the extra
    // SQL, as Previdencia does for "10009".
    void abre(const QString &empresa, const QString &extra = {})
    {
        fx = vek::test::MainWindowFixture::withSample(empresa, Set2004, extra);
        fx->principal().ItemMenu(empresa == "05432" ? "mnuQTSeg" : "mnuQTPrev")->trigger();
        f = frmQuestionario;
        QVERIFY(f);
    }
    // Asks the database itself, so a row still being edited in the dataset is not seen here with
    // its new values.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    QString atual() const { return f->QuestaoAtual().Codigo; }
    void proxima() { controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click(); }
    // The page's dataset is named after its table: "TrimInvestimentos" is looked up as
    // "sqlTrimInvestimentos".
    vek::data::DataSet *lista(const char *tabela) { return controle<vek::data::DataSet>(f, QString("sql") + tabela); }
    // The down arrow on the grid's last row, and Insert: neither adds a row nor says anything.
    void teclasNaoIncluem(const char *grade, const char *tabela)
    {
        auto *g = controle<TKERVODBGrid>(f, grade);
        vek::data::DataSet *ds = lista(tabela);
        // Taken before the keys; on an empty list last() is skipped and the keys go to a grid
        // without rows.
        const int linhas = ds->recordCount();
        if (linhas > 0)
            ds->last();
        g->setFocus();
        DialogScript script; // any box fails the test
        // On the last row, Down has no row to go to, which is where a database grid would append
        // one.
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Insert);
        QCOMPARE(ds->recordCount(), linhas);
        QVERIFY(!ds->isEditing());
        // Counts the company's rows under all questions, while the dataset holds those on show.
        // The two agree only while the company has no rows of this table under another question,
        // so call this before including any there.
        QCOMPARE(valor(QString("SELECT COUNT(*) FROM %1 WHERE entCodigo = '%2'").arg(tabela, f->QuestaoAtual().Empresa))
                     .toInt(),
                 linhas);
    }
    // Every column title shows whole: no column is narrower than its title needs.
    void titulosInteiros(const char *grade)
    {
        auto *cab = controle<TKERVODBGrid>(f, grade)->horizontalHeader();
        // Without this a grid with no columns would pass, as the loop below would check nothing.
        QVERIFY(cab->count() > 0);
        for (int i = 0; i < cab->count(); ++i)
            QVERIFY2(cab->sectionSize(i) >= cab->sectionSizeHint(i),
                     qPrintable(QString("%1: \"%2\" tem %3 px e precisa de %4")
                                    .arg(grade, cab->model()->headerData(i, Qt::Horizontal).toString())
                                    .arg(cab->sectionSize(i))
                                    .arg(cab->sectionSizeHint(i))));
    }
};

// Runs after each test, failed ones included, so that no pointer into a destroyed window is left
// behind.
void TestPaginasLista::cleanup()
{
    fx.reset();
    f = nullptr;
}

// Questions "5" and "6" share this page, its grid, its buttons and its dataset, and differ by
// qstCodigo. The dataset pointer taken under "5" is therefore still used under "6", where it holds
// other rows.
void TestPaginasLista::emprestimos()
{
    abre("05432");
    f->SelecionaQuestaoMenu("5");
    QCOMPARE(f->PaginaMostrada(), QString("Q05"));
    vek::data::DataSet *ds = lista("TrimEmprestimosConcedidos");
    auto *g = controle<TKERVODBGrid>(f, "grdEmp");
    QCOMPARE(ds->recordCount(), 2);
    QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QString("CNPJ da Empresa"));
    // The grid shows masks and Brazilian separators: the CNPJ 22233344000183 appears as
    // 22.233.344/0001-83, and the rate with five decimals.
    QCOMPARE(g->model()->index(0, 0).data().toString(), QString("22.233.344/0001-83"));
    QCOMPARE(g->model()->index(1, 1).data().toString(), QString("12.500,75"));
    QCOMPARE(g->model()->index(0, 2).data().toString(), QString("1,50000"));
    teclasNaoIncluem("grdEmp", "TrimEmprestimosConcedidos");
    titulosInteiros("grdEmp");

    // A third loan under "5" is numbered 3, whatever the borrower.
    {
        DialogScript script;
        // The CNPJ is the one already on the first row, so a repeated borrower is accepted. The
        // number follows from the question's rows: two were there, so this one gets 3.
        RespondeCGC(script, "22233344000183");
        controle<QPushButton>(f, "btnIncluiEmpresaQ05")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT MAX(epcSeq) FROM TrimEmprestimosConcedidos WHERE qstCodigo = '5' "
                   "AND epcCGCEmpresa = '22233344000183'").toInt(), 3);
    // The include raises this flag to let its own row in; left up, it would let the grid add rows
    // too.
    QVERIFY(!f->PermiteInclusao);

    // With "Sim", a loan whose CNPJ is emptied is not stored.
    ds->locate("epcSeq", 3);
    // The field is emptied through the dataset and not posted, so it is leaving the question that
    // tries to store the row.
    ds->edit();
    ds->fieldByName("epcCGCEmpresa").setValue(QVariant());
    {
        DialogScript script;
        script.message(MessageType::Error, "Entre com o CNPJ");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(atual(), QString("5"));
    // The refused row stays in edit, which is why the next value can be set without another
    // edit().
    QVERIFY(ds->isEditing());
    // Fourteen digits, as it should have, but ending in 84 where the valid number ends in 83: the
    // check digits are tested, not just the length.
    ds->fieldByName("epcCGCEmpresa").setValue("22233344000184");
    {
        DialogScript script;
        script.message(MessageType::Error, "CNPJ inválido");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Gives up the invalid CNPJ, so that nothing is pending when the test moves on to "6".
    ds->cancel();

    // "6" starts at 1; its "Excluir" waits for a row, and asks.
    f->SelecionaQuestaoMenu("6");
    auto *exclui = controle<QPushButton>(f, "btnExcluiEmpresaQ05");
    // Disabled because "6" has no loan yet; the include below enables it.
    QVERIFY(!exclui->isEnabled());
    {
        DialogScript script;
        RespondeCGC(script, "55566677000183");
        controle<QPushButton>(f, "btnIncluiEmpresaQ05")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The count starts again per question, although "5" already has a number 3 in the same table.
    QCOMPARE(valor("SELECT epcSeq FROM TrimEmprestimosConcedidos WHERE qstCodigo = '6'").toInt(), 1);
    QVERIFY(exclui->isEnabled());
    // With "Não" an invalid CNPJ is stored as typed.
    ds->edit();
    ds->fieldByName("epcCGCEmpresa").setValue("123");
    // Leaving the question is what posts the row; there is no post() in the test.
    proxima();
    QCOMPARE(atual(), QString("7"));
    QCOMPARE(valor("SELECT epcCGCEmpresa FROM TrimEmprestimosConcedidos WHERE qstCodigo = '6'").toString(), QString("123"));
    f->SelecionaQuestaoMenu("6");
    {
        DialogScript script;
        // The same question is answered twice: "No" must leave the row in place, "Yes" removes it.
        script.message(MessageType::Confirmation, "Deseja mesmo excluir esse registro?", Answer::No)
            .message(MessageType::Confirmation, "Deseja mesmo excluir esse registro?", Answer::Yes);
        exclui->click();
        QCOMPARE(ds->recordCount(), 1);
        exclui->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimEmprestimosConcedidos WHERE qstCodigo = '6'").toInt(), 0);
    QVERIFY(!exclui->isEnabled());
}

// An include whose post fails clears the window's flag: the grid then adds nothing by itself.
void TestPaginasLista::inclusaoQueFalha()
{
    // The trigger makes the database refuse each new loan from here on, while the sample's two
    // rows stay. The include thus gets through its dialog and fails only when the row is posted.
    abre("05432", "CREATE TRIGGER Recusa BEFORE INSERT ON TrimEmprestimosConcedidos "
                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END;");
    f->SelecionaQuestaoMenu("5");
    vek::data::DataSet *ds = lista("TrimEmprestimosConcedidos");
    {
        DialogScript script;
        RespondeCGC(script, "22233344000183");
        // Scripted after the CNPJ dialog, because the error comes once the number has been
        // accepted and the post is tried.
        script.message(MessageType::Error, "");
        controle<QPushButton>(f, "btnIncluiEmpresaQ05")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Has to hold on the failing path as well, where the include does not reach its normal end.
    QVERIFY(!f->PermiteInclusao);
    // Drops what the failed include may have left pending, so that the count is of stored rows
    // again: the sample's two.
    ds->cancel();
    QCOMPARE(ds->recordCount(), 2);
    // The point of the test: after the failure, Down and Insert still add nothing.
    teclasNaoIncluem("grdEmp", "TrimEmprestimosConcedidos");
}

// Lawsuits are numbered per claimant, where loans are numbered per question. The claimant may be a
// person or a company, so the dialog, the check and the grid's mask all have to take both a CPF of
// 11 digits and a CNPJ of 14.
void TestPaginasLista::acoesJudiciais()
{
    abre("05432");
    f->SelecionaQuestaoMenu("13");
    QCOMPARE(f->PaginaMostrada(), QString("Q13"));
    QCOMPARE(controle<QLabel>(f, "lblTituloQ13")->text(), QString("Relacione as ações judiciais."));
    vek::data::DataSet *ds = lista("TrimAcoesJudiciais");
    QCOMPARE(ds->recordCount(), 2);
    teclasNaoIncluem("grdAcoes", "TrimAcoesJudiciais");
    titulosInteiros("grdAcoes");

    // Includes one lawsuit through the dialog. The title is checked as well, since this page has
    // the shared CNPJ dialog ask for either document.
    const auto inclui = [&](const QString &documento) {
        DialogScript script;
        script.dialog("frmIncluiCGC", [documento](QDialog *d) {
            QCOMPARE(d->windowTitle(), QString("Entre com o CNPJ/CPF"));
            vek::test::typeInto(controle<QLineEdit>(d, "txtCGC"), documento);
            controle<QPushButton>(d, "btnIncluir")->click();
        });
        controle<QPushButton>(f, "btnIncluiReclamante")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    };
    inclui("11144477735");         // the sample's claimant: its third lawsuit
    inclui("33344455000183");      // another claimant: its first
    // Lists a claimant's numbers in order, so a gap or a repeated number would show, which a
    // maximum alone would hide.
    const auto seq = [&](const char *reclamante) {
        return valor(QString("SELECT GROUP_CONCAT(acjSeq) FROM (SELECT acjSeq FROM TrimAcoesJudiciais WHERE "
                             "acjCPFCGCReclamante = '%1' ORDER BY acjSeq)").arg(reclamante)).toString();
    };
    // The sample has two lawsuits of this claimant, so the new one is 3; the other claimant starts
    // at 1 in the same list.
    QCOMPARE(seq("11144477735"), QString("1,2,3"));
    QCOMPARE(seq("33344455000183"), QString("1"));

    // The claimant as the grid shows it: CPF and CNPJ masks, anything else as typed.
    auto *g = controle<TKERVODBGrid>(f, "grdAcoes");
    ds->locate("acjCPFCGCReclamante", "33344455000183");
    ds->edit();
    // Five digits fit neither mask, so the text comes back unchanged. The formatted field already
    // follows the new value here, before anything is posted.
    ds->fieldByName("acjCPFCGCReclamante").setValue("12345");
    QCOMPARE(ds->fieldByName("CGCCPFformatado").asString(), QString("12345"));
    {
        DialogScript script;
        script.message(MessageType::Error, "CGC/CPF inválido");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(atual(), QString("13"));
    // Puts back the stored CNPJ, which the list of shown values below counts on.
    ds->cancel();
    QStringList mostrados;
    for (int r = 0; r < ds->recordCount(); ++r)
        mostrados << g->model()->index(r, 0).data().toString();
    // Three lawsuits of the one claimant and one of the other: 11 digits get the CPF mask, 14 the
    // CNPJ mask.
    QCOMPARE(mostrados, (QStringList{"111.444.777-35", "111.444.777-35", "111.444.777-35", "33.344.455/0001-83"}));

    // "Não": posted unchecked; leaving closes the list.
    controle<QRadioButton>(f, "rbtNao")->click();
    ds->last();
    ds->edit();
    ds->fieldByName("acjCPFCGCReclamante").setValue(QVariant());
    proxima();
    QVERIFY(atual() != "13");
    // The dataset must not be read after this point, so the last check goes to the table.
    QVERIFY(!ds->isActive());
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimAcoesJudiciais WHERE acjCPFCGCReclamante IS NULL").toInt(), 1);
}

// For a pension entity the menu's "6" leads to question "6p", with its own page and table, and not
// to the loans that "6" shows for company "05432".
void TestPaginasLista::investimentos()
{
    abre("10009", Previdencia);
    f->SelecionaQuestaoMenu("6");
    QCOMPARE(atual(), QString("6p"));
    QCOMPARE(f->PaginaMostrada(), QString("Q6p"));
    vek::data::DataSet *ds = lista("TrimInvestimentos");
    QCOMPARE(ds->recordCount(), 0);
    QVERIFY(!controle<QPushButton>(f, "btnExcInvestimentos")->isEnabled());
    // The list is empty here, so this covers the keys on a grid without rows.
    teclasNaoIncluem("grdInvestimentos", "TrimInvestimentos");
    titulosInteiros("grdInvestimentos");
    // The higher CNPJ goes in first on purpose for the checks below: numbered or sorted by CNPJ,
    // the second one would come out as 1 and on the first row.
    for (const char *cnpj : {"33344455000183", "22233344000183"}) {
        DialogScript script;
        RespondeCGC(script, cnpj);
        controle<QPushButton>(f, "btnIncInvestimento")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The second institution is 2, whatever its CNPJ; the question is the row's.
    QCOMPARE(valor("SELECT invSeq FROM TrimInvestimentos WHERE invCNPJAdministradora = '22233344000183' "
                   "AND qstCodigo = '6p' AND entCodigo = '10009' AND dtrTrimestre = 20043").toInt(), 2);
    QCOMPARE(controle<TKERVODBGrid>(f, "grdInvestimentos")->model()->index(1, 0).data().toString(),
             QString("22.233.344/0001-83"));
    // With "Não" (the first answer) an invalid CNPJ is stored.
    ds->first();
    ds->edit();
    // It has the right length but is not a valid CNPJ, and it is what "Sim" refuses further down.
    ds->fieldByName("invCNPJAdministradora").setValue("99999999999999");
    ds->fieldByName("invNomeAdm").setValue("Administradora");
    proxima();
    QVERIFY(atual() != "6p");
    QCOMPARE(valor("SELECT invNomeAdm FROM TrimInvestimentos WHERE invCNPJAdministradora = '99999999999999'").toString(),
             QString("Administradora"));
    // With "Sim" it is refused.
    f->SelecionaQuestaoMenu("6");
    controle<QRadioButton>(f, "rbtSim")->click();
    QVERIFY(ds->locate("invCNPJAdministradora", "99999999999999"));
    ds->edit();
    // Only the amount is changed: the refusal is about the CNPJ stored earlier under "Não", so the
    // whole row is checked and not just the field edited.
    ds->fieldByName("invValor").setValue(10.5);
    {
        DialogScript script;
        script.message(MessageType::Error, "CNPJ inválido");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(atual(), QString("6p"));
}

// The rows are checked when the question is left, not when they are posted. This lets the test
// store an incomplete first row, add a complete second one and see which of them the check stops
// at.
void TestPaginasLista::creditosTributarios()
{
    abre("10009", Previdencia);
    f->SelecionaQuestaoMenu("11");
    QCOMPARE(atual(), QString("11p"));
    vek::data::DataSet *ds = lista("TrimCredTrib");
    teclasNaoIncluem("grdQ11p", "TrimCredTrib");
    titulosInteiros("grdQ11p");
    // No dialog here: the click itself numbers the row and stores it, still without its data, as
    // the query right after shows.
    controle<QPushButton>(f, "btnInsCredTrib")->click();
    QCOMPARE(valor("SELECT ctrSeq FROM TrimCredTrib WHERE entCodigo = '10009'").toInt(), 1);
    // Leaving at once: the first column named, whatever the answer (11p has none).
    {
        DialogScript script;
        script.message(MessageType::Error, "Entre com a Data da Constituição");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(atual(), QString("11p"));
    ds->edit();
    ds->fieldByName("ctrDataConst").setValue(QDate(2004, 8, 1));
    ds->fieldByName("ctrValorConst").setValue(100.0);
    ds->fieldByName("ctrValorExistente").setValue(80.0);
    ds->fieldByName("ctrAmortizacao").setValue(20.0);
    // Accepted although ctrOrigem is still empty.
    ds->post();
    // A second, complete row: the first row, missing only its origin, is where the user stays.
    controle<QPushButton>(f, "btnInsCredTrib")->click();
    // The include leaves the dataset on the new row, so the values set next go to row 2 and not to
    // row 1.
    QCOMPARE(ds->fieldByName("ctrSeq").asInteger(), 2);
    ds->edit();
    ds->fieldByName("ctrDataConst").setValue(QDate(2004, 9, 1));
    ds->fieldByName("ctrOrigem").setValue("Base negativa");
    ds->fieldByName("ctrValorConst").setValue(1.0);
    ds->fieldByName("ctrValorExistente").setValue(1.0);
    // Row 2 is left in edit; it is "next" that posts it, before the check stops at row 1.
    ds->fieldByName("ctrAmortizacao").setValue(1.0);
    {
        DialogScript script;
        script.message(MessageType::Error, "Entre com a Origem");
        proxima();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The check goes through the stored rows and moves the dataset from row 2 to the faulty row 1.
    // The edit() below relies on this, as it works on the current row.
    QCOMPARE(ds->fieldByName("ctrSeq").asInteger(), 1);
    QCOMPARE(valor("SELECT ctrOrigem FROM TrimCredTrib WHERE ctrSeq = 2").toString(), QString("Base negativa"));
    ds->edit();
    ds->fieldByName("ctrOrigem").setValue("Prejuízo fiscal");
    proxima();
    QVERIFY(atual() != "11p");
    QCOMPARE(valor("SELECT ctrOrigem FROM TrimCredTrib WHERE ctrSeq = 1").toString(), QString("Prejuízo fiscal"));
}

// This page has single fields in place of a grid and no include button: the quarter has one row,
// which comes into being with the first amount typed.
void TestPaginasLista::comissoes()
{
    abre("10009", Previdencia);
    f->SelecionaQuestaoMenu("8");
    QCOMPARE(atual(), QString("8p"));
    controle<QRadioButton>(f, "rbtSim")->click();
    QCOMPARE(f->PaginaMostrada(), QString("Q8p"));
    QStringList meses;
    for (const char *n : {"lblMes1", "lblMes2", "lblMes3"})
        meses << controle<QLabel>(f, n)->text();
    // The labels follow the quarter: the third one starts at month (3 - 1) * 3 + 1 = 7, July, and
    // ends with September.
    QCOMPARE(meses, (QStringList{"Julho", "Agosto", "Setembro"}));
    auto *e = controle<vek::data::DBEdit>(f, "edtMes2Adiantamento");
    // With no row yet the field is empty, not 0,00.
    QCOMPARE(e->text(), QString());
    // The first amount typed makes the row, stored when the question is left.
    vek::test::typeInto(e, "1500,25");
    // Moving the focus hands the amount to the dataset; the count of 0 that follows shows that the
    // new row is still only in memory.
    controle<vek::data::DBEdit>(f, "edtMes1Pagas")->setFocus();
    QCOMPARE(valor("SELECT COUNT(*) FROM TrimAdiantComissoes").toInt(), 0);
    proxima();
    QVERIFY(atual() != "8p");
    // The comma was read as the decimal sign: 1500,25 is stored as 1500.25 and shown again below
    // as 1.500,25.
    QCOMPARE(valor("SELECT acmMes2Adiantamento FROM TrimAdiantComissoes WHERE entCodigo = '10009' "
                   "AND dtrTrimestre = 20043").toDouble(), 1500.25);
    f->SelecionaQuestaoMenu("8");
    // The same edit is used after leaving and coming back; its text now comes from the stored row.
    QCOMPARE(e->text(), QString("1.500,25"));
}

QTEST_MAIN(TestPaginasLista)
#include "tst_paginaslista.moc"
