-- Reinsurance: contracts by line of business and by reinsurance group (the
-- tables ending in R), ratings of occasional reinsurers and the guarantees
-- of reinsurers' provisions.

-- Currencies; moeContrEstr marks those offered for foreign contracts and
-- guarantees, moeOrdem the order of the lists.
CREATE TABLE Moedas (
    moeCodigo    VARCHAR(7) COLLATE NOCASE NOT NULL PRIMARY KEY,
    moeDescricao VARCHAR(30) COLLATE NOCASE,
    moeSimbolo   VARCHAR(10) COLLATE NOCASE,
    moeContrEstr BOOLEAN DEFAULT 0,
    moeOrdem     INTEGER
);

-- Movement types of the foreign-currency accounts: tmcTipo "C" credit, "D"
-- debit; type 22 marks a day without movement and counts neither way.
CREATE TABLE TipoMovContRessegAdmitidos (
    tmcID   INTEGER NOT NULL PRIMARY KEY,
    tmcDesc VARCHAR(60) COLLATE NOCASE,
    tmcTipo VARCHAR(1) COLLATE NOCASE
);

CREATE TABLE TiposCoberturaResseguro (
    tcrID   INTEGER NOT NULL PRIMARY KEY,
    tcrNome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE TiposClausulaReintegracao (
    crcrID   INTEGER NOT NULL PRIMARY KEY,
    crcrNome VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE TiposPrestacaoContas (
    tpcID   INTEGER NOT NULL PRIMARY KEY,
    tpcNome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE CorretorasResseguro (
    brkCodigo VARCHAR(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    brkNome   VARCHAR(70) COLLATE NOCASE
);

-- Reinsurance groups (reference).
CREATE TABLE GruposResseguros (
    grrCodigo VARCHAR(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    grrNome   VARCHAR(50) COLLATE NOCASE
);

-- The rating each agency gives an occasional reinsurer the company operates
-- with in the month (quadro 67).
CREATE TABLE ResseguradorasAgenciasRating (
    entCodigo             VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno             DATE NOT NULL,
    rsgID                 INTEGER NOT NULL,
    agrID                 INTEGER NOT NULL,
    rarExpedicaoRelatorio DATE,
    rarRating             VARCHAR(10) COLLATE NOCASE,
    rarModificadores      VARCHAR(10) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno, rsgID, agrID)
);

-- Guarantees of a reinsurer's claims provision (quadro 65): PRCTIPO 'C' a
-- letter of credit, 'D' a deposit; PRCID is numbered over the whole table
-- and taken anew on every save.
CREATE TABLE ProvisoesGarantidas (
    MRFMESANO        DATE NOT NULL,
    ENTCODIGO        VARCHAR(5) COLLATE NOCASE NOT NULL,
    RSGID            INTEGER NOT NULL,
    PRCID            INTEGER NOT NULL,
    BNCID            INTEGER,
    PRCAGENCIA       VARCHAR(50) COLLATE NOCASE,
    PRCAGENCIANUMERO VARCHAR(15) COLLATE NOCASE,
    PRCEMISSAO       DATE,
    PRCVENCIMENTO    DATE,
    PRCVALOR         REAL,
    MOECODIGO        VARCHAR(10) COLLATE NOCASE,
    PRCVINCULO       VARCHAR(25) COLLATE NOCASE,
    PRCTIPO          VARCHAR(1) COLLATE NOCASE,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, PRCID)
);

-- crsRamosCobertura: 'P' cover by lines (or groups), 'G' global cover;
-- crsCessaoAceite: 0 ceded ("Repasse"), 1 accepted ("Aceite").
CREATE TABLE ContratosResseguro (
    entCodigo                  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno                  DATE NOT NULL,
    crsID                      INTEGER NOT NULL,
    crsNumero                  VARCHAR(20) COLLATE NOCASE,
    crsFormalizacao            DATE,
    crsDataNotaCobertura       DATE,
    crsDataModificacao         DATE,
    moeCodigo                  VARCHAR(7) COLLATE NOCASE,
    crsPremioEstimado          REAL,
    tcrID                      INTEGER,
    crsInicioVigenciaCobertura DATE,
    crsFimVigenciaCobertura    DATE,
    crsAmbitoCoberturaPais     BOOLEAN DEFAULT 0,
    crsAmbitoCoberturaExterior BOOLEAN DEFAULT 0,
    crsRamosCobertura          VARCHAR(1) COLLATE NOCASE,
    crsClausulaArbitragem      BOOLEAN DEFAULT 0,
    crsLimiteIndenizacao       REAL,
    crsParticipacaoLucros      BOOLEAN DEFAULT 0,
    crsClausulaAdiantamento    BOOLEAN DEFAULT 0,
    crsClausulaIntermediacao   BOOLEAN DEFAULT 0,
    crcrID                     INTEGER,
    crsValorRessegurado        REAL,
    brkCodigo                  VARCHAR(1) COLLATE NOCASE,
    crsRetencaoMinima          REAL,
    crsRetencaoMaxima          REAL,
    crsTransferencia           BOOLEAN DEFAULT 0,
    crsFinalizado              BOOLEAN DEFAULT 0,
    crsComissaoRessegMin       REAL,
    crsComissaoRessegMax       REAL,
    crsComissaoCorretagemMin   REAL,
    crsComissaoCorretagemMax   REAL,
    crsOperacao                VARCHAR(1) COLLATE NOCASE,
    tpcID                      INTEGER,
    crsCancelVigenciaCobertura DATE,
    crsNumIntegracoes          INTEGER,
    crsCessaoProp              REAL,
    crsStopLoss                REAL,
    crsCessaoAceite            INTEGER,
    brkId                      INTEGER,
    crsJustificativa           VARCHAR(100) COLLATE NOCASE,
    crsPartFixa                BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID)
);

CREATE TABLE TransferenciasContratosResseguro (
    entCodigo       VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno       DATE NOT NULL,
    crsID           INTEGER NOT NULL,
    entCodigoOrigem VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAnoOrigem DATE NOT NULL,
    crsIDOrigem     INTEGER NOT NULL,
    trcPremio       REAL,
    trcSinistro     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem)
);

CREATE TABLE ContratosResseguroRamosSeguros (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
    crrsRetencaoMinima REAL,
    crrsRetencaoMaxima REAL,
    CONSTRAINT entCodigo_mrfMesAno_crsID_ramCodigo PRIMARY KEY (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo),
    CONSTRAINT FK_CONTRRESSRAMSEG_CONTRESSEG FOREIGN KEY (entCodigo, mrfMesAno, crsID)
        REFERENCES ContratosResseguro (entCodigo, mrfMesAno, crsID),
    CONSTRAINT FK_CONTRRESSRAMSEG_RAMOPER FOREIGN KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo)
        REFERENCES RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo)
);

