// The reinsurance movement pages of the maps: the row creation, the checks
// and the contract list on fixtures, and the pages of both map windows as a
// user drives them on the sample: rows per kind, values typed in a cell and
// found again, the accepted rows shared by 51A and 100, the footers, the
// notices, and what is being typed stored when the page, the line, the group
// or the window is left.

#include "app/Princ.h"
#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "operations/Mapas.h"
#include "operations/MapasGrupos.h"
#include "operations/MovimentoContratos.h"
#include "operations/MovimentoContratosRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Two pairs run through the tests: company 05432 in December 2009 for the maps by line, and 30015
// in January 2009 for those by group. Rows added by a test have to carry the pair it works on,
// since the queries here ask for company and month together.
const QDate Dezembro(2009, 12, 1);
const QDate JaneiroDe2009(2009, 1, 1);
const QString Amostra = QStringLiteral("05432");
const QString Resseguradora = QStringLiteral("30015");

// Line 31 also in group 09, operated by the sample in December, and a ceded
// contract covering it there.
const char *OutroGrupo = R"(
    INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia)
        VALUES ('31', '09', 'Ramo 31 do grupo 09', '2001-01-01', '2100-01-01');
    INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES ('05432', '2009-12-01', '31', '09');
    INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsCessaoAceite)
        VALUES ('05432', '2009-12-01', -3, 'OG-2009/12', 'P', 0);
    INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo)
        VALUES ('05432', '2009-12-01', -3, '31', '09');
    INSERT INTO ContratosResseguroResseguradoras (entCodigo, mrfMesAno, crsID, rsgID) VALUES ('05432', '2009-12-01', -3, 1);
    INSERT INTO ValoresTiposContrRsg (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES ('05432', '2009-12-01', -3, 1073, 1);
)";

// Gives the column's position among the visible ones, which is the number model()->index() and
// TextoRodape() take; VisibleColumnIndex() turns it into the index Column() wants. A hidden or
// unknown field gives -1, and the tests use that answer to assert that a page does not show a
// column.
int Coluna(const TKERVODBGrid *g, const QString &campo)
{
    for (int v = 0; v < g->model()->columnCount(); ++v)
        if (g->Column(g->VisibleColumnIndex(v)).FieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return v;
    return -1;
}

// Collects one field as displayed, row by row, so numbers come back formatted ("1.000,50") and an
// empty figure as "". A closed dataset gives an empty list, just as one without rows does; tests
// that care about the difference ask isActive().
QStringList Textos(vek::data::DataSet *ds, const QString &campo)
{
    QStringList r;
    if (!ds->isActive())
        return r;
    for (int i = 0; i < ds->recordCount(); ++i)
        r << ds->rowDisplayText(i, ds->fieldByName(campo));
    return r;
}

} // namespace

// The first three tests call the rules on a TestDb of their own and leave fx empty. The others
// open the real window through fx and read the outcome from both the controls and the tables.
class TestMovimentoContratos : public QObject {
    Q_OBJECT
private slots:
    void criaUmaLinhaPorModalidade();
    void verificacoes_data();
    void verificacoes();
    void contratosDaLinhaEDoGrupo();

