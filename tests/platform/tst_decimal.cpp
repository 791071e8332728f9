// Exact decimals: what the text grammar accepts, sums that do not drift, and
// the written form.
#include "platform/core/Exception.h"
#include "platform/text/Decimal.h"

#include <QtTest>

using vek::text::Decimal;

// Checks Decimal from the outside: text or a double goes in, and the outcome is compared with
// written text or with another Decimal. QtTest runs a slot once per row of its _data twin, so each
// QFETCH name and type must match an addColumn there. The slots share no state, since each builds
// its own values. A comma marks the decimals and a dot the thousands. Rounding depends on the
// operation: toText and products take halves away from zero, while roundedHalfEven takes them to
// the even digit.
class TstDecimal : public QObject {
    Q_OBJECT
private slots:
    void grammar_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("escrito"); // empty: refused

        QTest::newRow("zeros in front") << QByteArray("0000000123,45") << "123,45";
        QTest::newRow("sign") << QByteArray("-0012,5") << "-12,50";
        QTest::newRow("plus") << QByteArray("+7") << "7,00";
        QTest::newRow("comma first") << QByteArray(",5") << "0,50";
        QTest::newRow("comma last") << QByteArray("7,") << "7,00";
        QTest::newRow("comma alone") << QByteArray(",") << QString();
        QTest::newRow("sign alone") << QByteArray("-") << QString();
        QTest::newRow("empty") << QByteArray("") << QString();
        QTest::newRow("two commas") << QByteArray("1,2,3") << QString();
        // Grouping dots are refused on input although toText writes them when its second argument
        // is true, so grouped output cannot be fed back to parse.
        QTest::newRow("thousands") << QByteArray("1.234,56") << QString();
        QTest::newRow("point") << QByteArray("12.5") << QString();
        QTest::newRow("exponent") << QByteArray("1e3") << QString();
        QTest::newRow("blank before") << QByteArray(" 1") << QString();
        QTest::newRow("blank after") << QByteArray("1 ") << QString();
        QTest::newRow("two signs") << QByteArray("+-1") << QString();
        QTest::newRow("sign inside") << QByteArray("00-1") << QString();
        // 0xB9 is a superscript one in Latin-1; a digit test wider than the ASCII 0 to 9 could let
        // it through.
        QTest::newRow("byte 0xB9") << QByteArray("1\xb9") << QString();
        QTest::newRow("minus zero") << QByteArray("-0") << "0,00";
        // Counted in units of the twelfth decimal, eighteen whole digits already make about
        // 1.2e29, far past 64 bits.
        QTest::newRow("eighteen digits") << QByteArray("-123456789012345678") << "-123.456.789.012.345.678,00";
        QTest::newRow("nineteen digits") << QByteArray("1234567890123456789") << "1.234.567.890.123.456.789,00";
        QTest::newRow("twenty digits, comma inside") << QByteArray("123456789012345678,91")
                                                     << "123.456.789.012.345.678,91";
    }
    void grammar()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, escrito);
        // Starts at 99 so that a refusal shows whether parse touched its output: a refused text
        // must leave d writing "99,00".
        Decimal d = Decimal::fromInt(99);
        const bool ok = Decimal::parse(QByteArrayView(texto), &d);
        QCOMPARE(ok, !escrito.isEmpty());
        QCOMPARE(d.toText(2, true), ok ? escrito : QStringLiteral("99,00"));
    }

    void sumsStayExact()
    {
        Decimal tenth;
        QVERIFY(Decimal::parse(QByteArrayView("0,1"), &tenth));
        Decimal total;
        // The same ten additions of 0.1 in doubles end at 0.9999999999999999, so the exact
        // comparison with 1 would fail there.
        for (int i = 0; i < 10; ++i)
            total += tenth;
        QCOMPARE(total, Decimal::fromInt(1));

        // 1024,13 - 1023,13 is 1,00 exactly, though the doubles differ by a hair more.
        Decimal arquivo;
        QVERIFY(Decimal::parse(QByteArrayView("1023,13"), &arquivo));
        // Proves the premise of the example: if the double difference were not above 1.0, the next
        // check would show nothing about drift.
        QVERIFY(1024.13 - 1023.13 > 1.0);
        QCOMPARE((Decimal::fromDouble(1024.13) - arquivo).abs(), Decimal::fromInt(1));
        QCOMPARE(Decimal::fromDouble(-0.1).toText(12, false), QStringLiteral("-0,100000000000"));
        QCOMPARE(Decimal::fromDouble(123456789012.34).toText(2, false), QStringLiteral("123456789012,34"));
        QCOMPARE(Decimal::fromDouble(0.000001).toText(6, false), QStringLiteral("0,000001"));
        // 1e20 is beyond an unsigned 64-bit integer, which ends near 1.8e19.
        QCOMPARE(Decimal::fromDouble(1e20).toText(0, true), QStringLiteral("100.000.000.000.000.000.000"));
    }

    void written_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("thousands") << QByteArray("1234,5") << 2 << "1.234,50";
        QTest::newRow("millions") << QByteArray("-1234567,891") << 2 << "-1.234.567,89";
        // This row and the next tell the two rounding rules apart: half to even would write 0,00
        // and -0,12.
        QTest::newRow("half away from zero") << QByteArray("0,005") << 2 << "0,01";
        QTest::newRow("negative half") << QByteArray("-0,125") << 2 << "-0,13";
        QTest::newRow("rounds to zero: no sign") << QByteArray("-0,004") << 2 << "0,00";
        // The carry adds a digit, so grouping has to be worked out after rounding: 999,5 becomes
        // 1000, then 1.000.
        QTest::newRow("no decimals") << QByteArray("999,5") << 0 << "1.000";
        QTest::newRow("beyond twelve places") << QByteArray("0,0000000000015") << 12 << "0,000000000002";
        QTest::newRow("twelve places") << QByteArray("-7,000000000005") << 12 << "-7,000000000005";
    }
    void written()
    {
        QFETCH(QByteArray, texto);
        QFETCH(int, casas);
        QFETCH(QString, escrito);
        Decimal d;
        QVERIFY(Decimal::parse(QByteArrayView(texto), &d));
        QCOMPARE(d.toText(casas, true), escrito);
    }

    // Halves go to the even cent; anything past the half goes up, on either sign.
    void halvesToEven_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("arredondado");
        QTest::newRow("half down to even") << QByteArray("10,125") << "10,12";
        QTest::newRow("half up to even") << QByteArray("10,135") << "10,14";
        // The kept digit 2 is even, yet the tail beyond the 5 forces 10,13; looking at the third
        // decimal alone would give 10,12.
        QTest::newRow("past the half") << QByteArray("10,1250000001") << "10,13";
        QTest::newRow("negative half") << QByteArray("-0,125") << "-0,12";
        QTest::newRow("negative odd half") << QByteArray("-0,135") << "-0,14";
        QTest::newRow("already cents") << QByteArray("7,10") << "7,10";
    }
    void halvesToEven()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, arredondado);
        Decimal d;
        QVERIFY(Decimal::parse(QByteArrayView(texto), &d));
        // Written at full scale so that toText has nothing left to round: with two places, an
        // unrounded 10,135 would also read 10,14 and pass.
        QCOMPARE(d.roundedHalfEven(2).toText(Decimal::Scale, false), arredondado + QString(Decimal::Scale - 2, QLatin1Char('0')));
    }

    // Products keep every digit up to the twelfth decimal, the rest rounded
    // half away from zero, both factors far beyond a double's digits.
    void products_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("produto");
        // In units of the twelfth decimal each factor is about 1.2e21 and their raw product about
        // 1.5e42, more than 128 bits hold, although the scaled result is far smaller.
        QTest::newRow("ten digits each") << QByteArray("1234567890,12") << QByteArray("1234567890,123456")
                                         << "1524157875319615060,242654720000";
        QTest::newRow("twelve decimals each") << QByteArray("123456789012,123456789012")
                                              << QByteArray("98765432,987654321") << "12193263222047857571,709156516308";
        QTest::newRow("signs") << QByteArray("-2,5") << QByteArray("0,4") << "-1,000000000000";
        // The exact product is 0,0000000000005, half of the last place kept, so it goes up to one
        // unit instead of vanishing.
        QTest::newRow("half of the last unit") << QByteArray("0,000001") << QByteArray("0,0000005") << "0,000000000001";
        QTest::newRow("negative half") << QByteArray("-0,000001") << QByteArray("0,0000005") << "-0,000000000001";
    }
    void products()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, produto);
        Decimal x, y;
        QVERIFY(Decimal::parse(QByteArrayView(a), &x) && Decimal::parse(QByteArrayView(b), &y));
        QCOMPARE((x * y).toText(Decimal::Scale, false), produto);
        QCOMPARE((y * x).toText(Decimal::Scale, false), produto);
    }

    void overflowRaises()
    {
        Decimal fator;
        // The factor itself must parse, so the exception can come only from the product, about
        // 1e28.
        QVERIFY(Decimal::parse(QByteArrayView("99999999999999"), &fator));
        QVERIFY_THROWS_EXCEPTION(vek::Exception, fator * fator);
        Decimal grande;
        QVERIFY(Decimal::parse(QByteArrayView("99999999999999999999999999"), &grande));
        Decimal total = grande;
        // After n additions total is n + 1 times grande; one of the ten must raise, and which one
        // is left open.
        QVERIFY_THROWS_EXCEPTION(vek::Exception, for (int i = 0; i < 10; ++i) total += grande);
    }
};

// No widgets are used here, so a main without a GUI application is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TstDecimal)
#include "tst_decimal.moc"
