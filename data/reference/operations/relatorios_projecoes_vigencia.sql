-- The short titles of the projected premiums and claims (Quadro 82), printed
-- beside their figures, and the printed maps by term of cover and projections
-- that the report chooser may preview alone.
UPDATE bib_DefCampos SET cmpTituloResumido = 'Mês ' || ((cmpID - 6337) % 12 + 1)
    WHERE cmpID BETWEEN 6337 AND 6360;
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID IN (211, 241, 309);
