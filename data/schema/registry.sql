-- Company registry: the company's rows of each month that the registration
-- window keeps (persons, shareholdings, officers, contacts, branches, the
-- ombudsman, charts, lines and reinsurers operated, and the like).

-- Catalogues of the registration data (reference rows, no company).

CREATE TABLE AtividadesEconomicas (
    aecCodigo VARCHAR(3) COLLATE NOCASE NOT NULL PRIMARY KEY,
    aecNome   VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE GruposEconomicos (
    gecCodigo VARCHAR(5) COLLATE NOCASE NOT NULL PRIMARY KEY,
    gecNome   VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE TiposVinculacao (
    vinCodigo    VARCHAR(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    vinDescricao VARCHAR(25) COLLATE NOCASE,
    vinSeq       INTEGER
);

-- Acts of authorisation of a company.
CREATE TABLE AtosNormativos (
    atnID        INTEGER NOT NULL PRIMARY KEY,
    atnDescricao VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE UFs (
    ufSigla          VARCHAR(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ufNome           VARCHAR(30) COLLATE NOCASE,
    ufInicioVigencia DATE,
    ufFimVigencia    DATE,
    ufRegiao         VARCHAR(20) COLLATE NOCASE
);

-- Countries; 29 is Brazil.
CREATE TABLE Paises (
    paisID        INTEGER NOT NULL PRIMARY KEY,
    paisNome      VARCHAR(50) COLLATE NOCASE,
    paisOrdenacao INTEGER
);

-- Organs of the company's administration.
CREATE TABLE Orgaos (
    orgCodigo VARCHAR(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    orgNome   VARCHAR(30) COLLATE NOCASE
);

-- Positions of officers, by organ.
CREATE TABLE Cargos (
    cgsID             INTEGER NOT NULL PRIMARY KEY,
    cgsFimVigencia    DATE,
    cgsDescricao      VARCHAR(50) COLLATE NOCASE,
    orgCodigo         VARCHAR(1) COLLATE NOCASE,
    cgsInicioVigencia DATE
);

-- Kinds of contact, each valid from its start to before its end: 1 and 3 the
-- attendances, 4 to 8 the officers of each responsibility, 14 the attorney of
-- an admitted reinsurer; tpcUFObrigatoria: a contact of the kind names its state.
CREATE TABLE TiposContatos (
    tpcID             INTEGER NOT NULL PRIMARY KEY,
    tpcDescricao      VARCHAR(100) COLLATE NOCASE,
    tpcInicioVigencia DATE,
    tpcFimVigencia    DATE,
    tpcUFObrigatoria  BOOLEAN DEFAULT 0
);

CREATE TABLE TiposDependencias (
    tdpCodigo    VARCHAR(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    tdpDescricao VARCHAR(25) COLLATE NOCASE
);

CREATE TABLE AgenciasRating (
    agrID   INTEGER NOT NULL PRIMARY KEY,
    agrNome VARCHAR(50) COLLATE NOCASE
);

-- Rating classes and the agency (agrID) whose scale each belongs to; ratFaixa
-- ranks them, 3 and up being the minimum an admitted reinsurer must hold.
CREATE TABLE TiposRating (
    ratID        INTEGER NOT NULL PRIMARY KEY,
    agrID        INTEGER,
    ratFaixa     INTEGER,
    ratDescricao VARCHAR(30) COLLATE NOCASE
);

CREATE TABLE Bancos (
    bncID     INTEGER NOT NULL PRIMARY KEY,
    bncNome   VARCHAR(50) COLLATE NOCASE,
    bncNumero VARCHAR(3) COLLATE NOCASE
);

-- Insurers known to the regulator (the insurers of civil-liability policies).
CREATE TABLE SegKervo (
    sgsID     INTEGER NOT NULL PRIMARY KEY,
    sgsCodigo VARCHAR(4) COLLATE NOCASE,
    sgsNome   VARCHAR(100) COLLATE NOCASE,
    sgsAtivo  BOOLEAN DEFAULT 0
);

-- The components a policy or endorsement number can be made of; 7 is a
-- position that does not apply; ccaOrigem 'C' serves policies, 'E' only
-- endorsements.
CREATE TABLE CmpChaveApolice (
    ccaID     INTEGER NOT NULL PRIMARY KEY,
    ccaValor  VARCHAR(50) COLLATE NOCASE,
    ccaOrigem VARCHAR(1) COLLATE NOCASE
);

-- Kinds of corporate acts.
CREATE TABLE AtoSocietario (
    ATOID        INTEGER NOT NULL PRIMARY KEY,
    ATODESCRICAO VARCHAR(100) COLLATE NOCASE
);

-- The DPVAT ombudsman of each period.
CREATE TABLE OuvidoriaDPVAT (
    Ovdid             INTEGER NOT NULL PRIMARY KEY,
    OvdProcesso       VARCHAR(50) COLLATE NOCASE,
    OvdNome           VARCHAR(120) COLLATE NOCASE,
    OvdEndereco       VARCHAR(60) COLLATE NOCASE,
    OvdCidade         VARCHAR(30) COLLATE NOCASE,
    OvdUf             VARCHAR(2) COLLATE NOCASE,
    OvdBairro         VARCHAR(30) COLLATE NOCASE,
    OvdCep            VARCHAR(9) COLLATE NOCASE,
    OvdDDD            VARCHAR(4) COLLATE NOCASE,
    OvdTelefone       VARCHAR(12) COLLATE NOCASE,
    OvdSite           VARCHAR(50) COLLATE NOCASE,
    OvdInicioVigencia DATE,
    OvdFimVigencia    DATE
);

-- Kinds of the company's processes with the regulator (reference): 1 ombudsman,
-- 2 DPVAT ombudsman.
CREATE TABLE TiposProcessos (
    tprID        INTEGER NOT NULL PRIMARY KEY,
    tprDescricao VARCHAR(50) COLLATE NOCASE
);

-- Positions an ombudsman may hold (reference).
CREATE TABLE CargosOuvidoria (
    cgoid        INTEGER NOT NULL PRIMARY KEY,
    cgoDescricao VARCHAR(50) COLLATE NOCASE
);

-- Persons of the company's month; pesID 0 is the company itself.
CREATE TABLE Pessoas (
    entCodigo                  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno                  DATE NOT NULL,
    pesID                      INTEGER NOT NULL,
    pesNatureza                VARCHAR(1) COLLATE NOCASE,
    pesCPFCGC                  VARCHAR(14) COLLATE NOCASE,
    pesRazaoSocial             VARCHAR(120) COLLATE NOCASE,
    pesNomeMae                 VARCHAR(120) COLLATE NOCASE,
    aecCodigo                  VARCHAR(3) COLLATE NOCASE,
    paisID                     INTEGER,
    ufSigla                    VARCHAR(2) COLLATE NOCASE,
    pesNacionalidade           VARCHAR(15) COLLATE NOCASE,
    pesEndereco                VARCHAR(60) COLLATE NOCASE,
    pesBairro                  VARCHAR(30) COLLATE NOCASE,
    pesCidade                  VARCHAR(30) COLLATE NOCASE,
    pesCEP                     VARCHAR(8) COLLATE NOCASE,
    pesDDD                     VARCHAR(4) COLLATE NOCASE,
    pesTel                     VARCHAR(12) COLLATE NOCASE,
    pesRamal                   VARCHAR(6) COLLATE NOCASE,
    pesFax                     VARCHAR(12) COLLATE NOCASE,
    pesEmail                   VARCHAR(80) COLLATE NOCASE,
    pesQtdTotalOrdinaria       REAL,
    pesQtdTotalPreferencialSDV REAL,
    pesQtdTotalPreferencialCDV REAL,
    pesAcionistaPulverizada    BOOLEAN DEFAULT 0,
    pesAcionistaNaoPreenchida  BOOLEAN DEFAULT 0,
    pesParticipPulverizada     BOOLEAN DEFAULT 0,
    pesParticipNaoPreenchida   BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, mrfMesAno, pesID),
    FOREIGN KEY (entCodigo, mrfMesAno) REFERENCES Entidades (entCodigo, mrfMesAno)
);

CREATE TABLE RamosOperacao (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    ramCodigo VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE NOT NULL,
    CONSTRAINT entCodigo_mrfMesAno_ramCodigo PRIMARY KEY (entCodigo, mrfMesAno, ramCodigo, graCodigo),
    CONSTRAINT FK_RAMOSOPERACAO_ENTIDADES FOREIGN KEY (entCodigo, mrfMesAno) REFERENCES Entidades (entCodigo, mrfMesAno),
    CONSTRAINT FK_RAMOSOPERA_RAMSEG FOREIGN KEY (ramCodigo, graCodigo) REFERENCES RamosSeguros (ramCodigo, graCodigo)
);

-- Retained premiums (by region) and claims of proportional reinsurance, one
-- row per group (and line, when the company breaks down by line) of a company
-- and month; ramCodigo is empty (Null) without the line breakdown, a value
-- left out is 0.
CREATE TABLE PremiosSinistrosRetidos (
    psrId     INTEGER NOT NULL,
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    graCodigo CHAR(2) COLLATE NOCASE,
    ramCodigo VARCHAR(2) COLLATE NOCASE,
    psrreg1     REAL NOT NULL DEFAULT 0,
    psrreg2     REAL NOT NULL DEFAULT 0,
    psrreg3     REAL NOT NULL DEFAULT 0,
    psrsinret   REAL NOT NULL DEFAULT 0,
    psrrvnereg1 REAL NOT NULL DEFAULT 0,
    psrrvnereg2 REAL NOT NULL DEFAULT 0,
    psrrvnereg3 REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (entCodigo, mrfMesAno, psrId),
    FOREIGN KEY (entCodigo, mrfMesAno) REFERENCES Entidades (entCodigo, mrfMesAno)
);
CREATE UNIQUE INDEX PremiosSinistrosRetidos_GrupoRamo
    ON PremiosSinistrosRetidos (entCodigo, mrfMesAno, graCodigo, coalesce(ramCodigo, ''));

CREATE TABLE GruposOperacao (
    ENTCODIGO VARCHAR(5) COLLATE NOCASE NOT NULL,
    MRFMESANO DATE NOT NULL,
    GRRCODIGO VARCHAR(2) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, GRRCODIGO)
);

-- Reinsurers the company operates with: from the regulator's register
-- (RSSID) or from its own register of occasional reinsurers. The
-- preSemGarantia columns are the claims provision without guarantee by age
-- (1-30, 31-60, 61-90, 91-120, 121-180 and over 180 days; quadros 65 and 66).
CREATE TABLE OperacaoResseguradoras (
    ENTCODIGO         VARCHAR(5) COLLATE NOCASE NOT NULL,
    MRFMESANO         DATE NOT NULL,
    RSGID             INTEGER NOT NULL,
    RSSID             INTEGER,
    ENTCODIGORSGEVENT VARCHAR(5) COLLATE NOCASE,
    RSEID             INTEGER,
    preSemGarantia1   REAL,
    preSemGarantia31  REAL,
    preSemGarantia61  REAL,
    preSemGarantia91  REAL,
    preSemGarantia121 REAL,
    preSemGarantia181 REAL,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, RSGID)
);

-- Corporate-act processes of a company (no month: the same in every month);
-- ATSID is numbered over the whole table.
CREATE TABLE AtoSocietarioProcesso (
    ATSID           INTEGER NOT NULL PRIMARY KEY,
    ENTCODIGO       VARCHAR(5) COLLATE NOCASE NOT NULL,
    ATOID           INTEGER REFERENCES AtoSocietario (ATOID),
    ATSNUMPROCESSO  VARCHAR(50) COLLATE NOCASE,
    ATSDATAPROCESSO DATE
);
CREATE INDEX AtoSocietarioProcesso_ENTCODIGO ON AtoSocietarioProcesso (ENTCODIGO);

-- pesIDAcionista holds shares of pesIDParticipada; tpoid: 3 shareholder
-- tree, 4 participation tree; atsid: the corporate-act process of the holding.
CREATE TABLE ParticipacoesAcionarias (
    entCodigo                 VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno                 DATE NOT NULL,
    pesIDAcionista            INTEGER NOT NULL,
    pesIDParticipada          INTEGER NOT NULL,
    tpoid                     INTEGER NOT NULL,
    prtQtdAcaoON              REAL,
    prtQtdAcaoPreferencialSDV REAL,
    prtQtdAcaoPreferencialCDV REAL,
    atsid                     INTEGER REFERENCES AtoSocietarioProcesso (ATSID),
    unoid                     INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid)
);

CREATE TABLE RelacionamentoAcionista (
    entCodigo  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno  DATE NOT NULL,
    rloid      INTEGER NOT NULL,
    tpoid      INTEGER NOT NULL,
    unoid      INTEGER,
    unoidfilha INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, rloid, tpoid)
);

-- Administrators: dirHomologado "Sim"/"Não".
CREATE TABLE Diretores (
    entCodigo          VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno          DATE NOT NULL,
    dirSeq             INTEGER NOT NULL,
    pesID              INTEGER,
    cgsID              INTEGER REFERENCES Cargos (cgsID),
    dirprocesso        VARCHAR(25) COLLATE NOCASE,
    orgCodigo          VARCHAR(1) COLLATE NOCASE,
    dirCargo           VARCHAR(50) COLLATE NOCASE,
    dirInicioMandato   DATE,
    dirFimMandato      DATE,
    dirInicioPosse     DATE,
    dirdataprotokervo  DATE,
    dirtipohomologacao VARCHAR(30) COLLATE NOCASE,
    dircarta           VARCHAR(10) COLLATE NOCASE,
    dirHomologado      VARCHAR(3) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno, dirSeq)
);

CREATE TABLE Contatos (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    pesID     INTEGER NOT NULL,
    tpcID     INTEGER NOT NULL,
    ufSigla   VARCHAR(2) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno, pesID, tpcID, ufSigla)
);