-- The reinsurance kinds of a contract: a ticked kind has a row with vdrValor 1.
CREATE TABLE ValoresTiposContrRsg (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, cmpID)
);

CREATE TABLE ContratosResseguroResseguradoras (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    rsgID     INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID)
);

-- A global cover stores one row per reinsurer with the line empty.
CREATE TABLE ContrRsgResseguradRamosSeguros (
    rrsID     INTEGER NOT NULL,
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    ramCodigo VARCHAR(2) COLLATE NOCASE,
    rsgID     INTEGER NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE,
    rrsParticipacao REAL,
    CONSTRAINT PrimaryKey PRIMARY KEY (rrsID, entCodigo, mrfMesAno, crsID, rsgID),
    CONSTRAINT FK_CONTRRESEGRSGRAMSEG_OPERAORESSEG FOREIGN KEY (entCodigo, mrfMesAno, rsgID)
        REFERENCES OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID),
    CONSTRAINT FK_CONTRRESEGRSGRAMSEG_CONTRATSRESS FOREIGN KEY (entCodigo, mrfMesAno, crsID)
        REFERENCES ContratosResseguro (entCodigo, mrfMesAno, crsID)
);
CREATE INDEX ContrRsgResseguradRamosSeguros_crsID ON ContrRsgResseguradRamosSeguros (crsID);
CREATE INDEX ContrRsgResseguradRamosSeguros_entCodigo ON ContrRsgResseguradRamosSeguros (entCodigo);
CREATE INDEX ContrRsgResseguradRamosSeguros_mrfMesAno ON ContrRsgResseguradRamosSeguros (mrfMesAno);
CREATE INDEX ContrRsgResseguradRamosSeguros_ramCodigo ON ContrRsgResseguradRamosSeguros (ramCodigo);
CREATE INDEX ContrRsgResseguradRamosSeguros_rsgID ON ContrRsgResseguradRamosSeguros (rsgID);

