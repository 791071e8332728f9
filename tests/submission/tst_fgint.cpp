/*
 * Checks the big integer functions and the prime search built on them, in two ways. Fixed tables
 * cover conversions, limits and refused input, where the expected value can be worked out by hand.
 * Large random values are computed here and also by a Python process reached through oraculo, and
 * the two results must agree as text. Where Python is missing those comparisons are skipped, while
 * the fixed cases still run.
 */
#include "frame/Global.h"
#include "submission/FGInt.h"

#include "Oraculo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

class TestFGInt : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void bitStrings();
    void failures();
    void randomCasesAgainstPython();
    void smallPrimeTable();
    void testaPrimo_data();
    void testaPrimo();
    void buscaPrimo_data();
    void buscaPrimo();
    void buscaPrimoOfLargeSeedsAgainstPython();
};

void TestFGInt::conversions_data()
{
    // kind chooses the conversion: "bytes" means that input is hexadecimal text for the raw bytes,
    // anything else that it is decimal text.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bytes with leading zeros") << "bytes" << "00000100" << "256";
    QTest::newRow("single zero byte") << "bytes" << "00" << "0";
    QTest::newRow("bytes first is most significant") << "bytes" << "0102" << "258";
    QTest::newRow("bytes high bit is no sign") << "bytes" << "ffff" << "65535";
    QTest::newRow("decimal constant") << "decimal" << "65537" << "65537";
    QTest::newRow("decimal leading zeros") << "decimal" << "000120" << "120";
    QTest::newRow("decimal negative") << "decimal" << "-42" << "-42";
    // Characters before the number are passed over, and a minus directly before the first digit
    // still counts. Reading stops at the first character after the digits, so 12a34 gives 12.
    QTest::newRow("letter before digits skipped") << "decimal" << "x123" << "123";
    QTest::newRow("junk before minus skipped") << "decimal" << "ab-7" << "-7";
    QTest::newRow("digits end at a non-digit") << "decimal" << "12a34" << "12";
    QTest::newRow("no digits") << "decimal" << "abc" << "0";
    QTest::newRow("minus zero is zero") << "decimal" << "-0" << "0";
    // Thirty digits do not fit in 64 bits, so this row goes beyond one machine word.
    QTest::newRow("big decimal") << "decimal" << "123456789012345678901234567890"
                                 << "123456789012345678901234567890";
}

void TestFGInt::conversions()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const TFGInt x = kind == QLatin1String("bytes") ? BytesParaFGInt(QByteArray::fromHex(input.toLatin1()))
                                                    : DecimalParaFGInt(input);
    QCOMPARE(x.paraDecimal(), expected);
    // The sign is taken from the expected text. For the input -0 that text is 0, so a zero that
    // kept its minus would fail here.
    QCOMPARE(x.negativo(), expected.startsWith(QLatin1Char('-')));
}

void TestFGInt::bitStrings()
{
    // Zero is written as a single 0 and not as an empty text, while an empty text is read back as
    // zero.
    QCOMPARE(FGIntParaBits(TFGInt(0)), QByteArray("0"));
    QCOMPARE(FGIntParaBits(TFGInt(37)), QByteArray("100101"));
    // Leading zeros do not count: 100101 is 32 + 4 + 1 = 37.
    QCOMPARE(BitsParaFGInt("000100101"), TFGInt(37));
    QCOMPARE(BitsParaFGInt(""), TFGInt(0));
    // Each byte gives eight bits, leading zeros included, so the length is kept. FGIntParaBits
    // differs in this and starts at the highest bit set.
    QCOMPARE(BytesParaBits(QByteArray::fromHex("05a0")), QByteArray("0000010110100000"));
    QCOMPARE(BytesParaBits({}), QByteArray());
    // Zero bits go in front up to a multiple of 8.
    QCOMPARE(BitsParaBytes("101"), QByteArray::fromHex("05"));
    // Twelve bits are filled up to 00001110 00000001, which is 0e 01. Zeros added at the end would
    // give e0 10 instead.
    QCOMPARE(BitsParaBytes("111000000001"), QByteArray::fromHex("0e01"));
    QCOMPARE(FGIntParaBytes(TFGInt(0)), QByteArray::fromHex("00"));
    QCOMPARE(FGIntParaBytes(TFGInt(65537)), QByteArray::fromHex("010001"));
}