CREATE TABLE Dependencias (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno    DATE NOT NULL,
    depSeq       INTEGER NOT NULL,
    depNome      VARCHAR(40) COLLATE NOCASE,
    depCGC       VARCHAR(14) COLLATE NOCASE,
    tdpCodigo    VARCHAR(1) COLLATE NOCASE,
    depExterior  BOOLEAN DEFAULT 0,
    depPais      VARCHAR(50) COLLATE NOCASE,
    ufSigla      VARCHAR(2) COLLATE NOCASE,
    depEndereco  VARCHAR(60) COLLATE NOCASE,
    depBairro    VARCHAR(30) COLLATE NOCASE,
    depCidade    VARCHAR(30) COLLATE NOCASE,
    depCEP       VARCHAR(8) COLLATE NOCASE,
    depDDD       VARCHAR(4) COLLATE NOCASE,
    depTelefone  VARCHAR(25) COLLATE NOCASE,
    depFax       VARCHAR(10) COLLATE NOCASE,
    depGerente   VARCHAR(40) COLLATE NOCASE,
    depAlteracao VARCHAR(1) COLLATE NOCASE, -- "I" opened, "E" closed this month
    PRIMARY KEY (entCodigo, mrfMesAno, depSeq)
);

-- The company's processes with the regulator (no month: the ombudsman rows of
-- each month name their process).
CREATE TABLE ProcessosKervo (
    prcID            INTEGER NOT NULL,
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    tprID            INTEGER NOT NULL,
    prcNumProcesso   VARCHAR(20) COLLATE NOCASE,
    prcDataProcesso  DATETIME,
    prcCartaGabinete VARCHAR(20) COLLATE NOCASE,
    CONSTRAINT PK_ProcessosKervo PRIMARY KEY (prcID, entCodigo),
    CONSTRAINT FK_ProcessosKervo_TiposProcessos FOREIGN KEY (tprID) REFERENCES TiposProcessos (tprID)
);

