-- Catalogue, versions, companies and reference months.
-- Conventions: text columns COLLATE NOCASE; dates DATE ('YYYY-MM-DD', a month is
-- its first day); Booleans BOOLEAN holding -1/0; Jet numbers REAL.

CREATE TABLE CONSTS (
    cntVersaoEsquema      REAL,
    cntVersaoTabelasFixas REAL,
    cntVersaoExecutavel   REAL,
    cntVersaoCompilacao   REAL,
    cntServidorKERVO      VARCHAR(100) COLLATE NOCASE,
    cntPortaKERVO         INTEGER,
    cntFilaKERVO          INTEGER,
    cntMaxRegID           INTEGER,
    cntMostraAtualizacao  BOOLEAN DEFAULT 0
);

CREATE TABLE bib_Tabelas (
    tabNome        VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY,
    tabFixa        BOOLEAN DEFAULT 0,
    tabInsertOrder INTEGER,
    tabMensal      BOOLEAN DEFAULT 0,
    tabTrimestral  BOOLEAN DEFAULT 0,
    TABSUPERNORMAL BOOLEAN DEFAULT 0
);

CREATE TABLE bib_DefCampos (
    cmpID                INTEGER NOT NULL PRIMARY KEY,
    cmpNome              VARCHAR(50) COLLATE NOCASE,
    tabNome              VARCHAR(50) COLLATE NOCASE,
    quaID                INTEGER,
    cmpTitulo            VARCHAR(255) COLLATE NOCASE,
    cmpHelpText          TEXT COLLATE NOCASE,
    cmpFormatacao        INTEGER,
    cmpObrigatorio       INTEGER DEFAULT 0,
    cmpCasasDecimais     INTEGER,
    cmpReqVg             BOOLEAN DEFAULT 0,
    CMPFILTROSUPERNORMAL BOOLEAN DEFAULT 0,
    cmpGrupamento        INTEGER DEFAULT 0,
    cmpChave             BOOLEAN DEFAULT 0,
    cmpEstrangeira       BOOLEAN DEFAULT 0,
    cmpComum             BOOLEAN DEFAULT 0,
    cmpTipo              VARCHAR(50) COLLATE NOCASE,
    vpcVersao            INTEGER,
    cmpTituloResumido    VARCHAR(50) COLLATE NOCASE, -- the title where a report has little room
    cmpSuperNormal       BOOLEAN DEFAULT 0 -- a line of a value table keyed by field (the provision lines)
);
CREATE INDEX bib_DefCampos_tabNome ON bib_DefCampos (tabNome, cmpNome);
CREATE INDEX bib_DefCampos_quaID ON bib_DefCampos (quaID);

CREATE TABLE VigenciaCampos (
    cmpID             INTEGER NOT NULL,
    cmpNumero         INTEGER,
    vgcInicioVigencia DATE NOT NULL,
    vgcFimVigencia    DATE,
    VGCOPERADOR       VARCHAR(1) COLLATE NOCASE,
    CMPIDPARCELADE    INTEGER,
    PRIMARY KEY (cmpID, vgcInicioVigencia)
);

-- The publication models of the income statement (quadro 23): the title each
-- model prints in place of the quadro's own.
CREATE TABLE ModelosPublicacao (
    modID        INTEGER NOT NULL PRIMARY KEY,
    modDescricao VARCHAR(255) COLLATE NOCASE
);

-- The fields of each publication model (modID 1 to 5), in its order, with the
-- model's own title.
CREATE TABLE ModelosCampos (
    modID             INTEGER NOT NULL,
    cmpID             INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    cpdTitulo         VARCHAR(255) COLLATE NOCASE,
    cpdOrder          INTEGER,
    cpdInicioVigencia DATE NOT NULL,
    cpdFimVigencia    DATE,
    PRIMARY KEY (modID, cmpID, cpdInicioVigencia)
);

CREATE TABLE Quadros (
    QUAID               INTEGER NOT NULL PRIMARY KEY,
    QUAORDEM            INTEGER,
    QUANUM              VARCHAR(5) COLLATE NOCASE,
    QUANOME             VARCHAR(255) COLLATE NOCASE,
    QUASUBNOME          VARCHAR(80) COLLATE NOCASE,
    quaMultiSelecao     INTEGER DEFAULT 0,
    quaNaoParaRelatorio BOOLEAN DEFAULT 0,
    QUAPLANOCONTAS      BOOLEAN DEFAULT 0,
    quaRelatPreview     BOOLEAN DEFAULT 0, -- the report chooser may preview its report alone
    QUATIPO             VARCHAR(1) COLLATE NOCASE -- 'E': a statistics table, read from a file
);

