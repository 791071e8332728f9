-- Provision-covering assets: asset lines of a company's month, the asset
-- types, and the results of the funds' compositions.

-- Asset types (reference). bemIndicador: I real estate, A shares, T bonds,
-- O other investments, M other investments of another kind (listed with O),
-- S a kind no asset page lists; bemFundo: the kind is a fund quota; a type is
-- in force from bemInicioVigencia to bemFimVigencia; bemTabela: where the
-- coverage map reads the type's lines, 'BENSVINCULADOS' (the month's own
-- lines) or 'SI_BENSVINCULADOS' (the imported lines).
CREATE TABLE TiposBens (
    bemCodigo         VARCHAR(4) COLLATE NOCASE NOT NULL PRIMARY KEY,
    bemIndicador      VARCHAR(1) COLLATE NOCASE,
    bemNome           VARCHAR(100) COLLATE NOCASE,
    bemFundo          BOOLEAN DEFAULT 0,
    bemInicioVigencia DATE,
    bemFimVigencia    DATE,
    bemTabela         VARCHAR(20) COLLATE NOCASE
);

-- The asset types of one kind, as the detail windows offer them.
CREATE VIEW V_BemPublicos AS
    SELECT bemCodigo, bemNome, bemFundo, bemInicioVigencia, bemFimVigencia FROM TiposBens WHERE bemIndicador = 'T';
CREATE VIEW V_BemAcoes AS
    SELECT bemCodigo, bemNome, bemFundo, bemInicioVigencia, bemFimVigencia FROM TiposBens WHERE bemIndicador = 'A';
CREATE VIEW V_BemImoveis AS
    SELECT bemCodigo, bemNome, bemFundo, bemInicioVigencia, bemFimVigencia FROM TiposBens WHERE bemIndicador = 'I';
CREATE VIEW V_BemOutros AS
    SELECT bemCodigo, bemNome, bemFundo, bemInicioVigencia, bemFimVigencia FROM TiposBens
    WHERE bemIndicador IN ('O', 'M');

-- Groups of asset types (a digit) and the types of each; grpMesAnoFim: the
-- last month a tied line may take the group.
CREATE TABLE Grupos (
    grpCodigo    VARCHAR(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    grpNome      VARCHAR(30) COLLATE NOCASE,
    grpMesAnoFim DATE
);
CREATE TABLE GruposBens (
    grpCodigo VARCHAR(1) COLLATE NOCASE NOT NULL,
    bemCodigo VARCHAR(4) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (grpCodigo, bemCodigo)
);

-- Negotiation and marking types of bond-like lines: a line without one
-- stores 4 (negotiation) and 3 (marking).
CREATE TABLE TipoNegociacao (
    TpnID        INTEGER NOT NULL PRIMARY KEY,
    TpnDescricao VARCHAR(50) COLLATE NOCASE
);
CREATE TABLE TipoMarcacao (
    TpmID        INTEGER NOT NULL PRIMARY KEY,
    TpmDescricao VARCHAR(50) COLLATE NOCASE
);

-- One asset line; bmvOperacaoVinculada says whose it is: S tied, L free,
-- T total assets, D/O derivatives, F/A/E and B..U fund compositions, 4-9 and
-- K, Z, X, V the funds of the plan types; bmvSituPlano N new plans, B blocked
-- plans, Null for the derivative and fund lines. bmvID numbers the lines of a
-- company's month across every code. bmvCGCFundo: the fund whose quotas the
-- line holds, or the fund of a composition or derivative line.
CREATE TABLE BensVinculados (
    entCodigo            VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno            DATE NOT NULL,
    bmvID                INTEGER NOT NULL,
    bmvOperacaoVinculada VARCHAR(1) COLLATE NOCASE,
    entCodigoFundo       VARCHAR(5) COLLATE NOCASE,
    funCGC               VARCHAR(14) COLLATE NOCASE,
    cnpjfiqe             VARCHAR(14) COLLATE NOCASE,
    grpCodigo            VARCHAR(1) COLLATE NOCASE,
    bmvSituPlano         VARCHAR(1) COLLATE NOCASE,
    bemCodigo            VARCHAR(4) COLLATE NOCASE REFERENCES TiposBens (bemCodigo),
    acCodigo             VARCHAR(12) COLLATE NOCASE,
    entCodigoImovel      VARCHAR(5) COLLATE NOCASE,
    imoCodigo            INTEGER,
    bmvValorAvaliacao    REAL,
    bmvValorUnitario     REAL,
    bmvQuantidade        REAL,
    bmvCGCEmitente       VARCHAR(14) COLLATE NOCASE,
    bmvNomeEmitente      VARCHAR(50) COLLATE NOCASE,
    bmvDataEmissao       DATE,
    bmvDataVencimento    DATE,
    bmvDataAquisicao     DATE,
    bmvCGCFundo          VARCHAR(14) COLLATE NOCASE,
    bmvTaxaJuros         REAL,
    bmvTipoFixado        VARCHAR(3) COLLATE NOCASE,
    bmvCodSelicCetip     VARCHAR(12) COLLATE NOCASE,
    bmvDataAvaliacao     DATE,
    bmvValorCobertura    REAL,
    Tpmid                INTEGER,
    Tpnid                INTEGER,
    bmvVAR               REAL,
    bmvValorCompra       REAL,
    bmvPosicao           VARCHAR(1) COLLATE NOCASE,
    bmvPrincipal         REAL,
    TpDID                INTEGER,
    TpBId                INTEGER,
    Tid                  INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, bmvID)
);
-- A month's lines by position: each asset copy of a new month reads one or a few positions.
CREATE INDEX BensVinculados_posicao ON BensVinculados (entCodigo, mrfMesAno, bmvOperacaoVinculada);