-- The company's ombudsman register: one row per holder and month in which it
-- was written (the month opening carries the rows forward). OUVID numbers the
-- records of the company; OUVATUAL marks the current ombudsman. The channel
-- marks OUVCANAL... are printed by the register report and written by no window.
CREATE TABLE Ouvidorias (
    ENTCODIGO             VARCHAR(5) COLLATE NOCASE NOT NULL,
    MRFMESANO             DATE NOT NULL,
    OUVID                 INTEGER NOT NULL,
    PRCID                 INTEGER,
    PESID                 INTEGER,
    OUVATUAL              BOOLEAN DEFAULT 0,
    OUVTIPO               VARCHAR(1) COLLATE NOCASE, -- "P" own office, "C" collective
    CGOID                 INTEGER REFERENCES CargosOuvidoria (cgoid),
    OUVCARGO              BOOLEAN DEFAULT 0,         -- the holder accumulates the position
    OUVCXPOSTAL           VARCHAR(8) COLLATE NOCASE,
    OUVCEPCXPOSTAL        VARCHAR(9) COLLATE NOCASE,
    OUVCIDADECXPOSTAL     VARCHAR(20) COLLATE NOCASE,
    OUVUFCXPOSTAL         VARCHAR(2) COLLATE NOCASE,
    OUVEND                VARCHAR(60) COLLATE NOCASE,
    OUVBAIRRO             VARCHAR(20) COLLATE NOCASE,
    OUVCIDADE             VARCHAR(20) COLLATE NOCASE,
    OUVUF                 VARCHAR(2) COLLATE NOCASE,
    OUVEMAIL              VARCHAR(80) COLLATE NOCASE,
    OUVFAX                VARCHAR(12) COLLATE NOCASE,
    OUVCEPENDERECO        VARCHAR(9) COLLATE NOCASE,
    OUVSITE               VARCHAR(50) COLLATE NOCASE,
    OUVDDD1               VARCHAR(4) COLLATE NOCASE,
    OUVTEL1               VARCHAR(12) COLLATE NOCASE,
    OUVDDD2               VARCHAR(4) COLLATE NOCASE,
    OUVTEL2               VARCHAR(12) COLLATE NOCASE,
    OUVDDD3               VARCHAR(4) COLLATE NOCASE,
    OUVTEL3               VARCHAR(12) COLLATE NOCASE,
    OUVCANALCARTAENDERECO BOOLEAN DEFAULT 0,
    OUVCANALCARTACXPOSTAL BOOLEAN DEFAULT 0,
    OUVCANALEMAIL         BOOLEAN DEFAULT 0,
    OUVCANALFAX           BOOLEAN DEFAULT 0,
    OUVCANALTEL1          BOOLEAN DEFAULT 0,
    OUVCANALTEL2          BOOLEAN DEFAULT 0,
    OUVCANALTEL3          BOOLEAN DEFAULT 0,
    OUVCANALSITE          BOOLEAN DEFAULT 0,
    OUVCANALPESSOAL       BOOLEAN DEFAULT 0,
    PRIMARY KEY (ENTCODIGO, MRFMESANO, OUVID),
    CONSTRAINT FK_Ouvidorias_ProcessosKervo FOREIGN KEY (PRCID, ENTCODIGO) REFERENCES ProcessosKervo (prcID, entCodigo)
);

