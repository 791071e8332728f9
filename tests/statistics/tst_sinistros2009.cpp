// The claims rules of 2009: 5970 over EST270 and 5971 over EST271, against
// the four blocks of quadros 6 and 7, without a group check and without the
// other side's code. One file per rule is compared whole with its listing in
// tests/statistics/sinistros/; short cases cover an empty file, the monetary
// update that never reaches the totals, and the run of the sample company.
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
using vek::test::CamposEst;

const QString Empresa = QStringLiteral("07777");

// A well-formed line of the company in December 2009: a notice of field 5982
// (270) or field 5946 (271) on line 31 of group 05. The fields these rules do
// not read hold what no check would pass.
QByteArray linha(int tabela, const CamposEst &campos = {})
{
    const QByteArray l = tabela == 270
        ? QByteArray("000001" "07777" "20091231" "270" "0001" "5982" "0531" "20090101" "20091231" "20091210"
                     "20091215" "0000000000,00" "XXXXXXXX" "ABCDE" "0001")
        : QByteArray("000001" "07777" "20091231" "271" "5946" "0531" "20090101" "20091231" "20091210" "20091215"
                     "0000000000,00" "0000000000,00" "ABCDE" "0001");
    return vek::test::substituiCamposEst(l, tabela, campos);
}

QByteArrayList numera(int tabela, const QList<CamposEst> &linhas)
{
    return vek::test::numeraEst(tabela == 270 ? "ESRSEQ" : "ESLSEQ", linhas,
                                [tabela](const CamposEst &c) { return linha(tabela, c); });
}

CamposEst valor(int tabela, const QByteArray &v)
{
    return {{tabela == 270 ? "ESRVALORMOV" : "ESLVALORMOV", v}};
}

// Every check of 5970; amounts meet the fixture's quadro where a line is
// about the totals.
QByteArrayList arquivo270()
{
    const auto v = [](const QByteArray &x) { return valor(270, x); };
    const CamposEst avisoNovembro{{"ESRDATAOCORR", "20091120"}, {"ESRDATAVISO", "20091130"}};
    QByteArrayList l = numera(270, {
        v("0000001000,00"),                                                // 1: 0531/5982 one unit from 1.001,00
        {{"TPMOID", "000A"}},                                              // 2: names the field of line 1
        {{"TPMOID", "0007"}},                                              // 3
        {{"CMPID", "5989"}},                                               // 4
        {{"CMPID", "1780"}},                                               // 5: the field of earlier years
        {{"RAMCODIGO", "0199"}},                                           // 6: not operated
        CamposEst{{"RAMCODIGO", "0114"}} + v("0000000010.00"),             // 7: a point is no comma, not added
        CamposEst{{"RAMCODIGO", "0993"}} + v("0000000200,00"),             // 8: group 09 as any other
        CamposEst{{"RAMCODIGO", "1066"}} + v("0000000007,00"),             // 9: warned, added, never compared
        CamposEst{{"RAMCODIGO", "0994"}} + v("0000000004,00"),             // 10
        {{"ESRDATAINICIO", "20100201"}, {"ESRDATAFIM", "20091231"}},       // 11
        avisoNovembro,                                                     // 12: a notice of 5982
        CamposEst{{"CMPID", "5988"}} + avisoNovembro,                      // 13: 5988 may come from another month
        CamposEst{{"TPMOID", "0002"}, {"CMPID", "5983"}} + avisoNovembro,  // 14: a payment
        CamposEst{{"TPMOID", "0003"}, {"CMPID", "5983"}} + v("0000000050,00"), // 15: never added
        CamposEst{{"TPMOID", "0004"}, {"CMPID", "5983"}} + v("0000000050,00"), // 16: never added
        CamposEst{{"TPMOID", "0002"}, {"CMPID", "5984"}} + v("-000000030,00"), // 17: added, no warning
        CamposEst{{"TPMOID", "0005"}, {"CMPID", "5984"}} + v("-000000010,00"), // 18: warned, subtracted
        {{"TPMOID", "0002"}, {"ESRDATAINICIO", "19780101"}, {"ESRDATAFIM", "20420101"},
         {"ESRDATAOCORR", "19780101"}, {"ESRDATAVISO", "19780110"}},       // 19: outside the window
        CamposEst{{"RAMCODIGO", "0114"}, {"CMPID", "5986"}} + v("0000001000,00"), // 20: 1,01 away
        CamposEst{{"RAMCODIGO", "1631"}} + v("0000000050,00"),             // 21: group 16, operated
        CamposEst{{"RAMCODIGO", "0114"}, {"CMPID", "5995"}} + v("0000000003,00"), // 22: no quadro value
        CamposEst{{"CMPID", "5987"}} + v("0000000100,00"),                 // 23: cut to 95 characters below
    });
    l.last().chop(1);
    return l;
}

