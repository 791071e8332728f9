// Rounding a company's month to the catalogue's decimals before validation.
#include "frame/Global.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "platform/ui/WindowMessage.h"
#include "support/TestDb.h"
#include "validation/ArredondaBase.h"
#include "validation/ProcessaValidacao.h"

#include <QtTest>

namespace {

// Tables of every period, the company header, linked assets of every kind and
// a catalogue row that names no column. Company 01234, August 2009 (quarter 20093).
const char *Tabelas = R"(
DROP TABLE TiposBens_Categorias; DROP TABLE Si_BensVinculados; DROP TABLE TiposBens; DROP TABLE BensVinculados;
DELETE FROM bib_Tabelas WHERE tabNome IN ('TiposBens_Categorias', 'Si_BensVinculados', 'TiposBens', 'BensVinculados');
DELETE FROM bib_DefCampos WHERE tabNome COLLATE NOCASE IN ('TiposBens_Categorias', 'Si_BensVinculados', 'TiposBens', 'BensVinculados');
CREATE TABLE Aplicacoes (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, apcID INTEGER NOT NULL,
  apcValor REAL, apcTaxa REAL, apcLivre REAL, PRIMARY KEY (entCodigo, mrfMesAno, apcID));
CREATE TABLE Trimestrais (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, dtrTrimestre INTEGER NOT NULL, trmValor REAL,
  PRIMARY KEY (entCodigo, dtrTrimestre));
CREATE TABLE Permanentes (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, perID INTEGER NOT NULL, perValor REAL,
  PRIMARY KEY (entCodigo, perID));
CREATE TABLE Quebrada (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, qbrValor REAL);
CREATE TABLE Decimais (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, decID INTEGER NOT NULL,
  dec2 REAL, dec4 REAL, dec9 REAL, PRIMARY KEY (entCodigo, mrfMesAno, decID));
CREATE TABLE TiposBens (bemCodigo INTEGER NOT NULL PRIMARY KEY, bemIndicador VARCHAR(1) COLLATE NOCASE,
  bemFundo BOOLEAN DEFAULT 0);
CREATE TABLE BensVinculados (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, bmvID INTEGER NOT NULL,
  bemCodigo INTEGER, bmvValorUnitario REAL, bmvQuantidade REAL, bmvValorAvaliacao REAL,
  PRIMARY KEY (entCodigo, mrfMesAno, bmvID));
-- Period columns the catalogue does not list, as in the distributed catalogue.
CREATE TABLE MesSemCatalogo (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, mscValor REAL,
  PRIMARY KEY (entCodigo, mrfMesAno));
CREATE TABLE TrimestreSemCatalogo (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, dtrTrimestre INTEGER NOT NULL,
  tscValor REAL, PRIMARY KEY (entCodigo, dtrTrimestre));
INSERT INTO MesSemCatalogo VALUES ('01234', '2009-08-01', 2.125), ('01234', '2009-07-01', 2.125);
INSERT INTO TrimestreSemCatalogo VALUES ('01234', 20093, 1.25), ('01234', 20092, 1.25);
-- Catalogue names with a "]", which brackets cannot hold.
CREATE TABLE "Nomes]Colchete" (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, "v]x" REAL,
  PRIMARY KEY (entCodigo, mrfMesAno));
INSERT INTO "Nomes]Colchete" VALUES ('01234', '2009-08-01', 1.25);
ALTER TABLE Entidades ADD COLUMN entCapital REAL;
INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder, tabMensal, tabTrimestral, TABSUPERNORMAL) VALUES
  ('Aplicacoes', 0, 5001, -1, 0, 0), ('Trimestrais', 0, 5002, 0, -1, 0), ('Permanentes', 0, 5003, 0, 0, 0),
  ('Quebrada', 0, 5004, -1, 0, 0), ('TiposBens', -1, 5005, 0, 0, 0), ('BensVinculados', 0, 5006, -1, 0, 0),
  ('VALORESTESTE', 0, 5007, -1, 0, 0), ('VeiculosTeste', 0, 5008, -1, 0, 0), ('Decimais', 0, 5009, -1, 0, 0),
  ('Nomes]Colchete', 0, 5010, -1, 0, 0), ('MesSemCatalogo', 0, 5011, -1, 0, 0), ('TrimestreSemCatalogo', 0, 5012, 0, -1, 0);
INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, cmpCasasDecimais) VALUES
  (9201, 'mrfMesAno', 'Aplicacoes', NULL), (9202, 'apcValor', 'Aplicacoes', 2), (9203, 'apcTaxa', 'Aplicacoes', 0),
  (9204, 'apcLivre', 'Aplicacoes', NULL), (9205, 'dtrTrimestre', 'Trimestrais', NULL),
  (9206, 'trmValor', 'Trimestrais', 1), (9207, 'perValor', 'Permanentes', 0), (9208, 'qbrNaoExiste', 'Quebrada', 2),
  (9209, 'entCapital', 'Entidades', 0), (9210, 'mrfMesAno', 'BensVinculados', NULL),
  (9211, 'bmvValorUnitario', 'BensVinculados', 2), (9212, 'bmvQuantidade', 'BensVinculados', 2),
  (9213, 'bmvValorAvaliacao', 'BensVinculados', 2), (9214, 'qbrValor', 'Quebrada', 2),
  (9215, 'mrfMesAno', 'Decimais', NULL), (9216, 'dec2', 'Decimais', 2), (9217, 'dec4', 'Decimais', 4),
  (9218, 'dec9', 'Decimais', 9), (9219, 'v]x', 'Nomes]Colchete', 1), (9220, 'mscValor', 'MesSemCatalogo', 2),
  (9221, 'tscValor', 'TrimestreSemCatalogo', 1);
INSERT INTO Aplicacoes VALUES ('01234', '2009-08-01', 1, 2.125, 2.5, 1.23456), ('01234', '2009-08-01', 2, -2.125, -2.5, NULL),
  ('01234', '2009-07-01', 3, 2.125, 2.5, NULL), ('09999', '2009-08-01', 4, 2.125, 2.5, NULL);
INSERT INTO Trimestrais VALUES ('01234', 20093, 1.25), ('01234', 20092, 1.25);
INSERT INTO Permanentes VALUES ('01234', 1, 7.5), ('01234', 2, -7.5), ('09999', 3, 7.5);
INSERT INTO Quebrada VALUES ('01234', '2009-08-01', 3.14159);
INSERT INTO Entidades (entCodigo, mrfMesAno, entFinsLucrativos, entCapital) VALUES
  ('01234', '2009-08-01', 'C', 10.5), ('01234', '2009-07-01', 'S', 10.5);
INSERT INTO TiposBens VALUES (1, 'A', 0), (2, 'A', -1), (3, 'O', 0), (4, 'O', -1), (5, 'T', 0), (6, 'T', -1), (7, 'X', 0);
INSERT INTO BensVinculados VALUES
  ('01234', '2009-08-01', 1, 1, 1.1234567891, 1.1234567891, 1.005),
  ('01234', '2009-08-01', 2, 2, 1.1234567891, 1.1234567891, 1.125),
  ('01234', '2009-08-01', 3, 3, 1.1234567891, 1.1234567891, 1.125),
  ('01234', '2009-08-01', 4, 4, 1.1234567891, 1.1234567891, 1.125),
  ('01234', '2009-08-01', 5, 5, 1.1234567891, 1.1234567891, 1.125),
  ('01234', '2009-08-01', 6, 6, 1.1234567891, 1.1234567891, 1.125),
  ('01234', '2009-08-01', 7, 7, 1.1234567891, 1.1234567891, 1.125),
  ('01234', '2009-08-01', 8, 99, 1.1234567891, 1.1234567891, 1.125);
-- Halves that a binary double does not hold exactly, and values just off a half.
INSERT INTO Decimais VALUES ('01234', '2009-08-01', 1, 1.005, -1.00005, 1.0000000015),
  ('01234', '2009-08-01', 2, -0.125, 0.00005, -1.0000000015), ('01234', '2009-08-01', 3, 0.125, 2.67494999, 2.6749999994),
  ('01234', '2009-08-01', 4, -1.005, -1.00015, 0.1234567894), ('01234', '2009-08-01', 5, 1.0049999, NULL, -0.0000000005);
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Automóvel');
INSERT INTO RamosOperacao VALUES ('01234', '2009-08-01', '31', '05');
INSERT INTO ValoresMovRamos VALUES ('01234', '2009-08-01', '31', '05', 990, 10.125);
)";