CREATE TABLE QuadrosMercado (
    QUAID             INTEGER NOT NULL,
    MERCODIGO         INTEGER NOT NULL,
    quaInicioVigencia DATE NOT NULL,
    quaFimVigencia    DATE,
    vpcVersao         INTEGER,
    PRIMARY KEY (QUAID, MERCODIGO, quaInicioVigencia)
);

CREATE TABLE MesesExcecao (
    QUAID           INTEGER NOT NULL,
    MEXMESNAOVALIDO INTEGER NOT NULL,
    PRIMARY KEY (QUAID, MEXMESNAOVALIDO)
);

CREATE TABLE Mercados (
    MERCODIGO    INTEGER NOT NULL PRIMARY KEY,
    merDescricao VARCHAR(255) COLLATE NOCASE,
    MERPREFIXO   VARCHAR(1) COLLATE NOCASE
);

CREATE TABLE ListaEntidades (
    entCodigo   VARCHAR(5) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ENTNOME     VARCHAR(100) COLLATE NOCASE,
    MERCODIGO   INTEGER,
    entCGC      VARCHAR(14) COLLATE NOCASE,
    ENTCODATIVO VARCHAR(5) COLLATE NOCASE
);

CREATE TABLE MesesReferencia (
    mrfMesAno DATE NOT NULL PRIMARY KEY
);

-- The company header, one row per company and month.
CREATE TABLE Entidades (
    entCodigo              VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno              DATE NOT NULL,
    ENTNOME                VARCHAR(120) COLLATE NOCASE,
    entCGC                 VARCHAR(14) COLLATE NOCASE,
    entFinsLucrativos      VARCHAR(1) COLLATE NOCASE,
    pdeOperSeguros         BOOLEAN DEFAULT 0,
    pdeOperPrevidencia     BOOLEAN DEFAULT 0,
    pdeOperPrevidenciaBloq BOOLEAN DEFAULT 0,
    pdeOperVida            BOOLEAN DEFAULT 0,
    pdeOperPGBL            BOOLEAN DEFAULT 0,
    pdeOperVGBL            BOOLEAN DEFAULT 0,
    pdeOperCorretor        BOOLEAN DEFAULT 0,
    -- registration
    aecCodigo              VARCHAR(3) COLLATE NOCASE,
    gecCodigo              VARCHAR(5) COLLATE NOCASE,
    vinCodigo              VARCHAR(1) COLLATE NOCASE,
    entEndereco            VARCHAR(60) COLLATE NOCASE,
    entBairro              VARCHAR(30) COLLATE NOCASE,
    entCEP                 VARCHAR(8) COLLATE NOCASE,
    entCidade              VARCHAR(30) COLLATE NOCASE,
    ufSigla                VARCHAR(2) COLLATE NOCASE,
    entDDD                 VARCHAR(4) COLLATE NOCASE,
    entTelefone            VARCHAR(25) COLLATE NOCASE,
    entFax                 VARCHAR(10) COLLATE NOCASE,
    entInternet            VARCHAR(120) COLLATE NOCASE,
    entInternetVEK         VARCHAR(120) COLLATE NOCASE,
    entSite                VARCHAR(80) COLLATE NOCASE,
    entPais                INTEGER,
    entEstEstrangeiro      VARCHAR(30) COLLATE NOCASE,
    entDDI                 VARCHAR(3) COLLATE NOCASE,
    entNumPortaria         VARCHAR(40) COLLATE NOCASE,
    entAbRamo              VARCHAR(1) COLLATE NOCASE,
    entAbRegiao            VARCHAR(1) COLLATE NOCASE,
    -- relations officer and contact
    dirSeq                 INTEGER,
    pesIDDiretorCirc187    INTEGER,
    entContatoEndereco     VARCHAR(60) COLLATE NOCASE,
    entContatoDDD          VARCHAR(4) COLLATE NOCASE,
    entContatoTelefone     VARCHAR(25) COLLATE NOCASE,
    entContatoRamal        VARCHAR(4) COLLATE NOCASE,
    entContatoFax          VARCHAR(10) COLLATE NOCASE,
    -- basic data
    pdeDataFundacao        DATE,
    pdeCartaPatente        VARCHAR(30) COLLATE NOCASE,
    pdeDataAssembleia      DATE,
    pdeTipoCapital         VARCHAR(1) COLLATE NOCASE,
    pdeQtdFuncionarios     INTEGER,
    pdeValorCapitalSocial  REAL,
    pdeValorCapitalSocialAprov REAL,
    pdeQtdAcOrdEmpNacPri   REAL,
    pdePerAcOrdEmpNacPri   REAL,
    pdeQtdAcOrdEmpNacEst   REAL,
    pdePerAcOrdEmpNacEst   REAL,
    pdeQtdAcOrdEmpEstr     REAL,
    pdePerAcOrdEmpEstr     REAL,
    pdeQtdAcPrefEmpNacPri  REAL,
    pdePerAcPrefEmpNacPri  REAL,
    pdeQtdAcPrefEmpNacEst  REAL,
    pdePerAcPrefEmpNacEst  REAL,
    pdeQtdAcPrefEmpEstr    REAL,
    pdePerAcPrefEmpEstr    REAL,
    pesIDContador          INTEGER,
    pdeNumRegContador      VARCHAR(13) COLLATE NOCASE,
    pesIDAtuario           INTEGER,
    pdeNumRegAtuario       VARCHAR(13) COLLATE NOCASE,
    pesIDAuditor           INTEGER,
    pdeNumRegAudiInde      VARCHAR(13) COLLATE NOCASE,
    atnID                  INTEGER,
    entDPVAT               BOOLEAN DEFAULT 0,
    entOuvDPVAT            BOOLEAN DEFAULT 0,
    entDataInicioDPVAT     DATE,
    entDataEntradaDPVAT    DATE,
    entDataSaidaDPVAT      DATE,
    entProcessoDPVAT       VARCHAR(50) COLLATE NOCASE,
    entCarta               VARCHAR(50) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno)
);
CREATE INDEX Entidades_mrfMesAno ON Entidades (mrfMesAno);

