/*
 * Turns a current test database into one of schema 5, filled with a small fixed set of rows.
 * FazBaseEsquema5 derives each old table from the present one through Layout5, drops and recreates
 * it, removes GruposRamos and its traces, sets the version numbers, and then inserts the parent
 * rows and the data. Foreign keys stay off during all of this and return to their earlier state at
 * the end. LinhasEsquema5 gives tests the row count to expect for a table.
 */
#include "support/BaseEsquema5.h"

#include "platform/sql/Connection.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "support/TestDb.h"

#include <QHash>
#include <QStringList>

namespace vek::test {

namespace {

// Each name here needs an entry in Chaves5: without one, Layout5 would write an empty PRIMARY KEY
// () and the CREATE TABLE would fail. Totais has the same names, so a table added here belongs in
// all three.
const QStringList TabelasComGrupo = {
    "RamosOperacao", "TrimAceitacoesCosseguros", "TrimSinistrosLiquidar", "ValoresDistRegRamo", "ValoresMovRamos",
    "Cessoes", "ContratosResseguroRamosSeguros", "RamosSeguros", "ContrRsgResseguradRamosSeguros", "MapasVigencia",
    "RamosCamposExcluidos"};

// The keys of schema 5: those of schema 6 without graCodigo.
const QHash<QString, QStringList> Chaves5 = {
    {"RamosSeguros", {"ramCodigo"}},
    {"RamosOperacao", {"entCodigo", "mrfMesAno", "ramCodigo"}},
    {"Cessoes", {"entCodigo", "mrfMesAno", "ramCodigo", "rsgID", "crsID"}},
    {"ContratosResseguroRamosSeguros", {"entCodigo", "mrfMesAno", "crsID", "ramCodigo"}},
    {"TrimAceitacoesCosseguros", {"entCodigo", "qstCodigo", "ramCodigo", "dtrTrimestre", "acoCGCCongenere"}},
    {"TrimSinistrosLiquidar", {"entCodigo", "ramCodigo", "dtrTrimestre"}},
    {"ValoresDistRegRamo", {"entCodigo", "mrfMesAno", "ramCodigo", "ufSigla", "cmpID"}},
    {"ValoresMovRamos", {"entCodigo", "mrfMesAno", "ramCodigo", "cmpID"}},
    {"MapasVigencia", {"entCodigo", "mrfMesAno", "ramCodigo", "cmpID"}},
    {"RamosCamposExcluidos", {"ramCodigo", "cmpID"}},
    {"ContrRsgResseguradRamosSeguros", {"rrsID", "entCodigo", "mrfMesAno", "crsID", "rsgID"}},
};

// Columns that files of schema 5 have and today's layout does not.
const QHash<QString, QString> ColunasAntigas = {
    {"Cessoes", "cesMoeda VARCHAR(3) COLLATE NOCASE"},
    {"ValoresMovRamos", "vdrObservacao VARCHAR(50) COLLATE NOCASE"},
};

// The table as schema 5 had it: its columns without graCodigo, the columns
// of the key alone required, keyed without graCodigo, and its old columns.
QString Layout5(vek::sql::Connection &c, const QString &tabela)
{
    QStringList definicoes;
    const QStringList chave = Chaves5.value(tabela);
    for (const vek::sql::ColumnInfo &col : vek::sql::columns(c, tabela)) {
        // Names are compared without regard to case, as SQLite does, so the spelling in today's
        // layout need not match the lists above.
        if (col.name.compare("graCodigo", Qt::CaseInsensitive) == 0)
            continue;
        QString d = col.name + ' ' + col.declaredType;
        // The declared type does not carry the collation, so it is written again. "CHAR" also
        // matches VARCHAR(3) and the like.
        if (col.declaredType.contains("CHAR", Qt::CaseInsensitive))
            d += " COLLATE NOCASE";
        // Has to be spelled out: in an ordinary table SQLite accepts NULL in the columns of a
        // PRIMARY KEY unless they are NOT NULL. Columns outside the key may be null, as ramCodigo
        // is in one row of ContrRsgResseguradRamosSeguros.
        if (chave.contains(col.name, Qt::CaseInsensitive))
            d += " NOT NULL";
        definicoes << d;
    }
    if (ColunasAntigas.contains(tabela))
        definicoes << ColunasAntigas.value(tabela);
    // The table constraint has to follow all the columns, the old ones included. For
    // RamosCamposExcluidos it reads PRIMARY KEY (ramCodigo, cmpID). Defaults and foreign keys of
    // today's table are not carried over.
    definicoes << "PRIMARY KEY (" + chave.join(", ") + ")";
    return "CREATE TABLE " + tabela + " (" + definicoes.join(", ") + ")";
}

// The rows include uneven cases on purpose of coverage: '5' and '95' in MapasVigencia and '77' in
// RamosCamposExcluidos are not in RamosSeguros, one Cessoes row has no CmpId, and one
// ContrRsgResseguradRamosSeguros row has no ramCodigo. The UPDATE fills an old column in a single
// row, that of 2005-02-01. Cessoes and ValoresMovRamos rows use cesMoeda and vdrObservacao, so
// they need the layout of Layout5.
const char *Linhas = R"(
INSERT OR IGNORE INTO MesesReferencia (mrfMesAno) VALUES ('2005-01-01'), ('2005-02-01');
INSERT OR IGNORE INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES
  ('00001', 'Seguradora Um S.A.', 2), ('00002', 'Seguradora Dois S.A.', 2);
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, pdeOperSeguros) VALUES
  ('00001', '2005-01-01', 'Seguradora Um S.A.', -1), ('00001', '2005-02-01', 'Seguradora Um S.A.', -1),
  ('00002', '2005-01-01', 'Seguradora Dois S.A.', -1), ('00002', '2005-02-01', 'Seguradora Dois S.A.', -1);
INSERT INTO RamosSeguros (ramCodigo, ramNome) VALUES
  ('11', 'Incêndio'), ('31', 'Automóvel - Casco'), ('49', 'Crédito Interno'), ('61', 'Rural'),
  ('93', 'Vida em Grupo');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo) VALUES
  ('00001', '2005-01-01', '11'), ('00001', '2005-01-01', '31'), ('00001', '2005-01-01', '93'),
  ('00001', '2005-02-01', '11'), ('00001', '2005-02-01', '31'), ('00001', '2005-02-01', '49'),
  ('00002', '2005-01-01', '61'), ('00002', '2005-01-01', '93'), ('00002', '2005-02-01', '31');
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, cmpID, vdrValor) VALUES
  ('00001', '2005-01-01', '11', 990, 100), ('00001', '2005-01-01', '31', 990, 200),
  ('00001', '2005-01-01', '93', 990, 300), ('00001', '2005-02-01', '11', 990, 110),
  ('00001', '2005-02-01', '31', 990, 210), ('00001', '2005-02-01', '49', 990, 50),
  ('00002', '2005-01-01', '61', 990, 70), ('00002', '2005-01-01', '93', 990, 80),
  ('00002', '2005-02-01', '31', 990, 90), ('00001', '2005-01-01', '31', 993, 150),
  ('00002', '2005-01-01', '61', 993, 60);