    void cessoesDigitadasEEncontradas();
    void aceitesCompartilhadosPor51AE100();
    void edicaoPendenteGravadaAoSair_data();
    void edicaoPendenteGravadaAoSair();
    void fecharOProgramaComOEditorAberto_data();
    void fecharOProgramaComOEditorAberto();
    void paginasDeAviso();
    void janelaPorGrupo();
    void cleanup();

private:
    TfrmMapas *abreMapas(const QString &extra = {});
    // The QVERIFYs inside these void helpers return from the helper alone: the failure is
    // recorded, but the calling test runs on to its next line.
    void escolheQuadro(TfrmListaQuadros *frm, int quaID);
    // Chooses the contract and the reinsurer on the page of the quadro.
    void escolhe(TMovimentosMapa *m, int quaID, int crsID, int rsgID);
    void digita(TKERVODBGrid *g, int linha, const QString &campo, const QString &texto);
    QVariant valor(const QString &sql);
    // Owns the main window and the database behind it, so the window, grid and dataset pointers
    // taken in a test are valid only until the fixture is reset.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

// Qt Test runs this after each test function and each data row, also after a failed one, so no
// window or row of one case reaches the next. For the tests of the rules fx is empty and the reset
// does nothing.
void TestMovimentoContratos::cleanup()
{
    fx.reset();
}

// --- the rules alone ---------------------------------------------------------------------------

// One empty row per kind the first time, none the second; rows of a kind no
// longer on the contract stay; a contract without kinds creates nothing.
void TestMovimentoContratos::criaUmaLinhaPorModalidade()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    // The sample's contract -5 brings kinds 1073 and 1074; this third one makes the expected count
    // 3 and is taken away again further down.
    db.exec("INSERT INTO ValoresTiposContrRsg (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) "
            "VALUES ('05432', '2009-12-01', -5, 1077, 1)");
    const TChaveMovimento k{Amostra, Dezembro, {"05", "31"}, -5, 1};
    auto linhas = [&c](const QString &tabela) {
        return c.scalar("SELECT group_concat(CmpId || ':' || ifnull(ramCodigo, '') || graCodigo, ' ') FROM "
                        "(SELECT * FROM " + tabela + " WHERE entCodigo = '05432' AND mrfMesAno = '2009-12-01' "
                        "AND cesCessoes IS NULL AND cesOutros IS NULL ORDER BY CmpId)")
            .toString();
    };
    // The answer is the number of rows added. Zero means that they were all there already, while
    // nullopt, checked below for contract -6, means that the contract has no kinds at all; callers
    // have to tell the two apart.
    QCOMPARE(PreparaMovimentos(c, GeracaoPorRamo(), false, k), std::optional<int>(3));
    QCOMPARE(linhas("Cessoes"), QString("1073:3105 1074:3105 1077:3105"));
    QCOMPARE(PreparaMovimentos(c, GeracaoPorRamo(), false, k), std::optional<int>(0));
    // The false passed above selects the ceded side, so the table of accepted movement must have
    // gained no empty row.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Aceites WHERE mrfMesAno = '2009-12-01' AND actAceites IS NULL").toInt(), 0);

    db.exec("DELETE FROM ValoresTiposContrRsg WHERE mrfMesAno = '2009-12-01' AND crsID = -5 AND cmpID = 1077");
    // Kind 1077 has left the contract but its row is still listed: preparing the movement adds
    // what is lacking and removes nothing.
    QCOMPARE(PreparaMovimentos(c, GeracaoPorRamo(), false, k), std::optional<int>(0));
    QCOMPARE(linhas("Cessoes"), QString("1073:3105 1074:3105 1077:3105"));

    db.exec("DELETE FROM ValoresTiposContrRsg WHERE mrfMesAno = '2009-12-01' AND crsID = -6");
    QCOMPARE(PreparaMovimentos(c, GeracaoPorRamo(), true, {Amostra, Dezembro, {"05", "31"}, -6, 2}), std::nullopt);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Aceites WHERE mrfMesAno = '2009-12-01' AND actAceites IS NULL").toInt(), 0);

    // By group: keyed by the reinsurance group (the sample's own movement goes first).
    db.exec("DELETE FROM AceitesR WHERE entCodigo = '30015' AND crsID = -1");
    const TChaveMovimento r{Resseguradora, JaneiroDe2009, {"02"}, -1, 6};
    // The key names no line, only group 02, and the true selects the accepted side, so the single
    // row lands in AceitesR as "02:6938".
    QCOMPARE(PreparaMovimentos(c, GeracaoPorGrupo(), true, r), std::optional<int>(1));
    QCOMPARE(c.scalar("SELECT GrrCodigo || ':' || CmpId FROM AceitesR WHERE entCodigo = '30015' AND crsID = -1").toString(),
             QString("02:6938"));
}