void TestFGInt::failures()
{
    // Each line breaks one precondition: no bytes at all, a digit that is no bit, a negative
    // number as bits, an odd number to halve, 6 and 9 with the common factor 3, a modulus of zero
    // and a negative exponent.
    QVERIFY_THROWS_EXCEPTION(EVek, BytesParaFGInt({}));
    QVERIFY_THROWS_EXCEPTION(EVek, BitsParaFGInt("10201"));
    QVERIFY_THROWS_EXCEPTION(EVek, FGIntParaBits(TFGInt(-1)));
    QVERIFY_THROWS_EXCEPTION(EVek, Metade(TFGInt(7)));
    QVERIFY_THROWS_EXCEPTION(EVek, InversoModular(TFGInt(6), TFGInt(9)));
    QVERIFY_THROWS_EXCEPTION(EVek, PotenciaModular(TFGInt(2), TFGInt(3), TFGInt(0)));
    QVERIFY_THROWS_EXCEPTION(EVek, PotenciaModular(TFGInt(2), TFGInt(-3), TFGInt(7)));
}

namespace {

// Operands are kept as bytes, most significant first, with the sign apart in na and nb, so the
// same case can be computed here and sent to Python. An empty m means the operation takes no
// modulus.
struct CasoInteiro {
    QString op;
    QByteArray a, b, m;
    bool na = false, nb = false;
};

QByteArray bytesAleatorios(QRandomGenerator &g, int maximo)
{
    // bounded leaves out its upper limit, so a maximo of 130 gives lengths from 1 to 130. The zero
    // bytes put in front now and then can add up to three more.
    QByteArray r(1 + int(g.bounded(maximo)), '\0');
    for (char &c : r)
        c = char(g.bounded(256));
    // Now and then leading zero bytes, which must not change the value.
    if (g.bounded(8) == 0)
        r.prepend(QByteArray(1 + int(g.bounded(3)), '\0'));
    return r;
}

TFGInt valor(const QByteArray &bytes, bool negativo)
{
    const TFGInt v = BytesParaFGInt(bytes);
    return negativo ? -v : v;
}

// Computes one case with the functions under test and returns it as text, in the form in which
// Python answers. A new operation needs a branch here as well as an entry in ops; without the
// branch the result is an empty string.
QString nossoResultado(const CasoInteiro &c)
{
    const TFGInt a = valor(c.a, c.na);
    const TFGInt b = c.b.isEmpty() ? TFGInt() : valor(c.b, c.nb);
    const TFGInt m = c.m.isEmpty() ? TFGInt() : BytesParaFGInt(c.m);
    if (c.op == QLatin1String("add"))
        return (a + b).paraDecimal();
    if (c.op == QLatin1String("sub"))
        return (a - b).paraDecimal();
    if (c.op == QLatin1String("mul"))
        return (a * b).paraDecimal();
    if (c.op == QLatin1String("cmpabs"))
        return QString::number(ComparaMagnitude(a, b));
    if (c.op == QLatin1String("half"))
        return Metade(a).paraDecimal();
    // The divisor is at most 0x7FFFFFFF by construction, so the way through decimal text to 32
    // bits loses nothing.
    if (c.op == QLatin1String("modsmall"))
        return QString::number(RestoPorInteiro(a, quint32(BytesParaFGInt(c.b).paraDecimal().toUInt())));
    if (c.op == QLatin1String("gcd"))
        return MDC(a, b).paraDecimal();
    if (c.op == QLatin1String("inv"))
        return InversoModular(a, m).paraDecimal();
    if (c.op == QLatin1String("powm"))
        return PotenciaModular(a, b, m).paraDecimal();
    if (c.op == QLatin1String("bits"))
        return QString::fromLatin1(FGIntParaBits(a));
    if (c.op == QLatin1String("bytes"))
        return QString::fromLatin1(FGIntParaBytes(a).toHex());
    return {};
}

} // namespace

