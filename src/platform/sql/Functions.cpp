#include "platform/sql/Functions.h"

#include "platform/sql/Values.h"
#include "platform/text/Characters.h"
#include "platform/text/Format.h"

#include <cstdint>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace vek::sql {

namespace {

QString argText(sqlite3_value *v)
{
    const unsigned char *t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t), sqlite3_value_bytes(v)) : QString();
}

bool argNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Number of a value as Jet reads it: numbers as they are, text through
// textToDouble; ok is false for text that is not a number.
double argNumber(sqlite3_value *v, bool *ok)
{
    *ok = true;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default: {
        double d = 0.0;
        *ok = textToDouble(argText(v), &d);
        return *ok ? d : 0.0;
    }
    }
}

void resultNumber(sqlite3_context *ctx, double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9.2e18)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    else
        sqlite3_result_double(ctx, d);
}

void fnInt(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    bool ok;
    const double d = argNumber(a[0], &ok);
    if (!ok)
        return sqlite3_result_error(ctx, "INT: argumento não numérico", -1);
    resultNumber(ctx, std::floor(d));
}

// ROUNDHALFUP(x, d): x rounded to d decimals on its decimal value, halves
// towards the greater value (2.125 -> 2.13, -2.125 -> -2.12).
void fnRoundHalfUp(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    bool ok, casasOk;
    const double d = argNumber(a[0], &ok);
    const double casas = argNumber(a[1], &casasOk);
    if (!ok || !casasOk || casas < 0 || casas > 15)
        return sqlite3_result_error(ctx, "ROUNDHALFUP: argumento não numérico", -1);
    sqlite3_result_double(ctx, vek::text::roundTo(d, int(casas), vek::text::Halves::Up));
}

void fnIsNull(sqlite3_context *ctx, int, sqlite3_value **a)
{
    sqlite3_result_int(ctx, argNull(a[0]) ? -1 : 0);
}

void fnUCase(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(a[0]).toUpper());
}

void fnLCase(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(a[0]).toLower());
}

// LEFT, RIGHT, MID and LEN count characters as the engine's substr() and
// length() do: a character beyond U+FFFF is one, never cut in half.
void fnLeft(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, text::leftCharacters(argText(a[0]), sqlite3_value_int(a[1])));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, text::rightCharacters(argText(a[0]), sqlite3_value_int(a[1])));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    const QString s = argText(a[0]);
    const QString rest = s.mid(text::unitsOfCharacters(s, qMax(1, sqlite3_value_int(a[1])) - 1));
    resultText(ctx, argc > 2 ? text::leftCharacters(rest, sqlite3_value_int(a[2])) : rest);
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(text::characterCount(argText(a[0]))));
}

QDate argDate(sqlite3_value *v) { return toDate(argText(v)); }

template <int Part>
void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    const QDate d = argDate(a[0]);
    if (!d.isValid())
        return sqlite3_result_error(ctx, "data inválida", -1);
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void fnFormat(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_null(ctx);
    const QString pattern = argText(a[1]);
    const bool datePattern = pattern.contains(QLatin1Char('y'), Qt::CaseInsensitive)
        || pattern.contains(QLatin1Char('d'), Qt::CaseInsensitive)
        || (pattern.contains(QLatin1Char('m'), Qt::CaseInsensitive) && !pattern.contains(QLatin1Char('0')));
    if (datePattern && sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        const QDateTime dt = toDateTime(argText(a[0]));
        if (dt.isValid())
            return resultText(ctx, text::formatDateTime(pattern, dt));
    }
    bool ok;
    const double d = argNumber(a[0], &ok);
    if (!ok)
        return resultText(ctx, argText(a[0]));
    resultText(ctx, text::formatFloat(pattern, d));
}

void fnCDbl(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_error(ctx, "Uso inválido de Nulo", -1);
    bool ok;
    const double d = argNumber(a[0], &ok);
    if (!ok)
        return sqlite3_result_error(ctx, "Tipos incompatíveis", -1);
    sqlite3_result_double(ctx, d);
}

// CLng and CInt round halves to the even neighbour.
void fnCLng(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_error(ctx, "Uso inválido de Nulo", -1);
    bool ok;
    const double d = argNumber(a[0], &ok);
    if (!ok)
        return sqlite3_result_error(ctx, "Tipos incompatíveis", -1);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::nearbyint(d)));
}

void fnCStr(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_error(ctx, "Uso inválido de Nulo", -1);
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
        return resultText(ctx, QString::number(sqlite3_value_int64(a[0])));
    case SQLITE_FLOAT:
        return resultText(ctx, numberLiteral(sqlite3_value_double(a[0])));
    default:
        return resultText(ctx, argText(a[0]));
    }
}