void TestMovimentoContratos::verificacoes_data()
{
    // The expected answers have different scopes: completos is about all contracts of the company
    // and month, cessao and aceite about those covering the item. A faulty contract can therefore
    // make the first false while the other two stay true.
    QTest::addColumn<bool>("porGrupo");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("item");
    QTest::addColumn<bool>("completos");
    QTest::addColumn<bool>("cessao");
    QTest::addColumn<bool>("aceite");

    const QStringList auto31{"05", "31"};
    QTest::newRow("line: the sample") << false << QString() << auto31 << true << true << true;
    QTest::newRow("line: a line without contracts") << false << QString() << QStringList{"01", "14"} << true << false
                                                    << false;
    // Cover 'G' needs no line of its own, so the missing reinsurer is the one thing that makes
    // contract -8 incomplete.
    QTest::newRow("line: a contract without reinsurer")
        << false
        << "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsRamosCobertura, crsCessaoAceite) "
           "VALUES ('05432', '2009-12-01', -8, 'G', 0)"
        << auto31 << false << true << true;
    // Here the reinsurer is given and cover 'P' is what demands a line; the next case changes only
    // the cover to 'G' and the same contract counts as complete.
    QTest::newRow("line: partial cover without a line")
        << false
        << "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsRamosCobertura, crsCessaoAceite) "
           "VALUES ('05432', '2009-12-01', -8, 'P', 1);"
           "INSERT INTO ContratosResseguroResseguradoras VALUES ('05432', '2009-12-01', -8, 1)"
        << auto31 << false << true << true;
    QTest::newRow("line: global cover without a line")
        << false
        << "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsRamosCobertura, crsCessaoAceite) "
           "VALUES ('05432', '2009-12-01', -8, 'G', 1);"
           "INSERT INTO ContratosResseguroResseguradoras VALUES ('05432', '2009-12-01', -8, 1)"
        << auto31 << true << true << true;
    QTest::newRow("line: the contract of another group counts there only")
        << false << QString::fromLatin1(OutroGrupo) << QStringList{"09", "31"} << true << true << false;
    QTest::newRow("group: the sample reinsurer") << true << QString() << QStringList{"02"} << true << false << true;
    QTest::newRow("group: a group without contracts") << true << QString() << QStringList{"01"} << true << false
                                                      << false;
    // Contract -5 is ceded but names no group, so it spoils completeness without counting as a
    // ceded contract of group 02.
    QTest::newRow("group: partial cover without a group")
        << true
        << "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsRamosCobertura, crsCessaoAceite) "
           "VALUES ('30015', '2009-01-01', -5, 'P', 0);"
           "INSERT INTO ContratosResseguroResseguradorasR VALUES ('30015', '2009-01-01', -5, 2)"
        << QStringList{"02"} << false << false << true;
}

void TestMovimentoContratos::verificacoes()
{
    QFETCH(bool, porGrupo);
    QFETCH(QString, extra);
    QFETCH(QStringList, item);
    QFETCH(bool, completos);
    QFETCH(bool, cessao);
    QFETCH(bool, aceite);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    if (!extra.isEmpty())
        db.exec(extra);
    // One flag picks the generation, the company and the month together; mixing them would ask one
    // generation's tables about the other's company.
    const TGeracaoContratos &g = porGrupo ? GeracaoPorGrupo() : GeracaoPorRamo();
    const QString empresa = porGrupo ? Resseguradora : Amostra;
    const QDate mes = porGrupo ? JaneiroDe2009 : Dezembro;
    QCOMPARE(ContratosCompletos(db.connection(), g, empresa, mes), completos);
    QCOMPARE(ExistemContratos(db.connection(), g, empresa, mes, item, false), cessao);
    QCOMPARE(ExistemContratos(db.connection(), g, empresa, mes, item, true), aceite);
}

// The contract list of a line asks for its group too: a contract covering the
// line in another group is listed there, not here.
void TestMovimentoContratos::contratosDaLinhaEDoGrupo()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    db.exec(OutroGrupo);
    // Each call builds a new dataset and fills in all five parameters before opening it. The
    // second argument is the stored flag: 0 for ceded contracts, 1 for accepted ones.
    auto lista = [&db](const QString &grupo, int aceite) {
        vek::data::DataSet ds(db.connection(), SqlContratosDoItem(GeracaoPorRamo()));
        DefineParametro(ds, "entCodigo", Amostra, vek::FieldType::String);
        DefineParametro(ds, "mrfMesAno", Dezembro, vek::FieldType::Date);
        DefineParametro(ds, "crsCessaoAceite", aceite, vek::FieldType::Integer);
        DefineParametro(ds, "graCodigo", grupo, vek::FieldType::String);
        DefineParametro(ds, "ramCodigo", "31", vek::FieldType::String);
        ds.open();
        return Textos(&ds, "crsNumero");
    };
    QCOMPARE(lista("05", 0), QStringList{"QP-2009/12"});
    QCOMPARE(lista("05", 1), QStringList{"AC-2009/12"});
    QCOMPARE(lista("09", 0), QStringList{"OG-2009/12"});
    QCOMPARE(lista("09", 1), QStringList{});
}

// --- the pages of the windows --------------------------------------------------------------------

TfrmMapas *TestMovimentoContratos::abreMapas(const QString &extra)
{
    fx = vek::test::MainWindowFixture::withSample(Amostra, Dezembro, extra);
    fx->principal().ItemMenu("Mapas1")->trigger();
    auto *frm = fx->principal().findChild<TfrmMapas *>("frmMapas");
    if (frm)
        vek::test::chooseKey(frm->cmbGrupoRamo, frm->qryGrupoRamo, "graCodigo", "05");
    return frm;
}