void TestFGInt::randomCasesAgainstPython()
{
    if (!oraculo::disponivel())
        QSKIP("/usr/bin/python3 is missing");
    // The seed is drawn anew on each run and printed with a failure. Putting that number here
    // brings the same cases back.
    const quint32 semente = QRandomGenerator::global()->generate();
    QRandomGenerator g(semente);
    const QStringList ops = {"add", "sub", "mul", "cmpabs", "half", "modsmall", "gcd", "inv", "powm", "bits", "bytes"};
    QList<CasoInteiro> casos;
    for (int i = 0; i < 600; ++i) {
        CasoInteiro c;
        // The operations take turns, so each of the eleven gets 54 or 55 of the 600 cases.
        c.op = ops.at(i % ops.size());
        c.a = bytesAleatorios(g, 130);
        c.b = bytesAleatorios(g, 130);
        c.na = g.bounded(2);
        c.nb = g.bounded(2);
        if (c.op == QLatin1String("half")) {
            // Metade refuses odd numbers, so the lowest bit is cleared. The sign stays random.
            c.a.back() = char(c.a.back() & ~1);
        } else if (c.op == QLatin1String("modsmall")) {
            // The divisor lies between 1 and 0x7FFFFFFF, never zero, and is written with eight
            // hexadecimal digits to make four bytes.
            c.b = QByteArray::fromHex(QByteArray::number(1 + g.bounded(0x7FFFFFFF), 16).rightJustified(8, '0'));
            c.nb = false;
        } else if (c.op == QLatin1String("inv") || c.op == QLatin1String("powm")) {
            // An odd modulus above 1; for the inverse a value prime to it.
            c.m = bytesAleatorios(g, 130);
            // Setting the lowest bit makes the modulus odd but can still leave it at 1, in which
            // case 65537 takes its place.
            c.m.back() = char(c.m.back() | 1);
            if (BytesParaFGInt(c.m) <= TFGInt(1))
                c.m = QByteArray::fromHex("010001");
            // b is the exponent of powm, and PotenciaModular refuses a negative one.
            c.nb = false;
            // The value is drawn again until it has no common factor with the modulus, since
            // InversoModular throws otherwise. A zero is discarded by this as well.
            if (c.op == QLatin1String("inv"))
                while (MDC(valor(c.a, c.na), BytesParaFGInt(c.m)) != TFGInt(1))
                    c.a = bytesAleatorios(g, 130);
        } else if (c.op == QLatin1String("bits") || c.op == QLatin1String("bytes")) {
            // Neither conversion is given a negative number; FGIntParaBits would throw on it.
            c.na = false;
        }
        casos.append(c);
    }

    QJsonArray pedido;
    for (const CasoInteiro &c : casos) {
        QJsonObject o{{"op", c.op}, {"a", QString::fromLatin1(c.a.toHex())}, {"na", c.na}};
        if (c.op != QLatin1String("half") && c.op != QLatin1String("bits") && c.op != QLatin1String("bytes"))
            o.insert("b", QString::fromLatin1(c.b.toHex())), o.insert("nb", c.nb);
        if (!c.m.isEmpty())
            o.insert("m", QString::fromLatin1(c.m.toHex()));
        pedido.append(o);
    }
    // All cases go to Python in one request, and the answers are matched by position, which is why
    // the count is checked first.
    const QJsonArray esperado = oraculo::pergunta("inteiros", pedido).toArray();
    QCOMPARE(esperado.size(), casos.size());
    for (int i = 0; i < casos.size(); ++i) {
        const QString nosso = nossoResultado(casos.at(i));
        const QString deles = esperado.at(i).toString();
        if (nosso != deles)
            QFAIL(qPrintable(QStringLiteral("seed %1, case %2 (%3 a=%4 b=%5 m=%6): ours %7, Python %8")
                                 .arg(semente).arg(i).arg(casos.at(i).op, QString::fromLatin1(casos.at(i).a.toHex()),
                                      QString::fromLatin1(casos.at(i).b.toHex()),
                                      QString::fromLatin1(casos.at(i).m.toHex()), nosso, deles)));
        // Decimal text back in gives the same value.
        if (casos.at(i).op != QLatin1String("bits") && casos.at(i).op != QLatin1String("bytes"))
            QCOMPARE(DecimalParaFGInt(deles).paraDecimal(), deles);
    }
}