-- The change log of the ombudsman register: one row per field changed by a
-- save (all 23 fields when a record is inserted). HTOID runs over the table.
CREATE TABLE HISTOUVIDORIAS (
    HTOID        INTEGER NOT NULL PRIMARY KEY,
    ENTCODIGO    VARCHAR(5) COLLATE NOCASE,
    MRFMESANO    DATE,
    HTOCAMPO     VARCHAR(50) COLLATE NOCASE,
    HTOVALANT    VARCHAR(120) COLLATE NOCASE,
    HTOVALNOVO   VARCHAR(120) COLLATE NOCASE,
    HTONOMEPES   VARCHAR(120) COLLATE NOCASE,
    HtoStatusIns BOOLEAN DEFAULT 0 -- written when the record was inserted
);

-- Organisation charts: tpoid 1 or 2.
CREATE TABLE UnidadesOrganogramas (
    entcodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfmesano    DATE NOT NULL,
    tpoid        INTEGER NOT NULL,
    unoid        INTEGER NOT NULL,
    unosigla     VARCHAR(30) COLLATE NOCASE,
    unodescricao VARCHAR(210) COLLATE NOCASE,
    PRIMARY KEY (entcodigo, mrfmesano, tpoid, unoid)
);

CREATE TABLE RelacionamentosOrganogramas (
    entcodigo  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfmesano  DATE NOT NULL,
    tpoid      INTEGER NOT NULL,
    rloid      INTEGER NOT NULL,
    unoid      INTEGER,
    unoidfilha INTEGER,
    PRIMARY KEY (entcodigo, mrfmesano, tpoid, rloid)
);

