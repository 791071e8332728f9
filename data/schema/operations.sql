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

-- Regional distribution by line of business: one row per state (ufSigla).
CREATE TABLE ValoresDistRegRamo (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ufSigla   VARCHAR(2) COLLATE NOCASE NOT NULL,
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID)
);

-- Projected claims and premiums: the start of a line's projection and its
-- values by operating region (RegOperacao "1" to "8").
CREATE TABLE SinPremProjetadosDataInicio (
    entCodigo     VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno     DATE NOT NULL,
    graCodigo     CHAR(2) COLLATE NOCASE NOT NULL,
    ramCodigo     VARCHAR(2) COLLATE NOCASE NOT NULL,
    sppDataInicio DATE,
    sppTipoNTA    VARCHAR(1) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno, graCodigo, ramCodigo)
);

CREATE TABLE ValoresSinPremProjetados (
    entCodigo   VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno   DATE NOT NULL,
    RegOperacao VARCHAR(1) COLLATE NOCASE NOT NULL,
    ramCodigo   VARCHAR(2) COLLATE NOCASE NOT NULL,
    cmpID       INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    sppValor    REAL,
    graCodigo   CHAR(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, graCodigo, ramCodigo, RegOperacao, cmpID)
);