// Every check of 5971.
QByteArrayList arquivo271()
{
    const auto v = [](const QByteArray &x) { return valor(271, x); };
    return numera(271, {
        CamposEst{{"ESLVALORMON", "0000000123,00"}} + v("0000001000,00"),  // 1: the update is not added
        {{"CMPID", "59X6"}},                                               // 2
        {{"CMPID", "1767"}},                                               // 3: the field of earlier years
        {{"RAMCODIGO", "0199"}},                                           // 4
        CamposEst{{"ESLVALORMON", "0000000001.00"}} + v("0000000010,00"),  // 5: not added
        CamposEst{{"CMPID", "5947"}} + v("-000000005,00"),                 // 6: added with its sign, no warning
        CamposEst{{"RAMCODIGO", "0993"}} + v("0000000200,00"),             // 7: group 09 as any other
        CamposEst{{"RAMCODIGO", "0994"}} + v("0000000004,00"),             // 8: warned, added, never compared
        {{"ESLDATAINICIO", "20100201"}, {"ESLDATAFIM", "20091231"}},       // 9
        {{"ESLDATAINICIO", "19780101"}, {"ESLDATAFIM", "20420101"},
         {"ESLDATAOCORR", "19780101"}, {"ESLDATAVISO", "19780110"}},       // 10: outside the window
        CamposEst{{"RAMCODIGO", "0114"}, {"CMPID", "5950"}} + v("0000001000,00"), // 11: 1,01 away
        CamposEst{{"RAMCODIGO", "1631"}} + v("0000000050,00"),             // 12: group 16, operated
        CamposEst{{"RAMCODIGO", "0114"}, {"CMPID", "5954"}} + v("0000000003,00"), // 13: no quadro value
    });
}

} // namespace

