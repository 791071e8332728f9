// Quadro 100 by ceding company, in local and in foreign currency: the period
// label, the checks in their order, the opening precondition, and both list
// and detail windows driven from the menu on an admitted reinsurer.

#include "app/Princ.h"
#include "frame/ColunasFixas.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "reinsurance/CadMovResseg.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Admitted reinsurer 40123 operating with ceding companies 1 and 2 in
// December 2009 and March 2010; 40456 and February 2010 hold rows of
// ceding company 1 that must stay; 40123 operates with none in February.
const char *const Resseguradora = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES
        ('40123', 'Resseguradora Admitida', 4), ('40456', 'Outra Admitida', 4);
    INSERT INTO MesesReferencia VALUES ('2009-12-01'), ('2010-02-01'), ('2010-03-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
        ('40123', '2009-12-01', 'Resseguradora Admitida'), ('40123', '2010-02-01', 'Resseguradora Admitida'),
        ('40123', '2010-03-01', 'Resseguradora Admitida'), ('40456', '2009-12-01', 'Outra Admitida'),
        ('40456', '2010-03-01', 'Outra Admitida');
    INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES
        ('40123', '2009-12-01', 1, 1), ('40123', '2009-12-01', 2, 2),
        ('40123', '2010-03-01', 1, 1), ('40123', '2010-03-01', 2, 2);
    INSERT INTO MovRessegCedente (Entcodigo, mrfmesano, Rssid, MrcPremios, MrcIndenizacao, MrcComissao) VALUES
        ('40456', '2009-12-01', 1, 1, 1, 1), ('40123', '2009-09-01', 1, 1, 1, 1);
    INSERT INTO MovRessegCedenteM (Entcodigo, mrfmesano, Rssid, MrcPremios, MrcIndenizacao, MrcComissao, moeCodigo)
        VALUES ('40456', '2010-03-01', 1, 1, 1, 1, 'USD'), ('40123', '2009-12-01', 1, 1, 1, 1, 'USD');
)";

// Chooses by the beginning of the item's text: "Atlântica" is enough for "Atlântica Resseguros
// S.A.".
void escolhe(QWidget *janela, const char *nome, const QString &inicio)
{
    vek::test::chooseItem(controle<vek::data::DBLookupComboBox>(janela, nome), inicio);
}

// The text is typed as a user would, with a decimal comma: "1500,75" ends up in the table as
// 1500.75.
void digita(QWidget *janela, const char *nome, const QString &texto)
{
    vek::test::typeInto(controle<QLineEdit>(janela, nome), texto);
}

// Presses the navigator's post button. When a check refuses the row the dialog stays open, so a
// script step can correct one field and call this again. The cast is unchecked: d must be a detail
// window.
void grava(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->DBNavigatorVek1->Button(nbPost)->click();
}

// Leaves by the window's own exit button. With unsaved data this brings up the question about
// saving, so the script needs an answer queued for it.
void sai(QDialog *d)
{
    static_cast<TfrmNovoModelCadDetalhe *>(d)->btnSair->click();
}

} // namespace

// The tests go from the inside out: the label and the field checks run as plain functions, the
// queries on a bare test database, and the last two tests on the full main window, which alone use
// fx.
class TestMovResseg : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row as well, so each window test starts from a fresh database. Tests
    // that never set fx are unaffected, as resetting an empty pointer does nothing.
    void cleanup();
    void rotuloPeriodo_data();
    void rotuloPeriodo();
    void verificacoesEmOrdem_data();
    void verificacoesEmOrdem();
    void cedentesEDuplicados();
    void janelas_data();
    void janelas();
    void colunasInteirasNaAmostra();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Reads through the connection of the main window's database, so fx must already be set.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
};

void TestMovResseg::cleanup()
{
    fx.reset();
}

// A month that closes a quarter names that quarter's first and last months, so March gives
// "Janeiro à Março"; May closes none and gets the bare "Período:". The two spaces after "Dezembro"
// are part of the expected text, and the window test expects them as well.
void TestMovResseg::rotuloPeriodo_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("rotulo");
    QTest::newRow("March") << QDate(2010, 3, 1) << "Período: Janeiro à Março de 2010";
    QTest::newRow("June") << QDate(2010, 6, 1) << "Período: Abril à Junho de 2010";
    QTest::newRow("September") << QDate(2009, 9, 1) << "Período: Julho à Setembro de 2009";
    QTest::newRow("December") << QDate(2009, 12, 1) << "Período: Outubro à Dezembro  de 2009";
    QTest::newRow("May") << QDate(2010, 5, 1) << "Período:";
}