// Receives the progress of a rounding run. ArredondaValores takes it as a plain QObject, and the
// count is read once the call has returned.
class Contador : public QObject {
public:
    int Passos = 0;
    bool event(QEvent *e) override
    {
        // Just message 2125 counts as a step. Other events must still reach the base class,
        // because QObject::event also serves timers, deferred deletion and queued calls.
        if (!vek::ui::isWindowMessage(e, 2125))
            return QObject::event(e);
        ++Passos;
        // Returning true tells Qt that the event was handled here.
        return true;
    }
};

} // namespace

// The rounding runs once, in initTestCase, and the slots that follow inspect what it left behind.
// Qt Test calls the slots in the order declared here, and that order matters: falhasEPassos ends
// by changing a catalogue row in the shared database, so valores has to come before it.
// periodosDoCatalogo does not depend on this state, as it opens a database of its own.
class TestArredondamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void valores_data();
    void valores();
    void falhasEPassos();
    void periodosDoCatalogo();

private:
    // Holds the rounded month for valores and falhasEPassos. It is filled once and not reset
    // between data rows, so a slot that writes to it changes what later slots read.
    std::unique_ptr<vek::test::TestDb> db;
    // Failure messages collected by the run in initTestCase, one entry for the one table that is
    // built to fail.
    QStringList mensagens;
    int passos = 0;
    // The progress text as the run left it. It is copied after the call, so it holds a single
    // entry: the last text written, not one per table.
    QStringList textos;
};

// Builds the tables, rounds one company's month a single time and keeps the results for the other
// slots. Rounding again before each data row would hide a wrong first result, because an already
// rounded value stays as it is.
void TestArredondamento::initTestCase()
{
    db = std::make_unique<vek::test::TestDb>();
    // The script must run before the rounding, since it supplies both the rows and the catalogue
    // entries that say how many decimals a field keeps.
    db->exec(Tabelas);
    Contador contador;
    QString texto;
    // The run is given the quarter and the month together: tables kept by quarter are matched on
    // 20093, tables kept by month on the first of August 2009. The counter and the text are
    // locals, which is enough because both are read before this function ends.
    ArredondaValores(db->connection(), "01234", 20093, QDate(2009, 8, 1), &mensagens, &contador, &texto);
    // No event loop runs between the call and this line, so the count covers just the messages
    // delivered before ArredondaValores returned.
    passos = contador.Passos;
    textos << texto;
}

