// The funds' results and other values (quadros 75A to 75D): the zero fill on
// a table of keys, the funds each quadro offers in March and April 2009 and
// January 2010, the captions by plan type, and the windows over the sample:
// typing, undoing, saving under the fund typed for, the linked fund, and a
// plan type asked for while the window is open.

#include "app/Princ.h"
#include "assets/ResOutrosValores.h"
#include "assets/ResOutrosValoresRegras.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

const QString Fundo1 = QStringLiteral("12345678000195"); // "N", PGBL, from April 2009
const QString FundoQuotas = QStringLiteral("23456789000195"); // "S", PGBL, feeds on Fundo1 and Exclusivo
const QString Fundo3 = QStringLiteral("34567890000130"); // "N", VGBL, from July 2009
const QString Exclusivo = QStringLiteral("45678901000175");
// Each month falls under a different rule: in March 2009 quadros 75A and 75B take their funds from
// the plans, in April from the register, and January 2010 is the month of the 75C and 75D windows.
// They are first days because mrfMesAno is stored that way.
const QDate Marco(2009, 3, 1), Abril(2009, 4, 1), Janeiro(2010, 1, 1);

// The sample company in April 2009 (a month of quadros 75A and 75B).
const QString MesAbril = QStringLiteral(
    "INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2009-04-01');"
    "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, pdeOperSeguros) VALUES "
    "('05432', '2009-04-01', 'Seguradora Amostra S.A.', '11444777000161', -1);");

// Picks the item by the code in its UserRole data, not by the shown text, which may be formatted
// (12.345.678/0001-95). QFAIL returns from this helper alone: the calling test runs on, with its
// failure already recorded.
void Escolhe(vek::data::DBLookupComboBox *c, const QString &codigo)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i, Qt::UserRole).toString() == codigo) {
            c->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user; it is emitted by hand so that handlers tied to that signal run too.
            emit c->activated(i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("%1 não oferece %2").arg(c->objectName(), codigo)));
}

// Runs the quadro's own fund query for company 05432 and keeps the first column in the order the
// query gives, so fundos() checks the order as well as the content.
QStringList Fundos(vek::sql::Connection &c, const TResOutrosValores &m, int tipo, QDate mes)
{
    QStringList r;
    vek::sql::Query q(c, SqlFundosResOutros(m, mes));
    q.bind(ParametrosFundosResOutros(m, QStringLiteral("05432"), tipo, mes));
    q.exec();
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The row of a field in the grid.
int Linha(TKERVODBCtrlGridVEKTipo1 *g, int cmpID)
{
    // The grid is searched by field id because row positions shift with the fields in force. The
    // callers pass the result straight to Edit, so the field asked for has to be in the grid.
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return i;
    return -1;
}

// Types with key events, since setText would not count as an edit by the user. Selecting all first
// makes the keys replace the old value: "7" over "415.000,00" gives "7". The focus stays in the
// edit, so the caller's next step meets a value that was typed but not yet left.
void Digita(TKERVODBCtrlGridVEKTipo1 *g, int cmpID, const QString &texto)
{
    QLineEdit *e = g->Edit(Linha(g, cmpID));
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

} // namespace

// zeros, fundos and legendas call the rule functions directly, the first two on a TestDb of their
// own; the other tests drive real windows through fx, which each of them creates first.
class TestResOutrosValores : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test and every data row, so no window or database outlives its
    // test. In the tests that use no fixture fx is null and the reset does nothing.
    void cleanup() { fx.reset(); }
    void zeros_data();
    void zeros();
    void fundos_data();
    void fundos();
    void legendas_data();
    void legendas();
    void janelaFIE();
    void janelaFIF();
    void tipoPlanoDaJanelaAberta();
    void semFundos();

private:
    // Reads the database, not the window: a value still waiting in the grid does not show here
    // until the window has stored it. It needs fx to be set.
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    // Triggers the menu item and then looks the window up by object name. The result is null when
    // the item opened nothing, which semFundos relies on, and the same pointer when an open window
    // was reused, which tipoPlanoDaJanelaAberta checks.
    TFrmResultadosFundos *menu(const char *item, const char *janela)
    {
        fx->principal().ItemMenu(QLatin1String(item))->trigger();
        return fx->principal().findChild<TFrmResultadosFundos *>(QLatin1String(janela));
    }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestResOutrosValores::zeros_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("ligado");
    QTest::addColumn<QString>("linhas"); // the key's stored rows before: cmpID=value
    // Both the count the fill must return and the number of rows by which the table must grow.
    QTest::addColumn<int>("inseridos");
    QTest::addColumn<QString>("ausente"); // a field the fill must leave alone
    QTest::newRow("75C no value: none") << "TFrmResOutrosValoresFIE" << Janeiro << "" << "" << 0 << "34401";
    // Ten fields are in force and two have a value, so 10 - 2 = 8 zeros. The row above stores
    // nothing and gets nothing: the fill completes a key that has at least one value.
    QTest::newRow("75C some values: the others get 0")
        << "TFrmResOutrosValoresFIE" << Janeiro << "" << "34401=5,34409=2" << 8 << "";
    QTest::newRow("75C every field: none")
        << "TFrmResOutrosValoresFIE" << Janeiro << ""
        << "34401=1,34402=1,34403=1,34404=1,34405=1,34406=1,34407=1,34408=1,34409=1,34410=1" << 0 << "";
    // Nine fields are in force in April: one stored plus eight filled. 24710 is out of validity
    // and must get no row.
    QTest::newRow("75A field out of validity untouched")
        << "TFrmResOutrosValores" << Abril << "" << "24701=7" << 8 << "24710";
    QTest::newRow("75B the linked fund is part of the key")
        << "TFrmResOutrosValoresFIFE" << Abril << Exclusivo << "34001=3" << 9 << "";
    // The key here is Fundo1, while zeros() first stores a value for 34001 under Exclusivo. If the
    // fill looked at the fund alone it would find that value and insert zeros.
    QTest::newRow("75B another linked fund's values count for nothing")
        << "TFrmResOutrosValoresFIFE" << Abril << Fundo1 << "" << 0 << "34002";
    QTest::newRow("75D some values") << "TFrmResOutrosValoresFIF" << Janeiro << Fundo1 << "34510=4" << 9 << "";
}

