// The maintenance jobs: filling missing values with zero (the rows each
// phase adds by company and month, values already there, a second run, a
// failure part-way), deleting values outside their validity, the progress
// dialog that keeps the main window blocked while a job runs, and the
// assembly of every rule with its stop-or-continue question.

#include "app/Princ.h"
#include "database/DlgGauge.h"
#include "database/ForaVigencia.h"
#include "database/PreencheZeros.h"
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// An insurer (01234), a non-profit pension entity (10065) and a local
// reinsurer (30001), with catalogue fields of every value table the fill
// knows, lines of business, contracts and a few values already typed.
const char *const Zeros = R"(
    -- The fixture's own fields of the group maps and of the movements by contract only.
    DELETE FROM VigenciaCampos WHERE cmpID IN (SELECT cmpID FROM bib_DefCampos WHERE tabNome IN
        ('VALORESRESMOVGRUPOS', 'ValoresMovResAceite', 'ValoresMovResRepasse'));
    DELETE FROM bib_DefCampos WHERE tabNome IN ('VALORESRESMOVGRUPOS', 'ValoresMovResAceite', 'ValoresMovResRepasse');
    INSERT INTO MesesReferencia VALUES ('2002-06-01'), ('2005-02-01'), ('2005-03-01'), ('2005-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos) VALUES
        ('01234', '2002-06-01', 'Seguradora', 'C'), ('01234', '2005-02-01', 'Seguradora', 'C'),
        ('01234', '2005-03-01', 'Seguradora', 'C'), ('01234', '2005-06-01', 'Seguradora', 'C'),
        ('10065', '2005-06-01', 'Previdência', 'S'), ('30001', '2005-06-01', 'Resseguradora', 'C');

    INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpReqVg, CMPFILTROSUPERNORMAL) VALUES
        (9101, 'ZSOLV', 'ValoresBalanDemon', 40, 0, 0),
        (9102, 'ZDRE', 'ValoresBalanDemon', 236, 0, 0),
        (9103, 'ZANUAL', 'ValoresBalanDemon', 90, 0, 0),
        (9104, 'PREMIOEMITIDO', 'ValoresBalanDemon', 36, 0, 0),
        (9130, 'ZPROV', 'ValoresProvTec', 33, 0, 0),
        (9131, 'ZPROVFUNDO', 'ValoresProvTecFundo', 33, 0, 0),
        (9150, 'ZMUTL1', 'ValoresMutacoes', 37, -1, -1), (9151, 'ZMUTL2', 'ValoresMutacoes', 37, -1, -1),
        (9152, 'ZMUTC1', 'ValoresMutacoes', 37, -1, 0), (9153, 'ZMUTC2', 'ValoresMutacoes', 37, -1, 0),
        (9160, 'ZMUTL222', 'ValoresMutacoes', 222, -1, -1), (9161, 'ZMUTC222', 'ValoresMutacoes', 222, -1, 0),
        (9170, 'ZGRUPO', 'ValoresResMovGrupos', 326, 0, 0),
        (9180, 'ZACEITE', 'ValoresMovResAceite', 339, 0, 0),
        (9181, 'ZREPASSE', 'ValoresMovResRepasse', 337, 0, 0),
        (9190, 'ZPROPORCIONAL', 'ValoresTiposContrRsg', 126, 0, -1),
        (9191, 'ZSTOPLOSS', 'ValoresTiposContrRsg', 126, 0, -1);
    INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES
        (9150, 1, '2001-01-01', '2100-01-01'), (9151, 2, '2001-01-01', '2100-01-01'),
        (9152, 3, '2001-01-01', '2100-01-01'), (9153, 4, '2006-01-01', '2100-01-01'),
        (9160, 1, '2001-01-01', '2100-01-01'), (9161, 2, '2001-01-01', '2100-01-01');
    INSERT INTO MesesExcecao VALUES (40, 6), (90, 6);

    INSERT INTO GruposRamos VALUES ('1', 'Grupo de código antigo');
    INSERT INTO RamosSeguros VALUES ('14', '01', 'Compreensivo', '2001-01-01', '2100-01-01'),
        ('12', '01', 'Riscos Diversos', '2001-01-01', '2100-01-01'),
        ('31', '05', 'Automóvel', '2001-01-01', '2100-01-01'),
        ('14', '1', 'Compreensivo (antigo)', '2001-01-01', '2100-01-01');
    INSERT INTO RamosCamposExcluidos VALUES ('31', '05', 995), ('14', '1', 993);
    INSERT INTO RamosOperacao VALUES
        ('01234', '2005-02-01', '14', '01'), ('01234', '2005-02-01', '12', '01'), ('01234', '2005-02-01', '31', '05'),
        ('01234', '2005-03-01', '14', '01'), ('01234', '2005-03-01', '12', '01'), ('01234', '2005-03-01', '31', '05'),
        ('01234', '2005-06-01', '14', '01'), ('01234', '2005-06-01', '12', '01'), ('01234', '2005-06-01', '31', '05');
    INSERT INTO GruposOperacao VALUES ('30001', '2005-06-01', '01'), ('30001', '2005-06-01', '02'),
        ('01234', '2005-06-01', '01');

    INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite) VALUES
        ('30001', '2005-06-01', 1, 'A-1', 1), ('30001', '2005-06-01', 2, 'R-2', 0);
    INSERT INTO ContratosResseguroResseguradorasR VALUES
        ('30001', '2005-06-01', 1, 7), ('30001', '2005-06-01', 1, 8), ('30001', '2005-06-01', 2, 7);
    INSERT INTO ValoresMovResAceite VALUES ('30001', '2005-06-01', 1, 7, 9180, NULL);
    INSERT INTO ValoresMovResRepasse VALUES ('30001', '2005-06-01', 2, 7, 9181, 5);

    INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID) VALUES ('01234', '2005-06-01', 7);
    INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite) VALUES
        ('01234', '2005-06-01', 10, 'C-10', 0), ('01234', '2005-06-01', 11, 'A-11', 1);
    INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) VALUES ('01234', '2005-06-01', 10, '14', '01'),
        ('01234', '2005-06-01', 10, '31', '05'), ('01234', '2005-06-01', 11, '14', '01');
    INSERT INTO ContratosResseguroResseguradoras VALUES ('01234', '2005-06-01', 10, 7), ('01234', '2005-06-01', 11, 7);
    INSERT INTO ValoresTiposContrRsg VALUES ('01234', '2005-06-01', 10, 9190, 1), ('01234', '2005-06-01', 10, 9191, 1),
        ('01234', '2005-06-01', 11, 9190, 1);
    INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, cesCessoes, graCodigo) VALUES
        ('01234', '2005-06-01', 10, '14', 7, 9190, 50, '01');

    INSERT INTO ValoresBalanDemon VALUES ('01234', '2005-06-01', 'N', 1501, 123.45);
)";

