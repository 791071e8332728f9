#pragma once

// February 2009 of company 04321, an insurer that also runs pension plans, in
// which each programmed rule of the maps, the statement of results, the
// retention limits, the funds and the plans finds one item, and the other
// rules of the base find nothing:
// - line 31/05 starts operating (5621), has retained premium without
//   retained claims (5630), is most of the mix (5632) and declares a limit
//   above 3% of the net assets (5247);
// - line 14/01 stops operating (5624);
// - line 93/09 has claims without direct premium (5628), line 18/01 direct
//   premium without claims (5629); the maps have no net assets for the
//   retention limits, which group 09 asks of its lines (7107; the other
//   fields it asks are there, at zero);
// - capitalisation revenue grows 150 against 110% of January's 100 (5627);
// - claims of 50 against an earned premium of 40 (5618, 5619: January had none);
// - fund 11222333000181 holds 1.000 of quotas 1188 against 600 + 300 (5650);
// - plan 2 carries 48 participants over where January gives 50 (5653), and
//   its bands have the frequencies 3, none, 2, 2 (1151);
// - the contacts, the registration fields and the lines operated are there
//   for the rules over the registration data;
// - the example quadro of docs/adding-a-return.md holds a reserve of 140
//   against 150 required (9093).

#include "support/TestDb.h"
#include "validation/Achados.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace vek::test {

inline constexpr const char *MesRegrasProgramadas = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, pdeOperSeguros, pdeOperPrevidencia,
                       pdeValorCapitalSocialAprov, pesIDContador, pdeNumRegContador, pesIDAtuario, pdeNumRegAtuario,
                       pesIDAuditor, pdeNumRegAudiInde) VALUES
  ('04321', '2009-02-01', 'Seguradora e Previdência Exemplo S.A.', '11444777000161', -1, -1,
   0, 1, 'CRC 1', 2, 'MIBA 2', 3, 'CVM 3');
INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES
  ('04321', '2009-02-01', 1, 1, 'RJ'), ('04321', '2009-02-01', 1, 3, 'RJ'), ('04321', '2009-02-01', 2, 4, 'RJ'),
  ('04321', '2009-02-01', 2, 5, 'RJ'), ('04321', '2009-02-01', 3, 6, 'RJ'), ('04321', '2009-02-01', 3, 7, 'RJ'),
  ('04321', '2009-02-01', 3, 8, 'RJ');
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES
  ('31', '05', 'Automóvel - Casco'), ('14', '01', 'Compreensivo Residencial'), ('93', '09', 'Vida em Grupo'),
  ('18', '01', 'Compreensivo Empresarial');
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('04321', '2009-02-01', 'N', 1501, 600), ('04321', '2009-02-01', 'N', 1502, 400),
  ('04321', '2009-02-01', 'N', 1503, 1000), ('04321', '2009-02-01', 'N', 1551, 300),
  ('04321', '2009-02-01', 'N', 1552, 200), ('04321', '2009-02-01', 'N', 1553, 500),
  ('04321', '2009-02-01', 'N', 1554, 1000), ('04321', '2009-01-01', 'N', 1553, 500),
  ('04321', '2009-02-01', 'N', 4027, 100), ('04321', '2009-01-01', 'N', 4027, 60),
  ('04321', '2009-02-01', 'N', 4030, -50),
  ('04321', '2009-02-01', 'N', 4059, 250), ('04321', '2009-01-01', 'N', 4059, 100),
  ('04321', '2009-02-01', 'N', 5046, 1000000);
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
  ('04321', '2009-02-01', '31', '05'), ('04321', '2009-02-01', '14', '01'), ('04321', '2009-02-01', '93', '09'),
  ('04321', '2009-02-01', '18', '01');
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2009-02-01', '31', '05', 990, 400), ('04321', '2009-02-01', '31', '05', 993, 300),
  ('04321', '2009-02-01', '31', '05', 997, 2000), ('04321', '2009-02-01', '31', '05', 2011, 40000),
  ('04321', '2009-02-01', '14', '01', 990, 10), ('04321', '2009-02-01', '14', '01', 993, 0),
  ('04321', '2009-02-01', '14', '01', 994, 0), ('04321', '2009-02-01', '14', '01', 1781, 0),
  ('04321', '2009-02-01', '93', '09', 990, 100), ('04321', '2009-02-01', '93', '09', 993, 100),
  ('04321', '2009-02-01', '93', '09', 1781, 40), ('04321', '2009-02-01', '93', '09', 2876, 50),
  ('04321', '2009-02-01', '18', '01', 990, 200), ('04321', '2009-02-01', '18', '01', 993, 150),
  ('04321', '2009-02-01', '18', '01', 1781, 60), ('04321', '2009-02-01', '18', '01', 995, 180),
  ('04321', '2009-02-01', '93', '09', 1771, 0), ('04321', '2009-02-01', '93', '09', 1772, 0), ('04321', '2009-02-01', '93', '09', 1774, 0),
  ('04321', '2009-02-01', '93', '09', 1775, 0), ('04321', '2009-02-01', '93', '09', 1776, 0), ('04321', '2009-02-01', '93', '09', 1779, 0),
  ('04321', '2009-02-01', '93', '09', 1780, 0), ('04321', '2009-02-01', '93', '09', 1759, 0), ('04321', '2009-02-01', '93', '09', 1760, 0),
  ('04321', '2009-02-01', '93', '09', 1762, 0), ('04321', '2009-02-01', '93', '09', 1763, 0), ('04321', '2009-02-01', '93', '09', 1764, 0),
  ('04321', '2009-02-01', '93', '09', 1767, 0),
  ('04321', '2009-02-01', '18', '01', 408, 0), ('04321', '2009-02-01', '18', '01', 986, 0), ('04321', '2009-02-01', '18', '01', 987, 0), ('04321', '2009-02-01', '18', '01', 991, 0),
  ('04321', '2009-02-01', '18', '01', 5092, 0), ('04321', '2009-02-01', '18', '01', 5093, 0), ('04321', '2009-02-01', '18', '01', 5130, 0), ('04321', '2009-02-01', '18', '01', 5131, 0),
  ('04321', '2009-02-01', '18', '01', 5382, 0), ('04321', '2009-02-01', '18', '01', 5383, 0), ('04321', '2009-02-01', '18', '01', 5384, 0), ('04321', '2009-02-01', '18', '01', 5385, 0),
  ('04321', '2009-02-01', '18', '01', 5386, 0), ('04321', '2009-02-01', '18', '01', 5387, 0), ('04321', '2009-02-01', '18', '01', 5388, 0), ('04321', '2009-02-01', '18', '01', 5389, 0);
