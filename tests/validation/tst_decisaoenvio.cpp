// The go/no-go answer before a generation or a sending, the organisation-chart
// status it asks about, and the pivot alias of the error-detail dialog.

#include "support/TestDb.h"
#include "validation/DecisaoEnvio.h"
#include "validation/ValidacaoDetalhe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the decision before a generation or sending, the status number of the two organisation
// charts and the rewriting of a pivot alias into SQL parameters. The tables of rows in the _data
// methods feed the test methods of the same name. DecideEnvio asks its questions through a
// callback, so the test both records the texts and answers them without a dialog. The chart status
// is checked once with plain paths and once with paths read from stored answers, and the same
// number then selects the message that DecideEnvio puts in front of its question.
class TestDecisaoEnvio : public QObject {
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
    void situacaoArquivos_data();
    void situacaoArquivos();
    void organogramasDasRespostas();
    void organogramaAplicavel_data();
    void organogramaAplicavel();
    void trocaAliasPivot_data();
    void trocaAliasPivot();
};

void TestDecisaoEnvio::decide_data()
{
    QTest::addColumn<int>("erros");
    QTest::addColumn<int>("alertas");
    QTest::addColumn<bool>("bloqueio");
    QTest::addColumn<bool>("transmissao");
    QTest::addColumn<int>("organograma");
    QTest::addColumn<QString>("respostas"); // S (Yes) or N (No) per Yes/No question, in order
    QTest::addColumn<QStringList>("perguntas"); // "?" Yes/No, "!" OK only
    QTest::addColumn<bool>("vai");

    const QString errosDisco = "?Existem erros de validação. Deseja gerar o disco assim mesmo?";
    QTest::newRow("errors, yes") << 2 << 0 << false << false << 0 << "S" << QStringList{errosDisco} << true;
    QTest::newRow("errors, no") << 2 << 0 << false << false << 0 << "N" << QStringList{errosDisco} << false;
    QTest::newRow("errors and warnings, sending")
        << 1 << 3 << false << true << 0 << "S"
        << QStringList{"?Existem erros e alertas de validação. Deseja transmitir os dados assim mesmo?"} << true;
    QTest::newRow("warnings only, no")
        << 0 << 1 << false << false << 0 << "N"
        << QStringList{"?Existem alertas na validação. Deseja gerar o disco assim mesmo?"} << false;
    QTest::newRow("warnings only, yes, sending")
        << 0 << 1 << false << true << 0 << "S"
        << QStringList{"?Existem alertas na validação. Deseja transmitir os dados assim mesmo?"} << true;
    // With the block set, the box is OK only, so the row scripts no answer and still expects a
    // no-go. The same error without the block would be a Yes/No question.
    QTest::newRow("blocked errors") << 1 << 0 << true << false << 0 << ""
                                    << QStringList{"!Existem erros de validação que impedem a geração do disco."}
                                    << false;
    QTest::newRow("blocked errors and warnings")
        << 1 << 1 << true << true << 0 << ""
        << QStringList{"!Existem erros e alertas de validação que impedem a transmissão dos dados."} << false;
    // A blocking date is a no-go whatever else the run found; with no error
    // found, the box speaks of the dates.
    const QString datas = "!Existem datas inválidas nos dados que impedem a ";
    QTest::newRow("blocked, nothing stored")
        << 0 << 0 << true << false << 0 << "" << QStringList{datas + "geração do disco."} << false;
    QTest::newRow("blocked, warnings only")
        << 0 << 2 << true << true << 0 << "" << QStringList{datas + "transmissão dos dados."} << false;
    // Status 5 would report both charts as missing, yet without an error, a warning or a block
    // nothing is asked and the answer is go.
    QTest::newRow("nothing found") << 0 << 0 << false << false << 5 << "" << QStringList{} << true;
    // Status 5 is 1 (company missing) plus 4 (holding missing). The No ends the decision: the
    // question about the error is not expected in the list.
    QTest::newRow("charts missing, no")
        << 1 << 0 << false << false << 5 << "N"
        << QStringList{"?Organogramas empresa e holding não anexados! Deseja gerar o disco assim mesmo?"} << false;
    // The chart question comes before the question about the errors, and each needs its own Yes,
    // hence two answers.
    QTest::newRow("chart too large, yes, then errors")
        << 1 << 0 << false << true << 2 << "SS"
        << QStringList{"?Arquivo Organograma empresa maior que 100Kb não podendo ser anexado! Deseja transmitir os "
                       "dados assim mesmo?",
                       "?Existem erros de validação. Deseja transmitir os dados assim mesmo?"}
        << true;
    // A Yes to the chart question does not lift the block: the OK-only box follows and the result
    // is a no-go.
    QTest::newRow("chart yes, blocked")
        << 1 << 0 << true << false << 1 << "S"
        << QStringList{"?Organograma empresa não anexado! Deseja gerar o disco assim mesmo?",
                       "!Existem erros de validação que impedem a geração do disco."}
        << false;
}

