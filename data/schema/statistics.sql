-- Statistics module: the statistics tables themselves are rows of Quadros
-- with quaTipo 'E'; their files are read by the layouts in the program.

-- The movement types a statistics record names in its TPMOID field; the
-- findings quote their descriptions.
CREATE TABLE tiposmovimentos (
    tpmoid        INTEGER NOT NULL PRIMARY KEY,
    tpmoDescricao VARCHAR(60) COLLATE NOCASE
);