-- How policy (chpTipoReg 0) and endorsement (1) numbers are composed.
CREATE TABLE ChaveApolice (
    entcodigo  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfmesano  DATE NOT NULL,
    chpTipoReg INTEGER NOT NULL,
    ccaid1     INTEGER,
    ccaid2     INTEGER,
    ccaid3     INTEGER,
    ccaid4     INTEGER,
    ccaid5     INTEGER,
    ccaid6     INTEGER,
    Obs        TEXT COLLATE NOCASE,
    PRIMARY KEY (entcodigo, mrfmesano, chpTipoReg)
);

-- rgoID is numbered over the whole table; a month opened by copying keeps it.
CREATE TABLE Regioes (
    entcodigo      VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfmesano      DATE NOT NULL,
    rgoID          INTEGER NOT NULL,
    rgoNumProcesso VARCHAR(20) COLLATE NOCASE,
    rgoRegiao1     BOOLEAN DEFAULT 0,
    rgoRegiao2     BOOLEAN DEFAULT 0,
    rgoRegiao3     BOOLEAN DEFAULT 0,
    rgoRegiao4     BOOLEAN DEFAULT 0,
    rgoRegiao5     BOOLEAN DEFAULT 0,
    rgoRegiao6     BOOLEAN DEFAULT 0,
    rgoRegiao7     BOOLEAN DEFAULT 0,
    rgoRegiao8     BOOLEAN DEFAULT 0,
    PRIMARY KEY (entcodigo, mrfmesano, rgoID)
);