void TestResOutrosValores::zeros()
{
    QFETCH(QString, classe);
    QFETCH(QDate, mes);
    QFETCH(QString, ligado);
    QFETCH(QString, linhas);
    QFETCH(int, inseridos);
    QFETCH(QString, ausente);
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    const TResOutrosValores &m = MembroResOutrosValores(classe);
    const QString tabela = QLatin1String(m.Tabela);
    // One key list serves the seeding, the fill and the checks below, so all three speak of the
    // same rows.
    const vek::sql::Params chaves = ChavesResOutrosValores(m, "05432", mes, 4, FundoQuotas, ligado);
    // Values under the other linked fund (75B) and under another plan type
    // (75A): never counted for this key.
    if (m.FundoLigado) {
        vek::sql::Params outra = ChavesResOutrosValores(m, "05432", mes, 4, FundoQuotas, Exclusivo);
        // The field id is built from the quadro's id: 345 would give 34501.
        outra.append({"cmpID", m.QuaID * 100 + 1});
        outra.append({"vdrValor", 3});
        // When Exclusivo is itself the key under test, this row would belong to that key and clash
        // with the 34001 seeded from linhas, so it is left out.
        if (ligado != Exclusivo)
            c.execute(SqlGradeCatalogo(GradeResOutrosValores(m)).Insere, outra);
    }
    // "34401=5,34409=2" becomes two rows, 34401 with 5.0 and 34409 with 2.0. Skipping empty parts
    // makes an empty text seed nothing.
    for (const QString &l : linhas.split(',', Qt::SkipEmptyParts)) {
        vek::sql::Params p = chaves;
        p.append({"cmpID", l.section('=', 0, 0).toInt()});
        p.append({"vdrValor", l.section('=', 1).toDouble()});
        // Stored with the insert statement of the quadro's own grid, so the seeded rows have the
        // form the window would give them.
        c.execute(SqlGradeCatalogo(GradeResOutrosValores(m)).Insere, p);
    }
    // Counted after the seeding and over the whole table, so a zero written under some other key
    // would also upset the sum below.
    const int antes = c.scalar("SELECT COUNT(*) FROM " + tabela).toInt();
    QCOMPARE(CompletaZerosValores(c, tabela, chaves, m.QuaID, mes), inseridos);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM " + tabela).toInt(), antes + inseridos);
    // The zeros are numbers, stored under the whole key.
    QStringList condicao;
    // Each key column is compared with a parameter of its own name, so the same list that builds
    // the condition also binds it.
    for (const auto &[coluna, v] : chaves)
        condicao << coluna + " = :" + coluna;
    vek::sql::Params p = chaves;
    // typeof is SQLite's: it tells a stored number 0.0 from a text '0' or an integer, which
    // vdrValor = 0 alone might not.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM " + tabela + " WHERE vdrValor = 0 AND typeof(vdrValor) = 'real' AND "
                          + condicao.join(" AND "),
                      p)
                 .toInt(),
             inseridos + (linhas.contains("=0") ? 1 : 0));
    if (!ausente.isEmpty()) {
        p.append({"cmpID", ausente.toInt()});
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM " + tabela + " WHERE cmpID = :cmpID AND " + condicao.join(" AND "), p)
                     .toInt(),
                 0);
    }
}

