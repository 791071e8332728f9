-- The funds' results and other values (quadros 75A to 75D, 81 to 81D) may be
-- previewed alone from the report chooser.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID IN (247, 340, 344, 345, 268, 284, 289, 294, 300);
