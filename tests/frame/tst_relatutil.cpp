/*
 * Checks the crosstab reports from the SQL text to the laid-out page. The query tests let
 * BuildCrosstabQuery run a column query and write one aggregate column per id, then run the result
 * through executa and compare the rows that linhas reads. The layout tests need no database: they
 * give BuildCrosstabReport rows held in memory, with ColunaPivot first and ID_n fields after it,
 * and inspect the bands or the pages that rpt::layout makes. The report keeps the address of its
 * data source, so the source must live until the layout is done. A successful build also empties
 * the parameter list it is given, so each further build needs a new one.
 */
#include "frame/Global.h"
#include "frame/RelatUtilU.h"
#include "platform/report/Layout.h"
#include "platform/sql/Query.h"
#include "support/TestDb.h"

#include <QtTest>

namespace rpt = vek::report;

namespace {

// Fields 101-103 of quadro 16 valid in July 2009 (104 expired), values of two
// lines of business for company 01234 and one value of another company. The
// quadro is the test's own: the reference fields of quadro 16 move to 25.
const char *const Fixture = R"(
UPDATE bib_DefCampos SET quaID = 25 WHERE quaID = 16;
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('18', '01', 'Incêndio');
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Automóvel');
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('14', '01', 'Compreensivo');
INSERT INTO bib_DefCampos (cmpID, quaID, cmpTitulo) VALUES (101, 16, 'Prêmios Emitidos');
INSERT INTO bib_DefCampos (cmpID, quaID, cmpTitulo) VALUES (102, 16, 'Prêmios Cedidos');
INSERT INTO bib_DefCampos (cmpID, quaID, cmpTitulo) VALUES (103, 16, 'Variação');
INSERT INTO bib_DefCampos (cmpID, quaID, cmpTitulo) VALUES (104, 16, 'Campo Antigo');
INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES (101, 1, '2000-01-01', '2099-12-01');
INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES (102, 3, '2000-01-01', '2099-12-01');
INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES (103, 2, '2000-01-01', '2099-12-01');
INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES (104, 4, '2000-01-01', '2005-12-01');
INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2009-07-01'), ('09999', '2009-07-01');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
    ('01234', '2009-07-01', '31', '05'), ('01234', '2009-07-01', '18', '01'), ('01234', '2009-07-01', '14', '01'),
    ('09999', '2009-07-01', '18', '01');
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES
    ('01234', '2009-07-01', '05', '31', 101, 1000.5), ('01234', '2009-07-01', '05', '31', 102, 200),
    ('01234', '2009-07-01', '01', '18', 101, 10), ('01234', '2009-07-01', '01', '18', 104, 99),
    ('01234', '2009-07-01', '01', '14', 101, 0), ('09999', '2009-07-01', '01', '18', 101, 5000);
)";

// Gives the id first and the caption second; cmpNumero is there for the order. Both ends of the
// validity count, so July 2009 keeps 101, 102 and 103 and drops 104, which ended in 2005. By
// cmpNumero the order is 101, 103, 102, not that of the ids.
const char *const Colunas =
    "SELECT B.cmpID, B.cmpTitulo, Vg.cmpNumero FROM bib_DefCampos B, VigenciaCampos Vg "
    "WHERE B.quaID = :quaID AND B.cmpID = Vg.cmpID AND Vg.vgcFimVigencia >= :mrfMesAno "
    "AND Vg.vgcInicioVigencia <= :mrfMesAno ORDER BY Vg.cmpNumero";

// Stops at "in " on purpose: for quadro 16 the builder appends the list of column ids, and without
// that list the statement is incomplete. The test on vdrValor removes zero values before grouping,
// so a line of business with nothing else has no row at all.
const char *const From =
    "FROM RamosSeguros Rs INNER JOIN ValoresMovRamos B ON B.graCodigo = Rs.graCodigo AND B.ramCodigo = Rs.ramCodigo "
    "WHERE B.entCodigo = :entCodigo AND B.mrfMesAno = :mrfMesAno AND B.vdrValor <> 0 AND B.cmpID in ";

