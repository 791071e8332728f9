/*
 * Fails writes by way of the layer's write hook: with limite 8192, one ending at 8192 passes and
 * one ending at 8193 gets codigo.
 */
#include "support/DiscoCheio.h"

#include <QByteArray>

namespace vek::test {

DiscoCheio::DiscoCheio(const QString &final, qint64 limite, int codigo)
    : camada_({[final = final.toUtf8(), limite, codigo](const QByteArray &nome, sqlite3_int64 fim) {
                   return !nome.isEmpty() && nome.endsWith(final) && fim > limite ? codigo : SQLITE_OK;
               },
               {}})
{
}

} // namespace vek::test
