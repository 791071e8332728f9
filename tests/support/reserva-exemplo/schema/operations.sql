-- The example reserve (Quadro 93 of docs/adding-a-return.md): one value per
-- field and month.
CREATE TABLE ValoresReservaEx (
    entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL,
    mrfMesAno DATE NOT NULL,
    cmpID     INTEGER NOT NULL REFERENCES bib_DefCampos (cmpID),
    vdrValor  REAL,
    PRIMARY KEY (entCodigo, mrfMesAno, cmpID)
);
