/*
 * Checks how numbers and dates are turned into text and read back, with a comma for decimals and
 * points for thousands. Most tests are tables: a slot ending in _data fills the rows, and the slot
 * of the same name runs once per row. Rounding works on the 15 significant digits a double shows,
 * not on its binary value, and the same rule runs through formatting, the general format and
 * roundTo. A seeded random test compares roundTo with a Python process, which must be available
 * when the tests run.
 */
#include "platform/core/Exception.h"
#include "platform/text/Format.h"
#include "support/Tool.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>

using namespace vek::text;

class TestFormat : public QObject {
    Q_OBJECT
private slots:
    void formatFloat_data();
    void formatFloat();
    void floatToStrAndBack();
    void typedNumbers_data();
    void typedNumbers();
    void generalFormatWritesEveryDigit_data();
    void generalFormatWritesEveryDigit();
    void rounding_data();
    void rounding();
    void roundingAgreesWithDecimalArithmetic();
    void dates();
    void widestNumber_data();
    void widestNumber();
};

void TestFormat::formatFloat_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("amount") << "#,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("amount negative") << "#,##0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("half away from zero") << "0.00" << 0.125 << "0,13";
    // The double nearest 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. Rounding the digits as they read gives 2,68.
    QTest::newRow("reads as written") << "0.00" << 2.675 << "2,68";
    QTest::newRow("negative half") << "0.00" << -0.125 << "-0,13";
    // The sign goes when no digit other than zero is left after rounding.
    QTest::newRow("rounds to zero, no minus") << "0.00" << -0.001 << "0,00";
    QTest::newRow("integer") << "#0" << 41.5 << "42";
    QTest::newRow("optional decimals") << "#0.##" << 3.1 << "3,1";
    // "#" writes nothing for an integer part of zero, where "0" would write the digit.
    QTest::newRow("hash integer part") << "#.00" << 0.5 << ",50";
    QTest::newRow("leading zeros") << "00" << 7.0 << "07";
    // A comma before the first digit place turns on thousands grouping just as one between the
    // places does.
    QTest::newRow("thousands after first") << ",#0.00" << 12345.0 << "12.345,00";
    // The second section formats negative numbers and brings its own sign marks, here the
    // brackets, so no minus is added.
    QTest::newRow("sections negative") << "#,##0.00;(#,##0.00)" << -5.0 << "(5,00)";
    // The third section is for zero; text in double quotes is copied as it stands.
    QTest::newRow("sections zero") << "0.00;-0.00;\"zero\"" << 0.0 << "zero";
    QTest::newRow("literal") << "\"R$ \"#,##0.00" << 10.0 << "R$ 10,00";
    QTest::newRow("carry") << "#,##0.00" << 999.999 << "1.000,00";
    QTest::newRow("empty pattern") << "" << 1.5 << "1,5";
}

void TestFormat::formatFloat()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    // The namespace is needed: inside this slot the plain name finds the slot itself, which hides
    // the function under test.
    QCOMPARE(vek::text::formatFloat(pattern, value), text);
}

void TestFormat::floatToStrAndBack()
{
    QCOMPARE(floatToStr(1234.5), QString("1234,5"));
    // The sum is 0.30000000000000004 as a double; 15 significant digits make it 0.3.
    QCOMPARE(floatToStr(0.1 + 0.2), QString("0,3"));
    QCOMPARE(strToFloat("1234,5"), 1234.5);
    QCOMPARE(strToFloat("-0,25"), -0.25);
    // strToFloat refuses thousands points, while readNumber takes the same text "1.234,5" (see
    // typedNumbers_data).
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, strToFloat("1.234,5"));
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, strToFloat("abc"));
    // The exception macro checks the type alone, so the message, which quotes the refused text,
    // needs its own try block.
    try {
        readNumber("1.2a");
        QFAIL("no exception");
    } catch (const vek::ConvertError &e) {
        QCOMPARE(e.message(), QString("'1.2a' não é um valor numérico válido"));
    }
}

