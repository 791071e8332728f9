/*
 * Checks the search dialog TfrmBusca: the query it builds and what closing it does to the dataset
 * that called it. queryText runs the building steps directly on a dialog that is never shown. The
 * other tests call BuscaRegistro, which returns only after the dialog closes, so a DialogScript
 * registered beforehand does the checks and clicks while it is open. They share chamador_, which
 * init leaves on the second dependency of the current company and month: a choice must move it, a
 * cancel must not.
 */
#include "frame/Busca.h"
#include "frame/Global.h"
#include "support/DialogScript.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using vek::data::DataSet;

namespace {

// The dependencies of two companies in two months, as the registry page keeps them.
const char *const fixture = R"(
INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depCGC, depNome) VALUES ('01234', '2009-06-01', 1, '33000167000101', 'Filial Rio');
INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depCGC, depNome) VALUES ('01234', '2009-06-01', 2, '11144477735', 'Escritório Centro');
INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depCGC, depNome) VALUES ('01234', '2009-06-01', 3, '04252011000110', 'Agência Sul');
INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depCGC, depNome) VALUES ('01234', '2009-05-01', 1, '99999999999999', 'Mês anterior');
INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depCGC, depNome) VALUES ('05678', '2009-06-01', 1, '88888888888888', 'Outra empresa');
)";

// One request to the dialog: campos are the columns shown, chaves those that identify a row, and
// the two flags ask for the filters by current company and month.
struct Sql {
    QString tabela, where;
    QStringList campos, chaves;
    bool empresa, mes;
};

} // namespace

class TestBusca : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void queryText_data();
    void queryText();
    void choosingARowMovesTheCallersDataSet();
    void cancellingLeavesTheCallerWhereItWas();
    void wideColumnsKeepTheDialogOnTheScreen();

private:
    // Declared before chamador_, which reads through its connection, so that it is also destroyed
    // after it.
    std::unique_ptr<vek::test::TestDb> db_;
    std::unique_ptr<DataSet> chamador_;
};

void TestBusca::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    db_->exec(fixture);
    // Set before the datasets and dialogs are built, and cleared in cleanup before the database
    // behind it goes away.
    ConexaoBase = &db_->connection();
    // Has to precede the parameters below, which read EmpresaAtual and MesAnoAtual.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 6, 1)});
    // The caller: the dependencies page's own dataset, on its second row.
    chamador_ = std::make_unique<DataSet>(db_->connection(),
                                          "SELECT * FROM Dependencias WHERE entCodigo = :e AND mrfMesAno = :m ORDER BY depSeq");
    chamador_->params().set("e", EmpresaAtual);
    chamador_->params().set("m", MesAnoAtual);
    chamador_->open();
    // This caption and width are what choosingARowMovesTheCallersDataSet expects the dialog to
    // take over.
    chamador_->fieldByName("depNome").setDisplayLabel("Nome da dependência");
    chamador_->fieldByName("depNome").setDisplayWidth(30);
    chamador_->locate("depSeq", 2);
}

void TestBusca::cleanup()
{
    // The dataset goes first, while its connection still exists; the global pointer is cleared
    // before the database it points to is destroyed.
    chamador_.reset();
    ConexaoBase = nullptr;
    db_.reset();
}

