#pragma once

// What a file holds around its rows in conflict (Examination.h), read
// without its indexes: the rows under each unique key a version would take,
// under each key a version refers to, and those that refer to each
// version's key. The choices are proven against it (Choices.h): a reference
// the file held, to any version of a row that may be kept, is never broken by
// a choice; a reference the file did not hold never blocks one.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;

namespace vek::sql {

struct RowConflict;

// A row as the file holds it, for the sentences that name it.
struct RowRef {
    QString table;
    QStringList columns;
    qint64 rowid = 0;
    QVariantList values;
    friend bool operator==(const RowRef &, const RowRef &) = default;
};

// A reference of a table's rows (the child) to another table's (the parent),
// as the engine checks it: the parent's key columns compared under their
// collations.
struct ForeignKey {
    QString child;
    QStringList childColumns;
    QString parent;
    QStringList parentColumns;
    QStringList collations;
};

// A unique index of a table with rows in conflict.
struct UniqueKey {
    QString table;
    QString index;
    QStringList columns;
    QStringList collations;
};

// The rows of a table under one key.
struct KeyHolders {
    qint64 count = 0;
    // Those that are rows in conflict.
    QList<qint64> inConflict;
    // A few of the others, whole.
    QList<RowRef> others;
};

struct RelatedRows {
    // The references whose child or parent has rows in conflict.
    QList<ForeignKey> foreignKeys;
    QList<UniqueKey> uniqueKeys;
    // The rows under each key asked for, by holdersKey.
    QHash<QByteArray, KeyHolders> holders;

    // The rows of table under the key (IndexKey.h) of these columns: none
    // when the file has none.
    const KeyHolders &under(const QString &table, const QStringList &columns, const QByteArray &key) const;
};

QByteArray holdersKey(const QString &table, const QStringList &columns, const QByteArray &key);

// Reads them through a connection on the file (inside its read transaction);
// progress from 0 to 1.
RelatedRows readRelatedRows(sqlite3 *db, const QList<RowConflict> &conflicts,
                            const std::function<void(double)> &progress);

} // namespace vek::sql
