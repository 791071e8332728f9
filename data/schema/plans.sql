-- Pension and capitalisation plans: funds and their administrators.

-- The company's fund register (no month), with the plan type of each fund.
CREATE TABLE CNPJFIE (
    ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
    CNPJFUNDO VARCHAR(14) COLLATE NOCASE NOT NULL,
    TPCODIGO  INTEGER,
    PRIMARY KEY (ENTCODIGO, CNPJFUNDO)
);

-- Plan types (reference), tpCodigo as in Planos, and the names of the plan
-- types that asset lines name by an operation code.
CREATE TABLE TiposPlanos (
    tpCodigo INTEGER NOT NULL PRIMARY KEY,
    tpNome   VARCHAR(60) COLLATE NOCASE
);

CREATE TABLE TiposPlanosDerivativos (
    tpCodigo INTEGER NOT NULL PRIMARY KEY,
    tpNome   VARCHAR(60) COLLATE NOCASE
);

-- Returns of the funds in a month: PGBLRENT for the PGBL family (quadros 231
-- deferral, 232 benefit), RentabilidadeFundos for the fund assets (341, 342).
CREATE TABLE PGBLRENT (
    entCodigo  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno  DATE NOT NULL,
    FUNCGC     VARCHAR(14) COLLATE NOCASE NOT NULL,
    QuaID      INTEGER NOT NULL,
    pgrRentabilidade REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, FUNCGC, QuaID)
);

CREATE TABLE RentabilidadeFundos (
    entCodigo  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno  DATE NOT NULL,
    FUNCGC     VARCHAR(14) COLLATE NOCASE NOT NULL,
    QuaID      INTEGER NOT NULL,
    rtfRentabilidade REAL,
    rtfPatrimonio    REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, FUNCGC, QuaID)
);

-- Administrators of a fund; the current one is the row with the latest date.
CREATE TABLE PGBLAdmin (
    entCodigo           VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno           DATE NOT NULL,
    funCGC              VARCHAR(14) COLLATE NOCASE NOT NULL,
    pbadDataAlteracao   DATE NOT NULL,
    pbadCGC             VARCHAR(14) COLLATE NOCASE,
    pbadNome            VARCHAR(40) COLLATE NOCASE,
    pbadCGCDelegado     VARCHAR(14) COLLATE NOCASE,
    pbadNomeDelegado    VARCHAR(40) COLLATE NOCASE,
    pbadCPFEstatutario  VARCHAR(11) COLLATE NOCASE,
    pbadNomeEstatutario VARCHAR(40) COLLATE NOCASE,
    tpCodigo            INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao)
);

