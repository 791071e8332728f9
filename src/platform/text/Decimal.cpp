#include "platform/text/Decimal.h"

#include "platform/core/Exception.h"
#include "platform/text/Format.h"

#include <cmath>

namespace vek::text {

namespace {

using Int128 = __int128;

[[noreturn]] void foraDoLimite()
{
    throw vek::Exception(QStringLiteral("O valor excede o limite dos cálculos com decimais."));
}

// n may be at most 38, the largest power of ten in 128 bits; the callers here stay within Scale.
Int128 potenciaDez(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Int128 soma(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_add_overflow(a, b, &r))
        foraDoLimite();
    return r;
}

Int128 produto(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        foraDoLimite();
    return r;
}

// Digits written left to right into a count of 10^-Scale units: the digits
// after the point beyond Scale only round the last unit.
struct Acumulador {
    Int128 unidades = 0;
    int decimais = 0;      // digits taken after the point
    bool arredondaParaCima = false;
    bool truncado = false;

    void digito(int d, bool aposPonto)
    {
        if (aposPonto) {
            if (decimais == Decimal::Scale) {
                // Only the first digit beyond Scale decides: 0,0000000000005 rounds up to one
                // unit, and 0,00000000000049 stays 0 whatever follows the 4.
                if (!truncado)
                    arredondaParaCima = d >= 5;
                truncado = true;
                return;
            }
            ++decimais;
        }
        if (__builtin_mul_overflow(unidades, Int128(10), &unidades))
            foraDoLimite();
        unidades = soma(unidades, d);
    }
    Int128 valor() const
    {
        Int128 v;
        // Brings the digits to full scale: "1,5" was gathered as 15 with one decimal, and 15 times
        // 10^11 is 1,5 in units.
        if (__builtin_mul_overflow(unidades, potenciaDez(Decimal::Scale - decimais), &v))
            foraDoLimite();
        return arredondaParaCima ? soma(v, 1) : v;
    }
};

// A decimal carried in a QVariant reads as the nearest double and as its
// general text, wherever such a value is read as any number is.
const bool conversoesRegistradas = [] {
    // Registered by the constant's initializer, so no caller has to do it before reading a
    // QVariant.
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    QMetaType::registerConverter<Decimal, QString>(&decimalToStr);
    return true;
}();

} // namespace

Decimal Decimal::fromInt(qint64 value)
{
    Decimal d;
    d.units_ = Int128(value) * potenciaDez(Scale);
    return d;
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    Decimal d;
    // shownDecimal writes a point and no exponent, which is the grammar of parse. A large value
    // such as 1e30 still raises the exception, since its units pass 128 bits.
    parse(QByteArrayView(shownDecimal(value).toLatin1()), &d, '.');
    return d;
}

bool Decimal::parseGeral(QByteArrayView text, Decimal *out, char decimalSeparator)
{
    qsizetype i = 0;
    bool negativo = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativo = text[i] == '-';
        ++i;
    }
    Acumulador a;
    bool ponto = false;
    bool algumDigito = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            a.digito(c - '0', ponto);
            algumDigito = true;
        } else if (c == decimalSeparator && !ponto) {
            ponto = true;
        } else {
            return false;
        }
    }
    if (!algumDigito)
        return false;
    // *out is written only after valor succeeds, so an exception or a refused text leaves it as it
    // was.
    const Int128 v = a.valor();
    out->units_ = negativo ? -v : v;
    return true;
}

Decimal Decimal::operator-() const
{
    Decimal d;
    d.units_ = -units_;
    return d;
}

Decimal Decimal::operator+(Decimal other) const
{
    Decimal d;
    d.units_ = soma(units_, other.units_);
    return d;
}

Decimal Decimal::operator-(Decimal other) const
{
    // With the subtraction made a sum, soma checks its overflow too.
    return *this + (-other);
}

