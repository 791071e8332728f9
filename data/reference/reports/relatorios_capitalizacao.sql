-- Quadros 55 and 56 may be previewed alone from the report chooser; the
-- provision lines of quadro 55 are the fields of a value table keyed by field.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID IN (204, 205);
UPDATE bib_DefCampos SET cmpSuperNormal = -1 WHERE quaID = 204;