-- Benefit types and financial regimes of the plans (reference).
CREATE TABLE TiposPlanosBeneficios (
    tpbSeq       INTEGER NOT NULL PRIMARY KEY,
    tpbDescricao VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE TiposRegimes (
    trgCodigo    INTEGER NOT NULL PRIMARY KEY,
    trgDescricao VARCHAR(40) COLLATE NOCASE
);

-- The company's plans of every kind (tpCodigo: 1 plans/benefits, 2 individual
-- life, 3 capitalisation, 4-6, 15, 16 the PGBL family, 7-9, 17, 18 the VGBL
-- family), without month. plnCodigo is unique within the company.
CREATE TABLE Planos (
    entCodigo              VARCHAR(5) COLLATE NOCASE NOT NULL,
    plnCodigo              INTEGER NOT NULL,
    tpCodigo               INTEGER,
    plnNumProc             VARCHAR(21) COLLATE NOCASE,
    tpbSeq                 INTEGER REFERENCES TiposPlanosBeneficios (tpbSeq),
    plnSituPlano           VARCHAR(1) COLLATE NOCASE DEFAULT 'N',
    plnAtivo               VARCHAR(1) COLLATE NOCASE DEFAULT 'A',
    plnDataAprovacao       DATE,
    plnDataComercializacao DATE,
    plnNomeFantasia        VARCHAR(40) COLLATE NOCASE,
    plnTipo                VARCHAR(1) COLLATE NOCASE,
    plnPercRendaMin        REAL,
    plnPartRV              REAL,
    plnPercRendaMax        REAL,
    plnPrazoResgates       INTEGER,
    plnPrazoCarencia       INTEGER,
    tppgid                 INTEGER,
    tprenid                VARCHAR(3) COLLATE NOCASE,
    tpcid                  INTEGER,
    tpdid                  INTEGER,
    trgCodigo              INTEGER REFERENCES TiposRegimes (trgCodigo),
    plnTaxaJuros           REAL,
    pnlCarregamento        REAL,
    pnltabsecessao         BOOLEAN DEFAULT 0,
    tboidMortFem           INTEGER,
    tboidMortMasc          INTEGER,
    tboidBenFem            INTEGER,
    tboidBenMasc           INTEGER,
    tboidMortInv           INTEGER,
    tboidEntrInv           INTEGER,
    tpevid                 INTEGER,
    tppsid                 INTEGER,
    tpcbid                 INTEGER,
    funCGC                 VARCHAR(14) COLLATE NOCASE,
    plnNomePlano           VARCHAR(50) COLLATE NOCASE,
    plnPeriodo             INTEGER,
    plnFormaPagamento      VARCHAR(2) COLLATE NOCASE,
    tpmdID                 INTEGER,
    PRIMARY KEY (entCodigo, plnCodigo)
);

-- Contributions of a plan in a month (quadros 40, 57, 61 and 71): four bands
-- of value, age, frequency and time, and the participants carried over.
CREATE TABLE Contribuicoes (
    entCodigo            VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno            DATE NOT NULL,
    ctaContribuicao1     REAL,
    ctaContribuicao2     REAL,
    ctaContribuicao3     REAL,
    ctaContribuicao4     REAL,
    ctaCarregamento      REAL,
    ctaIdade1            INTEGER,
    ctaIdade2            INTEGER,
    ctaIdade3            INTEGER,
    ctaIdade4            INTEGER,
    ctaFrequencia1       INTEGER,
    ctaFrequencia2       INTEGER,
    ctaFrequencia3       INTEGER,
    ctaFrequencia4       INTEGER,
    ctaTempoCont1        SMALLINT,
    ctaTempoCont2        INTEGER,
    ctaTempoCont3        INTEGER,
    ctaTempoCont4        INTEGER,
    ctaQtdPartAnterior   INTEGER,
    ctaQtdPartInclusos   INTEGER,
    ctaQtdPartExclusos   INTEGER,
    ctaQtdPartCancelados INTEGER,
    plnCodigo            INTEGER NOT NULL,
    CONSTRAINT entCodigo_mrfMesAno_plnCodigo PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo),
    FOREIGN KEY (entCodigo, plnCodigo) REFERENCES Planos (entCodigo, plnCodigo)
);

-- The funds of a plan's deferral phase.
CREATE TABLE PlanosCNPJ (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    funCGC    VARCHAR(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, plnCodigo, funCGC),
    FOREIGN KEY (entCodigo, plnCodigo) REFERENCES Planos (entCodigo, plnCodigo)
);

-- The company's real estate (no month): imoCodigo numbered within the company.
CREATE TABLE Imoveis (
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    imoCodigo        INTEGER NOT NULL,
    ufSigla          VARCHAR(2) COLLATE NOCASE,
    imoRGI           VARCHAR(15) COLLATE NOCASE,
    imoEndereco      VARCHAR(60) COLLATE NOCASE,
    imoBairro        VARCHAR(30) COLLATE NOCASE,
    imoCEP           VARCHAR(8) COLLATE NOCASE,
    imoCidade        VARCHAR(30) COLLATE NOCASE,
    imoValorM2       REAL,
    imoCartorio      VARCHAR(40) COLLATE NOCASE,
    imoDataAquisicao DATE,
    imoDataVenda     DATE,
    PRIMARY KEY (entCodigo, imoCodigo)
);
