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

-- Answers of the quarterly questionnaire: one row per question of a quarter
-- (dtrTrimestre = year * 10 + quarter).
CREATE TABLE RespostasTrimestrais (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre INTEGER NOT NULL,
    rtrPergunta  INTEGER NOT NULL,
    rtrResposta  TEXT COLLATE NOCASE,
    PRIMARY KEY (entCodigo, dtrTrimestre, rtrPergunta)
);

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