// Each row pairs a query that gives one number with the value expected after the run. Rows for
// another month, quarter or company expect the inserted value unchanged, which shows that the
// rounding is limited to what it was asked for.
void TestArredondamento::valores_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<double>("valor");
    // A half goes up: 2.125 is 212.5 hundredths, which becomes 213 and so 2.13.
    QTest::newRow("2 places, half up") << "SELECT apcValor FROM Aplicacoes WHERE apcID = 1" << 2.13;
    // Up means towards the larger number, not away from zero: -212.5 hundredths becomes -212, so
    // the result is -2.12 and not -2.13.
    QTest::newRow("2 places, negative half") << "SELECT apcValor FROM Aplicacoes WHERE apcID = 2" << -2.12;
    QTest::newRow("0 places, half up") << "SELECT apcTaxa FROM Aplicacoes WHERE apcID = 1" << 3.0;
    // The pair 2.5 to 3 and -2.5 to -2 tells this rule from its neighbours: rounding halves to
    // even would give 2 and -2, rounding away from zero 3 and -3.
    QTest::newRow("0 places, negative half") << "SELECT apcTaxa FROM Aplicacoes WHERE apcID = 2" << -2.0;
    // The catalogue row for apcLivre has NULL decimals. That means the field is left alone, which
    // differs from 0 decimals, where the value would become 1.
    QTest::newRow("no decimals in the catalogue") << "SELECT apcLivre FROM Aplicacoes WHERE apcID = 1" << 1.23456;
    QTest::newRow("another month") << "SELECT apcValor FROM Aplicacoes WHERE apcID = 3" << 2.125;
    QTest::newRow("another company") << "SELECT apcTaxa FROM Aplicacoes WHERE apcID = 4" << 2.5;
    QTest::newRow("the quarter") << "SELECT trmValor FROM Trimestrais WHERE dtrTrimestre = 20093" << 1.3;
    QTest::newRow("another quarter") << "SELECT trmValor FROM Trimestrais WHERE dtrTrimestre = 20092" << 1.25;
    // The catalogue row for this table names mscValor but not mrfMesAno. The July row staying at
    // 2.125 shows that the month limit still applies, so it cannot depend on the period column
    // being catalogued.
    QTest::newRow("month column not catalogued: the month")
        << "SELECT mscValor FROM MesSemCatalogo WHERE mrfMesAno = '2009-08-01'" << 2.13;
    QTest::newRow("month column not catalogued: another month")
        << "SELECT mscValor FROM MesSemCatalogo WHERE mrfMesAno = '2009-07-01'" << 2.125;
    QTest::newRow("quarter column not catalogued: the quarter")
        << "SELECT tscValor FROM TrimestreSemCatalogo WHERE dtrTrimestre = 20093" << 1.3;
    QTest::newRow("quarter column not catalogued: another quarter")
        << "SELECT tscValor FROM TrimestreSemCatalogo WHERE dtrTrimestre = 20092" << 1.25;
    // The sum covers both rows in one query: 7.5 becomes 8 and -7.5 becomes -7, which gives 1.
    // Left unrounded they would add up to 0.
    QTest::newRow("no period: every row") << "SELECT SUM(perValor) FROM Permanentes WHERE entCodigo = '01234'" << 1.0;
    QTest::newRow("no period, another company") << "SELECT perValor FROM Permanentes WHERE perID = 3" << 7.5;
    QTest::newRow("header of a 'C' company") << "SELECT entCapital FROM Entidades WHERE mrfMesAno = '2009-08-01'" << 11.0;
    QTest::newRow("header otherwise") << "SELECT entCapital FROM Entidades WHERE mrfMesAno = '2009-07-01'" << 10.5;
    // The catalogue gives 2 decimals for the three value fields of BensVinculados, but the kind of
    // asset overrides it. For kind A outside a fund the unit value keeps 6 places, so 1.1234567891
    // becomes 1.123457, while the quantity keeps 2.
    QTest::newRow("asset A: unit value 6") << "SELECT bmvValorUnitario FROM BensVinculados WHERE bmvID = 1" << 1.123457;
    QTest::newRow("asset A: quantity 2") << "SELECT bmvQuantidade FROM BensVinculados WHERE bmvID = 1" << 1.12;
    QTest::newRow("asset A: other fields") << "SELECT bmvValorAvaliacao FROM BensVinculados WHERE bmvID = 2" << 1.13;
    // bemFundo is set for this asset, and the quantity goes from 2 places to 9: 1.1234567891
    // becomes 1.123456789. The evaluation field of the same row still follows the catalogue, 1.125
    // to 1.13.
    QTest::newRow("asset A in a fund: quantity 9") << "SELECT bmvQuantidade FROM BensVinculados WHERE bmvID = 2"
                                                   << 1.123456789;
    // For kind O outside a fund it is the quantity that keeps 6 places. In a fund both the
    // quantity and the unit value keep 9.
    QTest::newRow("asset O: quantity 6") << "SELECT bmvQuantidade FROM BensVinculados WHERE bmvID = 3" << 1.123457;
    QTest::newRow("asset O in a fund: unit value 9") << "SELECT bmvValorUnitario FROM BensVinculados WHERE bmvID = 4"
                                                     << 1.123456789;
    QTest::newRow("asset O in a fund: quantity 9") << "SELECT bmvQuantidade FROM BensVinculados WHERE bmvID = 4"
                                                   << 1.123456789;
    QTest::newRow("asset T: quantity 2") << "SELECT bmvQuantidade FROM BensVinculados WHERE bmvID = 5" << 1.12;
    QTest::newRow("asset T in a fund: unit value 6") << "SELECT bmvValorUnitario FROM BensVinculados WHERE bmvID = 6"
                                                     << 1.123457;
    // Kind X has a row in TiposBens but is not A, O or T, so even the evaluation field, with 2
    // decimals in the catalogue, stays at 1.125.
    QTest::newRow("asset of another kind: untouched") << "SELECT bmvValorAvaliacao FROM BensVinculados WHERE bmvID = 7"
                                                      << 1.125;
    // Asset code 99 has no row in TiposBens. With no kind to go by, the linked asset keeps its ten
    // decimals.
    QTest::newRow("unknown asset: untouched") << "SELECT bmvValorUnitario FROM BensVinculados WHERE bmvID = 8"
                                              << 1.1234567891;
    // Builds the query for one cell of Decimais. The column picks the number of decimals (dec2,
    // dec4, dec9) and the id picks the input value.
    const auto decimal = [](const char *campo, int id) {
        return QStringLiteral("SELECT %1 FROM Decimais WHERE decID = %2").arg(campo).arg(id);
    };
    // The double nearest to 1.005 lies slightly below it, so multiplying by 100 and adding a half
    // in binary would end at 1.00. The expected 1.01 requires the half to be judged on the decimal
    // value.
    QTest::newRow("1.005 at 2") << decimal("dec2", 1) << 1.01;
    QTest::newRow("-0.125 at 2") << decimal("dec2", 2) << -0.12;
    QTest::newRow("0.125 at 2") << decimal("dec2", 3) << 0.13;
    QTest::newRow("-1.005 at 2") << decimal("dec2", 4) << -1.0;
    // The counterpart of the row for 1.005: 1.0049999 is really below the half and must stay at
    // 1.00, so a correction for binary error may not be generous enough to lift it.
    QTest::newRow("just under a half at 2") << decimal("dec2", 5) << 1.0;
    QTest::newRow("-1.00005 at 4") << decimal("dec4", 1) << -1.0;
    QTest::newRow("0.00005 at 4") << decimal("dec4", 2) << 0.0001;
    QTest::newRow("just under a half at 4") << decimal("dec4", 3) << 2.6749;
    QTest::newRow("-1.00015 at 4") << decimal("dec4", 4) << -1.0001;
    // Counts the row instead of reading the field, because a double has no way to show that the
    // value is NULL.
    QTest::newRow("null stays null") << QStringLiteral("SELECT COUNT(*) FROM Decimais WHERE decID = 5 AND dec4 IS NULL")
                                     << 1.0;
    QTest::newRow("1.0000000015 at 9") << decimal("dec9", 1) << 1.000000002;
    QTest::newRow("-1.0000000015 at 9") << decimal("dec9", 2) << -1.000000001;
    QTest::newRow("just under a half at 9") << decimal("dec9", 3) << 2.674999999;
    QTest::newRow("0.1234567894 at 9") << decimal("dec9", 4) << 0.123456789;
    // The half goes up to zero; rounding away from zero would give -0.000000001. QCOMPARE on
    // doubles is relative, so an expected 0 accepts no small remainder.
    QTest::newRow("-0.0000000005 at 9") << decimal("dec9", 5) << 0.0;
    // The query quotes the names with double quotes, which may contain a closing bracket. The
    // value goes from 1.25 to 1.3 only if the rounding also quotes both the table and the column
    // in a way that admits it.
    QTest::newRow("names with a closing bracket") << "SELECT \"v]x\" FROM \"Nomes]Colchete\"" << 1.3;
    QTest::newRow("vertical tables are not rounded") << "SELECT vdrValor FROM ValoresMovRamos" << 10.125;
}