CREATE TABLE Atualizacoes (
    atuID               INTEGER NOT NULL PRIMARY KEY,
    AtuVersaoCompilacao VARCHAR(10) COLLATE NOCASE,
    AtuVersaoBase       VARCHAR(10) COLLATE NOCASE,
    AtuTexto            TEXT COLLATE NOCASE,
    atuData             DATE
);

-- Kinds of the files that are transmitted: the submission file, the reloads,
-- each statistics table's file (by its quadro) and the justification files.
CREATE TABLE TiposArquivos (
    TpaID        INTEGER NOT NULL PRIMARY KEY,
    Quaid        INTEGER,
    TpaDescricao VARCHAR(60) COLLATE NOCASE
);

CREATE TABLE GruposRamos (
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
    graNome   VARCHAR(50) COLLATE NOCASE,
    CONSTRAINT pk_gruposramos PRIMARY KEY (graCodigo)
);

CREATE TABLE RamosSeguros (
    ramCodigo         VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo         CHAR(2) COLLATE NOCASE NOT NULL,
    ramNome           VARCHAR(100) COLLATE NOCASE,
    ramInicioVigencia DATE,
    ramFimVigencia    DATE,
    CONSTRAINT ramCodigo PRIMARY KEY (ramCodigo, graCodigo),
    CONSTRAINT FK_RAMOSSEGUROS_GRUPOSRAMOS FOREIGN KEY (graCodigo) REFERENCES GruposRamos (graCodigo)
);
CREATE UNIQUE INDEX ramNome ON RamosSeguros (ramNome);

CREATE TABLE RamosCamposExcluidos (
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
    cmpID     INTEGER NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY (ramCodigo, graCodigo, cmpID),
    CONSTRAINT FK_RAMOSCAMPOSEXCLUIDOS_BIB_DEFCAMPOS FOREIGN KEY (cmpID) REFERENCES bib_DefCampos (cmpID),
    CONSTRAINT FK_RAMOSCAMPOSEXCLUIDOS_RAMSEG FOREIGN KEY (ramCodigo, graCodigo) REFERENCES RamosSeguros (ramCodigo, graCodigo)
);
