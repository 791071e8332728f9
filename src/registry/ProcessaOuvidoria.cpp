/*
 * Keeps the ombudsman query ready but closed; AbreProcessos binds the connection and the company
 * each time it opens it.
 */
#include "registry/ProcessaOuvidoria.h"

#include "frame/Global.h"
#include "platform/data/DataSet.h"

TdmProcessaOuvidoria *dmProcessaOuvidoria = nullptr;

TdmProcessaOuvidoria::TdmProcessaOuvidoria(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmProcessaOuvidoria"));
    sqlProcessos = new vek::data::DataSet(this);
    sqlProcessos->setObjectName(QStringLiteral("sqlProcessos"));
    sqlProcessos->setSql(QStringLiteral("SELECT * FROM ProcessosKervo WHERE substr(entCodigo, 1, 5) = :entidade "
                                        "AND tprID = 1 ORDER BY entCodigo DESC"));
    sqlProcessos->setReadOnly(true);
    dmProcessaOuvidoria = this;
}

// Clears the global only while it still points here, so destroying an older module leaves a newer
// one registered.
TdmProcessaOuvidoria::~TdmProcessaOuvidoria()
{
    if (dmProcessaOuvidoria == this)
        dmProcessaOuvidoria = nullptr;
}

void TdmProcessaOuvidoria::AbreProcessos(const QString &entidade)
{
    sqlProcessos->close();
    // The database may have been opened (or changed) since start-up.
    sqlProcessos->setConnection(ConexaoBase);
    // Cut to five characters because the SQL compares with substr(entCodigo, 1, 5); a longer value
    // would match no row.
    DefineParametro(*sqlProcessos, QStringLiteral("entidade"), entidade.left(5), vek::FieldType::String);
    sqlProcessos->open();
}
