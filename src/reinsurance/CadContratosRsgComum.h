#pragma once

// What the contract windows' files share: the connection they work on.

#include "frame/Global.h"
#include "platform/data/DataSet.h"

namespace cadcontratosrsg_detail {

inline vek::sql::Connection &Conexao()
{
    return *ConexaoBase;
}

inline vek::data::DataSet *Consulta(QObject *dono, const QString &sql)
{
    return new vek::data::DataSet(Conexao(), sql, dono);
}

} // namespace cadcontratosrsg_detail
