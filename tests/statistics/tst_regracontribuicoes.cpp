// The contributions rule over EST307 (5997). A fixture company holds plans of
// the plan types and financing regimes the checks across the file select,
// contributions with null and negative values and quadro 16's provisions of
// January 2009. One file hits every check of a line and its findings are
// compared whole with tests/statistics/contribuicoes/5997.txt; short cases on
// files of their own show which checks across the file run in which month and
// how the sums are rounded; then a run from the program on the pension sample
// company.
#include "app/Princ.h"
#include "frame/Global.h"
#include "statistics/GeradorEst.h"
#include "statistics/ProcessaEstatisticos.h"
#include "statistics/ProgRegrasEstatisticos.h"
#include "support/AchadosEst.h"
#include "support/JanelaEst.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using vek::test::seqEst;

const QString Empresa = QStringLiteral("07307");
using Campos = QList<QPair<const char *, QByteArray>>;

QByteArray valor(const char *v)
{
    return QByteArray(v).rightJustified(16, '0');
}

// A clean line of plan 1 for July 2009 with the named fields replaced: a
// contribution of 100,00 equal to the sum insured, a provision of 50,00,
// nothing ceded.
QByteArray linha(const Campos &campos = {})
{
    QByteArray l = QByteArray("000001" "07307" "20090731" "307") + QByteArray("10.007001/2003-11").leftJustified(20, ' ')
                   + "000001" "20090701" "20100630" "20090715" + valor("100,00") + valor("50,00") + valor("100,00")
                   + valor("0,00") + valor("0,00") + "     " "000001";
    const est::TLayoutEst &layout = *est::LayoutEst(307);
    Q_ASSERT(l.size() == layout.Tamanho);
    for (const auto &[nome, v] : campos) {
        const est::TCampoLayoutEst &c = layout.Campos[size_t(layout.Indice(nome))];
        Q_ASSERT(v.size() == c.Largura);
        l.replace(c.Coluna - 1, c.Largura, v);
    }
    return l;
}

// The lines numbered from 1, in the month given (yyyymmdd of its last day).
QByteArrayList numera(const QList<Campos> &linhas, const QByteArray &mes = "20090731")
{
    QByteArrayList r;
    for (int i = 0; i < linhas.size(); ++i)
        r << linha(Campos{{"ESCSEQ", seqEst(i + 1)}, {"MRFMESANO", mes}} + linhas[i]);
    return r;
}