void TestMovimentoContratos::escolheQuadro(TfrmListaQuadros *frm, int quaID)
{
    const int item = ProcuraItemQuadro(frm->Itens(), quaID);
    QVERIFY(item >= 0);
    // Selecting the row is what loads the page. A list widget signals nothing when the row is
    // already current, so a test that wants quadro 133 loaded afresh goes through another one,
    // such as 16, first.
    frm->outPaginas->setCurrentRow(item);
}

void TestMovimentoContratos::escolhe(TMovimentosMapa *m, int quaID, int crsID, int rsgID)
{
    const TMovimentosMapa::TControles *c = m->Controles(quaID);
    QVERIFY(c);
    // The lists belong to the side, ceded or accepted, and not to the page: quadros 318 and 321
    // have controls of their own but share the accepted lists.
    const TMovimentosMapa::TListas &l = m->Listas(c->Membro->Aceite);
    vek::test::chooseKey(c->Contratos, l.Contratos, "crsID", crsID);
    vek::test::chooseKey(c->Resseguradoras, l.Resseguradoras, "rsgID", rsgID);
}

void TestMovimentoContratos::digita(TKERVODBGrid *g, int linha, const QString &campo, const QString &texto)
{
    // A column the grid does not show gives -1 from Coluna() and so an invalid index, which stops
    // the helper before it edits anything.
    const QModelIndex celula = g->model()->index(linha, Coluna(g, campo));
    QVERIFY(celula.isValid());
    g->setCurrentIndex(celula);
    g->edit(celula);
    // The editor of this cell: those closed before are hidden, waiting to go.
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
        if (!e->isHidden())
            editor = e;
    QVERIFY(editor);
    // Replaces whatever the cell held; the Return that follows ends the edit, which stores the
    // figure and moves the current cell on.
    editor->setText(texto);
    QTest::keyClick(editor, Qt::Key_Return);
}

QVariant TestMovimentoContratos::valor(const QString &sql)
{
    // Asks the database and not the grid, so the tests see what has really been stored.
    return fx->db().connection().scalar(sql);
}

