-- Definition of the data-driven questionnaires (reference rows, read only):
-- each questionnaire is a list of questions; a question has an optional
-- yes/no answer and one or more small tables of rows by columns, each cell
-- with a type. The windows build their answer controls from these rows.

CREATE TABLE Questionarios (
    questid   INTEGER NOT NULL PRIMARY KEY,
    questnome VARCHAR(80) COLLATE NOCASE
);

CREATE TABLE Questoes (
    qstid             INTEGER NOT NULL PRIMARY KEY,
    questid           INTEGER NOT NULL REFERENCES Questionarios (questid),
    qstdescricao      TEXT COLLATE NOCASE,
    qstiniciovigencia DATE NOT NULL,
    qstfimvigencia    DATE NOT NULL,
    qstsimnao         VARCHAR(3) COLLATE NOCASE,
    qstsimdesabilita  VARCHAR(3) COLLATE NOCASE,
    qstnaodesabilita  VARCHAR(3) COLLATE NOCASE,
    qstpulapagina     VARCHAR(3) COLLATE NOCASE
);
CREATE INDEX Questoes_questid ON Questoes (questid);

-- The months of the year in which a question is asked, with validity.
CREATE TABLE Periodicidade (
    PERMES             INTEGER NOT NULL,
    qstid              INTEGER NOT NULL REFERENCES Questoes (qstid),
    PERINICIOVIGENCIA  DATE NOT NULL,
    PERFIMVIGENCIA     DATE NOT NULL,
    PRIMARY KEY (qstid, PERMES, PERINICIOVIGENCIA)
);

-- The questions each market answers, and their order (also the number shown).
CREATE TABLE OrdemQuestoes (
    ordid     INTEGER NOT NULL PRIMARY KEY,
    qstid     INTEGER NOT NULL REFERENCES Questoes (qstid),
    mercodigo INTEGER NOT NULL,
    ordordem  INTEGER NOT NULL
);
CREATE INDEX OrdemQuestoes_qstid ON OrdemQuestoes (qstid, mercodigo);

CREATE TABLE TabelasQuestoes (
    tqtid            INTEGER NOT NULL PRIMARY KEY,
    qstid            INTEGER NOT NULL REFERENCES Questoes (qstid),
    tqtdescricao     VARCHAR(255) COLLATE NOCASE,
    tqttipo          VARCHAR(12) COLLATE NOCASE,
    TqtSimDescricao  VARCHAR(255) COLLATE NOCASE,
    TqtNaoDescricao  VARCHAR(255) COLLATE NOCASE,
    TqtSimDesabilita VARCHAR(3) COLLATE NOCASE,
    TqtNaoDesabilita VARCHAR(3) COLLATE NOCASE
);
CREATE INDEX TabelasQuestoes_qstid ON TabelasQuestoes (qstid, tqtid);

CREATE TABLE ColunasTabelas (
    ctaid        INTEGER NOT NULL PRIMARY KEY,
    ctacoluna    INTEGER NOT NULL,
    tqtid        INTEGER NOT NULL REFERENCES TabelasQuestoes (tqtid),
    ctadescricao VARCHAR(255) COLLATE NOCASE,
    qstid        INTEGER NOT NULL REFERENCES Questoes (qstid),
    UNIQUE (tqtid, ctacoluna)
);

CREATE TABLE LinhasTabelas (
    ltaid        INTEGER NOT NULL PRIMARY KEY,
    tqtid        INTEGER NOT NULL REFERENCES TabelasQuestoes (tqtid),
    ltalinha     INTEGER NOT NULL,
    ltadescricao VARCHAR(100) COLLATE NOCASE,
    qstid        INTEGER NOT NULL REFERENCES Questoes (qstid),
    UNIQUE (tqtid, ltalinha)
);

