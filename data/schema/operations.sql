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
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    CONSTRAINT entCodigo_mrfMesAno_ramCodigo_CMPID PRIMARY KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID),
    CONSTRAINT FK_VALORESMOVRAMOS_BIB_DEFCAMPOS FOREIGN KEY (cmpID) REFERENCES bib_DefCampos (cmpID),
    CONSTRAINT FK_VALORESMOVRAMOS_RAMOSOPERACAO FOREIGN KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo)
        REFERENCES RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo)
);

-- Regional distribution by line of business: one row per state (ufSigla).
CREATE TABLE ValoresDistRegRamo (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ufSigla   VARCHAR(2) COLLATE NOCASE NOT NULL,
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    CONSTRAINT entCodigo_mrfMesAno_ramCodigo_CMPID_ufSigla PRIMARY KEY (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID),
    CONSTRAINT FK_VALDISTREGRAMO_BIB_DEFCAMPOS FOREIGN KEY (cmpID) REFERENCES bib_DefCampos (cmpID),
    CONSTRAINT FK_VALORESDISTREGRAMOS_UFS FOREIGN KEY (ufSigla) REFERENCES UFs (ufSigla),
    CONSTRAINT FK_VALORESDISTREGRAMOS_RAMOPER FOREIGN KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo)
        REFERENCES RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo)
);

-- Regional distribution of pension (quadro 29) and capitalisation (quadro
-- 221) operations: one row per state and entered field.
CREATE TABLE ValoresDistReg (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ufSigla   VARCHAR(2) COLLATE NOCASE NOT NULL,
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, ufSigla, cmpID),
    CONSTRAINT FK_VALORESDISTREG_BIB_DEFCAMPOS FOREIGN KEY (cmpID) REFERENCES bib_DefCampos (cmpID),
    CONSTRAINT FK_VALORESDISTREG_UFS FOREIGN KEY (ufSigla) REFERENCES UFs (ufSigla)
);

-- Regional distribution of plans (quadros 59 and 233): one row per state,
-- plan type and entered field.
CREATE TABLE ValoresPGBLUF (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ufSigla   VARCHAR(2) COLLATE NOCASE NOT NULL,
    TPCODIGO  INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, ufSigla, TPCODIGO, cmpID),
    CONSTRAINT FK_VALORESPGBLUF_BIB_DEFCAMPOS FOREIGN KEY (cmpID) REFERENCES bib_DefCampos (cmpID),
    CONSTRAINT FK_VALORESPGBLUF_UFS FOREIGN KEY (ufSigla) REFERENCES UFs (ufSigla)
);

-- Projected claims and premiums: the start of a line's projection and its
-- values by operating region (RegOperacao "1" to "8").
CREATE TABLE SinPremProjetadosDataInicio (
    entCodigo     VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno     DATE NOT NULL,
    graCodigo     CHAR(2) COLLATE NOCASE NOT NULL,
    ramCodigo     VARCHAR(2) COLLATE NOCASE NOT NULL,
    sppDataInicio DATE,
    sppTipoNTA    VARCHAR(40) COLLATE NOCASE, -- the whole item text, "03 Constituição"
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

-- Changes in equity: one value per item (cmpIDMutacoes, a field of the
-- quadro with CMPFILTROSUPERNORMAL set) and column (cmpID, one without it).
CREATE TABLE ValoresMutacoes (
    entCodigo     VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno     DATE NOT NULL,
    cmpIDMutacoes INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    cmpID         INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor      REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpIDMutacoes, cmpID)
);

-- Technical provisions, by plan situation ("N" new plans, "B" blocked plans).
CREATE TABLE ValoresProvTec (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    valSituPlano VARCHAR(1) COLLATE NOCASE NOT NULL,
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, valSituPlano, cmpID)
);

-- Maps by reinsurance group.
CREATE TABLE ValoresResMovGrupos (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    grrCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, grrCodigo, cmpID)
);

