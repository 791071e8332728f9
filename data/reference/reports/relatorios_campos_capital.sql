-- The quadros printed with a line per field (regional distribution by line,
-- reinsurance movements, credit-risk capital by reinsurer), the credit-risk
-- capital quadros and the retained premiums and claims: the report chooser
-- may preview each of them alone.
UPDATE Quadros SET quaRelatPreview = -1
    WHERE quaID IN (28, 337, 339, 354, 355, 357, 358, 359, 360, 363, 367);
