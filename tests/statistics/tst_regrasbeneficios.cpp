// The benefit rules over EST302 (5825, the monthly benefit movement) and
// EST303 (5826, the benefits to regularise). A fixture company holds one
// plan for each payment form and financing regime, a plan without them and
// the month's provisions; a file per table hits every check and each rule's
// findings are compared whole with its listing in tests/statistics/beneficios/.
// Short cases on files of their own follow, then a run from the program on
// the pension sample company.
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

using vek::test::achadosEst;
using vek::test::seqEst;

const QString Empresa = QStringLiteral("07777");
using Campos = vek::test::CamposEst;

const QByteArray Z = "0000000000,00";

// A valid notice (TPMOID 1, TPVAID 1) of plan 1 in January 2011, or a valid
// line of table 303 (100,00 = 60,00 + 40,00), with the named fields replaced.
QByteArray linha(int tabela, const Campos &campos = {})
{
    QByteArray l = tabela == 302
                       ? QByteArray("000001" "07777" "20110131" "000001" "302" "0001" "0001" "0000")
                             + QByteArray(21, ' ')
                             + "52998224725" "11144477735" "20110105" "20110110" "0000000100,00" "0000000200,00"
                               "0000000300,00" + Z + Z + Z + Z + Z + Z + Z + "0000000010,00"
                       : QByteArray("000001" "07777" "20110131" "000001" "303" "0012") + QByteArray(21, ' ')
                             + "52998224725" "11144477735" "0000000100,00" "0000000060,00" "0000000040,00";
    return vek::test::substituiCamposEst(l, tabela, campos);
}

// A line of 302 of another movement type: the notice's values emptied first.
Campos tipo(const char *tpmoid, const char *tpvaid, const Campos &campos = {})
{
    Campos c{{"TPMOID", tpmoid}, {"TPVAID", tpvaid}, {"EBIVALORBEN", Z}, {"EBIVALORPBAC", Z}, {"EBIVALORPBC", Z},
             {"EBIVALORATU", Z}};
    return c + campos;
}

// The lines numbered from 1; an entry with a sequence of its own keeps it.
QByteArrayList numera(int tabela, const QList<Campos> &linhas)
{
    return vek::test::numeraEst(tabela == 302 ? "EBISEQ" : "EBRSEQ", linhas,
                                [tabela](const Campos &c) { return linha(tabela, c); });
}

