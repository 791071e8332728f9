// The rule-base editor over the authored rule base (plus an action rule and a
// field that ends in the month): the pages and their pickers, the flag boxes,
// the quadro links, the expression editor's chooser, field list and drop,
// the search by number, compiling, and closing with an edit pending.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"
#include "support/MesExemplo.h"
#include "support/PreviewRecorder.h"
#include "validation/MostraRegras.h"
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

using vek::test::DialogScript;

namespace {

const QDate Agosto(2009, 8, 1);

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

void Escolhe(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

} // namespace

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
            db.exec("INSERT INTO REGRAS (REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGTEXTOOP1, REGSQLEXP, "
                    "REGVALIDAVEK, REGVALIDATAMBRIX) VALUES (201, 'D', '2008-01-01', '2100-01-01', 'Apaga o derivado', "
                    "'DELETE FROM VALORESBALANDEMON WHERE CMPID = 4099', 'S', 'N');"
                    // A field of quadro 35 in another table, in force up to August 2009.
                    "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo) VALUES "
                    "(9601, 'ENTNOME', 'ENTIDADES', 35, 'Nome no passivo');"
                    "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES "
                    "(9601, 9, '2001-01-01', '2009-08-01')");
        },
        "01234", Agosto);
    compilador = std::make_unique<TdmValidaRegras>();
    dmValidaRegras = compilador.get();
}

void TestMostraRegras::cleanup()
{
    AcoesMostraRegras().clear();
    fx.reset();
    compilador.reset();
}

TfrmMostraRegras *TestMostraRegras::abre()
{
    AbreMostraRegras();
    return fx->principal().findChild<TfrmMostraRegras *>("frmMostraRegras");
}

void TestMostraRegras::expressionTexts_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("inserido");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("at the end") << "#T.A" << 4 << "+" << "#T.A +";
    QTest::newRow("at the end of the last line") << "#T.A\n+ #T.B" << 11 << "-" << "#T.A\n+ #T.B -";
    QTest::newRow("in the middle") << "#T.A #T.B" << 4 << "#X.C" << "#T.A #X.C  #T.B";
    QTest::newRow("at the start") << "#T.A" << 0 << "-" << " - #T.A";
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
    QCOMPARE(TextoCampoArrastado("1551 - PASSIVOCIRCULANTE", true, "VALORESBALANDEMON"),
             QString("#VALORESBALANDEMON.PASSIVOCIRCULANTE"));
    QCOMPARE(QuaNumDoItem(ItemEscolhaQuadro("22P", "Balanço Patrimonial - Passivo", "")), QString("22P"));
    QCOMPARE(ItemEscolhaQuadro("22P", "Passivo", "Circulante"), QString("22P - Passivo (Circulante)"));
    QCOMPARE(ItemQuadroRegra("22P", "Passivo", "", "Seguradoras"), QString("22P-Passivo: (Seguradoras)"));
}

void TestMostraRegras::opensFromTheHiddenMenuItem()
{
    // An action registered for a button enables it; the others stay disabled.
    AcoesMostraRegras().clear();
    int execucoes = 0;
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
    fx->principal().ExecutaComando("mnuMostraRegraTambrix");
    QCOMPARE(fx->principal().findChildren<TfrmMostraRegras *>().size(), 1);

    QVERIFY(frm->btnExecutaS->isEnabled());
    frm->btnExecutaS->click();
    QCOMPARE(execucoes, 1);
    for (QPushButton *b : {frm->btnExecutaV, frm->btnConstroi, frm->btnMontarRegras, frm->btnCriarRegra,
                           frm->btnPreProcO, frm->btnMontagemD})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(frm->btnMontaRegraV->isEnabled());
}

