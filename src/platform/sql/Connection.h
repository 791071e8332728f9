#pragma once

#include "platform/sql/FileUse.h"
#include "platform/sql/Parameters.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <vector>

struct sqlite3;

namespace vek::sql {

// Named values for a statement: {{"entCodigo", code}, {"mrfMesAno", month}}.
using Params = QList<QPair<QString, QVariant>>;

// One connection to a database file. It stands in for an ADO connection: it
// keeps a connection string ("Data Source=<file>;..."), opens itself again when
// a statement runs while it is closed, and registers the Jet functions on open.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    QString connectionString() const { return connectionString_; }
    void setConnectionString(const QString &s);
    QString databaseName() const;           // the "Data Source" key
    void setDatabaseName(const QString &path);

    // How the program uses the connection's own file: ReadOnly opens it for
    // reading only, and a damaged one is never marked (FileUse.h).
    void setFileUse(FileUse use) { fileUse_ = use; }
    // How the program uses a file the connection has open: its own, or one
    // attached to it.
    FileUse fileUse(const QString &file) const;

    void open();                            // throws DatabaseError
    void open(const QString &path);
    void close();
    bool isOpen() const;
    void ensureOpen();                      // reopens a closed connection that has a file

    QSqlDatabase database() const;
    sqlite3 *handle() const;
    QString providerName() const { return QStringLiteral("SQLite"); }

    // Runs one statement; returns the number of rows changed.
    int execute(const QString &sql, const Params &params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});
    // Runs a script of several statements, without parameters.
    void executeScript(const QString &script);
    // Attaches a database file under a schema name ("ATTACH DATABASE"). A
    // file that cannot be attached (missing, damaged, no database) is that
    // file's failure, not the connection's: a DatabaseError the caller words,
    // and no file of the connection is checked or marked for it. A file the
    // program only reads (FileUse::ReadOnly) is never marked when a statement
    // finds it damaged.
    void attach(const QString &file, const QString &schema, FileUse use = FileUse::Written);

    // Open, and both the file and its directory may be written.
    bool isWritable() const;
    bool inTransaction() const;
    int transactionDepth() const { return transactionDepth_; }
    // What the outcome of the open transaction settles for objects that keep
    // a copy of what it wrote (a dataset's record, a control's "saved" mark):
    // onCommit runs once the changes made so far are committed for good (at
    // once outside a transaction), onRollback if they are rolled back instead
    // (never outside one). Neither runs once context is destroyed; they must not throw.
    void whenCommitted(QObject *context, std::function<void()> onCommit);
    void whenRolledBack(QObject *context, std::function<void()> onRollback);
    // A file the connection reads failed (damage, a read the disk refused):
    // what it had begun is rolled back, and until the outermost Transaction
    // object open on it ends, it writes nothing (a statement would otherwise
    // be written for good outside the transaction its caller began).
    void rollbackAfterFault();
    // Rolled back after a fault, its caller's transaction not yet ended.
    bool heldAfterFault() const { return heldAfterFault_; }
    // The error of that fault, kept until the transaction ends: a commit
    // throws it (the transaction it would commit is gone). Kept only while
    // writes are held.
    void keepFault(std::exception_ptr fault);
    std::exception_ptr heldFault() const { return heldFault_; }
    // Changes on every open and close: a statement prepared under another
    // value belongs to a closed session and is prepared again.
    quint64 session() const { return session_; }
    // Every connection of the process, open or closed, oldest first.
    static QList<Connection *> all();

signals:
    void opened();
    void closed();

private:
    friend class Transaction;
    struct Outcome {
        QPointer<QObject> context;
        std::function<void()> run;
        bool onCommit;
    };
    void beginLevel();
    void endLevel(bool committed);
    // The outermost transaction ended: writes held after a fault go on.
    void releaseAfterFault();
    QString name_;
    QString connectionString_;
    int transactionDepth_ = 0;
    std::vector<std::vector<Outcome>> outcomes_; // one list per open transaction level
    quint64 session_ = 0;
    bool heldAfterFault_ = false;
    std::exception_ptr heldFault_;
    FileUse fileUse_ = FileUse::Written;
    QStringList readOnlyAttached_; // files attached as FileUse::ReadOnly while open
};

// Raises the error of a statement the engine refused, as the user reads it
// (Errors.h: a Portuguese sentence, the engine's text after it): a broken
// reference as a ReferenceError, anything else as a DatabaseError, which
// keeps the engine's result code when there is one.
[[noreturn]] void throwStatementError(const QString &engineText, const QString &sql, int code = 0);

// Reads and writes one key of a connection string ("Data Source=x;Mode=y").
QString connectionStringKey(const QString &connectionString, const QString &key);
QString setConnectionStringKey(const QString &connectionString, const QString &key, const QString &value);

} // namespace vek::sql