void TestResOutrosValores::fundos_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("lista");
    // Whether the count of funds is above zero. It is checked apart from the list because the two
    // can differ: see the PAGP row for March.
    QTest::addColumn<bool>("abre");
    // A plan fund of the register under a longer company code (matched on
    // five characters), one of another company's register, and a PAGP fund
    // that is not among the company's funds.
    const QStringList pgblMarco{Fundo1, FundoQuotas, "56789012000100", "67890123000116"};
    QTest::newRow("75A PGBL March: the plans' funds") << "TFrmResOutrosValores" << 4 << Marco << pgblMarco << true;
    // Against March, FundoQuotas drops out because its register line is "S", and 67890123000116
    // because it is registered under 05433. 56789012000100 stays: 054329 begins with 05432.
    QTest::newRow("75A PGBL April: register 'N' of the type")
        << "TFrmResOutrosValores" << 4 << Abril << QStringList{Fundo1, "56789012000100"} << true;
    // Fundo3 is valid only from July 2009 and is listed in April all the same. Quadro 75C does
    // look at the validity: it leaves Fundo3 out in April and lists it in January 2010.
    QTest::newRow("75A VGBL April: register validity not asked")
        << "TFrmResOutrosValores" << 7 << Abril << QStringList{Fundo3} << true;
    // The fund is tied to plan 5 in PlanosCNPJ, so the list has it, but it has no row in Fundos,
    // so the count is 0.
    QTest::newRow("75A PAGP March: not a company fund, not counted")
        << "TFrmResOutrosValores" << 5 << Marco << QStringList{"78901234000111"} << false;
    QTest::newRow("75A PAGP April: none") << "TFrmResOutrosValores" << 5 << Abril << QStringList{} << false;
    QTest::newRow("75B PGBL March") << "TFrmResOutrosValoresFIFE" << 4 << Marco << QStringList{FundoQuotas} << true;
    QTest::newRow("75B PGBL April") << "TFrmResOutrosValoresFIFE" << 4 << Abril << QStringList{FundoQuotas} << true;
    QTest::newRow("75B VGBL: none") << "TFrmResOutrosValoresFIFE" << 7 << Abril << QStringList{} << false;
    QTest::newRow("75C March: register not yet in force") << "TFrmResOutrosValoresFIE" << 0 << Marco << QStringList{}
                                                          << false;
    QTest::newRow("75C April") << "TFrmResOutrosValoresFIE" << 0 << Abril << QStringList{Fundo1, "56789012000100"}
                               << true;
    QTest::newRow("75C January 2010") << "TFrmResOutrosValoresFIE" << 0 << Janeiro
                                      << QStringList{Fundo1, Fundo3, "56789012000100"} << true;
    // 75D takes the "S" lines of the register, the funds that hold quotas of others, where 75C
    // takes the "N" ones.
    QTest::newRow("75D January 2010") << "TFrmResOutrosValoresFIF" << 0 << Janeiro << QStringList{FundoQuotas} << true;
    QTest::newRow("75D March") << "TFrmResOutrosValoresFIF" << 0 << Marco << QStringList{} << false;
}

