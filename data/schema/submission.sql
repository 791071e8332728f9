-- Reload modules: the groups of tables a partial reload sends again, and the
-- tables of each group.

CREATE TABLE QUADROSMODULOS (
    QMDID        INTEGER NOT NULL PRIMARY KEY,
    QMDDESCRICAO VARCHAR(60) COLLATE NOCASE
);

CREATE TABLE ModulosRecargas (
    QMDID   INTEGER NOT NULL,
    TabNome VARCHAR(50) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (QMDID, TabNome)
);
