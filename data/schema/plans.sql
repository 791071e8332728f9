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