void TestArredondamento::valores()
{
    QFETCH(QString, consulta);
    QFETCH(double, valor);
    // QCOMPARE allows doubles a relative difference of about one part in 10^12. That absorbs
    // binary noise yet still separates 1.123456789 from the unrounded 1.1234567891.
    QCOMPARE(vek::sql::toDouble(db->connection().scalar(consulta)), valor);
}

// Checks what the run reported about itself, then asks for a number of decimals that is refused.
// The refusal comes last because it changes the catalogue row of apcValor for good.
void TestArredondamento::falhasEPassos()
{
    // A table that fails is reported and the others are rounded all the same
    // (Quebrada comes before most of them); every table visited is a step.
    QCOMPARE(mensagens, QStringList({"Erro no arredondamento na tabela: Quebrada"}));
    // The catalogue lists qbrNaoExiste, which the table lacks, next to the valid qbrValor. The
    // valid field is not rounded to 3.14 either, so a table fails as a whole and not field by
    // field.
    QCOMPARE(vek::sql::toDouble(db->connection().scalar("SELECT qbrValor FROM Quebrada")), 3.14159);
    // The count function must agree with the steps really sent, table that fails included, or a
    // progress bar sized by it would not end at its maximum.
    QCOMPARE(passos, ContaTabelasArredondamento(db->connection()));
    // Names that begin with "V" and a character are left out: "VALORESTESTE", "VeiculosTeste".
    QCOMPARE(passos, int(db->connection().scalar("SELECT COUNT(*) FROM bib_Tabelas WHERE tabFixa = 0 "
                                                 "AND TABSUPERNORMAL = 0 AND tabNome NOT LIKE 'V%'").toInt()));
    QVERIFY(textos.at(0).startsWith("Arredondando tabela: "));

    // Nine decimals are rounded in Decimais without a message; ten are refused with an exception,
    // not with an entry in a list of failures.
    db->exec("UPDATE bib_DefCampos SET cmpCasasDecimais = 10 WHERE cmpID = 9202");
    QVERIFY_THROWS_EXCEPTION(EVek, ArredondaValores(db->connection(), "01234", 20093, QDate(2009, 8, 1), nullptr, nullptr));
}

