// The rule-base editor over the authored rule base (plus an action rule and a
// field that ends in the month): the pages and their pickers, the flag boxes,
// the quadro links, the expression editor's chooser, field list and drop,
// the search by number, compiling, and closing with an edit pending.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"
#include "support/MesExemplo.h"
#include "support/PreviewRecorder.h"
#include "validation/MostraRegras.h"
#include "validation/PaginaRegraA.h"
#include "validation/PaginaRegraC.h"
#include "validation/PaginaRegraV.h"
#include "validation/RelRegrasDepuracao.h"
#include "validation/ValidaRegras.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;

namespace {

// The month the window is opened for. Field 9601 ends on this very date, which tests the inclusive
// end of the validity period.
const QDate Agosto(2009, 8, 1);

// Returns the texts in display order, so comparing against a whole list checks content, order and
// duplicates at once.
QStringList Itens(const QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

QStringList Itens(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

QComboBox *Combo(const QObject *frm, const char *nome) { return controle<QComboBox>(frm, nome); }
QTabWidget *Abas(const QObject *frm, const char *nome) { return controle<QTabWidget>(frm, nome); }
QWidget *Aba(const QObject *frm, const char *nome) { return controle<QWidget>(frm, nome); }
QPushButton *Botao(const QObject *frm, const char *nome) { return controle<QPushButton>(frm, nome); }
QString Texto(const QObject *frm, const char *nome) { return controle<QPlainTextEdit>(frm, nome)->toPlainText(); }

// Picks an item as a user would. setCurrentIndex does not emit activated, which Qt keeps for user
// choices, so the signal is emitted by hand; without it the handlers bound to it would not run.
void Escolhe(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    // The match is exact and case-sensitive. On failure this returns from the helper alone, and
    // the calling test goes on with the old selection.
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

} // namespace

// Every test starts from a new window and database, and opens the editor on them. Checks come in
// two kinds: the widgets show what the page holds, while coluna() reads the table and so shows
// what was really posted.
class TestMostraRegras : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void expressionTexts_data();
    void expressionTexts();
    void opensFromTheHiddenMenuItem();
    void eachPageListsItsKind();
    void flagClickWritesItsColumn_data();
    void flagClickWritesItsColumn();
    void quadroLinksInsertedAndDeleted();
    void expressionEditor();
    void searchByNumber();
    void compilesTheRule();
    void closingSavesThePendingEdit();
    void printsTheRuleShown();

private:
    TfrmMostraRegras *abre();
    vek::sql::Connection &db() { return fx->db().connection(); }
    // Reads the table directly, past the page's dataset, so an edit still pending in the editor is
    // not visible here. The name and number are joined into the SQL as they are, which suits the
    // fixed values the tests pass.
    QVariant coluna(int regra, const QString &c)
    {
        return db().scalar("SELECT " + c + " FROM REGRAS WHERE REGID = " + QString::number(regra));
    }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmValidaRegras> compilador;
};

void TestMostraRegras::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            vek::test::createFxTables(db);
            db.exec(vek::test::MesExemplo);
            // Rule 9201 is the one expected in the deletion page's picker, and its S and N flags
            // are the starting values that the flag test relies on.
            db.exec("INSERT INTO REGRAS (REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGTEXTOOP1, REGSQLEXP, "
                    "REGVALIDAVEK, REGVALIDATAMBRIX) VALUES (9201, 'D', '2008-01-01', '2100-01-01', 'Apaga o derivado', "
                    "'DELETE FROM VALORESBALANDEMON WHERE CMPID = 4099', 'S', 'N');"
                    // A field of quadro 35 in another table, in force up to August 2009.
                    "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo) VALUES "
                    "(9601, 'ENTNOME', 'ENTIDADES', 35, 'Nome no passivo');"
                    "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES "
                    "(9601, 9, '2001-01-01', '2009-08-01')");
        },
        "01234", Agosto);
    compilador = std::make_unique<TdmValidaRegras>();
    // The editor's compile buttons need this global set; the object itself stays owned by the
    // test.
    dmValidaRegras = compilador.get();
}

void TestMostraRegras::cleanup()
{
    // Drops actions registered by a test, including the one that captures a local counter by
    // reference and must not be called once that test has returned.
    AcoesMostraRegras().clear();
    fx.reset();
    compilador.reset();
}

