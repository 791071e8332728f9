#pragma once

#include "platform/sql/FieldType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace vek::sql {

// The named parameters of one SQL text. Names are matched without regard to
// case and a name used several times binds every occurrence. The text is
// rewritten with positional placeholders, so the engine never sees the names.
class Parameters {
public:
    struct Param {
        QString name;      // spelling of the first occurrence
        QVariant value;
        FieldType type = FieldType::Unknown;
        bool assigned = false;
    };

    void parse(const QString &sql);
    const QString &positionalSql() const { return positional_; }

    int count() const { return int(params_.size()); }
    QStringList names() const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    int indexOf(const QString &name) const;
    const Param &at(int i) const { return params_.at(i); }

    // Sets every parameter whose name matches; a name that matches nothing changes nothing.
    bool set(const QString &name, const QVariant &value, FieldType type = FieldType::Unknown);
    QVariant value(const QString &name) const;
    void clearValues();

    // Copies the values of the parameters of the same name from another list.
    void assignFrom(const Parameters &other);

    // Binds the values positionally; a parameter never set binds NULL.
    void bindTo(QSqlQuery &q) const;

private:
    QList<Param> params_;
    QList<int> occurrences_; // parameter index of each placeholder, in text order
    QString positional_;
};

// Finds the parameter names of a text, skipping literals, bracketed names and comments.
QStringList parameterNames(const QString &sql);

} // namespace vek::sql
