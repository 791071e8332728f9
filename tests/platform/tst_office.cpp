/*
 * Tests the HTML and spreadsheet writers by what they produce: escaped strings and completed file
 * names are compared directly, while pages and workbooks go into a temporary folder and are read
 * back, as raw bytes or through the test support's xlsx reader. The table-driven tests pair a slot
 * ending in _data, which fills the rows, with the slot of the same name, which Qt Test runs once
 * per row. A workbook has to be saved before it is read back.
 */
#include "platform/core/Exception.h"
#include "platform/office/HtmlTable.h"
#include "platform/office/SpreadsheetFile.h"
#include "support/Xlsx.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

using namespace vek::office;

class TestOffice : public QObject {
    Q_OBJECT
private slots:
    void htmlEscape_data();
    void htmlEscape();
    void htmlEscapeCp1252_data();
    void htmlEscapeCp1252();
    void cp1252LinesKeepTheCodePageAndCrLf();
    void defaultSuffix_data();
    void defaultSuffix();
    void linesEndInCrLfAndFailuresSaySo();
    void pastedTexts_data();
    void pastedTexts();
    void stylesAndWidthsReadBack();
    void unwritableSpreadsheetFails();
};

void TestOffice::htmlEscape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("markup") << "<&>" << "&lt;&amp;&gt;";
    QTest::newRow("quotes") << "a \"b\" 'c'" << "a &quot;b&quot; &#39;c&#39;";
    QTest::newRow("accents") << "Ação" << "A&#231;&#227;o";
    // The four UTF-8 bytes are U+1F600, which a QString holds as two UTF-16 units. They must come
    // out as one reference, 0x1F600 = 128512, and not as one for each unit.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("x\xF0\x9F\x98\x80") << "x&#128512;";
    QTest::newRow("plain") << "Cód 10,5" << "C&#243;d 10,5";
}

void TestOffice::htmlEscape()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    // The qualified name is needed: inside this class the slot htmlEscape hides the function it
    // tests.
    QCOMPARE(vek::office::htmlEscape(text), html);
}

void TestOffice::htmlEscapeCp1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("markup") << "<b>&" << "&lt;b&gt;&amp;";
    QTest::newRow("quotes stay") << "a \"b\" 'c'" << "a \"b\" 'c'";
    QTest::newRow("accents and the euro stay") << "Ação €" << "Ação €";
    // U+03A9 (937) has no place in the code page, so only here does a letter become a reference.
    QTest::newRow("outside the code page") << "Ω" << "&#937;";
    QTest::newRow("outside the basic plane") << QString::fromUtf8("x\xF0\x9F\x98\x80") << "x&#128512;";
}

void TestOffice::htmlEscapeCp1252()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(vek::office::htmlEscapeCp1252(text), html);
}

void TestOffice::cp1252LinesKeepTheCodePageAndCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.html");
    // In this code page é is the byte E9 and the euro sign 80. The second string has line breaks
    // inside it: the bare \n gains its \r, and the \r\n must not become \r\r\n.
    vek::office::writeLinesCp1252(path, {"é €", "a\nb\r\nc"});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\xE9 \x80\r\na\r\nb\r\nc\r\n"));
}

void TestOffice::defaultSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::newRow("no extension") << "/tmp/rel" << "/tmp/rel.html";
    QTest::newRow("htm") << "/tmp/rel.htm" << "/tmp/rel.htm";
    QTest::newRow("other") << "/tmp/rel.txt" << "/tmp/rel.txt";
    // The dot belongs to the folder; only the last part of the path decides whether there is a
    // suffix.
    QTest::newRow("dot in folder") << "/tmp/a.b/rel" << "/tmp/a.b/rel.html";
    QTest::newRow("cancelled") << "" << "";
}

void TestOffice::defaultSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, result);
    QCOMPARE(withDefaultSuffix(name, ".html"), result);
}

void TestOffice::linesEndInCrLfAndFailuresSaySo()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.html");
    writeLines(path, {"um", "dois"});
    writeLines(path, {"<a>", "é"});   // replaces the file
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("<a>\r\n\xC3\xA9\r\n"));
    try {
        // The folder does not exist, so the file cannot be created. QFAIL returns from the slot
        // without throwing, so it is reached only if writeLines comes back normally.
        writeLines(dir.filePath("missing/p.html"), {"x"});
        QFAIL("no error");
    } catch (const vek::Exception &e) {
        QVERIFY2(e.message().startsWith("Não foi possível criar o arquivo"), qPrintable(e.message()));
    }
}

