/*
 * Turns a cell's text into one line and back, and also orders and wraps grid texts. Encoding
 * quotes a line exactly when the decoder would otherwise split or misread it, so the quoting test
 * and the decoder's separators have to change together. Line ends are unified to LF before a text
 * is split, and decoding joins with CR LF, so a value stored with bare LF comes back with CR LF.
 * The functions keep no state between calls.
 */
#include "frame/KStrings.h"

namespace kstrings_detail {

bool precisaAspas(const QString &linha)
{
    // An empty line needs no quotes: the commas around it keep its place.
    for (const QChar c : linha)
        if (c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    return false;
}

bool quebraPermitida(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// A dot or dash between two digits belongs to a number ("8.282.737,91", "2009-2010"): no break there.
bool quebraEm(const QString &texto, qsizetype i)
{
    if (!quebraPermitida(texto.at(i)))
        return false;
    if (texto.at(i) != QLatin1Char('.') && texto.at(i) != QLatin1Char('-'))
        return true;
    // The bounds are tested before the neighbours are read; a dot or dash at either end of the
    // text is a break place.
    return !(i > 0 && i + 1 < texto.size() && texto.at(i - 1).isDigit() && texto.at(i + 1).isDigit());
}

ushort maiuscula(QChar c)
{
    const ushort u = c.unicode();
    return u >= 'a' && u <= 'z' ? ushort(u - 32) : u;
}

} // namespace kstrings_detail

QString CodificaCelula(const QString &valor)
{
    QString normal = valor;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList itens;
    for (const QString &linha : normal.split(QLatin1Char('\n'))) {
        // For example, the lines x and a,b become x,"a,b", and a line holding only a double quote
        // becomes four of them.
        if (kstrings_detail::precisaAspas(linha))
            itens << QLatin1Char('"') + QString(linha).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        else
            itens << linha;
    }
    return itens.join(QLatin1Char(','));
}

QString DecodificaCelula(const QString &texto)
{
    QStringList itens;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto pulaBrancos = [&] {
        while (i < n && texto.at(i).unicode() >= 1 && texto.at(i).unicode() <= 32)
            ++i;
    };
    pulaBrancos();
    while (i < n) {
        QString item;
        if (texto.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (texto.at(i) == QLatin1Char('"')) {
                    // A doubled quote inside a quoted item is one literal quote; a single one
                    // closes the item.
                    if (i + 1 < n && texto.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto.at(i++);
            }
        } else {
            // Outside quotes a blank ends the item just as a comma does, so a b decodes to two
            // lines.
            while (i < n && texto.at(i).unicode() > 32 && texto.at(i) != QLatin1Char(','))
                item += texto.at(i++);
        }
        itens << item;
        pulaBrancos();
        if (i < n && texto.at(i) == QLatin1Char(',')) {
            ++i;
            pulaBrancos();
            if (i >= n)
                itens << QString();   // a trailing comma stands for an empty last line
        }
    }
    return itens.join(QLatin1String("\r\n"));
}

int ComparaTextoGrade(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Both letters are folded to capitals, so an underscore (95) sorts after Z (90); "ab"
        // against "ABC" finds no difference here and gives -1 by length.
        const int d = int(kstrings_detail::maiuscula(a.at(i))) - int(kstrings_detail::maiuscula(b.at(i)));
        if (d != 0)
            return d;
    }
    return int(a.size() - b.size());
}

QStringList QuebraTexto(const QString &texto, int maxCaracteres)
{
    QString normal = texto;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas;
    for (const QString &paragrafo : normal.split(QLatin1Char('\n'))) {
        QString resto = paragrafo;
        // A limit of zero or less turns wrapping off. With 10, "valor total geral" gives "valor ",
        // "total " and "geral": the break character stays on its line and counts towards the
        // limit.
        while (maxCaracteres > 0 && resto.size() > maxCaracteres) {
            // The last break character that keeps the line within the limit.
            qsizetype corte = -1;
            for (qsizetype i = qMin(resto.size() - 1, qsizetype(maxCaracteres) - 1); i >= 0; --i)
                if (kstrings_detail::quebraEm(resto, i)) {
                    corte = i;
                    break;
                }
            if (corte < 0)
                break;   // one long word: it stays whole
            linhas << resto.left(corte + 1);
            resto = resto.mid(corte + 1);
            qsizetype j = 0;
            while (j < resto.size() && (resto.at(j) == QLatin1Char(' ') || resto.at(j) == QLatin1Char('\t')))
                ++j;
            resto = resto.mid(j);
        }
        linhas << resto;
    }
    return linhas;
}
