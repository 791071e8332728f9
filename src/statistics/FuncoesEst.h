#pragma once

// The routines the statistics rules call on the fields of a line and the
// run's lists. Fields are bytes of the file (Windows-1252); every grammar
// below is ASCII, so a byte above 0x7F never passes one. Numbers use the
// fixed "," as decimal separator, never the process locale.
//
// Grammars:
//   integer  an optional "+" or "-" and one or more digits, within 32 bits
//   number   an optional "+" or "-" and digits with at most one "," among
//            them, at least one digit ("0000000123,45", "-12", ",5")
//   date     exactly eight digits yyyymmdd forming a real date, year 1 on
// No blanks, exponents, hexadecimal or thousands separators anywhere.

#include "platform/text/Decimal.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace est {

// The hand readers of the line loop: each goes over the field's bytes once
// and gives its validity and its value together, with nothing but integer
// arithmetic (the conversions of the library would build a string or ask the
// locale for every field of every line).
//
// An integer of the grammar above into *valor; false, *valor untouched,
// for anything else. The fields of a line are mostly a few plain digits:
// those are read here, inline; a sign or a longer text takes the general way.
bool LeInteiroGeralEst(QByteArrayView texto, int *valor);
// One to nine plain digits (no sign) into *valor; false, *valor untouched,
// for anything else.
[[gnu::always_inline]] inline bool LeDigitosEst(QByteArrayView texto, int *valor)
{
    const qsizetype n = texto.size();
    if (n < 1 || n > 9)
        return false;
    const unsigned char *c = reinterpret_cast<const unsigned char *>(texto.data());
    int v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned d = unsigned(c[i]) - '0';
        if (d > 9)
            return false;
        v = v * 10 + int(d);
    }
    *valor = v;
    return true;
}
// Eight bytes of a line as one number, the first the lowest byte.
[[gnu::always_inline]] inline std::uint64_t OitoBytesEst(const char *p)
{
    static_assert(std::endian::native == std::endian::little, "the first character is the lowest byte");
    std::uint64_t x = 0;
    std::memcpy(&x, p, 8);
    return x;
}
// 0x80 in each of the eight bytes that is not an ASCII digit.
[[gnu::always_inline]] inline std::uint64_t NaoDigitosEst(std::uint64_t x)
{
    const std::uint64_t baixos = x & 0x7F7F7F7F7F7F7F7FULL;
    // Within seven bits no sum carries out of its byte: + 0x46 reaches 0x80
    // from ':' up, + 0x50 from '0' up.
    return (x | (baixos + 0x4646464646464646ULL) | ~(baixos + 0x5050505050505050ULL)) & 0x8080808080808080ULL;
}
// The number written by eight bytes of digits, the first the most
// significant (a byte below the number's own digits made '0').
[[gnu::always_inline]] inline int OitoDigitosEst(std::uint64_t x)
{
    std::uint64_t v = x - 0x3030303030303030ULL;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)))
         + (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))))
        >> 32;
    return int(std::uint32_t(v));
}

inline bool LeInteiroEst(QByteArrayView texto, int *valor)
{
    return LeDigitosEst(texto, valor) || LeInteiroGeralEst(texto, valor);
}

inline bool InteiroValido(QByteArrayView texto)
{
    int v = 0;
    return LeInteiroEst(texto, &v);
}
bool InteiroValido(const QString &texto);
// The value of a valid integer text; 0 for anything else.
inline int ValorInteiro(QByteArrayView texto)
{
    int v = 0;
    return LeInteiroEst(texto, &v) ? v : 0;
}

// A field of one to eight digits that ends at position fim of a text (fim
// >= its width), read with the eight bytes of the text that end there (its
// first eight when fim < 8): where it lies is worked out once, its number
// read as often as asked.
struct TDigitosEst {
    qsizetype Carga = 0;      // first of the eight bytes
    int Desloca = 0;          // bits the field moves up to end them
    std::uint64_t Guarda = 0; // the field's bytes among them

