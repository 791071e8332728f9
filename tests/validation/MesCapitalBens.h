#pragma once

// March 2011 of company 04321, an insurer (E, the last day of the month, is
// 31/03/2011; E + 90 is 29/06/2011; L = 01/04/2011 and U = L + 90 =
// 30/06/2011), in which each rule of quadro 90 against the total assets of
// quadro 20T and the capital requirement find one item each:
// - bank deposits of 1.000,00 in quadro 90 against 1.002,50 of indicator "O"
//   and 10,00 of indicator "M" (6869 exact, 7036 with tolerance 3);
// - financial issuers up to three months: 90,00 against 100,00 maturing on
//   29/06/2011 (90 days after E) and 30,00 of indicator "M" maturing on
//   15/04/2011 (6902 100,00; 7041 130,00);
// - financial issuers beyond three months: 210,00 against 200,00 maturing on
//   30/06/2011 (91 days) and 20,00 of bills of exchange (4138) maturing in
//   2012 (6903 220,00; 7044, without 4138, 200,00);
// - DPGE: 30.000.000,00 guaranteed or short-term and 7.000.000,00 above the
//   guarantee, against one issuer's 5.000.000,00 maturing on 15/04/2011 and
//   10.000.000,00 twice in 2013, and 25.000.000,00 without issuer in 2013
//   (6904 45.000.000,00 and 6905 5.000.000,00 line by line; 7042
//   20.000.000,00 and 7043 10.000.000,00 by issuer);
// - non-financial issuers: 10,00 against 300,00 (6906);
// - capital requirement: regions 1 and 3 (CB 1.500.000,00); line 31/05
//   (class 6) with premiums of 1.000.000,00 in São Paulo (region 3) and
//   500.000,00 in Rio de Janeiro (region 2) and claims of 400.000,00; line
//   14/01 (class 1) with premiums of 800.000,00 in Bahia (region 1) twelve
//   months before March and claims of 300.000,00; values of the month itself,
//   of thirteen months before and of line 57/04 (never counted) that do not
//   enter; MS 1.000.000,00 and PLA 3.000.000,00 (5998, warnings).
// The registration data the other rules of the base need is complete.

#include "validation/MesRegrasProgramadas.h"

namespace vek::test {

inline const QDate Marco2011(2011, 3, 1);

inline constexpr const char *MesCapitalBens = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, pdeOperSeguros, pdeOperPrevidencia,
                       pdeValorCapitalSocialAprov, pesIDContador, pdeNumRegContador, pesIDAtuario, pdeNumRegAtuario,
                       pesIDAuditor, pdeNumRegAudiInde) VALUES
  ('04321', '2011-03-01', 'Seguradora Exemplo S.A.', '11444777000161', -1, 0, 0, 1, 'CRC 1', 2, 'MIBA 2', 3, 'CVM 3');
INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES
  ('04321', '2011-03-01', 1, 1, 'RJ'), ('04321', '2011-03-01', 1, 3, 'RJ'), ('04321', '2011-03-01', 2, 4, 'RJ'),
  ('04321', '2011-03-01', 2, 5, 'RJ'), ('04321', '2011-03-01', 3, 6, 'RJ'), ('04321', '2011-03-01', 3, 7, 'RJ'),
  ('04321', '2011-03-01', 3, 8, 'RJ');
INSERT INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES
  ('04321', '2011-03-01', 7395, 1000), ('04321', '2011-03-01', 7400, 90), ('04321', '2011-03-01', 7402, 30000000),
  ('04321', '2011-03-01', 7404, 7000000), ('04321', '2011-03-01', 7406, 210), ('04321', '2011-03-01', 7418, 10);
INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, bmvCGCEmitente,
                            BMVVALORAVALIACAO, BMVDATAVENCIMENTO) VALUES
  ('04321', '2011-03-01', 1, '5325', 'T', NULL, 1002.5, NULL),
  ('04321', '2011-03-01', 2, '5332', 'T', NULL, 10, NULL),
  ('04321', '2011-03-01', 3, '4111', 'T', '33000167000101', 100, '2011-06-29'),
  ('04321', '2011-03-01', 4, '5333', 'T', '33000167000101', 30, '2011-04-15'),
  ('04321', '2011-03-01', 5, '4112', 'T', '33000167000101', 200, '2011-06-30'),
  ('04321', '2011-03-01', 6, '4138', 'T', '33000167000101', 20, '2012-06-30'),
  ('04321', '2011-03-01', 7, '5337', 'T', '60746948000112', 5000000, '2011-04-15'),
  ('04321', '2011-03-01', 8, '5337', 'T', '60746948000112', 10000000, '2013-06-30'),
  ('04321', '2011-03-01', 9, '5337', 'T', '60746948000112', 10000000, '2013-09-30'),
  ('04321', '2011-03-01', 10, '5337', 'T', NULL, 25000000, '2013-06-30'),
  ('04321', '2011-03-01', 11, '4113', 'T', '02558157000162', 300, '2015-01-01');
INSERT INTO Regioes (entcodigo, mrfmesano, rgoID, rgoRegiao1, rgoRegiao3) VALUES ('04321', '2011-03-01', 1, -1, -1);
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES
  ('31', '05', 'Automóvel - Casco'), ('14', '01', 'Compreensivo Residencial'), ('57', '04', 'Cascos Marítimos');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
  ('04321', '2011-03-01', '31', '05'), ('04321', '2011-03-01', '14', '01');
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('04321', '2011-03-01', 'N', 1501, 600), ('04321', '2011-03-01', 'N', 1502, 400),
  ('04321', '2011-03-01', 'N', 1503, 1000), ('04321', '2011-03-01', 'N', 1551, 300),
  ('04321', '2011-03-01', 'N', 1552, 200), ('04321', '2011-03-01', 'N', 1553, 500),
  ('04321', '2011-03-01', 'N', 1554, 1000), ('04321', '2011-03-01', 'N', 4027, 100),
  ('04321', '2011-03-01', 'N', 1643, 1000000), ('04321', '2011-03-01', 'N', 5047, 3000000);
-- The twelve months before March: old data, kept without those months'
-- registration rows.
PRAGMA foreign_keys = OFF;
INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 'SP', '31', '05', 1701, 1000000), ('04321', '2011-02-01', 'RJ', '31', '05', 7292, 500000),
  ('04321', '2010-03-01', 'BA', '14', '01', 1701, 800000), ('04321', '2011-03-01', 'SP', '31', '05', 1701, 90000),
  ('04321', '2010-02-01', 'SP', '31', '05', 1701, 70000), ('04321', '2010-06-01', 'SP', '57', '04', 1701, 60000);
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2010-09-01', '31', '05', 6035, 400000), ('04321', '2011-01-01', '14', '01', 6951, 300000),
  ('04321', '2010-02-01', '14', '01', 6035, 50000), ('04321', '2010-09-01', '57', '04', 6035, 40000);
PRAGMA foreign_keys = ON;
)";

// Runs one rule (0: the whole base) over the month above after the change.
inline QStringList achadosCapitalBens(int regra, const QString &mudanca, const QString &empresa = QStringLiteral("04321"))
{
    return achadosDaBase(MesCapitalBens, regra, Marco2011, mudanca, empresa);
}

} // namespace vek::test