// Values for the column query only; those of the finished crosstab are bound in executa. The name
// is given as MRFMESANO while Colunas writes :mrfMesAno, so the tests also depend on names
// matching regardless of case.
TParametrosConsultas parametros(int quaID)
{
    TParametrosConsultas p;
    AddCrosstabParam(p, QStringLiteral("quaID"), quaID, vek::FieldType::Integer);
    AddCrosstabParam(p, QStringLiteral("MRFMESANO"), QDate(2009, 7, 1), vek::FieldType::DateTime);
    return p;
}

// Runs a built crosstab for company 01234 in July 2009.
rpt::QueryDataSource executa(vek::sql::Connection &c, const QString &sql)
{
    rpt::QueryDataSource q(&c, sql);
    // The text of From still holds :entCodigo and :mrfMesAno after the build, so both get their
    // values here, before the query opens.
    DefineParametro(q, QStringLiteral("entCodigo"), QStringLiteral("01234"), vek::FieldType::String);
    DefineParametro(q, QStringLiteral("mrfMesAno"), QDate(2009, 7, 1), vek::FieldType::DateTime);
    q.open();
    // Handed over already open. It was made with a pointer to the connection, so the caller's
    // database has to outlive it.
    return q;
}

// Reads every row as a list of values in field order. It starts from first(), so the same source
// can be read again, as the 13-digit check does.
QList<QVariantList> linhas(rpt::QueryDataSource &q)
{
    QList<QVariantList> r;
    for (q.first(); !q.eof(); q.next()) {
        QVariantList row;
        for (const QString &f : q.fieldNames())
            row << q.value(f);
        r << row;
    }
    return r;
}

// A crosstab result of n value columns named ID_1..ID_n, with one row.
rpt::RowsDataSource dados(int n)
{
    // The value of column k is k itself, so a printed number tells which column it came from: ID_5
    // prints as 5,00.
    QStringList campos{QStringLiteral("ColunaPivot")};
    QVariantList linha{QStringLiteral("01 - Incêndio")};
    for (int k = 1; k <= n; ++k) {
        campos << QStringLiteral("ID_%1").arg(k);
        linha << double(k);
    }
    rpt::RowsDataSource ds(campos);
    ds.appendRow(linha);
    return ds;
}


} // namespace

// The slots ending in _data feed the slot of the same name, one run per row. Tests that need SQL
// create their own TestDb, so the changes one makes to its tables do not reach another.
class TestRelatUtil : public QObject {
    Q_OBJECT
private slots:
    void crosstabWithTotalRow();
    void crosstabVariants();
    void crosstabWithoutColumns();
    void columnCaption();
    void crosstabLayout_data();
    void crosstabLayout();
    void tallHeadings();
    void totalRowKeepsWithTheLineAbove();
    void valuesStandClearOfTheRules_data();
    void valuesStandClearOfTheRules();
    void layoutNeedsItsBands();
    void widestValuesAndLongNames();
};