UPDATE ValoresMovRamos SET vdrObservacao = 'conferido' WHERE entCodigo = '00001' AND ramCodigo = '49';
INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, ramCodigo, cmpID, vdrValor) VALUES
  ('00001', '2005-01-01', 'SP', '31', 990, 120), ('00001', '2005-01-01', 'RJ', '31', 990, 80),
  ('00002', '2005-02-01', 'SP', '31', 990, 90), ('00001', '2005-02-01', 'SP', '49', 990, 50);
INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) VALUES
  ('00001', '2005-01-01', 1, 'C-1'), ('00001', '2005-02-01', 1, 'C-1'), ('00002', '2005-01-01', 1, 'D-1');
INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID) VALUES
  ('00001', '2005-01-01', 10), ('00001', '2005-02-01', 10), ('00002', '2005-01-01', 20);
INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo) VALUES
  ('00001', '2005-01-01', 1, '31'), ('00001', '2005-01-01', 1, '11'), ('00001', '2005-02-01', 1, '49'),
  ('00002', '2005-01-01', 1, '61');
INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, cesCessoes, cesMoeda) VALUES
  ('00001', '2005-01-01', 1, '31', 10, 990, 100, 'BRL'), ('00001', '2005-01-01', 1, '11', 10, 990, 40, 'BRL'),
  ('00001', '2005-02-01', 1, '49', 10, 990, 25, 'USD'), ('00002', '2005-01-01', 1, '61', 20, 990, 35, NULL),
  ('00002', '2005-01-01', 1, '93', 20, NULL, 15, 'BRL');
INSERT INTO ContrRsgResseguradRamosSeguros (rrsID, entCodigo, mrfMesAno, crsID, ramCodigo, rsgID) VALUES
  (1, '00001', '2005-01-01', 1, '31', 10), (2, '00001', '2005-02-01', 1, '49', 10),
  (3, '00002', '2005-01-01', 1, '93', 20), (4, '00001', '2005-01-01', 1, NULL, 10);
INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, cmpID, Mes1) VALUES
  ('00001', '2005-01-01', '31', 3001, 10), ('00001', '2005-01-01', '5', 3001, 20),
  ('00001', '2005-01-01', '95', 3001, 30), ('00002', '2005-02-01', '93', 3002, 40);
INSERT INTO RamosCamposExcluidos (ramCodigo, cmpID) VALUES ('31', 990), ('93', 993), ('77', 990);
INSERT INTO TrimAceitacoesCosseguros (entCodigo, qstCodigo, ramCodigo, dtrTrimestre, acoCGCCongenere) VALUES
  ('00001', 1, '31', 20051, '11222333000181'), ('00002', 1, '93', 20051, '44555666000199');
INSERT INTO TrimSinistrosLiquidar (entCodigo, ramCodigo, dtrTrimestre) VALUES
  ('00001', '31', 20051), ('00001', '11', 20051), ('00002', '61', 20051);
)";

// Rows the converted tables refer to, in the tables a database may hold.
struct Pai {
    const char *tabela;
    // The rest of an INSERT after the table's name: the column list and its VALUES.
    const char *linhas;
};
const Pai Pais[] = {
    {"DadosTrimestrais", "(entCodigo, dtrTrimestre) VALUES ('00001', 20051), ('00002', 20051)"},
    {"TrimRespostas", "(entCodigo, dtrTrimestre, qstCodigo) VALUES ('00001', 20051, 1), ('00002', 20051, 1)"},
    {"UFs", "(ufSigla) VALUES ('SP'), ('RJ')"},
    {"CamposMapasVigencia", "(cmpID) VALUES (3001), (3002)"},
};

// Kept by hand, so a change to the rows in Linhas may need one here. RamosCamposExcluidos stands
// at 2 while Linhas inserts three rows, one of them for the code '77' that RamosSeguros lacks; the
// other counts equal the rows inserted.
const QHash<QString, int> Totais = {
    {"RamosOperacao", 9}, {"TrimAceitacoesCosseguros", 2}, {"TrimSinistrosLiquidar", 3}, {"ValoresDistRegRamo", 4},
    {"ValoresMovRamos", 11}, {"Cessoes", 5}, {"ContratosResseguroRamosSeguros", 4}, {"RamosSeguros", 5},
    {"ContrRsgResseguradRamosSeguros", 4}, {"MapasVigencia", 4}, {"RamosCamposExcluidos", 2},
};

} // namespace

void FazBaseEsquema5(TestDb &db)
{
    vek::sql::Connection &c = db.connection();
    const bool referencias = vek::sql::toBool(c.scalar("PRAGMA foreign_keys"));
    c.execute("PRAGMA foreign_keys = OFF");
    for (const QString &t : TabelasComGrupo) {
        // Read before the drop, because the layout is derived from the live table. The DROP also
        // takes the table's indexes and triggers, and only the table is created again.
        const QString criacao = Layout5(c, t);
        c.execute("DROP TABLE " + t);
        c.execute(criacao);
    }
    db.exec(R"(
DROP TABLE GruposRamos;
DELETE FROM bib_Tabelas WHERE tabNome = 'GruposRamos';
DELETE FROM bib_DefCampos WHERE cmpID BETWEEN 5565 AND 5577;
DELETE FROM Atualizacoes WHERE atuID = 46;
UPDATE CONSTS SET cntVersaoEsquema = 5, cntVersaoTabelasFixas = 82, cntVersaoCompilacao = 91, cntMostraAtualizacao = 0;
)");
    // A table the database does not have is skipped, and OR IGNORE keeps rows that are already
    // there from stopping the insert.
    for (const Pai &p : Pais)
        if (vek::sql::tableExists(c, p.tabela))
            c.execute(QString("INSERT OR IGNORE INTO %1 %2").arg(p.tabela, p.linhas));
    // Runs last, as it fills the recreated tables and their old columns. fromUtf8 keeps the
    // accents of names such as 'Incêndio'.
    db.exec(QString::fromUtf8(Linhas));
    // Turning enforcement back on does not check the rows already present, so those that refer to
    // nothing stay.
    if (referencias)
        c.execute("PRAGMA foreign_keys = ON");
}

int LinhasEsquema5(const QString &tabela)
{
    // -1 marks a table outside Totais, which cannot be mistaken for a row count.
    return Totais.value(tabela, -1);
}

} // namespace vek::test
