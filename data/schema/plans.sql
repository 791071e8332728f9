-- Pension and capitalisation plans: funds and their administrators.

-- The company's fund register (no month), with the plan type of each fund,
-- the months in which it is in force, whether it is a fund of quotas ("S")
-- and its mnemonic.
CREATE TABLE CNPJFIE (
    ENTCODIGO         VARCHAR(5) COLLATE NOCASE NOT NULL,
    CNPJFUNDO         VARCHAR(14) COLLATE NOCASE NOT NULL,
    TPCODIGO          INTEGER,
    cnfInicioVigencia DATE,
    cnfFimVigencia    DATE,
    CNFFUNDOCOTAS     VARCHAR(1) COLLATE NOCASE,
    CNFMNEMONICO      VARCHAR(20) COLLATE NOCASE,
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

-- Returns of the funds in a month: PGBLRENT for the funds of the plans of a
-- plan type (quadros 58, 231 deferral, 232 benefit), RentabilidadeFundos for
-- the fund assets (341, 342).
CREATE TABLE PGBLRENT (
    entCodigo               VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno               DATE NOT NULL,
    FUNCGC                  VARCHAR(14) COLLATE NOCASE NOT NULL,
    QuaID                   INTEGER NOT NULL,
    tpCodigo                INTEGER NOT NULL,
    pbrtValorPatrLiq        REAL,
    pbrtQtdCotas            REAL,
    pbrtQtdCotasResg        REAL,
    pbrtValorCota           REAL,
    pbrtRentabAno           REAL,
    pbrtRentabMes           REAL,
    pbrtCodCetip            VARCHAR(10) COLLATE NOCASE,
    pbrtTaxaIndexadoraPlano REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, FUNCGC, QuaID, tpCodigo)
);