void TestMovimentoContratos::cessoesDigitadasEEncontradas()
{
    TfrmMapas *frm = abreMapas();
    QVERIFY(frm);
    QCOMPARE(frm->RamoCarregado(), QString("31"));
    TMovimentosMapa *m = frm->Movimentos();
    escolheQuadro(frm, 133);
    QCOMPARE(frm->bokDados->Mostrada(), QString("pagCessoes"));
    // isVisibleTo() tells whether the buttons would show with the window, so the check does not
    // depend on the window being on screen.
    QVERIFY(!frm->btnApaga->isVisibleTo(frm) && !frm->btnDesfaz->isVisibleTo(frm));
    const TMovimentosMapa::TListas &l = m->Listas(false);
    QCOMPARE(Textos(l.Contratos, "crsNumero"), QStringList{"QP-2009/12"});
    escolhe(m, 133, -5, 1);
    // The rows come by title and not by code: row 0 is "Excedente de responsabilidade", kind 1074,
    // and row 1 "Quota-parte", kind 1073. The row numbers given to digita() and the codes in the
    // queries rely on this.
    QCOMPARE(Textos(l.Valores, "cmpTitulo"), QStringList({"Excedente de responsabilidade", "Quota-parte"}));
    QCOMPARE(valor("SELECT COUNT(*) FROM Cessoes WHERE mrfMesAno = '2009-12-01' AND crsID = -5 AND rsgID = 1 "
                   "AND ramCodigo = '31' AND graCodigo = '05'").toInt(),
             2);
    const TMovimentosMapa::TControles *c = m->Controles(133);
    QCOMPARE(c->Texto->text(), QString("Excedente de responsabilidade"));
    QVERIFY(c->Grade->toolTip().contains("Recuperações"));
    QCOMPARE(c->Texto->toolTip(), DicaModalidade);

    // Enter stores the cell and moves on; the footer follows each post.
    digita(c->Grade, 0, "cesCessoes", "1000,50");
    QCOMPARE(valor("SELECT cesCessoes FROM Cessoes WHERE mrfMesAno = '2009-12-01' AND CmpId = 1074").toDouble(), 1000.5);
    QVERIFY(!l.Valores->isEditing());
    QCOMPARE(c->Grade->currentIndex().column(), Coluna(c->Grade, "cesRecuperacoes"));
    // The other row has no figure yet and counts as zero; once 250 is typed there the footer goes
    // from 1000.5 to 1250.5.
    QCOMPARE(c->Grade->ValorRodape("cesCessoes"), 1000.5);
    digita(c->Grade, 1, "cesCessoes", "250");
    digita(c->Grade, 1, "cesOutros", "10");
    QCOMPARE(c->Grade->ValorRodape("cesCessoes"), 1250.5);
    QCOMPARE(c->Grade->ValorRodape("cesOutros"), 10.0);
    QCOMPARE(c->Grade->TextoRodape(Coluna(c->Grade, "cesCessoes")), QString("1.250,50"));
    QCOMPARE(c->Grade->ValorRodape("cesRecuperacoes"), 0.0);
    // Column() counts hidden columns too, so the visible position has to pass through
    // VisibleColumnIndex() before it is used here.
    QCOMPARE(c->Grade->Column(c->Grade->VisibleColumnIndex(Coluna(c->Grade, "cesOutros"))).Caption, QString("Outros"));
    QCOMPARE(Coluna(c->Grade, "Total"), -1);
    // Stored as the cell shows it, at two decimals.
    digita(c->Grade, 0, "cesRecuperacoes", "1,239");
    QCOMPARE(valor("SELECT cesRecuperacoes FROM Cessoes WHERE mrfMesAno = '2009-12-01' AND CmpId = 1074").toDouble(), 1.24);
    QCOMPARE(c->Grade->TextoRodape(Coluna(c->Grade, "cesRecuperacoes")), QString("1,24"));

    // Found again after another quadro; no row is added the second time.
    escolheQuadro(frm, 16);
    // Leaving for a quadro without movement closes the rows, and the choice is not kept: on return
    // the contract key is "0" and both choices have to be made again.
    QVERIFY(!l.Valores->isActive());
    escolheQuadro(frm, 133);
    QCOMPARE(c->Contratos->keyValue().toString(), QString("0"));
    escolhe(m, 133, -5, 1);
    QCOMPARE(Textos(l.Valores, "cesCessoes"), QStringList({"1.000,50", "250,00"}));
    QCOMPARE(valor("SELECT COUNT(*) FROM Cessoes WHERE mrfMesAno = '2009-12-01'").toInt(), 2);
    QCOMPARE(c->Grade->ValorRodape("cesCessoes"), 1250.5);
}

void TestMovimentoContratos::aceitesCompartilhadosPor51AE100()
{
    TfrmMapas *frm = abreMapas();
    QVERIFY(frm);
    TMovimentosMapa *m = frm->Movimentos();
    const TMovimentosMapa::TControles *a = m->Controles(318);
    const TMovimentosMapa::TControles *cem = m->Controles(321);
    escolheQuadro(frm, 318);
    QCOMPARE(a->Resseguradoras->parentWidget()->property("title").toString(), QString("Resseguradoras/Seguradoras"));
    escolhe(m, 318, -6, 2);
    // Typed in row 1, the "Quota-parte" kind, which is checked next; row 0 stays empty throughout
    // so that the two pages can be compared on it.
    digita(a->Grade, 1, "ActAceites", "100");
    QCOMPARE(m->Listas(true).Valores->fieldByName("cmpTitulo").asString(), QString("Quota-parte"));

    escolheQuadro(frm, 321);
    QCOMPARE(frm->bokDados->Mostrada(), QString("pagAceites100"));
    escolhe(m, 321, -6, 2);
    QVERIFY(cem->Grade->toolTip().contains("AA+"));
    QCOMPARE(Coluna(cem->Grade, "ActLucro"), -1);
    QCOMPARE(Textos(m->Listas(true).Valores, "ActAceites"), QStringList({"", "100,00"}));
    digita(cem->Grade, 1, "ActIndenizacao", "50");
    // The total adds up the row's figures, 100 typed on the page of 318 and 50 here. A row with no
    // figure shows "0,00" as its total, while its own cells stay blank.
    QCOMPARE(Textos(m->Listas(true).Valores, "Total"), QStringList({"0,00", "150,00"}));
    QCOMPARE(cem->Grade->ValorRodape("Total"), 150.0);

    escolheQuadro(frm, 318);
    escolhe(m, 318, -6, 2);
    QCOMPARE(Textos(m->Listas(true).Valores, "ActIndenizacao"), QStringList({"", "50,00"}));
    // Choosing the same contract and reinsurer on both pages has made one set of rows, one for
    // each of the two kinds, and not a set per page.
    QCOMPARE(valor("SELECT COUNT(*) FROM Aceites WHERE mrfMesAno = '2009-12-01' AND crsID = -6 AND rsgID = 2").toInt(), 2);
}

