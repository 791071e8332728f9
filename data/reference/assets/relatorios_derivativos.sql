-- The derivatives (quadros 76, 77) and the funds' compositions (78 to 80D)
-- are always previewed, also when ticked alone.
UPDATE Quadros SET quaRelatPreview = -1
WHERE quaID IN (262, 263, 265, 266, 267, 281, 282, 283, 286, 287, 288, 291, 292, 293, 297, 298, 299);
