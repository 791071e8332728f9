#pragma once

// June 2010 of four companies in which each programmed rule over the
// registration data, the asset lines and the plan register finds one item,
// and the rest of the base nothing (but 5989, which checks the catalogue of
// every company's run):
// - 04321, an insurer that runs pension, life, PGBL and VGBL: no director
//   contact of type 8 (5562); the share capital being approved not filled
//   (6562); an officer's process 15414.000999/2002-22 unknown to the
//   processes database (5987); a rating of class 2 only (6557); the
//   ombudsman's process 15414.00010/2010-11 (5778); line 93/09 valued in the
//   maps (three fields, three items) and line 18/01 in the regional
//   distribution (two states, one item) without operating them (5785, 5786); line 31/05 starting and line 14/01 stopping on 7022/7049
//   (6642, 6643); credits of 80 against claims to recover of 100 (6861),
//   within the claims with reinsurers of the balance sheet (7010, 7113);
//   policy key 3, 4, 3, 5, 7 (5851); contract CT-001 with the health
//   concentration reinsurer and another (6751); a fund quota 4600 of PRSA
//   without quantity (5806, 6722); a bond maturing in May (5991); a fund's
//   VGBL bond without maturity (6786); fund 22333444000172 without PGBL
//   returns (6729, 6730), fund 11222333000181 without fund returns (6772,
//   6773); a VGBL plan approved on the zero date (6792) and a pension plan of
//   event 3 without its tppsid (6793);
// - 41234, an admitted reinsurer with the attorney but not the attendance
//   (6718) and no movement of the foreign accounts on 15 June (6721);
// - 31234, a local reinsurer without the attendance (6719);
// - 71234, a reinsurance broker with the attendance but not the technical
//   director (6720);
// - the catalogue says tpCodigo is a key of Planos (5989).
// The balance sheets, the statement and the maps are otherwise complete for
// the authored rules.
// The reference table processo holds 15414.000100/2001-11.

#include "frame/Global.h"
#include "platform/settings/Registry.h"
#include "platform/sql/Connection.h"
#include "validation/MesRegrasProgramadas.h"

#include <QFile>
#include <QTemporaryDir>

namespace vek::test {

inline constexpr const char *MesRegrasCadastro = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, pdeOperSeguros, pdeOperPrevidencia, pdeOperVida,
                       pdeOperPGBL, pdeOperVGBL, pdeValorCapitalSocialAprov, pesIDContador, pdeNumRegContador,
                       pesIDAtuario, pdeNumRegAtuario, pesIDAuditor, pdeNumRegAudiInde) VALUES
  ('04321', '2010-05-01', 'Seguradora e Previdência Exemplo S.A.', '11444777000161', -1, -1, -1, -1, -1,
   1000, 1, 'CRC 1234', 2, 'MIBA 567', 3, 'CVM 890'),
  ('04321', '2010-06-01', 'Seguradora e Previdência Exemplo S.A.', '11444777000161', -1, -1, -1, -1, -1,
   NULL, 1, 'CRC 1234', 2, 'MIBA 567', 3, 'CVM 890'),
  ('41234', '2010-06-01', 'Resseguradora Admitida Exemplo', '22444777000130', 0, 0, 0, 0, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('31234', '2010-06-01', 'Resseguradora Local Exemplo S.A.', '33444777000107', 0, 0, 0, 0, 0,
   5000, 1, 'CRC 4321', 2, 'MIBA 765', 3, 'CVM 098'),
  ('71234', '2010-06-01', 'Corretora de Resseguros Exemplo Ltda.', '44444777000184', 0, 0, 0, 0, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES
  ('04321', '2010-06-01', 1, 1, 'RJ'), ('04321', '2010-06-01', 2, 3, 'RJ'), ('04321', '2010-06-01', 3, 4, 'RJ'),
  ('04321', '2010-06-01', 4, 5, 'RJ'), ('04321', '2010-06-01', 5, 6, 'RJ'), ('04321', '2010-06-01', 6, 7, 'RJ'),
  ('41234', '2010-06-01', 1, 14, 'RJ'),
  ('31234', '2010-06-01', 1, 4, 'RJ'), ('31234', '2010-06-01', 2, 5, 'RJ'), ('31234', '2010-06-01', 3, 6, 'RJ'),
  ('31234', '2010-06-01', 4, 7, 'RJ'), ('31234', '2010-06-01', 5, 8, 'RJ'),
  ('71234', '2010-06-01', 1, 1, 'SP');
INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, dirprocesso) VALUES
  ('04321', '2010-06-01', 1, 7, '15414.000100/2001-11'), ('04321', '2010-06-01', 2, 8, '15414.000999/2002-22');
INSERT INTO RatingRessegAdmitidas (entCodigo, mrfMesAno, rraSeq, rraRating) VALUES ('04321', '2010-06-01', 1, 6);
INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpChave) VALUES
  (9901, 'tpCodigo', 'Planos', 4, 'Tipo de Plano (chave)', -1);