TfrmMostraRegras *TestMostraRegras::abre()
{
    // Returns the window found by name under the main window, which owns it; callers must not
    // delete it.
    AbreMostraRegras();
    return fx->principal().findChild<TfrmMostraRegras *>("frmMostraRegras");
}

void TestMostraRegras::expressionTexts_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("inserido");
    QTest::addColumn<QString>("resultado");
    // Text inserted at the end gets a blank before it and none after.
    QTest::newRow("at the end") << "#T.A" << 4 << "+" << "#T.A +";
    // Position 11 is the full length, 4 + 1 + 6 characters with the line break counted as one, so
    // the rule for the end applies on a later line too.
    QTest::newRow("at the end of the last line") << "#T.A\n+ #T.B" << 11 << "-" << "#T.A\n+ #T.B -";
    // Position 4 is just before the existing blank. The insertion brings a blank on both sides and
    // the old one stays, hence two blanks before #T.B.
    QTest::newRow("in the middle") << "#T.A #T.B" << 4 << "#X.C" << "#T.A #X.C  #T.B";
    // Position 0 of a text that is not empty counts as the middle: blanks on both sides, even with
    // nothing to the left.
    QTest::newRow("at the start") << "#T.A" << 0 << "-" << " - #T.A";
    // In an empty memo position 0 is also the end, so there is a leading blank but no trailing
    // one.
    QTest::newRow("empty memo") << "" << 0 << "#T.A" << " #T.A";
}

void TestMostraRegras::expressionTexts()
{
    QFETCH(QString, texto);
    QFETCH(int, posicao);
    QFETCH(QString, inserido);
    QFETCH(QString, resultado);
    QCOMPARE(InsereNaExpressao(texto, posicao, inserido), resultado);
    // The items the editor's lists show and read back.
    QCOMPARE(TextoCampoArrastado("1551 - PASSIVOCIRCULANTE", false, "X"), QString("PASSIVOCIRCULANTE"));
    // With the flag set, the field is written as #TABLE.FIELD using the table passed in; without
    // it, the table argument is ignored and the bare name comes back.
    QCOMPARE(TextoCampoArrastado("1551 - PASSIVOCIRCULANTE", true, "VALORESBALANDEMON"),
             QString("#VALORESBALANDEMON.PASSIVOCIRCULANTE"));
    // Building an item and reading its number back must agree, because the chooser keeps the
    // number in the displayed text. Changing the separator in one function breaks the other.
    QCOMPARE(QuaNumDoItem(ItemEscolhaQuadro("22P", "Balanço Patrimonial - Passivo", "")), QString("22P"));
    // A third text is appended in brackets.
    QCOMPARE(ItemEscolhaQuadro("22P", "Passivo", "Circulante"), QString("22P - Passivo (Circulante)"));
    // The list of linked quadros has its own layout, without blanks around the dash and with a
    // colon before the bracketed name.
    QCOMPARE(ItemQuadroRegra("22P", "Passivo", "", "Seguradoras"), QString("22P-Passivo: (Seguradoras)"));
}

void TestMostraRegras::opensFromTheHiddenMenuItem()
{
    // An action registered for a button enables it; the others stay disabled.
    AcoesMostraRegras().clear();
    int execucoes = 0;
    // Inserted before the editor is opened, so that the button is found enabled below. The counter
    // shows that the click reaches this action exactly once.
    AcoesMostraRegras().insert("btnExecutaS", [&](TfrmMostraRegras &) { ++execucoes; });
    QAction *item = fx->principal().ItemMenu("mnuMostraRegras");
    QVERIFY(!item->isVisible()); // hidden, and its command connected
    fx->principal().ExecutaComando("mnuMostraRegras");
    auto *frm = fx->principal().findChild<TfrmMostraRegras *>("frmMostraRegras");
    QVERIFY(frm);
    QVERIFY(frm->isVisible());
    QVERIFY(frm->SubJanela());
    QVERIFY(frm->IsTAMBRIX);
    QCOMPARE(frm->windowTitle(), QString("Definição de validações do sistema"));
    // The second command must reuse the editor already open; a second window would raise the count
    // to 2.
    fx->principal().ExecutaComando("mnuMostraRegraTambrix");
    QCOMPARE(fx->principal().findChildren<TfrmMostraRegras *>().size(), 1);

    QVERIFY(Botao(frm, "btnExecutaS")->isEnabled());
    Botao(frm, "btnExecutaS")->click();
    QCOMPARE(execucoes, 1);
    // None of these has an entry in the map, which holds btnExecutaS alone.
    for (const char *b : {"btnExecutaV", "btnConstroi", "btnMontarRegras", "btnCriarRegra", "btnPreProcO", "btnMontagemD"})
        QVERIFY2(!Botao(frm, b)->isEnabled(), b);
    // Compiling the rule shown belongs to the editor itself and needs no registered action.
    QVERIFY(Botao(frm, "btnMontaRegraV")->isEnabled());
}

