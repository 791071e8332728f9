-- The portability quadros (44A, 44B) and the fund returns (49 to 49D): the
-- report chooser may preview each of them alone.
UPDATE Quadros SET quaRelatPreview = -1
    WHERE quaID IN (51, 316, 58, 231, 232, 341, 342);