CREATE TABLE Representacao (
    entCodigo   VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno   DATE NOT NULL,
    repSeq      INTEGER NOT NULL,
    repRua      VARCHAR(100) COLLATE NOCASE,
    repBairro   VARCHAR(80) COLLATE NOCASE,
    repCidade   VARCHAR(80) COLLATE NOCASE,
    repUF       VARCHAR(2) COLLATE NOCASE,
    repPais     INTEGER,
    repCEP      VARCHAR(15) COLLATE NOCASE,
    repEmail    VARCHAR(100) COLLATE NOCASE,
    repDDD      INTEGER,
    repFax      VARCHAR(15) COLLATE NOCASE,
    repTelefone VARCHAR(15) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno, repSeq)
);

CREATE TABLE ApoliceResponsabilidadeCivil (
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno        DATE NOT NULL,
    arcSeq           INTEGER NOT NULL,
    arcNumero        VARCHAR(50) COLLATE NOCASE,
    arcSeguradora    INTEGER,
    arcValorSegurado REAL,
    arcFranquia      REAL,
    arcVigenciaIni   DATE,
    arcVigenciaFim   DATE,
    PRIMARY KEY (entCodigo, mrfMesAno, arcSeq)
);

CREATE TABLE RatingRessegAdmitidas (
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno        DATE NOT NULL,
    rraSeq           INTEGER NOT NULL,
    rraRating        INTEGER,
    rraAgenciaRating INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, rraSeq)
);

-- Ratings typed as text.
CREATE TABLE RatingRessegDemais (
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno        DATE NOT NULL,
    rrdSeq           INTEGER NOT NULL,
    rrdAgenciaRating VARCHAR(100) COLLATE NOCASE,
    rrdRating        VARCHAR(100) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, mrfMesAno, rrdSeq)
);

CREATE TABLE ContasMoedaEstrangeira (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    cmeSeq            INTEGER NOT NULL,
    cmeInstBancaria   INTEGER,
    cmeAgencia        VARCHAR(15) COLLATE NOCASE,
    cmeNumConta       VARCHAR(20) COLLATE NOCASE,
    cmeSaldoMinimo    REAL,
    cmeVinculadoKervo BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, mrfMesAno, cmeSeq)
);

-- Daily movements of the foreign-currency accounts tied to the regulator
-- (quadro 83): mcmeID numbers the movements of a company and month; the day
-- always lies in the month; type 22 marks a day without movement.
CREATE TABLE MovContMoedaEstrang (
    mcmeID            INTEGER NOT NULL,
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno         DATE NOT NULL,
    tmcID             INTEGER,
    cmeSeq            INTEGER,
    mcmeDataDia       DATE,
    mcmeValor         REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, mcmeID),
    FOREIGN KEY (entCodigo, mrfMesAno) REFERENCES Entidades (entCodigo, mrfMesAno)
);
CREATE INDEX MovContMoedaEstrang_conta ON MovContMoedaEstrang (entCodigo, cmeSeq, mcmeDataDia);
