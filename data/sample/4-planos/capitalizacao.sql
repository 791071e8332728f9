-- May 2010: Amostra Capitalização (20011, a capitalisation company) with two
-- capitalisation plans under one process number, each with its sales periods and its indices and
-- quotas: a monthly-payment plan sold from 2008 with two quota rows, and a
-- single-payment plan whose sales ended in 2009.
INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO, entCGC, ENTCODATIVO)
VALUES ('20011', 'Amostra Capitalização S.A.', 6, NULL, NULL);
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('20011', '2010-05-01', 'Amostra Capitalização S.A.');

INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo,
                    plnFormaPagamento, tpmdID, plnSituPlano, plnAtivo, trgCodigo) VALUES
    ('20011', 1, 3, '15414.000501/2007-51', 'PLANO AMOSTRA MENSAL', 'Amostra Mensal', 60, 'PM', 1, 'N', 'A', 1),
    ('20011', 2, 3, '15414.000501/2007-51', 'PLANO AMOSTRA ÚNICO', 'Amostra Único', 12, 'PU', 3, 'N', 'A', 1);

INSERT INTO Periodo (ENTCODIGO, PLNCODIGO, PERINICIOCOMERCIALIZACAO, PERCANCELAMENTO) VALUES
    ('20011', 1, '2008-01-01', NULL),
    ('20011', 2, '2008-07-01', '2009-06-30');

INSERT INTO PlanoIndices (ENTCODIGO, PLNCODIGO, PLIMESINI, PLIMESFIM, TPLICODIGOINDICE, PLITAXA, PLICOTA,
                          TPLICODINDREAJ_PSR, PLITAXAMENSAL_PSR, PLICOTASORTEIO, PLIPERCINDICE) VALUES
    ('20011', 1, 1, 12, '1', 0.5, 70, '1', 0.5, 2.5, 100),
    ('20011', 1, 13, 60, '1', 0.5, 85, '2', 0.4, 1.5, 100),
    ('20011', 2, 1, 12, '2', 0.3, 90, '2', 0.3, 3, 100);
