-- January 2011: the contributions register of Previdência Amostra S.A.
-- (10022) against which its contributions statistics file is checked, with
-- two more plans: a life plan by simple distribution (5) and a VGBL plan by
-- cover capitals (6). Values not given are null; plan 3 has a negative
-- contribution (the register's total counts it, the sums by plan do not);
-- plan 4 gave nothing. Quadro 16 also holds the provisions for unexpired
-- risks (fields 3416, 3426 and 3434).
INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnSituPlano, plnAtivo, plnNomeFantasia, trgCodigo)
VALUES
    ('10022', 5, 2, '10.007005/2005-15', 'N', 'A', 'Dotal Amostra', 2),
    ('10022', 6, 7, '10.007006/2006-16', 'N', 'A', 'VGBL Amostra', 3);

INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1, ctaContribuicao2, ctaContribuicao3,
                           ctaContribuicao4) VALUES
    ('10022', '2011-01-01', 1, 100.00, 50.00, NULL, NULL),
    ('10022', '2011-01-01', 3, 200.00, -20.00, NULL, 30.00),
    ('10022', '2011-01-01', 4, NULL, NULL, NULL, NULL),
    ('10022', '2011-01-01', 5, 80.50, NULL, NULL, NULL),
    ('10022', '2011-01-01', 6, 40.00, NULL, NULL, NULL);

INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
    ('10022', '2011-01-01', 'N', 3416, 420.00),
    ('10022', '2011-01-01', 'N', 3426, 0),
    ('10022', '2011-01-01', 'N', 3434, 35.25);
