-- May 2010 mathematical provisions per plan: the traditional plan still sold
-- reports a month of zeros (its delete is allowed), the blocked plan, the
-- individual-life plan, the PGBL plan and the VGBL plan their provisions.
INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor, vdrNumero) VALUES
    ('05432', '2010-05-01', 3, 2727, 0, 0),
    ('05432', '2010-05-01', 3, 2721, 0, 0),
    ('05432', '2010-05-01', 4, 2727, 182500.75, 8),
    ('05432', '2010-05-01', 4, 2721, 3200, 1),
    ('05432', '2010-05-01', 5, 2797, 95000, 40),
    ('05432', '2010-05-01', 5, 2803, 12000.5, 2),
    ('05432', '2010-05-01', 1, 2814, 1250000.5, 320),
    ('05432', '2010-05-01', 1, 2820, 40000, 5),
    ('05432', '2010-05-01', 2, 3081, 830000, 210);

-- The same month by fund: the PGBL plan's two funds and the VGBL plan's one.
INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID, vdrValor, vdrNumero) VALUES
    ('05432', '2010-05-01', '12345678000195', 1, 3651, 800000.5, 200),
    ('05432', '2010-05-01', '12345678000195', 1, 3652, 40000, 5),
    ('05432', '2010-05-01', '23456789000195', 1, 3651, 450000, 120),
    ('05432', '2010-05-01', '34567890000130', 2, 3661, 830000, 210);