// Val: the longest leading number of the text, "." as decimal point, blanks ignored.
void fnVal(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return sqlite3_result_error(ctx, "Uso inválido de Nulo", -1);
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT)
        return sqlite3_result_value(ctx, a[0]);
    QString s = argText(a[0]);
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    int i = 0;
    QString num;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        num += s[i++];
    bool dot = false;
    while (i < s.size() && (s[i].isDigit() || (!dot && s[i] == QLatin1Char('.')))) {
        dot = dot || s[i] == QLatin1Char('.');
        num += s[i++];
    }
    bool ok = false;
    const double d = num.toDouble(&ok);
    resultNumber(ctx, ok ? d : 0.0);
}

void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **a)
{
    if (!argNull(a[0]))
        return sqlite3_result_value(ctx, a[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, a[1]);
    sqlite3_result_int(ctx, 0);
}

// EXACTSUM(x): the sum of the values as decimals, each number as it is
// shown (its 15 significant digits), so that no cent drifts however wide the
// total: 2 x 8765432109876.54 gives 17530864219753.08, where a sum of doubles
// holds only the nearest binary value. The total comes back as the text of
// the number (numberText: "-59999999999999.94"), which the reports print
// exactly; NULL when every value is NULL, as SUM.
struct ExactSum {
    text::Decimal total;
    bool failed;
};

// A value as EXACTSUM adds it; throws beyond the decimals' range.
text::Decimal argDecimal(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return text::Decimal::fromInt(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return text::Decimal::fromDouble(sqlite3_value_double(v));
    default:
        return toDecimal(argText(v));
    }
}

// The sum in the aggregate's memory, which SQLite gives zeroed and aligned
// to 8 bytes only: room is asked for the alignment the decimal needs.
ExactSum *sumOf(sqlite3_context *ctx, bool make)
{
    void *p = sqlite3_aggregate_context(ctx, make ? int(sizeof(ExactSum) + alignof(ExactSum)) : 0);
    if (!p)
        return nullptr;
    const auto a = (reinterpret_cast<std::uintptr_t>(p) + alignof(ExactSum) - 1) & ~std::uintptr_t(alignof(ExactSum) - 1);
    return reinterpret_cast<ExactSum *>(a);
}

const char *const ExactSumOverflow = "O valor excede o limite dos cálculos com decimais.";

void exactSumStep(sqlite3_context *ctx, int, sqlite3_value **a)
{
    if (argNull(a[0]))
        return;
    ExactSum *soma = sumOf(ctx, true);
    if (!soma)
        return sqlite3_result_error_nomem(ctx);
    if (soma->failed)
        return;
    try {
        soma->total += argDecimal(a[0]);
    } catch (const std::exception &) {
        soma->failed = true;
    }
}

void exactSumFinal(sqlite3_context *ctx)
{
    const ExactSum *soma = sumOf(ctx, false);
    if (!soma)
        return sqlite3_result_null(ctx);
    if (soma->failed)
        return sqlite3_result_error(ctx, ExactSumOverflow, -1);
    resultText(ctx, numberText(soma->total));
}

// EXACTADD(x, y, ...): the sum of the arguments as EXACTSUM adds a column, a
// NULL counting 0, for a line's total of several columns.
void fnExactAdd(sqlite3_context *ctx, int argc, sqlite3_value **a)
{
    text::Decimal total;
    try {
        for (int i = 0; i < argc; ++i)
            if (!argNull(a[i]))
                total += argDecimal(a[i]);
    } catch (const std::exception &) {
        return sqlite3_result_error(ctx, ExactSumOverflow, -1);
    }
    resultText(ctx, numberText(total));
}

struct FunctionDef {
    const char *name;
    int args;
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
};

const FunctionDef functions[] = {
    {"INT", 1, fnInt},       {"ISNULL", 1, fnIsNull},  {"UCASE", 1, fnUCase},
    {"LCASE", 1, fnLCase},   {"LEFT", 2, fnLeft},      {"RIGHT", 2, fnRight},
    {"MID", 2, fnMid},       {"MID", 3, fnMid},        {"LEN", 1, fnLen},
    {"YEAR", 1, fnDatePart<0>}, {"MONTH", 1, fnDatePart<1>}, {"DAY", 1, fnDatePart<2>},
    {"FORMAT", 2, fnFormat}, {"CDBL", 1, fnCDbl},      {"CLNG", 1, fnCLng},
    {"CINT", 1, fnCLng},     {"CSTR", 1, fnCStr},      {"VAL", 1, fnVal},
    {"NZ", 1, fnNz},         {"NZ", 2, fnNz},          {"ROUNDHALFUP", 2, fnRoundHalfUp},
    {"EXACTADD", -1, fnExactAdd},
};

} // namespace

void registerJetFunctions(sqlite3 *db)
{
    if (!db)
        return;
    for (const FunctionDef &f : functions)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn,
                                   nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "EXACTSUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               exactSumStep, exactSumFinal, nullptr);
}

} // namespace vek::sql
