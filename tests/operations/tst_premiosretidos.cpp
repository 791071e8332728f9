// Quadro 91, the retained premiums and claims: when the window may open, the
// numbering and the test for repeated rows, and the list and detail windows
// as a user drives them over each breakdown of the figures and over the sample.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVOEdits.h"
#include "operations/CadPremSinRet.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// EmpresaRetidos writes this same month as literal text in its SQL, so the two must change
// together or the lookups by company and month find no rows.
const QDate Janeiro(2010, 1, 1);

// A company of its own in January 2010 operating groups 01 and 05 with two
// lines of group 01 and one of group 05.
QString EmpresaRetidos(const QString &abRamo, const QString &abRegiao)
{
    // The two-argument arg fills %1 (line breakdown) and %2 (region breakdown) in one pass. The
    // names of the lines in group 01 sort against their codes, "Compreensivo Empresarial" being 16
    // and "Compreensivo Residencial" 14, so a test that picks the first entry can tell name order
    // from code order.
    return QStringLiteral(R"(
        INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('07777', 'Seguradora Retida');
        INSERT INTO MesesReferencia VALUES ('2010-01-01');
        INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entAbRamo, entAbRegiao)
            VALUES ('07777', '2010-01-01', 'Seguradora Retida', '%1', '%2');
        INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
            ('14', '01', 'Compreensivo Residencial', '2001-01-01', '2100-01-01'),
            ('16', '01', 'Compreensivo Empresarial', '2001-01-01', '2100-01-01'),
            ('31', '05', 'Automóvel - Casco', '2001-01-01', '2100-01-01');
        INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
            ('07777', '2010-01-01', '14', '01'), ('07777', '2010-01-01', '16', '01'), ('07777', '2010-01-01', '31', '05');
        INSERT INTO GruposOperacao (ENTCODIGO, MRFMESANO, GRRCODIGO) VALUES
            ('07777', '2010-01-01', '01'), ('07777', '2010-01-01', '05');
    )")
        .arg(abRamo, abRegiao);
}

TKERVOFloatEdit *caixa(QWidget *janela, const char *nome)
{
    return controle<TKERVOFloatEdit>(janela, nome);
}

void digita(TKERVOFloatEdit *e, const QString &texto)
{
    // Selecting everything first makes insert replace the old text; otherwise the digits would be
    // added to a formatted value such as "0,00".
    e->selectAll();
    e->insert(texto);
}

void escolhe(QWidget *janela, const char *combo, int indice)
{
    // The signal is emitted by hand because in Qt activated announces a user's choice and
    // setCurrentIndex does not send it. The index is the position in the list as currently loaded,
    // so it depends on the order of the entries.
    emit controle<vek::data::DBLookupComboBox>(janela, combo)->activated(indice);
}

void grava(QDialog *d)
{
    // The cast is unchecked: the dialog handed in must be a TfrmNovoModelCadDetalhe. Clicking the
    // navigator's post button takes the user's own path to saving, including the test for repeated
    // rows.
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

} // namespace

// Works at two levels: the opening, numbering and repetition functions are called directly on a
// bare TestDb, while the list and detail windows run inside a MainWindowFixture. The dialogs open
// during a click on the list's buttons, so their steps are queued in a DialogScript before that
// click.
class TestPremiosRetidos : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void openingNeedsBreakdownAndGroups_data();
    void openingNeedsBreakdownAndGroups();
    void numbersAndRepetitionLeaveTheEditedRowOut();
    void detailFollowsTheBreakdown_data();
    void detailFollowsTheBreakdown();
    void sampleListEditViewDelete();

private:
    // Set only by the tests that need windows and null in the others; valor dereferences it, so it
    // may be called only after the fixture has been created.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
};

void TestPremiosRetidos::cleanup()
{
    // QtTest calls cleanup after each test function and each data row, so one breakdown's main
    // window is gone before the next row builds its own. Resetting an empty pointer does nothing.
    fx.reset();
}

