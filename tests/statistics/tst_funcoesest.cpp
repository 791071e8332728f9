// The routines the statistics rules call: field grammars, the number part,
// zero filling, the CPF test and the run's lists.
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "statistics/FuncoesEst.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "support/Tool.h"

#include <QRandomGenerator>
#include <QtTest>

// Feeds fixed texts and generated ones to the functions of the est namespace and compares their
// verdicts, values and exceptions. In the table-driven slots one text goes through several readers
// at once, so that they have to agree among themselves as well as with the row. The later slots
// work through globals: they point ConexaoBase at a database of their own, let the est functions
// fill the global lists, and set the pointer back to null before that database goes out of scope.
// The CPF slot takes its expected answers from an external script and is skipped where Python
// cannot be started.
class TstFuncoesEst : public QObject {
    Q_OBJECT
private slots:
    // The three verdicts nest in these rows: a text good as a date is also good as an integer, and
    // a good integer is also a good number. A new row that breaks this deserves a second look.
    void grammars_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("inteiro");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<bool>("data");

        QTest::newRow("digits") << QByteArray("000123") << true << true << false;
        QTest::newRow("signs") << QByteArray("+12") << true << true << false;
        QTest::newRow("minus zero") << QByteArray("-0") << true << true << false;
        QTest::newRow("nine digits and a sign") << QByteArray("-999999999") << true << true << false;
        // Ten digits are one more than LeDigitosEst takes, yet 1000000000 still fits in 32 bits,
        // so only the general reader gives it.
        QTest::newRow("ten digits") << QByteArray("1000000000") << true << true << false;
        // Length says nothing about range: these thirteen characters hold 2147483647, because the
        // leading zeros add nothing to the value.
        QTest::newRow("zeros before the largest") << QByteArray("0002147483647") << true << true << false;
        QTest::newRow("largest") << QByteArray("2147483647") << true << true << false;
        // One past the largest int. Only the integer grammar has this limit; the number grammar
        // still takes the text.
        QTest::newRow("beyond 32 bits") << QByteArray("2147483648") << false << true << false;
        // The negative side reaches one further than the positive one: a reader that built
        // 2147483648 as a positive int before changing the sign would overflow here.
        QTest::newRow("smallest") << QByteArray("-2147483648") << true << true << false;
        QTest::newRow("comma") << QByteArray("123456789,0") << false << true << false;
        // Digits before the comma are optional.
        QTest::newRow("comma first") << QByteArray(",5") << false << true << false;
        QTest::newRow("two commas") << QByteArray("1,2,3") << false << false << false;
        // The point is refused even as a thousands separator, so 1.234,56 is no number although
        // 1234,56 would have the right form.
        QTest::newRow("thousands") << QByteArray("1.234,56") << false << false << false;
        QTest::newRow("blank before") << QByteArray(" 12") << false << false << false;
        QTest::newRow("blank after") << QByteArray("12 ") << false << false << false;
        QTest::newRow("hexadecimal") << QByteArray("$1F") << false << false << false;
        QTest::newRow("exponent") << QByteArray("1e3") << false << false << false;
        QTest::newRow("sign alone") << QByteArray("-") << false << false << false;
        // A default QByteArray has no first byte, so the readers must refuse it before they look
        // for a sign.
        QTest::newRow("empty") << QByteArray() << false << false << false;
        QTest::newRow("date") << QByteArray("20090131") << true << true << true;
        QTest::newRow("29 February of a leap year") << QByteArray("20080229") << true << true << true;
        // The calendar decides only the date verdict: 20090229 names no day, but stays a good
        // integer and a good number.
        QTest::newRow("29 February otherwise") << QByteArray("20090229") << true << true << false;
        QTest::newRow("30 February") << QByteArray("20080230") << true << true << false;
        QTest::newRow("month 13") << QByteArray("20091301") << true << true << false;
        // The leading zeros make this the integer 101; as a date it would be 1 January of year 0,
        // which is refused.
        QTest::newRow("year 0") << QByteArray("00000101") << true << true << false;
        // 2009131 could be read as 31 January or as day 1 of month 13; exactly eight digits are
        // required, which leaves no such choice.
        QTest::newRow("seven digits") << QByteArray("2009131") << true << true << false;
        QTest::newRow("nine digits") << QByteArray("200901311") << true << true << false;
        QTest::newRow("blank day") << QByteArray("2009013 ") << false << false << false;
        // The century rule in both directions: 2000 divides by 400 and is a leap year, 1900
        // divides by 100 but not by 400 and is none.
        QTest::newRow("29 February of 2000") << QByteArray("20000229") << true << true << true;
        QTest::newRow("29 February of 1900") << QByteArray("19000229") << true << true << false;
        QTest::newRow("31 December") << QByteArray("99991231") << true << true << true;
        QTest::newRow("day 0") << QByteArray("20090100") << true << true << false;
        // In ASCII the colon comes right after 9 and the slash right before 0, so this row and the
        // next catch a digit test that is off by one at either end.
        QTest::newRow("colon for a digit") << QByteArray("2009013:") << false << false << false;
        QTest::newRow("slash for a digit") << QByteArray("2009/131") << false << false << false;
        QTest::newRow("30 April") << QByteArray("20090430") << true << true << true;
        QTest::newRow("31 April") << QByteArray("20090431") << true << true << false;
        QTest::newRow("day 32") << QByteArray("20090132") << true << true << false;
        QTest::newRow("month 0") << QByteArray("20090001") << true << true << false;
        QTest::newRow("29 February of 2400") << QByteArray("24000229") << true << true << true;
    }
    void grammars()
    {
        QFETCH(QByteArray, texto);
        QFETCH(bool, inteiro);
        QFETCH(bool, numero);
        QFETCH(bool, data);
        QCOMPARE(est::InteiroValido(QByteArrayView(texto)), inteiro);
        QCOMPARE(est::NumeroValido(QByteArrayView(texto)), numero);
        QCOMPARE(est::DataValida(QByteArrayView(texto)), data);
        // The QString overload has to give the same verdict as the one for bytes.
        QCOMPARE(est::InteiroValido(QString::fromLatin1(texto)), inteiro);
        // The hand readers of the line loop give the value with the verdict.
        int valor = -7;
        QCOMPARE(est::LeInteiroEst(QByteArrayView(texto), &valor), inteiro);
        // No row holds the value -7, so finding it still there proves that a refused text leaves
        // the caller's variable alone.
        QCOMPARE(valor, inteiro ? texto.toInt() : -7);
        // Plain digits alone, one to nine of them, are read without the general way.
        const bool digitos = inteiro && texto.size() <= 9 && texto[0] != '+' && texto[0] != '-';
        // The reader before this may have stored a value; without the reset a refusal could not be
        // told from a leftover.
        valor = -7;
        // For example 000123 is taken and gives 123, while +12 and 1000000000 are good integers
        // that this reader turns down.
        QCOMPARE(est::LeDigitosEst(QByteArrayView(texto), &valor), digitos);
        QCOMPARE(valor, digitos ? texto.toInt() : -7);
        int dia = -7;
        // A date comes back as the integer its eight digits spell: 20090131 gives 20090131, not a
        // day count.
        QCOMPARE(est::LeDataEst(QByteArrayView(texto), &dia), data);
        QCOMPARE(dia, data ? texto.toInt() : -7);
        // The converting function reports by exception what DataValida reports by false, so only
        // the refused texts are tried on it.
        if (!data)
            QVERIFY_THROWS_EXCEPTION(vek::ConvertError, est::ConverteData(QByteArrayView(texto)));
    }

    // The usual form of an amount, read eight bytes at a time, gives what
    // the general reader gives; every other text is left to it.
    void usualAmounts_data()
    {
        // The accepted rows have 9 to 16 characters, exactly one comma, no sign and at most 8
        // digits after the comma; the refused ones break one of these conditions or hold a foreign
        // byte.
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("usual");
        QTest::newRow("13 characters, 2 decimals") << QByteArray("0000000010,25") << true;
        QTest::newRow("largest of 13") << QByteArray("9999999999,99") << true;
        // The lower bound of the length, nine characters, together with the most decimals allowed,
        // eight.
        QTest::newRow("comma first") << QByteArray(",00000005") << true;
        QTest::newRow("comma last") << QByteArray("123456789,") << true;
        // Here the comma is the last byte of the first block of eight, and in the next row the
        // first byte of what follows, the two places where a block-wise search can miss it.
        QTest::newRow("comma at the eighth byte") << QByteArray("1234567,89") << true;
        QTest::newRow("comma at the ninth byte") << QByteArray("12345678,9") << true;
        // Sixteen characters fill two blocks of eight exactly; the row with 17 is the first that
        // no longer fits.
        QTest::newRow("16 characters") << QByteArray("123456789012345,") << true;
        QTest::newRow("8 decimals") << QByteArray("1,23456789") << true;
        QTest::newRow("9 decimals") << QByteArray("1,234567891") << false;
        QTest::newRow("8 characters") << QByteArray("00010,25") << false;
        QTest::newRow("17 characters") << QByteArray("1234567890123456,") << false;
        QTest::newRow("no comma") << QByteArray("000000001025") << false;
        QTest::newRow("two commas") << QByteArray("000000,010,25") << false;
        QTest::newRow("minus") << QByteArray("-000000010,25") << false;
        QTest::newRow("plus") << QByteArray("+00000001025") << false;
        QTest::newRow("blank") << QByteArray("0000000 10,25") << false;
        QTest::newRow("letter") << QByteArray("00000000O0,25") << false;
        QTest::newRow("point") << QByteArray("0000000010.25") << false;
        // Clearing the top bit of 0xB9 gives 0x39, the digit 9, so a reader that masks bytes would
        // accept it. The literal is split because the hex escape would otherwise swallow the 1 and
        // 0 that follow.
        QTest::newRow("byte above 0x7F") << QByteArray("0000000\xb9" "10,25") << false;
    }
    void usualAmounts()
    {
        QFETCH(QByteArray, texto);
        QFETCH(bool, usual);
        vek::text::Decimal lido = vek::text::Decimal::fromInt(-7);
        QCOMPARE(est::LeValorUsualEst(QByteArrayView(texto), &lido), usual);
        vek::text::Decimal geral = vek::text::Decimal::fromInt(-7);
        const bool valido = est::ValorNumero(QByteArrayView(texto), &geral);
        // On acceptance both readers must give the same Decimal; on refusal the quick one must
        // have left -7 in place.
        QCOMPARE(lido, usual ? geral : vek::text::Decimal::fromInt(-7));
        // Whatever the quick reader accepts, the general one must accept too. The reverse is not
        // asked, since a refused text simply goes on to the general reader.
        QVERIFY(!usual || valido);
    }

    void numberPart_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("comPonto");
        // The second result has a point in place of the decimal comma; the leading zeros stay in
        // both.
        QTest::newRow("plain") << "0000000123,45" << "0000000123,45" << "0000000123.45";
        // What stands before the sign is dropped, so 00000-0123,45 is reduced to -0123,45.
        QTest::newRow("sign inside") << "00000-0123,45" << "-0123,45" << "-0123.45";
        // The two functions part ways on a text that is no number: the first gives an empty
        // string, the second passes the text on.
        QTest::newRow("letter") << "12A" << "" << "12A";
        QTest::newRow("both signs, minus last") << "+0012-5" << "-5" << "-5";
        QTest::newRow("both signs, plus last") << "-1+2" << "+2" << "+2";
        // With the same sign twice the cut falls at the first one. The remaining -2-3 is no
        // number, hence the empty first result.
        QTest::newRow("minus twice") << "1-2-3" << "" << "-2-3";
        QTest::newRow("blanks") << "   " << "" << "   ";
        // Only the first 100 characters count, and a longer text is no error.
        QTest::newRow("long") << "1" + QString(150, QLatin1Char('0')) + "-5" << "1" + QString(99, QLatin1Char('0'))
                              << "1" + QString(99, QLatin1Char('0'));
    }
    void numberPart()
    {
        QFETCH(QString, texto);
        QFETCH(QString, numero);
        QFETCH(QString, comPonto);
        QCOMPARE(est::ExtraiNumero(texto), numero);
        // The argument is a view of a temporary Latin-1 copy that dies at the end of the full
        // expression, so the result is copied within that same expression.
        QCOMPARE(est::ExtraiNumero(QByteArrayView(texto.toLatin1())).toByteArray(), numero.toLatin1());
        QCOMPARE(est::ExtraiNumeroPonto(texto), comPonto);
    }

    void zeroFilling()
    {
        QCOMPARE(est::CompletaZeros(7, 2), QStringLiteral("07"));
        // A text that reads as a number is normalised before filling: 007 becomes 7 and then 07,
        // and +12 loses its sign. The width is a minimum, so 140 is not cut to two places.
        QCOMPARE(est::CompletaZeros(QStringLiteral("007"), 2), QStringLiteral("07"));
        QCOMPARE(est::CompletaZeros(QStringLiteral("+12"), 6), QStringLiteral("000012"));
        QCOMPARE(est::CompletaZeros(140, 2), QStringLiteral("140"));
        // A text that is no number is only filled on the left, as A becoming 0A.
        QCOMPARE(est::CompletaZeros(QStringLiteral("A1"), 2), QStringLiteral("A1"));
        QCOMPARE(est::CompletaZeros(QStringLiteral("A"), 2), QStringLiteral("0A"));
        // The second argument comes first in the code, with both parts filled to two places: 5 and
        // 3 give 0305.
        QCOMPARE(est::MontaCodigoGrupoRamo(66, 10), QStringLiteral("1066"));
        QCOMPARE(est::MontaCodigoGrupoRamo(5, 3), QStringLiteral("0305"));
        QCOMPARE(est::MontaCodigoGrupoRamo(33, 9), QStringLiteral("0933"));
        QCOMPARE(est::CompletaZerosTexto(QStringLiteral("  12  "), 6), QStringLiteral("000012"));
        QCOMPARE(est::CompletaZerosTexto(QStringLiteral("ABCDEFG"), 6), QStringLiteral("ABCDEFG"));
        // Only the outer blanks go. The inner one counts as a character, so "1 2" has length three
        // and needs a single zero to reach four.
        QCOMPARE(est::CompletaZerosTexto(QStringLiteral(" 1 2 "), 4), QStringLiteral("01 2"));
    }

    void yearWindows()
    {
        // The window of mode 2 is checked against this year: 1979 and 2039 lie thirty years either
        // side of 2009.
        MesAnoEst = QDate(2009, 6, 1);
        QVERIFY(!est::AnoValido(QByteArrayView("19001231"), 1));
        // AnoValido itself sets the window, so these two globals are worth reading only after a
        // call.
        QCOMPARE(est::AnoMinimoEst, 1901);
        QCOMPARE(est::AnoMaximoEst, 2099);
        QVERIFY(est::AnoValido(QByteArrayView("19010101"), 1));
        QVERIFY(est::AnoValido(QByteArrayView("20991231"), 1));
        QVERIFY(!est::AnoValido(QByteArrayView("21000101"), 1));
        QVERIFY(est::AnoValido(QByteArrayView("19790101"), 2));
        QCOMPARE(est::AnoMinimoEst, 1979);
        QCOMPARE(est::AnoMaximoEst, 2039);
        QVERIFY(!est::AnoValido(QByteArrayView("19781231"), 2));
        QVERIFY(!est::AnoValido(QByteArrayView("20400101"), 2));
        // Another mode keeps the window of the last call.
        QVERIFY(!est::AnoValido(QByteArrayView("19500101"), 3));
        // The order of these calls matters: mode 1 widens the window to 1901 to 2099 again, and
        // mode 0 on the next line keeps it. The same date failed just before under the window left
        // by mode 2.
        QVERIFY(est::AnoValido(QByteArrayView("19500101"), 1));
        QVERIFY(est::AnoValido(QByteArrayView("19500101"), 0));
        // A year that is not made of digits raises instead of giving false, so callers need the
        // text checked beforehand.
        QVERIFY_THROWS_EXCEPTION(vek::ConvertError, est::AnoValido(QByteArrayView("20A90101"), 1));
    }

    void cpfAgainstOracle()
    {
        const QString oracle = vek::test::testsDir() + QStringLiteral("/statistics/cpf_oracle.py");
        // Every check-digit pair of some bases (one of each hundred is valid),
        // texts of other lengths and texts holding something else than digits.
        QList<QByteArray> casos{"52998224725", "1234567890", "123456789012", "123456789,0", "-1234567890",
                                "1234567890 ", " 2345678901", "11111111111", "00000000000", "5299822472A",
                                "\xb9" "2998224725"};
        // A fixed seed, so that a failing case comes back on the next run.
        QRandomGenerator gerador(91);
        for (int base = 0; base < 40; ++base) {
            // bounded() stays below 1000000000, so the number has at most nine digits; filling
            // with zeros makes it exactly nine, and the check pair brings the text to eleven.
            const QByteArray nove = QByteArray::number(gerador.bounded(1000000000)).rightJustified(9, '0');
            for (int dv = 0; dv < 100; ++dv)
                casos << nove + QByteArray::number(dv).rightJustified(2, '0');
        }
        // One process answers for all the cases, a line each, which works because no case contains
        // a line end.
        const vek::test::ToolRun r = vek::test::runTool(vek::test::debianPython(), {oracle}, casos.join('\n') + '\n');
        if (!r.started)
            QSKIP("/usr/bin/python3 is missing");
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> respostas = r.out.trimmed().split('\n');
        // The sizes must agree before the loop, which pairs answers and cases by index.
        QCOMPARE(respostas.size(), casos.size());
        int validos = 0;
        for (qsizetype i = 0; i < casos.size(); ++i) {
            const bool esperado = respostas[i] == "1";
            validos += esperado;
            QVERIFY2(est::ValidaCPF(QByteArrayView(casos[i])) == esperado, casos[i].constData());
        }
        // Each of the 40 bases has one valid pair among its 100, so fewer than 40 would mean that
        // the script and ValidaCPF agree merely by refusing too much.
        QVERIFY(validos >= 40);
        // The script compares bytes only; the QString overload gets its own case with a character
        // outside ASCII.
        QVERIFY(!est::ValidaCPF(QStringLiteral("5299822472Ä")));
    }

    void groupsAndLinesOfTheMonth()
    {
        vek::test::TestDb db;
        ConexaoBase = &db.connection();
        // The branches may already be in the test database, hence OR IGNORE for them alone.
        db.exec(QStringLiteral(
            "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES "
            "  ('31', '05', 'Estatística 0531'), ('14', '01', 'Estatística 0114'),"
            "  ('31', '01', 'Estatística 0131');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('09101', '2009-01-01'), ('09101', '2009-02-01'),"
            "  ('09102', '2009-01-01');"
            "INSERT INTO RamosOperacao VALUES ('09101', '2009-01-01', '31', '05'), ('09101', '2009-01-01', '14', '01'),"
            "  ('09101', '2009-02-01', '31', '01'), ('09102', '2009-01-01', '31', '01');"));
        // A leftover entry shows that loading replaces the list and does not add to it.
        est::ListaRamosGrupos = {QStringLiteral("old")};
        // Of the four operations two belong to this company and month: branch 31 in group 05 gives
        // 0531, 14 in group 01 gives 0114. The other two would both show up as 0131.
        est::CarregaRamosGrupos(QStringLiteral("09101"), QDate(2009, 1, 1));
        QStringList lista = est::ListaRamosGrupos;
        // Sorted in a copy, so the test does not depend on the order in which the rows are loaded.
        lista.sort();
        QCOMPARE(lista, QStringList({QStringLiteral("0114"), QStringLiteral("0531")}));
        // A quote in the company code is a value like any other.
        est::CarregaRamosGrupos(QStringLiteral("09'01"), QDate(2009, 1, 1));
        QVERIFY(est::ListaRamosGrupos.isEmpty());
        ConexaoBase = nullptr;
    }

    void statisticsTables()
    {
        vek::test::TestDb db;
        vek::test::Sandbox sandbox(vek::test::Sandbox::Empty);
        ConexaoBase = &db.connection();
        sandbox.writeFile(QStringLiteral("ERROS270.txt"));
        sandbox.writeFile(QStringLiteral("ERROS271.txt"));
        // Only table 270 has a data file before loading; that is the entry whose path must
        // survive.
        ListaQuadrosEst = {TQuadrosEst{0, {}, QStringLiteral("/dados/EST270.txt"), {}}};

        // An empty market selects all ten tables; Seg and Prev below split them into three and
        // seven.
        TipoMercadoEst.clear();
        est::CarregaQuadrosEst();
        QList<int> quadros;
        for (const TQuadrosEst &q : ListaQuadrosEst)
            quadros << q.QuaId;
        QCOMPARE(quadros, QList<int>({270, 271, 272, 302, 303, 306, 307, 322, 323, 324}));
        QCOMPARE(ListaQuadrosEst[0].Nome, QStringLiteral("Sinistros Retidos"));
        // Loading rebuilds the list but carries the data path over to the entry with the same
        // table number.
        QCOMPARE(ListaQuadrosEst[0].ArquivoDados, QStringLiteral("/dados/EST270.txt"));
        QCOMPARE(ListaQuadrosEst[0].ArquivoJustificativas, sandbox.path(QStringLiteral("ERROS270.txt")));
        // An errors file stands for its table only while the table has a data file.
        QCOMPARE(ListaQuadrosEst[1].ArquivoJustificativas, QString());
        QCOMPARE(ListaQuadrosEst[9].Nome, QStringLiteral("Prêmios (Seguros de Pessoas)"));

        TipoMercadoEst = QStringLiteral("Seg");
        est::CarregaQuadrosEst();
        QCOMPARE(ListaQuadrosEst.size(), 3);
        QCOMPARE(ListaQuadrosEst[2].QuaId, 272);
        // The path has now come through a second load, this time with the list narrowed to one
        // market.
        QCOMPARE(ListaQuadrosEst[0].ArquivoDados, QStringLiteral("/dados/EST270.txt"));
        TipoMercadoEst = QStringLiteral("Prev");
        est::CarregaQuadrosEst();
        QCOMPARE(ListaQuadrosEst.size(), 7);
        QCOMPARE(ListaQuadrosEst[0].QuaId, 302);
        TipoMercadoEst.clear();
        ListaQuadrosEst.clear();
        ConexaoBase = nullptr;
    }
};

// Creates a QCoreApplication, so the test needs no display. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstFuncoesEst)
#include "tst_funcoesest.moc"
