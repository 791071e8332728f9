#pragma once

// September 2004, the third quarter (20043), for the sample's capitalisation
// company (20011, Amostra Capitalização) and pension entity (10022,
// Previdência Amostra), whose quarterly questionnaires the sample itself does
// not answer: the months and answers, and rows on the pages of each market.
// The capitalisation company: brokers' commissions of two terms (100,00 and
// 50,00, question 2), amounts payable by age (13), other amounts receivable
// falling due and overdue (14), a long-term liability (16), redemptions
// payable of its two plans (11a) and a revenue and an expense (18). The
// pension entity: a portfolio with a third party's administrator (6),
// commissions paid and advanced (8), a tax and a contribution voucher (9) and
// a complete tax credit (11). Empty amounts are left NULL.

#include <QDate>
#include <QString>

namespace vek::test {

inline constexpr const char *TrimestralMercados = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('20011', '2004-09-01', 'Amostra Capitalização S.A.');
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, pdeOperPrevidencia)
VALUES ('10022', '2004-09-01', 'Previdência Amostra S.A.', -1);

INSERT INTO TrimRespostas (entCodigo, dtrTrimestre, qstCodigo, resSN, resJustificativa) VALUES
    ('20011', 20043, '1c', 0, NULL),
    ('20011', 20043, '2ca', -1, NULL),
    ('20011', 20043, '14c', -1, NULL),
    ('20011', 20043, '16c', -1, NULL),
    ('20011', 20043, '18c', -1, NULL);
INSERT INTO TrimComissaoCorretores (entCodigo, dtrTrimestre, comSeq, comValor, comPrazo) VALUES
    ('20011', 20043, 1, 100, 'prazo 1'),
    ('20011', 20043, 2, 50, 'prazo 2');
INSERT INTO DadosTrimestraisCap (entCodigo, dtrTrimestre, capResgPagVincendasPer1a30, capResgPagVincendasPer31a60,
                                 capTitSortVincendasPer1a30, capDepTerVencidasPerSup365) VALUES
    ('20011', 20043, 1500, 250.5, 2000, 300);
INSERT INTO TrimOutrosVincendas (entCodigo, dtrTrimestre, qstCodigo, oviSeq, oviConta, oviVincendasPer1a30,
                                 oviVincendasPerSup365) VALUES
    ('20011', 20043, '14c', 1, 'Aluguéis', 1200, 80);
INSERT INTO TrimOutrosVencidas (entCodigo, dtrTrimestre, qstCodigo, oveSeq, oveConta, oveVencidasPer31a60) VALUES
    ('20011', 20043, '14c', 1, 'Aluguéis', 45.5);
INSERT INTO TrimPassivosAtivos (entCodigo, dtrTrimestre, qstCodigo, patSeq, patConta, patValorPer13a18,
                                patValorPer49) VALUES
    ('20011', 20043, '16c', 1, 'Empréstimo', 20000, 5000);
INSERT INTO TrimResgatesTitulos (entCodigo, plnCodigo, dtrTrimestre, qstCodigo, rtiPer1a30, rtiPer31a60) VALUES
    ('20011', 1, 20043, '11a', 3500, 1200.75),
    ('20011', 2, 20043, '11a', 800, NULL);
INSERT INTO TrimRecDesp (entCodigo, dtrTrimestre, recSeq, recTipo, recConta, recValor) VALUES
    ('20011', 20043, 1, 'R', 'Venda de imóvel', 90000),
    ('20011', 20043, 2, 'D', 'Multas', 400);

INSERT INTO TrimRespostas (entCodigo, dtrTrimestre, qstCodigo, resSN, resJustificativa) VALUES
    ('10022', 20043, '21', 0, NULL),
    ('10022', 20043, '6p', -1, NULL),
    ('10022', 20043, '8p', -1, NULL),
    ('10022', 20043, '12', -1, NULL);
INSERT INTO TrimInvestimentos (entCodigo, qstCodigo, dtrTrimestre, invCNPJAdministradora, invSeq, invValor,
                               invNomeAdm) VALUES
    ('10022', '6p', 20043, '33344455000183', 1, 1250000, 'Administradora Amostra');
INSERT INTO TrimAdiantComissoes (entCodigo, dtrTrimestre, acmMes1Pagas, acmMes2Pagas, acmMes3Pagas,
                                 acmMes1Adiantamento) VALUES
    ('10022', 20043, 4000, 4200.5, 3900, 1000);
INSERT INTO TrimGuiasAtrasadas (entCodigo, dtrTrimestre, gatSeq, gatTipo, gatGuia, gatValor, gatCompetencia,
                                gatVencimento) VALUES
    ('10022', 20043, 1, 'T', 'IRPJ 2º trimestre', 3200.4, '06/2004', '31/07/2004'),
    ('10022', 20043, 2, 'C', 'INSS agosto', 1500, '08/2004', '02/09/2004');
INSERT INTO TrimCredTrib (entCodigo, dtrTrimestre, ctrSeq, ctrDataConst, ctrOrigem, ctrValorConst, ctrValorExistente,
                          ctrAmortizacao) VALUES
    ('10022', 20043, 1, '2003-12-31', 'Prejuízo fiscal', 50000, 42000, 8000);
)";

// The two references the rows above open.
inline const QString EmpresaCapTrimestral = QStringLiteral("20011");
inline const QString EmpresaPrevTrimestral = QStringLiteral("10022");
inline const QDate MesTrimestralMercados{2004, 9, 1};

} // namespace vek::test