-- The type of one cell; a cell without a row here is a text cell.
CREATE TABLE TiposLinhaColuna (
    tlcid   INTEGER NOT NULL PRIMARY KEY,
    tlctipo VARCHAR(20) COLLATE NOCASE,
    ltaid   INTEGER NOT NULL REFERENCES LinhasTabelas (ltaid),
    ctaid   INTEGER NOT NULL REFERENCES ColunasTabelas (ctaid),
    tqtid   INTEGER NOT NULL REFERENCES TabelasQuestoes (tqtid),
    qstId   INTEGER NOT NULL REFERENCES Questoes (qstid),
    UNIQUE (ctaid, ltaid)
);

-- Answers of the data-driven questionnaires: one row per answered cell.

CREATE TABLE Respostas (
    resid     INTEGER NOT NULL,
    entcodigo VARCHAR(16) COLLATE NOCASE NOT NULL,
    mrfmesano DATE NOT NULL,
    qstid     INTEGER,
    tqtid     INTEGER,
    resvalor  TEXT COLLATE NOCASE,
    ctaid     INTEGER,
    ltaid     INTEGER,
    nlinha    INTEGER,
    ncoluna   INTEGER,
    PRIMARY KEY (entcodigo, mrfmesano, resid)
);
CREATE INDEX Respostas_qstid ON Respostas (entcodigo, mrfmesano, qstid, tqtid);
-- One row per answered cell; a record of a multi-record question is told
-- apart by its record number and column position (empty elsewhere).
CREATE UNIQUE INDEX Respostas_celula ON Respostas
    (entcodigo, mrfmesano, qstid, tqtid, ctaid, ltaid, IFNULL(nlinha, 0), IFNULL(ncoluna, 0));

-- The yes/no answers of the data-driven questionnaires: one row per question
-- answered ("S" or "N"; empty only until the answer is first stored).
CREATE TABLE RespostasSimNao (
    entcodigo VARCHAR(16) COLLATE NOCASE NOT NULL,
    mrfmesano DATE NOT NULL,
    qstid     INTEGER NOT NULL,
    RsnSimNao VARCHAR(1) COLLATE NOCASE,
    PRIMARY KEY (entcodigo, mrfmesano, qstid)
);

-- The fixed quarterly questionnaire (quarter = year * 10 + quarter): its
-- questions and sub-questions (a sub-question names its main question in
-- qstCodigo; a main question has none), the questions each market asks with
-- the number it shows them under, and one answer per company, quarter and
-- question.
CREATE TABLE TrimQuestoes (
    qstCodigo           VARCHAR(3) COLLATE NOCASE NOT NULL PRIMARY KEY,
    qstCodigoMestre     VARCHAR(3) COLLATE NOCASE,
    qstSeq              INTEGER,
    qstTexto            TEXT COLLATE NOCASE,
    qstSubTexto         TEXT COLLATE NOCASE,
    qstJustTitulo       TEXT COLLATE NOCASE,
    qstTemSN            BOOLEAN DEFAULT 0,
    qstTemJustificativa BOOLEAN DEFAULT 0,
    qstJustNoNao        BOOLEAN DEFAULT 0,
    qstInicioVigencia   DATE NOT NULL,
    qstFimVigencia      DATE NOT NULL
);
CREATE INDEX TrimQuestoes_mestre ON TrimQuestoes (qstCodigoMestre, qstSeq);

-- A code may be listed twice for one market, in different periods.
CREATE TABLE TrimQuestoesMercados (
    qstCodigo          VARCHAR(3) COLLATE NOCASE NOT NULL REFERENCES TrimQuestoes (qstCodigo),
    merCodigo          INTEGER NOT NULL,
    qsmNum             VARCHAR(3) COLLATE NOCASE,
    qsmOrdem           INTEGER,
    qsmInicioVigencia  DATE NOT NULL,
    qsmFimVigencia     DATE NOT NULL,
    PRIMARY KEY (qstCodigo, merCodigo, qsmInicioVigencia)
);
CREATE INDEX TrimQuestoesMercados_ordem ON TrimQuestoesMercados (merCodigo, qsmOrdem);

