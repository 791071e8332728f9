// The field decoration: hints, number formats and the "Regras associadas"
// item of the field controls, from catalogue and rule rows of the fixture.

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "app/Princ.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QtTest>

// A window with both ways of tying a control to a catalogue field: data-aware edits, known by
// their data field, and txtTotal, known by RegistraCampo. The constructor sets up the query
// without opening it; DoChangeFilter does that.
class TfrmCampos : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmCampos(QWidget *owner = nullptr) : TFormVEKMDI(owner)
    {
        qryItem.setConnection(ConexaoBase);
        qryItem.setSql("SELECT * FROM FxItens WHERE itmID = 1");
        auto *lay = new QFormLayout(this);
        // Names the control after its field, such as "edtitmValor", and itemRegras later builds
        // the action's name from it. The pointer is returned in its own type, so each member keeps
        // its class.
        auto liga = [&](auto *c, const char *campo) {
            c->setObjectName(QString("edt") + campo);
            c->setDataSource(&dtsItem);
            c->setDataField(campo);
            lay->addRow(campo, c);
            return c;
        };
        edtNome = liga(new vek::data::DBEdit(this), "itmNome");
        edtValor = liga(new vek::data::DBEdit(this), "itmValor");
        chkAtivo = liga(new vek::data::DBCheckBox("Ativo", this), "itmAtivo");
        // Not data-aware: bound to its field by registration, with help section 2.
        txtTotal = new TKERVOFloatEdit(this);
        txtTotal->setObjectName("txtTotal");
        lay->addRow("Total", txtTotal);
        // The first argument must equal the object name set above. The title "Valor do item" is
        // what the rules dialog shows, and section 2 picks "Valor total." out of the help text.
        RegistraCampo("txtTotal", "FxItens", "itmValor", "Valor do item", 2);
    }
    void DoChangeFilter() override
    {
        // Closed first so that the query is run again and the row read anew.
        qryItem.close();
        qryItem.open();
    }

    vek::data::DataSet qryItem;
    // Takes the address of qryItem, so it is declared after it: members are destroyed in reverse
    // order and the source goes before its data set.
    vek::data::DataSource dtsItem{&qryItem};
    vek::data::DBEdit *edtNome, *edtValor;
    vek::data::DBCheckBox *chkAtivo;
    TKERVOFloatEdit *txtTotal;
};

// Each test starts from a window already decorated by init, then changes the catalogue, the rules
// or the hook that shows them, and looks at what the controls or their menus give.
class TestDecoraCampos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hintsFromTheCatalogue();
    void numberFormatByDecimals_data();
    void numberFormatByDecimals();
    void rulesItemOnceWithTheEditsOwnActions();
    void rulesOfTheFieldInTheMonth();
    void controlsOfAnotherKindOfWindow();
    void dialogListsTheRules();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Created with frmPrinc as its owner and not deleted here; usable from init until cleanup
    // resets the fixture.
    TfrmCampos *frm = nullptr;
};

namespace {

// Null both when the control has no menu and when its menu lacks the item. The item is found by
// object name, for instance "txtTotal_RegrasAssociadas".
QAction *itemRegras(QWidget *controle)
{
    QMenu *m = LePopupMenu(controle);
    return m ? m->findChild<QAction *>(controle->objectName() + "_RegrasAssociadas") : nullptr;
}

} // namespace

void TestDecoraCampos::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            vek::test::createFxTables(db);
            // itmValor is read by rules 9901 (with a field of quadro 143), 9903 (kind X)
            // and 9904 (ended in 2008); itmNome only by rule 9902, ended too.
            db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'Seguradora');"
                    "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (9950, 9500, '95', 'Itens');"
                    "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpHelpText, cmpObrigatorio, "
                    "  cmpCasasDecimais, cmpReqVg) VALUES "
                    "(9502, 'itmNome', 'FxItens', 9950, 'Nome', 'Nome do item.', 0, NULL, 0),"
                    "(9503, 'itmValor', 'FxItens', 9950, 'Valor', '[1]\nValor do mês.\n[2]\nValor total.', 1, 3, 0);"
                    "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGTEXTOOP1, "
                    "  REGTEXTOOP2) VALUES "
                    "(9901, 'V', '<=', '2009-01-01', '2100-01-01', 'Valor do item', 'Prêmios Emitidos'),"
                    "(9902, 'V', '=', '2000-01-01', '2008-12-01', 'Nome', 'Nome anterior'),"
                    "(9903, 'X', '=', '2000-01-01', '2100-01-01', 'Valor', 'Outro'),"
                    "(9904, 'A', '>=', '2000-01-01', '2008-12-01', 'Valor', 'Zero');"
                    "INSERT INTO RegrasDetalhes (regId, rgcPosExp, cmpID) VALUES "
                    "(9901, 0, 9503), (9901, 1, 990), (9902, 0, 9502), (9903, 0, 9503), (9904, 0, 9503);");
        },
        "01234", QDate(2009, 6, 1));
    // Created after the fixture, since the window's constructor takes ConexaoBase and its owner is
    // frmPrinc.
    frm = new TfrmCampos(frmPrinc);
    MostraMDI(frm); // shown: loaded and decorated
}