void TestDecisaoEnvio::decide()
{
    QFETCH(int, erros);
    QFETCH(int, alertas);
    QFETCH(bool, bloqueio);
    QFETCH(bool, transmissao);
    QFETCH(int, organograma);
    QFETCH(QString, respostas);
    QFETCH(QStringList, perguntas);
    QFETCH(bool, vai);

    QStringList feitas;
    int resposta = 0;
    const bool resultado = DecideEnvio({erros, alertas, bloqueio, transmissao, organograma},
                                       [&](const QString &texto, bool simNao) {
                                           // The mark in front of the text lets one list
                                           // comparison check wording, order and kind of box
                                           // together.
                                           feitas << (simNao ? "?" : "!") + texto;
                                           // An OK-only box returns false and uses up no answer,
                                           // because the index advances only after the first two
                                           // tests hold. A question beyond the script gets a No
                                           // instead of a read past the end of the string.
                                           return simNao && resposta < respostas.size()
                                                  && respostas.at(resposta++) == QLatin1Char('S');
                                       });
    // Compared before the result, so a failure shows the differing question first and not just a
    // wrong true or false.
    QCOMPARE(feitas, perguntas);
    QCOMPARE(resultado, vai);
}

// The status is a sum: 1 company missing, 2 company too large, 4 holding missing, 8 holding too
// large. For example, 9 is 1 + 8 and 10 is 2 + 8. The size limit is inclusive at 104000 bytes: one
// byte more counts as too large.
void TestDecisaoEnvio::situacaoArquivos_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("holding");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("mensagem");
    // "pequeno" 1000 bytes, "limite" 104000, "grande" 104001; "falta" does not exist.
    QTest::newRow("both attached") << "pequeno" << "limite" << 0 << "";
    QTest::newRow("company missing") << "falta" << "pequeno" << 1 << "Organograma empresa não anexado!";
    QTest::newRow("company too large") << "grande" << "pequeno" << 2
                                       << "Arquivo Organograma empresa maior que 100Kb não podendo ser anexado!";
    // An empty path counts the same as a file that does not exist.
    QTest::newRow("no path for the holding") << "pequeno" << "" << 4 << "Organograma holding não anexado!";
    QTest::newRow("large and missing")
        << "grande" << "falta" << 6
        << "Arquivo Organograma empresa maior que 100Kb não podendo ser anexado e Organograma holding não anexado!";
    // In this combination the company's part reads "não encontrado", while status 1 alone reads
    // "não anexado", so the joined texts are not simply the single ones put together.
    QTest::newRow("missing and large")
        << "falta" << "grande" << 9
        << "Organograma empresa não encontrado e Organograma holding maior que 100Kb não podendo ser anexado!";
    QTest::newRow("both large")
        << "grande" << "grande" << 10
        << "Arquivo Organograma empresa e Arquivo Organograma holding maiores que 100Kb não serão anexados!";
}