// Follows one crosstab through its variations: a caption of one expression, a caption of two, and
// sums too long for careless arithmetic.
void TestRelatUtil::crosstabWithTotalRow()
{
    vek::test::TestDb db;
    db.exec(Fixture);
    TParametrosConsultas params = parametros(16);
    QString sql;
    // The three flags are, in order, a total row, a total column, and columns named by id. Here
    // they give a "Total" row, no "Total" field, and names such as ID_101.
    QVERIFY(BuildCrosstabQuery(db.connection(), QStringLiteral("Rs.graCodigo || ' - ' || Rs.ramNome"),
                               QStringLiteral("B.cmpId"), QStringLiteral("B.vdrValor"), QStringLiteral("Sum"),
                               Colunas, From, QStringLiteral(" GROUP BY Rs.graCodigo, Rs.ramNome"),
                               QStringLiteral(" ORDER BY Rs.graCodigo, Rs.ramNome"), 16, params, true, false, true,
                               sql));
    QVERIFY(params.isEmpty());
    // The appended ids follow the order of the column query, with the expired 104 left out.
    QVERIFY2(sql.contains(QStringLiteral("B.cmpID in ( 101,103,102 )")), qPrintable(sql));
    // The 0 for other ids makes a line without a value for some column show 0.0 there instead of
    // NULL, as both lines do under ID_103.
    QVERIFY2(sql.contains(QStringLiteral("Sum(IIF(B.cmpId = 103, B.vdrValor, 0)) AS ID_103")), qPrintable(sql));

    rpt::QueryDataSource q = executa(db.connection(), sql);
    QCOMPARE(q.fieldNames(), (QStringList{"ColunaPivot", "ID_101", "ID_103", "ID_102"}));
    // Lines in the order asked for, without the line whose values are all zero
    // and without the expired field; the total row last, over every column.
    const QList<QVariantList> expected{
        {"01 - Incêndio", 10.0, 0.0, 0.0},
        {"05 - Automóvel", 1000.5, 0.0, 200.0},
        {"Total", 1010.5, 0.0, 200.0},
    };
    QCOMPARE(linhas(q), expected);

    // A caption of two expressions: the first leads, the total row names itself there.
    params = parametros(16);
    // Only the comma between the two expressions separates them; the one inside the quoted ', '
    // belongs to the text. The last expression becomes ColunaPivot, and the one before it keeps
    // its column name, graCodigo.
    QVERIFY(BuildCrosstabQuery(db.connection(), QStringLiteral("Rs.graCodigo, Rs.ramNome || ', ' || Rs.ramCodigo"),
                               QStringLiteral("B.cmpId"), QStringLiteral("B.vdrValor"), QStringLiteral("Sum"),
                               Colunas, From, QStringLiteral(" GROUP BY Rs.graCodigo, Rs.ramNome"),
                               QStringLiteral(" ORDER BY Rs.graCodigo DESC"), 16, params, true, false, true, sql));
    rpt::QueryDataSource dois = executa(db.connection(), sql);
    QCOMPARE(dois.fieldNames(), (QStringList{"graCodigo", "ColunaPivot", "ID_101", "ID_103", "ID_102"}));
    const QList<QVariantList> expectedDois{
        {"05", "Automóvel, 31", 1000.5, 0.0, 200.0},
        {"01", "Incêndio, 18", 10.0, 0.0, 0.0},
    };
    QList<QVariantList> obtidas = linhas(dois);
    // The size is checked first because takeLast needs a list that is not empty. It also shows
    // that the total row stays last although the lines are ordered descending.
    QCOMPARE(obtidas.size(), 3);
    const QVariantList total = obtidas.takeLast();
    QCOMPARE(obtidas, expectedDois);
    QCOMPARE(total.first(), QVariant("Total"));
    // The second caption field has nothing to say in the total row, so it is NULL and not an empty
    // text.
    QVERIFY(total[1].isNull());
    QCOMPARE(total.mid(2), (QVariantList{1010.5, 0.0, 200.0}));

    // The total row sums as decimals: two lines of 13 digits total to the cent.
    db.exec("UPDATE ValoresMovRamos SET vdrValor = 8765432109876.54 WHERE cmpID = 101 AND entCodigo = '01234' "
            "AND ramCodigo IN ('31', '18');");
    // The list was emptied by the build before, so it is filled again.
    params = parametros(16);
    QVERIFY(BuildCrosstabQuery(db.connection(), QStringLiteral("Rs.graCodigo || ' - ' || Rs.ramNome"),
                               QStringLiteral("B.cmpId"), QStringLiteral("B.vdrValor"), QStringLiteral("Sum"),
                               Colunas, From, QStringLiteral(" GROUP BY Rs.graCodigo, Rs.ramNome"),
                               QStringLiteral(" ORDER BY Rs.graCodigo, Rs.ramNome"), 16, params, true, false, true,
                               sql));
    rpt::QueryDataSource largo = executa(db.connection(), sql);
    // 8765432109876.54 twice is 17530864219753.08. Comparing the text makes any lost or added
    // decimal visible.
    QCOMPARE(linhas(largo).last().at(1).toString(), QStringLiteral("17530864219753.08"));
    QCOMPARE(rpt::displayValue(linhas(largo).last().at(1), vek::FieldType::Unknown, QStringLiteral(",#0.00")),
             QStringLiteral("17.530.864.219.753,08"));
}