CREATE TABLE TrimRespostas (
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre     SMALLINT NOT NULL,
    qstCodigo        VARCHAR(3) COLLATE NOCASE NOT NULL,
    resSN            BOOLEAN DEFAULT 0,
    resJustificativa TEXT COLLATE NOCASE,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo)
);

-- One row per company and quarter with the amounts of the age-bucket pages,
-- each column named account + kind (falling due or overdue) + period.
CREATE TABLE DadosTrimestrais (
    entCodigo                       VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre                    SMALLINT NOT NULL,
    sacPremEmitVincendasPer1a30     REAL,
    sacPremEmitVincendasPer31a60    REAL,
    sacPremEmitVincendasPer61a120   REAL,
    sacPremEmitVincendasPer121a180  REAL,
    sacPremEmitVincendasPer181a365  REAL,
    sacPremEmitVincendasPerSup365   REAL,
    sacPremEmitVencidasPer1a30      REAL,
    sacPremEmitVencidasPer31a60     REAL,
    sacPremEmitVencidasPer61a120    REAL,
    sacPremEmitVencidasPer121a180   REAL,
    sacPremEmitVencidasPer181a365   REAL,
    sacPremEmitVencidasPerSup365    REAL,
    sacSegurosVincendasPer1a30      REAL,
    sacSegurosVincendasPer31a60     REAL,
    sacSegurosVincendasPer61a120    REAL,
    sacSegurosVincendasPer121a180   REAL,
    sacSegurosVincendasPer181a365   REAL,
    sacSegurosVincendasPerSup365    REAL,
    sacSegurosVencidasPer1a30       REAL,
    sacSegurosVencidasPer31a60      REAL,
    sacSegurosVencidasPer61a120     REAL,
    sacSegurosVencidasPer121a180    REAL,
    sacSegurosVencidasPer181a365    REAL,
    sacSegurosVencidasPerSup365     REAL,
    pciSegVencVincendasPer1a30      REAL,
    pciSegVencVincendasPer31a60     REAL,
    pciSegVencVincendasPer61a120    REAL,
    pciSegVencVincendasPer121a180   REAL,
    pciSegVencVincendasPer181a365   REAL,
    pciSegVencVincendasPerSup365    REAL,
    pciSegVencVencidasPer1a30       REAL,
    pciSegVencVencidasPer31a60      REAL,
    pciSegVencVencidasPer61a120     REAL,
    pciSegVencVencidasPer121a180    REAL,
    pciSegVencVencidasPer181a365    REAL,
    pciSegVencVencidasPerSup365     REAL,
    pciBenefALiqVincendasPer1a30    REAL,
    pciBenefALiqVincendasPer31a60   REAL,
    pciBenefALiqVincendasPer61a120  REAL,
    pciBenefALiqVincendasPer121a180 REAL,
    pciBenefALiqVincendasPer181a365 REAL,
    pciBenefALiqVincendasPerSup365  REAL,
    pciBenefALiqVencidasPer1a30     REAL,
    pciBenefALiqVencidasPer31a60    REAL,
    pciBenefALiqVencidasPer61a120   REAL,
    pciBenefALiqVencidasPer121a180  REAL,
    pciBenefALiqVencidasPer181a365  REAL,
    pciBenefALiqVencidasPerSup365   REAL,
    pciConta2262Per1a30             REAL,
    pciConta2262Per31a60            REAL,
    pciConta2262Per61a120           REAL,
    pciConta2262Per121a180          REAL,
    pciConta2262Per181a365          REAL,
    pciConta2262PerSup365           REAL,
    pciConta2264Per1a30             REAL,
    pciConta2264Per31a60            REAL,
    pciConta2264Per61a120           REAL,
    pciConta2264Per121a180          REAL,
    pciConta2264Per181a365          REAL,
    pciConta2264PerSup365           REAL,
    pciConta2268Per1a30             REAL,
    pciConta2268Per31a60            REAL,
    pciConta2268Per61a120           REAL,
    pciConta2268Per121a180          REAL,
    pciConta2268Per181a365          REAL,
    pciConta2268PerSup365           REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre)
);

