#pragma once

// Big integers of the transmission's RSA side: the primes built from seed
// texts, the key pairs, the server's key received as byte strings and the
// blocks of the RSA block format. GMP does the arithmetic; the conversions,
// the probable-prime test and the prime search are ours, because the client
// and the server must reach the very same numbers.

#include <QByteArray>
#include <QString>
#include <array>
#include <compare>
#include <gmp.h>

// Signed integer of unbounded size. Zero is positive; copying copies the digits.
class TFGInt {
public:
    TFGInt();
    TFGInt(long valor);
    TFGInt(const TFGInt &outro);
    TFGInt(TFGInt &&outro) noexcept;
    TFGInt &operator=(const TFGInt &outro);
    TFGInt &operator=(TFGInt &&outro) noexcept;
    ~TFGInt();

    bool negativo() const { return mpz_sgn(valor_) < 0; }
    bool zero() const { return mpz_sgn(valor_) == 0; }
    bool par() const { return mpz_even_p(valor_) != 0; }
    // Binary digits of the magnitude, without leading zeros; 0 for zero.
    int numeroBits() const;
    QString paraDecimal() const;

    friend TFGInt operator+(const TFGInt &a, const TFGInt &b);
    friend TFGInt operator-(const TFGInt &a, const TFGInt &b);
    friend TFGInt operator*(const TFGInt &a, const TFGInt &b);
    friend TFGInt operator-(const TFGInt &a);
    friend bool operator==(const TFGInt &a, const TFGInt &b) { return mpz_cmp(a.valor_, b.valor_) == 0; }
    friend std::strong_ordering operator<=>(const TFGInt &a, const TFGInt &b)
    {
        return mpz_cmp(a.valor_, b.valor_) <=> 0;
    }

    // The GMP value, for the routines of this unit.
    mpz_srcptr mpz() const { return valor_; }
    mpz_ptr mpz() { return valor_; }

private:
    mpz_t valor_;
};

// --- conversions ------------------------------------------------------------

// The bytes read as an unsigned big-endian number; an empty string is no number.
TFGInt BytesParaFGInt(const QByteArray &bytes);
// Minimal unsigned big-endian bytes of a non-negative value (one 0 byte for zero).
QByteArray FGIntParaBytes(const TFGInt &x);
// Decimal text: leading characters other than digits and "-" are skipped, an
// optional "-" makes the value negative, the digits run to the first non-digit.
TFGInt DecimalParaFGInt(const QString &texto);
// Bit strings are texts of '0' and '1', most significant bit first.
QByteArray FGIntParaBits(const TFGInt &x);
TFGInt BitsParaFGInt(const QByteArray &bits);
QByteArray BytesParaBits(const QByteArray &bytes);
QByteArray BitsParaBytes(const QByteArray &bits);

// --- arithmetic ---------------------------------------------------------------

// Compares magnitudes only: -1 smaller, 0 equal, 1 greater.
int ComparaMagnitude(const TFGInt &a, const TFGInt &b);
// Half of an even number.
TFGInt Metade(const TFGInt &x);
// Remainder (0 to divisor - 1) by a small positive integer.
quint32 RestoPorInteiro(const TFGInt &x, quint32 divisor);
TFGInt MDC(const TFGInt &a, const TFGInt &b);
// The x from 0 to m - 1 with a * x = 1 (mod m); gcd(a, m) must be 1.
TFGInt InversoModular(const TFGInt &a, const TFGInt &m);
// base^expoente mod n, from 0 to n - 1 (expoente >= 0, n > 0).
TFGInt PotenciaModular(const TFGInt &base, const TFGInt &expoente, const TFGInt &modulo);

// --- primes -------------------------------------------------------------------

// The 1228 odd primes from 3 to 9973, in increasing order.
const std::array<quint16, 1228> &PrimosPequenos();
// Probable-prime test: trial division by the small primes, then the given
// number of Miller-Rabin trials with random bases among the first 1227 of them.
bool TestaPrimo(const TFGInt &x, int tentativas);
// The first probable prime after x (made odd), with 4 trials; never x itself.
TFGInt BuscaPrimo(TFGInt x);