void TestMostraRegras::eachPageListsItsKind()
{
    TfrmMostraRegras *frm = abre();
    QTabWidget *pgcRegras = Abas(frm, "pgcRegras");
    QStringList abas;
    for (int i = 0; i < pgcRegras->count(); ++i)
        abas << pgcRegras->tabText(i);
    // Compares titles and order together, so a page added, renamed or moved shows up here.
    QCOMPARE(abas, QStringList({"Automáticas (A)", "Cruzamentos (V)", "Obrigatórios (O)", "Condicionais (C)",
                                "Deleção (D)", "Ordenado (S)"}));
    QCOMPARE(pgcRegras->currentWidget(), Aba(frm, "tabA"));
    QCOMPARE(Abas(frm, "pgcV")->currentWidget(), Aba(frm, "tabDescricaoV"));
    // The rule's columns are no catalogue fields: their edits stay editable.
    const auto edit = [frm](const char *nome) { return controle<vek::data::DBEdit>(frm, nome); };
    QVERIFY(!edit("edtPeriodicidadeV")->isReadOnly());
    QVERIFY(!edit("edtTabelaO")->isReadOnly());
    // The contrast to the two edits above: the field number of an automatic total is displayed but
    // cannot be typed over.
    QVERIFY(edit("edtCmpIdA")->isReadOnly());

    QCOMPARE(Itens(Combo(frm, "cboRegraV")).mid(0, 3), QStringList({"101", "102", "103"}));
    // 110 is a conditional rule and must appear in that page's picker instead.
    QVERIFY(!Itens(Combo(frm, "cboRegraV")).contains("110"));
    // Value and automatic rules share this picker, so the expected count takes both types.
    QCOMPARE(Combo(frm, "cboRegraV")->count(),
             db().scalar("SELECT COUNT(*) FROM REGRAS WHERE REGTIPO IN ('V', 'A')").toInt());
    // Items of this picker carry the table name after the number; the other pickers show the
    // number alone.
    QCOMPARE(Itens(Combo(frm, "cboRegraO")),
             QStringList({"112 - ValoresBalanDemon", "113 - Entidades", "114 - ValoresMovRamos"}));
    QCOMPARE(Itens(Combo(frm, "cboRegraC")).mid(0, 2), QStringList({"110", "111"}));
    QCOMPARE(Itens(Combo(frm, "cboRegraD")), QStringList({"9201"}));
    QCOMPARE(Itens(Combo(frm, "cboRegraS")), QStringList({"115"}));
    QCOMPARE(frm->SelMax(), db().scalar("SELECT MAX(REGID) FROM REGRAS").toInt());

    // Each page shows its first rule.
    QCOMPARE(Texto(frm, "memTextoOp1V"), QString("Total do Ativo"));
    QCOMPARE(controle<QLineEdit>(frm, "edtPesquisaRegra")->text(), QString("101"));
    QVERIFY(Texto(frm, "memSqlV").contains("AS C0"));
    // The converted text has the code passed to the fixture filled in, while memSqlV above shows
    // the SQL as stored.
    QVERIFY(Texto(frm, "memSqlConvertidaV").contains("'01234'"));
    QCOMPARE(edit("edtTabelaO")->text(), QString("ValoresBalanDemon"));
    // The marker is expected unreplaced, since this memo shows the stored SQL.
    QVERIFY(Texto(frm, "memSqlO").contains("^PROJECAO^"));
    // Disabled because init registers no actions in this test class.
    QVERIFY(!Botao(frm, "btnExecutaO")->isEnabled());
    QCOMPARE(Texto(frm, "memSqlD"), QString("DELETE FROM VALORESBALANDEMON WHERE CMPID = 4099"));
    QVERIFY(Texto(frm, "memSqlS").startsWith("SELECT V.VDRVALOR"));
    QVERIFY(!frm->PaginaC().Campos().isEmpty()); // the fields of conditional rule 110
    // The automatic page: quadros with total fields, the first one's total, its parcels and rules.
    QCOMPARE(Itens(Combo(frm, "cboQuadrosA")), QStringList({"22A", "22P"}));
    QCOMPARE(Itens(Combo(frm, "cboCampoA")), QStringList({"Total do Ativo"}));
    QCOMPARE(edit("edtCmpIdA")->text(), QString("1503"));
    QCOMPARE(frm->PaginaA().Parcelas().recordCount(), 3);
    // Choosing a quadro has to carry its total field along: the number goes from 1503 to 1554 and
    // the parcels are loaded again.
    Escolhe(Combo(frm, "cboQuadrosA"), "22P");
    QCOMPARE(edit("edtCmpIdA")->text(), QString("1554"));
    QCOMPARE(frm->PaginaA().Parcelas().recordCount(), 3);

    // Choosing another rule shows it; "Oper. Orig." only for an automatic rule.
    pgcRegras->setCurrentWidget(Aba(frm, "tabV"));
    Escolhe(Combo(frm, "cboRegraV"), "103");
    QCOMPARE(Texto(frm, "memTextoOp1V"), QString("Prêmios Ganhos acumulados no ano"));
    QVERIFY(controle<QCheckBox>(frm, "chkAlertaV")->isChecked());
    QVERIFY(!controle<QCheckBox>(frm, "chkAutomatica")->isChecked());
    QTabWidget *pgcV = Abas(frm, "pgcV");
    // A hidden tab keeps its index, so visibility has to be asked for by index; counting the tabs
    // would not show the difference.
    QVERIFY(!pgcV->isTabVisible(pgcV->indexOf(Aba(frm, "tabOperOrigV"))));
    // Page V is still in front here: a picker refreshes its own page even when that page is not
    // the current one.
    Escolhe(Combo(frm, "cboRegraC"), "111");
    QCOMPARE(Texto(frm, "memDescricaoC"), coluna(111, "REGTEXTOOP1").toString());
}

