// The totals of the maps by line: the crosstab on the sample insurer's
// January 2010 with a line it does not operate and values the window must
// leave out, the headings found by field id whatever their order, the number
// format under another locale, the window opened from the maps' "&Totais",
// and its figures on one line each at the widest values the fields hold.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOGrid.h"
#include "operations/Mapas.h"
#include "operations/TotaisMapas.h"
#include "platform/report/DataSource.h"
#include "platform/sql/Connection.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/MesAlargado.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QFontMetrics>
#include <QLocale>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

const QDate Janeiro(2010, 1, 1);

// A line in force that the company does not operate, with a value of another
// company; a field of Quadro 51A holding a value; a field of Quadro 2 ended.
void Extras(vek::test::TestDb &db)
{
    db.exec("INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) "
            "VALUES ('67', '02', 'Riscos de Engenharia', '2001-01-01', '2100-01-01');"
            "INSERT INTO RamosOperacao VALUES ('01007', '2010-01-01', '67', '02');"
            "INSERT INTO ValoresMovRamos VALUES ('01007', '2010-01-01', '67', '02', 990, 999);"
            "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo) "
            "VALUES (9901, 'VALORQ318A', 'VALORESMOVRAMOS', 318, 'Aceites do Quadro 51A');"
            "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) "
            "VALUES (9901, 1, '2001-01-01', '2100-01-01');"
            "INSERT INTO ValoresMovRamos VALUES ('05432', '2010-01-01', '31', '05', 9901, 77);"
            "INSERT INTO ValoresMovRamos VALUES ('05432', '2010-01-01', '31', '05', 8103, 55);");
}

int Coluna(const TTabelaTotaisMapas &t, const QString &titulo)
{
    return int(t.Titulos.indexOf(titulo));
}

} // namespace

class TestTotaisMapas : public QObject {
    Q_OBJECT
private slots:
    void totaisDoMes();
    void cabecalhosPeloCampo();
    void formatoBrasileiro();
    void janelaDoBotaoTotais();
    void figurasNumaLinha();
};

void TestTotaisMapas::totaisDoMes()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    Extras(db);
    const TTabelaTotaisMapas t = MontaTotaisMapas(db.connection(), "05432", Janeiro);
    // One row per line in force, by group code and name: the sample's lines come in order (other
    // lines of the sample may stand between them).
    qsizetype anterior = -1;
    for (const QString rotulo : {"01 - Compreensivo Residencial", "02 - Riscos de Engenharia",
                                 "05 - Automóvel - Casco", "09 - Vida em Grupo"}) {
        const qsizetype i = t.Rotulos.indexOf(rotulo);
        QVERIFY2(i > anterior, qPrintable(rotulo + " fora de ordem em " + t.Rotulos.join(" | ")));
        anterior = i;
    }
    QCOMPARE(QStringList(t.Rotulos).removeDuplicates(), 0);
    const int premio = Coluna(t, "Resultado Líquido de Prêmios Ganhos - Seguro Direto");
    QVERIFY(premio >= 0);
    QCOMPARE(t.Quadros[premio], QString("Quadro 11"));
    // Quadro 11's field 990: each line's value in its column, 0,00 for the
    // line not operated (another company's value is not counted).
    const int f990 = Coluna(t, "Prêmios Emitidos");
    QVERIFY2(f990 >= 0, qPrintable(t.Titulos.join(" | ")));
    QCOMPARE(t.Valores[0][f990], QString("200,00"));
    QCOMPARE(t.Valores[1][f990], QString("0,00"));
    QCOMPARE(t.Valores[2][f990], QString("500,00"));
    QCOMPARE(t.Valores[3][f990], QString("100,00"));
    QCOMPARE(t.Totais[f990], QString("800,00"));
    for (const QStringList &linha : t.Valores)
        QCOMPARE(linha.size(), t.Titulos.size());
    QCOMPARE(t.Totais.size(), t.Titulos.size());
    // A field ended before the month and a field of Quadro 51A have no column.
    QCOMPARE(Coluna(t, "Prêmio Ganho - Até 2009"), -1);
    QCOMPARE(Coluna(t, "Aceites do Quadro 51A"), -1);
    QVERIFY(!t.Quadros.contains("Quadro 51A") && !t.Quadros.contains("Quadro 100"));
}

void TestTotaisMapas::cabecalhosPeloCampo()
{
    // Headings in an order other than the columns', one number in the form "Q51".
    vek::report::RowsDataSource titulos({"QUANUM", "cmpID", "CMPTITULO"});
    titulos.appendRow({"Q51", 30, "Repasse"});
    titulos.appendRow({"3", 20, "Provisões"});
    titulos.appendRow({"2", 10, "Prêmio Ganho"});
    QStringList quadros, campos;
    CabecalhosTotaisMapas({"ID_10", "ID_20", "ID_30"}, titulos, quadros, campos);
    QCOMPARE(quadros, QStringList({"Quadro 2", "Quadro 3", "Quadro 51"}));
    QCOMPARE(campos, QStringList({"Prêmio Ganho", "Provisões", "Repasse"}));
}