void TestMostraRegras::eachPageListsItsKind()
{
    TfrmMostraRegras *frm = abre();
    QStringList abas;
    for (int i = 0; i < frm->pgcRegras->count(); ++i)
        abas << frm->pgcRegras->tabText(i);
    QCOMPARE(abas, QStringList({"Automáticas (A)", "Cruzamentos (V)", "Obrigatórios (O)", "Condicionais (C)",
                                "Deleção (D)", "Ordenado (S)"}));
    QCOMPARE(frm->pgcRegras->currentWidget(), frm->tabA);
    QCOMPARE(frm->pgcV->currentWidget(), frm->tabDescricaoV);
    // The rule's columns are no catalogue fields: their edits stay editable.
    QVERIFY(!frm->edtPeriodicidadeV->isReadOnly());
    QVERIFY(!frm->edtTabelaO->isReadOnly());
    QVERIFY(frm->edtCmpIdA->isReadOnly());

    QCOMPARE(Itens(frm->cboRegraV).mid(0, 3), QStringList({"101", "102", "103"}));
    QVERIFY(!Itens(frm->cboRegraV).contains("110"));
    QCOMPARE(frm->cboRegraV->count(),
             db().scalar("SELECT COUNT(*) FROM REGRAS WHERE REGTIPO IN ('V', 'A')").toInt());
    QCOMPARE(Itens(frm->cboRegraO), QStringList({"112 - ValoresBalanDemon", "113 - Entidades", "114 - ValoresMovRamos"}));
    QCOMPARE(Itens(frm->cboRegraC).mid(0, 2), QStringList({"110", "111"}));
    QCOMPARE(Itens(frm->cboRegraD), QStringList({"201"}));
    QCOMPARE(Itens(frm->cboRegraS), QStringList({"115"}));
    QCOMPARE(frm->SelMax, db().scalar("SELECT MAX(REGID) FROM REGRAS").toInt());

    // Each page shows its first rule.
    QCOMPARE(frm->memTextoOp1V->toPlainText(), QString("Total do Ativo"));
    QCOMPARE(frm->edtPesquisaRegra->text(), QString("101"));
    QVERIFY(frm->memSqlV->toPlainText().contains("AS C0"));
    QVERIFY(frm->memSqlConvertidaV->toPlainText().contains("'01234'"));
    QCOMPARE(frm->edtTabelaO->text(), QString("ValoresBalanDemon"));
    QVERIFY(frm->memSqlO->toPlainText().contains("^PROJECAO^"));
    QVERIFY(!frm->btnExecutaO->isEnabled());
    QCOMPARE(frm->memSqlD->toPlainText(), QString("DELETE FROM VALORESBALANDEMON WHERE CMPID = 4099"));
    QVERIFY(frm->memSqlS->toPlainText().startsWith("SELECT V.VDRVALOR"));
    QVERIFY(!frm->sqlCamposC.isEmpty()); // the fields of conditional rule 110
    // The automatic page: quadros with total fields, the first one's total, its parcels and rules.
    QCOMPARE(Itens(frm->cboQuadrosA), QStringList({"22A", "22P"}));
    QCOMPARE(Itens(frm->cboCampoA), QStringList({"Total do Ativo"}));
    QCOMPARE(frm->edtCmpIdA->text(), QString("1503"));
    QCOMPARE(frm->sqlParcelas.recordCount(), 3);
    Escolhe(frm->cboQuadrosA, "22P");
    QCOMPARE(frm->edtCmpIdA->text(), QString("1554"));
    QCOMPARE(frm->sqlParcelas.recordCount(), 3);

    // Choosing another rule shows it; "Oper. Orig." only for an automatic rule.
    frm->pgcRegras->setCurrentWidget(frm->tabV);
    Escolhe(frm->cboRegraV, "103");
    QCOMPARE(frm->memTextoOp1V->toPlainText(), QString("Prêmios Ganhos acumulados no ano"));
    QVERIFY(frm->chkAlertaV->isChecked());
    QVERIFY(!frm->chkAutomatica->isChecked());
    QVERIFY(!frm->pgcV->isTabVisible(frm->pgcV->indexOf(frm->tabOperOrigV)));
    Escolhe(frm->cboRegraC, "111");
    QCOMPARE(frm->memDescricaoC->toPlainText(), coluna(111, "REGTEXTOOP1").toString());
}

void TestMostraRegras::flagClickWritesItsColumn_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("regra");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::newRow("V Alerta") << "chkAlertaV" << "cboRegraV" << 101 << "REGWARNING" << "N" << "W";
    QTest::newRow("V Executada pelo ProgRegras") << "chkExecutadaProgV" << "cboRegraV" << 102 << "REGVALIDAPROG" << "N" << "S";
    QTest::newRow("V Valida VEK") << "chkValidaVekV" << "cboRegraV" << 101 << "REGVALIDAVEK" << "S" << "N";
    QTest::newRow("O Valida Tambrix") << "chkValidaTambrixO" << "cboRegraO" << 113 << "REGVALIDATAMBRIX" << "N" << "S";
    QTest::newRow("C Alerta") << "chkAlertaC" << "cboRegraC" << 110 << "REGWARNING" << "N" << "W";
    QTest::newRow("D Valida VEK") << "chkValidaVekD" << "cboRegraD" << 201 << "REGVALIDAVEK" << "S" << "N";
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
    const int i = escolha->findData(regra);
    QVERIFY(i >= 0);
    escolha->setCurrentIndex(i);
    emit escolha->activated(i);
    auto *c = frm->findChild<QCheckBox *>(caixa);
    QCOMPARE(this->coluna(regra, coluna).toString(), antes);
    c->click();
    // Written and posted at once.
    QCOMPARE(this->coluna(regra, coluna).toString(), depois);
    c->click();
    QCOMPARE(this->coluna(regra, coluna).toString(), antes);
}