void TestPremiosRetidos::openingNeedsBreakdownAndGroups_data()
{
    // The fixture column is SQL run on top of the complete company, so each row takes away just
    // what its case needs missing.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("aviso");
    const QString semBreakdown = "No Quadro 1 - Dados Cadastrais - Dados Básicos no campo \"Prêmios Sinistros Retidos - "
                                 "Abertura Por\" \nas opções Ramo e Região tem que ser selecionadas !";
    // This case has no operated groups either, yet expects the breakdown message: the breakdown is
    // reported ahead of the groups.
    QTest::newRow("no header row") << "DELETE FROM GruposOperacao; DELETE FROM RamosOperacao; DELETE FROM Entidades;"
                                   << semBreakdown << false;
    // The region flag is still "S" here, so one empty flag is enough to refuse. An "N" is a valid
    // answer, as the detail test opens the window with both flags at "N".
    QTest::newRow("empty line breakdown") << "UPDATE Entidades SET entAbRamo = '';" << semBreakdown << false;
    QTest::newRow("no operated group") << "DELETE FROM GruposOperacao;"
                                       << "A empresa não possui os Grupos em que Opera selecionados, favor preencher "
                                          "em Dados Cadastrais"
                                       << true;
    // Permission to open is expressed as an empty message with the warning flag off.
    QTest::newRow("opens") << "" << "" << false;
}

void TestPremiosRetidos::openingNeedsBreakdownAndGroups()
{
    QFETCH(QString, fixture);
    QFETCH(QString, mensagem);
    QFETCH(bool, aviso);
    vek::test::TestDb db;
    db.exec(EmpresaRetidos("S", "S"));
    if (!fixture.isEmpty())
        db.exec(fixture);
    const TAberturaNegada negada = VerificaAberturaPremSinRet(db.connection(), "07777", Janeiro);
    QCOMPARE(negada.Mensagem, mensagem);
    QCOMPARE(negada.Aviso, aviso);
}

void TestPremiosRetidos::numbersAndRepetitionLeaveTheEditedRowOut()
{
    vek::test::TestDb db;
    db.exec(EmpresaRetidos("S", "N"));
    vek::sql::Connection &c = db.connection();
    // With no rows for the company and month the numbering starts at 1.
    QCOMPARE(ProximoPsrId(c, "07777", Janeiro), 1);
    db.exec("INSERT INTO PremiosSinistrosRetidos (psrId, entCodigo, mrfMesAno, graCodigo, ramCodigo) VALUES "
            "(1, '07777', '2010-01-01', '01', '14'), (2, '07777', '2010-01-01', '01', '16'),"
            "(3, '07777', '2010-01-01', '05', '31');");
    db.exec("DELETE FROM PremiosSinistrosRetidos WHERE psrId = 2");
    // Rows 1 and 3 remain, and the answer is 4: the next number follows the highest one in use,
    // and the gap left by row 2 is not filled.
    QCOMPARE(ProximoPsrId(c, "07777", Janeiro), 4);
    db.exec("DELETE FROM PremiosSinistrosRetidos WHERE psrId = 3");
    // Only row 1 remains, so the next number is 2. Numbers freed at the end are given out again,
    // and a psrId therefore does not identify a row for good.
    QCOMPARE(ProximoPsrId(c, "07777", Janeiro), 2);

    // By line: the pair repeats, another line of the group does not; the row
    // being edited does not repeat itself. By group alone: any row of the group.
    QVERIFY(PremSinRetRepetido(c, "07777", Janeiro, "01", "14", true, {}));
    QVERIFY(!PremSinRetRepetido(c, "07777", Janeiro, "01", "16", true, {}));
    // The last argument is the psrId to leave out. Row 1 is the only match, so leaving it out
    // leaves no repetition; the empty value in the other calls stands for a new row.
    QVERIFY(!PremSinRetRepetido(c, "07777", Janeiro, "01", "14", true, 1));
    QVERIFY(PremSinRetRepetido(c, "07777", Janeiro, "01", "", false, {}));
    // The same pair in another month is no repetition, because the search is limited to the
    // reference month.
    QVERIFY(!PremSinRetRepetido(c, "07777", QDate(2010, 2, 1), "01", "14", true, {}));
}

void TestPremiosRetidos::detailFollowsTheBreakdown_data()
{
    QTest::addColumn<QString>("abRamo");
    QTest::addColumn<QString>("abRegiao");
    QTest::addColumn<QString>("ramo");       // stored line of the first row
    QTest::addColumn<bool>("segundoAceito"); // a second row of the same group, another line
    QTest::addColumn<QString>("reg1e3");     // stored regions 1 and 3 of the premiums
    // Without a line breakdown the stored line is empty and a second row of the same group is
    // refused; without a region breakdown, regions 1 and 3 are stored as zero whatever was typed.
    QTest::newRow("line and region") << "S" << "S" << "16" << true << "1,3";
    QTest::newRow("line, no region") << "S" << "N" << "16" << true << "0,0";
    QTest::newRow("region, no line") << "N" << "S" << "" << false << "1,3";
    QTest::newRow("neither") << "N" << "N" << "" << false << "0,0";
}