void TestMovResseg::rotuloPeriodo()
{
    QFETCH(QDate, mes);
    QFETCH(QString, rotulo);
    QCOMPARE(RotuloPeriodo(mes), rotulo);
}

void TestMovResseg::verificacoesEmOrdem_data()
{
    QTest::addColumn<bool>("emMoeda");
    QTest::addColumn<QVariantList>("valores"); // ceding company, currency, premiums, commissions, indemnities
    QTest::addColumn<QString>("campo");
    // An invalid QVariant stands for a field left blank, which the checks must tell apart from
    // 0.0, an accepted amount.
    const QVariant n;
    // Everything is blank here, yet one field is named: the check stops at the first gap, in the
    // order company, currency, premiums, commissions, indemnities.
    QTest::newRow("nothing") << true << QVariantList{n, n, n, n, n} << "Rssid";
    QTest::newRow("no currency") << true << QVariantList{1, n, n, n, n} << "moeCodigo";
    // The same values as the row above. In local currency the check passes over the missing
    // currency and stops at the premiums.
    QTest::newRow("local: no currency asked") << false << QVariantList{1, n, n, n, n} << "MrcPremios";
    QTest::newRow("no commissions") << true << QVariantList{1, "USD", 0.0, n, n} << "MrcComissao";
    QTest::newRow("no indemnities") << false << QVariantList{1, n, 0.0, 0.0, n} << "MrcIndenizacao";
    QTest::newRow("zeros pass") << false << QVariantList{1, n, 0.0, 0.0, 0.0} << "";
    QTest::newRow("foreign, all given") << true << QVariantList{2, "EUR", 10.5, 1.0, 2.0} << "";
}

void TestMovResseg::verificacoesEmOrdem()
{
    QFETCH(bool, emMoeda);
    QFETCH(QVariantList, valores);
    QFETCH(QString, campo);
    // The braces fill the record by position, so the order of valores must follow that of its
    // members: commissions come before indemnities.
    const TFalhaMovResseg f = VerificaMovResseg(emMoeda ? MovRessegCedenteMoeda : MovRessegCedenteLocal,
                                                {valores[0], valores[1], valores[2], valores[3], valores[4]});
    QCOMPARE(f.Campo, campo);
    // Ties column names to the labels the user sees, so a data row needs to give just the column:
    // "Rssid" leads to the message that "Cedente" was not filled in. An empty column means no
    // failure, and then the message must be empty too.
    const QHash<QString, QString> rotulos{{"Rssid", "Cedente"},
                                          {"moeCodigo", "Moeda"},
                                          {"MrcPremios", "Prêmios"},
                                          {"MrcComissao", "Comissão"},
                                          {"MrcIndenizacao", "Indenização"}};
    QCOMPARE(f.Mensagem, campo.isEmpty() ? QString() : "O campo \"" + rotulos[campo] + "\" não foi preenchido.");
}

void TestMovResseg::cedentesEDuplicados()
{
    vek::test::TestDb db;
    db.exec(Resseguradora);
    vek::sql::Connection &c = db.connection();
    // The opening precondition depends on the month: 40123 has ceding companies registered for
    // March 2010 and none for February.
    QVERIFY(ExistemCedentes(c, "40123", QDate(2010, 3, 1)));
    QVERIFY(!ExistemCedentes(c, "40123", QDate(2010, 2, 1)));
    const QDate dez(2009, 12, 1);
    // The local table has company 1 for 40456 in December and for 40123 in September. Neither is a
    // repeat for 40123 in December, so reinsurer and month must both match.
    QVERIFY(!CedenteRepetido(c, MovRessegCedenteLocal, "40123", dez, 1, {}));   // another company's row
    // The last argument is the ceding company of the row under edit, empty for a new row. In the
    // foreign table 40123 already has company 1 in December, so a new row with it is a repeat.
    QVERIFY(CedenteRepetido(c, MovRessegCedenteMoeda, "40123", dez, 1, {}));
    QVERIFY(!CedenteRepetido(c, MovRessegCedenteMoeda, "40123", dez, 1, 1));    // the row being edited
    // The row being edited belongs to company 2 and is being changed to company 1, whose row
    // exists. Excluding the edited row must not hide that other one.
    QVERIFY(CedenteRepetido(c, MovRessegCedenteMoeda, "40123", dez, 1, 2));     // edited onto another row
    QVERIFY(!CedenteRepetido(c, MovRessegCedenteMoeda, "40123", dez, 2, {}));
}