-- Monthly movements of the accepted contracts by line, one row per contract,
-- line, reinsurer and reinsurance kind (cmpID); the ceded ones are Cessoes.
CREATE TABLE Aceites (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    crsID             INTEGER NOT NULL,
    ramCodigo         VARCHAR(2) COLLATE NOCASE NOT NULL,
    rsgID             INTEGER NOT NULL,
    cmpID             INTEGER NOT NULL,
    actAceites        REAL,
    actIndenizacao    REAL,
    actComissaoResseg REAL,
    actLucro          REAL,
    actBroker         REAL,
    actOutros         REAL,
    graCodigo         CHAR(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo, rsgID, cmpID)
);

CREATE TABLE ContratosResseguroR (
    entCodigo                  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno                  DATE NOT NULL,
    crsID                      INTEGER NOT NULL,
    crsNumero                  VARCHAR(20) COLLATE NOCASE,
    crsFormalizacao            DATE,
    crsDataNotaCobertura       DATE,
    crsDataModificacao         DATE,
    moeCodigo                  VARCHAR(7) COLLATE NOCASE,
    crsPremioEstimado          REAL,
    tcrID                      INTEGER,
    crsInicioVigenciaCobertura DATE,
    crsFimVigenciaCobertura    DATE,
    crsAmbitoCoberturaPais     BOOLEAN DEFAULT 0,
    crsAmbitoCoberturaExterior BOOLEAN DEFAULT 0,
    crsRamosCobertura          VARCHAR(1) COLLATE NOCASE,
    crsClausulaArbitragem      BOOLEAN DEFAULT 0,
    crsLimiteIndenizacao       REAL,
    crsParticipacaoLucros      BOOLEAN DEFAULT 0,
    crsClausulaAdiantamento    BOOLEAN DEFAULT 0,
    crsClausulaIntermediacao   BOOLEAN DEFAULT 0,
    crcrID                     INTEGER,
    crsValorRessegurado        REAL,
    brkCodigo                  VARCHAR(1) COLLATE NOCASE,
    crsRetencaoMinima          REAL,
    crsRetencaoMaxima          REAL,
    crsTransferencia           BOOLEAN DEFAULT 0,
    crsFinalizado              BOOLEAN DEFAULT 0,
    crsComissaoRessegMin       REAL,
    crsComissaoRessegMax       REAL,
    crsComissaoCorretagemMin   REAL,
    crsComissaoCorretagemMax   REAL,
    crsOperacao                VARCHAR(1) COLLATE NOCASE,
    tpcID                      INTEGER,
    crsCancelVigenciaCobertura DATE,
    crsNumIntegracoes          INTEGER,
    crsCessaoProp              REAL,
    crsStopLoss                REAL,
    crsCessaoAceite            INTEGER,
    brkId                      INTEGER,
    crsJustificativa           VARCHAR(100) COLLATE NOCASE,
    crsPartFixa                BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID)
);

CREATE TABLE TransferenciasContratosResseguroR (
    entCodigo       VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno       DATE NOT NULL,
    crsID           INTEGER NOT NULL,
    entCodigoOrigem VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAnoOrigem DATE NOT NULL,
    crsIDOrigem     INTEGER NOT NULL,
    trcPremio       REAL,
    trcSinistro     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem)
);

CREATE TABLE ContratosResseguroGruposR (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    grrCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    crrsRetencaoMinima REAL,
    crrsRetencaoMaxima REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, grrCodigo)
);

CREATE TABLE ValoresTiposContrRsgR (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, cmpID)
);

CREATE TABLE ContratosResseguroResseguradorasR (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    rsgID     INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID)
);

