-- May 2010: portability of the sample company's plans. One transfer from the
-- PGBL plan (1) into the VGBL plan (2); an acceptance into the PGBL plan from
-- Seguradora Norte (01007) and a cession from the traditional pension plan
-- still sold (3) to Seguradora Sul (01015).
INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigo, traTipoPlanoTransf, traValor, traQtd, tpCodigo,
                            traCarregPost, tpCodigoOrigem, plnCodigoOrigem) VALUES
    ('05432', '2010-05-01', 0, 2, 'P', 152340.75, 3, 7, 0, 4, 1);

INSERT INTO TransferenciasExternas (EntCodigo, mrfMesAno, traSeq, plnCodigo, traTipoTransf, traValor, traQtd,
                                    traTipoPlanoTransf, tpCodigo, traEntCodigo, traCarregPost) VALUES
    ('05432', '2010-05-01', 0, 1, 'R', 84500, 2, 'P', 4, '01007', 0),
    ('05432', '2010-05-01', 1, 3, 'D', 23120.4, 1, 'O', 1, '01015', 120.5);