// Over the shipped catalogue, which lists few period columns: every table
// with a month (quarter) column is rounded in the run's month (quarter) only.
// Each table that has fields to round gets a row in the run's period and one
// in the period before, every number holding more decimals than a field keeps.
void TestArredondamento::periodosDoCatalogo()
{
    // A fresh database, free of the test tables and of the catalogue change made by falhasEPassos.
    vek::test::TestDb referencia;
    vek::sql::Connection &c = referencia.connection();
    c.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF")); // the rows stand alone
    // In both arrays index 0 is the run's period and index 1 the one before it. Linhas uses the
    // same order.
    const QDate meses[] = {QDate(2009, 8, 1), QDate(2009, 7, 1)};
    const int trimestres[] = {20093, 20092};
    // A kind of asset the rounding knows, so that the linked assets are rounded too.
    const QVariant bem = c.scalar(QStringLiteral("SELECT MIN(bemCodigo) FROM TiposBens WHERE bemIndicador = 'A'"));
    // Without such an asset the BEMCODIGO columns would be filled with NULL and the linked assets
    // left unrounded, so the test stops here with a clear cause.
    QVERIFY(!bem.isNull());

    // The two rows inserted into one table: their rowids, and their contents read back before the
    // rounding.
    struct Linhas {
        QString Tabela;
        qint64 Ids[2];
        QVariantList Antes[2];
    };
    QList<Linhas> inseridas;
    // Reads a whole row by rowid, so the same query serves tables with quite different keys.
    // Comparing whole rows also catches a change in a column that was not meant to be rounded.
    const auto linha = [&c](const QString &tabela, qint64 id) {
        vek::sql::Statement q(c, QStringLiteral("SELECT * FROM %1 WHERE rowid = :id").arg(vek::sql::identifierLiteral(tabela)),
                              {{QStringLiteral("id"), id}});
        QVariantList r;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                r << q.value(i);
        return r;
    };
    for (const TTabelaArredondamento &t : TabelasArredondamento(c)) {
        const QList<vek::sql::ColumnInfo> colunas = vek::sql::columns(c, t.Nome);
        // Looks at the table's real columns, not at the catalogue, and ignores case because the
        // spelling of a column name may vary.
        const auto tem = [&colunas](const char *nome) {
            return std::any_of(colunas.begin(), colunas.end(), [nome](const vek::sql::ColumnInfo &k) {
                return k.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
            });
        };
        // A table with both columns counts as monthly; the quarter matters only where there is no
        // month.
        const bool mensal = tem("mrfMesAno"), trimestral = !mensal && tem("dtrTrimestre");
        if (!mensal && !trimestral)
            continue;
        QVERIFY2(t.Periodo == (mensal ? TPeriodoArredondamento::Mensal : TPeriodoArredondamento::Trimestral),
                 qPrintable(t.Nome));
        // A table is left out of the insertion when it has no company column or when no field has
        // a usable number of decimals: NULL and negative numbers both mean there is nothing to
        // round.
        if (!tem("entCodigo") || std::none_of(t.Campos.begin(), t.Campos.end(), [](const auto &campo) {
                return !campo.second.isNull() && campo.second.toInt() >= 0;
            }))
            continue;
        Linhas l{t.Nome, {}, {}};
        for (int k = 0; k < 2; ++k) {
            QStringList nomes, valores;
            vek::sql::Params params;
            // Values are chosen by column name first and by type second. The names come first so
            // that company, period and asset code get values the rounding will match, whatever
            // type they are declared with.
            for (const vek::sql::ColumnInfo &coluna : colunas) {
                const QString nome = coluna.name.toUpper();
                // Numbers of type 5 or 6 get ten decimals, so rounding to nine or fewer must
                // change them: at 2 places 0.1234567895 becomes 0.12. Columns that fit no other
                // case get 1 in the first row and 2 in the second.
                QVariant v;
                if (nome == QLatin1String("ENTCODIGO"))
                    v = QStringLiteral("01234");
                else if (nome == QLatin1String("MRFMESANO"))
                    v = meses[k];
                else if (nome == QLatin1String("DTRTRIMESTRE"))
                    v = trimestres[k];
                else if (nome == QLatin1String("BEMCODIGO"))
                    v = bem;
                else if (coluna.typeCode == 5 || coluna.typeCode == 6)
                    v = 0.1234567895;
                else if (coluna.typeCode == 7)
                    v = meses[k];
                else if (coluna.typeCode == 129 || coluna.typeCode == 130)
                    v = QStringLiteral("C"); // the company header is rounded for 'C' only
                else
                    v = k + 1;
                nomes << vek::sql::identifierLiteral(coluna.name);
                // The placeholder is named after the current size of params, so it has to be built
                // before the append below; afterwards the number would be one too high and match
                // no parameter.
                valores << QStringLiteral(":p%1").arg(params.size());
                params.append({QStringLiteral("p%1").arg(params.size()), v});
            }
            c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(vek::sql::identifierLiteral(t.Nome), nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
                      params);
            // Must follow the insertion directly, on the same connection, because a further
            // insertion would replace the value.
            l.Ids[k] = vek::sql::toInt(c.scalar(QStringLiteral("SELECT last_insert_rowid()")));
            // The row is read back instead of kept from the parameters, so both sides of the later
            // comparison have passed through the database's own type conversion.
            l.Antes[k] = linha(t.Nome, l.Ids[k]);
        }
        inseridas << l;
    }
    // Guards against a loop that skipped too much: with an empty list the checks at the end would
    // pass without testing anything.
    QVERIFY(std::any_of(inseridas.begin(), inseridas.end(), [](const Linhas &l) { return l.Tabela == "Contribuicoes"; }));

    QStringList falhas;
    ArredondaValores(c, "01234", trimestres[0], meses[0], &falhas, nullptr);
    // A table that fails would only leave a message, so the list has to be empty before the rows
    // are compared.
    QCOMPARE(falhas, QStringList());
    // Both directions are needed. The first row must differ, or the table was not rounded; the
    // second must be identical, or the period limit did not hold.
    for (const Linhas &l : inseridas) {
        QVERIFY2(linha(l.Tabela, l.Ids[0]) != l.Antes[0], qPrintable(l.Tabela + ": the run's period is not rounded"));
        QVERIFY2(linha(l.Tabela, l.Ids[1]) == l.Antes[1], qPrintable(l.Tabela + ": another period is rounded"));
    }
}

QTEST_GUILESS_MAIN(TestArredondamento)
#include "tst_arredondamento.moc"