void TestBusca::queryText_data()
{
    QTest::addColumn<Sql>("pedido");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("chaves");
    // Positions in the SELECT list, counted from 0, of key columns that were added only to
    // identify the row.
    QTest::addColumn<QList<int>>("ocultos");
    // Two shown fields take positions 0 and 1, so the three keys after them are 2, 3 and 4, all
    // hidden.
    QTest::newRow("dependencies page")
        << Sql{"Dependencias", "", {"depCGC", "depNome"}, {"entCodigo", "mrfMesAno", "depSeq"}, true, true}
        << "SELECT depCGC,depNome,entCodigo,mrfMesAno,depSeq\nFROM Dependencias\n"
           "WHERE Dependencias.entCodigo = :Entidade AND Dependencias.mrfMesAno = :MesAno\nORDER BY depCGC,depNome"
        << "entCodigo;mrfMesAno;depSeq" << QList<int>{2, 3, 4};
    // The key is already a listed field: it is not selected twice and stays visible.
    QTest::newRow("where and both filters")
        << Sql{"PGBLAdmin", "funCGC = '123'", {"pbadData"}, {"pbadData"}, true, true}
        << "SELECT pbadData\nFROM PGBLAdmin\n"
           "WHERE funCGC = '123' AND PGBLAdmin.entCodigo = :Entidade AND PGBLAdmin.mrfMesAno = :MesAno\n"
           "ORDER BY pbadData"
        << "pbadData" << QList<int>{};
    // With no keys given, the listed field becomes the key.
    QTest::newRow("no filter, no where: an empty line")
        << Sql{"Dependencias", "", {"depNome"}, {}, false, false}
        << "SELECT depNome\nFROM Dependencias\n\nORDER BY depNome" << "depNome" << QList<int>{};
    // The filter uses P, the alias of the first table, because both tables have entCodigo. In the
    // key list the qualifier is dropped: P.pesID becomes pesID.
    QTest::newRow("alias of a join, qualified names")
        << Sql{"Pessoas P, Entidades E", "P.entCodigo = E.entCodigo", {"P.pesNome", "E.entNome"}, {"P.pesID"}, true, false}
        << "SELECT P.pesNome,E.entNome,P.pesID\nFROM Pessoas P, Entidades E\n"
           "WHERE P.entCodigo = E.entCodigo AND P.entCodigo = :Entidade\nORDER BY P.pesNome,E.entNome"
        << "pesID" << QList<int>{2};
    QTest::newRow("month only")
        << Sql{"Dependencias", "", {"depNome"}, {"depSeq"}, false, true}
        << "SELECT depNome,depSeq\nFROM Dependencias\nWHERE Dependencias.mrfMesAno = :MesAno\nORDER BY depNome"
        << "depSeq" << QList<int>{1};
}

void TestBusca::queryText()
{
    QFETCH(Sql, pedido);
    QFETCH(QString, sql);
    QFETCH(QString, chaves);
    QFETCH(QList<int>, ocultos);
    TfrmBusca frm;
    frm.Tabela = pedido.tabela;
    frm.MontaCampos(pedido.campos, pedido.chaves);
    frm.LinhaWhere = TfrmBusca::MontaWhere(TfrmBusca::AliasTabela(pedido.tabela), pedido.where, pedido.empresa, pedido.mes);
    // Comes last, as it puts together the table, fields and condition set above.
    frm.MontaSQL();
    QCOMPARE(frm.sqlBusca->sql(), sql);
    QCOMPARE(frm.ListaChaves, chaves);
    QList<int> obtidos = frm.CamposOcultos.values();
    // Sorted so that the comparison does not depend on the order in which the container returns
    // its values.
    std::sort(obtidos.begin(), obtidos.end());
    QCOMPARE(obtidos, ocultos);
}

void TestBusca::choosingARowMovesTheCallersDataSet()
{
    vek::test::DialogScript script;
    script.dialog("frmBusca", [&](QDialog *d) {
        auto *frm = qobject_cast<TfrmBusca *>(d);
        QVERIFY(frm);
        QCOMPARE(frm->windowTitle(), "Busca");
        QCOMPARE(frm->findChild<QLabel *>("Label1")->text(), "Escolha o registro...");
        DataSet *q = frm->sqlBusca;
        // Only the current company and month, in the first field's order.
        QCOMPARE(q->recordCount(), 3);
        // The order is by depCGC as text: 04252011000110, 11144477735, 33000167000101, which puts
        // depSeq 3, 2, 1 in rows 0, 1, 2. Reading row 0 this way leaves the current row alone, as
        // the next check needs.
        QCOMPARE(q->rowValue(0, q->fieldByName("depSeq")).toInt(), 3);
        // Positioned on the caller's row.
        QCOMPARE(q->fieldByName("depSeq").asInteger(), 2);
        // recNo counts from 1 and grid rows from 0: the caller's row is record 2 and grid row 1.
        QCOMPARE(frm->grdBusca->currentIndex().row(), q->recNo() - 1);
        // The key columns are selected but not shown.
        QCOMPARE(frm->grdBusca->model()->columnCount(), 2);
        QCOMPARE(frm->grdBusca->model()->headerData(0, Qt::Horizontal).toString(), "CNPJ/CPF");
        // A caption left out comes from the caller's field, and so does its width.
        QCOMPARE(frm->grdBusca->model()->headerData(1, Qt::Horizontal).toString(), "Nome da dependência");
        QCOMPARE(q->fieldByName("depNome").displayWidth(), 30);
        // The masked number is shown; the query keeps the digits.
        QCOMPARE(frm->grdBusca->model()->index(1, 0).data().toString(), "111.444.777-35");
        QCOMPARE(q->fieldByName("depCGC").asString(), "11144477735");
        QVERIFY(frm->width() >= 560);

        // Moving in the grid must move the query as well, because the accepted row is taken from
        // there; row 0 is depSeq 3.
        frm->grdBusca->setCurrentIndex(frm->grdBusca->model()->index(0, 1));
        QCOMPARE(q->fieldByName("depSeq").asInteger(), 3);
        frm->findChild<QPushButton *>("btnCria")->click();
    });
    // Each field is written as name, caption, width and mask. An empty caption and a width of 0
    // both fall back on the caller's field, here "Nome da dependência" and 30.
    TfrmBusca::BuscaRegistro(*chamador_, "Dependencias", "", {"depCGC,CNPJ/CPF,,CPFCGC", "depNome,,0"},
                             {"entCodigo", "mrfMesAno", "depSeq"}, true, true);
    // If the dialog never opened, the checks inside the script would never run; this keeps the
    // test from passing in that case.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(chamador_->fieldByName("depSeq").asInteger(), 3);
    QCOMPARE(chamador_->fieldByName("depNome").asString(), "Agência Sul");
}