void TestMostraRegras::flagClickWritesItsColumn_data()
{
    // A row names the box, the picker and rule to select first, the column written, and its value
    // before and after the click. The value before must match the sample data, or the row fails
    // before anything is clicked.
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("regra");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    // The alert column uses N and W, while the validation columns use N and S, so the two kinds of
    // box cannot share one pair of values.
    QTest::newRow("V Alerta") << "chkAlertaV" << "cboRegraV" << 101 << "REGWARNING" << "N" << "W";
    QTest::newRow("V Executada pelo ProgRegras") << "chkExecutadaProgV" << "cboRegraV" << 102 << "REGVALIDAPROG" << "N" << "S";
    // Starts from S, so the first click clears the flag; the row above covers setting it.
    QTest::newRow("V Valida VEK") << "chkValidaVekV" << "cboRegraV" << 101 << "REGVALIDAVEK" << "S" << "N";
    QTest::newRow("O Valida Tambrix") << "chkValidaTambrixO" << "cboRegraO" << 113 << "REGVALIDATAMBRIX" << "N" << "S";
    QTest::newRow("C Alerta") << "chkAlertaC" << "cboRegraC" << 110 << "REGWARNING" << "N" << "W";
    QTest::newRow("D Valida VEK") << "chkValidaVekD" << "cboRegraD" << 9201 << "REGVALIDAVEK" << "S" << "N";
    QTest::newRow("S Valida Tambrix") << "chkValidaTambrixS" << "cboRegraS" << 115 << "REGVALIDATAMBRIX" << "N" << "S";
}