-- Asset lines of the funds in the company's fund register: the shape of
-- BensVinculados without the property, coverage and purchase columns.
CREATE TABLE BensAtivosFIE (
    entCodigo            VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno            DATE NOT NULL,
    bmvID                INTEGER NOT NULL,
    bmvOperacaoVinculada VARCHAR(1) COLLATE NOCASE,
    entCodigoFundo       VARCHAR(5) COLLATE NOCASE,
    funCGC               VARCHAR(14) COLLATE NOCASE,
    cnpjfiqe             VARCHAR(14) COLLATE NOCASE,
    grpCodigo            VARCHAR(1) COLLATE NOCASE,
    bmvSituPlano         VARCHAR(1) COLLATE NOCASE,
    bemCodigo            VARCHAR(4) COLLATE NOCASE REFERENCES TiposBens (bemCodigo),
    acCodigo             VARCHAR(12) COLLATE NOCASE,
    bmvValorAvaliacao    REAL,
    bmvValorUnitario     REAL,
    bmvQuantidade        REAL,
    bmvCGCEmitente       VARCHAR(14) COLLATE NOCASE,
    bmvNomeEmitente      VARCHAR(50) COLLATE NOCASE,
    bmvDataEmissao       DATE,
    bmvDataVencimento    DATE,
    bmvDataAquisicao     DATE,
    bmvCGCFundo          VARCHAR(14) COLLATE NOCASE,
    bmvTaxaJuros         REAL,
    bmvTipoFixado        VARCHAR(3) COLLATE NOCASE,
    bmvCodSelicCetip     VARCHAR(12) COLLATE NOCASE,
    Tpmid                INTEGER,
    Tpnid                INTEGER,
    bmvPosicao           VARCHAR(1) COLLATE NOCASE,
    bmvPrincipal         REAL,
    TpDID                INTEGER,
    TpBId                INTEGER,
    Tid                  INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, bmvID)
);

-- Quadro 21 of the tied assets: per asset type and plan situation (N, B) the
-- value covering provisions, the free value and the total.
CREATE TABLE AtivosLivres (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    bemCodigo         VARCHAR(4) COLLATE NOCASE NOT NULL,
    atlSituPlano      VARCHAR(1) COLLATE NOCASE NOT NULL,
    atlCobertura      REAL,
    atlLivreCobertura REAL,
    atlTotal          REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, bemCodigo, atlSituPlano)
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
-- exclusive funds, 11 to 14 the compositions A to D), and of the plan type's
-- funds (quadro 75A, tpCodigo the plan type).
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

-- Results and other values of the register's funds of quotas (quadro 75D),
-- by fund and the fund it holds quotas of (cnpjFiqe).
CREATE TABLE ValoresResOutrosFIF (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    FUNCGC       VARCHAR(14) COLLATE NOCASE NOT NULL,
    ENTCODIGOFUN VARCHAR(5) COLLATE NOCASE NOT NULL,
    cnpjFiqe     VARCHAR(14) COLLATE NOCASE NOT NULL,
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, FUNCGC, ENTCODIGOFUN, cnpjFiqe, cmpID)
);