void TestFormat::typedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("digits"); // as an exact decimal, when read
    QTest::newRow("thousands") << "1.234" << true << "1234";
    QTest::newRow("thousands and decimals") << "1.234.567,89" << true << "1234567,89";
    QTest::newRow("a group of three, decimals") << "1.234,5" << true << "1234,5";
    QTest::newRow("no thousands") << "1234567,5" << true << "1234567,5";
    QTest::newRow("negative, below a cent") << "-0,005" << true << "-0,005";
    QTest::newRow("blanks around") << " 12 " << true << "12";
    QTest::newRow("a sign") << "+7" << true << "7";
    QTest::newRow("comma first") << ",5" << true << "0,5";
    QTest::newRow("comma last") << "7," << true << "7";
    // An exponent is accepted on reading, although the general format does not write one: 1,5E3
    // comes back as 1500.
    QTest::newRow("exponent") << "1,5E3" << true << "1500";
    QTest::newRow("negative thousands") << "-9.999.999.999.999,99" << true << "-9999999999999,99";
    QTest::newRow("a point before decimals") << "12.5" << false << "";
    QTest::newRow("a point as the decimal separator") << "1,234.56" << false << "";
    QTest::newRow("two points") << "1..2" << false << "";
    QTest::newRow("a group of two") << "1.23" << false << "";
    QTest::newRow("a group of four") << "1.2345" << false << "";
    QTest::newRow("four digits before a point") << "1234.567" << false << "";
    QTest::newRow("a point after the comma") << "1,234.567" << false << "";
    // Three digits follow the point, yet a leading group of zero is no thousands group. Reading it
    // as 123 would turn a fraction typed with a point into a number a thousand times larger.
    QTest::newRow("zero before a point") << "0.123" << false << "";
    QTest::newRow("a point at the end") << "1." << false << "";
    QTest::newRow("a point at the start") << ".5" << false << "";
    QTest::newRow("two commas") << "1,2,3" << false << "";
    QTest::newRow("brackets") << "(5)" << false << "";
    QTest::newRow("sign behind") << "12-" << false << "";
    QTest::newRow("a blank inside") << "1 234" << false << "";
    // These are Arabic-Indic digits. Unicode counts them as digits, so a parser that relies on a
    // general digit test would let them through.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("a sign alone") << "-" << false << "";
}

// A number typed or pasted: "." only between groups of three digits before
// the decimal comma; any other point refuses the text, never dropped.
void TestFormat::typedNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(QString, digits);
    double d = 0;
    vek::text::Decimal exato;
    // The double and the exact decimal readers must accept and refuse the same texts.
    QCOMPARE(vek::text::tryReadNumber(text, &d), read);
    QCOMPARE(vek::text::tryReadDecimal(text, &exato), read);
    if (!read) {
        QVERIFY_THROWS_EXCEPTION(vek::ConvertError, readNumber(text));
        return;
    }
    // The expected digits carry no thousands points, so strToFloat can read them and serve as the
    // reference for the double.
    QCOMPARE(d, strToFloat(digits));
    // The decimal is compared as text, which shows a lost or added digit that a comparison of
    // doubles could hide.
    QCOMPARE(decimalToStr(exato), digits);
}

void TestFormat::generalFormatWritesEveryDigit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("a fraction") << -0.25 << "-0,25";
    QTest::newRow("a valuation of 16 digits") << 1234567890123000.0 << "1234567890123000";
    // The first 15 digits, 123456789012345, are followed by 678, so the last one rounds up to 6
    // and zeros fill the remaining three places.
    QTest::newRow("beyond 15 digits, rounded to 15") << 123456789012345678.0 << "123456789012346000";
    QTest::newRow("23 digits") << 1e22 << "10000000000000000000000";
    QTest::newRow("negative and large") << -2.5e16 << "-25000000000000000";
    QTest::newRow("tiny") << 1e-7 << "0,0000001";
    QTest::newRow("tiny with digits") << -1.25e-10 << "-0,000000000125";
}

// The general format never writes an exponent, and what it writes reads back
// (to its 15 significant digits).
void TestFormat::generalFormatWritesEveryDigit()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(floatToStr(value), text);
    // The tolerance is relative, to allow for the cut to 15 digits: in the 18-digit row the
    // difference is 322, about 2.6e-15 of the value. For zero it shrinks to nothing, hence "<="
    // and not "<".
    QVERIFY(std::fabs(strToFloat(text) - value) <= std::fabs(value) * 1e-14);
}