CREATE TABLE DadosTrimestraisCap (
    entCodigo                     VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre                  SMALLINT NOT NULL,
    capResgPagVincendasPer1a30    REAL,
    capResgPagVincendasPer31a60   REAL,
    capResgPagVincendasPer61a120  REAL,
    capResgPagVincendasPer121a180 REAL,
    capResgPagVincendasPer181a365 REAL,
    capResgPagVincendasPerSup365  REAL,
    capResgPagVencidasPer1a30     REAL,
    capResgPagVencidasPer31a60    REAL,
    capResgPagVencidasPer61a120   REAL,
    capResgPagVencidasPer121a180  REAL,
    capResgPagVencidasPer181a365  REAL,
    capResgPagVencidasPerSup365   REAL,
    capTitSortVincendasPer1a30    REAL,
    capTitSortVincendasPer31a60   REAL,
    capTitSortVincendasPer61a120  REAL,
    capTitSortVincendasPer121a180 REAL,
    capTitSortVincendasPer181a365 REAL,
    capTitSortVincendasPerSup365  REAL,
    capTitSortVencidasPer1a30     REAL,
    capTitSortVencidasPer31a60    REAL,
    capTitSortVencidasPer61a120   REAL,
    capTitSortVencidasPer121a180  REAL,
    capTitSortVencidasPer181a365  REAL,
    capTitSortVencidasPerSup365   REAL,
    capDepTerVincendasPer1a30     REAL,
    capDepTerVincendasPer31a60    REAL,
    capDepTerVincendasPer61a120   REAL,
    capDepTerVincendasPer121a180  REAL,
    capDepTerVincendasPer181a365  REAL,
    capDepTerVincendasPerSup365   REAL,
    capDepTerVencidasPer1a30      REAL,
    capDepTerVencidasPer31a60     REAL,
    capDepTerVencidasPer61a120    REAL,
    capDepTerVencidasPer121a180   REAL,
    capDepTerVencidasPer181a365   REAL,
    capDepTerVencidasPerSup365    REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre)
);

-- Loans taken and provisions for loans by institution (questions "3" and
-- "4"): one row per loan, numbered within the institution.
CREATE TABLE TrimEmprestimosProvisoes (
    entCodigo          VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre       SMALLINT NOT NULL,
    qstCodigo          VARCHAR(3) COLLATE NOCASE NOT NULL,
    empCGCInstituicao  VARCHAR(14) COLLATE NOCASE NOT NULL,
    empSeq             INTEGER NOT NULL,
    empContrato        VARCHAR(30) COLLATE NOCASE,
    empValor           REAL,
    empTaxaJuros       REAL,
    empPeriodoAmort    INTEGER,
    empValorGarantidor REAL,
    empLigada          BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, empCGCInstituicao, empSeq)
);

-- Overdue payment vouchers (question "12"): gatTipo "T" tax, "C" contribution.
CREATE TABLE TrimGuiasAtrasadas (
    entCodigo      VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre   SMALLINT NOT NULL,
    gatSeq         SMALLINT NOT NULL,
    gatTipo        VARCHAR(1) COLLATE NOCASE,
    gatGuia        VARCHAR(30) COLLATE NOCASE,
    gatValor       REAL,
    gatPerAtraso   SMALLINT,
    gatCompetencia VARCHAR(30) COLLATE NOCASE,
    gatVencimento  VARCHAR(30) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, dtrTrimestre, gatSeq)
);