void TestDecoraCampos::cleanup()
{
    // Two tests put in this hook a lambda that captures their local variables by reference. Left
    // in place, it would write to dead variables when a later test triggers an item.
    MostraDlgRegrasAssociadas = MostraRegrasAssociadas;
    fx.reset();
}

void TestDecoraCampos::hintsFromTheCatalogue()
{
    // The hint is the field's number, a line break and the help text; a compulsory field, like
    // 9503 below, gets one more line saying so.
    QCOMPARE(frm->edtNome->toolTip(), QString("Cmpid : 9502\nNome do item."));
    // The whole help text without a section; the registered control's section otherwise.
    QCOMPARE(frm->edtValor->toolTip(),
             QString("Cmpid : 9503\n[1]\nValor do mês.\n[2]\nValor total.\nCampo de Preenchimento obrigatório."));
    // The space before the line break is part of the expected text.
    QCOMPARE(frm->txtTotal->toolTip(), QString("Cmpid : 9503\nValor total. \nCampo de Preenchimento obrigatório."));
    QCOMPARE(frm->chkAtivo->toolTip(), QString()); // a check box names its field by registration only
    // A change of reference decorates the windows again.
    fx->db().exec("UPDATE bib_DefCampos SET cmpHelpText = 'Outro texto.', cmpObrigatorio = 0 WHERE cmpID = 9502");
    // Company and month are the same as before: setting the reference is enough to read the
    // catalogue again, even when nothing in it differs.
    fx->principal().DefineReferencia("01234", QDate(2009, 6, 1));
    QCOMPARE(frm->edtNome->toolTip(), QString("Cmpid : 9502\nOutro texto."));
}

void TestDecoraCampos::numberFormatByDecimals_data()
{
    QTest::addColumn<QVariant>("casas");
    QTest::addColumn<QString>("exibicao");
    QTest::addColumn<QString>("edicao");
    QTest::addColumn<QString>("texto");
    // The fixture's value is 1234.5. The leading comma of the display format asks for thousands
    // separators, which the edit format leaves out; with three places the value shows as
    // 1.234,500.
    QTest::newRow("3 places") << QVariant(3) << ",#0.000" << "#0.000" << "1.234,500";
    // No places means rounding, not cutting: 1234.5 shows as 1.235.
    QTest::newRow("none") << QVariant(0) << ",#0" << "#0" << "1.235";
    QTest::newRow("negative: left alone") << QVariant(-1) << "" << "" << "1234,5";
    QTest::newRow("null: left alone") << QVariant() << "" << "" << "1234,5";
}

void TestDecoraCampos::numberFormatByDecimals()
{
    QFETCH(QVariant, casas);
    QFETCH(QString, exibicao);
    QFETCH(QString, edicao);
    QFETCH(QString, texto);
    // Bound as a parameter so that the empty QVariant of the last row is stored as NULL.
    fx->db().connection().execute("UPDATE bib_DefCampos SET cmpCasasDecimais = :c WHERE cmpID = 9503",
                                  {{"c", casas}});
    // init has already decorated the field with its three places. Without clearing both formats,
    // the rows that expect them left alone would still find ",#0.000" there.
    frm->qryItem.fieldByName("itmValor").setDisplayFormat({});
    frm->qryItem.fieldByName("itmValor").setEditFormat({});
    fx->principal().DecoraCampos(frm);
    QCOMPARE(frm->qryItem.fieldByName("itmValor").displayFormat(), exibicao);
    QCOMPARE(frm->qryItem.fieldByName("itmValor").editFormat(), edicao);
    QCOMPARE(frm->qryItem.fieldByName("itmValor").displayText(), texto);
}