Decimal Decimal::operator*(Decimal other) const
{
    // Each side split at the unit, (ah·U + al)(bh·U + bl) / U with U = 10^Scale,
    // so that no partial product leaves 128 bits before the result does.
    const Int128 u = potenciaDez(Scale);
    const Int128 a = units_ < 0 ? -units_ : units_;
    const Int128 b = other.units_ < 0 ? -other.units_ : other.units_;
    const Int128 ah = a / u, al = a % u, bh = b / u, bl = b % u;
    // For 1,5 times 2,5 the parts are ah 1, al 0,5 U, bh 2 and bl 0,5 U: 2 U, then 0,5 U, then 1
    // U, and 0,25 U from the low halves, 3,75 U in all.
    Int128 r = produto(produto(ah, bh), u);
    r = soma(r, produto(ah, bl));
    r = soma(r, produto(al, bh));
    const Int128 baixo = al * bl; // below 10^(2 Scale)
    r = soma(r, baixo / u);
    // Only this last division leaves a remainder, so the product is rounded once.
    if ((baixo % u) * 2 >= u)
        r = soma(r, 1);
    Decimal d;
    d.units_ = (units_ < 0) != (other.units_ < 0) ? -r : r;
    return d;
}

double Decimal::toDouble() const
{
    // Through the written digits, so that 0,1 becomes the double 0.1.
    return toText(Scale, false).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QString Decimal::toText(int decimals, bool thousands) const
{
    decimals = qBound(0, decimals, int(Scale));
    const Int128 passo = potenciaDez(Scale - decimals);
    Int128 magnitude = units_ < 0 ? -units_ : units_;
    Int128 arredondado = magnitude / passo;
    // Doubling the remainder compares it with half a step without a fraction.
    if ((magnitude % passo) * 2 >= passo)
        ++arredondado;
    const Int128 escala = potenciaDez(decimals);
    Int128 inteiro = arredondado / escala;
    Int128 fracao = arredondado % escala;

    QString digitosInteiros;
    // Runs at least once, so that an integral part of zero is written "0".
    do {
        digitosInteiros.prepend(QLatin1Char(char('0' + int(inteiro % 10))));
        inteiro /= 10;
    } while (inteiro > 0);
    if (thousands)
        for (qsizetype p = digitosInteiros.size() - 3; p > 0; p -= 3)
            digitosInteiros.insert(p, QLatin1Char('.'));
    QString texto = digitosInteiros;
    if (decimals > 0) {
        QString digitosFracao(decimals, QLatin1Char('0'));
        for (int k = decimals - 1; k >= 0; --k) {
            digitosFracao[k] = QLatin1Char(char('0' + int(fracao % 10)));
            fracao /= 10;
        }
        texto += QLatin1Char(',') + digitosFracao;
    }
    // Asks the rounded value, not units_: -0,004 at two places is "0,00", without a sign.
    if (units_ < 0 && arredondado != 0)
        texto.prepend(QLatin1Char('-'));
    return texto;
}

Decimal Decimal::rounded(int decimals) const
{
    decimals = qBound(0, decimals, int(Scale));
    const Int128 passo = potenciaDez(Scale - decimals);
    const Int128 magnitude = units_ < 0 ? -units_ : units_;
    Int128 quociente = magnitude / passo;
    // 10,125 at two places has a step of 10^10 units: the quotient is 1012 and the doubled
    // remainder equals the step, so it becomes 1013.
    if ((magnitude % passo) * 2 >= passo)
        ++quociente;
    Decimal d;
    d.units_ = (units_ < 0 ? -quociente : quociente) * passo;
    return d;
}

Decimal Decimal::roundedHalfEven(int decimals) const
{
    decimals = qBound(0, decimals, int(Scale));
    const Int128 passo = potenciaDez(Scale - decimals);
    const Int128 magnitude = units_ < 0 ? -units_ : units_;
    Int128 quociente = magnitude / passo;
    const Int128 dobroResto = (magnitude % passo) * 2;
    // At an exact half only an odd quotient goes up: 1012 stays for 10,125, while 1013 becomes
    // 1014 for 10,135.
    if (dobroResto > passo || (dobroResto == passo && quociente % 2 != 0))
        ++quociente;
    Decimal d;
    d.units_ = (units_ < 0 ? -quociente : quociente) * passo;
    return d;
}

} // namespace vek::text
