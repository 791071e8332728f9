#pragma once

// A month of company 01234 (an insurer) for the rule base of
// data/reference/validation: August 2009 with its balance sheet, statement and
// maps by line of business, and a few values of earlier months and of company
// 09999. The authored rules find in it: 101 (assets against liabilities), 104
// (a warning), 106 (line 14), 107 (line 99 not registered), 110 (lines 93 and
// 99), 111 (line 93), 112 (field 1504 out of validity), 113 (the company's tax
// number) and 114 (lines 93 and 99); the programmed rules find only line 99,
// which the company cannot list among the lines it operates (5785): the lines
// have their claims, the portfolio mix is large, the contacts and the
// registration fields are there. Header-only, so that the benchmarks use it too.

namespace vek::test {

inline constexpr const char *MesExemplo = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, pdeOperSeguros, pdeValorCapitalSocialAprov,
                       pesIDContador, pdeNumRegContador, pesIDAtuario, pdeNumRegAtuario, pesIDAuditor,
                       pdeNumRegAudiInde) VALUES
  ('01234', '2009-08-01', 'Seguradora Exemplo S.A.', NULL, -1, 0, 1, 'CRC 1', 2, 'MIBA 2', 3, 'CVM 3'),
  ('01234', '2009-01-01', 'Seguradora Exemplo S.A.', '11222333000181', -1, 0, 1, 'CRC 1', 2, 'MIBA 2', 3, 'CVM 3');
INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES
  ('01234', '2009-08-01', 1, 1, 'RJ'), ('01234', '2009-08-01', 1, 3, 'RJ'), ('01234', '2009-08-01', 2, 4, 'RJ'),
  ('01234', '2009-08-01', 2, 5, 'RJ'), ('01234', '2009-08-01', 3, 6, 'RJ'), ('01234', '2009-08-01', 3, 7, 'RJ'),
  ('01234', '2009-08-01', 3, 8, 'RJ');
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES
  ('31', '05', 'Automóvel - Casco'), ('14', '01', 'Compreensivo Residencial'), ('93', '09', 'Vida em Grupo');
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('01234', '2009-08-01', 'N', 1501, 600), ('01234', '2009-08-01', 'N', 1502, 400),
  ('01234', '2009-08-01', 'N', 1503, 1000), ('01234', '2009-08-01', 'N', 1504, 5),
  ('01234', '2009-08-01', 'N', 1551, 300), ('01234', '2009-08-01', 'N', 1552, 150),
  ('01234', '2009-08-01', 'N', 1553, 540), ('01234', '2009-08-01', 'N', 1554, 990),
  ('01234', '2009-08-01', 'N', 4027, 800), ('01234', '2009-08-01', 'N', 4030, 500),
  ('01234', '2009-07-01', 'N', 1553, 450), ('01234', '2009-07-01', 'N', 4027, 700),
  ('01234', '2009-07-01', 'N', 4030, 380),
  ('01234', '2009-01-01', 'N', 4027, 90), ('01234', '2008-12-01', 'N', 4027, 1200),
  ('09999', '2009-08-01', 'N', 1503, 77), ('09999', '2009-08-01', 'N', 4027, 77);
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
  ('01234', '2009-08-01', '31', '05'), ('01234', '2009-08-01', '14', '01'), ('01234', '2009-08-01', '93', '09');
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('01234', '2009-08-01', '31', '05', 990, 500), ('01234', '2009-08-01', '31', '05', 993, 450),
  ('01234', '2009-08-01', '31', '05', 995, 100),
  ('01234', '2009-08-01', '14', '01', 990, 200), ('01234', '2009-08-01', '14', '01', 993, 250),
  ('01234', '2009-08-01', '93', '09', 990, 100), ('01234', '2009-08-01', '93', '09', 995, -10),
  ('01234', '2009-08-01', '31', '05', 2876, 80), ('01234', '2009-08-01', '93', '09', 2876, 5),
  ('01234', '2009-08-01', '31', '05', 1781, 300), ('01234', '2009-08-01', '14', '01', 1781, 100),
  ('01234', '2009-08-01', '31', '05', 997, 6000), ('01234', '2009-08-01', '14', '01', 997, 4000),
  ('01234', '2009-08-01', '93', '09', 1771, 0), ('01234', '2009-08-01', '93', '09', 1772, 0), ('01234', '2009-08-01', '93', '09', 1774, 0),
  ('01234', '2009-08-01', '93', '09', 1775, 0), ('01234', '2009-08-01', '93', '09', 1776, 0), ('01234', '2009-08-01', '93', '09', 1779, 0),
  ('01234', '2009-08-01', '93', '09', 1780, 0), ('01234', '2009-08-01', '93', '09', 1759, 0), ('01234', '2009-08-01', '93', '09', 1760, 0),
  ('01234', '2009-08-01', '93', '09', 1762, 0), ('01234', '2009-08-01', '93', '09', 1763, 0), ('01234', '2009-08-01', '93', '09', 1764, 0),
  ('01234', '2009-08-01', '93', '09', 1767, 0),
  ('01234', '2009-08-01', '31', '05', 408, 0), ('01234', '2009-08-01', '31', '05', 986, 0), ('01234', '2009-08-01', '31', '05', 987, 0), ('01234', '2009-08-01', '31', '05', 991, 0),
  ('01234', '2009-08-01', '31', '05', 5092, 0), ('01234', '2009-08-01', '31', '05', 5093, 0), ('01234', '2009-08-01', '31', '05', 5130, 0), ('01234', '2009-08-01', '31', '05', 5131, 0),
  ('01234', '2009-08-01', '31', '05', 5382, 0), ('01234', '2009-08-01', '31', '05', 5383, 0), ('01234', '2009-08-01', '31', '05', 5384, 0), ('01234', '2009-08-01', '31', '05', 5385, 0),
  ('01234', '2009-08-01', '31', '05', 5386, 0), ('01234', '2009-08-01', '31', '05', 5387, 0), ('01234', '2009-08-01', '31', '05', 5388, 0), ('01234', '2009-08-01', '31', '05', 5389, 0);
-- Old data, written without enforcing references: a map line of an
-- unregistered line of business (what rule 107 is for), and values of a month
-- and of a company that have no registration rows here.
PRAGMA foreign_keys = OFF;
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('01234', '2009-08-01', '99', '12', 990, 50),
  ('01234', '2009-07-01', '31', '05', 990, 400), ('09999', '2009-08-01', '31', '05', 990, 9);
PRAGMA foreign_keys = ON;
)";

} // namespace vek::test