// contagem lists its counts in this order, so the expected strings in preencheZeros_data and
// dialogoBloqueiaAJanelaPrincipal depend on it. Adding or moving a table here means rewriting
// those strings too.
const char *const TabelasZeros[] = {"ValoresBalanDemon", "ValoresMutacoes", "ValoresMovRamos", "ValoresProvTec",
                                    "ValoresResMovGrupos", "ValoresMovResAceite", "ValoresMovResRepasse", "Cessoes"};

// Rows of each table the fill writes, for one company and month, of the
// fields the counts were worked out for: the fixture's own and the shipped
// ones it relies on (the shipped catalogue grows with every quadro authored).
QString contagem(vek::sql::Connection &c, const QString &empresa, QDate mes)
{
    // The table name goes into the SQL as text, because a name cannot be bound, while the company
    // and month are bound. The second placeholder stays empty except for ValoresMutacoes, whose
    // rows carry two fields: both cmpID and cmpIDMutacoes must then belong to the counted set, or
    // shipped items would enter the count.
    QStringList r;
    for (const char *t : TabelasZeros)
        r << QString("%1=%2").arg(t).arg(c.scalar(QString("SELECT COUNT(*) FROM %1 WHERE entCodigo = :e AND mrfMesAno = :m "
                                                          "AND (cmpID >= 9000 OR cmpID IN (990, 993, 995, 1501, 1502, 1503, "
                                                          "1504, 1551, 1552, 1553, 1554, 4027, 4030))%2").arg(t)
                                                          // the changes in equity of the fixture's items
                                                          .arg(QLatin1String(t) == QLatin1String("ValoresMutacoes")
                                                                   ? " AND cmpIDMutacoes >= 9000" : ""),
                                                  {{"e", empresa}, {"m", mes}})
                                             .toInt());
    // Gives one line such as "ValoresBalanDemon=24 ValoresMutacoes=2 ...", so a failed comparison
    // shows at once which table is off.
    return r.join(' ');
}