void TestMostraRegras::flagClickWritesItsColumn()
{
    QFETCH(QString, caixa);
    QFETCH(QString, picker);
    QFETCH(int, regra);
    QFETCH(QString, coluna);
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    TfrmMostraRegras *frm = abre();
    auto *escolha = frm->findChild<QComboBox *>(picker);
    // Looked up by the rule number kept as item data, because the text differs between pickers:
    // 113 is shown as "113 - Entidades" on its page.
    const int i = escolha->findData(regra);
    QVERIFY(i >= 0);
    escolha->setCurrentIndex(i);
    // Setting the index alone does not emit activated, and the page would stay on the previous
    // rule.
    emit escolha->activated(i);
    auto *c = frm->findChild<QCheckBox *>(caixa);
    // The fetched string named coluna hides the method of that name, so this-> is needed.
    QCOMPARE(this->coluna(regra, coluna).toString(), antes);
    c->click();
    // Written and posted at once.
    QCOMPARE(this->coluna(regra, coluna).toString(), depois);
    // The second click has to restore the first value, which checks both directions and the box's
    // own state.
    c->click();
    QCOMPARE(this->coluna(regra, coluna).toString(), antes);
}

void TestMostraRegras::quadroLinksInsertedAndDeleted()
{
    TfrmMostraRegras *frm = abre();
    TPaginaRegraV &q = frm->PaginaV(); // rule 101, linked to 34 and 35
    // Rows of the two lists run parallel to IdsExistentes() and IdsEnvolvidos(): the id at index i
    // belongs to row i. The selections below depend on that, so sorting one without the other
    // would pick the wrong quadro.
    auto *lstExistentes = controle<QListWidget>(frm, "lstExistentesV");
    auto *lstEnvolvidos = controle<QListWidget>(frm, "lstEnvolvidosV");
    // A quadro takes one row per market in these lists, so the expected number of rows is read
    // from the market table.
    const int mercados36 = db().scalar("SELECT COUNT(*) FROM QuadrosMercado WHERE QUAID = 36").toInt();
    // Guards the test itself: with a single market, selecting all rows of quadro 36 could not
    // reveal duplicate links.
    QVERIFY(mercados36 >= 3);
    // Since the counts of 34 and 35 add up to the whole list, no other quadro is linked at the
    // start.
    QCOMPARE(q.IdsEnvolvidos().count("34") + q.IdsEnvolvidos().count("35"), q.IdsEnvolvidos().size());
    QCOMPARE(q.IdsExistentes().count("36"), mercados36);
    QVERIFY(Itens(lstEnvolvidos).first().startsWith("22A-Balanço Patrimonial - Ativo: ("));

    // Every item of quadro 36 chosen: one link however many markets.
    for (int i = 0; i < q.IdsExistentes().size(); ++i)
        lstExistentes->item(i)->setSelected(q.IdsExistentes().at(i) == "36");
    Botao(frm, "btnIncluiV")->click();
    // Three or more rows were selected, yet one row is stored, because a link joins rule and
    // quadro without regard to market.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM QuadrosRegras WHERE REGID = 101 AND QUAID = 36").toInt(), 1);
    // All its market rows change sides together, so a quadro is never partly available and partly
    // linked.
    QCOMPARE(q.IdsExistentes().count("36"), 0);
    QCOMPARE(q.IdsEnvolvidos().count("36"), mercados36);

    // Unlinking one of its items removes the link.
    lstEnvolvidos->item(q.IdsEnvolvidos().indexOf("36"))->setSelected(true);
    // A single selected row is enough: the link is stored once, so deleting it sends all the
    // market rows back.
    Botao(frm, "btnExcluiV")->click();
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM QuadrosRegras WHERE REGID = 101 AND QUAID = 36").toInt(), 0);
    QCOMPARE(q.IdsExistentes().count("36"), mercados36);
    // The original links to 34 and 35 must survive; a delete by rule number alone would leave 0.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM QuadrosRegras WHERE REGID = 101").toInt(), 2);
}