-- Maps by term of cover, one row per line and field; the first generation of
-- the quadro fills the first eight figures, the 2003 generation the others.
-- The fields the maps by term of cover offer, each with the title shown in
-- place of the catalogue's when not empty.
CREATE TABLE CamposMapasVigencia (
    cmpID     INTEGER NOT NULL PRIMARY KEY, -- a field of bib_DefCampos
    cmvTitulo VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE MapasVigencia (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    ramCodigo         VARCHAR(2) COLLATE NOCASE NOT NULL,
    cmpID             INTEGER NOT NULL,
    Mes1              REAL,
    Mes1a12           REAL,
    Mes12             REAL,
    MesMaior12        REAL,
    Anterior1         REAL,
    Anterior1a12      REAL,
    Anterior12        REAL,
    AnteriorMaior12   REAL,
    Mes1Risco         REAL,
    Mes1NaoRisco      REAL,
    Anterior1Risco    REAL,
    Anterior1NaoRisco REAL,
    Mes1a6            REAL,
    Anterior1a6       REAL,
    Mes6a12           REAL,
    Anterior6a12      REAL,
    Mes1203           REAL,
    Anterior1203      REAL,
    Mes12a24          REAL,
    Anterior12a24     REAL,
    Mes24             REAL,
    Anterior24        REAL,
    MesMaior24        REAL,
    AnteriorMaior24   REAL,
    graCodigo         CHAR(2) COLLATE NOCASE NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID)
);

-- Companies related to the company (Quadro 26): a legal person of its persons
-- of the month and the relationship ("Controladora", "Controlada", "Coligada",
-- "Ligada" or empty).
CREATE TABLE EntidadesLigadas (
    entCodigo      VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno      DATE NOT NULL,
    pesID          INTEGER NOT NULL,
    entlGrauRel    VARCHAR(12) COLLATE NOCASE,
    entlDireitos   REAL,
    entlObrigacoes REAL,
    entlReceitas   REAL,
    entlDespesas   REAL,
    entlTotal      REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, pesID)
);

-- Additional capital for credit risk, part 1 without reinsurer (quadros 85 to
-- 88): one row per field.
CREATE TABLE ValoresCAcred1 (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpID)
);

-- Additional capital for credit risk, part 2 (quadro 90): one row per field.
CREATE TABLE ValoresCAcred2 (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpID)
);

-- Credits of the additional capital for credit risk, by reinsurer type
-- (mercadosCapAdi) and reinsurer (rssID; 0 for a type without reinsurers).
CREATE TABLE ValoresCAcred1Ress (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    merCodigoCap INTEGER NOT NULL DEFAULT 0,
    rssID        INTEGER NOT NULL,
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, merCodigoCap, rssID, cmpID)
);

-- The listed shares (reference table): a share is offered in a month when it
-- started on or before the month and has not ended by then. The code "KERVO"
-- stands for holdings without a listed code and may repeat in a portfolio.
CREATE TABLE Acoes (
    acCodigo       VARCHAR(12) COLLATE NOCASE NOT NULL PRIMARY KEY,
    acBolsa        VARCHAR(10) COLLATE NOCASE,
    acNomeFantasia VARCHAR(60) COLLATE NOCASE,
    acEspPapel     VARCHAR(10) COLLATE NOCASE,
    acDataInicio   DATE,
    acDataFim      DATE
);

-- The share portfolio (Quadro 29): one row per holding, numbered within the
-- company and month (carSeq); the share is a code of Acoes, not enforced, so
-- that a share removed from the reference table leaves the rows in place.
CREATE TABLE CarteirasAcoes (
    entCodigo          VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno          DATE NOT NULL,
    carSeq             INTEGER NOT NULL,
    acCodigo           VARCHAR(12) COLLATE NOCASE,
    carEstadoDireito   VARCHAR(1) COLLATE NOCASE,
    carQtdAcPossuidas  REAL,
    carCustoContabil   REAL,
    carCustoMedio      REAL,
    carValorCotMedia   REAL,
    carDataCotMedia    DATE,
    carValorMercado    REAL,
    carValorLucroPerda REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, carSeq)
);

-- Justifications of the parcels of the non-operating liabilities (Quadro
-- 22PN), one per field; the text stays NULL until the user saves one.
CREATE TABLE PassivoNaoOperacional (
    ENTCODIGO        VARCHAR(5) COLLATE NOCASE NOT NULL,
    MRFMESANO        DATE NOT NULL,
    CMPID            INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    PnoJustificativa TEXT COLLATE NOCASE,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, CMPID)
);
