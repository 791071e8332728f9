/*
 * Wraps GMP integers in a value type and builds conversions, modular arithmetic and a prime search
 * on it. Each TFGInt owns one initialised mpz_t from construction to destruction, even after being
 * moved from. Byte and bit sequences are unsigned with the most significant end first, and input a
 * function rejects raises EVek. The prime search runs from BuscaPrimo to TestaPrimo, which uses
 * the PrimosPequenos table, Metade and PotenciaModular.
 */
#include "submission/FGInt.h"

#include "frame/Global.h"

#include <QRandomGenerator>
#include <vector>

TFGInt::TFGInt() { mpz_init(valor_); }
TFGInt::TFGInt(long valor) { mpz_init_set_si(valor_, valor); }
TFGInt::TFGInt(const TFGInt &outro) { mpz_init_set(valor_, outro.valor_); }
// The source is left holding zero and not an uninitialised number, because its destructor will
// still call mpz_clear.
TFGInt::TFGInt(TFGInt &&outro) noexcept
{
    mpz_init(valor_);
    mpz_swap(valor_, outro.valor_);
}
TFGInt &TFGInt::operator=(const TFGInt &outro)
{
    mpz_set(valor_, outro.valor_);
    return *this;
}
// The old value passes to the source and is freed with it.
TFGInt &TFGInt::operator=(TFGInt &&outro) noexcept
{
    mpz_swap(valor_, outro.valor_);
    return *this;
}
TFGInt::~TFGInt() { mpz_clear(valor_); }

// Zero needs its own case because mpz_sizeinbase reports 1 for it. The sign is ignored: 255 and
// -255 both give 8, 256 gives 9.
int TFGInt::numeroBits() const { return zero() ? 0 : int(mpz_sizeinbase(valor_, 2)); }

QString TFGInt::paraDecimal() const
{
    // Two extra characters leave room for a minus sign and the terminating NUL.
    std::vector<char> texto(mpz_sizeinbase(valor_, 10) + 2);
    mpz_get_str(texto.data(), 10, valor_);
    return QString::fromLatin1(texto.data());
}

TFGInt operator+(const TFGInt &a, const TFGInt &b)
{
    TFGInt r;
    mpz_add(r.valor_, a.valor_, b.valor_);
    return r;
}

TFGInt operator-(const TFGInt &a, const TFGInt &b)
{
    TFGInt r;
    mpz_sub(r.valor_, a.valor_, b.valor_);
    return r;
}

TFGInt operator*(const TFGInt &a, const TFGInt &b)
{
    TFGInt r;
    mpz_mul(r.valor_, a.valor_, b.valor_);
    return r;
}

TFGInt operator-(const TFGInt &a)
{
    TFGInt r;
    mpz_neg(r.valor_, a.valor_);
    return r;
}

// --- conversions ------------------------------------------------------------

TFGInt BytesParaFGInt(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw EVek(QStringLiteral("Uma sequência de bytes vazia não representa um número."));
    TFGInt r;
    // Most significant byte first, no sign: the bytes 01 00 give 256.
    mpz_import(r.mpz(), size_t(bytes.size()), 1, 1, 1, 0, bytes.constData());
    return r;
}

QByteArray FGIntParaBytes(const TFGInt &x)
{
    if (x.negativo())
        throw EVek(QStringLiteral("Um número negativo não tem representação em bytes sem sinal."));
    // mpz_export writes no bytes for zero, and BytesParaFGInt refuses an empty sequence, so one
    // zero byte keeps the round trip working. Leading zero bytes are not preserved: 00 01 comes
    // back as 01.
    if (x.zero())
        return QByteArray(1, '\0');
    QByteArray r(int((x.numeroBits() + 7) / 8), '\0');
    size_t escritos = 0;
    mpz_export(r.data(), &escritos, 1, 1, 1, 0, x.mpz());
    r.truncate(int(escritos));
    return r;
}

