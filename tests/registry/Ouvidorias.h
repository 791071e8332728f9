#pragma once

// A company with persons in two months and its ombudsman process, shared by
// the ombudsman tests: 01234 has Ana and Bruno (natural persons) and a legal
// person in May and June 2009, Carla only in June; 05678 has a person with
// Ana's CPF. The register's rows are the test's own.

namespace vek::test {

inline const char *const EmpresasOuvidoria = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora Teste'), ('05678', 'Outra');
    INSERT INTO MesesReferencia VALUES ('2009-05-01'), ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-05-01', 'Seguradora Teste'),
        ('01234', '2009-06-01', 'Seguradora Teste'), ('05678', '2009-06-01', 'Outra');
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial) VALUES
        ('01234', '2009-05-01', 0, 'J', '11222333000181', 'Seguradora Teste'),
        ('01234', '2009-05-01', 1, 'F', '52998224725', 'Ana Souza'),
        ('01234', '2009-05-01', 2, 'F', '11144477735', 'Bruno Lima'),
        ('01234', '2009-05-01', 3, 'J', '04252011000110', 'Ouvidoria Externa S.A.'),
        ('01234', '2009-06-01', 0, 'J', '11222333000181', 'Seguradora Teste'),
        ('01234', '2009-06-01', 1, 'F', '52998224725', 'Ana Souza'),
        ('01234', '2009-06-01', 2, 'F', '11144477735', 'Bruno Lima'),
        ('01234', '2009-06-01', 3, 'J', '04252011000110', 'Ouvidoria Externa S.A.'),
        ('01234', '2009-06-01', 4, 'F', '12345678909', 'Carla Dias'),
        ('05678', '2009-06-01', 1, 'F', '52998224725', 'Pessoa da Outra');
)";

// The company's ombudsman process.
inline const char *const ProcessoOuvidoria = R"(
    INSERT INTO ProcessosKervo (prcID, entCodigo, tprID, prcNumProcesso, prcDataProcesso, prcCartaGabinete)
        VALUES (7, '01234', 1, '15414.000001/2009-10', '2009-03-02', '00123/09');
)";

} // namespace vek::test