void TestDecoraCampos::rulesItemOnceWithTheEditsOwnActions()
{
    // The catalogue's fields with value rules: an item each, once however often decorated.
    fx->principal().DecoraCampos(frm, frm);
    for (QWidget *c : std::initializer_list<QWidget *>{frm->edtNome, frm->edtValor, frm->txtTotal}) {
        QMenu *m = LePopupMenu(c);
        QVERIFY2(m, qPrintable(c->objectName()));
        // The separator and the item. A second pair would mean that decorating again had added to
        // the menu instead of finding what was there.
        QCOMPARE(m->actions().size(), 2);
        QVERIFY(m->actions().at(0)->isSeparator());
        QCOMPARE(m->actions().at(1)->text(), QString("Regras associadas"));
        QCOMPARE(m->actions().at(1), itemRegras(c));
    }
    // The check box has no registration, so it is tied to no catalogue field and gets no menu.
    QVERIFY(!LePopupMenu(frm->chkAtivo));
    // Opened on an edit, the menu starts with the edit's own actions, built afresh each time.
    QMenu *m = LePopupMenu(frm->edtValor);
    // The second pass shows that the edit's actions from the first opening are replaced, not piled
    // up: there is still one Copy and one Select All.
    for (int vez = 0; vez < 2; ++vez) {
        // Sent by hand, the signal fills the menu as opening it would, without showing it.
        emit m->aboutToShow();
        QStringList textos;
        for (const QAction *a : m->actions())
            textos << a->text().remove('&');
        QCOMPARE(textos.filter(QRegularExpression("^Copy")).size(), 1);
        QCOMPARE(textos.filter(QRegularExpression("^Select All")).size(), 1);
        // The edit's own actions go in ahead of the rules item, which stays last.
        QCOMPARE(m->actions().last(), itemRegras(frm->edtValor));
    }
    // A number edit's own paste takes the text whole there too: read as it
    // is left, never with what could not be typed dropped.
    QGuiApplication::clipboard()->setText("R$ 12,5 x");
    QMenu *menuTotal = LePopupMenu(frm->txtTotal);
    emit menuTotal->aboutToShow();
    // Emptied first, so the text compared below is the pasted one alone.
    frm->txtTotal->clear();
    for (QAction *a : menuTotal->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            a->trigger();
    QCOMPARE(frm->txtTotal->text(), QString("R$ 12,5 x"));
    // The text stays as pasted and fails when it is read as a number; it does not quietly become
    // 12,5.
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, frm->txtTotal->Value());
}

