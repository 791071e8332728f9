-- The company's exclusive fund 45678901000175 (the fund of its January 2010
-- quotas) and the months of the exclusive funds window: June 2004, when the
-- funds are those of the 1188 lines of the month (a tied and a free line),
-- July 2004, the first month of the fund register, and June 2006. Each month
-- has assets of the fund (quadro 80) and a value of its results (quadro 81);
-- June 2006 also a future (78) and an option (79).

INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2004-06-01'), ('2004-07-01'), ('2006-06-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, pdeOperSeguros) VALUES
    ('05432', '2004-06-01', 'Seguradora Amostra S.A.', '11444777000161', -1),
    ('05432', '2004-07-01', 'Seguradora Amostra S.A.', '11444777000161', -1),
    ('05432', '2006-06-01', 'Seguradora Amostra S.A.', '11444777000161', -1);

INSERT INTO Fundos (entCodigo, funCGC) VALUES ('05432', '45678901000175');

INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, bmvSituPlano, bemCodigo,
                            bmvCGCFundo, bmvValorAvaliacao, bmvValorUnitario, bmvQuantidade, bmvTipoFixado,
                            bmvDataEmissao, bmvDataAquisicao, bmvDataVencimento, bmvCodSelicCetip, bmvValorCompra,
                            Tpnid, Tpmid) VALUES
    ('05432', '2004-06-01', 80, 'S', '0', 'N', '1188', '45678901000175', 30000, 2.4, 12500, 'POS',
     NULL, '2003-03-02', '2030-12-31', NULL, NULL, 2, 3),
    ('05432', '2004-06-01', 81, 'L', '0', 'N', '1188', '56789012000100', 10000, 2, 5000, 'POS',
     NULL, '2003-05-02', '2030-12-31', NULL, NULL, 2, 3),
    ('05432', '2004-06-01', 82, 'A', NULL, NULL, '3100', '45678901000175', 101000, 1010, 100, 'PRE',
     '2003-01-01', '2003-02-10', '2008-01-01', '760199', 0, 2, 1),
    ('05432', '2004-07-01', 80, 'A', NULL, NULL, '3150', '45678901000175', 25000, 2.5, 10000, 'POS',
     NULL, '2004-01-05', NULL, NULL, 24000, 1, 3),
    ('05432', '2006-06-01', 82, 'A', NULL, NULL, '3100', '45678901000175', 52500, 1050, 50, 'PRE',
     '2005-01-01', '2005-03-01', '2010-01-01', '760199', 0, 2, 1);

INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvCGCFundo, TpDID,
                            bmvPosicao, bmvQuantidade, bmvDataVencimento, TpBId, bmvCodSelicCetip) VALUES
    ('05432', '2006-06-01', 80, 'F', '1188', '45678901000175', 1, 'C', 10, '2006-09-01', NULL, NULL),
    ('05432', '2006-06-01', 81, 'E', '1188', '45678901000175', NULL, 'V', 200, '2006-07-17', 2, 'OPCF06');

INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpCodigo, FUNCGC, ENTCODIGOFUN, cmpID, vdrValor) VALUES
    ('05432', '2004-06-01', 10, '45678901000175', '05432', 26801, 1250000),
    ('05432', '2004-07-01', 10, '45678901000175', '05432', 26801, 1310000),
    ('05432', '2006-06-01', 10, '45678901000175', '05432', 26801, 1800000),
    ('05432', '2006-06-01', 10, '45678901000175', '05432', 26802, 2.6);