QByteArrayList arquivo()
{
    const QByteArray um = valor("1,00");
    QByteArrayList l = numera({
        {},                                                                        // 1: clean
        {{"PLNCODIGO", "00A001"}, {"ESCVLRTRANSF", um}, {"RESSEGCODIGO", "99999"}}, // 2: 9, 25; no plan query
        {{"MRFMESANO", "2009073X"}},                                               // 3: 10, not a date
        {{"MRFMESANO", "20090730"}},                                               // 4: 10, the day
        {{"ESCVALORMON", valor("1X0,00")}},                                        // 5: 11; no 28, no 29
        {{"ESCVALORPROV", valor("5O,00")}},                                        // 6: 12
        {{"ESCFREQ", "00000A"}},                                                   // 7: 13
        {{"ESCDATAINICIO", "20090230"}},                                           // 8: 14; no 17, no 26
        {{"ESCDATAFIM", "2010063 "}},                                              // 9: 15
        {{"ESCDATAEMISS", "2009071X"}},                                            // 10: 16
        {{"ESCDATAFIM", "20090630"}},                                              // 11: 17
        {{"ESCVALORPROV", "-000000000100,01"}},                                     // 12: 29 only
        {{"ESCNUMPROC", QByteArray(20, '0')}},                                     // 13: 18 keeps 12's key
        {{"ESCNUMPROC", QByteArray(19, '0') + "1"}},                               // 14: passes
        {{"ESCNUMPROC", QByteArray(20, ' ')}},                                     // 15: 18
        {{"ESCIMPSEGBRU", valor("1OO,00")}},                                       // 16: 22
        {{"ESCIMPSEGCED", valor("1.00")}},                                         // 17: 23
        {{"ESCVLRTRANSF", valor("1.00")}},                                         // 18: 24 and 25
        {{"ESCVLRTRANSF", um}, {"RESSEGCODIGO", "30001"}},                         // 19: a known reinsurer
        {{"ESCVLRTRANSF", um}, {"RESSEGCODIGO", "ab123"}},                         // 20: known, other case
        {{"ESCVLRTRANSF", um}, {"RESSEGCODIGO", "99999"}},                         // 21: 25
        {{"ESCDATAINICIO", "20050101"}, {"ESCDATAFIM", "20091205"}},               // 22: 1799 days pass
        {{"ESCDATAINICIO", "20050101"}, {"ESCDATAFIM", "20091206"}},               // 23: 26, 1800
        {{"ESCDATAINICIO", "20090801"}, {"ESCDATAFIM", "20100731"}},               // 24: 27, the start
        {{"ESCDATAEMISS", "20090801"}},                                            // 25: 27, the receipt
        {{"ESCDATAINICIO", "20090601"}, {"ESCDATAEMISS", "20090630"}},             // 26: the month before passes
        {{"ESCVALORMON", valor("50,00")}},                                         // 27: 28, 0,5
        {{"ESCIMPSEGBRU", valor("0,00")}},                                         // 28: no 28; 21
        {{"PLNCODIGO", "000002"}},                                                 // 29: clean, plan 2
        {{"PLNCODIGO", "000007"}},                                                 // 30: 32, no such plan
        {{"PLNCODIGO", "000009"}},                                                 // 31: 32, another company's
        {{"ENTCODIGO", "07308"}, {"ESCVALORMON", valor("50,00")}},                 // 32: 5 and 28: plan step
        {{"PLNCODIGO", "00000B"}, {"ESCFREQ", "00000A"}, {"ESCVALORMON", valor("50,00")}}, // 33: 9, 13, 28
        {},                                                                        // 34: emptied below
        {},                                                                        // 35: one character less below
        {{"PLNCODIGO", "000003"}, {"ESCFREQ", "00000A"}},                          // 36: 13: no plan step
        {{"PLNCODIGO", "000004"}},                                                 // 37: clean, plan 4
    });
    l[33].clear();
    l[34].chop(1);
    return l;
}

// Findings as "check@location#key:found>expected".
QStringList achados()
{
    QStringList r;
    for (const est::TErroEst &e : *est::ListaErrosEst)
        r << QStringLiteral("%1@%2#%3:%4>%5").arg(e.Critica, e.Linha, e.Chave, e.ValorEsq, e.ValorDir);
    return r;
}

} // namespace

