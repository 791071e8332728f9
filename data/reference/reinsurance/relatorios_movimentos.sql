-- The printed reinsurance movements, the movements by ceding company and the
-- tied foreign-currency accounts, which the report chooser may preview alone.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID IN (133, 318, 321, 332, 333, 319, 325, 336);