// Turns each flag the other way and swaps the roles: the fields become the lines and the lines of
// business become the columns.
void TestRelatUtil::crosstabVariants()
{
    vek::test::TestDb db;
    db.exec(Fixture);
    // The caption O'Auto holds a quote, so it has to survive being written into the SQL as a
    // column name and come back unchanged as a field name.
    db.exec("CREATE TABLE Colunas (id VARCHAR(2), titulo VARCHAR(30), ordem INTEGER);"
            "INSERT INTO Colunas VALUES ('18', 'Incêndio', 1);"
            "INSERT INTO Colunas VALUES ('31', 'O''Auto', 2);");
    TParametrosConsultas none;

    // Text ids are quoted; without ColunaPorID the columns take the captions;
    // a quadro outside the list appends nothing to From; a total column.
    QString sql;
    QVERIFY(BuildCrosstabQuery(db.connection(), QStringLiteral("B.cmpID"), QStringLiteral("B.ramCodigo"),
                               QStringLiteral("B.vdrValor"), QStringLiteral("Max"),
                               QStringLiteral("SELECT id, titulo FROM Colunas ORDER BY ordem"),
                               QStringLiteral("FROM ValoresMovRamos B WHERE B.entCodigo = :entCodigo AND "
                                              "B.mrfMesAno = :mrfMesAno"),
                               QStringLiteral(" GROUP BY B.cmpID"), QStringLiteral(" ORDER BY B.cmpID DESC"), 0, none,
                               false, true, false, sql));
    QVERIFY2(sql.contains(QStringLiteral("IIF(B.ramCodigo = '31', B.vdrValor, 0)")), qPrintable(sql));
    QVERIFY2(sql.contains(QStringLiteral("GROUP BY B.cmpID ORDER BY B.cmpID DESC")), qPrintable(sql));
    // With quadro 0 the given From is already complete, so a list of ids after it would break the
    // statement.
    QVERIFY(!sql.contains(QStringLiteral("( '18'")));
    rpt::QueryDataSource q = executa(db.connection(), sql);
    QCOMPARE(q.fieldNames(), (QStringList{"ColunaPivot", "Incêndio", "O'Auto", "Total"}));
    const QList<QVariantList> expected{
        {qint64(104), 99.0, 0.0, 99.0},
        {qint64(102), 0.0, 200.0, 200.0},
        {qint64(101), 10.0, 1000.5, 1010.5},
    };
    QCOMPARE(linhas(q), expected);

    // An error of the column query reaches the caller.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError,
                             BuildCrosstabQuery(db.connection(), "x", "y", "z", "Sum", "SELECT * FROM NaoExiste", "",
                                                "", "", 16, none, true, false, true, sql));
}

void TestRelatUtil::crosstabWithoutColumns()
{
    // No field valid in the month: nothing to print, and no "in ( )".
    vek::test::TestDb db;
    db.exec(Fixture);
    TParametrosConsultas params = parametros(17);
    // Starts with some text so that the last check proves the builder cleared it, and not that it
    // was empty all along.
    QString sql = QStringLiteral("old");
    // False tells the caller there is nothing to run, which is a different outcome from the
    // exception a failing column query raises.
    QVERIFY(!BuildCrosstabQuery(db.connection(), QStringLiteral("Rs.ramNome"), QStringLiteral("B.cmpId"),
                                QStringLiteral("B.vdrValor"), QStringLiteral("Sum"), Colunas, From,
                                QStringLiteral(" GROUP BY Rs.ramNome"), QString(), 17, params, true, false, true, sql));
    QVERIFY(sql.isEmpty());
}

// The number after ID_ is looked up among the ids, whatever the case of the prefix. A name that
// finds no id, or has no such prefix, is returned unchanged, so a heading is never blank for want
// of a title.
void TestRelatUtil::columnCaption()
{
    // Caption first and id second, the reverse of the column query's order.
    rpt::RowsDataSource titulos({QStringLiteral("cmpTitulo"), QStringLiteral("cmpID")});
    titulos.appendRow({QStringLiteral("Prêmios"), 56});
    titulos.appendRow({QStringLiteral("Sinistros"), 57});
    QCOMPARE(CrosstabColumnCaption(QStringLiteral("ID_57"), titulos), QStringLiteral("Sinistros"));
    QCOMPARE(CrosstabColumnCaption(QStringLiteral("id_56"), titulos), QStringLiteral("Prêmios"));
    QCOMPARE(CrosstabColumnCaption(QStringLiteral("ID_99"), titulos), QStringLiteral("ID_99"));
    QCOMPARE(CrosstabColumnCaption(QStringLiteral("Total"), titulos), QStringLiteral("Total"));
}