-- Co-insurance accepted ("9") and ceded ("10") by line of business and
-- co-insurer (its CNPJ as digits). Keys, references and index names as the
-- conversion of the line groups gives them.
CREATE TABLE TrimAceitacoesCosseguros (
    entCodigo       VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre    SMALLINT NOT NULL,
    qstCodigo       VARCHAR(3) COLLATE NOCASE NOT NULL,
    ramCodigo       VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo       CHAR(2) COLLATE NOCASE NOT NULL,
    acoCGCCongenere VARCHAR(14) COLLATE NOCASE NOT NULL,
    acoValor        REAL,
    CONSTRAINT entCodigo_qstCodigo_ramCodigo_dtrTrimestre_acoCGCCongenere
        PRIMARY KEY (entCodigo, qstCodigo, ramCodigo, graCodigo, dtrTrimestre, acoCGCCongenere),
    CONSTRAINT FK_TRIMACEIACOESCOS_RAMOSSEGUROS FOREIGN KEY (ramCodigo, graCodigo)
        REFERENCES RamosSeguros (ramCodigo, graCodigo),
    CONSTRAINT FK_TRIMACEIACOESCOS_TRIMRESP FOREIGN KEY (entCodigo, dtrTrimestre, qstCodigo)
        REFERENCES TrimRespostas (entCodigo, dtrTrimestre, qstCodigo)
);
CREATE INDEX TrimAceitacoesCosseguros_ramCodigo ON TrimAceitacoesCosseguros (ramCodigo);
CREATE INDEX TrimAceitacoesCosseguros_entCodigo_dtrTrimestre ON TrimAceitacoesCosseguros (entCodigo, dtrTrimestre);

-- Claims to settle by line of business and age ("14"), and those under
-- judicial dispute. The stored files name the two indexes for other columns
-- than they hold.
CREATE TABLE TrimSinistrosLiquidar (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre      SMALLINT NOT NULL,
    ramCodigo         VARCHAR(2) COLLATE NOCASE NOT NULL,
    graCodigo         CHAR(2) COLLATE NOCASE NOT NULL,
    silPer1a30        REAL,
    silPer31a60       REAL,
    silPer61a120      REAL,
    silPer121a180     REAL,
    silPer181a365     REAL,
    silPerSup365      REAL,
    silValorDiscussao REAL,
    CONSTRAINT entCodigo_ramCodigo_dtrTrimestre PRIMARY KEY (entCodigo, ramCodigo, graCodigo, dtrTrimestre),
    CONSTRAINT FK_TRIMSINLIQ_DADOSTRIMESTRAIS FOREIGN KEY (entCodigo, dtrTrimestre)
        REFERENCES DadosTrimestrais (entCodigo, dtrTrimestre),
    CONSTRAINT FK_TRIMSINLIQ_RAMOSSEGUROS FOREIGN KEY (ramCodigo, graCodigo)
        REFERENCES RamosSeguros (ramCodigo, graCodigo)
);
CREATE INDEX TrimSinistrosLiquidar_ramCodigo ON TrimSinistrosLiquidar (dtrTrimestre);
CREATE INDEX TrimSinistrosLiquidar_entCodigo_dtrTrimestre ON TrimSinistrosLiquidar (entCodigo, ramCodigo);

-- Redemptions of capitalisation titles to pay, by age, per plan and quarter.
CREATE TABLE TrimResgatesTitulos (
    entCodigo     VARCHAR(5) COLLATE NOCASE NOT NULL,
    plnCodigo     INTEGER NOT NULL,
    dtrTrimestre  SMALLINT NOT NULL,
    qstCodigo     VARCHAR(3) COLLATE NOCASE NOT NULL,
    rtiPer1a30    REAL,
    rtiPer31a60   REAL,
    rtiPer61a120  REAL,
    rtiPer121a180 REAL,
    rtiPer181a365 REAL,
    rtiPerSup365  REAL,
    PRIMARY KEY (entCodigo, plnCodigo, dtrTrimestre, qstCodigo)
);

-- Book situation of each property in a quarter (question 15): tied to the
-- technical provisions or not, with its amounts.
CREATE TABLE TrimSituacaoImoveis (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre      SMALLINT NOT NULL,
    imoCodigo         INTEGER NOT NULL,
    stiVinculado      BOOLEAN DEFAULT 0,
    stiCustoAquisicao REAL,
    stiDepreciacao    REAL,
    stiSaldoResidual  REAL,
    stiProvisaoPerda  REAL,
    stiValorContabil  REAL,
    stiDataUltReaval  DATE,
    PRIMARY KEY (entCodigo, dtrTrimestre, imoCodigo)
);

