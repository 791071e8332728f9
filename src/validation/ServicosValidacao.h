#pragma once

// What the rule compiler and the parameter substitution take from the
// validation run's data module: the standard parameters of the current company
// and month, and the quadros in force for them. These two functions are the
// one place where that happens.

#include <QStringList>

class TParametros;
namespace vek::sql {
class Connection;
}

// Empties the list and defines the standard parameters of the current company
// (EmpresaAtual) and month (MesAnoAtual): ENTCODIGO, MRFMESANO,
// MRFMESANOCIRCULANTEANTERIOR, ENTCODIGOCIRCULANTEANTERIOR, ENTCODIGO_X1,
// VALSITUPLANO, PERMITEBLOQ, PERMITEBLOQBV, TRUE, FALSE,
// MRFMESANOLRATIVOLIQUIDO, MRFMESANOMINPREMIORETIDO, MRFMESANOMAXPREMIORETIDO,
// MRFMESANOLRTRIMANTERIOR and ENTCODIGOLRTRIMANTERIOR.
void ParametrosPadraoCompilacao(vek::sql::Connection &conexao, TParametros &parametros);

// The quaIDs in force for the current company's market and operations in the
// current month, in their QUAORDEM order.
QStringList QuadrosVigentesAtuais(vek::sql::Connection &conexao);