// The expected shape follows from two roundings up: lines = fields / most per line, then cells =
// fields / lines. For 17 fields and at most 8, that is 3 lines of 6 cells, filled 6, 6 and 5, with
// one place left over (resto). For 10 it is 2 lines of 5, not 8 and 2.
void TestRelatUtil::crosstabLayout_data()
{
    QTest::addColumn<int>("campos");
    QTest::addColumn<int>("porLinha");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("celulas");
    QTest::addColumn<bool>("resto");
    QTest::newRow("3 of 8") << 3 << 8 << 1 << 3 << false;
    QTest::newRow("8 of 8") << 8 << 8 << 1 << 8 << false;
    QTest::newRow("10 of 8") << 10 << 8 << 2 << 5 << false;
    QTest::newRow("9 of 8") << 9 << 8 << 2 << 5 << true;
    QTest::newRow("16 of 8") << 16 << 8 << 2 << 8 << false;
    QTest::newRow("17 of 8") << 17 << 8 << 3 << 6 << true;
}

void TestRelatUtil::crosstabLayout()
{
    QFETCH(int, campos);
    QFETCH(int, porLinha);
    QFETCH(int, linhas);
    QFETCH(int, celulas);
    QFETCH(bool, resto);
    rpt::RowsDataSource ds = dados(campos);
    // Without titles every heading falls back to its field name.
    rpt::RowsDataSource titulos({QStringLiteral("t"), QStringLiteral("id")});
    rpt::Report r;
    // The bands start with height 0; the builder gives them the height their lines need, as the
    // checks below confirm.
    rpt::Band *cab = r.addBand(rpt::BandType::ColumnHeader, QStringLiteral("cab"), 0);
    rpt::Band *det = r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 0);
    BuildCrosstabReport(r, QStringLiteral("Grupo - Ramo de Seguro"), ds, porLinha, titulos);

    QCOMPARE(r.dataSource, &ds);
    // Integer division, so some units may stay unused: 5 cells get 414 / 5 = 82 each and leave 4.
    const int largura = (718 - 304) / celulas;
    const double h = cab->height / linhas;
    QVERIFY(h >= 20); // a heading line is its text plus 5
    QCOMPARE(det->height, 15.0 * linhas);
    for (int k = 1; k <= campos; ++k) {
        // m is the line and p the place in it, both from 0. With 5 cells a line, column 7 has m =
        // 6 / 5 = 1 and p = 6 % 5 = 1, so its left edge is 301 + 82 = 383.
        const int m = (k - 1) / celulas, p = (k - 1) % celulas;
        const QRectF c = cab->item(QStringLiteral("shpCabecalho%1").arg(k))->rect;
        QCOMPARE(c.left(), 301.0 + largura * p);
        QCOMPARE(c.top(), h * m);
        // The extra unit makes each cell overlap the next one, so neighbours share a single rule
        // instead of drawing two side by side.
        QCOMPARE(c.width(), largura + 1.0);
        const QRectF d = det->item(QStringLiteral("shpDetalhe%1").arg(k))->rect;
        QCOMPARE(d.left(), c.left());
        // Detail cells begin one unit above their line, over the bottom rule of what is printed
        // above them.
        QCOMPARE(d.top(), 15.0 * m - 1);
        const rpt::Item *v = det->item(QStringLiteral("txtDetalhe%1").arg(k));
        QCOMPARE(v->field, QStringLiteral("ID_%1").arg(k));
        QCOMPARE(v->mask, QStringLiteral(",#0.00"));
    }
    // The filler cell exists only when the last line is short; a full last line must not get an
    // empty one.
    QCOMPARE(cab->item(QStringLiteral("shpCabecalhoResto")) != nullptr, resto);
    QCOMPARE(det->item(QStringLiteral("shpDetalheResto")) != nullptr, resto);
    if (resto) {
        // Cells in use on the last line. For 17 fields in lines of 6 it is 17 - 6 * 2 = 5, so the
        // filler starts at 301 + 69 * 5 = 646, 29 units down, and is 69 + 1 = 70 wide.
        const int usadas = campos - celulas * (linhas - 1);
        QCOMPARE(det->item(QStringLiteral("shpDetalheResto"))->rect,
                 QRectF(301 + largura * usadas, 15 * (linhas - 1) - 1, largura * (celulas - usadas) + 1, 16));
    }
    // The border follows the cells really drawn, not the full width: 8 cells of 51 give 302 + 408
    // = 710.
    QCOMPARE(cab->item(QStringLiteral("shpBordaCabecalho"))->rect.width(), 302.0 + celulas * largura);

    // The laid-out page shows the values with the mask.
    const rpt::Document doc = rpt::layout(r);
    // The last column holds its own number, so 17 fields must end in 17,00.
    QCOMPARE(doc.pages.first().text(QStringLiteral("txtDetalhe%1").arg(campos)), QStringLiteral("%1,00").arg(campos));
    QCOMPARE(doc.pages.first().text(QStringLiteral("txtDetalhe0")), QStringLiteral("01 - Incêndio"));
}