-- Properties sold ("15a", ngiCompraVenda "V") and bought ("15b", "C") in a quarter.
CREATE TABLE TrimNegociacaoImoveis (
    entCodigo          VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre       SMALLINT NOT NULL,
    qstCodigo          VARCHAR(3) COLLATE NOCASE NOT NULL,
    imoCodigo          INTEGER NOT NULL,
    ngiCompraVenda     VARCHAR(1) COLLATE NOCASE,
    ngiCPFCGCComprador VARCHAR(14) COLLATE NOCASE,
    ngiNomeComprador   VARCHAR(50) COLLATE NOCASE,
    ngiValor           REAL,
    ngiLucroPrejuizo   REAL,
    ngiSaldo           REAL,
    ngiTipo            VARCHAR(1) COLLATE NOCASE,
    ngiEmpresaLigada   BOOLEAN DEFAULT 0,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, imoCodigo)
);

-- Other amounts receivable ("14c") and payable ("15c") by account and age,
-- falling due and overdue: one row per account, numbered within the company,
-- quarter and question.
CREATE TABLE TrimOutrosVincendas (
    entCodigo              VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre           SMALLINT NOT NULL,
    qstCodigo              VARCHAR(3) COLLATE NOCASE NOT NULL,
    oviSeq                 INTEGER NOT NULL,
    oviConta               VARCHAR(14) COLLATE NOCASE,
    oviVincendasPer1a30    REAL,
    oviVincendasPer31a60   REAL,
    oviVincendasPer61a120  REAL,
    oviVincendasPer121a180 REAL,
    oviVincendasPer181a365 REAL,
    oviVincendasPerSup365  REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, oviSeq)
);

CREATE TABLE TrimOutrosVencidas (
    entCodigo             VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre          SMALLINT NOT NULL,
    qstCodigo             VARCHAR(3) COLLATE NOCASE NOT NULL,
    oveSeq                INTEGER NOT NULL,
    oveConta              VARCHAR(14) COLLATE NOCASE,
    oveVencidasPer1a30    REAL,
    oveVencidasPer31a60   REAL,
    oveVencidasPer61a120  REAL,
    oveVencidasPer121a180 REAL,
    oveVencidasPer181a365 REAL,
    oveVencidasPerSup365  REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, oveSeq)
);

-- Liabilities ("16c") and assets ("17c") due in more than a year, by account and months.
CREATE TABLE TrimPassivosAtivos (
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre     SMALLINT NOT NULL,
    qstCodigo        VARCHAR(3) COLLATE NOCASE NOT NULL,
    patSeq           INTEGER NOT NULL,
    patConta         VARCHAR(14) COLLATE NOCASE,
    patValorPer13a18 REAL,
    patValorPer19a24 REAL,
    patValorPer25a36 REAL,
    patValorPer37a48 REAL,
    patValorPer49    REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, patSeq)
);

-- Non-operating revenues ("R") and expenses ("D") of the quarter ("18c").
CREATE TABLE TrimRecDesp (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre SMALLINT NOT NULL,
    recSeq       SMALLINT NOT NULL,
    recTipo      VARCHAR(1) COLLATE NOCASE,
    recConta     VARCHAR(30) COLLATE NOCASE,
    recValor     REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre, recSeq)
);

-- Brokers' commissions of the quarter by average payment term ("2ca").
CREATE TABLE TrimComissaoCorretores (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre SMALLINT NOT NULL,
    comSeq       SMALLINT NOT NULL,
    comValor     REAL,
    comPrazo     VARCHAR(50) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, dtrTrimestre, comSeq)
);

