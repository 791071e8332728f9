#pragma once

#include <QByteArrayView>
#include <QMetaType>
#include <QString>
#include <compare>

namespace vek::text {

// An exact decimal number for sums that must not drift: amounts read from
// text files are added as written, so that a total compares with a limit
// ("a difference of at most 1,00") exactly as a person adding them would.
// Held as a count of 10^-12 units in 128 bits; a number written with more
// than twelve decimals is rounded there, half away from zero. A sum beyond
// about 10^26 raises vek::Exception.
class Decimal {
public:
    static constexpr int Scale = 12;

    constexpr Decimal() = default;
    static Decimal fromInt(qint64 value);
    // The number those digits write with that many of them (0 to Scale)
    // after the separator, digits below 10^18: fromScaled(102500, 2) is
    // 1025,00, as parse reads "1025,00".
    static Decimal fromScaled(unsigned long long digits, int decimals)
    {
        Decimal d;
        d.units_ = __int128(digits) * __int128(potencias_[Scale - decimals]);
        return d;
    }
    // The double as the system shows it: its 15 significant digits
    // (shownDecimal), so that the stored 1235.56 is 1235,56 and not the
    // binary value next to it. Infinite and NaN values give 0.
    static Decimal fromDouble(double value);

    // The grammar: an optional "+" or "-", digits, and at most one decimal
    // separator anywhere among them, with at least one digit in all ("12",
    // "-0012,50", ",5", "7,"). Nothing else: no blanks, no thousands
    // separators, no exponent. False (and *out untouched) for anything else.
    [[gnu::always_inline]] static bool parse(QByteArrayView text, Decimal *out, char decimalSeparator = ',')
    {
        // The common text of an amount (at most 18 digits, at most Scale of
        // them after the separator) is read here in 64 bits: the statistics
        // files hold millions of them. Anything else takes the general way.
        const char *c = text.data();
        const char *const fim = c + text.size();
        bool negativo = false;
        if (c < fim && (*c == '+' || *c == '-')) {
            negativo = *c == '-';
            ++c;
        }
        unsigned long long v = 0;
        int n = 0;
        const char *ponto = nullptr;
        for (; c < fim; ++c) {
            const unsigned d = unsigned(static_cast<unsigned char>(*c)) - '0';
            if (d < 10) {
                v = v * 10 + d;
                ++n;
            } else if (*c == decimalSeparator && !ponto) {
                ponto = c;
            } else {
                return false;
            }
        }
        const int decimais = ponto ? int(fim - ponto - 1) : 0;
        if (n == 0 || n > 18 || decimais > Scale)
            return parseGeral(text, out, decimalSeparator);
        // 18 digits times 10^12 stays far inside 128 bits.
        const __int128 u = __int128(v) * __int128(potencias_[Scale - decimais]);
        out->units_ = negativo ? -u : u;
        return true;
    }

    Decimal operator-() const;
    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const;
    // The product, its digits beyond the Scale-th decimal rounded half away
    // from zero; a product beyond about 10^26 raises vek::Exception.
    Decimal operator*(Decimal other) const;
    Decimal &operator+=(Decimal other) { return *this = *this + other; }
    Decimal &operator-=(Decimal other) { return *this = *this - other; }
    std::strong_ordering operator<=>(const Decimal &other) const = default;
    bool operator==(const Decimal &other) const = default;

    Decimal abs() const { return units_ < 0 ? -*this : *this; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    double toDouble() const;

    // Rounded to the decimals (half away from zero) and written with a
    // decimal comma, with "." between thousands when asked: 1234.5 at two
    // places with thousands is "1.234,50". A value that rounds to zero has
    // no sign.
    QString toText(int decimals, bool thousands) const;

    // Rounded to the decimals, a half away from zero, as toText writes it:
    // 10,125 gives 10,13 and -10,125 gives -10,13 at two places.
    Decimal rounded(int decimals) const;

    // Rounded to the decimals, a half going to the even last digit:
    // 10,125 gives 10,12 and 10,135 gives 10,14 at two places.
    Decimal roundedHalfEven(int decimals) const;

private:
    static bool parseGeral(QByteArrayView text, Decimal *out, char decimalSeparator);
    static constexpr unsigned long long potencias_[Scale + 1] = {
        1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
        1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL};

    __int128 units_ = 0;
};

} // namespace vek::text

// Carried in a QVariant, a decimal keeps its digits: a report prints a
// total held so as it is (vek::report::displayValue).
Q_DECLARE_METATYPE(vek::text::Decimal)