// Every row of the tables the fill writes, values included.
QString conteudo(vek::sql::Connection &c)
{
    // Serves as a snapshot to compare before and after a run. Unlike contagem it filters nothing,
    // so a stray row of another company, month or field shows up as well. Sorting by the leading
    // columns keeps the text from depending on the order in which rows were inserted.
    QStringList r;
    for (const char *t : TabelasZeros) {
        vek::sql::Query q(c, QString("SELECT * FROM %1 ORDER BY 1, 2, 3, 4, 5").arg(t));
        q.exec();
        while (q.next()) {
            QStringList l{QString::fromLatin1(t)};
            // NULL is written as a word because toString() would turn it into an empty text, and a
            // change from NULL to an empty text would then go unnoticed.
            for (int i = 0; i < q.record().count(); ++i)
                l << (q.value(i).isNull() ? "null" : q.value(i).toString());
            r << l.join('|');
        }
    }
    return r.join('\n');
}

// Derives the market number PreencheZeros takes from the first digit of the code: 30001 gives 3,
// 10065 gives 1, and 01234 falls through to 2, as does a code with any other first digit.
int mercado(const QString &empresa)
{
    return empresa.startsWith('3') ? 3 : empresa.startsWith('1') ? 1 : 2;
}

void preenche(vek::sql::Connection &c, const QString &empresa, QDate mes)
{
    // The fields in force are loaded for mes before CamposVigentes is passed on. That list is
    // shared state, so a call for another month has to load again rather than reuse what the
    // previous call left.
    CarregaCamposVigentes(c, mes);
    TProgresso progresso;
    PreencheZeros(c, empresa, mes, mercado(empresa), CamposVigentes, progresso);
}

// Values whose fields lost their validity, asset lines of expired asset
// types and map values of excluded fields, for March 2005.
const char *const ForaVigencia = R"(
    INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpReqVg) VALUES
        (9201, 'ZATE0205', 'ValoresBalanDemon', 34, -1), (9202, 'ZINTERROMPIDO', 'ValoresBalanDemon', 34, -1),
        (9203, 'ZSEMPERIODO', 'ValoresBalanDemon', 34, 0), (9204, 'ZDESDE0405', 'ValoresBalanDemon', 34, -1);
    INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES
        (9201, 1, '2001-01-01', '2005-02-01'),
        (9202, 1, '2001-01-01', '2004-12-01'), (9202, 1, '2005-03-01', '2100-01-01'),
        (9204, 1, '2005-04-01', '2100-01-01');
    INSERT INTO ValoresBalanDemon VALUES
        ('01234', '2005-03-01', 'N', 9201, 1), ('01234', '2005-03-01', 'N', 9202, 2),
        ('01234', '2005-03-01', 'N', 9203, 3), ('01234', '2005-03-01', 'N', 9204, 4),
        ('01234', '2005-02-01', 'N', 9201, 5), ('05678', '2005-03-01', 'N', 9201, 6);
    INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, Mes1) VALUES
        ('01234', '2005-03-01', '14', '01', 9201, 7), ('01234', '2005-03-01', '14', '01', 9203, 8);
    INSERT INTO TiposBens (bemCodigo, bemIndicador, bemFimVigencia) VALUES ('B1', 'A', '2005-02-01'), ('B2', 'A', '2005-03-01'), ('B3', 'A', NULL);
    INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO) VALUES
        ('01234', '2005-03-01', 1, 'B1'), ('01234', '2005-03-01', 2, 'B2'), ('01234', '2005-03-01', 3, 'B3'),
        ('01234', '2005-02-01', 4, 'B1'), ('05678', '2005-03-01', 5, 'B1');
    INSERT INTO RamosSeguros VALUES ('14', '01', 'Compreensivo', '2001-01-01', '2100-01-01'),
        ('31', '05', 'Automóvel', '2001-01-01', '2100-01-01');
    INSERT INTO RamosCamposExcluidos VALUES ('31', '05', 995);
    INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2005-03-01');
    INSERT INTO RamosOperacao VALUES ('01234', '2005-03-01', '31', '05'), ('01234', '2005-03-01', '14', '01');
    INSERT INTO ValoresMovRamos VALUES ('01234', '2005-03-01', '31', '05', 995, 9), ('01234', '2005-03-01', '14', '01', 995, 10),
        ('01234', '2005-03-01', '31', '05', 990, 11);
)";