-- Old data, written without enforcing references: the maps of the months
-- before, kept without those months' registration rows.
PRAGMA foreign_keys = OFF;
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('04321', '2009-01-01', '31', '05', 993, 0), ('04321', '2009-01-01', '31', '05', 994, 0),
  ('04321', '2008-12-01', '31', '05', 993, 5000), ('04321', '2009-01-01', '14', '01', 993, 200);
PRAGMA foreign_keys = ON;
INSERT INTO TiposBens (bemCodigo, bemIndicador, bemFimVigencia) VALUES ('3001', 'T', '2100-01-01');
INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, bmvCGCFundo, BMVVALORAVALIACAO)
  VALUES ('04321', '2009-02-01', 1, '1188', 'L', '11222333000181', 1000),
         ('04321', '2009-02-01', 2, '3001', 'A', '11222333000181', 600);
INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, tpCodigo, FUNCGC, ENTCODIGOFUN, cmpID, vdrValor) VALUES
  ('04321', '2009-02-01', 10, '11222333000181', '04321', 990, 300);
INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo) VALUES
  ('04321', 1, 1, '15414.000001/2005-11', 1, 1), ('04321', 2, 1, '15414.000002/2006-22', 3, 2);
INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaQtdPartAnterior, ctaQtdPartInclusos, ctaQtdPartExclusos,
                           ctaQtdPartCancelados, ctaFrequencia1, ctaFrequencia2, ctaFrequencia3, ctaFrequencia4) VALUES
  ('04321', '2009-01-01', 1, 100, 10, 5, 2, 2, 2, 2, 2), ('04321', '2009-01-01', 2, 50, NULL, NULL, NULL, 1, 1, 1, 1),
  ('04321', '2009-02-01', 1, 103, 0, 0, 0, 2, 2, 3, 3), ('04321', '2009-02-01', 2, 48, 0, 0, 0, 3, NULL, 2, 2);
INSERT INTO ValoresReservaEx (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES
  ('04321', '2009-02-01', 909301, 140), ('04321', '2009-02-01', 909302, 150);
)";

// Runs one rule (0: the whole base) over a company's month of a fresh
// database (of the content given) holding the rows of base after the change
// given (SQL statements); the findings as Execucao::achados gives them, then
// the run's messages.
inline QStringList achadosDaBase(const char *base, int regra, QDate mes, const QString &mudanca, const QString &empresa,
                                 TestDb::Content conteudo = TestDb::Reference)
{
    TestDb db(conteudo);
    db.exec(QString::fromUtf8(base));
    // A case's change shapes the values the rules read, in months and lines
    // the month does not register: old data, written without enforcing
    // references.
    if (!mudanca.isEmpty())
        db.exec(QStringLiteral("PRAGMA foreign_keys = OFF;") + mudanca + QStringLiteral(";PRAGMA foreign_keys = ON;"));
    TdmProcessaValidacao dm;
    dm.DefineConexao(&db.connection());
    Execucao e;
    e.executa(dm, {}, regra, mes, empresa);
    return e.achados() + e.Mensagens;
}

// The same over the month above, in a database that holds the example quadro.
inline QStringList achadosDoMes(int regra, QDate mes, const QString &mudanca,
                                const QString &empresa = QStringLiteral("04321"))
{
    return achadosDaBase(MesRegrasProgramadas, regra, mes, mudanca, empresa, TestDb::WithExample);
}

// A table of cases for achadosDoMes: its columns (rule, month, change,
// findings), and the test of its current case.
inline void colunasDoMes()
{
    QTest::addColumn<int>("regra");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QStringList>("achados");
}

inline void comparaCasoDoMes()
{
    QFETCH(int, regra);
    QFETCH(QDate, mes);
    QFETCH(QString, mudanca);
    QFETCH(QStringList, achados);
    QCOMPARE(achadosDoMes(regra, mes, mudanca), achados);
}

} // namespace vek::test