-- Results and other values of the plan type's funds of quotas (quadro 75B),
-- by plan type, fund and the fund it holds quotas of (cnpjFiqe).
CREATE TABLE ValoresResOutrosFIFE (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    tpCodigo     INTEGER NOT NULL,
    FUNCGC       VARCHAR(14) COLLATE NOCASE NOT NULL,
    ENTCODIGOFUN VARCHAR(5) COLLATE NOCASE NOT NULL,
    cnpjFiqe     VARCHAR(14) COLLATE NOCASE NOT NULL,
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, tpCodigo, FUNCGC, ENTCODIGOFUN, cnpjFiqe, cmpID)
);

-- Results and other values of the register's funds (quadro 75C), by fund.
CREATE TABLE ValoresResOutrosFIE (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    FUNCGC       VARCHAR(14) COLLATE NOCASE NOT NULL,
    ENTCODIGOFUN VARCHAR(5) COLLATE NOCASE NOT NULL,
    cmpID        INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, FUNCGC, ENTCODIGOFUN, cmpID)
);

-- Asset categories of the coverage limits, by version of the regulation
-- (Verid): groups of categories with a limit in percent of the liability.
CREATE TABLE GruposCategoriasBens (
    GcbID              INTEGER NOT NULL PRIMARY KEY,
    Verid              INTEGER NOT NULL,
    GcbDescricao       VARCHAR(100) COLLATE NOCASE,
    GcbPercentualTotal REAL
);

-- How a category's individual limit groups the asset lines: "EMISSOR" per
-- issuer, "PAPEL" per paper, "TIPO BEM" per asset type.
CREATE TABLE TiposAgrupIndCat (
    TpAgrupInd       INTEGER NOT NULL PRIMARY KEY,
    TpAgrupDescricao VARCHAR(20) COLLATE NOCASE NOT NULL
);

-- A category: its limit in percent of the liability for the whole category
-- and for one issuer, paper or asset type; CatAgrupTot: the category into
-- whose total this one is counted.
CREATE TABLE CategoriasBens (
    CatID              INTEGER NOT NULL PRIMARY KEY,
    GcbID              INTEGER NOT NULL REFERENCES GruposCategoriasBens (GcbID),
    CatDescricao       VARCHAR(100) COLLATE NOCASE,
    CatPercentualIndiv REAL,
    CatPercentualTotal REAL,
    TpAgrupInd         INTEGER REFERENCES TiposAgrupIndCat (TpAgrupInd),
    CatAgrupTot        INTEGER
);

-- The categories of each asset type.
CREATE TABLE TiposBens_Categorias (
    BemCodigo VARCHAR(4) COLLATE NOCASE NOT NULL REFERENCES TiposBens (bemCodigo),
    CatID     INTEGER NOT NULL REFERENCES CategoriasBens (CatID),
    PRIMARY KEY (BemCodigo, CatID)
);

-- Asset lines imported for the companies, one set per import date
-- (mrfMesAno, any day); bmvTipo 'DPV' lines are left out of the coverage map.
CREATE TABLE Si_BensVinculados (
    entCodigo            VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno            DATE NOT NULL,
    BMVID                INTEGER NOT NULL,
    BEMCODIGO            VARCHAR(4) COLLATE NOCASE REFERENCES TiposBens (bemCodigo),
    bmvOperacaoVinculada VARCHAR(1) COLLATE NOCASE,
    bmvTipo              VARCHAR(3) COLLATE NOCASE NOT NULL DEFAULT '',
    bmvCGCEmitente       VARCHAR(14) COLLATE NOCASE,
    bmvCodSelicCetip     VARCHAR(12) COLLATE NOCASE,
    BMVVALORAVALIACAO    REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, BMVID)
);
CREATE INDEX Si_BensVinculados_data ON Si_BensVinculados (mrfMesAno);

-- Derivative types (reference): a type whose description is "SWAP" (id 14)
-- is a swap, every other a future. Indices of a swap's principal, and the
-- exchanges where options are traded.
CREATE TABLE Tipo_Derivativos (
    TpDID        INTEGER NOT NULL PRIMARY KEY,
    TpDDescricao VARCHAR(10) COLLATE NOCASE
);
CREATE TABLE Tipo_Indice_Derivativos (
    Tid          INTEGER NOT NULL PRIMARY KEY,
    TIdDescricao VARCHAR(10) COLLATE NOCASE
);
CREATE TABLE Tipo_Bolsa_negociacao (
    TpBId        INTEGER NOT NULL PRIMARY KEY,
    TpBDescricao VARCHAR(10) COLLATE NOCASE
);
