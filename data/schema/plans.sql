-- Pension and capitalisation plans: funds and their administrators.

-- The company's fund register (no month).
CREATE TABLE CNPJFIE (
    ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
    CNPJFUNDO VARCHAR(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (ENTCODIGO, CNPJFUNDO)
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

-- The company's plans of every kind (no month); tpCodigo is the plan kind.
-- funCGC is the fund the plan row itself names; the plan's funds are the
-- rows of PlanosCNPJ.
CREATE TABLE Planos (
    entCodigo       VARCHAR(5) COLLATE NOCASE NOT NULL,
    plnCodigo       INTEGER NOT NULL,
    tpCodigo        INTEGER,
    plnNumProc      VARCHAR(21) COLLATE NOCASE,
    plnNomeFantasia VARCHAR(40) COLLATE NOCASE,
    plnSituPlano    VARCHAR(1) COLLATE NOCASE,
    plnAtivo        VARCHAR(1) COLLATE NOCASE,
    funCGC          VARCHAR(14) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, plnCodigo)
);

-- The funds of a plan's deferral phase.
CREATE TABLE PlanosCNPJ (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    funCGC    VARCHAR(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, plnCodigo, funCGC),
    FOREIGN KEY (entCodigo, plnCodigo) REFERENCES Planos (entCodigo, plnCodigo)
);