void TestMovimentoContratos::edicaoPendenteGravadaAoSair_data()
{
    // The exits are another quadro, another line, saving by GravaQuadro() and closing the window.
    // The second column tells whether a figure is pending at that moment.
    QTest::addColumn<QString>("saida");
    QTest::addColumn<bool>("digita");
    for (const char *saida : {"quadro", "linha", "validar", "janela"})
        QTest::addRow("%s", saida) << QString::fromLatin1(saida) << true;
    // Left untouched: for another quadro, and validated, then closed.
    for (const char *saida : {"quadro", "validar"})
        QTest::addRow("untouched, %s", saida) << QString::fromLatin1(saida) << false;
}

// A value typed and not yet left is stored however the page is left; the
// rows the choice of the contract and reinsurer made for its kinds go when
// the choice is left with nothing typed in them (a row that was there before stays).
void TestMovimentoContratos::edicaoPendenteGravadaAoSair()
{
    QFETCH(QString, saida);
    QFETCH(bool, digita);
    TfrmMapas *frm = abreMapas();
    QVERIFY(frm);
    // Puts in an empty row for kind 1074 before the choice is made, so the choice has only 1073 to
    // add. That is how the two rows differ later, when one may go and the other must stay.
    fx->db().exec("INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, graCodigo) "
                  "VALUES ('05432', '2009-12-01', -5, '31', 1, 1074, '05')");
    TMovimentosMapa *m = frm->Movimentos();
    escolheQuadro(frm, 133);
    escolhe(m, 133, -5, 1);
    QCOMPARE(valor("SELECT COUNT(*) FROM Cessoes WHERE mrfMesAno = '2009-12-01' AND crsID = -5 AND rsgID = 1").toInt(), 2);
    const TMovimentosMapa::TControles *c = m->Controles(133);
    if (digita) {
        // Writing through the model leaves the dataset in edit with no cell editor open. Row 1 is
        // kind 1073, the row made by the choice.
        QVERIFY(c->Grade->model()->setData(c->Grade->model()->index(1, Coluna(c->Grade, "cesRecuperacoes")), "77"));
        QVERIFY(m->Listas(false).Valores->isEditing());
    }
    if (saida == "quadro")
        escolheQuadro(frm, 16);
    else if (saida == "linha")
        vek::test::chooseKey(frm->cmbGrupoRamo, frm->qryGrupoRamo, "graCodigo", "01");
    else if (saida == "validar")
        frm->GravaQuadro();
    else
        frm->Fecha();
    if (saida == "validar" && !digita) {
        // Validating leaves the choice shown, with its rows; closing leaves it.
        QCOMPARE(valor("SELECT COUNT(*) FROM Cessoes WHERE mrfMesAno = '2009-12-01' AND crsID = -5").toInt(), 2);
        frm->Fecha();
    }
    // A dash stands for a row without a figure. With 77 typed both rows remain; untouched, the
    // 1073 made by the choice is gone and 1074 stays, though just as empty, because it was there
    // before.
    QCOMPARE(valor("SELECT group_concat(CmpId || ':' || ifnull(cesRecuperacoes, '-'), ' ') FROM "
                   "(SELECT * FROM Cessoes WHERE mrfMesAno = '2009-12-01' AND crsID = -5 AND rsgID = 1 ORDER BY CmpId)")
                 .toString(),
             QString(digita ? "1073:77.0 1074:-" : "1074:-"));
}

void TestMovimentoContratos::fecharOProgramaComOEditorAberto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa"); // empty: taken
    QTest::addColumn<QString>("gravado");
    // The figure is stored at two decimals, so 5,678 becomes 5.68. In the refused case 1073 keeps
    // its empty row, since the window stays open with the choice still on it.
    QTest::newRow("taken") << "5,678" << QString() << "1073:5.68 1074:1.24";
    QTest::newRow("refused") << "12345678901234567890123"
                             << "O valor '12345678901234567890123' excede o tamanho do campo" << "1073:- 1074:1.24";
}

