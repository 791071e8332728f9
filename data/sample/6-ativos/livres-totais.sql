-- January 2010: free assets (code "L") and total assets (code "T") of new plans.
-- Free: a public bond, a share and the quotas of the company's exclusive fund
-- 45678901000175. Total: a public bond, a share and a bank certificate that
-- matured in December 2009, before the month.

INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, bmvSituPlano, bemCodigo,
                            acCodigo, bmvValorAvaliacao, bmvValorUnitario, bmvQuantidade, bmvValorCompra,
                            bmvCGCEmitente, bmvNomeEmitente, bmvCGCFundo, bmvDataEmissao, bmvDataVencimento,
                            bmvDataAquisicao, bmvTaxaJuros, bmvTipoFixado, bmvCodSelicCetip, Tpmid, Tpnid) VALUES
    ('05432', '2010-01-01', 40, 'L', '0', 'N', '3100', NULL, 20000, 1000, 20, NULL, '00394460000141',
     'TESOURO NACIONAL', NULL, '2008-01-01', '2014-01-01', '2009-05-04', 6, 'PRE', '760200', 3, 4),
    ('05432', '2010-01-01', 41, 'L', '0', 'N', '2100', 'PETR4', 6000, 30, 200, NULL, '33000167000101',
     'PETROBRAS', NULL, NULL, NULL, '2009-08-03', NULL, NULL, NULL, 3, 4),
    ('05432', '2010-01-01', 42, 'L', '0', 'N', '1188', NULL, 12000, 2.4, 5000, NULL, '11222333000181',
     'AMOSTRA ADMINISTRADORA DE RECURSOS', '45678901000175', NULL, '2030-12-31', '2009-03-02', NULL, 'POS', NULL,
     3, 4),
    ('05432', '2010-01-01', 45, 'T', '0', 'N', '3100', NULL, 150000, 1000, 150, 148000, '00394460000141',
     'TESOURO NACIONAL', NULL, '2008-01-01', '2015-01-01', '2008-02-10', 6.5, 'PRE', '760199', 3, 1),
    ('05432', '2010-01-01', 46, 'T', '0', 'N', '2100', 'PETR4', 36000, 30, 1200, 0, '33000167000101',
     'PETROBRAS', NULL, NULL, NULL, '2009-06-15', NULL, NULL, NULL, 3, 4),
    ('05432', '2010-01-01', 47, 'T', '0', 'N', '4100', NULL, 8000, 8000, 1, 0, '60701190000104',
     'BANCO AMOSTRA', NULL, '2009-06-15', '2009-12-15', '2009-06-15', 12, 'PRE', NULL, 3, 4);
