-- Quadro 1 of the sample company in January and May 2010: the registration
-- data, the persons it names, its officers, contacts, branches, shareholders
-- (Holding Amostra and Maria da Silva; the holding is held in turn by a foreign
-- investor and by Maria) and participations (Amostra Capitalização, which holds
-- Amostra Serviços), the policy keys, regions, a foreign-currency account, the
-- DPVAT process and one property.

UPDATE Entidades SET
    entFinsLucrativos = 'C', pdeOperCorretor = -1,
    aecCodigo = '001', gecCodigo = '00203', vinCodigo = 'G',
    entEndereco = 'AVENIDA RIO BRANCO, 100 - 10º ANDAR', entBairro = 'CENTRO', entCEP = '20040002',
    entCidade = 'RIO DE JANEIRO', ufSigla = 'RJ', entDDD = '21', entTelefone = '32100000', entFax = '32100001',
    entInternet = 'contato@amostra.exemplo', entSite = 'www.amostra.exemplo', entPais = 29, entDDI = '55',
    entNumPortaria = 'PORTARIA 123/1975', entAbRamo = 'S', entAbRegiao = 'N', dirSeq = 1,
    pdeDataFundacao = '1975-03-10', pdeCartaPatente = '1.234', pdeDataAssembleia = '1975-06-01',
    pdeTipoCapital = 'F', pdeQtdFuncionarios = 350, pdeValorCapitalSocial = 150000000, pdeValorCapitalSocialAprov = 0,
    pdeQtdAcOrdEmpNacPri = 1000000, pdePerAcOrdEmpNacPri = 100, pdeQtdAcOrdEmpNacEst = 0, pdePerAcOrdEmpNacEst = 0,
    pdeQtdAcOrdEmpEstr = 0, pdePerAcOrdEmpEstr = 0,
    pdeQtdAcPrefEmpNacPri = 250000, pdePerAcPrefEmpNacPri = 100, pdeQtdAcPrefEmpNacEst = 0, pdePerAcPrefEmpNacEst = 0,
    pdeQtdAcPrefEmpEstr = 0, pdePerAcPrefEmpEstr = 0,
    pesIDContador = 5, pdeNumRegContador = 'RJ-012345/O-8', pesIDAtuario = 6, pdeNumRegAtuario = '1234',
    pesIDAuditor = 7, pdeNumRegAudiInde = 'RJ-004567/O-1', atnID = 3,
    entDPVAT = -1, entOuvDPVAT = -1, entDataEntradaDPVAT = '2004-12-01', entDataInicioDPVAT = '2005-01-01',
    entProcessoDPVAT = 'TERMO DE ADESÃO AO CONVÊNIO'
WHERE entCodigo = '05432' AND mrfMesAno >= '2010-01-01';

UPDATE Pessoas SET paisID = 29, ufSigla = 'RJ', pesNomeMae = 'JOANA DA SILVA', pesEmail = 'maria@amostra.exemplo'
WHERE entCodigo = '05432' AND mrfMesAno >= '2010-01-01' AND pesID = 1;
UPDATE Pessoas SET paisID = 29, ufSigla = 'RJ', aecCodigo = '001', pesQtdTotalOrdinaria = 10000,
    pesQtdTotalPreferencialSDV = 0, pesQtdTotalPreferencialCDV = 0
WHERE entCodigo = '05432' AND mrfMesAno >= '2010-01-01' AND pesID = 2;

INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, pesNomeMae, aecCodigo,
                     paisID, ufSigla, pesDDD, pesTel, pesRamal, pesEmail, pesQtdTotalOrdinaria,
                     pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV)
