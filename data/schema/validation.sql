-- Rule base and check results.

CREATE TABLE Operadores (
    opCodigo   VARCHAR(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    opNome     VARCHAR(50) COLLATE NOCASE,
    opTexto    VARCHAR(50) COLLATE NOCASE,
    OPTEXTOIMP VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE REGRAS (
    REGID              INTEGER NOT NULL PRIMARY KEY,
    REGTIPO            VARCHAR(1) COLLATE NOCASE,
    OPCODIGO           VARCHAR(2) COLLATE NOCASE,
    REGTOLERANCIA      REAL,
    REGTOLERANCIAESP   INTEGER DEFAULT 0,
    REGPERIODICIDADE   INTEGER DEFAULT 1,
    REGINICIOVIGENCIA  DATE,
    REGFIMVIGENCIA     DATE,
    REGTEXTOOP1        TEXT COLLATE NOCASE,
    REGTEXTOOP2        TEXT COLLATE NOCASE,
    REGEXPOP1          TEXT COLLATE NOCASE,
    REGEXPOP2          TEXT COLLATE NOCASE,
    REGEXPOP1ORIG      TEXT COLLATE NOCASE,
    REGEXPOP2ORIG      TEXT COLLATE NOCASE,
    REGTEXTOOP1ORIG    TEXT COLLATE NOCASE,
    REGTEXTOOP2ORIG    TEXT COLLATE NOCASE,
    REGTEMPIVOT        BOOLEAN DEFAULT 0,
    REGSQLPIVOT        TEXT COLLATE NOCASE,
    REGPIVOTLABEL      VARCHAR(25) COLLATE NOCASE,
    REGNUMCHAVESPIVOT  INTEGER,
    REGNUMCAMPOSPIVOT  SMALLINT,
    REGSQLEXP          TEXT COLLATE NOCASE,
    TABNOME            VARCHAR(50) COLLATE NOCASE,
    REGLOCALIZACAO     VARCHAR(50) COLLATE NOCASE,
    CMPID              INTEGER,
    REGWARNING         VARCHAR(1) COLLATE NOCASE DEFAULT 'N',
    REGVALIDAPROG      VARCHAR(1) COLLATE NOCASE DEFAULT 'N',
    REGTRATADOPELOPROG BOOLEAN DEFAULT 0,
    REGVALIDAVEK       VARCHAR(1) COLLATE NOCASE DEFAULT 'S',
    REGVALIDATAMBRIX   VARCHAR(1) COLLATE NOCASE DEFAULT 'N'
);

-- The settings copied into every automatic rule of a total field.
CREATE TABLE REGRASAUTOMATICAS (
    CMPID             INTEGER NOT NULL PRIMARY KEY,
    REGTEMPIVOT       BOOLEAN DEFAULT 0,
    REGSQLPIVOT       TEXT COLLATE NOCASE,
    REGPIVOTLABEL     VARCHAR(25) COLLATE NOCASE,
    REGNUMCHAVESPIVOT INTEGER,
    REGTOLERANCIA     REAL,
    REGPERIODICIDADE  INTEGER
);

CREATE TABLE RegrasDetalhes (
    regId     INTEGER NOT NULL,
    rgcPosExp INTEGER NOT NULL,
    cmpID     INTEGER,
    rgcsqlOp  TEXT COLLATE NOCASE,
    quaId     INTEGER,
    rgcRef    INTEGER DEFAULT 0
);
CREATE INDEX RegrasDetalhes_regId ON RegrasDetalhes (regId, rgcPosExp);
CREATE INDEX RegrasDetalhes_cmpID ON RegrasDetalhes (cmpID);

CREATE TABLE QuadrosRegras (
    QUAID INTEGER NOT NULL,
    REGID INTEGER NOT NULL,
    PRIMARY KEY (QUAID, REGID)
);
CREATE INDEX QuadrosRegras_REGID ON QuadrosRegras (REGID);

CREATE TABLE MesesExcecaoRegras (
    REGID           INTEGER NOT NULL,
    MEXMESNAOVALIDO INTEGER NOT NULL,
    PRIMARY KEY (REGID, MEXMESNAOVALIDO)
);

-- A field's numbers in the older (VTBNUM 1) and the newer (VTBNUM 2) numbering
-- of the regulator's item tables, printed by the rule-debugging report.
CREATE TABLE MatrizConversao (
    CMPNOME   VARCHAR(50) COLLATE NOCASE NOT NULL,
    VTBNUM    INTEGER NOT NULL,
    ITBNUMERO VARCHAR(20) COLLATE NOCASE,
    PRIMARY KEY (CMPNOME, VTBNUM)
);

-- Findings of the validation run (origin 1) and of the statistics checks (origin 2).
CREATE TABLE ERROS (
    ENTCODIGO        VARCHAR(5) COLLATE NOCASE NOT NULL,
    MRFMESANO        DATE NOT NULL,
    REGID            INTEGER,
    ERRORIGEM        INTEGER NOT NULL,
    ERRSEQ           INTEGER NOT NULL,
    ERRVALOROP1      REAL,
    ERRVALOROP2      REAL,
    CMPID            INTEGER,
    ERRPIVOT         VARCHAR(255) COLLATE NOCASE,
    ERRDESCRICAO     TEXT COLLATE NOCASE,
    ERRJUSTIFICATIVA TEXT COLLATE NOCASE,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, ERRORIGEM, ERRSEQ)
);
CREATE INDEX ERROS_REGID ON ERROS (ENTCODIGO, MRFMESANO, REGID);

-- The capital requirement (rule 5998). The regulator's tables: the business
-- class of each group and line, the risk factors of the premiums by class and
-- operating region ("1" to "3") and of the claims by class, each in two
-- annexes (premiums '1' and claims '2' for companies with an approved
-- internal model, '4' and '5' otherwise), and the correlations of the 51
-- (class, region) premium risks and of the 17 class claims risks. A matrix row
-- is keyed by its label, which sorts in the order of the risks ("01-1" ..
-- "17-3"; "01" .. "17"); its columns give the correlations with the risks in
-- the same order.
CREATE TABLE ClassesNegocio (
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL REFERENCES GruposRamos (graCodigo),
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    claCodigo INTEGER NOT NULL,
    PRIMARY KEY (graCodigo, ramCodigo)
);

CREATE TABLE AnexoPremio (
    claCodigo      INTEGER NOT NULL,
    apreRegAtuacao VARCHAR(1) COLLATE NOCASE NOT NULL,
    apreAnexo      VARCHAR(1) COLLATE NOCASE NOT NULL,
    apreFator  REAL,
    PRIMARY KEY (claCodigo, apreRegAtuacao, apreAnexo)
);

CREATE TABLE AnexoProvisao (
    claCodigo INTEGER NOT NULL,
    aproAnexo VARCHAR(1) COLLATE NOCASE NOT NULL,
    aproFator REAL,
    PRIMARY KEY (claCodigo, aproAnexo)
);

CREATE TABLE Matriz1Anexo3 (
    m1aRotulo VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    m1aV01 REAL,
    m1aV02 REAL,
    m1aV03 REAL,
    m1aV04 REAL,
    m1aV05 REAL,
    m1aV06 REAL,
    m1aV07 REAL,
    m1aV08 REAL,
    m1aV09 REAL,
    m1aV10 REAL,
    m1aV11 REAL,
    m1aV12 REAL,
    m1aV13 REAL,
    m1aV14 REAL,
    m1aV15 REAL,
    m1aV16 REAL,
    m1aV17 REAL,
    m1aV18 REAL,
    m1aV19 REAL,
    m1aV20 REAL,
    m1aV21 REAL,
    m1aV22 REAL,
    m1aV23 REAL,
    m1aV24 REAL,
    m1aV25 REAL,
    m1aV26 REAL,
    m1aV27 REAL,
    m1aV28 REAL,
    m1aV29 REAL,
    m1aV30 REAL,
    m1aV31 REAL,
    m1aV32 REAL,
    m1aV33 REAL,
    m1aV34 REAL,
    m1aV35 REAL,
    m1aV36 REAL,
    m1aV37 REAL,
    m1aV38 REAL,
    m1aV39 REAL,
    m1aV40 REAL,
    m1aV41 REAL,
    m1aV42 REAL,
    m1aV43 REAL,
    m1aV44 REAL,
    m1aV45 REAL,
    m1aV46 REAL,
    m1aV47 REAL,
    m1aV48 REAL,
    m1aV49 REAL,
    m1aV50 REAL,
    m1aV51 REAL
);

CREATE TABLE Matriz2Anexo3 (
    m2aRotulo VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    m2aV01 REAL,
    m2aV02 REAL,
    m2aV03 REAL,
    m2aV04 REAL,
    m2aV05 REAL,
    m2aV06 REAL,
    m2aV07 REAL,
    m2aV08 REAL,
    m2aV09 REAL,
    m2aV10 REAL,
    m2aV11 REAL,
    m2aV12 REAL,
    m2aV13 REAL,
    m2aV14 REAL,
    m2aV15 REAL,
    m2aV16 REAL,
    m2aV17 REAL
);

-- The regulator's process numbers, against which the administrators' numbers are checked.
CREATE TABLE processo (
    numero_kervo VARCHAR(20) COLLATE NOCASE NOT NULL PRIMARY KEY
);