void TestBusca::cancellingLeavesTheCallerWhereItWas()
{
    // A pending edit is posted first.
    chamador_->edit();
    // Left unposted on purpose: the dialog's own query can show the new name only if BuscaRegistro
    // stores it before opening.
    chamador_->fieldByName("depNome").setValue("Escritório Norte");
    vek::test::DialogScript script;
    script.dialog("frmBusca", [&](QDialog *d) {
        auto *frm = qobject_cast<TfrmBusca *>(d);
        // Without key fields the listed ones are the key.
        QCOMPARE(frm->ListaChaves, "depNome");
        QCOMPARE(frm->sqlBusca->fieldByName("depNome").asString(), "Escritório Norte");
        // By name, the first row is "Agência Sul", depSeq 3. The dialog thus leaves the caller's
        // row before the cancel, and a caller still on 2 means something.
        frm->sqlBusca->first();
        frm->findChild<QPushButton *>("btnCancela")->click();
    });
    TfrmBusca::BuscaRegistro(*chamador_, "Dependencias", "", {"depNome"}, {}, true, true);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(chamador_->fieldByName("depSeq").asInteger(), 2);
    // Cancelling gives up the choice, not the edit: the new name stays stored.
    QVERIFY(!chamador_->isEditing());
    QCOMPARE(db_->connection().scalar("SELECT depNome FROM Dependencias WHERE entCodigo = '01234' AND depSeq = 2 "
                                      "AND mrfMesAno = '2009-06-01'")
                 .toString(),
             "Escritório Norte");

    // Closing by the window's box is no choice either.
    script.dialog("frmBusca", [&](QDialog *d) {
        // The last name is "Filial Rio", depSeq 1, again a row other than the caller's.
        qobject_cast<TfrmBusca *>(d)->sqlBusca->last();
        d->close();
    });
    TfrmBusca::BuscaRegistro(*chamador_, "Dependencias", "", {"depNome"}, {"depSeq"}, true, true);
    QCOMPARE(chamador_->fieldByName("depSeq").asInteger(), 2);
}

// Columns wider together than the screen widen the dialog only as far as
// the screen's free area, its frame included.
void TestBusca::wideColumnsKeepTheDialogOnTheScreen()
{
    vek::test::DialogScript script;
    script.dialog("frmBusca", [&](QDialog *d) {
        auto *frm = qobject_cast<TfrmBusca *>(d);
        QVERIFY(frm);
        const QRect livre = d->screen()->availableGeometry();
        // Precondition of the test: on a screen wide enough for the column, the limit below would
        // prove nothing.
        QVERIFY2(frm->grdBusca->columnWidth(1) > livre.width(), "the column asked for is not wider than the screen");
        // frameGeometry includes the window's borders, which width() leaves out.
        QVERIFY2(d->frameGeometry().width() <= livre.width(),
                 qPrintable(QString("%1 px on a screen of %2").arg(d->frameGeometry().width()).arg(livre.width())));
        QVERIFY(d->width() >= 560);
        d->findChild<QPushButton *>("btnCancela")->click();
    });
    // The 400 is the display width of depSeq, the second column. As it is listed as well as being
    // the key, it stays visible.
    TfrmBusca::BuscaRegistro(*chamador_, "Dependencias", "", {"depNome", "depSeq,,400"}, {"depSeq"}, true, true);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

QTEST_MAIN(TestBusca)
#include "tst_busca.moc"