QByteArrayList arquivo302()
{
    QByteArrayList l = numera(302, {
        {},                                                                   // 1: clean
        {{"TPMOID", "0002"}},                                                 // 2: 10 and nothing more
        {{"TPMOID", "000A"}, {"EBICPFPART", "12345678901"}},                  // 3: 9 and nothing more
        {{"PLNCODIGO", "00A001"}, {"EBIDATAOCORR", "18500101"}},              // 4: 11, 19, no plan query
        {{"PLNCODIGO", "000000"}},                                            // 5
        {{"TPVAID", "0000"}},                                                 // 6: a notice needs 1 or 2
        tipo("0011", "0001", {{"EBIVALORPG", "0000000050,00"}}),              // 7: a payment needs 0
        {{"TPVAID", "00X1"}},                                                 // 8
        tipo("0011", "0000", {{"EBIRENVEN", "0001"}}),                        // 9
        {{"EBIRENVEN", "00 1"}},                                              // 10
        tipo("0011", "0000", {{"EBIRENVEN", "+000"}}),                        // 11: zero, but not "0000"
        {{"EBICPFPART", "1234567890A"}},                                      // 12
        {{"EBICPFPART", "12345678901"}},                                      // 13
        {{"EBICPFPART", "00000000000"}, {"EBICPFBENF", "00000000000"}},       // 14: 32 and 33
        {{"MRFMESANO", "20110130"}},                                          // 15
        {{"MRFMESANO", "20110132"}},                                          // 16
        {{"EBIDATAOCORR", "18500101"}},                                       // 17
        {{"EBIDATAOCORR", "20450101"}},                                       // 18: 19, then 42 and 43
        {{"EBIDATAOCORR", "2011013X"}},                                       // 19
        {{"EBIDATAVISO", "20110230"}},                                        // 20
        {{"EBIDATAVISO", "18991231"}},                                        // 21
        {{"EBIDATAVISO", "20500101"}},                                        // 22
        tipo("0005", "0000", {{"EBIVALORBEN", "0000000001,00"}}),             // 23: a cancellation with a benefit
        {{"EBIVALORPG", "0000000010.00"}},                                    // 24
        {{"EBIVALORAJBEN", "0000000005,00"}},                                 // 25: not on a notice
        {{"EBIVALORPBAC", "-000000200,00"}, {"EBIVALORPBC", "-000000300,00"}}, // 26: 34 and 35
        tipo("0011", "0000", {{"EBIVALORPG", "-000000001,00"}, {"EBIVALORULATU", "-000000002,00"}}), // 27
        tipo("0013", "0000", {{"EBIVALORRENVEN", "-000000001,00"}, {"EBIVALORATRENVEN", "-000000002,00"}}), // 28
        tipo("0005", "0000", {{"EBIVALORCANCEL", "-000000001,00"}}),          // 29
        {{"ENTCODIGO", "07778"}, {"EBIDATAOCORR", "20450101"}},               // 30: 5, 19, then the cross checks
        {{"EBIDATAOCORR", "18500101"}, {"EBIDATAVISO", "2011013X"}},          // 31: an error after 19
        {{"EBIDATAVISO", "20110201"}},                                        // 32: 44
        {{"PLNCODIGO", "000002"}, {"EBIVALORBEN", Z}},                        // 33: 46
        {{"PLNCODIGO", "000003"}, {"EBIVALORBEN", Z}},                        // 34: 47
        {{"PLNCODIGO", "000004"}, {"EBIVALORPBC", Z}},                        // 35: 48
        {{"PLNCODIGO", "000005"}, {"EBIVALORBEN", Z}},                        // 36: 49
        {{"PLNCODIGO", "000006"}, {"EBIVALORPBC", Z}},                        // 37: 50
        {{"EBIVALORPBAC", Z}},                                                // 38: 45
        {{"PLNCODIGO", "000009"}},                                            // 39: another company's plan
        {{"PLNCODIGO", "000007"}},                                            // 40: no such plan
        {{"PLNCODIGO", "000008"}, {"EBIVALORBEN", Z}, {"EBIVALORPBC", Z}},    // 41: a plan without its type
        tipo("0011", "0000", {{"PLNCODIGO", "000002"}}),                      // 42: only a notice is asked
        {{"TPMOID", "0001"}, {"QUAID", "30A"}},                               // 43: two blanks in 7's title
        {},                                                                   // 44: emptied below
        {},                                                                   // 45: one character more below
    });
    l[43].clear();
    l[44].append('0');
    return l;
}

QByteArrayList arquivo303()
{
    QByteArrayList l = numera(303, {
        {},                                                                   // 1: clean, plan 1
        {{"EBRVALORTOTATU", "0000000039,99"}},                                // 2: 21
        {{"EBRVALORPBAR", "0000000000,30"}, {"EBRVALORTOTBEM", "0000000000,10"},
         {"EBRVALORTOTATU", "0000000000,20"}},                                // 3: the cents add up
        {{"PLNCODIGO", "00A001"}},                                            // 4: 9, no query
        {{"EBRTEMPO", "00X2"}},                                               // 5
        {{"PLNCODIGO", "000004"}, {"EBRTEMPO", "00X2"}, {"EBRCPFPART", "00000000000"}}, // 6: 18 clears the mark
        {{"EBRCPFPART", "1234567890A"}, {"EBRCPFBENF", "12345678901"}},       // 7
        {{"MRFMESANO", "20110130"}},                                          // 8
        {{"MRFMESANO", "20111301"}},                                          // 9: no check 6
        {{"EBRVALORPBAR", "0000000ABC,00"}},                                  // 10: out of the total
        {{"EBRVALORTOTBEM", "0000000,00,00"}, {"EBRVALORTOTATU", "0000000040.00"}}, // 11
        {{"PLNCODIGO", "000009"}},                                            // 12: another company's plan
        {{"PLNCODIGO", "000002"}, {"EBRTEMPO", "00X2"}},                      // 13: plan 2 only on a failed line
        {{"ENTCODIGO", "07778"}, {"EBRCPFBENF", "00000000000"}},              // 14: 5, 19; counted
        {{"EBRVALORPBAR", "-000000005,00"}, {"EBRVALORTOTBEM", "-000000005,00"},
         {"EBRVALORTOTATU", "0000000000,00"}},                                // 15: a negative provision adds up
        {},                                                                   // 16: emptied below
        {},                                                                   // 17: one character more below
    });
    l[15].clear();
    l[16].append('0');
    return l;
}

} // namespace