-- Loans granted (questions "5" to "8"): one row per loan, numbered within the
-- question; the borrower's CNPJ as digits.
CREATE TABLE TrimEmprestimosConcedidos (
    entCodigo       VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre    SMALLINT NOT NULL,
    qstCodigo       VARCHAR(3) COLLATE NOCASE NOT NULL,
    epcCGCEmpresa   VARCHAR(14) COLLATE NOCASE,
    epcSeq          INTEGER NOT NULL,
    epcValor        REAL,
    epcTaxaJuros    REAL,
    epcPeriodoAmort INTEGER,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, epcSeq)
);

-- Lawsuits against the company (question "13"): one row per lawsuit,
-- numbered within the claimant (CNPJ or CPF as digits).
CREATE TABLE TrimAcoesJudiciais (
    entCodigo            VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre         SMALLINT NOT NULL,
    acjCPFCGCReclamante  VARCHAR(14) COLLATE NOCASE,
    acjSeq               INTEGER NOT NULL,
    acjRazaoSocial       VARCHAR(40) COLLATE NOCASE,
    acjValorReclamado    REAL,
    acjValorProvisionado REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre, acjCPFCGCReclamante, acjSeq)
);

-- Institutions administering the pension entity's investment portfolio
-- ("6p"), numbered within the question.
CREATE TABLE TrimInvestimentos (
    entCodigo             VARCHAR(5) COLLATE NOCASE NOT NULL,
    qstCodigo             VARCHAR(3) COLLATE NOCASE NOT NULL,
    dtrTrimestre          SMALLINT NOT NULL,
    invCNPJAdministradora VARCHAR(14) COLLATE NOCASE,
    invSeq                INTEGER NOT NULL,
    invValor              REAL,
    invNomeAdm            VARCHAR(40) COLLATE NOCASE,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, invSeq)
);

-- Tax credits of the quarter ("11p"), numbered within company and quarter.
CREATE TABLE TrimCredTrib (
    entCodigo         VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre      SMALLINT NOT NULL,
    ctrSeq            SMALLINT NOT NULL,
    ctrDataConst      DATE,
    ctrOrigem         VARCHAR(50) COLLATE NOCASE,
    ctrValorConst     REAL,
    ctrValorExistente REAL,
    ctrAmortizacao    REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre, ctrSeq)
);

-- Commissions paid and advanced in each month of the quarter ("8p").
CREATE TABLE TrimAdiantComissoes (
    entCodigo           VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre        SMALLINT NOT NULL,
    acmMes1Pagas        REAL,
    acmMes2Pagas        REAL,
    acmMes3Pagas        REAL,
    acmMes1Adiantamento REAL,
    acmMes2Adiantamento REAL,
    acmMes3Adiantamento REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre)
);

-- Accepted reinsurance contracts named under questions "25" and "30": one row
-- per contract of the company's register (crsID), with a justification.
CREATE TABLE TrimContratosResseguros (
    entCodigo        VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre     SMALLINT NOT NULL,
    qstCodigo        VARCHAR(3) COLLATE NOCASE NOT NULL,
    crsID            INTEGER NOT NULL,
    tcrJustificativa TEXT COLLATE NOCASE,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, crsID)
);

-- Reinsurance contracts in arbitration (question "31"): when it started and
-- the amount at stake.
CREATE TABLE TrimArbitragensResseguro (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre SMALLINT NOT NULL,
    qstCodigo    VARCHAR(3) COLLATE NOCASE NOT NULL,
    crsID        INTEGER NOT NULL,
    tarInicio    DATE,
    tarMontante  REAL,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, crsID)
);

-- The reinsurers involved in an arbitration (rsgID of V_RESSEGURADORAS).
CREATE TABLE TrimArbitragensResseguroResseguradoras (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    qstCodigo    VARCHAR(3) COLLATE NOCASE NOT NULL,
    dtrTrimestre SMALLINT NOT NULL,
    crsID        INTEGER NOT NULL,
    rsgID        INTEGER NOT NULL,
    PRIMARY KEY (entCodigo, dtrTrimestre, qstCodigo, crsID, rsgID)
);