// A figure typed in a cell whose editor is still open, and the program closed
// (the main window's close: Alt+F4, its frame's close button, Arquivo > Sair):
// the cell is left as the window's own close leaves it, so the figure is
// stored; one the cell refuses is told, and the program, the window and the
// editor with what was typed stay.
void TestMovimentoContratos::fecharOProgramaComOEditorAberto()
{
    QFETCH(QString, texto);
    QFETCH(QString, recusa);
    QFETCH(QString, gravado);
    TfrmMapas *frm = abreMapas();
    QVERIFY(frm);
    fx->db().exec("INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, cesCessoes, graCodigo) "
                  "VALUES ('05432', '2009-12-01', -5, '31', 1, 1074, 1.24, '05')");
    TMovimentosMapa *m = frm->Movimentos();
    escolheQuadro(frm, 133);
    escolhe(m, 133, -5, 1);
    const TMovimentosMapa::TControles *c = m->Controles(133);
    TfrmPrinc &principal = fx->principal();
    principal.activateWindow();
    // A widget has the keyboard focus only in an active window, so without this wait the
    // hasFocus() check on the editor could fail.
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    const QModelIndex celula = c->Grade->model()->index(1, Coluna(c->Grade, "cesCessoes"));
    c->Grade->setFocus();
    c->Grade->setCurrentIndex(celula);
    c->Grade->edit(celula);
    auto *editor = qobject_cast<QLineEdit *>(c->Grade->indexWidget(celula));
    QVERIFY(editor && editor->hasFocus());
    // With the old content selected, the typed keys replace it. No Return follows: the editor must
    // still be open when the program is asked to close.
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    const QString sql = "SELECT group_concat(CmpId || ':' || ifnull(cesCessoes, '-'), ' ') FROM (SELECT * FROM Cessoes "
                        "WHERE mrfMesAno = '2009-12-01' AND crsID = -5 AND rsgID = 1 ORDER BY CmpId)";
    {
        // The script has to exist before close(), which shows the refusal while it runs. Its block
        // ends before the second close, where no message is expected.
        vek::test::DialogScript script;
        if (!recusa.isEmpty())
            script.message(vek::ui::MessageType::Error, recusa);
        // close() returns false when the window turns the request down, so the result must be true
        // exactly when no refusal is expected.
        QCOMPARE(principal.close(), recusa.isEmpty());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor(sql).toString(), gravado);
    if (recusa.isEmpty())
        return;
    QVERIFY(principal.isVisible());
    QCOMPARE(principal.findChild<TfrmMapas *>("frmMapas"), frm);
    // The focus may come back to the editor only after the message has gone and further events
    // have run, hence the retrying check.
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), texto);
    // Corrected, the program closes and stores it.
    QTest::keyClicks(editor, "9");
    QVERIFY(principal.close());
    // The result 9.0 shows that the one key replaced the refused text, so the editor came back
    // with its content selected. Added to the end, it would have made a still longer number.
    QCOMPARE(valor(sql).toString(), QString("1073:9.0 1074:1.24"));
}

void TestMovimentoContratos::paginasDeAviso()
{
    // A line without contracts of the kind.
    TfrmMapas *frm = abreMapas("DELETE FROM ValoresTiposContrRsg WHERE mrfMesAno = '2009-12-01' AND crsID = -6;");
    QVERIFY(frm);
    TMovimentosMapa *m = frm->Movimentos();
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->qryGrupoRamo, "graCodigo", "01");
    escolheQuadro(frm, 133);
    QCOMPARE(frm->bokDados->Mostrada(), TMovimentosMapa::PaginaSemContratos);
    QVERIFY(!frm->btnApaga->isEnabled() && !frm->btnDesfaz->isEnabled());
    // With no contract for the line, the page stops at the notice and does not even open the
    // contract list.
    QVERIFY(!m->Listas(false).Contratos->isActive());

    // A contract without kinds: the notice once a reinsurer is chosen, no row.
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->qryGrupoRamo, "graCodigo", "05");
    escolheQuadro(frm, 318);
    QCOMPARE(frm->bokDados->Mostrada(), QString("pagAceites"));
    // The fixture took the kinds from contract -6. The page can open, because the contract itself
    // exists; the lack shows only when the rows are to be made.
    escolhe(m, 318, -6, 2);
    QCOMPARE(frm->bokDados->Mostrada(), TMovimentosMapa::PaginaIncompletos);
    QVERIFY(!m->Listas(true).Valores->isActive());
    QCOMPARE(valor("SELECT COUNT(*) FROM Aceites WHERE mrfMesAno = '2009-12-01' AND actAceites IS NULL").toInt(), 0);

    // A contract of the month without reinsurer: every movement page says so.
    fx->db().exec("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsRamosCobertura, crsCessaoAceite) "
                  "VALUES ('05432', '2009-12-01', -9, 'G', 0)");
    // The contracts are checked again on entering a page, so the row added while the window is
    // open takes effect here.
    escolheQuadro(frm, 133);
    QCOMPARE(frm->bokDados->Mostrada(), TMovimentosMapa::PaginaIncompletos);
    auto *aviso = frm->bokDados->Pagina(TMovimentosMapa::PaginaIncompletos)->findChild<QLabel *>();
    QVERIFY(aviso->text().contains("informações de ramo, resseguradoras e modalidades"));
}

