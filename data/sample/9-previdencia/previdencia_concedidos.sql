-- January 2011, the benefits granted by Previdência Amostra S.A. (10022): the
-- biometric tables of its plans (plan 3 has none; plans 1 and 4 leave some
-- empty), quadro 16's mathematical provision of benefits granted, the
-- benefits paid by plans 2 and 4 (quadros 41 and 58) and their mathematical
-- provisions of benefits granted. Runs after previdencia.sql, which creates
-- the plans.
UPDATE Planos SET tboidMortMasc = 1, tboidMortFem = 2 WHERE entCodigo = '10022' AND plnCodigo = 1;
UPDATE Planos SET tboidMortMasc = 1, tboidMortFem = 2, tboidBenMasc = 1, tboidBenFem = 2, tboidMortInv = 4
    WHERE entCodigo = '10022' AND plnCodigo = 2;
UPDATE Planos SET tboidMortMasc = 3, tboidMortInv = 4 WHERE entCodigo = '10022' AND plnCodigo = 4;

INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
    ('10022', '2011-01-01', 'N', 3411, 150000.00),
    ('10022', '2011-01-01', 'N', 3415, 25000.00),
    ('10022', '2011-01-01', 'N', 3428, 0),
    ('10022', '2011-01-01', 'N', 3436, 0);

INSERT INTO Beneficios (entCodigo, mrfMesAno, plnCodigo, benBeneficio1, benBeneficio2, benBeneficio3, benBeneficio4)
VALUES
    ('10022', '2011-01-01', 2, 1200.00, 850.50, 0, NULL),
    ('10022', '2011-01-01', 4, 640.00, 0, 0, 0);

INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES
    ('10022', '2011-01-01', 2, 2727, 150000.00),
    ('10022', '2011-01-01', 4, 2727, 25000.00);
