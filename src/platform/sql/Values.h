#pragma once

#include "platform/sql/FieldType.h"
#include "platform/text/Decimal.h"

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
// A value as an exact decimal, for totals: a decimal as it is, an integer
// exactly, a double as it is shown (its 15 significant digits), a text as
// the number it writes (numberText's or the system's form); NULL and
// anything else give 0. Throws vek::Exception beyond the decimals' range.
text::Decimal toDecimal(const QVariant &v);
// An exact decimal as the text of a number SQL writes: "-17530864219753.08",
// "12", "0.5" (the form EXACTSUM returns).
QString numberText(const text::Decimal &d);
// Reads exactly that form (a sign, digits, "." and digits; no zeros in front
// of the integer part); false for any other text.
bool readNumberText(const QString &text, text::Decimal *d);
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
