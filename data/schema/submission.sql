-- Reload modules: the groups of quadros a partial reload sends again, with
-- the tables of each quadro; the file kinds of the transmissions.

CREATE TABLE QUADROSMODULOS (
    QMDID        INTEGER NOT NULL PRIMARY KEY,
    QMDDESCRICAO VARCHAR(60) COLLATE NOCASE
);

-- One row per module, quadro of the module and table of the quadro.
CREATE TABLE ModulosRecargas (
    QMDID   INTEGER NOT NULL,
    QUAID   INTEGER NOT NULL,
    TabNome VARCHAR(50) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (QMDID, QUAID, TabNome)
);

-- File kinds sent to the regulator: the submission (0), the reloads (5
-- partial, 6 total), each statistics quadro's file and the justification
-- files (the kind whose description holds "Erros").
CREATE TABLE TiposArquivos (
    TpaID        INTEGER NOT NULL PRIMARY KEY,
    Quaid        INTEGER,
    TpaDescricao VARCHAR(60) COLLATE NOCASE
);