void TestRelatUtil::tallHeadings()
{
    // A heading longer than its cell wraps and makes every heading line taller.
    rpt::RowsDataSource ds = dados(8);
    rpt::RowsDataSource titulos({QStringLiteral("t"), QStringLiteral("id")});
    titulos.appendRow({QStringLiteral("Prêmios Retidos Líquidos de Cancelamentos e Restituições"), 3});
    rpt::Report r;
    rpt::Band *cab = r.addBand(rpt::BandType::ColumnHeader, QStringLiteral("cab"), 0);
    r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 0);
    r.addBand(rpt::BandType::Summary, QStringLiteral("res"), 10);
    // Eight fields at four a line give two lines of four cells, each 414 / 4 = 103 wide. Only
    // field 3, on the first line, has a long title.
    BuildCrosstabReport(r, QStringLiteral("Grupo - Ramo de Seguro"), ds, 4, titulos);

    const rpt::Item *longo = cab->item(QStringLiteral("lblCabecalho3"));
    // Counts the lines with the label's own font and width, so the expected heights follow the
    // fonts of the machine and are not fixed numbers.
    const int linhasTexto = int(rpt::wrapText(longo->font, longo->caption, longo->rect.width()).size());
    QVERIFY(linhasTexto > 1);
    QCOMPARE(longo->rect.height(), 15.0 * linhasTexto);
    // Three lines of text, for example, give 15 * 3 + 5 = 50, and a band of 100 for the two
    // heading lines.
    const double h = 15.0 * linhasTexto + 5;
    QCOMPARE(cab->height, 2 * h);
    // Column 7 is third on the second line: two cells of 103 to its left and one heading line
    // above. Its short caption does not make that line lower than the first.
    QCOMPARE(cab->item(QStringLiteral("shpCabecalho7"))->rect, QRectF(301 + 2 * 103, h, 104, h));
    // A heading cell with another line under it reaches one unit into that line to share the rule;
    // the last line, checked above, has no such extra.
    QCOMPARE(cab->item(QStringLiteral("shpCabecalho1"))->rect.height(), h + 1);
    QCOMPARE(cab->item(QStringLiteral("lblCabecalho5"))->rect.top(), h + 5);
    // The cell of the row caption spans all the heading lines instead of repeating on each.
    QCOMPARE(cab->item(QStringLiteral("shpCabecalho0"))->rect.height(), 2 * h - 1);
    // The summary band is optional: only this test adds one, and the builder then draws a closing
    // line in it.
    QVERIFY(r.band(QStringLiteral("res"))->item(QStringLiteral("shpLinhaResumo")));
}