// What is left of the rows the deletion may touch.
QString restantes(vek::sql::Connection &c)
{
    // Turns each surviving row into a letter and a number: V for balance values, M for map values,
    // B for asset lines, R for movements by line. The fixture gives the rows of a table different
    // numbers, so a token names exactly one row. The casts drop the decimals, and cmpID > 9200
    // keeps other balance fields out.
    return c.scalar("SELECT group_concat(x, ' ') FROM ("
                    "SELECT 'V' || CAST(vdrValor AS INTEGER) AS x FROM ValoresBalanDemon WHERE cmpID > 9200 "
                    "UNION ALL SELECT 'M' || CAST(Mes1 AS INTEGER) FROM MapasVigencia "
                    "UNION ALL SELECT 'B' || BMVID FROM BensVinculados "
                    "UNION ALL SELECT 'R' || CAST(vdrValor AS INTEGER) FROM ValoresMovRamos ORDER BY 1)")
        .toString();
}

// The full set before any deletion, in the text order that restantes produces: R10 and R11 come
// before R9 because the tokens are compared as strings, not as numbers.
const QString TodosRestantes = "B1 B2 B3 B4 B5 M7 M8 R10 R11 R9 V1 V2 V3 V4 V5 V6";

} // namespace

// Qt Test runs init and cleanup around each test function, and again for each data row, so a row
// starts from a new database and cannot see what an earlier one wrote. The slots ending in _data
// supply the rows of the slot with the same name.
class TestManutencao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void preencheZeros_data();
    void preencheZeros();
    void preencheZerosNaoMudaOQueExiste();
    void preencheZerosFalhaNadaGrava();
    void excluiForaDeVigencia_data();
    void excluiForaDeVigencia();
    void dialogoBloqueiaAJanelaPrincipal();
    void montagemDasRegras_data();
    void montagemDasRegras();

private:
    // Owns the database that ConexaoBase points into between init and cleanup.
    // dialogoBloqueiaAJanelaPrincipal releases it early, because its main window fixture brings a
    // database of its own.
    std::unique_ptr<vek::test::TestDb> db;
};

void TestManutencao::init()
{
    db = std::make_unique<vek::test::TestDb>();
    // The jobs started without a connection argument, such as ExcluiValoresForaVigencia, depend on
    // this global. It is a plain pointer into db and owns nothing, so it is valid only as long as
    // db is.
    ConexaoBase = &db->connection();
}

void TestManutencao::cleanup()
{
    // The pointer is cleared before the database is destroyed, so it does not dangle between
    // tests. Resetting db is harmless when a test has already released it.
    ConexaoBase = nullptr;
    db.reset();
}

