#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace vek {

// Base of every exception the system raises; carries the text shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString &message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Silent abort: leaves the current operation without showing anything.
class Abort : public Exception {
public:
    Abort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A text that cannot be read as the number or date it should be.
class ConvertError : public Exception {
public:
    using Exception::Exception;
};

// A statement the database refused; the text is the engine's own.
class DatabaseError : public Exception {
public:
    DatabaseError(const QString &message, QString sql = {}, int code = 0)
        : Exception(message), sql_(std::move(sql)), code_(code)
    {
    }
    const QString &sql() const { return sql_; }
    // The engine's result code (primary or extended), 0 when none was given.
    int code() const { return code_; }

private:
    QString sql_;
    int code_;
};

// A write refused because it would leave a row without the row it refers to
// (or a referred row without its dependants); the statement changed nothing.
class ReferenceError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

} // namespace vek
