#pragma once

#include "platform/sql/Connection.h"
#include "platform/sql/Parameters.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace vek::sql {

// A statement over a Connection with named parameters (see Parameters).
// Reading goes forward only; the dataset layer builds on it for browsing.
class Query {
public:
    explicit Query(Connection &connection, const QString &sql = {});

    Connection &connection() const { return *connection_; }
    void setSql(const QString &sql);
    const QString &sql() const { return sql_; }

    Parameters &params() { return params_; }
    const Parameters &params() const { return params_; }
    Query &bind(const QString &name, const QVariant &value, FieldType type = FieldType::Unknown)
    {
        params_.set(name, value, type);
        return *this;
    }
    Query &bind(const Params &values);

    // Prepares the text at the first run (and after setSql or a reopening
    // of the connection); later runs bind the parameters again and reuse it.
    void exec();                      // throws DatabaseError
    bool next();
    bool isActive() const { return q_.isActive(); }
    void close() { q_.finish(); }

    QSqlRecord record() const { return q_.record(); }
    int fieldIndex(const QString &name) const; // without regard to case; -1 when missing
    QVariant value(int i) const { return q_.value(i); }
    QVariant value(const QString &name) const;  // throws DatabaseError for an unknown field
    int rowsAffected() const { return q_.numRowsAffected(); }
    QVariant lastInsertId() const { return q_.lastInsertId(); }
    // What the engine says of a result column: the type declared for it
    // ("VARCHAR(5)", "DATE"), the table and the column it comes from; "" for
    // an expression.
    QString declaredType(int column) const;
    QString originTable(int column) const;
    QString originColumn(int column) const;


private:
    sqlite3_stmt *statement() const;

    Connection *connection_;
    QString sql_;
    Parameters params_;
    QSqlQuery q_;
    bool prepared_ = false;
    quint64 session_ = 0; // the connection's session the statement was prepared in
};

// Groups writes: commits on commit(), rolls back when left without it. Nests
// through savepoints, so a routine may open one inside a caller's. The
// outermost one begins as a write transaction: while another program writes,
// it waits the connection's busy time-out and then fails with the database's
// "em uso" message, whatever the transaction reads before writing. After a
// fault of a file it read (the engine rolled everything back), commit()
// throws that fault's error, at any level.
class Transaction {
public:
    explicit Transaction(Connection &c);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }

private:
    Connection &c_;
    QString savepoint_; // empty for the outermost one
    bool active_ = false;
};

} // namespace vek::sql
