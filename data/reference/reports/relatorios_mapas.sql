-- The statement maps printed as crosstabs may be previewed alone from the
-- report chooser.
UPDATE Quadros SET quaRelatPreview = -1
    WHERE quaID IN (16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 45, 157, 158, 206, 327, 328, 329, 330, 331,
                    29, 221, 59, 52, 53, 54, 37, 222);