void TestMostraRegras::expressionEditor()
{
    TfrmMostraRegras *frm = abre();
    TPaginaRegraV &v = frm->PaginaV();
    auto *cboEscolhaQuadro = Combo(frm, "cboEscolhaQuadro");
    auto *lstCampos = controle<QListWidget>(frm, "lstCampos");
    auto *lstOperadores = controle<QListWidget>(frm, "lstOperadores");
    auto *memExpOp1 = controle<vek::data::DBMemo>(frm, "memExpOp1");
    auto *memExpOp2 = controle<vek::data::DBMemo>(frm, "memExpOp2");
    Abas(frm, "pgcRegras")->setCurrentWidget(Aba(frm, "tabV"));
    Abas(frm, "pgcV")->setCurrentWidget(Aba(frm, "tabOperadoresV"));
    // The chooser holds each quadro once, however often it drops down.
    for (int i = 0; i < 3; ++i) {
        // Opening the popup is what could add the items a second time, so it is done three times
        // before the list is compared.
        cboEscolhaQuadro->showPopup();
        cboEscolhaQuadro->hidePopup();
    }
    // These are the two quadros linked to rule 101.
    QCOMPARE(Itens(cboEscolhaQuadro),
             QStringList({"22A - Balanço Patrimonial - Ativo", "22P - Balanço Patrimonial - Passivo"}));
    Escolhe(cboEscolhaQuadro, "22P - Balanço Patrimonial - Passivo");
    // The fields in force in the month, the one ending in it included.
    QCOMPARE(Itens(lstCampos), QStringList({"1551 - PASSIVOCIRCULANTE", "1552 - PASSIVONAOCIRCULANTE",
                                            "1553 - PATRIMONIOLIQUIDO", "1554 - PASSIVOTOTAL",
                                            "1600 - PASSIVOEXIGIVEL", "3333 - PROVISOESTECNICAS",
                                            "6151 - DEBITOSOPERACOES", "9601 - ENTNOME"}));

    // Nothing chosen to drag.
    {
        // The inner block ends this script before the rest of the test goes on.
        DialogScript script;
        script.message(vek::ui::MessageType::Error, "Escolha um campo a ser arrastado !");
        // The drop is called directly here, not from a widget event, so runGuarded is what turns
        // its error into the message box the script waits for.
        vek::ui::runGuarded([&] { v.SoltaNaExpressao(memExpOp2); }, frm);
        QVERIFY(script.finished());
    }
    // A super-normalised field goes with its own table, not the list's last one.
    controle<QCheckBox>(frm, "chkSuperNormalizado")->setChecked(true);
    // Row 0 is field 1551. The last row, 9601, lives in ENTIDADES, so using the last item's table
    // would give #ENTIDADES.PASSIVOCIRCULANTE.
    lstCampos->setCurrentRow(0);
    // A drag is simulated in two calls, without mouse events: first the source list is named, then
    // the drop is made on the memo. Calling them the other way round would drop from the previous
    // source.
    v.DefineFonteArrasto(lstCampos);
    QTextCursor cursor = memExpOp2->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so moving it changes nothing in the memo until it is set back.
    memExpOp2->setTextCursor(cursor);
    v.SoltaNaExpressao(memExpOp2);
    // Dropped at the end, the field gets one blank before it and none after, as in the rows of
    // expressionTexts.
    QCOMPARE(memExpOp2->toPlainText(), QString("#ValoresBalanDemon.PassivoTotal #VALORESBALANDEMON.PASSIVOCIRCULANTE"));
    // An operator into the middle, between blanks.
    lstOperadores->setCurrentRow(0);
    v.DefineFonteArrasto(lstOperadores);
    cursor.setPosition(0);
    memExpOp1->setTextCursor(cursor);
    v.SoltaNaExpressao(memExpOp1);
    QCOMPARE(memExpOp1->toPlainText(), QString(" + #ValoresBalanDemon.AtivoTotal"));
    // The drops leave the rule in edit mode with nothing posted yet; the stored expression changes
    // further down, when another rule is chosen.
    QVERIFY(v.Regra().isEditing());
    // Changing tab empties the chooser and the field list; choosing another rule posts.
    Abas(frm, "pgcV")->setCurrentWidget(Aba(frm, "tabSqlV"));
    QCOMPARE(cboEscolhaQuadro->count(), 0);
    QCOMPARE(lstCampos->count(), 0);
    Escolhe(Combo(frm, "cboRegraV"), "102");
    // Read from the table, after moving to rule 102, so it proves that the pending edit of 101 was
    // saved and not discarded.
    QCOMPARE(coluna(101, "REGEXPOP2").toString(),
             QString("#ValoresBalanDemon.PassivoTotal #VALORESBALANDEMON.PASSIVOCIRCULANTE"));
}