void TestMovResseg::janelas_data()
{
    QTest::addColumn<bool>("emMoeda");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("periodo");
    QTest::newRow("local currency, December 2009")
        << false << "MovimentaodeRessegurosporCedentes1" << QDate(2009, 12, 1) << "Período: Outubro à Dezembro  de 2009";
    QTest::newRow("foreign currency, March 2010")
        << true << "MovRessegurosCedenteM" << QDate(2010, 3, 1) << "Período: Janeiro à Março de 2010";
}

// Runs the same course for both tables: insert with refusals, insert a duplicate, insert a good
// row, then edit and delete. The record m supplies the table and the window names, so the steps
// differ just where the currency field comes in.
void TestMovResseg::janelas()
{
    QFETCH(bool, emMoeda);
    QFETCH(QString, item);
    QFETCH(QDate, mes);
    QFETCH(QString, periodo);
    const TMovRessegCedente &m = emMoeda ? MovRessegCedenteMoeda : MovRessegCedenteLocal;
    const QString tabela = QLatin1String(m.Tabela);
    const QString detalhe = QLatin1String(m.NomeDetalhe);
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &db) { db.exec(Resseguradora); },
                                                        "40123", mes);
    QVERIFY(fx->principal().ItemMenu(item)->isVisible());
    fx->principal().ItemMenu(item)->trigger();
    // Both lists share one class, so the object name is what picks the right window.
    auto *frm = fx->principal().findChild<TfrmCadMovRessegCedente *>(QLatin1String(m.NomeLista));
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Q100 - Movimentação de Resseguros por Cedente"));
    QVERIFY(!frm->fraFiltroCadastro->SpeedButton1->isVisible());
    vek::data::DataSet *lista = frm->sqlCadastro;
    // The seeded tables are not empty: each has a row of 40456 in this month and one of 40123 in
    // another. Zero records shows that the list filters by both.
    QCOMPARE(lista->recordCount(), 0);

    // The checks in order; zeros are amounts.
    DialogScript script;
    // Four posts in foreign currency, three in local: no company, no currency (foreign only), no
    // commissions, and at last a complete row of zeros that is accepted and closes the dialog.
    script.dialog(detalhe, [&](QDialog *d) {
        QCOMPARE(controle<QLabel>(d, "lblPeriodo")->text(), periodo);
        grava(d);
        escolhe(d, "cmbCedente", "Resseguradora Nacional");
        if (emMoeda) {
            grava(d);
            escolhe(d, "cmbMoeda", "US$");
        }
        digita(d, "edtPremios", "0");
        grava(d);
        digita(d, "edtComissao", "0");
        digita(d, "edtIndenizacao", "0");
        grava(d);
    });
    // The messages come up while the dialog step above is still running, and are queued in the
    // order in which its posts provoke them.
    script.message(MessageType::Error, "O campo \"Cedente\" não foi preenchido.");
    if (emMoeda)
        script.message(MessageType::Error, "O campo \"Moeda\" não foi preenchido.");
    script.message(MessageType::Error, "O campo \"Comissão\" não foi preenchido.");
    // The same ceding company again: refused before the database sees it.
    script.dialog(detalhe, [&](QDialog *d) {
        escolhe(d, "cmbCedente", "Resseguradora Nacional");
        if (emMoeda)
            escolhe(d, "cmbMoeda", "€");
        for (const char *e : {"edtPremios", "edtComissao", "edtIndenizacao"})
            digita(d, e, "1");
        grava(d);
        // A refused row must leave the dialog open with what was typed. Leaving then asks about
        // saving, and the queued No discards the row.
        QVERIFY(d->isVisible());
        sai(d);
    });
    script.message(MessageType::Error, MsgCedenteRepetido)
        .message(MessageType::Confirmation, "Deseja salvar as alterações?", Answer::No);
    script.dialog(detalhe, [&](QDialog *d) {
        escolhe(d, "cmbCedente", "Atlântica");
        if (emMoeda)
            escolhe(d, "cmbMoeda", "€");
        // Three different amounts, so that two columns swapped on the way to the table would show
        // in the comparison below.
        digita(d, "edtPremios", "1500,75");
        digita(d, "edtComissao", "20");
        digita(d, "edtIndenizacao", "5");
        grava(d);
    });
    // One click for each of the three dialogs in the script. A click returns after its dialog has
    // closed, so they run one after another.
    for (int i = 0; i < 3; ++i)
        frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Holds the FROM and WHERE parts with a leading space; the queries below put their columns in
    // front and may add further conditions with AND.
    const QString daEmpresa = QString(" FROM %1 WHERE Entcodigo = '40123' AND mrfmesano = '%2'")
                                  .arg(tabela, mes.toString(Qt::ISODate));
    // The local table is seeded without a currency column, so an empty literal takes its place and
    // local rows end in a bare colon: "1:0.0:0.0:0.0:".
    const QString moeda = emMoeda ? "moeCodigo" : "''";
    QCOMPARE(valor("SELECT group_concat(r, ' ') FROM (SELECT Rssid || ':' || MrcPremios || ':' || MrcComissao || ':' "
                   "|| MrcIndenizacao || ':' || " + moeda + " AS r" + daEmpresa + " ORDER BY Rssid)")
                 .toString(),
             emMoeda ? QString("1:0.0:0.0:0.0:USD 2:1500.75:20.0:5.0:EUR") : QString("1:0.0:0.0:0.0: 2:1500.75:20.0:5.0:"));
    QCOMPARE(lista->recordCount(), 2);
    // Besides checking that the row is listed, this makes it the current one, which the field
    // checks below and the edit button then work on.
    QVERIFY(lista->locate("Rssid", 2));
    QCOMPARE(lista->fieldByName("rssnome").asString(), QString("Atlântica Resseguros S.A."));
    QCOMPARE(lista->fieldByName("MrcPremios").displayText(), QString("1.500,75"));
    if (emMoeda)
        QCOMPARE(lista->fieldByName("moeSimbolo").asString(), QString("€"));

    // Editing a row keeps its own ceding company.
    script.dialog(detalhe, [&](QDialog *d) {
        digita(d, "edtComissao", "25");
        grava(d);
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT MrcComissao" + daEmpresa + " AND Rssid = 2").toDouble(), 25.0);

    // Deleting ceding company 1 takes only the company's row of the month.
    const int antes = valor("SELECT COUNT(*) FROM " + tabela).toInt();
    // The delete button acts on the current row, so the cursor has to leave company 2 first.
    QVERIFY(lista->locate("Rssid", 1));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valor("SELECT COUNT(*) FROM " + tabela).toInt(), antes - 1);
    QCOMPARE(valor("SELECT COUNT(*)" + daEmpresa + " AND Rssid = 1").toInt(), 0);
    QCOMPARE(lista->recordCount(), 1);
}