void TestRelatUtil::totalRowKeepsWithTheLineAbove()
{
    // As many lines as the first page holds, then the total row: it goes to
    // the next page with the last line, under the headings.
    rpt::RowsDataSource titulos({QStringLiteral("t"), QStringLiteral("id")});
    rpt::RowsDataSource ds({QStringLiteral("ColunaPivot"), QStringLiteral("ID_1"), QStringLiteral("ID_2")});
    rpt::Report r;
    rpt::Band *cab = r.addBand(rpt::BandType::ColumnHeader, QStringLiteral("cab"), 0);
    rpt::Band *det = r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 0);
    // Built while ds still has no rows, because the number of lines to add depends on the band
    // heights the builder sets. The rows added later are seen through the pointer the report
    // keeps.
    BuildCrosstabReport(r, QStringLiteral("Grupo - Ramo de Seguro"), ds, 8, titulos);
    // Rounded down to the whole lines that fit under the headings.
    const int porPagina = int((r.page.contentRect().height() - cab->height) / det->height);
    for (int k = 1; k <= porPagina; ++k)
        ds.appendRow({QStringLiteral("Ramo %1").arg(k), 1.0, 2.0});
    ds.appendRow({QStringLiteral("Total"), double(porPagina), 2.0 * porPagina});

    const rpt::Document doc = rpt::layout(r);
    QCOMPARE(doc.pageCount(), 2);
    // One line fewer than would fit: the last one moves on so that the total row does not stand
    // alone on the second page.
    QCOMPARE(doc.pages[0].named(QStringLiteral("txtDetalhe0")).size(), porPagina - 1);
    QStringList segunda;
    for (const rpt::PageItem *i : doc.pages[1].named(QStringLiteral("txtDetalhe0")))
        segunda << i->text;
    QCOMPARE(segunda, (QStringList{QStringLiteral("Ramo %1").arg(porPagina), QStringLiteral("Total")}));
    // The headings print again on the second page.
    QCOMPARE(doc.pages[1].text(QStringLiteral("lblCabecalho1")), QStringLiteral("ID_1"));
}

void TestRelatUtil::valuesStandClearOfTheRules_data()
{
    QTest::addColumn<int>("campos");
    QTest::addColumn<bool>("paisagem");
    QTest::addColumn<double>("valor");
    QTest::newRow("três por linha, retrato") << 3 << false << 1200.0;
    QTest::newRow("oito por linha, paisagem") << 8 << true << 1200.0;
    // Thirteen digits before the comma, plus sign and separators, is the longest text a detail
    // cell is tried with here.
    QTest::newRow("o maior valor") << 8 << true << -9876543210987.65;
}

void TestRelatUtil::valuesStandClearOfTheRules()
{
    // A value ends at least a blank (3 units) short of the rule on its right:
    // the next cell's left edge, or the table's border after the last.
    QFETCH(int, campos);
    QFETCH(bool, paisagem);
    QFETCH(double, valor);
    QStringList nomes{QStringLiteral("ColunaPivot")};
    QVariantList linha{QStringLiteral("01 - Incêndio")};
    for (int k = 1; k <= campos; ++k) {
        nomes << QStringLiteral("ID_%1").arg(k);
        linha << valor;
    }
    rpt::RowsDataSource ds(nomes), titulos({QStringLiteral("t"), QStringLiteral("id")});
    ds.appendRow(linha);
    rpt::Report r;
    if (paisagem)
        r.page.orientation = rpt::Orientation::Landscape;
    r.addBand(rpt::BandType::ColumnHeader, QStringLiteral("cab"), 0);
    r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 0);
    BuildCrosstabReport(r, QStringLiteral("Grupo - Ramo de Seguro"), ds, 8, titulos);
    // The page is copied because the document it comes from is a temporary that ends with this
    // statement.
    const rpt::Page p = rpt::layout(r).pages.first();
    for (int k = 1; k <= campos; ++k) {
        const rpt::PageItem *v = p.item(QStringLiteral("txtDetalhe%1").arg(k));
        // Measured to the end of the drawn text, not to the item's rectangle, which may reach
        // closer to the rule.
        const double tinta = rpt::textLineRects(*v).first().right();
        const rpt::PageItem *proxima = p.item(QStringLiteral("shpDetalhe%1").arg(k + 1));
        const rpt::PageItem *borda = p.item(QStringLiteral("shpBordaDetalhe"));
        // A rule is drawn centred on its edge, so half the pen's width lies on the value's side
        // and is taken off. The last column has no next cell, so the table's border stands in for
        // it and proxima is not read.
        const double regra = k < campos ? proxima->rect.left() - proxima->pen.widthF() / 2
                                        : borda->rect.right() - borda->pen.widthF() / 2;
        QVERIFY2(regra - tinta >= 3 - 0.01, qPrintable(QStringLiteral("coluna %1: %2 da regra").arg(k).arg(regra - tinta)));
        // The room must not be won by shrinking the text right down to the smallest size allowed.
        QVERIFY(v->font.pointSizeF() > rpt::MinimumPoints);
    }
}