void TestTotaisMapas::formatoBrasileiro()
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString texto = FormataTotalMapas(1234567.5);
    const QString negativo = FormataTotalMapas(-0.5);
    QLocale::setDefault(antes);
    QCOMPARE(texto, QString("1.234.567,50"));
    QCOMPARE(negativo, QString("-0,50"));
}

void TestTotaisMapas::janelaDoBotaoTotais()
{
    auto fx = vek::test::MainWindowFixture::withSample(Extras);
    fx->principal().ItemMenu("Mapas1")->trigger();
    auto *frm = fx->principal().findChild<TfrmMapas *>("frmMapas");
    QVERIFY(frm);
    // What was typed is saved before the totals are read.
    frm->outPaginas->setCurrentRow(ProcuraItemQuadro(frm->Itens(), 25));
    TKERVODBCtrlGridVEKTipo1 *g25 = frm->Grade(25);
    int linha994 = -1;
    for (int i = 0; i < g25->RowCount(); ++i)
        if (g25->GetKey(i).toInt() == 994)
            linha994 = i;
    vek::test::typeInto(g25->Edit(linha994), "7");
    // What the modal window shows, read while it is open; "&Sair" closes it.
    QStringList primeiraLinha, totais, cabecalhos;
    int linhas = 0;
    vek::test::DialogScript script;
    script.dialog("frmTotaisMapas", [&](QDialog *d) {
        auto *t = qobject_cast<TfrmTotaisMapas *>(d);
        QVERIFY(t);
        TKervoStringGridEx *g = t->KervoStringGridEx1;
        linhas = g->RowCount();
        for (int c = 0; c < 2; ++c) {
            primeiraLinha << g->GetCell(c, 0);
            totais << g->GetCell(c, linhas - 1);
            cabecalhos << g->Columns().GetItem(c)->Caption();
        }
        t->btnSair->click();
    });
    frm->btnTotais->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT vdrValor FROM ValoresMovRamos WHERE entCodigo = '05432' "
                                          "AND mrfMesAno = '2010-01-01' AND ramCodigo = '14' AND cmpID = 994").toDouble(),
             7.0);
    QVERIFY(!frm->btnDesfaz->isEnabled());
    // The title row and "TOTAIS" around one row per line in force.
    QCOMPARE(linhas, MontaTotaisMapas(fx->db().connection(), "05432", Janeiro).Rotulos.size() + 2);
    QCOMPARE(cabecalhos[0], QString("Quadro"));
    // The first quadro with fields in force: Quadro 2, the premiums.
    QCOMPARE(cabecalhos[1], QString("Quadro 2"));
    QCOMPARE(primeiraLinha[0], QString("Grupo de Ramos / Ramos de Seguro"));
    QCOMPARE(totais[0], QString("TOTAIS"));
    QVERIFY(!totais[1].isEmpty());
}

void TestTotaisMapas::figurasNumaLinha()
{
    auto fx = vek::test::MainWindowFixture::withSample(
        [](vek::test::TestDb &db) { vek::test::AlargaMeses(db, "05432", {Janeiro}); });
    fx->principal().ItemMenu("Mapas1")->trigger();
    auto *frm = fx->principal().findChild<TfrmMapas *>("frmMapas");
    QVERIFY(frm);
    // A figure broken over two lines parts its sign from its digits.
    QStringList partidas;
    int negativas = 0;
    vek::test::DialogScript script;
    script.dialog("frmTotaisMapas", [&](QDialog *d) {
        TKervoStringGridEx *g = qobject_cast<TfrmTotaisMapas *>(d)->KervoStringGridEx1;
        for (int c = 1; c < g->Columns().Count(); ++c) {
            // A cell is drawn within its column less the grid line.
            const int largura = g->Columns().GetItem(c)->Width() - (g->showGrid() ? 1 : 0);
            const QFontMetrics fm(g->Columns().GetItem(c)->Font().Font);
            for (int l = 1; l < g->RowCount(); ++l) {
                const QString texto = g->GetCell(c, l);
                negativas += texto.startsWith(QLatin1Char('-')) ? 1 : 0;
                if (TKStringGrid::LinhasCelula(texto, largura, fm).size() > 1 || fm.horizontalAdvance(texto) + 6 > largura)
                    partidas << QStringLiteral("%1,%2: %3 em %4 px").arg(c).arg(l).arg(texto).arg(largura);
            }
        }
        qobject_cast<TfrmTotaisMapas *>(d)->btnSair->click();
    });
    frm->btnTotais->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(negativas > 0);
    QVERIFY2(partidas.isEmpty(), qPrintable(partidas.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestTotaisMapas)
#include "tst_totaismapas.moc"