// Skips everything before the first digit or minus and stops at the first character outside 0 to
// 9, without raising an error: "R$ 12,50" gives 12 and "abc" gives 0.
TFGInt DecimalParaFGInt(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && !texto.at(i).isDigit() && texto.at(i) != QLatin1Char('-'))
        ++i;
    const bool negativo = i < texto.size() && texto.at(i) == QLatin1Char('-');
    if (negativo)
        ++i;
    QByteArray digitos;
    while (i < texto.size() && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9'))
        digitos += char(texto.at(i++).unicode());
    TFGInt r;
    if (!digitos.isEmpty())
        mpz_set_str(r.mpz(), digitos.constData(), 10);
    return negativo ? -r : r;
}

QByteArray FGIntParaBits(const TFGInt &x)
{
    if (x.negativo())
        throw EVek(QStringLiteral("Um número negativo não tem representação em bits sem sinal."));
    QByteArray r(int(mpz_sizeinbase(x.mpz(), 2)) + 2, '\0');
    mpz_get_str(r.data(), 2, x.mpz());
    r.truncate(int(qstrlen(r.constData())));
    return r;
}

// The first character is the highest bit, so "101" sets bits 2 and 0 and gives 5. An empty
// sequence gives 0.
TFGInt BitsParaFGInt(const QByteArray &bits)
{
    TFGInt r;
    for (qsizetype i = 0; i < bits.size(); ++i) {
        if (bits.at(i) == '1')
            mpz_setbit(r.mpz(), mp_bitcnt_t(bits.size() - 1 - i));
        else if (bits.at(i) != '0')
            throw EVek(QStringLiteral("Sequência de bits inválida."));
    }
    return r;
}

QByteArray BytesParaBits(const QByteArray &bytes)
{
    QByteArray r;
    r.reserve(bytes.size() * 8);
    for (const char c : bytes)
        for (int b = 7; b >= 0; --b)
            r += (quint8(c) >> b) & 1 ? '1' : '0';
    return r;
}

QByteArray BitsParaBytes(const QByteArray &bits)
{
    // Pads on the left so the value stays the same: "101" becomes "00000101", the byte 05. The
    // outer remainder keeps a length already divisible by 8 from gaining a zero byte.
    const QByteArray completos = QByteArray((8 - bits.size() % 8) % 8, '0') + bits;
    QByteArray r(completos.size() / 8, '\0');
    for (qsizetype i = 0; i < completos.size(); ++i) {
        if (completos.at(i) == '1')
            r[i / 8] = char(quint8(r.at(i / 8)) | (0x80 >> (i % 8)));
        else if (completos.at(i) != '0')
            throw EVek(QStringLiteral("Sequência de bits inválida."));
    }
    return r;
}

// --- arithmetic ---------------------------------------------------------------

