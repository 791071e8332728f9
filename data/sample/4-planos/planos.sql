-- May 2010: the sample company also runs pension and life, with three funds,
-- a PGBL plan (composite, income asked) invested in the first two, whose
-- benefit-phase surplus goes to the third, and a VGBL plan on the third.
UPDATE Entidades SET pdeOperPrevidencia = -1, pdeOperVida = -1, pdeOperPGBL = -1, pdeOperVGBL = -1
WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01';

INSERT INTO Fundos (entCodigo, funCGC) VALUES
    ('05432', '12345678000195'), ('05432', '23456789000195'), ('05432', '34567890000130');

INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, plnSituPlano, plnAtivo, plnDataAprovacao,
                    plnDataComercializacao, plnNomeFantasia, plnTipo, plnPercRendaMin, plnPartRV, plnPrazoResgates,
                    plnPrazoCarencia, tppgid, tprenid, tpcid, tpdid, trgCodigo, plnTaxaJuros, pnlCarregamento,
                    pnltabsecessao, tboidMortFem, tboidMortMasc, tpevid, tppsid) VALUES
    ('05432', 1, 4, '15414.000101/2009-11', 9, 'N', 'A', '2009-03-10', '2009-04-01', 'Amostra PGBL Composto', 'C',
     10, 40, 60, 60, 2, '01', 1, 1, 1, 0, 5, 0, 1, 1, 3, 1),
    ('05432', 2, 7, '15414.000202/2009-22', 1, 'N', 'A', '2009-06-15', '2009-07-01', 'Amostra VGBL Soberano', 'S',
     NULL, NULL, 60, 24, 1, NULL, 1, 1, 1, 0, 3, 0, 1, 1, 3, 1);

INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES
    ('05432', 1, '12345678000195'), ('05432', 1, '23456789000195'), ('05432', 2, '34567890000130');
INSERT INTO PlanosCNPJEFBEN (entCodigo, plnCodigo, funCGC) VALUES ('05432', 1, '34567890000130');

-- Also in May 2010 the company runs blocked pension: a traditional pension
-- plan still sold (death, lump sum) and a blocked one (survival, income), and
-- an individual-life plan (disability, income).
UPDATE Entidades SET pdeOperPrevidenciaBloq = -1 WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01';

INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, plnSituPlano, plnAtivo, tpevid, tppgid,
                    tprenid, tppsid, tpcbid, tpcid, tpdid, trgCodigo, plnTaxaJuros, pnlCarregamento, pnltabsecessao,
                    tboidMortFem, tboidMortMasc, tboidBenFem, tboidBenMasc, tboidMortInv, tboidEntrInv) VALUES
    ('05432', 3, 1, '10.005123/1998-01', 4, 'N', 'A', 1, 1, NULL, NULL, 1, 1, NULL, 2, 0, 10, 0,
     1, 1, NULL, NULL, NULL, NULL),
    ('05432', 4, 1, '10.005456/1995-02', 1, 'B', 'A', 3, 2, '01', 1, NULL, 1, 1, 1, 6, 8, 0,
     2, 2, NULL, NULL, NULL, NULL),
    ('05432', 5, 2, '15414.000303/2008-33', 5, 'N', 'A', 2, 2, '02', NULL, 1, 1, NULL, 3, 0, 7, 0,
     NULL, NULL, NULL, NULL, 31, 39);

-- The funds' administrators in May 2010: the first fund changed its
-- administrator on the 17th, the second delegates its administration; the
-- third (the VGBL plan's) has none yet.
INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadCGC, pbadNome, pbadCGCDelegado,
                       pbadNomeDelegado, pbadCPFEstatutario, pbadNomeEstatutario, tpCodigo) VALUES
    ('05432', '2010-05-01', '12345678000195', '2010-05-01', '45678901000175', 'Administradora Alfa', NULL, NULL,
     NULL, NULL, 4),
    ('05432', '2010-05-01', '12345678000195', '2010-05-17', '56789012000100', 'Administradora Beta', NULL, NULL,
     NULL, NULL, 4),
    ('05432', '2010-05-01', '23456789000195', '2010-05-01', '45678901000175', 'Administradora Alfa',
     '67890123000116', 'Gestora Delegada', '12345678909', 'José Estatutário', 4);

-- The fund register with the months in force: the second fund is a fund of
-- quotas with a mnemonic. The first two report their returns in 49C.
INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO, cnfInicioVigencia, cnfFimVigencia, CNFFUNDOCOTAS,
                     CNFMNEMONICO) VALUES
    ('05432', '12345678000195', 4, '2009-04-01', '2100-01-01', 'N', NULL),
    ('05432', '23456789000195', 4, '2009-04-01', '2100-01-01', 'S', 'AMOSTRA FIC'),
    ('05432', '34567890000130', 7, '2009-07-01', '2100-01-01', 'N', NULL);
INSERT INTO RentabilidadeFundos (entCodigo, mrfMesAno, FUNCGC, QuaID, rtfnValorPatrLiq, rtfnQtdCotas,
                                 rtfnQtdCotasResg, rtfnValorCota, rtfnRentabAno, rtfnRentabMes,
                                 rtfnTaxaIndexadoraPlano) VALUES
    ('05432', '2010-05-01', '12345678000195', 341, 1250000.5, 1000000, 12500, 1.2500005, 3.41, 0.72, 1.5),
    ('05432', '2010-05-01', '23456789000195', 341, 830000, 790000.12345, 0, 1.05063, 2.9, 0.61, 2);
-- May 2010 movements per plan: the traditional plan still sold reports a
-- month of zeros (its delete is allowed), the VGBL plan a redemption paid in
-- its premium and capital-gain parcels (its delete is refused).
INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1, ctaContribuicao2, ctaContribuicao3,
                           ctaContribuicao4, ctaCarregamento, ctaIdade1, ctaIdade2, ctaIdade3, ctaIdade4,
                           ctaFrequencia1, ctaFrequencia2, ctaFrequencia3, ctaFrequencia4, ctaTempoCont1,
                           ctaTempoCont2, ctaTempoCont3, ctaTempoCont4, ctaQtdPartAnterior, ctaQtdPartInclusos,
                           ctaQtdPartExclusos, ctaQtdPartCancelados) VALUES
    ('05432', '2010-05-01', 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO Resgates (entCodigo, mrfMesAno, plnCodigo, rgtPremiosTotal, rgtGanhosTotal, rgtPremiosParcial,
                      rgtGanhosParcial, rgtQuantResgatantesPremiosTotal, rgtQuantResgatantesGanhosTotal,
                      rgtQuantResgatantesPremiosParcial, rgtQuantResgatantesGanhosParcial, rgtCarregPost) VALUES
    ('05432', '2010-05-01', 2, 15000, 1250.5, 0, 0, 3, 3, 0, 0, 120);
