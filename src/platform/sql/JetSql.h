#pragma once

#include <QString>

namespace vek::sql {

// Turns Jet SQL that arrives as data (stored rules, templates, distributed
// statements) into SQLite SQL: date literals in every Jet form become ISO
// literals, True/False/Yes/No become -1/0, double-quoted strings become
// single-quoted, & becomes ||, Mod becomes %, TOP n becomes LIMIT n,
// DISTINCTROW becomes DISTINCT, DELETE * FROM loses its *, and calls of
// ISNULL, LEFT and RIGHT are written [ISNULL](...) (keywords to SQLite).
// Literals, bracketed names and parameters pass unchanged; applying it twice
// changes nothing more.
QString normalizeJet(const QString &sql);

// Reads the text between the # signs of a Jet date literal; invalid when it is
// not one. Accepts m/d/yyyy, m/yyyy, yyyy/m/d, yyyy-m-d, optional time, blanks.
struct JetDate {
    bool valid = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool hasTime = false;
};
JetDate parseJetDate(const QString &inside);

} // namespace vek::sql
