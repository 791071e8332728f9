#pragma once

// The property register as plain functions: the list and the states valid in
// a month, the new code, the count of other properties with an RGI and the
// question it asks, and the delete guard. The windows (CadImoveis.h) wire
// them up.

#include <QDate>
#include <QString>

#include <optional>

namespace vek::sql {
class Connection;
}

inline constexpr int QuadroImoveis = 3;

// The list (parameter entCodigo), ordered by RGI; the states valid in a month (parameter mes).
QString SqlCadImoveis();
QString SqlUFsVigentes();

// The company's largest property code plus 1 (1 for its first property).
int ProximoImoCodigo(vek::sql::Connection &conexao, const QString &empresa);

// The company's properties with the RGI, but the one being edited.
int ContaImoveisRGI(vek::sql::Connection &conexao, const QString &empresa, const QString &rgi,
                    std::optional<int> editando);
// "Há 1 imóvel cadastrado com este RGI. Deseja continuar?" and its plural.
QString PerguntaRGI(int quantidade);

// The message that refuses deleting the property (asset lines of any month,
// the quarterly questionnaire's property pages), empty when it may go.
QString VinculoImovel(vek::sql::Connection &conexao, const QString &empresa, int imoCodigo);
