#pragma once

namespace vek::test {

class TestDb;

// Two small tables for the dataset and control tests: groups FxGrupos
// (graCodigo, graNome: 01 Patrimoniais, 02 Pessoas, 03 Transportes) and
// items FxItens (itmID 1 to 4, entCodigo, graCodigo, itmNome, itmValor,
// itmData, itmAtivo, itmObs, itmCPF).
void createFxTables(TestDb &db);

} // namespace vek::test