void TestFormat::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("awayFromZero");
    // The two modes differ on negative halves alone: -2.5 at 0 gives -3 away from zero and -2 with
    // halves up.
    QTest::addColumn<double>("halvesUp");
    // Halves a binary double holds only approximately are rounded as they read.
    QTest::newRow("1.005 at 2") << 1.005 << 2 << 1.01 << 1.01;
    QTest::newRow("1.0000000015 at 9") << 1.0000000015 << 9 << 1.000000002 << 1.000000002;
    QTest::newRow("-1.00005 at 4") << -1.00005 << 4 << -1.0001 << -1.0;
    QTest::newRow("0.125 at 2") << 0.125 << 2 << 0.13 << 0.13;
    QTest::newRow("-0.125 at 2") << -0.125 << 2 << -0.13 << -0.12;
    QTest::newRow("-2.5 at 0") << -2.5 << 0 << -3.0 << -2.0;
    QTest::newRow("not a half") << 1.23456789 << 4 << 1.2346 << 1.2346;
    // Rounding must happen in one step. Going through three decimals first would make 2.675 and
    // then 2.68.
    QTest::newRow("just under a half") << 2.67499999 << 2 << 2.67 << 2.67;
    // Past the half, the mode no longer matters: both give the nearer -0.13.
    QTest::newRow("just over a negative half") << -0.12500001 << 2 << -0.13 << -0.13;
    QTest::newRow("shown as 0.3") << 0.1 + 0.2 << 1 << 0.3 << 0.3;
    QTest::newRow("carry into a new digit") << 9.995 << 2 << 10.0 << 10.0;
    QTest::newRow("large") << 123456789012.345 << 2 << 123456789012.35 << 123456789012.35;
    QTest::newRow("zero") << 0.0 << 3 << 0.0 << 0.0;
}

void TestFormat::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, awayFromZero);
    QFETCH(double, halvesUp);
    // Without a third argument, roundTo takes halves away from zero.
    QCOMPARE(roundTo(value, decimals), awayFromZero);
    QCOMPARE(roundTo(value, decimals, Halves::Up), halvesUp);
}

// Many values, near halves and elsewhere, against Python's decimal module on
// the value's 15 significant digits.
void TestFormat::roundingAgreesWithDecimalArithmetic()
{
    // The fixed seed gives the same cases in each run, so a failure can be repeated. The five
    // kinds below get 1500 cases apiece.
    QRandomGenerator gerador(20090801);
    QList<QPair<double, int>> casos;
    for (int i = 0; i < 7500; ++i) {
        const int casas = int(gerador.bounded(10));
        const double escala = std::pow(10.0, casas);
        const double inteiro = double(gerador.bounded(2000000)) - 1000000.0;
        double v = 0;
        switch (i % 5) {
        case 4: { // as wide as a field: 15 significant digits, up to 9 of them decimals
            // There are at least as many decimals as places to round to. For example,
            // 123456789012345 with 4 decimals is 12345678901.2345, rounded at 0 to 4 places.
            const int decimais = int(gerador.bounded(casas, 10));
            const double digitos = double(gerador.bounded(quint64(100000000000000ULL), quint64(1000000000000000ULL)));
            v = (gerador.bounded(2) ? -digitos : digitos) / std::pow(10.0, decimais);
            break;
        }
        case 0: // a half at that place, as typed
            // With 2 places and 123 this gives 123.5 / 100 = 1.235; with -123 it gives -1.235.
            v = (inteiro + (inteiro < 0 ? -0.5 : 0.5)) / escala;
            break;
        case 1: // a few decimals more than the place
            v = (inteiro + double(gerador.bounded(1000)) / 1000.0) / escala;
            break;
        case 2: // products and sums, as computed values are
            v = (inteiro / 100.0) * 1.07 + 0.1 + 0.2;
            break;
        default: // any double
            // The factor runs from 1e-3 to 1e8, so magnitudes reach from near zero to 5e7.
            v = (gerador.generateDouble() - 0.5) * std::pow(10.0, int(gerador.bounded(12)) - 3);
        }
        casos.append({v, casas});
    }
    QByteArray entrada;
    // Seventeen significant digits identify a double exactly, so Python rebuilds the same value
    // from the text.
    for (const auto &c : casos)
        entrada += QByteArray::number(c.first, 'g', 17) + ' ' + QByteArray::number(c.second) + '\n';
    // The value is cut to 15 digits before it becomes a Decimal. ROUND_HALF_UP goes away from zero
    // in Python, so halves up for a negative number are found by rounding its absolute value half
    // down and negating: -0.125 gives 0.12, then -0.12. repr writes digits that read back as the
    // same double.
    const char *oraculo = R"(
import sys
from decimal import Decimal, ROUND_HALF_UP, ROUND_HALF_DOWN
for linha in sys.stdin:
    x, d = linha.split()
    x = float(x)
    q = Decimal(1).scaleb(-int(d))
    v = Decimal(format(x, '.15g'))
    fora = v.quantize(q, rounding=ROUND_HALF_UP)
    acima = fora if v >= 0 else -(abs(v).quantize(q, rounding=ROUND_HALF_DOWN))
    print(repr(float(fora)), repr(float(acima)))
)";
    const vek::test::ToolRun r = vek::test::runTool(vek::test::debianPython(), {"-c", oraculo}, entrada);
    QVERIFY2(r.started && r.exitCode == 0, r.err.constData());
    // Without trimming, the last newline would add an empty line, and the count would not match
    // the cases.
    const QList<QByteArray> linhas = r.out.trimmed().split('\n');
    QCOMPARE(linhas.size(), casos.size());
    for (int i = 0; i < casos.size(); ++i) {
        const QList<QByteArray> partes = linhas[i].split(' ');
        const double v = casos[i].first;
        const int casas = casos[i].second;
        const QByteArray caso = QByteArray::number(v, 'g', 17) + " at " + QByteArray::number(casas);
        // "==" asks for the very same double, where QCOMPARE accepts doubles that are nearly
        // equal.
        QVERIFY2(roundTo(v, casas) == partes[0].toDouble(), caso.constData());
        QVERIFY2(roundTo(v, casas, Halves::Up) == partes[1].toDouble(), caso.constData());
    }
}