void TestResOutrosValores::fundos()
{
    QFETCH(QString, classe);
    QFETCH(int, tipo);
    QFETCH(QDate, mes);
    QFETCH(QStringList, lista);
    QFETCH(bool, abre);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // Adds three funds to the sample, each lacking something different: one registered under the
    // longer code 054329, one registered under 05433, and one with a plan but no register line and
    // no row in Fundos. The final UPDATE turns plan 5 into type 5, so that the PAGP rows have a
    // plan to find.
    db.exec("INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO, cnfInicioVigencia, cnfFimVigencia, CNFFUNDOCOTAS) "
            "VALUES ('054329', '56789012000100', 4, '2009-04-01', '2100-01-01', 'N'),"
            "       ('05433', '67890123000116', 4, '2009-04-01', '2100-01-01', 'N');"
            "INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('05432', 1, '56789012000100'),"
            "       ('05432', 1, '67890123000116'), ('05432', 5, '78901234000111');"
            "INSERT INTO Fundos (entCodigo, funCGC) VALUES ('05432', '56789012000100'), ('05432', '67890123000116');"
            "UPDATE Planos SET tpCodigo = 5 WHERE entCodigo = '05432' AND plnCodigo = 5;");
    const TResOutrosValores &m = MembroResOutrosValores(classe);
    QCOMPARE(Fundos(db.connection(), m, tipo, mes), lista);
    QCOMPARE(ContaFundosResOutros(db.connection(), m, "05432", tipo, mes) > 0, abre);
}

void TestResOutrosValores::legendas_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("legenda");
    QTest::newRow("75A PGBL") << "TFrmResOutrosValores" << 4 << "Quadro 75A - PGBL - Resultados e Outros Valores - FIE";
    // The captions for 16 and 18 differ by the space before the dash. The comparison is exact, so
    // each is held to its own form.
    QTest::newRow("75A 16") << "TFrmResOutrosValores" << 16 << "Quadro 75A - PRI- Resultados e Outros Valores - FIE";
    QTest::newRow("75A 18") << "TFrmResOutrosValores" << 18 << "Quadro 75A - PRI - Resultados e Outros Valores - FIE";
    QTest::newRow("75B VRSA") << "TFrmResOutrosValoresFIFE" << 17
                              << "Quadro 75B - VRSA - Resultados e Outros Valores - FIFE";
    // A type with no name of its own drops the whole segment, dash included, instead of leaving an
    // empty one.
    QTest::newRow("75B unknown type") << "TFrmResOutrosValoresFIFE" << 3
                                      << "Quadro 75B - Resultados e Outros Valores - FIFE";
    QTest::newRow("75C") << "TFrmResOutrosValoresFIE" << 0 << "Quadro 75C - Resultados e Outros Valores - FIE";
    // Type 4 is passed on purpose: it would put "PGBL" into a 75A or 75B caption and must change
    // nothing here.
    QTest::newRow("75D keeps its caption") << "TFrmResOutrosValoresFIF" << 4
                                           << "Quadro 75D - Resultados e Outros Valores - FIFE";
}

void TestResOutrosValores::legendas()
{
    QFETCH(QString, classe);
    QFETCH(int, tipo);
    QFETCH(QString, legenda);
    QCOMPARE(LegendaResOutrosValores(MembroResOutrosValores(classe), tipo), legenda);
}

