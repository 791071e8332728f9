-- January 2010: the assets of the funds of the company's fund register. The
-- fund of quotas 23456789000195 holds quotas of 12345678000195 and of the
-- exclusive fund 45678901000175 (its feeder funds); 12345678000195 holds a
-- share, a public bond and a bank deposit; the fund of quotas a bond and a
-- deposit through each feeder fund and a share line without one.
INSERT INTO CnpjFiqe (cnpjfiqe, cnpjfundo) VALUES
    ('23456789000195', '12345678000195'), ('23456789000195', '45678901000175');

INSERT INTO BensAtivosFIE (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, entCodigoFundo, funCGC, cnpjfiqe,
                           grpCodigo, bmvSituPlano, bemCodigo, acCodigo, bmvValorAvaliacao, bmvValorUnitario,
                           bmvQuantidade, bmvCGCEmitente, bmvNomeEmitente, bmvDataEmissao, bmvDataVencimento,
                           bmvDataAquisicao, bmvTaxaJuros, bmvTipoFixado, bmvCodSelicCetip, Tpmid, Tpnid) VALUES
    ('05432', '2010-01-01', 60, '0', '05432', '12345678000195', NULL, '0', 'N', '2100', 'PETR4', 15000, 30, 500,
     '33000167000101', 'PETROBRAS', NULL, NULL, '2009-08-03', NULL, NULL, NULL, 3, 4),
    ('05432', '2010-01-01', 61, '0', '05432', '12345678000195', NULL, '0', 'N', '3100', NULL, 10000, 1000, 10,
     '00394460000141', 'TESOURO NACIONAL', '2008-01-01', '2015-01-01', '2009-05-11', 6.5, 'PRE', '760199', 3, 2),
    ('05432', '2010-01-01', 62, '0', '05432', '12345678000195', NULL, '0', 'N', '5325', NULL, 8000, 8000, 1,
     '60701190000104', 'BANCO AMOSTRA', NULL, '2010-02-01', '2010-01-04', NULL, 'PRE', NULL, 3, 4),
    ('05432', '2010-01-01', 63, '0', '05432', '23456789000195', '12345678000195', '0', 'N', '3100', NULL, 20000,
     1000, 20, '00394460000141', 'TESOURO NACIONAL', '2008-01-01', '2015-01-01', '2009-06-01', 6.5, 'PRE',
     '760199', 3, 2),
    ('05432', '2010-01-01', 64, '0', '05432', '23456789000195', '45678901000175', '0', 'N', '5325', NULL, 4000, 4000,
     1, '60701190000104', 'BANCO AMOSTRA', NULL, '2010-02-01', '2010-01-04', NULL, 'PRE', NULL, 3, 4),
    ('05432', '2010-01-01', 65, '0', '05432', '23456789000195', NULL, '0', 'N', '2100', 'PETR4', 3000, 30, 100,
     '33000167000101', 'PETROBRAS', NULL, NULL, '2009-09-01', NULL, NULL, NULL, 3, 4);

-- May 2010: the lines of the company's own plan funds (owner code "0"): a
-- share of the PGBL plan's first fund, a public bond of its second and a bank
-- deposit of the fund of the benefit-phase surplus.
INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, entCodigoFundo, funCGC, cnpjfiqe,
                            grpCodigo, bmvSituPlano, bemCodigo, acCodigo, bmvValorAvaliacao, bmvValorUnitario,
                            bmvQuantidade, bmvCGCEmitente, bmvNomeEmitente, bmvDataEmissao, bmvDataVencimento,
                            bmvDataAquisicao, bmvTaxaJuros, bmvTipoFixado, bmvCodSelicCetip, bmvValorCompra, Tpmid,
                            Tpnid) VALUES
    ('05432', '2010-05-01', 70, '0', '05432', '12345678000195', NULL, '0', 'N', '2100', 'PETR4', 12000, 30, 400,
     '33000167000101', 'PETROBRAS', NULL, NULL, '2010-03-01', NULL, NULL, NULL, NULL, 3, 1),
    ('05432', '2010-05-01', 71, '0', '05432', '23456789000195', NULL, '0', 'N', '3100', NULL, 25000, 1000, 25,
     '00394460000141', 'TESOURO NACIONAL', '2008-01-01', '2015-01-01', '2010-02-10', 6.5, 'PRE', '760199', 980.5, 2,
     2),
    ('05432', '2010-05-01', 72, '0', '05432', '34567890000130', NULL, '0', 'N', '5325', NULL, 6000, 6000, 1,
     '60701190000104', 'BANCO AMOSTRA', NULL, '2010-06-01', '2010-05-03', NULL, 'PRE', NULL, NULL, 3, 4);
