// The statistics file reader and the record layouts.
#include "frame/Global.h"
#include "statistics/FuncoesEst.h"
#include "statistics/LayoutsEst.h"
#include "statistics/LeitorEst.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each call overwrites the same EST270.txt, so a returned path is good only until the next call
// and while dir exists. The file is opened without the Text flag, so CR and LF reach the disk
// exactly as the test gives them.
QString escreve(const QTemporaryDir &dir, const QByteArray &conteudo)
{
    const QString caminho = dir.filePath(QStringLiteral("EST270.txt"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo);
    // The QFile destructor flushes and closes here, before the caller hands the path to a reader.
    return caminho;
}

} // namespace

class TstLeitorEst : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    // Shared by the tests of the class; the directory is removed with the test object.
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        // ConexaoBase only borrows the connection, which belongs to db.
        ConexaoBase = &db->connection();
    }
    void cleanupTestCase()
    {
        // Cleared before db goes, so that the global is not left pointing at a destroyed
        // connection.
        ConexaoBase = nullptr;
        db.reset();
    }

    void layoutsTileTheirRecords_data()
    {
        QTest::addColumn<int>("quadro");
        QTest::addColumn<int>("tamanho");
        // Pairs of table number and record width. 322, 323 and 324 have the widths of 270, 271 and
        // 272.
        const int tamanhos[][2] = {{270, 96},  {271, 97},  {272, 117}, {302, 242}, {303, 114},
                                   {306, 153}, {307, 163}, {322, 96},  {323, 97},  {324, 117}};
        for (const auto &t : tamanhos)
            QTest::newRow(QByteArray::number(t[0]).constData()) << t[0] << t[1];
    }
    void layoutsTileTheirRecords()
    {
        QFETCH(int, quadro);
        QFETCH(int, tamanho);
        QVERIFY(est::QuadrosEst().end() != std::find(est::QuadrosEst().begin(), est::QuadrosEst().end(), quadro));
        const est::TLayoutEst *l = est::LayoutEst(quadro);
        QVERIFY(l);
        QCOMPARE(l->Tamanho, tamanho);
        // The 1-based column where the next field must start. Since each field has to begin where
        // the previous one ended, a gap or an overlap fails at once.
        int coluna = 1;
        QSet<QString> nomes;
        for (const est::TCampoLayoutEst &c : l->Campos) {
            QCOMPARE(c.Coluna, coluna);
            QVERIFY(c.Largura > 0);
            coluna += c.Largura;
            // Fields with an empty name take up columns but are left out of the check for
            // duplicates, so a layout may hold several.
            if (*c.Nome) {
                QVERIFY2(!nomes.contains(QLatin1String(c.Nome)), c.Nome);
                nomes << QLatin1String(c.Nome);
            }
        }
        // After the last field the next column is one past the record: 97 for a width of 96.
        QCOMPARE(coluna, tamanho + 1);
        for (const char *comum : {"ENTCODIGO", "MRFMESANO", "QUAID"})
            QVERIFY(l->Indice(comum) >= 0);
        QCOMPARE(l->Campos[size_t(l->Indice("MRFMESANO"))].Coluna, 12);
        // A number without a layout gives a null pointer, which callers have to test.
        QVERIFY(!est::LayoutEst(301));
    }

    // Lines as the reader hands them out, and what the user reads of them.
    void linesAsRead_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QByteArrayList>("linhas");

        QTest::newRow("empty file") << QByteArray() << QByteArrayList{};
        QTest::newRow("CR LF") << QByteArray("abc\r\ndef\r\n") << QByteArrayList{"abc", "def"};
        QTest::newRow("LF, last line without an end") << QByteArray("abc\ndef") << QByteArrayList{"abc", "def"};
        QTest::newRow("empty line in the middle") << QByteArray("a\r\n\r\nb\n") << QByteArrayList{"a", "", "b"};
        // The second LF ends an empty line; the end of the file right after it starts no further
        // one.
        QTest::newRow("empty last line") << QByteArray("a\n\n") << QByteArrayList{"a", ""};
        // A CR is dropped only directly before an LF, so the one at the end of the file stays.
        QTest::newRow("lone CR is data") << QByteArray("a\rb\r\nc\r") << QByteArrayList{"a\rb", "c\r"};
        QTest::newRow("trailing blanks kept") << QByteArray("ab  \r\n  \r\n") << QByteArrayList{"ab  ", "  "};
        QTest::newRow("bytes 0x80-0x9F") << QByteArray("\x80\x8a\x9f\xe7\r\n") << QByteArrayList{"\x80\x8a\x9f\xe7"};
        QTest::newRow("line longer than a read block")
            << QByteArray(600000, 'x') + "\r\ny" << QByteArrayList{QByteArray(600000, 'x'), "y"};
    }
    void linesAsRead()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QByteArrayList, linhas);
        est::TLeitorEst r;
        r.QuadroAtualEst = 270;
        r.AbreArquivoEst(QStringLiteral("V_ESTSINR"), escreve(dir, arquivo));
        QByteArrayList lidas;
        // Opening already loads the first line. The loop therefore takes the line before it moves
        // on, and an empty file is at its end straight away.
        while (!r.FimArquivoEst()) {
            QCOMPARE(r.NumeroLinhaEst(), lidas.size() + 1);
            lidas << r.LinhaEst().toByteArray();
            r.LeLinhaEst();
        }
        QCOMPARE(lidas, linhas);
        QCOMPARE(r.NumeroLinhaEst(), linhas.size());
        // At the end the last line and its count stay.
        QCOMPARE(r.LinhaEst().toByteArray(), linhas.isEmpty() ? QByteArray() : linhas.last());
        // A read past the end must leave the count alone.
        r.LeLinhaEst();
        QCOMPARE(r.NumeroLinhaEst(), linhas.size());
    }

    void quotedBytesAreWindows1252()
    {
        // Latin-1 would turn the first three bytes into control characters; only the last, 0xE7,
        // is the same letter in both encodings.
        QCOMPARE(est::TextoEst(QByteArrayView("\x80\x8a\x9f\xe7")), QString::fromUtf8("€ŠŸç"));
    }

    void fieldsAreTheirColumns()
    {
        //                 ESRSEQ ENT   MRFMESANO QUA TPMO CMP  RAM  INICIO   FIM      OCORR    VISO     VALORMOV      VISO_2   CESS  FREQ
        const QByteArray l("000001012342009013127000011771053120080101200812312009011020090115-000001234,5620090115300010001");
        QCOMPARE(l.size(), 96);
        est::TLeitorEst r;
        r.QuadroAtualEst = 322; // the layout of 270
        // Three records: a full one of 96 columns, one cut after column 38 with two blanks added,
        // and a full one with five characters too many.
        r.AbreArquivoEst(QString(), escreve(dir, l + "\r\n" + l.left(38) + "  \r\n" + l + "EXTRA\r\n"));
        QCOMPARE(r.Campo("ESRSEQ").toByteArray(), QByteArray("000001"));
        QCOMPARE(r.Campo("ENTCODIGO").toByteArray(), QByteArray("01234"));
        QCOMPARE(r.Campo("MRFMESANO").toByteArray(), QByteArray("20090131"));
        QCOMPARE(r.MesAnoLinhaEst().toByteArray(), QByteArray("20090131"));
        QCOMPARE(r.Campo("RAMCODIGO").toByteArray(), QByteArray("0531"));
        QCOMPARE(r.Campo("ESRVALORMOV").toByteArray(), QByteArray("-000001234,56"));
        QCOMPARE(r.Campo("ESRDATAVISO_2").toByteArray(), QByteArray("20090115"));
        QCOMPARE(r.Campo("ESRFREQ").toByteArray(), QByteArray("0001"));

        r.LeLinhaEst(); // short: a field cut by the end of the line, later ones empty
        QCOMPARE(r.Campo("RAMCODIGO").toByteArray(), QByteArray("0531"));
        // The field covers columns 35-42, but the line ends at 40: four digits and the two blanks
        // remain.
        QCOMPARE(r.Campo("ESRDATAINICIO").toByteArray(), QByteArray("2008  "));
        QVERIFY(r.Campo("ESRDATAFIM").isEmpty());
        QVERIFY(r.Campo("ESRFREQ").isEmpty());

        r.LeLinhaEst(); // long: the extra characters belong to no field
        QCOMPARE(r.LinhaEst().size(), 101);
        QCOMPARE(r.Campo("ESRFREQ").toByteArray(), QByteArray("0001"));
        // A name that the current layout lacks raises an error instead of reading as empty, unlike
        // a field beyond the end of a short line.
        QVERIFY_THROWS_EXCEPTION(EVek, r.Campo("ESLSEQ"));
    }

    // Table 306 keeps columns 147-152 only as the number part of their characters.
    void numberKeptFrom306_data()
    {
        QTest::addColumn<QByteArray>("colunas");
        QTest::addColumn<QByteArray>("campo");
        // The part starts at the sign, so the zeros before it are lost; without a sign the leading
        // zeros stay, as the next row shows.
        QTest::newRow("sign inside") << QByteArray("00-123") << QByteArray("-123");
        QTest::newRow("plain") << QByteArray("001,50") << QByteArray("001,50");
        QTest::newRow("letters") << QByteArray("ABCDEF") << QByteArray();
        QTest::newRow("blanks") << QByteArray("      ") << QByteArray();
    }
    void numberKeptFrom306()
    {
        QFETCH(QByteArray, colunas);
        QFETCH(QByteArray, campo);
        // 143 digits and ABC fill columns 1-146, which puts colunas at 147-152 and Z at 153, the
        // last column of the record.
        const QByteArray l = QByteArray(143, '1') + "ABC" + colunas + "Z";
        est::TLeitorEst r;
        r.QuadroAtualEst = 306;
        r.AbreArquivoEst(QString(), escreve(dir, l));
        QCOMPARE(r.Campo(int(r.Layout()->Campos.size()) - 2).toByteArray(), campo);
        QCOMPARE(r.Campo(int(r.Layout()->Campos.size()) - 1).toByteArray(), QByteArray("Z"));
    }

    // The changed text for type 1 shows that descriptions come from the table. Types 0 and 101
    // have rows there and still give an empty text, as does 14.
    void movementTypes()
    {
        // A row outside 1-100 is passed over instead of ending the run.
        db->exec(QStringLiteral("INSERT INTO tiposmovimentos VALUES (0, 'Zero'), (101, 'Fora'), (-5, 'Negativo');"
                                "UPDATE tiposmovimentos SET tpmoDescricao = 'Aviso de teste' WHERE tpmoid = 1;"));
        est::TLeitorEst r;
        r.QuadroAtualEst = 270;
        r.AbreArquivoEst(QString(), escreve(dir, QByteArray()));
        QCOMPARE(r.DescricaoTipoMovimento(1), QStringLiteral("Aviso de teste"));
        QCOMPARE(r.DescricaoTipoMovimento(13), QStringLiteral("Inclusão de Renda Vencida"));
        QCOMPARE(r.DescricaoTipoMovimento(14), QString());
        QCOMPARE(r.DescricaoTipoMovimento(0), QString());
        QCOMPARE(r.DescricaoTipoMovimento(101), QString());
    }

    void missingFile()
    {
        est::TLeitorEst r;
        r.QuadroAtualEst = 270;
        // Caught by hand because the start of the message is checked as well as the type; QFAIL
        // leaves the test if nothing is thrown.
        try {
            r.AbreArquivoEst(QString(), dir.filePath(QStringLiteral("NAOEXISTE.txt")));
            QFAIL("no error");
        } catch (const EVek &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Não foi possível abrir o arquivo estatístico")));
        }
        // After a failed open the reader stands at its end, so a loop over its lines would not
        // run.
        QVERIFY(r.FimArquivoEst());
    }
};

// The reader needs no windows, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TstLeitorEst)
#include "tst_leitorest.moc"
