/*
 * Reads every table of a database into memory as rows under a key text, and compares two such
 * pictures value by value. The constructor fills tabelas_ through le(); diferencas() is called on
 * the earlier picture with the later one as its argument. Rows are matched by key text alone, so
 * both pictures must be taken with the same key columns. The same value texts serve to build the
 * keys and to word the failures.
 */
#include "support/Retrato.h"

#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace vek::test {

Retrato::Retrato(vek::sql::Connection &c, const QMap<QString, QStringList> &chaves)
{
    // An entry in chaves replaces the primary key; a table with neither gets an empty list, which
    // le() takes as every column.
    for (const QString &nome : vek::sql::tableNames(c))
        le(c, nome, chaves.value(nome, vek::sql::primaryKeyColumns(c, nome)));
}

QList<Retrato::Diferenca> Retrato::diferencas(const Retrato &depois) const
{
    QList<Diferenca> r;
    for (auto t = depois.tabelas_.cbegin(); t != depois.tabelas_.cend(); ++t) {
        const Tabela antes = tabelas_.value(t.key());
        const Tabela &agora = t.value();
        // The column's spelling may vary in case between tables. The index is -1 in a table
        // without it, and campo then stays null.
        const int campo = int(agora.colunas.indexOf(QRegularExpression(QStringLiteral("^cmpID$"),
                                                                        QRegularExpression::CaseInsensitiveOption)));
        // Columns are compared by position. An added row has an empty velha, whose values read as
        // null, so just its columns that hold something are reported.
        for (auto l = agora.linhas.cbegin(); l != agora.linhas.cend(); ++l) {
            const bool nova = !antes.linhas.contains(l.key());
            const QVariantList velha = antes.linhas.value(l.key());
            for (int i = 0; i < agora.colunas.size(); ++i)
                if (!igual(velha.value(i), l.value().value(i)))
                    r.append({t.key(), l.key(), agora.colunas.at(i), velha.value(i), l.value().value(i), nova,
                              campo >= 0 ? l.value().value(campo) : QVariant()});
        }
        for (auto l = antes.linhas.cbegin(); l != antes.linhas.cend(); ++l)
            if (!agora.linhas.contains(l.key()))
                r.append({t.key(), l.key(), QString(), texto(antes, l.value()), QVariant(), false, QVariant()});
    }
    return r;
}

void Retrato::le(vek::sql::Connection &c, const QString &nome, const QStringList &chave)
{
    vek::sql::Query q(c, QStringLiteral("SELECT * FROM %1").arg(vek::sql::identifierLiteral(nome)));
    q.exec();
    Tabela &t = tabelas_[nome];
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i)
        t.colunas << registro.fieldName(i);
    while (q.next()) {
        QVariantList linha;
        for (int i = 0; i < t.colunas.size(); ++i)
            linha << q.value(i);
        QStringList k;
        for (int i = 0; i < t.colunas.size(); ++i)
            if (chave.isEmpty() || chave.contains(t.colunas.at(i), Qt::CaseInsensitive))
                k << t.colunas.at(i) + QLatin1Char('=') + valor(linha.at(i));
        // The second of two equal rows becomes "a=1 #2"; a third finds that taken and becomes "a=1
        // #3".
        QString nomeLinha = k.join(QStringLiteral(", "));
        // Equal rows of a table without a key, told apart by their order.
        for (int n = 2; t.linhas.contains(nomeLinha); ++n)
            nomeLinha = k.join(QStringLiteral(", ")) + QStringLiteral(" #%1").arg(n);
        t.linhas.insert(nomeLinha, linha);
    }
}

// NULL equals only NULL. If either side is text both are compared as text, otherwise as numbers,
// so an integer 2 equals a real 2.0.
bool Retrato::igual(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

QString Retrato::texto(const Tabela &t, const QVariantList &linha)
{
    QStringList r;
    for (int i = 0; i < t.colunas.size(); ++i)
        r << t.colunas.at(i) + QLatin1Char('=') + valor(linha.at(i));
    return r.join(QStringLiteral(", "));
}

QString Retrato::Onde(const Diferenca &d)
{
    return d.tabela + QLatin1Char('|') + d.linha + QLatin1Char('|') + d.coluna;
}

QString Retrato::valor(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    // Seventeen significant digits tell any two different doubles apart: 0.1 reads
    // 0.10000000000000001.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    return v.toString();
}

QString Retrato::Texto(const Diferenca &d)
{
    if (d.coluna.isEmpty())
        return QStringLiteral("%1 [%2]: linha apagada (%3)").arg(d.tabela, d.linha, d.antes.toString());
    // One arg() call fills all the places in a single pass, so a "%1" inside a value stays as it
    // is.
    return QStringLiteral("%1.%2 [%3]%4: %5 → %6")
        .arg(d.tabela, d.coluna, d.linha, d.nova ? QStringLiteral(" (linha nova)") : QString(), valor(d.antes),
             valor(d.depois));
}

} // namespace vek::test
