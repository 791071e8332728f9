-- Value rows of the insurance-operations quadros: one row per company, month,
-- row key and catalogue field (cmpID), the value in vdrValor.

-- Balance sheet and statements, one row per plan situation and field.
CREATE TABLE ValoresBalanDemon (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    valSituPlano VARCHAR(1) COLLATE NOCASE NOT NULL DEFAULT 'N',
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, valSituPlano, cmpID)
);

-- Maps by line of business.
CREATE TABLE ValoresMovRamos (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    CONSTRAINT entCodigo_mrfMesAno_ramCodigo_CMPID PRIMARY KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID)
);