void TestDecisaoEnvio::situacaoArquivos()
{
    QFETCH(QString, empresa);
    QFETCH(QString, holding);
    QFETCH(int, situacao);
    QFETCH(QString, mensagem);
    QTemporaryDir dir;
    for (auto [nome, tamanho] : {std::pair{"pequeno", 1000}, std::pair{"limite", 104000}, std::pair{"grande", 104001}}) {
        // The file object ends with each pass of the loop, which closes it, so the full size is on
        // disk before the status is asked.
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'x'));
    }
    // An empty name stays an empty path. Joined to the directory it would become a non-empty path
    // and the row without a path would test something else.
    auto caminho = [&](const QString &n) { return n.isEmpty() ? QString() : dir.filePath(n); };
    QCOMPARE(SituacaoArquivosOrganograma(caminho(empresa), caminho(holding)), situacao);
    QCOMPARE(MensagemSituacaoOrganograma(situacao), mensagem);
}

void TestDecisaoEnvio::organogramasDasRespostas()
{
    vek::test::TestDb db;
    QTemporaryDir dir;
    QFile f(dir.filePath("empresa.jpg"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("jpg");
    f.close();
    // The company's chart is attached, the holding's path names no file; another month does not count.
    db.exec(QString("INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor) VALUES "
                    "(1, '01234', '2004-08-01', 17, 32, '%1'), (2, '01234', '2004-08-01', 17, 56, '%2'), "
                    "(3, '01234', '2004-07-01', 17, 56, '%1')")
                .arg(f.fileName(), dir.filePath("holding.jpg")));
    // The company's row (32) names an existing file and adds nothing; the holding's row (56) names
    // none and adds 4.
    QCOMPARE(VerificaOrganogramas(db.connection(), "01234", QDate(2004, 8, 1)), 4);
    // July has only a holding row, whose file exists. The company has no row at all, which counts
    // as missing and gives 1.
    QCOMPARE(VerificaOrganogramas(db.connection(), "01234", QDate(2004, 7, 1)), 1);
}

// The second row changes just the year and the third just the month of the first, so both parts of
// the date count. The last one joins another market with another year.
void TestDecisaoEnvio::organogramaAplicavel_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<bool>("aplicavel");
    QTest::newRow("August 2004, insurer") << QDate(2004, 8, 1) << 2 << true;
    QTest::newRow("August 2005") << QDate(2005, 8, 1) << 2 << false;
    QTest::newRow("July 2004") << QDate(2004, 7, 1) << 2 << false;
    QTest::newRow("pension entity") << QDate(2003, 8, 1) << 1 << false;
}

void TestDecisaoEnvio::organogramaAplicavel()
{
    QFETCH(QDate, mes);
    QFETCH(int, mercado);
    QFETCH(bool, aplicavel);
    QCOMPARE(VerificaOrganogramaAplicavel(mes, mercado), aplicavel);
}

// The alias V with its dot becomes a colon, in either case of the letter, and the column keeps its
// own case: "v.b" gives ":b".
void TestDecisaoEnvio::trocaAliasPivot_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("key columns") << "X.RAMCODIGO = V.RAMCODIGO AND X.GRACODIGO=V.GRACODIGO"
                                 << "X.RAMCODIGO = :RAMCODIGO AND X.GRACODIGO=:GRACODIGO";
    QTest::newRow("at the start, in parentheses") << "V.A + (v.b)" << ":A + (:b)";
    // V has to be the whole name: a letter or underscore before it, or a digit after it, leaves
    // the text alone. The final V.K shows that the scan goes on after these near matches.
    QTest::newRow("names ending in V") << "PREV.X + DIV.Y + _V.Z + V2.W = V.K" << "PREV.X + DIV.Y + _V.Z + V2.W = :K";
    // Text inside single or double quotes is left as it is, and replacing resumes after the
    // closing quote.
    QTest::newRow("literals") << "X.T = 'V.A' AND X.U = \"OV.B\" AND V.C = 1" << "X.T = 'V.A' AND X.U = \"OV.B\" AND :C = 1";
}

void TestDecisaoEnvio::trocaAliasPivot()
{
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QCOMPARE(TrocaAliasPivot(sql), esperado);
}

QTEST_GUILESS_MAIN(TestDecisaoEnvio)
#include "tst_decisaoenvio.moc"