    static TDigitosEst Ate(qsizetype fim, int n)
    {
        TDigitosEst d;
        d.Carga = std::max<qsizetype>(0, fim - 8);
        d.Desloca = int(8 * (8 - (fim - d.Carga)));
        d.Guarda = ~std::uint64_t(0) << (8 * (8 - n));
        return d;
    }
    // The field's number; the caller knows its bytes are digits.
    [[gnu::always_inline]] int Le(const char *p) const
    {
        const std::uint64_t x = OitoBytesEst(p + Carga) << Desloca;
        return OitoDigitosEst((x & Guarda) | (0x3030303030303030ULL & ~Guarda));
    }
};

// The number of the n digits (1 to 8) of a text that end at its position
// fim (fim >= n); the caller knows they are digits.
[[gnu::always_inline]] inline unsigned DigitosAteEst(const char *p, qsizetype fim, int n)
{
    return unsigned(TDigitosEst::Ate(fim, n).Le(p));
}

// An amount in the usual form of the files, read sixteen bytes at a time:
// 9 to 16 characters, digits with one "," and at most 8 after it, no sign.
// The value is ValorNumero's; false, *valor untouched, for any other text
// (ValorNumero reads every form of the grammar).
[[gnu::always_inline]] inline bool LeValorUsualEst(QByteArrayView texto, vek::text::Decimal *valor)
{
    const qsizetype n = texto.size();
    if (n < 9 || n > 16)
        return false;
    const char *p = texto.data();
    const std::uint64_t foraInicio = NaoDigitosEst(OitoBytesEst(p));
    // Of the last eight bytes, those after the first eight.
    const std::uint64_t foraFim = NaoDigitosEst(OitoBytesEst(p + n - 8)) & (~std::uint64_t(0) << (8 * (16 - n)));
    // Exactly one byte that is no digit.
    if ((foraInicio & (foraInicio - 1)) != 0 || (foraFim & (foraFim - 1)) != 0 || (foraInicio != 0) == (foraFim != 0))
        return false;
    const qsizetype virgula = foraInicio ? std::countr_zero(foraInicio) / 8 : n - 8 + std::countr_zero(foraFim) / 8;
    const int decimais = int(n - virgula - 1);
    if (p[virgula] != ',' || decimais > 8)
        return false;
    unsigned long long digitos = 0;
    if (virgula > 8)
        digitos = DigitosAteEst(p, virgula - 8, int(virgula - 8)) * 100000000ULL + DigitosAteEst(p, virgula, 8);
    else if (virgula > 0)
        digitos = DigitosAteEst(p, virgula, int(virgula));
    if (decimais > 0) {
        static constexpr unsigned long long Potencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        digitos = digitos * Potencias[decimais] + DigitosAteEst(p, n, decimais);
    }
    *valor = vek::text::Decimal::fromScaled(digitos, decimais);
    return true;
}

bool NumeroValido(QByteArrayView texto);
bool NumeroValido(const QString &texto);
// The exact value of a valid number text (false and *valor untouched otherwise).
bool ValorNumero(QByteArrayView texto, vek::text::Decimal *valor);

