-- The catalogue version of quadro 23 and its fields, and the publication
-- models of the income statement (1 capitalisation, 2 pension, 3 insurance,
-- 4 pension and insurance, 5 insurance and pension). Loaded after the
-- field catalogue.
UPDATE QuadrosMercado SET vpcVersao = 1 WHERE QUAID = 36;
UPDATE bib_DefCampos SET vpcVersao = 1 WHERE quaID = 36;
INSERT INTO ModelosCampos (modID, cmpID, cpdTitulo, cpdOrder, cpdInicioVigencia, cpdFimVigencia) VALUES
    (1, 4059, NULL, 1, '2001-01-01', '2100-01-01'),
    (2, 4027, 'Contribuições e Prêmios Ganhos', 1, '2001-01-01', '2100-01-01'),
    (2, 4030, 'Benefícios e Sinistros Retidos', 2, '2001-01-01', '2100-01-01'),
    (3, 4027, NULL, 1, '2001-01-01', '2100-01-01'),
    (3, 4030, NULL, 2, '2001-01-01', '2100-01-01'),
    (4, 4027, NULL, 1, '2001-01-01', '2100-01-01'),
    (4, 4030, NULL, 2, '2001-01-01', '2100-01-01'),
    (5, 4027, NULL, 1, '2001-01-01', '2100-01-01'),
    (5, 4030, NULL, 2, '2001-01-01', '2100-01-01');
