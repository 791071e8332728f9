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

-- Answers of the quarterly questionnaire: one row per question of a quarter
-- (dtrTrimestre = year * 10 + quarter).
CREATE TABLE RespostasTrimestrais (
    entCodigo    VARCHAR(5) COLLATE NOCASE NOT NULL,
    dtrTrimestre INTEGER NOT NULL,
    rtrPergunta  INTEGER NOT NULL,
    rtrResposta  TEXT COLLATE NOCASE,
    PRIMARY KEY (entCodigo, dtrTrimestre, rtrPergunta)
);
