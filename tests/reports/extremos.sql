-- Rows of the extremes fixture beside the sample's, read after every text and
-- figure was made as wide as its column allows (tst_amostraimpressa.cpp).

-- Reinsurer 2 of 05432 in May 2010: two deposits beside its letter of credit.
INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID, BNCID, PRCAGENCIA, PRCAGENCIANUMERO, PRCVALOR,
                                 MOECODIGO, PRCTIPO) VALUES
    ('2010-05-01', '05432', 2, 3, 4,
     'AGÊNCIA CENTRAL DE NEGÓCIOS INTERNACIONAIS E CÂMBIO DO', '000123456789012', -9876543210987.65, 'USD', 'D'),
    ('2010-05-01', '05432', 2, 4, 1,
     'AGÊNCIA METROPOLITANA DE GRANDES EMPRESAS CORPORATE', '000987654321098', 1234567890123.45, 'EUR', 'D');

-- A blocked plan of the PGBL family (PRSA) in May 2010, with the provisions of
-- the PGBL plan, in total and by fund.
CREATE TEMP TABLE PlanoBloqueado AS SELECT * FROM Planos WHERE entCodigo = '05432' AND plnCodigo = 1;
UPDATE PlanoBloqueado SET plnCodigo = 6, tpCodigo = 15, plnSituPlano = 'B';
INSERT INTO Planos SELECT * FROM PlanoBloqueado;
DROP TABLE PlanoBloqueado;
INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC)
    SELECT entCodigo, 6, funCGC FROM PlanosCNPJ WHERE entCodigo = '05432' AND plnCodigo = 1;
CREATE TEMP TABLE ProvisoesBloqueado AS SELECT * FROM ValoresProvMat WHERE entCodigo = '05432' AND plnCodigo = 1;
UPDATE ProvisoesBloqueado SET plnCodigo = 6;
INSERT INTO ValoresProvMat SELECT * FROM ProvisoesBloqueado;
DROP TABLE ProvisoesBloqueado;
CREATE TEMP TABLE ProvisoesFundoBloqueado AS SELECT * FROM ValoresProvMatFundo WHERE entCodigo = '05432' AND plnCodigo = 1;
UPDATE ProvisoesFundoBloqueado SET plnCodigo = 6;
INSERT INTO ValoresProvMatFundo SELECT * FROM ProvisoesFundoBloqueado;
DROP TABLE ProvisoesFundoBloqueado;

-- The exchange of the listed shares as a code of its full length.
UPDATE Acoes SET acBolsa = 'BOVESPA-SP' WHERE acBolsa = 'BOVESPA';

-- A registry office's name longer than its column holds (a database brought
-- from elsewhere keeps it whole): it wraps, and the property's registration
-- number moves down below it.
UPDATE Imoveis SET imoCartorio = '2º OFÍCIO DE REGISTRO DE IMÓVEIS DA COMARCA DA CAPITAL DO ESTADO'
    WHERE entCodigo = '05432' AND imoCartorio <> '';
