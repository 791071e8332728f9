-- May 2010, the PGBL plan's movement (Quadro 45: its provisions) and the
-- returns of its first fund in the deferral period (Quadro 49A, type 4) and of
-- the VGBL plan's fund in the benefit period (Quadro 49B, type 7).
INSERT INTO ValoresPGBLMov (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES
    ('05432', '2010-05-01', 1, 45200, 1180000), ('05432', '2010-05-01', 1, 45201, 95000),
    ('05432', '2010-05-01', 1, 45202, 24500), ('05432', '2010-05-01', 1, 45203, 1250500);
INSERT INTO PGBLRENT (entCodigo, mrfMesAno, FUNCGC, QuaID, tpCodigo, pbrtValorPatrLiq, pbrtQtdCotas, pbrtQtdCotasResg,
                      pbrtValorCota, pbrtRentabAno, pbrtRentabMes, pbrtCodCetip, pbrtTaxaIndexadoraPlano) VALUES
    ('05432', '2010-05-01', '12345678000195', 231, 4, 1250000.5, 1000000, 12500, 1.2500005, 3.41, 0.72, NULL, 1.5),
    ('05432', '2010-05-01', '34567890000130', 232, 7, 640000, 512000, 0, 1.25, 2.75, 0.55, NULL, 1.2);
-- The VGBL plan's fund in the benefit period (Quadro 49D).
INSERT INTO RentabilidadeFundos (entCodigo, mrfMesAno, FUNCGC, QuaID, rtfnValorPatrLiq, rtfnQtdCotas,
                                 rtfnQtdCotasResg, rtfnValorCota, rtfnRentabAno, rtfnRentabMes,
                                 rtfnTaxaIndexadoraPlano) VALUES
    ('05432', '2010-05-01', '34567890000130', 342, 640000, 512000, 0, 1.25, 2.75, 0.55, 1.2);
