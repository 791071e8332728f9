-- The example quadro may be previewed alone from the report chooser.
UPDATE Quadros SET quaRelatPreview = -1 WHERE quaID = 9093;
