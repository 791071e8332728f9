-- Reinsurance: contracts by line of business and by reinsurance group (the
-- tables ending in R), ratings of occasional reinsurers and the guarantees
-- of reinsurers' provisions.

-- Reinsurance groups (reference).
CREATE TABLE GruposResseguros (
    grrCodigo VARCHAR(2) COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE ResseguradorasAgenciasRating (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    rsgID     INTEGER NOT NULL,
    agrID     INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, rsgID, agrID)
);

CREATE TABLE ProvisoesGarantidas (
    MRFMESANO DATE NOT NULL,
    ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
    RSGID     INTEGER NOT NULL,
    PRCID     INTEGER NOT NULL,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, PRCID)
);

-- crsRamosCobertura: 'P' cover by lines (or groups), 'G' global cover;
-- crsCessaoAceite: 0 ceded ("Repasse"), 1 accepted ("Aceite").
CREATE TABLE ContratosResseguro (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    crsID             INTEGER NOT NULL,
    crsNumero         VARCHAR(15) COLLATE NOCASE,
    crsRamosCobertura VARCHAR(1) COLLATE NOCASE,
    crsFinalizado     BOOLEAN DEFAULT 0,
    crsCessaoAceite   INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID)
);

CREATE TABLE TransferenciasContratosResseguro (
    entCodigo       VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno       DATE NOT NULL,
    crsID           INTEGER NOT NULL,
    entCodigoOrigem VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAnoOrigem DATE NOT NULL,
    crsIDOrigem     INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem)
);

CREATE TABLE ContratosResseguroRamosSeguros (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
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
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    crsID             INTEGER NOT NULL,
    crsNumero         VARCHAR(15) COLLATE NOCASE,
    crsRamosCobertura VARCHAR(1) COLLATE NOCASE,
    crsFinalizado     BOOLEAN DEFAULT 0,
    crsCessaoAceite   INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID)
);

CREATE TABLE TransferenciasContratosResseguroR (
    entCodigo       VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno       DATE NOT NULL,
    crsID           INTEGER NOT NULL,
    entCodigoOrigem VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAnoOrigem DATE NOT NULL,
    crsIDOrigem     INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem)
);

CREATE TABLE ContratosResseguroGruposR (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    crsID     INTEGER NOT NULL,
    grrCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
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

-- Reinsurers of the regulator's register (reference); RSSCODIGO "09999" is
-- the health concentration reinsurer.
CREATE TABLE RessegKervo (
    rssID     INTEGER NOT NULL PRIMARY KEY,
    RSSCODIGO VARCHAR(5) COLLATE NOCASE,
    rssNome   VARCHAR(100) COLLATE NOCASE
);