int ComparaMagnitude(const TFGInt &a, const TFGInt &b)
{
    const int c = mpz_cmpabs(a.mpz(), b.mpz());
    // GMP promises only the sign of the result, so it is reduced to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

TFGInt Metade(const TFGInt &x)
{
    // mpz_divexact_ui gives a correct result only when the division leaves no remainder, so odd
    // numbers must be stopped here.
    if (!x.par())
        throw EVek(QStringLiteral("Só um número par pode ser dividido ao meio."));
    TFGInt r;
    mpz_divexact_ui(r.mpz(), x.mpz(), 2);
    return r;
}

quint32 RestoPorInteiro(const TFGInt &x, quint32 divisor)
{
    if (divisor == 0)
        throw EVek(QStringLiteral("Divisão por zero."));
    // The remainder is rounded towards the floor and so is not negative: -7 with divisor 5 gives
    // 3.
    return quint32(mpz_fdiv_ui(x.mpz(), divisor));
}

TFGInt MDC(const TFGInt &a, const TFGInt &b)
{
    TFGInt r;
    mpz_gcd(r.mpz(), a.mpz(), b.mpz());
    return r;
}

TFGInt InversoModular(const TFGInt &a, const TFGInt &m)
{
    TFGInt r;
    // The zero test must come first, because GMP treats a zero modulus as a division by zero.
    // mpz_invert returns 0 when a and m share a factor.
    if (m.zero() || mpz_invert(r.mpz(), a.mpz(), m.mpz()) == 0)
        throw EVek(QStringLiteral("O número %1 não tem inverso módulo %2.").arg(a.paraDecimal(), m.paraDecimal()));
    if (r.negativo())
        r = r + (m.negativo() ? -m : m);
    return r;
}

TFGInt PotenciaModular(const TFGInt &base, const TFGInt &expoente, const TFGInt &modulo)
{
    // A negative exponent would make GMP look for an inverse that may not exist, so it is refused
    // together with a modulus below 1.
    if (modulo <= TFGInt(0) || expoente.negativo())
        throw EVek(QStringLiteral("Potência modular com módulo ou expoente inválido."));
    TFGInt r;
    mpz_powm(r.mpz(), base.mpz(), expoente.mpz(), modulo.mpz());
    return r;
}

// --- primes -------------------------------------------------------------------

const std::array<quint16, 1228> &PrimosPequenos()
{
    static const std::array<quint16, 1228> tabela = [] {
        std::array<quint16, 1228> t{};
        std::vector<bool> composto(10000, false);
        size_t n = 0;
        // Sieves odd numbers only, so 2 is not in the table: 1229 primes lie below 10000, which
        // leaves 1228.
        for (int i = 3; i < 10000; i += 2) {
            if (composto[size_t(i)])
                continue;
            t.at(n++) = quint16(i);
            // Smaller multiples were already marked by smaller primes, and the step of 2 * i skips
            // the even ones: 3 marks 9, 15, 21.
            for (int j = i * i; j < 10000; j += 2 * i)
                composto[size_t(j)] = true;
        }
        Q_ASSERT(n == t.size());
        return t;
    }();
    return tabela;
}

bool TestaPrimo(const TFGInt &x, int tentativas)
{
    // 1 and below are not primes (and 1 would never leave the halving below).
    if (x <= TFGInt(1) || x.par())
        return false;
    const auto &primos = PrimosPequenos();
    for (const quint16 p : primos)
        if (mpz_divisible_ui_p(x.mpz(), p))
            return false;

    // Miller-Rabin writes x - 1 as t times 2 to the power s, with t odd: for 10009, 10008 gives t
    // = 1251 and s = 3.
    const TFGInt xMenos1 = x - TFGInt(1);
    TFGInt t = xMenos1;
    int s = 0;
    while (t.par()) {
        t = Metade(t);
        ++s;
    }
    const TFGInt um(1);
    for (int k = 0; k < tentativas; ++k) {
        // After the trial division x has no factor below 10000, so it is larger than the base and
        // shares no factor with it.
        const TFGInt a(long(primos.at(QRandomGenerator::global()->bounded(1227))));
        TFGInt z = PotenciaModular(a, t, x);
        if (z == um || z == xMenos1)
            continue;
        bool passou = false;
        // Reaching 1 without passing x - 1 reveals a square root of 1 that a prime modulus cannot
        // have, so x is composite.
        for (int j = 1; j < s && !passou; ++j) {
            mpz_powm_ui(z.mpz(), z.mpz(), 2, x.mpz());
            if (z == xMenos1)
                passou = true;
            else if (z == um)
                return false;
        }
        if (!passou)
            return false;
    }
    // No base exposed x as composite, which makes it a probable prime and not a proven one.
    return true;
}

TFGInt BuscaPrimo(TFGInt x)
{
    if (x.par())
        x = x + TFGInt(1);
    const TFGInt dois(2);
    // Steps before testing, so the start value is not itself returned: 10007 gives 10009.
    do
        x = x + dois;
    while (!TestaPrimo(x, 4));
    return x;
}
