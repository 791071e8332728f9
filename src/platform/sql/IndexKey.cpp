/*
 * Turns the parts of an index key into one byte string, so that keys can be compared or looked up
 * as plain bytes. Both indexKey overloads, one reading a statement's row and one reading variants,
 * go through number and bytes, so the same key gives the same bytes from either side.
 */
#include "platform/sql/IndexKey.h"

#include <sqlite3.h>

namespace vek::sql {

namespace indexkey_detail {

void number(QByteArray &key, double v)
{
    // Integers and reals share one tag and one width, so 1 and 1.0 give the same bytes.
    key.append('N').append(reinterpret_cast<const char *>(&v), sizeof v);
}

// A text under its collation, or a blob as it is.
void bytes(QByteArray &key, bool text, QByteArray part, const QString &collation)
{
    if (text) {
        const QString c = collation.toUpper();
        if (c == QLatin1String("RTRIM"))
            while (part.endsWith(' '))
                part.chop(1);
        if (c == QLatin1String("NOCASE"))
            // The engine folds ASCII letters only.
            for (char &ch : part)
                if (ch >= 'A' && ch <= 'Z')
                    ch = char(ch - 'A' + 'a');
    }
    // Measured after trimming and folding: "ab  " under RTRIM counts 2. Without the length, the
    // keys ("aTb", "c") and ("a", "bTc") would both read TaTbTc.
    const int n = int(part.size());
    key.append(text ? 'T' : 'B').append(reinterpret_cast<const char *>(&n), sizeof n).append(part);
}

} // namespace indexkey_detail

bool indexKey(sqlite3_stmt *st, int first, const QStringList &collations, QByteArray &key)
{
    using namespace indexkey_detail;
    key.clear();
    for (qsizetype k = 0; k < collations.size(); ++k) {
        const int c = first + int(k);
        const int tipo = sqlite3_column_type(st, c);
        // key may already hold the earlier parts here, so its content means nothing when the
        // result is false.
        if (tipo == SQLITE_NULL)
            return false;
        if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
            number(key, sqlite3_column_double(st, c));
            continue;
        }
        // The pointer is fetched before the length: reading the text may convert the value, and
        // sqlite3_column_bytes then counts the converted bytes.
        const char *p = tipo == SQLITE_TEXT ? reinterpret_cast<const char *>(sqlite3_column_text(st, c))
                                            : static_cast<const char *>(sqlite3_column_blob(st, c));
        bytes(key, tipo == SQLITE_TEXT, QByteArray(p, sqlite3_column_bytes(st, c)), collations.at(k));
    }
    return true;
}

std::optional<QByteArray> indexKey(const QVariantList &parts, const QStringList &collations)
{
    using namespace indexkey_detail;
    QByteArray key;
    for (qsizetype k = 0; k < collations.size(); ++k) {
        // value() gives an invalid variant past the end, so a list shorter than collations yields
        // no key, just as a null part does.
        const QVariant &v = parts.value(k);
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            number(key, v.toDouble());
            break;
        case QMetaType::QString:
            bytes(key, true, v.toString().toUtf8(), collations.at(k));
            break;
        case QMetaType::QByteArray:
            bytes(key, false, v.toByteArray(), collations.at(k));
            break;
        default:
            return std::nullopt;
        }
    }
    return key;
}

} // namespace vek::sql
