#pragma once

// A key as a unique index compares it: each part under its collation (the
// engine's BINARY, NOCASE, RTRIM), numbers by their value, as bytes that are
// equal exactly when the index takes the two keys for one. A key with a null
// part is never the same as another (a unique index admits it twice), and
// has no such bytes.

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <optional>

struct sqlite3_stmt;

namespace vek::sql {

// The key held in the columns of a row from first on, one for each collation;
// false when a part is null.
bool indexKey(sqlite3_stmt *st, int first, const QStringList &collations, QByteArray &key);
// The same of values as engine::value reads them.
std::optional<QByteArray> indexKey(const QVariantList &parts, const QStringList &collations);

} // namespace vek::sql