// The sample's reinsurer in September 2008 (a ceding company's amounts in the
// hundreds of thousands): the list opens wide enough for all four columns,
// inside the area of the documents, with no sideways scroll bar.
void TestMovResseg::colunasInteirasNaAmostra()
{
    fx = vek::test::MainWindowFixture::withSample("30015", QDate(2008, 9, 1));
    fx->principal().ItemMenu("MovimentaodeRessegurosporCedentes1")->trigger();
    auto *frm = fx->principal().findChild<TfrmCadMovRessegCedente *>(QLatin1String(MovRessegCedenteLocal.NomeLista));
    QVERIFY(frm && frm->isVisible());
    // Confirms that a long amount really is in the grid; measured on an empty list, the widths
    // would prove little.
    QCOMPARE(frm->sqlCadastro->fieldByName("MrcPremios").displayText(), QString("310.000,00"));
    const TKERVODBGrid *grade = frm->fraFiltroCadastro->grdCadastro;
    QVERIFY2(LarguraParaColunas(grade) <= grade->width(),
             qPrintable(QString("colunas de %1 px numa grade de %2").arg(LarguraParaColunas(grade)).arg(grade->width())));
    // A maximum of zero means that the scroll bar has nowhere to go, so all the columns fit in the
    // view.
    QCOMPARE(grade->horizontalScrollBar()->maximum(), 0);
    // The list is placed in the main window's document area inside a sub-window, and it is that
    // frame, borders included, that has to fit.
    const auto *sub = qobject_cast<QMdiSubWindow *>(frm->parentWidget());
    QVERIFY(sub);
    // A sub-window's geometry is given in the coordinates of the viewport, its parent, so the two
    // rectangles compare directly; one hanging over any edge fails.
    QVERIFY(sub->mdiArea()->viewport()->rect().contains(sub->geometry()));
}

QTEST_MAIN(TestMovResseg)
#include "tst_movresseg.moc"
