#pragma once

// The rows of every table of a database by key, taken at one moment, and
// what changed between two such pictures: the tests that walk every window
// tell what each window wrote with it.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::sql {
class Connection;
}

namespace vek::test {

class Retrato {
public:
    // Every table's rows by key (the primary key's values, every column's in
    // a table without one, or the columns chaves names for a table: a row a
    // window stores again under a new number is then the same row, its number
    // a changed column).
    explicit Retrato(vek::sql::Connection &c, const QMap<QString, QStringList> &chaves = {});

    // A column of a row changed, or of a row added (antes NULL, nova), or a
    // row removed (coluna empty, antes the row as text).
    struct Diferenca {
        QString tabela, linha, coluna;
        QVariant antes, depois;
        bool nova = false;
        QVariant campo; // the row's cmpID, where it has one
    };

    QList<Diferenca> diferencas(const Retrato &depois) const;

    // A changed value (or removed row) as one key.
    static QString Onde(const Diferenca &d);
    // A value as a failure shows it: NULL, a double with all its digits, a text in quotes.
    static QString valor(const QVariant &v);
    // The change as a failure tells it ("Tabela.coluna [linha]: antes → depois").
    static QString Texto(const Diferenca &d);

private:
    struct Tabela {
        QStringList colunas;
        QMap<QString, QVariantList> linhas;
    };

    void le(vek::sql::Connection &c, const QString &nome, const QStringList &chave);
    static bool igual(const QVariant &a, const QVariant &b);
    static QString texto(const Tabela &t, const QVariantList &linha);

    QMap<QString, Tabela> tabelas_;
};

} // namespace vek::test
