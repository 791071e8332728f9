-- May 2010: the provisions of Amostra Capitalização's titles (quadro 55) for
-- both plans, and the movement of the titles (quadro 56): the monthly plan
-- by two start months, the single-payment plan by one.
INSERT INTO ValoresProvTit (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES
    ('20011', '2010-05-01', 1, 20401, 185000.5),
    ('20011', '2010-05-01', 1, 20402, 12000),
    ('20011', '2010-05-01', 1, 20407, 197000.5),
    ('20011', '2010-05-01', 2, 20401, 64000),
    ('20011', '2010-05-01', 2, 20407, 64000);

INSERT INTO MovimentoTitulos (entCodigo, mrfMesAno, plnCodigo, mvtInicioVigTitulo, mvtQtdEmDia, mvtQtdSuspensos,
                              mvtQtdCancelados, mvtQtdResgatados, mvtValEmDia, mvtValSuspensos, mvtValCancelados,
                              mvtValResgatados, mvtProvisaoCalculada, mvtValEmDiaCap) VALUES
    ('20011', '2010-05-01', 1, '2008-01-01', 1200, 35, 12, 8, 36000, 1050, 360, 2400, 120000, 28800),
    ('20011', '2010-05-01', 1, '2009-03-01', 800, 10, 4, 0, 24000, 300, 120, 0, 65000.5, 19200),
    ('20011', '2010-05-01', 2, '2008-07-01', 500, 0, 3, 2, 50000, 0, 300, 200, 64000, 40000);