void TestPremiosRetidos::detailFollowsTheBreakdown()
{
    QFETCH(QString, abRamo);
    QFETCH(QString, abRegiao);
    QFETCH(QString, ramo);
    QFETCH(bool, segundoAceito);
    QFETCH(QString, reg1e3);
    // The company and month given here must be the ones EmpresaRetidos inserts, since the window
    // works on that pair.
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [&](vek::test::TestDb &db) { db.exec(EmpresaRetidos(abRamo, abRegiao)); }, "07777", Janeiro);
    fx->principal().ItemMenu("PremiosSinistrosRetdosResseguroProporcionais1")->trigger();
    TfrmCadPremSinRet *frm = FormularioAberto<TfrmCadPremSinRet>();
    QVERIFY(frm && frm->isVisible());
    QVERIFY(!frm->fraFiltroCadastro->SpeedButton1->isVisible());

    DialogScript script;
    // First dialog, opened by the first click on btnInsere below. The lambda captures locals by
    // reference, which holds because the script is used up before this function returns.
    script.dialog("frmCadPremSinRetDet", [&](QDialog *d) {
        const bool porRamo = abRamo == "S";
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "cmbRamos")->isVisible(), porRamo);
        QCOMPARE(caixa(d, "EdtReg1")->isEnabled(), abRegiao == "S");
        QCOMPARE(caixa(d, "EdtReg2")->text(), QString("0,00"));
        escolhe(d, "cmbGrupoRamo", 0); // "01 - Patrimonial"
        if (porRamo)
            escolhe(d, "cmbRamos", 0); // "Compreensivo Empresarial" (16), first by name
        const char *caixas[] = {"EdtReg1", "EdtReg2", "EdtReg3", "EdtSinistro", "EdtRegRvne1", "EdtRegRvne2", "EdtRegRvne3"};
        // Each box gets its position plus one: regions 1 to 3 get 1, 2, 3, the claims 4 and the
        // Rvne boxes 5, 6, 7. All are filled even when EdtReg1 is disabled, so the stored zeros
        // checked later show that the typed value was not kept.
        for (int i = 0; i < 7; ++i)
            digita(caixa(d, caixas[i]), QString::number(i + 1));
        grava(d);
    });
    // The same group again (with its other line when by line).
    script.dialog("frmCadPremSinRetDet", [&](QDialog *d) {
        escolhe(d, "cmbGrupoRamo", 0);
        if (abRamo == "S")
            escolhe(d, "cmbRamos", 1); // "Compreensivo Residencial" (14)
        grava(d);
        // An accepted row closes the dialog by itself. A refused one leaves it open, so the test
        // has to leave through btnSair, which brings up the question about saving.
        QCOMPARE(d->isVisible(), !segundoAceito);
        if (!segundoAceito)
            static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click();
    });
    // These messages are expected only for a refused row, in the order they appear: the error on
    // posting, then the question on leaving. "Não" discards the second row.
    if (!segundoAceito)
        script.message(MessageType::Error, "Registros ja cadastrado !")
            .message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    frm->fraFiltroCadastro->btnInsere->click();
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    QCOMPARE(valor("SELECT graCodigo || '/' || coalesce(ramCodigo, '') FROM PremiosSinistrosRetidos WHERE psrId = 1").toString(),
             "01/" + ramo);
    QCOMPARE(valor("SELECT psrreg1 || ',' || psrreg3 FROM PremiosSinistrosRetidos WHERE psrId = 1").toString(),
             reg1e3 == "0,0" ? QString("0.0,0.0") : QString("1.0,3.0"));
    // Region 2, the claims and the second Rvne box were typed as 2, 4 and 6, and their sum of 12
    // is expected under all four breakdowns.
    QCOMPARE(valor("SELECT psrreg2 + psrsinret + psrrvnereg2 FROM PremiosSinistrosRetidos WHERE psrId = 1").toDouble(),
             2.0 + 4 + 6);
    QCOMPARE(valor("SELECT COUNT(*) FROM PremiosSinistrosRetidos").toInt(), segundoAceito ? 2 : 1);
    // The list must agree with the table without the test reopening it.
    QCOMPARE(frm->sqlCadastro->recordCount(), segundoAceito ? 2 : 1);
}

