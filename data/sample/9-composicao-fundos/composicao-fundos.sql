-- January 2010: the composition of the exclusive fund 45678901000175 by fund
-- category. A future of a short-term fund (quadro 78A, code "B"), an option
-- of a referenced fund (79B, "I"), a bond of a foreign-exchange fund (80C,
-- "P") and three of the ten results of a fixed-income fund (81D, type code
-- 14): the other seven are completed with zeros when the page is shown.

INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvCGCFundo, TpDID,
                            bmvPosicao, bmvQuantidade, bmvDataVencimento, TpBId, bmvCodSelicCetip) VALUES
    ('05432', '2010-01-01', 100, 'B', '1189', '45678901000175', 1, 'C', 15, '2010-04-01', NULL, NULL),
    ('05432', '2010-01-01', 101, 'I', '1190', '45678901000175', NULL, 'V', 300, '2010-02-17', 2, 'OPCR10');

INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bemCodigo, bmvCGCFundo,
                            bmvValorAvaliacao, bmvValorUnitario, bmvQuantidade, bmvTipoFixado, bmvDataEmissao,
                            bmvDataAquisicao, bmvDataVencimento, bmvCodSelicCetip, bmvValorCompra, Tpnid, Tpmid) VALUES
    ('05432', '2010-01-01', 102, 'P', '3100', '45678901000175', 84000, 1050, 80, 'PRE', '2008-01-01',
     '2009-06-01', '2012-01-01', '760199', 0, 2, 1);

INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpCodigo, FUNCGC, ENTCODIGOFUN, cmpID, vdrValor) VALUES
    ('05432', '2010-01-01', 14, '45678901000175', '05432', 30001, 2450000),
    ('05432', '2010-01-01', 14, '45678901000175', '05432', 30002, 1.96),
    ('05432', '2010-01-01', 14, '45678901000175', '05432', 30004, 18300.5);
