-- The assets of the funds (quadros 46 to 48, 46A to 48A, 46B to 48B) may be
-- previewed alone from the report chooser.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID IN (55, 56, 57, 346, 347, 348, 350, 351, 352);