CREATE TABLE ContrRsgResseguradGruposR (
    rrsID     INTEGER NOT NULL,
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    rsgID     INTEGER NOT NULL,
    grrCodigo VARCHAR(2) COLLATE NOCASE,
    rrsParticipacao REAL,
    PRIMARY KEY (rrsID, entCodigo, mrfMesAno, crsID, rsgID)
);

-- Monthly movements of the ceded contracts by line: one row per contract,
-- line, reinsurer and kind (CmpId).
CREATE TABLE Cessoes (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    crsID             INTEGER NOT NULL,
    ramCodigo         VARCHAR(2) COLLATE NOCASE NOT NULL,
    rsgID             INTEGER NOT NULL,
    CmpId             INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    cesCessoes        REAL,
    cesRecuperacoes   REAL,
    cesComissaoResseg REAL,
    cesLucro          REAL,
    cesCorretagem     REAL,
    cesOutros         REAL,
    graCodigo         CHAR(2) COLLATE NOCASE NOT NULL,
    CONSTRAINT entCodigo_mrfMesAno_ramCodigo_rsgID_crsID PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID, ramCodigo, graCodigo, CmpId),
    CONSTRAINT FK_CESSOES_OPERAORESSEG FOREIGN KEY (entCodigo, mrfMesAno, rsgID)
        REFERENCES OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID),
    CONSTRAINT FK_CESSOES_CONTRATSRESS FOREIGN KEY (entCodigo, mrfMesAno, crsID)
        REFERENCES ContratosResseguro (entCodigo, mrfMesAno, crsID),
    CONSTRAINT FK_CESSOES_RAMOSOPERACAO FOREIGN KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo)
        REFERENCES RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo)
);

-- Movements of the group contracts by contract and reinsurer, accepted (quadro
-- 339) and ceded (quadro 337).
CREATE TABLE ValoresMovResAceite (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    rsgID     INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID, cmpID)
);

CREATE TABLE ValoresMovResRepasse (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    rsgID     INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID, cmpID)
);

-- The kinds of reinsurer and company of the register, by name: "L" local,
-- "A" admitted, "E" occasional reinsurer, "S" insurer, "C" broker.
CREATE TABLE TiposResseguradoras (
    trsCodigo VARCHAR(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    trsNome   VARCHAR(50) COLLATE NOCASE
);

-- The regulator's register of reinsurers, insurers and brokers (reference);
-- RSSCODIGO "09999" is the health concentration reinsurer. trsCodigo is the
-- kind: "A" admitted, "E" occasional, "L" local reinsurer, "S" insurer, "C"
-- broker (an insurer may have none); TipoCompanhia orders the company lists of
-- the registration window: "R" reinsurer, "S" insurer, "C" broker.
CREATE TABLE RessegKervo (
    rssID         INTEGER NOT NULL PRIMARY KEY,
    RSSCODIGO     VARCHAR(5) COLLATE NOCASE,
    rssNome       VARCHAR(100) COLLATE NOCASE,
    trsCodigo     VARCHAR(1) COLLATE NOCASE,
    TipoCompanhia VARCHAR(1) COLLATE NOCASE
);

-- The reinsurer types of the additional capital for credit risk, each with
-- the first character of the register codes (RessegKervo.RSSCODIGO) of its
-- reinsurers; type 0 has no reinsurer list (its values are kept under
-- reinsurer 0).
CREATE TABLE mercadosCapAdi (
    merCodigoCap INTEGER NOT NULL PRIMARY KEY,
    merDescricao VARCHAR(50) COLLATE NOCASE,
    merprefixo   VARCHAR(1) COLLATE NOCASE
);

-- The occasional reinsurers a company registers itself (valid in every month).
CREATE TABLE RessegEventuais (
    entCodigo                  VARCHAR(5) COLLATE NOCASE NOT NULL,
    rseID                      INTEGER NOT NULL,
    rseNome                    VARCHAR(70) COLLATE NOCASE,
    trsCodigo                  VARCHAR(1) COLLATE NOCASE,
    PaisID                     INTEGER,
    rsePatrimonioLiquido       REAL,
    moeCodigoPatrimonioLiquido VARCHAR(10) COLLATE NOCASE,
    rseConstituicao            DATE,
    rseGrupoEmpresarial        VARCHAR(50) COLLATE NOCASE,
    rseVinculoAcionario        BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, rseID)
);