void TestResOutrosValores::janelaFIE()
{
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), Janeiro);
    TFrmResultadosFundos *frm = menu("ResultadoseOutrosValoresFIE1", "frmOutrosValoresNovoFIE");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Quadro 75C - Resultados e Outros Valores - FIE"));
    // No fund was chosen yet: the window opens on the first of its list, the same one fundos_data
    // gives for 75C in January 2010.
    QCOMPARE(frm->Fundo(), Fundo1);
    QCOMPARE(frm->cmbCGC->currentText(), QStringLiteral("12.345.678/0001-95"));
    TKERVODBCtrlGridVEKTipo1 *g = frm->grpQ2;
    QCOMPARE(g->RowCount(), 10);
    QCOMPARE(g->Edit(Linha(g, 34402))->text(), QStringLiteral("1,25"));
    QVERIFY(g->Caption(0)->text().startsWith("01"));

    // A fund with three values: the other seven get 0 as soon as it is chosen.
    const QString fundo3 = "FUNCGC = '" + Fundo3 + "' AND mrfMesAno = '2010-01-01'";
    Escolhe(frm->cmbCGC, Fundo3);
    // Read from the database before anything is typed: the zeros are stored by choosing the fund,
    // not merely shown. Three stored and seven filled make the ten fields.
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresResOutrosFIE WHERE vdrValor = 0 AND " + fundo3).toInt(), 7);
    QCOMPARE(g->Edit(Linha(g, 34403))->text(), QStringLiteral("0,00"));
    // The fill does not count as a change by the user, so there is nothing to undo.
    QVERIFY(!frm->btnDesfaz->isEnabled());

    // Typed and undone: the stored value comes back.
    Digita(g, 34403, "15");
    QVERIFY(frm->btnDesfaz->isEnabled());
    frm->btnDesfaz->click();
    QCOMPARE(g->Edit(Linha(g, 34403))->text(), QStringLiteral("0,00"));
    QVERIFY(!frm->btnDesfaz->isEnabled());
    QCOMPARE(frm->Fundo(), Fundo3);

    // Typed, then another fund: stored under the fund it was typed for; an
    // emptied value leaves no row.
    Digita(g, 34403, "1500,5");
    g->Edit(Linha(g, 34404))->clear();
    // Choosing the other fund is what saves. The pending values must be written under the old key
    // before the grid loads the new one, or Fundo3's 1500,5 would land on Fundo1.
    Escolhe(frm->cmbCGC, Fundo1);
    QCOMPARE(valor("SELECT vdrValor FROM ValoresResOutrosFIE WHERE cmpID = 34403 AND " + fundo3).toDouble(), 1500.5);
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresResOutrosFIE WHERE cmpID = 34404 AND " + fundo3).toInt(), 0);
    // Fundo1's own value for the same field is untouched, and the grid then shows it in place of
    // the typed text.
    QCOMPARE(valor("SELECT vdrValor FROM ValoresResOutrosFIE WHERE cmpID = 34403 AND FUNCGC = '" + Fundo1 + "'")
                 .toDouble(),
             20000.0);
    QCOMPARE(g->Edit(Linha(g, 34403))->text(), QStringLiteral("20.000,00"));

    // "Apagar" empties the grid; closing saves it.
    frm->btnApaga->click();
    QVERIFY(frm->btnDesfaz->isEnabled());
    QVERIFY(frm->Fecha());
    // A window released with deleteLater goes away only when its deferred delete event is handled,
    // and no event loop runs here to do that, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresResOutrosFIE WHERE FUNCGC = '" + Fundo1 + "'").toInt(), 0);
    // Ten fields less 34404, whose value was emptied: the zero fill did not bring it back when the
    // fund was left.
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresResOutrosFIE WHERE " + fundo3).toInt(), 9);
}