void TestFormat::dates()
{
    const QDateTime dt(QDate(2009, 3, 7), QTime(14, 5, 9));
    // "mm" is the month here but the minutes right after "hh", as in "hh:mm" below; "nn" is
    // minutes. Day 7, month 3 and minute 5 differ, so a mix-up shows.
    QCOMPARE(formatDateTime("dd/mm/yyyy", dt), QString("07/03/2009"));
    QCOMPARE(formatDateTime("mm/yyyy", dt), QString("03/2009"));
    QCOMPARE(formatDateTime("dd.mm.yyyy hh:nn:ss", dt), QString("07.03.2009 14:05:09"));
    QCOMPARE(formatDateTime("hh:mm", dt), QString("14:05"));
    QCOMPARE(formatDateTime("yyyymmdd", dt), QString("20090307"));
    QCOMPARE(formatDateTime("\"Mês\" mm/yyyy", dt), QString("Mês 03/2009"));
    QCOMPARE(formatDateTime("mmmm", dt), QString("março"));
    QCOMPARE(dateToStr(QDate(2005, 1, 1)), QString("01/01/2005"));
    // The day comes first, and single digits are accepted: this is 1 February, not 2 January.
    QCOMPARE(strToDate("1/2/2005"), QDate(2005, 2, 1));
    // An impossible date comes back as an invalid QDate, not as an exception as with strToFloat.
    QVERIFY(!strToDate("31/02/2005").isValid());
}

// The widest text a pattern writes for a field of 15 digits: what a box or a
// column of amounts must hold.
void TestFormat::widestNumber_data()
{
    QTest::addColumn<QString>("pattern");
    // With -1 the integer digits are what the decimals leave of 15: two decimals leave 13 nines,
    // five leave 10.
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<QString>("widest");
    QTest::newRow("two decimals") << ",#0.00" << -1 << "-9.999.999.999.999,99";
    QTest::newRow("thousands pattern") << "#,##0.00" << -1 << "-9.999.999.999.999,99";
    QTest::newRow("whole numbers") << ",#0" << -1 << "-999.999.999.999.999";
    QTest::newRow("five decimals") << ",#0.00000" << -1 << "-9.999.999.999,99999";
    QTest::newRow("digits given") << ",#0.00" << 11 << "-99.999.999.999,99";
    // A field of whole numbers shown with decimals: its 15 digits, then zeros.
    QTest::newRow("more digits than decimals leave") << ",#0.00" << 15 << "-999.999.999.999.999,00";
    QTest::newRow("general format") << "" << 13 << "-9999999999999,99";
    // A field of 15 digits without a pattern holds decimals too.
    QTest::newRow("general format, every digit") << "" << -1 << "-99999999999999,9";
    // Fourteen digits, a comma and one decimal take one character more than 15 whole digits, so
    // this is the widest text even when 15 are allowed before the comma.
    QTest::newRow("general format, 15 before the comma") << "" << 15 << "-99999999999999,9";
}

void TestFormat::widestNumber()
{
    QFETCH(QString, pattern);
    QFETCH(int, integerDigits);
    QFETCH(QString, widest);
    QCOMPARE(vek::text::widestNumber(pattern, integerDigits), widest);
}

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