void TestPremiosRetidos::sampleListEditViewDelete()
{
    fx = vek::test::MainWindowFixture::withSample();
    AbreCadPremSinRet();
    TfrmCadPremSinRet *frm = FormularioAberto<TfrmCadPremSinRet>();
    QVERIFY(frm);
    vek::data::DataSet *lista = frm->sqlCadastro;
    // The edit, view and delete buttons act on the list's current row, so each step first places
    // the list on the row it means.
    QVERIFY(lista->locate("psrId", 1));
    QCOMPARE(lista->fieldByName("GRANOME").asString(), QString("05 - Automóvel"));
    QCOMPARE(lista->fieldByName("RAMNOME").asString(), QString("Automóvel - Casco"));
    QCOMPARE(lista->fieldByName("psrreg2").displayText(), QString("125.000,50"));

    // Edit row 1 choosing again its own group and line: saved, not a repetition.
    DialogScript script;
    script.dialog("frmCadPremSinRetDet", [](QDialog *d) {
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "cmbGrupoRamo")->keyValue().toString(), QString("05"));
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "cmbRamos")->keyValue().toString(), QString("31"));
        QCOMPARE(caixa(d, "EdtSinistro")->text(), QString("48.000,00"));
        // The group is chosen before the line because the line's index counts within the chosen
        // group.
        escolhe(d, "cmbGrupoRamo", 1); // "05 - Automóvel"
        escolhe(d, "cmbRamos", 0);     // its only line, 31
        digita(caixa(d, "EdtSinistro"), "50000");
        grava(d);
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT graCodigo || ramCodigo || '/' || psrsinret FROM PremiosSinistrosRetidos "
                   "WHERE entCodigo = '05432' AND psrId = 1")
                 .toString(),
             QString("0531/50000.0"));

    // A new row on group 01 line 14 repeats row 2: refused, the row stays in insert.
    script.dialog("frmCadPremSinRetDet", [lista](QDialog *d) {
        escolhe(d, "cmbGrupoRamo", 0); // "01 - Patrimonial", line 14 first
        grava(d);
        QVERIFY(d->isVisible());
        QCOMPARE(lista->state(), vek::data::DataSetState::Insert);
        static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click();
    });
    script.message(MessageType::Error, "Registros ja cadastrado !")
        .message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Still the sample's two rows: the refused insert left nothing behind.
    QCOMPARE(valor("SELECT COUNT(*) FROM PremiosSinistrosRetidos WHERE entCodigo = '05432'").toInt(), 2);

    // View: the row's own group, line and values, nothing to change.
    QVERIFY(lista->locate("psrId", 2));
    script.dialog("frmCadPremSinRetDet", [](QDialog *d) {
        auto *grupo = controle<vek::data::DBLookupComboBox>(d, "cmbGrupoRamo");
        QCOMPARE(grupo->keyValue().toString(), QString("01"));
        QVERIFY(!grupo->isEnabled());
        QCOMPARE(controle<vek::data::DBLookupComboBox>(d, "cmbRamos")->keyValue().toString(), QString("14"));
        QCOMPARE(caixa(d, "EdtReg2")->text(), QString("80.000,00"));
        QVERIFY(caixa(d, "EdtReg2")->isReadOnly() || !caixa(d, "EdtReg2")->isEnabled());
        // The navigator's browse buttons show each row in turn.
        QStringList vistos;
        // The two buttons reach both rows, as the list holds exactly two at this point.
        for (TNavigateBtn b : {nbFirst, nbLast}) {
            static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(b)->click();
            vistos << grupo->keyValue().toString() + "/" + caixa(d, "EdtSinistro")->text();
        }
        // Sorted so that the check does not depend on the list's order. The 50.000,00 is the value
        // saved in the edit step above, so these steps must stay in sequence.
        std::sort(vistos.begin(), vistos.end());
        QCOMPARE(vistos, QStringList({"01/12.500,75", "05/50.000,00"}));
        static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click();
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The list was read again and stays on the last row shown.
    const int mostrado = lista->fieldByName("psrId").asInteger();
    // nbLast was the last button clicked, so moving to the end must not change the row; a list
    // that had gone back to another row would show a different psrId.
    lista->last();
    QCOMPARE(lista->fieldByName("psrId").asInteger(), mostrado);
    QVERIFY(lista->locate("psrId", 2));

    // Delete after the confirmation; the list is read again.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT COUNT(*) FROM PremiosSinistrosRetidos WHERE entCodigo = '05432' AND psrId = 2").toInt(), 0);
    // Only row 1 is left, and the count comes from the list itself, which shows that it was
    // refreshed along with the table.
    QCOMPARE(lista->recordCount(), 1);
}

QTEST_MAIN(TestPremiosRetidos)
#include "tst_premiosretidos.moc"