void TestMostraRegras::quadroLinksInsertedAndDeleted()
{
    TfrmMostraRegras *frm = abre();
    TQuadrosPagina &q = frm->QuadrosV; // rule 101, linked to 34 and 35
    const int mercados36 = db().scalar("SELECT COUNT(*) FROM QuadrosMercado WHERE QUAID = 36").toInt();
    QVERIFY(mercados36 >= 3);
    QCOMPARE(q.IdsEnvolvidos.count("34") + q.IdsEnvolvidos.count("35"), q.IdsEnvolvidos.size());
    QCOMPARE(q.IdsExistentes.count("36"), mercados36);
    QVERIFY(Itens(q.lstEnvolvidos).first().startsWith("22A-Balanço Patrimonial - Ativo: ("));

    // Every item of quadro 36 chosen: one link however many markets.
    for (int i = 0; i < q.IdsExistentes.size(); ++i)
        q.lstExistentes->item(i)->setSelected(q.IdsExistentes.at(i) == "36");
    q.btnInclui->click();
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM QuadrosRegras WHERE REGID = 101 AND QUAID = 36").toInt(), 1);
    QCOMPARE(q.IdsExistentes.count("36"), 0);
    QCOMPARE(q.IdsEnvolvidos.count("36"), mercados36);

    // Unlinking one of its items removes the link.
    q.lstEnvolvidos->item(q.IdsEnvolvidos.indexOf("36"))->setSelected(true);
    q.btnExclui->click();
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM QuadrosRegras WHERE REGID = 101 AND QUAID = 36").toInt(), 0);
    QCOMPARE(q.IdsExistentes.count("36"), mercados36);
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM QuadrosRegras WHERE REGID = 101").toInt(), 2);
}

void TestMostraRegras::expressionEditor()
{
    TfrmMostraRegras *frm = abre();
    frm->pgcRegras->setCurrentWidget(frm->tabV);
    frm->pgcV->setCurrentWidget(frm->tabOperadoresV);
    // The chooser holds each quadro once, however often it drops down.
    for (int i = 0; i < 3; ++i) {
        frm->cboEscolhaQuadro->showPopup();
        frm->cboEscolhaQuadro->hidePopup();
    }
    QCOMPARE(Itens(frm->cboEscolhaQuadro),
             QStringList({"22A - Balanço Patrimonial - Ativo", "22P - Balanço Patrimonial - Passivo"}));
    Escolhe(frm->cboEscolhaQuadro, "22P - Balanço Patrimonial - Passivo");
    // The fields in force in the month, the one ending in it included.
    QCOMPARE(Itens(frm->lstCampos), QStringList({"1551 - PASSIVOCIRCULANTE", "1552 - PASSIVONAOCIRCULANTE",
                                                 "1553 - PATRIMONIOLIQUIDO", "1554 - PASSIVOTOTAL",
                                                 "1600 - PASSIVOEXIGIVEL", "3333 - PROVISOESTECNICAS",
                                                 "6151 - DEBITOSOPERACOES", "9601 - ENTNOME"}));

    // Nothing chosen to drag.
    {
        DialogScript script;
        script.message(vek::ui::MessageType::Error, "Escolha um campo a ser arrastado !");
        vek::ui::runGuarded([&] { frm->SoltaNaExpressao(frm->memExpOp2); }, frm);
        QVERIFY(script.finished());
    }
    // A super-normalised field goes with its own table, not the list's last one.
    frm->chkSuperNormalizado->setChecked(true);
    frm->lstCampos->setCurrentRow(0);
    frm->FonteArrasto = frm->lstCampos;
    frm->ModoOperador = false;
    QTextCursor cursor = frm->memExpOp2->textCursor();
    cursor.movePosition(QTextCursor::End);
    frm->memExpOp2->setTextCursor(cursor);
    frm->SoltaNaExpressao(frm->memExpOp2);
    QCOMPARE(frm->memExpOp2->toPlainText(), QString("#ValoresBalanDemon.PassivoTotal #VALORESBALANDEMON.PASSIVOCIRCULANTE"));
    // An operator into the middle, between blanks.
    frm->lstOperadores->setCurrentRow(0);
    frm->FonteArrasto = frm->lstOperadores;
    frm->ModoOperador = true;
    cursor.setPosition(0);
    frm->memExpOp1->setTextCursor(cursor);
    frm->SoltaNaExpressao(frm->memExpOp1);
    QCOMPARE(frm->memExpOp1->toPlainText(), QString(" + #ValoresBalanDemon.AtivoTotal"));
    QVERIFY(frm->sqlRegraV.isEditing());
    // Changing tab empties the chooser and the field list; choosing another rule posts.
    frm->pgcV->setCurrentWidget(frm->tabSqlV);
    QCOMPARE(frm->cboEscolhaQuadro->count(), 0);
    QCOMPARE(frm->lstCampos->count(), 0);
    Escolhe(frm->cboRegraV, "102");
    QCOMPARE(coluna(101, "REGEXPOP2").toString(),
             QString("#ValoresBalanDemon.PassivoTotal #VALORESBALANDEMON.PASSIVOCIRCULANTE"));
}