// Days in the months of a common year.
inline constexpr unsigned char DiasMesesEst[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

inline bool BissextoEst(int ano)
{
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

// Days in the month of the year (month 1-12), leap years counted.
inline int DiasNoMesEst(int ano, int mes)
{
    return DiasMesesEst[mes - 1] + (mes == 2 && BissextoEst(ano));
}

// By the month and day of a date (mmdd, 0-1231): 1 for a day every year
// has, 2 for 29 February, 0 for none.
inline constexpr std::array<unsigned char, 1232> DiasDoAnoEst = [] {
    std::array<unsigned char, 1232> t{};
    for (int mes = 1; mes <= 12; ++mes)
        for (int dia = 1; dia <= DiasMesesEst[mes - 1]; ++dia)
            t[size_t(mes * 100 + dia)] = 1;
    t[229] = 2;
    return t;
}();

// A date of the grammar above as the number yyyymmdd into *data; false,
// *data untouched, for anything else.
[[gnu::always_inline]] inline bool LeDataEst(QByteArrayView texto, int *data)
{
    if (texto.size() != 8)
        return false;
    // The eight digits at once, then the month and day in a table: the
    // leap year is asked only of a 29 February.
    const std::uint64_t x = OitoBytesEst(texto.data());
    if (NaoDigitosEst(x) != 0)
        return false;
    // Each pair of characters as its number, in the low byte of a 16-bit
    // lane (no byte passes 99, so nothing carries): yy, yy, mm, dd.
    const std::uint64_t d = x - 0x3030303030303030ULL;
    const std::uint64_t pares = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFULL;
    const unsigned ano = unsigned(pares & 0xFF) * 100 + unsigned(pares >> 16 & 0xFF);
    const unsigned mmdd = unsigned(pares >> 32 & 0xFF) * 100 + unsigned(pares >> 48);
    const unsigned dia = mmdd < DiasDoAnoEst.size() ? DiasDoAnoEst[mmdd] : 0;
    if (dia == 0 || ano == 0 || (dia == 2 && !BissextoEst(int(ano))))
        return false;
    *data = int(ano * 10000 + mmdd);
    return true;
}

bool DataValida(QByteArrayView texto);
bool DataValida(const QString &texto);
// The date of a valid date text; raises vek::ConvertError for anything else
// (callers test with DataValida first).
QDate ConverteData(QByteArrayView texto);

// The year window of the last AnoValido call in mode 1 or 2.
extern int AnoMinimoEst;
extern int AnoMaximoEst;
// True when the year (the first four characters, an integer) lies in the
// window: mode 1 sets it to 1901-2099, mode 2 to the year of MesAnoEst minus
// and plus 30, any other mode keeps the last one. A year that is not an
// integer raises vek::ConvertError.
bool AnoValido(QByteArrayView texto, int modo);

// The number part of a text, from the sign on: with one kind of sign, from
// its first occurrence; with both, from the first occurrence of the kind met
// last ("+0012-5" gives "-5"); without a sign, the whole text. Only the first
// 100 characters are looked at. Empty when that part is not a number.
QByteArrayView ExtraiNumero(QByteArrayView texto);
QString ExtraiNumero(const QString &texto);
// The same part with every "," turned into "." first, and no test.
QString ExtraiNumeroPonto(const QString &texto);

// Eleven digits with correct CPF check digits. Anything but a digit makes
// the text invalid (it does not raise); repeated digits are accepted.
bool ValidaCPF(QByteArrayView texto);
bool ValidaCPF(const QString &texto);

// The text, or the plain decimal form of an integer text ("+007" gives "7"),
// with "0" put in front up to the width; a longer text stays whole.
QString CompletaZeros(const QString &valor, int largura);
QString CompletaZeros(int valor, int largura);
// The text without blanks at either end, "0" put in front up to the width.
QString CompletaZerosTexto(const QString &texto, int largura);
// The group followed by the line of business, two digits each: (33, 9) gives "0933".
QString MontaCodigoGrupoRamo(int ramo, int grupo);

// Field bytes as the user reads them.
QString TextoEst(QByteArrayView bytes);
// A text of a rule's table (UTF-8 in the source).
QString TextoFixoEst(const char *texto);
// The characters of a field from a position, as many as it has.
inline QByteArrayView TrechoEst(QByteArrayView v, qsizetype inicio, qsizetype n)
{
    if (inicio >= v.size())
        return {};
    return v.sliced(inicio, qMin(n, v.size() - inicio));
}

// The company's group and line codes of the month: one entry per row of
// RamosOperacao, the group code text followed by the line code text.
extern QStringList ListaRamosGrupos;
void CarregaRamosGrupos(const QString &empresa, QDate mes);

// ListaQuadrosEst (Global.h) made to hold the statistics tables (quaTipo "E")
// of TipoMercadoEst ("Prev", "Seg", else all) in quaID order. Entries keep
// their places, so a data file chosen earlier stays with its position; an
// entry's ArquivoJustificativas is "ERROS" + quaID + ".txt" beside the program
// when that file exists and the entry has a data file, else empty.
void CarregaQuadrosEst();

} // namespace est
