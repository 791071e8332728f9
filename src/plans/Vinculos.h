#pragma once

// The delete guards of the company registers: a table that refers to a
// record and the message that refuses the delete while it holds rows.

#include "platform/sql/Connection.h"

#include <QString>

#include <span>

struct TVinculo {
    const char *Tabela;
    const char *Mensagem;
};

// The message of the first table, in the order given, that holds rows of the
// company with the code in the column; empty when none does.
inline QString PrimeiroVinculo(vek::sql::Connection &conexao, std::span<const TVinculo> vinculos, const char *coluna,
                               const QString &empresa, int codigo)
{
    for (const TVinculo &v : vinculos) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND %2 = :codigo")
                                .arg(QLatin1String(v.Tabela), QLatin1String(coluna));
        if (conexao.scalar(sql, {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("codigo"), codigo}}).toInt() > 0)
            return QString::fromUtf8(v.Mensagem);
    }
    return {};
}