void TestMostraRegras::searchByNumber()
{
    TfrmMostraRegras *frm = abre();
    frm->pgcRegras->setCurrentWidget(frm->tabV);
    frm->edtPesquisaRegra->clear();
    QTest::keyClicks(frm->edtPesquisaRegra, "1x05");
    QCOMPARE(frm->edtPesquisaRegra->text(), QString("105")); // digits only
    QCOMPARE(frm->cboRegraV->currentText(), QString("105"));
    QCOMPARE(frm->memTextoOp1V->toPlainText(), coluna(105, "REGTEXTOOP1").toString());
    // A number that is no value rule empties the page and leaves the picker.
    frm->edtPesquisaRegra->clear();
    QTest::keyClicks(frm->edtPesquisaRegra, "112");
    QCOMPARE(frm->cboRegraV->currentText(), QString("105"));
    QCOMPARE(frm->memTextoOp1V->toPlainText(), QString());
    QCOMPARE(frm->memSqlV->toPlainText(), QString());
}

void TestMostraRegras::compilesTheRule()
{
    TfrmMostraRegras *frm = abre();
    frm->pgcRegras->setCurrentWidget(frm->tabV);
    Escolhe(frm->cboRegraV, "101");
    frm->sqlRegraV.edit();
    frm->sqlRegraV.fieldByName("REGEXPOP2").setValue("#ValoresBalanDemon.PassivoCirculante");
    frm->btnMontaRegraV->click();
    const QString sql = coluna(101, "REGSQLEXP").toString();
    QVERIFY(sql.contains("1551"));
    QCOMPARE(frm->memSqlV->toPlainText(), sql);
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM RegrasDetalhes WHERE regId = 101 AND cmpID = 1551").toInt(), 1);
    QCOMPARE(frm->sqlExpressoesV.recordCount(), 2);

    // A rule the compiler refuses: the error box, the stored SQL kept.
    frm->sqlRegraV.edit();
    frm->sqlRegraV.fieldByName("REGEXPOP2").setValue("#SemCampo");
    {
        DialogScript script;
        script.message(vek::ui::MessageType::Error, "");
        frm->btnMontaRegraV->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(coluna(101, "REGSQLEXP").toString(), sql);

    // A conditional rule; all required-field rules after the question.
    frm->pgcRegras->setCurrentWidget(frm->tabC);
    db().execute("UPDATE REGRAS SET REGSQLEXP = NULL WHERE REGID IN (110, 112, 113)");
    Escolhe(frm->cboRegraC, "110");
    frm->btnMontaRegraC->click();
    QVERIFY(!coluna(110, "REGSQLEXP").toString().isEmpty());
    QCOMPARE(frm->memSqlC->toPlainText(), coluna(110, "REGSQLEXP").toString());
    DialogScript script;
    script.message(vek::ui::MessageType::Confirmation, "Deseja realmente montar todas as regras?", vek::ui::Answer::Yes);
    frm->btnMontaTodasO->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!coluna(112, "REGSQLEXP").toString().isEmpty());
    QVERIFY(!coluna(113, "REGSQLEXP").toString().isEmpty());
    QCOMPARE(frm->memSqlO->toPlainText(), coluna(112, "REGSQLEXP").toString());
}

void TestMostraRegras::closingSavesThePendingEdit()
{
    TfrmMostraRegras *frm = abre();
    frm->pgcRegras->setCurrentWidget(frm->tabS);
    frm->memDescricaoS->setFocus();
    frm->memDescricaoS->setPlainText("Valores acumulados não diminuem");
    QVERIFY(frm->Fecha());
    QCOMPARE(coluna(115, "REGTEXTOOP1").toString(), QString("Valores acumulados não diminuem"));
}

void TestMostraRegras::printsTheRuleShown()
{
    TfrmMostraRegras *frm = abre();
    Escolhe(frm->cboRegraV, "102");
    vek::test::PreviewRecorder previa;
    DialogScript script;
    script.dialog("frmrelRegrasDepuracaoFiltro", [](QDialog *d) {
        auto *f = static_cast<TfrmrelRegrasDepuracaoFiltro *>(d);
        QCOMPARE(f->edtNumeroRegra->text(), QString("102"));
        f->btnImprimir->click();
    });
    frm->btnImprimeV->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(previa.documents.size(), 1);
    QCOMPARE(previa.documents.first().pages.first().text("txtRegId"), QString("102"));
}

QTEST_MAIN(TestMostraRegras)
#include "tst_mostraregras.moc"
