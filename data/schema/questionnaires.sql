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
