-- Statistics module: the statistics tables themselves are rows of Quadros
-- with quaTipo 'E'; their files are read by the layouts in the program.

-- The movement types a statistics record names in its TPMOID field; the
-- findings quote their descriptions.
CREATE TABLE tiposmovimentos (
    tpmoid        INTEGER NOT NULL PRIMARY KEY,
    tpmoDescricao VARCHAR(60) COLLATE NOCASE
);

-- The codes of a granted benefit that the benefits-granted file (EST306)
-- is checked against: the calculation basis and the payment form of the
-- annuities, how often and by which index (with which lag in months) the
-- benefit is updated. PRAID is a two-character code ("01").
CREATE TABLE TiposFormaCalc (
    TFCID   INTEGER NOT NULL PRIMARY KEY,
    tfcnome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE TiposFormaPagto (
    TFPID   INTEGER NOT NULL PRIMARY KEY,
    tfpnome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE PeriodicidadeAtu (
    PRAID   VARCHAR(2) COLLATE NOCASE NOT NULL PRIMARY KEY,
    pranome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE Indexadores (
    INDID   INTEGER NOT NULL PRIMARY KEY,
    indnome VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE DefasIndex (
    DFAID   INTEGER NOT NULL PRIMARY KEY,
    dfanome VARCHAR(50) COLLATE NOCASE
);