INSERT INTO ProcessosKervo (prcID, entCodigo, tprID, prcNumProcesso) VALUES (1, '04321', 1, '15414.00010/2010-11');
INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID) VALUES ('04321', '2010-06-01', 1, 1);
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES
  ('31', '05', 'Automóvel - Casco'), ('14', '01', 'Compreensivo Residencial'), ('93', '09', 'Vida em Grupo'),
  ('18', '01', 'Compreensivo Empresarial');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
  ('04321', '2010-06-01', '31', '05'), ('04321', '2010-06-01', '14', '01'),
  ('04321', '2010-05-01', '31', '05'), ('04321', '2010-05-01', '14', '01');
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', '31', '05', 7022, 500), ('04321', '2010-05-01', '31', '05', 7022, 0),
  ('04321', '2010-05-01', '31', '05', 7049, 0),
  ('04321', '2010-06-01', '14', '01', 7022, 0), ('04321', '2010-06-01', '14', '01', 7049, 0),
  ('04321', '2010-05-01', '14', '01', 7022, 200),
  ('04321', '2010-06-01', '31', '05', 990, 600), ('04321', '2010-06-01', '31', '05', 993, 500),
  ('04321', '2010-06-01', '31', '05', 1781, 10), ('04321', '2010-06-01', '31', '05', 997, 100000),
  ('04321', '2010-06-01', '14', '01', 990, 300), ('04321', '2010-06-01', '14', '01', 993, 200),
  ('04321', '2010-06-01', '14', '01', 1781, 0),
  ('04321', '2010-06-01', '31', '05', 1771, 0), ('04321', '2010-06-01', '31', '05', 1772, 0), ('04321', '2010-06-01', '31', '05', 1774, 0),
  ('04321', '2010-06-01', '31', '05', 1775, 0), ('04321', '2010-06-01', '31', '05', 1776, 0), ('04321', '2010-06-01', '31', '05', 1779, 0),
  ('04321', '2010-06-01', '31', '05', 1759, 0), ('04321', '2010-06-01', '31', '05', 1760, 0),
  ('04321', '2010-06-01', '31', '05', 1762, 0), ('04321', '2010-06-01', '31', '05', 1763, 0), ('04321', '2010-06-01', '31', '05', 1764, 0),
  ('04321', '2010-06-01', '31', '05', 1767, 0),
  ('04321', '2010-06-01', '31', '05', 995, 0), ('04321', '2010-06-01', '31', '05', 408, 0), ('04321', '2010-06-01', '31', '05', 986, 0), ('04321', '2010-06-01', '31', '05', 987, 0),
  ('04321', '2010-06-01', '31', '05', 991, 0), ('04321', '2010-06-01', '31', '05', 5092, 0), ('04321', '2010-06-01', '31', '05', 5093, 0), ('04321', '2010-06-01', '31', '05', 5130, 0),
  ('04321', '2010-06-01', '31', '05', 5131, 0), ('04321', '2010-06-01', '31', '05', 5382, 0), ('04321', '2010-06-01', '31', '05', 5383, 0), ('04321', '2010-06-01', '31', '05', 5384, 0),
  ('04321', '2010-06-01', '31', '05', 5385, 0), ('04321', '2010-06-01', '31', '05', 5386, 0), ('04321', '2010-06-01', '31', '05', 5387, 0), ('04321', '2010-06-01', '31', '05', 5388, 0),
  ('04321', '2010-06-01', '31', '05', 5389, 0),
  ('04321', '2010-06-01', '31', '05', 2876, 0),
  ('04321', '2010-06-01', '31', '05', 5982, 0), ('04321', '2010-06-01', '31', '05', 5983, 0), ('04321', '2010-06-01', '31', '05', 5984, 0), ('04321', '2010-06-01', '31', '05', 5985, 0),
  ('04321', '2010-06-01', '31', '05', 5986, 0), ('04321', '2010-06-01', '31', '05', 5987, 0), ('04321', '2010-06-01', '31', '05', 5988, 0), ('04321', '2010-06-01', '31', '05', 5995, 0),
  ('04321', '2010-06-01', '31', '05', 5996, 0), ('04321', '2010-06-01', '31', '05', 5997, 0), ('04321', '2010-06-01', '31', '05', 5998, 0), ('04321', '2010-06-01', '31', '05', 5999, 0),
  ('04321', '2010-06-01', '31', '05', 6000, 0), ('04321', '2010-06-01', '31', '05', 6001, 0), ('04321', '2010-06-01', '31', '05', 6008, 0), ('04321', '2010-06-01', '31', '05', 6009, 0),
  ('04321', '2010-06-01', '31', '05', 6010, 0), ('04321', '2010-06-01', '31', '05', 6011, 0), ('04321', '2010-06-01', '31', '05', 6012, 0), ('04321', '2010-06-01', '31', '05', 6013, 0),
  ('04321', '2010-06-01', '31', '05', 6014, 0), ('04321', '2010-06-01', '31', '05', 6020, 0), ('04321', '2010-06-01', '31', '05', 6021, 0), ('04321', '2010-06-01', '31', '05', 6022, 0),
  ('04321', '2010-06-01', '31', '05', 6023, 0), ('04321', '2010-06-01', '31', '05', 6024, 0), ('04321', '2010-06-01', '31', '05', 6025, 0), ('04321', '2010-06-01', '31', '05', 6026, 0);
INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 'RJ', '31', '05', 1701, 500);
-- Quadro 7's claims outstanding by blocks, from 2010.
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor)
  SELECT '04321', '2010-06-01', '31', '05', column1, column2 FROM (VALUES
  (5946, 0), (5947, 0), (5948, 0), (5949, 0), (5950, 0), (5951, 0), (5954, 0), (5955, 0),
  (5956, 0), (5957, 0), (5958, 0), (5959, 0), (5963, 0), (5964, 0), (5965, 0), (5966, 0),
  (5967, 0), (5968, 0), (5971, 0), (5972, 0), (5973, 0), (5974, 0), (5975, 0), (5976, 0));
-- Old data, written without enforcing references: values of lines the month
-- does not register among the lines operated.
PRAGMA foreign_keys = OFF;
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', '93', '09', 990, 100), ('04321', '2010-06-01', '93', '09', 993, 50),
  ('04321', '2010-06-01', '93', '09', 1781, 0);
INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 'SP', '18', '01', 1701, 60), ('04321', '2010-06-01', 'RJ', '18', '01', 1701, 40);
PRAGMA foreign_keys = ON;
INSERT INTO ValoresCAcred1Ress (entCodigo, mrfMesAno, rssID, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 1, 7361, 50), ('04321', '2010-06-01', 2, 7361, 30);
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor)
  SELECT E.entCodigo, '2010-06-01', 'N', B.cmpID, B.valor FROM (SELECT '04321' AS entCodigo UNION ALL SELECT '41234'
  UNION ALL SELECT '31234') E, (SELECT 1501 AS cmpID, 600 AS valor UNION ALL SELECT 1502, 400 UNION ALL SELECT 1503, 1000
  UNION ALL SELECT 1551, 300 UNION ALL SELECT 1552, 200 UNION ALL SELECT 1553, 500 UNION ALL SELECT 1554, 1000) B;
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 'N', 4027, 1000), ('04321', '2010-06-01', 'N', 4030, 100),
  ('04321', '2010-05-01', 'N', 4027, 1000), ('04321', '2010-05-01', 'N', 4030, 100),
  ('04321', '2010-06-01', 'N', 5498, 10), ('04321', '2010-06-01', 'N', 5501, 0),
  ('04321', '2010-06-01', 'N', 7147, 60), ('04321', '2010-06-01', 'N', 7231, 40),
  ('04321', '2010-06-01', 'N', 11145, 70);
