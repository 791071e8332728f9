#pragma once

// What the contract windows' files share: the connection they work on and
// the month from which the companies page lists insurers too.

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

inline const QDate Setembro2008(2008, 9, 1);

} // namespace cadcontratosrsg_detail
