#pragma once

// A statement run straight on the engine, without the Qt layer: for hot paths
// that prepare a text once and read its rows (the validation run reads a few
// thousand rule statements). Values read as Query::value gives them: an
// integer as qlonglong, a real as double, text as QString, a blob as
// QByteArray and null as a null QString variant; column names without their
// double quotes. The text takes no parameters and holds one statement.

#include "platform/sql/Connection.h"

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace vek::sql {

class Statement {
public:
    Statement(Connection &connection, const QString &sql); // prepares; throws DatabaseError
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // The next row; false after the last. An error of the engine on any row
    // throws DatabaseError.
    bool next();
    int columnCount() const { return columns_; }
    QString columnName(int i) const;
    int fieldIndex(const QString &name) const; // without regard to case; -1 when missing
    QVariant value(int i) const;
    // toDouble(value(i)) without building the variant for numbers and null.
    double toDouble(int i) const;
    // toText(value(i)) without building the variant for text and null.
    QString text(int i) const;

private:
    QString sql_;
    sqlite3_stmt *stmt_ = nullptr;
    sqlite3 *db_ = nullptr;
    int columns_ = 0;
};

} // namespace vek::sql