class TstSinistros2009 : public QObject {
    Q_OBJECT
    std::unique_ptr<vek::test::TestDb> db;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        db = std::make_unique<vek::test::TestDb>();
        // Group 16 is operated although the totals hold groups 00 to 15 only.
        for (const QString &sql : QStringLiteral(
            "INSERT OR IGNORE INTO GruposRamos (graCodigo, graNome) VALUES ('16', '16 - Fora da tabela'), ('10', 'G10');"
            "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'R3105'), "
            "  ('14', '01', 'R1401'), ('93', '09', 'R9309'), ('31', '16', 'R3116');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('07777', '2009-12-01');"
            "INSERT INTO RamosOperacao VALUES ('07777', '2009-12-01', '31', '05'), ('07777', '2009-12-01', '14', '01'),"
            "  ('07777', '2009-12-01', '93', '09'), ('07777', '2009-12-01', '31', '16');"
            // Quadro 6: one unit and 1,01 from the file, the payments less
            // the cancellation, a cell without lines, group 09 and group 16
            // (never compared).
            "INSERT INTO ValoresMovRamos VALUES ('07777', '2009-12-01', '31', '05', 5982, 1001.00),"
            "  ('07777', '2009-12-01', '14', '01', 5986, 1001.01), ('07777', '2009-12-01', '31', '05', 5984, -20),"
            "  ('07777', '2009-12-01', '14', '01', 6008, 500), ('07777', '2009-12-01', '93', '09', 5982, 200),"
            "  ('07777', '2009-12-01', '31', '16', 5982, 50),"
            // Quadro 7 likewise.
            "  ('07777', '2009-12-01', '31', '05', 5946, 1001.00), ('07777', '2009-12-01', '31', '05', 5947, -5),"
            "  ('07777', '2009-12-01', '14', '01', 5950, 1001.01), ('07777', '2009-12-01', '14', '01', 5963, 500),"
            "  ('07777', '2009-12-01', '93', '09', 5946, 200),"
            "  ('07777', '2009-12-01', '31', '16', 5946, 50)").split(u';'))
            db->exec(sql);
    }
    void cleanupTestCase() { db.reset(); }

    void init()
    {
        vek::test::preparaExecucaoEst(*db, Empresa, QDate(2009, 12, 1));
        est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
    }
    void cleanup() { vek::test::encerraExecucaoEst(); }

    // Every check of each rule, in the order recorded, with every member of
    // the finding. VEK_GRAVA_LISTAGENS=1 writes the listings instead.
    void listagens_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<int>("quadro");
        QTest::newRow("5970") << 5970 << 270;
        QTest::newRow("5971") << 5971 << 271;
    }
    void listagens()
    {
        QFETCH(int, regra);
        QFETCH(int, quadro);
        vek::test::escreveArquivoEst(dir, quadro, quadro == 270 ? arquivo270() : arquivo271());
        vek::test::executaRegraEst(regra);
        vek::test::comparaListagemEst(regra, quadro, QStringLiteral("statistics/sinistros/%1.txt").arg(regra));
    }

    // An empty file is still compared: every operated cell the quadro fills,
    // and nothing of group 09's special pair or of group 16.
    void arquivoVazio_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("5970") << 5970
                              << QStringList{"30@(Cmpid 5986 - Grupo 01 e Ramo 14):0,00>1.001,01",
                                             "30@(Cmpid 6008 - Grupo 01 e Ramo 14):0,00>500,00",
                                             "30@(Cmpid 5982 - Grupo 05 e Ramo 31):0,00>1.001,00",
                                             "30@(Cmpid 5984 - Grupo 05 e Ramo 31):0,00>-20,00",
                                             "30@(Cmpid 5982 - Grupo 09 e Ramo 93):0,00>200,00"};
        QTest::newRow("5971") << 5971
                              << QStringList{"27@(Cmpid 5950 - Grupo 01 e Ramo 14):0,00>1.001,01",
                                             "27@(Cmpid 5963 - Grupo 01 e Ramo 14):0,00>500,00",
                                             "27@(Cmpid 5946 - Grupo 05 e Ramo 31):0,00>1.001,00",
                                             "27@(Cmpid 5947 - Grupo 05 e Ramo 31):0,00>-5,00",
                                             "27@(Cmpid 5946 - Grupo 09 e Ramo 93):0,00>200,00"};
    }
    void arquivoVazio()
    {
        QFETCH(int, regra);
        QFETCH(QStringList, esperados);
        vek::test::escreveArquivoEst(dir, regra == 5970 ? 270 : 271, {});
        vek::test::executaRegraEst(regra);
        QCOMPARE(achadosEst(), esperados);
    }

    // Two files that differ only in the monetary update give the same findings.
    void atualizacaoNaoSoma()
    {
        QStringList achados[2];
        const QByteArray atualizacoes[2] = {"0000000000,00", "0000099999,99"};
        for (int i = 0; i < 2; ++i) {
            vek::test::escreveArquivoEst(
                dir, 271,
                numera(271, {CamposEst{{"ESLVALORMON", atualizacoes[i]}} + valor(271, "0000001001,00"),
                             CamposEst{{"ESLVALORMON", atualizacoes[i]}, {"CMPID", "5947"}} + valor(271, "-000000005,00")}));
            vek::test::executaRegraEst(5971);
            achados[i] = achadosEst();
            vek::test::encerraExecucaoEst();
            init();
        }
        QCOMPARE(achados[0], achados[1]);
        QVERIFY(!achados[0].join(' ').contains(QLatin1String("Ramo 31")));
    }

    // From the program, on the sample company's December 2009: the files
    // window validates generated EST270 and EST271 files and the error list
    // shows the findings of 5970 and 5971.
    void amostraDezembro2009()
    {
        const QDate dezembro(2009, 12, 1);
        auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(), dezembro);
        TdmProcessaEstatisticos modulo;
        const QMap<int, QString> arquivos =
            vek::test::arquivosGeradosEst(*fx, dir, {270, 271}, QStringLiteral("05432"), dezembro);
        QStringList regras;
        vek::test::regrasDaJanelaEst(*fx, arquivos, regras);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(regras.contains(QStringLiteral("5970.30")), qPrintable(regras.join(' ')));
        QVERIFY2(regras.contains(QStringLiteral("5971.27")), qPrintable(regras.join(' ')));
        QVERIFY2(!regras.join(' ').contains(QLatin1String("6570")), qPrintable(regras.join(' ')));
    }
};

QTEST_MAIN(TstSinistros2009)
#include "tst_sinistros2009.moc"