void TestDecoraCampos::rulesOfTheFieldInTheMonth()
{
    // The rules valid in the month, kind X left out; the quadros of the fields each reads.
    const QList<TRegraAssociada> regras = RegrasAssociadasCampo("ITMVALOR", QDate(2008, 6, 1));
    QCOMPARE(regras.size(), 1);
    QCOMPARE(regras.at(0).Regra, QString("9904"));
    // Built from the rule's first text, its operator and its second text.
    QCOMPARE(regras.at(0).Descricao, QString("Valor >= Zero"));

    QString titulo;
    QList<TRegraAssociada> mostradas;
    // Stands in for the dialog and keeps what it would have been given. cleanup puts the real
    // function back.
    MostraDlgRegrasAssociadas = [&](const QString &t, const QList<TRegraAssociada> &r) {
        titulo = t;
        mostradas = r;
    };
    // The month is now the fixture's 06/2009: 9904 has ended and 9901 is in force.
    itemRegras(frm->txtTotal)->trigger();
    QCOMPARE(titulo, QString("Valor do item"));
    QCOMPARE(mostradas.size(), 1);
    // The quadro the rule names is that of its field 990, a map quadro.
    const QString quanum990 = fx->db().connection().scalar(
        "SELECT Q.QUANUM FROM Quadros Q INNER JOIN bib_DefCampos B ON B.quaID = Q.QUAID WHERE B.cmpID = 990").toString();
    QCOMPARE(mostradas.at(0).Regra, QString("9901"));
    QStringList quadros{quanum990, "95"};
    // The quadros are expected in text order, joined by commas. Field 9503 gives "95"; the other
    // number is read from the database instead of being written here.
    quadros.sort();
    QCOMPARE(mostradas.at(0).Quadro, quadros.join(','));
    QCOMPARE(mostradas.at(0).Descricao, QString("Valor do item <= Prêmios Emitidos"));

    // A field whose rules have all ended: the item is there, and says so.
    vek::test::DialogScript script;
    script.message(vek::ui::MessageType::Information, "Não há regras vigentes para este campo neste mês de referência.");
    // Rule 9902 ended in 12/2008. The hook still holds the lambda above, which opens no box, so
    // the message has to come from the item itself.
    itemRegras(frm->edtNome)->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestDecoraCampos::controlsOfAnotherKindOfWindow()
{
    // A window that is not a TFormVEK: its controls name their fields by their data fields.
    QWidget janela;
    auto *painel = new QWidget(&janela);
    // Placed inside a panel, not directly in the window, so the decoration has to reach nested
    // controls.
    auto *edit = new vek::data::DBEdit(painel);
    edit->setObjectName("edtSolto");
    // Borrows the open data set of frm, since this window has none of its own.
    edit->setDataSource(&frm->dtsItem);
    edit->setDataField("itmValor");
    fx->principal().DecoraCampos(&janela);
    // No registration gives a section here, so the hint carries the whole help text, markers
    // included.
    QCOMPARE(edit->toolTip(),
             QString("Cmpid : 9503\n[1]\nValor do mês.\n[2]\nValor total.\nCampo de Preenchimento obrigatório."));
    QVERIFY(itemRegras(edit));
    QList<TRegraAssociada> mostradas;
    MostraDlgRegrasAssociadas = [&](const QString &, const QList<TRegraAssociada> &r) { mostradas = r; };
    itemRegras(edit)->trigger();
    QCOMPARE(mostradas.size(), 1);
    QCOMPARE(mostradas.at(0).Regra, QString("9901"));
}

void TestDecoraCampos::dialogListsTheRules()
{
    // A second rule in force reads the field; the item opens the dialog.
    fx->db().exec("INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGTEXTOOP1, "
                  "REGTEXTOOP2) VALUES (9905, 'A', '=', '2009-06-01', '2009-06-01', 'Total', 'Parcelas');"
                  "INSERT INTO RegrasDetalhes (regId, rgcPosExp, cmpID) VALUES (9905, 1, 9503)");
    vek::test::DialogScript script;
    // The hook is the real function here, so the dialog does open; the script finds it by object
    // name and runs these checks on it.
    script.dialog("frmDlgRegrasAssociadas", [](QDialog *d) {
        // The cast relies on that name belonging to a TfrmDlgRegrasAssociadas.
        auto *dlg = static_cast<TfrmDlgRegrasAssociadas *>(d);
        QCOMPARE(d->windowTitle(), QString("Regras Associadas"));
        QCOMPARE(dlg->edtCampo->text(), QString("Valor do item"));
        QVERIFY(dlg->edtCampo->isReadOnly());
        QCOMPARE(dlg->grdRegras->RowCount(), 2);
        QCOMPARE(dlg->grdRegras->Columns()[2]->Caption(), QString("Descrição"));
        // GetCell takes the column first, then the row: rule number, quadros and description are
        // columns 0, 1 and 2. The rules come in the order of their numbers.
        QCOMPARE(dlg->grdRegras->GetCell(0, 0), QString("9901"));
        QCOMPARE(dlg->grdRegras->GetCell(2, 0), QString("Valor do item <= Prêmios Emitidos"));
        QCOMPARE(dlg->grdRegras->GetCell(0, 1), QString("9905"));
        QCOMPARE(dlg->grdRegras->GetCell(1, 1), QString("95"));
        QCOMPARE(dlg->grdRegras->GetCell(2, 1), QString("Total = Parcelas"));
        // Leaves by the dialog's own button, which lets trigger() below return.
        dlg->btnSair->click();
    });
    itemRegras(frm->txtTotal)->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Both classes with Q_OBJECT are declared in a source file, so the generated moc file has to be
// included after them for their meta-objects to be built.
QTEST_MAIN(TestDecoraCampos)
#include "tst_decoracampos.moc"