SELECT E.entCodigo, E.mrfMesAno, P.* FROM Entidades E, (
    SELECT 0, 'J', '11444777000161', 'SEGURADORA AMOSTRA S.A.', NULL, '001', 29, 'RJ', '21', '32100000', NULL, NULL,
           1000000, 0, 250000
    UNION ALL SELECT 3, 'F', '39053344705', 'JOÃO PEREIRA LIMA', 'LÚCIA PEREIRA', NULL, 29, 'RJ', '21', '32100010', '10',
           'joao.lima@amostra.exemplo', NULL, NULL, NULL
    UNION ALL SELECT 4, 'F', '28619539000', 'ANA COSTA ROCHA', 'TERESA COSTA', NULL, 29, 'RJ', '21', '32100020', '20',
           'ana.rocha@amostra.exemplo', NULL, NULL, NULL
    UNION ALL SELECT 5, 'F', '73152046367', 'CARLOS MENDES', NULL, NULL, 29, 'RJ', NULL, NULL, NULL, NULL, NULL, NULL, NULL
    UNION ALL SELECT 6, 'F', '60491827369', 'BEATRIZ ALVES', NULL, NULL, 29, 'SP', NULL, NULL, NULL, NULL, NULL, NULL, NULL
    UNION ALL SELECT 7, 'J', '33445566000186', 'AUDITORES INDEPENDENTES EXEMPLO LTDA', NULL, NULL, 29, 'SP', NULL, NULL,
           NULL, NULL, NULL, NULL, NULL
    UNION ALL SELECT 8, 'J', '55667788000186', 'AMOSTRA CAPITALIZAÇÃO S.A.', NULL, '003', 29, 'RJ', NULL, NULL, NULL, NULL,
           500000, 0, 0
    UNION ALL SELECT 9, 'J', NULL, 'GLOBAL INVESTMENTS LTD.', NULL, NULL, 12, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
    UNION ALL SELECT 10, 'J', '77889900000166', 'AMOSTRA SERVIÇOS LTDA', NULL, NULL, 29, 'RJ', NULL, NULL, NULL, NULL,
           100000, 0, 0
) AS P
WHERE E.entCodigo = '05432' AND E.mrfMesAno >= '2010-01-01';

INSERT INTO AtoSocietarioProcesso (ATSID, ENTCODIGO, ATOID, ATSNUMPROCESSO, ATSDATAPROCESSO)
VALUES (1, '05432', 5, '15414.000321/2008-11', '2008-06-10');

-- Shareholders' tree (3) and participations' tree (4): the holdings as nodes,
-- the links between them as edges.
INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, prtQtdAcaoON,
                                     prtQtdAcaoPreferencialSDV, prtQtdAcaoPreferencialCDV, atsid, unoid)
SELECT E.entCodigo, E.mrfMesAno, P.* FROM Entidades E, (
    SELECT 2, 0, 3, 600000, 0, 250000, 1, 1
    UNION ALL SELECT 1, 0, 3, 400000, 0, 0, NULL, 2
    UNION ALL SELECT 9, 2, 3, 7000, 0, 0, NULL, 3
    UNION ALL SELECT 1, 2, 3, 3000, 0, 0, NULL, 4
    UNION ALL SELECT 0, 8, 4, 450000, 0, 0, NULL, 1
    UNION ALL SELECT 8, 10, 4, 100000, 0, 0, NULL, 2
) AS P
WHERE E.entCodigo = '05432' AND E.mrfMesAno >= '2010-01-01';

INSERT INTO RelacionamentoAcionista (entCodigo, mrfMesAno, rloid, tpoid, unoid, unoidfilha)
SELECT E.entCodigo, E.mrfMesAno, P.* FROM Entidades E, (
    SELECT 1, 3, 0, 1 UNION ALL SELECT 2, 3, 0, 2 UNION ALL SELECT 3, 3, 1, 3 UNION ALL SELECT 4, 3, 1, 4
    UNION ALL SELECT 1, 4, 0, 1 UNION ALL SELECT 2, 4, 1, 2
) AS P
WHERE E.entCodigo = '05432' AND E.mrfMesAno >= '2010-01-01';

INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, cgsID, dirprocesso, orgCodigo, dirCargo, dirInicioMandato,
                       dirFimMandato, dirInicioPosse, dirdataprotokervo, dirtipohomologacao, dircarta, dirHomologado)
