-- Quadro 16 is always previewed from the report chooser, in its two parts.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID = 33;