void TestManutencao::preencheZeros_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    // The counts include rows that were there before the fill. For June, Cessoes=4 is contract 10
    // with two lines (14/01 and 31/05), one reinsurer (7) and two kinds (9190 and 9191): 2 x 1 x 2
    // = 4, of which one was typed. Contract 11 has crsCessaoAceite 1 and adds none.
    QTest::addColumn<QString>("linhas");
    // June: the solvency quadro 40 is filled from 2003 although not due in
    // June, quadro 90 is not, nor the DRE quadros 236-240; changes in equity;
    // lines 12/01 left out from March 2005; each line without the field
    // excluded for it (14/1 counts as 14/01); the ceded contract's cessions by
    // line, reinsurer and kind (one was typed).
    QTest::newRow("seguradora 06/2005") << "01234" << QDate(2005, 6, 1)
                                        << "ValoresBalanDemon=24 ValoresMutacoes=2 ValoresMovRamos=4 ValoresProvTec=1 "
                                           "ValoresResMovGrupos=0 ValoresMovResAceite=0 ValoresMovResRepasse=0 Cessoes=4";
    // ValoresMovRamos=7 comes from three fields on three lines, 9 in all, less the two exclusions:
    // 995 for 31/05 and 993 for 14/01. ValoresBalanDemon has one row more than in June because
    // field 9103 of quadro 90 is filled in this month.
    QTest::newRow("seguradora 02/2005") << "01234" << QDate(2005, 2, 1)
                                        << "ValoresBalanDemon=25 ValoresMutacoes=0 ValoresMovRamos=7 ValoresProvTec=1 "
                                           "ValoresResMovGrupos=0 ValoresMovResAceite=0 ValoresMovResRepasse=0 Cessoes=0";
    QTest::newRow("seguradora 03/2005") << "01234" << QDate(2005, 3, 1)
                                        << "ValoresBalanDemon=25 ValoresMutacoes=0 ValoresMovRamos=4 ValoresProvTec=1 "
                                           "ValoresResMovGrupos=0 ValoresMovResAceite=0 ValoresMovResRepasse=0 Cessoes=0";
    // One balance row fewer than in June 2005: field 9101 of quadro 40, since June 2002 lies
    // before 2003. The company has no lines in RamosOperacao for this month, hence no movements by
    // line.
    QTest::newRow("seguradora 06/2002") << "01234" << QDate(2002, 6, 1)
                                        << "ValoresBalanDemon=23 ValoresMutacoes=2 ValoresMovRamos=0 ValoresProvTec=1 "
                                           "ValoresResMovGrupos=0 ValoresMovResAceite=0 ValoresMovResRepasse=0 Cessoes=0";
    // The single change in equity is the pair 9160 and 9161 of quadro 222. Quadro 37 would have
    // given two rows, as it does for the insurer: 9150 and 9151 crossed with 9152, while 9153 only
    // starts in 2006.
    QTest::newRow("previdência sem fins lucrativos") << "10065" << QDate(2005, 6, 1)
                                        << "ValoresBalanDemon=24 ValoresMutacoes=1 ValoresMovRamos=0 ValoresProvTec=1 "
                                           "ValoresResMovGrupos=0 ValoresMovResAceite=0 ValoresMovResRepasse=0 Cessoes=0";
    // Two groups in operation with one field give 2. Contract 1 is an accepted one with reinsurers
    // 7 and 8, giving 2 in ValoresMovResAceite, one of them present beforehand with a NULL value.
    // Contract 2 with reinsurer 7 gives the 1 in ValoresMovResRepasse, which was already typed.
    QTest::newRow("resseguradora local") << "30001" << QDate(2005, 6, 1)
                                        << "ValoresBalanDemon=24 ValoresMutacoes=2 ValoresMovRamos=0 ValoresProvTec=1 "
                                           "ValoresResMovGrupos=2 ValoresMovResAceite=2 ValoresMovResRepasse=1 Cessoes=0";
}