class TstRegrasBeneficios : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        // One plan per payment form and regime (1-6), one without them (8),
        // and plan 9 of another company.
        db->exec(QStringLiteral(
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07777', '2011-01-01'), ('07777', '2011-02-01');"
            "INSERT INTO Planos (entCodigo, plnCodigo, plnNumProc, tppgid, trgCodigo) VALUES"
            "  ('07777', 1, 'P-UNICO-CAP', 1, 1), ('07777', 2, 'P-UNICO-RS', 1, 2), ('07777', 3, 'P-UNICO-RCC', 1, 3),"
            "  ('07777', 4, 'P-RENDA-CAP', 2, 1), ('07777', 5, 'P-RENDA-RS', 2, 2), ('07777', 6, 'P-RENDA-RCC', 2, 3),"
            "  ('07777', 8, 'P-SEM-TIPO', NULL, NULL), ('07778', 9, 'P-OUTRA', 1, 1);"
            // Quadro 16 of January: 70,00 + 30,00 + 0,30 (new and blocked plans);
            // February: 101,00; March: 101,50.
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES"
            "  ('07777', '2011-01-01', 'N', 3421, 70), ('07777', '2011-01-01', 'B', 3429, 30),"
            "  ('07777', '2011-01-01', 'N', 3438, 0.3), ('07777', '2011-01-01', 'N', 3451, 999),"
            "  ('07777', '2011-02-01', 'N', 3421, 60), ('07777', '2011-02-01', 'N', 3429, 40),"
            "  ('07777', '2011-02-01', 'N', 3438, 1), ('07777', '2011-03-01', 'N', 3421, 101.5),"
            "  ('07''77', '2011-01-01', 'N', 3421, 5);"
            // Mathematical provisions of January: plans 1, 2, 3 and 4, plan 5 at zero.
            "INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES"
            "  ('07777', '2011-01-01', 1, 2721, 10), ('07777', '2011-01-01', 1, 2796, 5),"
            "  ('07777', '2011-01-01', 2, 2813, -3), ('07777', '2011-01-01', 3, 3080, 1),"
            "  ('07777', '2011-01-01', 4, 2721, 2), ('07777', '2011-01-01', 5, 2721, 0),"
            "  ('07777', '2011-01-01', 6, 2727, 9), ('07778', '2011-01-01', 9, 2721, 4);"
            // April: provisions of plan 7, which the plan register does not hold.
            "INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES"
            "  ('07777', '2011-04-01', 'N', 3421, 100);"
            "INSERT INTO ValoresProvMat (entCodigo, mrfMesAno, plnCodigo, cmpID, vdrValor) VALUES"
            "  ('07777', '2011-04-01', 7, 2721, 8);"));
    }
    void cleanupTestCase() { db.reset(); }

    void init() { vek::test::preparaExecucaoEst(*db, Empresa, QDate(2011, 1, 1)); }
    void cleanup() { vek::test::encerraExecucaoEst(); }

    // Every check of each rule, in the order recorded, with every member of
    // the finding. VEK_GRAVA_LISTAGENS=1 writes the listings instead.
    void listagens_data()
    {
        QTest::addColumn<int>("regra");
        QTest::newRow("5825") << 5825;
        QTest::newRow("5826") << 5826;
    }
    void listagens()
    {
        QFETCH(int, regra);
        const int tabela = regra == 5825 ? 302 : 303;
        vek::test::escreveArquivoEst(dir, tabela, tabela == 302 ? arquivo302() : arquivo303());
        vek::test::executaRegraEst(regra);
        vek::test::comparaListagemEst(regra, tabela, QStringLiteral("statistics/beneficios/%1.txt").arg(regra));
    }

    // Short cases, each on a file of its own.
    void casos_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QDate>("mes");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QStringList>("esperados");

        const QByteArray dez = "20101231";
        // Before January 2011 the plan's type is not asked; the plan still is.
        QTest::newRow("5825 December 2010")
            << 5825 << Empresa << QDate(2010, 12, 1)
            << numera(302, {{{"MRFMESANO", dez}, {"PLNCODIGO", "000002"}, {"EBIVALORBEN", Z}, {"EBIDATAOCORR", "20101205"},
                             {"EBIDATAVISO", "20101210"}},
                            {{"MRFMESANO", dez}, {"PLNCODIGO", "000007"}, {"EBIDATAOCORR", "20101205"},
                             {"EBIDATAVISO", "20101210"}},
                            {{"MRFMESANO", dez}, {"EBIDATAOCORR", "20450101"}, {"EBIDATAVISO", "20101210"}}})
            << QStringList{"51@(Linha 2):000007>Código Válido", "19@(Linha 3):20450101>Ano de 1980 e 2040",
                           "42@(Linha 3):20450101>20101210", "43@(Linha 3):20450101>20101231"};
        // A leading sign is still plan 1; "0001" is movement type 1.
        QTest::newRow("5825 signed plan") << 5825 << Empresa << QDate(2011, 1, 1)
                                          << numera(302, {{{"PLNCODIGO", "+00001"}, {"EBIVALORBEN", Z}}})
                                          << QStringList{"45@(Linha 1):Campos \"Benefício\" e \"PBAC\" devem ser "
                                                         "preenchidos>0"};
        QTest::newRow("5826 empty file")
            << 5826 << Empresa << QDate(2011, 1, 1) << QByteArrayList{}
            << QStringList{"20@:0,00>100,30", "23@:1>Um dos códigos do arquivo", "23@:2>Um dos códigos do arquivo",
                           "23@:3>Um dos códigos do arquivo", "23@:4>Um dos códigos do arquivo"};
        QTest::newRow("5826 total 1,00 apart")
            << 5826 << Empresa << QDate(2011, 2, 1) << numera(303, {{{"MRFMESANO", "20110228"}}}) << QStringList{};
        QTest::newRow("5826 total 1,50 apart") << 5826 << Empresa << QDate(2011, 3, 1)
                                               << numera(303, {{{"MRFMESANO", "20110331"}}})
                                               << QStringList{"20@:100,00>101,50"};
        // Criticism 22 clears the mark the line's error set: the plan counts as
        // in the file, and its provisions give no 23.
        QTest::newRow("5826 plan out of the register")
            << 5826 << Empresa << QDate(2011, 4, 1)
            << numera(303, {{{"MRFMESANO", "20110430"}, {"PLNCODIGO", "000007"}, {"EBRTEMPO", "00X2"}}})
            << QStringList{"11@(Linha 1):00X2>Numérico", "22@(Linha 1):000007>Código Válido"};
        // The company reaches the provision query bound, quote and all.
        QTest::newRow("5826 quote in the company")
            << 5826 << QStringLiteral("07'77") << QDate(2011, 1, 1) << QByteArrayList{}
            << QStringList{"20@:0,00>5,00"};
    }
    void casos()
    {
        QFETCH(int, regra);
        QFETCH(QString, empresa);
        QFETCH(QDate, mes);
        QFETCH(QByteArrayList, linhas);
        QFETCH(QStringList, esperados);
        EmpresaEst = empresa;
        vek::test::FixaReferencia({.Empresa = empresa});
        MesAnoEst = mes;
        vek::test::escreveArquivoEst(dir, regra == 5825 ? 302 : 303, linhas);
        vek::test::executaRegraEst(regra);
        QCOMPARE(achadosEst(), esperados);
    }

    // From the program, on the pension sample company's January 2011: the
    // files window validates generated EST302 and EST303 files (each with one
    // line of another table; EST306 too, which the sample's provisions also
    // ask for), and the error list shows the findings of both rules, 5826
    // also against the company's quadro 16.
    void amostraPrevidencia()
    {
        const QDate janeiro(2011, 1, 1);
        const QString empresa = QStringLiteral("10022");
        auto fx = vek::test::MainWindowFixture::withSample(empresa, janeiro);
        TdmProcessaEstatisticos modulo;
        const QMap<int, QString> caminhos = vek::test::arquivosGeradosEst(*fx, dir, {302, 303, 306}, empresa, janeiro);

        QVERIFY(fx->principal().ItemMenu(QStringLiteral("mnuTransEst"))->isVisible());
        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, caminhos, regras);
        if (QTest::currentTestFailed())
            return;
        for (const char *r : {"5825.8", "5826.8", "5826.20"})
            QVERIFY2(regras.contains(QLatin1String(r)), qPrintable(regras.join(' ')));
        for (const QString &r : regras)
            QVERIFY2(r.startsWith(QLatin1String("5825.")) || r.startsWith(QLatin1String("5826."))
                         || r.startsWith(QLatin1String("5996.")),
                     qPrintable(r));
    }
};

QTEST_MAIN(TstRegrasBeneficios)
#include "tst_regrasbeneficios.moc"