void TestOffice::pastedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::newRow("integer") << "42" << "n" << "42" << "General";
    // The format keeps as many decimals as were pasted: one gives 0.0 here, two with thousands
    // give #,##0.00 below.
    QTest::newRow("decimal comma") << "-1234,5" << "n" << "-1234.5" << "0.0";
    QTest::newRow("thousands") << "1.234.567,89" << "n" << "1234567.89" << "#,##0.00";
    QTest::newRow("thousands, no decimals") << "12.345" << "n" << "12345" << "#,##0";
    QTest::newRow("date") << "31/12/2009" << "d" << "2009-12-31" << "dd/mm/yyyy";
    QTest::newRow("code with leading zero") << "0010" << "s" << "0010" << "General";
    QTest::newRow("zero point five") << "0,5" << "n" << "0.5" << "0.0";
    QTest::newRow("not a date") << "31/02/2009" << "s" << "31/02/2009" << "General";
    QTest::newRow("dot decimal is text") << "1.5" << "s" << "1.5" << "General";
    QTest::newRow("cnpj") << "33.000.167/0001-01" << "s" << "33.000.167/0001-01" << "General";
    // The leading @ is a mark for pastedTexts, not pasted text: it is cut off and the 42 goes into
    // column 2, which has the text format. There it stays a text.
    QTest::newRow("text column") << "@42" << "s" << "42" << "@";
}

void TestOffice::pastedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.xlsx");
    {
        SpreadsheetFile f(path);
        f.setColumnStyle(2, CellStyle{.numberFormat = "@"});
        if (text.startsWith('@'))
            f.setPasted(1, 2, text.mid(1));
        else
            f.setPasted(1, 1, text);
        f.save();
    }
    const QJsonObject cell = vek::test::readXlsx(path)["cells"].toObject()[text.startsWith('@') ? "B1" : "A1"].toObject();
    QCOMPARE(cell["kind"].toString(), kind);
    const QJsonValue v = cell["value"];
    // Fifteen significant digits keep 1234567.89 as it is; the default six would give 1.23457e+06.
    // Dates and texts arrive as strings.
    QCOMPARE(v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString(), value);
    QCOMPARE(cell["format"].toString(), format);
}

void TestOffice::stylesAndWidthsReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.xlsx");
    {
        SpreadsheetFile f(path);
        // 12632256 is 0xC0C0C0. It reads back as FFC0C0C0, with an opaque alpha in front.
        const CellStyle cab{.background = 12632256, .bold = true, .fontSize = 11, .numberFormat = "@",
                            .horizontalAlignment = align::Center};
        f.setText(1, 1, "Nome da Conta", cab);
        f.setText(1, 2, "Societária", CellStyle{.bold = true, .numberFormat = {}, .horizontalAlignment = 3});
        f.setNumber(2, 2, 1234.5, CellStyle{.numberFormat = "0.00", .horizontalAlignment = 4});
        // This text has 43 characters and is the longest in column A, hence the fitted width
        // expected between 43 and 47.
        f.setText(2, 1, "Ativo circulante e realizável a longo prazo");
        f.setText(3, 3, "curto");
        f.setColumnWidth(2, 12);
        f.autoFitColumns();
        f.setColumnWidth(2, 12);   // an explicit width after the fit stands
        f.save();
    }
    const QJsonObject x = vek::test::readXlsx(path);
    QCOMPARE(x["sheets"].toArray(), QJsonArray{"Plan1"});
    const QJsonObject cells = x["cells"].toObject();
    const QJsonObject a1 = cells["A1"].toObject();
    QCOMPARE(a1["value"].toString(), "Nome da Conta");
    QCOMPARE(a1["fill"].toString(), "FFC0C0C0");
    QVERIFY(a1["bold"].toBool());
    QCOMPARE(a1["size"].toDouble(), 11.0);
    QCOMPARE(a1["format"].toString(), "@");
    QCOMPARE(a1["align"].toString(), "center");
    QCOMPARE(cells["B1"].toObject()["align"].toString(), "center");
    const QJsonObject b2 = cells["B2"].toObject();
    QCOMPARE(b2["value"].toDouble(), 1234.5);
    QCOMPARE(b2["format"].toString(), "0.00");
    QCOMPARE(b2["align"].toString(), "right");
    QVERIFY(!cells["A2"].toObject()["bold"].toBool());
    const QJsonObject widths = x["widths"].toObject();
    // Stored as the spreadsheet stores 12 characters (with its cell padding).
    QVERIFY(qAbs(widths["B"].toDouble() - 12.0) < 1.0);
    // Fitted: the longest text of the column, a little more.
    QVERIFY2(widths["A"].toDouble() > 43 && widths["A"].toDouble() < 47, qPrintable(QString::number(widths["A"].toDouble())));
    QVERIFY(widths["C"].toDouble() > 5 && widths["C"].toDouble() < 8);
}

void TestOffice::unwritableSpreadsheetFails()
{
    SpreadsheetFile f("/nonexistent-dir/p.xlsx");
    f.setText(1, 1, "x");
    QVERIFY_THROWS_EXCEPTION(vek::Exception, f.save());
    // Rows count from 1, so row 0 is refused at once by setText, without waiting for save().
    QVERIFY_THROWS_EXCEPTION(vek::Exception, f.setText(0, 1, "x"));
}

QTEST_GUILESS_MAIN(TestOffice)
#include "tst_office.moc"
