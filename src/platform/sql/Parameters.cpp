/*
 * Rewrites SQL with :name parameters into SQL with ? placeholders and binds the values by
 * position. parse uses scanParameters to find the names and records which parameter each
 * placeholder stands for; set and assignFrom fill in values, and bindTo walks that record to hand
 * them to a query. The query must have been prepared from the positional text of the same parse,
 * or the positions will not match.
 */
#include "platform/sql/Parameters.h"

#include "platform/sql/Values.h"

#include <QSqlQuery>

namespace vek::sql {

namespace {

// A digit cannot start a name, so :1 stays in the text as it is.
bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Calls onParam(start, length) for every ":name" outside literals and comments.
template <typename F>
void scanParameters(const QString &sql, F onParam)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const QChar q = c;
            ++i;
            while (i < n) {
                // A doubled quote is part of the literal, so in 'it''s :x' the :x is still text.
                if (sql.at(i) == q) {
                    if (i + 1 < n && sql.at(i + 1) == q) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
        } else if (c == QLatin1Char('[')) {
            // The first ] ends a bracketed name; without one, the rest of the text is skipped.
            const int close = int(sql.indexOf(QLatin1Char(']'), i + 1));
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const int eol = int(sql.indexOf(QLatin1Char('\n'), i));
            i = eol < 0 ? n : eol + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql.at(i + 1))
                   && (i == 0 || !isNameChar(sql.at(i - 1)))) {
            // A colon right after a name character does not get here: in 12:mm nothing is a
            // parameter.
            int j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            onParam(i, j - i);
            i = j;
        } else {
            ++i;
        }
    }
}

} // namespace

QStringList parameterNames(const QString &sql)
{
    Parameters p;
    p.parse(sql);
    return p.names();
}

// For "a = :Id OR b = :id" the result is "a = ? OR b = ?", one parameter spelled Id, and the
// occurrences 0, 0.
void Parameters::parse(const QString &sql)
{
    // Keep the values of parameters that survive a change of text.
    const QList<Param> old = params_;
    params_.clear();
    occurrences_.clear();
    positional_.clear();
    positional_.reserve(sql.size());
    int last = 0;
    scanParameters(sql, [&](int start, int len) {
        const QString name = sql.mid(start + 1, len - 1);
        int idx = indexOf(name);
        if (idx < 0) {
            Param p;
            p.name = name;
            for (const Param &o : old) {
                if (o.name.compare(name, Qt::CaseInsensitive) == 0) {
                    // Value, type and assigned flag carry over; only the spelling follows the new
                    // text.
                    p = o;
                    p.name = name;
                    break;
                }
            }
            params_.append(p);
            idx = int(params_.size()) - 1;
        }
        occurrences_.append(idx);
        positional_ += QStringView(sql).mid(last, start - last);
        positional_ += QLatin1Char('?');
        last = start + len;
    });
    positional_ += QStringView(sql).mid(last);
}

QStringList Parameters::names() const
{
    QStringList r;
    for (const Param &p : params_)
        r << p.name;
    return r;
}

// Accepts the name with or without its leading colon.
int Parameters::indexOf(const QString &name) const
{
    QStringView key(name);
    if (key.startsWith(QLatin1Char(':')))
        key = key.mid(1);
    for (int i = 0; i < params_.size(); ++i)
        if (QStringView(params_[i].name).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Parameters::set(const QString &name, const QVariant &value, FieldType type)
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    Param &p = params_[i];
    p.value = value;
    // Setting a value without a type keeps the type given earlier.
    if (type != FieldType::Unknown)
        p.type = type;
    p.assigned = true;
    return true;
}

// An unknown name and a parameter never set both give an invalid QVariant.
QVariant Parameters::value(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : params_[i].value;
}

// Types stay, so a value set later without one is still converted by the old type.
void Parameters::clearValues()
{
    for (Param &p : params_) {
        p.value = QVariant();
        p.assigned = false;
    }
}

void Parameters::assignFrom(const Parameters &other)
{
    for (const Param &o : other.params_)
        if (o.assigned)
            set(o.name, o.value, o.type);
}

void Parameters::bindTo(QSqlQuery &q) const
{
    // A name used twice is bound twice, once at each of its placeholders.
    for (int pos = 0; pos < occurrences_.size(); ++pos) {
        const Param &p = params_[occurrences_[pos]];
        q.bindValue(pos, toSql(p.value, p.type));
    }
}

} // namespace vek::sql
