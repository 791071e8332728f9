#pragma once

// Month 05/2009 of the insurer 01234 with rows in every table of a company's
// month and in every table a reference joins (lines and their groups,
// contracts by line and by group with their reinsurers, cessions and
// acceptances, the ombudsman and its process, plans and their funds, assets,
// value tables), all references satisfied; the insurer 05678 has the same
// month, so the month outlives the deletion of 01234's copy. Header-only, so
// that the benchmarks may use it too.

namespace vek::test {

inline constexpr const char *MesCompletoReferencias = R"(
INSERT INTO MesesReferencia VALUES ('2009-05-01');
INSERT INTO ListaEntidades (entCodigo, ENTNOME, entCGC) VALUES
    ('01234', 'Seguradora Completa', '11444777000161'), ('05678', 'Outra Seguradora', NULL);
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, pdeOperSeguros, pdeOperPrevidencia) VALUES
    ('01234', '2009-05-01', 'Seguradora Completa', '11444777000161', -1, -1),
    ('05678', '2009-05-01', 'Outra Seguradora', NULL, -1, 0);
INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesRazaoSocial) VALUES
    ('01234', '2009-05-01', 0, 'J', 'SEGURADORA COMPLETA'), ('01234', '2009-05-01', 1, 'F', 'ACIONISTA'),
    ('05678', '2009-05-01', 0, 'J', 'OUTRA SEGURADORA');
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
    ('11', '01', 'Incêndio', '2000-01-01', '2100-01-01'), ('93', '09', 'Vida em Grupo', '2000-01-01', '2100-01-01');
INSERT INTO RamosCamposExcluidos VALUES ('93', '09', 990);
INSERT INTO RamosOperacao VALUES ('01234', '2009-05-01', '11', '01'), ('01234', '2009-05-01', '93', '09'),
                                 ('05678', '2009-05-01', '11', '01');
INSERT OR REPLACE INTO GruposResseguros (grrCodigo) VALUES ('01');
INSERT INTO GruposOperacao VALUES ('01234', '2009-05-01', '01');
INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('01234', '2009-05-01', 5, 10);
INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid)
    VALUES ('01234', '2009-05-01', 1, 0, 3);
INSERT INTO RelacionamentoAcionista VALUES ('01234', '2009-05-01', 1, 3, 1, 2);
INSERT INTO Cargos (cgsID, cgsFimVigencia) VALUES (901, '2100-01-01');
INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, cgsID) VALUES ('01234', '2009-05-01', 0, 1, 901);
INSERT INTO Contatos VALUES ('01234', '2009-05-01', 1, 1, 'SP');
INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome) VALUES ('01234', '2009-05-01', 0, 'Filial Sul');
INSERT INTO ProcessosKervo (prcID, entCodigo, tprID, prcNumProcesso) VALUES (1, '01234', 1, 'P-1');
INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL) VALUES ('01234', '2009-05-01', 1, 1, 1, 1);
INSERT INTO UnidadesOrganogramas (entcodigo, mrfmesano, tpoid, unoid, unosigla) VALUES ('01234', '2009-05-01', 1, 1, 'DIR');
INSERT INTO RelacionamentosOrganogramas VALUES ('01234', '2009-05-01', 1, 1, 1, 2);
INSERT INTO ChaveApolice (entcodigo, mrfmesano, chpTipoReg, ccaid1) VALUES ('01234', '2009-05-01', 0, 3);
INSERT INTO Regioes (entcodigo, mrfmesano, rgoID, rgoRegiao1) VALUES ('01234', '2009-05-01', 7, -1);
INSERT INTO Representacao (entCodigo, mrfMesAno, repSeq, repCidade) VALUES ('01234', '2009-05-01', 0, 'Londres');
INSERT INTO ApoliceResponsabilidadeCivil (entCodigo, mrfMesAno, arcSeq, arcNumero) VALUES ('01234', '2009-05-01', 0, 'A-1');
INSERT INTO RatingRessegAdmitidas VALUES ('01234', '2009-05-01', 0, 3, 2);
INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeAgencia) VALUES ('01234', '2009-05-01', 0, '001');
INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, rsgID, agrID) VALUES ('01234', '2009-05-01', 5, 1);
INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID) VALUES ('2009-05-01', '01234', 5, 0);

-- contracts by line: 1 covers line 11, 2 is global
INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado, crsCessaoAceite) VALUES
    ('01234', '2009-05-01', 1, 'P-11', 'P', 0, 0), ('01234', '2009-05-01', 2, 'G', 'G', 0, 1);
