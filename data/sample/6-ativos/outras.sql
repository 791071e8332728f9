-- January 2010: other investments of new plans on the tied window, a bank
-- deposit and the quotas of the company's exclusive fund 45678901000175.

INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, bmvSituPlano, bemCodigo,
                            bmvValorAvaliacao, bmvValorUnitario, bmvQuantidade, bmvCGCEmitente, bmvNomeEmitente,
                            bmvCGCFundo, bmvDataEmissao, bmvDataVencimento, bmvDataAquisicao, bmvTaxaJuros,
                            bmvTipoFixado, bmvCodSelicCetip, Tpmid, Tpnid) VALUES
    ('05432', '2010-01-01', 33, 'S', '0', 'N', '5325', 25000, 25000, 1, '60701190000104', 'BANCO AMOSTRA',
     NULL, NULL, '2010-02-01', '2010-01-04', NULL, 'PRE', NULL, 3, 4),
    ('05432', '2010-01-01', 34, 'S', '0', 'N', '1188', 30000, 2.4, 12500, '11222333000181',
     'AMOSTRA ADMINISTRADORA DE RECURSOS', '45678901000175', NULL, '2030-12-31', '2009-03-02', NULL, 'POS', NULL, 3, 2);