CREATE TABLE RentabilidadeFundos (
    entCodigo  VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno  DATE NOT NULL,
    FUNCGC     VARCHAR(14) COLLATE NOCASE NOT NULL,
    QuaID      INTEGER NOT NULL,
    rtfnValorPatrLiq        REAL,
    rtfnQtdCotas            REAL,
    rtfnQtdCotasResg        REAL,
    rtfnValorCota           REAL,
    rtfnRentabAno           REAL,
    rtfnRentabMes           REAL,
    rtfnTaxaIndexadoraPlano REAL,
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

-- The company's investment funds (no month), by CNPJ as 14 digits.
CREATE TABLE Fundos (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    funCGC    VARCHAR(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, funCGC)
);

-- The funds that receive a plan's surplus in the benefit phase.
CREATE TABLE PlanosCNPJEFBEN (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    funCGC    VARCHAR(14) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (entCodigo, plnCodigo, funCGC),
    FOREIGN KEY (entCodigo, plnCodigo) REFERENCES Planos (entCodigo, plnCodigo)
);

-- Sales periods of a plan, one per start of sales.
CREATE TABLE Periodo (
    ENTCODIGO                VARCHAR(5) COLLATE NOCASE NOT NULL,
    PLNCODIGO                INTEGER NOT NULL,
    PERINICIOCOMERCIALIZACAO DATE NOT NULL,
    PERCANCELAMENTO          DATE,
    PRIMARY KEY (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO)
);

-- Plan-type lookups of the plan registers (reference).
CREATE TABLE TiposPlanosPlanosBeneficios (
    tpCodigo          INTEGER NOT NULL,
    tpbSeq            INTEGER NOT NULL,
    tppInicioVigencia DATE NOT NULL,
    tppFimVigencia    DATE NOT NULL,
    PRIMARY KEY (tpCodigo, tpbSeq, tppInicioVigencia)
);

CREATE TABLE TiposPagamentos (
    tppgid   INTEGER NOT NULL PRIMARY KEY,
    tppgnome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE TipoRenda (
    tprenid  VARCHAR(3) COLLATE NOCASE NOT NULL PRIMARY KEY,
    tprenome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE TiposPlanosConjugacao (
    tpcid   INTEGER NOT NULL PRIMARY KEY,
    tpcnome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE TiposPlanosDiferimento (
    tpdid   INTEGER NOT NULL PRIMARY KEY,
    tpdnome VARCHAR(50) COLLATE NOCASE
);

-- Events a traditional pension or individual-life plan covers (1 death,
-- 2 disability, 3 survival), its coverages and its survival plan types.
CREATE TABLE TiposEventosPrev (
    Tpevid   INTEGER NOT NULL PRIMARY KEY,
    tpevnome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE TiposCoberturas (
    Tpcbid   INTEGER NOT NULL PRIMARY KEY,
    tpcbnome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE TiposPlanosSobrevivencia (
    tppsid   INTEGER NOT NULL PRIMARY KEY,
    tppsnome VARCHAR(50) COLLATE NOCASE
);

-- Biometric tables: ttbid 1 general mortality, 2 mortality of disabled
-- persons, 3 entry into disability.
CREATE TABLE TabuaBiometrica (
    tboid    INTEGER NOT NULL PRIMARY KEY,
    ttbid    INTEGER NOT NULL,
    ttbinome VARCHAR(60) COLLATE NOCASE
);

-- Benefits paid by plan in a month (quadros 41, 58, 62 and 72).
CREATE TABLE Beneficios (
    entCodigo              VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno              DATE NOT NULL,
    benBeneficio1          REAL,
    benBeneficio2          REAL,
    benBeneficio3          REAL,
    benBeneficio4          REAL,
    benIdade1              INTEGER,
    benIdade2              INTEGER,
    benIdade3              INTEGER,
    benIdade4              INTEGER,
    benFrequencia1         INTEGER,
    benFrequencia2         INTEGER,
    benFrequencia3         INTEGER,
    benFrequencia4         INTEGER,
    benTempoPerm1          INTEGER,
    benTempoPerm2          INTEGER,
    benTempoPerm3          INTEGER,
    benTempoPerm4          INTEGER,
    benQtdBeneAnterior     INTEGER,
    benQtdBeneInclusos     INTEGER,
    benQtdBeneInclusosPart INTEGER,
    benQtdBeneExclusos     INTEGER,
    plnCodigo              INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo),
    FOREIGN KEY (entCodigo, plnCodigo) REFERENCES Planos (entCodigo, plnCodigo)
);

-- Redemptions paid by plan in a month (quadros 42, 59, 63 and 73).
CREATE TABLE Resgates (
    entCodigo                         VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno                         DATE NOT NULL,
    rgtTotalValor                     REAL,
    rgtQtdTotal                       INTEGER,
    rgtParcialValor                   REAL,
    rgtQtdParcial                     INTEGER,
    plnCodigo                         INTEGER NOT NULL,
    rgtPremiosTotal                   REAL,
    rgtGanhosTotal                    REAL,
    rgtPremiosParcial                 REAL,
    rgtGanhosParcial                  REAL,
    rgtQuantResgatantesPremiosTotal   INTEGER,
    rgtQuantResgatantesGanhosTotal    INTEGER,
    rgtQuantResgatantesPremiosParcial INTEGER,
    rgtQuantResgatantesGanhosParcial  INTEGER,
    rgtCarregPost                     REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo),
    FOREIGN KEY (entCodigo, plnCodigo) REFERENCES Planos (entCodigo, plnCodigo)
);

-- Mathematical provisions by plan (quadros 43, 60, 64, 74) and by plan and
-- fund (64A, 74A; funCGC "0" when the plan has no fund).
CREATE TABLE ValoresProvMat (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    vdrNumero INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, cmpID)
);

-- Provision lines that do not apply to a benefit type and financial regime
-- (regime 0 for the lines of the PGBL family, whatever the plan's regime).
CREATE TABLE PlanosCriticas (
    tpbSeq    INTEGER NOT NULL,
    trgCodigo INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL,
    PRIMARY KEY (tpbSeq, trgCodigo, cmpID)
);

CREATE TABLE ValoresProvMatFundo (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    funCGC    VARCHAR(14) COLLATE NOCASE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    vdrNumero INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, funCGC, cmpID)
);

-- Transfers between the company's plans (internal portability); traSeq from
-- 0 within the company and month.
CREATE TABLE Transferencias (
    entCodigo          VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno          DATE NOT NULL,
    traSeq             INTEGER NOT NULL,
    plnCodigo          INTEGER,
    traTipoPlanoTransf VARCHAR(1) COLLATE NOCASE,
    traValor           REAL,
    traQtd             INTEGER,
    tpCodigo           INTEGER,
    traCarregPost      REAL,
    tpCodigoOrigem     INTEGER,
    plnCodigoOrigem    INTEGER,
    PRIMARY KEY (entCodigo, mrfMesAno, traSeq)
);

-- Transfers between a plan of the company and another company (external
-- portability): traTipoTransf "R" acceptance, "D" cession; traEntCodigo the
-- other company's five digits; traSeq from 0 within the company and month.
CREATE TABLE TransferenciasExternas (
    EntCodigo          VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno          DATE NOT NULL,
    traSeq             INTEGER NOT NULL,
    plnCodigo          INTEGER,
    traTipoTransf      VARCHAR(1) COLLATE NOCASE,
    traValor           REAL,
    traQtd             INTEGER,
    traTipoPlanoTransf VARCHAR(1) COLLATE NOCASE,
    tpCodigo           INTEGER,
    traEntCodigo       VARCHAR(10) COLLATE NOCASE,
    traCarregPost      REAL,
    PRIMARY KEY (EntCodigo, mrfMesAno, traSeq)
);

-- Indices and quotas of a capitalisation plan, one row per quota start month.
CREATE TABLE PlanoIndices (
    ENTCODIGO          VARCHAR(5) COLLATE NOCASE NOT NULL,
    PLNCODIGO          INTEGER NOT NULL,
    PLIMESINI          INTEGER NOT NULL,
    PLIMESFIM          INTEGER,
    TPLICODIGOINDICE   VARCHAR(1) COLLATE NOCASE,
    PLITAXA            REAL,
    PLICOTA            REAL,
    TPLICODINDREAJ_PSR VARCHAR(1) COLLATE NOCASE,
    PLITAXAMENSAL_PSR  REAL,
    PLICOTASORTEIO     REAL,
    PLIPERCINDICE      REAL,
    PRIMARY KEY (ENTCODIGO, PLNCODIGO, PLIMESINI)
);

-- Capitalisation title provisions (quadro 55) and title movement (quadro 56,
-- one row per start-of-validity month of the titles).
CREATE TABLE ValoresProvTit (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, cmpID)
);

CREATE TABLE MovimentoTitulos (
    entCodigo                VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno                DATE NOT NULL,
    plnCodigo                INTEGER NOT NULL,
    mvtQtdEmDia              INTEGER,
    mvtQtdSuspensos          INTEGER,
    mvtQtdCancelados         INTEGER,
    mvtQtdResgatados         INTEGER,
    mvtValEmDia              REAL,
    mvtValSuspensos          REAL,
    mvtValCancelados         REAL,
    mvtValResgatados         REAL,
    mvtValorResgatadoTotal   REAL,
    mvtProvisaoCalculada     REAL,
    mvtValorResgatadoParcial REAL,
    mvtInicioVigTitulo       DATE NOT NULL,
    mvtValEmDiaCap           REAL,
    mvtValEmDiaNaoCap        REAL,
    mvtQtdProvMat            REAL,
    mvtValProvResgtCompr     REAL,
    mvtQtdProvResgtCompr     REAL,
    mvtValTransfer           REAL,
    mvtQtdTransfer           REAL,
    mvtValResgtCompr         REAL,
    mvtQtdResgtCompr         REAL,
    mvtValAjustePM           REAL,
    mvtValAjustePR           REAL,
    mvtValPenalidadePM       REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo)
);

-- Movement of the PGBL-type plans (quadro 45).
CREATE TABLE ValoresPGBLMov (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    plnCodigo INTEGER NOT NULL,
    cmpID     INTEGER NOT NULL,
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, plnCodigo, cmpID)
);

-- Indices of a capitalisation plan's quotas (reference): the code stored in
-- PlanoIndices, its abbreviation and description.
CREATE TABLE TiposPlanoIndices (
    TPLICODIGOINDICE VARCHAR(1) COLLATE NOCASE NOT NULL PRIMARY KEY,
    TPLISIGLA        VARCHAR(5) COLLATE NOCASE,
    TPLIDESCRICAO    VARCHAR(30) COLLATE NOCASE
);

-- Modalities of a capitalisation plan (reference).
CREATE TABLE TiposPlanosModalidades (
    tpmdID        INTEGER NOT NULL PRIMARY KEY,
    tpmdDescricao VARCHAR(50) COLLATE NOCASE
);
