-- The asset listings by asset type (tied, free and total assets) and the
-- asset totals of quadro 21 may be previewed alone from the report chooser.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID IN (31, 32, 60, 61, 62, 243, 244, 245, 246, 275, 276, 277);
