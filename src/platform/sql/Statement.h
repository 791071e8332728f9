#pragma once

// A statement run straight on the engine, without the Qt layer: for hot paths
// that prepare a text once and read its rows (the validation run reads a few
// thousand rule statements). Values read as Query::value gives them: an
// integer as qlonglong, a real as double, text as QString, a blob as
// QByteArray and null as a null QString variant; column names without their
// double quotes. The text holds one statement; parameters (":name") are
// bound by name without regard to case, each occurrence of a name taking its
// value, and every parameter of the text must be given one.

#include "platform/sql/Connection.h"

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace vek::sql {

class Statement {
public:
    // Prepares and binds; throws DatabaseError.
    Statement(Connection &connection, const QString &sql, const Params &params = {});
    // The same from a text already in UTF-8, as the engine takes it.
    Statement(Connection &connection, const QByteArray &sqlUtf8, const Params &params = {});
    Statement(Connection &connection, const char *sqlUtf8, const Params &params = {})
        : Statement(connection, QByteArray(sqlUtf8), params)
    {
    }
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // The next row; false after the last. An error of the engine on any row
    // throws DatabaseError.
    bool next();
    // Runs a statement that returns no rows; the rows it changed.
    int execute();
    // The first column of the first row; null when there is no row.
    QVariant scalar();
    int columnCount() const { return columns_; }
    QString columnName(int i) const;
    int fieldIndex(const QString &name) const; // without regard to case; -1 when missing
    QVariant value(int i) const;
    // toDouble(value(i)) without building the variant for numbers and null.
    double toDouble(int i) const;
    // toText(value(i)) without building the variant for text and null.
    QString text(int i) const;
    // The same as UTF-8: a text column's bytes as stored, without decoding.
    QByteArray utf8(int i) const;

private:
    void prepare(Connection &connection, const Params &params);

    QByteArray sql_; // UTF-8
    sqlite3_stmt *stmt_ = nullptr;
    Connection *connection_ = nullptr;
    sqlite3 *db_ = nullptr;
    int columns_ = 0;
};

} // namespace vek::sql