void TestMostraRegras::searchByNumber()
{
    TfrmMostraRegras *frm = abre();
    auto *edtPesquisaRegra = controle<QLineEdit>(frm, "edtPesquisaRegra");
    // The editor opens on the automatic page, so the page of value rules is brought forward before
    // typing.
    Abas(frm, "pgcRegras")->setCurrentWidget(Aba(frm, "tabV"));
    edtPesquisaRegra->clear();
    // Sent as key presses because the digit filter is tested on typed keys; the x is dropped and
    // 105 remains.
    QTest::keyClicks(edtPesquisaRegra, "1x05");
    QCOMPARE(edtPesquisaRegra->text(), QString("105")); // digits only
    // No Enter is pressed: the search follows the typing and moves the picker as well as the page.
    QCOMPARE(Combo(frm, "cboRegraV")->currentText(), QString("105"));
    QCOMPARE(Texto(frm, "memTextoOp1V"), coluna(105, "REGTEXTOOP1").toString());
    // A number that is no value rule empties the page and leaves the picker.
    edtPesquisaRegra->clear();
    // 112 does exist, but as a required-field rule, so being in the table is not enough for this
    // page to show it.
    QTest::keyClicks(edtPesquisaRegra, "112");
    QCOMPARE(Combo(frm, "cboRegraV")->currentText(), QString("105"));
    QCOMPARE(Texto(frm, "memTextoOp1V"), QString());
    QCOMPARE(Texto(frm, "memSqlV"), QString());
}