void TestRelatUtil::layoutNeedsItsBands()
{
    rpt::RowsDataSource ds = dados(2), titulos({QStringLiteral("t"), QStringLiteral("id")});
    rpt::Report r;
    r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 0);
    try {
        // The header band is the one missing here. The builder must raise its own configuration
        // error, and QFAIL is reached only if it returns normally.
        BuildCrosstabReport(r, QString(), ds, 8, titulos);
        QFAIL("no error");
    } catch (const EVek &e) {
        QCOMPARE(e.message(), QStringLiteral("Erro na configuração: Cabeçalho ou Detalhe ausente."));
    }
}

void TestRelatUtil::widestValuesAndLongNames()
{
    // Eight cells a landscape line (the narrowest): a line of business with a
    // long name, 13-digit values with their sign, and the total row.
    QStringList campos{QStringLiteral("ColunaPivot")};
    QVariantList linha{QStringLiteral("05 - AUTOMÓVEL - CASCO E RESPONSABILIDADE CIVIL FACULTATIVA DE VEÍCULOS "
                                      "TERRESTRES AUTOMOTORES DE CARGA E PASSAGEIROS")};
    QVariantList total{QStringLiteral("Total")};
    for (int k = 1; k <= 8; ++k) {
        campos << QStringLiteral("ID_%1").arg(k);
        linha << -9876543210987.65;
        // Twice the detail value, as the sum of two such lines would be, and one digit longer than
        // it: 14 before the comma.
        total << -19753086421975.3;
    }
    rpt::RowsDataSource ds(campos);
    ds.appendRow(linha);
    ds.appendRow(total);
    rpt::RowsDataSource titulos({QStringLiteral("t"), QStringLiteral("id")});
    rpt::Report r;
    r.page.orientation = rpt::Orientation::Landscape;
    r.addBand(rpt::BandType::ColumnHeader, QStringLiteral("cab"), 0);
    r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 0);
    BuildCrosstabReport(r, QStringLiteral("Grupo - Ramo de Seguro"), ds, 8, titulos);

    const rpt::Page p = rpt::layout(r).pages.first();
    const QList<const rpt::PageItem *> valores = p.named(QStringLiteral("txtDetalhe1"));
    QCOMPARE(valores.size(), 2);
    QCOMPARE(valores[0]->lines, QStringList{QStringLiteral("-9.876.543.210.987,65")});
    // A single entry in lines means the number was not wrapped; the mask also completes .3 to ,30.
    QCOMPARE(valores[1]->lines, QStringList{QStringLiteral("-19.753.086.421.975,30")});
    for (const rpt::PageItem *v : valores) {
        // The longer total may go down to the smallest size, but not below it, and at that size
        // must still fit the width of its cell.
        QVERIFY(v->font.pointSizeF() >= rpt::MinimumPoints);
        QVERIFY(rpt::textLineRects(*v).first().width() <= v->rect.width());
    }
    // The name wraps in its cell; its cell and the table's border reach below
    // its last line with the room a line had in its cell; the next row's
    // cells, which start a unit higher, leave its last line whole.
    const rpt::PageItem *nome = p.named(QStringLiteral("txtDetalhe0")).first();
    QVERIFY(nome->lines.size() > 1);
    // Bottom of the name's last printed line; the checks that follow measure from it.
    const double fim = rpt::textLineRects(*nome).last().bottom();
    const double folga = (16 - nome->lineHeight) / 2;
    const QList<const rpt::PageItem *> celulas = p.named(QStringLiteral("shpDetalhe0"));
    // The cell grows to the wrapped text and keeps that same room under it, instead of staying 16
    // high.
    QCOMPARE(celulas.first()->rect.bottom(), fim + folga);
    QVERIFY(p.named(QStringLiteral("shpBordaDetalhe")).first()->rect.bottom() >= fim + folga);
    QVERIFY(celulas.at(1)->rect.top() >= fim);
    // The total row prints below it.
    QVERIFY(rpt::textLineRects(*valores[1]).first().top() >= fim);
}

// Text measuring and layout run under the application object this macro creates before the first
// test.
QTEST_MAIN(TestRelatUtil)
#include "tst_relatutil.moc"