class TstRegraContribuicoes : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        // Plans by plan type (tpCodigo) and regime (trgCodigo): 1 (1, 1),
        // 2 (2, 2), 3 (7, 3), 4 (1, 3), 5 (2, 1); plan 9 of another company.
        // A reinsurer code with a blank after it and in capitals.
        db->exec(QStringLiteral(
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07307', '2009-07-01'), ('07''07', '2009-01-01');"
            "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, trgCodigo) VALUES"
            "  ('07307', 1, 1, 1), ('07307', 2, 2, 2), ('07307', 3, 7, 3), ('07307', 4, 1, 3), ('07307', 5, 2, 1),"
            "  ('07308', 9, 1, 2);"
            "INSERT INTO RessegKervo (rssID, RSSCODIGO, rssNome) VALUES (900, 'AB123 ', 'Resseguradora de Teste');"
            // January 2009: quadro 16's provisions for unexpired risks, 50,50
            // in both plan situations; contributions far from any file.
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES"
            "  ('07307', '2009-01-01', 'N', 3416, 30), ('07307', '2009-01-01', 'B', 3426, 20),"
            "  ('07307', '2009-01-01', 'N', 3434, 0.5), ('07307', '2009-01-01', 'N', 3421, 999),"
            "  ('07''07', '2009-01-01', 'N', 3416, 5);"
            "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1, ctaContribuicao2,"
            "                           ctaContribuicao3, ctaContribuicao4) VALUES"
            "  ('07307', '2009-01-01', 1, 500, NULL, NULL, NULL), ('07307', '2009-01-01', 2, 900, NULL, NULL, NULL),"
            "  ('07307', '2009-01-01', 3, 10, NULL, NULL, NULL),"
            // March: plan 1's negative and null contributions count 0;
            // plan 5's 101,005 is 101,00 to the cent.
            "  ('07307', '2009-03-01', 1, 60, -10, NULL, -5), ('07307', '2009-03-01', 2, 100, NULL, NULL, NULL),"
            "  ('07307', '2009-03-01', 3, 10, NULL, NULL, NULL), ('07307', '2009-03-01', 5, 101.005, NULL, NULL, NULL),"
            // July: plan 2's 99,995 is 100,00 to the cent; plan 4's -10
            // counts in the register's total only.
            "  ('07307', '2009-07-01', 1, 100, NULL, NULL, NULL), ('07307', '2009-07-01', 2, 99.995, NULL, NULL, NULL),"
            "  ('07307', '2009-07-01', 3, 150, NULL, NULL, NULL), ('07307', '2009-07-01', 4, 200, -10, NULL, NULL),"
            "  ('07307', '2009-07-01', 5, NULL, NULL, NULL, NULL);"));
    }
    void cleanupTestCase() { db.reset(); }

    void init() { vek::test::preparaExecucaoEst(*db, Empresa, QDate(2009, 7, 1)); }
    void cleanup() { vek::test::encerraExecucaoEst(); }

    // Every check of a line, in the order recorded, with every member of the
    // finding, and the checks across the file of July 2009.
    // VEK_GRAVA_LISTAGENS=1 writes the listing instead.
    void listagem()
    {
        vek::test::escreveArquivoEst(dir, 307, arquivo());
        vek::test::executaRegraEst(5997);
        vek::test::comparaListagemEst(5997, 307, QStringLiteral("statistics/contribuicoes/5997.txt"));
    }

    // Short cases, each on a file of its own: which checks across the file
    // run in the month, the sums to the cent, and when none runs.
    void casos_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");

        const QByteArray jan = "20090131";
        const QByteArray mar = "20090331";
        // January 2009: the provisions (1,50 apart; the key is both totals)
        // and the register's plans; not the contributions by plan.
        QTest::newRow("January 2009")
            << Empresa << QDate(2009, 1, 1)
            << numera({{{"ESCDATAINICIO", "20090101"}, {"ESCDATAEMISS", "20090115"}, {"ESCVALORPROV", valor("52,00")}}},
                      jan)
            << QStringList{"19@#5250,5:52,00>50,50", "33@#:2>Um dos códigos do arquivo", "33@#:3>Um dos códigos do arquivo"};
        QTest::newRow("January 2009 within 1,00")
            << Empresa << QDate(2009, 1, 1)
            << numera({{{"ESCDATAINICIO", "20090101"}, {"ESCDATAEMISS", "20090115"}, {"ESCVALORPROV", valor("51,50")},
                        {"PLNCODIGO", "000002"}},
                       {{"ESCDATAINICIO", "20090101"}, {"ESCDATAEMISS", "20090115"}, {"ESCVALORPROV", valor("0,00")},
                        {"PLNCODIGO", "000003"}}},
                      jan)
            << QStringList{};
        // March: the contributions by plan of types 1 and 2, halves to the
        // even cent on both sides: the file's 101,005 of plan 2 is 101,00, one
        // away from 100,00; plan 5's register 101,005 is 101,00 too. Plan 1's
        // register is 60,00 (a negative and a null count 0).
        QTest::newRow("March 2009")
            << Empresa << QDate(2009, 3, 1)
            << numera({{{"ESCDATAINICIO", "20090301"}, {"ESCDATAEMISS", "20090315"}, {"ESCVALORMON", valor("58,99")},
                        {"ESCIMPSEGBRU", valor("58,99")}},
                       {{"ESCDATAINICIO", "20090301"}, {"ESCDATAEMISS", "20090315"}, {"PLNCODIGO", "000002"},
                        {"ESCVALORMON", valor("101,005")}},
                       {{"ESCDATAINICIO", "20090301"}, {"ESCDATAEMISS", "20090315"}, {"PLNCODIGO", "000005"}}},
                      mar)
            << QStringList{"20@#:58,99>60,00", "33@#:3>Um dos códigos do arquivo"};
        // July: 30 by plan of regimes 2 and 3, exact to the cent (plan 2:
        // 100,005 and 99,995 are both 100,00); 31 on the register's total of
        // those regimes, negatives counted (99,995 + 150 + 190); plan 4 is in
        // the register and not in the file.
        QTest::newRow("July 2009")
            << Empresa << QDate(2009, 7, 1)
            << numera({{{"PLNCODIGO", "000002"}, {"ESCVALORMON", valor("100,005")}},
                       {{"PLNCODIGO", "000003"}, {"ESCVALORMON", valor("200,00")}}})
            << QStringList{"30@#:200,00>150,00", "31@#:300,01>440,00", "33@#:4>Um dos códigos do arquivo"};
        QTest::newRow("July 2009, empty file")
            << Empresa << QDate(2009, 7, 1) << QByteArrayList{}
            << QStringList{"31@#:0,00>440,00", "33@#:2>Um dos códigos do arquivo", "33@#:3>Um dos códigos do arquivo",
                           "33@#:4>Um dos códigos do arquivo"};
        // A last line that ends with its mark set: nothing across the file.
        QTest::newRow("last line with a formatting error")
            << Empresa << QDate(2009, 7, 1) << numera({{{"ESCFREQ", "00000A"}}})
            << QStringList{"13@(Linha 1)#:00000A>Numérico"};
        QTest::newRow("last line too short")
            << Empresa << QDate(2009, 7, 1) << QByteArrayList{linha().left(162)}
            << QStringList{"2@(Linha 1)#:162>163"};
        // The company reaches the queries bound, quote and all.
        QTest::newRow("quote in the company")
            << QStringLiteral("07'07") << QDate(2009, 1, 1) << QByteArrayList{} << QStringList{"19@#05:0,00>5,00"};
    }
    void casos()
    {
        QFETCH(QString, empresa);
        QFETCH(QDate, mes);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        EmpresaEst = empresa;
        vek::test::FixaReferencia({.Empresa = empresa});
        MesAnoEst = mes;
        vek::test::escreveArquivoEst(dir, 307, linhas);
        vek::test::executaRegraEst(5997);
        QCOMPARE(achados(), esperados);
    }

    // From the program, on the pension sample company's January 2011: the
    // files window validates a generated EST307 with one line of another
    // table before its last, and the error list shows that line's finding
    // and the checks across the file against the contributions register.
    void amostraPrevidencia()
    {
        const QDate janeiro(2011, 1, 1);
        const QString empresa = QStringLiteral("10022");
        auto fx = vek::test::MainWindowFixture::withSample(empresa, janeiro);
        TdmProcessaEstatisticos modulo;
        est::TGeradorEst g(est::PerfilDaBaseEst(fx->db().connection(), 307, empresa, janeiro), 7);
        const QString caminho = dir.filePath(QStringLiteral("EST307.txt"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(g.Arquivo(6, {{4, est::DefeitoEst::OutroQuadro}}));
        f.close();

        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, {{307, caminho}}, regras);
        if (QTest::currentTestFailed())
            return;
        for (const char *r : {"5997.8", "5997.31"})
            QVERIFY2(regras.contains(QLatin1String(r)), qPrintable(regras.join(' ')));
        for (const QString &r : regras)
            QVERIFY2(r.startsWith(QLatin1String("5997.")), qPrintable(r));
    }
};

QTEST_MAIN(TstRegraContribuicoes)
#include "tst_regracontribuicoes.moc"
