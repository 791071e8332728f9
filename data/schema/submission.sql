-- Reload modules: the groups of quadros a partial reload sends again, with
-- the tables of each quadro.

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