void TestManutencao::preencheZeros()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(QString, linhas);
    db->exec(Zeros);
    vek::sql::Connection &c = db->connection();
    preenche(c, empresa, mes);
    QCOMPARE(contagem(c, empresa, mes), linhas);
    // Fields are taken by their table: the field of a table whose name holds
    // "ValoresProvTec" stays out, a name used by two tables gives this table's field.
    QCOMPARE(c.scalar("SELECT group_concat(cmpID) FROM ValoresProvTec WHERE cmpID >= 9000").toString(), QString("9130"));
    QVERIFY(c.scalar("SELECT COUNT(*) FROM ValoresBalanDemon WHERE cmpID = 990").toInt() == 0);
    // The fill has to end its own transaction; one left open would leave the rows uncommitted even
    // though this same connection can already count them.
    QVERIFY(!c.inTransaction());
}

void TestManutencao::preencheZerosNaoMudaOQueExiste()
{
    db->exec(Zeros);
    vek::sql::Connection &c = db->connection();
    const QDate junho(2005, 6, 1);
    // Both companies are needed: the typed balance value and the cessions belong to 01234, the
    // movements by contract to 30001.
    preenche(c, "01234", junho);
    preenche(c, "30001", junho);
    QCOMPARE(c.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = 1501").toDouble(), 123.45);
    QCOMPARE(c.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = 1503").toDouble(), 0.0);
    // Empty values of the movements become zero, typed ones stay.
    QCOMPARE(c.scalar("SELECT group_concat(crsID || '/' || rsgID || '=' || vdrValor, ' ') FROM "
                      "(SELECT * FROM ValoresMovResAceite ORDER BY crsID, rsgID)")
                 .toString(),
             QString("1/7=0.0 1/8=0.0"));
    // The table holds a single row, the typed 5, so no company or contract has to be named here.
    QCOMPARE(c.scalar("SELECT vdrValor FROM ValoresMovResRepasse").toDouble(), 5.0);
    // The six amounts are joined without a separator, so the typed cession reads 50.0 followed by
    // five times 0.0, that is "50.00.00.00.00.00.0". In SQL a NULL in any of them makes the whole
    // joined text NULL, and group_concat skips it, so a column left empty would show as a missing
    // entry.
    QCOMPARE(c.scalar("SELECT group_concat(cesCessoes || cesRecuperacoes || cesComissaoResseg || cesLucro || "
                      "cesCorretagem || cesOutros, ' ') FROM (SELECT * FROM Cessoes ORDER BY ramCodigo, CmpId)")
                 .toString(),
             QString("50.00.00.00.00.00.0 0.00.00.00.00.00.0 0.00.00.00.00.00.0 0.00.00.00.00.00.0"));
    // A second run adds and changes nothing.
    const QString antes = conteudo(c);
    preenche(c, "01234", junho);
    preenche(c, "30001", junho);
    QCOMPARE(conteudo(c), antes);
}

void TestManutencao::preencheZerosFalhaNadaGrava()
{
    db->exec(Zeros);
    // The trigger lets the fill start and then refuses its first row in ValoresProvTec.
    // RAISE(ABORT) undoes only the statement that failed, so the rows written by earlier
    // statements disappear only if PreencheZeros rolls back its transaction.
    db->exec("CREATE TRIGGER recusa BEFORE INSERT ON ValoresProvTec BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    vek::sql::Connection &c = db->connection();
    const QString antes = conteudo(c);
    // The error must also reach the caller as a DatabaseError; a fill that swallowed it would fail
    // here even with the tables intact.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, preenche(c, "01234", QDate(2005, 6, 1)));
    // The balance-sheet rows inserted before the failure went with it.
    QCOMPARE(conteudo(c), antes);
    QVERIFY(!c.inTransaction());
}

void TestManutencao::excluiForaDeVigencia_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("resposta"); // -1: no question
    QTest::addColumn<bool>("falha");
    // On confirmation B1, M7, R9, V1 and V4 go. The limits are inclusive: V2 stays because the
    // second interval of 9202 starts on 2005-03-01, and B2 because its type ends on that same day.
    // B3 stays as its type has no end date. V5 and B4 are of February, V6 and B5 of company 05678.
    QTest::addColumn<QString>("ficam");
    // Values of fields whose every interval excludes March go (9201, 9204),
    // fields without intervals or with another interval holding March stay;
    // asset lines of the type that expired in February go; the map value of
    // the field excluded for 31/05 goes. Other months and companies stay.
    QTest::newRow("confirmado") << QDate(2005, 3, 1) << int(Answer::Ok) << false << "B2 B3 B4 B5 M8 R10 R11 V2 V3 V5 V6";
    QTest::newRow("cancelado") << QDate(2005, 3, 1) << int(Answer::Cancel) << false << TodosRestantes;
    // An invalid date stands for no month chosen: the job must return without asking and without
    // deleting.
    QTest::newRow("sem mês") << QDate() << -1 << false << TodosRestantes;
    // The refusal comes from BensVinculados, yet the values and map rows must remain too, so the
    // deletions over the several tables succeed or fail as one.
    QTest::newRow("falha no meio") << QDate(2005, 3, 1) << int(Answer::Ok) << true << TodosRestantes;
}

void TestManutencao::excluiForaDeVigencia()
{
    QFETCH(QDate, mes);
    QFETCH(int, resposta);
    QFETCH(bool, falha);
    QFETCH(QString, ficam);
    db->exec(ForaVigencia);
    if (falha)
        db->exec("CREATE TRIGGER recusa BEFORE DELETE ON BensVinculados BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // The answers are queued before the job is called, because its message boxes open inside that
    // call and the test gets control back only when it returns.
    vek::test::DialogScript script;
    if (resposta >= 0)
        script.message(MessageType::Information, "Deseja excluir valores em Campos fora de vigência do mês de: 01/03/2005 ?",
                       Answer(resposta));
    // Here the failure is reported by a second message after the confirmation, and no exception
    // may leave the job: the call below is not wrapped, so one would fail the test.
    if (falha)
        script.message(MessageType::Information, "Não é possível deletar os campos !!");
    ExcluiValoresForaVigencia("01234", mes);
    // Checks that the expected messages really appeared; pending() names what is still waiting.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(restantes(db->connection()), ficam);
    QVERIFY(TabelasValores(db->connection()).endsWith("MapasVigencia"));
}

void TestManutencao::dialogoBloqueiaAJanelaPrincipal()
{
    db.reset();
    vek::test::MainWindowFixture fx([](vek::test::TestDb &t) { t.exec(Zeros); }, "01234", QDate(2005, 6, 1));
    // A QPointer turns null when its widget is destroyed, which is what lets the check after the
    // job tell a deleted dialog from one that was merely hidden.
    QPointer<QWidget> dialogo;
    bool modal = false;
    QString titulo, legenda;
    // A zero timer fires only when events are processed, and from here that first happens inside
    // ExecutaComando, while the job runs. The dialog is gone when that call returns, so its state
    // is copied into locals now and checked later. The null tests make a missing dialog fail the
    // comparisons instead of crashing.
    QTimer::singleShot(0, [&] {
        dialogo = frmDlgGauge;
        // Being visible is not enough: only as the active modal widget does the dialog keep input
        // from the main window.
        modal = frmDlgGauge && frmDlgGauge->isVisible() && QApplication::activeModalWidget() == frmDlgGauge;
        titulo = frmDlgGauge ? frmDlgGauge->lblTitulo->text() : QString();
        legenda = frmDlgGauge ? frmDlgGauge->windowTitle() : QString();
    });
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Deseja inicializar campos com zero ?", Answer::Ok)
        .message(MessageType::Information, "Processo de Inicialização Encerrado.");
    fx.principal().ExecutaComando("Preenchercamposcomzero1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // While the job ran, the progress dialog was the modal window over the main window.
    QVERIFY(modal);
    QCOMPARE(titulo, QString("Aguarde. Zerando Campos"));
    QCOMPARE(legenda, QString("VEKKERVO"));
    QVERIFY(!dialogo); // gone with the job
    // The global pointer must be cleared as well as the dialog destroyed, since other code tests
    // it to learn whether a dialog exists.
    QVERIFY(!frmDlgGauge);
    // The same counts as the "seguradora 06/2005" row, so the menu command gives the same result
    // as the direct call. They are read through the main window's connection, because this test
    // has no db of its own any more.
    QCOMPARE(contagem(*fx.principal().dbVEK, "01234", QDate(2005, 6, 1)),
             QString("ValoresBalanDemon=24 ValoresMutacoes=2 ValoresMovRamos=4 ValoresProvTec=1 ValoresResMovGrupos=0 "
                     "ValoresMovResAceite=0 ValoresMovResRepasse=0 Cessoes=4"));
}

void TestManutencao::montagemDasRegras_data()
{
    QTest::addColumn<bool>("regraRuim");
    QTest::addColumn<bool>("confirma");   // else "Sair" at once
    QTest::addColumn<int>("continua");    // the answer to the failed rule's question, -1 none
    QTest::addColumn<bool>("sucesso");
    QTest::addColumn<bool>("montada");    // a rule compiled before the failure is assembled
    // In the rows below, answering Yes to a failed rule still ends with the success message, while
    // No stops the run without it but keeps the rules assembled so far. Leaving at once assembles
    // nothing.
    QTest::newRow("todas montam") << false << true << -1 << true << true;
    QTest::newRow("falha e continua") << true << true << int(Answer::Yes) << true << true;
    QTest::newRow("falha e para") << true << true << int(Answer::No) << false << true;
    QTest::newRow("sair antes de confirmar") << false << false << -1 << false << false;
}

void TestManutencao::montagemDasRegras()
{
    QFETCH(bool, regraRuim);
    QFETCH(bool, confirma);
    QFETCH(int, continua);
    QFETCH(bool, sucesso);
    QFETCH(bool, montada);
    vek::sql::Connection &c = db->connection();
    // The stored SQL of rule 101 is emptied first, so finding text there afterwards proves that
    // this run assembled it.
    c.execute("UPDATE REGRAS SET REGSQLEXP = NULL WHERE REGID = 101");
    // The added rule names a field, NaoExiste, that is not in the catalogue, so assembling it
    // fails and raises the question to stop or continue.
    if (regraRuim)
        c.execute("INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGEXPOP1, REGEXPOP2, "
                  "REGTEMPIVOT) VALUES (9999, 'V', '=', '2001-01-01', '2100-01-01', '#ValoresBalanDemon.NaoExiste', '1', 0)");
    vek::test::DialogScript script;
    // The handler runs later, while ExecutaTarefa has the dialog open. It clicks the button that
    // starts the assembly of all rules or the one that closes the dialog.
    script.dialog("frmDlgGauge", [confirma](QDialog *d) {
        QCOMPARE(d->findChild<QLabel *>("lblTitulo2")->text(), QString("Montando Todas as Regras"));
        d->findChild<QPushButton *>(confirma ? "BtnExecTodas" : "SBFechar")->click();
    });
    if (continua >= 0)
        script.message(MessageType::Confirmation, "Regra: 9999. ", Answer(continua));
    if (sucesso)
        script.message(MessageType::Information, "Montagem das Regras concluído com êxito");
    // The result is 1 in all four cases, also when the user leaves or stops, so it says nothing
    // about success; the messages and the table do.
    QCOMPARE(TfrmDlgGauge::ExecutaTarefa("Montando Regra", 0, "VEKKERVO", 2), 1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // A NULL column reads as an empty text, so this covers both a rule left untouched and one
    // stored empty.
    QCOMPARE(!c.scalar("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 101").toString().isEmpty(), montada);
    // The flag is set at the end of all four cases, including a complete run, so it cannot be read
    // as a sign that the user interrupted the job.
    QVERIFY(InterrompeTarefa);
}

// Creates the QApplication the widgets need and runs the class. The moc output is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestManutencao)
#include "tst_manutencao.moc"
