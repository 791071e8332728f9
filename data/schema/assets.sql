-- Provision-covering assets: asset lines of a company's month, the asset
-- types, and the results of the funds' compositions.

-- Asset types (reference). bemIndicador: I real estate, A shares, T bonds,
-- O other investments, M other investments of another kind; bemFundo: the
-- kind is a fund quota.
CREATE TABLE TiposBens (
    bemCodigo      VARCHAR(4) COLLATE NOCASE NOT NULL PRIMARY KEY,
    bemIndicador   VARCHAR(1) COLLATE NOCASE,
    bemNome        VARCHAR(100) COLLATE NOCASE,
    bemFundo       BOOLEAN DEFAULT 0,
    bemFimVigencia DATE
);

-- One asset line; bmvOperacaoVinculada says whose it is: S tied, L free,
-- T total assets, D/O derivatives, F/A/E and B..U fund compositions, 4-9 and
-- K, Z, X, V the funds of the plan types. bmvCGCFundo: the fund whose quotas
-- the line holds, or the fund of a composition or derivative line.
CREATE TABLE BensVinculados (
    ENTCODIGO            VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno            DATE NOT NULL,
    BMVID                INTEGER NOT NULL,
    BEMCODIGO            VARCHAR(4) COLLATE NOCASE REFERENCES TiposBens (bemCodigo),
    bmvOperacaoVinculada VARCHAR(1) COLLATE NOCASE,
    FUNCGC               VARCHAR(14) COLLATE NOCASE,
    bmvCGCFundo          VARCHAR(14) COLLATE NOCASE,
    IMOCODIGO            INTEGER,
    entCodigoImovel      VARCHAR(5) COLLATE NOCASE,
    bmvSituPlano         VARCHAR(1) COLLATE NOCASE,
    GRPCODIGO            VARCHAR(2) COLLATE NOCASE,
    bmvCGCEmitente       VARCHAR(14) COLLATE NOCASE,
    bmvNomeEmitente      VARCHAR(60) COLLATE NOCASE,
    bmvCodSelicCetip     VARCHAR(12) COLLATE NOCASE,
    BMVQUANTIDADE        REAL,
    BMVVALORUNITARIO     REAL,
    BMVVALORAVALIACAO    REAL,
    bmvDataAvaliacao     DATE,
    bmvDataAquisicao     DATE,
    bmvDataEmissao       DATE,
    BMVDATAVENCIMENTO    DATE,
    bmvTaxaJuros         VARCHAR(30) COLLATE NOCASE,
    bmvTipoFixado        VARCHAR(1) COLLATE NOCASE,
    PRIMARY KEY (ENTCODIGO, mrfMesAno, BMVID)
);
-- A month's lines by position: each asset copy of a new month reads one or a few positions.
CREATE INDEX BensVinculados_posicao ON BensVinculados (ENTCODIGO, mrfMesAno, bmvOperacaoVinculada);

-- Asset lines of the funds in the company's fund register (same shape).
CREATE TABLE BensAtivosFIE (
    ENTCODIGO            VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno            DATE NOT NULL,
    BMVID                INTEGER NOT NULL,
    BEMCODIGO            VARCHAR(4) COLLATE NOCASE REFERENCES TiposBens (bemCodigo),
    bmvOperacaoVinculada VARCHAR(1) COLLATE NOCASE,
    FUNCGC               VARCHAR(14) COLLATE NOCASE,
    bmvCGCFundo          VARCHAR(14) COLLATE NOCASE,
    IMOCODIGO            INTEGER,
    entCodigoImovel      VARCHAR(5) COLLATE NOCASE,
    bmvSituPlano         VARCHAR(1) COLLATE NOCASE,
    GRPCODIGO            VARCHAR(2) COLLATE NOCASE,
    bmvCGCEmitente       VARCHAR(14) COLLATE NOCASE,
    bmvNomeEmitente      VARCHAR(60) COLLATE NOCASE,
    bmvCodSelicCetip     VARCHAR(12) COLLATE NOCASE,
    BMVQUANTIDADE        REAL,
    BMVVALORUNITARIO     REAL,
    BMVVALORAVALIACAO    REAL,
    bmvDataAvaliacao     DATE,
    bmvDataAquisicao     DATE,
    bmvDataEmissao       DATE,
    BMVDATAVENCIMENTO    DATE,
    bmvTaxaJuros         VARCHAR(30) COLLATE NOCASE,
    bmvTipoFixado        VARCHAR(1) COLLATE NOCASE,
    PRIMARY KEY (ENTCODIGO, mrfMesAno, BMVID)
);

-- The columns an asset line must fill, by quadro (quaNum "Q46B") and by the
-- combination of asset class, operation and plan situation it applies to.
CREATE TABLE AtivosCamposObrigatorios (
    acoID                INTEGER NOT NULL PRIMARY KEY,
    quaNum               VARCHAR(5) COLLATE NOCASE NOT NULL,
    cmpNome              VARCHAR(50) COLLATE NOCASE NOT NULL,
    bemIndicador         VARCHAR(1) COLLATE NOCASE NOT NULL,
    bmvOperacaoVinculada VARCHAR(1) COLLATE NOCASE NOT NULL,
    bmvSituPlano         VARCHAR(1) COLLATE NOCASE NOT NULL
);

-- Results and other values of the funds' compositions, by tpCodigo (10
-- exclusive funds, 11 to 14 the compositions A to D).
CREATE TABLE ValoresResOutros (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    tpCodigo     INTEGER NOT NULL,
    FUNCGC       VARCHAR(14) COLLATE NOCASE NOT NULL,
    ENTCODIGOFUN VARCHAR(5) COLLATE NOCASE NOT NULL,
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, tpCodigo, FUNCGC, ENTCODIGOFUN, cmpID)
);

-- Results and other values of the financial investment funds' compositions.
CREATE TABLE ValoresResOutrosFIF (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    tpCodigo     INTEGER NOT NULL,
    FUNCGC       VARCHAR(14) COLLATE NOCASE NOT NULL,
    ENTCODIGOFUN VARCHAR(5) COLLATE NOCASE NOT NULL,
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, tpCodigo, FUNCGC, ENTCODIGOFUN, cmpID)
);
