#pragma once

#include "platform/sql/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// How values travel between C++ and the database: dates as ISO text, Booleans
// as -1/0, NULL as an invalid or null QVariant.
namespace vek::sql {

QString dateToSql(QDate d);                 // 'YYYY-MM-DD' without quotes
QString dateTimeToSql(const QDateTime &dt); // date alone at midnight, else 'YYYY-MM-DD HH:MM:SS'

// Value as it is bound or stored; the type, when known, decides how a text or
// number is written (a Boolean field given "true" stores -1).
QVariant toSql(const QVariant &value, FieldType type = FieldType::Unknown);

bool isNull(const QVariant &v);
QDate toDate(const QVariant &v);           // invalid QDate for NULL or unreadable text
QDateTime toDateTime(const QVariant &v);
bool toBool(const QVariant &v);            // any non-zero number is true
double toDouble(const QVariant &v, double ifNull = 0.0); // text through textToDouble
qint64 toInt(const QVariant &v, qint64 ifNull = 0);
QString toText(const QVariant &v);         // NULL gives ""
// A number written as SQL writes it ("1234.5") or as the system shows it
// ("1.234,56"), blanks around it ignored; false for anything else.
bool textToDouble(const QString &text, double *value);

// Literals for SQL texts that our generators write (rule compiler, substitution).
QString textLiteral(const QString &s);     // 'O''Brien'
QString dateLiteral(QDate d);              // '2009-07-01'
QString numberLiteral(double v);           // "." as decimal separator, no exponent
// A table or column name read from the catalogue or the schema, quoted so that
// any character of it stays part of the name, also through normalizeJet:
// `Pessoas`, `a``b`. Every name pasted into SQL goes through it.
QString identifierLiteral(const QString &name);

} // namespace vek::sql