INSERT INTO ChaveApolice (entcodigo, mrfmesano, chpTipoReg, ccaid1, ccaid2, ccaid3, ccaid4, ccaid5, ccaid6, Obs) VALUES
  ('04321', '2010-06-01', 0, 3, 4, 3, 5, 7, NULL, NULL), ('04321', '2010-06-01', 1, 1, 2, 3, 4, 7, 7, NULL);
INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES
  ('04321', '2010-06-01', 1, 1), ('04321', '2010-06-01', 2, 2), ('04321', '2010-06-01', 3, 3);
INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsCessaoAceite) VALUES
  ('04321', '2010-06-01', 1, 'CT-001', 1), ('04321', '2010-06-01', 2, 'CT-002', 1),
  ('04321', '2010-06-01', 3, 'CT-003', 1);
INSERT INTO ContratosResseguroResseguradorasR (entCodigo, mrfMesAno, crsID, rsgID) VALUES
  ('04321', '2010-06-01', 1, 1), ('04321', '2010-06-01', 1, 3), ('04321', '2010-06-01', 2, 3),
  ('04321', '2010-06-01', 3, 1), ('04321', '2010-06-01', 3, 2);
INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, bmvSituPlano, FUNCGC,
                            bmvCGCEmitente, bmvCodSelicCetip, BMVQUANTIDADE, BMVDATAVENCIMENTO) VALUES
  ('04321', '2010-06-01', 1, '4600', 'V', 'N', '11222333000181', '11222333000181', NULL, NULL, NULL),
  ('04321', '2010-06-01', 2, '3100', 'T', 'N', NULL, NULL, '760199', 10, '2010-05-31'),
  ('04321', '2010-06-01', 3, '3100', '4', 'N', '11222333000181', NULL, '760199', 10, '2012-01-01');
INSERT INTO BensAtivosFIE (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, bmvSituPlano, FUNCGC,
                           BMVQUANTIDADE, BMVDATAVENCIMENTO) VALUES
  ('04321', '2010-06-01', 1, '3100', '7', 'N', '22333444000172', 10, NULL);
INSERT INTO CNPJFIE (ENTCODIGO, CNPJFUNDO, TPCODIGO) VALUES
  ('04321', '11222333000181', 4), ('04321', '22333444000172', 7);
INSERT INTO PGBLRENT (entCodigo, mrfMesAno, FUNCGC, QuaID, tpCodigo, pbrtRentabMes) VALUES
  ('04321', '2010-06-01', '11222333000181', 231, 4, 0.8);
INSERT INTO RentabilidadeFundos (entCodigo, mrfMesAno, FUNCGC, QuaID, rtfnRentabMes) VALUES
  ('04321', '2010-06-01', '22333444000172', 342, 0.7);
INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, plnSituPlano, plnAtivo, plnDataAprovacao,
                    plnDataComercializacao, plnNomeFantasia, plnTipo, plnPercRendaMin, plnPartRV, plnPrazoResgates,
                    plnPrazoCarencia, tppgid, tprenid, tpcid, tpdid, trgCodigo, plnTaxaJuros, pnlCarregamento,
                    tpevid, tppsid, tpcbid) VALUES
  ('04321', 10, 7, '15414.000010/2009-10', 1, 'N', 'A', '1899-12-30', '2009-03-01', 'VGBL Exemplo', 'C', 10, 20,
   60, 24, 2, '1', 1, 1, 1, 0.06, 0.02, NULL, NULL, NULL),
  ('04321', 11, 1, '15414.000011/2009-11', 3, 'N', 'A', '2009-01-15', '2009-03-01', 'Pensão Exemplo', NULL, NULL,
   NULL, NULL, NULL, 1, '1', 1, 1, 2, 0.06, 0.02, 3, NULL, 1);
WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 30)
INSERT INTO MovContMoedaEstrang (entCodigo, mrfMesAno, mcmeID, tmcID, cmeSeq, mcmeDataDia, mcmeValor) SELECT '41234', '2010-06-01', n, 1, 1, DATE('2010-06-01', '+' || (n - 1) || ' days'), 10 FROM d WHERE n <> 15;
)";

inline const QDate Junho2010(2010, 6, 1);

// The same June with the credits for credit risk of 04321 and 41234 broken
// once per rule (applied over the month above, whose items stay):
// - 04321 (an insurer): the claims credits of 80 above the 70 of the balance
//   sheet (7010, 7113); commissions of 80 under the 90 of the balance sheet
//   (6862) and above its 10 of other credits (7114); reinsurer 1 with claims
//   of 75 and commissions of 20 in quadro 89, above 70 and 10 as stored
//   (7032, 7116, 7117); reinsurer 2 with debts of 5 and 10 and no deferred
//   premiums (6863, 6867) and a provision of 5 without credits (6883);
//   quadro 86 with a credit of -1 (6877) under its provision of 1 (6880);
//   provisions of 1 without credits in quadros 87, 88 and every pair of
//   quadro 90 (6881, 6882, 6884 to 6901 but 6889), whose overdue premiums
//   of 5 exceed the maps' none (7045) and fall under their provision of 6
//   (6889); retained premiums without the answer on their breakdown (7071);
//   line 80/13 operated without three of the maps' fields in force (7107,
//   one item per field);
// - 41234 (an admitted reinsurer): reinsurer 1 with a provision of 1 and no
//   credits in quadro 84 (6878), and one of 1 in quadro 85 (6879).
inline constexpr const char *MesRegrasCapital = R"(
UPDATE ValoresBalanDemon SET vdrValor = 60 WHERE entCodigo = '04321' AND cmpID = 11145;
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 'N', 7224, 50), ('04321', '2010-06-01', 'S', 7237, 40);
INSERT INTO ValoresCAcred1Ress (entCodigo, mrfMesAno, rssID, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 1, 7362, 80), ('04321', '2010-06-01', 1, 7389, 75), ('04321', '2010-06-01', 1, 7390, 20),
  ('04321', '2010-06-01', 2, 7366, 5), ('04321', '2010-06-01', 2, 7393, 5), ('04321', '2010-06-01', 2, 7394, 10),
  ('41234', '2010-06-01', 1, 7365, 1);
INSERT INTO ValoresCAcred1 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES
  ('04321', '2010-06-01', 7375, -1), ('04321', '2010-06-01', 7380, 1), ('04321', '2010-06-01', 7384, 1),
  ('04321', '2010-06-01', 7386, 1), ('41234', '2010-06-01', 7374, 1);
INSERT INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor)
  SELECT '04321', '2010-06-01', column1, column2 FROM (VALUES (7399, 1), (7401, 1), (7403, 1), (7405, 1), (7407, 1),
  (7409, 5), (7410, 6), (7412, 1), (7414, 1), (7417, 1), (7419, 1), (7421, 1), (7423, 1), (7425, 1), (7427, 1),
  (7429, 1), (7431, 1), (7434, 1), (7436, 1));
INSERT INTO PremiosSinistrosRetidos (psrId, entCodigo, mrfMesAno, graCodigo, ramCodigo) VALUES
  (1, '04321', '2010-06-01', '05', '31');
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('80', '13', 'Habitacional');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES ('04321', '2010-06-01', '80', '13');
)";


// A table of cases over the month above: rule, company, change, findings.
inline void colunasDoCadastro()
{
    QTest::addColumn<int>("regra");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QStringList>("achados");
}

inline QStringList achadosDoCadastro(int regra, const QString &empresa, QDate mes, const QString &mudanca)
{
    return achadosDaBase(MesRegrasCadastro, regra, mes, mudanca, empresa);
}

inline void comparaCasoDoCadastro()
{
    QFETCH(int, regra);
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(QString, mudanca);
    QFETCH(QStringList, achados);
    QCOMPARE(achadosDoCadastro(regra, empresa, mes, mudanca), achados);
}

} // namespace vek::test