void TestMostraRegras::compilesTheRule()
{
    TfrmMostraRegras *frm = abre();
    vek::data::DataSet &regraV = frm->PaginaV().Regra();
    Abas(frm, "pgcRegras")->setCurrentWidget(Aba(frm, "tabV"));
    Escolhe(Combo(frm, "cboRegraV"), "101");
    regraV.edit();
    // The value is set in the dataset and not posted; the button has to save the pending edit
    // before it compiles.
    regraV.fieldByName("REGEXPOP2").setValue("#ValoresBalanDemon.PassivoCirculante");
    Botao(frm, "btnMontaRegraV")->click();
    const QString sql = coluna(101, "REGSQLEXP").toString();
    // 1551 is the field number of PassivoCirculante. The sample expression uses PassivoTotal,
    // 1554, so finding 1551 shows that the new text was compiled.
    QVERIFY(sql.contains("1551"));
    QCOMPARE(Texto(frm, "memSqlV"), sql);
    // Compiling also records the fields a rule uses, one row per field.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM RegrasDetalhes WHERE regId = 101 AND cmpID = 1551").toInt(), 1);
    QCOMPARE(frm->PaginaV().Expressoes().recordCount(), 2);

    // A rule the compiler refuses: the error box, the stored SQL kept.
    regraV.edit();
    regraV.fieldByName("REGEXPOP2").setValue("#SemCampo");
    {
        DialogScript script;
        script.message(vek::ui::MessageType::Error, "");
        Botao(frm, "btnMontaRegraV")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The refused compile must not touch the last good SQL, which is compared here with the text
    // from the first compile.
    QCOMPARE(coluna(101, "REGSQLEXP").toString(), sql);

    // Fields that exist in an expression the engine cannot run: refused with
    // its reason, nothing of it stored.
    regraV.edit();
    regraV.fieldByName("REGEXPOP2").setValue("#ValoresBalanDemon.PassivoCirculante");
    // Both field names resolve, so the lookup that stopped #SemCampo passes; the error lies in "+
    // * 2" and appears when the assembled query is checked.
    regraV.fieldByName("REGEXPOP1").setValue("#ValoresBalanDemon.AtivoTotal + * 2");
    {
        DialogScript script;
        script.message(vek::ui::MessageType::Error, "Regra: 101. A consulta montada a partir das expressões não é um "
                                                    "comando SQL válido: O comando SQL tem um erro de sintaxe.");
        Botao(frm, "btnMontaRegraV")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(coluna(101, "REGSQLEXP").toString(), sql);
    // Exactly one row again: the failed attempt has neither removed the details of the good
    // compile nor added its own.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM RegrasDetalhes WHERE regId = 101 AND cmpID = 1551").toInt(), 1);

    // A conditional rule; all required-field rules after the question.
    Abas(frm, "pgcRegras")->setCurrentWidget(Aba(frm, "tabC"));
    // Emptied directly in the table, so any SQL found afterwards was written by the buttons below.
    db().execute("UPDATE REGRAS SET REGSQLEXP = NULL WHERE REGID IN (110, 112, 113)");
    Escolhe(Combo(frm, "cboRegraC"), "110");
    Botao(frm, "btnMontaRegraC")->click();
    QVERIFY(!coluna(110, "REGSQLEXP").toString().isEmpty());
    QCOMPARE(Texto(frm, "memSqlC"), coluna(110, "REGSQLEXP").toString());
    // The earlier scripts were closed with their blocks, so this is the one active script when the
    // question appears.
    DialogScript script;
    script.message(vek::ui::MessageType::Confirmation, "Deseja realmente montar todas as regras?", vek::ui::Answer::Yes);
    Botao(frm, "btnMontaTodasO")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!coluna(112, "REGSQLEXP").toString().isEmpty());
    QVERIFY(!coluna(113, "REGSQLEXP").toString().isEmpty());
    // The page shows rule 112, its first, and must reload it after the bulk run instead of keeping
    // the text it had before.
    QCOMPARE(Texto(frm, "memSqlO"), coluna(112, "REGSQLEXP").toString());
}

void TestMostraRegras::closingSavesThePendingEdit()
{
    TfrmMostraRegras *frm = abre();
    auto *memDescricaoS = controle<vek::data::DBMemo>(frm, "memDescricaoS");
    Abas(frm, "pgcRegras")->setCurrentWidget(Aba(frm, "tabS"));
    memDescricaoS->setFocus();
    // The text is changed while the memo keeps the focus, and no other rule or tab is chosen, so
    // closing is the only event left that can save it.
    memDescricaoS->setPlainText("Valores acumulados não diminuem");
    // A true result means the window agreed to close. The form is not used after this, and the
    // check goes to the table.
    QVERIFY(frm->Fecha());
    QCOMPARE(coluna(115, "REGTEXTOOP1").toString(), QString("Valores acumulados não diminuem"));
}

void TestMostraRegras::printsTheRuleShown()
{
    TfrmMostraRegras *frm = abre();
    Escolhe(Combo(frm, "cboRegraV"), "102");
    // Created before the print button is clicked, so that both previews are caught.
    vek::test::PreviewRecorder previa;
    DialogScript script;
    script.dialog("frmrelRegrasDepuracaoFiltro", [](QDialog *d) {
        // The cast is unchecked and rests on the dialog's name in the script; it gives access to
        // the form's own fields.
        auto *f = static_cast<TfrmrelRegrasDepuracaoFiltro *>(d);
        // The filter opens with the number of the rule shown in the editor, so it can be printed
        // without typing.
        QCOMPARE(f->edtNumeroRegra->text(), QString("102"));
        // Printing leaves the dialog open, which lets the same handler go on to a second print.
        f->btnImprimir->click();
        // A number typed and Enter: "Imprimir", drawn as the default button, prints it.
        f->activateWindow();
        // A widget takes keyboard focus only in an active window, and activation arrives
        // asynchronously, so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->edtNumeroRegra->setFocus();
        // Polls until the focus has really moved; keys sent earlier could miss the default-button
        // handling.
        QTRY_COMPARE(QApplication::focusWidget(), f->edtNumeroRegra);
        // Selecting the old number makes the typed one replace it; otherwise 101 would be added to
        // the 102 already there.
        f->edtNumeroRegra->selectAll();
        QTest::keyClicks(f->edtNumeroRegra, "101");
        QTest::keyClick(f->edtNumeroRegra, Qt::Key_Return);
    });
    Botao(frm, "btnImprimeV")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // One document from the click and one from Enter, kept in that order: 102 first, then 101.
    QCOMPARE(previa.documents.size(), 2);
    QCOMPARE(previa.documents.at(0).pages.first().text("txtRegId"), QString("102"));
    QCOMPARE(previa.documents.at(1).pages.first().text("txtRegId"), QString("101"));
}

QTEST_MAIN(TestMostraRegras)
#include "tst_mostraregras.moc"