-- Every reinsurer a company may operate with: those of the register (RSGID is
-- their rssID, ENTCODIGO null) and the company's occasional ones (ENTCODIGO
-- the company, RSGCODIGO null, RSGID 900000 + their rseID so that the two
-- never share a number; RSEID is the occasional register's own number).
CREATE VIEW V_RESSEGURADORAS AS
SELECT K.rssID AS RSGID, K.rssNome AS RSGNOME, K.RSSCODIGO AS RSGCODIGO, K.trsCodigo AS TRSCODIGO,
       NULL AS ENTCODIGO, NULL AS PAISID, NULL AS RSGPATRIMONIOLIQUIDO, NULL AS MOECODIGOPATRIMONIOLIQUIDO,
       NULL AS RSGCONSTITUICAO, NULL AS RSGRELATORIO, NULL AS RSGGRUPOEMPRESARIAL, 0 AS RSGVINCULOACIONARIO,
       NULL AS RSEID
FROM RessegKervo K
UNION ALL
SELECT 900000 + E.rseID, E.rseNome, NULL, E.trsCodigo, E.entCodigo, E.PaisID, E.rsePatrimonioLiquido,
       E.moeCodigoPatrimonioLiquido, E.rseConstituicao, NULL, E.rseGrupoEmpresarial, E.rseVinculoAcionario, E.rseID
FROM RessegEventuais E;

-- The reinsurers (and companies) a company operates with in a month.
CREATE VIEW V_OPERACAORESSEGURADORAS AS
SELECT O.ENTCODIGO AS entCodigo, O.MRFMESANO AS mrfMesAno, O.RSGID AS rsgID, R.RSGCODIGO AS rsgCodigo,
       R.RSGNOME AS rsgNome, R.TRSCODIGO AS trsCodigo
FROM OperacaoResseguradoras O
INNER JOIN V_RESSEGURADORAS R ON R.RSGID = O.RSGID AND (R.ENTCODIGO IS NULL OR R.ENTCODIGO = O.ENTCODIGO);

-- Movements of the group contracts (quadros 51R and 51AR): one row per
-- contract, reinsurer, reinsurance group and kind (CmpId).
CREATE TABLE CessoesR (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    crsID             INTEGER NOT NULL,
    rsgID             INTEGER NOT NULL,
    CmpId             INTEGER NOT NULL,
    cesCessoes        REAL,
    cesRecuperacoes   REAL,
    cesComissaoResseg REAL,
    cesLucro          REAL,
    cesCorretagem     REAL,
    cesOutros         REAL,
    grrCodigo         VARCHAR(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID, grrCodigo, CmpId)
);

CREATE TABLE AceitesR (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    crsID             INTEGER NOT NULL,
    rsgID             INTEGER NOT NULL,
    CmpId             INTEGER NOT NULL,
    ActAceites        REAL,
    ActIndenizacao    REAL,
    ActComissaoResseg REAL,
    ActLucro          REAL,
    ActBroker         REAL,
    ActOutros         REAL,
    GrrCodigo         VARCHAR(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, rsgID, GrrCodigo, CmpId)
);

-- Quadro 100: the business done with each ceding company (Rssid, of the
-- register), in local and in foreign currency.
CREATE TABLE MovRessegCedente (
    Entcodigo      VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfmesano      DATE NOT NULL,
    Rssid          INTEGER NOT NULL,
    MrcPremios     REAL,
    MrcIndenizacao REAL,
    MrcComissao    REAL,
    PRIMARY KEY (Entcodigo, mrfmesano, Rssid)
);

CREATE TABLE MovRessegCedenteM (
    Entcodigo      VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfmesano      DATE NOT NULL,
    Rssid          INTEGER NOT NULL,
    MrcPremios     REAL,
    MrcIndenizacao REAL,
    MrcComissao    REAL,
    moeCodigo      VARCHAR(10) COLLATE NOCASE,
    PRIMARY KEY (Entcodigo, mrfmesano, Rssid)
);
