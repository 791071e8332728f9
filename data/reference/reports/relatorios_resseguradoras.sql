-- The related companies, share portfolio and IBNR, the reinsurer register and
-- the claims provisions with reinsurers may be previewed alone; the register
-- of every kind of reinsurer is offered by the report chooser.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID IN (66, 44, 46, 125, 132, 134, 135, 137);
UPDATE Quadros SET quaNaoParaRelatorio = 0 WHERE quaID = 132;