INSERT INTO TransferenciasContratosResseguro VALUES ('01234', '2009-05-01', 1, '01234', '2009-05-01', 2, 100, 20);
INSERT INTO ContratosResseguroRamosSeguros VALUES ('01234', '2009-05-01', 1, '11', '01', 10, 50);
INSERT INTO ValoresTiposContrRsg VALUES ('01234', '2009-05-01', 1, 990, 1);
INSERT INTO ContratosResseguroResseguradoras VALUES ('01234', '2009-05-01', 1, 5), ('01234', '2009-05-01', 2, 5);
INSERT INTO ContrRsgResseguradRamosSeguros VALUES (1, '01234', '2009-05-01', 1, '11', 5, '01', 60),
                                                  (2, '01234', '2009-05-01', 2, NULL, 5, NULL, 100);
INSERT INTO Aceites (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, cmpID, actAceites, graCodigo) VALUES
    ('01234', '2009-05-01', 2, '11', 5, 990, 10, '01');
INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, cesCessoes, graCodigo) VALUES
    ('01234', '2009-05-01', 1, '11', 5, 990, 20, '01');

-- contracts by reinsurance group
INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) VALUES
    ('01234', '2009-05-01', 1, 'R-1', 'P', 0);
INSERT INTO TransferenciasContratosResseguroR VALUES ('01234', '2009-05-01', 1, '05678', '2009-05-01', 9, 100, 20);
INSERT INTO ContratosResseguroGruposR VALUES ('01234', '2009-05-01', 1, '01', 10, 50);
INSERT INTO ValoresTiposContrRsgR VALUES ('01234', '2009-05-01', 1, 990, 1);
INSERT INTO ContratosResseguroResseguradorasR VALUES ('01234', '2009-05-01', 1, 5);
INSERT INTO ContrRsgResseguradGruposR VALUES (1, '01234', '2009-05-01', 1, 5, '01', 100);
INSERT INTO ValoresMovResAceite VALUES ('01234', '2009-05-01', 1, 5, 990, 1);
INSERT INTO ValoresMovResRepasse VALUES ('01234', '2009-05-01', 1, 5, 990, 2);

-- assets
INSERT INTO TiposBens (bemCodigo, bemIndicador, bemFimVigencia) VALUES ('1001', 'I', '2100-01-01'), ('2001', 'A', '2100-01-01'), ('3001', 'T', '2100-01-01'),
                             ('4001', 'O', '2100-01-01');
INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, IMOCODIGO, BMVVALORUNITARIO) VALUES
    ('01234', '2009-05-01', 1, '1001', 'S', 9, 10), ('01234', '2009-05-01', 2, '2001', 'L', NULL, 10),
    ('01234', '2009-05-01', 3, '3001', 'T', NULL, 10), ('01234', '2009-05-01', 4, '4001', 'D', NULL, 10);
INSERT INTO BensAtivosFIE (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada) VALUES ('01234', '2009-05-01', 1, '2001', '0');
INSERT INTO ValoresResOutros VALUES ('01234', '2009-05-01', 10, '11222333000181', '01234', 990, 5);
INSERT INTO ValoresResOutrosFIF VALUES ('01234', '2009-05-01', '11222333000181', '01234', '22333444000155', 990, 5);

-- values of the month
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01234', '2009-05-01', 'N', 1501, 600);
INSERT INTO ValoresMovRamos VALUES ('01234', '2009-05-01', '11', '01', 990, 500), ('01234', '2009-05-01', '93', '09', 990, 100),
                                   ('05678', '2009-05-01', '11', '01', 990, 7);
INSERT INTO ValoresDistRegRamo VALUES ('01234', '2009-05-01', 'RJ', '11', '01', 990, 50);
INSERT INTO SinPremProjetadosDataInicio VALUES ('01234', '2009-05-01', '01', '11', '2009-05-01', 'A');
INSERT INTO ValoresSinPremProjetados (entCodigo, mrfMesAno, RegOperacao, ramCodigo, cmpID, sppValor, graCodigo) VALUES
    ('01234', '2009-05-01', '1', '11', 990, 3, '01');
INSERT INTO ValoresMutacoes VALUES ('01234', '2009-05-01', 1501, 1502, 4);
INSERT INTO ValoresProvTec VALUES ('01234', '2009-05-01', 'N', 1503, 8);
INSERT INTO ValoresResMovGrupos VALUES ('01234', '2009-05-01', '01', 990, 9);
INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, Mes1) VALUES ('01234', '2009-05-01', '11', '01', 990, 1);

-- plans and funds
INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, tpbSeq, trgCodigo, funCGC) VALUES ('01234', 1, 4, 1, 1, '11222333000181');
INSERT INTO PlanosCNPJ VALUES ('01234', 1, '11222333000181');
INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO) VALUES ('01234', '11222333000181');
INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadNome) VALUES
    ('01234', '2009-05-01', '11222333000181', '2009-01-01', 'Administradora');
INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1) VALUES ('01234', '2009-05-01', 1, 100);

INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, resvalor) VALUES (1, '01234', '2009-05-01', 1, 'S');
INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ) VALUES ('01234', '2009-05-01', 101, 1, 1);
)";

} // namespace vek::test
