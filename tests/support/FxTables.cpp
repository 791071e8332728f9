/*
 * Creates and fills the two fixture tables with one SQL script, run as a single transaction.
 */
#include "support/FxTables.h"

#include "support/TestDb.h"

namespace vek::test {

void createFxTables(TestDb &db)
{
    // The script opens its own transaction and creates the tables unconditionally, so db must have
    // neither a transaction open nor these tables. The rows cover the cases controls must tell
    // apart: null and filled values, dates and notes, true stored as -1, and an itmCPF of 11
    // digits in item 1 but 14 in item 4.
    db.exec(R"(
BEGIN;
CREATE TABLE FxGrupos (
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    graNome   VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE FxItens (
    itmID     INTEGER NOT NULL PRIMARY KEY,
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE,
    itmNome   VARCHAR(30) COLLATE NOCASE NOT NULL,
    itmValor  REAL,
    itmData   DATE,
    itmAtivo  BOOLEAN DEFAULT 0,
    itmObs    TEXT COLLATE NOCASE,
    itmCPF    VARCHAR(14) COLLATE NOCASE
);
INSERT INTO FxGrupos VALUES ('01', 'Patrimoniais');
INSERT INTO FxGrupos VALUES ('02', 'Pessoas');
INSERT INTO FxGrupos VALUES ('03', 'Transportes');
INSERT INTO FxItens VALUES (1, '01234', '01', 'Incêndio', 1234.5, '2009-06-01', -1, NULL, '11144477735');
INSERT INTO FxItens VALUES (2, '01234', '02', 'Vida', NULL, '2009-07-01', 0, 'nota', NULL);
INSERT INTO FxItens VALUES (3, '01234', '01', 'Roubo', 10, NULL, -1, NULL, NULL);
INSERT INTO FxItens VALUES (4, '05678', '03', 'Cascos', 300, '2009-07-15', 0, NULL, '11222333000181');
COMMIT;
)");
}

} // namespace vek::test
