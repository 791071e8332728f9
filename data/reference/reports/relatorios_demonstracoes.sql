-- The statements printed as account lists may be previewed alone from the
-- report chooser.
UPDATE Quadros SET quaRelatPreview = -1
    WHERE quaID IN (34, 35, 317, 36, 236, 237, 238, 239, 240, 311, 38, 223, 338, 40, 41, 150);
