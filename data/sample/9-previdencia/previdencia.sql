-- January 2011: Previdência Amostra S.A. (10022, an open pension entity) with
-- four traditional pension plans, one for each of the payment forms and
-- financing regimes its statistics files are checked against: single payment
-- by capitalisation (1), annuity by capitalisation (2), single payment by
-- simple distribution (3) and annuity by cover capitals (4). Quadro 16 holds
-- its provision of benefits to regularise, and plans 1 to 3 hold
-- mathematical provisions of benefits to regularise (plan 4 a zero).
INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO, entCGC, ENTCODATIVO)
VALUES ('10022', 'Previdência Amostra S.A.', 1, NULL, NULL);
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, pdeOperPrevidencia)
VALUES ('10022', '2011-01-01', 'Previdência Amostra S.A.', -1);

INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, plnSituPlano, plnAtivo, plnNomeFantasia,
                    tpevid, tppgid, tprenid, trgCodigo, plnTaxaJuros) VALUES
    ('10022', 1, 1, '10.007001/2003-11', 4, 'N', 'A', 'Pecúlio Amostra', 1, 1, NULL, 1, 6),
    ('10022', 2, 1, '10.007002/2003-12', 1, 'N', 'A', 'Renda Amostra', 3, 2, '01', 1, 6),
    ('10022', 3, 1, '10.007003/2004-13', 4, 'N', 'A', 'Pecúlio Simples', 1, 1, NULL, 2, 0),
    ('10022', 4, 1, '10.007004/2004-14', 3, 'N', 'A', 'Pensão Amostra', 2, 2, '02', 3, 0);

INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
    ('10022', '2011-01-01', 'N', 3421, 1200.00),
    ('10022', '2011-01-01', 'N', 3429, 300.50),
    ('10022', '2011-01-01', 'N', 3438, 0);

INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES
    ('10022', '2011-01-01', 1, 2721, 800.00),
    ('10022', '2011-01-01', 2, 2796, 250.50),
    ('10022', '2011-01-01', 3, 2813, 150.00),
    ('10022', '2011-01-01', 4, 3080, 0);