void TestMovimentoContratos::janelaPorGrupo()
{
    // A ceded contract on group 02 besides the sample's accepted one.
    fx = vek::test::MainWindowFixture::withSample(
        Resseguradora, JaneiroDe2009,
        "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsCessaoAceite) "
        "VALUES ('30015', '2009-01-01', -7, 'RC-2009/07', 'P', 0);"
        "INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo) VALUES ('30015', '2009-01-01', -7, '02');"
        "INSERT INTO ContratosResseguroResseguradorasR VALUES ('30015', '2009-01-01', -7, 4);"
        "INSERT INTO ValoresTiposContrRsgR VALUES ('30015', '2009-01-01', -7, 6934, 1), ('30015', '2009-01-01', -7, 6938, 1);");
    fx->principal().ItemMenu("MapasDemonstrativosporGrupos1")->trigger();
    auto *frm = fx->principal().findChild<TfrmMapasGrupos *>("frmMapasGrupos");
    QVERIFY(frm);
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->ListaGrupos(), "grrCodigo", "02");
    TMovimentosMapa *m = frm->Movimentos();

    escolheQuadro(frm, 333);
    QCOMPARE(frm->bokDados->Mostrada(), QString("pagAceites"));
    QVERIFY(!frm->btnApaga->isVisibleTo(frm));
    const TMovimentosMapa::TControles *a = m->Controles(333);
    // The page of 333 has no label for the kind, so Texto is null on it; code that goes over the
    // controls of several quadros has to test for that.
    QVERIFY(!a->Texto);
    QCOMPARE(Coluna(a->Grade, "Total"), -1);
    escolhe(m, 333, -1, 6);
    // By group the figure is stored in AceitesR under the reinsurance group, as the query that
    // follows shows, with no line in its key.
    digita(a->Grade, 0, "ActBroker", "12,5");
    QCOMPARE(valor("SELECT ActBroker FROM AceitesR WHERE entCodigo = '30015' AND crsID = -1 AND rsgID = 6 "
                   "AND GrrCodigo = '02' AND CmpId = 6938").toDouble(),
             12.5);

    escolheQuadro(frm, 332);
    escolhe(m, 332, -7, 4);
    const TMovimentosMapa::TControles *c = m->Controles(332);
    // Ordered by title again: row 0 is kind 6934, the one in which the pending 900 is typed and
    // then looked for.
    QCOMPARE(Textos(m->Listas(false).Valores, "cmpTitulo"), QStringList({"Excesso de danos por stop loss", "Quota-parte"}));
    // A pending edit is stored when the group changes; group 01 has no contracts.
    QVERIFY(c->Grade->model()->setData(c->Grade->model()->index(0, Coluna(c->Grade, "cesCessoes")), "900"));
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->ListaGrupos(), "grrCodigo", "01");
    QCOMPARE(valor("SELECT cesCessoes FROM CessoesR WHERE crsID = -7 AND CmpId = 6934").toDouble(), 900.0);
    QCOMPARE(frm->bokDados->Mostrada(), TMovimentosMapa::PaginaSemContratos);
    auto *aviso = frm->bokDados->Pagina(TMovimentosMapa::PaginaSemContratos)->findChild<QLabel *>();
    QCOMPARE(aviso->text(), MsgSemContratos(GeracaoPorGrupo()));
    // The notices are worded by generation: here they speak of "Grupo" and "grupo", where the
    // window by line says "ramo".
    QVERIFY(MsgSemContratos(GeracaoPorGrupo()).endsWith("para esse Grupo."));
    QVERIFY(MsgContratosIncompletos(GeracaoPorGrupo()).contains("informações de grupo, resseguradoras"));
}

QTEST_MAIN(TestMovimentoContratos)
#include "tst_movimentocontratos.moc"