void TestFGInt::smallPrimeTable()
{
    const auto &tabela = PrimosPequenos();
    // The table leaves out 2 and ends at the largest prime below 10000. These two checks run even
    // without Python.
    QCOMPARE(tabela.front(), quint16(3));
    QCOMPARE(tabela.back(), quint16(9973));
    if (!oraculo::disponivel())
        QSKIP("/usr/bin/python3 is missing");
    const QJsonArray deles = oraculo::pergunta("primos", QJsonValue()).toArray();
    QCOMPARE(deles.size(), int(tabela.size()));
    for (size_t i = 0; i < tabela.size(); ++i)
        QCOMPARE(int(tabela.at(i)), deles.at(int(i)).toInt());
}

void TestFGInt::testaPrimo_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<bool>("primo");
    QTest::newRow("first prime above the table") << "10007" << true;
    QTest::newRow("Mersenne 2^127-1") << "170141183460469231731687303715884105727" << true;
    QTest::newRow("Mersenne 2^521-1")
        << "68647976601306097149819007990813932172694353001433054093944634591855431833976560521225596406614545549772"
           "96311391480858037121987999716643812574028291115057151"
        << true;
    // The answer is true only for primes above the table. Its own primes are turned down, which
    // BuscaPrimo's results below reflect.
    QTest::newRow("table prime 3 is rejected") << "3" << false;
    QTest::newRow("table prime 9973 is rejected") << "9973" << false;
    QTest::newRow("even") << "10008" << false;
    // No prime in the table divides this product, so division by small primes cannot expose it and
    // the probabilistic trials have to.
    QTest::newRow("two primes above the table") << QString::number(10007LL * 10009LL) << false;
    QTest::newRow("square of a prime") << QString::number(10007LL * 10007LL) << false;
    // Fools a Fermat test for every base prime to it; Miller-Rabin must not be fooled.
    QTest::newRow("Carmichael number 10831*21661*32491") << "7622722964881" << false;
    QTest::newRow("one") << "1" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative prime") << "-10007" << false;
}

void TestFGInt::testaPrimo()
{
    QFETCH(QString, x);
    QFETCH(bool, primo);
    // Enough trials that a composite's rare strong liars cannot decide the outcome.
    QCOMPARE(TestaPrimo(DecimalParaFGInt(x), 40), primo);
}

void TestFGInt::buscaPrimo_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("primo");
    // Primes up to 9973 are passed over, so a small or negative start ends at 10007, the first
    // prime above the table.
    QTest::newRow("from 8: 9, then 11... up to above the table") << "8" << "10007";
    QTest::newRow("from a table prime") << "3" << "10007";
    QTest::newRow("never the odd prime it starts from") << "10007" << "10009";
    // An even start counts as the odd number after it, and that number is passed over too: 10006
    // stands for 10007, so the result is 10009.
    QTest::newRow("even start below a prime") << "10006" << "10009";
    QTest::newRow("negative start") << "-9" << "10007";
    QTest::newRow("before 2^61-1") << "2305843009213693949" << "2305843009213693951";
}

void TestFGInt::buscaPrimo()
{
    QFETCH(QString, inicio);
    QFETCH(QString, primo);
    QCOMPARE(BuscaPrimo(DecimalParaFGInt(inicio)).paraDecimal(), primo);
}

void TestFGInt::buscaPrimoOfLargeSeedsAgainstPython()
{
    if (!oraculo::disponivel())
        QSKIP("/usr/bin/python3 is missing");
    QJsonArray inicios;
    QList<TFGInt> nossos;
    for (int i = 0; i < 6; ++i) {
        // Sixty random bytes give starts of up to 480 bits, far beyond the fixed rows.
        QByteArray semente(60, '\0');
        for (char &c : semente)
            c = char(QRandomGenerator::global()->bounded(256));
        const TFGInt x = BytesParaFGInt(semente);
        // The numbers travel as decimal text, because a JSON number handled as a double would lose
        // digits at this size.
        inicios.append(x.paraDecimal());
        nossos.append(BuscaPrimo(x));
    }
    const QJsonArray deles = oraculo::pergunta("proximoprimo", inicios).toArray();
    QCOMPARE(deles.size(), nossos.size());
    for (int i = 0; i < nossos.size(); ++i)
        QCOMPARE(nossos.at(i).paraDecimal(), deles.at(i).toString());
}

// No test here opens a window, so an application without a graphical interface is enough.
QTEST_GUILESS_MAIN(TestFGInt)
#include "tst_fgint.moc"