void TestResOutrosValores::janelaFIF()
{
    fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), Janeiro);
    TFrmResultadosFundos *frm = menu("ResultadoseOutrosValoresFIFE1", "frmOutrosValoresFIFNovo");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Quadro 75D - Resultados e Outros Valores - FIFE"));
    QCOMPARE(frm->Fundo(), FundoQuotas);
    QVERIFY(frm->cmbCnpjFiqe->isEnabled());
    QCOMPARE(frm->cmbCnpjFiqe->count(), 2);
    QCOMPARE(frm->FundoLigado(), Fundo1);
    TKERVODBCtrlGridVEKTipo1 *g = frm->grpQ2;
    QCOMPARE(g->Edit(Linha(g, 34501))->text(), QStringLiteral("415.000,00"));

    // The other linked fund has no value: the grid is empty and nothing is filled.
    Digita(g, 34501, "7");
    // Changing the linked fund saves like changing the fund: the 7 typed above must end up under
    // Fundo1, as the query below confirms.
    Escolhe(frm->cmbCnpjFiqe, Exclusivo);
    QCOMPARE(frm->FundoLigado(), Exclusivo);
    QCOMPARE(g->Edit(Linha(g, 34501))->text(), QString());
    const QString ligado = "SELECT COUNT(*) FROM ValoresResOutrosFIF WHERE cnpjFiqe = '" + Exclusivo + "'";
    QCOMPARE(valor(ligado).toInt(), 0);
    QCOMPARE(valor("SELECT vdrValor FROM ValoresResOutrosFIF WHERE cmpID = 34501 AND cnpjFiqe = '" + Fundo1 + "'")
                 .toDouble(),
             7.0);

    // A value typed for it is stored under it when the first one is chosen again.
    Digita(g, 34505, "250");
    Escolhe(frm->cmbCnpjFiqe, Fundo1);
    // One row, not ten: leaving the key stores what was typed and fills no zeros for the key being
    // left.
    QCOMPARE(valor(ligado).toInt(), 1);
    QCOMPARE(frm->FundoLigado(), Fundo1);
}

void TestResOutrosValores::tipoPlanoDaJanelaAberta()
{
    // The sample is given April 2009 through MesAbril, because quadros 75A and 75B are tested in
    // that month.
    fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), Abril, MesAbril);
    TFrmResultadosFundos *frm = menu("PGBL2", "frmOutrosValoresNovo");
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Quadro 75A - PGBL - Resultados e Outros Valores - FIE"));
    QCOMPARE(frm->Fundo(), Fundo1);
    // The field that left the quadro is not offered.
    QCOMPARE(frm->grpQ2->RowCount(), 9);
    Digita(frm->grpQ2, 24701, "11");

    // VGBL asked for while typing: the value stays with PGBL, the window shows VGBL's fund.
    QCOMPARE(menu("VGBL2", "frmOutrosValoresNovo"), frm);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Quadro 75A - VGBL - Resultados e Outros Valores - FIE"));
    QCOMPARE(frm->TipoPlano(), 7);
    QCOMPARE(frm->Fundo(), Fundo3);
    // Type, fund and value are joined into one text, so a single comparison shows that the 11 kept
    // the old type 4 and the old fund although the window has moved on to 7. The ".0" comes from
    // SQLite writing a real number as text.
    QCOMPARE(valor("SELECT tpCodigo || ':' || FUNCGC || ':' || vdrValor FROM ValoresResOutros "
                   "WHERE mrfMesAno = '2009-04-01' AND cmpID = 24701")
                 .toString(),
             "4:" + Fundo1 + ":11.0");
    QCOMPARE(frm->grpQ2->Edit(Linha(frm->grpQ2, 24701))->text(), QString());

    // Typed now, it is stored under VGBL.
    Digita(frm->grpQ2, 24702, "3");
    QVERIFY(frm->Fecha());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // 7 proves that the save on closing used the plan type switched to, not the one the window was
    // opened with.
    QCOMPARE(valor("SELECT tpCodigo FROM ValoresResOutros WHERE mrfMesAno = '2009-04-01' AND cmpID = 24702").toInt(),
             7);

    // 75B in the same month: the fund of quotas and its first linked fund.
    TFrmResultadosFundos *fife = menu("PGBL3", "frmOutrosValoresFIFENovo");
    QVERIFY(fife);
    QCOMPARE(fife->windowTitle(), QStringLiteral("Quadro 75B - PGBL - Resultados e Outros Valores - FIFE"));
    QCOMPARE(fife->Fundo(), FundoQuotas);
    QCOMPARE(fife->FundoLigado(), Fundo1);
}

void TestResOutrosValores::semFundos()
{
    fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), Abril, MesAbril);
    DialogScript script;
    // The expected box has to be announced before the menu item is triggered, because it appears
    // during that call.
    script.message(MessageType::Error, SemFundosResOutros);
    QVERIFY(!menu("PAGP2", "frmOutrosValoresNovo"));
    // A null window alone would also fit a menu item that did nothing; this makes sure that the
    // error box was really shown.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

QTEST_MAIN(TestResOutrosValores)
#include "tst_resoutrosvalores.moc"