SELECT E.entCodigo, E.mrfMesAno, P.* FROM Entidades E, (
    SELECT 1, 3, 3, '15414.000222/2008-31', 'D', 'DIRETOR-PRESIDENTE', '2008-04-30', '2011-04-30', '2008-06-15',
           '2008-05-05', 'ELEIÇÃO', '00222/08', 'Sim'
    UNION ALL SELECT 2, 4, 4, '15414.000223/2008-86', 'D', 'DIRETORA', '2008-04-30', '2011-04-30', NULL,
           '2008-05-05', NULL, NULL, 'Não'
) AS P
WHERE E.entCodigo = '05432' AND E.mrfMesAno >= '2010-01-01';

INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla)
SELECT E.entCodigo, E.mrfMesAno, P.* FROM Entidades E, (
    SELECT 3, 5, 'RJ' UNION ALL SELECT 4, 3, 'RJ' UNION ALL SELECT 4, 3, 'SP' UNION ALL SELECT 4, 8, 'RJ'
) AS P
WHERE E.entCodigo = '05432' AND E.mrfMesAno >= '2010-01-01';

INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome, depCGC, tdpCodigo, depExterior, depPais, ufSigla,
                          depEndereco, depBairro, depCidade, depCEP, depDDD, depTelefone, depFax, depGerente,
                          depAlteracao)
SELECT E.entCodigo, E.mrfMesAno, P.* FROM Entidades E, (
    SELECT 0, 'SUCURSAL SÃO PAULO', '11444777000242', 'S', 0, 'BRASIL', 'SP', 'AVENIDA PAULISTA, 1000', 'BELA VISTA',
           'SÃO PAULO', '01310100', '11', '30300000', '30300001', 'PEDRO SANTOS', 'I'
    UNION ALL SELECT 1, 'ESCRITÓRIO CAMPINAS', NULL, 'E', 0, 'BRASIL', 'SP', 'RUA BARÃO DE JAGUARA, 50', 'CENTRO',
           'CAMPINAS', '13015000', '19', '37370000', NULL, 'RITA GOMES', 'E'
) AS P
WHERE E.entCodigo = '05432' AND E.mrfMesAno >= '2010-01-01';

INSERT INTO ChaveApolice (entcodigo, mrfmesano, chpTipoReg, ccaid1, ccaid2, ccaid3, ccaid4, ccaid5, ccaid6, Obs)
SELECT E.entCodigo, E.mrfMesAno, P.* FROM Entidades E, (
    SELECT 0, 1, 2, 3, 4, 7, NULL, 'Doze dígitos: ramo (2), sucursal (2), ano (4) e sequencial (4).'
    UNION ALL SELECT 1, 1, 2, 3, 4, 8, 7, 'O número da apólice seguido do número do endosso (3).'
) AS P
WHERE E.entCodigo = '05432' AND E.mrfMesAno >= '2010-01-01';

INSERT INTO Regioes (entcodigo, mrfmesano, rgoID, rgoNumProcesso, rgoRegiao1, rgoRegiao2, rgoRegiao3, rgoRegiao4,
                     rgoRegiao5, rgoRegiao6, rgoRegiao7, rgoRegiao8)
SELECT entCodigo, mrfMesAno, CAST(strftime('%Y%m', mrfMesAno) AS INTEGER), '15414.000555/2006-70', -1, 0, -1, -1, 0, 0,
       0, 0
FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno >= '2010-01-01';

INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeAgencia, cmeNumConta,
                                    cmeSaldoMinimo, cmeVinculadoKervo)
SELECT entCodigo, mrfMesAno, 0, 1, '3180-7', '123456-X', 1000000, -1
FROM Entidades WHERE entCodigo = '05432' AND mrfMesAno >= '2010-01-01';

INSERT INTO ProcessosKervo (prcID, entCodigo, tprID, prcNumProcesso, prcDataProcesso, prcCartaGabinete)
VALUES (1, '05432', 2, '15414.000777/2005-12', '2005-01-10', '00077/05');

INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI, imoEndereco, imoBairro, imoCEP, imoCidade, imoValorM2,
                     imoCartorio, imoDataAquisicao, imoDataVenda)
VALUES ('05432', 1, 'RJ', '12345', 'RUA DA ASSEMBLEIA, 10', 'CENTRO', '20011000', 'RIO DE JANEIRO', 850.5,
        '2º OFÍCIO DE REGISTRO DE IMÓVEIS', '1998-07-01', NULL);
